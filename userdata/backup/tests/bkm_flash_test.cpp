// The flash backup blocks: block files, tags, the stores of each item, the
// restore, and power cuts in the middle of a store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/task/fd_heap.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/defaults/fe_nvram.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/backup/bkm_internal.h"
#include "userdata/memory/rtm_track.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_frontend_calls.h"

namespace {

std::vector<int32_t> Tags()
{
  std::vector<int32_t> tags;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) tags.push_back(bkm_GetFlashTag(n));
  return tags;
}

int CountTag(int32_t tag)
{
  int n = 0;
  for (int32_t t : Tags()) n += t == tag;
  return n;
}

// What the backup task does for one item.
QMX_Status Store(int32_t item)
{
  int32_t block = -1;
  QMX_Status st = bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE);
  if (st == QMX_SUCCESS) st = sys_EraseFlashBlock(block);
  if (st == QMX_SUCCESS) st = bkm_RTMtoMeta(item, block);
  return st;
}

class FlashBlocks : public ::testing::Test {
 protected:
  void SetUp() override
  {
    sys_FlashCutAfter(-1, 0);
    ASSERT_EQ(sys_FlashInit(), QMX_SUCCESS);
    FormatPages();
  }
  std::string BlockPath(int n) const { return tree_.path("/mnt/NAND/Backup_block_" + std::to_string(n + 1)); }
  std::vector<std::string> SaveBlocks() const
  {
    std::vector<std::string> saved;
    for (int n = 0; n < SYS_FLASH_BLOCKS; ++n)
      saved.push_back(tree_.read("/mnt/NAND/Backup_block_" + std::to_string(n + 1)));
    return saved;
  }
  void PutBlocks(const std::vector<std::string> &saved) const
  {
    for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) tree_.write("/mnt/NAND/Backup_block_" + std::to_string(n + 1), saved[n]);
  }
  TestTree tree_;
};

}  // namespace

TEST_F(FlashBlocks, InitMakesMissingAndCutBlocksErased)
{
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
    std::string bytes = tree_.read("/mnt/NAND/Backup_block_" + std::to_string(n + 1));
    ASSERT_EQ(bytes.size(), 65536u);
    EXPECT_EQ(bytes.find_first_not_of('\xFF'), std::string::npos);
  }
  EXPECT_EQ(CountTag(BKM_TAG_FREE), 10);
  EXPECT_EQ(bkm_FlashRestore(31), QMX_SUCCESS);
  EXPECT_EQ(Route()->line.count, 0);

  // A block cut short or grown by a failure is made anew; an erase keeps
  // the file it rewrites.
  tree_.write("/mnt/NAND/Backup_block_4", std::string(100, 'x'));
  tree_.write("/mnt/NAND/Backup_block_5", std::string(70000, '\0'));
  struct stat before, after;
  ASSERT_EQ(stat(BlockPath(0).c_str(), &before), 0);
  ASSERT_EQ(sys_FlashInit(), QMX_SUCCESS);
  EXPECT_EQ(tree_.read("/mnt/NAND/Backup_block_4"), std::string(65536, '\xFF'));
  EXPECT_EQ(tree_.read("/mnt/NAND/Backup_block_5"), std::string(65536, '\xFF'));
  ASSERT_EQ(sys_EraseFlashBlock(0), QMX_SUCCESS);
  ASSERT_EQ(stat(BlockPath(0).c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(sys_EraseFlashBlock(10), SYS_FLASH_ERASE_FAILED);
  ASSERT_EQ(sys_LockFlashBlock(1), QMX_SUCCESS);
  EXPECT_EQ(sys_EraseFlashBlock(1), SYS_FLASH_ERASE_FAILED);
  ASSERT_EQ(sys_FlashEnable(), QMX_SUCCESS);
  EXPECT_EQ(sys_EraseFlashBlock(1), QMX_SUCCESS);
}

TEST_F(FlashBlocks, TagsAndTheChoiceOfBlocks)
{
  struct Case {
    std::string bytes;
    int32_t tag;
  };
  const Case cases[] = {
      {std::string("\xFF\xFF\xFF\xFF", 4), BKM_TAG_FREE},
      {std::string("\x00\x00\xFF\xFF", 4), BKM_TAG_OBSOLETE},
      {std::string("\xAA\xAA\x00\x12", 4), BKM_TAG_SETTINGS},
      {std::string("\xAA\xAA\x55\x00", 4), 2},
      {std::string("\xAA\xAA\x55\xAA", 4), 4},
      {std::string("\xAA\xAA\xAA\x55", 4), 6},
      {std::string("\x12\x34\x56\x78", 4), BKM_TAG_UNKNOWN},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_EQ(sys_WriteFlashBlock((int)i, cases[i].bytes.data(), 0, 4), QMX_SUCCESS);
    EXPECT_EQ(bkm_GetFlashTag((int)i), cases[i].tag) << i;
  }
  // Block 1 is obsolete: the first block to write. An unreadable block
  // counts as free, since it is erased before use.
  int32_t block = -1;
  ASSERT_EQ(bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE), QMX_SUCCESS);
  EXPECT_EQ(block, 0);
  ASSERT_EQ(sys_WriteFlashBlock(0, "\xAA\xAA\x00\x00", 0, 4), QMX_SUCCESS);
  ASSERT_EQ(bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE), QMX_SUCCESS);
  EXPECT_EQ(block, 1);
  std::remove(BlockPath(1).c_str());
  EXPECT_EQ(bkm_GetFlashTag(1), BKM_TAG_UNREADABLE);
  ASSERT_EQ(bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE), QMX_SUCCESS);
  EXPECT_EQ(block, 1);
  int32_t three[3];
  ASSERT_EQ(bkm_GetFreeBlock(1, three, BKM_TAG_OBSOLETE), QMX_SUCCESS);
  EXPECT_EQ(three[1], 7);
  EXPECT_EQ(three[2], 8);
  int32_t old = 100;
  ASSERT_EQ(bkm_GetOldGoodBlock(&old, 6), QMX_SUCCESS);
  EXPECT_EQ(old, 5);
  old = 100;
  ASSERT_EQ(bkm_GetOldGoodBlock(&old, 7), QMX_SUCCESS);
  EXPECT_EQ(old, 100);
}

TEST_F(FlashBlocks, EachItemComesBackFromItsBlocks)
{
  FillPoints(Route(), 3, 1);
  rtm_SetCommentOfLine(Route(), "HARBOUR");
  FillPoints(Markers(), 1366, 2);  // 65688 bytes: two blocks
  FillTrack(3, 40, 3);
  ConstDB record;
  std::memset(record.bytes, 0, sizeof record.bytes);
  record.bytes[100] = 0x5A;
  Auto()->count = 2;
  Auto()->newest = 1;
  Auto()->slots[1].x = 777;
  const std::string route = PointsText(Route()), markers = PointsText(Markers()), track = TrackText();

  ASSERT_EQ(bkm_WriteSettingsBlock(&record), QMX_SUCCESS);
  for (int32_t item : {BKM_ITEM_ROUTE, BKM_ITEM_MARKERS, BKM_ITEM_TRACKS, BKM_ITEM_AUTO_TRACK, BKM_ITEM_ROUTE})
    ASSERT_EQ(Store(item), QMX_SUCCESS) << item;
  EXPECT_EQ(CountTag(BKM_TAG_SETTINGS), 1);
  EXPECT_EQ(CountTag(5), 1);
  EXPECT_EQ(CountTag(6), 1);
  EXPECT_EQ(CountTag(7), 0);
  EXPECT_EQ(CountTag(2), 1);

  FormatPages();
  std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
  EXPECT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
  EXPECT_EQ(PointsText(Route()), route);
  char comment[20];
  ASSERT_EQ(rtm_GetCommentOfLine(Route(), comment), QMX_SUCCESS);
  EXPECT_STREQ(comment, "HARBOUR");
  EXPECT_EQ(PointsText(Markers()), markers);
  EXPECT_EQ(Markers()->line.count, 1366);
  EXPECT_EQ(TrackText(), track);
  ConstDB expected = record;  // as the restore's range checks leave it
  fd_CheckRestoredConstDB(&expected);
  EXPECT_EQ(std::memcmp(QMXPage_ConstPageID, expected.bytes, CONSTDB_SIZE), 0);
  EXPECT_EQ(QMXPage_ConstPageID[100], expected.bytes[100]);
  EXPECT_EQ(Auto()->slots[1].x, 777);
}

TEST_F(FlashBlocks, TheCopyOfTheBlocksIsHeldOnlyDuringASearch)
{
  // Each store searches the blocks, and so does the restore; between them
  // the copy of the blocks takes no memory.
  FillPoints(Markers(), 1366, 2);
  FillTrack(3, 40, 3);
  ConstDB record;
  std::memset(record.bytes, 0, sizeof record.bytes);
  ASSERT_EQ(bkm_WriteSettingsBlock(&record), QMX_SUCCESS);
  EXPECT_FALSE(bkm_BlocksHeld());
  for (int32_t item : {BKM_ITEM_ROUTE, BKM_ITEM_MARKERS, BKM_ITEM_TRACKS, BKM_ITEM_MARKERS}) {
    ASSERT_EQ(Store(item), QMX_SUCCESS) << item;
    EXPECT_FALSE(bkm_BlocksHeld()) << item;
  }
  BkmSet sets[BKM_MAX_SETS];
  int32_t damaged = 0;
  ASSERT_EQ(bkm_ListSets(BKM_TAG_MARKERS, sets, &damaged), 2);
  EXPECT_TRUE(bkm_BlocksHeld());  // for the copy that follows
  const std::string markers = PointsText(Markers());
  FormatPages();
  EXPECT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
  EXPECT_FALSE(bkm_BlocksHeld());
  EXPECT_EQ(PointsText(Markers()), markers);
}

TEST_F(FlashBlocks, ABadAutomaticTrackOrRouteRegionIsNotRestored)
{
  // The route page is not usable: the settings block keeps an erased route
  // region, which restores as an empty route.
  std::memset(QMXPage_RTMRoutePageID, 0, 64);
  Auto()->oldest = 700;  // beyond the 600 slots
  ConstDB record;
  std::memset(record.bytes, 0, sizeof record.bytes);
  ASSERT_EQ(bkm_WriteSettingsBlock(&record), QMX_SUCCESS);
  FormatPages();
  FillPoints(Route(), 2, 5);
  Auto()->count = 9;
  bkm_FlashRestore(31);
  EXPECT_EQ(Route()->line.count, 0);
  EXPECT_EQ(Auto()->count, 9u);  // kept as it was
}

// A store cut by a power failure at every write it makes, with the write
// that the cut hits dropped or torn: after a restart the restore gives the
// copy before the store or the one it made, never a mix, and never fails.
TEST_F(FlashBlocks, PowerCutsLeaveTheOldOrTheNewCopy)
{
  struct Item {
    int32_t item;
    std::string (*text)();
    void (*fill)(int seed);
  };
  const Item items[] = {
      {BKM_ITEM_MARKERS, [] { return PointsText(Markers()); }, [](int seed) { FillPoints(Markers(), 1400, seed); }},
      {BKM_ITEM_TRACKS, [] { return TrackText(); }, [](int seed) { FillTrack(2, 50 + seed, seed); }},
      {BKM_ITEM_ROUTE, [] { return PointsText(Route()); }, [](int seed) { FillPoints(Route(), 10 + seed, seed); }},
  };
  int cuts = 0;
  for (const Item &it : items) {
    SCOPED_TRACE(it.item);
    FormatPages();
    it.fill(1);
    ASSERT_EQ(Store(it.item), QMX_SUCCESS);
    const std::string oldText = it.text();
    const std::vector<std::string> oldBlocks = SaveBlocks();
    FormatPages();
    it.fill(2);
    const std::string newText = it.text();
    ASSERT_NE(oldText, newText);
    sys_FlashCutAfter(-1, 0);
    ASSERT_EQ(Store(it.item), QMX_SUCCESS);
    const int32_t writes = sys_FlashCutAfter(-1, 0);
    int seen[2] = {};  // old, new
    for (int32_t at = 0; at <= writes; ++at) {
      for (int32_t keep : {0, 512, 40000}) {
        SCOPED_TRACE(testing::Message() << "cut at write " << at << " keeping " << keep);
        PutBlocks(oldBlocks);
        FormatPages();
        it.fill(2);
        sys_FlashCutAfter(at, keep);
        QMX_Status st = Store(it.item);
        sys_FlashCutAfter(-1, 0);
        ASSERT_EQ(sys_FlashInit(), QMX_SUCCESS);
        FormatPages();
        ASSERT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
        std::string got = it.text();
        ASSERT_TRUE(got == oldText || got == newText);
        ++seen[got == newText];
        ASSERT_TRUE(st != QMX_SUCCESS || got == newText);
        ++cuts;
      }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    std::printf("item %d: %d writes a store, old copy after %d cuts, new after %d\n", it.item, writes, seen[0],
                seen[1]);
  }
  EXPECT_GT(cuts, 30);
}

// A settings block as the block layout has it, with no seal in its unused
// bytes, is restored; one whose seal bytes hold anything else is not.
TEST_F(FlashBlocks, ASettingsBlockWithoutSealIsRestored)
{
  FillPoints(Route(), 4, 7);
  const std::string route = PointsText(Route());
  ConstDB record;
  std::memset(record.bytes, 0, sizeof record.bytes);
  ASSERT_EQ(bkm_WriteSettingsBlock(&record), QMX_SUCCESS);
  int block = -1;
  for (int n = 0; n < SYS_FLASH_BLOCKS; ++n)
    if (bkm_GetFlashTag(n) == BKM_TAG_SETTINGS) block = n;
  ASSERT_GE(block, 0);
  std::string bytes = tree_.read("/mnt/NAND/Backup_block_" + std::to_string(block + 1));
  ASSERT_EQ(bytes.size(), (size_t)SYS_FLASH_BLOCK_SIZE);
  const std::vector<std::string> saved = SaveBlocks();

  for (char fill : {'\xFF', '\x00'}) {
    PutBlocks(saved);
    std::string plain = bytes;
    for (int k = 0; k < 16; ++k) plain[BKM_SETTINGS_END + k] = fill;
    tree_.write("/mnt/NAND/Backup_block_" + std::to_string(block + 1), plain);
    FormatPages();
    std::memset(QMXPage_ConstPageID, 0, sizeof QMXPage_ConstPageID);
    EXPECT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
    if (fill == '\xFF') {
      EXPECT_EQ(PointsText(Route()), route);
      ConstDB expected = record;  // as the restore's range checks leave it
      fd_CheckRestoredConstDB(&expected);
      EXPECT_EQ(std::memcmp(QMXPage_ConstPageID, expected.bytes, CONSTDB_SIZE), 0);
      // The next store keeps the route and seals its block.
      ASSERT_EQ(Store(BKM_ITEM_AUTO_TRACK), QMX_SUCCESS);
      FormatPages();
      bkm_FlashRestore(31);
      EXPECT_EQ(PointsText(Route()), route);
    } else {
      EXPECT_EQ(Route()->line.count, 0);
      EXPECT_EQ(QMXPage_ConstPageID[100], 0) << "the settings stay as they were";
    }
  }
}

// One damaged byte in the newest copy of the settings block or of the
// marks: the restore takes the older copy that the stores left behind, even
// after further stores of the other items, and says so on screen; with no
// older copy left it says what was lost.
TEST_F(FlashBlocks, ADamagedCopyGivesWayToTheOlderOne)
{
  ConstDB record;
  std::memset(record.bytes, 0, sizeof record.bytes);
  FillPoints(Route(), 6, 1);
  FillPoints(Markers(), 4, 2);
  ASSERT_EQ(bkm_WriteSettingsBlock(&record), QMX_SUCCESS);
  ASSERT_EQ(Store(BKM_ITEM_MARKERS), QMX_SUCCESS);
  const std::string oldRoute = PointsText(Route()), oldMarks = PointsText(Markers());
  const std::vector<std::string> firstStores = SaveBlocks();
  FillTrack(2, 30, 5);
  for (int i = 0; i < 4; ++i)
    for (int32_t item : {BKM_ITEM_AUTO_TRACK, BKM_ITEM_TRACKS}) ASSERT_EQ(Store(item), QMX_SUCCESS);
  FormatPages();
  FillPoints(Route(), 7, 3);
  FillPoints(Markers(), 5, 4);
  ASSERT_EQ(Store(BKM_ITEM_ROUTE), QMX_SUCCESS);
  ASSERT_EQ(Store(BKM_ITEM_MARKERS), QMX_SUCCESS);
  const std::string newRoute = PointsText(Route()), newMarks = PointsText(Markers());
  FillTrack(2, 30, 6);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(Store(BKM_ITEM_TRACKS), QMX_SUCCESS);
  const std::vector<std::string> saved = SaveBlocks();

  // Inverts byte `at` (none when negative) of the blocks with the tag.
  auto damage = [&](const std::vector<std::string> &blocks, int32_t tag, int at) {
    PutBlocks(blocks);
    for (int n = 0; n < SYS_FLASH_BLOCKS; ++n) {
      if (at < 0 || bkm_GetFlashTag(n) != tag) continue;
      std::string bytes = blocks[n];
      bytes[at] = (char)~bytes[at];
      tree_.write("/mnt/NAND/Backup_block_" + std::to_string(n + 1), bytes);
    }
    fe_ResetAlarmTable();
    FormatPages();
    EXPECT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
  };
  struct Case {
    const char *what;
    const std::vector<std::string> &blocks;
    int32_t tag;
    int at;
    std::string route, marks;
    int32_t alarm;
  };
  const Case cases[] = {
      {"undamaged", saved, BKM_TAG_SETTINGS, -1, newRoute, newMarks, 0},
      {"route of the newest settings", saved, BKM_TAG_SETTINGS, 1300, oldRoute, newMarks, FE_ALARM_BACKUP_OLDER},
      {"newest marks", saved, BKM_TAG_MARKERS, 200, newRoute, oldMarks, FE_ALARM_BACKUP_OLDER},
      {"only settings", firstStores, BKM_TAG_SETTINGS, 1300, "", oldMarks, FE_ALARM_SETTINGS_LOST},
      {"only marks", firstStores, BKM_TAG_MARKERS, 200, oldRoute, "", FE_ALARM_MARKS_LOST},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    damage(c.blocks, c.tag, c.at);
    EXPECT_EQ(PointsText(Route()), c.route);
    EXPECT_EQ(PointsText(Markers()), c.marks);
    for (int32_t alarm : {FE_ALARM_BACKUP_OLDER, FE_ALARM_SETTINGS_LOST, FE_ALARM_MARKS_LOST, FE_ALARM_TRACKS_LOST})
      EXPECT_EQ(fe_IsAlarmRaised(alarm), alarm == c.alarm) << alarm;
  }

  // The next store of the marks after an older copy was restored is the
  // newest, and the damaged copy goes.
  damage(saved, BKM_TAG_MARKERS, 200);
  FillPoints(Markers(), 1, 9);
  const std::string added = PointsText(Markers());
  ASSERT_EQ(Store(BKM_ITEM_MARKERS), QMX_SUCCESS);
  fe_ResetAlarmTable();
  FormatPages();
  bkm_FlashRestore(31);
  EXPECT_EQ(PointsText(Markers()), added);
  EXPECT_FALSE(fe_IsAlarmRaised(FE_ALARM_BACKUP_OLDER));
}
