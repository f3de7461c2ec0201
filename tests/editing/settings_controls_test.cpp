// The settings codec through the dialog's field controls: collecting every
// control into the params and the block, and pushing params back.
#include <gtest/gtest.h>

#include <random>

#include "editing/quick_edits.h"
#include "editing/random_numbers.h"
#include "editing/settings_controls.h"
#include "settings/settings_block.h"
#include "tests/editing/dialog_fields.h"

namespace orlo::test {
namespace {

// Random settings from a replayable sequence of draws. The hidden spacings,
// which it leaves alone, start inside their range as well.
void Randomise(DialogFields& fields, uint32_t seed) {
    for (int32_t hidden : {1, 3}) fields.controls[size_t(hidden)]->SetValue(int32_t(seed % 200) + 10);
    std::mt19937 draws(seed);
    SetRandomSource([&draws] { return int32_t(draws() & kRandomDrawMax); });
    RandomSettings(fields.host);
    SetRandomSource({});
}

SettingsBytes Garbage() {
    SettingsBytes block{};
    block.fill(0xA5);
    return block;
}

TEST(SettingsControls, CollectThenPushCarriesEveryFieldThroughRealControls) {
    for (uint32_t seed : {1u, 2u, 77u}) {
        DialogFields shown;
        Randomise(shown, seed);
        SettingsBytes block = Garbage();
        Params params{};
        CollectSettings(shown.host, params, block.data(), kRevisionByte);

        EXPECT_EQ(params, shown.Values()) << seed;
        EXPECT_EQ(DecodeSettings(block.data()), shown.Values()) << seed;
        EXPECT_EQ(block[kRevisionOffset], kRevisionByte);
        EXPECT_EQ(block[kFormatOffset], 0xA5);  // the format byte is the context's, not the dialog's
        EXPECT_EQ(StoredChecksum(block.data()), ComputeChecksum(block.data(), kSettingsLength)) << seed;

        DialogFields loaded;
        PushSettings(loaded.host, params);
        EXPECT_EQ(loaded.Values(), shown.Values()) << seed;
    }
}

TEST(SettingsControls, FieldsWithoutAControlKeepTheirValues) {
    DialogFields fields;
    Randomise(fields, 5);
    const Params shown = fields.Values();
    Params stored{};
    for (int i = 0; i < kFieldCount; ++i) stored[size_t(i)] = i % 3 + 1;  // fits the narrowest field

    for (int32_t registered : {0, 20, 32}) {
        SettingsBytes block{};
        EncodeSettings(stored, block.data());
        fields.host.controlCount = registered;
        Params params{};
        CollectSettings(fields.host, params, block.data(), kRevisionByte);
        const Params decoded = DecodeSettings(block.data());
        for (int i = 0; i < kFieldCount; ++i) {
            const int32_t expected = i < registered ? shown[size_t(i)] : stored[size_t(i)];
            EXPECT_EQ(params[size_t(i)], expected) << registered << " field " << i;
            EXPECT_EQ(decoded[size_t(i)], expected) << registered << " field " << i;
        }

        // Pushing reaches the registered controls only.
        Params pushed = DecodeSettings(block.data());
        pushed[0] = shown[0] == 100 ? 101 : 100;
        PushSettings(fields.host, pushed);
        fields.host.controlCount = kFieldCount;
        EXPECT_EQ(fields.Values()[0], registered > 0 ? pushed[0] : shown[0]) << registered;
        PushSettings(fields.host, shown);
    }
}

}  // namespace
}  // namespace orlo::test
