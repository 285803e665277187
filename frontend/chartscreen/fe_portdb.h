// Port-services databases of the loaded charts and the merged port index
// (and, through fe_tags.h, the option-list tags).
//
// The front end keeps two database contexts: the drawing context (port
// icons, services, the guide; it follows the chart in view) and the search
// context (tide and current stations, site counts). While the charts are
// loaded, the port names of every chart are stored in TmpBuff (at most
// 5000, each chart's names together and in its own name order); after the
// last chart fe_MergeSort builds IndxBuff, the merged alphabetical list the
// go-to-port lists page and search through.
//
//   fe_InitSerrindex(ctx, chart);           // per chart, by the chart loader
//   fe_MergeSort(ctx);                      // once all are loaded
//   int32_t count = 0;
//   fe_GetSiteCodesByNameFromBuffer("por", PortPositions, &count);
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "frontend/task/fe_ctx.h"
#include "frontend/pages/fe_tags.h"

inline constexpr int32_t FE_PORT_NAMES = 5000;     // names kept
inline constexpr int32_t FE_PORT_NAME_BYTES = 50;  // a name and its terminator
inline constexpr int32_t FE_PORT_CHARTS = 64;      // contributing charts
inline constexpr int32_t FE_PORT_BATCH = 2048;     // site codes read at a time
inline constexpr int32_t FE_PORT_SEARCH = 15000;   // room of a search result

// The port names as stored while the charts are loaded.
struct PortNameBuffer {
  int32_t total;                 // names stored
  int32_t charts;                // contributing charts
  int32_t codes[FE_PORT_NAMES];  // site codes, in storing order
  char names[FE_PORT_NAMES][FE_PORT_NAME_BYTES];
  int32_t chartEnd[FE_PORT_CHARTS];  // position after each chart's last name
  int32_t chartId[FE_PORT_CHARTS];
};
// Positions into TmpBuff in merged alphabetical order, then their count.
struct PortIndexBuffer {
  int32_t position[FE_PORT_NAMES];
  int32_t count;
};
extern PortNameBuffer TmpBuff;
extern PortIndexBuffer IndxBuff;
extern int32_t PortCnt;

// One page of a go-to-port list: the list's first position and count, and
// the current page's start and end (end excluded).
struct PortPage {
  int32_t first;
  int32_t count;
  int32_t start;
  int32_t end;
};
// Paging modes.
enum : int32_t { FE_PAGE_FIRST = 0, FE_PAGE_LAST = 1, FE_PAGE_NEXT = 2, FE_PAGE_PREVIOUS = 3 };

// ---- Database selection ----
// The database of a loaded chart in both contexts, its names appended to
// TmpBuff while the index is empty, the three counts and flags, the services
// list; chart -1 (or an unloaded chart) marks the databases absent. A chart
// without a database keeps the one of the chart set up before it (the
// databases stay present while any loaded chart has one).
// (Declared in fe_chart_services.h for the chart loader.)
// The database of a chart in the drawing context unless it is already there.
QMX_Status fe_initDrawSXContext(FrontEndDB *ctx, int32_t chart);
// The chart's own database in the search context (tides and currents).
QMX_Status fe_LoadTCsxContext(FrontEndDB *ctx, int32_t chart);
// The database language of both contexts from the user-interface language.
QMX_Status fe_InitSXLanguage(FrontEndDB *ctx);
// Graphic mode 1; 0x1400009C when the database has none.
QMX_Status fe_SUB_InitSXGrphMode(SerrindexContext *context);
inline constexpr QMX_Status FE_NO_GRAPHIC_MODE = 0x1400009Cu;
// The largest site range of the drawing database, kept as a double across
// the two words of maxSiteRange.
double fe_GetMaxSiteRange(const FrontEndDB *ctx);
// The database language name wanted for a user-interface language.
const char *fe_SXLanguageName(uint32_t language);

// ---- The merged index ----
// Appends one chart's batch of names to TmpBuff: 1 when stored, 0 when the
// batch does not fit in the 5000 names (it is left out whole).
int32_t fe_SUB_StorePortBatch(int32_t chart, const int32_t *codes, const char (*names)[FE_PORT_NAME_BYTES],
                              int32_t count);
QMX_Status fe_MergeSort(FrontEndDB *ctx);
QMX_Status fe_ResetBuffer(FrontEndDB *ctx);
// Name of merged position n / of buffer position i (empty when invalid).
QMX_Status fe_GetPortName(int32_t n, char *buffer);
QMX_Status fe_GetPortNameFromIndexes(int32_t i, char *buffer);
QMX_Status fe_GetPortCode(int32_t n, int32_t *code);
// 1 when n is not a valid merged position, else 0.
int32_t fe_Chk_PortIdx(int32_t n);
// One page of site codes of the merged list / of a list of buffer positions;
// codes[0..] the codes, codes[FE_PORT_NAMES] their number (room for 5001).
QMX_Status fe_GetPortCodes(FrontEndDB *ctx, PortPage *page, int32_t mode, int32_t *codes, int32_t size);
QMX_Status fe_GetPortCodesFromIndexes(const int32_t *positions, PortPage *page, int32_t mode, int32_t *codes,
                                      int32_t size);
// Selects into the drawing context the database of the chart that holds
// position n (merged position when merged is 1, buffer position otherwise).
QMX_Status fe_LoadChartFileName(FrontEndDB *ctx, int32_t n, int32_t merged);
// Search by name: buffer positions (room for 15000) of the names that have
// a word starting with the text, prefix matches first; *count matches.
QMX_Status fe_GetSiteCodesByNameFromBuffer(const char *text, int32_t *positions, int32_t *count);
// Mode 1: the text at the start of the string or after a blank, letters
// without regard to case; mode 0: anywhere, exactly. 1 found, 0 not.
int32_t fe_stristr(const char *string, const char *text, int32_t mode);
// Position of the first occurrence at or after start, or -1.
int32_t fe_stristrindex(const char *string, const char *text, int32_t start, int32_t mode);
