// The navigation engine end to end: the real NMEA input task, output task
// and navigation engine task run together on the kernel's test clock. A
// recorded GPS log is played into serial port 3 (a pseudo-terminal), the
// input task decodes it, the output task merges it into the back-end page
// and the engine computes from that page; the test sends the front end's
// commands on COMMAND (start-up, data requests, limits, a route leg and
// goto legs) and checks the ANSWER bodies field by field and the ALARM
// messages against values computed here, independently, from the log's
// own positions, courses and speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/engine/be_engine.h"
#include "backend/be_tasks.h"
#include "backend/io/nm_input_task.h"
#include "backend/io/nm_output_task.h"
#include "backend/engine/tests/be_engine_world.h"
#include "backend/io/tests/io_test_world.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

using W = EngineWorld::Words;

const double kPi = 3.14159265358979323846;
double Rad(double d) { return d * kPi / 180.0; }
double Deg(double r) { return r * 180.0 / kPi; }
// a - b in -180..180.
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

struct Geo {
  double lat, lon;
};

// Rhumb-line bearing on the ellipsoid of radius 6378388 m and flattening
// 1/297: Mercator is conformal, so the line's azimuth is the direction of
// the straight line between the two points' isometric latitudes.
double RhumbBearing(Geo a, Geo b)
{
  const double f = 1.0 / 297.0, e = std::sqrt(f * (2 - f));
  auto psi = [e](double lat) {
    double s = std::sin(Rad(lat));
    return std::atanh(s) - e * std::atanh(e * s);
  };
  double az = Deg(std::atan2(Rad(b.lon - a.lon), psi(b.lat) - psi(a.lat)));
  return az < 0 ? az + 360 : az;
}

// Rhumb-line distance on the sphere, in minutes of arc (nautical miles).
double RhumbRange(Geo a, Geo b)
{
  double p1 = Rad(a.lat), p2 = Rad(b.lat), dp = p2 - p1, dl = Rad(b.lon - a.lon);
  double dpsi = std::atanh(std::sin(p2)) - std::atanh(std::sin(p1));
  double q = std::fabs(dpsi) > 1e-12 ? dp / dpsi : std::cos(p1);
  return Deg(std::sqrt(dp * dp + q * q * dl * dl)) * 60.0;
}

// A point some nautical miles away on a bearing (short distances only; it
// only places the test's route points).
Geo Offset(Geo a, double bearing, double nm)
{
  return {a.lat + nm * std::cos(Rad(bearing)) / 60.0,
          a.lon + nm * std::sin(Rad(bearing)) / 60.0 / std::cos(Rad(a.lat))};
}

// What the engine should report for a ship on a leg, from the geometry of
// rhumb lines alone.
struct LegValues {
  double bod, rod, brg, rng, cmg, fromPrev, xte, prx, smg, wcv, hts, ttg;
  bool ttgKnown, passed;
};

LegValues Expect(Geo prev, Geo target, Geo ship, double cog, double sog)
{
  LegValues v;
  v.bod = RhumbBearing(prev, target);
  v.rod = RhumbRange(prev, target);
  v.brg = RhumbBearing(ship, target);
  v.rng = RhumbRange(ship, target);
  v.cmg = RhumbBearing(prev, ship);
  v.fromPrev = RhumbRange(prev, ship);
  v.xte = v.fromPrev * std::sin(Rad(v.bod - v.cmg));    // + to port
  double along = v.rng * std::cos(Rad(v.brg - v.bod));  // foot point to target
  v.prx = std::fabs(along);
  v.passed = along < 0;
  v.smg = sog * std::cos(Rad(cog - v.bod));
  v.wcv = sog * std::cos(Rad(cog - v.brg));
  v.hts = std::fmod(v.brg - cog + 720.0, 360.0);
  v.ttgKnown = std::fabs(v.wcv) >= 0.1;
  v.ttg = v.ttgKnown ? v.rng / std::fabs(v.wcv) * 3600.0 : -1;
  return v;
}

// Allowed error of a bearing over `nm` at this latitude: the maths work on
// whole Mercator metres (each end may be half a metre off per axis).
double BearingTolerance(double nm, double lat)
{
  double mercatorMetres = nm * 1852.0 / std::cos(Rad(lat));
  return 0.15 + Deg(1.5 / std::max(mercatorMetres, 1.0));
}
double RangeTolerance(double nm) { return nm * 0.007 + 0.0006; }
// The steering maths scale by the distance factor of the leg's middle
// latitude in whole degrees (up to 2 % here).
double SteeringTolerance(double nm) { return std::fabs(nm) * 0.03 + 0.0008; }

// One GPS fix of the log: the sentences that carry it and what it says.
struct LogFix {
  std::vector<std::string> lines;
  Geo at;
  double cog, sog;
  double altitude;  // of the GGA sent with it, NAN without one
};

double NmeaAngle(const std::string &value, const std::string &hemisphere, int degreeDigits)
{
  double v = std::stod(value.substr(0, degreeDigits)) + std::stod(value.substr(degreeDigits)) / 60.0;
  return hemisphere == "S" || hemisphere == "W" ? -v : v;
}

std::vector<std::string> Fields(const std::string &line)
{
  std::vector<std::string> f;
  std::string body = line.substr(0, line.find('*'));
  size_t at = 0;
  for (;;) {
    size_t comma = body.find(',', at);
    f.push_back(body.substr(at, comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return f;
}

// The RMC fixes of a log; with `gga`, each with the GGA of the same second
// sent before it (so that the RMC's position is the last one merged).
std::vector<LogFix> RmcFixes(const std::vector<std::string> &log, bool withGga)
{
  std::map<std::string, std::string> gga;
  for (const std::string &l : log)
    if (l.compare(3, 3, "GGA") == 0) gga[Fields(l)[1]] = l;
  std::vector<LogFix> fixes;
  for (const std::string &l : log) {
    if (l.compare(3, 3, "RMC") != 0) continue;
    std::vector<std::string> f = Fields(l);
    LogFix x;
    x.altitude = NAN;
    if (withGga && gga.count(f[1])) {
      x.lines.push_back(gga[f[1]]);
      x.altitude = std::stod(Fields(gga[f[1]])[9]);
    }
    x.lines.push_back(l);
    x.at = {NmeaAngle(f[3], f[4], 2), NmeaAngle(f[5], f[6], 3)};
    x.sog = std::stod(f[7]);
    x.cog = std::stod(f[8]);
    fixes.push_back(x);
  }
  return fixes;
}

// A leg as the front end sends it with command 4, and in degrees.
struct Leg {
  int16_t index;
  Geo prev, target;
  MeterPos prevM, targetM;
};

Leg MakeLeg(int16_t index, Geo prev, Geo target)
{
  return {index, prev, target, be_Metres(prev.lat, prev.lon), be_Metres(target.lat, target.lon)};
}

class E2eNavigation : public IoWorld {
 protected:
  // The loader's kernel objects and pages, then the input tasks, the
  // output task and the navigation engine.
  void StartTasks()
  {
    Build(true);
    ASSERT_EQ(Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 20), QMX_SUCCESS);
    for (int s : {EO_INIT, EI1_INT, EI2_INT, EI3_INT}) ASSERT_EQ(Create_QMX_Semaphore(s, "INIT", 0), QMX_SUCCESS);
    ASSERT_EQ(Create_QMX_Semaphore(NE_INIT, "NE_INIT", 0), QMX_SUCCESS);
    Set_Event(GPS_SRC, 0x1);  // the GPS is on input 1 (port 3)
    ASSERT_EQ(Create_QMX_Task(EXT_OUT, "EXT_OUT", Task_External_Output, 0, nullptr, 4096, 60, EO_INIT), QMX_SUCCESS);
    for (int n = 1; n <= 3; ++n) {
      int number = n;
      ASSERT_EQ(Create_QMX_Task(EXT_IN1 + n - 1, "EXT_IN", Task_External_Input, n, &number, 4096, 70, EI1_INT + n - 1),
                QMX_SUCCESS);
    }
    ASSERT_EQ(Create_QMX_Task(NAV_ENG, "NAV_ENG", Task_Navigation_Engine, 2, nullptr, 8192, 50, NE_INIT), QMX_SUCCESS);
  }

  void Collect()
  {
    for (IoInstrument &p : ports) p.Drain();
    // Straight from the queues: the front-end receive also takes a count
    // of the shared semaphore, which the sender may not have posted yet
    // when its message is already there.
    uint8_t buffer[QMX_MESSAGE_MAX];
    while (Receive_From_Queue(QMX_QUEUE_ALARM, buffer, 0) == QMX_SUCCESS) {
      alarms.emplace_back();
      std::memcpy(&alarms.back(), buffer, sizeof(AlarmMsg));
    }
    while (Receive_From_Queue(QMX_QUEUE_ANSWER, buffer, 0) == QMX_SUCCESS) {
      answers.emplace_back();
      std::memcpy(&answers.back(), buffer, sizeof(BackEndDataMsg));
    }
  }
  // Moves the test clock one tick at a time, giving the tasks real time to
  // run between ticks, and collects what they sent.
  void Advance(uint32_t ticks)
  {
    for (uint32_t i = 0; i < ticks; ++i) {
      qmx_TestClockAdvance(1);
      ++now;
      std::this_thread::sleep_for(std::chrono::microseconds(40));
      if ((i & 7) == 7) Collect();
    }
    Collect();
  }
  bool AdvanceUntil(const std::function<bool()> &done, uint32_t limit)
  {
    for (uint32_t t = 0; t < limit; t += 10) {
      if (done()) return true;
      Advance(10);
    }
    return done();
  }
  // Writes a line to the GPS port and waits until the input task took it.
  void Send(const std::string &line)
  {
    size_t done = 0;
    while (done < line.size()) {
      ssize_t n = write(ports[3].master, line.data() + done, line.size() - done);
      if (n > 0)
        done += static_cast<size_t>(n), lastSent = now;
      else
        Advance(1);
    }
    for (int i = 0; i < 2000; ++i) {
      int pending = 0;
      ioctl(serial_devices[3].fd, FIONREAD, &pending);
      if (pending == 0) break;
      Advance(1);
    }
  }
  void Command(uint32_t id, const W &p = W())
  {
    BackEndCommandMsg m = EngineWorld::Message(id, p);
    ASSERT_EQ(Send_To_Queue(QMX_QUEUE_COMMAND, &m, 0), QMX_SUCCESS);
  }
  void FollowCommand(const Leg &l)
  {
    Command(BE_CMD_FOLLOW_MODE,
            W().u(1).u(static_cast<uint16_t>(l.index)).u(l.prevM.x).u(l.prevM.y).u(l.targetM.x).u(l.targetM.y));
  }

  static bool FixAt(const BackEndDataMsg &m, Geo at)
  {
    return m.kind == BE_KIND_FIX && m.body.fix.latFlag == 1 && std::fabs((double)m.body.fix.latitude - at.lat) < 1e-9 &&
           std::fabs((double)m.body.fix.longitude - at.lon) < 1e-9;
  }
  // Waits until n more passes of the engine have sent their fix body (kind
  // 0 is requested for every pass).
  bool Passes(size_t n)
  {
    size_t from = answers.size();
    return AdvanceUntil(
        [&] {
          size_t k = 0;
          for (size_t i = from; i < answers.size(); ++i) k += answers[i].kind == BE_KIND_FIX;
          return k >= n;
        },
        100 * static_cast<uint32_t>(n) + 1000);
  }
  // Plays one fix into the port and waits until two passes have sent it in
  // their fix body. The second of them read the fix in its fix manager
  // already (the first one's body shows it on page 6), so its alarms and
  // the navigation bodies after it belong to this fix: they are kept. Like
  // a GPS, the fix is sent again after a while when it has not come back.
  void Play(const LogFix &fix)
  {
    size_t from = answers.size();
    std::vector<size_t> at;
    auto back = [&] {
      at.clear();
      for (size_t i = from; i < answers.size(); ++i)
        if (FixAt(answers[i], fix.at)) at.push_back(i);
      if (at.size() < 2) return false;
      usual.reset();
      special.reset();
      for (size_t i = at[1] + 1; i < answers.size(); ++i) {
        if (answers[i].kind == BE_KIND_USUAL_NAV && !usual) usual = answers[i].body.usualNav;
        if (answers[i].kind == BE_KIND_SPECIAL_NAV && !special) special = answers[i].body.specialNav;
      }
      return !following || (usual && special);
    };
    bool done = false;
    for (int attempt = 0; attempt < 8 && !done; ++attempt) {
      // The input task signals new data at most once in its event spacing:
      // the RMC, sent last, must be signalled itself.
      for (size_t i = 0; i < fix.lines.size(); ++i) {
        if (i > 0 || attempt > 0) Advance(TXI_EVENT_SPACING + 20);
        Send(fix.lines[i]);
      }
      done = AdvanceUntil(back, 400);
    }
    ASSERT_TRUE(done) << "the fix at " << fix.at.lat << " " << fix.at.lon << " never came back";
    fixBody = answers[at[1]].body.fix;
  }
  // The newest navigation bodies (after commands, without a new fix).
  void LatestNavBodies()
  {
    usual.reset();
    special.reset();
    for (size_t i = answers.size(); i-- > 0 && !(usual && special);) {
      if (answers[i].kind == BE_KIND_USUAL_NAV && !usual) usual = answers[i].body.usualNav;
      if (answers[i].kind == BE_KIND_SPECIAL_NAV && !special) special = answers[i].body.specialNav;
    }
  }

  // Alarms sent since the last call.
  std::vector<AlarmMsg> NewAlarms()
  {
    std::vector<AlarmMsg> v(alarms.begin() + static_cast<long>(seen), alarms.end());
    seen = alarms.size();
    return v;
  }
  bool Has(uint32_t code, uint32_t state)
  {
    for (const AlarmMsg &a : alarms)
      if (a.code == code && a.state == state) return true;
    return false;
  }
  static std::string Text(const std::vector<AlarmMsg> &v)
  {
    std::string t;
    char one[32];
    for (const AlarmMsg &a : v) {
      std::snprintf(one, sizeof one, " %#x:%u", a.code, a.state);
      t += one;
    }
    return t;
  }
  static size_t Count(const std::vector<AlarmMsg> &v, uint32_t code, uint32_t state)
  {
    size_t n = 0;
    for (const AlarmMsg &a : v) n += a.code == code && a.state == state;
    return n;
  }

  // The fix body of the current fix against the log's sentence.
  void CheckFixBody(const LogFix &fix, double variation)
  {
    EXPECT_EQ(fixBody.lonFlag, 1u);
    EXPECT_DOUBLE_EQ((double)fixBody.cog, fix.cog);
    EXPECT_DOUBLE_EQ((double)fixBody.sog, fix.sog);
    EXPECT_EQ(fixBody.cogFlag, 1u);
    EXPECT_EQ(fixBody.sogFlag, 1u);
    EXPECT_DOUBLE_EQ(std::fabs((double)fixBody.magVar), variation);
    EXPECT_EQ(fixBody.magVarFlag, 1u);
    if (!std::isnan(fix.altitude)) {
      EXPECT_DOUBLE_EQ((double)fixBody.altitude, fix.altitude);
      EXPECT_EQ(fixBody.altitudeFlag, 1u);
    }
  }

  // The navigation bodies against the leg's geometry for the ship at `at`.
  void CheckNavBodies(const Leg &leg, const LogFix &ship, const std::string &where)
  {
    ASSERT_TRUE(usual && special) << where;
    const LegValues e = Expect(leg.prev, leg.target, ship.at, ship.cog, ship.sog);
    const double lat = ship.at.lat;
    const UsualNavBody &u = *usual;
    const SpecialNavBody &s = *special;
    EXPECT_NEAR(AngleDiff(u.bod, e.bod), 0, BearingTolerance(e.rod, lat)) << where;
    EXPECT_NEAR((double)u.rng, e.rng, RangeTolerance(e.rng)) << where;
    EXPECT_NEAR(AngleDiff(u.brg, e.brg), 0, BearingTolerance(e.rng, lat)) << where;
    EXPECT_NEAR((double)u.xte, e.xte, SteeringTolerance(e.xte)) << where;
    const double bearingError = Rad(BearingTolerance(e.rng, lat));
    if (e.ttgKnown && std::fabs(e.wcv) > 0.5) {
      const double seconds = u.ttg.hours * 3600.0 + u.ttg.minutes * 60.0 + u.ttg.seconds;
      const double wcvError = ship.sog * bearingError + 0.01;
      EXPECT_NEAR(seconds, e.ttg, e.ttg * (0.007 + wcvError / std::fabs(e.wcv)) + 2.0) << where;
    }
    for (uint32_t flag : {u.rngFlag, u.brgFlag, u.bodFlag, u.xteFlag, u.ttgFlag}) EXPECT_EQ(flag, 1u) << where;

    if (e.fromPrev > 0.003) {
      EXPECT_NEAR(AngleDiff(s.cmg, e.cmg), 0, BearingTolerance(e.fromPrev, lat)) << where;
    }
    EXPECT_NEAR((double)s.smg, e.smg, ship.sog * Rad(BearingTolerance(e.rod, lat)) + 0.01) << where;
    EXPECT_NEAR((double)s.wcv, e.wcv, ship.sog * bearingError + 0.01) << where;
    EXPECT_NEAR(AngleDiff(s.hts, e.hts), 0, BearingTolerance(e.rng, lat)) << where;
    EXPECT_NEAR((double)s.prxDist, e.prx, SteeringTolerance(e.prx)) << where;
    for (uint32_t flag : {s.cmgFlag, s.smgFlag, s.wcvFlag, s.htsFlag, s.prxDistFlag}) EXPECT_EQ(flag, 1u) << where;
  }

  static void CheckArrivalWords(const AlarmMsg &a, const Leg &leg)
  {
    EXPECT_EQ(static_cast<int16_t>(a.data[0] & 0xFFFF), leg.index);
    EXPECT_EQ(static_cast<int32_t>(a.data[1]), leg.prevM.x);
    EXPECT_EQ(static_cast<int32_t>(a.data[2]), leg.prevM.y);
    EXPECT_EQ(static_cast<int32_t>(a.data[3]), leg.targetM.x);
    EXPECT_EQ(static_cast<int32_t>(a.data[4]), leg.targetM.y);
  }

  std::vector<AlarmMsg> alarms;
  std::vector<BackEndDataMsg> answers;
  size_t seen = 0;
  bool following = false;  // a leg is followed: kinds 6 and 7 come
  uint32_t lastSent = 0;   // clock of the last line written to the GPS port
  FixBody fixBody{};
  std::optional<UsualNavBody> usual;
  std::optional<SpecialNavBody> special;
};

}  // namespace

TEST_F(E2eNavigation, RecordedGpsLogRouteLegAndGotoThroughTheRealTasks)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  StartTasks();

  // The front end's start-up: fix and navigation bodies every pass, a
  // cross-track limit of 0.01 NM, and a user limit that 0.0 already breaks.
  Command(BE_CMD_STARTUP, W().u(1));
  Command(BE_CMD_NMEA_IO_ENABLE, W().u(1));
  Command(BE_CMD_GPS_TRIM, W().d(0).d(0).d(0).u(0).u(0));
  Command(BE_CMD_MAGVAR_MODE, W().u(0));
  for (uint32_t kind : {BE_KIND_FIX, BE_KIND_USUAL_NAV, BE_KIND_SPECIAL_NAV})
    Command(BE_CMD_DATA_REQUEST, W().u(kind).u(0).u(1));
  Command(BE_CMD_SET_ALARM, W().u(0x8002).u(1).d(-0.01).d(0.01));
  Command(BE_CMD_SET_ALARM, W().u(0x8004).u(1).d(0.5).d(1.0));

  // No GPS yet: "no fix" at once, the user limit too; no position.
  ASSERT_TRUE(AdvanceUntil([&] { return Has(0x2001, 1) && Has(0x8004, 1); }, 2000));
  ASSERT_TRUE(Passes(1));
  {
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_EQ(a.size(), 2u) << Text(a);
    EXPECT_EQ(a[0].code, 0x2001u);
    for (const AlarmMsg &m : a)
      if (m.code == 0x8004) {
        EXPECT_EQ(m.group, 0x8000u);
        W limits = W().d(0.5).d(1.0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(m.data[i], limits.w[i]);
      }
    EXPECT_EQ(answers.back().kind, (uint32_t)BE_KIND_FIX);
    EXPECT_EQ(answers.back().body.fix.latFlag, 0u);
  }
  for (const BackEndDataMsg &m : answers) EXPECT_EQ(m.kind, (uint32_t)BE_KIND_FIX) << "no leg is followed yet";

  // A handheld GPS in simulation mode (RMC and GLL status 'V'): a position
  // but a bad fix, reported once it has lasted 10 s.
  const uint32_t badFrom = now;
  std::vector<LogFix> handheld = RmcFixes(io_ReadLog("nmea/handheld-gps-route-2011.log"), true);
  std::vector<std::string> handheldLines = io_ReadLog("nmea/handheld-gps-route-2011.log");
  for (const std::string &l : handheldLines) {
    Send(l);
    if (l.compare(3, 3, "RTE") == 0) Advance(100);
  }
  ASSERT_TRUE(AdvanceUntil([&] { return Has(0x2000, 1); }, 1000));
  EXPECT_GE(now - badFrom, 1030u);
  {
    // (A first pass may find the position merged before the status
    // sentences and report it valid for a moment.)
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(Count(a, 0x2000, 1), 1u) << Text(a);
    EXPECT_EQ(a.back().code, 0x2000u) << Text(a);
    EXPECT_EQ(a.size() - Count(a, 0x2001, 0), 1u) << Text(a);
  }
  Play(handheld.back());
  EXPECT_NEAR((double)fixBody.latitude, 38 + 54.5087 / 60, 1e-12);
  EXPECT_NEAR((double)fixBody.longitude, -(77 + 26.4523 / 60), 1e-12);
  CheckFixBody(handheld.back(), 10.5);
  EXPECT_EQ(handheld.back().altitude, 268.8);

  // A boat on a lake at about 5.6 knots, one fix in four of the log.
  // Its GGA positions are a second ahead of its RMC ones: only the RMC
  // sentences are played, so that a pass never mixes two fixes.
  std::vector<LogFix> lake = RmcFixes(io_ReadLog("nmea/plotter-output-lake-2018.log"), false);
  ASSERT_EQ(lake.size(), 146u);
  Play(lake[0]);
  {
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_EQ(a.size(), 1u) << Text(a);
    EXPECT_EQ(a[0].code, 0x2000u) << "a valid fix after a bad one clears the bad-fix alarm";
    EXPECT_EQ(a[0].state, 0u);
  }
  CheckFixBody(lake[0], 1.4);

  // A route leg (to route point 3) that starts 0.012 NM to starboard of
  // the boat and runs 9 degrees left of its track: the boat starts outside
  // the cross-track limit, drifts inside and across to the far side.
  const Geo r1 = Offset(lake[0].at, 315.0, 0.012);
  const Leg route = MakeLeg(3, r1, Offset(r1, 225.0, 0.4));
  FollowCommand(route);
  following = true;
  ASSERT_TRUE(Passes(3));

  bool xteShown = false;
  int xteOn = 0, xteOff = 0;
  // Checks the bodies of the current position and the cross-track alarm
  // against the engine's own cross-track error and the one computed here.
  auto checkRouteStep = [&](const Leg &leg, const LogFix &ship, const std::string &where) {
    CheckNavBodies(leg, ship, where);
    const double xte = usual->xte;
    const bool outside = xte < -0.01 || xte > 0.01;
    const double mine = Expect(leg.prev, leg.target, ship.at, ship.cog, ship.sog).xte;
    if (std::fabs(std::fabs(mine) - 0.01) > SteeringTolerance(mine)) {
      EXPECT_EQ(outside, std::fabs(mine) > 0.01) << where;
    }
    std::vector<AlarmMsg> a = NewAlarms();
    if (outside != xteShown) {
      ASSERT_EQ(a.size(), 1u) << where << Text(a);
      EXPECT_EQ(a[0].code, 0x8002u) << where;
      EXPECT_EQ(a[0].state, outside ? 1u : 0u) << where;
      W limits = W().d(-0.01).d(0.01);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(a[0].data[i], limits.w[i]);
      (outside ? xteOn : xteOff)++;
      xteShown = outside;
    } else {
      EXPECT_EQ(a.size(), 0u) << where << Text(a);
    }
  };
  LatestNavBodies();
  checkRouteStep(route, lake[0], "route leg, fix 0");
  EXPECT_TRUE(xteShown);
  for (size_t k = 4; k <= 100; k += 4) {
    Play(lake[k]);
    checkRouteStep(route, lake[k], "route leg, fix " + std::to_string(k));
    CheckFixBody(lake[k], 1.4);
  }
  EXPECT_EQ(xteOn, 2) << "out to port, then out to starboard";
  EXPECT_EQ(xteOff, 1);

  // Goto: from the boat's position to where the log has it 40 s later.
  // The boat is on the new leg: the cross-track alarm goes off at once.
  // Less than 25 s to go raises the proximity alarm once; the leg is then
  // finished and its bodies keep their last values.
  const Leg go = MakeLeg(1, lake[100].at, lake[140].at);
  FollowCommand(go);
  ASSERT_TRUE(Passes(3));
  LatestNavBodies();
  checkRouteStep(go, lake[100], "goto, fix 100");
  EXPECT_FALSE(xteShown);
  size_t arrivedAt = 0;
  UsualNavBody frozen{};
  for (size_t k = 104; k <= 124; k += 4) {
    Play(lake[k]);
    const std::string where = "goto, fix " + std::to_string(k);
    const LegValues e = Expect(go.prev, go.target, lake[k].at, lake[k].cog, lake[k].sog);
    std::vector<AlarmMsg> a = NewAlarms();
    if (arrivedAt == 0) {
      CheckNavBodies(go, lake[k], where);
      if (Count(a, 0x4000, 1) == 1) {
        arrivedAt = k;
        ASSERT_EQ(a.size(), 1u) << where << Text(a);
        CheckArrivalWords(a[0], go);
        EXPECT_LT(e.ttg, 27.0) << where;
        const double seconds = usual->ttg.hours * 3600.0 + usual->ttg.minutes * 60.0 + usual->ttg.seconds;
        EXPECT_LT(seconds, 25.0) << where;
        frozen = *usual;
      } else {
        EXPECT_EQ(a.size(), 0u) << where << Text(a);
        EXPECT_GT(e.ttg, 23.0) << where;
      }
    } else {
      EXPECT_EQ(a.size(), 0u) << where << Text(a);
      // A finished leg keeps its values.
      EXPECT_EQ((double)usual->rng, (double)frozen.rng) << where;
      EXPECT_EQ((double)usual->brg, (double)frozen.brg) << where;
      EXPECT_EQ((double)usual->xte, (double)frozen.xte) << where;
      EXPECT_EQ(usual->ttg.seconds, frozen.ttg.seconds) << where;
    }
  }
  EXPECT_GT(arrivedAt, 102u);
  EXPECT_LT(arrivedAt, 124u);

  // A leg whose target the boat has already passed, with the proximity
  // alarm switched off: only the overshoot alarm.
  const Leg behind = MakeLeg(2, lake[100].at, lake[116].at);
  Command(BE_CMD_SET_ALARM, W().u(0x4000).u(0));
  FollowCommand(behind);
  ASSERT_TRUE(Passes(4));
  {
    const LegValues e = Expect(behind.prev, behind.target, lake[124].at, lake[124].cog, lake[124].sog);
    EXPECT_TRUE(e.passed);
    LatestNavBodies();
    CheckNavBodies(behind, lake[124], "passed leg, fix 124");
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_EQ(a.size(), 1u) << Text(a);
    EXPECT_EQ(a[0].code, 0x4001u);
    EXPECT_EQ(a[0].state, 1u);
    CheckArrivalWords(a[0], behind);
  }
  Play(lake[130]);
  EXPECT_TRUE(NewAlarms().empty());

  // Proximity on again and a goto 15 s from the target: the new leg
  // cleared the shown flag, so the alarm goes out a second time.
  const Leg last = MakeLeg(4, lake[130].at, lake[144].at);
  Command(BE_CMD_SET_ALARM, W().u(0x4000).u(1));
  FollowCommand(last);
  ASSERT_TRUE(Passes(4));
  {
    const LegValues e = Expect(last.prev, last.target, lake[130].at, lake[130].cog, lake[130].sog);
    EXPECT_LT(e.ttg, 20.0);
    LatestNavBodies();
    CheckNavBodies(last, lake[130], "short goto, fix 130");
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_EQ(a.size(), 1u) << Text(a);
    EXPECT_EQ(a[0].code, 0x4000u);
    EXPECT_EQ(a[0].state, 1u);
    CheckArrivalWords(a[0], last);
  }
  for (size_t k = 132; k <= 144; k += 4) Play(lake[k]);
  EXPECT_TRUE(NewAlarms().empty());

  // Following stops: no more navigation bodies.
  Command(BE_CMD_FOLLOW_MODE, W().u(0).u(0xFFFF));
  following = false;
  ASSERT_TRUE(Passes(3));
  size_t from = answers.size();
  ASSERT_TRUE(Passes(3));
  for (size_t i = from; i < answers.size(); ++i) EXPECT_EQ(answers[i].kind, (uint32_t)BE_KIND_FIX);

  // The GPS falls silent: once its position is stale (15 s) and the state
  // has lasted 5 s, "no fix"; the next fix clears it.
  ASSERT_TRUE(AdvanceUntil([&] { return alarms.size() > seen; }, 4000));
  EXPECT_GT(now - lastSent, 1500u + 515u);
  {
    std::vector<AlarmMsg> a = NewAlarms();
    ASSERT_EQ(a.size(), 1u) << Text(a);
    EXPECT_EQ(a[0].state, 1u);
  }
  Play(lake[145]);
  {
    // The output task announces the returning GPS source too.
    std::vector<AlarmMsg> a = NewAlarms();
    EXPECT_EQ(Count(a, 0x2001, 0), 1u) << Text(a);
    EXPECT_EQ(a.size() - Count(a, 0x1000, 0), 1u) << Text(a);
  }
  CheckFixBody(lake[145], 1.4);
  ipc_EndRun();
}
