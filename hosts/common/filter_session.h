// One run of a filter plug-in as a host drives it: the parameters selector
// when the user is to see the dialog, then prepare, start, continue until the
// plug-in asks for nothing more, finish.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/abi/filter_interface.h"
#include "hosts/common/descriptor_procs.h"
#include "hosts/common/image_io.h"

namespace orlo::hosts {

// The colours a paint program starts with, handed to the plug-in: black
// foreground, white background.
inline constexpr std::array<uint8_t, 3> kHostForeground = {0, 0, 0};
inline constexpr std::array<uint8_t, 3> kHostBackground = {0xFF, 0xFF, 0xFF};
inline constexpr const char* kHostBackgroundName = "white, the background colour";

// Sees the output buffer while the plug-in works in it (an encoder that takes
// finished rows early).
class OutputWatcher {
public:
    virtual ~OutputWatcher() = default;
    // The buffer, holding the picture, before the plug-in is called; it stays
    // where it is in the outcome RunFilter returns.
    virtual void Watch(const Image& output) = 0;
    // The run failed with an exception: the buffer goes next.
    virtual void Unwatch() = 0;
};

struct FilterJob {
    const Image* picture = nullptr;  // 3 (RGB) or 4 (RGBA) channels
    const Image* mask = nullptr;     // one byte per pixel, the picture's size, or none
    std::optional<Block> settings;   // replayed through the scripting descriptor
    bool showDialog = false;         // the parameters selector comes first
    bool dialogInDescriptor = false; // the descriptor's playInfo asks for the dialog
    OutputWatcher* outputWatcher = nullptr;  // 8-bit pictures only: a 16-bit output is carried to the file's range after
};

struct FilterOutcome {
    int16_t result = abi::noErr;
    Image output;                   // the picture as the plug-in left it
    std::optional<Block> recorded;  // what the plug-in handed to the scripting system
    std::string pluginMessage;      // the plug-in's error string, if it set one
};

using ProgressSink = std::function<void(int32_t done, int32_t total)>;

// Throws HostError when the plug-in asks for pixels the picture does not have.
FilterOutcome RunFilter(abi::PluginEntryProc entry, const FilterJob& job, const ProgressSink& progress);

// A one-line explanation of a failed outcome.
std::string DescribeFailure(const FilterOutcome& outcome);

}  // namespace orlo::hosts
