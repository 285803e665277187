// The metadata section of a TPG file and the typed keys it holds.
#include "imaging/tpg/tpg_metadata.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/tpg/tpg_format.h"
#include "kernel/devices/sys_path.h"

namespace {

// Holds typed values in memory as an ordered array of owned keys and moves them to and from the
// metadata section of an open TPG file. Keys made from a caller's bytes and keys read from the
// stream both go through MakeKey, which picks inline or heap storage; later accesses work out that
// choice again from the key's sizes. Lookups scan by id. A section has to be initialised before
// anything else, because reading into it first releases the keys it holds.
constexpr char kMetadataVersion[4] = {'0', '1', '0', '0'};
constexpr uint32_t kMetadataHeaderSize = 8;
constexpr uint32_t kInlineBytes = 4;
// The header's word that holds the section's offset.
constexpr uint32_t kMetadataOffsetField = 48;

// Widened before the product, since two 32-bit sizes can multiply past 32 bits; 65536 x 65536
// would otherwise come out as 0.
uint64_t ValueBytes(const TpgKey *key) { return (uint64_t)key->elementSize * key->elementCount; }

// The size alone decides which union member is live: three 2-byte elements make 6 bytes and sit
// behind data, two make 4 and sit in bytes. A key's sizes must therefore not change without its
// storage.
uint8_t *Storage(TpgKey *key) { return ValueBytes(key) <= kInlineBytes ? key->value.bytes : key->value.data; }

// Sets up *key (allocating it when null) with room for its value, which
// the caller fills through *storage.
int32_t MakeKey(uint32_t id, uint32_t elementSize, uint32_t count, TpgKey **key, uint8_t **storage)
{
  uint64_t bytes = (uint64_t)elementSize * count;
  if (bytes > UINT32_MAX) return TPG_ERR_MEMORY;
  bool allocated = *key == nullptr;
  TpgKey *k = allocated ? (TpgKey *)calloc(1, sizeof(TpgKey)) : *key;
  if (k == nullptr) return TPG_ERR_MEMORY;
  k->id = id;
  k->elementSize = elementSize;
  k->elementCount = count;
  k->value.data = nullptr;
  if (bytes > kInlineBytes) {
    k->value.data = (uint8_t *)malloc(bytes);
    if (k->value.data == nullptr) {
      if (allocated) free(k);
      return TPG_ERR_MEMORY;
    }
  }
  *key = k;
  *storage = Storage(k);
  return 0;
}

// Returns the first match, so with duplicate ids the earliest key hides later ones. Callers only
// test the failure value for being negative and report TPG_ERR_NO_KEY instead.
int32_t FindKey(const TpgMetadataSection *section, uint32_t id)
{
  for (uint32_t i = 0; i < section->keyCount; i++)
    if (section->keys[i]->id == id) return (int32_t)i;
  return TPG_ERR_MEMORY;
}

// Appends each key to the section as soon as it is loaded, so an error partway leaves the earlier
// ones there for TpgMetadata_Read to release.
int32_t ReadSection(FILE *file, TpgMetadataSection *section)
{
  uint8_t header[TPG_HEADER_SIZE];
  if (!Tpg_ReadAt(file, 0, header, sizeof header)) return TPG_ERR_READ;
  uint64_t offset = Tpg_GetU32(header + kMetadataOffsetField);
  if (offset == 0) return 0;
  uint64_t fileSize;
  if (!Tpg_FileSize(file, &fileSize)) return TPG_ERR_READ;
  uint8_t head[kMetadataHeaderSize];
  if (offset + sizeof head > fileSize) return TPG_ERR_SHORT;
  if (!Tpg_ReadAt(file, offset, head, sizeof head)) return TPG_ERR_READ;
  // Versions compare as text over four bytes: "0099" is refused, "0100" and "0200" pass.
  if (strncmp((const char *)head, kMetadataVersion, sizeof kMetadataVersion) < 0) return TPG_ERR_FORMAT;
  uint32_t count = Tpg_GetU32(head + 4);
  uint64_t tableBytes = (uint64_t)count * TPG_METADATA_ENTRY_SIZE;
  // Both limits are checked before the table is allocated; the key limit also keeps the append
  // below inside section->keys.
  if (count > TPG_METADATA_MAX_KEYS || offset + sizeof head + tableBytes > fileSize) return TPG_ERR_SHORT;
  std::vector<uint8_t> table(tableBytes);
  if (!Tpg_ReadAt(file, offset + sizeof head, table.data(), tableBytes)) return TPG_ERR_READ;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *entry = table.data() + i * TPG_METADATA_ENTRY_SIZE;
    uint32_t id = Tpg_GetU32(entry);
    uint32_t elementSize = Tpg_GetU32(entry + 4);
    uint64_t valueOffset = offset + Tpg_GetU32(entry + 8);
    uint32_t elementCount = Tpg_GetU32(entry + 12);
    // The sum cannot wrap in 64 bits: with every word at its largest, the product 2^64 - 2^33 + 1
    // plus an offset of 2^33 - 2 is exactly 2^64 - 1.
    if (valueOffset + (uint64_t)elementSize * elementCount > fileSize) return TPG_ERR_SHORT;
    if (fseek(file, (long)valueOffset, SEEK_SET) != 0) return TPG_ERR_READ;
    TpgKey *key = nullptr;
    int32_t result = TpgKey_Load(id, elementSize, elementCount, file, &key);
    if (result != 0) return result;
    section->keys[section->keyCount++] = key;
  }
  return 0;
}

}  // namespace

int32_t TpgKey_New(uint32_t id, uint32_t elementSize, uint32_t count, const void *value, TpgKey **key)
{
  uint8_t *storage;
  int32_t result = MakeKey(id, elementSize, count, key, &storage);
  if (result == 0 && value != nullptr) memcpy(storage, value, (size_t)elementSize * count);
  return result;
}

int32_t TpgKey_Load(uint32_t id, uint32_t elementSize, uint32_t count, FILE *file, TpgKey **key)
{
  bool allocated = *key == nullptr;
  uint8_t *storage;
  int32_t result = MakeKey(id, elementSize, count, key, &storage);
  if (result != 0) return result;
  size_t bytes = (size_t)elementSize * count;
  if (fread(storage, 1, bytes, file) != bytes) {
    // A short read gives back what this call made: the value, and the key too if it was allocated
    // here.
    TpgKey_Release(*key, allocated ? TPG_KEY_RELEASE_VALUE | TPG_KEY_RELEASE_KEY : TPG_KEY_RELEASE_VALUE);
    if (allocated) *key = nullptr;
    return TPG_ERR_SHORT;
  }
  return 0;
}

void TpgKey_Release(TpgKey *key, uint32_t flags)
{
  if (key == nullptr) return;
  if (flags & TPG_KEY_RELEASE_VALUE) {
    // The size has to be tested before elementCount is cleared: for an inline value the pointer's
    // memory holds the value's own bytes and must not reach free.
    if (ValueBytes(key) > kInlineBytes) free(key->value.data);
    key->value.data = nullptr;
    // A count of 0 makes ValueBytes 0, so releasing the value again frees nothing.
    key->elementCount = 0;
  }
  if (flags & TPG_KEY_RELEASE_KEY) free(key);
}

void TpgMetadata_InitMetadataSection(TpgMetadataSection *section)
{
  section->keyCount = 0;
  for (TpgKey *&key : section->keys) key = nullptr;
}

void TpgMetadata_ReleaseMetadataSection(TpgMetadataSection *section)
{
  for (uint32_t i = 0; i < section->keyCount; i++)
    TpgKey_Release(section->keys[i], TPG_KEY_RELEASE_VALUE | TPG_KEY_RELEASE_KEY);
  TpgMetadata_InitMetadataSection(section);
}

void TpgMetadata_RemoveAllValues(TpgMetadataSection *section) { TpgMetadata_ReleaseMetadataSection(section); }

int32_t TpgMetadata_AddValue(TpgMetadataSection *section, uint32_t id, uint32_t elementSize, uint32_t count,
                             const void *value)
{
  if (section->keyCount >= TPG_METADATA_MAX_KEYS) return TPG_ERR_NO_KEY;
  TpgKey *key = nullptr;
  if (TpgKey_New(id, elementSize, count, value, &key) != 0) return TPG_ERR_MEMORY;
  section->keys[section->keyCount++] = key;
  return 0;
}

int32_t TpgMetadata_RemoveValue(TpgMetadataSection *section, uint32_t id)
{
  int32_t index = FindKey(section, id);
  if (index < 0) return TPG_ERR_NO_KEY;
  TpgKey_Release(section->keys[index], TPG_KEY_RELEASE_VALUE | TPG_KEY_RELEASE_KEY);
  // Closes the gap so that the keys stay contiguous and in order; a later duplicate of the id now
  // becomes the one found.
  for (uint32_t i = (uint32_t)index + 1; i < section->keyCount; i++) section->keys[i - 1] = section->keys[i];
  section->keys[--section->keyCount] = nullptr;
  return 0;
}

uint32_t TpgMetadata_GetKeyCount(const TpgMetadataSection *section) { return section->keyCount; }

int32_t TpgMetadata_GetKeyInfo(const TpgMetadataSection *section, uint32_t id, uint32_t *elementSize, uint32_t *count)
{
  int32_t index = FindKey(section, id);
  if (index < 0) return TPG_ERR_NO_KEY;
  *elementSize = section->keys[index]->elementSize;
  *count = section->keys[index]->elementCount;
  return 0;
}

int32_t TpgMetadata_GetValue(const TpgMetadataSection *section, uint32_t id, uint32_t first, uint32_t n,
                             void *destination)
{
  int32_t index = FindKey(section, id);
  if (index < 0) return TPG_ERR_NO_KEY;
  TpgKey *key = section->keys[index];
  // Summed in 64 bits, so first 0xFFFFFFFF with n 1 is refused instead of wrapping to 0.
  if ((uint64_t)first + n > key->elementCount) return TPG_ERR_ARGUMENT;
  memcpy(destination, Storage(key) + (size_t)first * key->elementSize, (size_t)n * key->elementSize);
  return 0;
}

int32_t TpgMetadata_Read(FILE *file, TpgMetadataSection *section)
{
  TpgMetadata_RemoveAllValues(section);
  int32_t result = ReadSection(file, section);
  if (result != 0) TpgMetadata_RemoveAllValues(section);
  return result;
}

int32_t TpgMetadata_Write(FILE *file, const TpgMetadataSection *section)
{
  uint8_t header[TPG_HEADER_SIZE];
  if (!Tpg_ReadAt(file, 0, header, sizeof header)) return TPG_ERR_READ;
  uint64_t offset = Tpg_GetU32(header + kMetadataOffsetField);
  bool append = offset == 0;
  if (append && !Tpg_FileSize(file, &offset)) return TPG_ERR_READ;
  if (offset > UINT32_MAX) return TPG_ERR_READ;

  uint32_t count = section->keyCount;
  uint64_t valueOffset = kMetadataHeaderSize + (uint64_t)count * TPG_METADATA_ENTRY_SIZE;
  std::vector<uint8_t> bytes(valueOffset);
  memcpy(bytes.data(), kMetadataVersion, sizeof kMetadataVersion);
  Tpg_PutU32(bytes.data() + 4, count);
  for (uint32_t i = 0; i < count; i++) {
    TpgKey *key = section->keys[i];
    // Worked out afresh each time, because inserting a value below can move the vector's storage.
    uint8_t *entry = bytes.data() + kMetadataHeaderSize + i * TPG_METADATA_ENTRY_SIZE;
    Tpg_PutU32(entry, key->id);
    Tpg_PutU32(entry + 4, key->elementSize);
    // The buffer's current end is where this value will start, counted from the section: a lone
    // 6-byte value gets offset 8 + 16 = 24 and the section ends at 30.
    Tpg_PutU32(entry + 8, (uint32_t)bytes.size());
    Tpg_PutU32(entry + 12, key->elementCount);
    const uint8_t *value = Storage(key);
    bytes.insert(bytes.end(), value, value + ValueBytes(key));
  }
  if (offset + bytes.size() > UINT32_MAX) return TPG_ERR_READ;
  // The seek is also what C requires between reading and writing the same stream.
  if (fseek(file, (long)offset, SEEK_SET) != 0 || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    return TPG_ERR_READ;
  if (append) {
    // The header points at the section only once the section is written.
    Tpg_PutU32(header + kMetadataOffsetField, (uint32_t)offset);
    if (fseek(file, 0, SEEK_SET) != 0 || fwrite(header, 1, sizeof header, file) != sizeof header) return TPG_ERR_READ;
  }
  // Flushing brings buffered write failures out here rather than at a later close.
  return fflush(file) == 0 ? 0 : TPG_ERR_READ;
}

// Reads the header through a stream of its own, so it does not disturb a file that is already
// open. The outputs are set only on success.
int32_t TpgMetadata_GetImageInfo(const char *path, int32_t *width, int32_t *height, int32_t *tileSide)
{
  FILE *file = path != nullptr ? fopen(sys_HostPath(path).c_str(), "rb") : nullptr;
  if (file == nullptr) return TPG_ERR_OPEN;
  uint8_t raw[TPG_HEADER_SIZE];
  size_t got = fread(raw, 1, sizeof raw, file);
  fclose(file);
  if (got != sizeof raw) return TPG_ERR_READ;
  TpgHeader header;
  TpgHeader_Parse(raw, &header);
  *width = (int32_t)header.width;
  *height = (int32_t)header.height;
  *tileSide = (int32_t)header.tileSide;
  return 0;
}
