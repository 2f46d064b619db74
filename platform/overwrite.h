// For the backends' SaveFile, where a file can be written but not replaced.
#pragma once

#include "platform/file.h"

#include <algorithm>
#include <cstdint>

namespace platform {

/// Changes a file of `size` bytes in place, and undoes that after a failure. `writeAt(offset,
/// bytes)` returns once the bytes are on the disk; it and `resize(size)` tell whether they
/// succeeded.
template <typename WriteAt, typename Resize>
bool Overwrite(const std::string& path, std::uint64_t size, std::string_view content,
               WriteAt writeAt, Resize resize)
{
    const auto overlap = static_cast<std::size_t>(std::min<std::uint64_t>(size, content.size()));
    std::string earlier;
    if (const File file = OpenForReading(path)) {
        earlier.resize(overlap);
        if (std::fread(earlier.data(), 1, overlap, file.get()) != overlap)
            return false;
    }

    // Growing first and shrinking last, since it is the growing that a full disk usually stops.
    if (writeAt(overlap, content.substr(overlap)) && writeAt(0, content.substr(0, overlap)) &&
        resize(content.size()))
        return true;
    resize(size);
    writeAt(0, earlier);
    return false;
}

} // namespace platform
