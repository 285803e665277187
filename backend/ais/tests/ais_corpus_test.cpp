// Real traffic through the whole decoder: the annotated sample of every type
// against its expected fields, and whole recordings for robustness.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "backend/ais/ais_table.h"
#include "backend/ais/tests/ais_test_util.h"

namespace {

// The counts nest: decoded <= accepted <= lines. They count sentences, not messages, so a message
// in two parts can add two to each.
struct Fed {
  int lines = 0;     // lines starting with '!'
  int accepted = 0;  // passed the check
  int decoded = 0;   // decoded without warning
};

Fed Feed(AISPOOL *pool, const std::vector<std::string> &lines, unsigned now = 1)
{
  Fed f;
  for (const std::string &l : lines) {
    if (l.empty() || l[0] != '!') continue;
    ++f.lines;
    // The decoder functions get a writable, NUL-terminated copy, which keeps the caller's strings
    // unchanged. The same buffer goes through the check and then the decoding.
    std::vector<char> buf(l.begin(), l.end());
    buf.push_back('\0');
    enCode_ais kind;
    // `kind` is uninitialised until the check succeeds, so a refused sentence has to be skipped
    // before it is read.
    if (ais_MsgCheck(buf.data(), &kind) != QMX_SUCCESS) continue;
    ++f.accepted;
    // ABM and BBM are numbered below VDM, so this one comparison leaves VDM and VDO. The other two
    // count as accepted but are never decoded.
    if (kind < AIS_CODE_VDM) continue;
    unsigned t, n;
    if (ais_DecodeVDM(pool, &t, &n, buf.data(), &now) == QMX_SUCCESS) ++f.decoded;
  }
  return f;
}

// Searches only the occupied entries, since those behind targetCount may hold anything. The result
// points into the pool and is null when the MMSI is absent, so the tests assert on it before using
// it.
const aisTargetINFO *Find(const AISPOOL &pool, uint32_t mmsi)
{
  for (unsigned i = 0; i < pool.targetCount; ++i) {
    if (pool.target[i].info.mmsi == mmsi) return &pool.target[i].info;
  }
  return nullptr;
}

std::string Data(const char *name) { return std::string(PLOTTER_TEST_DATA) + "/" + name; }

void ExpectInvariants(const AISPOOL &pool)
{
  // A failed ASSERT leaves only this helper, not the calling test. It comes first because a count
  // above NUM_TARGETS would make the remaining checks meaningless.
  ASSERT_LE(pool.targetCount, static_cast<uint32_t>(NUM_TARGETS));
  std::set<uint32_t> seen;
  for (unsigned i = 0; i < NUM_TARGETS; ++i) {
    const aisTargetINFO &t = pool.target[i].info;
    // Checks both directions: entries below the count must be in use, and all those from the count
    // to the end of the table must be free.
    EXPECT_EQ(i < pool.targetCount ? 1u : 0u, t.inUse) << i;
    if (i >= pool.targetCount) continue;
    // insert() reports false in `second` when the MMSI is already in the set, which exposes a ship
    // held in two entries.
    EXPECT_TRUE(seen.insert(t.mmsi).second) << "MMSI twice: " << t.mmsi;
    if (t.positionValid) {
      EXPECT_LE(std::fabs(double(t.latitude)), 90.0);
      EXPECT_LE(std::fabs(double(t.longitude)), 180.0);
    }
    // CopyText never writes the last byte of a text, so anything but NUL there means a field has
    // been overrun.
    EXPECT_EQ('\0', t.name[AIS_NAME_SIZE - 1]);
    EXPECT_EQ('\0', t.destination[AIS_DESTINATION_SIZE - 1]);
  }
}

}  // namespace

// Expected values from the comments under each sentence of the sample.
TEST(AisCorpus, AnnotatedSampleOfEveryType)
{
  // The reset takes no pool, so a new table alone does not clear what it resets. Without it, parts
  // fed by an earlier test could affect this one.
  ais_ResetAssembly();
  static AISPOOL pool;
  ais_InitStruct(&pool);
  Feed(&pool, ais_test::ReadLines(Data("every-type-annotated.aivdm")));
  ExpectInvariants(pool);

  struct Expect {
    uint32_t mmsi;
    int type;
    int navStatus;  // -1: not carried
    double rot;     // NAN: not valid
    double sog;
    int accuracy;
    double lat, lon;
    double cog;
    int heading;  // -1: not available
    int second;
    int altitude;  // -1: not carried
  };
  const double NA = NAN;
  // The aircraft rows give raw payload numbers over 600000. Longitude is a 28-bit two's complement
  // value, so 0xFC683F6 minus 2^28 is -3767306, or about -6.2788 degrees. The rates of 5.0 and
  // -5.0 are what the codes 127 and -127 turn into.
  const Expect expected[] = {
      {371798000, 1, 0, -5.0, 12.3, 1, 48.38163333333, -123.395383333, 224.0, 215, 33, -1},
      {440348000, 1, 0, NA, 0.0, 0, 43.08015, -70.7582, 93.4, -1, 13, -1},
      {356302000, 2, 0, 5.0, 13.9, 0, 40.39235833333, -71.62614333333, 87.7, 91, 41, -1},
      {563808000, 3, 5, 0.0, 0.0, 1, 36.91, -76.32753333333, 252.0, 352, 35, -1},
      {111265591, 9, -1, NA, 0.0, 0, 34667073 / 600000.0, 7128960 / 600000.0, 0.0, -1, 28, 15},
      {111232511, 9, -1, NA, 42.0, 0, 0x2145300 / 600000.0, (0xFC683F6 - (1 << 28)) / 600000.0, 154.5, -1, 15, 303},
      {338087471, 18, -1, NA, 0.1, 0, 40.68454, -74.07213166667, 79.6, -1, 49, -1},
      {338088483, 18, -1, NA, 0.0, 0, 43.11555833, -70.8111966, 171.6, -1, 20, -1},
      {368161000, 18, -1, NA, 5.1, 1, 39.480925, -72.2338483333, 34.9, -1, 17, -1},
      {367059850, 19, -1, NA, 8.7, 0, 29.543695, -88.8103916667, 335.9, -1, 46, -1},
  };
  for (const Expect &e : expected) {
    const aisTargetINFO *t = Find(pool, e.mmsi);
    ASSERT_NE(nullptr, t) << e.mmsi;
    SCOPED_TRACE(e.mmsi);
    EXPECT_EQ(e.type, t->lastMsg);
    if (e.navStatus >= 0) {
      EXPECT_EQ(e.navStatus, t->navStatus);
      EXPECT_EQ(1u, t->navStatusValid);
    }
    // NaN marks a rate that must not be valid. It needs isnan(), because NaN compares unequal even
    // to itself.
    EXPECT_EQ(std::isnan(e.rot) ? 0u : 1u, t->rotValid);
    if (!std::isnan(e.rot)) {
      EXPECT_DOUBLE_EQ(e.rot, t->rot);
    }
    EXPECT_EQ(1u, t->sogValid);
    EXPECT_NEAR(e.sog, t->sog, 1e-9);
    EXPECT_EQ(e.accuracy, t->posAccuracy);
    EXPECT_EQ(1u, t->positionValid);
    EXPECT_NEAR(e.lat, t->latitude, 1e-7);  // as precise as the comments
    EXPECT_NEAR(e.lon, t->longitude, 1e-7);
    EXPECT_EQ(1u, t->cogValid);
    EXPECT_NEAR(e.cog, t->cog, 1e-9);
    EXPECT_EQ(e.heading >= 0 ? 1u : 0u, t->trueHeadingValid);
    if (e.heading >= 0) {
      EXPECT_EQ(e.heading, t->trueHeading);
    }
    EXPECT_EQ(e.second, t->utcSec);
    // The flag is checked for every row, so an altitude wrongly marked valid for a ship fails as
    // well, not just a missing one for an aircraft.
    EXPECT_EQ(e.altitude >= 0 ? 1u : 0u, t->altitudeValid);
    if (e.altitude >= 0) {
      EXPECT_EQ(e.altitude, t->altitude);
    }
  }

  const aisTargetINFO *b = Find(pool, 367059850);  // type 19 static part
  EXPECT_STREQ("CAPT.J.RIMES", b->name);
  EXPECT_EQ(70, b->shipType);
  EXPECT_EQ(5, b->dimA);
  EXPECT_EQ(21, b->dimB);
  EXPECT_EQ(4, b->dimC);
  EXPECT_EQ(4, b->dimD);

  // The 163-bit type 1 near the end (fill 5) holds all the fields read.
  EXPECT_NE(nullptr, Find(pool, 244740981));
}

// A generated position report creates the ship first, then the two-part type 5 for the same MMSI
// is merged into it. That shows both that the parts are joined and that static data leaves the
// position alone.
TEST(AisCorpus, AnnotatedTwoPartStaticData)
{
  ais_ResetAssembly();
  static AISPOOL pool;
  ais_InitStruct(&pool);
  ais_test::ClassA a;
  a.mmsi = 351759000;
  std::vector<std::string> lines = {a.sentence()};
  for (const std::string &l : ais_test::ReadLines(Data("every-type-annotated.aivdm"))) {
    // The two parts are picked by their opening characters and keep their order in the file. The
    // size check below stops the test if the sample no longer holds exactly one of each.
    if (l.rfind("!AIVDM,2,1,1,A,55?MbV02", 0) == 0 || l.rfind("!AIVDM,2,2,1,A,888888", 0) == 0) lines.push_back(l);
  }
  ASSERT_EQ(3u, lines.size());
  Fed f = Feed(&pool, lines);
  // All three sentences count, so the first part of the message must also return success although
  // it completes nothing yet.
  EXPECT_EQ(3, f.decoded);
  const aisTargetINFO *t = Find(pool, 351759000);
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(5, t->lastMsg);
  EXPECT_EQ(9134270u, t->imo);
  EXPECT_STREQ("3FOF8  ", t->callSign);
  EXPECT_STREQ("EVER DIADEM         ", t->name);  // padded with spaces, kept
  EXPECT_EQ(70, t->shipType);
  EXPECT_EQ(225, t->dimA);
  EXPECT_EQ(70, t->dimB);
  EXPECT_EQ(1, t->dimC);
  EXPECT_EQ(31, t->dimD);
  EXPECT_EQ(15 * 10000 + 5 * 100, t->etaDate);
  // The comment says hour 16; the payload's hour bits (283-287) hold 14.
  EXPECT_EQ(14 * 10000, t->etaTime);
  EXPECT_DOUBLE_EQ(12.2, t->draught);
  EXPECT_STREQ("NEW YORK            ", t->destination);
  EXPECT_EQ(1u, t->positionValid);  // the report's fields are kept
}

// Whole recordings, with header lines, metadata after the checksum, empty
// and short payloads: the table stays sound, and the plain feeds decode.
TEST(AisCorpus, RecordingsKeepTheTableSound)
{
  struct Case {
    const char *file;
    int minDecoded;
  };
  // The numbers are lower limits, not exact counts. With 0 the comparison cannot fail, so for that
  // recording the table checks do the work.
  const Case cases[] = {
      {"shore-network-stream-2010.txt", 4400},
      {"receiver-feed-empty-payloads.txt", 890},
      {"sixbit-text-2015.log", 18},
      {"coastguard-style-metadata.aivdm", 0},  // metadata behind the checksum: refused
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    ais_ResetAssembly();
    // The static pool is created once and shared by all the recordings, so it must be initialised
    // in each round; otherwise ships from one file would still be in the table for the next.
    static AISPOOL pool;
    ais_InitStruct(&pool);
    Fed f = Feed(&pool, ais_test::ReadLines(Data(c.file)));
    EXPECT_GE(f.decoded, c.minDecoded) << f.lines << " lines, " << f.accepted << " accepted";
    ExpectInvariants(pool);
  }
}
