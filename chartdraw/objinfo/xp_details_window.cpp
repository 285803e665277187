// The details window: the class and every stored attribute of the object
// highlighted in the object list, one attribute value a line, with a
// highlight bar and left and right paging of long lines.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/records/ch2_attr.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_infowin.h"
#include "chartdraw/objinfo/xp_lang_tables.h"
#include "chartdraw/objinfo/xp_objinfo.h"

// Shows one object of the list in a window of its own and lets the keys move through it.
// Details_Open picks the object under the list cursor, Fill writes its lines into the text box,
// Shift copies them into gShown from the horizontal offset on, and DrawAndHighlight paints those
// copies. Details_KeyProcess moves the highlight or the offset and redraws, or closes the window
// and returns to the list. WhichTBox is 2 while the details are open and goes back to 1 when they
// close.
TextBox DetailsTBox;
int32_t DetailsHighlight = 0;

namespace {

namespace TE = ToolkitEvent;

uint32_t DetailsTBoxMem[240 * 160 / 2];

enum : int32_t {
  kFont = 12,
  kNameFont = 11,
  kMargin = 14,
  kUnknown = 3,
  kNoData = 2,
  // Negative, so it can never pass for a position in a list.
  kNoList = -99,
  kABRCHR = 152,
  kCATSER = 204,
  kStoredText = 15
};
enum : uint16_t { kBackground = 0xFFFF, kText = 0x000E, kHighlight = 0x0000, kHighlightText = 0xFFFF };

bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }
TextBox &Box() { return DetailsTBox; }
WidgetHandle *Area() { return &DetailsTBox.areaHandle; }
ScreenContext *Screen() { return DetailsTBox.screen; }

const FontDescriptor *Font(int32_t slot) { return slot >= 0 && slot < GR_FONT_SLOTS ? FontsRack[slot] : nullptr; }
// The fixed width and height stand in while a font slot is empty, which also keeps the divisions
// by them away from zero.
int32_t FontWidth(int32_t slot) { return Font(slot) != nullptr ? Font(slot)->maxWidth : 8; }
int32_t Pitch() { return (Font(kFont) != nullptr ? Font(kFont)->height : 11) + 6; }

// The shown texts of the lines, shifted by the horizontal offset.
char gShown[XP_TB_LINES][XP_TB_LINE_CHARS];
// The object the details show, in the object list.
int32_t gObject = 0;

QMX_Status AreaDim(int32_t dim[2])
{
  return FunCallProcessEventTable[Area()->cls](Area(), TE::GetDimension, nullptr, dim, Screen());
}

// The value text of one entry, chosen by the kind of the stored value.
void ValueText(const ObjectInfoRecord &r, int32_t entry, int32_t listIndex, char *out)
{
  const AttributeValue &v = r.values[entry];
  const uint16_t code = r.codes[entry];
  const char letter = ch2_GetAttributeStorageType(code);
  const char *noData = xp_GetLangSystemTextResourcesTerminatedString(kNoData);
  out[0] = '\0';
  // This storage type prints the "unknown" text whatever value is stored.
  if (letter == 'G') {
    std::snprintf(out, XP_SENTENCE, "%s", xp_GetLangSystemTextResourcesTerminatedString(kUnknown));
    return;
  }
  switch (v.kind) {
  case 7: {  // a stored text
    // The precision limits the read as well as the output, so the stored bytes need no terminator
    // within the first 15.
    std::snprintf(out, XP_SENTENCE, "%.*s", static_cast<int>(kStoredText), reinterpret_cast<const char *>(v.bytes));
    return;
  }
  // The class of entry 0 selects the text source, even when the attribute belongs to a later
  // object of the record.
  case 8: xp_GetResourceText(r.codes[0], v.value, out); return;
  case 4:
    // These storage types can carry a depth unit, so number and label come from xp_ConvertUnits.
    // Other reals print the number alone.
    if (letter == 'H' || letter == 'J' || letter == 'K' || letter == 'M') {
      char number[XP_SENTENCE] = {}, unit[XP_SENTENCE] = {};
      xp_ConvertUnits(&r, entry, number, unit);
      const std::string text = std::string(number) + " " + unit;
      std::snprintf(out, XP_SENTENCE, "%s", text.c_str());
    } else {
      char number[64] = {};
      xp_FormatPhraseNumber(xp_RealOfValue(&v), number);
      std::snprintf(out, XP_SENTENCE, "%s", number);
    }
    return;
  case 5:
  case 6: std::snprintf(out, XP_SENTENCE, "%u", v.value); return;
  case 2: {
    // The stored count is capped at the array size, and a listIndex outside the list ends up as
    // the "no data" text.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(v.value), XP_LIST_VALUES);
    const char *t = listIndex >= 0 && listIndex < n ? xp_ch2_GetAttributeEnumText(code, v.bytes[listIndex]) : nullptr;
    std::snprintf(out, XP_SENTENCE, "%s", t != nullptr && t[0] != '\0' ? t : noData);
    return;
  }
  case 1: {
    const char *t = xp_ch2_GetAttributeEnumText(code, v.value & 0xFF);
    std::snprintf(out, XP_SENTENCE, "%s", t != nullptr && t[0] != '\0' ? t : noData);
    return;
  }
  default: std::snprintf(out, XP_SENTENCE, "%s", noData); return;
  }
}

}  // namespace

// The line of one entry: the class text, or two blanks, the attribute's
// long name, ": " and the value.
QMX_Status xp_GetDetailedLanguageStrings(const ObjectInfoRecord *r, int32_t entry, int32_t listIndex, char *out)
{
  out[0] = '\0';
  if (r->kinds[entry] == 0) {
    std::snprintf(out, XP_TB_LINE_CHARS, "%s", xp_ch2_GetS57CodeTextShortDescription(r->codes[entry]));
    return QMX_SUCCESS;
  }
  char value[XP_SENTENCE] = {};
  ValueText(*r, entry, listIndex, value);
  const bool portGuide = r->codes[0] == XP_PORT_GUIDE;
  const char *name = portGuide ? "" : xp_GetExtendS57AttributeEncodingText(r->codes[entry]);
  const int32_t indent = portGuide ? 1 : 2;
  // A value too long for a line leaves the line empty, though Fill still counts it. The name is
  // not part of this test; the snprintf below cuts a line that gets too long with it.
  if (static_cast<int32_t>(std::strlen(value)) + indent + 3 >= XP_TB_LINE_CHARS) return QMX_SUCCESS;
  const std::string line = portGuide ? " " + std::string(value) : "  " + std::string(name) + ": " + value;
  std::snprintf(out, XP_TB_LINE_CHARS, "%s", line.c_str());
  return QMX_SUCCESS;
}

namespace {

// Writes the lines of the chosen object into the text box and returns their number. *widest gets
// the length of the longest line in characters, which sets the range of the horizontal paging.
int32_t Fill(int32_t *widest)
{
  const ObjectInfoRecord &r = ObjectInfoListCtx.objects[gObject];
  int32_t n = 0;
  *widest = 0;
  auto add = [&](int32_t entry, int32_t listIndex) {
    if (n >= XP_TB_LINES) return;  // the store is full: the rest is left out
    xp_GetDetailedLanguageStrings(&r, entry, listIndex, Box().text[n]);
    Box().lines[n] = {0, n, 0, 0};
    *widest = std::max<int32_t>(*widest, static_cast<int32_t>(std::strlen(Box().text[n])));
    ++n;
  };
  for (int32_t e = 0; e < r.count && e < XP_MAX_ENTRIES; ++e) {
    // Leaves out two attributes. The kind test matters because a class entry may have the same
    // code number, and its line must stay.
    if (r.kinds[e] != 0 && (r.codes[e] == kABRCHR || r.codes[e] == kCATSER)) continue;
    if (r.kinds[e] != 0 && r.values[e].kind == 2) {
      const int32_t values = std::min<int32_t>(static_cast<int32_t>(r.values[e].value), XP_LIST_VALUES);
      // Each list value gets its own line with the attribute name repeated: three values give
      // three lines, an empty list none.
      for (int32_t k = 0; k < values; ++k) add(e, k);
    } else {
      add(e, kNoList);
    }
  }
  return n;
}

void Shift()
{
  const int32_t k = Box().horz.position;
  for (int32_t i = 0; i < XP_TB_LINES; ++i) {
    // Offsets 0 and 1 both start at the first character; offset 5 starts at index 4.
    const int32_t from = std::max(k, 1) - 1;
    const int32_t length = static_cast<int32_t>(strnlen(Box().text[i], XP_TB_LINE_CHARS));
    std::strcpy(gShown[i], from < length ? Box().text[i] + from : "");
  }
}

// Prints the part up to the first colon in the name font and the rest in the value font. A line
// with no colon left, such as a class line or one shifted past its colon, is printed whole in the
// value font.
QMX_Status PrintLine(int32_t line, int32_t y, uint16_t colour)
{
  const char *text = gShown[line];
  const char *colon = std::strchr(text, ':');
  if (colon == nullptr) return xp_PrintStringOnDrawArea(Area(), Screen(), kFont, 5, y, colour, XP_TRANSPARENT, text);
  char name[XP_TB_LINE_CHARS] = {};
  const int32_t nameLength = static_cast<int32_t>(colon - text) + 1;
  std::memcpy(name, text, static_cast<size_t>(nameLength));
  const char *value = colon + 1;
  // The blank after the colon is skipped because the value's x position already leaves a gap. That
  // position assumes the widest character throughout: 8 characters of width 8 put the value at 10
  // + 64 = 74.
  if (*value == ' ') ++value;
  QMX_Status s = xp_PrintStringOnDrawArea(Area(), Screen(), kNameFont, 5, y, colour, XP_TRANSPARENT, name);
  if (!Fatal(s))
    s = xp_PrintStringOnDrawArea(Area(), Screen(), kFont, 10 + FontWidth(kNameFont) * nameLength, y, colour,
                                 XP_TRANSPARENT, value);
  return s;
}

// Paints the background, then the lines from first on, then the bar. y grows upwards, so row r
// lies at the area height less r pitches: with height 160 and pitch 17 the texts start at 146, 129
// and so on.
QMX_Status DrawAndHighlight(int32_t first, int32_t highlight)
{
  int32_t dim[2] = {0, 0};
  QMX_Status s = AreaDim(dim);
  if (!Fatal(s)) s = xp_DrawActiveRect(Area(), Screen(), 0, 0, dim[0], dim[1], kBackground);
  const int32_t total = std::min(Box().vert.total, static_cast<int32_t>(XP_TB_LINES));
  const int32_t rows = std::max(Box().vert.visible, 1);
  for (int32_t r = 1; first + r - 1 < total && r <= rows && !Fatal(s); ++r)
    s = PrintLine(first + r - 1, dim[1] - r * Pitch() + 3, kText);
  if (Fatal(s) || total == 0) return s;
  // Row of the highlighted line counted from 1: highlight 7 with first 3 is row 5.
  const int32_t row = std::min(highlight - first + 1, rows);
  s = xp_DrawActiveRect(Area(), Screen(), 0, dim[1] - row * Pitch(), dim[0], Pitch(), kHighlight);
  // The bar has covered the line printed in the loop, so it is printed again in the highlight
  // colour.
  if (!Fatal(s)) s = PrintLine(highlight, dim[1] - row * Pitch() + 3, kHighlightText);
  return s;
}

QMX_Status Redraw()
{
  Shift();
  const int32_t rows = std::max(Box().vert.visible, 1);
  // Scrolls just far enough to keep the highlight on the last row: with 8 rows, highlight 10 gives
  // first 3, while highlights 0 to 7 give 0.
  const int32_t first = DetailsHighlight < rows ? 0 : DetailsHighlight - rows + 1;
  return DrawAndHighlight(first, DetailsHighlight);
}

QMX_Status FlashHighlight(int32_t direction)
{
  const int32_t next = DetailsHighlight + (direction == XP_KEY_DOWN_BIT ? 1 : -1);
  // At either end the highlight stays where it is and nothing is redrawn.
  if (next < 0 || next >= Box().vert.total) return QMX_SUCCESS;
  DetailsHighlight = next;
  return Redraw();
}

QMX_Status HorzMovePage(int32_t direction)
{
  TextBox &box = Box();
  const int32_t visible = box.horz.visible, widest = box.horz.total;
  // Nothing to page when the longest line fits.
  if (widest <= visible) return QMX_SUCCESS;
  int32_t &offset = box.horz.position;
  if (direction == XP_KEY_RIGHT_BIT) {
    const int32_t length = static_cast<int32_t>(std::strlen(box.text[DetailsHighlight]));
    // Pages right only while the highlighted line reaches the edge of the view: with 25 visible, a
    // line of 30 moves on from offset 4 but not from offset 6. The step then stops at widest -
    // visible, so the longest line still fills the view.
    if (length < visible + offset) return QMX_SUCCESS;
    offset = std::min(offset + box.horz.step, widest - visible);
  } else {
    if (offset <= 0) return QMX_SUCCESS;
    offset = std::max(offset - box.horz.step, 0);
  }
  QMX_Status s = wex_SBHScroll(&box.hbar, 0x100, box.screen);
  return Fatal(s) ? s : Redraw();
}

QMX_Status MoveHighlight(int32_t direction)
{
  TextBox &box = Box();
  if (!DATBox_WithFocus(&box)) return WTK_KEY_IGNORED;
  int32_t off = 0, on = 1;
  // Refreshing is off while bar, box and text change, then one Refresh shows the finished result.
  QMX_Status s = DATBox_WindowEvent(&box, TE::SetRefreshMode, &off, nullptr);
  if (!Fatal(s) && (direction == XP_KEY_UP_BIT || direction == XP_KEY_DOWN_BIT)) {
    s = DATBox_VertMoveLine(&box, direction);
    if (!Fatal(s)) s = FlashHighlight(direction);
  } else if (!Fatal(s)) {
    s = HorzMovePage(direction);
  }
  if (!Fatal(s)) s = DATBox_WindowEvent(&box, TE::SetRefreshMode, &on, nullptr);
  if (!Fatal(s)) s = DATBox_WindowEvent(&box, TE::Refresh, nullptr, nullptr);
  return s;
}

// Counted in characters of the font's greatest width, after taking off the margin: 214 pixels at
// width 8 give 25.
int32_t VisibleWidth() { return (DetailsTBox.areaInit.head.width - kMargin) / FontWidth(kFont); }
int32_t VisibleRows() { return std::max((DetailsTBox.areaInit.head.height) / Pitch(), 1); }

// Back to the list: it takes the keys again.
QMX_Status BackToList()
{
  ObjectInfoTBox.state = XP_TB_READY;
  QMX_Status s = Details_Close();
  if (!Fatal(s)) s = DATBox_Command(&ObjectInfoTBox, 4);
  return s;
}

}  // namespace

QMX_Status Details_Init(void)
{
  QMX_Status s = DATBox_Create(&DetailsTBox, DetailsTBoxMem, &scrfull, -99, 0, XP_ARROW_SET, 240, 160);
  if (Fatal(s)) return s;
  int32_t pos[2] = {160, 4};
  s = DATBox_WindowEvent(&DetailsTBox, TE::SetPosition, pos, nullptr);
  if (Fatal(s)) return s;
  // The last two arguments are the widest line and the number of lines, both 0 until Details_Open
  // fills the box.
  return DATBox_Init(&DetailsTBox, 0xA0000000u, kFont, VisibleWidth(), VisibleRows(), 1, 0, 1, 0, 0, 0);
}

QMX_Status Details_Open(void)
{
  if (ObjectInfoListCtx.count == 0) return QMX_SUCCESS;
  // Position plus cursor is the line under the list cursor, and its key is the object number. Both
  // are clamped so that neither array is read outside its range.
  const int32_t line = std::clamp(ObjectInfoTBox.vert.position + ObjectInfoTBox.vert.cursor, 0, XP_TB_LINES - 1);
  gObject = std::clamp(ObjectInfoTBox.lines[line].key, 0, ObjectInfoListCtx.count - 1);
  WhichTBox = 2;
  QMX_Status s = DATBox_SetTitle(&ObjectInfoTBox, 0, 0, XP_TB_SHOWN);
  if (Fatal(s)) return s;
  int32_t widest = 0;
  // Has to run before DATBox_Init, which takes the line count and the greatest width.
  const int32_t lines = Fill(&widest);
  s = DATBox_Init(&DetailsTBox, 0xA0000000u, kFont, VisibleWidth(), VisibleRows(), 1, 0, 1, 0, widest, lines);
  if (Fatal(s)) return s;
  DetailsHighlight = 0;
  // DrawAndHighlight reads gShown, so the new lines must be copied there first.
  Shift();
  s = DrawAndHighlight(0, 0);
  // The top left corner of the screen.
  int32_t size[2] = {0, 0};
  if (!Fatal(s)) s = DATBox_WindowEvent(&DetailsTBox, TE::GetDimension, nullptr, size);
  // y is measured from below, so the window's height is subtracted to put its top edge at 234: a
  // height of 160 gives 74.
  int32_t pos[2] = {0, 234 - size[1]};
  if (!Fatal(s)) s = DATBox_WindowEvent(&DetailsTBox, TE::SetPosition, pos, nullptr);
  if (!Fatal(s)) s = DATBox_Command(&DetailsTBox, 4);
  return s;
}

QMX_Status Details_Close(void)
{
  WhichTBox = 1;
  const QMX_Status s = DATBox_Command(&DetailsTBox, 2);
  // Other non-fatal statuses are reported as plain success.
  return Fatal(s) ? s : QMX_SUCCESS;
}

QMX_Status Details_KeyProcess(int32_t keyEvent, int32_t)
{
  // 4 to 7 move within the window, 20 closes both windows and calls backToPlan, and the listed
  // events with no action are swallowed. Any other event closes the details and returns to the
  // list.
  switch (keyEvent) {
  case 3:
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
  case 21: return QMX_SUCCESS;
  case 4: return MoveHighlight(XP_KEY_LEFT_BIT);
  case 5: return MoveHighlight(XP_KEY_RIGHT_BIT);
  case 6: return MoveHighlight(XP_KEY_UP_BIT);
  case 7: return MoveHighlight(XP_KEY_DOWN_BIT);
  case 20: {
    QMX_Status s = BackToList();
    if (!Fatal(s)) s = ObjInfo_Close();
    if (Fatal(s)) return s;
    return ut_CallSlot(drch_GetUpcalls()->backToPlan, QMX_SUCCESS);
  }
  default: {
    const QMX_Status s = BackToList();
    return Fatal(s) ? s : QMX_SUCCESS;
  }
  }
}
