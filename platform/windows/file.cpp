#include "platform/file.h"

#include "platform/overwrite.h"
#include "platform/unicode.h"
#include "platform/windows/handle.h"

#include <vector>

namespace platform {
namespace {

constexpr int kMostDraftNames = 1000;

HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
        HANDLE file = Open(draft, GENERIC_WRITE, CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS ||
            i == kMostDraftNames)
            return file;
    }
}

bool IsRefusal(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

/// Writes a draft and renames it. Gives the error of the step that failed, or ERROR_SUCCESS.
DWORD Replace(const std::wstring& target, std::string_view content)
{
    // Asked first, since a draft with the rights of a file that we may not delete would stay too.
    if (const Handle probe{Open(target, DELETE, OPEN_EXISTING)};
        !probe && IsRefusal(GetLastError()))
        return GetLastError();

    std::wstring draft;
    DWORD error = ERROR_SUCCESS;
    if (const Handle file{CreateDraft(target, draft)}) {
        CopyRights(target, draft);
        if (!Write(file, content) || !FlushFileBuffers(file.Get()))
            error = ERROR_WRITE_FAULT;
    } else {
        return GetLastError();
    }

    if (error == ERROR_SUCCESS && !MoveFileExW(draft.c_str(), target.c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS)
        DeleteFileW(draft.c_str());
    return error;
}

bool WriteInPlace(const std::string& path, std::string_view content)
{
    const Handle file{Open(Utf8ToWide(path), GENERIC_WRITE, OPEN_ALWAYS)};
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size))
        return false;

    const auto seek = [&](std::uint64_t offset) {
        LARGE_INTEGER position{};
        position.QuadPart = static_cast<LONGLONG>(offset);
        return SetFilePointerEx(file.Get(), position, nullptr, FILE_BEGIN);
    };
    const auto writeAt = [&](std::size_t offset, std::string_view bytes) {
        return seek(offset) && Write(file, bytes) && FlushFileBuffers(file.Get());
    };
    const auto resize = [&](std::uint64_t to) { return seek(to) && SetEndOfFile(file.Get()); };
    return Overwrite(path, size.QuadPart, content, writeAt, resize);
}

} // namespace

File OpenForReading(const std::string& path)
{
    return {_wfopen(Utf8ToWide(path).c_str(), L"rbN"), &std::fclose};
}

bool SaveFile(const std::string& path, std::string_view content)
{
    std::wstring target = Utf8ToWide(path);
    if (const Handle earlier{Open(target, GENERIC_WRITE, OPEN_EXISTING)}) {
        if (GetFileType(earlier.Get()) != FILE_TYPE_DISK)
            return Write(earlier, content);
        target = FinalPath(earlier, target);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        return false;
    }

    const DWORD error = Replace(target, content);
    return error == ERROR_SUCCESS || (IsRefusal(error) && WriteInPlace(path, content));
}

} // namespace platform
