// Windows side: the one place where the drawing suite calls Win32 itself.
#include <windows.h>

#include "tests/platform/test_module.h"

namespace orlo::test {

void* TestModuleInstance() { return GetModuleHandleA(nullptr); }

}  // namespace orlo::test
