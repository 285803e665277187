// The track filters: distance interval, automatic smoothing and time
// interval, their coefficients and the distance, turn and time helpers.
#include "userdata/memory/rtm_filter.h"

#include <cmath>
#include <cstring>

#include "userdata/memory/rtm_track_internal.h"

namespace {

// Both coordinates must hold the marker value for the candidate to be absent, so a real position
// that shares it in one coordinate still counts.
bool HasCandidate(const RTMFilterState &f)
{
  return !(f.candidateX == RTM_NO_POSITION && f.candidateY == RTM_NO_POSITION);
}

void ClearCandidate(RTMFilterState *f)
{
  f->candidateX = f->candidateY = RTM_NO_POSITION;
  f->candidateTime = {0, 0, 0};
  f->candidateDate = {0, 0, 0};
}

// Interval, minimum, thresholds and the last kept time stay as they are, so coefficients set
// before tracking starts survive the reset.
void Reset(RTMFilterState *f, uint32_t tag)
{
  f->tag = tag;
  ClearCandidate(f);
}

// A date and time given whole become the last kept ones.
void KeepTime(RTMFilterState *f, const RTMDate *date, const RTMTime *time)
{
  // Half a pair changes nothing, so a stored date is not combined with the time of another fix.
  if (date == nullptr || time == nullptr) return;
  f->lastDate = *date;
  f->lastTime = *time;
}

// The checks that start every append and fix: the track, the pairs (their
// counts 0) and the family's state.
QMX_Status Enter(RTMPage *page, uint32_t tag, int32_t *count1, MeterPos *positions1, int32_t *count2,
                 MeterPos *positions2, RTMFilterState **state)
{
  // The track check comes before the header is read. The state handed back points into the page,
  // so what callers write there lasts until the next call.
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  st = rtm_InitPairs(count1, positions1, count2, positions2);
  if (st != QMX_SUCCESS) return st;
  *state = &rtm_TrackHeader(page)->filter;
  // A candidate left by another filter family is dropped here, before it can be judged or stored
  // under this family's rules.
  if ((*state)->tag != tag) Reset(*state, tag);
  return QMX_SUCCESS;
}

QMX_Status Start(uint32_t tag, RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                 const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1, int32_t *count2,
                 MeterPos *positions2)
{
  QMX_Status st = rtm_TRAK_StartTracking(page, x, y, date, time, props, index, count1, positions1, count2, positions2);
  // Other statuses leave the filter state untouched. The two dropped ones count as a started
  // track, so the state is reset and the status still reaches the caller.
  if (st != QMX_SUCCESS && st != RTM_DROPPED_POINTS && st != RTM_DROPPED_SEGMENT) return st;
  RTMFilterState *f = &rtm_TrackHeader(page)->filter;
  Reset(f, tag);
  KeepTime(f, date, time);
  return st;
}

// The dropped statuses count as success for the new point: the smoothing code then updates its
// candidate and passes the status on.
bool Stored(QMX_Status st) { return st == QMX_SUCCESS || st == RTM_DROPPED_POINTS || st == RTM_DROPPED_SEGMENT; }

QMX_Status SetCoefficients(RTMPage *page, int32_t interval, int32_t minimum, const int32_t *thresholds,
                           const double *angles, int32_t count, bool seconds)
{
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  RTMFilterState *f = &rtm_TrackHeader(page)->filter;
  f->tag = RTM_TAG_SMOOTH;
  f->interval = interval;
  f->minimum = minimum;
  f->count = count;
  for (int32_t i = 0; i < count && i < RTM_MAX_THRESHOLDS; ++i) {
    // For distances the unsigned compare covers both ends: -1 becomes 4294967295 and fails like a
    // value that is too large. Times have just the lower bound of zero.
    if (seconds ? thresholds[i] < 0 : (uint32_t)thresholds[i] > (uint32_t)NV_MERC_X_MAX)
      return seconds ? RTM_ERR_TIME_COEFF : RTM_ERR_DIST_COEFF;
    if (angles[i] > 180.0) return RTM_ERR_ANGLE_COEFF;
    f->thresholds[i] = thresholds[i];
    // Cosines are kept because rtm_SUB_CalcFilterAngle returns one, so no angle has to be worked
    // out for each fix. An angle of 60 degrees is stored as 0.5.
    f->cosines[i] = std::cos(angles[i] / NV_DEG_PER_RAD);
  }
  // A candidate accepted under the former coefficients is not carried over to the new ones.
  f->candidateX = f->candidateY = RTM_NO_POSITION;
  return QMX_SUCCESS;
}

// L is the last stored point, C the candidate waiting to be stored and P the new fix.
enum class Smooth {
  NewCandidate,  // P becomes the first candidate
  Drop,          // P too close to L, no candidate
  Ignore,        // P too close to C
  Replace,       // P replaces C
  StoreC,        // C is stored, P becomes the candidate
};

// Changes nothing itself, which lets the append and the trial call share one decision. The order
// of the tests matters: the turn is worked out after both legs have passed the minimum.
Smooth Decide(const RTMTrackHeader &h, const RTMFilterState &f, const MeterPos &p)
{
  MeterPos l{h.lastX, h.lastY};
  if (!HasCandidate(f)) return rtm_SUB_GetDistanceBetween(&l, &p) >= f.minimum ? Smooth::NewCandidate : Smooth::Drop;
  MeterPos c{f.candidateX, f.candidateY};
  if (rtm_SUB_GetDistanceBetween(&c, &p) < f.minimum) return Smooth::Ignore;
  int32_t d = rtm_SUB_GetDistanceBetween(&l, &c);
  // A replacement is checked for its distance from the old candidate but not from L, so the track
  // can bend back and leave C closer to L than the minimum.
  if (d < f.minimum) return Smooth::Replace;
  double k = rtm_SUB_CalcFilterAngle(&l, &c, &p);
  // One matching pair is enough to skip C. With threshold 100 and angle 60 degrees, a leg of 80
  // and a turn of 45 (cosine 0.71, above 0.5) replaces C. With a leg of 120 that pair no longer
  // applies, and C is stored if no other pair does.
  for (int32_t i = 0; i < f.count && i < RTM_MAX_THRESHOLDS; ++i)
    if (d < f.thresholds[i] && k >= (double)f.cosines[i]) return Smooth::Replace;
  return Smooth::StoreC;
}

QMX_Status DecisionStatus(Smooth s)
{
  switch (s) {
  case Smooth::NewCandidate: return RTM_CANDIDATE;
  case Smooth::Ignore: return RTM_NEAR_CANDIDATE;
  case Smooth::Drop:
  case Smooth::Replace: return RTM_FILTERED;
  case Smooth::StoreC: break;
  }
  return QMX_SUCCESS;
}

// Days before each month in a common year; SecondsInYear adds the leap day.
const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The month range also protects the table lookup in SecondsInYear, so this check must come first.
// An all-zero date fails on its day.
bool Known(const RTMDate *d, const RTMTime *t)
{
  return d != nullptr && t != nullptr && d->day >= 1 && d->day <= 31 && d->month >= 1 && d->month <= 12 &&
         d->year <= 99 && t->hours <= 23 && t->minutes <= 59 && t->seconds <= 59;
}

int64_t SecondsInYear(const RTMDate *d, const RTMTime *t)
{
  // Days count from 1, which cancels out because callers use differences. 1 March of year 72 gives
  // 59 + 1 + 1 = 61.
  int64_t days = kDaysBefore[d->month - 1] + (d->month >= 3 && d->year % 4 == 0 ? 1 : 0) + d->day;
  return ((days * 24 + t->hours) * 60 + t->minutes) * 60 + t->seconds;
}

}  // namespace

QMX_Status rtm_TOLK_SetDistFilterCoeff(RTMPage *page, int32_t interval, int32_t minimum, const int32_t *thresholds,
                                       const double *angles, int32_t count)
{
  return SetCoefficients(page, interval, minimum, thresholds, angles, count, false);
}

QMX_Status rtm_TOLK_SetTimeFilterCoeff(RTMPage *page, int32_t interval, int32_t minimum, const int32_t *thresholds,
                                       const double *angles, int32_t count)
{
  return SetCoefficients(page, interval, minimum, thresholds, angles, count, true);
}

QMX_Status rtm_SMDS_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2)
{
  return Start(RTM_TAG_SMOOTH, page, x, y, date, time, props, index, count1, positions1, count2, positions2);
}

QMX_Status rtm_TFDS_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2)
{
  return Start(RTM_TAG_DISTANCE, page, x, y, date, time, props, index, count1, positions1, count2, positions2);
}

QMX_Status rtm_TFTM_TRAK_StartTracking(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                       const int16_t *props, int32_t *index, int32_t *count1, MeterPos *positions1,
                                       int32_t *count2, MeterPos *positions2)
{
  return Start(RTM_TAG_TIME, page, x, y, date, time, props, index, count1, positions1, count2, positions2);
}

// The point stored is the earlier candidate, not the fix passed in, so the stored track runs
// behind the fixes until a turn or a long enough leg settles the candidate.
QMX_Status rtm_SMDS_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                     MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_SMOOTH, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  MeterPos p{x, y};
  Smooth s = Decide(*rtm_TrackHeader(page), *f, p);
  if (s == Smooth::StoreC) {
    st = rtm_TRAK_AppendPoint(page, f->candidateX, f->candidateY, index, count1, positions1, count2, positions2);
    // When storing fails the candidate stays, so the next fix is judged against the same one.
    if (!Stored(st)) return st;
  }
  if (s == Smooth::NewCandidate || s == Smooth::Replace || s == Smooth::StoreC) {
    f->candidateX = x;
    f->candidateY = y;
  }
  return s == Smooth::StoreC ? st : DecisionStatus(s);
}

// Tells what an append of this fix would store, without storing it. The position is written just
// when the flag becomes 1.
QMX_Status rtm_SMDS_TRAK_SmoothPoint(RTMPage *page, int32_t x, int32_t y, MeterPos *position, int32_t *flag)
{
  QMX_Status st = rtm_TrackLine(page, true);
  if (st != QMX_SUCCESS) return st;
  *flag = 0;
  const RTMTrackHeader &h = *rtm_TrackHeader(page);
  // Works on a copy, so the reset below does not reach the page.
  RTMFilterState f = h.filter;
  if (f.tag != RTM_TAG_SMOOTH) Reset(&f, RTM_TAG_SMOOTH);
  Smooth s = Decide(h, f, {x, y});
  if (s != Smooth::StoreC) return DecisionStatus(s);
  *flag = 1;
  *position = {f.candidateX, f.candidateY};
  return QMX_SUCCESS;
}

QMX_Status rtm_TFDS_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                     MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_DISTANCE, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  const RTMTrackHeader &h = *rtm_TrackHeader(page);
  MeterPos l{h.lastX, h.lastY}, p{x, y};
  // The distance is cut to whole metres and the limit itself is filtered: with interval 50, a move
  // of 50.9 m is dropped and one of 51 m is stored.
  if (rtm_SUB_GetDistanceBetween(&l, &p) <= f->interval) return RTM_FILTERED;
  return rtm_TRAK_AppendPoint(page, x, y, index, count1, positions1, count2, positions2);
}

QMX_Status rtm_TFTM_TRAK_AppendPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                     int32_t *index, int32_t *count1, MeterPos *positions1, int32_t *count2,
                                     MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_TIME, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  // With interval 10 and a last kept time of 12:00:00, a fix at 12:00:10 is filtered and one at
  // 12:00:11 is kept. A null date or time gives -1, so the point is kept while the last time stays
  // unchanged.
  int32_t t = rtm_SUB_GetIntervalOfTime(&f->lastDate, &f->lastTime, date, time);
  // A time that cannot be compared with the last kept one keeps the point,
  // so that recording goes on after the clock is set back or the year
  // turns, and the interval restarts from it.
  if (t >= 0 && f->interval >= t) return RTM_FILTERED;
  KeepTime(f, date, time);
  return rtm_TRAK_AppendPoint(page, x, y, index, count1, positions1, count2, positions2);
}

QMX_Status rtm_SMDS_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                  MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_SMOOTH, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  st = rtm_TRAK_AppendPoint(page, x, y, index, count1, positions1, count2, positions2);
  // The waiting candidate is older than the point just stored; keeping it could put it into the
  // track after that point.
  if (Stored(st)) ClearCandidate(f);
  return st;
}

// No state needs updating here, since the distance append measures from the last position in the
// track header.
QMX_Status rtm_TFDS_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, int32_t *index, int32_t *count1,
                                  MeterPos *positions1, int32_t *count2, MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_DISTANCE, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  return rtm_TRAK_AppendPoint(page, x, y, index, count1, positions1, count2, positions2);
}

QMX_Status rtm_TFTM_TRAK_FixPoint(RTMPage *page, int32_t x, int32_t y, const RTMDate *date, const RTMTime *time,
                                  int32_t *index, int32_t *count1, MeterPos *positions1, int32_t *count2,
                                  MeterPos *positions2)
{
  RTMFilterState *f;
  QMX_Status st = Enter(page, RTM_TAG_TIME, count1, positions1, count2, positions2, &f);
  if (st != QMX_SUCCESS) return st;
  // The next interval counts from this fix, although it did not pass through the time filter.
  KeepTime(f, date, time);
  return rtm_TRAK_AppendPoint(page, x, y, index, count1, positions1, count2, positions2);
}

int32_t rtm_SUB_GetIntervalOfTime(const RTMDate *date1, const RTMTime *time1, const RTMDate *date2,
                                  const RTMTime *time2)
{
  if (!Known(date1, time1) || !Known(date2, time2)) return -1;
  // An earlier second year wraps to a huge unsigned value, so one test rejects both going back and
  // gaps above one year. Year 99 to year 0 is rejected too.
  uint32_t years = (uint32_t)date2->year - (uint32_t)date1->year;
  if (years > 1) return -1;
  int64_t t = SecondsInYear(date2, time2) - SecondsInYear(date1, time1);
  // Adds the length of the first year. From 31 December 69, 23:59:50, to 1 January 70, 00:00:10,
  // the difference is -31535980, and adding 31536000 gives 20 seconds.
  if (years == 1) t += (date1->year % 4 == 0 ? 366 : 365) * 86400LL;
  return (int32_t)t;
}

// Whole metres, cut toward zero. The course has to be found first because the distance call takes
// it as input. A failed step gives 0, which callers cannot tell from two equal positions.
int32_t rtm_SUB_GetDistanceBetween(const MeterPos *a, const MeterPos *b)
{
  double course = 0.0;
  if (qmx_IsFatal(nv_RouteAngle(a, b, &course))) return 0;
  DegrPos da, db;
  if (nv_MeterToDegr(a, &da) != QMX_SUCCESS || nv_MeterToDegr(b, &db) != QMX_SUCCESS) return 0;
  double miles = 0.0;
  if (qmx_IsFatal(nv_CalcDistance(&da, &db, course, &miles))) return 0;
  return (int32_t)(miles * RTM_METRES_PER_MILE);
}

double rtm_SUB_CalcFilterAngle(const MeterPos *l, const MeterPos *c, const MeterPos *p)
{
  // Converting before subtracting keeps far-apart coordinates from overflowing 32 bits.
  double ax = (double)c->x - l->x, ay = (double)c->y - l->y;
  double bx = (double)p->x - c->x, by = (double)p->y - c->y;
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  // A leg without length has no direction and would divide by zero, so the result is 0.0, the same
  // as a right-angle turn.
  if (a2 < NV_TOLERANCE || b2 < NV_TOLERANCE) return 0.0;
  // Cosine of the turn at c: 1 is straight on, -1 is straight back. From (0,0) by (100,0) to
  // (200,100) it is 10000 / sqrt(10000 * 20000) = 0.71, a turn of 45 degrees.
  return (ax * bx + ay * by) / std::sqrt(a2 * b2);
}
