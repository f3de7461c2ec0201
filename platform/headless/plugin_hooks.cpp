// What a command-line host on Linux needs of the headless module beyond its
// entry: where the registry lives, and the module's resources, which a Windows
// host would read from the module file itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_registry.h"
#include "platform/module_resources.h"

namespace {

// "#2000" names a number, as in the Windows resource functions.
orlo::platform::ResourceId ParseResourceId(const char* text) {
    if (text && text[0] == '#') {
        char* end = nullptr;
        const unsigned long number = std::strtoul(text + 1, &end, 10);
        if (end && *end == '\0' && number <= 0xFFFF)
            return orlo::platform::ResourceId::Number(uint16_t(number));
    }
    return orlo::platform::ResourceId::Text(text ? text : "");
}

}  // namespace

#define ORLO_HOOK extern "C" __attribute__((visibility("default")))

ORLO_HOOK void OrloHeadlessUseRegistryFile(const char* path) {
    orlo::platform::headless::UseRegistryFile(path ? path : "");
}

ORLO_HOOK const void* OrloHeadlessFindResource(const char* type, const char* name, uint32_t* size) {
    auto bytes = orlo::platform::FindModuleResource(ParseResourceId(type), ParseResourceId(name));
    if (!bytes) return nullptr;
    if (size) *size = uint32_t(bytes->size());
    return bytes->data();
}

ORLO_HOOK void OrloHeadlessEnumResourceNames(const char* type, void (*visit)(const char* name, void* user),
                                             void* user) {
    if (!visit) return;
    orlo::platform::EnumerateModuleResourceNames(
        ParseResourceId(type), [&](const std::string& name) { visit(name.c_str(), user); });
}
