// Core bridge: time scales, units and chunked arrays.
#include "tides/tc_bridge.h"

#include <cstdlib>

#include "tides/tc_fixed.h"

namespace {

// Connects the public interface, which works in local seconds and floating-point units, to the
// fixed-point core, which counts unsigned 32-bit seconds from its 2000 epoch and returns
// thousandths. The array functions cut a series into chunks that fit the caller's scratch buffer,
// and the event functions search from one extreme to the next. Tide and current times are shifted
// by the station's offset on the way in and back on the way out. The moon functions take 64-bit
// times without a station shift and check or clamp the range themselves.
constexpr uint32_t kTideNext = 10800;
// Seconds added to an event before looking for the next one, so that the search does not find it
// again: one hour for currents, three for tides.
constexpr uint32_t kCurrentNext = 3600;

void current_value(const TcCurrent *c, int32_t v, CurrentValue *out) {
  // The speed keeps its sign here: -1500 gives -1.5 with kind 5 and the ebb direction. Zero counts
  // as flood.
  out->speed = v * 0.001;
  if (v >= 0) {
    out->kind = 4;
    out->direction = c->flood_direction;
  } else {
    out->kind = 5;
    out->direction = c->ebb_direction;
  }
  // Below 0.1 in size the direction is dropped, but the kind stays: -99 is still ebb.
  if (std::abs(v) < 100) out->direction = 0.0;
}

}  // namespace

uint32_t tc_core_time(int32_t local_seconds, int32_t shift) {
  // The subtraction is done in 64 bits so that it cannot overflow. A time before the epoch wraps
  // to a very large core time, so callers must check the range first.
  return (uint32_t)((int64_t)local_seconds - shift - (int64_t)TC_EPOCH_2000);
}

int32_t tc_local_seconds(uint32_t core, int32_t shift) {
  // Inverse of tc_core_time for the same shift. The sum has to fit signed 32 bits, which end in
  // January 2038, while core times run further.
  return (int32_t)((int64_t)core + shift + (int64_t)TC_EPOCH_2000);
}

QMX_Status TC_compute_primary_tide_array(const TcPrimaryTide *st, int32_t start, int32_t step,
                                         int count, TideValue *out, int32_t *scratch) {
  for (int done = 0; done < count;) {
    // At most TC_CHUNK values at a time, so scratch needs no more room than that however large
    // count is. A count of zero writes nothing and still succeeds.
    int n = count - done < TC_CHUNK ? count - done : TC_CHUNK;
    int32_t t = start + done * step;
    compute_primary_tide_array(&st->h, tc_core_time(t, st->shift), (uint32_t)step, n, scratch);
    for (int i = 0; i < n; ++i) {
      // Times are local seconds, not hhmmss, and the kind is left for the caller to set.
      out[done + i].time = t + i * step;
      out[done + i].height = scratch[i] * 0.001;
    }
    done += n;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_compute_secondary_tide_array(const TcSecondaryTide *st, int32_t start,
                                           int32_t step, int count, TideValue *out,
                                           int32_t *scratch, int32_t *ratios) {
  for (int done = 0; done < count;) {
    int n = count - done < TC_CHUNK ? count - done : TC_CHUNK;
    int32_t t = start + done * step;
    // Differs from the primary version only in the core routine, which also needs ratios as a
    // second work buffer.
    compute_secondary_tide_array(&st->s, tc_core_time(t, st->shift), (uint32_t)step, n, scratch,
                                 ratios);
    for (int i = 0; i < n; ++i) {
      out[done + i].time = t + i * step;
      out[done + i].height = scratch[i] * 0.001;
    }
    done += n;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_compute_primary_current_array(const TcPrimaryCurrent *st, int32_t start,
                                            int32_t step, int count, CurrentValue *out,
                                            int32_t *scratch) {
  for (int done = 0; done < count;) {
    int n = count - done < TC_CHUNK ? count - done : TC_CHUNK;
    int32_t t = start + done * step;
    compute_primary_current_array(&st->c, tc_core_time(t, st->shift), (uint32_t)step, n, scratch);
    for (int i = 0; i < n; ++i) {
      out[done + i].time = t + i * step;
      // Sets speed, kind and direction together from the signed value.
      current_value(&st->c, scratch[i], &out[done + i]);
    }
    done += n;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_primary_tides(const TcPrimaryTide *st, int32_t start, TideValue *out,
                                 int count, int32_t *ratios) {
  uint32_t core = tc_core_time(start, st->shift);
  for (int i = 0; i < count; ++i) {
    TcExtreme e;
    next_primary_tide(&e, &st->h, core, ratios);
    out[i].kind = (uint8_t)e.kind;
    out[i].time = tc_local_seconds(e.time, st->shift);
    // The extreme supplies only kind and time, so the height is computed again at that time.
    out[i].height = compute_primary_tide(&st->h, e.time) * 0.001;
    core = e.time + kTideNext;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_secondary_tides(const TcSecondaryTide *st, int32_t start, TideValue *out,
                                   int count, int32_t *ratios) {
  uint32_t core = tc_core_time(start, st->shift);
  TcTideEvent batch[TC_BATCH];
  for (int done = 0; done < count;) {
    int n = count - done < TC_BATCH ? count - done : TC_BATCH;
    // The core finds a whole batch in one call and spaces the events within it. The gap is added
    // here only between batches.
    next_secondary_tides(&st->s, core, batch, n, ratios);
    for (int i = 0; i < n; ++i) {
      out[done + i].kind = (uint8_t)batch[i].kind;
      out[done + i].time = tc_local_seconds(batch[i].time, st->shift);
      out[done + i].height = batch[i].height * 0.001;
    }
    // The loop runs only with events left to find, so n is at least 1 and the index is valid.
    core = batch[n - 1].time + kTideNext;
    done += n;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_primary_currents(const TcPrimaryCurrent *st, int32_t start,
                                    CurrentValue *out, int count, int32_t *ratios) {
  uint32_t core = tc_core_time(start, st->shift);
  for (int i = 0; i < count; ++i) {
    TcExtreme e;
    next_primary_current(&e, &st->c, core, ratios);
    current_value(&st->c, compute_primary_current(&st->c, e.time), &out[i]);
    // Must come after current_value, which writes kind 4 or 5 by the sign. Here that is replaced
    // by the kind of the event, while the direction is kept.
    out[i].kind = (uint8_t)e.kind;
    out[i].time = tc_local_seconds(e.time, st->shift);
    core = e.time + kCurrentNext;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_next_moon_phase(int64_t t, int64_t *instant, int *kind) {
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  // A time before the epoch starts at the epoch, so the answer is the first phase the core can
  // give.
  if (core < 0) core = 0;
  // Past this the cast to 32 bits would wrap back to the epoch and find a phase of the wrong year.
  if (core > 0xFFFFFFFFLL) return 0x1001Du;
  uint32_t found;
  if (next_moon_phase((uint32_t)core, &found, kind) != 0) return 0x1001Du;
  *instant = (int64_t)found + TC_EPOCH_2000;
  return QMX_SUCCESS;
}

QMX_Status TC_previous_moon_phase(int64_t t, int64_t *instant, int *kind) {
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  // Unlike the forward search, a time before the epoch fails: no earlier phase can be expressed in
  // core time.
  if (core < 0 || core > 0xFFFFFFFFLL) return 0x1001Du;
  uint32_t found;
  if (previous_moon_phase((uint32_t)core, &found, kind) != 0) return 0x1001Du;
  *instant = (int64_t)found + TC_EPOCH_2000;
  return QMX_SUCCESS;
}

int32_t TC_moon_phase_fraction(int64_t t) {
  int64_t core = t - (int64_t)TC_EPOCH_2000;
  // There is no status to return, so times outside the core's range take the value at its nearer
  // end.
  if (core < 0) core = 0;
  if (core > 0xFFFFFFFFLL) core = 0xFFFFFFFFLL;
  return moon_phase_fraction((uint32_t)core);
}
