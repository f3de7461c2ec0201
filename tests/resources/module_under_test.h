// The module whose resources the suite reads. The Windows side loads the built
// module from the suite's own folder and makes it the module instance; the
// headless side has the embedded table and nothing to load.
#pragma once

#include <string>

namespace orlo::test {

bool AttachModuleUnderTest(std::string& error);

}  // namespace orlo::test
