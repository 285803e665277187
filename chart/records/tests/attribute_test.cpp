// Attributes: value encodings with their kinds, units and special values,
// display-control lists, the iteration over a written feature's present
// attributes, the look-up of one attribute, and the built-in tables.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/records/ch2_attr.h"
#include "chart/tests/content_test_util.h"

using chartwriter::Bytes;

namespace {

// Decodes one value stored at offset 16 of a small image served as chart 0.
QMX_Status DecodeValue(const std::vector<uint8_t> &value, uint16_t code, AttributeInfo *info,
                       uint8_t layerUnit = CH2_UNIT_NONE, uint8_t zoomByte = 0x0F)
{
  std::vector<uint8_t> image(16, 0);
  image.insert(image.end(), value.begin(), value.end());
  // Zero bytes after the value give a decode that reads further than a one-byte input somewhere to
  // land inside the image.
  image.resize(image.size() + 16, 0);
  LoadAsBaseMap(image);
  FeatureInfo f{};
  f.unit = layerUnit;
  f.lowZoom = zoomByte >> 4;
  f.highZoom = zoomByte & 15;
  RecordContext r;
  // Position 16 is the first byte of the value, right behind the zero prefix, so the two numbers
  // must change together.
  SetRecordContext(&r, 0, 16);
  // Callers reuse one AttributeInfo for many decodes. Filling it with 0xAA first means an expected
  // field must have been written by this call and cannot be left over from the one before.
  std::memset(info, 0xAA, sizeof *info);
  return GetAttributeIntoAttributeInfo(&r, &f, 0, code, info);
}

}  // namespace

TEST(AttributeValues, EncodingsKindsAndSpecialValues)
{
  AttributeInfo a;
  // The stored integer is divided by the attribute's divisor: -150 / 100 = -1.5. With no layer
  // unit given, the unit falls back to the attribute's own, here metres.
  EXPECT_EQ(DecodeValue(Bytes().s32(-150).b, 143, &a), QMX_SUCCESS);  // VALSOU, M, /100
  EXPECT_EQ(a.kind, CH2_KIND_REAL);
  EXPECT_DOUBLE_EQ(a.real, -1.5);
  EXPECT_EQ(a.unit, CH2_UNIT_METRES);
  // A unit set on the layer takes precedence over the attribute's default.
  EXPECT_EQ(DecodeValue(Bytes().s32(-150).b, 143, &a, CH2_UNIT_FATHOMS), QMX_SUCCESS);
  EXPECT_EQ(a.unit, CH2_UNIT_FATHOMS);
  // The two highest signed 32-bit values are reserved as markers, so they come back as a status
  // and not as a depth.
  EXPECT_EQ(DecodeValue(Bytes().s32(0x7FFFFFFE).b, 143, &a), CH2_VALUE_NOT_AVAILABLE);
  EXPECT_EQ(DecodeValue(Bytes().s32(0x7FFFFFFF).b, 143, &a), CH2_VALUE_UNKNOWN);

  // The 16-bit unsigned form works alike: 125 / 10 = 12.5, with 0xFFFE as the marker for not
  // available.
  EXPECT_EQ(DecodeValue(Bytes().u16(125).b, 4, &a, CH2_UNIT_FEET), QMX_SUCCESS);  // BURDEP, J, /10
  EXPECT_DOUBLE_EQ(a.real, 12.5);
  EXPECT_EQ(a.unit, CH2_UNIT_FEET);
  EXPECT_EQ(DecodeValue(Bytes().u16(0xFFFE).b, 4, &a), CH2_VALUE_NOT_AVAILABLE);

  // The first byte is the count and the list members follow. The count lands in value, the members
  // in content without it.
  EXPECT_EQ(DecodeValue({3, 1, 3, 11}, 72, &a), QMX_SUCCESS);  // COLOUR, L
  EXPECT_EQ(a.kind, CH2_KIND_ENUM_LIST);
  EXPECT_EQ(a.value, 3u);
  EXPECT_EQ(a.content.bytes[0], 1);
  EXPECT_EQ(a.content.bytes[1], 3);
  EXPECT_EQ(a.content.bytes[2], 11);
  EXPECT_EQ(ch2_GetAttributeEnumTextCode(72, 3), 805u);
  EXPECT_STREQ(ch2_GetAttributeEnumText(72, 3), "Red");

  // Text id 1 stands for an unknown text. The kind is still filled in, so a caller can tell what
  // was unknown. Other ids are handed back as they are, without fetching the text.
  EXPECT_EQ(DecodeValue(Bytes().u16(1).b, 109, &a), CH2_VALUE_UNKNOWN);  // OBJNAM, T
  EXPECT_EQ(a.kind, CH2_KIND_TEXT_ID);
  EXPECT_EQ(DecodeValue(Bytes().u16(4711).b, 109, &a), QMX_SUCCESS);
  EXPECT_EQ(a.value, 4711u);

  EXPECT_EQ(DecodeValue({5, 'A', 'B', 'C', 'D', 'E'}, 80, &a), QMX_SUCCESS);  // DATEND, A
  EXPECT_EQ(a.kind, CH2_KIND_STRING);
  // The buffer held 0xAA before the call, so the comparison also needs a terminating zero behind
  // the five letters.
  EXPECT_STREQ(reinterpret_cast<const char *>(a.content.bytes), "ABCDE");
  // In the length byte 255 and 254 are markers, not lengths, and no text follows them.
  EXPECT_EQ(DecodeValue({255}, 80, &a), CH2_VALUE_UNKNOWN);
  EXPECT_EQ(DecodeValue({254}, 80, &a), CH2_VALUE_NOT_AVAILABLE);

  EXPECT_EQ(DecodeValue({2}, 2, &a), QMX_SUCCESS);  // BOYSHP, E
  EXPECT_EQ(a.kind, CH2_KIND_ENUM);
  EXPECT_EQ(a.value, 2u);
  EXPECT_EQ(DecodeValue(Bytes().u16(1234).b, 168, &a), QMX_SUCCESS);  // grnend, N
  EXPECT_EQ(a.kind, CH2_KIND_SIGNED);
  EXPECT_EQ(a.value, 1234u);
  EXPECT_EQ(DecodeValue(Bytes().u32(70000).b, 191, &a), QMX_SUCCESS);  // uniqid, P
  EXPECT_EQ(a.kind, CH2_KIND_UNSIGNED);
  EXPECT_EQ(a.value, 70000u);
  EXPECT_EQ(DecodeValue(Bytes().u32(0xFFFFFFFE).b, 85, &a), CH2_VALUE_NOT_AVAILABLE);  // ELEVAT, K
  // A negative number passes through the unsigned value field, so a reader has to cast it back to
  // int32_t to see -7.
  EXPECT_EQ(DecodeValue(Bytes().s32(-7).b, 215, &a), QMX_SUCCESS);                     // ofsetx, I
  EXPECT_EQ(static_cast<int32_t>(a.value), -7);
  // For 16-bit signed values the marker is the highest value of that width, 0x7FFF.
  EXPECT_EQ(DecodeValue(Bytes().u16(0x7FFF).b, 137, &a), CH2_VALUE_UNKNOWN);  // VALACM, H

  // A letter that is not decoded gives an error and also sets the kind to none, so stale content
  // cannot be mistaken for a value.
  EXPECT_EQ(DecodeValue({1, 2}, 182, &a), CH2_ERR_ATTR_LETTER);  // realen, F: not read
  EXPECT_EQ(a.kind, CH2_KIND_NONE);
  // Code 0 is accepted as a code but has no usable letter, while 300 is refused as a code, hence
  // the two different errors.
  EXPECT_EQ(DecodeValue({1}, 0, &a), CH2_ERR_ATTR_LETTER);
  EXPECT_EQ(DecodeValue({1}, 300, &a), CH2_ERR_ATTR_CODE);
}

// Zoom byte 0x35: three entries, a stored FF repeats the one before; a
// range that runs backwards counts one entry, a longer one at most 16.
TEST(AttributeValues, DisplayControlLists)
{
  AttributeInfo a;
  // Levels 3 to 5 need 5 - 3 + 1 = 3 entries. The first takes five bytes (0xB5, the word 0x3A05,
  // 7, 8), the single 0xFF copies it as the second, and the last five bytes are the third.
  std::vector<uint8_t> v = Bytes().u8(0xB5).u16(0x3A05).u8(7).u8(8).u8(0xFF).u8(0x12).u16(0x0001).u8(1).u8(2).b;
  ASSERT_EQ(DecodeValue(v, 164, &a, 0, 0x35), QMX_SUCCESS);
  EXPECT_EQ(a.kind, CH2_KIND_DISPLAY);
  EXPECT_EQ(a.value, 3u);
  EXPECT_EQ(a.content.entries[1].word, 0x3A05u);
  EXPECT_EQ(a.content.entries[1].g, 7);
  EXPECT_EQ(a.content.entries[2].first, 0x12);
  uint8_t pa, pb, pc, pd, pg, ph;
  uint16_t pe, pf;
  ch2_DecodeAttributeDisplayControl(&a.content.entries[0], &pa, &pb, &pc, &pd, &pe, &pf, &pg, &ph);
  EXPECT_EQ(pa, 1);  // bits 5-6 of 0xB5
  EXPECT_EQ(pb, 5);
  EXPECT_EQ(pc, 1);
  EXPECT_EQ(pd, 1);
  // 0x3A05 splits as 0x1D * 512 + 5, which gives the upper part in pe and the lower part in pf.
  EXPECT_EQ(pe, 0x1D);  // bits 9-13 of 0x3A05
  EXPECT_EQ(pf, 0x005);
  EXPECT_EQ(pg, 7);
  EXPECT_EQ(ph, 8);

  FeatureInfo f{};
  // Here 3 - 7 + 1 would be -3, and the count is held at one.
  f.lowZoom = 7, f.highZoom = 3;
  EXPECT_EQ(ch2_DisplayControlCount(&f), 1u);
  f.lowZoom = 0, f.highZoom = 15;
  EXPECT_EQ(ch2_DisplayControlCount(&f), 16u);
}

// A wreck written with five present attributes: the iteration gives them in
// slot order with their statuses; the look-up of one skips the others by
// their letters; a slot without a code and an undecodable letter stop.
TEST(AttributeIteration, WrittenFeatureInSlotOrder)
{
  // WRECKS list: 0 uniqid (P), 1 CATWRK (E), 8 OBJNAM (T), 10 SOUACC (J), 13 VALSOU (M).
  uint32_t mask = 1u << 31 | 1u << 30 | 1u << 23 | 1u << 21 | 1u << 18;
  // Slot n of the attribute list is bit 31 - n of the mask, so slot 0 is the top bit and slot 13
  // is bit 18. Values are stored without codes, and only the mask tells which attribute each one
  // belongs to.
  chartwriter::Feature wreck;
  wreck.type = 40, wreck.cls = 159, wreck.x = 1000, wreck.y = 1000;
  // The bytes must follow slot order and letter widths: 4 for uniqid, 1 for CATWRK, 2 for OBJNAM,
  // 2 for SOUACC and 4 for VALSOU. The OBJNAM id of 1 is the unknown marker.
  wreck.attrs = Bytes().u32(12345).u8(2).u16(1).u16(15).s32(-150).b;
  chartwriter::Feature odd = wreck;  // a present slot 21 beyond the list (20 entries)
  odd.cls = 159;
  chartwriter::ContentChart c;
  c.maps.push_back({{0, 0, 1000 * 16384, 1000 * 16384, 1000, 1000}, {}});
  chartwriter::LayerItem item;
  item.layer.code = 176;
  item.layer.masks = {{159, mask, 0}};
  item.layer.features = {wreck};
  chartwriter::LayerItem second;
  second.layer.code = 177;
  // Bit 10 is slot 31 - 10 = 21, for which class 159 has no attribute code. Slot 0 stays valid, so
  // the walk gets one good value before it meets the bad slot.
  second.layer.masks = {{159, 1u << 31 | 1u << 10, 0}};
  second.layer.features = {odd};
  c.maps[0].layers = {item, second};
  MapHeader h = contenttest::LoadChart(chartwriter::BuildContentChart(c));
  MapContext map;
  chartview::SetView(&map, h, 14, 0, 0, 512, 512, 5);
  LayerInfo layer;
  FeatureInfo f{};
  // The last argument is 1 to start the layer walk and 0 to go on with it. A feature can be read
  // only once its layer is loaded.
  ASSERT_EQ(ch2_GetLayer(&map, &layer, 1), QMX_SUCCESS);
  ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);

  struct Step {
    QMX_Status status;
    uint16_t code;
  } steps[] = {{QMX_SUCCESS, 191}, {QMX_SUCCESS, 70},  {CH2_VALUE_UNKNOWN, 109},
               {QMX_SUCCESS, 130}, {QMX_SUCCESS, 143}, {CH2_NO_MORE_ATTRIBUTES, 0}};
  AttributeInfo a;
  int first = 1;
  for (const Step &s : steps) {
    // The flag is 1 for the first call and 0 afterwards, since the position in the attribute bytes
    // is kept between calls.
    QMX_Status got = ch2_GetAttribute(&map, &f, &a, first);
    first = 0;
    EXPECT_EQ(got, s.status);
    // The closing step has code 0 because the end of the walk delivers no attribute, so only its
    // status is compared.
    if (s.code != 0) {
      EXPECT_EQ(a.code, s.code);
    }
  }
  // The call that reported the end left the last decoded value in place.
  EXPECT_DOUBLE_EQ(a.real, -1.5);
  // Passing 1 again restarts from the first slot, even after the walk has run out.
  EXPECT_EQ(ch2_GetAttribute(&map, &f, &a, 1), QMX_SUCCESS);
  EXPECT_EQ(a.value, 12345u);

  // To reach SOUACC the look-up steps over uniqid, CATWRK and OBJNAM, 4 + 1 + 2 = 7 bytes, and
  // reads 15 / 10 = 1.5. A wrong width for one letter would shift every value behind it.
  EXPECT_EQ(ch2_GetSpecificAttribute(&map, &f, &a, 130), QMX_SUCCESS);  // third present
  EXPECT_DOUBLE_EQ(a.real, 1.5);
  EXPECT_EQ(ch2_GetSpecificAttribute(&map, &f, &a, 143), QMX_SUCCESS);
  EXPECT_DOUBLE_EQ(a.real, -1.5);
  EXPECT_EQ(ch2_GetSpecificAttribute(&map, &f, &a, 90), CH2_ATTRIBUTE_ABSENT);  // HEIGHT not present
  EXPECT_EQ(ch2_GetSpecificAttribute(&map, &f, &a, 72), CH2_ATTRIBUTE_ABSENT);  // not in the list
  // A feature with no attribute bytes has a status of its own, distinct from one that has
  // attributes but not the requested one.
  FeatureInfo bare = f;
  bare.attributeLength = 0;
  EXPECT_EQ(ch2_GetSpecificAttribute(&map, &bare, &a, 143), CH2_NO_ATTRIBUTES);

  ASSERT_EQ(ch2_GetLayer(&map, &layer, 0), QMX_SUCCESS);
  ASSERT_EQ(ch2_GetFeature(&map, &layer, &f, 0), QMX_SUCCESS);
  EXPECT_EQ(ch2_GetAttribute(&map, &f, &a, 1), QMX_SUCCESS);
  // The bad slot is reported once and then passed, so a caller that carries on reaches the end and
  // does not meet the same error for ever.
  EXPECT_EQ(ch2_GetAttribute(&map, &f, &a, 0), CH2_ERR_ATTR_SLOT);  // slot 21: no code
  EXPECT_EQ(ch2_GetAttribute(&map, &f, &a, 0), CH2_NO_MORE_ATTRIBUTES);
}

TEST(AttributeTables, LookupsByCodeAndAcronym)
{
  EXPECT_EQ(ch2_GetAttributeStorageType(143), 'M');
  EXPECT_EQ(ch2_GetAttributeStorageType(300), 0);
  int16_t divisor = 0;
  uint8_t units[2];
  // The return value is 0 on success and -1 for a code without details. An attribute can carry two
  // units.
  EXPECT_EQ(ch2_GetAttributeDetailsFromAttributeCode(114, &divisor, units), 0);  // POSACC
  EXPECT_EQ(divisor, 10);
  EXPECT_EQ(units[0], 11);
  EXPECT_EQ(units[1], 3);
  EXPECT_EQ(ch2_GetAttributeDetailsFromAttributeCode(0, &divisor, units), -1);
  EXPECT_EQ(GetAttributeCodeNumberFromText("VALSOU"), 143);
  EXPECT_EQ(GetAttributeCodeNumberFromText("atrb1"), 193);
  EXPECT_EQ(GetAttributeArrayOffsetFromAttributeCode(257), 257);
  // Exactly six characters are taken from the pointer, so the check does not rely on a terminator
  // after the acronym.
  EXPECT_EQ(std::string(ch2_GetAttributeCodeTextPointer(129), 6), "SIGSEQ");
  EXPECT_EQ(ch2_GetAttributeDefaultUnits(129), 10);

  EXPECT_STREQ(ch2_GetAttributeEnumText(2, 2), "Can (cylindrical)");
  // The special values 254 and 255 have texts of their own, but a value without a text gives a
  // null pointer that callers must test for.
  EXPECT_STREQ(ch2_GetAttributeEnumText(2, 254), "Data not available");
  EXPECT_STREQ(ch2_GetAttributeEnumText(2, 255), "Unknown");
  EXPECT_EQ(ch2_GetAttributeEnumText(2, 0), nullptr);
  EXPECT_STREQ(ch2_GetAttributeEnumText(1, 7), "Buoyant beacon");
  EXPECT_EQ(ch2_GetAttributeEnumTextCode(143, 3), 0u);  // not an enumeration

  // Classes: acronyms, class bytes of the swapped rows, layers, lists.
  EXPECT_EQ(GetS57CodeNumberFromText("WRECKS"), 159);
  EXPECT_EQ(GetS57CodeNumberFromText("C_AGGR"), 21);
  EXPECT_EQ(GetS57CodeNumberFromText("SPRING"), 135);
  // An acronym that is not found gives 0, which is why 0 cannot serve as a real class number.
  EXPECT_EQ(GetS57CodeNumberFromText("NOSUCH"), 0);
  EXPECT_EQ(GetS57CodeLayerNumberFromText("ACHARE", 2), 14);
  EXPECT_EQ(GetS57CodeLayerNumberFromText("LNDARE", 2), 62);
  uint8_t cls, lay;
  EXPECT_EQ(GetS57CodeAndLayerFromText("SOUNDG", &cls, &lay), 1);
  EXPECT_EQ(cls, 136);
  EXPECT_EQ(lay, 140);
  // On failure the class is set to 0, which shows here because cls still held 136 from the call
  // before.
  EXPECT_EQ(GetS57CodeAndLayerFromText("XXXXXX", &cls, &lay), 0);
  EXPECT_EQ(cls, 0);
  EXPECT_EQ(ch2_GetS57CodeLayerNumberFromNumber(42), 36);
  EXPECT_EQ(ch2_PositionOfAttributeInList(42, 149), 2);  // DEPCNT: VERDAT
  // Absence is -1 because 0 is a valid position, as the first slot of class 159 shows below.
  EXPECT_EQ(ch2_PositionOfAttributeInList(42, 72), -1);
  EXPECT_EQ(IsAttributeValidForS57Code(1, 7), 1);
  EXPECT_EQ(ch2_AttributeAtPositionForS57(159, 0), 191);
  EXPECT_EQ(ch2_AttributeAtPositionForS57(159, 20), 194);
  // The presence mask has two 32-bit words, so slots run from 0 to 63 and 64 gives no code.
  EXPECT_EQ(ch2_AttributeAtPositionForS57(159, 64), 0);
  EXPECT_EQ(std::string(ch2_GetS57CodeTextPointer(74)->acronym, 6), "LNDARE");

  // Class texts; codes outside the classes give the unknown entry.
  EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(0), "Invalid feature");
  EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(0), "A feature with no information");
  EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(1), "Anchorage area");
  EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(1), "An area in which vessels anchor or may anchor.");
  EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(217), "Valley bottom");
  // The class numbers have gaps, so a code below the highest class, 217, can still be unknown.
  for (int c : {160, 178, 179, 199, 218, 255}) {
    EXPECT_STREQ(ch2_GetS57CodeTextShortDescription(static_cast<uint8_t>(c)), "UNKNOWN S57 CODE") << c;
    EXPECT_STREQ(ch2_GetS57CodeTextDetailedDescription(static_cast<uint8_t>(c)), "UNKNOWN S57 CODE") << c;
  }

  // Layers and the drawing order.
  EXPECT_STREQ(ch2_GetLayerTextDescription(0), "ILLEGAL Point");
  EXPECT_STREQ(ch2_GetLayerTextDescription(38), "Depth");
  EXPECT_STREQ(ch2_GetLayerTextDescription(140), "Spot Sounding");
  // Unlike the class texts, a layer without a description gives a null pointer and no placeholder
  // text.
  EXPECT_EQ(ch2_GetLayerTextDescription(141), nullptr);
  EXPECT_EQ(ch2_GetLayerTextDescription(36), nullptr);
  EXPECT_EQ(GetLayerOrderS57(0), 55);
  EXPECT_EQ(GetLayerOrderS57(100), 188);
  // Index 100 still has an order, while 101 is answered with 0.
  EXPECT_EQ(GetLayerOrderS57(101), 0);
  EXPECT_STREQ(ch2_GetResourceTextSystem(0), "ERROR TEXT (ENGLISH)");
  EXPECT_STREQ(ch2_GetResourceTextSystem(2778), "Unknown code");
  EXPECT_EQ(ch2_GetResourceTextSystem(2780), nullptr);
}
