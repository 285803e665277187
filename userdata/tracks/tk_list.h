// The goto-track list: which track each row shows, the newest-goto list
// and the texts of a row.
//
// Rows run 8 a page. Page 0 starts with the newest-goto tracks (at most
// four, most recent first); every other row follows the display order of
// the sort index, so a newest-goto track also appears at its sorted place.
//
//   TkNewest n; gm_TRACK_NewestClear(&n);
//   gm_TRACK_NewestPush(&n, 5);                 // 5 on top
//   TkListRow r = gm_TRACK_Row(0, 0, n.count);  // the newest entry 0
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr int32_t TK_LIST_ROWS = 8;

// A language string (or a code string) of the tables as a C text, cut to
// size - 1 characters; empty when the id has none.
void tk_LangText(int32_t id, char *out, size_t size);
void tk_CodeText(int32_t id, char *out, size_t size);
constexpr int32_t TK_NEWEST_MAX = 4;
// Moving times above this many seconds are not shown.
constexpr uint32_t TK_MOVING_TIME_MAX = 3600000u;

// The newest-goto list: track indexes, most recent first, -1 unused.
struct TkNewest {
  int16_t entry[TK_NEWEST_MAX];
  int32_t count;
};
void gm_TRACK_NewestClear(TkNewest *n);
// Track k to the front: an entry already present moves up, a new one is
// inserted and drops the oldest when the list is full.
void gm_TRACK_NewestPush(TkNewest *n, int16_t k);
// Track k leaves the list (when present); later entries move up.
void gm_TRACK_NewestRemove(TkNewest *n, int16_t k);
// Tracks above k are renumbered one down (track k was deleted).
void gm_TRACK_NewestRenumber(TkNewest *n, int16_t k);
// A stored list taken back: only entries naming an existing track
// (0 <= entry < tracks), each once, at most four, in their order.
void gm_TRACK_NewestRestore(TkNewest *n, const int16_t *stored, int32_t storedCount, int32_t tracks);

// What row r of page p shows: a newest entry or a display-order entry.
enum : int32_t { TK_ROW_NONE = 0, TK_ROW_NEWEST = 1, TK_ROW_SORTED = 2 };
struct TkListRow {
  int32_t kind;
  int32_t entry;  // newest slot or display-order index
};
// Rows of the list = tracks + newest entries; pages of 8 (at least 1).
int32_t gm_TRACK_TotalRows(int32_t tracks, int32_t newest);
int32_t gm_TRACK_PageCount(int32_t rows);
// Rows on page p.
int32_t gm_TRACK_RowsOnPage(int32_t page, int32_t rows);
TkListRow gm_TRACK_Row(int32_t page, int32_t row, int32_t newest, int32_t rows);

// The moving time (seconds, 0xFFFFFFFF unknown) as the list shows it:
// "--:--:--" when unknown or above 3600000 s; "00:07:09" for no hours;
// " 01:05:03" for 1-99 hours and "123:05:03" for 100-999, both drawn 11
// pixels further left (*shiftLeft 11); at 1000 hours "999" followed by a
// small "H" and "99'" (*overflow 1, out "999"). At least 16 bytes.
void gm_TRACK_MovingTimeText(uint32_t seconds, char *out, int32_t *shiftLeft, int32_t *overflow);
// The start (seconds since 1970, UTC; 0xFFFFFFFF none): day (two places,
// blank before a single digit), month name, two-digit year, three blanks
// and hh:mm:ss; "-------   --:--:--" without time. At least 32 bytes.
void gm_TRACK_StartText(uint32_t seconds, char *out);
// The length (hundredths of a nautical mile) in distance unit 1 or 2
// nautical miles, 3 statute miles, 4 kilometres: four places, two
// decimals, a blank and the unit ("9999.00" above 9998); 0x04000012 for
// another unit. At least 24 bytes.
QMX_Status gm_TRACK_LengthText(uint32_t hundredths, uint32_t unit, char *out);

// ---- The list window (dialog 2) -------------------------------------------------
struct FrontEndDB;
struct ConstDB;

// The newest-goto list in memory and the rows of the list.
extern TkNewest Track_Attr;
extern int32_t TrkCount;
// 1 while the list is open; 1 while its rows (not the sort bar) have the keys.
extern int32_t GotoTrackOpen;
extern int32_t TrackFocus;
// Sort order (0 colour, 1 name, 2 date, 3 moving time, 4 length), the
// direction of each order (toggled each time it is confirmed) and 1 once
// the list was sorted by the user.
struct TkSortState {
  int32_t order;
  int32_t direction[5];
  int32_t sorted;
};
extern TkSortState TrackSort;

// ENTER on the sort bar: the order's direction toggled, the list sorted
// and the same page drawn again; FE_NOTHING_TO_DO.
QMX_Status gm_TRACK_SortConfirm(FrontEndDB *ctx);
// The rows of the current track and of track 0 printed again (tracking).
QMX_Status gm_TRACK_RefreshActiveTrack(FrontEndDB *ctx);
// An open list sorted again in its order, on the same page.
QMX_Status gm_TRACK_SortAgain(FrontEndDB *ctx);
// The store dropped the oldest track: the newest-goto entries follow it
// and an open list is sorted again (by name when its order was colour,
// moving time or length), its page kept in range, redrawn with the
// occupation, and its first row selected when the rows have the keys.
QMX_Status gm_TRACK_OldestTrackDropped(FrontEndDB *ctx);
// Row 0 selected and the list to be drawn again.
QMX_Status gm_TRACK_Reset(void);
// Track k deleted: out of the newest list, later tracks renumbered.
void gm_TRACK_DelNewest(int16_t k);
void gm_TRACK_AdjNewest(int16_t k);
void gm_TRACK_DelAllNewest(void);
// The newest list of the settings emptied; written from memory (with a
// settings backup).
void fe_InitTrkGotoList(ConstDB *db);
QMX_Status fe_UpdateTrkGotoList(FrontEndDB *ctx);
// Focus 1: the rows, on row `index`; focus 0: the sort bar, on order `index`.
QMX_Status gm_TRACK_SetFocus(FrontEndDB *ctx, int32_t focus, int32_t index);
// The selection bar of the current row drawn (on 1) or removed (on 0).
QMX_Status wm_DisplaySelectBar(FrontEndDB *ctx, int32_t on);
