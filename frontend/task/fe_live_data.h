// The values the front end keeps from the navigation engine's data bodies
// (fix, signal quality, satellites, sensors, time, navigation, wind, sensor
// box, barometer log, AIS targets), each with its own valid word (1 once
// written). Filled by the ANSWER handlers of fe_bedata.h in the front-end
// task; the data windows read them from FrontEndDB::live.
//
//   const FeLiveData &v = fe_GetFrontendDB()->live;
//   if (v.cogValid) ... v.cog ...
#pragma once

#include <cstdint>

#include "backend/ais/ais_target.h"

// One entry of the front end's AIS target table: the target as the engine's
// pool holds it, with the time and date it was taken.
struct FeAisTarget {
  aisTargetINFO info;
  double receivedTime;  // HHMMSS of the front end's clock
  double receivedDate;  // DDMMYY
};
enum { FE_AIS_TARGETS = NUM_TARGETS };

// The barometer window's pressure graph, from the barometric log.
enum { FE_PRESSURE_SAMPLES = 105 };
struct FePressureGraph {
  int32_t logState;    // 2 once a log was stored
  int32_t drawnState;  // 2: to be drawn again
  double date, time;   // DDMMYY, HHMMSS of the log
  int32_t dateValid, timeValid;
  double sample[FE_PRESSURE_SAMPLES];  // hPa
  uint8_t marker[FE_PRESSURE_SAMPLES];
  int32_t current;  // index of the sample marked 1, -1 none
};

struct FeLiveData {
  // Fix.
  double latitude, longitude;  // degrees, latitude held within -60..75
  int32_t latValid, lonValid;
  double cog, sog;  // filtered
  int32_t cogValid, sogValid;
  int32_t firstCog, firstSog;  // 1 until the first value was taken
  double magVar;
  int32_t magVarValid;
  double altitude;
  int32_t altitudeValid;
  // Signal quality.
  int32_t satsInUse, satsInUseValid;
  double hdop;
  int32_t hdopValid;
  int32_t gpsQuality, gpsQualityValid;
  char fixMode;  // '3' a three-dimensional fix
  int32_t fixModeValid;
  // Set when a fix sentence (GGA) or a mode sentence (GSA) arrived; the
  // satellites page clears them once it has shown the fix line.
  int32_t ggaArrived, gsaArrived;
  // Sensors.
  double waterTemp, depth;  // -1000.0 and -1.0 when not given
  int32_t waterTempValid, depthValid;
  // Time.
  int32_t dateValid, timeValid;
  int32_t dateReceived, timeReceived;  // the last time message carried them
  // Usual and special navigation.
  double bod, rng, brg, ttg;  // ttg HHMMSS, -1.0 not available
  int32_t bodValid, rngValid, brgValid, ttgValid;
  double cmg, smg, wcv, hts, prxDist;
  int32_t cmgValid, smgValid, wcvValid, htsValid, prxDistValid;
  int32_t runwayAlarmState;  // 1 armed, 2 raised
  // Sensor box.
  double boxAltitude, magHeading, pressure, baroAltitude, pitch, roll;
  int32_t weather, compassCalib;
  int32_t boxAltitudeValid, magHeadingValid, pressureValid, weatherValid;
  int32_t baroAltitudeValid, pitchValid, rollValid, compassCalibValid;
  // Barometer log and AIS targets.
  FePressureGraph pressureGraph;
  FeAisTarget ais[FE_AIS_TARGETS];
};
