// The data windows of the chart screen: the value fields every data window
// shows its numbers with (wu_ and fe_ sets), the navigation data set
// (waypoint and generic forms, route end), the trip window and its log, the
// plan-status windows (ship to cursor, insert and delete/move help), the
// range window and the ship-information page. Their refresh on new
// back-end data, with the data pages', is fe_UpdateNavWindows
// (mm_status_services.h).
//
// Everything runs in the front-end task. Values come from the front end's
// context (the last back-end bodies it keeps) and the settings record; the
// route page is locked around every read of route points.
//
//   wu_UpdateDistance(2.5, 3, 1, &win, 0, 0, 2, 0);   // "2.88" and "Mi"
#pragma once

#include <cstdint>

#include "frontend/format/fe_value_fields.h"  // WuAngleDescr, WuSpeedDescr, the label kinds
#include "gui/gui.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"

struct FrontEndDB;

// ---- Value fields --------------------------------------------------------------------------

// The value (display units) in update field `field` (none when < 0), or
// its bad-value marker when bad is 1; then label `label` (none when < 0):
// a language label becomes labelId, or a blank (15) when bad; a text
// label always labelId.
QMX_Status wu_UpdateValAndLabel(ToolkitWindow *w, int32_t field, int32_t label, double value, int32_t labelId,
                                int32_t labelKind, int32_t bad);
// As wu_UpdateValAndLabel, but a language label keeps its text when bad.
QMX_Status fe_UpdateValAndLabel(ToolkitWindow *w, int32_t field, int32_t label, double value, int32_t labelId,
                                int32_t labelKind, int32_t bad);
// An HHMMSS time to go labelled "H" and "'" (one hour or more) or "'" and
// the double-quote sign; the marker when closingSpeed <= 0.0005 or the
// time is negative.
QMX_Status wu_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel);
// A distance in nautical miles shown in unit 1/2 NM, 3 statute miles, 4 km;
// valid != 1 shows nothing. Another unit: WU_UNKNOWN_UNIT.
QMX_Status wu_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad);
QMX_Status wu_UpdateAngle(const WuAngleDescr *d, int32_t bad);
// The angle as wu_UpdateAngle shows it (magnetic through the variation, or
// true) and its label id; WU_UNKNOWN_UNIT for another angle mode. For
// windows that print their values as text.
QMX_Status wu_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId);
QMX_Status fe_UpdateAngle(const WuAngleDescr *d, int32_t bad);
QMX_Status wu_UpdateSpeed(const WuSpeedDescr *d, int32_t bad);
// The speed as wu_UpdateSpeed shows it in the unit asked, and its label id;
// WU_UNKNOWN_UNIT for another unit.
QMX_Status wu_SpeedValue(const WuSpeedDescr *d, int32_t bad, double *value, int32_t *labelId);
QMX_Status fe_UpdateSpeed(const WuSpeedDescr *d, int32_t bad);
// A text in draw area `area`: cleared, printed with transparency (at the
// position; wu_UpdateTime at (5, 0)), copied to the screen when refresh is 1.
QMX_Status wu_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh);
QMX_Status wu_UpdateTime(ToolkitWindow *w, int32_t area, const char *text, FontRecord font, uint16_t transparent,
                         int32_t refresh);
// The name of a route point (at most 6 characters, numbered form), "----"
// without a point; read with the route page locked, never refreshed.
QMX_Status fe_RefreshWptName(ToolkitWindow *w, int32_t area, const FontRecord *font, const RTMShapePoint *point,
                             PointRecord position);
uint32_t fe_GetCurrentDistUnit(const FrontEndDB *frontEnd);

// ---- Navigation arithmetic ----------------------------------------------------------------

// Range and bearing (variation 0) and the time to go at `speed`. *valid
// is 0 when the time to go cannot be told (speed below 0.1 kn, distance
// beyond 21600 NM); the time is then 0.
QMX_Status fe_CalcsDistAndTimeToGo(const MeterPos *from, const MeterPos *to, double speed, RangeBearing *rangeBearing,
                                   TimeToGoParts *time, int32_t *valid);
// The rhumb-line length from `point` to the end of the route (0 for none);
// the caller holds the route page.
QMX_Status fe_SUB_CalcsEteRange(RTMPage *page, const RTMShapePoint *point, double *range);
// "HH:MM:SS" and the date text ("--:--:--", "-- -- --" without time).
QMX_Status fe_CalcLocalTimeAndDate(FrontEndDB *frontEnd, char timeText[9], char dateText[12]);

// ---- Data windows -------------------------------------------------------------------------

QMX_Status fe_RefreshViewRange(FrontEndDB *frontEnd, int32_t force);

QMX_Status wm_SLCFGWNDEND_Open(FrontEndDB *frontEnd);
QMX_Status wm_SLCFGWNDEND_Close(FrontEndDB *frontEnd);
QMX_Status wm_SLCFGWNDEND_Update(FrontEndDB *frontEnd);
int32_t wm_GetNavWptWinOpenStatus(FrontEndDB *frontEnd);
QMX_Status wm_OpenNavWptData(FrontEndDB *frontEnd);
QMX_Status wm_CloseNavWptData(FrontEndDB *frontEnd);
QMX_Status wm_UpdateNavWptData(FrontEndDB *frontEnd, int32_t arg);
QMX_Status fe_UpdateNavArrWindow(FrontEndDB *frontEnd);
QMX_Status wm_OpenNavGenericData(FrontEndDB *frontEnd);
QMX_Status wm_CloseNavGenericData(FrontEndDB *frontEnd);
QMX_Status wm_UpdateNavGenericData(FrontEndDB *frontEnd, int32_t refresh);
// The widget handles of the three windows of a form, at list[index..index+2].
void wm_GetNavWptWidgets(WidgetHandle **list, int32_t index);
void wm_GetNavGenericWidgets(WidgetHandle **list, int32_t index);
// 1 while the navigation set shows its waypoint form.
extern int32_t NavWptWinFlag;

QMX_Status wm_OpenTripData(FrontEndDB *frontEnd);
QMX_Status wm_CloseTripData(FrontEndDB *frontEnd);
// Mode 0 or 1; another mode is a warning (WU_UNKNOWN_UNIT) and draws nothing.
QMX_Status wm_UpdateTripData(FrontEndDB *frontEnd, int32_t mode);
QMX_Status fe_CalcsTripData(FrontEndDB *frontEnd);

QMX_Status fe_UpdatePlanGenericWindow(FrontEndDB *frontEnd);
QMX_Status fe_UpdateInsertWPWindow(FrontEndDB *frontEnd);
QMX_Status fe_UpdateDelMoveWPWindow(FrontEndDB *frontEnd);
QMX_Status wm_OpenPlanGenericWindow(FrontEndDB *frontEnd);
QMX_Status wm_ClosePlanGenericWindow(void);
QMX_Status wm_OpenInsertWPWindow(FrontEndDB *frontEnd);
QMX_Status wm_CloseInsertWPWindow(void);
QMX_Status wm_OpenDelMoveWPWindow(FrontEndDB *frontEnd);
QMX_Status wm_CloseDelMoveWPWindow(void);

// ---- Range window and ship information ----------------------------------------------------------

// Range text ("1/64" .. "4096") of a range in nautical miles; unit code 16
// ("NM"); width = default font width x (text length + 2); returns the font
// width.
int32_t fe_RngFieldConvertFromActToNMFT(double range, char *text, int32_t *unitCode, int32_t *width);
QMX_Status wm_RefreshRange(FrontEndDB *frontEnd, int32_t force);
// The data windows' colours for a display mode: white on black in the
// night mode (2), black on white in the others; windows on the screen are
// shown again in them.
QMX_Status wm_SetDataWindowsPalette(uint32_t displayMode);
// Opens (1) or closes (0) the range window and its markers.
QMX_Status wm_ShowRangeWindows(FrontEndDB *frontEnd, int32_t open);
QMX_Status wm_OpenShipInfo(FrontEndDB *frontEnd);
QMX_Status wm_UpdateShipInfo(FrontEndDB *frontEnd);
QMX_Status wm_CloseShipInfo(void);
