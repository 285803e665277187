// The sailing page's next-leg window: the built-in boat polar, prepared at
// start, and the prediction of how the leg after the target waypoint will
// be sailed and where its apparent wind will come from.
#include <cmath>
#include <cstdio>

#include "frontend/task/fe_ctx_follow.h"
#include "frontend/chartscreen/fe_wind.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_wind.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/pages/wm_sailing.h"
#include "menus/pages/wm_sailing_internal.h"

// Predicts how the leg after the target waypoint will be sailed and draws the result as a half
// dial with the apparent wind. wm_SLNXL_InitData has to run first, because the prediction reads
// the SailPolarTable it fills. On an update fe_UpdateNextLegWindow finds the leg under the route
// lock, turns wind and leg bearing into a prediction, stores that in NextLegData and then draws
// from the record. In the record -1000 marks a missing apparent angle and -1 a missing speed or
// bearing.
NextLegDataRec NextLegData = {1, -1000.0, -1.0, -1.0, 2};
PolarTable SailPolarTable;

namespace {

constexpr double kDegPerRad = 57.29577951;

// The built-in polar of a 10-metre hull: boat speed (kn) by true wind angle
// for seven true wind speeds.
struct BuiltInCurve {
  double windSpeed, lowest, highest;
  int32_t count;
  // Room for 12 points, of which the first count are used. The angles must rise from entry to
  // entry, since the spline runs over them.
  double angles[12], speeds[12];
};
struct BuiltInPolar {
  char name[20];
  double rating;  // not read
  int32_t count;
  BuiltInCurve curves[7];
};
// The curves stand in order of rising wind speed, and the first and last angle of a curve equal
// its lowest and highest. Keep this when changing numbers, as the limits are copied separately
// from the points.
const BuiltInPolar Hull_10_0 = {
    "STANDARD 10",
    10.2,
    7,
    {{6,
      30,
      180,
      12,
      {30, 46, 52, 60, 75, 90, 110, 120, 135, 143, 150, 180},
      {2.795, 4.152, 4.527, 4.862, 5.174, 5.528, 5.403, 5.104, 4.501, 4.108, 3.789, 2.788}},
     {8,
      30,
      180,
      12,
      {30, 45, 52, 60, 75, 90, 110, 120, 135, 148, 150, 180},
      {3.416, 4.931, 5.436, 5.787, 6.067, 6.35, 6.267, 6.083, 5.556, 4.852, 4.752, 3.645}},
     {10,
      30,
      180,
      12,
      {30, 45, 52, 60, 75, 90, 110, 120, 135, 150, 157, 180},
      {3.963, 5.527, 5.998, 6.269, 6.495, 6.761, 6.745, 6.615, 6.269, 5.631, 5.316, 4.513}},
     {12,
      30,
      180,
      12,
      {30, 44, 52, 60, 75, 90, 110, 120, 135, 150, 164, 180},
      {4.387, 5.772, 6.279, 6.545, 6.781, 7.013, 7.109, 7.023, 6.715, 6.26, 5.836, 5.369}},
     {14,
      30,
      180,
      12,
      {30, 43, 52, 60, 75, 90, 110, 120, 135, 150, 170, 180},
      {4.663, 5.87, 6.413, 6.698, 7.011, 7.164, 7.404, 7.368, 7.087, 6.686, 6.248, 5.936}},
     {16,
      30,
      180,
      12,
      {30, 42, 52, 60, 75, 90, 110, 120, 135, 150, 173, 180},
      {4.765, 5.884, 6.492, 6.78, 7.174, 7.271, 7.637, 7.668, 7.427, 7.048, 6.61, 6.425}},
     {20,
      30,
      180,
      12,
      {30, 42, 52, 60, 75, 90, 110, 120, 135, 150, 174, 180},
      {4.776, 5.914, 6.543, 6.852, 7.317, 7.569, 7.928, 8.143, 8.043, 7.697, 7.263, 7.201}}},
};

// One-shot request: while it is 1, an update that finds no leg after the target rebuilds the wind
// windows in their blank form.
int32_t RecreateNextLegWin = 0;

double Mod360(double a)
{
  // fmod keeps the sign of its first operand, so -30 stays -30 and needs the added 360 to become
  // 330.
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

// |a - b| folded to at most 180.
double Fold(double a, double b)
{
  // For 350 and 10 the plain difference is 340, which folds to 20.
  const double d = Mod360(std::fabs(a - b));
  return d > 180.0 ? 360.0 - d : d;
}

// The point after the target, with the target's position; none: *next null.
QMX_Status TargetLeg(FrontEndDB *ctx, MeterPos *from, MeterPos *to, int16_t *nextIndex, bool *has)
{
  *has = false;
  // Both callers hold the route lock around this call, since the points read here belong to the
  // route. A missing page, target or following point is a normal outcome: success, with *has still
  // false.
  RTMPage *page = mdw_RoutePage();
  RTMShapePoint *target = fe_CtxFollow(ctx)->route.RouteTarget;
  if (!page || !target) return QMX_SUCCESS;
  RTMShapePoint *next = nullptr;
  MDW_TRY(rtm_SHPH_GetNext(page, target, &next));
  if (!next) return QMX_SUCCESS;
  MDW_TRY(rtm_SHPH_GetPosition(page, target, from));
  MDW_TRY(rtm_SHPH_GetPosition(page, next, to));
  MDW_TRY(rtm_SHPH_GetSequentialIndex(page, next, nextIndex));
  *has = true;
  return QMX_SUCCESS;
}

}  // namespace

// ---- Polar and prediction ------------------------------------------------------------------

QMX_Status wm_SLNXL_InitData(FrontEndDB *)
{
  wm_SLNXL_ResetData();
  PolarTable &t = SailPolarTable;
  t.curveCount = Hull_10_0.count;
  for (int32_t c = 0; c < t.curveCount; ++c) {
    const BuiltInCurve &from = Hull_10_0.curves[c];
    PolarCurve &to = t.curves[c];
    to.lowestAngle = from.lowest;
    to.highestAngle = from.highest;
    to.windSpeed = from.windSpeed;
    to.pointCount = from.count;
    for (int32_t i = 0; i < from.count; ++i) {
      to.angles[i] = from.angles[i];
      to.speeds[i] = from.speeds[i];
    }
    // Must follow the copying of the points, because the derivatives are computed from them.
    MDW_TRY(nv_SplineInit(to.angles, to.speeds, to.derivatives, to.pointCount));
  }
  return QMX_SUCCESS;
}

// Repeats the start values in the definition of NextLegData, so change both together. The status
// goes back to its start value too.
void wm_SLNXL_ResetData(void) { NextLegData = NextLegDataRec{1, -1000.0, -1.0, -1.0, 2}; }
void fe_SetNextLegStatus(int32_t status) { NextLegData.status = status; }
int32_t fe_IsOpenNextLeg(void) { return NextLegData.status == 1 ? 1 : 0; }
void wm_SetRecreateNextLegWinFlag(int32_t flag) { RecreateNextLegWin = flag; }

QMX_Status wm_SLNXL_Predict(const PolarTable *polar, double windDirection, double windSpeed, double legBearing,
                            NextLegPrediction *out)
{
  *out = NextLegPrediction{};
  // Whole degrees, folded to at most 180: wind 350 and leg 20 differ by 330, so the leg lies 30
  // off the wind.
  double legAngle = std::trunc(std::fabs(windDirection - legBearing));
  if (legAngle > 180.0) legAngle = 360.0 - legAngle;
  double value = 0;
  // One request looks for the best angle towards the wind, the other for the best angle away from
  // it. The figure returned in value is not used, just the two angles.
  const VmcRequest up{0.0, windSpeed, 20, 60, 1.0}, down{180.0, windSpeed, 130, 180, 1.0};
  MDW_TRY(nv_CalcMaxVmc(polar, &up, &out->bestUp, &value));
  MDW_TRY(nv_CalcMaxVmc(polar, &down, &out->bestDown, &value));
  double sail = legAngle;
  // A leg too close to the wind or too far off it is not sailed directly: with bestUp 42, a leg at
  // 10 is sailed at 42. An angle in between is kept, and the heading is then the leg bearing
  // itself.
  if (sail < out->bestUp) sail = out->bestUp;
  if (sail > out->bestDown) sail = out->bestDown;
  MDW_TRY(nv_CalcPolarSpeed(polar, sail, windSpeed, &out->boatSpeed));

  double heading = legBearing;
  // The exact comparison works because the clamp above copies the very same value into sail.
  if (sail == out->bestUp || sail == out->bestDown) {
    // Downwind the two candidate headings are built from the direction opposite the wind: wind 90
    // and bestDown 150 give turn 30 and extra 180, so a is 300 and b is 240, both 150 off the
    // wind.
    const double turn = sail == out->bestUp ? sail : 180.0 - sail;
    const double extra = sail == out->bestUp ? 0.0 : 180.0;
    const double a = Mod360(std::trunc(std::fabs(windDirection + turn + extra)));
    const double b = Mod360(std::trunc(std::fabs(windDirection - turn + extra)));
    // The candidate nearer the leg wins: wind 90, sail 42 and leg 100 give 132 and 48, which are
    // 32 and 52 away, so the heading is 132. On a tie b is taken.
    heading = Fold(a, legBearing) < Fold(b, legBearing) ? a : b;
  }
  // Wind from port: the angle is counted the other way round.
  if ((heading > windDirection && heading - windDirection < 180.0) ||
      (heading <= windDirection && windDirection - heading > 180.0))
    sail = Mod360(360.0 - sail);
  // With heading 132 and wind 90 the angle 42 has become 318 here; with the wind from starboard it
  // is unchanged.
  out->sailAngle = sail;
  out->heading = heading;
  double direction = 0;
  return nv_CalcAppWind(sail, windSpeed, 0.0, out->boatSpeed, &out->appSpeed, &out->appAngle, &direction);
}

// ---- The window ----------------------------------------------------------------------------

namespace {

QMX_Status DrawDial(ToolkitWindow *w)
{
  // A negative apparent angle selects the port dial. The mark -1000 is excluded, so a missing
  // angle shows the starboard dial without an arrow.
  const bool port = NextLegData.appAngle < 0 && NextLegData.appAngle > -1000.0;
  NextLegData.side = port ? 3 : 2;
  const int32_t first = port ? 180 : 0, offset = port ? 7 : -5, boxX = port ? 44 : 34, c = port ? 49 : 37;
  const ColorRecord black{10, 0x0000};
  MDW_TRY(WN_DASetColor(w, 0, &black, &scrfull));
  // Seven ticks, 30 degrees apart. From 180 to 360 the sine is negative, which turns the half dial
  // to the left.
  for (int32_t deg = first; deg <= first + 180; deg += 30) {
    const double a = deg / kDegPerRad;
    // The ticks start on an ellipse, 30 across and 23 high, and the last two values are their
    // extent. At 90 degrees on the starboard dial the tick starts at x 67, y 38 and runs 15
    // further in x.
    const DrawLineRecord tick{offset + static_cast<int32_t>(30 * std::sin(a)) + 42,
                              static_cast<int32_t>(23 * std::cos(a)) + 38, static_cast<int32_t>(15 * std::sin(a)),
                              static_cast<int32_t>(15 * std::cos(a))};
    MDW_TRY(WN_DADrawLine(w, 0, &tick, &scrfull));
  }
  if (NextLegData.appAngle > -1000.0) {
    const double a = NextLegData.appAngle / kDegPerRad;
    const ArrowRecord arrow{c + static_cast<int32_t>(14 * std::sin(a)),
                            38 + static_cast<int32_t>(14 * std::cos(a)),
                            c + static_cast<int32_t>(38 * std::sin(a)),
                            38 + static_cast<int32_t>(38 * std::cos(a)),
                            16,
                            12,
                            1};
    MDW_TRY(WN_DADrawArrow(w, 0, &arrow, &scrfull));
  }
  const ColorRecord white{10, 0xFFFF};
  MDW_TRY(WN_DASetColor(w, 0, &white, &scrfull));
  // Painted after the ticks and the arrow, so that the speed printed on it has a plain ground.
  const RectRecord box{boxX, 31, 12, 11};
  MDW_TRY(WN_DADrawRectangle(w, 0, &box, &scrfull));
  MDW_TRY(WN_DASetColor(w, 0, &black, &scrfull));
  char text[8];
  // The fraction is cut and the last two digits are kept to suit the small box: 12.9 shows 12.
  // Zero and the mark -1 show dashes.
  if (NextLegData.appSpeed <= 0)
    std::snprintf(text, sizeof text, "--");
  else
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(NextLegData.appSpeed) % 100);
  const TranspRecord on{1, 0xFFFF}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, 0, &on));
  const FontRecord font{3, 1, 1, 0};
  const PointRecord at{boxX, 31};
  MDW_TRY(WN_DAPrintString(w, 0, &font, &at, text, &scrfull));
  return WN_DASetTransparency(w, 0, &off);
}

QMX_Status DrawNextLeg(FrontEndDB *ctx, ToolkitWindow *w)
{
  MDW_TRY(DrawDial(w));
  int32_t varValid = 0;
  const double variation = mdw_MagVar(ctx, &varValid);
  MDW_TRY(mdw_ShowBearing(w, 0, 0, NextLegData.bearing, variation, mdw_AngleMode(ctx),
                          NextLegData.bearing == -1.0 ? 1 : 0));
  MDW_TRY(mdw_LockRoute());
  MeterPos from{}, to{};
  int16_t index = 0;
  bool has = false;
  // The result is checked after the unlock; returning at once on a failure would leave the route
  // locked.
  const QMX_Status st = TargetLeg(ctx, &from, &to, &index, &has);
  MDW_TRY(mdw_UnlockRoute());
  MDW_TRY(st);
  char name[12];
  if (has)
    std::snprintf(name, sizeof name, "WP%d", index);
  else
    std::snprintf(name, sizeof name, "---");
  // The pictures of table 4 have a black ground.
  MDW_TRY(mdw_DrawIcon(w, 2, PointRecord{5, -2}, BitmapBytes{4, 1, 1, 1}, 0x0000));
  MDW_TRY(wu_UpdateWptName(w, 1, name, FontRecord{4, 1, 1, 0}, 0, PointRecord{15, 2}, 1));
  MDW_TRY(WN_DARefresh(w, 0, &scrfull));
  MDW_TRY(WN_DARefresh(w, 2, &scrfull));
  return WN_DARefresh(w, 1, &scrfull);
}

}  // namespace

QMX_Status fe_UpdateNextLegWindow(FrontEndDB *ctx)
{
  ToolkitWindow *w = wm_SLNXL_Window();
  if (!w) return QMX_SUCCESS;
  if (NextLegData.status == 1) {
    MDW_TRY(WN_DASetGMode(w, 0, GR_MODE_COPY, &scrfull));
    MDW_TRY(WN_DAClearAll(w, 0, &scrfull));
  }
  MDW_TRY(mdw_LockRoute());
  MeterPos from{}, to{};
  int16_t index = 0;
  bool has = false;
  QMX_Status st = TargetLeg(ctx, &from, &to, &index, &has);
  if (qmx_IsFatal(st) || !has) {
    MDW_TRY(mdw_UnlockRoute());
    MDW_TRY(st);
    if (RecreateNextLegWin == 1) {
      // The route lost the leg after the target: the blank form.
      RecreateNextLegWin = 0;
      // The record is reset before the windows are reopened, so that they start from blank values.
      wm_SLNXL_ResetData();
      MDW_TRY(wm_CloseWindWindows());
      MDW_TRY(wm_OpenWindWindows(ctx));
    }
    return QMX_SUCCESS;
  }
  const WindValues &wind = WindItems.wind;
  // Without valid wind the stored prediction is wiped. With valid but unchanged wind the last one
  // stands and is just drawn again; wind.changed is read here, not cleared.
  if (wind.speed <= -1.0 || wind.direction <= -1000.0) {
    NextLegData.bearing = -1.0;
    NextLegData.appSpeed = -1.0;
    NextLegData.appAngle = -1000.0;
  } else if (wind.changed == 1) {
    RangeBearing leg{};
    st = nv_CalcRngBrg(&from, &to, 0.0, &leg);
    NextLegPrediction p{};
    if (!qmx_IsFatal(st)) st = wm_SLNXL_Predict(&SailPolarTable, wind.direction, wind.speed, leg.bearing, &p);
    if (qmx_IsFatal(st)) {
      // The result of the unlock is ignored so that the caller gets the failure that caused the
      // exit.
      mdw_UnlockRoute();
      return st;
    }
    NextLegData.bearing = leg.bearing;
    NextLegData.appSpeed = p.appSpeed;
    NextLegData.appAngle = p.appAngle;
  }
  // Released before drawing, because DrawNextLeg takes the route lock itself.
  MDW_TRY(mdw_UnlockRoute());
  // With another status the record has still been brought up to date, but nothing is drawn from
  // it.
  if (NextLegData.status != 1) return QMX_SUCCESS;
  return DrawNextLeg(ctx, w);
}
