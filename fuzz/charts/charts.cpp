// Chart files of the card (charts 1-249): the input is a chart file. It is
// written into the card's chart folder and opened as the chart list opens
// it (checks of kind and information record, its maps into the map table);
// a chart the open refuses is served as it is to the slot 1 + size mod 249
// (charts and their companions), as a damaged file already open would be.
// Either way it is read through fuzz/chart_walk.h via the front end's
// cached file readers.
#include <fcntl.h>

#include "chart/card/cfa_card.h"
#include "chart/slots/cha_files.h"
#include "chart/files/cha_reader.h"
#include "chart/slots/cdt_context.h"
#include "chart/chart.h"
#include "fuzz/chart_walk.h"
#include "fuzz/fuzz_support.h"
#include "kernel/devices/pc_file.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"

namespace {

constexpr const char *kChartFolder = "/mnt/CF/OSTRANDI/CHARTS";

bool ServeRaw(int32_t slot, const char *path, uint32_t size)
{
  int32_t fd[3];
  for (int i = 0; i < 3; ++i) {
    fd[i] = po_open(path, O_RDONLY, 0);
    if (fd[i] < 0) {
      for (int k = 0; k < i; ++k) po_close(fd[k]);
      return false;
    }
  }
  ChInfo[slot].file = fd[0];
  drch_cfFile[slot] = fd[1];
  Threed_cfFile[slot] = fd[2];
  cha_SetFileSize(slot, size);
  return true;
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const bool ready = [] {
    std::string root = fuzz_HostTree();
    for (const char *d : {"/mnt/CF/OSTRANDI", kChartFolder}) mkdir((root + d).c_str(), 0755);
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    SetFEthreadID(pthread_self());
    cfa_Init();
    CF_Status = CFA_MOUNTED;
    cha_InitMapTable();
    return true;
  }();
  (void)ready;

  cha_CloseChartFile();
  cha_InitChartFile();
  for (int32_t level = 0; level < 3; ++level) cdt_initMapdir(level);
  const std::string board = std::string(kChartFolder) + "/FUZZ.kt2";
  fuzz_WriteFile(board.c_str(), data, size);

  if (cha_OpenChartFile("FUZZ", 0) == QMX_SUCCESS) {
    fuzzchart::ReadChart(1);
  } else {
    int32_t slot = 1 + (int32_t)(size % (CHA_SLOT_COUNT - 1));
    if (ServeRaw(slot, board.c_str(), (uint32_t)size)) fuzzchart::ReadChart(slot);
  }
  cha_CloseChartFile();
  return 0;
}
