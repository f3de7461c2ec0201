#include "tests/support/test_host.h"

#include "entry/selectors.h"
#include "hosts/common/descriptor_procs.h"
#include "hosts/common/host_handles.h"

namespace orlo::testing {
namespace {

TestHost* current = nullptr;  // the abort and progress procs carry no user pointer

abi::Boolean ORLO_HOST_CALL Abort() {
    ++current->abortCalls;
    return current->abortAfter >= 0 && current->abortCalls > current->abortAfter;
}
void ORLO_HOST_CALL Progress(int32_t, int32_t) { ++current->progressCalls; }

}  // namespace

TestHost::TestHost(int width, int height, int planes, int filterCase) {
    current = this;
    record.imageSize = {int16_t(height), int16_t(width)};
    record.planes = int16_t(planes);
    record.filterCase = int16_t(filterCase);
    record.abortProc = Abort;
    record.progressProc = Progress;
    record.platformData = &platform_;
    // The command-line host's handles and descriptors: a real host's kind.
    record.handleProcs = hosts::HostHandleProcs();
    descriptorParameters_.readDescriptorProcs = hosts::HostReadDescriptorProcs();
    descriptorParameters_.writeDescriptorProcs = hosts::HostWriteDescriptorProcs();
    record.descriptorParameters = &descriptorParameters_;

    const int usedPlanes = planes > 4 ? 4 : planes;
    in.resize(size_t(width) * height * usedPlanes);
    for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t((i * 37) ^ (i >> 7));
    out.assign(in.size(), 0xAB);
}

TestHost::~TestHost() {
    hosts::DisposeHostHandle(descriptorParameters_.descriptor);
    if (current == this) current = nullptr;
}

void TestHost::ReplayBlock(const uint8_t* block, int integers, int16_t playInfo) {
    std::vector<hosts::DescriptorItem> items;
    for (int i = 0; i < integers; ++i)
        items.push_back({ScriptingKey(i), abi::typeInteger, ScriptingInteger(block, i)});
    hosts::DisposeHostHandle(descriptorParameters_.descriptor);
    descriptorParameters_.descriptor = hosts::NewDescriptor(items);
    descriptorParameters_.playInfo = playInfo;
}

void TestHost::ReplayDescriptor(abi::PIDescriptorHandle descriptor, int16_t playInfo) {
    hosts::DisposeHostHandle(descriptorParameters_.descriptor);
    descriptorParameters_.descriptor = descriptor;
    descriptorParameters_.playInfo = playInfo;
}

void TestHost::AddMask(uint8_t value) {
    mask.assign(size_t(record.imageSize.h) * record.imageSize.v, value);
    record.haveMask = 1;
}

int16_t TestHost::Call(int16_t selector) {
    if (selector == abi::filterSelectorContinue) {
        // The host fills the buffers for the rectangles and planes asked for at start.
        const int planes = record.inHiPlane - record.inLoPlane + 1;
        record.inData = in.data();
        record.outData = out.data();
        record.inRowBytes = record.outRowBytes = record.imageSize.h * planes;
        if (record.haveMask) {
            record.maskData = mask.data();
            record.maskRowBytes = record.imageSize.h;
        }
    }
    int16_t result = 12345;
    HandleSelector(selector, &record, &result);
    return result;
}

int16_t TestHost::RunWithoutDialog() {
    for (int16_t selector : {abi::filterSelectorPrepare, abi::filterSelectorStart,
                             abi::filterSelectorContinue, abi::filterSelectorFinish}) {
        const int16_t result = Call(selector);
        if (result != abi::noErr) return result;
    }
    return abi::noErr;
}

bool TestHost::WrittenBlock(SettingsBytes& block) const {
    const std::optional<hosts::Block> written = hosts::SettingsFromDescriptor(descriptorParameters_.descriptor);
    if (!written) return false;
    block.fill(0);
    std::copy(written->begin(), written->end(), block.begin());
    return true;
}

}  // namespace orlo::testing
