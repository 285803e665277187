// The cached card-file reader.
#include "portguide/cardfile/pb_file.h"

#include <algorithm>
#include <cstring>

#include "kernel/devices/pc_file.h"
#include "kernel/devices/sys_card.h"

namespace {

int32_t FileHandles[PB_HANDLES];
// Where each descriptor's next read starts (-1 unknown): a fill there, the
// usual case when a page is read from its start, needs no seek.
long FileOffsets[PB_HANDLES];
// The status of each open file, read when it was opened; its size, when it
// is a plain file, is where reading ends without asking the card (a read at
// the end of a file of whole blocks would only answer nothing, after the
// board's read has complained and paused). -1: not known.
struct stat FileStatus[PB_HANDLES];
long FileSizes[PB_HANDLES];
uint8_t File_CacheBuffer[PB_HANDLES * PB_BLOCKS * PB_BLOCK_SIZE];
uint32_t File_CacheStartAddr[PB_HANDLES * PB_BLOCKS];
uint32_t File_CacheEndAddr[PB_HANDLES * PB_BLOCKS];
FileCacheEntry File_Cache[PB_HANDLES];
bool gInitialised = false;
PbReadFunction gRead = po_read;

void EnsureInitialised(void)
{
  if (!gInitialised) Init_Files();
}

uint32_t FailedRead(PbFile *file)
{
  file->readable = 0;
  file->end = 1;
  return 0;
}

// Fills the next slot with the block holding `position`; the slot, or -1 when
// the card gave nothing (the slot is then left empty).
int32_t FillSlot(int32_t handle, uint32_t position)
{
  FileCacheEntry *entry = &File_Cache[handle];
  int32_t slot = entry->nextSlot;
  entry->startTable[slot] = 0;
  entry->endTable[slot] = 0;
  // A pulled card fails every fill, as the card's own read would.
  if (sys_Removable_Card_Presence() != 1) return -1;
  uint32_t aligned = position - position % PB_BLOCK_SIZE;
  long start = FileOffsets[handle] == static_cast<long>(aligned)
                   ? FileOffsets[handle]
                   : po_lseek(FileHandles[handle], static_cast<long>(aligned), 0);
  FileOffsets[handle] = -1;
  if (start < 0 || static_cast<uint32_t>(start) != aligned) return -1;
  int got = gRead(FileHandles[handle], entry->buffer + slot * PB_BLOCK_SIZE, PB_BLOCK_SIZE);
  // Nothing read, or an error: the slot stays empty and the read fails.
  if (got <= 0) return -1;
  if (got > PB_BLOCK_SIZE)
    got = PB_BLOCK_SIZE;
  else
    FileOffsets[handle] = static_cast<long>(aligned) + got;
  entry->startTable[slot] = aligned;
  entry->endTable[slot] = aligned + static_cast<uint32_t>(got) - 1;
  entry->nextSlot = (slot + 1) % PB_BLOCKS;
  return slot;
}

// A slot holds the short last block of the file and the position lies after
// it in the same block: the file ends there, and reading the block again from
// the card would only show that once more.
bool PastTheEnd(const FileCacheEntry *entry, uint32_t position)
{
  uint32_t aligned = position - position % PB_BLOCK_SIZE;
  for (int32_t s = 0; s < PB_BLOCKS; s++) {
    uint32_t start = entry->startTable[s];
    uint32_t end = entry->endTable[s];
    if (start != end && start == aligned && end - start + 1 < static_cast<uint32_t>(PB_BLOCK_SIZE) && position > end)
      return true;
  }
  return false;
}

}  // namespace

void Init_Files(void)
{
  for (int32_t i = 0; i < PB_HANDLES; i++) {
    FileHandles[i] = -1;
    FileOffsets[i] = -1;
    FileSizes[i] = -1;
    FileCacheEntry *entry = &File_Cache[i];
    entry->buffer = File_CacheBuffer + i * PB_BLOCKS * PB_BLOCK_SIZE;
    entry->blockSize = PB_BLOCK_SIZE;
    entry->blockCount = PB_BLOCKS;
    entry->nextSlot = 0;
    entry->startTable = File_CacheStartAddr + i * PB_BLOCKS;
    entry->endTable = File_CacheEndAddr + i * PB_BLOCKS;
    cha_resetCache(entry);
  }
  gInitialised = true;
}

void cha_resetCache(FileCacheEntry *entry)
{
  if (entry == nullptr) return;
  for (int32_t slot = 0; slot < entry->blockCount && slot < PB_BLOCKS; slot++) {
    entry->startTable[slot] = 0;
    entry->endTable[slot] = 0;
  }
}

QMX_Status File_openFile(const char *path, PbFile *file)
{
  EnsureInitialised();
  if (file == nullptr) return PB_OPEN_FAILED;
  int32_t handle = 0;
  while (handle < PB_HANDLES && FileHandles[handle] != -1) handle++;
  if (handle == PB_HANDLES) return PB_NO_HANDLE;
  int fd = po_open(path, 0, 0400);
  if (fd < 0) return PB_OPEN_FAILED;
  FileHandles[handle] = fd;
  FileOffsets[handle] = 0;
  FileSizes[handle] = -1;
  if (fstat(fd, &FileStatus[handle]) == 0 && S_ISREG(FileStatus[handle].st_mode))
    FileSizes[handle] = static_cast<long>(FileStatus[handle].st_size);
  file->handle = handle;
  file->readable = 1;
  file->end = 0;
  file->position = 0;
  return QMX_SUCCESS;
}

QMX_Status File_CloseFile(PbFile *file)
{
  EnsureInitialised();
  if (file == nullptr || file->handle < 0 || file->handle >= PB_HANDLES) return PB_NO_HANDLE;
  int32_t handle = file->handle;
  if (FileHandles[handle] != -1) {
    po_close(FileHandles[handle]);
    FileHandles[handle] = -1;
    FileOffsets[handle] = -1;
    FileSizes[handle] = -1;
  }
  cha_resetCache(&File_Cache[handle]);
  File_Cache[handle].nextSlot = 0;
  return QMX_SUCCESS;
}

namespace {

// The slot holding the file's position, filled from the card when neither
// holds it; -1 when the read fails there (the end flag is then set).
int32_t SlotAtPosition(PbFile *file)
{
  int32_t handle = file->handle;
  if (handle < 0 || handle >= PB_HANDLES || FileHandles[handle] == -1 || file->position < 0) {
    FailedRead(file);
    return -1;
  }
  FileCacheEntry *entry = &File_Cache[handle];
  uint32_t position = static_cast<uint32_t>(file->position);
  int32_t slot = -1;
  for (int32_t s = 0; s < PB_BLOCKS; s++) {
    uint32_t start = entry->startTable[s];
    uint32_t end = entry->endTable[s];
    if (start != end && start <= position && end >= position) {
      slot = s;
      break;
    }
  }
  if (slot < 0 && PastTheEnd(entry, position)) {
    if (file->position != INT32_MAX) file->position++;  // as a refill of the short block would leave it
    FailedRead(file);
    return -1;
  }
  if (slot < 0 && FileSizes[handle] >= 0 && static_cast<long>(position) >= FileSizes[handle]) {
    FailedRead(file);  // as the fill there would have ended
    return -1;
  }
  if (slot < 0) slot = FillSlot(handle, position);
  // The position cannot pass INT32_MAX: a read there fails rather than wraps.
  if (slot < 0 || file->position == INT32_MAX) {
    FailedRead(file);
    return -1;
  }
  return slot;
}

}  // namespace

uint32_t File_Read_Byte(PbFile *file)
{
  EnsureInitialised();
  if (file == nullptr) return 0;
  int32_t slot = SlotAtPosition(file);
  if (slot < 0) return 0;
  FileCacheEntry *entry = &File_Cache[file->handle];
  uint32_t position = static_cast<uint32_t>(file->position++);
  if (position > entry->endTable[slot]) return FailedRead(file);
  return entry->buffer[slot * PB_BLOCK_SIZE + (position - entry->startTable[slot])];
}

uint32_t File_Read_Word(PbFile *file)
{
  uint32_t high = File_Read_Byte(file);
  uint32_t low = File_Read_Byte(file);
  return (high << 8) | low;
}

uint32_t File_Read_Long(PbFile *file)
{
  uint32_t value = 0;
  for (int32_t i = 0; i < 4; i++) value |= File_Read_Byte(file) << (8 * i);
  return value;
}

int32_t pb_fileopen(const char *path, PbFile *file) { return File_openFile(path, file) == QMX_SUCCESS ? 1 : -1; }

int32_t pb_fileclose(PbFile *file)
{
  File_CloseFile(file);
  return 1;
}

int32_t pb_filestat(PbFile *file, struct stat *info)
{
  EnsureInitialised();
  if (file == nullptr || info == nullptr || file->handle < 0 || file->handle >= PB_HANDLES) return -1;
  int32_t handle = file->handle;
  if (FileHandles[handle] == -1) return -1;
  if (FileSizes[handle] >= 0) {
    *info = FileStatus[handle];  // read when the file was opened
    return 1;
  }
  return fstat(FileHandles[handle], info) == 0 ? 1 : -1;
}

uint32_t pb_readbyte(PbFile *file) { return File_Read_Byte(file); }

uint32_t pb_readlong(PbFile *file) { return File_Read_Long(file); }

void pb_readblock(void *buffer, int32_t *length, PbFile *file)
{
  if (length == nullptr) return;
  int32_t wanted = *length;
  *length = 0;
  if (buffer == nullptr || file == nullptr || wanted <= 0 || file->end == 1) return;
  EnsureInitialised();
  uint8_t *out = static_cast<uint8_t *>(buffer);
  int32_t count = 0;
  // What a byte-at-a-time read gives, copied a cached run at a time.
  while (count < wanted) {
    int32_t slot = SlotAtPosition(file);
    if (slot < 0) break;
    FileCacheEntry *entry = &File_Cache[file->handle];
    uint32_t position = static_cast<uint32_t>(file->position);
    if (position > entry->endTable[slot]) {
      file->position++;
      FailedRead(file);
      break;
    }
    uint32_t run = entry->endTable[slot] - position + 1;
    run = std::min(run, static_cast<uint32_t>(wanted - count));
    run = std::min(run, static_cast<uint32_t>(INT32_MAX - file->position));
    std::memcpy(out + count, entry->buffer + slot * PB_BLOCK_SIZE + (position - entry->startTable[slot]), run);
    count += static_cast<int32_t>(run);
    file->position += static_cast<int32_t>(run);
  }
  *length = count;
}

void pb_SetReadFunctionForTest(PbReadFunction read) { gRead = read != nullptr ? read : po_read; }
