/*
 * Turns the raw bytes of a PiPL resource into a vector of properties and answers two questions
 * from it. ParsePipl comes first and copies each property's data, so its result does not depend on
 * the span it read. FindEntryName and IsFilterPlugin then go through Find, which returns the first
 * property with the wanted key and passes over any whose vendor is not kVendor.
 */
#include "hosts/common/pipl.h"

#include <algorithm>

namespace orlo::hosts {
namespace {

constexpr uint16_t kPiplHeaderWord = 1;
constexpr size_t kPiplHeaderBytes = 10;    // word, version, count
constexpr size_t kPropertyHeaderBytes = 16;  // vendor, key, id, length
constexpr abi::OSType kVendor = abi::FourCC("8BIM");
constexpr abi::OSType kKindKey = abi::FourCC("kind");
constexpr abi::OSType kFilterKind = abi::FourCC("8BFM");

// Assembled lowest byte first, so the host's byte order and the alignment of p do not matter: 01
// 02 00 00 gives 513. The caller has checked that four bytes are there.
uint32_t Word32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

const PiplProperty* Find(const std::vector<PiplProperty>& properties, abi::OSType key) {
    for (const PiplProperty& property : properties) {
        if (property.vendor == kVendor && property.key == key) return &property;
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<PiplProperty>> ParsePipl(std::span<const uint8_t> bytes) {
    if (bytes.size() < kPiplHeaderBytes) return std::nullopt;
    const uint16_t header = uint16_t(bytes[0] | (bytes[1] << 8));
    if (header != kPiplHeaderWord) return std::nullopt;
    const uint32_t count = Word32(&bytes[6]);

    std::vector<PiplProperty> properties;
    size_t at = kPiplHeaderBytes;
    for (uint32_t n = 0; n < count; ++n) {
        if (bytes.size() - at < kPropertyHeaderBytes) return std::nullopt;
        PiplProperty property;
        property.vendor = Word32(&bytes[at]);
        property.key = Word32(&bytes[at + 4]);
        property.id = Word32(&bytes[at + 8]);
        const uint32_t length = Word32(&bytes[at + 12]);
        at += kPropertyHeaderBytes;
        // Compared with what is left, since at + length could wrap where size_t has 32 bits.
        if (length > bytes.size() - at) return std::nullopt;
        property.data.assign(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + length));
        // Data is padded to whole 32-bit words; the last property may omit the padding.
        const size_t padded = (size_t(length) + 3u) & ~size_t(3);
        // A length of 5 advances by 8. The clamp keeps `at` within the bytes, without which the
        // subtraction at the top of the loop would wrap.
        at = std::min(bytes.size(), at + padded);
        properties.push_back(std::move(property));
    }
    return properties;
}

std::optional<std::string> FindEntryName(const std::vector<PiplProperty>& properties,
                                         std::span<const abi::OSType> architectureKeys) {
    for (abi::OSType key : architectureKeys) {
        const PiplProperty* property = Find(properties, key);
        if (!property) continue;
        const auto end = std::find(property->data.begin(), property->data.end(), uint8_t(0));
        std::string name(property->data.begin(), end);
        // An empty name counts as absent, so the next key gets its turn.
        if (!name.empty()) return name;
    }
    return std::nullopt;
}

bool IsFilterPlugin(const std::vector<PiplProperty>& properties) {
    const PiplProperty* kind = Find(properties, kKindKey);
    return kind && kind->data.size() >= 4 && Word32(kind->data.data()) == kFilterKind;
}

}  // namespace orlo::hosts
