// The ping-reply parser. Every count of the reply is checked against the
// reply's length and the configured sizes before anything is decoded: a
// reply only has to pass a 4-bit checksum, so line noise must never make
// it read or write outside its buffers.
#include "fishfinder/engine/ff_pingreply.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fishfinder/engine/ff_callbacks.h"
#include "fishfinder/engine/ff_engine.h"
#include "kernel/tasks/qmx.h"

// Decodes one framed sonar reply into the parser's fields and publishes the results to tables
// shared with other threads. ReadPReply copies the bytes, checks the footer, works out where the
// variable blocks start and then runs the section readers, which rely on those offsets.
// ReadTargetIDs replaces the fish list in gColorLine for a reply that gets that far, while
// UpdateStatus fills gBBStatus and gMeasureDB only when the caller asks for it. VerifyDB later
// compares the decoded settings with gBBStatus. A wrong bit depth or sample count leaves
// ReadPReply as an exception, other refusals as 0.
const int32_t excBitDepthNotCorrect = 1;
const int32_t excNumSamplesNotCorrect = 2;

namespace {

// Holds a mutex for the enclosing scope, so early returns such as those in ReadTargetIDs release
// it too.
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

void Trace(const char *text) { ut_PrintError(1, 0, 0, text); }

}  // namespace

// Does nothing while already running, so UpdateStatus can call it on each invalid reply and still
// measure from the first one. Time accumulated before a Stop is kept.
void FFStopwatch::Start()
{
  if (running) return;
  start = ut_GetMilliseconds();
  running = true;
}

void FFStopwatch::Stop()
{
  if (!running) return;
  accumulated += ut_GetMilliseconds() - start;
  running = false;
}

void FFStopwatch::Restart()
{
  accumulated = 0;
  start = ut_GetMilliseconds();
  running = true;
}

uint32_t FFStopwatch::Read() const { return accumulated + (running ? ut_GetMilliseconds() - start : 0); }

// At least one zeroed element is allocated even for a count of zero or less. Construction also
// writes to the shared gBBStatus, hence the lock.
CSonarPingReply::CSonarPingReply(int32_t bits, int32_t samples) : FFPingReply(bits, samples), bitDepth_(bits)
{
  samples_ = new uint16_t[samples > 0 ? samples : 1]();
  Locked hold(&gBBMutex);
  gBBStatus.w[11].i = -1;
  gBBStatus.w[12].i = -1;
}

CSonarPingReply::~CSonarPingReply() { delete[] samples_; }

// Changes what ReadHeader and ReadDataSample will accept. The old buffer is freed, so a pointer
// obtained earlier from GetDataSamples must not be used afterwards.
void CSonarPingReply::SetSample(int32_t bits, int32_t samples)
{
  bitsPerSample = bits;
  samplesPerPing = samples;
  bitDepth_ = bits;
  delete[] samples_;
  samples_ = new uint16_t[samples > 0 ? samples : 1]();
}

// The sum stops at n - 5; the byte at n - 4 is left out and the one at n - 3 carries the checksum
// in its low nibble. A sum of 300 gives 300 & 15 = 12, which both 0x0C and 0x3C match.
bool CSonarPingReply::ReadFooter(int n)
{
  if (n < 5 || reply_[n - 1] != '\n' || reply_[n - 2] != '\r') return false;
  unsigned sum = 0;
  for (int i = 0; i <= n - 5; ++i) sum += U8(i);
  return (sum & 0x0F) == (U8(n - 3) & 0x0F);
}

void CSonarPingReply::ReadHeader()
{
  unsigned code = U8(headerAt_ + 2);
  if (code > 2) return;  // the depth of the previous reply stays in force
  int32_t bits = code == 0 ? 2 : code == 1 ? 4 : 8;
  if (bits != bitsPerSample) throw CSonarPingReplyErrorException(excBitDepthNotCorrect);
  bitDepth_ = bits;
}

// Reads fixed offsets up to byte 26, which the minimum length of 31 covers. When both bits of a
// unit pair are set the higher one wins, so units 0x03 gives depthUnit_ 2.
void CSonarPingReply::ReadSettings()
{
  int s = settingsAt_;
  unsigned mode = U8(s);
  autoGain_ = (mode & 0x04) != 0;
  range2_ = (mode & 0x08) != 0;
  range1_ = (mode & 0x10) != 0;
  autoTx_ = (mode & 0x20) != 0;
  noise_ = (mode & 0x40) != 0;
  simulation_ = (mode & 0x80) != 0;
  unsigned units = U8(s + 1);
  depthUnit_ = (units & 0x02) ? 2 : (units & 0x01) ? 1 : 0;
  speedUnit_ = (units & 0x08) ? 2 : (units & 0x04) ? 1 : 0;
  tempUnit_ = (units & 0x10) ? 1 : 0;
  txWidth_ = static_cast<int32_t>(U16(9));
  txDuty_ = static_cast<int32_t>(U8(11));
  // Integer division drops the tenths here, while the range end keeps them: a raw 57 becomes 5 as
  // the start and 5.7 as the end.
  rangeStart_ = static_cast<int32_t>(U16(12) / 10);
  rangeEnd_ = static_cast<float>(U16(14)) / 10.0f;
  gain_ = static_cast<int32_t>(U16(18));
  colorLine_ = static_cast<int32_t>(U8(21));
  setting10_ = static_cast<int32_t>(U16(22));
  setting9_ = static_cast<int32_t>(U16(24));
  pingRate_ = static_cast<int32_t>(U8(26));
}

// Needs bitDepth_ from ReadHeader and the capacity check in ReadPReply, since the loop itself does
// not bound out. A throw here comes after ReadSettings, so the settings are already new while
// depth and targets are still those of the previous reply.
void CSonarPingReply::ReadDataSample()
{
  sampleCount_ = static_cast<int32_t>(U16(samplesAt_));
  dataBytes_ = static_cast<int32_t>(U16(samplesAt_ + 2));
  if (sampleCount_ != samplesPerPing) throw CSonarPingReplyErrorException(excNumSamplesNotCorrect);
  int out = 0;
  const int from = samplesAt_ + 4;
  for (int i = 0; i < dataBytes_; ++i) {
    unsigned b = U8(from + i);
    if (bitDepth_ == 4) {
      samples_[out++] = gConvCol16bit[b >> 4];
      samples_[out++] = gConvCol16bit[b & 0x0F];
    } else if (bitDepth_ == 8) {
      samples_[out++] = static_cast<uint16_t>(b);
    } else {
      // Four samples per byte, highest bits first: 0xE4 gives 3, 2, 1, 0.
      for (int shift = 6; shift >= 0; shift -= 2) samples_[out++] = static_cast<uint16_t>((b >> shift) & 3);
    }
  }
}

void CSonarPingReply::ReadDigitalData()
{
  int g = digitalAt_;
  unsigned flags = U8(g);
  depthValid_ = (flags & 0x80) != 0;
  flagA_ = (flags & 0x40) != 0;
  tempValid_ = (flags & 0x20) != 0;
  flagB_ = (flags & 0x10) != 0;
  // Depth arrives in tenths and is stored less the keel offset: a raw 125 with an offset of 0.5
  // gives 12.0.
  depth_ = static_cast<float>(U16(g + 1)) / 10.0f - FFI_GetKeelOffset();
  valueA_ = static_cast<float>(U16(g + 3)) / 10.0f;
  temperature_ = static_cast<float>(U16(g + 9)) / 10.0f;
  valueB_ = static_cast<float>(U16(g + 11)) / 10.0f;
  seabed_ = static_cast<int32_t>(U16(g + 13));
}

int CSonarPingReply::ReadTargetIDs()
{
  int t = targetsAt_;
  int k = static_cast<int>(U8(t));
  Locked hold(&gColorlineMutex);
  if (k > FF_MAX_TARGETS) {
    Trace("WARNING !!! TOO MANY TARGETS !!! Ping Reply surely wrong.");
    targetCount_ = 0;
    return 0;
  }
  // Readers of the list must hold gColorlineMutex, as the arrays are freed and replaced here. The
  // pointers are cleared because a reply without targets returns before allocating, and the next
  // reply would otherwise free them again.
  delete[] gColorLine.fishDepths;
  delete[] gColorLine.fishClasses;
  gColorLine.fishDepths = nullptr;
  gColorLine.fishClasses = nullptr;
  targetCount_ = k;
  if (k == 0) {
    gColorLine.fishPending = 0;
    gColorLine.fishCount = 0;
    return 1;
  }
  gColorLine.fishPending = 1;
  gColorLine.fishCount = k;
  gColorLine.fishDepths = new float[k];
  gColorLine.fishClasses = new int32_t[k];
  for (int i = 0; i < k; ++i) {
    int at = t + 1 + 7 * i;
    FFTarget &target = targets_[i];
    target.depth = static_cast<float>(U16(at)) / 10.0f;
    target.mean = static_cast<int32_t>(U8(at + 2));
    target.deviation = static_cast<int32_t>(U8(at + 3));
    target.width = static_cast<int32_t>(U8(at + 4));
    target.size = static_cast<int32_t>(U16(at + 5));
    int64_t product = static_cast<int64_t>(target.size) * target.mean;
    gColorLine.fishDepths[i] = target.depth;
    // Class by size times mean: 500 * 40 = 20000 is class 0, 600 * 50 = 30000 is class 1, and
    // exactly 50000 is already class 2.
    gColorLine.fishClasses[i] = product < 25000 ? 0 : product < 50000 ? 1 : 2;
  }
  return 1;
}

int CSonarPingReply::ReadPReply(const char *bytes, int n, bool check)
{
  if (bytes == nullptr || n < 5 || n > FF_REPLY_MAX) {
    Trace("WARNING !!! Ping reply of a wrong length");
    return 0;
  }
  // The copy comes before validation because ReadFooter and the section readers work on reply_,
  // not on the caller's bytes.
  std::memcpy(reply_, bytes, static_cast<size_t>(n));
  n_ = n;
  if (!ReadFooter(n)) {
    Trace("WARNING !!! Checksum error!!!");
    return 0;
  }
  // The counts must fit the reply and the buffers: 51 + m + 7k <= n, and no
  // more than the configured samples.
  if (n < 31) return 0;
  int m = static_cast<int>(U16(29));
  digitalAt_ = 31 + m;
  targetsAt_ = digitalAt_ + 15;
  // The target count may be read only once its own offset is known to lie inside the reply. With m
  // = 256 the digital block starts at 287 and the count is at 302.
  if (targetsAt_ >= n) return 0;
  int k = static_cast<int>(U8(targetsAt_));
  if (k > FF_MAX_TARGETS || 51 + m + 7 * k > n) {
    Trace("WARNING !!! Ping reply shorter than its counts");
    return 0;
  }
  ReadHeader();
  // Must follow ReadHeader, which may change bitDepth_. With 4 bits and 512 samples, 256 bytes
  // give exactly 512 and pass, while 257 give 514 and are refused.
  if (static_cast<int64_t>(m) * 8 / bitDepth_ > samplesPerPing) {
    Trace("WARNING !!! Ping reply with more samples than a ping holds");
    return 0;
  }
  ReadSettings();
  ReadDataSample();
  ReadDigitalData();
  if (ReadTargetIDs() == 0) return 0;
  if (!check) return 1;
  UpdateStatus();
  return 1;
}

// Gain, range and transmit values are copied only while their automatic modes are on. Each mutex
// is released before the next is taken, and the depth and temperature reports run with none of
// them held.
void CSonarPingReply::UpdateStatus()
{
  {
    Locked hold(&gBBMutex);
    if (autoGain_) gBBStatus.w[FFBB_GAIN].i = gain_;
    if (range1_ || range2_) {
      gBBStatus.w[FFBB_RANGE_LOWER].f = rangeEnd_;
      gBBStatus.w[FFBB_RANGE_UPPER].f = static_cast<float>(rangeStart_);
    }
    if (autoTx_) {
      gBBStatus.w[FFBB_TX_WIDTH].i = txWidth_;
      gBBStatus.w[FFBB_TX_DUTY].i = txDuty_;
    }
    gBBStatus.w[FFBB_DEPTH_UNIT].i = depthUnit_;
    gBBStatus.w[FFBB_TEMP_UNIT].i = tempUnit_;
    gBBStatus.w[FFBB_SIMULATION].i = simulation_;
  }
  {
    Locked hold(&gMeasureDBMutex);
    gMeasureDB.w[0].i = depthValid_;
    gMeasureDB.w[1].i = tempValid_;
    gMeasureDB.w[2].i = flagB_;
    gMeasureDB.w[3].i = flagA_;
    gMeasureDB.w[4].f = depth_;
    gMeasureDB.w[5].f = temperature_;
    gMeasureDB.w[6].f = valueB_;
    gMeasureDB.w[7].f = valueA_;
  }
  int32_t depthToNav, tempToNav;
  {
    Locked hold(&gAlarmMutex);
    depthToNav = gAlarmStatus.w[FFAS_DEPTH_TO_NAV].i;
    tempToNav = gAlarmStatus.w[FFAS_TEMP_TO_NAV].i;
  }
  if (depthToNav == 1) {
    if (depthValid_) {
      ff_ReportDepth(depth_);
      noDepth_.Stop();
      // Stop adds the last span to accumulated, so the reset has to come after it.
      noDepth_.accumulated = 0;
    } else {
      noDepth_.Start();
      // Short gaps are not reported: -1 goes out only once depth has been invalid for at least
      // 3000 ms, then again with each further invalid reply.
      if (noDepth_.Read() > 2999) ff_ReportDepth(-1.0f);
    }
  }
  if (tempToNav == 1) {
    if (tempValid_) {
      ff_ReportTemperature(temperature_);
      noTemp_.Stop();
      noTemp_.accumulated = 0;
    } else {
      noTemp_.Start();
      if (noTemp_.Read() > 2999) ff_ReportTemperature(-200.0f);
    }
  }
}

// The buffer stays owned by the parser and is overwritten by the next decoded reply.
const uint16_t *CSonarPingReply::GetDataSamples(int *count)
{
  *count = sampleCount_;
  return samples_;
}

// The lower limit is the far end of the range, cut to whole units: 45.7 gives 45.
void CSonarPingReply::GetDepthRangeLimit(int *lower, int *upper)
{
  *lower = static_cast<int>(rangeEnd_);
  *upper = rangeStart_;
}

// An index of 0 can also mean that the reply carried no valid depth.
int CSonarPingReply::GetSeabedIndex() { return depthValid_ ? seabed_ : 0; }

// Brings gBBStatus into line with the last reply and returns 1 only when nothing differed. The
// range mode is stored without being counted as a difference.
int CSonarPingReply::VerifyDB()
{
  FF_Word *w = gBBStatus.w;
  w[FFBB_RANGE_MODE].i = range1_ ? 1 : range2_ ? 2 : 0;
  bool differed = false;
  // Records a difference and carries on, so one call corrects all the settings passed through it
  // instead of stopping at the first mismatch.
  auto setInt = [&](int word, int32_t value) {
    if (w[word].i != value) {
      w[word].i = value;
      differed = true;
    }
  };
  auto setFloat = [&](int word, float value) {
    if (w[word].f != value) {
      w[word].f = value;
      differed = true;
    }
  };
  setInt(FFBB_SIMULATION, simulation_);
  setFloat(FFBB_RANGE_UPPER, static_cast<float>(rangeStart_));
  setFloat(FFBB_RANGE_LOWER, rangeEnd_);
  setInt(FFBB_PING_RATE, pingRate_);
  setInt(FFBB_GAIN_MODE, autoGain_);
  setInt(FFBB_GAIN, gain_);
  setInt(FFBB_COLOR_LINE, colorLine_);
  setInt(FFBB_SETTING_9, setting9_);
  setInt(FFBB_SETTING_10, setting10_);
  setInt(FFBB_TX_MODE, autoTx_);
  setInt(FFBB_TX_WIDTH, txWidth_);
  setInt(FFBB_TX_DUTY, txDuty_);
  setInt(FFBB_DEPTH_UNIT, depthUnit_);
  setInt(FFBB_TEMP_UNIT, tempUnit_);
  setInt(FFBB_SPEED_UNIT, speedUnit_);
  setInt(FFBB_NOISE_FILTER, noise_);
  if (static_cast<float>(w[FFBB_WATER_TEMP].i) != temperature_) {
    w[FFBB_WATER_TEMP].i = static_cast<int32_t>(temperature_);
    return 0;
  }
  return differed ? 0 : 1;
}
