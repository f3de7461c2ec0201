/*
 * The handler only sets a flag and restores the default action, so running code must poll to stop.
 */
#include "hosts/common/interrupt.h"

#include <csignal>

namespace orlo::hosts {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnInterrupt(int signal) {
    requested = 1;
    std::signal(signal, SIG_DFL);
}

}  // namespace

void CatchInterrupt() { std::signal(SIGINT, OnInterrupt); }

bool InterruptRequested() { return requested != 0; }

}  // namespace orlo::hosts
