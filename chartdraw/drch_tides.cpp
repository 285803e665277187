// Tide and current stations of the drawn view.
//
// The stations come from the port database inside the level-0 chart. The
// world base map holds none, and a chart without one yields no stations.
#include "chartdraw/drch_tides.h"

#include "chart/ch2_record.h"
#include "chartdraw/drch_state.h"
#include "kernel/kernel.h"

TideStationList PrivateTideStations, PublicTideStations;
CurrStationList PrivateCurrentStations, PublicCurrStations;
uint8_t TcDataAvailable[2];
uint8_t drch_dtcinerrupt[2];

namespace {

constexpr double kMaxStationRange = 8.0;
constexpr QMX_Status kNoDatabase = 0x10010011;

// The chart whose port database the task's lists come from (-1 none).
int32_t boundChart = -1;

// Binds the task to the port database inside the chart: 0x10010011 when
// the chart has none.
QMX_Status BindDatabase(int32_t chart)
{
  SerrindexDirectory dir;
  if (ch2_LoadSerrindexDirectory(chart, &dir) != QMX_SUCCESS) {
    boundChart = -1;
    return kNoDatabase;
  }
  uint32_t address = 0;
  if (ch2_GetSerrindexAddress(&dir, &address, 1) != QMX_SUCCESS) {
    boundChart = -1;
    return kNoDatabase;
  }
  boundChart = chart;
  return QMX_SUCCESS;
}

// One list: kind 0 tides, 1 currents.
QMX_Status ReadList(int32_t kind, double range, int32_t *count)
{
  if (drch_IsNewRequest(pDrwData->command)) return QMX_SUCCESS;
  int32_t chart = CurrentMapContext2[0].header.chart;
  if (chart != boundChart || boundChart < 0) {
    // A chart without a port database leaves the list as it is.
    if (BindDatabase(chart) != QMX_SUCCESS) return QMX_SUCCESS;
  }
  if (range > kMaxStationRange) return QMX_SUCCESS;
  if (drch_dtcinerrupt[kind] != 0) *count = 0;
  // The site queries of the port database and the prediction engine list
  // and evaluate the stations here; until they are part of the plotter the
  // list of a chart with a database stays empty.
  TcDataAvailable[kind] = 1;
  drch_dtcinerrupt[kind] = 1;
  return QMX_SUCCESS;
}

}  // namespace

void drch_InitTCDataAvailableStructure(void)
{
  drch_dtcinerrupt[0] = drch_dtcinerrupt[1] = 2;
  TcDataAvailable[0] = TcDataAvailable[1] = 0;
  PrivateTideStations.count = 0;
  PrivateCurrentStations.count = 0;
  for (int32_t i = 0; i < DRCH_MAX_STATIONS; ++i) {
    PrivateTideStations.entry[i].status = DRCH_TC_NOT_EVALUATED;
    PrivateCurrentStations.entry[i].status = DRCH_TC_NOT_EVALUATED;
  }
}

void drch_InitTideCurrentOneZoomStruct(int32_t)
{
  drch_InitTCDataAvailableStructure();
}

void drch_UpdateDTCFromPrivateToPublic(int32_t)
{
  Handle_Error(Obtain_Semaphore(TCL_SEM, -1));
  PublicTideStations.count = PrivateTideStations.count;
  for (int32_t i = 0; i < PrivateTideStations.count; ++i)
    PublicTideStations.entry[i] = PrivateTideStations.entry[i];
  PublicCurrStations.count = PrivateCurrentStations.count;
  for (int32_t i = 0; i < PrivateCurrentStations.count; ++i)
    PublicCurrStations.entry[i] = PrivateCurrentStations.entry[i];
  Handle_Error(Release_Semaphore(TCL_SEM));
}

void drch_EmptyPublicTCLists(void)
{
  Handle_Error(Obtain_Semaphore(TCL_SEM, -1));
  PublicTideStations.count = 0;
  PublicCurrStations.count = 0;
  Handle_Error(Release_Semaphore(TCL_SEM));
}

QMX_Status drch_ReadTideInformation(double range, int32_t, int32_t)
{
  return ReadList(0, range, &PrivateTideStations.count);
}

QMX_Status drch_ReadCurrentInformation(double range, int32_t, int32_t)
{
  return ReadList(1, range, &PrivateCurrentStations.count);
}

QMX_Status drch_ReadNewTCInformation(double range, int32_t date, int32_t time, int32_t,
                                     int32_t publish)
{
  if (range > kMaxStationRange || drch_IsNewRequest(pDrwData->command)) return QMX_SUCCESS;
  QMX_Status s = drch_ReadTideInformation(range, date, time);
  if (qmx_IsFatal(s) || pDrwData->command != DRCH_CMD_NONE) return s;
  s = drch_ReadCurrentInformation(range, date, time);
  if (qmx_IsFatal(s) || pDrwData->command != DRCH_CMD_NONE) return s;
  if (publish == 1) drch_UpdateDTCFromPrivateToPublic(0);
  return s;
}
