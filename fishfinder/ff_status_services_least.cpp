// Least forms of what the status machines use here (replaced when this part
// is built).
#include "fishfinder/ff_status_services.h"

#include "frontend/task/fe_context.h"

QMX_Status ff_OpenLimitWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_UpdateFishFinderView(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status ff_OpenTransDepthPopUp(FrontEndDB *, int32_t *opened)
{
  *opened = 0;
  return QMX_SUCCESS;
}
QMX_Status wm_MngKeyboardFFWindow(const FeKeyEvent *, FrontEndDB *, int32_t *) { return FE_NOT_MINE; }
QMX_Status wm_UpdateFFWindow(void)
{
  fe_GetFrontendDB()->event = ME_NONE;
  return QMX_SUCCESS;
}
int32_t fe_FishfinderGain(FrontEndDB *) { return 0; }
int32_t fe_FishfinderRangeMode(FrontEndDB *) { return 0; }
QMX_Status wm_OpenFFWindow(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status wm_CloseFFWindow(FrontEndDB *) { return QMX_SUCCESS; }
