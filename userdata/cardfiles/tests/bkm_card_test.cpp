// User files on the card and in buffers: golden files recalled and stored
// back byte for byte, malformed files refused with memory and flash
// unchanged, stores that replace a file whole, clearing stores, buffers,
// and the track store that waits for its backup.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "chart/card/cfa_card.h"
#include "frontend/settings/fe_main.h"
#include "kernel/kernel.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_flash.h"
#include "userdata/backup/bk_task.h"
#include "userdata/cardfiles/bkm_card.h"
#include "userdata/records/mtf_record.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_frontend_calls.h"

namespace {

// Runs the user-file calls for routes, markers and tracks against real files in a test tree that
// holds both the card and the flash blocks. Make() sets up the backup objects, the card and three
// good input files; a test then recalls them into the memory pages, stores them again, and
// compares files, pages and flash. The pages are compared as text and the flash as raw bytes, so a
// partial change shows in either. Wiping the pages and restoring from flash stands for a fresh
// start. The flags 1, 2 and 4 pick route, markers and track throughout.
const char *const kRoutes = "/mnt/CF/TALVOR/DATA/ROUTES";
const char *const kMarkers = "/mnt/CF/TALVOR/DATA/MARKERS";
const char *const kTracks = "/mnt/CF/TALVOR/DATA/TRACKS";
const char *const kIn = "/mnt/CF/IN";

// Read in binary so that the bytes compare exactly. The stream is not checked: a file that cannot
// be opened gives an empty string.
std::string Golden(const std::string &name)
{
  std::ifstream in(std::string(PLOTTER_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Works on its own copy, so one golden string serves many cases. It overwrites without changing
// the length, and at + with.size() must stay within the bytes because the index is not checked.
std::string Patched(std::string bytes, size_t at, std::vector<uint8_t> with)
{
  for (size_t i = 0; i < with.size(); ++i) bytes[at + i] = (char)with[i];
  return bytes;
}

// Low byte first, as the files hold their numbers: 1112 is 0x0458 and gives 58 04.
std::vector<uint8_t> le16(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }
std::vector<uint8_t> le32(uint32_t v)
{
  return {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
}

// Runs the independent reader of the record tables on files; its exit status.
int PythonCheck(const std::string &option, const std::vector<std::string> &paths)
{
  std::string command = "python3 -S '" + std::string(PLOTTER_TEST_DATA) + "/make_record_golden.py' " + option;
  for (const std::string &p : paths) command += " '" + p + "'";
  // std::system returns a wait status, in which exit code 1 reads as 256, so callers compare with
  // 0 and nothing else. The reader's normal output is dropped, while its errors still reach the
  // test log.
  return std::system((command + " >/dev/null").c_str());
}

class CardFiles : public ::testing::Test {
 protected:
  // Called from the test body, after the test has its own IPC namespace. An ASSERT inside a helper
  // leaves just that helper, so the failure of MakeBackupObjects has to be looked up before going
  // on.
  void Make()
  {
    MakeBackupObjects();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(QMX_SUCCESS, cfa_Init());
    tree_.write(std::string(kIn) + "/route.rut", Golden("route.rec"));
    tree_.write(std::string(kIn) + "/markers.mrk", Golden("markers.rec"));
    tree_.write(std::string(kIn) + "/track.trk", Golden("track.rec"));
  }
  // All blocks joined in number order. The power-cut test slices this string back into pieces of
  // 65536 bytes, so both must agree on the block order and size.
  std::string Blocks() const
  {
    std::string all;
    for (int n = 1; n <= SYS_FLASH_BLOCKS; ++n) all += tree_.read("/mnt/NAND/Backup_block_" + std::to_string(n));
    return all;
  }
  static std::string Pages() { return PointsText(Route()) + "|" + PointsText(Markers()) + "|" + TrackText(); }
  TestTree tree_;
  // Real paths of the stored files, not paths inside the tree, because the Python reader runs as a
  // separate process.
  std::vector<std::string> stored_;
};

}  // namespace

// Takes each item the whole way: card file to page, page to a new card file, then flash back to
// pages. Byte equality with the golden file proves that neither direction loses or reorders a
// field.
TEST_F(CardFiles, GoldenFilesRecallIntoPagesAndStoreBackByteForByte)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  struct Case {
    int32_t flags;
    const char *in, *golden, *folder, *out;
    int16_t count;
  };
  const Case cases[] = {
      {1, "route.rut", "route.rec", kRoutes, "ROUTE001.rut", 3},
      {2, "markers.mrk", "markers.rec", kMarkers, "MRKGRP01.mrk", 2},
      {4, "track.trk", "track.rec", kTracks, "TRKGRP01.trk", 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.golden);
    ASSERT_EQ(bkm_Recall(c.flags, kIn, c.in), QMX_SUCCESS);
    RTMPage *page = c.flags == 1 ? Route() : c.flags == 2 ? Markers() : Track();
    EXPECT_EQ(page->line.count, c.count);
    // The folder does not exist yet: the store makes it.
    ASSERT_FALSE(tree_.exists(c.folder));
    ASSERT_EQ(bkm_Store(c.flags, c.folder, c.out, 0, 1), QMX_SUCCESS);
    std::string stored = tree_.read(std::string(c.folder) + "/" + c.out);
    EXPECT_EQ(stored, Golden(c.golden));
    // Byte 3 is the protect byte, the same one the malformed cases set to 0 and 2.
    EXPECT_EQ(stored[3], 1);
    stored_.push_back(tree_.path(std::string(c.folder) + "/" + c.out));
  }
  EXPECT_EQ(tree_.read(std::string(kRoutes) + "/ROUTE001.rut").size(), 180u);
  EXPECT_EQ(TrackText().find("open"), std::string::npos) << TrackText();
  EXPECT_NE(PointsText(Markers()).find("HOME"), std::string::npos);

  // Flash holds what was recalled: a fresh start restores the same pages.
  const std::string pages = Pages();
  // With the pages wiped, what the restore brings back can come from flash alone. The mask 31 has
  // the bits 1, 2 and 4 of the three items set.
  FormatPages();
  ASSERT_EQ(bkm_FlashRestore(31), QMX_SUCCESS);
  EXPECT_EQ(Pages(), pages);
  EXPECT_EQ(PythonCheck("--check", stored_), 0);
  std::vector<std::string> blocks;
  for (int n = 1; n <= SYS_FLASH_BLOCKS; ++n)
    blocks.push_back(tree_.path("/mnt/NAND/Backup_block_" + std::to_string(n)));
  EXPECT_EQ(PythonCheck("--blocks", blocks), 0);
  // The reader is no rubber stamp: a file cut short fails it.
  tree_.write("/mnt/CF/cut.rut", Golden("route.rec").substr(0, 100));
  EXPECT_NE(PythonCheck("--check", {tree_.path("/mnt/CF/cut.rut")}), 0);
}

// Good items are recalled first, so that a refused file has something to damage. The cases then
// break one thing at a time in a golden file and expect the status that belongs to it, with pages
// and flash as they were.
TEST_F(CardFiles, MalformedFilesAreRefusedWithPagesAndFlashUnchanged)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  for (auto [flags, file] : {std::pair{1, "route.rut"}, {2, "markers.mrk"}, {4, "track.trk"}})
    ASSERT_EQ(bkm_Recall(flags, kIn, file), QMX_SUCCESS);
  const std::string pages = Pages(), blocks = Blocks();
  const std::string route = Golden("route.rec"), markers = Golden("markers.rec"), track = Golden("track.rec");
  // p0 is the offset of the first point of a route or marker file; further points follow 48 bytes
  // apart. s1 is the second segment of the track: past the file header, the first segment's header
  // and that segment's two points.
  const size_t p0 = MTF_RM_HEADER_BYTES, s1 = MTF_TRACK_HEADER_BYTES + MTF_SEGMENT_BYTES + 2 * MTF_TRACK_POINT_BYTES;
  struct Case {
    const char *what;
    int32_t flags;
    std::string bytes;
    QMX_Status status;
  };
  // The huge count is chosen for its product: 0x05555556 points of 48 bytes are 4294967328 bytes,
  // which is 32 in 32-bit arithmetic, so a size check that wraps would accept it. Month 13 sits in
  // the second point, the bad y in the third and the bad temperature in the last marker, so that
  // the checks must reach past the first point.
  const Case cases[] = {
      {"101 points", 1, Patched(route, 8, le32(101)), BKM_CARD_UNFIT},
      {"a huge point count", 2, Patched(markers, 8, le32(0x05555556)), BKM_CARD_UNFIT},
      {"protect 0", 1, Patched(route, 3, {0}), BKM_CARD_UNFIT},
      {"protect 2", 1, Patched(route, 3, {2}), BKM_CARD_UNFIT},
      {"truncated", 1, route.substr(0, 150), BKM_CARD_UNFIT},
      {"truncated track", 4, track.substr(0, s1 + 20), BKM_CARD_UNFIT},
      {"empty file", 2, "", BKM_CARD_UNFIT},
      {"month 13", 1, Patched(route, p0 + 48 + 16 + 1, {13}), MTF_BAD_DATE_TIME},
      {"y out of range", 1, Patched(route, p0 + 96 + 4, le32(15433200)), MTF_Y_RANGE},
      {"child length 0", 1, Patched(route, 4, le16(0)), MTF_ZERO_LENGTH},
      {"last marker's temperature", 2, Patched(markers, p0 + 48 + 36, le32(30001)), MTF_TEMPERATURE},
      {"markers as a route", 1, markers, MTF_UNKNOWN_TYPE},
      {"1112 segments", 4, Patched(track, 12, le16(1112)), MTF_BAD_SEGMENTS},
      {"65535 segments", 4, Patched(track, 12, le16(65535)), MTF_BAD_SEGMENTS},
      {"second segment over 5000 points", 4, Patched(track, s1 + 8, le16(5001)), MTF_TOO_MANY_POINTS},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    tree_.write(std::string(kIn) + "/bad", c.bytes);
    EXPECT_EQ(bkm_Recall(c.flags, kIn, "bad"), c.status);
    // A buffer is whole when it is handed over: the backup's protect byte 0
    // is taken there (the route-sharing file's route).
    if (std::string(c.what) != "protect 0") {
      // The same bytes must meet the same refusal without a file. The empty case passes a pointer
      // that is not null with length 0.
      EXPECT_EQ(
          bkm_RecallFromBuffer(c.flags, reinterpret_cast<const uint8_t *>(c.bytes.data()), (int32_t)c.bytes.size()),
          c.status);
    }
    EXPECT_EQ(Pages(), pages);
    EXPECT_EQ(Blocks(), blocks);
  }
  EXPECT_EQ(bkm_Recall(1, kIn, "missing.rut"), BKM_CARD_FILE_FAILURE);
  // This path leads to the good route file, so the refusal comes from the path inside the name and
  // not from a missing file.
  EXPECT_EQ(bkm_Recall(1, kIn, "../IN/route.rut"), BKM_CARD_FILE_FAILURE);
  // The length is that of a real route file, which leaves the null pointer as the reason to
  // refuse.
  EXPECT_EQ(bkm_RecallFromBuffer(1, nullptr, 180), BKM_CARD_UNFIT);
  EXPECT_EQ(Pages(), pages);
  EXPECT_EQ(Blocks(), blocks);
}

// A store goes through the temporary file _STORE_.TMP in the target folder. The test checks that
// it is gone after success, and that a failure to create it costs nothing of the file already
// there.
TEST_F(CardFiles, StoresReplaceAFileWholeOrNotAtAll)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(bkm_Recall(1, kIn, "route.rut"), QMX_SUCCESS);
  const std::string name = std::string(kRoutes) + "/ROUTE001.rut";
  // An older, longer file under the name is replaced, not overwritten in place.
  tree_.write(name, std::string(1000, 'x'));
  ASSERT_EQ(bkm_Store(1, kRoutes, "ROUTE001.rut", 0, 0), QMX_SUCCESS);
  EXPECT_EQ(tree_.read(name), Golden("route.rec"));
  EXPECT_FALSE(tree_.exists(std::string(kRoutes) + "/_STORE_.TMP"));

  // A store that cannot write its new file leaves the old one.
  ASSERT_EQ(mkdir(tree_.path(std::string(kRoutes) + "/_STORE_.TMP").c_str(), 0777), 0);
  ASSERT_EQ(bkm_Recall(1, kIn, "../IN/none"), BKM_CARD_FILE_FAILURE);
  // The directory just made has the temporary file's name, so the store cannot open its new file
  // and has to give up before it touches the old one.
  EXPECT_EQ(bkm_Store(1, kRoutes, "ROUTE001.rut", 0, 1), BKM_CARD_FILE_FAILURE);
  EXPECT_EQ(tree_.read(name), Golden("route.rec"));
  EXPECT_EQ(bkm_Store(1, kRoutes, "../ROUTE001.rut", 0, 1), BKM_CARD_FILE_FAILURE);

  ASSERT_EQ(bkm_Delete(1, kRoutes, "ROUTE001.rut"), QMX_SUCCESS);
  EXPECT_FALSE(tree_.exists(name));
  // A second delete reports the missing file rather than passing as done.
  EXPECT_EQ(bkm_Delete(1, kRoutes, "ROUTE001.rut"), BKM_CARD_FILE_FAILURE);
}

// The fourth argument of bkm_Store is 1 here, and the item is emptied once its file is written.
// The test looks for the five markers in the file, for none in memory and for none in flash.
TEST_F(CardFiles, StoreWithClearEmptiesTheItemInMemoryAndFlash)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  // Markers never backed up are backed up first, so the file holds them.
  for (int i = 0; i < 5; ++i) {
    uint8_t props = 0;
    uint16_t attribute = 0;
    // Appending goes straight to the page, so at this point flash knows nothing of these markers.
    ASSERT_EQ(rtm_SHPH_AppendPoint(Markers(), 10 * i, 20 * i, nullptr, nullptr, &props, &attribute, "M", nullptr),
              QMX_SUCCESS);
  }
  ASSERT_EQ(bkm_Store(2, kMarkers, "MRKGRP01.mrk", 1, 1), QMX_SUCCESS);
  std::string stored = tree_.read(std::string(kMarkers) + "/MRKGRP01.mrk");
  // Five points of 48 bytes and 120 bytes besides: 360 in all.
  EXPECT_EQ(stored.size(), 48u * 5 + 120);
  EXPECT_EQ(stored[3], 1);
  EXPECT_EQ(Markers()->line.count, 0);
  // Flash holds the empty set: points added since restore as nothing.
  uint8_t props = 0;
  uint16_t attribute = 0;
  ASSERT_EQ(rtm_SHPH_AppendPoint(Markers(), 1, 2, nullptr, nullptr, &props, &attribute, "X", nullptr), QMX_SUCCESS);
  // The restore has to replace the page, not add to it: the marker X, never backed up, must
  // vanish.
  ASSERT_EQ(bkm_FlashRestore(2), QMX_SUCCESS);
  EXPECT_EQ(Markers()->line.count, 0);
  // And the file brings the five back.
  ASSERT_EQ(bkm_Recall(2, kMarkers, "MRKGRP01.mrk"), QMX_SUCCESS);
  EXPECT_EQ(Markers()->line.count, 5);
}

// The length goes in as the buffer's capacity and comes out as the bytes written, or as 0 when the
// store is refused. It must therefore be set again before each call.
TEST_F(CardFiles, BuffersCarryTheStreamWithItsProtectByteSet)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(bkm_Recall(4, kIn, "track.trk"), QMX_SUCCESS);
  const std::string track = TrackText();
  std::vector<uint8_t> buffer(1000, 0xEE);
  // Too small on purpose: the track needs 268 bytes.
  int32_t length = 100;
  EXPECT_EQ(bkm_StoreIntoBuffer(4, buffer.data(), &length), BKM_CARD_UNFIT);
  EXPECT_EQ(length, 0);
  length = 10;
  EXPECT_EQ(bkm_StoreIntoBuffer(4, nullptr, &length), BKM_CARD_UNFIT);
  EXPECT_EQ(length, 0);
  length = (int32_t)buffer.size();
  ASSERT_EQ(bkm_StoreIntoBuffer(4, buffer.data(), &length), QMX_SUCCESS);
  ASSERT_EQ(length, 268);
  // Compares the first 268 bytes; the rest of the buffer is still filler.
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), Golden("track.rec"));
  FormatPages();
  ASSERT_EQ(bkm_RecallFromBuffer(4, buffer.data(), length), QMX_SUCCESS);
  EXPECT_EQ(TrackText(), track);
}

// The golden track has two segments, and a third is started in memory. A store that took flash as
// it stands would write two, so the count of three proves that it waited for the backup.
TEST_F(CardFiles, TrackStoreWaitsForTheNewestPointsInFlash)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  ASSERT_EQ(bkm_Recall(4, kIn, "track.trk"), QMX_SUCCESS);
  const int16_t props = 0x1000;
  ASSERT_EQ(rtm_TRAK_StartTracking(Track(), 7000, 7000, nullptr, nullptr, &props, nullptr, nullptr, nullptr, nullptr,
                                   nullptr),
            QMX_SUCCESS);
  ASSERT_EQ(rtm_TRAK_AppendPoint(Track(), 7010, 7000, nullptr, nullptr, nullptr, nullptr, nullptr), QMX_SUCCESS);
  // The backup task serves the request only after a while.
  std::thread task([] {
    Qmx_Sleep(20);
    BackupCyclic cyclic = {0, 0, 0};
    int32_t leave = 0;
    EXPECT_EQ(bk_TaskPass(&cyclic, 200, &leave), QMX_SUCCESS);
  });
  EXPECT_EQ(fe_BackupTrackIntoFile("TRKGRP02"), QMX_SUCCESS);
  // Joined before any ASSERT can leave the test, since destroying a thread that is still joinable
  // ends the program.
  task.join();
  std::string stored = tree_.read(std::string(kTracks) + "/TRKGRP02.trk");
  ASSERT_GE(stored.size(), 24u);
  EXPECT_EQ((uint8_t)stored[12], 3);  // three segments
}

// Counts the flash writes of one undisturbed recall, then repeats the recall once for each write
// and each kept length, with the power cut there. After every cut the restored pages must equal
// the old item or the new one, never a mixture.
TEST_F(CardFiles, APowerCutDuringARecallLeavesTheOldItemOrTheNew)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  Make();
  struct Case {
    int32_t flags;
    const char *file;
  };
  for (const Case &c : {Case{1, "route.rut"}, Case{2, "markers.mrk"}, Case{4, "track.trk"}}) {
    SCOPED_TRACE(c.file);
    // The old item: one point or segment of its own, in flash.
    FormatPages();
    uint8_t props = 0;
    uint16_t attribute = 0;
    if (c.flags == 4) {
      const int16_t p = 0;
      ASSERT_EQ(
          rtm_TRAK_StartTracking(Track(), 1, 2, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr, nullptr),
          QMX_SUCCESS);
      ASSERT_EQ(rtm_TRAK_BreakTracking(Track()), QMX_SUCCESS);
    } else {
      const RTMDate date{1, 2, 5};
      const RTMTime time{1, 2, 3};
      ASSERT_EQ(rtm_SHPH_AppendPoint(c.flags == 1 ? Route() : Markers(), 1, 2, &date, &time, &props, &attribute, "OLD",
                                     nullptr),
                QMX_SUCCESS);
    }
    ASSERT_EQ(bkm_UpdateFlashBlock(0, c.flags, 1, nullptr), QMX_SUCCESS);
    FormatPages();
    // The old pages are taken after a trip through flash, so that they compare like for like with
    // the restores below. Statuses that are not fatal are accepted.
    ASSERT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
    const std::string old = Pages(), blocks = Blocks();
    // An argument of -1 means no cut and starts the count anew; the same call after the recall
    // returns the writes made in between.
    sys_FlashCutAfter(-1, 0);
    ASSERT_EQ(bkm_Recall(c.flags, kIn, c.file), QMX_SUCCESS);
    const std::string fresh = Pages();
    const int32_t writes = sys_FlashCutAfter(-1, 0);
    // If both texts were equal, the check below could not tell one item from the other.
    ASSERT_NE(old, fresh);
    ASSERT_GT(writes, 2);
    for (int32_t at = 0; at < writes; ++at) {
      for (int32_t keep : {0, 512, 4096}) {
        SCOPED_TRACE("cut at write " + std::to_string(at) + " keeping " + std::to_string(keep));
        // Each round starts from the same flash image, otherwise the damage of one cut would carry
        // over into the next.
        for (int n = 0; n < SYS_FLASH_BLOCKS; ++n)
          tree_.write("/mnt/NAND/Backup_block_" + std::to_string(n + 1), blocks.substr((size_t)n * 65536, 65536));
        sys_FlashCutAfter(at, keep);
        // The status is not checked, because the recall may fail or succeed depending on where the
        // cut falls.
        bkm_Recall(c.flags, kIn, c.file);
        // Power is back before the restart, so that the restore itself is not cut.
        sys_FlashCutAfter(-1, 0);
        // A fresh start: what flash holds is one copy or the other.
        ASSERT_EQ(sys_FlashInit(), QMX_SUCCESS);
        FormatPages();
        ASSERT_FALSE(qmx_IsFatal(bkm_FlashRestore(31)));
        const std::string now = Pages();
        EXPECT_TRUE(now == old || now == fresh) << now;
      }
    }
  }
}

// A card too full for the file: the store says so and the card keeps the
// file it had, with no temporary file left. The card is a small file
// system of its own, mounted in a mount namespace of this test.
TEST_F(CardFiles, AFullCardKeepsTheOldFile)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  const std::string card = tree_.path("/mnt/CF");
  // The root is made private before the mount, so that the small card does not spread to the rest
  // of the system. All three calls need privileges; without them the test is skipped.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("card", card.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  // Runs after the mount, because input files written earlier would be hidden beneath it.
  Make();
  ASSERT_EQ(bkm_Recall(2, kIn, "markers.mrk"), QMX_SUCCESS);
  ASSERT_EQ(bkm_Store(2, kMarkers, "MRKGRP01.mrk", 0, 1), QMX_SUCCESS);
  const std::string name = std::string(kMarkers) + "/MRKGRP01.mrk";
  const std::string old = tree_.read(name);
  FormatPages();
  // 1400 points of 48 bytes are 67200 bytes, more than the 65536 of the whole card, so the store
  // cannot fit even if the card were empty.
  FillPoints(Markers(), 1400, 3);  // 67 KB, backed up as the task does
  int32_t block = -1;
  // An obsolete block is picked and erased before the markers are written to it, so the current
  // copies of the items stay as they are.
  ASSERT_EQ(bkm_GetAvailableBlock(&block, BKM_TAG_OBSOLETE), QMX_SUCCESS);
  ASSERT_EQ(sys_EraseFlashBlock(block), QMX_SUCCESS);
  ASSERT_EQ(bkm_RTMtoMeta(BKM_ITEM_MARKERS, block), QMX_SUCCESS);
  ASSERT_EQ(bkm_Store(2, kMarkers, "MRKGRP01.mrk", 0, 1), BKM_CARD_FULL);
  EXPECT_EQ(tree_.read(name), old);
  EXPECT_FALSE(tree_.exists(std::string(kMarkers) + "/_STORE_.TMP"));
  umount(card.c_str());
}
