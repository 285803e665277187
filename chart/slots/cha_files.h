// Chart files: the 250 chart slots (charts 1-49 and their companions, the
// world base map as chart 0), opening a chart with its companions in the
// three reader sets, closing them all, and the chart list of the card.
//
// Opening, closing and the chart list belong to the front-end thread.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;
struct ResourceContext;

enum : QMX_Status {
  CHA_ERR_BASE_MAP = 0x04000093u,      // base map missing or longer than 512,000 bytes
  CHA_BASE_MAP_REFUSED = 0x18000093u,  // base map damaged: refused, the plotter runs on without it
  CHA_ERR_CHART_ID = 0x8104u,          // chart id above 249
};

enum : int32_t { CHA_LIST_MAX = 64 };

// The front end's alarm that says the base map was refused.
constexpr int32_t CHA_ALARM_BASE_MAP_REFUSED = 114;

struct ChartDetail {
  char name[20];     // base name, " " when the slot is free
  char edition[12];  // edition mark: empty for a standard chart
};
extern ChartDetail ChartDetails[50];
extern int32_t NumOfLoadedCharts;

struct ChartListEntry {
  char fileName[9];
  char firstDate[11];  // DD/MM/YY of the edition date
  char title[21];
  char secondDate[11];  // DD/MM/YY of the update date
  int32_t datum;        // 1 local, 2 WGS84, 3 NAD27
  int32_t fileStamp;    // search record time + 4 x date
  int32_t fileSize;
  char subtitle[24];
};

struct ChartList {
  int32_t count;
  ChartListEntry entry[CHA_LIST_MAX];
};
extern ChartList CartInfoArray;
extern ResourceContext sglResourceCtx;

// Empties every cache; marks every slot closed (handles are not closed).
QMX_Status cha_InitChartFile(void);
// Loads the base map "/mnt/NAND/plani.kt2" and chooses the first view;
// *range := its range. 0x04000093 when the base map is missing or too long.
QMX_Status cha_InitView(int32_t width, int32_t height, double *range);
// Opens chart `name` (base name, directory 0, ".kt2") as the next chart id,
// with its companions. 0x1400009D 49 charts open, 0x1800011B no chart file
// (search flag 1), 0x18000120 empty name, 0x1800011A missing or not a chart
// of type 1, 0x1800011C bad chart data, 0x18000108 not opened three times.
QMX_Status cha_OpenChartFile(const char *name, int32_t search);
// Closes every slot of the three sets; chart code "PLANI"; no charts.
QMX_Status cha_CloseChartFile(void);
// Opens every chart of the card and builds the sorted chart list.
QMX_Status fe_LoadAllCharts(FrontEndDB *fe);
// Forgets the chart list and the chart directories.
QMX_Status fe_UnLoadAllCharts(FrontEndDB *fe);
// 1 when open (chart 0: the base map is in memory), else 0.
int32_t cha_IsChartLoaded(int32_t chart);
int32_t fe_GetNumLoadedCharts(void);
// The file name of row id mod 50 (20 bytes); 0x8104 above 249.
QMX_Status cha_GetChartFileName(int32_t chart, char *name);
// 1 when a row carries an edition mark (a premium-edition chart), else 0.
int32_t cha_IsZirconelChartLoaded(void);
// Re-initialises the chart contexts for 512 x 512.
QMX_Status cha_InitMapTable(void);
