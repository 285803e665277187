// Deleting one track or all of them, with the side tables kept aligned.
#include <cstring>

#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ids.h"
#include "frontend/settings/fe_main.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_ctx_windows.h"

namespace {

// Evaluates the call once and leaves the enclosing function on a fatal status; other outcomes
// pass. A return between tk_Lock and tk_Unlock would leave the page locked, so the locked blocks
// below collect their result in st and test it after the unlock.
#define TK_TRY(call)                \
  do {                              \
    const QMX_Status s_ = (call);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

// Status 2 is recording; fe_ToggleTracking sets it when a start finds a usable fix.
bool Tracking(const FrontEndDB *ctx) { return fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2; }

// The side tables lose track k: later TrackInfo records and the point
// records of later tracks move down onto it.
QMX_Status RemoveSideRecords(int32_t k)
{
  // The length and first index of track k come from the store, so this has to run while the
  // segment is still in it.
  int16_t n = 0;
  int32_t first = 0;
  TK_TRY(rtm_TKSD_GetPenDownCount(tk_Page(), k, &n));
  TK_TRY(rtm_TK_GetSequentialIndex(tk_Page(), k, 0, &first));
  ExtraPage *x = tk_Extra();
  // The pen-down count leaves out the start point. With n = 4, first = 10 and count = 40, the
  // track owns records 10 to 14; records 15 to 39 move down to 10 and 35 remain.
  const int32_t points = n + 1;
  int32_t count = static_cast<int32_t>(x->pointCount);
  if (count > RTM_TRACK_POINT_INFO_COUNT) count = RTM_TRACK_POINT_INFO_COUNT;
  if (first + points <= count) {
    std::memmove(&x->points[first], &x->points[first + points],
                 sizeof(TrackPointInfo) * static_cast<size_t>(count - first - points));
    count -= points;
  }
  x->pointCount = static_cast<uint32_t>(count);
  // TrackCount still includes track k here. With TrackCount = 5 and k = 1, last is 4: records 2 to
  // 4 move onto 1 to 3 and record 4 is cleared.
  const int32_t last = TrackCount - 1 < RTM_TRACK_INFO_COUNT ? TrackCount - 1 : RTM_TRACK_INFO_COUNT - 1;
  if (k < last) std::memmove(&x->tracks[k], &x->tracks[k + 1], sizeof(TrackInfo) * static_cast<size_t>(last - k));
  if (last >= 0) fe_ClearTrackInfo(&x->tracks[last]);
  if (count < RTM_TRACK_POINT_INFO_COUNT) fe_ClearTrackPoint(&x->points[count]);
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_DeleteSingleTrack(FrontEndDB *ctx, int32_t mode, int32_t track)
{
  // An index outside the list is not an error; nothing is drawn, changed or saved.
  if (track < 0 || track >= TrackCount) return QMX_SUCCESS;
  const bool current = track == TrackCount - 1;
  // XOR drawing takes the completed tracks off the chart. Their legs are read from the store, so
  // this must come before the segment is removed.
  TK_TRY(tk_DrawCompletedTracks(ctx));
  TK_TRY(fe_DrawTrackRubberBand(ctx, 1));
  {
    TK_TRY(tk_Lock());
    if (mode == 1) rtm_TRAK_BreakTracking(tk_Page());
    QMX_Status st = RemoveSideRecords(track);
    if (!qmx_IsFatal(st)) st = rtm_TRAK_RemoveSegment(tk_Page(), track);
    // The count follows only when both the side tables and the store have lost the track.
    if (!qmx_IsFatal(st)) --TrackCount;
    tk_Unlock();
    TK_TRY(st);
  }
  // The next track has become the oldest one, so the begin tail must restart at its first point.
  if (track == 0 && TrackCount > 0) {
    MeterPos start;
    int32_t x, y;
    if (rtm_TKSD_GetPenDownPos(tk_Page(), 0, &start) == QMX_SUCCESS && !qmx_IsFatal(fe_TrackToPixel(&start, &x, &y)))
      fe_AutoTrk_InitBeginTail(ctx, x, y);
  }
  if (Tracking(ctx) && tk_UsableFix(ctx) && current) TK_TRY(tk_StartTracking(ctx));
  fe_CtxView(ctx)->trackRedraw = 1;
  if (mode == 0 && fe_CtxWindows(ctx)->dialog.id != FE_DLG_GOTO_TRACK) TK_TRY(fe_ProcessTrackInfoLeaveEvent(ctx));
  tk_DropFromNewestGoto(ctx, track);
  TkNewValueFlag = 1;
  return fe_FlashBackup(FE_BKP_TRACKS);
}

QMX_Status fe_DeleteTrack(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  TK_TRY(tk_DrawCompletedTracks(ctx));
  TK_TRY(fe_DrawTrackRubberBand(ctx, 1));
  {
    TK_TRY(tk_Lock());
    QMX_Status st = rtm_InitPage(tk_Page(), FD_TRACK_PAGE_SIZE);
    if (!qmx_IsFatal(st)) st = rtm_InitLine(tk_Page(), RTM_KIND_FIFO_TRACK);
    if (!qmx_IsFatal(st)) {
      TrackCount = 0;
      fe_InitializeTkPntInfo();
    }
    tk_Unlock();
    TK_TRY(st);
  }
  // fe_InitializeTrackVolatile clears the drawing anchors and trackRedraw, so it has to run before
  // tk_StartTracking sets new anchors and before the redraw is requested.
  TK_TRY(fe_InitializeTrack(ctx));
  TK_TRY(fe_InitializeTrackVolatile(ctx));
  TK_TRY(fe_InitTrackCount(ctx));
  if (Tracking(ctx) && tk_UsableFix(ctx)) TK_TRY(tk_StartTracking(ctx));
  fe_CtxView(ctx)->trackRedraw = 1;
  TK_TRY(fe_FlashBackup(FE_BKP_TRACKS));
  for (int32_t i = 0; i < 4; ++i) fe_PCONST_SetNewestGotoTrack(hdr->constDB, i, -1);
  fe_PCONST_SetNrNewestGotoTrack(hdr->constDB, 0);
  return QMX_SUCCESS;
}

QMX_Status fe_ProcessDeleteTrack(FrontEndDB *ctx)
{
  switch (fe_CtxWindows(ctx)->dialog.id) {
  case FE_DLG_TRACK_INFO: return fe_DeleteSingleTrack(ctx, 0, fe_CtxView(ctx)->selectedTrack);
  case FE_DLG_RTM_MENU: return fe_DeleteTrack(ctx);
  default: return QMX_SUCCESS;
  }
}
