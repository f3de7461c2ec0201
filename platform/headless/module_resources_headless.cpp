// Module resources of the headless build: the embedded table generated from the
// same description as the Windows module's resources, looked up the way
// Windows looks them up.
#include "platform/module_resources.h"

#include <cctype>
#include <charconv>

#include "resources/embedded_resources.h"

namespace orlo::platform {
namespace {

void* g_moduleInstance = nullptr;

// Windows reads a string "#123" as the number 123.
ResourceId Normalised(const ResourceId& id) {
    if (id.text.size() < 2 || id.text[0] != '#') return id;
    unsigned value = 0;
    const char* first = id.text.data() + 1;
    const char* last = id.text.data() + id.text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value > 0xFFFF) return id;
    return ResourceId::Number(uint16_t(value));
}

// Names are compared regardless of case, as Windows does ("main" finds MAIN).
bool SameText(const char* stored, const std::string& wanted) {
    size_t i = 0;
    for (; stored[i] != '\0'; ++i) {
        if (i == wanted.size()) return false;
        if (std::toupper(static_cast<unsigned char>(stored[i])) !=
            std::toupper(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return i == wanted.size();
}

bool Matches(uint16_t number, const char* text, const ResourceId& id) {
    if (id.text.empty()) return text == nullptr && number == id.number;
    return text != nullptr && SameText(text, id.text);
}

}  // namespace

std::optional<std::span<const uint8_t>> FindModuleResource(const ResourceId& type,
                                                          const ResourceId& name) {
    const ResourceId wantedType = Normalised(type);
    const ResourceId wantedName = Normalised(name);
    for (const auto& entry : resources::EmbeddedResources()) {
        if (Matches(entry.typeNumber, entry.typeText, wantedType) &&
            Matches(entry.nameNumber, entry.nameText, wantedName))
            return std::span<const uint8_t>(entry.bytes, entry.size);
    }
    return std::nullopt;
}

void EnumerateModuleResourceNames(const ResourceId& type,
                                  const std::function<void(const std::string&)>& visit) {
    const ResourceId wantedType = Normalised(type);
    // The table is already in the module's order.
    for (const auto& entry : resources::EmbeddedResources()) {
        if (entry.nameText != nullptr && Matches(entry.typeNumber, entry.typeText, wantedType))
            visit(entry.nameText);
    }
}

void SetModuleInstance(void* instance) { g_moduleInstance = instance; }

void* ModuleInstance() { return g_moduleInstance; }

}  // namespace orlo::platform
