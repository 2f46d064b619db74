#pragma once

#include <windows.h>

#include <system_error>

namespace platform {

/// Owns the handle of a kernel object.
class Handle {
public:
    /// Takes either of the two values by which Win32 reports a failure as no handle.
    explicit Handle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

/// Passes on the handle that a call has just created, or throws that call's error.
inline HANDLE Created(HANDLE handle)
{
    if (!handle)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    return handle;
}

} // namespace platform
