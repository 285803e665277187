// The I/O manager: owns the sonar link and runs the I/O thread's loop (ping,
// alarms, columns for the draw thread, automatic ping rate, yielding in
// split screen, the settings posted on the I/O queue).
//
// The link object is made by Init and deleted only by the I/O thread once
// its loop has ended (or by Init's caller when no thread ever ran); the
// connected state that other threads ask for is kept here, apart from the
// object.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <cstdint>

#include "fishfinder/engine/ff_comm.h"
#include "fishfinder/engine/ff_engine.h"
#include "fishfinder/engine/ff_pingreply.h"

class FFIOMgr {
 public:
  FFIOMgr();
  virtual ~FFIOMgr();
  FFIOMgr(const FFIOMgr &) = delete;
  FFIOMgr &operator=(const FFIOMgr &) = delete;

  bool Init(uint32_t mode, const char *device);
  int32_t IsInitialized() const { return connected_.load(); }
  bool Start();
  void Stop();
  // Asks the loop to end for good and wakes it; the link's waits give up.
  void RequestQuit();
  // The I/O thread's body; ends the link afterwards.
  void MainLoop();
  int32_t ProcessMsg(const _SimpleMsg &msg);
  int32_t VerifyAlarm();
  void CalculatePingRate();
  void ReadKeelOffset();
  // Deletes a link that no thread used (Init failed before the thread ran).
  void DropLink();
  // Takes a link made elsewhere in place of Init's (a test's stand-in that
  // reports itself connected).
  void UseLink(FFSerialComm *link);

  bool Running() const { return running_.load() != 0; }
  float KeelOffset() const { return keelOffset_.load(); }
  int32_t ColumnDivisor() const { return divisor_; }
  FFSerialComm *Link() { return link_; }

 private:
  void LostConnection();
  void EndLink();
  void FillColumn();
  // No good ping for a few seconds: the measurements are marked not valid
  // (and so the navigation pages' depth and temperature while they come
  // from here), once until pings return.
  void PingsStopped();

  FFSerialComm *link_ = nullptr;
  std::atomic<uint8_t> running_{0};
  sem_t run_;
  uint8_t diagnostics_ = 1;
  uint8_t settingsChanged_ = 1;
  int32_t divisor_ = 0;
  uint8_t deepLatch_ = 0;
  uint8_t shallowLatch_ = 0;
  bool pingsStopped_ = false;
  uint32_t noticeSecond_ = 0;
  std::atomic<float> keelOffset_{0.0f};
  std::atomic<int32_t> connected_{0};
  std::atomic<bool> quit_{false};
};

extern FFIOMgr gFFIOMgr;
extern FFStopwatch gSpeedTimer;
