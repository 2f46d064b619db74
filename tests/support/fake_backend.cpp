#include "support/fake_backend.h"

#include "platform/ui.h"
#include "platform/waiting.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace {

struct DialogAnswer {
    int result;
    std::map<int, std::wstring> texts;
};

struct State {
    fake::Trace trace;
    std::chrono::milliseconds patience{10000};
    std::deque<DialogAnswer> answers;
};

std::mutex g_mutex;
State g_state;

template <typename Use>
auto WithState(Use use)
{
    const std::lock_guard lock(g_mutex);
    return use(g_state);
}

void Note(const std::string& line)
{
    WithState([&](State& state) { state.trace.push_back(line); });
}

struct FakeWindow final : platform::DialogWindow {
    void SetColours(platform::Colour, platform::Colour) override {}
    void SetText(int controlId, const std::wstring& text) override
    {
        texts.emplace(controlId, text); // What the user typed wins.
    }
    std::wstring GetText(int controlId) const override
    {
        return texts.count(controlId) ? texts.at(controlId) : L"";
    }

    std::map<int, std::wstring> texts;
};

} // namespace

namespace fake {

Trace TakeTrace()
{
    return WithState([](State& state) { return std::exchange(state.trace, {}); });
}

void SetPatience(std::chrono::milliseconds patience)
{
    WithState([&](State& state) { state.patience = patience; });
}

void AnswerNextDialog(int result, std::map<int, std::wstring> texts)
{
    WithState([&](State& state) { state.answers.push_back({result, std::move(texts)}); });
}

void Reset()
{
    WithState([](State& state) { state = {}; });
}

} // namespace fake

namespace platform {

struct Event::Native {
    void Become(bool state)
    {
        const std::lock_guard lock(mutex);
        isSet = state;
        changed.notify_all();
    }

    bool isSet = false;
    std::mutex mutex;
    std::condition_variable changed;
};

Event::Event() : m_native(std::make_unique<Native>()) {}

Event::~Event() = default;

void Event::Set()
{
    m_native->Become(true);
}

void Event::Reset()
{
    m_native->Become(false);
}

bool Event::WaitFor(std::chrono::milliseconds limit)
{
    Note("wait " + std::to_string(limit.count()));
    const auto patience = WithState([](State& state) { return state.patience; });
    std::unique_lock lock(m_native->mutex);
    if (m_native->changed.wait_for(lock, patience, [this] { return m_native->isSet; }))
        return true;
    Note("timed out");
    return false;
}

void Pause(std::chrono::milliseconds duration)
{
    Note("pause " + std::to_string(duration.count()));
}

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    Note("box " + caption + " | " + text);
}

void ShowApplicationBox(const std::string& text)
{
    Note("application box " + text);
}

int ModalDialog::DoModal()
{
    Note("dialog " + std::to_string(m_template.resourceId));
    const DialogAnswer answer = WithState([](State& state) {
        DialogAnswer next = state.answers.at(0);
        state.answers.pop_front();
        return next;
    });

    FakeWindow window;
    window.texts = answer.texts;
    OnInitDialog(window);
    if (answer.result == kOk)
        OnBnClickedOk(window);
    return answer.result;
}

} // namespace platform
