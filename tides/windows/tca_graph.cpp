// The 24-hour graph: samples, range, curve, scales, cursor and 'now' line.
#include "tides/windows/tca_graph.h"

#include <cmath>
#include <cstdio>

#include "frontend/format/fe_time.h"
#include "kernel/navmaths/nv_units.h"
#include "tides/windows/tca_windows.h"
#include "frontend/task/fe_ctx.h"

// Three static records each hold one day of samples plus what is needed to draw them again. Values
// enter in base units through the add functions, which track the range as they go;
// tca_UpdateWinGraph then converts that range to the display unit and draws the curve, followed by
// the scales on a day graph. The samples stay in base units and are converted at each use. The
// cursor and 'now' lines are toggled on top by exclusive-or, so removing one needs the same slot,
// and for the cursor the same range, as drawing it did. Initialisation or a reset comes first,
// because it sets the capacity that tells the general-information graph from the day graphs.
GraphImage TideGraph, CurrentGraph, GInfoGphImage;

namespace {

// Leaves the calling function on a fatal status only; other statuses are dropped and drawing goes
// on. The do-while form makes it one statement, so it can follow an if without braces, and the
// name st_ keeps it apart from a caller's own st.
#define TCA_TRY(expr)                 \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kXorMode = 24;
const TranspRecord kTranspOn{1, 0}, kTranspOff{0, 0};

bool IsGInfo(const GraphImage *g) { return g->capacity == TCA_GINFO_SLOTS; }

// Rounds halves upward, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t Round(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// The colour is set on scrfull, whatever screen the caller draws to.
QMX_Status Colour(ToolkitWindow *w, int32_t area, uint16_t colour)
{
  const ColorRecord c{10, colour};
  return WN_DASetColor(w, area, &c, &scrfull);
}

}  // namespace

// Slot 50 is 750 minutes after midnight, 12:30, so the result is 123000.
double tca_SlotTime(int32_t slot) { return fe_MinsFETime(slot * 15); }

QMX_Status tca_InitGraphImage(GraphImage *graph, uint16_t graphArea, uint16_t yScaleArea, uint16_t xScaleArea,
                              int16_t labelArea, int32_t width, int32_t height, const FontRecord *scaleFont,
                              uint16_t yDivisions, int32_t kind)
{
  tca_ResetValGraph(graph);
  graph->graphArea = graphArea;
  graph->yScaleArea = yScaleArea;
  graph->xScaleArea = xScaleArea;
  graph->labelArea = labelArea;
  graph->width = width;
  graph->height = height;
  graph->scaleFont = *scaleFont;
  graph->yDivisions = yDivisions;
  graph->kind = kind;
  // Starts in the kind's base unit, which tca_SUB_ConvertValue passes through unchanged.
  graph->displayUnit = kind == TCA_KIND_TIDE ? TCA_UNIT_METRES : TCA_UNIT_KNOTS;
  graph->cursorIndex = graph->cursorShown = graph->nowSlot = graph->nowShown = 0;
  graph->nowTime = graph->cursorTime = 0.0;
  graph->cursorValue = TCA_MISSING;
  graph->cursorExtra = TCA_MISSING;
  graph->capacity = graph == &GInfoGphImage ? TCA_GINFO_SLOTS : TCA_DAY_SLOTS;
  return QMX_SUCCESS;
}

// A day graph is 193 pixels wide because 96 slots of 2 pixels end at x 192, and the cursor may
// stand on that last column. The general-information graph puts 384 samples on 192 pixels, two to
// a pixel.
QMX_Status tca_InitGraph(void)
{
  const FontRecord font{2, 1, 1, 0};
  tca_InitGraphImage(&TideGraph, 1, 3, 2, 1, 193, 117, &font, 7, TCA_KIND_TIDE);
  tca_InitGraphImage(&CurrentGraph, 1, 3, 2, 1, 193, 117, &font, 7, TCA_KIND_CURRENT);
  tca_InitGraphImage(&GInfoGphImage, 0, 2, 1, 1, 192, 100, &font, 10, TCA_KIND_TIDE);
  return QMX_SUCCESS;
}

// Empties the samples and the range but leaves the geometry, the display unit and the cursor and
// 'now' state alone; tca_ResetAllValGraph also clears that state.
QMX_Status tca_ResetValGraph(GraphImage *graph)
{
  graph->fillIndex = 0;
  graph->extraCount = 0;
  graph->maximum = graph->minimum = 0.0;
  // Every slot is missing until it is added: a graph filled only in part
  // never draws a stale day.
  for (int32_t i = 0; i < TCA_GRAPH_SLOTS; ++i) graph->sample[i] = graph->extra[i] = TCA_MISSING;
  graph->capacity = graph == &GInfoGphImage ? TCA_GINFO_SLOTS : TCA_DAY_SLOTS;
  return QMX_SUCCESS;
}

QMX_Status tca_ResetAllValGraph(void)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
  tca_ResetValGraph(g);
  // The flags are cleared without drawing, so lines still on screen are not removed here. The
  // graph area has to be cleared separately, or the next toggle no longer matches the screen.
  g->cursorIndex = g->cursorShown = g->nowSlot = g->nowShown = 0;
  return QMX_SUCCESS;
}

QMX_Status tca_AddValGraph(FrontEndDB *, double value, GraphImage *graph)
{
  const int32_t i = graph->fillIndex;
  if (i < 0 || i >= TCA_GRAPH_SLOTS) return QMX_SUCCESS;  // the record is full
  graph->sample[i] = value;
  // The first value replaces the 0.0 left by the reset; otherwise heights from 3 to 5 would get a
  // range that starts at 0.
  if (i == 0) graph->maximum = graph->minimum = value;
  if (value >= graph->maximum)
    graph->maximum = value;
  else if (value <= graph->minimum)
    graph->minimum = value;
  const bool ginfo = IsGInfo(graph);
  // The general-information graph receives 48 values at slots 0, 8, ... 376; tca_AddInterValGraph
  // fills the seven slots between each pair.
  graph->fillIndex += ginfo ? 8 : 1;
  // The segment that starts at slot 95 needs an end point, and the cursor can reach slot 96, so
  // the last value is repeated there.
  if (!ginfo && i == TCA_DAY_SLOTS - 1) graph->sample[TCA_DAY_SLOTS] = value;
  // Slot 376 takes the 48th value, and its copy in 384 closes the last interval for the
  // interpolation and the curve.
  if (ginfo && i == TCA_GINFO_SLOTS - 8) graph->sample[TCA_GINFO_SLOTS] = value;
  return QMX_SUCCESS;
}

QMX_Status tca_AddExtraValGraph(double value, GraphImage *graph)
{
  if (graph->extraCount < 0 || graph->extraCount >= TCA_GRAPH_SLOTS) return QMX_SUCCESS;
  graph->extra[graph->extraCount++] = value;
  // The count has already moved on, so this holds once slot 95 is filled; slot 96 then gets the
  // same closing copy as the samples.
  if (graph->extraCount == TCA_DAY_SLOTS) graph->extra[TCA_DAY_SLOTS] = value;
  return QMX_SUCCESS;
}

// Fills the gaps linearly: between 1.0 and 2.0 the first inserted sample is 1.125 and the seventh
// 1.875. All 48 values must have been added before, since a TCA_MISSING end would be blended in
// like any other number.
QMX_Status tca_AddInterValGraph(GraphImage *graph)
{
  for (int32_t k = 0; k < 48; ++k) {
    const double s = graph->sample[8 * k], t = graph->sample[8 * k + 8];
    for (int32_t j = 1; j < 8; ++j) graph->sample[8 * k + j] = s + (t - s) * 0.125 * j;
  }
  return QMX_SUCCESS;
}

double tca_SUB_ConvertValue(const GraphImage *graph, double value)
{
  switch (graph->displayUnit) {
  case TCA_UNIT_FEET: return nv_FeetMeters(value, 0);
  case TCA_UNIT_FATHOMS: return nv_FathomsMeters(value, 0);
  case TCA_UNIT_MPH: return nv_NMilesTMiles(value, 0);
  case TCA_UNIT_KMH: return nv_NMilesKilometers(value, 0);
  default: return value;
  }
}

// Expects maximum and minimum in the display unit already, while the samples are still in base
// units. The widened range is stored back because the value scale and the cursor's level line must
// use the same one; each further call widens it again.
QMX_Status tca_DrawGraph(ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  const int32_t area = g->graphArea;
  TCA_TRY(WN_SetFocus(window, 3, WidgetClass::DrawArea, area));
  TCA_TRY(WN_DASetGMode(window, area, 0, screen));
  if (g->capacity < 1) return QMX_SUCCESS;
  // The margin is 5 percent of the range at each end: 0 to 4 becomes -0.2 to 4.2. On 117 pixels a
  // value of 0 then lies at y 5 and a value of 4 at y 112.
  const double m = (g->maximum - g->minimum) * 0.5 / 10;
  g->maximum += m;
  g->minimum -= m;
  const double range = g->maximum - g->minimum;
  // When all samples are equal the margin is zero too, and 1.0 stands in to avoid dividing by
  // zero.
  const double scale = g->height / (range == 0.0 ? 1.0 : range);
  const bool ginfo = IsGInfo(g);
  const int32_t step = ginfo ? 2 : 1;
  for (int32_t i = 0; i < g->capacity; i += step) {
    const double a = g->sample[i], b = g->sample[i + step];
    // A segment needs both ends, so one missing sample leaves a gap on either side of it.
    if (a == TCA_MISSING || b == TCA_MISSING) continue;
    const int32_t y = Round(scale * (tca_SUB_ConvertValue(g, a) - g->minimum));
    const int32_t y2 = Round(scale * (tca_SUB_ConvertValue(g, b) - g->minimum));
    // The last two fields are the extent from the start point: 2 pixels across per day slot, or 1
    // pixel per two general-information samples.
    const DrawLineRecord line{ginfo ? i / 2 : 2 * i, y - 1, ginfo ? 1 : 2, y2 - y};
    TCA_TRY(WN_DADrawLine(window, area, &line, screen));
  }
  return QMX_SUCCESS;
}

// Cuts toward zero instead of rounding, so 2.999 reads 2.99. The sign appears only in the integer
// part.
void tca_SUB_ScaleLabel(double value, char *integerPart, char *hundredths)
{
  const double whole = std::trunc(value);
  const int32_t cents = std::abs(static_cast<int32_t>(std::trunc(value * 100)) % 100);
  // The integer part of -0.25 is 0 and would lose its sign, so "-0" is written with "25". At
  // -0.004 the hundredths are 0 and no sign is shown.
  if (value < 0 && value > -1 && cents != 0)
    std::snprintf(integerPart, 8, "%4s", "-0");
  else
    std::snprintf(integerPart, 8, "%4d", static_cast<int32_t>(whole));
  std::snprintf(hundredths, 8, "%02d", cents);
}

// Uses the range as it stands, so it runs after tca_DrawGraph has added the margins. Seven
// divisions give eight labels, the first at the minimum and the last at the maximum.
QMX_Status tca_DrawYScale(ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  const int32_t area = g->yScaleArea;
  TCA_TRY(WN_DAClearAll(window, area, screen));
  const double range = g->maximum - g->minimum == 0.0 ? 1.0 : g->maximum - g->minimum;
  const double scale = g->height / range;
  const int32_t fw = gr_GetFontWidth(g->scaleFont.fontType), fh = gr_GetFontHeight(g->scaleFont.fontType);
  // Zero divisions would divide by zero below; one division still labels both ends.
  const int32_t n = g->yDivisions ? g->yDivisions : 1;
  for (int32_t i = 0; i <= n; ++i) {
    const double value = g->minimum + range * i / n;
    int32_t y = Round(scale * (range / n * i));
    // Inner labels are shifted by half the font height to centre them on their level, the top one
    // by the full height to stay inside the area.
    if (i == n)
      y -= fh;
    else if (i > 0)
      y -= fh / 2;
    char whole[8], cents[8];
    tca_SUB_ScaleLabel(value, whole, cents);
    TCA_TRY(WN_DASetTransparency(window, area, &kTranspOn));
    TCA_TRY(Colour(window, area, 0x0000));
    // The integer part is padded to four characters, so the point and the hundredths line up in
    // columns.
    const PointRecord a{3, y}, b{3 + 4 * fw, y}, c{3 + 5 * fw, y};
    TCA_TRY(WN_DAPrintString(window, area, &g->scaleFont, &a, whole, screen));
    TCA_TRY(WN_DAPrintString(window, area, &g->scaleFont, &b, ".", screen));
    TCA_TRY(WN_DAPrintString(window, area, &g->scaleFont, &c, cents, screen));
    TCA_TRY(WN_DASetTransparency(window, area, &kTranspOff));
  }
  return QMX_SUCCESS;
}

QMX_Status tca_SUB_DrawXScale(ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  const int32_t area = g->xScaleArea;
  TCA_TRY(WN_DAClearAll(window, area, screen));
  TCA_TRY(WN_DASetTransparency(window, area, &kTranspOn));
  TCA_TRY(Colour(window, area, 0x0000));
  for (int32_t h = 0; h <= 24; h += 2) {
    // Two hours are 8 slots of 2 pixels, hence 16 pixels. Two-digit labels move further left to
    // stay centred: 8 stands at x 63, 10 at x 76.
    const int32_t x = h == 0 ? 3 : (h <= 8 ? 16 * (h / 2) - 1 : 16 * (h / 2) - 4);
    char text[12];
    std::snprintf(text, sizeof text, "%d", h);
    const PointRecord at{x, 3};
    TCA_TRY(WN_DAPrintString(window, area, &g->scaleFont, &at, text, screen));
  }
  return WN_DASetTransparency(window, area, &kTranspOff);
}

// A unit must suit the graph's kind: metres, feet or fathoms for tide, and knots, mph or km/h for
// current. Any other code is refused before anything is changed.
QMX_Status tca_UpdateWinGraph(int32_t displayUnit, ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  const bool tide = g->kind == TCA_KIND_TIDE, current = g->kind == TCA_KIND_CURRENT;
  const bool known = (tide && displayUnit >= TCA_UNIT_METRES && displayUnit <= TCA_UNIT_FATHOMS) ||
                     (current && displayUnit >= TCA_UNIT_KNOTS && displayUnit <= TCA_UNIT_KMH);
  if (!known) return TCA_BAD_CODE;
  g->displayUnit = displayUnit;
  // The new unit must be set before this conversion. The range must come in base units, fresh from
  // the add functions, because it is overwritten and a second call would convert it again.
  g->maximum = tca_SUB_ConvertValue(g, g->maximum);
  g->minimum = tca_SUB_ConvertValue(g, g->minimum);
  TCA_TRY(Colour(window, g->graphArea, 0x0000));
  TCA_TRY(WN_DASetTransparency(window, g->graphArea, &kTranspOn));
  TCA_TRY(tca_DrawGraph(window, screen, g));
  TCA_TRY(WN_DASetTransparency(window, g->graphArea, &kTranspOff));
  if (IsGInfo(g)) return QMX_SUCCESS;
  TCA_TRY(tca_DrawYScale(window, screen, g));
  return tca_SUB_DrawXScale(window, screen, g);
}

QMX_Status tca_ClearGraph(ToolkitWindow *window, GraphImage *g, ScreenContext *screen)
{
  TCA_TRY(tca_SUB_DrawXScale(window, screen, g));
  // An empty graph gets a scale from 0 to 2, set before the value scale is drawn because that
  // reads the range.
  g->maximum = 2.0;
  g->minimum = 0.0;
  TCA_TRY(tca_DrawYScale(window, screen, g));
  return WN_DAClearAll(window, g->graphArea, screen);
}

// ---- Cursor --------------------------------------------------------------------------------------

QMX_Status tca_LineCursor(ToolkitWindow *window, GraphImage *g, ScreenContext *screen)
{
  // Draws the cursor or removes it, depending on what is on screen, and leaves cursorShown to the
  // caller. To remove it, cursorIndex, the range and the display unit must be as they were when it
  // was drawn.
  const int32_t area = g->graphArea;
  TCA_TRY(WN_SetFocus(window, 3, WidgetClass::DrawArea, area));
  TCA_TRY(WN_DASetTransparency(window, area, &kTranspOn));
  TCA_TRY(Colour(window, area, 0xFFFF));
  TCA_TRY(WN_DASetGMode(window, area, kXorMode, screen));
  const int32_t x = IsGInfo(g) ? g->cursorIndex : 2 * g->cursorIndex;
  const DrawLineRecord v{x, 0, 0, g->height - 2};
  TCA_TRY(WN_DADrawLine(window, area, &v, screen));
  // The level line needs a real sample and a range that is not empty, which also keeps the
  // division below from a zero divisor.
  if (!IsGInfo(g) && g->maximum != g->minimum && g->sample[g->cursorIndex] != TCA_MISSING) {
    const int32_t y = Round(g->height / (g->maximum - g->minimum) *
                            (tca_SUB_ConvertValue(g, g->sample[g->cursorIndex]) - g->minimum));
    const DrawLineRecord h{0, y, g->width, 0};
    TCA_TRY(WN_DADrawLine(window, area, &h, screen));
  }
  // Back to mode 0, so later drawing in this area is not combined with the pixels beneath.
  TCA_TRY(WN_DASetGMode(window, area, 0, screen));
  return WN_DASetTransparency(window, area, &kTranspOff);
}

// Moves the cursor by a number of slots without checking the ends of the day; tca_MoveCursor does
// that before it calls.
QMX_Status tca_SUB_WinCursor(ToolkitWindow *window, ScreenContext *screen, GraphImage *g, int32_t stepKind,
                             int32_t steps)
{
  if (stepKind != TCA_STEP_RIGHT && stepKind != TCA_STEP_LEFT) return QMX_SUCCESS;
  const int32_t move = stepKind == TCA_STEP_RIGHT ? steps : -steps;
  // The old line has to go before cursorIndex changes, since the index decides where the line is
  // toggled.
  if (g->cursorShown) TCA_TRY(tca_LineCursor(window, g, screen));
  g->cursorIndex += move;
  // The step is added in minutes, not to the HHMMSS number: 104500 is 645 minutes, and one step
  // right gives 660, which is 110000.
  g->cursorTime = fe_MinsFETime(fe_FETimeMins(g->cursorTime) + 15 * move);
  g->cursorValue = g->sample[g->cursorIndex];
  if (g->kind == TCA_KIND_CURRENT) g->cursorExtra = g->extra[g->cursorIndex];
  return tca_LineCursor(window, g, screen);
}

QMX_Status tca_MoveCursor(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *g,
                          int32_t stepKind)
{
  if (!g->cursorShown && !g->nowShown) return QMX_SUCCESS;
  // Without a cursor the walk starts from the 'now' line. If that is in slot 0, a step left cannot
  // move, and the cursor is drawn there instead.
  if (!g->cursorShown) {
    g->cursorIndex = g->nowSlot;
    g->cursorTime = g->nowTime;
  }
  // Slot 95 may still step right to 96, the closing copy; from 96 the step is refused.
  const bool right = stepKind == TCA_STEP_RIGHT && g->cursorIndex < TCA_DAY_SLOTS;
  const bool left = stepKind == TCA_STEP_LEFT && g->cursorIndex > 0;
  if (right || left) {
    // A cursor not drawn yet is drawn once at its new place, never
    // removed first: exactly one line stays on the graph.
    const int32_t shown = g->cursorShown;
    if (!shown) {
      g->cursorIndex += right ? 1 : -1;
      g->cursorTime = fe_MinsFETime(fe_FETimeMins(g->cursorTime) + (right ? 15 : -15));
      g->cursorValue = g->sample[g->cursorIndex];
      if (g->kind == TCA_KIND_CURRENT) g->cursorExtra = g->extra[g->cursorIndex];
      TCA_TRY(tca_LineCursor(window, g, screen));
    } else {
      const QMX_Status st = tca_SUB_WinCursor(window, screen, g, stepKind, 1);
      if (left) TCA_TRY(st);
    }
    g->cursorShown = 1;
    TCA_TRY(tca_SUB_RefreshCursorFields(frontEnd, window));
  } else if (!g->cursorShown) {
    // At the edge with no cursor yet: the cursor appears where it stands.
    TCA_TRY(tca_LineCursor(window, g, screen));
  }
  g->cursorShown = 1;
  return WN_WinRefresh(window, 1, screen);
}

// Takes the cursor away and sets the fields back to the 'now' slot. cursorIndex keeps its old
// value, since tca_MoveCursor reloads it from nowSlot while no cursor is shown.
QMX_Status tca_DeleteCursor(FrontEndDB *frontEnd, ToolkitWindow *window, GraphImage *g, ScreenContext *screen)
{
  if (g->cursorShown) TCA_TRY(tca_LineCursor(window, g, screen));
  g->cursorShown = 0;
  g->cursorTime = tca_SlotTime(g->nowSlot);
  g->cursorValue = g->sample[g->nowSlot];
  if (g->kind == TCA_KIND_CURRENT) g->cursorExtra = g->extra[g->nowSlot];
  return tca_SUB_RefreshCursorFields(frontEnd, window);
}

// ---- 'Now' line ----------------------------------------------------------------------------------

QMX_Status tca_NewSpostTime(FrontEndDB *frontEnd, double *time, int32_t *slot)
{
  // Rounds down to the quarter hour: 14:38 is 878 minutes, slot 58, time 143000. The clamp to
  // 0..1439 keeps the slot within 0..95, so it can index the samples.
  double d = 0.0, t = 0.0;
  fe_LocalDateTime(frontEnd, &d, &t);
  int32_t minutes = fe_FETimeMins(t);
  if (minutes < 0) minutes = 0;
  if (minutes > 24 * 60 - 1) minutes = 24 * 60 - 1;
  *slot = minutes / 15;
  *time = tca_SlotTime(*slot);
  return QMX_SUCCESS;
}

// Toggles the 'now' line as tca_LineCursor does the cursor, without touching nowShown. To remove
// it, nowSlot must still hold the slot it was drawn at.
QMX_Status tca_LineNow(ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  const int32_t area = g->graphArea;
  TCA_TRY(WN_SetFocus(window, 3, WidgetClass::DrawArea, area));
  TCA_TRY(WN_DASetTransparency(window, area, &kTranspOn));
  TCA_TRY(Colour(window, area, 0xFFFF));
  TCA_TRY(WN_DASetGMode(window, area, kXorMode, screen));
  const DrawLineRecord v{2 * g->nowSlot, 1, 0, g->height - 2};
  TCA_TRY(WN_DADrawLine(window, area, &v, screen));
  TCA_TRY(WN_DASetGMode(window, area, 0, screen));
  return WN_DASetTransparency(window, area, &kTranspOff);
}

QMX_Status tca_PrintLabelNow(FrontEndDB *, ScreenContext *screen)
{
  ToolkitWindow *w = nullptr;
  GraphImage *g = nullptr;
  // The graph comes from the current window, not from the caller, so nowSlot must already be
  // stored in that record.
  TCA_TRY(tca_GetCurrGraphStructs(&w, &g));
  char text[32];
  tca_LangText(TCA_TXT_NOW, text, sizeof text);
  const int32_t area = g->labelArea;
  TCA_TRY(WN_TAClearAll(w, area, screen));
  TCA_TRY(WN_TASetTransparency(w, area, &kTranspOn));
  const ColorRecord white{10, 0xFFFF};
  TCA_TRY(WN_TASetColor(w, area, &white, screen));
  const FontRecord font{2, 1, 1, 0};
  // Kept inside the area when the line stands at the end of the day.
  int32_t x = 2 * g->nowSlot;
  // Leaves room for three characters; with an 8-pixel font the label starts at x 169 at most, even
  // when the line is further right.
  const int32_t room = g->width - gr_GetFontWidth(2) * 3;
  if (x > room) x = room;
  const PointRecord at{x, 2};
  TCA_TRY(WN_TAPrintString(w, area, &font, &at, text, screen));
  return WN_TASetTransparency(w, area, &kTranspOff);
}

QMX_Status tca_DeleteLabelNow(ToolkitWindow *window, GraphImage *g, ScreenContext *screen)
{
  return WN_TAClearAll(window, g->labelArea, screen);
}

QMX_Status tca_DeleteNow(ToolkitWindow *window, GraphImage *g, ScreenContext *screen)
{
  TCA_TRY(tca_DeleteLabelNow(window, g, screen));
  // The line is toggled only if it is shown; otherwise this would draw one.
  if (g->nowShown) TCA_TRY(tca_LineNow(window, screen, g));
  g->nowShown = 0;
  return QMX_SUCCESS;
}

QMX_Status tca_DrawEvenNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  // The old line is removed while nowSlot still holds its place; the new slot is stored after
  // that.
  if (g->nowShown) TCA_TRY(tca_DeleteNow(window, g, screen));
  double t = 0.0;
  int32_t slot = 0;
  tca_NewSpostTime(frontEnd, &t, &slot);
  g->nowSlot = slot;
  g->nowShown = 1;
  g->nowTime = t;
  TCA_TRY(tca_PrintLabelNow(frontEnd, screen));
  return tca_LineNow(window, screen, g);
}

// Redraws the 'now' line at the present time. While no cursor is shown the displayed time and
// value follow it; a shown cursor keeps its own reading.
QMX_Status tca_MoveNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *g)
{
  TCA_TRY(tca_DeleteNow(window, g, screen));
  double t = 0.0;
  int32_t slot = 0;
  tca_NewSpostTime(frontEnd, &t, &slot);
  g->nowShown = 1;
  g->nowSlot = slot;
  g->nowTime = t;
  if (!g->cursorShown) {
    g->cursorTime = t;
    g->cursorValue = g->sample[slot];
    if (g->kind == TCA_KIND_CURRENT) g->cursorExtra = g->extra[slot];
    TCA_TRY(tca_SUB_RefreshCursorFields(frontEnd, window));
  }
  TCA_TRY(tca_PrintLabelNow(frontEnd, screen));
  return tca_LineNow(window, screen, g);
}

// Only draws and never removes, so it expects a graph area with neither line on it, as after the
// curve has been redrawn on a cleared area.
QMX_Status tca_UpdateCursorNow(FrontEndDB *frontEnd, ToolkitWindow *window, ScreenContext *screen, GraphImage *g,
                               int32_t today)
{
  if (today == 1) {
    double t = 0.0;
    int32_t slot = 0;
    tca_NewSpostTime(frontEnd, &t, &slot);
    g->nowSlot = slot;
    g->nowShown = 1;
    g->nowTime = t;
    TCA_TRY(tca_PrintLabelNow(frontEnd, screen));
    // The flag outlives the redraw of the area, so a cursor that was shown is put back at its old
    // slot.
    if (g->cursorShown) {
      TCA_TRY(tca_LineCursor(window, g, screen));
    } else {
      g->cursorExtra = g->extra[slot];
      g->cursorValue = g->sample[slot];
      g->cursorTime = t;
    }
    TCA_TRY(tca_LineNow(window, screen, g));
  } else {
    // Noon: slot 48 and 12:00 agree.
    g->cursorShown = 1;
    g->cursorIndex = 48;
    g->nowShown = 0;
    g->cursorValue = g->sample[48];
    g->cursorExtra = g->extra[48];
    g->cursorTime = 120000.0;
    TCA_TRY(tca_LineCursor(window, g, screen));
  }
  TCA_TRY(WN_SetFocus(window, 3, WidgetClass::DrawArea, g->graphArea));
  return WN_WinRefresh(window, 1, screen);
}
