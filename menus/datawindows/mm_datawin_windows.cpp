// The data windows' descriptions, built from a small table of widgets
// each, and the values of the front end's context that they show.
#include <cstdio>
#include <cstring>
#include <vector>

#include "backend/engine/be_answer.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "kernel/tasks/qmx_page.h"
#include "menus/datawindows/mm_datawin_internal.h"
#include "menus/datawindows/mm_range_windows.h"
#include "menus/mm_table_window.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000;

// The paper and the ink of every data window: black on white, and white on
// black in the night display mode, as the chart's names on its black sea.
uint16_t gPaper = kWhite, gInk = kBlack;

WidgetInit Head(const MdwItem &i) { return WidgetInit{i.x, i.y, i.w, i.h, 0, gPaper, gInk}; }

// Every data window, wherever it is defined (filled as they are built).
std::vector<MmDataWin *> &Registry()
{
  static std::vector<MmDataWin *> all;
  return all;
}

// Labels: x, y, w, h, font, id. Fields: x, y, w, h, font, format, digits,
// decimals. Areas: x, y, w, h.
constexpr MdwItem L(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t id)
{
  return MdwItem{x, y, w, h, font, id, 0, 0};
}
constexpr MdwItem F(int32_t x, int32_t y, int32_t w, int32_t h, int32_t font, int32_t format, int32_t width = 3,
                    int32_t decimals = 0)
{
  return MdwItem{x, y, w, h, font, format, width, decimals};
}
constexpr MdwItem A(int32_t x, int32_t y, int32_t w, int32_t h) { return MdwItem{x, y, w, h, 0, 0, 0, 0}; }

constexpr int32_t kSmall = 3, kMid = 4, kBig = 5;

}  // namespace

MmDataWin::MmDataWin(const MdwSpec &s) : name(s.name), x(s.x), y(s.y), w(s.w), h(s.h)
{
  nLang = mtw_Copy(s.lang, lang, MDW_LANG);
  nText = mtw_Copy(s.text, text, MDW_TEXT);
  nFields = mtw_Copy(s.fields, fields, MDW_FIELDS);
  nAreas = mtw_Copy(s.areas, areas, MDW_AREAS);
  nTextAreas = mtw_Copy(s.textAreas, textAreas, MDW_TEXTAREAS);
  Registry().push_back(this);
}

QMX_Status mdw_Create(MmDataWin *w)
{
  if (w->created) return QMX_SUCCESS;
  mtw_Begin(w,
            WinInit{w->x, w->y, w->w, w->h, 1, 0, 83, 0, 0, 0, 0, {gPaper, gInk, gInk, gInk, gInk, gInk, gInk, gInk}},
            Head);
  for (int32_t i = 0; i < w->nAreas; ++i) {
    w->areaInit[i].clearColour = gPaper;
    w->areaInit[i].drawColour = gInk;
  }
  for (int32_t i = 0; i < w->nFields; ++i) {
    const MdwItem &f = w->fields[i];
    w->fieldInit[i] = UpdFieldInitRecord{Head(f), f.font, 0, 0, static_cast<uint8_t>(f.id), 0, f.width, f.decimals};
  }
  for (int32_t i = 0; i < w->nTextAreas; ++i)
    w->textAreaInit[i] = TextAreaInitRecord{Head(w->textAreas[i]), 0, 0, 0, 0, gPaper, gInk};
  wtk_BindClass(&w->info, WidgetClass::UpdField, w->nFields, w->fieldInit, w->fieldH, w->fieldO);
  wtk_BindClass(&w->info, WidgetClass::TextArea, w->nTextAreas, w->textAreaInit, w->textAreaH, w->textAreaO);
  return mtw_Finish(w);
}

QMX_Status mdw_Open(MmDataWin *w)
{
  if (!w->open) w->shown[0] = '\0';
  return mtw_Open(w, mdw_Create);
}

QMX_Status mdw_Close(MmDataWin *w)
{
  w->shown[0] = '\0';
  return mtw_Close(w);
}

bool mdw_ShowsAlready(const MmDataWin *w, const char *key)
{
  return w->shown[0] != '\0' && std::strcmp(w->shown, key) == 0;
}

void mdw_SetShown(MmDataWin *w, const char *key) { std::snprintf(w->shown, sizeof w->shown, "%s", key); }

void mdw_FieldKey(const MmDataWin *w, int32_t field, double value, int32_t labelId, int32_t bad, char *key, size_t size)
{
  const UpdFieldObject *o = &w->fieldO[field];
  char text[WUF_TEXT_SIZE] = "";
  if (bad == 1) {
    wuf_BadValueText(o, o->format, text);
  } else {
    UpdValue v{};
    v.d = value;
    if (qmx_IsFatal(wuf_Format(o, o->format, &v, text))) text[0] = '\0';
  }
  std::snprintf(key, size, "%d %d %d %s", (int)bad, (int)labelId, (int)cl_GetLanguage(), text);
}

uint16_t mdw_Paper(void) { return gPaper; }
uint16_t mdw_Ink(void) { return gInk; }

QMX_Status wm_SetDataWindowsPalette(uint32_t displayMode)
{
  const uint16_t paper = displayMode == 2 ? kBlack : kWhite, ink = displayMode == 2 ? kWhite : kBlack;
  if (paper == gPaper && ink == gInk) return QMX_SUCCESS;
  gPaper = paper;
  gInk = ink;
  // The windows take their colours when they are built: each is built
  // anew, and one on the screen is shown again in the new colours (its
  // values follow with the next update).
  for (MmDataWin *w : Registry()) {
    if (!w->created) continue;
    const int32_t open = w->open;
    MDW_TRY(mdw_Close(w));
    w->created = 0;
    if (open) MDW_TRY(mdw_Open(w));
  }
  return QMX_SUCCESS;
}

// ---- The windows -------------------------------------------------------------------------------

// The field of a time to go: "HH MM" (or "MM SS"); the first label sits in
// the blank between the two groups, the second after them.
MmDataWin VmgSogWD({"VmgSogWD",
                    400,
                    176,
                    80,
                    58,
                    {L(4, 38, 72, 16, kMid, MDW_TXT_SPEED)},
                    {L(53, 12, 26, 12, 2, 19)},
                    {F(4, 10, 46, 19, kBig, 9)},
                    {},
                    {}});
MmDataWin WindWptWD({"WindWptWD",
                     400,
                     86,
                     80,
                     90,
                     {L(52, 2, 26, 14, kSmall, 712)},
                     {L(56, 46, 22, 14, kSmall, 16), L(20, 24, 9, 16, kMid, 13), L(47, 24, 9, 16, kMid, 14)},
                     {F(2, 44, 54, 19, kBig, 3), F(2, 24, 45, 16, kMid, 11), F(2, 2, 48, 16, kMid, 4)},
                     {A(30, 66, 48, 20), A(2, 64, 24, 24)},
                     {}});
MmDataWin WindendWD({"WindendWD",
                     400,
                     0,
                     80,
                     86,
                     {L(4, 68, 72, 16, kMid, 44)},
                     {L(56, 26, 22, 14, kSmall, 16), L(20, 4, 9, 16, kMid, 13), L(47, 4, 9, 16, kMid, 14)},
                     {F(4, 46, 50, 16, kMid, 13), F(2, 24, 54, 19, kBig, 3), F(2, 4, 45, 16, kMid, 11)},
                     {},
                     {}});
MmDataWin WindcorsWD({"WindcorsWD",
                      400,
                      86,
                      80,
                      90,
                      {L(4, 70, 72, 16, kMid, MDW_TXT_COURSE), L(60, 30, 18, 14, kSmall, 712)},
                      {},
                      {F(4, 28, 56, 19, kBig, 10)},
                      {},
                      {}});
MmDataWin WindtimeWD(
    {"WindtimeWD", 400, 0, 80, 86, {L(4, 66, 72, 16, kMid, MDW_TXT_TIME)}, {}, {}, {A(4, 26, 72, 20)}, {}});
// The short captions ("Dist.", "Max", "Aver.") sit at the left edge, their
// values in the captions' font a clear gap to the right, before the units.
MmDataWin TripWD({"TripWD",
                  380,
                  0,
                  100,
                  234,
                  {L(4, 214, 92, 16, kMid, 557), L(4, 194, 92, 14, kSmall, 729), L(2, 176, 38, 14, kSmall, 40),
                   L(2, 156, 38, 14, kSmall, 38), L(4, 130, 92, 14, kSmall, 558), L(4, 80, 92, 14, kSmall, 560),
                   L(2, 62, 38, 14, kSmall, 383), L(2, 40, 38, 14, kSmall, 559),
                   L(2, 2, 96, 14, kSmall, MDW_TXT_CLR_RESET)},
                  {L(62, 176, 9, 14, kMid, 13), L(89, 176, 9, 14, kMid, 14), L(77, 40, 22, 14, kSmall, 19),
                   L(74, 110, 24, 14, kSmall, 16), L(77, 156, 22, 14, kSmall, 16), L(77, 62, 22, 14, kSmall, 19)},
                  {F(44, 156, 32, 16, kSmall, 3, 4), F(44, 176, 45, 16, kMid, 11), F(20, 108, 54, 19, kBig, 3, 4),
                   F(44, 40, 32, 16, kSmall, 9), F(44, 62, 32, 16, kSmall, 9)},
                  {},
                  {}});
MmDataWin ManShipCurWD({"ManShipCurWD",
                        400,
                        0,
                        80,
                        234,
                        {L(4, 214, 72, 16, kMid, 45), L(4, 198, 72, 16, kMid, 555), L(4, 182, 72, 16, kMid, 46),
                         L(4, 118, 72, 16, kMid, MDW_TXT_TIME), L(4, 80, 30, 14, kSmall, 556),
                         L(2, 56, 76, 14, kSmall, 551), L(56, 36, 20, 14, kSmall, 712)},
                        {L(56, 152, 22, 14, kSmall, 16), L(22, 98, 9, 16, kMid, 13), L(49, 98, 9, 16, kMid, 14),
                         L(54, 10, 24, 14, kSmall, 19)},
                        {F(2, 150, 54, 19, kBig, 3), F(4, 98, 45, 16, kMid, 11), F(4, 34, 50, 16, kMid, 4),
                         F(4, 8, 50, 19, kBig, 9)},
                        {},
                        {}});
MmDataWin HelpInsWpWD({"HelpInsWpWD",
                       177,
                       162,
                       125,
                       55,
                       {},
                       {L(86, 6, 30, 14, kSmall, 16)},
                       {F(10, 4, 76, 19, kBig, 3)},
                       {A(12, 30, 100, 22)},
                       {}});
MmDataWin HelpDelMoveWpWD({"HelpDelMoveWpWD",
                           167,
                           147,
                           146,
                           70,
                           {L(2, 50, 70, 14, kSmall, 376), L(76, 50, 68, 14, kSmall, 63)},
                           {L(2, 34, 70, 14, kSmall, 5), L(76, 34, 68, 14, kSmall, 24)},
                           {},
                           {A(23, 6, 100, 22)},
                           {}});

// Made as wide as its widest text ("4096NM"); each refresh sets its width.
MmDataWin RangeDataWD({"RangeDataWD", 438, 60, 56, 14, {}, {}, {}, {A(13, 0, 43, 14), A(0, 1, 13, 12)}, {}});
MmDataWin EvWinWD({"EvWinWD", 0, 60, MM_EV_WIN_W, 14, {L(0, 0, MM_EV_WIN_W, 14, kSmall, 425)}, {}, {}, {}, {}});
// The over-zoom label left of the range window: "OVZ", " Z+" or blank in
// its lower row and, above it, the depth unit of the soundings ("m", "ft"
// or "fa", set when the label is shown), in the 4 x 6 font; at the screen's
// left edge beside the range window.
MmDataWin OvzmDataWD({"OvzmDataWD",
                      0,
                      60,
                      MM_OVZ_WIN_W,
                      14,
                      {L(0, 0, MM_OVZ_WIN_W, 7, 0, 172), L(0, 7, MM_OVZ_WIN_W, 7, 0, 50)},
                      {},
                      {},
                      {},
                      {}});
MmDataWin NavSTW4WD({"NavSTW4WD", 0, 60, MM_DATUM_WIN_W, 14, {L(0, 0, MM_DATUM_WIN_W, 14, 2, 497)}, {}, {}, {}, {}});
MmDataWin SInfoWD({"SInfoWD",
                   0,
                   0,
                   480,
                   234,
                   {L(140, 206, 200, 20, kBig, 355), L(20, 170, 110, 16, kMid, 356), L(20, 140, 110, 16, kMid, 357),
                    L(300, 170, 48, 16, kMid, 378), L(300, 140, 48, 16, kMid, 379), L(20, 96, 110, 16, kMid, 95),
                    L(20, 66, 110, 16, kMid, 96), L(210, 66, 100, 16, kMid, 53), L(20, 36, 110, 16, kMid, 299),
                    L(300, 196, 160, 16, kMid, 377), L(210, 96, 100, 16, kMid, 36)},
                   {},
                   {F(140, 168, 130, 19, kBig, 5), F(140, 138, 130, 19, kBig, 6), F(140, 94, 60, 19, kBig, 10),
                    F(140, 64, 60, 19, kBig, 9), F(140, 34, 60, 19, kBig, 21)},
                   {A(280, 170, 12, 18), A(280, 140, 12, 18)},
                   {A(350, 168, 120, 20), A(350, 138, 120, 20)}});

namespace {

MmDataWin *const kAll[] = {&VmgSogWD, &WindWptWD,    &WindendWD,   &WindcorsWD,      &WindtimeWD,
                           &TripWD,   &ManShipCurWD, &HelpInsWpWD, &HelpDelMoveWpWD, &RangeDataWD,
                           &EvWinWD,  &OvzmDataWD,   &NavSTW4WD,   &SInfoWD};

}  // namespace

// ---- Values of the context ----------------------------------------------------------------------

namespace {

const FixBody *Fix(const FrontEndDB *ctx)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  return nav->nav.lastValid[BE_KIND_FIX] ? &nav->nav.last[BE_KIND_FIX].fix : nullptr;
}

}  // namespace

double mdw_Sog(const FrontEndDB *ctx, int32_t *valid)
{
  const FixBody *f = Fix(ctx);
  *valid = f && f->sogFlag == 1 ? 1 : 0;
  return *valid ? static_cast<double>(f->sog) : 0.0;
}

double mdw_Cog(const FrontEndDB *ctx, int32_t *valid)
{
  const FixBody *f = Fix(ctx);
  *valid = f && f->cogFlag == 1 ? 1 : 0;
  return *valid ? static_cast<double>(f->cog) : 0.0;
}

double mdw_MagVar(const FrontEndDB *ctx, int32_t *valid)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const FixBody *f = Fix(ctx);
  if (f && f->magVarFlag == 1) {
    *valid = 1;
    return f->magVar;
  }
  // The front end's own: the instruments' last one or the magnetic model's.
  if (nav->live.magVarValid == 1) {
    *valid = 1;
    return nav->live.magVar;
  }
  *valid = 0;
  return hdr->constDB ? fe_PCONST_GetMagVar(hdr->constDB) : 0.0;
}

double mdw_Wcv(const FrontEndDB *ctx)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  if (!nav->nav.lastValid[BE_KIND_SPECIAL_NAV]) return 0.0;
  const SpecialNavBody &b = nav->nav.last[BE_KIND_SPECIAL_NAV].specialNav;
  return b.wcvFlag == 1 ? static_cast<double>(b.wcv) : 0.0;
}

int32_t mdw_UtcTime(const FrontEndDB *ctx, int32_t *time, int32_t *date)
{
  const FeCtxNav *nav = fe_CtxNav(ctx);
  *time = 0;
  *date = 0;
  if (!nav->nav.lastValid[BE_KIND_TIME]) return 0;
  // The UTC time of the time sentence, else the time of the fix.
  const TimeBody &t = nav->nav.last[BE_KIND_TIME].time;
  const NmeaTime &u = t.utcTimeFlag == 1 ? t.utcTime : t.fixTime;
  if ((t.utcTimeFlag != 1 && t.fixTimeFlag != 1) || u.hours > 23 || u.minutes > 59 || u.seconds > 59) return 0;
  *time = static_cast<int32_t>(u.hours * 10000 + u.minutes * 100 + u.seconds);
  if (t.dateFlag == 1) *date = t.date.day * 10000 + t.date.month * 100 + t.date.year;
  return 1;
}

int32_t mdw_TimeOffset(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  if (!hdr->constDB || fe_PCONST_GetTimeMode(hdr->constDB) == 1) return 0;
  return static_cast<int32_t>(cdb_GetDouble(hdr->constDB, CDB_LOCAL_TIME_OFFSET));
}

int32_t mdw_HasFix(const FrontEndDB *ctx)
{
  const FeCtxFix *fix = fe_CtxFix(ctx);
  return fix->fixState == 4 || fix->fixState == 5;
}

int32_t mdw_SpeedUnit(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  return hdr->constDB ? static_cast<int32_t>(fe_PCONST_GetSpeedUnit(hdr->constDB)) : 1;
}

int32_t mdw_AngleMode(const FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const int32_t mode = hdr->constDB ? static_cast<int32_t>(fe_PCONST_GetAngleMode(hdr->constDB)) : 2;
  // Magnetic needs a variation: without one the angles are shown true and
  // labelled so, never a true angle under the magnetic mark.
  int32_t known = 0;
  if (mode == 1) mdw_MagVar(ctx, &known);
  return mode == 1 && !known ? 2 : mode;
}

RTMPage *mdw_RoutePage(void) { return static_cast<RTMPage *>(QMX_Pages_Table[QMX_PAGE_ROUTE].data); }
QMX_Status mdw_LockRoute(void) { return qmx_LockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]); }
QMX_Status mdw_UnlockRoute(void) { return qmx_UnlockPage(&QMX_Pages_Table[QMX_PAGE_ROUTE]); }

double mdw_Hhmmss(int32_t hours, int32_t minutes, int32_t seconds)
{
  return hours * 10000.0 + minutes * 100.0 + seconds;
}

QMX_Status mdw_ShowSpeed(ToolkitWindow *w, int32_t field, int32_t label, double sog, int32_t unit, int32_t bad)
{
  const WuSpeedDescr d{w, sog, unit, field, 19, 21, 20, label, WU_LABEL_TEXT};
  return wu_UpdateSpeed(&d, bad);
}

QMX_Status mdw_ShowBearing(ToolkitWindow *w, int32_t field, int32_t label, double bearing, double variation,
                           int32_t mode, int32_t bad)
{
  const WuAngleDescr d{w, bearing, variation, mode, field, 711, 712, label, WU_LABEL_LANG};
  return wu_UpdateAngle(&d, bad);
}

QMX_Status mdw_DrawIcon(ToolkitWindow *w, int32_t area, PointRecord at, BitmapBytes bitmap, uint16_t transparent)
{
  MDW_TRY(WN_DAClearAll(w, area, &scrfull));
  const TranspRecord on{1, transparent}, off{0, 0};
  MDW_TRY(WN_DASetTransparency(w, area, &on));
  MDW_TRY(WN_DADrawBitmap(w, area, &at, &bitmap, &scrfull));
  return WN_DASetTransparency(w, area, &off);
}
