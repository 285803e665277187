// The image reader's open files.
#pragma once

#include "kernel/qmx_status.h"

// Closes the image reader's open tiled-JPEG, JPEG 2000 and JPEG files, so
// that no handle on the card stays open; returns a status.
QMX_Status iitForceFileClose(void);
