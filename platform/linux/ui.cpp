#include "platform/ui.h"

#include "platform/unicode.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

namespace platform {
namespace {

/// Nothing at the end of input. Goes through stdio, whose buffer the host may share.
std::optional<std::string> ReadLine()
{
    std::string line;
    for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
        if (c == EOF) {
            std::clearerr(stdin); // A terminal has more to give after Ctrl-D.
            return line.empty() ? std::nullopt : std::optional(line);
        }
        if (c != '\r')
            line += static_cast<char>(c);
    }
    return line;
}

class Prompts final : public DialogWindow {
public:
    void SetColours(Colour /*background*/, Colour /*text*/) override {}
    void SetText(int controlId, const std::wstring& text) override { m_texts[controlId] = text; }
    std::wstring GetText(int controlId) const override { return m_texts.at(controlId); }

    /// False if the user cancels.
    bool Ask(const DialogTemplate::Field& field)
    {
        std::wstring& text = m_texts[field.controlId];
        const std::string proposal = text.empty() ? "" : " [" + WideToUtf8(text) + "]";
        std::fprintf(stderr, "%s%s: ", field.prompt, proposal.c_str());

        const std::optional<std::string> line = ReadLine();
        if (!line || !isatty(STDIN_FILENO))
            std::fputc('\n', stderr); // No echo has ended the prompt's line.
        if (line && !line->empty())
            text = Utf8ToWide(field.digitsOnly ? DigitsOf(*line) : *line);
        return line.has_value();
    }

private:
    static std::string DigitsOf(const std::string& line)
    {
        std::string digits;
        for (const char c : line) {
            if (c >= '0' && c <= '9')
                digits += c;
        }
        return digits;
    }

    std::map<int, std::wstring> m_texts;
};

} // namespace

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void ShowApplicationBox(const std::string& text)
{
    std::error_code ignored;
    ShowErrorBox(text, std::filesystem::read_symlink("/proc/self/exe", ignored));
}

int ModalDialog::DoModal()
{
    Prompts prompts;
    OnInitDialog(prompts);
    for (const DialogTemplate::Field& field : m_template.fields) {
        if (!prompts.Ask(field))
            return kCancel;
    }
    OnBnClickedOk(prompts);
    return kOk;
}

} // namespace platform
