// Skins: sharing through a dialog's cache, the blank skins of missing resources,
// tiling anchored at the origin and keyed drawing.
#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "controls/skin_bitmap.h"
#include "platform/module_resources.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

class SkinCacheTest : public ControlFixture {
protected:
    const SkinCacheEntry* FindEntry(uint32_t id) const {
        for (const SkinCacheEntry& entry : skins.Entries())
            if (entry.id == id) return &entry;
        return nullptr;
    }
    int EntriesInUse() const {
        int used = 0;
        for (const SkinCacheEntry& entry : skins.Entries()) used += entry.references > 0;
        return used;
    }
};

TEST_F(SkinCacheTest, LoadsOfOneIdShareOneEntryUntilTheLastRelease) {
    const uint32_t id = BlankSkinId(4, 3, 1);
    const int usedBefore = EntriesInUse();
    SkinBitmap first, second;
    first.LoadSkin(skins, nullptr, screen.dc, id);
    second.LoadSkin(skins, nullptr, screen.dc, id);
    EXPECT_EQ(first.dc, second.dc);
    EXPECT_EQ(first.bitmap, second.bitmap);
    ASSERT_NE(FindEntry(id), nullptr);
    EXPECT_EQ(FindEntry(id)->references, 2);
    EXPECT_EQ(EntriesInUse(), usedBefore + 1);

    const pf::Color kInk = pf::Rgb(9, 99, 199);
    PaintSkin(first, [&](int32_t, int32_t) { return kInk; });
    first.ReleaseSkin();
    EXPECT_EQ(first.dc, nullptr);
    ASSERT_NE(FindEntry(id), nullptr);
    EXPECT_EQ(FindEntry(id)->references, 1);

    // The second holder still draws from the shared bitmap.
    second.DrawKeyed(screen.dc, 50, 60);
    EXPECT_TRUE(AllPixels(screen, {50, 60, 54, 63}, [&](int32_t, int32_t) { return kInk; }));

    second.ReleaseSkin();
    EXPECT_EQ(FindEntry(id), nullptr);
    EXPECT_EQ(EntriesInUse(), usedBefore);
    second.ReleaseSkin();  // a second release is harmless
    EXPECT_EQ(EntriesInUse(), usedBefore);
}

TEST_F(SkinCacheTest, EachDialogsCacheHoldsItsOwnSkinsAndAPrivateSkinNone) {
    const uint32_t id = BlankSkinId(4, 3, 2);
    SkinCache otherDialog;
    SkinBitmap mine, theirs, own;
    mine.LoadSkin(skins, nullptr, screen.dc, id);
    theirs.LoadSkin(otherDialog, nullptr, screen.dc, id);
    own.LoadSkin(nullptr, screen.dc, id);
    EXPECT_NE(mine.dc, theirs.dc);
    EXPECT_NE(mine.dc, own.dc);
    EXPECT_EQ(own.sharing, SkinSharing::Private);
    ASSERT_NE(FindEntry(id), nullptr);
    EXPECT_EQ(FindEntry(id)->references, 1);
    own.ReleaseSkin();
    theirs.ReleaseSkin();
    EXPECT_EQ(FindEntry(id)->references, 1);
    for (const SkinCacheEntry& entry : otherDialog.Entries()) EXPECT_EQ(entry.references, 0);
    mine.ReleaseSkin();
    EXPECT_EQ(FindEntry(id), nullptr);
}

TEST_F(SkinCacheTest, MissingResourceGivesABlankSkinSizedByTheId) {
    struct Case {
        uint32_t id;
        int32_t width, height;
    };
    for (Case c : {Case{BlankSkinId(9, 9, 2), 9, 9}, Case{BlankSkinId(57, 82, 2), 57, 82},
                   // Bits above 25 and between 10 and 15 are not part of the size.
                   Case{0xFC00FC00u | BlankSkinId(5, 6, 0), 5, 6},
                   // Below 1024: no height, the skin draws nothing.
                   Case{1000, 1000 & 0x3FF, 0}}) {
        SkinBitmap skin;
        skin.LoadSkin(skins, nullptr, screen.dc, c.id);
        EXPECT_EQ(skin.width, c.width) << std::hex << c.id;
        EXPECT_EQ(skin.height, c.height) << std::hex << c.id;
        skin.ReleaseSkin();
    }
}

TEST_F(SkinCacheTest, ZeroSizeSkinDrawsNothing) {
    for (uint32_t id : {uint32_t(1000), BlankSkinId(0, 12, 3)}) {
        SkinBitmap skin;
        skin.LoadSkin(skins, nullptr, screen.dc, id);
        skin.TileFill(screen.dc, 0, 0, kWidth, kHeight);
        skin.DrawKeyed(screen.dc, 10, 10);
        EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight},
                              [](int32_t, int32_t) { return kMarker; }));
        skin.ReleaseSkin();
    }
}

TEST_F(SkinCacheTest, SkinLoadedIntoAFullCacheIsPrivateAndFreedByItsOwner) {
    const int usedBefore = EntriesInUse();
    std::vector<std::unique_ptr<SkinBitmap>> filling;
    for (uint32_t serial = 1; EntriesInUse() < kSkinCacheEntries; ++serial) {
        filling.push_back(std::make_unique<SkinBitmap>());
        filling.back()->LoadSkin(skins, nullptr, screen.dc, BlankSkinId(2, 2, serial));
    }
    const std::vector<SkinCacheEntry> full(skins.Entries().begin(), skins.Entries().end());

    const uint32_t id = BlankSkinId(3, 2, 60);
    SkinBitmap extra, another;
    extra.LoadSkin(skins, nullptr, screen.dc, id);
    another.LoadSkin(skins, nullptr, screen.dc, id);
    EXPECT_EQ(extra.sharing, SkinSharing::Private);
    EXPECT_NE(extra.dc, nullptr);
    EXPECT_NE(extra.dc, another.dc);  // nothing to share: each load is its own
    EXPECT_EQ(FindEntry(id), nullptr);

    // A private skin still draws.
    PaintSkin(extra, [](int32_t, int32_t) { return pf::Rgb(7, 7, 7); });
    extra.DrawKeyed(screen.dc, 0, 0);
    EXPECT_EQ(screen.At(2, 1), pf::Rgb(7, 7, 7));

    // Releasing it frees its own objects and leaves every shared entry alone.
    extra.ReleaseSkin();
    another.ReleaseSkin();
    EXPECT_EQ(extra.dc, nullptr);
    auto entries = skins.Entries();
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(entries[i].id, full[i].id);
        EXPECT_EQ(entries[i].references, full[i].references);
        EXPECT_EQ(entries[i].dc, full[i].dc);
    }

    for (auto& skin : filling) skin->ReleaseSkin();
    EXPECT_EQ(EntriesInUse(), usedBefore);
    // Once there is room again, the id is cached as usual.
    SkinBitmap cached;
    cached.LoadSkin(skins, nullptr, screen.dc, id);
    EXPECT_EQ(cached.sharing, SkinSharing::Cached);
    EXPECT_NE(FindEntry(id), nullptr);
    cached.ReleaseSkin();
}

TEST_F(SkinCacheTest, CreateSkinTakesZeroAsNoSkinOnlyWhenAsked) {
    SkinBitmap* none = CreateSkin(host, 0, ZeroId::MeansNone);
    EXPECT_EQ(none, nullptr);
    SkinBitmap* blank = CreateSkin(host, 0, ZeroId::LoadBlank);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->height, 0);
    DestroySkin(blank);
    EXPECT_EQ(blank, nullptr);
    DestroySkin(none);  // null is fine
}

TEST_F(SkinCacheTest, ModuleArtworkHasTheSizesTheControlsAreLaidOutFor) {
    struct Case {
        uint32_t id;
        int32_t width, height;
    };
    for (Case c : {Case{117, 57, 82}, Case{121, 9, 9}, Case{128, 52, 13}, Case{130, 12, 5},
                   Case{200, 25, 17}, Case{201, 25, 17}, Case{202, 37, 37}, Case{208, 25, 14},
                   Case{209, 25, 14}, Case{210, 18, 18}, Case{211, 25, 25}, Case{212, 25, 25},
                   Case{215, 24, 24}, Case{217, 102, 17}, Case{235, 38, 37},
                   // No resource: blank skins without height, so nothing is drawn.
                   Case{122, 122, 0}, Case{216, 216, 0}, Case{218, 218, 0}}) {
        SkinBitmap skin;
        skin.LoadSkin(skins, pf::ModuleInstance(), screen.dc, c.id);
        EXPECT_EQ(skin.width, c.width) << c.id;
        EXPECT_EQ(skin.height, c.height) << c.id;
        skin.ReleaseSkin();
    }
}

using TileFillTest = ControlFixture;

TEST_F(TileFillTest, TilesAreAnchoredAtTheOriginNotAtTheRectangle) {
    // A 57-pixel-wide skin filled from left = 60 continues its tile at
    // column 3, as if the first tile had started at 57.
    SkinBitmap wide;
    wide.LoadSkin(skins, nullptr, screen.dc, BlankSkinId(57, 4, 4));
    auto column = [](int32_t i, int32_t j) { return pf::Rgb(uint8_t(i * 4), uint8_t(j * 50), 1); };
    PaintSkin(wide, column);
    wide.TileFill(screen.dc, 60, 10, 180, 19);
    EXPECT_TRUE(AllPixels(screen, {60, 10, 180, 19},
                          [&](int32_t x, int32_t y) { return column(x % 57, y % 4); }));
    EXPECT_EQ(screen.At(60, 12), column(3, 0));
    EXPECT_EQ(screen.At(114, 12), column(0, 0));
    // Nothing outside the rectangle.
    EXPECT_EQ(screen.At(59, 12), kMarker);
    EXPECT_EQ(screen.At(180, 12), kMarker);
    EXPECT_EQ(screen.At(100, 9), kMarker);
    EXPECT_EQ(screen.At(100, 19), kMarker);
    wide.ReleaseSkin();
}

TEST_F(TileFillTest, TwoFillsOfNeighbouringRectanglesLineUp) {
    background.TileFill(screen.dc, 3, 4, 50, 40);
    background.TileFill(screen.dc, 50, 4, 91, 40);
    background.TileFill(screen.dc, 3, 40, 91, 77);
    EXPECT_TRUE(AllPixels(screen, {3, 4, 91, 77}, BackgroundAt));
}

TEST_F(TileFillTest, RectanglesReachingLeftOfAndAboveTheOriginStayAnchored) {
    background.TileFill(screen.dc, -12, -8, 20, 15);
    EXPECT_TRUE(AllPixels(screen, {0, 0, 20, 15}, BackgroundAt));
    EXPECT_EQ(screen.At(20, 0), kMarker);
}

TEST_F(TileFillTest, EmptyOrReversedRectangleDrawsNothing) {
    background.TileFill(screen.dc, 30, 30, 30, 60);
    background.TileFill(screen.dc, 40, 40, 20, 20);
    EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight}, [](int32_t, int32_t) { return kMarker; }));
}

using DrawKeyedTest = ControlFixture;

TEST_F(DrawKeyedTest, WhiteIsTransparentAndEveryOtherColourIsCopied) {
    SkinBitmap knob;
    knob.LoadSkin(skins, nullptr, screen.dc, BlankSkinId(5, 5, 5));
    // A ring of colour around white, with one almost-white pixel.
    auto face = [](int32_t i, int32_t j) {
        if (i == 2 && j == 2) return pf::Rgb(255, 255, 254);
        bool edge = i == 0 || j == 0 || i == 4 || j == 4;
        return edge ? pf::Rgb(uint8_t(10 * i), uint8_t(10 * j), 200) : pf::kWhite;
    };
    PaintSkin(knob, face);
    knob.DrawKeyed(screen.dc, 100, 50, 2, -1);  // lands at (102, 49)
    EXPECT_TRUE(AllPixels(screen, {102, 49, 107, 54}, [&](int32_t x, int32_t y) {
        pf::Color c = face(x - 102, y - 49);
        return c == pf::kWhite ? kMarker : c;
    }));
    EXPECT_EQ(screen.At(101, 50), kMarker);
    EXPECT_EQ(screen.At(107, 50), kMarker);
    knob.ReleaseSkin();
}

TEST_F(DrawKeyedTest, SkinWithoutAContextDrawsABlackBlock) {
    SkinBitmap lost;
    lost.width = 3;
    lost.height = 2;
    lost.DrawKeyed(screen.dc, 10, 20);
    EXPECT_TRUE(AllPixels(screen, {10, 20, 13, 22}, [](int32_t, int32_t) { return pf::kBlack; }));
    EXPECT_EQ(screen.At(13, 20), kMarker);
    EXPECT_EQ(screen.At(10, 22), kMarker);
}

TEST_F(DrawKeyedTest, PartlyOutsideTheTargetIsClippedQuietly) {
    background.DrawKeyed(screen.dc, kWidth - 3, -2);
    EXPECT_EQ(screen.At(kWidth - 1, 0), TilePixel(2, 2));
}

}  // namespace
}  // namespace orlo::test
