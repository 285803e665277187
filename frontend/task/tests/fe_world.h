// The kernel objects the front end's coding and loop use, made inside a
// test's own IPC namespace, with a factory settings record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "backend/engine/be_engine.h"
#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "frontend/task/fe_context.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/startup.h"

class FrontEndWorld {
 public:
  FrontEndWorld()
  {
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_COMMAND, "COMMAND", 40, 20));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15));
    EXPECT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_DRAWCH, "DRAWCH", 364, 5));
    EXPECT_EQ(QMX_SUCCESS, Frontend_Queues_Create());
    for (int g : {GPS_SRC, RTM_MGT}) EXPECT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(g, "G"));
    for (int s : {TCL_SEM, PCAS_FL, FZ_STR}) EXPECT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(s, "S", 1));
    for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES}) {
      EXPECT_EQ(QMX_SUCCESS, Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE));
    }
    EXPECT_EQ(QMX_SUCCESS, fd_Alloc_Frontend_Heap());
    std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
    EXPECT_EQ(QMX_SUCCESS, fd_InitConstantMemory(&ctx));
    ctx.status = FE_ST_NAVIGATION;
    ctx.event = ME_NONE;
    db = ctx.constDB;
    // Windows that take the running front end's context read its settings.
    fe_GetFrontendDB()->constDB = ctx.constDB;
  }

  // Every message waiting on COMMAND, oldest first.
  static std::vector<BackEndCommandMsg> Commands()
  {
    std::vector<BackEndCommandMsg> v;
    BackEndCommandMsg m;
    while (Receive_From_Queue(QMX_QUEUE_COMMAND, &m, 0) == QMX_SUCCESS) v.push_back(m);
    return v;
  }

  FrontEndDB ctx{};
  ConstDB *db = nullptr;
};
