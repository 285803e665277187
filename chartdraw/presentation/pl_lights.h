// Navaid groups, lights and light sectors. The navaids layer stores the
// parts of one aid to navigation (buoy or beacon, topmark, lights, fog
// signal ...) as consecutive point features at one position, each but the
// last flagged "group continues". The members are gathered into a group
// store, each gets its symbol (buoys and beacons by the navaid rule, lights
// here), and when the drawing task's group closes, the sectors of its
// lights are drawn around the position.
//
// Three store pairs: the drawing task's (wkNGD, wkLGD), the object
// information's (its calls get the symbols but draw nothing and leave the
// drawing task's store alone) and that of callers outside the drawing task
// (gNGD, gLGD, through pl_GetPointData).
#pragma once

#include <cstdint>

#include "chartdraw/presentation/pl_navaids.h"
#include "gui/graphics/gr_line.h"

struct PointSymbol;
struct FeatureInfo;

// One group of at most 30 navaids (2,680 bytes).
struct NavaidGroupData {
  uint8_t objectClass[PL_GROUP_MEMBERS];  // 255 = empty
  uint8_t pad[2];
  NavaidEntry entry[PL_GROUP_MEMBERS];
  int32_t zero;
  int32_t last;  // index of the last member, -1 = empty
};
static_assert(sizeof(NavaidGroupData) == 2680, "navaid group store");

// The attribute lists of one light (45 values, 255 = empty).
struct LightEntry {
  int32_t colour[PL_NAVAID_COLOURS];
  int32_t catlit[PL_NAVAID_COLOURS];
  int32_t litvis[PL_NAVAID_COLOURS];
};
static_assert(sizeof(LightEntry) == 180, "light entry");

// The sector of one light (20 bytes): limits in degrees, -1.0 not given.
#pragma pack(push, 4)
struct LightSector {
  double sectr1, sectr2;
  int32_t flag;  // 0 = no sector
};
#pragma pack(pop)
static_assert(sizeof(LightSector) == 20, "light sector");

// One group of at most 30 lights (6,004 bytes).
struct LightGroupData {
  LightEntry light[PL_GROUP_MEMBERS];
  LightSector sector[PL_GROUP_MEMBERS];
  int32_t last;  // index of the last light, -1 = empty
};
static_assert(sizeof(LightGroupData) == 6004, "light group store");

extern NavaidGroupData wkNGD, gNGD;
extern LightGroupData wkLGD, gLGD;

// Who asks for a member's symbol.
enum : int32_t {
  PL_GROUP_DRAWING = 0,   // the drawing task: its store, sector symbols, sectors drawn
  PL_GROUP_OBJINFO = 1,   // object information: its own store, sector symbols, nothing drawn
  PL_GROUP_EXTERNAL = 2,  // pl_GetPointData: gNGD/gLGD, light symbols only, nothing drawn
};

// Sector figure sizes in chart-area pixels (normal mode).
enum : int32_t {
  PL_SECTOR_RADIUS = 60,
  PL_SECTOR_RADIUS_OUTER = 90,
  PL_ALL_ROUND_RADIUS = 30,
  PL_LIMIT_LENGTH = 140,
  PL_LIMIT_OFFSET = 5,
};

void pl_ClearNavaidGroupData(NavaidGroupData *store);
void pl_ClearLightGroupData(LightGroupData *store);
// Empties the store pair of a caller.
void pl_ClearGroupStores(int32_t caller);

// The light rule: result = {set, index, 1, 1} and the pivot; {255, 255, 1,
// 1} when the view range cannot be read. The object information takes
// range 3.0. Carrier 16: the group already holds a buoy or beacon.
void pl_ProcessLightBitmaps(uint8_t result[4], MapContext *map, int32_t carrier, const LightEntry *light,
                            int32_t pivot[2], int32_t presentation, int32_t sizeMode, int32_t objectInfo);
// Runs the light rule and copies set, index and zooms into the symbol.
QMX_Status pl_DrawLightGroup(MapContext *map, PointSymbol *symbol, int32_t pivot[2], int32_t carrier,
                             const LightEntry *light, char *label, int32_t presentation, int32_t sizeMode,
                             int32_t objectInfo);

// 1 when `angle` lies strictly inside the arc from start to end (degrees;
// an arc with end < start passes 360), else 0.
int32_t pl_IsAngleInsideArc(double angle, double start, double end);
// The arc's size in degrees (end + 360 when end < start).
double pl_ArcSize(double start, double end);
// A line from (x, y) moved `offset` pixels along angle (radians, y upward),
// `length` pixels long, in `colour`, dashed with `linePattern` of pattern
// type 0 when dashed is 1. Success.
QMX_Status pl_DrawOrientedBeam(int32_t x, int32_t y, uint16_t colour, int32_t length, int32_t offset, double angle,
                               int32_t dashed, uint8_t linePattern);

// One member of the navaids layer at chart-area position `at`: gathered
// into the caller's store and symbolised (icon and pivot in the symbol);
// when it closes its group (no "group continues" flag) the drawing task's
// sectors are drawn and the caller's stores emptied. Members past the 30th
// navaid or light are ignored. The attribute reader's fatal status, else
// success.
QMX_Status pl_ProcessNavaidMember(MapContext *map, FeatureInfo *feature, PointSymbol *symbol, int32_t caller,
                                  const GrPoint *at);
// Draws the sectors of the drawing task's lights around (x, y).
QMX_Status pl_DrawLightSectors(const LightGroupData *lights, int32_t x, int32_t y);
