// The data bodies of the ANSWER queue: the due rule, the builders of kinds
// 0-13 from page 6 (NMEA database and sensor-box pool) and page 7
// (navigation data), and their sending.
#include <cstring>

#include "backend/ais/ais_table.h"
#include "backend/engine/be_engine.h"
#include "kernel/navmaths/nv_wind.h"
#include "kernel/tasks/qmx.h"

namespace {

QMX_Page *BackEndPage() { return &QMX_Pages_Table[QMX_PAGE_BKEND]; }
QMX_Page *NavDataPage() { return &QMX_Pages_Table[QMX_PAGE_NAVDATA]; }

// These pointers lead straight into the data of page 6, so they may be used only while its lock is
// held; the builders get that from BuildLocked.
const NmeaDB *Db() { return &((const NmeaPoolPage *)BackEndPage()->data)->db; }
const SensorBoxPool *Pool() { return &((const NmeaPoolPage *)BackEndPage()->data)->sensorPool; }

bool NoValue(QMX_Status st)
{
  return st == NM_EMPTY || st == NM_INVALID || st == NM_NEVER || st == SB_NO_FIELD || st == SB_NEVER_SET;
}

// The validity rule of every builder: a valid status gives flag 1, a "no
// value" status flag 0; any other status leaves the flag and is returned
// (a fatal one ends the builder).
QMX_Status Judge(QMX_Status st, uint32_t *flag)
{
  // The top bit alone marks a valid status, so this test comes before the comparison with the
  // single "no value" codes.
  if (st & 0x80000000u) {
    *flag = 1;
    return QMX_SUCCESS;
  }
  if (NoValue(st)) {
    *flag = 0;
    return QMX_SUCCESS;
  }
  // The flag keeps what the caller put there. be_OfferKind clears the whole message first, so for
  // a field not judged before, an untouched flag reads as 0.
  return st;
}

// Runs the getter steps of a builder in order under the lock of `page`;
// the first fatal status ends the build.
template <typename Steps>
QMX_Status BuildLocked(QMX_Page *page, Steps steps)
{
  QMX_Status st = qmx_LockPage(page);
  if (qmx_IsFatal(st)) return st;
  st = steps();
  // The page is unlocked before the status of the steps is examined, so a fatal step cannot leave
  // it locked. The error of a step takes precedence over one from unlocking, and statuses that are
  // not fatal end as QMX_SUCCESS.
  QMX_Status unlock = qmx_UnlockPage(page);
  if (qmx_IsFatal(st)) return st;
  return qmx_IsFatal(unlock) ? unlock : QMX_SUCCESS;
}

// The `return` leaves the lambda in which STEP stands, not the builder around it, so BuildLocked
// still reaches its unlock. Using STEP directly in a function that holds a lock would skip the
// unlock. The expression is evaluated once.
#define STEP(expr)                        \
  do {                                    \
    QMX_Status step_ = (expr);            \
    if (qmx_IsFatal(step_)) return step_; \
  } while (0)

typedef QMX_Status (*Getter1)(const NmeaDB *, double *);
typedef QMX_Status (*Getter2)(const NmeaDB *, double *, double *);
typedef QMX_Status (*Getter3)(const NmeaDB *, double *, double *, double *);

// A two-unit speed: the first value only.
QMX_Status GetFirstOfTwo(Getter2 getter, StoredDouble *value, uint32_t *flag)
{
  // The getter writes plain doubles while the body holds StoredDouble, hence the locals. They
  // start at 0.0, so a getter that writes nothing yields 0.
  double a = 0.0, b = 0.0;
  QMX_Status st = getter(Db(), &a, &b);
  *value = a;
  return Judge(st, flag);
}

QMX_Status SendAnswer(const BackEndDataMsg *msg) { return Frontend_Queues_Send(QMX_QUEUE_ANSWER, msg); }

// Kind 0 under the lock of page 6, with the collision values of the AIS
// targets refreshed from the same course, speed and position.
QMX_Status BuildFix(FixBody *b, const GpsTrim *trim)
{
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_Two_NMEAData(nm_GetShipPosition, &b->latitude, &b->longitude, &b->latFlag, &b->lonFlag));
    // The offsets are applied to a copy, which then feeds both the message and the collision
    // values, so the front end and the AIS table work from the same corrected position.
    DegrPos pos = {b->latitude, b->longitude};
    Add_Ship_Offsets(trim, &pos);
    b->latitude = pos.latitude;
    b->longitude = pos.longitude;
    STEP(Get_One_NMEAData(nm_GetTrueCOG, &b->cog, &b->cogFlag));
    STEP(GetFirstOfTwo(nm_GetSOG, &b->sog, &b->sogFlag));
    STEP(Get_One_NMEAData(nm_GetMagVar, &b->magVar, &b->magVarFlag));
    STEP(Get_One_NMEAData(nm_GetAntennaAltitude, &b->altitude, &b->altitudeFlag));
    NmeaPoolPage *pg = (NmeaPoolPage *)BackEndPage()->data;
    // This status becomes the status of the build: a fatal one here keeps the fix from being sent,
    // even though its body is complete.
    return ais_Calculate_CollisionValue(b->cog, b->sog, pos, &pg->aisPool);
  });
}

// Limits a count to 0..hi, so it can serve as a loop bound: with hi 12, -1 becomes 0 and 15
// becomes 12.
int32_t Clamp(int32_t v, int32_t hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// Kind 2: one message per satellite of the snapshot, four per due time.
QMX_Status SendSatellites(SatelliteCycle *cycle)
{
  // A new snapshot is taken only at the start of a cycle. The later groups are sent from the same
  // one, so all messages of a cycle describe the same sky even if the database changes between due
  // times.
  if (cycle->nextGroup == 0) {
    QMX_Status st = BuildLocked(BackEndPage(), [&]() -> QMX_Status {
      nm_GetSatellites(Db(), &cycle->inView);
      nm_GetPRNSats(Db(), &cycle->active);
      return QMX_SUCCESS;
    });
    if (qmx_IsFatal(st)) return st;
    const int32_t n = Clamp(cycle->inView.inView, NM_MAX_SATELLITES);
    // Rounds up to whole groups of four: 11 satellites give (11 + 3) / 4 = 3 groups, and none give
    // 0.
    cycle->groupCount = (uint16_t)((n + 3) / 4);
  }
  // The block holds at most 12 entries whatever count the GPS announced.
  const int32_t n = Clamp(cycle->inView.inView, NM_MAX_SATELLITES);
  const int32_t activeCount = Clamp(cycle->active.count, NM_MAX_SATELLITES);
  // With 11 satellites the third group has first = 8 and end = 11, so it sends three messages
  // instead of four.
  const int32_t first = 4 * cycle->nextGroup;
  const int32_t end = first + 4 < n ? first + 4 : n;
  for (int32_t i = first; i < end; i++) {
    BackEndDataMsg msg;
    std::memset(&msg, 0, sizeof msg);
    msg.type = 1;
    msg.kind = BE_KIND_SATELLITES;
    SatelliteBody *b = &msg.body.satellite;
    const SatInView &s = cycle->inView.sat[i];
    // The sequence counts from 1 over the whole cycle, not within the group. `inView` beside it is
    // the count as announced, without the clamp.
    b->sequence = i + 1;
    b->inView = cycle->inView.inView;
    b->number = s.number;
    b->elevation = s.elevation;
    b->azimuth = s.azimuth;
    b->snr = s.snr;
    b->sequenceFlag = b->inViewFlag = 1;
    // A satellite without a valid status is still sent, with its sequence and count flagged valid
    // and its own five flags at 0, so the receiver gets a message for each place in the sequence.
    const uint32_t valid = s.status == NM_VALID ? 1 : 0;
    b->used = 0;
    // A satellite counts as used when its number is in the list of active satellites from the same
    // snapshot. The search is skipped for an invalid entry, whose number means nothing.
    if (valid)
      for (int32_t k = 0; k < activeCount; k++)
        if (cycle->active.number[k] == s.number) b->used = 1;
    b->numberFlag = b->elevationFlag = b->azimuthFlag = b->snrFlag = b->usedFlag = valid;
    QMX_Status st = SendAnswer(&msg);
    // Returning here leaves `nextGroup` as it was, so the next due time starts the same group
    // again from its first satellite.
    if (qmx_IsFatal(st)) return st;
  }
  cycle->nextGroup++;
  // With no satellites groupCount is 0, so nextGroup goes from 1 straight back to 0 and the next
  // due time takes a new snapshot.
  if (cycle->nextGroup >= cycle->groupCount) cycle->nextGroup = 0;
  return QMX_SUCCESS;
}

}  // namespace

// ---- Getter wrappers (the caller holds page 6's lock) -------------------------

QMX_Status Get_One_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *), StoredDouble *value, uint32_t *flag)
{
  double v = 0.0;
  QMX_Status st = getter(Db(), &v);
  *value = v;
  return Judge(st, flag);
}

// One status covers both values, so the second flag is a copy of the first. When Judge passes on
// another status, neither flag is changed.
QMX_Status Get_Two_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *, double *), StoredDouble *value1,
                            StoredDouble *value2, uint32_t *flag1, uint32_t *flag2)
{
  double a = 0.0, b = 0.0;
  QMX_Status st = getter(Db(), &a, &b);
  *value1 = a;
  *value2 = b;
  QMX_Status judged = Judge(st, flag1);
  if (judged == QMX_SUCCESS) *flag2 = *flag1;
  return judged;
}

// The getter delivers three values under one status; the first is kept and the other two are
// dropped.
QMX_Status Get_Three_NMEAData(QMX_Status (*getter)(const NmeaDB *, double *, double *, double *), StoredDouble *value,
                              uint32_t *flag)
{
  double a = 0.0, b = 0.0, c = 0.0;
  QMX_Status st = getter(Db(), &a, &b, &c);
  *value = a;
  return Judge(st, flag);
}

// The counterpart of Get_One_NMEAData for the sensor-box pool. It shares Judge, which is why
// NoValue lists the SB_ codes beside the NM_ ones.
QMX_Status Get_One_SensorData(QMX_Status (*getter)(const SensorBoxPool *, int32_t *), int32_t *value, uint32_t *flag)
{
  int32_t v = 0;
  QMX_Status st = getter(Pool(), &v);
  *value = v;
  return Judge(st, flag);
}

// The value is handed out whatever the stored status says; the caller has to judge the status
// before using it.
QMX_Status nm_GetHDOP(const NmeaDB *db, double *hdop)
{
  *hdop = db->hdop;
  return db->hdopStatus;
}

// ---- Builders -----------------------------------------------------------------

QMX_Status Build_Sign_Qual_Data_Body(BackEndDataBody *body)
{
  SignalQualityBody *b = &body->signalQuality;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    // The getters write to locals where the body's field has a type of its own. The value is
    // stored before its status is judged, so a body can carry a number whose flag is 0; readers
    // must go by the flag.
    uint32_t sats = 0;
    QMX_Status st = nm_GetNumSat(Db(), &sats);
    b->satsInUse = sats;
    STEP(Judge(st, &b->satsFlag));
    double hdop = 0.0;
    st = nm_GetHDOP(Db(), &hdop);
    b->hdop = hdop;
    STEP(Judge(st, &b->hdopFlag));
    STEP(Judge(nm_GetGPSQI(Db(), &b->ggaQuality), &b->ggaFlag));
    STEP(Judge(nm_GetRMAStatus(Db(), &b->rmaStatus), &b->rmaFlag));
    STEP(Judge(nm_GetRMCStatus(Db(), &b->rmcStatus), &b->rmcFlag));
    STEP(Judge(nm_GetGLLStatus(Db(), &b->gllStatus), &b->gllFlag));
    STEP(Judge(nm_GetFixMode(Db(), &b->fixMode), &b->fixModeFlag));
    return QMX_SUCCESS;
  });
}

// Each depth has its own status and flag, so one that is missing leaves the others usable. Only
// the first of the three values of each depth is passed on.
QMX_Status Build_Sensor_Data_Body(BackEndDataBody *body)
{
  SensorBody *b = &body->sensor;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_One_NMEAData(nm_GetWaterTemp, &b->waterTemp, &b->waterTempFlag));
    STEP(Get_Three_NMEAData(nm_GetDepthsToTrans, &b->depthTrans, &b->depthTransFlag));
    STEP(Get_Three_NMEAData(nm_GetDepthsToKeel, &b->depthKeel, &b->depthKeelFlag));
    STEP(Get_Three_NMEAData(nm_GetDepthsToSurf, &b->depthSurf, &b->depthSurfFlag));
    return QMX_SUCCESS;
  });
}

// Each of the three values is first judged by its own status; the fix mode read at the end can
// then withdraw all three flags together.
QMX_Status Build_Time_Data_Body(BackEndDataBody *body)
{
  TimeBody *b = &body->time;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Judge(nm_GetUTCDate(Db(), &b->date.day, &b->date.month, &b->date.year), &b->dateFlag));
    STEP(Judge(nm_GetUTCTime(Db(), &b->utcTime), &b->utcTimeFlag));
    STEP(Judge(nm_GetFixTime(Db(), &b->fixTime), &b->fixTimeFlag));
    // Times count as valid only while the GPS reports a 2D or 3D fix. The
    // GPS is never asked to set its clock again: a default date (such as
    // 1 January 2000) shows in the body as it comes.
    char mode = 0;
    QMX_Status st = nm_GetFixMode(Db(), &mode);
    if (qmx_IsFatal(st)) return st;
    // The mode itself must be valid as well as '2' or '3'. With a valid mode '1' the date and
    // times stay in the body, but all three flags become 0.
    if (!(st == NM_VALID && (mode == '2' || mode == '3'))) b->dateFlag = b->utcTimeFlag = b->fixTimeFlag = 0;
    return QMX_SUCCESS;
  });
}

// The two headings are flagged separately, so a ship with only a magnetic compass still delivers
// that one.
QMX_Status Build_VHW_Data_Body(BackEndDataBody *body)
{
  VhwBody *b = &body->vhw;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(GetFirstOfTwo(nm_GetWaterSpeed, &b->waterSpeed, &b->waterSpeedFlag));
    STEP(Get_One_NMEAData(nm_GetTrueHeading, &b->trueHeading, &b->trueHeadingFlag));
    STEP(Get_One_NMEAData(nm_GetMagHeading, &b->magHeading, &b->magHeadingFlag));
    return QMX_SUCCESS;
  });
}

// Reads page 7, not page 6, and does not use Judge: a flag is 1 only for QMX_SUCCESS, and any
// other status gives 0 without ending the build. The build can therefore fail only on locking or
// unlocking.
QMX_Status Build_Usual_Nav_Data_Body(BackEndDataBody *body)
{
  UsualNavBody *b = &body->usualNav;
  return BuildLocked(NavDataPage(), [&]() -> QMX_Status {
    const NavDataBkendDB *p = (const NavDataBkendDB *)NavDataPage()->data;
    double v;
    b->bodFlag = TD_GetBod(p, &v) == QMX_SUCCESS;
    b->bod = v;
    b->rngFlag = ND_GetRng(p, &v) == QMX_SUCCESS;
    b->rng = v;
    b->brgFlag = ND_GetBrg(p, &v) == QMX_SUCCESS;
    b->brg = v;
    b->xteFlag = ND_GetXte(p, &v) == QMX_SUCCESS;
    b->xte = v;
    b->ttgFlag = ND_GetTtg(p, &b->ttg) == QMX_SUCCESS;
    return QMX_SUCCESS;
  });
}

// Follows the flag rule of Build_Usual_Nav_Data_Body: a value that cannot be had clears its own
// flag, and the remaining values are still read.
QMX_Status Build_Special_Nav_Data_Body(BackEndDataBody *body)
{
  SpecialNavBody *b = &body->specialNav;
  return BuildLocked(NavDataPage(), [&]() -> QMX_Status {
    const NavDataBkendDB *p = (const NavDataBkendDB *)NavDataPage()->data;
    double v;
    b->cmgFlag = ND_GetCmg(p, &v) == QMX_SUCCESS;
    b->cmg = v;
    b->smgFlag = ND_GetSmg(p, &v) == QMX_SUCCESS;
    b->smg = v;
    b->wcvFlag = ND_GetWcv(p, &v) == QMX_SUCCESS;
    b->wcv = v;
    b->htsFlag = ND_GetHts(p, &v) == QMX_SUCCESS;
    b->hts = v;
    b->prxDistFlag = ND_GetPrxDist(p, &v) == QMX_SUCCESS;
    b->prxDist = v;
    return QMX_SUCCESS;
  });
}

// The two directions and the speed are judged one by one, so a wind speed can be valid while
// neither direction is.
QMX_Status Build_MWD_Wind_Data_Body(BackEndDataBody *body)
{
  MwdWindBody *b = &body->mwdWind;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_One_NMEAData(nm_GetTrueWindDir, &b->trueDir, &b->trueDirFlag));
    STEP(Get_One_NMEAData(nm_GetMagWindDir, &b->magDir, &b->magDirFlag));
    STEP(Get_Three_NMEAData(nm_GetWindSpeed, &b->speed, &b->speedFlag));
    return QMX_SUCCESS;
  });
}

QMX_Status Build_TrueRel_Wind_Data_Body(BackEndDataBody *body)
{
  TrueRelWindBody *b = &body->trueRelWind;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_Three_NMEAData(nm_GetRelWindSpeed, &b->relSpeed, &b->relSpeedFlag));
    STEP(Get_One_NMEAData(nm_GetRelWindAngle, &b->relAngle, &b->relAngleFlag));
    // The true wind is always computed from the relative wind and the
    // ship's motion; the database's own true wind is not passed on.
    StoredDouble cog, sog;
    // Both start at 0 because Judge leaves a flag alone for a status it does not know; course and
    // speed then count as missing.
    uint32_t cogFlag = 0, sogFlag = 0;
    STEP(Get_One_NMEAData(nm_GetTrueCOG, &cog, &cogFlag));
    STEP(GetFirstOfTwo(nm_GetSOG, &sog, &sogFlag));
    // Cleared before the calculation, so the flags are 1 only if all four inputs are valid and
    // nv_CalcTrueWind succeeds. In the other cases that are not fatal, the relative wind is still
    // sent without a true one.
    b->trueSpeedFlag = b->trueDirFlag = b->trueAngleFlag = 0;
    if (b->relSpeedFlag && b->relAngleFlag && cogFlag && sogFlag) {
      double speed, angle, direction;
      QMX_Status st = nv_CalcTrueWind(b->relAngle, b->relSpeed, cog, sog, &speed, &angle, &direction);
      if (qmx_IsFatal(st)) return st;
      if (st == QMX_SUCCESS) {
        b->trueSpeed = speed;
        b->trueAngle = angle;
        b->trueDir = direction;
        b->trueSpeedFlag = b->trueDirFlag = b->trueAngleFlag = 1;
      }
    }
    return QMX_SUCCESS;
  });
}

// The drift comes as two values under one status, of which the first is kept; the two set
// directions have flags of their own.
QMX_Status Build_Flow_Data_Body(BackEndDataBody *body)
{
  FlowBody *b = &body->flow;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_One_NMEAData(nm_GetTrueCurrSet, &b->trueSet, &b->trueSetFlag));
    STEP(Get_One_NMEAData(nm_GetMagCurrSet, &b->magSet, &b->magSetFlag));
    STEP(GetFirstOfTwo(nm_GetCurrentDrift, &b->drift, &b->driftFlag));
    return QMX_SUCCESS;
  });
}

// The heading comes from the NMEA database and the rest from the sensor-box pool. Both lie in page
// 6, so a single lock covers them and the values belong to the same moment.
QMX_Status Build_SpecialSensor_Data_Body(BackEndDataBody *body)
{
  SensorBoxBody *b = &body->sensorBox;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    STEP(Get_One_SensorData(sb_GetAltitude, &b->altitude, &b->altitudeFlag));
    STEP(Get_One_NMEAData(nm_GetMagHeading, &b->magHeading, &b->magHeadingFlag));
    STEP(Get_One_SensorData(sb_GetPressureData, &b->pressure, &b->pressureFlag));
    STEP(Get_One_SensorData(sb_GetWeatherCondition, &b->weather, &b->weatherFlag));
    STEP(Get_One_SensorData(sb_GetBarometerAltitude, &b->baroAltitude, &b->baroAltitudeFlag));
    STEP(Get_One_SensorData(sb_GetPitchData, &b->pitch, &b->pitchFlag));
    STEP(Get_One_SensorData(sb_GetRollData, &b->roll, &b->rollFlag));
    STEP(Get_One_SensorData(sb_GetCompassCalibStatus, &b->compassCalib, &b->compassCalibFlag));
    return QMX_SUCCESS;
  });
}

// Date, time, total and records are read under one lock, so the records belong to the date and
// time sent with them.
QMX_Status Build_BarometricLog_Data_Body(BackEndDataBody *body)
{
  BarometricLogBody *b = &body->barometricLog;
  return BuildLocked(BackEndPage(), [&]() -> QMX_Status {
    SensorLogDate date;
    QMX_Status st = sb_GetLogAcqDate(Pool(), &date);
    b->date[0] = date.day;
    b->date[1] = date.month;
    b->date[2] = date.year;
    STEP(Judge(st, &b->dateFlag));
    SensorLogTime time;
    st = sb_GetLogAcqTime(Pool(), &time);
    b->time.hours = time.hours;
    b->time.minutes = time.minutes;
    b->time.seconds = time.seconds;
    STEP(Judge(st, &b->timeFlag));
    STEP(Get_One_SensorData(sb_GetLogTotalNumberOfStrings, &b->total, &b->totalFlag));
    for (int i = 0; i < BE_LOG_RECORDS; i++) {
      // Starts at 0 for each record, so the result of the record before cannot carry over when
      // Judge leaves the flag alone. A record without a value is marked 0 and the loop goes on;
      // only a fatal status ends it.
      uint32_t valid = 0;
      st = sb_GetLogPressRec(Pool(), &b->record[i], i);
      STEP(Judge(st, &valid));
      b->recordValid[i] = (uint8_t)valid;
    }
    return QMX_SUCCESS;
  });
}

// Indexed by kind, so the order of the rows must follow the BE_KIND_ numbers. be_OfferKind handles
// the three null kinds before it looks here; a new null row without such a branch would be due but
// send nothing.
const BuildDataBodyFunc BuildDataBodyFuncTable[BE_KIND_COUNT] = {
    nullptr,  // 0 fix: built inline
    Build_Sign_Qual_Data_Body,
    nullptr,  // 2 satellites: built inline
    Build_Sensor_Data_Body,
    Build_Time_Data_Body,
    Build_VHW_Data_Body,
    Build_Usual_Nav_Data_Body,
    Build_Special_Nav_Data_Body,
    Build_MWD_Wind_Data_Body,
    Build_TrueRel_Wind_Data_Body,
    Build_Flow_Data_Body,
    Build_SpecialSensor_Data_Body,
    Build_BarometricLog_Data_Body,
    nullptr,  // 13 AIS: no body
};

// ---- Sending --------------------------------------------------------------------

bool be_KindDue(const DataRequestEntry *request, uint32_t now)
{
  // The comparison is strict: with lastDue 100 and period 50 a kind is not due at 150 but at 151.
  // A switch value other than 1 counts as off.
  return request->on == 1 && now > (uint32_t)(request->lastDue + request->period);
}

// The return value tells whether the kind was due, not whether sending worked: a failed build or
// send still returns true, with the error in `status`.
bool be_OfferKind(DataRequestEntry *requests, uint32_t kind, SatelliteCycle *satellites, uint32_t now,
                  const GpsTrim *trim, QMX_Status *status)
{
  *status = QMX_SUCCESS;
  // Keeps an unknown kind from indexing past the request and builder tables; the caller sees it as
  // not due, with QMX_SUCCESS.
  if (kind >= BE_KIND_COUNT) return false;
  DataRequestEntry *r = &requests[kind];
  if (!be_KindDue(r, now)) return false;
  // Set before anything is built, so a kind that fails waits a full period before its next try.
  // Counting from `now` also lets a late call shift the schedule: with lastDue 100 and period 50,
  // a call at 170 makes the kind due next at 221.
  r->lastDue = now;

  BackEndDataMsg msg;
  // Flags that no builder sets must read as 0, since Judge may leave them untouched and a kind
  // without a body sends this message as it is.
  std::memset(&msg, 0, sizeof msg);
  msg.type = 1;
  msg.kind = kind;
  QMX_Status st = QMX_SUCCESS;
  if (kind == BE_KIND_SATELLITES) {
    // SendSatellites builds and sends its own messages, up to four of them, so the one prepared
    // above is not used for this kind.
    st = SendSatellites(satellites);
  } else if (kind == BE_KIND_FIX) {
    st = BuildFix(&msg.body.fix, trim);
    if (!qmx_IsFatal(st)) st = SendAnswer(&msg);
  } else if (kind == BE_KIND_AIS) {
    // The message carries just the type and the kind, as a notice; the targets themselves are
    // copied with AisReadData.
    st = SendAnswer(&msg);
  } else if (BuildDataBodyFuncTable[kind]) {
    st = BuildDataBodyFuncTable[kind](&msg.body);
    // After a fatal build nothing is sent, so a half-filled body never reaches the queue.
    if (!qmx_IsFatal(st)) st = SendAnswer(&msg);
  }
  *status = qmx_IsFatal(st) ? st : QMX_SUCCESS;
  return true;
}

QMX_Status Send_BackEnd_Data(DataRequestEntry *requests, uint32_t kind, SatelliteCycle *satellites, uint32_t now,
                             const GpsTrim *trim)
{
  QMX_Status st;
  // The pause follows each kind that was due, even when it failed, and is left out for one that
  // was not. No page lock is held during the sleep, as the builders have released theirs. `st` is
  // set on every path of be_OfferKind.
  if (be_OfferKind(requests, kind, satellites, now, trim, &st)) Qmx_Sleep(BE_KIND_PAUSE);
  return st;
}
