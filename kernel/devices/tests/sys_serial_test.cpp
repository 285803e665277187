// Serial ports on a pseudo-terminal and on a FIFO in a host tree, with the
// instrument played by the test on the other end and time driven by the
// kernel's test clock.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>

#include "kernel/tasks/qmx.h"
#include "kernel/devices/sys_serial.h"
#include "kernel/devices/tests/sys_test_clock.h"
#include "kernel/devices/tests/sys_test_tree.h"

namespace {

using namespace std::chrono_literals;

const SerialParams kGps = {4800, 48, 0, 0, 0, 1, '\n'};

int open_port(int port, const SerialParams &p)
{
  return sys_SD_Open(port, p.baud, p.char_size, p.flags1, p.flags2, p.flags3, p.end_switch, p.end_char);
}

// A pty pair whose slave side is linked into the tree as the port's device.
class SerialPty : public testing::Test {
 protected:
  void SetUp() override
  {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    ASSERT_EQ(symlink(ptsname(master), tree.path("/dev/ext_uart").c_str()), 0);
    SD_Initialize();
    ASSERT_EQ(open_port(3, kGps), SD_OK);
  }
  void TearDown() override
  {
    sys_SD_Close(3);
    close(master);
  }
  void send(const std::string &bytes)
  {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits (in real time) until a whole line has reached the port, so that a
  // read on the stopped test clock finds it at its first look.
  void wait_line()
  {
    struct pollfd p = {serial_devices[3].fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
  }
  // Runs Read_Port(3) in another thread, as the input task would.
  std::future<QMX_Status> read_async(char *buffer, uint32_t room)
  {
    return std::async(std::launch::async, [=] { return Read_Port(3, buffer, room); });
  }

  TestTree tree;
  TestTicks ticks;
  int master = -1;
};

TEST_F(SerialPty, WholeLineIsReadWithItsLineFeed)
{
  char line[128];
  std::memset(line, 0, sizeof line);
  send("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
  wait_line();
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_SUCCESS);
  EXPECT_STREQ(line, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");

  // Two lines queued are read one at a time.
  send("$IIDBT,1\n$IIDBT,2\n");
  wait_line();
  std::memset(line, 0, sizeof line);
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_SUCCESS);
  EXPECT_STREQ(line, "$IIDBT,1\n");
  std::memset(line, 0, sizeof line);
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_SUCCESS);
  EXPECT_STREQ(line, "$IIDBT,2\n");
}

TEST_F(SerialPty, SilenceTimesOutAfterOneSecondOfTicks)
{
  char line[64];
  auto r = read_async(line, sizeof line);
  ASSERT_TRUE(ticks.step(99));
  EXPECT_TRUE(ticks.waiting());  // still waiting after 99 ticks
  ASSERT_TRUE(ticks.step(1));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), QMX_NOTHING);
}

TEST_F(SerialPty, UnterminatedLineWaitsForItsEnd)
{
  char line[64];
  std::memset(line, 0, sizeof line);
  send("$GPGGA,partial");
  auto r = read_async(line, sizeof line);
  ASSERT_TRUE(ticks.step(100));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), QMX_NOTHING);

  send("*00\n");
  wait_line();
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_SUCCESS);
  EXPECT_STREQ(line, "$GPGGA,partial*00\n");
}

TEST_F(SerialPty, TooLongLineIsReportedAndTheRestDiscarded)
{
  char line[64];
  send(std::string(100, 'X') + "\n");
  wait_line();
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_LINE_TOO_LONG);
  EXPECT_EQ(std::string(line, 64), std::string(64, 'X'));

  // Nothing of the long line is left; the next line reads whole.
  send("$GPVTG,ok\n");
  wait_line();
  std::memset(line, 0, sizeof line);
  EXPECT_EQ(Read_Port(3, line, sizeof line), QMX_SUCCESS);
  EXPECT_STREQ(line, "$GPVTG,ok\n");
}

TEST_F(SerialPty, UnknownBaudRatesGive4800)
{
  struct termios t;
  ASSERT_EQ(tcgetattr(serial_devices[3].fd, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B4800);
  EXPECT_NE(t.c_lflag & ICANON, 0u);
  EXPECT_EQ(t.c_lflag & ECHO, 0u);
  EXPECT_EQ(t.c_cc[VEOL], '\n');

  sys_SD_Close(3);
  SerialParams slow = kGps;
  slow.baud = 1200;
  ASSERT_EQ(open_port(3, slow), SD_OK);
  ASSERT_EQ(tcgetattr(serial_devices[3].fd, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B4800);

  SerialParams fast = kGps;
  fast.baud = 115200;
  ASSERT_EQ(sys_Set_SD_Serial_Parameters(3, fast.baud, fast.char_size, 0, 0, 0, 1, '\n'), SD_OK);
  ASSERT_EQ(tcgetattr(serial_devices[3].fd, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B115200);
}

TEST_F(SerialPty, WritesReachTheInstrument)
{
  EXPECT_EQ(Write_Port(3, "$PQZVA,1*00\r\n", 13), QMX_SUCCESS);
  EXPECT_EQ(Write_Port_Safe(3, "$PQZVB\r\n", 8), QMX_SUCCESS);
  char got[64] = {};
  size_t n = 0;
  for (int i = 0; i < 200 && n < 21; ++i) {
    ssize_t r = read(master, got + n, sizeof got - 1 - n);
    if (r > 0) n += static_cast<size_t>(r);
  }
  EXPECT_STREQ(got, "$PQZVA,1*00\r\n$PQZVB\r\n");
}

// The instrument's end closes (a cable pulled): the port reads as silence and
// drops what is written, and once a new instrument is on the path it is
// opened again (every 206 ticks at most) and works.
TEST_F(SerialPty, AHungUpLineIsQuietUntilItIsPluggedBackIn)
{
  close(master);
  master = -1;
  char line[128];
  auto r = read_async(line, sizeof line);
  ASSERT_TRUE(ticks.step(100));
  ASSERT_EQ(r.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.get(), QMX_NOTHING);
  EXPECT_EQ(Write_Port(3, "$GPGLL\r\n", 8), QMX_PORT_DROPPED | QMX_Status{SD_ERR_TIMEOUT});
  EXPECT_EQ(Write_Port_Safe(3, "$GPGLL\r\n", 8), QMX_SUCCESS);

  // A new pty on the same path, talking every 10 ticks (what it said before
  // the port was opened again is discarded with the opening).
  master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ASSERT_EQ(unlink(tree.path("/dev/ext_uart").c_str()), 0);
  ASSERT_EQ(symlink(ptsname(master), tree.path("/dev/ext_uart").c_str()), 0);
  int before = serial_devices[3].fd;
  std::memset(line, 0, sizeof line);
  QMX_Status got = QMX_NOTHING;
  uint32_t waited = 0;
  while (got == QMX_NOTHING && waited < 400) {
    auto next = read_async(line, sizeof line);
    while (next.wait_for(0s) != std::future_status::ready && ticks.step(1))
      if (++waited % 10 == 0) send("$GPVTG,back\n");
    ASSERT_EQ(next.wait_for(5s), std::future_status::ready);
    got = next.get();
  }
  EXPECT_EQ(got, QMX_SUCCESS);
  EXPECT_LE(waited, 206u + 10u) << "opened again within two seconds";
  EXPECT_STREQ(line, "$GPVTG,back\n");
  EXPECT_EQ(serial_devices[3].fd, before) << "the descriptor number stays";
  EXPECT_EQ(Write_Port(3, "$GPGLL\r\n", 8), QMX_SUCCESS);
}

// A tree whose port was linked to /dev/null when the plotter opened it (as
// a fresh host tree is) and to a new pseudo-terminal since, as a replay
// started after the plotter does: the port is opened again on the new line.
TEST(SerialPorts, APortRelinkedFromDevNullToALineIsOpenedAgain)
{
  TestTree tree;
  TestTicks ticks;
  ASSERT_EQ(symlink("/dev/null", tree.path("/dev/ext_uart").c_str()), 0);
  SD_Initialize();
  ASSERT_EQ(open_port(3, kGps), SD_OK);

  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ASSERT_EQ(unlink(tree.path("/dev/ext_uart").c_str()), 0);
  ASSERT_EQ(symlink(ptsname(master), tree.path("/dev/ext_uart").c_str()), 0);
  char line[128] = {};
  QMX_Status got = QMX_NOTHING;
  uint32_t waited = 0;
  while (got == QMX_NOTHING && waited < 400) {
    auto next = std::async(std::launch::async, [&] { return Read_Port(3, line, sizeof line); });
    while (next.wait_for(0s) != std::future_status::ready && ticks.step(1)) {
      if (++waited % 10 == 0) {
        ASSERT_EQ(write(master, "$GPVTG,new\n", 11), 11);
      }
    }
    ASSERT_EQ(next.wait_for(5s), std::future_status::ready);
    got = next.get();
  }
  EXPECT_EQ(got, QMX_SUCCESS);
  EXPECT_LE(waited, 206u + 10u) << "opened again within two seconds";
  EXPECT_STREQ(line, "$GPVTG,new\n");
  sys_SD_Close(3);
  close(master);
}

TEST(SerialPorts, PortNumbersOutsideOneToFourAreRefused)
{
  char b[8];
  for (int port : {0, 5, -1}) {
    EXPECT_EQ(Read_Port(port, b, sizeof b), QMX_ERR_PORT_NUMBER);
    EXPECT_EQ(Write_Port(port, b, 1), QMX_ERR_PORT_NUMBER);
    EXPECT_EQ(Write_Port_Safe(port, b, 1), QMX_ERR_PORT_NUMBER);
  }
}

TEST(SerialPorts, MissingPortsAreQuietLinesAndClosedPortsGiveCode15)
{
  TestTree tree;
  EXPECT_EQ(open_port(1, kGps), SD_ERR_PORT);  // no dev/ttySAC1 in the tree
  EXPECT_EQ(open_port(5, kGps), SD_ERR_PORT);
  char b[8];
  uint32_t len = sizeof b;
  // Nothing there yet: silence, writes dropped, nothing waiting.
  EXPECT_EQ(sys_SD_Read(1, b, &len, 0), SD_ERR_TIMEOUT);
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(Write_Port(1, b, 1), QMX_PORT_DROPPED | QMX_Status{SD_ERR_TIMEOUT});
  EXPECT_EQ(sys_SD_Is_Full(1), SD_OK);
  EXPECT_EQ(sys_SD_Empty(1), SD_OK);
  EXPECT_EQ(sys_Set_SD_Serial_Parameters(1, 4800, 48, 0, 0, 0, 1, '\n'), SD_ERR_PORT);

  // Closed: the device layer refuses it, the kernel reads it as silence.
  EXPECT_EQ(sys_SD_Close(1), SD_OK);
  len = sizeof b;
  EXPECT_EQ(sys_SD_Read(1, b, &len, 0), SD_ERR_PORT);
  EXPECT_EQ(Read_Port(1, b, sizeof b), QMX_NOTHING);
  EXPECT_EQ(Write_Port(1, b, 1), QMX_PORT_DROPPED | QMX_Status{SD_ERR_PORT});
  EXPECT_EQ(sys_SD_Is_Full(1), SD_ERR_PORT);
  EXPECT_EQ(sys_SD_Empty(1), SD_ERR_PORT);
  EXPECT_EQ(sys_SD_Close(5), SD_ERR_PORT);
}

// A FIFO standing in for the sensor-box port: its unread bytes are the
// port's output queue.
class SerialFifo : public testing::Test {
 protected:
  void SetUp() override
  {
    tree.fifo("/dev/ext_uart2");
    SD_Initialize();
    SerialParams sb = kGps;
    sb.baud = 9600;
    ASSERT_EQ(open_port(4, sb), SD_OK);
    other = open(tree.path("/dev/ext_uart2").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(other, 0);
  }
  void TearDown() override
  {
    sys_SD_Close(4);
    close(other);
  }
  int waiting()
  {
    int n = -1;
    ioctl(other, FIONREAD, &n);
    return n;
  }
  TestTree tree;
  int other = -1;
};

TEST_F(SerialFifo, SafeWriteSkipsWhileTheQueueIsFull)
{
  std::string block(3071, 'a');
  EXPECT_EQ(Write_Port(4, block.data(), 3071), QMX_SUCCESS);
  EXPECT_EQ(Write_Port_Safe(4, "b", 1), QMX_SUCCESS);  // 3071 waiting: written
  EXPECT_EQ(waiting(), 3072);

  testing::internal::CaptureStderr();
  EXPECT_EQ(Write_Port_Safe(4, "cdef", 4), QMX_SUCCESS);  // 3072: skipped
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING SD_BUFFER_FULL bytes = 3072\n");
  EXPECT_EQ(waiting(), 3072);
}

TEST_F(SerialFifo, FullDriverDropsTheRestWithAWarning)
{
  ASSERT_EQ(fcntl(other, F_SETPIPE_SZ, 4096), 4096);
  std::string block(8192, 'z');
  testing::internal::CaptureStderr();
  EXPECT_EQ(Write_Port(4, block.data(), 8192), QMX_SUCCESS);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING SD_BUFFER_FULL\n");
  EXPECT_EQ(waiting(), 4096);
}

TEST_F(SerialFifo, RoomOfZeroAndPlainModeOverflow)
{
  uint32_t len = 0;
  char b[4];
  EXPECT_EQ(sys_SD_Read(4, b, &len, 0), SD_ERR_OVERFLOW);

  // Without line mode the room decides: four bytes fill a room of four.
  ASSERT_EQ(sys_Set_SD_Serial_Parameters(4, 9600, 48, 0, 0, 0, 0, '\n'), SD_OK);
  ASSERT_EQ(write(other, "ab\ncd", 5), 5);
  len = sizeof b;
  EXPECT_EQ(sys_SD_Read(4, b, &len, 1000), SD_ERR_OVERFLOW);
  EXPECT_EQ(len, 4u);
  EXPECT_EQ(sys_SD_Empty(4), SD_OK);
  EXPECT_EQ(waiting(), 0);
}

}  // namespace
