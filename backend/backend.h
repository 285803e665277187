// Back end: the NMEA 0183 library, and what the rest of the plotter may use
// of the input, output and navigation tasks.
#pragma once

#include "backend/nm_sentence.h"
#include "backend/nm_db.h"
// NMEA, navigation engine and AIS: what the rest of the plotter may use.
#pragma once

#include "backend/be_pages.h"
#include "backend/be_tasks.h"
