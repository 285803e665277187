/*
 * Feeds single lines to the AIS input page at chosen ticks and checks what they leave behind:
 * presence bits, the event signal and the targets in the pool. Time enters only through tick
 * arguments, so timeouts are tested at their exact edge without waiting. The page points at the
 * fixture's masks and pool, so tests read results straight from those members. The tick of the
 * last signal carries over from one line to the next within a test.
 */
#include "backend/ais/ais_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/ais/tests/ais_test_util.h"

namespace {

class AisInput : public ::testing::Test {
 protected:
  void SetUp() override
  {
    page = AisInputPage{&receivedMask, &echoedMask, &pool};
    // Both masks are nonzero before the pool is initialised, so finding them 0 afterwards proves
    // they were cleared.
    echoedMask = 0xFFFF;
    ASSERT_EQ(QMX_SUCCESS, txi_InitAISPool(&page));
    int32_t ports[1] = {3};
    txi_InitTable_AIS(1, ports, table);
    // Message parts wait outside the pool, so parts left by an earlier test must be dropped
    // separately.
    ais_ResetAssembly();
  }
  QMX_Status Line(const std::string &line, uint32_t now, int *signal = nullptr)
  {
    // The line needs a writable, terminated copy because the check may turn '?' into '<' in place.
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    int s = 0;
    QMX_Status r = txi_ProcessLine_AIS(&page, table, buf.data(), now, &lastEventTick, &s);
    if (signal) *signal = s;
    return r;
  }
  std::string Report(uint32_t mmsi) const
  {
    ais_test::ClassA a;
    a.mmsi = mmsi;
    return a.sentence();
  }

  AISPOOL pool;
  uint32_t receivedMask = 0xFF;
  uint32_t echoedMask = 0;
  AisInputPage page{};
  AisInputEntry table[AIS_INPUT_ROWS];
  uint32_t lastEventTick = 0;
};

}  // namespace

TEST_F(AisInput, TableAndInitialisation)
{
  EXPECT_EQ(0u, receivedMask);
  EXPECT_EQ(0u, echoedMask);
  const int32_t kinds[] = {AIS_CODE_ABM, AIS_CODE_BBM, AIS_CODE_VDM, AIS_CODE_VDO};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kinds[i], table[i].sentence);
    EXPECT_EQ(1u << i, table[i].bit);
    EXPECT_EQ(0, table[i].echo);
    EXPECT_EQ(1545u, table[i].timeout);
    EXPECT_EQ(1545u, table[i].echoTimeout);
    EXPECT_EQ(3, table[i].echoPort);
    int row = -1;
    EXPECT_EQ(1, txi_StringIsConfigured_AIS(table, static_cast<enCode_ais>(kinds[i]), &row));
    EXPECT_EQ(i, row);
  }
  int row = 7;
  EXPECT_EQ(0, txi_StringIsConfigured_AIS(table, AIS_CODE_NONE, &row));
  EXPECT_EQ(-1, row);
}

TEST_F(AisInput, DecodedKindsAreMarkedAndSignalledOncePerSecond)
{
  int signal = 0;
  EXPECT_EQ(QMX_SUCCESS, Line(Report(100), 1000, &signal));
  EXPECT_EQ(1, signal);
  // VDM is row 2, so its bit is 1 << 2 = 0x4; VDO in row 3 adds 0x8, giving 0xC below.
  EXPECT_EQ(0x4u, receivedMask);
  EXPECT_EQ(1u, pool.targetCount);

  // A VDO line: same decoder, its own bit.
  std::string vdo = ais_test::Framed("AIVDO,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0");
  EXPECT_EQ(QMX_SUCCESS, Line(vdo, 1010, &signal));
  EXPECT_EQ(0, signal);  // within a second of the last signal
  EXPECT_EQ(0xCu, receivedMask);
  EXPECT_EQ(2u, pool.targetCount);

  // Ten lines a second for two seconds: at most one signal a second.
  int signals = 0;
  // These are 21 lines, at ticks 1020 to 1220, and the wait for the next signal still counts from
  // the one at 1000.
  for (uint32_t t = 1020; t < 1226; t += 10) {
    Line(Report(100), t, &signal);
    signals += signal;
  }
  EXPECT_EQ(2, signals);
}

TEST_F(AisInput, RefusedLinesChangeNoFlag)
{
  Line(Report(100), 1000);
  std::string bad = Report(200);
  // The line ends in two hex digits, CR and LF, so size - 3 is the last digit; choosing between 0
  // and 1 guarantees a change.
  bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';  // checksum digit
  EXPECT_EQ(AIS_BAD_CHECKSUM, Line(bad, 1100));
  EXPECT_EQ(1u, pool.targetCount);
  EXPECT_EQ(0x4u, receivedMask);

  // A sentence whose fields are wrong is not counted as received.
  EXPECT_EQ(AIS_BAD_FIELD, Line(ais_test::Framed("AIVDO,1,1,,C,15RTgt0PAso;90TKcjM8h6g208CQ,0"), 1200));
  EXPECT_EQ(0x4u, receivedMask);
  EXPECT_EQ(AIS_MALFORMED, Line("$GPRMC,,V,,,,,,,,,,N*53\r\n", 1300));
}

TEST_F(AisInput, PresenceEndsAfterTheTimeOut)
{
  Line(Report(100), 1000);
  // An age of exactly 1545 ticks still counts as present; the bit falls at 1546.
  txi_ResetPresenceFlags_AIS(&page, table, 1000 + 1545);
  EXPECT_EQ(0x4u, receivedMask);
  txi_ResetPresenceFlags_AIS(&page, table, 1000 + 1546);
  EXPECT_EQ(0u, receivedMask);
  EXPECT_EQ(0, table[2].received);
  EXPECT_EQ(1u, pool.targetCount);  // no target is touched

  // Any refused line runs the same sweep.
  Line(Report(100), 5000);
  EXPECT_EQ(AIS_MALFORMED, Line("garbage\r\n", 5000 + 1546));
  EXPECT_EQ(0u, receivedMask);
}

TEST_F(AisInput, StaleTargetsLeaveTheTable)
{
  Line(Report(100), 1000);
  Line(Report(200), 1000);
  Line(Report(300), 50000);
  Line(Report(400), 1000);
  ASSERT_EQ(4u, pool.targetCount);
  // An age of 80340 stays and 80341 goes. Target 300, heard at 50000, is then only 31341 ticks old
  // and moves down to entry 0.
  EXPECT_EQ(QMX_SUCCESS, txi_handle_timeout_AIS(&page, 1000 + 80340));
  EXPECT_EQ(4u, pool.targetCount);
  // 100 and 200 are neighbours: both go in the same sweep, and so does 400.
  EXPECT_EQ(QMX_SUCCESS, txi_handle_timeout_AIS(&page, 1000 + 80341));
  ASSERT_EQ(1u, pool.targetCount);
  EXPECT_EQ(300u, pool.target[0].info.mmsi);
  EXPECT_EQ(0u, pool.target[1].info.inUse);
}
