#include "tests/host/test_host.h"

#include "host/selectors.h"

namespace orlo::testing {
namespace {

TestHost* current = nullptr;  // the procs of the interface carry no user pointer

struct Reader {
    TestDescriptor* descriptor;
    size_t next = 0;
};

abi::Handle NewHandle(int32_t) { return new TestDescriptor; }
void DisposeHandle(abi::Handle handle) { delete static_cast<TestDescriptor*>(handle); }

abi::PIReadDescriptor OpenRead(abi::PIDescriptorHandle handle, const abi::DescriptorKeyID*) {
    return new Reader{static_cast<TestDescriptor*>(handle)};
}
abi::OSErr CloseRead(abi::PIReadDescriptor token) {
    delete static_cast<Reader*>(token);
    return abi::noErr;
}
abi::Boolean GetKey(abi::PIReadDescriptor token, abi::DescriptorKeyID* key, abi::DescType* type,
                    int32_t* flags) {
    auto* reader = static_cast<Reader*>(token);
    if (reader->next >= reader->descriptor->integers.size()) return 0;
    *key = ScriptingKey(int(reader->next));
    *type = abi::typeInteger;
    *flags = 0;
    return 1;
}
abi::OSErr GetInteger(abi::PIReadDescriptor token, int32_t* value) {
    auto* reader = static_cast<Reader*>(token);
    if (reader->next >= reader->descriptor->integers.size()) return abi::paramErr;
    *value = reader->descriptor->integers[reader->next++];
    return abi::noErr;
}
abi::PIWriteDescriptor OpenWrite() { return new TestDescriptor; }
abi::OSErr PutInteger(abi::PIWriteDescriptor token, abi::DescriptorKeyID key, int32_t value) {
    auto* descriptor = static_cast<TestDescriptor*>(token);
    if (key != ScriptingKey(int(descriptor->integers.size()))) return abi::paramErr;
    descriptor->integers.push_back(value);
    return abi::noErr;
}
abi::OSErr CloseWrite(abi::PIWriteDescriptor token, abi::PIDescriptorHandle* result) {
    *result = token;
    return abi::noErr;
}

abi::Boolean Abort() {
    ++current->abortCalls;
    return current->abortAfter >= 0 && current->abortCalls > current->abortAfter;
}
void Progress(int32_t, int32_t) { ++current->progressCalls; }

}  // namespace

TestHost::TestHost(int width, int height, int planes, int filterCase) {
    current = this;
    record.imageSize = {int16_t(height), int16_t(width)};
    record.planes = int16_t(planes);
    record.filterCase = int16_t(filterCase);
    record.abortProc = Abort;
    record.progressProc = Progress;
    record.platformData = &platform_;
    handleProcs_.numHandleProcs = 2;
    handleProcs_.newProc = NewHandle;
    handleProcs_.disposeProc = DisposeHandle;
    record.handleProcs = &handleProcs_;
    readProcs_.numReadDescriptorProcs = 4;
    readProcs_.openReadDescriptorProc = OpenRead;
    readProcs_.closeReadDescriptorProc = CloseRead;
    readProcs_.getKeyProc = GetKey;
    readProcs_.getIntegerProc = GetInteger;
    writeProcs_.numWriteDescriptorProcs = 3;
    writeProcs_.openWriteDescriptorProc = OpenWrite;
    writeProcs_.closeWriteDescriptorProc = CloseWrite;
    writeProcs_.putIntegerProc = PutInteger;
    descriptorParameters_.readDescriptorProcs = &readProcs_;
    descriptorParameters_.writeDescriptorProcs = &writeProcs_;
    record.descriptorParameters = &descriptorParameters_;

    const int usedPlanes = planes > 4 ? 4 : planes;
    in.resize(size_t(width) * height * usedPlanes);
    for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t((i * 37) ^ (i >> 7));
    out.assign(in.size(), 0xAB);
}

TestHost::~TestHost() {
    DisposeHandle(descriptorParameters_.descriptor);
    if (current == this) current = nullptr;
}

void TestHost::ReplayBlock(const uint8_t* block, int integers, int16_t playInfo) {
    auto* descriptor = new TestDescriptor;
    for (int i = 0; i < integers; ++i) descriptor->integers.push_back(ScriptingInteger(block, i));
    DisposeHandle(descriptorParameters_.descriptor);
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
    auto* descriptor = static_cast<TestDescriptor*>(descriptorParameters_.descriptor);
    if (!descriptor || descriptor->integers.size() != size_t(kScriptingIntegers)) return false;
    block.fill(0);
    for (int i = 0; i < kScriptingIntegers; ++i) StoreScriptingInteger(block.data(), i, descriptor->integers[i]);
    return true;
}

}  // namespace orlo::testing
