// Navaids and named objects of the chart inside a polygon, for the 3D
// view's signs, read through the chart readers of the calling thread.
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chart/records/ch2_attr.h"
#include "chart/records/ch2_layer.h"
#include "chart/search/ac_search.h"
#include "chartdraw/objinfo/xp_chart_texts.h"
#include "chartdraw/presentation/pl_points.h"
#include "frontend/fe_services.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx.h"
#include "view3d/chartdata/ut_chartdata.h"

namespace {

// Picks a map covering the polygon, searches its two layers in batches and turns each hit into an
// Object3dRecord: NameRecord fills in names, pl_GetPointData supplies the navaids' icons. The map
// list, search state, hit list and resource context are file-wide, so calls must not overlap, and
// a continued search relies on what the previous call left behind. Fatal statuses go to
// Handle_Error at each step.
enum : uint16_t { kOBJNAM = 109, kDSPCNT = 164 };

// The two layers searched: navaids and named objects, every feature.
const SearchLayerEntry kLayers3D[] = {{UT_CLASS_NAVAID, 0, -1, nullptr}, {UT_CLASS_NAME, 0, -1, nullptr}};
const SearchCategory SearchInfoArray_3D[] = {{1, 2, kLayers3D}};
const SearchLimits Safety_3D = {0, 0};

// The search writes its hits here through ContinueInfo.results, so no capacity may exceed
// UT_SEARCH_OBJECTS.
ObjectSearchResult listOfObjects[UT_SEARCH_OBJECTS];
ObjectSearchResults ContinueInfo;
MapList gMaps;

ResourceContext MakeResourceContext()
{
  ResourceContext rc{};
  rc.chart = -1;  // no chart loaded yet
  return rc;
}
ResourceContext ResourceCtx = MakeResourceContext();

// A name's text and display control; false when the record does not count.
bool NameRecord(MapContext *map, FeatureInfo *f, Object3dRecord *r)
{
  // Shared by both lookups below: the name's text must be fetched before the display control
  // overwrites it.
  static AttributeInfo a;
  r->name[0] = '\0';
  QMX_Status s = ch2_GetSpecificAttribute(map, f, &a, kOBJNAM);
  if (qmx_IsFatal(s)) Handle_Error(s);
  if (s == QMX_SUCCESS) {
    uint32_t length = sizeof r->name - 1;
    s = xp_ch2_GetResourceText(a.value, &ResourceCtx, r->name, &length);
    if (qmx_IsFatal(s)) Handle_Error(s);
    // A failed read or an oversized length gives an empty name, which also keeps the terminator
    // inside the array.
    if (s != QMX_SUCCESS || length >= sizeof r->name) length = 0;
    r->name[length] = '\0';
  }
  r->nameDx = r->nameDy = r->nameField2 = r->nameField5 = 0;
  s = ch2_GetSpecificAttribute(map, f, &a, kDSPCNT);
  if (qmx_IsFatal(s)) Handle_Error(s);
  // A name without display control stands at its place.
  if (s != QMX_SUCCESS || a.kind != CH2_KIND_DISPLAY) return true;
  // One entry per zoom level of the feature's range, its coarsest first,
  // as the chart drawing places the name.
  const int32_t k = map->chartZoomLevel - static_cast<int32_t>(f->lowZoom);
  // With lowZoom 10 and chart zoom 12, k is 2; if the attribute has only 2 entries, 0 and 1, the
  // name is dropped at this zoom.
  if (k < 0 || k >= static_cast<int32_t>(a.value) || k >= CH2_DISPLAY_ENTRIES) return false;
  uint8_t v1, v2, v3, v4, v7, v8;
  uint16_t v5, v6;
  ch2_DecodeAttributeDisplayControl(&a.content.entries[k], &v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8);
  // The offsets are signed but arrive as unsigned bytes: 0xFE becomes -2.
  r->nameDx = static_cast<int8_t>(v7);
  r->nameDy = static_cast<int8_t>(v8);
  r->nameField2 = v2;
  r->nameField5 = v5;
  return true;
}

}  // namespace

void ut_RetrieveData_3d(const MeterPos polygon[4], Object3dRecord *records, int32_t *count, int32_t *continueFlag)
{
  // Read before *count is cleared, since the caller passes the request in the same variable. The
  // cap keeps the search within listOfObjects.
  const int32_t wanted = *count < UT_SEARCH_OBJECTS ? *count : UT_SEARCH_OBJECTS;
  *count = 0;
  MapDirectory *dir = nullptr;
  fe_GetMapDirectory(&dir, 0);
  QMX_Status s = ac_GetMapsCoveringPolygon(dir, polygon, 4, &gMaps, 0.0);
  if (qmx_IsFatal(s)) Handle_Error(s);
  // No map over the place, or an odd answer: no signs.
  if (s != QMX_SUCCESS || gMaps.count < 1 || wanted <= 0) {
    *continueFlag = 0;
    return;
  }
  // Only the last map of the list is searched, even when several cover the polygon.
  MapContext *map = &gMaps.map[gMaps.count - 1];
  if (*continueFlag == 1) {
    // Only these three fields are renewed; the others carry the position where the last search
    // stopped.
    ContinueInfo.restart = 0;
    ContinueInfo.count = 0;
    ContinueInfo.capacity = wanted;
  } else {
    ContinueInfo = {};
    ContinueInfo.mode = 1;
    ContinueInfo.restart = 1;
    ContinueInfo.capacity = wanted;
    ContinueInfo.results = listOfObjects;
  }
  int32_t found = 0;
  s = ac_SearchXF2Objects(map, 1, SearchInfoArray_3D, &Safety_3D, polygon, 4, &ContinueInfo, &found);
  if (qmx_IsFatal(s)) Handle_Error(s);
  *continueFlag = s == CH2_MORE_FOLLOWS ? 1 : 0;
  // The caller sees 0 records and a cleared flag here.
  if (s != QMX_SUCCESS && s != CH2_MORE_FOLLOWS) return;
  uint32_t languages = 0;
  // Must come before the loop: name texts and navaid symbols are both read through ResourceCtx.
  s = ctk2r_LoadResourceContext(&ResourceCtx, map->header.chart, &languages);
  if (qmx_IsFatal(s)) Handle_Error(s);
  const ConstDB *settings = fe_CtxHeader(fe_GetFrontendDB())->constDB;
  const int32_t presentation = static_cast<int32_t>(fe_GetPresentationModeFromConstDB());
  const int32_t display = static_cast<int32_t>(fe_GetDispModeFromConstDB());
  const int32_t sectors = settings != nullptr ? static_cast<int32_t>(fe_PCONST_GetLightSectors(settings)) : 1;
  int32_t n = 0;
  for (int32_t i = 0; i < ContinueInfo.count && i < wanted; ++i) {
    ObjectSearchResult &o = listOfObjects[i];
    // The slot advances only when a record is kept, so a dropped one is overwritten by the next. A
    // batch can thus return fewer records than were found while more remain: callers must go by
    // the flag, not by a short count.
    Object3dRecord &r = records[n];
    std::memset(&r, 0, sizeof r);
    r.cls = o.layer.code;
    r.x = o.hit.x;
    r.y = o.hit.y;
    if (r.cls == UT_CLASS_NAME) {
      if (NameRecord(map, &o.feature, &r)) ++n;
    } else if (r.cls == UT_CLASS_NAVAID) {
      static PointSymbol symbol;
      s = pl_GetPointData(map, &ResourceCtx, &o.feature, o.layer.code, 1, 0, &symbol, presentation, sectors, display);
      if (qmx_IsFatal(s)) Handle_Error(s);
      // A navaid without a symbol is left out and not reported as an error.
      if (s != QMX_SUCCESS) continue;
      r.symbolTable = symbol.iconSet;
      r.symbolIndex = symbol.iconIndex;
      r.anchorX = symbol.pivotX;
      r.anchorY = symbol.pivotY;
      ++n;
    }
  }
  *count = n;
}

void ut_GetChartColors(ChartColors3d *colours)
{
  const uint32_t mode = fe_GetDispModeFromConstDB();
  colours->landFlag = (mode == 1 || mode == 3) ? -1 : 0;
  colours->cyan = __getcyan();
  colours->lightCyan = __getlightcyan();
  colours->green = __getgreen();
  colours->brown = __getbrown();
}
