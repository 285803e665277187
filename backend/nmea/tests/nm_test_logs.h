// Reading the recorded NMEA and AIS feeds of tests/data as the serial line
// delivers them: one line at a time, ended by CR LF.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/nmea/tests/nm_test_decoders.h"

inline const char *const kNmeaLogs[] = {
    "ais-transponder-gps-2011.log",  "autopilot-heading-2022.log",   "bluetooth-gps-2009.log",
    "boat-network-n2k-gateway.log",  "boat-network-wifi-2014.log",   "depth-sounder-2012.log",
    "fishfinder-gps-river-2006.log", "gnss-beidou-2015.log",         "gnss-gps-glonass-galileo-2022.log",
    "gnss-heading-receiver.log",     "gnss-navic-fix-2016.log",      "gnss-nmea41-2020.log",
    "gnss-phone-modem.log",          "gnss-rtk-southern-2019.log",   "gnss-timing-receiver-70s.log",
    "handheld-gps-route-2011.log",   "plotter-output-lake-2018.log", "rtk-eight-decimals-2020.log",
};

// The lines of a recorded feed under the test data folder, each with its
// line end replaced by CR LF.
inline std::vector<std::string> ReadFeedLines(const std::string &path)
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/" + path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line + "\r\n");
  }
  return lines;
}

// The lines of an NMEA log.
inline std::vector<std::string> ReadNmeaLog(const std::string &name) { return ReadFeedLines("nmea/" + name); }
