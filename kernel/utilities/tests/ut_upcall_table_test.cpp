// A table of calls up: an unset or cleared holder gives every slot empty,
// and a slot's call gives the empty slot's answer or the slot's own.
#include <gtest/gtest.h>

#include "kernel/utilities/qmx_status.h"
#include "kernel/utilities/ut_upcall_table.h"

namespace {

struct Table {
  QMX_Status (*twice)(int32_t value, int32_t *out);
  const char *(*code)(void);
  void (*note)(int32_t value);
};

int32_t gNoted = 0;

const Table kFull = {
    .twice = [](int32_t value, int32_t *out) -> QMX_Status {
      *out = 2 * value;
      return 0x14000001u;
    },
    .code = []() -> const char * { return "CHART"; },
    .note = [](int32_t value) { gNoted = value; },
};

TEST(UpcallTable, EmptySlotsGiveTheirAnswerAndFullOnesCallTheSlot)
{
  constinit static UtUpcallTable<Table> holder;
  for (const Table *set : {static_cast<const Table *>(nullptr), &kFull}) {
    holder.Set(set);
    const bool full = set != nullptr;
    int32_t out = -1;
    gNoted = 0;
    EXPECT_EQ(ut_CallSlot(holder.Get()->twice, QMX_SUCCESS, 21, &out), full ? 0x14000001u : QMX_SUCCESS);
    EXPECT_EQ(out, full ? 42 : -1);
    EXPECT_STREQ(ut_CallSlot(holder.Get()->code, "PLANI"), full ? "CHART" : "PLANI");
    ut_CallSlot(holder.Get()->note, 7);
    EXPECT_EQ(gNoted, full ? 7 : 0);
  }
}

}  // namespace
