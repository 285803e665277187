// Port-guide data: description fields by name and in order, long texts cut
// to their slots, external file names (refusing names that leave their
// directory) and port-guide objects in batches of ten.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/ports/sx_guide.h"
#include "chart/tests/sx_fixture.h"

namespace {

using chartwriter::Bytes;

// Item ids: 6 port-guide objects (code 15), 7 file names (16), 8 and 9 the
// description items 300 and 301.
sxwriter::Database GuideDatabase()
{
  sxwriter::Database db = Catalogue();
  // Both languages get their tokens in step, because a token id must mean the same word in each. A
  // token added to one alone would shift the ids after it.
  for (auto [en, it] : {std::pair{"Berths", "Posti"},
                        {"Depth", "Fondale"},
                        {"Id", "Id"},
                        {"Scaled", "Scalato"},
                        {"Yes", "Si"},
                        {"No", "No"}}) {
    db.languages[0].tokens.push_back(en);
    db.languages[1].tokens.push_back(it);
  }
  // Tokens: 7 Tel., 9 Berths, 10 Depth, 11 Id, 12 Scaled, 13 Yes, 14 No.
  db.extra.push_back(sxwriter::ItemCodes({{13, 4}, {15, 6}, {16, 7}, {300, 8}, {301, 9}, {302, 10}}));
  // A field gives its type, a format byte, the token of its name and, for a choice, the tokens of
  // its answers. The records below carry values only, so their bytes must follow this order
  // exactly.
  db.extra.push_back(sxwriter::Descriptions({
      {300, {{1, 0, 7, {}}, {2, 0x22, 12, {}}, {2, 1, 9, {}}}},
      {301, {{2, 0x83, 10, {}}, {0, 0, 13, {13, 14}}, {4, 2, 11, {}}}},
      {302, {{3, 1, 9, {}}}},
  }));
  // Records are packed without padding, so a field is reached by stepping over the ones before it.
  // The first holds a length byte, 200 characters, four bytes for Scaled and two for Berths. The
  // second holds a count of 3 with three 16-bit values, one choice byte and a four-byte
  // identifier.
  Bytes first, second, third;
  first.u8(200);
  for (int k = 0; k < 200; ++k) first.u8('0' + k % 10);
  first.u32(125).u16(40);
  second.u8(3).u16(5).u16(0xFFFE).u16(0x7FFF).u8(2).u32(123456);
  third.u16(1);
  db.extra.push_back(sxwriter::DescriptionTable(300, {first.b}));
  db.extra.push_back(sxwriter::DescriptionTable(301, {second.b}));
  db.extra.push_back(sxwriter::DescriptionTable(302, {third.b}));
  db.extra.push_back(sxwriter::FileNames(
      {"HARBOUR.pp", "HARBOUR.krm", "page1.htm", "page2.htm", "photo.jpg", "../etc/passwd", std::string(200, 'a')}));
  // An object is a file number and an identifier: the three belong to file 1, HARBOUR.pp, and the
  // twenty to file 2, HARBOUR.krm. Three and twenty make batches of ten cross from one class to
  // the other.
  std::vector<sxwriter::GuideObject> three, twenty;
  for (uint32_t k = 0; k < 3; ++k) three.push_back({1, 1000 + k});
  for (uint32_t k = 0; k < 20; ++k) twenty.push_back({2, 2000 + k});
  db.extra.push_back(sxwriter::GuideObjects({{{215, three}, {214, twenty}}, {}}));

  // File entries are 4 bytes each after a 12-byte header and count from 1, so file 3 is at 12 + 4
  // * 2 = 20.
  auto fileEntry = [](uint32_t n) { return 12 + 4 * (n - 1); };
  db.sites.push_back(PortSite("GUIDED", 0, 0));
  // Each pair is an item id and the offset of its data, where 0 means listed without data. The
  // three file entries are mixed with other items, so a walk over the files has to pass over what
  // lies between them.
  db.sites[0].services = {{8, 12}, {7, fileEntry(3)}, {1, 0}, {9, 12}, {7, fileEntry(4)}, {6, 12}, {7, fileEntry(5)}};
  db.sites.push_back(PortSite("PLAIN", 1, 0));
  db.sites[1].services = {{1, 0}};
  db.sites.push_back(PortSite("CRAFTED", 2, 0));
  // Offset 16 is the second guide-object block, which is empty.
  db.sites[2].services = {{7, fileEntry(6)}, {6, 16}};
  db.sites.push_back(PortSite("ONLY SECOND", 3, 0));
  db.sites[3].services = {{8, 0}, {9, 12}};
  db.sites.push_back(PortSite("BAD FIELD", 4, 0));
  db.sites[4].services = {{10, 12}, {7, fileEntry(7)}};
  return db;
}

std::string Text(const OtherDataInfo &info, int slot) { return reinterpret_cast<const char *>(info.values[slot]); }

// Copies the first four bytes of the slot, so the slot needs no particular alignment. It fits the
// integer, unsigned and identifier values.
int32_t Int(const OtherDataInfo &info, int slot)
{
  int32_t v;
  std::memcpy(&v, info.values[slot], 4);
  return v;
}

// A double is stored as two 32-bit words with the high word first, whatever the byte order of the
// machine. For 12.5 the words are 0x40290000 and 0, joined to 0x4029000000000000.
double Double(const OtherDataInfo &info, int slot)
{
  uint32_t w[2];
  std::memcpy(w, info.values[slot], 8);
  uint64_t bits = uint64_t{w[0]} << 32 | w[1];
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Each test gets a newly bound database with language 1 set, so a test may change the language or
// leave a walk half done without touching the others.
class SxGuide : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_EQ(BindAsFile(&ctx_, GuideDatabase()), QMX_SUCCESS);
    ASSERT_EQ(sx_SetLanguage(&ctx_, 1), QMX_SUCCESS);
  }
  SerrindexContext ctx_;
  OtherDataInfo info_;
};

}  // namespace

TEST_F(SxGuide, FieldsByName)
{
  ASSERT_EQ(sx_GetOtherDataByName(&ctx_, 1, "Tel.", &info_), QMX_SUCCESS);
  EXPECT_STREQ(info_.name, "Tel.");
  EXPECT_EQ(info_.valueType, SX_VALUE_TEXT);
  EXPECT_EQ(info_.valueCount, 1);
  // 200 characters on the card, 127 kept.
  EXPECT_EQ(Text(info_, 0).size(), 127u);
  EXPECT_EQ(Text(info_, 0).substr(0, 12), "012345678901");

  // After a scaled field that is passed over.
  ASSERT_EQ(sx_GetOtherDataByName(&ctx_, 1, "Berths", &info_), QMX_SUCCESS);
  EXPECT_EQ(info_.valueType, SX_VALUE_UNSIGNED);
  EXPECT_EQ(Int(info_, 0), 40);
  // Only in the second description item.
  ASSERT_EQ(sx_GetOtherDataByName(&ctx_, 1, "Id", &info_), QMX_SUCCESS);
  // To get here the search steps over the list, 1 + 3 * 2 = 7 bytes, and the choice byte, then
  // reads the identifier.
  EXPECT_EQ(info_.valueType, SX_VALUE_IDENTIFIER);
  EXPECT_EQ(Int(info_, 0), 123456);
  EXPECT_EQ(sx_GetOtherDataByName(&ctx_, 1, "Nowhere", &info_), SX_NO_DATA);
  // A site that lists the first item without data: the second is searched.
  EXPECT_EQ(sx_GetOtherDataByName(&ctx_, 4, "Id", &info_), QMX_SUCCESS);
  // A site that does not list the first item at all.
  EXPECT_EQ(sx_GetOtherDataByName(&ctx_, 2, "Id", &info_), SX_NO_DATA);

  // Compared in language 1, delivered in the bound one, which stays bound.
  ASSERT_EQ(sx_SetLanguage(&ctx_, 2), QMX_SUCCESS);
  // Kept to check that the comparison in language 1 leaves the Italian token section bound
  // afterwards.
  SxSection bound = ctx_.section[SX_SLOT_TOKENS];
  ASSERT_EQ(sx_GetOtherDataByName(&ctx_, 1, "Berths", &info_), QMX_SUCCESS);
  EXPECT_STREQ(info_.name, "Posti");
  EXPECT_EQ(ctx_.section[SX_SLOT_TOKENS].start, bound.start);
}

TEST_F(SxGuide, FieldsInOrder)
{
  // An argument of 1 starts the walk and 0 goes on with the next field. SX_MORE means that fields
  // remain after this one.
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 1, &info_), SX_MORE);
  EXPECT_STREQ(info_.name, "Tel.");
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), SX_MORE);
  EXPECT_STREQ(info_.name, "Scaled");
  EXPECT_EQ(info_.valueType, SX_VALUE_DOUBLE);
  // The card holds 125, and the field's format scales it by ten.
  EXPECT_DOUBLE_EQ(Double(info_, 0), 12.5);
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), SX_MORE);
  EXPECT_STREQ(info_.name, "Berths");
  // A list of three signed values; the last marked one holds the first mark.
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), SX_NO_ITEM_DATA);
  EXPECT_STREQ(info_.name, "Depth");
  EXPECT_EQ(info_.valueType, SX_VALUE_INTEGER);
  ASSERT_EQ(info_.valueCount, 3);
  EXPECT_EQ(Int(info_, 0), 5);
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), SX_MORE);
  EXPECT_STREQ(info_.name, "Yes");
  // The choice byte is 2 and answers count from 1, so the second token, 14, is taken.
  EXPECT_EQ(Text(info_, 0), "No");
  ASSERT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), QMX_SUCCESS);  // the last field
  EXPECT_STREQ(info_.name, "Id");
  EXPECT_EQ(sx_GetOtherData(&ctx_, 1, 0, &info_), SX_GUIDE_END);

  // A field of type 3 is refused, as a warning.
  EXPECT_EQ(sx_GetOtherData(&ctx_, 5, 1, &info_), SX_NO_DATA);  // not listing item 300
  // The walk goes on after SX_NO_DATA and comes to item 302, the one this site lists.
  EXPECT_EQ(sx_GetOtherData(&ctx_, 5, 0, &info_), SX_BAD_FIELD);
  EXPECT_TRUE(sx_IsDataError(SX_BAD_FIELD));
  EXPECT_EQ(sx_GetOtherData(&ctx_, 2, 1, &info_), SX_NO_DATA);  // no data for the first item
}

TEST_F(SxGuide, ExternalFileNames)
{
  ExternFileIterator it;
  ASSERT_EQ(sx_GetExternFileName(&ctx_, 1, 1, &it), SX_MORE);
  EXPECT_STREQ(it.name, "page1.htm");
  ASSERT_EQ(sx_GetExternFileName(&ctx_, 1, 0, &it), SX_MORE);
  EXPECT_STREQ(it.name, "page2.htm");
  ASSERT_EQ(sx_GetExternFileName(&ctx_, 1, 0, &it), QMX_SUCCESS);
  EXPECT_STREQ(it.name, "photo.jpg");
  EXPECT_EQ(sx_GetExternFileName(&ctx_, 1, 0, &it), SX_GUIDE_END);
  EXPECT_EQ(sx_GetExternFileName(&ctx_, 2, 1, &it), SX_NO_SERVICES);

  // Names that would leave the card directory or have no terminator.
  EXPECT_EQ(sx_GetExternFileName(&ctx_, 3, 1, &it), SX_BAD_FILE_NAME);
  EXPECT_STREQ(it.name, "");
  EXPECT_EQ(sx_GetExternFileName(&ctx_, 5, 1, &it), SX_BAD_FILE_NAME);

  char name[SX_GUIDE_NAME];
  // The last argument tells how the number is read: 0 for a file number counted from 1, and 1 for
  // a byte offset, where 12 + 4 * 4 = 28 is file 5. There are seven names, so 8 and 0 are both out
  // of range.
  EXPECT_EQ(sx_GetExtFileName(&ctx_, 2, name, 0), QMX_SUCCESS);
  EXPECT_STREQ(name, "HARBOUR.krm");
  EXPECT_EQ(sx_GetExtFileName(&ctx_, 12 + 4 * 4, name, 1), QMX_SUCCESS);
  EXPECT_STREQ(name, "photo.jpg");
  EXPECT_EQ(sx_GetExtFileName(&ctx_, 8, name, 0), SX_BAD_DATA_OFFSET);
  EXPECT_EQ(sx_GetExtFileName(&ctx_, 0, name, 0), SX_BAD_DATA_OFFSET);
  EXPECT_EQ(sx_GetExtFileName(&ctx_, 100000, name, 1), SX_LIST_OVERRUN);
}

TEST_F(SxGuide, ObjectsInBatchesOfTen)
{
  GuideObjectList list;
  // Class 0 takes all classes. The 23 objects come as 10, 10 and 3. The first batch has the three
  // photo points and 2000 to 2006, so the second starts at 2007 and the third ends at 2019.
  ASSERT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 0, 1, &list), SX_MORE);
  ASSERT_EQ(list.count, 10);
  EXPECT_EQ(list.object[0].id, 1000u);
  EXPECT_EQ(list.object[0].classCode, SX_CLASS_PHOTO_POINT);
  EXPECT_STREQ(list.object[0].fileName, "HARBOUR.pp");
  EXPECT_EQ(list.object[3].id, 2000u);
  EXPECT_EQ(list.object[3].classCode, SX_CLASS_SERVICE_OBJECT);
  EXPECT_STREQ(list.object[3].fileName, "HARBOUR.krm");
  ASSERT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 0, 0, &list), SX_MORE);
  EXPECT_EQ(list.object[0].id, 2007u);
  ASSERT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 0, 0, &list), QMX_SUCCESS);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.object[2].id, 2019u);
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 0, 0, &list), SX_GUIDE_END);

  ASSERT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 215, 1, &list), QMX_SUCCESS);
  EXPECT_EQ(list.count, 3);
  ASSERT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 214, 1, &list), SX_MORE);
  EXPECT_EQ(list.object[0].id, 2000u);
  // Twenty objects fill two batches exactly. A full batch answers SX_MORE even when it was the
  // last, so a caller must expect SX_GUIDE_END with no objects after it.
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 214, 0, &list), SX_MORE);
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 214, 0, &list), SX_GUIDE_END);
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 1, 99, 1, &list), SX_NO_DATA);

  // Site 2 does not list the guide-object item at all, which is told apart from a site whose block
  // is empty.
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 2, 0, 1, &list), SX_NO_ITEM_DATA);
  EXPECT_EQ(sx_GetXF2ServiceData(&ctx_, 3, 0, 1, &list), SX_NO_DATA);  // the last, empty block
}
