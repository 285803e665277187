// Tide and current stations of the drawn view.
//
// The stations come from the port database inside the level-0 chart. The
// world base map holds none, and a chart without one (or with one that
// cannot be read) yields no stations.
#include "chartdraw/task/drch_tides.h"

#include <cmath>

#include "chart/files/ch2_record.h"
#include "chart/ports/sx_tide_values.h"
#include "chart/ports/sx_services.h"
#include "chart/ports/sx_sites.h"
#include "chartdraw/upcalls/drch_upcalls.h"
#include "chartdraw/task/drch_point.h"
#include "chartdraw/task/drch_state.h"
#include "kernel/kernel.h"
#include "kernel/navmaths/nv_position.h"

// Finds the tide and current stations in the view, works out their values and trend for a date and
// time, and publishes them. ReadList serves both kinds: it binds serrindexCtx to the chart, lists
// the site codes and evaluates them one by one into the private lists, polling for requests before
// each. drch_dtcinerrupt tells the next read whether to resume or to list afresh. Placed stations
// are then copied to the public lists under TCL_SEM. The qualifier in serrindexCtx is shared by
// all steps, so each sets its own and puts the old one back unless a fatal status ends it.
TideStationList PrivateTideStations, PublicTideStations;
CurrStationList PrivateCurrentStations, PublicCurrStations;
uint8_t TcDataAvailable[2];
uint8_t drch_dtcinerrupt[2];
SerrindexContext serrindexCtx;

namespace {

// The tide code's calls through the table (chartdraw/upcalls/drch_upcalls.h); an empty
// slot has no value.
bool HostFatal(QMX_Status s) { return qmx_IsFatal(s) && (s >> 16) != 0x0001u; }

QMX_Status SetTimeOffset(SerrindexContext *ctx, int32_t offset)
{
  return ut_CallSlot(drch_GetUpcalls()->setTimeOffset, QMX_SUCCESS, ctx, offset);
}

QMX_Status TidesByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t hours, uint32_t step,
                           TideValue *out)
{
  return ut_CallSlot(drch_GetUpcalls()->tidesByPortCode, DRCH_UPCALL_NO_VALUE, ctx, code, when, hours, step, out);
}

QMX_Status DailyTidesByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, TideValue out[5])
{
  return ut_CallSlot(drch_GetUpcalls()->dailyTidesByPortCode, DRCH_UPCALL_NO_VALUE, ctx, code, date, out);
}

QMX_Status CurrentsByPortCode(SerrindexContext *ctx, int32_t code, ut_DateTime when, int32_t hours, uint32_t step,
                              CurrentValue *out)
{
  return ut_CallSlot(drch_GetUpcalls()->currentsByPortCode, DRCH_UPCALL_NO_VALUE, ctx, code, when, hours, step, out);
}

QMX_Status DailyCurrentsByPortCode(SerrindexContext *ctx, int32_t code, int32_t date, CurrentValue out[11])
{
  return ut_CallSlot(drch_GetUpcalls()->dailyCurrentsByPortCode, DRCH_UPCALL_NO_VALUE, ctx, code, date, out);
}

constexpr double kMaxStationRange = 8.0;
constexpr int32_t kBatch = 512;
// Quarter hours in a day, 24 x 4. The day arrays are indexed by minutes / 15.
constexpr int32_t kQuarters = 96;

// The chart whose port database serrindexCtx is bound to (-1 none).
int32_t boundChart = -1;

bool Ended(uint8_t command)
{
  return command == DRCH_CMD_DRAW || command == DRCH_CMD_STOP || command == DRCH_CMD_FAST_ZOOM;
}

// One list: the tide or the current list with its list state and
// availability byte.
struct ListOf {
  int32_t kind;       // 0 tides, 1 currents
  int32_t qualifier;  // site qualifier of its stations
  int32_t *count;
  int32_t *code(int32_t i) const
  {
    return kind == 0 ? &PrivateTideStations.entry[i].siteCode : &PrivateCurrentStations.entry[i].siteCode;
  }
  int32_t *status(int32_t i) const
  {
    return kind == 0 ? &PrivateTideStations.entry[i].status : &PrivateCurrentStations.entry[i].status;
  }
};

// Lists the site codes inside the view, at most 100.
QMX_Status ListStations(const ListOf &list, SxArea area)
{
  *list.count = 0;
  // Element 0 holds the number of codes and the codes start at 1, hence the extra element. Being
  // static, the array allows only one caller at a time.
  static int32_t codes[1 + kBatch];
  SxPositionRange range{};
  // 1 for the first batch and 0 for later ones, while range is kept from call to call.
  int32_t first = 1;
  for (;;) {
    codes[0] = 0;
    QMX_Status s = sx_GetPortCodesByArea(&serrindexCtx, &area, first, &range, codes, kBatch);
    if (qmx_IsFatal(s)) return s;
    first = 0;
    // Three limits apply: the reported count, the size of the batch and the room left in the list.
    // With 90 stations listed and 30 codes in the batch, only 10 more are taken.
    for (int32_t i = 1; i <= codes[0] && i <= kBatch && *list.count < DRCH_MAX_STATIONS; ++i) {
      *list.code(*list.count) = codes[i];
      *list.status(*list.count) = DRCH_TC_NOT_EVALUATED;
      ++*list.count;
    }
    // A non-fatal status other than SX_MORE ends the listing with what has been gathered so far.
    if (s != SX_MORE || *list.count >= DRCH_MAX_STATIONS) return QMX_SUCCESS;
  }
}

// Places and evaluates one station; a station that is not shown at this
// range or lies outside the view keeps status 0 and is not published.
QMX_Status EvaluateStation(const ListOf &list, int32_t i, double range, int32_t date, int32_t time)
{
  const int32_t code = *list.code(i);
  uint16_t word = 0;
  QMX_Status s = sx_GetPortFlag(&serrindexCtx, code, &word);
  if (qmx_IsFatal(s)) return s;
  // A non-fatal failure skips this station only; its status stays at not evaluated and the
  // remaining ones are still read.
  if (s != QMX_SUCCESS && s != SX_OTHER_QUALIFIER) return QMX_SUCCESS;
  int32_t visible = 0;
  drch_SUB_IsPortVisible(word, range, &visible);
  if (!visible) return QMX_SUCCESS;
  MeterPos at{};
  s = sx_GetPortIconCoord(&serrindexCtx, code, &at.x, &at.y);
  if (qmx_IsFatal(s)) return s;
  if (s != QMX_SUCCESS && s != SX_OTHER_QUALIFIER) return QMX_SUCCESS;
  GrPoint pixel{};
  int32_t inside = 0;
  s = drch_ConvMeterToRelPixel(&at, &pixel, 0, 1, &inside);
  if (qmx_IsFatal(s)) return s;
  if (s != QMX_SUCCESS || !inside) return QMX_SUCCESS;
  // Reached only by stations visible at this range and inside the view. The find functions set the
  // status, so an evaluated status goes together with a pixel position.
  if (list.kind == 0) {
    TideStationInfo &e = PrivateTideStations.entry[i];
    if ((s = drch_FindTideHeightAndStatus(&e, date, time)) != QMX_SUCCESS) return s;
    e.x = pixel.x;
    e.y = pixel.y;
  } else {
    CurrStationInfo &e = PrivateCurrentStations.entry[i];
    if ((s = drch_FindCurrentSpeedAndDir(&e, date, time)) != QMX_SUCCESS) return s;
    e.x = pixel.x;
    e.y = pixel.y;
  }
  return QMX_SUCCESS;
}

// Reads one list, possibly over several calls. Only a run through the whole list sets its
// availability byte; an empty list counts as complete. A chart without a usable database returns
// success with the byte unchanged.
QMX_Status ReadList(const ListOf &list, double range, int32_t date, int32_t time)
{
  if (Ended(pDrwData->command)) return QMX_SUCCESS;
  const int32_t chart = CurrentMapContext2[0].header.chart;
  if (boundChart != chart || chart < 0) {
    // Cleared before binding, so that after a failure the next call tries again instead of using a
    // half-set context.
    boundChart = -1;
    QMX_Status s = drch_initTCSerrindexCtx(&serrindexCtx, chart);
    if (qmx_IsFatal(s)) return s;
    if (s != QMX_SUCCESS) return QMX_SUCCESS;
    boundChart = chart;
  }
  // Set on each read, because the offset may have changed while the chart stayed the same.
  QMX_Status s = SetTimeOffset(&serrindexCtx, timeOffs);
  // HostFatal does not count a status whose upper 16 bits are 0x0001 as fatal, so the reading goes
  // on after one.
  if (HostFatal(s)) return s;
  const int32_t saved = serrindexCtx.qualifier;
  sx_SetFilterQualifier(&serrindexCtx, list.qualifier);
  SxArea area;
  drch_SetViewArea(&CurrentMapContext2[0], &area);
  if (range > kMaxStationRange) {
    sx_SetFilterQualifier(&serrindexCtx, saved);
    return QMX_SUCCESS;
  }
  // 0 means that a fast zoom interrupted the last read. The codes are then kept and only stations
  // still marked not evaluated are visited.
  const bool resume = drch_dtcinerrupt[list.kind] == 0;
  if (!resume && qmx_IsFatal(s = ListStations(list, area))) return s;
  for (int32_t i = 0; i < *list.count; ++i) {
    if (resume && *list.status(i) != DRCH_TC_NOT_EVALUATED) continue;
    const uint8_t command = drch_PollRequest();
    if (command == DRCH_CMD_FAST_ZOOM) {
      // The stations evaluated so far stay usable, so the next read continues from them.
      drch_dtcinerrupt[list.kind] = 0;
      sx_SetFilterQualifier(&serrindexCtx, saved);
      return QMX_SUCCESS;
    }
    // These requests make the list out of date, so the next read starts over. An 'R' is included
    // because it brings a new date and time, while this loop still works with the old ones.
    if (command == DRCH_CMD_DRAW || command == DRCH_CMD_STOP || command == DRCH_CMD_REFRESH_TC) {
      drch_dtcinerrupt[list.kind] = 2;
      sx_SetFilterQualifier(&serrindexCtx, saved);
      return QMX_SUCCESS;
    }
    sx_SetFilterQualifier(&serrindexCtx, list.qualifier);
    if (qmx_IsFatal(s = EvaluateStation(list, i, range, date, time))) return s;
  }
  TcDataAvailable[list.kind] = 1;
  sx_SetFilterQualifier(&serrindexCtx, saved);
  drch_dtcinerrupt[list.kind] = 1;
  return QMX_SUCCESS;
}

// The last event before the request time and the first at or after it.
template <typename Event, typename IsEvent>
void Around(const Event *events, int32_t n, int32_t time, IsEvent is_event, const Event **previous, const Event **next)
{
  *previous = *next = nullptr;
  // *previous is overwritten by each earlier event and *next is set once, so the result is right
  // for events in ascending time. With events at 20000, 80000 and 140000 and a time of 100000,
  // they are 80000 and 140000. An event exactly at the time counts as next.
  for (int32_t k = 0; k < n; ++k) {
    if (!is_event(events[k])) continue;
    if (events[k].time < time)
      *previous = &events[k];
    else if (*next == nullptr)
      *next = &events[k];
  }
}

ut_DateTime Midnight(int32_t date)
{
  ut_DateTime dt{};
  ut_mkdatetime(&dt, date, 0);
  return dt;
}

}  // namespace

// Binds the context to the port database of the chart. Fatal statuses are passed on; any other
// failure becomes SX_BAD_HEADER, which ReadList takes as a chart without stations.
QMX_Status drch_initTCSerrindexCtx(SerrindexContext *ctx, int32_t chart)
{
  SerrindexDirectory dir;
  QMX_Status s = ch2_LoadSerrindexDirectory(chart, &dir);
  if (qmx_IsFatal(s)) return s;
  if (s != QMX_SUCCESS) return SX_BAD_HEADER;
  uint32_t address = 0;
  s = ch2_GetSerrindexAddress(&dir, &address, 1);
  if (qmx_IsFatal(s)) return s;
  // An address of all one bits counts as no database.
  if (s != QMX_SUCCESS || address == 0xFFFFFFFFu) return SX_BAD_HEADER;
  sx_ResetSXTable(ctx);
  sx_SetSerrindexStatus(ctx, SX_FORM_CHART, address);
  s = sx_ReadSXTableAddr(ctx, chart);
  if (qmx_IsFatal(s)) return s;
  // A database that cannot be read shows no stations.
  if (s != QMX_SUCCESS) return SX_BAD_HEADER;
  SetTimeOffset(ctx, timeOffs);
  // ReadList saves this qualifier as the one to return to after its own filtering.
  sx_SetFilterQualifier(ctx, SX_QUALIFIER_PORTS);
  return QMX_SUCCESS;
}

// Converts the south-west and north-east window corners to meters, giving west, south, east, north
// in that order.
void drch_SetViewArea(const MapContext *map, SxArea *area)
{
  const PixelPos corners[2] = {{map->windowWest, map->windowSouth}, {map->windowEast, map->windowNorth}};
  MeterPos m[2] = {};
  for (int32_t i = 0; i < 2; ++i) ch2_PixelToMeter(map, &corners[i], &m[i]);
  *area = {m[0].x, m[0].y, m[1].x, m[1].y};
}

void drch_SUB_IsPortVisible(uint16_t siteFlag, double range, int32_t *visible)
{
  // The low five bits are the site's class, which sets the largest range it is shown at: 2 to the
  // power of class - 4. Class 4 is shown up to 1 and class 7 up to 8.
  const int32_t cls = siteFlag & 0x1F;
  // The added 0.0005 lets a range equal to the limit pass the strict comparison below. Class 0 has
  // no range of its own and passes only below 0.0005.
  const double limit = cls == 0 ? 0.0005 : std::ldexp(1.0, cls - 4) + 0.0005;
  *visible = ch2_SnapRange(range) < limit ? 1 : 0;
}

// HHMMSS to minutes since midnight, seconds dropped: 143059 gives 14 x 60 + 30 = 870.
int32_t drch_FETimeMins(int32_t time) { return time / 10000 * 60 + time / 100 % 100; }

// The height comes from the day's quarter-hour values, the extremes and the trend from the day's
// events. If only the events are missing, the height is still stored, with an unknown trend.
QMX_Status drch_FindTideHeightAndStatus(TideStationInfo *entry, int32_t date, int32_t time)
{
  if (entry == nullptr) return 0x04000010u;
  // 14:30 is minute 870 and so index 58.
  const int32_t index = drch_FETimeMins(time) / 15;
  const int32_t saved = serrindexCtx.qualifier;
  sx_SetFilterQualifier(&serrindexCtx, SX_QUALIFIER_TIDES);
  static TideValue day[kQuarters];
  QMX_Status s = TidesByPortCode(&serrindexCtx, entry->siteCode, Midnight(date), 24, 5, day);
  if (HostFatal(s)) return s;
  if (s != QMX_SUCCESS) {
    // No value: the station is shown without its trend.
    entry->status = DRCH_TC_UNKNOWN;
    sx_SetFilterQualifier(&serrindexCtx, saved);
    return QMX_SUCCESS;
  }
  // A time of 24:00 or later would index past the day, so it takes the last quarter hour.
  const double now = day[index < kQuarters ? index : kQuarters - 1].height;
  // Starting from the present height keeps lowest <= now <= highest even when there are no events.
  double highest = now, lowest = now;
  TideValue events[5];
  s = DailyTidesByPortCode(&serrindexCtx, entry->siteCode, date, events);
  if (HostFatal(s)) return s;
  int32_t status = DRCH_TC_UNKNOWN;
  if (s == QMX_SUCCESS) {
    for (const TideValue &e : events) {
      // Kind 0 is a high water and kind 1 a low water; other kinds count neither here nor for the
      // trend.
      if (e.kind == 0 && e.height > highest) highest = e.height;
      if (e.kind == 1 && e.height < lowest) lowest = e.height;
    }
    const TideValue *previous, *next;
    Around(
        events, 5, time, [](const TideValue &e) { return e.kind <= 1; }, &previous, &next);
    // One neighbouring event is enough: the tide rises towards a high or away from a low. Rising
    // is tested first, so it wins if the two neighbours disagree, as between two highs.
    if ((next && next->kind == 0) || (previous && previous->kind == 1))
      status = DRCH_TC_RISING;
    else if ((next && next->kind == 1) || (previous && previous->kind == 0))
      status = DRCH_TC_FALLING;
  }
  entry->status = status;
  drch_PutDouble(&entry->heightNow, now);
  drch_PutDouble(&entry->highest, highest);
  drch_PutDouble(&entry->lowest, lowest);
  sx_SetFilterQualifier(&serrindexCtx, saved);
  return QMX_SUCCESS;
}

// Works like the tide function, but the trend is that of the speed. Direction and speed come from
// the quarter-hour value, the trend from the neighbouring events.
QMX_Status drch_FindCurrentSpeedAndDir(CurrStationInfo *entry, int32_t date, int32_t time)
{
  if (entry == nullptr) return 0x04000010u;
  const int32_t index = drch_FETimeMins(time) / 15;
  const int32_t saved = serrindexCtx.qualifier;
  sx_SetFilterQualifier(&serrindexCtx, SX_QUALIFIER_CURRENTS);
  static CurrentValue day[kQuarters];
  QMX_Status s = CurrentsByPortCode(&serrindexCtx, entry->siteCode, Midnight(date), 24, 5, day);
  if (HostFatal(s)) return s;
  if (s != QMX_SUCCESS) {
    entry->status = DRCH_TC_UNKNOWN;
    sx_SetFilterQualifier(&serrindexCtx, saved);
    return QMX_SUCCESS;
  }
  const CurrentValue &now = day[index < kQuarters ? index : kQuarters - 1];
  CurrentValue events[11];
  s = DailyCurrentsByPortCode(&serrindexCtx, entry->siteCode, date, events);
  if (HostFatal(s)) return s;
  int32_t status = DRCH_TC_UNKNOWN;
  if (s == QMX_SUCCESS) {
    const CurrentValue *previous, *next;
    // Entries of kind 8 are passed over when looking for the neighbouring events.
    Around(
        events, 11, time, [](const CurrentValue &e) { return e.kind != 8; }, &previous, &next);
    // Kinds 2 and 3 are slack water, 0 and 1 a maximum. A neighbour of another kind leaves the
    // trend unknown.
    const auto slack = [](const CurrentValue *e) { return e->kind == 2 || e->kind == 3; };
    const auto maximum = [](const CurrentValue *e) { return e->kind == 0 || e->kind == 1; };
    // The previous event alone decides when there is one. After slack the speed rises; after a
    // maximum of 2.5 a speed of 1.8 now is falling, while 2.7 would be rising.
    if (previous != nullptr) {
      if (slack(previous))
        status = DRCH_TC_RISING;
      else if (maximum(previous))
        status = previous->speed >= now.speed ? DRCH_TC_FALLING : DRCH_TC_RISING;
    } else if (next != nullptr) {
      // Before the first event of the day the rule is mirrored: the speed falls towards slack and
      // rises towards a maximum at least as fast as now.
      if (slack(next))
        status = DRCH_TC_FALLING;
      else if (maximum(next))
        status = next->speed >= now.speed ? DRCH_TC_RISING : DRCH_TC_FALLING;
    }
  }
  entry->status = status;
  drch_PutDouble(&entry->direction, now.direction);
  drch_PutDouble(&entry->speed, now.speed);
  sx_SetFilterQualifier(&serrindexCtx, saved);
  return QMX_SUCCESS;
}

void drch_InitTCDataAvailableStructure(void)
{
  // 2 makes the next read of either kind list its stations afresh instead of resuming.
  drch_dtcinerrupt[0] = drch_dtcinerrupt[1] = 2;
  TcDataAvailable[0] = TcDataAvailable[1] = 0;
  PrivateTideStations.count = 0;
  PrivateCurrentStations.count = 0;
  for (int32_t i = 0; i < DRCH_MAX_STATIONS; ++i) {
    PrivateTideStations.entry[i].status = DRCH_TC_NOT_EVALUATED;
    PrivateCurrentStations.entry[i].status = DRCH_TC_NOT_EVALUATED;
  }
}

// The argument is ignored because there is one pair of private lists, not one for each zoom slot.
void drch_InitTideCurrentOneZoomStruct(int32_t) { drch_InitTCDataAvailableStructure(); }

void drch_UpdateDTCFromPrivateToPublic(int32_t)
{
  Handle_Error(Obtain_Semaphore(TCL_SEM, -1));
  // Only the stations placed in the view: one not shown at this range,
  // outside the view or not evaluated has no position to draw at.
  PublicTideStations.count = 0;
  // The copy closes gaps, so public and private indexes differ: if the second of three stations
  // was not evaluated, the third becomes public entry 1.
  for (int32_t i = 0; i < PrivateTideStations.count; ++i)
    if (PrivateTideStations.entry[i].status != DRCH_TC_NOT_EVALUATED)
      PublicTideStations.entry[PublicTideStations.count++] = PrivateTideStations.entry[i];
  PublicCurrStations.count = 0;
  for (int32_t i = 0; i < PrivateCurrentStations.count; ++i)
    if (PrivateCurrentStations.entry[i].status != DRCH_TC_NOT_EVALUATED)
      PublicCurrStations.entry[PublicCurrStations.count++] = PrivateCurrentStations.entry[i];
  Handle_Error(Release_Semaphore(TCL_SEM));
}

// The private lists and TcDataAvailable are left alone, so HandleFastZoom can publish a finished
// reading again without repeating it.
void drch_EmptyPublicTCLists(void)
{
  Handle_Error(Obtain_Semaphore(TCL_SEM, -1));
  PublicTideStations.count = 0;
  PublicCurrStations.count = 0;
  Handle_Error(Release_Semaphore(TCL_SEM));
}

QMX_Status drch_ReadTideInformation(double range, int32_t date, int32_t time)
{
  return ReadList({0, SX_QUALIFIER_TIDES, &PrivateTideStations.count}, range, date, time);
}

QMX_Status drch_ReadCurrentInformation(double range, int32_t date, int32_t time)
{
  return ReadList({1, SX_QUALIFIER_CURRENTS, &PrivateCurrentStations.count}, range, date, time);
}

// Expects the command at 'N' on entry. The time offset argument is not used; ReadList takes
// timeOffs.
QMX_Status drch_ReadNewTCInformation(double range, int32_t date, int32_t time, int32_t, int32_t publish)
{
  if (range > kMaxStationRange || drch_IsNewRequest(pDrwData->command)) return QMX_SUCCESS;
  QMX_Status s = drch_ReadTideInformation(range, date, time);
  // After an interruption nothing is published, so the public lists do not receive a half-read
  // set.
  if (qmx_IsFatal(s) || pDrwData->command != DRCH_CMD_NONE) return s;
  s = drch_ReadCurrentInformation(range, date, time);
  if (qmx_IsFatal(s) || pDrwData->command != DRCH_CMD_NONE) return s;
  if (publish == 1) drch_UpdateDTCFromPrivateToPublic(0);
  return s;
}

// Divides the tidal range into four equal bands, 0 lowest to 3 highest. With 1.0 to 5.0 and a
// height of 3.5, (3.5 - 1.0) / 1.0 = 2.5 gives band 2.
int32_t tca_TideBand(double height, double lowest, double highest)
{
  const double span = highest - lowest;
  // Written as a negation so that a NaN span also takes this way, as does a span of zero, which
  // would otherwise be a divisor.
  if (!(span > 0.0) || !std::isfinite(height)) return 1;
  const double band = std::floor((height - lowest) / (span * 0.25));
  if (band < 0.0) return 0;
  // A height equal to the highest computes as 4 and is put into band 3.
  return band > 3.0 ? 3 : (int32_t)band;
}

// Sixteen sectors of 22.5 degrees, each centred on its direction by adding half a sector. 90 gives
// 101.25 / 22.5 = 4.5, sector 4; 350 gives 16.05, which the remainder turns into sector 0, that of
// north.
int32_t tca_CurrentSector(double direction)
{
  const double a = nv_RoundTo360(direction);
  return (int32_t)std::floor((a + 11.25) / 22.5) % 16;
}
