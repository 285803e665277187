// The marker spot window.
#include "userdata/mk_spot_window.h"

#include <cstring>

#include "frontend/fe_colours.h"
#include "gui/wdg_drawarea.h"
#include "userdata/mk_marks.h"

MkDrawWindow wnMarkSpot;

namespace {
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;
constexpr int32_t kFont = 4;
}  // namespace

// Builds the whole picture anew on each call: paper, shape, then name. The window is refreshed
// only if it is already shown, so a caller can fill it before opening it. A null mark leaves the
// window as it was and still reports success.
QMX_Status fe_PrintMarkerInfo(const RTMShapePoint *mark, MkDrawWindow *window)
{
  if (mark == nullptr) return QMX_SUCCESS;
  QMX_Status st = mk_MakeDrawWindow(window, MK_SPOT_W, MK_SPOT_H);
  if (qmx_IsFatal(st)) return st;
  ToolkitWindow *w = &window->win;
  const RectRecord all = {0, 0, MK_SPOT_W, MK_SPOT_H};
  if (qmx_IsFatal(st = WN_DAClearArea(w, 0, &all, &scrfull))) return st;
  // The shape, 24 x 24, in the marker's colour.
  ColorRecord colour = {WDA_DRAW, fe_GetColorvalue(mk_ColourIndex(mark->attribute))};
  const TranspRecord transparent = {1, kPaper}, opaque = {0, kPaper};
  if (qmx_IsFatal(st = WN_DASetColor(w, 0, &colour, &scrfull))) return st;
  if (qmx_IsFatal(st = WN_DASetTransparency(w, 0, &transparent))) return st;
  const PointRecord shapeAt = {3, 3};
  // The mask keeps the low three bits of the shape, so the bitmap's second number stays within 0
  // to 7.
  const BitmapBytes bitmap = {6, (uint8_t)(mk_Shape(mark->attribute) & 7), 1, 1};
  if (qmx_IsFatal(st = WN_DADrawBitmap(w, 0, &shapeAt, &bitmap, &scrfull))) return st;
  colour.colour = kInk;
  if (qmx_IsFatal(st = WN_DASetColor(w, 0, &colour, &scrfull))) return st;
  // Twelve zeroed bytes take the eight name characters, so the string ends even when the name
  // fills its field.
  char name[12] = {};
  std::memcpy(name, mark->name, 8);
  const FontRecord font = {kFont, 1, 1, 0};
  const PointRecord nameAt = {34, 8};
  if (qmx_IsFatal(st = WN_DAPrintString(w, 0, &font, &nameAt, name, &scrfull))) return st;
  if (qmx_IsFatal(st = WN_DASetTransparency(w, 0, &opaque))) return st;
  return window->shown ? WN_WinRefresh(w, 1, &scrfull) : QMX_SUCCESS;
}

// shown is cleared only after a close that did not fail fatally; otherwise a later call tries
// again.
QMX_Status fe_RemoveMrkInfoWindow(void)
{
  if (!wnMarkSpot.shown) return QMX_SUCCESS;
  const QMX_Status st = WN_WinClose(&wnMarkSpot.win, -1, -1, &scrfull);
  if (!qmx_IsFatal(st)) wnMarkSpot.shown = 0;
  return st;
}
