// The bytes of a file as its checkers and parsers read them: piece by piece,
// from memory or from the file itself, so that a large file need not be held
// whole.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace orlo::hosts {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // `size` bytes at `offset`, fewer only at the end of the file (or where it
    // cannot be read); valid until the next call.
    virtual std::span<const uint8_t> Read(uint64_t offset, size_t size) = 0;
};

class SpanBytes final : public ByteSource {
public:
    explicit SpanBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    std::span<const uint8_t> Read(uint64_t offset, size_t size) override;

private:
    std::span<const uint8_t> bytes_;
};

// A file read a piece at a time through a buffer of its own.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(const std::string& path);
    bool Opened() const { return opened_; }
    uint64_t Size() const override { return size_; }
    std::span<const uint8_t> Read(uint64_t offset, size_t size) override;

private:
    std::ifstream in_;
    bool opened_ = false;
    uint64_t size_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace orlo::hosts
