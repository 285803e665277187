// The ANSWER handlers: each data body of the navigation engine is taken into
// the context (valid values only), with the latitude limits, the COG and
// SOG filters, the magnetic model, the clock set from the GPS time and the
// AIS target table copied from the engine's pool.
#include "frontend/bedata/fe_bedata.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "backend/engine/be_engine.h"
#include "frontend/bedata/fe_filter.h"
#include "frontend/hooks/fe_hooks.h"
#include "frontend/alarms/fe_alarm_table.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/format/fe_time.h"
#include "frontend/chartscreen/fe_wind.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/fe_ids.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/devices/sys_clock.h"
#include "kernel/utilities/ut_calendar.h"
#include "kernel/navmaths/wmm_model.h"

// Handlers given a message store its raw body, take the values whose flag is 1 into the context
// and tell through event whether there is new data. They depend on each other through that
// context: the fix mode, altitude and date from separate messages feed the magnetic model, and its
// variation and the speed later decide the course taken from the compass. AIS targets are copied
// only while InputAIS is set, which fe_AISAlarmManagement switches. The table before each copy is
// kept in aisBefore, so that unchanged reports keep their time of reception.
int32_t InputAIS = 0;
// While this is 0, SetClock leaves the system clock alone.
int32_t SetSystemDate = 0;
// Goes to 0 once the model reports a date outside its span. Nothing in these handlers sets it
// back, so the model is not asked again and its alarm is raised from here only once.
int32_t WmmValidity = 1;

namespace {

constexpr double kLatMax = 75.0, kLatMin = -60.0;

// Moves a latitude to the limit instead of refusing it: 80.0 becomes 75.0 and -72.0 becomes -60.0.
double LimitLatitude(double latitude)
{
  if (latitude > kLatMax) return kLatMax;
  if (latitude < kLatMin) return kLatMin;
  return latitude;
}

// However many values were taken, the result is a single event.
int32_t Event(int32_t taken) { return taken != 0 ? ME_NEW_DATA : ME_NONE; }

// Keeps the body as the last of its kind (the raw copy some windows read).
void KeepLast(const BackEndDataMsg *m, FrontEndDB *ctx)
{
  // The kind is the index into both arrays, so a number beyond them stores nothing.
  if (m->kind >= BE_KIND_COUNT) return;
  ctx->nav.last[m->kind] = m->body;
  ctx->nav.lastValid[m->kind] = 1;
}

bool Take(uint32_t flag, double value, double *to, int32_t *valid)
{
  // Without the flag the old value and its valid mark both stay, so a value once received goes on
  // counting as valid.
  if (flag != 1) return false;
  *to = value;
  *valid = 1;
  return true;
}

// Decimal year of a DDMMYY date (two-digit years below 70 are 20xx).
double DecimalYear(int32_t date)
{
  const int32_t day = date / 10000, month = date / 100 % 100, yy = date % 100;
  const int32_t year = yy < 70 ? 2000 + yy : 1900 + yy;
  static const int32_t kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // An impossible month counts as January, which keeps the table index within 0 to 11.
  const int32_t m = month >= 1 && month <= 12 ? month : 1;
  const int32_t before = kBefore[m - 1] + (leap && m > 2 ? 1 : 0);
  // For 150324 the year is 2024, a leap year: 59 + 1 days lie before March, and 2024 + (60 + 15) /
  // 366 is about 2024.205.
  return year + (double)(before + day) / (leap ? 366.0 : 365.0);
}

// A received variation comes first. Without one the model works it out, provided there is a 3D fix
// with altitude and a usable date; if that fails too, the variation is 0 and marked invalid.
QMX_Status MagneticVariation(FrontEndDB *ctx, uint32_t flag, double value)
{
  FeLiveData &v = ctx->live;
  if (flag == 1) {
    v.magVar = value;
    v.magVarValid = 1;
    return QMX_SUCCESS;
  }
  int32_t date = 0;
  if (WmmValidity == 1 && ctx->fixState == 4 && v.altitudeValid == 1 && v.fixModeValid == 1 && v.fixMode == '3' &&
      ut_ftodate(ctx->utcDate, &date) == 1) {
    double var = 0.0;
    const QMX_Status st =
        wmm_GetMagVariation((float)v.latitude, (float)v.longitude, (float)v.altitude, (float)DecimalYear(date), &var);
    if (st == QMX_SUCCESS && !std::isnan(var)) {
      v.magVar = var;
      v.magVarValid = 1;
      return QMX_SUCCESS;
    }
    // Other failures leave the flag alone, so the model is tried again with the next fix.
    if (st == WMM_MODEL_EXPIRED || st == WMM_BEFORE_EPOCH) WmmValidity = 0;
    v.magVar = 0.0;
    v.magVarValid = 0;
    // Only the expired model raises an alarm; a date before its epoch just leaves the variation
    // invalid.
    return st == WMM_MODEL_EXPIRED ? fe_SetAlarmToShow(FE_ALARM_WMM_EXPIRED) : QMX_SUCCESS;
  }
  v.magVar = 0.0;
  v.magVarValid = 0;
  return QMX_SUCCESS;
}

// The calendar time of a date (DDMMYY) and time (HHMMSS) as seconds since
// 1970 (UTC arithmetic: the values are already in the wanted time scale).
int64_t CalendarSeconds(int32_t date, int32_t time)
{
  std::tm t{};
  t.tm_mday = date / 10000;
  t.tm_mon = date / 100 % 100 - 1;
  const int32_t yy = date % 100;
  // tm_year counts from 1900, so 24 becomes 124 (2024) and 85 stays 85 (1985), the same split at
  // 70 as in DecimalYear.
  t.tm_year = yy < 70 ? 100 + yy : yy;
  t.tm_hour = time / 10000;
  t.tm_min = time / 100 % 100;
  t.tm_sec = time % 100;
  // timegm applies no time zone, so a local time passed in comes out as local seconds.
  return (int64_t)timegm(&t);
}

void SetClock(FrontEndDB *ctx)
{
  const FeLiveData &v = ctx->live;
  // fe_TimeDataManagement sets both received marks anew for each body, so date and time must have
  // come in the same message; a date is never paired with an older time.
  if (SetSystemDate == 0 || v.dateReceived == 0 || v.timeReceived == 0 || ctx->inputStatus == 3 || v.timeValid != 1)
    return;
  double date = ctx->utcDate, time = ctx->utcTime;
  // In time mode 2 the system clock runs on local time. If the conversion fails, the UTC values
  // are used.
  if (fe_PCONST_GetTimeMode(ctx->constDB) == 2) {
    double localDate = date, localTime = time;
    if (TD_CalcLocalTimeAndDate(date, time, cdb_GetDouble(ctx->constDB, CDB_LOCAL_TIME_OFFSET), &localDate,
                                &localTime) == QMX_SUCCESS) {
      date = localDate;
      time = localTime;
    }
  }
  int32_t d = 0, t = 0;
  if (ut_ftodate(date, &d) != 1 || ut_ftotime(time, &t) != 1) return;
  const int64_t wanted = CalendarSeconds(d, t);
  const int64_t now = sys_GetTimeOfDay();
  // Smaller differences are left alone, so that the clock is not set with every message: 29
  // seconds off stays, 30 is corrected, in either direction.
  if (wanted - now >= 30 || now - wanted >= 30) {
    if (sys_SetTimeOfDay(wanted) != QMX_SUCCESS) std::printf("settimeofday error!\n\r");
  }
}

}  // namespace

int32_t IsInputAISOK(void) { return InputAIS; }

void fe_SetSystemDateTimeFlag(int32_t flag) { SetSystemDate = flag; }

QMX_Status fe_FixDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const FixBody &f = m->body.fix;
  FeLiveData &v = ctx->live;
  FeNavData &n = ctx->nav;
  int32_t taken = 0;

  const bool lat = f.latFlag == 1, lon = f.lonFlag == 1;
  const double latitude = lat ? LimitLatitude(f.latitude) : v.latitude;
  const double longitude = lon ? (double)f.longitude : v.longitude;
  // Only a pair from the same message makes a position; a single coordinate never moves ctx->ship.
  bool position = lat && lon;
  MeterPos metres{};
  if (position) {
    // A position the Mercator conversion refuses (a longitude beyond 180
    // degrees) is dropped whole: the ship stays where it was.
    const DegrPos degrees = {latitude, longitude};
    if (nv_DegrToMeter(&degrees, &metres) != QMX_SUCCESS) {
      std::fprintf(stderr, "plotter: fix %.6f %.6f dropped, no Mercator position\n", latitude, longitude);
      position = false;
    }
  }
  // A latitude that comes alone is taken, but one whose pair was refused above is dropped with its
  // longitude. The test for the longitude below mirrors this.
  if (lat && (position || !lon)) {
    v.latitude = latitude;
    v.latValid = 1;
    n.shipUpdate[0] = 1;
    ++taken;
  }
  if (lon && (position || !lat)) {
    v.longitude = longitude;
    v.lonValid = 1;
    n.shipUpdate[1] = 1;
    ++taken;
  }
  if (position) {
    // A position lifts state 2 to 4 and 3 to 5. State 4 is the one MagneticVariation asks for, so
    // the model can already be used further down in this same call.
    if (ctx->fixState == 2 || ctx->fixState == 3) {
      ctx->fixState += 2;
      ctx->fixRegained = 1;
    }
    ctx->ship.latitude = latitude;
    ctx->ship.longitude = longitude;
    ctx->ship.x = metres.x;
    ctx->ship.y = metres.y;
    fe_PCONST_SetStartPos(ctx->constDB, metres);
  }

  if (f.cogFlag == 1) {
    CDBHeadFilter *filter = fe_PCONST_GetHeadFilterPtr(ctx->constDB);
    // The first course goes in with mode 1, just as when the filter is switched off, so the filter
    // works only from the second value on.
    const bool on = fe_PHEADF_GetHeadFilterOnOff(filter) == 2 && v.firstCog == 0;
    v.cog = fe_FilterValue(f.cog, v.cog, fe_PHEADF_GetHeadFilterValue(filter), on ? 2 : 1);
    v.cogValid = 1;
    v.firstCog = 0;
    n.shipUpdate[2] = 1;
    ++taken;
  }
  if (f.sogFlag == 1) {
    CDBSpeedFilter *filter = fe_PCONST_GetSpeedFilterPtr(ctx->constDB);
    // The same rule for the first speed, with 3 as the mode of the working filter.
    const bool on = fe_PSPDF_GetSpeedFilterOnOff(filter) == 2 && v.firstSog == 0;
    v.sog = fe_FilterValue(f.sog, v.sog, fe_PSPDF_GetSpeedFilterValue(filter), on ? 3 : 1);
    v.sogValid = 1;
    v.firstSog = 0;
    // Course and speed share this mark, so either of them sets it.
    n.shipUpdate[2] = 1;
    n.tripFlag[1] = 1;
    ++taken;
  }
  // Only a received variation counts as taken; one worked out by the model raises no event by
  // itself.
  if (f.magVarFlag == 1) ++taken;
  QMX_Status st = MagneticVariation(ctx, f.magVarFlag, f.magVar);
  const bool altitude = f.altitudeFlag == 1;
  // Unlike the position, the altitude does not outlive its message: without the flag it falls back
  // to 0 and is marked invalid.
  v.altitude = altitude ? (double)f.altitude : 0.0;
  v.altitudeValid = altitude ? 1 : 0;
  if (altitude) ++taken;
  *event = Event(taken);
  // Only a fatal status is passed on; a milder one becomes success.
  return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
}

QMX_Status fe_SignalQualDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const SignalQualityBody &b = m->body.signalQuality;
  FeLiveData &v = ctx->live;
  int32_t taken = 0;
  if (b.satsFlag == 1) {
    v.satsInUse = (int32_t)b.satsInUse;
    v.satsInUseValid = 1;
    ++taken;
  }
  if (Take(b.hdopFlag, b.hdop, &v.hdop, &v.hdopValid)) ++taken;
  if (b.ggaFlag == 1) {
    // The step through uint8_t keeps the result within 0 to 255, even where the source type is
    // signed.
    v.gpsQuality = (int32_t)(uint8_t)b.ggaQuality;
    v.gpsQualityValid = 1;
    v.ggaArrived = 1;
    ++taken;
  }
  if (b.fixModeFlag == 1) {
    v.fixMode = b.fixMode;
    v.fixModeValid = 1;
    v.gsaArrived = 1;
    ++taken;
  }
  *event = Event(taken);
  return QMX_SUCCESS;
}

// Satellites arrive one per message and are gathered in list 0; list 1 changes only when the last
// one is in, so readers never see a half-filled list. With three in view, the bodies 1, 2 and 3
// fill list 0, and the third copies it across.
QMX_Status fe_SatellitesDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const SatelliteBody &b = m->body.satellite;
  FeSatelliteList &work = ctx->satellites[0];
  FeSatelliteList &shown = ctx->satellites[1];
  *event = ME_NONE;
  // A new first body throws away what an interrupted series left behind.
  if (b.sequence == 1) work.count = 0;
  const bool complete =
      b.numberFlag == 1 && b.elevationFlag == 1 && b.azimuthFlag == 1 && b.snrFlag == 1 && b.usedFlag == 1;
  // A satellite with a field missing, or one beyond the list's end, is skipped, so the finished
  // list can be shorter than inView.
  if (complete && work.count >= 0 && work.count < FE_SAT_ENTRIES) {
    int32_t *e = work.entry[work.count++];
    e[0] = b.number;
    e[1] = b.elevation;
    e[2] = b.azimuth;
    e[3] = b.snr;
    e[4] = b.used;
  }
  if (b.sequence == b.inView) {
    shown = work;
    shown.second = 1;
    work.count = 0;
    *event = ME_NEW_DATA;
  }
  return QMX_SUCCESS;
}

QMX_Status fe_SensorDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const SensorBody &b = m->body.sensor;
  FeLiveData &v = ctx->live;
  // A missing reading is replaced by -1000.0 or -1.0 rather than kept. The valid marks below are
  // set in either case, so a reader has to check for these two values.
  v.waterTemp = b.waterTempFlag == 1 ? (double)b.waterTemp : -1000.0;
  v.depth = b.depthTransFlag == 1 ? (double)b.depthTrans : -1.0;
  v.waterTempValid = 1;
  v.depthValid = 1;
  // The sounder and the thermometer are present while their values come
  // in; the front-end loop carries out the change (window choice, marks).
  ctx->depthStatus = b.depthTransFlag == 1 ? 2 : 3;
  // Both states are set before the hook runs, so it finds them up to date. Its result is ignored.
  ctx->tempStatus = b.waterTempFlag == 1 ? 2 : 3;
  (void)fe_HookRun(FE_HOOK_SENSOR_DATA, ctx, 0);
  *event = ME_NEW_DATA;
  return QMX_SUCCESS;
}

QMX_Status fe_TimeDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const TimeBody &b = m->body.time;
  FeLiveData &v = ctx->live;
  v.dateReceived = 0;
  if (b.dateFlag == 1) {
    // Packed as DDMMYY: day 7, month 3, year 24 gives 70324.0. DecimalYear and CalendarSeconds
    // take it apart again and expect a two-digit year.
    ctx->utcDate = (double)b.date.day * 10000.0 + (double)b.date.month * 100.0 + (double)b.date.year;
    v.dateReceived = 1;
    v.dateValid = 1;
  }
  // The UTC time goes before the time of the fix, which only fills in when the first is missing.
  const NmeaTime *t = b.utcTimeFlag == 1 ? &b.utcTime : b.fixTimeFlag == 1 ? &b.fixTime : nullptr;
  if (t != nullptr) {
    ctx->utcTime = (double)t->hours * 10000.0 + (double)t->minutes * 100.0 + (double)t->seconds;
    v.timeValid = 1;
    v.timeReceived = 1;
    ctx->nav.tripFlag[0] = 1;
  } else {
    // timeValid is left as it was; only timeReceived tells whether this very message brought a
    // time.
    v.timeReceived = 0;
  }
  *event = Event(v.dateReceived + v.timeReceived);
  // Has to come last, as it reads the received marks set above.
  SetClock(ctx);
  return QMX_SUCCESS;
}

QMX_Status fe_VHW_DataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  // Only the raw copy is kept; nothing goes into the live data and no event is raised.
  KeepLast(m, ctx);
  *event = ME_NONE;
  return QMX_SUCCESS;
}

QMX_Status fe_UsualNavDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const UsualNavBody &b = m->body.usualNav;
  FeLiveData &v = ctx->live;
  int32_t taken = 0;
  if (Take(b.bodFlag, b.bod, &v.bod, &v.bodValid)) ++taken;
  if (Take(b.rngFlag, b.rng, &v.rng, &v.rngValid)) ++taken;
  if (Take(b.brgFlag, b.brg, &v.brg, &v.brgValid)) ++taken;
  // The cross track error goes into the navigation data, not into the live data like its
  // neighbours.
  if (Take(b.xteFlag, b.xte, &ctx->nav.xte, &ctx->nav.xteValid)) ++taken;
  if (b.ttgFlag == 1) {
    // Packed as HHMMSS: 1 hour, 5 minutes and 30 seconds give 10530.0.
    v.ttg = (double)b.ttg.hours * 10000.0 + (double)b.ttg.minutes * 100.0 + (double)b.ttg.seconds;
    v.ttgValid = 1;
    ++taken;
  } else if (v.ttg != -1.0) {
    // -1.0 stands for no time to go and is itself marked valid. It counts as taken only when it
    // replaces another value, so further bodies without a time add nothing to the event.
    v.ttg = -1.0;
    v.ttgValid = 1;
    ++taken;
  }
  *event = Event(taken);
  return QMX_SUCCESS;
}

QMX_Status fe_SpecialNavDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const SpecialNavBody &b = m->body.specialNav;
  FeLiveData &v = ctx->live;
  int32_t taken = 0;
  if (Take(b.cmgFlag, b.cmg, &v.cmg, &v.cmgValid)) ++taken;
  if (Take(b.smgFlag, b.smg, &v.smg, &v.smgValid)) ++taken;
  if (Take(b.wcvFlag, b.wcv, &v.wcv, &v.wcvValid)) ++taken;
  // Kept apart from the count because the alarm state below depends on this one value.
  const bool hts = Take(b.htsFlag, b.hts, &v.hts, &v.htsValid);
  if (hts) ++taken;
  if (Take(b.prxDistFlag, b.prxDist, &v.prxDist, &v.prxDistValid)) ++taken;
  *event = Event(taken);
  // The first heading to steer only marks the state: it comes with the
  // first leg followed, however far its waypoint, so an arrival alarm here
  // was false; the arrival is the engine's proximity alarm on the leg.
  if (hts && v.runwayAlarmState == 1) v.runwayAlarmState = 2;
  return QMX_SUCCESS;
}

QMX_Status fe_WindDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const TrueRelWindBody &b = m->body.trueRelWind;
  *event = ME_NONE;
  // The wind instrument is present while a true wind can be worked out of
  // its values; the front-end loop carries out the change (sailing page).
  const bool valid = b.trueSpeedFlag == 1 && b.trueDirFlag == 1 && b.trueAngleFlag == 1;
  // Set before the early return, so that the loss of the wind is noted although no event is raised
  // for it.
  ctx->windStatus = valid ? 2 : 3;
  if (!valid) return QMX_SUCCESS;
  WindValues values = {b.trueSpeed, b.trueDir, b.trueAngle, 0};
  fe_AddWindData(&WindItems, &values);
  *event = ME_NEW_DATA;
  return QMX_SUCCESS;
}

QMX_Status fe_SpecialSensorDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const SensorBoxBody &b = m->body.sensorBox;
  FeLiveData &v = ctx->live;
  // Hundredths to whole units: integer division, the fraction dropped.
  auto hundredths = [](uint32_t flag, int32_t value, double *to, int32_t *valid) {
    // Without the flag the old value stays. The division cuts toward zero: 101325 gives 1013.0 and
    // -250 gives -2.0.
    if (flag != 1) return;
    *to = value / 100;
    *valid = 1;
  };
  // In state 6 the box's altitude is passed over and the last one taken stays.
  if (ctx->fixState != 6) hundredths(b.altitudeFlag, b.altitude, &v.boxAltitude, &v.boxAltitudeValid);
  if (b.magHeadingFlag == 1) {
    // Rounds to whole degrees, halves upwards: 87.5 becomes 88.0.
    v.magHeading = std::floor((double)b.magHeading + 0.5);
    v.magHeadingValid = 1;
  }
  hundredths(b.pressureFlag, b.pressure, &v.pressure, &v.pressureValid);
  if (b.weatherFlag == 1) {
    v.weather = b.weather;
    v.weatherValid = 1;
  }
  hundredths(b.baroAltitudeFlag, b.baroAltitude, &v.baroAltitude, &v.baroAltitudeValid);
  hundredths(b.pitchFlag, b.pitch, &v.pitch, &v.pitchValid);
  hundredths(b.rollFlag, b.roll, &v.roll, &v.rollValid);
  if (b.compassCalibFlag == 1) {
    v.compassCalib = b.compassCalib;
    v.compassCalibValid = 1;
    ctx->nav.calibWinFlag = 1;
  }
  // At a speed of 1.0 or less the compass gives the course instead of the fix. The heading may
  // come from an earlier body, as only its valid mark is tested; without a valid variation it is
  // corrected by 0.
  if (v.sog <= 1.0 && v.magHeadingValid == 1) {
    v.cog = nv_TrueHead(v.magHeading, v.magVarValid == 1 ? v.magVar : 0.0);
    v.cogValid = 1;
    ctx->nav.shipUpdate[2] = 1;
  }
  *event = ME_NEW_DATA;
  return QMX_SUCCESS;
}

QMX_Status fe_BarometerLogDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  const BarometricLogBody &b = m->body.barometricLog;
  *event = ME_NONE;
  // A body without the total leaves the graph on hand as it is.
  if (b.totalFlag != 1) return QMX_SUCCESS;
  FePressureGraph &g = ctx->live.pressureGraph;
  // Emptied first, so that no sample, date or mark of the former log remains among the new ones.
  g = FePressureGraph{};
  g.logState = 2;
  g.drawnState = 2;
  g.current = -1;
  int32_t taken = 0;
  if (b.dateFlag == 1) {
    g.date = (double)b.date[0] * 10000.0 + (double)b.date[1] * 100.0 + (double)b.date[2];
    g.dateValid = 1;
    ++taken;
  }
  if (b.timeFlag == 1) {
    g.time = (double)b.time.hours * 10000.0 + (double)b.time.minutes * 100.0 + (double)b.time.seconds;
    g.timeValid = 1;
    ++taken;
  }
  for (int32_t i = 0; i < FE_PRESSURE_SAMPLES; ++i) {
    // Here the fraction is kept, unlike in the sensor box values: 101325 gives 1013.25.
    g.sample[i] = b.record[i] / 100.0;
    g.marker[i] = b.recordValid[i];
    // Ends as the index of the last valid sample: with 0, 1 and 4 valid it is 4, with none it
    // stays -1.
    if (b.recordValid[i] == 1) g.current = i;
  }
  *event = Event(taken);
  return QMX_SUCCESS;
}

// Sets a slot to "nothing known"; an index outside the table is ignored.
void InitTarget(int32_t i, FrontEndDB *ctx)
{
  if (i < 0 || i >= FE_AIS_TARGETS) return;
  FeAisTarget &t = ctx->live.ais[i];
  // Clears the padding bytes as well, which matters because fe_AisStampReception compares whole
  // records byte by byte.
  std::memset(&t, 0, sizeof t);
  t.info.navStatus = AIS_NAVSTATUS_NOT_DEFINED;
  // 360.0 is the AIS value for a course that is not available, and -1.0 cannot be a real speed.
  t.info.cog = 360.0;
  t.info.sog = -1.0;
  // No position: the AIS values that say so.
  t.info.latitude = 91.0;
  t.info.longitude = 181.0;
}

namespace {

// The report as received: the CPA and TCPA left out.
aisTargetINFO Report(const aisTargetINFO &t)
{
  aisTargetINFO r;
  // Copies the record with its padding, for the sake of the byte comparison. The CPA and TCPA are
  // then blanked since they change as the ships move, even when no new report has come in.
  std::memcpy(&r, &t, sizeof r);
  r.cpa = 0.0;
  r.tcpa = 0.0;
  r.cpaValid = 0;
  return r;
}

// The targets as they stood before the last copy or clearing, with their reception times.
FeAisTarget aisBefore[FE_AIS_TARGETS];

}  // namespace

void fe_AisStampReception(const FeAisTarget *before, FeAisTarget *target, double time, double date)
{
  // Starts from the assumption that the report is new; the loop puts the old stamp back if it
  // turns out to be unchanged.
  target->receivedTime = time;
  target->receivedDate = date;
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) {
    const aisTargetINFO &b = before[i].info;
    // The former entry is found by its MMSI and not by its slot, so a target may change places in
    // the pool and keep its time. The first match settles it.
    if (b.inUse != 1 || b.mmsi != target->info.mmsi) continue;
    const aisTargetINFO x = Report(b), y = Report(target->info);
    // A stamp taken before the fix gave a date is no time to show: the
    // first copy that has one replaces it.
    const bool dated = before[i].receivedDate != 0.0 || date == 0.0;
    if (dated && std::memcmp(&x, &y, sizeof x) == 0) {
      target->receivedTime = before[i].receivedTime;
      target->receivedDate = before[i].receivedDate;
    }
    return;
  }
}

QMX_Status fe_TargetDataManagement(const BackEndDataMsg *m, FrontEndDB *ctx, int32_t *event)
{
  KeepLast(m, ctx);
  *event = ME_NONE;
  // Without AIS input the pool is not read and the table stays as it is.
  if (InputAIS == 0) return QMX_SUCCESS;
  static AISPOOL pool;
  QMX_Status st = AisReadData(&pool);
  // A failed read leaves here before anything is cleared, so the former targets stay.
  if (qmx_IsFatal(st)) return st;
  // Has to come before the clearing, which would wipe the old reports and their stamps.
  std::memcpy(aisBefore, ctx->live.ais, sizeof aisBefore);
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) InitTarget(i, ctx);
  const uint32_t count = pool.targetCount <= (uint32_t)NUM_TARGETS ? pool.targetCount : (uint32_t)NUM_TARGETS;
  int32_t copied = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const aisTargetINFO &s = pool.target[i].info;
    // Each target keeps the slot number it has in the pool, so an unused slot leaves a cleared gap
    // in the table.
    if (s.inUse != 1) continue;
    FeAisTarget &d = ctx->live.ais[i];
    aisTargetINFO &t = d.info;
    t.inUse = 1;
    // The position as received: a target beyond the chart's projection is
    // left out where it is drawn, never moved onto it.
    if (s.positionValid) t.latitude = s.latitude, t.longitude = s.longitude, t.positionValid = 1;
    // Fields without their valid mark keep the values from InitTarget, so nothing of a slot's
    // former target shows through.
    if (s.mmsiValid) t.mmsi = s.mmsi, t.mmsiValid = 1;
    if (s.lastMsgValid) t.lastMsg = s.lastMsg, t.lastMsgValid = 1;
    if (s.navStatusValid) t.navStatus = s.navStatus, t.navStatusValid = 1;
    if (s.rotValid) t.rot = s.rot, t.rotSet = s.rotSet, t.rotValid = 1;
    if (s.sogValid) t.sog = s.sog, t.sogValid = 1;
    if (s.posAccuracyValid) t.posAccuracy = s.posAccuracy, t.posAccuracyValid = 1;
    if (s.cogValid) t.cog = s.cog, t.cogValid = 1;
    if (s.trueHeadingValid) t.trueHeading = s.trueHeading, t.trueHeadingValid = 1;
    if (s.utcSecValid) t.utcSec = s.utcSec, t.utcSecValid = 1;
    if (s.altitudeValid) t.altitude = s.altitude, t.altitudeValid = 1;
    if (s.shipTypeValid) t.shipType = s.shipType, t.shipTypeValid = 1;
    if (s.dimensionValid) {
      t.dimA = s.dimA, t.dimB = s.dimB, t.dimC = s.dimC, t.dimD = s.dimD;
      t.dimensionValid = 1;
    }
    if (s.imoValid) t.imo = s.imo, t.imoValid = 1;
    if (s.etaValid) t.etaDate = s.etaDate, t.etaTime = s.etaTime, t.etaValid = 1;
    if (s.draughtValid) t.draught = s.draught, t.draughtValid = 1;
    if (s.nameValid) std::memcpy(t.name, s.name, sizeof t.name), t.nameValid = 1;
    if (s.callSignValid) std::memcpy(t.callSign, s.callSign, sizeof t.callSign), t.callSignValid = 1;
    if (s.destinationValid) {
      std::memcpy(t.destination, s.destination, sizeof t.destination);
      t.destinationValid = 1;
    }
    // Closes texts that fill their whole field. It has to be done before the stamping, which
    // compares these bytes too.
    t.name[AIS_NAME_SIZE - 1] = t.callSign[AIS_CALLSIGN_SIZE - 1] = t.destination[AIS_DESTINATION_SIZE - 1] = 0;
    t.cpa = s.cpa;
    t.tcpa = s.tcpa;
    t.cpaValid = s.cpaValid;
    // Each target keeps the time its report last changed: the pool holds
    // no time of its own, and every update copies all targets again.
    fe_AisStampReception(aisBefore, &d, ctx->utcTime, ctx->utcDate);
    // With no target in use the table ends up empty and the event stays ME_NONE.
    ++copied;
  }
  *event = Event(copied);
  return QMX_SUCCESS;
}

QMX_Status fe_AISAlarmManagement(FrontEndDB *ctx, uint32_t raised, int32_t *event)
{
  *event = ME_NONE;
  // 1 reports the loss of the input, and any other value its return. On the return only the flag
  // changes; the targets come with the next target message.
  if (raised != 1) {
    InputAIS = 1;
    std::printf("\n\r AIS input OK... \n\r");
    return QMX_SUCCESS;
  }
  InputAIS = 0;
  std::printf("\n\r No AIS input...\n\r");
  // The hook runs while the targets are still in the table. If it fails fatally they stay there,
  // though InputAIS is already 0.
  const QMX_Status st = fe_HookRun(FE_HOOK_TARGETS_LOST, ctx, 0);
  if (qmx_IsFatal(st)) return st;
  std::memcpy(aisBefore, ctx->live.ais, sizeof aisBefore);
  for (int32_t i = 0; i < FE_AIS_TARGETS; ++i) InitTarget(i, ctx);
  return QMX_SUCCESS;
}
