// The serial port and the sonar command link against the sonar stand-in on
// a real pseudo-terminal.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fishfinder/engine/ff_rs232.h"
#include "fishfinder/engine/ff_serial.h"
#include "fishfinder/engine/tests/ff_sim_fixture.h"

namespace {

class Link : public SonarFixture {
 protected:
  void SetUp() override
  {
    SonarFixture::SetUp();
    sim.SetPingSource([] { return std::string(); });  // commands only
    clock.Run();
    comm = std::make_unique<FFRS232Comm>();
    SysSerial &port = comm->Port();
    port.OpenPort("/dev/ttySAC2");
    port.ConfigPort(115200, 8, SysSerial::kParityNone, SysSerial::kOneStopBit);
    port.SetCommunicationTimeouts(2000, 500);
    comm->connected.store(1);
  }
  void TearDown() override
  {
    comm.reset();
    clock.Pause();
    SonarFixture::TearDown();
  }
  // The code a handshake ends with (0: it succeeded).
  template <class F>
  int32_t ErrorOf(F call)
  {
    try {
      call();
    } catch (const SysSerialErrorException &e) {
      return e.code;
    }
    return 0;
  }

  FastClock clock{50};
  std::unique_ptr<FFRS232Comm> comm;
};

struct CommandCase {
  const char *name;
  bool plain, check;
  const char *word, *arg;
  bool silent, garbage, lower, split;
  bool ok;
  const char *echo, *value;
  const char *wire;  // what the module must have received
};

const CommandCase kCommands[] = {
    {"plain PR", true, false, "PR", "33", false, false, false, false, true, "PR", "33", "\x18PR 33\r"},
    {"strict KEEL", false, true, "KEEL", "15", false, false, false, false, true, "KEEL", "15", "KEEL 15\r"},
    {"strict GAIN clamped", false, true, "GAIN", "600", false, false, false, false, true, "GAIN", "511", "GAIN 600\r"},
    {"plain GAIN clamped", true, false, "GAIN", "600", false, false, false, false, true, "GAIN", "511", "GAIN 600\r"},
    {"echo only", true, false, "CONT", "", false, false, false, false, true, "CONT", "", "CONT\r"},
    {"lower-case echo", false, true, "GAIN", "60", false, false, true, false, false, "gain", "60", "GAIN 60\r"},
    {"reply split across reads", false, true, "TPW", "300", false, false, false, true, true, "TPW", "300", "TPW 300\r"},
    {"garbage", false, true, "UD", "1", false, true, false, false, false, nullptr, nullptr, "UD 1\r"},
    {"silent, strict", false, true, "RU", "50", true, false, false, false, false, nullptr, nullptr, "RU 50\r"},
    {"silent, plain (CTRL-X fails)", true, false, "RL", "1000", true, false, false, false, false, nullptr, nullptr,
     "\x18"},
};

TEST_F(Link, CommandsAgainstTheModule)
{
  for (const CommandCase &c : kCommands) {
    SCOPED_TRACE(c.name);
    sim.SetSilent(c.silent);
    sim.SetGarbage(c.garbage);
    sim.SetLowerEcho(c.lower);
    sim.SetSplit(c.split, 30);
    sim.ClearLog();
    bool ok = c.plain ? comm->SendCommand(c.word, c.arg) : comm->SendStrictCommand(c.word, c.arg, c.check);
    EXPECT_EQ(ok, c.ok);
    if (c.echo != nullptr) {
      char echo[20], value[2048];
      comm->GetLastCommandReply(echo, value);
      EXPECT_STREQ(echo, c.echo);
      EXPECT_STREQ(value, c.value);
    }
    EXPECT_NE(sim.Received().find(std::string(c.wire)), std::string::npos) << sim.Received();
    if (!c.plain) {
      EXPECT_EQ(sim.Received().find('\x18'), std::string::npos) << "strict: no CTRL-X";
    }
  }
  sim.SetSilent(false);
  sim.SetGarbage(false);
  sim.SetLowerEcho(false);
  sim.SetSplit(false);
  EXPECT_TRUE(comm->SendCommand("CONT", "")) << "the link recovers";
  EXPECT_TRUE(comm->IsContinuous()) << "a CONT command sets continuous mode";
}

TEST_F(Link, HandshakesAndTheirTimeOutClasses)
{
  sim.ClearLog();
  EXPECT_EQ(ErrorOf([&] { comm->SendCONT(2500); }), 0);
  EXPECT_TRUE(comm->IsContinuous());
  EXPECT_TRUE(sim.Continuous());
  EXPECT_NE(sim.Received().find(std::string("CONT\r\0", 6)), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { comm->SendCTRLX(500); }), 0);
  EXPECT_FALSE(comm->IsContinuous());
  EXPECT_FALSE(sim.Continuous());

  sim.SetSilent(true);
  EXPECT_EQ(ErrorOf([&] { comm->SendCTRLX(500); }), excCommandTimeOut);
  EXPECT_EQ(ErrorOf([&] { comm->SendCONT(2500); }), excCommandTimeOut);
  EXPECT_EQ(ErrorOf([&] { comm->SendCTRLX(30000); }), excFatalTimeOut);
  EXPECT_EQ(ErrorOf([&] { comm->SendCONT(30000); }), excFatalTimeOut);
  sim.SetSilent(false);

  sim.SetGarbage(true);  // four bytes that are not "OK": retried until the time-out
  EXPECT_EQ(ErrorOf([&] { comm->SendCTRLX(500); }), excCommandTimeOut);
  sim.SetGarbage(false);

  comm->connected.store(0);
  EXPECT_EQ(ErrorOf([&] { comm->SendCTRLX(500); }), excPortNotOpen);
  EXPECT_FALSE(comm->SendStrictCommand("PR", "20", true)) << "not connected: fails without the port";
}

// The module's end closed: silence meanwhile, nothing written through a
// reused descriptor or into a terminal that took the closed one's number,
// and once the end is back the next command succeeds and
// continuous mode has to be asked for again.
TEST_F(Link, ModuleEndClosedAndReopened)
{
  ASSERT_EQ(ErrorOf([&] { comm->SendCONT(2500); }), 0);
  int old = comm->Port().Descriptor();
  const std::string slave = sim.SlavePath();
  sim.CloseEnd();
  EXPECT_FALSE(comm->SendStrictCommand("PR", "20", true));
  EXPECT_FALSE(comm->Port().IsOpen() && comm->Port().Descriptor() >= 0) << "the descriptor is closed";
  // New pseudo-terminals of other programs take the closed one's number
  // (kept on high descriptors, out of the way of the next opens).
  std::vector<int> strangers;
  for (int i = 0; i < 32; ++i) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) break;
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    strangers.push_back(fcntl(master, F_DUPFD, 200));
    close(master);
    if (slave == ptsname(strangers.back())) break;
  }
  // Other opens now take the free descriptor numbers, the old one among them.
  std::vector<int> others;
  int fd = -1;
  for (int i = 0; i < 32 && fd != old; ++i) {
    fd = open(tree.path("/mnt/NAND/other" + std::to_string(i)).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    others.push_back(fd);
  }
  ASSERT_EQ(fd, old);
  FastClock::Advance(3);  // the port tries its path again
  EXPECT_FALSE(comm->SendStrictCommand("GAIN", "60", true));
  EXPECT_FALSE(comm->SendCommand("GAIN", "60"));
  for (int master : strangers) {
    char got[64];
    EXPECT_LT(read(master, got, sizeof got), 0) << "a command went into " << ptsname(master);
    close(master);
  }
  ASSERT_TRUE(sim.ReopenEnd());
  FastClock::Advance(3);
  EXPECT_TRUE(comm->SendStrictCommand("KEEL", "15", true));
  EXPECT_FALSE(comm->IsContinuous()) << "a reopened port clears continuous mode";
  EXPECT_NE(sim.Received().find("KEEL 15\r"), std::string::npos);
  for (size_t i = 0; i < others.size(); ++i) {
    close(others[i]);
    EXPECT_EQ(tree.read("/mnt/NAND/other" + std::to_string(i)), "") << "no command went into another file";
  }
}

// The line settings on the terminal, as stty sees them.
TEST_F(Link, LineSettingsOnTheTerminal)
{
  std::string command = "stty -F " + sim.SlavePath() + " -a";
  FILE *p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  pclose(p);
  for (const char *want : {"speed 115200", "min = 0", "time = 1", " cs8", "-parenb", "-cstopb", "-crtscts", "-ixon",
                           "-ixoff", "-icanon", "-echo ", "-opost", "cread", "clocal"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

class Port : public SonarFixture {
 protected:
  void SetUp() override
  {
    SonarFixture::SetUp();
    port.OpenPort("/dev/ttySAC2");
    port.ConfigPort(115200, 8, SysSerial::kParityNone, SysSerial::kOneStopBit);
    port.SetCommunicationTimeouts(100, 500);
  }
  int32_t WarningOf(char *out, int max)
  {
    try {
      port.ReadString(out, max);
    } catch (const SysSerialWarningException &e) {
      return e.code;
    }
    return 0;
  }

  FastClock clock;
  SysSerial port{3072};
};

TEST_F(Port, ReadStringLines)
{
  char line[64];
  // Two pieces within the time-out: one line, CR LF included.
  sim.Send("O");
  // jthreads: a read that throws leaves through gtest's report, not through
  // the abort of a thread left joinable.
  std::jthread rest([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    sim.Send("K\r\n");
  });
  EXPECT_EQ(port.ReadString(line, 64), 4);
  rest.join();
  EXPECT_EQ(std::string(line, 4), "OK\r\n");

  // Two lines in one read come out one after the other.
  sim.Send("A1\r\nB22\r\n");
  EXPECT_EQ(port.ReadString(line, 64), 4);
  EXPECT_EQ(port.ReadString(line, 64), 5);
  EXPECT_EQ(std::string(line, 5), "B22\r\n");

  // maxLength bytes without CR LF: refused and forgotten.
  sim.Send("0123456789");
  EXPECT_EQ(WarningOf(line, 8), excBufferTooShortForThisReplyString);
  port.CleanPortBuffer();

  // A late line: the first call times out and keeps the start, the next
  // returns the whole line.
  // The clock is moved on until the reading call gives up, however late it
  // started; the rest of the line is sent only then.
  sim.Send("LA");
  std::atomic<bool> gaveUp{false};
  int32_t lateCode = 0;
  std::jthread late([&] {
    lateCode = WarningOf(line, 64);
    gaveUp.store(true);
  });
  for (int i = 0; i < 10000 && !gaveUp.load(); ++i) {
    FastClock::Advance(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  late.join();
  EXPECT_EQ(lateCode, excStringReadingTimeout);
  sim.Send("TE\r\n");
  EXPECT_EQ(port.ReadString(line, 64), 6);
  EXPECT_EQ(std::string(line, 6), "LATE\r\n");

  EXPECT_EQ(WarningOf(line, 4096), excPossibleBufferOverflow);
  try {
    port.SetCommunicationTimeouts(0, 10);
    ADD_FAILURE() << "a string time-out of 0 is refused";
  } catch (const SysSerialWarningException &e) {
    EXPECT_EQ(e.code, excStringTimeoutSettingNotCorrect);
  }
  SysSerial closed(64);
  try {
    closed.WriteString("X", 1);
    ADD_FAILURE() << "a port never opened refuses";
  } catch (const SysSerialErrorException &e) {
    EXPECT_EQ(e.code, excPortNotOpen);
  }
}

}  // namespace
