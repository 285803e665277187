// Recorded logs against their checked expected output: for every line, the
// check result, the decoder result and each value group the line changed.
// The expected files were checked value by value against an independent
// NMEA decoder (positions, times, dates, speeds, courses, dilutions,
// satellites, headings, depths, temperatures, wind angles); the only
// differences are this system's own rules (ZDA seconds rounded; the first
// depth unit present decides and the others are converted from it).
// A change that alters an expected file says why in its commit.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "backend/nmea/nm_decode.h"
#include "backend/nmea/nm_sentence.h"
#include "backend/nmea/tests/nm_test_logs.h"

namespace {

// Twelve significant digits hide differences in the last bits of a double, and %g drops trailing
// zeros, so 10.0 prints as "10". Another format would alter the expected texts.
std::string F(double v)
{
  char b[64];
  snprintf(b, sizeof b, "%.12g", v);
  return b;
}

// A valid status adds nothing, so only the exceptions are marked; "(?)" makes a value outside the
// four known statuses visible in the output.
std::string St(QMX_Status s)
{
  switch (s) {
  case NM_VALID: return "";
  case NM_EMPTY: return "(empty)";
  case NM_INVALID: return "(invalid)";
  case NM_NEVER: return "(never)";
  default: return "(?)";
  }
}

std::string T(const NmeaTime &t)
{
  char b[32];
  snprintf(b, sizeof b, "%02u:%02u:%02u", t.hours, t.minutes, t.seconds);
  return b;
}

// Each decoded group as a text: values and status.
const std::pair<const char *, std::function<std::string(const NmeaDB &)>> kGroups[] = {
    {"utc", [](const NmeaDB &d) { return T(d.utcTime) + St(d.utcTimeStatus); }},
    {"date",
     [](const NmeaDB &d) {
       // to_string writes plain numbers without leading zeros, and the record keeps a two-digit
       // year: 1 June 2011 becomes "1/6/11".
       return std::to_string(d.utcDate.day) + "/" + std::to_string(d.utcDate.month) + "/" +
              std::to_string(d.utcDate.year) + St(d.utcDateStatus);
     }},
    {"fix", [](const NmeaDB &d) { return T(d.fixTime) + St(d.fixTimeStatus); }},
    {"cog", [](const NmeaDB &d) { return F(d.trueCog) + St(d.trueCogStatus); }},
    {"mcog", [](const NmeaDB &d) { return F(d.magCog) + St(d.magCogStatus); }},
    {"sog", [](const NmeaDB &d) { return F(d.sog.knots) + "," + F(d.sog.kmh) + St(d.sogStatus); }},
    {"stw", [](const NmeaDB &d) { return F(d.waterSpeed.knots) + "," + F(d.waterSpeed.kmh) + St(d.waterSpeedStatus); }},
    {"hdt", [](const NmeaDB &d) { return F(d.trueHeading) + St(d.trueHeadingStatus); }},
    {"hdm", [](const NmeaDB &d) { return F(d.magHeading) + St(d.magHeadingStatus); }},
    {"hdop", [](const NmeaDB &d) { return F(d.hdop) + St(d.hdopStatus); }},
    {"pdop", [](const NmeaDB &d) { return F(d.pdop) + St(d.pdopStatus); }},
    {"vdop", [](const NmeaDB &d) { return F(d.vdop) + St(d.vdopStatus); }},
    {"qi", [](const NmeaDB &d) { return std::string(1, d.gpsQuality) + St(d.gpsQualityStatus); }},
    {"var", [](const NmeaDB &d) { return F(d.magVar) + St(d.magVarStatus); }},
    {"sats", [](const NmeaDB &d) { return std::to_string(d.satsInUse) + St(d.satsInUseStatus); }},
    {"rma", [](const NmeaDB &d) { return std::string(1, d.rmaStatus) + St(d.rmaStatusStatus); }},
    {"rmc", [](const NmeaDB &d) { return std::string(1, d.rmcStatus) + St(d.rmcStatusStatus); }},
    {"gll", [](const NmeaDB &d) { return std::string(1, d.gllStatus) + St(d.gllStatusStatus); }},
    {"pos", [](const NmeaDB &d) { return F(d.latitude) + "," + F(d.longitude) + St(d.positionStatus); }},
    {"dbt",
     [](const NmeaDB &d) {
       // Three units are printed because a sentence may give only one and the others are then
       // converted from it; the text shows both the reading and the conversion.
       return F(d.depthTrans.metres) + "," + F(d.depthTrans.feet) + "," + F(d.depthTrans.fathoms) +
              St(d.depthTransStatus);
     }},
    {"dbk", [](const NmeaDB &d) { return F(d.depthKeel.metres) + St(d.depthKeelStatus); }},
    {"dbs", [](const NmeaDB &d) { return F(d.depthSurf.metres) + St(d.depthSurfStatus); }},
    {"mtw", [](const NmeaDB &d) { return F(d.waterTemp) + St(d.waterTempStatus); }},
    {"gsv",
     [](const NmeaDB &d) {
       const SatellitesInView &s = d.satsInView;
       // Header of the block: last message/total, then entries stored of satellites announced. A
       // full cycle of three messages with 11 satellites starts "3/3 11 of 11:".
       std::string r = std::to_string(s.lastMessage) + "/" + std::to_string(s.totalMessages) + " " +
                       std::to_string(s.nextEntry) + " of " + std::to_string(s.inView) + ":";
       // Slots behind nextEntry are printed as well, so anything left there from an earlier cycle
       // is part of the comparison.
       for (const SatInView &e : s.sat) {
         // An entry reads number/elevation/azimuth/signal strength, for example "3/41/50/46",
         // which is the order of the sentence and not of the struct.
         r += " " + std::to_string(e.number) + "/" + std::to_string(e.elevation) + "/" + std::to_string(e.azimuth) +
              "/" + std::to_string(e.snr) + St(e.status);
       }
       return r;
     }},
    {"gsa",
     [](const NmeaDB &d) {
       std::string r = std::to_string(d.activeSats.count) + ":";
       // Stops at the count, because the slots behind it may still hold numbers of an earlier
       // sentence.
       for (int i = 0; i < d.activeSats.count; i++) r += " " + std::to_string(d.activeSats.number[i]);
       return r + St(d.activeSats.status) + " " + d.gsaSelection + St(d.gsaSelectionStatus) + " " + d.fixMode +
              St(d.fixModeStatus);
     }},
    {"tws", [](const NmeaDB &d) { return F(d.trueWindSpeed.knots) + St(d.trueWindSpeedStatus); }},
    {"twa", [](const NmeaDB &d) { return F(d.trueWindAngle) + St(d.trueWindAngleStatus); }},
    {"rws",
     [](const NmeaDB &d) {
       return F(d.relWindSpeed.knots) + "," + F(d.relWindSpeed.kmh) + "," + F(d.relWindSpeed.ms) +
              St(d.relWindSpeedStatus);
     }},
    {"rwa", [](const NmeaDB &d) { return F(d.relWindAngle) + St(d.relWindAngleStatus); }},
    {"alt", [](const NmeaDB &d) { return F(d.antennaAltitude) + St(d.antennaAltitudeStatus); }},
    {"mode", [](const NmeaDB &d) { return std::string(1, d.modeIndicator) + St(d.modeIndicatorStatus); }},
    {"range", [](const NmeaDB &d) { return F(d.dptMaxRange) + St(d.dptMaxRangeStatus); }},
    {"age", [](const NmeaDB &d) { return F(d.diffAge) + St(d.diffAgeStatus); }},
    {"station", [](const NmeaDB &d) { return std::to_string(d.diffStation) + St(d.diffStationStatus); }},
    {"datum",
     [](const NmeaDB &d) {
       // Four characters and a NUL; the getter terminates the code, which the record itself does
       // not.
       char code[5];
       QMX_Status s = nm_GetLocalDatumCode(&d, code);
       return std::string(code) + St(s) + " " + std::string(d.refDatum) + St(d.refDatumStatus) + " " +
              F(d.datumOffset[0]) + "," + F(d.datumOffset[1]) + St(d.datumOffsetStatus) + " " + F(d.datumAltOffset) +
              St(d.datumAltOffsetStatus);
     }},
};

std::string Hex(QMX_Status s)
{
  char b[16];
  // Eight digits with leading zeros, so NM_NO_CHECKSUM appears as 10000806, as in its definition.
  snprintf(b, sizeof b, "%08X", s);
  return b;
}

// The expected-output text of one log, decoded into one record as the
// input task does.
std::string Describe(const char *log)
{
  std::ostringstream out;
  NmeaDB db;
  // One record serves the whole log and is not reset between lines: a satellite cycle needs the
  // messages before it, and the change report needs the earlier values.
  nm_InitStruct(&db);
  // The line is taken by value because it is shortened below.
  for (std::string line : ReadNmeaLog(log)) {
    int id;
    // The check must see the line with its CR LF, since the framing includes them.
    QMX_Status check = nm_MsgCheck(line.c_str(), &id);
    // Drops the CR LF for printing. It relies on lines of at least two characters; with a shorter
    // one the unsigned size would wrap around.
    line.resize(line.size() - 2);
    out << line << "\n  check " << Hex(check);
    // The identifier is -1 for any other check result, so the decoder is looked up only after an
    // acceptable one. Without a decoder the output for the line ends at its check result.
    NmeaDecoder decode = (check == QMX_SUCCESS || check == NM_NO_CHECKSUM) ? NmeaDecoderOf(id) : nullptr;
    if (decode != nullptr) {
      // Decoding changes db in place, so the comparison needs a copy taken before it.
      NmeaDB before = db;
      // The CR LF is put back for the decoder. The temporary string lives until the end of the
      // whole statement, so its pointer stays good during the call.
      out << " decode " << Hex(decode(&db, (line + "\r\n").c_str()));
      for (const auto &g : kGroups) {
        std::string now = g.second(db);
        // Texts are compared, not bytes: a group that receives the same value and status again is
        // not listed, nor is a change beyond the twelfth digit.
        if (now != g.second(before)) out << "\n  " << g.first << " " << now;
      }
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace

TEST(NmeaExpectedOutput, RecordedLogsDecodeAsChecked)
{
  for (const char *log : {"fishfinder-gps-river-2006.log", "handheld-gps-route-2011.log",
                          "ais-transponder-gps-2011.log", "boat-network-n2k-gateway.log"}) {
    std::string got = Describe(log);
    std::string path = std::string(PLOTTER_TEST_DATA) + "/nmea/expected/" + log + ".txt";
    // Binary mode on both sides keeps line ends untouched, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream want;
    // An expected file that cannot be opened leaves this text empty; the log then counts as
    // different and its output is written below.
    want << in.rdbuf();
    if (got != want.str()) {
      // Written beside the test program for a diff with the expected file.
      std::string actual = std::string(log) + ".actual.txt";
      // The unnamed stream closes at the end of this statement, so the output is complete on disk
      // before the failure is reported.
      std::ofstream(actual, std::ios::binary) << got;
      // Not a fatal failure: the remaining logs are still compared in the same run.
      ADD_FAILURE() << log << ": output differs from " << path << "; see " << actual;
    }
  }
}
