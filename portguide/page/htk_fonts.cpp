// The chart fonts of the plotter as the page toolkit's fonts.
#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "portguide/page/htk_toolkit.h"

// Puts six fonts into the slots firstSlot to firstSlot + 5 and makes each one serve the four
// styles of one level. It has to run after htk_initToolKit, which sets every level to font 0. A
// failure leaves the levels before it changed.
QMX_Status htk_useChartFonts(int32_t firstSlot)
{
  if (firstSlot < 0 || firstSlot + 6 > GR_FONT_SLOTS) return HTK_ERR_RANGE;
  static FontDescriptor fonts[6];
  int32_t (*const init[6])(FontDescriptor *) = {fnt_INIT_Ostrandis06x09, fnt_INIT_Ostrandis06x11,
                                                fnt_INIT_Ostrandis07x13, fnt_INIT_Ostrandis09x15,
                                                fnt_INIT_Ostrandis11x18, fnt_INIT_Ostrandis18x31};
  for (int32_t level = 0; level < 6; level++) {
    init[level](&fonts[level]);
    // The font is added first because htk_AddFontInfo measures it through its slot.
    QMX_Status s = gr_AddFont(&fonts[level], firstSlot + level);
    if (s != QMX_SUCCESS) return s;
    HtmlFontInfo info = {firstSlot + level, 0x0101, 0, 0, 0};
    for (int32_t style = 0; style < 4; style++) htk_AddFontInfo(&info, level, style);
  }
  return QMX_SUCCESS;
}
