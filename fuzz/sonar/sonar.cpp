// The sonar link's input: bytes from the module side of a pseudo-terminal,
// written in pieces at fuzzer-chosen points and then hung up, through the
// engine's line reader, the answer split of both commands, both handshakes
// and the ping acquisition with its parser; and the same bytes played as a
// recording by the file source.
//
// Input: byte 0 chooses the operation, byte 1 the number of pieces (0-15),
// then one byte per piece (its length), then the bytes themselves (what is
// left after the last piece goes last).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_filecomm.h"
#include "fishfinder/engine/ff_rs232.h"
#include "fuzz/fuzz_support.h"
#include "kernel/tasks/qmx.h"

namespace {

void Operate(FFRS232Comm &comm, unsigned op, unsigned maxLength)
{
  try {
    switch (op % 5) {
    case 0: {  // the line reader, with the fuzzer's line limit
      char line[3072];
      for (int i = 0; i < 64 && comm.Port().Descriptor() >= 0; ++i) {
        try {
          comm.Port().ReadString(line, static_cast<int>(maxLength % 3072) + 1);
        } catch (const SysSerialWarningException &) {}
      }
      break;
    }
    case 1:
      comm.SendStrictCommand("GAIN", "600", true);
      comm.SendCommand("PR", "33");
      comm.SendStrictCommand("QXV", "", false);
      break;
    case 2: comm.SendCTRLX(500); break;
    case 3: comm.SendCONT(2500); break;
    default:
      comm.continuous = 1;
      for (int i = 0; i < 16 && comm.Port().Descriptor() >= 0; ++i) comm.GetPing(true, false);
      break;
    }
  } catch (const SysSerialErrorException &) {}
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  if (size < 2) return 0;
  fuzz_HostTree();
  static bool limits = [] {
    QD350_InitBlackBoxUpperLimit();
    QD350_InitBlackBoxLowerLimit();
    QD350_InitAlarmUpperLimit();
    QD350_InitAlarmLowerLimit();
    return true;
  }();
  (void)limits;
  unsigned op = data[0] % 6;
  if (op == 5) {  // a recording: the bytes after the two control bytes
    fuzz_WriteFile("/mnt/CF/pings.rec", data + 2, size - 2);
    FFSerFileComm file;
    file.trace = 0;
    file.pacing = 0;
    if (file.Init(fuzz_HostTree() + "/mnt/CF/pings.rec", 1000, false))
      for (int i = 0; i < 16; ++i) file.GetPing(true, false);
    file.Close();
    return 0;
  }
  size_t pieces = data[1] & 0x0F;
  size_t at = 2;
  std::vector<std::string> chunks;
  for (size_t i = 0; i < pieces && at < size; ++i) chunks.push_back(std::string(1, static_cast<char>(data[at++])));
  std::vector<std::string> parts;
  for (const std::string &c : chunks) {
    size_t n = static_cast<uint8_t>(c[0]);
    if (at >= size) break;
    if (n > size - at) n = size - at;
    parts.push_back(std::string(reinterpret_cast<const char *>(data) + at, n));
    at += n;
  }
  if (at < size) parts.push_back(std::string(reinterpret_cast<const char *>(data) + at, size - at));

  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    if (master >= 0) close(master);
    return 0;
  }
  std::string slave = ptsname(master);
  qmx_TestClockEnable(103000);
  {
    FFRS232Comm comm;
    comm.trace = 0;
    try {
      comm.Port().OpenPort(slave.c_str());
      comm.Port().ConfigPort(115200, 8, SysSerial::kParityNone, SysSerial::kOneStopBit);
      comm.Port().SetCommunicationTimeouts(2000, 500);
    } catch (...) {
      close(master);
      qmx_TestClockDisable();
      return 0;
    }
    comm.connected.store(1);
    // The module side: the pieces a little apart, then it hangs up and the
    // clock runs past every time-out.
    std::thread module([&] {
      for (const std::string &p : parts) {
        size_t done = 0;
        while (done < p.size()) {
          ssize_t n = write(master, p.data() + done, p.size() - done);
          if (n <= 0) break;
          done += static_cast<size_t>(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      close(master);
      qmx_TestClockAdvance(103 * 60);
    });
    Operate(comm, op, data[1]);
    module.join();
  }
  qmx_TestClockDisable();
  return 0;
}
