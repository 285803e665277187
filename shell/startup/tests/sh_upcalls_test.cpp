// The shell leaves no slot of a lower subsystem's table of calls up empty:
// an empty slot would quietly take the subsystem-alone default in the
// plotter.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/card/cfa_upcalls.h"
#include "chart/files/cha_upcalls.h"
#include "fishfinder/engine/ff_callbacks.h"
#include "frontend/fe_upcalls.h"
#include "frontend/hooks/fe_answers.h"
#include "frontend/hooks/fe_hooks.h"
#include "menus/mm_upcalls.h"
#include "portguide/guide/krm_upcalls.h"
#include "shell/startup/sh_upcalls.h"
#include "userdata/ud_upcalls.h"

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

TEST(ShellUpcalls, EverySlotIsFilledAndAnEmptyTableLeavesThemAllEmpty)
{
  cha_SetUpcalls(nullptr);
  cfa_SetUpcalls(nullptr);
  krm_SetUpcalls(nullptr);
  ff_SetUpcalls(nullptr);
  mm_SetUpcalls(nullptr);
  ud_SetUpcalls(nullptr);
  EXPECT_EQ(EmptySlots(*ud_GetUpcalls()), static_cast<int>(sizeof(UdUpcalls) / sizeof(void *)));
  EXPECT_EQ(EmptySlots(*cha_GetUpcalls()), static_cast<int>(sizeof(ChaUpcalls) / sizeof(void *)));
  EXPECT_EQ(cfa_GetUpcalls()->closeChartFiles, nullptr);
  EXPECT_EQ(krm_GetUpcalls()->leaveGuide, nullptr);
  EXPECT_EQ(EmptySlots(*ff_GetUpcalls()), static_cast<int>(sizeof(FfUpcalls) / sizeof(void *)));
  EXPECT_EQ(EmptySlots(*mm_GetUpcalls()), static_cast<int>(sizeof(MmUpcalls) / sizeof(void *)));
  sh_ConnectUpcalls();
  EXPECT_EQ(EmptySlots(*cha_GetUpcalls()), 0);
  EXPECT_EQ(EmptySlots(*cfa_GetUpcalls()), 0);
  EXPECT_EQ(EmptySlots(*krm_GetUpcalls()), 0);
  EXPECT_EQ(EmptySlots(*ff_GetUpcalls()), 0);
  EXPECT_EQ(EmptySlots(*mm_GetUpcalls()), 0);
  EXPECT_EQ(EmptySlots(*ud_GetUpcalls()), 0);
}

TEST(ShellUpcalls, EveryFrontEndSlotIsFilled)
{
  fe_SetUpcalls(nullptr);
  EXPECT_EQ(EmptySlots(*fe_GetUpcalls()), static_cast<int>(sizeof(FeUpcalls) / sizeof(void *)));
  sh_ConnectUpcalls();
  EXPECT_EQ(EmptySlots(*fe_GetUpcalls()), 0);
}

// Every moment of the front end's work has the features' hooks, and the
// moments two features share have both.
TEST(ShellUpcalls, EveryFrontEndMomentHasItsHooks)
{
  fe_HookSetAside();
  sh_ConnectUpcalls();
  for (int32_t p = 0; p < FE_HOOK_COUNT; ++p) EXPECT_GE(fe_HookCount(static_cast<FeHookPoint>(p)), 1) << "point " << p;
  for (FeHookPoint shared : {FE_HOOK_START_PAGES, FE_HOOK_ALARM_CLOSED, FE_HOOK_PORTDB_SELECTED})
    EXPECT_EQ(2, fe_HookCount(shared)) << "point " << shared;
  fe_HookRestore();
}

// Every question the front end's model asks has one feature's answer.
TEST(ShellUpcalls, EveryFrontEndQuestionHasItsAnswer)
{
  fe_HookSetAside();
  sh_ConnectUpcalls();
  for (int32_t q = 0; q < FE_ASK_COUNT; ++q)
    EXPECT_EQ(1, fe_AnswerCount(static_cast<FeQuestion>(q))) << "question " << q;
  fe_HookRestore();
}

}  // namespace
