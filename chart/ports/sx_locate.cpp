// Locating port-guide objects in the companion charts.
#include "chart/ports/sx_locate.h"

#include "kernel/utilities/ut_string.h"

namespace {

// Answers of a batch fetch that end a locator.
bool EndsLocator(QMX_Status s) { return s != QMX_SUCCESS && s != SX_MORE; }

// Class codes other than the service object's, photo points included, go to the ".pp" companion.
const GuideCompanion &SlotOf(const GuideObjectQuery *q, uint8_t classCode)
{
  return classCode == SX_CLASS_SERVICE_OBJECT ? q->krm : q->pp;
}

// Steps through the site's objects, one per call. The list keeps the current batch and the cursor
// between calls, so the caller must hand back the same list untouched; a null area searches the
// whole chart.
QMX_Status LocateOne(const SerrindexContext *ctx, const int32_t *area, const GuideObjectQuery *q, int32_t first,
                     GuideObjectList *list, MapContext *map, FeatureInfo *feature)
{
  QMX_Status s;
  if (first) {
    s = sx_GetXF2ServiceData(ctx, q->site, q->classSelector, 1, list);
    if (EndsLocator(s)) return s;
    list->cursor = 0;
  } else if (list->cursor + 1 >= list->count) {
    // The batch is used up: with 3 entries the cursor goes 0, 1, 2, and the next call fetches
    // again and restarts at 0.
    s = sx_GetXF2ServiceData(ctx, q->site, q->classSelector, 0, list);
    if (EndsLocator(s)) return s;
    list->cursor = 0;
  } else {
    ++list->cursor;
  }
  if (list->count == 0) return SX_NO_DATA;

  const GuideObjectEntry &o = list->object[list->cursor];
  const GuideCompanion &slot = SlotOf(q, o.classCode);
  // The cursor has already moved, so after a mismatch or a failed search a call with first 0 goes
  // on to the next object.
  if (ut_stricmp(o.fileName, slot.fileName) != 0) return SX_BAD_HEADER;
  s = area != nullptr ? ch2_FindPointByIDInArea(slot.chart, area, slot.dir, o.id, map, feature)
                      : ch2_FindPointByID(slot.chart, slot.dir, o.id, map, feature);
  if (s != QMX_SUCCESS) return s;
  feature->objectClass = o.classCode;
  // A full batch may have a successor, so even its last object answers SX_MORE and the next call
  // finds out. In a batch of 3, cursors 0 and 1 answer SX_MORE and cursor 2 answers success.
  bool more = list->count == SX_GUIDE_BATCH || list->cursor + 1 < list->count;
  return more ? SX_MORE : QMX_SUCCESS;
}

// One pass over the batch for one class: searches the objects of that class
// whose file is the companion's. *noted when the class had objects but none
// named the companion; *tried the number searched.
QMX_Status Pass(const GuideObjectList *list, uint8_t classCode, bool anyClass, const GuideCompanion &slot,
                const int32_t area[4], MultipleFindResult *result, bool *noted, int32_t *tried)
{
  uint32_t ids[SX_GUIDE_BATCH];
  int32_t n = 0, ofClass = 0;
  for (int32_t k = 0; k < list->count; ++k) {
    const GuideObjectEntry &o = list->object[k];
    if (!anyClass && o.classCode != classCode) continue;
    ++ofClass;
    if (ut_stricmp(o.fileName, slot.fileName) == 0) ids[n++] = o.id;
  }
  *noted = ofClass > 0 && n == 0;
  *tried = n;
  // Success here does not mean that anything was searched; callers tell the cases apart by *noted
  // and *tried.
  if (n == 0) return QMX_SUCCESS;
  // The result may already hold the other class's features. With 4 present and a batch of ten, at
  // most 6 more identifiers are searched, and only the features added here get this class.
  int32_t before = result->count;
  QMX_Status s = ch2_FindPointByMultipeIDsInArea(slot.chart, area, slot.dir, ids,
                                                 n < SX_GUIDE_BATCH - before ? n : SX_GUIDE_BATCH - before, result);
  for (int32_t k = before; k < result->count; ++k) result->feature[k].objectClass = classCode;
  return s;
}

}  // namespace

QMX_Status krm3tk_GetXF2ObjectsByPort(const SerrindexContext *ctx, const GuideObjectQuery *query, int32_t first,
                                      GuideObjectList *list, MapContext *map, FeatureInfo *feature)
{
  return LocateOne(ctx, nullptr, query, first, list, map, feature);
}

QMX_Status krm3tk_GetXF2ObjectsByPortInView(const SerrindexContext *ctx, const int32_t area[4],
                                            const GuideObjectQuery *query, int32_t first, GuideObjectList *list,
                                            MapContext *map, FeatureInfo *feature)
{
  return LocateOne(ctx, area, query, first, list, map, feature);
}

QMX_Status krm3tk_GetMultipleXF2ObjectsByPortInView(const SerrindexContext *ctx, const int32_t area[4],
                                                    const GuideObjectQuery *query, int32_t first, GuideObjectList *list,
                                                    MultipleFindResult *result)
{
  QMX_Status s = sx_GetXF2ServiceData(ctx, query->site, query->classSelector, first, list);
  if (EndsLocator(s)) return s;
  // Pass adds behind result->count, so the count has to start from 0.
  result->count = 0;
  bool noted = false;
  int32_t tried = 0;

  if (query->classSelector == SX_CLASS_SERVICE_OBJECT || query->classSelector == SX_CLASS_PHOTO_POINT) {
    uint8_t cls = static_cast<uint8_t>(query->classSelector);
    s = Pass(list, cls, true, SlotOf(query, cls), area, result, &noted, &tried);
    if (list->count > 0 && tried == 0) return cls == SX_CLASS_SERVICE_OBJECT ? SX_NO_KRM_OBJECT : SX_NO_PP_OBJECT;
    if (s != QMX_SUCCESS) return s;
  } else {
    bool krmNoted = false, ppNoted = false;
    int32_t krmTried = 0, ofKrm = 0;
    for (int32_t k = 0; k < list->count; ++k)
      if (list->object[k].classCode == SX_CLASS_SERVICE_OBJECT) ++ofKrm;
    s = Pass(list, SX_CLASS_SERVICE_OBJECT, false, query->krm, area, result, &krmNoted, &krmTried);
    if (s < QMX_WARNING_FLOOR) return s;
    // Not found is final only when the batch holds nothing but service objects; otherwise photo
    // points may still be located.
    if (s == CH2_ID_NOT_FOUND && ofKrm == list->count) return s;
    if (result->count < SX_GUIDE_BATCH && result->count < list->count) {
      s = Pass(list, SX_CLASS_PHOTO_POINT, false, query->pp, area, result, &ppNoted, &tried);
      if (s < QMX_WARNING_FLOOR) return s;
      // Features located in the first pass outweigh a miss in this one.
      if (s == CH2_ID_NOT_FOUND && result->count == 0) return s;
    }
    // A mismatched class is reported even when the other class was located, so the result can hold
    // features along with SX_NO_PP_OBJECT or SX_NO_KRM_OBJECT.
    if (krmNoted && ppNoted) return SX_BAD_HEADER;
    if (ppNoted) return SX_NO_PP_OBJECT;
    if (krmNoted) return SX_NO_KRM_OBJECT;
  }
  // With 7 listed, 5 located gives CH2_FEWER_LOCATED and 7 gives success; a full ten out of ten
  // gives CH2_MORE_FOLLOWS.
  if (result->count < list->count) return CH2_FEWER_LOCATED;
  if (result->count == SX_GUIDE_BATCH) return CH2_MORE_FOLLOWS;
  return QMX_SUCCESS;
}
