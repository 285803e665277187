// The admiralty-type height engine: four harmonic constants widened into
// twenty constituents, shallow-water corrections from the combined
// semi-diurnal tide, and the search for high and low waters. Core time and
// millimetres; reached through the two TC_ba_ entries of the bridge.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "tides/prediction/tc_bridge.h"
#include "tides/prediction/tc_constituents.h"

// One row of the element tables: the constant it is taken from (0 M2, 1 S2,
// 2 K1, 3 O1), the constituent, the phase offset (16.16 turns) and the
// amplitude ratio (16.16).
struct BaElement {
  uint32_t group;
  uint32_t constituent;
  uint32_t phase_offset;
  uint32_t ratio;
};
static_assert(sizeof(BaElement) == 16);

constexpr int BA_M2_ELEMENTS = 7;
constexpr int BA_S2_ELEMENTS = 3;
constexpr int BA_SIMPLE_ELEMENTS = 10;
extern const BaElement ba_m2_elements[BA_M2_ELEMENTS];
extern const BaElement ba_s2_elements[BA_S2_ELEMENTS];
extern const BaElement ba_simple_elements[BA_SIMPLE_ELEMENTS];

// A standard port's parameters of one date, as the engine takes them.
struct TcBATideParams {
  int16_t mean;        // millimetres
  int16_t thirteenth;  // x 1000
  struct {
    int32_t phase;       // 16.16 turns
    uint16_t amplitude;  // millimetres
  } constituents[6];
  int32_t meridian;  // seconds
  int32_t shift;     // local offset minus meridian, seconds
};
using BaTideParams = TcBATideParams;

// A term table: base level (mm), count and terms.
struct BaTermTable {
  int16_t base;
  int32_t count;
  TcTerm *terms;
};

// The three term tables of a station with their ready terms (node data)
// and the time the node data were computed for.
struct BaTables {
  TcTerm m2[BA_M2_ELEMENTS], s2[BA_S2_ELEMENTS], diurnal[BA_SIMPLE_ELEMENTS];
  BaTermTable table[3];
  TcReadyTerm ready[3][BA_SIMPLE_ELEMENTS];
  uint32_t node_time;
  int32_t meridian;
};

// High water 0, low water 1, none 6; core time.
struct BaEvent {
  int32_t kind;
  uint32_t time;
};

void build_single_table(const BaTideParams *constants, TcTerm *terms, const BaElement *elements, int count);
void sum_ba_components(const BaTermTable *table, const TcReadyTerm *node, uint32_t t, int32_t *sine, int32_t *cosine);
// Height in 16.16 millimetres (64 bits: large mean levels stay exact).
int64_t compute_ba_tide(const BaTideParams *constants, const BaTables *tables, uint32_t t);
// Builds the tables and their node data at t.
void ba_build_tables(const BaTideParams *params, uint32_t t, BaTables *tables);
// Node data recomputed when t has moved more than 1800 s since the last time.
void ba_refresh(BaTables *tables, uint32_t t);
int32_t ba_round_mm(int64_t h);
int32_t ba_compute_primary_tide(const BaTideParams *params, uint32_t t);
void ba_compute_primary_tide_array(const BaTideParams *params, uint32_t t, uint32_t step, int count, int32_t *values);
bool has_extreme(const BaTideParams *params, BaTables *tables, uint32_t a, uint32_t b, int32_t va, int32_t vb,
                 uint32_t *mid, int32_t *vmid, int kind);
void ba_next_primary_tide(BaEvent *event, const BaTideParams *params, uint32_t t);

// Bridge: local seconds in and out, metres; the shift is the parameters'.
QMX_Status TC_ba_compute_primary_tide_array(const BaTideParams *params, int32_t start, int32_t step, int count,
                                            TideValue *out, int32_t *scratch);
QMX_Status TC_ba_next_primary_tides(const BaTideParams *params, int32_t start, TideValue *out, int count);
