// Test controls of the headless dialogs (platform/dialogs.h): look at a
// running dialog and its items, act on the items as the user would, and
// script the screen, the shell and the save-file dialog. The modal loop is
// the one of headless_windows.h: OnModalIdle scripts a dialog as it scripts
// a pop-up, and ResetHeadlessWindows resets everything here too.
//
// A dialog made from a template measures 6 x 13 pixels per 4 x 8 dialog units
// (rounded to the nearest pixel), has a frame of 3 pixels on every side with
// DS_MODALFRAME (1 with a plain border) and a caption of 19 more pixels
// above with WS_CAPTION; DS_CENTER centres it on the screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace orlo::platform::headless {

// --- Dialogs and their items ------------------------------------------------------

// The innermost dialog that RunModalDialog is running; 0 when none.
WindowHandle RunningDialog();
// The running dialog of that template (as RunModalDialog was given its name)
// that owns the innermost modal window or is it; 0 when none.
WindowHandle RunningDialogOf(std::string_view templateName);
// The dialog's items that the system draws itself (its combo boxes), drawn
// now into their own client surfaces, with their places in the dialog's
// client area: a real window shows them over the dialog's pixels.
struct DrawnItem {
    WindowHandle item = 0;
    Rect place;
};
std::vector<DrawnItem> DrawBuiltInItems(WindowHandle dialog);

// A dialog's title, or the text an item shows (a drop-down list: its entry).
std::string WindowText(WindowHandle window);
// The ids of the window's running timers, in the order they were started.
std::vector<uintptr_t> RunningTimers(WindowHandle window);

// Typing into an edit field or an editable combo box: the text replaces the
// field's, cut to the limit the dialog set. False for any other window.
bool TypeText(WindowHandle item, std::string_view text);
// Clicking an entry of a combo box's list: it is selected and the dialog gets
// kCommand (id | kComboSelectionChange << 16, item) posted. False when the
// window is no combo box or has no such entry.
bool ChooseComboEntry(WindowHandle comboBox, intptr_t index);

// --- Screen and shell ---------------------------------------------------------

// What ScreenSize answers; 1280 x 1024 until set.
void SetScreenSize(Size size);
// Every address OpenWebPage was given, oldest first.
std::vector<std::string> OpenedWebPages();

// --- The save-file dialog -------------------------------------------------------

// What AskSaveFileName was asked, one record per call.
struct SaveFileDialogSeen {
    WindowHandle owner = 0;
    std::string title;
    std::string initialFolder;
    std::string filterDescription;
    std::string filterPattern;
    std::string proposedName;
    std::string defaultExtension;
};
std::vector<SaveFileDialogSeen> SaveFileDialogsSeen();

// The answers of the next save-file dialogs, oldest first: a path the user
// chose (the default extension is added to a name without one, as the
// system's dialog does), or nullopt for Cancel. When none is left the user
// cancels. A path that does not fit the dialog's 400 characters fails as
// the system's does: like a cancel.
void AnswerSaveFileDialogs(std::initializer_list<std::optional<std::string>> answers);

}  // namespace orlo::platform::headless
