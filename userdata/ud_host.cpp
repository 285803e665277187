// The user data's table of calls up, and the calls through it.
#include "userdata/ud_host.h"

#include "kernel/utilities/ut_host_table.h"

namespace {

// Set at start, read by the tasks that reach the user data.
constinit UtHostTable<UdHost> gHost;

}  // namespace

void ud_SetHost(const UdHost *host) { gHost.Set(host); }

const UdHost *ud_GetHost(void) { return gHost.Get(); }

// ---- The menu bar ----

QMX_Status ud_CloseDialogMenu(FrontEndDB *ctx, int32_t restore)
{
  const UdHost *host = gHost.Get();
  return host->closeDialogMenu != nullptr ? host->closeDialogMenu(ctx, restore) : QMX_SUCCESS;
}

QMX_Status ud_CloseSimpleMenu(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->closeSimpleMenu != nullptr ? host->closeSimpleMenu(ctx) : QMX_SUCCESS;
}

int32_t ud_GetMenuItem(void)
{
  const UdHost *host = gHost.Get();
  return host->menuItem != nullptr ? host->menuItem() : -1;
}

QMX_Status ud_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus)
{
  const UdHost *host = gHost.Get();
  return host->updateMenuList != nullptr ? host->updateMenuList(item, highlight, focus) : QMX_SUCCESS;
}

QMX_Status ud_MenuMoveEvent(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->menuMoveEvent != nullptr ? host->menuMoveEvent(ctx) : QMX_SUCCESS;
}

QMX_Status ud_LeaveOneLevel(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->leaveOneLevel != nullptr ? host->leaveOneLevel(ctx) : QMX_SUCCESS;
}

QMX_Status ud_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour)
{
  const UdHost *host = gHost.Get();
  return host->setFocus != nullptr ? host->setFocus(window, area, rect, colour) : QMX_SUCCESS;
}

int32_t ud_IsMenuBarOpen(void)
{
  const UdHost *host = gHost.Get();
  return host->menuBarOpen != nullptr ? host->menuBarOpen() : 0;
}

// ---- The sub-menu windows: nothing on no window ----

QMX_Status ud_SubWinShow(MmSubWin *w, int32_t open)
{
  const UdHost *host = gHost.Get();
  return w != nullptr && host->subWinShow != nullptr ? host->subWinShow(w, open) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetElem(MmSubWin *w, int32_t row, int32_t element)
{
  const UdHost *host = gHost.Get();
  return w != nullptr && host->subWinSetElem != nullptr ? host->subWinSetElem(w, row, element) : QMX_SUCCESS;
}

QMX_Status ud_SubWinGetElem(const MmSubWin *w, int32_t row, int32_t *element)
{
  const UdHost *host = gHost.Get();
  if (w != nullptr && host->subWinGetElem != nullptr) return host->subWinGetElem(w, row, element);
  *element = 0;
  return QMX_SUCCESS;
}

QMX_Status ud_SubWinSelect(MmSubWin *w, int32_t row, int32_t on)
{
  const UdHost *host = gHost.Get();
  return w != nullptr && host->subWinSelect != nullptr ? host->subWinSelect(w, row, on) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text)
{
  const UdHost *host = gHost.Get();
  return w != nullptr && host->subWinSetColours != nullptr ? host->subWinSetColours(w, row, back, text) : QMX_SUCCESS;
}

int32_t ud_SubWinShown(const MmSubWin *w)
{
  const UdHost *host = gHost.Get();
  return w != nullptr && host->subWinShown != nullptr ? host->subWinShown(w) : 0;
}

QMX_Status ud_TrackCurrentSelect(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->trackCurrentSelect != nullptr ? host->trackCurrentSelect(ctx) : QMX_SUCCESS;
}

// ---- The pick and the pop-ups ----

QMX_Status ud_SearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  const UdHost *host = gHost.Get();
  return host->searchItems != nullptr ? host->searchItems(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status ud_DisableItemSelection(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->disableItemSelection != nullptr ? host->disableItemSelection(ctx) : QMX_SUCCESS;
}

QMX_Status ud_CloseSpotWindow(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->closeSpotWindow != nullptr ? host->closeSpotWindow(ctx) : QMX_SUCCESS;
}

QMX_Status ud_SpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position)
{
  const UdHost *host = gHost.Get();
  if (host->spotWindowPosition != nullptr) return host->spotWindowPosition(ctx, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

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
  const UdHost *host = gHost.Get();
  return host->updateNavWindows != nullptr ? host->updateNavWindows(ctx, trip) : QMX_SUCCESS;
}

QMX_Status ud_UpdatePlanGenericWindow(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->updatePlanGenericWindow != nullptr ? host->updatePlanGenericWindow(ctx) : QMX_SUCCESS;
}

uint32_t ud_DistanceUnit(const FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->distanceUnit != nullptr ? host->distanceUnit(ctx) : 1;
}

QMX_Status ud_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t labelKind, int32_t bad)
{
  const UdHost *host = gHost.Get();
  return host->updateDistance != nullptr
             ? host->updateDistance(distanceNm, distanceUnit, valid, w, field, label, labelKind, bad)
             : QMX_SUCCESS;
}

QMX_Status ud_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field, int32_t label,
                             int32_t secondLabel)
{
  const UdHost *host = gHost.Get();
  return host->updateTimeToGo != nullptr ? host->updateTimeToGo(timeToGo, closingSpeed, w, field, label, secondLabel)
                                         : QMX_SUCCESS;
}

QMX_Status ud_UpdateSpeed(const WuSpeedDescr *d, int32_t bad)
{
  const UdHost *host = gHost.Get();
  return host->updateSpeed != nullptr ? host->updateSpeed(d, bad) : QMX_SUCCESS;
}

QMX_Status ud_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font, uint16_t transparent,
                            PointRecord position, int32_t refresh)
{
  const UdHost *host = gHost.Get();
  return host->updateWptName != nullptr ? host->updateWptName(w, area, name, font, transparent, position, refresh)
                                        : QMX_SUCCESS;
}

QMX_Status ud_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId)
{
  const UdHost *host = gHost.Get();
  return host->angleValue != nullptr ? host->angleValue(d, value, labelId) : WU_UNKNOWN_UNIT;
}

QMX_Status ud_OpenRoutePlanWindow(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->openRoutePlanWindow != nullptr ? host->openRoutePlanWindow(ctx) : QMX_SUCCESS;
}

ToolkitWindow *ud_RoutePlanWindow(void)
{
  const UdHost *host = gHost.Get();
  return host->routePlanWindow != nullptr ? host->routePlanWindow() : nullptr;
}

// ---- The bearing lines ----

QMX_Status ud_EblStatus(void)
{
  const UdHost *host = gHost.Get();
  return host->eblStatus != nullptr ? host->eblStatus() : 0;
}

int32_t ud_EblStatusOf(int32_t n)
{
  const UdHost *host = gHost.Get();
  return host->eblStatusOf != nullptr ? host->eblStatusOf(n) : 0;
}

double ud_EblBearing(int32_t n)
{
  const UdHost *host = gHost.Get();
  return host->eblBearing != nullptr ? host->eblBearing(n) : -1.0;
}

QMX_Status ud_EblStop(FrontEndDB *ctx)
{
  const UdHost *host = gHost.Get();
  return host->eblStop != nullptr ? host->eblStop(ctx) : QMX_SUCCESS;
}

QMX_Status ud_EblUpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  const UdHost *host = gHost.Get();
  return host->eblUpdateRemote != nullptr ? host->eblUpdateRemote(ctx, x, y, bearing) : QMX_SUCCESS;
}

// ---- AIS and the runway page ----

int32_t ud_AisTargetFlashing(void)
{
  const UdHost *host = gHost.Get();
  return host->aisTargetFlashing != nullptr ? host->aisTargetFlashing() : 0;
}

void ud_RunwayAlarmFlag(int32_t flag)
{
  const UdHost *host = gHost.Get();
  if (host->runwayAlarmFlag != nullptr) host->runwayAlarmFlag(flag);
}

// ---- The plotter network ----

uint32_t ud_OwnAddress(uint32_t *address)
{
  const UdHost *host = gHost.Get();
  return host->ownAddress != nullptr ? host->ownAddress(address) : UD_HOST_NO_DAEMON;
}

uint32_t ud_MissedUploads(uint32_t *count)
{
  const UdHost *host = gHost.Get();
  return host->missedUploads != nullptr ? host->missedUploads(count) : UD_HOST_NO_DAEMON;
}

int32_t ud_Presences(uint16_t most)
{
  const UdHost *host = gHost.Get();
  return host->presences != nullptr ? host->presences(most) : 0;
}

uint32_t ud_SetSyncFile(const char *path)
{
  const UdHost *host = gHost.Get();
  return host->setSyncFile != nullptr ? host->setSyncFile(path) : UD_HOST_NO_DAEMON;
}

uint32_t ud_UpdateSyncFile(const char *path)
{
  const UdHost *host = gHost.Get();
  return host->updateSyncFile != nullptr ? host->updateSyncFile(path) : UD_HOST_NO_DAEMON;
}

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
  const UdHost *host = gHost.Get();
  return host->openTideCurrent != nullptr ? host->openTideCurrent(ctx, dialog) : QMX_SUCCESS;
}

QMX_Status ud_AddNewestPort(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode)
{
  const UdHost *host = gHost.Get();
  return host->addNewestPort != nullptr ? host->addNewestPort(ctx, target, siteCode) : QMX_SUCCESS;
}
