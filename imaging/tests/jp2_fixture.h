// A test with the image toolkit created (a load buffer and three small
// tile caches of 64-, 32- and 16-pixel tiles) and JPEG 2000 files written
// into a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/tests/jp2_test_files.h"
#include "imaging/tests/jpg_test_streams.h"

namespace jp2_test {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, Toolkit(4 << 20)); }
  void TearDown() override { iitShutdown(); }
  // Creates the toolkit again with a load buffer of that size.
  static int32_t Toolkit(int32_t bufferSize)
  {
    const int32_t sides[] = {64, 32, 16}, slots[] = {4, 16, 8};
    iitShutdown();
    return iitInitToolkit(bufferSize, 3, sides, slots);
  }
  // Writes the encoded spec as the folder's file name; bytes_ holds it.
  std::string File(const std::string &name, const Spec &spec)
  {
    bytes_ = Encode(spec);
    EXPECT_FALSE(bytes_.empty());
    return dir_.Write(name, bytes_);
  }
  jpg_test::TempFolder dir_;
  std::vector<uint8_t> bytes_;
};

}  // namespace jp2_test
