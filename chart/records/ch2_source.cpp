// Source data: source-data directory, source records and covered areas.
#include "chart/records/ch2_source.h"

#include <cstring>

#include "chart/files/cha_reader.h"

// Walks a chart's source records with a position held by the caller in SourceDataContext. Loading
// stores the address of the first record, and the two getters either continue from the current
// position or go back to that first record before ch2_ReadSourceData decodes one. That call also
// leaves the bounds of the record's covered area in the context, where ch2_GetSourceCoveredArea
// uses them up batch by batch. Load the context first, and fetch the whole area before reading
// another record, which replaces the bounds.
QMX_Status ch2_LoadSourceDataContext(int32_t chart, SourceDataContext *ctx)
{
  *ctx = {};
  ctx->chart = -1;
  if (ch2_ChartPresence(chart) != QMX_SUCCESS) return CH2_NO_SOURCE_DATA;
  RecordContext r;
  SetRecordContext(&r, chart, 0);
  if (FindRecord(&r, CH2_REC_SOURCE_DIRECTORY) == 0 || r.length < 4) return CH2_NO_SOURCE_DATA;
  ctx->chart = chart;
  ctx->first = ch2_ReadLong(&r);
  ctx->current = ctx->first;
  return QMX_SUCCESS;
}

QMX_Status ch2_ReadSourceData(SourceDataContext *ctx, SourceDataInfo *info, uint16_t id)
{
  RecordContext r;
  SetRecordContext(&r, ctx->chart, ctx->current);
  // Every record moves the position forward, so the walk ends in the file.
  for (;;) {
    SetRecordPointer(&r, ctx->current);
    r.fault = 0;
    uint32_t type = GetRecordTypeAndLength(&r);
    if (r.fault || type != CH2_REC_SOURCE) {
      ctx->endReached = 1;
      return CH2_NO_MORE_SOURCES;
    }
    // Moves on before the filters below, so skipped records are not met again and the next call
    // starts after the one returned.
    ctx->current = r.recordEnd;
    // The fixed fields read below take 57 bytes; a shorter record would run into its successor.
    if (IsRecordDeleted(&r) || r.length < 57) continue;
    uint16_t sid = ch2_ReadWord(&r);
    if (id != 0 && sid != id) continue;
    std::memset(info, 0, sizeof *info);
    info->id = sid;
    for (uint32_t &k : info->kept) k = ch2_ReadLong(&r);
    info->areaFlag = ch2_ReadByte(&r);
    info->identificationText = ch2_ReadWord(&r);
    info->authorityText = ch2_ReadWord(&r);
    info->editionText = ch2_ReadWord(&r);
    info->word25 = ch2_ReadWord(&r);
    ch2_ReadBlock(&r, info->chars27, 8);
    info->chars27[8] = 0;
    for (uint16_t &w : info->words35) w = ch2_ReadWord(&r);
    info->byte43 = ch2_ReadByte(&r);
    for (uint16_t &w : info->words44) w = ch2_ReadWord(&r);
    for (uint8_t &b : info->bytes48) b = ch2_ReadByte(&r);
    for (uint16_t &w : info->words51) w = ch2_ReadWord(&r);
    ctx->areaStart = ctx->areaEnd = 0;
    if (info->areaFlag != 0 && r.recordEnd - r.position >= 2) {
      info->areaLength = ch2_ReadWord(&r);
      ctx->areaStart = r.position;
      // The area stays inside its record.
      uint32_t room = r.recordEnd - r.position;
      // With areaLength 40 but 24 bytes left, the area ends after 24; info->areaLength still
      // reports 40.
      ctx->areaEnd = ctx->areaStart + (info->areaLength < room ? info->areaLength : room);
    }
    return QMX_SUCCESS;
  }
}

QMX_Status ch2_GetSourceData(SourceDataContext *ctx, SourceDataInfo *info, int first)
{
  if (ctx->chart < 0) return CH2_NO_SOURCE_DATA;
  if (first == 1) {
    ctx->current = ctx->first;
    ctx->endReached = 0;
  }
  if (ctx->endReached) return CH2_NO_MORE_SOURCES;
  return ch2_ReadSourceData(ctx, info, 0);
}

QMX_Status ch2_GetSpecificSourceData(SourceDataContext *ctx, SourceDataInfo *info, uint16_t id)
{
  if (id == 0) return CH2_ERR_NO_SOURCE;
  if (ctx->chart < 0) return CH2_NO_SOURCE_DATA;
  // This moves the shared position too: a later ch2_GetSourceData with first = 0 continues after
  // the record found here.
  ctx->current = ctx->first;
  ctx->endReached = 0;
  return ch2_ReadSourceData(ctx, info, id);
}

QMX_Status ch2_GetSourceCoveredArea(SourceDataContext *ctx, int32_t points[2 + CH2_AREA_BATCH_WORDS])
{
  if (ctx->chart < 0) return CH2_ERR_NO_SOURCE;
  points[0] = 0;
  RecordContext r;
  SetRecordContext(&r, ctx->chart, ctx->areaStart);
  while (ctx->areaStart < ctx->areaEnd && ctx->areaEnd - ctx->areaStart >= 8) {
    // Tested only while another pair waits, so exactly 512 bytes end in success, and 520 need a
    // second call for the last pair.
    if (points[0] >= CH2_AREA_BATCH_WORDS) return 0x10008103u;
    points[2 + points[0]] = static_cast<int32_t>(ch2_ReadLong(&r));
    points[3 + points[0]] = static_cast<int32_t>(ch2_ReadLong(&r));
    points[0] += 2;
    ctx->areaStart += 8;
  }
  return QMX_SUCCESS;
}
