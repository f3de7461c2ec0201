// The per-invocation context of one continue call: it loads the settings when
// it is built and stores them when it is torn down after a successful run.
#pragma once

#include <cstdint>
#include <string>

#include "host/abi/filter_interface.h"
#include "settings/settings_block.h"

namespace orlo {

class StripRenderer;

class FilterContext {
public:
    // Loads the settings kept under registryKey (empty or null: none).
    FilterContext(abi::FilterRecord* filterRecord, const char* registryKey);
    ~FilterContext();
    FilterContext(const FilterContext&) = delete;
    FilterContext& operator=(const FilterContext&) = delete;

    // The block as this module stores it, and the part of it the registry,
    // the descriptor and the presets hold.
    static constexpr uint8_t formatByte = kFormatByte;
    static constexpr uint8_t revisionByte = kRevisionByte;
    static constexpr int32_t settingsLength = kSettingsLength;

    SettingsBytes settings{};  // the first settingsLength bytes are the settings block
    StripRenderer* renderer = nullptr;
    abi::FilterRecord* filterRecord = nullptr;
    int32_t planes = 0;
    std::string registryKey;
    float scale = 1.0f;
    bool showDialog = false;
    // A replayed action's block took the place of "Last Used" for this run
    // only; the registry learns it when the run succeeds.
    bool scriptedSettings = false;

private:
    void LoadScriptedSettings(SettingsBytes& stored);
    void LoadFirstBuiltInPreset();
    void SaveToDescriptor();
};

}  // namespace orlo
