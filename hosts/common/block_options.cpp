#include "hosts/common/block_options.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/settings_values.h"

namespace orlo::hosts {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex32(uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
    return text;
}

// Stream bit where each field starts, following the table order.
std::array<int, kFieldCount> FieldPositions() {
    std::array<int, kFieldCount> positions{};
    int position = kFirstFieldBit;
    for (const FieldSpec& spec : kSettingsFields) {
        positions[spec.index] = position;
        position += spec.width;
    }
    return positions;
}

}  // namespace

Block ParseHexBlock(std::string_view hex) {
    if (hex.size() != 2 * size_t(kSettingsLength)) {
        throw HostError("--hex: expected " + std::to_string(2 * kSettingsLength) + " hex digits, got " +
                       std::to_string(hex.size()) + " characters");
    }
    Block block{};
    for (size_t i = 0; i < hex.size(); ++i) {
        const int digit = HexDigitValue(hex[i]);
        if (digit < 0) {
            throw HostError("--hex: character " + std::to_string(i + 1) + " is not a hex digit");
        }
        block[i / 2] = uint8_t((block[i / 2] << 4) | digit);
    }
    return block;
}

std::string BlockToHex(const Block& block) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t byte : block) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

Block ReadBlockFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw HostError(path.string() + ": no such file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError(path.string() + ": cannot be opened");
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != size_t(kSettingsLength)) {
        throw HostError(path.string() + ": a settings block has " + std::to_string(kSettingsLength) +
                       " bytes, this file has " + std::to_string(bytes.size()));
    }
    Block block{};
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(bytes[i]);
    return block;
}

void WriteBlockFile(const std::filesystem::path& path, const Block& block) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    out.close();
    if (!out) throw HostError(path.string() + ": cannot be written");
}

void RequireValidBlock(const Block& block, const std::string& origin) {
    const uint32_t computed = ComputeChecksum(block.data(), kSettingsLength);
    const uint32_t stored = StoredChecksum(block.data());
    if (computed != stored) {
        throw HostError(origin + ": invalid settings block (checksum " + Hex32(stored) + ", expected " +
                       Hex32(computed) + ")");
    }
    if (block[kFormatOffset] != kFormatByte) {
        throw HostError(origin + ": invalid settings block (format byte " + std::to_string(block[kFormatOffset]) +
                       ", expected " + std::to_string(kFormatByte) + ")");
    }
}

std::array<uint32_t, kFieldCount> StoredFieldValues(const Block& block) {
    std::array<uint32_t, kFieldCount> values{};
    int position = kFirstFieldBit;
    for (const FieldSpec& spec : kSettingsFields) values[spec.index] = ReadField(block.data(), position, spec.width);
    return values;
}

FieldAssignment ParseFieldAssignment(std::string_view text) {
    const std::string quoted = "--set " + std::string(text);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw HostError(quoted + ": expected NAME=VALUE");
    const std::string_view name = text.substr(0, equals);
    std::string_view digits = text.substr(equals + 1);
    const std::optional<int> field = FindFieldByName(name);
    if (!field) throw HostError(quoted + ": " + UnknownFieldText(name));
    const FieldSpec& spec = kSettingsFields[*field];
    // Numbers are decimal, as everywhere; hex is for colours, after '#'.
    const bool hex = digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (hex) {
        throw HostError(quoted + ": numbers are decimal (" + std::string(spec.name) + " takes " + RangeText(spec) +
                       "; colours are #RRGGBB); a stored word beyond the dialog's range goes in by --json or --hex");
    }
    return {*field, ParseFieldValue(spec, digits, ValueBounds::Dialog, quoted)};
}

void ApplyFieldAssignments(Block& block, std::span<const FieldAssignment> assignments) {
    if (assignments.empty()) return;
    ValidateBlock(block.data());
    UpgradeRevisionInPlace(block.data());
    static const std::array<int, kFieldCount> positions = FieldPositions();
    for (const FieldAssignment& assignment : assignments) {
        int position = positions[assignment.field];
        WriteField(block.data(), position, kSettingsFields[assignment.field].width, assignment.value);
    }
    StoreChecksum(block.data(), kSettingsLength);
}

}  // namespace orlo::hosts
