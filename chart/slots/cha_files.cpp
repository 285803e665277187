// Chart files: slots, opening with companions, closing, the base map and
// the chart list.
#include "chart/slots/cha_files.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>

#include "chart/slots/cdt_context.h"
#include "chart/card/cfa_card.h"
#include "chart/files/cha_upcalls.h"
#include "chart/files/cha_reader.h"
#include "chart/records/ch2_text.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_path.h"
#include "kernel/utilities/ut_string.h"

ChartDetail ChartDetails[50];
int32_t NumOfLoadedCharts;
ChartList CartInfoArray;
ResourceContext sglResourceCtx;

namespace {

const char kCompanionExt[4][10] = {".pp", ".krm", ".sx2", ".ap"};
const char kBaseMapPath[] = "/mnt/NAND/plani.kt2";
// Chart product id of the premium edition, and its mark.
constexpr uint16_t PREMIUM_PRODUCT = 2;
const char kPremiumMark[] = "PREMIUM";

// The front end's chart code and port databases, when there is a front end.
void SetChartCode(const char *text) { ut_CallSlot(cha_GetUpcalls()->setChartCode, QMX_SUCCESS, text); }

QMX_Status InitPortDatabase(FrontEndDB *fe, int32_t chart)
{
  return ut_CallSlot(cha_GetUpcalls()->initPortDatabase, QMX_SUCCESS, fe, chart);
}

struct RowsInit {
  RowsInit()
  {
    for (ChartDetail &row : ChartDetails) {
      std::strcpy(row.name, " ");
      row.edition[0] = '\0';
    }
  }
} gRowsInit;

// Opens the file three times into a slot; on a failure the handles already
// opened are closed and false returned.
bool OpenThree(const char *path, int32_t slot, uint32_t size)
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

void CloseSlot(int32_t slot)
{
  for (int32_t *fd : {&ChInfo[slot].file, &drch_cfFile[slot], &Threed_cfFile[slot]}) {
    if (*fd >= 0) po_close(*fd);
    *fd = -1;
  }
  cha_SetFileSize(slot, 0);
  // The slot's texts go with it: another file may open into the slot.
  cdt_ForgetTexts(slot);
}

// Takes a slot back after a failed open: its cache blocks, its handles,
// and the maps it put in its level's directory.
void ReleaseSlot(int32_t slot, int32_t mapsBefore)
{
  cha_FreeCacheBlocks(slot);
  CloseSlot(slot);
  MapDirectory *dir = nullptr;
  fe_GetMapDirectory(&dir, slot / CHA_CHARTS_PER_LEVEL);
  if (dir != nullptr && mapsBefore >= 0 && dir->count > mapsBefore) dir->count = mapsBefore;
}

int32_t MapCount(int32_t level)
{
  MapDirectory *dir = nullptr;
  fe_GetMapDirectory(&dir, level);
  return dir != nullptr ? dir->count : -1;
}

uint32_t FileSize(const char *path, bool *found)
{
  struct stat st;
  *found = pc_stat(path, &st) == 0;
  if (!*found || st.st_size < 0) return 0;
  return st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
}

// Card data that makes a chart unusable, as opposed to a plain warning.
bool IsBadChartData(QMX_Status s) { return ch2_IsChartDataError(s) || s == CH2_BAD_CHAIN || s == CH2_NOT_A_CHART; }

void OpenCompanions(const char *chartPath, int32_t chart)
{
  for (int32_t k = 0; k < 4; ++k) {
    char path[CFA_PATH_MAX];
    std::snprintf(path, sizeof path, "%s", chartPath);
    char *dot = std::strrchr(path, '.');
    if (dot == nullptr || static_cast<size_t>(dot - path) + std::strlen(kCompanionExt[k]) + 1 > sizeof path) continue;
    std::strcpy(dot, kCompanionExt[k]);
    bool found;
    uint32_t size = FileSize(path, &found);
    if (!found) continue;
    int32_t slot = chart % CHA_CHARTS_PER_LEVEL + CHA_CHARTS_PER_LEVEL * (k + 1);
    if (!OpenThree(path, slot, size)) continue;
    if (k < 2) {
      int32_t before = MapCount(k + 1);
      if (cdt_loadMapDir(slot) != QMX_SUCCESS) ReleaseSlot(slot, before);
    }
  }
}

// "DD/MM/YY" from a YYYYMMDD date.
void ListDate(const char *date, char out[11])
{
  std::snprintf(out, 11, "%.2s/%.2s/%.2s", date + 6, date + 4, date + 2);
}

// A chart text, terminated, at most `keep` characters.
QMX_Status ListText(uint32_t id, char *out, uint32_t capacity, uint32_t keep)
{
  char text[64];
  uint32_t length = capacity - 1;
  QMX_Status (*lookUp)(uint32_t, const ResourceContext *, char *, uint32_t *) = cha_GetUpcalls()->resourceText;
  if (lookUp == nullptr) lookUp = ch2_GetResourceText;
  QMX_Status s = lookUp(id, &sglResourceCtx, text, &length);
  if (length > capacity - 1) length = capacity - 1;
  if (s != QMX_SUCCESS) length = 0;
  if (length > keep) length = keep;
  std::memcpy(out, text, length);
  out[length] = '\0';
  return s;
}

void InsertSorted(const ChartListEntry &e)
{
  int32_t at = 0;
  while (at < CartInfoArray.count && ut_strcmp(CartInfoArray.entry[at].fileName, e.fileName) <= 0) ++at;
  for (int32_t i = CartInfoArray.count; i > at; --i) CartInfoArray.entry[i] = CartInfoArray.entry[i - 1];
  CartInfoArray.entry[at] = e;
  ++CartInfoArray.count;
}

// Adds the just opened chart to the list. A fatal status is returned; a
// chart whose texts cannot be read is listed without them.
QMX_Status ListChart(FrontEndDB *fe, int32_t chart, const PcFindData &found)
{
  ChartInfo info;
  QMX_Status status = ch2_ChartInfo(chart, &info);
  if (status != QMX_SUCCESS) return IsBadChartData(status) ? QMX_Status{QMX_SUCCESS} : status;

  ctk2r_InitResourceContext(&sglResourceCtx);
  sglResourceCtx.chart = chart;
  uint32_t languages = 0;
  QMX_Status s = ch2_LoadLanguageDirectory(chart, &sglResourceCtx, &languages);
  if (qmx_IsFatal(s) && !IsBadChartData(s)) return s;

  ChartListEntry e;
  std::memset(&e, 0, sizeof e);
  ut_strncpy(e.fileName, found.name, 8);
  ListDate(info.editionDate, e.firstDate);
  ListDate(info.updateDate, e.secondDate);
  s = ListText(info.nameTextId, e.title, sizeof e.title, 20);
  if (qmx_IsFatal(s) && !IsBadChartData(s)) return s;
  // The whole second title the entry holds: the chart-source window shows
  // it in full under the name.
  s = ListText(info.secondTitleTextId, e.subtitle, sizeof e.subtitle, sizeof e.subtitle - 1);
  if (qmx_IsFatal(s) && !IsBadChartData(s)) return s;
  e.datum = info.horizontalDatum;
  e.fileStamp = found.time + 4 * found.date;
  e.fileSize = static_cast<int32_t>(found.size);
  InsertSorted(e);
  return InitPortDatabase(fe, chart);
}

// How far base maps read so far have written into the base map's memory.
size_t planiWritten = 0;

}  // namespace

QMX_Status cha_InitChartFile(void)
{
  cha_ResetCaches();
  for (int32_t i = 0; i < CHA_SLOT_COUNT; ++i) {
    ChInfo[i].file = -1;
    drch_cfFile[i] = -1;
    Threed_cfFile[i] = -1;
    if (i != 0) cha_SetFileSize(i, 0);
  }
  return QMX_SUCCESS;
}

QMX_Status cha_InitMapTable(void) { return cdt_Init(512, 512, 0); }

QMX_Status cha_InitView(int32_t width, int32_t height, double *range)
{
  QMX_Status status = ctk2r_InitMapContext(&KT2MapContext, width, height);
  if (qmx_IsFatal(status)) return status;

  std::FILE *f = std::fopen(sys_HostPath(kBaseMapPath).c_str(), "rb");
  if (f == nullptr) return CHA_ERR_BASE_MAP;
  size_t length = std::fread(PlaniMem, 1, CHA_PLANI_SIZE, f);
  bool tooLong = length == CHA_PLANI_SIZE && std::fgetc(f) != EOF;
  std::fclose(f);
  if (tooLong) return CHA_ERR_BASE_MAP;
  // The bytes past the map stay zero: only those an earlier, longer base
  // map wrote are cleared, so the pages past every map read stay untouched.
  if (length < planiWritten) std::memset(PlaniMem + length, 0, planiWritten - length);
  planiWritten = length > planiWritten ? length : planiWritten;
  cha_SetFileSize(0, static_cast<uint32_t>(length));
  ChInfo[0].memory = PlaniMem;

  status = cha_InitMapTable();
  if (qmx_IsFatal(status)) return status;
  status = cdt_initMapdir(0);
  if (qmx_IsFatal(status)) return status;
  status = cdt_loadMapDir(0);
  if (IsBadChartData(status)) {
    // A damaged base map is refused: the plotter runs on without it, and
    // the card's charts still draw.
    std::fprintf(stderr, "World base map %s damaged (0x%x): refused, the plotter runs on without it\n", kBaseMapPath,
                 (unsigned)status);
    ChInfo[0].memory = nullptr;
    cha_SetFileSize(0, 0);
    status = cdt_initMapdir(0);
    if (qmx_IsFatal(status)) return status;
    ut_CallSlot(cha_GetUpcalls()->showAlarm, QMX_SUCCESS, CHA_ALARM_BASE_MAP_REFUSED);
    return CHA_BASE_MAP_REFUSED;
  }
  if (qmx_IsFatal(status)) return status;

  MeterPos origin = {0, 0};
  int32_t centred = 0;
  status = ctk2r_ChooseView(&KT2MapContext, &KT2MapDirectory, &origin, 1, 4096.0, 0, 0, &centred);
  if (qmx_IsFatal(status)) return status;
  return ctk2r_GetViewRange(&KT2MapContext, range);
}

QMX_Status cha_OpenChartFile(const char *name, int32_t search)
{
  if (NumOfLoadedCharts >= CHA_MAX_CHARTS) return CFA_LIST_FULL;
  char path[CFA_PATH_MAX];
  if (search == 1) {
    cfa_MakeFullPath("*", ".kt2", CFA_DIR_CHARTS, path);
    PcFindData f;
    int any = pc_gfirst(&f, path);
    pc_gdone(&f);
    if (!any) return CFA_NO_CHART_FILE;
  }
  if (name == nullptr || name[0] == '\0') return CFA_EMPTY_NAME;
  // A chart name is a plain file name in the chart directory.
  if (std::strchr(name, '/') != nullptr || std::strstr(name, "..") != nullptr) return CFA_CHART_GONE;
  if (cfa_MakeFullPath(name, ".kt2", CFA_DIR_CHARTS, path) != QMX_SUCCESS) return CFA_CHART_GONE;
  bool found;
  uint32_t size = FileSize(path, &found);
  if (!found) return CFA_CHART_GONE;

  int32_t slot = NumOfLoadedCharts + 1;
  if (!OpenThree(path, slot, size)) return CFA_CHART_NOT_OPENED;
  NumOfLoadedCharts = slot;

  uint32_t kind = CH2_KIND_UNKNOWN;
  QMX_Status status = ch2_GetChartType(slot, &kind);
  if (status != QMX_SUCCESS || kind != CH2_KIND_CHART) {
    ReleaseSlot(slot, -1);
    NumOfLoadedCharts = slot - 1;
    if (status == QMX_SUCCESS || status == CH2_ERR_CHART_KIND) return CFA_CHART_GONE;
    return CFA_INVALID_CHART;
  }

  // A chart whose information record cannot be read is no usable chart.
  ChartInfo info;
  QMX_Status infoStatus = ch2_ChartInfo(slot, &info);
  if (infoStatus != QMX_SUCCESS) {
    ReleaseSlot(slot, -1);
    NumOfLoadedCharts = slot - 1;
    return CFA_INVALID_CHART;
  }
  ut_strncpy(ChartDetails[slot].name, name, sizeof ChartDetails[slot].name - 1);
  ChartDetails[slot].edition[0] = '\0';
  uint16_t product = 0;
  if (ch2_GetProdSpecID(&info, &product) == QMX_SUCCESS && product == PREMIUM_PRODUCT)
    std::strcpy(ChartDetails[slot].edition, kPremiumMark);

  int32_t before = MapCount(0);
  QMX_Status maps = cdt_loadMapDir(slot);
  if (IsBadChartData(maps)) {
    ReleaseSlot(slot, before);
    std::strcpy(ChartDetails[slot].name, " ");
    ChartDetails[slot].edition[0] = '\0';
    NumOfLoadedCharts = slot - 1;
    return CFA_INVALID_CHART;
  }
  if (qmx_IsFatal(maps)) return maps;

  OpenCompanions(path, slot);
  return status;
}

QMX_Status cha_CloseChartFile(void)
{
  cha_ResetCaches();
  SetChartCode("PLANI");
  for (int32_t i = 1; i < CHA_SLOT_COUNT; ++i) {
    if (ChInfo[i].file >= 0 || drch_cfFile[i] >= 0 || Threed_cfFile[i] >= 0) CloseSlot(i);
  }
  for (ChartDetail &row : ChartDetails) {
    std::strcpy(row.name, " ");
    row.edition[0] = '\0';
  }
  NumOfLoadedCharts = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_LoadAllCharts(FrontEndDB *fe)
{
  CartInfoArray.count = 0;
  // Charts still open from before are closed, so no handle is lost.
  if (NumOfLoadedCharts > 0) cha_CloseChartFile();
  QMX_Status status = cha_InitChartFile();
  for (int32_t level = 0; level < 3 && !qmx_IsFatal(status); ++level) status = cdt_initMapdir(level);
  if (!qmx_IsFatal(status)) status = cdt_loadMapDir(0);
  if (qmx_IsFatal(status)) return status;
  ut_CallSlot(cha_GetUpcalls()->initNearestServices, QMX_SUCCESS);

  QMX_Status load = CFA_NO_CHART_FILE;
  bool invalid = false;
  if (cfa_IsPresent() == 1) {
    char pattern[CFA_PATH_MAX];
    cfa_MakeFullPath("*", ".kt2", CFA_DIR_CHARTS, pattern);
    PcFindData f;
    for (int more = pc_gfirst(&f, pattern); more; more = pc_gnext(&f)) {
      if (CartInfoArray.count >= CHA_LIST_MAX) {
        load = CFA_LIST_FULL;
        break;
      }
      QMX_Status s = cha_OpenChartFile(f.name, 0);
      if (qmx_IsFatal(s)) {
        pc_gdone(&f);
        return s;
      }
      if (s == CFA_INVALID_CHART) invalid = true;
      if (s != QMX_SUCCESS) continue;
      s = ListChart(fe, NumOfLoadedCharts, f);
      if (qmx_IsFatal(s)) {
        pc_gdone(&f);
        return s;
      }
      if (load == CFA_NO_CHART_FILE) load = QMX_SUCCESS;
    }
    pc_gdone(&f);
  }

  if (NumOfLoadedCharts > 0) {
    status = ut_CallSlot(cha_GetUpcalls()->createNearestWindow, QMX_SUCCESS, fe);
    if (qmx_IsFatal(status)) return status;
  }
  SetChartCode(NumOfLoadedCharts > 0 ? "CHART" : "PLANI");
  if (invalid)
    cfa_WarningManager(CFA_INVALID_CHART);
  else if (load != QMX_SUCCESS)
    cfa_WarningManager(load);
  status = cha_InitMapTable();
  if (qmx_IsFatal(status)) return status;
  return load;
}

QMX_Status fe_UnLoadAllCharts(FrontEndDB *fe)
{
  CartInfoArray.count = 0;
  QMX_Status status = QMX_SUCCESS;
  for (int32_t level = 0; level < 3 && !qmx_IsFatal(status); ++level) status = cdt_initMapdir(level);
  if (!qmx_IsFatal(status)) status = cdt_loadMapDir(0);
  if (qmx_IsFatal(status)) return status;
  return InitPortDatabase(fe, -1);
}

int32_t cha_IsChartLoaded(int32_t chart)
{
  if (chart < 0 || chart >= CHA_SLOT_COUNT) return 0;
  if (chart == 0) return ChInfo[0].memory != nullptr ? 1 : 0;
  return ChInfo[chart].file >= 0 ? 1 : 0;
}

int32_t fe_GetNumLoadedCharts(void) { return NumOfLoadedCharts; }

QMX_Status cha_GetChartFileName(int32_t chart, char *name)
{
  if (chart < 0 || chart >= CHA_SLOT_COUNT) return CHA_ERR_CHART_ID;
  std::memcpy(name, ChartDetails[chart % CHA_CHARTS_PER_LEVEL].name, sizeof ChartDetails[0].name);
  return QMX_SUCCESS;
}

int32_t cha_IsZirconelChartLoaded(void)
{
  for (const ChartDetail &row : ChartDetails)
    if (row.edition[0] != '\0') return 1;
  return 0;
}
