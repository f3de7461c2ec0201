#include "tools/orlo3d/interrupt.h"

#include <csignal>

namespace orlo::cli {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnInterrupt(int signal) {
    requested = 1;
    std::signal(signal, SIG_DFL);
}

}  // namespace

void CatchInterrupt() { std::signal(SIGINT, OnInterrupt); }

bool InterruptRequested() { return requested != 0; }

}  // namespace orlo::cli
