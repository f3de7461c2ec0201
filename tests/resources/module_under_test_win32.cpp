// Windows side of the resource tests: the one place where the suite itself
// calls Win32. It loads the module named by ORLO_RESOURCE_MODULE from the
// folder of the test program (the build puts both in bin/), as a data file so
// that none of its code runs, and hands it to the platform as the instance.
#include <windows.h>

#include "platform/module_resources.h"
#include "tests/resources/module_under_test.h"

namespace orlo::test {

bool AttachModuleUnderTest(std::string& error) {
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        error = "cannot find the test program's folder";
        return false;
    }
    std::string path(program, length);
    path.erase(path.find_last_of("\\/") + 1);
    path += ORLO_RESOURCE_MODULE;
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    platform::SetModuleInstance(module);
    return true;
}

}  // namespace orlo::test
