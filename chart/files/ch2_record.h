// The chart record format: every chart file, companion file and the world
// base map is a chain of records, each a little-endian header word, a length
// field of 1, 2 or 4 bytes and that many data bytes. The chart kernel walks
// them through a caller-owned cursor (RecordContext); the bytes come from the
// calling thread's cached reader (cha_reader.h).
//
//   RecordContext ctx;
//   SetRecordContext(&ctx, chart, 0);
//   if (FindRecord(&ctx, CH2_REC_MAP_DIRECTORY) != 0) {
//     while (NotEndOfRecord(&ctx)) use(ch2_ReadLong(&ctx));
//   }
//
// Card data is never trusted: a walk that would leave the file, hits a
// truncated record or goes round in a loop stops as if the chain had ended
// and marks the cursor (RecordContext::fault); the chart operations then
// answer CH2_BAD_CHAIN, a warning.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Record types.
enum : uint32_t {
  CH2_REC_LINK = 0,
  CH2_REC_MAP_DIRECTORY = 4,
  CH2_REC_LANGUAGE_DIRECTORY = 5,
  CH2_REC_SERRINDEX_DIRECTORY = 6,
  CH2_REC_SOURCE_DIRECTORY = 8,
  CH2_REC_CHART_INFO = 16,
  CH2_REC_MAP_HEADER = 17,
  CH2_REC_LAYER = 18,
  CH2_REC_BLOCK = 19,
  CH2_REC_AREA = 24,
  CH2_REC_AREA_GROUP_ZOOM = 25,
  CH2_REC_AREA_GROUP = 26,
  CH2_REC_LINE = 32,
  CH2_REC_LINE_GROUP_ZOOM = 33,
  CH2_REC_LINE_GROUP = 34,
  CH2_REC_POINT = 40,
  CH2_REC_POINT_GROUP_CLASS = 41,
  CH2_REC_POINT_GROUP = 42,
  CH2_REC_SOUNDING = 44,
  CH2_REC_SOUNDING_GROUP = 45,
  CH2_REC_TEXT_BLOCK = 48,
  CH2_REC_SOURCE = 53,
  CH2_REC_RELATION = 54,
};

// Header word bits.
enum : uint16_t {
  CH2_HDR_TYPE_MASK = 0x003F,
  CH2_HDR_LENGTH_SHIFT = 6,  // bits 6-7: 0 one byte, 1 two bytes, 2-3 four
  CH2_HDR_FLAG14 = 0x4000,
  CH2_HDR_VALID = 0x8000,
};

inline constexpr uint32_t CH2_CHART_SIGNATURE = 0x081273ABu;
inline constexpr uint32_t CH2_NO_ADDRESS = 0xFFFFFFFFu;
inline constexpr uint32_t CH2_CHART_INFO_MIN_LENGTH = 130;

// Status words of the record layer.
enum : QMX_Status {
  CH2_ERR_NO_RECORD = 0x8101u,       // no chart-information / directory record
  CH2_ERR_SHORT_INFO = 0x8109u,      // chart-information record below 130 bytes
  CH2_ERR_CHART_KIND = 0x8116u,      // unknown chart kind byte
  CH2_NO_CHART_INFO = 0x1000810Cu,   // no chart-information record; product id above 2
  CH2_NOT_A_CHART = 0x1000810Du,     // signature missing
  CH2_NO_PRODSPEC_CS = 0x10008120u,  // chart product id presence not available
  CH2_NO_SERRINDEX = 0x10008126u,    // no port-database directory
  CH2_SERRINDEX_END = 0x10008127u,   // end of the port-database directory
  CH2_BAD_CHAIN = 0x10008140u,       // record chain leaves the file, is cut short or loops
};

// Reading types: which cache of the calling thread serves the bytes.
enum : uint32_t {
  CH2_READ_GENERAL = 0,
  CH2_READ_LAYER = 2,
  CH2_READ_FEATURE = 3,
  CH2_READ_VECTOR = 4,
};

// The read cursor. `fault` is set (never cleared by the walks) when a record
// header or a link met on the way lies outside the file, a record runs past
// the end of the file, or a walk goes round in a loop.
struct RecordContext {
  int32_t chart;         // ChartId
  uint32_t position;     // byte offset in the chart
  uint32_t readingType;  // CH2_READ_*
  uint16_t header;       // header word of the last record header read
  uint32_t length;       // its data length
  uint8_t lengthSize;    // 1, 2 or 4
  uint32_t dataStart;
  uint32_t recordEnd;
  uint32_t fault;  // 0, or 1 after bad card data was met
  // The cache bytes the last read through this cursor came from, so that
  // the next reads in the same block skip the cache search (cha_reader.h):
  // `windowCount` bytes of chart `windowChart` from `windowStart` on, good
  // for the thread and cache state given by the stamp and the epoch.
  const uint8_t *window = nullptr;
  uint32_t windowStart = 0;
  uint32_t windowCount = 0;
  int32_t windowChart = -1;
  uint32_t windowEpoch = 0;
  uint64_t windowStamp = 0;
};

// ---- Cursor operations (none fails) -------------------------------------------

void SetRecordContext(RecordContext *ctx, int32_t chart, uint32_t position);
void SetRecordPointer(RecordContext *ctx, uint32_t position);
void SetRecordReadingType(RecordContext *ctx, uint32_t type);
void ResetRecordPointer(RecordContext *ctx);
void MoveRecordPointer(RecordContext *ctx, int32_t n);

// Reads the header word and the length field at the position; leaves the
// position at the data start and returns the record type (0-63). A header
// that does not fit in the file, or a record that runs past its end, marks
// the cursor and reads as a link to nowhere (type 0, data start and record
// end at the file size).
uint32_t GetRecordTypeAndLength(RecordContext *ctx);
// Moves to the current record end, then as GetRecordTypeAndLength.
uint32_t GetNextRecordTypeAndLength(RecordContext *ctx);
void NextRecord(RecordContext *ctx);

// From the position, the first valid record of `type`, following link
// records: returns `type` with the position at its data start, or 0 when the
// chain ends (a link holding 0xFFFFFFFF). Bounded by the file: a link out of
// the file, a truncated record or a chain that visits more records than the
// file can hold ends the search with 0 and marks the cursor.
uint32_t FindRecord(RecordContext *ctx, uint32_t type);

// Reads a u16 n at the position and skips n further bytes.
void SkipBlockWithinRecord(RecordContext *ctx);

inline bool IsEndOfRecord(const RecordContext *ctx) { return ctx->position >= ctx->recordEnd; }
inline bool NotEndOfRecord(const RecordContext *ctx) { return ctx->position < ctx->recordEnd; }
bool IsRecordValid(const RecordContext *ctx);
bool IsRecordDeleted(const RecordContext *ctx);

// ---- Chart information -------------------------------------------------------------

// The chart-information record after its signature, field by field in file
// order (data offsets in the comments).
struct ChartInfo {
  uint8_t kind;                 // 4: chart kind byte
  uint16_t word5;               // 5
  uint32_t long7;               // 7
  uint16_t word11;              // 11
  uint16_t nameTextId;          // 13: chart-name text id
  uint16_t word15;              // 15
  uint16_t word17;              // 17
  uint16_t secondTitleTextId;   // 19: second title text id
  uint16_t word21;              // 21
  uint16_t product;             // 23: bits 0-14 chart product id
  char editionDate[9];          // 25: YYYYMMDD
  char updateDate[9];           // 33: YYYYMMDD
  uint32_t long41[4];           // 41
  uint16_t word57;              // 57
  uint16_t words59[10];         // 59
  uint8_t horizontalDatum;      // 79: 1 local, 2 WGS84, 3 NAD27
  uint16_t word80;              // 80
  uint16_t word82;              // 82
  uint8_t verticalDatumTextId;  // 84
  uint8_t byte85;               // 85
  uint16_t word86;              // 86
  uint32_t long88[7];           // 88
  uint16_t word116;             // 116
  uint32_t long118;             // 118
  uint16_t word122;             // 122
};

// Chart kinds.
enum : uint32_t { CH2_KIND_UNKNOWN = 0, CH2_KIND_CHART = 1, CH2_KIND_6 = 6, CH2_KIND_7 = 7 };

// 0x80000000 when the u32 at file offset 4 is the chart signature, else
// 0x1000810D.
QMX_Status ch2_ChartPresence(int32_t chart);
// Fills `info`; 0x1000810D not a chart, 0x1000810C no chart-information
// record, 0x8109 a record shorter than 130 bytes, 0x10008140 bad chain.
QMX_Status ch2_ChartInfo(int32_t chart, ChartInfo *info);
// The chart kind: 0x00 gives 1, 0x20 gives 6, 0x80 gives 7; another byte
// gives 0 and 0x8116. 0x8101 without a chart-information record.
QMX_Status ch2_GetChartType(int32_t chart, uint32_t *kind);
// The chart product id (0-2) of a filled ChartInfo; 0x1000810C
// (id unchanged) above 2.
QMX_Status ch2_GetProdSpecID(const ChartInfo *info, uint16_t *id);
// Always writes 0 and returns 0x10008120.
QMX_Status ch2_GetProdSpecCSPresence(const ChartInfo *info, uint32_t *flag);

// Cursor over a chart's port-database directory record (type 6).
struct SerrindexDirectory {
  int32_t chart;     // -1 when none
  uint32_t start;    // data start of the record
  uint32_t end;      // record end
  uint32_t current;  // 0xFFFFFFFF before the first read
};

// Binds `dir` to the chart's type-6 record; 0x10008126 (chart -1) when there
// is none.
QMX_Status ch2_LoadSerrindexDirectory(int32_t chart, SerrindexDirectory *dir);
// The next u32 address of the directory (0xFFFFFFFF when none); first = 1
// restarts at the first one. 0x10008126 no directory, 0x10008127 past the end.
QMX_Status ch2_GetSerrindexAddress(SerrindexDirectory *dir, uint32_t *address, int first);

// True for the chart kernel's fatal codes (0x8100-0x81FF). On the paths that
// open and list charts these come from bad card data and are handled as an
// invalid chart, not as a reason to stop the plotter.
inline bool ch2_IsChartDataError(QMX_Status s) { return s >= 0x8100u && s <= 0x81FFu; }
