// The pilot book of the guide's port: finding it on the card when the guide
// opens (tagged sections inside shared page files, or a directory of
// numbered pages), showing and walking its sections and pages, and the
// pilot-book window with its Index / Next / Previous line (dialogs 34, 37
// and 38).
//
//   krm_InitHTMLToolkit();                 // once, at the front end's start
//   pag_InitPilotMenu(ctx);                // each time the guide opens
//   krm_KRMIIIOpenPilotWin();              // item "Pilots" becomes current
//   krm_KRMIIIPilotMoveEvt(ctx, &fe_CtxWindows(ctx)->dialog);   // keys of dialog 34 ...
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "kernel/utilities/qmx_status.h"
#include "portguide/page/htk_toolkit.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;
struct FeDialog;

inline constexpr int32_t PB_FILE_NAMES = 100;
inline constexpr int32_t PB_FILE_NAME = 129;
inline constexpr int32_t PB_PATH = 132;
inline constexpr int32_t PB_SECTIONS = 20;
inline constexpr int32_t PB_PORT_NAME = 50;
inline constexpr int32_t PB_VIEW_H = 174;

// Book kinds and walk kinds.
enum : int32_t { PB_NONE = 0, PB_TAGGED = 1, PB_SEQUENTIAL = 2 };

struct PilotBookInfo {
  int32_t viewWidth;
  int32_t viewHeight;
  GrContext *gc;
  char fileNames[PB_FILE_NAMES][PB_FILE_NAME];
  char seqDir[PB_PATH];
  int32_t kind;
  uint16_t fileCount;
  uint16_t pageCount;
  uint16_t sectionCount;  // sections counted (more than PB_SECTIONS possible)
  int32_t totalHeight;
  uint16_t sectionHeight[PB_SECTIONS];
  char portName[PB_PORT_NAME];
};

struct PilotWalkInfo {
  char pagePath[PB_PATH];
  HtmlPageInfo page;
  HtmlLinkResult link;
  int32_t viewX, viewY;
  int32_t shown;
  int32_t startX, startY;
  int32_t endX, endY;
  uint16_t sectionIndex;
  int16_t pageIndex;
  int32_t kind;
  char extension[8];
  int32_t indexPresent;
  int16_t firstPage;
  int16_t lastPage;
};

extern PilotBookInfo HtmlInfo;
extern PilotWalkInfo WalkInfo;

// ---- Records and discovery -------------------------------------------------------------------
// The page toolkit, once at the front end's start (krm_services.h names it
// too).
QMX_Status krm_InitHTMLToolkit(void);
QMX_Status pag_InitPilotMenu(FrontEndDB *ctx);
QMX_Status krm_InitPilotBook(FrontEndDB *ctx, PilotBookInfo *book, PilotWalkInfo *walk);
QMX_Status krm_InitSequentialMode(PilotBookInfo *book, PilotWalkInfo *walk, int32_t mode);
QMX_Status krm_StoreSeqFiles(PilotBookInfo *book, PilotWalkInfo *walk, const char *name);
QMX_Status krm_HtmlPageFormat(PilotBookInfo *book, PilotWalkInfo *walk);
QMX_Status krm_PrintMessage(void);
void fe_DostoUnixFilePath(const char *src, char *dst);
void fe_strlwr(const char *src, char *dst);
int32_t fe_CheckFilePresence(const char *path);
// The card path of a page file name of the port database ("/" separators)
// into out (PB_PATH bytes): 0 when it does not fit or would leave the card's
// pilot-book directory.
int32_t krm_PageFilePath(const char *name, char *out);

// ---- Pages and navigation --------------------------------------------------------------------
QMX_Status krm_OpenHTMLPage(PilotBookInfo *book, PilotWalkInfo *walk);
QMX_Status krm_DisplayHTMLPage(PilotBookInfo *book, PilotWalkInfo *walk, int32_t kind, int32_t index, int32_t mode);
QMX_Status krm_DisplayPage(PilotBookInfo *book, PilotWalkInfo *walk, const char *path, int32_t kind, int32_t mode);
QMX_Status krm_DisplayTagSection(PilotBookInfo *book, PilotWalkInfo *walk, int32_t mode);
QMX_Status krm_NavigateProcess(PilotBookInfo *book, PilotWalkInfo *walk, int32_t direction);
QMX_Status krm_SearchTagSectionInOtherPages(PilotBookInfo *book, PilotWalkInfo *walk, int32_t direction);
QMX_Status krm_MovePreviousPageTag(PilotBookInfo *book, PilotWalkInfo *walk, int32_t toStart);
QMX_Status krm_GetPageLastTag(PilotBookInfo *book, PilotWalkInfo *walk, int32_t index);
QMX_Status krm_IndexRead(PilotBookInfo *book, PilotWalkInfo *walk);
QMX_Status krm_RestorePage(PilotBookInfo *book, PilotWalkInfo *walk, int32_t shown);
QMX_Status krm_SelectCurrentHyperLink(PilotBookInfo *book, PilotWalkInfo *walk, int32_t *indexAvailable);
QMX_Status krm_HTMLMoveOptEvt(PilotBookInfo *book, PilotWalkInfo *walk, const FeDialog *dialog);

// ---- The pilot-book window ------------------------------------------------------------------
QMX_Status krm_KRMIIIOpenPilotWin(void);
QMX_Status krm_KRMIIIClosePilotWin(void);
int32_t krm_IsDataPresent(void);
QMX_Status krm_KRMIIIPilotProcessEvent(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PilotCloseforNoFix(void);
QMX_Status krm_PilotOpenforNoFix(void);
QMX_Status krm_KRMIIIPilotMoveEvt(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_KRMIIIPilotMenuSelect(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_KRMIIIPilotBookMoveEvt(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PilotIndexItemSelect(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_GotoSelectedHyperLink(void);
QMX_Status krm_PilotIndexLeave(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PilotBookProcessLeaveEvt(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PilotSubDlgProcessLeave(FrontEndDB *ctx, FeDialog *dialog);
int32_t krm_GetPilotIndex(void);

// What the window shows, for its callers' checks.
struct PilotWindowState {
  int32_t open;          // the page, scroll bar and items are shown
  int32_t message;       // "No Pilot books present!" shown
  int32_t selected;      // 0 Index, 1 Next, 2 Previous
  int32_t itemState[3];  // 0 plain, 1 selected, 2 unavailable
  int32_t indexAvailable;
  int32_t scrollTotal, scrollVisible, scrollThumb;
  int32_t scrollActive;
};
const PilotWindowState *krm_PilotWindowState(void);
