// The port's photos in the guide: the index of the photo objects of the
// chart's photo companion around the port (dialog 33) and the viewer that
// shows one photo fitted or one-to-one with its "Looking From:" caption
// (dialog 36), opened from the index or from a photo marker on the chart.
//
//   Init_KRM3_Photo_Menu(ctx);              // each time the guide opens
//   krm_OpenPhIdxMenu();                    // item "Photos" becomes current
//   krm_SetFocusOnPHIdxsMenu(ctx, &fe_CtxWindows(ctx)->dialog);
//   krm_OpenPhotoInMode(ctx, &fe_CtxWindows(ctx)->dialog, 1);   // ENTER on a row
#pragma once

#include <cstdint>

#include "imaging/reader/iit_reader.h"
#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_windows.h"

struct FrontEndDB;
struct FeDialog;

inline constexpr int32_t PP_PHOTOS = 100;
inline constexpr int32_t PP_NAME = 128;

struct PortPhotoTable {
  uint8_t count;
  char names[PP_PHOTOS][PP_NAME];  // card form: folder path and file number, no extension
  double directions[PP_PHOTOS];    // "ORIENT" in degrees; outside 0-360 when the object has none
};
extern PortPhotoTable PPInfo;

// ---- Index -------------------------------------------------------------------------------
QMX_Status Init_KRM3_Photo_Menu(FrontEndDB *ctx);
// Appends a photo named by a folder path text and an image number (card
// form); a name already held, too long for its slot, or beyond the table's
// 100 photos is skipped. 1 when appended.
int32_t krm_AddPortPhoto(const char *folder, int64_t image, double direction);
int32_t krm_IsPhotosExist(void);
QMX_Status krm_OpenPhIdxMenu(void);
QMX_Status krm_ClosePhIdxMenu(void);
QMX_Status krm_SetFocusOnPHIdxsMenu(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PPhIdxsMoveEvent(FrontEndDB *ctx, FeDialog *dialog);

struct PhotoIndexState {
  int32_t current;  // CurPHIndex: 1-based, 0 none
  int32_t page;     // 1-based
  int32_t pages;
  int32_t first, last;  // photos of the page shown
  int32_t shown;        // the list is open
  int32_t message;      // "No Photo present!" shown
  int32_t scrollOn;
  int32_t thumb;  // scroll position, 0 .. count - 5
};
const PhotoIndexState *krm_PhotoIndexState(void);

// ---- Viewer ------------------------------------------------------------------------------
QMX_Status krm_OpenPhotoInMode(FrontEndDB *ctx, FeDialog *dialog, int32_t mode);
QMX_Status krm_OpenPanoramicPhoto(int32_t mode, const char *path, int32_t newImage);
QMX_Status krm_ProcessEventOnPhotoWin(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_GotoKRMIIIMainMenu(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_ProcLeaveEvOnPhoto(FrontEndDB *ctx, FeDialog *dialog);
QMX_Status krm_PhotoCloseforNoFix(void);
QMX_Status krm_PhotoOpenforNoFix(void);
QMX_Status krm_ShowPhotoWin(int32_t show);
QMX_Status fe_ShowPortInfo(int32_t names, double direction, int32_t captionOnly);
// The caption for a direction: "Looking From:" and the compass point the
// photo is looked at from; the caption alone outside 0-360.
void krm_LookingFrom(double direction, char *out, int32_t size);

struct PhotoViewerState {
  int32_t mode;           // CurPhotoMode: 0 none, 1 fitted, 2 one-to-one
  char path[256];         // the file read
  int32_t srcX, srcY;     // one-to-one source corner
  int32_t width, height;  // the photo window
  iitImageInfo info;
  int32_t names;
  char caption[40];
  int32_t reads;  // reads of a photo file (Open_Image calls), for the tests
};
const PhotoViewerState *krm_PhotoViewerState(void);
