// The per-invocation context of one continue call: it loads the settings when
// it is built and stores them when it is torn down after a successful run.
#pragma once

#include <cstdint>
#include <string>

#include "host/abi/filter_interface.h"
#include "settings/settings_block.h"

namespace orlo {

class StripRenderer;
class ControlManager;   // the main dialog's manager, while the dialog exists
class PreviewControl;   // the dialog's preview pane
class ProgressStrip;
class PreviewLink;      // what a preview render needs of the open dialog

class FilterContext {
public:
    FilterContext(abi::FilterRecord* filterRecord, const char* registryKey, uint8_t formatByte,
                  uint8_t revisionByte, const uint8_t* fieldTable, int32_t settingsLength);
    ~FilterContext();
    FilterContext(const FilterContext&) = delete;
    FilterContext& operator=(const FilterContext&) = delete;

    SettingsBytes settings{};  // the first settingsLength bytes are the settings block
    StripRenderer* renderer = nullptr;
    PreviewControl* previewPane = nullptr;
    ProgressStrip* progressStrip = nullptr;
    PreviewLink* previewLink = nullptr;  // set while the main dialog is open
    ControlManager* manager = nullptr;
    abi::FilterRecord* filterRecord = nullptr;
    int32_t planes = 0;
    const uint8_t* fieldTable = nullptr;
    std::string registryKey;
    uint8_t formatByte = kFormatByte;
    uint8_t revisionByte = kRevisionByte;
    float scale = 1.0f;
    int32_t settingsLength = kSettingsLength;
    bool showDialog = false;
    // A replayed action's block took the place of "Last Used" for this run
    // only; the registry learns it when the run succeeds.
    bool scriptedSettings = false;
    int32_t presetListOffset = 2;

private:
    void LoadScriptedSettings(SettingsBytes& stored);
    void LoadFirstBuiltInPreset();
    void SaveToDescriptor();
};

}  // namespace orlo
