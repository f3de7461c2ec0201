#pragma once
#include "host/filter_context.h"
