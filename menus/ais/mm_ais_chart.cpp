// The AIS targets on the chart: each target of the front end's copy as a
// wedge turned to its course in its ship type's colour, its MMSI beside it
// and its six-minute course vector, all drawn in XOR mode on the chart
// layout window, so that drawing a slot's stored picture again erases it.
// Targets inside the user's CPA and TCPA limits flash and raise the
// collision warning with the buzzer until the user acknowledges it with
// CLEAR.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_flags.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/chartscreen/fe_overlay_draw.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "frontend/chartscreen/fe_view_request.h"
#include "gui/gui.h"
#include "menus/ais/mm_ais.h"
#include "chart/maps/ch2_convert.h"
#include "menus/menubar/mm_dialog.h"
#include "userdata/routes/rt_route.h"

AisPosSlot AisPos[FE_AIS_TARGETS];

namespace {

enum : int32_t { kPixels = 24 * 24, kImageBytes = kPixels / 2, kWorkImage = 16, kWorkSlot = 29 };
constexpr uint16_t kCollisionAlarm = 102;
constexpr double kPi = 3.14159265358979323846;

// Line records of each slot: the vector, its one-pixel parallel (large
// display), and the tip of the vector.
struct VectorRecord {
  DrawLineRecord line[4];
};
VectorRecord AisVector[FE_AIS_TARGETS];
MeterPos AisObjEndPoint[FE_AIS_TARGETS];

int32_t AisPlaced = 0;
int32_t ArpaInCPAlimit = 0;
int32_t ShowWarnWin = 0;
int32_t AlarmOn = 0;
int32_t AutoZoomTargetExists = 0;
DegrPos AutoZoomTargetPosition{0.0, 0.0};

// Ship types: first, last, palette index, colour; the last row takes every
// type no other row covers.
struct ShipTypeColour {
  uint8_t first, last, index;
  uint16_t colour;
};
const ShipTypeColour ShipTypeColor[24] = {
    {0, 19, 14, 0x39E7},  {33, 33, 7, 0xA515},  {34, 34, 7, 0xA515},  {54, 54, 7, 0xA515},   {56, 57, 7, 0xA515},
    {58, 58, 7, 0xA515},  {59, 59, 7, 0xA515},  {38, 39, 7, 0xA515},  {20, 29, 7, 0xA515},   {90, 99, 8, 0x8412},
    {70, 79, 2, 0x5488},  {80, 89, 2, 0x5488},  {40, 49, 5, 0x8010},  {53, 53, 5, 0x8010},   {31, 32, 5, 0x8010},
    {60, 69, 10, 0x07E0}, {37, 37, 10, 0x07E0}, {30, 30, 10, 0x07E0}, {52, 52, 13, 0xF81F},  {50, 50, 13, 0xF81F},
    {36, 36, 4, 0x000E},  {35, 35, 1, 0x8000},  {55, 55, 1, 0x8000},  {100, 255, 14, 0x39E7}};

const ShipTypeColour &TypeColour(uint8_t type)
{
  for (int32_t i = 0; i < 23; ++i)
    if (type >= ShipTypeColor[i].first && type <= ShipTypeColor[i].last) return ShipTypeColor[i];
  return ShipTypeColor[23];
}

// The 16 wedges (index 0 the wedge, 15 the background), bottom row first,
// and two work images.
uint8_t AisSymbols[18][kImageBytes];

void PutNibble(uint8_t *image, int32_t i, int32_t v)
{
  uint8_t &b = image[i >> 1];
  b = (i & 1) ? static_cast<uint8_t>((b & 0xF0) | v) : static_cast<uint8_t>((b & 0x0F) | (v << 4));
}

// A solid wedge pointing along the course: its tip 11 pixels ahead of the
// centre, its base 8 pixels behind and 13 pixels wide.
void MakeSymbols()
{
  static bool made = false;
  if (made) return;
  made = true;
  for (int32_t k = 0; k < 16; ++k) {
    const double a = k * 22.5 / 180.0 * kPi;
    const double dx = std::sin(a), dy = std::cos(a);  // the bottom row first
    const double c = 11.5;
    const double p[3][2] = {{c + 11 * dx, c + 11 * dy},
                            {c - 8 * dx - 6.5 * dy, c - 8 * dy + 6.5 * dx},
                            {c - 8 * dx + 6.5 * dy, c - 8 * dy - 6.5 * dx}};
    for (int32_t i = 0; i < kPixels; ++i) {
      const double x = i % 24, y = i / 24;
      int32_t sign = 0;
      bool inside = true;
      for (int32_t e = 0; e < 3 && inside; ++e) {
        const double *u = p[e], *v = p[(e + 1) % 3];
        const double cross = (v[0] - u[0]) * (y - u[1]) - (v[1] - u[1]) * (x - u[0]);
        const int32_t s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) inside = false;
        if (s != 0) sign = s;
      }
      PutNibble(AisSymbols[k], i, inside ? 0 : 15);
    }
  }
}

bool AisOn(const FrontEndDB *ctx) { return fe_PCONST_GetAisActivateOn(fe_CtxHeader(ctx)->constDB) == 2; }
bool Large(const FrontEndDB *ctx) { return fe_PCONST_GetOldEyes(fe_CtxHeader(ctx)->constDB) == 2; }

void ClearWarningState(void)
{
  for (AisPosSlot &s : AisPos) s.dangerous = s.blink = s.acknowledged = 0;
}

// The view pixel of a position; false when it lies beyond the projection
// or the pixel range of the view.
bool ViewPixel(double latitude, double longitude, MeterPos *pixel)
{
  const DegrPos d{latitude, longitude};
  MeterPos m{};
  if (nv_DegrToMeter(&d, &m) != QMX_SUCCESS) return false;
  const QMX_Status st = fe_MercMeterToViewPixel(m.x, m.y, pixel);
  return !qmx_IsFatal(st) && st != CH2_PIXEL_SATURATED;
}

QMX_Status Colour(uint16_t colour) { return fe_SetChartAreaColour(&ChartLayoutWin, WDA_DRAW, colour); }

// Draws (or, drawn again, erases) the symbol of a slot with its label.
QMX_Status DrawObject(FrontEndDB *ctx, int32_t i, const MeterPos &at)
{
  const AisPosSlot &s = AisPos[i];
  const ShipTypeColour &r = TypeColour(s.shipType);
  const uint16_t sea = fe_PCONST_GetSeaColor(fe_CtxHeader(ctx)->constDB);
  uint8_t *work = AisSymbols[kWorkImage];
  uint16_t transparent = 0x0000;
  if (s.dangerous && s.blink) {
    COL_FilterBitmap(AisSymbols[s.symbolIndex], work, kPixels, 11, 0);
    COL_ChangeBitmapColorValue(work, Bitmap_24x24_16, kPixels, static_cast<uint16_t>(sea ^ 0xF800), 0);
    transparent = 0xFFE0;
  } else {
    COL_ChangeBitmapColor(AisSymbols[s.symbolIndex], work, kPixels, r.index, 0);
    COL_ChangeBitmapColor(work, work, kPixels, 0, 15);
    fe_FilterBitmapWithColorValue(work, Bitmap_24x24_16, kPixels, r.colour, sea);
  }
  const int32_t zoom = Large(ctx) ? 2 : 1;
  MM_TRY(fe_SetChartAreaTransparency(&ChartLayoutWin, 1, transparent));
  MM_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  const BitmapBytes bitmap = {kWorkSlot, 0, static_cast<uint8_t>(zoom), static_cast<uint8_t>(zoom)};
  const int32_t x = at.x - 12 * zoom, y = at.y - 12 * zoom;
  MM_TRY(fe_DrawBitmapOnChartArea(&ChartLayoutWin, &scrfull, &bitmap, x, y));
  fe_SetMergeRequired(1);
  MM_TRY(fe_SetChartAreaTransparency(&ChartLayoutWin, 0, 0x0000));
  MM_TRY(Colour(0xFFFF));
  const FontRecord font = {2, static_cast<uint8_t>(zoom), static_cast<uint8_t>(zoom), 0};
  return fe_PrintStringOnChartArea(&ChartLayoutWin, &scrfull, x + 24 * zoom, y + 6 * zoom, &font, s.label);
}

// Draws (or erases) the course vector of a slot; a vector of no length is
// not drawn.
QMX_Status DrawHeadingVector(FrontEndDB *ctx, int32_t i)
{
  const DrawLineRecord *l = AisVector[i].line;
  if (l[0].dx == 0 && l[0].dy == 0) return QMX_SUCCESS;
  MM_TRY(fe_SetChartAreaMode(&ChartLayoutWin, GR_MODE_XOR));
  MM_TRY(Colour(0xFFFF));
  MM_TRY(fe_DrawLineOnChartArea(&ChartLayoutWin, &l[0]));
  if (Large(ctx)) MM_TRY(fe_DrawLineOnChartArea(&ChartLayoutWin, &l[2]));
  return QMX_SUCCESS;
}

// The vector of a target at view pixel p: six minutes of its run at 256
// pixels a range unit, two pixels wide; none without a speed or a course.
void MakeVector(const FrontEndDB *ctx, int32_t i, const aisTargetINFO &t, double course, const MeterPos &p)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  DrawLineRecord *l = AisVector[i].line;
  for (int32_t k = 0; k < 4; ++k) l[k] = DrawLineRecord{p.x, p.y, 0, 0};
  AisObjEndPoint[i] = p;
  const double range = nav->nav.range > 0.0 ? nav->nav.range : 0.125;
  if (t.sog <= 0.0 || t.cog == 360.0) return;
  const double length = t.sog * 6.0 / 60.0 / (range / 256.0);
  const double a = std::fmod(std::fmod(course, 360.0) + 360.0, 360.0);
  const double theta = a / 57.29577951308;
  auto round = [](double v) { return v > 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5); };
  int32_t dx = static_cast<int32_t>(round(length * std::sin(theta)));
  int32_t dy = static_cast<int32_t>(round(length * std::cos(theta)));
  const double b = a <= 90.0 ? 90.0 - a : 450.0 - a;
  const bool northSouth = (b > 45.0 && b < 135.0) || (b > 225.0 && b < 315.0);
  AisObjEndPoint[i] = MeterPos{p.x + dx, p.y + dy};
  l[0] = DrawLineRecord{p.x, p.y, dx, dy};
  l[2] = northSouth ? DrawLineRecord{p.x + 1, p.y, dx, dy} : DrawLineRecord{p.x, p.y + 1, dx, dy};
}

// Erases one drawn slot; the flag goes whatever became of the drawing.
QMX_Status EraseSlot(FrontEndDB *ctx, int32_t i)
{
  AisPosSlot &s = AisPos[i];
  if (!s.drawn) return QMX_SUCCESS;
  s.drawn = 0;
  MeterPos p{};
  if (!ViewPixel(s.latitude, s.longitude, &p)) return QMX_SUCCESS;
  MM_TRY(DrawObject(ctx, i, p));
  return DrawHeadingVector(ctx, i);
}

bool ModalWarningAllowsBuzzer(void)
{
  switch (fe_GetShownModalWarning()) {
  case 30:
  case 53:
  case 54:
  case 55:
  case 56:
  case 60: return false;
  default: return true;
  }
}

}  // namespace

// The course itself, not its whole degrees, picks the image: 22.5 degrees
// already turns to image 1.
int32_t AIS_SymbolIndex(double course)
{
  const double a = std::fmod(std::fmod(course, 360.0) + 360.0, 360.0);
  return static_cast<int32_t>(a / 22.5) % 16;
}

int32_t AIS_IsDangerous(const FrontEndDB *ctx, const aisTargetINFO &t)
{
  // A CPA the engine never computed says nothing about the target.
  if (t.cpaValid != 1) return 0;
  const ConstDB *db = fe_CtxHeader(ctx)->constDB;
  const uint32_t cpaOn = fe_PCONST_GetAisSetCpaOn(db), tcpaOn = fe_PCONST_GetAisSetTcpaOn(db);
  const double cpaLimit = fe_PCONST_AisGetCPAVal(db);
  const int32_t t100 = static_cast<int32_t>(fe_PCONST_AisGetTCPAVal(db));
  const double tcpaLimit = (t100 % 100) + (t100 / 100) * 60;
  const bool tcpaInside = t.tcpa * 60.0 <= tcpaLimit && t.tcpa > 0.0;
  if (cpaOn == 2) return t.cpa <= cpaLimit && (tcpaOn == 1 || (tcpaOn == 2 && tcpaInside)) ? 1 : 0;
  if (cpaOn == 1 && tcpaOn == 2) return t.cpa <= 0.25 && tcpaInside ? 1 : 0;
  return 0;
}

QMX_Status AIS_PlaceCursor(FrontEndDB *ctx)
{
  FeCtxFlags *flags = fe_CtxFlags(ctx);
  if (!AisOn(ctx) || fe_CtxFix(ctx)->fixState == 6) {
    ClearWarningState();
    flags->clrPressed = 0;
    return QMX_SUCCESS;
  }
  if (AisPlaced == 1) return QMX_SUCCESS;
  AisPlaced = 1;
  MakeSymbols();
  ArpaInCPAlimit = 0;
  QMX_Status st = QMX_SUCCESS;
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) {
    AisPosSlot &s = AisPos[i];
    MM_TRY(EraseSlot(ctx, i));
    const aisTargetINFO &t = fe_CtxNav(ctx)->live.ais[i].info;
    if (t.inUse != 1) {
      s.acknowledged = 0;
      s.dangerous = s.blink = 0;
      continue;
    }
    MeterPos p{};
    if (!ViewPixel(t.latitude, t.longitude, &p)) continue;
    const double course = fe_GetDirectionAngle(t.cog);
    MakeVector(ctx, i, t, course, p);
    s.latitude = t.latitude;
    s.longitude = t.longitude;
    std::snprintf(s.label, sizeof s.label, "%u", t.mmsi);
    s.shipType = t.shipType;
    s.symbolIndex = AIS_SymbolIndex(course);
    if (!AIS_IsDangerous(ctx, t)) {
      s.dangerous = 0;
    } else {
      ArpaInCPAlimit = 1;
      if (flags->clrPressed == 1) {
        MM_TRY(fe_RemAlarm(kCollisionAlarm));
        s.acknowledged = 1;
        if (ModalWarningAllowsBuzzer() && AlarmOn == 1) {
          fe_BuzzerAlarmSet(0, 0);
          AlarmOn = 0;
        }
      }
      s.blink ^= 1;
      if (!s.acknowledged && !s.dangerous) {
        AutoZoomTargetPosition = DegrPos{t.latitude, t.longitude};
        ShowWarnWin = 1;
        s.dangerous = 1;
      }
    }
    st = DrawObject(ctx, i, p);
    if (qmx_IsFatal(st)) return st;
    st = DrawHeadingVector(ctx, i);
    if (qmx_IsFatal(st)) return st;
    s.drawn = 1;
  }
  set_ais_target_exists(ArpaInCPAlimit);
  if (ShowWarnWin == 1) {
    if (ModalWarningAllowsBuzzer()) {
      fe_BuzzerAlarmSet(0, 0);
      fe_BuzzerAlarmSet(0, 1);
      AlarmOn = 1;
    }
    st = fe_SetAlarmToShow(kCollisionAlarm);
    ShowWarnWin = 0;
    if (qmx_IsFatal(st)) return st;
    MM_TRY(fe_EnableAutoZoom(ctx));
  }
  if (flags->clrPressed == 1) flags->clrPressed = 0;
  return st;
}

QMX_Status AIS_CancelCursor(FrontEndDB *ctx)
{
  if (!AisOn(ctx)) {
    ClearWarningState();
    return QMX_SUCCESS;
  }
  if (AisPlaced == 0) return QMX_SUCCESS;
  AisPlaced = 0;
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) MM_TRY(EraseSlot(ctx, i));
  return QMX_SUCCESS;
}

void AIS_ForgetPlaced(void)
{
  AisPlaced = 0;
  for (AisPosSlot &s : AisPos) s.drawn = 0;
}

QMX_Status AIS_Update(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!AisOn(ctx) || hdr->status < FE_ST_PLAN || hdr->status > FE_ST_CALIBRATION) return QMX_SUCCESS;
  MM_TRY(AIS_CancelCursor(ctx));
  return AIS_PlaceCursor(ctx);
}

int32_t AIS_IsAnyTargetFlashing(void)
{
  for (const AisPosSlot &s : AisPos)
    if (s.dangerous && !s.acknowledged) return 1;
  return 0;
}

int32_t get_ais_target_exists(MeterPos *position)
{
  if (AutoZoomTargetExists != 0 && position != nullptr) {
    MeterPos m{};
    if (nv_DegrToMeter(&AutoZoomTargetPosition, &m) == QMX_SUCCESS) *position = m;
  }
  return AutoZoomTargetExists;
}

void set_ais_target_exists(int32_t flag) { AutoZoomTargetExists = flag; }
int32_t GetAisAlarmFlag(void) { return AlarmOn; }
void SetAisAlarmFlag(int32_t flag) { AlarmOn = flag; }
