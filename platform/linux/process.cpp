#include "platform/process.h"

#include "platform/unicode.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

void KeepLibraryLoaded()
{
    // The library is linked with -z nodelete.
}

void SuppressSystemErrorBoxes()
{
    // Linux shows none.
}

void CallBeforeExit(void (*action)())
{
    // Not atexit, which ends up in lasting_statics.cpp.
    on_exit([](int /*status*/, void* call) { reinterpret_cast<void (*)()>(call)(); },
            reinterpret_cast<void*>(action));
}

void CopyAsSystemText(const std::wstring& text, char* buffer)
{
    const std::string utf8 = WideToUtf8(text);
    std::size_t length = std::min(utf8.size(), kSystemTextCapacity - 1);
    while ((utf8[length] & 0xC0) == 0x80) // Never cut within a character.
        --length;
    buffer[utf8.copy(buffer, length)] = '\0';
}

} // namespace platform
