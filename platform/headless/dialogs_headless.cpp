// Dialogs of the headless build: a dialog made from the module's template,
// with the built-in controls of its items, run by the modal loop of the
// headless windows; its geometry, timers and queue.
#include "platform/dialogs.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/dpi_awareness.h"
#include "platform/headless/dialog_template.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_window_records.h"
#include "platform/display_scale.h"
#include "platform/module_resources.h"

namespace orlo::platform {
namespace {

using headless::Window;

constexpr uint16_t kDialogResourceType = 5;  // RT_DIALOG
// Both are the 100 % values; HorizontalPixels and VerticalPixels scale them before use. At 100 %
// an item of 50 x 14 units is 75 pixels wide (50 * 6 / 4) and 23 high (14 * 13 / 8 = 22.75).
constexpr int32_t kBaseUnitWidth = 6;        // pixels per 4 horizontal dialog units
constexpr int32_t kBaseUnitHeight = 13;      // pixels per 8 vertical dialog units
constexpr int32_t kDialogFrame = 3;
constexpr int32_t kCaptionHeight = 19;
constexpr uint32_t kVisible = 0x10000000;   // WS_VISIBLE
constexpr uint32_t kDisabled = 0x08000000;  // WS_DISABLED

// units * base / divisor, rounded half away from zero, as the system's
// MulDiv rounds.
int32_t ToPixels(int32_t units, int32_t base, int32_t divisor) {
    // The product is 64-bit, so that no pair of 32-bit factors overflows it. Division truncates
    // toward zero, so a negative value is rounded as its magnitude and negated again: with base 6
    // and divisor 4, 1 unit gives (6 + 2) / 4 = 2 and -1 unit gives -2.
    const int64_t scaled = int64_t(units) * base;
    const int64_t half = divisor / 2;
    return int32_t(scaled >= 0 ? (scaled + half) / divisor : -((-scaled + half) / divisor));
}
// The base units are the dialog font's, which grows with the window's
// density; so do the frame and the caption, as the system draws them for a
// per-monitor-aware window.
int32_t HorizontalPixels(int32_t units, DisplayScale scale) {
    return ToPixels(units, scale.Scaled(kBaseUnitWidth), 4);
}
int32_t VerticalPixels(int32_t units, DisplayScale scale) {
    // The base is rounded to whole pixels before the units are applied, so a size is not simply
    // its 100 % pixels times the scale. At 150 % the base 13 becomes 20, and 80 units make 200
    // pixels, where scaling the 130 pixels of 100 % would give 195.
    return ToPixels(units, scale.Scaled(kBaseUnitHeight), 8);
}

// The modal frame wins over the thin border when a style has both. The caption is compared with
// its whole mask because the border is one of its two bits: a bordered window without a caption
// would pass a plain non-zero test. A modal frame with a caption at 100 % is 3 pixels wide at the
// sides and the bottom, and 3 + 19 = 22 at the top.
headless::Frame DialogFrame(uint32_t style, DisplayScale scale) {
    const int32_t side = (style & headless::kDialogModalFrame) != 0 ? scale.Scaled(kDialogFrame)
                         : (style & headless::kWindowBorder) != 0 ? scale.Scaled(1)
                                                                  : 0;
    const bool caption = (style & headless::kWindowCaption) == headless::kWindowCaption;
    return headless::Frame{side, side + (caption ? scale.Scaled(kCaptionHeight) : 0), side, side};
}

// The dialog must already have its record: the item takes its scale from the dialog's handle and
// is placed in the dialog's client area.
WindowHandle AddItem(WindowHandle dialog, const headless::DialogItemTemplate& item) {
    auto record = std::make_unique<Window>();
    record->parent = dialog;
    record->id = item.id;
    record->style = item.style;
    record->control = headless::MakeBuiltInControl(item);
    const DisplayScale scale = WindowScale(dialog);
    // Kept for RescaleDialog, in dialog units. Here right and bottom hold the width and height,
    // not edges, so Width() and Height() of this rectangle mean nothing.
    record->templateUnits = Rect{item.x, item.y, item.cx, item.cy};
    headless::MoveWindowRecord(*record, HorizontalPixels(item.x, scale), VerticalPixels(item.y, scale),
                               HorizontalPixels(item.cx, scale), VerticalPixels(item.cy, scale));
    return headless::AddRecord(std::move(record));
}

// The window's outer rectangle on the screen.
Rect ScreenRect(const Window& window) {
    // A child's position counts from its parent's client area, a window without a parent from the
    // screen's corner. The sums are 64-bit and clamped, so a window moved to the far end of the
    // range keeps a valid rectangle instead of wrapping round.
    const Point base = window.parent != 0 ? headless::ClientOrigin(window.parent) : Point{};
    const int64_t left = int64_t(base.x) + window.position.x;
    const int64_t top = int64_t(base.y) + window.position.y;
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return Rect{clamp(left), clamp(top), clamp(left + window.outer.width),
                clamp(top + window.outer.height)};
}

}  // namespace

intptr_t RunModalDialog(void*, const char* templateName, WindowHandle owner,
                        DialogProcedure procedure, intptr_t initParam, void* procedureData,
                        DpiDrawing drawing) {
    if (procedure == nullptr || templateName == nullptr) return -1;
    // Opened before the window is made and alive until the modal loop has returned, so the
    // procedure runs in the same awareness too, and each early return below gives the thread its
    // context back.
    const ThreadDpiScope dpiScope(drawing);
    if (headless::TakeWindowFailure()) return -1;
    const auto bytes = FindModuleResource(ResourceId::Number(kDialogResourceType),
                                          ResourceId::Text(templateName));
    if (!bytes) return -1;
    const std::optional<headless::DialogTemplate> dialogTemplate = headless::ReadDialogTemplate(*bytes);
    if (!dialogTemplate) return -1;

    auto record = std::make_unique<Window>();
    record->owner = owner;
    record->procedure = procedure;
    record->procedureData = procedureData;
    record->style = dialogTemplate->style;
    record->text = dialogTemplate->title;
    record->modal = headless::ModalKind::Dialog;
    record->templateName = templateName;
    headless::MarkWindowMade(*record, std::string("dialog ") + templateName);
    // Read only after MarkWindowMade has had the record; the frame, size and position below all
    // depend on this scale.
    const DisplayScale scale(record->dpi);
    record->frame = DialogFrame(dialogTemplate->style, scale);
    const headless::Frame& frame = record->frame;
    // The template gives the client area; the frame comes on top. 200 x 100 units at 100 % are 300
    // x 163 pixels, and with a modal frame and a caption the window is 306 x 188.
    const int32_t width = HorizontalPixels(dialogTemplate->cx, scale) + frame.left + frame.right;
    const int32_t height = VerticalPixels(dialogTemplate->cy, scale) + frame.top + frame.bottom;
    Point position;
    if (dialogTemplate->style & headless::kDialogCenter) {
        const Size screen = ScreenSize();
        // On a 1280 x 1024 screen a 306 x 188 window lands at (487, 418). A dialog larger than the
        // screen gets a negative position, so it overhangs on both sides.
        position = Point{(screen.width - width) / 2, (screen.height - height) / 2};
    } else {
        // Placed in dialog units from the owner's client area.
        const Point base = owner != 0 ? headless::ClientOrigin(owner) : Point{};
        position = Point{base.x + HorizontalPixels(dialogTemplate->x, scale),
                         base.y + VerticalPixels(dialogTemplate->y, scale)};
    }
    headless::MoveWindowRecord(*record, position.x, position.y, width, height);
    // The record is handed over here and the pointer is empty afterwards; from now on the dialog
    // is reached by its handle. The items come later because they need that handle as their
    // parent.
    const WindowHandle dialog = headless::AddRecord(std::move(record));

    // The focus goes first to the first item a tab can reach.
    WindowHandle focus = 0;
    for (const headless::DialogItemTemplate& item : dialogTemplate->items) {
        const WindowHandle child = AddItem(dialog, item);
        const bool reachable = (item.style & headless::kWindowTabStop) != 0 &&
                               (item.style & kVisible) != 0 && (item.style & kDisabled) == 0;
        // Hidden and disabled items are passed over, in template order. With no reachable item the
        // focus stays 0 and is handed on as such.
        if (focus == 0 && reachable) focus = child;
    }
    return headless::RunModalWindow(dialog, uintptr_t(focus), initParam);
}

namespace headless {

// Lays the dialog out again for the density in its record, which the caller must have updated
// before. `suggested` is the new outer rectangle. The items are computed afresh from their
// template units rather than from their present pixels, so rounding errors do not add up over
// repeated moves between monitors; items without template units are left alone.
void RescaleDialog(WindowHandle dialog, const Rect& suggested) {
    Window* record = FindRecord(dialog);
    if (record == nullptr) return;
    const DisplayScale scale(record->dpi);
    record->frame = DialogFrame(record->style, scale);
    MoveWindowRecord(*record, suggested.left, suggested.top, suggested.Width(), suggested.Height());
    for (const WindowHandle child : ChildrenOf(dialog)) {
        Window* item = FindRecord(child);
        if (item == nullptr || !item->templateUnits) continue;
        const Rect& units = *item->templateUnits;
        MoveWindowRecord(*item, HorizontalPixels(units.left, scale), VerticalPixels(units.top, scale),
                         HorizontalPixels(units.right, scale), VerticalPixels(units.bottom, scale));
    }
}

}  // namespace headless

// Null stands both for an unknown window and for a run without a pointer; a caller cannot tell the
// two apart.
void* ProcedureData(WindowHandle window) {
    const Window* record = headless::FindRecord(window);
    return record != nullptr ? record->procedureData : nullptr;
}

// Only marks the run as ended and stores the result; the record stays, so the procedure can still
// use the window until it returns. The first call wins: after a result of 1, a second call with 2
// changes nothing. Pop-ups are ended the same way, since any modal kind is accepted.
void EndModalDialog(WindowHandle dialog, intptr_t result) {
    Window* record = headless::FindRecord(dialog);
    if (record == nullptr || record->modal == headless::ModalKind::None || record->ended) return;
    record->ended = true;
    record->result = result;
}

WindowHandle DialogItem(WindowHandle dialog, int32_t id) { return headless::FindChild(dialog, id); }

// The parent does not count as its own child, but deeper descendants do.
bool IsChildWindow(WindowHandle parent, WindowHandle window) {
    return parent != 0 && window != parent && headless::FindRecord(window) != nullptr &&
           headless::IsWindowOrDescendant(parent, window);
}

void SetWindowTitle(WindowHandle window, const char* title) {
    Window* record = headless::FindRecord(window);
    if (record == nullptr) return;
    const char* text = title != nullptr ? title : "";
    // A control keeps its own text, so it gets the message, and WindowText reads it back the same
    // way. Writing record->text for a control would not show up there.
    if (record->control)
        record->control->Handle(window, message::kSetText, 0, reinterpret_cast<intptr_t>(text));
    else
        record->text = text;
}

Rect WindowRectOnScreen(WindowHandle window) {
    const Window* record = headless::FindRecord(window);
    return record != nullptr ? ScreenRect(*record) : Rect{};
}

// Goes by way of the screen, so `parent` may be any known window, not just the child's direct
// parent.
Rect ChildRectInParent(WindowHandle parent, WindowHandle child) {
    const Window* record = headless::FindRecord(child);
    if (record == nullptr || headless::FindRecord(parent) == nullptr) return Rect{};
    const Rect onScreen = ScreenRect(*record);
    const Point origin = headless::ClientOrigin(parent);
    return Rect{onScreen.left - origin.x, onScreen.top - origin.y, onScreen.right - origin.x,
                onScreen.bottom - origin.y};
}

void MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (Window* record = headless::FindRecord(window))
        headless::MoveWindowRecord(*record, x, y, width, height);
}

void InvalidateWindow(WindowHandle window) {
    // Only a flag: several calls before the next paint merge into one.
    if (Window* record = headless::FindRecord(window)) record->paintPending = true;
}

void StartTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) {
    Window* record = headless::FindRecord(window);
    if (record == nullptr) return;
    // Starting a timer again replaces it.
    std::erase_if(record->timers, [id](const headless::Timer& t) { return t.id == id; });
    // The first period counts from now, so a restart postpones the timer: one of 100 ms started at
    // 1000 and again at 1050 is due at 1150.
    record->timers.push_back(headless::Timer{id, milliseconds, false, headless::ClockMilliseconds() + milliseconds});
}

// Touches only the list of timers; a kTimer message already in the queue is not taken out here.
void StopTimer(WindowHandle window, uintptr_t id) {
    if (Window* record = headless::FindRecord(window))
        std::erase_if(record->timers, [id](const headless::Timer& t) { return t.id == id; });
}

namespace {

// As the system's: no window takes any window's messages, and a range of 0
// to 0 takes every message.
auto QueuedFilter(WindowHandle window, uint32_t first, uint32_t last) {
    const bool anyMessage = first == 0 && last == 0;
    // Captures by value because the filter outlives this call. A range whose first is above its
    // last matches nothing.
    return [=](const headless::QueuedMessage& m) {
        const bool inRange = anyMessage || (m.message >= first && m.message <= last);
        return inRange && (window == 0 || headless::IsWindowOrDescendant(window, m.window));
    };
}

}  // namespace

std::optional<Message> TakeQueuedMessage(WindowHandle window, uint32_t first, uint32_t last) {
    const auto taken = headless::TakeQueued(QueuedFilter(window, first, last));
    if (!taken) return std::nullopt;
    return Message{taken->window, taken->message, taken->wParam, taken->lParam};
}

std::optional<Message> PeekQueuedMessage(WindowHandle window, uint32_t first, uint32_t last) {
    const auto found = headless::FindQueued(QueuedFilter(window, first, last));
    if (!found) return std::nullopt;
    return Message{found->window, found->message, found->wParam, found->lParam};
}

namespace headless {

WindowHandle RunningDialog() { return InnermostModal(ModalKind::Dialog); }

// Starts at the innermost modal window of whatever kind and walks outward along the owners, so a
// dialog is still found while a pop-up it owns is open. The walk ends with 0 at an owner that has
// no record, such as a window of the host.
WindowHandle RunningDialogOf(std::string_view templateName) {
    for (WindowHandle w = InnermostModal(ModalKind::None); w != 0;) {
        const Window* record = FindRecord(w);
        if (record == nullptr) return 0;
        if (record->modal == ModalKind::Dialog && record->templateName == templateName) return w;
        w = record->owner;
    }
    return 0;
}

std::vector<DrawnItem> DrawBuiltInItems(WindowHandle dialog) {
    std::vector<DrawnItem> drawn;
    for (const WindowHandle item : ChildrenOf(dialog)) {
        Window* record = FindRecord(item);
        if (!record->control || (record->style & kVisible) == 0) continue;
        // Lists just the items whose control reports that it drew, each with its rectangle in the
        // dialog's client area.
        if (record->control->Draw(record->client)) drawn.push_back({item, ChildRectInParent(dialog, item)});
    }
    return drawn;
}

std::string WindowText(WindowHandle window) {
    Window* record = FindRecord(window);
    if (record == nullptr) return std::string();
    if (!record->control) return record->text;
    // One character more than the length leaves room for the terminator, and the resize then cuts
    // it off: "OK" needs a buffer of 3 and ends as 2.
    std::string text(size_t(record->control->Handle(window, message::kGetTextLength, 0, 0)) + 1, '\0');
    text.resize(size_t(record->control->Handle(window, message::kGetText, text.size(),
                                               reinterpret_cast<intptr_t>(text.data()))));
    return text;
}

std::vector<uintptr_t> RunningTimers(WindowHandle window) {
    std::vector<uintptr_t> ids;
    if (const Window* record = FindRecord(window))
        for (const Timer& timer : record->timers) ids.push_back(timer.id);
    return ids;
}

bool TypeText(WindowHandle item, std::string_view text) {
    Window* record = FindRecord(item);
    return record != nullptr && record->control && record->control->Type(text);
}

// Acts as a user's choice does: the control changes first, then the parent is told. The
// notification is posted, so the procedure sees it only once the queue is served.
bool ChooseComboEntry(WindowHandle comboBox, intptr_t index) {
    Window* record = FindRecord(comboBox);
    if (record == nullptr || !record->control || !record->control->Choose(index)) return false;
    // The id fills the low word and the notification code the high word. The cast to 16 bits keeps
    // a negative id from spilling into the code: -1 becomes 0xFFFF.
    const uintptr_t command = uint16_t(record->id) | (uintptr_t(kComboSelectionChange) << 16);
    PostWindowMessage(record->parent, message::kCommand, command, comboBox);
    return true;
}

}  // namespace headless

}  // namespace orlo::platform
