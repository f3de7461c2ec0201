// The undo history of one invocation: every distinct state of the settings
// that a preview render completed, as copies of the context's first 256
// bytes. It lives in the renderer and so only as long as the invocation.
#pragma once

#include <array>
#include <cstdint>

#include "settings/settings_block.h"

namespace orlo {

class SettingsHistory {
public:
    static constexpr int32_t kRecords = 200;
    // A full history goes on at this record: the oldest states below it stay
    // reachable, the ones above are dropped.
    static constexpr int32_t kWrapRecord = 50;

    // Records the settings of a completed preview render as the newest state,
    // dropping any undone states above it, unless the next record is
    // skipped; either way the record after it is not.
    void Append(const SettingsBytes& rendered);

    // The undo and redo steps load a state of this history on its way to the
    // preview: the render it causes must not record it again. A preview that
    // finds nothing to render lets the skip go unused.
    void SkipNextRecord() { skipNextRecord_ = true; }
    void KeepNextRecord() { skipNextRecord_ = false; }
    bool SkipsNextRecord() const { return skipNextRecord_; }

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

    bool skipNextRecord_ = false;
};

}  // namespace orlo
