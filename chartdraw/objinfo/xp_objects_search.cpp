// Objects under the cursor: the point, line and area features at the cursor
// that the chart-detail settings show, navaids grouped with their lights,
// fog signals and topmarks, each stored with its attributes, its legend and
// its vertical datum.
//
// The search works on its own copies of the front end's map contexts, so
// that the layers it switches on for itself never reach a picture drawn
// meanwhile.
#include <pthread.h>

#include <cstdlib>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chart/maps/ch2_convert.h"
#include "chart/slots/cha_files.h"
#include "chart/files/ch2_record.h"
#include "chartdraw/presentation/pl_layers.h"
#include "chartdraw/presentation/pl_points.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/objinfo/xp_objinfo.h"

// Takes a cursor position, runs chart finds over copied map contexts and fills an ObjectInfoList
// with what lies there. Points come first, from up to three levels, then lines and areas from
// level 0, and last the class 212 metadata area. Each find leaves its result in list->feature;
// ShowAndStore checks its visibility and xp_load_object_info then stores it as a single object or
// as part of a group. Storing appends the class entry, the legend, the attributes and, where the
// class calls for it, a vertical datum. The grouping state, the cursor and several static buffers
// are shared between these steps, so one search must finish before the next starts.
ObjectInfoList ObjectInfoListCtx;
// Carries the grouping from one find to the next. A master sets it to 1; while the record flag
// announces more members it stays at 2, and the last member brings it back to 0. A feature stored
// with a stale value here would be appended to the wrong record.
uint8_t ObjectType = 0;

namespace {

constexpr QMX_Status kLockFailure = 0x0400001D;
constexpr uint8_t kAnnotationLayer = 16;
// Equals the metadata group code 76 plus 2, the offset that area layers get throughout the search.
constexpr uint8_t kMetadataLayer = 78;
constexpr uint8_t kMetadataGroup = 76;
// Compared with the plain layer code, before the area offset of 2 is added.
constexpr uint8_t kDepthGroup = 36;

// The search's copies of the level contexts and the cursor.
MapContext gSearchMap[3];
// Null outside a search; the datum lookup then finds nothing and the chart header's datum is used
// instead.
MapContext *gMetadataMap = nullptr;  // level 0 of the running search
// Kept at file level because the datum lookup deep in the storing path needs the cursor but is not
// passed it.
int32_t gCursorX = 0, gCursorY = 0;  // the cursor, Mercator metres

// Scanned linearly, so the order does not matter; the sounding class 136 sits at the end.
const uint8_t kDatumClasses[] = {5,   6,   7,   8,   9,   10,  17,  18,  19,  25,  26,  29,  30,  33,  35,
                                 39,  40,  41,  42,  47,  48,  49,  50,  52,  54,  55,  57,  62,  67,  70,
                                 71,  75,  76,  87,  88,  90,  92,  94,  96,  97,  101, 103, 104, 107, 108,
                                 110, 112, 115, 119, 121, 128, 131, 133, 141, 143, 152, 154, 155, 159, 136};

// Keeps the first fatal status; otherwise the last one.
void Track(QMX_Status *result, QMX_Status s)
{
  // Non-fatal statuses, such as the one that ends a run of finds, do overwrite each other, so a
  // result other than success is not by itself a failure.
  if (!qmx_IsFatal(*result)) *result = s;
}

// The limit is inclusive: with the cursor at 100, positions 91 to 109 are near.
bool Near(int32_t a, int32_t b) { return std::abs(a - b) <= XP_PIXEL_WINDOW; }

// The cursor in view-relative pixels of a map.
PixelPos CursorPixels(const MapContext *map)
{
  // Must be computed for the same map that the finds run on, since the result is compared with the
  // pixel positions they return.
  MeterPos m = {gCursorX, gCursorY};
  PixelPos absolute{}, view{};
  ch2_MeterToPixel(map, &m, &absolute);
  ch2_RelativePixels(map, &absolute, &view);
  return view;
}

// The three arrays are parallel and share one index, so an entry must be written to all of them
// before the count moves on. A full record is left unchanged.
QMX_Status AppendEntry(ObjectInfoRecord *r, uint8_t kind, uint16_t code, const AttributeValue &v)
{
  if (r->count >= XP_MAX_ENTRIES) return XP_LIST_FULL;
  r->kinds[r->count] = kind;
  r->codes[r->count] = code;
  r->values[r->count] = v;
  ++r->count;
  return QMX_SUCCESS;
}

// ---- Legends ---------------------------------------------------------------------------------

QMX_Status DepthRange(MapContext *map, FeatureInfo *f, AreaParams *p)
{
  AttributeInfo a{};
  // These defaults stay in place when an attribute is absent or is not a real, so a missing limit
  // can be told from a depth of zero.
  p->minDepth = p->maxDepth = PL_DEPTH_NONE;
  p->chartUnit = 2;
  QMX_Status s = ch2_GetSpecificAttribute(map, f, &a, XP_DRVAL1);
  if (s == QMX_SUCCESS && a.kind == CH2_KIND_REAL) {
    p->minDepth = static_cast<int32_t>(a.real) * 10;
    p->chartUnit = a.unit;
  }
  s = ch2_GetSpecificAttribute(map, f, &a, XP_DRVAL2);
  if (s == QMX_SUCCESS && a.kind == CH2_KIND_REAL) p->maxDepth = static_cast<int32_t>(a.real) * 10;
  // A depth that cannot be decoded is no reason to lose the area: attribute errors count as
  // success and leave the default limit.
  return qmx_IsFatal(s) && !ch2_IsAttributeError(s) ? s : QMX_SUCCESS;
}

// Writes to slot list->count, the object still being built, so the count must be below
// XP_MAX_OBJECTS and must not advance until storing is done. Group members share that slot and are
// told apart by lastEntry.
QMX_Status xp_store_legends_info(MapContext *map, ObjectInfoList *list, int32_t primitive)
{
  FeatureInfo *f = &list->feature;
  const int32_t n = list->count;
  ObjectLegend &legend = list->legends[n];
  LegendEntry &entry = legend.entries[legend.lastEntry];
  const uint8_t layer = xp_GetLayerCodeFromS57Code(f->objectClass);
  ResourceContext *rc = nullptr;
  fe_GetResourceContext(&rc, 0);
  // Starting values, so that the fields read below are defined even if the call fills none of
  // them.
  PLTKLayerInfo info{1, 255, 0, 1, 3};
  ut_CallSlot(drch_GetUpcalls()->fillLayerInfo, QMX_SUCCESS, &info);

  QMX_Status s = QMX_SUCCESS;
  // A class without a layer skips the presentation calls but still gets its class and primitive
  // recorded below.
  if (layer != 255) {
    // The lock covers the presentation calls and the static symbol. Nothing between here and the
    // unlock may return; failures travel in s instead.
    if (pthread_mutex_lock(&pltkFEDrchMutex) != 0) return kLockFailure;
    if (primitive == 1) {
      static PointSymbol symbol;
      // The symbol is static, so without clearing it, fields of the previous point could show up
      // in this legend.
      std::memset(&symbol, 0, sizeof symbol);
      entry.label[0] = '\0';
      s = pl_ProcessPointLayer(map, rc, f, layer, 1, &symbol);
      entry.pivotX = symbol.pivotX;
      entry.pivotY = symbol.pivotY;
      entry.iconSet = symbol.iconSet;
      entry.iconIndex = symbol.iconIndex;
      entry.zoomX = symbol.zoomX;
      entry.zoomY = symbol.zoomY;
      // Keeps at most 7 characters, leaving the eighth byte for the terminator.
      const size_t n = strnlen(symbol.label, sizeof entry.label - 1);
      std::memcpy(entry.label, symbol.label, n);
      entry.label[n] = '\0';
    } else if (primitive == 2) {
      // Layer codes come in threes: the plain code for points, plus 1 for lines and plus 2 for
      // areas. The visibility check in the search loops uses the same offsets, and the two must
      // agree.
      LineParams p{static_cast<uint8_t>(layer + 1), info.photoMode, info.depthContour, info.depthUnit,
                   info.displayMode};
      s = pl_ProcessLineData(map, f, &p, &list->lineLegends[n]);
    } else {
      AreaParams p{};
      p.layerCode = static_cast<uint8_t>(layer + 2);
      p.minDepth = p.maxDepth = PL_DEPTH_NONE;
      p.chartUnit = 2;
      if (layer == kDepthGroup) s = DepthRange(map, f, &p);
      p.photoMode = info.photoMode;
      p.safetyContour = info.safetyContour;
      p.displayUnit = info.depthUnit;
      p.displayMode = info.displayMode;
      // A fatal status from reading the depths skips the styling yet still reaches the unlock.
      if (!qmx_IsFatal(s)) s = pl_ProcessAreaData(map, f, &p, &list->areaLegends[n], 0);
    }
    pthread_mutex_unlock(&pltkFEDrchMutex);
  }
  if (qmx_IsFatal(s)) return s;
  entry.objectClass = f->objectClass;
  entry.primitive = static_cast<uint8_t>(primitive);
  return QMX_SUCCESS;
}

// ---- Attributes -------------------------------------------------------------------------------

// One attribute read into the record; XP_LIST_FULL when it does not fit.
QMX_Status xp_load_attributes(ObjectInfoRecord *r, const AttributeInfo *a)
{
  if (r->count >= XP_MAX_ENTRIES) return XP_LIST_FULL;
  // A list is refused when its length plus the entries already used exceeds 99: with 90 entries
  // stored, a list of 9 is accepted and one of 10 is not. The list itself is stored as one entry.
  if (a->kind == CH2_KIND_ENUM_LIST && a->value + static_cast<uint32_t>(r->count) > 99) return XP_LIST_FULL;
  // This value is left out on purpose but reported as success, so that the caller goes on to the
  // next attribute.
  if (a->code == XP_MARSYS && a->kind == CH2_KIND_ENUM && (a->value & 0xFF) == 11) return QMX_SUCCESS;
  AttributeValue v{};
  v.kind = a->kind;
  uint8_t kind = 1;
  switch (a->kind) {
  case CH2_KIND_ENUM: v.value = a->value & 0xFF; break;
  case CH2_KIND_ENUM_LIST: {
    // The value holds 16 list elements; a longer list keeps its first 16.
    v.value = a->value < uint32_t{XP_LIST_VALUES} ? a->value : uint32_t{XP_LIST_VALUES};
    std::memcpy(v.bytes, a->content.bytes, v.value);
    break;
  }
  case CH2_KIND_REAL:
    xp_SetRealValue(&v, a->real);
    // The low nibble marks an attribute entry and the high nibble holds the unit: unit 2 gives
    // 0x21.
    kind = static_cast<uint8_t>(1 | ((a->unit & 0x0F) << 4));
    break;
  case CH2_KIND_SIGNED:
  case CH2_KIND_UNSIGNED:
  case CH2_KIND_TEXT_ID: v.value = a->value; break;
  case CH2_KIND_STRING: {
    // At most 15 characters are counted, so the terminator written below falls within the 16
    // bytes.
    size_t n = strnlen(reinterpret_cast<const char *>(a->content.bytes), XP_TEXT_CHARS);
    v.value = static_cast<uint32_t>(n);
    std::memcpy(v.bytes, a->content.bytes, n);
    v.bytes[n] = 0;
    break;
  }
  default: return QMX_SUCCESS;  // codes and display control are not shown
  }
  return AppendEntry(r, kind, a->code, v);
}

// Every attribute of the feature; 0x10008118 at the normal end.
QMX_Status xp_store_attributes(MapContext *map, FeatureInfo *f, AttributeInfo *a, ObjectInfoRecord *r)
{
  // The loop has no end condition of its own; it stops when a status returns. A full record comes
  // back as XP_LIST_FULL, which the caller must tell apart from the normal end.
  for (int first = 1;; first = 0) {
    QMX_Status s = ch2_GetAttribute(map, f, a, first);
    if (s == CH2_NO_MORE_ATTRIBUTES || s == CH2_NO_ATTRIBUTES) return CH2_NO_MORE_ATTRIBUTES;
    // Attribute data the reader cannot decode ends this object's attributes;
    // the object stays listed with what was read.
    if (ch2_IsAttributeError(s)) return CH2_NO_MORE_ATTRIBUTES;
    // Tested after the attribute errors, so that one which also counts as fatal still ends the
    // object normally.
    if (qmx_IsFatal(s)) return s;
    if (s != QMX_SUCCESS) continue;  // no value
    if (a->code == XP_UNIQID) continue;
    QMX_Status t = xp_load_attributes(r, a);
    if (t != QMX_SUCCESS) return t;
  }
}

// ---- Vertical datum ---------------------------------------------------------------------------

// The VERDAT of the M_SDAT or M_VDAT area at the cursor; 1 when stored.
QMX_Status xp_GetVerdatInfoFromMetadataLayer(ObjectInfoRecord *r, int32_t sounding, int32_t *stored)
{
  *stored = 0;
  MapContext *map = gMetadataMap;
  if (map == nullptr || map->layerCount == 0) return QMX_SUCCESS;
  // Separate from list->find and list->feature, because this lookup runs in the middle of a
  // search: the outer loop still has to continue its own find, and the grouping code reads the
  // feature's record flag after storing.
  static FindState find;
  static FeatureInfo feature;
  static AttributeInfo a;
  std::memset(&find, 0, sizeof find);
  find.x = gCursorX;
  find.y = gCursorY;
  find.classFilter = sounding ? XP_M_SDAT : XP_M_VDAT;
  // The outer finds run on this same map copy, so the layer must be put back as it was, or they
  // would go on with a changed set of layers.
  const bool wasOn = ch2_IsLayerOn(map, kMetadataLayer);
  ch2_SetLayerOn(map, kMetadataLayer);
  QMX_Status s = ch2_FindArea(map, kMetadataLayer, &feature, &find, 1, 1, 0, 0);
  if (!wasOn) ch2_SetLayerOff(map, kMetadataLayer);
  // Finding no area is not an error; stored stays 0 and the caller turns to the chart header.
  if (s != QMX_SUCCESS) return qmx_IsFatal(s) ? s : QMX_SUCCESS;
  for (int first = 1;; first = 0) {
    QMX_Status t = ch2_GetAttribute(map, &feature, &a, first);
    if (t == CH2_NO_MORE_ATTRIBUTES || t == CH2_NO_ATTRIBUTES || ch2_IsAttributeError(t)) return QMX_SUCCESS;
    if (qmx_IsFatal(t)) return t;
    if (t == QMX_SUCCESS && a.code == XP_VERDAT) {
      QMX_Status u = xp_load_attributes(r, &a);
      *stored = u == QMX_SUCCESS;
      return u;
    }
  }
}

// The chart header's datum text as a text entry (15 characters kept).
QMX_Status xp_GetVerdatInfoFromChartHeader(ObjectInfoRecord *r)
{
  // The fallback when no metadata area gives a datum. The datum is an extra, so a missing chart,
  // directory or text returns success and the object simply stays without one.
  MapContext *level0 = nullptr;
  fe_GetMapContext(&level0, 0);
  if (level0 == nullptr || level0->header.chart < 0) return QMX_SUCCESS;
  const int32_t chart = level0->header.chart;
  ChartInfo info{};
  if (ch2_ChartInfo(chart, &info) != QMX_SUCCESS) return QMX_SUCCESS;
  static ResourceContext rc;
  ctk2r_InitResourceContext(&rc);
  rc.chart = chart;
  uint32_t count = 0;
  if (qmx_IsFatal(ch2_LoadLanguageDirectory(chart, &rc, &count))) return QMX_SUCCESS;
  char text[XP_HEADER_DATUM + 1] = {};
  // Passes the capacity in and brings the text length back; the buffer has one byte more for the
  // terminator.
  uint32_t length = XP_HEADER_DATUM;
  QMX_Status s = xp_ch2_GetResourceText(info.verticalDatumTextId, &rc, text, &length);
  if (qmx_IsFatal(s) || s == CH2_TEXT_NOT_FOUND) return QMX_SUCCESS;
  if (length > XP_HEADER_DATUM) length = XP_HEADER_DATUM;
  text[length] = '\0';
  AttributeValue v{};
  v.kind = CH2_KIND_STRING;
  // The stored value holds 15 characters; a longer datum name is cut.
  size_t n = strnlen(text, XP_TEXT_CHARS);
  v.value = static_cast<uint32_t>(n);
  // The value was zeroed and n is at most 15, so the text is already terminated.
  std::memcpy(v.bytes, text, n);
  return AppendEntry(r, 1, XP_VERDAT, v);
}

// ---- Storing -------------------------------------------------------------------------------------

QMX_Status xp_store_object_info(MapContext *map, ObjectInfoList *list, int32_t primitive)
{
  // Appends to the record rather than starting it afresh, which lets a slave follow its master in
  // the same record. CH2_NO_MORE_ATTRIBUTES is the status of a complete store, not a failure.
  ObjectInfoRecord *r = &list->objects[list->count];
  FeatureInfo *f = &list->feature;
  // Marks where this member begins. If a master fills entries 0 to 4, its slave's class entry is 5
  // and the datum check starts at 6, so the master's datum is not taken for the slave's.
  const int32_t classEntry = r->count;
  AttributeValue none{};
  QMX_Status s = AppendEntry(r, 0, f->objectClass, none);
  if (s != QMX_SUCCESS) return s;
  s = xp_store_legends_info(map, list, primitive);
  if (qmx_IsFatal(s)) return s;
  s = xp_store_attributes(map, f, &list->attribute, r);
  // A full record also leaves here, as there would be no room for a datum.
  if (s != CH2_NO_MORE_ATTRIBUTES) return s;

  int32_t sounding = 0;
  if (xp_IsVerdatAttributePresent(f->objectClass, &sounding)) {
    bool have = false;
    for (int32_t i = classEntry + 1; i < r->count; ++i) have = have || r->codes[i] == XP_VERDAT;
    if (!have) {
      int32_t stored = 0;
      QMX_Status t = xp_GetVerdatInfoFromMetadataLayer(r, sounding, &stored);
      if (qmx_IsFatal(t)) return t;
      if (!stored) t = xp_GetVerdatInfoFromChartHeader(r);
      if (t != QMX_SUCCESS) return t;
    }
  }
  return CH2_NO_MORE_ATTRIBUTES;
}

QMX_Status xp_load_single_object_info(MapContext *map, ObjectInfoList *list, int32_t primitive)
{
  QMX_Status s = xp_store_object_info(map, list, primitive);
  // A record cut short because it was full is still listed; after a fatal status the slot stays
  // uncounted. The caller must have checked that the list has room.
  if (!qmx_IsFatal(s)) ++list->count;
  ObjectType = 0;
  return s;
}

// Handles one member of a group. The record stays open at list->count while the record flag is
// set, and the member without the flag closes it.
QMX_Status xp_load_masterslave_object_info(MapContext *map, ObjectInfoList *list, int32_t primitive)
{
  const int32_t n = list->count;
  ObjectInfoRecord *r = &list->objects[n];
  const uint8_t cls = list->feature.objectClass;
  QMX_Status s = QMX_SUCCESS;
  bool member = false, notSlave = false;
  if (ObjectType == 1) {
    r->master = 1;
    s = xp_store_object_info(map, list, primitive);
    member = true;
  } else {
    // A group takes one light, one fog signal and one topmark; a second of the same class is
    // dropped, not listed separately. Other slave classes have no such limit.
    uint8_t *seen = cls == XP_LIGHTS   ? &r->lightSeen
                    : cls == XP_FOGSIG ? &r->fogSeen
                    : cls == XP_TOPMAR ? &r->topmarkSeen
                                       : nullptr;
    if (!xp_SearchSlaveObjectInList(cls))
      notSlave = true;
    else if (seen == nullptr || *seen == 0) {
      if (seen != nullptr) *seen = 1;
      ++r->slaves;
      s = xp_store_object_info(map, list, primitive);
      member = true;
    }
    // The previous member may already have moved lastEntry on to an entry meant for this one,
    // which stays unfilled when the member is skipped.
    if (!member) list->legends[n].showLast = 0;
  }
  if (qmx_IsFatal(s)) return s;
  // Returning without advancing the count is what makes the next stored feature join this record.
  if (list->feature.recordFlag) {
    ObjectType = 2;
    // The legend holds four symbols; further members share the last one.
    if (member && list->legends[n].lastEntry < XP_LEGEND_ENTRIES - 1) ++list->legends[n].lastEntry;
    return s;
  }
  ++list->count;
  ObjectType = 0;
  // An object that closes the group without being a slave gets a record of its own after it. The
  // count has just grown, so the room must be checked again.
  if (notSlave && list->count < XP_MAX_OBJECTS) {
    ObjectType = 3;
    return xp_load_single_object_info(map, list, primitive);
  }
  return s;
}

// Stores the found feature when the chart-detail settings show it; false
// after a fatal status.
bool ShowAndStore(MapContext *map, ObjectInfoList *list, uint8_t layerCode, int32_t primitive, QMX_Status *result)
{
  int32_t visible = 0;
  QMX_Status s = pl_ProcessUserChartDetail(map, &list->feature, layerCode, &visible);
  Track(result, s);
  if (qmx_IsFatal(s)) return false;
  // A hidden feature lets the run continue and leaves ObjectType untouched. If a master is hidden,
  // its slaves therefore arrive with no group open and are sorted by their own class.
  if (!visible) return true;
  s = xp_load_object_info(map, list, primitive);
  Track(result, s);
  return !qmx_IsFatal(s);
}

// A group still open when a run of finds ends (its last member was hidden
// or lay outside the window, or the chart marked its last member as
// continuing) is listed as it stands, so that it is neither lost nor
// joined by the next object found.
void CloseOpenGroup(ObjectInfoList *list)
{
  if ((ObjectType == 1 || ObjectType == 2) && list->count < XP_MAX_OBJECTS) ++list->count;
  ObjectType = 0;
}

// The level-0 copy serves the datum searches while a search runs.
struct MetadataMapGuard {
  // Tied to scope so that each early return of the search clears the pointer too.
  explicit MetadataMapGuard(MapContext *map) { gMetadataMap = map; }
  ~MetadataMapGuard() { gMetadataMap = nullptr; }
};

}  // namespace

int32_t xp_IsVerdatAttributePresent(uint32_t objectClass, int32_t *sounding)
{
  *sounding = objectClass == XP_SOUNDG;
  for (uint8_t c : kDatumClasses)
    if (c == objectClass) return 1;
  return 0;
}

// Resets counts and flags but not the stored entries, styles or labels, so readers must stay below
// the counts.
void xp_reset_objectinfo_list(ObjectInfoList *list)
{
  list->count = 0;
  ObjectType = 0;
  for (int32_t i = 0; i < XP_MAX_OBJECTS; ++i) {
    ObjectInfoRecord &r = list->objects[i];
    r.count = 0;
    r.master = r.slaves = r.lightSeen = r.fogSeen = r.topmarkSeen = 0;
    list->legends[i].showLast = 1;
    list->legends[i].lastEntry = 0;
  }
}

QMX_Status xp_load_object_info(MapContext *map, ObjectInfoList *list, int32_t primitive)
{
  // A full list drops further objects silently. This cannot cut a group in half, because the count
  // does not grow until the group closes.
  if (list->count >= XP_MAX_OBJECTS) return QMX_SUCCESS;
  // The class decides just when no group is open; inside a group the state from the previous
  // member wins, even for a class that could be a master itself.
  if (ObjectType == 0) ObjectType = xp_SearchMasterObjectInList(list->feature.objectClass) ? 1 : 3;
  if (ObjectType == 3) return xp_load_single_object_info(map, list, primitive);
  return xp_load_masterslave_object_info(map, list, primitive);
}

QMX_Status xp_search_objects(ObjectInfoList *list, MeterPos cursor, int32_t flags)
{
  xp_reset_objectinfo_list(list);
  gCursorX = cursor.x;
  gCursorY = cursor.y;
  FindState &find = list->find;
  FeatureInfo *f = &list->feature;
  QMX_Status result = QMX_SUCCESS;

  MapContext *frontEnd = nullptr;
  fe_GetMapContext(&frontEnd, 0);
  // Copied whatever the flags, since lines, areas and the datum lookup all use level 0.
  gSearchMap[0] = *frontEnd;
  MetadataMapGuard guard(&gSearchMap[0]);
  // Companion charts lie 50 and 100 above the base number: chart 57 gives base 7, and levels 1 and
  // 2 look for charts 57 and 107.
  const int32_t chart0 = frontEnd->header.chart < 0 ? 0 : frontEnd->header.chart % 50;

  auto restart = [&](uint8_t classFilter, int16_t recordType) {
    // Each run starts from a cleared state, so that no position or filter of the previous run
    // carries over.
    std::memset(&find, 0, sizeof find);
    find.classFilter = classFilter;
    find.idFilter = 0;
    find.recordTypeFilter = recordType;
    find.x = cursor.x;
    find.y = cursor.y;
  };

  // Points of the chart and its companions.
  if (flags & (XP_FIND_POINTS | XP_FIND_SOUNDINGS)) {
    // Points alone give 0, soundings alone 1 and both together 2. Flags 13, for instance, hold
    // only the point bit of these two and give 0.
    const int16_t recordType = (flags & 3) == XP_FIND_POINTS ? 0 : (flags & 3) == XP_FIND_SOUNDINGS ? 1 : 2;
    for (int32_t level = 0; level < 3; ++level) {
      if (level > 0) {
        if (!cha_IsChartLoaded(chart0 + 50 * level)) continue;
        MapContext *m = nullptr;
        fe_GetMapContext(&m, level);
        gSearchMap[level] = *m;
      }
      MapContext *map = &gSearchMap[level];
      if (map->layerCount == 0) continue;
      const PixelPos at = CursorPixels(map);
      ch2_SetLayerOff(map, kAnnotationLayer);
      restart(0, recordType);
      for (int first = 1;; first = 0) {
        QMX_Status s = ch2_FindPoint(map, 0, f, &find, first, 1, 0);
        Track(&result, s);
        if (s != QMX_SUCCESS) break;
        // Ends the run instead of skipping the point, which relies on the finds coming in order of
        // distance from the cursor.
        if (!Near(f->pixelX, at.x) || !Near(f->pixelY, at.y)) break;
        const uint8_t layer = xp_GetLayerCodeFromS57Code(f->objectClass);
        if (layer == kMetadataGroup) break;
        if (!ShowAndStore(map, list, layer, 1, &result)) return result;
      }
      CloseOpenGroup(list);
      if (qmx_IsFatal(result)) return result;
    }
  }

  MapContext *map = &gSearchMap[0];
  if ((flags & XP_FIND_LINES) && map->layerCount != 0) {
    const PixelPos at = CursorPixels(map);
    restart(0, 2);
    for (int first = 1;; first = 0) {
      QMX_Status s = ch2_FindLine(map, 0, f, &find, first, 1, 0, 0);
      Track(&result, s);
      if (s != QMX_SUCCESS) break;
      // A line's place is the point of its box nearest the cursor.
      const int32_t x = at.x < f->boxX1 ? f->boxX1 : at.x > f->boxX2 ? f->boxX2 : at.x;
      const int32_t y = at.y < f->boxY1 ? f->boxY1 : at.y > f->boxY2 ? f->boxY2 : at.y;
      // With a box from 100 to 140, a cursor at 95 is moved to 100 and is 5 pixels away, so the
      // line counts as near. Inside the box the distance is 0.
      if (!Near(x, at.x) || !Near(y, at.y)) break;
      const uint8_t layer = xp_GetLayerCodeFromS57Code(f->objectClass);
      if (layer == kMetadataGroup) break;
      if (!ShowAndStore(map, list, static_cast<uint8_t>(layer + 1), 2, &result)) return result;
    }
    CloseOpenGroup(list);
    if (qmx_IsFatal(result)) return result;
  }

  if ((flags & XP_FIND_AREAS) && map->layerCount != 0) {
    restart(0, 2);
    for (int first = 1;; first = 0) {
      QMX_Status s = ch2_FindArea(map, 0, f, &find, first, 1, 0, 0);
      Track(&result, s);
      if (s != QMX_SUCCESS) break;
      const uint8_t layer = xp_GetLayerCodeFromS57Code(f->objectClass);
      // Skips just this area, whereas the point and line runs stop at a metadata object.
      if (layer == kMetadataGroup) continue;
      if (!ShowAndStore(map, list, static_cast<uint8_t>(layer + 2), 3, &result)) return result;
    }
    CloseOpenGroup(list);
    if (qmx_IsFatal(result)) return result;
    // The metadata object of the chart vendor at the cursor.
    ch2_SetLayerOn(map, kMetadataLayer);
    restart(XP_CLASS_212, 2);
    QMX_Status s = ch2_FindArea(map, kMetadataLayer, f, &find, 1, 1, 0, 0);
    Track(&result, s);
    // Stored without asking the chart-detail settings, so this object is listed whatever they
    // hide.
    if (s == QMX_SUCCESS) Track(&result, xp_load_object_info(map, list, 3));
    CloseOpenGroup(list);
    find.classFilter = 0;
  }
  // Often the status of the last find that came back empty; callers should test for fatal statuses
  // and read list->count for what was found.
  return result;
}
