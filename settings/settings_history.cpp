#include "settings/settings_history.h"

#include <algorithm>

namespace orlo {

void SettingsHistory::Append(const SettingsBytes& rendered) {
    if (!skipNextRecord_) {
        const int32_t next = std::clamp(historyIndex, 0, kRecords - 1) + 1;
        historyIndex = next == kRecords ? kWrapRecord : next;
        historyTop = historyIndex;
        records[size_t(historyIndex)] = rendered;
    }
    skipNextRecord_ = false;
}

const SettingsBytes* SettingsHistory::MoveTo(int32_t index) {
    if (historyTop <= 0) return nullptr;
    historyIndex = std::clamp(index, 1, std::min(historyTop, kRecords - 1));
    return &records[size_t(historyIndex)];
}

const SettingsBytes* SettingsHistory::StepBack() {
    return MoveTo(std::clamp(historyIndex, 0, kRecords) - 1);
}

const SettingsBytes* SettingsHistory::StepForward() {
    return MoveTo(std::clamp(historyIndex, 0, kRecords) + 1);
}

}  // namespace orlo
