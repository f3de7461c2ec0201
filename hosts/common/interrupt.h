// Ctrl-C: the first press asks the run to stop at the next chance (the render's
// abort test, the picture reader's and writer's progress), so that the progress
// line is ended and no file is left half written; a second press ends the
// process at once.
#pragma once

namespace orlo::hosts {

inline constexpr int kExitInterrupted = 130;  // what shells report for SIGINT

void CatchInterrupt();
bool InterruptRequested();

}  // namespace orlo::hosts
