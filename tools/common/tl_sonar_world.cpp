// The sonar stand-in's world and its reply encoder (see tl_sonar_world.h).
#include "tools/common/tl_sonar_world.h"

#include <algorithm>
#include <cmath>

namespace {

const int kSamples = 512;

void Put16(std::string &out, int value)
{
  unsigned v = static_cast<unsigned>(value) & 0xFFFF;
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v & 0xFF);
}

double UnitOf(double metres, int unit)
{
  if (unit == 0) return metres * 3.28084;
  if (unit == 2) return metres * 0.546807;
  return metres;
}

}  // namespace

std::string SonarEncodeReply(const SonarPing &p)
{
  const SonarSettings &s = p.settings;
  std::string r;
  r += 'P';
  r += '\x01';
  r += static_cast<char>(p.bitCode);
  r.append(4, '\0');
  r += static_cast<char>(s.mode & 0xFF);
  int units = (s.depthUnit == 2   ? 0x02
               : s.depthUnit == 1 ? 0x01
                                  : 0) |
              (s.speedUnit == 2   ? 0x08
               : s.speedUnit == 1 ? 0x04
                                  : 0) |
              (s.tempUnit == 1 ? 0x10 : 0);
  r += static_cast<char>(units);
  Put16(r, s.txWidth);
  r += static_cast<char>(s.txDuty);
  Put16(r, p.rangeStart);
  Put16(r, p.rangeEnd);
  r.append(2, '\0');
  Put16(r, s.gain);
  r += '\0';
  r += static_cast<char>(s.colorLine);
  Put16(r, s.setting10);
  Put16(r, s.setting9);
  r += static_cast<char>(s.pingRate);
  Put16(r, kSamples);
  // Four bits a sample, two to a byte, the first in the high nibble.
  std::string data;
  for (size_t i = 0; i + 1 < p.samples.size(); i += 2)
    data += static_cast<char>(((p.samples[i] & 0x0F) << 4) | (p.samples[i + 1] & 0x0F));
  // A LF inside the data would end the reply early on the line (after a
  // CR) and split it in a recording: the module stands one step off it.
  for (char &c : data)
    if (c == '\n') c = '\x0B';
  Put16(r, static_cast<int>(data.size()));
  r += data;
  int flags = (p.depthValid ? 0x80 : 0) | (p.flagA ? 0x40 : 0) | (p.temperatureValid ? 0x20 : 0) | (p.flagB ? 0x10 : 0);
  r += static_cast<char>(flags);
  Put16(r, p.depth);
  Put16(r, p.valueA);
  r.append(4, '\0');
  Put16(r, p.temperature);
  Put16(r, p.valueB);
  Put16(r, p.seabed);
  r += static_cast<char>(p.targets.size());
  for (const SonarPing::Target &t : p.targets) {
    Put16(r, t.depth);
    r += static_cast<char>(t.mean);
    r += static_cast<char>(t.deviation);
    r += static_cast<char>(t.width);
    Put16(r, t.size);
  }
  unsigned sum = 0;
  for (char c : r) sum += static_cast<uint8_t>(c);
  r += '\0';                                    // spare byte, not counted
  r += static_cast<char>(0x30 | (sum & 0x0F));  // the high nibble is free: never a LF
  r += "\r\n";
  return r;
}

SonarWorld::SonarWorld()
{
  // A bank sloping down, a soft stretch, a drop-off into a hole and back
  // up to the bank: one pass of 100 s.
  track_ = {{0, 12.0, true},   {20, 18.0, true}, {40, 18.5, false},
            {45, 35.0, false}, {70, 30.0, true}, {100, 12.0, true}};
  // A few fish in a pass: singles and a school now and then, all size
  // classes, with clear water between them.
  for (int i = 0; i < 8; ++i) {
    double t0 = 4.0 + i * 12.0;
    bool school = i % 3 == 2;
    int count = school ? 4 : 1;
    for (int j = 0; j < count; ++j) {
      bool hard;
      double bottom = DepthAt(t0 + 1.5, &hard);
      double fraction = 0.35 + 0.1 * ((i * 7 + j * 3) % 5);
      fish_.push_back({t0 + 0.3 * j, t0 + 0.3 * j + 3.0, bottom * fraction + 0.6 * j, (i + j) % 3});
    }
  }
}

void SonarWorld::SetTrack(std::vector<Point> track)
{
  std::lock_guard<std::mutex> hold(lock_);
  track_ = std::move(track);
  fixed_ = false;
}

void SonarWorld::SetDepth(double metres)
{
  std::lock_guard<std::mutex> hold(lock_);
  fixedDepth_ = metres;
  fixed_ = true;
}

void SonarWorld::FollowTrack()
{
  std::lock_guard<std::mutex> hold(lock_);
  fixed_ = false;
}

void SonarWorld::SetTemperature(double celsius)
{
  std::lock_guard<std::mutex> hold(lock_);
  temperature_ = celsius;
}

void SonarWorld::SetQuiet(bool quiet)
{
  std::lock_guard<std::mutex> hold(lock_);
  quiet_ = quiet;
}

uint32_t SonarWorld::Random()
{
  seed_ = seed_ * 1664525u + 1013904223u;
  return seed_ >> 8;
}

double SonarWorld::DepthAt(double t, bool *hard) const
{
  if (track_.empty()) {
    *hard = true;
    return 10.0;
  }
  double period = track_.back().t;
  if (period > 0) t = std::fmod(t, period);
  for (size_t i = 1; i < track_.size(); ++i) {
    if (t <= track_[i].t) {
      const Point &a = track_[i - 1], &b = track_[i];
      double f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 0.0;
      *hard = f < 0.5 ? a.hard : b.hard;
      return a.depth + (b.depth - a.depth) * f;
    }
  }
  *hard = track_.back().hard;
  return track_.back().depth;
}

SonarPing SonarWorld::Ping(double t, const SonarSettings &settings)
{
  std::lock_guard<std::mutex> hold(lock_);
  SonarPing p;
  p.settings = settings;
  const int unit = settings.depthUnit;
  bool hard = true;
  double metres = fixed_ ? fixedDepth_ : DepthAt(t, &hard);
  bool bottom = metres >= 0.0;
  double depth = UnitOf(std::max(metres, 0.0), unit);

  if (settings.mode & 0x18) {  // automatic range: the bottom in the lower third
    double end = std::max(5.0, std::ceil(depth * 1.4 / 5.0) * 5.0);
    p.rangeStart = 0;
    p.rangeEnd = static_cast<int>(end * 10.0);
  } else {
    p.rangeStart = settings.rangeUpper;
    p.rangeEnd = settings.rangeLower;
  }
  double start = p.rangeStart / 10.0, span = (p.rangeEnd - p.rangeStart) / 10.0;
  if (span <= 0) span = 1.0;
  auto indexOf = [&](double d) { return static_cast<int>(std::floor((d - start) / span * kSamples)); };

  p.samples.assign(kSamples, 0);
  // The gain raises the noise floor: at the start-up gain (60) about one
  // sample in a hundred of clear water shows a weak return, at the highest
  // (511) about one in twelve.
  const int gain = std::clamp(settings.gain, 1, 511);
  const uint32_t speckle = static_cast<uint32_t>(std::max(1, gain / 30));
  if (!quiet_) {
    for (int i = 0; i < kSamples; ++i) {
      int v = Random() % 200 < speckle ? 1 + static_cast<int>(Random() % 2) : 0;
      if (i < 10) v = std::max(v, 14 - i - static_cast<int>(Random() % 2));  // the transducer's ring
      double d = start + span * i / kSamples;
      double dm = unit == 0 ? d / 3.28084 : unit == 2 ? d / 0.546807 : d;
      // A thin thermocline: a sparse band of weak returns.
      if (dm > 7.5 && dm < 9.0 && Random() % 12 == 0) v = std::max(v, 3 + static_cast<int>(Random() % 2));
      p.samples[i] = static_cast<uint8_t>(std::min(v, 15));
    }
  }
  int b = bottom ? indexOf(depth) : kSamples;
  for (int i = std::max(b, 0); i < kSamples; ++i) {
    int j = i - b;
    int v = hard ? (j < 3 ? 15 : std::max(6, 13 - j / 4)) : (j < 6 ? 11 : std::max(4, 9 - j / 6));
    p.samples[i] = static_cast<uint8_t>(std::max<int>(p.samples[i], v));
  }
  if (!quiet_) {
    for (const Fish &f : fish_) {
      double period = track_.empty() ? 0.0 : track_.back().t;
      double tt = period > 0 ? std::fmod(t, period) : t;
      if (tt < f.t0 || tt > f.t1) continue;
      double u = (tt - (f.t0 + f.t1) / 2.0) / ((f.t1 - f.t0) / 2.0);
      double fd = UnitOf(f.depth + 1.2 * u * u, unit);  // an arch: nearest under the boat
      int at = indexOf(fd);
      if (at < 0 || at >= kSamples || (bottom && at >= b)) continue;
      int reach = f.sizeClass + 1;
      for (int k = std::max(0, at - reach); k <= std::min(kSamples - 1, at + reach); ++k)
        p.samples[k] = static_cast<uint8_t>(std::max<int>(p.samples[k], 10 + f.sizeClass * 2));
      if (p.targets.size() < 8) {
        static const int kMean[3] = {100, 150, 200}, kSize[3] = {200, 250, 300};
        p.targets.push_back({static_cast<int>(fd * 10.0), kMean[f.sizeClass], 12, 3, kSize[f.sizeClass]});
      }
    }
  }
  p.depthValid = bottom;
  p.depth = bottom ? static_cast<int>(std::lround(depth * 10.0)) : 0;
  p.seabed = bottom ? std::clamp(b, 0, 65535) : 0;
  double temperature = settings.tempUnit == 1 ? temperature_ * 9.0 / 5.0 + 32.0 : temperature_;
  p.temperature = static_cast<int>(std::lround(std::max(temperature, 0.0) * 10.0));
  p.valueA = 0;
  p.valueB = 0;
  return p;
}
