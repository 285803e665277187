// The settings the object information reads through the front end.
#pragma once

// The record and WhichTBox are the chart drawing's (chartdraw/upcalls/drch_upcalls.h);
// the shell hands the filling below to it.
#include "chartdraw/upcalls/drch_upcalls.h"
#include "frontend/fe_services.h"

// Fills the info from the settings record. Success.
QMX_Status fe_xp_FillPLTKLayerInfo(PLTKLayerInfo *info);
