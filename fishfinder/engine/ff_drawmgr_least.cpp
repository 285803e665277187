// Least form of the draw manager until the echogram is drawn: it keeps the
// image, the drawing flag and the display and alarm words the draw codes
// set, takes each column from the hand-over record and owns the markers it
// is given.
#include "fishfinder/engine/ff_drawmgr.h"

#include <cerrno>

FFDrawMgr gFFDrawMgr;

namespace {
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};
}  // namespace

void FFDrawMgr::Init(int32_t width, int32_t height)
{
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  image_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  drawing_.store(0);
  columns_.store(0);
}

void FFDrawMgr::ResizeImgBuffer(uint32_t width, uint32_t height)
{
  size_t size = static_cast<size_t>(width) * height;
  if (size > image_.size()) image_.resize(size, 0);
  width_ = static_cast<int32_t>(width);
  height_ = static_cast<int32_t>(height);
}

void FFDrawMgr::Apply(const _SimpleMsg &msg, bool *quit)
{
  switch (msg.code) {
    case FFDR_START: drawing_.store(1); break;
    case FFDR_STOP: drawing_.store(0); break;
    case FFDR_QUIT: *quit = true; break;
    case FFDR_MARKER: delete static_cast<FFMarkerObject *>(msg.object); break;
    case FFDR_COLUMN: {
      Locked hold(&gColorlineMutex);
      if (gColorLine.pending) {
        gColorLine.pending = 0;
        ++columns_;
      }
      break;
    }
    case FFDR_MODE:
    case FFDR_CURSOR:
    case FFDR_BACKGROUND:
    case FFDR_FOREGROUND: {
      Locked hold(&gDisplayMutex);
      int word = msg.code == FFDR_MODE ? FFDS_MODE : msg.code == FFDR_CURSOR ? FFDS_CURSOR
                 : msg.code == FFDR_BACKGROUND ? FFDS_BACKGROUND : FFDS_FOREGROUND;
      gDisplayStatus.w[word] = msg.value;
      break;
    }
    case FFDR_SHALLOW_ON:
    case FFDR_DEEP_ON: {
      Locked hold(&gAlarmMutex);
      gAlarmStatus.w[msg.code == FFDR_SHALLOW_ON ? FFAS_SHALLOW_ON : FFAS_DEEP_ON].i = msg.value;
      break;
    }
    case FFDR_SHALLOW_DEPTH:
    case FFDR_DEEP_DEPTH: {
      Locked hold(&gAlarmMutex);
      gAlarmStatus.w[msg.code == FFDR_SHALLOW_DEPTH ? FFAS_SHALLOW : FFAS_DEEP].f =
          static_cast<float>(msg.value / 100);
      break;
    }
    default: break;
  }
}

void FFDrawMgr::MainLoop()
{
  bool quit = false;
  while (!quit) {
    _SimpleMsg msg;
    uint32_t length = sizeof msg;
    if (mqReceive(&gFFDrawQueue, &msg, &length, 0) != 0) break;
    Apply(msg, &quit);
  }
  drawing_.store(0);
  // Markers still queued belong to the thread that ends.
  for (;;) {
    _SimpleMsg msg;
    uint32_t length = sizeof msg;
    if (mqReceive(&gFFDrawQueue, &msg, &length, 1) != 0) break;
    if (msg.code == FFDR_MARKER) delete static_cast<FFMarkerObject *>(msg.object);
  }
}
