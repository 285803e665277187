// The kernel objects and pages around the navigation engine, made inside a
// test's own IPC namespace, and helpers to fill the back-end page, send
// commands and take alarms and data bodies.
//
//   TEST(Engine, Something)
//   {
//     RUN_IN_OWN_IPC_NAMESPACE();
//     EngineWorld w;
//     ...
//   }
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/engine/be_engine.h"
#include "backend/io/be_pages.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/startup.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

// The test clock, moved on by a thread of its own one tick every few
// microseconds, so that the engine's waits and pauses pass quickly while
// the clock still moves only through the kernel's test clock.
class FastClock {
 public:
  explicit FastClock(uint32_t start = 1000)
  {
    qmx_TestClockEnable(start);
    ticker_ = std::thread([this] {
      while (!stop_) {
        if (!paused_) qmx_TestClockAdvance(1);
        std::this_thread::sleep_for(std::chrono::microseconds(20));
      }
    });
  }
  ~FastClock()
  {
    stop_ = true;
    ticker_.join();
    qmx_TestClockDisable();
  }
  void pause(bool p) { paused_ = p; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> paused_{false};
  std::thread ticker_;
};

class EngineWorld {
 public:
  EngineWorld()
  {
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(QMX_MUTEX_BKEND, QMX_MUTEX_FAST));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(QMX_MUTEX_NAVDATA, QMX_MUTEX_FAST));
    EXPECT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_BKEND], &QMX_Mutexes_Table[QMX_MUTEX_BKEND],
                                        QMXPage_NmeaBkendDB, QMX_NMEA_POOL_PAGE_SIZE, 0));
    EXPECT_EQ(QMX_SUCCESS, qmx_InitPage(&QMX_Pages_Table[QMX_PAGE_NAVDATA], &QMX_Mutexes_Table[QMX_MUTEX_NAVDATA],
                                        QMXPage_NavDataBkendDB, QMX_NAVDATA_PAGE_SIZE, 0));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 20));
    EXPECT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(NMEA_EV, "NMEA_EV"));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(NE_INIT, "NE_INIT", 0));
    nm_InitStruct(&page6()->db);
    sb_InitStruct(&page6()->sensorPool);
    ais_InitStruct(&page6()->aisPool);
  }

  static NmeaPoolPage *page6() { return (NmeaPoolPage *)QMXPage_NmeaBkendDB; }
  static NavDataBkendDB *page7() { return (NavDataBkendDB *)QMXPage_NavDataBkendDB; }
  static QMX_Page *bkend() { return &QMX_Pages_Table[QMX_PAGE_BKEND]; }
  static QMX_Page *navdata() { return &QMX_Pages_Table[QMX_PAGE_NAVDATA]; }

  // A running engine context that takes its commands without waiting.
  static void Running(NavEngineContext *c)
  {
    ASSERT_EQ(QMX_SUCCESS, NavEngine_Init(c));
    c->state = BE_STATE_RUNNING;
    c->commandWait = 0;
  }

  // A GPS fix in page 6: position, RMC status 'A', COG and SOG, all valid.
  static void SetFix(double lat, double lon, double cog, double sog)
  {
    qmx_LockPage(bkend());
    NmeaDB *db = &page6()->db;
    db->latitude = lat;
    db->longitude = lon;
    db->positionStatus = NM_VALID;
    db->rmcStatus = 'A';
    db->rmcStatusStatus = NM_VALID;
    db->trueCog = cog;
    db->trueCogStatus = NM_VALID;
    db->sog.knots = sog;
    db->sog.kmh = sog * 1.852;
    db->sogStatus = NM_VALID;
    qmx_UnlockPage(bkend());
  }

  // Parameter words of a command; doubles as two words, high first.
  struct Words {
    std::vector<uint32_t> w;
    Words &u(uint32_t v)
    {
      w.push_back(v);
      return *this;
    }
    Words &d(double v)
    {
      uint32_t hi, lo;
      ut_DoubleToWords(v, &hi, &lo);
      w.push_back(hi);
      w.push_back(lo);
      return *this;
    }
  };

  static BackEndCommandMsg Message(uint32_t id, const Words &p)
  {
    BackEndCommandMsg m = {};
    m.type = 1;
    m.id = id;
    for (size_t i = 0; i < p.w.size() && i < 9; i++) m.p[i] = p.w[i];
    return m;
  }

  static void Command(uint32_t id, const Words &p = Words())
  {
    BackEndCommandMsg m = Message(id, p);
    ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_COMMAND, &m, 0));
  }

  // Straight from the queues: FEQ_ReceiveFromSpecificQueue also takes a
  // count of the front-end semaphore and reports failure when the sender
  // has not posted it yet, although it took the message (lost here).
  static bool Take(int queue, void *message, size_t size)
  {
    uint8_t buffer[QMX_MESSAGE_MAX];
    if (Receive_From_Queue(queue, buffer, 0) != QMX_SUCCESS) return false;
    std::memcpy(message, buffer, size);
    return true;
  }
  static bool TakeAlarm(AlarmMsg *a) { return Take(QMX_QUEUE_ALARM, a, sizeof *a); }
  static bool TakeAnswer(BackEndDataMsg *m) { return Take(QMX_QUEUE_ANSWER, m, sizeof *m); }
  static std::vector<AlarmMsg> Alarms()
  {
    std::vector<AlarmMsg> v;
    AlarmMsg a;
    while (TakeAlarm(&a)) v.push_back(a);
    return v;
  }
  static std::vector<BackEndDataMsg> Answers()
  {
    std::vector<BackEndDataMsg> v;
    BackEndDataMsg m;
    while (TakeAnswer(&m)) v.push_back(m);
    return v;
  }
};

// Mercator metres of a position (the conversion must succeed).
inline MeterPos be_Metres(double lat, double lon)
{
  DegrPos d = {lat, lon};
  MeterPos m = {};
  EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
  return m;
}
