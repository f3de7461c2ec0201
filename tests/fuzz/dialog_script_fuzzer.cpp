// orlo3d's --script files: any text through the parser, and what it accepts
// into the dialog player's actions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hosts/common/host_error.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/orlo3d/dialog_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orlo::cli;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<ScriptStep> steps = ParseDialogScript(text, "steps.txt");
        ActionsOfScript(steps);
    } catch (const HostError&) {
        // A refused script is an orderly outcome.
    }
    return 0;
}
