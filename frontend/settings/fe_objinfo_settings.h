// The settings the object information reads through the front end.
#pragma once

// PLTKLayerInfo, fe_xp_FillPLTKLayerInfo and WhichTBox are in
// frontend/fe_services.h, where the object information finds them.
#include "frontend/fe_services.h"

