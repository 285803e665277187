// The loader on a host tree: objects made, devices opened, tasks created,
// the simulation decision, and the fatal stops of the start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/backend.h"
#include "frontend/task/fd_heap.h"
#include "kernel/kernel.h"
#include "shell/startup/sh_task_loader.h"
#include "kernel/startup/tests/startup_host_tree.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace fs = std::filesystem;

namespace {

// A fresh host tree made by the project's own tool, set as PLOTTER_ROOT.
class LoaderTree : public ::testing::Test {
 protected:
  void SetUp() override { MakeTree(); }
  void TearDown() override { DropTree(); }

  // Kept apart from SetUp because the fatal-stop test builds a new tree for each of its cases. The
  // variable must be set before Task_Loader runs, as the environment is how the tree's root
  // reaches the loader.
  void MakeTree()
  {
    root_ = startup_NewTree("plotter-loader");
    ASSERT_FALSE(root_.empty()) << "no host tree";
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
  }
  // The error code form of remove_all does not throw, and a tree already gone is no error, so this
  // can run again after Finish.
  void DropTree()
  {
    unsetenv("PLOTTER_ROOT");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Ends the run with the tasks still running; the tree goes first.
  void Finish()
  {
    DropTree();
    ipc_EndRun();
  }

  // Board paths start with a slash and are joined as plain text: "/dev/hda" becomes root_ +
  // "/dev/hda". The path operator / would drop the root before an absolute path.
  std::string Path(const std::string &board) const { return root_ + board; }
  bool Exists(const std::string &board) const { return fs::exists(Path(board)); }
  // Takes a file or a whole directory; a name that is not there is passed over.
  void Remove(const std::string &board) const
  {
    std::error_code ec;
    fs::remove_all(Path(board), ec);
  }
  // Makes the parent directories first, since the stream does not create them. The file is left
  // with two bytes, not empty.
  void Touch(const std::string &board) const
  {
    fs::create_directories(fs::path(Path(board)).parent_path());
    std::ofstream(Path(board)) << "x\n";
  }
  std::string Console() const
  {
    std::ifstream in(Path("/dev/tty0"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A card with nothing of the simulator on it.
  void PlainCard() const
  {
    // Called before a test touches its own files, so that the simulation decision depends on those
    // files alone.
    for (const char *f : {"simul.cnf", "simul.flg", "replay.flg", "acquire.flg", "repmode", "keyboard.log"}) {
      Remove(std::string("/mnt/CF/log/") + f);
    }
  }

  std::string root_;
};

// A zero pthread_t marks an empty slot. A filled one shows that a task was stored there, not that
// it still runs.
bool Created(int slot) { return QMX_Task_Table[slot] != pthread_t{}; }

// The exit code has a meaning only after a normal exit, so WIFEXITED is asked first; a death by
// signal is not a halt.
bool Halted(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == QMX_EXIT_HALTED; }

}  // namespace

TEST_F(LoaderTree, NoCardGivesThreeInputTasksAndEveryObject)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  // The card's device is removed while simulation files are put in its directory: the normal input
  // tasks must start all the same.
  Remove("/dev/hda");
  Touch("/mnt/CF/log/simul.cnf");
  Touch("/mnt/CF/log/simul.flg");
  ASSERT_EQ(nullptr, Task_Loader(nullptr));

  for (int slot : {NAV_ENG, EXT_OUT, EXT_IN1, EXT_IN2, EXT_IN3, FR_END, DRAWCH, CNTDRCH, FL_BKP, KBD_MGR}) {
    EXPECT_TRUE(Created(slot)) << "task slot " << slot;
  }
  EXPECT_FALSE(Created(1)) << "slot 1 is never used";
  EXPECT_TRUE(Exists("/mnt/CF/log/simul.flg")) << "no flag file touched without a card";

  // Zero is a valid queue number; only a negative one means the queue was not made.
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) EXPECT_GE(QMX_Queues_Table[n], 0) << "queue " << n;
  EXPECT_STREQ("DEPTHSOURCE_EVT", QMX_Event_Groups_Table[DEPTHSOURCE_EVT].name);

  // Pages 0-7 point to the NMEA storage with their locks; 8-13 are the front end's.
  struct Want {
    int page;
    void *data;
    int mutex;
    int32_t size;
    uint32_t capacity;
  };
  // The columns are page, data, mutex index, size and capacity. A mutex of -1 expects a null lock.
  // The indexes do not follow the page order: page 5 has mutex 9, page 6 has mutex 3.
  const Want want[] = {
      {0, QMXPage_NmeaInput1, 0, -1, 0},         {1, QMXPage_NmeaInput2, 1, -1, 0},
      {2, QMXPage_NmeaInput3, 2, -1, 0},         {3, QMXPage_PrivateInput1, -1, -1, 0},
      {4, QMXPage_PrivateInput2, -1, -1, 0},     {5, QMXPage_NmeaOutput, 9, -1, 0},
      {6, QMXPage_NmeaBkendDB, 3, -1, 0},        {7, QMXPage_NavDataBkendDB, 4, -1, 0},
      {8, QMXPage_RTMRoutePageID, 5, -1, 100},   {9, QMXPage_RTMMarkerPageID, 6, -1, 3000},
      {10, QMXPage_RTMTrackPageID, 7, -1, 4999}, {11, QMXPage_ConstPageID, -1, 1244, 1},
      {12, QMXPage_ExtraPageID, 8, -1, 0},       {13, QMXPage_AUTOTrackPageID, -1, 19212, 1},
  };
  for (const Want &w : want) {
    const QMX_Page &p = QMX_Pages_Table[w.page];
    EXPECT_EQ(w.data, p.data) << "page " << w.page;
    EXPECT_EQ(w.mutex < 0 ? nullptr : &QMX_Mutexes_Table[w.mutex], p.mutex) << "page " << w.page;
    EXPECT_EQ(w.size, p.size) << "page " << w.page;
    EXPECT_EQ(w.capacity, p.capacity) << "page " << w.page;
  }

  // The front-end task waits on its queues: a key reaches it.
  struct {
    uint32_t type;
    uint32_t key;
  } key = {1, 16};
  EXPECT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, &key));
  // Another thread empties the queue, so the test polls, leaving early once it is empty and giving
  // up after 300 sleeps. The check below then tells the two apart.
  for (int i = 0; i < 300 && FEQ_GetNumberOfMessages(QMX_QUEUE_KBD) != 0; i++) Qmx_Sleep(1);
  EXPECT_EQ(0u, FEQ_GetNumberOfMessages(QMX_QUEUE_KBD));
  Finish();
}

TEST_F(LoaderTree, SimulationFilesOnTheCardPutTheSimulatorInSlotFour)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  PlainCard();
  Touch("/dev/hda");
  Touch("/mnt/CF/log/simul.cnf");
  Touch("/mnt/CF/log/acquire.flg");
  ASSERT_EQ(nullptr, Task_Loader(nullptr));

  // This slot is filled in a normal start too; it is the empty EXT_IN1 and EXT_IN3 that show the
  // simulator was chosen.
  EXPECT_TRUE(Created(EXT_IN2));
  EXPECT_FALSE(Created(EXT_IN1));
  EXPECT_FALSE(Created(EXT_IN3));
  for (int slot : {NAV_ENG, EXT_OUT, FR_END, DRAWCH, CNTDRCH, FL_BKP, KBD_MGR}) {
    EXPECT_TRUE(Created(slot)) << "task slot " << slot;
  }
  EXPECT_TRUE(Exists("/mnt/CF/log/acquire.flg")) << "the flag is the keyboard task's to clear";
  Finish();
}

TEST_F(LoaderTree, FlagFilesWithoutTheConfigurationStayAndStartNormally)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  PlainCard();
  Touch("/dev/hda");
  Touch("/mnt/CF/log/simul.flg");
  Touch("/mnt/CF/log/replay.flg");
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  // Without simul.cnf the flags count for nothing: the outer input tasks exist, and both flag
  // files are left in place.
  EXPECT_TRUE(Created(EXT_IN1));
  EXPECT_TRUE(Created(EXT_IN3));
  EXPECT_TRUE(Exists("/mnt/CF/log/simul.flg"));
  EXPECT_TRUE(Exists("/mnt/CF/log/replay.flg"));
  Finish();
}

TEST_F(LoaderTree, AFailedFlashPreparationDeletesTheFlagsAndStartsNormally)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  PlainCard();
  Touch("/dev/hda");
  Touch("/mnt/CF/log/simul.cnf");
  Touch("/mnt/CF/log/simul.flg");
  Touch("/mnt/CF/log/acquire.flg");
  // A directory under this name exists, but reading it as a file fails, which brings about the
  // failed preparation.
  fs::create_directories(Path("/mnt/CF/log/repmode"));  // armed, but cannot be read
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  EXPECT_TRUE(Created(EXT_IN1));
  EXPECT_TRUE(Created(EXT_IN3));
  EXPECT_FALSE(Exists("/mnt/CF/log/simul.flg"));
  EXPECT_FALSE(Exists("/mnt/CF/log/acquire.flg"));
  // Only the flags are deleted; the configuration stays on the card.
  EXPECT_TRUE(Exists("/mnt/CF/log/simul.cnf"));
  Finish();
}

TEST_F(LoaderTree, AMissingSerialPortIsAQuietLineNotAStop)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  PlainCard();
  Touch("/dev/hda");
  Remove("/dev/ext_uart2");
  // A fatal stop would end the process inside this call, so its return is already part of the
  // check.
  ASSERT_EQ(nullptr, Task_Loader(nullptr));
  EXPECT_TRUE(Created(EXT_IN3));
  Finish();
}

TEST_F(LoaderTree, FatalDeviceFailuresStopTheStartUpWithTheirCodes)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  struct Case {
    const char *missing;
    const char *code;
  };
  // The encoder and the keypad share one code, so the failure messages name the missing device.
  const Case cases[] = {
      {"/dev/encoder", " Error code : 0x4000031"},
      {"/dev/keypad", " Error code : 0x4000031"},
      {"/dev/sb", " Error code : 0x800001c"},
  };
  // The stop is watched from a forked child that shares this tree.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const Case &c : cases) {
    // The old tree goes first because MakeTree overwrites root_. A new one brings back the device
    // removed by the case before and a console without its error screen.
    DropTree();
    MakeTree();
    Remove(c.missing);
    // The halt ends only the child, and the parent then reads the screen the child left in the
    // tree. The empty pattern accepts any stderr output.
    EXPECT_EXIT(Task_Loader(nullptr), Halted, "") << c.missing;
    std::string screen = Console();
    EXPECT_NE(std::string::npos, screen.find("        System Halted         ")) << c.missing;
    size_t at = screen.find(c.code);
    // The padding check counts from this position, so it must be valid. Each code text is 23
    // characters long, which leaves 8 blanks up to 31.
    ASSERT_NE(std::string::npos, at) << c.missing << ":\n" << screen;
    // The code line is padded with blanks to 31 characters.
    EXPECT_EQ(std::string(31 - std::strlen(c.code), ' '),
              screen.substr(at + std::strlen(c.code), 31 - std::strlen(c.code)));
  }
}
