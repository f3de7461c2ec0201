// Headless side: one module, whose resource table the suite links in.
#include "tests/platform/test_module.h"

namespace orlo::test {

void* TestModuleInstance() { return nullptr; }

}  // namespace orlo::test
