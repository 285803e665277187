// The port-object hint window over the chart.
#include "portguide/krm_hint_window.h"

#include <cstring>

#include "frontend/chartscreen/fe_cursor.h"
#include "frontend/format/fe_format.h"
#include "frontend/chartscreen/fe_screen.h"
#include "gui/graphics/gr_text.h"
#include "gui/gui.h"
#include "gui/lang/wtk_lang.h"
#include "userdata/marks/mk_window.h"

namespace {

constexpr int32_t kFont = 3, kHeight = 14, kMaxWidth = 476;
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

}  // namespace

QMX_Status fe_OpenHlpPortServWindow(FrontEndDB *, int32_t kind)
{
  const int32_t text = TextOfKind(kind);
  if (gHint.shown && gText == text) return QMX_SUCCESS;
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
  // At the top left corner of the visible chart (windows are placed by
  // their lower-left corner, y upward), or at its bottom left while the
  // cursor's longitude window takes the top line.
  int32_t x0, y0, w, h, sx, sy, sw, sh;
  fe_GetMergedChartAreaRect(&x0, &y0, &w, &h);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  int32_t y = y0 + sh - kHeight;
  if (glCoordsWinStatus == 1) {
    int32_t lx = 0, ly = 0;
    if (!qmx_IsFatal(WN_WinGetPos(&LongitudeWindow, &lx, &ly, &scrfull)) && ly + FE_COORDS_WIN_H > y) y = y0;
  }
  if (qmx_IsFatal(st = WN_WinOpen(&gHint.win, x0, y, &scrfull))) return st;
  gHint.shown = 1;
  gText = text;
  ColorRecord ink = {10, kInk};
  if (qmx_IsFatal(st = WN_DASetColor(&gHint.win, 0, &ink, &scrfull))) return st;
  if (qmx_IsFatal(st = mk_PrintOnDrawWindow(&gHint, kFont, 3, 2, line))) return st;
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
