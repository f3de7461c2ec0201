// The renderer of one invocation: the decoded settings and the buffers they are
// rendered into. Final mode works on the host's buffers; the dialog's preview
// mode joins it when the dialog exists.
#pragma once

#include <cstdint>

#include "host/settings/settings_block.h"

namespace orlo {

class FilterContext;

class StripRenderer {
public:
    void Construct(FilterContext* context);
    void Detach();
    int16_t Render();  // 0, or -128 when the host asked to stop

    Params params{};
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;
    FilterContext* context = nullptr;
    SettingsBytes lastRendered{};

private:
    int16_t RenderFinal();
};

}  // namespace orlo
