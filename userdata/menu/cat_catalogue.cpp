// The card catalogue: the list window of the card's route, track and mark
// files, the name window of a store, and the store, recall and delete
// dialogs with their warnings.
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/card/cfa_card.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/settings/fe_main.h"
#include "gui/gui.h"
#include "kernel/tasks/qmx_event.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/menu/cat_catalogue.h"
#include "userdata/menu/ud_rtm_menu.h"
#include "userdata/windows/mk_window.h"
#include "userdata/routes/ri_route_info.h"
#include "userdata/routes/rt_internal.h"
#include "userdata/routes/rt_share.h"
#include "userdata/tracks/trk_track.h"
#include "userdata/ud_frontend_calls.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_menu_services.h"
#include "userdata/ud_status_services.h"

namespace {

#define CAT_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr QMX_Status kNoCard = 0x18000102u, kEmptyList = 0x140000AFu, kBadCall = 0x04000012u;
constexpr int32_t kAlarmNoCard = 34, kAlarmFull = 35, kAlarmFailure = 36, kAlarmBad = 37, kAlarmNoName = 39;
constexpr int32_t kListW = 239, kRowPitch = 19, kStoreRowPitch = 16, kListH = 10 * kRowPitch + 6, kFont = 2;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kSelect = 0x000E;
constexpr int kBackupWait = 1030;  // ticks

enum Kind : int32_t { kRoute = 1, kTracks = 2, kMarks = 3 };
struct KindInfo {
  int32_t store, recall, erase;  // dialogs
  int32_t menu;                  // dialog of the menu after a store
  int32_t flags;                 // card store item
  int32_t dir;
  const char *extension;
  int32_t noFiles, stored;  // alarms
  uint32_t backupBit;
  int32_t backup;
};
constexpr KindInfo kKinds[4] = {
    {},
    {12, 13, 99, 96, 1, CFA_DIR_ROUTES, ".rut", 70, 23, 1, FE_BKP_ROUTE},
    {14, 15, 100, 98, 4, CFA_DIR_TRACKS, ".trk", 73, 25, 4, FE_BKP_TRACKS},
    {16, 17, 101, 94, 2, CFA_DIR_MARKERS, ".mrk", 75, 18, 2, FE_BKP_MARKERS},
};

CFViewFileInfoArray gPage;
CardListCursor gCursor;
int32_t gPageIndex = 0, gRow = 0, gKind = kRoute, gMode = 0;
char gName[9] = "        ";
int32_t gNamePos = 0, ClearNameFlag = 0, MarkCatalogueFlag = 0;
// 1 while the keys are in the list (its selected row highlighted); a list
// shown beside the route, track or mark strip has no focus until down.
int32_t gListFocus = 1;
// The list under the strip that the store dialog closed (route information,
// track list or mark list, by kind; 0 none): it comes back when the dialog
// is left.
int32_t gClosedList = 0;
// 1 when what the store dialog closed was the message shown in the track
// list's place ("No User Track Present !"): the message comes back.
int32_t gClosedMessage = 0;
MkDrawWindow gList, gNameWin;

int32_t KindOfDialog(int32_t id)
{
  for (int32_t k = kRoute; k <= kMarks; ++k)
    if (id == kKinds[k].store || id == kKinds[k].recall || id == kKinds[k].erase) return k;
  return 0;
}
int32_t KindOfItem(int32_t item) { return item == 5 ? kRoute : item == 6 ? kTracks : item == 7 ? kMarks : 0; }
int32_t ItemOfKind(int32_t kind)
{
  return kind == kRoute ? MM_ITEM_ROUTE : kind == kTracks ? MM_ITEM_TRACK : MM_ITEM_MARKER;
}
bool IsStore(int32_t id) { return id == FE_DLG_STORE_ROUTE || id == FE_DLG_STORE_TRACKS || id == FE_DLG_STORE_MARKS; }

void Lang(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetLangString(id);
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

QMX_Status Fill(MkDrawWindow *w, int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  CAT_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(&w->win, 0, &r, &scrfull);
}

QMX_Status Text(MkDrawWindow *w, int32_t x, int32_t y, const char *text, uint16_t colour)
{
  ColorRecord c = {WDA_DRAW, colour};
  CAT_TRY(WN_DASetColor(&w->win, 0, &c, &scrfull));
  return mk_PrintOnDrawWindow(w, kFont, x, y, text);
}

QMX_Status Show(MkDrawWindow *w, int32_t width, int32_t height, int32_t x, int32_t y)
{
  CAT_TRY(mk_MakeDrawWindow(w, width, height));
  if (!w->shown) CAT_TRY(WN_WinOpen(&w->win, x, y, &scrfull));
  w->shown = 1;
  return QMX_SUCCESS;
}

QMX_Status Hide(MkDrawWindow *w)
{
  if (!w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

std::string EntryName(int32_t row)
{
  char name[9] = {};
  std::memcpy(name, gPage.entry[row].name, 8);
  return name;
}

// The entry's name with trailing blanks cut, or the name window's.
std::string Trimmed(const char *name)
{
  std::string s(name, strnlen(name, 8));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Rows close up while the strip's store cell is the current one.
int32_t RowPitch() { return fe_CheckForRTMStoreOption() == 1 ? kStoreRowPitch : kRowPitch; }

QMX_Status DrawList(FrontEndDB *ctx)
{
  if (!gList.shown) return QMX_SUCCESS;
  CAT_TRY(WN_DAClearAll(&gList.win, 0, &scrfull));
  const bool list = !IsStore(fe_CtxWindows(ctx)->dialog.id) && gListFocus == 1;
  const int32_t pitch = RowPitch();
  for (int32_t r = 0; r < gPage.count; ++r) {
    const int32_t y = kListH - pitch * (r + 1);
    const bool selected = list && r == gRow;
    if (selected) CAT_TRY(Fill(&gList, 1, y - 3, kListW - 2, pitch, kSelect));
    const uint16_t ink = selected ? kPaper : kInk;
    char date[12], clock[12];
    fd_WinStRc_PrintDataTime(gPage.entry[r].time, date, clock);
    CAT_TRY(Text(&gList, 6, y, EntryName(r).c_str(), ink));
    CAT_TRY(Text(&gList, 70, y, date, ink));
    CAT_TRY(Text(&gList, 150, y, clock, ink));
  }
  return WN_WinRefresh(&gList.win, 1, &scrfull);
}

// The title of a recall or delete list in the strip below it.
QMX_Status DrawTitle(int32_t id)
{
  CAT_TRY(Show(&gNameWin, kListW, 19, 241, 0));
  CAT_TRY(WN_DAClearAll(&gNameWin.win, 0, &scrfull));
  char title[32];
  Lang(id >= FE_DLG_DELETE_ROUTE_FILE ? 593 : 592, title, sizeof title);
  CAT_TRY(Text(&gNameWin, 6, 4, title, kInk));
  return WN_WinRefresh(&gNameWin.win, 1, &scrfull);
}

QMX_Status DrawName()
{
  if (!gNameWin.shown) return QMX_SUCCESS;
  CAT_TRY(WN_DAClearAll(&gNameWin.win, 0, &scrfull));
  char caption[24];
  Lang(590, caption, sizeof caption);
  CAT_TRY(Text(&gNameWin, 6, 4, caption, kInk));
  const int32_t x = 80, w = gr_GetFontWidth(kFont) > 0 ? gr_GetFontWidth(kFont) + 2 : 8;
  if (ClearNameFlag)
    CAT_TRY(Fill(&gNameWin, x - 1, 2, 8 * w + 2, 15, kSelect));
  else
    CAT_TRY(Fill(&gNameWin, x - 1 + gNamePos * w, 2, w, 15, 0xFFE0));
  for (int32_t i = 0; i < 8; ++i) {
    const char one[2] = {gName[i], '\0'};
    CAT_TRY(Text(&gNameWin, x + i * w, 4, one, ClearNameFlag ? kPaper : kInk));
  }
  return WN_WinRefresh(&gNameWin.win, 1, &scrfull);
}

QMX_Status ShowNameWindow()
{
  CAT_TRY(Show(&gNameWin, kListW, 19, 241, 0));
  return DrawName();
}

// The card file of the item, name + extension, into its folder.
std::string FileOf(int32_t kind, const std::string &name) { return name.substr(0, 8) + kKinds[kind].extension; }

QMX_Status ShowWarning(QMX_Status status)
{
  int32_t alarm = 0, flag = 0;
  CAT_TRY(fe_StoreRecallWarningManager(status, &alarm, &flag));
  return flag ? fe_SetAlarmToShow(alarm) : QMX_SUCCESS;
}

// The item's newest state in flash, then on the card, emptied in memory.
QMX_Status StoreItem(int32_t kind, const std::string &name)
{
  const KindInfo &k = kKinds[kind];
  CAT_TRY(fe_FlashBackup(k.backup));
  fe_WaitForFlashBackups(kBackupWait);
  return bkm_Store(k.flags, CF_Control.dir[k.dir], FileOf(kind, name).c_str(), 1, 1);
}

// The planning rubber band hangs on the route's last point: it is taken
// down while the route changes under it, and put back (from the new last
// point, or from the ship for an empty route) afterwards.
bool BandShown(const FrontEndDB *ctx) { return fe_CtxRouteEdit(ctx)->routeEditState == 2; }

QMX_Status StoreRoute(FrontEndDB *ctx, const std::string &name)
{
  const bool band = BandShown(ctx);
  {
    RT_LOCK(lock);
    if (band) RT_TRY(rt_ToggleBand(ctx));
    RT_TRY(rt_DrawFrom(ctx, 0));
  }
  // Not under the route lock: the backup task takes it to write the route.
  const QMX_Status st = StoreItem(kRoute, name);
  RT_LOCK(lock);
  if (band) RT_TRY(rt_ToggleBand(ctx));
  if (st != QMX_SUCCESS) {
    RT_TRY(rt_DrawFrom(ctx, 0));
    return st;
  }
  // The page is empty now: the route's state follows it (the band, drawn
  // from the ship, is erased and placed again by the route manager).
  RT_TRY(fe_RouteManagement(ctx, 2, 1, nullptr));
  return fe_SetAlarmToShow(kKinds[kRoute].stored);
}

QMX_Status StoreMarks(FrontEndDB *ctx, const std::string &name)
{
  CAT_TRY(fe_RedrawMarkers(ctx, 1));
  const QMX_Status st = StoreItem(kMarks, name);
  if (st != QMX_SUCCESS) {
    CAT_TRY(fe_RedrawMarkers(ctx, 1));
    return st;
  }
  fe_ClearMarkerInfoTable();
  CAT_TRY(fe_SetAlarmToShow(kKinds[kMarks].stored));
  RT_LOCK(lock);
  RT_TRY(rt_DrawFrom(ctx, 0));
  return rt_DrawFrom(ctx, 0);
}

QMX_Status StoreTracks(FrontEndDB *ctx, const std::string &name)
{
  const uint32_t stat = fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB);
  if (stat != 2 && stat != 4 && fe_Check_AutoTrackPresence() == 1) CAT_TRY(fe_Add_AutoTrackPoints(ctx));
  CAT_TRY(OperationInProgress_OpenInCenter());
  QMX_Status st = StoreItem(kTracks, name);
  if (st == QMX_SUCCESS) {
    CAT_TRY(fe_InitializeAutoTrackPage());
    CAT_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
  }
  CAT_TRY(OperationInProgress_Close());
  if (st != QMX_SUCCESS) return st;
  CAT_TRY(fe_InitializeTrack(ctx));
  CAT_TRY(fe_InitTrackCount(ctx));
  CAT_TRY(gm_InitTrackNewest(ctx));
  return fe_SetAlarmToShow(kKinds[kTracks].stored);
}

// An edit of the route in memory that the recall would leave half done: an
// insert or move under way (or its confirmation or abort still to come), a
// point removal asked for, planning to be ended.
bool EditInProgress(const FrontEndDB *ctx)
{
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  const int32_t state = fe_CtxRouteEdit(ctx)->routeEditState;
  return follow->route.editKind == 3 || follow->route.editKind == 4 || (state >= 3 && state <= 12);
}

QMX_Status RecallRoute(FrontEndDB *ctx, const std::string &file)
{
  const FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  RT_LOCK(lock);
  // The edit is given up first: its undo works on the route it began on.
  if (EditInProgress(ctx)) {
    if (edit->routeEditState != 7 && edit->routeEditState != 8) RT_TRY(fe_PrepareForRouteEditAbort(ctx));
    RT_TRY(fe_ProcessRouteEditAbort(ctx));
  }
  const bool band = BandShown(ctx);
  if (band) RT_TRY(rt_ToggleBand(ctx));
  RT_TRY(rt_DrawFrom(ctx, 0));
  const QMX_Status st = bkm_Recall(1, CF_Control.dir[CFA_DIR_ROUTES], file.c_str());
  if (st != QMX_SUCCESS) {
    RT_TRY(rt_DrawFrom(ctx, 0));
    if (band) RT_TRY(rt_ToggleBand(ctx));
    return st;
  }
  // The file keeps the colour of the plotter that stored it; the route
  // takes this plotter's.
  int16_t properties = 0;
  RT_TRY(rtm_GetPropertiesOfLine(rt_RoutePage(), &properties));
  RT_TRY(rtm_SetPropertiesOfLine(
      rt_RoutePage(),
      fe_SetColorIndexInProperties((uint16_t)properties, fe_PCONST_GetRouteColor(fe_CtxHeader(ctx)->constDB))));
  RT_TRY(fd_ResetRouteAttrib(ctx));
  RT_TRY(fe_RestoreRouteStatus(ctx, 0));
  RT_TRY(rt_DrawFrom(ctx, 0));
  if (band && BandShown(ctx)) RT_TRY(rt_ToggleBand(ctx));
  fe_SetRouteChanged();
  return QMX_SUCCESS;
}

// The markers and the route over them are taken off the chart before the
// page changes and drawn again after it.
QMX_Status RecallMarks(FrontEndDB *ctx, const std::string &file)
{
  RT_LOCK(lock);
  RT_TRY(rt_DrawFrom(ctx, 0));
  CAT_TRY(fe_RedrawMarkers(ctx, 1));
  const QMX_Status st = bkm_Recall(2, CF_Control.dir[CFA_DIR_MARKERS], file.c_str());
  if (st == QMX_SUCCESS) {
    CAT_TRY(fe_FlashBackup(FE_BKP_MARKERS));
    CAT_TRY(fe_SetTheUserSelectedColorToMarker(ctx));
    CAT_TRY(fe_RestoreMrkGotoList(ctx));
  }
  RT_TRY(rt_DrawFrom(ctx, 0));
  CAT_TRY(fe_RedrawMarkers(ctx, 1));
  return st;
}

QMX_Status RecallTracks(FrontEndDB *ctx, const std::string &file)
{
  const QMX_Status st = bkm_Recall(4, CF_Control.dir[CFA_DIR_TRACKS], file.c_str());
  if (st != QMX_SUCCESS) return st;
  CAT_TRY(fe_InitializeTrack(ctx));
  CAT_TRY(fe_InitializeTrackVolatile(ctx));
  CAT_TRY(fe_InitTrackCount(ctx));
  CAT_TRY(gm_InitTrackNewest(ctx));
  CAT_TRY(fe_RestoreTrkGotoList(ctx));
  return fe_ConsistenceTrackStat(ctx);
}

// Opens the list of a kind in a mode; an empty list gives its alarm.
QMX_Status OpenList(FrontEndDB *ctx, int32_t kind, int32_t dialog, bool *shown)
{
  *shown = false;
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  fe_CtxWindows(ctx)->dialog.id = dialog;
  const QMX_Status st = fd_WinStRc_GetFromCF(ctx);
  if (st == kEmptyList) return fe_SetAlarmToShow(kKinds[kind].noFiles);
  if (st != QMX_SUCCESS) return qmx_IsFatal(st) ? st : ShowWarning(st);
  CAT_TRY(Show(&gList, kListW, kListH, 241, 19));
  RecallOpenFlag = 1;
  gListFocus = 1;
  *shown = true;
  CAT_TRY(DrawTitle(dialog));
  return DrawList(ctx);
}

}  // namespace

int32_t RecallOpenFlag = 0;

QMX_Status fe_StoreRecallWarningManager(QMX_Status status, int32_t *alarm, int32_t *flag)
{
  *alarm = 0;
  *flag = 0;
  if (status == QMX_SUCCESS || qmx_IsFatal(status)) return QMX_SUCCESS;
  *flag = 1;
  if (status == kNoCard)
    *alarm = kAlarmNoCard;
  else if (status == BKM_CARD_FULL)
    *alarm = kAlarmFull;
  else if ((status >= 0x18001101u && status <= 0x18001115u) || (status >= 0x18001119u && status <= 0x1800111Cu) ||
           (status >= 0x18001130u && status <= 0x18001132u))
    *alarm = kAlarmBad;
  else
    *alarm = kAlarmFailure;
  return QMX_SUCCESS;
}

QMX_Status fd_WinStRc_PrintDataTime(int32_t time, char date[12], char clock[12])
{
  if (time <= 0) {
    std::strcpy(date, "-- --- --");
    std::strcpy(clock, "--:--:--");
    return QMX_SUCCESS;
  }
  const time_t t = time;
  struct tm tm {};
  gmtime_r(&t, &tm);
  char month[8];
  Lang(16 + tm.tm_mon, month, sizeof month);
  std::snprintf(date, 12, "%2d %.3s %02d", tm.tm_mday, month, tm.tm_year % 100);
  std::snprintf(clock, 12, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return QMX_SUCCESS;
}

QMX_Status fd_WinStRc_GetFromCF(FrontEndDB *ctx)
{
  const int32_t id = fe_CtxWindows(ctx)->dialog.id;
  int32_t kind = KindOfDialog(id);
  if (kind == 0 && id == FE_DLG_RTM_MENU) kind = KindOfItem(ud_GetMenuItem());
  if (kind == 0) return kBadCall;
  gKind = kind;
  gMode = IsStore(id) ? 1 : id >= FE_DLG_DELETE_ROUTE_FILE ? 2 : 0;
  gPageIndex = 0;
  gRow = 0;
  const QMX_Status st = cfa_GetIniObjects(&gPage, &gCursor, 0, gMode, kind, 1, 0);
  if (qmx_IsFatal(st)) return st;
  if (st == kNoCard || cfa_IsPresent() != 1) return kNoCard;
  if (gPage.count == 0) return kEmptyList;
  return QMX_SUCCESS;
}

QMX_Status fd_WinStRc_ChangePage(FrontEndDB *ctx, int32_t direction)
{
  const int32_t pages = CFFileInfoArray.count <= 0 ? 1 : (CFFileInfoArray.count + CFA_PAGE_SIZE - 1) / CFA_PAGE_SIZE;
  const bool back = direction == 1 || direction == 3;
  const QMX_Status st = cfa_GetSeqObjects(&gPage, &gCursor, direction);
  if (qmx_IsFatal(st)) return st;
  gPageIndex = (gPageIndex + (back ? pages - 1 : 1)) % pages;
  return DrawList(ctx);
}

QMX_Status fd_InitDefaultName(FrontEndDB *ctx)
{
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  int32_t kind = KindOfDialog(fe_CtxWindows(ctx)->dialog.id);
  if (kind == 0) kind = gKind;
  char name[16] = {};
  CAT_TRY(cfa_GetDefaultName(name, kind));
  std::snprintf(gName, sizeof gName, "%-8.8s", name);
  gNamePos = 0;
  ClearNameFlag = 1;
  return ShowNameWindow();
}

QMX_Status fd_OpenStoreCatalogue(FrontEndDB *ctx, int32_t item)
{
  if (cfa_IsPresent() != 1) return fe_SetAlarmToShow(kAlarmNoCard);
  const int32_t kind = KindOfItem(item);
  if (kind == 0) return kBadCall;
  // The list shown under the strip gives its place to the store's list.
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  gClosedList = 0;
  gClosedMessage = 0;
  if (kind == kRoute && RtInfoWinOpen == 1) {
    CAT_TRY(fd_RouteInfoLeaveEvent(ctx));
    gClosedList = kind;
  }
  // With only the automatic track holding points, the message that there is
  // no user track stands where the list would be: it is hidden as well.
  if (kind == kTracks && (d.mode == MM_ITEM_SHOWN || d.mode == MM_ITEM_MESSAGE)) {
    gClosedMessage = d.mode == MM_ITEM_MESSAGE ? 1 : 0;
    CAT_TRY(gm_TRACK_Close(ctx, 0));
    gClosedList = kind;
  }
  if (kind == kMarks && d.mode == MM_ITEM_SHOWN) {
    CAT_TRY(gm_MARK_Close(ctx, 0));
    gClosedList = kind;
  }
  if (d.mode == MM_ITEM_SHOWN || gClosedMessage == 1) d.mode = 0;
  d.id = kKinds[kind].store;
  const QMX_Status st = fd_WinStRc_GetFromCF(ctx);
  if (qmx_IsFatal(st)) return st;
  CAT_TRY(Show(&gList, kListW, kListH, 241, 19));
  RecallOpenFlag = 1;
  CAT_TRY(DrawList(ctx));
  return fd_InitDefaultName(ctx);
}

QMX_Status fd_OpenDefaultTrackName(FrontEndDB *ctx)
{
  gKind = kTracks;
  return fd_InitDefaultName(ctx);
}
QMX_Status fd_OpenDefaultMarkerName(FrontEndDB *ctx)
{
  gKind = kMarks;
  return fd_InitDefaultName(ctx);
}
QMX_Status fd_CloseDefaultTrackName(FrontEndDB *) { return cfa_IsPresent() == 1 ? Hide(&gNameWin) : QMX_SUCCESS; }
QMX_Status fd_CloseDefaultMarkerName(FrontEndDB *) { return cfa_IsPresent() == 1 ? Hide(&gNameWin) : QMX_SUCCESS; }

QMX_Status fd_SelectNameField(FrontEndDB *ctx)
{
  const int32_t kind = KindOfDialog(fe_CtxWindows(ctx)->dialog.id);
  if (kind != 0) gKind = kind;
  // The store lists the kind's files, so an existing name asks first.
  const QMX_Status st = fd_WinStRc_GetFromCF(ctx);
  if (qmx_IsFatal(st)) return st;
  return gNameWin.shown ? DrawName() : fd_InitDefaultName(ctx);
}

QMX_Status fd_GetConfirmedName(FrontEndDB *, char *name, int32_t size)
{
  if (size <= 0) return QMX_SUCCESS;
  std::snprintf(name, (size_t)size, "%s", Trimmed(gName).c_str());
  return QMX_SUCCESS;
}

QMX_Status fd_OpenRecallCatalogue(FrontEndDB *ctx, int32_t item)
{
  const int32_t kind = KindOfItem(item);
  if (kind == 0) return kBadCall;
  MarkCatalogueFlag = kind == kMarks ? 1 : 0;
  bool shown = false;
  CAT_TRY(OpenList(ctx, kind, kKinds[kind].recall, &shown));
  if (!shown) fe_CtxWindows(ctx)->dialog.id = FE_DLG_RTM_MENU;
  return QMX_SUCCESS;
}

QMX_Status mm_OpenRecallWindow(FrontEndDB *ctx, int32_t item)
{
  const int32_t kind = KindOfItem(item);
  if (kind == 0) return kBadCall;
  bool shown = false;
  CAT_TRY(OpenList(ctx, kind, kKinds[kind].recall, &shown));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_RTM_MENU;
  // The keys stay on the strip: no row is highlighted yet.
  return shown ? fd_ClearRecallFocus(ctx) : QMX_SUCCESS;
}

// ---- the focus between the strip's recall cell and its list -------------------------------

namespace {

// The keys go from the strip's recall cell into the open list, first row.
QMX_Status RecallFocus(FrontEndDB *ctx, int32_t kind)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (RecallOpenFlag != 1 || !gList.shown) return QMX_SUCCESS;
  wins->dialog.subState = FE_DLG_RTM_MENU;
  wins->dialog.id = kKinds[kind].recall;
  gKind = kind;
  MarkCatalogueFlag = kind == kMarks ? 1 : 0;
  return fd_MoveFocusOn_RECDELDrawArea(ctx);
}

}  // namespace

QMX_Status fd_MoveFocusOn_RECDELDrawArea(FrontEndDB *ctx)
{
  gListFocus = 1;
  gRow = 0;
  CAT_TRY(DrawList(ctx));
  return fe_UpdateRecall(ctx, fe_CtxWindows(ctx)->dialog.id);
}

QMX_Status fe_SetFocusToRecallWindow(FrontEndDB *ctx) { return RecallFocus(ctx, kRoute); }
QMX_Status fd_RecallTrackFocus(FrontEndDB *ctx) { return RecallFocus(ctx, kTracks); }
QMX_Status fd_RecallMarkFocus(FrontEndDB *ctx) { return RecallFocus(ctx, kMarks); }

QMX_Status fd_ClearRecallFocus(FrontEndDB *ctx)
{
  gListFocus = 0;
  return DrawList(ctx);
}

QMX_Status fd_SetFocusToRecallOption(FrontEndDB *ctx)
{
  CAT_TRY(fd_ClearRecallFocus(ctx));
  fe_CtxWindows(ctx)->dialog.subState = 0;
  return fe_RTM_SetFocus(ctx, ItemOfKind(gKind));
}

QMX_Status fd_OpenDeleteCatalogue(FrontEndDB *ctx, int32_t item)
{
  const int32_t kind = KindOfItem(item);
  if (kind == 0) return kBadCall;
  bool shown = false;
  return OpenList(ctx, kind, kKinds[kind].erase, &shown);
}

QMX_Status fd_Marks_GetFromCF(FrontEndDB *ctx) { return fd_OpenRecallCatalogue(ctx, 7); }

// ---- keys ----------------------------------------------------------------------------------

QMX_Status fd_ProcessNameMoveOptEvent(FrontEndDB *ctx)
{
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if ((move == 1 || move == 2) && ClearNameFlag) std::memset(gName, ' ', 8);
  ClearNameFlag = 0;
  char &c = gName[gNamePos];
  // Letters, digits and the blank in turn; the first character is a letter.
  static const char kSet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const char *at = std::strchr(kSet, c);
  int32_t i = at != nullptr && c != '\0' ? (int32_t)(at - kSet) : 0;
  const int32_t n = (int32_t)sizeof kSet - 1;
  switch (move) {
  case 1: i = (i + 1) % n; break;
  case 2: i = (i + n - 1) % n; break;
  case 3:
    if (gNamePos > 0) --gNamePos;
    return DrawName();
  case 4:
    if (c != ' ' && gNamePos < 7) ++gNamePos;
    return DrawName();
  default: return DrawName();
  }
  if (gNamePos == 0 && c >= 'A' && c <= 'Z') {
    // The first character keeps to the letters, without wrapping.
    if (move == 1 && c < 'Z') ++c;
    if (move == 2 && c > 'A') --c;
    return DrawName();
  }
  c = kSet[i];
  if (gNamePos == 0 && (c < 'A' || c > 'Z')) c = move == 1 ? 'A' : 'Z';
  return DrawName();
}

QMX_Status fd_WinStRc_ListMove(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  switch (wins->dialog.moveDir) {
  case 1:
    if (gRow > 0) {
      --gRow;
      return DrawList(ctx);
    }
    // A list entered from the strip gives the keys back to its recall cell
    // from the top of its first page.
    if (gPageIndex == 0 && wins->dialog.subState == FE_DLG_RTM_MENU && wins->dialog.id == kKinds[gKind].recall)
      return fd_SetFocusToRecallOption(ctx);
    CAT_TRY(fd_WinStRc_ChangePage(ctx, 1));
    gRow = gPage.count - 1;
    return DrawList(ctx);
  case 2:
    if (gRow + 1 < gPage.count) {
      ++gRow;
      return DrawList(ctx);
    }
    gRow = 0;
    return fd_WinStRc_ChangePage(ctx, 0);
  case 5:
  case 6: gRow = 0; return fd_WinStRc_ChangePage(ctx, wins->dialog.moveDir == 5 ? 0 : 1);
  default: return QMX_SUCCESS;
  }
}

QMX_Status fd_ProcessStRcMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  if (move < 1 || move > 6 || KindOfDialog(wins->dialog.id) == 0) return kBadCall;
  if (IsStore(wins->dialog.id)) return move <= 4 ? fd_ProcessNameMoveOptEvent(ctx) : QMX_SUCCESS;
  return fd_WinStRc_ListMove(ctx);
}

// ---- store, recall, delete ----------------------------------------------------------------

QMX_Status fd_StoreCatSelOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t kind = KindOfDialog(wins->dialog.id);
  if (kind == 0 || !IsStore(wins->dialog.id)) return kBadCall;
  const std::string name = Trimmed(gName);
  if (name.empty()) {
    CAT_TRY(fe_SetAlarmToShow(kAlarmNoName));
    return fd_InitDefaultName(ctx);
  }
  QMX_Status st = kind == kRoute   ? StoreRoute(ctx, name)
                  : kind == kMarks ? StoreMarks(ctx, name)
                                   : StoreTracks(ctx, name);
  if (qmx_IsFatal(st)) return st;
  if (st != QMX_SUCCESS) CAT_TRY(ShowWarning(st));
  return fd_StoreCatLeaveEvent(ctx);
}

QMX_Status fd_RecallCatSelOptEvent(FrontEndDB *ctx)
{
  const int32_t kind = KindOfDialog(fe_CtxWindows(ctx)->dialog.id);
  if (kind == 0) return kBadCall;
  if (gRow >= gPage.count) return QMX_SUCCESS;  // no list open: nothing chosen
  const std::string file = FileOf(kind, Trimmed(gPage.entry[gRow].name));
  CAT_TRY(OperationInProgress_OpenInCenter());
  QMX_Status st = kind == kRoute   ? RecallRoute(ctx, file)
                  : kind == kMarks ? RecallMarks(ctx, file)
                                   : RecallTracks(ctx, file);
  if (qmx_IsFatal(st)) {
    OperationInProgress_Close();
    return st;
  }
  if (st != QMX_SUCCESS) CAT_TRY(ShowWarning(st));
  CAT_TRY(fd_RecallCatConfirmEvent(ctx));
  CAT_TRY(OperationInProgress_Close());
  // A route recalled: the go-to-waypoint dialog offers its points to steer
  // to, when there is a fix to steer by.
  if (kind != kRoute || st != QMX_SUCCESS) return QMX_SUCCESS;
  int32_t answer = 0;
  CAT_TRY(fd_GotoWpCheckInit(ctx, &answer));
  return answer == 1 ? fd_GotoWpStart(ctx) : QMX_SUCCESS;
}

QMX_Status fd_DeleteCatSelOptEvent(FrontEndDB *ctx)
{
  const int32_t kind = KindOfDialog(fe_CtxWindows(ctx)->dialog.id);
  if (kind == 0) return kBadCall;
  if (gRow >= gPage.count) return QMX_SUCCESS;  // no list open: nothing chosen
  if (std::memcmp(gPage.entry[gRow].name, CURRENT_FILE, 8) != 0) return fe_SetAlarmToShow(44);
  if (kind == kRoute) return fe_SetAlarmToShow(rt_PointCount() == 0 ? 20 : 5);
  if (kind == kTracks) return fe_SetAlarmToShow(TrackCount == 0 ? 72 : 7);
  int16_t marks = 0;
  QMX_Page *page = &QMX_Pages_Table[QMX_PAGE_MARKS];
  CAT_TRY(qmx_LockPage(page));
  if (page->data) rtm_GetCountOfLine(static_cast<const RTMPage *>(page->data), &marks);
  CAT_TRY(qmx_UnlockPage(page));
  return fe_SetAlarmToShow(marks == 0 ? 75 : 10);
}

QMX_Status fd_DeleteMetaFile(FrontEndDB *ctx)
{
  const int32_t kind = KindOfDialog(fe_CtxWindows(ctx)->dialog.id);
  if (kind == 0) return kBadCall;
  if (gRow >= gPage.count) return QMX_SUCCESS;  // no list open: nothing chosen
  const std::string file = FileOf(kind, Trimmed(gPage.entry[gRow].name));
  const QMX_Status st = bkm_Delete(kKinds[kind].flags, CF_Control.dir[kKinds[kind].dir], file.c_str());
  if (st != QMX_SUCCESS) return ShowWarning(st);
  const QMX_Status listed = fd_WinStRc_GetFromCF(ctx);
  if (qmx_IsFatal(listed)) return listed;
  return DrawList(ctx);
}

// ---- leaving --------------------------------------------------------------------------------

QMX_Status mm_HideCatalMenu(FrontEndDB *)
{
  CAT_TRY(Hide(&gList));
  CAT_TRY(Hide(&gNameWin));
  RecallOpenFlag = 0;
  return QMX_SUCCESS;
}

QMX_Status mm_CloseRecallWindow(FrontEndDB *ctx) { return mm_HideCatalMenu(ctx); }

namespace {

// The list the store dialog closed, opened again under the strip; after a
// store that emptied the route, the tracks or the marks there is no list to
// show.
QMX_Status ReopenClosedList(FrontEndDB *ctx, int32_t kind)
{
  const int32_t closed = gClosedList, message = gClosedMessage;
  gClosedList = 0;
  gClosedMessage = 0;
  if (kind == 0 || closed != kind) return QMX_SUCCESS;
  // The message is what the track item shows without user tracks, which a
  // store of the automatic track leaves as well.
  if (kind == kTracks && message == 1) return gm_TRACK_Open(ctx);
  // Shown again, so that closing the menu closes it as well.
  if (kind == kRoute) {
    if (rt_PointCount() == 0) return QMX_SUCCESS;
    fe_CtxWindows(ctx)->dialog.mode = MM_ITEM_SHOWN;
    return fd_DrawRouteInfo(ctx);
  }
  if (kind == kTracks) return TrackCount > 0 ? gm_TRACK_Open(ctx) : QMX_SUCCESS;
  int32_t marks = 0, home = 0;
  CAT_TRY(mk_CountMarkers(&marks, &home));
  if (marks == 0) return QMX_SUCCESS;
  fe_CtxWindows(ctx)->dialog.mode = MM_ITEM_SHOWN;
  return gm_MARK_Open(ctx);
}

}  // namespace

QMX_Status fd_StoreCatLeaveEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t kind = KindOfDialog(wins->dialog.id);
  CAT_TRY(Hide(&gNameWin));
  CAT_TRY(mm_HideCatalMenu(ctx));
  wins->dialog.word4 = 0;
  const bool fromStrip = kind != 0 && wins->dialog.subState == FE_DLG_RTM_MENU;
  CAT_TRY(ReopenClosedList(ctx, kind));
  // A store begun from the strip's store cell gives the keys back to it.
  if (fromStrip) {
    wins->dialog.subState = 0;
    return fe_RTM_SetFocus(ctx, ItemOfKind(kind));
  }
  wins->dialog.id = kind != 0 ? kKinds[kind].menu : FE_DLG_RTM_MENU;
  return QMX_SUCCESS;
}

// A recall, a delete list or the mark catalogue left: the settings backed
// up, the menu closed, the previous status back.
QMX_Status LeaveToChart(FrontEndDB *ctx)
{
  CAT_TRY(mm_HideCatalMenu(ctx));
  MarkCatalogueFlag = 0;
  CAT_TRY(fe_FlashBackup(FE_BKP_SETTINGS));
  return ud_CloseDialogMenu(ctx, 1);
}

QMX_Status fd_RecallCatConfirmEvent(FrontEndDB *ctx) { return LeaveToChart(ctx); }
QMX_Status fd_RecallCatLeaveEvent(FrontEndDB *ctx) { return LeaveToChart(ctx); }
QMX_Status fd_DeleteCatLeaveEvent(FrontEndDB *ctx) { return LeaveToChart(ctx); }
QMX_Status fd_CloseRecallMarks(FrontEndDB *ctx) { return LeaveToChart(ctx); }
QMX_Status fd_CloseRecallTracks(FrontEndDB *ctx) { return mm_HideCatalMenu(ctx); }

CatalogueView fd_GetCatalogueView(void)
{
  CatalogueView v{};
  v.count = gPage.count;
  for (int32_t i = 0; i < gPage.count && i < 10; ++i) std::snprintf(v.names[i], 9, "%s", EntryName(i).c_str());
  v.page = gPageIndex;
  v.row = gRow;
  std::memcpy(v.name, gName, 8);
  v.clearName = ClearNameFlag;
  v.focus = gListFocus;
  v.pitch = RowPitch();
  return v;
}
