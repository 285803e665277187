// The guide's service details list.
#include "portguide/guide/krm_details.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/slots/cha_files.h"
#include "chart/slots/cdt_context.h"
#include "chart/ports/sx_locate.h"
#include "chart/ports/sx_sites.h"
#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_text.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/presentation/pl_attr_text.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_types.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/datawindows/mm_datawin.h"
#include "portguide/guide/krm_draw.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_upcalls.h"
#include "portguide/guide/krm_info.h"
#include "portguide/guide/krm_service_table.h"
#include "userdata/marks/gm_jump.h"

// Lists the service objects of one type around the guide's port, ten names a page, with a panel of
// contact details and distance for the selected one. krm_SelectOptEvent searches the chart's
// companion and fills gObjects; krm_DisplayDetails then resets the selection and draws, and
// krm_EventsOnDetail moves it. Names and addresses are not stored but looked up again through
// gTexts at each drawing, so the search must have run first. KrmDetails holds the count and
// selection shared by all of these.
KrmDetailsState KrmDetails;

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kDark = 0x000E, kPanel = 0x87DF, kTitle = 0xF72F;
constexpr int32_t kFont = 13, kLabelFont = 4, kDistanceFont = 7, kUnitFont = 15;
enum : uint16_t {
  kObjnam = 109,
  kCatser = 204,
  kTelnum = 221,
  kStrnam = 223,
  kCitynm = 224,
  kZipcde = 202,
  kStanam = 226
};

// Only the first KrmDetails.count entries belong to the current search; BufferPos is an index into
// them.
KrmServiceObject gObjects[KRM_DETAIL_OBJECTS];
KrmWindow gDetail;
// Set by krm_SelectOptEvent to a context obtained from fe_GetResourceContext; it is borrowed, not
// owned here.
const ResourceContext *gTexts = nullptr;

// An attribute's text cut to size - 1 characters; empty when absent.
void Text(int32_t k, uint16_t code, char *out, int32_t size)
{
  // Emptied first, so a failed lookup leaves an empty string, which krm_GiveServiceName takes as
  // the sign of a missing name.
  out[0] = '\0';
  char text[256];
  if (pl_GetAttributeText(&gObjects[k].map, gTexts, &gObjects[k].feature, code, text, sizeof text) != QMX_SUCCESS)
    return;
  krm_Copy(out, size, text);
}

QMX_Status Row(int32_t row, int32_t k, bool selected)
{
  char name[50];
  krm_GiveServiceName(k, name, sizeof name);
  // Rows count from 1 at the top and y grows upward: row 1 lies at 193 and row 10 at 49.
  const int32_t y = 209 - 16 * row;
  // The bar is filled across its full width each time, which removes the old text and highlight.
  KRM_TRY(krm_WinFill(&gDetail, 1, y, 220, 16, selected ? kBlack : kWhite));
  return krm_WinPrint(&gDetail, kFont, 1, y + 1, name, selected ? kWhite : kDark);
}

QMX_Status List(int32_t first)
{
  KRM_TRY(krm_WinFill(&gDetail, 2, 0, 222, 209, kWhite));
  // With 23 objects the third page starts at 20 and draws three rows; the fill above has cleared
  // the other seven.
  for (int32_t k = first; k < KrmDetails.count && k < first + KRM_DETAIL_ROWS; ++k)
    KRM_TRY(Row(k - first + 1, k, false));
  return QMX_SUCCESS;
}

QMX_Status ScrollBar(void)
{
  const KrmDetailsState &d = KrmDetails;
  if (d.count <= KRM_DETAIL_ROWS) return QMX_SUCCESS;
  const int32_t track = 210;
  const int32_t thumb = std::max(8, track * KRM_DETAIL_ROWS / d.count);
  // The position is held at count - 10, so that the last page brings the thumb to the bottom even
  // when it is not full. With 23 objects, page 2 gives 13 instead of 20.
  const int32_t pos = std::clamp(d.page * KRM_DETAIL_ROWS, 0, d.count - KRM_DETAIL_ROWS);
  const int32_t top = (track - thumb) * pos / std::max(1, d.count - KRM_DETAIL_ROWS);
  KRM_TRY(krm_WinFill(&gDetail, 222, 0, 17, 214, kWhite));
  KRM_TRY(krm_WinFrame(&gDetail, 222, 0, 17, 214, kDark));
  // top is measured downward from the upper end of the track and turned into an upward y here. For
  // 23 objects on page 2, thumb is 91 and top 119, so y is 2 + 210 - 119 - 91 = 2.
  return krm_WinFill(&gDetail, 225, 2 + track - top - thumb, 11, thumb, kDark);
}

QMX_Status Panel(FrontEndDB *ctx, int32_t k)
{
  KrmDetailsState &d = KrmDetails;
  // The panel keeps at most 24 characters of the name, while the list row allows 49.
  krm_GiveServiceName(k, d.name, 25);
  Text(k, kTelnum, d.tel, 24);
  Text(k, kStrnam, d.street, 25);
  Text(k, kCitynm, d.city, 25);
  Text(k, kZipcde, d.zip, 24);
  Text(k, kStanam, d.state, 25);
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  MeterPos from{0, 0};
  // The distance is measured from the port's own position, not from the ship or the cursor.
  KRM_TRY(sx_GetPortCoord(&fe_CtxPortDb(ctx)->sxDraw, port.code, &from.x, &from.y));
  const MeterPos to{gObjects[k].feature.x, gObjects[k].feature.y};
  RangeBearing rb{};
  nv_CalcRngBrg(&from, &to, 0.0, &rb);
  double range = rb.range;
  const uint32_t unit = fe_GetCurrentDistUnit(ctx);
  const char *suffix = " Nm";
  // The range comes in nautical miles; units 3 and 4 convert it and change the suffix with it, and
  // any other unit keeps nautical miles.
  if (unit == 3) range = nv_NMilesTMiles(range, 0), suffix = " Mi";
  if (unit == 4) range = nv_NMilesKilometers(range, 0), suffix = " Km";
  char number[24];
  // The number is padded to ten places, so 0.53 gets six leading blanks. It stays apart from the
  // suffix because the two are printed in different fonts.
  std::snprintf(number, sizeof number, "%10.2f", range);
  std::snprintf(d.distance, sizeof d.distance, "%s%s", number, suffix);

  KRM_TRY(krm_WinFill(&gDetail, 240, 193, 240, 20, kDark));
  KRM_TRY(krm_WinPrint(&gDetail, kFont, 242, 193, d.name, kWhite));
  KRM_TRY(krm_WinFill(&gDetail, 240, 60, 240, 132, kPanel));
  char tel[40], add[8];
  krm_LangText(475, tel, 8);
  krm_LangText(454, add, sizeof add);
  // The bound leaves room for the terminator. The blank counts in the label's width below, and so
  // separates the label from the number.
  std::strncat(tel, " ", sizeof tel - std::strlen(tel) - 1);
  KRM_TRY(krm_WinPrint(&gDetail, kLabelFont, 245, 171, tel, kBlack));
  // The value starts where the label ends, so a label of another length in another language moves
  // it along.
  KRM_TRY(
      krm_WinPrint(&gDetail, kFont, 245 + krm_TextWidth(kLabelFont, (int32_t)std::strlen(tel)), 171, d.tel, kBlack));
  KRM_TRY(krm_WinPrint(&gDetail, kLabelFont, 245, 155, add, kBlack));
  KRM_TRY(
      krm_WinPrint(&gDetail, kFont, 245 + krm_TextWidth(kLabelFont, (int32_t)std::strlen(add)), 155, d.street, kBlack));
  KRM_TRY(krm_WinPrint(&gDetail, kFont, 256, 139, d.city, kBlack));
  KRM_TRY(krm_WinPrint(&gDetail, kFont, 256, 123, d.state, kBlack));
  KRM_TRY(krm_WinPrint(&gDetail, kFont, 256, 107, d.zip, kBlack));
  char label[24];
  krm_LangText(552, label, sizeof label);
  KRM_TRY(krm_WinFill(&gDetail, 240, 45, 240, 15, kDark));
  KRM_TRY(krm_WinPrint(&gDetail, kLabelFont, 248, 45, label, kWhite));
  KRM_TRY(krm_WinFill(&gDetail, 240, 0, 240, 45, kPanel));
  KRM_TRY(krm_WinPrint(&gDetail, kDistanceFont, 248, 8, number, kBlack));
  KRM_TRY(krm_WinPrint(&gDetail, kUnitFont, 248 + krm_TextWidth(kDistanceFont, (int32_t)std::strlen(number)), 8, suffix,
                       kBlack));
  // This refresh also brings out the list rows drawn before the panel, which have none of their
  // own.
  return krm_WinRefresh(&gDetail);
}

QMX_Status Select(FrontEndDB *ctx)
{
  // BufferPos must lie below the count here; neither function called checks it.
  KRM_TRY(Row(KrmDetails.HighlightPos, KrmDetails.BufferPos, true));
  return Panel(ctx, KrmDetails.BufferPos);
}

}  // namespace

void krm_GiveServiceName(int32_t k, char *out, int32_t size)
{
  Text(k, kObjnam, out, std::min(size, 50));
  if (out[0] == '\0') krm_Copy(out, size, ch2_GetResourceTextSystem(2));
}

QMX_Status krm_SelectOptEvent(FrontEndDB *ctx, int32_t type)
{
  const FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  KrmDetailsState &d = KrmDetails;
  // The count is cleared before any check, so a bad type, a chart not loaded or a failed call
  // leaves an empty list rather than the previous one.
  d.count = 0;
  if (type < 0 || type >= KRM_SERVICE_TYPES) return QMX_SUCCESS;
  const uint8_t *codes = Services_buff[type].categories;
  const int32_t chart = portDb->serrindexChart;
  // The companion is addressed by a number derived from the chart's: chart 3 has its companion at
  // 103 and, further down, its pp entry at 53.
  if (chart < 0 || cha_IsChartLoaded(chart % 50 + 100) != 1) return QMX_SUCCESS;
  MapDirectory *krmDir = nullptr, *ppDir = nullptr;
  KRM_TRY(fe_GetMapDirectory(&krmDir, 2));
  KRM_TRY(fe_GetMapDirectory(&ppDir, 1));
  ResourceContext *rc = nullptr;
  KRM_TRY(fe_GetResourceContext(&rc, 2));
  // The companion's own texts (names, streets) in its first language.
  uint32_t languages = 0;
  // The texts are loaded again only when the context holds those of another chart.
  if (rc->chart != chart % 50 + 100) {
    ctk2r_InitResourceContext(rc);
    ctk2r_LoadResourceContext(rc, chart % 50 + 100, &languages);
  }
  gTexts = rc;
  char base[24] = {};
  KRM_TRY(cha_GetChartFileName(chart, base));
  base[sizeof base - 1] = '\0';
  static GuideObjectQuery query;
  // The query is static and keeps its contents between calls, so it is cleared before being
  // filled.
  std::memset(&query, 0, sizeof query);
  query.krm.chart = chart % 50 + 100;
  query.krm.dir = krmDir;
  std::snprintf(query.krm.fileName, sizeof query.krm.fileName, "%s.krm", base);
  query.pp.chart = chart % 50 + 50;
  query.pp.dir = ppDir;
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  query.site = port.code;
  query.classSelector = SX_CLASS_SERVICE_OBJECT;
  MeterPos centre{0, 0}, low{0, 0}, high{0, 0};
  KRM_TRY(sx_GetPortCoord(&portDb->sxDraw, port.code, &centre.x, &centre.y));
  KRM_TRY(nv_CenteredSquare(&centre, 4.0, &low, &high));
  const int32_t area[4] = {low.x, low.y, high.x, high.y};
  static GuideObjectList list;
  static MultipleFindResult found;
  static AttributeInfo info;
  // Only call 0 starts a new search; the later ones continue it through the same list. The loop
  // ends when the search is complete, when 60 objects are kept or after 60 calls.
  for (int32_t call = 0; call < KRM_DETAIL_OBJECTS && d.count < KRM_DETAIL_OBJECTS; ++call) {
    const QMX_Status st =
        krm3tk_GetMultipleXF2ObjectsByPortInView(&portDb->sxDraw, area, &query, call == 0, &list, &found);
    KRM_TRY(st);
    // These three statuses mean that the batch is usable and more may follow. Any other status but
    // success ends the search, with the objects gathered so far still counted.
    const bool more = st == SX_MORE || st == CH2_MORE_FOLLOWS || st == CH2_FEWER_LOCATED;
    if (st != QMX_SUCCESS && !more) return st;
    const int32_t n = std::min<int32_t>(found.count, CH2_FIND_BATCH);
    // At most 60 objects are kept; the rest of the search is left out.
    for (int32_t k = 0; k < n && d.count < KRM_DETAIL_OBJECTS; ++k) {
      // Objects without a category cannot be matched to a type and are passed over.
      if (ch2_GetSpecificAttribute(&found.map[k], &found.feature[k], &info, kCatser) != QMX_SUCCESS) continue;
      bool match = false;
      // A zero in the table is an unused place and matches nothing: with codes 3, 7, 0, 0, 0 an
      // object of category 7 is kept and one of category 0 is not.
      for (int32_t c = 0; c < 5; ++c) match = match || (codes[c] != 0 && info.value == codes[c]);
      if (!match) continue;
      // The map and feature are copied because the next call reuses the same result buffer.
      gObjects[d.count].map = found.map[k];
      gObjects[d.count].feature = found.feature[k];
      ++d.count;
    }
    if (st == QMX_SUCCESS) break;
  }
  return QMX_SUCCESS;
}

int32_t krm_GetTotalDetailServices(void) { return KrmDetails.count; }

QMX_Status krm_DetailsTitle(const char *title)
{
  KRM_TRY(krm_WinMake(&gDetail, 0, 0, 480, 234));
  KRM_TRY(krm_WinFill(&gDetail, 0, 214, 480, 20, kTitle));
  return krm_WinPrint(&gDetail, kFont, 0, 216, title, kBlack);
}

QMX_Status krm_DisplayDetails(FrontEndDB *ctx)
{
  KrmDetailsState &d = KrmDetails;
  d.page = 0;
  d.BufferPos = 0;
  d.HighlightPos = 1;
  // With nothing found the dialog does not change and no window opens.
  if (d.count <= 0) return QMX_SUCCESS;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GUIDE_DETAILS;
  KRM_TRY(krm_WinMake(&gDetail, 0, 0, 480, 234));
  KRM_TRY(krm_WinFill(&gDetail, 0, 0, 480, 234, kWhite));
  KRM_TRY(krm_DrwSrviceTypeOnTop(ctx));
  // The list is drawn plain first and Select then highlights its row; the window is shown only
  // once all of it is drawn.
  KRM_TRY(List(0));
  KRM_TRY(ScrollBar());
  KRM_TRY(Select(ctx));
  return krm_WinShow(&gDetail, 1);
}

QMX_Status krm_EventsOnDetail(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  KrmDetailsState &d = KrmDetails;
  if (d.count < 2) return QMX_SUCCESS;
  // Rounded up, so 23 objects make 3 pages.
  const int32_t pages = (d.count + KRM_DETAIL_ROWS - 1) / KRM_DETAIL_ROWS;
  const int32_t oldPage = d.page, old = d.BufferPos;
  switch (wins->dialog.moveDir) {
  // The selection wraps: up from the first object goes to the last, and down from the last to the
  // first.
  case 1: d.BufferPos = d.BufferPos == 0 ? d.count - 1 : d.BufferPos - 1; break;
  case 2: d.BufferPos = d.BufferPos + 1 >= d.count ? 0 : d.BufferPos + 1; break;
  case 5:
  case 6:
    if (d.count <= KRM_DETAIL_ROWS) return QMX_SUCCESS;
    // Adding pages before the subtraction keeps the value from going negative: from page 0 of 3,
    // going back gives (0 + 3 - 1) % 3 = 2.
    d.page = wins->dialog.moveDir == 5 ? (d.page + 1) % pages : (d.page + pages - 1) % pages;
    d.BufferPos = d.page * KRM_DETAIL_ROWS;
    break;
  default: return QMX_SUCCESS;
  }
  // The page and row follow from the object, so a single step can also turn the page: from object
  // 9 down to 10 gives page 1, row 1.
  d.page = d.BufferPos / KRM_DETAIL_ROWS;
  d.HighlightPos = d.BufferPos % KRM_DETAIL_ROWS + 1;
  if (d.page != oldPage) {
    KRM_TRY(List(d.page * KRM_DETAIL_ROWS));
    KRM_TRY(ScrollBar());
  } else {
    // On the same page only the old row needs redrawing as plain; Select highlights the new one.
    KRM_TRY(Row(old % KRM_DETAIL_ROWS + 1, old, false));
  }
  return Select(ctx);
}

QMX_Status krm_GotoKRMIIISelectedService(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const KrmDetailsState &d = KrmDetails;
  if (d.BufferPos < 0 || d.BufferPos >= d.count) return QMX_SUCCESS;
  // The position is read before the details close and the guide is left, so the jump does not
  // depend on what these change.
  const int32_t x = gObjects[d.BufferPos].feature.x, y = gObjects[d.BufferPos].feature.y;
  KRM_TRY(krm_CloseDetail(ctx, 0));
  // The guide is left first: plan, coordinate and spot windows back.
  KRM_TRY(krm_LeaveGuide(ctx));
  // Set after krm_LeaveGuide, so that these are the values the jump finds.
  hdr->status = FE_ST_DIALOG;
  hdr->prevStatus = FE_ST_PLAN;
  return gm_LATLON_JumpToSelectedPoint(ctx, x, y, 1);
}

QMX_Status krm_CloseDetail(FrontEndDB *ctx, int32_t back)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  KRM_TRY(krm_WinShow(&gDetail, 0));
  if (back) {
    // Going back hands over to the service types; otherwise the dialog is cleared and no guide
    // window is reopened here.
    wins->dialog.id = FE_DLG_GUIDE_TYPES;
    return krm_ShowInfoWindows();
  }
  wins->dialog.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

// Only the window is hidden: the objects, the selection and the dialog stay, so
// krm_DetailOpenforNoFix can bring back the same page without drawing it again.
QMX_Status krm_DetailCloseforNoFix(void) { return krm_WinShow(&gDetail, 0); }
// The window returns only if it was made and the list has objects; otherwise this call hides it.
QMX_Status krm_DetailOpenforNoFix(void) { return krm_WinShow(&gDetail, gDetail.w.made && KrmDetails.count > 0); }
