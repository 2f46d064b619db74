// Files, named in UTF-8 and handled as bytes: no line end is translated.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// Null if the file cannot be opened.
File OpenForReading(const std::string& path);

/// Gives the file this content, all of it or none: after a failure, an earlier file of that name is
/// as it was. The content goes to a new file in the same folder, which takes the name once it is on
/// the disk. Where rights or sharing forbid that, the earlier file is overwritten, and after a
/// failure restored as far as it could be read. Links are followed, and a device is written to
/// directly.
bool SaveFile(const std::string& path, std::string_view content);

} // namespace platform
