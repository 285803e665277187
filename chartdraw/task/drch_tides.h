// Tide and current stations of the drawn view, as far as the drawing task
// needs them: the private lists it fills after each picture or on a refresh
// request, the public lists it hands to the front end under TCL_SEM, and
// the reading that the queue poll can interrupt.
#pragma once

#include <cstdint>

#include "chart/maps/ctk2r_context.h"
#include "chart/ports/sx_sites.h"
#include "chartdraw/task/drch_request.h"
#include "kernel/utilities/qmx_status.h"

enum : int32_t { DRCH_MAX_STATIONS = 100 };

// Station status.
enum : int32_t { DRCH_TC_NOT_EVALUATED = 0, DRCH_TC_UNKNOWN = 1, DRCH_TC_RISING = 2, DRCH_TC_FALLING = 3 };

struct TideStationInfo {
  int32_t siteCode;
  int32_t status;
  DrchDouble heightNow;  // metres
  DrchDouble highest;    // of the day
  DrchDouble lowest;
  int32_t x, y;  // icon, chart-area pixels relative to the view
};

struct CurrStationInfo {
  int32_t siteCode;
  int32_t status;
  DrchDouble direction;  // degrees
  DrchDouble speed;      // knots
  int32_t x, y;
};

struct TideStationList {
  TideStationInfo entry[DRCH_MAX_STATIONS];
  int32_t unused;
  int32_t count;
};

struct CurrStationList {
  CurrStationInfo entry[DRCH_MAX_STATIONS];
  int32_t unused;
  int32_t count;
};

extern TideStationList PrivateTideStations, PublicTideStations;
extern CurrStationList PrivateCurrentStations, PublicCurrStations;
// Tides complete, currents complete (1) for the current view.
extern uint8_t TcDataAvailable[2];
// List states (tides, currents): 2 rebuild, 1 complete, 0 resume.
extern uint8_t drch_dtcinerrupt[2];

// Both list states 2, both availability bytes 0, both private counts 0 and
// every private entry's status 0.
void drch_InitTCDataAvailableStructure(void);
void drch_InitTideCurrentOneZoomStruct(int32_t slot);

// The drawing task's own port-database context.
extern SerrindexContext serrindexCtx;

// Under TCL_SEM (a fatal status stops the system): the entries of both
// private lists that were placed in the view, into the public lists.
void drch_UpdateDTCFromPrivateToPublic(int32_t slot);
// Under TCL_SEM: both public counts 0 (at each 'A' and 'Z').
void drch_EmptyPublicTCLists(void);

// Nothing when the range exceeds 8.0 or a new request is pending.
// Otherwise reads the tides, then, with no request in between, the
// currents, and with publish 1 publishes both lists for slot 0. Returns the
// last reading's status; the offset is not used.
QMX_Status drch_ReadNewTCInformation(double range, int32_t date, int32_t time, int32_t offset, int32_t publish);
QMX_Status drch_ReadTideInformation(double range, int32_t date, int32_t time);
QMX_Status drch_ReadCurrentInformation(double range, int32_t date, int32_t time);

// Binds a context to the port database inside the chart: 0x10010011 when
// the chart has none or it cannot be read; fatal statuses as they are.
QMX_Status drch_initTCSerrindexCtx(SerrindexContext *ctx, int32_t chart);
// The level-0 view window in Mercator metres.
void drch_SetViewArea(const MapContext *map, SxArea *area);
// Range class = flag & 0x1F: visible while the rounded range is below
// 0.0005 (class 0) or 2^(class - 4) + 0.0005.
void drch_SUB_IsPortVisible(uint16_t siteFlag, double range, int32_t *visible);
// Minutes of the day of an HHMMSS time.
int32_t drch_FETimeMins(int32_t time);
// Evaluate one station at the date and time: the value of the quarter hour,
// the day's highest and lowest water (tides), the trend (status 1-3).
// 0x04000010 for a null entry.
QMX_Status drch_FindTideHeightAndStatus(TideStationInfo *entry, int32_t date, int32_t time);
QMX_Status drch_FindCurrentSpeedAndDir(CurrStationInfo *entry, int32_t date, int32_t time);

// The picture choices of a station's values, shared by the chart's icons
// and the pick's pop-up. The quarter of the day's range a tide height lies
// in, clamped to 0-3 (1 when the range is zero or the height unknown); the
// sector of 16 a current's direction (degrees) falls in, sector 0 centred
// on 0 degrees.
int32_t tca_TideBand(double height, double lowest, double highest);
int32_t tca_CurrentSector(double direction);
