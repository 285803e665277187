// The marker spot window: the picked marker's shape in its colour and its
// name, shown beside the cursor by the cursor picking.
#pragma once

#include "kernel/utilities/qmx_status.h"
#include "userdata/windows/mk_window.h"
#include "userdata/memory/rtm_page.h"

enum { MK_SPOT_W = 120, MK_SPOT_H = 29 };

extern MkDrawWindow wnMarkSpot;

// Fills the window (made when needed) with the marker's shape and name.
QMX_Status fe_PrintMarkerInfo(const RTMShapePoint *mark, MkDrawWindow *window);
// Clears and hides the window.
QMX_Status fe_RemoveMrkInfoWindow(void);
