// The fishfinder page in the front end: the settings block, the start with
// and without a sonar (the engine on the sonar stand-in), the restore, the
// page's layouts, its keys, the calibration notices and the callbacks that
// write the navigation pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/engine/be_answer.h"
#include "backend/engine/be_nmea_page.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/ff_dialog_services.h"
#include "fishfinder/ff_engine_callbacks.h"
#include "fishfinder/ff_page.h"
#include "fishfinder/ff_services.h"
#include "fishfinder/ff_settings.h"
#include "fishfinder/ff_setup_services.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/pages/fe_pages.h"
#include "shell/ui/fe_page_open.h"
#include "shell/ui/fe_view3d_page.h"
#include "frontend/status/fe_status_services.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "frontend/task/tests/fe_png.h"
#include "frontend/defaults/fe_nvram.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_page.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/utilities/smartcpy.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_depth_graph.h"
#include "menus/mm_status_services.h"
#include "shell/ui/fe_event_coding.h"
#include "tools/common/tl_sonar_sim.h"

namespace {

// Polls the condition for up to a minute of wall time: the engine's serial
// exchanges are slow on a loaded machine.
template <class F>
bool WaitFor(F condition)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

uint32_t gForcedFailure = 0;
uint32_t FailingStart(int32_t w, int32_t h, uint32_t mode, const char *device)
{
  FFI_Init(w, h, mode, device);
  return gForcedFailure;
}

// The front end started in a host tree of its own, with or without the
// sonar stand-in on dev/ttySAC2, and navigation pages 5 and 6.
class FishfinderPage : public StatusFixture {
 protected:
  void Start(bool withSonar)
  {
    if (withSonar) {
      ASSERT_TRUE(sim.Start(tree.path("/dev/ttySAC2")));
    }
    sim.World().SetQuiet(true);
    sim.World().SetDepth(12.0);
    for (int g : {DEPTHSOURCE_EVT, TEMPSOURCE_EVT}) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(g, "SOURCE"));
    ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_BKEND], &bkLock, &bk, sizeof bk, 0));
    ASSERT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_NMEA_OUTPUT], &outLock, &out, sizeof out, 0));
    Begin();
    // Begin made the windows before it put the factory settings in place:
    // the start again, as the plotter makes it after reading the settings.
    ASSERT_FALSE(qmx_IsFatal(wm_CreateFFWindow()));
  }
  void TearDown() override
  {
    wm_ShutdownFF();
    ff_EngineHalt();
    wm_FFInit = FFI_Init;
    for (int p : {QMX_PAGE_BKEND, QMX_PAGE_NMEA_OUTPUT}) QMX_Pages_Table[p] = QMX_Page{};
    sim.Stop();
  }
  int32_t Field(uint32_t f) { return ff_GetField(&ctx, f); }
  // The TC filter is the last command a restore sends, and the engine sends
  // what it is given in order: once it arrives, everything before it has.
  bool TcFilterSent()
  {
    return WaitFor([&] { return sim.Received().find("FSAMPTC") != std::string::npos; });
  }
  // A restore sent whole, the stand-in's log holding only its commands.
  void SendRestore()
  {
    sim.ClearLog();
    fe_sendRestoreFFsettings();
    ASSERT_TRUE(TcFilterSent()) << "the restore sent to its end";
  }
  std::vector<BackEndDataMsg> Answers()
  {
    std::vector<BackEndDataMsg> got;
    BackEndDataMsg m;
    while (Receive_From_Queue(QMX_QUEUE_ANSWER, &m, 0) == QMX_SUCCESS) got.push_back(m);
    return got;
  }
  // The front end's handling of what waits on ALARM.
  void TakeAlarms()
  {
    AlarmMsg m;
    while (Receive_From_Queue(QMX_QUEUE_ALARM, &m, 0) == QMX_SUCCESS) {
      int32_t event = 0;
      ASSERT_FALSE(qmx_IsFatal(fe_AlarmCoding(&m, &ctx, &event)));
    }
  }

  // The bytes of pages 5 and 6 (header and NmeaDB, as in memory) for the
  // independent reader tools/nmea-pages-check.
  void DumpPages(const std::string &name)
  {
    const std::string dir = std::string(PLOTTER_TEST_PICTURES) + "/nmea-pages";
    std::filesystem::create_directories(dir);
    std::ofstream f(dir + "/" + name + ".bin", std::ios::binary);
    for (const NmeaPoolPage *p : {&out, &bk})
      f.write(reinterpret_cast<const char *>(p), offsetof(NmeaPoolPage, db) + sizeof(NmeaDB));
  }

  TestTree tree;
  SonarSim sim;
  pthread_mutex_t bkLock = PTHREAD_MUTEX_INITIALIZER, outLock = PTHREAD_MUTEX_INITIALIZER;
  NmeaPoolPage bk{}, out{};
};

TEST(FishfinderSettings, FactoryBlockAndTags)
{
  static ConstDB db;
  std::memset(&db, 0xA5, sizeof db);
  cdb_SetI32(&db, CDB_FISHFINDER + FFDB_RESTORE_DONE, 0);
  ASSERT_EQ(QMX_SUCCESS, ff_InitFishFinderComponent(&db));
  struct Want {
    uint32_t field;
    int32_t value;
  };
  const Want words[] = {
      {FFDB_GAIN_MODE, 0},         {FFDB_COLOR_LINE, 3},         {FFDB_RANGE_MODE, 0},
      {FFDB_UPPER_LIMIT_INDEX, 0}, {FFDB_LOWER_LIMIT_INDEX, 12}, {FFDB_CHART_SPEED, 0},
      {FFDB_CURSOR_MODE, 1},       {FFDB_DISPLAY_MODE, 4},       {FFDB_NOISE_FILTER, 1},
      {FFDB_CLUTTER, 6},           {FFDB_DEPTH_CLUTTER, 16},     {FFDB_PING_MODE, 0},
      {FFDB_TX_MODE, 0},           {FFDB_TX_PARAM0, 1},          {FFDB_TX_PARAM1, 1},
      {FFDB_FISH_SYMBOL, 2},       {FFDB_FISH_ALARM, 1},         {FFDB_SHALLOW_ALARM, 1},
      {FFDB_DEEP_ALARM, 1},        {FFDB_KEEL_MODE, 1},          {FFDB_TEMP_OFFSET_OFF, 1},
      {FFDB_WATER_TYPE, 1},        {FFDB_SIMULATION_OFF, 1},     {FFDB_RESTORE_DONE, 0},
      {FFDB_DEPTH_SOURCE, 1},      {FFDB_TEMP_SOURCE, 1},
  };
  for (const Want &w : words) EXPECT_EQ(cdb_GetI32(&db, CDB_FISHFINDER + w.field), w.value) << w.field;
  EXPECT_EQ(cdb_GetDouble(&db, CDB_FISHFINDER + FFDB_RANGE_END), 30.0);
  const FishFinderDBase *b = ff_DBASE_Of(&db);
  const std::vector<int> tags = {ff_DBASE_GetSelectedDepthRangeTag(b),  ff_DBASE_GetFstDepthRangeTag(b),
                                 ff_DBASE_GetSelectedChartSpeedTag(b),  ff_DBASE_GetFstChartSpeedTag(b),
                                 ff_DBASE_GetSelectedDisplayModeTag(b), ff_DBASE_GetFstDisplayModeTag(b),
                                 ff_DBASE_GetSelectedFishAlarmTag(b),   ff_DBASE_GetFstFishAlarmTag(b),
                                 ff_DBASE_GetSelectedWaterTypeTag(b),   ff_DBASE_GetFstWaterTypeTag(b)};
  EXPECT_EQ(tags, (std::vector<int>{0, 0, 0, 0, 4, 4, 0, 0, 1, 1}));
  EXPECT_EQ(db.bytes[CDB_FISHFINDER + 190], 0xA5) << "padding kept";
  // A setter keeps the low byte and gives the block back.
  FishFinderDBase *w = ff_DBASE_Of(&db);
  EXPECT_EQ(ff_DBASE_SetFstWaterTypeTag(w, 0x1234), w);
  EXPECT_EQ(db.bytes[CDB_FISHFINDER + 189], 0x34);
}

TEST(FishfinderSettings, ErrorMappingAndKeelMillimetres)
{
  struct Map {
    uint32_t code;
    QMX_Status status;
  };
  for (const Map &m :
       {Map{0x80000000u, 0x80000000u}, Map{0x40002u, 0x04002092u}, Map{0x40008u, 0x04002098u}, Map{1u, 0x14002091u}})
    EXPECT_EQ(Handle_FF_Error(m.code), m.status) << std::hex << m.code;
  struct Keel {
    double offset;
    uint32_t unit;
    int32_t mm;
  };
  for (const Keel &k : {Keel{3.0, 2, 914}, Keel{1.2, 1, 1200}, Keel{-1.2, 1, -1200}, Keel{-5.9, 1, -5900},
                        Keel{1.0, 3, 1828}, Keel{0.0, 2, 0}})
    EXPECT_EQ(ff_KeelOffsetMillimetres(k.offset, k.unit), k.mm) << k.offset << " unit " << k.unit;
}

TEST_F(FishfinderPage, StartWithoutSonar)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(false);
  EXPECT_EQ(FFI_IsInitialized(), 0);
  EXPECT_EQ(feFFIsInCriticalError(), 1);
  EXPECT_FALSE(fe_IsAlarmRaised(87));
  EXPECT_EQ(fe_PCONST_GetWindowStatus(ctx.constDB, FE_PAGE_FISHFINDER), 2) << "page 29 not offered";
  EXPECT_EQ(wm_OpenFFWindow(&ctx, 1), 0x14000291u);
  EXPECT_EQ(wm_ResizeFFWindow(&ctx, 0), 0x14000291u);

  // The sources go to the NMEA instruments: both pages marked, both groups 1.
  bk.db.depthTransStatus = out.db.waterTempStatus = 0x80000000u;
  ASSERT_FALSE(qmx_IsFatal(ff_CheckForDepthTempSources(&ctx)));
  EXPECT_EQ(Field(FFDB_DEPTH_SOURCE), 0);
  EXPECT_EQ(Field(FFDB_TEMP_SOURCE), 0);
  for (const NmeaPoolPage *p : {&bk, &out}) {
    EXPECT_EQ(p->db.depthTransStatus, 0x10000832u);
    EXPECT_EQ(p->db.waterTempStatus, 0x10000832u);
  }
  for (int g : {DEPTHSOURCE_EVT, TEMPSOURCE_EVT}) EXPECT_EQ(QMX_Event_Groups_Table[g].flags, 1u);
}

TEST_F(FishfinderPage, EngineThatFailsToStartIsLeftOut)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  gForcedFailure = FFI_THREAD_FAILED;
  wm_FFInit = FailingStart;
  Start(true);
  EXPECT_EQ(FFI_IsInitialized(), 0) << "engine stopped again";
  EXPECT_FALSE(fe_IsAlarmRaised(87));
  EXPECT_EQ(fe_PCONST_GetWindowStatus(ctx.constDB, FE_PAGE_FISHFINDER), 2);
  EXPECT_EQ(wm_OpenFFWindow(&ctx, 1), 0x14000291u);
}

TEST_F(FishfinderPage, StartRestoreAndSettings)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(true);
  ASSERT_EQ(FFI_IsInitialized(), 1);
  EXPECT_TRUE(fe_IsAlarmRaised(87));
  EXPECT_EQ(fe_PCONST_GetWindowStatus(ctx.constDB, FE_PAGE_FISHFINDER), 1);

  // A running simulation is switched off: clutter 6 and 16 stored, clutter
  // sent, depth clutter and calibration left for the next pass.
  ff_SetField(&ctx, FFDB_SIMULATION_OFF, 0);
  ff_SetField(&ctx, FFDB_CLUTTER, 3);
  ff_SetField(&ctx, FFDB_DEPTH_CLUTTER, 9);
  ff_SetDouble(&ctx, FFDB_TEMP_OFFSET, 2.5);
  ff_SetField(&ctx, FFDB_TEMP_OFFSET_OFF, 0);
  ff_SetField(&ctx, FFDB_FISH_ALARM, 0);
  ff_SetField(&ctx, FFDB_FISH_ALARM_TYPE, 2);
  ASSERT_TRUE(TcFilterSent()) << "start's restore sent";
  SendRestore();
  EXPECT_EQ(Field(FFDB_SIMULATION_OFF), 1);
  EXPECT_EQ(Field(FFDB_CLUTTER), 6);
  EXPECT_EQ(Field(FFDB_DEPTH_CLUTTER), 16);
  EXPECT_EQ(sim.Received().find("TCAL1"), std::string::npos) << "no calibration while a simulation was running";
  EXPECT_TRUE(WaitFor([] {
    FF_AlarmStatus alarms{};
    FFI_GetAlarmStatus(&alarms);
    return alarms.w[FFAS_FISH_CLASS].i == 1;
  })) << "fish alarm medium";

  // Normal operation: the temperature offset in hundredths; switched off, 0.
  SendRestore();
  EXPECT_EQ(sim.Setting("TCAL1"), "250");
  ff_SetField(&ctx, FFDB_TEMP_OFFSET_OFF, 1);
  SendRestore();
  EXPECT_EQ(sim.Setting("TCAL1"), "0");

  // One setting at a time: out of range changes nothing.
  ff_SetDisplayMode(&ctx, 5);
  EXPECT_EQ(Field(FFDB_DISPLAY_MODE), 4);
  ff_SetDisplayMode(&ctx, 2);
  EXPECT_EQ(Field(FFDB_DISPLAY_MODE), 2);
  EXPECT_TRUE(WaitFor([] {
    FF_DisplayStatus d{};
    FFI_GetDisplayStatus(&d);
    return d.w[FFDS_MODE] == 1;
  }));
  ff_SetField(&ctx, FFDB_SIMULATION_OFF, 0);
  sim.ClearLog();
  ff_SetWaterType(&ctx, 0);
  EXPECT_EQ(Field(FFDB_WATER_TYPE), 0);
  // A command queued after it: had the water type been queued, it would
  // have arrived first.
  ASSERT_EQ(FFI_SetTCFilter(3), FFI_OK);
  ASSERT_TRUE(TcFilterSent());
  EXPECT_EQ(sim.Received().find("SSC"), std::string::npos) << "no water type while the simulation runs";
}

TEST_F(FishfinderPage, LayoutsKeysAndNotices)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(true);
  ASSERT_EQ(FFI_IsInitialized(), 1);
  // First opening since power-on, keel 1.2 and temperature 0.5 applied: 92.
  ff_SetDouble(&ctx, FFDB_KEEL_OFFSET, 1.2);
  ff_SetField(&ctx, FFDB_KEEL_MODE, 0);
  ff_SetDouble(&ctx, FFDB_TEMP_OFFSET, 0.5);
  ff_SetField(&ctx, FFDB_TEMP_OFFSET_OFF, 0);
  ctx.navWinId = FE_PAGE_FISHFINDER;
  ASSERT_FALSE(qmx_IsFatal(wm_OpenFFWindow(&ctx, 1)));
  EXPECT_TRUE(fe_IsAlarmRaised(92));
  EXPECT_EQ(gFFWindowStatus[0], 1);
  EXPECT_EQ(Field(FFDB_TEMP_OFFSET_OFF), 0) << "opening leaves the flag alone";
  int32_t g[4];
  wm_GetFFGeometry(g);
  EXPECT_EQ(std::vector<int32_t>(g, g + 4), (std::vector<int32_t>{400, 234, 0, 0}));
  fe_ResetAlarmTable();
  ASSERT_FALSE(qmx_IsFatal(wm_CloseFFWindow()));
  ASSERT_FALSE(qmx_IsFatal(wm_OpenFFWindow(&ctx, 1)));
  EXPECT_FALSE(fe_IsAlarmRaised(92));
  EXPECT_FALSE(fe_IsAlarmRaised(90));

  // Split screen, the fishfinder in the second pane, its data view shown.
  ASSERT_FALSE(qmx_IsFatal(wm_CreateSplitWindow()));
  struct Layout {
    int32_t second, first, rightMargin;
    std::vector<int32_t> geometry;
  };
  for (const Layout &l :
       {Layout{FE_PAGE_FISHFINDER, FE_PAGE_2D, 0, {200, 234, 200, 0}},
        Layout{FE_PAGE_3D, FE_PAGE_FISHFINDER, 81, {199, 234, 0, 0}}, Layout{1, 1, 0, {400, 234, 0, 0}}}) {
    ctx.splitWinId[0] = l.first;
    ctx.splitWinId[1] = l.second;
    ASSERT_FALSE(qmx_IsFatal(wm_ResizeFFWindow(&ctx, l.rightMargin)));
    wm_GetFFGeometry(g);
    EXPECT_EQ(std::vector<int32_t>(g, g + 4), l.geometry);
  }

  // Cursor keys: a press goes to the engine, a release or another key not.
  struct KeyCase {
    int32_t index, state;
    QMX_Status status;
  };
  for (const KeyCase &k :
       {KeyCase{KI_LEFT_UP, KEY_PRESSED, QMX_SUCCESS}, KeyCase{KI_LEFT_UP, KEY_RELEASED, FE_NOT_MINE},
        KeyCase{KI_DOWN, KEY_PRESSED, QMX_SUCCESS}, KeyCase{KI_ENTER, KEY_PRESSED, FE_NOT_MINE}}) {
    FeKeyEvent e{};
    e.index = k.index;
    e.state = k.state;
    EXPECT_EQ(wm_MngKeyboardFFWindow(&ctx, &e), k.status) << k.index;
  }

  // The merge notice copies the image while the page is on screen.
  ctx.event = ME_FF_UPDATED;
  EXPECT_EQ(wm_UpdateFFWindow(), QMX_SUCCESS);
  EXPECT_EQ(ctx.event, ME_NONE);
  ASSERT_FALSE(qmx_IsFatal(wm_CloseFFWindow()));
  ctx.navWinId = 1;
  EXPECT_EQ(wm_UpdateFFWindow(), 0x14000291u);
  EXPECT_EQ(wm_CloseFFWindow(), 0x14000291u);
}

// The engine's image reaches the screen on the merge notice, full and in
// the right half of a split screen: the page's pixels are the image's (a
// pattern put in the image under its lock, the engine's drawing stopped).
TEST_F(FishfinderPage, TheImageReachesTheScreen)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(true);
  static std::vector<uint16_t> screen(480 * 234);
  Smartcpy_SetFrameBuffer(screen.data(), 480, 234, 16);
  ASSERT_FALSE(qmx_IsFatal(wm_CreateSplitWindow()));
  ctx.navWinId = FE_PAGE_FISHFINDER;
  ASSERT_FALSE(qmx_IsFatal(wm_OpenFFWindow(&ctx, 1)));
  struct Layout {
    int32_t first, second, x, width;
    bool walk;
  };
  // The notice comes to the state machine, or to a chart walk that takes it
  // between two stages: the walk shows the image too.
  for (const Layout &l : {Layout{1, 1, 0, 400, false}, Layout{FE_PAGE_2D, FE_PAGE_FISHFINDER, 200, 200, false},
                          Layout{1, 1, 0, 400, true}}) {
    ctx.splitWinId[0] = l.first;
    ctx.splitWinId[1] = l.second;
    ASSERT_FALSE(qmx_IsFatal(wm_ResizeFFWindow(&ctx, 0)));
    ASSERT_EQ(FFI_StopDraw(), FFI_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::fill(screen.begin(), screen.end(), 0x1234);
    auto pattern = [](int32_t x, int32_t y) { return static_cast<uint16_t>((x * 7 + y * 131) | 0x0801); };
    uint16_t *pixels = FFI_LockScreenBitmap();
    for (int32_t y = 0; y < 234; ++y)
      for (int32_t x = 0; x < l.width; ++x) pixels[y * l.width + x] = pattern(x, y);
    FFI_UnLockScreenBitmap();
    if (l.walk) {
      ASSERT_EQ(feSendMergeFF(), QMX_SUCCESS);
      ctx.event = ME_NONE;
      int32_t event = ME_NONE;
      ASSERT_EQ(fe_SUB_DrawSuspend(&event, &ctx, 0), QMX_SUCCESS);
      EXPECT_EQ(event, ME_NONE) << "the walk goes on";
    } else {
      ctx.event = ME_FF_UPDATED;
      ASSERT_EQ(wm_UpdateFFWindow(), QMX_SUCCESS);
    }
    int32_t same = 0;
    for (int32_t y = 0; y < 234; ++y)
      for (int32_t x = 0; x < l.width; ++x) same += screen[y * 480 + l.x + x] == pattern(x, y);
    EXPECT_EQ(same, l.width * 234) << "at x " << l.x << (l.walk ? ", taken by a chart walk" : "");
  }
}

// The page's own merge notice is posted even while one waits (the engine
// posts through ut_CopyOnScreen(1), which does not); the configuration
// window refreshed after an alarm is never open, so that answers success.
TEST_F(FishfinderPage, TheMergeNoticeIsPostedEvenWhileOneWaits)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(false);
  const uint32_t before = FEQ_GetNumberOfMessages(QMX_QUEUE_FFMERGE);
  ASSERT_EQ(feSendMergeFF(), QMX_SUCCESS);
  ASSERT_EQ(feSendMergeFF(), QMX_SUCCESS);
  EXPECT_EQ(FEQ_GetNumberOfMessages(QMX_QUEUE_FFMERGE), before + 2);
  struct {
    uint32_t type;
    uint8_t payload[4];
  } notice{};
  ASSERT_EQ(FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_FFMERGE, &notice, 0), QMX_SUCCESS);
  EXPECT_EQ(notice.type, 1u);
  EXPECT_EQ(notice.payload[0], 255);
  EXPECT_EQ(ff_UpdateConfigWindow(&ctx), QMX_SUCCESS);
}

TEST_F(FishfinderPage, DepthAndTemperatureIntoTheNavigationPages)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(false);
  ff_SetField(&ctx, FFDB_DEPTH_SOURCE, 1);
  ff_SetField(&ctx, FFDB_TEMP_SOURCE, 1);
  fe_sendRestoreFFsettings();  // source groups: the fishfinder
  Answers();
  bk.db.waterTemp = 14.0;
  bk.db.waterTempStatus = 0x80000000u;
  ASSERT_EQ(feSetDepthNMEADB(-1.0f), 0x80000000u);
  DumpPages("depth-minus-1.0");
  for (const NmeaPoolPage *p : {&bk, &out}) {
    EXPECT_DOUBLE_EQ(p->db.depthTrans.metres, -1.0);
    EXPECT_NEAR(p->db.depthTrans.feet, -3.2808, 1e-4);
    EXPECT_EQ(p->db.depthTransStatus, 0x10000831u);
  }
  std::vector<BackEndDataMsg> got = Answers();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, 3u);
  EXPECT_EQ(got[0].body.sensor.depthTransFlag, 0u);
  EXPECT_EQ(got[0].body.sensor.waterTempFlag, 1u);
  EXPECT_DOUBLE_EQ(static_cast<double>(got[0].body.sensor.waterTemp), 14.0);

  struct Temp {
    float value;
    uint32_t status, valid;
  };
  for (const Temp &t : {Temp{-200.0f, 0x10000831u, 0}, Temp{-199.9f, 0x80000000u, 1}}) {
    ASSERT_EQ(feSetTempNMEADB(t.value), 0x80000000u);
    DumpPages(t.valid ? "temp-minus-199.9" : "temp-minus-200.0");
    EXPECT_EQ(bk.db.waterTempStatus, t.status) << t.value;
    EXPECT_EQ(out.db.waterTempStatus, t.status) << t.value;
    got = Answers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body.sensor.waterTempFlag, t.valid) << t.value;
    EXPECT_EQ(got[0].body.sensor.depthTransFlag, 0u) << "the page's depth is invalid";
  }
  // Depth in feet from the settings' unit; the NMEA instruments as the
  // source leave the pages alone but the answer still goes.
  fe_PCONST_SetDepthUnit(ctx.constDB, 2);
  ASSERT_EQ(feSetDepthNMEADB(10.0f), 0x80000000u);
  EXPECT_NEAR(static_cast<double>(bk.db.depthTrans.metres), 3.048, 1e-3);
  ff_SetField(&ctx, FFDB_DEPTH_SOURCE, 0);
  fe_sendRestoreFFsettings();
  Answers();
  ASSERT_EQ(feSetDepthNMEADB(20.0f), 0x80000000u);
  EXPECT_NEAR(static_cast<double>(bk.db.depthTrans.metres), 3.048, 1e-3);
  EXPECT_EQ(Answers().size(), 1u);

  // Engine alarms reach the front end through ALARM.
  feFFAlarm(1);
  feFFAlarm(7);
  TakeAlarms();
  EXPECT_TRUE(fe_IsAlarmRaised(96));
  float speed = 0;
  ctx.live.sog = 3.6;
  feGetBoatSpeed(&speed);
  EXPECT_NEAR(speed, 1.85227f, 1e-4);
}

// The sonar lost from the full page and from the 2D/FF split: the chart's
// own page comes back (its data windows, the chart over the whole width),
// and every pixel of the screen that follows is what a fresh drawing of
// that layout gives: each shown window copied where it is on top onto a
// blank screen, so nothing of the fishfinder is left on it.
class SonarLost : public FishfinderPage {
 protected:
  void LoseFrom(int32_t page, const char *picture)
  {
    Start(true);
    ASSERT_EQ(FFI_IsInitialized(), 1);
    static std::vector<uint16_t> screen(480 * 234), fresh(480 * 234);
    std::fill(screen.begin(), screen.end(), 0);
    Smartcpy_SetFrameBuffer(screen.data(), 480, 234, 16);
    ASSERT_FALSE(qmx_IsFatal(wm_CreateSplitWindow()));
    ASSERT_FALSE(qmx_IsFatal(fe_OpenChartLayoutWindow(&ctx)));
    ctx.navWinId = page;
    ASSERT_FALSE(qmx_IsFatal(fe_OpenCurrentNavWindow(&ctx)));
    ASSERT_TRUE(fe_WindowShown(&ctx, FE_PAGE_FISHFINDER));
    // An echogram on the screen: a pattern in the image, copied by the
    // merge notice.
    ASSERT_EQ(FFI_StopDraw(), FFI_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int32_t g[4];
    wm_GetFFGeometry(g);
    uint16_t *pixels = FFI_LockScreenBitmap();
    for (int32_t i = 0; i < g[0] * g[1]; ++i) pixels[i] = static_cast<uint16_t>(0xF81F ^ (i % 7));
    FFI_UnLockScreenBitmap();
    ctx.event = ME_FF_UPDATED;
    ASSERT_EQ(wm_UpdateFFWindow(), QMX_SUCCESS);

    sim.CloseEnd();
    // The engine gives up after 30 s of its clock without a reply.
    ASSERT_TRUE(WaitFor([] {
      qmx_TestClockAdvance(103);
      return FFI_IsInitialized() == 0;
    }));
    ASSERT_TRUE(WaitFor([&] {
      TakeAlarms();
      return fe_IsAlarmRaised(86);
    }));
    EXPECT_EQ(feFFIsInCriticalError(), 1);
    EXPECT_EQ(Field(FFDB_DEPTH_SOURCE), 0);
    EXPECT_EQ(ctx.navWinId, FE_PAGE_NAVIGATION) << "the chart's page with its data windows";
    EXPECT_EQ(ctx.splitWinId[0], 1);
    EXPECT_EQ(ctx.splitWinId[1], 1);
    EXPECT_FALSE(fe_WindowShown(&ctx, FE_PAGE_FISHFINDER));
    // The chart's new drawing asked for by the change reaches the screen
    // (no drawing task here: an empty chart stands for it, merged with the
    // overlays as the task's notice has it).
    ASSERT_FALSE(qmx_IsFatal(fe_ClearChartLayoutWin(&scrfull, 0x0000)));
    ASSERT_FALSE(qmx_IsFatal(fe_RefreshChartLayoutWin(1)));

    // The same layout drawn afresh on a blank screen: the page closed, the
    // chart's window shown whole and the page opened again.
    const std::vector<uint16_t> after = screen;
    const int32_t shown = ctx.navWinId;
    ASSERT_FALSE(qmx_IsFatal(fe_CloseCurrentNavWindow(&ctx)));
    std::fill(fresh.begin(), fresh.end(), 0);
    Smartcpy_SetFrameBuffer(fresh.data(), 480, 234, 16);
    ASSERT_FALSE(qmx_IsFatal(fe_ClearChartLayoutWin(&scrfull, 0x0000)));
    ASSERT_FALSE(qmx_IsFatal(fe_RefreshChartLayoutWin(1)));
    ctx.navWinId = shown;
    ASSERT_FALSE(qmx_IsFatal(fe_OpenCurrentNavWindow(&ctx)));
    Smartcpy_SetFrameBuffer(screen.data(), 480, 234, 16);
    const std::string dir = std::string(PLOTTER_TEST_PICTURES);
    std::filesystem::create_directories(dir);
    fe_test_SavePng(after.data(), 480, 234, dir + "/" + picture);
    int32_t differ = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < 234; ++y)
      for (int32_t x = 0; x < 480; ++x)
        if (after[static_cast<size_t>(y * 480 + x)] != fresh[static_cast<size_t>(y * 480 + x)] && differ++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(differ, 0) << "pixels unlike a fresh drawing, the first at " << firstX << "," << firstY;
  }
};

TEST_F(SonarLost, FromTheFullPage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  LoseFrom(FE_PAGE_FISHFINDER, "ff-sonar-lost-page.png");
}

TEST_F(SonarLost, FromTheChartAndFishfinderSplit)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  LoseFrom(FE_PAGE_SPLIT_2DFF, "ff-sonar-lost-split.png");
}

// New data reach the page's depth window through the data-window update,
// whether the page fills the screen or is one half of a split screen; the
// standard window drops its zoom hint there.
TEST_F(FishfinderPage, NewDataReachThePageAloneOrSplitAndTheStandardWindow)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Start(false);
  ff_SetField(&ctx, FFDB_DEPTH_SOURCE, 0);
  fe_PCONST_SetDepthUnit(ctx.constDB, 1);
  struct Row {
    int32_t page, left, right;
    double depth;
    const char *shown;
  };
  // The last row has no fishfinder half: the window keeps the depth before.
  for (const Row &r : {Row{FE_PAGE_FISHFINDER, 1, 1, 11.0, "11"}, Row{37, FE_PAGE_2D, FE_PAGE_FISHFINDER, 22.0, "22"},
                       Row{38, FE_PAGE_FISHFINDER, FE_PAGE_2D, 33.0, "33"}, Row{39, FE_PAGE_2D, 1, 44.0, "33"}}) {
    SCOPED_TRACE(r.page);
    ctx.navWinId = r.page;
    ctx.splitWinId[0] = r.left;
    ctx.splitWinId[1] = r.right;
    ESWin_Info.count = 1;
    ESWin_Info.next = 1;
    ESWin_Info.samples[0] = r.depth;
    ASSERT_FALSE(qmx_IsFatal(fe_UpdateNavWindows(&ctx, 0)));
    EXPECT_NE(std::string::npos, std::string(WindDepTempWD.fieldO[0].text).find(r.shown))
        << WindDepTempWD.fieldO[0].text;
  }

  ASSERT_FALSE(qmx_IsFatal(wm_STWND_Create()));
  ASSERT_FALSE(qmx_IsFatal(wm_winZShow(&ctx)));
  ASSERT_NE(0, wm_STWND_PartsShown() & 2);
  ctx.navWinId = 35;
  ASSERT_FALSE(qmx_IsFatal(fe_UpdateNavWindows(&ctx, 0)));
  EXPECT_EQ(0, wm_STWND_PartsShown() & 2);
  ASSERT_FALSE(qmx_IsFatal(wm_STWNDClose()));
}

}  // namespace
