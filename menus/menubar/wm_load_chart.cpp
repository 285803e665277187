// The load-chart list: the charts of the card five to a page, the chart in
// use marked "*", and for a chosen chart the nautical charts it was
// compiled from, twelve lines to a page.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "chart/card/cfa_card.h"
#include "chart/records/ch2_source.h"
#include "chart/records/ch2_text.h"
#include "chart/slots/cha_files.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "menus/menubar/mm_display_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/mm_status_services.h"
#include "menus/mm_window.h"
#include "frontend/task/fe_dialog_ids.h"

namespace {

enum : int32_t { kRowsPerPage = 5, kRowHeight = 16, kTopRowY = 110, kListFont = 12 };
// A page holds at most four source records and twelve lines. The limit of 200 characters a line is
// the one fe_SplitInWord cuts at, and its callers' arrays of 201 include the terminator.
enum : int32_t { kInfoLines = 12, kInfoPagesMax = 200, kGroups = 4, kLineChars = 200 };
// Where the source lines are written: from y 167 down, 15 apart, 5 more
// before a record and 25 after its edition.
enum : int32_t { kFirstLineY = 167, kLineStep = 15, kGroupSpace = 5, kGroupEnd = 25 };
enum : int32_t { kHelpText = 601, kSourceTitle = 602, kIdentPrefix = 603, kAuthPrefix = 604, kEditionPrefix = 605 };
constexpr uint16_t kBlue = 0x000E, kWhite = 0xFFFF, kBlack = 0x0000;

MmWinSpec AreaSpec(int32_t x, int32_t y, int32_t w, int32_t h)
{
  MmWinSpec s{};
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.kind = MM_WIN_AREA;
  s.font = kListFont;
  return s;
}

// The list and help positions are repeated in the mm_OpenWindow calls of wm_LDCHA_Open,
// wm_LDCHA_Show and fe_CloseLoadChartInfo; a change here has to be made there as well.
MmSetupWin LoDiChartWD(AreaSpec(10, 41, 460, 160));
MmSetupWin LdChartHlpWD(AreaSpec(10, 21, 460, 18));
MmSetupWin ChartInfoWD(AreaSpec(0, 0, 480, 234));
bool gBuilt = false;

// The open field stays 1 while the list is hidden or replaced by the source information, so it
// tells whether the dialog is active and not whether the list is on screen.
struct {
  int32_t open;
  int32_t status;
} wm_LDCHA_Window = {0, 0};

// The page number counts from 0. The rows field is the number of entries on the current page and
// is set by ShowPage; the last page may have fewer than five.
struct {
  uint8_t pages;
  uint8_t page;
  int32_t rows;
} LoadContext = {0, 0, 0};
int32_t gRow = 0;     // highlighted row of the page
int32_t gHidden = 0;  // hidden over a status bar or a fix loss

// ---- Source information ----
struct SourceGroup {
  // The three lists are identification, authority and edition, each of up to two lines. ClearGroup
  // wipes the struct with memset, so it has to remain plain data.
  char lines[3][2][kLineChars + 1];
  int32_t count[3];
};
int32_t SelChrtIndex = 0;
int32_t LoadChartInfoOpen = 0;
int32_t CurrPageInfo[2] = {0, 0};
struct {
  // Entry n is the reading position at which page n begins, filled in while page n - 1 is read.
  // Page 0 has no entry, since it is read from a freshly loaded context.
  SourceDataContext positions[kInfoPagesMax + 1];
  // Last page that may be asked for. It is kInfoPagesMax until the end of the records is met, and
  // then the index of the page on which that happened.
  int32_t pages;
  int32_t index;
} SourceDataCtxInfo{};
SourceGroup gGroups[kGroups];

ToolkitWindow *List() { return &LoDiChartWD.win; }
ToolkitWindow *Info() { return &ChartInfoWD.win; }

QMX_Status Build(void)
{
  if (gBuilt) return QMX_SUCCESS;
  MM_TRY(mm_BuildSetupWindow(&LoDiChartWD));
  MM_TRY(mm_BuildSetupWindow(&LdChartHlpWD));
  MM_TRY(mm_BuildSetupWindow(&ChartInfoWD));
  gBuilt = true;
  return QMX_SUCCESS;
}

QMX_Status Colour(ToolkitWindow *w, int32_t selector, uint16_t c)
{
  const ColorRecord r = {selector, c};
  return WN_DASetColor(w, 0, &r, &scrfull);
}
QMX_Status Transparent(ToolkitWindow *w, int32_t on)
{
  const TranspRecord t = {on, 0};
  return WN_DASetTransparency(w, 0, &t);
}
// Leaves transparency as it is. Callers switch it on before printing over a filled ground and off
// again afterwards.
QMX_Status Print(ToolkitWindow *w, int32_t font, int32_t x, int32_t y, const char *text)
{
  const FontRecord f = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  return WN_DAPrintString(w, 0, &f, &at, text, &scrfull);
}
QMX_Status Fill(ToolkitWindow *w, int32_t x, int32_t y, int32_t width, int32_t height)
{
  const RectRecord r = {x, y, width, height};
  return WN_DADrawRectangle(w, 0, &r, &scrfull);
}

void Lang(int32_t id, char *out, size_t size)
{
  out[0] = '\0';
  const uint8_t *s = cl_GetLangString(id);
  if (!s) return;
  const size_t n = s[0] < size - 1 ? s[0] : size - 1;
  std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

// Appends `text` and pads with blanks up to column `to`.
void PadTo(char *line, const char *text, size_t to)
{
  // Copies no more than fits before the column, so a long text is cut and the following column
  // keeps its place. With the line at 24 and a target of 34, ten characters fit. The line buffer
  // must hold the target plus a terminator.
  std::strncat(line, text, to > std::strlen(line) ? to - std::strlen(line) : 0);
  while (std::strlen(line) < to) std::strcat(line, " ");
}

// The comparison is bounded by the field size, because a file name may fill its field without a
// terminator. If no chart name is stored, no entry counts as in use.
bool IsChartInUse(const ChartListEntry &e)
{
  const char *name = fe_PCONST_GetChartName(fe_GetConstDB());
  return name && std::strncmp(e.fileName, name, sizeof e.fileName) == 0;
}

// Every letter lowered except the first character and one after a blank.
void Recase(const char *in, char *out, size_t size)
{
  size_t i = 0;
  for (; in[i] && i + 1 < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    // Letters at the start of a word are kept, not raised, so the result depends on capitals in
    // the input: "NEW HARBOUR" becomes "New Harbour", while "new harbour" stays in small letters.
    const bool keep = i == 0 || in[i - 1] == ' ';
    out[i] = keep ? static_cast<char>(c) : static_cast<char>(std::tolower(c));
  }
  out[i] = '\0';
}

// A remainder of 0 means that the last page is full. With 12 charts the last page, number 2, has 2
// rows; with 10 charts the last page has 5. An empty list would also give 5, so ShowPage checks
// the count before calling.
int32_t RowsOnPage(int32_t page)
{
  const int32_t count = CartInfoArray.count;
  if (page == LoadContext.pages - 1) {
    const int32_t r = count % kRowsPerPage;
    return r == 0 ? kRowsPerPage : r;
  }
  return kRowsPerPage;
}

// Row 0 is at 110 and y falls by 16 a row, which puts the fifth row at 46.
int32_t RowY(int32_t row) { return kTopRowY - kRowHeight * row; }

QMX_Status DrawPageTitle(void)
{
  // The title begins with a blank to leave room for the "*" column of the rows. The stops 34, 44
  // and 56 are those of wm_LDCHA_RowText and have to change with them.
  char title[96] = " ", part[32];
  Lang(342, part, sizeof part);
  PadTo(title, part, 25);
  Lang(339, part, sizeof part);
  PadTo(title, part, 34);
  Lang(340, part, sizeof part);
  PadTo(title, part, 44);
  Lang(341, part, sizeof part);
  PadTo(title, part, 56);
  Lang(343, part, sizeof part);
  std::strcat(title, part);
  MM_TRY(Colour(List(), WDA_DRAW, kBlue));
  MM_TRY(Transparent(List(), 1));
  MM_TRY(Fill(List(), 1, 135, 458, 24));
  MM_TRY(Colour(List(), WDA_DRAW, kWhite));
  MM_TRY(Print(List(), kListFont, 2, 142, title));
  return Transparent(List(), 0);
}

QMX_Status ResetPage(void) { return WN_DAClearAll(List(), 0, &scrfull); }

QMX_Status PrintPage(void)
{
  MM_TRY(DrawPageTitle());
  MM_TRY(WN_DASetGMode(List(), 0, 0, &scrfull));
  MM_TRY(Colour(List(), WDA_DRAW, kBlue));
  MM_TRY(Transparent(List(), 1));
  for (int32_t r = 0; r < LoadContext.rows; ++r) {
    char text[96];
    wm_LDCHA_RowText(LoadContext.page * kRowsPerPage + r, text);
    MM_TRY(Print(List(), kListFont, 1, RowY(r), text));
  }
  return Transparent(List(), 0);
}

// The row in white on blue (highlighted) or blue on white.
QMX_Status DrawRow(int32_t row, bool highlighted)
{
  // Rows outside the page are ignored, so callers need no check of their own for an empty page.
  if (row < 0 || row >= LoadContext.rows) return QMX_SUCCESS;
  char text[96];
  wm_LDCHA_RowText(LoadContext.page * kRowsPerPage + row, text);
  MM_TRY(WN_DASetGMode(List(), 0, 0, &scrfull));
  MM_TRY(Colour(List(), WDA_DRAW, highlighted ? kBlue : kWhite));
  MM_TRY(Transparent(List(), 1));
  // The whole row is filled before the text is printed, because transparent printing does not
  // remove the highlight or the text that was there.
  MM_TRY(Fill(List(), 1, RowY(row), 458, kRowHeight));
  MM_TRY(Colour(List(), WDA_DRAW, highlighted ? kWhite : kBlue));
  MM_TRY(Print(List(), kListFont, 1, RowY(row), text));
  MM_TRY(Transparent(List(), 0));
  return WN_DARefresh(List(), 0, &scrfull);
}

// Makes a page current and draws it with one row highlighted. The row asked for is brought into
// the page: wm_LDCHA_ChangePage passes 4 for "last row", which becomes 1 on a page of two entries.
QMX_Status ShowPage(int32_t page, int32_t row)
{
  LoadContext.page = static_cast<uint8_t>(page);
  LoadContext.rows = CartInfoArray.count > 0 ? RowsOnPage(page) : 0;
  gRow = row < 0 ? 0 : row >= LoadContext.rows ? (LoadContext.rows > 0 ? LoadContext.rows - 1 : 0) : row;
  MM_TRY(ResetPage());
  if (CartInfoArray.count == 0) {
    MM_TRY(DrawPageTitle());
    return WN_DARefresh(List(), 0, &scrfull);
  }
  MM_TRY(PrintPage());
  // PrintPage has drawn all rows in the normal colours; this draws the current one over in the
  // highlight colours and also does the refresh.
  return DrawRow(gRow, true);
}

QMX_Status DrawHelp(void)
{
  ToolkitWindow *w = &LdChartHlpWD.win;
  char text[96];
  Lang(kHelpText, text, sizeof text);
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  MM_TRY(Colour(w, WDA_DRAW, kBlue));
  MM_TRY(Fill(w, 0, 0, 460, 18));
  MM_TRY(Colour(w, WDA_DRAW, kWhite));
  MM_TRY(Transparent(w, 1));
  MM_TRY(Print(w, kListFont, 4, 3, text));
  MM_TRY(Transparent(w, 0));
  return WN_DARefresh(w, 0, &scrfull);
}

// The chart id of a list entry: the open chart of that file name.
int32_t ChartIdOf(int32_t index)
{
  if (index < 0 || index >= CartInfoArray.count) return -1;
  const char *file = CartInfoArray.entry[index].fileName;
  for (int32_t id = 1; id < 50; ++id) {
    const char *name = ChartDetails[id].name;
    size_t i = 0;
    // Compares up to eight characters without regard to case. The conversion to unsigned char is
    // needed because toupper is not defined for negative values.
    while (i < 8 && file[i] && name[i] &&
           std::toupper(static_cast<unsigned char>(file[i])) == std::toupper(static_cast<unsigned char>(name[i])))
      ++i;
    // A match needs the listed name to end here and the open chart's name to end as well, or to go
    // on with a dot: "ab12" matches "AB12.X" but not "AB123.X".
    if (file[i] == '\0' && (i == 8 || name[i] == '\0' || name[i] == '.')) return id;
  }
  // With no open chart of that name, the position in the list counted from 1 serves as the id, so
  // entry 0 gives 1.
  return index + 1;
}

void ClearGroup(SourceGroup *g) { std::memset(g, 0, sizeof *g); }

int32_t GroupLines(const SourceGroup &g) { return g.count[0] + g.count[1] + g.count[2]; }

// The text `id` of the chart, recased and prefixed, into list `list`.
void SourceText(const ResourceContext &rc, uint32_t id, int32_t prefixId, size_t max, SourceGroup *g, int32_t list)
{
  char raw[128] = {}, cased[128] = {}, text[2 * kLineChars + 1] = {};
  uint32_t length = static_cast<uint32_t>(max);
  // The length goes in as the maximum and comes back as the length read. A text that cannot be
  // read counts as empty, and the line then shows the prefix alone.
  if (ch2_GetResourceText(id, &rc, raw, &length) != QMX_SUCCESS) length = 0;
  raw[length < sizeof raw ? length : sizeof raw - 1] = '\0';
  fe_ConverttoLowerString(raw, cased, sizeof cased);
  Lang(prefixId, text, sizeof text);
  std::strncat(text, cased, sizeof text - std::strlen(text) - 1);
  g->count[list] = fe_SplitInWord(text, g->lines[list]);
}

// One page of source records into the groups; *wrapped := 1 when the page
// past the last one was asked for.
QMX_Status LoadSourceDataInfo(int32_t restart, int32_t *wrapped)
{
  *wrapped = 0;
  const int32_t chart = ChartIdOf(SelChrtIndex);
  SourceDataContext sc{};
  bool first = false;
  // Page 0 is read from a new context in any case, as no position is stored for it. A restart also
  // forgets the number of pages found so far.
  if (restart || SourceDataCtxInfo.index == 0) {
    SourceDataCtxInfo.pages = kInfoPagesMax;
    SourceDataCtxInfo.index = 0;
    first = true;
    const QMX_Status st = ch2_LoadSourceDataContext(chart, &sc);
    if (qmx_IsFatal(st)) return st;
  } else {
    sc = SourceDataCtxInfo.positions[SourceDataCtxInfo.index];
  }
  ResourceContext rc;
  ctk2r_InitResourceContext(&rc);
  rc.chart = chart;
  uint32_t languages = 0;
  ch2_LoadLanguageDirectory(chart, &rc, &languages);
  for (SourceGroup &g : gGroups) ClearGroup(&g);
  int32_t lines = 0, records = 0, y = kFirstLineY;
  CurrPageInfo[1] = 0;
  while (records < kGroups) {
    SourceDataInfo info{};
    // The last argument is 1 for the very first record of a fresh context and 0 for all others,
    // where the context carries the position forward.
    const QMX_Status st = ch2_GetSourceData(&sc, &info, first && records == 0 ? 1 : 0);
    if (st != QMX_SUCCESS) {
      // The end of the records, or a record that cannot be read: the list
      // ends there and goes on being shown.
      if (qmx_IsFatal(st) || (st != 0x8103u && st != CH2_NO_SOURCE_DATA && st != CH2_NO_MORE_SOURCES))
        cfa_WarningManager(CFA_INVALID_CHART);
      // The end was met on this page, so moving forward from here wraps to page 0. If no record at
      // all was read and this is not page 0, the page before was exactly the last one, and the
      // caller is told to start over.
      SourceDataCtxInfo.pages = SourceDataCtxInfo.index;
      ClearGroup(&gGroups[records]);
      if (records == 0 && SourceDataCtxInfo.index != 0) *wrapped = 1;
      return QMX_SUCCESS;
    }
    SourceGroup &g = gGroups[records];
    SourceText(rc, info.identificationText, kIdentPrefix, 99, &g, 0);
    SourceText(rc, info.authorityText, kAuthPrefix, 99, &g, 1);
    SourceText(rc, info.editionText, kEditionPrefix, 19, &g, 2);
    lines += GroupLines(g);
    // The record's last line must also stay on the drawing.
    y -= kGroupSpace;
    // Follows the spacing used in UpdateLoadChartInfo. A record of three lines has its first line
    // at 167 - 5 = 162 and its last at 162 - 30 = 132, and the next record counts from 107. Two
    // more such records end at 72 and 12; a fourth would end at -48 and is left for the next page.
    const int32_t lastY = y - kLineStep * (GroupLines(g) - 1);
    y = lastY - kGroupEnd;
    // The first record of a page is accepted whatever its size; otherwise the page would stay
    // empty and paging could not get past that record.
    if ((lines > kInfoLines || lastY < 0) && records > 0) {
      CurrPageInfo[1] = 1;
      ClearGroup(&g);
      return QMX_SUCCESS;
    }
    ++records;
    // Saved after an accepted record, never after one held over. The next page therefore starts
    // with the held-over record, although it has already been read once here.
    if (SourceDataCtxInfo.index < kInfoPagesMax) SourceDataCtxInfo.positions[SourceDataCtxInfo.index + 1] = sc;
  }
  return QMX_SUCCESS;
}

QMX_Status UpdateLoadChartInfo(void)
{
  ToolkitWindow *w = Info();
  MM_TRY(WN_DAClearAll(w, 0, &scrfull));
  MM_TRY(WN_DASetGMode(w, 0, 0, &scrfull));
  // The chart's two names on the blue head.
  MM_TRY(Colour(w, WDA_DRAW, kBlue));
  MM_TRY(Fill(w, 0, 206, 480, 28));
  char name[64] = {};
  if (SelChrtIndex >= 0 && SelChrtIndex < CartInfoArray.count) {
    const ChartListEntry &e = CartInfoArray.entry[SelChrtIndex];
    Recase(e.title, name, sizeof name);
    MM_TRY(Colour(w, WDA_DRAW, kWhite));
    MM_TRY(Transparent(w, 1));
    MM_TRY(Print(w, 13, 3, 221, name));
    char second[32] = {};
    std::snprintf(second, sizeof second, "%.23s", e.subtitle);
    MM_TRY(Print(w, 13, 3, 208, second));
  }
  MM_TRY(Colour(w, WDA_DRAW, kBlack));
  MM_TRY(Transparent(w, 1));
  char title[64];
  Lang(kSourceTitle, title, sizeof title);
  MM_TRY(Print(w, kListFont, 1, 192, title));
  const DrawLineRecord rule = {1, 190, 478, 0};
  MM_TRY(WN_DADrawLine(w, 0, &rule, &scrfull));
  int32_t y = kFirstLineY, written = 0;
  for (const SourceGroup &g : gGroups) {
    if (GroupLines(g) == 0) continue;
    y -= kGroupSpace;
    for (int32_t list = 0; list < 3; ++list) {
      for (int32_t i = 0; i < g.count[list] && written < kInfoLines; ++i, ++written) {
        MM_TRY(Print(w, 13, 2, y, g.lines[list][i]));
        // After the last edition line comes the wide gap that separates records. These steps must
        // match the calculation in LoadSourceDataInfo, or lines it accepted would be drawn off the
        // window.
        y -= list == 2 && i == g.count[list] - 1 ? kGroupEnd : kLineStep;
      }
    }
  }
  MM_TRY(Transparent(w, 0));
  return WN_DARefresh(w, 0, &scrfull);
}

}  // namespace

// ---- The list ---------------------------------------------------------------------------------

int32_t wm_LDCHA_GetStatus(void) { return wm_LDCHA_Window.status; }
void wm_LDCHA_SetStatus(int32_t status) { wm_LDCHA_Window.status = status; }
int32_t wm_LDCHA_IsOpen(void) { return wm_LDCHA_Window.open; }

void wm_LDCHA_Position(int32_t *page, int32_t *pages, int32_t *row)
{
  *page = LoadContext.page;
  *pages = LoadContext.pages;
  *row = gRow;
}

// Builds one row of fixed columns for a position in the whole list, not on the page. A position
// outside the list gives an empty string. The buffer needs at least 62 characters: 56 columns,
// five for the datum and the terminator.
void wm_LDCHA_RowText(int32_t index, char *out)
{
  out[0] = '\0';
  if (index < 0 || index >= CartInfoArray.count) return;
  const ChartListEntry &e = CartInfoArray.entry[index];
  // Each copy is one character longer than its field and starts as zeros, so a field filled to its
  // last character still ends in a terminator.
  char title[sizeof e.title + 1] = {}, name[sizeof e.title + 1] = {}, file[sizeof e.fileName + 1] = {},
                              first[sizeof e.firstDate + 1] = {}, second[sizeof e.secondDate + 1] = {};
  std::memcpy(title, e.title, sizeof e.title);
  std::memcpy(file, e.fileName, sizeof e.fileName);
  std::memcpy(first, e.firstDate, sizeof e.firstDate);
  std::memcpy(second, e.secondDate, sizeof e.secondDate);
  Recase(title, name, sizeof name);
  std::strcpy(out, IsChartInUse(e) ? "*" : " ");
  PadTo(out, name, 24);
  PadTo(out, file, 34);
  PadTo(out, first, 44);
  PadTo(out, second, 56);
  std::strcat(out, e.datum == 2 ? "WGS84" : e.datum == 3 ? "NAD27" : e.datum == 1 ? "Local" : "-----");
}

// Opens the list on the page that holds the chart in use, or on the first row if none is found.
// The three early returns leave the state untouched, so an opening refused for want of a card or
// charts can be tried again later.
QMX_Status wm_LDCHA_Open(FrontEndDB *)
{
  if (wm_LDCHA_Window.open) return LDCHA_NOTHING;
  if (cfa_IsPresent() != 1) return LDCHA_NO_CARD;
  if (CartInfoArray.count <= 0) return LDCHA_NO_CHARTS;
  MM_TRY(Build());
  wm_LDCHA_Window.open = 1;
  gHidden = 0;
  // Rounds up: 11 charts give (11 + 4) / 5 = 3 pages.
  LoadContext.pages = static_cast<uint8_t>((CartInfoArray.count + kRowsPerPage - 1) / kRowsPerPage);
  int32_t page = 0, row = 0;
  for (int32_t i = 0; i < CartInfoArray.count; ++i) {
    if (IsChartInUse(CartInfoArray.entry[i])) {
      // Position 7 in the list, for example, becomes page 1 and row 2.
      page = i / kRowsPerPage;
      row = i % kRowsPerPage;
      break;
    }
  }
  MM_TRY(mm_OpenWindow(List(), 10, 41));
  MM_TRY(mm_OpenWindow(&LdChartHlpWD.win, 10, 21));
  MM_TRY(DrawHelp());
  return ShowPage(page, row);
}

// Kinds 0, 1, 2 and 4 go to the first, next, previous and last page; next and previous wrap
// around. Other kinds redraw the current page from its first row.
QMX_Status wm_LDCHA_ChangePage(FrontEndDB *, int32_t kind)
{
  // At least 1, since the page count is a divisor below.
  const int32_t pages = LoadContext.pages > 0 ? LoadContext.pages : 1;
  const int32_t page = LoadContext.page;
  switch (kind) {
  case 0: return ShowPage(0, 0);
  case 1: return ShowPage((page + 1) % pages, 0);
  // Adding the page count before subtracting keeps the number from going negative: with three
  // pages, page 0 gives (0 + 3 - 1) % 3 = 2.
  case 2: return ShowPage((page + pages - 1) % pages, kRowsPerPage - 1);
  // The row is the last entry of the list: with 12 charts on three pages, 12 - 1 - 10 = 1.
  case 4: return ShowPage(pages - 1, CartInfoArray.count - 1 - kRowsPerPage * (pages - 1));
  default: return ShowPage(page, 0);
  }
}

// With the source information open, moves 1 and 2 turn its pages instead. In the list they step
// one row, crossing to the neighbouring page at the edge or wrapping within a single page; moves 5
// and 6 turn whole pages.
QMX_Status wm_LDCHA_MoveOptEvent(FrontEndDB *ctx, int32_t)
{
  fe_CtxHeader(ctx)->event = ME_NONE;
  const int32_t move = fe_CtxWindows(ctx)->dialog.moveDir;
  if (LoadChartInfoOpen) {
    if (move == 2) return fe_LoadChartInfoMoveOptEvent(ctx, 1);
    if (move == 1) return fe_LoadChartInfoMoveOptEvent(ctx, 2);
    return QMX_SUCCESS;
  }
  if (!wm_LDCHA_Window.open) return LDCHA_NOTHING;
  const int32_t pages = LoadContext.pages;
  switch (move) {
  case 1:
    if (gRow > 0) break;
    if (pages > 1) return LoadContext.page == 0 ? wm_LDCHA_ChangePage(ctx, 4) : wm_LDCHA_ChangePage(ctx, 2);
    MM_TRY(DrawRow(gRow, false));
    gRow = LoadContext.rows - 1;
    return DrawRow(gRow, true);
  case 2:
    if (gRow < LoadContext.rows - 1) break;
    if (pages > 1) return wm_LDCHA_ChangePage(ctx, 1);
    MM_TRY(DrawRow(gRow, false));
    gRow = 0;
    return DrawRow(gRow, true);
  case 5: return pages >= 2 ? wm_LDCHA_ChangePage(ctx, 1) : QMX_SUCCESS;
  case 6:
    if (pages < 2) return QMX_SUCCESS;
    return LoadContext.page == 0 ? wm_LDCHA_ChangePage(ctx, 4) : wm_LDCHA_ChangePage(ctx, 2);
  case 3:
  case 4: return QMX_SUCCESS;
  default: return LDCHA_UNKNOWN_MOVE;
  }
  // Reached when the new row lies on the same page, since the edges have returned above. The old
  // row loses its highlight before gRow changes.
  MM_TRY(DrawRow(gRow, false));
  gRow += move == 1 ? -1 : 1;
  return DrawRow(gRow, true);
}

QMX_Status wm_LDCHA_GotoOptEvent(FrontEndDB *ctx)
{
  if (!wm_LDCHA_Window.open) return LDCHA_NOTHING;
  return fe_OpenLoadChartInfo(ctx, gRow + kRowsPerPage * LoadContext.page);
}

// Leaves one level at a time: from the source information back to the list, and from the list back
// to the status that was active before.
QMX_Status wm_LDCHA_ProcessLeaveEvent(FrontEndDB *ctx)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (LoadChartInfoOpen) return fe_CloseLoadChartInfo();
  MM_TRY(wm_LDCHA_Close(ctx));
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  if (hdr->status != FE_ST_ENTRY && hdr->status != FE_ST_STARTUP && cha_IsChartLoaded(0) == 1)
    return fe_ChooseCorrectView(ctx, 1);
  return QMX_SUCCESS;
}

QMX_Status wm_LDCHA_Close(FrontEndDB *ctx)
{
  if (!wm_LDCHA_Window.open) return LDCHA_NOTHING;
  // Done while the list still counts as open, so this call brings the list windows back and the
  // lines below close them in the usual way.
  if (LoadChartInfoOpen) MM_TRY(fe_CloseLoadChartInfo());
  wm_LDCHA_Window.open = 0;
  gHidden = 0;
  MM_TRY(mm_CloseWindow(List()));
  MM_TRY(mm_CloseWindow(&LdChartHlpWD.win));
  FeDialog &d = fe_CtxWindows(ctx)->dialog;
  // If the list was running as a sub-state of another dialog, that sub-state alone is cleared and
  // the dialog keeps its id. Otherwise the id itself is cleared.
  if (d.subState == FE_DLG_LOAD_CHART_LIST || d.subState == FE_DLG_LOAD_CHART)
    d.subState = FE_DLG_NONE;
  else
    d.id = FE_DLG_NONE;
  if (d.id == FE_DLG_LOAD_CHART_LIST || d.id == FE_DLG_LOAD_CHART) d.id = FE_DLG_NONE;
  return QMX_SUCCESS;
}

int32_t wm_LDCHA_InfoIsOpen(FrontEndDB *) { return LoadChartInfoOpen; }

// Closes the windows but keeps page, row and open flags, from which wm_LDCHA_Show rebuilds the
// same view. A second call while hidden does nothing.
QMX_Status wm_LDCHA_Hide(void)
{
  if (!wm_LDCHA_Window.open || gHidden) return QMX_SUCCESS;
  gHidden = 1;
  MM_TRY(mm_CloseWindow(&LdChartHlpWD.win));
  return mm_CloseWindow(LoadChartInfoOpen ? Info() : List());
}

QMX_Status wm_LDCHA_Show(void)
{
  if (!wm_LDCHA_Window.open || !gHidden) return QMX_SUCCESS;
  gHidden = 0;
  if (LoadChartInfoOpen) {
    MM_TRY(mm_OpenWindow(Info(), 0, 0));
    return UpdateLoadChartInfo();
  }
  MM_TRY(mm_OpenWindow(List(), 10, 41));
  MM_TRY(mm_OpenWindow(&LdChartHlpWD.win, 10, 21));
  MM_TRY(DrawHelp());
  return ShowPage(LoadContext.page, gRow);
}

// ---- Source information -----------------------------------------------------------------------

QMX_Status fe_OpenLoadChartInfo(FrontEndDB *, int32_t index)
{
  SelChrtIndex = index;
  if (LoadChartInfoOpen) return LDCHA_NOTHING;
  MM_TRY(Build());
  MM_TRY(OperationInProgress_OpenInCenter());
  int32_t wrapped = 0;
  const QMX_Status st = LoadSourceDataInfo(1, &wrapped);
  // Closed before the status is looked at, so the progress window also goes away after a fatal
  // error. In that case the list is still open underneath, because its windows are closed further
  // down.
  OperationInProgress_Close();
  if (qmx_IsFatal(st)) return st;
  LoadChartInfoOpen = 1;
  CurrPageInfo[0] = 1;
  MM_TRY(mm_CloseWindow(List()));
  MM_TRY(mm_CloseWindow(&LdChartHlpWD.win));
  MM_TRY(mm_OpenWindow(Info(), 0, 0));
  return UpdateLoadChartInfo();
}

QMX_Status fe_CloseLoadChartInfo(void)
{
  if (!LoadChartInfoOpen) return LDCHA_NOTHING;
  LoadChartInfoOpen = 0;
  MM_TRY(mm_CloseWindow(Info()));
  // The list windows come back when the list is still active; if the information was opened
  // without it, there is nothing to restore.
  if (!wm_LDCHA_Window.open) return QMX_SUCCESS;
  MM_TRY(mm_OpenWindow(List(), 10, 41));
  MM_TRY(mm_OpenWindow(&LdChartHlpWD.win, 10, 21));
  MM_TRY(DrawHelp());
  return ShowPage(LoadContext.page, gRow);
}

int32_t fe_GetLoadChartInfoStatus(void) { return LoadChartInfoOpen; }

QMX_Status fe_LoadChartInfoMoveOptEvent(FrontEndDB *, int32_t kind)
{
  int32_t &index = SourceDataCtxInfo.index;
  if (kind == 1)
    index = index + 1 > SourceDataCtxInfo.pages ? 0 : index + 1;
  else if (kind == 2)
    index = index > 0 ? index - 1 : 0;
  else {
    // Any kind other than 1 and 2 goes back to page 0 and treats the number of pages as unknown
    // again.
    SourceDataCtxInfo.pages = kInfoPagesMax;
    index = 0;
  }
  if (index > kInfoPagesMax) index = 0;
  int32_t wrapped = 0;
  MM_TRY(LoadSourceDataInfo(0, &wrapped));
  // The page asked for had no records, so the first page is loaded in its place; the restart also
  // sets the index back to 0.
  if (wrapped) MM_TRY(LoadSourceDataInfo(1, &wrapped));
  return LoadChartInfoOpen ? UpdateLoadChartInfo() : QMX_SUCCESS;
}

int32_t fe_LoadChartInfoPage(void) { return SourceDataCtxInfo.index; }

// Copies the lines of the current page in drawing order and returns how many were copied, at most
// max.
int32_t fe_LoadChartInfoLines(char lines[][201], int32_t max)
{
  int32_t n = 0;
  for (const SourceGroup &g : gGroups)
    for (int32_t list = 0; list < 3; ++list)
      for (int32_t i = 0; i < g.count[list] && n < max; ++i) std::strcpy(lines[n++], g.lines[list][i]);
  return n;
}

// Breaks a text into at most two lines of 200 characters and returns the number of lines used, 0
// for an empty text. What does not fit in the second line is dropped.
int32_t fe_SplitInWord(const char *text, char lines[2][201])
{
  int32_t count = 0;
  size_t at = 0;
  const size_t length = std::strlen(text);
  while (at < length && count < 2) {
    size_t take = length - at;
    size_t next = at + take;
    if (take > kLineChars) {
      take = kLineChars;
      // The line ends at the last blank before the cut; a word longer than
      // a line is cut hard.
      size_t cut = take;
      while (cut > 0 && text[at + cut] != ' ') --cut;
      if (cut > 0) {
        take = cut;
        // The blank at the break belongs to neither line. The search starts one past the limit, so
        // with a blank at position 200 the first line keeps its full 200 characters and the next
        // starts at 201.
        next = at + cut + 1;
      } else {
        next = at + take;
      }
    }
    std::memcpy(lines[count], text + at, take);
    lines[count][take] = '\0';
    ++count;
    at = next;
  }
  return count;
}

// Differs from Recase in raising the first letter and in keeping letters after a hyphen:
// "PORT-NORD, east" becomes "Port-Nord, east". The text is cut to the buffer size, which must be
// at least 1.
void fe_ConverttoLowerString(const char *in, char *out, int32_t size)
{
  int32_t i = 0;
  for (; in[i] && i + 1 < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    const bool keep = i == 0 || in[i - 1] == ' ' || in[i - 1] == '-';
    out[i] = i == 0 ? static_cast<char>(std::toupper(c))
             : keep ? static_cast<char>(c)
                    : static_cast<char>(std::tolower(c));
  }
  out[i] = '\0';
}
