// The earlier name of HostError, for the users not yet moved to it.
#pragma once

#include "hosts/common/host_error.h"

namespace orlo::hosts {

using CliError = HostError;

}  // namespace orlo::hosts
