// Per-thread cached readers of the chart files.
//
// Three threads read charts at the same time: the front-end task, the chart
// drawing task and every other thread (the 3D view). Each has its own file
// handles (reader set 0, 1, 2) and its own block caches, chosen on every read
// from the calling thread's identity, so no read takes a lock. Chart 0, the
// world base map, is read from memory.
//
//   RecordContext ctx;
//   SetRecordContext(&ctx, chart, address);
//   SetRecordReadingType(&ctx, CH2_READ_VECTOR);
//   uint32_t v = ch2_ReadLong(&ctx);   // position advances by 4
//
// Reads never fail: a byte outside the file, of a closed slot or of an id
// beyond 249 reads as 0. The record layer bounds its walks by
// cha_GetFileSize, so well-formed records are never read past the end.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "chart/files/ch2_record.h"

enum : int32_t {
  CHA_SLOT_COUNT = 250,       // ChartId 0-249
  CHA_CHARTS_PER_LEVEL = 50,  // companions of chart c: c mod 50 + 50 * level
  CHA_MAX_CHARTS = 49,        // chart files 1-49
  CHA_PLANI_SIZE = 512000,    // world base map held in memory
  CHA_READER_SETS = 3,        // front end, drawing task, every other thread
};

enum ChartReaderSet : int32_t {
  CHA_SET_FRONTEND = 0,
  CHA_SET_DRAWING = 1,
  CHA_SET_OTHER = 2,
};

// Slot tables, index = ChartId.
struct ChartSlotInfo {
  int32_t file;           // front-end handle, -1 closed
  const uint8_t *memory;  // the memory copy (chart 0 only)
};
extern ChartSlotInfo ChInfo[CHA_SLOT_COUNT];
extern int32_t drch_cfFile[CHA_SLOT_COUNT];
extern int32_t Threed_cfFile[CHA_SLOT_COUNT];
extern uint8_t PlaniMem[CHA_PLANI_SIZE];

// Thread identities, written once by their owners first thing.
void SetFEthreadID(pthread_t thread);
void SetDCthreadID(pthread_t thread);
// The reader set of the calling thread.
ChartReaderSet cha_CurrentReaderSet(void);

// Byte size of the open file of a slot (the base map's length for chart 0);
// 0 for a closed slot or an id outside 0-249.
uint32_t cha_GetFileSize(int32_t chart);
void cha_SetFileSize(int32_t chart, uint32_t size);
// Changes whenever the base map's size is set, i.e. whenever a base map is
// put into memory: readers that keep what they derived from the base map
// (its map directory) read it again when the stamp differs.
uint32_t cha_GetBaseMapStamp(void);

// Empties every block of every cache of the three sets (tags -1, replacement
// indices and page-table counts 0).
void cha_ResetCaches(void);
// Frees every block of every cache and set that holds data of `chart`.
void cha_FreeCacheBlocks(int32_t chart);

// ---- Chart readers (RecordContext: chart, position, reading type) ----------------
//
// A cursor remembers the cache block its last read came from; reads that
// stay in that block take the bytes from it directly. The block is trusted
// only on the thread whose read found it (the stamp: a thread takes a new
// one whenever it loads a block) and while no file, size, identity or
// cache reset has intervened (the epoch). Threads of the shared reader set
// and reads outside the file always go through the caches.

extern std::atomic<uint32_t> cha_gWindowEpoch;
extern thread_local constinit uint64_t cha_tWindowStamp;
// Makes every cursor's remembered block go through the caches again.
void cha_InvalidateWindows(void);

// True when the cursor's remembered block holds the n bytes at `position`;
// they start `*off` bytes into the window. The readers take the position
// once and write it back once: the compiler would otherwise load it from
// memory again after the epoch's atomic load, and a walk's every byte would
// wait on the store of the one before.
inline bool cha_WindowHolds(const RecordContext *ctx, uint32_t position, uint32_t n, uint32_t *off)
{
  *off = position - ctx->windowStart;
  // In 64 bits: a position before the window start wraps to a large offset.
  return uint64_t{*off} + n <= ctx->windowCount && ctx->windowChart == ctx->chart &&
         ctx->windowStamp == cha_tWindowStamp && ctx->windowEpoch == cha_gWindowEpoch.load(std::memory_order_relaxed);
}

// Through the caches; the block found becomes the cursor's window.
uint8_t ch2_ReadByteCached(RecordContext *ctx);
uint32_t ch2_ReadLittleCached(RecordContext *ctx, uint32_t n);

inline uint8_t ch2_ReadByte(RecordContext *ctx)
{
  const uint32_t position = ctx->position;
  uint32_t off;
  if (cha_WindowHolds(ctx, position, 1, &off)) {
    const uint8_t *p = ctx->window + off;
    ctx->position = position + 1;
    return *p;
  }
  return ch2_ReadByteCached(ctx);
}

inline uint16_t ch2_ReadWord(RecordContext *ctx)
{
  const uint32_t position = ctx->position;
  uint32_t off;
  if (cha_WindowHolds(ctx, position, 2, &off)) {
    const uint8_t *p = ctx->window + off;
    ctx->position = position + 2;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
  }
  return static_cast<uint16_t>(ch2_ReadLittleCached(ctx, 2));
}

inline uint32_t ch2_ReadLong(RecordContext *ctx)
{
  const uint32_t position = ctx->position;
  uint32_t off;
  if (cha_WindowHolds(ctx, position, 4, &off)) {
    const uint8_t *p = ctx->window + off;
    ctx->position = position + 4;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  return ch2_ReadLittleCached(ctx, 4);
}
// n bytes into buffer; the position advances by n.
void ch2_ReadBlock(RecordContext *ctx, void *buffer, uint32_t n);

// ---- Port-database readers ----------------------------------------------------------

struct SerrindexCursor {
  int32_t chart;
  uint32_t position;
};
uint8_t ch_ReadByte(SerrindexCursor *cursor);
uint16_t ch_ReadWord(SerrindexCursor *cursor);
// Two u16 words, low word first.
uint32_t ch_GetChUDblWord(SerrindexCursor *cursor);
int32_t ch_GetChSDblWord(SerrindexCursor *cursor);
// An IEEE single stored little-endian, as a double: exponent 0 gives +0.0;
// |exponent - 127| >= 32 (infinities and NaNs included) gives the double with
// all 64 bits set; otherwise +-2^(e-127) * (1 + m * 2^-23).
double ch_ReadFloat(SerrindexCursor *cursor);

// ---- Aerial-photo index readers (the reading type is ignored) ---------------------------

uint8_t ap_ReadByte(RecordContext *ctx);
uint16_t ap_ReadWord(RecordContext *ctx);
uint32_t ap_ReadLong(RecordContext *ctx);

// ---- Memory-cursor readers (a pointer into a caller's buffer, advanced) ----------------

int8_t ch_ReadByteCache(const uint8_t **cursor);
// Low byte, then the high byte taken signed: 05 FF gives -251.
int16_t ch_ReadWordCache(const uint8_t **cursor);
uint32_t ch_GetChUDblWordCache(const uint8_t **cursor);
int32_t ch_GetChSDblWordCache(const uint8_t **cursor);
double ch_ReadFloatCache(const uint8_t **cursor);

// The float rule on four stored bytes b0-b3.
double cha_FloatFromBytes(const uint8_t bytes[4]);
