// Back end: the NMEA 0183 library, and what the rest of the plotter may use
// of the input, output and navigation tasks.
#pragma once

#include "backend/nm_sentence.h"
#include "backend/nm_db.h"
#include "backend/nm_decode.h"
#include "backend/nm_encode.h"
