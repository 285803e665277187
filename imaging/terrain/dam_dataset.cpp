// The dataset manager: one open `.dds` file with its header, tile records,
// tile index and supertile records, all checked when the file is opened.
#include <cstdio>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

DatasetMgr gDatasetMgr;
// Empty while no dataset is open; DatasetIsOpen relies on this, so the name is stored only after
// every check has passed.
char gDatasetFileName[DAM_PATH_SIZE];

namespace {

constexpr uint8_t kOldestVersion[8] = {'X', 'K', 'T', '2', '0', '0', 'a', '0'};

// Fills h even when it returns false, so the fields count only after true.
bool ParseHeader(const uint8_t *b, DamDatasetHeader *h)
{
  h->extents = {le_F64(b + 8), le_F64(b + 16), le_F64(b + 24), le_F64(b + 32)};
  std::memcpy(h->magic, b + 40, 8);
  h->originX = le_F64(b + 48);
  h->originY = le_F64(b + 56);
  h->minZ = le_F32(b + 64);
  h->maxZ = le_F32(b + 68);
  h->resolution = le_F64(b + 80);
  h->tileCount = le_I32(b + 88);
  h->formatFlags1 = le_U16(b + 92);
  h->formatFlags2 = le_U16(b + 94);
  h->supertileColumns = le_U16(b + 96);
  h->supertileRows = le_U16(b + 98);
  h->tileRecordsOffset = le_I32(b + 100);
  h->tileIndexOffset = le_I32(b + 104);
  h->supertileRecordsOffset = le_I32(b + 108);
  if (std::memcmp(b + 40, "XKT", 3) != 0) return false;
  // Versions are ordered by their bytes: "XKT200b0" passes, while "XKT200A0" is refused because
  // 'A' sorts before 'a'.
  return std::memcmp(b + 40, kOldestVersion, 8) >= 0;  // memcmp compares unsigned bytes
}

void ParseTileRecord(const uint8_t *b, DamTileRecord *r)
{
  std::memcpy(r->name, b, 24);
  // The name may fill its whole field in the file, so the last byte is forced to end the string.
  r->name[23] = '\0';
  r->x0 = le_F64(b + 24);
  r->y0 = le_F64(b + 32);
  r->x1 = le_F64(b + 40);
  r->y1 = le_F64(b + 48);
  r->minZ = le_F32(b + 56);
  r->maxZ = le_F32(b + 60);
  r->gridStep = le_F64(b + 64);
  r->gridSize = le_U16(b + 72);
  r->stageCount = le_U16(b + 74);
  r->dataSize = le_I32(b + 76);
}

void ParseSupertileRecord(const uint8_t *b, DamSupertileRecord *r)
{
  r->x0 = le_F64(b + 8);
  r->y0 = le_F64(b + 16);
  r->x1 = le_F64(b + 24);
  r->y1 = le_F64(b + 32);
  // Copied as eight raw bytes; no terminator is added here.
  std::memcpy(r->name, b + 40, 8);
  r->minZ = le_F32(b + 48);
  r->maxZ = le_F32(b + 52);
  r->firstTileOffset = le_U16(b + 56);
  r->tileCount = le_U16(b + 58);
  r->firstTileBase = le_I32(b + 60);
}

// Reads and checks the tables after the header: false refuses the dataset.
bool ReadTables(DatasetMgr *m, FILE *f)
{
  const DamDatasetHeader &h = m->header;
  // Also used for the index entries and supertile records, which therefore must not be larger than
  // a tile record.
  uint8_t b[kTileRecordSize];
  if (std::fseek(f, h.tileRecordsOffset, SEEK_SET) != 0 || h.tileRecordsOffset < 0) return false;
  for (int32_t t = 0; t < m->tileCount; t++) {
    if (std::fread(b, 1, kTileRecordSize, f) != (size_t)kTileRecordSize) return false;
    ParseTileRecord(b, &m->tiles[t]);
  }
  // Two 16-bit counts can multiply to 4294836225, so the product is formed in 64 bits before it is
  // compared with the limit.
  const int64_t supertiles = (int64_t)h.supertileColumns * h.supertileRows;
  if (supertiles > DAM_MAX_SUPERTILES) return false;
  m->supertileCount = (int32_t)supertiles;
  if (m->supertileCount == 0) return true;

  // The index and the supertiles serve only datasets with supertiles.
  if (std::fseek(f, h.tileIndexOffset, SEEK_SET) != 0 || h.tileIndexOffset < 0) return false;
  for (int32_t t = 0; t < m->tileCount; t++) {
    if (std::fread(b, 1, kTileIndexEntrySize, f) != (size_t)kTileIndexEntrySize) return false;
    m->index[t] = {le_U16(b), le_U16(b + 2), le_U32(b + 4)};
    // Every tile must name an existing supertile, otherwise the whole dataset is refused.
    if (m->index[t].supertile >= m->supertileCount) return false;
  }
  if (std::fseek(f, h.supertileRecordsOffset, SEEK_SET) != 0 || h.supertileRecordsOffset < 0) return false;
  for (int32_t s = 0; s < m->supertileCount; s++) {
    if (std::fread(b, 1, kSupertileRecordSize, f) != (size_t)kSupertileRecordSize) return false;
    DamSupertileRecord &r = m->supertiles[s];
    ParseSupertileRecord(b, &r);
    // Added in 64 bits because the base is any 32-bit number from the file. Base 100, offset 20
    // and 30 tiles end at 150, which passes with 150 tiles and fails with 149.
    // DamCamera_GetTilesInViewFrustum relies on this check when it walks the range; empty
    // supertiles are not checked and are skipped there.
    const int64_t first = (int64_t)r.firstTileBase + r.firstTileOffset;
    if (r.tileCount != 0 && (first < 0 || first + r.tileCount > m->tileCount)) return false;
  }
  return true;
}

}  // namespace

// Sets up fresh storage. It marks the manager as not open without releasing anything, so an open
// dataset has to be closed first.
void DatasetMgr_DatasetMgr(DatasetMgr *m)
{
  m->open = 0;
  m->dataPath[0] = '\0';
  m->tileCount = 0;
  m->loadedCount = 0;
  m->supertileCount = 0;
  std::memset(&m->header, 0, sizeof m->header);
  std::memset(m->loaded, 0, sizeof m->loaded);
  m->originFixX = m->originFixY = 0;
  gDatasetFileName[0] = '\0';
}

void DatasetMgr_Destructor(DatasetMgr *m) { DatasetMgr_CloseDataset(m); }

// The header is not cleared in this function; DatasetMgr_OpenDataset resets it before reading a
// new one.
void DatasetMgr_CloseDataset(DatasetMgr *m)
{
  if (!m->open) return;
  DatasetMgr_ReleaseAllTileInfo(m);
  gDatasetFileName[0] = '\0';
  m->open = 0;
}

// Returns 1 when the dataset is open and 0 otherwise. The current dataset is closed before the
// path is even looked at, so a failed call leaves none open. The order is header, tile count,
// cleared tables, then the file's tables, since each step depends on the one before.
int32_t DatasetMgr_OpenDataset(DatasetMgr *m, const char *path)
{
  if (m->open) DatasetMgr_CloseDataset(m);
  std::memset(&m->header, 0, sizeof m->header);
  m->originFixX = m->originFixY = 0;
  std::memset(m->supertileFix, 0, sizeof m->supertileFix);
  m->supertileCount = 0;
  // The length test leaves room for the terminator, so the path is stored uncut below.
  if (path == nullptr || std::strlen(path) >= DAM_PATH_SIZE) return 0;
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return 0;

  LString full, dir;
  LString_LString2(&full, path);
  LString_LString(&dir);
  LString_SplitFilePath(&full, &dir, nullptr);
  // The dataset's directory becomes the data path, replacing one set earlier through SetDataPath.
  std::snprintf(m->dataPath, sizeof m->dataPath, "%s", dir.s != nullptr ? dir.s : "");
  LString_Destructor(&full);
  LString_Destructor(&dir);

  uint8_t b[kDatasetHeaderSize];
  // Shared exit for failures after the file is open: it closes the file and sets the counts to
  // zero, so no half-read tile or supertile can be reached through them.
  auto fail = [&]() {
    std::fclose(f);
    m->tileCount = 0;
    m->supertileCount = 0;
    return 0;
  };
  if (std::fread(b, 1, sizeof b, f) != sizeof b || !ParseHeader(b, &m->header)) return fail();
  m->tileCount = m->header.tileCount;
  // The origin passes through single precision before it is rounded to eighths, so a large one
  // loses its lowest digits.
  m->originFixX = dam_ToEighths(dam_Float(m->header.originX));
  m->originFixY = dam_ToEighths(dam_Float(m->header.originY));
  // The limit itself is refused too; the largest accepted count is DAM_MAX_TILES - 1.
  if (m->tileCount >= DAM_MAX_TILES) {
    std::printf("Error: dataset tile number=%ld exceeding MAX_TILENUM=%ld\n", (long)m->tileCount, (long)DAM_MAX_TILES);
    return fail();
  }
  // Must come before the tables are cleared: a negative count cast to size_t would make the memset
  // length huge.
  if (m->tileCount < 0) return fail();
  std::memset(m->loaded, 0, sizeof m->loaded);
  m->loadedCount = 0;
  std::memset(m->refused, 0, sizeof m->refused);
  m->refusedCount = 0;
  // Clears the ready flags, so extents of the previous dataset are not reused; entries beyond the
  // tile count are not touched.
  std::memset(m->tileFix, 0, sizeof(DamExtentFix) * (size_t)m->tileCount);
  if (!ReadTables(m, f)) return fail();
  // Set after the tables have passed, so DatasetMgr_CloseDataset has nothing to do for a refused
  // file.
  m->open = 1;
  std::snprintf(gDatasetFileName, sizeof gDatasetFileName, "%s", path);
  std::fclose(f);
  return 1;
}

// Reads the header alone and leaves the open dataset as it is. On failure out keeps its old
// contents.
int32_t DatasetMgr_ReadDatasetBounds(const char *path, DamRect *out)
{
  FILE *f = dam_OpenFile(path);
  if (f == nullptr) return 0;
  uint8_t b[kDatasetHeaderSize];
  DamDatasetHeader h;
  bool ok = std::fread(b, 1, sizeof b, f) == sizeof b && ParseHeader(b, &h);
  std::fclose(f);
  if (ok) *out = h.extents;
  return ok;
}

// Converts a tile's extent from metres to eighths. Positions are truncated toward zero but heights
// are rounded: 10.45 gives 83 as a position and 84 as a height. The tile number is not checked
// here.
void DatasetMgr_InitTileInfoFix(DatasetMgr *m, int32_t tile)
{
  const DamTileRecord &r = m->tiles[tile];
  DamExtentFix &e = m->tileFix[tile];
  e.x0 = dam_TruncSat(r.x0 * 8.0);
  e.y0 = dam_TruncSat(r.y0 * 8.0);
  e.x1 = dam_TruncSat(r.x1 * 8.0);
  e.y1 = dam_TruncSat(r.y1 * 8.0);
  e.minZ = dam_ToEighths(r.minZ);
  e.maxZ = dam_ToEighths(r.maxZ);
  e.ready = 1;
}

// Same conversion as for tiles, so that both kinds of extent can go through the same visibility
// test.
void DatasetMgr_InitSupertileInfoFix(DatasetMgr *m, int32_t supertile)
{
  const DamSupertileRecord &r = m->supertiles[supertile];
  DamExtentFix &e = m->supertileFix[supertile];
  e.x0 = dam_TruncSat(r.x0 * 8.0);
  e.y0 = dam_TruncSat(r.y0 * 8.0);
  e.x1 = dam_TruncSat(r.x1 * 8.0);
  e.y1 = dam_TruncSat(r.y1 * 8.0);
  e.minZ = dam_ToEighths(r.minZ);
  e.maxZ = dam_ToEighths(r.maxZ);
  e.ready = 1;
}

// ---- Public dataset operations ------------------------------------------------

int32_t OpenDataset(const char *path)
{
  // Refuses to open anything until the library has been initialised.
  if (!gDamLibInitialised) return 0;
  return DatasetMgr_OpenDataset(&gDatasetMgr, path);
}

void CloseDataset(void) { DatasetMgr_CloseDataset(&gDatasetMgr); }

int32_t DatasetIsOpen(void) { return gDatasetFileName[0] != '\0'; }

int32_t ReadDatasetExtents(const char *path, DamRect *out) { return DatasetMgr_ReadDatasetBounds(path, out); }

// Holds until the next dataset is opened, which sets the path anew. Null gives an empty path, and
// one that is too long is cut.
void SetDataPath(const char *path)
{
  std::snprintf(gDatasetMgr.dataPath, sizeof gDatasetMgr.dataPath, "%s", path != nullptr ? path : "");
}

// The buffer must have room for DAM_PATH_SIZE bytes.
void GetDataPath(char *buffer) { std::snprintf(buffer, DAM_PATH_SIZE, "%s", gDatasetMgr.dataPath); }

void GetDatasetExtents(DamRect *out) { *out = gDatasetMgr.header.extents; }

void GetDatasetOrigin(double *x, double *y)
{
  *x = gDatasetMgr.header.originX;
  *y = gDatasetMgr.header.originY;
}

void GetDatasetMinMaxZ(double *min, double *max)
{
  *min = gDatasetMgr.header.minZ;
  *max = gDatasetMgr.header.maxZ;
}

double GetDatasetResolution(void) { return gDatasetMgr.header.resolution; }

// Each kind asks for one property and gives 0 or 1. Kinds 1 and 2 look at bits 0x100 and 0x2 of
// the first flag word; 4, 8 and 16 are themselves the bit tested in the second. Kinds cannot be
// combined: 12 gives 0.
int32_t GetDatasetFormatInfo(int32_t kind)
{
  const DamDatasetHeader &h = gDatasetMgr.header;
  switch (kind) {
  case 1: return (h.formatFlags1 & 0x100) != 0;
  case 2: return (h.formatFlags1 & 0x2) != 0;
  case 4:
  case 8:
  case 16: return (h.formatFlags2 & kind) != 0;
  default: return 0;
  }
}

}  // namespace dam
