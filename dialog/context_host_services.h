// The dialog's side of the toolkit's HostServices: everything the pane and
// the swatch ask of the host, read from the invocation's filter context, and
// the pane's renders, run by the dialog's preview loop.
#pragma once

#include <cstdint>

#include "controls/host_services.h"

namespace orlo {

class FilterContext;
class PreviewTarget;

class ContextHostServices : public HostServices {
public:
    explicit ContextHostServices(FilterContext& context) : context_(context) {}

    int32_t Planes() const override;
    float Scale() const override;
    std::optional<HostPicture> Picture() const override;
    std::optional<HostColorPair> Colors() const override;
    std::optional<uint32_t> PickColor(uint32_t start) override;
    void PaneOpened(PreviewControl* pane, int32_t width, int32_t height) override;
    // A preview of the target through the invocation's renderer; nothing
    // without a target (before the dialog opens it, after it closes).
    void RenderPreview() override;

    void UsePreviewTarget(PreviewTarget* target) { target_ = target; }

private:
    FilterContext& context_;
    PreviewTarget* target_ = nullptr;
};

}  // namespace orlo
