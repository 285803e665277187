// The NMEA input and output tasks end to end: the real task entries run on
// host-tree serial ports (pseudo-terminals) while the test plays recorded
// instrument logs and the sensor box into the ports, on the kernel's test
// clock. Checked: the back-end page, the echoed sentences and the output
// sentences on port 3, the position and commands sent to the sensor box on
// port 4, and the source alarms when the instruments go quiet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/engine/be_navdata.h"
#include "backend/io/be_pages.h"
#include "backend/be_tasks.h"
#include "backend/io/nm_input_task.h"
#include "backend/io/nm_output_task.h"
#include "backend/engine/sb_protocol.h"
#include "backend/nmea/tests/nm_test_logs.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "backend/io/tests/io_test_world.h"

namespace {

class IoTasks : public IoWorld {
 protected:
  // Moves the test clock one tick at a time, giving the tasks real time to
  // run between ticks, and collects what the plotter wrote.
  void Advance(uint32_t ticks)
  {
    for (uint32_t i = 0; i < ticks; ++i) {
      qmx_TestClockAdvance(1);
      ++now;
      std::this_thread::sleep_for(std::chrono::microseconds(40));
      if ((i & 7) == 7) DrainAll();
    }
    DrainAll();
  }
  // Moves the clock until the condition holds (checked every 10 ticks);
  // false when it did not within `limit` ticks. The tasks' passes follow
  // the ticks with some delay in real time, so checks wait for them.
  bool AdvanceUntil(const std::function<bool()> &done, uint32_t limit)
  {
    for (uint32_t t = 0; t < limit; t += 10) {
      if (done()) return true;
      Advance(10);
    }
    return done();
  }
  template <typename F>
  bool BackEnd(F read)
  {
    qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
    bool r = read(static_cast<NmeaPoolPage *>(QMX_Pages_Table[QMX_PAGE_BKEND].data));
    qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
    return r;
  }
  void DrainAll()
  {
    for (IoInstrument &p : ports) p.Drain();
  }
  // Writes one line to the port's instrument end and waits until the input
  // task has taken it (the clock moves meanwhile, as the task polls per tick).
  void Send(int port, const std::string &line)
  {
    size_t done = 0;
    while (done < line.size()) {
      ssize_t n = write(ports[port].master, line.data() + done, line.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else {
        Advance(1);
      }
    }
    for (int i = 0; i < 2000 && Pending(port) > 0; ++i) Advance(1);
  }
  int Pending(int port)
  {
    int n = 0;
    ioctl(serial_devices[port].fd, FIONREAD, &n);
    return n;
  }

  bool HasAlarm(uint32_t code, uint32_t state)
  {
    for (const auto &a : TakeAlarms()) alarms.push_back(a);
    return std::find(alarms.begin(), alarms.end(), std::make_pair(code, state)) != alarms.end();
  }

  // Kernel objects, pages and ports as the loader leaves them for the
  // input and output tasks, then the four tasks.
  void StartTasks()
  {
    Build(true);
    for (int s : {EO_INIT, EI1_INT, EI2_INT, EI3_INT}) ASSERT_EQ(Create_QMX_Semaphore(s, "INIT", 0), QMX_SUCCESS);

    // The front end's source settings: GPS on input 1, depth and water
    // temperature from NMEA.
    Set_Event(GPS_SRC, 0x1);
    Set_Event(DEPTHSOURCE_EVT, 0x1);
    Set_Event(TEMPSOURCE_EVT, 0x1);

    ASSERT_EQ(Create_QMX_Task(EXT_OUT, "EXT_OUT", Task_External_Output, 0, nullptr, 4096, 60, EO_INIT), QMX_SUCCESS);
    for (int n = 1; n <= 3; ++n) {
      int number = n;
      ASSERT_EQ(Create_QMX_Task(EXT_IN1 + n - 1, "EXT_IN", Task_External_Input, n, &number, 4096, 70, EI1_INT + n - 1),
                QMX_SUCCESS);
    }
  }

  std::vector<std::pair<uint32_t, uint32_t>> alarms;
};

}  // namespace

TEST_F(IoTasks, RecordedInstrumentsThroughTheTasksToTheBackEndAndOut)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  StartTasks();
  Advance(60);

  // A route is followed to waypoint 12 (the navigation engine's page).
  {
    auto *nd = static_cast<NavDataBkendDB *>(QMX_Pages_Table[QMX_PAGE_NAVDATA].data);
    qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA]);
    FD_SetValidity(nd, 1);
    FD_SetActive(nd, 1);
    TD_SetWptId(nd, 12);
    TD_SetLatDeg(nd, 55.8);
    TD_SetLonDeg(nd, 23.5);
    ND_SetRng(nd, 1.5);
    ND_SetBrg(nd, 90.0);
    ND_SetXte(nd, 0.02);
    qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA]);
  }

  // Port 3 (input 1, the GPS source): a GPS, a depth sounder with water
  // temperature, wind and heading instruments and an AIS receiver on one
  // line, their sentences interleaved as a multiplexer would.
  std::vector<std::vector<std::string>> sources = {
      ReadNmeaLog("bluetooth-gps-2009.log"), io_ReadLog("nmea/fishfinder-gps-river-2006.log"),
      io_ReadLog("nmea/boat-network-n2k-gateway.log"), io_ReadLog("sixbit-text-2015.log")};
  // Of the gateway's sentences the heading and depth below surface.
  std::vector<std::string> gateway;
  for (const std::string &l : sources[2])
    if (gateway.size() < 60 && (l.compare(3, 3, "HDM") == 0 || l.compare(3, 3, "DBS") == 0)) gateway.push_back(l);
  sources[2] = gateway;
  // Wind and log of a plotter's instrument output.
  std::vector<std::string> lake = io_ReadLog("nmea/plotter-output-lake-2018.log");
  lake.resize(400);
  std::vector<std::string> wind;
  for (const std::string &l : lake)
    if (l.compare(3, 3, "MWV") == 0 || l.compare(3, 3, "VHW") == 0) wind.push_back(l);
  sources.push_back(wind);
  std::vector<std::string> port3;
  for (size_t i = 0;; ++i) {
    bool any = false;
    for (auto &s : sources) {
      if (i < s.size()) {
        port3.push_back(s[i]);
        any = true;
      }
    }
    if (!any) break;
  }
  // Port 1 (input 2, not the GPS source) and port 4 (the sensor box).
  std::vector<std::string> port1 = io_ReadLog("nmea/handheld-gps-route-2011.log");
  std::vector<std::string> port4 = io_ReadLog("nmea/autopilot-heading-2022.log");
  port4.insert(port4.begin() + 3, io_Framed("PQZVBDA,120.5,1013.25,SUN"));
  port4.insert(port4.begin() + 6, io_Framed("PQZVPRA,-1.5,3.25"));
  port4.insert(port4.begin() + 9, "TEST RAM ...... OK\r\n");
  port4.push_back(io_Framed("PQZVHPA,35.5,,,"));

  size_t i1 = 0, i4 = 0;
  for (size_t i = 0; i < port3.size(); ++i) {
    Send(3, port3[i]);
    if (i % 3 == 0 && i1 < port1.size()) Send(1, port1[i1++]);
    if (i % 4 == 0 && i4 < port4.size()) Send(4, port4[i4++]);
    Advance(2);
  }
  while (i4 < port4.size()) Send(4, port4[i4++]);
  // The last GPS sentence once more after the signal spacing, so that the
  // final state is signalled. The task stamps a line when it gets to run,
  // which on a loaded machine may be some ticks after the test saw it
  // read: a sentence still inside the spacing is not signalled, so it is
  // sent again, as a GPS would a second later.
  bool merged = false;
  for (int attempt = 0; attempt < 3 && !merged; ++attempt) {
    Advance(TXI_EVENT_SPACING + 20);
    Send(3, "$GPRMC,143308.50,A,5546.81633,N,02334.70079,E,32.273,221.54,091209,,,A*50\r\n");
    merged = AdvanceUntil(
        [&] {
          return BackEnd([](NmeaPoolPage *p) {
            double lat, lon;
            int32_t v;
            return nm_GetShipPosition(&p->db, &lat, &lon) == NM_VALID && std::fabs(lat - 55.7802721) < 1e-6 &&
                   sb_GetAltitude(&p->sensorPool, &v) == SB_VALID;
          });
        },
        200);
  }
  ASSERT_TRUE(merged);
  NmeaPoolPage *bk = Page(QMX_PAGE_BKEND);
  {
    qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
    double lat, lon, metres, feet, fathoms, celsius, knots, kmh, heading;
    EXPECT_EQ(nm_GetShipPosition(&bk->db, &lat, &lon), NM_VALID);
    EXPECT_NEAR(lat, 55 + 46.81633 / 60, 1e-9);
    EXPECT_NEAR(lon, 23 + 34.70079 / 60, 1e-9);
    EXPECT_EQ(nm_GetSOG(&bk->db, &knots, &kmh), NM_VALID);
    EXPECT_NEAR(knots, 32.273, 1e-9);
    EXPECT_EQ(nm_GetDepthsToTrans(&bk->db, &metres, &feet, &fathoms), NM_VALID);
    EXPECT_NEAR(metres, 2.3, 1e-9);
    EXPECT_EQ(nm_GetWaterTemp(&bk->db, &celsius), NM_VALID);
    EXPECT_NEAR(celsius, 18.0, 1e-9);
    double angle;
    EXPECT_EQ(nm_GetRelWindAngle(&bk->db, &angle), NM_VALID);
    EXPECT_EQ(nm_GetWaterSpeed(&bk->db, &knots, &kmh), NM_VALID);
    EXPECT_EQ(nm_GetMagHeading(&bk->db, &heading), NM_VALID);
    char mode;
    EXPECT_EQ(nm_GetFixMode(&bk->db, &mode), NM_VALID);
    EXPECT_EQ(mode, '3');
    SatellitesInView sats;
    nm_GetSatellites(&bk->db, &sats);
    EXPECT_EQ(sats.inView, 10);  // whole GSV cycles only
    EXPECT_EQ(sats.nextEntry, 10);
    EXPECT_GT(bk->aisPool.targetCount, 0u);

    int32_t v;
    EXPECT_EQ(sb_GetPressureData(&bk->sensorPool, &v), SB_VALID);
    EXPECT_EQ(v, 101325);
    EXPECT_EQ(sb_GetWeatherCondition(&bk->sensorPool, &v), SB_VALID);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(sb_GetRollData(&bk->sensorPool, &v), SB_VALID);
    EXPECT_EQ(v, 325);
    EXPECT_EQ(sb_GetAltitude(&bk->sensorPool, &v), SB_VALID);
    EXPECT_EQ(v, 3550);
    qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
  }
  // Input 2 is not the GPS source: it takes no line of its port.
  EXPECT_EQ(Page(1)->receivedMask, 0u);
  // The heading of the sensor box's port reached its input page.
  EXPECT_EQ(Page(2)->receivedMask, 0x10000u);

  // Port 3 carries the GPS sentences of input 1 repeated, never its depth
  // or temperature, and the plotter's own route sentences; its own GLL and
  // VTG give way to the repeated ones.
  EXPECT_FALSE(ports[3].Lines("$GPRMC,143308.50").empty());
  EXPECT_FALSE(ports[3].Lines("$INRMC,194119").empty());
  EXPECT_TRUE(ports[3].Lines("$GPGSA").empty()) << "GSA is not repeated";
  EXPECT_TRUE(ports[3].Lines("$INDPT").empty());
  EXPECT_TRUE(ports[3].Lines("$INMTW").empty());
  EXPECT_TRUE(ports[3].Lines("$04HDM").empty());
  EXPECT_TRUE(ports[3].Lines("$ECGLL").empty());
  EXPECT_TRUE(ports[3].Lines("$ECVTG").empty());
  EXPECT_TRUE(ports[3].Lines("$GPRMB").empty()) << "input 2's lines are not repeated";
  auto rmb = ports[3].Lines("$ECRMB");
  ASSERT_FALSE(rmb.empty());
  EXPECT_NE(rmb.back().find(",0011,0012,"), std::string::npos) << rmb.back();
  auto bwc = ports[3].Lines("$ECBWC");
  ASSERT_FALSE(bwc.empty());
  EXPECT_NE(bwc.back().find(",0012,"), std::string::npos) << bwc.back();
  EXPECT_FALSE(ports[3].Lines("$ECXTE,A,A").empty());
  EXPECT_FALSE(ports[3].Lines("$ECAPB").empty());
  EXPECT_FALSE(ports[3].Lines("$ECAPA").empty());

  // The sensor box got the position once (3D fix: RMC and GGA).
  EXPECT_EQ(ports[4].Lines("$ECRMC").size(), 1u) << ports[4].Text();
  EXPECT_EQ(ports[4].Lines("$ECGGA").size(), 1u) << ports[4].Text();

  // Commands for the box queued by the engine on page 6.
  qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
  sb_SetSesorFrequency(&bk->sensorPool, 1, 250);
  sb_SetSensorRequest(&bk->sensorPool, 1);
  qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_BKEND]);
  Set_Event(NMEA_EV, 0x200);
  EXPECT_TRUE(AdvanceUntil([&] { return !ports[4].Lines("$PQZVMDR").empty(); }, 300));
  EXPECT_EQ(ports[4].Lines("$PQZVHDF,P,2.5*").size(), 1u) << ports[4].Text();
  EXPECT_EQ(ports[4].Lines("$PQZVMDR,L*").size(), 1u) << ports[4].Text();

  // Every kind that arrived was announced fresh (alarm off); none is lost.
  for (uint32_t code : {0x1001u, 0x1002u, 0x1003u, 0x1004u, 0x1005u}) EXPECT_TRUE(HasAlarm(code, 0)) << code;
  for (uint32_t code : {0x1000u, 0x1001u, 0x1002u, 0x1003u, 0x1004u, 0x1005u}) EXPECT_FALSE(HasAlarm(code, 1)) << code;

  // The instruments go quiet. After 15 s their data reads never received,
  // the box's values too; no alarm yet.
  ports[3].Clear();
  const uint32_t quiet = now;
  EXPECT_TRUE(AdvanceUntil(
      [&] {
        return BackEnd([](NmeaPoolPage *p) {
          double lat, lon;
          return nm_GetShipPosition(&p->db, &lat, &lon) == NM_NEVER;
        });
      },
      2500));
  EXPECT_GT(now - quiet, 1400u);
  EXPECT_FALSE(HasAlarm(0x1000, 1));
  EXPECT_TRUE(AdvanceUntil(
      [&] {
        return BackEnd([](NmeaPoolPage *p) {
          double m, f, fm;
          int32_t v;
          return nm_GetDepthsToTrans(&p->db, &m, &f, &fm) == NM_NEVER &&
                 sb_GetPressureData(&p->sensorPool, &v) == SB_NEVER_SET &&
                 sb_GetRollData(&p->sensorPool, &v) == SB_NEVER_SET &&
                 sb_GetAltitude(&p->sensorPool, &v) == SB_NEVER_SET;
        });
      },
      1000));
  // With the position stale, port 3 falls silent.
  Advance(250);
  ports[3].Clear();
  Advance(250);
  EXPECT_EQ(ports[3].Text(), "");

  // After 30 s the source alarms are on; AIS keeps its longer limit.
  EXPECT_TRUE(AdvanceUntil(
      [&] {
        for (uint32_t code : {0x1000u, 0x1001u, 0x1002u, 0x1003u, 0x1004u})
          if (!HasAlarm(code, 1)) return false;
        return true;
      },
      3000));
  EXPECT_GT(now - quiet, 3000u);
  EXPECT_FALSE(HasAlarm(0x1005, 1));

  // The GPS comes back: its alarm goes off and the position is merged.
  alarms.clear();
  Send(3, io_Framed("GPRMC,143309.00,A,5546.81000,N,02334.69000,E,32.0,221.5,091209,,,A"));
  EXPECT_TRUE(AdvanceUntil([&] { return HasAlarm(0x1000, 0); }, 500));
  EXPECT_FALSE(HasAlarm(0x1001, 0));
  ipc_EndRun();
}
