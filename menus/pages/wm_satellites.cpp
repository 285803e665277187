// The satellites page (data page 23): the sky plot of the tracked
// satellites with twelve rows of number, signal-to-noise value and bar, and
// the fix line, position, course and speed, variation, altitude, date and
// time, and the calibration offsets. Satellite data are asked of the
// navigation engine while the page is open.
#include "menus/pages/wm_satellites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "frontend/status/fe_coding.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_satellites.h"
#include "frontend/task/fe_ctx_windows.h"
#include "gui/toolkit/wtk_lang.h"
#include "gui/api/tcw_window_desc.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/utilities/ut_string.h"
#include "menus/datawindows/mm_datawin_internal.h"

namespace {

// Shows satellite reception and the navigation fix in one window, built from the table
// SatellitesWD. Opening draws an empty page, marks the satellite list as new, runs a first update,
// shows the window and then asks for data. An update redraws the rows and the sky plot when the
// list is marked new, while numbers and calibration texts are handled on each call as long as
// Shown is set. Several values already on screen are remembered in static variables, which spare
// needless redraws and have to be reset when the page is opened.
constexpr uint16_t kBack = 0xF72F, kBlack = 0x0000, kBar = 0x001F;
constexpr double kDegPerRad = 57.2957795;
// Ok() turns this status into success, so a drawing call that returns it does not end the update.
constexpr QMX_Status kClipped = 0x10000401u;
// These and the following enums are positions in the item lists of SatellitesWD. Draw area 1, a
// single pixel, has no name here.
enum { kPlot = 0, kLatMark = 2, kLonMark = 3 };
enum { kLat = 0, kLon = 1, kVar = 2, kAlt = 3, kCog = 4, kSog = 5 };
enum { kCalLat = 0, kCalLon = 1, kTime = 2, kDate = 3 };
enum { kFixLine = 0, kCogMark = 1, kTimeHeading = 5 };
enum { kSpeedUnit = 5 };

constexpr TcwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return TcwItem{x, y, w, h, font, id, 0, 0, 0, kBlack, -1};
}
constexpr TcwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format, int32_t width = 3,
                    int32_t decimals = 0)
{
  return TcwItem{x, y, w, h, font, format, width, decimals, 0, kBlack, -1};
}
constexpr TcwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return TcwItem{x, y, w, h}; }
// A black frame, its border on the rectangle's outer pixels.
constexpr TcwItem Frame(int32_t x, int32_t y, int32_t w, int32_t h) { return TcwItem{x, y, w, h}; }
// Row k sits 17 above the next one, in step with the icon rows at 193 - 17 * k inside the plot
// area. The 60 is the full-scale value, to which fe_UpdateSatellitesWindow limits the signal.
constexpr TcwItem Bar(int32_t k) { return TcwItem{43, 215 - 17 * k, 28, 8, 0, 0, 60, 0, 0, kBar, -1}; }

}  // namespace

// Code reaches the items by their place in these lists, so inserting or moving an entry means
// changing the enums above. For example kTimeHeading is 5, the sixth language label, which starts
// with string 360.
TcaWindow SatellitesWD(
    {0,
     0,
     480,
     234,
     kBack,
     {L(27, 2, 189, 18, 4, 765), L(306, 85, 20, 20, 14, 83), L(247, 118, 110, 16, 4, 95), L(367, 118, 80, 16, 4, 96),
      L(247, 24, 110, 16, 4, 290), L(367, 24, 110, 16, 4, 360), L(247, 67, 110, 15, 4, 299),
      L(367, 67, 100, 15, 4, 94)},
     {L(154, 190, 8, 12, 11, 1), L(154, 39, 8, 12, 11, 2), L(233, 115, 8, 12, 11, 3), L(74, 115, 8, 12, 11, 4),
      L(469, 67, 10, 12, 11, 15), L(454, 118, 24, 12, 11, 19)},
     {A(247, 191, 116, 11), A(247, 139, 106, 11), A(367, 2, 99, 20), A(247, 2, 99, 20)},
     {A(1, 20, 243, 213), A(0, 0, 1, 1), A(461, 200, 10, 27), A(461, 148, 10, 27)},
     {},
     {},
     // Seven frames: sky plot, position, course, speed, variation,
     // altitude, date and time.
     {Frame(0, 0, 245, 234), Frame(245, 136, 235, 98), Frame(245, 82, 120, 55), Frame(364, 82, 116, 55),
      Frame(245, 42, 120, 41), Frame(364, 42, 116, 41), Frame(245, 0, 235, 43)},
     {F(262, 200, 216, 33, 15, 5), F(244, 148, 216, 33, 15, 6), F(247, 44, 100, 20, 14, 2, 3, 1),
      F(367, 44, 100, 20, 14, 0, 5), F(247, 83, 60, 33, 7, 4), F(367, 83, 86, 33, 7, 9)},
     {},
     {Bar(0), Bar(1), Bar(2), Bar(3), Bar(4), Bar(5), Bar(6), Bar(7), Bar(8), Bar(9), Bar(10), Bar(11)}});

namespace {

// Set while the page is open; updating and closing do nothing without it.
int32_t Shown = 0;
// The position last drawn. 1000 lies outside the range of latitude and longitude, so the next real
// position differs from it and is drawn.
double ShownLat = 1000.0, ShownLon = 1000.0;

ToolkitWindow *Win() { return &SatellitesWD.win; }

// A language string as a C string (at most n - 1 characters).
const char *Lang(int32_t id, char *out, size_t n)
{
  // The characters start one byte after s. A missing string gives an empty text; n must be at
  // least 1 for the closing zero.
  const uint8_t *s = cl_GetLangString(id);
  const size_t len = s ? std::min<size_t>(cl_LangStringLen(s), n - 1) : 0;
  if (len) std::memcpy(out, s + 1, len);
  out[len] = '\0';
  return out;
}

QMX_Status Ok(QMX_Status st) { return st == kClipped ? QMX_SUCCESS : st; }

// Events sent through wtk_ProcessEvent name no area, so the area has to be given the focus first.
QMX_Status Area(int32_t area) { return WN_SetFocus(Win(), FOCUS_WIDGET, WidgetClass::DrawArea, area); }

QMX_Status Line(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
  const DrawLineRecord l{x, y, dx, dy};
  return Ok(WN_DADrawLine(Win(), kPlot, &l, &scrfull));
}

QMX_Status Clear(int32_t x, int32_t y, int32_t w, int32_t h)
{
  const RectRecord r{x, y, w, h};
  return Ok(WN_DAClearArea(Win(), kPlot, &r, &scrfull));
}

QMX_Status SetLineType(uint8_t index)
{
  MDW_TRY(Area(kPlot));
  LinetypeRecord type{index, 1, 1};
  return wtk_ProcessEvent(Win(), ToolkitEvent::SetLinetype, &type, nullptr, &scrfull);
}

// Sets the copy mode along with the colour, so that lines and circles do not depend on the mode a
// previous drawing used.
QMX_Status Black(void)
{
  const ColorRecord black{10, kBlack};
  MDW_TRY(WN_DASetGMode(Win(), kPlot, GR_MODE_COPY, &scrfull));
  return WN_DASetColor(Win(), kPlot, &black, &scrfull);
}

QMX_Status PrintIn(int32_t area, bool text, int32_t font, PointRecord at, const char *s, uint16_t colour)
{
  ToolkitWindow *w = Win();
  const TranspRecord on{1, 0}, off{0, 0};
  const FontRecord f{font, 1, 1, 0};
  const ColorRecord c{10, colour};
  // A text area is cleared and coloured here. For a draw area neither is done and colour has no
  // effect, so the caller clears it beforehand, as ShowCalibration does.
  if (text) {
    MDW_TRY(WN_TAClearAll(w, area, &scrfull));
    MDW_TRY(WN_TASetColor(w, area, &c, &scrfull));
    MDW_TRY(WN_TASetTransparency(w, area, &on));
    MDW_TRY(Ok(WN_TAPrintString(w, area, &f, &at, s, &scrfull)));
    return WN_TASetTransparency(w, area, &off);
  }
  MDW_TRY(WN_DASetTransparency(w, area, &on));
  MDW_TRY(Ok(WN_DAPrintString(w, area, &f, &at, s, &scrfull)));
  return WN_DASetTransparency(w, area, &off);
}

}  // namespace

// ---- Pieces of the plot ----------------------------------------------------------------------

QMX_Status fe_SUB_DrawSatellitesCircles(void)
{
  // The outer radius 70 is the one fe_SUB_SkyPosition scales elevation to, around the same centre
  // 155, 100; change them together.
  MDW_TRY(Black());
  MDW_TRY(SetLineType(0));
  for (int32_t radius : {70, 30, 1}) {
    MDW_TRY(Area(kPlot));
    CircleRecord c{155, 100, radius};
    MDW_TRY(Ok(wtk_ProcessEvent(Win(), ToolkitEvent::DrawCircle, &c, nullptr, &scrfull)));
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SUB_DrawCardinalTicks(void)
{
  MDW_TRY(Black());
  MDW_TRY(Line(80, 100, 4, 0));
  MDW_TRY(Line(227, 100, 4, 0));
  MDW_TRY(Line(155, 30, 0, 4));
  return Line(155, 167, 0, 4);
}

QMX_Status fe_SUB_DrawSatSnrLines(void)
{
  MDW_TRY(Black());
  MDW_TRY(SetLineType(2));
  for (int32_t x = 44; x <= 64; x += 5) MDW_TRY(Line(x, 0, 0, 205));
  // Back to line type 0, because fe_SUB_DrawCardinalTicks draws with whatever type is set.
  return SetLineType(0);
}

QMX_Status fe_SUB_DrawSnrValueContainer(int32_t x, int32_t y)
{
  ToolkitWindow *w = Win();
  const TranspRecord on{1, 0x001F}, off{0, 0};
  MDW_TRY(WN_DASetGMode(w, kPlot, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, kPlot, &on));
  const PointRecord at{x, y};
  const BitmapBytes box{7, 3, 1, 1};
  MDW_TRY(Ok(WN_DADrawBitmap(w, kPlot, &at, &box, &scrfull)));
  return WN_DASetTransparency(w, kPlot, &off);
}

void fe_SUB_SatelliteNumberText(int32_t number, char out[8])
{
  // The remainder keeps a large number to three digits, so that it fits the buffer.
  if (number == 0)
    std::snprintf(out, 8, "--");
  else
    std::snprintf(out, 8, "%02d", number % 1000);
}

void fe_SUB_SnrText(int32_t snr, char out[8])
{
  // Rows without a satellite pass -1 and so get blanks in place of a value.
  if (snr < 0)
    std::snprintf(out, 8, "  ");
  else
    ut_sprintf(out, "%02.0f", static_cast<double>(snr));
}

QMX_Status fe_SUB_DrawSatellitesIcon(int32_t x, int32_t y, int32_t number, int32_t used)
{
  ToolkitWindow *w = Win();
  const TranspRecord on{1, 0x87DF}, off{0, 0};
  MDW_TRY(WN_DASetGMode(w, kPlot, GR_MODE_COPY, &scrfull));
  MDW_TRY(WN_DASetTransparency(w, kPlot, &on));
  const PointRecord at{x, y};
  // used picks both the picture and, below, the colour of the number, so the two have to match.
  const BitmapBytes icon{10, static_cast<uint8_t>(used ? 1 : 0), 1, 1};
  MDW_TRY(Ok(WN_DADrawBitmap(w, kPlot, &at, &icon, &scrfull)));
  char text[8];
  fe_SUB_SatelliteNumberText(number, text);
  const ColorRecord c{10, static_cast<uint32_t>(used ? 0xFFFF : 0x000E)};
  MDW_TRY(WN_DASetColor(w, kPlot, &c, &scrfull));
  const FontRecord font{2, 1, 1, 0};
  const PointRecord textAt{x + 2, y};
  MDW_TRY(Ok(WN_DAPrintString(w, kPlot, &font, &textAt, text, &scrfull)));
  return WN_DASetTransparency(w, kPlot, &off);
}

QMX_Status fe_SUB_PrintSnrValue(int32_t x, int32_t y, int32_t snr, int32_t used)
{
  ToolkitWindow *w = Win();
  char text[8];
  fe_SUB_SnrText(snr, text);
  const ColorRecord c{10, static_cast<uint32_t>(used ? 0x07FF : 0xFFF1)};
  MDW_TRY(WN_DASetColor(w, kPlot, &c, &scrfull));
  const TranspRecord on{1, 0}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, kPlot, &on));
  // XOR mixes the digits with the pixels beneath, and printing the same value twice would wipe it
  // out. The container must therefore be redrawn before each value, as fe_UpdateSatellitesWindow
  // does; the copy mode is restored afterwards.
  MDW_TRY(WN_DASetGMode(w, kPlot, GR_MODE_XOR, &scrfull));
  const FontRecord font{2, 1, 1, 0};
  const PointRecord at{x, y};
  MDW_TRY(Ok(WN_DAPrintString(w, kPlot, &font, &at, text, &scrfull)));
  MDW_TRY(WN_DASetGMode(w, kPlot, GR_MODE_COPY, &scrfull));
  return WN_DASetTransparency(w, kPlot, &off);
}

void fe_SUB_SkyPosition(int32_t elevation, int32_t azimuth, int32_t *x, int32_t *y)
{
  // Elevation 0 lies near the rim and higher satellites further in. The 8 keeps a low icon inside
  // the outer circle, and the corner is likewise 8 less than the centre in x and y. Elevation 0
  // and azimuth 90 give r 62 and the corner 209, 92; elevation 45 and azimuth 0 give r 27 and 147,
  // 119.
  const double r = 70.0 - 70.0 * elevation / 90.0 - 8.0;
  *x = 147 + static_cast<int32_t>(r * std::sin(azimuth / kDegPerRad));
  *y = 92 + static_cast<int32_t>(r * std::cos(azimuth / kDegPerRad));
}

QMX_Status fe_SUB_SetDefaultTimeFormat(void) { return PrintIn(kTime, true, 5, PointRecord{0, 0}, "--:--:--", kBlack); }

int32_t fe_SUB_FixLineText(int32_t fixState, char mode, char quality, int32_t *gsaArrived, int32_t *ggaArrived,
                           int32_t current)
{
  // State 4 alone looks at mode and quality; the other known states have a fixed string, and the
  // arrival flags are then left as they are.
  if (fixState == 5) return 364;
  if (fixState == 1 || fixState == 2 || fixState == 3 || fixState == 6) return 363;
  if (fixState != 4) return current;
  int32_t line = current;
  // With both sentences in, mode and quality decide together: mode '3' with quality '2' gives 771.
  // The flags are cleared even if the pair matches nothing and the line stays.
  if (*gsaArrived && *ggaArrived) {
    if (mode == '2')
      line = quality == '1' ? 768 : quality == '2' ? 769 : quality == '3' ? 766 : current;
    else if (mode == '3')
      line = quality == '1' ? 770 : quality == '2' ? 771 : quality == '3' ? 766 : current;
    *gsaArrived = *ggaArrived = 0;
  } else if (*gsaArrived) {
    // One sentence alone decides just when the other has no value. Otherwise its flag stays set
    // and the line waits for the partner, so a new mode is not combined with an old quality.
    if (quality == 0) {
      line = mode == '2' ? 768 : mode == '3' ? 770 : current;
      *gsaArrived = 0;
    }
  } else if (*ggaArrived) {
    // The mirror case: quality without any mode. Quality '2' gives 772, while '1' and '3' give
    // 766.
    if (mode == 0) {
      line = quality == '2' ? 772 : (quality == '1' || quality == '3') ? 766 : current;
      *ggaArrived = 0;
    }
  } else if (mode == 0 && quality == 0) {
    line = 766;
  }
  return line;
}

// ---- Numbers ---------------------------------------------------------------------------------

namespace {

// The string now in the fix line; 765 is also the one the label has in SatellitesWD.
int32_t FixLine = 765;

QMX_Status ShowPosition(FrontEndDB *ctx)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  ToolkitWindow *w = Win();
  if (fe_CtxFix(ctx)->fixState == 6) {
    MDW_TRY(Ok(WN_UFBadValue(w, kLat, &scrfull)));
    // Forgetting the drawn value makes the position appear again after the fix returns, even if
    // the ship has not moved.
    ShownLat = 1000.0;
    MDW_TRY(Ok(WN_UFBadValue(w, kLon, &scrfull)));
    ShownLon = 1000.0;
    return QMX_SUCCESS;
  }
  UpdValue v{};
  if (ptrs->ship.latitude != ShownLat) {
    v.d = ShownLat = ptrs->ship.latitude;
    MDW_TRY(Ok(WN_UFUpdate(w, kLat, &v, &scrfull)));
  }
  if (ptrs->ship.longitude != ShownLon) {
    v.d = ShownLon = ptrs->ship.longitude;
    MDW_TRY(Ok(WN_UFUpdate(w, kLon, &v, &scrfull)));
  }
  return QMX_SUCCESS;
}

QMX_Status ShowDateTime(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  ToolkitWindow *w = Win();
  if (fe_CtxFix(ctx)->fixState == 6) {
    MDW_TRY(fe_SUB_SetDefaultTimeFormat());
    return PrintIn(kDate, true, 5, PointRecord{0, 0}, "-- --- --", kBlack);
  }
  int32_t time = 0, date = 0;
  // Without a time the old texts stay on the page.
  if (!mdw_UtcTime(ctx, &time, &date)) return QMX_SUCCESS;
  const bool local = hdr->constDB && fe_PCONST_GetTimeMode(hdr->constDB) == 2;
  MDW_TRY(WN_LLSetLangCode(w, kTimeHeading, local ? 360 : 110, &scrfull));
  if (local) {
    int32_t t = time, d = date, days = 0;
    // With a date, time and date are shifted together, so a change of day is carried over. If
    // there is no date or that fails, the time alone is shifted and the day count is dropped:
    // 23:30 with one hour added shows 00:30 and leaves the date as it was.
    if (date != 0 && ut_localtimeanddate(time, date, mdw_TimeOffset(ctx), &t, &d) == 1) {
      time = t;
      date = d;
    } else if (ut_calctime(time, mdw_TimeOffset(ctx), &t, &days) == 1) {
      time = t;
    }
  }
  char text[16];
  // The time is packed as hours, minutes and seconds: 93005 gives 09:30:05.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 10000 % 100, time / 100 % 100, time % 100);
  MDW_TRY(PrintIn(kTime, true, 5, PointRecord{0, 0}, text, kBlack));
  if (date == 0) return QMX_SUCCESS;
  return PrintIn(kDate, true, 5, PointRecord{0, 0}, fe_SUB_DateText(date, text) ? text : "-- --- --", kBlack);
}

}  // namespace

bool fe_SUB_DateText(int32_t date, char out[16])
{
  // Packed as day, month and year: 50107 gives 5, 1 and 7, hence "5  Jan 07". Just the month is
  // checked, because it selects the language string; on false out is untouched and the caller
  // prints dashes.
  const int32_t day = date / 10000, month = date / 100 % 100, year = date % 100;
  if (month < 1 || month > 12) return false;
  char name[4];
  Lang(16 + month - 1, name, sizeof name);
  std::snprintf(out, 16, day < 10 ? "%d  %s %02d" : "%d %s %02d", day, name, year);
  return true;
}

QMX_Status fe_SUB_UpdateSatsNumData(FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  ToolkitWindow *w = Win();
  MDW_TRY(ShowPosition(ctx));
  FeLiveData &v = fe_CtxNav(ctx)->live;
  // An invalid value is passed on as 0, which fe_SUB_FixLineText takes as not available.
  const char mode = v.fixModeValid ? v.fixMode : 0;
  const char quality = v.gpsQualityValid ? static_cast<char>(v.gpsQuality) : 0;
  // The flags are handed over by address, so working out the line also uses up the arrivals stored
  // in the live data.
  const int32_t line = fe_SUB_FixLineText(fix->fixState, mode, quality, &v.gsaArrived, &v.ggaArrived, FixLine);
  if (line != FixLine) {
    FixLine = line;
    MDW_TRY(WN_LLSetLangCode(w, kFixLine, line, &scrfull));
  }
  const bool noFix = fix->fixState == 6;
  int32_t sogValid = 0, cogValid = 0, varValid = 0;
  const double sog = mdw_Sog(ctx, &sogValid), cog = mdw_Cog(ctx, &cogValid);
  const double variation = mdw_MagVar(ctx, &varValid);
  const WuSpeedDescr speed{w, sog, mdw_SpeedUnit(ctx), kSog, 19, 21, 20, kSpeedUnit, WU_LABEL_TEXT};
  MDW_TRY(Ok(fe_UpdateSpeed(&speed, noFix || !sogValid ? 1 : 0)));
  const WuAngleDescr angle{
      w, cog, variation, mdw_AngleMode(ctx), kCog, noFix ? 83 : 711, noFix ? 83 : 712, kCogMark, WU_LABEL_LANG};
  MDW_TRY(Ok(fe_UpdateAngle(&angle, noFix || !cogValid ? 1 : 0)));
  if (noFix) MDW_TRY(WN_LLSetLangCode(w, kCogMark, 83, &scrfull));
  MDW_TRY(ShowDateTime(ctx));
  UpdValue value{};
  // This field shows the variation from the live data, whereas the course above is converted with
  // the one from mdw_MagVar.
  if (v.magVarValid) {
    value.d = v.magVar;
    MDW_TRY(Ok(WN_UFUpdate(w, kVar, &value, &scrfull)));
  } else {
    MDW_TRY(Ok(WN_UFBadValue(w, kVar, &scrfull)));
  }
  // A known mode other than '3' blanks the altitude; an unknown mode does not. If the altitude
  // itself is missing, the field keeps what it showed.
  if (noFix || (mode != 0 && mode != '3')) return Ok(WN_UFBadValue(w, kAlt, &scrfull));
  if (v.altitudeValid && fe_CtxWindows(ctx)->navWinId == FE_PAGE_SATELLITES) {
    // The field takes an integer, so the fraction is cut: 12.9 becomes 12.
    value.i = static_cast<int32_t>(v.altitude);
    return Ok(WN_UFUpdate(w, kAlt, &value, &scrfull));
  }
  return QMX_SUCCESS;
}

// ---- The window ------------------------------------------------------------------------------

namespace {

QMX_Status EmptyRows(void)
{
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t y = 193 - 17 * k;
    MDW_TRY(fe_SUB_DrawSatellitesIcon(2, y, 0, 0));
    MDW_TRY(fe_SUB_DrawSnrValueContainer(21, y - 2));
  }
  return QMX_SUCCESS;
}

QMX_Status ShowCalibration(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  ToolkitWindow *w = Win();
  // Cleared before the switch is tested, so that offsets shown earlier vanish once calibration is
  // off or its data are missing.
  MDW_TRY(WN_TAClearAll(w, kCalLat, &scrfull));
  MDW_TRY(WN_TAClearAll(w, kCalLon, &scrfull));
  CDBCalib *calib = hdr->constDB ? fe_PCONST_GetCalibDataPtr(hdr->constDB) : nullptr;
  const bool on = calib && fe_PCALIB_GetCalibOnOff(calib) == 2;
  if (on) {
    char offset[16], text[40], head[16];
    mdw_CalibOffsetText(fe_PCALIB_GetCalibLatOfs(calib), 1, 'N', 'S', offset);
    std::snprintf(text, sizeof text, "%s %s", Lang(378, head, sizeof head), offset);
    MDW_TRY(PrintIn(kCalLat, true, 11, PointRecord{2, 0}, text, kBlack));
    mdw_CalibOffsetText(fe_PCALIB_GetCalibLonOfs(calib), 1, 'E', 'W', offset);
    std::snprintf(text, sizeof text, "%s %s", Lang(379, head, sizeof head), offset);
    MDW_TRY(PrintIn(kCalLon, true, 11, PointRecord{2, 0}, text, kBlack));
  }
  // The stars beside latitude and longitude tell the user that calibration is on.
  for (int32_t area : {kLatMark, kLonMark}) {
    MDW_TRY(WN_DAClearAll(w, area, &scrfull));
    if (on) MDW_TRY(PrintIn(area, false, 4, PointRecord{0, 0}, "*", kBlack));
  }
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_OpenSatellitesWindow(FrontEndDB *ctx)
{
  MDW_TRY(tcw_Create(&SatellitesWD));
  // The remembered values are reset because the opened page starts with blank fields and the first
  // fix line string.
  ShownLat = ShownLon = 1000.0;
  FixLine = 765;
  MDW_TRY(WN_LLSetLangCode(Win(), kFixLine, FixLine, &scrfull));
  const QMX_Status gc = WN_WinGetGcControl(Win());
  MDW_TRY(gc);
  // With this status the first drawing is skipped; the update below still fills the rows, since
  // the list is marked new.
  if (gc != 0x1000100Bu) {
    MDW_TRY(fe_SUB_DrawSatellitesCircles());
    MDW_TRY(fe_SUB_DrawCardinalTicks());
    MDW_TRY(fe_SUB_DrawSatSnrLines());
    MDW_TRY(EmptyRows());
    for (int32_t f = kLat; f <= kAlt; ++f) MDW_TRY(Ok(WN_UFBadValue(Win(), f, &scrfull)));
  }
  MDW_TRY(fe_SUB_SetDefaultTimeFormat());
  // Marks the list as new. Together with Shown, which must be set before the call, it makes the
  // update draw the rows at once instead of waiting for new data.
  fe_CtxSatellites(ctx)->satellites[1].second = 1;
  Shown = 1;
  MDW_TRY(fe_UpdateSatellitesWindow(ctx));
  MDW_TRY(WN_WinOpen(Win(), 0, 0, &scrfull));
  return fe_SelectSatellitesData();
}

QMX_Status fe_UpdateSatellitesWindow(FrontEndDB *ctx)
{
  if (!Shown) return QMX_SUCCESS;
  ToolkitWindow *w = Win();
  MDW_TRY(WN_WinRefresh(w, 0, &scrfull));
  FeSatelliteList &list = fe_CtxSatellites(ctx)->satellites[1];
  if (list.second == 1) {
    // The count is limited to the twelve rows of the page; a negative one counts as none.
    const int32_t n = list.count < 0 ? 0 : (list.count > 12 ? 12 : list.count);
    for (int32_t k = 0; k < 12; ++k) {
      const int32_t y = 193 - 17 * k;
      // An entry holds number, elevation, azimuth, signal value and the used flag, in that order.
      // Rows past the count get null and are drawn empty, which removes satellites that have gone.
      const int32_t *e = k < n ? list.entry[k] : nullptr;
      MDW_TRY(Clear(1, y - 1, 18, 18));
      MDW_TRY(fe_SUB_DrawSatellitesIcon(2, y, e ? e[0] : 0, e ? e[4] : 0));
      MDW_TRY(fe_SUB_DrawSnrValueContainer(21, y - 2));
      MDW_TRY(fe_SUB_PrintSnrValue(25, y, e ? e[3] : -1, e ? e[4] : 0));
      // The bar takes 0 to 60: a value of 72 is shown as 60, and -1 as 0.
      MDW_TRY(Ok(WN_PBSetValue(w, k, e && e[3] > 0 ? (e[3] > 60 ? 60 : e[3]) : 0, &scrfull)));
    }
    // The lines cross the bar column, so they are drawn again after the bars have changed.
    MDW_TRY(fe_SUB_DrawSatSnrLines());
    // Wipes the old icons. Circles and ticks go on the empty ground and the satellites last, so
    // that they lie on top.
    MDW_TRY(Clear(82, 28, 146, 144));
    MDW_TRY(fe_SUB_DrawSatellitesCircles());
    MDW_TRY(fe_SUB_DrawCardinalTicks());
    for (int32_t k = 0; k < n; ++k) {
      int32_t x = 0, y = 0;
      fe_SUB_SkyPosition(list.entry[k][1], list.entry[k][2], &x, &y);
      MDW_TRY(fe_SUB_DrawSatellitesIcon(x, y, list.entry[k][0], list.entry[k][4]));
    }
    // Cleared after the whole drawing, so a failure on the way leaves the mark set and the next
    // update tries again.
    list.second = 0;
  }
  MDW_TRY(fe_SUB_UpdateSatsNumData(ctx));
  MDW_TRY(ShowCalibration(ctx));
  return WN_WinRefresh(w, 1, &scrfull);
}

QMX_Status fe_CloseSatellitesWindow(FrontEndDB *)
{
  // Closing a page that was never shown asks nothing to stop.
  if (!Shown) return QMX_SUCCESS;
  // Cleared before the window is closed, so that later updates stop drawing even if closing fails.
  Shown = 0;
  MDW_TRY(WN_WinClose(Win(), -1, -1, &scrfull));
  return fe_UnSelectSatellitesData();
}

// Creates the window if needed, without drawing its contents or asking for data; any status but
// plain success gives null.
ToolkitWindow *wm_SatellitesWindow(void) { return tcw_Create(&SatellitesWD) == QMX_SUCCESS ? Win() : nullptr; }
