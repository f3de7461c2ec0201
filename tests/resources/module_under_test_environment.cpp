#include <gtest/gtest.h>

#include "tests/resources/module_under_test.h"

namespace {

class ModuleUnderTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(orlo::test::AttachModuleUnderTest(error)) << error;
    }
};

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new ModuleUnderTestEnvironment);

}  // namespace
