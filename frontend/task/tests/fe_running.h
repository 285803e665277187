// Helpers of the tests that start the whole plotter through the loader: the
// host tree's files, its frame buffer, and a wait on the front end's state.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/tasks/qmx.h"

#if defined(__SANITIZE_THREAD__)
// The thread checker's run-time annotations.
extern "C" void AnnotateIgnoreReadsBegin(const char *file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char *file, int line);
#endif

namespace fe_running {

constexpr int32_t W = 480, H = 234;

inline std::string ReadFile(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The frame buffer file: RGB565 pixels row after row, top row first.
inline std::vector<uint16_t> Screen(const std::string &root)
{
  const std::string bytes = ReadFile(root + "/dev/fb");
  std::vector<uint16_t> px(W * H);
  for (size_t i = 0; i < px.size() && 2 * i + 1 < bytes.size(); ++i)
    px[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return px;
}

// `done` samples the running tasks' state from outside, the way a probe on
// the board would, without taking part in their hand-overs: a sample may be
// stale or torn, which the polling allows for. The thread checker of a
// checked build is told these reads are unsynchronised on purpose.
inline bool Sample(const std::function<bool()> &done)
{
#if defined(__SANITIZE_THREAD__)
  AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
  const bool result = done();
  AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
  return result;
#else
  return done();
#endif
}

// One sample of a value the running tasks write (see Sample).
template <typename T>
T Peek(const T &value)
{
  T copy{};
  Sample([&] {
    copy = value;
    return true;
  });
  return copy;
}

// Polls `done` every tick, at most `ticks` times.
template <typename F>
bool WaitFor(F done, int ticks)
{
  for (int i = 0; i < ticks; ++i) {
    if (Sample(done)) return true;
    Qmx_Sleep(1);
  }
  return Sample(done);
}

}  // namespace fe_running
