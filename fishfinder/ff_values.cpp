// The drawing of a fishfinder window's value in one of its draw areas:
// whole numbers (the shallow-alarm pop-up) and decimals (the depth
// limits).
#include "fishfinder/ff_values.h"

#include <cstdio>

#include "frontend/task/fe_dialog_ids.h"
#include "gui/gui.h"

namespace {

constexpr int32_t kFont = 4;
constexpr uint16_t kTabText = 0x000E;

// The window's default value shows in green: only the shallow-alarm
// pop-up, whose default is 0, draws integers here.
bool IsDefaultValue(ToolkitWindow *, double value) { return value == 0.0; }

QMX_Status PrintValue(ToolkitWindow *win, int32_t area, int32_t x, uint16_t colour, const char *text)
{
  const ColorRecord ink = {10, colour};
  const FontRecord font = {kFont, 1, 1, 0};
  const PointRecord at = {x, 0};
  MM_TRY(WN_DASetColor(win, area, &ink, &scrfull));
  // The glyphs alone: the cells between them keep the box's colour.
  const TranspRecord glyphsOnly = {1, 0xFFFF}, opaque = {0, 0xFFFF};
  MM_TRY(WN_DASetTransparency(win, area, &glyphsOnly));
  const QMX_Status printed = WN_DAPrintString(win, area, &font, &at, text, &scrfull);
  MM_TRY(WN_DASetTransparency(win, area, &opaque));
  MM_TRY(printed);
  return WN_WinRefresh(win, 1, &scrfull);
}

QMX_Status FillBox(ToolkitWindow *win, int32_t area, const RectRecord &box, uint16_t colour)
{
  const ColorRecord fill = {10, colour};
  MM_TRY(WN_DASetColor(win, area, &fill, &scrfull));
  return WN_DADrawRectangle(win, area, &box, &scrfull);
}

}  // namespace

QMX_Status ff_UpdateValueForInt(ToolkitWindow *win, int32_t area, int32_t value, int32_t highlight)
{
  MM_TRY(WN_WinRefresh(win, 0, &scrfull));
  MM_TRY(WN_DAClearAll(win, area, &scrfull));
  uint16_t colour = kTabText;
  if (highlight == 1) {
    MM_TRY(FillBox(win, area, RectRecord{0, 0, 55, 20}, kTabText));
    colour = 0xFFE0;
  }
  if (IsDefaultValue(win, value)) colour = 0x07E0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  const int32_t x = value < 100 ? 10 : value <= 1000 ? 1 : 0;
  return PrintValue(win, area, x, colour, text);
}

QMX_Status ff_UpdateValueForFloat(ToolkitWindow *win, int32_t area, double value, int32_t highlight, int32_t boxDigits,
                                  int32_t decimals)
{
  MM_TRY(WN_WinRefresh(win, 0, &scrfull));
  MM_TRY(WN_DAClearAll(win, area, &scrfull));
  uint16_t colour = 0x0000;
  if (highlight == 1) {
    MM_TRY(FillBox(win, area, RectRecord{0, 0, 9 * boxDigits + 22, 16}, 0x0000));
    colour = 0xFFFF;
  }
  char text[32];
  std::snprintf(text, sizeof text, decimals == 2 ? "% 4.2f" : "% 4.1f", value);
  return PrintValue(win, area, decimals == 2 ? 8 : 2, colour, text);
}
