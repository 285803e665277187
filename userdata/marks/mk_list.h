// The goto-mark list: which marker each row shows, and the texts of a row.
//
// Rows run 8 a page. The first page starts with HOME (when present) and the
// newest-goto markers, most recent first; every other row follows the sort
// index, so a newest-goto marker also appears at its sorted place.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "userdata/memory/rtm_page.h"
#include "userdata/memory/rtm_side_tables.h"

constexpr int32_t MK_LIST_ROWS = 8;

// What row r of page p shows.
enum : int32_t { MK_ROW_NONE = 0, MK_ROW_HOME = 1, MK_ROW_NEWEST = 2, MK_ROW_SORTED = 3 };
struct MkListRow {
  int32_t kind;
  int32_t entry;  // newest-goto slot or sort-index entry
};
// Total rows = markers (HOME included) + newest-goto markers.
int32_t gm_MARK_TotalRows(int32_t markers, int32_t newest);
int32_t gm_MARK_PageCount(int32_t totalRows);
MkListRow gm_MARK_Row(int32_t page, int32_t row, int32_t homePresent, int32_t newest, int32_t totalRows);

// Row texts. The date: day without leading zero, month name, two-digit
// year, the hour in two places and two-digit minutes ("-------" and
// "--:--" when unknown); at least 24 bytes.
void gm_MARK_DateText(const RTMDate &date, const RTMTime &time, char *out);
// The depth (centimetres, -1 none) in unit 1 metres, 2 feet, 3 fathoms
// with two decimals; 0x04000012 for another unit. At least 16 bytes.
QMX_Status gm_MARK_DepthText(int32_t depth, uint32_t unit, char *out);
// The temperature (hundredths of a degree Celsius, 30000 none) in unit 1
// Fahrenheit or 2 Celsius, signed, with the degree sign and the unit
// letter; 0x04000012 for another unit. At least 16 bytes.
QMX_Status gm_MARK_TempText(int32_t temperature, uint32_t unit, char *out);

struct FrontEndDB;
// The list window: selection removed and the list to be rebuilt; the last
// page shown.
QMX_Status gm_MARK_Reset(void);
QMX_Status gm_MARK_LastPage(FrontEndDB *ctx);
