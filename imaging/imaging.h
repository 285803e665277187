// Images and terrain datasets: what the rest of the plotter may use.
#pragma once

#include "imaging/iit_files.h"
#include "imaging/iit_toolkit.h"
#include "imaging/itl_image.h"
