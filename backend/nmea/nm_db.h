// NmeaDB: the decoded values of the 19 input sentences, as held in every
// NMEA page (input, private, output and back-end pages), with its
// initialisation, the per-sentence copy and reset operations and the
// getters.
//
// Every value group is followed by a status word: NM_VALID (set by the last
// decoded sentence), NM_EMPTY (field absent or empty), NM_INVALID (present
// but out of range or with a wrong letter), NM_NEVER (never received, also
// after a reset). Values keep what the last valid decode wrote; only the
// status says whether they may be used. The record has no lock of its own:
// callers hold the lock of the page that contains it.
//
//   double lat, lon;
//   if (nm_GetShipPosition(&page->db, &lat, &lon) == NM_VALID) ...
//
// Byte layout: 4-byte aligned, doubles stored most significant 32-bit word
// first (NmeaDouble); the fishfinder writes the depth below transducer at
// byte 228 and the water temperature at byte 312.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/utilities/qmx_status.h"

// Status words of the value groups.
enum : QMX_Status {
  NM_VALID = 0x80000000u,
  NM_EMPTY = 0x10000830u,
  NM_INVALID = 0x10000831u,
  NM_NEVER = 0x10000832u,
};

// A double as our records store it: the most significant 32-bit word of
// its IEEE bits first, each word in the machine's (little-endian) order.
struct NmeaDouble {
  uint32_t hi;
  uint32_t lo;

  NmeaDouble &operator=(double v)
  {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    hi = (uint32_t)(bits >> 32);
    lo = (uint32_t)bits;
    return *this;
  }
  operator double() const
  {
    uint64_t bits = ((uint64_t)hi << 32) | lo;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
};
static_assert(sizeof(NmeaDouble) == 8 && alignof(NmeaDouble) == 4);

struct NmeaTime {
  uint32_t hours;
  uint8_t minutes;
  uint8_t seconds;
};
static_assert(sizeof(NmeaTime) == 8);

struct NmeaDate {
  uint8_t day;
  uint8_t month;
  uint8_t year;  // within the century
};
static_assert(sizeof(NmeaDate) == 3);

enum { NM_MAX_SATELLITES = 12 };

struct SatInView {
  int32_t elevation;  // degrees 0-90
  int32_t azimuth;    // degrees 0-359
  int32_t snr;        // 0-99
  int32_t number;     // 0-99
  QMX_Status status;
};

struct SatellitesInView {
  SatInView sat[NM_MAX_SATELLITES];
  int32_t nextEntry;      // index of the next entry to fill
  int32_t inView;         // satellites in view
  int32_t totalMessages;  // GSV messages of the cycle
  int32_t lastMessage;    // number of the last message taken
};
static_assert(sizeof(SatellitesInView) == 256);

struct ActiveSatellites {
  int32_t number[NM_MAX_SATELLITES];
  int32_t count;
  QMX_Status status;
};
static_assert(sizeof(ActiveSatellites) == 56);

// Three speeds or depths of one group.
struct NmeaSpeed2 {
  NmeaDouble knots, kmh;
};
struct NmeaSpeed3 {
  NmeaDouble knots, kmh, ms;
};
struct NmeaDepth {
  NmeaDouble metres, feet, fathoms;
};

struct NmeaDB {
  NmeaTime utcTime;
  QMX_Status utcTimeStatus;  //  1 ZDA
  NmeaDate utcDate;
  QMX_Status utcDateStatus;  //  2 ZDA, RMC
  NmeaTime fixTime;
  QMX_Status fixTimeStatus;  //  3
  NmeaDouble trueCog;
  QMX_Status trueCogStatus;  //  4
  NmeaDouble magCog;
  QMX_Status magCogStatus;  //  5
  NmeaSpeed2 sog;
  QMX_Status sogStatus;  //  6
  NmeaSpeed2 waterSpeed;
  QMX_Status waterSpeedStatus;  //  7 VHW
  NmeaDouble trueHeading;
  QMX_Status trueHeadingStatus;  //  8 VHW
  NmeaDouble magHeading;
  QMX_Status magHeadingStatus;  //  9 VHW, HDM
  NmeaDouble hdop;
  QMX_Status hdopStatus;  // 10
  NmeaDouble pdop;
  QMX_Status pdopStatus;  // 11 GSA
  NmeaDouble vdop;
  QMX_Status vdopStatus;  // 12 GSA
  char gpsQuality;
  QMX_Status gpsQualityStatus;  // 13 GGA
  NmeaDouble magVar;
  QMX_Status magVarStatus;  // 14 east positive
  uint32_t satsInUse;
  QMX_Status satsInUseStatus;  // 15 GGA, GNS
  char rmaStatus;
  QMX_Status rmaStatusStatus;  // 16
  char rmcStatus;
  QMX_Status rmcStatusStatus;  // 17
  char gllStatus;
  QMX_Status gllStatusStatus;  // 18
  NmeaDouble latitude;         // 19 north +
  NmeaDouble longitude;
  QMX_Status positionStatus;  //    east +
  NmeaDepth depthTrans;
  QMX_Status depthTransStatus;  // 20
  NmeaDepth depthKeel;
  QMX_Status depthKeelStatus;  // 21
  NmeaDepth depthSurf;
  QMX_Status depthSurfStatus;  // 22
  NmeaDouble waterTemp;
  QMX_Status waterTempStatus;   // 23 deg C
  SatellitesInView satsInView;  // 24 GSV
  ActiveSatellites activeSats;  // 25 GSA
  char gsaSelection;
  QMX_Status gsaSelectionStatus;  // 26 'A' / 'M'
  char fixMode;
  QMX_Status fixModeStatus;  // 27 '1'-'3'
  NmeaDouble trueWindDir;
  QMX_Status trueWindDirStatus;  // 28
  NmeaDouble magWindDir;
  QMX_Status magWindDirStatus;  // 29
  NmeaSpeed3 windSpeed;
  QMX_Status windSpeedStatus;  // 30
  NmeaSpeed3 trueWindSpeed;
  QMX_Status trueWindSpeedStatus;  // 31 MWV
  NmeaDouble trueWindAngle;
  QMX_Status trueWindAngleStatus;  // 32 MWV
  NmeaSpeed3 relWindSpeed;
  QMX_Status relWindSpeedStatus;  // 33 MWV, VWR
  NmeaDouble relWindAngle;
  QMX_Status relWindAngleStatus;  // 34 port -
  NmeaDouble trueCurrSet;
  QMX_Status trueCurrSetStatus;  // 35
  NmeaDouble magCurrSet;
  QMX_Status magCurrSetStatus;  // 36
  NmeaDouble currDrift[2];
  QMX_Status currDriftStatus;  // 37
  NmeaDouble totalDistance;
  QMX_Status totalDistanceStatus;  // 38
  NmeaDouble partialDistance;
  QMX_Status partialDistanceStatus;  // 39
  NmeaDouble antennaAltitude;
  QMX_Status antennaAltitudeStatus;  // 40 metres
  char modeIndicator;
  QMX_Status modeIndicatorStatus;  // 41
  NmeaDouble dptMaxRange;
  QMX_Status dptMaxRangeStatus;  // 42 metres
  NmeaDouble diffAge;
  QMX_Status diffAgeStatus;  // 43 seconds
  int32_t diffStation;
  QMX_Status diffStationStatus;  // 44
  char localDatum[4];
  QMX_Status localDatumStatus;  // 45 code + letter
  char refDatum[4];
  QMX_Status refDatumStatus;  // 46 code + NUL
  NmeaDouble datumOffset[2];
  QMX_Status datumOffsetStatus;  // 47 lat, lon
  NmeaDouble datumAltOffset;
  QMX_Status datumAltOffsetStatus;  // 48 metres
};
static_assert(alignof(NmeaDB) == 4);
static_assert(offsetof(NmeaDB, depthTrans) == 228);
static_assert(offsetof(NmeaDB, depthTransStatus) == 252);
static_assert(offsetof(NmeaDB, waterTemp) == 312);
static_assert(offsetof(NmeaDB, waterTempStatus) == 320);

// ---- Initialisation and whole-record copy --------------------------------

// Every group to its initial value, every status word NM_NEVER.
QMX_Status nm_InitStruct(NmeaDB *db);
QMX_Status nm_InitializeStructures(NmeaDB *db);
QMX_Status nm_CopyData(const NmeaDB *src, NmeaDB *dst);

// ---- Per-sentence copy (groups the sentence's decoder writes) -------------

QMX_Status nm_CopyRMAFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyRMCFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyGGAFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyGLLFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyDBKFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyDBSFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyDBTFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyDPTFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyMTWFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyVTGFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyZDAFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyGSVFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyGSAFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyVWRFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyMWVFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyVHWFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyGNSFields(const NmeaDB *src, NmeaDB *dst);
QMX_Status nm_CopyDTMFields(const NmeaDB *src, NmeaDB *dst);

// ---- Per-sentence reset (the same groups back to never received) ---------

QMX_Status nm_ResetRMAFields(NmeaDB *db);
QMX_Status nm_ResetRMCFields(NmeaDB *db);
QMX_Status nm_ResetGGAFields(NmeaDB *db);
QMX_Status nm_ResetGLLFields(NmeaDB *db);
QMX_Status nm_ResetDBKFields(NmeaDB *db);
QMX_Status nm_ResetDBSFields(NmeaDB *db);
QMX_Status nm_ResetDBTFields(NmeaDB *db);
QMX_Status nm_ResetDPTFields(NmeaDB *db);
QMX_Status nm_ResetMTWFields(NmeaDB *db);
QMX_Status nm_ResetVTGFields(NmeaDB *db);
QMX_Status nm_ResetZDAFields(NmeaDB *db);
QMX_Status nm_ResetGSVFields(NmeaDB *db);
QMX_Status nm_ResetGSAFields(NmeaDB *db);
QMX_Status nm_ResetVWRFields(NmeaDB *db);
QMX_Status nm_ResetMWVFields(NmeaDB *db);
QMX_Status nm_ResetVHWFields(NmeaDB *db);
QMX_Status nm_ResetHDMFields(NmeaDB *db);
QMX_Status nm_ResetGNSFields(NmeaDB *db);
QMX_Status nm_ResetDTMFields(NmeaDB *db);

// ---- Getters: the group's values, result its status word ----------------

QMX_Status nm_GetUTCTime(const NmeaDB *db, NmeaTime *time);
QMX_Status nm_GetUTCDate(const NmeaDB *db, uint8_t *day, uint8_t *month, uint8_t *year);
QMX_Status nm_GetFixTime(const NmeaDB *db, NmeaTime *time);
QMX_Status nm_GetTrueCOG(const NmeaDB *db, double *course);
QMX_Status nm_GetMagCOG(const NmeaDB *db, double *course);
QMX_Status nm_GetSOG(const NmeaDB *db, double *knots, double *kmh);
QMX_Status nm_GetWaterSpeed(const NmeaDB *db, double *knots, double *kmh);
QMX_Status nm_GetTrueHeading(const NmeaDB *db, double *heading);
QMX_Status nm_GetMagHeading(const NmeaDB *db, double *heading);
QMX_Status nm_GetGPSQI(const NmeaDB *db, char *quality);
QMX_Status nm_GetMagVar(const NmeaDB *db, double *variation);
QMX_Status nm_GetNumSat(const NmeaDB *db, uint32_t *satellites);
QMX_Status nm_GetRMAStatus(const NmeaDB *db, char *status);
QMX_Status nm_GetRMCStatus(const NmeaDB *db, char *status);
QMX_Status nm_GetGLLStatus(const NmeaDB *db, char *status);
QMX_Status nm_GetShipPosition(const NmeaDB *db, double *latitude, double *longitude);
QMX_Status nm_GetDepthsToTrans(const NmeaDB *db, double *metres, double *feet, double *fathoms);
QMX_Status nm_GetDepthsToKeel(const NmeaDB *db, double *metres, double *feet, double *fathoms);
QMX_Status nm_GetDepthsToSurf(const NmeaDB *db, double *metres, double *feet, double *fathoms);
QMX_Status nm_GetWaterTemp(const NmeaDB *db, double *celsius);
// The whole block; result always NM_VALID (each entry has its own status).
QMX_Status nm_GetSatellites(const NmeaDB *db, SatellitesInView *sats);
// The whole block with its status word; result always NM_VALID.
QMX_Status nm_GetPRNSats(const NmeaDB *db, ActiveSatellites *sats);
QMX_Status nm_GetFixMode(const NmeaDB *db, char *mode);
QMX_Status nm_GetTrueWindDir(const NmeaDB *db, double *direction);
QMX_Status nm_GetMagWindDir(const NmeaDB *db, double *direction);
QMX_Status nm_GetWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms);
QMX_Status nm_GetTrueWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms);
QMX_Status nm_GetTrueWindAngle(const NmeaDB *db, double *angle);
QMX_Status nm_GetRelWindSpeed(const NmeaDB *db, double *knots, double *kmh, double *ms);
QMX_Status nm_GetRelWindAngle(const NmeaDB *db, double *angle);
QMX_Status nm_GetTrueCurrSet(const NmeaDB *db, double *set);
QMX_Status nm_GetMagCurrSet(const NmeaDB *db, double *set);
QMX_Status nm_GetCurrentDrift(const NmeaDB *db, double *drift1, double *drift2);
QMX_Status nm_GetTotalDistance(const NmeaDB *db, double *distance);
QMX_Status nm_GetPartialDistance(const NmeaDB *db, double *distance);
QMX_Status nm_GetAntennaAltitude(const NmeaDB *db, double *metres);
QMX_Status nm_GetModeIndicator(const NmeaDB *db, char *mode);
QMX_Status nm_GetDiffGPSAge(const NmeaDB *db, double *seconds);
QMX_Status nm_GetDiffStationID(const NmeaDB *db, int32_t *station);
// The local datum code and subdivision letter as a text; `code` needs 5 bytes.
QMX_Status nm_GetLocalDatumCode(const NmeaDB *db, char *code);

// Copies one whole satellites-in-view block; NM_VALID.
QMX_Status nm_SetSatsInfo(const SatellitesInView *src, SatellitesInView *dst);
