// The display mode applied from the settings record: the object colours of
// the record, the scheme colours of the chart, the palette of the cursor's
// coordinate windows and of the data windows.
//
//   fe_PCONST_SetDispMode(db, 2);
//   COL_SetObjectsColorConfig(db);   // the dark scheme on every window
#pragma once

#include "kernel/utilities/qmx_status.h"

struct ConstDB;

// Applies the display mode of the settings record (1, 2 or 3; 2 the dark
// scheme): the colours of coast, names and route, the scheme colours of the
// chart, and the sea, marine-icon and port-service colours; the sea colour
// becomes the transparent colour.
QMX_Status COL_SetObjectsColorConfig(ConstDB *record);
// The factory object colours of the settings record; the sea colour becomes
// the transparent colour.
QMX_Status fe_ResetObjectsColorConfig(ConstDB *db);
