// Plotter-network datagrams: the input is a run of datagrams, each as
// [sender address, 4 bytes][length n, 1 byte][n bytes], fed to the daemon's
// length and sender checks and its hello and upload handlers, with the
// hello senders' checks (a host whose address ends in an even number shows
// it is a plotter) and a periodic step (ageing, election) after each. The upload handler renames
// in a scratch tree whose TEMP/ holds a route file, a file of another kind,
// a link and a folder; after the run ROUTES/ may hold nothing but the route
// file.
#include <arpa/inet.h>
#include <dirent.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "network/vkld/vkl_ipc.h"
#include "network/vkld/vkl_log.h"
#include "network/vkld/vkl_net.h"
#include "network/vkld/vkl_peers.h"

namespace {

PLOTTERDB gDb;

void RemoveObjects()
{
  semctl(gs32SemID, 0, IPC_RMID);
  msgctl(gs32MsgQID, IPC_RMID, nullptr);
}

const std::string &Tree()
{
  static const std::string root = [] {
    const std::string r = fuzz_HostTree();
    for (const char *d : {"/home", "/home/vkl", "/home/vkl/FTP", "/home/vkl/FTP/ROUTES", "/home/vkl/FTP/ROUTES/TEMP"})
      mkdir((r + d).c_str(), 0755);
    gs32SemID = semget(IPC_PRIVATE, 1, 0600);
    gs32MsgQID = msgget(IPC_PRIVATE, 0600);
    std::atexit(RemoveObjects);
    vklLogLibInit(std::fopen("/dev/null", "w"), VKL_LOG_LEVEL_LEVEL2);
    return r;
  }();
  return root;
}

void Prepare(const std::string &root)
{
  const std::string temp = root + "/home/vkl/FTP/ROUTES/TEMP/";
  const std::string routes = root + "/home/vkl/FTP/ROUTES/";
  // RUT_TX.TRF a route-sharing file (no route, no bearing line), A a file
  // of another kind, which is never moved.
  static const uint8_t route[] = {17, 0, 0, 0, 0, 192, 168, 2, 7, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  for (const char *name : {"RUT_TX.TRF", "A"}) unlink((routes + name).c_str());
  fuzz_WriteFile("/home/vkl/FTP/ROUTES/TEMP/RUT_TX.TRF", route, sizeof route);
  fuzz_WriteFile("/home/vkl/FTP/ROUTES/TEMP/A", (const uint8_t *)"x", 1);
  unlink((temp + "L").c_str());
  symlink((root + "/mnt/NAND").c_str(), (temp + "L").c_str());
  mkdir((temp + "D").c_str(), 0755);
}

// ROUTES/ holds only TEMP/ and the route file that was put in TEMP/.
void CheckRoutes(const std::string &root)
{
  DIR *dir = opendir((root + "/home/vkl/FTP/ROUTES").c_str());
  if (dir == nullptr) std::abort();
  while (const dirent *e = readdir(dir)) {
    const std::string n = e->d_name;
    if (n != "." && n != ".." && n != "TEMP" && n != "RUT_TX.TRF") std::abort();
  }
  closedir(dir);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  const std::string &root = Tree();
  Prepare(root);
  in_addr_t first = 0, last = 0, own = 0;
  inet_pton(AF_INET, "192.168.2.1", &first);
  inet_pton(AF_INET, "192.168.3.254", &last);
  inet_pton(AF_INET, "192.168.2.20", &own);
  vklDbReset(&gDb, first, last, own);
  gpstrPlotterDB = &gDb;
  semctl(gs32SemID, 0, SETVAL, 1);
  gs32ServerAlignTimer = 0;
  vklLogLimitReset();
  vklPeerReset();

  FuzzBytes in{data, size};
  uint8_t buffer[VKL_MAX_PKT_SIZE];
  while (in.size > 0) {
    const uint32_t sender = in.u32();
    const size_t n = in.u8();
    std::memset(buffer, 0, sizeof buffer);
    size_t got = 0;
    while (got < n && in.size > 0) buffer[got++] = in.u8();
    vklIpPktDispatch(buffer, got, sender);
    uint32_t checked;
    while (vklPeerNextCheck(&checked)) vklPeerChecked(checked, (checked >> 24) % 2 == 0);
    vklPeriodicFuncProcess();
    MSG m;
    while (msgrcv(gs32MsgQID, &m, VKL_MSG_BUF_SIZE, 0, IPC_NOWAIT | MSG_NOERROR) >= 0) {}
  }
  CheckRoutes(root);
  gpstrPlotterDB = nullptr;
  return 0;
}
