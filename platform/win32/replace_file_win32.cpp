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

// Owns the new file until it has taken the old one's place.
class NewFile {
public:
    ~NewFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    // A name of its own beside the target, so that concurrent writers never share one.
    DWORD Create(const std::string& target) {
        for (DWORD attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = target + "." + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(GetTickCount() + attempt) + ".tmp";
            handle_ = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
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
    DWORD Rename(const std::string& target) {
        if (!MoveFileExA(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return GetLastError();
        path_.clear();
        return ERROR_SUCCESS;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string path_;
};

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::string_view bytes) {
    NewFile file;
    if (const DWORD result = file.Create(path)) return SystemReason(result);
    if (const DWORD result = file.Write(bytes)) return SystemReason(result);
    if (const DWORD result = file.Close()) return SystemReason(result);
    if (const DWORD result = file.Rename(path)) return SystemReason(result);
    return {};
}

}  // namespace orlo::platform
