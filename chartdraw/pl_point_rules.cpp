// Symbol rules of point layers.
#include "chartdraw/pl_point_rules.h"

#include <cmath>
#include <cstring>

#include "chart/ch2_attr.h"
#include "chartdraw/pl_attr_text.h"
#include "chartdraw/pl_icons.h"
#include "chartdraw/pl_points.h"

namespace {

enum : uint8_t { kUWTROC = 154, kWRECKS = 159, kANNOTA = 201, kPOIWRK = 213, kKRMIIO = 214, kPANPHO = 215 };
enum : uint16_t { kCATWRK = 70, kOBJNAM = 109, kORIENT = 110, kWATLEV = 151, kSUBCAT = 199, kCATSER = 204 };

// Fills in the symbol at zoom 1 and fetches the icon's pivot. With PL_NO_ICON the pivot keeps the
// caller's values, as there is no icon to look up.
void Use(PointSymbol *symbol, int32_t pivot[2], uint8_t set, uint8_t index)
{
  symbol->iconSet = set;
  symbol->iconIndex = index;
  symbol->zoomX = symbol->zoomY = 1;
  if (index != PL_NO_ICON) pl_GetIconPivot(set, index, &pivot[0], &pivot[1]);
}

uint8_t PointSet() { return OldEyesOn == 2 ? PL_SET_POINT_LARGE : PL_SET_POINT; }

// Any status but QMX_SUCCESS gives range 0, which pl_WreckScheme treats as near.
double Range(MapContext *map)
{
  double range = 0.0;
  if (ctk2r_GetViewRange(map, &range) != QMX_SUCCESS) range = 0.0;
  return range;
}

// An enumerated value, 0 when absent; fatal statuses are passed back.
QMX_Status Value(MapContext *map, FeatureInfo *feature, uint16_t code, uint32_t *value, bool *present)
{
  // A status that is neither success nor fatal counts as an absent value and is returned as
  // success. A negative number becomes 0 but still counts as present, and fractions are cut off.
  double v = 0;
  const QMX_Status s = pl_GetAttributeNumber(map, feature, code, &v);
  *present = s == QMX_SUCCESS;
  *value = *present && v >= 0 ? static_cast<uint32_t>(v) : 0;
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

}  // namespace

// Chooses one of three icon sets by range and size setting. The large and the normal set share the
// index n; the small set is numbered differently and takes s. A range of exactly 2.0 is still
// near; at 5.0 the setting 2 gives the normal set with n, other settings the small set with s.
void pl_WreckScheme(double range, int32_t large, uint8_t n, uint8_t s, uint8_t *set, uint8_t *index)
{
  const bool near = range <= 2.0;
  if (large == 2) {
    *set = near ? PL_SET_WRO_LARGE : PL_SET_WRO;
    *index = n;
  } else {
    *set = near ? PL_SET_WRO : PL_SET_SMALL_WRO;
    *index = near ? n : s;
  }
}

// Turns an orientation in degrees, less the chart rotation in radians, into one of 16 icons. A
// negative orientation stands for a missing one and gives icon 0.
uint8_t pl_PanoramicIcon(double orientation, double rotation)
{
  if (orientation < 0) return 0;
  const int32_t r = static_cast<int32_t>(rotation * 180.0 / M_PI);
  double a = r > 180 ? orientation + (360 - r) : orientation - r;
  // Brings the angle into one turn: orientation 30 with a rotation of 100 degrees gives -70, then
  // 290, which is icon 13.
  if (a < 0) a = 360 - std::fabs(a);
  if (a >= 360) a -= 360 * std::floor(a / 360);
  if (a == 360 || a < 22.5) return 0;
  // Adding half a sector rounds to the nearest icon, and the remainder closes the circle: 90 gives
  // 4, while 350 gives 16 and so icon 0.
  return static_cast<uint8_t>(static_cast<int32_t>((a + 11.25) / 22.5) % 16);
}

// Looks up the icon for a service category from 1 to 53. Entry 0 is a filler that the range check
// keeps from being used; other values give PL_NO_ICON.
uint8_t pl_PortServiceIcon(uint32_t c)
{
  static const uint8_t kIcons[54] = {
      255, 14, 14, 1,  27, 27, 26, 22, 8,  8,  8,  8,  21, 8,  0,  17, 17, 17,
      22,  25, 25, 11, 1,  24, 24, 10, 1,  3,  3,  3,  3,  16, 5,  18, 4,  4,
      2,   6,  6,  7,  23, 23, 13, 12, 1,  15, 15, 15, 19, 28, 20, 9,  20, 8};
  return c >= 1 && c <= 53 ? kIcons[c] : uint8_t{PL_NO_ICON};
}

QMX_Status pl_DrawAnnotation(MapContext *map, const ResourceContext *rc, FeatureInfo *feature,
                             PointSymbol *symbol, int32_t pivot[2])
{
  // Holds the status of the number read, which is returned at the end even when it is a mere
  // warning. A non-fatal status of the label text is dropped.
  QMX_Status status = QMX_SUCCESS;
  uint8_t icon = PL_NO_ICON;
  if (feature->objectClass != kANNOTA) {
    icon = 10;
  } else {
    double v = 0;
    status = pl_GetAttributeNumber(map, feature, kSUBCAT, &v);
    if (qmx_IsFatal(status)) return status;
    // Without this setting, or without a readable value, the feature gets no icon but still
    // receives its label.
    if (Catann == 208 && status == QMX_SUCCESS) {
      switch (static_cast<int32_t>(v)) {
        case 1: icon = 40; break;
        case 2: icon = 39; break;
        case 3: icon = 35; break;
        case 5: icon = 6; break;
        default: break;
      }
    }
  }
  Use(symbol, pivot, PointSet(), icon);
  const QMX_Status t = pl_GetAttributeText(map, rc, feature, kOBJNAM, symbol->label, PL_LABEL_BYTES);
  if (qmx_IsFatal(t)) return t;
  return status;
}

QMX_Status pl_DrawObstructions(MapContext *map, FeatureInfo *, PointSymbol *symbol, int32_t pivot[2])
{
  const bool dark = DisplayMode == 2;
  uint8_t set, index;
  // Display mode 2 has its own icons; the second number of each pair is the one for the small set.
  pl_WreckScheme(Range(map), OldEyesOn, dark ? 9 : 0, dark ? 8 : 0, &set, &index);
  Use(symbol, pivot, set, index);
  return QMX_SUCCESS;
}

QMX_Status pl_DrawRocks(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  uint32_t w = 0;
  bool present = false;
  const QMX_Status s = Value(map, feature, kWATLEV, &w, &present);
  if (qmx_IsFatal(s)) return s;
  const bool dark = DisplayMode == 2;
  // These defaults serve an absent water level as well as values other than 3, 4 and 5. small is
  // one below n in each case, and level 4 looks the same in both display modes.
  uint8_t n = 2, small = 1;
  if (w == 3) n = dark ? 10 : 3, small = dark ? 9 : 2;
  else if (w == 4) n = 4, small = 3;
  else if (w == 5) n = dark ? 11 : 5, small = dark ? 10 : 4;
  uint8_t set, index;
  pl_WreckScheme(Range(map), OldEyesOn, n, small, &set, &index);
  Use(symbol, pivot, set, index);
  return QMX_SUCCESS;
}

QMX_Status pl_DrawWrecks(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  // This class has one fixed icon that depends on the size setting but not on the range.
  if (feature->objectClass == kPOIWRK) {
    Use(symbol, pivot, OldEyesOn == 2 ? PL_SET_WRO_LARGE : PL_SET_WRO, 1);
    return QMX_SUCCESS;
  }
  if (feature->objectClass != kWRECKS) {
    Use(symbol, pivot, PointSet(), PL_NO_ICON);
    return QMX_SUCCESS;
  }
  uint32_t c = 0;
  bool present = false;
  const QMX_Status s = Value(map, feature, kCATWRK, &c, &present);
  if (qmx_IsFatal(s)) return s;
  uint8_t n = 6;
  if (c == 2) n = DisplayMode == 2 ? 12 : 7;
  else if (c == 5) n = 8;
  uint8_t set, index;
  // The small set numbers these icons one lower, hence n - 1; n is at least 6 here.
  pl_WreckScheme(Range(map), OldEyesOn, n, static_cast<uint8_t>(n - 1), &set, &index);
  Use(symbol, pivot, set, index);
  return QMX_SUCCESS;
}

QMX_Status pl_DrawPP(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  const uint8_t set = OldEyesOn == 2 ? PL_SET_PANORAMIC_LARGE : PL_SET_PANORAMIC;
  if (feature->objectClass != kPANPHO) {
    Use(symbol, pivot, set, PL_NO_ICON);
    return QMX_SUCCESS;
  }
  double o = 0;
  const QMX_Status s = pl_GetAttributeNumber(map, feature, kORIENT, &o);
  if (qmx_IsFatal(s)) return s;
  // A missing orientation is passed as -1, which selects icon 0 whatever the rotation.
  Use(symbol, pivot, set, pl_PanoramicIcon(s == QMX_SUCCESS ? o : -1.0, RotAngle));
  return QMX_SUCCESS;
}

QMX_Status pl_DrawPortServices(MapContext *map, FeatureInfo *feature, PointSymbol *symbol,
                               int32_t pivot[2])
{
  const uint8_t set = OldEyesOn == 2 ? PL_SET_KRMII_LARGE : PL_SET_KRMII;
  uint32_t c = 0;
  bool present = false;
  // For other classes nothing is read and present stays false, so they end up without an icon.
  if (feature->objectClass == kKRMIIO) {
    const QMX_Status s = Value(map, feature, kCATSER, &c, &present);
    if (qmx_IsFatal(s)) return s;
  }
  Use(symbol, pivot, set, present ? pl_PortServiceIcon(c) : uint8_t{PL_NO_ICON});
  return QMX_SUCCESS;
}
