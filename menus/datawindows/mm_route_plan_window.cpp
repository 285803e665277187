// The route-planning window's description; the route planning fills it.
#include "menus/datawindows/mm_route_plan_window.h"

#include "menus/datawindows/mm_range_group.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_overzoom.h"

namespace {

enum : int32_t { kSmall = 3, kMid = 4, kBig = 5 };
// Language texts of the window's captions.
enum : int32_t { kTxtFrom = 594, kTxtLeg = 595, kTxtRoute = 596, kTxtTimeToGo = 597 };

// Labels: x, y (lower-left, y upward), w, h, font, string id. Fields: the
// same with the format, digits and decimals.
constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return MdwItem{x, y, w, h, font, id, 0, 0};
}
constexpr MdwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format)
{
  return MdwItem{x, y, w, h, font, format, 3, 0};
}

}  // namespace

MmDataWin ManToWaypointWD(
    {"ManToWaypointWD",
     480 - WM_RP_WIDTH,
     0,
     WM_RP_WIDTH,
     234,
     {L(4, 214, 72, 16, kMid, kTxtFrom), L(4, 168, 72, 16, kMid, kTxtLeg), L(4, 122, 72, 16, kMid, kTxtRoute),
      L(4, 78, 72, 14, kSmall, kTxtTimeToGo), L(4, 38, 72, 14, kSmall, MDW_TXT_SPEED)},
     {L(56, 146, 22, 14, kSmall, 16), L(56, 100, 22, 14, kSmall, 16), L(22, 58, 9, 16, kMid, 13),
      L(49, 58, 9, 16, kMid, 14), L(54, 14, 24, 14, kSmall, 19)},
     {F(2, 100, 54, 19, kBig, 3), F(4, 12, 50, 19, kBig, 9), F(4, 58, 45, 16, kMid, 11), F(2, 146, 54, 19, kBig, 3)},
     {MdwItem{2, 192, 76, 20, 0, 0, 0, 0}},
     {}});

QMX_Status fd_ActivateRoutePlanCoreWindow(FrontEndDB *ctx)
{
  const bool wasOpen = ManToWaypointWD.open != 0;
  // The over-zoom label beside the range window says what the chart shows
  // now, not what it showed when it was last drawn.
  MDW_TRY(mm_OverZoomRefresh(ctx));
  MDW_TRY(mdw_Open(&ManToWaypointWD));
  if (wasOpen) return QMX_SUCCESS;
  return fe_DisplayRangeOVZ(&ManToWaypointWD.win, 1);
}

QMX_Status wm_CloseRoutePlanWindow(void) { return mdw_Close(&ManToWaypointWD); }

ToolkitWindow *wm_RoutePlanWindow(void) { return ManToWaypointWD.open ? &ManToWaypointWD.win : nullptr; }
