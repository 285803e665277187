// The own ship on the chart: symbol (four kinds, 16 turning steps) and the
// heading vector, XOR-drawn on the chart layout window; moved on every fix.
//
//   fe_UpdateShipCursor(ctx, 0);   // a new fix: the ship moves, the view follows
//   fe_CancelShipCursor(ctx);      // before the picture under it changes
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "gui/gui.h"

// The wind display word of the sailing page: 1 while wind data are
// available (the wind items are drawn), 0 while they are not.
extern int32_t WindDisplay;

// Picture of a course in 22.5-degree steps centred on each picture's
// direction: 11.2 gives 0, 11.3 gives 1, 354 gives 0.
int32_t fe_ShipPictureIndex(double course);
// Mode 0 draws again what was drawn last (erases it), 1 draws at (x, y) and
// keeps what it drew, 2 draws opaque in the plain ship colour. `course` is
// already turned by the chart rotation. An unknown icon is fatal 0x04000012.
QMX_Status fe_DrawShipCursor(FrontEndDB *ctx, double course, ToolkitWindow *window, int32_t cls, int32_t number,
                             int32_t x, int32_t y, int32_t mode);
// The five parallel rays of the heading vector from (x, y) to the edge of
// the 1024 x 1024 chart area: centre, -1, +1, -2, +2 pixels.
void fe_SUB_HeadingVectorLines(double course, int32_t x, int32_t y, DrawLineRecord out[5]);
// XOR-draws 3 of the rays (5 with display size 2) in colour a XOR b.
QMX_Status fe_SUB_DrawHeadingVector(ToolkitWindow *window, const DrawLineRecord *lines, uint16_t a, uint16_t b,
                                    int32_t displaySize);
QMX_Status fe_PlaceShipCursor(FrontEndDB *ctx);
QMX_Status fe_CancelShipCursor(FrontEndDB *ctx);
QMX_Status fe_SUB_UpdShipInNavStatus(FrontEndDB *ctx, int32_t force);
QMX_Status fe_SUB_UpdShipInPlanStatus(FrontEndDB *ctx);
QMX_Status fe_UpdateShipCursor(FrontEndDB *ctx, int32_t force);
QMX_Status fe_UpdateShipCursor(FrontEndDB *ctx);
// 1 not drawn, 2 drawn; the drawn vector.
int32_t fe_GetShipWord(void);
int32_t fe_GetHeadingVectorWord(void);
// The picture under the ship was cleared: nothing of it is drawn any more.
void fe_ForgetShipCursor(void);
