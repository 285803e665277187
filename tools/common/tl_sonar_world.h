// What the sonar stand-in sounds: a bottom on a scripted track (slopes, a
// drop-off, hard and soft seabed) under clear water, a few single fish and
// schools drifting through the beam, the transducer's ring at the surface,
// a thin thermocline, a noise floor that rises with the gain, the water
// temperature; and the binary ping reply that carries one ping.
//
// The reply encoder is written from the reply's published layout alone:
// big-endian fields, the settings block from byte 7, 512 four-bit samples
// from byte 31, the digital block, up to 8 targets of 7 bytes, a spare
// byte, the checksum nibble (sum of the bytes before the spare byte,
// modulo 16) and CR LF. Sample bytes that would be a LF are sent one step
// off, so that a reply is never cut on the line or split in a recording.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// What the module was told, as it applies it to the next ping.
struct SonarSettings {
  int mode = 0x01;    // MODE byte
  int depthUnit = 1;  // 0 feet, 1 metres, 2 fathoms
  int tempUnit = 0;   // 0 Celsius, 1 Fahrenheit
  int speedUnit = 0;
  int gain = 60;
  int colorLine = 3;
  int pingRate = 200;
  int txWidth = 300, txDuty = 5;
  int rangeUpper = 0;     // tenths of the depth unit (RU)
  int rangeLower = 1000;  // (RL)
  int setting9 = 35, setting10 = 35;
};

// One ping as the module reports it, in the units of the settings.
struct SonarPing {
  int bitCode = 1;  // 0 two, 1 four, 2 eight bits per sample
  SonarSettings settings;
  int rangeStart = 0;  // tenths of the depth unit
  int rangeEnd = 1000;
  std::vector<uint8_t> samples;  // 512 values 0-15
  bool depthValid = true, temperatureValid = true, flagA = false, flagB = false;
  int depth = 0;  // tenths, keel not applied
  int valueA = 0, valueB = 0;
  int temperature = 0;  // tenths
  int seabed = 0;       // sample index
  struct Target {
    int depth;  // tenths
    int mean, deviation, width, size;
  };
  std::vector<Target> targets;
};

// The reply bytes of a ping: 51 + 256 + 7k bytes, ending in CR LF.
std::string SonarEncodeReply(const SonarPing &ping);

class SonarWorld {
 public:
  SonarWorld();
  // The scripted track: depth (metres) and seabed (true hard) at a time in
  // seconds since the start, linearly between the points.
  struct Point {
    double t, depth;
    bool hard;
  };
  void SetTrack(std::vector<Point> track);
  // A fixed depth from now on (tests); a negative depth: the bottom is lost.
  void SetDepth(double metres);
  // Back to the scripted track after SetDepth.
  void FollowTrack();
  void SetTemperature(double celsius);
  // No fish, clutter, speckle or noise (a plain bottom).
  void SetQuiet(bool quiet);

  // The next ping at time t (seconds) with the module's settings.
  SonarPing Ping(double t, const SonarSettings &settings);

 private:
  struct Fish {
    double t0, t1;  // seconds in the beam
    double depth;   // metres at the middle of the pass
    int sizeClass;  // 0 small, 1 medium, 2 large
  };
  double DepthAt(double t, bool *hard) const;
  uint32_t Random();

  std::mutex lock_;
  std::vector<Point> track_;
  std::vector<Fish> fish_;
  double fixedDepth_ = 0.0;
  bool fixed_ = false;
  double temperature_ = 14.5;
  bool quiet_ = false;
  uint32_t seed_ = 20061;
};
