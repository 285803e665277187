// Port database site queries: reading one site, counting sites, listing
// sites by name prefix, paging through the alphabetical name index, the
// secondary sites of a main port, the sites nearest to a position (with or
// without a service), the sites inside an area and the service tests.
//
// All work on a bound SerrindexContext and honour its two site filters; the
// results are site codes in a site code list: list[0] is the number of codes
// that follow, the caller gives the capacity (codes it can take).
//
//   int32_t list[1 + 10];
//   SxNameRange range{};
//   QMX_Status s = sx_GetPortCodesByName(ctx, "po", 0, &range, 1, list, 10);
//   while (s == SX_MORE) { use(list); s = sx_GetPortCodesByName(ctx, "po", 0, &range, 0, list, 10); }
#pragma once

#include <cstdint>

#include "chart/ports/sx_context.h"
#include "kernel/navmaths/nv_position.h"

// Addresses of name-index entries: from inclusive, to exclusive.
struct SxNameRange {
  uint32_t from;
  uint32_t to;
};

// Addresses of position entries, both inclusive (to below from: the range
// goes round the date line, from the entries at its east end over to the
// west ones).
struct SxPositionRange {
  uint32_t from;
  uint32_t to;
};

// Mercator metres; x min above x max: the area crosses the date line.
struct SxArea {
  int32_t xmin, ymin, xmax, ymax;
};

// Service kinds of the searches: 1 an item id, any other a group code.
enum : int32_t { SX_KIND_GROUP = 0, SX_KIND_ITEM = 1 };

// Paging modes.
enum : int32_t { SX_PAGE_FIRST = 0, SX_PAGE_LAST = 1, SX_PAGE_NEXT = 2, SX_PAGE_PREVIOUS = 3 };

inline constexpr int32_t SX_PREFIX_MAX = 50;

// ---- Site reads (each also answers 0x10010012 after delivering its result when
// the qualifier filter is not 11 and the site's qualifier differs) ----------------------

// The site name, cut to length - 1 characters; the buffer is always terminated.
QMX_Status sx_GetPortName(const SerrindexContext *ctx, int32_t code, char *buffer, int32_t length);
QMX_Status sx_GetPortCoord(const SerrindexContext *ctx, int32_t code, int32_t *x, int32_t *y);
// The position plus the site record's icon offsets.
QMX_Status sx_GetPortIconCoord(const SerrindexContext *ctx, int32_t code, int32_t *x, int32_t *y);
// The code of the main port; 0x10010002 when it has none.
QMX_Status sx_GetMainPort(const SerrindexContext *ctx, int32_t code, int32_t *mainCode);
// The number of service references of the site record.
QMX_Status sx_GetPortNumItems(const SerrindexContext *ctx, int32_t code, int32_t *count);

// ---- Counts and ranges ------------------------------------------------------------------------

// Number of sites that pass both filters.
QMX_Status sx_GetPortsNumber(const SerrindexContext *ctx, int32_t *count);
// The largest 2^(r - 4) over the sites with range class r > 0: all sites when
// `all` is non-zero, else those of the qualifier filter; 0.0 when none.
QMX_Status sx_GetMaxSiteRange(const SerrindexContext *ctx, double *range, int32_t all);
QMX_Status sx_GetMaxIconsRange(const SerrindexContext *ctx, double *range);

// ---- Name searches and paging -------------------------------------------------------------------

// Sites whose names start with the prefix (case-insensitive), in name order,
// in batches: 0x10010010 when the list is full (call again with the same
// range), success at the end with codes, 0x10010012 with none, 0x1001000D when
// no name starts with the prefix or it is longer than 50 characters.
// `restart` sets the range to the whole index first; `one` stops after the
// first entry examined.
QMX_Status sx_GetPortCodesByName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameRange *range,
                                 int32_t restart, int32_t *list, int32_t capacity);
// The same search paged by a caller's name-scan state: mode 0 the first page,
// 1 the last, 2 the next, 3 the previous.
QMX_Status sx_GetSiteCodesByName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameScan *state,
                                 int32_t mode, int32_t *list, int32_t capacity);
// The next page of the alphabetical site list with the context's own state;
// the list wraps to its beginning after the last page. 0x1001000D for an empty page.
QMX_Status sx_GetSiteCodesByNameIdx(SerrindexContext *ctx, int32_t mode, int32_t *list, int32_t capacity);
// As sx_GetSiteCodesByNameIdx, listing only sites that offer the service.
QMX_Status sx_GetAllPortCodesByService(SerrindexContext *ctx, int32_t mode, int32_t kind, int32_t service,
                                       int32_t *list, int32_t capacity);
// The sites whose main port is `mainCode`, in name order, in batches;
// 0x10010003 when none.
QMX_Status sx_GetSecondaryPortCodesByMainPortCode(const SerrindexContext *ctx, int32_t mainCode, SxNameRange *range,
                                                  int32_t restart, int32_t *list, int32_t capacity);

// ---- Nearest and area searches -----------------------------------------------------------------

// The sites nearest to (x, y), nearest first, at most `capacity`; equal
// distances keep the order of the position entries. 0x10010003 when none.
// Rhumb-line nautical miles (sites beyond 10800 miles are not listed):
QMX_Status sx_GetClosestPortCodes(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t *list, int32_t capacity);
QMX_Status sx_GetPortCodesByService(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t kind, int32_t service,
                                    int32_t *list, int32_t capacity);
// Squared Mercator metres, the short way across the date line:
QMX_Status sx_SmartGetClosestPortCodes(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t *list,
                                       int32_t capacity);
QMX_Status sx_SmartGetPortCodesByService(const SerrindexContext *ctx, int32_t x, int32_t y, int32_t kind,
                                         int32_t service, int32_t *list, int32_t capacity);
// Success when a site of the qualifier offers the service, else 0x10010003.
QMX_Status sx_CheckSitesForService(const SerrindexContext *ctx, int32_t kind, int32_t service);
// The sites inside the area, in batches: first call non-zero finds the range
// (0x1001000E none in the x range), later calls go on while the answer is
// 0x10010010; 0x1001000F when no site lies in the area.
QMX_Status sx_GetPortCodesByArea(const SerrindexContext *ctx, SxArea *area, int32_t firstCall, SxPositionRange *range,
                                 int32_t *list, int32_t capacity);

// ---- Steps -------------------------------------------------------------------------------------

// The prefix scan over a name range, forward or backward.
QMX_Status sx_ReadPortsForName(const SerrindexContext *ctx, const char *prefix, int32_t one, SxNameRange *range,
                               bool backward, int32_t *list, int32_t capacity);
QMX_Status sx_ReadPortsForMainPortCode(const SerrindexContext *ctx, int32_t mainCode, SxNameRange *range, int32_t *list,
                                       int32_t capacity);
QMX_Status sx_ScanNamesForward(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t *list,
                               int32_t capacity);
QMX_Status sx_ScanNamesBackward(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t *list,
                                int32_t capacity);
QMX_Status sx_ScanNamesForwardByService(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t kind,
                                        int32_t service, int32_t *list, int32_t capacity);
QMX_Status sx_ScanNamesBackwardByService(const SerrindexContext *ctx, SxNameScan *state, int32_t mode, int32_t kind,
                                         int32_t service, int32_t *list, int32_t capacity);
// First passing name entry at or after `from` / last at or below it (-1 none).
QMX_Status sx_SetNameNextIdx(const SerrindexContext *ctx, int32_t from, int32_t *index);
QMX_Status sx_SetNamePrevIdx(const SerrindexContext *ctx, int32_t from, int32_t *index);
// Rhumb-line distance in nautical miles between two Mercator positions;
// SX_BAD_POSITION_ARG when one is absent; the navigation maths' status when a
// position is out of range.
QMX_Status sx_LinearDistance(const MeterPos *a, const MeterPos *b, double *miles);
QMX_Status sx_FindRangeAddrForLon(const SerrindexContext *ctx, const SxArea *area, SxPositionRange *range);
QMX_Status sx_ReadPortsForLat(const SerrindexContext *ctx, const SxArea *area, SxPositionRange *range, int32_t *list,
                              int32_t capacity);
// *supported := 1 when the site references the item / an item whose direct
// parent is the group. SX_LIST_OVERRUN when its list runs past section 10.
QMX_Status sx_PortSupportItem(const SerrindexContext *ctx, int32_t code, int32_t itemId, int32_t *supported);
QMX_Status sx_PortSupportGroup(const SerrindexContext *ctx, int32_t code, int32_t group, int32_t *supported);
// The site's service references: the address of the first and the count;
// SX_LIST_OVERRUN when the list runs past section 10.
QMX_Status sx_SiteServiceList(const SerrindexContext *ctx, int32_t code, uint32_t *first, uint32_t *count);
