/*
 * Lets an object be locked as a whole: callers see the interface, CWaitableObject keeps the mutex
 * behind it, and ScopedLock holds the lock for a scope, as Send8BitTo10BitLut does with *this.
 */
#pragma once

#include "platform/mutex.h"

#include <cstdint>

class IWaitableObject {
public:
    virtual platform::WaitResult Lock() = 0;
    virtual platform::WaitResult TryLockFor(std::uint32_t milliseconds) = 0;
    virtual bool Unlock() = 0;

protected:
    // Protected and not virtual, so an heir cannot be deleted through this interface.
    ~IWaitableObject() = default;
};

/// Gives its heirs a lock, recursive for the thread that holds it.
class CWaitableObject : public IWaitableObject {
public:
    platform::WaitResult Lock() override { return m_hMutex.Lock(); }
    platform::WaitResult TryLockFor(std::uint32_t milliseconds) override
    {
        return m_hMutex.TryLockFor(std::chrono::milliseconds(milliseconds));
    }
    bool Unlock() override { return m_hMutex.Unlock(); }

protected:
    ~CWaitableObject() = default;

private:
    platform::RecursiveMutex m_hMutex;
};

class ScopedLock {
public:
    explicit ScopedLock(IWaitableObject& object) : m_object(object) { m_object.Lock(); }
    ~ScopedLock() { m_object.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    // A reference, so the object must outlive the guard.
    IWaitableObject& m_object;
};
