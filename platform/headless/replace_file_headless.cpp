#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/replace_file.h"

namespace orlo::platform {
namespace {

constexpr int kNameAttempts = 100;

std::string SystemReason(int error) { return std::strerror(error); }

// Owns the new file until it has taken the old one's place.
class NewFile {
public:
    ~NewFile() {
        if (descriptor_ >= 0) close(descriptor_);
        if (!path_.empty()) unlink(path_.c_str());
    }
    // A name of its own in the target's folder, so that concurrent writers
    // never share one, created with the permissions a new file gets.
    int Create(const std::filesystem::path& target) {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            // Appended piece by piece: prepending to a temporary string makes
            // GCC 12 warn of an overlapping copy that cannot happen.
            std::string name = ".";
            name += target.filename().string();
            name += '.';
            name += std::to_string(getpid());
            name += '-';
            name += std::to_string(random() % 1000000);
            name += ".tmp";
            const std::filesystem::path candidate = target.parent_path() / name;
            descriptor_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ >= 0) {
                path_ = candidate.string();
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }
    int Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            bytes.remove_prefix(size_t(written));
        }
        return fsync(descriptor_) == 0 ? 0 : errno;
    }
    int Close() {
        const int result = close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }
    int Rename(const std::filesystem::path& target) {
        if (rename(path_.c_str(), target.c_str()) != 0) return errno;
        path_.clear();
        return 0;
    }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
    std::string path_;
};

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::string_view bytes, NameEncoding) {
    std::filesystem::path target = path;
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        if (!error) target = resolved;
    }
    if (target.filename().empty()) return SystemReason(EISDIR);
    if (target.parent_path().empty()) target = std::filesystem::path(".") / target;
    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) return SystemReason(EISDIR);

    NewFile file;
    if (const int result = file.Create(target)) return SystemReason(result);
    // The replacement keeps the permissions of the file it replaces.
    if (replacing) fchmod(file.Descriptor(), existing.st_mode & 07777);
    if (const int result = file.Write(bytes)) return SystemReason(result);
    if (const int result = file.Close()) return SystemReason(result);
    if (const int result = file.Rename(target)) return SystemReason(result);
    return {};
}

}  // namespace orlo::platform
