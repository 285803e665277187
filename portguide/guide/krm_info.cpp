// The guide's service information: category icons, service types, the
// dockage page, and ENTER on a type with service objects near the port.
#include "portguide/guide/krm_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/ports/sx_guide.h"
#include "chartdraw/presentation/pl_popups.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_portdb.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/task/fe_ids.h"
#include "kernel/navmaths/nv_units.h"
#include "portguide/guide/krm_details.h"
#include "portguide/guide/krm_draw.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_service_table.h"

// Runs the guide's service page: a row of category icons above a window with the selected
// category's lines. krm_OpenInfoWindows reads the port's other data, decides which icons there are
// and leaves the result in KrmInfo, from which the drawing and the event handlers work. Control
// moves from the menu bar to the icons to the type lines, and back, by changing the dialog id.
// krm_CheckService replaces the windows with the details of the highlighted type, and
// krm_ShowInfoWindows brings them back. Services_buff is only read here, so its presence values
// must be in place before the page opens.
KrmInfoState KrmInfo;

// The order must match the enum below, whose values index this table as well as DockageInfo,
// TokenInfo and dockageFound. It also matters in itself: vhf has to come before MonitorVhf, and
// State before Zipcode.
const char *const DockageToken[KRM_DOCKAGE_TOKENS] = {
    "Tel.",    "Address",    "Street name",    "City name",        "State",
    "Zipcode", "vhf",        "MonitorVhf",     "Transient Berths", "Transient Moorings",
    "Opening", "Max Length", "Approach Depth", "Docksite Depth"};

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kDark = 0x000E, kRed = 0xF800, kBlue = 0x001F, kGrey = 0x8412;
constexpr int32_t kFont = 13, kLabelFont = 4;
constexpr int32_t kDockageIcon = 10;
enum {
  kTel,
  kAddress,
  kStreet,
  kCity,
  kState,
  kZip,
  kVhf,
  kMonitorVhf,
  kBerths,
  kMoorings,
  kOpening,
  kMaxLength,
  kApproach,
  kDocksite
};

// A category's 16 x 16 picture, one string per row from the top: '#' is ink.
using IconRows = const char *const[16];

// Dockage: a mooring bollard on the quay.
constexpr IconRows kBollard = {"................", "....########....", "....########....", "......####......",
                               "......####......", ".##############.", "################", ".##############.",
                               ".....######.....", ".....######.....", ".....######.....", ".....######.....",
                               "..############..", "..############..", "................", "################"};
// Fuel: a pump with its hose.
constexpr IconRows kPump = {"..#######.......", "..#.....#.##....", "..#.....#..##...", "..#.....#...#...",
                            "..#######...#...", "..#######...#...", "..#######...#...", "..#######...#...",
                            "..#######...#...", "..#######...#...", "..#######...#...", "..########.##...",
                            "..#######.##....", "..#######.......", ".#########......", ".#########......"};
// Repair: a hammer.
constexpr IconRows kHammer = {"................", "..##########....", ".############...", ".############...",
                              "..##########....", ".......##.......", ".......##.......", ".......##.......",
                              ".......##.......", ".......##.......", ".......##.......", ".......##.......",
                              ".......##.......", ".......##.......", "......####......", "......####......"};
// Services (hookups, utilities, ramps, lifts): a shore-power plug.
constexpr IconRows kPlug = {".....#....#.....", ".....#....#.....", ".....#....#.....", "...##########...",
                            "...##########...", "...##########...", "...##########...", "....########....",
                            ".....######.....", "......####......", ".......##.......", ".......##.......",
                            ".......##.......", "........##......", ".........###....", "...........####."};
// Supplies and shops: a shopping bag.
constexpr IconRows kBag = {"................", ".....######.....", "....##....##....", "....#......#....",
                           "..############..", "..############..", "..############..", "..############..",
                           "..############..", "..############..", "..############..", "..############..",
                           "..############..", "..############..", "..############..", "................"};
// The rest ashore (first aid, restaurants, transport, lodging...): a house.
constexpr IconRows kHouse = {".......##.......", "......####......", ".....######.....", "....########....",
                             "...##########...", "..############..", ".##############.", "..############..",
                             "..############..", "..####....####..", "..####....####..", "..####....####..",
                             "..####....####..", "..####....####..", "..####....####..", "................"};

// A category covers the types first to last, both included, as indices into Services_buff. A first
// of -1 means it has no type lines, as for dockage. The label is a language string id, and the
// icon number is what KrmInfo.InfoBmp stores.
struct Category {
  int32_t icon, label, first, last;
  const IconRows *picture;
};
const Category kDockage = {kDockageIcon, 438, -1, -1, &kBollard};
// The icons appear in this order, after dockage. The ranges follow on from each other without a
// gap from 0 to 62, so each type in them belongs to one category.
const Category kRanges[5] = {{12, 449, 0, 3, &kPump},
                             {13, 450, 4, 14, &kHammer},
                             {8, 439, 15, 34, &kPlug},
                             {11, 440, 35, 41, &kBag},
                             {9, 441, 42, 62, &kHouse}};

KrmWindow gBar, gTypes;
int32_t gDetailsShown = 0;  // the list is covered by the service details
// Scratch for the lookups: each one may overwrite it, so the name and value are copied out before
// the next.
OtherDataInfo gOther;
char gValue[KRM_SERVICE_TYPES][KRM_DOCKAGE_TEXT];  // other-data values of types 15, 16, 31-34
bool gHasValue[KRM_SERVICE_TYPES];

// For these types a presence mark alone is not enough: the port must also have an other-data entry
// under the type's name, and the entry's value is shown in place of that name.
bool ByOtherData(int32_t t) { return t == 15 || t == 16 || (t >= 31 && t <= 34); }

// The value of an other-data entry as text, leading blanks removed, at most
// size - 1 characters.
void ValueText(const OtherDataInfo &info, char *out, int32_t size)
{
  // Zeroed, so an entry without values comes out as an empty string.
  char text[SX_GUIDE_NAME] = {};
  if (info.valueCount > 0) {
    switch (info.valueType) {
    case SX_VALUE_TEXT:
      std::memcpy(text, info.values[0], sizeof text);
      text[sizeof text - 1] = '\0';
      break;
    case SX_VALUE_DOUBLE: {
      uint32_t words[2];
      std::memcpy(words, info.values[0], sizeof words);
      // The first stored word is the high half of the double: 0x40240000 followed by 0 gives 10.0,
      // which prints as "10.000000".
      const uint64_t bits = (uint64_t)words[0] << 32 | words[1];
      double d;
      std::memcpy(&d, &bits, sizeof d);
      std::snprintf(text, sizeof text, "%f", d);
      break;
    }
    case SX_VALUE_INTEGER: {
      int32_t v;
      std::memcpy(&v, info.values[0], sizeof v);
      std::snprintf(text, sizeof text, "%d", (int)v);
      break;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, info.values[0], sizeof v);
      std::snprintf(text, sizeof text, "%u", (unsigned)v);
      break;
    }
    }
  }
  const char *p = text;
  while (*p == ' ') ++p;
  krm_Copy(out, size, p);
}

// Relies on gHasValue, so it gives the right answer for a port only after ReadOtherData has run
// for that port.
bool Displayable(int32_t t)
{
  const uint8_t p = Services_buff[t].presence;
  if (p == KRM_ABSENT) return false;
  return !ByOtherData(t) || gHasValue[t];
}

// The other-data entries of the port: dockage facts and the values of the
// types offered through them.
QMX_Status ReadOtherData(FrontEndDB *ctx)
{
  FeCtxPortDb *portDb = fe_CtxPortDb(ctx);
  KrmInfoState &s = KrmInfo;
  KrmPortInfo port{};
  krm_GetPortInfo(&port);
  for (int32_t k = 0; k < KRM_DOCKAGE_TOKENS; ++k) {
    // Cleared before the lookup, so that a token this port lacks does not keep the previous port's
    // text.
    s.dockageFound[k] = 0;
    s.DockageInfo[k][0] = s.TokenInfo[k][0] = '\0';
    // The monitored channel is looked up only when a vhf entry was found just before, since it is
    // shown as an addition to that one.
    if (k == kMonitorVhf && !s.dockageFound[kVhf]) continue;
    const QMX_Status st = sx_GetOtherDataByName(&portDb->sxDraw, port.code, DockageToken[k], &gOther);
    // Only a fatal status ends the reading. Any other status that is not success means the entry
    // is passed over and stays marked as not found.
    KRM_TRY(st);
    if (st != QMX_SUCCESS) continue;
    s.dockageFound[k] = 1;
    krm_Copy(s.TokenInfo[k], KRM_DOCKAGE_TEXT, gOther.name);
    ValueText(gOther, s.DockageInfo[k], KRM_DOCKAGE_TEXT);
  }
  for (int32_t t = 0; t < KRM_SERVICE_TYPES; ++t) {
    gHasValue[t] = false;
    gValue[t][0] = '\0';
    // Types that do not depend on other data, or are absent at this port, are reset but cost no
    // lookup.
    if (!ByOtherData(t) || Services_buff[t].presence == KRM_ABSENT) continue;
    const QMX_Status st = sx_GetOtherDataByName(&portDb->sxDraw, port.code, Services_buff[t].name, &gOther);
    KRM_TRY(st);
    if (st != QMX_SUCCESS) continue;
    gHasValue[t] = true;
    ValueText(gOther, gValue[t], KRM_DOCKAGE_TEXT);
  }
  return QMX_SUCCESS;
}

// An icon number that is in none of the ranges, including the 0 of an unused slot, falls back to
// dockage, so the reference is always valid.
const Category &CategoryOf(int32_t icon)
{
  for (const Category &c : kRanges)
    if (c.icon == icon) return c;
  return kDockage;
}

// The selected category's lines: for the services category its types with
// details first (at most three), then the others in order.
void BuildLines(void)
{
  KrmInfoState &s = KrmInfo;
  s.NumOfDisplayable = s.OnlyInfoCount = 0;
  const Category &c = CategoryOf(s.InfoBmp[s.CatValue]);
  // Dockage has no types, so its line count stays 0 and the handlers treat it as a page without
  // selectable lines.
  if (c.first < 0) return;
  // Only this category pulls types with details to the front. With details on 18 and 22, the lines
  // begin 18, 22 and go on with 15, 16, 17, 19 and so on, as far as these are displayable.
  if (c.icon == 8) {
    for (int32_t t = c.first; t <= c.last && s.OnlyInfoCount < KRM_ONLY_INFO; ++t)
      if (Services_buff[t].presence == KRM_WITH_DETAILS && Displayable(t)) {
        s.lines[s.NumOfDisplayable++] = t;
        ++s.OnlyInfoCount;
      }
  }
  for (int32_t t = c.first; t <= c.last; ++t) {
    if (!Displayable(t)) continue;
    // Skips what the first pass has already listed. In the other categories OnlyInfoCount is 0, so
    // the searched range is empty and nothing is skipped.
    if (std::find(s.lines, s.lines + s.OnlyInfoCount, t) != s.lines + s.OnlyInfoCount) continue;
    s.lines[s.NumOfDisplayable++] = t;
  }
}

QMX_Status DrawIcon(int32_t k, int32_t x, bool selected)
{
  const Category &c = CategoryOf(KrmInfo.InfoBmp[k]);
  KRM_TRY(krm_WinFill(&gBar, x, 3, 24, 24, selected ? kBlack : kWhite));
  KRM_TRY(krm_WinFrame(&gBar, x + 2, 5, 20, 20, selected ? kWhite : kDark));
  // The picture inside the frame, each row's runs of ink at once.
  const uint16_t ink = selected ? kWhite : kDark;
  // Row 0 is the top of the picture but y runs upward, so row 0 lands on y 22 and row 15 on y 7. A
  // row such as "..#.....#.##...." takes three fills: one pixel at column 2, one at 8 and two at
  // 10.
  for (int32_t r = 0; r < 16; ++r) {
    const char *row = (*c.picture)[r];
    for (int32_t col = 0; col < 16;) {
      if (row[col] != '#') {
        ++col;
        continue;
      }
      int32_t end = col;
      while (end < 16 && row[end] == '#') ++end;
      KRM_TRY(krm_WinFill(&gBar, x + 4 + col, 7 + 15 - r, end - col, 1, ink));
      col = end;
    }
  }
  return QMX_SUCCESS;
}

// The bar with the selection (selected < 0: none); frame red or black.
QMX_Status DrawBar(int32_t selected, uint16_t frame)
{
  KrmInfoState &s = KrmInfo;
  KRM_TRY(krm_WinFill(&gBar, 0, 0, gBar.width, gBar.height, kDark));
  int32_t x = 1;
  // IconCount is the index of the last icon, not the number of icons, hence the <=. At -1 the loop
  // draws nothing.
  for (int32_t k = 0; k <= s.IconCount; ++k) {
    KRM_TRY(DrawIcon(k, x, k == selected));
    if (k == selected) {
      char label[12];
      krm_LangText(s.CatLangs[k], label, sizeof label);
      KRM_TRY(krm_WinFill(&gBar, x + 25, 3, 83, 24, kBlack));
      KRM_TRY(krm_WinPrint(&gBar, kLabelFont, x + 28, 7, label, kWhite));
      KRM_TRY(krm_WinFrame(&gBar, x, 3, 108, 24, frame));
      // The selected icon takes 85 + 25 = 110 pixels, its 108-pixel frame with the label and a gap
      // of 2. An icon at x 1 is followed by one at 111 if selected, otherwise at 26.
      x += 85;
    }
    x += 25;
  }
  return krm_WinRefresh(&gBar);
}

int32_t LineY(int32_t n) { return 164 - 18 * n; }  // line 1-9

QMX_Status DrawLine(int32_t n, int32_t type, bool highlight)
{
  char text[KRM_DOCKAGE_TEXT];
  krm_TypeText(type, text, sizeof text);
  const bool details = Services_buff[type].presence == KRM_WITH_DETAILS;
  const int32_t y = LineY(n);
  // The highlight tells whether ENTER leads on: black for a type with details, grey for one
  // without. Unhighlighted lines make the same distinction by blue or dark text.
  KRM_TRY(krm_WinFill(&gTypes, 2, y, 476, 15, highlight ? (details ? kBlack : kGrey) : kWhite));
  return krm_WinPrint(&gTypes, kFont, 4, y + 1, text, highlight ? kWhite : details ? kBlue : kDark);
}

QMX_Status DrawDockage(FrontEndDB *ctx)
{
  char lines[KRM_DOCKAGE_TOKENS][64];
  const int32_t n = krm_DockageLines(ctx, lines, KRM_DOCKAGE_TOKENS);
  // Nine lines of 18 pixels fill the page; a port with more (up to 11) has
  // them drawn closer so that the last still shows.
  const int32_t pitch = n > 9 ? std::max(12, 146 / (n - 1)) : 18;
  for (int32_t k = 0; k < n; ++k) {
    // A leading tab is only a mark for the indent; it moves the line to x 10 and is stepped over
    // when printing.
    const int32_t x = lines[k][0] == '\t' ? 10 : 2;
    KRM_TRY(krm_WinPrint(&gTypes, kFont, x, 146 - pitch * k, lines[k] + (lines[k][0] == '\t'), kBlack));
  }
  return QMX_SUCCESS;
}

// The group of types a separator closes (-1 none): hookups, utilities,
// ramp; the supplies with beauty shops, fishing-diving, stores, marine
// shops; first aid to taxi.
int32_t SeparatorGroup(int32_t type)
{
  if (type >= 15 && type <= 19) return 0;
  if (type >= 20 && type <= 27) return 1;
  if (type >= 28 && type <= 30) return 2;
  if ((type >= 35 && type <= 37) || type == 41) return 3;
  // Each of these three types is a group of its own, numbered 4, 5 and 6, so each gets its own
  // separator.
  if (type >= 38 && type <= 40) return 4 + (type - 38);
  if (type >= 42 && type <= 44) return 7;
  return -1;
}

// True when a separator follows line `at` of the category's lines: after
// the detail lines, and after the last line of each group.
bool SeparatorAfter(int32_t at)
{
  const KrmInfoState &s = KrmInfo;
  // Among the detail lines the groups do not count; only the last of them is followed by a
  // separator.
  if (at < s.OnlyInfoCount) return at == s.OnlyInfoCount - 1;
  const int32_t group = SeparatorGroup(s.lines[at]);
  if (group < 0) return false;
  // Looks through all the later lines, not just the next one, so page ends make no difference.
  // With 35, 37, 38 and 41 listed, group 3 gets its separator after 41, and 38 gets its own.
  for (int32_t k = at + 1; k < s.NumOfDisplayable; ++k)
    if (SeparatorGroup(s.lines[k]) == group) return false;
  return true;
}

QMX_Status DrawPage(void)
{
  KrmInfoState &s = KrmInfo;
  KRM_TRY(krm_WinFill(&gTypes, 0, 0, gTypes.width, gTypes.height, kWhite));
  // LineNum and this index count over the whole list, while DrawLine wants the place on the page,
  // from 1. A LineNum of -1 matches no line, so nothing is highlighted.
  const int32_t first = s.CurrentPage * KRM_TYPE_LINES;
  for (int32_t n = 0; n < KRM_TYPE_LINES && first + n < s.NumOfDisplayable; ++n) {
    KRM_TRY(DrawLine(n + 1, s.lines[first + n], first + n == s.LineNum));
    // In the gap above the next line, clear of its highlight box.
    if (SeparatorAfter(first + n)) KRM_TRY(krm_WinFill(&gTypes, 2, LineY(n + 2) + 16, 476, 1, kDark));
  }
  if (s.NumOfDisplayable > KRM_TYPE_LINES) {
    // The scroll bar: the page's place among the lines.
    const int32_t track = gTypes.height - 4;
    // With nine lines a page, 20 lines and a track of 160 give a thumb of 72. On the second of
    // three pages top is 44, and the thumb is filled upward from y 46. The minimum of 8 keeps it
    // visible in long lists.
    const int32_t thumb = std::max(8, track * KRM_TYPE_LINES / s.NumOfDisplayable);
    const int32_t top = (track - thumb) * s.CurrentPage / std::max(1, s.TotalPages - 1);
    KRM_TRY(krm_WinFrame(&gTypes, 464, 0, 15, gTypes.height, kDark));
    KRM_TRY(krm_WinFill(&gTypes, 467, 2 + track - top - thumb, 9, thumb, kDark));
  }
  return krm_WinRefresh(&gTypes);
}

// The selected category drawn from its first page, nothing highlighted.
QMX_Status DrawCategory(FrontEndDB *ctx)
{
  KrmInfoState &s = KrmInfo;
  // Has to come before the page count, which is taken from the number of lines it leaves.
  BuildLines();
  s.CurrentPage = 0;
  s.LineNum = -1;
  // Rounds up: with nine lines a page, 20 lines make 3 pages, and no lines make 0.
  s.TotalPages = (s.NumOfDisplayable + KRM_TYPE_LINES - 1) / KRM_TYPE_LINES;
  if (s.InfoBmp[s.CatValue] == kDockageIcon) {
    KRM_TRY(krm_WinFill(&gTypes, 0, 0, gTypes.width, gTypes.height, kWhite));
    KRM_TRY(DrawDockage(ctx));
    return krm_WinRefresh(&gTypes);
  }
  return DrawPage();
}

// Hands the keys back to the icons: the list returns to its first page without a highlight, and
// the red frame moves to the selected icon.
QMX_Status BackToIcons(FrontEndDB *ctx)
{
  KrmInfoState &s = KrmInfo;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_GUIDE_CATEGORIES;
  s.CurrentPage = 0;
  s.LineNum = -1;
  KRM_TRY(DrawPage());
  return DrawBar(s.CatValue, kRed);
}

QMX_Status Highlight(int32_t line)
{
  KrmInfoState &s = KrmInfo;
  s.LineNum = line;
  const int32_t page = line / KRM_TYPE_LINES;
  if (page != s.CurrentPage) s.CurrentPage = page;
  return DrawPage();
}

}  // namespace

// The first types of the fuel and repair ranges, 0 and 4, take a language string. The others show
// their other-data value if one was read, or else their name from the table.
void krm_TypeText(int32_t type, char *out, int32_t size)
{
  if (type == 0 || type == 4)
    krm_LangText(455, out, size);
  else if (ByOtherData(type) && gHasValue[type])
    krm_Copy(out, size, gValue[type]);
  else
    krm_Copy(out, size, Services_buff[type].name);
}

// Turns the stored dockage facts into printable lines and returns how many were written, never
// more than max. It reads only what ReadOtherData left in KrmInfo, and takes the depth unit from
// the settings at each call.
int32_t krm_DockageLines(FrontEndDB *ctx, char lines[][64], int32_t max)
{
  const KrmInfoState &s = KrmInfo;
  const uint32_t unit = fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB);
  // The Address entry acts as a switch: street, city, state and zip code are shown only when its
  // value is exactly "Yes".
  const bool address = s.dockageFound[kAddress] && std::strcmp(s.DockageInfo[kAddress], "Yes") == 0;
  int32_t n = 0;
  bool open = false;  // the last line continues (after the state or vhf)
  for (int32_t k = 0; k < KRM_DOCKAGE_TOKENS; ++k) {
    if (!s.dockageFound[k]) continue;
    if (k >= kAddress && k <= kZip && !address) continue;
    if (k == kAddress) continue;  // the flag itself is not a line
    char label[KRM_DOCKAGE_TEXT] = "";
    if (k == kTel) {
      krm_Copy(label, sizeof label, s.TokenInfo[k]);
      const size_t len = std::strlen(label);
      // The last character of the name gives way to a colon, so "Tel." becomes "Tel:" and, with
      // the blank added next, "Tel: ".
      if (len > 0) label[len - 1] = ':';
      std::strncat(label, " ", sizeof label - std::strlen(label) - 1);
    } else if (k == kVhf || k == kBerths || k == kMoorings || k >= kMaxLength) {
      std::snprintf(label, sizeof label, "%s: ", s.TokenInfo[k]);
    } else if (k == kZip) {
      std::snprintf(label, sizeof label, " ,");
    } else if (k == kMonitorVhf) {
      std::snprintf(label, sizeof label, "-");
    }
    char value[KRM_DOCKAGE_TEXT];
    krm_Copy(value, sizeof value, s.DockageInfo[k]);
    if (k >= kMaxLength) {
      // Lengths and depths are stored in feet.
      double feet = 0.0;
      // A value that is not a number leaves feet at 0.0 and is shown as zero.
      std::sscanf(value, "%lf", &feet);
      double v = feet;
      const char *u = "ft";
      if (unit == 1)
        v = nv_FeetMeters(feet, 1), u = "m";
      else if (unit == 3)
        v = nv_FathomsMeters(nv_FeetMeters(feet, 1), 0), u = "fa";
      std::snprintf(value, sizeof value, "%02.1f", v);
      // The unit is added only if label, number, blank and unit fit in 50 characters together;
      // otherwise the number stands alone rather than with a cut unit.
      if (std::strlen(label) + std::strlen(value) + 1 + std::strlen(u) <= 50) {
        std::strncat(value, " ", sizeof value - std::strlen(value) - 1);
        std::strncat(value, u, sizeof value - std::strlen(value) - 1);
      }
    }
    // Label and value within 50 characters, the value at most 39.
    const int32_t room = std::min<int32_t>(39, 50 - (int32_t)std::strlen(label));
    if (room >= 0 && (int32_t)std::strlen(value) > room) value[room] = '\0';
    // The zip code continues the state's line and the monitored channel the vhf line: "FL" and
    // "33101" become "FL ,33101". Without a state the zip code gets its own indented line, without
    // the comma.
    const bool joins = open && (k == kZip || k == kMonitorVhf);
    if (joins) {
      char *line = lines[n - 1];
      // Both appends are bounded by 63 less the present length, which keeps the terminator inside
      // the 64-byte line.
      std::strncat(line, label, 63 - std::strlen(line));
      std::strncat(line, value, 63 - std::strlen(line));
    } else {
      if (n >= max) break;
      const bool indent = k == kCity || k == kState || k == kZip;
      // Cut to the 64-byte line (the value was cut to fit beside its label).
      const std::string text = std::string(indent ? "\t" : "") + (k == kZip ? "" : label) + value;
      krm_Copy(lines[n++], 64, text.c_str());
    }
    // Tokens skipped above do not reach this point, so the flag describes the last token that was
    // shown.
    open = k == kState || k == kVhf;
  }
  return n;
}

// Returns from the service details to the list. The types window is shown with what was last
// painted in it, and the icon frame is black because the selection is in the list, not on the
// icons.
QMX_Status krm_ShowInfoWindows(void)
{
  gDetailsShown = 0;
  KRM_TRY(krm_ShowGuideBars(1));
  KRM_TRY(krm_WinShow(&gBar, 1));
  KRM_TRY(krm_WinShow(&gTypes, 1));
  return DrawBar(KrmInfo.CatValue, kBlack);
}

QMX_Status krm_OpenInfoWindows(FrontEndDB *ctx)
{
  KrmInfoState &s = KrmInfo;
  gDetailsShown = 0;
  // Starts at -1 and is raised before each icon is stored, so it ends as the last index and stays
  // -1 if the port offers nothing.
  s.IconCount = -1;
  s.CatValue = 0;
  std::fill(s.InfoBmp, s.InfoBmp + 6, 0);
  std::fill(s.CatLangs, s.CatLangs + 6, 0);
  // Must run before the icons are chosen: both the dockage test and Displayable use what it reads.
  KRM_TRY(ReadOtherData(ctx));
  bool dockage = false;
  for (int32_t k = 0; k < KRM_DOCKAGE_TOKENS; ++k) dockage = dockage || s.dockageFound[k];
  if (dockage) {
    ++s.IconCount;
    s.InfoBmp[s.IconCount] = kDockage.icon;
    s.CatLangs[s.IconCount] = kDockage.label;
  }
  for (const Category &c : kRanges) {
    bool any = false;
    for (int32_t t = c.first; t <= c.last && !any; ++t) any = Displayable(t);
    if (!any) continue;
    ++s.IconCount;
    s.InfoBmp[s.IconCount] = c.icon;
    s.CatLangs[s.IconCount] = c.label;
  }
  // With no icon there is only the message line. IconCount stays at -1, which later tells
  // krm_CloseInfoWindows to close the message instead of the two windows.
  if (s.IconCount < 0) return krm_OpenMsgWindow(467, 0, 177);
  KRM_TRY(krm_WinMake(&gBar, 0, 164, 480, 30));
  KRM_TRY(krm_WinMake(&gTypes, 0, 0, 480, 164));
  // Both windows are painted while hidden, where DrawBar's refresh does nothing, so they open with
  // their contents ready.
  KRM_TRY(DrawBar(-1, kRed));
  KRM_TRY(krm_WinFill(&gTypes, 0, 0, gTypes.width, gTypes.height, kWhite));
  KRM_TRY(krm_WinShow(&gBar, 1));
  return krm_WinShow(&gTypes, 1);
}

QMX_Status krm_CloseInfoWindows(void)
{
  if (KrmInfo.IconCount < 0) return krm_CloseMsgWindow();
  KRM_TRY(krm_WinShow(&gTypes, 0));
  return krm_WinShow(&gBar, 0);
}

QMX_Status krm_InfoProcessEnterEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  KrmInfoState &s = KrmInfo;
  wins->dialog.id = FE_DLG_GUIDE_CATEGORIES;
  // The direction of entry picks the icon: 1 starts at the last one and 2 at the first. Any other
  // direction keeps the earlier selection.
  if (wins->dialog.moveDir == 1)
    s.CatValue = s.IconCount;
  else if (wins->dialog.moveDir == 2)
    s.CatValue = 0;
  KRM_TRY(DrawBar(s.CatValue, kRed));
  return DrawCategory(ctx);
}

QMX_Status krm_EventsOnServiceBmps(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  KrmInfoState &s = KrmInfo;
  switch (wins->dialog.moveDir) {
  case 3:
  case 4:
    // Wraps at both ends: with four icons IconCount is 3, so direction 3 goes from icon 0 to 3,
    // and direction 4 from 3 to 0.
    s.CatValue = wins->dialog.moveDir == 3 ? (s.CatValue == 0 ? s.IconCount : s.CatValue - 1)
                                           : (s.CatValue == s.IconCount ? 0 : s.CatValue + 1);
    KRM_TRY(DrawBar(s.CatValue, kRed));
    return DrawCategory(ctx);
  case 2:
    // Direction 2 enters the type list, but the dockage page has no lines to select, so there it
    // falls through and leaves for the menu bar like direction 1.
    if (s.InfoBmp[s.CatValue] != kDockageIcon) {
      if (s.NumOfDisplayable <= 0) return QMX_SUCCESS;
      wins->dialog.id = FE_DLG_GUIDE_TYPES;
      KRM_TRY(DrawBar(s.CatValue, kBlack));
      return Highlight(0);
    }
    [[fallthrough]];
  case 1:
    wins->dialog.id = FE_DLG_GUIDE_MENU;
    KRM_TRY(DrawBar(-1, kRed));
    // With no lines left, krm_CheckService has nothing to act on while the menu bar has the keys.
    s.NumOfDisplayable = 0;
    KRM_TRY(krm_WinFill(&gTypes, 0, 0, gTypes.width, gTypes.height, kWhite));
    KRM_TRY(krm_WinRefresh(&gTypes));
    return fe_KRMIIISetMenuItem(krm_GetMenuLocation(), 1, 1);
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_EventsOnServiceTypes(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  KrmInfoState &s = KrmInfo;
  const int32_t n = s.NumOfDisplayable;
  const bool paged = n > KRM_TYPE_LINES;
  switch (wins->dialog.moveDir) {
  case 2:
    // Moving past either end of the list does not wrap but goes back to the icons.
    if (s.LineNum + 1 >= n) return BackToIcons(ctx);
    return Highlight(s.LineNum + 1);
  case 1:
    if (s.LineNum <= 0) return BackToIcons(ctx);
    return Highlight(s.LineNum - 1);
  case 5:
  case 6: {
    if (!paged) return QMX_SUCCESS;
    int32_t page = s.CurrentPage + (wins->dialog.moveDir == 5 ? 1 : -1);
    // Pages do wrap: of three pages, direction 5 goes from 2 to 0 and direction 6 from 0 to 2. The
    // first line of the new page is highlighted.
    if (page >= s.TotalPages) page = 0;
    if (page < 0) page = s.TotalPages - 1;
    return Highlight(page * KRM_TYPE_LINES);
  }
  default: return QMX_SUCCESS;
  }
}

QMX_Status krm_CheckService(FrontEndDB *ctx)
{
  KrmInfoState &s = KrmInfo;
  if (s.LineNum < 0 || s.LineNum >= s.NumOfDisplayable) return QMX_SUCCESS;
  const int32_t type = s.lines[s.LineNum];
  if (Services_buff[type].presence != KRM_WITH_DETAILS) return QMX_SUCCESS;
  const int32_t code = Services_buff[type].token[1];
  // Compared before PrivServCode is overwritten. The same nonzero code as last time skips the
  // search and uses the services already found; types 0 and 4 are searched for every time.
  const bool same = type != 0 && type != 4 && code == PrivServCode && PrivServCode != 0;
  PrivServCode = code;
  KRM_TRY(OperationInProgress_OpenInCenter());
  if (!same) KRM_TRY(krm_SelectOptEvent(ctx, type));
  KRM_TRY(OperationInProgress_Close());
  // With no service found the guide's windows stay as they are and the selection remains on the
  // type.
  if (krm_GetTotalDetailServices() < 1) return QMX_SUCCESS;
  KRM_TRY(krm_ShowGuideBars(0));
  KRM_TRY(krm_WinShow(&gBar, 0));
  KRM_TRY(krm_WinShow(&gTypes, 0));
  // Keeps the two NoFix calls below from touching the types window while the details are on the
  // screen.
  gDetailsShown = 1;
  return krm_DisplayDetails(ctx);
}

QMX_Status krm_DrwSrviceTypeOnTop(FrontEndDB *)
{
  const KrmInfoState &s = KrmInfo;
  char title[KRM_DOCKAGE_TEXT];
  // The fuel and repair categories are titled as a whole, whichever of their types was picked; the
  // others use the text of the highlighted line, or nothing if there is none.
  const int32_t icon = s.InfoBmp[s.CatValue];
  if (icon == 12)
    std::snprintf(title, sizeof title, "Fuel");
  else if (icon == 13)
    std::snprintf(title, sizeof title, "%.11s", "Repair");
  else if (s.LineNum >= 0 && s.LineNum < s.NumOfDisplayable)
    krm_TypeText(s.lines[s.LineNum], title, sizeof title);
  else
    title[0] = '\0';
  return krm_DetailsTitle(title);
}

// This is the last icon's index, one less than the number of icons, so 0 means one icon and -1
// none.
int32_t krm_GetIconCount(void) { return KrmInfo.IconCount; }
int32_t krm_IsServicesPresent(void) { return KrmInfo.IconCount >= 0 ? 1 : 0; }

QMX_Status krm_InfoCloseforNoFix(void)
{
  // Without icons the types window is not in use, and under the details it is already closed.
  if (KrmInfo.IconCount < 0 || gDetailsShown) return QMX_SUCCESS;
  return krm_WinShow(&gTypes, 0);
}

QMX_Status krm_InfoOpenforNoFix(void)
{
  // Reopens the window only if the guide is open on this menu item; otherwise it would cover
  // another item's window.
  if (KrmInfo.IconCount < 0 || gDetailsShown || !krm_GuideIsOpen() || krm_GetMenuLocation() != KRM_ITEM_INFO)
    return QMX_SUCCESS;
  return krm_WinShow(&gTypes, 1);
}
