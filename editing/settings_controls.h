// The settings codec in its direction through the main dialog's controls: the
// control registered at index i of the dialog's host is the control of
// settings field i, and its GetValue/SetValue carry the field's value.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "settings/settings_block.h"

namespace orlo {

// params[i] = GetValue of control i, written into field i of the block as
// each is read; then the revision byte and a fresh checksum.
void CollectSettings(const ControlHost& host, Params& params, uint8_t* block, uint8_t revisionByte);
// SetValue (params[i]) on control i; nothing is redrawn.
void PushSettings(const ControlHost& host, const Params& params);

}  // namespace orlo
