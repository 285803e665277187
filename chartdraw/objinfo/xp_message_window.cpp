// The message window: a small run-time window frame of one to five text
// lines over the chart, sized to its text or fixed, placed at a position or
// next to a chart point.
#include <algorithm>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chartdraw/presentation/pl_geometry.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/toolkit/wtk_window.h"

namespace {

namespace TE = ToolkitEvent;

// Builds a message window from a frame, a rectangle and a draw area that all live in the caller's
// MessageWindow, and fills it with one to five lines of text. Mesg_Win_Create must run first;
// Mesg_Win_Display then stores colours, font and lines, sizes the window, draws the text, and
// places and shows it. Mesg_Win_Update redraws with the stored settings. Toolkit events run as a
// chain in which a fatal status skips the remaining steps and is returned.
bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }

// The class number in the handle picks the event function, so one call serves both the rectangle
// and the draw area.
QMX_Status Widget(WidgetHandle *h, int32_t event, void *in = nullptr, void *out = nullptr, ScreenContext *s = nullptr)
{
  return FunCallProcessEventTable[h->cls](h, event, in, out, s);
}

QMX_Status Window(MessageWindow *w, int32_t event, void *in = nullptr, void *out = nullptr)
{
  return wfr_ProcessEvent(&w->frame, event, in, out, w->screen);
}

const FontDescriptor *Font(int32_t slot) { return slot >= 0 && slot < GR_FONT_SLOTS ? FontsRack[slot] : nullptr; }
// A font slot that is empty or out of range measures 8 by 13 pixels, so the layout sums work
// without a loaded font.
int32_t FontWidth(int32_t slot) { return Font(slot) != nullptr ? Font(slot)->maxWidth : 8; }
int32_t FontHeight(int32_t slot) { return Font(slot) != nullptr ? Font(slot)->height : 13; }

// A line of at most 127 characters.
void CopyLine(char *to, const char *from, int32_t length)
{
  // A length of 128 is cut to 127 to leave room for the terminator. The source needs no terminator
  // of its own, since only the counted bytes are read.
  const int32_t n = std::min<int32_t>(length, XP_MSG_LINE_CHARS - 1);
  std::memcpy(to, from, static_cast<size_t>(n));
  to[n] = '\0';
}

}  // namespace

QMX_Status Mesg_Win_Create(MessageWindow *w, uint32_t *pixels, ScreenContext *screen, int32_t frameStyle,
                           int32_t maxWidth, int32_t maxHeight)
{
  *w = MessageWindow{};
  w->pixels = pixels;
  w->screen = screen;
  w->maxWidth = maxWidth;
  w->maxHeight = maxHeight;
  w->lineCount = 1;
  // With a frame style the inner widgets sit 2 pixels in on every side, so a window 100 wide gives
  // them 96; without one they fill the window.
  const int32_t m = frameStyle != 0 ? 2 : 0;
  w->winInit = WinInit{0, 0, maxWidth, maxHeight, frameStyle, 0, 0, 0, 1, 1, 0, {}};
  w->rectInit.head = {m,      m,     maxWidth - 2 * m, maxHeight - 2 * m, frameStyle != 0 ? 0x02000410u : 0x02000404u,
                      0xFFFF, 0xDEDB};
  w->rectInit.borderPattern = 0;
  w->rectInit.borderZoomX = w->rectInit.borderZoomY = 1;
  w->rectInit.fillType = 0;
  w->rectInit.fillIndex = 0;
  w->rectInit.fillZoomX = w->rectInit.fillZoomY = 1;
  w->rectInit.frame6 = 0, w->rectInit.frame5 = 0x8412, w->rectInit.frame4 = 0xDEDB;
  w->rectInit.frame3 = 0xFFFF;
  w->areaInit.head = {m, m, maxWidth - 2 * m, maxHeight - 2 * m, 0x02000005u, 0xFFFF, 0};
  w->areaInit.frame6 = 0xDEDB, w->areaInit.frame5 = 0xFFFF, w->areaInit.frame4 = 0xFFFF;
  w->areaInit.frame3 = 0x8412, w->areaInit.clearColour = 0xFFFF, w->areaInit.drawColour = 0xFFFF;

  // From here info collects pointers to members of *w. A copy of the record would still point into
  // the first one, so the record must be used where it was created.
  w->info.pixels = pixels;
  w->info.init = &w->winInit;
  // Widget class numbers are two higher than their slots in the info arrays.
  const int32_t area = WidgetClass::DrawArea - 2, rect = WidgetClass::Rectangle - 2;
  w->info.counts[area] = 1;
  w->info.inits[area] = &w->areaInit;
  w->info.handles[area] = &w->areaHandle;
  w->info.objects[area] = &w->area;
  w->info.counts[rect] = 1;
  w->info.inits[rect] = &w->rectInit;
  w->info.handles[rect] = &w->rectHandle;
  w->info.objects[rect] = &w->rect;
  QMX_Status s = wfr_ProcessEvent(&w->frame, TE::Init, &w->info, nullptr, nullptr);
  if (Fatal(s)) return s;
  return wfr_ProcessEvent(&w->frame, TE::GetGCControl, nullptr, nullptr, nullptr);
}

// Two lines, the longer of 10 characters, in an 8 by 13 font with an inset of 2 give 4 + 80 + 20 =
// 104 by 4 + 26 + 20 = 50. Only the width is capped here, at 240; Mesg_Win_Resize then holds both
// to the limits given at creation. Long lines are not wrapped.
void Mesg_Win_AutoReSize(const MessageWindow *w, int32_t *width, int32_t *height)
{
  int32_t longest = 0;
  for (int32_t i = 0; i < w->lineCount; ++i)
    longest = std::max<int32_t>(longest, static_cast<int32_t>(std::strlen(w->lines[i])));
  *width = std::min(2 * w->rectInit.head.x + longest * FontWidth(w->font.fontType) + 20, 240);
  *height = 2 * w->rectInit.head.y + w->lineCount * FontHeight(w->font.fontType) + 20;
}

QMX_Status Mesg_Win_Resize(MessageWindow *w, int32_t width, int32_t height)
{
  int32_t size[2] = {std::min(width, w->maxWidth), std::min(height, w->maxHeight)};
  // Both widgets are hidden before the frame changes size and shown again once they have their own
  // new size.
  QMX_Status s = Widget(&w->areaHandle, TE::Hide, nullptr, nullptr, w->screen);
  if (!Fatal(s)) s = Widget(&w->rectHandle, TE::Hide, nullptr, nullptr, w->screen);
  if (!Fatal(s)) s = Window(w, TE::SetDimension, size);
  for (WidgetHandle *h : {&w->areaHandle, &w->rectHandle}) {
    if (Fatal(s)) return s;
    int32_t pos[2] = {0, 0};
    s = Widget(h, TE::GetPosition, nullptr, pos);
    // The widget's offset serves as the margin on both sides: at offset 2 in a window 104 wide it
    // becomes 100 wide.
    int32_t dim[2] = {size[0] - 2 * pos[0], size[1] - 2 * pos[1]};
    if (!Fatal(s)) s = Widget(h, TE::SetDimension, dim, nullptr, w->screen);
    if (!Fatal(s)) s = Widget(h, TE::Show, nullptr, nullptr, w->screen);
  }
  return s;
}

int32_t Mesg_Win_Align(const MessageWindow *w, int32_t length, int32_t width)
{
  // A window sized to its text ignores the alignment and uses a constant offset.
  if (w->sizeMode != XP_SIZE_FIXED) return 5;
  const int32_t lineWidth = length * FontWidth(w->font.fontType);
  // A line that fills the width or more starts at 0, which keeps the right-aligned offset from
  // going negative. A shorter one, say 80 pixels in a width of 200, gets 120 / 2 - 5 = 55 when
  // centred.
  if (lineWidth >= width) return 0;
  if (w->alignment == XP_ALIGN_RIGHT) return width - lineWidth;
  if (w->alignment == XP_ALIGN_CENTRE) return (width - lineWidth) / 2 - 5;
  return 0;
}

QMX_Status Mesg_Win_Update(MessageWindow *w, const char (*lines)[XP_MSG_LINE_CHARS])
{
  // Null, or the window's own store, means redraw the lines already held; copying the store onto
  // itself would give memcpy overlapping ranges. Other callers must supply lineCount slots. The
  // window is not resized here, so longer text does not widen it.
  if (lines != nullptr && lines != w->lines)
    for (int32_t i = 0; i < w->lineCount; ++i)
      CopyLine(w->lines[i], lines[i], static_cast<int32_t>(strnlen(lines[i], XP_MSG_LINE_CHARS)));
  int32_t off = 0, on = 1;
  // Refresh mode stays off while the background and lines are drawn; after the last line it goes
  // on again and one Refresh follows.
  QMX_Status s = Window(w, TE::SetRefreshMode, &off);
  if (!Fatal(s)) s = Widget(&w->areaHandle, TE::SetFont, &w->font);
  int32_t dim[2] = {0, 0};
  if (!Fatal(s)) s = Widget(&w->areaHandle, TE::GetDimension, nullptr, dim);
  if (Fatal(s)) return s;
  ColorRecord back = {XP_DRAW_COLOUR, w->background}, text = {XP_DRAW_COLOUR, w->textColour};
  RectRecord all = {0, 0, dim[0], dim[1]};
  TranspRecord transp = {1, w->background};
  s = Widget(&w->areaHandle, TE::SetColor, &back);
  if (!Fatal(s)) s = Widget(&w->areaHandle, TE::DrawRectangle, &all);
  if (!Fatal(s)) s = Widget(&w->areaHandle, TE::SetTransp, &transp);
  if (!Fatal(s)) s = Widget(&w->areaHandle, TE::SetColor, &text);
  const int32_t fh = FontHeight(w->font.fontType);
  // The first line gets the highest y and each later one a font height less. In an area 46 high
  // with a 13-pixel font, two lines land at 46 - 13 - 9 = 24 and at 11.
  int32_t y = dim[1] - fh - 9;
  for (int32_t i = 0; i < w->lineCount && !Fatal(s); ++i, y -= fh) {
    const int32_t length = static_cast<int32_t>(std::strlen(w->lines[i]));
    PointRecord at = {2 + Mesg_Win_Align(w, length, w->maxWidth), y};
    s = Widget(&w->areaHandle, TE::SetCurPos, &at);
    if (!Fatal(s)) s = Widget(&w->areaHandle, TE::PrintString, w->lines[i]);
  }
  if (Fatal(s)) return s;
  TranspRecord none = {0, w->areaInit.head.colour0};
  s = Widget(&w->areaHandle, TE::SetTransp, &none);
  if (!Fatal(s)) s = Window(w, TE::SetRefreshMode, &on);
  if (!Fatal(s)) s = Window(w, TE::Refresh);
  return s;
}

QMX_Status Mesg_Win_DrawOnGC(MessageWindow *w)
{
  int32_t width = w->maxWidth, height = w->maxHeight;
  if (w->sizeMode == XP_SIZE_TO_TEXT) Mesg_Win_AutoReSize(w, &width, &height);
  // The resize must come before the update, which reads the draw area's current height to position
  // the lines.
  const QMX_Status s = Mesg_Win_Resize(w, width, height);
  if (Fatal(s)) return s;
  return Mesg_Win_Update(w, nullptr);
}

QMX_Status Mesg_Win_Place(MessageWindow *w, XP_Point position)
{
  int32_t pos[2] = {position.x, position.y};
  // The position is set before Show, so the window does not appear at its old place first.
  const QMX_Status s = Window(w, TE::SetPosition, pos);
  if (Fatal(s)) return s;
  return Window(w, TE::Show);
}

QMX_Status Mesg_Win_AutoPlace(MessageWindow *w, WidgetHandle *chartArea, XP_Point point, int32_t inMetres,
                              const MeterPos *metres)
{
  // Factor 2 goes with the large-symbol display, where a position converted from metres has to be
  // doubled.
  const int32_t factor = plt_GetOldEyes() == 2 ? 2 : 1;
  XP_Point at{};
  const QMX_Status s = xp_GetBestWinPixelPos(&KT2MapContext, factor, &w->frame.handle, chartArea, w->screen, point,
                                             metres, inMetres, XP_PLACEMENT_DISTANCE, &at);
  if (Fatal(s)) return s;
  return Mesg_Win_Place(w, at);
}

QMX_Status Mesg_Win_Display(MessageWindow *w, WidgetHandle *chartArea, uint16_t background, uint16_t textColour,
                            int32_t lineCount, int32_t font, int32_t fontZoom, int32_t fontWord, int32_t sizeMode,
                            int32_t alignment, const int32_t *ids, const char (*texts)[XP_MSG_LINE_CHARS],
                            XP_Point position, XP_Point point, int32_t fromLanguage, int32_t nextToPoint,
                            int32_t inMetres, const MeterPos *metres)
{
  w->background = background;
  w->textColour = textColour;
  // A count of 0 becomes 1 and 9 becomes 5, so the caller's ids or texts must hold at least one
  // entry even for a count of 0.
  w->lineCount = std::clamp(lineCount, 1, static_cast<int32_t>(XP_MSG_LINES));
  // fontZoom packs two zooms, the first in the low byte: 0x0201 gives 1 and then 2.
  w->font =
      FontRecord{font, static_cast<uint8_t>(fontZoom & 0xFF), static_cast<uint8_t>((fontZoom >> 8) & 0xFF), fontWord};
  w->sizeMode = sizeMode;
  w->alignment = alignment;
  for (int32_t i = 0; i < w->lineCount; ++i) {
    if (fromLanguage) {
      const uint8_t *text = ids != nullptr ? cl_GetLangString(ids[i]) : nullptr;
      // A missing language text ends the call before anything is drawn, but the settings and any
      // earlier lines have already replaced the old ones.
      if (text == nullptr) return WTK_ERR_LANG_ID;
      // Language texts start with a length byte and are copied by that count, not up to a
      // terminator.
      CopyLine(w->lines[i], reinterpret_cast<const char *>(text + 1), text[0] >= 128 ? 128 : text[0]);
    } else {
      CopyLine(w->lines[i], texts[i], static_cast<int32_t>(strnlen(texts[i], XP_MSG_LINE_CHARS)));
    }
  }
  // Drawing comes before placing because placement beside a point depends on the final window
  // size, and placing also shows the window.
  const QMX_Status s = Mesg_Win_DrawOnGC(w);
  if (Fatal(s)) return s;
  return nextToPoint ? Mesg_Win_AutoPlace(w, chartArea, point, inMetres, metres) : Mesg_Win_Place(w, position);
}

// Closing only hides the window; its record stays set up, so Mesg_Win_Display can show it again
// without another Mesg_Win_Create.
QMX_Status Mesg_Win_Close(MessageWindow *w) { return Window(w, TE::Hide); }
