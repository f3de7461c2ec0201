// Headless side of the resource tests: the resources are linked in.
#include "tests/resources/module_under_test.h"

namespace orlo::test {

bool AttachModuleUnderTest(std::string&) { return true; }

}  // namespace orlo::test
