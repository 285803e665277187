// The goto-mark list with a full marker set (3000 markers): the index built
// by name as the list opens, each column's sort, and the default name of
// the 3000th marker. Prints milliseconds per operation.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "frontend/task/fd_heap.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/marks/mk_sort.h"

namespace {

RTMPage *Page() { return reinterpret_cast<RTMPage *>(QMXPage_RTMMarkerPageID); }

// HOME and `others` markers MARK0001... with varied keys.
void Fill(int32_t others)
{
  rtm_InitPage(Page(), FD_MARKER_PAGE_SIZE);
  rtm_InitLine(Page(), RTM_KIND_MARKERS);
  MarkerAddInfo *side = mk_SideTable();
  const uint16_t home = 0;
  rtm_SHPH_AppendPoint(Page(), 0, 0, nullptr, nullptr, nullptr, &home, "HOME    ", nullptr);
  side[0] = {RTM_NO_DEPTH, RTM_NO_TEMPERATURE};
  for (int32_t i = 1; i <= others; ++i) {
    char name[12];
    std::snprintf(name, sizeof name, "MARK%04d", i);
    const uint16_t attribute = (uint16_t)(1 + i % 7);
    const RTMDate date = {(uint8_t)(1 + i % 28), (uint8_t)(1 + i % 12), (uint8_t)(i % 100)};
    const RTMTime time = {(uint8_t)(i % 24), (uint8_t)(i % 60), 0};
    rtm_SHPH_AppendPoint(Page(), (i * 7919) % 40000 - 20000, (i * 104729) % 30000 - 15000, &date, &time, nullptr,
                         &attribute, name, nullptr);
    side[i] = {i % 5 == 0 ? RTM_NO_DEPTH : (i * 37) % 9000, (i * 53) % 4000 - 2000};
  }
}

void BM_OpenListByName(benchmark::State &state)
{
  Fill(MK_CAPACITY - 1);
  for (auto _ : state) benchmark::DoNotOptimize(fe_GenarateMarkersSortArray(Page(), MK_SORT_NAME, MK_CAPACITY, 1));
}
BENCHMARK(BM_OpenListByName)->Unit(benchmark::kMillisecond);

void BM_SortColumn(benchmark::State &state)
{
  Fill(MK_CAPACITY - 1);
  const int32_t column = (int32_t)state.range(0);
  int32_t direction = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fe_GenarateMarkersSortArray(Page(), column, MK_CAPACITY, direction));
    direction ^= 1;
  }
}
BENCHMARK(BM_SortColumn)->DenseRange(0, MK_SORT_COLUMNS - 1)->Unit(benchmark::kMillisecond);

void BM_DefaultNameOf3000thMarker(benchmark::State &state)
{
  Fill(MK_CAPACITY - 2);
  char name[12];
  for (auto _ : state) benchmark::DoNotOptimize(mk_DefaultName(Page(), 1, name));
}
BENCHMARK(BM_DefaultNameOf3000thMarker)->Unit(benchmark::kMillisecond);

}  // namespace
