// Track recording: the tracking step of every fix, starting, stopping and
// pending starts, the side tables kept aligned with the FIFO store, names
// and per-track totals.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "kernel/utilities/ut_calendar.h"
#include "userdata/memory/rtm_filter.h"
#include "userdata/tracks/tk_list.h"
#include "userdata/tracks/tk_windows.h"
#include "userdata/tracks/trk_internal.h"
#include "userdata/ud_status_services.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_view.h"
#include "frontend/task/fe_ctx_windows.h"

// Counts the open track as well, so the last one is TrackCount - 1. That number is the segment
// index in the store and the index in the TrackInfo table, so all three have to change together.
int16_t TrackCount = 0;
// Set to 1 whenever recording, totals or deletion have changed what a track display would show.
int32_t TkNewValueFlag = 0;
// Idle time of the current track in seconds: start of the slow phase, its span so far, and the sum
// of the phases already counted. It is reset with each new track.
TkIdleTime SegmentIdleTime = {0, 0, 0};

namespace {

// Returns only on a fatal status, so outcomes such as RTM_DROPPED_SEGMENT reach the code after it.
// An early return inside a PageLock scope still releases the lock.
#define TK_TRY(call)                \
  do {                              \
    const QMX_Status s_ = (call);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

// Holds the track page's lock for a scope.
class PageLock {
 public:
  // Taking the lock can fail, so each user tests status() before touching the page. Scopes may
  // nest because the lock is recursive.
  PageLock() : status_(tk_Lock()) {}
  ~PageLock()
  {
    // A lock that was not obtained must not be given back.
    if (status_ == QMX_SUCCESS) tk_Unlock();
  }
  QMX_Status status() const { return status_; }

 private:
  QMX_Status status_;
};

uint32_t Mode(const FrontEndDB *ctx)
{
  return fe_TRACK_GetTrackingMode(fe_PCONST_GetTrackingDataPtr(fe_CtxHeader(ctx)->constDB));
}

// FixStamp hands out pointers to these two, so they must outlive its call. The next FixStamp
// overwrites them.
RTMDate gDate;
RTMTime gTime;

// The fix's date and time for the store, or none.
void FixStamp(const TkFix &fix, const RTMDate **d, const RTMTime **t)
{
  // A fix without a valid time gives null pointers, and the mode calls pass these on to the time
  // filter.
  tk_FixDateTime(fix, &gDate, &gTime);
  *d = fix.timeValid ? &gDate : nullptr;
  *t = fix.timeValid ? &gTime : nullptr;
}

int16_t LineCount(void)
{
  // Stays 0 when the query fails, so callers then treat the store as empty.
  int16_t count = 0;
  rtm_GetCountOfLine(tk_Page(), &count);
  return count;
}

// 1 when the page is empty or its last segment is closed.
bool LastSegmentClosed(void)
{
  // Empty, uncounted and unreadable all count as closed: callers then start a new track and do not
  // append to a segment that may not exist.
  if (LineCount() == 0 || TrackCount < 1) return true;
  int32_t frozen = 0;
  if (rtm_TKSD_IsSegmentFrozen(tk_Page(), TrackCount - 1, &frozen) != QMX_SUCCESS) return true;
  return frozen == 1;
}

uint32_t FixSeconds(const TkFix &fix)
{
  // A missing time and a conversion that gives a negative number both become TK_NO_TIME, so the
  // code after this has one marker to test.
  if (!fix.timeValid) return TK_NO_TIME;
  const int32_t seconds = fe_ConverDateAndTimeInSecs(fix.date, fix.time);
  return seconds < 0 ? TK_NO_TIME : static_cast<uint32_t>(seconds);
}

// Outcomes that put no new point into the store. The side table must not grow for them, or its
// records would no longer match the store's sequential indices.
bool NotStored(QMX_Status outcome)
{
  return outcome == RTM_SEGMENT_CLOSED || outcome == RTM_TOO_FAR || outcome == RTM_FILTERED ||
         outcome == RTM_CANDIDATE || outcome == RTM_NEAR_CANDIDATE;
}

// The newest-goto list of the track list loses track `gone`; later tracks
// move down by one.
void DropFromNewestGoto(ConstDB *db, int32_t gone)
{
  int32_t n = fe_PCONST_GetNrNewestGotoTrack(db);
  // A count outside 0 to 4 is taken as an empty list, which also keeps the loop within the four
  // entries.
  if (n < 0 || n > 4) n = 0;
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int16_t v = fe_PCONST_GetNewestGotoTrack(db, i);
    // The write position never passes the read position, so the list can be packed in place. With
    // 5, 2, 7 and track 2 gone, it becomes 4, 6, -1, -1 with a count of 2.
    if (v == gone || v < 0) continue;
    fe_PCONST_SetNewestGotoTrack(db, kept++, static_cast<int16_t>(v > gone ? v - 1 : v));
  }
  for (int32_t i = kept; i < 4; ++i) fe_PCONST_SetNewestGotoTrack(db, i, -1);
  fe_PCONST_SetNrNewestGotoTrack(db, kept);
}

// The side tables follow a FIFO drop: the first `dropped` point records go,
// and with a dropped segment the first TrackInfo record too; then the
// track list follows and the track windows, which may show the dropped
// track, close.
QMX_Status ShiftTrackPointInformation(FrontEndDB *ctx, int32_t dropped, bool segmentDropped)
{
  ExtraPage *x = tk_Extra();
  int32_t count = static_cast<int32_t>(x->pointCount);
  if (count > RTM_TRACK_POINT_INFO_COUNT) count = RTM_TRACK_POINT_INFO_COUNT;
  // The store can drop points that have no side record, since the table may be shorter than the
  // track. Without this limit the move would get a negative size.
  if (dropped > count) dropped = count;
  if (dropped > 0) {
    // With count = 100 and dropped = 3, records 3 to 99 move to 0 to 96, records 97 to 99 are
    // cleared and pointCount becomes 97.
    std::memmove(&x->points[0], &x->points[dropped], sizeof(TrackPointInfo) * static_cast<size_t>(count - dropped));
    for (int32_t i = count - dropped; i < count; ++i) fe_ClearTrackPoint(&x->points[i]);
    x->pointCount = static_cast<uint32_t>(count - dropped);
  }
  if (!segmentDropped) return QMX_SUCCESS;
  // The recording steps have already lowered TrackCount, so it equals the number of tracks after
  // the dropped one. With TrackCount = 4, records 1 to 4 move to 0 to 3 and record 4 is cleared; a
  // full table moves one record less.
  const int32_t tracks = TrackCount < RTM_TRACK_INFO_COUNT ? TrackCount : RTM_TRACK_INFO_COUNT - 1;
  std::memmove(&x->tracks[0], &x->tracks[1], sizeof(TrackInfo) * static_cast<size_t>(tracks));
  fe_ClearTrackInfo(&x->tracks[tracks]);
  // fe_ClearTrackInfo leaves the name alone, so the vacated record's old name is wiped here.
  std::memset(x->tracks[tracks].name, 0, sizeof x->tracks[tracks].name);
  DropFromNewestGoto(fe_CtxHeader(ctx)->constDB, 0);
  TK_TRY(gm_TRACK_OldestTrackDropped(ctx));
  return fe_CheckOpenedWindows(ctx);
}

// Point information of a stored point (and the idle time of a slow fix).
QMX_Status AddTrackPointInformation(FrontEndDB *ctx, const TkFix &fix, int32_t dropped, QMX_Status outcome)
{
  const uint32_t seconds = FixSeconds(fix);
  // Below 0.5 knots the ship counts as idle. This comes before the test for a stored point because
  // slow fixes are often filtered out. Slow fixes at 1000, 1010 and 1030 seconds leave start =
  // 1000 and span = 30.
  if (static_cast<int32_t>(fix.sog * 100.0) < 50 && seconds != TK_NO_TIME) {
    if (SegmentIdleTime.start == 0)
      SegmentIdleTime.start = seconds;
    else
      SegmentIdleTime.span = seconds - SegmentIdleTime.start;
  }
  // The outcome is returned unchanged, so the caller can tell whether a point was stored.
  if (NotStored(outcome)) return outcome;
  PageLock lock;
  TK_TRY(lock.status());
  // Dropped records must leave first; only then does pointCount equal the store's index of the new
  // point.
  if (outcome == RTM_DROPPED_POINTS || outcome == RTM_DROPPED_SEGMENT)
    TK_TRY(ShiftTrackPointInformation(ctx, dropped, outcome == RTM_DROPPED_SEGMENT));
  ExtraPage *x = tk_Extra();
  const int32_t index = static_cast<int32_t>(x->pointCount);
  // With the table full the point stays in the track but gets no record here, and the track's
  // rates are not updated either.
  if (index >= RTM_TRACK_POINT_INFO_COUNT) return outcome;
  TrackPointInfo &p = x->points[index];
  fe_ClearTrackPoint(&p);
  p.time = seconds;
  // A track whose first point came without a time takes the first time that arrives later;
  // otherwise TrackTimes would find no start and the duration would stay unknown.
  if (seconds != TK_NO_TIME) {
    int32_t segment = 0, k = 0, first = 0;
    if (rtm_TK_GetSegmentIndex(tk_Page(), index, &segment, &k) == QMX_SUCCESS &&
        rtm_TK_GetSequentialIndex(tk_Page(), segment, 0, &first) == QMX_SUCCESS && first < index &&
        x->points[first].time == TK_NO_TIME)
      x->points[first].time = seconds;
  }
  // Depth is kept in hundredths, rounded down: 12.345 becomes 1234. A missing depth leaves the
  // marker set by fe_ClearTrackPoint.
  if (fix.depthValid == 2 && fix.depth != -1.0) p.depth = static_cast<uint32_t>(std::floor(fix.depth * 100.0));
  // Also in hundredths, but signed: -1.5 degrees becomes -150, which goes through int16_t so that
  // a reader can cast it back.
  if (fix.temperatureValid == 2 && fix.temperature != -1000.0)
    p.waterTemperature = static_cast<uint16_t>(static_cast<int16_t>(std::floor(fix.temperature * 100.0)));
  if (fix.windValid == 2 && fix.windDirection > -1000.0) p.windDirection = static_cast<uint16_t>(fix.windDirection);
  if (fix.windValid == 2 && fix.windSpeed > -1.0) p.windSpeed = static_cast<uint16_t>(fix.windSpeed);
  p.course = static_cast<uint16_t>(fix.cog);
  p.speed = static_cast<uint16_t>(fix.sog);
  // The count is raised after the record is filled, so it covers complete records.
  x->pointCount = static_cast<uint32_t>(index + 1);
  if (TrackCount >= 1 && TrackCount <= RTM_TRACK_INFO_COUNT) {
    TrackInfo &t = x->tracks[TrackCount - 1];
    const uint32_t speed = static_cast<uint32_t>(fix.sog * 100.0);
    // rate[0] holds the highest speed of the track in hundredths of a knot.
    if (speed > t.rate[0]) t.rate[0] = speed;
    int16_t n = 0;
    rtm_TKSD_GetPenDownCount(tk_Page(), TrackCount - 1, &n);
    // rate[1] is a running mean weighted with the track's point count. With n = 3, a mean of 400
    // and a speed of 800, it becomes (800 + 3 * 400) / 4 = 500. Speeds up to 0.5 knots do not pull
    // it down.
    if (speed > 50) t.rate[1] = (speed + static_cast<uint32_t>(n) * t.rate[1]) / (static_cast<uint32_t>(n) + 1);
  }
  return outcome;
}

// Time of the first point of a track and of its last point with a time.
void TrackTimes(int32_t track, uint32_t *first, uint32_t *last)
{
  *first = *last = TK_NO_TIME;
  int32_t start = 0;
  int16_t n = 0;
  if (rtm_TK_GetSequentialIndex(tk_Page(), track, 0, &start) != QMX_SUCCESS) return;
  rtm_TKSD_GetPenDownCount(tk_Page(), track, &n);
  const ExtraPage *x = tk_Extra();
  if (start >= RTM_TRACK_POINT_INFO_COUNT) return;
  *first = x->points[start].time;
  // The last point sits at start + n because n leaves out the start point. The search runs
  // backwards past points without a time; if the first point has one, last is set too, at worst to
  // the same value.
  for (int32_t i = start + n; i >= start; --i) {
    if (i < RTM_TRACK_POINT_INFO_COUNT && x->points[i].time != TK_NO_TIME) {
      *last = x->points[i].time;
      return;
    }
  }
}

uint32_t LengthOf(int32_t track)
{
  double length = 0.0;
  if (rtm_TKSD_GetSegmentLength(tk_Page(), track, &length) != QMX_SUCCESS) return 0;
  // Lengths are kept in hundredths of the store's unit; a track whose length cannot be read counts
  // as 0.
  return static_cast<uint32_t>(length * 100.0);
}

// Totals of the current track (and of the oldest one after it lost points).
void CalcTrackInformation(QMX_Status outcome)
{
  // Tracks beyond the side table have no record to hold totals.
  if (TrackCount < 1 || TrackCount > RTM_TRACK_INFO_COUNT) return;
  ExtraPage *x = tk_Extra();
  TrackInfo &t = x->tracks[TrackCount - 1];
  uint32_t first, last;
  TrackTimes(TrackCount - 1, &first, &last);
  if (first == TK_NO_TIME) {
    // -1 marks an unknown duration, as in fe_ClearTrackInfo.
    t.segment[0] = static_cast<uint32_t>(-1);
  } else {
    // Time under way is the time between first and last point less the idle time. From 1000 to
    // 4600 seconds with 300 idle, 3300 remain. If the idle sum is not smaller than the whole time,
    // nothing is taken off.
    int32_t moving = static_cast<int32_t>(last - first);
    SegmentIdleTime.accumulated += SegmentIdleTime.span;
    if (static_cast<int32_t>(SegmentIdleTime.accumulated) < moving)
      moving -= static_cast<int32_t>(SegmentIdleTime.accumulated);
    // The span is now part of the sum; clearing it keeps the next call from adding the same phase
    // twice.
    SegmentIdleTime.start = SegmentIdleTime.span = 0;
    t.segment[0] = static_cast<uint32_t>(moving);
  }
  t.segment[1] = LengthOf(TrackCount - 1);
  // After a drop the oldest track is shorter, so its length, time and mean speed are worked out
  // anew. With a single track that track is the current one, done above.
  if (TrackCount > 1 && outcome == RTM_DROPPED_POINTS) {
    TrackInfo &o = x->tracks[0];
    o.segment[1] = LengthOf(0);
    TrackTimes(0, &first, &last);
    const int32_t moving = first == TK_NO_TIME || last == TK_NO_TIME ? -1 : static_cast<int32_t>(last - first);
    o.segment[0] = static_cast<uint32_t>(moving);
    // Length per hour, with 0 and -1 seconds kept out of the division. A length of 1200 (12.00)
    // over 7200 seconds gives 600.
    if (moving != 0 && moving != -1) o.rate[1] = static_cast<uint32_t>(o.segment[1] * 3600.0 / moving);
  }
  TkNewValueFlag = 1;
}

// "TRK" and five digits, the first number from TrackCount on that no
// earlier track uses.
void NameNewTrack(int32_t index, int32_t first)
{
  ExtraPage *x = tk_Extra();
  int32_t n = first;
  char name[12];
  // Number 7 gives TRK00007. Counting goes back to 1 on reaching 4999, and the limit on tries ends
  // the search even if each name is in use; the last one tried is then kept.
  for (int32_t tries = 0; tries < 5000; ++tries) {
    std::snprintf(name, sizeof name, "TRK%05.0f", static_cast<double>(n));
    bool used = false;
    for (int32_t k = 0; k < index && !used; ++k) used = std::strncmp(x->tracks[k].name, name, 12) == 0;
    if (!used) break;
    if (++n >= 4999) n = 1;
  }
  std::memcpy(x->tracks[index].name, name, sizeof name);
}

// Bounding box of the last segment into its TrackInfo.
void BoundingBox(int32_t track)
{
  // The box goes into the track's record, so a track beyond the table is skipped.
  if (track < 0 || track >= RTM_TRACK_INFO_COUNT) return;
  uint32_t cursor = 0;
  int32_t step = 0;
  int16_t count = 0;
  MeterPos p;
  // The first point opens the box. A segment without points leaves the record as it was.
  if (rtm_TRAK_ScanTrackSegment(tk_Page(), track, &cursor, &step, &count, &p) != QMX_SUCCESS) return;
  int32_t minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
  while (rtm_TRAK_ScanTrackSegment(tk_Page(), track, &cursor, &step, &count, &p) == QMX_SUCCESS) {
    if (p.x < minX || p.x > minX + 5009574) minX = p.x;
    if (p.x > maxX || p.x < maxX - 5009574) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
  uint32_t *box = tk_Extra()->tracks[track].pointData;
  // The corners are signed coordinates stored as unsigned words; a reader has to cast them back.
  box[0] = static_cast<uint32_t>(minX);
  box[1] = static_cast<uint32_t>(minY);
  box[2] = static_cast<uint32_t>(maxX);
  box[3] = static_cast<uint32_t>(maxY);
}

// Starts a new track at the ship; draws its begin symbol.
QMX_Status StartTracking(FrontEndDB *ctx)
{
  TkFix fix;
  tk_ReadFix(ctx, &fix);
  TkStoreOut o;
  QMX_Status outcome;
  // Read before the start adds a point. It decides below whether the new ring is also the
  // beginning of the oldest track, and so the begin tail.
  const bool wasEmpty = LineCount() == 0;
  {
    PageLock lock;
    TK_TRY(lock.status());
    const RTMDate *d;
    const RTMTime *t;
    FixStamp(fix, &d, &t);
    outcome = tk_ModeStart(ctx, fix.ship, d, t, &o);
    TK_TRY(outcome);
    // The new track gets the record behind all present ones, even if the store has just dropped
    // its oldest. With 10 tracks it is named in record 10 and TrackCount goes from 11 back to 10;
    // the shift in AddTrackPointInformation then moves it to record 9, its index in the store.
    ++TrackCount;
    SegmentIdleTime = {0, 0, 0};
    const int32_t index = TrackCount - 1;
    if (index < RTM_TRACK_INFO_COUNT) {
      fe_ClearTrackInfo(&tk_Extra()->tracks[index]);
      NameNewTrack(index, TrackCount);
    }
    if (outcome == RTM_DROPPED_SEGMENT) --TrackCount;
    const int32_t segment = TrackCount - 1;
    if (fix.timeValid) {
      RTMDate date;
      RTMTime time;
      tk_FixDateTime(fix, &date, &time);
      rtm_TKSD_SetPenDownTimeDate(tk_Page(), segment, &time, &date);
    }
    // The default colour is written into the segment's properties, where tk_SetSegmentColor finds
    // it at each later redraw, even after the default has changed.
    TkCurrentColour = fe_PCONST_GetDefaultTrackColor(fe_CtxHeader(ctx)->constDB);
    int16_t props = 0;
    rtm_TKSD_GetPenDownProps(tk_Page(), segment, &props);
    rtm_TKSD_SetPenDownProps(
        tk_Page(), segment,
        static_cast<int16_t>(fe_SetColorIndexInProperties(static_cast<uint16_t>(props), TkCurrentColour)));
    // Shifts the side tables if the store dropped something, so the new track's record has its
    // final index only after this call.
    TK_TRY(AddTrackPointInformation(ctx, fix, o.count2, outcome));
    if (segment < RTM_TRACK_INFO_COUNT) {
      tk_Extra()->tracks[segment].segment[0] = static_cast<uint32_t>(-1);
      tk_Extra()->tracks[segment].segment[1] = 0;
    }
    TkNewValueFlag = 1;
  }
  // Legs of dropped old points are cleared by a full overlay redraw.
  if (outcome == RTM_DROPPED_POINTS || outcome == RTM_DROPPED_SEGMENT) fe_CtxView(ctx)->trackRedraw = 1;
  // Sets the leg anchor to the ship's position, from which the next leg and the rubber band start.
  return tk_DisplayBeginIcon(ctx, &fix.ship, wasEmpty ? 1 : 0);
}

// One point stored without filtering (at the last stored point without a
// fix); drawn.
QMX_Status FixTrackPoint(FrontEndDB *ctx)
{
  TkFix fix;
  tk_ReadFix(ctx, &fix);
  MeterPos at = fix.ship;
  // In fix state 6 the point goes to the last stored position and not to the ship's. If that
  // cannot be read, the ship's position remains.
  if (fe_CtxFix(ctx)->fixState == 6 && TrackCount >= 1) rtm_TKSD_GetLastTrkPointPos(tk_Page(), TrackCount - 1, &at);
  TkStoreOut o;
  QMX_Status outcome;
  {
    PageLock lock;
    TK_TRY(lock.status());
    const RTMDate *d;
    const RTMTime *t;
    FixStamp(fix, &d, &t);
    outcome = tk_ModeAppend(ctx, at, d, t, true, &o);
    TK_TRY(outcome);
    // Has to come before AddTrackPointInformation, which reads the lowered TrackCount both for the
    // shift and for the current track's record.
    if (outcome == RTM_DROPPED_SEGMENT) --TrackCount;
    TK_TRY(AddTrackPointInformation(ctx, fix, o.count2, outcome));
  }
  return tk_HandleGraphics(ctx, outcome, o.count1, o.new1, o.count2, o.dropped2);
}

// Continues the open last segment, or starts a new track.
QMX_Status ActivateTracking(FrontEndDB *ctx)
{
  if (LineCount() > 0 && !LastSegmentClosed()) {
    // The legs drawn by FixTrackPoint take TkCurrentColour, which may still belong to another
    // track.
    TK_TRY(tk_SetSegmentColor(TrackCount - 1));
    return FixTrackPoint(ctx);
  }
  return StartTracking(ctx);
}

// The ship jumped more than the store can join: the current track is
// closed and a new one starts at the ship.
QMX_Status RestartAfterJump(FrontEndDB *ctx)
{
  {
    PageLock lock;
    TK_TRY(lock.status());
    // Closing, totals and box belong to the old track and must be done while TrackCount - 1 still
    // names it; StartTracking raises the count.
    TK_TRY(rtm_TRAK_BreakTracking(tk_Page()));
    CalcTrackInformation(QMX_SUCCESS);
    BoundingBox(TrackCount - 1);
    SegmentIdleTime = {0, 0, 0};
  }
  fe_DisableTrackRubberBand(ctx);
  // Without a usable fix the track just stays closed; the next recording step finds it so and
  // starts a new one.
  if (!tk_UsableFix(ctx)) return QMX_SUCCESS;
  return StartTracking(ctx);
}

}  // namespace

// The start, append and fix calls of the tracking mode (1 distance, 2
// automatic, 3 time; the time filter also takes the date and time).
QMX_Status tk_ModeStart(const FrontEndDB *ctx, const MeterPos &at, const RTMDate *d, const RTMTime *t, TkStoreOut *o)
{
  switch (Mode(ctx)) {
  case 3:
    return rtm_TFTM_TRAK_StartTracking(tk_Page(), at.x, at.y, d, t, nullptr, nullptr, &o->count1, o->new1, &o->count2,
                                       o->dropped2);
  case 2:
    return rtm_SMDS_TRAK_StartTracking(tk_Page(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, &o->count1, o->new1,
                                       &o->count2, o->dropped2);
  default:
    return rtm_TFDS_TRAK_StartTracking(tk_Page(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, &o->count1, o->new1,
                                       &o->count2, o->dropped2);
  }
}

QMX_Status tk_ModeAppend(const FrontEndDB *ctx, const MeterPos &at, const RTMDate *d, const RTMTime *t, bool unfiltered,
                         TkStoreOut *o)
{
  RTMPage *page = tk_Page();
  switch (Mode(ctx)) {
  case 3:
    return unfiltered
               ? rtm_TFTM_TRAK_FixPoint(page, at.x, at.y, d, t, nullptr, &o->count1, o->new1, &o->count2, o->dropped2)
               : rtm_TFTM_TRAK_AppendPoint(page, at.x, at.y, d, t, nullptr, &o->count1, o->new1, &o->count2,
                                           o->dropped2);
  case 2:
    return unfiltered
               ? rtm_SMDS_TRAK_FixPoint(page, at.x, at.y, nullptr, &o->count1, o->new1, &o->count2, o->dropped2)
               : rtm_SMDS_TRAK_AppendPoint(page, at.x, at.y, nullptr, &o->count1, o->new1, &o->count2, o->dropped2);
  default:
    return unfiltered
               ? rtm_TFDS_TRAK_FixPoint(page, at.x, at.y, nullptr, &o->count1, o->new1, &o->count2, o->dropped2)
               : rtm_TFDS_TRAK_AppendPoint(page, at.x, at.y, nullptr, &o->count1, o->new1, &o->count2, o->dropped2);
  }
}

QMX_Status tk_ShiftSideTables(FrontEndDB *ctx, int32_t dropped, bool segmentDropped)
{
  return ShiftTrackPointInformation(ctx, dropped, segmentDropped);
}

void tk_NameNewTrack(int32_t index, int32_t first) { NameNewTrack(index, first); }

QMX_Status tk_StartTracking(FrontEndDB *ctx) { return StartTracking(ctx); }

void tk_DropFromNewestGoto(FrontEndDB *ctx, int32_t track) { DropFromNewestGoto(fe_CtxHeader(ctx)->constDB, track); }

// ---- Clearing and counting --------------------------------------------------------------

void fe_ClearTrackInfo(TrackInfo *info)
{
  // The name is not touched, so callers that give up a record must clear it themselves, while
  // StartTracking writes a new one.
  info->rate[0] = info->rate[1] = 0;
  info->segment[0] = static_cast<uint32_t>(-1);
  info->segment[1] = 0;
  for (uint32_t &v : info->pointData) v = 0;
}

void fe_ClearTrackPoint(TrackPointInfo *info)
{
  // Zero would read as a real time, depth or speed, so these fields get their no-value markers
  // after the record is wiped.
  std::memset(info, 0, sizeof *info);
  info->time = TK_NO_TIME;
  info->depth = TK_NO_DEPTH;
  info->waterTemperature = static_cast<uint16_t>(TK_NO_TEMPERATURE);
  info->windDirection = info->windSpeed = info->course = info->speed = TK_NO_VALUE;
}

TrackInfo *fe_GetTrackInfoPtr(ExtraPage *page) { return page->tracks; }
TrackPointInfo *fe_GetTrackPointInfoPtr(ExtraPage *page) { return page->points; }

void fe_InitializeTkPntInfo(void)
{
  ExtraPage *x = tk_Extra();
  // The page table may hold no side tables yet; then there is nothing to clear.
  if (x == nullptr) return;
  for (TrackPointInfo &p : x->points) fe_ClearTrackPoint(&p);
  for (TrackInfo &t : x->tracks) fe_ClearTrackInfo(&t);
  x->pointCount = 0;
}

void fe_ClearTrackPointInfo(void) { fe_InitializeTkPntInfo(); }

QMX_Status fe_InitTrackCount(FrontEndDB *)
{
  PageLock lock;
  TK_TRY(lock.status());
  const int16_t count = LineCount();
  int32_t segment = -1, k = 0;
  // The store is the authority here: the segment of its last point gives the number of tracks.
  // With 120 points and the last one in segment 3, TrackCount becomes 4; an empty store keeps -1
  // and gives 0.
  if (count > 0) TK_TRY(rtm_TK_GetSegmentIndex(tk_Page(), count - 1, &segment, &k));
  TrackCount = static_cast<int16_t>(segment + 1);
  ExtraPage *x = tk_Extra();
  // Lines the side table up with the store again, so the next point's record gets the index of its
  // point.
  x->pointCount = static_cast<uint32_t>(count);
  if (TrackCount < RTM_TRACK_INFO_COUNT) fe_ClearTrackInfo(&x->tracks[TrackCount]);
  if (count < RTM_TRACK_POINT_INFO_COUNT) fe_ClearTrackPoint(&x->points[count]);
  return QMX_SUCCESS;
}

QMX_Status fe_ActivateTrackingMode(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  static const int32_t legs[4] = {20, 70, 930, 0};
  static const double turns[4] = {180, 40, 10, 0};
  CDBTracking *tracking = fe_PCONST_GetTrackingDataPtr(hdr->constDB);
  {
    // The lock covers just the filter setting and is released before the drawing steps below.
    PageLock lock;
    TK_TRY(lock.status());
    switch (fe_TRACK_GetTrackingMode(tracking)) {
    case 2: TK_TRY(rtm_TOLK_SetDistFilterCoeff(tk_Page(), 9260, 5, legs, turns, 4)); break;
    case 3:
      TK_TRY(rtm_TOLK_SetTimeFilterCoeff(tk_Page(), fe_TRACK_GetTimeTracking(tracking), 1, legs, turns, 4));
      break;
    default:
      TK_TRY(rtm_TOLK_SetDistFilterCoeff(tk_Page(),
                                         static_cast<int32_t>(fe_TRACK_GetDistTracking(tracking) * RTM_METRES_PER_MILE),
                                         5, legs, turns, 4));
      break;
    }
  }
  // While recording, a point is stored at once without filtering, so the part filtered by the
  // former settings ends at a fixed point. The band is taken off first, as the new leg moves its
  // anchor.
  if (fe_PCONST_GetTrackStat(hdr->constDB) != 2 || LineCount() == 0) return QMX_SUCCESS;
  TK_TRY(fe_DrawTrackRubberBand(ctx, 1));
  TK_TRY(tk_SetSegmentColor(TrackCount - 1));
  TK_TRY(FixTrackPoint(ctx));
  return fe_DrawTrackRubberBand(ctx, 2);
}

QMX_Status fe_InitializeTrack(FrontEndDB *ctx)
{
  // Only an empty store is initialised, which keeps tracks already on the page. The filter is set
  // in both cases.
  if (LineCount() == 0) {
    PageLock lock;
    TK_TRY(lock.status());
    TK_TRY(rtm_TRAK_InitTrack(tk_Page()));
  }
  return fe_ActivateTrackingMode(ctx);
}

// ---- The tracking step ------------------------------------------------------------------------

QMX_Status fe_ContinueTracking(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  // When no track is being recorded, the fix goes to the automatic track, provided the standard
  // window is open.
  if (fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) != 2) {
    return tk_StdWinOpen(ctx) ? fe_Acquire_AutoTrackpoint(ctx) : QMX_SUCCESS;
  }
  // The band must go while its anchor is still the one it was drawn from.
  TK_TRY(fe_DrawTrackRubberBand(ctx, 1));
  TkFix fix;
  tk_ReadFix(ctx, &fix);
  TkStoreOut o;
  QMX_Status outcome;
  {
    // Storing the point, shifting the side tables and working out the totals happen under one
    // lock, so no other task that takes it sees them out of step.
    PageLock lock;
    TK_TRY(lock.status());
    if (LineCount() == 0 || LastSegmentClosed()) {
      // StartTracking takes the lock a second time, which relies on the lock being recursive.
      TK_TRY(StartTracking(ctx));
      return fe_DrawTrackRubberBand(ctx, 2);
    }
    TK_TRY(tk_SetSegmentColor(TrackCount - 1));
    const RTMDate *d;
    const RTMTime *t;
    FixStamp(fix, &d, &t);
    outcome = tk_ModeAppend(ctx, fix.ship, d, t, false, &o);
    TK_TRY(outcome);
    if (outcome == RTM_DROPPED_SEGMENT) --TrackCount;
    const QMX_Status info = AddTrackPointInformation(ctx, fix, o.count2, outcome);
    TK_TRY(info);
    // A fix that was not stored leaves the totals alone, though its idle time has already been
    // noted.
    if (!NotStored(info)) {
      TkNewValueFlag = 1;
      CalcTrackInformation(outcome);
    }
  }
  // Done after the scope above has released the lock. A jump closes the track and draws no leg
  // across the gap.
  if (outcome == RTM_TOO_FAR)
    TK_TRY(RestartAfterJump(ctx));
  else
    TK_TRY(tk_HandleGraphics(ctx, outcome, o.count1, o.new1, o.count2, o.dropped2));
  // The open track list and track data window follow the current track.
  if (GotoTrackOpen == 1 && (wins->dialog.id == FE_DLG_GOTO_TRACK || wins->dialog.id == FE_DLG_MENU_BAR))
    TK_TRY(gm_TRACK_RefreshActiveTrack(ctx));
  if (TkWinInfo == 4) TK_TRY(wm_TRAK_UpdateTrackInfo(ctx, TrackCount - 1));
  // Drawn last, from the anchor the steps above have left.
  return fe_DrawTrackRubberBand(ctx, 2);
}

// Switches between recording (2), stopped (3) and waiting for a fix (4). A running track is closed
// and its totals completed, a waiting start is withdrawn, and a stopped state starts at once with
// a usable fix or waits without one.
QMX_Status fe_ToggleTracking(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  const uint32_t status = fe_PCONST_GetTrackStat(db);
  const bool points = LineCount() > 0;
  if (status == 2 || (status == 4 && points)) {
    TK_TRY(fe_DrawTrackRubberBand(ctx, 1));
    TK_TRY(tk_SetSegmentColor(TrackCount - 1));
    if (!LastSegmentClosed()) {
      // One last unfiltered point carries the track up to the ship before it is closed; filtered
      // movement since the last stored point would otherwise be lost.
      TK_TRY(FixTrackPoint(ctx));
      PageLock lock;
      TK_TRY(lock.status());
      TK_TRY(rtm_TRAK_BreakTracking(tk_Page()));
      CalcTrackInformation(QMX_SUCCESS);
      // The box is worked out once, at the end, when the segment gets no more points.
      BoundingBox(TrackCount - 1);
    }
    SegmentIdleTime = {0, 0, 0};
    TK_TRY(fe_FlashBackup(FE_BKP_TRACK_CYCLE_STOP));
    fe_PCONST_SetTrackStat(db, 3);
    return QMX_SUCCESS;
  }
  if (status == 4) {
    // A pending start cancelled before any point: the cyclic track backup
    // its start asked for ends as well.
    fe_PCONST_SetTrackStat(db, 3);
    return fe_FlashBackup(FE_BKP_TRACK_CYCLE_STOP);
  }
  if (tk_UsableFix(ctx)) {
    fe_PCONST_SetTrackStat(db, 2);
    const QMX_Status st = ActivateTracking(ctx);
    TK_TRY(st);
    if (st == QMX_SUCCESS) {
      // A recorded track takes the place of the automatic one, so that page is emptied and a
      // redraw removes its legs.
      TK_TRY(fe_InitializeAutoTrackPage());
      TK_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
      fe_CtxView(ctx)->trackRedraw = 1;
    }
    TK_TRY(fe_DrawTrackRubberBand(ctx, 2));
  } else {
    // No position to start from yet: status 4 leaves the start to fe_ActivateTrackPending.
    fe_PCONST_SetTrackStat(db, 4);
    TK_TRY(fe_InitializeAutoTrackPage());
    TK_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
  }
  TK_TRY(fe_FlashBackup(FE_BKP_TRACK_CYCLE_START));
  return fe_FlashBackup(FE_BKP_TRACKS);
}

// Completes a start that was waiting for a fix; in any status but 4 it does nothing. The caller is
// expected to have a position, as the fix is not tested here.
QMX_Status fe_ActivateTrackPending(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (fe_PCONST_GetTrackStat(hdr->constDB) != 4) return QMX_SUCCESS;
  if (fe_Check_AutoTrackPresence()) {
    TK_TRY(fe_InitializeAutoTrackPage());
    TK_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
    fe_CtxView(ctx)->trackRedraw = 1;
  }
  fe_PCONST_SetTrackStat(hdr->constDB, 2);
  // Status 2 is set first. An open last segment is continued, a closed one is followed by a new
  // track.
  TK_TRY(ActivateTracking(ctx));
  TK_TRY(fe_DrawTrackRubberBand(ctx, 2));
  return gm_TRACK_SortAgain(ctx);
}

QMX_Status fe_ConsistenceTrackStat(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // The track count must match the store before LastSegmentClosed uses it to find the last
  // segment.
  TK_TRY(fe_InitTrackCount(ctx));
  bool closed = false;
  {
    PageLock lock;
    TK_TRY(lock.status());
    closed = LastSegmentClosed();
  }
  const uint32_t status = fe_PCONST_GetTrackStat(hdr->constDB);
  if (status == 2 || status == 4) {
    // Recording goes on only with a fix to record; without one the status
    // stays as it was (a pending start waits for the fix).
    if (!tk_UsableFix(ctx)) return fe_DisplayTrack(ctx);
    fe_PCONST_SetTrackStat(hdr->constDB, 2);
    fe_DisableTrackRubberBand(ctx);
    // A closed last segment: a new track starts at the ship; an open one
    // is continued by the next fix.
    if (closed) TK_TRY(ActivateTracking(ctx));
    return fe_DisplayTrack(ctx);
  }
  // Recording is stopped but the store still has an open segment. It is closed, so that the next
  // start begins a new track and does not join on to the old one.
  if (status == 3 && !closed) {
    PageLock lock;
    TK_TRY(lock.status());
    TK_TRY(rtm_TRAK_BreakTracking(tk_Page()));
  }
  return fe_DisplayTrack(ctx);
}
