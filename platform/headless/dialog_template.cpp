#include "platform/headless/dialog_template.h"

#include <algorithm>

namespace orlo::platform::headless {
namespace {

// Reads little-endian fields in order; any read past the end fails the whole
// template, and later reads keep failing.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }

    uint16_t Word() {
        if (!ok_ || bytes_.size() - offset_ < 2) return Fail();
        const uint16_t value = uint16_t(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        offset_ += 2;
        return value;
    }
    uint32_t DoubleWord() {
        const uint32_t low = Word();
        return low | (uint32_t(Word()) << 16);
    }
    int16_t Short() { return int16_t(Word()); }

    // A terminated UTF-16 string.
    std::string Text() {
        std::string text;
        for (uint16_t c = Word(); ok_ && c != 0; c = Word()) text += c <= 0xFF ? char(c) : '?';
        return text;
    }
    // A name or an ordinal: 0 for none, 0xFFFF and a number, or a string.
    void NameOrOrdinal(uint16_t& ordinal, std::string& name) {
        if (!ok_ || bytes_.size() - offset_ < 2) {
            Fail();
            return;
        }
        const uint16_t first = uint16_t(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        if (first == 0xFFFF) {
            Word();
            ordinal = Word();
        } else {
            name = Text();
        }
    }
    void Skip(size_t count) {
        if (!ok_ || bytes_.size() - offset_ < count) {
            Fail();
            return;
        }
        offset_ += count;
    }
    void AlignToDoubleWord() {
        // Alignment is of the position in the resource, which starts aligned;
        // the padding may be missing after the last item.
        offset_ = std::min(bytes_.size(), (offset_ + 3) & ~size_t(3));
    }

private:
    uint16_t Fail() {
        ok_ = false;
        return 0;
    }

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    bool ok_ = true;
};

void ReadRectangle(Reader& in, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
    x = in.Short();
    y = in.Short();
    cx = in.Short();
    cy = in.Short();
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    DialogTemplate dialog;
    dialog.style = in.DoubleWord();
    dialog.exStyle = in.DoubleWord();
    // The extended layout (DLGTEMPLATEEX) starts with 1, 0xFFFF.
    if (in.ok() && (dialog.style & 0xFFFF0000u) == 0xFFFF0000u && (dialog.style & 0xFFFF) == 1)
        return std::nullopt;
    const uint16_t count = in.Word();
    ReadRectangle(in, dialog.x, dialog.y, dialog.cx, dialog.cy);
    uint16_t ordinal = 0;
    std::string name;
    in.NameOrOrdinal(ordinal, name);  // the menu: none is used
    in.NameOrOrdinal(ordinal, name);  // the window class: the system's
    dialog.title = in.Text();
    if (dialog.style & kDialogSetFont) {
        dialog.pointSize = in.Word();
        dialog.face = in.Text();
    }
    for (uint16_t i = 0; i < count && in.ok(); ++i) {
        in.AlignToDoubleWord();
        DialogItemTemplate item;
        item.style = in.DoubleWord();
        item.exStyle = in.DoubleWord();
        ReadRectangle(in, item.x, item.y, item.cx, item.cy);
        item.id = in.Word();
        in.NameOrOrdinal(item.classAtom, item.className);
        uint16_t titleOrdinal = 0;
        in.NameOrOrdinal(titleOrdinal, item.title);
        // Creation data: a size in bytes that counts its own word, or 0.
        const uint16_t creationData = in.Word();
        if (creationData > 2) in.Skip(creationData - 2u);
        dialog.items.push_back(std::move(item));
    }
    if (!in.ok()) return std::nullopt;
    return dialog;
}

}  // namespace orlo::platform::headless
