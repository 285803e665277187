// What the sonar stand-in sends over its sea bottom, ping by ping, at the
// start-up gain and range the engine commands: clear water between the
// surface and the bottom, a bottom echo that follows the depth, and a few
// fish, not a column of noise.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/common/tl_sonar_world.h"

TEST(SonarWorld, ClearWaterABottomThatFollowsTheDepthAndAFewFish)
{
  SonarWorld world;
  SonarSettings settings;  // metres, gain 60, a fixed range of 0-40 m
  settings.rangeLower = 400;
  const int pings = 1000;  // one pass of the track, a ping every 0.1 s
  long water = 0, echoes = 0;
  int withFish = 0, lastSeabed = -1, seabedMoves = 0;
  for (int i = 0; i < pings; ++i) {
    const SonarPing p = world.Ping(i * 0.1, settings);
    ASSERT_TRUE(p.depthValid);
    // The seabed sample is where the reported depth lies on the range.
    EXPECT_NEAR(p.seabed, p.depth / 400.0 * 512.0, 2.0) << i;
    // A strong echo at the bottom, hard or soft.
    ASSERT_LT(p.seabed, 512);
    EXPECT_GE(p.samples[static_cast<size_t>(p.seabed)], 10) << i;
    // The water from below the transducer's ring down to just above the
    // bottom, fish left out.
    for (int k = 12; k < p.seabed - 2; ++k) {
      bool fish = false;
      for (const SonarPing::Target &t : p.targets) fish |= std::abs(k - t.depth / 400.0 * 512.0) < 6.0;
      if (fish) continue;
      ++water;
      echoes += p.samples[static_cast<size_t>(k)] != 0;
    }
    withFish += !p.targets.empty();
    seabedMoves += lastSeabed >= 0 && p.seabed != lastSeabed;
    lastSeabed = p.seabed;
  }
  // Clear water: at most one sample in thirty shows any return.
  ASSERT_GT(water, 0);
  EXPECT_LT(echoes * 30, water) << echoes << " of " << water;
  // The bottom follows the track's slopes and drop-off.
  EXPECT_GT(seabedMoves, 100);
  // A few fish: in the beam some of the time, not all of it.
  EXPECT_GT(withFish, pings / 20);
  EXPECT_LT(withFish, pings / 3);
}
