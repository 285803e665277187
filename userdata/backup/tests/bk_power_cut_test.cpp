// Power cuts of the whole program. A child process runs the backup task's
// passes and card stores on real block files with a seeded mix of
// requests, and the power goes: SIGKILL at a random moment, or a cut in the
// device layer at a random write that drops or tears (at a 512-byte piece)
// what was being written. The next child is a fresh start: it restores from
// the blocks, checks each item against the journal of what was committed,
// and then writes on. Each item (route, markers, tracks, the settings
// record and the automatic track) must be the newest committed copy, or the
// one whose store the cut hit; the card holds the old file or the complete
// new one.
//
// PLOTTER_POWER_CUTS sets the number of cuts (1000).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/settings/fe_main.h"
#include "frontend/settings/fe_constdb.h"
#include "frontend/defaults/fe_nvram.h"
#include "kernel/kernel.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "userdata/backup/bk_task.h"
#include "userdata/cardfiles/bkm_card.h"
#include "kernel/devices/sys_flash.h"
#include "userdata/backup/tests/ud_test_backup_objects.h"
#include "userdata/memory/tests/ud_test_pages.h"
#include "userdata/ud_frontend_calls.h"

namespace {

// The seed of the run; PLOTTER_POWER_CUT_SEED runs another one. A seed that
// ever finds a fault joins the regression seeds, which run first.
const uint32_t kSeed = 20261214;
const std::vector<uint32_t> kRegressionSeeds = {};

const char *const kCardFolder = "/mnt/CF/TALVOR/DATA/ROUTES";
const char *const kCardFile = "CUT.rut";

// The settings record every fill starts from, with every field in range
// (made once by the test, before the first child).
ConstDB gBaseSettings;

ConstDB *Settings() { return reinterpret_cast<ConstDB *>(QMXPage_ConstPageID); }

// The record of a seed: a few settings of its own (0: the base record).
void FillSettings(int s)
{
  ConstDB *db = Settings();
  std::memcpy(db->bytes, gBaseSettings.bytes, CONSTDB_SIZE);
  if (s == 0) return;
  fe_TRACK_SetTimeTracking(fe_PCONST_GetTrackingDataPtr(db), s % 6000);
  fe_PCONST_SetLanguage(db, static_cast<uint32_t>(s % 11));
  fe_PCONST_SetMagVar(db, s % 360 - 180.0);
  fe_PCONST_SetWelcomeMessage(db, ("S" + std::to_string(s)).c_str());
}

// The automatic track of a seed: 1-50 points (0: empty).
void FillAutoTrack(int s)
{
  AutoTrackPage *page = Auto();
  std::memset(page, 0, sizeof *page);
  if (s == 0) return;
  const uint32_t n = 1 + static_cast<uint32_t>(s) % 50;
  for (uint32_t i = 0; i < n; ++i) {
    page->slots[i].x = s * 10 + static_cast<int32_t>(i);
    page->slots[i].y = -s - static_cast<int32_t>(i);
    page->slots[i].value[0] = static_cast<uint32_t>(s);
  }
  page->newest = n - 1;
  page->count = n;
}

std::string Bytes(const void *p, size_t n) { return std::string(static_cast<const char *>(p), n); }

struct Item {
  char name;        // in the journal
  uint32_t action;  // backup request
  uint32_t bit;     // RTM_MGT bit of its batch
  void (*fill)(int seed);
  std::string (*text)();
};

const Item kItems[] = {
    {'R', FE_BKP_ROUTE, 1, [](int s) { FillPoints(Route(), 3 + s % 8, s); }, [] { return PointsText(Route()); }},
    {'M', FE_BKP_MARKERS, 2, [](int s) { FillPoints(Markers(), 20 + s % 40, s); },
     [] { return PointsText(Markers()); }},
    {'T', FE_BKP_TRACKS, 4, [](int s) { FillTrack(2, 10 + s % 20, s); }, [] { return TrackText(); }},
    {'S', FE_BKP_SETTINGS, 1, FillSettings, [] { return Bytes(Settings()->bytes, CONSTDB_SIZE); }},
    {'A', FE_BKP_AUTO_TRACK, 1, FillAutoTrack, [] { return Bytes(Auto(), sizeof(AutoTrackPage)); }},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// The journal: a line "<item> <seed> b" before a store starts and
// "<item> <seed> d" once it is committed (item C: the card file). A killed
// process keeps what it wrote, so plain appends do.
class Journal {
 public:
  explicit Journal(const std::string &path) : path_(path) {}
  void Add(char item, int seed, char what) const
  {
    int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[32];
    int n = std::snprintf(line, sizeof line, "%c %d %c\n", item, seed, what);
    ssize_t written = write(fd, line, static_cast<size_t>(n));
    (void)written;
    close(fd);
  }
  // The seeds an item may hold now: the newest committed one (0: none,
  // the empty item) and a later started one.
  std::vector<int> Allowed(char item) const
  {
    std::ifstream in(path_);
    int done = 0, started = -1;
    char name, what;
    int seed;
    while (in >> name >> seed >> what) {
      if (name != item) continue;
      if (what == 'd') done = seed, started = -1;
      if (what == 'b') started = seed;
    }
    std::vector<int> allowed = {done};
    if (started >= 0) allowed.push_back(started);
    return allowed;
  }

 private:
  std::string path_;
};

// What the item holds after a fill with `seed` (0: empty).
std::string TextOf(const Item &item, int seed)
{
  FormatPages();
  if (seed != 0 || item.name == 'S') item.fill(seed);
  return item.text();
}

// A fresh start: the restore and the checks. False with a message on a
// fault.
bool RestoreAndCheck(const Journal &journal, std::string *fault)
{
  FormatPages();
  QMX_Status st = bkm_FlashRestore(31);
  if (qmx_IsFatal(st)) {
    *fault = "the restore failed: " + std::to_string(st);
    return false;
  }
  std::string restored[kItemCount];
  for (int i = 0; i < kItemCount; ++i) restored[i] = kItems[i].text();
  // What came back is what this start goes on from: committed now.
  for (int i = 0; i < kItemCount; ++i) {
    bool found = false;
    for (int seed : journal.Allowed(kItems[i].name)) {
      if (found || TextOf(kItems[i], seed) != restored[i]) continue;
      found = true;
      journal.Add(kItems[i].name, seed, 'd');
    }
    if (!found) {
      *fault = std::string("item ") + kItems[i].name + " is none of its committed copies";
      return false;
    }
  }
  // The card: absent only before its first store; else old or new, whole.
  std::ifstream in(std::string(getenv("PLOTTER_ROOT")) + kCardFolder + "/" + kCardFile, std::ios::binary);
  std::vector<int> allowed = journal.Allowed('C');
  if (!in) {
    if (allowed[0] != 0) *fault = "the card file is gone";
    return allowed[0] == 0;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FormatPages();
  st = bkm_RecallFromBuffer(1, reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<int32_t>(bytes.size()));
  if (st != QMX_SUCCESS) {
    *fault = "the card file is refused: " + std::to_string(st);
    return false;
  }
  const std::string card = PointsText(Route());
  for (int seed : allowed) {
    if (seed != 0 && TextOf(kItems[0], seed) == card) {
      journal.Add('C', seed, 'd');
      journal.Add('R', seed, 'd');  // the recall made it the route in flash
      return true;
    }
  }
  *fault = "the card file is none of its stored copies";
  return false;
}

// One request served by the task's pass; true once its bit is set.
bool Backup(uint32_t action, uint32_t bit, BackupCyclic *cyclic)
{
  BackupRequest r = {1, action};
  if (Send_To_Queue(QMX_QUEUE_BACKUP, &r, 0) != QMX_SUCCESS) return false;
  int32_t leave = 0;
  if (bk_TaskPass(cyclic, 0, &leave) != QMX_SUCCESS) return false;
  uint32_t flags = 0;
  Retrieve_Event(RTM_MGT, 0xFFFFFFFF, &flags, 0);
  return (flags & bit) != 0;
}

// The writing after the checks, until the power goes (or 40 steps). The
// route seed last committed is what a card store copies.
void WriteOn(const Journal &journal, std::mt19937 *rng, int cycle)
{
  BackupCyclic cyclic = {0, 0, 0};
  int routeSeed = journal.Allowed('R')[0];
  for (int step = 0; step < 40; ++step) {
    const int seed = cycle * 1000 + step + 1;
    const int op = static_cast<int>((*rng)() % 6);
    if (op != 3) {
      const Item &item = kItems[op < 3 ? op : op - 1];  // 4 settings, 5 automatic track
      FormatPages();
      item.fill(seed);
      if (item.name == 'S') fe_SnapshotConstDB();  // what a settings store writes
      journal.Add(item.name, seed, 'b');
      if (!Backup(item.action, item.bit, &cyclic)) return;
      journal.Add(item.name, seed, 'd');
      if (op == 0) routeSeed = seed;
    } else if (routeSeed != 0) {
      journal.Add('C', routeSeed, 'b');
      if (bkm_Store(1, kCardFolder, kCardFile, 0, 1) != QMX_SUCCESS) return;
      journal.Add('C', routeSeed, 'd');
    }
  }
}

// A process started anew, in an IPC namespace of its own: the backup's
// objects, empty pages and the block files (sys_FlashInit).
void FreshStart()
{
  const int flags = CLONE_NEWIPC | (geteuid() == 0 ? 0 : CLONE_NEWUSER);
  if (unshare(flags) != 0) _exit(77);
  MakeBackupObjects();
  // The record before any restore is the base one; a store of another item
  // before the first settings store writes it.
  FillSettings(0);
  fe_SnapshotConstDB();
}

// The child of one cycle: a fresh start in its own IPC namespace, the
// checks (their verdict on `report`), then the writing with its cut.
[[noreturn]] void Child(int report, const Journal &journal, uint32_t seed, int cycle, bool deviceCut)
{
  FreshStart();  // sys_FlashInit among them
  std::string fault;
  const bool good = !::testing::Test::HasFailure() && RestoreAndCheck(journal, &fault);
  const char verdict = good ? 'k' : 'f';
  if (!good) std::fprintf(stderr, "cycle %d: %s\n", cycle, fault.c_str());
  std::fflush(nullptr);
  if (write(report, &verdict, 1) != 1 || !good) _exit(1);
  std::mt19937 rng(seed * 7919u + static_cast<uint32_t>(cycle));
  if (deviceCut) {
    static const int32_t kKeep[] = {0, 512, 1024, 4096, 40000};
    sys_FlashCutAfter(static_cast<int32_t>(rng() % 60), kKeep[rng() % 5]);
  }
  WriteOn(journal, &rng, cycle);
  _exit(0);
}

// Cuts of one seed; false (with the failing cycle reported) on a fault.
bool RunSeed(uint32_t seed, int cuts)
{
  TestTree tree;
  const Journal journal(tree.path("/journal"));
  std::mt19937 rng(seed);
  for (int cycle = 1; cycle <= cuts + 1; ++cycle) {
    const bool last = cycle == cuts + 1;  // checks only
    const bool deviceCut = rng() % 2 == 0;
    const long killAfterUs = static_cast<long>(rng() % 20000);
    int pipes[2];
    if (pipe2(pipes, O_CLOEXEC) != 0) return false;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipes[0]);
      if (last) {
        FreshStart();
        std::string fault;
        const bool good = RestoreAndCheck(journal, &fault);
        if (!good) std::fprintf(stderr, "after the last cut: %s\n", fault.c_str());
        std::fflush(nullptr);
        _exit(good ? 0 : 1);
      }
      Child(pipes[1], journal, seed, cycle, deviceCut);
    }
    close(pipes[1]);
    char verdict = 0;
    if (!last && read(pipes[0], &verdict, 1) == 1 && verdict == 'k' && !deviceCut) {
      struct timespec t = {0, killAfterUs * 1000};
      nanosleep(&t, nullptr);
      kill(pid, SIGKILL);
    }
    close(pipes[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      ADD_FAILURE() << "this host refuses a private IPC namespace (unshare)";
      return false;
    }
    if ((!last && verdict != 'k') || (!killed && !exited)) {
      ADD_FAILURE() << "seed " << seed << ": the start after cut " << cycle - 1 << " failed (see above)";
      return false;
    }
  }
  return true;
}

int Cuts()
{
  const char *n = std::getenv("PLOTTER_POWER_CUTS");
  return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 1000;
}

}  // namespace

TEST(PowerCuts, EveryItemComesBackAsCommittedOrAsTheStoreTheCutHit)
{
  // Every field of a zeroed record out of range put back: the base record.
  testing::internal::CaptureStderr();
  std::memset(gBaseSettings.bytes, 0, CONSTDB_SIZE);
  fd_CheckRestoredConstDB(&gBaseSettings);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(0, fd_CheckRestoredConstDB(&gBaseSettings));
  if (const char *other = std::getenv("PLOTTER_POWER_CUT_SEED")) {
    const uint32_t seed = static_cast<uint32_t>(std::strtoul(other, nullptr, 10));
    std::printf("power-cut seed %u, %d cuts\n", seed, Cuts());
    EXPECT_TRUE(RunSeed(seed, Cuts()));
    return;
  }
  for (uint32_t seed : kRegressionSeeds) ASSERT_TRUE(RunSeed(seed, Cuts())) << "regression seed " << seed;
  std::printf("power-cut seed %u, %d cuts\n", kSeed, Cuts());
  EXPECT_TRUE(RunSeed(kSeed, Cuts()));
}
