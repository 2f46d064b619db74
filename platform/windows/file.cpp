#include "platform/file.h"

#include "platform/unicode.h"
#include "platform/windows/handle.h"

#include <vector>

namespace platform {
namespace {

constexpr int kMostDraftNames = 1000;

HANDLE OpenForWriting(const std::wstring& path, DWORD disposition)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool Write(const Handle& file, std::string_view content)
{
    const auto size = static_cast<DWORD>(content.size());
    DWORD written = 0;
    return WriteFile(file.Get(), content.data(), size, &written, nullptr) && written == size;
}

/// Where the open file really is, behind any links. Not every file system can tell.
std::wstring FinalPath(const Handle& file, const std::wstring& openedAs)
{
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetFinalPathNameByHandleW(file.Get(), path.data(), UNICODE_STRING_MAX_CHARS, 0));
    return path.empty() ? openedAs : path;
}

/// Gives the draft the attributes and access rights of the file that it will replace, as far as the
/// file system has them. Not ReplaceFileW, which can fail with the earlier file already gone.
void CopyRights(const std::wstring& from, const std::wstring& to)
{
    const DWORD attributes = GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    SetFileAttributesW(to.c_str(), attributes | FILE_ATTRIBUTE_ARCHIVE);

    DWORD size = 0;
    GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<char> rights(size);
    if (GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, rights.data(), size, &size))
        SetFileSecurityW(to.c_str(), DACL_SECURITY_INFORMATION, rights.data());
}

/// Creates a file under a name that is free in the target's folder.
HANDLE CreateDraft(const std::wstring& target, std::wstring& draft)
{
    const std::wstring folder = target.substr(0, target.find_last_of(L"\\/:") + 1);
    const std::wstring stem = L"quorvex-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int i = 0;; ++i) {
        draft = folder + stem + std::to_wstring(i) + L".tmp";
        HANDLE file = OpenForWriting(draft, CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS ||
            i == kMostDraftNames)
            return file;
    }
}

} // namespace

File OpenForReading(const std::string& path)
{
    return {_wfopen(Utf8ToWide(path).c_str(), L"rbN"), &std::fclose};
}

bool SaveFile(const std::string& path, std::string_view content)
{
    std::wstring target = Utf8ToWide(path);
    if (const Handle earlier{OpenForWriting(target, OPEN_EXISTING)}) {
        if (GetFileType(earlier.Get()) != FILE_TYPE_DISK)
            return Write(earlier, content);
        target = FinalPath(earlier, target);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        return false;
    }

    std::wstring draft;
    bool written = false;
    if (const Handle file{CreateDraft(target, draft)}) {
        CopyRights(target, draft);
        written = Write(file, content) && FlushFileBuffers(file.Get());
    } else {
        return false;
    }

    if (written && MoveFileExW(draft.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(draft.c_str());
    return false;
}

} // namespace platform
