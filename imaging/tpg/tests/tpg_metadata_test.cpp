// The metadata section of a TPG file: keys kept in memory, written into a
// file and read back, and sections that lie about themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/tests/jpg_test_streams.h"
#include "imaging/tests/tpg_test_files.h"
#include "imaging/tpg/tpg_decoder.h"
#include "imaging/tpg/tpg_metadata.h"

namespace {

// Ties init and release to a scope, so the keys are released even when an ASSERT leaves the test
// halfway.
struct Section {
  TpgMetadataSection s;
  Section() { TpgMetadata_InitMetadataSection(&s); }
  ~Section() { TpgMetadata_ReleaseMetadataSection(&s); }
};

// A small TPG file with no metadata.
std::vector<uint8_t> SmallFile()
{
  tpg_test::Recipe recipe;
  recipe.width = recipe.height = recipe.tileSide = 64;
  return tpg_test::Build(recipe);
}

TEST(TpgMetadata, KeysAreAddedFoundAndRemoved)
{
  Section section;
  const uint16_t depths[3] = {5, 10, 20};
  const uint8_t flag = 7;
  EXPECT_EQ(TpgMetadata_AddValue(&section.s, 1, 2, 3, depths), 0);
  EXPECT_EQ(TpgMetadata_AddValue(&section.s, 2, 1, 1, &flag), 0);
  // Id 1 is already present with three 2-byte elements. Adding it again doesn't replace that key,
  // so the count below is 3, and lookups of id 1 answer from the first key until it is removed.
  EXPECT_EQ(TpgMetadata_AddValue(&section.s, 1, 4, 1, "dupl"), 0);
  EXPECT_EQ(TpgMetadata_GetKeyCount(&section.s), 3u);

  uint32_t size = 0, count = 0;
  EXPECT_EQ(TpgMetadata_GetKeyInfo(&section.s, 1, &size, &count), 0);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(TpgMetadata_GetKeyInfo(&section.s, 9, &size, &count), -14);
  uint16_t two[2] = {};
  // The arguments after the id are the first element and the number of elements: two from index 1
  // give 10 and 20. Two from index 2 would need a fourth element, which is refused with -8.
  EXPECT_EQ(TpgMetadata_GetValue(&section.s, 1, 1, 2, two), 0);
  EXPECT_EQ(two[0], 10);
  EXPECT_EQ(two[1], 20);
  EXPECT_EQ(TpgMetadata_GetValue(&section.s, 1, 2, 2, two), -8);  // past the third element
  EXPECT_EQ(TpgMetadata_GetValue(&section.s, 9, 0, 1, two), -14);

  // The first key of an id goes; the next one of that id is found.
  EXPECT_EQ(TpgMetadata_RemoveValue(&section.s, 1), 0);
  EXPECT_EQ(TpgMetadata_GetKeyCount(&section.s), 2u);
  char word[4];
  EXPECT_EQ(TpgMetadata_GetValue(&section.s, 1, 0, 1, word), 0);
  EXPECT_EQ(memcmp(word, "dupl", 4), 0);
  EXPECT_EQ(TpgMetadata_RemoveValue(&section.s, 9), -14);

  TpgMetadata_RemoveAllValues(&section.s);
  EXPECT_EQ(TpgMetadata_GetKeyCount(&section.s), 0u);
  // Fills the table to its limit, which works only if TpgMetadata_RemoveAllValues gave back every
  // slot.
  for (uint32_t i = 0; i < TPG_METADATA_MAX_KEYS; i++) ASSERT_EQ(TpgMetadata_AddValue(&section.s, i, 1, 1, &flag), 0);
  // A full table gives -14, the same code as a missing key.
  EXPECT_EQ(TpgMetadata_AddValue(&section.s, 999, 1, 1, &flag), -14);
}

TEST(TpgMetadata, SectionWrittenIntoAFileReadsBackAndTheImageStillOpens)
{
  jpg_test::TempFolder folder;
  std::string path = folder.Write("meta.tpg", SmallFile());
  const double origin[2] = {44.25, 8.75};
  const uint16_t depths[3] = {5, 10, 20};
  const char name[] = "Genova";
  // The values differ in element size and length on purpose: id 12 stores four characters without
  // a terminator, id 13 the whole string with its zero, and id 14 has no elements and a null
  // pointer.
  struct Value {
    uint32_t id, size, count;
    const void *bytes;
  } values[] = {
      {10, 8, 2, origin}, {11, 2, 3, depths}, {12, 1, 4, name}, {13, 1, 7, name}, {14, 4, 0, nullptr},
  };
  for (int pass = 0; pass < 2; pass++) {
    // The first pass appends the section, the second rewrites it in place.
    Section written;
    for (const Value &v : values) ASSERT_EQ(TpgMetadata_AddValue(&written.s, v.id, v.size, v.count, v.bytes), 0);
    // "r+b" allows writing without emptying the file; "wb" would destroy the image the section is
    // added to.
    FILE *file = fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(TpgMetadata_Write(file, &written.s), 0);
    fclose(file);

    // A fresh section and a new file handle, so the values compared below can only have come from
    // the file.
    Section read;
    file = fopen(path.c_str(), "rb");
    EXPECT_EQ(TpgMetadata_Read(file, &read.s), 0);
    fclose(file);
    ASSERT_EQ(TpgMetadata_GetKeyCount(&read.s), 5u);
    for (const Value &v : values) {
      uint32_t size, count;
      ASSERT_EQ(TpgMetadata_GetKeyInfo(&read.s, v.id, &size, &count), 0);
      EXPECT_EQ(size, v.size);
      EXPECT_EQ(count, v.count);
      // The extra byte gives the key without elements a real buffer to pass, since an empty
      // vector's data() may be null.
      std::vector<uint8_t> got(v.size * v.count + 1);
      EXPECT_EQ(TpgMetadata_GetValue(&read.s, v.id, 0, v.count, got.data()), 0);
      // Id 14 has a null source pointer, which must not be given to memcmp even for zero bytes.
      if (v.count != 0) {
        EXPECT_EQ(memcmp(got.data(), v.bytes, v.size * v.count), 0) << v.id;
      }
    }
  }
  // Shows that two rounds of writing metadata left the header and directory fit to open.
  EXPECT_EQ(TpgOpen(path.c_str()), 1);
  TpgClose();
}

TEST(TpgMetadata, SectionsThatLieAreRefusedAndLeaveNoKeys)
{
  jpg_test::TempFolder folder;
  // A file with a section of one key of 3 x 2 bytes.
  std::string path = folder.Write("meta.tpg", SmallFile());
  {
    Section section;
    const uint16_t v[3] = {1, 2, 3};
    TpgMetadata_AddValue(&section.s, 5, 2, 3, v);
    FILE *file = fopen(path.c_str(), "r+b");
    ASSERT_EQ(TpgMetadata_Write(file, &section.s), 0);
    fclose(file);
  }
  std::vector<uint8_t> good;
  {
    FILE *file = fopen(path.c_str(), "rb");
    // Reads up to 1 MB and then shrinks to the bytes that came, so the test file has to stay below
    // that size.
    good.resize(1 << 20);
    good.resize(fread(good.data(), 1, good.size(), file));
    fclose(file);
  }
  // Offset 48 of the header is metadataOffset, where the section starts.
  uint32_t section = tpg_test::Get32(good, 48);
  using tpg_test::Put32;
  // The section opens with a 4-character version, then the key count at +4 and the first key's
  // record at +8. In the 4 GB case, 0x80000000 elements of 2 bytes make 2^32, which turns into 0
  // in 32-bit arithmetic and would pass as an empty value. A version above the known one is
  // accepted, an older one is not.
  struct Case {
    const char *what;
    std::function<void(std::vector<uint8_t> &)> mutate;
    int32_t code;
  } cases[] = {
      {"no section", [](auto &f) { Put32(f, 48, 0); }, 0},
      {"section past the end", [](auto &f) { Put32(f, 48, (uint32_t)f.size() + 4); }, -11},
      {"version 0099", [section](auto &f) { memcpy(&f[section], "0099", 4); }, -9},
      {"version 0200", [section](auto &f) { memcpy(&f[section], "0200", 4); }, 0},
      {"more keys than the file holds", [section](auto &f) { Put32(f, section + 4, 1000); }, -11},
      {"value past the end", [section](auto &f) { Put32(f, section + 8 + 8, 1u << 30); }, -11},
      {"a value of 4 GB", [section](auto &f) { Put32(f, section + 8 + 12, 0x80000000u); }, -11},
      {"header cut", [](auto &f) { f.resize(30); }, -26},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> bytes = good;
    c.mutate(bytes);
    std::string lying = folder.Write("lying.tpg", bytes);
    FILE *file = fopen(lying.c_str(), "rb");
    Section read;
    // With one key already present, a refused read that merely returned its code would leave a
    // count of 1 and fail the check below.
    TpgMetadata_AddValue(&read.s, 77, 1, 1, "x");  // replaced or emptied by the read
    EXPECT_EQ(TpgMetadata_Read(file, &read.s), c.code) << c.what;
    fclose(file);
    if (c.code != 0) {
      EXPECT_EQ(TpgMetadata_GetKeyCount(&read.s), 0u) << c.what;
    }
  }
}

}  // namespace
