// The rasteriser set up as the 3D view uses it, with small working buffers.
#pragma once

#include <gtest/gtest.h>

#include "view3d/tre_raster.h"

constexpr int32_t kTreWidth = 480, kTreHeight = 234, kTreVertices = 64;

class TreLib : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1, Tre_LibInit(1, kTreWidth, kTreHeight, 32, kTreVertices, 96));
  }
  void TearDown() override { Tre_LibShutDown(); }
};
