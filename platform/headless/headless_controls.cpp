#include "platform/headless/headless_controls.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/headless_font.h"

namespace orlo::platform::headless {
namespace {

std::string_view TextArgument(intptr_t lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// WM_GETTEXT: at most capacity - 1 characters and a terminator; the number
// of characters copied.
intptr_t CopyText(std::string_view text, uintptr_t capacity, intptr_t lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (buffer == nullptr || capacity == 0) return 0;
    const size_t length = std::min<size_t>(text.size(), capacity - 1);
    if (length != 0) std::memcpy(buffer, text.data(), length);  // an empty view may hold no data
    buffer[length] = '\0';
    return intptr_t(length);
}

// What the user can type into a field limited to `limit` characters (0: no
// limit of ours; the system's is far beyond any test).
std::string Limited(std::string_view text, size_t limit) {
    return std::string(limit != 0 ? text.substr(0, limit) : text);
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Window text as every window keeps it; WM_SETTEXT is not held to the limit
// a user's typing is.
class TextControl : public BuiltInControl {
public:
    explicit TextControl(std::string text) : text_(std::move(text)) {}

    intptr_t Handle(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        switch (message) {
            case message::kSetText: text_ = TextArgument(lParam); return 1;
            case message::kGetText: return CopyText(text_, wParam, lParam);
            case message::kGetTextLength: return intptr_t(text_.size());
            default: return 0;
        }
    }

protected:
    std::string text_;
};

class Button : public TextControl {
public:
    using TextControl::TextControl;

    intptr_t Handle(WindowHandle self, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message != message::kButtonClick) return TextControl::Handle(self, message, wParam, lParam);
        const Window* record = FindRecord(self);
        if (record == nullptr || record->parent == 0) return 0;
        const uintptr_t command = uint16_t(record->id) | (uintptr_t(kButtonClicked) << 16);
        SendWindowMessage(record->parent, message::kCommand, command, self);
        return 0;
    }
};

class EditField : public TextControl {
public:
    using TextControl::TextControl;

    intptr_t Handle(WindowHandle self, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message == message::kLimitText) {
            limit_ = size_t(wParam);
            return 1;
        }
        return TextControl::Handle(self, message, wParam, lParam);
    }

    bool Type(std::string_view text) override {
        text_ = Limited(text, limit_);
        return true;
    }

private:
    size_t limit_ = 0;
};

class ComboBox : public BuiltInControl {
public:
    explicit ComboBox(uint32_t style) : style_(style & kComboStyleMask) {}

    Size Fit(Size requested) const override {
        if (style_ == kComboSimple) return requested;
        return Size{requested.width, kComboFieldHeight};
    }

    intptr_t Handle(WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        switch (message) {
            case message::kComboResetContent:
                entries_.clear();
                selection_ = -1;
                editText_.clear();
                return kComboOkay;
            case message::kComboAddString:
                if (lParam == 0) return kComboError;
                entries_.emplace_back(TextArgument(lParam));
                return intptr_t(entries_.size() - 1);
            case message::kComboGetCount: return intptr_t(entries_.size());
            case message::kComboSetCurSel: return Select(intptr_t(wParam));
            case message::kComboGetCurSel: return selection_;
            case message::kComboGetLbText: {
                const intptr_t index = intptr_t(wParam);
                if (!Valid(index) || lParam == 0) return kComboError;
                const std::string& entry = entries_[size_t(index)];
                return CopyText(entry, entry.size() + 1, lParam);
            }
            case message::kComboGetLbTextLen:
                return Valid(intptr_t(wParam)) ? intptr_t(entries_[wParam].size()) : kComboError;
            case message::kComboFindStringExact:
                if (lParam == 0) return kComboError;
                return FindExact(intptr_t(wParam), TextArgument(lParam));
            case message::kSetText: return SetText(TextArgument(lParam));
            case message::kGetText: return CopyText(Text(), wParam, lParam);
            case message::kGetTextLength: return intptr_t(Text().size());
            case message::kLimitText:
            case message::kComboLimitText: limit_ = size_t(wParam); return 1;
            default: return 0;
        }
    }

    bool Type(std::string_view text) override {
        if (!Editable()) return false;
        editText_ = Limited(text, limit_);
        return true;
    }

    // As a click on a list entry: selected, then the dialog is told.
    bool Choose(intptr_t index) override {
        if (!Valid(index)) return false;
        Select(index);
        return true;
    }

    // The field with its text and the drop button, plainly, as the system's
    // classic look draws a combo box.
    bool Draw(Surface& surface) const override {
        constexpr Color kFrame = Rgb(128, 128, 128);
        constexpr Color kButtonFace = Rgb(212, 208, 200);
        const int32_t button = std::min(surface.height, surface.width);
        for (int32_t y = 0; y < surface.height; ++y) {
            for (int32_t x = 0; x < surface.width; ++x) {
                const bool edge = x == 0 || y == 0 || x == surface.width - 1 || y == surface.height - 1;
                const bool onButton = x >= surface.width - button;
                surface.At(x, y) = edge ? kFrame : onButton ? kButtonFace : kWhite;
            }
        }
        // The drop button's arrow, pointing down.
        const int32_t centreX = surface.width - button / 2 - 1, top = surface.height / 2 - 2;
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t x = centreX - 3 + row; x <= centreX + 3 - row; ++x)
                if (surface.Contains(x, top + row)) surface.At(x, top + row) = kBlack;
        DrawFontText(surface, 4, (surface.height - kFontLineHeight) / 2 + 1, Text(), kBlack, false);
        return true;
    }

private:
    bool Editable() const { return style_ != kComboDropDownList; }
    bool Valid(intptr_t index) const { return index >= 0 && size_t(index) < entries_.size(); }

    std::string_view Text() const {
        if (Editable()) return editText_;
        return Valid(selection_) ? std::string_view(entries_[size_t(selection_)]) : std::string_view();
    }

    intptr_t Select(intptr_t index) {
        // An index outside the list, -1 among them, clears the selection.
        if (!Valid(index)) {
            selection_ = -1;
            editText_.clear();
            return kComboError;
        }
        selection_ = index;
        editText_ = entries_[size_t(index)];
        return index;
    }

    // The search starts after `start` and wraps round to it; a start outside
    // the list searches the whole list from its top.
    intptr_t FindExact(intptr_t start, std::string_view text) const {
        const size_t count = entries_.size();
        const size_t first = Valid(start) ? size_t(start) + 1 : 0;
        for (size_t step = 0; step < count; ++step) {
            const size_t index = (first + step) % count;
            if (SameTextIgnoringCase(entries_[index], text)) return intptr_t(index);
        }
        return kComboError;
    }

    // A drop-down list shows only its entries: the text selects the entry
    // that equals it, or fails.
    intptr_t SetText(std::string_view text) {
        if (Editable()) {
            editText_ = text;
            return 1;
        }
        const intptr_t found = FindExact(-1, text);
        if (found == kComboError) return kComboError;
        selection_ = found;
        return 1;
    }

    uint32_t style_;
    std::vector<std::string> entries_;
    intptr_t selection_ = -1;
    std::string editText_;  // the edit field of an editable combo box
    size_t limit_ = 0;
};

}  // namespace

std::unique_ptr<BuiltInControl> MakeBuiltInControl(const DialogItemTemplate& item) {
    uint16_t atom = item.classAtom;
    if (atom == 0) {
        // A class may be named instead of numbered.
        if (SameTextIgnoringCase(item.className, "button")) atom = kButtonClass;
        if (SameTextIgnoringCase(item.className, "edit")) atom = kEditClass;
        if (SameTextIgnoringCase(item.className, "combobox")) atom = kComboBoxClass;
    }
    switch (atom) {
        case kButtonClass: return std::make_unique<Button>(item.title);
        case kEditClass: return std::make_unique<EditField>(item.title);
        case kComboBoxClass: return std::make_unique<ComboBox>(item.style);
        default: return std::make_unique<TextControl>(item.title);
    }
}

}  // namespace orlo::platform::headless
