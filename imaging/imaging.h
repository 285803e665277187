// Images and terrain datasets: what the rest of the plotter may use.
#pragma once

#include "imaging/reader/iit_files.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/transform/itl_image.h"
