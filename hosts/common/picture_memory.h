// Memory for a picture's pixels. A 24-megapixel buffer on small pages takes
// some 18,000 page faults as it is first written, which costs a run more than
// copying the picture; on huge pages it takes a few dozen. A system short of
// free huge pages would stall the fault to make them, for longer still, so
// they are asked for only where they are free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orlo::hosts {

// `pixels` emptied, with room for `size` bytes, on huge pages where the
// system has them free.
void ReservePixelMemory(std::vector<uint8_t>& pixels, size_t size);

}  // namespace orlo::hosts
