// A file written beside its destination and renamed over it at the end, so the
// destination is either the complete new file or untouched.
#pragma once

#include <filesystem>
#include <string>

namespace orlo::hosts {

// A name in the destination's folder that no other run picks at the same time.
std::filesystem::path TemporarySibling(const std::filesystem::path& path);

// Removes the temporary file unless Commit renamed it over the destination.
class TemporaryFile {
public:
    // `suffix` ends the temporary name, for writers that find the format in it.
    explicit TemporaryFile(const std::filesystem::path& destination, const std::string& suffix = {})
        : destination_(destination), path_(TemporarySibling(destination) += suffix) {}
    ~TemporaryFile() {
        std::error_code ignored;
        if (!committed_) std::filesystem::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Throws HostError when the rename fails.
    void Commit();

private:
    std::filesystem::path destination_;
    std::filesystem::path path_;
    bool committed_ = false;
};

}  // namespace orlo::hosts
