#include "builtin_preset_params.h"

#include <array>
#include <stdexcept>

#include "host/settings/settings_block.h"

namespace orlo::engine::testing {

namespace {

// The shipped preset blocks. They belong to the module's resources; these
// copies stand in until the resource lookup is reachable from the tests.
struct PresetHex {
    const char* name;
    const char* hex;
};
constexpr std::array<PresetHex, 8> kPresetHex = {{
    {"BEHIND_BARS", "F02CE5B200019837098100F53264C9930932699313264C0A00002000000804DFEDE0093E4802A00134285071E6F4F99300000000000000000000000000000000"},
    {"DANCE_FLOOR", "0170926E00020A1000A370993264C9930A64C9931326000A04002000000804DFFFFFE93E4802980120000A71E6F4F99300054400000000000000000000000000"},
    {"EMBOSSED_SHEET", "0772942600017810050370998A64C9930A64C99313264C0A04002000000934D08C80093E4802980129857871E6F4F99300000000000000000000000000000000"},
    {"HERRING_BONUS", "FE223ABB00011437050100996A64C9930932699313264C720A002000000804DFFFFFE93E4802000134285071E6F4F99300000000000000000000000000000000"},
    {"JALOUSIE", "4D37F81400012610030370989A64C9930934C99313264C0A040020000009E4DFFFFFE93E4802A00038857871E6F4F99300000000000000000000000000000000"},
    {"PINION_UNION", "01E1B66800015010028370989A64C9930850A99313264C7434002000000A64C01FE7E93E48020001229E1471E6F4F99300000000000000000000000000000000"},
    {"SERRATED_RAY", "3930F3620001B037022030518A64C9930B44099313264C00000028820008A4CC72000800834298012F131471E6F4F99300000000000000000000000000000000"},
    {"TESSELATION", "B1C97B4C00015037050100F1E264C993093269931326260A00002000000804DFFFFFE93E48020001250A2871E6F4F99300000000000000000000000000000000"},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad hex digit");
}

}  // namespace

std::vector<NamedPreset> BuiltInPresets() {
    std::vector<NamedPreset> presets;
    for (const PresetHex& entry : kPresetHex) {
        std::array<uint8_t, kSettingsLength> block{};
        for (int i = 0; i < kSettingsLength; ++i) {
            block[i] = static_cast<uint8_t>(HexDigit(entry.hex[2 * i]) * 16 + HexDigit(entry.hex[2 * i + 1]));
        }
        presets.push_back({entry.name, DecodeSettings(block.data())});
    }
    return presets;
}

}  // namespace orlo::engine::testing
