// Least forms of the data pages and of the bearing line and range marker.
#include "menus/mm_page_services.h"

QMX_Status wm_OpenBarometerWindow(FrontEndDB *) { return QMX_SUCCESS; }
QMX_Status wm_CloseBarometerWindow(FrontEndDB *) { return QMX_SUCCESS; }

uint32_t ESWin_Info[4];
QMX_Status fe_InitESGraph(uint32_t *record)
{
  for (int i = 0; i < 4; ++i) record[i] = 0;
  return QMX_SUCCESS;
}
QMX_Status fe_UpdateWinESGraph(FrontEndDB *, int32_t) { return QMX_SUCCESS; }

