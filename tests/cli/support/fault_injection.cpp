// Loaded into orlo3d with LD_PRELOAD, it makes faults that are hard to make
// from outside at the moment they matter:
//   ORLO_TEST_INTERRUPT_AFTER_RENAME_TO=NAME  SIGINT right after a rename onto
//     a file named NAME succeeds, as if Ctrl-C came the moment the output was
//     committed;
//   ORLO_TEST_DISK_FULL_UNDER=PREFIX  every write to a file whose path starts
//     with PREFIX (a folder and its slash, or the start of a file's name)
//     fails as on a full disk.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool OnFullDisk(int descriptor) {
    const char* folder = std::getenv("ORLO_TEST_DISK_FULL_UNDER");
    if (!folder || !*folder) return false;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    return std::strncmp(path, folder, std::strlen(folder)) == 0;
}

}  // namespace

// Exported whatever the build's default visibility, or they would interpose nothing.
#define ORLO_INTERPOSED extern "C" __attribute__((visibility("default")))

ORLO_INTERPOSED int rename(const char* from, const char* to) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    const char* wanted = std::getenv("ORLO_TEST_INTERRUPT_AFTER_RENAME_TO");
    const char* slash = std::strrchr(to, '/');
    const char* name = slash ? slash + 1 : to;
    if (result == 0 && wanted && std::strcmp(name, wanted) == 0) std::raise(SIGINT);
    return result;
}

ORLO_INTERPOSED ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (size > 0 && OnFullDisk(descriptor)) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, data, size);
}

ORLO_INTERPOSED ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (size > 0 && OnFullDisk(descriptor)) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, data, size, offset);
}

ORLO_INTERPOSED ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (size > 0 && OnFullDisk(descriptor)) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, data, size, offset);
}
