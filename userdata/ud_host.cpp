// The user data's table of calls up, and the calls through it.
#include "userdata/ud_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the tasks that reach the user data.
constinit UtHostTable<UdHost> gHost;

}  // namespace

// Installs the table that the wrappers below reach through gHost. They read their slots straight
// from the result of Get without a null test of their own, so they rely on it yielding a table. A
// single slot may be empty: the value passed right after the slot to ut_CallSlot is the result for
// that case.
void ud_SetHost(const UdHost *host) { gHost.Set(host); }

// Gives direct access to the table. A caller that uses a slot itself has to test it for null
// first, as ud_SubWinGetElem does, because the fallbacks live in the wrappers and not in the
// table.
const UdHost *ud_GetHost(void) { return gHost.Get(); }

// ---- The menu bar ----

QMX_Status ud_CloseDialogMenu(FrontEndDB *ctx, int32_t restore)
{
  // With the slot empty, closing counts as done, so callers can close without first asking whether
  // a menu bar is there.
  return ut_CallSlot(gHost.Get()->closeDialogMenu, QMX_SUCCESS, ctx, restore);
}

QMX_Status ud_CloseSimpleMenu(FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->closeSimpleMenu, QMX_SUCCESS, ctx); }

// The fallback is -1 and not 0, so a caller must handle a negative item before using the result as
// an index.
int32_t ud_GetMenuItem(void) { return ut_CallSlot(gHost.Get()->menuItem, -1); }

QMX_Status ud_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus)
{
  return ut_CallSlot(gHost.Get()->updateMenuList, QMX_SUCCESS, item, highlight, focus);
}

QMX_Status ud_MenuMoveEvent(FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->menuMoveEvent, QMX_SUCCESS, ctx); }

QMX_Status ud_LeaveOneLevel(FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->leaveOneLevel, QMX_SUCCESS, ctx); }

QMX_Status ud_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour)
{
  return ut_CallSlot(gHost.Get()->setFocus, QMX_SUCCESS, window, area, rect, colour);
}

int32_t ud_IsMenuBarOpen(void) { return ut_CallSlot(gHost.Get()->menuBarOpen, 0); }

// ---- The sub-menu windows: nothing on no window ----

QMX_Status ud_SubWinShow(MmSubWin *w, int32_t open)
{
  // The window is tested before the table is touched, so a null w reports success and no slot is
  // called. The other sub-menu wrappers keep the same order.
  return w != nullptr ? ut_CallSlot(gHost.Get()->subWinShow, QMX_SUCCESS, w, open) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetElem(MmSubWin *w, int32_t row, int32_t element)
{
  return w != nullptr ? ut_CallSlot(gHost.Get()->subWinSetElem, QMX_SUCCESS, w, row, element) : QMX_SUCCESS;
}

// Written out instead of going through ut_CallSlot because the fallback must also fill *element.
// For example, a null w with row 3 leaves *element at 0 and returns QMX_SUCCESS, so the status
// does not tell this 0 from a real element 0. The element pointer itself must be valid.
QMX_Status ud_SubWinGetElem(const MmSubWin *w, int32_t row, int32_t *element)
{
  const UdHost *host = gHost.Get();
  if (w != nullptr && host->subWinGetElem != nullptr) return host->subWinGetElem(w, row, element);
  *element = 0;
  return QMX_SUCCESS;
}

QMX_Status ud_SubWinSelect(MmSubWin *w, int32_t row, int32_t on)
{
  return w != nullptr ? ut_CallSlot(gHost.Get()->subWinSelect, QMX_SUCCESS, w, row, on) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text)
{
  return w != nullptr ? ut_CallSlot(gHost.Get()->subWinSetColours, QMX_SUCCESS, w, row, back, text) : QMX_SUCCESS;
}

// A null window counts as not shown, the same answer as for an empty slot.
int32_t ud_SubWinShown(const MmSubWin *w) { return w != nullptr ? ut_CallSlot(gHost.Get()->subWinShown, 0, w) : 0; }

QMX_Status ud_TrackCurrentSelect(FrontEndDB *ctx)
{
  return ut_CallSlot(gHost.Get()->trackCurrentSelect, QMX_SUCCESS, ctx);
}

// ---- The pick and the pop-ups ----

QMX_Status ud_SearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return ut_CallSlot(gHost.Get()->searchItems, QMX_SUCCESS, ctx, x, y);
}

QMX_Status ud_DisableItemSelection(FrontEndDB *ctx)
{
  return ut_CallSlot(gHost.Get()->disableItemSelection, QMX_SUCCESS, ctx);
}

QMX_Status ud_CloseSpotWindow(FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->closeSpotWindow, QMX_SUCCESS, ctx); }

// The fallback has an output to fill, so the slot is tested here by hand. Without it the position
// becomes 0, 0 and the status is still QMX_SUCCESS, so the caller always has a defined point to
// place its window at.
QMX_Status ud_SpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position)
{
  const UdHost *host = gHost.Get();
  if (host->spotWindowPosition != nullptr) return host->spotWindowPosition(ctx, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

// Same fallback as ud_SpotWindowPosition, but the caller passes the status explicitly.
QMX_Status ud_SpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                    GrPoint *position)
{
  const UdHost *host = gHost.Get();
  if (host->spotWindowPositionFor != nullptr) return host->spotWindowPositionFor(ctx, status, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

// ---- The data windows ----

QMX_Status ud_UpdateNavWindows(FrontEndDB *ctx, int32_t trip)
{
  return ut_CallSlot(gHost.Get()->updateNavWindows, QMX_SUCCESS, ctx, trip);
}

QMX_Status ud_UpdatePlanGenericWindow(FrontEndDB *ctx)
{
  return ut_CallSlot(gHost.Get()->updatePlanGenericWindow, QMX_SUCCESS, ctx);
}

// Falls back to unit code 1, not 0.
uint32_t ud_DistanceUnit(const FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->distanceUnit, 1, ctx); }

// Unlike the sub-menu wrappers, w is handed on without a null test, so a null window reaches the
// slot.
QMX_Status ud_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad)
{
  return ut_CallSlot(gHost.Get()->updateDistance, QMX_SUCCESS, distanceNm, distanceUnit, valid, w, field, label,
                     labelKind, bad);
}

QMX_Status ud_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel)
{
  return ut_CallSlot(gHost.Get()->updateTimeToGo, QMX_SUCCESS, timeToGo, closingSpeed, w, field, label, secondLabel);
}

QMX_Status ud_UpdateSpeed(const WuSpeedDescr *d, int32_t bad)
{
  return ut_CallSlot(gHost.Get()->updateSpeed, QMX_SUCCESS, d, bad);
}

QMX_Status ud_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh)
{
  return ut_CallSlot(gHost.Get()->updateWptName, QMX_SUCCESS, w, area, name, font, transparent, position, refresh);
}

// An empty slot gives WU_UNKNOWN_UNIT, and this wrapper then writes neither *value nor *labelId.
// Check the status before reading them.
QMX_Status ud_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId)
{
  return ut_CallSlot(gHost.Get()->angleValue, WU_UNKNOWN_UNIT, d, value, labelId);
}

QMX_Status ud_OpenRoutePlanWindow(FrontEndDB *ctx)
{
  return ut_CallSlot(gHost.Get()->openRoutePlanWindow, QMX_SUCCESS, ctx);
}

// Null when the slot is empty, so test the result before using the window.
ToolkitWindow *ud_RoutePlanWindow(void) { return ut_CallSlot(gHost.Get()->routePlanWindow, nullptr); }

// ---- The bearing lines ----

QMX_Status ud_EblStatus(void) { return ut_CallSlot(gHost.Get()->eblStatus, 0); }

int32_t ud_EblStatusOf(int32_t n) { return ut_CallSlot(gHost.Get()->eblStatusOf, 0, n); }

// The fallback of -1.0 lies outside the 0 to 360 degree circle, so test for a negative value
// before using the result as an angle.
double ud_EblBearing(int32_t n) { return ut_CallSlot(gHost.Get()->eblBearing, -1.0, n); }

QMX_Status ud_EblStop(FrontEndDB *ctx) { return ut_CallSlot(gHost.Get()->eblStop, QMX_SUCCESS, ctx); }

QMX_Status ud_EblUpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  return ut_CallSlot(gHost.Get()->eblUpdateRemote, QMX_SUCCESS, ctx, x, y, bearing);
}

// ---- AIS and the runway page ----

int32_t ud_AisTargetFlashing(void) { return ut_CallSlot(gHost.Get()->aisTargetFlashing, 0); }

// The slot returns nothing, so there is no fallback here: the second argument is the flag itself.
void ud_RunwayAlarmFlag(int32_t flag) { ut_CallSlot(gHost.Get()->runwayAlarmFlag, flag); }

// ---- The plotter network ----

uint32_t ud_OwnAddress(uint32_t *address) { return ut_CallSlot(gHost.Get()->ownAddress, UD_HOST_NO_DAEMON, address); }

uint32_t ud_MissedUploads(uint32_t *count) { return ut_CallSlot(gHost.Get()->missedUploads, UD_HOST_NO_DAEMON, count); }

int32_t ud_Presences(uint16_t most) { return ut_CallSlot(gHost.Get()->presences, 0, most); }

uint32_t ud_SetSyncFile(const char *path) { return ut_CallSlot(gHost.Get()->setSyncFile, UD_HOST_NO_DAEMON, path); }

uint32_t ud_UpdateSyncFile(const char *path)
{
  return ut_CallSlot(gHost.Get()->updateSyncFile, UD_HOST_NO_DAEMON, path);
}

// Unlike ud_OwnAddress, the fallback also fills its output: *size becomes 0 along with
// UD_HOST_NO_DAEMON, so a caller that goes by the size finds no bytes to use. The buffer is left
// as it was.
uint32_t ud_AlignSyncFile(uint8_t *buffer, uint32_t *size)
{
  const UdHost *host = gHost.Get();
  if (host->alignSyncFile != nullptr) return host->alignSyncFile(buffer, size);
  *size = 0;
  return UD_HOST_NO_DAEMON;
}

// ---- The tide windows and the port guide ----

QMX_Status ud_OpenTideCurrent(FrontEndDB *ctx, int32_t dialog)
{
  return ut_CallSlot(gHost.Get()->openTideCurrent, QMX_SUCCESS, ctx, dialog);
}

// An empty slot still reports QMX_SUCCESS and leaves target as the caller set it, so success alone
// does not prove that a port was added.
QMX_Status ud_AddNewestPort(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode)
{
  return ut_CallSlot(gHost.Get()->addNewestPort, QMX_SUCCESS, ctx, target, siteCode);
}
