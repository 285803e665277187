// The fishfinder menu's windows: their descriptions and their creation.
#include "fishfinder/menu/ff_menu_windows.h"

#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_popups.h"

#include "menus/mm_table_window.h"
#include "menus/menubar/mm_menubar.h"

namespace {

// White and black go into every widget head through Head, blue and white close each text field
// record, and the WinInit of an edit window uses all three by position.
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;

// Turns a literal description into an MmWinSpec. The place of an id in the list becomes the
// element index the handlers compare with, so reordering a list changes what a choice does: in
// ffdepthrangewindowWD the third id is element 2, which opens the depth-limit window. Both lists
// must fit the arrays of MmWinSpec.
MmWinSpec Spec(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, std::initializer_list<int32_t> ids,
               int32_t labelX = 0, std::initializer_list<int32_t> labelY = {})
{
  MmWinSpec s{};
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.kind = kind;
  s.font = 4;
  // The count serves as next free slot and as final length: {578, 579} fills slots 0 and 1 and
  // leaves it at 2.
  for (int32_t id : ids) s.ids[s.count++] = id;
  s.labelX = labelX;
  for (int32_t ly : labelY) s.labelY[s.labelCount++] = ly;
  return s;
}

// Reads the geometry alone, so it suits labels and fields alike although their id members mean
// different things. ffe_Create also hands it to mtw_Begin.
WidgetInit Head(const FfEditItem &i) { return WidgetInit{i.x, i.y, i.w, i.h, 0, kWhite, kBlack}; }

// The page's own menu bar, described as the menus' bar.
MmBarStorage gBar;

}  // namespace

// Copies the items because the arrays behind the braced lists do not outlive the construction. The
// toolkit window itself comes later, when ffe_Create works from these copies.
FfEditWin::FfEditWin(const FfEditSpec &s) : x(s.x), y(s.y), w(s.w), h(s.h)
{
  nLang = mtw_Copy(s.labels, lang, FFE_LABELS);
  nFields = mtw_Copy(s.fields, fields, FFE_FIELDS);
}

// The created flag makes a repeated call harmless, which lets both ffm_CreateWindows and ffe_Open
// refer to this function. The field records must be filled between mtw_Begin and the binding, and
// mtw_Finish comes last.
QMX_Status ffe_Create(FfEditWin *w)
{
  if (w->created) return QMX_SUCCESS;
  mtw_Begin(w,
            WinInit{w->x,
                    w->y,
                    w->w,
                    w->h,
                    1,
                    0,
                    83,
                    0,
                    0,
                    0,
                    0,
                    {kWhite, kBlack, kBlue, kWhite, kBlack, kBlack, kBlack, kBlack}},
            Head);
  for (int32_t i = 0; i < w->nFields; ++i) {
    const FfEditItem &f = w->fields[i];
    // For a field, id carries the number of digits: {2, 1, 40, 18, 4, 3} gives font 4 and three
    // digits, with kind and decimals at their defaults of 0.
    w->fieldInit[i] = TextFieldInitRecord{Head(f), f.font, 0, 0, 0, f.kind, f.id, f.decimals, kBlue, kWhite};
  }
  // Records, handles and objects are arrays inside the window object, so two edit windows share no
  // widget storage.
  wtk_BindClass(&w->info, WidgetClass::TextField, w->nFields, w->fieldInit, w->fieldH, w->fieldO);
  return mtw_Finish(w);
}

QMX_Status ffe_Open(FfEditWin *w) { return mtw_Open(w, ffe_Create); }

QMX_Status ffe_Close(FfEditWin *w) { return mtw_Close(w); }

// Limits go in before the value, then the cursor is put on digit 0 and the selection set. A fatal
// status skips the remaining steps; a milder one is replaced by the status of the next call.
QMX_Status ffe_SetField(FfEditWin *w, int32_t f, int32_t selected, int32_t lower, int32_t upper, int32_t value)
{
  // The record takes the upper limit first, the reverse of the parameters: the colour-line edit
  // with 1 and 7 gives {7.0, 1.0}.
  const LimitRecord limits = {static_cast<double>(upper), static_cast<double>(lower)};
  QMX_Status st = WN_TFSetLimitValue(&w->win, f, &limits, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_TFSetValue(&w->win, f, &value, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_TFSetElem(&w->win, f, 0, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_TFSelect(&w->win, f, selected, &scrfull);
  return st;
}

ToolkitWindow FFMenuWD;

// Tabs: the items with ">" beside those that have a sub-window.
MmSetupWin ffsonarwindowWD(Spec(0, 175, 130, 39, MM_WIN_TEXTLIST, {578, 579}, 115, {20, 1}));
// Rows are 19 apart, counted from the bottom, so the five items sit at 78, 59, 40, 21 and 2. The
// marks at 78, 40 and 2 therefore belong to items 0, 2 and 4. The right edge, 74 + 140 = 214, is
// the x of this tab's sub-windows.
MmSetupWin ffsettingwindowWD(Spec(74, 118, 140, 96, MM_WIN_TEXTLIST, {185, 586, 588, 589, 591}, 125, {78, 40, 2}));
// Its right edge, 203 + 145 = 348, is the x of the display sub-windows; moving the tab means
// moving them too.
MmSetupWin ffdisplaywindowWD(Spec(203, 137, 145, 77, MM_WIN_TEXTLIST, {722, 723, 724, 137}, 130, {59, 40, 21, 2}));
MmSetupWin ffalamwindowWD(Spec(244, 99, 155, 115, MM_WIN_TEXTLIST, {138, 139, 140, 141, 142, 748}, 140,
                               {97, 78, 59, 40, 21, 2}));
// The mark at 40 is on the top row of three, the simulation item.
MmSetupWin ffotherwindowWD(Spec(327, 156, 153, 58, MM_WIN_TEXTLIST, {752, 753, 754}, 138, {40}));
// Sub-windows.
MmSetupWin ffpingwindowWD(Spec(130, 175, 85, 39, MM_WIN_CHOICE, {258, 580}, 70, {1}));
MmSetupWin fftxpulsewindowWD(Spec(130, 155, 85, 39, MM_WIN_CHOICE, {258, 581}));
MmSetupWin ffgainmodewindowWD(Spec(214, 175, 85, 39, MM_WIN_CHOICE, {258, 581}));
MmSetupWin ffdepthrangewindowWD(Spec(214, 117, 85, 58, MM_WIN_CHOICE, {258, 598, 581}));
MmSetupWin ffnoisewindowWD(Spec(214, 96, 40, 41, MM_WIN_CHOICE, {599, 48}));
MmSetupWin ffdisplaymodewindowWD(Spec(348, 116, 122, 98, MM_WIN_CHOICE, {143, 144, 145, 146, 147}));
MmSetupWin ffchartspeedwindowWD(Spec(348, 116, 70, 79, MM_WIN_CHOICE, {148, 149, 150, 48}));
MmSetupWin ffdepthcursorwindowWD(Spec(348, 135, 40, 41, MM_WIN_CHOICE, {599, 48}));
// The fish-symbol previews: a drawing area.
MmSetupWin FishSymbolWD(Spec(348, 116, 85, 79, MM_WIN_AREA, {}));
// The alarm tab's sub-windows, beside the tab's items.
MmSetupWin ffishalarmwindowWD(Spec(399, 135, 70, 79, MM_WIN_CHOICE, {48, 407, 150, 408}));
// From here to ffdisplaywatertypeWD each window sits 19 lower than the one before, matching the
// row pitch of the tab: 154, 135, 116, 97, 78.
MmSetupWin ffshallowalarmWD(Spec(399, 154, 60, 41, MM_WIN_CHOICE, {222, 48}));
MmSetupWin ffdeepalarmWD(Spec(399, 135, 60, 41, MM_WIN_CHOICE, {222, 48}));
MmSetupWin ffkeeloffsetWD(Spec(399, 116, 60, 41, MM_WIN_CHOICE, {222, 48}));
MmSetupWin fftempitemWD(Spec(399, 97, 60, 41, MM_WIN_CHOICE, {222, 48}));
MmSetupWin ffdisplaywatertypeWD(Spec(399, 78, 60, 41, MM_WIN_CHOICE, {409, 410}));
// The Other tab's simulation choice, left of the tab beside its item.
MmSetupWin ffsimulationwindowWD(Spec(287, 173, 40, 41, MM_WIN_CHOICE, {599, 48}));
// Edits.
FfEditWin ffpingrateeditWD({215, 173, 120, 21, {{44, 1, 74, 18, 13, 582}}, {{2, 1, 40, 18, 4, 3}}});
FfEditWin fftxpulseeditWD({0,
                           160,
                           150,
                           74,
                           {{4, 54, 142, 17, 13, 583}, {4, 19, 142, 16, 13, 584}, {40, 1, 60, 17, 13, 585}},
                           {{4, 36, 50, 18, 4, 4}, {4, 1, 30, 17, 4, 2}}});
FfEditWin ffsensitivityeditWD({0, 194, 120, 40, {{4, 21, 112, 17, 13, 708}}, {{4, 1, 40, 19, 4, 3}}});
FfEditWin ffcolorlineeditWD({0, 194, 120, 40, {{4, 21, 112, 17, 13, 709}}, {{4, 1, 20, 19, 4, 1}}});
// ff_ClutterMoveOptEvent depends on this layout: field 0 is the clutter, field 1 the depth
// clutter, and both have two digits. Changing a digit count means changing kClutterLast as well.
FfEditWin ffcluttereditWD({0,
                           160,
                           190,
                           74,
                           {{4, 54, 182, 17, 13, 710}, {4, 19, 182, 16, 13, 721}},
                           {{4, 36, 30, 18, 4, 2}, {4, 1, 30, 17, 4, 2}}});
// The alarm-value editor (title set on opening) and the two signed editors
// (sign field 0, value field 1 with one decimal; the depth offset with its
// unit label).
FfEditWin ffsetalarmvalueWD({180, 150, 130, 40, {{4, 21, 122, 17, 13, 778}}, {{4, 1, 40, 19, 4, 3}}});
FfEditWin ffSetTempAlarmWD({180,
                            150,
                            130,
                            40,
                            {{4, 21, 122, 17, 13, 412}},
                            {{4, 1, 14, 19, 4, 1, TextFieldKind::Text},
                             {22, 1, 50, 19, 4, 4, TextFieldKind::Decimal, 1}}});
FfEditWin ffSetKeelOffsetWD({180,
                             150,
                             130,
                             40,
                             {{4, 21, 122, 17, 13, 413}, {80, 1, 40, 19, 13, 50}},
                             {{4, 1, 14, 19, 4, 1, TextFieldKind::Text},
                              {22, 1, 50, 19, 4, 4, TextFieldKind::Decimal, 1}}});
// Its one draw area covers the whole 320 by 50 window, and ff_OpenVersionInfoWin paints the text
// into it.
MmDataWin ffVersionInfoWD({"ffVersionInfoWD", 40, 92, 320, 50, {}, {}, {}, {{0, 0, 320, 50, 0, 0, 0, 0}}, {}});

// Stops at the first fatal status and leaves the windows built so far in place. Milder statuses
// are dropped, so the caller sees either a fatal status or QMX_SUCCESS.
QMX_Status ffm_CreateWindows(void)
{
  QMX_Status st = mm_CreateBarWindow(&FFMenuWD, &gBar);
  if (qmx_IsFatal(st)) return st;
  MmSetupWin *const sonar[] = {&ffsonarwindowWD, &ffpingwindowWD, &fftxpulsewindowWD};
  for (MmSetupWin *w : sonar)
    if (qmx_IsFatal(st = mm_BuildSetupWindow(w))) return st;
  for (FfEditWin *w : {&ffpingrateeditWD, &fftxpulseeditWD})
    if (qmx_IsFatal(st = ffe_Create(w))) return st;
  MmSetupWin *const settings[] = {&ffsettingwindowWD, &ffgainmodewindowWD, &ffdepthrangewindowWD, &ffnoisewindowWD};
  for (MmSetupWin *w : settings)
    if (qmx_IsFatal(st = mm_BuildSetupWindow(w))) return st;
  for (FfEditWin *w : {&ffsensitivityeditWD, &ffcolorlineeditWD})
    if (qmx_IsFatal(st = ffe_Create(w))) return st;
  for (MmSetupWin *w : {&ffdisplaywindowWD, &ffdisplaymodewindowWD, &ffchartspeedwindowWD, &ffdepthcursorwindowWD,
                        &FishSymbolWD, &ffotherwindowWD, &ffsimulationwindowWD, &ffalamwindowWD, &ffishalarmwindowWD,
                        &ffshallowalarmWD, &ffdeepalarmWD, &ffkeeloffsetWD, &fftempitemWD, &ffdisplaywatertypeWD})
    if (qmx_IsFatal(st = mm_BuildSetupWindow(w))) return st;
  for (FfEditWin *w : {&ffcluttereditWD, &ffsetalarmvalueWD, &ffSetTempAlarmWD, &ffSetKeelOffsetWD})
    if (qmx_IsFatal(st = ffe_Create(w))) return st;
  return QMX_SUCCESS;
}

// Creates the windows that ffm_CreateWindows leaves out. The version window comes last and its
// status is the one returned when nothing before it was fatal.
QMX_Status ff_CreateFishFinderSubWindow(void)
{
  QMX_Status st = ff_CreateFirstStartPopUps();
  if (!qmx_IsFatal(st)) st = mdw_Create(&ffUprLwrLimitWD);
  return qmx_IsFatal(st) ? st : mdw_Create(&ffVersionInfoWD);
}
