// Owners of the drawing seam's handles: whatever takes a window's DC, makes a
// memory DC or a bitmap gives it back when its owner goes, on every path.
#pragma once

#include <memory>

#include "platform/graphics.h"

namespace orlo::platform {

// The client area's DC of a window for as long as the owner lives.
class WindowContext {
public:
    explicit WindowContext(WindowHandle window) : window_(window), dc_(GetWindowContext(window)) {}
    ~WindowContext() {
        if (dc_) ReleaseWindowContext(window_, dc_);
    }
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    DeviceContext get() const { return dc_; }

private:
    WindowHandle window_;
    DeviceContext dc_;
};

struct MemoryContextDeleter {
    void operator()(DeviceContext dc) const { DeleteMemoryContext(dc); }
};
// A memory DC; deleted before the bitmap selected into it, so declare that first.
using MemoryContext = std::unique_ptr<DeviceContextObject, MemoryContextDeleter>;

struct BitmapDeleter {
    void operator()(Bitmap bitmap) const { DeleteBitmap(bitmap); }
};
using OwnedBitmap = std::unique_ptr<BitmapObject, BitmapDeleter>;

}  // namespace orlo::platform
