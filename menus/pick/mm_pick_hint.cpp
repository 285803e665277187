// The hint window over the chart of what ENTER does for the picked item.
#include "menus/pick/mm_pick_hint.h"

#include <algorithm>
#include <cstring>

#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/format/fe_format.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/graphics/gr_text.h"
#include "gui/gui.h"
#include "gui/toolkit/wtk_lang.h"
#include "userdata/windows/mk_window.h"

namespace {

constexpr int32_t kFont = 3, kHeight = 18, kMaxWidth = 476;
constexpr uint16_t kInk = 0x0000;

MkDrawWindow gHint;
int32_t gText = 0;

int32_t TextOfKind(int32_t kind)
{
  switch (kind) {
  case 3: return 384;
  case 4: return 385;
  case 6: return 795;
  default: return 78;
  }
}

QMX_Status Close(void)
{
  if (!gHint.shown) return QMX_SUCCESS;
  const QMX_Status st = WN_WinClose(&gHint.win, -1, -1, &scrfull);
  if (!qmx_IsFatal(st)) gHint.shown = 0;
  return st;
}

// True when a shown coordinate window covers part of the rectangle.
bool Covered(int32_t x, int32_t y, int32_t width)
{
  if (glCoordsWinStatus != 1) return false;
  for (ToolkitWindow *c : {&LatitudeWindow, &LongitudeWindow}) {
    int32_t cx = 0, cy = 0;
    if (qmx_IsFatal(WN_WinGetPos(c, &cx, &cy, &scrfull))) continue;
    if (cx < x + width && x < cx + FE_COORDS_WIN_W && cy < y + kHeight && y < cy + FE_COORDS_WIN_H) return true;
  }
  return false;
}

// At the top left corner of the visible chart (windows are placed by their
// lower-left corner, y upward), else at its bottom left, else right of the
// latitude window on the top or the bottom line: the first place no
// coordinate window covers, so the hint reads whole.
void Place(int32_t width, int32_t *x, int32_t *y)
{
  int32_t x0, y0, w, h, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  const int32_t top = y0 + sh - kHeight;
  const int32_t past = std::min(x0 + FE_COORDS_WIN_W + 1, std::max(x0, x0 + w - width));
  const int32_t places[4][2] = {{x0, top}, {x0, y0}, {past, top}, {past, y0}};
  for (const auto &p : places)
    if (!Covered(p[0], p[1], width)) {
      *x = p[0];
      *y = p[1];
      return;
    }
  *x = x0;
  *y = top;
}

}  // namespace

QMX_Status fe_OpenHlpPortServWindow(FrontEndDB *, int32_t kind)
{
  const int32_t text = TextOfKind(kind);
  if (gHint.shown && gText == text) {
    // Kept while no coordinate window has moved over it since.
    int32_t hx = 0, hy = 0, hw = 0, hh = 0;
    if (qmx_IsFatal(WN_WinGetPos(&gHint.win, &hx, &hy, &scrfull)) ||
        qmx_IsFatal(WN_WinGetDimension(&gHint.win, &hw, &hh, &scrfull)) || !Covered(hx, hy, hw))
      return QMX_SUCCESS;
  }
  QMX_Status st = Close();
  if (qmx_IsFatal(st)) return st;
  char line[128] = "";
  if (qmx_IsFatal(fe_NullEndedString(cl_GetLangString(text), line, sizeof line))) line[0] = 0;
  // Each hint has a window as wide as its text.
  int32_t width = (int32_t)std::strlen(line) * gr_GetFontWidth(kFont) + 6;
  if (width > kMaxWidth) width = kMaxWidth;
  if (qmx_IsFatal(st = mk_MakeDrawWindow(&gHint, kMaxWidth, kHeight))) return st;
  if (qmx_IsFatal(st = WN_WinSetDimension(&gHint.win, width, kHeight, &scrfull))) return st;
  const int32_t size[2] = {width, kHeight};
  if (qmx_IsFatal(st = WN_DASetDim(&gHint.win, 0, size, &scrfull))) return st;
  int32_t x = 0, y = 0;
  Place(width, &x, &y);
  if (qmx_IsFatal(st = WN_WinOpen(&gHint.win, x, y, &scrfull))) return st;
  gHint.shown = 1;
  gText = text;
  ColorRecord ink = {10, kInk};
  if (qmx_IsFatal(st = WN_DASetColor(&gHint.win, 0, &ink, &scrfull))) return st;
  if (qmx_IsFatal(st = mk_PrintOnDrawWindow(&gHint, kFont, 3, 3, line))) return st;
  return WN_WinRefresh(&gHint.win, 1, &scrfull);
}

QMX_Status fe_CloseHlpPortServWindow(FrontEndDB *, int32_t)
{
  const QMX_Status st = Close();
  if (!qmx_IsFatal(st) && !gHint.shown) gText = 0;
  return st;
}

int32_t krm_HintShown(void) { return gHint.shown; }
int32_t krm_HintText(void) { return gText; }

void krm_HintRect(int32_t *x, int32_t *y, int32_t *width)
{
  int32_t h = 0;
  *x = *y = *width = 0;
  if (!gHint.shown) return;
  WN_WinGetPos(&gHint.win, x, y, &scrfull);
  WN_WinGetDimension(&gHint.win, width, &h, &scrfull);
}

QMX_Status krm_MoveHint(int32_t dy)
{
  if (!gHint.shown) return QMX_SUCCESS;
  int32_t x = 0, y = 0;
  const QMX_Status st = WN_WinGetPos(&gHint.win, &x, &y, &scrfull);
  if (qmx_IsFatal(st)) return st;
  return WN_WinSetPos(&gHint.win, x, y + dy, &scrfull);
}
