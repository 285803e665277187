// Least forms of what the display pages use of parts not built yet: the
// 3D page's route feed and the range and over-zoom windows on a page
// (nothing shown).
#include "frontend/fe_page_open.h"
#include "frontend/fe_pages.h"

QMX_Status wm_MngRouteChange3DWindow(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
