// Least forms of the display-page list and the 3D page
//: the page list of the situation and the recent-selection
// reset, nothing drawn.
#include "frontend/fe_pages.h"

#include "chart/cha_files.h"
#include "fishfinder/ff_services.h"
#include "frontend/fe_constdb.h"

namespace {

int32_t gPages[18];
int32_t gCount = 0;

void BuildList()
{
  static const int32_t kFfPremium[] = {21, 38, 25, 26, 20, 37, 29, 28, 13, 23, 39, 22, 40};
  static const int32_t kFf[] = {21, 38, 25, 26, 20, 22, 29, 13, 23, 40};
  static const int32_t kPremium[] = {21, 22, 25, 26, 20, 37, 13, 28, 23, 40};
  static const int32_t kNone[] = {21, 23, 25, 26, 20, 22, 13, 40};
  bool ff = feFFIsInCriticalError() == 0;
  bool premium = cha_IsZirconelChartLoaded() == 1;
  const int32_t *list = ff ? (premium ? kFfPremium : kFf) : (premium ? kPremium : kNone);
  gCount = ff ? (premium ? 13 : 10) : (premium ? 10 : 8);
  for (int32_t i = 0; i < gCount; ++i) gPages[i] = list[i];
}

}  // namespace

QMX_Status fe_InitSelectionInfo(FrontEndDB *)
{
  BuildList();
  return QMX_SUCCESS;
}

QMX_Status fe_InitRecentSelectionInfo(ConstDB *db)
{
  BuildList();
  uint32_t at = (uint32_t)gCount;
  for (int32_t i = 0; i < gCount; ++i) {
    if (gPages[i] == 23) {
      at = (uint32_t)i;
      break;
    }
  }
  cdb_SetU32(db, CDB_RECENT_ONE, 1);
  cdb_SetU32(db, CDB_PAGE23_POSITION, at);
  fe_PCONST_SetPrevFFStatus(db, feFFIsInCriticalError() != 0 ? 1 : 0);
  fe_PCONST_SetPrevZirconelStatus(db, (uint32_t)cha_IsZirconelChartLoaded());
  return QMX_SUCCESS;
}

QMX_Status wm_MngRouteChange3DWindow(FrontEndDB *, int32_t) { return QMX_SUCCESS; }
