// The automatic track: a ring of the last 600 positions kept while the
// user is not recording and the standard window page is open, drawn in a
// fixed colour, backed up to flash every 92700 ticks, and turned into a user
// track before the tracks are stored on the card.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/settings/fe_main.h"
#include "kernel/tasks/qmx.h"
#include "kernel/utilities/ut_calendar.h"
#include "userdata/tracks/trk_internal.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_view.h"

// Records, draws and stores the automatic track. fe_Acquire_AutoTrackpoint is the step for a new
// fix: it backs the ring up when due, stores the fix if the ship has moved or turned enough, and
// draws a band from the last stored point to the ship. fe_DisplayAutoTrack redraws the whole ring,
// and fe_Add_AutoTrackPoints copies it into the user tracks under the lock. They share the ring
// page, and the two drawing functions share the view's anchor, the pixel of the newest stored
// point. tk_Auto must be tested before Ring is called, since Ring uses the page at once.
uint32_t AutoTrkLastBackupTime = 0;

namespace {

#define TK_TRY(call)                \
  do {                              \
    const QMX_Status s_ = (call);   \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

constexpr uint16_t kAutoColour = 0xA808;
constexpr int32_t kJump = 163840;        // metres, x or y
constexpr int32_t kHalfTurn = 20038300;  // metres

uint32_t Next(uint32_t index) { return index + 1 >= RTM_AUTO_TRACK_SLOTS ? 0 : index + 1; }

// A page restored from flash is used only with indexes inside the ring;
// any other is emptied. (Callers first make sure the page exists: a front
// end without its pages, as some tests run it, has no automatic track.)
AutoTrackPage *Ring(void)
{
  AutoTrackPage *a = tk_Auto();
  if (a->oldest >= RTM_AUTO_TRACK_SLOTS || a->newest >= RTM_AUTO_TRACK_SLOTS || a->count > RTM_AUTO_TRACK_SLOTS) {
    std::memset(a, 0, sizeof *a);
  }
  return a;
}

QMX_Status SlotPixel(const AutoTrackSlot &slot, int32_t *x, int32_t *y)
{
  const MeterPos p = {slot.x, slot.y};
  return fe_TrackToPixel(&p, x, y);
}

// One leg of the automatic track (pattern 0 for short legs).
QMX_Status Leg(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
  const int32_t dx = x1 - x0, dy = y1 - y0;
  // Short means under 8 pixels: 5 by 6 gives 61 and counts, 6 by 6 gives 72 and does not. The
  // limits on dx and dy come first and keep the squares from overflowing.
  const bool small = std::abs(dx) <= 7 && std::abs(dy) <= 7 && dx * dx + dy * dy < 64;
  return fe_Draw_AutoTrackLeg(x0, y0, x1, y1, kAutoColour, small ? 0 : 4);
}

QMX_Status SlotLeg(const AutoTrackSlot &a, const AutoTrackSlot &b)
{
  int32_t x0, y0, x1, y1;
  TK_TRY(SlotPixel(a, &x0, &y0));
  TK_TRY(SlotPixel(b, &x1, &y1));
  return Leg(x0, y0, x1, y1);
}

void SetAnchor(FrontEndDB *ctx, int32_t x, int32_t y)
{
  FeTrackDraw &d = fe_CtxView(ctx)->trackDraw;
  d.anchorX = d.lastX = x;
  d.anchorY = d.lastY = y;
  d.remX = d.remY = 0;
}

void Write(AutoTrackSlot *slot, const TkFix &fix)
{
  slot->x = fix.ship.x;
  slot->y = fix.ship.y;
  slot->date = fix.date;
  slot->time = fix.time;
  // The casts drop fractions, so a course of 359.8 is kept as 359; fe_Acquire_AutoTrackpoint
  // truncates the new course alike before comparing.
  slot->value[0] = static_cast<uint32_t>(fix.sog);
  slot->value[1] = static_cast<uint32_t>(fix.cog);
}

}  // namespace

int32_t fe_ConverDateAndTimeInSecs(double date, double time)
{
  int32_t seconds = 0;
  if (ut_date2time(0, static_cast<int32_t>(date), static_cast<int32_t>(time), &seconds) != UT_TIME_OK) return -1;
  return seconds;
}

QMX_Status fe_InitializeAutoTrackPage(void)
{
  AutoTrackPage *a = tk_Auto();
  if (a != nullptr) std::memset(a, 0, sizeof *a);
  AutoTrkLastBackupTime = Qmx_Retrieve_Clock();
  return QMX_SUCCESS;
}

int32_t fe_Check_AutoTrackPresence(void) { return tk_Auto() != nullptr && Ring()->count > 0 ? 1 : 0; }

QMX_Status fe_StoreAutoTrackPoint(FrontEndDB *ctx)
{
  if (tk_Auto() == nullptr) return QMX_SUCCESS;
  AutoTrackPage *a = Ring();
  TkFix fix;
  tk_ReadFix(ctx, &fix);
  // The first point fills the current slot without moving on. The anchor is left alone here;
  // fe_Acquire_AutoTrackpoint sets it for this case.
  if (a->count == 0) {
    Write(&a->slots[a->newest], fix);
    a->count = 1;
    return QMX_SUCCESS;
  }
  const uint32_t index = Next(a->newest);
  // The ring is full and the slot to be written is the oldest. Its leg must be drawn before the
  // write destroys the position, and then oldest moves on: with newest 599 and oldest 0, slot 0 is
  // reused and oldest becomes 1.
  if (index == a->oldest) {
    TK_TRY(SlotLeg(a->slots[a->oldest], a->slots[Next(a->oldest)]));
    a->oldest = Next(a->oldest);
  }
  Write(&a->slots[index], fix);
  a->newest = index;
  if (a->count < RTM_AUTO_TRACK_SLOTS) ++a->count;
  int32_t x, y;
  TK_TRY(SlotPixel(a->slots[index], &x, &y));
  SetAnchor(ctx, x, y);
  return QMX_SUCCESS;
}

QMX_Status fe_Acquire_AutoTrackpoint(FrontEndDB *ctx)
{
  FeCtxView *view = fe_CtxView(ctx);
  if (tk_Auto() == nullptr || fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2) return QMX_SUCCESS;
  const uint32_t now = Qmx_Retrieve_Clock();
  // The unsigned difference stays right when the clock wraps: 5 after 0xFFFFFFFB is 10 ticks. The
  // new stamp is set before the backup, so a failed one waits a full interval.
  if (now - AutoTrkLastBackupTime > TK_AUTO_BACKUP_TICKS) {
    AutoTrkLastBackupTime = now;
    TK_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
  }
  AutoTrackPage *a = Ring();
  TkFix fix;
  tk_ReadFix(ctx, &fix);
  if (a->count == 0) {
    TK_TRY(fe_StoreAutoTrackPoint(ctx));
    int32_t x, y;
    TK_TRY(SlotPixel(a->slots[a->newest], &x, &y));
    SetAnchor(ctx, x, y);
    fe_AutoTrk_InitBeginTail(ctx, x, y);
    return QMX_SUCCESS;
  }
  // A reference into the page: its values must be read before the reset or store below changes the
  // ring.
  const AutoTrackSlot &slot = a->slots[a->newest];
  const MeterPos from = {slot.x, slot.y};
  RangeBearing rb{};
  const QMX_Status st = nv_CalcRngBrg(&from, &fix.ship, fix.variation, &rb);
  double range = rb.range;
  if (st == 0x2005u)
    range = 0.0;
  else
    TK_TRY(st);
  // The course difference is taken as plain numbers: 355 to 5 is 350.
  const double turn = std::fabs(static_cast<double>(slot.value[1]) - std::trunc(fix.cog));
  // Measured from the last stored point, so slow movement adds up. A range of 0.05 is stored when
  // the course went from 40 to 55, but not from 40 to 48.
  if (range > 0.1 || (range > 0.01 && turn > 10.0)) {
    int64_t dx = static_cast<int64_t>(fix.ship.x) - slot.x;
    if (std::llabs(dx) > kHalfTurn) dx = static_cast<int64_t>(nv_AllAround(fix.ship.x)) - nv_AllAround(slot.x);
    const int64_t dy = static_cast<int64_t>(fix.ship.y) - slot.y;
    if (std::llabs(dx) > kJump || std::llabs(dy) > kJump) {
      // After a jump the old points are given up. The ring is emptied before the backup so that
      // flash receives the empty page, and the fix then starts a new track.
      TK_TRY(fe_InitializeAutoTrackPage());
      TK_TRY(fe_FlashBackup(FE_BKP_AUTO_TRACK));
      view->trackRedraw = 1;
      view->trackDraw.bandState = 1;
    }
    TK_TRY(fe_StoreAutoTrackPoint(ctx));
    // True only after the reset above, the case in which fe_StoreAutoTrackPoint sets no anchor.
    if (a->count == 1) {
      int32_t x, y;
      TK_TRY(SlotPixel(a->slots[a->newest], &x, &y));
      SetAnchor(ctx, x, y);
    }
  }
  if (!tk_CanDraw()) return QMX_SUCCESS;
  FeTrackDraw &d = view->trackDraw;
  int32_t x, y;
  if (d.bandState == 2) {
    const MeterPos end = {d.bandX, d.bandY};
    TK_TRY(fe_TrackToPixel(&end, &x, &y));
    TK_TRY(Leg(d.anchorX, d.anchorY, x, y));
  }
  TK_TRY(fe_TrackToPixel(&fix.ship, &x, &y));
  TK_TRY(Leg(d.anchorX, d.anchorY, x, y));
  // Kept in metres, so the next call can turn the band's end into pixels again. State 2 marks it
  // as valid; state 1, set elsewhere, keeps an old end from being used.
  d.bandX = fix.ship.x;
  d.bandY = fix.ship.y;
  d.bandState = 2;
  return QMX_SUCCESS;
}

QMX_Status fe_DisplayAutoTrack(FrontEndDB *ctx)
{
  if (tk_Auto() == nullptr || fe_PCONST_GetTrackStat(fe_CtxHeader(ctx)->constDB) == 2) return QMX_SUCCESS;
  AutoTrackPage *a = Ring();
  if (a->count == 0) return QMX_SUCCESS;
  // The overlay redraw starts from a clear chart window: no band is drawn.
  fe_CtxView(ctx)->trackDraw.bandState = 1;
  int32_t x, y;
  TK_TRY(SlotPixel(a->slots[a->oldest], &x, &y));
  uint32_t i = a->oldest;
  for (uint32_t n = 1; n < a->count; ++n) {
    const uint32_t j = Next(i);
    int32_t x1, y1;
    TK_TRY(SlotPixel(a->slots[j], &x1, &y1));
    TK_TRY(Leg(x, y, x1, y1));
    x = x1;
    y = y1;
    i = j;
  }
  SetAnchor(ctx, x, y);
  return QMX_SUCCESS;
}

QMX_Status fe_Add_AutoTrackPoints(FrontEndDB *ctx)
{
  if (tk_Auto() == nullptr) return QMX_SUCCESS;
  AutoTrackPage *a = Ring();
  if (a->count == 0) return QMX_SUCCESS;
  // Once the lock is held, errors are kept in st instead of returned at once, so that the unlock
  // at the end is reached.
  QMX_Status st = tk_Lock();
  if (st != QMX_SUCCESS) return st;
  int16_t lineCount = 0;
  rtm_GetCountOfLine(tk_Page(), &lineCount);
  if (lineCount == 0) st = rtm_TRAK_InitTrack(tk_Page());
  ExtraPage *x = tk_Extra();
  QMX_Status outcome = QMX_SUCCESS;
  int32_t track = -1;
  const int32_t firstNumber = TrackCount + 1;
  double length = 0.0;
  int32_t firstSeconds = -1, lastSeconds = -1;
  bool allTimes = true;
  uint32_t maxSpeed = 0, meanSpeed = 0;
  uint32_t i = a->oldest;
  for (uint32_t n = 0; n < a->count && !qmx_IsFatal(st); ++n, i = Next(i)) {
    const AutoTrackSlot &slot = a->slots[i];
    const MeterPos at = {slot.x, slot.y};
    const double date = slot.date, time = slot.time;
    TkFix stamp{};
    stamp.date = date;
    stamp.time = time;
    stamp.timeValid = 1;
    RTMDate d;
    RTMTime t;
    tk_FixDateTime(stamp, &d, &t);
    TkStoreOut o;
    outcome = n == 0 ? tk_ModeStart(ctx, at, &d, &t, &o) : tk_ModeAppend(ctx, at, &d, &t, true, &o);
    if (qmx_IsFatal(outcome)) {
      st = outcome;
      break;
    }
    // A start refused (a segment still open) adds nothing to another track.
    if (n == 0 && outcome != QMX_SUCCESS && outcome != RTM_DROPPED_POINTS && outcome != RTM_DROPPED_SEGMENT) break;
    // A dropped segment cancels the new track in the count: with 9 tracks, the start makes 10 and
    // the drop 9 again, so the new track has index 8.
    if (n == 0) ++TrackCount;
    if (outcome == RTM_DROPPED_SEGMENT) --TrackCount;
    if (outcome == RTM_DROPPED_POINTS || outcome == RTM_DROPPED_SEGMENT) {
      st = tk_ShiftSideTables(ctx, o.count2, outcome == RTM_DROPPED_SEGMENT);
      if (qmx_IsFatal(st)) break;
    }
    // Worked out again for each point, because a dropped track moves the index down.
    track = TrackCount - 1;
    if (n == 0 && track >= 0 && track < RTM_TRACK_INFO_COUNT) {
      rtm_TKSD_SetPenDownTimeDate(tk_Page(), track, &t, &d);
      int16_t props = 0;
      rtm_TKSD_GetPenDownProps(tk_Page(), track, &props);
      rtm_TKSD_SetPenDownProps(tk_Page(), track,
                               static_cast<int16_t>(fe_SetColorIndexInProperties(
                                   static_cast<uint16_t>(props), fe_GetColorvalue(TK_FALLBACK_COLOUR))));
      fe_ClearTrackInfo(&x->tracks[track]);
      tk_NameNewTrack(track, firstNumber);
    }
    const int32_t seconds = fe_ConverDateAndTimeInSecs(date, time);
    if (seconds < 0) allTimes = false;
    if (n == 0) firstSeconds = seconds;
    lastSeconds = seconds;
    const uint32_t index = x->pointCount;
    if (index < RTM_TRACK_POINT_INFO_COUNT) {
      TrackPointInfo &p = x->points[index];
      fe_ClearTrackPoint(&p);
      if (seconds >= 0) {
        p.time = static_cast<uint32_t>(seconds);
        // If the track's first point has no time, it takes this one, the first that converted.
        int32_t first = 0;
        if (track >= 0 && rtm_TK_GetSequentialIndex(tk_Page(), track, 0, &first) == QMX_SUCCESS &&
            first < RTM_TRACK_POINT_INFO_COUNT && x->points[first].time == TK_NO_TIME)
          x->points[first].time = p.time;
      }
      p.speed = static_cast<uint16_t>(slot.value[0]);
      p.course = static_cast<uint16_t>(slot.value[1]);
      x->pointCount = index + 1;
    }
    if (n > 0) {
      const AutoTrackSlot &prev = a->slots[i == 0 ? RTM_AUTO_TRACK_SLOTS - 1 : i - 1];
      const MeterPos from = {prev.x, prev.y};
      RangeBearing rb{};
      if (!qmx_IsFatal(nv_CalcRngBrg(&from, &at, 0.0, &rb))) length += std::fabs(rb.range);
    }
    const uint32_t speed = slot.value[0];
    if (speed > maxSpeed) maxSpeed = speed;
    // Running mean in whole numbers: speeds 4, 6 and 8 give 4, 5 and 6.
    meanSpeed = (n * meanSpeed + speed) / (n + 1);
  }
  // A refused start leaves track at -1, so no summary is written.
  if (!qmx_IsFatal(st) && track >= 0 && track < RTM_TRACK_INFO_COUNT) {
    TrackInfo &info = x->tracks[track];
    // One failed time makes the whole duration unknown, which TrackData shows as dashes.
    info.segment[0] = allTimes ? static_cast<uint32_t>(lastSeconds - firstSeconds) : static_cast<uint32_t>(-1);
    info.segment[1] = static_cast<uint32_t>(length * 100.0);
    info.rate[0] = maxSpeed * 100;
    info.rate[1] = meanSpeed * 100;
    TkNewValueFlag = 1;
  }
  tk_Unlock();
  // A fatal error goes first; otherwise the caller gets the result of the last start or append,
  // such as a refused start.
  return qmx_IsFatal(st) ? st : outcome;
}
