// The setup windows: the setup menu, its six pages and the value windows
// of the page rows, their descriptions built from a small table each, the
// frame-window numbers and the page and row tables.
#include <vector>

#include "frontend/pages/fe_tags.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;
// Relabel in mm_setup_units.cpp writes this code to the labels again after a language change, from
// a constant of its own, so the two values must change together.
constexpr int32_t kArrowCode = 12;  // ">" of the code table
// With the one-pixel gap the rows step by 19 pixels. The label ordinates in the specs below are
// written out for that step (2, 21, 40, 59 and so on), so a new height means new ordinates and
// window heights as well.
constexpr int32_t kRowHeight = 18;
constexpr uint32_t kNoBorder = 4;  // border code 4: the list draws no border

// Packs one window's geometry and texts into a plain record and calls nothing of the toolkit. The
// lengths of the two lists become count and labelCount, and they must fit the arrays of MmWinSpec,
// since the copying loops do not compare them with its size.
MmWinSpec Spec(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, int32_t font,
               std::initializer_list<int32_t> ids, int32_t labelX = 0, std::initializer_list<int32_t> labelY = {})
{
  // The braces zero the counters, which the loops below use as write positions, and the unused
  // array elements.
  MmWinSpec s{};
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.kind = kind;
  s.font = font;
  for (int32_t id : ids) s.ids[s.count++] = id;
  s.labelX = labelX;
  for (int32_t ly : labelY) s.labelY[s.labelCount++] = ly;
  return s;
}

}  // namespace

// Only the spec is stored while the globals are constructed. The toolkit window exists after
// mm_BuildSetupWindow has run, so the tables may hold the address of a window before it is usable.
MmSetupWin::MmSetupWin(const MmWinSpec &s) : spec(s) {}

// Null passes through, so a row without a value window, such as row 2 of OthersSubWin, gives a
// null toolkit window instead of an address inside a null object.
ToolkitWindow *mm_Window(MmSetupWin *w) { return w ? &w->win : nullptr; }

// Binds the window to a description made from its table: a white draw area
// under everything, the list inset by one pixel, the ">" labels.
QMX_Status mm_BuildSetupWindow(MmSetupWin *w)
{
  const MmWinSpec &s = w->spec;
  // Each pixel row takes half the width in elements, rounded up so that an odd width keeps its
  // last pixel: the setup menu, 125 by 117, gets 63 * 117 = 7371 elements.
  w->pixels.assign(static_cast<size_t>((s.w + 1) / 2 * s.h), 0);
  w->init = WinInit{s.x, s.y, s.w, s.h, 1, 0,
                    83,  0,   0,   0,   0, {kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}};
  w->area = DrawAreaInitRecord{{0, 0, s.w, s.h, 0, kWhite, kBlack}, 0, 0, 0, 0, kWhite, kBlack};
  // Clearing the record sets every widget count to zero. A window of kind MM_WIN_AREA enters
  // neither list branch below, so it is created with the draw area alone.
  w->info = WindowInfo{};
  // From here on info points into this same object and its pixel buffer. A built MmSetupWin must
  // therefore not be copied, moved or have its pixels resized while the window is in use.
  w->info.pixels = w->pixels.data();
  w->info.init = &w->init;
  // The tables of info are indexed by the widget class number less 2, so every access goes through
  // these four constants.
  constexpr int kDA = WidgetClass::DrawArea - 2, kTL = WidgetClass::TextList - 2, kCL = WidgetClass::ChoiceList - 2,
                kLab = WidgetClass::TextLabel - 2;
  w->info.counts[kDA] = 1;
  w->info.inits[kDA] = &w->area;
  w->info.handles[kDA] = &w->areaHandle;
  w->info.objects[kDA] = &w->areaObject;
  // One pixel stays free on each side: a window of 125 by 117 leaves 123 by 115 for its list.
  const WidgetInit head = {1, 1, s.w - 2, s.h - 2, 0, kWhite, kBlack};
  if (s.kind == MM_WIN_TEXTLIST) {
    TextListInitRecord &t = w->textList;
    t = TextListInitRecord{};
    t.head = head;
    // No border: the rows lie 19 pixels apart from the list's foot, where
    // the frames of the highlight are drawn.
    t.head.attribute = WTX_BOX_HIGHLIGHT | kNoBorder;
    // The last row has no gap after it, hence the minus one. Eleven rows need 11 * 19 - 1 = 208
    // pixels, exactly what the display page has inside its height of 210, so its gaps stay.
    t.head.height = s.count * (kRowHeight + 1) - 1;
    t.font = s.font;
    t.itemCount = s.count;
    t.rows = s.count;
    // A list whose rows do not fit with the one-pixel gaps loses the gaps.
    if (t.head.height > s.h - 2) {
      // Added with OR, because the highlight and no-border bits set above must survive.
      t.head.attribute |= WTX_NO_GAP;
      t.head.height = s.count * kRowHeight;
    }
    t.columns = 1;
    t.stringCellWidth = s.w - 4;
    t.stringCellHeight = kRowHeight;
    for (int32_t i = 0; i < s.count; ++i) t.itemIds[i] = s.ids[i];
    t.lineColour = kBlack;
    t.highlightColour = kBlue;
    t.highlightTextColour = kWhite;
    w->info.counts[kTL] = 1;
    w->info.inits[kTL] = &w->textList;
    // Both list kinds use the one listHandle, which works because a window gets at most one list;
    // only the object records are separate.
    w->info.handles[kTL] = &w->listHandle;
    w->info.objects[kTL] = &w->textListObject;
  } else if (s.kind == MM_WIN_CHOICE) {
    ChoiceListInitRecord &c = w->choiceList;
    c = ChoiceListInitRecord{};
    c.head = head;
    c.head.attribute = WCL_COLUMN;
    c.font = s.font;
    c.itemCount = s.count;
    c.itemWidth = s.w - 4;
    c.itemHeight = kRowHeight;
    // The rows step by 19 pixels, as in the text lists. The five safety depths take 5 * 18 + 4 =
    // 94 of the 96 pixels inside their window.
    c.itemSpacing = 1;
    for (int32_t i = 0; i < s.count; ++i) c.itemIds[i] = s.ids[i];
    c.frameColour = kWhite;
    // The value in effect stands on a grey box, whether or not the list
    // has the focus (the focus is the red frame).
    c.highlightColour = MM_CURRENT_VALUE_COLOUR;
    c.highlightTextColour = kBlack;
    w->info.counts[kCL] = 1;
    w->info.inits[kCL] = &w->choiceList;
    w->info.handles[kCL] = &w->listHandle;
    w->info.objects[kCL] = &w->choiceListObject;
  }
  for (int32_t i = 0; i < s.labelCount; ++i)
    w->labels[i] = TextLabelInitRecord{{s.labelX, s.labelY[i], 13, 16, 0, kWhite, kBlack}, 4, 1, 1, 0, kArrowCode};
  // The labels lie one after another in the array, so the first record with the count describes
  // them all. The window tables without label ordinates skip this and keep a count of zero.
  if (s.labelCount > 0) {
    w->info.counts[kLab] = s.labelCount;
    w->info.inits[kLab] = w->labels;
    w->info.handles[kLab] = w->labelHandles;
    w->info.objects[kLab] = w->labelObjects;
  }
  // The old record is overwritten, not closed, so a window must not be live in the toolkit when it
  // is built. Its address stays the same, which the row tables and the language bar depend on.
  w->win = ToolkitWindow{};
  return WN_WinCreate(&w->win, &w->info);
}

// ---- The windows -------------------------------------------------------------------------------

MmSetupWin SetupMenuWD(Spec(42, 99, 125, 117, MM_WIN_TEXTLIST, 4, {840, 470, 211, 484, 441, 833}, 110,
                            {97, 78, 59, 40, 21, 2}));
// The pages start at x 167, the right edge of the setup menu (42 + 125), and the value windows
// start at the right edge of their page, here 167 + 185 = 352. A change of a page's width
// therefore moves its value windows too.
MmSetupWin SetupDisplayWD(Spec(167, 4, 185, 210, MM_WIN_TEXTLIST, 4,
                               {185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195}, 170,
                               {192, 173, 154, 135, 116, 97, 78, 59, 40, 21, 2}));
MmSetupWin Setup3DWD(Spec(167, 136, 90, 58, MM_WIN_TEXTLIST, 4, {196, 198, 199}, 76, {40, 21, 2}));
MmSetupWin SetupNavgWD(Spec(167, 117, 160, 58, MM_WIN_TEXTLIST, 4, {200, 201, 202}, 145, {40, 21, 2}));
// mm_ChangeLanguage relabels exactly six arrows here and six in the setup menu, so both windows
// must keep six labels.
MmSetupWin SetupGeneralWD(Spec(167, 41, 142, 115, MM_WIN_TEXTLIST, 4, {203, 205, 206, 207, 208, 209}, 126,
                               {97, 78, 59, 40, 21, 2}));
// Four rows but three arrows: the ordinate 21 is left out because row 2 has no value window. On
// the AIS page it is the last row that has none.
MmSetupWin OTHERMenuWD(Spec(167, 60, 165, 77, MM_WIN_TEXTLIST, 4, {210, 212, 213, 214}, 150, {59, 40, 2}));
MmSetupWin AISMenuWD(Spec(167, 40, 165, 77, MM_WIN_TEXTLIST, 4, {215, 786, 216, 797}, 150, {59, 40, 20}));

// 2D Display.
MmSetupWin SetupDisplaymodeWD(Spec(352, 154, 65, 60, MM_WIN_CHOICE, 4, {217, 218, 219}));
// The row order is tied to kSafety in mm_setup_units.cpp, where the list element picks the column:
// element 1 means 10 metres, 30 feet or 5 fathoms. Reordering the rows would store the wrong depth
// at the next change of unit.
MmSetupWin SetupDisplaysafetyWD(Spec(352, 96, 40, 98, MM_WIN_CHOICE, 13, {153, 154, 155, 156, 48}));
// The same tie holds to kContour, whose first column, 255, stands for all contours.
MmSetupWin SetupDisplaydepthWD(Spec(352, 96, 40, 79, MM_WIN_CHOICE, 13, {152, 153, 154, 155}));
MmSetupWin SetupDisplayContoursOnFlyWD(Spec(352, 22, 50, 134, MM_WIN_CHOICE, 4, {48, 155, 154, 153, 689, 690, 258}));
MmSetupWin SetupDisplayphotoWD(Spec(352, 77, 50, 60, MM_WIN_CHOICE, 4, {220, 221, 48}));
MmSetupWin SetupDisplaychartrotWD(Spec(352, 77, 45, 41, MM_WIN_CHOICE, 4, {222, 48}));
MmSetupWin SetupDisplaychartdetailWD(Spec(352, 39, 80, 60, MM_WIN_CHOICE, 4, {223, 152, 224}));
MmSetupWin SetupDisplayeasyviewWD(Spec(352, 39, 40, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin SetupDisplayoverzoomWD(Spec(352, 20, 40, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin SetupDisplaypresentationWD(Spec(352, 1, 60, 41, MM_WIN_CHOICE, 4, {226, 227}));
// There are no text ids and hence no list, yet the frame and page tables count four rows for this
// window.
MmSetupWin SetupDisplayshipiconWD(Spec(352, 4, 26, 98, MM_WIN_AREA, 4, {}));
// 3D Display.
MmSetupWin Setup3DNameWD(Spec(257, 153, 35, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin Setup3DNaviodWD(Spec(257, 133, 35, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin Setup3DTextureWD(Spec(257, 114, 35, 41, MM_WIN_CHOICE, 4, {225, 48}));
// Navigation.
MmSetupWin SetupCalibrationWD(Spec(327, 134, 50, 41, MM_WIN_CHOICE, 4, {222, 48}));
MmSetupWin SetupAnchorAlarmWD(Spec(327, 76, 50, 79, MM_WIN_CHOICE, 4, {48, 688, 689, 690}));
MmSetupWin XTDOnOffWD(Spec(327, 95, 50, 41, MM_WIN_CHOICE, 4, {222, 48}));
// Units&Lang.
MmSetupWin setupgenwindowTimeWD(Spec(309, 115, 80, 41, MM_WIN_CHOICE, 4, {228, 229}));
// Four rows fit in 77 pixels only just (4 * 18 + 3 = 75 inside), and the frame table gives this
// window a row height of 18 where the other choice lists have 20. fe_GeneralSubWinMoveOptEvent
// ignores moves on this row.
MmSetupWin SetupDistWD(Spec(309, 59, 160, 77, MM_WIN_CHOICE, 3, {230, 231, 232, 233}));
// The list element plus one is stored as the depth unit, so the rows must stay in the order
// metres, feet, fathoms. Element 1, for example, stores unit 2, feet.
MmSetupWin setupgenwindowDepthUnitWD(Spec(309, 57, 25, 60, MM_WIN_CHOICE, 13, {234, 235, 236}));
// The stored value runs against the row order: element 0 stores temperature unit 2 and element 1
// stores 1. The bearing list below does the same with the angle mode.
MmSetupWin setupgenwindowTempUnitWD(Spec(309, 57, 25, 41, MM_WIN_CHOICE, 13, {237, 238}));
MmSetupWin setupgenwindowBearingUnitWD(Spec(309, 38, 40, 41, MM_WIN_CHOICE, 4, {239, 240}));
// The language list is the front end's select bar, drawn in the background
// draw area.
MmSetupWin setupgenwindowLanguageWD(Spec(309, 0, 25, 200, MM_WIN_AREA, 13, {}));
// Other.
MmSetupWin OTHERGPSMenuWD(Spec(332, 96, 40, 41, MM_WIN_CHOICE, 4, {265, 266}));
// A text list instead of a choice list, because its rows lead one level deeper: the two source
// windows stand at its right edge, 332 + 64 = 396.
MmSetupWin OthersInpWD(Spec(332, 78, 64, 39, MM_WIN_TEXTLIST, 4, {267, 268}, 54,
                            {20, 1}));  // arrows clear of the five-letter names
MmSetupWin OthersDepthsourcewindowWD(Spec(396, 76, 40, 41, MM_WIN_CHOICE, 3, {269, 270}));
MmSetupWin OthersTempsourcewindowWD(Spec(396, 56, 40, 41, MM_WIN_CHOICE, 3, {269, 270}));
MmSetupWin WelcomeOnOffWD(Spec(332, 38, 54, 41, MM_WIN_CHOICE, 4, {222, 48}));
// AIS.
MmSetupWin AISActWinMenuWD(Spec(332, 76, 48, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin AISSetCpaMenuWD(Spec(332, 56, 48, 41, MM_WIN_CHOICE, 4, {225, 48}));
MmSetupWin AISSetTCpaMenuWD(Spec(332, 39, 48, 41, MM_WIN_CHOICE, 4, {225, 48}));

namespace {

// Every window of this file, in creation order.
MmSetupWin *const kAllWindows[] = {
    &SetupMenuWD,
    &SetupDisplayWD,
    &SetupNavgWD,
    &SetupGeneralWD,
    &Setup3DWD,
    &OTHERMenuWD,
    &SetupDisplaymodeWD,
    &SetupDisplaysafetyWD,
    &SetupDisplaydepthWD,
    &SetupDisplayshipiconWD,
    &SetupDisplayphotoWD,
    &SetupDisplayoverzoomWD,
    &SetupDisplaypresentationWD,
    &SetupDisplayeasyviewWD,
    &SetupDisplaychartrotWD,
    &SetupDisplaychartdetailWD,
    &SetupDisplayContoursOnFlyWD,
    &OthersInpWD,
    &OTHERGPSMenuWD,
    &Setup3DNameWD,
    &Setup3DNaviodWD,
    &Setup3DTextureWD,
    &SetupAnchorAlarmWD,
    &SetupCalibrationWD,
    &setupgenwindowTimeWD,
    &setupgenwindowBearingUnitWD,
    &setupgenwindowDepthUnitWD,
    &setupgenwindowTempUnitWD,
    &setupgenwindowLanguageWD,
    &OthersDepthsourcewindowWD,
    &WelcomeOnOffWD,
    &XTDOnOffWD,
    &OthersTempsourcewindowWD,
    &AISMenuWD,
    &SetupDistWD,
    &AISActWinMenuWD,
    &AISSetCpaMenuWD,
    &AISSetTCpaMenuWD,
};

}  // namespace

// The rows R, row height H and offset k of every frame window; the windows
// of the track density (32-34) are not here, nor those of the fishfinder
// menu (35-55), which the menus' table of calls up gives (mm_upcalls.h).
const MmFrameWindow kFrameWindows[MM_HILIGHT_WINDOWS] = {
    {&SetupMenuWD, 6, 18, 4},
    {&SetupDisplayWD, 11, 18, 9},
    {&Setup3DWD, 3, 18, 1},
    {&SetupNavgWD, 3, 18, 1},
    {&SetupGeneralWD, 6, 18, 4},
    {&OTHERMenuWD, 4, 18, 2},
    {&SetupDisplaymodeWD, 3, 20, 1},
    {&SetupDisplaysafetyWD, 5, 20, 3},
    {&SetupDisplaydepthWD, 4, 20, 2},
    {&SetupDisplayphotoWD, 3, 20, 1},
    {&SetupDisplaychartrotWD, 2, 20, 0},
    {&SetupDisplaychartdetailWD, 3, 20, 1},
    {&SetupDisplayeasyviewWD, 2, 20, 0},
    {&SetupDisplayoverzoomWD, 2, 20, 0},
    {&SetupDisplaypresentationWD, 2, 20, 0},
    {&SetupDisplayshipiconWD, 4, 20, 0},
    {&Setup3DNameWD, 2, 20, 0},
    {&Setup3DNaviodWD, 2, 20, 0},
    {&Setup3DTextureWD, 2, 20, 0},
    {&SetupCalibrationWD, 2, 20, 0},
    {&SetupAnchorAlarmWD, 4, 20, 2},
    {&setupgenwindowTimeWD, 2, 20, 0},
    {&SetupDistWD, 4, 18, 2},
    {&setupgenwindowDepthUnitWD, 3, 20, 1},
    {&setupgenwindowTempUnitWD, 2, 20, 0},
    {&setupgenwindowBearingUnitWD, 2, 20, 0},
    {&setupgenwindowLanguageWD, 11, 20, 0},
    {&OTHERGPSMenuWD, 2, 20, 0},
    {&OthersDepthsourcewindowWD, 2, 20, 0},
    {&OthersTempsourcewindowWD, 2, 20, 0},
    {&OthersInpWD, 2, 18, 0},
    {},  // 31: no window
    {},  // 32-34: the track density windows
    {},
    {},
    // 35-55: the fishfinder menu's tabs and sub-windows, given by the host.
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {&WelcomeOnOffWD, 2, 20, 0},
    {&XTDOnOffWD, 2, 20, 0},
    {&SetupDisplayContoursOnFlyWD, 7, 20, 5},
    {&AISMenuWD, 4, 18, 2},
    {&AISActWinMenuWD, 2, 20, 0},
    {&AISSetCpaMenuWD, 2, 20, 0},
    {&AISSetTCpaMenuWD, 2, 20, 0},
};

// The position is the page index also used by mm_PageItems and by kGeneralPage, so the pages keep
// the same order in all three places. The third column is the row count and the last the index
// into kFrameWindows; the AIS page has 59 there, behind the fishfinder numbers.
const SetupSubWinEntry SetupSubWin[MM_SETUP_PAGES + 1] = {
    {FE_DLG_DISPLAY_PAGE, &SetupDisplayWD, 11, 1, 1},
    {FE_DLG_3D_PAGE, &Setup3DWD, 3, 1, 2},
    {FE_DLG_NAVIGATION_PAGE, &SetupNavgWD, 3, 1, 3},
    {MM_DLG_GENERAL_PAGE, &SetupGeneralWD, 6, 1, 4},
    {FE_DLG_OTHER_PAGE, &OTHERMenuWD, 4, 1, 5},
    {MM_DLG_AIS_PAGE, &AISMenuWD, 4, 1, 59},
    {0, nullptr, 0, 0, 0},
};

namespace {

// One entry for each page row, from the top. The last two columns repeat the row count and index
// of kFrameWindows, so a window that gains a row needs both tables changed.
const SetupSubItem DisplaySubWin[11] = {
    {102, &SetupDisplaymodeWD, 3, 6},         {103, &SetupDisplaysafetyWD, 5, 7},
    {104, &SetupDisplaydepthWD, 4, 8},        {169, &SetupDisplayContoursOnFlyWD, 7, 58},
    {105, &SetupDisplayphotoWD, 3, 9},        {107, &SetupDisplaychartrotWD, 2, 10},
    {108, &SetupDisplaychartdetailWD, 3, 11}, {109, &SetupDisplayeasyviewWD, 2, 12},
    {110, &SetupDisplayoverzoomWD, 2, 13},    {111, &SetupDisplaypresentationWD, 2, 14},
    {112, &SetupDisplayshipiconWD, 4, 15},
};
const SetupSubItem SubWin3D[3] = {
    {126, &Setup3DNameWD, 2, 16}, {127, &Setup3DNaviodWD, 2, 17}, {128, &Setup3DTextureWD, 2, 18}};
const SetupSubItem SubWinNavig[3] = {
    {129, &SetupCalibrationWD, 2, 19}, {130, &SetupAnchorAlarmWD, 4, 20}, {168, &XTDOnOffWD, 2, 57}};
// The order must match GeneralRow in mm_setup_units.cpp, which turns a dialog into this index: the
// depth units are row 2 in both.
const SetupSubItem GeneralSubWin[6] = {
    {120, &setupgenwindowTimeWD, 2, 21},        {80, &SetupDistWD, 4, 22},
    {122, &setupgenwindowDepthUnitWD, 3, 23},   {123, &setupgenwindowTempUnitWD, 2, 24},
    {124, &setupgenwindowBearingUnitWD, 2, 25}, {125, &setupgenwindowLanguageWD, 11, 26},
};
// Row 2 opens the load-chart dialog with ENTER; row 3 runs the welcome
// on/off window under dialog 167.
const SetupSubItem OthersSubWin[4] = {
    {113, &OTHERGPSMenuWD, 2, 27}, {114, &OthersInpWD, 2, 30}, {48, nullptr, 1, 31}, {53, &WelcomeOnOffWD, 2, 56}};
// Row 3 ("Targets List...") has no value window.
const SetupSubItem AISSubWin[4] = {{171, &AISActWinMenuWD, 2, 60},
                                   {172, &AISSetCpaMenuWD, 2, 61},
                                   {173, &AISSetTCpaMenuWD, 2, 62},
                                   {177, nullptr, 1, -1}};

}  // namespace

// The result carries no length. A caller takes the row count from the SetupSubWin entry of the
// same index, and gets null for an index outside 0 to 5.
const SetupSubItem *mm_PageItems(int32_t index)
{
  switch (index) {
  case 0: return DisplaySubWin;
  case 1: return SubWin3D;
  case 2: return SubWinNavig;
  case 3: return GeneralSubWin;
  case 4: return OthersSubWin;
  case 5: return AISSubWin;
  default: return nullptr;
  }
}

// Builds the windows in table order and stops at the first fatal status, leaving those already
// made in place. A status that is not fatal is dropped, and success is returned at the end.
QMX_Status mm_CreateDisplayWindow(void)
{
  for (MmSetupWin *w : kAllWindows) {
    const QMX_Status st = mm_BuildSetupWindow(w);
    if (qmx_IsFatal(st)) return st;
  }
  // The language window has no list of its own, so the select bar is given its draw area, number 0
  // being the single one each window is built with. This is reached only once all windows have
  // been built.
  LangsTagSelBarInfo.window = &setupgenwindowLanguageWD.win;
  LangsTagSelBarInfo.area = 0;
  return QMX_SUCCESS;
}
