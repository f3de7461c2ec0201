// What the preview pane and the colour swatch need of the plug-in's host: its
// picture, its colours and colour picker, and the preview renderer. The dialog
// fills it from its filter context, so the toolkit knows no host record and no
// renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orlo {

class PreviewControl;

// The host's picture as the pane reads it: interleaved planes, rows of
// rowBytes, and the selection mask if the host has one, both of bytes or of
// native-endian 16-bit samples of 0 .. sampleMax.
struct HostPicture {
    const uint8_t* in = nullptr;
    int32_t inRowBytes = 0;
    const uint8_t* mask = nullptr;
    int32_t maskRowBytes = 0;
    bool haveMask = false;
    int32_t width = 0, height = 0;
    // The host's output buffer, free to use until the final render fills it.
    std::span<uint8_t> scratch;
    int32_t scratchRowBytes = 0;  // the host's output rows
    int32_t bitsPerSample = 8;    // 8 or 16
    int32_t sampleMax = 255;
};

// The host's foreground and background colours as its four bytes.
struct HostColorPair {
    uint32_t foreground = 0;
    uint32_t background = 0;
};

class HostServices {
public:
    virtual ~HostServices() = default;

    virtual int32_t Planes() const = 0;
    // The picture's scale: at least 1, larger for a large picture.
    virtual float Scale() const = 0;
    // Nothing without a host record.
    virtual std::optional<HostPicture> Picture() const = 0;
    virtual std::optional<HostColorPair> Colors() const = 0;
    // The host's own colour picker, started at `start`: the chosen colour
    // with a top byte of 0, or nothing when the host has none, refused or the
    // user cancelled.
    virtual std::optional<uint32_t> PickColor(uint32_t start) = 0;

    // The dialog's preview renders into the pane's reduced picture of
    // width x height.
    virtual void PaneOpened(PreviewControl* pane, int32_t width, int32_t height) = 0;
    virtual void RenderPreview() = 0;
};

}  // namespace orlo
