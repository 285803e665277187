// Source data: the records that describe the paper charts a chart was
// compiled from, with their covered areas.
//
//   SourceDataContext sc; SourceDataInfo info;
//   if (ch2_LoadSourceDataContext(chart, &sc) == QMX_SUCCESS)
//     for (QMX_Status s = ch2_GetSourceData(&sc, &info, 1); s == QMX_SUCCESS;
//          s = ch2_GetSourceData(&sc, &info, 0)) show(info);
#pragma once

#include <cstdint>

#include "chart/files/ch2_record.h"

enum : QMX_Status {
  CH2_ERR_NO_SOURCE = 0x8104u,  // no context, or id 0 asked for
  CH2_NO_SOURCE_DATA = 0x1000811Bu,
  CH2_NO_MORE_SOURCES = 0x1000811Cu,
};

enum : int32_t { CH2_AREA_BATCH_WORDS = 128 };

struct SourceDataInfo {
  uint16_t id;
  uint32_t kept[4];
  uint8_t areaFlag;
  uint16_t identificationText;
  uint16_t authorityText;
  uint16_t editionText;
  uint16_t word25;
  char chars27[9];
  uint16_t words35[4];
  uint8_t byte43;
  uint16_t words44[2];
  uint8_t bytes48[3];
  uint16_t words51[3];
  uint16_t areaLength;  // bytes of covered area (0 without one)
};

struct SourceDataContext {
  uint32_t endReached;
  int32_t chart;   // -1 when none
  uint32_t first;  // first source record
  uint32_t current;
  uint32_t areaStart, areaEnd;
};

// Binds the context to the chart's source-data directory; 0x1000811B (chart
// -1) when there is none.
QMX_Status ch2_LoadSourceDataContext(int32_t chart, SourceDataContext *ctx);
// Next source record (first = 1 restarts). 0x1000811B no context,
// 0x1000811C no further record.
QMX_Status ch2_GetSourceData(SourceDataContext *ctx, SourceDataInfo *info, int first);
// The source record with `id`, searched from the first; 0x8104 for id 0.
QMX_Status ch2_GetSpecificSourceData(SourceDataContext *ctx, SourceDataInfo *info, uint16_t id);
// Reads records from the current position until one matches (0 any).
QMX_Status ch2_ReadSourceData(SourceDataContext *ctx, SourceDataInfo *info, uint16_t id);
// The covered area of the record last read: points[0] the count of words,
// pairs x, y from points[2]; 64 pairs a call, 0x10008103 when more follow.
QMX_Status ch2_GetSourceCoveredArea(SourceDataContext *ctx, int32_t points[2 + CH2_AREA_BATCH_WORDS]);
