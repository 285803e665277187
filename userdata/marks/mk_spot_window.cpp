// The marker spot window.
#include "userdata/marks/mk_spot_window.h"

#include <cstring>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "gui/widgets/wdg_drawarea.h"
#include "userdata/marks/mk_marks.h"

// Draws a marker's coloured shape and its name into a small window and closes that window again.
// fe_PrintMarkerInfo fills whichever window the caller passes, while fe_RemoveMrkInfoWindow closes
// wnMarkSpot alone. The shown flag links them: it decides whether a print refreshes the screen and
// whether there is a window to close.
MkDrawWindow wnMarkSpot;

namespace {
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;
constexpr int32_t kFont = 4;
constexpr int32_t kShapeBytes = 288;  // one 24 x 24 picture of 4 bits
constexpr uint8_t kWorkSlot = 29;     // the 16-bit 24 x 24 work picture
}  // namespace

QMX_Status fe_PrintMarkerInfo(const RTMShapePoint *mark, MkDrawWindow *window)
{
  if (mark == nullptr) return QMX_SUCCESS;
  QMX_Status st = mk_MakeDrawWindow(window, MK_SPOT_W, MK_SPOT_H);
  if (qmx_IsFatal(st)) return st;
  ToolkitWindow *w = &window->win;
  const RectRecord all = {0, 0, MK_SPOT_W, MK_SPOT_H};
  if (qmx_IsFatal(st = WN_DAClearArea(w, 0, &all, &scrfull))) return st;
  // The shape, 24 x 24, in the marker's colour on the window's paper: a
  // coloured copy of the 4-bit picture in the 16-bit work slot.
  const uint16_t rgb = fe_GetColorvalue(mk_ColourIndex(mark->attribute));
  // The mask keeps the picture number within 0 to 7; shape 3 starts at byte 3 * 288 = 864.
  const uint8_t *picture = Bitmap_24x24CS + kShapeBytes * (mk_Shape(mark->attribute) & 7);
  for (int32_t i = 0; i < 24 * 24; ++i) {
    const uint8_t byte = picture[i >> 1];
    // Two pixels share a byte, the even one in the high half: i = 5 reads the low half of byte 2.
    const uint16_t pixel = ((i & 1) ? (byte & 15) : (byte >> 4)) != 0 ? rgb : kPaper;
    Bitmap_24x24_16[2 * i] = static_cast<uint8_t>(pixel >> 8);
    Bitmap_24x24_16[2 * i + 1] = static_cast<uint8_t>(pixel);
  }
  const TranspRecord opaque = {0, kPaper};
  if (qmx_IsFatal(st = WN_DASetTransparency(w, 0, &opaque))) return st;
  const PointRecord shapeAt = {3, 3};
  const BitmapBytes bitmap = {kWorkSlot, 0, 1, 1};
  if (qmx_IsFatal(st = WN_DADrawBitmap(w, 0, &shapeAt, &bitmap, &scrfull))) return st;
  const ColorRecord colour = {WDA_DRAW, kInk};
  if (qmx_IsFatal(st = WN_DASetColor(w, 0, &colour, &scrfull))) return st;
  char name[12] = {};
  // A full 8-character name has no terminator of its own; the zeroed bytes behind it end the
  // string.
  std::memcpy(name, mark->name, 8);
  const FontRecord font = {kFont, 1, 1, 0};
  const PointRecord nameAt = {34, 8};
  const TranspRecord transparent = {1, kPaper};
  if (qmx_IsFatal(st = WN_DASetTransparency(w, 0, &transparent))) return st;
  if (qmx_IsFatal(st = WN_DAPrintString(w, 0, &font, &nameAt, name, &scrfull))) return st;
  if (qmx_IsFatal(st = WN_DASetTransparency(w, 0, &opaque))) return st;
  return window->shown ? WN_WinRefresh(w, 1, &scrfull) : QMX_SUCCESS;
}

QMX_Status fe_RemoveMrkInfoWindow(void)
{
  if (!wnMarkSpot.shown) return QMX_SUCCESS;
  const QMX_Status st = WN_WinClose(&wnMarkSpot.win, -1, -1, &scrfull);
  // After a fatal close the flag stays set, so a later call tries again.
  if (!qmx_IsFatal(st)) wnMarkSpot.shown = 0;
  return st;
}
