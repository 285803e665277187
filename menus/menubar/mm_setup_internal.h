// What the setup files share: the storage of a setup window and the frame
// windows' table.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui.h"
#include "menus/menubar/mm_setup.h"
#include "frontend/task/fe_dialog_ids.h"
#include "frontend/task/fe_ctx_windows.h"

enum : int32_t { MM_WIN_TEXTLIST = 0, MM_WIN_CHOICE = 1, MM_WIN_AREA = 2 };
enum { MM_WIN_ITEMS = 11 };

// Position (lower-left corner, y upward) and size, the list's kind, font and
// language-string ids, and the ">" labels (x, then y of each).
struct MmWinSpec {
  int32_t x, y, w, h;
  int32_t kind;
  int32_t font;
  int32_t count;
  int32_t ids[MM_WIN_ITEMS];
  int32_t labelX;
  int32_t labelCount;
  int32_t labelY[MM_WIN_ITEMS];
};

// The box behind the current value of a value window.
constexpr uint16_t MM_CURRENT_VALUE_COLOUR = 0xC618;

struct MmSetupWin {
  explicit MmSetupWin(const MmWinSpec &s);
  MmWinSpec spec;
  std::vector<uint32_t> pixels;
  WinInit init{};
  DrawAreaInitRecord area{};
  DrawAreaObject areaObject{};
  WidgetHandle areaHandle{};
  TextListInitRecord textList{};
  TextListObject textListObject{};
  ChoiceListInitRecord choiceList{};
  ChoiceListObject choiceListObject{};
  WidgetHandle listHandle{};
  TextLabelInitRecord labels[MM_WIN_ITEMS]{};
  LabelObject labelObjects[MM_WIN_ITEMS]{};
  WidgetHandle labelHandles[MM_WIN_ITEMS]{};
  int32_t areaElement = 0;  // the choice of a window without a list
  WindowInfo info{};
  ToolkitWindow win{};
};

// A frame window: its rows, row height and offset (window none: no window).
struct MmFrameWindow {
  MmSetupWin *window;
  int32_t rows, height, offset;
};
extern const MmFrameWindow kFrameWindows[MM_HILIGHT_WINDOWS];

QMX_Status mm_BuildSetupWindow(MmSetupWin *w);

// Value windows the page code names.
extern MmSetupWin SetupDisplaymodeWD, SetupDisplaysafetyWD, SetupDisplaydepthWD, SetupDisplayContoursOnFlyWD,
    SetupDisplayphotoWD, SetupDisplaychartrotWD, SetupDisplayeasyviewWD, SetupDisplayoverzoomWD,
    SetupDisplaypresentationWD, SetupDisplayshipiconWD, Setup3DNameWD, Setup3DNaviodWD, Setup3DTextureWD,
    SetupCalibrationWD, SetupAnchorAlarmWD, XTDOnOffWD, SetupDistWD, setupgenwindowDepthUnitWD,
    setupgenwindowTempUnitWD, setupgenwindowBearingUnitWD, setupgenwindowLanguageWD, OTHERGPSMenuWD, OthersInpWD,
    OthersDepthsourcewindowWD, OthersTempsourcewindowWD, WelcomeOnOffWD, AISActWinMenuWD, AISSetCpaMenuWD,
    AISSetTCpaMenuWD;
