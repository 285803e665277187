// Subordinate current stations: the reference station's maxima in the ring,
// the slack between each two, and times and speeds that vary with the
// strength of the current.
#include <cstdlib>

#include "tides/prediction/tc_current.h"
#include "tides/prediction/tc_fixed.h"

namespace {

// Predicts times and speeds at a subordinate current station from the harmonic current of its
// reference station. A ring holds the reference's maxima with their adjusted times; the functions
// in tc_current_ring search them, shift them and place the slack between two neighbours. For a
// speed at a subordinate time, the ring maps that time back to reference time, the reference
// current is evaluated there, and the result is corrected by its place in the ring's range. The
// ring therefore has to be moved to a time before a speed is evaluated near it.
constexpr uint32_t kCurrentStep = 3600;

const TcCurrent *reference_of(const TcRing *r) { return r->secondary->current; }

// Extremes of the current are the extremes of its harmonic sum (the square
// root keeps their order); their value is the current itself.
void fill(TcRingEntry *e, const TcCurrent *c, const TcExtreme &x)
{
  e->reference = e->adjusted = x.time;
  // The tide kind is copied unconverted and later compared with TC_MAX_FLOOD and TC_MAX_EBB, so
  // the two sets of numbers have to agree.
  e->kind = x.kind;
  e->value = x.kind == TC_NO_EXTREME ? 0 : compute_primary_current(c, x.time);
  e->extra = 0;
}

void search_next_current_extreme(TcRing *r, TcRingEntry *e, uint32_t t)
{
  TcExtreme x;
  next_primary_tide(&x, &reference_of(r)->h, t, r->ratios);
  fill(e, reference_of(r), x);
}

void search_previous_current_extreme(TcRing *r, TcRingEntry *e, uint32_t t)
{
  TcExtreme x;
  previous_primary_tide(&x, &reference_of(r)->h, t, r->ratios);
  fill(e, reference_of(r), x);
}

bool is_null_current_extreme(const TcRingEntry *e) { return e->kind == TC_NO_EXTREME; }

// The root search over the subordinate current: the search record carries
// the ring that maps subordinate times to reference times.
struct SecondarySearch {
  TcSearch s;  // first: search_zero hands it to the two functions below
  const TcRing *ring;
};

void setup_secondary_current(TcSearch *s, uint32_t t)
{
  const TcRing *r = reinterpret_cast<SecondarySearch *>(s)->ring;
  compute_ready_terms(s->station, tc_ring_reference_time(r, t), s->terms);
  // The terms belong to the mapped reference time, but the subordinate time is recorded, because
  // search_zero measures its own subordinate times against it.
  s->refreshed = t;
}

int32_t evaluate_secondary_current(TcSearch *s, uint32_t t)
{
  const TcRing *r = reinterpret_cast<SecondarySearch *>(s)->ring;
  int32_t h = tc_round_fixed(evaluate_primary_current(s, tc_ring_reference_time(r, t)));
  return tc_secondary_height(r->secondary, h, tc_height_fraction(r, h));
}

void init_search(SecondarySearch *ss, const TcRing *r, uint32_t t)
{
  ss->s.station = &reference_of(r)->h;
  ss->s.ratios = r->ratios;
  // Only the pointer is kept: later updates of the ring reach the search, and the ring must
  // outlive it.
  ss->ring = r;
  setup_secondary_current(&ss->s, t);
}

bool opposite(int32_t a, int32_t b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

void load_ring(TcRing *r, const TcSecondary *s, uint32_t t, int32_t *ratios)
{
  *r = TcRing{};
  r->step = kCurrentStep;
  r->secondary = s;
  r->ratios = ratios;
  // Has to be set before the load below, since a null ops means tides.
  r->ops = &tc_current_ring;
  load_extremes_array(r, t);
}

}  // namespace

const TcRingOps tc_current_ring = {search_next_current_extreme, search_previous_current_extreme,
                                   is_null_current_extreme, compute_secondary_current_time, search_current_slack};

void search_current_slack(TcRing *r)
{
  const TcRingEntry &p = r->e[r->previous], &c = r->e[r->current];
  TcExtreme x;
  // Starts five minutes past the previous maximum. If the first event found is no slack, the
  // midpoint of the two entries stands in for it.
  next_primary_current(&x, reference_of(r), p.reference + 300, r->ratios);
  if (x.kind == TC_SLACK_BEFORE_FLOOD || x.kind == TC_SLACK_BEFORE_EBB) {
    int32_t d = x.kind == TC_SLACK_BEFORE_FLOOD ? r->secondary->slack_flood_time : r->secondary->slack_ebb_time;
    r->slack_reference = x.time;
    r->slack_adjusted = x.time + (uint32_t)d;
  } else {
    // Summed in 64 bits because two core times can exceed 32: 3000000000 and 3000010000 give
    // 3000005000.
    r->slack_reference = (uint32_t)(((uint64_t)p.reference + c.reference) / 2);
    r->slack_adjusted = (uint32_t)(((uint64_t)p.adjusted + c.adjusted) / 2);
  }
}

uint32_t compute_secondary_current_time(const TcRing *r, int i)
{
  const TcRingEntry &e = r->e[i];
  const TcSecondary *s = r->secondary;
  // The mean slack difference applies to a current of no strength; stronger maxima move linearly
  // from it towards the full flood or ebb difference.
  int64_t m = ((int64_t)s->slack_flood_time + s->slack_ebb_time) / 2;
  int64_t v, limit, d;
  if (e.kind == TC_MAX_FLOOD) {
    v = e.value;
    limit = r->max;
    d = s->high_time;
  } else if (e.kind == TC_MAX_EBB) {
    // Ebb speeds are negative, so value and limit are negated and both kinds share the comparison
    // below.
    v = -(int64_t)e.value;
    limit = -(int64_t)r->min;
    d = s->low_time;
  } else {
    return e.reference + (uint32_t)(int32_t)m;
  }
  int64_t diff;
  // With slack differences of 600 and 1200 s, m is 900; a flood of 1500 against a limit of 3000
  // and a high_time of 1800 gives 900 + 0.5 x 900 = 1350 s. The ratio is taken only for 0 <= v <
  // limit, so its divisor is above zero.
  if (v >= limit)
    diff = d;
  else if (v < 0)
    diff = m;
  else
    diff = m + tc_round_fixed64((int64_t)fixed_long_ratio((uint32_t)v, (uint32_t)limit) * (d - m));
  return e.reference + (uint32_t)(int32_t)diff;
}

void next_secondary_currents(const TcSecondary *s, uint32_t t, TcCurrentEvent *events, int count, int32_t *ratios)
{
  TcRing r;
  load_ring(&r, s, t, ratios);
  SecondarySearch ss;
  init_search(&ss, &r, t);
  int32_t previous_value = evaluate_secondary_current(&ss.s, t);
  uint32_t previous_time = t;
  int i = 0;
  while (i < count) {
    // Recentres the ring on its current entry, so that the speed is corrected with the range
    // around that event.
    update_extremes_array(&r, r.e[r.current].adjusted);
    const TcRingEntry &e = r.e[r.current];
    TcCurrentEvent ev{TC_NO_CURRENT_EVENT, e.adjusted, 0};
    if (e.kind == TC_MAX_FLOOD || e.kind == TC_MAX_EBB)
      ev = {e.kind, e.adjusted, tc_secondary_height(s, e.value, tc_height_fraction(&r, e.value))};
    // search_zero needs opposite signs and an interval that runs forward. A previous speed of
    // exactly zero yields no slack.
    if (ev.kind != TC_NO_CURRENT_EVENT && opposite(previous_value, ev.speed) && ev.time > previous_time) {
      // The current turned between the two: its slack comes first.
      setup_secondary_current(&ss.s, previous_time);
      uint32_t z = search_zero(&ss.s, previous_time, ev.time, previous_value, ev.speed, setup_secondary_current,
                               evaluate_secondary_current);
      events[i++] = {ev.speed < 0 ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, z, 0};
      // The slack may take the last free place; the maximum after it is then left out.
      if (i == count) break;
    }
    events[i++] = ev;
    previous_value = ev.speed;
    previous_time = ev.time;
    // Steps an hour past the event so that the ring moves on to a later one. ev is a copy, so the
    // update cannot change what was stored.
    update_extremes_array(&r, ev.time + kCurrentStep);
  }
}

void compute_secondary_current_array(const TcSecondary *s, uint32_t t0, uint32_t step, int count, int32_t *values,
                                     int32_t *ratios)
{
  TcRing r;
  load_ring(&r, s, t0, ratios);
  SecondarySearch ss;
  init_search(&ss, &r, t0);
  uint32_t t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    // The ring moves first, because both the time mapping and the height fraction read it.
    update_extremes_array(&r, t);
    uint32_t moved = t >= ss.s.refreshed ? t - ss.s.refreshed : ss.s.refreshed - t;
    if (moved > TC_REFRESH) setup_secondary_current(&ss.s, t);
    values[i] = evaluate_secondary_current(&ss.s, t);
  }
}
