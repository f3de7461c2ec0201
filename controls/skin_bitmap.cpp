#include "controls/skin_bitmap.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

#include "controls/control.h"

namespace orlo {

namespace pf = platform;

namespace {

// A missing resource's blank skin takes its size from the id itself.
constexpr int32_t BlankWidth(uint32_t id) { return int32_t(id & 0x3FF); }
constexpr int32_t BlankHeight(uint32_t id) { return int32_t((id >> 16) & 0x3FF); }

// Tiles are anchored at multiples of the tile size from the origin, also left
// of and above it.
int32_t TileStart(int32_t coordinate, int32_t size) {
    int32_t q = coordinate / size;
    if (coordinate % size < 0) --q;
    return q * size;
}

void FreeObjects(pf::DeviceContext dc, pf::Bitmap bitmap) {
    if (dc) pf::DeleteMemoryContext(dc);
    if (bitmap) pf::DeleteBitmap(bitmap);
}

// A bitmap of the module that is given back when it goes out of scope.
class LoadedBitmap {
public:
    LoadedBitmap(void* instance, uint32_t id)
        : bitmap_(id <= 0xFFFF ? pf::LoadBitmapResource(instance, uint16_t(id)) : nullptr) {}
    ~LoadedBitmap() { if (bitmap_) pf::DeleteBitmap(bitmap_); }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;
    pf::Bitmap get() const { return bitmap_; }
    pf::Bitmap release() { return std::exchange(bitmap_, nullptr); }
    pf::Size Size() const { return pf::BitmapSize(bitmap_); }

private:
    pf::Bitmap bitmap_;
};

SkinPixels ReadPixels(pf::DeviceContext reference, pf::Bitmap bitmap) {
    SkinPixels pixels;
    const pf::DeviceContext dc = pf::CreateMemoryContext(reference);
    if (!dc) return pixels;
    const pf::Bitmap previous = pf::SelectBitmap(dc, bitmap);
    if (previous) {
        const pf::Size size = pf::BitmapSize(bitmap);
        pixels.width = size.width;
        pixels.height = size.height;
        pixels.colors.reserve(size_t(size.width) * size_t(size.height));
        for (int32_t y = 0; y < size.height; ++y)
            for (int32_t x = 0; x < size.width; ++x) pixels.colors.push_back(pf::GetPixelAt(dc, x, y));
        pf::SelectBitmap(dc, previous);
    }
    pf::DeleteMemoryContext(dc);
    return pixels;
}

pf::Bitmap MakeBitmap(pf::DeviceContext reference, const SkinPixels& pixels) {
    const pf::Bitmap bitmap = pf::CreateBitmap24(reference, pixels.width, pixels.height);
    if (!bitmap) return nullptr;
    const size_t rowBytes = (size_t(pixels.width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> rows(rowBytes * size_t(pixels.height));
    for (int32_t y = 0; y < pixels.height; ++y) {
        for (int32_t x = 0; x < pixels.width; ++x) {
            const pf::Color c = pixels.colors[size_t(y) * size_t(pixels.width) + size_t(x)];
            uint8_t* out = rows.data() + size_t(y) * rowBytes + size_t(x) * 3;
            out[0] = uint8_t(c >> 16);  // blue, green, red
            out[1] = uint8_t(c >> 8);
            out[2] = uint8_t(c);
        }
    }
    pf::SetBitmapPixels24(reference, bitmap, pixels.height, rows.data());
    return bitmap;
}

// The skin's bitmap at a scale above 100 %: the set drawn at it, or the
// nearest set above (the 100 % picture where the module has no such set)
// resampled to the scaled size. Null when the module has no such skin.
pf::Bitmap LoadScaledBitmap(void* instance, pf::DeviceContext reference, uint16_t id, pf::DisplayScale scale,
                            SkinLayout layout) {
    LoadedBitmap at100(instance, id);
    if (!at100.get()) return nullptr;
    const pf::Size target = ScaledSkinSize(at100.Size(), scale, layout);
    const SkinSet set = SkinSetFor(scale);
    LoadedBitmap drawn(instance, uint32_t(id) + set.idOffset);
    const pf::Size drawnSize = drawn.Size();
    if (drawn.get() && DrawnAt(set, scale) && drawnSize.width == target.width && drawnSize.height == target.height)
        return drawn.release();
    const SkinPixels source = ReadPixels(reference, drawn.get() ? drawn.get() : at100.get());
    return MakeBitmap(reference, ResampleSkin(source, target, layout));
}

}  // namespace

void SkinBitmap::LoadSkin(SkinCache& cache, void* instance, pf::DeviceContext reference, uint32_t id,
                          pf::DisplayScale scale, SkinLayout layout) {
    Load(&cache, instance, reference, id, scale, layout);
}

void SkinBitmap::LoadSkin(void* instance, pf::DeviceContext reference, uint32_t id, pf::DisplayScale scale,
                          SkinLayout layout) {
    Load(nullptr, instance, reference, id, scale, layout);
}

void SkinBitmap::Load(SkinCache* cache, void* instance, pf::DeviceContext reference, uint32_t id,
                      pf::DisplayScale scale, SkinLayout layout) {
    // At 100 % nothing is reduced: every load of an id shares one entry.
    if (scale.IsUnity()) layout = SkinLayout::Single;
    const std::span<SkinCacheEntry> shared =
        cache ? std::span<SkinCacheEntry>(cache->entries_) : std::span<SkinCacheEntry>();
    for (SkinCacheEntry& entry : shared) {
        if (entry.id == id && entry.dpi == scale.Dpi() && entry.layout == layout && entry.references > 0) {
            width = entry.width;
            height = entry.height;
            dc = entry.dc;
            bitmap = entry.bitmap;
            sharing = SkinSharing::Cached;
            cache_ = cache;
            ++entry.references;
            return;
        }
    }

    bitmap = scale.IsUnity() ? pf::LoadBitmapResource(instance, uint16_t(id & 0xFFFF))
                             : LoadScaledBitmap(instance, reference, uint16_t(id & 0xFFFF), scale, layout);
    if (bitmap) {
        pf::Size size = pf::BitmapSize(bitmap);
        width = size.width;
        height = size.height;
    } else {
        width = scale.Scaled(BlankWidth(id));
        height = scale.Scaled(BlankHeight(id));
        bitmap = pf::CreateBitmap24(reference, width, height);
    }
    dc = pf::CreateMemoryContext(reference);
    if (dc && bitmap) pf::SelectBitmap(dc, bitmap);

    // Without a DC there is nothing another load could share, and ReleaseSkin
    // finds cached skins by their DC.
    sharing = SkinSharing::Private;
    if (!dc || id == 0 || !cache) return;
    for (SkinCacheEntry& entry : cache->entries_) {
        if (entry.references == 0) {
            entry = {id, scale.Dpi(), layout, 1, width, height, dc, bitmap};
            sharing = SkinSharing::Cached;
            cache_ = cache;
            return;
        }
    }
    // Cache full: the skin stays private and its own release frees it.
}

void SkinBitmap::ReleaseSkin() {
    if (sharing == SkinSharing::Cached && dc && cache_) {
        for (SkinCacheEntry& entry : cache_->entries_) {
            if (entry.references > 0 && entry.dc == dc) {
                if (--entry.references == 0) {
                    FreeObjects(entry.dc, entry.bitmap);
                    entry = {};
                }
                break;
            }
        }
    } else if (sharing == SkinSharing::Private) {
        FreeObjects(dc, bitmap);
    }
    width = height = 0;
    dc = nullptr;
    bitmap = nullptr;
    sharing = SkinSharing::Cached;
    cache_ = nullptr;
}

void SkinBitmap::TileFill(pf::DeviceContext target, int32_t left, int32_t top, int32_t right,
                          int32_t bottom) const {
    if (!dc || !target || width <= 0 || height <= 0) return;
    for (int32_t tileY = TileStart(top, height); tileY < bottom; tileY += height) {
        int32_t y0 = std::max(tileY, top);
        int32_t y1 = std::min(tileY + height, bottom);
        for (int32_t tileX = TileStart(left, width); tileX < right; tileX += width) {
            int32_t x0 = std::max(tileX, left);
            int32_t x1 = std::min(tileX + width, right);
            pf::CopyBlock(target, x0, y0, x1 - x0, y1 - y0, dc, x0 - tileX, y0 - tileY);
        }
    }
}

void SkinBitmap::TileFill(pf::DeviceContext target, const pf::Rect& rect) const {
    TileFill(target, rect.left, rect.top, rect.right, rect.bottom);
}

void SkinBitmap::DrawKeyed(pf::DeviceContext target, int32_t x, int32_t y, int32_t dx,
                           int32_t dy) const {
    if (!target) return;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // A DC without a readable pixel there reads as black, as no DC does.
            pf::Color color = dc ? pf::GetPixelAt(dc, i, j) : pf::kBlack;
            if (color == pf::kInvalidColor) color = pf::kBlack;
            if (color != pf::kWhite) pf::SetPixelAt(target, x + dx + i, y + dy + j, color);
        }
    }
}

SkinBitmap* CreateSkin(const ControlHost& host, uint32_t id, ZeroId zero, SkinLayout layout) {
    if (id == 0 && zero == ZeroId::MeansNone) return nullptr;
    auto* skin = new (std::nothrow) SkinBitmap;
    if (!skin) return nullptr;
    if (host.skins)
        skin->LoadSkin(*host.skins, host.instance, host.DrawingDc(), id, host.scale, layout);
    else
        skin->LoadSkin(host.instance, host.DrawingDc(), id, host.scale, layout);
    return skin;
}

void DestroySkin(SkinBitmap*& skin) {
    if (!skin) return;
    skin->ReleaseSkin();
    delete skin;
    skin = nullptr;
}

}  // namespace orlo
