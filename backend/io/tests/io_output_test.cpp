// The output task's passes, driven one by one: source supervision and its
// alarms, the merges, the sentences on port 3, the position and commands
// for the sensor box on port 4. Each test runs in its own IPC namespace
// (the ALARM queue has a fixed key).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/engine/be_navdata.h"
#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/io/nm_output_task.h"
#include "backend/engine/sb_protocol.h"
#include "backend/io/tests/io_test_world.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

using Alarm = std::pair<uint32_t, uint32_t>;

const std::string kRmc = io_Framed("GPRMC,125108,A,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,A");

class IoOutput : public IoWorld {
 protected:
  void Start()
  {
    Build(true);
    Time_MesToSen = 0;
    start = now;
    ASSERT_EQ(txo_InitTask(&out, start), QMX_SUCCESS);
  }
  // What an input task leaves in its page after decoding `line`.
  void Input(int page, const std::string &line, uint32_t bit)
  {
    NmeaPoolPage *p = Page(page);
    int id;
    ASSERT_EQ(nm_MsgCheck(line.c_str(), &id), QMX_SUCCESS) << line;
    switch (id) {
    case NM_SENTENCE_RMC: nm_DecodeRMC(&p->db, line.c_str()); break;
    case NM_SENTENCE_GGA: nm_DecodeGGA(&p->db, line.c_str()); break;
    case NM_SENTENCE_GSA: nm_DecodeGSA(&p->db, line.c_str()); break;
    case NM_SENTENCE_DPT: nm_DecodeDPT(&p->db, line.c_str()); break;
    case NM_SENTENCE_MTW: nm_DecodeMTW(&p->db, line.c_str()); break;
    default: FAIL() << line;
    }
    p->receivedMask |= bit;
  }
  QMX_Status Pass(uint32_t v, uint32_t at) { return txo_Pass(&out, v, at); }
  void Follow(int16_t wpt, uint32_t mob)
  {
    auto *nd = static_cast<NavDataBkendDB *>(QMX_Pages_Table[QMX_PAGE_NAVDATA].data);
    FD_SetActive(nd, 1);
    TD_SetWptId(nd, wpt);
    TD_SetLatDeg(nd, 38.9);
    TD_SetLonDeg(nd, -77.5);
    TD_SetBod(nd, 45.0);
    ND_SetRng(nd, 2.0);
    ND_SetBrg(nd, 50.0);
    ND_SetHts(nd, 5.0);
    ND_SetXte(nd, 0.1);
    MD_SetActive(nd, mob);
    MD_SetBod(nd, 200.0);
  }
  // Field n (0 = the identifier) of a sentence.
  static std::string Field(const std::string &line, int n)
  {
    size_t at = 0;
    for (int i = 0; i < n; ++i) at = line.find_first_of(",", at) + 1;
    return line.substr(at, line.find_first_of(",*", at) - at);
  }

  OutputTaskState out;
  uint32_t start = 0;
};

}  // namespace

TEST_F(IoOutput, SupervisionAlarmsAndResets)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();

  // No input at all: only the position row, which starts fresh, raises
  // its alarm, once, 3090 ticks after start.
  for (uint32_t t = start + 100; t <= start + 3090; t += 100) Pass(0, t);
  EXPECT_TRUE(TakeAlarms().empty());
  Pass(0, start + 3091);
  for (uint32_t t = start + 3191; t < start + 90000; t += 1000) Pass(0, t);
  EXPECT_EQ(TakeAlarms(), (std::vector<Alarm>{{0x1000, 1}}));

  // A GPS and a depth sounder on input 1; the same RMC on input 2 too, with
  // another position: the later input's groups win.
  uint32_t t = start + 100000;
  Input(0, kRmc, 0x2);
  Input(0, "$INDPT,2.2,0.0*47\r\n", 0x80);
  Input(1, io_Framed("GPRMC,125109,A,3900.0000,N,07700.0000,W,1.0,10.0,241011,10.5,W,A"), 0x2);
  Page(0)->aisReceivedMask = 0x4;
  ASSERT_EQ(Pass(0x3, t), QMX_SUCCESS);
  EXPECT_EQ(TakeAlarms(), (std::vector<Alarm>{{0x1000, 0}, {0x1001, 0}, {0x1005, 0}}));
  double lat, lon;
  EXPECT_EQ(nm_GetShipPosition(&Page(5)->db, &lat, &lon), NM_VALID);
  EXPECT_DOUBLE_EQ(lat, 39.0);
  EXPECT_EQ(nm_GetShipPosition(&Page(6)->db, &lat, &lon), NM_VALID);
  EXPECT_DOUBLE_EQ(lat, 39.0);
  EXPECT_EQ(Page(5)->receivedMask, 0x61E0Fu | 0xF0u);

  // A pass woken only by a sensor command merges nothing.
  Input(0, io_Framed("INDPT,3.3,0.0"), 0x80);
  Pass(0x200, t + 10);
  double m, f, fm;
  nm_GetDepthsToTrans(&Page(6)->db, &m, &f, &fm);
  EXPECT_DOUBLE_EQ(m, 2.2);

  // The sources stop: 1545 ticks later the groups read never received in
  // pages 5, 6, 3 and 4, without an alarm; 3090 ticks later the alarms.
  Page(QMX_PAGE_PRIVATE_INPUT1)->db.positionStatus = NM_VALID;
  Pass(0, t + 1545);
  EXPECT_EQ(nm_GetShipPosition(&Page(5)->db, &lat, &lon), NM_VALID);
  Pass(0, t + 1546);
  for (int p : {5, 6, 3, 4}) EXPECT_EQ(nm_GetShipPosition(&Page(p)->db, &lat, &lon), NM_NEVER) << p;
  EXPECT_EQ(nm_GetDepthsToTrans(&Page(6)->db, &m, &f, &fm), NM_NEVER);
  EXPECT_EQ(Page(5)->receivedMask, 0x61E0Fu | 0xF0u) << "the masks are not touched";
  EXPECT_TRUE(TakeAlarms().empty()) << "AIS is not reset or alarmed after 15 s";
  Pass(0, t + 3091);
  EXPECT_EQ(TakeAlarms(), (std::vector<Alarm>{{0x1000, 1}, {0x1001, 1}}));
  Pass(0, t + 80341);
  EXPECT_EQ(TakeAlarms(), (std::vector<Alarm>{{0x1005, 1}}));

  // The next RMC clears the position alarm.
  Page(0)->receivedMask = 0x2;
  Page(0)->aisReceivedMask = 0;
  Pass(0x1, t + 90000);
  EXPECT_EQ(TakeAlarms(), (std::vector<Alarm>{{0x1000, 0}}));
  ipc_EndRun();
}

// The sonar as depth and temperature source: an NMEA depth and water
// temperature on an input (a sounder left connected, or the simulator) are
// not merged over what the fishfinder wrote, so a sonar that stops pinging
// shows no depth instead of the NMEA one; back on NMEA, they are merged
// again.
TEST_F(IoOutput, TheFishfinderKeepsItsDepthAndTemperatureWhileItIsTheSource)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Input(1, kRmc, 0x2);
  Input(1, io_Framed("INDPT,12.5,0.0"), 0x80);
  Input(1, io_Framed("INMTW,18.0,C"), 0x100);
  for (int g : {DEPTHSOURCE_EVT, TEMPSOURCE_EVT}) ASSERT_EQ(Set_Event(g, 0x2), QMX_SUCCESS);
  // What the fishfinder leaves when its pings stop: both values not valid.
  for (int p : {5, 6}) {
    Page(p)->db.depthTrans.metres = -1.0;
    Page(p)->db.depthTransStatus = 0x10000831;
    Page(p)->db.waterTemp = -200.0;
    Page(p)->db.waterTempStatus = 0x10000831;
  }
  uint32_t t = start + 100;
  ASSERT_EQ(Pass(0x2, t), QMX_SUCCESS);
  double m, f, fm, c;
  double lat, lon;
  EXPECT_EQ(nm_GetShipPosition(&Page(6)->db, &lat, &lon), NM_VALID) << "the other kinds are merged";
  for (int p : {5, 6}) {
    EXPECT_NE(nm_GetDepthsToTrans(&Page(p)->db, &m, &f, &fm), NM_VALID) << p;
    EXPECT_NE(nm_GetWaterTemp(&Page(p)->db, &c), NM_VALID) << p;
  }

  for (int g : {DEPTHSOURCE_EVT, TEMPSOURCE_EVT}) {
    ASSERT_EQ(Reset_Events(g), QMX_SUCCESS);
    ASSERT_EQ(Set_Event(g, 0x1), QMX_SUCCESS);
  }
  ASSERT_EQ(Pass(0x2, t + 100), QMX_SUCCESS);
  EXPECT_EQ(nm_GetDepthsToTrans(&Page(6)->db, &m, &f, &fm), NM_VALID);
  EXPECT_DOUBLE_EQ(m, 12.5);
  EXPECT_EQ(nm_GetWaterTemp(&Page(6)->db, &c), NM_VALID);
  EXPECT_DOUBLE_EQ(c, 18.0);
}

// The fishfinder's tasks write the depth and water temperature of pages 6
// and 5 (page 6 locked first) while this task merges the inputs into page
// 5. Both hold page 5's lock, each taking it last, so the two cannot tear
// a value or wait on each other: a ThreadSanitizer run of this test reports
// a write of page 5 outside its lock, or the locks taken the other way.
TEST_F(IoOutput, AnotherTaskWritesDepthIntoTheOutputPageWhileTheInputsAreMerged)
{
  Build(false);
  ASSERT_EQ(txo_InitTask(&out, now), QMX_SUCCESS);
  Input(0, io_Framed("INDPT,12.5,0.0"), 0x80);
  Input(0, io_Framed("INMTW,18.0,C"), 0x100);
  const int kRounds = 1000;
  int failed = 0;
  std::thread fishfinder([&failed] {
    QMX_Page *bk = &QMX_Pages_Table[QMX_PAGE_BKEND], *page5 = &QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT];
    for (int i = 0; i < kRounds; ++i) {
      if (qmx_LockPage(bk) != QMX_SUCCESS || qmx_LockPage(page5) != QMX_SUCCESS) {
        ++failed;
        break;
      }
      for (QMX_Page *p : {bk, page5}) {
        NmeaDB *db = &static_cast<NmeaPoolPage *>(p->data)->db;
        db->depthTrans = {};
        db->depthTransStatus = NM_NEVER;
        db->waterTemp = 0.0;
        db->waterTempStatus = NM_NEVER;
      }
      if (qmx_UnlockPage(bk) != QMX_SUCCESS || qmx_UnlockPage(page5) != QMX_SUCCESS) ++failed;
    }
  });
  int mergesFailed = 0;
  for (int i = 0; i < kRounds; ++i) {
    if (txo_UpdateAllNmeaPools(out.rows, TXO_ROWS, 0x1) != QMX_SUCCESS) ++mergesFailed;
  }
  fishfinder.join();
  EXPECT_EQ(0, failed);
  EXPECT_EQ(0, mergesFailed);

  ASSERT_EQ(txo_UpdateAllNmeaPools(out.rows, TXO_ROWS, 0x1), QMX_SUCCESS);
  double m, f, fm, c;
  for (int p : {5, 6}) {
    EXPECT_EQ(nm_GetDepthsToTrans(&Page(p)->db, &m, &f, &fm), NM_VALID) << p;
    EXPECT_DOUBLE_EQ(m, 12.5) << p;
    EXPECT_EQ(nm_GetWaterTemp(&Page(p)->db, &c), NM_VALID) << p;
  }
}

// The work's own status comes back through the locks: a warning is not
// turned into success, a fatal one stays, and both locks are free after.
TEST_F(IoOutput, TheWorkOnTheOutputPageGivesItsStatus)
{
  Build(false);
  struct Case {
    int outer;
    QMX_Status work;
  };
  for (const Case &c : {Case{-1, QMX_NOTHING}, Case{QMX_PAGE_BKEND, QMX_NOTHING}, Case{QMX_PAGE_BKEND, QMX_ERR_PAGE},
                        Case{QMX_PAGE_BKEND, QMX_SUCCESS}}) {
    EXPECT_EQ(c.work, txo_OnOutputPage(c.outer, [&c] { return c.work; })) << c.outer << " " << std::hex << c.work;
    for (int page : {QMX_PAGE_BKEND, QMX_PAGE_NMEA_OUTPUT}) {
      pthread_mutex_t *m = QMX_Pages_Table[page].mutex;
      ASSERT_NE(nullptr, m);
      ASSERT_EQ(0, pthread_mutex_trylock(m)) << page;
      pthread_mutex_unlock(m);
    }
  }
}

TEST_F(IoOutput, SentencesOnPort3)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Input(0, kRmc, 0x2);
  Input(0, io_Framed("GPGGA,125108,3854.5087,N,07726.4523,W,1,10,2.0,268.8,M,-33.9,M,,"), 0x4);
  Follow(12, 0);
  uint32_t t = start + 310;
  ASSERT_EQ(Pass(0x1, t), QMX_SUCCESS);

  // Every sentence once, in its order, with the waypoint names.
  std::string all = ports[3].Text();
  const char *order[] = {"$ECGLL", "$ECVTG", "$ECBWC", "$ECXTE", "$ECAPB", "$ECAPA", "$ECRMB"};
  size_t at = 0;
  for (const char *head : order) {
    size_t found = all.find(head, at);
    ASSERT_NE(found, std::string::npos) << head << " in " << all;
    at = found;
  }
  EXPECT_EQ(Field(ports[3].Lines("$ECBWC")[0], 12), "0012");
  std::string rmb = ports[3].Lines("$ECRMB")[0];
  EXPECT_EQ(Field(rmb, 4), "0011");
  EXPECT_EQ(Field(rmb, 5), "0012");
  EXPECT_EQ(Field(ports[3].Lines("$ECXTE")[0], 1), "A");
  EXPECT_EQ(Field(ports[3].Lines("$ECGLL")[0], 6), "A");

  // Not due again before the period; then GLL stays away while an input
  // repeats GLL on port 3, the others come.
  ports[3].Clear();
  Pass(0x1, t + 200);
  EXPECT_EQ(ports[3].Text(), "");
  Page(0)->echoedMask = 0x8;
  Pass(0x1, t + 310);
  EXPECT_TRUE(ports[3].Lines("$ECGLL").empty());
  EXPECT_EQ(ports[3].Lines("$ECVTG").size(), 1u);
  EXPECT_EQ(ports[3].Lines("$ECAPB").size(), 1u);
  Page(0)->echoedMask = 0;

  // Man overboard: APB and APA steer to 0001 with both flags V; the route
  // sentences stop. An RMC status V makes every status V.
  Follow(12, 1);
  Input(0, io_Framed("GPRMC,125110,V,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,A"), 0x2);
  ports[3].Clear();
  Pass(0x1, t + 620);
  EXPECT_TRUE(ports[3].Lines("$ECBWC").empty());
  EXPECT_TRUE(ports[3].Lines("$ECXTE").empty());
  EXPECT_TRUE(ports[3].Lines("$ECRMB").empty());
  std::string apb = ports[3].Lines("$ECAPB").at(0);
  EXPECT_EQ(Field(apb, 1), "V");
  EXPECT_EQ(Field(apb, 6), "V");
  EXPECT_EQ(Field(apb, 7), "V");
  EXPECT_EQ(Field(apb, 10), "0001");
  EXPECT_EQ(Field(ports[3].Lines("$ECAPA").at(0), 10), "0001");
  EXPECT_EQ(Field(ports[3].Lines("$ECGLL").at(0), 6), "V");
}

TEST_F(IoOutput, VtgFromTheMagneticCourseWhenNoTrueCourseCame)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  NmeaDB &db = Page(5)->db;
  db.magCog = 100.0;
  db.magCogStatus = NM_VALID;
  db.magVar = -10.0;  // west
  db.magVarStatus = NM_VALID;
  ASSERT_EQ(txo_BuildAndSendNmeaStrings(out.out, start + 310), QMX_SUCCESS);
  std::string vtg = ports[3].Lines("$ECVTG").at(0);
  EXPECT_NEAR(std::atof(Field(vtg, 1).c_str()), 90.0, 0.05) << vtg;
  EXPECT_NEAR(std::atof(Field(vtg, 3).c_str()), 100.0, 0.05) << vtg;
  EXPECT_TRUE(ports[3].Lines("$ECGLL").empty()) << "no position, no GLL";
}

TEST_F(IoOutput, PositionForTheSensorBox)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  Input(0, kRmc, 0x2);
  Input(0, io_Framed("GPGGA,125108,3854.5087,N,07726.4523,W,1,10,2.0,268.8,M,-33.9,M,,"), 0x4);
  Input(0, io_Framed("GPGSA,A,2,03,07,08,11,13,16,19,23,24,28,,,3.6,2.0,3.0"), 0x1000);

  // A 2D fix: RMC alone, once.
  uint32_t t = start + 300;
  for (int i = 0; i < 5; ++i) Pass(0x1, t + 103 * i);
  EXPECT_EQ(ports[4].Lines("$ECRMC").size(), 1u) << ports[4].Text();
  EXPECT_TRUE(ports[4].Lines("$ECGGA").empty());

  // A 3D fix: RMC and GGA, but only at the 15-minute refresh.
  Input(0, io_Framed("GPGSA,A,3,03,07,08,11,13,16,19,23,24,28,,,3.6,2.0,3.0"), 0x1000);
  ports[4].Clear();
  uint32_t sent = Time_MesToSen;
  for (uint32_t at = t + 600; at < sent + FifteenMin; at += 1000) Pass(0x1, at);
  EXPECT_EQ(ports[4].Text(), "");
  Pass(0x1, sent + FifteenMin);
  EXPECT_EQ(ports[4].Lines("$ECRMC").size(), 1u) << ports[4].Text();
  std::string gga = ports[4].Lines("$ECGGA").at(0);
  EXPECT_EQ(Field(gga, 6), "1");
  EXPECT_EQ(Field(gga, 7), "10");
}

TEST_F(IoOutput, CommandsForTheSensorBox)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start();
  SensorBoxPool *bk = &Page(6)->sensorPool;
  sb_SetSesorFrequency(bk, 0, 100);
  sb_SetSesorFrequency(bk, 3, 2550);
  sb_SetHDAFields(bk, 120, 0);
  sb_SetSensorRequest(bk, 0);
  sb_SetSensorRequest(bk, 1);
  ASSERT_EQ(Pass(0x200, start + 10), QMX_SUCCESS);

  std::string all = ports[4].Text();
  EXPECT_EQ(all, io_Framed("PQZVHDF,C,1.0") + io_Framed("PQZVHDF,S,25.5") + io_Framed("PQZVHDA,120.0,M") +
                     io_Framed("PQZVMDR,B") + io_Framed("PQZVMDR,L"));
  // Nothing stays pending in either page; the rates themselves stay.
  for (int p : {5, 6}) {
    const SensorBoxPool &pool = Page(p)->sensorPool;
    EXPECT_EQ(pool.rate[0].send + pool.rate[3].send + pool.hdaSend + pool.request[0] + pool.request[1], 0u) << p;
  }
  EXPECT_EQ(Page(5)->sensorPool.rate[3].rate, 2550);
  ports[4].Clear();
  Pass(0x200, start + 20);
  EXPECT_EQ(ports[4].Text(), "");
}
