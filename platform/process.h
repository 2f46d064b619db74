// The library's dealings with the process that loaded it.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// From now on, unloading the library leaves its code mapped. Network and task-pool threads run
/// that code, and an unload has no safe way to wait for them.
void KeepLibraryLoaded();

/// Stops the system's own boxes about missing drives and files, in the whole process.
void SuppressSystemErrorBoxes();

/// Where threads go on running while the process exits (Linux), has `action` called ahead of the
/// clean-up of everything initialised so far. Windows ends the threads first, and never calls it.
void CallBeforeExit(void (*action)());

/// The most that CopyAsSystemText writes, the NUL included.
constexpr std::size_t kSystemTextCapacity = 1024;

/// Writes the text in the system's 8-bit encoding, cut to fit and NUL-terminated, and nothing
/// beyond that NUL.
void CopyAsSystemText(const std::wstring& text, char* buffer);

} // namespace platform
