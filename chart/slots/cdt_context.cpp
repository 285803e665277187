// The front end's chart contexts of the three chart levels.
#include "chart/slots/cdt_context.h"

#include <algorithm>

#include "chart/maps/ch2_mapchoice.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_upcalls.h"
#include "chart/files/cha_reader.h"
#include "gui/graphics/gr_line.h"

// Keeps the map context, map directory and text resources of three chart levels in shared globals
// and picks what each level shows for a view request. Directories are filled chart by chart
// through cdt_loadMapDir as files open, and cdt_SelectMap then searches them and writes its choice
// into the map contexts. Level 0 is settled first; its chart number, status and number of attempts
// then govern the two companion levels. cdt_DrawMapContours reads the level 0 context and
// directory afterwards, so it outlines the maps of the view last chosen.
MapContext KT2MapContext, PPMapContext, KRMMapContext;
MapDirectory KT2MapDirectory, PPMapDirectory, KRMMapDirectory;
ResourceContext KT2ResourceContext, PPResourceContext, KRMResourceContext;

namespace {

// The three tables share one index, the level, so their entries must stay in the same order.
MapContext *const kMaps[3] = {&KT2MapContext, &PPMapContext, &KRMMapContext};
MapDirectory *const kDirs[3] = {&KT2MapDirectory, &PPMapDirectory, &KRMMapDirectory};
ResourceContext *const kTexts[3] = {&KT2ResourceContext, &PPResourceContext, &KRMResourceContext};

constexpr int32_t kAmplifierDistance = 65;  // screen pixels ahead of the ship
constexpr uint16_t kOutlineColour = 0x8010;
// Outline corners are kept within this many pixels of the chart area, so the
// graphics library's row arithmetic never overflows.
constexpr int32_t kDrawLimit = 1 << 24;

// The view choices that could not hold the points.
bool CannotFit(QMX_Status s)
{
  return s == CH2_POSITION_OUTSIDE || s == CH2_NO_MAP_FOR_POSITIONS || s == CH2_AMPLIFIER_FAILED;
}

// The chart's text resources into the level's resource context; a context
// that holds the chart already keeps it (and its language). A chart without
// usable texts is shown all the same, with no texts.
QMX_Status LoadTexts(ResourceContext *rc, int32_t chart)
{
  // The match is on the slot number alone, and slots are reused by other files; it holds only
  // because closing a slot calls cdt_ForgetTexts.
  if (rc->chart == chart) return QMX_SUCCESS;
  ctk2r_InitResourceContext(rc);
  uint32_t count = 0;
  QMX_Status status = ctk2r_LoadResourceContext(rc, chart, &count);
  if (ch2_IsChartDataError(status)) return QMX_SUCCESS;
  return status;
}

QMX_Status PlainChoice(MapContext *map, const MapDirectory *dir, const ViewRequest *r, int32_t *centred)
{
  return ctk2r_ChooseView(map, dir, r->points, r->count, r->range, r->selector, r->overZoom, centred);
}

int32_t Clamp(int32_t v) { return std::clamp(v, -kDrawLimit, kDrawLimit); }

}  // namespace

QMX_Status fe_GetMapContext(MapContext **map, int32_t level)
{
  if (level >= 0 && level < 3) *map = kMaps[level];
  return QMX_SUCCESS;
}

// The status does not reveal a bad level, so a caller presets its pointer to null and tests it
// afterwards, as cha_files.cpp does.
QMX_Status fe_GetMapDirectory(MapDirectory **dir, int32_t level)
{
  if (level >= 0 && level < 3) *dir = kDirs[level];
  return QMX_SUCCESS;
}

QMX_Status fe_GetResourceContext(ResourceContext **rc, int32_t level)
{
  if (level >= 0 && level < 3) *rc = kTexts[level];
  return QMX_SUCCESS;
}

QMX_Status fe_GetChartLayoutWin(ToolkitWindow **window)
{
  *window = cha_GetUpcalls()->chartLayoutWindow;
  return QMX_SUCCESS;
}

QMX_Status cdt_Init(int32_t width, int32_t height, int32_t flag)
{
  QMX_Status status = QMX_SUCCESS;
  for (int32_t level = 0; level < 3; ++level) {
    bool init = level == 0 ? flag == 1 : (kDirs[level]->count > 0 || flag == 1);
    if (init) {
      status = ctk2r_InitMapContext(kMaps[level], width, height);
      if (qmx_IsFatal(status)) return status;
      // Raising flag carries over to the next level: with flag 0 and maps only in directory 1,
      // level 2 is initialised as well.
      if (level > 0) flag = 1;
    }
    // Runs for each level even when its map context was left alone.
    status = ctk2r_InitResourceContext(kTexts[level]);
    if (qmx_IsFatal(status)) return status;
  }
  return status;
}

QMX_Status cdt_initMapdir(int32_t level)
{
  if (level < 0 || level >= 3) return QMX_SUCCESS;
  return ch2_EmptyMapDirectory(kDirs[level]);
}

void cdt_ForgetTexts(int32_t chart)
{
  for (ResourceContext *rc : kTexts)
    if (rc->chart == chart) ctk2r_InitResourceContext(rc);
}

QMX_Status cdt_loadMapDir(int32_t chart)
{
  if (!cha_IsChartLoaded(chart)) return QMX_SUCCESS;
  // Slots are numbered in blocks of 50 per level, so slot 57 belongs to level 1; slots of level 3
  // and up have no directory here and are passed over.
  int32_t level = chart / CHA_CHARTS_PER_LEVEL;
  if (level >= 3) return QMX_SUCCESS;
  int32_t count;
  return ch2_LoadMapDirectory(chart, kDirs[level], &count);
}

QMX_Status cdt_SelectMap(ViewRequest *r, int32_t *ampFailed, int32_t *autoFailed, int32_t *viewKind)
{
  // The automatic zoom lowers r->count, so each level that is tried starts again from the caller's
  // full number of points.
  const int32_t savedCount = r->count;
  QMX_Status levelZero = QMX_SUCCESS;
  int32_t levelZeroAttempts = 0;
  int32_t levelZeroChart = -1;

  for (int32_t level = 0; level < 3; ++level) {
    int32_t companion = -1;
    if (level > 0) {
      if (levelZeroChart < 0) break;
      // The companion has the same position in its own block: level 0 chart 7 pairs with 57 and
      // 107.
      companion = levelZeroChart % CHA_CHARTS_PER_LEVEL + CHA_CHARTS_PER_LEVEL * level;
      if (!cha_IsChartLoaded(companion)) continue;
    }
    r->count = savedCount;
    MapContext *map = kMaps[level];
    MapDirectory *dir = kDirs[level];
    ResourceContext *rc = kTexts[level];
    int32_t centred = 0, kind = CDT_VIEW_PLAIN;
    bool ampFell = false, autoFell = false;
    QMX_Status status;

    if (r->centreMode == FE_CENTRE_AUTO_ZOOM) {
      int32_t attempts = 0;
      // Each failed fit drops the last point and tries again, so points[0] is never given up. If
      // level 0 starts with 4 points and fits on its third attempt, it keeps 2; a companion then
      // gets at most three attempts and cannot go below those 2 either.
      for (;;) {
        status = ctk2r_AutoZoom(map, dir, r->points, r->count, r->minimumRange, r->overZoom, r->freeSide, &centred);
        attempts += 1;
        if (qmx_IsFatal(status)) return status;
        if (!CannotFit(status)) break;
        autoFell = true;
        if (r->count <= 1 || (level > 0 && attempts >= levelZeroAttempts)) break;
        r->count -= 1;
      }
      if (level == 0) levelZeroAttempts = attempts;
      kind = r->count;
    } else if (r->centreMode == FE_CENTRE_AMPLIFIER && r->selector >= 2) {
      kind = CDT_VIEW_AMPLIFIED;
      status = ctk2r_ScreenAmplifier(map, dir, &r->points[0], kAmplifierDistance, r->course, r->overZoom, &centred);
      // A level whose context holds no map yet cannot be amplified either.
      if (CannotFit(status) || status == CH2_ERR_NO_MAP) {
        // The amplifier uses only points[0], whereas this fallback hands over all the request's
        // points, its range and its selector.
        status = PlainChoice(map, dir, r, &centred);
        ampFell = true;
        kind = CDT_VIEW_PLAIN;
      }
    } else {
      status = PlainChoice(map, dir, r, &centred);
      // An amplifier request with a selector below 2 lands here without trying the amplifier; it
      // still reports the amplified kind and does not count as a failure.
      kind = r->centreMode == FE_CENTRE_AMPLIFIER ? CDT_VIEW_AMPLIFIED : CDT_VIEW_PLAIN;
    }
    if (qmx_IsFatal(status)) return status;

    if (level == 0) {
      levelZero = status;
      levelZeroChart = map->header.chart;
      // Both flags are only ever set to 1 here, so the caller must clear them before the call.
      if (ampFell) *ampFailed = 1;
      if (autoFell) *autoFailed = 1;
      *viewKind = kind;
      if (levelZeroChart >= 0) {
        QMX_Status texts = LoadTexts(rc, levelZeroChart);
        if (qmx_IsFatal(texts)) return texts;
      }
    } else if (map->header.chart == companion && status == levelZero) {
      // A companion keeps its view only if the choice landed on the paired chart with the very
      // status level 0 got; a view of some other chart would not belong with level 0's.
      QMX_Status texts = LoadTexts(rc, companion);
      if (qmx_IsFatal(texts)) return texts;
    } else {
      status = ctk2r_InitMapContext(map, 512, 512);
      if (qmx_IsFatal(status)) return status;
      status = ctk2r_InitResourceContext(rc);
      if (qmx_IsFatal(status)) return status;
    }
  }
  return levelZero;
}

QMX_Status cdt_DrawMapContours(void)
{
  MapContext *map = kMaps[0];
  MapDirectory *dir = kDirs[0];
  GrContext *gc = cha_GetUpcalls()->chartArea;
  if (gc == nullptr) return QMX_SUCCESS;
  QMX_Status status = gr_SetGMode(gc, GR_MODE_COPY);
  if (qmx_IsFatal(status)) return status;
  status = gr_SetDrawingTool(gc, GR_TOOL_PEN);
  if (qmx_IsFatal(status)) return status;
  status = gr_SetColor(gc, kOutlineColour);
  if (qmx_IsFatal(status)) return status;

  MapCornerBatch batch;
  // The corners come in batches: 1 starts the walk and 0 continues it. The final batch arrives
  // with QMX_SUCCESS and is still drawn before the return.
  int32_t first = 1;
  for (;;) {
    QMX_Status corners = ctk2r_GetMapCorners(map, dir, first, &batch);
    first = 0;
    if (corners != QMX_SUCCESS && corners != CH2_MORE_FOLLOWS) return corners;
    for (int32_t i = 0; i < batch.count; ++i) {
      const int32_t *c = batch.corner[i];
      const int32_t x1 = Clamp(c[0]), y1 = Clamp(c[1]), x2 = Clamp(c[2]), y2 = Clamp(c[3]);
      // The first corner is repeated at the end so that four segments from k to k + 1 close the
      // rectangle. All corners go through the rotation, since a turned rectangle can no longer be
      // described by two opposite ones.
      GrPoint outline[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
      status = ut_CallSlot(cha_GetUpcalls()->toChartRotation, QMX_SUCCESS, outline, 5, 1);
      if (status != QMX_SUCCESS) return status;
      for (int k = 0; k < 4; ++k) {
        // A side partly or wholly off the chart area is no failure.
        status = gr_SmartDrawLine(gc, 1, outline[k].x, outline[k].y, outline[k + 1].x, outline[k + 1].y);
        if (status != QMX_SUCCESS && status != GR_CLIPPED) return status;
      }
    }
    if (corners == QMX_SUCCESS) return QMX_SUCCESS;
  }
}
