// Message boxes and modal dialogs. On Windows they are real ones and block until the user closes
// them. On Linux a box is a line on standard error, and a dialog reads standard input.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// A box with the error icon and no owner. The texts are in the system's 8-bit encoding, as the
/// messages of exceptions are.
void ShowErrorBox(const std::string& text, const std::string& caption);

/// A box with the exclamation icon, titled with the path of the host's executable.
void ShowApplicationBox(const std::string& text);

struct Colour {
    std::uint8_t red, green, blue;
};

/// The controls of a dialog while it is open.
class DialogWindow {
public:
    virtual void SetColours(Colour background, Colour text) = 0;
    virtual void SetText(int controlId, const std::wstring& text) = 0;
    virtual std::wstring GetText(int controlId) const = 0;

protected:
    ~DialogWindow() = default;
};

/// Names a dialog resource, and describes its fields for a backend that has no resources.
struct DialogTemplate {
    struct Field {
        int controlId;
        const char* prompt;
        bool digitsOnly;
    };

    const wchar_t* moduleName; ///< File name of the loaded module that holds the resource.
    int resourceId;
    std::vector<Field> fields;
};

class ModalDialog {
public:
    enum Result { kNotCreated = -1, kOk = 1, kCancel = 2, kAbort = 3 };

    /// Shows the dialog until it is closed. Returns a Result, or whatever else ended it.
    int DoModal();

    virtual void OnInitDialog(DialogWindow& window) = 0;
    virtual void OnBnClickedOk(const DialogWindow& window) = 0;

protected:
    /// `parent` is a window handle; null stands for the calling thread's active window.
    ModalDialog(DialogTemplate dialogTemplate, void* parent)
        : m_template(std::move(dialogTemplate)), m_parent(parent)
    {}
    ~ModalDialog() = default;

    DialogTemplate m_template;
    void* m_parent;
};

} // namespace platform
