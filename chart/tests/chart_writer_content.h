// Chart content for the chart writer (tests, benchmarks and tools, not part
// of the plotter): maps with their layer sequences, features of every record
// type, shared coordinate segments with their compressed step streams,
// attribute bytes, text blocks in several languages and source records.
//
//   chartwriter::ContentChart c;
//   c.segments.push_back({{10, 10}, {20, 12}, {400, 30}});
//   chartwriter::Feature line;
//   line.type = 32; line.cls = 29; line.outline = {{0}};
//   chartwriter::LayerItem item; item.layer.code = 173; item.layer.features = {line};
//   c.maps.push_back({{-1000, -1000, 1000, 1000, 4, 4}, {item}});
//   std::vector<uint8_t> bytes = chartwriter::BuildContentChart(c);
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/tests/chart_writer.h"

namespace chartwriter {

// A point in stored units (16,384 map pixels), 0-65535 each.
struct Pt {
  int32_t x, y;
  bool operator==(const Pt &) const = default;
};

// Step codes of one segment: start point, then one code per step, ended by 0.
// Steps of -7..7 on both axes take one byte; one axis beyond that takes an
// escaped byte; both within -128..127 take 0x89 and two bytes; anything else
// is written as the absolute point 0x88.
inline std::vector<uint8_t> EncodeSegment(const std::vector<Pt> &pts)
{
  Bytes b;
  // An empty list still gets a start point of (0, 0) and the end code, five bytes in all, so the
  // segment has an address of its own.
  if (pts.empty()) return b.u16(0).u16(0).u8(0).b;
  b.u16(static_cast<uint32_t>(pts[0].x)).u16(static_cast<uint32_t>(pts[0].y));
  // The range stops at -7 because -8 would give nibble 8, which marks an escaped axis.
  auto small = [](int32_t d) { return d >= -7 && d <= 7; };
  auto byte = [](int32_t d) { return d >= -128 && d <= 127; };
  for (size_t i = 1; i < pts.size(); ++i) {
    int32_t dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
    uint32_t nx = static_cast<uint32_t>(dx) & 15, ny = static_cast<uint32_t>(dy) & 15;
    if (small(dx) && small(dy) && !(dx == 0 && dy == 0)) {
      // Two's complement nibbles, x high: a step of (3, -2) gives 0x3E. The zero step is kept out
      // because it would give 0, the end code.
      b.u8(nx << 4 | ny);
    } else if (small(dx) && byte(dy) && !(dx == 0 && dy == 0)) {
      // The low nibble 8 says that the y step follows as a byte: (-1, 20) gives 0xF8 0x14. With dx
      // at least -7 the code cannot become 0x88.
      b.u8(nx << 4 | 8).u8(static_cast<uint32_t>(dy) & 0xFF);
    } else if (small(dy) && dy != -7 && byte(dx) && !(dx == 0 && dy == 0)) {
      // The high nibble 8 says that the x step follows: (10, 2) gives 0x82 0x0A. A dy of -7 is
      // excluded since its nibble is 9 and the code would read as 0x89.
      b.u8(0x80 | ny).u8(static_cast<uint32_t>(dx) & 0xFF);
    } else if (byte(dx) && byte(dy)) {
      // Repeated points also end up here, as 0x89 0 0, and so do long x steps with a dy of -7.
      b.u8(0x89).u8(static_cast<uint32_t>(dx) & 0xFF).u8(static_cast<uint32_t>(dy) & 0xFF);
    } else {
      // From (20, 12) to (400, 30) dx is 380, too large for a byte, so the point itself is
      // written. The next step counts from this point as usual.
      b.u8(0x88).u16(static_cast<uint32_t>(pts[i].x)).u16(static_cast<uint32_t>(pts[i].y));
    }
  }
  return b.u8(0).b;
}

struct SegRef {
  uint32_t segment;  // index in ContentChart::segments
  bool newPart = true;
  bool noOutline = false;
};

// One item of a group record.
struct Item {
  // Written for types 25 and 33 only; the other groups use the zoom of the feature.
  uint8_t zoom = 0x0F;
  uint8_t cls = 0;  // point groups of type 41
  std::vector<uint8_t> attrs;
  // The second list is written for types 25 and 26 only.
  std::vector<SegRef> outline, second;
  uint16_t dx = 0, dy = 0;  // point and sounding groups
  uint16_t depth = 0;       // sounding groups
};

// One record of a layer's feature sequence.
struct Feature {
  // Selects the layout in FeatureData, except that 19 makes WriteFeatures write a block with
  // children. A type without a layout gives a record with no data.
  uint32_t type = 32;
  uint8_t cls = 0;
  uint8_t zoom = 0x0F;
  std::vector<uint8_t> attrs;
  std::vector<SegRef> outline, second;
  int32_t x = 0, y = 0;  // points and soundings, metres
  // Written for type 44; type 45 takes a depth from each item instead.
  uint16_t depth = 0;
  int32_t boxX = 0, boxY = 0;  // metre box of point groups
  uint16_t boxW = 0, boxH = 0;
  std::vector<Item> items;
  std::vector<std::pair<uint8_t, uint32_t>> relations;
  bool flag14 = false;
  bool deleted = false;
  // Smallest width in bytes (1, 2 or 4) of the record length and of the counts inside the data.
  // WriteFeatures raises it when the data does not fit; blocks ignore it and use 1.
  int lengthSize = 2;
  // Pixel box in stored units; computed from the segments unless given.
  bool autoBox = true;
  uint16_t px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  // Block (type 19): its box (metres when metreBlock) and its contents.
  bool metreBlock = false;
  // A block that is not in metres writes these as 16-bit values, so they must then lie in 0-65535.
  int32_t bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  std::vector<Feature> children;
  // Because zero selects the real address after the children, a skip address of zero cannot be
  // forced.
  uint32_t skipOverride = 0;  // non-zero: written as the skip address
};

// Slot 0 is bit 31 of low and slot 31 is bit 0; slot 32 starts again at bit 31 of high.
struct MaskEntry {
  uint8_t cls;
  uint32_t low, high;
};

struct Layer {
  uint8_t code = 0;
  uint8_t unitBits = 0;  // header bits 8-10
  uint16_t word1 = 0;
  uint32_t second = 0;
  int32_t valueA = 0, valueB = 0;
  std::vector<MaskEntry> masks;
  std::vector<Feature> features;
  bool deleted = false;
};

// A layer, or a block (metre box) of further items.
struct LayerItem {
  // Decides which members count: a block uses the box, children and skipOverride, a plain item
  // only its layer.
  bool block = false;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<LayerItem> children;
  uint32_t skipOverride = 0;
  Layer layer;
};

struct ContentMap {
  MapSpec map;
  std::vector<LayerItem> layers;
};

struct LanguageBlocks {
  std::string code;
  uint8_t encoding = 0;
  // The first and last ids of a block are written as its id range, which is why the order matters.
  // Empty blocks are skipped.
  std::vector<std::vector<TextEntry>> blocks;  // each in increasing id
  bool otherRecordBetween = false;             // a non-text record after the first block
  bool rawBytes = false;                       // texts written byte for byte whatever the encoding
};

struct SourceSpec {
  uint16_t id = 1;
  uint16_t identText = 0, authorityText = 0, editionText = 0;
  std::string chars8 = "ABCDEFGH";
  bool withArea = false;
  std::vector<std::pair<int32_t, int32_t>> area;  // metres
};

struct ContentChart {
  ChartSpec info;
  std::vector<std::vector<Pt>> segments;
  std::vector<ContentMap> maps;
  std::vector<LanguageBlocks> languages;
  // When set with no sources, the directory is still written and points at the closing link.
  bool withSources = false;
  std::vector<SourceSpec> sources;
};

namespace detail {

// Sizes other than 1 and 2 write four bytes.
inline void Count(Bytes &d, int size, uint32_t v)
{
  if (size == 1)
    d.u8(v);
  else if (size == 2)
    d.u16(v);
  else
    d.u32(v);
}

// Writes the chart front to back in one pass. Addresses not yet known are written as zero and
// patched once their target is reached. It keeps a reference to the chart, which must outlive it.
struct ContentWriter {
  const ContentChart &c;
  RecordWriter w;
  std::vector<uint32_t> segAddress;

  explicit ContentWriter(const ContentChart &chart) : c(chart) {}

  // Needs segAddress filled, so the segments must be written before any feature. An index without
  // a segment throws from at().
  void SegList(Bytes &d, int size, const std::vector<SegRef> &refs)
  {
    Count(d, size, static_cast<uint32_t>(refs.size()));
    for (const SegRef &r : refs) {
      // The two top bits carry the flags, so addresses must stay below 0x40000000. Address 0x1234
      // becomes 0x80001234 for a new part and 0xC0001234 when its outline is also off.
      uint32_t v = segAddress.at(r.segment) | (r.noOutline ? 0x40000000u : 0) | (r.newPart ? 0x80000000u : 0);
      d.u32(v);
    }
  }
  void Attrs(Bytes &d, int size, const std::vector<uint8_t> &a)
  {
    Count(d, size, static_cast<uint32_t>(a.size()));
    d.raw(a);
  }
  // Only widens the box passed in, so PixelBox can gather the feature's outline and those of its
  // items in one box.
  void Box(const std::vector<SegRef> &refs, int32_t *x1, int32_t *y1, int32_t *x2, int32_t *y2)
  {
    for (const SegRef &r : refs) {
      for (const Pt &p : c.segments.at(r.segment)) {
        *x1 = std::min(*x1, p.x), *y1 = std::min(*y1, p.y);
        *x2 = std::max(*x2, p.x), *y2 = std::max(*y2, p.y);
      }
    }
  }
  void PixelBox(Bytes &d, const Feature &f)
  {
    if (!f.autoBox) {
      d.u16(f.px1).u16(f.py1).u16(f.px2).u16(f.py2);
      return;
    }
    // Starts inverted so that the first point sets both corners.
    int32_t x1 = 65535, y1 = 65535, x2 = 0, y2 = 0;
    Box(f.outline, &x1, &y1, &x2, &y2);
    for (const Item &i : f.items) Box(i.outline, &x1, &y1, &x2, &y2);
    // Still inverted means that no point was found; the box is then written as zeros.
    if (x1 > x2) x1 = x2 = y1 = y2 = 0;
    d.u16(static_cast<uint32_t>(x1)).u16(static_cast<uint32_t>(y1));
    d.u16(static_cast<uint32_t>(x2)).u16(static_cast<uint32_t>(y2));
  }

  // Builds the data of one record without its header. `size` is the width of the counts and must
  // match the record's length width, so a change of width means building the data again.
  std::vector<uint8_t> FeatureData(const Feature &f, int size)
  {
    Bytes d;
    switch (f.type) {
    case 24:
    case 32:
      PixelBox(d, f);
      d.u8(f.cls).u8(f.zoom);
      Attrs(d, size, f.attrs);
      SegList(d, size, f.outline);
      break;
    case 25:
    case 33:
    case 26:
    case 34: {
      // Types 25 and 33 carry a zoom in each item, 26 and 34 one zoom for the whole group.
      bool perItem = f.type == 25 || f.type == 33;
      PixelBox(d, f);
      d.u8(f.cls);
      if (!perItem) d.u8(f.zoom);
      for (const Item &i : f.items) {
        if (perItem) d.u8(i.zoom);
        Attrs(d, size, i.attrs);
        SegList(d, size, i.outline);
        if (f.type == 25 || f.type == 26) SegList(d, size, i.second);
      }
      break;
    }
    case 40:
    case 44:
      d.u8(f.cls).u8(f.zoom);
      Attrs(d, size, f.attrs);
      if (f.type == 44) d.u16(f.depth);
      d.s32(f.x).s32(f.y);
      break;
    case 41:
    case 42:
    case 45:
      // The three point groups differ in what is shared: 41 has class and attributes per item, 42
      // shares the class, and 45 shares both and gives each item a depth.
      d.s32(f.boxX).s32(f.boxY).u16(f.boxW).u16(f.boxH);
      if (f.type != 41) d.u8(f.cls);
      d.u8(f.zoom);
      if (f.type == 45) Attrs(d, size, f.attrs);
      for (const Item &i : f.items) {
        if (f.type == 41) d.u8(i.cls);
        if (f.type != 45) Attrs(d, size, i.attrs);
        if (f.type == 45) d.u16(i.depth);
        d.u16(i.dx).u16(i.dy);
      }
      break;
    case 54:
      d.u8(f.cls);
      Attrs(d, size, f.attrs);
      for (const auto &r : f.relations) d.u8(r.first).u32(r.second);
      break;
    default: break;
    }
    return d.b;
  }

  void WriteFeatures(const std::vector<Feature> &features)
  {
    for (const Feature &f : features) {
      uint16_t extra = f.flag14 ? 0x4000 : 0;
      if (f.type == 19) {
        Bytes d;
        if (f.metreBlock)
          d.s32(f.bx1).s32(f.by1).s32(f.bx2).s32(f.by2);
        else
          d.u16(static_cast<uint32_t>(f.bx1))
              .u16(static_cast<uint32_t>(f.by1))
              .u16(static_cast<uint32_t>(f.bx2))
              .u16(static_cast<uint32_t>(f.by2));
        // Placeholder for the skip address, always the last four bytes of the block's data.
        d.u32(0);
        uint32_t at = w.record(19, d.b, 1, !f.deleted, f.metreBlock ? 0x100 : 0);
        // The data starts 3 bytes into a record with a one-byte length. The field is thus at + 19
        // for a metre box (16 bytes) and at + 11 for a pixel box (8 bytes).
        uint32_t skipField = at + 3 + static_cast<uint32_t>(d.size()) - 4;
        WriteFeatures(f.children);
        // Patched only after the children are written, when here() is the address just past them,
        // nested blocks included.
        w.patch32(skipField, f.skipOverride ? f.skipOverride : w.here());
        continue;
      }
      int size = f.lengthSize;
      std::vector<uint8_t> data = FeatureData(f, size);
      // A count too large for its field implies data over the same limit, so checking the data
      // size catches it too. With size 1, 300 attribute bytes give a wrapped count at first and
      // are encoded again with size 2.
      if (data.size() > 65535 && size < 4) {
        size = 4;
        data = FeatureData(f, size);
      } else if (data.size() > 255 && size < 2) {
        size = 2;
        data = FeatureData(f, size);
      }
      w.record(f.type, data, size, !f.deleted, extra);
    }
  }

  // A layer whose features are still to be written: `field` is the address to patch. The pointer
  // stays valid because the chart is not changed during Build.
  struct PendingLayer {
    uint32_t field;
    const Layer *layer;
  };

  // Writes the layer records of a map as one sequence, with blocks nested, and queues each layer
  // in the same order. Build writes the features after the whole sequence.
  void WriteLayerItems(const std::vector<LayerItem> &items, std::vector<PendingLayer> *pending)
  {
    for (const LayerItem &item : items) {
      if (item.block) {
        Bytes d;
        d.s32(item.x1).s32(item.y1).s32(item.x2).s32(item.y2).u32(0);
        uint32_t at = w.record(19, d.b, 1);
        WriteLayerItems(item.children, pending);
        // The skip address follows the four box coordinates, 16 bytes into the data.
        w.patch32(at + 3 + 16, item.skipOverride ? item.skipOverride : w.here());
        continue;
      }
      const Layer &l = item.layer;
      Bytes d;
      // The zero after code and word1 is the address of the layer's features, 3 bytes into the
      // data.
      d.u8(l.code).u16(l.word1).u32(0).u32(l.second).s32(l.valueA).s32(l.valueB);
      for (const MaskEntry &m : l.masks) d.u8(m.cls).u32(m.low).u32(m.high);
      uint32_t at = w.record(18, d.b, 2, !l.deleted, static_cast<uint16_t>((l.unitBits & 7) << 8));
      // The two-byte length puts the data at 4, hence 4 + 3. Deleted layers are queued as well, so
      // their features are still written.
      pending->push_back({at + 4 + 3, &l});
    }
  }

  // Directories come first, then segments, maps, texts and sources. Call it once per writer, since
  // it appends to w and segAddress.
  std::vector<uint8_t> Build()
  {
    w.record(16, ChartInfoData(c.info), 2);
    // One zero address per map, patched below. The four-byte length puts the data 6 bytes into the
    // record.
    uint32_t mapDir = w.record(4, std::vector<uint8_t>(4 * c.maps.size(), 0), 4) + 6;
    uint32_t langDir = 0;
    if (!c.languages.empty()) {
      Bytes d;
      for (const LanguageBlocks &l : c.languages) d.chars(l.code, 2).u8(l.encoding).u32(0);
      // An entry takes 7 bytes: 36 languages make 252 and fit a one-byte length, 37 make 259 and
      // need two, which moves the data from 3 to 4.
      langDir = w.record(5, d.b, c.languages.size() * 7 > 255 ? 2 : 1) + (c.languages.size() * 7 > 255 ? 4 : 3);
    }
    if (c.info.withSerrindex) {
      Bytes d;
      // Each address takes four bytes whatever its value, so a caller can build once to measure
      // the chart and again with the real address.
      for (uint32_t a : c.info.serrindexAddresses) d.u32(a);
      w.record(6, d.b, 2);
    }
    uint32_t srcDir = 0;
    if (c.withSources) srcDir = w.record(8, Bytes().u32(0).b, 1) + 3;
    w.link(NONE);

    for (const std::vector<Pt> &s : c.segments) {
      // Segments are bare step streams without record headers, reached only through these
      // addresses.
      segAddress.push_back(w.here());
      std::vector<uint8_t> e = EncodeSegment(s);
      w.bytes.insert(w.bytes.end(), e.begin(), e.end());
    }

    for (size_t m = 0; m < c.maps.size(); ++m) {
      uint32_t header = w.record(17, MapHeaderData(c.maps[m].map), 1);
      w.patch32(mapDir + 4 * static_cast<uint32_t>(m), header);
      // Taken right after the header is written, so the map's layer sequence starts here.
      w.patch32(header + 3 + 48, w.here());
      std::vector<PendingLayer> pending;
      WriteLayerItems(c.maps[m].layers, &pending);
      w.link(NONE);
      for (const PendingLayer &p : pending) {
        // A layer without features points straight at the closing link.
        w.patch32(p.field, w.here());
        WriteFeatures(p.layer->features);
        w.link(NONE);
      }
    }

    for (size_t i = 0; i < c.languages.size(); ++i) {
      const LanguageBlocks &l = c.languages[i];
      w.patch32(langDir + 7 * static_cast<uint32_t>(i) + 3, w.here());
      bool first = true;
      for (const std::vector<TextEntry> &block : l.blocks) {
        // front() and back() need at least one entry.
        if (block.empty()) continue;
        Bytes d;
        d.u16(block.front().id).u16(block.back().id);
        for (const TextEntry &t : block) {
          d.u16(t.id);
          if (l.encoding == 1 && !l.rawBytes) {
            d.u16(static_cast<uint32_t>(2 * t.text.size()));
            // The length counts bytes, so "AB" gives 4. The cast to uint8_t keeps characters above
            // 127 from being sign-extended: 0xE9 becomes 0x00E9.
            for (char ch : t.text) d.u16(static_cast<uint8_t>(ch));
          } else {
            d.u16(static_cast<uint32_t>(t.text.size())).chars(t.text, t.text.size());
          }
        }
        w.record(48, d.b, d.size() > 65535 ? 4 : 2);
        // Follows the first block actually written, even if no other block comes after it.
        if (first && l.otherRecordBetween) w.record(40, std::vector<uint8_t>(5, 0), 1);
        first = false;
      }
      w.link(NONE);
    }

    if (c.withSources) {
      w.patch32(srcDir, w.here());
      for (const SourceSpec &s : c.sources) {
        Bytes d;
        d.u16(s.id).u32(1).u32(2).u32(3).u32(4).u8(s.withArea ? 1 : 0);
        d.u16(s.identText).u16(s.authorityText).u16(s.editionText).u16(0);
        d.chars(s.chars8, 8).u16(0).u16(0).u16(0).u16(0).u8(0).u16(0).u16(0);
        d.u8(0).u8(0).u8(0).u16(0).u16(0).u16(0);
        if (s.withArea) {
          // Length in bytes, 8 per point: two points give 16.
          d.u16(static_cast<uint32_t>(8 * s.area.size()));
          for (const auto &p : s.area) d.s32(p.first).s32(p.second);
        }
        w.record(53, d.b, 4);
      }
      w.link(NONE);
    }
    return w.bytes;
  }
};

}  // namespace detail

inline std::vector<uint8_t> BuildContentChart(const ContentChart &c)
{
  detail::ContentWriter writer(c);
  return writer.Build();
}

}  // namespace chartwriter
