/*
 * Backs a recursive lock with an unnamed Win32 mutex, which its owning thread can take again
 * without blocking. Both ways to lock go through one wait, which turns the system's answer into a
 * WaitResult. Unlock gives back one level.
 */
#include "platform/mutex.h"

#include "platform/windows/handle.h"

namespace platform {

struct RecursiveMutex::Native {
    Handle mutex{Created(CreateMutexW(nullptr, FALSE, nullptr))};

    WaitResult Wait(DWORD milliseconds) const
    {
        switch (WaitForSingleObject(mutex.Get(), milliseconds)) {
        case WAIT_OBJECT_0:
            return WaitResult::Acquired;
        // The last owner ended without releasing, but the caller owns the mutex now.
        case WAIT_ABANDONED:
            return WaitResult::Abandoned;
        case WAIT_TIMEOUT:
            return WaitResult::TimedOut;
        default:
            return WaitResult::Failed;
        }
    }
};

RecursiveMutex::RecursiveMutex() : m_native(std::make_unique<Native>()) {}

RecursiveMutex::~RecursiveMutex() = default;

WaitResult RecursiveMutex::Lock()
{
    return m_native->Wait(INFINITE);
}

WaitResult RecursiveMutex::TryLockFor(std::chrono::milliseconds limit)
{
    return m_native->Wait(static_cast<DWORD>(limit.count()));
}

bool RecursiveMutex::Unlock()
{
    return ReleaseMutex(m_native->mutex.Get()) != FALSE;
}

} // namespace platform
