// Harmonic tide heights and the search of high and low waters.
#include "tides/prediction/tc_tide.h"

#include "tides/prediction/tc_fixed.h"

namespace {

// Computes harmonic tide heights and finds the high or low water next to a given time. Heights are
// summed in 16.16 from terms prepared for a nearby time and then rounded; the terms are prepared
// again once the time has moved more than TC_REFRESH. The extreme searches step through the
// derivative until its sign changes and pass that interval to search_zero, which also accepts
// other functions through its two callbacks. TcSearch carries the terms, the coefficients and
// their refresh time between these steps.
constexpr uint32_t kWindow = 144000;  // seconds searched for an extreme
constexpr uint32_t kFineStep = 600;
constexpr uint32_t kCoarseStep = 10800;

// Zero counts as positive, so callers deal with an exact zero where it matters before comparing.
bool same_sign(int32_t a, int32_t b) { return (a >= 0) == (b >= 0); }

void refresh_if_needed(TcSearch *s, uint32_t t)
{
  uint32_t moved = t >= s->refreshed ? t - s->refreshed : s->refreshed - t;
  if (moved > TC_REFRESH) setup_derivative(s, t);
}

void start_search(TcSearch *s, const TcHarmonic *station, int32_t *ratios, uint32_t t)
{
  s->station = station;
  s->ratios = ratios;
  // The ratios go into the caller's array and must be there before setup_derivative turns them
  // into coefficients.
  compute_component_ratios(station, search_min_period(station), ratios);
  setup_derivative(s, t);
}

}  // namespace

int32_t tc_round_fixed(int32_t s)
{
  // Unsigned arithmetic leaves room for the added half near the ends of the range. 98304 (1.5)
  // gives 2 and -98304 gives -2.
  return s >= 0 ? (int32_t)(((uint32_t)s + 0x8000u) >> 16) : -(int32_t)((0x8000u - (uint32_t)s) >> 16);
}

int32_t compute_primary_tide(const TcHarmonic *station, uint32_t t)
{
  TcReadyTerm terms[TC_MAX_TERMS];
  compute_ready_terms(station, t, terms);
  int32_t s = sum_variable_components(station, terms, t) + station->mean * TC_ONE;
  return tc_round_fixed(s);
}

void compute_primary_tide_array(const TcHarmonic *station, uint32_t t0, uint32_t step, int count, int32_t *values)
{
  TcReadyTerm terms[TC_MAX_TERMS];
  TcAngleRun runs[TC_MAX_TERMS];
  compute_ready_terms(station, t0, terms);
  // The angles advance by the step; they start again where the time wraps.
  auto start = [&](uint32_t t) {
    for (int k = 0; k < station->count; ++k) tc_angle_start(&runs[k], station->terms[k].constituent, t, step);
  };
  start(t0);
  uint32_t last = t0, t = t0;
  for (int i = 0; i < count; ++i, t += step) {
    if (i > 0) {
      // After the addition, a time smaller than the step means that the 32-bit time wrapped. The
      // first value is exempt, as t0 may itself be that small.
      if (t < step)
        start(t);
      else
        for (int k = 0; k < station->count; ++k) tc_angle_advance(&runs[k]);
    }
    if (t - last > TC_REFRESH) {
      compute_ready_terms(station, t, terms);
      last = t;
    }
    values[i] = tc_round_fixed(sum_variable_run(station, terms, runs) + station->mean * TC_ONE);
  }
}

void setup_derivative(TcSearch *s, uint32_t t)
{
  compute_ready_terms(s->station, t, s->terms);
  // Derived from the terms just computed, so the order matters.
  compute_derivative_coefficients(s->station, s->terms, s->ratios, s->coefficients);
  s->refreshed = t;
}

int32_t evaluate_tide_derivative(TcSearch *s, uint32_t t)
{
  return compute_primary_derivative(s->station, s->coefficients, t);
}

uint32_t search_zero(TcSearch *s, uint32_t low, uint32_t high, int32_t d, int32_t e, TcSetup setup, TcEvaluate evaluate)
{
  for (;;) {
    uint32_t w = high - low;
    // Secant offset w x d / (d - e); d and e have opposite signs, so the
    // ratio lies in [0, 1]. The difference is formed in 64 bits.
    int64_t diff = (int64_t)d - e;
    int32_t ratio;
    if (diff > INT32_MAX || diff < INT32_MIN)
      ratio = (int32_t)(((int64_t)d << 16) / diff);
    else
      ratio = fixed_divide(d, (int32_t)diff);
    // The product is capped to fit 32 bits, which limits the offset for very long intervals.
    int32_t g = tc_round_fixed((int32_t)((int64_t)w * ratio > INT32_MAX ? INT32_MAX : (int64_t)w * ratio));
    if (w <= 60) return low + (uint32_t)g;
    // Weights the secant point two to one against the midpoint, so that a one-sided curve cannot
    // stall the search. With w = 9000, d = 300 and e = -600, g is 3000 and x lies (4500 + 6000) /
    // 3 = 3500 after low.
    uint32_t x = low + (w / 2 + 2 * (uint32_t)g) / 3;
    if (x <= low || x >= high) x = low + w / 2;
    uint32_t moved = x >= s->refreshed ? x - s->refreshed : s->refreshed - x;
    if (moved > TC_REFRESH) setup(s, x);
    int32_t h = evaluate(s, x);
    if (h == 0) return x;
    // Replaces the end whose sign matches, so the root stays between low and high.
    if (same_sign(h, d)) {
      low = x;
      d = h;
    } else {
      high = x;
      e = h;
    }
  }
}

void next_primary_tide(TcExtreme *out, const TcHarmonic *station, uint32_t t, int32_t *ratios)
{
  TcSearch s;
  start_search(&s, station, ratios, t);
  // Within the last 144000 seconds of the 32-bit range the end of the window would wrap, so no
  // extreme is reported.
  if (t >= 0xFFFFFFFFu - kWindow + 1) {
    *out = {TC_NO_EXTREME, t};
    return;
  }
  uint32_t end = t + kWindow, u = t;
  int32_t b = 0;
  // At an extreme the derivative is zero; ten-minute steps leave it, so that the search has a sign
  // to compare and goes on to the next one. A constant height runs to the end of the window.
  for (;;) {
    refresh_if_needed(&s, u);
    b = evaluate_tide_derivative(&s, u);
    if (b != 0 || u >= end) break;
    u += kFineStep;
  }
  while (u < end) {
    uint32_t v = u + kCoarseStep;
    refresh_if_needed(&s, v);
    int32_t c = evaluate_tide_derivative(&s, v);
    // The derivative is positive while the tide falls, so a positive value before the zero means
    // low water.
    if (c == 0) {
      *out = {b > 0 ? TC_LOW_WATER : TC_HIGH_WATER, v};
      return;
    }
    if (same_sign(b, c)) {
      u = v;
      b = c;
      continue;
    }
    // A sign change in a step that reaches the end of the window is not reported.
    if (v >= end) {
      u = v;
      break;
    }
    uint32_t z = search_zero(&s, u, v, b, c, setup_derivative, evaluate_tide_derivative);
    *out = {b > 0 ? TC_LOW_WATER : TC_HIGH_WATER, z};
    return;
  }
  *out = {TC_NO_EXTREME, u};
}

void previous_primary_tide(TcExtreme *out, const TcHarmonic *station, uint32_t t, int32_t *ratios)
{
  // Keeps the subtraction of the window from going below zero.
  if (t <= kWindow - 1) {
    *out = {TC_NO_EXTREME, t};
    return;
  }
  TcSearch s;
  start_search(&s, station, ratios, t);
  uint32_t begin = t - kWindow, u = t;
  int32_t c = 0;
  for (;;) {
    refresh_if_needed(&s, u);
    c = evaluate_tide_derivative(&s, u);
    if (c != 0 || u < begin + kFineStep) break;
    u -= kFineStep;
  }
  while (u > begin) {
    // The last step is shortened to end exactly at the window's beginning.
    uint32_t v = u < begin + kCoarseStep ? begin : u - kCoarseStep;
    refresh_if_needed(&s, v);
    int32_t b = evaluate_tide_derivative(&s, v);
    if (b == 0) {
      *out = {c > 0 ? TC_HIGH_WATER : TC_LOW_WATER, v};
      return;
    }
    if (same_sign(b, c)) {
      u = v;
      c = b;
      continue;
    }
    // v is the earlier time here, so it is passed as low. The kind is read from c, the later side,
    // and the test is therefore the reverse of the forward search.
    uint32_t z = search_zero(&s, v, u, b, c, setup_derivative, evaluate_tide_derivative);
    *out = {c > 0 ? TC_HIGH_WATER : TC_LOW_WATER, z};
    return;
  }
  *out = {TC_NO_EXTREME, u};
}
