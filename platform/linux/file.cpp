#include "platform/file.h"

#include "platform/overwrite.h"

#include <fcntl.h>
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

/// As far as we may, and as far as the file system knows owners and modes.
void CopyRights(const struct stat& from, int to)
{
    constexpr auto kSameOwner = static_cast<uid_t>(-1);
    [[maybe_unused]] const bool owned =
        fchown(to, from.st_uid, from.st_gid) == 0 || fchown(to, kSameOwner, from.st_gid) == 0;
    fchmod(to, from.st_mode & ACCESSPERMS);
}

bool IsAppendOnly(const fs::path& folder)
{
    struct statx status {};
    return statx(AT_FDCWD, folder.c_str(), AT_EMPTY_PATH, 0, &status) == 0 &&
           (status.stx_attributes & STATX_ATTR_APPEND) != 0;
}

/// Writes a draft and renames it. Gives the errno of the step that failed, or 0.
int Replace(const fs::path& target, const struct stat* earlier, std::string_view content)
{
    // Asked first, since a draft could be neither renamed nor removed there.
    if (IsAppendOnly(target.parent_path()))
        return EPERM;

    fs::path draft;
    const File file = CreateDraft(target.parent_path(), draft);
    if (!file)
        return errno;

    const int descriptor = fileno(file.get());
    if (earlier)
        CopyRights(*earlier, descriptor);
    if (Write(file, content) && fsync(descriptor) == 0 &&
        std::rename(draft.c_str(), target.c_str()) == 0)
        return 0;
    const int error = errno;
    std::remove(draft.c_str());
    return error;
}

bool WriteInPlace(const std::string& path, const struct stat* earlier, std::string_view content)
{
    // Only for a new file: in a sticky folder, O_CREAT can be refused for somebody else's.
    const int flags = O_WRONLY | O_CLOEXEC | (earlier ? 0 : O_CREAT);
    // No mode of fopen opens for writing alone without emptying or appending.
    const File file(fdopen(open(path.c_str(), flags, DEFFILEMODE), "wb"), &std::fclose);
    if (!file)
        return false;

    const int descriptor = fileno(file.get());
    const auto writeAt = [&](std::size_t offset, std::string_view bytes) {
        return pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                   static_cast<ssize_t>(bytes.size()) &&
               fsync(descriptor) == 0;
    };
    const auto resize = [&](std::uint64_t to) {
        return ftruncate(descriptor, static_cast<off_t>(to)) == 0;
    };
    return Overwrite(path, earlier ? earlier->st_size : 0, content, writeAt, resize);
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
    // A rename would not ask whether the earlier file may be written.
    if (exists ? faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 : errno != ENOENT)
        return false;
    // No rename can replace a device, a pipe or an open file that has no name.
    if (exists && (!S_ISREG(earlier.st_mode) || earlier.st_nlink == 0))
        return Write(Open(path, "wbe"), content);

    const int error = Replace(FollowLinks(path), exists ? &earlier : nullptr, content);
    // The last two are for a file that is mounted by itself.
    const bool refused = error == EACCES || error == EPERM || error == EROFS || error == EBUSY;
    return error == 0 || (refused && WriteInPlace(path, exists ? &earlier : nullptr, content));
}

} // namespace platform
