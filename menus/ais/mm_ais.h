// The AIS windows and overlays: the target list (FE_DLG_AIS_LIST) and the
// target details (FE_DLG_AIS_TARGET), the targets on the chart with the
// collision warning, and the CPA and TCPA limit dialogs (175, 176).
// Everything runs in the front-end task and reads the front end's copy of
// the target table (FrontEndDB::live.ais).
//
//   fe_OpenCloseListTarWin(ctx, 1);    // the list, page 0, row 0
//   AIS_Update(ctx);                   // targets erased and placed again
//   fe_OpenCloseCpaWin(ctx, 1);        // the CPA dialog of the AIS page
#pragma once

#include <cstdint>

#include "frontend/task/fe_live_data.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : int32_t {
  AIS_DLG_CPA = 175,
  AIS_DLG_TCPA = 176,
  AIS_ROWS_PER_PAGE = 9,
};

// ---- Target list and details --------------------------------------------------------------------

// The list's state: page, rows per page, selected row and the loaded
// targets sorted by MMSI.
struct ListTarInfo {
  int32_t page;
  int32_t rowsPerPage;
  int32_t selectedRow;
  int32_t count;
  FeAisTarget targets[FE_AIS_TARGETS];
};
extern ListTarInfo target_info;
// The MMSI of the AIS target last picked under the cursor (-1 none).
extern int32_t ArpaIdx;

QMX_Status fe_OpenCloseListTarWin(FrontEndDB *ctx, int32_t open);
// 1 while the list window is open.
int32_t fe_IsListTarWinOpen(void);
QMX_Status fe_moveListTar(FrontEndDB *ctx);
QMX_Status fe_ListTarSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_ListTarLeaveOptEvent(FrontEndDB *ctx);
QMX_Status UpdateListTarWin(FrontEndDB *ctx);
QMX_Status gm_JumpToSelectedPoint(FrontEndDB *ctx, int32_t x, int32_t y, int32_t pick);

QMX_Status fe_OpenCloseTargetWin(FrontEndDB *ctx, int32_t open);
QMX_Status fe_TargetWinLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_ProcessLeaveTargetInfo(FrontEndDB *ctx);

// Loading and sorting, and one page's first target (tests and the list).
void ResetListTarInfo(ListTarInfo *list);
void LoadTargetInfo(FrontEndDB *ctx, ListTarInfo *list);
void SortTargetsByMMSI(FeAisTarget *targets, int32_t n);

// ---- Formatters ---------------------------------------------------------------------------------
// Each writes a NUL-terminated text into the caller's buffer (64 bytes are
// always enough); the units come from the settings.

void ComposeDateTimeString(double time, double date, char *text);
const char *GetStatus(int32_t navStatus);
void GetShipType(int32_t type, char *text);
const char *GetRegInfoFromMMSI(uint32_t mmsi);
void FormatCog(const FrontEndDB *ctx, double cog, char *text);
void FormatHeading(const FrontEndDB *ctx, uint32_t heading, char *text);
void FormatSog(const FrontEndDB *ctx, double sog, char *text);
void FormatCPA(const FrontEndDB *ctx, double cpa, char *text);
void FormatTCPA(double minutes, char *text);
void FormatAltitude(const FrontEndDB *ctx, int32_t metres, char *text);
void FormatShipDimension(const FrontEndDB *ctx, int32_t bow, int32_t stern, int32_t port, int32_t starboard,
                         char *text);
void FormatDraught(const FrontEndDB *ctx, double metres, char *text);
int32_t ConvertMetersToDistUnits(const FrontEndDB *ctx, int32_t metres);
void GetUnitsStringLiteral(const FrontEndDB *ctx, int32_t kind, char *text);

// ---- Targets on the chart ----------------------------------------------------------------------

// What one slot drew at the last placing.
struct AisPosSlot {
  double latitude, longitude;
  char label[16];
  int32_t symbolIndex;
  int32_t drawn;
  int32_t dangerous;
  int32_t blink;
  int32_t acknowledged;
  uint8_t shipType;
};
extern AisPosSlot AisPos[FE_AIS_TARGETS];

QMX_Status AIS_PlaceCursor(FrontEndDB *ctx);
QMX_Status AIS_CancelCursor(FrontEndDB *ctx);
QMX_Status AIS_Update(FrontEndDB *ctx);
// The chart layout window was cleared for a new picture: nothing of ours is
// on it any more, so the next placing draws every target afresh.
void AIS_ForgetPlaced(void);
int32_t AIS_IsAnyTargetFlashing(void);
int32_t get_ais_target_exists(MeterPos *position = nullptr);
void set_ais_target_exists(int32_t flag);
int32_t GetAisAlarmFlag(void);
void SetAisAlarmFlag(int32_t flag);

// The danger test of one target under the settings' switches and limits.
int32_t AIS_IsDangerous(const FrontEndDB *ctx, const aisTargetINFO &t);
// The symbol image (0-15) of a course in degrees.
int32_t AIS_SymbolIndex(double course);

// ---- CPA and TCPA limits ------------------------------------------------------------------------

QMX_Status fe_OpenCloseCpaWin(FrontEndDB *ctx, int32_t open);
QMX_Status fe_OpenCloseTCpaWin(FrontEndDB *ctx, int32_t open);
QMX_Status fe_moveSetCpa(FrontEndDB *ctx);
QMX_Status fe_moveSetTCpa(FrontEndDB *ctx);
QMX_Status fe_SelectEventCpaWin(FrontEndDB *ctx);
QMX_Status fe_SelectEventTCpaWin(FrontEndDB *ctx);
QMX_Status fe_SetCpaLeaveOptEvent(FrontEndDB *ctx);
QMX_Status fe_SetTCpaLeaveOptEvent(FrontEndDB *ctx);
// The values the dialogs show: the CPA in hundredths of the shown unit and
// its upper limit; the TCPA's minutes and seconds.
int32_t fe_CpaDialogValue(int32_t *upper);
void fe_TCpaDialogValue(int32_t *minutes, int32_t *seconds);
