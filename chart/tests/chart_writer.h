// A chart writer for tests, benchmarks and tools (not part of the plotter):
// from a compact description in code it lays out chart files, companions and
// a base map record by record, little-endian, exactly as the readers expect.
//
//   chartwriter::ChartSpec spec;
//   spec.maps.push_back({-1000, -1000, 1000, 1000, 4, 4});
//   spec.languages.push_back({"EN", 0, {{10, "Gulf of Test"}, {11, "Approaches"}}});
//   chartwriter::WriteFile(path, chartwriter::BuildChart(spec));
//
// Low-level pieces (RecordWriter) let a test build malformed files: link
// cycles, truncated records, backward skips, deleted records.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace chartwriter {

// Little-endian byte sink.
struct Bytes {
  std::vector<uint8_t> b;

  Bytes &u8(uint32_t v)
  {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes &u16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes &u32(uint32_t v) { return u16(v).u16(v >> 16); }
  Bytes &s32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
  Bytes &chars(const std::string &s, size_t n)
  {
    for (size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    return *this;
  }
  Bytes &raw(const std::vector<uint8_t> &v)
  {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  Bytes &zeros(size_t n)
  {
    b.insert(b.end(), n, 0);
    return *this;
  }
  size_t size() const { return b.size(); }
};

enum : uint32_t { SIGNATURE = 0x081273ABu, NONE = 0xFFFFFFFFu };

// Appends records to one file image.
struct RecordWriter {
  std::vector<uint8_t> bytes;

  uint32_t here() const { return static_cast<uint32_t>(bytes.size()); }

  // Header word: type, length-field code (1, 2 or 4 bytes; code 3 when
  // `lengthCode3` asks for the second four-byte code), valid bit, extra bits.
  uint32_t record(uint32_t type, const std::vector<uint8_t> &data, int lengthSize = 2, bool valid = true,
                  uint16_t extraBits = 0, bool lengthCode3 = false)
  {
    uint32_t at = here();
    uint32_t code = lengthSize == 1 ? 0 : lengthSize == 2 ? 1 : (lengthCode3 ? 3 : 2);
    uint16_t header = static_cast<uint16_t>((type & 0x3F) | code << 6 | extraBits | (valid ? 0x8000 : 0));
    Bytes h;
    h.u16(header);
    if (lengthSize == 1)
      h.u8(static_cast<uint32_t>(data.size()));
    else if (lengthSize == 2)
      h.u16(static_cast<uint32_t>(data.size()));
    else
      h.u32(static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), h.b.begin(), h.b.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return at;
  }

  // A link record to `address` (0xFFFFFFFF ends the chain); returns where
  // its address field lies, for patching.
  uint32_t link(uint32_t address)
  {
    uint32_t at = record(0, Bytes().u32(address).b);
    return at + 4;
  }

  void patch32(uint32_t offset, uint32_t value)
  {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
};

struct TextEntry {
  uint16_t id;
  std::string text;
};

struct Language {
  std::string code;              // two characters
  uint8_t encoding;              // 1: 16-bit characters, other: 8-bit
  std::vector<TextEntry> texts;  // in increasing id
};

// One map: extent in Mercator metres, size in units of 16,384 map pixels.
struct MapSpec {
  int32_t x1, y1, x2, y2;
  int32_t width, height;
};

struct ChartSpec {
  uint8_t kind = 0x00;  // 0 chart, 0x20, 0x80
  uint16_t nameTextId = 10;
  uint16_t secondTitleTextId = 11;
  uint16_t product = 0;
  std::string editionDate = "20120315";
  std::string updateDate = "20130401";
  uint8_t horizontalDatum = 2;
  uint8_t verticalDatumTextId = 12;
  uint32_t infoLength = 130;  // data bytes of the chart-information record
  bool withMapDirectory = true;
  std::vector<MapSpec> maps;
  std::vector<Language> languages;
  bool withSerrindex = false;
  std::vector<uint32_t> serrindexAddresses;
  // Filler point records put in the chain before its end (large files).
  uint32_t fillerRecords = 0;
  uint32_t fillerLength = 20;
};

inline std::vector<uint8_t> ChartInfoData(const ChartSpec &s)
{
  Bytes d;
  d.u32(SIGNATURE).u8(s.kind).u16(0).u32(0).u16(0).u16(s.nameTextId).u16(0).u16(0);
  d.u16(s.secondTitleTextId).u16(0).u16(s.product);
  d.chars(s.editionDate, 8).chars(s.updateDate, 8);
  d.zeros(16).u16(0).zeros(20);
  d.u8(s.horizontalDatum).u16(0).u16(0).u8(s.verticalDatumTextId).u8(0).u16(0);
  d.zeros(28).u16(0).u32(0).u16(0);
  while (d.size() < s.infoLength) d.u8(0);
  d.b.resize(s.infoLength);
  return d.b;
}

inline std::vector<uint8_t> MapHeaderData(const MapSpec &m, uint32_t firstLayer = 0)
{
  Bytes d;
  d.u16(0).u16(0).s32(m.x1).s32(m.y1).s32(m.x2).s32(m.y2).u16(0).u16(0);
  d.s32(m.width).s32(m.height).u16(0).u16(0).u32(0).u32(0).u32(0).u32(firstLayer);
  return d.b;
}

// The whole chart: chart information, map directory, language directory,
// port-database directory, filler records and the end link, then the map
// headers and each language's text blocks (each sequence ended by a link).
inline std::vector<uint8_t> BuildChart(const ChartSpec &s)
{
  RecordWriter w;
  w.record(16, ChartInfoData(s), 2);
  uint32_t mapDir = 0;
  if (s.withMapDirectory) {
    mapDir = w.record(4, std::vector<uint8_t>(4 * s.maps.size(), 0), 4) + 6;
  }
  uint32_t langDir = 0;
  if (!s.languages.empty()) {
    Bytes d;
    for (const Language &l : s.languages) d.chars(l.code, 2).u8(l.encoding).u32(0);
    langDir = w.record(5, d.b, 2) + 4;
  }
  if (s.withSerrindex) {
    Bytes d;
    for (uint32_t a : s.serrindexAddresses) d.u32(a);
    w.record(6, d.b, 2);
  }
  std::vector<uint8_t> filler(s.fillerLength);
  for (uint32_t i = 0; i < s.fillerRecords; ++i) {
    for (uint32_t k = 0; k < s.fillerLength; ++k) filler[k] = static_cast<uint8_t>(i + k);
    w.record(40, filler, 1);
  }
  w.link(NONE);
  for (size_t i = 0; i < s.maps.size(); ++i) {
    uint32_t at = w.record(17, MapHeaderData(s.maps[i]), 1);
    w.patch32(mapDir + 4 * static_cast<uint32_t>(i), at);
  }
  for (size_t i = 0; i < s.languages.size(); ++i) {
    const Language &l = s.languages[i];
    uint32_t first = w.here();
    if (!l.texts.empty()) {
      Bytes d;
      d.u16(l.texts.front().id).u16(l.texts.back().id);
      for (const TextEntry &t : l.texts) {
        d.u16(t.id);
        if (l.encoding == 1) {
          d.u16(static_cast<uint32_t>(2 * t.text.size()));
          for (char c : t.text) d.u16(static_cast<uint8_t>(c));
        } else {
          d.u16(static_cast<uint32_t>(t.text.size())).chars(t.text, t.text.size());
        }
      }
      w.record(48, d.b, 2);
    }
    w.link(NONE);
    w.patch32(langDir + 7 * static_cast<uint32_t>(i) + 3, first);
  }
  return w.bytes;
}

inline bool WriteFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace chartwriter
