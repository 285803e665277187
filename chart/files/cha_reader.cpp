// Per-thread cached readers of the chart files: reader sets, block caches,
// little-endian readers and the float rule.
#include "chart/files/cha_reader.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "kernel/devices/pc_file.h"

ChartSlotInfo ChInfo[CHA_SLOT_COUNT];
std::atomic<uint32_t> cha_gWindowEpoch{1};
thread_local constinit uint64_t cha_tWindowStamp = 0;
int32_t drch_cfFile[CHA_SLOT_COUNT];
int32_t Threed_cfFile[CHA_SLOT_COUNT];
uint8_t PlaniMem[CHA_PLANI_SIZE];

namespace {

// ---- Caches ----------------------------------------------------------------------

enum : uint32_t {
  GENERAL_BLOCK = 2048,
  GENERAL_BLOCKS = 8,
  SCAN_BLOCK = 4096,  // layer and feature caches
  SCAN_BLOCKS = 2,
  VECTOR_BLOCK = 4096,
  VECTOR_BLOCKS = 64,
  SERRINDEX_BLOCK = 4096,
  SERRINDEX_BLOCKS = 8,
  AP_BLOCK = 2048,
  AP_BLOCKS = 8,
  CACHE_LEVELS = 3,     // chart levels 0-2 have their own groups
  AHEAD_BYTES = 32768,  // read ahead of a set's walk through a file
};

// A block holds `count` bytes of chart `tag` from file position `start`;
// tag -1 or count 0 is an empty block.
struct Block {
  int32_t tag;
  uint32_t start;
  uint32_t count;
};

struct Group8 {
  Block block[8];
  uint32_t next;  // replacement index
  uint32_t hit;   // block of the last hit, looked at first
};

struct Group2 {
  Block block[2];
  uint32_t next;
  uint32_t hit;
};

struct PageEntry {
  int8_t count;  // vector blocks whose start falls on this entry
  int8_t block;  // block loaded last for it
};

// The bytes that follow a walk through a file: a block refilled right after
// the block loaded before it (a sequential walk) reads this many bytes at
// once, and the next blocks are copied from them instead of each taking a
// call into the system. Good while the chart, the handle and the epoch of
// the load stay the same (an open, a close or a size change moves the
// epoch). Only the sets owned by one thread read ahead; the shared set's
// blocks always come from the file.
struct ReadAhead {
  int32_t chart = -1;
  int32_t fd = -1;
  uint32_t epoch = 0;
  uint32_t start = 0;
  uint32_t count = 0;
  uint32_t next = 0;  // where a sequential walk's next block starts
  uint8_t data[AHEAD_BYTES];
};

struct ReaderSet {
  Group8 general[CACHE_LEVELS];
  uint8_t generalData[CACHE_LEVELS][GENERAL_BLOCKS][GENERAL_BLOCK];
  Group2 layer[CACHE_LEVELS];
  uint8_t layerData[CACHE_LEVELS][SCAN_BLOCKS][SCAN_BLOCK];
  Group2 feature[CACHE_LEVELS];
  uint8_t featureData[CACHE_LEVELS][SCAN_BLOCKS][SCAN_BLOCK];
  Block vector[VECTOR_BLOCKS];
  PageEntry lookup[VECTOR_BLOCKS];
  uint32_t vectorNext;
  uint8_t vectorData[VECTOR_BLOCKS][VECTOR_BLOCK];
  Group8 serrindex[2];
  uint8_t serrindexData[2][SERRINDEX_BLOCKS][SERRINDEX_BLOCK];
  Group8 ap;
  uint8_t apData[AP_BLOCKS][AP_BLOCK];
  ReadAhead ahead;
};

ReaderSet gSets[CHA_READER_SETS];
uint32_t gFileSize[CHA_SLOT_COUNT];
// Source of the threads' window stamps; 0 is never handed out.
std::atomic<uint64_t> gStampSource{0};

void RenewWindowStamp() { cha_tWindowStamp = gStampSource.fetch_add(1, std::memory_order_relaxed) + 1; }

pthread_t gFrontendThread;
pthread_t gDrawingThread;
std::atomic<bool> gFrontendKnown{false};
std::atomic<bool> gDrawingKnown{false};
// Each thread keeps the reader set it found for itself, good until one of
// the two identities is set again.
std::atomic<uint32_t> gIdentityEpoch{1};
// Counts the base maps put into memory.
std::atomic<uint32_t> gBaseMapStamp{1};
thread_local uint32_t tReaderSetEpoch = 0;
thread_local ChartReaderSet tReaderSet = CHA_SET_OTHER;

void EmptyBlock(Block *b)
{
  b->tag = -1;
  b->start = 0;
  b->count = 0;
}

bool Holds(const Block &b, int32_t chart, uint32_t position)
{
  return b.tag == chart && b.count != 0 && position >= b.start && position - b.start < b.count;
}

int32_t HandleOf(ChartReaderSet set, int32_t chart)
{
  switch (set) {
  case CHA_SET_FRONTEND: return ChInfo[chart].file;
  case CHA_SET_DRAWING: return drch_cfFile[chart];
  default: return Threed_cfFile[chart];
  }
}

// Reads `want` bytes at `start`; the count read.
uint32_t ReadAt(int32_t fd, uint8_t *data, uint32_t want, uint32_t start)
{
  // Reads at the block's place: the descriptor's own position is left alone.
  uint32_t got = 0;
  while (got < want) {
    int n = po_pread(fd, data + got, static_cast<int>(want - got), static_cast<long>(start + got));
    if (n <= 0) break;
    got += static_cast<uint32_t>(n);
  }
  return got;
}

// The `want` bytes at `start` through the read-ahead; the count read.
uint32_t ReadThroughAhead(ReadAhead *ra, int32_t chart, int32_t fd, uint8_t *data, uint32_t want, uint32_t start,
                          uint32_t fileSize)
{
  const uint32_t epoch = cha_gWindowEpoch.load(std::memory_order_acquire);
  const bool held = start >= ra->start && start - ra->start < ra->count && ra->count - (start - ra->start) >= want;
  if (ra->chart != chart || ra->fd != fd || ra->epoch != epoch) {
    ra->chart = chart;
    ra->fd = fd;
    ra->epoch = epoch;
    ra->count = 0;
  } else if (held) {
    ra->next = start + want;
    std::memcpy(data, ra->data + (start - ra->start), want);
    return want;
  } else if (start == ra->next) {
    const uint32_t left = fileSize - start;
    ra->start = start;
    ra->count = ReadAt(fd, ra->data, left < AHEAD_BYTES ? left : uint32_t{AHEAD_BYTES}, start);
    if (ra->count >= want) {
      ra->next = start + want;
      std::memcpy(data, ra->data, want);
      return want;
    }
  }
  ra->next = start + want;
  return ReadAt(fd, data, want, start);
}

// Loads the aligned block holding `position` from the file. Reads stop at the
// end of the file; a failed read leaves the block empty, so the next read of
// it tries the file again.
void FillBlock(Block *b, uint8_t *data, uint32_t size, int32_t chart, int32_t fd, uint32_t position, ReadAhead *ra)
{
  uint32_t start = position - position % size;
  RenewWindowStamp();  // this thread's windows may point into the block
  b->tag = chart;
  b->start = start;
  b->count = 0;
  uint32_t fileSize = gFileSize[chart];
  if (fd < 0 || start >= fileSize) return;
  uint32_t want = fileSize - start < size ? fileSize - start : size;
  b->count = ra ? ReadThroughAhead(ra, chart, fd, data, want, start, fileSize) : ReadAt(fd, data, want, start);
}

// The bytes of a block from `position` on: the first byte and, in *avail,
// how many follow in the block (itself included).
inline const uint8_t *BlockBytes(const Block &b, const uint8_t *data, uint32_t position, uint32_t *avail)
{
  *avail = b.count - (position - b.start);
  return data + (position - b.start);
}

// A group of N blocks of `size` bytes searched by tag and range, the block of
// the last hit first. Null when the byte could not be read.
template <uint32_t N>
const uint8_t *ReadGroup(Block *blocks, uint8_t *data, uint32_t size, uint32_t *next, uint32_t *hit, bool alternate,
                         int32_t chart, int32_t fd, uint32_t position, uint32_t *avail, ReadAhead *ra)
{
  const uint32_t last = *hit;
  if (last < N && Holds(blocks[last], chart, position))
    return BlockBytes(blocks[last], data + last * size, position, avail);
  for (uint32_t i = 0; i < N; ++i) {
    if (Holds(blocks[i], chart, position)) {
      *hit = i;
      return BlockBytes(blocks[i], data + i * size, position, avail);
    }
  }
  uint32_t victim = *next % N;
  *next = alternate ? (victim ^ 1u) : (victim + 1) % N;
  FillBlock(&blocks[victim], data + victim * size, size, chart, fd, position, ra);
  if (!Holds(blocks[victim], chart, position)) return nullptr;
  *hit = victim;
  return BlockBytes(blocks[victim], data + victim * size, position, avail);
}

const uint8_t *ReadVector(ReaderSet *s, int32_t chart, int32_t fd, uint32_t position, uint32_t *avail, ReadAhead *ra)
{
  PageEntry *entry = &s->lookup[(position / VECTOR_BLOCK) % VECTOR_BLOCKS];
  if (entry->count >= 1 && entry->block >= 0 && Holds(s->vector[entry->block], chart, position))
    return BlockBytes(s->vector[entry->block], s->vectorData[entry->block], position, avail);
  if (entry->count > 1) {
    for (uint32_t i = 0; i < VECTOR_BLOCKS; ++i) {
      if (Holds(s->vector[i], chart, position)) return BlockBytes(s->vector[i], s->vectorData[i], position, avail);
    }
  }
  uint32_t victim = s->vectorNext;
  s->vectorNext = (victim + 1) % VECTOR_BLOCKS;
  Block *b = &s->vector[victim];
  if (b->tag != -1) {
    PageEntry *old = &s->lookup[(b->start / VECTOR_BLOCK) % VECTOR_BLOCKS];
    if (old->count > 0) --old->count;
  }
  if (entry->count < INT8_MAX) ++entry->count;
  entry->block = static_cast<int8_t>(victim);
  FillBlock(b, s->vectorData[victim], VECTOR_BLOCK, chart, fd, position, ra);
  if (!Holds(*b, chart, position)) return nullptr;
  return BlockBytes(*b, s->vectorData[victim], position, avail);
}

// The read-ahead of a set: none for the shared set.
ReadAhead *AheadOf(ReaderSet *s, ChartReaderSet set) { return set == CHA_SET_OTHER ? nullptr : &s->ahead; }

uint32_t LevelGroup(int32_t chart)
{
  uint32_t level = static_cast<uint32_t>(chart) / CHA_CHARTS_PER_LEVEL;
  return level < CACHE_LEVELS ? level : CACHE_LEVELS - 1;
}

uint8_t PlaniByte(uint32_t position)
{
  return position < gFileSize[0] && position < CHA_PLANI_SIZE ? PlaniMem[position] : 0;
}

// The bytes of a chart file from `position` on through the calling thread's
// caches: the first byte, and in *avail how many follow it in the same
// block. Null when the byte reads as 0 (outside the file, closed slot, id
// out of range, failed read).
const uint8_t *ChartBytes(int32_t chart, uint32_t position, uint32_t readingType, uint32_t *avail, bool *own = nullptr)
{
  if (chart < 0 || chart >= CHA_SLOT_COUNT) return nullptr;
  const uint32_t fileSize = gFileSize[chart];
  if (position >= fileSize) return nullptr;
  if (chart == 0) {
    if (position >= CHA_PLANI_SIZE) return nullptr;
    *avail = (fileSize < uint32_t{CHA_PLANI_SIZE} ? fileSize : uint32_t{CHA_PLANI_SIZE}) - position;
    if (own) *own = true;
    return PlaniMem + position;
  }
  ChartReaderSet set = cha_CurrentReaderSet();
  ReaderSet *s = &gSets[set];
  int32_t fd = HandleOf(set, chart);
  if (fd < 0) return nullptr;
  // Blocks of the shared set may be reloaded by another thread at any time.
  if (own) *own = set != CHA_SET_OTHER;
  ReadAhead *ahead = AheadOf(s, set);
  uint32_t level = LevelGroup(chart);
  switch (readingType) {
  case CH2_READ_LAYER:
    return ReadGroup<SCAN_BLOCKS>(s->layer[level].block, &s->layerData[level][0][0], SCAN_BLOCK, &s->layer[level].next,
                                  &s->layer[level].hit, true, chart, fd, position, avail, ahead);
  case CH2_READ_FEATURE:
    return ReadGroup<SCAN_BLOCKS>(s->feature[level].block, &s->featureData[level][0][0], SCAN_BLOCK,
                                  &s->feature[level].next, &s->feature[level].hit, true, chart, fd, position, avail,
                                  ahead);
  case CH2_READ_VECTOR:
    if (chart < CHA_CHARTS_PER_LEVEL) return ReadVector(s, chart, fd, position, avail, ahead);
    [[fallthrough]];
  default:
    return ReadGroup<GENERAL_BLOCKS>(s->general[level].block, &s->generalData[level][0][0], GENERAL_BLOCK,
                                     &s->general[level].next, &s->general[level].hit, false, chart, fd, position, avail,
                                     ahead);
  }
}

uint8_t SerrindexByte(int32_t chart, uint32_t position)
{
  if (chart < 0 || chart >= CHA_SLOT_COUNT) return 0;
  if (chart == 0) return PlaniByte(position);
  if (position >= gFileSize[chart]) return 0;
  ChartReaderSet set = cha_CurrentReaderSet();
  int32_t fd = HandleOf(set, chart);
  if (fd < 0) return 0;
  ReaderSet *s = &gSets[set];
  uint32_t g = chart < CHA_CHARTS_PER_LEVEL ? 0 : 1;
  uint32_t avail;
  const uint8_t *p = ReadGroup<SERRINDEX_BLOCKS>(s->serrindex[g].block, &s->serrindexData[g][0][0], SERRINDEX_BLOCK,
                                                 &s->serrindex[g].next, &s->serrindex[g].hit, false, chart, fd,
                                                 position, &avail, AheadOf(s, set));
  return p ? *p : 0;
}

uint8_t ApByte(int32_t chart, uint32_t position)
{
  if (chart < 0 || chart >= CHA_SLOT_COUNT) return 0;
  if (chart == 0) return PlaniByte(position);
  if (position >= gFileSize[chart]) return 0;
  ChartReaderSet set = cha_CurrentReaderSet();
  int32_t fd = HandleOf(set, chart);
  if (fd < 0) return 0;
  ReaderSet *s = &gSets[set];
  uint32_t avail;
  const uint8_t *p = ReadGroup<AP_BLOCKS>(s->ap.block, &s->apData[0][0], AP_BLOCK, &s->ap.next, &s->ap.hit, false,
                                          chart, fd, position, &avail, AheadOf(s, set));
  return p ? *p : 0;
}

struct SlotTablesInit {
  SlotTablesInit()
  {
    for (int32_t i = 0; i < CHA_SLOT_COUNT; ++i) {
      ChInfo[i].file = -1;
      ChInfo[i].memory = nullptr;
      drch_cfFile[i] = -1;
      Threed_cfFile[i] = -1;
    }
    cha_ResetCaches();
  }
} gSlotTablesInit;

}  // namespace

// ---- Thread identities and slots ------------------------------------------------------

void SetFEthreadID(pthread_t thread)
{
  gFrontendThread = thread;
  gFrontendKnown.store(true, std::memory_order_release);
  gIdentityEpoch.fetch_add(1, std::memory_order_acq_rel);
  cha_InvalidateWindows();
}

void SetDCthreadID(pthread_t thread)
{
  gDrawingThread = thread;
  gDrawingKnown.store(true, std::memory_order_release);
  gIdentityEpoch.fetch_add(1, std::memory_order_acq_rel);
  cha_InvalidateWindows();
}

ChartReaderSet cha_CurrentReaderSet(void)
{
  const uint32_t epoch = gIdentityEpoch.load(std::memory_order_acquire);
  if (tReaderSetEpoch == epoch) return tReaderSet;
  pthread_t self = pthread_self();
  ChartReaderSet set = CHA_SET_OTHER;
  if (gFrontendKnown.load(std::memory_order_acquire) && pthread_equal(self, gFrontendThread))
    set = CHA_SET_FRONTEND;
  else if (gDrawingKnown.load(std::memory_order_acquire) && pthread_equal(self, gDrawingThread))
    set = CHA_SET_DRAWING;
  tReaderSet = set;
  tReaderSetEpoch = epoch;
  return set;
}

uint32_t cha_GetFileSize(int32_t chart) { return chart >= 0 && chart < CHA_SLOT_COUNT ? gFileSize[chart] : 0; }

void cha_SetFileSize(int32_t chart, uint32_t size)
{
  if (chart >= 0 && chart < CHA_SLOT_COUNT) gFileSize[chart] = size;
  if (chart == 0) gBaseMapStamp.fetch_add(1, std::memory_order_acq_rel);
  cha_InvalidateWindows();
}

uint32_t cha_GetBaseMapStamp(void) { return gBaseMapStamp.load(std::memory_order_acquire); }

void cha_InvalidateWindows(void) { cha_gWindowEpoch.fetch_add(1, std::memory_order_acq_rel); }

void cha_ResetCaches(void)
{
  cha_InvalidateWindows();
  for (ReaderSet &s : gSets) {
    for (uint32_t l = 0; l < CACHE_LEVELS; ++l) {
      for (Block &b : s.general[l].block) EmptyBlock(&b);
      for (Block &b : s.layer[l].block) EmptyBlock(&b);
      for (Block &b : s.feature[l].block) EmptyBlock(&b);
      s.general[l].next = s.layer[l].next = s.feature[l].next = 0;
      s.general[l].hit = s.layer[l].hit = s.feature[l].hit = 0;
    }
    for (uint32_t i = 0; i < VECTOR_BLOCKS; ++i) {
      EmptyBlock(&s.vector[i]);
      s.lookup[i].count = 0;
      s.lookup[i].block = 0;
    }
    s.vectorNext = 0;
    for (Group8 &g : s.serrindex) {
      for (Block &b : g.block) EmptyBlock(&b);
      g.next = g.hit = 0;
    }
    for (Block &b : s.ap.block) EmptyBlock(&b);
    s.ap.next = s.ap.hit = 0;
  }
}

void cha_FreeCacheBlocks(int32_t chart)
{
  cha_InvalidateWindows();
  auto free = [chart](Block &b) {
    if (b.tag == chart) b.tag = -1;
  };
  for (ReaderSet &s : gSets) {
    for (uint32_t l = 0; l < CACHE_LEVELS; ++l) {
      for (Block &b : s.general[l].block) free(b);
      for (Block &b : s.layer[l].block) free(b);
      for (Block &b : s.feature[l].block) free(b);
    }
    for (Block &b : s.vector) free(b);
    for (Group8 &g : s.serrindex)
      for (Block &b : g.block) free(b);
    for (Block &b : s.ap.block) free(b);
  }
}

// ---- Chart readers -----------------------------------------------------------------

// The bytes at the cursor through the caches; the block they lie in becomes
// the cursor's window when this thread may keep it.
static const uint8_t *ch2_SUB_Bytes(RecordContext *ctx, uint32_t *avail)
{
  const uint32_t epoch = cha_gWindowEpoch.load(std::memory_order_acquire);
  bool own = false;
  const uint8_t *p = ChartBytes(ctx->chart, ctx->position, ctx->readingType, avail, &own);
  if (p && own) {
    if (cha_tWindowStamp == 0) RenewWindowStamp();
    ctx->window = p;
    ctx->windowStart = ctx->position;
    ctx->windowCount = *avail;
    ctx->windowChart = ctx->chart;
    ctx->windowEpoch = epoch;
    ctx->windowStamp = cha_tWindowStamp;
  } else {
    ctx->windowCount = 0;
  }
  return p;
}

uint8_t ch2_ReadByteCached(RecordContext *ctx)
{
  uint32_t avail;
  const uint8_t *p = ch2_SUB_Bytes(ctx, &avail);
  ++ctx->position;
  return p ? *p : 0;
}

// n bytes from the cursor, little-endian, taken from one block when they lie
// in it and byte by byte across a block's end.
uint32_t ch2_ReadLittleCached(RecordContext *ctx, uint32_t n)
{
  uint32_t avail;
  const uint8_t *p = ch2_SUB_Bytes(ctx, &avail);
  uint32_t v = 0;
  if (p && avail >= n) {
    for (uint32_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    ctx->position += n;
    return v;
  }
  for (uint32_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(ch2_ReadByte(ctx)) << (8 * i);
  return v;
}

void ch2_ReadBlock(RecordContext *ctx, void *buffer, uint32_t n)
{
  uint8_t *out = static_cast<uint8_t *>(buffer);
  while (n > 0) {
    uint32_t avail;
    const uint8_t *p = ChartBytes(ctx->chart, ctx->position, ctx->readingType, &avail);
    if (!p) {
      *out++ = 0;
      ++ctx->position;
      --n;
      continue;
    }
    const uint32_t take = avail < n ? avail : n;
    std::memcpy(out, p, take);
    out += take;
    ctx->position += take;
    n -= take;
  }
}

// ---- Port-database readers -----------------------------------------------------------

uint8_t ch_ReadByte(SerrindexCursor *cursor)
{
  uint8_t v = SerrindexByte(cursor->chart, cursor->position);
  ++cursor->position;
  return v;
}

uint16_t ch_ReadWord(SerrindexCursor *cursor)
{
  uint16_t lo = ch_ReadByte(cursor);
  uint16_t hi = ch_ReadByte(cursor);
  return static_cast<uint16_t>(lo | hi << 8);
}

uint32_t ch_GetChUDblWord(SerrindexCursor *cursor)
{
  uint32_t lo = ch_ReadWord(cursor);
  uint32_t hi = ch_ReadWord(cursor);
  return lo | hi << 16;
}

int32_t ch_GetChSDblWord(SerrindexCursor *cursor) { return static_cast<int32_t>(ch_GetChUDblWord(cursor)); }

double ch_ReadFloat(SerrindexCursor *cursor)
{
  uint8_t b[4];
  for (uint8_t &x : b) x = ch_ReadByte(cursor);
  return cha_FloatFromBytes(b);
}

// ---- Aerial-photo index readers ----------------------------------------------------------

uint8_t ap_ReadByte(RecordContext *ctx)
{
  uint8_t v = ApByte(ctx->chart, ctx->position);
  ++ctx->position;
  return v;
}

uint16_t ap_ReadWord(RecordContext *ctx)
{
  uint16_t lo = ap_ReadByte(ctx);
  uint16_t hi = ap_ReadByte(ctx);
  return static_cast<uint16_t>(lo | hi << 8);
}

uint32_t ap_ReadLong(RecordContext *ctx)
{
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(ap_ReadByte(ctx)) << (8 * i);
  return v;
}

// ---- Memory-cursor readers ------------------------------------------------------------------

int8_t ch_ReadByteCache(const uint8_t **cursor)
{
  int8_t v = static_cast<int8_t>(**cursor);
  ++*cursor;
  return v;
}

int16_t ch_ReadWordCache(const uint8_t **cursor)
{
  uint8_t lo = (*cursor)[0];
  int8_t hi = static_cast<int8_t>((*cursor)[1]);
  *cursor += 2;
  return static_cast<int16_t>(hi * 256 + lo);
}

uint32_t ch_GetChUDblWordCache(const uint8_t **cursor)
{
  const uint8_t *p = *cursor;
  *cursor += 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int32_t ch_GetChSDblWordCache(const uint8_t **cursor) { return static_cast<int32_t>(ch_GetChUDblWordCache(cursor)); }

double ch_ReadFloatCache(const uint8_t **cursor)
{
  double v = cha_FloatFromBytes(*cursor);
  *cursor += 4;
  return v;
}

double cha_FloatFromBytes(const uint8_t b[4])
{
  int32_t e = (b[3] & 0x7F) * 2 + (b[2] >> 7);
  uint32_t m = b[0] + 256u * b[1] + 65536u * (b[2] & 0x7Fu);
  if (e == 0) return 0.0;
  if (e - 127 >= 32 || e - 127 <= -32) {
    uint64_t ones = ~uint64_t{0};
    double nan;
    std::memcpy(&nan, &ones, sizeof nan);
    return nan;
  }
  double v = std::ldexp(1.0 + m * std::ldexp(1.0, -23), e - 127);
  return (b[3] & 0x80) ? -v : v;
}
