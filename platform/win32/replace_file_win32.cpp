#include <windows.h>

#include <string>

#include "platform/replace_file.h"

namespace orlo::platform {
namespace {

std::string SystemReason(DWORD error) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

// The name as the wide-character calls take it, so that a name outside the
// system's code page reaches the file system whole.
std::wstring WideName(const std::string& name, NameEncoding encoding) {
    const UINT codePage = encoding == NameEncoding::Utf8 ? CP_UTF8 : CP_ACP;
    const int length = MultiByteToWideChar(codePage, 0, name.data(), int(name.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, name.data(), int(name.size()), wide.data(), length);
    return wide;
}

// Owns the new file until it has taken the old one's place.
class NewFile {
public:
    ~NewFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }
    // A name of its own beside the target, so that concurrent writers never share one.
    DWORD Create(const std::wstring& target) {
        for (DWORD attempt = 0; attempt < 100; ++attempt) {
            const std::wstring candidate = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                           std::to_wstring(GetTickCount() + attempt) + L".tmp";
            handle_ = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
            if (handle_ != INVALID_HANDLE_VALUE) {
                path_ = candidate;
                return ERROR_SUCCESS;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return GetLastError();
        }
        return ERROR_FILE_EXISTS;
    }
    DWORD Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), DWORD(bytes.size()), &written, nullptr)) return GetLastError();
            bytes.remove_prefix(written);
        }
        return FlushFileBuffers(handle_) ? ERROR_SUCCESS : GetLastError();
    }
    DWORD Close() {
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? ERROR_SUCCESS : GetLastError();
    }
    DWORD Rename(const std::wstring& target) {
        if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return GetLastError();
        path_.clear();
        return ERROR_SUCCESS;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::wstring path_;
};

}  // namespace

std::string ReplaceFileContents(const std::string& name, std::string_view bytes, NameEncoding encoding) {
    const std::wstring path = WideName(name, encoding);
    NewFile file;
    if (const DWORD result = file.Create(path)) return SystemReason(result);
    if (const DWORD result = file.Write(bytes)) return SystemReason(result);
    if (const DWORD result = file.Close()) return SystemReason(result);
    if (const DWORD result = file.Rename(path)) return SystemReason(result);
    return {};
}

}  // namespace orlo::platform
