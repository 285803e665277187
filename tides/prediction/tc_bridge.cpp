// Core bridge: time scales, units and chunked arrays.
#include "tides/prediction/tc_bridge.h"

#include <cstdlib>

#include "tides/prediction/tc_fixed.h"

namespace {

// Seconds from one event to the start of the next search, which keep it clear of the event just
// returned. The rotary searches, primary and secondary, use kCurrentNext.
constexpr uint32_t kTideNext = 10800;
constexpr uint32_t kCurrentNext = 3600;
constexpr uint32_t kSecondaryCurrentNext = 1800;

// A signed current in thousandths of a knot, with the station's flood and
// ebb directions; below 0.1 knot the current has no direction.
void current_value(uint16_t flood, uint16_t ebb, int32_t v, CurrentValue *out)
{
  out->speed = v * 0.001;
  if (v >= 0) {
    out->kind = TC_FLOOD;
    out->direction = flood;
  } else {
    out->kind = TC_EBB;
    out->direction = ebb;
  }
  if (std::abs(v) < 100) out->direction = 0.0;
}

void current_value(const TcCurrent *c, int32_t v, CurrentValue *out)
{
  current_value(c->flood_direction, c->ebb_direction, v, out);
}

// Leaves kind and time alone, so callers set both themselves. A speed of 99 loses its direction,
// 100 keeps it.
void rotary_value(const TcRotaryValue &v, CurrentValue *out)
{
  out->speed = v.speed * 0.001;
  out->direction = v.speed < 100 ? 0.0 : (double)v.direction;
}

// Splits `count` samples from `start` into chunks of at most TC_CHUNK: the
// core fills a chunk from its first sample's local seconds, then each
// sample is converted with its index in the chunk, its record and its time.
template <typename Core, typename Convert>
void in_chunks(int32_t start, int32_t step, int count, Core core, Convert convert)
{
  // The core's buffer is overwritten by the next chunk, so each chunk is converted before the core
  // runs again. Were TC_CHUNK 100, a count of 250 would make runs of 100, 100 and 50, with i
  // starting again at 0 while done + i runs on. A count of zero or less calls nothing.
  for (int done = 0; done < count;) {
    int n = count - done < TC_CHUNK ? count - done : TC_CHUNK;
    int32_t t = start + done * step;
    core(t, n);
    for (int i = 0; i < n; ++i) convert(i, done + i, t + i * step);
    done += n;
  }
}

// Asks the core for `count` events in batches of at most TC_BATCH, each
// batch from `next` seconds after the last event of the one before.
template <typename Event, typename Core, typename Convert>
void in_batches(uint32_t core_start, int count, uint32_t next, Core core, Convert convert)
{
  // The core must fill all n entries, since the last one's time sets where the next batch begins.
  // The next gap applies only between batches; spacing inside a batch is the core's own affair.
  Event batch[TC_BATCH];
  for (int done = 0; done < count;) {
    int n = count - done < TC_BATCH ? count - done : TC_BATCH;
    core(core_start, batch, n);
    for (int i = 0; i < n; ++i) convert(batch[i], done + i);
    core_start = batch[n - 1].time + next;
    done += n;
  }
}

}  // namespace

// Works in 64 bits and then keeps the low 32, so instants before the epoch wrap to large values.
// With a shift of 3600, local time TC_EPOCH_2000 + 5400 becomes core 1800, and tc_local_seconds
// turns it back.
uint32_t tc_core_time(int32_t local_seconds, int32_t shift)
{
  return (uint32_t)((int64_t)local_seconds - shift - (int64_t)TC_EPOCH_2000);
}

int32_t tc_local_seconds(uint32_t core, int32_t shift)
{
  return (int32_t)((int64_t)core + shift + (int64_t)TC_EPOCH_2000);
}

// Shifting each chunk's start separately lets the core count in its own time while the records
// keep local seconds. A negative step is passed on modulo 2^32.
QMX_Status TC_compute_primary_tide_array(const TcPrimaryTide *st, int32_t start, int32_t step, int count,
                                         TideValue *out, int32_t *scratch)
{
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_primary_tide_array(&st->h, tc_core_time(t, st->shift), (uint32_t)step, n, scratch);
      },
      [&](int i, int k, int32_t t) {
        // The record is rebuilt whole, so its old kind is copied back in to survive; only time and
        // height change.
        out[k] = {out[k].kind, t, scratch[i] * 0.001};
      });
  return QMX_SUCCESS;
}

QMX_Status TC_compute_secondary_tide_array(const TcSecondaryTide *st, int32_t start, int32_t step, int count,
                                           TideValue *out, int32_t *scratch, int32_t *ratios)
{
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_secondary_tide_array(&st->s, tc_core_time(t, st->shift), (uint32_t)step, n, scratch, ratios);
      },
      [&](int i, int k, int32_t t) {
        out[k] = {out[k].kind, t, scratch[i] * 0.001};
      });
  return QMX_SUCCESS;
}

QMX_Status TC_compute_primary_current_array(const TcPrimaryCurrent *st, int32_t start, int32_t step, int count,
                                            CurrentValue *out, int32_t *scratch)
{
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_primary_current_array(&st->c, tc_core_time(t, st->shift), (uint32_t)step, n, scratch);
      },
      [&](int i, int k, int32_t t) {
        out[k].time = t;
        current_value(&st->c, scratch[i], &out[k]);
      });
  return QMX_SUCCESS;
}

// Flood and ebb directions come from the secondary station's own record. scratch and ratios are
// working space lent by the caller, and scratch is read by index within the chunk.
QMX_Status TC_compute_secondary_current_array(const TcSecondaryCurrent *st, int32_t start, int32_t step, int count,
                                              CurrentValue *out, int32_t *scratch, int32_t *ratios)
{
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_secondary_current_array(&st->s, tc_core_time(t, st->shift), (uint32_t)step, n, scratch, ratios);
      },
      [&](int i, int k, int32_t t) {
        out[k].time = t;
        current_value(st->s.flood_direction, st->s.ebb_direction, scratch[i], &out[k]);
      });
  return QMX_SUCCESS;
}

QMX_Status TC_compute_primary_rotary_array(const TcPrimaryRotary *st, int32_t start, int32_t step, int count,
                                           CurrentValue *out, TcRotaryValue *pairs, int32_t *ratios)
{
  // Without this return, an empty request would still run the event search below.
  if (count <= 0) return QMX_SUCCESS;
  // The kind of a sample is that of the next rotary event after it.
  TcRotaryEvent event;
  uint32_t core = tc_core_time(start, st->shift);
  next_primary_rotary(&event, &st->r, core, ratios);
  int32_t kind = identify_rotary(event.kind);
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_primary_rotary_array(&st->r, tc_core_time(t, st->shift), (uint32_t)step, n, pairs);
      },
      [&](int i, int k, int32_t t) {
        uint32_t sample = tc_core_time(t, st->shift);
        // The event is kept across chunks and searched again only once a sample has passed it.
        // With an event at 5000, samples at 4800 and 5000 share its kind, while one at 5400 starts
        // a new search from 5400, passing over events in between. This relies on samples that do
        // not go back in time.
        if (sample > event.time) {
          next_primary_rotary(&event, &st->r, sample, ratios);
          kind = identify_rotary(event.kind);
        }
        out[k].time = t;
        out[k].kind = (uint8_t)kind;
        rotary_value(pairs[i], &out[k]);
      });
  return QMX_SUCCESS;
}

// Unlike the primary version, this needs no event search: the core delivers a kind for each sample
// along with its speed and direction, so pairs and kinds are read with the same chunk index.
QMX_Status TC_compute_secondary_rotary_array(const TcSecondaryCurrent *st, int32_t start, int32_t step, int count,
                                             CurrentValue *out, TcRotaryValue *pairs, int32_t *kinds, int32_t *ratios)
{
  in_chunks(
      start, step, count,
      [&](int32_t t, int n) {
        compute_secondary_rotary_array(&st->s, tc_core_time(t, st->shift), (uint32_t)step, n, pairs, kinds, ratios);
      },
      [&](int i, int k, int32_t t) {
        out[k].time = t;
        out[k].kind = (uint8_t)kinds[i];
        rotary_value(pairs[i], &out[k]);
      });
  return QMX_SUCCESS;
}

// Each event gives only time and kind here, so the height is computed afterwards at the event's
// core time. That is why e.time is converted to local seconds for the record but used unconverted
// for the next search.
QMX_Status TC_next_primary_tides(const TcPrimaryTide *st, int32_t start, TideValue *out, int count, int32_t *ratios)
{
  uint32_t core = tc_core_time(start, st->shift);
  for (int i = 0; i < count; ++i) {
    TcExtreme e;
    next_primary_tide(&e, &st->h, core, ratios);
    out[i].kind = (uint8_t)e.kind;
    out[i].time = tc_local_seconds(e.time, st->shift);
    out[i].height = compute_primary_tide(&st->h, e.time) * 0.001;
    core = e.time + kTideNext;
  }
  return QMX_SUCCESS;
}

// Events already carry their height in millimetres, so nothing is recomputed, and working in
// batches lets the core find several events in one call.
QMX_Status TC_next_secondary_tides(const TcSecondaryTide *st, int32_t start, TideValue *out, int count, int32_t *ratios)
{
  in_batches<TcTideEvent>(
      tc_core_time(start, st->shift), count, kTideNext,
      [&](uint32_t core, TcTideEvent *batch, int n) { next_secondary_tides(&st->s, core, batch, n, ratios); },
      [&](const TcTideEvent &e, int k) {
        out[k] = {(uint8_t)e.kind, tc_local_seconds(e.time, st->shift), e.height * 0.001};
      });
  return QMX_SUCCESS;
}

QMX_Status TC_next_primary_currents(const TcPrimaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                    int32_t *ratios)
{
  uint32_t core = tc_core_time(start, st->shift);
  for (int i = 0; i < count; ++i) {
    TcExtreme e;
    next_primary_current(&e, &st->c, core, ratios);
    current_value(&st->c, compute_primary_current(&st->c, e.time), &out[i]);
    // Must follow current_value, which sets kind from the sign of the speed; the event's own kind
    // replaces it.
    out[i].kind = (uint8_t)e.kind;
    out[i].time = tc_local_seconds(e.time, st->shift);
    core = e.time + kCurrentNext;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_secondary_currents(const TcSecondaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                      int32_t *ratios)
{
  in_batches<TcCurrentEvent>(
      tc_core_time(start, st->shift), count, kSecondaryCurrentNext,
      [&](uint32_t core, TcCurrentEvent *batch, int n) { next_secondary_currents(&st->s, core, batch, n, ratios); },
      [&](const TcCurrentEvent &e, int k) {
        // Called first for speed and direction, since the kind it derives from the sign is then
        // overwritten by the event's.
        current_value(st->s.flood_direction, st->s.ebb_direction, e.speed, &out[k]);
        out[k].kind = (uint8_t)e.kind;
        out[k].time = tc_local_seconds(e.time, st->shift);
      });
  return QMX_SUCCESS;
}

QMX_Status TC_next_primary_rotaries(const TcPrimaryRotary *st, int32_t start, CurrentValue *out, int count,
                                    int32_t *ratios)
{
  uint32_t core = tc_core_time(start, st->shift);
  for (int i = 0; i < count; ++i) {
    TcRotaryEvent e;
    next_primary_rotary(&e, &st->r, core, ratios);
    // The event's kind is stored as it is, not passed through identify_rotary as the sampled array
    // does.
    out[i].kind = (uint8_t)e.kind;
    out[i].time = tc_local_seconds(e.time, st->shift);
    rotary_value({e.direction, e.speed}, &out[i]);
    core = e.time + kCurrentNext;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_secondary_rotaries(const TcSecondaryCurrent *st, int32_t start, CurrentValue *out, int count,
                                      int32_t *ratios)
{
  // Later batches start kCurrentNext after the last event, not the shorter gap used for secondary
  // currents.
  in_batches<TcRotaryEvent>(
      tc_core_time(start, st->shift), count, kCurrentNext,
      [&](uint32_t core, TcRotaryEvent *batch, int n) { next_secondary_rotaries(&st->s, core, batch, n, ratios); },
      [&](const TcRotaryEvent &e, int k) {
        out[k].kind = (uint8_t)e.kind;
        out[k].time = tc_local_seconds(e.time, st->shift);
        rotary_value({e.direction, e.speed}, &out[k]);
      });
  return QMX_SUCCESS;
}

// There is no station shift here. A t before the epoch is raised to core 0, so the search starts
// at the epoch; one beyond 32 bits fails with the same status as a failed search. instant is
// written only on success.
QMX_Status TC_next_moon_phase(int64_t t, int64_t *instant, int *kind)
{
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  if (core < 0) core = 0;
  if (core > 0xFFFFFFFFLL) return 0x1001Du;
  uint32_t found;
  if (next_moon_phase((uint32_t)core, &found, kind) != 0) return 0x1001Du;
  *instant = (int64_t)found + TC_EPOCH_2000;
  return QMX_SUCCESS;
}

QMX_Status TC_previous_moon_phase(int64_t t, int64_t *instant, int *kind)
{
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  // A start before the epoch is refused, not raised to 0 as in the forward search, because core
  // time has nothing earlier to look back into.
  if (core < 0 || core > 0xFFFFFFFFLL) return 0x1001Du;
  uint32_t found;
  if (previous_moon_phase((uint32_t)core, &found, kind) != 0) return 0x1001Du;
  *instant = (int64_t)found + TC_EPOCH_2000;
  return QMX_SUCCESS;
}

// There is no status to return, so both ends are clamped: a t ten seconds before the epoch gives
// the fraction at core 0, and one past the range gives that of the last core second.
int32_t TC_moon_phase_fraction(int64_t t)
{
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  if (core < 0) core = 0;
  if (core > 0xFFFFFFFFLL) core = 0xFFFFFFFFLL;
  return moon_phase_fraction((uint32_t)core);
}
