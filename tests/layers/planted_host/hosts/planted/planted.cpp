#include "host/abi/filter_interface.h"
#include "host/filter_context.h"
