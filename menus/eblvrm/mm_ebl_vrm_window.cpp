// The EBL/VRM window: the bearing of the line being set and the range of
// the range marker, at the chart's upper left corner.
#include "menus/eblvrm/mm_ebl_vrm_window.h"

#include "menus/datawindows/mm_range_group.h"
#include "frontend/task/fe_ids.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_follow.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/eblvrm/mm_ebl.h"
#include "menus/eblvrm/mm_vrm.h"

int32_t BodShowed = 0;
int32_t RngShowed = 0;

namespace {

constexpr uint32_t kPlain = 0x2300001u, kHighlight = 0x2300002u;
constexpr int32_t kFieldBearing = 0, kFieldRange = 1;
constexpr int32_t kLabelEbl = 0, kLabelVrm = 1, kLabelUnit = 2, kLabelMagTrue = 0;
constexpr int32_t kCodeEbl = 62, kCodeVrm = 63;  // code strings "EBL", "VRM"

// Text labels "EBL" and "VRM" (code strings) and the distance unit; the
// language label "M"/"T" after the bearing.
MmDataWin EncVRMWD({"EncVRMWD",
                    0,
                    196,
                    112,
                    38,
                    {MdwItem{92, 20, 16, 14, 3, 712, 0, 0}},
                    {MdwItem{2, 20, 30, 14, 3, kCodeEbl, 0, 0}, MdwItem{2, 3, 30, 14, 3, kCodeVrm, 0, 0},
                     MdwItem{92, 3, 18, 14, 3, 16, 0, 0}},
                    {MdwItem{34, 19, 56, 16, 4, 4, 3, 0}, MdwItem{34, 2, 56, 16, 4, 3, 4, 0}},
                    {},
                    {}});

bool HiddenBehind(const FrontEndDB *ctx, int32_t navWindow, bool depthGraphHides)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const FeCtxFollow *follow = fe_CtxFollow(ctx);
  switch (navWindow) {
  case 13: return depthGraphHides;
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
  case 28:
  case 29:
  case 40: return true;
  default: break;
  }
  return wins->navWinId == FE_PAGE_3D || wins->navWinId == FE_PAGE_FISHFINDER ||
         follow->route.secondDataPage == FE_PAGE_3D || follow->route.secondDataPage == FE_PAGE_FISHFINDER;
}

// A label highlighted or plain. On an open window a new attribute alone
// only copies the label's old pixels to the screen: its text is set again,
// which draws it with the new attribute.
QMX_Status MarkLabel(int32_t label, int32_t code, bool highlighted)
{
  MDW_TRY(WN_TLSetAttrib(&EncVRMWD.win, label, highlighted ? kHighlight : kPlain, &scrfull));
  return WN_TLSetTextCode(&EncVRMWD.win, label, code, &scrfull);
}

}  // namespace

QMX_Status en_RNGWIN_SetFocus(int32_t focus)
{
  if (!EncVRMWD.created) return QMX_SUCCESS;
  MDW_TRY(MarkLabel(kLabelEbl, kCodeEbl, focus != 1));
  return MarkLabel(kLabelVrm, kCodeVrm, focus == 1);
}

QMX_Status en_BODWIN_Update(FrontEndDB *ctx, int32_t navWindow)
{
  if (en_EBL_StatusOf(0) != EBL_SHOWN || HiddenBehind(ctx, navWindow, true)) return QMX_SUCCESS;
  if (BodShowed == 0) {
    BodShowed = 1;
    MDW_TRY(mdw_Create(&EncVRMWD));
    MDW_TRY(WN_UFBadValue(&EncVRMWD.win, kFieldRange, &scrfull));
    MDW_TRY(en_RNGWIN_SetFocus(0));
    MDW_TRY(mdw_Open(&EncVRMWD));
    if (navWindow == 35) {
      MDW_TRY(fe_DisplayRangeOVZ(nullptr, 0));
      MDW_TRY(fe_DisplayRangeOVZ(&EncVRMWD.win, 1));
    }
  }
  int32_t valid = 0;
  const double variation = mdw_MagVar(ctx, &valid);
  const WuAngleDescr d = {&EncVRMWD.win, en_EBL_GetBod(0), variation,    mdw_AngleMode(ctx), kFieldBearing, 711,
                          712,           kLabelMagTrue,    WU_LABEL_LANG};
  return wu_UpdateAngle(&d, 0);
}

QMX_Status en_BODWIN_Close(void)
{
  if (BodShowed != 1) return QMX_SUCCESS;
  BodShowed = 0;
  RngShowed = 0;
  return mdw_Close(&EncVRMWD);
}

QMX_Status en_RNGWIN_Update(FrontEndDB *ctx, int32_t navWindow)
{
  if (VrmStatus.active != 1 || HiddenBehind(ctx, navWindow, false)) return QMX_SUCCESS;
  if (!EncVRMWD.open) return QMX_SUCCESS;  // shown only beside the bearing
  int32_t valid = 0;
  const double variation = mdw_MagVar(ctx, &valid);
  const WuAngleDescr d = {&EncVRMWD.win, VrmStatus.bearing, variation,    mdw_AngleMode(ctx), kFieldBearing, 711,
                          712,           kLabelMagTrue,     WU_LABEL_LANG};
  MDW_TRY(wu_UpdateAngle(&d, 0));
  MDW_TRY(wu_UpdateDistance(VrmStatus.range, fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB), 1, &EncVRMWD.win,
                            kFieldRange, kLabelUnit, WU_LABEL_TEXT, 0));
  if (RngShowed == 0) {
    RngShowed = 1;
    MDW_TRY(en_RNGWIN_SetFocus(1));
  }
  return QMX_SUCCESS;
}

QMX_Status en_RNGWIN_Close(void)
{
  if (RngShowed != 1) return QMX_SUCCESS;
  RngShowed = 0;
  if (!EncVRMWD.created) return QMX_SUCCESS;
  MDW_TRY(WN_UFBadValue(&EncVRMWD.win, kFieldRange, &scrfull));
  return en_RNGWIN_SetFocus(0);
}
