// The kernel objects of the backup (BACKUP queue, SHUT_MGT and RTM_MGT,
// BKP_SEM, the page mutexes), the front end's pages formatted empty and
// fresh flash blocks; for tests already in their own IPC namespace.
#pragma once

#include <gtest/gtest.h>

#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/memory/tests/ud_test_pages.h"

inline void MakeBackupObjects()
{
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_BACKUP, "BACKUP", 4, 15));
  for (int g : {SHUT_MGT, RTM_MGT}) ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(g, "G"));
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Semaphore(BKP_SEM, "BKP_SEM", 1));
  for (int m : {QMX_MUTEX_ROUTE, QMX_MUTEX_MARKS, QMX_MUTEX_TRACKS, QMX_MUTEX_SIDE_TABLES})
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Mutex(m, QMX_MUTEX_RECURSIVE));
  ASSERT_EQ(QMX_SUCCESS, fd_Alloc_Frontend_Heap());
  FormatPages();
  sys_FlashCutAfter(-1, 0);
  ASSERT_EQ(QMX_SUCCESS, sys_FlashInit());
}
