// The ANSWER queue message (BackEndDataMsg) and its data bodies, kinds
// 0-13, as the navigation engine sends them to the front end (the
// fishfinder sends kind-3 bodies in the same format).
//
// Every value of a body is followed, after all the values, by its validity
// flag: 1 valid, 0 not valid. Doubles are stored most significant word
// first. Bytes a body does not list are undefined.
//
//   BackEndDataMsg m;  // received from QMX_QUEUE_ANSWER
//   if (m.kind == BE_KIND_FIX && m.body.fix.latFlag) lat = m.body.fix.latitude;
#pragma once

#include <cstddef>
#include <cstdint>

#include "backend/engine/be_navdata.h"
#include "backend/nmea/nm_db.h"
#include "kernel/utilities/ut_double.h"

enum BackEndDataKind : uint32_t {
  BE_KIND_FIX = 0,
  BE_KIND_SIGNAL_QUALITY = 1,
  BE_KIND_SATELLITES = 2,
  BE_KIND_SENSOR = 3,
  BE_KIND_TIME = 4,
  BE_KIND_VHW = 5,
  BE_KIND_USUAL_NAV = 6,
  BE_KIND_SPECIAL_NAV = 7,
  BE_KIND_MWD_WIND = 8,
  BE_KIND_TRUE_REL_WIND = 9,
  BE_KIND_FLOW = 10,
  BE_KIND_SENSOR_BOX = 11,
  BE_KIND_BAROMETRIC_LOG = 12,
  BE_KIND_AIS = 13,
  BE_KIND_COUNT = 14
};

struct FixBody {                     // kind 0
  StoredDouble latitude, longitude;  // degrees, GPS trim applied
  StoredDouble cog;                  // degrees true
  StoredDouble sog;                  // knots
  StoredDouble magVar;
  StoredDouble altitude;  // antenna altitude
  uint32_t latFlag, lonFlag, cogFlag, sogFlag, magVarFlag, altitudeFlag;
};
static_assert(offsetof(FixBody, altitude) == 40 && offsetof(FixBody, latFlag) == 48 &&
              offsetof(FixBody, altitudeFlag) == 68);

struct SignalQualityBody {  // kind 1
  uint32_t satsInUse;
  StoredDouble hdop;
  char ggaQuality, rmaStatus, rmcStatus, gllStatus, fixMode;
  uint32_t satsFlag, hdopFlag, ggaFlag, rmaFlag, rmcFlag, gllFlag, fixModeFlag;
};
static_assert(offsetof(SignalQualityBody, hdop) == 4 && offsetof(SignalQualityBody, ggaQuality) == 12 &&
              offsetof(SignalQualityBody, fixMode) == 16 && offsetof(SignalQualityBody, satsFlag) == 20 &&
              offsetof(SignalQualityBody, fixModeFlag) == 44);

struct SatelliteBody {  // kind 2, one message per satellite
  int32_t sequence;     // in the snapshot, from 1
  int32_t inView;
  int32_t number, elevation, azimuth, snr;
  int32_t used;                       // 1 when in the snapshot's active-satellite list
  uint32_t sequenceFlag, inViewFlag;  // always 1
  uint32_t numberFlag, elevationFlag, azimuthFlag, snrFlag, usedFlag;
};
static_assert(offsetof(SatelliteBody, used) == 24 && offsetof(SatelliteBody, sequenceFlag) == 28 &&
              offsetof(SatelliteBody, usedFlag) == 52);

struct SensorBody {  // kind 3
  StoredDouble waterTemp;
  StoredDouble depthTrans, depthKeel, depthSurf;  // metres
  uint32_t waterTempFlag, depthTransFlag, depthKeelFlag, depthSurfFlag;
};
static_assert(offsetof(SensorBody, waterTempFlag) == 32 && offsetof(SensorBody, depthSurfFlag) == 44);

struct TimeBody {  // kind 4
  NmeaDate date;
  NmeaTime utcTime;
  NmeaTime fixTime;
  uint32_t dateFlag, utcTimeFlag, fixTimeFlag;
};
static_assert(offsetof(TimeBody, utcTime) == 4 && offsetof(TimeBody, utcTime.minutes) == 8 &&
              offsetof(TimeBody, fixTime) == 12 && offsetof(TimeBody, dateFlag) == 20 &&
              offsetof(TimeBody, fixTimeFlag) == 28);

struct VhwBody {  // kind 5
  StoredDouble waterSpeed, trueHeading, magHeading;
  uint32_t waterSpeedFlag, trueHeadingFlag, magHeadingFlag;
};
static_assert(offsetof(VhwBody, waterSpeedFlag) == 24 && offsetof(VhwBody, magHeadingFlag) == 32);

struct UsualNavBody {  // kind 6
  StoredDouble bod, rng, brg, xte;
  NavTime ttg;
  uint32_t rngFlag, brgFlag, bodFlag, xteFlag, ttgFlag;
};
static_assert(offsetof(UsualNavBody, ttg) == 32 && offsetof(UsualNavBody, ttg.minutes) == 36 &&
              offsetof(UsualNavBody, rngFlag) == 40 && offsetof(UsualNavBody, ttgFlag) == 56);

struct SpecialNavBody {  // kind 7
  StoredDouble cmg, smg, wcv, hts, prxDist;
  uint32_t cmgFlag, smgFlag, wcvFlag, htsFlag, prxDistFlag;
};
static_assert(offsetof(SpecialNavBody, cmgFlag) == 40 && offsetof(SpecialNavBody, prxDistFlag) == 56);

struct MwdWindBody {  // kind 8
  StoredDouble trueDir, magDir, speed;
  uint32_t trueDirFlag, magDirFlag, speedFlag;
};
static_assert(offsetof(MwdWindBody, trueDirFlag) == 24 && offsetof(MwdWindBody, speedFlag) == 32);

struct TrueRelWindBody {  // kind 9
  StoredDouble trueSpeed, trueDir, trueAngle;
  StoredDouble relSpeed, relAngle;
  uint32_t trueSpeedFlag, trueDirFlag, trueAngleFlag;
  uint32_t relSpeedFlag, relAngleFlag;
};
static_assert(offsetof(TrueRelWindBody, relSpeed) == 24 && offsetof(TrueRelWindBody, trueSpeedFlag) == 40 &&
              offsetof(TrueRelWindBody, relAngleFlag) == 56);

struct FlowBody {  // kind 10
  StoredDouble trueSet, magSet, drift;
  uint32_t trueSetFlag, magSetFlag, driftFlag;
};
static_assert(offsetof(FlowBody, trueSetFlag) == 24 && offsetof(FlowBody, driftFlag) == 32);

struct SensorBoxBody {  // kind 11, box values in hundredths
  int32_t altitude;     // HPA
  StoredDouble magHeading;
  int32_t pressure;  // BDA
  int32_t weather;   // 1-5
  int32_t baroAltitude;
  int32_t pitch, roll;   // PRA
  int32_t compassCalib;  // 1 or 2
  uint32_t altitudeFlag, magHeadingFlag, pressureFlag, weatherFlag;
  uint32_t baroAltitudeFlag, pitchFlag, rollFlag, compassCalibFlag;
};
static_assert(offsetof(SensorBoxBody, magHeading) == 4 && offsetof(SensorBoxBody, pressure) == 12 &&
              offsetof(SensorBoxBody, compassCalib) == 32 && offsetof(SensorBoxBody, altitudeFlag) == 36 &&
              offsetof(SensorBoxBody, compassCalibFlag) == 64);

enum { BE_LOG_RECORDS = 105 };

struct BarometricLogBody {  // kind 12
  uint8_t date[3];          // day, month, year as the box sends them
  struct {
    int32_t hours;
    uint8_t minutes, seconds;
  } time;
  int32_t total;                        // strings of the log
  int32_t record[BE_LOG_RECORDS];       // pressures, hundredths, record 0 first
  uint8_t recordValid[BE_LOG_RECORDS];  // 1 valid, 0 not
  uint8_t unused[7];
  uint32_t dateFlag, timeFlag, totalFlag;
};
static_assert(offsetof(BarometricLogBody, time) == 4 && offsetof(BarometricLogBody, time.minutes) == 8 &&
              offsetof(BarometricLogBody, total) == 12 && offsetof(BarometricLogBody, record) == 16 &&
              offsetof(BarometricLogBody, recordValid) == 436 && offsetof(BarometricLogBody, dateFlag) == 548 &&
              offsetof(BarometricLogBody, totalFlag) == 556);

union BackEndDataBody {
  uint8_t bytes[560];
  FixBody fix;
  SignalQualityBody signalQuality;
  SatelliteBody satellite;
  SensorBody sensor;
  TimeBody time;
  VhwBody vhw;
  UsualNavBody usualNav;
  SpecialNavBody specialNav;
  MwdWindBody mwdWind;
  TrueRelWindBody trueRelWind;
  FlowBody flow;
  SensorBoxBody sensorBox;
  BarometricLogBody barometricLog;
};
static_assert(sizeof(BackEndDataBody) == 560 && alignof(BackEndDataBody) == 4);

struct BackEndDataMsg {
  uint32_t type;  // always 1
  uint32_t kind;  // BackEndDataKind
  BackEndDataBody body;
};
static_assert(sizeof(BackEndDataMsg) == 4 + 564 && offsetof(BackEndDataMsg, body) == 8);
