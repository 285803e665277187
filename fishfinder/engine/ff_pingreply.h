// The sonar module's binary ping reply and its parser.
//
// Layout (big-endian, n bytes): bytes 2 bit-depth code, 7 mode byte, 8
// units, 9-26 settings, 27-28 sample count, 29-30 data byte count m, the m
// data bytes from 31, the digital block at G = 31 + m (flags, depth,
// value A, water temperature, value B, seabed index), the target count k at
// T = G + 15 and k targets of 7 bytes, then one byte, the checksum nibble
// and CR LF. The checksum is the sum of bytes 0 to n-5 modulo 16.
#pragma once

#include <cstdint>

#include "fishfinder/engine/ff_comm.h"

class CSonarPingReplyErrorException {
 public:
  explicit CSonarPingReplyErrorException(int32_t code) : code(code) {}
  int32_t code;
};
extern const int32_t excBitDepthNotCorrect;    // 1
extern const int32_t excNumSamplesNotCorrect;  // 2

enum { FF_REPLY_MAX = 1024, FF_MAX_TARGETS = 8 };

// A stopwatch on the engine clock (whole seconds).
struct FFStopwatch {
  uint32_t start = 0;
  uint32_t accumulated = 0;
  bool running = false;
  void Start();
  void Stop();
  void Restart();
  uint32_t Read() const;
};

struct FFTarget {
  float depth;
  int32_t mean, deviation, width, size;
};

class CSonarPingReply : public FFPingReply {
 public:
  CSonarPingReply(int32_t bits, int32_t samples);
  ~CSonarPingReply() override;
  CSonarPingReply(const CSonarPingReply &) = delete;
  CSonarPingReply &operator=(const CSonarPingReply &) = delete;

  int ReadPReply(const char *bytes, int n, bool check) override;
  const uint16_t *GetDataSamples(int *count) override;
  void GetDepthRangeLimit(int *lower, int *upper) override;
  int GetSeabedIndex() override;
  int VerifyDB() override;
  void SetSample(int32_t bits, int32_t samples);

  // The values of the last accepted reply (tests and the recorder).
  float Depth() const { return depth_; }
  float Temperature() const { return temperature_; }
  bool DepthValid() const { return depthValid_ != 0; }
  int32_t TargetCount() const { return targetCount_; }
  const FFTarget &Target(int i) const { return targets_[i]; }

 private:
  bool ReadFooter(int n);
  void ReadHeader();
  void ReadSettings();
  void ReadDataSample();
  void ReadDigitalData();
  int ReadTargetIDs();
  void UpdateStatus();
  unsigned U8(int at) const { return static_cast<uint8_t>(reply_[at]); }
  unsigned U16(int at) const { return (U8(at) << 8) | U8(at + 1); }
  unsigned U32(int at) const { return (U16(at) << 16) | U16(at + 2); }

  int32_t bitDepth_;
  uint8_t autoGain_ = 0, range2_ = 0, range1_ = 0, autoTx_ = 0, noise_ = 0, simulation_ = 0;
  int32_t tempUnit_ = 0, speedUnit_ = 0, depthUnit_ = 0;
  int32_t txWidth_ = 0, txDuty_ = 0, rangeStart_ = 0;
  float rangeEnd_ = 0.0f;
  int32_t gain_ = 0, colorLine_ = 0, setting10_ = 0, setting9_ = 0, pingRate_ = 0;
  int32_t sampleCount_ = 0, dataBytes_ = 0;
  uint16_t *samples_ = nullptr;
  uint8_t depthValid_ = 0, flagA_ = 0, tempValid_ = 0, flagB_ = 0;
  float depth_ = 0.0f, valueA_ = 0.0f, temperature_ = 0.0f, valueB_ = 0.0f;
  int32_t seabed_ = 0;
  FFStopwatch noDepth_, noTemp_;
  int32_t targetCount_ = 0;
  FFTarget targets_[FF_MAX_TARGETS] = {};
  char reply_[FF_REPLY_MAX] = {};
  int n_ = 0;
  int headerAt_ = 0, settingsAt_ = 7, samplesAt_ = 27, digitalAt_ = 0, targetsAt_ = 0;
};
