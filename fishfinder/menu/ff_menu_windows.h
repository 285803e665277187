// The fishfinder menu's window objects: the bar, the tab windows and their
// choice sub-windows (built as the setup windows are), and the edit windows
// of one or two digit fields with their labels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gui/gui.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/menubar/mm_setup_internal.h"

enum { FFE_LABELS = 4, FFE_FIELDS = 2 };

// One label or field of an edit window: lower-left corner in the window,
// size, font, and the language string (fields: the number of digits).
struct FfEditItem {
  int32_t x, y, w, h;
  int32_t font;
  int32_t id;
  uint8_t kind = 0;  // fields: TextFieldKind (Integer by default)
  int32_t decimals = 0;
};

struct FfEditSpec {
  int32_t x, y, w, h;
  std::initializer_list<FfEditItem> labels, fields;
};

struct FfEditWin {
  explicit FfEditWin(const FfEditSpec &s);
  int32_t x, y, w, h;
  int32_t nLang = 0, nText = 0, nAreas = 0, nFields = 0;
  FfEditItem lang[FFE_LABELS]{}, text[1]{}, areas[1]{}, fields[FFE_FIELDS]{};
  std::vector<uint32_t> pixels;
  WinInit init{};
  LabelInitRecord langInit[FFE_LABELS]{}, textInit[1]{};
  DrawAreaInitRecord areaInit[1]{};
  TextFieldInitRecord fieldInit[FFE_FIELDS]{};
  WidgetHandle langH[FFE_LABELS]{}, textH[1]{}, areaH[1]{}, fieldH[FFE_FIELDS]{};
  LabelObject langO[FFE_LABELS]{}, textO[1]{};
  DrawAreaObject areaO[1]{};
  TextFieldObject fieldO[FFE_FIELDS]{};
  WindowInfo info{};
  ToolkitWindow win{};
  int32_t created = 0;
  int32_t open = 0;
};

QMX_Status ffe_Create(FfEditWin *w);
QMX_Status ffe_Open(FfEditWin *w);
QMX_Status ffe_Close(FfEditWin *w);
// Field `f` set up for editing: selected (or not), cursor on the first
// digit, limits, value.
QMX_Status ffe_SetField(FfEditWin *w, int32_t f, int32_t selected, int32_t lower, int32_t upper, int32_t value);

// The bar.
extern ToolkitWindow FFMenuWD;
// The tabs and their sub-windows.
extern MmSetupWin ffsonarwindowWD, ffpingwindowWD, fftxpulsewindowWD, ffsettingwindowWD, ffgainmodewindowWD,
    ffdepthrangewindowWD, ffnoisewindowWD, ffdisplaywindowWD, ffalamwindowWD, ffotherwindowWD, ffdisplaymodewindowWD,
    ffchartspeedwindowWD, ffdepthcursorwindowWD, FishSymbolWD, ffishalarmwindowWD, ffshallowalarmWD, ffdeepalarmWD,
    ffkeeloffsetWD, fftempitemWD, ffdisplaywatertypeWD, ffsimulationwindowWD;
// The edits.
extern FfEditWin ffpingrateeditWD, fftxpulseeditWD, ffsensitivityeditWD, ffcolorlineeditWD, ffcluttereditWD,
    ffsetalarmvalueWD, ffSetTempAlarmWD, ffSetKeelOffsetWD;
// The depth-limit window (two labels, two unit labels, the two values in
// draw areas 0 and 1) and the version window (one draw area).
extern MmDataWin ffUprLwrLimitWD, ffVersionInfoWD;

// Creates every window of the menu once, in their order.
QMX_Status ffm_CreateWindows(void);
