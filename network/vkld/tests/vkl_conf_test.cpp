// The IP configuration file: the worked example byte for byte, reading it
// back, the refusals, a corrupted file, and a writer killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

#include "network/vkld/tests/vkl_test_tree.h"
#include "network/vkld/vkl_conf.h"

namespace {

// The fixture joins this path to its scratch tree, so the tests touch a file below that tree.
const char *kConf = "/mnt/NAND/vklIpAddr.conf";

const char kRangeOnly[] =
    "First IP Address : 0x101a8c0 \n"
    "Last IP Address : 0xfe01a8c0\n"
    "Plotter IP Address : 0xffffffff\n"
    "Checksum :  0xe4b0\n";
const char kWithAddress[] =
    "First IP Address : 0x101a8c0 \n"
    "Last IP Address : 0xfe01a8c0\n"
    "Plotter IP Address : 0xa01a8c0 \n"
    "Checksum :  0xad07\n";

// The three globals outlive a test within the process, so SetUp puts them back to the invalid
// address; otherwise a range written by one test could still be in force in the next.
class ConfFile : public ::testing::Test {
 protected:
  void SetUp() override { gu32FirstIPAddress = gu32LastIPAddress = gu32PlotterIPAddress = VKL_INVALID_IP_ADDR; }
  ScratchTree tree;
  std::string Path() const { return tree + kConf; }
};

// CRC-16 over each file up to the colon of its fourth line, as Python's
// binascii computes it, separated by blanks.
std::string PythonCrc(const std::string &paths)
{
  // The search for the colon starts 12 bytes before the end, which skips the colons of the address
  // lines. The last line is 19 bytes long with its colon 10 bytes from the end, and the sum
  // includes that colon.
  const std::string cmd =
      "/usr/bin/python3 -S -c \"import binascii,sys\nfor p in sys.argv[1:]:\n d=open(p,'rb').read(); "
      "i=d.index(b':', len(d)-12)+1; print(hex(binascii.crc_hqx(d[:i], 0xFFFF)), end=' ')\" " +
      paths;
  FILE *p = popen(cmd.c_str(), "r");
  char line[64] = {};
  // If Python cannot be run the result is an empty string, and the caller's comparison fails
  // instead of passing unnoticed.
  if (p == nullptr || std::fgets(line, sizeof line, p) == nullptr) line[0] = '\0';
  if (p != nullptr) pclose(p);
  std::string s(line);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

TEST(Crc, CheckValueOfTheNineDigits)
{
  const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(0x29B1, vklCrc(digits, 9));
  // No input leaves the start value, the same 0xFFFF that PythonCrc hands to crc_hqx.
  EXPECT_EQ(0xFFFF, vklCrc(digits, 0));
}

TEST_F(ConfFile, WorkedExampleByteForByteAndReadBack)
{
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(1, Ip("192.168.1.1"), Ip("192.168.1.254")));
  EXPECT_EQ(kRangeOnly, Slurp(Path()));
  // The next write replaces the file, so this copy keeps the first version for the checksum
  // comparison below.
  Spill(Path() + ".range", Slurp(Path()));
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(2, Ip("192.168.1.10"), 0));
  const std::string written = Slurp(Path());
  EXPECT_EQ(kWithAddress, written);
  EXPECT_EQ(110u, written.size());
  EXPECT_EQ("0xe4b0 0xad07 ", PythonCrc(Path() + ".range " + Path()));

  // Read back by another process's state.
  gu32FirstIPAddress = gu32LastIPAddress = gu32PlotterIPAddress = VKL_INVALID_IP_ADDR;
  uint32_t first = 1, last = 1, own = 1;
  ASSERT_EQ(0u, vklIpAddrReadFromFlash(&first, &last, &own));
  EXPECT_EQ(Ip("192.168.1.1"), first);
  EXPECT_EQ(Ip("192.168.1.254"), last);
  EXPECT_EQ(Ip("192.168.1.10"), own);
  EXPECT_EQ(0x0A01A8C0u, vklRawOrder(own));

  // A new range resets the own address: read asks for it and gets 19,
  // with the range still delivered.
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(1, Ip("10.0.0.1"), Ip("10.0.0.200")));
  ASSERT_EQ(19u, vklIpAddrReadFromFlash(&first, &last, &own));
  EXPECT_EQ(Ip("10.0.0.1"), first);
  EXPECT_EQ(Ip("10.0.0.200"), last);
  // With a null third pointer the unset own address is not asked for, so the same file now gives 0
  // instead of 19.
  EXPECT_EQ(0u, vklIpAddrReadFromFlash(&first, &last, nullptr));
}

TEST_F(ConfFile, RefusalsLeaveTheFileAsItWas)
{
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(1, Ip("192.168.1.1"), Ip("192.168.1.254")));
  const std::string before = Slurp(Path());
  struct Case {
    uint8_t cmd;
    const char *a1, *a2;
    uint32_t code;
  } cases[] = {
      {1, "192.168.1.200", "192.168.2.10", 18},  // first not below last in raw order
      {1, "192.168.1.9", "192.168.1.9", 18},    {1, "0.0.0.0", "192.168.1.9", 18},
      {2, "192.168.1.255", nullptr, 20},  // above the range in raw order
      {2, "255.255.255.255", nullptr, 20},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a1);
    EXPECT_EQ(c.code, vklIpAddrWriteToFlash(c.cmd, Ip(c.a1), c.a2 ? Ip(c.a2) : 0));
    EXPECT_EQ(before, Slurp(Path()));
  }
  EXPECT_EQ(0u, vklIpAddrWriteToFlash(3, 1, 2));  // unknown command: nothing
  EXPECT_EQ(before, Slurp(Path()));
}

TEST_F(ConfFile, OneChangedDigitGives28AndTheFileIsMovedAsideWhole)
{
  std::string text = kWithAddress;
  // Offset 3 is the second digit after 0x, so the field becomes 0x121a8c0: still a well-formed
  // number, which only the checksum can tell from the right one.
  text[text.find("0x101a8c0") + 3] = '2';
  Spill(Path(), text);
  uint32_t first, last, own;
  EXPECT_EQ(28u, vklIpAddrReadFromFlash(&first, &last, &own));
  EXPECT_FALSE(Exists(Path()));
  EXPECT_EQ(text, Slurp(Path() + ".bad"));
  // The move has left nothing under the configuration name, so a second read answers 17, as for a
  // missing file.
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, &own));
}

TEST_F(ConfFile, ShortLongAndPartialFiles)
{
  uint32_t first = 7, last = 7, own = 7;
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, &own));  // missing
  EXPECT_EQ(0u, first);
  Spill(Path(), "First IP Address : 0x101a8c0 \nChecksum :  0xe4b0\n");
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, &own));  // two lines
  // The valid text is 110 bytes; 95 line ends make it 205, past the limit although its four lines
  // are intact.
  Spill(Path(), std::string(kWithAddress) + std::string(95, '\n'));
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, &own));  // 200 bytes or more
  Spill(Path(), "a\nb\nc\nd\n");
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, &own));  // no checksum

  // Range fields 0: the own address alone is read with result 0.
  std::string zero = "First IP Address : 0x0\nLast IP Address : 0x0\nPlotter IP Address : 0xa01a8c0\nChecksum :";
  char crc[16];
  std::snprintf(crc, sizeof crc, "  0x%x\n",
                vklCrc(reinterpret_cast<const uint8_t *>(zero.data()), (uint16_t)zero.size()));
  Spill(Path(), zero + crc);
  EXPECT_EQ(0u, vklIpAddrReadFromFlash(nullptr, nullptr, &own));
  EXPECT_EQ(Ip("192.168.1.10"), own);
  Spill(Path(), zero + crc);
  EXPECT_EQ(17u, vklIpAddrReadFromFlash(&first, &last, nullptr));
}

TEST_F(ConfFile, AFileWithoutItsLabelsIsWrittenAfresh)
{
  // This text is 229 bytes, longer than a proper file, so the exact comparison below would also
  // show any old tail left behind.
  Spill(Path(),
        "Firs0x   0\ndress : 0xffffffff\nLast IP Address : 0xffffffff\nPlotter IP Address : 0xffffffff\n"
        "Checksum : 0x   0\n" +
            std::string(120, 'x'));
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(1, Ip("192.168.1.1"), Ip("192.168.1.254")));
  EXPECT_EQ(kRangeOnly, Slurp(Path()));
}

TEST_F(ConfFile, AWriterKilledMidWriteLeavesTheOldOrTheNewFile)
{
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(1, Ip("192.168.1.1"), Ip("192.168.1.254")));
  ASSERT_EQ(0u, vklIpAddrWriteToFlash(2, Ip("192.168.1.10"), 0));
  for (int round = 0; round < 20; ++round) {
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test; only the
      // signal ends it.
      for (uint32_t k = 0;; ++k) vklIpAddrWriteToFlash(2, Ip(k % 2 ? "192.168.1.11" : "192.168.1.10"), 0);
    }
    // The delay grows from 1 ms to 14.3 ms over the rounds, so the kill falls at different points
    // of a write.
    usleep(1000 + 700 * round);
    kill(child, SIGKILL);
    // The child is gone before the file is read, so no writer is at work during the check.
    waitpid(child, nullptr, 0);
    uint32_t first, last, own;
    ASSERT_EQ(0u, vklIpAddrReadFromFlash(&first, &last, &own)) << "round " << round;
    EXPECT_TRUE(own == Ip("192.168.1.10") || own == Ip("192.168.1.11"));
  }
}

}  // namespace
