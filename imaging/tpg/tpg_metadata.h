// The optional metadata section of a TPG file: typed values under 32-bit
// key ids.
//
// Layout at the header's metadata offset (little-endian words):
//   0   "0100" (the oldest accepted version)
//   4   key count n
//   8   n entries of 16 bytes: id, element size, value offset from the start
//       of the section, element count
//   ... the values, element size x element count bytes each
//
//   TpgMetadataSection section;
//   TpgMetadata_InitMetadataSection(&section);
//   uint16_t depths[3] = {5, 10, 20};
//   TpgMetadata_AddValue(&section, 7, sizeof depths[0], 3, depths);
//   TpgMetadata_Write(file, &section);           // file opened "r+b"
//   TpgMetadata_ReleaseMetadataSection(&section);
#pragma once

#include <cstdint>
#include <cstdio>

constexpr uint32_t TPG_METADATA_MAX_KEYS = 256;
constexpr uint32_t TPG_METADATA_ENTRY_SIZE = 16;

// One value. Values of 4 bytes or less are held in place of the pointer.
struct TpgKey {
  uint32_t id;
  uint32_t elementSize;
  uint32_t elementCount;
  union {
    uint8_t *data;
    uint8_t bytes[sizeof(uint8_t *)];
  } value;
};

struct TpgMetadataSection {
  uint32_t keyCount;
  TpgKey *keys[TPG_METADATA_MAX_KEYS];
};

// Sets up an empty section (no keys to release yet).
void TpgMetadata_InitMetadataSection(TpgMetadataSection *section);
// Release every key; the section is empty afterwards.
void TpgMetadata_ReleaseMetadataSection(TpgMetadataSection *section);
void TpgMetadata_RemoveAllValues(TpgMetadataSection *section);

// Appends a key holding a copy of count elements of elementSize bytes;
// 0, -14 when the section is full, -1 out of memory.
int32_t TpgMetadata_AddValue(TpgMetadataSection *section, uint32_t id, uint32_t elementSize, uint32_t count,
                             const void *value);
// Releases the first key with that id; 0, or -14 when there is none.
int32_t TpgMetadata_RemoveValue(TpgMetadataSection *section, uint32_t id);
uint32_t TpgMetadata_GetKeyCount(const TpgMetadataSection *section);
// 0, or -14 when no key has that id.
int32_t TpgMetadata_GetKeyInfo(const TpgMetadataSection *section, uint32_t id, uint32_t *elementSize, uint32_t *count);
// Copies n elements from element first of the key's value; 0, -14 when no
// key has that id, -8 when the elements asked for are not all there.
int32_t TpgMetadata_GetValue(const TpgMetadataSection *section, uint32_t id, uint32_t first, uint32_t n,
                             void *destination);

// Replaces the section's keys with those of the file's section: 0 (also
// when the file has none), -26 when the header cannot be read, -11 when the
// section or one of its values lies beyond the end of the file or holds
// more keys than a section can, -9 for a version below "0100", -1 out of
// memory. On failure the section is left empty.
int32_t TpgMetadata_Read(FILE *file, TpgMetadataSection *section);
// Writes the section at the header's metadata offset, or at the end of the
// file, whose header then records the new offset; 0, or -26 when a seek or
// write fails.
int32_t TpgMetadata_Write(FILE *file, const TpgMetadataSection *section);
// Width, height and tile side from a file's header; 0, -2 when it cannot
// be opened, -26 when it holds fewer than 52 bytes.
int32_t TpgMetadata_GetImageInfo(const char *path, int32_t *width, int32_t *height, int32_t *tileSide);

// Fills *key, or a newly allocated key when *key is null, with a copy of
// the value; 0 or -1.
int32_t TpgKey_New(uint32_t id, uint32_t elementSize, uint32_t count, const void *value, TpgKey **key);
// The same with the value read from the file's current position; -11 when
// the file ends first.
int32_t TpgKey_Load(uint32_t id, uint32_t elementSize, uint32_t count, FILE *file, TpgKey **key);
// Bit 0 of flags: release the value; bit 1: release the key itself.
enum : uint32_t { TPG_KEY_RELEASE_VALUE = 1, TPG_KEY_RELEASE_KEY = 2 };
void TpgKey_Release(TpgKey *key, uint32_t flags);
