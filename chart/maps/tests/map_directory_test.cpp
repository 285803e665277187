// Map directories of written charts: the reference lengths of a header, the
// 3000-map limit, empty directory records, several charts in one directory
// and the kernel's default contexts.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <new>

#include "chart/maps/ch2_mapchoice.h"
#include "chart/maps/ch2_mapdir.h"
#include "chart/slots/ctk2r_view.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_maps.h"

using chartwriter::ChartSpec;
using chartwriter::MapOverDegrees;
using chartwriter::Metres;

namespace {

MapDirectory gDir;

void LoadMaps(const std::vector<chartwriter::MapSpec> &maps)
{
  ChartSpec spec;
  spec.maps = maps;
  LoadAsBaseMap(chartwriter::BuildChart(spec));
}

}  // namespace

TEST(MapDirectoryLoad, ReferenceLengthsOfAHeader)
{
  // A square-pixel map of one degree of latitude from the equator: at its
  // coarsest zoom 512 pixels cover about a degree of true distance.
  LoadMaps({MapOverDegrees(0, 0, 1, 1, 16), chartwriter::MapSpec{0, 0, 1000, 1000, 32, 32}});
  ch2_ClearMapDirectory(&gDir);
  int32_t count;
  ASSERT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), QMX_SUCCESS);
  const MapHeader &h = gDir.map[0];
  EXPECT_EQ(h.zmax, 16);
  EXPECT_EQ(h.zoomOutAllowance, 6);
  EXPECT_EQ(h.coarseShift, 14);
  EXPECT_NEAR(h.lengthAtZmax, 111136.2, 1200.0);
  EXPECT_EQ(h.lengthAtZero, static_cast<float>(h.lengthAtZmax / 65536));
  EXPECT_EQ(gDir.map[1].zmax, 10);  // 32 x 16,384 = 512 x 2^10

  double length;
  EXPECT_EQ(ch2_CalcField(0, 15433199, 0, 0, &length), CH2_ERR_LATITUDE);
  EXPECT_EQ(length, 0.0);
  MeterPos a = Metres(10, 0), b = Metres(11, 0);
  ASSERT_EQ(ch2_CalcField(a.y, b.y, 3, 1, &length), QMX_SUCCESS);
  EXPECT_NEAR(length, 111136.2 / 4, 300.0);
}

TEST(MapDirectoryLoad, LimitEmptyRecordAndSeveralCharts)
{
  // 3000 maps: the last one fills the directory and says so.
  std::vector<chartwriter::MapSpec> many(3000, chartwriter::MapSpec{0, 0, 1000, 1000, 1, 1});
  LoadMaps(many);
  ch2_ClearMapDirectory(&gDir);
  int32_t count = 0;
  EXPECT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), CH2_DIRECTORY_FULL);
  EXPECT_EQ(count, CH2_MAX_MAPS);
  EXPECT_EQ(gDir.map[2999].index, 2999);
  EXPECT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), CH2_DIRECTORY_FULL);  // nothing more fits
  EXPECT_EQ(count, CH2_MAX_MAPS);

  // A directory record of no bytes loads nothing and is no failure.
  LoadMaps({});
  gDir.count = 5;
  EXPECT_EQ(ch2_LoadMapDirectory(0, &gDir, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 5);

  // Several charts into one directory (here the same chart twice), each map
  // indexed within its own chart; a chart that fails does not stop the rest.
  LoadMaps({MapOverDegrees(43, 5, 44, 6, 16), MapOverDegrees(43, 5, 43.5, 5.5, 16)});
  const int32_t charts[] = {0, 7, 0};  // chart 7 is not open
  EXPECT_EQ(ctk2r_InitMapDirectory(&gDir, charts, 3, &count), QMX_SUCCESS);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(gDir.map[3].index, 1);
  EXPECT_EQ(gDir.map[3].chart, 0);
  const int32_t notOpen[] = {0, 7};
  EXPECT_EQ(ctk2r_InitMapDirectory(&gDir, notOpen, 2, &count), CH2_NOT_A_CHART);
  EXPECT_EQ(count, 2);
}

TEST(MapDirectoryLoad, EmptyingWritesOnlyTheEntriesUsed)
{
  // A directory in fresh zero pages, as static storage is: emptying it
  // leaves every page after the first one unwritten.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = (sizeof(MapDirectory) + page - 1) / page * page;
  void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  madvise(memory, bytes, MADV_NOHUGEPAGE);
  MapDirectory *fresh = new (memory) MapDirectory;
  EXPECT_EQ(ch2_EmptyMapDirectory(fresh), QMX_SUCCESS);
  std::vector<unsigned char> resident(bytes / page);
  ASSERT_EQ(mincore(memory, bytes, resident.data()), 0);
  size_t written = 0;
  for (size_t i = 1; i < resident.size(); ++i) written += resident[i] & 1;
  EXPECT_EQ(written, 0u);

  // Loaded twice, the second load failing on the entry at the count: the
  // emptied directory is all zero again.
  LoadMaps({MapOverDegrees(43, 5, 44, 6, 16), MapOverDegrees(43, 5, 43.5, 5.5, 16)});
  int32_t count = 0;
  ASSERT_EQ(ch2_LoadMapDirectory(0, fresh, &count), QMX_SUCCESS);
  ASSERT_EQ(count, 2);
  fresh->map[2].x1 = 7;  // what a header that failed to read leaves
  EXPECT_EQ(ch2_EmptyMapDirectory(fresh), QMX_SUCCESS);
  std::vector<unsigned char> zero(sizeof(MapDirectory));
  EXPECT_EQ(std::memcmp(fresh, zero.data(), sizeof(MapDirectory)), 0);
  munmap(memory, bytes);
}

TEST(MapDirectoryLoad, DefaultContexts)
{
  LoadMaps({MapOverDegrees(43, 5, 44, 6, 18), MapOverDegrees(43.2, 5.2, 43.4, 5.4, 16)});
  const int32_t charts[] = {0};
  int32_t count = 0;
  ASSERT_EQ(ctk2_InitMapDirectory(charts, 1, &count), QMX_SUCCESS);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(ctk2_InitMapContext(480, 234), QMX_SUCCESS);
  double range = 0;
  EXPECT_EQ(ctk2_GetViewRange(&range), CH2_ERR_NO_MAP);
  MeterPos p = Metres(43.3, 5.3);
  int32_t centred = 0;
  ASSERT_FALSE(qmx_IsFatal(ctk2_ChooseView(&p, 1, 1.0, 0, 0, &centred)));
  EXPECT_EQ(ctk2_GetViewRange(&range), QMX_SUCCESS);
  EXPECT_GT(range, 0.0);
  int32_t w = 0, h = 0;
  EXPECT_EQ(ctk2_GetViewSize(&w, &h), QMX_SUCCESS);
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 234);
  EXPECT_FALSE(qmx_IsFatal(ctk2_ScreenAmplifier(&p, 65, 45.0, 0, &centred)));
  EXPECT_FALSE(qmx_IsFatal(ctk2_AutoZoom(&p, 1, 1.0, 0, 480, &centred)));
  MapCornerBatch batch;
  EXPECT_EQ(ctk2_GetMapCorners(1, &batch), QMX_SUCCESS);
  EXPECT_EQ(batch.count, 2);
}
