// Compressed coordinate vectors: division tables and the batch decoder.
#include "chart/records/ch2_vector.h"

#include "chart/files/cha_reader.h"

namespace {

struct DivisionTables {
  int8_t shortTab[7][256][4];
  int8_t mediumTab[7][256][2];
};

// A nibble as a signed 4-bit step; the tables count the escape 8 as +8.
constexpr int32_t TableNibble(uint32_t n) { return n == 8 ? 8 : n < 8 ? int32_t(n) : int32_t(n) - 16; }
constexpr int32_t Nibble(uint32_t n) { return n < 8 ? int32_t(n) : int32_t(n) - 16; }

// Quotient truncated towards zero, remainder with the sign of d.
constexpr int32_t Quotient(int32_t d, int32_t s) { return d / (1 << s); }
constexpr int32_t Remainder(int32_t d, int32_t s) { return d - (d / (1 << s)) * (1 << s); }

constexpr DivisionTables MakeTables()
{
  DivisionTables t{};
  for (int32_t s = 0; s < 7; ++s) {
    for (uint32_t c = 0; c < 256; ++c) {
      int32_t dx = TableNibble(c >> 4), dy = TableNibble(c & 15);
      t.shortTab[s][c][0] = static_cast<int8_t>(Quotient(dx, s));
      t.shortTab[s][c][1] = static_cast<int8_t>(Quotient(dy, s));
      t.shortTab[s][c][2] = static_cast<int8_t>(Remainder(dx, s));
      t.shortTab[s][c][3] = static_cast<int8_t>(Remainder(dy, s));
      int32_t d = static_cast<int8_t>(c);
      t.mediumTab[s][c][0] = static_cast<int8_t>(Quotient(d, s));
      t.mediumTab[s][c][1] = static_cast<int8_t>(Remainder(d, s));
    }
  }
  return t;
}
constexpr DivisionTables kTables = MakeTables();

// A relative stored value to view pixels (s < 0) or to pixels and remainder.
inline void Place(int32_t relative, int32_t s, int32_t *pixel, int32_t *remainder)
{
  if (s < 0) {
    int32_t k = -s > 31 ? 31 : -s;
    *pixel = static_cast<int32_t>(static_cast<uint32_t>(relative) << k);
    *remainder = 0;
  } else {
    int32_t k = s > 30 ? 30 : s;
    *pixel = relative >> k;
    *remainder = relative & ((1 << k) - 1);
  }
}

uint32_t ReadCount(RecordContext *ctx, uint8_t size)
{
  return size == 1 ? ch2_ReadByte(ctx) : size == 2 ? ch2_ReadWord(ctx) : ch2_ReadLong(ctx);
}

// The point and remainders of a walk through a segment's steps.
struct Walk {
  int32_t x, y;
  int32_t remainderX, remainderY;
};

// Appends the current point; true when the batch is now full.
inline bool Emit(const Walk *w, int32_t *batch)
{
  batch[1 + batch[0]] = w->x;
  batch[2 + batch[0]] = w->y;
  batch[0] += 2;
  return batch[0] >= CH2_BATCH_WORDS;
}

// The stored-unit shift of the view and what follows from it.
struct StepScale {
  int32_t shift;
  int32_t bits;  // shift for shift >= 0 (at most 30), else 0
  int32_t one;   // 2^bits: a whole pixel in remainder units
  int32_t up;    // -shift for shift < 0 (at most 31), else 0
  int32_t originX, originY;
};

StepScale ScaleOf(const MapContext *map)
{
  const int32_t s = map->storedShift;
  const int32_t bits = s < 0 ? 0 : s > 30 ? 30 : s;
  return {s, bits, 1 << bits, s < 0 ? (-s > 31 ? 31 : -s) : 0, map->storedOriginX, map->storedOriginY};
}

// A step is a code byte, and at most two escaped bytes or two words.
constexpr uint32_t kLongestStep = 5;

// The step stream read straight from a cached block that holds the whole
// step, or through the cursor.
struct WindowBytes {
  const uint8_t *p;
  uint8_t Byte() { return *p++; }
  uint16_t Word()
  {
    const uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
    p += 2;
    return v;
  }
};

struct CursorBytes {
  RecordContext *ctx;
  uint8_t Byte() { return ch2_ReadByte(ctx); }
  uint16_t Word() { return ch2_ReadWord(ctx); }
};

enum StepResult { STEP_END, STEP_POINT, STEP_NONE };

// Reads one step: the segment's end, a move to a new point, or a move by
// less than a pixel (no point).
template <class Bytes>
inline StepResult Step(Bytes *in, const StepScale &scale, Walk *w)
{
  const int32_t s = scale.shift;
  const uint32_t c = in->Byte();
  if (c == 0) return STEP_END;
  if (c == 0x88) {
    const int32_t x = in->Word();
    const int32_t y = in->Word();
    Place(x - scale.originX, s, &w->x, &w->remainderX);
    Place(y - scale.originY, s, &w->y, &w->remainderY);
    return STEP_POINT;
  }
  const uint32_t hi = c >> 4, lo = c & 15;
  // Each axis is either a nibble of the code or an escaped byte.
  const bool escX = c == 0x89 || (hi == 8 && lo != 8);
  const bool escY = c == 0x89 || (lo == 8 && hi != 8);
  const uint8_t bx = escX ? in->Byte() : 0;
  const uint8_t by = escY ? in->Byte() : 0;
  const int32_t dx = escX ? static_cast<int8_t>(bx) : Nibble(hi);
  const int32_t dy = escY ? static_cast<int8_t>(by) : Nibble(lo);
  if (s < 0) {
    w->x += static_cast<int32_t>(static_cast<uint32_t>(dx) << scale.up);
    w->y += static_cast<int32_t>(static_cast<uint32_t>(dy) << scale.up);
    return STEP_POINT;
  }
  // The remainder is the point's fraction of a pixel, in stored units
  // (0 <= remainder < one): the step is added to it and the whole pixels
  // that come out of it (the floor) move the point.
  const int32_t tx = w->remainderX + dx, ty = w->remainderY + dy;
  const int32_t mx = tx >> scale.bits, my = ty >> scale.bits;
  w->remainderX = tx & (scale.one - 1);
  w->remainderY = ty & (scale.one - 1);
  if (mx == 0 && my == 0) return STEP_NONE;
  w->x += mx;
  w->y += my;
  return STEP_POINT;
}

// Reads a segment count at the cursor, bounded by the room left in the
// record, and starts the first segment.
QMX_Status StartList(MapContext *map, LayerInfo *layer, FeatureInfo *feature, VectorState *state, int32_t *batch)
{
  RecordContext *ctx = &map->cursor;
  uint32_t end = feature->recordEnd;
  uint32_t n = ctx->position < end ? ReadCount(ctx, feature->countSize) : 0;
  uint32_t room = ctx->position < end ? (end - ctx->position) / 4 : 0;
  if (n > room) {
    n = room;
    ctx->fault = 1;
  }
  state->segmentCount = n;
  state->segmentIndex = 0;
  state->listEnd = end;
  state->remainderX = state->remainderY = 0;
  if (n == 0) {
    layer->iteration = CH2_ITER_COORDS_DONE;
    batch[0] = 0;
    return QMX_SUCCESS;
  }
  return ch2_InterpretCOORDData(map, layer, state, batch);
}

// Positions the cursor for a feature's segment lists.
void AtFeatureData(MapContext *map, const FeatureInfo *feature)
{
  map->cursor.chart = map->header.chart;
  SetRecordPointer(&map->cursor, feature->dataAddress);
  SetRecordReadingType(&map->cursor, CH2_READ_FEATURE);
}

QMX_Status Continue(MapContext *map, LayerInfo *layer, VectorState *state, int32_t *batch)
{
  if (layer->iteration == CH2_ITER_BATCH) {
    map->cursor.chart = map->header.chart;
    SetRecordPointer(&map->cursor, state->resume);
    SetRecordReadingType(&map->cursor, CH2_READ_VECTOR);
    batch[0] = 2;
    batch[1] = state->x;
    batch[2] = state->y;
    return ch2_ProcessData(map, layer, state, batch);
  }
  // CH2_ITER_SEGMENT
  map->cursor.chart = map->header.chart;
  SetRecordPointer(&map->cursor, state->nextReference);
  SetRecordReadingType(&map->cursor, CH2_READ_FEATURE);
  return ch2_InterpretCOORDData(map, layer, state, batch);
}

}  // namespace

const int8_t (&glShortTab)[7][256][4] = kTables.shortTab;
const int8_t (&glMediumTab)[7][256][2] = kTables.mediumTab;

QMX_Status ch2_GetVector(MapContext *map, LayerInfo *layer, FeatureInfo *feature, VectorState *state, int32_t *batch)
{
  switch (layer->iteration) {
  case CH2_ITER_FEATURE: AtFeatureData(map, feature); return StartList(map, layer, feature, state, batch);
  case CH2_ITER_BATCH:
  case CH2_ITER_SEGMENT: return Continue(map, layer, state, batch);
  default: batch[0] = 0; return QMX_SUCCESS;
  }
}

QMX_Status ch2_GetVectorForBridge(MapContext *map, LayerInfo *layer, FeatureInfo *feature, VectorState *state,
                                  int32_t *batch)
{
  switch (layer->iteration) {
  case CH2_ITER_FEATURE: {
    if (feature->recordType != CH2_REC_AREA_GROUP_ZOOM && feature->recordType != CH2_REC_AREA_GROUP) {
      layer->iteration = CH2_ITER_COORDS_DONE;
      batch[0] = 0;
      return QMX_SUCCESS;
    }
    AtFeatureData(map, feature);
    RecordContext *ctx = &map->cursor;
    uint32_t n = ReadCount(ctx, feature->countSize);
    uint32_t end = feature->recordEnd;
    uint32_t room = ctx->position < end ? (end - ctx->position) / 4 : 0;
    ctx->position += 4 * (n < room ? n : room);
    return StartList(map, layer, feature, state, batch);
  }
  case CH2_ITER_BATCH:
  case CH2_ITER_SEGMENT: return Continue(map, layer, state, batch);
  default: batch[0] = 0; return QMX_SUCCESS;
  }
}

QMX_Status ch2_InterpretCOORDData(MapContext *map, LayerInfo *layer, VectorState *state, int32_t *batch)
{
  RecordContext *ctx = &map->cursor;
  SetRecordReadingType(ctx, CH2_READ_FEATURE);
  uint32_t reference = ch2_ReadLong(ctx);
  state->noOutline = (reference & CH2_SEG_NO_OUTLINE) ? 1 : 0;
  state->blockAddress = reference & CH2_SEG_ADDRESS;
  state->nextReference = ctx->position;
  SetRecordPointer(ctx, state->blockAddress);
  SetRecordReadingType(ctx, CH2_READ_VECTOR);
  int32_t x = ch2_ReadWord(ctx);
  int32_t y = ch2_ReadWord(ctx);
  int32_t s = map->storedShift;
  Place(x - map->storedOriginX, s, &state->x, &state->remainderX);
  Place(y - map->storedOriginY, s, &state->y, &state->remainderY);
  batch[0] = 2;
  batch[1] = state->x;
  batch[2] = state->y;
  return ch2_ProcessData(map, layer, state, batch);
}

QMX_Status ch2_ProcessData(MapContext *map, LayerInfo *layer, VectorState *state, int32_t *batch)
{
  RecordContext *ctx = &map->cursor;
  SetRecordReadingType(ctx, CH2_READ_VECTOR);
  const StepScale scale = ScaleOf(map);
  Walk w = {state->x, state->y, state->remainderX, state->remainderY};
  bool ended = false, full = false;
  while (!ended && !full) {
    uint32_t off;
    if (cha_WindowHolds(ctx, ctx->position, kLongestStep, &off)) {
      // Straight from the cached block while it holds a whole step.
      WindowBytes in{ctx->window + off};
      const uint8_t *last = ctx->window + ctx->windowCount - kLongestStep;
      do {
        const StepResult r = Step(&in, scale, &w);
        if (r == STEP_END)
          ended = true;
        else if (r == STEP_POINT)
          full = Emit(&w, batch);
      } while (!ended && !full && in.p <= last);
      ctx->position = ctx->windowStart + static_cast<uint32_t>(in.p - ctx->window);
    } else {
      CursorBytes in{ctx};
      const StepResult r = Step(&in, scale, &w);
      if (r == STEP_END)
        ended = true;
      else if (r == STEP_POINT)
        full = Emit(&w, batch);
    }
  }
  state->x = w.x;
  state->y = w.y;
  state->remainderX = w.remainderX;
  state->remainderY = w.remainderY;
  if (full) {
    layer->iteration = CH2_ITER_BATCH;
    state->resume = ctx->position;
    return CH2_MORE_FOLLOWS;
  }
  const int32_t s = scale.shift;
  // Segment end.
  if (s >= 0) state->remainderX = state->remainderY = 0;
  state->segmentIndex += 1;
  if (state->segmentIndex < state->segmentCount) {
    layer->iteration = CH2_ITER_SEGMENT;
    SetRecordPointer(ctx, state->nextReference);
    SetRecordReadingType(ctx, CH2_READ_FEATURE);
    uint32_t next = ch2_ReadLong(ctx);
    SetRecordPointer(ctx, state->nextReference);
    return (next & CH2_SEG_NEW_PART) ? QMX_SUCCESS : QMX_Status{CH2_PART_CONTINUES};
  }
  layer->iteration = CH2_ITER_COORDS_DONE;
  return QMX_SUCCESS;
}
