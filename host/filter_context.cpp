#include "host/filter_context.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/builtin_presets.h"
#include "host/registry_access.h"

namespace orlo {
namespace {

constexpr size_t kRegistryKeyCapacity = 100;

abi::PIDescriptorParameters* Descriptors(abi::FilterRecord* record) {
    return record ? record->descriptorParameters : nullptr;
}

void DisposeHostHandle(abi::FilterRecord* record, abi::Handle handle) {
    if (handle && record->handleProcs && record->handleProcs->disposeProc)
        record->handleProcs->disposeProc(handle);
}

}  // namespace

FilterContext::FilterContext(abi::FilterRecord* record, const char* key)
    : filterRecord(record),
      registryKey(key ? std::string(key).substr(0, kRegistryKeyCapacity - 1) : std::string()) {
    if (record) planes = record->planes;

    SettingsBytes stored{};
    if (!registryKey.empty()) {
        std::array<char, sizeof kLastUsedValueName> name{};  // the helper takes a writable name
        std::copy_n(kLastUsedValueName, sizeof kLastUsedValueName, name.begin());
        ReadRegistryValue(registryKey.c_str(), name.data(), stored.data(), kReadValueByName,
                          uint32_t(settingsLength));
    }
    LoadScriptedSettings(stored);

    if (ValidateBlock(stored.data(), formatByte)) {
        settings = stored;
    } else {
        LoadFirstBuiltInPreset();
    }
    scale = 1.0f;
}

// A host replaying an action hands the settings over as integers; a valid set
// overrides "Last Used" for this run. It is not stored yet: a cancelled or
// aborted run must leave the user's last settings as they were.
void FilterContext::LoadScriptedSettings(SettingsBytes& stored) {
    abi::PIDescriptorParameters* descriptors = Descriptors(filterRecord);
    if (!descriptors) return;
    if (descriptors->playInfo == abi::plugInDialogDisplay) showDialog = true;

    std::array<abi::DescriptorKeyID, kScriptingKeysDeclared + 1> keys{};
    for (int i = 0; i < kScriptingKeysDeclared; ++i) keys[i] = ScriptingKey(i);

    abi::ReadDescriptorProcs* procs = descriptors->readDescriptorProcs;
    if (!procs || !descriptors->descriptor) return;
    // A host may offer fewer procs than the record has room for.
    if (!procs->openReadDescriptorProc || !procs->getKeyProc || !procs->getIntegerProc ||
        !procs->closeReadDescriptorProc)
        return;
    abi::PIReadDescriptor token = procs->openReadDescriptorProc(descriptors->descriptor, keys.data());
    if (!token) return;

    SettingsBytes scripted{};
    for (int i = 0; i < settingsLength / 4; ++i) {
        abi::DescriptorKeyID key = 0;
        abi::DescType type = 0;
        int32_t flags = 0;
        procs->getKeyProc(token, &key, &type, &flags);
        int32_t value = 0;
        if (procs->getIntegerProc(token, &value) != abi::noErr) break;
        StoreScriptingInteger(scripted.data(), i, value);
    }
    if (ValidateBlock(scripted.data(), formatByte)) {
        // Validation may have switched White Canvas off; without a fresh
        // checksum the block would fail every later validation.
        StoreChecksum(scripted.data(), settingsLength);
        stored = scripted;
        scriptedSettings = true;
    }
    procs->closeReadDescriptorProc(token);
    DisposeHostHandle(filterRecord, descriptors->descriptor);
    descriptors->descriptor = nullptr;
}

void FilterContext::LoadFirstBuiltInPreset() {
    settings.fill(0);
    if (LoadBuiltInPresetBlock(0, settings.data(), formatByte)) return;
    // Without its preset resources the module still renders something sane:
    // an all-zero block, made valid.
    settings.fill(0);
    settings[kFormatOffset] = formatByte;
    settings[kRevisionOffset] = revisionByte;
    StoreChecksum(settings.data(), settingsLength);
}

FilterContext::~FilterContext() {
    // The entry empties the rectangles only after a successful render.
    if (!filterRecord || filterRecord->inRect.right != 0) return;

    StampForSaving(settings.data(), settingsLength);
    if (registryKey.empty()) return;
    WriteRegistryValue(kLastUsedValueName, registryKey.c_str(), settings.data(),
                       uint32_t(settingsLength), false);
    SaveToDescriptor();
}

// Hands the settings back to the host, so that a recorded action replays them.
void FilterContext::SaveToDescriptor() {
    abi::PIDescriptorParameters* descriptors = Descriptors(filterRecord);
    if (!descriptors || !descriptors->writeDescriptorProcs) return;
    abi::WriteDescriptorProcs* procs = descriptors->writeDescriptorProcs;
    if (!procs->openWriteDescriptorProc || !procs->putIntegerProc || !procs->closeWriteDescriptorProc)
        return;
    abi::PIWriteDescriptor token = procs->openWriteDescriptorProc();
    if (!token) return;
    for (int i = 0; i < settingsLength / 4; ++i)
        procs->putIntegerProc(token, ScriptingKey(i), ScriptingInteger(settings.data(), i));
    DisposeHostHandle(filterRecord, descriptors->descriptor);
    descriptors->descriptor = nullptr;
    abi::PIDescriptorHandle written = nullptr;
    procs->closeWriteDescriptorProc(token, &written);
    descriptors->descriptor = written;
    descriptors->recordInfo = abi::plugInDialogOptional;
}

}  // namespace orlo
