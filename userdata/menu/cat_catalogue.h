// The card catalogue: the store, recall and delete dialogs of routes,
// tracks and marks over the card's file lists, with the name window and
// the warnings shown as alarms. Handlers run in the front-end task with
// the front-end context; the dialog record is fe_CtxWindows(ctx)->dialog.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;

// Card warnings as alarms: 0x18000102 34 "Not Present", the record-format
// statuses 37 "Bad Cartridge", 0x18001117 35 "Cartridge full", any other
// 36 "File Failure". *flag 1 when an alarm was chosen.
QMX_Status fe_StoreRecallWarningManager(QMX_Status status, int32_t *alarm, int32_t *flag);

// ---- Lists ----
// Lists the files of the dialog's kind (store: without the shutdown
// generations; delete: with "CURRENT " for the item in memory); 0x140000AF
// for an empty list, 0x18000102 without a card.
QMX_Status fd_WinStRc_GetFromCF(FrontEndDB *ctx);
// The date and time texts of a file time ("-- --- --", "--:--:--" for none).
QMX_Status fd_WinStRc_PrintDataTime(int32_t time, char date[12], char clock[12]);
QMX_Status fd_WinStRc_ChangePage(FrontEndDB *ctx, int32_t direction);
QMX_Status fd_OpenStoreCatalogue(FrontEndDB *ctx, int32_t item);
QMX_Status fd_InitDefaultName(FrontEndDB *ctx);
QMX_Status fd_OpenRecallCatalogue(FrontEndDB *ctx, int32_t item);
QMX_Status mm_OpenRecallWindow(FrontEndDB *ctx, int32_t item);
QMX_Status fd_OpenDeleteCatalogue(FrontEndDB *ctx, int32_t item);
QMX_Status fd_ProcessNameMoveOptEvent(FrontEndDB *ctx);
QMX_Status fd_WinStRc_ListMove(FrontEndDB *ctx);
QMX_Status fd_DeleteMetaFile(FrontEndDB *ctx);
QMX_Status fd_RecallCatConfirmEvent(FrontEndDB *ctx);
QMX_Status mm_HideCatalMenu(FrontEndDB *ctx);

// ---- Focus between the route, track or mark strip and its recall list ----
// Down on the strip's recall cell with the list open: the keys go to the
// list's first row (dialog 13 routes, 15 tracks, 17 marks, previous 82) and
// the recall cell is drawn focused.
QMX_Status fe_SetFocusToRecallWindow(FrontEndDB *ctx);
QMX_Status fd_RecallTrackFocus(FrontEndDB *ctx);
QMX_Status fd_RecallMarkFocus(FrontEndDB *ctx);
// The open list's first row highlighted (the keys are in the list).
QMX_Status fd_MoveFocusOn_RECDELDrawArea(FrontEndDB *ctx);
// No row highlighted (the keys are on the strip).
QMX_Status fd_ClearRecallFocus(FrontEndDB *ctx);
// Up from the first row of the list's first page: the keys go back to the
// strip's recall cell (dialog 82).
QMX_Status fd_SetFocusToRecallOption(FrontEndDB *ctx);

// The state of the open list (tests): its page, the selected row, the
// name in the name window.
struct CatalogueView {
  int32_t count;  // entries on the page
  char names[10][9];
  int32_t page;
  int32_t row;
  char name[9];
  int32_t clearName;
  int32_t focus;  // 1 while the keys are in the list
  int32_t pitch;  // pixels from one row to the next
};
CatalogueView fd_GetCatalogueView(void);
