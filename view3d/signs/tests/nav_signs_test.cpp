// The sign manager: its pool ring, the table window and its refill, zones
// and their billboards by mode, full tiles, and heights from the terrain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chartdraw/fonts/fnt_fonts.h"
#include "gui/graphics/gr_context.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/ut_draw_text.h"
#include "view3d/state/i3d_state.h"

namespace {

// Drives the sign manager through its own calls and checks the outcome in the global gSignsMgr.
// The fixture starts the manager anew with tiles of 1024 m and a range factor of 1, giving a
// window of 8192 m and a range of 1024 m, on which the numbers below rest. Where a test needs
// known signs, Table writes them into the manager and sorts them into tiles; CheckForUpdates then
// gives billboards to those in the zone, and two helpers list or count them. The mode has to be
// set before the table, because changing it drops the table's centre.
class SignsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    gDatasetType = 0;
    ASSERT_EQ(0, InitNavSigns(1024, 1.0f));
    SetNavSignsOrigin(0, 0);
    gSignsMgr.mode = 0;
  }

  // A table of the given signs for a window centred on (0, 0).
  static void Table(const std::vector<Object3dRecord> &signs)
  {
    SignsMgr &m = gSignsMgr;
    // With the centre set by hand, CheckForUpdates finds the check point within three ranges of it
    // and keeps these rows instead of refilling the table. The signs come in absolute metres;
    // FillSignsTiles turns them in place into metres from the origin.
    m.tableCentreX = m.tableCentreY = 0;
    m.windowX0 = m.windowY0 = -m.windowWidth / 2;
    m.count = static_cast<int32_t>(signs.size());
    for (size_t i = 0; i < signs.size(); ++i) m.table[i] = signs[i];
    FillSignsTiles();
  }
  static Object3dRecord Navaid(int32_t x, int32_t y)
  {
    Object3dRecord r{};
    r.cls = UT_CLASS_NAVAID;
    r.x = x, r.y = y;
    r.symbolTable = 57, r.symbolIndex = 2, r.anchorX = 9, r.anchorY = 9;
    return r;
  }
  static Object3dRecord Name(int32_t x, int32_t y, const char *text)
  {
    Object3dRecord r{};
    r.cls = UT_CLASS_NAME;
    r.x = x, r.y = y;
    std::snprintf(r.name, sizeof r.name, "%s", text);
    return r;
  }
  static std::vector<int32_t> WithBillboards()
  {
    std::vector<int32_t> xs;
    for (const SignTile &t : gSignsMgr.tiles)
      for (int32_t k = 0; k < t.count; ++k)
        if (t.billboard[k] != nullptr) xs.push_back(gSignsMgr.table[t.index[k]].x);
    return xs;
  }
  static int32_t Billboards(uint8_t cls)
  {
    int32_t n = 0;
    for (const SignTile &t : gSignsMgr.tiles)
      for (int32_t k = 0; k < t.count; ++k) n += t.billboard[k] != nullptr && gSignsMgr.table[t.index[k]].cls == cls;
    return n;
  }
};

TEST_F(SignsTest, PoolRingRefillsAndWraps)
{
  std::vector<SignBillboard *> taken;
  for (int i = 0; i < SIGN_POOL; ++i) taken.push_back(SignPoolTake());
  for (SignBillboard *b : taken) ASSERT_NE(nullptr, b);
  EXPECT_EQ(nullptr, SignPoolTake());
  EXPECT_EQ(SIGN_POOL, gSignsMgr.inUse);
  // Given back at free index 0, the last record goes to slot 511.
  for (int i = 0; i < SIGN_POOL - 1; ++i) SignPoolGive(taken[static_cast<size_t>(i)]);
  // 511 returns have brought the index down to 0, so the 512th must wrap instead of reaching -1.
  EXPECT_EQ(0, gSignsMgr.freeIndex);
  SignPoolGive(taken.back());
  EXPECT_EQ(SIGN_POOL - 1, gSignsMgr.freeIndex);
  EXPECT_EQ(taken.back(), gSignsMgr.ring[SIGN_POOL - 1]);
  EXPECT_EQ(0, gSignsMgr.inUse);
  for (SignBillboard *b : gSignsMgr.ring) EXPECT_NE(nullptr, b);
}

TEST_F(SignsTest, WindowRefilledBeyondThreeRanges)
{
  SignsMgr &m = gSignsMgr;
  EXPECT_EQ(8192, m.windowWidth);
  EXPECT_EQ(1024, GetNavSignsRangeMeter());
  SetVisibleNavSigns(1);
  const int32_t big = 1 << 20;
  // Three ranges are 3072 m, measured on each axis by itself: (3072, -3072) is about 4344 m away
  // in a straight line and still keeps the window, while 3073 on one axis moves the centre to the
  // check point. The last step changes only y and refills again.
  const struct {
    int32_t x, y, centreX, centreY;
  } steps[] = {{0, 0, 0, 0}, {3072, 0, 0, 0}, {3072, -3072, 0, 0}, {3073, 0, 3073, 0}, {3073, 6146, 3073, 6146}};
  for (const auto &s : steps) {
    ASSERT_EQ(0, CheckForUpdates(s.x, s.y, big, -big, -big, big));
    EXPECT_EQ(s.centreX, m.tableCentreX) << s.x << "," << s.y;
    EXPECT_EQ(s.centreY, m.tableCentreY) << s.x << "," << s.y;
    EXPECT_EQ(s.centreX - 4096, m.windowX0);
  }
  InitNavSigns(1024, 1.0f);
  m.enabled = 0;
  EXPECT_EQ(-1, CheckForUpdates(0, 0, big, -big, -big, big));
}

TEST_F(SignsTest, ZonesFollowTheCheckPointByQuarterRanges)
{
  SetVisibleNavSigns(1);
  Table({Navaid(-900, 0), Navaid(1100, 0), Navaid(3000, 0)});
  // Terrain bounds far outside the window, so that they do not cut the zone unless a step gives
  // its own.
  const int32_t big = 1 << 20;
  // At 257 the zone reaches from -767 to 1281, which drops the sign at -900 and takes the one at
  // 1100. At 2000 it would reach 3024 and take the sign at 3000, but the right bound cuts it at
  // 2500.
  const struct {
    int32_t x, right, left;
    std::vector<int32_t> signs;  // x of the signs with billboards
    int32_t zoneLeft;
  } steps[] = {
      {0, big, -big, {-900}, -1024},    // zone [-1024, 1024)
      {256, big, -big, {-900}, -1024},  // moved by r/4: no update
      {257, big, -big, {1100}, -767},   // beyond r/4
      {2000, 2500, -big, {1100}, 976},  // the resident terrain ends at 2500
  };
  for (const auto &s : steps) {
    ASSERT_EQ(0, CheckForUpdates(s.x, 0, s.right, -big, s.left, big));
    EXPECT_EQ(s.signs, WithBillboards()) << s.x;
    EXPECT_EQ(s.zoneLeft, gSignsMgr.zoneLeft) << s.x;
    // Equality here shows that signs leaving the zone gave their records back to the pool.
    EXPECT_EQ(static_cast<int32_t>(s.signs.size()), gSignsMgr.inUse) << s.x;
  }
}

TEST_F(SignsTest, ModesPictureBillboardsAndReset)
{
  // The names' font, 7 x 13, as the graphics library holds it at start.
  static FontDescriptor font;
  fnt_INIT_Ostrandis07x13(&font);
  // The rack holds a pointer, so the font is static to outlive the test body.
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = &font;
  SetVisibleNavSigns(3);
  const std::vector<Object3dRecord> signs = {Navaid(10, 10), Name(20, 20, "AB")};
  Table(signs);
  const int32_t big = 1 << 20;
  ASSERT_EQ(0, CheckForUpdates(0, 0, big, -big, -big, big));
  EXPECT_EQ(1, Billboards(UT_CLASS_NAVAID));
  EXPECT_EQ(1, Billboards(UT_CLASS_NAME));
  // The fixture opens no terrain, so both heights stay unanswered and y keeps its unknown value.
  EXPECT_EQ(2, gSignsMgr.pendingHeights);
  // Pictures and offsets: the light icon of 18 x 18 and "AB" in font 1.
  for (const SignTile &t : gSignsMgr.tiles)
    for (int32_t k = 0; k < t.count; ++k) {
      const SignBillboard *b = t.billboard[k];
      const Object3dRecord &s = gSignsMgr.table[t.index[k]];
      ASSERT_NE(nullptr, b);
      // Metres become eighths and north becomes negative z: the navaid at (10, 10) stands at x 80,
      // z -80.
      EXPECT_EQ(s.x * 8, b->x);
      EXPECT_EQ(-s.y * 8, b->z);
      EXPECT_EQ(SIGN_HEIGHT_UNKNOWN, b->y);
      if (s.cls == UT_CLASS_NAVAID) {
        EXPECT_EQ(18, b->texture.width);
        EXPECT_EQ(0xBDD7, b->transparent);
        EXPECT_EQ(0, b->dx);  // 18 / 2 - 9
        EXPECT_EQ(0, b->dy);
      } else {
        EXPECT_EQ(0, b->transparent);
        // Two letters of 7 x 13 make a picture of 14 x 13, hence offsets of 7 and -6.
        EXPECT_EQ(b->texture.width >> 1, b->dx);
        EXPECT_EQ(-(b->texture.height >> 1), b->dy);
        EXPECT_EQ(14, b->texture.width);
        EXPECT_EQ(13, b->texture.height);
      }
    }
  // Mode 1: everything reset, then only navaids come back.
  SetVisibleNavSigns(1);
  EXPECT_EQ(0, gSignsMgr.inUse);
  EXPECT_EQ(0, gSignsMgr.pendingHeights);
  EXPECT_EQ(SIGN_NONE, gSignsMgr.tableCentreX);
  Table(signs);
  // Without a zone the next check has to build the billboards again, although the check point has
  // not moved.
  gSignsMgr.zoneRight = gSignsMgr.zoneLeft = gSignsMgr.zoneTop = gSignsMgr.zoneBottom = SIGN_NONE;
  ASSERT_EQ(0, CheckForUpdates(0, 0, big, -big, -big, big));
  EXPECT_EQ(1, Billboards(UT_CLASS_NAVAID));
  EXPECT_EQ(0, Billboards(UT_CLASS_NAME));
  FontsRack[UT_TEXT_FIRST_SLOT + 1] = nullptr;
}

TEST_F(SignsTest, FullTileKeepsTheFirstInTableOrder)
{
  std::vector<Object3dRecord> signs;
  // The signs have x from -4095 to -3596 and y of -4095 or -4094, all inside the first tile, which
  // ends at -3072. The 88 beyond its 512 slots are left out.
  for (int i = 0; i < 600; ++i) signs.push_back(Navaid(-4096 + 1 + i % 500, -4096 + 1 + i / 500));
  Table(signs);
  const SignTile &t = gSignsMgr.tiles[0];
  ASSERT_EQ(512, t.count);
  for (int32_t k = 0; k < 512; ++k) ASSERT_EQ(k, t.index[k]);
  // Positions were made relative to the origin, the window's far edges
  // belonging to the last tiles.
  SetNavSignsOrigin(1000, 2000);
  // The first sign lies at (4096, 4096) from the origin, where (4096 + 4096) / 1024 gives 8, one
  // past the last column and row. It is counted in 7 instead, so in tile 7 * 8 + 7 = 63. The
  // second lies one metre beyond the edge.
  Table({Navaid(1000 + 4096, 2000 + 4096), Navaid(1000 + 4097, 2000)});
  EXPECT_EQ(1, gSignsMgr.tiles[63].count);
  EXPECT_EQ(4096, gSignsMgr.table[0].x);
  EXPECT_EQ(0, gSignsMgr.tiles[7].count);
}

}  // namespace
