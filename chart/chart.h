// Chart data access: what the rest of the plotter may use.
#pragma once

#include "chart/dc_file.h"
