// The shell leaves no slot of a lower subsystem's table of calls up empty:
// an empty slot would quietly take the subsystem-alone default in the
// plotter.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/card/cfa_host.h"
#include "chart/files/cha_host.h"
#include "fishfinder/engine/ff_callbacks.h"
#include "frontend/fe_host.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "menus/mm_host.h"
#include "portguide/guide/krm_host.h"
#include "shell/startup/sh_hosts.h"
#include "userdata/ud_host.h"

namespace {

// Every slot of the tables is a pointer; the table is read as its words.
template <typename Table>
int EmptySlots(const Table &table)
{
  static_assert(sizeof(Table) % sizeof(void *) == 0, "a table holds pointers only");
  void *slots[sizeof(Table) / sizeof(void *)];
  std::memcpy(slots, &table, sizeof table);
  int empty = 0;
  for (void *slot : slots) empty += slot == nullptr;
  return empty;
}

TEST(ShellHosts, EverySlotIsFilledAndAnEmptyTableLeavesThemAllEmpty)
{
  cha_SetHost(nullptr);
  cfa_SetHost(nullptr);
  krm_SetHost(nullptr);
  ff_SetHost(nullptr);
  mm_SetHost(nullptr);
  ud_SetHost(nullptr);
  EXPECT_EQ(EmptySlots(*ud_GetHost()), static_cast<int>(sizeof(UdHost) / sizeof(void *)));
  EXPECT_EQ(EmptySlots(*cha_GetHost()), static_cast<int>(sizeof(ChaHost) / sizeof(void *)));
  EXPECT_EQ(cfa_GetHost()->closeChartFiles, nullptr);
  EXPECT_EQ(krm_GetHost()->leaveGuide, nullptr);
  EXPECT_EQ(EmptySlots(*ff_GetHost()), static_cast<int>(sizeof(FfHost) / sizeof(void *)));
  EXPECT_EQ(EmptySlots(*mm_GetHost()), static_cast<int>(sizeof(MmHost) / sizeof(void *)));
  sh_ConnectHosts();
  EXPECT_EQ(EmptySlots(*cha_GetHost()), 0);
  EXPECT_EQ(EmptySlots(*cfa_GetHost()), 0);
  EXPECT_EQ(EmptySlots(*krm_GetHost()), 0);
  EXPECT_EQ(EmptySlots(*ff_GetHost()), 0);
  EXPECT_EQ(EmptySlots(*mm_GetHost()), 0);
  EXPECT_EQ(EmptySlots(*ud_GetHost()), 0);
}

TEST(ShellHosts, EveryFrontEndSlotIsFilled)
{
  fe_SetHost(nullptr);
  EXPECT_EQ(EmptySlots(*fe_GetHost()), static_cast<int>(sizeof(FeHost) / sizeof(void *)));
  sh_ConnectHosts();
  EXPECT_EQ(EmptySlots(*fe_GetHost()), 0);
}

// Every moment of the front end's work has the features' hooks, and the
// moments two features share have both.
TEST(ShellHosts, EveryFrontEndMomentHasItsHooks)
{
  fe_HookSetAside();
  sh_ConnectHosts();
  for (int32_t p = 0; p < FE_HOOK_COUNT; ++p) EXPECT_GE(fe_HookCount(static_cast<FeHookPoint>(p)), 1) << "point " << p;
  for (FeHookPoint shared : {FE_HOOK_START_PAGES, FE_HOOK_ALARM_CLOSED, FE_HOOK_PORTDB_SELECTED})
    EXPECT_EQ(2, fe_HookCount(shared)) << "point " << shared;
  fe_HookRestore();
}

// Every question the front end's model asks has one feature's answer.
TEST(ShellHosts, EveryFrontEndQuestionHasItsAnswer)
{
  fe_HookSetAside();
  sh_ConnectHosts();
  for (int32_t q = 0; q < FE_ASK_COUNT; ++q)
    EXPECT_EQ(1, fe_AnswerCount(static_cast<FeQuestion>(q))) << "question " << q;
  fe_HookRestore();
}

}  // namespace
