// The input tasks' rules, step by step on their task state: precedence and
// time-outs of the sentence rows, the GPS, depth and temperature sources,
// echo on port 3, GSV cycles, line reading, AIS lines and the sensor box.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstring>
#include <string>

#include "backend/ais/ais_table.h"
#include "backend/io/nm_input_task.h"
#include "backend/engine/sb_protocol.h"
#include "backend/io/tests/io_test_world.h"

namespace {

class IoInput : public IoWorld {
 protected:
  void SetUp() override
  {
    Build(false);
    Set_Event(GPS_SRC, 0x1);
    Set_Event(DEPTHSOURCE_EVT, 0x1);
    Set_Event(TEMPSOURCE_EVT, 0x1);
    FFDepthSource = 0;
    FFTempSource = 0;
    for (int n = 1; n <= 3; ++n) {
      ASSERT_EQ(txi_InitTask(&in[n], n, now), QMX_SUCCESS);
      Idle(n, now);  // the first pass sees the GPS source and only sweeps
    }
    TakeEvents();
  }

  // One pass of task n over `line` at tick `at`.
  QMX_Status Line(int n, const std::string &line, uint32_t at)
  {
    std::memset(in[n].line, 0, sizeof in[n].line);
    std::strncpy(in[n].line, line.c_str(), sizeof in[n].line - 1);
    QMX_Status r = txi_SelectGpsSource(&in[n]);
    if (r != QMX_SUCCESS) return r;
    return txi_ProcessLine(&in[n], QMX_SUCCESS, at);
  }
  // A pass in which no line came.
  QMX_Status Idle(int n, uint32_t at)
  {
    std::memset(in[n].line, 0, sizeof in[n].line);
    txi_SelectGpsSource(&in[n]);
    return txi_ProcessLine(&in[n], QMX_NOTHING, at);
  }
  void SetSource(int group, uint32_t bits)
  {
    Reset_Events(group);
    if (bits) Set_Event(group, bits);
  }

  InputTaskState in[4];
};

const std::string kRmc = io_Framed("GPRMC,125108,A,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,A");
const std::string kGll = io_Framed("GPGLL,3854.5100,N,07726.4500,W,125109,A,A");
const std::string kZda = io_Framed("GPZDA,125109.00,24,10,2011,00,00");
const std::string kDpt = "$INDPT,2.2,0.0*47\r\n";

}  // namespace

TEST_F(IoInput, PrecedenceOfRowsAndTheirTimeOut)
{
  ASSERT_EQ(Line(1, io_Framed("GPRMC,125108,A,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,A"), 1100), QMX_SUCCESS);
  NmeaPoolPage *p = Page(0);
  EXPECT_EQ(p->receivedMask, 0x2u);

  // With RMC received, GLL and RMA are neither decoded nor marked; ZDA
  // (no precedence rows) always is.
  Line(1, kGll, 1110);
  Line(1, io_Framed("GPRMA,A,3854.5,N,07726.4,W,,,0.0,0.0,10.5,W"), 1111);
  Line(1, kZda, 1112);
  EXPECT_EQ(p->receivedMask, 0x2u | 0x400u);
  EXPECT_EQ(p->echoedMask, 0x2u | 0x8u | 0x400u) << "GLL is repeated all the same, RMA never";

  // 1545 ticks after the last RMC it no longer counts: GLL is decoded and
  // the RMC groups read never received.
  Line(1, kGll, 1100 + 1546);
  EXPECT_EQ(p->receivedMask & 0xB, 0x8u);
  char status;
  EXPECT_EQ(nm_GetRMCStatus(&p->db, &status), NM_NEVER);
  double lat, lon;
  EXPECT_EQ(nm_GetShipPosition(&p->db, &lat, &lon), NM_VALID);
  EXPECT_NEAR(lat, 38 + 54.51 / 60, 1e-9);

  // The echo bits leave 1545 ticks after the last repetition.
  Line(1, kDpt, 1112 + 1546);
  EXPECT_EQ(p->echoedMask, 0x8u);

  // A sentence without checksum is taken like one with a correct checksum.
  Line(1, "$GPZDA,125110.00,24,10,2011,00,00\r\n", 3000);
  NmeaTime t;
  EXPECT_EQ(nm_GetUTCTime(&p->db, &t), NM_VALID);
  EXPECT_EQ(t.seconds, 10);
}

TEST_F(IoInput, OnlyTheGpsSourceTakesPositionSentences)
{
  SetSource(GPS_SRC, 0x2);
  Idle(1, 1100);  // the first pass after the change sweeps only
  Line(2, kRmc, 1100);
  EXPECT_EQ(Page(1)->receivedMask, 0u) << "the line of the change pass is not decoded";
  ports[3].Clear();

  Line(1, kRmc, 1200);
  Line(1, kDpt, 1201);
  EXPECT_EQ(Page(0)->receivedMask, 0x80u) << "input 1 keeps depth, leaves the position";
  EXPECT_TRUE(ports[3].Lines("$GPRMC").empty());

  Line(2, kRmc, 1202);
  EXPECT_EQ(Page(1)->receivedMask, 0x2u);
  EXPECT_EQ(ports[3].Lines("$GPRMC"), std::vector<std::string>{kRmc}) << "input 2 repeats its RMC on port 3";
  EXPECT_TRUE(ports[3].Lines("$INDPT").empty());

  // Back to input 1: input 2 drops its lines again.
  SetSource(GPS_SRC, 0x1);
  Idle(2, 1300);
  Line(2, kDpt, 1301);
  EXPECT_EQ(Page(1)->receivedMask & 0x80u, 0u);
}

TEST_F(IoInput, DepthRowsSleepWhileTheFishfinderIsTheSource)
{
  Line(1, kDpt, 1100);
  EXPECT_EQ(Page(0)->receivedMask, 0x80u);

  SetSource(DEPTHSOURCE_EVT, 0x2);
  Line(1, io_Framed("INDPT,9.9,0.0"), 1200);
  double m, f, fm;
  EXPECT_EQ(nm_GetDepthsToTrans(&Page(0)->db, &m, &f, &fm), NM_VALID);
  EXPECT_NEAR(m, 2.2, 1e-9) << "dropped while the fishfinder is the source";
  EXPECT_EQ(FFDepthSource, 1);

  // 1545 ticks after the last decoded DPT: never received, the row dormant.
  Line(1, kZda, 1100 + 1546);
  EXPECT_EQ(nm_GetDepthsToTrans(&Page(0)->db, &m, &f, &fm), NM_NEVER);
  EXPECT_EQ(in[1].table[TXI_ROW_DPT].decodeRule, 0);

  // NMEA is the source again: the next DPT wakes the row.
  SetSource(DEPTHSOURCE_EVT, 0x1);
  Line(1, kDpt, 2800);
  EXPECT_EQ(in[1].table[TXI_ROW_DPT].decodeRule, 1);
  EXPECT_EQ(nm_GetDepthsToTrans(&Page(0)->db, &m, &f, &fm), NM_VALID);
}

TEST_F(IoInput, SatellitesChangeOnlyWithAWholeCycle)
{
  const char *cycle[] = {
      "$GPGSV,3,1,10,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45*71\r\n",
      "$GPGSV,3,2,10,13,38,213,45,16,27,068,43,19,72,076,50,23,09,182,37*74\r\n",
      "$GPGSV,3,3,10,24,06,166,35,28,09,271,36*7D\r\n",
  };
  SatellitesInView sats;
  for (int i = 0; i < 3; ++i) {
    Line(1, cycle[i], 1100 + i);
    nm_GetSatellites(&Page(0)->db, &sats);
    EXPECT_EQ(sats.inView, i == 2 ? 10 : 0) << i;
  }
  EXPECT_EQ(sats.sat[9].number, 28);
  EXPECT_EQ(Page(0)->receivedMask, 0x800u);

  // A cycle of 16 satellites replaces it with its first 12; an empty cycle
  // with a signal id replaces that one (gnss-nmea41-2020.log).
  const char *sixteen[] = {
      "$GPGSV,4,1,16,05,01,047,,10,29,224,,13,22,062,23,15,40,094,,1*65\r\n",
      "$GPGSV,4,2,16,16,25,306,30,18,68,358,39,20,63,235,37,21,35,292,,1*6B\r\n",
      "$GPGSV,4,3,16,23,58,225,,25,00,179,,26,33,265,35,27,07,316,,1*60\r\n",
      "$GPGSV,4,4,16,29,46,133,43,44,45,171,45,46,45,191,43,51,43,156,43,1*60\r\n",
  };
  for (int i = 0; i < 4; ++i) Line(1, sixteen[i], 1103 + i);
  nm_GetSatellites(&Page(0)->db, &sats);
  EXPECT_EQ(sats.inView, 16);
  EXPECT_EQ(sats.sat[11].number, 27);
  Line(1, "$GPGSV,1,1,00,5*60\r\n", 1107);
  nm_GetSatellites(&Page(0)->db, &sats);
  EXPECT_EQ(sats.inView, 0);

  // A GSV that times out is reset in the private page too.
  Line(1, kZda, 1107 + 1546);
  nm_GetSatellites(&Page(QMX_PAGE_PRIVATE_INPUT1)->db, &sats);
  EXPECT_EQ(sats.nextEntry, 0);
}

TEST_F(IoInput, NewDataIsSignalledAtMostTwiceASecond)
{
  Line(1, kDpt, 1100);
  EXPECT_EQ(TakeEvents(), 0x1u);
  Line(1, kDpt, 1130);
  EXPECT_EQ(TakeEvents(), 0u);
  Line(1, kDpt, 1152);
  EXPECT_EQ(TakeEvents(), 0x1u);
}

TEST_F(IoInput, AisLinesFillThePageTableAndAge)
{
  Line(1, "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n", 1200);
  EXPECT_EQ(Page(0)->aisReceivedMask, 0x4u);
  EXPECT_EQ(Page(0)->aisPool.targetCount, 1u);
  EXPECT_EQ(TakeEvents(), 0x1u);
  // A bad checksum is dropped.
  Line(1, "!AIVDM,1,1,,A,16SteH0P00Jt63hHaa6SagvJ087r,0*43\r\n", 1300);
  EXPECT_EQ(Page(0)->aisPool.targetCount, 1u);
  // The target leaves 780 s after its update; the kind 15 s after.
  Idle(1, 1200 + 1546);
  EXPECT_EQ(Page(0)->aisReceivedMask, 0u);
  EXPECT_EQ(Page(0)->aisPool.targetCount, 1u);
  Idle(1, 1200 + 80341);
  EXPECT_EQ(Page(0)->aisPool.targetCount, 0u);
}

TEST_F(IoInput, SensorBoxSentencesTheirSignalAndTheirExpiry)
{
  Line(3, io_Framed("PQZVBDA,120.5,1013.25,SUN"), 1100);
  NmeaPoolPage *p = Page(2);
  EXPECT_EQ(p->sensorMask, 0x80000002u);
  EXPECT_EQ(TakeEvents(), 0x104u);
  int32_t v;
  EXPECT_EQ(sb_GetPressureData(&p->sensorPool, &v), SB_VALID);

  // Text lines and CIP are recognised and signalled, not decoded.
  Line(3, "   TEST FLASH ... OK\r\n", 1101);
  EXPECT_EQ(TakeEvents(), 0x104u);
  Line(3, io_Framed("PQZVCIP,P"), 1102);
  EXPECT_EQ(TakeEvents(), 0x104u);
  EXPECT_EQ(sb_GetCompassCalibStatus(&p->sensorPool, &v), SB_NEVER_SET);
  // The heading of the port goes into the page; other NMEA is signalled.
  Line(3, "$APHDM,218.634,M*39\r\n", 1103);
  EXPECT_EQ(p->receivedMask, 0x10000u);
  Line(3, "$APROT,0.013,A*35\r\n", 1104);
  EXPECT_EQ(TakeEvents(), 0x104u);
  // A line that is neither is dropped silently.
  Line(3, "garbage\r\n", 1105);
  EXPECT_EQ(TakeEvents(), 0u);

  // The box goes quiet: 1545 ticks later its values are never set again
  // and the output task is asked to merge that (sensor bit only).
  p->sensorMask = 0;
  Idle(3, 1100 + 1545);
  EXPECT_EQ(TakeEvents(), 0u);
  Idle(3, 1100 + 1546);
  EXPECT_EQ(sb_GetPressureData(&p->sensorPool, &v), SB_NEVER_SET);
  EXPECT_EQ(p->sensorMask, 0x80000002u);
  EXPECT_EQ(TakeEvents(), 0x100u);
  Idle(3, 1103 + 1546);
  EXPECT_EQ(p->receivedMask, 0u) << "the heading expires too";
}

TEST_F(IoInput, LinesAreReadWholeAndBounded)
{
  auto arrive = [&](const std::string &bytes) {
    ASSERT_EQ(write(ports[3].master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    struct pollfd pf = {serial_devices[3].fd, POLLIN, 0};
    ASSERT_EQ(poll(&pf, 1, 5000), 1);
  };
  // A line feed without a carriage return before it does not end the line.
  arrive("$GPZDA,1\n");
  arrive("2,3\r\n");
  EXPECT_EQ(txi_ReadLine(&in[1]), QMX_SUCCESS);
  EXPECT_STREQ(in[1].line, "$GPZDA,12,3\r\n");

  // A line beyond the buffer is refused and the buffer stays terminated.
  arrive(std::string(700, 'A') + "\r\n");
  QMX_Status r = txi_ReadLine(&in[1]);
  EXPECT_TRUE(r == QMX_LINE_TOO_LONG || r == QMX_NOTHING) << std::hex << r;
  EXPECT_LT(std::strlen(in[1].line), static_cast<size_t>(TXI_LINE));
  EXPECT_EQ(txi_ProcessLine(&in[1], r, 1200), QMX_SUCCESS);
}
