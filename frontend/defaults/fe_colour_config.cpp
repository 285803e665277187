// The display mode: object colours of the settings record and the scheme
// colours of the chart.
#include "frontend/defaults/fe_colour_config.h"

#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_scheme.h"
#include "frontend/hooks/fe_hooks.h"

QMX_Status fe_ResetObjectsColorConfig(ConstDB *db)
{
  // Sea, coast, geographic names, map contours, ship cursor, manual cursor,
  // highways, other roads, route, track, default track, marker, marine
  // icons, port-service icons (0x104-0x11E).
  static const uint16_t kColours[] = {0xFFFE, 0x0000, 0x0000, 0x8000, 0xF800, 0xF800, 0xF800,
                                      0x0400, 0x000E, 0xF81F, 0xF81F, 0xF81F, 0x000E, 0x000E};
  uint32_t offset = CDB_SEA_COLOR;
  for (uint16_t c : kColours) {
    cdb_SetU16(db, offset, c);
    offset += 2;
  }
  fe_SetTransparentColor(fe_PCONST_GetSeaColor(db));
  return QMX_SUCCESS;
}

QMX_Status COL_SetObjectsColorConfig(ConstDB *db)
{
  const uint32_t mode = fe_PCONST_GetDispMode(db);
  const bool us = fe_PCONST_GetPresentationINT(db) == 1;
  fe_SetSchemeColours(static_cast<int32_t>(mode), us ? 1 : 0);
  const bool dark = mode == 2;
  fe_PCONST_SetCoastColor(db, dark ? 0xFFE0 : 0x0000);
  fe_PCONST_SetGeoNamesColor(db, dark ? 0xFFFF : 0x0000);
  fe_PCONST_SetRouteColor(db, dark ? 0x07E0 : 0x000E);
  fe_PCONST_SetSeaColor(db, 0xFFFE);
  fe_PCONST_SetMarineIconColor(db, 0x000E);
  fe_PCONST_SetPortServIconColor(db, 0x000E);
  fe_SetTransparentColor(fe_PCONST_GetSeaColor(db));
  // The data windows beside the chart and the cursor's coordinate windows
  // follow it into the night.
  const QMX_Status st = fe_SetCoordsWindowsPalette(mode);
  if (qmx_IsFatal(st)) return st;
  return fe_HookRun(FE_HOOK_PALETTE, nullptr, static_cast<int32_t>(mode));
}
