// The module whose bitmaps the drawing tests load: the test program itself,
// which carries the test bitmaps as resources on Windows and as its resource
// table in the headless build.
#pragma once

namespace orlo::test {

void* TestModuleInstance();

}  // namespace orlo::test
