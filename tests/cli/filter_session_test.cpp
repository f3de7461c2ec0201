#include "hosts/common/filter_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/host_handles.h"

namespace orlo::hosts {
namespace {

// A stand-in plug-in that records what the host hands it and inverts the pixels
// it is given, inside the selection when there is one.
struct FakePlugin {
    enum class Request { WholeImage, TwoHalves, TooManyPlanes };

    Request request = Request::WholeImage;
    int16_t failAt = -1;  // selector that answers failResult
    int16_t failResult = 0;
    Block handBack{};     // written to the scripting system after continue

    std::vector<int16_t> selectors;
    int16_t filterCase = 0;
    int16_t planes = 0;
    bool sawDescriptorParameters = false;
    int16_t playInfo = -1;
    std::vector<int32_t> scriptedIntegers;
    int continueCalls = 0;
    int progressCalls = 0;
};

FakePlugin* fake = nullptr;

void ReadDescriptor(abi::FilterRecord* r) {
    abi::PIDescriptorParameters* d = r->descriptorParameters;
    fake->sawDescriptorParameters = d != nullptr;
    if (!d) return;
    fake->playInfo = d->playInfo;
    if (!d->descriptor) return;
    abi::PIReadDescriptor token = d->readDescriptorProcs->openReadDescriptorProc(d->descriptor, nullptr);
    abi::DescriptorKeyID key;
    abi::DescType type;
    int32_t flags, value;
    while (d->readDescriptorProcs->getKeyProc(token, &key, &type, &flags) &&
           d->readDescriptorProcs->getIntegerProc(token, &value) == abi::noErr) {
        fake->scriptedIntegers.push_back(value);
    }
    d->readDescriptorProcs->closeReadDescriptorProc(token);
    r->handleProcs->disposeProc(d->descriptor);
    d->descriptor = nullptr;
}

void WriteDescriptor(abi::FilterRecord* r) {
    abi::PIDescriptorParameters* d = r->descriptorParameters;
    abi::PIWriteDescriptor token = d->writeDescriptorProcs->openWriteDescriptorProc();
    for (int i = 0; i < kScriptingIntegers; ++i) {
        d->writeDescriptorProcs->putIntegerProc(token, ScriptingKey(i), ScriptingInteger(fake->handBack.data(), i));
    }
    if (d->descriptor) r->handleProcs->disposeProc(d->descriptor);
    d->writeDescriptorProcs->closeWriteDescriptorProc(token, &d->descriptor);
}

void Invert(abi::FilterRecord* r) {
    const int rows = r->outRect.bottom - r->outRect.top;
    const int columns = r->outRect.right - r->outRect.left;
    const int planes = r->outHiPlane - r->outLoPlane + 1;
    auto* in = static_cast<const uint8_t*>(r->inData);
    auto* out = static_cast<uint8_t*>(r->outData);
    auto* mask = static_cast<const uint8_t*>(r->maskData);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (mask && mask[y * r->maskRowBytes + x] < 128) continue;
            for (int p = 0; p < planes; ++p) {
                out[y * r->outRowBytes + x * planes + p] = uint8_t(255 - in[y * r->inRowBytes + x * planes + p]);
            }
        }
        r->progressProc(y + 1, rows);
        ++fake->progressCalls;
    }
}

void SetRects(abi::FilterRecord* r, int16_t top, int16_t bottom) {
    const abi::Rect16 rect{top, 0, bottom, r->imageSize.h};
    r->inRect = r->outRect = rect;
    r->maskRect = r->haveMask ? rect : abi::Rect16{};
}

void ORLO_HOST_CALL FakeEntry(int16_t selector, void* record, intptr_t*, int16_t* result) {
    auto* r = static_cast<abi::FilterRecord*>(record);
    fake->selectors.push_back(selector);
    *result = abi::noErr;
    if (selector == fake->failAt) {
        *result = fake->failResult;
        return;
    }
    if (selector == abi::filterSelectorStart) {
        fake->filterCase = r->filterCase;
        fake->planes = r->planes;
        const int16_t half = r->imageSize.v / 2;
        SetRects(r, 0, fake->request == FakePlugin::Request::TwoHalves ? half : r->imageSize.v);
        r->inLoPlane = r->outLoPlane = 0;
        r->inHiPlane = r->outHiPlane =
            int16_t(fake->request == FakePlugin::Request::TooManyPlanes ? r->planes : r->planes - 1);
    } else if (selector == abi::filterSelectorContinue) {
        ++fake->continueCalls;
        if (fake->continueCalls == 1) ReadDescriptor(r);
        Invert(r);
        if (fake->request == FakePlugin::Request::TwoHalves && fake->continueCalls == 1) {
            SetRects(r, r->outRect.bottom, r->imageSize.v);
        } else {
            WriteDescriptor(r);
            r->inRect = r->outRect = r->maskRect = abi::Rect16{};
        }
    }
}

Image Gradient(int width, int height, int channels) {
    Image image = MakeImage(width, height, channels);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 7);
    return image;
}

class FilterSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = &plugin_;
        handlesBefore_ = LiveHandleCount();
        for (size_t i = 0; i < plugin_.handBack.size(); ++i) plugin_.handBack[i] = uint8_t(200 - i);
    }
    void TearDown() override {
        EXPECT_EQ(LiveHandleCount(), handlesBefore_) << "the host leaked a handle";
        fake = nullptr;
    }
    FilterOutcome Run(const Image& picture, const Image* mask = nullptr, std::optional<Block> settings = {}) {
        FilterJob job;
        job.picture = &picture;
        job.mask = mask;
        job.settings = settings;
        return RunFilter(FakeEntry, job, [this](int32_t, int32_t) { ++progressSeen_; });
    }
    FakePlugin plugin_;
    size_t handlesBefore_ = 0;
    int progressSeen_ = 0;
};

TEST_F(FilterSessionTest, RunsPrepareStartContinueFinishAndNeverAsksForTheDialog) {
    const FilterOutcome outcome = Run(Gradient(30, 26, 3));
    EXPECT_EQ(outcome.result, abi::noErr);
    const std::vector<int16_t> expected = {abi::filterSelectorPrepare, abi::filterSelectorStart,
                                           abi::filterSelectorContinue, abi::filterSelectorFinish};
    EXPECT_EQ(plugin_.selectors, expected);
    EXPECT_EQ(plugin_.playInfo, abi::plugInDialogDontDisplay);
}

TEST_F(FilterSessionTest, AskingForTheDialogSendsTheParametersSelectorFirst) {
    const Image picture = Gradient(30, 26, 3);
    FilterJob job;
    job.picture = &picture;
    job.showDialog = true;
    EXPECT_EQ(RunFilter(FakeEntry, job, nullptr).result, abi::noErr);
    const std::vector<int16_t> expected = {abi::filterSelectorParameters, abi::filterSelectorPrepare,
                                           abi::filterSelectorStart, abi::filterSelectorContinue,
                                           abi::filterSelectorFinish};
    EXPECT_EQ(plugin_.selectors, expected);

    plugin_ = FakePlugin{};
    plugin_.failAt = abi::filterSelectorParameters;
    plugin_.failResult = abi::userCanceledErr;
    EXPECT_EQ(RunFilter(FakeEntry, job, nullptr).result, abi::userCanceledErr);
    EXPECT_EQ(plugin_.selectors, std::vector<int16_t>{abi::filterSelectorParameters});
}

// As a host replaying an action with its dialog switched on: the descriptor
// asks for the dialog and carries the settings; no parameters selector.
TEST_F(FilterSessionTest, AskingForTheDialogInTheDescriptorSendsNoParametersSelector) {
    const Image picture = Gradient(30, 26, 3);
    FilterJob job;
    job.picture = &picture;
    job.settings = Block{};
    job.dialogInDescriptor = true;
    EXPECT_EQ(RunFilter(FakeEntry, job, nullptr).result, abi::noErr);
    const std::vector<int16_t> expected = {abi::filterSelectorPrepare, abi::filterSelectorStart,
                                           abi::filterSelectorContinue, abi::filterSelectorFinish};
    EXPECT_EQ(plugin_.selectors, expected);
    EXPECT_EQ(plugin_.playInfo, abi::plugInDialogDisplay);
    EXPECT_EQ(plugin_.scriptedIntegers.size(), size_t(kScriptingIntegers));
}

TEST_F(FilterSessionTest, FilterCaseAndPlanesFollowAlphaAndMask) {
    struct Case {
        int channels;
        bool mask;
        int16_t filterCase;
    };
    const Case cases[] = {{3, false, 1}, {3, true, 2}, {4, false, 4}, {4, true, 5}};
    const Image mask = MakeImage(30, 26, 1);
    for (const Case& c : cases) {
        plugin_ = FakePlugin{};
        Run(Gradient(30, 26, c.channels), c.mask ? &mask : nullptr);
        EXPECT_EQ(plugin_.filterCase, c.filterCase) << c.channels << " channels, mask " << c.mask;
        EXPECT_EQ(plugin_.planes, c.channels);
    }
}

TEST_F(FilterSessionTest, OutputIsWhatThePluginWroteForTheWholePicture) {
    const Image picture = Gradient(31, 27, 4);
    const FilterOutcome outcome = Run(picture);
    ASSERT_EQ(outcome.output.pixels.size(), picture.pixels.size());
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        ASSERT_EQ(outcome.output.pixels[i], uint8_t(255 - picture.pixels[i])) << "byte " << i;
    }
    EXPECT_EQ(progressSeen_, plugin_.progressCalls);
    EXPECT_GT(progressSeen_, 0);
}

TEST_F(FilterSessionTest, MaskReachesThePluginRowByRow) {
    const Image picture = Gradient(30, 26, 3);
    Image mask = MakeImage(30, 26, 1);
    for (int y = 0; y < mask.height; ++y) mask.Row(y)[y] = 255;  // the diagonal is selected
    const FilterOutcome outcome = Run(picture, &mask);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t in = picture.Row(y)[3 * x];
            EXPECT_EQ(outcome.output.Row(y)[3 * x], x == y ? uint8_t(255 - in) : in) << x << "," << y;
        }
    }
}

TEST_F(FilterSessionTest, ContinuesUntilThePluginAsksForNothingMore) {
    plugin_.request = FakePlugin::Request::TwoHalves;
    const Image picture = Gradient(30, 26, 3);
    const FilterOutcome outcome = Run(picture);
    EXPECT_EQ(plugin_.continueCalls, 2);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        ASSERT_EQ(outcome.output.pixels[i], uint8_t(255 - picture.pixels[i])) << "byte " << i;
    }
}

TEST_F(FilterSessionTest, SettingsTravelAsSixteenScriptedIntegers) {
    Block block{};
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i + 1);
    const FilterOutcome outcome = Run(Gradient(30, 26, 3), nullptr, block);
    ASSERT_EQ(plugin_.scriptedIntegers.size(), size_t(kScriptingIntegers));
    for (int i = 0; i < kScriptingIntegers; ++i) {
        EXPECT_EQ(plugin_.scriptedIntegers[i], ScriptingInteger(block.data(), i));
    }
    ASSERT_TRUE(outcome.recorded.has_value());
    EXPECT_EQ(*outcome.recorded, plugin_.handBack);
}

TEST_F(FilterSessionTest, WithoutSettingsThePluginGetsNoDescriptorButCanRecordOne) {
    const FilterOutcome outcome = Run(Gradient(30, 26, 3));
    EXPECT_TRUE(plugin_.sawDescriptorParameters);
    EXPECT_TRUE(plugin_.scriptedIntegers.empty());
    ASSERT_TRUE(outcome.recorded.has_value());
    EXPECT_EQ(*outcome.recorded, plugin_.handBack);
}

TEST_F(FilterSessionTest, RefusalAtStartEndsTheRunWithItsResult) {
    plugin_.failAt = abi::filterSelectorStart;
    plugin_.failResult = abi::userCanceledErr;
    const Image picture = Gradient(30, 26, 3);
    const FilterOutcome outcome = Run(picture, nullptr, Block{});
    EXPECT_EQ(outcome.result, abi::userCanceledErr);
    const std::vector<int16_t> expected = {abi::filterSelectorPrepare, abi::filterSelectorStart};
    EXPECT_EQ(plugin_.selectors, expected);
    EXPECT_EQ(outcome.output.pixels, picture.pixels);
    EXPECT_NE(DescribeFailure(outcome).find("-128"), std::string::npos);
}

TEST_F(FilterSessionTest, FailureInContinueStillFinishesAndKeepsTheResult) {
    plugin_.failAt = abi::filterSelectorContinue;
    plugin_.failResult = abi::memFullErr;
    const FilterOutcome outcome = Run(Gradient(30, 26, 3));
    EXPECT_EQ(outcome.result, abi::memFullErr);
    EXPECT_EQ(plugin_.selectors.back(), abi::filterSelectorFinish);
}

TEST_F(FilterSessionTest, RequestForPlanesThePictureLacksIsAnError) {
    plugin_.request = FakePlugin::Request::TooManyPlanes;
    EXPECT_THROW(Run(Gradient(30, 26, 3)), HostError);
}

TEST(FailureMessageTest, NamesEachResultOnOneLine) {
    for (int16_t result : {int16_t(-128), int16_t(-108), int16_t(-1), int16_t(-30900)}) {
        FilterOutcome outcome;
        outcome.result = result;
        const std::string message = DescribeFailure(outcome);
        EXPECT_NE(message.find(std::to_string(result)), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    FilterOutcome own;
    own.result = -30904;
    own.pluginMessage = "Not enough light";
    EXPECT_NE(DescribeFailure(own).find("Not enough light"), std::string::npos);
}

}  // namespace
}  // namespace orlo::hosts
