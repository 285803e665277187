// The chart record format: cursor operations, bounded record searches, the
// chart-information record, the chart kind and the port-database directory.
#include "chart/files/ch2_record.h"

#include <cstring>

#include "chart/files/cha_reader.h"

namespace {

// Reads the record header at the position. `bad` is set when the header or
// the record's data would lie outside the file; the cursor then describes a
// link to nowhere (header does not fit) or a record cut at the file end.
uint32_t ReadHeader(RecordContext *ctx, bool *bad)
{
  uint32_t size = cha_GetFileSize(ctx->chart);
  uint32_t start = ctx->position;
  *bad = false;
  // The shortest header is the word plus a one-byte length. The position is compared first because
  // size - start would wrap for a position past the end.
  if (start >= size || size - start < 3) {
    *bad = true;
    ctx->header = 0;
    ctx->length = 0;
    ctx->lengthSize = 1;
    ctx->dataStart = ctx->recordEnd = ctx->position = size;
    return CH2_REC_LINK;
  }
  uint16_t header = ch2_ReadWord(ctx);
  uint32_t code = (header >> CH2_HDR_LENGTH_SHIFT) & 3u;
  // Header 0x8050 has 1 in bits 6-7, so a two-byte length follows; its low six bits give type 16
  // and bit 15 marks it valid.
  uint8_t lengthSize = code == 0 ? 1 : code == 1 ? 2 : 4;
  // The full header size is known only now: with 4 bytes left the first test passes, but a
  // four-byte length needs 6.
  if (size - start < 2u + lengthSize) {
    *bad = true;
    ctx->header = 0;
    ctx->length = 0;
    ctx->lengthSize = lengthSize;
    ctx->dataStart = ctx->recordEnd = ctx->position = size;
    return CH2_REC_LINK;
  }
  uint32_t length = lengthSize == 1 ? ch2_ReadByte(ctx) : lengthSize == 2 ? ch2_ReadWord(ctx) : ch2_ReadLong(ctx);
  ctx->header = header;
  ctx->length = length;
  ctx->lengthSize = lengthSize;
  ctx->dataStart = ctx->position;
  // Compared by subtraction, since dataStart + length could wrap for a huge length. A record that
  // is cut keeps its type and stated length; only recordEnd is pulled back to the file size.
  if (length > size - ctx->dataStart) {
    *bad = true;
    ctx->recordEnd = size;
  } else {
    ctx->recordEnd = ctx->dataStart + length;
  }
  return header & CH2_HDR_TYPE_MASK;
}

}  // namespace

// ---- Cursor operations ------------------------------------------------------------------

void SetRecordContext(RecordContext *ctx, int32_t chart, uint32_t position)
{
  *ctx = {};
  ctx->chart = chart;
  ctx->position = position;
  ctx->readingType = CH2_READ_GENERAL;
  ctx->lengthSize = 1;
}

void SetRecordPointer(RecordContext *ctx, uint32_t position) { ctx->position = position; }
void SetRecordReadingType(RecordContext *ctx, uint32_t type) { ctx->readingType = type; }
void ResetRecordPointer(RecordContext *ctx) { ctx->position = 0; }
// A negative n works through unsigned wrap-around: position 10 with n -4 gives 6. The range is not
// checked here but by the next header or byte read.
void MoveRecordPointer(RecordContext *ctx, int32_t n) { ctx->position += static_cast<uint32_t>(n); }

uint32_t GetRecordTypeAndLength(RecordContext *ctx)
{
  bool bad;
  uint32_t type = ReadHeader(ctx, &bad);
  if (bad) ctx->fault = 1;
  return type;
}

uint32_t GetNextRecordTypeAndLength(RecordContext *ctx)
{
  ctx->position = ctx->recordEnd;
  return GetRecordTypeAndLength(ctx);
}

// Needs a header read before it: on a fresh cursor recordEnd is 0, so this would go back to the
// file start.
void NextRecord(RecordContext *ctx) { ctx->position = ctx->recordEnd; }

uint32_t FindRecord(RecordContext *ctx, uint32_t type)
{
  // No record is shorter than 3 bytes, so a chain that visits more records
  // than the file can hold goes round in a loop.
  uint32_t size = cha_GetFileSize(ctx->chart);
  // A file of 300 bytes allows 102 steps.
  uint32_t steps = size / 3 + 2;
  while (steps-- > 0) {
    bool bad;
    uint32_t found = ReadHeader(ctx, &bad);
    // A chain that runs up to the file end without a closing link also lands here, because no
    // header fits at that position.
    if (bad) {
      ctx->fault = 1;
      return 0;
    }
    // Deleted records of the wanted type are stepped over like records of other types.
    if (found == type && (ctx->header & CH2_HDR_VALID)) return type;
    // Links are followed whatever their valid bit says. The target is an absolute file offset and
    // may lie backwards, so only the step limit ends a loop.
    if (found == CH2_REC_LINK) {
      uint32_t next = ch2_ReadLong(ctx);
      if (next == CH2_NO_ADDRESS) return 0;
      if (next >= size) {
        ctx->fault = 1;
        return 0;
      }
      ctx->position = next;
    } else {
      ctx->position = ctx->recordEnd;
    }
  }
  ctx->fault = 1;
  return 0;
}

void SkipBlockWithinRecord(RecordContext *ctx)
{
  uint16_t n = ch2_ReadWord(ctx);
  ctx->position += n;
}

bool IsRecordValid(const RecordContext *ctx) { return (ctx->header & CH2_HDR_VALID) != 0; }
bool IsRecordDeleted(const RecordContext *ctx) { return (ctx->header & CH2_HDR_VALID) == 0; }

// ---- Chart information ------------------------------------------------------------------

QMX_Status ch2_ChartPresence(int32_t chart)
{
  // The signature takes bytes 4 to 7. Offset 4 is where the first record's data begins when its
  // length field has two bytes.
  if (cha_GetFileSize(chart) < 8) return CH2_NOT_A_CHART;
  RecordContext ctx;
  SetRecordContext(&ctx, chart, 4);
  return ch2_ReadLong(&ctx) == CH2_CHART_SIGNATURE ? QMX_Status{QMX_SUCCESS} : QMX_Status{CH2_NOT_A_CHART};
}

QMX_Status ch2_ChartInfo(int32_t chart, ChartInfo *info)
{
  QMX_Status status = ch2_ChartPresence(chart);
  if (status != QMX_SUCCESS) return status;

  RecordContext ctx;
  SetRecordContext(&ctx, chart, 0);
  uint32_t type = GetRecordTypeAndLength(&ctx);
  if (ctx.fault) return CH2_BAD_CHAIN;
  // A valid first record must be the chart information itself; the search goes on only past a
  // deleted one. ch2_GetChartType differs here, as it searches from the file start past records of
  // any type.
  if (IsRecordValid(&ctx)) {
    if (type != CH2_REC_CHART_INFO) return CH2_NO_CHART_INFO;
  } else {
    // The position is at the deleted record's data, while FindRecord expects a header there.
    NextRecord(&ctx);
    if (FindRecord(&ctx, CH2_REC_CHART_INFO) == 0)
      return ctx.fault ? QMX_Status{CH2_BAD_CHAIN} : QMX_Status{CH2_NO_CHART_INFO};
  }
  // The last field read below ends at data offset 124, so this length covers them all. Records cut
  // by the file end were already refused through the fault mark.
  if (ctx.length < CH2_CHART_INFO_MIN_LENGTH) return CH2_ERR_SHORT_INFO;
  MoveRecordPointer(&ctx, 4);  // signature

  // Each read moves the cursor, so the order of these lines is the file layout, and dropping or
  // swapping one shifts the fields after it. The file has no padding (a word starts at offset 5),
  // so the struct cannot be copied in one block.
  info->kind = ch2_ReadByte(&ctx);
  info->word5 = ch2_ReadWord(&ctx);
  info->long7 = ch2_ReadLong(&ctx);
  info->word11 = ch2_ReadWord(&ctx);
  info->nameTextId = ch2_ReadWord(&ctx);
  info->word15 = ch2_ReadWord(&ctx);
  info->word17 = ch2_ReadWord(&ctx);
  info->secondTitleTextId = ch2_ReadWord(&ctx);
  info->word21 = ch2_ReadWord(&ctx);
  info->product = ch2_ReadWord(&ctx);
  ch2_ReadBlock(&ctx, info->editionDate, 8);
  // The file holds eight characters without a terminator.
  info->editionDate[8] = '\0';
  ch2_ReadBlock(&ctx, info->updateDate, 8);
  info->updateDate[8] = '\0';
  for (uint32_t &v : info->long41) v = ch2_ReadLong(&ctx);
  info->word57 = ch2_ReadWord(&ctx);
  for (uint16_t &v : info->words59) v = ch2_ReadWord(&ctx);
  info->horizontalDatum = ch2_ReadByte(&ctx);
  info->word80 = ch2_ReadWord(&ctx);
  info->word82 = ch2_ReadWord(&ctx);
  info->verticalDatumTextId = ch2_ReadByte(&ctx);
  info->byte85 = ch2_ReadByte(&ctx);
  info->word86 = ch2_ReadWord(&ctx);
  for (uint32_t &v : info->long88) v = ch2_ReadLong(&ctx);
  info->word116 = ch2_ReadWord(&ctx);
  info->long118 = ch2_ReadLong(&ctx);
  info->word122 = ch2_ReadWord(&ctx);
  return QMX_SUCCESS;
}

QMX_Status ch2_GetChartType(int32_t chart, uint32_t *kind)
{
  QMX_Status status = ch2_ChartPresence(chart);
  if (status != QMX_SUCCESS) return status;
  RecordContext ctx;
  SetRecordContext(&ctx, chart, 0);
  if (FindRecord(&ctx, CH2_REC_CHART_INFO) == 0)
    return ctx.fault ? QMX_Status{CH2_BAD_CHAIN} : QMX_Status{CH2_ERR_NO_RECORD};
  MoveRecordPointer(&ctx, 4);
  switch (ch2_ReadByte(&ctx)) {
  case 0x00: *kind = CH2_KIND_CHART; break;
  case 0x20: *kind = CH2_KIND_6; break;
  case 0x80: *kind = CH2_KIND_7; break;
  default: *kind = CH2_KIND_UNKNOWN; return CH2_ERR_CHART_KIND;
  }
  return status;
}

QMX_Status ch2_GetProdSpecID(const ChartInfo *info, uint16_t *id)
{
  // Bit 15 is not part of the id: 0x8002 gives 2, while 0x0003 is refused.
  uint16_t value = info->product & 0x7FFF;
  if (value > 2) return CH2_NO_CHART_INFO;
  *id = value;
  return QMX_SUCCESS;
}

QMX_Status ch2_GetProdSpecCSPresence(const ChartInfo *, uint32_t *flag)
{
  *flag = 0;
  return CH2_NO_PRODSPEC_CS;
}

// ---- Port-database directory -------------------------------------------------------------

QMX_Status ch2_LoadSerrindexDirectory(int32_t chart, SerrindexDirectory *dir)
{
  QMX_Status status = ch2_ChartPresence(chart);
  // A file that is not a chart leaves dir as it was, including any earlier binding.
  if (status != QMX_SUCCESS) return status;
  // No position is set yet, so the first ch2_GetSerrindexAddress call has to pass first = 1.
  dir->current = CH2_NO_ADDRESS;
  RecordContext ctx;
  SetRecordContext(&ctx, chart, 0);
  if (FindRecord(&ctx, CH2_REC_SERRINDEX_DIRECTORY) == 0) {
    dir->chart = -1;
    dir->start = dir->end = CH2_NO_ADDRESS;
    return CH2_NO_SERRINDEX;
  }
  dir->chart = chart;
  dir->start = ctx.dataStart;
  dir->end = ctx.recordEnd;
  return status;
}

QMX_Status ch2_GetSerrindexAddress(SerrindexDirectory *dir, uint32_t *address, int first)
{
  *address = CH2_NO_ADDRESS;
  if (dir->chart == -1) return CH2_NO_SERRINDEX;
  if (first == 1) dir->current = dir->start;
  // A cursor never started, or one with less than a whole address left,
  // is at the end as well.
  if (dir->current < dir->start || dir->current >= dir->end || dir->end - dir->current < 4) return CH2_SERRINDEX_END;
  RecordContext ctx;
  // The cursor is rebuilt on each call; the place in the directory lives in dir->current alone.
  SetRecordContext(&ctx, dir->chart, dir->current);
  *address = ch2_ReadLong(&ctx);
  // A directory with 10 data bytes gives two addresses; the 2 bytes left over are reported as the
  // end.
  dir->current += 4;
  // The signature is checked again on each call. The address is already written and the directory
  // cursor advanced, even when this answers CH2_NOT_A_CHART.
  return ch2_ChartPresence(dir->chart);
}
