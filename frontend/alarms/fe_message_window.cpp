// The message window: layout and drawing of an alarm's texts.
#include "frontend/alarms/fe_message_window.h"

#include <algorithm>
#include <cstring>

#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/settings/fe_tables.h"

namespace {

// Fits one window to an alarm's text lines, draws them and opens it. fe_CreateMessageWindow has to
// run first, as it ties MsgWinWD to the static pixels and the drawing area; fe_MsgWinOpen then
// measures the texts, resizes, clears and draws, and opens last. fe_MsgWinClose leaves the area
// cleared. A fatal status ends opening or closing at the step that failed.
constexpr int32_t kScreenWidth = 480, kScreenHeight = 234;
constexpr int32_t kMaxTextWidth = 475;
constexpr int32_t kBorder = 4;     // window edge to drawing area
constexpr int32_t kSeparator = 4;  // room of the line before text 499
constexpr int32_t kMaxWidth = kScreenWidth;
// Five lines of 18 pixels, one separator and both borders: 90 + 4 + 8 = 102. More lines or a
// taller font need a larger value here, since msgPixels is sized from it.
constexpr int32_t kMaxHeight = 5 * 18 + kSeparator + 2 * kBorder;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kGrey = 0x8412;

// Pixels are 16 bits wide, so each word holds two: 102 * 480 / 2 = 24480 words.
uint32_t msgPixels[kMaxHeight * kMaxWidth / 2];
const WinInit kMsgWinInit = {
    0, 0, kMaxWidth, kMaxHeight, 2, 0, 0, 0, 0, 0, 0, {kPaper, 0xFFFF, 0xFFFF, 0x0000, 0x39E7, 0x8412, 0x0000, 0x8412}};
DrawAreaInitRecord msgAreaInit = {
    {kBorder, kBorder, kMaxWidth - 2 * kBorder, kMaxHeight - 2 * kBorder, 0, kPaper, kInk},
    kPaper,
    kPaper,
    kPaper,
    kPaper,
    kPaper,
    kInk};
WidgetHandle msgAreaHandle;
DrawAreaObject msgAreaObject;
const WindowInfo MsgWinInfo = {
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    msgPixels,
    &kMsgWinInit,
    {nullptr, nullptr, nullptr, &msgAreaInit},
    {nullptr, nullptr, nullptr, &msgAreaHandle},
    {nullptr, nullptr, nullptr, &msgAreaObject},
};

// Text `id` of the active language, NUL-terminated in a 40-character buffer.
void LineText(int32_t id, char out[41])
{
  // A text that is not found prints as an empty line, which still takes its height in the window.
  out[0] = '\0';
  const uint8_t *s = cl_GetLangString(id);
  if (s == nullptr) return;
  // The first byte of a language string is its length; the cap at 40 leaves room for the final
  // NUL.
  const size_t n = std::min<size_t>(s[0], 40);
  std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

}  // namespace

ToolkitWindow MsgWinWD;

int32_t fe_MsgWinFont(int32_t chars)
{
  // The wider font is tried first. Font 2 is returned unmeasured, so fe_MsgWinOpen still has to
  // cap the area's width.
  for (int32_t font : {5, 4})
    if (chars * gr_GetFontWidth(font) < kMaxTextWidth) return font;
  return 2;
}

QMX_Status fe_CreateMessageWindow(void)
{
  MsgWinWD = ToolkitWindow{};
  return WN_WinCreate(&MsgWinWD, &MsgWinInfo);
}

QMX_Status fe_MsgWinOpen(int32_t id)
{
  const AlarmDescrRow *row = fe_GetAlarmRow(id);
  // An id without a row counts as success and leaves the window untouched.
  if (row == nullptr) return QMX_SUCCESS;
  char text[FE_ALARM_LINES][41];
  int32_t widest = 0;
  bool separator = false;
  for (int32_t i = 0; i < row->lines; ++i) {
    LineText(row->text[i], text[i]);
    widest = std::max<int32_t>(widest, static_cast<int32_t>(std::strlen(text[i])));
    // Has to be known before the height is worked out, as the separator adds to it.
    separator |= row->text[i] == FE_TEXT_PRESS_ANY_KEY;
  }
  const int32_t font = fe_MsgWinFont(widest);
  const int32_t fontWidth = gr_GetFontWidth(font), fontHeight = gr_GetFontHeight(font);
  // 22 characters of 11 pixels give 242 + 6 = 248; 43 give 479, which is cut to 472 so that the
  // window stays within 480.
  const int32_t areaWidth = std::min(widest * fontWidth + 6, kMaxWidth - 2 * kBorder);
  const int32_t areaHeight = fontHeight * row->lines + (separator ? kSeparator : 0);
  const int32_t winWidth = areaWidth + 2 * kBorder, winHeight = areaHeight + 2 * kBorder;

  ToolkitWindow *w = &MsgWinWD;
  QMX_Status s = WN_WinGetGcControl(w);
  if (qmx_IsFatal(s)) return s;
  if (qmx_IsFatal(s = WN_WinSetDimension(w, winWidth, winHeight, &scrfull))) return s;
  const int32_t size[2] = {areaWidth, areaHeight};
  if (qmx_IsFatal(s = WN_DASetDim(w, 0, size, &scrfull))) return s;
  if (qmx_IsFatal(s = WN_DAClearAll(w, 0, &scrfull))) return s;
  const ColorRecord ink = {WDA_DRAW, kInk};
  if (qmx_IsFatal(s = WN_DASetColor(w, 0, &ink, &scrfull))) return s;
  const TranspRecord on = {1, kPaper};
  if (qmx_IsFatal(s = WN_DASetTransparency(w, 0, &on))) return s;

  // Lines run down from the top; y counts up from the area's bottom.
  int32_t top = areaHeight;
  for (int32_t i = 0; i < row->lines; ++i) {
    if (row->text[i] == FE_TEXT_PRESS_ANY_KEY) {
      const ColorRecord grey = {WDA_DRAW, kGrey};
      const DrawLineRecord below = {0, top - 2, areaWidth - 1, 0};
      const DrawLineRecord above = {0, top - 1, areaWidth - 1, 0};
      // The ink colour is set again before the upper line is drawn, and the texts that follow need
      // it too.
      if (qmx_IsFatal(s = WN_DASetColor(w, 0, &grey, &scrfull)) ||
          qmx_IsFatal(s = WN_DADrawLine(w, 0, &below, &scrfull)) ||
          qmx_IsFatal(s = WN_DASetColor(w, 0, &ink, &scrfull)) ||
          qmx_IsFatal(s = WN_DADrawLine(w, 0, &above, &scrfull)))
        return s;
      top -= kSeparator;
    }
    // The width is measured in the line's own font to keep it centred; the line height stays that
    // of the common font.
    const int32_t lineFont = row->text[i] == FE_TEXT_ENT_YES ? fe_LatinFontOf(font) : font;
    const int32_t width = static_cast<int32_t>(std::strlen(text[i])) * gr_GetFontWidth(lineFont);
    const FontRecord f = {lineFont, 1, 1, 0};
    const PointRecord at = {(areaWidth - width) / 2, top - fontHeight};
    if (qmx_IsFatal(s = WN_DAPrintString(w, 0, &f, &at, text[i], &scrfull))) return s;
    top -= fontHeight;
  }
  const TranspRecord off = {0, kPaper};
  if (qmx_IsFatal(s = WN_DASetTransparency(w, 0, &off))) return s;
  // y counts from the bottom of the screen too: a window 48 high opens at 234 - 48 = 186 and so
  // touches the top.
  return WN_WinOpen(w, (kScreenWidth - winWidth) / 2, kScreenHeight - winHeight, &scrfull);
}

// The id is not needed, as the alarms share one window.
QMX_Status fe_MsgWinClose(int32_t /*id*/)
{
  const QMX_Status s = WN_WinClose(&MsgWinWD, -1, -1, &scrfull);
  if (qmx_IsFatal(s)) return s;
  return WN_DAClearAll(&MsgWinWD, 0, nullptr);
}
