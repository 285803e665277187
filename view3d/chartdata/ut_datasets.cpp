// The terrain datasets of the card: ".dds" files of the chart folder.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "chart/card/cfa_card.h"
#include "kernel/devices/pc_file.h"
#include "view3d/chartdata/ut_chartdata.h"

namespace {

constexpr int32_t kMostNames = 64, kNameSlot = 32;

// The scan record keeps 8 characters of a base name: a longer name shows
// as a file that is not there under the kept name.
bool NameWhole(const char *pattern, const PcFindData &entry)
{
  std::string path(pattern);
  path = path.substr(0, path.rfind('/') + 1) + entry.name + ".dds";
  struct stat st;
  return pc_stat(path.c_str(), &st) == 0;
}

}  // namespace

void ut_Available3DDatasets(char *names[], uint8_t *count, int32_t maximum)
{
  *count = 0;
  char pattern[CFA_PATH_MAX];
  if (cfa_MakeFullPath("*", ".dds", 0, pattern) != QMX_SUCCESS || cfa_IsPresent() != 1) return;
  const int32_t most = maximum < kMostNames ? maximum : kMostNames;
  PcFindData entry{};
  if (most <= 0 || !pc_gfirst(&entry, pattern)) return;
  do {
    if (!NameWhole(pattern, entry)) break;
    std::snprintf(names[*count], kNameSlot, "%s", entry.name);
    ++*count;
  } while (*count < most && pc_gnext(&entry));
  pc_gdone(&entry);
}
