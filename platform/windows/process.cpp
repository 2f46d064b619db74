#include "platform/process.h"

#include <windows.h>

#include <array>

namespace platform {

void KeepLibraryLoaded()
{
    static const wchar_t anchor = 0; // Any address within this module finds it.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       &anchor, &self);
}

void SuppressSystemErrorBoxes()
{
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void CallBeforeExit(void (* /*action*/)()) {}

void CopyAsSystemText(const std::wstring& text, char* buffer)
{
    // wsprintfA stops at 1024 bytes, but whether that counts the NUL varies with the system.
    std::array<char, kSystemTextCapacity + 1> formatted{};
    wsprintfA(formatted.data(), "%S", text.c_str());
    lstrcpynA(buffer, formatted.data(), kSystemTextCapacity);
}

} // namespace platform
