// The simulator task on the test clock: input page 1 fills second by second
// with a moving, valid fix; blocks follow one another; the log holds every
// sentence.
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/engine/be_nmea_page.h"
#include "backend/io/be_pages.h"
#include "backend/testmodes/dc_simul.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/testmodes/tests/sim_script.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// The masks and values at the head of an NMEA page.
struct PageHead {
  uint32_t receivedMask, sensorMask, echoedMask;
  NmeaDB db;
};
static_assert(offsetof(PageHead, db) == offsetof(NmeaPoolPage, db));

class SimTask : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/dev/hda", "");
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(EI2_INT, "EI2_INT", 0));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(NMEA_EV, "NMEA_EV"));
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(QMX_MUTEX_NMEA_INPUT2, QMX_MUTEX_FAST));
    ASSERT_EQ(QMX_SUCCESS,
              qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_NMEA_INPUT2], &QMX_Mutexes_Table[QMX_MUTEX_NMEA_INPUT2],
                           QMXPage_NmeaInput2, QMX_NMEA_POOL_PAGE_SIZE, 1));
    memset(QMXPage_NmeaInput2, 0xA5, sizeof QMXPage_NmeaInput2);
    qmx_TestClockEnable(1000);
  }
  void TearDown() override
  {
    if (running) mtThread_Kill(task);
    qmx_TestClockDisable();
  }

  void Start()
  {
    ASSERT_EQ(0, pthread_create(&task, nullptr, dc_Start_Simulation, nullptr));
    running = true;
    ASSERT_EQ(QMX_SUCCESS, Obtain_Semaphore(EI2_INT, -1));
  }
  // Lets one simulated second pass and waits until the task sleeps again.
  void Second()
  {
    ASSERT_TRUE(qmx_TestClockWaitSleeps(++seconds));
    qmx_TestClockAdvance(103);
    ASSERT_TRUE(qmx_TestClockWaitSleeps(seconds + 1));
  }
  PageHead Page()
  {
    PageHead h;
    qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_NMEA_INPUT2]);
    memcpy(&h, QMXPage_NmeaInput2, sizeof h);
    qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_NMEA_INPUT2]);
    return h;
  }
  std::vector<std::string> LogLines()
  {
    std::istringstream in(tree.read("/mnt/CF/log/nmeastr.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    return lines;
  }

  TestTree tree;
  pthread_t task;
  bool running = false;
  uint32_t seconds = 0;
};

TEST_F(SimTask, InputPageHoldsAMovingValidFixAndTheBlocksFollowOneAnother)
{
  tree.write("/mnt/CF/log/simul.cnf",
             sim_Head() + sim_FirstBlock() + "HEADING 0\xB0\r\nCONTINUE 2\r\nSHIP_SPEED 0\r\n");
  Start();
  PageHead h = Page();
  EXPECT_EQ(0u, h.receivedMask);
  double lat, lon, lat0, lon0;
  EXPECT_EQ(NM_NEVER, nm_GetShipPosition(&h.db, &lat, &lon));

  Second();
  h = Page();
  EXPECT_EQ(0x8u | 0x200 | 0x4 | 0x1000 | 0x2 | 0x400, h.receivedMask);
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&h.db, &lat0, &lon0));
  // A 3D fix mode with the GGA: the back end takes the simulated times.
  char mode = 0;
  ASSERT_EQ(NM_VALID, nm_GetFixMode(&h.db, &mode));
  EXPECT_EQ('3', mode);
  uint32_t flags = 0;
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x2, &flags, 0));
  double sog, kmh, cog;
  ASSERT_EQ(NM_VALID, nm_GetSOG(&h.db, &sog, &kmh));
  EXPECT_DOUBLE_EQ(20.0, sog);
  ASSERT_EQ(NM_VALID, nm_GetTrueCOG(&h.db, &cog));
  EXPECT_DOUBLE_EQ(90.0, cog);

  Second();  // k = 2: depth too
  h = Page();
  EXPECT_EQ(0x80u, h.receivedMask & 0x80);
  double m, ft, fm;
  EXPECT_EQ(NM_VALID, nm_GetDepthsToTrans(&h.db, &m, &ft, &fm));
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&h.db, &lat, &lon));
  EXPECT_GT(lon, lon0);  // east at 20 kn
  EXPECT_NEAR(lat0, lat, 1e-4);

  Second();  // 24:00:00 on 28-02-08: the leap day, the time from midnight
  h = Page();
  uint8_t day, month, year;
  ASSERT_EQ(NM_VALID, nm_GetUTCDate(&h.db, &day, &month, &year));
  EXPECT_EQ(29, day);
  EXPECT_EQ(2, month);
  NmeaTime t;
  ASSERT_EQ(NM_VALID, nm_GetUTCTime(&h.db, &t));
  EXPECT_EQ(0u, t.hours);
  EXPECT_EQ(0, t.seconds);

  Second();  // second block: north
  Second();  // k = 5: water temperature
  h = Page();
  EXPECT_EQ(0x100u, h.receivedMask & 0x100);
  double lat5, lon5;
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&h.db, &lat5, &lon5));
  EXPECT_GT(lat5, lat);
  ASSERT_EQ(NM_VALID, nm_GetTrueCOG(&h.db, &cog));
  EXPECT_DOUBLE_EQ(0.0, cog);

  Second();  // the file ended without CONTINUE: stopped, and for ever so
  Second();
  Second();
  h = Page();
  ASSERT_EQ(NM_VALID, nm_GetSOG(&h.db, &sog, &kmh));
  EXPECT_DOUBLE_EQ(0.0, sog);
  double lat8, lon8;
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&h.db, &lat8, &lon8));
  Second();
  h = Page();
  ASSERT_EQ(NM_VALID, nm_GetShipPosition(&h.db, &lat, &lon));
  EXPECT_EQ(lat8, lat);
  EXPECT_EQ(lon8, lon);

  // Every sentence went to the log, checksummed, in the order sent.
  std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(0u, log[0].find("$SWGLL,4330.000,N,17959.5"));
  EXPECT_EQ(0u, log[1].find("$SWVTG,"));
  EXPECT_EQ("$SWGSA,A,3,,,,,,,,,,,,,0.90,0.50,0.70", log[3].substr(0, log[3].find('*')));
  EXPECT_EQ(0u, log[5].find("$SWZDA,235958.00,28,02,2008"));
  // 9 seconds: 6 a second, DPT at k = 2, 4, 6, 8, MWV at 3, 6, 9, MTW at 5.
  EXPECT_EQ(9u * 6 + 4 + 3 + 1, log.size());
  for (const std::string &l : log) {
    uint8_t sum;
    char hex[3];
    nm_CkSumMsg(l.c_str(), &sum, hex);
    EXPECT_EQ(l.size() - 5, l.find('*')) << l;
    EXPECT_EQ(sum, (uint8_t)std::stoul(l.substr(l.find('*') + 1, 2), nullptr, 16)) << l;
  }
}

TEST_F(SimTask, AFirstBlockWithoutContinueEndsTheTaskAfterItsStart)
{
  for (const std::string &script : {sim_Head() + "HEADING 10\xB0\r\nRESTART\r\n", std::string()}) {
    if (script.empty())
      tree.remove("/mnt/CF/log/simul.cnf");
    else
      tree.write("/mnt/CF/log/simul.cnf", script);
    Start();
    ASSERT_EQ(0, pthread_join(task, nullptr));  // ended by itself
    running = false;
    PageHead h = Page();
    EXPECT_EQ(0u, h.receivedMask);
    double lat, lon;
    EXPECT_EQ(NM_NEVER, nm_GetShipPosition(&h.db, &lat, &lon));
  }
}

// A script that is empty, garbage or unreadable is refused: the task ends
// and tells the front end once why.
TEST_F(SimTask, ARefusedScriptIsToldToTheFrontEnd)
{
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
  std::string garbage;
  for (uint32_t x = 12345, i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    garbage.push_back((char)(x >> 16));
  }
  struct Case {
    const char *what;
    bool present;
    std::string script;
    uint32_t why;
  };
  const Case cases[] = {
      {"empty", true, "", DC_SCRIPT_NO_BLOCK},
      {"garbage", true, garbage, DC_SCRIPT_NO_BLOCK},
      {"missing", false, "", DC_SCRIPT_UNREADABLE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.present)
      tree.remove("/mnt/CF/log/simul.cnf");
    else
      tree.write("/mnt/CF/log/simul.cnf", c.script);
    Start();
    ASSERT_EQ(0, pthread_join(task, nullptr));
    running = false;
    int queue = -1;
    uint8_t message[QMX_MESSAGE_MAX];
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, message, 0));
    EXPECT_EQ(QMX_QUEUE_ALARM, queue);
    AlarmMsg alarm;
    std::memcpy(&alarm, message, sizeof alarm);
    EXPECT_EQ(DC_ALARM_SCRIPT_REFUSED, alarm.code);
    EXPECT_EQ(1u, alarm.state);
    EXPECT_EQ(c.why, alarm.data[0]);
    EXPECT_NE(QMX_SUCCESS, Frontend_Queues_Receive(&queue, message, 0)) << "said once";
  }
}

TEST_F(SimTask, RmcAndDepthOnlyDepthEverySecondSecond)
{
  tree.write("/mnt/CF/log/simul.cnf", sim_Head("LOG OFF", "00010100") + sim_FirstBlock());
  Start();
  Second();
  EXPECT_EQ(0x2u, Page().receivedMask);
  Second();
  EXPECT_EQ(0x82u, Page().receivedMask);
  EXPECT_FALSE(tree.exists("/mnt/CF/log/nmeastr.txt"));
}

}  // namespace

TEST_F(SimTask, SecondsKeepTheirPaceWhenOneEndsLate)
{
  tree.write("/mnt/CF/log/simul.cnf", sim_Head("LOG OFF", "00010000") + sim_FirstBlock());
  Start();
  ASSERT_TRUE(qmx_TestClockWaitSleeps(1));
  qmx_TestClockAdvance(110);  // the first second ends 7 ticks late, at 1110
  ASSERT_TRUE(qmx_TestClockWaitSleeps(2));
  uint32_t flags = 0;
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x2, &flags, 0));
  // The second one ends 103 ticks after the first was due, at 1206.
  qmx_TestClockAdvance(96);
  ASSERT_TRUE(qmx_TestClockWaitSleeps(3));
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x2, &flags, 0));
  // Held up for more than a second: the pace starts again from there.
  qmx_TestClockAdvance(300);  // 1506
  ASSERT_TRUE(qmx_TestClockWaitSleeps(4));
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x2, &flags, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(4u, qmx_TestClockSleeps()) << "no second made up for";
  qmx_TestClockAdvance(103);
  ASSERT_TRUE(qmx_TestClockWaitSleeps(5));
  EXPECT_EQ(QMX_SUCCESS, Retrieve_Event(NMEA_EV, 0x2, &flags, 0));
}
