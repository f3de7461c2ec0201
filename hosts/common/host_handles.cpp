/*
 * Keeps blocks of bytes in one table and serves them to the plug-in through procs and to the host
 * through plain functions. A handle is the address of its record but is used as a key: Find looks
 * it up first, and an unknown one yields null, zero, an empty view or an error code. Both sides
 * share the table, so either can release what the other made.
 */
#include "hosts/common/host_handles.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace orlo::hosts {
namespace {

// The interface's handle procs carry no host context, so the table is process-wide.
struct HandleRecord {
    std::vector<uint8_t> bytes;
    int lockCount = 0;
};

std::unordered_map<abi::Handle, std::unique_ptr<HandleRecord>>& Handles() {
    static std::unordered_map<abi::Handle, std::unique_ptr<HandleRecord>> handles;
    return handles;
}

HandleRecord* Find(abi::Handle handle) {
    auto& handles = Handles();
    const auto found = handles.find(handle);
    return found == handles.end() ? nullptr : found->second.get();
}

abi::Handle ORLO_HOST_CALL NewProc(int32_t size) {
    if (size < 0) return nullptr;
    auto record = std::make_unique<HandleRecord>();
    try {
        record->bytes.assign(size_t(size), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Taken before the move, which empties `record`. The record sits on the heap, so its address
    // stays valid as a key while the map grows.
    abi::Handle handle = record.get();
    Handles().emplace(handle, std::move(record));
    return handle;
}

void ORLO_HOST_CALL DisposeProc(abi::Handle handle) { Handles().erase(handle); }

int32_t ORLO_HOST_CALL GetSizeProc(abi::Handle handle) {
    const HandleRecord* record = Find(handle);
    return record ? int32_t(record->bytes.size()) : 0;
}

abi::OSErr ORLO_HOST_CALL SetSizeProc(abi::Handle handle, int32_t size) {
    HandleRecord* record = Find(handle);
    if (!record || size < 0) return abi::paramErr;
    // A locked handle's bytes are in the plug-in's hands; moving them would pull them away.
    if (record->lockCount > 0 && size_t(size) > record->bytes.capacity()) return abi::memFullErr;
    try {
        // Shrinking keeps the capacity, so a locked handle of 100 bytes can go to 60 and back to
        // 100 without moving; bytes 60 to 99 are then zero.
        record->bytes.resize(size_t(size), 0);
    } catch (const std::bad_alloc&) {
        return abi::memFullErr;
    }
    return abi::noErr;
}

char* ORLO_HOST_CALL LockProc(abi::Handle handle, abi::Boolean) {
    HandleRecord* record = Find(handle);
    if (!record) return nullptr;
    ++record->lockCount;
    // An empty handle still locks to a valid address.
    if (record->bytes.capacity() == 0) record->bytes.reserve(1);
    return reinterpret_cast<char*>(record->bytes.data());
}

// Locks nest, so each one needs its own unlock before the bytes may move again. A surplus unlock
// is ignored and the count stays at zero.
void ORLO_HOST_CALL UnlockProc(abi::Handle handle) {
    HandleRecord* record = Find(handle);
    if (record && record->lockCount > 0) --record->lockCount;
}

void ORLO_HOST_CALL RecoverSpaceProc(int32_t) {}

constexpr int16_t kHandleProcsVersion = 1;
// Must match the number of procs listed in HostHandleProcs, where DisposeProc fills two slots.
constexpr int16_t kHandleProcsCount = 8;

}  // namespace

abi::HandleProcs* HostHandleProcs() {
    static abi::HandleProcs procs = {
        kHandleProcsVersion, kHandleProcsCount, NewProc, DisposeProc, GetSizeProc, SetSizeProc,
        LockProc,            UnlockProc,        RecoverSpaceProc, DisposeProc,
    };
    return &procs;
}

abi::Handle NewHostHandle(std::span<const uint8_t> bytes) {
    abi::Handle handle = NewProc(int32_t(bytes.size()));
    // If NewProc failed, the null handle is not in the table, so the copy is skipped and null is
    // returned.
    if (HandleRecord* record = Find(handle)) record->bytes.assign(bytes.begin(), bytes.end());
    return handle;
}

bool IsLiveHandle(abi::Handle handle) { return Find(handle) != nullptr; }

// The view points into the record's own bytes and ends when the handle is disposed of or its bytes
// move.
std::span<const uint8_t> HandleBytes(abi::Handle handle) {
    const HandleRecord* record = Find(handle);
    if (!record) return {};
    return std::span<const uint8_t>(record->bytes.data(), record->bytes.size());
}

void DisposeHostHandle(abi::Handle handle) { DisposeProc(handle); }

size_t LiveHandleCount() { return Handles().size(); }

}  // namespace orlo::hosts
