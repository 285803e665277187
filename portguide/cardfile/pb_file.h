// The cached card-file reader of the pilot-book pages: at most five files
// open at once, each with two 4096-byte cache blocks refilled in turn, read
// a byte at a time or in blocks copied from the cache. All storage is
// static; nothing here allocates.
//
//   PbFile f;
//   if (pb_fileopen("/mnt/CF/Pilot/bay.htm", &f) == 1) {
//     char block[512];
//     int32_t n = sizeof block;
//     do { pb_readblock(block, &n, &f); use(block, n); } while (!f.end);
//     pb_fileclose(&f);
//   }
//
// A read at or past the end of the file, a read error or a pulled card gives
// the byte 0 with the end flag set: callers test the flag, not the value.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr int32_t PB_HANDLES = 5;
constexpr int32_t PB_BLOCK_SIZE = 4096;
constexpr int32_t PB_BLOCKS = 2;

constexpr QMX_Status PB_NO_HANDLE = 0x08000103u;    // five files open, or a bad index
constexpr QMX_Status PB_OPEN_FAILED = 0x18000108u;  // the path cannot be opened

// The caller's record of one open file.
struct PbFile {
  int32_t handle;    // 0-4
  int32_t readable;  // 1 after opening, 0 after a failed read
  int32_t end;       // 0 after opening, 1 once a read has failed
  int32_t position;  // offset of the next byte to read
};

// The cache of one handle: its two blocks and their file offsets.
struct FileCacheEntry {
  uint8_t *buffer;       // PB_BLOCKS * PB_BLOCK_SIZE bytes
  int32_t blockSize;     // 4096
  int32_t blockCount;    // 2
  int32_t nextSlot;      // the slot the next miss fills
  uint32_t *startTable;  // first offset held by each slot
  uint32_t *endTable;    // last offset held by each slot (start == end: empty)
};

// Frees every handle (without closing descriptors) and empties every slot.
// Called once before the first page is read, when no page file is open.
void Init_Files(void);

// Empties both slots of one cache entry.
void cha_resetCache(FileCacheEntry *entry);

// Opens the path read-only on the lowest free handle: QMX_SUCCESS,
// PB_NO_HANDLE when five are open, PB_OPEN_FAILED when the open fails.
QMX_Status File_openFile(const char *path, PbFile *file);

// Closes the handle when it is open and empties its cache: QMX_SUCCESS, also
// for a handle that was not open; PB_NO_HANDLE for an index above 4.
QMX_Status File_CloseFile(PbFile *file);

// The byte at the position (0-255), the position advanced by one; 0 with the
// end flag set on a failed read.
uint32_t File_Read_Byte(PbFile *file);
// Two bytes, the first the high one.
uint32_t File_Read_Word(PbFile *file);
// Four bytes, the first the lowest.
uint32_t File_Read_Long(PbFile *file);

// The page loader's entry points: 1 on success, -1 on failure.
int32_t pb_fileopen(const char *path, PbFile *file);
// Always 1.
int32_t pb_fileclose(PbFile *file);
uint32_t pb_readbyte(PbFile *file);
uint32_t pb_readlong(PbFile *file);
// The status of the open file (type, size, times), as read through its
// descriptor when it was opened: 1, or -1 for a handle that is not open or
// a failed read. Reading a plain file ends at the size it had then.
int32_t pb_filestat(PbFile *file, struct stat *info);
// Reads up to *length bytes into buffer, stopping when a read fails; *length
// receives the count read. A length of 0 or an end flag already set reads
// nothing and stores 0.
void pb_readblock(void *buffer, int32_t *length, PbFile *file);

// Test hook: replaces the descriptor read of a cache fill (null restores the
// real one), so that tests can make a fill fail.
typedef int (*PbReadFunction)(int fd, void *buffer, int count);
void pb_SetReadFunctionForTest(PbReadFunction read);
