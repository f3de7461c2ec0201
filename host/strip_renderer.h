// The renderer of one invocation: the decoded settings, the buffers they are
// rendered into and the undo history. Final mode works on the host's
// buffers; while the main dialog is open (the context holds its preview
// link) every render is a preview render into the dialog's pane.
#pragma once

#include <cstdint>

#include "settings/settings_history.h"
#include "settings/settings_block.h"

namespace orlo {

class FilterContext;
class PreviewLink;

class StripRenderer {
public:
    void Construct(FilterContext* context);
    void Detach();
    int16_t Render();  // 0, or -128 when the host asked to stop a final render

    Params params{};
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;
    FilterContext* context = nullptr;
    SettingsHistory history;
    // The settings of the last completed preview render; starts unlike any
    // block, so the first preview is never skipped.
    SettingsBytes lastRendered{};

private:
    int16_t RenderFinal();
    int16_t RenderPreview(PreviewLink& link);
};

}  // namespace orlo
