// The dialog templates MAIN and SAVE in the system's DLGTEMPLATE layout: the
// Windows dialog functions read these bytes from the module, the headless
// dialogs from the embedded table, and both must find the same.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::FindModuleResource;
using platform::ResourceId;

constexpr uint16_t kDialogType = 5;  // RT_DIALOG
constexpr uint16_t kButtonAtom = 0x0080;
constexpr uint16_t kComboBoxAtom = 0x0085;

Bytes Utf16Terminated(std::string_view text) {
    Bytes out;
    for (const char c : text) {
        out.push_back(uint8_t(c));
        out.push_back(0);
    }
    return Join(out, Le16(0));
}

Bytes Aligned(Bytes bytes) {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    return bytes;
}

Bytes Rectangle(int16_t x, int16_t y, int16_t cx, int16_t cy) {
    return Join(Le16(uint16_t(x)), Le16(uint16_t(y)), Le16(uint16_t(cx)), Le16(uint16_t(cy)));
}

// No menu, the system's class, an empty title, then the 8-point font.
Bytes Header(uint32_t style, uint16_t items, int16_t cx, int16_t cy) {
    return Join(Le32(style), Le32(0), Le16(items), Rectangle(0, 0, cx, cy), Le16(0), Le16(0),
                Le16(0), Le16(8), Utf16Terminated("MS Sans Serif"));
}

// A system class by its atom, an empty title and no creation data.
Bytes Item(uint32_t style, Bytes rectangle, uint16_t id, uint16_t atom) {
    return Join(Le32(style), Le32(0), rectangle, Le16(id), Le16(0xFFFF), Le16(atom), Le16(0), Le16(0));
}

Bytes Dialog(std::string_view name) {
    return Copy(FindModuleResource(ResourceId::Number(kDialogType), ResourceId::Text(std::string(name))));
}

TEST(DialogTemplates, MainHasThePresetListAndTheHiddenButton) {
    // WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT, 500 x 300.
    const Bytes expected =
        Join(Aligned(Header(0x80C008C0, 2, 500, 300)),
             // WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST
             Aligned(Item(0x50200003, Rectangle(0, 0, 80, 100), 1033, kComboBoxAtom)),
             Item(0x40000000, Rectangle(0, 0, 6, 6), 1034, kButtonAtom));  // WS_CHILD only
    EXPECT_EQ(Dialog("MAIN"), expected);
}

TEST(DialogTemplates, SaveHasTheEditableNameList) {
    // WS_POPUP | DS_CENTER | DS_NOIDLEMSG | DS_MODALFRAME | DS_SETFONT, 144 x 49.
    const Bytes expected =
        Join(Aligned(Header(0x800009C0, 1, 144, 49)),
             // WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN
             Item(0x50210002, Rectangle(34, 16, 106, 168), 2000, kComboBoxAtom));
    EXPECT_EQ(Dialog("SAVE"), expected);
}

TEST(DialogTemplates, AreFoundByNameInAnyCase) {
    EXPECT_EQ(Dialog("main"), Dialog("MAIN"));
    EXPECT_EQ(Dialog("Save"), Dialog("SAVE"));
    EXPECT_FALSE(Dialog("MAIN").empty());
}

}  // namespace
}  // namespace orlo::test
