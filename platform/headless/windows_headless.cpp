// Windows of the headless build: records with a client surface, one message
// queue, and a modal loop that runs a pop-up's procedure over that queue
// until the pop-up ends or no input is left to come.
#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <memory>

#include "platform/headless/headless_surface.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace orlo::platform {
namespace {

// The frame a pop-up with a border and a modal frame gets on every side, as
// the system's dialog frame metric gives it.
constexpr int32_t kPopupFrame = 3;
constexpr intptr_t kFailedPopup = -1;

struct Window {
    WindowHandle owner = 0;
    PopupProcedure procedure = nullptr;
    Point position;        // of the outer rectangle, on the screen
    int32_t frame = 0;     // pixels of frame on each side of the client area
    headless::Surface client;
    bool popup = false;
    bool paintPending = false;
    bool ended = false;
    intptr_t result = 0;
};

std::map<WindowHandle, std::unique_ptr<Window>> g_windows;
WindowHandle g_nextHandle = 0x10000;
std::deque<headless::QueuedMessage> g_queue;
std::vector<WindowHandle> g_runningPopups;
std::function<void(WindowHandle)> g_scriptedInput;

Window* Find(WindowHandle window) {
    const auto found = g_windows.find(window);
    return found == g_windows.end() ? nullptr : found->second.get();
}

WindowHandle AddWindow(std::unique_ptr<Window> window) {
    // Handles step by 4, as the system's do, and are never reused.
    const WindowHandle handle = g_nextHandle;
    g_nextHandle += 4;
    g_windows.emplace(handle, std::move(window));
    return handle;
}

void DropMessages(WindowHandle window) {
    std::erase_if(g_queue, [window](const headless::QueuedMessage& m) { return m.window == window; });
}

void Resize(Window& window, int32_t width, int32_t height) {
    // A resize keeps the pixels that still fit; new pixels start black.
    headless::Surface resized = headless::Surface::Black(width, height);
    for (int32_t y = 0; y < std::min(resized.height, window.client.height); ++y)
        for (int32_t x = 0; x < std::min(resized.width, window.client.width); ++x)
            resized.At(x, y) = window.client.At(x, y);
    window.client = std::move(resized);
}

int32_t Saturated(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool HasMessageFor(WindowHandle window) {
    return std::any_of(g_queue.begin(), g_queue.end(),
                       [window](const headless::QueuedMessage& m) { return m.window == window; });
}

}  // namespace

namespace headless {

Surface* WindowClientSurface(WindowHandle window) {
    Window* record = Find(window);
    return record != nullptr ? &record->client : nullptr;
}

WindowHandle CreateTestWindow(Size client, Point origin, PopupProcedure procedure) {
    auto window = std::make_unique<Window>();
    window->procedure = procedure;
    window->position = origin;
    window->client = Surface::Black(client.width, client.height);
    return AddWindow(std::move(window));
}

void DestroyTestWindow(WindowHandle window) {
    DropMessages(window);
    g_windows.erase(window);
}

bool WindowExists(WindowHandle window) { return Find(window) != nullptr; }

WindowHandle WindowOwner(WindowHandle window) {
    const Window* record = Find(window);
    return record != nullptr ? record->owner : 0;
}

Color ClientPixel(WindowHandle window, int32_t x, int32_t y) {
    const Window* record = Find(window);
    if (record == nullptr || !record->client.Contains(x, y)) return kInvalidColor;
    return record->client.At(x, y);
}

std::vector<Color> ClientPixels(WindowHandle window) {
    const Window* record = Find(window);
    return record != nullptr ? record->client.pixels : std::vector<Color>{};
}

WindowHandle RunningPopup() { return g_runningPopups.empty() ? 0 : g_runningPopups.back(); }

void PostMouse(WindowHandle window, uint32_t message, int32_t x, int32_t y, uintptr_t keys) {
    PostWindowMessage(window, message, keys, PackPoint(x, y));
}

std::optional<QueuedMessage> TakeMessage(WindowHandle window) {
    const auto found = std::find_if(g_queue.begin(), g_queue.end(),
                                    [window](const QueuedMessage& m) { return m.window == window; });
    if (found == g_queue.end()) return std::nullopt;
    const QueuedMessage message = *found;
    g_queue.erase(found);
    return message;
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

void OnModalIdle(std::function<void(WindowHandle popup)> scriptedInput) {
    g_scriptedInput = std::move(scriptedInput);
}

void ResetHeadlessWindows() {
    g_windows.clear();
    g_queue.clear();
    g_runningPopups.clear();
    g_scriptedInput = nullptr;
    UseSystemTickCount();
    SetCurrentCursor(nullptr);
}

}  // namespace headless

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_queue.push_back(headless::QueuedMessage{window, message, wParam, lParam});
}

intptr_t RunModalPopup(void*, WindowHandle owner, PopupProcedure procedure, intptr_t initParam) {
    if (procedure == nullptr) return kFailedPopup;
    auto record = std::make_unique<Window>();
    record->owner = owner;
    record->procedure = procedure;
    record->frame = kPopupFrame;
    record->popup = true;
    const WindowHandle popup = AddWindow(std::move(record));
    g_runningPopups.push_back(popup);

    procedure(popup, message::kInitDialog, 0, initParam);
    // The system shows the pop-up after its initialisation and paints it when
    // no posted message is waiting, since a paint comes after posted input.
    // The record is looked up afresh each turn: the procedure may destroy it.
    if (Window* window = Find(popup)) window->paintPending = true;
    intptr_t result = kFailedPopup;
    for (Window* window = Find(popup); window != nullptr && !window->ended; window = Find(popup)) {
        if (const std::optional<headless::QueuedMessage> m = headless::TakeMessage(popup)) {
            procedure(popup, m->message, m->wParam, m->lParam);
        } else if (window->paintPending) {
            window->paintPending = false;
            procedure(popup, message::kPaint, 0, 0);
        } else {
            // A copy, since the input may replace itself while it runs.
            if (const auto scriptedInput = g_scriptedInput) scriptedInput(popup);
            window = Find(popup);
            if (window != nullptr && !window->ended && !HasMessageFor(popup)) {
                window->ended = true;
                window->result = kFailedPopup;
            }
        }
    }
    if (const Window* window = Find(popup)) result = window->result;
    DropMessages(popup);
    g_windows.erase(popup);
    std::erase(g_runningPopups, popup);
    return result;
}

void EndPopup(WindowHandle popup, intptr_t result) {
    Window* window = Find(popup);
    if (window == nullptr || !window->popup || window->ended) return;
    window->ended = true;
    window->result = result;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    const Window* record = Find(window);
    if (record == nullptr || record->procedure == nullptr) return 0;
    return record->procedure(window, message, wParam, lParam);
}

void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    Window* record = Find(window);
    if (record == nullptr) return;
    record->position = Point{x, y};
    // A frame larger than the window leaves an empty client area.
    const int32_t clientWidth = std::max(0, width - 2 * record->frame);
    const int32_t clientHeight = std::max(0, height - 2 * record->frame);
    Resize(*record, clientWidth, clientHeight);
}

Point ClientOriginOnScreen(WindowHandle window) {
    const Window* record = Find(window);
    if (record == nullptr) return Point{};
    return Point{Saturated(int64_t(record->position.x) + record->frame),
                 Saturated(int64_t(record->position.y) + record->frame)};
}

Size ClientSize(WindowHandle window) {
    const Window* record = Find(window);
    if (record == nullptr) return Size{};
    return Size{record->client.width, record->client.height};
}

PaintSession BeginWindowPaint(WindowHandle window) {
    PaintSession paint;
    const Window* record = Find(window);
    if (record == nullptr) return paint;
    paint.dc = GetWindowContext(window);
    paint.update = Rect{0, 0, record->client.width, record->client.height};
    return paint;
}

void EndWindowPaint(WindowHandle window, PaintSession& paint) {
    ReleaseWindowContext(window, paint.dc);
    paint = PaintSession{};
}

}  // namespace orlo::platform
