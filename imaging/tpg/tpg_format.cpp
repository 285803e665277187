// The TPG header and directory records, read byte by byte.
#include "imaging/tpg/tpg_format.h"

#include <cstring>

// The extern declaration in tpg_format.h gives this array external linkage; a const at namespace
// scope would otherwise be private to its file.
const uint8_t gCommonHeader[TPG_DEFAULT_HEADER_LENGTH] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46};

void TpgHeader_Parse(const uint8_t raw[TPG_HEADER_SIZE], TpgHeader *header)
{
  memcpy(header->version, raw, sizeof header->version);
  uint32_t *words[] = {&header->tileSide,
                       &header->unused1,
                       &header->unused2,
                       &header->width,
                       &header->height,
                       &header->tilesAcross,
                       &header->tilesDown,
                       &header->directoryOffset,
                       &header->sharedHeaderOffset,
                       &header->sharedHeaderLength,
                       &header->metadataOffset};
  // The list follows the file's order, so word i sits at 8 + 4 * i: width, at index 3, is read
  // from offset 20. Swapping two entries would swap their values.
  for (size_t i = 0; i < sizeof words / sizeof words[0]; i++) *words[i] = Tpg_GetU32(raw + 8 + 4 * i);
}

void TpgTileEntry_ParseAll(const uint8_t *raw, uint32_t count, TpgTileEntry *entries)
{
  // raw must hold count * 24 bytes; 12 entries take 288.
  for (uint32_t i = 0; i < count; i++, raw += TPG_TILE_ENTRY_SIZE) {
    entries[i].x = Tpg_GetU32(raw);
    entries[i].y = Tpg_GetU32(raw + 4);
    entries[i].width = Tpg_GetU32(raw + 8);
    entries[i].height = Tpg_GetU32(raw + 12);
    entries[i].dataOffset = Tpg_GetU32(raw + 16);
    entries[i].dataSize = Tpg_GetU32(raw + 20);
  }
}

int32_t TpgHeader_VersionAccepted(const TpgHeader *header)
{
  // The first test is needed because lower-case "tpg" compares above "TPG". The length of 8 keeps
  // strncmp inside two arrays that have no terminator.
  return memcmp(header->version, "TPG", 3) == 0 &&
         strncmp(header->version, TPG_OLDEST_VERSION, sizeof TPG_OLDEST_VERSION) >= 0;
}

bool Tpg_ReadAt(FILE *file, uint64_t offset, void *buffer, size_t length)
{
  // An element size of 1 makes fread return bytes, so a short read is noticed.
  return fseek(file, (long)offset, SEEK_SET) == 0 && fread(buffer, 1, length, file) == length;
}

bool Tpg_FileSize(FILE *file, uint64_t *size)
{
  // Leaves the file position at the end; Tpg_ReadAt seeks before each read.
  if (file == nullptr || fseek(file, 0, SEEK_END) != 0) return false;
  long end = ftell(file);
  if (end < 0) return false;
  *size = (uint64_t)end;
  return true;
}
