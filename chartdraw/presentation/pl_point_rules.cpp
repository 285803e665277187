// Symbol rules of point layers.
#include "chartdraw/presentation/pl_point_rules.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chart/records/ch2_attr.h"
#include "chartdraw/presentation/pl_attr_text.h"
#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_points.h"

namespace {

// Chooses the icon, and for some layers the label, of one chart feature per call. A rule tests the
// feature's class, reads the attributes it needs, maps them to an icon number and ends in Use,
// which fills the symbol and looks up the pivot. The choice also depends on the shared globals
// Presentation, OldEyesOn, DisplayMode, RotAngle and Catann, so the caller must set these first.
// Nothing is drawn here; placing the icon and text is left to the caller. A fatal status met while
// choosing the icon returns before Use, so the symbol's icon fields stay as they came.
enum : uint8_t {
  kBUISGL = 19,
  kCGUSTA = 27,
  kCTRPNT = 35,
  kFORSTC = 57,
  kLNDMRK = 76,
  kMARCUL = 92,
  kMORFAC = 94,
  kPILBOP = 100,
  kPRDARE = 107,
  kPYLONS = 108,
  kRDOCAL = 117,
  kRSCSTA = 123,
  kSBDARE = 126,
  kSILTNK = 128,
  kSISTAT = 129,
  kSISTAW = 130,
  kSLCONS = 131,
  kUWTROC = 154,
  kWEDKLP = 158,
  kWRECKS = 159,
  kANNOTA = 201,
  kPOIWRK = 213,
  kKRMIIO = 214,
  kPANPHO = 215,
};
// These codes go to the attribute readers, while the class numbers above are compared with
// objectClass. The two ranges overlap (19 is both kBUISGL and kCATCTR), so a constant from the
// wrong enum would still compile.
enum : uint16_t {
  kBOYSHP = 2,
  kCATCTR = 19,
  kCATLMK = 36,
  kCATMOR = 39,
  kCATPRA = 48,
  kCATSIL = 59,
  kCATSLC = 62,
  kCATWRK = 70,
  kCOLOUR = 72,
  kCOMCHA = 74,
  kFUNCTN = 89,
  kNATSUR = 108,
  kOBJNAM = 109,
  kORIENT = 110,
  kTRAFIC = 136,
  kWATLEV = 151,
  kSUBCAT = 199,
  kCATSER = 204,
};

void Use(PointSymbol *symbol, int32_t pivot[2], uint8_t set, uint8_t index)
{
  symbol->iconSet = set;
  symbol->iconIndex = index;
  symbol->zoomX = symbol->zoomY = 1;
  // Without an icon the pivot keeps the caller's values, so callers must test iconIndex before
  // they use it.
  if (index != PL_NO_ICON) pl_GetIconPivot(set, index, &pivot[0], &pivot[1]);
}

uint8_t PointSet() { return OldEyesOn == 2 ? PL_SET_POINT_LARGE : PL_SET_POINT; }

double Range(MapContext *map)
{
  double range = 0.0;
  // A failed range query counts as 0.0, which the rules below treat as near (at most 2.0), so the
  // symbol is still chosen.
  if (ctk2r_GetViewRange(map, &range) != QMX_SUCCESS) range = 0.0;
  return range;
}

// An enumerated value, 0 when absent; fatal statuses are passed back.
QMX_Status Value(MapContext *map, FeatureInfo *feature, uint16_t code, uint32_t *value, bool *present)
{
  double v = 0;
  // A missing attribute is not an error: present turns false, value 0, and the status becomes
  // success. A negative number is present but also gives 0, and fractions are cut off, so callers
  // that must tell 0 from absent have to look at present.
  const QMX_Status s = pl_GetAttributeNumber(map, feature, code, &v);
  *present = s == QMX_SUCCESS;
  *value = *present && v >= 0 ? static_cast<uint32_t>(v) : 0;
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

bool International() { return Presentation == 2; }

// A rule's point icon n (255: none).
QMX_Status UsePoint(PointSymbol *symbol, int32_t pivot[2], uint8_t n)
{
  // Returns success throughout, so that a rule can end with a single return statement.
  Use(symbol, pivot, PointSet(), n);
  return QMX_SUCCESS;
}

// The international landmark icon by class and its first FUNCTN, CATLMK,
// CATPRA and CATSIL values (0 when absent); the navaid-set cairn as 152 + 256.
int32_t LandmarkIcon(uint8_t cls, uint32_t f, uint32_t l, uint32_t p, uint32_t s)
{
  // Both flags refine the class or category choice below. Example: kLNDMRK with l = 17 gives 4 for
  // f = 20, 46 for f = 30 and 47 for any other f.
  const bool worship = f == 20 || f == 21;
  const bool tv = f >= 29 && f <= 31;
  switch (cls) {
  case kBUISGL:
    if (worship) return 4;
    if (f >= 22 && f <= 25) return 42;
    if (f == 26 || f == 27) return 28;
    if (f == 35) return 43;
    return 2;
  case kFORSTC: return 15;
  case kLNDMRK:
    switch (l) {
    // An icon number fits in 8 bits, so adding 256 marks this one as belonging to another set.
    // pl_DrawLandmark sees 408, subtracts 256 and uses icon 152 of the navaid set.
    case 1: return 152 + 256;
    case 2: return 7;
    case 3: return 5;
    case 4: return 11;
    case 5: return 14;
    case 6: return 13;
    case 7: return tv ? 29 : 30;
    case 9:
    case 10:
    case 12:
    case 13: return 25;
    case 15: return worship ? 4 : 21;
    case 17: return worship ? 4 : tv ? 46 : 47;
    case 18: return 51;
    case 19: return 50;
    // The worship test comes first; f = 27 then gives 28, and other functions fall back to the
    // general 21.
    case 20: return worship ? 4 : (f == 26 || f == 27) ? 28 : 21;
    default: return 21;
    }
  case kPRDARE:
    switch (p) {
    case 1:
    case 2: return 24;
    case 5: return 13;
    case 8: return 43;
    case 9: return 50;
    default: return 41;
    }
  case kSILTNK:
    switch (s) {
    case 2: return 44;
    case 3: return 47;
    case 4: return 48;
    default: return 43;
    }
  default: return 21;
  }
}

// The navaid-set icon of a mooring facility by CATMOR, BOYSHP and colour.
int32_t MooringIcon(uint32_t catmor, uint32_t boyshp, uint32_t colour)
{
  // Colours black, red, green, yellow, grey, brown.
  static const uint32_t kColours[6] = {2, 3, 4, 6, 7, 8};
  // Rows follow the buoy shape (6, 7, 2) and columns the order of kColours, so both tables must be
  // changed together. Example: catmor 7, boyshp 7, colour 3 is row 1, column 1, which gives 135.
  static const int32_t kIcons[3][6] = {
      {34, 31, 32, 33, 36, 35}, {138, 135, 136, 137, 140, 139}, {57, 54, 55, 56, 59, 58}};
  // 138 is the fallback for another category, an unlisted shape or an unlisted colour such as 5.
  // Absent attributes arrive as 0 and end there too.
  if (catmor != 7) return 138;
  const int32_t row = boyshp == 6 ? 0 : boyshp == 7 ? 1 : boyshp == 2 ? 2 : -1;
  if (row < 0) return 138;
  for (int32_t k = 0; k < 6; ++k)
    if (kColours[k] == colour) return kIcons[row][k];
  return 138;
}

}  // namespace

const char *pl_SeabedLabel(int32_t natsur)
{
  // Several kinds share "R". A null result means that no text is to be shown, and callers must
  // test for it.
  switch (natsur) {
  case 1: return "M";
  case 2: return "Cy";
  case 3: return "Si";
  case 4: return "S";
  case 5: return "St";
  case 6: return "G";
  case 7: return "P";
  case 8: return "Cb";
  case 9:
  case 11:
  case 18: return "R";
  case 14: return "Co";
  case 17: return "Sh";
  default: return nullptr;
  }
}

uint8_t pl_CallingInIcon(int32_t trafic, double o)
{
  // Other traffic values give icon 0, which is a real icon and not "none", whatever the
  // orientation is.
  if (trafic != 3 && trafic != 4) return 0;
  // Written as a negated range test so that a NaN orientation is refused as well.
  if (!(o >= 0.0 && o < 360.0)) return PL_NO_ICON;
  // One-way flow has 16 sectors of 22.5 degrees, icons 1 to 16. Example: 100 / 22.5 is 4.4, cut to
  // 4, so icon 5.
  if (trafic == 3) return static_cast<uint8_t>(1 + std::min(15, static_cast<int32_t>(o / 22.5)));
  // Two-way flow looks the same after half a turn, so only 8 sectors are needed, icons 17 to 24.
  // Example: 280 becomes 100, sector 4, icon 21.
  const double half = o >= 180.0 ? o - 180.0 : o;
  return static_cast<uint8_t>(17 + std::min(7, static_cast<int32_t>(half / 22.5)));
}

QMX_Status pl_DrawControlPoint(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  uint32_t c = 0;
  bool present = false;
  const QMX_Status s = Value(map, feature, kCATCTR, &c, &present);
  if (qmx_IsFatal(s)) return s;
  // An absent category hides the point in either presentation; only a present one reaches the
  // choices below.
  if (!present) return UsePoint(symbol, pivot, PL_NO_ICON);
  if (!International() || feature->objectClass != kCTRPNT) return UsePoint(symbol, pivot, 8);
  // Indexed directly by the category, so entry 0 is only a filler; values outside 1 to 4 are
  // stopped by the range test before the lookup.
  static const uint8_t kIcons[5] = {PL_NO_ICON, 45, 31, 17, 1};
  return UsePoint(symbol, pivot, c >= 1 && c <= 4 ? kIcons[c] : uint8_t{PL_NO_ICON});
}

QMX_Status pl_DrawCulturalFeatures(MapContext *, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  // Decided from class and presentation alone, with no attribute read, so this rule cannot fail.
  return UsePoint(symbol, pivot, International() && feature->objectClass == kPYLONS ? 17 : 9);
}

QMX_Status pl_DrawFisharea(MapContext *, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  return UsePoint(symbol, pivot, International() && feature->objectClass == kMARCUL ? 23 : 16);
}

QMX_Status pl_DrawServices(MapContext *, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  const uint8_t cls = feature->objectClass;
  // The simpler presentation tells only pilot boarding places from everything else; the switch
  // below splits the rest by class.
  if (!International()) return UsePoint(symbol, pivot, cls == kPILBOP ? 33 : 38);
  switch (cls) {
  case kCGUSTA: return UsePoint(symbol, pivot, 3);
  case kPILBOP: return UsePoint(symbol, pivot, 33);
  case kRSCSTA: return UsePoint(symbol, pivot, 36);
  case kSISTAT:
  case kSISTAW: return UsePoint(symbol, pivot, 38);
  default: return UsePoint(symbol, pivot, 17);
  }
}

QMX_Status pl_DrawShoreline(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  // Any other class of this layer gets 27 without an attribute read. A shoreline construction
  // shows an icon only for category 12.
  if (feature->objectClass != kSLCONS) return UsePoint(symbol, pivot, 27);
  uint32_t c = 0;
  bool present = false;
  const QMX_Status s = Value(map, feature, kCATSLC, &c, &present);
  if (qmx_IsFatal(s)) return s;
  return UsePoint(symbol, pivot, present && c == 12 ? 34 : PL_NO_ICON);
}

QMX_Status pl_DrawLandmark(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  if (!International()) return UsePoint(symbol, pivot, 21);
  uint32_t v[4] = {0, 0, 0, 0};
  const uint16_t codes[4] = {kFUNCTN, kCATLMK, kCATPRA, kCATSIL};
  // All four attributes are read whatever the class, and LandmarkIcon picks the ones that matter.
  // The order of codes must match the argument order f, l, p, s.
  for (int32_t i = 0; i < 4; ++i) {
    bool present = false;
    const QMX_Status s = Value(map, feature, codes[i], &v[i], &present);
    if (qmx_IsFatal(s)) return s;
  }
  const int32_t icon = LandmarkIcon(feature->objectClass, v[0], v[1], v[2], v[3]);
  // The navaid set has its own large variant, so the set is chosen here and not by PointSet.
  if (icon >= 256) {
    Use(symbol, pivot, OldEyesOn == 2 ? PL_SET_NAVAIDS_LARGE : PL_SET_NAVAIDS, static_cast<uint8_t>(icon - 256));
    return QMX_SUCCESS;
  }
  return UsePoint(symbol, pivot, static_cast<uint8_t>(icon));
}

QMX_Status pl_DrawNatureofSeabed(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  uint32_t n = 0;
  bool present = false;
  const QMX_Status s = Value(map, feature, kNATSUR, &n, &present);
  if (qmx_IsFatal(s)) return s;
  const char *label = nullptr;
  uint8_t icon = PL_NO_ICON;
  if (feature->objectClass == kSBDARE) {
    // An unlisted or absent value on a seabed area leaves neither label nor icon.
    if (present) label = pl_SeabedLabel(static_cast<int32_t>(n));
  } else if (present) {
    // For the other classes the mere presence of the attribute counts; its value is not used.
    icon = 37;
  } else if (feature->objectClass == kWEDKLP) {
    label = "Wd";
  }
  // The label is written only when there is one, so the caller must have emptied it, as
  // pl_ProcessPointLayer and pl_GetPointData do. snprintf keeps it within PL_LABEL_BYTES.
  if (label != nullptr) std::snprintf(symbol->label, PL_LABEL_BYTES, "%s", label);
  return UsePoint(symbol, pivot, icon);
}

QMX_Status pl_DrawPorts(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  const bool mooring = feature->objectClass == kMORFAC;
  if (!International()) return UsePoint(symbol, pivot, mooring ? 26 : 10);
  if (!mooring) return UsePoint(symbol, pivot, 10);
  uint32_t v[3] = {0, 0, 0};
  const uint16_t codes[3] = {kCATMOR, kBOYSHP, kCOLOUR};
  for (int32_t i = 0; i < 3; ++i) {
    bool present = false;
    const QMX_Status s = Value(map, feature, codes[i], &v[i], &present);
    if (qmx_IsFatal(s)) return s;
  }
  const int32_t n = MooringIcon(v[0], v[1], v[2]);
  // Three sets cover four cases: near uses the navaid set of the current size, far in large mode
  // the normal set, and far in normal mode the small set. The small set numbers these icons 4
  // lower, so 135 becomes 131.
  const bool near = Range(map) <= 2.0, large = OldEyesOn == 2;
  if (near)
    Use(symbol, pivot, large ? PL_SET_NAVAIDS_LARGE : PL_SET_NAVAIDS, static_cast<uint8_t>(n));
  else if (large)
    Use(symbol, pivot, PL_SET_NAVAIDS, static_cast<uint8_t>(n));
  else
    Use(symbol, pivot, PL_SET_SMALL_NAVAIDS, static_cast<uint8_t>(n - 4));
  return QMX_SUCCESS;
}

QMX_Status pl_DrawTrackRoute(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, PointSymbol *symbol,
                             int32_t pivot[2])
{
  const uint8_t set = OldEyesOn == 2 ? PL_SET_TRACK_LARGE : PL_SET_TRACK;
  uint8_t icon = 25;
  if (feature->objectClass == kRDOCAL) {
    uint32_t t = 0;
    bool trafic = false;
    QMX_Status s = Value(map, feature, kTRAFIC, &t, &trafic);
    if (qmx_IsFatal(s)) return s;
    double o = 0;
    s = pl_GetAttributeNumber(map, feature, kORIENT, &o);
    if (qmx_IsFatal(s)) return s;
    // A missing orientation counts as north, which gives icon 1 for traffic 3 and icon 17 for
    // traffic 4.
    if (s != QMX_SUCCESS) o = 0;
    icon = pl_CallingInIcon(trafic ? static_cast<int32_t>(t) : 0, o);
  }
  Use(symbol, pivot, set, icon);
  // Read after the icon is set, so a fatal status here leaves a filled icon behind; the caller
  // must check the status before it draws.
  const QMX_Status t = pl_GetAttributeText(map, rc, feature, kCOMCHA, symbol->label, PL_LABEL_BYTES);
  return qmx_IsFatal(t) ? t : QMX_SUCCESS;
}

void pl_WreckScheme(double range, int32_t large, uint8_t n, uint8_t s, uint8_t *set, uint8_t *index)
{
  // Large mode moves one set up: the large set when near, the normal set when far. Only the small
  // set, used for far views in normal mode, takes index s; the others share the numbering of n.
  const bool near = range <= 2.0;
  if (large == 2) {
    *set = near ? PL_SET_WRO_LARGE : PL_SET_WRO;
    *index = n;
  } else {
    *set = near ? PL_SET_WRO : PL_SET_SMALL_WRO;
    *index = near ? n : s;
  }
}

uint8_t pl_PanoramicIcon(double orientation, double rotation)
{
  // A photo without an orientation still gets an icon, number 0.
  if (orientation < 0) return 0;
  const int32_t r = static_cast<int32_t>(rotation * 180.0 / M_PI);
  // Subtracts the chart rotation, in whole degrees. Example: orientation 10 with r = 270 gives 10
  // + 90 = 100; with r = 40 it gives -30, which the next step turns into 330.
  double a = r > 180 ? orientation + (360 - r) : orientation - r;
  if (a < 0) a = 360 - std::fabs(a);
  if (a >= 360) a -= 360 * std::floor(a / 360);
  if (a == 360 || a < 22.5) return 0;
  // Adding half a sector rounds to the nearest of 16 directions: 100 gives 111.25 / 22.5, cut to
  // 4. The modulo brings 350, which rounds to 16, back to 0.
  return static_cast<uint8_t>(static_cast<int32_t>((a + 11.25) / 22.5) % 16);
}

uint8_t pl_PortServiceIcon(uint32_t c)
{
  static const uint8_t kIcons[54] = {255, 14, 14, 1,  27, 27, 26, 22, 8, 8,  8,  8,  21, 8,  0,  17, 17, 17,
                                     22,  25, 25, 11, 1,  24, 24, 10, 1, 3,  3,  3,  3,  16, 5,  18, 4,  4,
                                     2,   6,  6,  7,  23, 23, 13, 12, 1, 15, 15, 15, 19, 28, 20, 9,  20, 8};
  // The bounds test protects the lookup; entry 0 is a filler. Value 14 maps to icon 0, which is a
  // real icon, so compare results with PL_NO_ICON and not with zero.
  return c >= 1 && c <= 53 ? kIcons[c] : uint8_t{PL_NO_ICON};
}

QMX_Status pl_DrawAnnotation(MapContext *map, const ResourceContext *rc, FeatureInfo *feature, PointSymbol *symbol,
                             int32_t pivot[2])
{
  QMX_Status status = QMX_SUCCESS;
  uint8_t icon = PL_NO_ICON;
  if (feature->objectClass != kANNOTA) {
    icon = 10;
  } else {
    double v = 0;
    status = pl_GetAttributeNumber(map, feature, kSUBCAT, &v);
    if (qmx_IsFatal(status)) return status;
    // Catann holds a value of the layer being drawn. With any other value, or without the
    // attribute, the annotation has no icon and consists of its text alone.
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
  // Hands back the attribute status even when it is not fatal, so callers must test it with
  // qmx_IsFatal and not against QMX_SUCCESS.
  return status;
}

QMX_Status pl_DrawObstructions(MapContext *map, FeatureInfo *, PointSymbol *symbol, int32_t pivot[2])
{
  const bool dark = DisplayMode == 2;
  uint8_t set, index;
  // The icon depends only on display mode, range and symbol size, so the feature is not consulted.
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
  // Used for an absent or unlisted water level. In each case small is n - 1, because the small set
  // is numbered one lower.
  uint8_t n = 2, small = 1;
  if (w == 3)
    n = dark ? 10 : 3, small = dark ? 9 : 2;
  else if (w == 4)
    n = 4, small = 3;
  else if (w == 5)
    n = dark ? 11 : 5, small = dark ? 10 : 4;
  uint8_t set, index;
  pl_WreckScheme(Range(map), OldEyesOn, n, small, &set, &index);
  Use(symbol, pivot, set, index);
  return QMX_SUCCESS;
}

QMX_Status pl_DrawWrecks(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  if (feature->objectClass == kPOIWRK) {
    // Here only the symbol size picks the set; the view range plays no part.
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
  if (c == 2)
    n = DisplayMode == 2 ? 12 : 7;
  else if (c == 5)
    n = 8;
  uint8_t set, index;
  // The small set is numbered one lower: a far category 5 wreck in normal mode uses icon 7 of it
  // instead of 8.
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
  // -1.0 tells pl_PanoramicIcon that the orientation is absent, so a real 0 degrees stays
  // distinct.
  Use(symbol, pivot, set, pl_PanoramicIcon(s == QMX_SUCCESS ? o : -1.0, RotAngle));
  return QMX_SUCCESS;
}

QMX_Status pl_DrawPortServices(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t pivot[2])
{
  const uint8_t set = OldEyesOn == 2 ? PL_SET_KRMII_LARGE : PL_SET_KRMII;
  uint32_t c = 0;
  bool present = false;
  // Other classes skip the read, present stays false, and they end up without an icon.
  if (feature->objectClass == kKRMIIO) {
    const QMX_Status s = Value(map, feature, kCATSER, &c, &present);
    if (qmx_IsFatal(s)) return s;
  }
  Use(symbol, pivot, set, present ? pl_PortServiceIcon(c) : uint8_t{PL_NO_ICON});
  return QMX_SUCCESS;
}
