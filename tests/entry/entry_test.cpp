#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "host/builtin_presets.h"
#include "entry/selectors.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/test_host.h"
#if !defined(_WIN32)
#include "platform/headless/headless_message_box.h"
#endif

namespace orlo::testing {
namespace {

class EntryTest : public RegistryTest {
protected:
    void TearDown() override {
        ThePluginState() = PluginState{};
        RegistryTest::TearDown();
    }
};

SettingsBytes PresetBlock(const char* name) {
    SettingsBytes block{};
    EXPECT_TRUE(LoadBuiltInPresetBlock(std::string(name), block.data(), kFormatByte)) << name;
    return block;
}

SettingsBytes BlockWith(int fieldIndex, int32_t value, const SettingsBytes& from) {
    SettingsBytes block = from;
    Params params = DecodeSettings(block.data());
    params[fieldIndex] = value;
    EncodeSettings(params, block.data());
    block[kRevisionOffset] = kRevisionByte;
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

TEST_F(EntryTest, StartAsksForTheWholeImageAndItsPlanes) {
    struct Case {
        int planes, filterCase;
        bool mask;
        int16_t hiPlane;
    } cases[] = {
        {3, abi::filterCaseFlatImageNoSelection, false, 2},
        {3, abi::filterCaseEditableTransparencyNoSelection, false, 3},
        {3, abi::filterCaseEditableTransparencyWithSelection, true, 3},
        {5, abi::filterCaseFlatImageWithSelection, true, 3},
        {4, abi::filterCaseProtectedTransparencyNoSelection, false, 3},
    };
    for (const Case& c : cases) {
        TestHost host(40, 30, c.planes, c.filterCase);
        if (c.mask) host.AddMask(255);
        ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
        EXPECT_EQ(host.record.inHiPlane, c.hiPlane) << "planes " << c.planes << " case " << c.filterCase;
        EXPECT_EQ(host.record.outHiPlane, c.hiPlane);
        EXPECT_EQ(host.record.inLoPlane, 0);
        EXPECT_EQ(host.record.inRect.bottom, 30);
        EXPECT_EQ(host.record.inRect.right, 40);
        EXPECT_EQ(host.record.outRect.right, 40);
        EXPECT_EQ(host.record.maskRect.right, c.mask ? 40 : 0);
    }
}

TEST_F(EntryTest, StartRefusesSmallImagesAndTooFewPlanes) {
#if !defined(_WIN32)
    std::vector<platform::headless::ShownMessage> shown;
    platform::headless::OnMessageBox([&](const auto& m) { shown.push_back(m); });
#endif
    TestHost narrow(24, 1000, 3);
    EXPECT_EQ(narrow.Call(abi::filterSelectorStart), abi::userCanceledErr);
    TestHost grey(100, 100, 2);
    EXPECT_EQ(grey.Call(abi::filterSelectorStart), -1);
    TestHost smallest(25, 25, 3);
    EXPECT_EQ(smallest.RunWithoutDialog(), abi::noErr);
#if !defined(_WIN32)
    platform::headless::OnMessageBox({});
    ASSERT_EQ(shown.size(), 1u) << "only the small image is told, the grey one is refused silently";
    EXPECT_EQ(shown[0].text, "Image size is too small");
    EXPECT_EQ(shown[0].caption, "Sorry,");
#endif
}

TEST_F(EntryTest, AboutPrepareFinishAndUnknownSelectorsDoNothing) {
    abi::AboutRecord about{};
    for (int16_t selector : {0, 2, 5, 6, 99}) {
        int16_t result = 77;
        HandleSelector(selector, &about, &result);
        EXPECT_EQ(result, abi::noErr) << selector;
    }
}

TEST_F(EntryTest, ContinueWithoutBuffersStoresNothing) {
    TestHost host(40, 40, 3);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    host.record.inData = nullptr;
    int16_t result = 0;
    HandleSelector(abi::filterSelectorContinue, &host.record, &result);
    EXPECT_EQ(result, abi::memFullErr);
    SettingsBytes stored{};
    EXPECT_FALSE(ReadLastUsed(stored));

    TestHost masked(40, 40, 3, abi::filterCaseFlatImageWithSelection);
    masked.record.haveMask = 1;
    ASSERT_EQ(masked.Call(abi::filterSelectorStart), abi::noErr);
    masked.record.inData = masked.in.data();
    masked.record.outData = masked.out.data();
    masked.record.maskData = nullptr;
    HandleSelector(abi::filterSelectorContinue, &masked.record, &result);
    EXPECT_EQ(result, abi::memFullErr);
}

TEST_F(EntryTest, SuccessfulRunStoresLastUsedAndHandsTheSettingsBack) {
    SettingsBytes block = BlockWith(field::kHorizontalSpacing, 40, PresetBlock("DANCE_FLOOR"));
    block[kSettingsLength - 1] |= kUserPresetMarker;
    StoreChecksum(block.data(), kSettingsLength);

    TestHost host(60, 50, 3);
    host.ReplayBlock(block.data());
    ASSERT_EQ(host.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(host.record.inRect.right, 0) << "the rectangles are emptied when the filter is done";
    EXPECT_NE(host.out, std::vector<uint8_t>(host.out.size(), 0xAB));

    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_EQ(stored[kSettingsLength - 1] & kUserPresetMarker, 0);
    EXPECT_EQ(stored[kRevisionOffset], kRevisionByte);
    EXPECT_TRUE(ValidateBlock(stored.data()));
    EXPECT_EQ(DecodeSettings(stored.data())[field::kHorizontalSpacing], 40);

    SettingsBytes written{};
    ASSERT_TRUE(host.WrittenBlock(written));
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + kSettingsLength, stored.begin()));
    EXPECT_EQ(host.record.descriptorParameters->recordInfo, abi::plugInDialogOptional);
}

TEST_F(EntryTest, StoredOlderBlockRendersTheSamePictureNextTime) {
    // Built-in presets are of the older revision; what a run stores must not
    // pick up the rotation that the newer revision would read from it.
    const SettingsBytes preset = PresetBlock("BEHIND_BARS");
    ASSERT_LT(preset[kRevisionOffset], kRevisionByte);
    TestHost first(60, 50, 3);
    first.ReplayBlock(preset.data());
    ASSERT_EQ(first.RunWithoutDialog(), abi::noErr);

    TestHost second(60, 50, 3);  // no descriptor: "Last Used" applies
    ASSERT_EQ(second.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(first.out, second.out);
    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_EQ(DecodeSettings(stored.data()), DecodeSettings(preset.data()));
}

TEST_F(EntryTest, WithoutStoredSettingsTheFirstBuiltInPresetApplies) {
    const std::vector<std::string> names = BuiltInPresetNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "BEHIND_BARS");
    TestHost fresh(60, 50, 3);
    ASSERT_EQ(fresh.RunWithoutDialog(), abi::noErr);
    TestHost replayed(60, 50, 3);
    replayed.ReplayBlock(PresetBlock("BEHIND_BARS").data());
    ASSERT_EQ(replayed.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(fresh.out, replayed.out);
}

TEST_F(EntryTest, ShortOrInvalidDescriptorIsIgnored) {
    const SettingsBytes remembered = BlockWith(field::kVerticalSpacing, 33, PresetBlock("JALOUSIE"));
    WriteLastUsed(remembered.data());
    const SettingsBytes other = PresetBlock("TESSELATION");

    TestHost shortHost(60, 50, 3);
    shortHost.ReplayBlock(other.data(), 10);
    ASSERT_EQ(shortHost.Call(abi::filterSelectorStart), abi::noErr);
    shortHost.abortAfter = 0;  // cancel the render: nothing is stored
    EXPECT_EQ(shortHost.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + kSettingsLength, remembered.begin()));

    SettingsBytes corrupt = other;
    corrupt[20] ^= 0x40;
    TestHost corruptHost(60, 50, 3);
    corruptHost.ReplayBlock(corrupt.data());
    ASSERT_EQ(corruptHost.RunWithoutDialog(), abi::noErr);
    TestHost rememberedHost(60, 50, 3);
    rememberedHost.ReplayBlock(remembered.data());
    ASSERT_EQ(rememberedHost.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(corruptHost.out, rememberedHost.out) << "a corrupt descriptor falls back to Last Used";
}

// A host abort during a replayed action: the action's block was used for the
// run only, and the user's last settings stay exactly as they were.
TEST_F(EntryTest, HostAbortDuringAReplayedActionKeepsLastUsed) {
    const SettingsBytes remembered = BlockWith(field::kVerticalSpacing, 33, PresetBlock("JALOUSIE"));
    WriteLastUsed(remembered.data());
    const SettingsBytes scripted = PresetBlock("SERRATED_RAY");
    for (int abortAfter : {0, 1}) {  // in preparation, and in the mapping sweep
        TestHost host(60, 50, 3);
        host.ReplayBlock(scripted.data());
        ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
        host.abortAfter = abortAfter;
        EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
        SettingsBytes stored{};
        ASSERT_TRUE(ReadLastUsed(stored));
        EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + kSettingsLength, remembered.begin()))
            << "abort after " << abortAfter;
        EXPECT_EQ(host.record.descriptorParameters->descriptor, nullptr) << "the host's handle is disposed";
    }

    // The same action run to its end is remembered.
    TestHost host(60, 50, 3);
    host.ReplayBlock(scripted.data());
    ASSERT_EQ(host.RunWithoutDialog(), abi::noErr);
    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_EQ(DecodeSettings(stored.data()), DecodeSettings(scripted.data()));
}

TEST_F(EntryTest, ScriptedWhiteCanvasBlockIsUsedAndStaysValid) {
    const SettingsBytes scripted = BlockWith(field::kWhiteCanvasMode, 2, PresetBlock("DANCE_FLOOR"));
    TestHost host(60, 50, 3);
    host.ReplayBlock(scripted.data());
    ASSERT_EQ(host.RunWithoutDialog(), abi::noErr);
    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_TRUE(ValidateBlock(stored.data()));
    EXPECT_EQ(DecodeSettings(stored.data())[field::kHorizontalSpacing],
              DecodeSettings(scripted.data())[field::kHorizontalSpacing]);
}

TEST_F(EntryTest, CancelledRenderStoresNothing) {
    TestHost host(64, 64, 3);
    host.ReplayBlock(PresetBlock("BEHIND_BARS").data(), kScriptingIntegers);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    host.abortAfter = 1;
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_NE(host.record.inRect.right, 0);
    SettingsBytes written{};
    EXPECT_FALSE(host.WrittenBlock(written)) << "no descriptor is handed back";
}

TEST_F(EntryTest, FinalRenderCallsTheHostEveryThirtyTwoRows) {
    TestHost tiny(40, 31, 3);
    ASSERT_EQ(tiny.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(tiny.abortCalls, 0);
    EXPECT_EQ(tiny.progressCalls, 0);

    TestHost two(40, 64, 3);
    ASSERT_EQ(two.RunWithoutDialog(), abi::noErr);
    // Preparation: once before rows 31 and 63; mapping: before every pixel of them.
    EXPECT_EQ(two.abortCalls, 2 + 2 * 40);
    EXPECT_EQ(two.progressCalls, 2 + 2 * 40);
}

}  // namespace
}  // namespace orlo::testing
