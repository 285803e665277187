// The guide's service information: the bar of category icons (dockage,
// fuel, repair, services, supplies, other), the list of the selected
// category's service types or the dockage page, and the hand-over to the
// service details.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

struct FrontEndDB;

enum : int32_t {
  KRM_DOCKAGE_TOKENS = 14,
  KRM_DOCKAGE_TEXT = 50,
  KRM_TYPE_LINES = 9,  // lines a page of the type list
  KRM_ONLY_INFO = 3,   // detail lines of the services category
};

// The categories shown, in bar order.
struct KrmInfoState {
  int32_t InfoBmp[6];   // icon ids
  int32_t CatLangs[6];  // label ids
  int32_t IconCount;    // categories - 1, -1 none
  int32_t CatValue;     // the selected icon
  char DockageInfo[KRM_DOCKAGE_TOKENS][KRM_DOCKAGE_TEXT];
  char TokenInfo[KRM_DOCKAGE_TOKENS][KRM_DOCKAGE_TEXT];
  int32_t dockageFound[KRM_DOCKAGE_TOKENS];
  // The selected category's lines: the types in the order shown.
  int32_t lines[64];
  int32_t NumOfDisplayable;
  int32_t OnlyInfoCount;  // detail lines first (services category)
  int32_t CurrentPage;    // 0-based
  int32_t TotalPages;
  int32_t LineNum;  // the highlighted line, -1 none
};
extern KrmInfoState KrmInfo;

extern const char *const DockageToken[KRM_DOCKAGE_TOKENS];

QMX_Status krm_EventsOnServiceBmps(FrontEndDB *ctx);
QMX_Status krm_EventsOnServiceTypes(FrontEndDB *ctx);
QMX_Status krm_CheckService(FrontEndDB *ctx);
QMX_Status krm_ShowInfoWindows(void);
QMX_Status krm_DrwSrviceTypeOnTop(FrontEndDB *ctx);
// The lines of the dockage page as drawn (tests).
int32_t krm_DockageLines(FrontEndDB *ctx, char lines[][64], int32_t max);
// The text of a type's line (its name, or its other-data value).
void krm_TypeText(int32_t type, char *out, int32_t size);
// Shows or hides the guide's header and menu bar (the details list covers them).
QMX_Status krm_ShowGuideBars(int32_t show);
