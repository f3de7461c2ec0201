// Any 64 bytes, made a valid block, replayed with "display": the headless
// main dialog opens on them (every field anywhere within its width, as a
// block from the registry or a host may hold it), Enter applies what its
// controls collected, and the plug-in renders and hands a valid block back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/registry_access.h"
#include "platform/graphics.h"
#include "platform/headless/headless_registry.h"
#include "platform/headless/headless_windows.h"
#include "platform/window_messages.h"
#include "host/render_threads.h"
#include "tests/support/test_host.h"
#include "hosts/common/host_handles.h"

namespace {

using namespace orlo;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

// One thread: a thread per input would cost more than the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv(kRenderThreadsVariable, "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsBytes block{};
    std::memcpy(block.data(), data, std::min<size_t>(size, kSettingsLength));
    block[kFormatOffset] = kFormatByte;
    StoreChecksum(block.data(), kSettingsLength);
    const bool fourPlanes = size > size_t(kSettingsLength) && (data[kSettingsLength] & 1);

    platform::headless::ResetRegistry();
    ForgetRegistryRootChoice();
    const size_t handlesBefore = hosts::LiveHandleCount();
    bool entered = false;
    platform::headless::OnModalIdle([&](platform::WindowHandle dialog) {
        if (entered) return;
        entered = true;
        platform::PostWindowMessage(dialog, platform::message::kKeyDown, platform::kVirtualKeyReturn,
                                    1 | (platform::kScanCodeReturn << 16));
    });
    {
        testing::TestHost host(40, 30, fourPlanes ? 4 : 3);
        host.ReplayBlock(block.data(), kScriptingIntegers, abi::plugInDialogDisplay);
        Require(host.RunWithoutDialog() == abi::noErr);
        Require(entered);
        SettingsBytes written{};
        Require(host.WrittenBlock(written));
        Require(ValidateBlock(written.data()));
    }
    platform::headless::OnModalIdle({});
    Require(hosts::LiveHandleCount() == handlesBefore);
    return 0;
}
