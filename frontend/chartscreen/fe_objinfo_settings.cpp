// The presentation settings of the object information, read from the
// settings record, with the photo state of the current view.
#include "frontend/chartscreen/fe_objinfo_settings.h"

#include "chart/slots/cdt_context.h"
#include "chartdraw/task/drch_photo.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_context.h"
#include "frontend/settings/fe_main.h"

namespace {

// The front end's own photo search, apart from the drawing task's.
TopDownSearchState gPhotoSearch;
TopDownPhotoList gPhotoList;

}  // namespace

QMX_Status fe_xp_FillPLTKLayerInfo(PLTKLayerInfo *info)
{
  const ConstDB *db = FrontEndDBase.constDB;
  info->depthUnit = static_cast<int32_t>(fe_GetDepthUnitsFromConstDB());
  info->displayMode = static_cast<int32_t>(fe_GetDispModeFromConstDB());
  info->photoMode = 1;
  info->depthContour = 255;
  info->safetyContour = 0;
  if (db == nullptr) return QMX_SUCCESS;
  info->depthContour = fe_PCONST_GetDepthContour(db);
  info->safetyContour = fe_PCONST_GetSafetyContour(db);
  // The photo state the chart is drawn with (1 none, also in the
  // standard-window display; 2 over land; 3 everywhere), and 1 again when
  // no photo of the chart covers the current view.
  info->photoMode = fe_SUB_DrawPhotoMode(fe_PCONST_GetAerialPhotos(db), FrontEndDBase.fullChartDisplay);
  if (info->photoMode == 1) return QMX_SUCCESS;
  MapContext *map = nullptr;
  QMX_Status s = fe_GetMapContext(&map, 0);
  if (s != QMX_SUCCESS || map == nullptr) return s;
  s = drch_CheckAerialPhotoForCurrentView(&gPhotoSearch, &gPhotoList, map, 1);
  if (s == DRCH_NO_PHOTO) info->photoMode = 1;
  return s;
}
