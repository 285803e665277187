// Rotary currents: local extremes of the speed, their merging into maxima
// and slacks classified as flood or ebb by direction, and subordinate
// rotary stations through the ring of these events.
#include <cstdlib>

#include "tides/prediction/tc_current.h"
#include "tides/prediction/tc_fixed.h"

namespace {

// Finds the extremes of a rotary current's speed as zeros of the derivative of the squared speed,
// merges close ones and names them flood, ebb or slack by direction. The local searches step by
// the hour and hand a sign change to search_zero; next_primary_rotary and
// search_previous_rotary_extreme build merged events on them. For subordinate stations those two
// feed a ring of twelve events through tc_rotary_ring, which must be loaded before times or values
// are derived from it. The caller's ratios array is working storage that each local search
// refills.
constexpr uint32_t kReportWindow = 108000;
constexpr uint32_t kSearchWindow = 144000;
constexpr uint32_t kFineStep = 600;
constexpr uint32_t kStep = 3600;
constexpr uint32_t kMergeWindow = 10800;
// The merge window plus one fine step: the merged searches add or take back kFineStep first, so
// they really begin 10800 seconds on the far side of t.
constexpr uint32_t kLead = 11400;
constexpr uint32_t kTurn = 21600;  // minutes of arc in a turn

// The root search over both components: the base record holds the major
// component's terms and coefficients, the rest the minor's.
struct RotarySearch {
  // Must stay the first member, because the callbacks cast the TcSearch pointer back to
  // RotarySearch.
  TcSearch s;  // first: search_zero hands it to the two functions below
  const TcRotary *rotary;
  TcReadyTerm minor_terms[TC_MAX_TERMS];
  int32_t minor_coefficients[2 * TC_MAX_TERMS];  // coefficients, then phases
};

// Recomputes the terms and derivative coefficients of both components for time t. The astronomical
// data are computed once, with the major component's meridian, and used for both. It needs rotary
// and ratios to be set already, and it records t so that refresh can tell how far the search has
// moved.
void setup_rotary(TcSearch *s, uint32_t t)
{
  RotarySearch *rs = reinterpret_cast<RotarySearch *>(s);
  const TcRotary *r = rs->rotary;
  int32_t v[TC_CORRECTIONS];
  compute_global_tide_data(v, t - (uint32_t)r->major->h.meridian);
  set_tide_data(&r->major->h, v, s->terms);
  set_tide_data(&r->minor->h, v, rs->minor_terms);
  compute_derivative_coefficients(&r->major->h, s->terms, s->ratios, s->coefficients);
  compute_derivative_coefficients(&r->minor->h, rs->minor_terms, s->ratios + TC_MAX_TERMS, rs->minor_coefficients);
  s->refreshed = t;
}

// Divides by 128, rounding half away from zero. A value of 2000 thousandths of a knot is 2000 *
// 65536; its product with a derivative of similar size would overflow fixed_multiply, while 2000 /
// 128 = 15.625 leaves room.
int32_t scaled(int32_t v) { return v >= 0 ? (v + 64) >> 7 : -((64 - v) >> 7); }

// Proportional to minus the rate of change of the squared speed: each
// component's derivative times its value, both scaled down by 128 first.
int32_t evaluate_rotary_current_derivative(TcSearch *s, uint32_t t)
{
  RotarySearch *rs = reinterpret_cast<RotarySearch *>(s);
  const TcRotary *r = rs->rotary;
  int32_t x = sum_variable_components(&r->major->h, s->terms, t) + r->major->h.mean * TC_ONE;
  int32_t y = sum_variable_components(&r->minor->h, rs->minor_terms, t) + r->minor->h.mean * TC_ONE;
  int32_t dx = compute_primary_derivative(&r->major->h, s->coefficients, t);
  int32_t dy = compute_primary_derivative(&r->minor->h, rs->minor_coefficients, t);
  // The searches use the sign to tell a maximum from a minimum, so the sum is taken in 64 bits and
  // clamped; a wrapped sum could flip it.
  int64_t a = (int64_t)fixed_multiply(scaled(dx), scaled(x)) + fixed_multiply(scaled(dy), scaled(y));
  if (a > INT32_MAX) return INT32_MAX;
  if (a < INT32_MIN) return INT32_MIN;
  return (int32_t)a;
}

void start(RotarySearch *rs, const TcRotary *r, int32_t *ratios, uint32_t t)
{
  // One index, chosen from both components, serves both ratio sets, because their derivatives are
  // added together later.
  int m = min_period_index(search_min_period(&r->major->h), search_min_period(&r->minor->h));
  compute_component_ratios(&r->major->h, m, ratios);
  compute_component_ratios(&r->minor->h, m, ratios + TC_MAX_TERMS);
  rs->s.station = &r->major->h;
  rs->s.ratios = ratios;
  rs->rotary = r;
  setup_rotary(&rs->s, t);
}

// Works in either direction, as the backward search moves to times before the last setup.
void refresh(TcSearch *s, uint32_t t)
{
  uint32_t moved = t >= s->refreshed ? t - s->refreshed : s->refreshed - t;
  if (moved > TC_REFRESH) setup_rotary(s, t);
}

// Zero counts as positive here, so the searches test for an exact zero before they call this.
bool same_sign(int32_t a, int32_t b) { return (a >= 0) == (b >= 0); }

// Whether x lies on the clockwise arc from `from` to `to`, ends included.
bool on_arc(uint32_t x, uint32_t from, uint32_t to)
{
  return from <= to ? (from <= x && x <= to) : (x >= from || x <= to);
}

// The merged event from a first local event e: the following (or earlier)
// local events of the same kind within three hours of the best so far are
// taken in, keeping the strongest maximum or the weakest minimum.
bool better(int32_t kind, uint32_t candidate, uint32_t best)
{
  return kind == TC_SPEED_MAXIMUM ? candidate > best : candidate < best;
}

// Replaces the local kind in out->kind by an event kind. Time and direction must be filled in
// first. The numbers overlap (0 is a local maximum and also TC_MAX_FLOOD), so this must run once
// per event.
void classify(TcRotaryEvent *out, const TcRotary *r, int32_t *ratios)
{
  out->kind = identify_rotary_event(r, out->kind, out->time, out->direction, ratios);
}

}  // namespace

void next_local_primary_rotary(TcExtreme *out, const TcRotary *r, uint32_t t, int32_t *ratios)
{
  // Keeps the hourly steps ahead from wrapping past the end of 32-bit time.
  if (t >= 0xFFFFFFFFu - kSearchWindow) {
    *out = {TC_NO_CURRENT_EVENT, t};
    return;
  }
  RotarySearch rs;
  start(&rs, r, ratios, t);
  uint32_t end = t + kReportWindow, u = t;
  int32_t a = evaluate_rotary_current_derivative(&rs.s, u);
  // A zero at the start means t itself sits on an extreme; ten-minute steps move off it so that a
  // sign is available to compare.
  while (a == 0 && u + kFineStep <= end) {
    u += kFineStep;
    refresh(&rs.s, u);
    a = evaluate_rotary_current_derivative(&rs.s, u);
  }
  while (a != 0 && u < end) {
    uint32_t v = u + kStep;
    refresh(&rs.s, v);
    int32_t b = evaluate_rotary_current_derivative(&rs.s, v);
    // An exact zero at a step is the extreme itself. The evaluated sign is opposite to the change
    // of speed, so a negative value before the zero means the speed was rising towards a maximum.
    if (b == 0) {
      *out = {a <= 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM, v};
      return;
    }
    if (same_sign(a, b)) {
      u = v;
      a = b;
      continue;
    }
    // A sign change inside the step that reaches the end of the 30-hour window is not reported;
    // the result is then no event, with the time where the search stopped.
    if (v >= end) {
      u = v;
      break;
    }
    uint32_t z = search_zero(&rs.s, u, v, a, b, setup_rotary, evaluate_rotary_current_derivative);
    *out = {a <= 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM, z};
    return;
  }
  *out = {TC_NO_CURRENT_EVENT, u};
}

// Mirror of the forward search: ten-minute steps off a zero for up to 30 hours, hourly steps back
// to 40 hours. Here c belongs to the later end, so a positive value, speed falling after the zero,
// marks a maximum.
void previous_local_primary_rotary(TcExtreme *out, const TcRotary *r, uint32_t t, int32_t *ratios)
{
  if (t < kSearchWindow) {
    *out = {TC_NO_CURRENT_EVENT, t};
    return;
  }
  RotarySearch rs;
  start(&rs, r, ratios, t);
  uint32_t fine_end = t - kReportWindow, begin = t - kSearchWindow, u = t;
  int32_t c = evaluate_rotary_current_derivative(&rs.s, u);
  while (c == 0 && u >= fine_end + kFineStep) {
    u -= kFineStep;
    refresh(&rs.s, u);
    c = evaluate_rotary_current_derivative(&rs.s, u);
  }
  while (c != 0 && u > begin) {
    // The last step is shortened so that the search never passes begin.
    uint32_t v = u < begin + kStep ? begin : u - kStep;
    refresh(&rs.s, v);
    int32_t b = evaluate_rotary_current_derivative(&rs.s, v);
    if (b == 0) {
      *out = {c > 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM, v};
      return;
    }
    if (same_sign(b, c)) {
      u = v;
      c = b;
      continue;
    }
    // The earlier time goes first, although the search itself runs backwards.
    uint32_t z = search_zero(&rs.s, v, u, b, c, setup_rotary, evaluate_rotary_current_derivative);
    *out = {c > 0 ? TC_SPEED_MAXIMUM : TC_SPEED_MINIMUM, z};
    return;
  }
  *out = {TC_NO_CURRENT_EVENT, u};
}

// Starts three hours before t so that a group of close extremes straddling t is merged from its
// beginning. For t = 100000 the first local search starts at 88600 + 600 = 89200. Groups whose
// best event is not after t are passed over.
void next_primary_rotary(TcRotaryEvent *out, const TcRotary *r, uint32_t t, int32_t *ratios)
{
  uint32_t from = t >= kLead ? t - kLead : 0;
  TcRotaryValue best_value{};
  TcExtreme best;
  for (;;) {
    next_local_primary_rotary(&best, r, from + kFineStep, ratios);
    if (best.kind == TC_NO_CURRENT_EVENT) {
      *out = {TC_NO_CURRENT_EVENT, best.time, 0, 0};
      return;
    }
    compute_primary_rotary(r, best.time, &best_value);
    uint32_t last = best.time;
    for (;;) {
      TcExtreme f;
      next_local_primary_rotary(&f, r, last + kFineStep, ratios);
      // A different kind, no event included, ends the group. The three hours count from the best
      // event so far, so the window moves along when a better one is taken.
      if (f.kind != best.kind || f.time - best.time > kMergeWindow) break;
      TcRotaryValue fv;
      compute_primary_rotary(r, f.time, &fv);
      if (better(best.kind, fv.speed, best_value.speed)) {
        best = f;
        best_value = fv;
      }
      last = f.time;
    }
    if (best.time > t) break;
    // The next group is looked for from the chosen event, and kFineStep above keeps the same one
    // from being found again.
    from = best.time;
  }
  *out = {best.kind, best.time, best_value.direction, best_value.speed};
  classify(out, r, ratios);
}

void search_previous_rotary_extreme(TcRotaryEvent *out, const TcRotary *r, uint32_t t, int32_t *ratios)
{
  uint32_t from = t <= 0xFFFFFFFFu - kLead ? t + kLead : 0xFFFFFFFFu;
  TcRotaryValue best_value{};
  TcExtreme best;
  for (;;) {
    previous_local_primary_rotary(&best, r, from - kFineStep, ratios);
    if (best.kind == TC_NO_CURRENT_EVENT) {
      *out = {TC_NO_CURRENT_EVENT, best.time, 0, 0};
      return;
    }
    compute_primary_rotary(r, best.time, &best_value);
    uint32_t last = best.time;
    for (;;) {
      TcExtreme f;
      previous_local_primary_rotary(&f, r, last - kFineStep, ratios);
      // Unlike the forward merge, an event of the other kind does not end the group; it is skipped
      // and the scan goes on until the three hours are exceeded.
      if (f.kind == TC_NO_CURRENT_EVENT || best.time - f.time > kMergeWindow) break;
      last = f.time;
      if (f.kind != best.kind) continue;
      TcRotaryValue fv;
      compute_primary_rotary(r, f.time, &fv);
      if (better(best.kind, fv.speed, best_value.speed)) {
        best = f;
        best_value = fv;
      }
    }
    if (best.time < t) break;
    from = best.time;
  }
  *out = {best.kind, best.time, best_value.direction, best_value.speed};
  classify(out, r, ratios);
}

int32_t identify_rotary_event(const TcRotary *r, int32_t local_kind, uint32_t time, uint32_t direction, int32_t *ratios)
{
  uint32_t f = r->flood_direction, e = r->ebb_direction;
  // d and its opposite split the circle into two halves, one around each direction. With flood
  // 2700 and ebb 13500, d is 8100 and opposite 18900: a maximum at 12000 lies between them and is
  // an ebb, one at 20000 is a flood. A maximum exactly on a dividing direction counts as flood.
  uint32_t d = (f + e) / 2, opposite = d >= kTurn / 2 ? d - kTurn / 2 : d + kTurn / 2;
  if (local_kind == TC_SPEED_MAXIMUM) {
    uint32_t lo = e < f ? opposite : d, hi = e < f ? d : opposite;
    bool inside = lo < hi ? (lo < direction && direction < hi) : (direction > lo || direction < hi);
    return inside ? TC_MAX_EBB : TC_MAX_FLOOD;
  }
  // A minimum: the direction of the current that follows it.
  TcExtreme next;
  // Starting an hour later steps past the minimum itself. If no event follows, next.time is where
  // the search stopped, and the direction at that time decides.
  next_local_primary_rotary(&next, r, time + kStep, ratios);
  TcRotaryValue v;
  compute_primary_rotary(r, next.time, &v);
  uint32_t x = v.direction;
  bool test = e < f ? on_arc(x, d, opposite) : on_arc(x, opposite, d);
  return test ? TC_SLACK_BEFORE_FLOOD : TC_SLACK_BEFORE_EBB;
}

int32_t identify_rotary(int32_t kind)
{
  // For a sample, kind is the coming event: the current before a slack before ebb is still
  // flooding, so that slack counts as flood.
  if (kind == TC_MAX_FLOOD || kind == TC_SLACK_BEFORE_EBB) return TC_FLOOD;
  if (kind == TC_MAX_EBB || kind == TC_SLACK_BEFORE_FLOOD) return TC_EBB;
  return TC_NO_CURRENT_EVENT;
}

// ---- Subordinate rotary stations ------------------------------------------------------------

namespace {

// The adjusted time starts equal to the reference time; load_extremes_array relies on this until
// the subordinate times are computed.
void fill(TcRingEntry *entry, const TcRotaryEvent &ev)
{
  entry->reference = entry->adjusted = ev.time;
  entry->kind = ev.kind;
  entry->value = (int32_t)ev.speed;
  entry->extra = (int32_t)ev.direction;
}

void search_next_rotary_extreme(TcRing *ring, TcRingEntry *entry, uint32_t t)
{
  TcRotaryEvent ev;
  next_primary_rotary(&ev, ring->secondary->rotary, t, ring->ratios);
  fill(entry, ev);
}

void search_previous_rotary(TcRing *ring, TcRingEntry *entry, uint32_t t)
{
  TcRotaryEvent ev;
  search_previous_rotary_extreme(&ev, ring->secondary->rotary, t, ring->ratios);
  fill(entry, ev);
}

bool is_null_rotary_extreme(const TcRingEntry *entry) { return entry->kind == TC_NO_CURRENT_EVENT; }

// Position of a speed in the ring's range, 16.16 in [0, 1].
int32_t speed_position(const TcRing *ring, int64_t c)
{
  if (c <= ring->min) return 0;
  if (c >= ring->max) return TC_ONE;
  if (ring->min >= ring->max) return 0x8000;
  return (int32_t)fixed_long_ratio((uint32_t)(c - ring->min), (uint32_t)(ring->max - ring->min));
}

// Step, station, ratios and ops must be in place before load_extremes_array, which searches
// through them at once.
void load_ring(TcRing *ring, const TcSecondary *s, uint32_t t, int32_t *ratios)
{
  *ring = TcRing{};
  ring->step = kStep;
  ring->secondary = s;
  ring->ratios = ratios;
  ring->ops = &tc_rotary_ring;
  load_extremes_array(ring, t);
}

}  // namespace

// No slack callback: a maximum and a slack are both ring entries here, so reference times are
// interpolated directly between neighbouring entries.
const TcRingOps tc_rotary_ring = {search_next_rotary_extreme, search_previous_rotary, is_null_rotary_extreme,
                                  compute_secondary_rotary_time, nullptr};

// The offset runs from a at the ring's lowest speed to b at its highest. With slack offsets 600
// and 1200 and a high_time of 1800, a flood maximum halfway up the range gets 900 + 450 = 1350
// seconds. The ring's min and max must be computed before this is called.
uint32_t compute_secondary_rotary_time(const TcRing *ring, int i)
{
  const TcRingEntry &e = ring->e[i];
  const TcSecondary *s = ring->secondary;
  int64_t slack_mean = ((int64_t)s->slack_flood_time + s->slack_ebb_time) / 2;
  int64_t max_mean = ((int64_t)s->high_time + s->low_time) / 2;
  int64_t a = max_mean, b = max_mean;
  switch (e.kind) {
  case TC_MAX_FLOOD:
    a = slack_mean;
    b = s->high_time;
    break;
  case TC_MAX_EBB:
    a = slack_mean;
    b = s->low_time;
    break;
  case TC_SLACK_BEFORE_FLOOD: a = s->slack_flood_time; break;
  case TC_SLACK_BEFORE_EBB: a = s->slack_ebb_time; break;
  default: break;
  }
  int64_t diff = a;
  if (e.value > ring->min) diff = a + tc_round_fixed64((int64_t)speed_position(ring, e.value) * (b - a));
  // The cast through int32_t lets a negative offset subtract by unsigned wrap-around.
  return e.reference + (uint32_t)(int32_t)diff;
}

void tc_secondary_rotary_value(const TcRing *ring, const TcRotaryValue *reference, TcRotaryValue *out)
{
  const TcSecondary *s = ring->secondary;
  const TcRingEntry &current = ring->e[ring->current];
  // f places the sample between the ebb corrections (0) and the flood ones (1.0). Slack sits at
  // 0.5, and strength moves it outwards: the strongest speed of the ring gives 65536 on flood and
  // 0 on ebb.
  int32_t w = speed_position(ring, reference->speed), f = 0x8000;
  if (current.kind == TC_MAX_FLOOD || current.kind == TC_SLACK_BEFORE_EBB)
    f = 0x8000 + (w + 1) / 2;
  else if (current.kind == TC_MAX_EBB || current.kind == TC_SLACK_BEFORE_FLOOD)
    f = 0x8000 - (w + 1) / 2;
  int64_t ratio = s->low_ratio + fixed_multiply(f, s->high_ratio - s->low_ratio);
  int64_t speed = s->low_height + tc_round_fixed64((int64_t)f * (s->high_height - s->low_height)) +
                  tc_round_fixed64((int64_t)reference->speed * ratio);
  // A negative height correction can outweigh a weak current, and speed is unsigned, so it stops
  // at zero.
  out->speed = speed < 0 ? 0 : (uint32_t)speed;

  // The direction: the reference direction's place between the two
  // neighbouring maxima, carried over to the subordinate's flood and ebb.
  const TcRingEntry &b = ring->e[ring->previous];
  // When the coming event is a slack, the maximum after it bounds the direction instead.
  const TcRingEntry &a = (current.kind == TC_SLACK_BEFORE_FLOOD || current.kind == TC_SLACK_BEFORE_EBB)
                             ? ring->e[(ring->current + 1) % 12]
                             : current;
  if (current.kind == TC_NO_CURRENT_EVENT || a.kind == TC_NO_CURRENT_EVENT || b.kind == TC_NO_CURRENT_EVENT) {
    out->direction = kTurn / 2;
    return;
  }
  uint32_t x = reference->direction, bd = (uint32_t)b.extra, ad = (uint32_t)a.extra;
  uint32_t g, h;
  int32_t e;
  // g to h is the clockwise arc that contains x. e is non-zero when the h end corresponds to
  // flood, which picks the subordinate direction for each end below.
  if (on_arc(x, bd, ad)) {
    g = bd;
    h = ad;
    e = (a.kind == TC_MAX_FLOOD || a.kind == TC_MAX_EBB) ? 1 - a.kind : 0;
  } else {
    g = ad;
    h = bd;
    e = a.kind;
  }
  // Adding a turn to h, x or u makes each arc rise without a break at north. phi is 1.0 at g and 0
  // at h. For g = 2700, h = 13500 and x = 8100 it is 0.5; subordinate directions v = 1800 and u =
  // 12600 then give 12600 - 5400 = 7200.
  uint32_t k = g < h ? h : h + kTurn;
  uint32_t xs = x < g ? x + kTurn : x;
  int32_t phi = k == g ? 0 : (int32_t)fixed_long_ratio(k - xs <= k - g ? k - xs : k - g, k - g);
  uint32_t u = e != 0 ? s->flood_direction : s->ebb_direction;
  uint32_t v = e != 0 ? s->ebb_direction : s->flood_direction;
  int64_t us = u < v ? u + kTurn : u;
  int64_t dir = us - tc_round_fixed64((int64_t)phi * (us - v));
  while (dir >= kTurn) dir -= kTurn;
  while (dir < 0) dir += kTurn;
  out->direction = (uint32_t)dir;
}

void next_secondary_rotaries(const TcSecondary *s, uint32_t t, TcRotaryEvent *events, int count, int32_t *ratios)
{
  TcRing ring;
  load_ring(&ring, s, t, ratios);
  for (int i = 0; i < count; ++i) {
    // Does not advance the ring; it recomputes the speed range for the instant of the event
    // itself.
    update_extremes_array(&ring, ring.e[ring.current].adjusted);
    const TcRingEntry &e = ring.e[ring.current];
    TcRotaryValue ref{(uint32_t)e.extra, (uint32_t)e.value}, v;
    tc_secondary_rotary_value(&ring, &ref, &v);
    events[i] = {e.kind, e.adjusted, v.direction, v.speed};
    // Going an hour past the event makes the ring advance to a later one for the next round.
    update_extremes_array(&ring, e.adjusted + kStep);
  }
}

// Each sample time is mapped to a reference time through the ring, the reference current is
// computed there and then corrected. The ring moves forward only, so samples must run in
// increasing time.
void compute_secondary_rotary_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, TcRotaryValue *values,
                                    int32_t *kinds, int32_t *ratios)
{
  TcRing ring;
  load_ring(&ring, s, t0, ratios);
  uint32_t t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    update_extremes_array(&ring, t);
    TcRotaryValue ref;
    compute_primary_rotary(s->rotary, tc_ring_reference_time(&ring, t), &ref);
    tc_secondary_rotary_value(&ring, &ref, &values[i]);
    kinds[i] = identify_rotary(ring.e[ring.current].kind);
  }
}
