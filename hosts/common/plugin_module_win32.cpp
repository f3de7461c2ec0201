// The Windows plug-in module: a DLL whose resources Windows reads for us and
// whose registry is the system's.
#include <windows.h>
#include <io.h>

#include <array>
#include <cstdio>

#include "hosts/common/host_error.h"
#include "hosts/common/plugin_module.h"

namespace orlo::hosts {
namespace {

// "#2000" names the numeric resource 2000; anything else is a string name.
struct WindowsResourceName {
    // "#2000" sets id to 2000, while "#", "#12a" and "#70000" leave id null and are looked up as
    // text. A numeric resource identifier has 16 bits, hence the bound of 0xFFFF.
    explicit WindowsResourceName(const std::string& spelled) : text(spelled) {
        if (spelled.size() > 1 && spelled[0] == '#') {
            unsigned long number = 0;
            bool digits = true;
            for (size_t i = 1; i < spelled.size(); ++i) {
                if (spelled[i] < '0' || spelled[i] > '9') digits = false;
                else number = number * 10 + unsigned(spelled[i] - '0');
                // Once cleared, `digits` is not set again, so `number` may wrap on a very long
                // spelling without effect.
                if (number > 0xFFFF) digits = false;
            }
            if (digits) id = MAKEINTRESOURCEA(WORD(number));
        }
    }
    // The pointer may lead into `text`, so the object has to stay alive during the Windows call
    // that uses it; the callers below keep theirs in local variables.
    LPCSTR Get() const { return id ? id : text.c_str(); }
    std::string text;
    LPCSTR id = nullptr;
};

std::string SystemMessage(DWORD code) {
    char* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast argument, which is why LocalFree must release it. Inserts are ignored
    // because no arguments are supplied for them.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    std::string message = length ? std::string(buffer, length) : "error " + std::to_string(code);
    if (buffer) LocalFree(buffer);
    // System messages usually end in a full stop and a line break, which would look wrong inside
    // the parentheses where the constructor puts the text.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR user) {
    auto* names = reinterpret_cast<std::vector<std::string>*>(user);
    // For a numeric name the pointer's value is the number itself and must not be dereferenced. It
    // is spelled back as "#2000", the form WindowsResourceName accepts, so a listed name can be
    // passed to ResourceBytes.
    if (IS_INTRESOURCE(name)) {
        std::string number = "#";
        number += std::to_string(reinterpret_cast<uintptr_t>(name));
        names->push_back(std::move(number));
    } else {
        names->emplace_back(name);
    }
    return TRUE;
}

#if defined(_WIN64)
// A process can load only modules of its own architecture, so each build offers a single key.
constexpr std::array<abi::OSType, 1> kEntryKeys = {abi::FourCC("8664")};
#else
constexpr std::array<abi::OSType, 1> kEntryKeys = {abi::FourCC("wx86")};
#endif

}  // namespace

PluginModule::PluginModule(const std::filesystem::path& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw HostError(path.string() + ": plug-in module not found");
    // LOAD_WITH_ALTERED_SEARCH_PATH is defined only for an absolute path, so the path is made
    // absolute first; the path as given is used only if that fails.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The module's own folder is searched for the DLLs it depends on.
    handle_ = LoadLibraryExW((error ? path : absolute).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!handle_) {
        throw HostError(path.string() + ": cannot load the plug-in module (" + SystemMessage(GetLastError()) + ")");
    }
}

PluginModule::~PluginModule() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

std::optional<std::span<const uint8_t>> PluginModule::ResourceBytes(const std::string& type,
                                                                   const std::string& name) const {
    const HMODULE module = static_cast<HMODULE>(handle_);
    const WindowsResourceName typeName(type), resourceName(name);
    // FindResourceA takes the name before the type, the reverse of this method's parameters.
    HRSRC info = ::FindResourceA(module, resourceName.Get(), typeName.Get());
    if (!info) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    // The bytes lie in the loaded module's own memory and need no release, but the span dangles
    // once the destructor has freed the library.
    return std::span<const uint8_t>(static_cast<const uint8_t*>(data), SizeofResource(module, info));
}

std::vector<std::string> PluginModule::ResourceNames(const std::string& type) const {
    std::vector<std::string> names;
    const WindowsResourceName typeName(type);
    // The callback runs before this call returns, so handing it a local vector is enough. A type
    // the module lacks leaves the list empty.
    EnumResourceNamesA(static_cast<HMODULE>(handle_), typeName.Get(), CollectName,
                       reinterpret_cast<LONG_PTR>(&names));
    return names;
}

void* PluginModule::Symbol(const std::string& name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name.c_str()));
}


// A Windows module shows its message boxes itself; under Wine without a display
// they return at once.
void PluginModule::CaptureMessages(std::vector<std::string>*) const {}

const char* DefaultPluginFileName() { return "Orlo2000.8bf"; }

std::filesystem::path ExecutableDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return std::filesystem::current_path();
        // A truncated path returns the full buffer size, while one that fits returns its length
        // without the terminator, which is smaller. Equality therefore means too small, and the
        // buffer grows from 260 to 520, 1040 and so on.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::span<const abi::OSType> EntryArchitectureKeys() { return kEntryKeys; }

bool RegistryFileHonoured() { return false; }

std::optional<std::filesystem::path> DefaultRegistryFile() { return std::nullopt; }

bool StderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace orlo::hosts
