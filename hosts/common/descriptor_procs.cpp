#include "hosts/common/descriptor_procs.h"

#include <memory>

#include "hosts/common/host_handles.h"

namespace orlo::hosts {
namespace {

// Handle bytes: a tag, then 12 bytes per item, all little-endian.
constexpr uint32_t kDescriptorTag = abi::FourCC("oDsc");
constexpr size_t kItemBytes = 12;

// Descriptor errors of the interface.
constexpr abi::OSErr errMissingParameter = -1715;
constexpr abi::OSErr errWrongType = -1703;

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(word >> (8 * k)));
}

uint32_t GetWord(const uint8_t* in) {
    return uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
}

struct ReadToken {
    std::vector<DescriptorItem> items;
    size_t next = 0;                       // the item getKeyProc delivers next
    const DescriptorItem* current = nullptr;  // the item the value procs read
};

struct WriteToken {
    std::vector<DescriptorItem> items;
};

abi::PIReadDescriptor ORLO_HOST_CALL OpenRead(abi::PIDescriptorHandle descriptor,
                                             const abi::DescriptorKeyID*) {
    std::optional<std::vector<DescriptorItem>> items = DescriptorItems(descriptor);
    if (!items) return nullptr;
    auto token = std::make_unique<ReadToken>();
    token->items = std::move(*items);
    return token.release();
}

abi::OSErr ORLO_HOST_CALL CloseRead(abi::PIReadDescriptor token) {
    delete static_cast<ReadToken*>(token);
    return abi::noErr;
}

abi::Boolean ORLO_HOST_CALL GetKey(abi::PIReadDescriptor opaque, abi::DescriptorKeyID* key,
                                   abi::DescType* type, int32_t* flags) {
    auto* token = static_cast<ReadToken*>(opaque);
    if (!token) return false;
    if (token->next >= token->items.size()) {
        token->current = nullptr;
        return false;
    }
    token->current = &token->items[token->next++];
    if (key) *key = token->current->key;
    if (type) *type = token->current->type;
    if (flags) *flags = 0;
    return true;
}

abi::OSErr ORLO_HOST_CALL GetInteger(abi::PIReadDescriptor opaque, int32_t* value) {
    auto* token = static_cast<ReadToken*>(opaque);
    if (!token || !token->current) return errMissingParameter;
    if (token->current->type != abi::typeInteger) return errWrongType;
    if (value) *value = token->current->value;
    return abi::noErr;
}

abi::PIWriteDescriptor ORLO_HOST_CALL OpenWrite() { return new WriteToken; }

abi::OSErr ORLO_HOST_CALL PutInteger(abi::PIWriteDescriptor opaque, abi::DescriptorKeyID key,
                                     int32_t value) {
    auto* token = static_cast<WriteToken*>(opaque);
    if (!token) return abi::paramErr;
    token->items.push_back({key, abi::typeInteger, value});
    return abi::noErr;
}

abi::OSErr ORLO_HOST_CALL CloseWrite(abi::PIWriteDescriptor opaque, abi::PIDescriptorHandle* result) {
    std::unique_ptr<WriteToken> token(static_cast<WriteToken*>(opaque));
    if (!token) return abi::paramErr;
    abi::PIDescriptorHandle handle = NewDescriptor(token->items);
    if (!handle) return abi::memFullErr;
    if (result) {
        *result = handle;
    } else {
        DisposeHostHandle(handle);
    }
    return abi::noErr;
}

// The interface's current counts of read and write procs.
constexpr int16_t kReadDescriptorProcsCount = 18;
constexpr int16_t kWriteDescriptorProcsCount = 16;

}  // namespace

abi::ReadDescriptorProcs* HostReadDescriptorProcs() {
    static abi::ReadDescriptorProcs procs = [] {
        abi::ReadDescriptorProcs p{};
        p.readDescriptorProcsVersion = 0;
        p.numReadDescriptorProcs = kReadDescriptorProcsCount;
        p.openReadDescriptorProc = OpenRead;
        p.closeReadDescriptorProc = CloseRead;
        p.getKeyProc = GetKey;
        p.getIntegerProc = GetInteger;
        return p;
    }();
    return &procs;
}

abi::WriteDescriptorProcs* HostWriteDescriptorProcs() {
    static abi::WriteDescriptorProcs procs = [] {
        abi::WriteDescriptorProcs p{};
        p.writeDescriptorProcsVersion = 0;
        p.numWriteDescriptorProcs = kWriteDescriptorProcsCount;
        p.openWriteDescriptorProc = OpenWrite;
        p.closeWriteDescriptorProc = CloseWrite;
        p.putIntegerProc = PutInteger;
        return p;
    }();
    return &procs;
}

abi::PIDescriptorHandle NewDescriptor(const std::vector<DescriptorItem>& items) {
    std::vector<uint8_t> bytes;
    bytes.reserve(4 + kItemBytes * items.size());
    PutWord(bytes, kDescriptorTag);
    for (const DescriptorItem& item : items) {
        PutWord(bytes, item.key);
        PutWord(bytes, item.type);
        PutWord(bytes, uint32_t(item.value));
    }
    return NewHostHandle(bytes);
}

abi::PIDescriptorHandle NewSettingsDescriptor(const Block& block) {
    std::vector<DescriptorItem> items;
    for (int i = 0; i < kScriptingIntegers; ++i) {
        items.push_back({ScriptingKey(i), abi::typeInteger, ScriptingInteger(block.data(), i)});
    }
    return NewDescriptor(items);
}

std::optional<std::vector<DescriptorItem>> DescriptorItems(abi::PIDescriptorHandle descriptor) {
    if (!IsLiveHandle(descriptor)) return std::nullopt;
    const std::span<const uint8_t> bytes = HandleBytes(descriptor);
    if (bytes.size() < 4 || GetWord(bytes.data()) != kDescriptorTag || (bytes.size() - 4) % kItemBytes != 0) {
        return std::nullopt;
    }
    std::vector<DescriptorItem> items;
    for (size_t at = 4; at < bytes.size(); at += kItemBytes) {
        items.push_back({GetWord(&bytes[at]), GetWord(&bytes[at + 4]), int32_t(GetWord(&bytes[at + 8]))});
    }
    return items;
}

std::optional<Block> SettingsFromDescriptor(abi::PIDescriptorHandle descriptor) {
    const std::optional<std::vector<DescriptorItem>> items = DescriptorItems(descriptor);
    if (!items) return std::nullopt;
    Block block{};
    std::array<bool, kScriptingIntegers> seen{};
    for (const DescriptorItem& item : *items) {
        const uint32_t i = item.key - kScriptingKeyBase;
        if (item.type != abi::typeInteger || item.key < kScriptingKeyBase || i >= uint32_t(kScriptingIntegers)) {
            continue;
        }
        StoreScriptingInteger(block.data(), int(i), item.value);
        seen[i] = true;
    }
    for (bool present : seen) {
        if (!present) return std::nullopt;
    }
    return block;
}

}  // namespace orlo::hosts
