// Current stations of a published harmonic data set, written as station
// records into a port database and predicted through the whole path (port
// database, loader, front end, bridge, cores), against a plain
// double-precision harmonic sum fed with the same constants and the data
// set's own yearly node factors and equilibrium arguments. The data set is
// read with libtcd; without it (or its data file) the tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "chart/ports/sx_services.h"
#include "chart/tests/sx_fixture.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/utilities/smartcpy.h"
#include "tides/windows/tca_window_desc.h"
#include "tides/windows/tca_windows.h"
#include "tides/tides.h"

#ifdef PLOTTER_HAVE_TCD
#include <tcd.h>
#endif

namespace {

#ifdef PLOTTER_HAVE_TCD

constexpr double kPi = 3.14159265358979323846;
const char kDataFile[] = "/usr/share/xtide/harmonics-dwf-20191229-free.tcd";
constexpr int kYear = 2019;
constexpr int32_t kUtcYear = 1546300800;   // 2019-01-01 00:00 UTC
constexpr int32_t kUtcMonth = 1559347200;  // 2019-06-01 00:00 UTC
constexpr int kDays = 30;

bool OpenData()
{
  static int state = -1;
  if (state < 0) state = open_tide_db(const_cast<char *>(kDataFile)) ? 1 : 0;
  return state == 1;
}

// M1 is left out on both sides: the data set's yearly nodal angle for it is
// only right in the middle of the year (see the table check below), and the
// check here is of the prediction path.
bool Compared(uint32_t c) { return std::strcmp(get_constituent(c), "M1") != 0; }

// One station of the data set with the engine row of each constituent.
struct Station {
  TIDE_RECORD r;
  bool square;           // amplitudes in knots squared
  std::vector<int> row;  // engine row per data set constituent, -1 none
};

Station Find(const char *name)
{
  Station s{};
  int n = find_station(const_cast<char *>(name));
  EXPECT_GE(n, 0) << name;
  read_tide_record(n, &s.r);
  s.square = std::strstr(get_level_units(s.r.level_units), "^2") != nullptr;
  DB_HEADER_PUBLIC h = get_tide_db_header();
  for (uint32_t c = 0; c < h.constituents; ++c) {
    int row = -1;
    for (int k = 0; k < TC_CONSTITUENTS && row < 0; ++k)
      if (std::fabs(tc_constituent_speed(k) - get_speed(c)) < 2e-6) row = k;
    s.row.push_back(row);
  }
  return s;
}

// The plain harmonic sum in the station's units (knots) at UTC seconds t.
double Predict(const Station &s, double t)
{
  DB_HEADER_PUBLIC h = get_tide_db_header();
  int y = kYear - h.start_year;
  double sum = s.r.datum_offset;
  for (uint32_t c = 0; c < h.constituents; ++c) {
    if (s.r.amplitude[c] == 0 || !Compared(c)) continue;
    double arg = get_speed(c) * (t - kUtcYear) / 3600.0 + get_equilibrium(c, y) - s.r.epoch[c];
    sum += s.r.amplitude[c] * get_node_factor(c, y) * std::cos(arg * kPi / 180.0);
  }
  if (s.square) return sum < 0 ? -std::sqrt(-sum) : std::sqrt(sum);
  return sum;
}

// ---- Station records as the port database holds them -----------------------------------------

chartwriter::Bytes &F32(chartwriter::Bytes &b, double v)
{
  float f = (float)v;
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return b.u32(u);
}

// The constituent pairs of a station in engine rows, phases referred to
// the record's meridian; a knots-squared station's mean goes into the sum
// as a constant term (row 65) so that the square root takes it in.
std::vector<std::pair<double, double>> Pairs(const Station &s, int meridian_minutes, double *mean)
{
  std::vector<std::pair<double, double>> pairs(TC_CONSTITUENTS, {0.0, 0.0});
  DB_HEADER_PUBLIC h = get_tide_db_header();
  for (uint32_t c = 0; c < h.constituents; ++c) {
    if (s.r.amplitude[c] == 0 || !Compared(c)) continue;
    EXPECT_GE(s.row[c], 0) << get_constituent(c);
    if (s.row[c] < 0) continue;
    double phase = s.r.epoch[c] + get_speed(c) * meridian_minutes / 60.0;
    pairs[s.row[c]] = {s.r.amplitude[c], std::fmod(phase, 360.0)};
  }
  *mean = s.r.datum_offset;
  if (s.square) {
    pairs[65] = {std::fabs(*mean), *mean < 0 ? 180.0 : 0.0};
    *mean = 0.0;
  }
  size_t used = 0;
  for (size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].first != 0) used = k + 1;
  pairs.resize(used);
  return pairs;
}

// A tide station's record in feet (unit code 1) or in metres.
std::vector<uint8_t> TideRecord(const Station &s, int meridian, double unit)
{
  chartwriter::Bytes b;
  b.u16(0).u16((uint16_t)(int16_t)meridian).zeros(12 + 16);
  double mean;
  auto pairs = Pairs(s, meridian, &mean);
  F32(b, mean * unit);
  for (auto [amp, phase] : pairs) F32(F32(b, amp * unit), phase);
  return b.b;
}

std::vector<uint8_t> CurrentRecord(const Station &major, const Station *minor, int meridian, size_t pad = 0)
{
  chartwriter::Bytes b;
  b.u16(0).u16((uint16_t)(int16_t)meridian).zeros(16);
  F32(b, major.r.max_direction);
  b.zeros(12);
  F32(b, major.r.min_direction);
  double mean, minor_mean = 0;
  auto a = Pairs(major, meridian, &mean);
  std::vector<std::pair<double, double>> m;
  if (minor != nullptr) {
    m = Pairs(*minor, meridian, &minor_mean);
    size_t n = std::max({a.size(), m.size(), pad});
    a.resize(n, {0.0, 0.0});
    m.resize(n, {0.0, 0.0});
  }
  F32(b, mean);
  for (auto [amp, phase] : a) F32(F32(b, amp), phase);
  if (minor != nullptr) {
    F32(b, minor_mean);
    for (auto [amp, phase] : m) F32(F32(b, amp), phase);
  }
  return b.b;
}

double Minutes(int32_t hhmm)
{
  int32_t a = std::abs(hhmm);
  return (hhmm < 0 ? -1 : 1) * (a / 100 * 60 + a % 100);
}

std::vector<uint8_t> SubordinateRecord(const Station &s, int meridian)
{
  chartwriter::Bytes b;
  b.u16(0).u16((uint16_t)(int16_t)meridian);
  F32(b, Minutes(s.r.flood_begins));
  F32(b, Minutes(s.r.max_time_add));
  F32(b, Minutes(s.r.ebb_begins));
  F32(b, Minutes(s.r.min_time_add));
  F32(b, s.r.max_level_multiply);
  F32(b, s.r.min_level_multiply);
  b.zeros(16);
  F32(b, s.r.max_direction);
  b.zeros(12);
  F32(b, s.r.min_direction);
  return b.b;
}

// A port database of current records, bound to a context; entry k of the
// item's table lies at data offset 12 + 6k.
struct Database {
  SerrindexContext ctx;
  int32_t item = 0;
  explicit Database(const std::vector<sxwriter::Record> &records, int32_t code = SX_ITEM_CURRENTS)
  {
    sxwriter::Database db = Catalogue();
    db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {14, 1}}));
    db.extra.push_back(sxwriter::RecordTable((uint16_t)code, records));
    db.extra.push_back(sxwriter::CommonData({{0, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}}}));
    sxwriter::Site site = PortSite("STATION", 0, 0, code == SX_ITEM_TIDES ? 17 : 25);
    site.services.push_back({(uint16_t)(code == SX_ITEM_TIDES ? 4 : 1), 12});  // entry 0 by port code
    db.sites.push_back(site);
    EXPECT_EQ(BindAsFile(&ctx, db), QMX_SUCCESS);
    EXPECT_EQ(sx_GetItemId(&ctx, code, &item), QMX_SUCCESS);
  }
  QMX_Status Load(TcStationRecord *st, int k, int32_t local_offset)
  {
    uint32_t format = 0, length = 0, word = 0, reference = 0, entry = 12 + 6 * k;
    QMX_Status s = sx_GetPortServiceDataInfo(&ctx, item, entry, &format, &length, &word, &reference);
    if (s != QMX_SUCCESS) return s;
    tc_InitGlobalsStruct(st, local_offset);
    uint16_t f = (uint16_t)format;
    if (item == 4) return tc_NOAATideDataLoad(st, &ctx, item, entry, reference, length, &f);
    return tc_NOAACurrentDataLoad(st, &ctx, item, entry, reference, length, &f);
  }
};

int32_t Date(int32_t utc_day, int32_t local_offset)
{
  int32_t date, time;
  ut_time2date(utc_day + 43200, &date, &time, local_offset);
  return date;
}

// UTC seconds of a local date and time of day.
double Utc(int32_t date, int32_t time, int32_t local_offset)
{
  int32_t s;
  if (ut_timeofstosecs(time) < 0 || time >= 240000) {
    ut_date2time(local_offset, date, 0, &s);
    return s + ut_timeofstosecs(time);
  }
  ut_date2time(local_offset, date, time, &s);
  return s;
}

// Events of the predictor by a dense search at 30 s: slacks at the zero
// crossings, maxima where the signed value turns.
struct Event {
  int kind;
  double time;
  double value;
};

std::vector<Event> DenseEvents(const std::function<double(double)> &f, double from, double to)
{
  std::vector<Event> out;
  const double h = 30.0;
  double p = f(from - h), v = f(from);
  for (double t = from; t < to; t += h) {
    double n = f(t + h);
    if ((v < 0) != (n < 0))
      out.push_back({v < 0 ? TC_SLACK_BEFORE_FLOOD : TC_SLACK_BEFORE_EBB, t + h * v / (v - n), 0});
    double d0 = v - p, d1 = n - v;
    if ((d0 > 0 && d1 <= 0) || (d0 < 0 && d1 >= 0)) {
      double denom = p - 2 * v + n, x = denom != 0 ? 0.5 * (p - n) / denom : 0;
      out.push_back({d0 > 0 ? TC_MAX_FLOOD : TC_MAX_EBB, t + x * h, v});
    }
    p = v;
    v = n;
  }
  return out;
}

const Event *Nearest(const std::vector<Event> &events, int kind, double t)
{
  const Event *best = nullptr;
  for (const Event &e : events)
    if (e.kind == kind && (best == nullptr || std::fabs(e.time - t) < std::fabs(best->time - t))) best = &e;
  return best;
}

// Speeds of knots-squared stations are compared as squares, where their
// harmonic sum lives: near a slack the square root turns the sum's last
// hundredth of a knot squared into a tenth of a knot.
struct Errors {
  double range = 0, sum2 = 0, worst = 0;
  int n = 0;
  bool square = false;
  void Add(double got, double want)
  {
    if (square) {
      got *= std::fabs(got);
      want *= std::fabs(want);
    }
    double d = std::fabs(got - want);
    sum2 += d * d;
    worst = std::max(worst, d);
    ++n;
  }
  void Check(const char *what) const
  {
    double rms = std::sqrt(sum2 / n);
    EXPECT_LE(rms, std::max(0.005 * range, 0.01)) << what;
    EXPECT_LE(worst, std::max(0.012 * range, 0.03)) << what;
  }
};

TcScratch scratch;

struct Case {
  const char *name;
  int meridian;      // minutes, of the written record
  int32_t offset;    // the user's local time offset, seconds
  double tolerance;  // event times, seconds (95 % of the events)
};

// The data set's name of each engine row (rows 0-64 by their constituent
// numbers, the compound rows beyond by their speed).
const char *const kRowNames[] = {"M2",   "S2",   "K1",   "O1",  "SA",   "SSA",  "MM",   "MF",   "MSF",  "S1",   "Q1",
                                 "P1",   "N2",   "NU2",  "K2",  "L2",   "2N2",  "MU2",  "T2",   "M4",   "M6",   "M8",
                                 "J1",   "OO1",  "M1",   "M3",  "S4",   "S6",   "2Q1",  "MN4",  "MS4",  "MK3",  "LDA2",
                                 "RHO1", "2MK3", "2SM2", "R2",  "MK4",  "SIG1", "CHI1", "PI1",  "THE1", "PHI1", "PSI1",
                                 "SO1",  "SK3",  "SO3",  "MO3", "2MS6", "2MN6", "MSN6", "2SM6", "MSK6", "2MK5", "2MO5",
                                 "3MK7", "MSN2", "MNS2", "",    "MKS2", "2MN2", "3MS8", "M10",  "SN4",  "KJ2"};

int DataSetConstituent(int n)
{
  DB_HEADER_PUBLIC h = get_tide_db_header();
  for (uint32_t c = 0; c < h.constituents; ++c) {
    if (std::fabs(tc_constituent_speed(n) - get_speed(c)) >= 2e-6) continue;
    if (n < 65 && std::strcmp(get_constituent(c), kRowNames[n]) != 0) continue;
    if (n >= 65 && std::strstr(get_constituent(c), "-") != nullptr) continue;
    return (int)c;
  }
  return -1;
}

// Every engine row against the data set's yearly node factor (middle of
// the year) and equilibrium argument V0 + u (start of the year, u of the
// middle of the year), over several years: the published station constants
// assume these.
TEST(TcReferenceData, ConstituentsAgreeWithThePublishedTables)
{
  if (!OpenData()) GTEST_SKIP() << kDataFile << " not installed";
  DB_HEADER_PUBLIC h = get_tide_db_header();
  int checked = 0;
  for (int year : {2005, 2019, 2031, 2044}) {
    int y = year - h.start_year;
    int days = 0;
    for (int k = 2000; k < year; ++k) days += (k % 4 == 0) ? 366 : 365;
    uint32_t start = (uint32_t)days * 86400u;
    uint32_t middle = start + ((year % 4 == 0) ? 183u : 182u) * 86400u + 43200u;
    int32_t v[TC_CORRECTIONS];
    compute_global_tide_data(v, middle);
    for (int n = 0; n < TC_CONSTITUENTS; ++n) {
      const TcConstituent &row = constituent_table[n];
      if (row.mantissa == 1) continue;
      int c = DataSetConstituent(n);
      if (c < 0) continue;
      double f = v[row.factor_index] / 65536.0;
      uint32_t phase = row.v0 + (uint32_t)v[TC_ANGLE_BASE + row.angle_index];
      double arg = (compute_angle(n, (int32_t)phase, start) & 0xFFFF) * 360.0 / 65536.0;
      double want = get_equilibrium(c, y);
      // The data set takes M1's whole nodal angle at the middle of the year
      // while its V0 runs with the perigee from the start: the yearly value
      // leads the true argument at the start by the perigee's half-year turn.
      if (n == 24) want -= 0.1114040803 * (middle - start) / 86400.0;
      double diff = std::fmod(arg - want + 720.0, 360.0);
      if (diff > 180.0) diff -= 360.0;
      EXPECT_NEAR(f, get_node_factor(c, y), 0.01) << get_constituent(c) << " row " << n << " " << year;
      EXPECT_NEAR(diff, 0.0, 0.5) << get_constituent(c) << " row " << n << " " << year;
      ++checked;
    }
  }
  EXPECT_GT(checked, 4 * 70);
}

TEST(TcReferenceData, ReversingAndSquareRootCurrents)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  const Case cases[] = {
      {"Pollock Rip Channel (Butler Hole), Massachusetts Current", -300, -4 * 3600, 120},
      {"Charleston Harbor (off Fort Sumter), South Carolina Current", 150, 2 * 3600, 120},
      {"Bolivar Roads, Texas Current (14d)", -360, -5 * 3600, 600},
      {"Hell Gate (off Mill Rock), New York Current", -300, 10 * 3600, 120},
      {"Isanotski Strait (False Pass Cannery), Alaska Current", -540, -8 * 3600, 600},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Station s = Find(c.name);
    uint16_t format = s.square ? 0x02 : 0x00;
    Database db({{format, 0, 0, CurrentRecord(s, nullptr, c.meridian)}});
    TcStationRecord st;
    ASSERT_EQ(db.Load(&st, 0, c.offset), TC_OK);
    auto f = [&](double t) { return Predict(s, t); };
    std::vector<Event> dense = DenseEvents(f, kUtcMonth - 86400.0, kUtcMonth + (kDays + 1) * 86400.0);
    Errors values;
    values.square = s.square;
    double lo = 1e9, hi = -1e9;
    for (const Event &e : dense) {
      if (e.kind <= TC_MAX_EBB) {
        double v = s.square ? e.value * std::fabs(e.value) : e.value;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    values.range = hi - lo;
    int events = 0, late = 0;
    for (int d = 0; d < kDays; ++d) {
      int32_t date = Date(kUtcMonth + d * 86400, c.offset);
      std::vector<CurrentValue> v(96);
      ASSERT_EQ(tc_NOAACurrents(&st, 1, date, 0, 24, 5, v.data(), &scratch), TC_OK);
      for (const CurrentValue &x : v) values.Add(x.speed, f(Utc(date, x.time, c.offset)));
      CurrentValue ev[11];
      ASSERT_EQ(tc_NOAADailyCurrents(&st, 1, date, ev, &scratch), TC_OK);
      for (const CurrentValue &e : ev) {
        if (e.kind > 3) continue;
        double t = Utc(date, e.time, c.offset);
        const Event *want = Nearest(dense, e.kind, t);
        ASSERT_NE(want, nullptr);
        // Times are rounded to the minute.
        double dt = std::fabs(want->time - t);
        ++events;
        if (dt > c.tolerance + 30) ++late;
        EXPECT_LT(dt, 3 * 3600.0) << (int)e.kind << " " << date << " " << e.time;
      }
    }
    values.Check("speeds");
    EXPECT_GT(events, kDays * 4);
    EXPECT_LE(late, c.tolerance < 300 ? 0 : events / 20) << "of " << events;
  }
}

// Subordinate stations: their offsets applied to the predictor's own
// reference events, where the engine's interpolation reduces to the plain
// offset: slacks, and the strongest maxima within a day and a quarter.
TEST(TcReferenceData, SubordinateCurrents)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  const char *reference = "Pollock Rip Channel (Butler Hole), Massachusetts Current";
  const char *subordinates[] = {"Old Man Shoal, Nantucket Shoals, Massachusetts Current",
                                "Pollock Rip Channel, east end, Nantucket Sound entrance, Massachusetts Current"};
  const int32_t offset = -4 * 3600;
  Station ref = Find(reference);
  auto f = [&](double t) { return Predict(ref, t); };
  std::vector<Event> dense = DenseEvents(f, kUtcMonth - 2 * 86400.0, kUtcMonth + (kDays + 2) * 86400.0);
  for (const char *name : subordinates) {
    SCOPED_TRACE(name);
    Station s = Find(name);
    Database db({{0x00, 0, 0, CurrentRecord(ref, nullptr, -300)}, {0x00, 0, 12, SubordinateRecord(s, -300)}});
    TcStationRecord st;
    ASSERT_EQ(db.Load(&st, 1, offset), TC_OK);
    ASSERT_TRUE(tc_CurrentSubordinateComplete(&st));
    double shift[4] = {Minutes(s.r.max_time_add) * 60, Minutes(s.r.min_time_add) * 60, Minutes(s.r.flood_begins) * 60,
                       Minutes(s.r.ebb_begins) * 60};
    double ratio[2] = {s.r.max_level_multiply, s.r.min_level_multiply};
    int slacks = 0, maxima = 0;
    for (int d = 0; d < kDays; ++d) {
      int32_t date = Date(kUtcMonth + d * 86400, offset);
      CurrentValue ev[11];
      ASSERT_EQ(tc_NOAADailyCurrents(&st, 0, date, ev, &scratch), TC_OK);
      for (const CurrentValue &e : ev) {
        if (e.kind > 3) continue;
        double t = Utc(date, e.time, offset);
        const Event *want = Nearest(dense, e.kind, t - shift[e.kind]);
        ASSERT_NE(want, nullptr);
        if (e.kind >= TC_SLACK_BEFORE_FLOOD) {
          EXPECT_NEAR(t, want->time + shift[e.kind], 150.0) << date << " " << e.time;
          ++slacks;
          continue;
        }
        bool strongest = true;
        for (const Event &o : dense)
          if (o.kind == want->kind && std::fabs(o.time - want->time) < 30 * 3600.0 &&
              std::fabs(o.value) > std::fabs(want->value))
            strongest = false;
        if (!strongest) continue;
        ++maxima;
        EXPECT_NEAR(t, want->time + shift[e.kind], 150.0) << date << " " << e.time;
        EXPECT_NEAR(e.speed, want->value * ratio[e.kind], 0.03) << date << " " << e.time;
        EXPECT_EQ(e.direction, e.kind == TC_MAX_FLOOD ? s.r.max_direction : s.r.min_direction);
      }
      // A complete subordinate station has values and series of its own.
      std::vector<CurrentValue> v(96);
      ASSERT_EQ(tc_NOAACurrents(&st, 0, date, 0, 24, 5, v.data(), &scratch), TC_OK);
    }
    EXPECT_GT(slacks, kDays * 3);
    EXPECT_GE(maxima, 3);
  }
}

// A rotary station whose north and east components are two reversing
// stations: speeds by hypot, directions by atan2. The record holds 100
// pairs a component, longer than the record buffer.
TEST(TcReferenceData, RotaryCurrents)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  Station north = Find("Pollock Rip Channel (Butler Hole), Massachusetts Current");
  Station east = Find("Charleston Harbor (off Fort Sumter), South Carolina Current");
  const int32_t offset = 3 * 3600;
  Database db({{0x08, 0, 0, CurrentRecord(north, &east, -300, 100)}});
  TcStationRecord st;
  ASSERT_EQ(db.Load(&st, 0, offset), TC_OK);
  auto speed = [&](double t) { return std::hypot(Predict(north, t), Predict(east, t)); };
  auto direction = [&](double t) {
    double d = std::atan2(Predict(east, t), Predict(north, t)) * 180 / kPi;
    return d < 0 ? d + 360 : d;
  };
  Errors speeds;
  double worst_direction = 0, top = 0;
  for (double t = kUtcMonth; t < kUtcMonth + kDays * 86400.0; t += 600) top = std::max(top, speed(t));
  speeds.range = top;
  std::vector<Event> turns =
      DenseEvents([&](double t) { return speed(t) - top / 2; }, kUtcMonth - 86400.0, kUtcMonth + (kDays + 1) * 86400.0);
  int events = 0, late = 0;
  for (int d = 0; d < kDays; ++d) {
    int32_t date = Date(kUtcMonth + d * 86400, offset);
    std::vector<CurrentValue> v(96);
    ASSERT_EQ(tc_NOAACurrents(&st, 1, date, 0, 24, 5, v.data(), &scratch), TC_OK);
    for (const CurrentValue &x : v) {
      double t = Utc(date, x.time, offset);
      speeds.Add(x.speed, speed(t));
      ASSERT_TRUE(x.kind == 4 || x.kind == 5) << (int)x.kind;
      if (speed(t) < 1.0) continue;
      double dd = std::fabs(x.direction - direction(t));
      worst_direction = std::max(worst_direction, std::min(dd, 360 - dd));
    }
    CurrentValue ev[11];
    ASSERT_EQ(tc_NOAADailyCurrents(&st, 1, date, ev, &scratch), TC_OK);
    for (const CurrentValue &e : ev) {
      if (e.kind != TC_MAX_FLOOD && e.kind != TC_MAX_EBB) continue;
      double t = Utc(date, e.time, offset);
      const Event *want = Nearest(turns, TC_MAX_FLOOD, t);
      ASSERT_NE(want, nullptr);
      ++events;
      if (std::fabs(want->time - t) > 630) ++late;
      EXPECT_NEAR(e.speed, speed(t), 0.012 * top + 0.03);
      // The flood (35 degrees) and ebb (225 degrees) halves meet at the
      // bisector of the two directions, 130 and 310 degrees.
      bool ebb = direction(t) > 130.0 && direction(t) < 310.0;
      EXPECT_EQ(e.kind, ebb ? TC_MAX_EBB : TC_MAX_FLOOD) << direction(t);
    }
  }
  speeds.Check("speeds");
  EXPECT_LE(worst_direction, 0.5);
  EXPECT_GT(events, kDays * 3);
  EXPECT_LE(late, events / 20) << "of " << events;
}

// A tide station written in feet and in metres, with meridians other than
// the data set's: heights, high and low waters.
TEST(TcReferenceData, TideStationInFeetAndMetres)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  Station s = Find("Seattle, Puget Sound, Washington");
  ASSERT_NE(std::strstr(get_level_units(s.r.level_units), "feet"), nullptr);
  auto f = [&](double t) { return Predict(s, t) * 0.3048; };
  std::vector<Event> dense = DenseEvents(f, kUtcMonth - 86400.0, kUtcMonth + (kDays + 1) * 86400.0);
  struct Form {
    uint16_t format;
    double unit;
    int meridian;
    int32_t offset;
  } forms[] = {{0x01, 1.0, -480, -7 * 3600}, {0x00, 0.3048, 60, 3600}};
  for (const Form &form : forms) {
    SCOPED_TRACE(form.format);
    Database db({{form.format, 0, 0, TideRecord(s, form.meridian, form.unit)}}, SX_ITEM_TIDES);
    TcStationRecord st;
    ASSERT_EQ(db.Load(&st, 0, form.offset), TC_OK);
    Errors heights;
    double lo = 1e9, hi = -1e9;
    for (const Event &e : dense) {
      if (e.kind > TC_MAX_EBB) continue;
      lo = std::min(lo, e.value);
      hi = std::max(hi, e.value);
    }
    heights.range = hi - lo;
    int events = 0, late = 0;
    for (int d = 0; d < kDays; ++d) {
      int32_t date = Date(kUtcMonth + d * 86400, form.offset);
      std::vector<TideValue> v(96);
      ASSERT_EQ(tc_NOAATides(&st, 1, date, 0, 24, 5, v.data(), &scratch), TC_OK);
      for (const TideValue &x : v) heights.Add(x.height, f(Utc(date, x.time, form.offset)));
      TideValue ev[5];
      ASSERT_EQ(tc_NOAADailyTides(&st, 1, date, ev, &scratch), TC_OK);
      for (const TideValue &e : ev) {
        if (e.kind > 1) continue;
        double t = Utc(date, e.time, form.offset);
        const Event *want = Nearest(dense, e.kind, t);
        ASSERT_NE(want, nullptr);
        ++events;
        if (std::fabs(want->time - t) > 630) ++late;
        EXPECT_NEAR(e.height, want->value, 0.012 * heights.range);
      }
    }
    heights.Check("heights");
    EXPECT_GT(events, kDays * 3);
    EXPECT_LE(late, events / 20) << "of " << events;
  }
}

// The same station asked by port code at local offsets east and west of
// UTC, whole and half hours, with records referred to meridians other than
// 0, in feet and in metres: series that run past midnight and the day's
// high and low waters, in the user's local time.
TEST(TcReferenceData, TideStationByPortCodeAtLocalOffsets)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  Station s = Find("Seattle, Puget Sound, Washington");
  auto f = [&](double t) { return Predict(s, t) * 0.3048; };
  std::vector<Event> dense = DenseEvents(f, kUtcMonth - 2 * 86400.0, kUtcMonth + 8 * 86400.0);
  struct Form {
    int32_t offset;
    int meridian;
    double unit;
  } forms[] = {{53000, -480, 1.0}, {-33000, 330, 0.3048}, {120000, 0, 1.0}, {-120000, -600, 0.3048}, {0, 60, 1.0}};
  for (const Form &form : forms) {
    SCOPED_TRACE(form.offset);
    Database db({{(uint16_t)(form.unit == 1.0 ? 0x01 : 0x00), 0, 0, TideRecord(s, form.meridian, form.unit)}},
                SX_ITEM_TIDES);
    tc_SetLocalTimeOffset(&db.ctx, form.offset);
    const int32_t seconds = ut_timeofstosecs(form.offset);
    Errors heights;
    heights.range = 4.0;
    int events = 0, late = 0;
    for (int d = 0; d < 5; ++d) {
      int32_t date = Date(kUtcMonth + d * 86400, seconds);
      ut_DateTime evening;
      ASSERT_EQ(ut_mkdatetime(&evening, date, 220000), 0);
      TideValue v[16];
      ASSERT_EQ(tc_GetTidesByPortCode(&db.ctx, 1, evening, 4, 5, v), TC_OK);
      EXPECT_EQ(v[15].time, 254500);
      for (const TideValue &x : v) heights.Add(x.height, f(Utc(date, x.time, seconds)));
      TideValue ev[5];
      ASSERT_EQ(tc_DailyTidesByPortCode(&db.ctx, 1, date, ev), TC_OK);
      for (const TideValue &e : ev) {
        if (e.kind > 1) continue;
        EXPECT_LT(e.time, 240000);
        double t = Utc(date, e.time, seconds);
        const Event *want = Nearest(dense, e.kind, t);
        ASSERT_NE(want, nullptr);
        ++events;
        if (std::fabs(want->time - t) > 120) ++late;
      }
    }
    heights.Check("heights");
    EXPECT_GT(events, 5 * 3);
    EXPECT_LE(late, events / 10) << "of " << events;
  }
}

// An admiralty-type standard port with no shallow-water terms: its heights
// are the plain sum of the twenty widened constituents, here with the data
// set's node factors and equilibrium arguments.
TEST(TcReferenceData, AdmiraltyStandardPortWithoutShallowWaterTerms)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  TcBATideParams p{};
  p.mean = 2600;
  p.thirteenth = 50;
  const double constants[4][2] = {{120, 1500}, {160, 500}, {20, 100}, {350, 80}};
  for (int k = 0; k < 4; ++k) p.constituents[k] = {tc_ToFixed(constants[k][0] / 360.0), (uint16_t)constants[k][1]};
  struct Term {
    int c;
    double amplitude, epoch;
  };
  std::vector<Term> terms;
  DB_HEADER_PUBLIC h = get_tide_db_header();
  auto widen = [&](const BaElement *el, int n) {
    TcTerm t[BA_SIMPLE_ELEMENTS];
    build_single_table(&p, t, el, n);
    for (int i = 0; i < n; ++i) {
      int found = -1;
      for (uint32_t c = 0; c < h.constituents && found < 0; ++c)
        if (std::fabs(tc_constituent_speed(t[i].constituent) - get_speed(c)) < 2e-6) found = (int)c;
      ASSERT_GE(found, 0) << t[i].constituent;
      terms.push_back({found, (double)t[i].amplitude, t[i].phase / 65536.0 * 360.0});
    }
  };
  widen(ba_m2_elements, BA_M2_ELEMENTS);
  widen(ba_s2_elements, BA_S2_ELEMENTS);
  widen(ba_simple_elements, BA_SIMPLE_ELEMENTS);
  ASSERT_EQ(terms.size(), 20u);
  int y = kYear - h.start_year;
  std::vector<double> model, engine;
  for (double t = kUtcMonth; t < kUtcMonth + kDays * 86400.0; t += 600) {
    double sum = p.mean + p.thirteenth;
    for (const Term &x : terms) {
      double arg = get_speed(x.c) * (t - kUtcYear) / 3600.0 + get_equilibrium(x.c, y) - x.epoch;
      sum += x.amplitude * get_node_factor(x.c, y) * std::cos(arg * kPi / 180.0);
    }
    model.push_back(sum);
    engine.push_back(ba_compute_primary_tide(&p, (uint32_t)(t - TC_EPOCH_2000)));
  }
  double range = *std::max_element(model.begin(), model.end()) - *std::min_element(model.begin(), model.end());
  double sq = 0, worst = 0;
  for (size_t i = 0; i < model.size(); ++i) {
    double d = std::fabs(engine[i] - model[i]);
    sq += d * d;
    worst = std::max(worst, d);
  }
  EXPECT_LE(std::sqrt(sq / model.size()), 0.005 * range);
  EXPECT_LE(worst, 0.012 * range);
  RecordProperty("rms_mm", std::to_string(std::sqrt(sq / model.size())));
  RecordProperty("max_mm", std::to_string(worst));
}

// The tide window's rows for the same station: the day's high and low
// waters it shows (times to the minute, heights to the centimetre) against
// the predictor's extremes found by a dense search, five days running.
class TideWindowRows : public StatusFixture {};

TEST_F(TideWindowRows, HighAndLowWatersAgreeWithThePredictor)
{
  if (!OpenData()) GTEST_SKIP() << "no harmonic data set";
  RUN_IN_OWN_IPC_NAMESPACE();
  Begin();
  std::vector<uint16_t> fb(480 * 234);
  Smartcpy_SetFrameBuffer(fb.data(), 480, 234, 16);
  Station s = Find("Seattle, Puget Sound, Washington");
  auto f = [&](double t) { return Predict(s, t) * 0.3048; };
  std::vector<Event> dense = DenseEvents(f, kUtcMonth - 86400.0, kUtcMonth + 7 * 86400.0);
  Database db({{0x01, 0, 0, TideRecord(s, 0, 1.0)}}, SX_ITEM_TIDES);
  std::memcpy(&ctx.sxDraw, &db.ctx, sizeof ctx.sxDraw);
  ASSERT_EQ(QMX_SUCCESS, tca_InitGraph());
  ASSERT_EQ(QMX_SUCCESS, tca_InitAllObjects());
  ctx.fixState = 4;
  ctx.live.dateValid = ctx.live.timeValid = 1;
  int rows = 0;
  double worstMinutes = 0, worstHeight = 0;
  for (int d = 0; d < 5; ++d) {
    const int32_t date = Date(kUtcMonth + d * 86400, 0);
    ctx.utcDate = date;
    ctx.utcTime = 120000;
    tca_STATION_SetSiteQual(5);
    tca_STATION_SetSiteCode(1);
    ctx.status = FE_ST_PLAN;
    ASSERT_EQ(QMX_SUCCESS, tca_OpenStation(&ctx, 0));
    ctx.prevStatus = FE_ST_PLAN;
    ctx.status = FE_ST_DIALOG;
    for (int32_t row = 0; row < TCA_TIDE_ROWS; ++row) {
      const int32_t field = tca_TideRowField(row);
      const bool high = TideWD.langO[tca_TideRowLabel(row)].id == TCA_TXT_HIGH_WATER;
      const UpdFieldObject &time = TideWD.fieldO[field], &height = TideWD.fieldO[field + 1];
      if (time.badValue) continue;
      const std::string text = time.text;
      ASSERT_GE(text.size(), 5u) << text;
      const int32_t hhmm = std::stoi(text.substr(0, 2)) * 100 + std::stoi(text.substr(3, 2));
      const double t = Utc(date, hhmm * 100, 0);
      const Event *want = Nearest(dense, high ? TC_HIGH_WATER : TC_LOW_WATER, t);
      ASSERT_NE(want, nullptr);
      const double minutes = std::fabs(want->time - t) / 60.0, metres = std::fabs(std::stod(height.text) - want->value);
      worstMinutes = std::max(worstMinutes, minutes);
      worstHeight = std::max(worstHeight, metres);
      EXPECT_LE(minutes, 3.0) << date << " " << text;
      EXPECT_LE(metres, 0.02) << date << " " << height.text;
      ++rows;
    }
    ASSERT_EQ(QMX_SUCCESS, tca_ProcessLeaveTideCurrentEvent(&ctx));
  }
  EXPECT_GE(rows, 5 * 3);
  std::printf("tide window rows against the predictor: %d rows, largest differences %.1f min and %.3f m\n", rows,
              worstMinutes, worstHeight);
}

#else

TEST(TcReferenceData, ReversingAndSquareRootCurrents) { GTEST_SKIP() << "built without libtcd"; }

#endif

}  // namespace
