// A test world for the NMEA input and output tasks: a host tree whose
// serial ports 1, 3 and 4 are pseudo-terminals played by the test, the
// NMEA and navigation pages, the event groups and the page mutexes as the
// loader leaves them, on the kernel's test clock.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "backend/engine/be_nmea_page.h"
#include "backend/io/be_pages.h"
#include "backend/nmea/nm_db.h"
#include "backend/engine/sb_pool.h"
#include "kernel/kernel.h"
#include "kernel/devices/tests/sys_test_tree.h"

// "$" + body + "*hh" CR LF with the right checksum.
inline std::string io_Framed(const std::string &body)
{
  uint8_t sum = 0;
  for (char c : body) sum ^= static_cast<uint8_t>(c);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

// The lines of a recorded log without its comment lines, each ended by CR LF.
inline std::vector<std::string> io_ReadLogFile(const std::string &file)
{
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line + "\r\n");
  }
  return lines;
}

// The same for a file of tests/data.
inline std::vector<std::string> io_ReadLog(const std::string &path)
{
  return io_ReadLogFile(std::string(PLOTTER_TEST_DATA) + "/" + path);
}

// One instrument on a port: a pty whose slave end is the port's device in
// the tree; what the plotter writes on the port is collected.
struct IoInstrument {
  int master = -1;
  std::mutex lock;
  std::string received;

  ~IoInstrument()
  {
    if (master >= 0) close(master);
  }
  void Open(const TestTree &tree, const char *device)
  {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    ASSERT_EQ(symlink(ptsname(master), tree.path(device).c_str()), 0);
  }
  // Takes what the plotter wrote so far.
  void Drain()
  {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      std::lock_guard<std::mutex> g(lock);
      received.append(buffer, static_cast<size_t>(n));
    }
  }
  std::string Text()
  {
    Drain();
    std::lock_guard<std::mutex> g(lock);
    return received;
  }
  void Clear()
  {
    Drain();
    std::lock_guard<std::mutex> g(lock);
    received.clear();
  }
  // Lines the plotter wrote that start with `head`.
  std::vector<std::string> Lines(const std::string &head)
  {
    std::vector<std::string> out;
    std::string all = Text();
    size_t at = 0;
    while (at < all.size()) {
      size_t end = all.find('\n', at);
      if (end == std::string::npos) break;
      std::string line = all.substr(at, end + 1 - at);
      if (line.compare(0, head.size(), head) == 0) out.push_back(line);
      at = end + 1;
    }
    return out;
  }
};

class IoWorld : public testing::Test {
 protected:
  // Pages, mutexes, event groups and ports. The ALARM queue is made only
  // on request: it needs the test's own IPC namespace.
  void Build(bool alarmQueue)
  {
    qmx_TestClockEnable(now);
    for (int m = 0; m <= QMX_MUTEX_NAVDATA; ++m) ASSERT_EQ(Create_QMX_Mutex(m, QMX_MUTEX_ERRORCHECK), QMX_SUCCESS);
    ASSERT_EQ(Create_QMX_Mutex(QMX_MUTEX_NMEA_OUTPUT, QMX_MUTEX_ERRORCHECK), QMX_SUCCESS);
    uint8_t *data[8] = {QMXPage_NmeaInput1,    QMXPage_NmeaInput2, QMXPage_NmeaInput3,  QMXPage_PrivateInput1,
                        QMXPage_PrivateInput2, QMXPage_NmeaOutput, QMXPage_NmeaBkendDB, QMXPage_NavDataBkendDB};
    pthread_mutex_t *mutex[8] = {&QMX_Mutexes_Table[0],
                                 &QMX_Mutexes_Table[1],
                                 &QMX_Mutexes_Table[2],
                                 nullptr,
                                 nullptr,
                                 &QMX_Mutexes_Table[QMX_MUTEX_NMEA_OUTPUT],
                                 &QMX_Mutexes_Table[3],
                                 &QMX_Mutexes_Table[4]};
    for (int p = 0; p < 8; ++p) {
      std::memset(data[p], 0, p == 7 ? QMX_NAVDATA_PAGE_SIZE : QMX_NMEA_POOL_PAGE_SIZE);
      int32_t size = p == 7 ? QMX_NAVDATA_PAGE_SIZE : QMX_NMEA_POOL_PAGE_SIZE;
      ASSERT_EQ(qmx_InitPage(&QMX_Pages_Table[p], mutex[p], data[p], size, 0), QMX_SUCCESS);
    }
    for (int p = 0; p < 7; ++p) {
      nm_InitStruct(&Page(p)->db);
      sb_InitStruct(&Page(p)->sensorPool);
    }
    for (int g = 0; g < QMX_EVENT_GROUP_COUNT; ++g) ASSERT_EQ(Create_QMX_Event_Group(g, "EV"), QMX_SUCCESS);
    if (alarmQueue) {
      ASSERT_EQ(Frontend_Queues_Create(), QMX_SUCCESS);
    }

    ports[1].Open(tree, "/dev/ttySAC1");
    ports[3].Open(tree, "/dev/ext_uart");
    ports[4].Open(tree, "/dev/ext_uart2");
    ASSERT_EQ(SD_Initialize(), QMX_SUCCESS);
    ASSERT_EQ(sys_SD_Open(1, 4800, 48, 0, 0, 0, 1, '\n'), SD_OK);
    ASSERT_EQ(sys_SD_Open(3, 4800, 48, 0, 0, 0, 1, '\n'), SD_OK);
    ASSERT_EQ(sys_SD_Open(4, 9600, 48, 0, 0, 0, 1, '\n'), SD_OK);
  }
  void TearDown() override
  {
    for (int p : {1, 3, 4}) sys_SD_Close(p);
    qmx_TestClockDisable();
  }

  NmeaPoolPage *Page(int n) { return static_cast<NmeaPoolPage *>(QMX_Pages_Table[n].data); }

  // Takes the NMEA_EV bits set so far (clearing them).
  uint32_t TakeEvents(uint32_t mask = 0x307)
  {
    uint32_t v = 0;
    Retrieve_Event(NMEA_EV, mask, &v, 0);
    return v & mask;
  }

  // The alarms sent so far (code, state), taken from the ALARM queue.
  std::vector<std::pair<uint32_t, uint32_t>> TakeAlarms()
  {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    uint8_t buffer[QMX_MESSAGE_MAX];
    while (Receive_From_Queue(QMX_QUEUE_ALARM, buffer, 0) == QMX_SUCCESS) {
      AlarmMsg m;
      std::memcpy(&m, buffer, sizeof m);
      out.emplace_back(m.code, m.state);
    }
    return out;
  }

  TestTree tree;
  IoInstrument ports[5];
  uint32_t now = 1000;
};
