#include "editing/settings_controls.h"

#include <algorithm>

namespace orlo {
namespace {

// The control registered for settings field `field`, or null.
Control* FieldControl(const ControlHost& host, int field) {
    const int32_t registered = std::clamp(host.controlCount, 0, ControlHost::kCapacity);
    return field < registered ? host.controls[size_t(field)] : nullptr;
}

}  // namespace

void CollectSettings(const ControlHost& host, Params& params, uint8_t* block, uint8_t revisionByte) {
    ForEachTableField(kFieldWidthTable.data(), [&](int index, int width, int position) {
        if (Control* control = FieldControl(host, index)) {
            params[size_t(index)] = control->GetValue();
            WriteField(block, position, width, uint32_t(params[size_t(index)]));
        } else {
            // A field without a control keeps what the block holds.
            params[size_t(index)] = int32_t(ReadField(block, position, width));
        }
    });
    block[kRevisionOffset] = revisionByte;
    StoreChecksum(block, kSettingsLength);
}

void PushSettings(const ControlHost& host, const Params& params) {
    ForEachTableField(kFieldWidthTable.data(), [&](int index, int, int) {
        if (Control* control = FieldControl(host, index)) control->SetValue(params[size_t(index)]);
    });
}

}  // namespace orlo
