// Least forms of the data pages and of the bearing line and range marker.
#include "menus/mm_page_services.h"

namespace {
constexpr QMX_Status kNothing = 0x140000A4u;
}

QMX_Status wm_SLCFGWND_Open(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status wm_SLCFGWND_Close(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_OpenSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status fe_CloseSatellitesWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_OpenRunway(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_CloseRunway(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_OpenBarometerWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_CloseBarometerWindow(FrontEndDB *) { return QMX_SUCCESS; }

uint32_t ESWin_Info[4];
QMX_Status fe_InitESGraph(uint32_t *record)
{
  for (int i = 0; i < 4; ++i) record[i] = 0;
  return QMX_SUCCESS;
}
QMX_Status fe_UpdateWinESGraph(FrontEndDB *, int32_t) { return QMX_SUCCESS; }

QMX_Status en_VRM_Clear(FrontEndDB *) { return kNothing; }
QMX_Status en_EBL_ClearLine(FrontEndDB *) { return kNothing; }
QMX_Status en_VRM_AddWpt(FrontEndDB *) { return kNothing; }
QMX_Status en_EBL_Confirm(FrontEndDB *) { return kNothing; }
QMX_Status en_VRM_Change(FrontEndDB *, int32_t) { return kNothing; }
QMX_Status en_EBL_Start(FrontEndDB *, int32_t) { return kNothing; }
QMX_Status en_EBL_Stop(FrontEndDB *) { return kNothing; }
QMX_Status en_VRM_Start(FrontEndDB *) { return kNothing; }
int32_t en_EBL_StatusOf(int32_t) { return 0; }
QMX_Status en_BODWIN_Update(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status en_RNGWIN_Update(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
QMX_Status en_BODWIN_Close(void) { return QMX_SUCCESS; }
QMX_Status en_RNGWIN_Close(void) { return QMX_SUCCESS; }
