// The undo history of one invocation: every distinct state of the settings
// that a preview render completed, as copies of the context's first 256
// bytes. It lives in the renderer and so only as long as the invocation.
#pragma once

#include <array>
#include <cstdint>

#include "settings/settings_block.h"

namespace orlo {

// Set by the undo and redo steps while a state loaded from the history is on
// its way to the preview, so that the render it causes is not recorded
// again; cleared by every preview render that completes or finds nothing to
// do. Process-wide: it outlives an invocation until the next such render.
extern bool suppressHistory;

class SettingsHistory {
public:
    static constexpr int32_t kRecords = 200;
    // A full history goes on at this record: the oldest states below it stay
    // reachable, the ones above are dropped.
    static constexpr int32_t kWrapRecord = 50;

    // Records the settings of a completed preview render as the newest state,
    // dropping any undone states above it, unless suppressHistory is set;
    // clears suppressHistory in either case.
    void Append(const SettingsBytes& rendered);

    // One record back or forward, kept within [1, historyTop]: the record to
    // load, or null while nothing has been recorded.
    const SettingsBytes* StepBack();
    const SettingsBytes* StepForward();

    // Record 0 is never written; records 1 to 199 hold states.
    std::array<SettingsBytes, kRecords> records{};
    int32_t historyIndex = 0;  // the state in the dialog; 0 while empty
    int32_t historyTop = 0;    // the newest state of the current line; 0 while empty

private:
    const SettingsBytes* MoveTo(int32_t index);
};

}  // namespace orlo
