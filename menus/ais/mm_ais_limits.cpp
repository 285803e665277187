// The CPA and TCPA limit dialogs of the AIS setup page (dialogs 175 and
// 176): the CPA limit X.XX in the user's distance unit, stored in nautical
// miles, and the TCPA limit in minutes and seconds, stored as
// minutes x 100 + seconds. ENTER stores the limit and switches its alarm
// on; exit stores nothing.
#include <cmath>
#include <cstdlib>

#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/keys/fe_steering.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/ais/mm_ais.h"
#include "menus/ais/mm_ais_windows.h"
#include "menus/menubar/mm_dialog.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_handlers.h"

namespace {

// The frame group of the AIS page as mm_MENU_DrawHilightBorder takes it. The CPA dialog restores
// the border of row 1, the TCPA dialog that of row 2.
constexpr int32_t kAisPageFrames = 59;
// In the shown unit, not in nautical miles. It must match upperlimit, which holds the same bound
// in hundredths.
constexpr double kFieldMax = 9.99;

// The key handling works with whole hundredths, so 9.99 is 999 here.
int32_t upperlimit = 999;

// 1 nautical miles, 3 statute miles, 4 kilometres.
int32_t CpaUnit(const FrontEndDB *ctx)
{
  const uint32_t u = fe_PCONST_GetMDistUnit(fe_CtxHeader(ctx)->constDB);
  // Folds other settings into 1, so the helpers below fall back to nautical miles.
  return u == 3 || u == 4 ? static_cast<int32_t>(u) : 1;
}

double NmToShown(int32_t unit, double nm)
{
  // The second argument gives the direction: 0 from nautical miles, and 1 in ShownToNm back to
  // them. So 5 nautical miles show as 9.26 in kilometres.
  return unit == 3 ? nv_NMilesTMiles(nm, 0) : unit == 4 ? nv_NMilesKilometers(nm, 0) : nm;
}

double ShownToNm(int32_t unit, double v)
{
  return unit == 3 ? nv_NMilesTMiles(v, 1) : unit == 4 ? nv_NMilesKilometers(v, 1) : v;
}

// Rounds to the nearest hundredth, because 1.15 * 100.0 is slightly below 115 in binary and a bare
// cast would give 114.
int32_t Hundredths(double v) { return static_cast<int32_t>(std::floor(v * 100.0 + 0.5)); }

ToolkitWindow *Cpa() { return &AISCpaWinWD.win; }
ToolkitWindow *TCpa() { return &AISTCpaWinWD.win; }

}  // namespace

int32_t fe_CpaDialogValue(int32_t *upper)
{
  if (upper) *upper = upperlimit;
  // Reads the number from the field's text, so it is the value being edited and not the stored
  // limit.
  return Hundredths(std::strtod(AISCpaWinWD.fieldO[0].text, nullptr));
}

void fe_TCpaDialogValue(int32_t *minutes, int32_t *seconds)
{
  *minutes = static_cast<int32_t>(std::strtol(AISTCpaWinWD.fieldO[0].text, nullptr, 10));
  *seconds = static_cast<int32_t>(std::strtol(AISTCpaWinWD.fieldO[1].text, nullptr, 10));
}

// ---- CPA ------------------------------------------------------------------------------------------

QMX_Status fe_OpenCloseCpaWin(FrontEndDB *ctx, int32_t open)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  // A value other than 1 closes the window. Nothing is stored on this path; fe_SelectEventCpaWin
  // stores before it comes here.
  if (open != 1) return aisw_Close(&AISCpaWinWD);
  MM_TRY(aisw_Create(&AISCpaWinWD));
  const int32_t unit = CpaUnit(ctx);
  // The field holds 0 to 9.99 of the shown unit in every unit.
  upperlimit = 999;
  // A stored limit can exceed the field once converted: 6 nautical miles are 11.11 Km and show as
  // 9.99.
  const double shown = std::fmin(kFieldMax, NmToShown(unit, fe_PCONST_AisGetCPAVal(fe_CtxHeader(ctx)->constDB)));
  MM_TRY(WN_TLSetTextCode(Cpa(), 0, unit == 3 ? 18 : unit == 4 ? 17 : 16, &scrfull));
  MM_TRY(WN_TFSetElem(Cpa(), 0, 0, &scrfull));
  MM_TRY(WN_TFSelect(Cpa(), 0, 1, &scrfull));
  // The upper bound comes first, then the lower one.
  const LimitRecord limits = {kFieldMax, 0.0};
  MM_TRY(WN_TFSetLimitValue(Cpa(), 0, &limits, &scrfull));
  MM_TRY(WN_TFSetValue(Cpa(), 0, &shown, &scrfull));
  wins->dialog.mode = 6;
  // word4 is the field the keys act on; fe_moveSetCpa reads it.
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  return aisw_Open(&AISCpaWinWD);
}

QMX_Status fe_moveSetCpa(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!AISCpaWinWD.open) return QMX_SUCCESS;
  const int32_t f = wins->dialog.word4;
  int32_t p = 0;
  MM_TRY(WN_TFGetElem(Cpa(), f, &p, &scrfull));
  int32_t v = fe_CpaDialogValue(nullptr);
  // The position in "X.XX" gives the weight in hundredths: 0 is the whole digit, 2 the tenths and
  // 3 the hundredths. Position 1 is the point, which up and down leave alone.
  const int32_t step = p == 0 ? 100 : p == 2 ? 10 : 1;
  const int32_t digit = (v / step) % 10;
  int32_t wrapped = -1;
  switch (wins->dialog.moveDir) {
  case 3: return WN_TFKbdLeft(Cpa(), f, &scrfull);
  case 4: return WN_TFKbdRight(Cpa(), f, &scrfull);
  case 1:
    if (p != 0 && p != 2 && p != 3) return QMX_SUCCESS;
    // The field counts up itself while the result stays in range. Otherwise the digit drops to 0
    // and the others stay: 9.50 at position 0 becomes 0.50, and 9.95 at position 2 becomes 9.05.
    if (v + step <= upperlimit) return WN_TFKbdUp(Cpa(), f, &scrfull);
    wrapped = v - digit * step;
    break;
  case 2: {
    if (p != 0 && p != 2 && p != 3) return QMX_SUCCESS;
    if (digit != 0) return WN_TFKbdDown(Cpa(), f, &scrfull);
    int32_t top = p == 0 ? upperlimit / 100 : 9;
    // With a limit of 999 and a digit of 0, nine steps reach 999 at most, so top stays 9 and 0.05
    // at position 0 wraps to 9.05. A lower limit would need the smaller digit chosen here.
    if (v + top * step > upperlimit) top = p == 0 ? top - 1 : (upperlimit / step) % 10;
    wrapped = v + top * step;
    break;
  }
  default: return QMX_SUCCESS;
  }
  v = wrapped;
  const double value = v / 100.0;
  MM_TRY(WN_TFSetValue(Cpa(), f, &value, &scrfull));
  // Puts the same digit back under the cursor after the new value, so the next key goes on where
  // this one was.
  MM_TRY(WN_TFSetElem(Cpa(), f, p, &scrfull));
  return WN_TFSelect(Cpa(), f, 1, &scrfull);
}

QMX_Status fe_SelectEventCpaWin(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!AISCpaWinWD.open) return QMX_SUCCESS;
  char text[WTF_TEXT_SIZE] = {};
  MM_TRY(WN_TFKbdConfirm(Cpa(), 0, text, &scrfull));
  const double shown = std::strtod(text, nullptr);
  // The number is in the unit the window was opened with, so it is converted back before it is
  // stored.
  fe_PCONST_AisSetCPAVal(hdr->constDB, ShownToNm(CpaUnit(ctx), shown));
  MM_TRY(fe_OpenCloseCpaWin(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(kAisPageFrames, 1, 1));
  MM_TRY(fe_PDLOGWID_SetType(&wins->dialog.id, MM_DLG_AIS_PAGE));
  wins->dialog.subState = AIS_DLG_CPA;
  fe_PCONST_AisSetCpaOn(hdr->constDB);
  return QMX_SUCCESS;
}

QMX_Status fe_SetCpaLeaveOptEvent(FrontEndDB *ctx)
{
  // The results are not checked here, so the page and its border come back even when closing
  // reports an error.
  fe_OpenCloseCpaWin(ctx, 0);
  fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, MM_DLG_AIS_PAGE);
  mm_MENU_DrawHilightBorder(kAisPageFrames, 1, 1);
  return QMX_SUCCESS;
}

// ---- TCPA -----------------------------------------------------------------------------------------

QMX_Status fe_OpenCloseTCpaWin(FrontEndDB *ctx, int32_t open)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (open != 1) return aisw_Close(&AISTCpaWinWD);
  MM_TRY(aisw_Create(&AISTCpaWinWD));
  const int32_t t = static_cast<int32_t>(fe_PCONST_AisGetTCPAVal(fe_CtxHeader(ctx)->constDB));
  // The stored number is split by hundreds: 1230 means 12 minutes and 30 seconds.
  const int32_t value[2] = {t / 100, t % 100};
  const LimitRecord limits = {59.0, 0.0};
  for (int32_t f = 0; f < 2; ++f) {
    MM_TRY(WN_TFSelect(TCpa(), f, f == 0 ? 1 : 0, &scrfull));
    MM_TRY(WN_TFSetElem(TCpa(), f, 0, &scrfull));
    MM_TRY(WN_TFSetLimitValue(TCpa(), f, &limits, &scrfull));
    MM_TRY(WN_TFSetValue(TCpa(), f, &value[f], &scrfull));
  }
  wins->dialog.mode = 6;
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  return aisw_Open(&AISTCpaWinWD);
}

QMX_Status fe_moveSetTCpa(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!AISTCpaWinWD.open) return QMX_SUCCESS;
  // Field 0 holds the minutes and field 1 the seconds; a word4 other than 1 counts as the minutes.
  const int32_t f = wins->dialog.word4 == 1 ? 1 : 0;
  int32_t p = 0;
  MM_TRY(WN_TFGetElem(TCpa(), f, &p, &scrfull));
  const int32_t move = wins->dialog.moveDir;
  if (move == 1) return WN_TFKbdUp(TCpa(), f, &scrfull);
  if (move == 2) return WN_TFKbdDown(TCpa(), f, &scrfull);
  // Each field has the positions 0 and 1. Left from 1 and right from 0 stay inside it; the other
  // two cases fall through to the change of field.
  if (move == 3 && p > 0) return WN_TFKbdLeft(TCpa(), f, &scrfull);
  if (move == 4 && p != 1) return WN_TFKbdRight(TCpa(), f, &scrfull);
  if (move != 3 && move != 4) return QMX_SUCCESS;
  // Past the field's edge: the other field, at its far position going
  // left, at its first going right.
  const int32_t other = 1 - f, at = move == 3 ? 1 : 0;
  MM_TRY(WN_TFSelect(TCpa(), f, 0, &scrfull));
  MM_TRY(WN_TFSetElem(TCpa(), other, at, &scrfull));
  MM_TRY(WN_TFSelect(TCpa(), other, 1, &scrfull));
  wins->dialog.mode = 6;
  // Must follow the new selection, because the next key takes its field from here.
  wins->dialog.word4 = other;
  wins->dialog.word5 = at;
  return QMX_SUCCESS;
}

QMX_Status fe_SelectEventTCpaWin(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  if (!AISTCpaWinWD.open) return QMX_SUCCESS;
  char minutes[WTF_TEXT_SIZE] = {}, seconds[WTF_TEXT_SIZE] = {};
  MM_TRY(WN_TFKbdConfirm(TCpa(), 0, minutes, &scrfull));
  MM_TRY(WN_TFKbdConfirm(TCpa(), 1, seconds, &scrfull));
  // Packs the fields as they are unpacked on opening: 12 and 30 give 1230. Base 10 is stated so
  // that "08" reads as 8.
  const long value = std::strtol(minutes, nullptr, 10) * 100 + std::strtol(seconds, nullptr, 10);
  fe_PCONST_AisSetTCPAVal(hdr->constDB, static_cast<double>(value));
  MM_TRY(fe_OpenCloseTCpaWin(ctx, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(kAisPageFrames, 2, 1));
  MM_TRY(fe_PDLOGWID_SetType(&wins->dialog.id, MM_DLG_AIS_PAGE));
  wins->dialog.subState = AIS_DLG_TCPA;
  fe_PCONST_AisSetTcpaOn(hdr->constDB);
  wins->dialog.mode = 2;
  // word4 may still be 1 from the seconds field. On the AIS page mm_OpenListTargetWin passes word4
  // to WN_TXGetElem as an element of that page, so it is cleared.
  wins->dialog.word4 = 0;
  wins->dialog.word5 = 0;
  return QMX_SUCCESS;
}

QMX_Status fe_SetTCpaLeaveOptEvent(FrontEndDB *ctx)
{
  fe_OpenCloseTCpaWin(ctx, 0);
  fe_PDLOGWID_SetType(&fe_CtxWindows(ctx)->dialog.id, MM_DLG_AIS_PAGE);
  mm_MENU_DrawHilightBorder(kAisPageFrames, 2, 1);
  return QMX_SUCCESS;
}
