// The headless module keeps its registry in a settings store, an SQLite file;
// orlo3d checks the file before a run and names it in every complaint.
#include <array>

#include "host/registry_access.h"
#include "platform/headless/headless_registry.h"
#include "hosts/common/host_error.h"
#include "hosts/common/import_presets.h"
#include "hosts/common/plugin_module.h"
#include "hosts/common/settings_store.h"
#include "platform/headless/module_hooks.h"

namespace orlo::hosts {
namespace {

namespace hl = platform::headless;

namespace hooks = platform::headless::hooks;

// Room for the reason a hook of the module writes; each hook is also handed the size.
constexpr size_t kReasonCapacity = 512;

// Heads the message with the store's path, so that each complaint names its file. A registry
// script in the store's place also gets the command that imports it.
[[noreturn]] void ThrowFault(const std::filesystem::path& store, hl::StoreFault fault, const std::string& reason) {
    std::string message = store.string() + ": " + reason;
    if (fault == hl::StoreFault::RegistryScript) {
        message += " (to bring its presets in: orlo3d import-presets " + store.string() + ")";
    }
    throw HostError(message);
}

}  // namespace

// With `fresh` set, a store file named in the options is ignored as well, so these runs get no
// store whichever file was given.
std::optional<std::filesystem::path> SettingsStorePath(const ModuleOptions& options) {
    if (options.fresh) return std::nullopt;  // an empty registry in memory, and nothing stored
    return options.registry.empty() ? DefaultRegistryFile() : std::optional<std::filesystem::path>(options.registry);
}

// Tries to open for writing first and turns to reading only when the fault is Unwritable. None
// comes back both when there is no store and when it can be written; a text means the run reads
// its settings but stores nothing.
std::optional<std::string> AttachSettingsStore(const PluginModule& module, const ModuleOptions& options) {
    const std::optional<std::filesystem::path> store = SettingsStorePath(options);
    if (!store) return std::nullopt;  // no home: the module keeps its registry in memory
    AdoptEarlierRegistryFile(*store);
    const auto open = RequiredHook<hooks::OpenRegistryStore>(module, hooks::kOpenRegistryStore, "to keep settings in a store");
    std::array<char, kReasonCapacity> reason{};
    const int fault = open(store->c_str(), reason.data(), reason.size());
    if (fault == int(hl::StoreFault::None)) return std::nullopt;
    // Looked up without RequiredHook, so a module that lacks the hook for reading gives null here
    // and the next line reports the first fault instead.
    const auto read = reinterpret_cast<hooks::OpenRegistryStore>(module.Symbol(hooks::kOpenRegistryStoreForReading));
    // A fault other than Unwritable would not be cured by opening for reading, so it ends the run
    // here.
    if (fault != int(hl::StoreFault::Unwritable) || !read) ThrowFault(*store, hl::StoreFault(fault), reason.data());
    // A second buffer, because the note returned below still quotes the first reason: why the
    // store could not be written.
    std::array<char, kReasonCapacity> readReason{};
    const int readFault = read(store->c_str(), readReason.data(), readReason.size());
    if (readFault != int(hl::StoreFault::None)) ThrowFault(*store, hl::StoreFault(readFault), readReason.data());
    return store->string() + ": " + reason.data() + ", so the settings of this run are not stored as \"Last Used\"";
}

// Says nothing when there is no store or the module does not offer the hook. A result other than
// zero from the hook means a change was lost, and the buffer then says why.
void CheckSettingsSaved(const PluginModule& module, const ModuleOptions& options) {
    const std::optional<std::filesystem::path> store = SettingsStorePath(options);
    const auto failure = reinterpret_cast<hooks::RegistryStoreFailure>(module.Symbol(hooks::kRegistryStoreFailure));
    if (!store || !failure) return;
    std::array<char, kReasonCapacity> reason{};
    if (failure(reason.data(), reason.size())) {
        throw HostError(store->string() + ": the settings of this run could not be saved: " + reason.data());
    }
}

void OpenStoreForReading(const std::optional<std::filesystem::path>& store) {
    // Reset before the test for a store, so that without one the process is left with an empty
    // registry and not with values of a store opened earlier.
    hl::ResetRegistry();
    if (!store) return;
    AdoptEarlierRegistryFile(*store);
    const hl::StoreOpening opening = hl::OpenRegistryStore(store->string(), hl::StoreAccess::ReadOnly);
    if (!opening) ThrowFault(*store, opening.fault, opening.reason);
}

void OpenStoreForWriting(const std::optional<std::filesystem::path>& store) {
    hl::ResetRegistry();
    if (!store) return;
    AdoptEarlierRegistryFile(*store);
    const hl::StoreOpening opening = hl::OpenRegistryStore(store->string(), hl::StoreAccess::ReadWrite);
    if (!opening) ThrowFault(*store, opening.fault, opening.reason);
}

// Opens the store, gathers the values into rows, hands them over in a single call and detaches.
// One call for all rows is what lets a failure leave none of them stored; writing them one by one
// would lose that.
std::string StorePluginValues(const ModuleOptions& options, std::span<const PluginValue> values) {
    const std::optional<std::filesystem::path> store = SettingsStorePath(options);
    // Unlike attaching for a run, an import has no use without a file to write, so a missing store
    // is an error here.
    if (!store) throw HostError("no settings store: give --registry FILE, or set HOME");
    const hl::StoreOpening opening = hl::OpenRegistryStore(store->string(), hl::StoreAccess::ReadWrite);
    if (!opening) ThrowFault(*store, opening.fault, opening.reason);
    // The headless module may always write the machine root, so it keeps its
    // settings there, whatever root the script came from.
    std::vector<hl::StoreValue> rows;
    for (const PluginValue& value : values) {
        rows.push_back({platform::RegistryRoot::LocalMachine, value.key, value.name, value.type, value.data});
    }
    const std::string failure = hl::WriteRegistryValues(rows);
    // Comes before the failure is looked at, so that the process is detached on both ways out. The
    // reason is a string of its own and outlives the reset.
    hl::ResetRegistry();  // detached from the store again
    if (!failure.empty()) throw HostError(store->string() + ": nothing imported: " + failure);
    return store->string();
}

}  // namespace orlo::hosts
