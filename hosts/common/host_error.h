// The one kind of failure every host reports to its user: a sentence, shown on
// one line (orlo3d prints it and exits non-zero, the GIMP plug-in returns it as
// the call's error message).
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orlo::hosts {

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// Messages may quote file names, system texts or the bytes of a file; a
// report stays one line, and a terminal shows it as it is: line breaks and
// tabs become spaces, any other control character (C0, DEL, and C1 written
// in UTF-8) is written out as <U+XXXX>.
inline std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = uint8_t(text[i]);
        uint32_t control = 0x100;  // none
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += ' ';
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) control = byte;
        if (byte == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) >= 0x80 && uint8_t(text[i + 1]) <= 0x9F)
            control = uint8_t(text[++i]);
        if (control == 0x100) {
            out += char(byte);
            continue;
        }
        char shown[10];
        std::snprintf(shown, sizeof shown, "<U+%04X>", unsigned(control));
        out += shown;
    }
    return out;
}

}  // namespace orlo::hosts
