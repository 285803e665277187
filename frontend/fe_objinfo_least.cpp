// The presentation settings of the object information, read from the
// settings record.
#include "frontend/fe_constdb.h"
#include "frontend/fe_context.h"
#include "frontend/fe_main.h"
#include "frontend/fe_objinfo_settings.h"

QMX_Status fe_xp_FillPLTKLayerInfo(PLTKLayerInfo *info)
{
  const ConstDB *db = FrontEndDBase.constDB;
  info->depthUnit = static_cast<int32_t>(fe_GetDepthUnitsFromConstDB());
  info->displayMode = static_cast<int32_t>(fe_GetDispModeFromConstDB());
  info->photoMode = 1;
  info->depthContour = 255;
  info->safetyContour = 0;
  if (db != nullptr) {
    // The setting: 0 photos over land, 1 everywhere, 2 off.
    uint32_t photos = fe_PCONST_GetAerialPhotos(db);
    info->photoMode = photos == 0 ? 2 : photos == 1 ? 3 : 1;
    info->depthContour = fe_PCONST_GetDepthContour(db);
    info->safetyContour = fe_PCONST_GetSafetyContour(db);
  }
  return QMX_SUCCESS;
}
