// Tides and currents: the fixed-point prediction engine and its interface.
#pragma once

#include "tides/tc_fixed.h"
