#include "platform/mutex.h"

#include <mutex>

namespace platform {

struct RecursiveMutex::Native : std::recursive_timed_mutex {};

RecursiveMutex::RecursiveMutex() : m_native(std::make_unique<Native>()) {}

RecursiveMutex::~RecursiveMutex() = default;

WaitResult RecursiveMutex::Lock()
{
    m_native->lock();
    return WaitResult::Acquired;
}

WaitResult RecursiveMutex::TryLockFor(std::chrono::milliseconds limit)
{
    // Not try_lock_for, which uses a call that GCC 12's ThreadSanitizer does not know.
    const auto deadline = std::chrono::system_clock::now() + limit;
    return m_native->try_lock_until(deadline) ? WaitResult::Acquired : WaitResult::TimedOut;
}

bool RecursiveMutex::Unlock()
{
    m_native->unlock();
    return true;
}

} // namespace platform
