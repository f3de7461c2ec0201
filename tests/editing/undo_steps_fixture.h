// An open main dialog as the undo and redo steps meet it: the field
// controls, the preview pane, the invocation's context and renderer, and a
// preview target that collects the real controls.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/preview_control.h"
#include "settings/settings_history.h"
#include "host/abi/filter_interface.h"
#include "dialog/context_host_services.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"
#include "tests/editing/dialog_fields.h"
#include "tests/support/fake_preview_target.h"

namespace orlo::test {

class UndoStepsFixture : public ::testing::Test {
protected:
    static constexpr int32_t kPaneSide = 40;

    UndoStepsFixture();
    ~UndoStepsFixture() override;

    // The render that follows a control change or a step's posted paint.
    void RenderPreview();
    // A slider change on field 0 followed by its render.
    void ChangeTo(int32_t spacing);
    int32_t Spacing() const;
    // How many preview renders have completed.
    int64_t Completed() const;

    DialogFields fields;
    abi::FilterRecord record{};
    std::unique_ptr<FilterContext> context;
    std::unique_ptr<ContextHostServices> services;
    std::unique_ptr<StripRenderer> renderer;
    FakePreviewTarget target{kPaneSide, kPaneSide, kPaneSide, 3};
    std::unique_ptr<PreviewControl> pane;
};

}  // namespace orlo::test
