// Loaded into orlo3d with LD_PRELOAD: right after a rename onto a file named
// $ORLO_TEST_INTERRUPT_AFTER_RENAME_TO succeeds, the process gets SIGINT, as if
// Ctrl-C came the moment the output was committed.
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

// Exported whatever the build's default visibility, or it would interpose nothing.
extern "C" __attribute__((visibility("default"))) int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    const char* wanted = std::getenv("ORLO_TEST_INTERRUPT_AFTER_RENAME_TO");
    const char* slash = std::strrchr(to, '/');
    const char* name = slash ? slash + 1 : to;
    if (result == 0 && wanted && std::strcmp(name, wanted) == 0) std::raise(SIGINT);
    return result;
}
