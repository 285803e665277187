// Buoy and beacon symbols.
#include "chartdraw/presentation/pl_navaids.h"

#include <initializer_list>

#include "chartdraw/presentation/pl_icons.h"
#include "chartdraw/presentation/pl_points.h"

namespace {

// Colour codes.
enum : int32_t { kWhite = 1, kBlack = 2, kRed = 3, kGreen = 4, kYellow = 6, kGrey = 7, kBrown = 8, kOrange = 11 };
// Buoy shapes.
enum : int32_t { kConical = 1, kCan = 2, kSpherical = 3, kPillar = 4, kSpar = 5, kBarrel = 6, kSuper = 7, kIce = 8 };
// Beacon shapes.
enum : int32_t { kStake = 1, kTower = 3, kLattice = 4, kPile = 5, kCairn = 6, kBuoyant = 7 };

// Offsets in a buoy block.
enum : int32_t {
  // An icon number is the shape's block base plus one of these offsets: a red can is 37 + 1 = 38.
  // A full block has 17 icons, 0 to 16, so a larger offset would run into the next shape's block.
  kNoColour = 0,
  kOffRed = 1,
  kOffGreen = 2,
  kOffYellow = 3,
  kOffBlack = 4,
  kOffBrown = 5,
  kOffGrey = 6,
  kRGR = 7,
  kGRG = 8,
  kNorth = 9,
  kSouth = 10,
  kEast = 11,
  kWest = 12,
  kIsolated = 13,
  kSafe = 14,
  kRedGreen = 15,
  kGreenRed = 16,
};
constexpr int32_t kNone = -1;

// The set is reported even when there is no icon, so callers must judge by the index.
struct Pick {
  uint8_t set;
  int32_t index;  // kNone: no icon
};

// Holds a reference to the entry, not a copy, so it must not outlive it.
struct Colours {
  const NavaidEntry &e;
  int32_t n() const
  {
    // The count is clamped to 0 to 15 so that the comparisons stay inside the colour array; a
    // count of 255 is read as 15.
    const int32_t c = e.colourCount;
    return c < 0 ? 0 : c > PL_NAVAID_COLOURS ? PL_NAVAID_COLOURS : c;
  }
  // The first colours are the pattern's (n at least its length).
  bool Starts(std::initializer_list<int32_t> p) const
  {
    // The length test comes first, so the loop never reads past the valid colours. Extra colours
    // are allowed: red, green, red also starts with red, green, which is why callers choose
    // between Starts and Exact.
    if (n() < static_cast<int32_t>(p.size())) return false;
    int32_t i = 0;
    for (int32_t c : p)
      if (e.colour[i++] != c) return false;
    return true;
  }
  bool Exact(std::initializer_list<int32_t> p) const { return n() == static_cast<int32_t>(p.size()) && Starts(p); }
  // 0 is none of the colour codes, so an empty list matches no colour test.
  int32_t First() const { return n() > 0 ? e.colour[0] : 0; }
};

// The block offset of one colour (1-6), 0 for a colour without one.
int32_t SingleColourOffset(int32_t c)
{
  switch (c) {
  case kRed: return kOffRed;
  case kGreen: return kOffGreen;
  case kYellow: return kOffYellow;
  case kBlack: return kOffBlack;
  case kBrown:
  case kOrange: return kOffBrown;
  case kGrey: return kOffGrey;
  default: return 0;
  }
}

// The first icon of a shape's block, or kNone for shapes without a block.
int32_t BlockBase(int32_t shape)
{
  // Conical, pillar, spherical and spar blocks lie end to end, 17 icons apart (60, 77, 94, 111).
  // The can block runs from 37 to 53 and is followed by the can's installation icons at 54.
  switch (shape) {
  case kCan: return 37;
  case kConical: return 60;
  case kPillar: return 77;
  case kSpherical: return 94;
  case kSpar: return 111;
  default: return kNone;
  }
}

// The no-colour icon of barrel, super-buoy and ice buoy; kNone for others.
int32_t SpecialNoColour(int32_t shape)
{
  switch (shape) {
  case kBarrel: return 24;
  case kSuper: return 128;
  // This is also the base of the spar block, so an ice buoy without colours shares the spar's
  // plain icon.
  case kIce: return 111;
  default: return kNone;
  }
}

// Turns an icon number into a set and index. Large symbols move one set up: near, from the normal
// to the large set; far, from the small to the normal set. Only the small set has its own
// numbering.
struct Schemes {
  bool near, large;
  // Near: set 53 (large 52); far: set 60 with `small` (large 53 with n).
  Pick Range(int32_t n, int32_t small) const
  {
    if (near) return {large ? PL_SET_NAVAIDS_LARGE : PL_SET_NAVAIDS, n};
    return large ? Pick{PL_SET_NAVAIDS, n} : Pick{PL_SET_SMALL_NAVAIDS, small};
  }
  Pick Range(int32_t n) const { return Range(n, n); }
  // Buoys sit 4 places lower in the small set, so 81 becomes 77. kNone must pass unchanged, or it
  // would turn into -5 and no longer compare equal to kNone.
  Pick Buoy(int32_t n) const { return Range(n, n == kNone ? kNone : n - 4); }
  // Topmarks sit 23 places lower in the small set: 163 becomes 140.
  Pick Topmark(int32_t n) const { return Range(n, n == kNone ? kNone : n - 23); }
  // Ignores the view range, so these icons never come from the small set.
  Pick Fixed(int32_t n) const { return {large ? PL_SET_NAVAIDS_LARGE : PL_SET_NAVAIDS, n}; }
  Pick Point(int32_t n) const { return {large ? PL_SET_POINT_LARGE : PL_SET_POINT, n}; }
};

// ---- Both presentations ---------------------------------------------------------------

// The classes whose rule is the same in both presentations; false for others.
bool CommonClass(uint8_t cls, const NavaidEntry &e, const Schemes &s, Pick *p)
{
  switch (cls) {
  case PL_DAYMAR: *p = s.Fixed(e.topshp == 24 ? 154 : e.topshp == 25 ? 155 : 153); return true;
  case PL_FOGSIG: *p = s.Fixed(156); return true;
  case PL_LITFLT: *p = s.Range(157, 138); return true;
  case PL_LITVES: *p = s.Range(158, 139); return true;
  // Returning true with no icon matters: false would send the class on to the default icon of the
  // calling rule.
  case PL_RADLNE: *p = s.Fixed(kNone); return true;
  case PL_RADRFL: *p = s.Fixed(159); return true;
  case PL_RADSTA: *p = e.catras == 1 ? s.Fixed(151) : e.catras == 2 ? s.Fixed(160) : s.Point(10); return true;
  case PL_RDOSTA: *p = s.Fixed(160); return true;
  case PL_RETRFL: *p = s.Fixed(162); return true;
  case PL_RTPBCN: *p = s.Fixed(161); return true;
  default: return false;
  }
}

// The topmarks of two spheres or two cones (the same in both presentations).
int32_t TwoPartTopmark(int32_t topshp)
{
  switch (topshp) {
  case 4: return 170;
  case 10: return 168;
  case 11: return 167;
  case 13: return 165;
  case 14: return 166;
  default: return kNone;
  }
}

// ---- US presentation ----------------------------------------------------------------

bool RedLateral(const Colours &c)
{
  // A leading red decides, whatever follows, so red, white counts as red here.
  return c.Starts({kRed}) || c.Exact({kRed, kGreen}) || c.Exact({kRed, kGreen, kRed});
}
bool GreenLateral(const Colours &c)
{
  // The same with a leading green: green, red is green, not red.
  return c.Starts({kGreen}) || c.Exact({kGreen, kRed}) || c.Exact({kGreen, kRed, kGreen});
}

Pick UsSpecialPurposeBeacon(const Colours &c, const Schemes &s)
{
  // No colours, several colours or a single colour without a case below all end at icon 4.
  if (c.n() == 1) {
    switch (c.First()) {
    case kYellow: return s.Range(3);
    case kGrey: return s.Range(6);
    case kBrown:
    case kOrange: return s.Range(5);
    default: break;
    }
  }
  return s.Range(4);
}

Pick UsRule(uint8_t cls, const NavaidEntry &e, const Schemes &s)
{
  const Colours c{e};
  Pick p;
  if (CommonClass(cls, e, s, &p)) return p;
  switch (cls) {
  case PL_BCNCAR: return s.Range(4);
  case PL_BCNISD: return s.Range(c.Starts({kBlack, kRed, kBlack}) ? 13 : 4);
  case PL_BCNLAT:
    // Systems 1 and 2 swap the icons: red takes 19 in system 1 and 21 in system 2, green 22 and
    // 20. Other systems, and lists led by neither colour, go on to the range-dependent icons
    // below.
    if (e.marsys == 1 || e.marsys == 2) {
      const bool a = e.marsys == 1;
      if (RedLateral(c)) return s.Fixed(a ? 19 : 21);
      if (GreenLateral(c)) return s.Fixed(a ? 22 : 20);
    }
    if (c.n() == 0) return s.Range(4);
    if (RedLateral(c)) return s.Range(1);
    if (GreenLateral(c)) return s.Range(2);
    // One to three colours led by neither red nor green give no icon; a longer list gives the
    // general icon 4.
    return s.Range(c.n() > 3 ? 4 : kNone);
  case PL_BCNSAW: return s.Range(c.Starts({kWhite, kRed}) || c.Starts({kRed, kWhite}) ? 14 : 4);
  case PL_BCNSPP: return UsSpecialPurposeBeacon(c, s);
  // One icon for every cardinal buoy, whatever its shape and colours.
  case PL_BOYCAR: return s.Range(81, 77);
  case PL_BOYINB:
    if (c.Exact({kRed})) return s.Fixed(142);
    if (c.Exact({kGreen})) return s.Fixed(143);
    return s.Fixed(141);
  case PL_BOYISD: return s.Fixed(147);
  case PL_BOYLAT:
    // Exact comparisons make the order of these tests irrelevant. A list such as red, green, white
    // matches none and gets 141.
    if (c.Exact({kRed})) return s.Fixed(142);
    if (c.Exact({kRed, kGreen})) return s.Fixed(149);
    if (c.Exact({kRed, kGreen, kRed})) return s.Fixed(145);
    if (c.Exact({kGreen})) return s.Fixed(143);
    if (c.Exact({kGreen, kRed})) return s.Fixed(150);
    if (c.Exact({kGreen, kRed, kGreen})) return s.Fixed(146);
    return s.Fixed(141);
  case PL_BOYSAW: return s.Fixed(148);
  case PL_BOYSPP:
    if (c.Exact({kYellow})) return s.Fixed(144);
    // Unlike the lateral rule, further colours after red, green are accepted here.
    if (c.Starts({kRed, kGreen})) return s.Fixed(149);
    return s.Fixed(141);
  // Colours play no part here, and a shape outside the two-part list gives no icon.
  case PL_TOPMAR: return s.Topmark(TwoPartTopmark(e.topshp));
  default: return s.Point(17);
  }
}

// ---- International presentation: beacons -------------------------------------------------

int32_t BeaconColourIcon(uint8_t cls, const Colours &c)
{
  // Cardinal and lateral marks need an exact colour list and otherwise fall to icon 4. Isolated
  // danger and safe water return their icon without looking at the colours, so IntlBeacon handles
  // an empty list itself.
  switch (cls) {
  case PL_BCNCAR:
    if (c.Exact({kBlack, kYellow})) return 9;
    if (c.Exact({kYellow, kBlack})) return 10;
    if (c.Exact({kBlack, kYellow, kBlack})) return 11;
    if (c.Exact({kYellow, kBlack, kYellow})) return 12;
    return 4;
  case PL_BCNISD: return 13;
  case PL_BCNLAT:
    if (c.Exact({kRed})) return 1;
    if (c.Exact({kRed, kGreen})) return 15;
    if (c.Exact({kRed, kGreen, kRed})) return 7;
    if (c.Exact({kGreen})) return 2;
    if (c.Exact({kGreen, kRed})) return 16;
    if (c.Exact({kGreen, kRed, kGreen})) return 8;
    return 4;
  case PL_BCNSAW: return 14;
  default:  // special purpose
    if (c.n() == 1) {
      switch (c.First()) {
      case kYellow: return 3;
      case kGrey: return 6;
      case kBrown:
      case kOrange: return 5;
      default: break;
      }
    }
    return 4;
  }
}

Pick IntlBeacon(uint8_t cls, const NavaidEntry &e, const Schemes &s)
{
  const Colours c{e};
  const int32_t colour = BeaconColourIcon(cls, c);
  const bool none = c.n() == 0;
  // For these two classes only a stake or a cairn has an icon of its own when no colour is given;
  // a tower without colours still gets 13 or 14.
  if (cls == PL_BCNISD || cls == PL_BCNSAW) {
    if (none && e.bcnshp == kStake) return s.Range(18);
    if (none && e.bcnshp == kCairn) return s.Range(152, 137);
    return s.Range(colour);
  }
  // With colours present the colour icon wins over the shape; the shape's own icon shows only for
  // an empty list.
  switch (e.bcnshp) {
  case kStake: return s.Range(none ? 18 : colour);
  case kTower: return none ? s.Range(23, 19) : s.Range(colour);
  case kLattice: return s.Range(none ? 17 : colour);
  case kCairn: return none ? s.Range(152, 137) : s.Range(colour);
  case kPile:
  case kBuoyant:
    // CATCAM decides before the exact colour match, and longer lists pass: category 3 with yellow,
    // black, yellow gives 10 here, while the colours alone would give 12. If the test fails, the
    // colour icon is used.
    if (cls == PL_BCNCAR) {
      if (e.catcam == 1 && c.Starts({kBlack, kYellow})) return s.Range(9);
      if (e.catcam == 2 && c.Starts({kBlack, kYellow, kBlack})) return s.Range(11);
      if (e.catcam == 3 && c.Starts({kYellow, kBlack})) return s.Range(10);
      if (e.catcam == 4 && c.Starts({kYellow, kBlack, kYellow})) return s.Range(12);
    } else if (cls == PL_BCNSPP && c.n() == 1) {
      switch (c.First()) {
      case kBlack: return s.Range(4);
      case kYellow: return s.Range(3);
      case kGrey: return s.Range(6);
      case kBrown:
      case kOrange: return s.Range(5);
      default: break;
      }
    }
    return s.Range(colour);
  default: return s.Range(colour);
  }
}

// ---- International presentation: buoys ----------------------------------------------------

int32_t LateralBuoy(const NavaidEntry &e, const Colours &c)
{
  // A colour list that matches nothing below keeps offset 0, so the buoy is drawn with its shape's
  // plain icon.
  int32_t off = kNoColour;
  if (c.Exact({kRed}))
    off = kOffRed;
  else if (c.Exact({kGreen}))
    off = kOffGreen;
  else if (c.Exact({kRed, kGreen}))
    off = kRedGreen;
  else if (c.Exact({kGreen, kRed}))
    off = kGreenRed;
  else if (c.Exact({kRed, kGreen, kRed}))
    off = kRGR;
  else if (c.Exact({kGreen, kRed, kGreen}))
    off = kGRG;
  // A red, green, red can is 37 + 7 = 44. Shapes without a block use the conical one, so a red
  // barrel is 60 + 1 = 61; a colourless barrel, super-buoy or ice buoy has its own icon.
  const int32_t base = BlockBase(e.boyshp);
  if (base != kNone) return base + off;
  if (c.n() == 0 && SpecialNoColour(e.boyshp) != kNone) return SpecialNoColour(e.boyshp);
  return 60 + off;
}

int32_t CardinalBuoy(const NavaidEntry &e, const Colours &c)
{
  int32_t off = kNoColour;
  if (c.Exact({kBlack, kYellow}))
    off = kNorth;
  else if (c.Exact({kYellow, kBlack}))
    off = kSouth;
  else if (c.Exact({kBlack, kYellow, kBlack}))
    off = kEast;
  else if (c.Exact({kYellow, kBlack, kYellow}))
    off = kWest;
  // The fallback is the pillar with the offset the colours alone give, or 77 itself if they match
  // no cardinal pattern.
  const int32_t pillar = 77 + off;
  const int32_t base = BlockBase(e.boyshp);
  if (base == kNone) {
    if (c.n() == 0 && SpecialNoColour(e.boyshp) != kNone) return SpecialNoColour(e.boyshp);
    return pillar;
  }
  // The CATCAM value selects the one test that may match.
  struct Test {
    int32_t offset;
    std::initializer_list<int32_t> colours;
  };
  // Listed by CATCAM 1 to 4, that is north, east, south, west. The offsets run north, south, east,
  // west, so the order here must not follow them.
  const Test tests[] = {{kNorth, {kBlack, kYellow}},
                        {kEast, {kBlack, kYellow, kBlack}},
                        {kSouth, {kYellow, kBlack}},
                        {kWest, {kYellow, kBlack, kYellow}}};
  // The range test protects the array index and also skips an absent CATCAM, which is 255.
  if (e.catcam >= 1 && e.catcam <= 4) {
    const Test &t = tests[e.catcam - 1];
    // Cones and cans need the exact list, spheres too except for west; pillars and spars accept
    // extra colours at the end. A spar with CATCAM 2 and black, yellow, black is 111 + 11 = 122.
    bool exact = e.boyshp == kConical || e.boyshp == kCan;
    if (e.boyshp == kSpherical) exact = t.offset != kWest;
    if (exact ? c.Exact(t.colours) : c.Starts(t.colours)) return base + t.offset;
  }
  // A coloured buoy that fails its test loses its shape: a can with CATCAM 2 but black, yellow
  // becomes the north pillar, 77 + 9 = 86. Without colours it keeps its own plain icon.
  return c.n() > 0 ? pillar : base;
}

// Isolated danger and safe water: the pattern's icon of the shape's block.
int32_t MarkBuoy(const NavaidEntry &e, const Colours &c, bool pattern, int32_t offset)
{
  // Anything coloured that misses the pattern or has no block becomes the marked pillar, so a
  // plain red can of the isolated danger class gives 77 + 13 = 90.
  const int32_t base = BlockBase(e.boyshp);
  if (pattern && base != kNone) return base + offset;
  if (c.n() == 0 && base != kNone) return base;
  if (c.n() == 0 && SpecialNoColour(e.boyshp) != kNone) return SpecialNoColour(e.boyshp);
  return 77 + offset;
}

int32_t SpecialPurposeBuoy(const NavaidEntry &e, const Colours &c)
{
  const int32_t shape = e.boyshp;
  if (c.n() == 0) {
    if (BlockBase(shape) != kNone) return BlockBase(shape);
    if (shape == kBarrel || shape == kSuper) return SpecialNoColour(shape);
    return 111;
  }
  const int32_t off = c.n() == 1 ? SingleColourOffset(c.First()) : 0;
  // Several colours, or one without an offset, give the plain spar icon whatever the shape.
  if (off == 0) return 111;
  if (shape == kBarrel) return 24 + off;
  if (shape == kSuper) return 128 + off;
  const int32_t base = BlockBase(shape);
  // Shapes without a block borrow the spar's: a yellow ice buoy is 111 + 3 = 114.
  return (base != kNone ? base : 111) + off;
}

int32_t InstallationBuoy(const NavaidEntry &e, const Colours &c)
{
  const int32_t shape = e.boyshp;
  if (c.n() == 0) {
    if (BlockBase(shape) != kNone) return BlockBase(shape);
    if (SpecialNoColour(shape) != kNone) return SpecialNoColour(shape);
    return 138;
  }
  if (c.n() > 1) return 138;
  const int32_t colour = c.First();
  // Installation-buoy colour icons: red, green, yellow, black, brown or orange, grey.
  int32_t k = kNone;
  switch (colour) {
  case kRed: k = 0; break;
  case kGreen: k = 1; break;
  case kYellow: k = 2; break;
  case kBlack: k = 3; break;
  case kBrown:
  case kOrange: k = 4; break;
  case kGrey: k = 5; break;
  default: break;
  }
  // These three shapes have six installation icons each, straight after their ordinary ones:
  // barrel from 31, can from 54, super-buoy from 135. A green can is 54 + 1 = 55.
  if (shape == kBarrel || shape == kSuper || shape == kCan) {
    if (k == kNone) return 138;
    return (shape == kBarrel ? 31 : shape == kCan ? 54 : 135) + k;
  }
  // Other shapes share the super-buoy's icons; black gives 138 by either branch, since 135 + 3 =
  // 138.
  return k == kNone || k == 3 ? 138 : 135 + k;
}

Pick IntlRule(uint8_t cls, const NavaidEntry &e, const Schemes &s)
{
  const Colours c{e};
  Pick p;
  if (CommonClass(cls, e, s, &p)) return p;
  switch (cls) {
  case PL_BCNCAR:
  case PL_BCNISD:
  case PL_BCNLAT:
  case PL_BCNSAW:
  case PL_BCNSPP: return IntlBeacon(cls, e, s);
  case PL_BOYLAT: return s.Buoy(LateralBuoy(e, c));
  case PL_BOYCAR: return s.Buoy(CardinalBuoy(e, c));
  // Starts lets further colours follow the pattern; MarkBuoy then decides by shape.
  case PL_BOYISD: return s.Buoy(MarkBuoy(e, c, c.Starts({kBlack, kRed, kBlack}), kIsolated));
  case PL_BOYSAW: return s.Buoy(MarkBuoy(e, c, c.Starts({kWhite, kRed}) || c.Starts({kRed, kWhite}), kSafe));
  case PL_BOYSPP: return s.Buoy(SpecialPurposeBuoy(e, c));
  case PL_BOYINB: return s.Buoy(InstallationBuoy(e, c));
  case PL_TOPMAR: {
    // An empty list gives 0 here and so takes the last, neutral choice of each shape below.
    const int32_t first = c.First();
    int32_t n = kNone;
    switch (e.topshp) {
    case 1: n = first == kRed ? 176 : first == kGreen ? 177 : 163; break;
    case 2: n = 164; break;
    case 3: n = first == kRed ? 178 : 169; break;
    case 5: n = first == kRed ? 174 : first == kGreen ? 175 : 171; break;
    case 6: n = 172; break;
    case 7: n = 173; break;
    default: n = TwoPartTopmark(e.topshp); break;
    }
    return s.Topmark(n);
  }
  default: return s.Point(17);
  }
}

}  // namespace

// Picks set and index by the presentation's rule, then checks the index against the icon set
// before the pivot is read. Pivot is written only on full success, so callers must give it a value
// beforehand.
void pl_ProcessNavaidBitmaps(uint8_t result[4], MapContext *map, uint8_t objectClass, const NavaidEntry *entry,
                             int32_t pivot[2], int32_t presentation, int32_t sizeMode)
{
  // Set before the early returns, so the result is complete on every path.
  result[0] = result[1] = PL_NO_ICON;
  result[2] = result[3] = 1;
  double range = 0.0;
  if (ctk2r_GetViewRange(map, &range) != QMX_SUCCESS) return;
  if (presentation != 1 && presentation != 2) return;
  const Schemes s = {range <= 2.0, sizeMode == 2};
  const Pick p = presentation == 1 ? UsRule(objectClass, *entry, s) : IntlRule(objectClass, *entry, s);
  const PlIconSet *set = pl_GetIconSet(p.set);
  // Written before the index check: a refused icon gives the chosen set with PL_NO_ICON, not 255
  // in both places.
  result[0] = p.set;
  // An icon outside its set (a rule fault or a far topmark below the small
  // set) is no icon rather than a read past the table.
  if (p.index == kNone || set == nullptr || p.index < 0 || p.index >= set->count) return;
  // The byte cast follows the range check, which has already ruled out negative numbers.
  result[1] = static_cast<uint8_t>(p.index);
  pl_GetIconPivot(p.set, p.index, &pivot[0], &pivot[1]);
}

QMX_Status pl_DrawNavaidGroup(MapContext *map, PointSymbol *symbol, int32_t pivot[2], uint8_t objectClass,
                              const NavaidEntry *entry, char *, int32_t presentation, int32_t sizeMode)
{
  uint8_t r[4];
  pl_ProcessNavaidBitmaps(r, map, objectClass, entry, pivot, presentation, sizeMode);
  symbol->iconSet = r[0];
  symbol->iconIndex = r[1];
  symbol->zoomX = r[2];
  symbol->zoomY = r[3];
  // Success is returned even when no icon was found, so callers must look at iconIndex to tell.
  return QMX_SUCCESS;
}
