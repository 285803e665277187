// Layers and features: the layer walk, the feature walk with its filters,
// the layer mask and the relation records.
#include "chart/records/ch2_layer.h"

#include <cmath>
#include <cstring>

#include "chart/maps/ch2_convert.h"
#include "chart/files/cha_reader.h"
#include "kernel/navmaths/nv_position.h"
#include "kernel/navmaths/nv_units.h"

namespace {

// Marks a slot of map->depth that holds no depth yet. ch2_CountLayers also uses it as a limit: a
// stored value this large or larger counts as depth 0.
constexpr int32_t kNoDepth = 0x7FFFFFFE;

// The width comes from the length field of the record header. A size other than 1 or 2 reads four
// bytes, so the caller must check with Fits first.
uint32_t ReadCount(RecordContext *ctx, uint8_t size)
{
  return size == 1 ? ch2_ReadByte(ctx) : size == 2 ? ch2_ReadWord(ctx) : ch2_ReadLong(ctx);
}

int32_t ReadS32(RecordContext *ctx) { return static_cast<int32_t>(ch2_ReadLong(ctx)); }

// Reads the record header at the position; *bad when this header (not an
// earlier one) was cut short or ran past the file. The cursor's mark stays.
uint32_t ReadRecord(RecordContext *ctx, bool *bad)
{
  // An earlier fault is set aside so that *bad speaks for this header alone, then merged back
  // below. Without the merge, reading one good header would erase the mark of earlier damage.
  uint32_t saved = ctx->fault;
  ctx->fault = 0;
  uint32_t type = GetRecordTypeAndLength(ctx);
  *bad = ctx->fault != 0;
  ctx->fault |= saved;
  return type;
}

// True when [position, position + n) lies inside the record.
inline bool Fits(const RecordContext *ctx, uint32_t end, uint64_t n)
{
  // The position is compared first because end - position is unsigned and would wrap to a huge
  // value once the cursor has passed the end. n is 64 bits wide so that a list size can be passed
  // without being cut.
  return ctx->position <= end && n <= static_cast<uint64_t>(end - ctx->position);
}

// A skip address must lead forward and stay inside the file.
inline bool GoodSkip(const RecordContext *ctx, uint32_t skip)
{
  // Depends on recordEnd of the record just read, so it must run before another header is read. A
  // skip equal to recordEnd is accepted and still moves the walk forward.
  return skip >= ctx->recordEnd && skip <= cha_GetFileSize(ctx->chart);
}

uint8_t LayerUnit(uint8_t code, uint16_t header)
{
  // Each range is one layer ID with its four primitive codes: 36 to 39 share ID 36. Codes outside
  // these ranges have no unit, whatever their header bits hold.
  bool depth = (code >= 36 && code <= 39) || (code >= 112 && code <= 115) || (code >= 140 && code <= 143) ||
               (code >= 180 && code <= 183);
  if (!depth) return CH2_UNIT_NONE;
  switch ((header >> 8) & 7) {
  case 0: return CH2_UNIT_METRES;
  case 1: return CH2_UNIT_FEET;
  case 2: return CH2_UNIT_FATHOMS;
  default: return CH2_UNIT_NONE;
  }
}

int32_t ShiftStored(int32_t value, int32_t origin, int32_t shift)
{
  // A positive shift scales down and a negative one scales up: value 1000 with origin 200 gives
  // 200 at shift 2 and 1600 at shift -1. Counts are held to 31 because shifting a 32-bit value
  // further is undefined, and the left shift goes through unsigned so that a negative r is well
  // defined.
  int32_t r = value - origin;
  if (shift >= 0) return r >> (shift > 31 ? 31 : shift);
  int32_t k = -shift > 31 ? 31 : -shift;
  return static_cast<int32_t>(static_cast<uint32_t>(r) << k);
}

// A pixel box in stored units, converted to view pixels.
void ReadPixelBox(MapContext *map, FeatureInfo *f)
{
  RecordContext *ctx = &map->cursor;
  // Declarators are evaluated from left to right, so the words are taken in file order x1, y1, x2,
  // y2. Passing the four reads as arguments of one call would lose that order.
  int32_t x1 = ch2_ReadWord(ctx), y1 = ch2_ReadWord(ctx);
  int32_t x2 = ch2_ReadWord(ctx), y2 = ch2_ReadWord(ctx);
  f->boxX1 = ShiftStored(x1, map->storedOriginX, map->storedShift);
  f->boxY1 = ShiftStored(y1, map->storedOriginY, map->storedShift);
  f->boxX2 = ShiftStored(x2, map->storedOriginX, map->storedShift);
  f->boxY2 = ShiftStored(y2, map->storedOriginY, map->storedShift);
}

// A metre box {s32 x, s32 y, u16 width, u16 height}.
void ReadMetreBox(MapContext *map, FeatureInfo *f)
{
  RecordContext *ctx = &map->cursor;
  // The corner is kept apart from the box because the items of a point group are stored as offsets
  // from it and need it on later calls.
  f->cornerX = ReadS32(ctx);
  f->cornerY = ReadS32(ctx);
  int32_t w = ch2_ReadWord(ctx), h = ch2_ReadWord(ctx);
  f->boxX1 = f->cornerX;
  f->boxY1 = f->cornerY;
  f->boxX2 = f->cornerX + w;
  f->boxY2 = f->cornerY + h;
}

void ReadZoom(RecordContext *ctx, FeatureInfo *f)
{
  uint8_t z = ch2_ReadByte(ctx);
  // The high nibble is the lowest zoom level and the low nibble the highest: 0x3A means levels 3
  // to 10.
  f->lowZoom = z >> 4;
  f->highZoom = z & 15;
}

// Attribute length and address; false when they would run past `end`.
bool ReadAttributes(RecordContext *ctx, FeatureInfo *f, uint32_t end)
{
  // Both the count field and the bytes it announces are checked before f is changed, so a failure
  // leaves the attribute fields as they were. The values are only located here, not decoded.
  if (!Fits(ctx, end, f->countSize)) return false;
  uint32_t n = ReadCount(ctx, f->countSize);
  if (!Fits(ctx, end, n)) return false;
  f->attributeLength = n;
  f->attributeAddress = ctx->position;
  f->attributeReadPosition = ctx->position;
  // Slot -1 stands before slot 0, so attribute reading for this feature starts from the beginning.
  f->attributeSlot = -1;
  ctx->position += n;
  f->dataAddress = ctx->position;
  return true;
}

// Passes over a segment list; false when it would run past `end`.
bool SkipSegmentList(RecordContext *ctx, const FeatureInfo *f, uint32_t end)
{
  if (!Fits(ctx, end, f->countSize)) return false;
  uint32_t n = ReadCount(ctx, f->countSize);
  // The product is formed in 64 bits. In 32 bits a count of 0x40000001 would wrap to 4 bytes and
  // pass the check.
  if (!Fits(ctx, end, 4ull * n)) return false;
  ctx->position += 4 * n;
  return true;
}

// East of the view window's east edge (through nv_AllAround when the
// window crosses the 180-degree meridian).
bool EastOfView(const MapContext *map, int32_t x)
{
  if (map->metresEast < map->metresWest) return nv_AllAround(x) > nv_AllAround(map->metresEast);
  return x > map->metresEast;
}

using Filter = int (*)(MapContext *, FeatureInfo *);

void Deliver(const LayerInfo *layer, FeatureInfo *f)
{
  // Copies the masks of the feature's class, so objectClass must be set before this runs. A class
  // the layer record did not list has zero masks, which means no attributes present.
  f->maskLow = layer->masks[f->objectClass].low;
  f->maskHigh = layer->masks[f->objectClass].high;
  f->unit = layer->unit;
}

}  // namespace

// ---- Layer mask ----------------------------------------------------------------------

void ch2_SetAllLayersOn(MapContext *map)
{
  for (uint32_t &w : map->layerMask) w = 0xFFFFFFFFu;
}
void ch2_SetAllLayersOff(MapContext *map)
{
  for (uint32_t &w : map->layerMask) w = 0;
}
// One bit per layer code, 32 to a word: code 38 is bit 6 of word 1. An 8-bit code reaches at most
// word 7.
void ch2_SetLayerOn(MapContext *map, uint8_t code) { map->layerMask[code / 32] |= 1u << (code % 32); }
void ch2_SetLayerOff(MapContext *map, uint8_t code) { map->layerMask[code / 32] &= ~(1u << (code % 32)); }
int ch2_IsLayerOn(const MapContext *map, uint8_t code) { return (map->layerMask[code / 32] >> (code % 32)) & 1u; }
void ch2_CopyLayerOnOffFlags(MapContext *dst, const MapContext *src)
{
  std::memcpy(dst->layerMask, src->layerMask, sizeof dst->layerMask);
}

// ---- Filters -------------------------------------------------------------------------

int32_t ch2_OutCode(int32_t x, int32_t y, int32_t west, int32_t south, int32_t east, int32_t north, int metres)
{
  // Only x values are remapped, since latitude does not wrap. The comparisons below are strict, so
  // a point lying exactly on an edge has code 0 and counts as inside.
  if (metres && east < west) {
    x = nv_AllAround(x);
    west = nv_AllAround(west);
    east = nv_AllAround(east);
  }
  int32_t code = 0;
  if (y > north) code |= 1;
  if (y < south) code |= 2;
  if (x > east) code |= 4;
  if (x < west) code |= 8;
  return code;
}

// Returns the full acceptance value, so it can stand in for a box, point or zoom filter whether
// the caller tests for 0 or for 2.
int ch2_NoFilter(MapContext *, FeatureInfo *) { return 2; }

int ch2_WithinZoomRange(MapContext *map, FeatureInfo *f)
{
  return f->lowZoom <= map->chartZoomLevel && map->chartZoomLevel <= f->highZoom ? 2 : 0;
}

int ch2_CheckBoundBoxInPixels(MapContext *map, FeatureInfo *f)
{
  int32_t e = map->screenWidth - 1, n = map->screenHeight - 1;
  int32_t a = ch2_OutCode(f->boxX1, f->boxY1, 0, 0, e, n, 0);
  int32_t b = ch2_OutCode(f->boxX2, f->boxY2, 0, 0, e, n, 0);
  if (a == 0 && b == 0) return 2;
  // A shared bit means both corners lie beyond the same edge, so the box is outside. Codes 8 and 4
  // share none: the box reaches from west to east of the view and gives 1. Codes 1 and 4 also give
  // 1 although such a box may miss the view, so 1 means not ruled out.
  return (a & b) ? 0 : 1;
}

int ch2_CheckBoundBoxInMeters(MapContext *map, FeatureInfo *f)
{
  int32_t a = ch2_OutCode(f->boxX1, f->boxY1, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, 1);
  int32_t b = ch2_OutCode(f->boxX2, f->boxY2, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, 1);
  if (a == 0 && b == 0) return 2;
  // A box with boxX2 below boxX1 crosses the 180-degree meridian. A shared bit then proves nothing
  // about the span between the corners, so the box is kept as partly inside.
  return ((a & b) && f->boxX2 >= f->boxX1) ? 0 : 1;
}

int ch2_PointWithoutFilter(MapContext *map, FeatureInfo *f)
{
  // A position beyond the Mercator limits comes out as map pixel (0, 0).
  MeterPos m = {f->x, f->y};
  // This filter is also the step that fills pixelX and pixelY. A point walk must therefore run it
  // even when nothing is to be refused, which is why ch2_NoFilter is not used for points.
  PixelPos absolute, view;
  ch2_MeterToPixel(map, &m, &absolute);
  ch2_RelativePixels(map, &absolute, &view);
  f->pixelX = view.x;
  f->pixelY = view.y;
  return 2;
}

int ch2_PointWithinView(MapContext *map, FeatureInfo *f)
{
  // Refusal comes before the conversion, so a refused point leaves the pixel fields with their
  // previous values.
  if (ch2_OutCode(f->x, f->y, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, 1) != 0) return 0;
  return ch2_PointWithoutFilter(map, f);
}

double ch2_DepthFromWord(uint16_t word)
{
  // Bit 13 is the sign. 0x007B is 123 at scale 0, so 12.3; 0x3FFF is -1 at scale 0, so -0.1;
  // 0xC003 is 3 at scale 3, so 300.
  int32_t value = word & 0x3FFF;
  if (value & 0x2000) value -= 0x4000;
  switch (word >> 14) {
  case 0: return value / 10.0;
  case 1: return value;
  case 2: return value * 10.0;
  default: return value * 100.0;
  }
}

// ---- Layer walk ---------------------------------------------------------------------------

QMX_Status ch2_GetLayer(MapContext *map, LayerInfo *layer, int first)
{
  // Later calls continue from layerCursor in the map and from depthRun in the layer, so the caller
  // must pass the same LayerInfo through the whole walk.
  if (first == 1) {
    map->layerCursor = map->header.firstLayer;
    map->layerNumber = 1;
    layer->depthRun = 0;
  } else {
    map->layerNumber += 1;
  }
  RecordContext *ctx = &map->cursor;
  ctx->chart = map->header.chart;
  for (;;) {
    // Every pass moves the cursor forward (records are at least 3 bytes and
    // skips must lead forward), so the walk ends within the file.
    SetRecordPointer(ctx, map->layerCursor);
    SetRecordReadingType(ctx, CH2_READ_LAYER);
    bool bad;
    uint32_t type = ReadRecord(ctx, &bad);
    if (bad || type == CH2_REC_LINK) {
      // Clearing the state makes a following ch2_GetFeature answer CH2_ERR_NO_LAYER instead of
      // walking the previous layer again.
      layer->iteration = CH2_ITER_NONE;
      return CH2_NO_MORE_LAYERS;
    }
    if (IsRecordDeleted(ctx)) {
      map->layerCursor = ctx->recordEnd;
      continue;
    }
    if (type == CH2_REC_BLOCK) {
      int32_t x1 = ReadS32(ctx), y1 = ReadS32(ctx), x2 = ReadS32(ctx), y2 = ReadS32(ctx);
      uint32_t skip = ch2_ReadLong(ctx);
      int32_t a = ch2_OutCode(x1, y1, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, 1);
      int32_t b = ch2_OutCode(x2, y2, map->metresWest, map->metresSouth, map->metresEast, map->metresNorth, 1);
      // Both corners beyond one edge put the whole block out of view, and the skip address passes
      // over its contents. Otherwise the walk goes on right behind the block record and meets the
      // layers inside it.
      if (a != 0 && b != 0 && (a & b)) {
        if (!GoodSkip(ctx, skip)) {
          ctx->fault = 1;
          layer->iteration = CH2_ITER_NONE;
          return CH2_NO_MORE_LAYERS;
        }
        map->layerCursor = skip;
      } else {
        map->layerCursor = ctx->recordEnd;
      }
      continue;
    }
    if (type != CH2_REC_LAYER) {
      map->layerCursor = ctx->recordEnd;
      continue;
    }
    layer->code = ch2_ReadByte(ctx);
    layer->unit = LayerUnit(layer->code, ctx->header);
    // Layer codes 38, 38, 40 give runs of 1, 2 and 0.
    layer->depthRun = layer->code == 38 ? layer->depthRun + 1 : 0;
    layer->word1 = ch2_ReadWord(ctx);
    layer->firstFeature = ch2_ReadLong(ctx);
    layer->secondAddress = ch2_ReadLong(ctx);
    layer->valueA = ReadS32(ctx);
    layer->valueB = ReadS32(ctx);
    layer->valueATenths = layer->valueA / 10.0;
    layer->valueBTenths = layer->valueB / 10.0;
    // The record lists only some classes, so masks left from the previous layer must be cleared or
    // they would be handed to features of this one.
    std::memset(layer->masks, 0, sizeof layer->masks);
    // An entry is nine bytes: the class and two 32-bit masks. A shorter rest at the end of the
    // record is not read, and a one-byte class cannot index past the 256 masks.
    while (Fits(ctx, ctx->recordEnd, 9)) {
      uint8_t cls = ch2_ReadByte(ctx);
      layer->masks[cls].low = ch2_ReadLong(ctx);
      layer->masks[cls].high = ch2_ReadLong(ctx);
    }
    // The next layer's position is saved outside the shared cursor, because ch2_GetFeature moves
    // that cursor while it walks this layer's features.
    map->layerCursor = ctx->recordEnd;
    layer->featureCursor = layer->firstFeature;
    layer->iteration = CH2_ITER_LOADED;
    return QMX_SUCCESS;
  }
}

QMX_Status ch2_CountLayers(MapContext *map)
{
  map->layerCount = 0;
  map->layerNumber = 0;
  for (int32_t &d : map->depth) d = kNoDepth;
  // A cursor of its own leaves map->cursor, and so a walk in progress, undisturbed.
  RecordContext ctx;
  SetRecordContext(&ctx, map->header.chart, map->header.firstLayer);
  SetRecordReadingType(&ctx, CH2_READ_LAYER);
  bool bad;
  uint32_t type = ReadRecord(&ctx, &bad);
  if (bad || type == CH2_REC_LINK) return CH2_NO_MORE_LAYERS;
  bool badDepth = false;
  // Counting stops at the first record that is not a layer, so layers behind a block record are
  // not counted. Records that are not valid are passed over without ending the loop.
  while (type == CH2_REC_LAYER && !bad) {
    if (IsRecordValid(&ctx)) {
      map->layerCount += 1;
      uint8_t code = ch2_ReadByte(&ctx);
      if (code == 38) {
        ch2_ReadWord(&ctx);
        ch2_ReadLong(&ctx);
        ch2_ReadLong(&ctx);
        int32_t a = ReadS32(&ctx), b = ReadS32(&ctx);
        if (!(a == 0 && b == 0)) {
          int32_t value;
          if (a >= kNoDepth) {
            value = 0;
          } else {
            uint32_t bits = (ctx.header >> 8) & 7;
            double v = a;
            if (bits == 1)
              v = nv_FeetMeters(v, 1);
            else if (bits == 2)
              v = nv_FathomsMeters(v, 1);
            // A depth in fathoms can leave the int range: bad chart data,
            // kept out of the contour depths.
            if (!(v > -2147483648.0 && v < 2147483647.0)) {
              badDepth = true;
              // The continue below bypasses the end of the loop, so the step to the next record
              // has to be made here or the same record would be handled forever.
              NextRecord(&ctx);
              type = ReadRecord(&ctx, &bad);
              continue;
            }
            value = static_cast<int32_t>(v);
          }
          // Only a change from the newest depth is stored, and the oldest slot drops out. Depths
          // 50, 50, 100, 50 on empty slots leave kNoDepth, 50, 100, 50.
          if (value != map->depth[3]) {
            map->depth[0] = map->depth[1];
            map->depth[1] = map->depth[2];
            map->depth[2] = map->depth[3];
            map->depth[3] = value;
          }
        }
      }
    }
    NextRecord(&ctx);
    type = ReadRecord(&ctx, &bad);
  }
  return badDepth ? (QMX_Status)CH2_BAD_CHAIN : (QMX_Status)QMX_SUCCESS;
}

// ---- Feature walk -------------------------------------------------------------------------

QMX_Status ch2_GetFeature(MapContext *map, LayerInfo *layer, FeatureInfo *f, uint32_t flags)
{
  Filter pixelBox = ch2_NoFilter, metreBox = ch2_NoFilter, point = ch2_PointWithoutFilter;
  if (flags & CH2_FILTER_VIEW) {
    pixelBox = ch2_CheckBoundBoxInPixels;
    metreBox = ch2_CheckBoundBoxInMeters;
    point = ch2_PointWithinView;
  }
  Filter zoom = (flags & CH2_FILTER_ZOOM) ? ch2_WithinZoomRange : ch2_NoFilter;

  switch (layer->iteration) {
  case CH2_ITER_NONE: return CH2_ERR_NO_LAYER;
  case CH2_ITER_END: return CH2_END_OF_LAYER;
  case CH2_ITER_LOADED:
    // A newly loaded layer starts at its first record. recordFinished is forced because f may
    // still describe a half-read group of another layer. The states of the coordinate decoder fall
    // to the default case, and the walk resumes from featureCursor.
    layer->featureCursor = layer->firstFeature;
    f->recordFinished = 1;
    break;
  default: break;
  }
  layer->iteration = CH2_ITER_FEATURE;

  RecordContext *ctx = &map->cursor;
  ctx->chart = map->header.chart;
  auto endLayer = [&]() -> QMX_Status {
    layer->iteration = CH2_ITER_END;
    return CH2_END_OF_LAYER;
  };
  // Leaves the current group record; the walk goes on with the next record.
  auto finishRecord = [&]() {
    layer->featureCursor = f->recordEnd;
    f->recordFinished = 1;
  };

  for (;;) {
    SetRecordReadingType(ctx, CH2_READ_FEATURE);
    // Tells whether featureCursor stands at a record header or at an item inside a group. When
    // resuming, the header is not read again, so the type, end, count size, corner and class in f
    // must survive between calls.
    bool fresh = f->recordFinished != 0;
    if (fresh) {
      SetRecordPointer(ctx, layer->featureCursor);
      bool bad;
      uint32_t type = ReadRecord(ctx, &bad);
      if (bad || type == CH2_REC_LINK) return endLayer();
      // Moving on before the filters run means that a continue below leads to the next record
      // without further work.
      layer->featureCursor = ctx->recordEnd;
      if (IsRecordDeleted(ctx)) continue;
      f->recordType = static_cast<uint16_t>(type);
      f->recordFlag = (ctx->header & CH2_HDR_FLAG14) ? 1 : 0;
      f->recordEnd = ctx->recordEnd;
      f->countSize = ctx->lengthSize;
    } else {
      SetRecordPointer(ctx, layer->featureCursor);
    }
    const uint32_t end = f->recordEnd;

    switch (f->recordType) {
    case CH2_REC_BLOCK: {
      int result;
      // Nonzero header bits 8-9 select a box of four 32-bit metre values, otherwise it is four
      // 16-bit pixel values. Either way the skip address follows directly, so the box must be read
      // in full first.
      if ((ctx->header >> 8) & 3) {
        f->boxX1 = ReadS32(ctx), f->boxY1 = ReadS32(ctx);
        f->boxX2 = ReadS32(ctx), f->boxY2 = ReadS32(ctx);
        result = metreBox(map, f);
      } else {
        ReadPixelBox(map, f);
        result = pixelBox(map, f);
      }
      uint32_t skip = ch2_ReadLong(ctx);
      if (result == 0) {
        if (!GoodSkip(ctx, skip)) {
          ctx->fault = 1;
          return endLayer();
        }
        layer->featureCursor = skip;
      }
      continue;
    }

    case CH2_REC_AREA:
    case CH2_REC_LINE: {
      ReadPixelBox(map, f);
      f->objectClass = ch2_ReadByte(ctx);
      ReadZoom(ctx, f);
      // A box only partly inside (1) is still delivered, while the zoom range must match.
      if (pixelBox(map, f) == 0 || zoom(map, f) != 2) continue;
      if (!ReadAttributes(ctx, f, end)) {
        // featureCursor already stands behind this record, so the damaged one is left out and the
        // walk continues with the next.
        ctx->fault = 1;
        continue;
      }
      f->recordFinished = 1;
      Deliver(layer, f);
      return QMX_SUCCESS;
    }

    case CH2_REC_AREA_GROUP_ZOOM:
    case CH2_REC_LINE_GROUP_ZOOM:
    case CH2_REC_AREA_GROUP:
    case CH2_REC_LINE_GROUP: {
      bool zoomPerItem = f->recordType == CH2_REC_AREA_GROUP_ZOOM || f->recordType == CH2_REC_LINE_GROUP_ZOOM;
      bool twoLists = f->recordType == CH2_REC_AREA_GROUP_ZOOM || f->recordType == CH2_REC_AREA_GROUP;
      // The shared header fields are read once, on entry to the group. If a filter refuses the
      // group here, recordFinished is still set and the next pass starts with a new header.
      if (fresh) {
        ReadPixelBox(map, f);
        f->objectClass = ch2_ReadByte(ctx);
        if (!zoomPerItem) ReadZoom(ctx, f);
        if (pixelBox(map, f) == 0 || (!zoomPerItem && zoom(map, f) == 0)) continue;
        f->recordFinished = 0;
      }
      bool delivered = false;
      while (ctx->position < end) {
        if (zoomPerItem) {
          if (!Fits(ctx, end, 1)) break;
          ReadZoom(ctx, f);
        }
        // The lists are passed over only to find where the next item begins; dataAddress keeps
        // pointing at the first of them. Area items carry two lists and line items one.
        bool good =
            ReadAttributes(ctx, f, end) && SkipSegmentList(ctx, f, end) && (!twoLists || SkipSegmentList(ctx, f, end));
        if (!good) {
          ctx->fault = 1;
          ctx->position = end;
          break;
        }
        // Saved before the zoom test, so the next call starts behind this item whether or not it
        // is delivered.
        layer->featureCursor = ctx->position;
        if (!zoomPerItem || zoom(map, f) != 0) {
          delivered = true;
          break;
        }
      }
      // Delivering the last item closes the record at once, so the next call reads a new header. A
      // group with no acceptable item is closed too and the walk goes on.
      if (!delivered || ctx->position >= end) finishRecord();
      if (!delivered) continue;
      Deliver(layer, f);
      return QMX_SUCCESS;
    }

    case CH2_REC_POINT:
    case CH2_REC_SOUNDING: {
      f->objectClass = ch2_ReadByte(ctx);
      ReadZoom(ctx, f);
      if (zoom(map, f) != 2) continue;
      if (!ReadAttributes(ctx, f, end)) {
        ctx->fault = 1;
        continue;
      }
      if (f->recordType == CH2_REC_SOUNDING) f->depth = ch2_DepthFromWord(ch2_ReadWord(ctx));
      f->x = ReadS32(ctx);
      f->y = ReadS32(ctx);
      if (point(map, f) != 2) continue;
      f->recordFinished = 1;
      Deliver(layer, f);
      return QMX_SUCCESS;
    }

    case CH2_REC_POINT_GROUP_CLASS:
    case CH2_REC_POINT_GROUP:
    case CH2_REC_SOUNDING_GROUP: {
      const uint16_t type = f->recordType;
      if (fresh) {
        ReadMetreBox(map, f);
        if (type != CH2_REC_POINT_GROUP_CLASS) f->objectClass = ch2_ReadByte(ctx);
        ReadZoom(ctx, f);
        // All soundings of a group share one attribute block, stored ahead of the items, so later
        // calls deliver them with the same attribute address.
        if (type == CH2_REC_SOUNDING_GROUP) {
          if (!ReadAttributes(ctx, f, end)) {
            ctx->fault = 1;
            continue;
          }
          f->perPointTest = 1;
        }
        if (zoom(map, f) != 2) continue;
        int inside = metreBox(map, f);
        if (inside == 0) continue;
        // When the group box lies wholly in view its points need no test of their own, only the
        // pixel conversion. With no view filter the box result is 2 as well.
        f->perPointTest = inside == 2 ? 0 : 1;
        f->recordFinished = 0;
      }
      Filter itemFilter = f->perPointTest ? point : ch2_PointWithoutFilter;
      bool delivered = false;
      while (ctx->position < end) {
        bool good = true;
        if (type == CH2_REC_POINT_GROUP_CLASS) {
          good = Fits(ctx, end, 1);
          if (good) f->objectClass = ch2_ReadByte(ctx);
        }
        if (good && type != CH2_REC_SOUNDING_GROUP) good = ReadAttributes(ctx, f, end);
        if (good && type == CH2_REC_SOUNDING_GROUP) {
          good = Fits(ctx, end, 2);
          if (good) f->depth = ch2_DepthFromWord(ch2_ReadWord(ctx));
        }
        good = good && Fits(ctx, end, 4);
        if (!good) {
          ctx->fault = 1;
          ctx->position = end;
          break;
        }
        // The offsets are unsigned and count up from the group corner: a corner x of 1000000 with
        // dx 500 gives 1000500.
        uint16_t dx = ch2_ReadWord(ctx), dy = ch2_ReadWord(ctx);
        f->x = f->cornerX + dx;
        f->y = f->cornerY + dy;
        layer->featureCursor = ctx->position;
        if (itemFilter(map, f) == 2) {
          delivered = true;
          break;
        }
        // Items are sorted by x: nothing further east can be in view.
        if (EastOfView(map, f->x)) {
          // Moving to the end makes the check below close the record, which saves reading the
          // remaining items.
          ctx->position = end;
          break;
        }
      }
      if (!delivered || ctx->position >= end) finishRecord();
      if (!delivered) continue;
      Deliver(layer, f);
      return QMX_SUCCESS;
    }

    case CH2_REC_RELATION: {
      f->objectClass = ch2_ReadByte(ctx);
      if (!ReadAttributes(ctx, f, end)) {
        ctx->fault = 1;
        continue;
      }
      uint32_t rest = end - ctx->position;
      // The field holds 16 bits, so a longer list is cut to 65535 bytes, exactly 13107 entries of
      // five bytes. Relation records pass through neither the view nor the zoom filter.
      f->relationLength = static_cast<uint16_t>(rest > 0xFFFF ? 0xFFFF : rest);
      f->recordFinished = 1;
      Deliver(layer, f);
      return QMX_SUCCESS;
    }

    // An unknown record type is passed over, since featureCursor was already moved behind it.
    default: f->recordFinished = 1; continue;
    }
  }
}

QMX_Status ch2_GetRelationData(int32_t chart, const FeatureInfo *feature, RelationBatch *entries, int first)
{
  if (feature->recordType != CH2_REC_RELATION) return CH2_ERR_NOT_RELATION;
  RecordContext ctx;
  // A later call continues from entries->position, so the same batch must be passed back. Its
  // entries are overwritten, so they have to be used before that call.
  SetRecordContext(&ctx, chart, first == 1 ? feature->dataAddress : entries->position);
  SetRecordReadingType(&ctx, CH2_READ_FEATURE);
  uint32_t end = feature->dataAddress + feature->relationLength;
  entries->count = 0;
  // An entry takes five bytes, a code and a 32-bit address. Testing position against end first
  // keeps the unsigned difference from wrapping, and a rest of fewer than five bytes is ignored.
  while (ctx.position < end && end - ctx.position >= 5) {
    RelationEntry &e = entries->entry[entries->count++];
    e.code = ch2_ReadByte(&ctx);
    e.address = ch2_ReadLong(&ctx);
    entries->position = ctx.position;
    if (entries->count > 127) {
      // A full batch reports more only when another whole entry remains: exactly 128 entries end
      // with QMX_SUCCESS, and 129 need a second call.
      if (ctx.position < end && end - ctx.position >= 5) return CH2_MORE_FOLLOWS;
      break;
    }
  }
  entries->position = ctx.position;
  return QMX_SUCCESS;
}
