// NmeaDB: initial values, per-sentence copy and reset, getters.
#include "backend/nmea/nm_db.h"

#include <cstring>
#include <initializer_list>

namespace {

// Byte range of each value group (values and status word), by group
// number 1-48.
struct GroupRange {
  // Byte offsets from the start of a NmeaDB record, end exclusive, so a group's length is end -
  // begin.
  size_t begin, end;
};

// Covers everything from the first value member to the last byte of the status word. This holds
// only while NmeaDB declares a group's values next to each other with the status after them. A
// member declared in between would be copied and cleared with the group.
#define NM_GROUP(first, status)                                            \
  {                                                                        \
    offsetof(NmeaDB, first), offsetof(NmeaDB, status) + sizeof(QMX_Status) \
  }

// The position in this table is the group number used by the sentence lists and by the switch in
// InitGroup, so an entry inserted in the middle shifts the later numbers and both must follow.
// Entry 0 is an empty range that keeps the numbering from 1. Entries 24 and 25 are whole satellite
// structs rather than a value followed by its status.
const GroupRange kGroups[49] = {
    {0, 0},
    NM_GROUP(utcTime, utcTimeStatus),
    NM_GROUP(utcDate, utcDateStatus),
    NM_GROUP(fixTime, fixTimeStatus),
    NM_GROUP(trueCog, trueCogStatus),
    NM_GROUP(magCog, magCogStatus),
    NM_GROUP(sog, sogStatus),
    NM_GROUP(waterSpeed, waterSpeedStatus),
    NM_GROUP(trueHeading, trueHeadingStatus),
    NM_GROUP(magHeading, magHeadingStatus),
    NM_GROUP(hdop, hdopStatus),
    NM_GROUP(pdop, pdopStatus),
    NM_GROUP(vdop, vdopStatus),
    NM_GROUP(gpsQuality, gpsQualityStatus),
    NM_GROUP(magVar, magVarStatus),
    NM_GROUP(satsInUse, satsInUseStatus),
    NM_GROUP(rmaStatus, rmaStatusStatus),
    NM_GROUP(rmcStatus, rmcStatusStatus),
    NM_GROUP(gllStatus, gllStatusStatus),
    NM_GROUP(latitude, positionStatus),
    NM_GROUP(depthTrans, depthTransStatus),
    NM_GROUP(depthKeel, depthKeelStatus),
    NM_GROUP(depthSurf, depthSurfStatus),
    NM_GROUP(waterTemp, waterTempStatus),
    {offsetof(NmeaDB, satsInView), offsetof(NmeaDB, satsInView) + sizeof(SatellitesInView)},
    {offsetof(NmeaDB, activeSats), offsetof(NmeaDB, activeSats) + sizeof(ActiveSatellites)},
    NM_GROUP(gsaSelection, gsaSelectionStatus),
    NM_GROUP(fixMode, fixModeStatus),
    NM_GROUP(trueWindDir, trueWindDirStatus),
    NM_GROUP(magWindDir, magWindDirStatus),
    NM_GROUP(windSpeed, windSpeedStatus),
    NM_GROUP(trueWindSpeed, trueWindSpeedStatus),
    NM_GROUP(trueWindAngle, trueWindAngleStatus),
    NM_GROUP(relWindSpeed, relWindSpeedStatus),
    NM_GROUP(relWindAngle, relWindAngleStatus),
    NM_GROUP(trueCurrSet, trueCurrSetStatus),
    NM_GROUP(magCurrSet, magCurrSetStatus),
    NM_GROUP(currDrift, currDriftStatus),
    NM_GROUP(totalDistance, totalDistanceStatus),
    NM_GROUP(partialDistance, partialDistanceStatus),
    NM_GROUP(antennaAltitude, antennaAltitudeStatus),
    NM_GROUP(modeIndicator, modeIndicatorStatus),
    NM_GROUP(dptMaxRange, dptMaxRangeStatus),
    NM_GROUP(diffAge, diffAgeStatus),
    NM_GROUP(diffStation, diffStationStatus),
    NM_GROUP(localDatum, localDatumStatus),
    NM_GROUP(refDatum, refDatumStatus),
    NM_GROUP(datumOffset, datumOffsetStatus),
    NM_GROUP(datumAltOffset, datumAltOffsetStatus),
};

#undef NM_GROUP

// Values and status travel together, so a source group still at NM_NEVER also overwrites a good
// value in dst. Groups not listed keep what dst had. src and dst must be different records, since
// memcpy does not allow overlap.
void CopyGroups(const NmeaDB *src, NmeaDB *dst, std::initializer_list<int> groups)
{
  // The ranges are byte offsets, so the records are addressed as bytes.
  const unsigned char *s = reinterpret_cast<const unsigned char *>(src);
  unsigned char *d = reinterpret_cast<unsigned char *>(dst);
  for (int g : groups) {
    // The group number is not range-checked; it must lie within 0-48.
    std::memcpy(d + kGroups[g].begin, s + kGroups[g].begin, kGroups[g].end - kGroups[g].begin);
  }
}

// One group to its initial value and status NM_NEVER. Values are 0 unless
// the group says otherwise; padding bytes inside the range are cleared too.
void InitGroup(NmeaDB *db, int g)
{
  unsigned char *d = reinterpret_cast<unsigned char *>(db);
  // Clearing first means the switch below names only the groups whose initial value is not zero.
  std::memset(d + kGroups[g].begin, 0, kGroups[g].end - kGroups[g].begin);
  // NM_GROUP ends each range with the status word, so it is found by stepping back from the end.
  // Group 25 takes this path too, which relies on ActiveSatellites ending in its status.
  QMX_Status *status = reinterpret_cast<QMX_Status *>(d + kGroups[g].end - sizeof(QMX_Status));
  switch (g) {
  // The character '1', not the number 1; the same goes for the fix mode in group 27.
  case 13: db->gpsQuality = '1'; break;
  case 16: db->rmaStatus = 'A'; break;
  case 17: db->rmcStatus = 'A'; break;
  case 18: db->gllStatus = 'A'; break;
  // Each satellite entry has its own status, so these are set one by one.
  case 24:
    for (SatInView &s : db->satsInView.sat) s.status = NM_NEVER;
    return;  // the block ends in counters, not in a status word
  case 26: db->gsaSelection = 'A'; break;
  case 27: db->fixMode = '1'; break;
  case 41: db->modeIndicator = 'A'; break;
  // The one numeric group whose initial value is not 0.
  case 42: db->dptMaxRange = -1.0; break;
  default: break;
  }
  *status = NM_NEVER;
}

// Order does not matter, as each group is reset independently of the others.
void InitGroups(NmeaDB *db, std::initializer_list<int> groups)
{
  for (int g : groups) InitGroup(db, g);
}

}  // namespace

// ---- Initialisation and whole-record copy --------------------------------

QMX_Status nm_InitializeStructures(NmeaDB *db)
{
  // Also clears bytes that belong to no group, such as padding between members.
  std::memset(db, 0, sizeof *db);
  // Starts at 1 because group 0 must not go through InitGroup: its range ends at offset 0, so the
  // status word would be written just before the record.
  for (int g = 1; g <= 48; g++) InitGroup(db, g);
  return QMX_SUCCESS;
}

QMX_Status nm_InitStruct(NmeaDB *db) { return nm_InitializeStructures(db); }

// Takes the whole record, including the mode indicator that the sentence copies leave out. memmove
// also allows src and dst to be the same record.
QMX_Status nm_CopyData(const NmeaDB *src, NmeaDB *dst)
{
  std::memmove(dst, src, sizeof *dst);
  return QMX_SUCCESS;
}

// ---- Copy and reset families ---------------------------------------------
// The groups of each sentence: what its decoder writes. The mode indicator
// (41) is never copied, but the resets of the sentences carrying it set it
// back too.

#define NM_SENTENCE_GROUPS(S, reset_extra, ...)                 \
  QMX_Status nm_Copy##S##Fields(const NmeaDB *src, NmeaDB *dst) \
  {                                                             \
    CopyGroups(src, dst, {__VA_ARGS__});                        \
    return QMX_SUCCESS;                                         \
  }                                                             \
  QMX_Status nm_Reset##S##Fields(NmeaDB *db)                    \
  {                                                             \
    InitGroups(db, {__VA_ARGS__});                              \
    if (reset_extra) InitGroup(db, 41);                         \
    return QMX_SUCCESS;                                         \
  }

// This line defines nm_CopyRMAFields and nm_ResetRMAFields. Several sentences share groups:
// position (19) is in RMA, RMC, GGA, GLL and GNS, so resetting any one of them drops a position
// that another may have supplied. In the same way a DBT reset clears the transducer depth that DPT
// fills.
NM_SENTENCE_GROUPS(RMA, true, 4, 6, 14, 16, 19)
NM_SENTENCE_GROUPS(RMC, true, 2, 3, 4, 5, 6, 14, 17, 19)
NM_SENTENCE_GROUPS(GGA, false, 3, 10, 13, 15, 19, 40, 43, 44)
NM_SENTENCE_GROUPS(GLL, true, 3, 18, 19)
NM_SENTENCE_GROUPS(DBK, false, 21)
NM_SENTENCE_GROUPS(DBS, false, 22)
NM_SENTENCE_GROUPS(DBT, false, 20)
NM_SENTENCE_GROUPS(DPT, false, 20, 21, 22)
NM_SENTENCE_GROUPS(MTW, false, 23)
NM_SENTENCE_GROUPS(VTG, true, 4, 5, 6, 14)
NM_SENTENCE_GROUPS(ZDA, false, 1, 2)
NM_SENTENCE_GROUPS(GSV, false, 24)
NM_SENTENCE_GROUPS(GSA, false, 10, 11, 12, 25, 26, 27)
NM_SENTENCE_GROUPS(VWR, false, 33, 34)
NM_SENTENCE_GROUPS(MWV, false, 31, 32, 33, 34)
NM_SENTENCE_GROUPS(VHW, false, 7, 8, 9, 14)
NM_SENTENCE_GROUPS(GNS, true, 3, 10, 15, 19, 40, 43, 44)
NM_SENTENCE_GROUPS(DTM, false, 45, 46, 47, 48)

#undef NM_SENTENCE_GROUPS

// The HDM copy belongs to the output task; the reset lives here.
QMX_Status nm_ResetHDMFields(NmeaDB *db)
{
  // Magnetic heading is also in the VHW list, so this reset clears a heading that came from VHW.
  InitGroup(db, 9);
  return QMX_SUCCESS;
}

// ---- Getters -----------------------------------------------------------------

QMX_Status nm_GetUTCTime(const NmeaDB *db, NmeaTime *time)
{
  *time = db->utcTime;
  // As in the getters below that return a status word, the value is written out whatever the
  // status, so after a reset the caller gets the initial value with NM_NEVER and must check the
  // result before using it. No lock is taken here; the tests hold the page lock around these
  // calls.
  return db->utcTimeStatus;
}

QMX_Status nm_GetUTCDate(const NmeaDB *db, uint8_t *day, uint8_t *month, uint8_t *year)
{
  *day = db->utcDate.day;
  *month = db->utcDate.month;
  *year = db->utcDate.year;
  return db->utcDateStatus;
}

// Fix time (group 3) comes with RMC, GGA, GLL and GNS, while the UTC time above is group 1, listed
// for ZDA.
QMX_Status nm_GetFixTime(const NmeaDB *db, NmeaTime *time)
{
  *time = db->fixTime;
  return db->fixTimeStatus;
}

QMX_Status nm_GetTrueCOG(const NmeaDB *db, double *course)
{
  *course = db->trueCog;
  return db->trueCogStatus;
}

QMX_Status nm_GetMagCOG(const NmeaDB *db, double *course)
{
  *course = db->magCog;
  return db->magCogStatus;
}

// Both units are stored in the record and share one status; nothing is converted here.
QMX_Status nm_GetSOG(const NmeaDB *db, double *knots, double *kmh)
{
  *knots = db->sog.knots;
  *kmh = db->sog.kmh;
  return db->sogStatus;
}

QMX_Status nm_GetWaterSpeed(const NmeaDB *db, double *knots, double *kmh)
{
  *knots = db->waterSpeed.knots;
  *kmh = db->waterSpeed.kmh;
  return db->waterSpeedStatus;
}

QMX_Status nm_GetTrueHeading(const NmeaDB *db, double *heading)
{
  *heading = db->trueHeading;
  return db->trueHeadingStatus;
}

QMX_Status nm_GetMagHeading(const NmeaDB *db, double *heading)
{
  *heading = db->magHeading;
  return db->magHeadingStatus;
}

// The initial value is '1', so the character alone does not show whether a quality was received.
QMX_Status nm_GetGPSQI(const NmeaDB *db, char *quality)
{
  *quality = db->gpsQuality;
  return db->gpsQualityStatus;
}

QMX_Status nm_GetMagVar(const NmeaDB *db, double *variation)
{
  *variation = db->magVar;
  return db->magVarStatus;
}

QMX_Status nm_GetNumSat(const NmeaDB *db, uint32_t *satellites)
{
  *satellites = db->satsInUse;
  return db->satsInUseStatus;
}

QMX_Status nm_GetRMAStatus(const NmeaDB *db, char *status)
{
  *status = db->rmaStatus;
  return db->rmaStatusStatus;
}

// A reset record yields 'A' here, as the RMA and GLL getters do, so only the returned status tells
// it from a received one.
QMX_Status nm_GetRMCStatus(const NmeaDB *db, char *status)
{
  *status = db->rmcStatus;
  return db->rmcStatusStatus;
}

QMX_Status nm_GetGLLStatus(const NmeaDB *db, char *status)
{
  *status = db->gllStatus;
  return db->gllStatusStatus;
}

// Latitude and longitude share one status, so they become valid or stale together. After a reset
// both are 0 with NM_NEVER, which would otherwise read as a real place.
QMX_Status nm_GetShipPosition(const NmeaDB *db, double *latitude, double *longitude)
{
  *latitude = db->latitude;
  *longitude = db->longitude;
  return db->positionStatus;
}

// Shared by the three depth getters; the caller picks the matching depth and status, and all three
// output pointers are written.
static QMX_Status GetDepth(const NmeaDepth &d, QMX_Status st, double *metres, double *feet, double *fathoms)
{
  *metres = d.metres;
  *feet = d.feet;
  *fathoms = d.fathoms;
  return st;
}

QMX_Status nm_GetDepthsToTrans(const NmeaDB *db, double *metres, double *feet, double *fathoms)
{
  return GetDepth(db->depthTrans, db->depthTransStatus, metres, feet, fathoms);
}

QMX_Status nm_GetDepthsToKeel(const NmeaDB *db, double *metres, double *feet, double *fathoms)
{
  return GetDepth(db->depthKeel, db->depthKeelStatus, metres, feet, fathoms);
}

QMX_Status nm_GetDepthsToSurf(const NmeaDB *db, double *metres, double *feet, double *fathoms)
{
  return GetDepth(db->depthSurf, db->depthSurfStatus, metres, feet, fathoms);
}

QMX_Status nm_GetWaterTemp(const NmeaDB *db, double *celsius)
{
  *celsius = db->waterTemp;
  return db->waterTempStatus;
}

// Returns QMX_SUCCESS even when no satellites were received, unlike the getters that return a
// status. Validity is in the status of each entry in the copied block.
QMX_Status nm_GetSatellites(const NmeaDB *db, SatellitesInView *sats)
{
  *sats = db->satsInView;
  return QMX_SUCCESS;
}

// The result says nothing about validity here either; the caller has to look inside the copied
// struct.
QMX_Status nm_GetPRNSats(const NmeaDB *db, ActiveSatellites *sats)
{
  *sats = db->activeSats;
  return QMX_SUCCESS;
}

QMX_Status nm_GetFixMode(const NmeaDB *db, char *mode)
{
  *mode = db->fixMode;
  return db->fixModeStatus;
}

QMX_Status nm_GetTrueWindDir(const NmeaDB *db, double *direction)
{
  *direction = db->trueWindDir;
  return db->trueWindDirStatus;
}

QMX_Status nm_GetMagWindDir(const NmeaDB *db, double *direction)
{
  *direction = db->magWindDir;
  return db->magWindDirStatus;
}

// Counterpart of GetDepth for the wind speeds, which are stored in three units under one status.
static QMX_Status GetSpeed3(const NmeaSpeed3 &s, QMX_Status st, double *knots, double *kmh, double *ms)
{
  *knots = s.knots;
  *kmh = s.kmh;
  *ms = s.ms;
  return st;
}

QMX_Status nm_GetWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms)
{
  return GetSpeed3(db->windSpeed, db->windSpeedStatus, knots, kmh, ms);
}

QMX_Status nm_GetTrueWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms)
{
  return GetSpeed3(db->trueWindSpeed, db->trueWindSpeedStatus, knots, kmh, ms);
}

QMX_Status nm_GetTrueWindAngle(const NmeaDB *db, double *angle)
{
  *angle = db->trueWindAngle;
  return db->trueWindAngleStatus;
}

QMX_Status nm_GetRelWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms)
{
  return GetSpeed3(db->relWindSpeed, db->relWindSpeedStatus, knots, kmh, ms);
}

QMX_Status nm_GetRelWindAngle(const NmeaDB *db, double *angle)
{
  *angle = db->relWindAngle;
  return db->relWindAngleStatus;
}

QMX_Status nm_GetTrueCurrSet(const NmeaDB *db, double *set)
{
  *set = db->trueCurrSet;
  return db->trueCurrSetStatus;
}

QMX_Status nm_GetMagCurrSet(const NmeaDB *db, double *set)
{
  *set = db->magCurrSet;
  return db->magCurrSetStatus;
}

// The two values are stored side by side under one status.
QMX_Status nm_GetCurrentDrift(const NmeaDB *db, double *drift1, double *drift2)
{
  *drift1 = db->currDrift[0];
  *drift2 = db->currDrift[1];
  return db->currDriftStatus;
}

QMX_Status nm_GetTotalDistance(const NmeaDB *db, double *distance)
{
  *distance = db->totalDistance;
  return db->totalDistanceStatus;
}

QMX_Status nm_GetPartialDistance(const NmeaDB *db, double *distance)
{
  *distance = db->partialDistance;
  return db->partialDistanceStatus;
}

QMX_Status nm_GetAntennaAltitude(const NmeaDB *db, double *metres)
{
  *metres = db->antennaAltitude;
  return db->antennaAltitudeStatus;
}

// The sentence copies skip group 41, so a record that was initialised and then filled only by them
// still gives 'A' with NM_NEVER.
QMX_Status nm_GetModeIndicator(const NmeaDB *db, char *mode)
{
  *mode = db->modeIndicator;
  return db->modeIndicatorStatus;
}

QMX_Status nm_GetDiffGPSAge(const NmeaDB *db, double *seconds)
{
  *seconds = db->diffAge;
  return db->diffAgeStatus;
}

QMX_Status nm_GetDiffStationID(const NmeaDB *db, int32_t *station)
{
  *station = db->diffStation;
  return db->diffStationStatus;
}

// The caller's buffer needs room for 5 characters: up to four from the record plus the terminator.
QMX_Status nm_GetLocalDatumCode(const NmeaDB *db, char *code)
{
  // Four characters without terminator in the record: code and letter.
  int n = 0;
  // The count is tested before the character, so a full field is not read past its fourth
  // character. With "W84" and a zero the loop stops at n = 3; with "W84A" it stops at n = 4.
  while (n < 4 && db->localDatum[n] != '\0') {
    code[n] = db->localDatum[n];
    n++;
  }
  // After a reset the field is all zeros, so the caller gets an empty string.
  code[n] = '\0';
  return db->localDatumStatus;
}

// Works on bare satellite blocks instead of a record, copying the counters along with the entries
// so that they stay consistent.
QMX_Status nm_SetSatsInfo(const SatellitesInView *src, SatellitesInView *dst)
{
  *dst = *src;
  return QMX_SUCCESS;
}
