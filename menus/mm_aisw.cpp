// The table windows' creation and their small drawing helpers.
#include "menus/mm_aisw.h"

#include "menus/mm_table_window.h"

namespace {

// Builds a toolkit window from an AisWindow's item tables and draws text and rectangles in its
// draw areas. The constructor copies the tables into fixed arrays; aisw_Create turns them into
// init records and binds these into info, from which mtw_Finish creates win. Opening creates the
// window on first need, and closing keeps it for the next opening.
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;

template <int N>
int32_t Copy(std::initializer_list<AiswItem> from, AiswItem (&to)[N])
{
  // N comes from the destination array, so surplus items are dropped silently: a 25th language
  // label leaves nLang at 24.
  return mtw_Copy(from, to, N);
}

WidgetInit Head(const AiswItem &i) { return WidgetInit{i.x, i.y, i.w, i.h, 0, i.c0, i.c1}; }

}  // namespace

AisWindow::AisWindow(const AiswSpec &s) : x(s.x), y(s.y), w(s.w), h(s.h), titleId(s.titleId), titleFont(s.titleFont)
{
  nLang = Copy(s.lang, lang);
  nText = Copy(s.text, text);
  nAreas = Copy(s.areas, areas);
  nLines = Copy(s.lines, lines);
  nFields = Copy(s.fields, fields);
}

QMX_Status aisw_Create(AisWindow *w)
{
  // Set only once creation worked, so a failed attempt is rebuilt from the start on the next call.
  if (w->created) return QMX_SUCCESS;
  // Must precede the binds below, because it resets info. It also stores pointers to w's own
  // members there, so w must not be copied or moved afterwards.
  mtw_Begin(w,
            WinInit{w->x,
                    w->y,
                    w->w,
                    w->h,
                    1,
                    w->titleId ? 1 : 0,
                    w->titleId ? w->titleId : 83,
                    w->titleFont,
                    0,
                    0,
                    0,
                    {kWhite, kBlack, kBlue, kWhite, kBlack, kBlack, kBlack, kBlack}},
            Head);
  for (int32_t i = 0; i < w->nLines; ++i) {
    const AiswItem &l = w->lines[i];
    w->lineInit[i] = LineInitRecord{WidgetInit{l.x, l.y, l.w, l.h, WDG_LINE_SINGLE, kBlack, kBlack}, 0, 1, 1};
  }
  for (int32_t i = 0; i < w->nFields; ++i) {
    const AiswItem &f = w->fields[i];
    // Here c0 and c1 are not colours: an entry that omits c0 passes its default, 65535, as the
    // decimals.
    w->fieldInit[i] = TextFieldInitRecord{WidgetInit{f.x, f.y, f.w, f.h, 0, kWhite, kBlack},
                                          f.font,
                                          0,
                                          0,
                                          0,
                                          static_cast<uint8_t>(f.c1),
                                          f.id,
                                          f.c0,
                                          kBlue,
                                          kWhite};
  }
  wtk_BindClass(&w->info, WidgetClass::Line, w->nLines, w->lineInit, w->lineH, w->lineO);
  wtk_BindClass(&w->info, WidgetClass::TextField, w->nFields, w->fieldInit, w->fieldH, w->fieldO);
  return mtw_Finish(w);
}

QMX_Status aisw_Open(AisWindow *w) { return mtw_Open(w, aisw_Create); }

QMX_Status aisw_Close(AisWindow *w) { return mtw_Close(w); }

QMX_Status aisw_Print(AisWindow *w, int32_t area, int32_t font, int32_t x, int32_t y, uint16_t colour, const char *text)
{
  const FontRecord record = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  const TranspRecord transparent = {1, 0x0000};
  const ColorRecord ink = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetTransparency(&w->win, area, &transparent);
  // A fatal status skips the remaining calls; a lesser one is overwritten by the next call's
  // result.
  if (!qmx_IsFatal(st)) st = WN_DASetGMode(&w->win, area, GR_MODE_COPY, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DASetColor(&w->win, area, &ink, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DAPrintString(&w->win, area, &record, &at, text, &scrfull);
  return st;
}

QMX_Status aisw_Fill(AisWindow *w, int32_t area, const RectRecord &r, uint16_t colour)
{
  const ColorRecord fill = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetGMode(&w->win, area, GR_MODE_COPY, &scrfull);
  // The rectangle call takes no colour, so it is set first.
  if (!qmx_IsFatal(st)) st = WN_DASetColor(&w->win, area, &fill, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DADrawRectangle(&w->win, area, &r, &scrfull);
  return st;
}
