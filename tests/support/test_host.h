// A scripted host for the entry's tests: a FilterRecord with its buffers, the
// command-line host's handle and descriptor procs, and counters of what the
// plug-in called.
#pragma once

#include <cstdint>
#include <vector>

#include "host/abi/filter_interface.h"
#include "settings/settings_block.h"

namespace orlo::testing {

class TestHost {
public:
    TestHost(int width, int height, int planes, int filterCase = abi::filterCaseFlatImageNoSelection);
    ~TestHost();

    // Hands a settings block to the plug-in the way a replayed action does.
    void ReplayBlock(const uint8_t* block, int integers = kScriptingIntegers,
                     int16_t playInfo = abi::plugInDialogDontDisplay);
    // Hands over a descriptor handle of the host's own (its bytes as they
    // come), which the host then owns.
    void ReplayDescriptor(abi::PIDescriptorHandle descriptor, int16_t playInfo);
    void AddMask(uint8_t value);

    int16_t Call(int16_t selector);
    int16_t RunWithoutDialog();  // prepare, start, continue, finish; stops at the first error

    // The block the plug-in handed back to the host's scripting system, if any.
    bool WrittenBlock(SettingsBytes& block) const;

    abi::FilterRecord record{};
    std::vector<uint8_t> in, out, mask;
    int abortCalls = 0;
    int progressCalls = 0;
    int abortAfter = -1;  // answer "stop" from this abort call on

private:
    abi::PlatformData platform_{};
    abi::PIDescriptorParameters descriptorParameters_{};
};

}  // namespace orlo::testing
