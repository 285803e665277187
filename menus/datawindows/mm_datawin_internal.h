// What the data-window files share: a data window's storage built from a
// small table of its widgets, and the values they read from the context.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gui/gui.h"
#include "menus/datawindows/mm_datawin.h"

struct FrontEndDB;

// Returns a fatal status at once.
#define MDW_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

enum { MDW_LANG = 12, MDW_TEXT = 8, MDW_FIELDS = 6, MDW_AREAS = 3, MDW_TEXTAREAS = 2 };

// One widget: place in the window (lower-left corner, y upward), size,
// font, string id (labels) or format (fields), digits.
struct MdwItem {
  int32_t x, y, w, h;
  int32_t font;
  int32_t id;     // labels: string id; fields: format
  int32_t width;  // fields: integer digits
  int32_t decimals;
};

struct MdwSpec {
  const char *name;
  int32_t x, y, w, h;
  std::initializer_list<MdwItem> lang, text, fields, areas, textAreas;
};

struct MmDataWin {
  explicit MmDataWin(const MdwSpec &s);
  const char *name;
  int32_t x, y, w, h;
  int32_t nLang = 0, nText = 0, nFields = 0, nAreas = 0, nTextAreas = 0;
  MdwItem lang[MDW_LANG]{}, text[MDW_TEXT]{}, fields[MDW_FIELDS]{}, areas[MDW_AREAS]{}, textAreas[MDW_TEXTAREAS]{};
  std::vector<uint32_t> pixels;
  WinInit init{};
  LabelInitRecord langInit[MDW_LANG]{}, textInit[MDW_TEXT]{};
  UpdFieldInitRecord fieldInit[MDW_FIELDS]{};
  DrawAreaInitRecord areaInit[MDW_AREAS]{};
  TextAreaInitRecord textAreaInit[MDW_TEXTAREAS]{};
  WidgetHandle langH[MDW_LANG]{}, textH[MDW_TEXT]{}, fieldH[MDW_FIELDS]{}, areaH[MDW_AREAS]{},
      textAreaH[MDW_TEXTAREAS]{};
  LabelObject langO[MDW_LANG]{}, textO[MDW_TEXT]{};
  UpdFieldObject fieldO[MDW_FIELDS]{};
  DrawAreaObject areaO[MDW_AREAS]{};
  TextAreaObject textAreaO[MDW_TEXTAREAS]{};
  WindowInfo info{};
  ToolkitWindow win{};
  int32_t created = 0;
  int32_t open = 0;
  // What the window's last update drew (see mdw_ShowsAlready); empty once
  // the window is opened or closed.
  char shown[64] = "";
};

// Creates the window once (from then on it keeps its toolkit object).
QMX_Status mdw_Create(MmDataWin *w);
// Creates when needed and opens at the described place (an open window
// stays as it is).
QMX_Status mdw_Open(MmDataWin *w);
// Closes when open.
QMX_Status mdw_Close(MmDataWin *w);
// Whether the window shows `key` already, the key naming all that an update
// would draw in it (texts, label ids, the language). Then the update leaves
// the window alone; else it draws and tells it with mdw_SetShown.
bool mdw_ShowsAlready(const MmDataWin *w, const char *key);
void mdw_SetShown(MmDataWin *w, const char *key);
// The key of a value field with its label: the text the field prints for
// `value` (its bad-value text when `bad` is 1), the label id and `bad`.
void mdw_FieldKey(const MmDataWin *w, int32_t field, double value, int32_t labelId, int32_t bad, char *key,
                  size_t size);
// The data windows' paper and ink in the display mode in effect.
uint16_t mdw_Paper(void);
uint16_t mdw_Ink(void);

// The windows.
extern MmDataWin VmgSogWD, WindWptWD, WindendWD, WindcorsWD, WindtimeWD, TripWD, ManShipCurWD, HelpInsWpWD,
    HelpDelMoveWpWD, RangeDataWD, EvWinWD, OvzmDataWD, NavSTW4WD, SInfoWD;

// The speed window and the target-waypoint window of a navigation form
// (range field 0, time to go 1, bearing 2 when asked, name in draw area 0,
// icon in draw area 1).
QMX_Status mdw_ShowWaypoint(FrontEndDB *ctx, MmDataWin *speedWin, MmDataWin *wptWin, int32_t withBearing);

// ---- Values of the context ----------------------------------------------------------------------

// Speed and course over ground, magnetic variation (the fix's, else the
// front end's from the instruments or the magnetic model, else the
// settings' with the flag 0), waypoint closure velocity (0 unknown); each
// valid flag 1/0.
double mdw_Sog(const FrontEndDB *ctx, int32_t *valid);
double mdw_Cog(const FrontEndDB *ctx, int32_t *valid);
double mdw_MagVar(const FrontEndDB *ctx, int32_t *valid);
double mdw_Wcv(const FrontEndDB *ctx);
// UTC time of day HHMMSS and date DDMMYY; 0 when not valid.
int32_t mdw_UtcTime(const FrontEndDB *ctx, int32_t *time, int32_t *date);
// The settings' time offset (HHMMSS), 0 in UTC mode.
int32_t mdw_TimeOffset(const FrontEndDB *ctx);
int32_t mdw_HasFix(const FrontEndDB *ctx);
int32_t mdw_SpeedUnit(const FrontEndDB *ctx);
// The settings' angle mode (1 magnetic, 2 true), true while no variation is
// known (mdw_MagVar not valid).
int32_t mdw_AngleMode(const FrontEndDB *ctx);
// The route page (locked by the caller).
RTMPage *mdw_RoutePage(void);
QMX_Status mdw_LockRoute(void);
QMX_Status mdw_UnlockRoute(void);
// HHMMSS of a time-to-go record.
double mdw_Hhmmss(int32_t hours, int32_t minutes, int32_t seconds);
// Shows a speed over ground with its label (19/21/20).
QMX_Status mdw_ShowSpeed(ToolkitWindow *w, int32_t field, int32_t label, double sog, int32_t unit, int32_t bad);
// Shows a true bearing in the user's angle mode with language label
// 711/712.
QMX_Status mdw_ShowBearing(ToolkitWindow *w, int32_t field, int32_t label, double bearing, double variation,
                           int32_t mode, int32_t bad);

// Draw area `area` cleared, then a registered picture at `at` with colour
// `transparent` left out.
QMX_Status mdw_DrawIcon(ToolkitWindow *w, int32_t area, PointRecord at, BitmapBytes bitmap, uint16_t transparent);

// A calibration offset as degrees, the degree sign, minutes with three
// decimals (padded to 8 characters), "'" and the hemisphere; dashes when off.
void mdw_CalibOffsetText(double offset, int32_t on, char hemiPlus, char hemiMinus, char *out);

// Language strings of the captions whose usual ids other windows hold.
enum : int32_t { MDW_TXT_SPEED = 561, MDW_TXT_COURSE = 562, MDW_TXT_TIME = 566, MDW_TXT_CLR_RESET = 567 };
