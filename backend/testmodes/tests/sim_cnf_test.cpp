// Reading the simulator's script: head, blocks one after another, RESTART,
// the end of the file and damaged lines.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>

#include <string>

#include "backend/testmodes/dc_simul.h"
#include "backend/testmodes/tests/sim_script.h"
#include "kernel/devices/pc_file.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

// Checks how the simulator's script is turned into switches, a scenario and parameters, using
// small scripts written into a test file tree. Each Read() takes the next block from where the
// last one stopped, and that place outlives a test, so SetUp resets the reader first. The three
// result structures are kept between reads, which lets a test see what a later block changes and
// what it leaves alone. The file /dev/hda stands for an inserted card.
class SimCnf : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree.write("/dev/hda", "");
    dc_Reset_CNF_Reader();
  }
  void Script(const std::string &text) { tree.write("/mnt/CF/log/simul.cnf", text); }
  QMX_Status Read() { return dc_Read_CNF_File(&sw, &sc, &p); }

  TestTree tree;
  SimulationSwitches sw = {};
  SimulationScenario sc = {};
  SimulationParameters p = {};
};

TEST_F(SimCnf, HeadAndFirstBlock)
{
  // The eight digits switch the sentences by position: 10110001 turns on entries 0, 2, 3 and 7.
  Script(sim_Head("LOG ON", "10110001") + sim_FirstBlock());
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(1, sc.logOn);
  const int on[] = {1, 0, 1, 1, 0, 0, 0, 1};
  for (int i = 0; i < DC_SENTENCE_COUNT; ++i) EXPECT_EQ(on[i], sw.on[i]) << i;
  EXPECT_EQ(43, sc.latitude.degrees);
  EXPECT_EQ(30.0, sc.latitude.minutes);
  EXPECT_EQ('N', sc.latitude.hemisphere);
  EXPECT_EQ(179, sc.longitude.degrees);
  EXPECT_EQ(59.5, sc.longitude.minutes);
  EXPECT_EQ('E', sc.longitude.hemisphere);
  EXPECT_EQ(28, sc.date.day);
  EXPECT_EQ(2, sc.date.month);
  EXPECT_EQ(8, sc.date.year);
  EXPECT_EQ(23, sc.time.hours);
  EXPECT_EQ(59, sc.time.minutes);
  EXPECT_EQ(58, sc.time.seconds);

  EXPECT_EQ(12.5, p.depth);
  EXPECT_EQ(10, p.depthWave.amplitude);
  EXPECT_EQ(60, p.depthWave.period);
  EXPECT_EQ(18.0, p.temperature);
  EXPECT_EQ(270.0, p.windDirection);
  EXPECT_EQ(15.0, p.windSpeed);
  EXPECT_EQ(20, p.windSpeedWave.amplitude);
  EXPECT_EQ(30, p.windSpeedWave.period);
  EXPECT_EQ(90, p.heading);
  EXPECT_EQ(20.0, p.shipSpeed);
  EXPECT_EQ(2.5, p.magneticVariation);
  EXPECT_EQ('E', p.variationHemisphere);
  EXPECT_EQ(3, p.cycleSeconds);
  EXPECT_EQ(1, p.continueFlag);
  EXPECT_EQ(0, p.restartFlag);
}

TEST_F(SimCnf, LaterBlocksChangeOnlyWhatTheyNameAndRestartGoesBackToTheFirst)
{
  // The second block names only the heading and its duration, so the other parameters must carry
  // over from the first. RESTART follows as a step of its own.
  Script(sim_Head("LOG OFF") + sim_FirstBlock() + "HEADING 180\xB0\r\nCONTINUE 7\r\nRESTART\r\n");
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(0, sc.logOn);
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(180, p.heading);
  EXPECT_EQ(20.0, p.shipSpeed);
  EXPECT_EQ(7, p.cycleSeconds);
  EXPECT_EQ(1, p.continueFlag);

  // The ship has moved on; a restart keeps its position, date and time.
  sc.latitude = {10, 0.0, 'S'};
  sc.time = {5, 6, 7};
  // RESTART uses up a whole read: it only raises the restart flag and clears the continue flag and
  // the duration. The first block comes with the read after it.
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(1, p.restartFlag);
  EXPECT_EQ(0, p.continueFlag);
  EXPECT_EQ(0, p.cycleSeconds);
  // Back at the first block, the heading goes from 180 to 90 and the duration from 7 to 3.
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(0, p.restartFlag);
  EXPECT_EQ(1, p.continueFlag);
  EXPECT_EQ(3, p.cycleSeconds);
  EXPECT_EQ(90, p.heading);
  // The head's position is not applied again: the ship stays at 10 S instead of jumping back to 43
  // 30 N.
  EXPECT_EQ(10, sc.latitude.degrees);
  EXPECT_EQ('S', sc.latitude.hemisphere);
  EXPECT_EQ(5, sc.time.hours);
  EXPECT_EQ(1, sw.on[DC_GLL]);
}

TEST_F(SimCnf, ABlockCutOffByTheEndOfTheFileStillApplies)
{
  // The last block has neither a CONTINUE nor a line end after its heading; the end of the file
  // has to close both.
  Script(sim_Head() + sim_FirstBlock() + "SHIP_SPEED 4.5\r\nHEADING 10\xB0");
  ASSERT_EQ(QMX_SUCCESS, Read());
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(4.5, p.shipSpeed);
  EXPECT_EQ(10, p.heading);
  // The first block left 1 and 3 here, so the zeros show that a read clears both before it looks
  // for a CONTINUE.
  EXPECT_EQ(0, p.continueFlag);
  EXPECT_EQ(0, p.cycleSeconds);
}

TEST_F(SimCnf, LongWordsAndShortLinesNeitherOverflowNorEatTheNextLine)
{
  std::string longWord(5000, 'X');
  // There is no first block here, so the parameters start from zero. Each damaged line is followed
  // by one with a known value, which would be lost if the reader ran past a line end.
  Script(sim_Head() + longWord + " " + longWord + "\r\n" + "DEPTH " + std::string(300, '7') + " WAVE(1 2)\r\n" +
         "HEADING 45\r\n"  // no degree sign
         "SHIP_SPEED 3.5\r\n"
         "WIND_SPEED 8\r\n"                                      // no wave factor
         "TEMPERATURE\r\n"                                       // no value at all
         "MAGNETIC_VARIATION -3.0\xC2\xB0 West WAVE(5 100)\r\n"  // UTF-8 degree sign
         "CONTINUE 12\r\n");
  ASSERT_EQ(QMX_SUCCESS, Read());
  EXPECT_EQ(1, p.depthWave.amplitude);  // the value was cut, the line still read
  // A search for the degree sign that went on beyond this line would swallow the SHIP_SPEED line.
  EXPECT_EQ(45, p.heading);
  EXPECT_EQ(3.5, p.shipSpeed);
  EXPECT_EQ(8.0, p.windSpeed);
  EXPECT_EQ(0, p.windSpeedWave.period);
  // This also shows that the bare TEMPERATURE line before it did not take this line as its value.
  EXPECT_EQ(-3.0, p.magneticVariation);
  EXPECT_EQ('W', p.variationHemisphere);
  EXPECT_EQ(100, p.variationWave.period);
  EXPECT_EQ(12, p.cycleSeconds);
}

TEST_F(SimCnf, NoCardOrNoScriptLeavesTheValues)
{
  // Values other than zero tell "left alone" from "cleared" when the read fails.
  p.heading = 33;
  p.continueFlag = 1;
  EXPECT_EQ(DC_NO_FILE, Read());
  tree.remove("/dev/hda");
  // The script exists by now, so the result below shows that a missing card is reported even when
  // the file could be opened.
  Script(sim_Head() + sim_FirstBlock());
  EXPECT_EQ(DC_NO_CARD, Read());
  EXPECT_EQ(33, p.heading);
  EXPECT_EQ(1, p.continueFlag);
}

TEST_F(SimCnf, ReadTillStopsAtItsCharacterOrTheLineEnd)
{
  tree.write("/mnt/CF/x", "ab\rc:def\nghi");
  int fd = po_open("/mnt/CF/x", O_RDONLY, 0);
  ASSERT_GE(fd, 0);
  // Room for two characters and the closing NUL.
  char buf[3];
  int ended = -1;
  // The result counts the characters consumed, not those stored: "ab", CR, "c" and the colon make
  // 5, though only two fit the buffer.
  EXPECT_EQ(5, dc_Read_File_Till(fd, buf, sizeof buf, ':', &ended));
  EXPECT_STREQ("ab", buf);  // CR dropped, "c" beyond the capacity dropped
  EXPECT_EQ(0, ended);
  EXPECT_EQ(4, dc_Read_File_Till(fd, buf, sizeof buf, ':', &ended));
  EXPECT_STREQ("de", buf);
  EXPECT_EQ(1, ended);
  // The end of the file counts as a line end too, so the last text "ghi" is still delivered, cut
  // to two characters.
  EXPECT_EQ(3, dc_Read_File_Till(fd, buf, sizeof buf, '\n', &ended));
  EXPECT_EQ(1, ended);
  // With nothing left the count is 0 and the buffer an empty string, so old text does not linger.
  EXPECT_EQ(0, dc_Read_File_Till(fd, buf, sizeof buf, '\n', &ended));
  EXPECT_STREQ("", buf);
  po_close(fd);
}

}  // namespace

namespace {

TEST(SimHostTree, TheHostTreesCardStartsASimulatedShipThatMoves)
{
  TestTree tree;
  std::string command = std::string(PLOTTER_SOURCE_DIR) + "/tools/make-host-tree '" + tree.root() + "' >/dev/null";
  ASSERT_EQ(0, std::system(command.c_str()));
  EXPECT_TRUE(tree.exists("/mnt/CF/log/simul.flg"));
  // A flag deleted stays deleted when the tree is made again over itself.
  std::filesystem::remove(tree.path("/mnt/CF/log/simul.flg"));
  // The second run must succeed on an existing tree without bringing the flag back.
  ASSERT_EQ(0, std::system(command.c_str()));
  EXPECT_FALSE(tree.exists("/mnt/CF/log/simul.flg"));
  // This test has no fixture to reset the reader, so it does so itself; otherwise the read could
  // go on from an earlier script's place.
  dc_Reset_CNF_Reader();
  SimulationSwitches sw = {};
  SimulationScenario sc = {};
  SimulationParameters p = {};
  ASSERT_EQ(QMX_SUCCESS, dc_Read_CNF_File(&sw, &sc, &p));
  for (int i = 0; i < DC_SENTENCE_COUNT; ++i) EXPECT_EQ(1, sw.on[i]) << i;
  EXPECT_EQ(44, sc.latitude.degrees);
  EXPECT_EQ('E', sc.longitude.hemisphere);
  EXPECT_EQ(1, p.continueFlag);
  EXPECT_EQ(2100, p.cycleSeconds);
  EXPECT_EQ(101, p.heading);
  EXPECT_GT(p.shipSpeed, 0.0);
  // The second leg turns to 150 degrees, and the read after it meets the RESTART, so the voyage
  // repeats without end.
  ASSERT_EQ(QMX_SUCCESS, dc_Read_CNF_File(&sw, &sc, &p));
  EXPECT_EQ(150, p.heading);
  ASSERT_EQ(QMX_SUCCESS, dc_Read_CNF_File(&sw, &sc, &p));
  EXPECT_EQ(1, p.restartFlag);
}

}  // namespace
