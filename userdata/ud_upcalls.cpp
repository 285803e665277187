// The user data's table of calls up, and the calls through it.
#include "userdata/ud_upcalls.h"

#include "kernel/utilities/ut_upcall_table.h"

namespace {

// Set at start, read by the tasks that reach the user data.
constinit UtUpcallTable<UdUpcalls> gUpcalls;

}  // namespace

// Tasks may be inside other ud_ calls while the table is exchanged. Each function below fetches
// the table once per call, so one call works with one table throughout, but two calls in a row may
// see different ones.
void ud_SetUpcalls(const UdUpcalls *upcalls) { gUpcalls.Set(upcalls); }

// The three sub-menu window pointers have no ud_ function of their own, so they are read through
// this table. In an empty table they are null, which the ud_SubWin functions accept.
const UdUpcalls *ud_GetUpcalls(void) { return gUpcalls.Get(); }

// ---- The menu bar ----

QMX_Status ud_CloseDialogMenu(FrontEndDB *ctx, int32_t restore)
{
  // A caller that leaves out `restore` passes 1, the default in the header.
  return ut_CallSlot(gUpcalls.Get()->closeDialogMenu, QMX_SUCCESS, ctx, restore);
}

QMX_Status ud_CloseSimpleMenu(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->closeSimpleMenu, QMX_SUCCESS, ctx);
}

// The answer -1 cannot equal an item number such as 5, 6 or 7 (route, track, mark), so comparisons
// with an item fail when there is no bar.
int32_t ud_GetMenuItem(void) { return ut_CallSlot(gUpcalls.Get()->menuItem, -1); }

QMX_Status ud_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus)
{
  return ut_CallSlot(gUpcalls.Get()->updateMenuList, QMX_SUCCESS, item, highlight, focus);
}

QMX_Status ud_MenuMoveEvent(FrontEndDB *ctx) { return ut_CallSlot(gUpcalls.Get()->menuMoveEvent, QMX_SUCCESS, ctx); }

// With an empty slot this succeeds although the dialog has not changed, so success alone does not
// show that a level was left.
QMX_Status ud_LeaveOneLevel(FrontEndDB *ctx) { return ut_CallSlot(gUpcalls.Get()->leaveOneLevel, QMX_SUCCESS, ctx); }

QMX_Status ud_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour)
{
  return ut_CallSlot(gUpcalls.Get()->setFocus, QMX_SUCCESS, window, area, rect, colour);
}

int32_t ud_IsMenuBarOpen(void) { return ut_CallSlot(gUpcalls.Get()->menuBarOpen, 0); }

// ---- The sub-menu windows: nothing on no window ----

QMX_Status ud_SubWinShow(MmSubWin *w, int32_t open)
{
  // The window is tested before the slot, so a filled slot does not receive a null window from
  // here.
  return w != nullptr ? ut_CallSlot(gUpcalls.Get()->subWinShow, QMX_SUCCESS, w, open) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetElem(MmSubWin *w, int32_t row, int32_t element)
{
  return w != nullptr ? ut_CallSlot(gUpcalls.Get()->subWinSetElem, QMX_SUCCESS, w, row, element) : QMX_SUCCESS;
}

QMX_Status ud_SubWinGetElem(const MmSubWin *w, int32_t row, int32_t *element)
{
  // Fetched once and kept, so that the slot tested is the slot called. A second Get() could return
  // a table set in between, with this slot empty.
  const UdUpcalls *upcalls = gUpcalls.Get();
  // Written out instead of using ut_CallSlot because the fallback must also fill *element. A null
  // window and an empty slot both end in that fallback.
  if (w != nullptr && upcalls->subWinGetElem != nullptr) return upcalls->subWinGetElem(w, row, element);
  *element = 0;
  // Element 0 is also a real choice, so the result does not tell a missing window from the first
  // element; ud_SubWinShown does.
  return QMX_SUCCESS;
}

QMX_Status ud_SubWinSelect(MmSubWin *w, int32_t row, int32_t on)
{
  return w != nullptr ? ut_CallSlot(gUpcalls.Get()->subWinSelect, QMX_SUCCESS, w, row, on) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text)
{
  return w != nullptr ? ut_CallSlot(gUpcalls.Get()->subWinSetColours, QMX_SUCCESS, w, row, back, text) : QMX_SUCCESS;
}

int32_t ud_SubWinShown(const MmSubWin *w) { return w != nullptr ? ut_CallSlot(gUpcalls.Get()->subWinShown, 0, w) : 0; }

QMX_Status ud_TrackCurrentSelect(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->trackCurrentSelect, QMX_SUCCESS, ctx);
}

// ---- The pick and the pop-ups ----

QMX_Status ud_SearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return ut_CallSlot(gUpcalls.Get()->searchItems, QMX_SUCCESS, ctx, x, y);
}

QMX_Status ud_DisableItemSelection(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->disableItemSelection, QMX_SUCCESS, ctx);
}

QMX_Status ud_CloseSpotWindow(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->closeSpotWindow, QMX_SUCCESS, ctx);
}

QMX_Status ud_SpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position)
{
  const UdUpcalls *upcalls = gUpcalls.Get();
  // The fallback has to set *position as well as return a status, so that the caller does not
  // place its pop-up from an unset point.
  if (upcalls->spotWindowPosition != nullptr) return upcalls->spotWindowPosition(ctx, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

QMX_Status ud_SpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                    GrPoint *position)
{
  const UdUpcalls *upcalls = gUpcalls.Get();
  // This slot is tested on its own: a table that fills only spotWindowPosition still gets the
  // corner here.
  if (upcalls->spotWindowPositionFor != nullptr)
    return upcalls->spotWindowPositionFor(ctx, status, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

// ---- The data windows ----

QMX_Status ud_UpdateNavWindows(FrontEndDB *ctx, int32_t trip)
{
  return ut_CallSlot(gUpcalls.Get()->updateNavWindows, QMX_SUCCESS, ctx, trip);
}

QMX_Status ud_UpdatePlanGenericWindow(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->updatePlanGenericWindow, QMX_SUCCESS, ctx);
}

// Unit 1 is nautical miles, the unit in which ud_UpdateDistance takes its distance.
uint32_t ud_DistanceUnit(const FrontEndDB *ctx) { return ut_CallSlot(gUpcalls.Get()->distanceUnit, 1, ctx); }

QMX_Status ud_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad)
{
  return ut_CallSlot(gUpcalls.Get()->updateDistance, QMX_SUCCESS, distanceNm, distanceUnit, valid, w, field, label,
                     labelKind, bad);
}

QMX_Status ud_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel)
{
  return ut_CallSlot(gUpcalls.Get()->updateTimeToGo, QMX_SUCCESS, timeToGo, closingSpeed, w, field, label, secondLabel);
}

QMX_Status ud_UpdateSpeed(const WuSpeedDescr *d, int32_t bad)
{
  return ut_CallSlot(gUpcalls.Get()->updateSpeed, QMX_SUCCESS, d, bad);
}

QMX_Status ud_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh)
{
  return ut_CallSlot(gUpcalls.Get()->updateWptName, QMX_SUCCESS, w, area, name, font, transparent, position, refresh);
}

QMX_Status ud_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId)
{
  // Unlike the window calls, the fallback here is not success. *value and *labelId stay unwritten
  // then, so test the status before reading them.
  return ut_CallSlot(gUpcalls.Get()->angleValue, WU_UNKNOWN_UNIT, d, value, labelId);
}

QMX_Status ud_OpenRoutePlanWindow(FrontEndDB *ctx)
{
  return ut_CallSlot(gUpcalls.Get()->openRoutePlanWindow, QMX_SUCCESS, ctx);
}

// Null means either an empty slot or a closed window; callers must test it before drawing.
ToolkitWindow *ud_RoutePlanWindow(void) { return ut_CallSlot(gUpcalls.Get()->routePlanWindow, nullptr); }

// ---- The bearing lines ----

QMX_Status ud_EblStatus(void) { return ut_CallSlot(gUpcalls.Get()->eblStatus, 0); }

int32_t ud_EblStatusOf(int32_t n) { return ut_CallSlot(gUpcalls.Get()->eblStatusOf, 0, n); }

// -1.0 marks a missing line, since 0.0 would read as a bearing due north.
double ud_EblBearing(int32_t n) { return ut_CallSlot(gUpcalls.Get()->eblBearing, -1.0, n); }

QMX_Status ud_EblStop(FrontEndDB *ctx) { return ut_CallSlot(gUpcalls.Get()->eblStop, QMX_SUCCESS, ctx); }

QMX_Status ud_EblUpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  return ut_CallSlot(gUpcalls.Get()->eblUpdateRemote, QMX_SUCCESS, ctx, x, y, bearing);
}

// ---- AIS and the runway page ----

int32_t ud_AisTargetFlashing(void) { return ut_CallSlot(gUpcalls.Get()->aisTargetFlashing, 0); }

// The slot returns nothing, so no fallback answer is passed: the argument after the slot is the
// flag itself.
void ud_RunwayAlarmFlag(int32_t flag) { ut_CallSlot(gUpcalls.Get()->runwayAlarmFlag, flag); }

// ---- The plotter network ----

uint32_t ud_OwnAddress(uint32_t *address)
{
  // With an empty slot *address keeps what the caller had in it; only the returned code tells that
  // no address was delivered.
  return ut_CallSlot(gUpcalls.Get()->ownAddress, UD_UPCALL_NO_DAEMON, address);
}

uint32_t ud_MissedUploads(uint32_t *count)
{
  return ut_CallSlot(gUpcalls.Get()->missedUploads, UD_UPCALL_NO_DAEMON, count);
}

// 0 stands both for no client and for a client that finds no plotter.
int32_t ud_Presences(uint16_t most) { return ut_CallSlot(gUpcalls.Get()->presences, 0, most); }

uint32_t ud_SetSyncFile(const char *path)
{
  return ut_CallSlot(gUpcalls.Get()->setSyncFile, UD_UPCALL_NO_DAEMON, path);
}

uint32_t ud_UpdateSyncFile(const char *path)
{
  // With an empty slot the code comes back at once, without the wait for an acknowledgement.
  return ut_CallSlot(gUpcalls.Get()->updateSyncFile, UD_UPCALL_NO_DAEMON, path);
}

uint32_t ud_AlignSyncFile(uint8_t *buffer, uint32_t *size)
{
  const UdUpcalls *upcalls = gUpcalls.Get();
  // *size enters as the room in the buffer, so the fallback must clear it: a caller offering 4096
  // bytes would otherwise read 4096 as the count received.
  if (upcalls->alignSyncFile != nullptr) return upcalls->alignSyncFile(buffer, size);
  *size = 0;
  return UD_UPCALL_NO_DAEMON;
}

// ---- The tide windows and the port guide ----

QMX_Status ud_OpenTideCurrent(FrontEndDB *ctx, int32_t dialog)
{
  return ut_CallSlot(gUpcalls.Get()->openTideCurrent, QMX_SUCCESS, ctx, dialog);
}

QMX_Status ud_AddNewestPort(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode)
{
  // `siteCode` is 0 when the caller leaves it out, and is handed on unchecked. With an empty slot
  // `target` is not touched.
  return ut_CallSlot(gUpcalls.Get()->addNewestPort, QMX_SUCCESS, ctx, target, siteCode);
}
