// The user data's table of calls up, and the calls through it.
#include "userdata/ud_host.h"

namespace {

UdHost gHost;

}  // namespace

void ud_SetHost(const UdHost *host)
{
  gHost = host != nullptr ? *host : UdHost{};
}

const UdHost *ud_GetHost(void)
{
  return &gHost;
}

// ---- The menu bar ----

QMX_Status ud_CloseDialogMenu(FrontEndDB *ctx, int32_t restore)
{
  return gHost.closeDialogMenu != nullptr ? gHost.closeDialogMenu(ctx, restore) : QMX_SUCCESS;
}

QMX_Status ud_CloseSimpleMenu(FrontEndDB *ctx)
{
  return gHost.closeSimpleMenu != nullptr ? gHost.closeSimpleMenu(ctx) : QMX_SUCCESS;
}

int32_t ud_GetMenuItem(void)
{
  return gHost.menuItem != nullptr ? gHost.menuItem() : -1;
}

QMX_Status ud_UpdateMenuList(int32_t item, int32_t highlight, int32_t focus)
{
  return gHost.updateMenuList != nullptr ? gHost.updateMenuList(item, highlight, focus) : QMX_SUCCESS;
}

QMX_Status ud_MenuMoveEvent(FrontEndDB *ctx)
{
  return gHost.menuMoveEvent != nullptr ? gHost.menuMoveEvent(ctx) : QMX_SUCCESS;
}

QMX_Status ud_LeaveOneLevel(FrontEndDB *ctx)
{
  return gHost.leaveOneLevel != nullptr ? gHost.leaveOneLevel(ctx) : QMX_SUCCESS;
}

QMX_Status ud_SetFocus(ToolkitWindow *window, int32_t area, const RectRecord *rect, uint16_t colour)
{
  return gHost.setFocus != nullptr ? gHost.setFocus(window, area, rect, colour) : QMX_SUCCESS;
}

int32_t ud_IsMenuBarOpen(void)
{
  return gHost.menuBarOpen != nullptr ? gHost.menuBarOpen() : 0;
}

// ---- The sub-menu windows: nothing on no window ----

QMX_Status ud_SubWinShow(MmSubWin *w, int32_t open)
{
  return w != nullptr && gHost.subWinShow != nullptr ? gHost.subWinShow(w, open) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetElem(MmSubWin *w, int32_t row, int32_t element)
{
  return w != nullptr && gHost.subWinSetElem != nullptr ? gHost.subWinSetElem(w, row, element) : QMX_SUCCESS;
}

QMX_Status ud_SubWinGetElem(const MmSubWin *w, int32_t row, int32_t *element)
{
  if (w != nullptr && gHost.subWinGetElem != nullptr) return gHost.subWinGetElem(w, row, element);
  *element = 0;
  return QMX_SUCCESS;
}

QMX_Status ud_SubWinSelect(MmSubWin *w, int32_t row, int32_t on)
{
  return w != nullptr && gHost.subWinSelect != nullptr ? gHost.subWinSelect(w, row, on) : QMX_SUCCESS;
}

QMX_Status ud_SubWinSetColours(MmSubWin *w, int32_t row, uint16_t back, uint16_t text)
{
  return w != nullptr && gHost.subWinSetColours != nullptr ? gHost.subWinSetColours(w, row, back, text)
                                                           : QMX_SUCCESS;
}

int32_t ud_SubWinShown(const MmSubWin *w)
{
  return w != nullptr && gHost.subWinShown != nullptr ? gHost.subWinShown(w) : 0;
}

QMX_Status ud_TrackCurrentSelect(FrontEndDB *ctx)
{
  return gHost.trackCurrentSelect != nullptr ? gHost.trackCurrentSelect(ctx) : QMX_SUCCESS;
}

// ---- The pick and the pop-ups ----

QMX_Status ud_SearchItems(FrontEndDB *ctx, int32_t x, int32_t y)
{
  return gHost.searchItems != nullptr ? gHost.searchItems(ctx, x, y) : QMX_SUCCESS;
}

QMX_Status ud_DisableItemSelection(FrontEndDB *ctx)
{
  return gHost.disableItemSelection != nullptr ? gHost.disableItemSelection(ctx) : QMX_SUCCESS;
}

QMX_Status ud_ClosePopUpWindows(FrontEndDB *ctx)
{
  return gHost.closePopUpWindows != nullptr ? gHost.closePopUpWindows(ctx) : QMX_SUCCESS;
}

QMX_Status ud_CloseSpotWindow(FrontEndDB *ctx)
{
  return gHost.closeSpotWindow != nullptr ? gHost.closeSpotWindow(ctx) : QMX_SUCCESS;
}

QMX_Status ud_SpotWindowPosition(FrontEndDB *ctx, int32_t w, int32_t h, int32_t extra, GrPoint *position)
{
  if (gHost.spotWindowPosition != nullptr) return gHost.spotWindowPosition(ctx, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

QMX_Status ud_SpotWindowPositionFor(FrontEndDB *ctx, int32_t status, int32_t w, int32_t h, int32_t extra,
                                    GrPoint *position)
{
  if (gHost.spotWindowPositionFor != nullptr) return gHost.spotWindowPositionFor(ctx, status, w, h, extra, position);
  *position = GrPoint{0, 0};
  return QMX_SUCCESS;
}

// ---- The data windows ----

QMX_Status ud_UpdateNavWindows(FrontEndDB *ctx, int32_t trip)
{
  return gHost.updateNavWindows != nullptr ? gHost.updateNavWindows(ctx, trip) : QMX_SUCCESS;
}

QMX_Status ud_UpdatePlanGenericWindow(FrontEndDB *ctx)
{
  return gHost.updatePlanGenericWindow != nullptr ? gHost.updatePlanGenericWindow(ctx) : QMX_SUCCESS;
}

uint32_t ud_DistanceUnit(const FrontEndDB *ctx)
{
  return gHost.distanceUnit != nullptr ? gHost.distanceUnit(ctx) : 1;
}

QMX_Status ud_UpdateDistance(double distanceNm, uint32_t distanceUnit, int32_t valid, ToolkitWindow *w,
                             int32_t field, int32_t label, int32_t labelKind, int32_t bad)
{
  return gHost.updateDistance != nullptr
             ? gHost.updateDistance(distanceNm, distanceUnit, valid, w, field, label, labelKind, bad)
             : QMX_SUCCESS;
}

QMX_Status ud_UpdateTimeToGo(double timeToGo, double closingSpeed, ToolkitWindow *w, int32_t field,
                             int32_t label, int32_t secondLabel)
{
  return gHost.updateTimeToGo != nullptr
             ? gHost.updateTimeToGo(timeToGo, closingSpeed, w, field, label, secondLabel)
             : QMX_SUCCESS;
}

QMX_Status ud_UpdateSpeed(const WuSpeedDescr *d, int32_t bad)
{
  return gHost.updateSpeed != nullptr ? gHost.updateSpeed(d, bad) : QMX_SUCCESS;
}

QMX_Status ud_UpdateWptName(ToolkitWindow *w, int32_t area, const char *name, FontRecord font,
                            uint16_t transparent, PointRecord position, int32_t refresh)
{
  return gHost.updateWptName != nullptr
             ? gHost.updateWptName(w, area, name, font, transparent, position, refresh)
             : QMX_SUCCESS;
}

QMX_Status ud_AngleValue(const WuAngleDescr *d, double *value, int32_t *labelId)
{
  return gHost.angleValue != nullptr ? gHost.angleValue(d, value, labelId) : WU_UNKNOWN_UNIT;
}

QMX_Status ud_OpenRoutePlanWindow(FrontEndDB *ctx)
{
  return gHost.openRoutePlanWindow != nullptr ? gHost.openRoutePlanWindow(ctx) : QMX_SUCCESS;
}

ToolkitWindow *ud_RoutePlanWindow(void)
{
  return gHost.routePlanWindow != nullptr ? gHost.routePlanWindow() : nullptr;
}

// ---- The bearing lines ----

QMX_Status ud_EblStatus(void)
{
  return gHost.eblStatus != nullptr ? gHost.eblStatus() : 0;
}

int32_t ud_EblStatusOf(int32_t n)
{
  return gHost.eblStatusOf != nullptr ? gHost.eblStatusOf(n) : 0;
}

double ud_EblBearing(int32_t n)
{
  return gHost.eblBearing != nullptr ? gHost.eblBearing(n) : -1.0;
}

QMX_Status ud_EblStop(FrontEndDB *ctx)
{
  return gHost.eblStop != nullptr ? gHost.eblStop(ctx) : QMX_SUCCESS;
}

QMX_Status ud_EblUpdateRemote(FrontEndDB *ctx, int32_t x, int32_t y, double bearing)
{
  return gHost.eblUpdateRemote != nullptr ? gHost.eblUpdateRemote(ctx, x, y, bearing) : QMX_SUCCESS;
}

// ---- AIS and the runway page ----

int32_t ud_AisTargetFlashing(void)
{
  return gHost.aisTargetFlashing != nullptr ? gHost.aisTargetFlashing() : 0;
}

void ud_RunwayAlarmFlag(int32_t flag)
{
  if (gHost.runwayAlarmFlag != nullptr) gHost.runwayAlarmFlag(flag);
}

// ---- The plotter network ----

uint32_t ud_OwnAddress(uint32_t *address)
{
  return gHost.ownAddress != nullptr ? gHost.ownAddress(address) : UD_HOST_NO_DAEMON;
}

uint32_t ud_MissedUploads(uint32_t *count)
{
  return gHost.missedUploads != nullptr ? gHost.missedUploads(count) : UD_HOST_NO_DAEMON;
}

int32_t ud_Presences(uint16_t most)
{
  return gHost.presences != nullptr ? gHost.presences(most) : 0;
}

uint32_t ud_SetSyncFile(const char *path)
{
  return gHost.setSyncFile != nullptr ? gHost.setSyncFile(path) : UD_HOST_NO_DAEMON;
}

uint32_t ud_UpdateSyncFile(const char *path)
{
  return gHost.updateSyncFile != nullptr ? gHost.updateSyncFile(path) : UD_HOST_NO_DAEMON;
}

uint32_t ud_AlignSyncFile(uint8_t *buffer, uint32_t *size)
{
  if (gHost.alignSyncFile != nullptr) return gHost.alignSyncFile(buffer, size);
  *size = 0;
  return UD_HOST_NO_DAEMON;
}

// ---- The tide windows and the port guide ----

void ud_TideStationQuality(int32_t quality)
{
  if (gHost.tideStationQuality != nullptr) gHost.tideStationQuality(quality);
}

void ud_TideStationCode(int32_t code)
{
  if (gHost.tideStationCode != nullptr) gHost.tideStationCode(code);
}

QMX_Status ud_OpenTideCurrent(FrontEndDB *ctx, int32_t dialog)
{
  return gHost.openTideCurrent != nullptr ? gHost.openTideCurrent(ctx, dialog) : QMX_SUCCESS;
}

QMX_Status ud_AddNewestPort(FrontEndDB *ctx, GotoTargetPoint *target, int32_t siteCode)
{
  return gHost.addNewestPort != nullptr ? gHost.addNewestPort(ctx, target, siteCode) : QMX_SUCCESS;
}
