// Chart icon sets: sizes, pivots and registration.
#include <gtest/gtest.h>

#include "chartdraw/presentation/pl_icons.h"
#include "gui/graphics/gr_context.h"

namespace {

// Walks the expected sets and checks the registered data against them, then looks at what the
// lookup answers for slots that hold no set.
TEST(PlIcons, SetsHaveTheirSizesAndPivotsInsideTheirIcons)
{
  const struct {
    uint8_t slot;
    // A row holds 4 bits a pixel, rounded up to a multiple of 4 bytes. Set 50 is 58 wide, so 29
    // bytes become 32, and 32 times 62 rows gives 1984 bytes an icon.
    int32_t width, height, count, bytesPerIcon, bytesPerRow;
  } sets[] = {
      {50, 58, 62, 54, 1984, 32}, {51, 36, 34, 14, 680, 20},  {52, 54, 54, 179, 1512, 28}, {53, 32, 28, 179, 448, 16},
      {55, 29, 33, 54, 528, 16},  {56, 14, 12, 12, 96, 8},    {57, 18, 18, 14, 216, 12},   {58, 28, 21, 13, 336, 16},
      {59, 30, 29, 26, 464, 16},  {60, 24, 15, 156, 180, 12}, {61, 44, 36, 13, 864, 24},   {62, 52, 52, 26, 1456, 28},
      {63, 36, 59, 6, 1180, 20},  {64, 21, 33, 12, 396, 12},  {65, 22, 37, 6, 444, 12},    {66, 23, 23, 16, 276, 12},
      {67, 46, 46, 16, 1104, 24}, {68, 20, 20, 29, 240, 12},  {69, 34, 34, 29, 680, 20}};
  for (const auto &e : sets) {
    const PlIconSet *s = pl_GetIconSet(e.slot);
    // Must stop here on null, because the checks below read through s.
    ASSERT_NE(nullptr, s) << int(e.slot);
    EXPECT_EQ(e.width, s->width);
    EXPECT_EQ(e.height, s->height);
    EXPECT_EQ(e.count, s->count);
    EXPECT_EQ(e.bytesPerIcon, s->bytesPerIcon);
    EXPECT_EQ(e.bytesPerRow, s->bytesPerRow);
    for (int32_t i = 0; i < s->count; ++i) {
      EXPECT_GE(s->pivots[i][0], 0);
      EXPECT_LT(s->pivots[i][0], s->width);
      EXPECT_GE(s->pivots[i][1], 0);
      EXPECT_LT(s->pivots[i][1], s->height);
      // Every icon draws something.
      bool drawn = false;
      for (int32_t b = 0; b < s->bytesPerIcon && !drawn; ++b) drawn = s->table[i * s->bytesPerIcon + b] != 0;
      EXPECT_TRUE(drawn) << int(e.slot) << " icon " << i;
    }
  }
  // 54 is a gap between two filled slots and 70 lies just past the last one; both answer null.
  EXPECT_EQ(nullptr, pl_GetIconSet(54));
  EXPECT_EQ(nullptr, pl_GetIconSet(70));
}

TEST(PlIcons, ObjectInformationPivotsCentreTheBaseAnchoredIcons)
{
  for (int i = 0; i < 54; ++i) {
    const bool differs = Pivot_Table_Point_PLTK[i][0] != Pivot_Table_Point_ObjInfo[i][0] ||
                         Pivot_Table_Point_PLTK[i][1] != Pivot_Table_Point_ObjInfo[i][1];
    // These five icons have a pivot of their own in the object information; the other 49 must
    // match in both tables.
    EXPECT_EQ(i == 3 || i == 35 || i == 38 || i == 39 || i == 40, differs) << i;
  }
  EXPECT_EQ(14, Pivot_Table_Point_ObjInfo[40][0]);
  EXPECT_EQ(16, Pivot_Table_Point_ObjInfo[40][1]);
  // Starting from -1 shows that the call itself writes the zeros for index 54, one past the last
  // icon.
  int32_t x = -1, y = -1;
  pl_GetIconPivot(PL_SET_POINT, 54, &x, &y);
  EXPECT_EQ(0, x);
  EXPECT_EQ(0, y);
}

TEST(PlIcons, RegistrationFillsTheBitmapSlots)
{
  // The bitmap slots are read after this, so a failed registration ends the test.
  ASSERT_EQ(QMX_SUCCESS, pl_RegisterIconTables());
  EXPECT_EQ(Icon_Table_Point, BitmapInfo[55].data);
  EXPECT_EQ(4, BitmapInfo[55].depth);
  EXPECT_EQ(528, BitmapInfo[55].bytesPerImage);
  EXPECT_EQ(OE_Icon_Table_KRMII, BitmapInfo[69].data);
  EXPECT_EQ(4, BitmapInfo[60].depth);
  EXPECT_EQ(Pivot_Table_Point_PLTK, Pivot_Table_Point);
}

}  // namespace
