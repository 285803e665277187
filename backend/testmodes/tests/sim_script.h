// A simulator script for the tests, in the card file's own form (the
// degree sign is the byte 0xB0).
#pragma once

#include <string>

// Builds the text of a simulator script: the head with the log switch, eight sentence switches and
// the start data, to which a caller appends sim_FirstBlock and further blocks. The start lies just
// before midnight and the 180 degree meridian.
inline std::string sim_Head(const std::string &log = "LOG ON", const std::string &switches = "11111111")
{
  static const char *const names[] = {"GLL", "VTG", "GGA", "RMC", "ZDA", "DPT", "MTW", "MWV"};
  std::string s = "Simulation scenario\r\nfor the tests\r\n----\r\n" + log + "\r\nSentences\r\n";
  // Needs at least eight characters in switches; anything but '1' gives OFF.
  for (int i = 0; i < 8; ++i) s += std::string(names[i]) + (switches[i] == '1' ? " ON\r\n" : " OFF\r\n");
  s += "Start\r\n";
  s += "LATITUDE 43\xB0 30.000' N\r\n";
  s += "LONGITUDE 179\xB0 59.500' E\r\n";
  s += "DATE 28-02-08\r\n";
  s += "TIME 23:59:58\r\n";
  s += "Parameters\r\n";
  return s;
}

inline std::string sim_FirstBlock()
{
  return "DEPTH 12.5 WAVE(10 60)\r\n"
         "TEMPERATURE 18.0 WAVE(0 60)\r\n"
         "WIND_DIRECTION 270\xB0 WAVE(0 60)\r\n"
         "WIND_SPEED 15 WAVE(20 30)\r\n"
         "HEADING 90\xB0 true\r\n"
         "SHIP_SPEED 20.0 knots\r\n"
         "MAGNETIC_VARIATION 2.5\xB0 East WAVE(0 0)\r\n"
         "CONTINUE 3\r\n";
}
