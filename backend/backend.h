// Back end: NMEA, navigation engine and AIS — what the rest of the plotter
// may use.
#pragma once

#include "backend/ais_input.h"
#include "backend/ais_table.h"
