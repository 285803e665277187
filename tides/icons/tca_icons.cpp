// The chart's tide and current icons and their periodic refresh.
#include "frontend/task/fe_types.h"
#include "tides/icons/tca_icons.h"

#include <cmath>

#include "frontend/bitmaps/generated/fe_bitmaps.h"
#include "frontend/status/fe_coding.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/task/fe_ctx_fix.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_nav.h"
#include "frontend/chartscreen/fe_screen.h"
#include "kernel/kernel.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/utilities/ut_calendar.h"
#include "menus/pages/wm_time_date.h"

uint32_t TideCurrentLastCalTime;

namespace {

constexpr uint32_t kQuarterHour = 92700;  // 900 s of 103 ticks
constexpr uint16_t kTransparent = 0xDEDB;
constexpr QMX_Status kNothing = FE_NOTHING_TO_DO;

struct Pictures {
  const uint8_t *source;
  int32_t bytes;    // of one picture
  uint8_t *buffer;  // the 16-bit buffer of the bitmap type
};

// Expands one picture into its type's buffer: every colour but the
// transparent grey XOR-ed with the sea colour.
void MakeReady(const ConstDB *settings, const Pictures &p, int32_t picture)
{
  COL_XORBitmapColorValue(p.source + p.bytes * picture, p.buffer, p.bytes * 2, fe_PCONST_GetSeaColor(settings),
                          kTransparent);
}

void Plain(const ConstDB *settings, int32_t large, int32_t kind, BitmapBytes *icon)
{
  const Pictures p =
      large ? Pictures{TcPlainIcon_30x30, 480, Bitmap_30x30_16} : Pictures{TcPlainIcon_18x18, 216, Bitmap_18x18_16};
  MakeReady(settings, p, kind);
  *icon = {large ? TCA_PLAIN_ICON_LARGE : TCA_PLAIN_ICON, 0, 1, 1};
}

bool YearShown(double date)
{
  int32_t d = 0;
  return ut_ftodate(date, &d) == 1 && d % 100 >= 2 && d % 100 <= 37;
}

// With a fix at close range, the fix date within the tables' years and no
// go-to-nearest display, the icons are dynamic.
bool Dynamic(FrontEndDB *ctx)
{
  double date = 0.0, time = 0.0;
  wm_FETimeDate(ctx, &date, &time);
  return !fe_GNSearchOpen(ctx) && TC_FixStat != 6 && fe_CtxNav(ctx)->nav.range <= 1.0 && YearShown(date);
}

template <typename List, typename Entry>
void CopyFromList(const List &list, Entry *station)
{
  for (int32_t i = 0; i < list.count && i < DRCH_MAX_STATIONS; ++i) {
    if (list.entry[i].siteCode == station->siteCode) {
      *station = list.entry[i];
      return;
    }
  }
}

}  // namespace

QMX_Status fe_SelectTideIcon(const ConstDB *settings, const TideStationInfo *station, double, int32_t large,
                             BitmapBytes *icon)
{
  if (station->status != DRCH_TC_RISING && station->status != DRCH_TC_FALLING) return kNothing;
  const int32_t band = tca_TideBand(drch_GetDouble(station->heightNow), drch_GetDouble(station->lowest),
                                    drch_GetDouble(station->highest));
  const int32_t picture = band + 4 * station->status - 8;
  const Pictures p =
      large ? Pictures{TcTideIcon_52x34, 952, Bitmap_52X34_16} : Pictures{TcTideIcon_26x17, 272, Bitmap_26x17_16};
  MakeReady(settings, p, picture);
  *icon = {large ? TCA_TIDE_ICON_LARGE : TCA_TIDE_ICON, 0, 1, 1};
  return QMX_SUCCESS;
}

QMX_Status fe_SelectCurrentIcon(const ConstDB *settings, const CurrStationInfo *station, double, int32_t large,
                                BitmapBytes *icon)
{
  if (station->status != DRCH_TC_RISING && station->status != DRCH_TC_FALLING) return kNothing;
  // A true direction drawn on the chart as the ship, the AIS targets and
  // the bearing line are: turned with the chart.
  const int32_t sector = tca_CurrentSector(fe_GetDirectionAngle(drch_GetDouble(station->direction)));
  const int32_t picture = station->status * 16 + sector - 32;
  const Pictures p = large ? Pictures{TcCurrentIcon_98x98, 5096, Bitmap_98x98_16}
                           : Pictures{TcCurrentIcon_50x50, 1400, Bitmap_50x50_16};
  MakeReady(settings, p, picture);
  *icon = {large ? TCA_CURRENT_ICON_LARGE : TCA_CURRENT_ICON, 0, 1, 1};
  return QMX_SUCCESS;
}

namespace {

// The plain picture first (kind 0 tide, 1 current), then the station's
// values from its list and, when the view allows, its dynamic picture.
template <typename Entry, typename List, typename Select>
QMX_Status StationIcon(FrontEndDB *ctx, Entry *station, const List &list, int32_t kind, Select select,
                       BitmapBytes *icon)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const int32_t large = fe_PCONST_GetOldEyes(hdr->constDB) == 2 ? 1 : 0;
  Plain(hdr->constDB, large, kind, icon);
  CopyFromList(list, station);
  if (Dynamic(ctx)) select(hdr->constDB, station, fe_CtxNav(ctx)->nav.range, large, icon);
  return QMX_SUCCESS;
}

}  // namespace

QMX_Status fe_GetDynamicTideInfo(FrontEndDB *ctx, TideStationInfo *station, BitmapBytes *icon)
{
  return StationIcon(ctx, station, feTideInfoList, 0, fe_SelectTideIcon, icon);
}

QMX_Status fe_GetDynamicCurrentInfo(FrontEndDB *ctx, CurrStationInfo *station, BitmapBytes *icon)
{
  return StationIcon(ctx, station, feCurrInfoList, 1, fe_SelectCurrentIcon, icon);
}

QMX_Status fe_SetTideCurrentCyclicTime(void)
{
  int32_t t = 0;
  if (ut_ftotime(fe_CtxNav(fe_GetFrontendDB())->utcTime, &t) != 1) t = 0;
  const int32_t s = t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100;
  TideCurrentLastCalTime = Qmx_Retrieve_Clock() + (uint32_t)(900 - s % 900) * 103u;
  return QMX_SUCCESS;
}

QMX_Status fe_CheckTCCyclicInfoCaliculations(FrontEndDB *ctx)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const uint32_t clock = Qmx_Retrieve_Clock();
  // The signed difference: the clock's wrap does not make every pass due.
  if ((int32_t)(clock - TideCurrentLastCalTime) < 0 || fe_CtxFix(ctx)->fixState != 4) return QMX_SUCCESS;
  double d = 0.0, t = 0.0;
  wm_FETimeDate(ctx, &d, &t);
  int32_t date = 0, time = 0;
  bool valid = true;
  if (ut_ftodate(d, &date) != 1) {
    date = 10102;
    valid = false;
  }
  if (ut_ftotime(t, &time) != 1) {
    time = 0;
    valid = false;
  }
  QMX_Status sent = QMX_SUCCESS;
  const int32_t year = date % 100;
  if (valid && year >= 2 && year <= 37) {
    DrwMessage m{};
    m.type = 1;
    m.data.command = DRCH_CMD_REFRESH_TC;
    drch_PutDouble(&m.data.zoomRange, fe_CtxNav(ctx)->nav.range);
    m.data.date = date;
    m.data.time = time;
    // The date and time are local only in local time mode; the offset
    // goes with them so that the stations are evaluated at the same instant.
    m.data.timeOffset =
        fe_PCONST_GetTimeMode(hdr->constDB) == 2 ? (int32_t)cdb_GetDouble(hdr->constDB, CDB_LOCAL_TIME_OFFSET) : 0;
    sent = Send_To_Queue(QMX_QUEUE_DRAWCH, &m, 0);
    if (qmx_IsFatal(sent)) return sent;
  }
  TideCurrentLastCalTime = clock + kQuarterHour;
  return sent;
}
