// The tiled-JPEG (TPG) file layout.
//
// A TPG file holds a large image cut into square tiles, each a JPEG stream
// whose first bytes, common to every tile, are stored once (the shared
// header). Every integer is an unsigned 32-bit little-endian word, read
// byte by byte; offsets count from the start of the file.
//
//   offset 0   header (52 bytes)
//   anywhere   shared JPEG header, tile data, the tile directory (tiles
//              across x tiles down entries of 24 bytes, row by row) and an
//              optional metadata section, at the offsets the header gives
//
//   uint8_t raw[TPG_HEADER_SIZE];     // read from the file
//   TpgHeader header;
//   TpgHeader_Parse(raw, &header);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Results of the TPG routines: 0, or one of these.
enum : int32_t {
  TPG_OK = 0,
  TPG_ERR_MEMORY = -1,
  TPG_ERR_OPEN = -2,      // the file cannot be opened
  TPG_ERR_NOT_OPEN = -6,  // no file is open
  TPG_ERR_ARGUMENT = -8,  // sizes, factor or indices do not fit
  TPG_ERR_FORMAT = -9,    // not a TPG file, too old, or a header that contradicts itself
  TPG_ERR_SHORT = -11,    // a metadata section beyond the end of the file
  TPG_ERR_NO_KEY = -14,   // no key with that id, or the key table is full
  TPG_ERR_JPEG = -20,     // a tile's JPEG stream cannot be decoded
  TPG_ERR_READ = -26,     // a read or seek failed, or data lie beyond the file
};

constexpr uint32_t TPG_HEADER_SIZE = 52;
constexpr uint32_t TPG_TILE_ENTRY_SIZE = 24;

// The oldest accepted magic-and-version text; later versions compare above
// it byte by byte.
constexpr char TPG_OLDEST_VERSION[8] = {'T', 'P', 'G', '1', '0', '0', 'a', '0'};

// The bytes that stand in for the shared header when the file gives its
// length but no offset: start of image, the JFIF marker with length 16 and
// "JFIF" without its terminating zero.
constexpr uint32_t TPG_DEFAULT_HEADER_LENGTH = 10;
extern const uint8_t gCommonHeader[TPG_DEFAULT_HEADER_LENGTH];

// The header at offset 0.
struct TpgHeader {
  char version[8];    // "TPG" and the version, no terminator
  uint32_t tileSide;  // tiles are square
  uint32_t unused1;   // not read by the decoder
  uint32_t unused2;   // not read by the decoder
  uint32_t width;     // image size in pixels
  uint32_t height;
  uint32_t tilesAcross;
  uint32_t tilesDown;
  uint32_t directoryOffset;
  uint32_t sharedHeaderOffset;  // 0: the default header
  uint32_t sharedHeaderLength;  // 0: tiles are complete JPEG streams
  uint32_t metadataOffset;      // 0: no metadata section
};
static_assert(sizeof(TpgHeader) == TPG_HEADER_SIZE);
static_assert(offsetof(TpgHeader, tileSide) == 8);
static_assert(offsetof(TpgHeader, width) == 20);
static_assert(offsetof(TpgHeader, directoryOffset) == 36);
static_assert(offsetof(TpgHeader, metadataOffset) == 48);

// One tile of the directory; the entry of column c, row r is at index
// c + r x tiles across.
struct TpgTileEntry {
  uint32_t x;  // the tile's top-left pixel in the image
  uint32_t y;
  uint32_t width;  // below the tile side in the last column / row
  uint32_t height;
  uint32_t dataOffset;  // the JPEG stream less its shared header
  uint32_t dataSize;    // 0: the tile holds no data
};
static_assert(sizeof(TpgTileEntry) == TPG_TILE_ENTRY_SIZE);
static_assert(offsetof(TpgTileEntry, dataOffset) == 16);

// Little-endian words, byte by byte.
inline uint32_t Tpg_GetU32(const uint8_t *p)
{
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void Tpg_PutU32(uint8_t *p, uint32_t value)
{
  p[0] = (uint8_t)value;
  p[1] = (uint8_t)(value >> 8);
  p[2] = (uint8_t)(value >> 16);
  p[3] = (uint8_t)(value >> 24);
}

void TpgHeader_Parse(const uint8_t raw[TPG_HEADER_SIZE], TpgHeader *header);
// The directory's count entries from raw (count x 24 bytes).
void TpgTileEntry_ParseAll(const uint8_t *raw, uint32_t count, TpgTileEntry *entries);
// 1 when the header starts with "TPG" and its 8 version bytes do not
// compare below the oldest accepted version.
int32_t TpgHeader_VersionAccepted(const TpgHeader *header);

// Reads length bytes at offset of the file: true when all of them came.
bool Tpg_ReadAt(FILE *file, uint64_t offset, void *buffer, size_t length);
// The file's length in bytes: false when it cannot be measured.
bool Tpg_FileSize(FILE *file, uint64_t *size);
