// The Windows module and the headless build's table are generated from one
// description; here the module's real resources, as windres laid them out,
// are held against the table byte for byte and in enumeration order.
#include <gtest/gtest.h>

#include <set>

#include "platform/module_resources.h"
#include "resources/embedded_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::ResourceId;

ResourceId Id(uint16_t number, const char* text) {
    return text ? ResourceId::Text(text) : ResourceId::Number(number);
}

std::string Describe(uint16_t number, const char* text) {
    return text ? std::string(text) : std::to_string(number);
}

TEST(ModuleResources, HoldTheBytesOfTheEmbeddedTable) {
    ASSERT_FALSE(resources::EmbeddedResources().empty());
    for (const auto& entry : resources::EmbeddedResources()) {
        SCOPED_TRACE(Describe(entry.typeNumber, entry.typeText) + "/" +
                     Describe(entry.nameNumber, entry.nameText));
        EXPECT_EQ(Copy(platform::FindModuleResource(Id(entry.typeNumber, entry.typeText),
                                                     Id(entry.nameNumber, entry.nameText))),
                  Bytes(entry.bytes, entry.bytes + entry.size));
    }
}

TEST(ModuleResources, EnumerateNamesInTheOrderOfTheEmbeddedTable) {
    std::set<std::string> typesSeen;
    for (const auto& typeEntry : resources::EmbeddedResources()) {
        const std::string type = Describe(typeEntry.typeNumber, typeEntry.typeText);
        if (!typesSeen.insert(type).second) continue;
        std::vector<std::string> fromTable;
        for (const auto& entry : resources::EmbeddedResources()) {
            if (entry.nameText && Describe(entry.typeNumber, entry.typeText) == type)
                fromTable.push_back(entry.nameText);
        }
        std::vector<std::string> fromModule;
        platform::EnumerateModuleResourceNames(
            Id(typeEntry.typeNumber, typeEntry.typeText),
            [&](const std::string& name) { fromModule.push_back(name); });
        EXPECT_EQ(fromModule, fromTable) << "type " << type;
    }
}

}  // namespace
}  // namespace orlo::test
