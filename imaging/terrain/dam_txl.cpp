// The texture link index (`.d2t`): for every tile and resolution the texture
// file that holds its image and where in it, and the tools that build one.
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"
#include "kernel/devices/sys_path.h"

namespace dam {

DamTxlMgr gTxtLinkMgr;

namespace {

// Two counts and five table positions of 4 bytes: 8 + 5 x 4 = 28.
constexpr int32_t kHeaderSize = 28;
// A name of 16 bytes followed by x, y, width and height of 4 bytes each.
constexpr int32_t kEntrySize = 32;

FILE *OpenHost(const char *path, const char *mode)
{
  if (path == nullptr || path[0] == '\0') return nullptr;
  return std::fopen(sys_HostPath(path).c_str(), mode);
}

// Resolutions count from 1 and their tables follow one another after the header. With 100 entries,
// table 2 starts at 28 + 1 x 100 x 32 = 3228. Asking for one resolution past the last gives the
// end of the file.
int64_t TablePosition(int32_t resolution, int32_t entries)
{
  return kHeaderSize + (int64_t)(resolution - 1) * entries * kEntrySize;
}

// Writes the low byte first whatever the machine's byte order, to match le_I32 on reading. The
// unsigned copy keeps the shifts well defined for negative values.
void PutI32(uint8_t *p, int32_t v)
{
  const uint32_t u = (uint32_t)v;
  p[0] = (uint8_t)u;
  p[1] = (uint8_t)(u >> 8);
  p[2] = (uint8_t)(u >> 16);
  p[3] = (uint8_t)(u >> 24);
}

// All five positions are written, unused ones too, so the header has a fixed size and the first
// table can always start at 28.
void EncodeHeader(const DamTxlHeader &h, uint8_t out[kHeaderSize])
{
  PutI32(out, h.resolutions);
  PutI32(out + 4, h.entries);
  for (int32_t k = 0; k < DAM_TXL_MAX_RESOLUTIONS; k++) PutI32(out + 8 + 4 * k, h.tables[k]);
}

bool ReadHeader(FILE *f, DamTxlHeader *h)
{
  uint8_t b[kHeaderSize];
  if (!dam_ReadAt(f, 0, b, sizeof b)) return false;
  h->resolutions = le_I32(b);
  h->entries = le_I32(b + 4);
  for (int32_t k = 0; k < DAM_TXL_MAX_RESOLUTIONS; k++) h->tables[k] = le_I32(b + 8 + 4 * k);
  return true;
}

// An index whose every table lies inside the file.
bool Sound(FILE *f, const DamTxlHeader &h)
{
  if (h.resolutions < 1 || h.resolutions > DAM_TXL_MAX_RESOLUTIONS || h.entries < 0) return false;
  if (fseeko(f, 0, SEEK_END) != 0) return false;
  const int64_t size = ftello(f);
  // The sum is made in 64 bits, so a large entry count cannot wrap round and pass the test.
  // Positions of unused resolutions are not looked at.
  for (int32_t k = 0; k < h.resolutions; k++)
    if (h.tables[k] < kHeaderSize || h.tables[k] + (int64_t)h.entries * kEntrySize > size) return false;
  return true;
}

// Zeroed entries from the file's end up to `end`.
bool ZeroFill(FILE *f, int64_t end)
{
  // The seek also matters for stdio: on a stream open for update, a write may not directly follow
  // a read without one. A file that already reaches `end` is left as it is.
  if (fseeko(f, 0, SEEK_END) != 0) return false;
  int64_t at = ftello(f);
  static const uint8_t zeros[4096] = {};
  while (at < end) {
    const size_t n = (size_t)(end - at < (int64_t)sizeof zeros ? end - at : (int64_t)sizeof zeros);
    if (std::fwrite(zeros, 1, n, f) != n) return false;
    at += (int64_t)n;
  }
  return true;
}

// A name that fills all 16 bytes has no terminator in the file, hence the 17th byte.
void CopyName(const uint8_t *entry, char name[17])
{
  std::memcpy(name, entry, 16);
  name[16] = '\0';
}

}  // namespace

// Mode 0 opens for reading, mode 1 for reading and writing. The index open before is closed first,
// so after a failure none is open. The manager takes the file and header only once both checks
// have passed, and owns the file until DamTxl_CloseTxlMgr.
int32_t DamTxl_OpenTxlMgr(DamTxlMgr *m, const char *path, int32_t mode)
{
  DamTxl_CloseTxlMgr(m);
  if (mode != 0 && mode != 1) return 0;
  FILE *f = OpenHost(path, mode == 0 ? "rb" : "r+b");
  if (f == nullptr) return 0;
  DamTxlHeader h;
  if (!ReadHeader(f, &h) || !Sound(f, h)) {
    std::fclose(f);
    return 0;
  }
  m->header = h;
  m->file = f;
  return 1;
}

// The zeroed header leaves no resolutions or entries behind. May be called with nothing open.
void DamTxl_CloseTxlMgr(DamTxlMgr *m)
{
  if (m->file != nullptr) std::fclose(m->file);
  m->file = nullptr;
  std::memset(&m->header, 0, sizeof m->header);
}

// Resolutions count from 1, tiles from 0. Entry 3 of a table at 3228 is read at 3228 + 3 x 32 =
// 3324.
int32_t DamTxl_GetEntry(DamTxlMgr *m, int32_t resolution, int32_t tile, uint8_t entry[32])
{
  if (m->file == nullptr || resolution < 1 || resolution > m->header.resolutions || tile < 0 ||
      tile >= m->header.entries)
    return 0;
  return dam_ReadAt(m->file, m->header.tables[resolution - 1] + (int64_t)tile * kEntrySize, entry, kEntrySize) ? 1 : 0;
}

int32_t DamTxl_UpdateEntry(DamTxlMgr *m, int32_t resolution, int32_t tile, const uint8_t entry[32])
{
  // Only entries of the index: a bad number must not write over the header.
  if (m->file == nullptr || resolution < 1 || resolution > m->header.resolutions || tile < 0 ||
      tile >= m->header.entries)
    return 0;
  const int64_t at = m->header.tables[resolution - 1] + (int64_t)tile * kEntrySize;
  if (fseeko(m->file, (off_t)at, SEEK_SET) != 0) return 0;
  const bool ok = std::fwrite(entry, 1, kEntrySize, m->file) == (size_t)kEntrySize;
  // Pushes the entry out of the stdio buffer now, so that it does not wait for the close.
  std::fflush(m->file);
  return ok ? 1 : 0;
}

// Replaces any file at the path. Every entry starts as zeros, which reads back as an empty name
// and an empty rectangle.
int32_t DamTxl_CreateIndexFile(const char *path, int32_t resolutions, int32_t entries)
{
  if (resolutions < 1 || resolutions > DAM_TXL_MAX_RESOLUTIONS || entries < 0) return 0;
  FILE *f = OpenHost(path, "wb");
  if (f == nullptr) return 0;
  DamTxlHeader h = {};
  h.resolutions = resolutions;
  h.entries = entries;
  for (int32_t k = 0; k < resolutions; k++) h.tables[k] = (int32_t)TablePosition(k + 1, entries);
  uint8_t b[kHeaderSize];
  EncodeHeader(h, b);
  bool ok = std::fwrite(b, 1, sizeof b, f) == sizeof b && ZeroFill(f, TablePosition(resolutions + 1, entries));
  // fclose writes out what is still buffered and may fail, so its result counts. It comes first in
  // the expression so that the file is closed even after an earlier error.
  ok = std::fclose(f) == 0 && ok;
  return ok ? 1 : 0;
}

// Only adds resolutions: a count at or below the present one leaves the file alone and gives 1.
// Going from 2 to 3 with 100 entries extends the file to 28 + 3 x 3200 = 9628 bytes and puts table
// 3 at 6428.
int32_t DamTxl_ResizeResolutionCount(const char *path, int32_t count)
{
  if (count > DAM_TXL_MAX_RESOLUTIONS) return 0;
  FILE *f = OpenHost(path, "r+b");
  if (f == nullptr) return 0;
  DamTxlHeader h;
  if (!ReadHeader(f, &h) || h.resolutions < 0 || h.resolutions > DAM_TXL_MAX_RESOLUTIONS || h.entries < 0) {
    std::fclose(f);
    return 0;
  }
  if (count <= h.resolutions) {
    std::fclose(f);
    return 1;
  }
  // The new tables are written zeroed, so that the index stays whole.
  bool ok = ZeroFill(f, TablePosition(count + 1, h.entries));
  for (int32_t k = h.resolutions + 1; k <= count; k++) h.tables[k - 1] = (int32_t)TablePosition(k, h.entries);
  h.resolutions = count;
  uint8_t b[kHeaderSize];
  EncodeHeader(h, b);
  // The header goes last and only if the tables were written; a failed extension leaves the old
  // header, which still describes the old tables.
  ok = ok && fseeko(f, 0, SEEK_SET) == 0 && std::fwrite(b, 1, sizeof b, f) == sizeof b;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 1 : 0;
}

// ---- Entry points ------------------------------------------------------------

int32_t OpenTextureLinkFile(const char *path) { return DamTxl_OpenTxlMgr(&gTxtLinkMgr, path, 0); }

void CloseTextureLinkFile(void) { DamTxl_CloseTxlMgr(&gTxtLinkMgr); }

int32_t GetTextureLink(int32_t tile, int32_t resolution, char name[17], int32_t *x, int32_t *y, int32_t *width,
                       int32_t *height)
{
  uint8_t e[kEntrySize];
  // The outputs are written only after the entry was read, so a failure leaves them untouched.
  if (!DamTxl_GetEntry(&gTxtLinkMgr, resolution, tile, e)) return 0;
  CopyName(e, name);
  *x = le_I32(e + 16);
  *y = le_I32(e + 20);
  *width = le_I32(e + 24);
  *height = le_I32(e + 28);
  return 1;
}

// Cuts the tile's image into 2^level parts each way and returns the one at column and row. For an
// image 1024 wide at x = 100, level 2 and column 3 give width 256 and x = 100 + 3 x 256 = 868.
int32_t GetSubTileTextureLink(int32_t tile, int32_t resolution, char name[17], const int32_t rect[4], int32_t *x,
                              int32_t *y, int32_t *width, int32_t *height)
{
  if (rect == nullptr) return GetTextureLink(tile, resolution, name, x, y, width, height);
  const DamTile *t = DatasetMgr_LoadedTile(&gDatasetMgr, tile);
  if (t == nullptr) return 0;
  int32_t level, column, row;
  if (!DamTile_GetSubTileIndices(t, rect, &level, &column, &row)) return 0;
  int32_t ex, ey, ew, eh;
  if (!GetTextureLink(tile, resolution, name, &ex, &ey, &ew, &eh)) return 0;
  // Keeps the shifts below within 0 to 31, the range defined for a 32-bit value.
  if (level < 0) level = 0;
  if (level > 31) level = 31;
  *width = ew >> level;
  *height = eh >> level;
  *x = (int32_t)((int64_t)ex + (int64_t)column * *width);
  *y = (int32_t)((int64_t)ey + (int64_t)row * *height);
  return 1;
}

}  // namespace dam
