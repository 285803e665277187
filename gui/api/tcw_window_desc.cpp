// Building a window's toolkit description from its widget tables.
#include "gui/api/tcw_window_desc.h"

#include "gui/api/wn_api.h"

namespace {

constexpr uint16_t kBlack = 0x0000;

// Stores at most N items. Entries beyond that are not written but add to *dropped, which runs on
// across the tables, so an overfull table loses its last entries and the count shows it. With N =
// 4 and six entries it returns 4 and adds 2.
template <int N>
int32_t Copy(std::initializer_list<TcwItem> from, TcwItem (&to)[N], int32_t *dropped)
{
  int32_t n = 0;
  for (const TcwItem &i : from) {
    if (n < N)
      to[n++] = i;
    else
      ++*dropped;
  }
  return n;
}

// Colour 0 is the widget's background, colour 1 its text or line.
WidgetInit Head(const TcwItem &i, uint32_t attribute, uint16_t text, uint16_t back)
{
  // WidgetInit takes the background before the text colour, the reverse of this function's own
  // parameter order.
  return WidgetInit{i.x, i.y, i.w, i.h, attribute, back, text};
}

}  // namespace

// Each table's count goes in n at its widget class number minus 2, the same index tcw_Create uses
// for the toolkit's arrays.
TcaWindow::TcaWindow(const TcwSpec &s) : x(s.x), y(s.y), w(s.w), h(s.h), background(s.background)
{
  using namespace WidgetClass;
  n[LangLabel - 2] = Copy(s.lang, lang, &dropped);
  n[TextLabel - 2] = Copy(s.text, text, &dropped);
  n[TextArea - 2] = Copy(s.textAreas, textAreas, &dropped);
  n[DrawArea - 2] = Copy(s.areas, areas, &dropped);
  n[GBitmap - 2] = Copy(s.bitmaps, bitmaps, &dropped);
  n[Line - 2] = Copy(s.lines, lines, &dropped);
  n[Rectangle - 2] = Copy(s.rects, rects, &dropped);
  // The rules and frames are one pixel wide: the toolkit's line runs from
  // its corner to the opposite one, a pixel beyond the rectangle it is
  // clipped to, so each is made a filled rectangle of its own size.
  for (int32_t i = 0; i < n[Line - 2]; ++i) {
    // Converted lines go in after the spec's own rectangles and share their TCW_RECTS slots, so
    // the rectangles must be copied first. Those that find no slot count as dropped.
    if (n[Rectangle - 2] < TCW_RECTS)
      rects[n[Rectangle - 2]++] = lines[i];
    else
      ++dropped;
  }
  // With the count at zero, tcw_Create binds no Line widgets and the rules are not drawn twice.
  n[Line - 2] = 0;
  n[UpdField - 2] = Copy(s.fields, fields, &dropped);
  n[TextField - 2] = Copy(s.textFields, textFields, &dropped);
  n[ProgBar - 2] = Copy(s.bars, bars, &dropped);
}

// Fills the init records from the item tables, then hands them to the toolkit. A second call after
// success changes nothing. The info block points into *w itself, at its pixels, records, handles
// and objects, so *w must stay at the same address while the toolkit uses them.
QMX_Status tcw_Create(TcaWindow *w)
{
  using namespace WidgetClass;
  if (w->created) return QMX_SUCCESS;
  const uint16_t bg = w->background;
  // Each row takes (w + 1) / 2 elements, so an odd width rounds up: 101 by 10 gives 51 * 10 = 510.
  w->pixels.assign(static_cast<size_t>((w->w + 1) / 2 * w->h), 0);
  w->init = WinInit{w->x, w->y, w->w, w->h, 1, 0,
                    83,   0,    0,    0,    0, {bg, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}};
  w->info = WindowInfo{};
  w->info.pixels = w->pixels.data();
  w->info.init = &w->init;
  // A negative back means the item takes the window's background.
  auto back = [bg](const TcwItem &t) { return t.back < 0 ? bg : static_cast<uint16_t>(t.back); };
  for (int32_t i = 0; i < w->n[LangLabel - 2]; ++i) {
    const TcwItem &t = w->lang[i];
    w->langInit[i] = LabelInitRecord{Head(t, 0, t.colour, back(t)), t.font, 1, 1, 0, t.id};
  }
  for (int32_t i = 0; i < w->n[TextLabel - 2]; ++i) {
    const TcwItem &t = w->text[i];
    w->textInit[i] = LabelInitRecord{Head(t, 0, t.colour, back(t)), t.font, 1, 1, 0, t.id};
  }
  for (int32_t i = 0; i < w->n[TextArea - 2]; ++i) {
    const TcwItem &t = w->textAreas[i];
    w->textAreaInit[i] = TextAreaInitRecord{Head(t, 0, t.colour, back(t)), 0, 0, 0, 0, back(t), t.colour};
  }
  for (int32_t i = 0; i < w->n[DrawArea - 2]; ++i) {
    const TcwItem &t = w->areas[i];
    w->areaInit[i] = DrawAreaInitRecord{Head(t, 0, t.colour, back(t)), 0, 0, 0, 0, back(t), t.colour};
  }
  for (int32_t i = 0; i < w->n[GBitmap - 2]; ++i) {
    const TcwItem &t = w->bitmaps[i];
    GBitmapInitRecord &b = w->bitmapInit[i];
    // The background passed here equals transpColour below; the two should change together.
    b.head = Head(t, 0x02000001u, bg, 0xFFFF);
    // Both values are cut to a byte, so an id of 256 would become 0.
    b.bitmap = {static_cast<uint8_t>(t.id), static_cast<uint8_t>(t.width), 1, 1};
    b.transpOn = 1;
    b.transpColour = 0xFFFF;
  }
  for (int32_t i = 0; i < w->n[Line - 2]; ++i)
    w->lineInit[i] = LineInitRecord{Head(w->lines[i], uint32_t{WDG_LINE_SINGLE} | uint32_t{WTK_ATTR_PATTERNS_OFF},
                                         w->lines[i].colour, w->lines[i].colour),
                                    0, 1, 1};
  for (int32_t i = 0; i < w->n[Rectangle - 2]; ++i) {
    const TcwItem &t = w->rects[i];
    RectangleInitRecord &r = w->rectInit[i];
    r = RectangleInitRecord{};
    r.borderZoomX = r.borderZoomY = 1;
    r.fillZoomX = r.fillZoomY = 1;
    // Colour 0 selects a frame, so it cannot ask for a black fill. A one-pixel rule of colour 0
    // also comes this way, and its border alone covers it.
    if (t.colour == 0) {
      // A frame: a one-pixel black border (border code 8), nothing filled.
      r.head = Head(t, 0x02000408u, kBlack, kBlack);
      r.borderPattern = 0;
      r.fillIndex = 8;
      r.frame4 = kBlack;
    } else {
      r.head = Head(t, 0x02000400u, t.colour, t.colour);
      r.borderPattern = 8;
      r.fillIndex = 0;
    }
  }
  for (int32_t i = 0; i < w->n[UpdField - 2]; ++i) {
    const TcwItem &f = w->fields[i];
    w->fieldInit[i] = UpdFieldInitRecord{Head(f, 0, f.colour, back(f)), f.font, 0,       0,
                                         static_cast<uint8_t>(f.id),    f.base, f.width, f.decimals};
  }
  for (int32_t i = 0; i < w->n[TextField - 2]; ++i) {
    const TcwItem &f = w->textFields[i];
    TextFieldInitRecord &t = w->textFieldInit[i];
    t = TextFieldInitRecord{};
    // Text fields use the window background directly; the item's own back value is ignored here.
    t.head = Head(f, 0, f.colour, bg);
    t.font = f.font;
    t.monthNamesId = f.base;
    t.kind = static_cast<uint8_t>(f.id);
    t.length = f.width;
    t.cursorColour = 0x001F;
    t.cursorTextColour = 0xFFFF;
  }
  for (int32_t i = 0; i < w->n[ProgBar - 2]; ++i) {
    const TcwItem &b = w->bars[i];
    ProgBarInitRecord &r = w->barInit[i];
    r = ProgBarInitRecord{};
    r.head = Head(b, uint32_t{WPB_FROM_LEFT} | 0x08u, b.colour, back(b));
    // The item's width is the top of the value range, not a size in pixels; the bar's size comes
    // from w and h in the head.
    r.maxValue = b.width;
    r.minValue = 0;
    r.step = 1;
    r.borderColour = kBlack;
  }
  // Classes without items keep the zeroed entries from WindowInfo{}. The slot depends on the class
  // alone, so the order of the calls below does not matter.
  auto bind = [&](int32_t cls, const void *inits, WidgetHandle *handles, void *objects) {
    const int32_t k = cls - 2;
    if (w->n[k] == 0) return;
    w->info.counts[k] = w->n[k];
    w->info.inits[k] = inits;
    w->info.handles[k] = handles;
    w->info.objects[k] = objects;
  };
  bind(TextLabel, w->textInit, w->textH, w->textO);
  bind(LangLabel, w->langInit, w->langH, w->langO);
  bind(TextArea, w->textAreaInit, w->textAreaH, w->textAreaO);
  bind(DrawArea, w->areaInit, w->areaH, w->areaO);
  bind(GBitmap, w->bitmapInit, w->bitmapH, w->bitmapO);
  bind(Line, w->lineInit, w->lineH, w->lineO);
  bind(Rectangle, w->rectInit, w->rectH, w->rectO);
  bind(UpdField, w->fieldInit, w->fieldH, w->fieldO);
  bind(TextField, w->textFieldInit, w->textFieldH, w->textFieldO);
  bind(ProgBar, w->barInit, w->barH, w->barO);
  w->win = ToolkitWindow{};
  const QMX_Status st = WN_WinCreate(&w->win, &w->info);
  // A non-fatal status still counts as created and is returned to the caller. After a fatal one
  // the flag stays clear, so the next call rebuilds everything from the item tables.
  if (!qmx_IsFatal(st)) w->created = 1;
  return st;
}
