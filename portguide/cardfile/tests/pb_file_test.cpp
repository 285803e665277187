// The cached card-file reader on real files of a host tree's card: opening
// and handles, the byte orders, block reads against the file, the alternating
// slots, and failed fills (a read error, a pulled card) ending a read with the
// end flag set and the right count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/devices/pc_file.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"

namespace {

std::string Pattern(size_t size)
{
  std::string s(size, '\0');
  for (size_t i = 0; i < size; i++) s[i] = static_cast<char>(i % 251);
  return s;
}

class CardFile : public ::testing::Test {
 protected:
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    fills_ = 0;
    failAt_.clear();
    pb_SetReadFunctionForTest(CountingRead);
  }
  void TearDown() override { pb_SetReadFunctionForTest(nullptr); }

  // Counts the fills; the fills listed in failAt_ (1-based) answer -1.
  static int CountingRead(int fd, void *buffer, int count)
  {
    fills_++;
    for (int f : failAt_)
      if (f == fills_) return -1;
    return po_read(fd, buffer, count);
  }

  std::string ReadAll(const char *path, int32_t chunk)
  {
    PbFile f;
    EXPECT_EQ(pb_fileopen(path, &f), 1);
    std::string out;
    std::vector<char> buf(chunk > 0 ? chunk : 1);
    for (int guard = 0; guard < 100000; guard++) {
      int32_t n = chunk;
      pb_readblock(buf.data(), &n, &f);
      out.append(buf.data(), n);
      if (f.end) break;
    }
    pb_fileclose(&f);
    return out;
  }

  TestTree tree_;
  static int fills_;
  static std::vector<int> failAt_;
};

int CardFile::fills_ = 0;
std::vector<int> CardFile::failAt_;

TEST_F(CardFile, FiveHandlesThenTheSixthIsRefusedUntilOneCloses)
{
  tree_.write("/mnt/CF/a.htm", "abc");
  PbFile files[6];
  for (int i = 0; i < 5; i++) {
    ASSERT_EQ(File_openFile("/mnt/CF/a.htm", &files[i]), QMX_SUCCESS);
    EXPECT_EQ(files[i].handle, i);
    EXPECT_EQ(files[i].readable, 1);
    EXPECT_EQ(files[i].end, 0);
    EXPECT_EQ(files[i].position, 0);
  }
  EXPECT_EQ(File_openFile("/mnt/CF/a.htm", &files[5]), PB_NO_HANDLE);
  EXPECT_EQ(pb_fileopen("/mnt/CF/a.htm", &files[5]), -1);
  EXPECT_EQ(File_CloseFile(&files[2]), QMX_SUCCESS);
  EXPECT_EQ(File_CloseFile(&files[2]), QMX_SUCCESS);  // not open: still success
  ASSERT_EQ(File_openFile("/mnt/CF/a.htm", &files[5]), QMX_SUCCESS);
  EXPECT_EQ(files[5].handle, 2);  // the lowest free handle
  PbFile bad = {5, 1, 0, 0};
  EXPECT_EQ(File_CloseFile(&bad), PB_NO_HANDLE);
  EXPECT_EQ(pb_fileclose(&bad), 1);
  for (int i : {0, 1, 3, 4, 5}) pb_fileclose(&files[i]);
  EXPECT_EQ(File_openFile("/mnt/CF/missing.htm", &files[0]), PB_OPEN_FAILED);
  EXPECT_EQ(File_openFile("/mnt/CF/a.htm", &files[0]), QMX_SUCCESS);
  EXPECT_EQ(files[0].handle, 0);  // the failed open left handle 0 free
  pb_fileclose(&files[0]);
}

TEST_F(CardFile, WordsAreBigEndianAndLongsLittleEndian)
{
  tree_.write("/mnt/CF/n.bin", std::string("\x12\x34\x78\x56\x34\x12", 6));
  PbFile f;
  ASSERT_EQ(pb_fileopen("/mnt/CF/n.bin", &f), 1);
  EXPECT_EQ(File_Read_Word(&f), 0x1234u);
  EXPECT_EQ(pb_readlong(&f), 0x12345678u);
  EXPECT_EQ(f.end, 0);
  EXPECT_EQ(pb_readbyte(&f), 0u);
  EXPECT_EQ(f.end, 1);
  EXPECT_EQ(f.readable, 0);
  pb_fileclose(&f);
}

TEST_F(CardFile, BlockReadsGiveTheFileItself)
{
  for (size_t size : {0, 1, 100, 4095, 4096, 4097, 8193, 10000}) {
    SCOPED_TRACE(size);
    std::string content = Pattern(size);
    tree_.write("/mnt/CF/p.htm", content);
    for (int32_t chunk : {512, 1, 4096, 9000}) {
      SCOPED_TRACE(chunk);
      EXPECT_EQ(ReadAll("/mnt/CF/p.htm", chunk), content);
    }
  }
}

TEST_F(CardFile, ShortFileEndsTheBlockAndAFurtherReadGivesNothing)
{
  tree_.write("/mnt/CF/p.htm", Pattern(100));
  PbFile f;
  ASSERT_EQ(pb_fileopen("/mnt/CF/p.htm", &f), 1);
  char buf[512];
  int32_t n = 512;
  pb_readblock(buf, &n, &f);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(f.end, 1);
  n = 512;
  pb_readblock(buf, &n, &f);
  EXPECT_EQ(n, 0);
  pb_fileclose(&f);
}

TEST_F(CardFile, AFileOfOneBlockFailsAtByte4096)
{
  tree_.write("/mnt/CF/p.htm", Pattern(4096));
  PbFile f;
  ASSERT_EQ(pb_fileopen("/mnt/CF/p.htm", &f), 1);
  f.position = 4095;
  EXPECT_EQ(pb_readbyte(&f), 4095u % 251);
  EXPECT_EQ(f.end, 0);
  EXPECT_EQ(pb_readbyte(&f), 0u);
  EXPECT_EQ(f.end, 1);
  EXPECT_EQ(f.position, 4096);
  pb_fileclose(&f);
}

TEST_F(CardFile, AFileOfWholeBlocksEndsWithoutAReadPastIt)
{
  // The card is not asked for the block after the last one: that read only
  // answers nothing, after the board's read has complained and paused.
  std::string content = Pattern(2 * 4096);
  tree_.write("/mnt/CF/p.htm", content);
  EXPECT_EQ(ReadAll("/mnt/CF/p.htm", 512), content);
  EXPECT_EQ(fills_, 2);
}

TEST_F(CardFile, TheTwoSlotsAreFilledInTurn)
{
  tree_.write("/mnt/CF/p.htm", Pattern(3 * 4096));
  PbFile f;
  ASSERT_EQ(pb_fileopen("/mnt/CF/p.htm", &f), 1);
  struct Step {
    int32_t position;
    int fillsAfter;
  } steps[] = {
      {10, 1},    // block 0 into slot 0
      {5000, 2},  // block 1 into slot 1
      {11, 2},    // hit
      {5001, 2},  // hit
      {9000, 3},  // block 2 replaces slot 0, filled first
      {5002, 3},  // block 1 still in slot 1
      {12, 4},    // block 0 again, into slot 1
      {9001, 4},  // block 2 still in slot 0
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.position);
    f.position = s.position;
    EXPECT_EQ(pb_readbyte(&f), static_cast<uint32_t>(s.position % 251));
    EXPECT_EQ(fills_, s.fillsAfter);
  }
  pb_fileclose(&f);
}

TEST_F(CardFile, AFailedFillEndsTheReadWithTheBytesBefore)
{
  std::string content = Pattern(10000);
  tree_.write("/mnt/CF/p.htm", content);
  struct Case {
    std::vector<int> failAt;
    size_t bytes;
  } cases[] = {{{1}, 0}, {{2}, 4096}, {{3}, 8192}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bytes);
    fills_ = 0;
    failAt_ = c.failAt;
    std::string got = ReadAll("/mnt/CF/p.htm", 512);
    EXPECT_EQ(got, content.substr(0, c.bytes));
    // The slot left empty is never served afterwards.
    PbFile f;
    ASSERT_EQ(pb_fileopen("/mnt/CF/p.htm", &f), 1);
    failAt_ = {fills_ + 1};
    f.position = 0;
    EXPECT_EQ(pb_readbyte(&f), 0u);
    EXPECT_EQ(f.end, 1);
    failAt_.clear();
    f.end = 0;
    f.readable = 1;
    f.position = 7000;
    EXPECT_EQ(pb_readbyte(&f), 7000u % 251);
    pb_fileclose(&f);
  }
}

TEST_F(CardFile, APulledCardEndsTheRead)
{
  std::string content = Pattern(10000);
  tree_.write("/mnt/CF/p.htm", content);
  PbFile f;
  ASSERT_EQ(pb_fileopen("/mnt/CF/p.htm", &f), 1);
  std::string got;
  char buf[512];
  for (int i = 0; i < 40 && !f.end; i++) {
    if (got.size() == 4608) tree_.remove("/dev/hda");  // pulled in block 1
    int32_t n = 512;
    pb_readblock(buf, &n, &f);
    got.append(buf, n);
  }
  EXPECT_EQ(f.end, 1);
  EXPECT_EQ(got, content.substr(0, 8192));  // block 1 was already cached
  pb_fileclose(&f);
  tree_.write("/dev/hda", "");
}

TEST_F(CardFile, ClosedOrBadHandlesReadAsEnd)
{
  PbFile f = {0, 1, 0, 0};
  EXPECT_EQ(pb_readbyte(&f), 0u);
  EXPECT_EQ(f.end, 1);
  PbFile g = {7, 1, 0, 0};
  EXPECT_EQ(pb_readbyte(&g), 0u);
  EXPECT_EQ(g.end, 1);
  PbFile h = {-1, 1, 0, 0};
  int32_t n = 10;
  char buf[10];
  pb_readblock(buf, &n, &h);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(h.end, 1);
}

}  // namespace
