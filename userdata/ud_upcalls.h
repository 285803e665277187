// The calls routes, marks, tracks and goto nearest make up to the
// subsystems above them: the menu bar and its sub-menu windows, the pick
// and pop-ups over the chart, the data windows, the bearing line, the AIS
// targets, the runway page, the plotter network, the tide windows and the
// port guide. The user data owns this table and names no header above
// the front end; the shell fills it at start (shell/startup/sh_upcalls.h),
// before any task runs.
//
// A slot left empty (a test or tool that runs the user data alone) takes
// what the user data alone does, as said at each slot: no window above it
// is drawn, opened or closed, and the call succeeds. The user data calls
// through the ud_ functions below the table, which apply those answers.
//
//   static const UdUpcalls upcalls = {.closeDialogMenu = fe_CloseDialogMenu};
//   ud_SetUpcalls(&upcalls);   // used in place: the table must outlive its use
//   ud_CloseDialogMenu(ctx);   // the menu bar's close, or nothing
#pragma once

#include <cstdint>

#include "frontend/format/fe_value_fields.h"
#include "gui/graphics/gr_line.h"
#include "gui/toolkit/wtk_core.h"
#include "gui/widgets/wdg_drawarea.h"
#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"

struct FrontEndDB;
struct GotoTargetPoint;
// A two-row selector window of the menu bar (menus/menubar/mm_submenus.h);
// the user data only hands it back to the slots.
struct MmSubWin;

// The answer of an empty network slot: no daemon runs (the client's own
// answer then).
constexpr uint32_t UD_UPCALL_NO_DAEMON = 43;

struct UdUpcalls {
  // ---- The menu bar. Empty: no bar, nothing drawn or closed, success.
  // Closes the open item's window and the bar, back to the previous UI
  // status (with restore, its data window too).
  QMX_Status (*closeDialogMenu)(FrontEndDB *ctx, int32_t restore);
  // The same, the UI status kept.
  QMX_Status (*closeSimpleMenu)(FrontEndDB *ctx);
  // The item whose window is open. Empty: -1, none.
  int32_t (*menuItem)(void);
  // Redraws the bar with the item highlighted and the focus frame.
  QMX_Status (*updateMenuList)(int32_t item, int32_t highlight, int32_t focus);
  // The cursor while the bar has the focus.
  QMX_Status (*menuMoveEvent)(FrontEndDB *ctx);
  // Exit of a dialog one level up (to the bar when it is open). Empty: the
  // dialog stays.
  QMX_Status (*leaveOneLevel)(FrontEndDB *ctx);
  // The two-pixel focus frame in a draw area.
  QMX_Status (*setFocus)(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour);
  // 1 while the bar is open. Empty: 0.
  int32_t (*menuBarOpen)(void);

  // ---- The sub-menu windows beside the bar's lists: the route sub-menu,
  // the track menu's first level and its sub-menu. Empty: no window (null),
  // and the calls below on no window do nothing, success.
  MmSubWin *routeSubMenu;
  MmSubWin *trackMenu;
  MmSubWin *trackSubMenu;
  QMX_Status (*subWinShow)(MmSubWin *w, int32_t open);
  QMX_Status (*subWinSetElem)(MmSubWin *w, int32_t row, int32_t element);
  // Empty: *element := 0.
  QMX_Status (*subWinGetElem)(const MmSubWin *w, int32_t row, int32_t *element);
  QMX_Status (*subWinSelect)(MmSubWin *w, int32_t row, int32_t on);
  QMX_Status (*subWinSetColours)(MmSubWin *w, int32_t row, uint16_t back, uint16_t text);
  // 1 while the window is shown. Empty: 0.
  int32_t (*subWinShown)(const MmSubWin *w);
  // ENTER on "Current" of the track menu (the track list opened). Empty:
  // nothing opened, success.
  QMX_Status (*trackCurrentSelect)(FrontEndDB *ctx);

  // ---- The pick and the pop-ups over the chart. Empty: nothing picked,
  // opened or closed, success.
  // Picks the item under the screen point.
  QMX_Status (*searchItems)(FrontEndDB *ctx, int32_t x, int32_t y);
  QMX_Status (*disableItemSelection)(FrontEndDB *ctx);
  QMX_Status (*closeSpotWindow)(FrontEndDB *ctx);
  // Top-left corner of a pop-up of w x (h + extra) beside the cursor, or
  // placed as in `status`. Empty: the screen's corner (0, 0), success.
  QMX_Status (*spotWindowPosition)(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position);
  QMX_Status (*spotWindowPositionFor)(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                      GrPoint *position);

  // ---- The data windows. Empty: no data window, nothing shown, success.
  QMX_Status (*updateNavWindows)(FrontEndDB *ctx, int32_t trip);
  QMX_Status (*updatePlanGenericWindow)(FrontEndDB *ctx);
  // The distance unit of the settings (1/2 NM, 3 statute miles, 4 km).
  // Empty: 1.
  uint32_t (*distanceUnit)(const FrontEndDB *ctx);
  // The value fields: a distance in nautical miles in the unit, a time to
  // go (HHMMSS), a speed, a point's name in a draw area.
  QMX_Status (*updateDistance)(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                               int32_t label, int32_t labelKind, int32_t bad);
  QMX_Status (*updateTimeToGo)(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                               int32_t secondLabel);
  QMX_Status (*updateSpeed)(const WuSpeedDescr *d, int32_t bad);
  QMX_Status (*updateWptName)(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                              PointRecord position, int32_t refresh);
  // The angle as a field shows it (magnetic or true) and its label id.
  // Empty: WU_UNKNOWN_UNIT, nothing set (no value).
  QMX_Status (*angleValue)(const WuAngleDescr *d, double *value, int32_t *labelId);
  // Opens the route-planning window at the right edge; the window while it
  // is open (empty: none, null).
  QMX_Status (*openRoutePlanWindow)(FrontEndDB *ctx);
  ToolkitWindow *(*routePlanWindow)(void);

  // ---- The bearing lines (0 and 1, 1 the followed one). Empty: no line,
  // both off (0), bearing -1.0, nothing stopped or moved, success.
  // The state of the followed line: 0 off, 1 suspended, 2 shown.
  QMX_Status (*eblStatus)(void);
  int32_t (*eblStatusOf)(int32_t n);
  double (*eblBearing)(int32_t n);
  QMX_Status (*eblStop)(FrontEndDB *ctx);
  // The followed line set from another plotter's route file.
  QMX_Status (*eblUpdateRemote)(FrontEndDB *ctx, int32_t x, int32_t y, double bearing);

  // ---- AIS: 1 while a target's symbol flashes. Empty: 0.
  int32_t (*aisTargetFlashing)(void);
  // ---- The runway page's alarm flag. Empty: nothing.
  void (*runwayAlarmFlag)(int32_t flag);

  // ---- The plotter network's client: results 0 or the client's code.
  // Empty: no daemon (UD_UPCALL_NO_DAEMON), nothing delivered, no plotter
  // present.
  uint32_t (*ownAddress)(uint32_t *address);
  uint32_t (*missedUploads)(uint32_t *count);
  // The count of plotters present, up to `most`.
  int32_t (*presences)(uint16_t most);
  uint32_t (*setSyncFile)(const char *path);
  // Runs the upload and waits for its acknowledgement (up to 10 s).
  uint32_t (*updateSyncFile)(const char *path);
  // The file received last into the buffer: *size in the room, out the
  // bytes (0 none).
  uint32_t (*alignSyncFile)(uint8_t *buffer, uint32_t *size);

  // ---- The tide windows: the window of the station kept in
  // nearest/tca_station.h opened from dialog `dialog`. Empty: no window,
  // success.
  QMX_Status (*openTideCurrent)(FrontEndDB *ctx, int32_t dialog);

  // ---- The port guide: the port (by its site code) added as the newest
  // go-to target. Empty: nothing added, success.
  QMX_Status (*addNewestPort)(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode);
};

// Sets the table the user data calls through (null: every slot empty). The
// table is used in place, not copied, and may be set again while tasks run.
void ud_SetUpcalls(const UdUpcalls *upcalls);
// The table in use; never null (an empty one when none was set).
const UdUpcalls *ud_GetUpcalls(void);

// The calls through the table, each with its empty slot's answer.
QMX_Status ud_CloseDialogMenu(FrontEndDB *ctx, int32_t restore = 1);
QMX_Status ud_CloseSimpleMenu(FrontEndDB *ctx);
int32_t ud_GetMenuItem(void);
QMX_Status ud_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus);
QMX_Status ud_MenuMoveEvent(FrontEndDB *ctx);
QMX_Status ud_LeaveOneLevel(FrontEndDB *ctx);
QMX_Status ud_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour);
int32_t ud_IsMenuBarOpen(void);

QMX_Status ud_SubWinShow(MmSubWin *w, int32_t open);
QMX_Status ud_SubWinSetElem(MmSubWin *w, int32_t row, int32_t element);
QMX_Status ud_SubWinGetElem(const MmSubWin *w, int32_t row, int32_t *element);
QMX_Status ud_SubWinSelect(MmSubWin *w, int32_t row, int32_t on);
QMX_Status ud_SubWinSetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text);
int32_t ud_SubWinShown(const MmSubWin *w);
QMX_Status ud_TrackCurrentSelect(FrontEndDB *ctx);

QMX_Status ud_SearchItems(FrontEndDB *ctx, int32_t x, int32_t y);
QMX_Status ud_DisableItemSelection(FrontEndDB *ctx);
QMX_Status ud_CloseSpotWindow(FrontEndDB *ctx);
QMX_Status ud_SpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position);
QMX_Status ud_SpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                    GrPoint *position);

QMX_Status ud_UpdateNavWindows(FrontEndDB *ctx, int32_t trip);
QMX_Status ud_UpdatePlanGenericWindow(FrontEndDB *ctx);
uint32_t ud_DistanceUnit(const FrontEndDB *ctx);
QMX_Status ud_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad);
QMX_Status ud_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel);
QMX_Status ud_UpdateSpeed(const WuSpeedDescr *d, int32_t bad);
QMX_Status ud_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh);
QMX_Status ud_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId);
QMX_Status ud_OpenRoutePlanWindow(FrontEndDB *ctx);
ToolkitWindow *ud_RoutePlanWindow(void);

QMX_Status ud_EblStatus(void);
int32_t ud_EblStatusOf(int32_t n);
double ud_EblBearing(int32_t n);
QMX_Status ud_EblStop(FrontEndDB *ctx);
QMX_Status ud_EblUpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing);

int32_t ud_AisTargetFlashing(void);
void ud_RunwayAlarmFlag(int32_t flag);

uint32_t ud_OwnAddress(uint32_t *address);
uint32_t ud_MissedUploads(uint32_t *count);
int32_t ud_Presences(uint16_t most);
uint32_t ud_SetSyncFile(const char *path);
uint32_t ud_UpdateSyncFile(const char *path);
uint32_t ud_AlignSyncFile(uint8_t *buffer, uint32_t *size);

QMX_Status ud_OpenTideCurrent(FrontEndDB *ctx, int32_t dialog);

QMX_Status ud_AddNewestPort(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode = 0);
