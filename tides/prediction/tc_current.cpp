// Harmonic currents and rotary currents of reference stations.
#include "tides/prediction/tc_current.h"

#include <cstdlib>

#include "tides/prediction/tc_fixed.h"

namespace {

// A sign change counts only when its hourly bracket ends before 30 h (108000 s); the walk itself
// gives up at 40 h (144000 s).
constexpr uint32_t kReportWindow = 108000;
constexpr uint32_t kSearchWindow = 144000;
constexpr uint32_t kFineStep = 600;
constexpr uint32_t kStep = 3600;

// The current (16.16 thousandths of a knot) for a harmonic sum s.
int32_t current_of_sum(const TcCurrent *c, int32_t s)
{
  // With the root, the result is 100 r + 10 mean: r = 2.0 and mean = 3 give (20 + 3) x 10 = 230.
  // The root is taken of the magnitude and the sign put back, so the current still rises and falls
  // with s.
  if (!c->square_root) return s + c->h.mean * TC_ONE;
  int32_t r = fixed_square_root(s < 0 ? -s : s);
  if (s < 0) r = -r;
  return (fixed_multiply(r, 10 * TC_ONE) + c->h.mean * TC_ONE) * 10;
}

// Zero counts as positive, so callers must deal with exact zeros before comparing signs.
bool same_sign(int32_t a, int32_t b) { return (a >= 0) == (b >= 0); }

void refresh(TcSearch *s, uint32_t t)
{
  // The distance is taken both ways because the times are unsigned and t may lie before the last
  // refresh.
  uint32_t moved = t >= s->refreshed ? t - s->refreshed : s->refreshed - t;
  if (moved > TC_REFRESH) setup_derivative(s, t);
}

}  // namespace

int32_t evaluate_primary_current(TcSearch *s, uint32_t t)
{
  // Valid only when station points at the h inside a TcCurrent, as next_primary_current sets it.
  const TcCurrent *c = reinterpret_cast<const TcCurrent *>(s->station);
  return current_of_sum(c, sum_variable_components(s->station, s->terms, t));
}

void setup_primary_current(TcSearch *s, uint32_t t) { setup_derivative(s, t); }

int32_t compute_primary_current(const TcCurrent *c, uint32_t t)
{
  TcReadyTerm terms[TC_MAX_TERMS];
  compute_ready_terms(&c->h, t, terms);
  return tc_round_fixed(current_of_sum(c, sum_variable_components(&c->h, terms, t)));
}

void compute_primary_current_array(const TcCurrent *c, uint32_t t0, uint32_t step, int count, int32_t *values)
{
  TcReadyTerm terms[TC_MAX_TERMS];
  compute_ready_terms(&c->h, t0, terms);
  uint32_t last = t0, t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    // Corrections are held for up to 1800 s: with a step of 600 they are redone at the fourth
    // sample after the last refresh, 2400 s on.
    if (t - last > TC_REFRESH) {
      compute_ready_terms(&c->h, t, terms);
      last = t;
    }
    values[i] = tc_round_fixed(current_of_sum(c, sum_variable_components(&c->h, terms, t)));
  }
}

void next_primary_current(TcExtreme *out, const TcCurrent *c, uint32_t t, int32_t *ratios)
{
  TcSearch s;
  s.station = &c->h;  // first member: the search reads the current through it
  s.ratios = ratios;
  // Ratios are relative to the term of shortest period, which gets 1; constant terms get 0 and
  // drop out of the derivative.
  compute_component_ratios(&c->h, search_min_period(&c->h), ratios);
  setup_derivative(&s, t);
  // Keeps t + kSearchWindow and the hourly step beyond it from wrapping past 32 bits.
  if (t > 0xFFFFFFFFu - kSearchWindow - kStep) {
    *out = {TC_NO_CURRENT_EVENT, t};
    return;
  }
  uint32_t u = t;
  int32_t d = 0, e = 0;
  // Both signs must be known at the left end, so a start exactly on a slack or a maximum moves on
  // in ten-minute steps until neither value is zero.
  while (u < t + kReportWindow) {
    refresh(&s, u);
    d = evaluate_primary_current(&s, u);
    e = evaluate_tide_derivative(&s, u);
    if (d != 0 && e != 0) break;
    u += kFineStep;
  }
  // d and e are the current and derivative at u, the left end of the hour. The current is tested
  // first, so an hour in which both change sign yields the slack.
  while (u < t + kSearchWindow) {
    uint32_t v = u + kStep;
    refresh(&s, v);
    int32_t g = evaluate_primary_current(&s, v);
    if (g == 0) {
      *out = {d > 0 ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, v};
      return;
    }
    if (!same_sign(g, d)) {
      if (v >= t + kReportWindow) {
        *out = {TC_NO_CURRENT_EVENT, v};
        return;
      }
      uint32_t z = search_zero(&s, u, v, d, g, setup_derivative, evaluate_primary_current);
      *out = {d > 0 ? TC_SLACK_BEFORE_EBB : TC_SLACK_BEFORE_FLOOD, z};
      return;
    }
    // The derivative of the plain sum serves square-root stations too, since the root keeps the
    // order of values. A positive e is taken as a falling current, so its sign change marks the
    // strongest ebb.
    int32_t o = evaluate_tide_derivative(&s, v);
    if (o == 0) {
      *out = {e > 0 ? TC_MAX_EBB : TC_MAX_FLOOD, v};
      return;
    }
    if (same_sign(o, e)) {
      u = v;
      d = g;
      e = o;
      continue;
    }
    if (v >= t + kReportWindow) {
      *out = {TC_NO_CURRENT_EVENT, v};
      return;
    }
    uint32_t z = search_zero(&s, u, v, e, o, setup_derivative, evaluate_tide_derivative);
    *out = {e > 0 ? TC_MAX_EBB : TC_MAX_FLOOD, z};
    return;
  }
  *out = {TC_NO_CURRENT_EVENT, u};
}

namespace {

void rotary_value(const TcRotary *r, const TcReadyTerm *a, const TcReadyTerm *b, uint32_t t, TcRotaryValue *out)
{
  int32_t x = sum_variable_components(&r->major->h, a, t) + r->major->h.mean * TC_ONE;
  int32_t y = sum_variable_components(&r->minor->h, b, t) + r->minor->h.mean * TC_ONE;
  uint32_t angle;
  int32_t radius;
  cartesian_to_polar(x, y, &angle, &radius);
  uint32_t speed = (uint32_t)tc_round_fixed(radius);
  if (speed == 0) {
    *out = {0, 0};
    return;
  }
  // Converts 1/65536 turn to 1/21600 turn, rounded: a quarter turn, 16384, becomes 5400, and an
  // offset of 18000 makes 23400, which wraps to 1800.
  uint32_t dir = r->direction_offset + ((angle * 21600u + 32768u) >> 16);
  while (dir > 21599) dir -= 21600;
  *out = {dir, speed};
}

void rotary_terms(const TcRotary *r, uint32_t t, TcReadyTerm *a, TcReadyTerm *b)
{
  int32_t v[TC_CORRECTIONS];
  // One correction vector, taken at the major component's meridian, serves both components; the
  // minor's meridian is not read.
  compute_global_tide_data(v, t - (uint32_t)r->major->h.meridian);
  set_tide_data(&r->major->h, v, a);
  set_tide_data(&r->minor->h, v, b);
}

}  // namespace

void compute_primary_rotary(const TcRotary *r, uint32_t t, TcRotaryValue *out)
{
  TcReadyTerm a[TC_MAX_TERMS], b[TC_MAX_TERMS];
  rotary_terms(r, t, a, b);
  rotary_value(r, a, b, t, out);
}

void compute_primary_rotary_array(const TcRotary *r, uint32_t t0, uint32_t step, int count, TcRotaryValue *values)
{
  TcReadyTerm a[TC_MAX_TERMS], b[TC_MAX_TERMS];
  rotary_terms(r, t0, a, b);
  uint32_t last = t0, t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    // Both components are refreshed together, so x and y rest on corrections of the same instant.
    if (t - last > TC_REFRESH) {
      rotary_terms(r, t, a, b);
      last = t;
    }
    rotary_value(r, a, b, t, &values[i]);
  }
}
