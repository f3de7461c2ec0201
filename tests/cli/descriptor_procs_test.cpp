#include "hosts/common/descriptor_procs.h"

#include <gtest/gtest.h>

#include <numeric>

#include "hosts/common/host_handles.h"

namespace orlo::hosts {
namespace {

// A block whose 16 integers are all different, with sign bits set in some.
Block DistinctBlock() {
    Block block{};
    for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 37 + 11);
    return block;
}

// Reads a descriptor the way the plug-in does: key, then integer, in delivery order.
std::vector<std::pair<uint32_t, int32_t>> ReadAsPlugin(abi::PIDescriptorHandle descriptor) {
    abi::ReadDescriptorProcs* procs = HostReadDescriptorProcs();
    std::vector<abi::DescriptorKeyID> keys;
    for (int i = 0; i < kScriptingKeysDeclared; ++i) keys.push_back(ScriptingKey(i));
    keys.push_back(0);
    std::vector<std::pair<uint32_t, int32_t>> read;
    abi::PIReadDescriptor token = procs->openReadDescriptorProc(descriptor, keys.data());
    if (!token) return read;
    abi::DescriptorKeyID key = 0;
    abi::DescType type = 0;
    int32_t flags = 0;
    while (procs->getKeyProc(token, &key, &type, &flags)) {
        int32_t value = 0;
        EXPECT_EQ(type, abi::typeInteger);
        EXPECT_EQ(procs->getIntegerProc(token, &value), abi::noErr);
        read.emplace_back(key, value);
    }
    int32_t afterEnd = 0;
    EXPECT_NE(procs->getIntegerProc(token, &afterEnd), abi::noErr) << "no current key after the last one";
    EXPECT_EQ(procs->closeReadDescriptorProc(token), abi::noErr);
    return read;
}

class DescriptorTest : public ::testing::Test {
protected:
    void SetUp() override { handlesBefore_ = LiveHandleCount(); }
    void TearDown() override { EXPECT_EQ(LiveHandleCount(), handlesBefore_) << "a handle leaked"; }
    size_t handlesBefore_ = 0;
};

TEST_F(DescriptorTest, SettingsDescriptorDeliversSixteenIntegersUnderKkKeysInOrder) {
    const Block block = DistinctBlock();
    abi::PIDescriptorHandle descriptor = NewSettingsDescriptor(block);
    const auto read = ReadAsPlugin(descriptor);
    ASSERT_EQ(read.size(), size_t(kScriptingIntegers));
    for (int i = 0; i < kScriptingIntegers; ++i) {
        EXPECT_EQ(read[i].first, 0x6B6B3030u + uint32_t(i));
        const uint32_t expected = uint32_t(block[4 * i]) | (uint32_t(block[4 * i + 1]) << 8) |
                                  (uint32_t(block[4 * i + 2]) << 16) | (uint32_t(block[4 * i + 3]) << 24);
        EXPECT_EQ(uint32_t(read[i].second), expected) << "integer " << i;
    }
    HostHandleProcs()->disposeProc(descriptor);
}

TEST_F(DescriptorTest, BlockWrittenThroughWriteProcsReadsBackUnchanged) {
    const Block block = DistinctBlock();
    abi::WriteDescriptorProcs* procs = HostWriteDescriptorProcs();
    abi::PIWriteDescriptor token = procs->openWriteDescriptorProc();
    ASSERT_NE(token, nullptr);
    for (int i = 0; i < kScriptingIntegers; ++i) {
        EXPECT_EQ(procs->putIntegerProc(token, ScriptingKey(i), ScriptingInteger(block.data(), i)), abi::noErr);
    }
    abi::PIDescriptorHandle written = nullptr;
    ASSERT_EQ(procs->closeWriteDescriptorProc(token, &written), abi::noErr);
    ASSERT_TRUE(IsLiveHandle(written));

    const std::optional<Block> back = SettingsFromDescriptor(written);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, block);
    EXPECT_EQ(ReadAsPlugin(written).size(), size_t(kScriptingIntegers));
    DisposeHostHandle(written);
}

TEST_F(DescriptorTest, DescriptorMissingAnIntegerCarriesNoBlock) {
    std::vector<DescriptorItem> items;
    for (int i = 0; i < 10; ++i) items.push_back({ScriptingKey(i), abi::typeInteger, i});
    abi::PIDescriptorHandle descriptor = NewDescriptor(items);
    EXPECT_FALSE(SettingsFromDescriptor(descriptor).has_value());
    EXPECT_EQ(ReadAsPlugin(descriptor).size(), 10u);
    DisposeHostHandle(descriptor);
}

TEST_F(DescriptorTest, ForeignHandleIsNotReadAsDescriptor) {
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7};
    abi::Handle handle = NewHostHandle(junk);
    EXPECT_EQ(HostReadDescriptorProcs()->openReadDescriptorProc(handle, nullptr), nullptr);
    int dummy = 0;
    EXPECT_EQ(HostReadDescriptorProcs()->openReadDescriptorProc(&dummy, nullptr), nullptr);
    EXPECT_EQ(HostReadDescriptorProcs()->openReadDescriptorProc(nullptr, nullptr), nullptr);
    DisposeHostHandle(handle);
}

TEST_F(DescriptorTest, HandleProcsResizeLockAndDispose) {
    abi::HandleProcs* procs = HostHandleProcs();
    abi::Handle handle = procs->newProc(16);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(procs->getSizeProc(handle), 16);

    char* bytes = procs->lockProc(handle, false);
    ASSERT_NE(bytes, nullptr);
    std::iota(bytes, bytes + 16, char(1));
    procs->unlockProc(handle);

    EXPECT_EQ(procs->setSizeProc(handle, 40), abi::noErr);
    EXPECT_EQ(procs->getSizeProc(handle), 40);
    bytes = procs->lockProc(handle, false);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[15], 16);
    EXPECT_EQ(bytes[39], 0);
    procs->unlockProc(handle);

    procs->disposeProc(handle);
    EXPECT_FALSE(IsLiveHandle(handle));
}

TEST_F(DescriptorTest, HandleProcsRefuseDeadAndNegativeRequestsWithoutTouchingMemory) {
    abi::HandleProcs* procs = HostHandleProcs();
    EXPECT_EQ(procs->newProc(-1), nullptr);
    abi::Handle handle = procs->newProc(0);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(procs->lockProc(handle, false), nullptr) << "an empty handle still locks";
    procs->unlockProc(handle);
    EXPECT_NE(procs->setSizeProc(handle, -5), abi::noErr);
    procs->disposeProc(handle);

    // The handle is gone: every proc answers without following it.
    EXPECT_EQ(procs->getSizeProc(handle), 0);
    EXPECT_EQ(procs->lockProc(handle, false), nullptr);
    EXPECT_NE(procs->setSizeProc(handle, 8), abi::noErr);
    procs->unlockProc(handle);
    procs->disposeProc(handle);
}

TEST_F(DescriptorTest, LockedHandleDoesNotMoveWhenGrown) {
    abi::HandleProcs* procs = HostHandleProcs();
    abi::Handle handle = procs->newProc(4);
    char* locked = procs->lockProc(handle, false);
    const abi::OSErr grown = procs->setSizeProc(handle, 1 << 20);
    EXPECT_EQ(procs->lockProc(handle, false), locked) << "grown or refused, a locked handle stays put";
    if (grown == abi::noErr) {
        EXPECT_EQ(procs->getSizeProc(handle), 1 << 20);
    }
    procs->unlockProc(handle);
    procs->unlockProc(handle);
    procs->disposeProc(handle);
}

}  // namespace
}  // namespace orlo::hosts
