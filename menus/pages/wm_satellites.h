// The satellites page (data page 23): sky plot, twelve signal rows, fix
// line, position, course and speed, variation, altitude, date and time.
// Satellite data are asked of the navigation engine while it is open.
//
//   fe_OpenSatellitesWindow(ctx);     // drawn, data asked for
//   fe_UpdateSatellitesWindow(ctx);   // on new data
//   fe_CloseSatellitesWindow(ctx);    // hidden, request cancelled
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

QMX_Status fe_OpenSatellitesWindow(FrontEndDB *frontEnd);
QMX_Status fe_UpdateSatellitesWindow(FrontEndDB *frontEnd);
QMX_Status fe_CloseSatellitesWindow(FrontEndDB *frontEnd);

QMX_Status fe_SUB_DrawSatellitesCircles(void);
QMX_Status fe_SUB_DrawCardinalTicks(void);
QMX_Status fe_SUB_DrawSatSnrLines(void);
QMX_Status fe_SUB_DrawSnrValueContainer(int32_t x, int32_t y);
QMX_Status fe_SUB_DrawSatellitesIcon(int32_t x, int32_t y, int32_t number, int32_t used);
QMX_Status fe_SUB_PrintSnrValue(int32_t x, int32_t y, int32_t snr, int32_t used);
QMX_Status fe_SUB_SetDefaultTimeFormat(void);
QMX_Status fe_SUB_UpdateSatsNumData(FrontEndDB *frontEnd);

// The texts and places the page draws: a satellite number ("--" for 0,
// two digits at least), an SNR value (two blanks when negative, two digits
// with zero fill), an icon's corner on the sky plot, the date
// ("5  Jan 07"; false for a month outside 1-12).
void fe_SUB_SatelliteNumberText(int32_t number, char out[8]);
void fe_SUB_SnrText(int32_t snr, char out[8]);
void fe_SUB_SkyPosition(int32_t elevation, int32_t azimuth, int32_t *x, int32_t *y);
bool fe_SUB_DateText(int32_t date, char out[16]);
// The language string of the fix line for the fix state, the mode sentence's
// mode ('2', '3', 0 none) and the fix sentence's quality ('1'-'3', 0 none)
// and their arrival flags (cleared as they are used); `current` when the
// line stays as it is.
int32_t fe_SUB_FixLineText(int32_t fixState, char mode, char quality, int32_t *gsaArrived, int32_t *ggaArrived,
                           int32_t current);

// The page's window (for the picture tests).
ToolkitWindow *wm_SatellitesWindow(void);
