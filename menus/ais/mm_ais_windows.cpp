// The AIS windows' descriptions and their small drawing helpers.
#include "menus/ais/mm_ais_windows.h"

#include "menus/datawindows/mm_table_window.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kBlue = 0x000E;

template <int N>
int32_t Copy(std::initializer_list<AiswItem> from, AiswItem (&to)[N])
{
  return mtw_Copy(from, to, N);
}

WidgetInit Head(const AiswItem &i) { return WidgetInit{i.x, i.y, i.w, i.h, 0, i.c0, i.c1}; }

constexpr AiswItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id, uint16_t bg = kWhite,
                     uint16_t fg = kBlack)
{
  return AiswItem{x, y, w, h, font, id, bg, fg};
}
constexpr AiswItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return AiswItem{x, y, w, h, 0, 0}; }
// A text field: place, font, kind, length, decimals.
constexpr AiswItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, uint8_t kind, int32_t length,
                     int32_t decimals)
{
  return AiswItem{x, y, w, h, font, length, static_cast<uint16_t>(decimals), kind};
}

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
  if (w->created) return QMX_SUCCESS;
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
  if (!qmx_IsFatal(st)) st = WN_DASetGMode(&w->win, area, GR_MODE_COPY, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DASetColor(&w->win, area, &ink, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DAPrintString(&w->win, area, &record, &at, text, &scrfull);
  return st;
}

QMX_Status aisw_Fill(AisWindow *w, int32_t area, const RectRecord &r, uint16_t colour)
{
  const ColorRecord fill = {WDA_DRAW, colour};
  QMX_Status st = WN_DASetGMode(&w->win, area, GR_MODE_COPY, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DASetColor(&w->win, area, &fill, &scrfull);
  if (!qmx_IsFatal(st)) st = WN_DADrawRectangle(&w->win, area, &r, &scrfull);
  return st;
}

// ---- The windows ---------------------------------------------------------------------------------

// The list: a title bar, the column heads, the rows' draw area and a line
// under the heads.
AisWindow ListTarWinWD({0,
                        0,
                        480,
                        234,
                        0,
                        4,
                        {L(0, 214, 480, 20, 4, 798, kBlue, kWhite), L(2, 194, 110, 20, 13, 611),
                         L(111, 194, 70, 20, 13, 790), L(182, 194, 70, 20, 13, 791), L(254, 194, 110, 20, 13, 800),
                         L(364, 194, 90, 20, 13, 801)},
                        {},
                        {A(0, 0, 480, 186)},
                        {A(0, 189, 480, 0)},
                        {}});

// The details: two columns of labels with the values' draw areas beside
// them, the MMSI in the header. The window takes the whole screen: 25
// pixels up, it left the chart's foot (the cursor's hint, a strip of chart,
// the foot of the data column) showing under its last rows. The right
// values' column is 140 pixels wide, as a destination of 20 characters
// needs, and ends at the screen's edge: the label columns (14 characters)
// and the left values' column (a status of 22 small characters) are as
// narrow as their texts allow.
AisWindow TargetWinWD({0,
                       0,
                       480,
                       234,
                       0,
                       4,
                       {L(2, 200, 96, 14, 3, 792),   L(2, 186, 96, 14, 3, 793),
                        L(2, 172, 96, 14, 3, 802),   L(2, 158, 96, 14, 3, 95),
                        L(2, 144, 96, 14, 3, 96),    L(2, 130, 96, 14, 3, 794),
                        L(2, 116, 96, 14, 3, 791),   L(2, 102, 96, 14, 3, 611),
                        L(2, 88, 96, 14, 3, 803),    L(2, 74, 96, 14, 3, 790),
                        L(2, 60, 96, 14, 3, 804),    L(2, 46, 96, 14, 3, 800),
                        L(2, 32, 96, 14, 3, 805),    L(240, 200, 98, 14, 3, 806),
                        L(240, 186, 98, 14, 3, 807), L(240, 172, 98, 14, 3, 808),
                        L(240, 158, 98, 14, 3, 809), L(240, 144, 98, 14, 3, 788),
                        L(240, 130, 98, 14, 3, 789), L(240, 116, 98, 14, 3, 810),
                        L(240, 102, 98, 14, 3, 811), L(2, 214, 180, 20, 4, 799, kBlue, kWhite)},
                       {},
                       {A(98, 27, 138, 187), A(340, 27, 140, 187), A(182, 214, 298, 20)},
                       {A(237, 0, 0, 233)},
                       {}});

// The limit dialogs: a title, the value field(s) and their unit marks.
AisWindow AISCpaWinWD({130,
                       92,
                       220,
                       50,
                       786,
                       4,
                       {},
                       {L(137, 10, 20, 20, 13, 16)},
                       {},
                       {},
                       {F(80, 8, 55, 20, 4, TextFieldKind::Decimal, 4, 2)}});
AisWindow AISTCpaWinWD({130,
                        92,
                        220,
                        50,
                        787,
                        4,
                        {},
                        {L(105, 8, 8, 20, 13, 14), L(138, 8, 8, 20, 13, 36)},
                        {},
                        {},
                        {F(80, 8, 25, 20, 4, TextFieldKind::Integer, 2, 0),
                         F(113, 8, 25, 20, 4, TextFieldKind::Integer, 2, 0)}});
