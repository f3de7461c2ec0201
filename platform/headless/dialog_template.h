// A dialog template read from the DLGTEMPLATE bytes of a module resource, as
// the system's dialog functions read it. Bytes that do not make a whole
// template are refused: a cut or corrupt resource makes no dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orlo::platform::headless {

inline constexpr uint32_t kDialogSetFont = 0x40;       // DS_SETFONT
inline constexpr uint32_t kDialogModalFrame = 0x80;    // DS_MODALFRAME
inline constexpr uint32_t kDialogCenter = 0x800;       // DS_CENTER
inline constexpr uint32_t kWindowCaption = 0x00C00000;  // WS_CAPTION
inline constexpr uint32_t kWindowBorder = 0x00800000;   // WS_BORDER
inline constexpr uint32_t kWindowTabStop = 0x00010000;  // WS_TABSTOP

// The atoms of the system's own window classes.
inline constexpr uint16_t kButtonClass = 0x0080;
inline constexpr uint16_t kEditClass = 0x0081;
inline constexpr uint16_t kStaticClass = 0x0082;
inline constexpr uint16_t kComboBoxClass = 0x0085;

struct DialogItemTemplate {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint16_t classAtom = 0;  // 0 when the class is named
    std::string className;
    std::string title;
};

struct DialogTemplate {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string title;
    uint16_t pointSize = 0;  // with DS_SETFONT
    std::string face;
    std::vector<DialogItemTemplate> items;
};

// Texts become single-byte: characters above 0xFF turn into '?'.
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace orlo::platform::headless
