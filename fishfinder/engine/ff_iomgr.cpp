// The I/O manager and the I/O thread's loop.
#include "fishfinder/engine/ff_iomgr.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "chartdraw/task/drch_split.h"
#include "fishfinder/engine/ff_callbacks.h"
#include "fishfinder/engine/ff_filecomm.h"
#include "fishfinder/engine/ff_rs232.h"
#include "kernel/tasks/qmx.h"
#include "kernel/utilities/ut_string.h"

// Paces the automatic ping rate: MainLoop calls CalculatePingRate once more than 3000 ms have run,
// with the watch stopped during the exchange, and then starts again from zero.
FFStopwatch gSpeedTimer;

namespace {

// Without a good ping for this long the depth and temperature shown are no
// longer the sonar's: as long as the parser waits before it calls a lost
// bottom not valid.
constexpr uint32_t kPingsStoppedMs = 3000;

std::mutex gLinkLock;  // guards FFIOMgr::link_ against deletion under a reader

void Report(const char *text) { ut_PrintError(1, 1, 0, text); }

void SleepMs(long ms)
{
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Releases the mutex at the end of the scope, so the early returns and exceptions inside locked
// blocks leave nothing locked.
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

struct SonarCommand {
  int32_t code;
  const char *word;
  const char *failure;
};

// Codes 0 and 24 have no row because ProcessMsg handles them before the lookup. Codes 2 and 25
// both send MODE and differ in the failure text and in what ProcessMsg does afterwards.
const SonarCommand kCommands[] = {
    {1, "PR", "Could not set ping rate"},
    {2, "MODE", "Warning: Cannot set MODE"},
    {3, "RU", "Could not set upper range limit"},
    {4, "RL", "Could not set lower range mimit"},
    {6, "GAIN", "Could not set gain value"},
    {7, "GINT", "Could not set color line"},
    {8, "FSTS", "Could not set start clutter"},
    {9, "FSTD", "Could not set depth clutter"},
    {10, "DSTS", "Could not set depth clutter start"},
    {11, "DSTD", "Could not set depth clutter depth"},
    {13, "TPW", "Could not set transmit width"},
    {14, "TD", "Could not set transmit duty cycle"},
    {16, "UD", "Could not set depth unit"},
    {17, "UT", "Could not set temp unit"},
    {18, "US", "Could not set speed unit"},
    {20, "KEEL", "Could not set keel"},
    {21, "TCAL1", "Could not set temperature offset"},
    {23, "SSC", "Could not set water type"},
    {25, "MODE", "Could not activate simulation"},
    {26, "FMINBS", "Could not set min bottom"},
    {27, "FSAMPCP", "Could not set CP Filter"},
    {28, "FSAMPTC", "Could not set TC filter"},
};

const SonarCommand *FindCommand(int32_t code)
{
  for (const SonarCommand &c : kCommands)
    if (c.code == code) return &c;
  return nullptr;
}

// The keel offset from a keel depth in millimetres, in the requested unit;
// false for a unit it cannot be given in.
bool KeelOffsetOf(int32_t millimetres, float *offset)
{
  // The sign turns: a keel depth of 1500 mm gives -1.5 in metres, -4.92 in feet and -0.8202 in
  // fathoms. With another unit the output stays untouched, so callers keep the offset they had.
  float metres = -static_cast<float>(millimetres) / 1000.0f;
  switch (gBBRequestedDepthUnit.load()) {
  case 1: *offset = metres; return true;
  case 0: *offset = metres * 3.28f; return true;
  case 2: *offset = metres * 0.5468f; return true;
  default: return false;
  }
}

}  // namespace

FFIOMgr::FFIOMgr() { sem_init(&run_, 0, 1); }

FFIOMgr::~FFIOMgr()
{
  sem_destroy(&run_);
  delete link_;
}

// Creates the link for mode 0 (serial) or 1 (recording) and puts it into continuous mode. When the
// link cannot be opened, connected_ stays 0: Start then refuses, and MainLoop does no more than
// release the link.
bool FFIOMgr::Init(uint32_t mode, const char *device)
{
  quit_.store(false);
  connected_.store(0);
  pingsStopped_ = false;
  // A run semaphore of count 1: the loop's first pass parks until Start.
  while (sem_trywait(&run_) == 0) {}
  // Tokens left from an earlier run were drained above. With one too many, the loop would take the
  // first to park and the second to run on without Start.
  sem_post(&run_);
  running_.store(0);
  std::string path = device != nullptr ? device : "";
  if (mode == 0) {
    link_ = new FFRS232Comm();
    if (diagnostics_) link_->trace = 1;
    bool up = false;
    // Each failed try is printed, but the front end gets a single error, after the third.
    for (int attempt = 0; attempt < 3 && !up; ++attempt) {
      up = link_->Init(path, 2000, true);
      if (!up) {
        Report(" ******** !!! FishFinder Not Working !!! ******* ");
        Report(" Please verify Power Source and Communication Cable\n");
      }
    }
    if (!up) {
      ff_ReportError(4,
                     "!!! FishFinder Not Working !!! \nPlease verify Power Source and Communication Cable and restart");
      return false;
    }
    gSpeedTimer.Restart();
  } else if (mode == 1) {
    link_ = new FFSerFileComm();
    if (diagnostics_) link_->trace = 1;
    if (!link_->Init(path, 1000, false)) {
      Report(" ******** !!! FishFinder Not Working !!! ******* ");
      Report(" Please verify file for Sensor Simulation\n");
      ff_ReportError(4, "!!! FishFinder Not Working !!! \nPlease verify file for Sensor Simulation");
      return false;
    }
    link_->SetCommandReplyTimeout(2000);
  } else {
    Report(" ******** !!! Error in programming !!! ******* ");
    Report(" Working mode not correct\n");
    return false;
  }
  connected_.store(link_->IsConnected() ? 1 : 0);
  try {
    link_->SendCTRLX(2500);
    link_->SendCONT(2500);
  } catch (...) {
    Report(" ******** !!! FishFinder Not Working !!! ******* ");
    Report(" Cannot Set Continous Mode\n");
    ff_ReportError(
        4,
        "!!! FishFinder Not Correctly Inizialized !!! \nPlease verify Power Source and Communication Cable and "
        "restart");
    return false;
  }
  return true;
}

// Start and Stop both post the same semaphore, and MainLoop tells them apart by where it stands: a
// running loop takes a token and parks, a parked loop takes one and runs. After Init the count is
// 1; the loop takes it and parks, Start's token releases it, and Stop's token parks it again.
bool FFIOMgr::Start()
{
  if (!connected_.load()) return false;
  // A repeated Start must not post: the extra token would park the loop that the first one
  // released. Stop has the matching test.
  if (running_.load() == 0) {
    running_.store(1);
    sem_post(&run_);
  }
  return true;
}

// Does not wait for the loop, which parks at the top of its next pass, after the ping and messages
// it is busy with.
void FFIOMgr::Stop()
{
  if (!connected_.load()) return;
  if (running_.load() == 1) {
    running_.store(0);
    sem_post(&run_);
  }
}

// The order matters. quit_ is set first, so that an exception out of the aborted link call is
// taken by MainLoop as the end and not as a lost connection. The post comes last and wakes a
// parked loop, which then finds quit_ set.
void FFIOMgr::RequestQuit()
{
  quit_.store(true);
  {
    // EndLink deletes the link under the same lock, so Abort meets either a live link or a null
    // pointer.
    std::lock_guard<std::mutex> hold(gLinkLock);
    if (link_ != nullptr) link_->Abort();
  }
  sem_post(&run_);
}

// Closes and deletes the link and puts the loop's settings back to their starting values, among
// them a column on every third pass. Without a link it just resets, so it can be called again.
void FFIOMgr::EndLink()
{
  settingsChanged_ = 1;
  divisor_ = 3;
  diagnostics_ = 1;
  connected_.store(0);
  std::lock_guard<std::mutex> hold(gLinkLock);
  if (link_ != nullptr) {
    link_->Close();
    delete link_;
    link_ = nullptr;
  }
}

void FFIOMgr::DropLink() { EndLink(); }

// Takes ownership of the link: EndLink or the destructor deletes it. EndLink must be finished
// before the lock is taken here, since it locks gLinkLock itself and a std::mutex cannot be locked
// twice by one thread.
void FFIOMgr::UseLink(FFSerialComm *link)
{
  EndLink();
  std::lock_guard<std::mutex> hold(gLinkLock);
  link_ = link;
  connected_.store(link != nullptr && link->IsConnected() ? 1 : 0);
}

void FFIOMgr::LostConnection()
{
  ff_PostDraw(FFDR_STOP, 0);
  ff_PostDraw(FFDR_QUIT, 0);
  // Has to come before connected_ is cleared, because Stop returns at once without a connection.
  Stop();
  connected_.store(0);
  ff_ReportError(5, "Connection with FishFinder lost!");
}

// Acts once per silence: pingsStopped_ holds it back until a good ping or Init clears the flag.
// Clearing word 0 takes away the valid depth that VerifyAlarm asks for.
void FFIOMgr::PingsStopped()
{
  if (pingsStopped_) return;
  pingsStopped_ = true;
  {
    Locked hold(&gMeasureDBMutex);
    gMeasureDB.w[0].i = 0;
    gMeasureDB.w[1].i = 0;
  }
  int32_t depthToNav, tempToNav;
  {
    // The two switches are copied out so that the reports below run with no engine lock held.
    Locked hold(&gAlarmMutex);
    depthToNav = gAlarmStatus.w[FFAS_DEPTH_TO_NAV].i;
    tempToNav = gAlarmStatus.w[FFAS_TEMP_TO_NAV].i;
  }
  if (depthToNav == 1) ff_ReportDepth(-1.0f);
  if (tempToNav == 1) ff_ReportTemperature(-200.0f);
}

// Hands the newest ping to the draw thread. The range, seabed and unit are fetched first, so that
// gBBMutex is released before gColorlineMutex is taken; the engine's locks are not nested.
void FFIOMgr::FillColumn()
{
  FFPingReply *reply = link_->pingReply;
  int count = 0;
  const uint16_t *samples = reply->GetDataSamples(&count);
  int lower = 0, upper = 0;
  reply->GetDepthRangeLimit(&lower, &upper);
  int seabed = reply->GetSeabedIndex();
  int32_t unit;
  {
    Locked hold(&gBBMutex);
    unit = gBBStatus.w[FFBB_DEPTH_UNIT].i;
  }
  // Both bounds protect the copy: a larger count would run past gColorLineSamples, and a negative
  // one would turn into a huge size_t.
  if (count > FF_MAX_SAMPLES) count = FF_MAX_SAMPLES;
  if (count < 0) count = 0;
  Locked hold(&gColorlineMutex);
  std::memcpy(gColorLineSamples, samples, static_cast<size_t>(count) * sizeof(uint16_t));
  // This is a flag and not a count. A column not yet taken is overwritten, and when two
  // FFDR_COLUMN messages are waiting, the second finds nothing pending.
  gColorLine.pending = 1;
  gColorLine.samples = gColorLineSamples;
  gColorLine.count = count;
  gColorLine.lower = lower;
  gColorLine.upper = upper;
  gColorLine.seabed = seabed;
  // A range from 0 to 100 with 400 samples gives 0.25 per sample. An empty column gets 0 instead
  // of a division by zero.
  gColorLine.depthPerSample = count > 0 ? static_cast<float>(lower - upper) / static_cast<float>(count) : 0.0f;
  gColorLine.unit = unit;
}

// One pass parks if Stop asked for it, tries one ping, uses its result for alarms and the chart,
// adjusts the ping rate, gives time to other threads and then applies queued settings. The link is
// used by this thread throughout and is released by EndLink on the way out.
void FFIOMgr::MainLoop()
{
  if (!connected_.load() || link_ == nullptr) {
    EndLink();
    return;
  }
  FFStopwatch pingFailure, yield;
  pingFailure.Restart();
  yield.Stop();
  yield.accumulated = 0;
  while (!quit_.load()) {
    ++gDrawCounter;
    if (sem_trywait(&run_) == 0) {
      yield.Stop();
      if (quit_.load()) break;
      // A signal can interrupt sem_wait without a token; going on then would run the loop without
      // Start.
      while (sem_wait(&run_) != 0 && errno == EINTR) {}
      if (quit_.load()) break;
      yield.accumulated = 0;
      yield.Restart();
      // A paused loop failed no ping: the watchdog counts from here.
      pingFailure.Restart();
    }
    try {
      bool pinged = link_->GetPing(true, false);
      if (!pinged) {
        if (!link_->IsContinuous()) {
          if (diagnostics_) Report(" GetPing Failed: trying to re-activate Continous Mode ");
          // A failure here is swallowed: the attempt is repeated after the next failed ping, and
          // the 30-second limit below decides when the link is given up.
          try {
            link_->SendCONT(500);
          } catch (...) {}
        }
        const uint32_t silent = pingFailure.Read();
        if (silent > kPingsStoppedMs) {
          PingsStopped();
          // No column comes to refresh the page's data windows: a merge
          // notice once a second does, from the second after the values
          // were marked (the front end takes a waiting notice before the
          // navigation data).
          const uint32_t second = silent / 1000;
          // At 3100 ms the second is 3 and nothing is sent; at 4000 ms it is 4 and one notice goes
          // out; at 4500 ms noticeSecond_ holds back another.
          if (second > kPingsStoppedMs / 1000 && second != noticeSecond_) {
            noticeSecond_ = second;
            ut_CopyOnScreen(1);
          }
        }
        // Caught at the end of this same pass, where the code leads to LostConnection and out of
        // the loop.
        if (pingFailure.Read() > 30000) throw SysSerialErrorException(excFatalTimeOut);
        SleepMs(10);
      } else {
        pingFailure.accumulated = 0;
        pingFailure.Restart();
        pingsStopped_ = false;
        noticeSecond_ = 0;
        // The flag is cleared only after a good ping has been checked, so a change followed by
        // failed pings is still verified later.
        if (settingsChanged_) {
          int same;
          {
            Locked hold(&gBBMutex);
            same = link_->pingReply->VerifyDB();
          }
          if (!same && diagnostics_) Report(" Database Changed and Updated ");
          settingsChanged_ = 0;
        }
        VerifyAlarm();
        int32_t n = divisor_;
        // The counter counts passes, failed pings included. With a divisor of 4, good pings on
        // passes 4, 8 and 12 give columns. A divisor of 0 stops the columns and must be tested
        // before the remainder is taken.
        if (n != 0 && gDrawCounter.load() % n == 0) {
          FillColumn();
          ff_PostDraw(FFDR_COLUMN, 0);
        } else if (n != 0) {
          int32_t mode;
          {
            Locked hold(&gDisplayMutex);
            mode = gDisplayStatus.w[FFDS_MODE];
          }
          int32_t fish;
          {
            Locked hold(&gColorlineMutex);
            fish = gColorLine.fishPending;
          }
          // In symbol view the fish of pings that give no column are announced on their own, so a
          // slow chart does not hold them back.
          if (mode == 4 && fish == 1) ff_PostDraw(FFDR_FISH, 0);
        }
      }
      int32_t pingMode, rate;
      {
        Locked hold(&gBBMutex);
        pingMode = gBBStatus.w[FFBB_PING_MODE].i;
        rate = gBBStatus.w[FFBB_PING_RATE].i;
      }
      if (pingMode == 1 && gSpeedTimer.Read() > 3000) {
        gSpeedTimer.Stop();
        CalculatePingRate();
        gSpeedTimer.accumulated = 0;
        gSpeedTimer.Restart();
      }
      // In the foreground, at least 300 ms after the last break, the loop sleeps at lowered
      // priority for a share of the time it ran. After 300 ms a share of 0.2 gives 60 ms; a ping
      // rate value of 5 would cut that to 50 ms.
      if (gFFModuleStatus.load() == FF_FOREGROUND && yield.Read() >= 300) {
        if (SetFFThreadsPriorities(15) != 0) ut_PrintError(1, 0, 0, "IOMgr MainLoop: SetFFThreadsPriorities failed");
        float share = 0.0f;
        Ss_GetBackgroundNeededTime(1, &share);
        long ms = static_cast<long>(static_cast<float>(yield.Read()) * share);
        if (ms > 10L * rate) ms = 10L * rate;
        SleepMs(ms);
        if (SetFFThreadsPriorities(49) != 0) ut_PrintError(1, 0, 0, "IOMgr MainLoop: SetFFThreadsPriorities failed");
        yield.accumulated = 0;
        yield.Restart();
      }
      bool took = false;
      // The limit of 15 keeps a burst of settings from holding up the next ping; the rest wait in
      // the queue for later passes.
      for (int i = 0; i < 15 && !quit_.load(); ++i) {
        _SimpleMsg msg;
        uint32_t length = sizeof msg;
        if (mqReceive(&gFFIOQueue, &msg, &length, 1) != 0) break;
        took = true;
        if (ProcessMsg(msg) == 0) break;
      }
      // Commands end continuous mode, so it is resumed once here for the whole batch and not after
      // each command.
      if (!link_->IsContinuous()) link_->SendCONT(30000);
      // A pass that applied a setting does not mark the status valid, since its ping was taken
      // before the setting was sent. The first good ping in a pass without messages does.
      if (!took && pinged) {
        Locked hold(&gBBMutex);
        gBBStatus.w[FFBB_VALID].i = 1;
      }
    } catch (const SysSerialErrorException &e) {
      if (quit_.load()) break;
      // Other serial errors cost just this pass, and the loop tries again.
      if (e.code == excFatalTimeOut || e.code == excPortNotOpen) {
        LostConnection();
        break;
      }
    } catch (...) {
      if (quit_.load()) break;
      Report("Unexpected Exception in FFIOMgr::mainLoop: continuing...");
    }
  }
  EndLink();
}

// Returns 1 to go on with the batch and 0 to end it, so that a ping is tried before more settings
// are sent. Exceptions also end as 0, so a serial error during a command does not reach MainLoop's
// handlers.
int32_t FFIOMgr::ProcessMsg(const _SimpleMsg &msg)
{
  const int32_t code = msg.code;
  const int32_t value = msg.value;
  try {
    if (code < 100) {
      // Nothing is sent for the ping mode: the stored word makes MainLoop call CalculatePingRate.
      if (code == FFIO_PING_MODE) {
        Locked hold(&gBBMutex);
        gBBStatus.w[FFBB_PING_MODE].i = value != 0 ? 1 : 0;
        settingsChanged_ = 1;
        return 1;
      }
      if (code == FFIO_RESET) {
        settingsChanged_ = 1;
        if (value != 0 && value != 1) return 1;
        if (link_->IsContinuous()) link_->SendCTRLX(30000);
        if (value == 1)
          link_->ResetSW();
        else
          link_->ResetHW();
        SleepMs(500);
        return 0;
      }
      const SonarCommand *command = FindCommand(code);
      if (command == nullptr) return 1;
      // The serial exchange runs without gBBMutex: the front end's setters
      // and getters never wait for the sonar.
      if (link_->IsContinuous()) link_->SendCTRLX(30000);
      settingsChanged_ = 1;
      char text[16];
      // The keel depth comes in millimetres and is sent in whole hundreds, the rest cut off: 1550
      // is sent as 15.
      if (code == FFIO_KEEL)
        std::snprintf(text, sizeof text, "%d", value / 100);
      else if (code == FFIO_WATER_TYPE)
        std::snprintf(text, sizeof text, "%s", value != 0 ? "10220" : "9953");
      else
        std::snprintf(text, sizeof text, "%d", value);
      if (!link_->SendStrictCommand(command->word, text, true)) Report(command->failure);
      if (code == FFIO_KEEL) {
        float offset;
        if (KeelOffsetOf(value, &offset)) keelOffset_.store(offset);
      }
      if (code == FFIO_SIMULATION) {
        if ((value & FF_MODE_SIMULATION) == 0) Report("WARNING ^^^: Please ignore previous Warning, if present <--");
        SleepMs(500);
        return 0;
      }
      return 1;
    }
    if (code < 200) {
      Locked hold(&gDisplayMutex);
      switch (code) {
      case FFIO_CHART_SPEED:
        gDisplayStatus.w[FFDS_CHART_SPEED] = value;
        settingsChanged_ = 1;
        // Turns the speed into the number of passes per column, from one column a pass at 0 to
        // none at 3. An unknown value is stored but leaves the divisor as it was.
        switch (value) {
        case 0: divisor_ = 1; break;
        case 1: divisor_ = 2; break;
        case 2: divisor_ = 4; break;
        case 3: divisor_ = 0; break;
        default: break;
        }
        break;
      case FFIO_FISH_SYMBOL: gDisplayStatus.w[FFDS_FISH_SYMBOL] = value; break;
      case FFIO_BACKGROUND: gConvCol16bit[0] = static_cast<uint16_t>(value); break;
      default: break;
      }
      return 1;
    }
    Locked hold(&gAlarmMutex);
    switch (code) {
    case FFIO_FISH_ALARM: gAlarmStatus.w[FFAS_FISH_ON].i = value; break;
    // The draw manager stores the shallow and deep words themselves. Here the latch is reset, so
    // that a new switch or limit can raise its alarm again.
    case FFIO_SHALLOW_ON:
    case FFIO_SHALLOW_DEPTH: shallowLatch_ = 0; break;
    case FFIO_DEEP_ON:
    case FFIO_DEEP_DEPTH: deepLatch_ = 0; break;
    case FFIO_ALARM_9: gAlarmStatus.w[FFAS_RESERVED_9].i = value; break;
    case FFIO_FISH_CLASS: gAlarmStatus.w[FFAS_FISH_CLASS].i = value; break;
    case FFIO_ALARM_3: gAlarmStatus.w[FFAS_RESERVED_3].i = value; break;
    case FFIO_DEPTH_TO_NAV: gAlarmStatus.w[FFAS_DEPTH_TO_NAV].i = value; break;
    case FFIO_TEMP_TO_NAV: gAlarmStatus.w[FFAS_TEMP_TO_NAV].i = value; break;
    default: break;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

// A depth alarm is reported when the limit is crossed and not again until the depth has come back.
// With a shallow limit of 3.0, the depths 3.2, 2.9, 2.8, 3.1 and 2.9 give two reports, at each
// 2.9. The result is 1 while an alarm condition holds, reported or not.
int32_t FFIOMgr::VerifyAlarm()
{
  FF_AlarmStatus alarm;
  {
    Locked hold(&gAlarmMutex);
    // The record is copied whole, so that the checks see one consistent set of limits and this
    // lock is free before the next is taken.
    alarm = gAlarmStatus;
  }
  int32_t depthValid;
  float depth;
  {
    Locked hold(&gMeasureDBMutex);
    depthValid = gMeasureDB.w[0].i;
    depth = gMeasureDB.w[4].f;
  }
  int32_t result = 0;
  // Depth alarms only on a valid depth: a module that lost the bottom
  // raises no false shallow alarm and masks no deep one.
  if (alarm.w[FFAS_DEEP_ON].i != 0 && depthValid == 1) {
    if (depth > alarm.w[FFAS_DEEP].f) {
      if (!deepLatch_) {
        ff_ReportAlarm(2);
        deepLatch_ = 1;
      }
      result = 1;
    } else {
      deepLatch_ = 0;
    }
  }
  if (alarm.w[FFAS_FISH_ON].i != 0) {
    Locked hold(&gColorlineMutex);
    if (gColorLine.fishPending == 1 && gColorLine.fishCount > 0 && gColorLine.fishClasses != nullptr) {
      for (int i = 0; i < gColorLine.fishCount; ++i) {
        // Fish have no latch: with a class limit of 2, targets of classes 1, 2 and 3 give two
        // reports.
        if (gColorLine.fishClasses[i] >= alarm.w[FFAS_FISH_CLASS].i) {
          ff_ReportAlarm(0);
          result = 1;
        }
      }
    }
  }
  if (alarm.w[FFAS_SHALLOW_ON].i != 0 && depthValid == 1) {
    if (depth < alarm.w[FFAS_SHALLOW].f) {
      if (!shallowLatch_) {
        ff_ReportAlarm(1);
        shallowLatch_ = 1;
      }
      result = 1;
    } else {
      shallowLatch_ = 0;
    }
  }
  if (alarm.w[FFAS_SHALLOW_ON].i != 0 && alarm.w[FFAS_DEEP_ON].i != 0 && alarm.w[FFAS_SHALLOW].f > alarm.w[FFAS_DEEP].f)
    Report("Wrong values for Depth alarms (deep < shallow)");
  return result;
}

void FFIOMgr::CalculatePingRate()
{
  const float speed = ff_BoatSpeed();
  // The rate falls as the boat gets faster: a speed of 1.0 gives 45 and 2.0 gives 22, fractions
  // cut off. Without forward speed it is 33. The limit records then bound the result.
  int32_t rate = speed <= 0.0f ? 33 : static_cast<int32_t>(0.4557424f / speed * 100.0f);
  if (rate < gBBLowerLimit.w[FFBB_PING_RATE].i) rate = gBBLowerLimit.w[FFBB_PING_RATE].i;
  if (rate > gBBUpperLimit.w[FFBB_PING_RATE].i) rate = gBBUpperLimit.w[FFBB_PING_RATE].i;
  int32_t current;
  {
    Locked hold(&gBBMutex);
    current = gBBStatus.w[FFBB_PING_RATE].i;
  }
  // An unchanged rate is not sent, which spares the exchange and the break in continuous mode.
  if (rate == current) return;
  settingsChanged_ = 1;
  char text[16];
  std::snprintf(text, sizeof text, "%d", rate);
  if (!link_->SendCommand("PR", text)) {
    Report("PR -> Could not set ping rate");
  } else {
    char echo[20], value[2048];
    link_->GetLastCommandReply(echo, value);
    // The sonar may accept the command with another value, so its reply is compared with the rate
    // asked for. A difference is reported and not sent again.
    if (ut_atoi(value) != rate) {
      std::string warning = std::string("Warning: PR command argument set to ") + value + " instead of " + text + "\n";
      Report(warning.c_str());
    }
  }
  if (!link_->IsContinuous() && !link_->SendCommand("CONT", "")) Report("Warning: CONT -> Cannot send command");
}

// Asks the sonar for its keel depth and stores it as an offset in the requested unit. Without a
// usable reply the former offset stays.
void FFIOMgr::ReadKeelOffset()
{
  if (!link_->SendStrictCommand("QEE", "", false)) {
    Report("Warning: QEE -> Cannot send command");
    return;
  }
  char echo[20], value[2048];
  link_->GetLastCommandReply(echo, value);
  const char *field = value;
  // Steps past two commas to the third field: in "a,b,1500,c" it stops at 1500, which gives -1.5
  // in metres. With fewer commas the pointer becomes null and nothing is stored.
  for (int commas = 0; commas < 2 && field != nullptr; ++commas) {
    field = std::strchr(field, ',');
    if (field != nullptr) ++field;
  }
  if (field == nullptr) return;
  char number[32];
  size_t n = std::strcspn(field, ",");
  // Leaves room for the terminator: a longer field is cut to 31 characters.
  if (n >= sizeof number) n = sizeof number - 1;
  std::memcpy(number, field, n);
  number[n] = '\0';
  float offset;
  if (KeelOffsetOf(ut_atoi(number), &offset)) keelOffset_.store(offset);
}
