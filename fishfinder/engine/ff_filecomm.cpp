// The recorded-ping source.
#include "fishfinder/engine/ff_filecomm.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_pingreply.h"
#include "kernel/tasks/qmx.h"

namespace {
// Counts the record without its LF. A record of this length still leaves NextRecord, and GetPing
// then refuses it because it is over FF_REPLY_MAX.
const size_t kRecordMax = 2047;
}

FFSerFileComm::FFSerFileComm()
{
  std::snprintf(rawAnswer, sizeof rawAnswer, "Command Simulated");
  std::snprintf(lastEcho, sizeof lastEcho, " Simulated ");
  std::snprintf(lastValue, sizeof lastValue, " Simulated ");
  pingReply = new CSonarPingReply(4, 512);
  std::snprintf(gBBSWVersion, FF_VERSION_SIZE, "FFSerFileComm communication: no sensor -> simulated");
  std::snprintf(gSensSWVersion, FF_VERSION_SIZE, "FFSerFileComm communication: no sensor -> simulated");
}

FFSerFileComm::~FFSerFileComm()
{
  if (file_.is_open()) file_.close();
}

bool FFSerFileComm::Init(std::string path, int, bool)
{
  device = path;
  file_.open(path, std::ios::in | std::ios::binary);
  connected.store(file_.good() ? 1 : 0);
  return IsConnected();
}

void FFSerFileComm::Close()
{
  if (IsConnected() && file_.is_open()) file_.close();
}

// Reads on from the current position and, when no complete record is left, once more from the
// start, which makes the playback loop. Text after the last LF is dropped: "P1\nP2" plays P1 again
// and again.
bool FFSerFileComm::NextRecord(std::string *record)
{
  for (int pass = 0; pass < 2; ++pass) {
    record->clear();
    bool ended = false;
    int c;
    while ((c = file_.get()) != EOF) {
      if (c == '\n') {
        ended = true;
        break;
      }
      if (record->size() >= kRecordMax) break;  // too long: start again
      record->push_back(static_cast<char>(c));
    }
    if (ended) return true;
    // Running into the end sets failbit as well as eofbit, and seekg does not move a failed
    // stream, so the flags go first.
    file_.clear();
    file_.seekg(0);
  }
  return false;  // nothing readable even from the start: an empty file
}

bool FFSerFileComm::GetPing(bool, bool)
{
  if (!IsConnected() || !file_.is_open()) return false;
  if (pacing != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string record;
  if (!NextRecord(&record)) return false;
  // The parser gets the LF back that NextRecord cut off. It also gives an empty record a first
  // character, so the test for 'P' can read it.
  record.push_back('\n');
  if (record[0] != 'P') return false;
  // The parser holds at most one reply of 1024 bytes.
  if (record.size() > FF_REPLY_MAX) return false;
  // A reply the parser rejects by exception becomes an ordinary failed ping for the caller.
  try {
    return pingReply->ReadPReply(record.data(), static_cast<int>(record.size()), true) != 0;
  } catch (const CSonarPingReplyErrorException &e) {
    if (trace) {
      char text[64];
      std::snprintf(text, sizeof text, "FFSerFileComm: Get Ping Error Exception  -> %c",
                    static_cast<char>('0' + e.code));
      ut_PrintError(1, 0, 0, text);
    }
    return false;
  }
}
