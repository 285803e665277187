// The port's photo index: the photo objects of the chart's photo companion
// within 4 NM of the port, listed five rows a page (dialog 33).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/files/ch2_record.h"
#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_locate.h"
#include "chart/ports/sx_sites.h"
#include "chart/records/ch2_text.h"
#include "chartdraw/presentation/pl_attr_text.h"
#include "chartdraw/presentation/pl_collect.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ids.h"
#include "gui/graphics/gr_text.h"
#include "kernel/navmaths/nv_position.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/photos/pg_photos.h"
#include "userdata/windows/mk_window.h"

// names and directions run in parallel from 0, while the rows on screen count from 1: row n shows
// entry n - 1. Entries at or beyond count are leftovers.
PortPhotoTable PPInfo;

namespace {

enum : uint16_t { kORIENT = 110, kIMGFIL = 213, kFLPATH = 214 };
constexpr int32_t kRows = 5;
// Lies outside 0 to 360, so krm_LookingFrom prints its caption without a compass point.
constexpr double kNoDirection = -1.0;

MkDrawWindow List;
MkDrawWindow Bar;
MkDrawWindow Message;
PhotoIndexState S;

// Leaves the calling function on fatal statuses only; any other status is dropped and the work
// goes on.
#define TRY(x)                      \
  do {                              \
    const QMX_Status s_ = (x);      \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

int32_t Count() { return PPInfo.count; }

int32_t RowHeight()
{
  const int32_t h = gr_GetFontHeight(4);
  return h > 0 ? h : 13;
}

// Pads one-digit numbers to two: 7 gives the word and 07, 12 gives the word and 12.
void Label(int32_t n, char *out, size_t size)
{
  char word[10];
  mk_LangText(474, word, sizeof word);
  std::snprintf(out, size, n <= 9 ? "%s 0%d" : "%s %d", word, n);
}

// Gives the y of row n from its place among five, later rows having the smaller y. With a height
// of 13, rows 1 to 5 lie at 65, 52, 39, 26 and 13, and row 6 is at 65 again. This holds because
// each page starts at 1, 6, 11 and so on.
int32_t RowY(int32_t n)
{
  const int32_t h = RowHeight();
  return n % 5 == 0 ? 65 - 4 * h : 65 - h * ((n % 5) - 1);
}

QMX_Status Show(MkDrawWindow *w, int32_t x, int32_t y)
{
  w->shown = 1;
  return WN_WinOpen(&w->win, x, y, &scrfull);
}

// A window that was never made or is not shown counts as success, so callers can hide without
// asking first.
QMX_Status Hide(MkDrawWindow *w)
{
  if (!w->made || !w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

// Draws one page with every row unfocused and records its bounds, by which the move event knows
// the page's edges. It leaves S.current and S.page to the caller, who also calls Focus for the
// selected row.
QMX_Status PrintRows(int32_t first, int32_t last)
{
  TRY(mk_MakeDrawWindow(&List, 90, 90));
  TRY(WN_WinRefresh(&List.win, 0, &scrfull));
  TRY(WN_DAClearAll(&List.win, 0, &scrfull));
  const ColorRecord ink = {WDA_DRAW, 0x0000};
  TRY(WN_DASetColor(&List.win, 0, &ink, &scrfull));
  for (int32_t n = first; n <= last; n++) {
    char text[24];
    Label(n, text, sizeof text);
    TRY(mk_PrintOnDrawWindow(&List, 4, 5, RowY(n), text));
  }
  S.first = first;
  S.last = last;
  return WN_WinRefresh(&List.win, 1, &scrfull);
}

// Repaints a single row: fill, then frame, then text, since each covers what is below it. Row n
// must be on the printed page, because RowY knows only its place among five. A number below 1
// means no selection and draws nothing.
QMX_Status Focus(int32_t n, int32_t focused)
{
  if (n < 1) return QMX_SUCCESS;
  char text[24];
  Label(n, text, sizeof text);
  const int32_t y = RowY(n);
  const RectRecord r = {3, y, 9 * static_cast<int32_t>(std::strlen(text)) + 4, RowHeight()};
  const ColorRecord back = {WDA_DRAW, static_cast<uint16_t>(focused ? 0x0000 : 0xFFFF)};
  TRY(WN_DASetColor(&List.win, 0, &back, &scrfull));
  TRY(WN_DADrawRectangle(&List.win, 0, &r, &scrfull));
  const ColorRecord frame = {WDA_DRAW, static_cast<uint16_t>(focused ? 0xF800 : 0xFFFF)};
  TRY(WN_DASetColor(&List.win, 0, &frame, &scrfull));
  TRY(WN_DADrawHollowRect(&List.win, 0, &r, &scrfull));
  const ColorRecord ink = {WDA_DRAW, static_cast<uint16_t>(focused ? 0xFFFF : 0x0000)};
  TRY(WN_DASetColor(&List.win, 0, &ink, &scrfull));
  TRY(mk_PrintOnDrawWindow(&List, 4, 5, y, text));
  return WN_WinRefresh(&List.win, 1, &scrfull);
}

// The thumb's height is the share of rows in view, at least 8, and its place follows S.thumb, the
// number of rows above the view. With 12 photos h is 430 / 12 = 35; S.thumb 5 gives top = 51 * 5 /
// 7 = 36 and y = 88 - 36 - 35 = 17. The larger y belongs to the start of the list.
QMX_Status DrawBar()
{
  TRY(mk_MakeDrawWindow(&Bar, 16, 90));
  TRY(WN_WinRefresh(&Bar.win, 0, &scrfull));
  TRY(WN_DAClearAll(&Bar.win, 0, &scrfull));
  const ColorRecord frame = {WDA_DRAW, 0x8412};
  TRY(WN_DASetColor(&Bar.win, 0, &frame, &scrfull));
  const RectRecord track = {0, 0, 16, 90};
  TRY(WN_DADrawHollowRect(&Bar.win, 0, &track, &scrfull));
  const int32_t total = Count(), range = std::max(total - kRows, 1);
  const int32_t h = std::max(8, 86 * kRows / std::max(total, 1));
  const int32_t top = (86 - h) * S.thumb / range;
  const ColorRecord thumb = {WDA_DRAW, 0x000E};
  TRY(WN_DASetColor(&Bar.win, 0, &thumb, &scrfull));
  const RectRecord r = {2, 2 + 86 - top - h, 12, h};
  TRY(WN_DADrawRectangle(&Bar.win, 0, &r, &scrfull));
  return WN_WinRefresh(&Bar.win, 1, &scrfull);
}

// Callers make sure there are more than kRows photos, so the bottom position is above 0.
QMX_Status InitScrollBar(int32_t bottom)
{
  S.scrollOn = 1;
  S.thumb = bottom ? Count() - kRows : 0;
  return DrawBar();
}

QMX_Status VerticalScroll(int32_t down)
{
  // The clamp stops at the last full view: with 12 photos, going down gives 0, 5 and then 7, not
  // 10.
  S.thumb = std::clamp(S.thumb + (down ? kRows : -kRows), 0, std::max(Count() - kRows, 0));
  return DrawBar();
}

// Swaps the two dialog ids, the reverse of what krm_SetFocusOnPHIdxsMenu does. Callers first
// redraw the list without a focused row.
QMX_Status BackToGuideMenu(FeDialog *dialog)
{
  dialog->subState = FE_DLG_GUIDE_PHOTO_INDEX;
  dialog->id = FE_DLG_GUIDE_MENU;
  return fe_KRMIIISetMenuItem(krm_GetMenuLocation(), 1, 1);
}

}  // namespace

// Hands out the live state, not a copy; the photo viewer moves current through it as it steps from
// photo to photo.
const PhotoIndexState *krm_PhotoIndexState(void) { return &S; }

// Returns 1 when the photo was added, and 0 for a full table, a null folder, a negative number, a
// name too long or one already listed. Folder and number are joined with nothing between them, and
// the viewer adds the extension.
int32_t krm_AddPortPhoto(const char *folder, int64_t image, double direction)
{
  if (PPInfo.count >= PP_PHOTOS || folder == nullptr || image < 0) return 0;
  char name[PP_NAME];
  const int n = std::snprintf(name, sizeof name, "%.255s%lld", folder, static_cast<long long>(image));
  if (n < 0 || n >= PP_NAME) return 0;  // longer than a name slot: skipped
  krm_FormatImagesPath(name);
  // Compared after krm_FormatImagesPath, since the stored names have been through it too.
  for (int32_t i = 0; i < PPInfo.count; i++)
    if (std::strcmp(PPInfo.names[i], name) == 0) return 0;
  // n was measured before the formatting, so krm_FormatImagesPath must not lengthen the name.
  std::memcpy(PPInfo.names[PPInfo.count], name, static_cast<size_t>(n) + 1);
  PPInfo.directions[PPInfo.count] = direction;
  PPInfo.count++;
  return 1;
}

QMX_Status Init_KRM3_Photo_Menu(FrontEndDB *ctx)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  // Emptied before anything can return, so every early exit leaves no photos of an earlier port.
  PPInfo.count = 0;
  ResourceContext *texts = nullptr;
  MapDirectory *dir1 = nullptr, *dir2 = nullptr;
  fe_GetResourceContext(&texts, 1);
  fe_GetMapDirectory(&dir1, 1);
  fe_GetMapDirectory(&dir2, 2);
  // The companion files sit at fixed distances from the base chart: base 3 has its photos at 53
  // and its guide at 103. The remainder brings 53 back to 3 as well.
  const int32_t chart = portDb->sxDraw.chart % 50;
  if (chart < 0 || cha_IsChartLoaded(chart + 50) != 1) return QMX_SUCCESS;  // no photo companion
  // The photos' folders are texts of the companion. The chart view holds
  // them only while its view shows the companion's maps, which depends on
  // how the cursor came to the port (a jump to a position centres another
  // view than cursor keys do): without them the companion's own texts are
  // read here.
  if (texts == nullptr || texts->chart != chart + 50) {
    // Static because texts points to it throughout the search below; it is set up anew on each
    // call.
    static ResourceContext own;
    ctk2r_InitResourceContext(&own);
    uint32_t languages = 0;
    const QMX_Status s = ctk2r_LoadResourceContext(&own, chart + 50, &languages);
    // Tested before qmx_IsFatal, so that unusable texts end in an empty index and not in a failure
    // of the guide.
    if (ch2_IsChartDataError(s)) return QMX_SUCCESS;  // texts unusable: no photos
    if (qmx_IsFatal(s)) return s;
    texts = &own;
  }
  static GuideObjectQuery q;
  q = GuideObjectQuery{};
  q.pp.chart = chart + 50;
  q.pp.dir = dir1;
  q.krm.chart = chart + 100;
  q.krm.dir = dir2;
  char file[24] = {0};
  TRY(cha_GetChartFileName(chart, file));
  std::snprintf(q.pp.fileName, sizeof q.pp.fileName, "%s.pp", file);
  KrmPortInfo port;
  krm_GetPortInfo(&port);
  q.site = port.code;
  q.classSelector = 215;
  int32_t x = 0, y = 0;
  TRY(sx_GetPortCoord(&portDb->sxDraw, q.site, &x, &y));
  const MeterPos centre = {x, y};
  MeterPos corners[2];
  TRY(nv_CenteredSquare(&centre, 4.0, &corners[0], &corners[1]));
  // The corners are sorted into least x, least y, greatest x, greatest y, whichever way round they
  // came.
  const int32_t area[4] = {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                           std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
  static GuideObjectList list;
  static MultipleFindResult result;
  // first is 1 only on the opening call and 0 on those that continue the search. guard ends the
  // loop after 1000 batches should the status never say it is finished.
  for (int32_t first = 1, guard = 0; guard < 1000; first = 0, guard++) {
    const QMX_Status s = krm3tk_GetMultipleXF2ObjectsByPortInView(&portDb->sxDraw, area, &q, first, &list, &result);
    if (qmx_IsFatal(s)) return s;
    // These four statuses come with results to read. QMX_SUCCESS marks the last batch, so the test
    // at the end of the loop returns on it, while the other three ask for another round.
    if (s == QMX_SUCCESS || s == 0x10010010u || s == 0x10008103u || s == CH2_FEWER_LOCATED) {
      for (int32_t i = 0; i < result.count && i < CH2_FIND_BATCH; i++) {
        char folder[256];
        const QMX_Status t =
            pl_GetAttributeText(&result.map[i], texts, &result.feature[i], kFLPATH, folder, sizeof folder);
        if (qmx_IsFatal(t)) return t;
        double image = 0, direction = kNoDirection;
        const QMX_Status m = pl_GetAttributeNumber(&result.map[i], &result.feature[i], kIMGFIL, &image);
        if (qmx_IsFatal(m)) return m;
        if (t != QMX_SUCCESS || m != QMX_SUCCESS) continue;  // without both: no photo
        const QMX_Status o = pl_GetAttributeNumber(&result.map[i], &result.feature[i], kORIENT, &direction);
        if (qmx_IsFatal(o)) return o;
        if (o != QMX_SUCCESS) direction = kNoDirection;
        krm_AddPortPhoto(folder, static_cast<int64_t>(image), direction);
      }
    }
    if (s != 0x10010010u && s != 0x10008103u && s != CH2_FEWER_LOCATED) return s;
  }
  return QMX_SUCCESS;
}

int32_t krm_IsPhotosExist(void) { return PPInfo.count != 0 ? 1 : 0; }

QMX_Status krm_OpenPhIdxMenu(void)
{
  S = PhotoIndexState{};
  // Rounds up: 12 photos give (12 + 4) / 5 = 3 pages.
  S.pages = (Count() + kRows - 1) / kRows;
  S.page = 1;
  // With no photos only the message window opens; S.message tells krm_ClosePhIdxMenu to hide that
  // one and not the list.
  if (Count() == 0) {
    TRY(mk_MakeDrawWindow(&Message, 480, 20));
    TRY(WN_DAClearAll(&Message.win, 0, &scrfull));
    char text[40];
    mk_LangText(451, text, sizeof text);
    TRY(mk_PrintOnDrawWindow(&Message, 4, 5, 1, text));
    S.message = 1;
    return Show(&Message, 0, 177);
  }
  TRY(PrintRows(1, std::min(Count(), kRows)));
  TRY(Show(&List, 60, 104));
  S.shown = 1;
  // Row 1 is selected but not yet drawn as focused; krm_SetFocusOnPHIdxsMenu does that when the
  // cursor enters the list.
  S.current = 1;
  if (Count() > kRows) {
    TRY(InitScrollBar(0));
    TRY(Show(&Bar, 149, 104));
  }
  return QMX_SUCCESS;
}

QMX_Status krm_ClosePhIdxMenu(void)
{
  if (S.message) {
    S.message = 0;
    return Hide(&Message);
  }
  // The bar was shown only for more than five photos; otherwise Hide does nothing.
  TRY(Hide(&Bar));
  S.scrollOn = 0;
  S.current = 0;
  S.shown = 0;
  return Hide(&List);
}

// Moves the cursor from the guide menu into the list: on the last row when moveDir is 1, else on
// the first. The page is printed again only when another one is showing. Without photos the dialog
// stays in the menu.
QMX_Status krm_SetFocusOnPHIdxsMenu(FrontEndDB *, FeDialog *dialog)
{
  if (Count() == 0) return QMX_SUCCESS;
  dialog->subState = FE_DLG_GUIDE_MENU;
  dialog->id = FE_DLG_GUIDE_PHOTO_INDEX;
  if (dialog->moveDir != 1) {
    S.current = 1;
    if (S.page != 1) {
      S.page = 1;
      TRY(PrintRows(1, std::min(Count(), kRows)));
      if (Count() > kRows) TRY(InitScrollBar(0));
    }
    return Focus(1, 1);
  }
  S.current = Count();
  if (Count() >= kRows && S.page != S.pages) {
    // The last page starts at pages * 5 - 4: with 12 photos and 3 pages it prints rows 11 and 12.
    TRY(PrintRows(S.pages * kRows - 4, Count()));
    S.page = S.pages;
    if (Count() > kRows) TRY(InitScrollBar(1));
  }
  return Focus(S.current, 1);
}

QMX_Status krm_PPhIdxsMoveEvent(FrontEndDB *, FeDialog *dialog)
{
  const int32_t n = S.current;
  if (dialog->moveDir == 1) {
    // Must come before the page test, as row 1 is also the first of its page and has no page
    // before it.
    if (n <= 1) {
      TRY(Focus(n, 0));
      return BackToGuideMenu(dialog);
    }
    if (n == S.first) {
      S.current = n - 1;
      // From row 6 this prints rows 1 to 5 and selects 5. The whole page is redrawn, so the old
      // row needs no Focus call to clear it.
      TRY(PrintRows(S.current - 4, S.current));
      S.page--;
      if (Count() > kRows) TRY(VerticalScroll(0));
      return Focus(S.current, 1);
    }
    TRY(Focus(n, 0));
    S.current = n - 1;
    return Focus(S.current, 1);
  }
  if (dialog->moveDir == 2) {
    // Tested before the page's end, since the last photo is also S.last. The list goes back to
    // page 1 with nothing selected.
    if (n >= Count()) {
      TRY(PrintRows(1, std::min(Count(), kRows)));
      S.page = 1;
      S.current = 0;
      if (Count() > kRows) TRY(InitScrollBar(0));
      return BackToGuideMenu(dialog);
    }
    if (n == S.last) {
      S.current = n + 1;
      // The last page may be short: from row 10 of 12 this prints only 11 and 12.
      TRY(PrintRows(S.current, std::min(Count(), S.current + 4)));
      S.page++;
      if (Count() > kRows) TRY(VerticalScroll(1));
      return Focus(S.current, 1);
    }
    TRY(Focus(n, 0));
    S.current = n + 1;
    return Focus(S.current, 1);
  }
  return QMX_SUCCESS;
}
