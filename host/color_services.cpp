#include "host/color_services.h"

namespace orlo {

uint32_t HostColorBytes(const uint8_t (&bytes)[4]) {
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
           (uint32_t(bytes[3]) << 24);
}

std::optional<uint32_t> AskHostForColor(const abi::FilterRecord* record, uint32_t start) {
    if (!record || !record->colorServices) return std::nullopt;
    // Zeros ask for selector 0 (choose a colour) in RGB, without a prompt.
    abi::ColorServicesInfo info{};
    info.infoSize = int32_t(sizeof(abi::ColorServicesInfo));
    for (int i = 0; i < 3; ++i) info.colorComponents[i] = int16_t((start >> (8 * i)) & 0xFF);
    if (record->colorServices(&info) != abi::noErr) return std::nullopt;
    uint32_t picked = 0;
    for (int i = 0; i < 3; ++i) picked |= uint32_t(uint16_t(info.colorComponents[i]) & 0xFF) << (8 * i);
    return picked;
}

}  // namespace orlo
