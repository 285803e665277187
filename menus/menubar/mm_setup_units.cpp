// The Units&Lang. setup page: time reference, distance, depth and
// temperature units, bearing reference and language. A step of a value
// window takes effect at once; the depth unit converts every stored depth
// of the chart display and the fishfinder, the language relabels every
// window and reinstalls the fonts when the alternative glyph set comes or
// goes.
#include <algorithm>
#include <cmath>

#include "chartdraw/objinfo/xp_lang_tables.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_redraw.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/settings/fe_tables.h"
#include "frontend/pages/fe_tags.h"
#include "gui/gui.h"
#include "kernel/navmaths/nv_units.h"
#include "menus/menubar/mm_handlers.h"
#include "menus/menubar/mm_menubar.h"
#include "menus/menubar/mm_setup.h"
#include "menus/menubar/mm_setup_internal.h"
#include "menus/menubar/mm_setup_items.h"
#include "menus/mm_upcalls.h"
#include "menus/menubar/mm_dialog.h"
#include "userdata/marks/mk_list.h"

int32_t NewIndex = 0;
int32_t PrevUnits = MM_DEPTH_METRES;

namespace {

constexpr int32_t kGeneralPage = 3;
constexpr int32_t kLanguageNeedingGlyphs = 10;
constexpr QMX_Status kBadArgument = 0x04000012u;
constexpr int32_t kArrowCode = 12;

// The safety-depth and depth-contour choices of the 2D Display page, in
// metres, feet and fathoms (element by element; 0 off, 255 all).
constexpr uint8_t kSafety[3][5] = {{20, 10, 5, 2, 0}, {60, 30, 18, 6, 0}, {10, 5, 2, 1, 0}};
constexpr uint8_t kContour[3][4] = {{255, 20, 10, 5}, {255, 60, 30, 18}, {255, 10, 5, 2}};

double ToMetres(double value, int32_t from)
{
  switch (from) {
  case MM_DEPTH_FEET: return nv_FeetMeters(value, 1);
  case MM_DEPTH_FATHOMS: return nv_FathomsMeters(value, 1);
  default: return value;
  }
}

// The conversion of both forms; `round` rounds half up before the limit.
double Convert(double value, int32_t from, int32_t to, bool round)
{
  double out = 0.0, limit = 0.0;
  switch (to) {
  case MM_DEPTH_FEET:
    out = from == MM_DEPTH_FEET ? value : nv_FeetMeters(ToMetres(value, from), 0);
    limit = MM_MAX_FEET;
    break;
  case MM_DEPTH_FATHOMS:
    if (from == MM_DEPTH_METRES && round) return nv_FathomsMeters(value, 0);
    out = from == MM_DEPTH_FATHOMS ? value : nv_FathomsMeters(ToMetres(value, from), 0);
    limit = MM_MAX_FATHOMS;
    break;
  case MM_DEPTH_METRES:
    out = ToMetres(value, from);
    limit = MM_MAX_METRES;
    break;
  default: return value;
  }
  if (round) out = mm_ValueRounding(out);
  return std::min(out, limit);
}

int32_t UnitIndex(int32_t unit) { return unit == MM_DEPTH_FEET ? 1 : unit == MM_DEPTH_FATHOMS ? 2 : 0; }

double FfDouble(const ConstDB *db, uint32_t field) { return cdb_GetDouble(db, CDB_FISHFINDER + field); }
void SetFfDouble(ConstDB *db, uint32_t field, double v) { cdb_SetDouble(db, CDB_FISHFINDER + field, v); }

// The safety depth and the depth contour stored again in the new unit, on
// the elements their lists show.
QMX_Status ReapplyContours(FrontEndDB *ctx, int32_t unit)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  int32_t safety = 0, contour = 0;
  MM_TRY(mm_GetListElem(&SetupDisplaysafetyWD, &safety));
  MM_TRY(mm_GetListElem(&SetupDisplaydepthWD, &contour));
  const int32_t u = UnitIndex(unit);
  fe_PCONST_SetSafetyContour(hdr->constDB, kSafety[u][std::clamp(safety, 0, 4)]);
  fe_PCONST_SetDepthContour(hdr->constDB, kContour[u][std::clamp(contour, 0, 3)]);
  return QMX_SUCCESS;
}

QMX_Status Relabel(ToolkitWindow *w, int32_t labels)
{
  for (int32_t i = 0; i < labels; ++i) MM_TRY(WN_TLSetTextCode(w, i, kArrowCode, &scrfull));
  return QMX_SUCCESS;
}

int32_t GeneralRow(int32_t dialog)
{
  switch (dialog) {
  case FE_DLG_SET_TIME: return 0;
  case FE_DLG_DISTANCE_UNITS: return 1;
  case FE_DLG_DEPTH_UNITS: return 2;
  case FE_DLG_TEMPERATURE_UNITS: return 3;
  case FE_DLG_BEARING: return 4;
  case FE_DLG_LANGUAGE: return 5;
  default: return -1;
  }
}

}  // namespace

double mm_ConvertDepth(double value, int32_t from, int32_t to) { return Convert(value, from, to, false); }

double mm_UpdateDepthValues(const FrontEndDB *ctx, double value, int32_t from)
{
  return Convert(value, from, static_cast<int32_t>(fe_PCONST_GetDepthUnit(fe_CtxHeader(ctx)->constDB)), true);
}

int32_t mm_KeelOffsetMillimetres(double offset, int32_t unit)
{
  // A hair above the value, so that 3.937007874 ft is 1200 mm, not 1199.
  return static_cast<int32_t>(std::trunc(ToMetres(offset, unit) * 1000.0 + 1e-6));
}

QMX_Status mm_ChangeDepthUnit(FrontEndDB *ctx, int32_t to)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  const int32_t from = PrevUnits;
  fe_CtxRedraw(ctx)->redrawRequest |= 0x08;
  const uint32_t shallow = cdb_GetU32(db, CDB_FISHFINDER + FFDB_SHALLOW_LIMIT);
  const uint32_t deep = cdb_GetU32(db, CDB_FISHFINDER + FFDB_DEEP_LIMIT);
  const double keel = FfDouble(db, FFDB_KEEL_OFFSET);
  const double upper = FfDouble(db, FFDB_RANGE_START), lower = FfDouble(db, FFDB_RANGE_END);
  fe_PCONST_SetDepthUnit(db, static_cast<uint32_t>(to));
  static const int32_t kFfCode[4] = {1, 1, 0, 2};  // by unit: metres 1, feet 0, fathoms 2
  const MmUpcalls *upcalls = mm_GetUpcalls();
  if (upcalls->setFishfinderUnit != nullptr) upcalls->setFishfinderUnit(0, kFfCode[std::clamp(to, 0, 3)]);
  // The alarm depths are whole units; the keel offset and the range limits
  // keep their fractions, so that a switch and back gives the value again.
  cdb_SetU32(db, CDB_FISHFINDER + FFDB_SHALLOW_LIMIT,
             static_cast<uint32_t>(mm_UpdateDepthValues(ctx, static_cast<double>(shallow), from)));
  cdb_SetU32(db, CDB_FISHFINDER + FFDB_DEEP_LIMIT,
             static_cast<uint32_t>(mm_UpdateDepthValues(ctx, static_cast<double>(deep), from)));
  const double newKeel = mm_ConvertDepth(keel, from, to);
  SetFfDouble(db, FFDB_KEEL_OFFSET, newKeel);
  if (cdb_GetU32(db, CDB_FISHFINDER + FFDB_KEEL_MODE) == 0 && upcalls->setFishfinderKeel != nullptr)
    upcalls->setFishfinderKeel(mm_KeelOffsetMillimetres(newKeel, to));
  const double newUpper = mm_ConvertDepth(upper, from, to), newLower = mm_ConvertDepth(lower, from, to);
  SetFfDouble(db, FFDB_RANGE_START, newUpper);
  SetFfDouble(db, FFDB_RANGE_END, newLower);
  if (upcalls->formatFishfinderLimits != nullptr) MM_TRY(upcalls->formatFishfinderLimits(ctx));
  MM_TRY(ReapplyContours(ctx, to));
  redrawFlag = 1;
  if (upcalls->updateFishfinderRange != nullptr) MM_TRY(upcalls->updateFishfinderRange(ctx, newUpper, newLower));
  return gm_MARK_Reset();
}

// ---- Language ---------------------------------------------------------------------------------

QMX_Status mm_SetLanguage(ConstDB *db, int32_t position)
{
  static const int32_t kCode[11] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 7, 10};
  if (position < 0 || position > 10) return kBadArgument;
  const int32_t code = kCode[position];
  fe_PCONST_SetLanguage(db, static_cast<uint32_t>(code));
  return xp_SetLanguage(static_cast<uint32_t>(code));
}

QMX_Status mm_LangChangeOnWin(ConstDB *db)
{
  uint8_t code = static_cast<uint8_t>(fe_PCONST_GetLanguage(db));
  return wtk_ProcessEvent(nullptr, ToolkitEvent::LangChange, &code, nullptr, &scrfull);
}

// The tide windows' bad-value marks are texts in the glyphs of the font
// set: dropped, so that the next update writes them afresh in the new fonts.
QMX_Status mm_ResetUpdateFields(void)
{
  ut_CallSlot(mm_GetUpcalls()->resetTideFields);
  return QMX_SUCCESS;
}

QMX_Status mm_ChangeLanguage(FrontEndDB *ctx)
{
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  int32_t position = 0;
  MM_TRY(fe_TagMoveOptEvent(ctx, &fe_CtxWindows(ctx)->dialog, 0, &position));
  const int32_t old = static_cast<int32_t>(fe_PCONST_GetLanguage(db));
  MM_TRY(mm_SetLanguage(db, position));
  const int32_t now = static_cast<int32_t>(fe_PCONST_GetLanguage(db));
  if (old == now) return QMX_SUCCESS;
  if (old == kLanguageNeedingGlyphs || now == kLanguageNeedingGlyphs) {
    MM_TRY(mm_ResetUpdateFields());
    MM_TRY(fe_InstallAllFonts(now));
  }
  MM_TRY(mm_LangChangeOnWin(db));
  ToolkitWindow *page = mm_Window(&SetupGeneralWD), *menu = mm_Window(&SetupMenuWD);
  MM_TRY(WN_WinRefresh(&MenuWD, 0, &scrfull));
  MM_TRY(WN_WinRefresh(menu, 0, &scrfull));
  MM_TRY(WN_WinRefresh(page, 0, &scrfull));
  MM_TRY(gm_MARK_Reset());
  MM_TRY(fe_UpdateMenuList(1, 0, 0));
  MM_TRY(Relabel(menu, 6));
  MM_TRY(Relabel(page, 6));
  MM_TRY(mm_MENU_DrawHilightBorder(0, 3, 0));
  MM_TRY(mm_MENU_DrawHilightBorder(4, 5, 0));
  MM_TRY(WN_WinRefresh(&MenuWD, 1, &scrfull));
  MM_TRY(WN_WinRefresh(menu, 1, &scrfull));
  MM_TRY(WN_WinRefresh(page, 1, &scrfull));
  // The select bar is drawn again over the relabelled page.
  MM_TRY(fe_PrintTags(ctx, MM_DLG_GENERAL_PAGE, 1));
  MM_TRY(fe_TAGS_PlaceHilight(1));
  NewIndex = 5;
  return QMX_SUCCESS;
}

// ---- The page's handlers ----------------------------------------------------------------------

QMX_Status mm_InitGeneralSetupWindow(FrontEndDB *ctx) { return mm_InitSetupPage(ctx, kGeneralPage); }

QMX_Status fe_GeneralSubWinMoveOptEvent(FrontEndDB *ctx)
{
  const FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t row = GeneralRow(wins->dialog.id);
  const int32_t move = wins->dialog.moveDir;
  // An item this page does not own, or a move it does not know: ignored.
  if (row < 0 || row == 1) return QMX_SUCCESS;
  if (move == 3) return fe_GeneralSubWinLeaveOptEvent(ctx);
  if (move != 1 && move != 2) return QMX_SUCCESS;
  if (row == 5) return mm_ChangeLanguage(ctx);
  NewIndex = row;
  int32_t before = 0, after = 0;
  MM_TRY(mm_StepPageItem(ctx, kGeneralPage, row, &before, &after));
  PrevUnits = before + 1;
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  switch (row) {
  case 2: return mm_ChangeDepthUnit(ctx, after + 1);
  case 3:
    fe_PCONST_SetTempUnit(db, after == 0 ? 2 : 1);
    ut_CallSlot(mm_GetUpcalls()->setFishfinderUnit, 1, after == 0 ? 0 : 1);
    return QMX_SUCCESS;
  case 4:
    fe_CtxRedraw(ctx)->redrawRequest |= 0x04;
    fe_PCONST_SetAngleMode(db, after == 0 ? 2 : 1);
    if (after == 1) cdb_SetU32(db, CDB_ANGLE_SUBMODE, 1);
    return QMX_SUCCESS;
  default: return QMX_SUCCESS;  // the time is applied by ENTER
  }
}

QMX_Status fe_GeneralSubWinLeaveOptEvent(FrontEndDB *ctx)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t id = wins->dialog.id;
  ConstDB *db = fe_CtxHeader(ctx)->constDB;
  int32_t element = 0;
  switch (id) {
  case FE_DLG_DEPTH_UNITS:
    MM_TRY(mm_GetListElem(&setupgenwindowDepthUnitWD, &element));
    if (element >= 0 && element <= 2) fe_PCONST_SetDepthUnit(db, static_cast<uint32_t>(element + 1));
    break;
  case FE_DLG_TEMPERATURE_UNITS:
    MM_TRY(mm_GetListElem(&setupgenwindowTempUnitWD, &element));
    fe_PCONST_SetTempUnit(db, element == 0 ? 2 : 1);
    break;
  case FE_DLG_BEARING:
    MM_TRY(mm_GetListElem(&setupgenwindowBearingUnitWD, &element));
    fe_PCONST_SetAngleMode(db, element == 0 ? 2 : 1);
    break;
  case FE_DLG_LANGUAGE: {
    MM_TRY(fe_TAGS_PlaceHilight(0));
    for (int32_t selector : {0, 1, 2, 3, 4, 5, 59}) MM_TRY(mm_SetTextCodesOnSetupWins(selector));
    MM_TRY(mm_SetHilightOnSetupSubMenuWin(ctx));
    wins->dialog.id = MM_DLG_GENERAL_PAGE;
    wins->dialog.subState = id;
    return mm_InitGeneralSetupWindow(ctx);
  }
  case FE_DLG_SET_TIME: break;
  default: MM_TRY(mm_InitGeneralSetupWindow(ctx)); return mm_LeaveOneLevel(ctx);
  }
  return mm_ReturnToSetupPage(ctx);
}

QMX_Status mm_OpenLocalTimeWin(FrontEndDB *ctx)
{
  int32_t element = 0;
  MM_TRY(mm_GetListElem(&setupgenwindowTimeWD, &element));
  return mm_TimeRefSet(ctx, element);
}
