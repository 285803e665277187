// The words of the dialog record (FeDialog, the context's `dialog`) that
// the menus and the user data name: the dialog ids, the states of the open
// menu item's window and the items of the menu bar; and the step macro of
// the dialog handlers. Plain values, shared by every subsystem that opens
// a dialog; it includes nothing above the kernel save the id names
// (fe_ids.h).
//
//   if (ctx->dialog.id == FE_DLG_MENU_BAR && ctx->dialog.mode == MM_ITEM_SHOWN) ...
#pragma once

#include <cstdint>

#include "frontend/task/fe_ids.h"
#include "kernel/utilities/qmx_status.h"

// Returns a fatal status at once; the dialog handlers' steps stop at the
// first one.
#define MM_TRY(expr)                  \
  do {                                \
    const QMX_Status st_ = (expr);    \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

// Dialog ids (the record's `id`, 1-178, 0 none) that have no name in
// fe_ids.h; the others go by their FE_DLG_ names. MM_DLG_LAST is the
// highest id, the bound of the dialog tables.
enum : int32_t {
  MM_DLG_SETUP_MENU = 18,
  MM_DLG_PALETTE = 24,
  MM_DLG_GENERAL_PAGE = 74,
  MM_DLG_CHART_DETAILS = 79,
  MM_DLG_TRACK_DENSITY = 91,
  MM_DLG_MARK_LIST_LEVEL = 93,
  MM_DLG_MARK_OPTIONS = 94,
  MM_DLG_TRACK_MENU = 97,
  MM_DLG_TRACK_OPTIONS = 98,
  MM_DLG_AIS_PAGE = 170,
  MM_DLG_LAST = 178,
};

// Item-window states of the record's `mode` word.
enum : int32_t { MM_ITEM_SHOWN = 8, MM_ITEM_MESSAGE = 9 };

// The nine items of the menu bar, left to right (the record's `word5`
// names the one to open).
enum { MM_MENU_ITEMS = 9 };
enum : int32_t {
  MM_ITEM_LATLON = 0,
  MM_ITEM_SETUP = 1,
  MM_ITEM_PORT = 2,
  MM_ITEM_NEAR = 3,
  MM_ITEM_WIN = 4,
  MM_ITEM_ROUTE = 5,
  MM_ITEM_TRACK = 6,
  MM_ITEM_MARKER = 7,
  MM_ITEM_RANGE_BEARING = 8,
};
