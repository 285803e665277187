// Layers and features: written charts walked record by record, every
// delivered feature compared with what was written; view and zoom filters,
// blocks, groups, soundings, relations, the layer mask and hostile data.
#include <gtest/gtest.h>

#include <cstdint>

#include "chart/tests/content_test_util.h"

using chartwriter::Feature;
using chartwriter::Item;
using chartwriter::LayerItem;
using chartwriter::Pt;
using contenttest::XY;

namespace {

// A map of 1000 x 1000 stored units over 16,384,000 m: one metre a map
// pixel, 16,384 m a stored unit.
constexpr int32_t kUnit = 16384;
chartwriter::ContentMap SquareMap() { return {{0, 0, 1000 * kUnit, 1000 * kUnit, 1000, 1000}, {}}; }

LayerItem MakeLayer(uint8_t code, std::vector<Feature> features)
{
  LayerItem item;
  item.layer.code = code;
  item.layer.features = std::move(features);
  return item;
}

// The view: zoom 14 (a pixel a stored unit), 512 x 512, south-west corner at
// stored unit (100, 100), chart zoom level 5.
void View(MapContext *map, const MapHeader &h, int32_t chartZoom = 5)
{
  chartview::SetView(map, h, 14, 100 * kUnit, 100 * kUnit, 512, 512, chartZoom);
}

std::vector<uint8_t> AttributeBytes(const FeatureInfo &f)
{
  std::vector<uint8_t> out(f.attributeLength);
  RecordContext ctx;
  SetRecordContext(&ctx, 0, f.attributeAddress);
  if (!out.empty()) ch2_ReadBlock(&ctx, out.data(), f.attributeLength);
  return out;
}

std::vector<FeatureInfo> WalkLayer(MapContext *map, LayerInfo *layer, uint32_t flags)
{
  std::vector<FeatureInfo> out;
  FeatureInfo f{};
  QMX_Status s;
  for (int guard = 0; guard < 10000 && (s = ch2_GetFeature(map, layer, &f, flags)) == QMX_SUCCESS; ++guard)
    out.push_back(f);
  EXPECT_EQ(s, CH2_END_OF_LAYER);
  return out;
}

}  // namespace

// Every feature record type in one layer, walked without filters: type,
// class, zoom range, attributes, flag, positions, depths and outlines come
// back as written; deleted records and records of other types are passed
// over, and group records are delivered item by item.
TEST(FeatureWalk, EveryRecordTypeComesBackAsWritten)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  c.segments = {{{200, 200}, {203, 204}, {300, 210}},
                {{300, 210}, {310, 220}},
                {{400, 400}, {401, 400}, {401, 401}, {400, 400}},
                {{420, 420}, {421, 420}, {420, 420}}};
  std::vector<Feature> fs;
  Feature line;
  line.type = 32, line.cls = 29, line.zoom = 0x28, line.attrs = {1, 2, 3}, line.flag14 = true;
  line.outline = {{0, true}, {1, false}};
  fs.push_back(line);
  Feature deleted = line;
  deleted.deleted = true;
  fs.push_back(deleted);
  Feature area;
  area.type = 24, area.cls = 74, area.zoom = 0x0F, area.outline = {{2, true}, {3, true}};
  fs.push_back(area);
  Feature other;
  other.type = 48;  // not a feature record: passed over
  fs.push_back(other);
  Feature lineGroup;
  lineGroup.type = 33, lineGroup.cls = 42;
  lineGroup.items = {Item{0x11, 0, {9}, {{0}}, {}}, Item{0x22, 0, {}, {{1}}, {}}};
  fs.push_back(lineGroup);
  Feature areaGroup;
  areaGroup.type = 26, areaGroup.cls = 41, areaGroup.zoom = 0x3A;
  areaGroup.items = {Item{0, 0, {7, 7}, {{2}}, {{3, true, true}}}};
  fs.push_back(areaGroup);
  Feature point;
  point.type = 40, point.cls = 75, point.zoom = 0x19, point.attrs = {5}, point.x = 3000000, point.y = 4000000;
  fs.push_back(point);
  Feature sounding;
  sounding.type = 44, sounding.cls = 136, sounding.depth = 0x8032, sounding.x = 3100000, sounding.y = 4100000;
  fs.push_back(sounding);
  Feature pointGroup;
  pointGroup.type = 41, pointGroup.boxX = 2000000, pointGroup.boxY = 2000000, pointGroup.boxW = 60000,
  pointGroup.boxH = 60000;
  pointGroup.items = {Item{0, 11, {1}, {}, {}, 10, 20}, Item{0, 12, {}, {}, {}, 500, 30}};
  fs.push_back(pointGroup);
  Feature soundingGroup;
  soundingGroup.type = 45, soundingGroup.cls = 136, soundingGroup.attrs = {4, 4};
  soundingGroup.boxX = 2500000, soundingGroup.boxY = 2500000, soundingGroup.boxW = 1000, soundingGroup.boxH = 1000;
  soundingGroup.items = {Item{0, 0, {}, {}, {}, 1, 2, 0x2001}, Item{0, 0, {}, {}, {}, 3, 4, 0xFFFF}};
  fs.push_back(soundingGroup);
  Feature relation;
  relation.type = 54, relation.cls = 20, relation.attrs = {8};
  relation.relations = {{1, 0x1234}, {2, 0x5678}};
  fs.push_back(relation);
  c.maps[0].layers.push_back(MakeLayer(173, fs));
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));

  MapContext map;
  View(&map, h);
  LayerInfo layer;
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(layer.code, 173);
  FeatureInfo f{};
  auto next = [&]() { EXPECT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS); };

  next();  // the line, two segments of one part
  EXPECT_EQ(f.recordType, 32);
  EXPECT_EQ(f.objectClass, 29);
  EXPECT_EQ(f.lowZoom, 2);
  EXPECT_EQ(f.highZoom, 8);
  EXPECT_EQ(f.recordFlag, 1u);
  EXPECT_EQ(AttributeBytes(f), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(f.boxX1, 100);
  EXPECT_EQ(f.boxY2, 120);
  contenttest::Outline o = contenttest::Decode(&map, &layer, &f);
  std::vector<XY> expected = contenttest::Expected(c.segments[0], 0, 100, 100);
  std::vector<XY> second = contenttest::Expected(c.segments[1], 0, 100, 100);
  expected.insert(expected.end(), second.begin(), second.end());
  ASSERT_EQ(o.parts.size(), 1u);
  EXPECT_EQ(o.parts[0], expected);

  next();  // the area: two rings
  EXPECT_EQ(f.recordType, 24);
  EXPECT_EQ(f.recordFlag, 0u);
  o = contenttest::Decode(&map, &layer, &f);
  ASSERT_EQ(o.parts.size(), 2u);
  EXPECT_EQ(o.parts[0], contenttest::Expected(c.segments[2], 0, 100, 100));
  EXPECT_EQ(o.parts[1], contenttest::Expected(c.segments[3], 0, 100, 100));

  next();  // line group, item 1
  EXPECT_EQ(f.recordType, 33);
  EXPECT_EQ(f.lowZoom, 1);
  EXPECT_EQ(AttributeBytes(f), (std::vector<uint8_t>{9}));
  EXPECT_EQ(f.recordFinished, 0u);
  o = contenttest::Decode(&map, &layer, &f);
  EXPECT_EQ(o.parts[0], contenttest::Expected(c.segments[0], 0, 100, 100));
  next();  // item 2
  EXPECT_EQ(f.lowZoom, 2);
  EXPECT_EQ(f.recordFinished, 1u);
  o = contenttest::Decode(&map, &layer, &f);
  EXPECT_EQ(o.parts[0], contenttest::Expected(c.segments[1], 0, 100, 100));

  next();  // area group: outline and the second list (no outline drawn along it)
  EXPECT_EQ(f.recordType, 26);
  EXPECT_EQ(f.lowZoom, 3);
  EXPECT_EQ(f.highZoom, 10);
  o = contenttest::Decode(&map, &layer, &f);
  EXPECT_EQ(o.parts[0], contenttest::Expected(c.segments[2], 0, 100, 100));
  layer.iteration = CH2_ITER_FEATURE;
  o = contenttest::Decode(&map, &layer, &f, true);
  ASSERT_EQ(o.parts.size(), 1u);
  EXPECT_EQ(o.parts[0], contenttest::Expected(c.segments[3], 0, 100, 100));

  next();
  EXPECT_EQ(f.recordType, 40);
  EXPECT_EQ(f.x, 3000000);
  EXPECT_EQ(f.y, 4000000);
  EXPECT_EQ(f.pixelX, 3000000 / kUnit - 100);
  EXPECT_EQ(AttributeBytes(f), (std::vector<uint8_t>{5}));

  next();
  EXPECT_EQ(f.recordType, 44);
  EXPECT_DOUBLE_EQ(f.depth, 500.0);

  next();
  EXPECT_EQ(f.recordType, 41);
  EXPECT_EQ(f.objectClass, 11);
  EXPECT_EQ(f.x, 2000010);
  EXPECT_EQ(f.y, 2000020);
  next();
  EXPECT_EQ(f.objectClass, 12);
  EXPECT_EQ(f.x, 2000500);

  next();
  EXPECT_EQ(f.recordType, 45);
  EXPECT_NEAR(f.depth, -819.1, 1e-9);
  EXPECT_EQ(AttributeBytes(f), (std::vector<uint8_t>{4, 4}));
  next();
  EXPECT_DOUBLE_EQ(f.depth, -100.0);
  EXPECT_EQ(f.x, 2500003);

  next();
  EXPECT_EQ(f.recordType, 54);
  RelationBatch batch;
  EXPECT_EQ(ch2_GetRelationData(0, &f, &batch, 1), QMX_SUCCESS);
  ASSERT_EQ(batch.count, 2u);
  EXPECT_EQ(batch.entry[1].code, 2);
  EXPECT_EQ(batch.entry[1].address, 0x5678u);

  EXPECT_EQ(ch2_GetFeature(&map, &layer, &f, 0), CH2_END_OF_LAYER);
  EXPECT_EQ(ch2_GetLayer(&map, &layer, 0), CH2_NO_MORE_LAYERS);
  EXPECT_EQ(map.cursor.fault, 0u);
}

TEST(FeatureWalk, DepthWordsAndZoomFilter)
{
  struct {
    uint16_t word;
    double depth;
  } words[] = {{0x8032, 500.0}, {0x2001, -819.1}, {0xFFFF, -100.0}, {0x4005, 5.0}, {0x0005, 0.5}};
  for (const auto &w : words) EXPECT_NEAR(ch2_DepthFromWord(w.word), w.depth, 1e-9) << w.word;

  MapContext map{};
  FeatureInfo f{};
  f.lowZoom = 3, f.highZoom = 7;
  for (int level : {2, 3, 7, 8}) {
    map.chartZoomLevel = level;
    EXPECT_EQ(ch2_WithinZoomRange(&map, &f), level == 3 || level == 7 ? 2 : 0) << level;
  }
}

// View filters: blocks of layers and of features outside the view are
// skipped by their skip addresses, groups by their boxes; a point group
// wholly inside gives every point without per-point tests, also when it is
// resumed; a partly inside group stops at the first refused point east of
// the view.
TEST(FeatureWalk, ViewFiltersSkipBlocksGroupsAndSortedPoints)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  c.segments = {{{150, 150}, {160, 160}}, {{900, 900}, {910, 910}}};
  // View: stored units 100-612, metres 1,638,400 - 10,027,008.
  LayerItem north;  // a block of layers wholly north of the view
  north.block = true, north.x1 = 0, north.y1 = 12000000, north.x2 = 16000000, north.y2 = 16000000;
  north.children.push_back(MakeLayer(60, {}));
  LayerItem across;  // from west of the view to east of it: entered
  across.block = true, across.x1 = 0, across.y1 = 2000000, across.x2 = 16000000, across.y2 = 3000000;
  Feature inView;
  inView.type = 32, inView.outline = {{0}};
  Feature outside;
  outside.type = 32, outside.outline = {{1}};
  Feature pixelBlock;  // a feature block of stored units outside the screen
  pixelBlock.type = 19, pixelBlock.bx1 = 800, pixelBlock.by1 = 800, pixelBlock.bx2 = 950, pixelBlock.by2 = 950;
  pixelBlock.children = {outside};
  Feature metreBlock;  // a metre block inside
  metreBlock.type = 19, metreBlock.metreBlock = true;
  metreBlock.bx1 = 2000000, metreBlock.by1 = 2000000, metreBlock.bx2 = 3000000, metreBlock.by2 = 3000000;
  metreBlock.children = {inView};
  Feature inside;  // point group wholly inside
  inside.type = 42, inside.cls = 5, inside.boxX = 2000000, inside.boxY = 2000000, inside.boxW = 1000,
  inside.boxH = 1000;
  inside.items = {Item{0, 0, {}, {}, {}, 1, 1}, Item{0, 0, {}, {}, {}, 2, 2}, Item{0, 0, {}, {}, {}, 3, 3}};
  Feature partly;  // straddling the east edge, sorted by x
  partly.type = 42, partly.cls = 6, partly.boxX = 10000000, partly.boxY = 5000000, partly.boxW = 40000,
  partly.boxH = 1000;
  // The third point lies east of the view (10,027,008): the rest is passed over.
  for (uint16_t dx : {100, 200, 30000, 100, 200}) partly.items.push_back(Item{0, 0, {}, {}, {}, dx, 0});
  Feature south;  // point outside
  south.type = 40, south.x = 5000000, south.y = 100000;
  across.children.push_back(MakeLayer(173, {inView, outside, pixelBlock, metreBlock, inside, partly, south}));
  c.maps[0].layers = {north, across};
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));

  MapContext map;
  View(&map, h);
  LayerInfo layer;
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(layer.code, 173);  // the northern block's layer 60 was skipped
  std::vector<FeatureInfo> got = WalkLayer(&map, &layer, CH2_FILTER_VIEW);
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].recordType, 32);
  EXPECT_EQ(got[0].boxX1, 50);
  EXPECT_EQ(got[1].recordType, 32);  // from the metre block
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(got[i].objectClass, 5);
    EXPECT_EQ(got[i].perPointTest, 0u);
  }
  EXPECT_EQ(got[5].objectClass, 6);
  EXPECT_EQ(got[5].perPointTest, 1u);
  EXPECT_EQ(got[6].x, 10000200);
  EXPECT_EQ(ch2_GetLayer(&map, &layer, 0), CH2_NO_MORE_LAYERS);

  // Without filters every feature is delivered.
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(layer.code, 173);
  EXPECT_EQ(WalkLayer(&map, &layer, 0).size(), 13u);
}

// Layer records: codes, values, masks, units of depth layers, the run of
// depth layers and the layer count with its depths.
TEST(LayerWalk, ValuesMasksUnitsAndDepthRuns)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  auto depthLayer = [](int32_t a, int32_t b, uint8_t unit) {
    LayerItem l = MakeLayer(38, {});
    l.layer.valueA = a, l.layer.valueB = b, l.layer.unitBits = unit;
    return l;
  };
  LayerItem first = MakeLayer(37, {});
  first.layer.masks = {{41, 0x80000000u, 0x1u}, {7, 0x40000000u, 0}};
  first.layer.valueA = 105, first.layer.unitBits = 1, first.layer.word1 = 0xBEEF, first.layer.second = 77;
  LayerItem deleted = MakeLayer(60, {});
  deleted.layer.deleted = true;
  c.maps[0].layers = {first,
                      depthLayer(100, 200, 0),
                      depthLayer(100, 300, 0),
                      depthLayer(0, 0, 0),
                      MakeLayer(37, {}),
                      depthLayer(60, 0, 1),
                      depthLayer(10, 0, 2),
                      depthLayer(0x7FFFFFFF, 0, 0),
                      deleted,
                      MakeLayer(61, {})};
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  View(&map, h);
  LayerInfo layer;
  std::vector<std::pair<int, int>> codeRun;
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(layer.code, 37);
  EXPECT_EQ(layer.unit, CH2_UNIT_FEET);  // a depth-layer code with unit bits 1
  EXPECT_EQ(layer.word1, 0xBEEF);
  EXPECT_EQ(layer.secondAddress, 77u);
  EXPECT_DOUBLE_EQ(layer.valueATenths, 10.5);
  EXPECT_EQ(layer.masks[41].low, 0x80000000u);
  EXPECT_EQ(layer.masks[41].high, 1u);
  EXPECT_EQ(layer.masks[7].low, 0x40000000u);
  EXPECT_EQ(layer.masks[8].low, 0u);
  EXPECT_EQ(map.layerNumber, 1);
  QMX_Status s;
  while ((s = ch2_GetLayer(&map, &layer, 0)) == QMX_SUCCESS) codeRun.push_back({layer.code, layer.depthRun});
  EXPECT_EQ(s, CH2_NO_MORE_LAYERS);
  EXPECT_EQ(codeRun,
            (std::vector<std::pair<int, int>>{{38, 1}, {38, 2}, {38, 3}, {37, 0}, {38, 1}, {38, 2}, {38, 3}, {61, 0}}));

  ASSERT_EQ(ch2_CountLayers(&map), QMX_SUCCESS);
  EXPECT_EQ(map.layerCount, 9);
  // 100 (taken once), 60 feet and 10 fathoms (both 18 m: taken once), 0
  // for the unknown value; the oldest slot keeps its start value.
  EXPECT_EQ(map.depth[0], 0x7FFFFFFE);
  EXPECT_EQ(map.depth[1], 100);
  EXPECT_EQ(map.depth[2], 18);
  EXPECT_EQ(map.depth[3], 0);
}

// A depth far below the int range in fathoms (a card's bad data) is not
// converted: the count goes on, the depths keep the good values, and the
// answer warns of bad chart data.
TEST(LayerWalk, DepthBeyondTheIntRangeIsBadChartData)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  auto depthLayer = [](int32_t a, uint8_t unit) {
    LayerItem l = MakeLayer(38, {});
    l.layer.valueA = a, l.layer.valueB = 0, l.layer.unitBits = unit;
    return l;
  };
  c.maps[0].layers = {depthLayer(20, 0),         depthLayer(INT32_MIN, 2), depthLayer(-2000000000, 2),
                      depthLayer(1500000000, 2), depthLayer(INT32_MIN, 1), depthLayer(30, 0)};
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  View(&map, h);
  EXPECT_EQ(ch2_CountLayers(&map), CH2_BAD_CHAIN);
  EXPECT_EQ(map.layerCount, 6);
  EXPECT_EQ(map.depth[0], 0x7FFFFFFE);
  EXPECT_EQ(map.depth[1], 20);
  EXPECT_EQ(map.depth[2], static_cast<int32_t>(INT32_MIN / 3.280839895));  // feet fit
  EXPECT_EQ(map.depth[3], 30);
}

TEST(LayerWalk, MaskAndStateErrors)
{
  MapContext map;
  ctk2r_InitMapContext(&map, 512, 512);
  EXPECT_EQ(ch2_IsLayerOn(&map, 200), 1);
  ch2_SetAllLayersOff(&map);
  EXPECT_EQ(ch2_IsLayerOn(&map, 200), 0);
  ch2_SetLayerOn(&map, 200);
  ch2_SetLayerOn(&map, 31);
  EXPECT_EQ(map.layerMask[6], 1u << 8);
  EXPECT_EQ(map.layerMask[0], 1u << 31);
  MapContext copy;
  ctk2r_InitMapContext(&copy, 512, 512);
  ch2_CopyLayerOnOffFlags(&copy, &map);
  ch2_SetLayerOff(&map, 200);
  EXPECT_EQ(ch2_IsLayerOn(&copy, 200), 1);
  EXPECT_EQ(ch2_IsLayerOn(&map, 200), 0);
  EXPECT_EQ(ch2_GetLayerTypeFromLayerCode(174), 2);
  EXPECT_EQ(ch2_GetLayerIDFromLayerCode(174), 172);

  LayerInfo layer{};
  FeatureInfo f{};
  layer.iteration = CH2_ITER_NONE;
  EXPECT_EQ(ch2_GetFeature(&map, &layer, &f, 0), CH2_ERR_NO_LAYER);
  f.recordType = 32;
  RelationBatch batch;
  EXPECT_EQ(ch2_GetRelationData(0, &f, &batch, 1), CH2_ERR_NOT_RELATION);
}

TEST(FeatureWalk, RelationEntriesInBatchesOf128)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  Feature relation;
  relation.type = 54;
  for (uint32_t i = 0; i < 130; ++i) relation.relations.push_back({static_cast<uint8_t>(i), 1000 + i});
  c.maps[0].layers.push_back(MakeLayer(52, {relation}));
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  View(&map, h);
  LayerInfo layer;
  FeatureInfo f{};
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);
  EXPECT_EQ(f.relationLength, 650);
  RelationBatch batch;
  EXPECT_EQ(ch2_GetRelationData(0, &f, &batch, 1), CH2_MORE_FOLLOWS);
  EXPECT_EQ(batch.count, 128u);
  EXPECT_EQ(batch.entry[127].address, 1127u);
  EXPECT_EQ(ch2_GetRelationData(0, &f, &batch, 0), QMX_SUCCESS);
  EXPECT_EQ(batch.count, 2u);
  EXPECT_EQ(batch.entry[1].address, 1129u);
}

// Card data that would send the walks backwards or past their records:
// backward skip addresses, a first-feature address outside the file, and
// attribute or segment counts beyond the record end the walk without
// looping, and mark the cursor.
TEST(FeatureWalk, HostileSkipsAndCountsEndTheWalk)
{
  chartwriter::ContentChart c;
  c.maps.push_back(SquareMap());
  c.segments = {{{150, 150}, {160, 160}}};
  Feature line;
  line.type = 32, line.outline = {{0}};
  Feature backward;  // a feature block outside the view that skips backwards
  backward.type = 19, backward.bx1 = 900, backward.by1 = 900, backward.bx2 = 950, backward.by2 = 950;
  backward.skipOverride = 3;
  backward.children = {line};
  LayerItem blockBack;
  blockBack.block = true, blockBack.x1 = 0, blockBack.y1 = 14000000, blockBack.x2 = 1, blockBack.y2 = 15000000;
  blockBack.skipOverride = 5;
  c.maps[0].layers = {MakeLayer(173, {line, backward, line}), blockBack, MakeLayer(60, {line})};
  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
  MapHeader h = contenttest::LoadChart(bytes);
  MapContext map;
  View(&map, h);
  LayerInfo layer;
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(WalkLayer(&map, &layer, CH2_FILTER_VIEW).size(), 1u);
  EXPECT_EQ(map.cursor.fault, 1u);
  EXPECT_EQ(ch2_GetLayer(&map, &layer, 0), CH2_NO_MORE_LAYERS);

  // A layer whose features lie beyond the file; a line whose attribute
  // count runs past its record.
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  layer.firstFeature = 0x7FFFFFF0;
  EXPECT_EQ(WalkLayer(&map, &layer, 0).size(), 0u);

  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  FeatureInfo f{};
  ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);
  uint32_t attrCount = f.attributeAddress - 2;
  bytes[attrCount] = 0xF0;
  bytes[attrCount + 1] = 0xFF;
  h = contenttest::LoadChart(bytes);
  View(&map, h);
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  EXPECT_EQ(WalkLayer(&map, &layer, 0).size(), 2u);  // the first line is passed over
  EXPECT_EQ(map.cursor.fault, 1u);
}
