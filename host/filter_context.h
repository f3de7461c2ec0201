// The per-invocation context of one continue call: it loads the settings when
// it is built and stores them when it is torn down after a successful run.
#pragma once

#include <cstdint>
#include <string>

#include "host/abi/filter_interface.h"
#include "settings/settings_block.h"

namespace orlo {

// A full 16-bit sample in the filter interface's buffers is 32768, not
// 65535 (the range has a middle and doubles exactly); other hosts' 16-bit
// pictures are carried to it, or rendered at their own range, by the host.
inline constexpr int32_t kHostDeepSampleMax = 32768;

// The bits per sample of a record's picture: a host that predates the depth
// field leaves it 0, its pictures are 8-bit; 0 for a depth the filter does
// not take.
inline int32_t RecordBitsPerSample(int32_t depth) {
    if (depth == 0 || depth == 8) return 8;
    return depth == 16 ? 16 : 0;
}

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
    // 8, or 16 with samples of 0 .. kHostDeepSampleMax (record's depth).
    int32_t bitsPerSample = 8;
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
