// The ping-reply parser against replies made by the sonar stand-in's
// encoder (written from the reply layout alone), good and malformed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fishfinder/engine/tests/ff_callback_record.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_filecomm.h"
#include "fishfinder/engine/ff_pingreply.h"
#include "kernel/tasks/qmx.h"
#include "tools/common/tl_sonar_world.h"

namespace {

SonarPing Sample()
{
  SonarPing p;
  p.settings.mode = 0x01 | 0x04 | 0x10 | 0x20;  // automatic gain, range and transmit
  p.settings.depthUnit = 1;
  p.settings.tempUnit = 0;
  p.settings.gain = 180;
  p.settings.pingRate = 22;
  p.settings.txWidth = 400;
  p.settings.txDuty = 7;
  p.rangeStart = 0;
  p.rangeEnd = 300;
  p.samples.resize(512);
  for (int i = 0; i < 512; ++i) p.samples[i] = static_cast<uint8_t>(i % 16);
  p.depth = 123;
  p.temperature = 145;
  p.seabed = 210;
  p.targets = {{55, 100, 11, 3, 249}, {80, 100, 11, 3, 250}, {95, 200, 11, 3, 250}};  // no LF byte
  return p;
}

// A reply changed by a test gets a checksum that fits again.
void Reseal(std::string &r)
{
  unsigned sum = 0;
  for (size_t i = 0; i + 4 < r.size(); ++i) sum += static_cast<uint8_t>(r[i]);
  r[r.size() - 3] = static_cast<char>(sum & 0x0F);
}

class Parser : public testing::Test {
 protected:
  void SetUp() override
  {
    QD350_InitBlackBoxUpperLimit();
    QD350_InitBlackBoxLowerLimit();
    gBBStatus = FF_BlackboxStatus{};
    gMeasureDB = FF_MeasureDB{};
    gAlarmStatus = FF_AlarmStatus{};
    ff_CallbackReset();
  }
  int Read(const std::string &r, bool check = true)
  {
    return reply.ReadPReply(r.data(), static_cast<int>(r.size()), check);
  }
  CSonarPingReply reply{4, 512};
};

TEST_F(Parser, DecodesWhatTheModuleSent)
{
  std::string r = SonarEncodeReply(Sample());
  ASSERT_EQ(Read(r), 1);
  int count = 0;
  const uint16_t *samples = reply.GetDataSamples(&count);
  ASSERT_EQ(count, 512);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(samples[i], gConvCol16bit[i % 16]) << i;
  int lower = 0, upper = -1;
  reply.GetDepthRangeLimit(&lower, &upper);
  EXPECT_EQ(lower, 30);
  EXPECT_EQ(upper, 0);
  EXPECT_EQ(reply.GetSeabedIndex(), 210);
  EXPECT_FLOAT_EQ(gMeasureDB.w[4].f, 12.3f);
  EXPECT_FLOAT_EQ(gMeasureDB.w[5].f, 14.5f);
  EXPECT_EQ(gMeasureDB.w[0].i, 1);
  EXPECT_EQ(gBBStatus.w[FFBB_GAIN].i, 180) << "automatic gain reported";
  EXPECT_FLOAT_EQ(gBBStatus.w[FFBB_RANGE_LOWER].f, 30.0f);
  EXPECT_EQ(gBBStatus.w[FFBB_TX_WIDTH].i, 400);
  EXPECT_EQ(gBBStatus.w[FFBB_DEPTH_UNIT].i, 1);
  // Size x mean: 24900 small, 25000 medium, 50000 large.
  ASSERT_EQ(gColorLine.fishCount, 3);
  EXPECT_EQ(gColorLine.fishClasses[0], 0);
  EXPECT_EQ(gColorLine.fishClasses[1], 1);
  EXPECT_EQ(gColorLine.fishClasses[2], 2);
  EXPECT_FLOAT_EQ(gColorLine.fishDepths[2], 9.5f);

  // The status record brought in line: changed once, then matching; a
  // temperature with a fraction never matches its whole-degree word.
  EXPECT_EQ(reply.VerifyDB(), 0);
  EXPECT_EQ(reply.VerifyDB(), 0) << "14.5 degrees";
  EXPECT_EQ(gBBStatus.w[FFBB_WATER_TEMP].i, 14);
  SonarPing whole = Sample();
  whole.temperature = 150;
  ASSERT_EQ(Read(SonarEncodeReply(whole)), 1);
  EXPECT_EQ(reply.VerifyDB(), 0);
  EXPECT_EQ(reply.VerifyDB(), 1);
  EXPECT_EQ(gBBStatus.w[FFBB_PING_RATE].i, 22);
  EXPECT_EQ(gBBStatus.w[FFBB_RANGE_MODE].i, 1);

  // No valid depth: no seabed index, whatever the bytes say.
  SonarPing lost = Sample();
  lost.depthValid = false;
  ASSERT_EQ(Read(SonarEncodeReply(lost)), 1);
  EXPECT_EQ(reply.GetSeabedIndex(), 0);
}

// Refused with nothing read outside the reply (the checked build watches).
TEST_F(Parser, MalformedRepliesAreRefused)
{
  const std::string good = SonarEncodeReply(Sample());
  struct Case {
    const char *name;
    std::string bytes;
  };
  std::vector<Case> cases;
  {
    std::string r = good;
    r[r.size() - 3] = static_cast<char>((r[r.size() - 3] + 1) & 0x0F);
    cases.push_back({"checksum one off", r});
  }
  {
    SonarPing p = Sample();
    for (int i = 0; i < 6; ++i) p.targets.push_back({100, 10, 1, 1, 10});
    cases.push_back({"nine targets", SonarEncodeReply(p)});
  }
  {
    std::string r = good;
    r[29] = 0x01;  // m = 300: more samples than a ping holds, and past the reply
    r[30] = 0x2C;
    Reseal(r);
    cases.push_back({"m = 300", r});
  }
  {
    std::string r = good.substr(0, 100) + std::string("\0\0\r\n", 4);
    Reseal(r);
    cases.push_back({"counts longer than the reply", r});
  }
  {
    SonarPing p = Sample();
    std::string r = SonarEncodeReply(p);
    std::string big = r.substr(0, r.size() - 4) + std::string(800, '\x01') + r.substr(r.size() - 4);
    Reseal(big);
    cases.push_back({"n > 1024", big});
  }
  {
    // The line ends at a CR LF inside the data: the part up to it arrives
    // as a reply of its own.
    std::string r = good;
    r[100] = '\r';
    r[101] = '\n';
    cases.push_back({"CR LF inside the data", r.substr(0, 102)});
  }
  cases.push_back({"five bytes", std::string("P\0\0\r\n", 5)});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    gMeasureDB = FF_MeasureDB{};
    EXPECT_EQ(Read(c.bytes), 0);
    EXPECT_EQ(gMeasureDB.w[0].i, 0) << "nothing of it used";
  }

  // A bit depth or sample count not configured: the parser's exception.
  std::string r = good;
  r[2] = 2;
  Reseal(r);
  EXPECT_THROW(Read(r), CSonarPingReplyErrorException);
  r = good;
  r[28] = 0x01;  // 513 samples
  Reseal(r);
  EXPECT_THROW(Read(r), CSonarPingReplyErrorException);
}

TEST_F(Parser, BitDepthCodeAboveTwoKeepsTheDepthInForce)
{
  std::string r = SonarEncodeReply(Sample());
  r[2] = 3;
  Reseal(r);
  ASSERT_EQ(Read(r), 1) << "a first reply is read at the configured 4 bits";
  int count = 0;
  EXPECT_EQ(reply.GetDataSamples(&count)[5], gConvCol16bit[5]);
}

TEST_F(Parser, DepthToNavigationAfterThreeSecondsWithout)
{
  qmx_TestClockEnable(103000);
  gAlarmStatus.w[FFAS_DEPTH_TO_NAV].i = 1;
  SonarPing lost = Sample();
  lost.depthValid = false;
  const std::string none = SonarEncodeReply(lost);
  ASSERT_EQ(Read(none), 1);
  qmx_TestClockAdvance(2 * 103);
  ASSERT_EQ(Read(none), 1);
  EXPECT_EQ(ff_CallbackRecord().depthCalls, 0) << "two seconds without a depth";
  qmx_TestClockAdvance(103);
  ASSERT_EQ(Read(none), 1);
  EXPECT_EQ(ff_CallbackRecord().depthCalls, 1);
  EXPECT_FLOAT_EQ(ff_CallbackRecord().lastDepth, -1.0f);
  ASSERT_EQ(Read(SonarEncodeReply(Sample())), 1);
  EXPECT_FLOAT_EQ(ff_CallbackRecord().lastDepth, 12.3f);
  qmx_TestClockAdvance(103);
  ASSERT_EQ(Read(none), 1);
  EXPECT_EQ(ff_CallbackRecord().depthCalls, 2) << "a valid depth cleared the stopwatch";
  qmx_TestClockDisable();
}

}  // namespace

namespace {

// The recorded-ping source: ping records in a loop, other records skipped,
// the parser's answer returned; an empty file plays nothing.
TEST(FileSource, PlaysPingRecordsInALoop)
{
  QD350_InitBlackBoxUpperLimit();
  QD350_InitBlackBoxLowerLimit();
  SonarPing a = Sample(), b = Sample();
  b.depth = 250;
  std::string bad = SonarEncodeReply(a);
  bad[bad.size() - 3] = static_cast<char>(bad[bad.size() - 3] ^ 0x01);
  const std::string path = testing::TempDir() + "ff-pings.rec";
  auto write = [&](const std::string &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  write(SonarEncodeReply(a) + "# a note\n" + bad + std::string(1100, 'P') + "\n" + SonarEncodeReply(b) +
        "P without its LF");
  FFSerFileComm file;
  file.pacing = 0;
  ASSERT_TRUE(file.Init(path, 1000, false));
  char echo[20], value[2048];
  file.GetLastCommandReply(echo, value);
  EXPECT_STREQ(echo, " Simulated ");
  EXPECT_STREQ(value, " Simulated ");
  const bool expected[] = {true, false, false, false, true, true};
  for (bool want : expected) EXPECT_EQ(file.GetPing(true, false), want);
  EXPECT_FLOAT_EQ(gMeasureDB.w[4].f, 12.3f) << "the last record without its LF is never played";
  file.Close();

  write("");
  FFSerFileComm empty;
  ASSERT_TRUE(empty.Init(path, 1000, false));
  EXPECT_FALSE(empty.GetPing(true, false));
  FFSerFileComm missing;
  EXPECT_FALSE(missing.Init(path + ".none", 1000, false));
}

}  // namespace
