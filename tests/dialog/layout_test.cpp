// The main dialog's placement arithmetic and its control table.
#include <array>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "dialog/dialog_settings.h"
#include "controls/color_swatch_control.h"
#include "controls/selector_control.h"
#include "dialog/main_dialog_layout.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;

struct PlacementCase {
    pf::Size screen;
    pf::Size frame;  // outer minus client
    pf::Rect expected;
};

TEST(MainWindowPlacement, CentresAClientOf652By544OnTheWholeScreen) {
    const PlacementCase cases[] = {
        {{1280, 1024}, {16, 49}, {306, 215, 306 + 668, 215 + 593}},
        {{1024, 768}, {6, 25}, {(1024 - 6 - 652) / 2, (768 - 25 - 544) / 2, 0, 0}},
        // A screen too small still gets the full size; the division truncates toward zero.
        {{640, 480}, {7, 30}, {(640 - 7 - 652) / 2, (480 - 30 - 544) / 2, 0, 0}},
    };
    for (const PlacementCase& c : cases) {
        const pf::Rect outer{100, 100, 100 + 400 + c.frame.width, 100 + 300 + c.frame.height};
        const pf::Rect place = MainWindowPlacement(c.screen, outer, pf::Size{400, 300});
        EXPECT_EQ(place.left, c.expected.left);
        EXPECT_EQ(place.top, c.expected.top);
        EXPECT_EQ(place.Width(), c.frame.width + 652);
        EXPECT_EQ(place.Height(), c.frame.height + 544);
    }
    EXPECT_EQ((640 - 7 - 652) / 2, -9);
}

TEST(MainDialogTable, ShowsTheFirstStageOnlyAndLeavesThreeFieldsToTheRule) {
    std::set<int32_t> shown, byRule;
    const auto rows = MainDialogFieldRows();
    for (int32_t i = 0; i < kFieldCount; ++i) {
        if (rows[size_t(i)].showing == Showing::Yes) shown.insert(i);
        if (rows[size_t(i)].showing == Showing::ByRule) byRule.insert(i);
    }
    EXPECT_EQ(shown, (std::set<int32_t>{0, 2, 4, 8, 12, 14, 16, 18, 20, 22, 24, 26, 31, 32}));
    EXPECT_EQ(byRule, (std::set<int32_t>{25, 27, 28}));

    std::set<std::string> hiddenCommands;
    for (const CommandRow& row : MainDialogCommandRows())
        if (row.showing == Showing::No) hiddenCommands.insert(row.name);
    EXPECT_EQ(hiddenCommands,
              (std::set<std::string>{"Random Variations", "Random Color Variations", "Help"}));
    EXPECT_EQ(MainDialogCommandRows().size(), 15u);
}

TEST(MainDialogLayout, TheBackgroundColourMovesRightOnlyForAWiderAntialiasingCaption) {
    Canvas screen(800, 560);
    pf::SelectFont(screen.dc, pf::DialogFont(false));
    for (int32_t extra : {0, 3}) {
        SCOPED_TRACE(extra);
        WiderDialogFont wider(extra);
        ControlHost host;
        host.currentDc = screen.dc;
        MainDialogControls controls;
        std::array<std::unique_ptr<Control>, kFieldCount> fields;
        for (int32_t i = 0; i < kFieldCount; ++i) {
            fields[size_t(i)] = CreateFieldControl(&host, i);
            controls.fields[size_t(i)] = fields[size_t(i)].get();
        }
        FitToDialogFont(controls, screen.dc);
        const auto& selector = dynamic_cast<const SelectorControl&>(*fields[kAntialiasingField]);
        const auto& swatch = dynamic_cast<const ColorSwatchControl&>(*fields[kBackgroundColorField]);
        const int32_t captionEnd =
            selector.square.left + selector.captionDx + pf::MeasureText(screen.dc, selector.caption).width;
        const int32_t tableLeft = MainDialogFieldRows()[kBackgroundColorField].rect.left;
        // The bevel lies 2 pixels outside the square.
        EXPECT_GE(swatch.square.left - 2, captionEnd + 1);
        EXPECT_EQ(swatch.square.Width(), 9);
        if (captionEnd + 4 <= tableLeft - 2) {
            EXPECT_EQ(swatch.square.left, tableLeft);
        }
    }
}

TEST(MainDialogTexts, TitleAndLinkComeFromTheModuleDescription) {
    EXPECT_EQ(DialogTitle(), "Caskmoor Plugins : Orlo 3D  v1.70");
    EXPECT_EQ(WebLinkText(), "caskmoorplugins.com");
    EXPECT_EQ(WebAddress(), "https://www.caskmoorplugins.com/");
}

}  // namespace
}  // namespace orlo::test

namespace orlo::test {
namespace {

// The field table tells scripts the ranges the dialog's controls give; the
// controls take them from their tracks and strips, so the two must agree.
TEST(MainDialogTable, FieldTableRangesAreTheControlsRanges) {
    const auto rows = MainDialogFieldRows();
    for (const FieldSpec& spec : kSettingsFields) {
        const FieldRow& row = rows[spec.index];
        SCOPED_TRACE(std::string(spec.name));
        switch (row.kind) {
            case FieldClass::Slider: {
                const int32_t length = std::max(row.rect.right - row.rect.left, row.rect.bottom - row.rect.top);
                EXPECT_EQ(spec.high, length);
                EXPECT_EQ(spec.low, spec.index <= 3 ? kSpacingMinimum : 0);
                const bool pad = row.rect.right - row.rect.left >= 10 && row.rect.bottom - row.rect.top >= 10;
                EXPECT_EQ(spec.kind == FieldKind::Pad, pad);
                const bool centred = (uint32_t(row.styleOrLastFrame) & 0x01) != 0;
                EXPECT_EQ(spec.centre, centred ? length / 2 : -1);
                break;
            }
            case FieldClass::Selector:
                EXPECT_EQ(spec.kind, FieldKind::Selector);
                EXPECT_EQ(spec.options, (row.styleOrLastFrame + 1) / 2);
                EXPECT_EQ(spec.high, 2 * (spec.options - 1));
                break;
            case FieldClass::Swatch:
            case FieldClass::CaptionedSwatch:
                EXPECT_EQ(spec.kind, FieldKind::ColorWord);
                break;
        }
    }
}

}  // namespace
}  // namespace orlo::test
