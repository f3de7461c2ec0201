#include <sys/mman.h>

#include <cstdio>

#include "hosts/common/picture_memory.h"

namespace orlo::hosts {
namespace {

constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
constexpr int kHugePageOrder = 9;  // 2 MiB in 4 KiB pages, as the kernel's free lists count
// Below this a buffer is left on small pages.
constexpr size_t kSmallestOnHugePages = 4 * kHugePage;

// The 2 MiB blocks free in every zone now, from the kernel's free lists: huge
// pages that can be had without compacting memory. 0 where it cannot be read.
size_t FreeHugePageBlocks() {
    std::FILE* file = std::fopen("/proc/buddyinfo", "r");
    if (!file) return 0;
    size_t blocks = 0;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        // "Node 0, zone   Normal   3835 4301 ...": free blocks of order 0, 1, ...
        const char* at = line;
        char zone[32];
        int consumed = 0;
        if (std::sscanf(at, "Node %*d, zone %31s%n", zone, &consumed) != 1) continue;
        at += consumed;
        unsigned long count = 0;
        for (int order = 0; std::sscanf(at, "%lu%n", &count, &consumed) == 1; ++order, at += consumed) {
            if (order >= kHugePageOrder) blocks += size_t(count) << (order - kHugePageOrder);
        }
    }
    std::fclose(file);
    return blocks;
}

}  // namespace

void ReservePixelMemory(std::vector<uint8_t>& pixels, size_t size) {
    std::vector<uint8_t>().swap(pixels);
    pixels.reserve(size);
    if (size < kSmallestOnHugePages) return;
    // Only where free huge pages are plenty: the buffer's own and as many for
    // everyone else.
    const auto start = reinterpret_cast<uintptr_t>(pixels.data());
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end <= first || FreeHugePageBlocks() < 2 * ((end - first) / kHugePage)) return;
    // Advice refused (no such pages here) leaves small pages.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace orlo::hosts
