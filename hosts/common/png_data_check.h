// A PNG's whole structure checked as its bytes stream past, holding none of
// its picture: the layout and every CRC (png_check.h), then what only the
// inflated data tells, which libvips's decoder leaves unchecked: the Adler-32
// that ends the zlib stream, and data that ends before the rows its header
// declares. It only reads the file, so it runs beside the decode.
#pragma once

#include <cstdint>

#include "hosts/common/png_check.h"

namespace orlo::hosts {

PngVerdict CheckPngData(ByteSource& file, uint64_t maxPixels);

}  // namespace orlo::hosts
