// Skins: the bitmaps every control draws from, each selected into a memory DC.
// Loads of one resource id through one dialog's SkinCache share a single DC
// and bitmap, reference-counted; the dialog's ControlManager owns the cache.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "controls/skin_scaling.h"
#include "platform/display_scale.h"
#include "platform/graphics.h"

namespace orlo {

struct ControlHost;
class SkinCache;

// Whether a skin's DC and bitmap belong to a SkinCache entry or to the skin.
enum class SkinSharing {
    Cached,   // shared through the cache; freed by the last ReleaseSkin
    Private,  // loaded while the cache was full; freed by its own ReleaseSkin
};

class SkinBitmap {
public:
    // Loads bitmap resource `id & 0xFFFF`, or shares the copy of `id` the
    // cache holds; without a cache the skin has a DC and bitmap of its own.
    // A missing resource gives a blank skin of width id bits 0..9 and height
    // id bits 16..25 (contents not initialised); an id below 1024 therefore
    // gives a zero-height skin, which draws nothing. Above 100 % the skin is
    // the artwork set for the scale (skin_scaling.h), reduced to the 100 %
    // size times the scale where no set is drawn at exactly that scale, and
    // a blank skin is as much larger.
    void LoadSkin(SkinCache& cache, void* instance, platform::DeviceContext reference, uint32_t id,
                  platform::DisplayScale scale = platform::DisplayScale(),
                  SkinLayout layout = SkinLayout::Single);
    void LoadSkin(void* instance, platform::DeviceContext reference, uint32_t id,
                  platform::DisplayScale scale = platform::DisplayScale(),
                  SkinLayout layout = SkinLayout::Single);
    // Gives back what LoadSkin took: the last release of a cached skin frees
    // the DC and bitmap and clears the entry; a private skin frees its own at
    // once. Afterwards the skin is empty; a second release does nothing.
    void ReleaseSkin();

    // Covers [left, right) x [top, bottom) of target with copies of the skin
    // laid at every multiple of (width, height) from target's origin, so that
    // any two fills line up. Nothing without a DC or with a zero side.
    void TileFill(platform::DeviceContext target, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) const;
    void TileFill(platform::DeviceContext target, const platform::Rect& rect) const;
    // Copies every pixel that is not pure white to (x + dx + i, y + dy + j).
    // A skin without a DC draws a black width x height block instead; a skin
    // with a zero side draws nothing either way.
    void DrawKeyed(platform::DeviceContext target, int32_t x, int32_t y, int32_t dx = 0,
                   int32_t dy = 0) const;

    int32_t width = 0, height = 0;
    platform::DeviceContext dc = nullptr;
    platform::Bitmap bitmap = nullptr;
    SkinSharing sharing = SkinSharing::Cached;

private:
    void Load(SkinCache* cache, void* instance, platform::DeviceContext reference, uint32_t id,
              platform::DisplayScale scale, SkinLayout layout);

    SkinCache* cache_ = nullptr;  // of a cached skin
};

// How a control obtains its skins: a SkinBitmap made with new (null when that
// fails) and loaded through the host's cache against the host's current DC;
// with ZeroId::MeansNone an id of 0 gives null too. DestroySkin releases, deletes and clears the pointer.
// The skin is at the host's scale.
enum class ZeroId { LoadBlank, MeansNone };
SkinBitmap* CreateSkin(const ControlHost& host, uint32_t id, ZeroId zero = ZeroId::LoadBlank,
                       SkinLayout layout = SkinLayout::Single);
void DestroySkin(SkinBitmap*& skin);

struct SkinCacheEntry {
    uint32_t id = 0;  // 0 = free
    int32_t dpi = platform::DisplayScale::kBaseDpi;  // the scale it was loaded at...
    SkinLayout layout = SkinLayout::Single;          // ...and how it was reduced
    int32_t references = 0;
    int32_t width = 0, height = 0;
    platform::DeviceContext dc = nullptr;
    platform::Bitmap bitmap = nullptr;
};
inline constexpr int kSkinCacheEntries = 50;

// The shared skins of one dialog. It outlives every skin loaded through it;
// a load while it is full gives a skin of its own.
class SkinCache {
public:
    SkinCache() = default;
    SkinCache(const SkinCache&) = delete;
    SkinCache& operator=(const SkinCache&) = delete;

    // Readable for tests and diagnostics.
    std::span<const SkinCacheEntry> Entries() const { return entries_; }

private:
    friend class SkinBitmap;
    std::array<SkinCacheEntry, kSkinCacheEntries> entries_{};
};

}  // namespace orlo
