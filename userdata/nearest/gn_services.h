// Goto nearest: the list of services that can be searched, built from the
// port databases of the loaded charts; its vertical icon menu (dialog 4),
// the label naming the selected service and the "other services" list
// (dialog 41); the search of the three nearest sites and the goto to one
// of them (dialog 28).
//
//   GN_InitServicesList();            // before the charts are loaded
//   GN_LoadServicesList(ctx);         // per chart, its database selected
//   GN_CreateGNWindow(ctx);           // after the last chart
#pragma once

#include <cstdint>

#include "chart/ports/sx_services.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum {
  GN_MAX_SERVICES = 100,
  GN_MAX_RECORDS = 50,
  GN_NAME_CHARS = 23,
  GN_MAX_ICONS = 20,
  GN_MAX_RESULTS = 3,
  GN_RESULT_NAME = 30,
};

// Keys with a fixed meaning.
enum : int32_t {
  GN_KEY_PORT = 1,
  GN_KEY_FUEL = 2,
  GN_KEY_FIRST_AID = 7,
  GN_KEY_REPAIR = 27,
  GN_KEY_28 = 28,
  GN_KEY_TIDE = 200,
  GN_KEY_CURRENT = 201,
};
// Result kinds of the port, tide and current entries (their item codes).
enum : int32_t { GN_KIND_PORT = 0x7FFF, GN_KIND_TIDE = 32765, GN_KIND_CURRENT = 32766 };

// One database record of a service: its kind (0 group, 1 item) and number
// in that chart's database, and the chart.
struct GNServiceRecord {
  int32_t group;
  int32_t item;
  int16_t chart;
};
struct GNServiceEntry {
  int32_t key;      // 1 port, 200 tide, 201 current, else the service's icon number
  int32_t records;  // database records
  char name[GN_NAME_CHARS + 1];
  GNServiceRecord record[GN_MAX_RECORDS];
};
struct GNServicesList {
  int32_t firstVisible;  // first visible menu row
  int32_t barShown;      // selection bar shown (0/1)
  int32_t selected;      // -1: the focus is on the menu bar
  int32_t shown;         // entries shown in the menu
  int32_t count;
  GNServiceEntry entry[GN_MAX_SERVICES];
};
extern GNServicesList GN_ServicesList;

struct GNIconEntry {
  int32_t number;
  SxIcon icon;
};
struct GNIconList {
  int32_t count;
  GNIconEntry entry[GN_MAX_ICONS];
};
extern GNIconList GN_IconList;
// 1 when the user-interface language differs from a database's language.
extern int32_t EnglishOnly;

// ---- Building (chart loading) ----
QMX_Status GN_InitServicesList(void);
// Adds the services of the chart whose database is selected in the contexts.
QMX_Status GN_LoadServicesList(FrontEndDB *ctx);
// Icons, order, names; the shown count kept in the context.
QMX_Status GN_CreateGNWindow(FrontEndDB *ctx);
QMX_Status GN_LoadAllServiceNames(FrontEndDB *ctx);
// Adds a record under the key (a new entry, or one more record of it).
QMX_Status GN_AddServiceToList(GNServicesList *list, int32_t key, const char *name, const GNServiceRecord *record);
int32_t GN_IsServicePresent(int32_t key);
// Exchanges the entry of the key with the entry at the position.
QMX_Status GN_MoveServiceToPos(int32_t key, int32_t position);
// Orders the list and sets the shown count.
QMX_Status GN_AlignServiceList(void);
// The built-in name (language string) of a key, 0 when the database's name is shown.
int32_t GN_BuiltInName(int32_t key, int32_t premium);
// The shown name of an entry: built-in strings for the fixed keys, else
// the database name, shortened and in title case.
void fe_PrintServiceName(int32_t fromDatabase, const char *text, char *out, int32_t size);
void fe_ConvertToLowerString(const char *text, char *out, int32_t size);
int32_t GN_ServicesListLength(void);
void GN_SetServicesListLength(int32_t length);

// ---- Menu (dialog 4) and other-services list (dialog 41) ----
int32_t fe_OtherServicePresent(void);
QMX_Status fe_OpenGotoNearestWindow(FrontEndDB *ctx);
QMX_Status fe_CloseGotoNearestWindow(FrontEndDB *ctx);
QMX_Status fd_GotoNearestMoveOptEvent(FrontEndDB *ctx);
QMX_Status fe_OpenNameServiceWD(FrontEndDB *ctx);
// The menu window opened (1) or closed (0), as the status bar asks.
QMX_Status fe_GotoNearWindows(int32_t open);
QMX_Status fe_CheckforOtherServ(FrontEndDB *ctx, int32_t *otherServices);
QMX_Status fe_OpenOtherService(FrontEndDB *ctx);
QMX_Status fe_OtherServMoveOpt(FrontEndDB *ctx);
QMX_Status fe_CloseOtherServ(FrontEndDB *ctx);
QMX_Status fe_ProcessLeaveToNear(FrontEndDB *ctx);
// Card removed or new chart while the other-services list is open: the list
// closes and the menu (dialog 4) opens again from the rebuilt services.
QMX_Status fe_OtherServNoCFEvent(FrontEndDB *ctx);
// The entry the search runs for: the highlighted row of the other-services
// list, else the menu selection.
int32_t GN_SelectedEntry(void);

// ---- Search and goto (dialog 28) ----
struct GNResult {
  MeterPos position;
  char name[GN_RESULT_NAME + 1];
  double range;  // nautical miles from the search origin
  int32_t code;
  int32_t order;
  int32_t chart;
};
struct GNSearchCtx {
  int32_t count;
  GNResult result[GN_MAX_RESULTS];
};
extern GNSearchCtx GN_SearchCtx;
extern double GNRange;
extern MeterPos GNCursPos;

// Keeps a found site among the results: a site of the same name (any case)
// and position is skipped; it goes before the first kept result whose range
// is equal or greater; at most 3 are kept. 1 when it was kept.
int32_t GN_KeepResult(GNSearchCtx *search, const GNResult *site);
// Orders the results by range from the origin; a later result moves before
// an earlier one only when strictly nearer.
void GN_SortByRange(GNSearchCtx *search, const MeterPos *origin);
// The two lines (at most 8 characters each) a result name is shown on.
void GN_SplitName(const char *name, char *first, char *second);

// The three sites nearest to the origin over the entry's charts (their
// databases selected in turn, the current chart's again at the end).
QMX_Status GN_SearchNearest(FrontEndDB *ctx, const GNServiceEntry *entry, const MeterPos *origin, GNSearchCtx *search);
QMX_Status fe_GotoNearestSelectOptEvent(FrontEndDB *ctx);
QMX_Status fe_GNChangeSelectedIcon(FrontEndDB *ctx);
QMX_Status fe_GNSelectIconEvent(FrontEndDB *ctx);
QMX_Status fe_GNProcessLeaveEvent(FrontEndDB *ctx);
QMX_Status fe_GNCloseExitForTideCurrent(FrontEndDB *ctx);
QMX_Status fe_GNUpdateShipPos(FrontEndDB *ctx);
QMX_Status fe_GNUpdateRouteValueWindow(FrontEndDB *ctx);
QMX_Status fe_GNBlinkSelectedIcon(FrontEndDB *ctx);
QMX_Status fe_GNBlinkingIconStart(FrontEndDB *ctx);
