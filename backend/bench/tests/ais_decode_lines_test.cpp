// The block reader of the AIS decoding program cuts its input into the
// lines fgets gives, across its block boundaries, for overlong lines and a
// last line without its end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "backend/ais/tests/ais_test_util.h"
#include "backend/bench/ais_decode_lines.h"

namespace {

// The table a line-by-line read with fgets and a 512-byte buffer fills.
void DecodeWithFgets(const char *path, AISPOOL *pool)
{
  ais_InitStruct(pool);
  ais_ResetAssembly();
  FILE *in = std::fopen(path, "r");
  ASSERT_NE(nullptr, in);
  char line[512];
  unsigned now = 0;
  while (std::fgets(line, sizeof line, in) != nullptr) aisb_DecodeLine(pool, line, now++);
  std::fclose(in);
}

TEST(AisDecodeLines, FillsTheTableAsLinesReadOneByOne)
{
  // The recording's AIS lines, as a receiver sends them.
  std::ifstream recording(std::string(PLOTTER_TEST_DATA) + "/shore-network-stream-2010.txt");
  std::string once, line;
  while (std::getline(recording, line)) {
    if (!line.empty() && line[0] == '!') once += line + "\r\n";
  }
  ASSERT_GT(once.size(), 200000u);
  // A line of 700 characters is read in two pieces; the report of a ship
  // heard nowhere else, a mile from the own ship's last position (so it
  // takes an entry of the full table), is cut by the end of a 64 KiB block;
  // the last line has no '\n'.
  std::string log = once + std::string(700, 'A') + "\n";
  while (log.size() < (1u << 20) - 1000) log += once.substr(0, once.find('\n') + 1);
  while (log.size() < (1u << 20) - 20) log += "!\r\n";
  ais_test::ClassA unique;
  unique.mmsi = 987654321;
  unique.latitude = static_cast<int32_t>(ais_LastSavedShipPosition().latitude * 600000) + 10000;
  unique.longitude = static_cast<int32_t>(ais_LastSavedShipPosition().longitude * 600000);
  log += unique.sentence() + once + "!BSVDM,1,1,,B,13P;DhPP@M0RrVfOmDm=`9BJ00S;,0*5B\r";
  char path[] = "/tmp/ais-lines-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(static_cast<ssize_t>(log.size()), write(fd, log.data(), log.size()));
  close(fd);

  static AISPOOL expected, got;
  DecodeWithFgets(path, &expected);
  const int in = open(path, O_RDONLY);
  ASSERT_GE(in, 0);
  EXPECT_TRUE(aisb_DecodeLines(in, &got));
  close(in);
  unlink(path);
  EXPECT_EQ(static_cast<unsigned>(NUM_TARGETS), got.targetCount);
  bool heard = false;
  for (const AisTargetEntry &e : got.target) heard |= e.info.inUse == 1 && e.info.mmsi == unique.mmsi;
  EXPECT_TRUE(heard);
  EXPECT_EQ(0, std::memcmp(&expected, &got, sizeof got));
}

}  // namespace
