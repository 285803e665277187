// Admiralty-type height engine in integers: widened constituents, shallow-
// water terms and the high and low water search.
#include "tides/prediction/tc_ba_core.h"

#include "tides/prediction/tc_fixed.h"

// Ratios are 16.16, so 65536 keeps the constant's own amplitude. Offsets are fractions of a turn:
// 62805 is 65536 - 2731, about 15 degrees back, the opposite of the 2731 rows. Row i becomes
// terms[i] and then ready[k][i], so sizes and order must stay in step.
const BaElement ba_m2_elements[BA_M2_ELEMENTS] = {
    {0, 0, 0, 65536},     {0, 16, 60075, 1661}, {0, 17, 60075, 2003}, {0, 12, 62805, 12548},
    {0, 13, 62805, 2383}, {0, 32, 2731, 484},   {0, 15, 2731, 1853},
};
const BaElement ba_s2_elements[BA_S2_ELEMENTS] = {
    {1, 1, 0, 65536},
    {1, 18, 0, 3841},
    {1, 14, 0, 17836},
};
const BaElement ba_simple_elements[BA_SIMPLE_ELEMENTS] = {
    {2, 2, 0, 65536}, {2, 40, 0, 1271}, {2, 11, 0, 21688}, {2, 42, 0, 933},   {2, 22, 0, 3664},
    {3, 3, 0, 65536}, {3, 28, 0, 1661}, {3, 38, 0, 2003},  {3, 10, 0, 12548}, {3, 33, 0, 2384},
};

namespace {

constexpr uint32_t kCoarseStep = 600;
constexpr uint32_t kLookAhead = 10800;
constexpr uint32_t kSearchLimit = 144000;
constexpr uint32_t kBracket = 180;
constexpr uint32_t kNextSearch = 10800;

enum { HIGH = 0, LOW = 1, NONE = 6 };

// Needs tb->table and tb->meridian filled beforehand. The meridian is subtracted modulo 2^32, so a
// negative one moves the instant later; node_time is what ba_refresh measures from.
void set_node_data(BaTables *tb, uint32_t t)
{
  int32_t v[TC_CORRECTIONS];
  compute_global_tide_data(v, t - (uint32_t)tb->meridian);
  for (int k = 0; k < 3; ++k) {
    TcHarmonic h{tb->table[k].base, tb->table[k].count, tb->table[k].terms, tb->meridian};
    set_tide_data(&h, v, tb->ready[k]);
  }
  tb->node_time = t;
}

}  // namespace

void build_single_table(const BaTideParams *p, TcTerm *terms, const BaElement *el, int count)
{
  for (int i = 0; i < count; ++i) {
    uint32_t a = p->constituents[el[i].group].amplitude;
    terms[i].constituent = (uint16_t)el[i].constituent;
    terms[i].phase = (int32_t)el[i].phase_offset + p->constituents[el[i].group].phase;
    // Adding 32768 rounds to the nearest millimetre: 1000 mm at ratio 12548 gives 12580768 >> 16 =
    // 191.
    terms[i].amplitude = (uint16_t)(((uint64_t)a * el[i].ratio + 32768) >> 16);
  }
}

void sum_ba_components(const BaTermTable *table, const TcReadyTerm *node, uint32_t t, int32_t *sine, int32_t *cosine)
{
  // The base level enters the cosine sum alone. It is zero for the M2 and S2 tables, so their two
  // sums form a pure vector that can be turned into one wave.
  int64_t c = (int64_t)table->base * TC_ONE, s = 0;
  for (int i = 0; i < table->count; ++i) {
    uint32_t a = compute_angle(table->terms[i].constituent, node[i].phase, t);
    c += fixed_multiply(node[i].amplitude, fixed_positive_cos(a));
    s += fixed_multiply(node[i].amplitude, fixed_positive_sin(a));
  }
  *cosine = (int32_t)c;
  *sine = (int32_t)s;
}

// The table entries point into tb's own term arrays, so a copied BaTables would still refer to the
// original. set_node_data comes last because it reads the tables and the meridian.
void ba_build_tables(const BaTideParams *p, uint32_t t, BaTables *tb)
{
  build_single_table(p, tb->m2, ba_m2_elements, BA_M2_ELEMENTS);
  build_single_table(p, tb->s2, ba_s2_elements, BA_S2_ELEMENTS);
  build_single_table(p, tb->diurnal, ba_simple_elements, BA_SIMPLE_ELEMENTS);
  tb->table[0] = {0, BA_M2_ELEMENTS, tb->m2};
  tb->table[1] = {0, BA_S2_ELEMENTS, tb->s2};
  tb->table[2] = {(int16_t)(p->mean + p->thirteenth), BA_SIMPLE_ELEMENTS, tb->diurnal};
  tb->meridian = p->meridian;
  set_node_data(tb, t);
}

void ba_refresh(BaTables *tb, uint32_t t)
{
  // The difference is unsigned: a t before node_time wraps to a huge value and also recomputes,
  // which lets callers step backwards.
  if (t - tb->node_time > TC_REFRESH) set_node_data(tb, t);
}

// Adds the M2 and S2 vectors into one wave of radius r and angle theta, then doubles and triples
// theta for the shallow-water terms. For r of 2000 mm, rm is 2.0 and r2 is 4.0 in 16.16, so an
// amplitude of 5 in constituents[4] gives 20 mm times its cosine, and in constituents[5] 40 mm
// times its cosine.
int64_t compute_ba_tide(const BaTideParams *p, const BaTables *tb, uint32_t t)
{
  int32_t cm, sm, cs, ss;
  sum_ba_components(&tb->table[0], tb->ready[0], t, &sm, &cm);
  sum_ba_components(&tb->table[1], tb->ready[1], t, &ss, &cs);
  uint32_t theta;
  int32_t r;
  cartesian_to_polar(cm + cs, -(sm + ss), &theta, &r);
  int32_t rm = r >= 0 ? (r + 500) / 1000 : -((500 - r) / 1000);
  int32_t r2 = fixed_square(rm);
  // Shallow-water amplitudes are per square and cubic metre of range; the
  // products are formed in 64 bits and kept to 32 as the data allow.
  int32_t q4 = fixed_multiply((int32_t)((int64_t)r2 * p->constituents[4].amplitude),
                              fixed_positive_cos((uint32_t)p->constituents[4].phase + 2 * theta));
  int32_t q6 = fixed_multiply((int32_t)((int64_t)fixed_multiply(rm, r2) * p->constituents[5].amplitude),
                              fixed_positive_cos((uint32_t)p->constituents[5].phase + 3 * theta));
  int64_t h = (int64_t)cm + cs + q4 + q6 + (int64_t)tb->table[2].base * TC_ONE;
  // The third table needs no sine, and adding straight into h keeps 64 bits where
  // sum_ba_components would narrow the total to 32.
  const BaTermTable &d = tb->table[2];
  for (int i = 0; i < d.count; ++i)
    h += fixed_multiply(tb->ready[2][i].amplitude,
                        fixed_positive_cos(compute_angle(d.terms[i].constituent, tb->ready[2][i].phase, t)));
  return h;
}

// Halves go away from zero on both sides: 98304 (1.5 mm) gives 2 and -98304 gives -2.
int32_t ba_round_mm(int64_t h) { return (int32_t)(h >= 0 ? (h + 32768) / 65536 : -((32768 - h) / 65536)); }

int32_t ba_compute_primary_tide(const BaTideParams *p, uint32_t t)
{
  BaTables tb;
  ba_build_tables(p, t, &tb);
  return ba_round_mm(compute_ba_tide(p, &tb, t));
}

void ba_compute_primary_tide_array(const BaTideParams *p, uint32_t t, uint32_t step, int count, int32_t *values)
{
  BaTables tb;
  ba_build_tables(p, t, &tb);
  for (int i = 0; i < count; ++i, t += step) {
    ba_refresh(&tb, t);
    values[i] = ba_round_mm(compute_ba_tide(p, &tb, t));
  }
}

namespace {

int32_t height_at(const BaTideParams *p, BaTables *tb, uint32_t t)
{
  ba_refresh(tb, t);
  return ba_round_mm(compute_ba_tide(p, tb, t));
}

}  // namespace

// mid and vmid are written even when the result is false, and the search then uses them to shrink
// its bracket. Ties count as an extreme, so equal millimetre heights still close in.
bool has_extreme(const BaTideParams *p, BaTables *tb, uint32_t a, uint32_t b, int32_t va, int32_t vb, uint32_t *mid,
                 int32_t *vmid, int kind)
{
  *mid = a + (b - a) / 2;
  *vmid = height_at(p, tb, *mid);
  if (kind == HIGH) return *vmid >= va && *vmid >= vb;
  if (kind == LOW) return *vmid <= va && *vmid <= vb;
  return false;
}

void ba_next_primary_tide(BaEvent *ev, const BaTideParams *p, uint32_t t)
{
  BaTables tb;
  ba_build_tables(p, t, &tb);
  uint32_t t0 = t, limit = t + kSearchLimit, t1 = t;
  int32_t h0 = height_at(p, &tb, t0), h1 = h0;
  bool found = false;
  // Heights are whole millimetres, so near a stand several steps can show no change; the first
  // change tells rising from falling.
  while (t1 < limit) {
    t1 += kCoarseStep;
    h1 = height_at(p, &tb, t1);
    if (h1 != h0) {
      found = true;
      break;
    }
  }
  if (!found) {
    *ev = {NONE, t1};
    return;
  }
  int kind = h0 >= h1 ? LOW : HIGH;
  uint32_t t2 = t1 + kLookAhead;
  int32_t h2 = height_at(p, &tb, t2);
  // Strides three hours at a time while the height keeps moving the same way. For heights 1200,
  // 1210, 2500, 2300 it stops with 1210, 2500 and 2300 held, the high lying between t0 and t2.
  while (h2 != h1 && ((h1 < h0 && h2 < h1) || (h1 > h0 && h2 > h1)) && t2 < limit) {
    t0 = t1, h0 = h1, t1 = t2, h1 = h2;
    t2 = t1 + kLookAhead;
    h2 = height_at(p, &tb, t2);
  }
  if (t2 >= limit) {
    *ev = {NONE, t2};
    return;
  }
  // Throughout, h1 is at least as extreme as h0 and h2. Each pass either makes a more extreme
  // midpoint the new t1 or pulls the ends in towards t1.
  while (t2 - t0 > kBracket) {
    uint32_t m;
    int32_t hm;
    if (has_extreme(p, &tb, t0, t1, h0, h1, &m, &hm, kind)) {
      t2 = t1, h2 = h1, t1 = m, h1 = hm;
      continue;
    }
    t0 = m, h0 = hm;
    if (has_extreme(p, &tb, t1, t2, h1, h2, &m, &hm, kind)) {
      t0 = t1, h0 = h1, t1 = m, h1 = hm;
    } else {
      t2 = m, h2 = hm;
    }
  }
  // Vertex of a parabola through the three heights, with t1 - t0 as the spacing. Heights 1000,
  // 1003, 1002 at 60 s give -2 / -4 = 0.5, times 30 s, so 15 s after t1. Three equal heights make
  // den zero and t1 stands.
  int32_t den = h0 + h2 - 2 * h1;
  if (den != 0) {
    int64_t q = (int64_t)fixed_divide(h0 - h2, den) * (int32_t)((t1 - t0) / 2);
    int64_t sec = q >= 0 ? (q + 32768) / 65536 : -((32768 - q) / 65536);
    t1 = (uint32_t)((int64_t)t1 + sec);
  }
  *ev = {kind, t1};
}

// scratch is refilled for each chunk, so it needs room for the smaller of count and TC_CHUNK. The
// kind field of out is left as the caller had it.
QMX_Status TC_ba_compute_primary_tide_array(const BaTideParams *p, int32_t start, int32_t step, int count,
                                            TideValue *out, int32_t *scratch)
{
  for (int done = 0; done < count;) {
    int n = count - done < TC_CHUNK ? count - done : TC_CHUNK;
    int32_t t = start + done * step;
    ba_compute_primary_tide_array(p, tc_core_time(t, p->shift), (uint32_t)step, n, scratch);
    for (int i = 0; i < n; ++i) {
      out[done + i].time = t + i * step;
      out[done + i].height = scratch[i] * 0.001;
    }
    done += n;
  }
  return QMX_SUCCESS;
}

QMX_Status TC_ba_next_primary_tides(const BaTideParams *p, int32_t start, TideValue *out, int count)
{
  uint32_t t = tc_core_time(start, p->shift);
  for (int i = 0; i < count; ++i) {
    BaEvent ev;
    ba_next_primary_tide(&ev, p, t);
    // A search that gave up is stored too, as kind 6 with the time and height where it stopped,
    // and the next search goes on from there; the status is still success.
    out[i].kind = (uint8_t)ev.kind;
    out[i].time = tc_local_seconds(ev.time, p->shift);
    out[i].height = ba_compute_primary_tide(p, ev.time) * 0.001;
    t = ev.time + kNextSearch;
  }
  return QMX_SUCCESS;
}
