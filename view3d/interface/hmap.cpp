// The height colour maps of the 3D texture modes.
#include "view3d/interface/hmap.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/chartdata/ut_chartdata.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/i3d_config.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"

// Gives the terrain library the colours for heights and keeps in gLastTextMode which texture mode
// they belong to. The ramp modes try the card's file first and fall back on two built-in tables;
// the safety mode turns the safety depth into a class, picks five water colours by it and adds two
// colours for the bands above zero. RampMap and I3D_SetHeightMap hold the terrain lock for the
// library call alone and reset tiles and textures once the library has taken the map.
int32_t gLastTextMode;

namespace {

// Heights written to four decimal places, halves away from zero.
constexpr float FourPlaces(double v)
{
  // The cast cuts towards zero, so the half is added to the magnitude and the sign put back. Entry
  // 1 of the ramp, -99.21875, becomes -992187.5, then -992188, and is stored as -99.2188.
  const double t = v * 10000.0;
  const long long r = t < 0 ? -static_cast<long long>(-t + 0.5) : static_cast<long long>(t + 0.5);
  return static_cast<float>(static_cast<double>(r) / 10000.0);
}

constexpr std::array<float, HMAP_RAMP_COLOURS + 1> MakeIntervals()
{
  // Both halves meet at sea level: entry 128 is -100 + 100 = 0 and entry 129 is 1.5625. The steps
  // below zero are half as wide as those above, and entry 256 closes the ramp at 200.
  std::array<float, HMAP_RAMP_COLOURS + 1> a{};
  for (int i = 0; i <= 128; ++i) a[i] = FourPlaces(-100.0 + 0.78125 * i);
  for (int i = 129; i <= 256; ++i) a[i] = FourPlaces(1.5625 * (i - 128));
  return a;
}

// A stretch of ramp entries with one colour, both ends included: the first row fills entries 0 to
// 83. The rows together must cover 0 to 255, because MakeRamp leaves an entry that no row names
// black.
struct RampRun {
  int first, last;
  uint8_t r, g, b;
};

// The ramp: dark blue in the deep through blue and light cyan to sea
// level, then light green through green, yellow and orange to red.
constexpr RampRun kRamp[] = {
    {0, 83, 15, 21, 161},      {84, 84, 15, 20, 161},     {85, 85, 14, 19, 160},     {86, 86, 13, 17, 160},
    {87, 87, 12, 15, 161},     {88, 88, 10, 12, 167},     {89, 89, 8, 10, 179},      {90, 90, 6, 8, 196},
    {91, 91, 4, 7, 214},       {92, 92, 2, 9, 229},       {93, 93, 1, 16, 239},      {94, 94, 0, 28, 245},
    {95, 95, 0, 44, 249},      {96, 96, 0, 61, 252},      {97, 97, 0, 75, 254},      {98, 98, 0, 85, 255},
    {99, 99, 0, 94, 255},      {100, 100, 0, 102, 255},   {101, 101, 1, 110, 255},   {102, 102, 3, 116, 255},
    {103, 103, 5, 120, 255},   {104, 104, 14, 127, 255},  {105, 105, 23, 133, 255},  {106, 106, 31, 139, 255},
    {107, 107, 38, 144, 255},  {108, 108, 47, 149, 255},  {109, 109, 56, 153, 255},  {110, 110, 66, 159, 255},
    {111, 111, 76, 164, 255},  {112, 112, 86, 169, 255},  {113, 113, 95, 173, 255},  {114, 114, 103, 178, 255},
    {115, 115, 113, 183, 255}, {116, 116, 123, 188, 255}, {117, 117, 134, 194, 255}, {118, 118, 143, 199, 255},
    {119, 119, 150, 204, 255}, {120, 120, 155, 210, 253}, {121, 121, 158, 218, 250}, {122, 122, 158, 230, 245},
    {123, 123, 158, 243, 240}, {124, 124, 162, 252, 237}, {125, 125, 168, 255, 238}, {126, 126, 185, 255, 240},
    {127, 127, 184, 255, 241}, {128, 128, 183, 254, 181}, {129, 129, 164, 254, 147}, {130, 130, 153, 254, 135},
    {131, 131, 138, 254, 118}, {132, 132, 123, 254, 100}, {133, 133, 105, 254, 79},  {134, 134, 84, 254, 55},
    {135, 135, 62, 254, 28},   {136, 136, 51, 254, 10},   {137, 137, 54, 254, 2},    {138, 138, 65, 255, 0},
    {139, 139, 80, 255, 0},    {140, 140, 95, 254, 0},    {141, 141, 112, 254, 0},   {142, 142, 128, 255, 0},
    {143, 143, 145, 255, 0},   {144, 144, 162, 255, 0},   {145, 145, 178, 255, 0},   {146, 146, 193, 255, 0},
    {147, 147, 207, 255, 0},   {148, 148, 220, 255, 0},   {149, 149, 231, 255, 0},   {150, 150, 239, 254, 0},
    {151, 151, 246, 251, 0},   {152, 152, 250, 246, 0},   {153, 153, 253, 238, 0},   {154, 154, 254, 227, 0},
    {155, 155, 255, 216, 0},   {156, 156, 255, 203, 0},   {157, 157, 255, 191, 0},   {158, 158, 255, 179, 0},
    {159, 159, 255, 167, 0},   {160, 160, 255, 155, 0},   {161, 161, 255, 142, 0},   {162, 162, 255, 130, 0},
    {163, 163, 255, 118, 0},   {164, 164, 255, 106, 0},   {165, 165, 255, 94, 0},    {166, 166, 255, 81, 0},
    {167, 167, 255, 69, 0},    {168, 168, 255, 56, 0},    {169, 169, 255, 45, 0},    {170, 170, 255, 34, 0},
    {171, 171, 255, 25, 0},    {172, 172, 255, 19, 0},    {173, 173, 255, 15, 0},    {174, 174, 255, 13, 0},
    {175, 252, 255, 12, 0},    {253, 253, 254, 11, 1},    {254, 254, 252, 10, 2},    {255, 255, 248, 8, 4},
};

constexpr std::array<uint8_t, HMAP_RAMP_COLOURS * 3> MakeRamp()
{
  std::array<uint8_t, HMAP_RAMP_COLOURS * 3> a{};
  for (const RampRun &run : kRamp)
    for (int i = run.first; i <= run.last; ++i) {
      a[3 * i] = run.r;
      a[3 * i + 1] = run.g;
      a[3 * i + 2] = run.b;
    }
  return a;
}

// Eight bounds make seven bands: five below zero, one from zero to 0.8 (1.0 in the metre table)
// and one up to 200. Their order is that of the triplets written by Hmap_SafetyColours.
constexpr float kFeetBounds[8] = {-100.0f, -20.328125f, -10.171875f, -5.484375f, -2.359375f, 0.0f, 0.8f, 200.0f};
constexpr float kMetreBounds[8] = {-100.0f, -18.765625f, -9.390625f, -5.484375f, -2.359375f, 0.0f, 1.0f, 200.0f};

// What the safety map was last built from.
int32_t sLastSafety = -1, sDisplayMode = -1, sDepthUnit = -1;

int32_t RampMap(int32_t mode)
{
  // Modes 1 and 3 load the same map but count as different here, so changing between them loads it
  // again and resets the tiles.
  if (gLastTextMode == mode) return 0;
  const char *file = gConfigData[CFG_DYNAMICMAPFILE].stringValue;
  char path[I3D_PATH_SIZE + 64];
  const int n = std::snprintf(path, sizeof path, "%s%s%s%s%s", gBasePath, "/", "3D", "/", file);
  int32_t read = 0;
  // snprintf returns the length the whole path needs. A path that was cut short is not tried; read
  // stays 0 and the built-in ramp is used.
  if (n > 0 && n < static_cast<int>(sizeof path)) {
    TerrainHold terrain;
    read = dam::LoadHeightMap(path);
  }
  if (read == 1) {
    M3dResetTileAndTxt();
    gLastTextMode = mode;
    return 0;
  }
  const int32_t rc = I3D_SetHeightMap(HMAP_RAMP_COLOURS, staticHmapIntervals.data(), staticHmapRGB.data());
  gLastTextMode = mode;
  return rc;
}

}  // namespace

const std::array<float, HMAP_RAMP_COLOURS + 1> staticHmapIntervals = MakeIntervals();
const std::array<uint8_t, HMAP_RAMP_COLOURS * 3> staticHmapRGB = MakeRamp();

void Convert16BitToRGB(uint16_t colour, uint8_t out[3])
{
  // Each channel moves to the top of its byte and the low bits stay zero, so 0xFFFF gives 248,
  // 252, 248 and not 255 three times.
  out[0] = static_cast<uint8_t>((colour >> 11) << 3);
  out[1] = static_cast<uint8_t>((colour >> 3) & 0xFC);
  out[2] = static_cast<uint8_t>((colour << 3) & 0xFF);
}

int32_t I3D_SetHeightMap(int32_t count, const float *heights, const uint8_t *colours)
{
  // The library reads count + 1 colours, of which the last is never drawn.
  uint8_t rgb[(HMAP_RAMP_COLOURS + 1) * 3] = {};
  // A count outside 1 to HMAP_RAMP_COLOURS leaves ok at 0 and ends in the same report as a refusal
  // by the library, before anything is copied.
  int32_t ok = 0;
  if (count >= 1 && count <= HMAP_RAMP_COLOURS) {
    std::memcpy(rgb, colours, static_cast<size_t>(count) * 3);
    // Repeats the last colour as the extra entry: with 7 colours, bytes 18 to 20 are copied to 21
    // to 23.
    std::memcpy(rgb + count * 3, colours + (count - 1) * 3, 3);
    TerrainHold terrain;
    ok = dam::SetHeightMap(count, heights, rgb);
  }
  if (ok != 1) {
    ut_PrintError(0, 3, -1, "Error in I3D_SetHeightMap: failed SetHeightMap");
    return -1;
  }
  M3dResetTileAndTxt();
  return 0;
}

int32_t I3D_LoadHeightMap(const char *path)
{
  // Loads the file and nothing more: unlike RampMap, it neither resets the tiles nor changes
  // gLastTextMode.
  TerrainHold terrain;
  return dam::LoadHeightMap(path) == 1 ? 0 : -15;
}

int32_t LoadSimpleHmap(void) { return RampMap(1); }
int32_t LoadSimpleHmapForTopDown(void) { return RampMap(3); }

int32_t Hmap_SafetyClass(int32_t s, int32_t unit)
{
  // Feet are divided by 3 with the remainder dropped: 6, 15, 30 and 60 give 2, 5, 10 and 20. 18
  // would give 6, which has no row in the colour table, so it is set to 5. Likewise 2 fathoms
  // would double to 4 and is set to 5.
  if (unit == 2) return s == 18 ? 5 : s / 3;
  if (unit == 3) return s == 2 ? 5 : s * 2;
  return s;
}

const float *Hmap_SafetyBoundaries(int32_t unit) { return unit == 2 ? kFeetBounds : kMetreBounds; }

int32_t Hmap_SafetyColours(int32_t safetyClass, uint16_t deep, uint16_t cyan, uint16_t lightCyan, uint16_t green,
                           uint16_t brown, uint8_t rgb[7 * 3])
{
  // Water bands 0 (deepest) to 4 by class: 0 deep, 1 light cyan, 2 cyan.
  static const struct {
    int32_t safetyClass;
    int32_t band[5];
  } kTable[] = {
      {0, {0, 0, 0, 0, 0}}, {2, {0, 0, 0, 0, 2}}, {5, {0, 0, 0, 1, 2}}, {10, {0, 0, 1, 2, 2}}, {20, {0, 1, 2, 2, 2}},
  };
  // The order must match the numbers in kTable. Class 10 has bands 0, 0, 1, 2, 2: deep, deep,
  // light cyan, cyan, cyan.
  const uint16_t kinds[3] = {deep, lightCyan, cyan};
  int32_t rc = -1;
  const int32_t *bands = kTable[0].band;  // an unknown class: deep water
  for (const auto &row : kTable)
    if (row.safetyClass == safetyClass) {
      bands = row.band;
      rc = 0;
    }
  // The five water bands fill bytes 0 to 14; green and brown follow at 15 and 18.
  for (int32_t k = 0; k < 5; ++k) Convert16BitToRGB(kinds[bands[k]], rgb + 3 * k);
  Convert16BitToRGB(green, rgb + 15);
  Convert16BitToRGB(brown, rgb + 18);
  return rc;
}

void BuildContourHmapFromSafetyChartDb(void)
{
  int32_t safety = 0, display = 0, unit = 0;
  GetSafetyChartDb(&safety, &display, &unit);
  const int32_t safetyClass = Hmap_SafetyClass(safety, unit);
  // The stored values count only while the safety map is the one loaded, hence the test of the
  // mode. Comparing the class and not the depth avoids a rebuild when, for example, 15 feet
  // becomes 16, since both are class 5.
  if (gLastTextMode == 2 && safetyClass == sLastSafety && display == sDisplayMode && unit == sDepthUnit) return;
  sLastSafety = safetyClass;
  sDisplayMode = display;
  sDepthUnit = unit;
  ChartColors3d c{};
  ut_GetChartColors(&c);
  uint8_t rgb[7 * 3];
  // An unknown class is reported, but the map is still built, with its water bands in the deep
  // colour.
  if (Hmap_SafetyColours(safetyClass, static_cast<uint16_t>(c.landFlag), c.cyan, c.lightCyan, c.green, c.brown, rgb) !=
      0)
    ut_PrintError(0, 1, -1, "Error in BuildContourHmap: safety not defined\n");
  I3D_SetHeightMap(7, Hmap_SafetyBoundaries(unit), rgb);
  gLastTextMode = 2;
}
