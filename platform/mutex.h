#pragma once

#include <chrono>
#include <memory>

namespace platform {

enum class WaitResult {
    Acquired,
    Abandoned, ///< Acquired as well, from a thread that ended while it was the owner.
    TimedOut,
    Failed,
};

/// A mutex that its owner may take again. Every take needs its own release.
class RecursiveMutex {
public:
    /// Throws if the system has no mutex to give.
    RecursiveMutex();
    ~RecursiveMutex();

    WaitResult Lock();
    WaitResult TryLockFor(std::chrono::milliseconds limit);
    bool Unlock();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

} // namespace platform
