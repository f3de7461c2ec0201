// The dialog's side of the toolkit's HostServices: everything the pane and
// the swatch ask of the host, read from the invocation's filter context.
#pragma once

#include "controls/host_services.h"

namespace orlo {

class FilterContext;

class ContextHostServices : public HostServices {
public:
    explicit ContextHostServices(FilterContext& context) : context_(context) {}

    int32_t Planes() const override;
    float Scale() const override;
    std::optional<HostPicture> Picture() const override;
    std::optional<HostColorPair> Colors() const override;
    std::optional<uint32_t> PickColor(uint32_t start) override;
    void PaneOpened(PreviewControl* pane, int32_t width, int32_t height) override;
    void PaneClosed(PreviewControl* pane) override;
    void RenderPreview() override;

private:
    FilterContext& context_;
};

}  // namespace orlo
