// Looking resources up behaves as a Windows module does, in both builds.
#include <gtest/gtest.h>

#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::EnumerateModuleResourceNames;
using platform::FindModuleResource;
using platform::ResourceId;

struct Lookup {
    const char* what;
    ResourceId type;
    ResourceId name;
};

TEST(ModuleResourceLookup, AbsentResourcesAnswerNothing) {
    const std::vector<Lookup> absent = {
        {"unknown preset", ResourceId::Number(2000), ResourceId::Text("NO_SUCH_PRESET")},
        {"unknown PiPL id", ResourceId::Text("PIPL"), ResourceId::Number(16001)},
        {"preset name under another type", ResourceId::Number(2001), ResourceId::Text("BEHIND_BARS")},
        {"number where a name is stored", ResourceId::Number(2000), ResourceId::Number(16000)},
        {"name where a number is stored", ResourceId::Text("PIPL"), ResourceId::Text("BEHIND_BARS")},
        {"unknown type", ResourceId::Text("NONE"), ResourceId::Number(16000)},
        {"name that only starts like one", ResourceId::Number(2000), ResourceId::Text("BEHIND")},
        {"name that only extends one", ResourceId::Number(2000), ResourceId::Text("BEHIND_BARS_")},
    };
    for (const auto& lookup : absent)
        EXPECT_FALSE(FindModuleResource(lookup.type, lookup.name).has_value()) << lookup.what;
}

TEST(ModuleResourceLookup, TypesWithoutNamedResourcesEnumerateNothing) {
    for (const auto& type : {ResourceId::Number(2001), ResourceId::Text("PIPL")}) {
        int visits = 0;
        EnumerateModuleResourceNames(type, [&](const std::string&) { ++visits; });
        EXPECT_EQ(visits, 0) << type.text << type.number;
    }
}

TEST(ModuleResourceLookup, NamesAndTypesAreFoundRegardlessOfCase) {
    const Bytes preset = Copy(FindModuleResource(ResourceId::Number(2000), ResourceId::Text("BEHIND_BARS")));
    ASSERT_FALSE(preset.empty());
    EXPECT_EQ(Copy(FindModuleResource(ResourceId::Number(2000), ResourceId::Text("Behind_Bars"))), preset);
    const Bytes pipl = Copy(FindModuleResource(ResourceId::Text("PIPL"), ResourceId::Number(16000)));
    ASSERT_FALSE(pipl.empty());
    EXPECT_EQ(Copy(FindModuleResource(ResourceId::Text("pipl"), ResourceId::Number(16000))), pipl);
}

TEST(ModuleResourceLookup, HashTextNamesANumber) {
    EXPECT_EQ(Copy(FindModuleResource(ResourceId::Text("#2000"), ResourceId::Text("JALOUSIE"))),
              Copy(FindModuleResource(ResourceId::Number(2000), ResourceId::Text("JALOUSIE"))));
    EXPECT_EQ(Copy(FindModuleResource(ResourceId::Text("AETE"), ResourceId::Text("#16000"))).size(), 613u);
}

}  // namespace
}  // namespace orlo::test
