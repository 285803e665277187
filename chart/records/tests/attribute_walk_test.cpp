// Attributes written by the chart writer from values and read back by the
// walk: random values of every letter a light and a wreck carry, in a layer
// whose masks the writer made, decode to what was written.
#include <gtest/gtest.h>

#include <random>

#include "chart/tests/chart_writer_attributes.h"
#include "chart/tests/content_test_util.h"

using chartwriter::AttrValue;

TEST(AttributeWalk, RandomValuesRoundTripThroughWrittenFeatures)
{
  // The fixed seed gives the same features on each run, so a failure can be repeated.
  std::mt19937 rng(4242);
  const uint8_t classes[2] = {71, 159};  // LIGHTS, WRECKS: one class per layer
  // The first index is the layer's place in the chart, and the read loop counts layers the same
  // way. Writing and reading order must therefore agree.
  std::vector<std::vector<AttrValue>> written[2];
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 1000 * 16384, 1000 * 16384, 1000, 1000}, {}});
  for (int l = 0; l < 2; ++l) {
    uint8_t cls = classes[l];
    chartwriter::LayerItem item;
    item.layer.code = static_cast<uint8_t>(l == 0 ? 88 : 176);
    uint32_t low = 0, high = 0;
    // Every feature of a layer carries the same attributes (the mask is per class).
    std::vector<uint16_t> codes;
    // Walking the slots upwards puts the codes in slot order, the order in which the iteration is
    // expected to return them. The list ends at the first slot without a code, or at the 64 slots
    // the mask can hold.
    for (int32_t slot = 0; slot < 64; ++slot) {
      uint16_t code = ch2_AttributeAtPositionForS57(cls, slot);
      if (code == 0) break;
      if (rng() % 3 != 0) codes.push_back(code);
    }
    for (int f = 0; f < 30; ++f) {
      std::vector<AttrValue> values;
      for (uint16_t code : codes) {
        char letter = ch2_GetAttributeStorageType(code);
        AttrValue v;
        v.code = code;
        // About one value in ten becomes unknown and one in ten not available. Letters N and D are
        // left out of this and always get a real value.
        int r = static_cast<int>(rng() % 10);
        if (r == 0 && letter != 'N' && letter != 'D')
          v.special = AttrValue::UNKNOWN;
        else if (r == 1 && letter != 'N' && letter != 'D')
          v.special = AttrValue::NOT_AVAILABLE;
        else if (letter == 'A' || letter == 'S' || letter == 'L') {
          // Lengths run from 0 to 11, so empty texts and lists are covered and the length byte
          // stays clear of its markers.
          size_t n = rng() % 12;
          for (size_t i = 0; i < n; ++i) v.bytes.push_back(static_cast<uint8_t>('a' + rng() % 26));
        } else if (letter == 'D') {
          // Zoom byte 0x0F asks for 16 entries. About half of those after the first copy their
          // predecessor, to exercise repeated entries, and the first byte stays below 254 so that
          // it cannot look like the 0xFF repeat mark.
          for (int i = 0; i < 16; ++i) {
            if (i > 0 && rng() % 2)
              v.entries.push_back(v.entries.back());
            else
              v.entries.push_back({static_cast<uint8_t>(rng() % 254), static_cast<uint32_t>(rng() % 65536),
                                   static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())});
          }
        } else {
          // The range 3 to 252 fits in one byte and avoids the marker values 254 and 255 as well
          // as the text id 1.
          v.integer = 3 + static_cast<int64_t>(rng() % 250);
        }
        values.push_back(v);
      }
      chartwriter::Feature feature;
      feature.type = 40, feature.cls = cls, feature.zoom = 0x0F, feature.x = 100000 + f, feature.y = 100000;
      chartwriter::MaskEntry mask;
      feature.attrs = chartwriter::EncodeAttributes(cls, values, &mask);
      // Each feature overwrites the same pair. That is sound because all features of the layer
      // carry the same codes and so yield the same mask.
      low = mask.low, high = mask.high;
      item.layer.features.push_back(feature);
      written[l].push_back(values);
    }
    item.layer.masks = {{cls, low, high}};
    c.maps[0].layers.push_back(item);
  }
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  chartview::SetView(&map, h, 14, 0, 0, 512, 512, 5);
  LayerInfo layer;
  FeatureInfo f{};
  AttributeInfo a;
  int l = 0;
  for (QMX_Status s = ch2_GetLayer(&map, &layer, 1); s == QMX_SUCCESS; s = ch2_GetLayer(&map, &layer, 0), ++l) {
    for (size_t k = 0; k < written[l].size(); ++k) {
      ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);
      // The iteration, in slot order, gives the written values.
      int first = 1;
      for (const AttrValue &v : written[l][k]) {
        QMX_Status got = ch2_GetAttribute(&map, &f, &a, first);
        first = 0;
        // The code is compared before the status, since a walk that is out of step would make the
        // value checks below meaningless.
        ASSERT_EQ(a.code, v.code);
        if (v.special == AttrValue::UNKNOWN) {
          EXPECT_EQ(got, CH2_VALUE_UNKNOWN) << v.code;
          continue;
        }
        if (v.special == AttrValue::NOT_AVAILABLE) {
          EXPECT_EQ(got, CH2_VALUE_NOT_AVAILABLE) << v.code;
          continue;
        }
        ASSERT_EQ(got, QMX_SUCCESS) << v.code;
        char letter = ch2_GetAttributeStorageType(v.code);
        int16_t divisor = 0;
        uint8_t units[2];
        ch2_GetAttributeDetailsFromAttributeCode(v.code, &divisor, units);
        switch (a.kind) {
        case CH2_KIND_STRING:
        case CH2_KIND_ENUM_LIST:
          // For texts and lists value holds the length, which bounds the bytes compared.
          EXPECT_EQ(std::vector<uint8_t>(a.content.bytes, a.content.bytes + a.value), v.bytes) << v.code;
          break;
        case CH2_KIND_REAL:
          // A divisor of 0 means no scaling, so it is replaced by 1 here.
          EXPECT_DOUBLE_EQ(a.real, static_cast<double>(v.integer) / (divisor ? divisor : 1)) << v.code;
          break;
        case CH2_KIND_DISPLAY:
          ASSERT_EQ(a.value, 16u);
          for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(a.content.entries[i].first, v.entries[i].first);
            EXPECT_EQ(a.content.entries[i].word, v.entries[i].word);
            EXPECT_EQ(a.content.entries[i].h, v.entries[i].h);
          }
          break;
        default: {
          // Some integer letters are scaled as well, but in whole numbers: a stored 125 with
          // divisor 10 is expected as 12, the remainder being dropped.
          bool divided = std::string("INOP").find(letter) != std::string::npos && divisor > 0;
          EXPECT_EQ(static_cast<int64_t>(a.value), divided ? v.integer / divisor : v.integer)
              << v.code << " " << letter;
        }
        }
      }
      EXPECT_EQ(ch2_GetAttribute(&map, &f, &a, 0), CH2_NO_MORE_ATTRIBUTES);
      // The look-up of the last value passes over all the others.
      if (!written[l][k].empty()) {
        const AttrValue &last = written[l][k].back();
        QMX_Status got = ch2_GetSpecificAttribute(&map, &f, &a, last.code);
        EXPECT_EQ(a.code, last.code);
        // The last value may have been written as a special one, so its two statuses count as
        // found too.
        EXPECT_TRUE(got == QMX_SUCCESS || got == CH2_VALUE_UNKNOWN || got == CH2_VALUE_NOT_AVAILABLE);
      }
    }
  }
  // Without this count a chart whose layers failed to load would pass with nothing compared.
  EXPECT_EQ(l, 2);
}
