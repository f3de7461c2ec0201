#pragma once

// orlo3d is written in terms of the host library that every host of the
// module shares: its names are orlo3d's own.
namespace orlo::hosts {}

namespace orlo::cli {
using namespace orlo::hosts;
}  // namespace orlo::cli
