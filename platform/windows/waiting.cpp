/*
 * Wraps a manual-reset event that starts unset, and a plain sleep. Once set, the event lets every
 * wait through until Reset, so reset it before waiting for something new.
 */
#include "platform/waiting.h"

#include "platform/windows/handle.h"

namespace platform {

struct Event::Native {
    Handle event{Created(CreateEventW(nullptr, /*bManualReset=*/TRUE, FALSE, nullptr))};
};

Event::Event() : m_native(std::make_unique<Native>()) {}

Event::~Event() = default;

void Event::Set()
{
    SetEvent(m_native->event.Get());
}

void Event::Reset()
{
    ResetEvent(m_native->event.Get());
}

bool Event::WaitFor(std::chrono::milliseconds limit)
{
    return WaitForSingleObject(m_native->event.Get(), static_cast<DWORD>(limit.count())) ==
           WAIT_OBJECT_0;
}

void Pause(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

} // namespace platform
