// Compressed coordinate vectors: the outlines of line and area features are
// shared edge segments, each a start point and a stream of byte-coded steps
// in stored units (16,384 map pixels). The decoder turns a feature's segments
// into view pixels of the current zoom in batches of at most 64 points.
//
//   VectorState v; int32_t batch[1 + CH2_BATCH_WORDS];
//   QMX_Status s;
//   do {
//     s = ch2_GetVector(map, &layer, &feature, &v, batch);
//     add(batch + 1, batch[0] / 2);          // x0, y0, x1, y1, ...
//     if (s == QMX_SUCCESS) close_part();
//   } while (layer.iteration != CH2_ITER_COORDS_DONE && batch[0] != 0);
//
// Finer than the stored resolution (stored-unit shift s < 0) steps are
// scaled up and every step gives a point; coarser, steps are divided by 2^s
// with the remainders carried, and steps that do not move the point by a
// whole pixel give none. Reads past the file end read as 0 (segment end) and
// segment counts are bounded by their record, so no card data makes the
// decoder loop.
#pragma once

#include <cstdint>

#include "chart/records/ch2_layer.h"

enum : QMX_Status { CH2_PART_CONTINUES = 0x10008112u };

enum : int32_t { CH2_BATCH_POINTS = 64, CH2_BATCH_WORDS = 128 };

// Segment reference bits.
enum : uint32_t {
  CH2_SEG_ADDRESS = 0x3FFFFFFFu,
  CH2_SEG_NO_OUTLINE = 0x40000000u,
  CH2_SEG_NEW_PART = 0x80000000u,
};

struct VectorState {
  int32_t x, y;  // view pixels
  int32_t remainderX, remainderY;
  uint32_t resume;  // step stream position after a full batch
  uint32_t nextReference;
  uint32_t segmentCount, segmentIndex;
  uint32_t blockAddress;
  uint32_t noOutline;
  uint32_t listEnd;  // end of the record holding the segment list
};

// Division tables, s = 0-6: {q dx, q dy, r dx, r dy} by step code (nibbles
// signed, a nibble 8 counted as +8), and {q, r} by a signed step byte.
extern const int8_t (&glShortTab)[7][256][4];
extern const int8_t (&glMediumTab)[7][256][2];

// Next points of the feature's outline into batch (word 0 the count of
// coordinate words, then x, y pairs). 0x80000000 part or feature complete,
// 0x10008103 batch full, 0x10008112 the next segment continues this part.
QMX_Status ch2_GetVector(MapContext *map, LayerInfo *layer, FeatureInfo *feature, VectorState *state, int32_t *batch);
// The same for the second segment list of an area-group item.
QMX_Status ch2_GetVectorForBridge(MapContext *map, LayerInfo *layer, FeatureInfo *feature, VectorState *state,
                                  int32_t *batch);
// Starts the segment whose reference is at the cursor's position.
QMX_Status ch2_InterpretCOORDData(MapContext *map, LayerInfo *layer, VectorState *state, int32_t *batch);
// Decodes steps until the segment ends or the batch is full.
QMX_Status ch2_ProcessData(MapContext *map, LayerInfo *layer, VectorState *state, int32_t *batch);
