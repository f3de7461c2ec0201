/*
 * Mirrors a module's modal windows as GTK 2 windows and sends the person's input back as messages.
 * The module's modal loop calls in through WaitHook: Wait brings the windows up to date, then runs
 * GTK's loop until a handler sets posted_ or the timeout passes. Message boxes arrive through
 * AskHook and run as GTK dialogs in a nested loop. shown_ holds the mirrored windows and current_
 * names the one that takes input; handlers test it before passing anything on. Drawing works from
 * a stored copy of the pixels, which Sync and typing renew.
 */
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/window/module_windows.h"
#include "platform/headless/module_hooks.h"
#include "platform/message_box.h"
#include "platform/window_messages.h"

namespace orlo::hosts {
namespace {

namespace msg = platform::message;

namespace hooks = platform::headless::hooks;

// The module's entry points, filled in by the ModuleWindows constructor. Screen calls them without
// testing for null, so a new member needs its own RequiredHook line there.
struct Hooks {
    hooks::OnModalWait onModalWait = nullptr;
    hooks::OnMessageBoxAsk onMessageBoxAsk = nullptr;
    hooks::PostMessage postMessage = nullptr;
    hooks::ClientPixels clientPixels = nullptr;
    hooks::DescribeWindow describeWindow = nullptr;
    hooks::DrawnItems drawnItems = nullptr;
    hooks::SendMessage sendMessage = nullptr;
    hooks::ChooseComboEntry chooseComboEntry = nullptr;
    hooks::TypeText typeText = nullptr;
};

// An item the system draws itself (a combo box), over the dialog's pixels.
struct DrawnItem {
    intptr_t handle = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Right and bottom lie outside: an item from 10 to 50 covers 10 to 49, so two items that touch
    // never both claim a position.
    bool Contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr const char* kToShow = "to show its dialog";

struct Description {
    std::string title;
    intptr_t owner = 0;
    int32_t x = 0, y = 0;  // the client area's origin on the module's screen
};

// A mouse message's lParam: the client position, each half 16 bits.
intptr_t PackPosition(double x, double y) {
    // Position 5, 3 packs to 0x00030005. A drag can leave the area and give negative positions;
    // converting a negative double straight to an unsigned type is undefined, so the value passes
    // through int16_t and keeps its sign within its half.
    const auto word = [](double v) { return uintptr_t(uint16_t(int16_t(v < 0 ? v - 1 : v))); };
    return intptr_t(word(x) | (word(y) << 16));
}

// GDK reports the state as it was just before the event. A press therefore lacks its own button
// and a release still has it, which the two button handlers correct.
uintptr_t KeyFlags(guint state) {
    uintptr_t flags = 0;
    if (state & GDK_BUTTON1_MASK) flags |= platform::kLeftButtonFlag;
    if (state & GDK_BUTTON3_MASK) flags |= platform::kRightButtonFlag;
    if (state & GDK_SHIFT_MASK) flags |= platform::kShiftFlag;
    return flags;
}

// The messages of a button, and its flag in the key flags once it is down.
struct ButtonMessages {
    uint32_t down = 0, up = 0, doubleClick = 0;
    uintptr_t flag = 0;
    uint16_t extra = 0;  // the extra button's number, in the high word of wParam
};

// Zero means there is nothing to send: an unhandled button such as the middle one has no messages
// at all, and only the left has a double click.
ButtonMessages MessagesOfButton(guint button) {
    switch (button) {
        case 1: return {msg::kLeftButtonDown, msg::kLeftButtonUp, msg::kLeftButtonDoubleClick, platform::kLeftButtonFlag, 0};
        case 3: return {msg::kRightButtonDown, msg::kRightButtonUp, 0, platform::kRightButtonFlag, 0};
        case 8: return {msg::kExtraButtonDown, msg::kExtraButtonUp, 0, platform::kExtraButton1Flag, platform::kExtraButton1};
        case 9: return {msg::kExtraButtonDown, msg::kExtraButtonUp, 0, platform::kExtraButton2Flag, platform::kExtraButton2};
        default: return {};
    }
}

GtkMessageType MessageTypeOf(platform::MessageBoxStyle style) {
    switch (style) {
        case platform::MessageBoxStyle::Error: return GTK_MESSAGE_ERROR;
        case platform::MessageBoxStyle::Warning: return GTK_MESSAGE_WARNING;
        case platform::MessageBoxStyle::QuestionOkCancel: return GTK_MESSAGE_QUESTION;
        default: return GTK_MESSAGE_INFO;
    }
}

}  // namespace

bool OpenWindowDisplay() {
    // A host that already runs the toolkit (GIMP's libgimpui) has its display.
    if (gdk_display_get_default() != nullptr) return true;
    // Unlike gtk_init, this returns FALSE when no display can be opened instead of ending the
    // process.
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

class ModuleWindows::Screen {
public:
    // The module keeps this object's bare address as the hooks' user pointer, so a Screen must
    // stay where it was built until the destructor takes the hooks back.
    Screen(const Hooks& hooks, MainWindowMade mainWindowMade) : hooks_(hooks), mainWindowMade_(std::move(mainWindowMade)) {
        hooks_.onModalWait(&Screen::WaitHook, this);
        hooks_.onMessageBoxAsk(&Screen::AskHook, this);
    }

    ~Screen() {
        // The hooks go first, so that the module can't call into a Screen whose windows are
        // already being destroyed.
        hooks_.onModalWait(nullptr, nullptr);
        hooks_.onMessageBoxAsk(nullptr, nullptr);
        current_ = 0;  // input still on its way reaches no window
        // Widgets go before their map nodes, because the signal handlers hold the nodes'
        // addresses.
        for (auto& [handle, shown] : shown_) gtk_widget_destroy(shown.window);
        shown_.clear();
        while (gtk_events_pending()) gtk_main_iteration();
    }

    void Update() {
        // No modal handle is passed in here, so the last one is kept while it still exists. Once
        // it has closed, 0 makes the handlers drop input until the next Wait names a window.
        Sync(Exists(current_) ? current_ : 0);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }

private:
    // One of the module's windows on the screen.
    struct Shown {
        // GTK's callbacks are static and receive only the Shown, so this is their way back to the
        // Screen.
        Screen* screen = nullptr;
        intptr_t handle = 0;
        GtkWidget* window = nullptr;
        GtkWidget* area = nullptr;
        Description description;
        // Three bytes a pixel and no padding between rows; empty until Refresh first learns a
        // size.
        std::vector<uint8_t> rgb;
        int32_t width = 0, height = 0;
        // Rebuilt by DrawItems at each refresh, and also used to find what lies under the pointer
        // or takes typing.
        std::vector<DrawnItem> items;
        // Where the pointer was last seen, since key events are handled by that position. It
        // starts outside the client area.
        double pointerX = -1, pointerY = -1;
    };

    // The hooks are plain function pointers, so the Screen travels through `user`, as registered
    // in the constructor.
    static int WaitHook(intptr_t modal, int32_t timeout, void* user) {
        return static_cast<Screen*>(user)->Wait(modal, timeout) ? 1 : 0;
    }

    static int AskHook(const char* text, const char* caption, int style, intptr_t owner, void* user) {
        return static_cast<Screen*>(user)->Ask(text, caption, platform::MessageBoxStyle(style), owner) ? 1 : 0;
    }

    // Until the person has done something the module should hear of, or the
    // module's next timer is due.
    bool Wait(intptr_t modal, int32_t timeout) {
        Sync(modal);
        // Only input handled from here on ends this wait.
        posted_ = false;
        bool timedOut = false;
        guint timer = 0;
        // A negative timeout sets no timer, and then input alone ends the wait.
        if (timeout >= 0) {
            timer = g_timeout_add(guint(timeout), &Screen::TimeoutPassed, &timedOut);
        }
        while (!posted_ && !timedOut) gtk_main_iteration();
        // The source holds the address of the local timedOut, so it must not outlive this call.
        // Once it has fired, GLib has already removed it, and removing it again would be an error.
        if (timer != 0 && !timedOut) g_source_remove(timer);
        return true;
    }

    static gboolean TimeoutPassed(gpointer timedOut) {
        *static_cast<bool*>(timedOut) = true;
        // FALSE makes the timer fire only once.
        return FALSE;
    }

    bool Ask(const char* text, const char* caption, platform::MessageBoxStyle style, intptr_t owner) {
        // Brings the windows up to date first, so the box appears over what the module shows now
        // and a closed window is not picked as its parent.
        Sync(Exists(current_) ? current_ : 0);
        GtkWindow* parent = nullptr;
        // Without an owner the box belongs to the window that takes input; if neither is on the
        // screen it has no parent.
        if (auto found = shown_.find(owner != 0 ? owner : current_); found != shown_.end()) {
            parent = GTK_WINDOW(found->second.window);
        }
        const GtkButtonsType buttons =
            style == platform::MessageBoxStyle::QuestionOkCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK;
        // The text goes in as an argument to "%s", so a percent sign in it is not read as a
        // format.
        GtkWidget* box = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                MessageTypeOf(style), buttons, "%s", text ? text : "");
        gtk_window_set_title(GTK_WINDOW(box), caption && *caption ? caption : "Orlo 3D");
        const gint response = gtk_dialog_run(GTK_DIALOG(box));
        gtk_widget_destroy(box);
        // Any other response counts as a no, including closing the box by its frame, even when OK
        // is its only button.
        return response == GTK_RESPONSE_OK;
    }

    bool Describe(intptr_t handle, Description& description) const {
        std::array<char, 256> title{};
        if (!hooks_.describeWindow(handle, title.data(), title.size(), &description.owner, &description.x,
                                   &description.y)) {
            return false;
        }
        description.title = title.data();
        return true;
    }

    // Works by asking for the window's description: a refusal means the window is gone. Handle 0
    // stands for no window and is not asked about.
    bool Exists(intptr_t handle) const {
        Description description;
        return handle != 0 && Describe(handle, description);
    }

    // The windows the module has closed go; `modal`, the one that now takes
    // input, is shown; every window shows the module's pixels as they are.
    void Sync(intptr_t modal) {
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (Exists(it->first)) {
                ++it;
                continue;
            }
            // The widget is destroyed while its node still exists; erase then returns the next
            // position, as the old iterator is no longer valid.
            gtk_widget_destroy(it->second.window);
            it = shown_.erase(it);
        }
        current_ = modal;
        if (modal != 0 && !shown_.contains(modal)) Show(modal);
        // Owners are refreshed along with the current window, so a change the module makes behind
        // a pop-up is seen.
        for (auto& [handle, shown] : shown_) Refresh(shown);
    }

    void Show(intptr_t handle) {
        // Creates the map node at once, because its address is handed to the signals below and
        // must hold for as long as the window does.
        Shown& shown = shown_[handle];
        shown.screen = this;
        shown.handle = handle;
        Describe(handle, shown.description);
        const auto owner = shown_.find(shown.description.owner);
        // The new window is already in shown_, so one that names itself as owner would be found
        // here; the second test keeps it from becoming its own parent. An owner that is not shown
        // makes this a main window.
        const bool popup = owner != shown_.end() && owner->first != handle;
        shown.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // A pop-up without a title of its own (the colour picker) is named
        // by its owner's; the class tells the dialog and its pop-ups apart.
        const std::string& title = popup && shown.description.title.empty() ? owner->second.description.title
                                                                             : shown.description.title;
        gtk_window_set_title(GTK_WINDOW(shown.window), title.c_str());
        gtk_window_set_wmclass(GTK_WINDOW(shown.window), popup ? "orlo3d-popup" : "orlo3d-dialog", "Orlo3d");
        // A window that can't be resized takes the size its content asks for, which Refresh sets
        // from the module's client area.
        gtk_window_set_resizable(GTK_WINDOW(shown.window), FALSE);
        shown.area = gtk_drawing_area_new();
        // A drawing area doesn't receive these events by default; without the mask the mouse
        // handlers below would stay silent.
        gtk_widget_add_events(shown.area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                              GDK_SCROLL_MASK);
        gtk_container_add(GTK_CONTAINER(shown.window), shown.area);
        g_signal_connect(shown.area, "expose-event", G_CALLBACK(&Screen::Exposed), &shown);
        g_signal_connect(shown.area, "button-press-event", G_CALLBACK(&Screen::ButtonPressed), &shown);
        g_signal_connect(shown.area, "button-release-event", G_CALLBACK(&Screen::ButtonReleased), &shown);
        g_signal_connect(shown.area, "motion-notify-event", G_CALLBACK(&Screen::PointerMoved), &shown);
        g_signal_connect(shown.area, "scroll-event", G_CALLBACK(&Screen::Scrolled), &shown);
        g_signal_connect(shown.window, "key-press-event", G_CALLBACK(&Screen::KeyPressed), &shown);
        g_signal_connect(shown.window, "delete-event", G_CALLBACK(&Screen::CloseAsked), &shown);
        // Comes before the window is shown, so that it opens at its right size and with its
        // picture.
        Refresh(shown);

        if (popup) {
            // A pop-up stays over its owner, where the module placed it.
            gtk_window_set_transient_for(GTK_WINDOW(shown.window), GTK_WINDOW(owner->second.window));
            gtk_window_set_modal(GTK_WINDOW(shown.window), TRUE);
            gint x = 0, y = 0;
            // The GDK window exists only once the owner has been realized; until then the origin
            // stays 0, 0.
            if (owner->second.area->window) gdk_window_get_origin(owner->second.area->window, &x, &y);
            // Carries the module's offset between the two windows over to the real screen. With
            // the owner's area at 400, 300 here and at 100, 80 in the module, a pop-up the module
            // puts at 150, 120 goes to 450, 340.
            gtk_window_move(GTK_WINDOW(shown.window), x + shown.description.x - owner->second.description.x,
                            y + shown.description.y - owner->second.description.y);
        } else {
            gtk_window_set_position(GTK_WINDOW(shown.window), GTK_WIN_POS_CENTER);
            if (mainWindowMade_) mainWindowMade_(shown.window);
        }
        gtk_widget_show_all(shown.window);
    }

    void Refresh(Shown& shown) {
        int32_t width = 0, height = 0;
        // A first call without a buffer asks for the size alone, so that the buffer can be made to
        // fit before the pixels are fetched.
        hooks_.clientPixels(shown.handle, nullptr, 0, &width, &height);
        if (width <= 0 || height <= 0) return;
        // The buffer and the size request change only with the size; otherwise the same storage is
        // filled again.
        if (width != shown.width || height != shown.height) {
            shown.width = width;
            shown.height = height;
            shown.rgb.assign(size_t(width) * size_t(height) * 3, 0);
            gtk_widget_set_size_request(shown.area, width, height);
        }
        // Fills the whole buffer, wiping the items drawn last time, so DrawItems has to follow it.
        hooks_.clientPixels(shown.handle, shown.rgb.data(), shown.rgb.size(), &width, &height);
        DrawItems(shown);
        // Only marks the area as needing a redraw; Exposed paints it when the GTK loop next runs.
        gtk_widget_queue_draw(shown.area);
    }

    // The combo boxes, as the module's platform draws them, over the dialog.
    void DrawItems(Shown& shown) {
        // Emptied first because the hook's callback only appends. That callback captures nothing,
        // which lets it pass as a plain function pointer, and it reaches the vector through
        // `user`.
        shown.items.clear();
        hooks_.drawnItems(
            shown.handle,
            [](intptr_t item, int32_t left, int32_t top, int32_t right, int32_t bottom, void* user) {
                static_cast<std::vector<DrawnItem>*>(user)->push_back({item, left, top, right, bottom});
            },
            &shown.items);
        std::vector<uint8_t> pixels;
        for (const DrawnItem& item : shown.items) {
            int32_t width = 0, height = 0;
            hooks_.clientPixels(item.handle, nullptr, 0, &width, &height);
            // An item without pixels is not drawn but stays in the list, so it can still take the
            // wheel or typing.
            if (width <= 0 || height <= 0) continue;
            pixels.assign(size_t(width) * size_t(height) * 3, 0);
            if (!hooks_.clientPixels(item.handle, pixels.data(), pixels.size(), &width, &height)) continue;
            for (int32_t y = 0; y < height; ++y) {
                const int32_t row = item.top + y;
                // Items may stick out of the dialog on any side, and each row and column is
                // clipped. In a dialog 300 wide, an item 20 wide at 290 keeps 10 columns; the
                // others would spill into the next row or past the buffer.
                if (row < 0 || row >= shown.height) continue;
                for (int32_t x = 0; x < width; ++x) {
                    const int32_t column = item.left + x;
                    if (column < 0 || column >= shown.width) continue;
                    const uint8_t* from = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
                    uint8_t* to = &shown.rgb[(size_t(row) * size_t(shown.width) + size_t(column)) * 3];
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                }
            }
        }
    }

    // The wheel or the arrow keys over a combo box step through its list, as
    // over the system's own; the dialog hears of each choice. False when the
    // pointer is over no combo box.
    bool StepComboBox(Shown& shown, double x, double y, int step) {
        // The same test as in Post, needed here because a choice goes to the module through its
        // own hook and not through Post.
        if (shown.handle != current_ || current_ == 0) return false;
        for (const DrawnItem& item : shown.items) {
            if (!item.Contains(x, y)) continue;
            // Sent rather than posted, because the answer is needed at once.
            const intptr_t count = hooks_.sendMessage(item.handle, msg::kComboGetCount, 0, 0);
            const intptr_t selected = hooks_.sendMessage(item.handle, msg::kComboGetCurSel, 0, 0);
            const intptr_t next = std::clamp<intptr_t>(selected + step, 0, count - 1);
            // True even when nothing changes, as the box has used up the turn. Stepping down from
            // entry 4 of 5 clamps to 4 again, and false would let the wheel go on to the window
            // underneath.
            if (count <= 0 || next == selected) return true;
            // Ends Wait, so the module's loop runs and can act on the new choice.
            if (hooks_.chooseComboEntry(item.handle, next)) posted_ = true;
            return true;
        }
        return false;
    }

    // Elsewhere the wheel goes to the window under the pointer (the preview
    // zooms), with its position on the screen as the system gives it.
    void TurnWheel(const Shown& shown, double x, double y, int notches, guint state) {
        // Asked for afresh, since shown.description holds the position from when the window was
        // first shown.
        int32_t originX = 0, originY = 0;
        if (!hooks_.describeWindow(shown.handle, nullptr, 0, nullptr, &originX, &originY)) return;
        // A turn towards the person is negative; int16_t keeps its sign in the 16 bits that go
        // into the high word of wParam.
        const uint16_t turn = uint16_t(int16_t(notches * platform::kWheelNotch));
        Post(shown, msg::kMouseWheel, KeyFlags(state) | (uintptr_t(turn) << 16),
             PackPosition(x + originX, y + originY));
    }

    // Typing goes to the window's first item that takes it (the save-preset
    // dialog's name field): a character is added, Backspace takes one away.
    void Type(Shown& shown, guint keyval) {
        if (shown.handle != current_ || current_ == 0) return;
        const gunichar character = gdk_keyval_to_unicode(keyval);
        // The module's texts are single bytes: printable ASCII is what every code page shares.
        const bool printable = character >= 0x20 && character <= 0x7E;
        if (!printable && keyval != GDK_BackSpace) return;  // Shift and the like
        for (const DrawnItem& item : shown.items) {
            // The length leaves out the terminating null, hence the extra byte. The text is then
            // cut to the count the item says it copied.
            std::string text(size_t(std::max<intptr_t>(0, hooks_.sendMessage(item.handle, msg::kGetTextLength, 0, 0))) + 1, '\0');
            text.resize(size_t(std::max<intptr_t>(
                0, hooks_.sendMessage(item.handle, msg::kGetText, text.size(), reinterpret_cast<intptr_t>(text.data())))));
            // As the system selects a field's text when its dialog opens, the
            // first key replaces it.
            const bool first = !typedInto_.contains(item.handle);
            // With the old text gone, a Backspace as first key leaves the field empty instead of
            // removing one character.
            if (first) text.clear();
            if (printable) {
                text += char(character);
            } else if (!text.empty()) {
                text.pop_back();
            }
            // A zero return means this item doesn't take the text, so the next one is tried. Only
            // an item that took it is marked as typed into.
            if (!hooks_.typeText(item.handle, text.c_str())) continue;
            typedInto_.insert(item.handle);
            // Typing leaves posted_ unset, so Wait goes on waiting; without this refresh the new
            // text would not appear until a later Sync.
            Refresh(shown);
            return;
        }
    }

    static gboolean Scrolled(GtkWidget*, GdkEventScroll* event, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        if (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN) {
            const bool up = event->direction == GDK_SCROLL_UP;
            // The signs are opposite: up moves to an earlier list entry but is a positive wheel
            // turn. Sideways scrolling is dropped.
            if (!shown.screen->StepComboBox(shown, event->x, event->y, up ? -1 : 1))
                shown.screen->TurnWheel(shown, event->x, event->y, up ? 1 : -1, event->state);
        }
        return TRUE;
    }

    // Input goes to the innermost modal window alone, as the system disables
    // the owners of a modal pop-up.
    void Post(const Shown& shown, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        // Owners of an open pop-up stay on the screen and still receive GTK events, which end
        // here.
        if (shown.handle != current_ || current_ == 0) return;
        hooks_.postMessage(shown.handle, message, wParam, lParam);
        // Lets Wait return, so that the module can fetch the message from its queue.
        posted_ = true;
    }

    // Repaints the whole area from the stored pixels without calling the module, so uncovering a
    // window needs nothing from it.
    static gboolean Exposed(GtkWidget* area, GdkEventExpose*, gpointer data) {
        const Shown& shown = *static_cast<Shown*>(data);
        if (shown.rgb.empty() || !area->window) return TRUE;
        gdk_draw_rgb_image(area->window, area->style->fg_gc[GTK_STATE_NORMAL], 0, 0, shown.width, shown.height,
                           GDK_RGB_DITHER_NONE, const_cast<guchar*>(shown.rgb.data()), shown.width * 3);
        return TRUE;
    }

    static gboolean ButtonPressed(GtkWidget*, GdkEventButton* event, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        const ButtonMessages button = MessagesOfButton(event->button);
        if (button.down == 0) return TRUE;
        const uint32_t message = event->type == GDK_2BUTTON_PRESS ? button.doubleClick : button.down;
        // GDK sends each press of a quick series as an ordinary press too, before the double or
        // triple event. Dropping the triple event, or a double one the button has no message for,
        // therefore loses no click.
        if (message == 0 || event->type == GDK_3BUTTON_PRESS) return TRUE;
        const uintptr_t keys = KeyFlags(event->state) | button.flag;
        shown.screen->Post(shown, message, keys | (uintptr_t(button.extra) << 16), PackPosition(event->x, event->y));
        return TRUE;
    }

    static gboolean ButtonReleased(GtkWidget*, GdkEventButton* event, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        const ButtonMessages button = MessagesOfButton(event->button);
        if (button.up == 0) return TRUE;
        // Releasing the left button while the right is held leaves only the right one's flag,
        // beside Shift if it is down.
        const uintptr_t keys = KeyFlags(event->state) & ~button.flag;
        shown.screen->Post(shown, button.up, keys | (uintptr_t(button.extra) << 16), PackPosition(event->x, event->y));
        return TRUE;
    }

    static gboolean PointerMoved(GtkWidget*, GdkEventMotion* event, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        // Noted even when the window is not the current one and Post drops the move.
        shown.pointerX = event->x;
        shown.pointerY = event->y;
        shown.screen->Post(shown, msg::kMouseMove, KeyFlags(event->state), PackPosition(event->x, event->y));
        return TRUE;
    }

    // Enter and Escape, which the dialog manager turns into OK and Cancel;
    // the arrow keys over a combo box; typing into a field.
    static gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        if (event->keyval == GDK_Return || event->keyval == GDK_KP_Enter) {
            // In a key message's lParam the low 16 bits are the repeat count, here 1, and the scan
            // code starts at bit 16.
            shown.screen->Post(shown, msg::kKeyDown, platform::kVirtualKeyReturn, (platform::kScanCodeReturn << 16) | 1);
        } else if (event->keyval == GDK_Escape) {
            shown.screen->Post(shown, msg::kKeyDown, platform::kVirtualKeyEscape, (platform::kScanCodeEscape << 16) | 1);
        } else if (event->keyval == GDK_Up || event->keyval == GDK_Down) {
            // The result is not used: away from a combo box the arrow keys do nothing.
            shown.screen->StepComboBox(shown, shown.pointerX, shown.pointerY, event->keyval == GDK_Up ? -1 : 1);
        } else {
            shown.screen->Type(shown, event->keyval);
        }
        // TRUE stops GTK's own key handling, such as moving the focus, for these windows.
        return TRUE;
    }

    // Closing the window is its Cancel, as the system's close box is a dialog's.
    static gboolean CloseAsked(GtkWidget*, GdkEvent*, gpointer data) {
        Shown& shown = *static_cast<Shown*>(data);
        shown.screen->Post(shown, msg::kCommand, platform::kCancelCommand, 0);
        // TRUE keeps GTK from destroying the window itself. It goes when the module has acted on
        // the cancel and Sync finds it closed.
        return TRUE;
    }

    Hooks hooks_;
    MainWindowMade mainWindowMade_;
    std::map<intptr_t, Shown> shown_;  // nodes stay put: the signals hold their address
    // The one window whose input is passed on, or 0 for none; set by Sync and cleared on
    // destruction.
    intptr_t current_ = 0;
    // Set when something has reached the module, by Post or a combo box choice, and cleared at the
    // start of each Wait.
    bool posted_ = false;
    std::set<intptr_t> typedInto_;  // handles are never reused
};

ModuleWindows::ModuleWindows(const PluginModule& module, MainWindowMade mainWindowMade) {
    // The hooks are all looked up before the Screen is built and registers itself, so a throw for
    // an absent one leaves nothing armed in the module.
    Hooks hooks;
    hooks.onModalWait = RequiredHook<hooks::OnModalWait>(module, hooks::kOnModalWait, kToShow);
    hooks.onMessageBoxAsk = RequiredHook<hooks::OnMessageBoxAsk>(module, hooks::kOnMessageBoxAsk, kToShow);
    hooks.postMessage = RequiredHook<hooks::PostMessage>(module, hooks::kPostMessage, kToShow);
    hooks.clientPixels = RequiredHook<hooks::ClientPixels>(module, hooks::kClientPixels, kToShow);
    hooks.describeWindow = RequiredHook<hooks::DescribeWindow>(module, hooks::kDescribeWindow, kToShow);
    hooks.drawnItems = RequiredHook<hooks::DrawnItems>(module, hooks::kDrawnItems, kToShow);
    hooks.sendMessage = RequiredHook<hooks::SendMessage>(module, hooks::kSendMessage, kToShow);
    hooks.chooseComboEntry = RequiredHook<hooks::ChooseComboEntry>(module, hooks::kChooseComboEntry, kToShow);
    hooks.typeText = RequiredHook<hooks::TypeText>(module, hooks::kTypeText, kToShow);
    screen_ = std::make_unique<Screen>(hooks, std::move(mainWindowMade));
}

// Defined here because the header only declares Screen, and unique_ptr needs the complete type to
// delete it.
ModuleWindows::~ModuleWindows() = default;

void ModuleWindows::Update() { screen_->Update(); }

}  // namespace orlo::hosts
