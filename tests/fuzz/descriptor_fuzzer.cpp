// The scripting descriptor as a host hands it in: the bytes of orlo3d's
// descriptor handle (keys, types and values, any count), read through its
// descriptor procs into the plug-in's loading, then a whole run without the
// dialog and the descriptor the plug-in hands back.
//
// The first byte steers: bit 0 takes the rest as the handle's bytes as they
// are, else they follow the descriptor tag cut to whole items; bits 1-2 the
// play mode; bit 3 four planes; bit 4 a selection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/registry_access.h"
#include "platform/headless/headless_registry.h"
#include "host/render_threads.h"
#include "tests/support/test_host.h"
#include "hosts/common/host_handles.h"

namespace {

using namespace orlo;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr size_t kItemBytes = 12;
constexpr uint8_t kTag[4] = {'c', 's', 'D', 'o'};  // 'oDsc', little-endian

}  // namespace

// One thread: the descriptor, not the render, is under test, and a thread per
// input would cost more than the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv(kRenderThreadsVariable, "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t steer = data[0];
    std::vector<uint8_t> bytes;
    if (steer & 1) {
        bytes.assign(data + 1, data + size);
    } else {
        bytes.assign(kTag, kTag + 4);
        const size_t items = (size - 1) / kItemBytes;
        bytes.insert(bytes.end(), data + 1, data + 1 + items * kItemBytes);
    }
    // Dialogs stay shut: the descriptor, not the dialog, is under test.
    const int16_t playInfo = ((steer >> 1) & 3) == 2 ? abi::plugInDialogSilent : abi::plugInDialogDontDisplay;
    const int planes = (steer & 8) ? 4 : 3;

    // Every run starts from an empty registry: "Last Used" of the previous
    // input must not steer this one.
    platform::headless::ResetRegistry();
    ForgetRegistryRootChoice();
    const size_t handlesBefore = hosts::LiveHandleCount();
    {
        testing::TestHost host(29, 26, planes,
                               (steer & 16) ? abi::filterCaseFlatImageWithSelection : abi::filterCaseFlatImageNoSelection);
        if (steer & 16) host.AddMask(0x80);
        host.ReplayDescriptor(hosts::NewHostHandle(bytes), playInfo);
        Require(host.RunWithoutDialog() == abi::noErr);
        SettingsBytes written{};
        Require(host.WrittenBlock(written));
        Require(ValidateBlock(written.data()));
    }
    Require(hosts::LiveHandleCount() == handlesBefore);
    return 0;
}
