// The front end's chart contexts of the three chart levels.
#include "chart/cdt_context.h"

#include "chart/cha_files.h"
#include "chart/cha_reader.h"

// Keeps one map context, one map directory and one text-resource context per chart level and hands
// them out by level number through three parallel pointer tables. Directories are filled chart by
// chart with cdt_loadMapDir. With flag 0, cdt_Init decides from their counts which companion
// contexts to set up, so the directories have to be loaded before it runs.
MapContext KT2MapContext, PPMapContext, KRMMapContext;
MapDirectory KT2MapDirectory, PPMapDirectory, KRMMapDirectory;
ResourceContext KT2ResourceContext, PPResourceContext, KRMResourceContext;

namespace {

MapContext *const kMaps[3] = {&KT2MapContext, &PPMapContext, &KRMMapContext};
MapDirectory *const kDirs[3] = {&KT2MapDirectory, &PPMapDirectory, &KRMMapDirectory};
ResourceContext *const kTexts[3] = {&KT2ResourceContext, &PPResourceContext, &KRMResourceContext};

}  // namespace

QMX_Status fe_GetMapContext(MapContext **map, int32_t level)
{
  if (level >= 0 && level < 3) *map = kMaps[level];
  return QMX_SUCCESS;
}

QMX_Status fe_GetMapDirectory(MapDirectory **dir, int32_t level)
{
  if (level >= 0 && level < 3) *dir = kDirs[level];
  return QMX_SUCCESS;
}

QMX_Status fe_GetResourceContext(ResourceContext **rc, int32_t level)
{
  if (level >= 0 && level < 3) *rc = kTexts[level];
  return QMX_SUCCESS;
}

QMX_Status cdt_Init(int32_t width, int32_t height, int32_t flag)
{
  QMX_Status status = QMX_SUCCESS;
  for (int32_t level = 0; level < 3; ++level) {
    bool init = level == 0 ? flag == 1 : (kDirs[level]->count > 0 || flag == 1);
    if (init) {
      status = ctk2r_InitMapContext(kMaps[level], width, height);
      if (qmx_IsFatal(status)) return status;
      // Forces the next level as well: with flag 0 and maps only in level 1, level 2 is set up
      // too, while maps only in level 2 leave level 1 untouched.
      if (level > 0) flag = 1;
    }
    status = ctk2r_InitResourceContext(kTexts[level]);
    if (qmx_IsFatal(status)) return status;
  }
  return status;
}

QMX_Status cdt_initMapdir(int32_t level)
{
  if (level < 0 || level >= 3) return QMX_SUCCESS;
  return ch2_ClearMapDirectory(kDirs[level]);
}

QMX_Status cdt_loadMapDir(int32_t chart)
{
  if (!cha_IsChartLoaded(chart)) return QMX_SUCCESS;
  // Chart 49 gives level 0 and chart 50 level 1; the test below keeps ids from 150 on from
  // indexing past kDirs.
  int32_t level = chart / CHA_CHARTS_PER_LEVEL;
  if (level >= 3) return QMX_SUCCESS;
  int32_t count;
  return ch2_LoadMapDirectory(chart, kDirs[level], &count);
}
