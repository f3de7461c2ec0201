// The Undo and Redo commands of the main dialog: load the previous or next
// recorded state into the context, the renderer and the field controls, and
// let the repaint that follows render it without recording it again.
#pragma once

#include "controls/control.h"
#include "host/strip_renderer.h"

namespace orlo {

// The command ids of the dialog's buttons.
enum HistoryCommand : int32_t {
    kUndoCommand = 191,
    kRedoCommand = 192,
};

// One record back or forward, kept within the recorded states; nothing while
// the history is empty. mainHost is the main dialog's host, null when there
// is no dialog: then no control is set and nothing is posted.
void UndoStep(StripRenderer& renderer, ControlHost* mainHost);
void RedoStep(StripRenderer& renderer, ControlHost* mainHost);

}  // namespace orlo
