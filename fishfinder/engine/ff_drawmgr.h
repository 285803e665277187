// The draw manager: owns the engine's image and runs the draw thread's
// loop on the draw queue.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "fishfinder/engine/ff_engine.h"

// The drawing target: RGB565 pixels row after row, no gaps.
struct _DrawContext {
  uint16_t *pixels;
  int32_t width;
  int32_t height;
};

// A user marker object handed over with draw code 106.
struct FFMarkerObject {
  _FF_MarkerIcon icon;
};

class FFDrawMgr {
 public:
  FFDrawMgr() = default;
  virtual ~FFDrawMgr() = default;
  FFDrawMgr(const FFDrawMgr &) = delete;
  FFDrawMgr &operator=(const FFDrawMgr &) = delete;

  // An image of width x height pixels.
  void Init(int32_t width, int32_t height);
  // The draw thread's body: ends on draw code 400.
  void MainLoop();
  // A new buffer only when the image grows past its capacity; the caller
  // holds gScrBitmapMutex.
  void ResizeImgBuffer(uint32_t width, uint32_t height);

  uint16_t *Pixels() { return image_.data(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Drawing() const { return drawing_.load() != 0; }
  // Columns taken from the hand-over record so far.
  int32_t ColumnsTaken() const { return columns_.load(); }

 private:
  void Apply(const _SimpleMsg &msg, bool *quit);

  std::vector<uint16_t> image_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::atomic<uint8_t> drawing_{0};
  std::atomic<int32_t> columns_{0};
};

extern FFDrawMgr gFFDrawMgr;
