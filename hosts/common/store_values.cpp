/*
 * Reads, writes and deletes the plug-in's settings blocks by value name, each through a
 * StoreAccess that opens the store when it is made. LastUsedGuard copies the plug-in's "Last Used"
 * value when made and puts it back when destroyed, with a StoreAccess of its own each time.
 * SaveUserPreset checks a typed name, brings the block to the current revision and writes it under
 * that name.
 */
#include "hosts/common/store_values.h"

#include "host/registry_access.h"
#include "presets/preset_names.h"
#include "hosts/common/host_error.h"

namespace orlo::hosts {

// The name is copied because the registry call takes a writable buffer. A missing value and a
// failed read both give none.
std::optional<Block> StoreAccess::Read(const std::string& name) const {
    std::string valueName = name;
    Block block{};
    if (ReadRegistryValue(kSettingsRegistryKey, valueName.data(), block.data(), kReadValueByName,
                          uint32_t(block.size())) != platform::kRegistryOk) {
        return std::nullopt;
    }
    return block;
}

void StoreAccess::Write(const std::string& name, const Block& block) const {
    if (WriteRegistryValue(name.c_str(), kSettingsRegistryKey, block.data(), uint32_t(block.size()), false) !=
        platform::kRegistryOk) {
        throw HostError("the plug-in's store did not take the value '" + name + "'");
    }
}

// Deleting is a mode of the read call, which still wants a block's buffer.
bool StoreAccess::Delete(const std::string& name) const {
    std::string valueName = name;
    uint8_t unused[kSettingsLength] = {};
    return ReadRegistryValue(kSettingsRegistryKey, valueName.data(), unused, kDeleteValueByName, kSettingsLength) ==
           platform::kRegistryOk;
}

LastUsedGuard::LastUsedGuard(std::optional<std::filesystem::path> registryFile)
    : registryFile_(std::move(registryFile)) {
    const StoreAccess store(registryFile_);
    before_ = store.Read(kLastUsedValueName);
}

LastUsedGuard::~LastUsedGuard() {
    // Once `written_` is set, the value now in the store is meant to stay.
    if (written_) return;
    // Opening and writing can throw, and an exception that leaves a destructor ends the program.
    try {
        const StoreAccess store(registryFile_);
        if (store.Read(kLastUsedValueName) == before_) return;
        if (before_) {
            store.Write(kLastUsedValueName, *before_);
        } else {
            // There was no value before the run, so restoring means removing the one it left.
            store.Delete(kLastUsedValueName);
        }
    } catch (...) {
        // The run's own failure is the one to report.
    }
}

std::string SaveUserPreset(const StoreAccess& store, const std::string& name, Block block) {
    std::string typed = name;
    // The suffix asks for the marker and is not part of the name, so it goes before the prefix is
    // stripped.
    const bool marked = !typed.empty() && typed.back() == kMarkedNameSuffix;
    if (marked) typed.pop_back();
    const std::string valueName = StripPresetName(typed);
    if (valueName.empty()) throw HostError("save-preset: the name '" + name + "' is empty once its prefix and blanks go");
    // Compared after stripping, so that a prefix or blanks cannot hide the reserved name.
    if (valueName == kLastUsedValueName) {
        throw HostError("save-preset: \"Last Used\" is the plug-in's own; choose another name");
    }
    if (!PresetNameFits(valueName)) {
        throw HostError("save-preset: the name '" + valueName + "' has " + std::to_string(valueName.size()) +
                       " characters; the plug-in's list takes at most " + std::to_string(kLongestPresetName));
    }
    // The dialog collects its controls at the current revision; a block of an
    // older one first takes the values that revision's rule rendered with.
    UpgradeRevisionInPlace(block.data());
    uint8_t& last = block[kSettingsLength - 1];
    // Set or cleared by the typed name alone, whatever the block carried before.
    last = marked ? uint8_t(last | kUserPresetMarker) : uint8_t(last & ~kUserPresetMarker);
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    // After the last change to the block, since the checksum must match the bytes that are
    // written.
    StoreChecksum(block.data(), kSettingsLength);
    store.Write(valueName, block);
    return valueName;
}

}  // namespace orlo::hosts
