// Polygon object search.
#include "chart/search/ac_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/maps/ch2_convert.h"

namespace {

// ---- Default categories ------------------------------------------------------------------------

const uint8_t kSeven[1] = {7}, kEight[1] = {8};
// Either entry is enough, because AnyCondition joins a list with "or". Each one wants attribute
// 120 to be a byte list of length one, holding 7 in the first and 8 in the second. The table
// serves both as the conditions of a class (Restricted) and directly as the list of a mode 1
// layer.
const AttributeCondition kRestriction[2] = {
    {120, AC_VALUE_BYTES, 0, kSeven, 1, 0.0, 0, nullptr, AC_EQ},
    {120, AC_VALUE_BYTES, 0, kEight, 1, 0.0, 0, nullptr, AC_EQ},
};

// A condition count of -1 makes FeaturePasses skip the attribute test, and AC_KIND_NONE makes
// ValueWithinLimit accept, so the class alone decides.
constexpr SearchClassEntry Plain(int32_t cls) { return {cls, -1, nullptr, AC_KIND_NONE, 0}; }
constexpr SearchClassEntry Restricted(int32_t cls) { return {cls, 2, kRestriction, AC_KIND_NONE, 0}; }
// The second argument is the attribute whose value is held against SearchLimits::depth. Depth(41,
// 82) reads attribute 82 of features of class 41.
constexpr SearchClassEntry Depth(int32_t cls, int32_t attr) { return {cls, -1, nullptr, AC_KIND_DEPTH, attr}; }
constexpr SearchClassEntry Clearance(int32_t cls, int32_t attr) { return {cls, -1, nullptr, AC_KIND_CLEARANCE, attr}; }

const SearchClassEntry kLand60[] = {Plain(74), Plain(132), Plain(133)};
const SearchClassEntry kLand104[] = {Plain(23), Plain(54), Plain(50), Plain(66), Plain(105), Plain(101)};
const SearchClassEntry kLand160[] = {Plain(67)};
const SearchClassEntry kLand172[] = {Plain(39), Plain(62)};
// A count of -1 with a null list accepts every feature of the layer. The other counts are written
// by hand and must equal the length of the array beside them, since the untyped list pointer
// carries no size.
const SearchLayerEntry kLand[] = {
    {60, 0, 3, kLand60},   {124, 0, -1, nullptr}, {96, 0, -1, nullptr},  {104, 0, 6, kLand104},
    {136, 0, -1, nullptr}, {160, 0, 1, kLand160}, {172, 0, 2, kLand172},
};

const SearchClassEntry kDepth36[] = {Depth(41, 82), Depth(46, 82)};
const SearchLayerEntry kDepths[] = {{36, 0, 2, kDepth36}};

const SearchClassEntry kEntry24[] = {Restricted(24)};
const SearchClassEntry kEntry36[] = {Restricted(46)};
const SearchClassEntry kEntry48[] = {Restricted(92)};
const SearchClassEntry kEntry96[] = {Restricted(99)};
const SearchClassEntry kEntry100[] = {Restricted(102)};
const SearchClassEntry kEntry148[] = {Restricted(52),  Restricted(69),  Restricted(106), Restricted(140),
                                      Restricted(148), Restricted(149), Restricted(150)};
// Mode 1 rows point at AttributeCondition and mode 0 rows at SearchClassEntry. FeaturePasses casts
// the untyped pointer by mode alone, so a row with the wrong mode would be read as the wrong
// struct.
const SearchLayerEntry kEntry[] = {
    {12, 1, 2, kRestriction}, {24, 0, 1, kEntry24},      {36, 0, 1, kEntry36},   {48, 0, 1, kEntry48},
    {80, 1, 2, kRestriction}, {96, 0, 1, kEntry96},      {100, 0, 1, kEntry100}, {116, 1, 2, kRestriction},
    {148, 0, 7, kEntry148},   {168, 1, 2, kRestriction},
};

const SearchClassEntry kAids32[] = {Plain(108)};
const SearchLayerEntry kAids[] = {{88, 0, -1, nullptr}, {32, 0, 1, kAids32}};

const SearchClassEntry kSub92[] = {Depth(96, 143)};
const SearchClassEntry kSub176[] = {Depth(159, 143), Depth(213, 143)};
const SearchLayerEntry kSubmerged[] = {{92, 0, 1, kSub92}, {176, 0, 2, kSub176}};

const SearchClassEntry kOver24[] = {Clearance(25, 148)};
const SearchClassEntry kOver32[] = {Clearance(17, 145)};
const SearchClassEntry kOver100[] = {Clearance(103, 146)};
const SearchLayerEntry kOverhead[] = {{24, 0, 1, kOver24}, {32, 0, 1, kOver32}, {100, 0, 1, kOver100}};

// The length is deduced from the array type, so layerCount follows a table when rows are added. A
// plain pointer does not compile here.
template <typename T, size_t N>
constexpr int32_t Count(const T (&)[N])
{
  return static_cast<int32_t>(N);
}

// ---- Comparisons ---------------------------------------------------------------------------------

template <typename T>
bool Compare(T a, T b, int32_t op)
{
  switch (op) {
  case AC_EQ: return a == b;
  case AC_NE: return a != b;
  case AC_LT: return a < b;
  case AC_LE: return a <= b;
  case AC_GT: return a > b;
  case AC_GE: return a >= b;
  default: return false;
  }
}

// ---- Geometry ------------------------------------------------------------------------------------

struct PixelPolygon {
  // The points are pixels although the type is MeterPos, because the polygon and orientation
  // routines take that type.
  std::vector<MeterPos> v;  // view pixels
  int32_t box[4];           // x min, y min, x max, y max
};

bool InsideBox(const PixelPolygon &p, int32_t x, int32_t y)
{
  // The borders count as inside, so this test rejects no point that the crossing count in PointHit
  // could accept.
  return x >= p.box[0] && x <= p.box[2] && y >= p.box[1] && y <= p.box[3];
}

bool PointHit(const PixelPolygon &p, int32_t x, int32_t y)
{
  MeterPos q{x, y};
  return InsideBox(p, x, y) && ac_IsPointInsidePolygon(&q, p.v.data(), static_cast<int32_t>(p.v.size())) != 0;
}

// Each segment must have the ends of the other on different sides. Since 0 (collinear) differs
// from 1 and 2, touching counts: (0,0)-(4,0) against (2,0)-(2,3) gives 0 and 1, then 1 and 2, so
// they cross. Four points on one line give 0 throughout and report no crossing, and so does a
// segment of zero length.
bool SegmentsCross(const MeterPos &a, const MeterPos &b, const MeterPos &c, const MeterPos &d)
{
  int32_t o1 = ac_CounterClockWiseCheck(&a, &b, &c), o2 = ac_CounterClockWiseCheck(&a, &b, &d);
  int32_t o3 = ac_CounterClockWiseCheck(&c, &d, &a), o4 = ac_CounterClockWiseCheck(&c, &d, &b);
  return o1 != o2 && o3 != o4;
}

// Finds a hit of the current line or area feature; *hit in view pixels.
QMX_Status GeometryHit(MapContext *map, LayerInfo *layer, FeatureInfo *f, const PixelPolygon &poly, bool area,
                       bool *found, MeterPos *hit)
{
  *found = false;
  // Holds the points of the ring being read, across batches. Its last point is the start of the
  // next segment, so a segment that spans two batches is still tested.
  std::vector<MeterPos> ring;
  std::vector<std::vector<MeterPos>> rings;
  VectorState v{};
  // Word 0 holds the number of coordinate words, and x, y pairs follow. A value of 6 therefore
  // means three points, in words 1 to 6.
  int32_t batch[1 + CH2_BATCH_WORDS];
  // The bound of 1,048,576 batches ends the loop even if the decoder never signals that it is
  // done.
  for (int32_t guard = 0; guard < (1 << 20); ++guard) {
    QMX_Status s = ch2_GetVector(map, layer, f, &v, batch);
    if (s < QMX_WARNING_FLOOR) return s;
    // Clamping keeps the reads below within the batch array, whatever count word 0 holds.
    int32_t n = std::clamp(batch[0] / 2, 0, int32_t{CH2_BATCH_POINTS});
    for (int32_t i = 0; i < n; ++i) {
      MeterPos p{batch[1 + 2 * i], batch[2 + 2 * i]};
      if (PointHit(poly, p.x, p.y)) {
        *found = true;
        *hit = p;
        return QMX_SUCCESS;
      }
      if (!ring.empty()) {
        const MeterPos &a = ring.back();
        size_t m = poly.v.size();
        for (size_t k = 0; k < m; ++k) {
          // The index modulo m joins the last polygon vertex to the first, so the closing edge is
          // tested too. The reported hit is the end point of the feature's segment, which may lie
          // outside the polygon, and not the intersection itself.
          if (SegmentsCross(a, p, poly.v[k], poly.v[(k + 1) % m])) {
            *found = true;
            *hit = p;
            return QMX_SUCCESS;
          }
        }
      }
      ring.push_back(p);
    }
    // QMX_SUCCESS closes a ring. Any other status that gets here leaves it open, and the next
    // batch continues it.
    if (s == QMX_SUCCESS) {
      rings.push_back(ring);
      ring.clear();
    }
    if (layer->iteration == CH2_ITER_COORDS_DONE || batch[0] == 0) break;
  }
  if (!ring.empty()) rings.push_back(ring);
  // Lines are settled by the vertex and crossing tests. For an area, the polygon may still lie
  // wholly within it without touching its boundary, which is what the remaining loop finds.
  if (!area) return QMX_SUCCESS;
  // A polygon vertex inside the area (even-odd over its rings).
  for (const MeterPos &q : poly.v) {
    bool inside = false;
    // Each ring that contains the vertex flips the state, so a vertex inside an outer ring and
    // also inside a hole flips twice and ends up outside.
    for (const auto &r : rings)
      if (ac_IsPointInsidePolygon(&q, r.data(), static_cast<int32_t>(r.size()))) inside = !inside;
    if (inside) {
      *found = true;
      *hit = q;
      return QMX_SUCCESS;
    }
  }
  return QMX_SUCCESS;
}

// ---- Class and attribute tests -----------------------------------------------------------------------

bool AnyCondition(MapContext *map, FeatureInfo *f, const AttributeCondition *conds, int32_t n)
{
  for (int32_t k = 0; k < n; ++k) {
    int32_t match = 0;
    // The status can be ignored because ac_CheckAttributes clears match before anything else, so a
    // failed lookup counts as no match.
    ac_CheckAttributes(map, f, &conds[k], &match);
    if (match) return true;
  }
  return false;
}

// The value of an attribute as a double; false when absent.
bool NumericAttribute(MapContext *map, FeatureInfo *f, uint16_t code, double *value, uint8_t *unit)
{
  // One buffer per thread, overwritten by the next call. The results are copied out before
  // returning, so no caller holds on to it.
  static thread_local AttributeInfo info;
  if (ch2_GetSpecificAttribute(map, f, &info, code) != QMX_SUCCESS) return false;
  *unit = info.unit;
  // The raw word is unsigned, so signed kinds are cast back first: 0xFFFFFFFE becomes -2 and not
  // 4294967294.
  if (info.kind == CH2_KIND_REAL)
    *value = info.real;
  else if (info.kind == CH2_KIND_SIGNED)
    *value = static_cast<int32_t>(info.value);
  else
    *value = info.value;
  return true;
}

bool ValueWithinLimit(MapContext *map, FeatureInfo *f, const SearchClassEntry &e, const SearchLimits *limits)
{
  double v = 0.0;
  uint8_t unit = 0;
  if (e.valueKind == AC_KIND_DEPTH) {
    // A feature without the depth attribute is kept, so an object of unknown depth is still
    // reported.
    if (!NumericAttribute(map, f, static_cast<uint16_t>(e.valueAttribute), &v, &unit)) return true;
    if (unit == CH2_UNIT_FEET || unit == CH2_UNIT_FATHOMS) v *= 0.5470200181007385;
    return v <= limits->depth;
  }
  if (e.valueKind == AC_KIND_CLEARANCE) {
    bool present = NumericAttribute(map, f, static_cast<uint16_t>(e.valueAttribute), &v, &unit);
    // Some classes have substitute attributes, tried in order and only while no value was found.
    // Class 17 reads its table attribute 145, then 146, then 147; class 25 reads 148, then 146.
    // The first one present decides, even if a later one is lower.
    if (!present && e.cls == 17)
      present = NumericAttribute(map, f, 146, &v, &unit) || NumericAttribute(map, f, 147, &v, &unit);
    if (!present && e.cls == 25) present = NumericAttribute(map, f, 146, &v, &unit);
    // As with depth, an unknown clearance passes.
    return !present || v <= limits->clearance;
  }
  return true;
}

// Decides from class and attributes alone whether a feature is wanted, without looking at its
// position. In mode 1 the class plays no part. In mode 0 a class that is not listed is rejected.
bool FeaturePasses(MapContext *map, FeatureInfo *f, const SearchLayerEntry &entry, const SearchLimits *limits)
{
  if (entry.mode == 1) {
    if (entry.count < 0 || entry.list == nullptr) return true;
    return AnyCondition(map, f, static_cast<const AttributeCondition *>(entry.list), entry.count);
  }
  if (entry.count < 0 || entry.list == nullptr) return true;
  const SearchClassEntry *classes = static_cast<const SearchClassEntry *>(entry.list);
  for (int32_t k = 0; k < entry.count; ++k) {
    const SearchClassEntry &e = classes[k];
    if (e.cls != f->objectClass) continue;
    // The first row with the feature's class is final: its conditions and its value limit must
    // both pass, and later rows for the same class are not consulted.
    if (e.conditionCount > 0 && !AnyCondition(map, f, e.conditions, e.conditionCount)) return false;
    return ValueWithinLimit(map, f, e, limits);
  }
  return false;
}

const SearchLayerEntry *EntryFor(int32_t count, const SearchCategory *cats, uint8_t base)
{
  // The first enabled category that lists the base code supplies the entry, so the order of
  // categories matters when two share a layer. Base 36 stands in both kDepths and kEntry, and with
  // both enabled the kDepths row is used. A layerCount of -1 simply runs no iterations.
  for (int32_t c = 0; c < count; ++c) {
    if (cats[c].enabled == 0 || cats[c].layers == nullptr) continue;
    for (int32_t k = 0; k < cats[c].layerCount; ++k)
      if (cats[c].layers[k].layerCode == base) return &cats[c].layers[k];
  }
  return nullptr;
}

// Compares the descriptive fields of two features. The resume code also requires equal unique ids
// before it accepts a match.
bool SameFeature(const FeatureInfo &a, const FeatureInfo &b)
{
  return a.objectClass == b.objectClass && a.recordType == b.recordType && a.x == b.x && a.y == b.y &&
         a.boxX1 == b.boxX1 && a.boxY1 == b.boxY1 && a.boxX2 == b.boxX2 && a.boxY2 == b.boxY2 &&
         a.dataAddress == b.dataAddress;
}

// Reads poly[0] unconditionally, so n must be at least 1; callers check this first. The box order
// is x min, y min, x max, y max.
void BoundingBox(const MeterPos *poly, int32_t n, int32_t box[4], MeterPos *centre)
{
  box[0] = box[2] = poly[0].x;
  box[1] = box[3] = poly[0].y;
  for (int32_t k = 1; k < n; ++k) {
    box[0] = std::min(box[0], poly[k].x);
    box[1] = std::min(box[1], poly[k].y);
    box[2] = std::max(box[2], poly[k].x);
    box[3] = std::max(box[3], poly[k].y);
  }
  // The sum is formed in 64 bits because two coordinates of 2,000,000,000 would overflow 32 bits.
  centre->x = static_cast<int32_t>((int64_t{box[0]} + box[2]) / 2);
  centre->y = static_cast<int32_t>((int64_t{box[1]} + box[3]) / 2);
}

}  // namespace

// ---- Public operations --------------------------------------------------------------------------------

void ac_InitializeDefaultCategories(const int32_t values[AC_DEFAULT_CATEGORIES],
                                    SearchCategory categories[AC_DEFAULT_CATEGORIES])
{
  // The position in values is the contract with callers: index 0 switches kLand, index 5
  // kOverhead. The categories point at static tables, so nothing has to be freed.
  categories[0] = {values[0], Count(kLand), kLand};
  categories[1] = {values[1], Count(kDepths), kDepths};
  categories[2] = {values[2], Count(kEntry), kEntry};
  categories[3] = {values[3], Count(kAids), kAids};
  categories[4] = {values[4], Count(kSubmerged), kSubmerged};
  categories[5] = {values[5], Count(kOverhead), kOverhead};
}

int32_t ac_IsPointInsidePolygon(const MeterPos *point, const MeterPos *v, int32_t count)
{
  bool inside = false;
  const int64_t x = point->x, y = point->y;
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    const int64_t xi = v[i].x, yi = v[i].y, xj = v[j].x, yj = v[j].y;
    // The half-open range counts a vertex shared by two edges once and skips horizontal edges, so
    // the divisor below is never zero. In the square (0,0)-(4,4), points on the left and lower
    // sides are inside, such as (0,2), and points on the right and upper sides are outside, such
    // as (4,2).
    if ((yi <= y && y < yj) || (yj <= y && y < yi)) {
      if (x < xi + (xj - xi) * (y - yi) / (yj - yi)) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

int32_t ac_CounterClockWiseCheck(const MeterPos *p, const MeterPos *q, const MeterPos *r)
{
  // Converting before subtracting avoids 32-bit overflow. For (0,0), (1,0), (1,1) the products are
  // a = 0 and b = 1, giving 1, a left turn with y pointing up.
  double a = (double(q->y) - p->y) * (double(r->x) - q->x);
  double b = (double(r->y) - q->y) * (double(q->x) - p->x);
  return a < b ? 1 : a > b ? 2 : 0;
}

uint32_t ac_CheckPointAgainstRectInMeter(const MeterPos *point, const int32_t rect[4])
{
  // Callers here rely on 0 meaning inside and on the bits of two results being comparable with a
  // bitwise "and".
  return ch2_CheckPointAgainstRectInMeter(point->x, point->y, rect[0], rect[1], rect[2], rect[3]);
}

QMX_Status ac_CheckAttributes(MapContext *map, FeatureInfo *feature, const AttributeCondition *c, int32_t *match)
{
  *match = 0;
  static thread_local AttributeInfo info;
  QMX_Status s = ch2_GetSpecificAttribute(map, feature, &info, c->code);
  // A missing attribute is not an error but a plain mismatch, even for AC_NE. The same holds for
  // an attribute of another kind.
  if (s != QMX_SUCCESS) return QMX_SUCCESS;
  // Both sides are reduced to common kinds before comparing, so a text id is compared as an
  // unsigned integer.
  uint8_t type = c->type == AC_VALUE_UNSIGNED2 ? uint8_t{AC_VALUE_UNSIGNED} : c->type;
  uint8_t kind = info.kind == CH2_KIND_TEXT_ID ? uint8_t{CH2_KIND_UNSIGNED} : info.kind;
  if (kind != type) return QMX_SUCCESS;
  bool m = false;
  switch (type) {
  case AC_VALUE_BYTE: m = Compare<uint32_t>(info.value & 0xFF, c->byteValue, c->op); break;
  case AC_VALUE_BYTES: {
    uint32_t n = info.value;
    // For byte lists info.value is the length. It must equal the condition's count, and the second
    // test keeps the loop inside the buffer.
    if (n != static_cast<uint32_t>(c->byteCount) || n > sizeof info.content.bytes) break;
    // Bytes are compared position by position, and one matching position is enough. With AC_EQ,
    // {1,7} matches {3,7} through the second byte but does not match {7,1}.
    for (uint32_t k = 0; k < n && !m; ++k) m = Compare<uint32_t>(info.content.bytes[k], c->bytes[k], c->op);
    break;
  }
  case AC_VALUE_DOUBLE: m = Compare<double>(info.real, c->real, c->op); break;
  case AC_VALUE_SIGNED: m = Compare<int64_t>(static_cast<int32_t>(info.value), c->integer, c->op); break;
  case AC_VALUE_UNSIGNED: m = Compare<int64_t>(info.value, c->integer, c->op); break;
  case AC_VALUE_TEXT: {
    // Texts of equal length, compared byte by byte.
    const char *t = reinterpret_cast<const char *>(info.content.bytes);
    // The length is bounded by the buffer, so a text that fills it without a terminator is still
    // measured correctly.
    size_t n = strnlen(t, sizeof info.content.bytes);
    if (c->text == nullptr || n != std::strlen(c->text)) break;
    // The sign of memcmp is compared with 0, which gives ordering operators their meaning: "AB"
    // against "AC" is negative, so AC_LT holds. Texts of different length have already left
    // without a match, whatever the operator.
    m = Compare<int>(std::memcmp(t, c->text, n), 0, c->op);
    break;
  }
  default: break;
  }
  *match = m ? 1 : 0;
  return QMX_SUCCESS;
}

QMX_Status ac_CalcAndFillMapContext(MapContext *map, const MeterPos *, int32_t, const MeterPos *, const int32_t box[4])
{
  // Copied by value because the context that holds it is initialised on the next line, while the
  // map still has to be selected from this header.
  MapHeader header = map->header;
  ctk2r_InitMapContext(map, 512, 512);
  // View pixels of map pixels (zoom shift 0), the window over the box.
  ch2_SelectMapOverArea(map, header, box, 0);
  double range = std::fabs(double(box[2]) - box[0]) / 1852.0;
  double zoom = std::ldexp(1.0, map->zoomShift);
  // Rounds the base-2 logarithm to the nearest integer and adds 3: a ratio of 1 gives 3, a ratio
  // of 0.25 gives 1. A box of zero width has no logarithm and gets level 0.
  map->chartZoomLevel = range > 0 ? static_cast<int32_t>(std::floor(std::log2(range / 3704.54 * zoom) + 0.5)) + 3 : 0;
  // The search skips layers that ch2_IsLayerOn reports as off, so they are switched on beforehand.
  ch2_SetAllLayersOn(map);
  return QMX_SUCCESS;
}

QMX_Status ac_GetMapsCoveringPolygon(const MapDirectory *dir, const MeterPos *polygon, int32_t n, MapList *list,
                                     double smallestScale)
{
  list->count = 0;
  // BoundingBox needs at least one vertex. The list has already been emptied, so a caller never
  // sees maps from an earlier call.
  if (n < 1) return CH2_ERR_NOT_STARTED;
  int32_t box[4];
  MeterPos centre;
  BoundingBox(polygon, n, box, &centre);
  std::vector<const MapHeader *> chosen;
  // list->map has room for AC_MAX_MAPS contexts, so collecting stops there.
  for (int32_t i = 0; i < dir->count && chosen.size() < AC_MAX_MAPS; ++i) {
    const MapHeader &h = dir->map[i];
    if (h.lengthAtZero < smallestScale) continue;
    const int32_t rect[4] = {h.x1, h.y1, h.x2, h.y2};
    MeterPos a{box[0], box[1]}, b{box[2], box[3]};
    uint32_t c1 = ac_CheckPointAgainstRectInMeter(&a, rect), c2 = ac_CheckPointAgainstRectInMeter(&b, rect);
    // A shared bit means both opposite corners lie beyond the same side of the map, so the box
    // cannot touch it. Maps whose x2 is below x1 are not rejected by this test.
    if ((c1 & c2) != 0 && h.x2 >= h.x1) continue;
    // Inserting at the upper bound keeps the list sorted at each step and leaves maps of equal
    // length in directory order.
    auto at = std::upper_bound(chosen.begin(), chosen.end(), h.lengthAtZero,
                               [](double v, const MapHeader *m) { return v < m->lengthAtZero; });
    chosen.insert(at, &h);
  }
  // The list is cut after the first map that contains the whole polygon. With lengths 10, 20 and
  // 40, if the second holds every vertex, the third is dropped.
  for (size_t k = 0; k < chosen.size(); ++k) {
    const MapHeader &h = *chosen[k];
    const int32_t rect[4] = {h.x1, h.y1, h.x2, h.y2};
    bool holdsAll = true;
    for (int32_t v = 0; v < n && holdsAll; ++v) holdsAll = ac_CheckPointAgainstRectInMeter(&polygon[v], rect) == 0;
    if (holdsAll) {
      chosen.resize(k + 1);
      break;
    }
  }
  for (const MapHeader *h : chosen) {
    MapContext &m = list->map[list->count++];
    ch2_SetMapHeader(&m, h);
    QMX_Status s = ac_CalcAndFillMapContext(&m, polygon, n, &centre, box);
    if (s < QMX_WARNING_FLOOR) return s;
  }
  return QMX_SUCCESS;
}

QMX_Status ac_SearchXF2Objects(MapContext *map, int32_t categoryCount, const SearchCategory *categories,
                               const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                               ObjectSearchResults *results, int32_t *found)
{
  *found = 0;
  if (n < 3) return QMX_SUCCESS;
  PixelPolygon poly;
  // Feature coordinates are compared in view pixels, so the polygon is converted with this map's
  // context. That context must therefore be filled before the call.
  for (int32_t k = 0; k < n; ++k) {
    PixelPos absolute, view;
    ch2_MeterToPixel(map, &polygon[k], &absolute);
    ch2_RelativePixels(map, &absolute, &view);
    poly.v.push_back(MeterPos{view.x, view.y});
  }
  MeterPos ignored;
  BoundingBox(poly.v.data(), n, poly.box, &ignored);

  static thread_local LayerInfo layer;
  // While resuming, layers and features are read but only compared with the saved point. Testing
  // starts again after that point.
  bool resuming = results->restart == 0;
  QMX_Status s = ch2_GetLayer(map, &layer, 1);
  for (; s == QMX_SUCCESS; s = ch2_GetLayer(map, &layer, 0)) {
    if (resuming &&
        (layer.code != results->resumeLayer.code || layer.firstFeature != results->resumeLayer.firstFeature))
      continue;
    uint8_t prim = ch2_GetLayerTypeFromLayerCode(layer.code);
    // A layer family uses its base code for points, base + 1 for lines and base + 2 for areas, so
    // area layer 38 is looked up as 36.
    uint8_t base = static_cast<uint8_t>(layer.code - (prim == CH2_PRIM_LINE ? 1 : prim == CH2_PRIM_AREA ? 2 : 0));
    const SearchLayerEntry *entry = EntryFor(categoryCount, categories, base);
    if (entry == nullptr) {
      if (resuming) return QMX_SUCCESS;  // the resume point is gone
      continue;
    }
    if (!resuming && !ch2_IsLayerOn(map, layer.code)) continue;
    FeatureInfo f{};
    QMX_Status fs;
    while ((fs = ch2_GetFeature(map, &layer, &f, 0)) == QMX_SUCCESS) {
      if (resuming) {
        uint32_t id = 0;
        ch2_FeatureUniqueId(map, &f, &id);
        if (SameFeature(f, results->resumeFeature) && id == results->resumeId) {
          resuming = false;
          // The saved feature was already reported, so the loop continues past it. Setting restart
          // to 1 marks the resume point as used.
          results->restart = 1;
        }
        continue;
      }
      // Class and attributes are tested first, so geometry is read only for features that are
      // wanted.
      if (!FeaturePasses(map, &f, *entry, limits)) continue;
      bool hitFound = false;
      MeterPos hit{};
      if (prim == CH2_PRIM_POINT) {
        hitFound = PointHit(poly, f.pixelX, f.pixelY);
        hit = {f.pixelX, f.pixelY};
      } else {
        QMX_Status gs = GeometryHit(map, &layer, &f, poly, prim == CH2_PRIM_AREA, &hitFound, &hit);
        if (gs < QMX_WARNING_FLOOR) return gs;
      }
      if (!hitFound) continue;
      *found = 1;
      // In mode 0 only *found is set. The results array is left untouched, so it is not needed for
      // a yes or no question.
      if (results->mode == 0) return QMX_SUCCESS;
      PixelPos view = {hit.x, hit.y}, absolute;
      MeterPos metres;
      ch2_AbsolutePixels(map, &view, &absolute);
      ch2_PixelToMeter(map, &absolute, &metres);
      if (results->count < results->capacity) {
        ObjectSearchResult &r = results->results[results->count++];
        r.hit = metres;
        r.layer = layer;
        r.feature = f;
      }
      // Returns as soon as the array is full, without checking whether another object exists. With
      // capacity 10 and exactly ten hits, the caller gets CH2_MORE_FOLLOWS and the next call
      // succeeds with a count of 0.
      if (results->count >= results->capacity) {
        ch2_FeatureUniqueId(map, &f, &results->resumeId);
        results->resumeHit = metres;
        results->resumeLayer = layer;
        results->resumeFeature = f;
        results->restart = 0;
        return CH2_MORE_FOLLOWS;
      }
    }
    if (fs < QMX_WARNING_FLOOR) return fs;
    if (resuming) return QMX_SUCCESS;  // the resume point is gone: nothing more here
  }
  // The layer loop ends on any status other than QMX_SUCCESS; only those below the warning floor
  // are passed on as failures.
  return s < QMX_WARNING_FLOOR ? s : QMX_SUCCESS;
}

QMX_Status ac_SearchProcess(const MapDirectory *dir, int32_t categoryCount, const SearchCategory *categories,
                            const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                            ObjectSearchResults *results, int32_t *found)
{
  *found = 0;
  static thread_local MapList list;
  QMX_Status s = ac_GetMapsCoveringPolygon(dir, polygon, n, &list, 0.0);
  if (s != QMX_SUCCESS) return s;
  int32_t start = 0;
  if (results->restart == 0) {
    // mapIndex refers to the list built just above, so a resumed call needs the same directory and
    // polygon as the call before it. An index outside the list is refused.
    if (results->mapIndex < 0 || results->mapIndex >= list.count) return CH2_ERR_NOT_STARTED;
    start = results->mapIndex;
  }
  // Each call fills the array from the start, so the caller must use up one batch before asking
  // for the next.
  results->count = 0;
  for (int32_t k = start; k < list.count; ++k) {
    int32_t here = 0;
    s = ac_SearchXF2Objects(&list.map[k], categoryCount, categories, limits, polygon, n, results, &here);
    // The per-map flag is cleared for every map, so hits are gathered here and a later map without
    // any cannot erase them.
    if (here) *found = 1;
    if (s == CH2_MORE_FOLLOWS) {
      results->mapIndex = k;
      return s;
    }
    if (s < QMX_WARNING_FLOOR) return s;
    if (*found && results->mode == 0) return QMX_SUCCESS;
    // The resume point belongs to one map only. The following maps must be searched from their
    // first layer.
    results->restart = 1;
  }
  return QMX_SUCCESS;
}

QMX_Status ac_SearchInDefaultCategories(const MapDirectory *dir, const int32_t values[AC_DEFAULT_CATEGORIES],
                                        const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                                        ObjectSearchResults *results, int32_t *found)
{
  SearchCategory cats[AC_DEFAULT_CATEGORIES];
  ac_InitializeDefaultCategories(values, cats);
  return ac_SearchProcess(dir, AC_DEFAULT_CATEGORIES, cats, limits, polygon, n, results, found);
}

QMX_Status ac_SearchInDefaultCategoriesInMap(MapContext *map, const int32_t values[AC_DEFAULT_CATEGORIES],
                                             const SearchLimits *limits, const MeterPos *polygon, int32_t n,
                                             ObjectSearchResults *results, int32_t *found)
{
  *found = 0;
  if (n < 1) return CH2_ERR_NOT_STARTED;
  int32_t box[4];
  MeterPos centre;
  BoundingBox(polygon, n, box, &centre);
  // The context must already hold the map's header, because it is rebuilt around the polygon's box
  // from that header.
  ac_CalcAndFillMapContext(map, polygon, n, &centre, box);
  SearchCategory cats[AC_DEFAULT_CATEGORIES];
  ac_InitializeDefaultCategories(values, cats);
  // ac_SearchXF2Objects appends at results->count and does not reset it, so it is cleared here, as
  // ac_SearchProcess does for a list of maps.
  results->count = 0;
  return ac_SearchXF2Objects(map, AC_DEFAULT_CATEGORIES, cats, limits, polygon, n, results, found);
}
