// Subordinate tide stations through the ring of reference extremes.
#include "tides/prediction/tc_secondary.h"

#include "tides/prediction/tc_fixed.h"

namespace {

// Keeps twelve consecutive reference extremes in a ring around the wanted time and derives
// subordinate times and heights from them. load_extremes_array fills it through the station type's
// callbacks, computes the range of values and then the adjusted times; update_extremes_array moves
// it forward, replacing the oldest entry. Heights and time offsets are blended between low and
// high water corrections by a value's place in that range. Rotary stations use the same ring with
// their own callbacks.
constexpr uint32_t kTideStep = 10800;

int64_t round_fixed64(int64_t v) { return tc_round_fixed64(v); }

void fill_next(TcRing *r, TcRingEntry *e, uint32_t u)
{
  TcExtreme x;
  next_primary_tide(&x, r->secondary->primary, u, r->ratios);
  e->reference = e->adjusted = x.time;
  e->kind = x.kind;
  e->value = compute_primary_tide(r->secondary->primary, x.time);
  e->extra = 0;
}

void fill_previous(TcRing *r, TcRingEntry *e, uint32_t u)
{
  TcExtreme x;
  previous_primary_tide(&x, r->secondary->primary, u, r->ratios);
  e->reference = e->adjusted = x.time;
  e->kind = x.kind;
  e->value = compute_primary_tide(r->secondary->primary, x.time);
  e->extra = 0;
}

// Fraction (T_current - t) / (T_current - T_previous), within [0, 1].
int32_t time_fraction(const TcRing *r, uint32_t t)
{
  uint32_t tc = r->e[r->current].adjusted, tp = r->e[r->previous].adjusted;
  if (tc == tp) return 0x8000;
  int64_t num = (int64_t)tc - t, den = (int64_t)tc - tp;
  if (den < 0) return 0x8000;
  if (num <= 0) return 0;
  if (num >= den) return TC_ONE;
  return (int32_t)fixed_long_ratio((uint32_t)num, (uint32_t)den);
}

int32_t blend(int32_t a, int32_t frac, int32_t diff) { return a + (int32_t)round_fixed64((int64_t)frac * diff); }

void compute_range(TcRing *r, uint32_t t)
{
  // The ten entries between the oldest and the newest set the basic range; the two outer ones can
  // only widen it, by a share that depends on t. All twelve entries must be filled.
  int oldest = (r->current + 6) % 12, newest = (r->current + 5) % 12;
  int32_t mn = r->e[(oldest + 1) % 12].value, mx = mn;
  for (int k = 1; k <= 10; ++k) {
    int32_t v = r->e[(oldest + k) % 12].value;
    if (v < mn) mn = v;
    if (v > mx) mx = v;
  }
  int32_t frac = time_fraction(r, t);
  int32_t o = r->e[oldest].value, n = r->e[newest].value;
  if (o > mx) mx = blend(o, frac, mx - o);
  if (o < mn) mn = blend(o, frac, mn - o);
  if (n > mx) mx = blend(mx, frac, n - mx);
  if (n < mn) mn = blend(mn, frac, n - mn);
  r->min = mn;
  r->max = mx;
}

bool is_null_tide_extreme(const TcRingEntry *e) { return e->kind == TC_NO_EXTREME; }

// Tide callers leave ops null and so get the tide callbacks.
const TcRingOps &ops_of(const TcRing *r) { return r->ops != nullptr ? *r->ops : tc_tide_ring; }

// Differences are signed 64-bit, so t may lie outside a0 to a1 and the line is then extended.
// Coinciding adjusted times return the later reference time instead of dividing by zero.
int64_t interpolate(uint32_t r0, uint32_t a0, uint32_t r1, uint32_t a1, uint32_t t)
{
  int64_t span = (int64_t)a1 - a0;
  if (span == 0) return r1;
  return (int64_t)r0 + ((int64_t)r1 - r0) * ((int64_t)t - a0) / span;
}

}  // namespace

const TcRingOps tc_tide_ring = {fill_next, fill_previous, is_null_tide_extreme, compute_secondary_tide_time, nullptr};

// Rounds half away from zero: 98304 (1.5) gives 2 and -98304 gives -2.
int64_t tc_round_fixed64(int64_t v) { return v >= 0 ? (v + 0x8000) >> 16 : -((0x8000 - v) >> 16); }

uint32_t tc_ring_reference_time(const TcRing *r, uint32_t t)
{
  const TcRingEntry &p = r->e[r->previous], &c = r->e[r->current];
  // With a slack callback the mapping bends at the slack, giving two straight pieces that meet
  // there.
  if (r->ops != nullptr && r->ops->slack != nullptr) {
    if (t < r->slack_adjusted)
      return (uint32_t)interpolate(p.reference, p.adjusted, r->slack_reference, r->slack_adjusted, t);
    return (uint32_t)interpolate(r->slack_reference, r->slack_adjusted, c.reference, c.adjusted, t);
  }
  return (uint32_t)interpolate(p.reference, p.adjusted, c.reference, c.adjusted, t);
}

// Zero height maps to 0.5, and each side is scaled by its own limit. With min -2000 and max 3000,
// a height of 1500 gives 0.75 and -1000 gives 0.25. The two early returns guarantee that min is
// negative, or max positive, where it becomes a divisor.
int32_t tc_height_fraction(const TcRing *r, int32_t h)
{
  if (h >= r->max) return TC_ONE;
  if (h <= r->min) return 0;
  if (h < 0) return 0x8000 - (int32_t)fixed_long_ratio((uint32_t)-h, (uint32_t)(-2 * (int64_t)r->min));
  return 0x8000 + (int32_t)fixed_long_ratio((uint32_t)h, (uint32_t)(2 * (int64_t)r->max));
}

// b is 0 for the low water corrections and 1.0 for the high water ones. With ratios 0.8 and 1.2,
// added heights 0 and 100, b = 0.5 and h = 2000, the result is 50 + 2000 = 2050.
int32_t tc_secondary_height(const TcSecondary *s, int32_t h, int32_t b)
{
  int64_t diff = s->low_height + round_fixed64((int64_t)b * (s->high_height - s->low_height));
  int64_t ratio = s->low_ratio + fixed_multiply(b, s->high_ratio - s->low_ratio);
  return (int32_t)(diff + round_fixed64((int64_t)h * ratio));
}

uint32_t compute_secondary_tide_time(const TcRing *r, int i)
{
  const TcRingEntry &e = r->e[i];
  int32_t b = tc_height_fraction(r, e.value);
  const TcSecondary *s = r->secondary;
  int64_t d = s->low_time + round_fixed64((int64_t)b * ((int64_t)s->high_time - s->low_time));
  return e.reference + (uint32_t)(int32_t)d;
}

void load_extremes_array(TcRing *r, uint32_t t)
{
  r->current = 6;
  r->previous = 5;
  uint32_t u = t;
  const TcRingOps &ops = ops_of(r);
  for (int n = 5; n >= 0; --n) {
    ops.previous(r, &r->e[n], u);
    u = r->e[n].reference - r->step;
  }
  // Continues from the last event found before t, not from t, so an extreme exactly at t is not
  // lost between the two halves.
  u = r->e[5].reference + r->step;
  for (int n = 6; n < 12; ++n) {
    ops.next(r, &r->e[n], u);
    u = r->e[n].reference + r->step;
  }
  while (r->e[r->current].adjusted < t && r->current < 11) {
    r->previous = r->current;
    r->current += 1;
  }
  // The range must come before the adjusted times, because ops.time reads min and max. Until the
  // next line the adjusted times still equal the reference times.
  compute_range(r, t);
  for (int n = 0; n < 12; ++n) r->e[n].adjusted = ops.time(r, n);
  // Offsets can move an event past t, so the position is corrected backwards; stopping at 1 keeps
  // previous a valid index.
  while (r->current > 1 && r->e[r->current - 1].adjusted > t) {
    r->current -= 1;
    r->previous = r->current - 1;
  }
  if (ops.slack != nullptr) ops.slack(r);
  update_extremes_array(r, t);
}

// Moves forward only; a t before the current position leaves the entries as they are.
void update_extremes_array(TcRing *r, uint32_t t)
{
  const TcRingOps &ops = ops_of(r);
  while (r->e[r->current].adjusted < t) {
    int n = (r->current + 6) % 12;
    const TcRingEntry &newest = r->e[(n + 11) % 12];
    // Nothing can be searched beyond an empty event, so the ring stays where it is and min and max
    // keep their last values.
    if (ops.none(&newest)) return;
    ops.next(r, &r->e[n], newest.reference + r->step);
    r->previous = r->current;
    r->current = (r->current + 1) % 12;
    // The new entry's time uses the range from before this call's compute_range, and times already
    // adjusted are not recomputed.
    r->e[n].adjusted = ops.time(r, n);
    if (ops.slack != nullptr) ops.slack(r);
  }
  compute_range(r, t);
}

void next_secondary_tides(const TcSecondary *s, uint32_t t, TcTideEvent *events, int count, int32_t *ratios)
{
  TcRing r{};
  r.step = kTideStep;
  r.secondary = s;
  r.ratios = ratios;
  load_extremes_array(&r, t);
  for (int i = 0; i < count; ++i) {
    update_extremes_array(&r, r.e[r.current].adjusted);
    const TcRingEntry &e = r.e[r.current];
    events[i] = {e.kind, e.adjusted, tc_secondary_height(s, e.value, tc_height_fraction(&r, e.value))};
    // Moving three hours past the event makes the ring advance to a later one.
    update_extremes_array(&r, e.adjusted + kTideStep);
  }
}

void compute_secondary_tide_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, int32_t *values,
                                  int32_t *ratios)
{
  TcRing r{};
  r.step = kTideStep;
  r.secondary = s;
  r.ratios = ratios;
  load_extremes_array(&r, t0);
  TcReadyTerm terms[TC_MAX_TERMS];
  uint32_t last = 0;
  bool ready = false;
  uint32_t t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    update_extremes_array(&r, t);
    uint32_t ref = tc_ring_reference_time(&r, t);
    uint32_t moved = ref >= last ? ref - last : last - ref;
    // The terms are reused while the reference time stays within TC_REFRESH of their setup; ready
    // forces the first setup, when last holds no real time.
    if (!ready || moved > TC_REFRESH) {
      compute_ready_terms(s->primary, ref, terms);
      last = ref;
      ready = true;
    }
    int32_t h = tc_round_fixed(sum_variable_components(s->primary, terms, ref) + s->primary->mean * TC_ONE);
    values[i] = tc_secondary_height(s, h, tc_height_fraction(&r, h));
  }
}
