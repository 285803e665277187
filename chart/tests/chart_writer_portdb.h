// The chart writer's port and services database and aerial-photo index, for
// tests: a database described in code is laid out section by section, then
// stored in one of the three forms (a file of its own, inside a chart file,
// a ".sx2" companion); an aerial-photo index ".ap" is laid out record by
// record with its photo tree.
//
//   sxwriter::Database db = sxwriter::SmallCatalogue();
//   db.sites.push_back({"PORTO", 1000, 2000});
//   std::vector<uint8_t> file = sxwriter::StoreAsFile(sxwriter::Build(db));
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "chart/tests/chart_writer.h"
#include "chart/tests/chart_writer_content.h"

namespace sxwriter {

using chartwriter::Bytes;

struct Language {
  uint16_t code;
  std::string name;
  std::vector<std::string> tokens;  // token code t is tokens[t - 1]
};

struct Icon {
  uint16_t code;
  std::vector<uint8_t> bitmap;  // padded to the table's entry size - 2
};

struct GraphicMode {
  uint16_t code;
  uint16_t entrySize;
  std::vector<Icon> icons;
};

// A group or an item of the catalogue.
struct Service {
  uint16_t icon;
  uint16_t token;
  uint16_t parent;  // group code, 0 principal
};

struct ServiceRef {
  uint16_t itemId;
  uint32_t dataOffset;  // offset of the site's entry in the item's table, 0 none
};

struct Site {
  std::string name;
  int32_t x = 0, y = 0;
  uint16_t word = 0;  // bits 0-4 range class, bits 5-11 kind
  int16_t iconDx = 0, iconDy = 0;
  int32_t mainSite = 0;  // 1-based index of the main port's site, 0 none
  std::vector<ServiceRef> services;
};

// Any further section (ids 11-17 and others): header fields and the bytes
// after the header.
struct Section {
  uint16_t id;
  uint16_t entrySize;
  uint16_t count;
  std::vector<uint8_t> body;
};

struct Database {
  std::vector<Language> languages;
  std::vector<GraphicMode> modes;
  std::vector<Service> groups;
  std::vector<Service> items;
  std::vector<Site> sites;
  std::vector<Section> extra;
  uint16_t siteHeaderSize = 12;
  // Sections left out of the directory (by id), for malformed databases.
  std::vector<uint16_t> omit;
  // Directory entries listed beyond the real ones (offsets from base).
  std::vector<uint32_t> extraDirectory;
};

inline uint16_t SiteWord(uint32_t kind, uint32_t rangeClass)
{
  return static_cast<uint16_t>((kind & 0x7F) << 5 | (rangeClass & 0x1F));
}

inline std::string Lower(std::string s)
{
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

inline std::vector<uint8_t> SectionBytes(uint16_t id, uint16_t entrySize, uint16_t count,
                                         const std::vector<uint8_t> &body)
{
  Bytes b;
  b.u32(static_cast<uint32_t>(12 + body.size())).u16(id).u16(0).u16(entrySize).u16(count);
  b.raw(body);
  return b.b;
}

// ---- Helpers for the service data tables ---------------------------------------------------

struct Record {
  uint16_t format;
  uint16_t word;
  uint32_t value;
  std::vector<uint8_t> data;
};

// A record table (tide and current stations and the like); entry k lies at
// table offset 12 + 6k.
inline Section RecordTable(uint16_t id, const std::vector<Record> &records)
{
  Bytes entries, tail;
  uint32_t tailStart = 12 + 6 * static_cast<uint32_t>(records.size());
  for (const Record &r : records) {
    entries.u16(r.format).u32(tailStart + static_cast<uint32_t>(tail.size()));
    tail.u16(r.word).u32(r.value).u16(static_cast<uint32_t>(r.data.size())).raw(r.data);
  }
  entries.raw(tail.b);
  return {id, 6, static_cast<uint16_t>(records.size()), entries.b};
}

// Section 16: external file names; entry k at offset 12 + 4k.
inline Section FileNames(const std::vector<std::string> &names)
{
  Bytes entries, tail;
  uint32_t tailStart = 12 + 4 * static_cast<uint32_t>(names.size());
  for (const std::string &n : names) {
    entries.u32(tailStart + static_cast<uint32_t>(tail.size()));
    tail.chars(n, n.size()).u8(0);
  }
  entries.raw(tail.b);
  return {16, 4, static_cast<uint16_t>(names.size()), entries.b};
}

struct GuideObject {
  uint16_t file;  // number of the external file name
  uint32_t id;
};
struct GuideGroup {
  uint16_t classCode;
  std::vector<GuideObject> objects;
};

// Section 15: per site a block of object groups; entry k at 12 + 4k.
inline Section GuideObjects(const std::vector<std::vector<GuideGroup>> &blocks)
{
  Bytes entries, tail;
  uint32_t tailStart = 12 + 4 * static_cast<uint32_t>(blocks.size());
  for (const auto &block : blocks) {
    entries.u32(tailStart + static_cast<uint32_t>(tail.size()));
    for (const GuideGroup &g : block) {
      tail.u32(static_cast<uint32_t>(g.objects.size())).u16(g.classCode);
      for (const GuideObject &o : g.objects) tail.u16(o.file).u32(o.id);
    }
  }
  entries.raw(tail.b);
  entries.u32(0);  // the 4 bytes before the section end
  return {15, 4, static_cast<uint16_t>(blocks.size()), entries.b};
}

struct Field {
  uint8_t type;
  uint8_t kind;
  uint16_t nameToken;
  std::vector<uint16_t> options;
};
struct Description {
  uint32_t code;  // item code above 255
  std::vector<Field> fields;
};

// Section 17: description codes with their field lists.
inline Section Descriptions(const std::vector<Description> &descriptions)
{
  Bytes entries, tail;
  uint32_t tailStart = 12 + 8 * static_cast<uint32_t>(descriptions.size());
  for (const Description &d : descriptions) {
    entries.u32(d.code).u32(tailStart + static_cast<uint32_t>(tail.size()));
    tail.u16(0);
    for (const Field &f : d.fields) {
      tail.u8(f.type).u8(f.kind).u16(f.nameToken).u8(static_cast<uint32_t>(f.options.size()));
      for (uint16_t o : f.options) tail.u16(o);
    }
  }
  entries.raw(tail.b);
  return {17, 8, static_cast<uint16_t>(descriptions.size()), entries.b};
}

// The table of one description item: per site a value block; entry k at
// offset 12 + 8k.
inline Section DescriptionTable(uint16_t id, const std::vector<std::vector<uint8_t>> &blocks)
{
  Bytes entries, tail;
  uint32_t tailStart = 12 + 8 * static_cast<uint32_t>(blocks.size());
  for (const auto &v : blocks) {
    uint32_t start = tailStart + static_cast<uint32_t>(tail.size());
    tail.raw(v);
    entries.u32(start).u32(start + static_cast<uint32_t>(v.size()));
  }
  entries.raw(tail.b);
  return {id, 8, static_cast<uint16_t>(blocks.size()), entries.b};
}

// Section 11 and section 12.
inline Section ItemCodes(const std::vector<std::pair<uint16_t, uint16_t>> &codeToId)
{
  Bytes b;
  for (auto [code, id] : codeToId) b.u16(code).u16(id);
  return {11, 4, static_cast<uint16_t>(codeToId.size()), b.b};
}

inline Section CommonData(const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> &entries)
{
  Bytes e, tail;
  uint32_t tailStart = 12 + 8 * static_cast<uint32_t>(entries.size());
  for (const auto &[id, data] : entries) {
    e.u16(id).u16(static_cast<uint32_t>(data.size())).u32(tailStart + static_cast<uint32_t>(tail.size()));
    tail.raw(data);
  }
  e.raw(tail.b);
  return {12, 8, static_cast<uint16_t>(entries.size()), e.b};
}

// ---- The database image (offsets from its base) -------------------------------------------------

// `origin`: where the image will lie from the database's base (its offsets
// count from the base).
inline std::vector<uint8_t> Build(const Database &db, uint32_t origin = 0)
{
  size_t n = db.sites.size();
  // Position entries sorted by x, name entries sorted case-insensitively.
  std::vector<size_t> byX(n), byName(n);
  for (size_t i = 0; i < n; ++i) byX[i] = byName[i] = i;
  std::stable_sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return db.sites[a].x < db.sites[b].x; });
  std::stable_sort(byName.begin(), byName.end(),
                   [&](size_t a, size_t b) { return Lower(db.sites[a].name) < Lower(db.sites[b].name); });
  std::vector<uint32_t> posOffset(n), nameOffset(n);
  for (size_t k = 0; k < n; ++k) posOffset[byX[k]] = 12 + 12 * static_cast<uint32_t>(k);
  for (size_t k = 0; k < n; ++k) nameOffset[byName[k]] = 12 + 12 * static_cast<uint32_t>(k);
  const uint32_t hs = db.siteHeaderSize;
  auto headerOffset = [&](size_t i) { return 12 + hs * static_cast<uint32_t>(i); };

  // Section 10: headers, then the site records.
  Bytes headers, records;
  uint32_t recordsStart = 12 + hs * static_cast<uint32_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const Site &s = db.sites[i];
    uint32_t at = recordsStart + static_cast<uint32_t>(records.size());
    headers.u32(at).u32(posOffset[i]).u32(nameOffset[i]).zeros(hs - 12);
    records.u16(s.word).u16(static_cast<uint16_t>(s.iconDx)).u16(static_cast<uint16_t>(s.iconDy));
    records.u16(static_cast<uint32_t>(s.services.size()));
    for (const ServiceRef &r : s.services) records.u16(r.itemId).u32(r.dataOffset);
  }
  headers.raw(records.b);
  std::vector<uint8_t> sec10 = SectionBytes(10, hs, static_cast<uint16_t>(n), headers.b);

  Bytes pos;
  for (size_t i : byX) pos.s32(db.sites[i].x).s32(db.sites[i].y).u32(headerOffset(i));
  std::vector<uint8_t> sec8 = SectionBytes(8, 12, static_cast<uint16_t>(n), pos.b);

  Bytes names, texts;
  uint32_t textStart = 12 + 12 * static_cast<uint32_t>(n);
  for (size_t i : byName) {
    const Site &s = db.sites[i];
    names.u32(textStart + static_cast<uint32_t>(texts.size()));
    names.u32(s.mainSite > 0 ? headerOffset(static_cast<size_t>(s.mainSite - 1)) : 0);
    names.u32(headerOffset(i));
    texts.chars(s.name, s.name.size()).u8(0);
  }
  names.raw(texts.b);
  std::vector<uint8_t> sec9 = SectionBytes(9, 12, static_cast<uint16_t>(n), names.b);

  auto catalogue = [](uint16_t id, const std::vector<Service> &list) {
    Bytes b;
    for (const Service &s : list) b.u16(s.icon).u16(s.token).u16(s.parent);
    return SectionBytes(id, 6, static_cast<uint16_t>(list.size()), b.b);
  };

  std::vector<std::vector<uint8_t>> tokenTables, iconTables;
  for (const Language &l : db.languages) {
    Bytes entries, tail;
    uint32_t tailStart = 12 + 2 * static_cast<uint32_t>(l.tokens.size());
    for (const std::string &t : l.tokens) {
      entries.u16(tailStart + static_cast<uint32_t>(tail.size()));
      tail.chars(t, t.size()).u8(0);
    }
    entries.raw(tail.b);
    tokenTables.push_back(SectionBytes(3, 2, static_cast<uint16_t>(l.tokens.size()), entries.b));
  }
  for (const GraphicMode &m : db.modes) {
    Bytes b;
    for (const Icon &ic : m.icons) {
      b.u16(ic.code);
      std::vector<uint8_t> bitmap = ic.bitmap;
      bitmap.resize(m.entrySize - 2u, 0);
      b.raw(bitmap);
    }
    iconTables.push_back(SectionBytes(5, m.entrySize, static_cast<uint16_t>(m.icons.size()), b.b));
  }

  // Order of the sections: 2, 4, 6, 7, 8, 9, 10, token tables, icon tables, extras.
  size_t sec2Size = 12 + 8 * db.languages.size();
  for (const Language &l : db.languages) sec2Size += l.name.size() + 1;
  size_t sec4Size = 12 + 6 * db.modes.size();
  std::vector<uint8_t> sec6 = catalogue(6, db.groups), sec7 = catalogue(7, db.items);

  struct Placed {
    uint16_t id;
    std::vector<uint8_t> bytes;
  };
  std::vector<Placed> order;
  order.push_back({2, std::vector<uint8_t>(sec2Size)});
  order.push_back({4, std::vector<uint8_t>(sec4Size)});
  order.push_back({6, sec6});
  order.push_back({7, sec7});
  order.push_back({8, sec8});
  order.push_back({9, sec9});
  order.push_back({10, sec10});
  for (auto &t : tokenTables) order.push_back({3, t});
  for (auto &t : iconTables) order.push_back({5, t});
  for (const Section &s : db.extra) order.push_back({s.id, SectionBytes(s.id, s.entrySize, s.count, s.body)});
  std::vector<Placed> listed;
  for (auto &p : order)
    if (std::find(db.omit.begin(), db.omit.end(), p.id) == db.omit.end()) listed.push_back(p);

  uint32_t dirCount = static_cast<uint32_t>(listed.size() + db.extraDirectory.size());
  uint32_t at = origin + 12 + 4 * dirCount;
  std::vector<uint32_t> offsets;
  for (auto &p : listed) {
    offsets.push_back(at);
    at += static_cast<uint32_t>(p.bytes.size());
  }
  // Sections 2 and 4 point at the token and icon tables.
  auto offsetOfNth = [&](uint16_t id, size_t nth) -> uint32_t {
    size_t seen = 0;
    for (size_t i = 0; i < listed.size(); ++i)
      if (listed[i].id == id && seen++ == nth) return offsets[i];
    return 0;
  };
  for (auto &p : listed) {
    if (p.id == 2) {
      Bytes e, tail;
      uint32_t tailStart = 12 + 8 * static_cast<uint32_t>(db.languages.size());
      for (size_t i = 0; i < db.languages.size(); ++i) {
        e.u16(db.languages[i].code).u32(offsetOfNth(3, i));
        e.u16(tailStart + static_cast<uint32_t>(tail.size()));
        tail.chars(db.languages[i].name, db.languages[i].name.size()).u8(0);
      }
      e.raw(tail.b);
      p.bytes = SectionBytes(2, 8, static_cast<uint16_t>(db.languages.size()), e.b);
    } else if (p.id == 4) {
      Bytes e;
      for (size_t i = 0; i < db.modes.size(); ++i) e.u16(db.modes[i].code).u32(offsetOfNth(5, i));
      p.bytes = SectionBytes(4, 6, static_cast<uint16_t>(db.modes.size()), e.b);
    }
  }
  Bytes out;
  out.u32(12 + 4 * dirCount).u16(1).u16(0).u16(4).u16(dirCount);
  for (uint32_t o : offsets) out.u32(o);
  for (uint32_t o : db.extraDirectory) out.u32(o);
  for (auto &p : listed) out.raw(p.bytes);
  return out.b;
}

// ---- The three storage forms -------------------------------------------------------------------

// Form 1: a 58-byte header, the database at base 58.
inline std::vector<uint8_t> StoreAsFile(const std::vector<uint8_t> &image)
{
  Bytes b;
  b.u16(58).u16(0).u16(0x9753).u16(0x8642).zeros(46).u32(58);
  b.raw(image);
  return b.b;
}

// Form 2: a chart file whose port-database directory lists the database,
// appended after the chart's records; *base := its address.
inline std::vector<uint8_t> StoreInChart(const std::vector<uint8_t> &image, uint32_t *base,
                                         chartwriter::ChartSpec spec = {})
{
  spec.withSerrindex = true;
  spec.serrindexAddresses = {0};
  uint32_t at = static_cast<uint32_t>(chartwriter::BuildChart(spec).size());
  spec.serrindexAddresses = {at};
  std::vector<uint8_t> bytes = chartwriter::BuildChart(spec);
  bytes.insert(bytes.end(), image.begin(), image.end());
  *base = at;
  return bytes;
}

// The same after a chart with content (maps with layers).
inline std::vector<uint8_t> StoreInContentChart(const std::vector<uint8_t> &image, uint32_t *base,
                                                chartwriter::ContentChart c)
{
  c.info.withSerrindex = true;
  c.info.serrindexAddresses = {0};
  uint32_t at = static_cast<uint32_t>(chartwriter::BuildContentChart(c).size());
  c.info.serrindexAddresses = {at};
  std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
  bytes.insert(bytes.end(), image.begin(), image.end());
  *base = at;
  return bytes;
}

// Form 3: a ".sx2" companion; with `leading`, a chart-information record of
// `leadingLength` bytes (u16 length, then the chart magic at offset 4)
// comes first. The base is 0.
inline std::vector<uint8_t> StoreAsCompanion(const Database &db, bool leading = true, uint16_t leadingLength = 140)
{
  std::vector<uint8_t> image = Build(db, leading ? leadingLength : 0);
  Bytes b;
  if (leading) {
    b.u16(leadingLength).u16(0).u32(chartwriter::SIGNATURE);
    b.zeros(leadingLength - 8u);
  }
  b.raw(image);
  return b.b;
}

}  // namespace sxwriter

// ---- Aerial-photo index -----------------------------------------------------------------------------

namespace apwriter {

using chartwriter::Bytes;

inline constexpr uint32_t AP_MAGIC = 0x1103EF70u;

struct Photo {
  std::string name;
  int32_t x1, y1, x2, y2;
  uint32_t width = 640, height = 480;
  int32_t highest = 20, lowest = 0;
  uint8_t skipped = 0;  // 16 x skipped bytes before the name
};

// A node of the photo tree: an area with children, or a photo.
struct Node {
  bool area = false;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Photo photo;
  std::vector<Node> children;
};

inline Node AreaNode(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<Node> children)
{
  Node n;
  n.area = true;
  n.x1 = x1, n.y1 = y1, n.x2 = x2, n.y2 = y2;
  n.children = std::move(children);
  return n;
}

inline Node PhotoNode(const Photo &p)
{
  Node n;
  n.photo = p;
  return n;
}

inline std::vector<uint8_t> PhotoData(const Photo &p)
{
  Bytes d;
  d.u32(0).s32(p.x1).s32(p.y1).s32(p.x2).s32(p.y2).u32(0).u32(p.width).u32(p.height).u32(0);
  d.s32(p.highest).s32(p.lowest).zeros(8).u8(p.skipped).zeros(16u * p.skipped);
  d.u8(static_cast<uint32_t>(p.name.size())).chars(p.name, p.name.size());
  return d.b;
}

inline void WriteNode(chartwriter::RecordWriter &w, const Node &n)
{
  if (!n.area) {
    w.record(17, PhotoData(n.photo), 1);
    return;
  }
  uint32_t at = w.record(19, Bytes().s32(n.x1).s32(n.y1).s32(n.x2).s32(n.y2).u32(0).b, 1);
  for (const Node &c : n.children) WriteNode(w, c);
  w.patch32(at + 3 + 16, w.here());
}

struct Index {
  std::vector<Node> tree;
  uint32_t infoLength = 130;
  bool withDirectory = true;
};

inline std::vector<uint8_t> BuildIndex(const Index &ix)
{
  chartwriter::RecordWriter w;
  Bytes info;
  info.u32(AP_MAGIC);
  info.zeros(ix.infoLength - 4);
  w.record(16, info.b, 2);
  uint32_t dir = 0;
  if (ix.withDirectory) dir = w.record(4, Bytes().u32(0).b, 1) + 3;
  uint32_t first = w.here();
  for (const Node &n : ix.tree) WriteNode(w, n);
  w.link(0xFFFFFFFFu);
  if (ix.withDirectory) w.patch32(dir, first);
  return w.bytes;
}

}  // namespace apwriter
