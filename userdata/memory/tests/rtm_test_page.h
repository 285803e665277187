// A route/track memory page for tests: an aligned buffer with guard bytes
// on both sides, so that a test can tell that nothing was written outside.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "userdata/memory/rtm_page.h"

class TestPage {
 public:
  explicit TestPage(uint32_t size) : size_(size), words_((size + 2 * kGuard) / 8 + 2, 0)
  {
    std::memset(bytes(), kFill, kGuard);
    std::memset(bytes() + kGuard + size_, kFill, kGuard);
  }

  RTMPage *page() { return reinterpret_cast<RTMPage *>(bytes() + kGuard); }
  uint8_t *data() { return bytes() + kGuard; }
  uint32_t size() const { return size_; }

  // Formats the page with a line of the given kind.
  RTMPage *format(uint32_t kind)
  {
    if (rtm_InitPage(page(), size_) != QMX_SUCCESS || rtm_InitLine(page(), kind) != QMX_SUCCESS) return nullptr;
    return page();
  }

  bool guardsIntact()
  {
    for (uint32_t i = 0; i < kGuard; ++i)
      if (bytes()[i] != kFill || bytes()[kGuard + size_ + i] != kFill) return false;
    return true;
  }

 private:
  static constexpr uint32_t kGuard = 64;
  static constexpr uint8_t kFill = 0xA5;
  uint8_t *bytes() { return reinterpret_cast<uint8_t *>(words_.data()); }
  uint32_t size_;
  std::vector<uint64_t> words_;
};
