/*
 * Checks which status codes stop the system and what is then left on the console and on standard
 * error. Fatal calls run in a forked child, because they end the process; the parent checks the
 * exit code and the error text, then reads the console file the child wrote in the shared
 * temporary tree. Codes that must return run in the test process itself. The same pattern covers
 * module diagnostics, whose level and module decide between silence, a line and a halt, and the
 * reporter for segmentation faults.
 */
#include "kernel/tasks/qmx.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A host tree holding only the console file, set as PLOTTER_ROOT. The death
// tests fork (no other thread runs here), so the child sees this same tree.
class QmxHalt : public ::testing::Test {
 protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/qmx_halt_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
    fs::create_directories(root_ / "dev");
    // The single x also serves as a marker: a halt screen must replace it, and a code that returns
    // must leave it.
    std::ofstream(root_ / "dev" / "tty0").put('x');  // old content is replaced
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override
  {
    unsetenv("PLOTTER_ROOT");
    fs::remove_all(root_);
  }
  std::string Console() const
  {
    std::ifstream in(root_ / "dev" / "tty0", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Builds the expected console content. The lines are joined by newlines with none after the
  // last, so the comparison also catches a stray final newline.
  static std::string Screen(const std::string &code_line)
  {
    const std::string blank(30, ' ');
    return blank + "\n" + "        System Halted         \n" + blank + "\n" + code_line + "\n" + blank + "\n" +
           " Please provide the           \n" + " above code to Service.       \n" + blank + "\n" +
           " Keep pressed 10 seconds the  \n" + " POWER key to restart system  \n" + blank;
  }
  fs::path root_;
};

TEST_F(QmxHalt, FatalCodeWritesTheScreenAndEndsNonZero)
{
  EXPECT_EXIT(Handle_Error(0x0400000Eu), ::testing::ExitedWithCode(QMX_EXIT_HALTED),
              "backtrace\\(\\) returned [0-9]+ addresses");
  const std::string code_line = " Error code : 0x400000e        ";
  // 16 characters up to 0x, 7 digits and 8 blanks make 31, one more than the other lines of the
  // screen.
  ASSERT_EQ(31u, code_line.size());
  EXPECT_EQ(Screen(code_line), Console());
}

TEST_F(QmxHalt, CodeZeroShowsTheSingleDigit)
{
  EXPECT_EXIT(Handle_Error(0), ::testing::ExitedWithCode(QMX_EXIT_HALTED), "");
  EXPECT_EQ(Screen(" Error code : 0x0              "), Console());
}

TEST_F(QmxHalt, LargestFatalCodeHasNoLeadingZeros)
{
  // This is the upper edge of the fatal codes: 0x10000000, the next one, is among those that
  // return without output below.
  EXPECT_EXIT(Handle_Error(0x0FFFFFFFu), ::testing::ExitedWithCode(QMX_EXIT_HALTED), "");
  EXPECT_EQ(Screen(" Error code : 0xfffffff        "), Console());
}

TEST_F(QmxHalt, FatalCodeInAnyTaskEndsTheWholeProcess)
{
  // If only the calling thread ended, the join would return and the child would leave with 0,
  // which fails the expected exit code.
  EXPECT_EXIT(
      {
        std::thread task([] { Handle_Error(0x0400000Bu); });
        task.join();
        std::exit(0);  // not reached: the process is gone with the task
      },
      ::testing::ExitedWithCode(QMX_EXIT_HALTED), "");
  EXPECT_EQ(Screen(" Error code : 0x400000b        "), Console());
}

TEST_F(QmxHalt, MissingConsoleEndsNonZeroSayingTheBoardWouldRestart)
{
  fs::remove(root_ / "dev" / "tty0");
  EXPECT_EXIT(Handle_Error(0x0800001Cu), ::testing::ExitedWithCode(QMX_EXIT_REBOOT), "800001c.*would restart");
  // The halt must not create a console file where there was none.
  EXPECT_FALSE(fs::exists(root_ / "dev" / "tty0"));
}

TEST_F(QmxHalt, SuccessAndWarningsReturnWithoutOutput)
{
  for (QMX_Status code : {0x80000000u, 0x14000001u, 0x10000000u, 0xFFFFFFFFu}) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // Called without a child process, so a code wrongly taken as fatal would end the whole test
    // program.
    Handle_Error(code);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout()) << std::hex << code;
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr()) << std::hex << code;
  }
  EXPECT_EQ("x", Console());
}

// ---- Module diagnostics ----------------------------------------------------------

TEST_F(QmxHalt, GraveDiagnosticOfThe3DViewStopsWithItsCode)
{
  EXPECT_EXIT(ut_PrintError(0, 3, -9, "mesh lost"), ::testing::ExitedWithCode(QMX_EXIT_HALTED),
              "ERROR 3D  Module Lev=3 Err=-9 - mesh lost\n");
  EXPECT_EQ(Screen(" Error code : 0x4001087        "), Console());  // 0x04001090 - 9
}

TEST_F(QmxHalt, CrashDiagnosticOfTheFishfinderStopsWithItsCode)
{
  // The error number is added to a base for the module: 0x04002090 + 2 here, where module 0 uses
  // 0x04001090.
  EXPECT_EXIT(ut_PrintError(1, 4, 2, "no pings"), ::testing::ExitedWithCode(QMX_EXIT_HALTED),
              "CRASH FF  Module Lev=4 Err=2 - no pings\n");
  EXPECT_EQ(Screen(" Error code : 0x4002092        "), Console());
}

TEST(QmxPrintError, LinesThatDoNotStopTheSystem)
{
  struct Case {
    int module;
    unsigned level;
    int error;
    const char *text;
    const char *want;
  };
  const Case cases[] = {
      {1, 1, 5, "quiet", ""},
      {0, 2, 5, "quiet", ""},
      {2, 3, 0, "odd", "ERROR ??  Module Lev=3 Err=0 - odd\n"},
      {-1, 4, 7, "odd", "CRASH ??  Module Lev=4 Err=7 - odd\n"},
      {0, 5, 1, "late", "????? 3D  Module Lev=5 Err=1 - late\n"},
      {1, 9, -1, "100% %s %d", "????? FF  Module Lev=9 Err=-1 - 100% %s %d\n"},
  };
  for (const Case &c : cases) {
    ::testing::internal::CaptureStderr();
    ut_PrintError(c.module, c.level, c.error, c.text);
    EXPECT_EQ(c.want, ::testing::internal::GetCapturedStderr()) << c.module << "/" << c.level;
  }
}

TEST(QmxPrintError, LongLineIsCutToOneLineOf1023Characters)
{
  std::string text(2000, 'a');
  ::testing::internal::CaptureStderr();
  ut_PrintError(7, 3, 0, text.c_str());
  std::string out = ::testing::internal::GetCapturedStderr();
  // The newline is part of the 1023: a prefix of 31 characters, 991 letters and the line end.
  ASSERT_EQ(1023u, out.size());
  EXPECT_EQ(0u, out.find("ERROR ??  Module Lev=3 Err=0 - aaa"));
  EXPECT_EQ('\n', out.back());
  EXPECT_EQ(out.size() - 1, out.find('\n'));
}

// ---- Segmentation-fault reporter ---------------------------------------------------

TEST(QmxCrash, ReporterPrintsTheFramesAndEndsWithTheSignal)
{
  EXPECT_EXIT(
      {
        if (register_crash_handle() != 0) std::exit(1);
        dup2(2, 1);  // the frames go to standard output; check them on stderr
        raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "Obtained [0-9]+ stack frames\\.\n");
}

}  // namespace
