// The height colour maps of the 3D view's texture modes: the colours the
// embedded textures take by height. Mode 1 uses the card's height-map file
// (3D/hmap.raw under the base path) or, without one, the built-in ramp from
// dark blue in the deep to red on high land; mode 3 the same map for the
// top-down photo textures; mode 2 the safety map, whose water bands are
// coloured by the user's safety depth as the 2D chart colours its depth
// areas.
//
//   LoadSimpleHmap();                      // texture mode 1
//   BuildContourHmapFromSafetyChartDb();   // texture mode 2, after I3D_SetSafety
//
// A new map resets the tiles and textures so that they are coloured again.
// The builders run on the 3D loop's thread (or at initialisation and start).
#pragma once

#include <array>
#include <cstdint>

// The texture mode whose map the terrain library holds: 0 none yet, 1 the
// ramp for height colours, 2 the safety map, 3 the ramp for top-down
// textures.
extern int32_t gLastTextMode;

constexpr int32_t HMAP_RAMP_COLOURS = 256;
// 257 ascending heights (metres): -100 to 0 in 128 steps, then 0 to 200.
extern const std::array<float, HMAP_RAMP_COLOURS + 1> staticHmapIntervals;
// 256 RGB triplets, colour i for the heights from entry i to entry i + 1.
extern const std::array<uint8_t, HMAP_RAMP_COLOURS * 3> staticHmapRGB;

// The map of texture mode 1 (mode 3): 0, or the built-in ramp's result.
int32_t LoadSimpleHmap(void);
int32_t LoadSimpleHmapForTopDown(void);
// The safety map of texture mode 2 from the safety record.
void BuildContourHmapFromSafetyChartDb(void);

// The safety class of a safety depth s in a depth unit (1 metres, 2 feet,
// 3 fathoms): the metres whose band the chart marks as the safety band.
int32_t Hmap_SafetyClass(int32_t s, int32_t unit);
// The eight band boundaries (metres) of the safety map for a depth unit.
const float *Hmap_SafetyBoundaries(int32_t unit);
// The seven band colours (RGB triplets) for a class and the chart's
// colours; 0, or -1 for a class without water colours of its own (the
// water bands then take the deep colour).
int32_t Hmap_SafetyColours(int32_t safetyClass, uint16_t deep, uint16_t cyan, uint16_t lightCyan, uint16_t green,
                           uint16_t brown, uint8_t rgb[7 * 3]);

// Passes a map of `count` colours with count + 1 ascending breakpoint
// heights to the terrain library and resets tiles and textures: 0, or -1
// after a level-3 report.
int32_t I3D_SetHeightMap(int32_t count, const float *heights, const uint8_t *colours);
// Reads a 768-byte height-map file: 0, or -15 when it cannot be read.
int32_t I3D_LoadHeightMap(const char *path);
// The three bytes of an RGB565 colour.
void Convert16BitToRGB(uint16_t colour, uint8_t out[3]);
