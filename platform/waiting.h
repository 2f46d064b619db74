// The two ways in which the library lets time pass.
#pragma once

#include <chrono>
#include <memory>

namespace platform {

/// A manual-reset event: once set, it ends every wait until it is reset. It starts reset.
class Event {
public:
    /// Throws if the system has no event to give.
    Event();
    ~Event();

    void Set();
    void Reset();

    /// Whether the event was set within the limit.
    bool WaitFor(std::chrono::milliseconds limit);

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

void Pause(std::chrono::milliseconds duration);

} // namespace platform
