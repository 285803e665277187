// The track searches of the pick: a track's start symbol, the legs of the
// stored tracks (with the open leg to the ship while recording) and the
// legs of the automatic track's ring.
#include <cstdlib>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/pick/mm_pick.h"
#include "menus/pick/mm_pick_internal.h"
#include "userdata/memory/rtm_side_tables.h"
#include "userdata/routes/rt_route.h"
#include "userdata/tracks/trk_spot_windows.h"
#include "userdata/tracks/trk_track.h"

namespace {

RTMPage *TrackPage(void) { return static_cast<RTMPage *>(QMX_Pages_Table[QMX_PAGE_TRACKS].data); }

// A track position in view pixels and whether it lies in the view; one
// off the view has its unclipped pixel (placed 0 when it has none).
struct LegEnd {
  int32_t x = 0, y = 0;
  int32_t inside = 0;
  bool placed = false;
};

QMX_Status End(const MeterPos &m, LegEnd *e)
{
  GrPoint p{0, 0};
  e->inside = 0;
  QMX_Status st = fe_ConvMeterToRelPixel(&m, &p, &e->inside);
  if (qmx_IsFatal(st)) return st;
  e->x = p.x;
  e->y = p.y;
  e->placed = e->inside == 1;
  if (e->placed) return QMX_SUCCESS;
  MeterPos off{};
  st = fe_MercMeterToViewPixel(m.x, m.y, &off);
  if (qmx_IsFatal(st)) return st;
  e->placed = st == QMX_SUCCESS;
  e->x = off.x;
  e->y = off.y;
  return QMX_SUCCESS;
}

// The best leg so far: its distance and the index of its second point.
struct BestLeg {
  int32_t distance = 0x7FFFFFFF;
  int32_t index = -1;
  LegEnd a, b;
};

// One leg against the best: both ends off the view skip it, and so does
// an end without a pixel; a leg over the date line runs the short way, as
// it is drawn. `ties` lets an equal distance replace the best (the last
// of equal legs wins).
QMX_Status TryLeg(const FrontEndDB *ctx, LegEnd a, LegEnd b, int32_t index, int32_t x, int32_t y, bool ties,
                  BestLeg *best)
{
  if ((!a.inside && !b.inside) || !a.placed || !b.placed) return QMX_SUCCESS;
  MeterPos from{a.x, a.y}, to{b.x, b.y};
  PK_TRY(rt_AdjustLegOnView(ctx, &from, &to));
  a.x = from.x;
  b.x = to.x;
  if (fe_SUB_RejectLeg(a.x, a.y, b.x, b.y, x, y, MM_PICK_TOLERANCE)) return QMX_SUCCESS;
  int32_t d = 0;
  fe_SUB_CalcLegDistance(a.x, a.y, b.x, b.y, x, y, &d);
  if (d < best->distance || (ties && d == best->distance)) {
    best->distance = d;
    best->index = index;
    best->a = a;
    best->b = b;
  }
  return QMX_SUCCESS;
}

// Points stored in the track line (0 for an empty or missing line).
QMX_Status PointCount(int32_t *count)
{
  *count = 0;
  RTMPage *page = TrackPage();
  if (page == nullptr) return QMX_SUCCESS;
  int16_t n = 0;
  const QMX_Status st = rtm_GetCountOfLine(page, &n);
  if (qmx_IsFatal(st)) return st;
  *count = st == QMX_SUCCESS ? n : 0;
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_SearchingForTrackStart(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *found = 0;
  int32_t segment = -1;
  {
    PkPageLock lock(QMX_PAGE_TRACKS);
    PK_TRY(lock.status());
    int32_t points = 0;
    PK_TRY(PointCount(&points));
    if (points > 0) {
      int32_t last = 0, k = 0;
      PK_TRY(rtm_TK_GetSegmentIndex(TrackPage(), points - 1, &last, &k));
      TrackCount = static_cast<int16_t>(last + 1);
      for (int32_t s = 0; s < TrackCount && !*found; ++s) {
        MeterPos m{};
        PK_TRY(rtm_TKSD_GetPenDownPos(TrackPage(), s, &m));
        LegEnd e;
        PK_TRY(End(m, &e));
        if (e.inside && fe_SUB_InPointDisc(e.x, e.y, x, y)) *found = 1, segment = s;
      }
    }
  }
  // A menu closed with CLR stays closed until the cursor leaves the start.
  if (!*found) TkPickHold = 0;
  const bool held = *found && TkPickHold == 1;
  if (pk_Recording(ctx)) {
    edit->spotState = *found && !held ? SPOT_TRACK : SPOT_NONE;
    edit->spotHandle = *found && !held ? segment : 0;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SearchingForTrackLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *found = 0;
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  BestLeg best;
  int32_t points = 0;
  {
    PkPageLock lock(QMX_PAGE_TRACKS);
    PK_TRY(lock.status());
    PK_TRY(PointCount(&points));
    RTMPage *page = TrackPage();
    const bool recording = fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2;
    for (int32_t s = 0; points > 0 && s < TrackCount; ++s) {
      uint32_t cursor = 0;
      int32_t step = 0;
      int16_t count = 0;
      MeterPos m{};
      QMX_Status st = rtm_TRAK_ScanTrackSegment(page, s, &cursor, &step, &count, &m);
      PK_TRY(st);
      if (st != QMX_SUCCESS) continue;
      int32_t index = 0;
      PK_TRY(rtm_TK_GetSequentialIndex(page, s, 0, &index));
      LegEnd a;
      PK_TRY(End(m, &a));
      while ((st = rtm_TRAK_ScanTrackSegment(page, s, &cursor, &step, &count, &m)) == QMX_SUCCESS) {
        LegEnd b;
        PK_TRY(End(m, &b));
        ++index;
        PK_TRY(TryLeg(ctx, a, b, index, x, y, true, &best));
        a = b;
      }
      PK_TRY(st);
      int32_t frozen = 1;
      PK_TRY(rtm_TKSD_IsSegmentFrozen(page, s, &frozen));
      if (recording && !frozen && index + 1 == points) {
        // The open end of the recording track runs to the ship.
        LegEnd b;
        PK_TRY(End(MeterPos{ptrs->ship.x, ptrs->ship.y}, &b));
        PK_TRY(TryLeg(ctx, a, b, points, x, y, true, &best));
      }
    }
  }
  *found = best.index >= 0 && best.distance < MM_PICK_TOLERANCE ? 1 : 0;
  if (*found) {
    int32_t index = best.index;
    fe_CalcNearest(best.a.x, best.a.y, best.b.x, best.b.y, x, y, &index);
    if (index >= points) index = points - 1;
    edit->spotState = SPOT_TRACK_LEG;
    edit->spotHandle = index;
  } else {
    edit->spotState = SPOT_NONE;
    edit->spotHandle = 0;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SearchingForAutoTrackLeg(FrontEndDB *ctx, int32_t x, int32_t y, int32_t *found)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  *found = 0;
  if (!pk_Recording(ctx)) return QMX_SUCCESS;
  const auto *ring = static_cast<const AutoTrackPage *>(QMX_Pages_Table[QMX_PAGE_AUTO_TRACK].data);
  BestLeg best;
  const int32_t count = ring != nullptr && ring->oldest < RTM_AUTO_TRACK_SLOTS && ring->newest < RTM_AUTO_TRACK_SLOTS &&
                                ring->count <= RTM_AUTO_TRACK_SLOTS
                            ? static_cast<int32_t>(ring->count)
                            : 0;
  if (count >= 2) {
    uint32_t i = ring->oldest;
    LegEnd a;
    PK_TRY(End(MeterPos{ring->slots[i].x, ring->slots[i].y}, &a));
    for (int32_t step = 1; step < count && i != ring->newest; ++step) {
      i = i + 1 >= RTM_AUTO_TRACK_SLOTS ? 0 : i + 1;
      LegEnd b;
      PK_TRY(End(MeterPos{ring->slots[i].x, ring->slots[i].y}, &b));
      PK_TRY(TryLeg(ctx, a, b, step, x, y, false, &best));
      a = b;
    }
  }
  *found = best.index >= 0 && best.distance < MM_PICK_TOLERANCE ? 1 : 0;
  if (*found) {
    int32_t index = best.index;
    fe_CalcNearest(best.a.x, best.a.y, best.b.x, best.b.y, x, y, &index);
    if (index >= count) index = count - 1;
    edit->spotState = SPOT_AUTO_TRACK_LEG;
    edit->spotHandle = index;
  } else {
    edit->spotState = SPOT_NONE;
    edit->spotHandle = 0;
  }
  return QMX_SUCCESS;
}
