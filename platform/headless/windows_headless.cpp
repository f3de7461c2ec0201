// Windows of the headless build: records with a client surface, one message
// queue, and a modal loop that runs a pop-up's or a dialog's procedure over
// that queue until it ends or no input is left to come.
#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <map>
#include <memory>

#include "platform/dialogs.h"
#include "platform/dpi_awareness.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_surface.h"
#include "platform/headless/headless_window_records.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace orlo::platform {
namespace {

using headless::QueuedMessage;
using headless::Window;

// The frame a pop-up with a border and a modal frame gets on every side, as
// the system's dialog frame metric gives it.
constexpr int32_t kPopupFrame = 3;
constexpr intptr_t kFailedPopup = -1;

std::map<WindowHandle, std::unique_ptr<Window>> g_windows;
WindowHandle g_nextHandle = 0x10000;
std::deque<QueuedMessage> g_queue;
// Innermost last: the windows whose modal loops are running.
std::vector<WindowHandle> g_runningModals;
std::function<void(WindowHandle)> g_scriptedInput;
headless::ModalWait g_modalWait;
int g_windowsToFail = 0;

int32_t Saturated(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void Resize(Window& window, int32_t width, int32_t height) {
    // A resize keeps the pixels that still fit; new pixels start black.
    headless::Surface resized = headless::Surface::Black(width, height);
    for (int32_t y = 0; y < std::min(resized.height, window.client.height); ++y)
        for (int32_t x = 0; x < std::min(resized.width, window.client.width); ++x)
            resized.At(x, y) = window.client.At(x, y);
    window.client = std::move(resized);
}

bool HasMessageFor(WindowHandle modal) {
    return std::any_of(g_queue.begin(), g_queue.end(), [modal](const QueuedMessage& m) {
        return headless::IsWindowOrDescendant(modal, m.window);
    });
}

// The timers of the modal window and of its children.
template <typename Visit>
void ForEachTimer(WindowHandle modal, Visit visit) {
    for (auto& [handle, window] : g_windows)
        if (headless::IsWindowOrDescendant(modal, handle))
            for (headless::Timer& timer : window->timers) visit(handle, timer);
}

bool HasDueTimer(WindowHandle modal) {
    bool due = false;
    ForEachTimer(modal, [&due](WindowHandle, const headless::Timer& timer) {
        due = due || !timer.firedThisIdle;
    });
    return due;
}

// Headless time does not flow, so a running timer is due whenever the loop
// is idle; it fires once per idle spell, so that a timer nobody stops cannot
// keep the loop from asking for input or from ending.
void FireDueTimers(WindowHandle modal) {
    ForEachTimer(modal, [](WindowHandle window, headless::Timer& timer) {
        if (timer.firedThisIdle) return;
        timer.firedThisIdle = true;
        PostWindowMessage(window, message::kTimer, timer.id, 0);
    });
}

// With a person at a real window, a timer is due when its period has passed.
// True when one fired; else `untilDue` is the wait until the next one.
bool FireTimersDueByClock(WindowHandle modal, std::optional<uint32_t>& untilDue) {
    const uint64_t now = headless::ClockMilliseconds();
    bool fired = false;
    untilDue.reset();
    ForEachTimer(modal, [&](WindowHandle window, headless::Timer& timer) {
        if (timer.dueAt <= now) {
            timer.dueAt = now + std::max<uint32_t>(timer.period, 1);
            PostWindowMessage(window, message::kTimer, timer.id, 0);
            fired = true;
        } else {
            untilDue = std::min<uint32_t>(untilDue.value_or(UINT32_MAX), uint32_t(std::min<uint64_t>(timer.dueAt - now, UINT32_MAX)));
        }
    });
    return fired;
}

// The loop has nothing to handle: the timers that are due fire, else the
// window waits for the person.
void WaitForInput(WindowHandle modal, headless::Window& window) {
    std::optional<uint32_t> untilDue;
    if (FireTimersDueByClock(modal, untilDue)) return;
    // A copy, since the wait may replace itself while it runs.
    const headless::ModalWait wait = g_modalWait;
    if (wait(modal, untilDue)) return;
    if (headless::Window* still = headless::FindRecord(modal); still == &window && !still->ended) {
        still->ended = true;
        still->result = kFailedPopup;
    }
}

void StartNewIdleSpell(WindowHandle modal) {
    ForEachTimer(modal, [](WindowHandle, headless::Timer& timer) { timer.firedThisIdle = false; });
}

// As the system's dialog manager does, Enter and Escape pressed in the
// window or one of its items become its OK and Cancel commands.
void Deliver(WindowHandle modal, PopupProcedure procedure, const QueuedMessage& m) {
    const bool enter = m.wParam == kVirtualKeyReturn, escape = m.wParam == kVirtualKeyEscape;
    if (m.message == message::kKeyDown && (enter || escape)) {
        const uintptr_t command = enter ? kOkCommand : kCancelCommand;
        procedure(modal, message::kCommand, command, headless::FindChild(modal, int32_t(command)));
    } else if (m.window == modal) {
        procedure(modal, m.message, m.wParam, m.lParam);
    } else {
        SendWindowMessage(m.window, m.message, m.wParam, m.lParam);
    }
}

}  // namespace

namespace headless {

// --- Records shared with the dialogs ---------------------------------------------

Window* FindRecord(WindowHandle window) {
    const auto found = g_windows.find(window);
    return found == g_windows.end() ? nullptr : found->second.get();
}

WindowHandle AddRecord(std::unique_ptr<Window> window) {
    const WindowHandle handle = g_nextHandle;
    g_nextHandle += 4;
    g_windows.emplace(handle, std::move(window));
    return handle;
}

bool IsWindowOrDescendant(WindowHandle ancestor, WindowHandle window) {
    for (WindowHandle w = window; w != 0;) {
        if (w == ancestor) return true;
        const Window* record = FindRecord(w);
        if (record == nullptr) return false;
        w = record->parent;
    }
    return false;
}

void DestroyWindowTree(WindowHandle window) {
    std::vector<WindowHandle> doomed;
    for (const auto& [handle, record] : g_windows)
        if (IsWindowOrDescendant(window, handle)) doomed.push_back(handle);
    if (doomed.empty()) doomed.push_back(window);  // its messages go all the same
    for (const WindowHandle handle : doomed) {
        std::erase_if(g_queue, [handle](const QueuedMessage& m) { return m.window == handle; });
        g_windows.erase(handle);
    }
}

std::vector<WindowHandle> ChildrenOf(WindowHandle parent) {
    std::vector<WindowHandle> children;
    for (const auto& [handle, record] : g_windows)
        if (record->parent == parent && parent != 0) children.push_back(handle);
    return children;
}

WindowHandle FindChild(WindowHandle parent, int32_t id) {
    for (const auto& [handle, record] : g_windows)
        if (record->parent == parent && parent != 0 && record->id == id) return handle;
    return 0;
}

void MoveWindowRecord(Window& window, int32_t x, int32_t y, int32_t width, int32_t height) {
    window.position = Point{x, y};
    window.outer = window.control ? window.control->Fit(Size{width, height}) : Size{width, height};
    // A frame larger than the window leaves an empty client area.
    const int64_t clientWidth = int64_t(window.outer.width) - window.frame.left - window.frame.right;
    const int64_t clientHeight = int64_t(window.outer.height) - window.frame.top - window.frame.bottom;
    Resize(window, Saturated(std::max<int64_t>(0, clientWidth)),
           Saturated(std::max<int64_t>(0, clientHeight)));
}

Point ClientOrigin(WindowHandle window) {
    const Window* record = FindRecord(window);
    if (record == nullptr) return Point{};
    const Point base = record->parent != 0 ? ClientOrigin(record->parent) : Point{};
    return Point{Saturated(int64_t(base.x) + record->position.x + record->frame.left),
                 Saturated(int64_t(base.y) + record->position.y + record->frame.top)};
}

std::optional<QueuedMessage> TakeQueued(const std::function<bool(const QueuedMessage&)>& accept) {
    const auto found = std::find_if(g_queue.begin(), g_queue.end(), accept);
    if (found == g_queue.end()) return std::nullopt;
    const QueuedMessage message = *found;
    g_queue.erase(found);
    return message;
}

std::optional<QueuedMessage> FindQueued(const std::function<bool(const QueuedMessage&)>& accept) {
    const auto found = std::find_if(g_queue.begin(), g_queue.end(), accept);
    if (found == g_queue.end()) return std::nullopt;
    return *found;
}

intptr_t RunModalWindow(WindowHandle modal, uintptr_t focus, intptr_t initParam) {
    Window* record = FindRecord(modal);
    if (record == nullptr || record->procedure == nullptr) {
        DestroyWindowTree(modal);
        return kFailedPopup;
    }
    const PopupProcedure procedure = record->procedure;
    record->modal = record->modal == ModalKind::None ? ModalKind::Popup : record->modal;
    g_runningModals.push_back(modal);

    procedure(modal, message::kInitDialog, focus, initParam);
    // The system shows the window after its initialisation and paints it when
    // no posted message is waiting, since a paint comes after posted input.
    // The record is looked up afresh each turn: the procedure may destroy it.
    if (Window* window = FindRecord(modal)) window->paintPending = true;
    for (Window* window = FindRecord(modal); window != nullptr && !window->ended;
         window = FindRecord(modal)) {
        if (const auto m = TakeQueued([modal](const QueuedMessage& q) {
                return IsWindowOrDescendant(modal, q.window);
            })) {
            Deliver(modal, procedure, *m);
        } else if (window->paintPending) {
            window->paintPending = false;
            procedure(modal, message::kPaint, 0, 0);
        } else if (g_modalWait) {
            WaitForInput(modal, *window);
        } else if (HasDueTimer(modal)) {
            FireDueTimers(modal);
        } else {
            // A copy, since the input may replace itself while it runs.
            if (const auto scriptedInput = g_scriptedInput) scriptedInput(modal);
            window = FindRecord(modal);
            if (window == nullptr || window->ended) continue;
            if (HasMessageFor(modal) || window->paintPending) {
                StartNewIdleSpell(modal);
            } else if (!HasDueTimer(modal)) {
                window->ended = true;
                window->result = kFailedPopup;
            }
        }
    }
    intptr_t result = kFailedPopup;
    if (const Window* window = FindRecord(modal)) result = window->result;
    DestroyWindowTree(modal);
    std::erase(g_runningModals, modal);
    return result;
}

// --- Test controls ---------------------------------------------------------------

Surface* WindowClientSurface(WindowHandle window) {
    Window* record = FindRecord(window);
    return record != nullptr ? &record->client : nullptr;
}

WindowHandle CreateTestWindow(Size client, Point origin, PopupProcedure procedure) {
    auto window = std::make_unique<Window>();
    window->procedure = procedure;
    window->position = origin;
    window->outer = client;
    window->client = Surface::Black(client.width, client.height);
    return AddRecord(std::move(window));
}

void DestroyTestWindow(WindowHandle window) { DestroyWindowTree(window); }

bool WindowExists(WindowHandle window) { return FindRecord(window) != nullptr; }

WindowHandle WindowOwner(WindowHandle window) {
    const Window* record = FindRecord(window);
    return record != nullptr ? record->owner : 0;
}

Color ClientPixel(WindowHandle window, int32_t x, int32_t y) {
    const Window* record = FindRecord(window);
    if (record == nullptr || !record->client.Contains(x, y)) return kInvalidColor;
    return record->client.At(x, y);
}

std::vector<Color> ClientPixels(WindowHandle window) {
    const Window* record = FindRecord(window);
    return record != nullptr ? record->client.pixels : std::vector<Color>{};
}

WindowHandle InnermostModal(ModalKind kind) {
    for (auto it = g_runningModals.rbegin(); it != g_runningModals.rend(); ++it) {
        const Window* record = FindRecord(*it);
        if (record != nullptr && (kind == ModalKind::None || record->modal == kind)) return *it;
    }
    return 0;
}

WindowHandle RunningPopup() { return InnermostModal(ModalKind::Popup); }
WindowHandle RunningModalWindow() { return InnermostModal(ModalKind::None); }

void PostMouse(WindowHandle window, uint32_t message, int32_t x, int32_t y, uintptr_t keys) {
    PostWindowMessage(window, message, keys, PackPoint(x, y));
}

std::optional<QueuedMessage> TakeMessage(WindowHandle window) {
    return TakeQueued([window](const QueuedMessage& m) { return m.window == window; });
}

std::vector<QueuedMessage> PeekMessages(WindowHandle window) {
    std::vector<QueuedMessage> messages;
    for (const QueuedMessage& m : g_queue)
        if (m.window == window) messages.push_back(m);
    return messages;
}

int DispatchMessages(WindowHandle window) {
    int count = 0;
    while (const std::optional<QueuedMessage> m = TakeMessage(window)) {
        SendWindowMessage(window, m->message, m->wParam, m->lParam);
        ++count;
    }
    return count;
}

bool TakeWindowFailure() {
    if (g_windowsToFail <= 0) return false;
    --g_windowsToFail;
    return true;
}

void FailNextWindows(int count) { g_windowsToFail = count; }

void MarkWindowMade(Window& window, std::string what) {
    window.dpiContext = ThreadDpiAwareness();
    window.dpi = DpiOfWindowMadeNow();
    RecordWindowMade(std::move(what));
}

void OnModalIdle(std::function<void(WindowHandle popup)> scriptedInput) {
    g_scriptedInput = std::move(scriptedInput);
}

void OnModalWait(ModalWait wait) { g_modalWait = std::move(wait); }

uint64_t ClockMilliseconds() {
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

void ResetHeadlessWindows() {
    g_windows.clear();
    g_queue.clear();
    g_runningModals.clear();
    g_scriptedInput = nullptr;
    g_modalWait = nullptr;
    g_windowsToFail = 0;
    UseSystemTickCount();
    SetCurrentCursor(nullptr);
    ResetDialogServices();
    ResetDpiAwareness();
}

}  // namespace headless

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_queue.push_back(QueuedMessage{window, message, wParam, lParam});
}

intptr_t RunModalPopup(void*, WindowHandle owner, PopupProcedure procedure, intptr_t initParam,
                       void* procedureData, DpiDrawing drawing) {
    if (procedure == nullptr) return kFailedPopup;
    const ThreadDpiScope dpiScope(drawing);
    if (headless::TakeWindowFailure()) return kFailedPopup;
    auto record = std::make_unique<Window>();
    record->owner = owner;
    record->procedure = procedure;
    record->procedureData = procedureData;
    record->frame = headless::Frame{kPopupFrame, kPopupFrame, kPopupFrame, kPopupFrame};
    record->outer = Size{2 * kPopupFrame, 2 * kPopupFrame};
    record->modal = headless::ModalKind::Popup;
    headless::MarkWindowMade(*record, "pop-up");
    return headless::RunModalWindow(headless::AddRecord(std::move(record)), 0, initParam);
}

void EndPopup(WindowHandle popup, intptr_t result) {
    Window* window = headless::FindRecord(popup);
    if (window == nullptr || window->modal == headless::ModalKind::None || window->ended) return;
    window->ended = true;
    window->result = result;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    Window* record = headless::FindRecord(window);
    if (record == nullptr) return 0;
    if (record->control) return record->control->Handle(window, message, wParam, lParam);
    if (record->procedure == nullptr) return 0;
    return record->procedure(window, message, wParam, lParam);
}

void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (Window* record = headless::FindRecord(window))
        headless::MoveWindowRecord(*record, x, y, width, height);
}

Point ClientOriginOnScreen(WindowHandle window) { return headless::ClientOrigin(window); }

Size ClientSize(WindowHandle window) {
    const Window* record = headless::FindRecord(window);
    if (record == nullptr) return Size{};
    return Size{record->client.width, record->client.height};
}

PaintSession BeginWindowPaint(WindowHandle window) {
    PaintSession paint;
    Window* record = headless::FindRecord(window);
    if (record == nullptr) return paint;
    // As the system's, a paint validates the window: a pending paint is done.
    record->paintPending = false;
    paint.dc = GetWindowContext(window);
    paint.update = Rect{0, 0, record->client.width, record->client.height};
    return paint;
}

void EndWindowPaint(WindowHandle window, PaintSession& paint) {
    ReleaseWindowContext(window, paint.dc);
    paint = PaintSession{};
}

}  // namespace orlo::platform
