// The object-information window: the chart objects under the cursor, one
// row each with a legend square and the object's sentence wrapped over as
// many lines as it needs; the cursor keys move the highlight, the
// information key opens the details of the highlighted object.
#include <algorithm>
#include <cstring>

#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"
#include "chartdraw/upcalls/drch_upcalls.h"

// Turns the objects in ObjectInfoListCtx into lines of ObjectInfoTBox and paints them as rows.
// ObjInfo_Init creates the box and has to run first; ObjInfo_KeyProcess then leads to
// ObjInfo_Open, where Display searches, Fill writes the lines, DATBox_Init takes their count and
// DrawAndHighlight paints. A row is addressed in two ways, by object number (the highlight) and by
// its first line in the box, and DATBox_GetElementIndex goes from the first to the second. The y
// axis points up, so rows are laid out from the top by subtracting heights.
TextBox ObjectInfoTBox;
// Top y of a row, indexed by the row's first line. DrawAndHighlight fills in the rows it paints
// and HighlightRow reads them back, so an entry holds good just for rows of the latest drawing.
int32_t ObjectInfoRowStartPos[XP_TB_LINES];
// The number of the highlighted object, counted from 0; it is not a line index, since wrapped rows
// take several lines.
int32_t ObjectInfoHighlightStatus = 0;

namespace {

namespace TE = ToolkitEvent;

// Drawing memory of the 240 by 175 window at 16 bits a pixel: two pixels share one 32-bit word,
// hence the division by 2.
uint32_t ObjInfoGCMem[240 * 175 / 2];

enum : int32_t {
  kRows = 3,
  kMargin = 26,
  kFont = 12,
  kAbbrFont = 13,
  kLabelFont = 2,
  kInitFont = 3,
  kOneLineRow = 44,
  kLinePitch = 13,
  kTextX = 32,
  kLegendX = 14,
  kOtherInfo = 197,
  kNoData = 2,
  kOtherInfoChars = 50
};
enum : uint16_t { kBackground = 0xFFFF, kText = 0x000E, kHighlight = 0x0000, kHighlightText = 0xFFFF };

bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }

TextBox &Box() { return ObjectInfoTBox; }
WidgetHandle *Area() { return &ObjectInfoTBox.areaHandle; }
ScreenContext *Screen() { return ObjectInfoTBox.screen; }

// The result is used as a divisor for the line width in characters, so it must not be 0: a slot
// outside the rack, a missing font or a width of 0 gives 9.
int32_t FontWidth(int32_t slot)
{
  const FontDescriptor *f = slot >= 0 && slot < GR_FONT_SLOTS ? FontsRack[slot] : nullptr;
  return f != nullptr && f->maxWidth > 0 ? f->maxWidth : 9;
}

// At least 1, because an empty list still shows one row, the one ObjectText words for it.
int32_t ObjectCount() { return std::max<int32_t>(ObjectInfoListCtx.count, 1); }

// The row of the line: its height and its number of lines.
int32_t RowLines(int32_t line) { return Box().lines[line].further + 1; }
// user1 marks a wrapped row. Two lines give 13 * 2 + 22 = 48 and three give 61; a row of one line
// is 44.
int32_t RowHeight(int32_t line) { return Box().lines[line].user1 ? kLinePitch * RowLines(line) + 22 : kOneLineRow; }

// Draws a groove of two neighbouring one-pixel lines, the light one to the right of a vertical
// dark line or above a horizontal one.
QMX_Status DoubleLine(int32_t x, int32_t y, int32_t length, int32_t vertical, uint16_t dark, uint16_t light)
{
  QMX_Status s = xp_DrawMultipleLines(Area(), Screen(), x, y, length, vertical, 1, dark);
  if (Fatal(s)) return s;
  return vertical ? xp_DrawMultipleLines(Area(), Screen(), x + 1, y, length, 1, 1, light)
                  : xp_DrawMultipleLines(Area(), Screen(), x, y + 1, length, 0, 1, light);
}

QMX_Status Square(int32_t x, int32_t y, int32_t height)
{
  return xp_DrawActiveRect(Area(), Screen(), x - 12, y - 16, 26, height, DisplayMode == 2 ? 0x0000 : 0xFFFF);
}

// Paints the entries over one another in list order. The last entry counts only when showLast is
// 1; with lastEntry 0 and showLast 0 the index is -1 and just the square appears.
QMX_Status PointLegend(int32_t object, int32_t x, int32_t y)
{
  const ObjectLegend &legend = ObjectInfoListCtx.legends[object];
  const int32_t last = std::min<int32_t>(legend.lastEntry - (legend.showLast == 1 ? 0 : 1), XP_LEGEND_ENTRIES - 1);
  bool topmark = false;
  // A topmark needs a higher square, and the square is painted before the icons, so the entries
  // are looked through first.
  for (int32_t e = 0; e <= last; ++e) topmark = topmark || legend.entries[e].objectClass == XP_TOPMAR;
  QMX_Status s = Square(x, y, topmark ? 44 : 34);
  const uint16_t label = DisplayMode == 2 ? 0xFFFF : 0x0000;
  for (int32_t e = 0; e <= last && !Fatal(s); ++e) {
    const LegendEntry &le = legend.entries[e];
    // Index 255 stands for an entry without an icon; its label may still be printed. The pivot is
    // subtracted so that the icon's reference point lands on the legend position.
    if (le.iconIndex != 255)
      s = xp_DrawBitMapAtCursor(Area(), Screen(), {x - le.pivotX, y - le.pivotY - 2},
                                {le.iconSet, le.iconIndex, le.zoomX, le.zoomY});
    if (!Fatal(s) && le.label[0] != '\0') {
      // One byte longer than the label and zeroed, so a label that fills its field without a
      // terminator still ends properly.
      char text[sizeof le.label + 1] = {};
      std::memcpy(text, le.label, sizeof le.label);
      s = xp_PrintStringOnDrawArea(Area(), Screen(), kLabelFont, x, y - 2, label, XP_TRANSPARENT, text);
    }
  }
  return s;
}

QMX_Status Word(int32_t event, int32_t value)
{
  return FunCallProcessEventTable[Area()->cls](Area(), event, &value, nullptr, Screen());
}

// Draws the strokes of the line style over one another. A pen wider than one pixel is drawn with
// the drawing tool at that size, a thinner one with the line pattern.
QMX_Status LineLegend(int32_t object, int32_t x, int32_t y)
{
  const LineStyle &style = ObjectInfoListCtx.lineLegends[object];
  QMX_Status s = Square(x, y, 34);
  for (int32_t k = 0; k < std::min<int32_t>(style.count, PL_LINE_STROKES) && !Fatal(s); ++k) {
    const OutlineStyle &o = style.stroke[k];
    if (o.penSize > 1) {
      s = Word(TE::SetDrawingTool, 1);
      if (!Fatal(s)) s = Word(TE::SetPixelSize, o.penSize);
    } else {
      LinetypeRecord l = {o.linePattern, 1, 1};
      s = Word(TE::UsePttrnFlag, 1);
      if (!Fatal(s)) s = FunCallProcessEventTable[Area()->cls](Area(), TE::SetLinetype, &l, nullptr, Screen());
    }
    if (!Fatal(s)) s = xp_DrawLineOnDrawArea(Area(), Screen(), x - 10, y, 22, 0, o.colour);
    // The flag, tool and pixel size stay set in the drawing area, so they go back to 0, 0 and 1
    // before the next stroke or any later drawing.
    if (!Fatal(s)) s = Word(TE::UsePttrnFlag, 0);
    if (!Fatal(s)) s = Word(TE::SetDrawingTool, 0);
    if (!Fatal(s)) s = Word(TE::SetPixelSize, 1);
  }
  return s;
}

// Kind 2 draws fills and outlines, 4 fills alone and 3 outlines alone; another kind leaves the
// bare square. Fills come first so that they do not cover the outlines.
QMX_Status AreaLegend(int32_t object, int32_t x, int32_t y)
{
  const AreaStyle &style = ObjectInfoListCtx.areaLegends[object];
  QMX_Status s = Square(x, y, 34);
  if (style.kind == 2 || style.kind == 4)
    for (int32_t k = 0; k < std::min<int32_t>(style.fillCount, PL_AREA_STYLES) && !Fatal(s); ++k) {
      const FillStyle &f = style.fill[k];
      // Pattern index 99 means a plain fill: no filling record is set and the pattern flag is left
      // alone.
      if (f.patternIndex != 99) {
        FillingRecord r = {f.patternType, f.patternIndex, 1, 1};
        s = FunCallProcessEventTable[Area()->cls](Area(), TE::SetFilling, &r, nullptr, Screen());
        if (!Fatal(s)) s = Word(TE::UsePttrnFlag, 1);
      }
      if (!Fatal(s)) s = xp_DrawActiveRect(Area(), Screen(), x - 10, y - 10, 21, 21, f.colour);
      if (!Fatal(s) && f.patternIndex != 99) s = Word(TE::UsePttrnFlag, 0);
    }
  if (style.kind == 2 || style.kind == 3)
    for (int32_t k = 0; k < std::min<int32_t>(style.outlineCount, PL_AREA_STYLES) && !Fatal(s); ++k) {
      const OutlineStyle &o = style.outline[k];
      s = xp_DrawPatternBorder(Area(), Screen(), x - 10, y - 10, 20, 20, o.colour, o.linePattern, o.penSize);
    }
  return s;
}

// The primitive of the first entry picks the kind of legend for the whole object. A key outside
// the object arrays or an unknown primitive draws nothing, not even the square.
QMX_Status Legend(int32_t object, int32_t x, int32_t y)
{
  if (object < 0 || object >= XP_MAX_OBJECTS) return QMX_SUCCESS;
  switch (ObjectInfoListCtx.legends[object].entries[0].primitive) {
  case 1: return PointLegend(object, x, y);
  case 2: return LineLegend(object, x, y);
  case 3: return AreaLegend(object, x, y);
  default: return QMX_SUCCESS;
  }
}

// Paints one row downwards from its top y. For a wrapped row of two lines with y = 175 the height
// is 48, the legend sits at 151, the text at 155 and 142, and the groove below at 127.
QMX_Status PrintRow(int32_t line, int32_t y, uint16_t dark, uint16_t light, uint16_t text)
{
  const TextLineInfo &info = Box().lines[line];
  const int32_t height = RowHeight(line);
  int32_t dim[2] = {0, 0};
  QMX_Status s = FunCallProcessEventTable[Area()->cls](Area(), TE::GetDimension, nullptr, dim, Screen());
  // The legend goes before the grooves: its square starts at x 2 and is 26 wide, so it reaches
  // over the vertical groove at x 24, which must be painted on top.
  if (!Fatal(s)) s = Legend(info.key, kLegendX, info.user1 ? y - height / 2 : y - 22);
  if (!Fatal(s)) s = DoubleLine(0, y - height, dim[0], 0, dark, light);
  if (!Fatal(s)) s = DoubleLine(24, y - height + 1, height, 1, dark, light);
  int32_t ty = info.user1 ? y - 20 : y - 18;
  for (int32_t k = 0; k < RowLines(line) && line + k < XP_TB_LINES && !Fatal(s); ++k, ty -= kLinePitch) {
    // The abbreviation font applies to the first line of a row; the lines that follow use the
    // normal font.
    const int32_t font = k == 0 && info.user2 == 1 ? kAbbrFont : kFont;
    s = xp_PrintStringOnDrawArea(Area(), Screen(), font, kTextX, ty, text, XP_TRANSPARENT, Box().text[line + k]);
  }
  return s;
}

// Paints the row a second time in inverted colours over a filled bar. It needs the start position
// stored by DrawAndHighlight, so the row must have been painted in the same pass.
QMX_Status HighlightRow(int32_t line)
{
  int32_t dim[2] = {0, 0};
  QMX_Status s = FunCallProcessEventTable[Area()->cls](Area(), TE::GetDimension, nullptr, dim, Screen());
  const int32_t top = ObjectInfoRowStartPos[line], height = RowHeight(line);
  // The bar starts 3 above the row's bottom and is 4 shorter than the row, which keeps it off the
  // grooves.
  if (!Fatal(s)) s = xp_DrawActiveRect(Area(), Screen(), 0, top - height + 3, dim[0], height - 4, kHighlight);
  if (!Fatal(s)) s = PrintRow(line, top, XP_GROOVE_LIGHT, XP_GROOVE_LIGHT, kHighlightText);
  return s;
}

// Repaints the whole area from line `first`, which must be the first line of a row because the
// loop steps by whole rows.
QMX_Status DrawAndHighlight(int32_t first)
{
  int32_t dim[2] = {0, 0};
  QMX_Status s = FunCallProcessEventTable[Area()->cls](Area(), TE::GetDimension, nullptr, dim, Screen());
  if (!Fatal(s)) s = xp_DrawActiveRect(Area(), Screen(), 0, 0, dim[0], dim[1], kBackground);
  if (Fatal(s)) return s;
  const int32_t total = std::min(Box().vert.total, static_cast<int32_t>(XP_TB_LINES));
  const int32_t highlighted = DATBox_GetElementIndex(&Box(), ObjectInfoHighlightStatus);
  bool shown = false;
  int32_t y = dim[1];
  // A row is painted as long as its top lies in the area, so the last one may be cut off at the
  // bottom. With a height of 175 and rows of 44 the tops are 175, 131, 87 and 43.
  for (int32_t line = first; line < total && y >= 0; line += RowLines(line)) {
    ObjectInfoRowStartPos[line] = y;
    s = PrintRow(line, y, XP_GROOVE_DARK, XP_GROOVE_LIGHT, kText);
    if (Fatal(s)) return s;
    shown = shown || line == highlighted;
    y -= RowHeight(line);
  }
  // The highlight is painted only if its row was reached; otherwise its stored position would be
  // from an earlier drawing.
  return shown ? HighlightRow(highlighted) : s;
}

// The text of object i (or of the empty list) with its abbreviation flag.
QMX_Status ObjectText(int32_t i, char *text, int32_t *abbreviation)
{
  *abbreviation = 0;
  // The empty list borrows legend 0: an area of kind 1 makes Legend draw an empty square beside
  // the no-data text.
  if (ObjectInfoListCtx.count == 0) {
    std::strncpy(text, xp_GetLangSystemTextResourcesTerminatedString(kNoData), XP_SENTENCE - 1);
    ObjectLegend &legend = ObjectInfoListCtx.legends[0];
    legend = ObjectLegend{};
    legend.showLast = 1;
    legend.entries[0].primitive = 3;
    ObjectInfoListCtx.areaLegends[0] = AreaStyle{};
    ObjectInfoListCtx.areaLegends[0].kind = 1;
    return QMX_SUCCESS;
  }
  const ObjectInfoRecord &r = ObjectInfoListCtx.objects[i];
  if (r.count > 0 && r.kinds[0] == 0 && r.codes[0] == XP_CLASS_212) {
    // A translation longer than the 50 characters kept is cut.
    const uint8_t *other = xp_GetLangString(kOtherInfo);
    // The language string carries its length in its first byte and no terminator is relied on,
    // hence the copy by length and the explicit end.
    const int32_t n = other != nullptr ? std::min<int32_t>(other[0], kOtherInfoChars) : 0;
    if (n > 0) std::memcpy(text, other + 1, static_cast<size_t>(n));
    text[n] = '\0';
    return QMX_SUCCESS;
  }
  return xp_GetNaturalLanguageString(&r, text, abbreviation);
}

// Fills the lines; *fit 1 when the rows fit without scrolling.
QMX_Status Fill(int32_t width, int32_t *lines, int32_t *fit)
{
  // L counts the lines written so far; S is the value of L after the first three objects, which is
  // what the fit is judged by.
  TextBox &box = Box();
  int32_t L = 0, S = 0;
  QMX_Status s = QMX_SUCCESS;
  const int32_t objects = ObjectCount();
  for (int32_t i = 0; i < objects && L < XP_TB_LINES; ++i) {
    char text[XP_SENTENCE] = {};
    int32_t abbreviation = 0;
    s = ObjectText(i, text, &abbreviation);
    if (Fatal(s)) return s;
    // A text shorter than the width takes one line as it is; one of exactly the width or more goes
    // to the splitter.
    if (static_cast<int32_t>(std::strlen(text)) < width) {
      std::strcpy(box.text[L], text);
      box.lines[L] = {0, i, 0, abbreviation};
      // When the box is full the loop ends with the rows that were completed; L counts those
      // alone.
      ++L;
    } else if (ObjInfo_SplitInWord(&box, text, width, &L, i, abbreviation) == XP_LIST_FULL) {
      if (i < kRows) S = L;
      break;
    }
    if (i < kRows) S = L;
  }
  *lines = L;
  *fit = ObjInfo_Fits(objects, S);
  return QMX_SUCCESS;
}

QMX_Status Display(MeterPos cursor, int32_t margin)
{
  TextBox &box = Box();
  QMX_Status s = QMX_SUCCESS;
  // In state XP_TB_CLOSED no search is made and the rows come from what ObjectInfoListCtx already
  // holds.
  if (box.state != XP_TB_CLOSED) {
    s = xp_search_objects(&ObjectInfoListCtx, cursor, 13);
    if (Fatal(s)) return s;
  }
  // Width in characters. A window 240 wide with a margin of 26 and a font 9 wide gives 23.
  const int32_t width = (box.areaInit.head.width - margin) / FontWidth(kFont);
  int32_t lines = 0, fit = 0;
  s = Fill(width, &lines, &fit);
  if (Fatal(s)) return s;
  // Has to follow Fill, as it takes the line count and the fit, and precede the drawing, which
  // reads the box's line total.
  s = DATBox_Init(&box, 0xA0000000u, kFont, width, kRows, 0, 0, 1, fit, width, lines);
  if (Fatal(s)) return s;
  ObjectInfoHighlightStatus = 0;
  s = DrawAndHighlight(0);
  if (Fatal(s)) return s;
  // The bottom left corner of the screen (the toolkit places a window by
  // its lower left corner).
  int32_t pos[2] = {0, 0};
  s = DATBox_WindowEvent(&box, TE::SetPosition, pos, nullptr);
  if (!Fatal(s)) s = DATBox_Command(&box, 4);
  return s;
}

// The first line to draw from so that the highlighted row shows.
int32_t FirstLineFor(int32_t highlighted)
{
  TextBox &box = Box();
  const int32_t line = DATBox_GetElementIndex(&box, highlighted);
  // Drawing starts at the top when the box reports vertActive or when the row ends within the
  // first three lines.
  if (box.vertActive || line + box.lines[line].further <= 2) return 0;
  int32_t used = RowLines(line), c = 0, first = line;
  while (c < 2 && highlighted - c - 1 >= 0) {
    const int32_t previous = DATBox_GetElementIndex(&box, highlighted - c - 1);
    if (used + RowLines(previous) > kRows) break;
    used += RowLines(previous);
    first = previous;
    ++c;
  }
  return first;
}

// Moves the highlight by one object, where any direction but down counts as up. At either end
// nothing changes and nothing is repainted.
QMX_Status FlashHighlight(int32_t direction)
{
  const int32_t old = ObjectInfoHighlightStatus;
  int32_t next = old;
  if (direction == XP_KEY_DOWN_BIT) {
    next = old + 1;
    if (DATBox_GetElementIndex(&Box(), next) >= std::min(Box().vert.total, static_cast<int32_t>(XP_TB_LINES)))
      next = old;
  } else if (old > 0) {
    next = old - 1;
  }
  if (next == old) return QMX_SUCCESS;
  ObjectInfoHighlightStatus = next;
  return DrawAndHighlight(FirstLineFor(next));
}

// Refreshing is off while the box scrolls and the rows are repainted, so the screen changes once,
// at the final refresh.
QMX_Status MoveHighlight(int32_t direction)
{
  TextBox &box = Box();
  if (!DATBox_WithFocus(&box)) return WTK_KEY_IGNORED;
  int32_t off = 0, on = 1;
  QMX_Status s = DATBox_WindowEvent(&box, TE::SetRefreshMode, &off, nullptr);
  if (!Fatal(s)) s = DATBox_VertMoveLine(&box, direction);
  if (!Fatal(s)) s = FlashHighlight(direction);
  if (!Fatal(s)) s = DATBox_WindowEvent(&box, TE::SetRefreshMode, &on, nullptr);
  if (!Fatal(s)) s = DATBox_WindowEvent(&box, TE::Refresh, nullptr, nullptr);
  return s;
}

}  // namespace

int32_t ObjInfo_Fits(int32_t objects, int32_t lines)
{
  if (objects > kRows) return 0;
  return (objects == 1 && lines <= 7) || (objects == 2 && lines <= 5) || (objects == 3 && lines <= 4) ? 1 : 0;
}

// Wraps the text at blanks from *line on and moves *line past the row. With width 10, "red buoy
// lit" becomes "red buoy " and "lit", both lines with `further` 1.
QMX_Status ObjInfo_SplitInWord(TextBox *box, const char *text, int32_t width, int32_t *line, int32_t object,
                               int32_t abbreviation)
{
  const int32_t start = *line, length = static_cast<int32_t>(std::strlen(text));
  int32_t k = start, pos = 0;
  for (;; ++k) {
    // The row does not fit: *line stays where it was and no line information is written, so the
    // caller's count leaves the partial row out.
    if (k >= XP_TB_LINES) return XP_LIST_FULL;
    const int32_t piece = std::min(width, length - pos);
    if (piece < width) {
      std::memcpy(box->text[k], text + pos, static_cast<size_t>(piece));
      box->text[k][piece] = '\0';
      break;
    }
    // The default is a hard cut at the width, which remains for a word with no blank to break at.
    int32_t cut = width, next = pos + width;
    if (text[pos + width - 1] == ' ') {
      next = pos + width;
    } else if (text[pos + width] == ' ') {
      // The blank right after a full line is skipped, so the next line does not begin with it.
      next = pos + width + 1;
    } else {
      for (int32_t b = width - 1; b >= 1; --b)
        if (text[pos + b] == ' ') {
          cut = b + 1;
          next = pos + b + 1;
          break;
        }
    }
    std::memcpy(box->text[k], text + pos, static_cast<size_t>(cut));
    box->text[k][cut] = '\0';
    pos = next;
  }
  const int32_t count = k - start + 1;
  for (int32_t j = start; j <= k; ++j) box->lines[j] = {count - 1, object, 1, j == start ? abbreviation : 0};
  *line = k + 1;
  // XP_LIST_FULL also comes back when the row was kept but used the last line; *line has then
  // moved on, which tells the two cases apart.
  return *line >= XP_TB_LINES ? static_cast<QMX_Status>(XP_LIST_FULL) : QMX_SUCCESS;
}

// Creates the box before placing it and gives it no lines yet; Display sets the width and the
// lines anew at each opening.
QMX_Status ObjInfo_Init(void)
{
  QMX_Status s = DATBox_Create(&ObjectInfoTBox, ObjInfoGCMem, &scrfull, -99, 0, XP_ARROW_SET, 240, 175);
  if (qmx_IsFatal(s)) return s;
  int32_t pos[2] = {159, 4};
  s = DATBox_WindowEvent(&ObjectInfoTBox, TE::SetPosition, pos, nullptr);
  if (qmx_IsFatal(s)) return s;
  const int32_t width = (ObjectInfoTBox.areaInit.head.width - kMargin) / FontWidth(kInitFont);
  return DATBox_Init(&ObjectInfoTBox, 0xA0000000u, kFont, width, kRows, 0, 0, 1, 0, 0, 0);
}

int32_t ObjInfo_GetHorzViewSize(void)
{
  // Until the box has a visible width, the size is worked out from the window measures; a font 9
  // wide gives 188 / 9 = 20 characters.
  if (ObjectInfoTBox.horz.visible > 0) return ObjectInfoTBox.horz.visible;
  return (240 - 26 - kMargin) / FontWidth(kInitFont);
}

QMX_Status ObjInfo_Open(MeterPos cursor)
{
  // Another box is already open: the call succeeds without doing anything.
  if (WhichTBox != 0) return QMX_SUCCESS;
  WhichTBox = 1;
  QMX_Status s = AbbrvStingWin_Close();
  if (qmx_IsFatal(s)) return s;
  // The note is only a courtesy while the objects are searched: the list
  // opens even where it cannot be placed.
  OperationInProgress_OpenAtBestPos(cursor);
  s = Display(cursor, kMargin);
  // The note is closed even when the display failed, and the display's error takes precedence over
  // the one from closing.
  const QMX_Status closed = OperationInProgress_Close();
  return qmx_IsFatal(s) ? s : qmx_IsFatal(closed) ? closed : s;
}

QMX_Status ObjInfo_Close(void)
{
  // Cleared before the command, so a failing close does not block the next opening.
  WhichTBox = 0;
  const QMX_Status s = DATBox_Command(&ObjectInfoTBox, 2);
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

QMX_Status ObjInfo_KeyProcess(MeterPos cursor, int32_t keyEvent)
{
  // Read once at the start, since closing the box in a branch below may change the focus.
  const bool focus = DATBox_WithFocus(&ObjectInfoTBox) != 0;
  switch (keyEvent) {
  case 4:
  case 5:
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
  // These keys are swallowed while the list has the focus and are otherwise left to other
  // handlers.
  case 18: return focus ? QMX_SUCCESS : static_cast<QMX_Status>(XP_NOT_MINE);
  case 6: return MoveHighlight(XP_KEY_UP_BIT);
  case 7: return MoveHighlight(XP_KEY_DOWN_BIT);
  case 20: {
    if (!focus) return WTK_KEY_IGNORED;
    const QMX_Status s = ObjInfo_Close();
    if (qmx_IsFatal(s)) return s;
    return ut_CallSlot(drch_GetUpcalls()->backToPlan, QMX_SUCCESS);
  }
  case 21:
    // The same key has two uses: details when the list has the focus, otherwise opening the list.
    if (focus && WhichTBox == 1) return Details_Open();
    return ObjInfo_Open(cursor);
  default: {
    if (!focus) return XP_NOT_MINE;
    const QMX_Status s = ObjInfo_Close();
    // Any other key closes the list, and XP_LIST_CLOSED lets the caller tell this from a key that
    // was handled.
    return qmx_IsFatal(s) ? s : XP_LIST_CLOSED;
  }
  }
}
