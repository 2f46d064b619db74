#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;
constexpr int kMostDraftNames = 1000;

File Open(const fs::path& path, const char* mode)
{
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

bool Write(const File& file, std::string_view content)
{
    return file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
           std::fflush(file.get()) == 0;
}

/// The file at the end of a chain of links, whether or not it exists yet.
fs::path FollowLinks(fs::path path)
{
    std::error_code notALink;
    for (int i = 0; i < kMostLinks; ++i) {
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink)
            break;
        path = path.parent_path() / next;
    }
    return path;
}

/// Creates a file under a name that is free in the folder.
File CreateDraft(const fs::path& folder, fs::path& draft)
{
    for (int i = 0;; ++i) {
        draft = folder / (".quorvex-" + std::to_string(i) + ".tmp");
        File file = Open(draft, "wbxe");
        if (file || errno != EEXIST || i == kMostDraftNames)
            return file;
    }
}

} // namespace

File OpenForReading(const std::string& path)
{
    return Open(path, "rbe");
}

bool SaveFile(const std::string& path, std::string_view content)
{
    struct stat earlier {};
    const bool exists = stat(path.c_str(), &earlier) == 0;
    if (exists && !S_ISREG(earlier.st_mode))
        return Write(Open(path, "wbe"), content);
    // A rename would not ask whether the earlier file may be written.
    if (exists ? access(path.c_str(), W_OK) != 0 : errno != ENOENT)
        return false;

    const fs::path target = FollowLinks(path);
    fs::path draft;
    const File file = CreateDraft(target.parent_path(), draft);
    if (!file)
        return false;

    const int descriptor = fileno(file.get());
    if (exists) {
        // As far as we may, and as far as the file system knows owners and modes.
        [[maybe_unused]] const int owned = fchown(descriptor, earlier.st_uid, earlier.st_gid);
        fchmod(descriptor, earlier.st_mode & ACCESSPERMS);
    }
    if (Write(file, content) && fsync(descriptor) == 0 &&
        std::rename(draft.c_str(), target.c_str()) == 0)
        return true;
    std::remove(draft.c_str());
    return false;
}

} // namespace platform
