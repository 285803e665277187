// The flash backup blocks as a device: ten files "/mnt/NAND/Backup_block_1"
// to "/mnt/NAND/Backup_block_10" of 64 KiB each (block n is file n + 1);
// an erased block is all 0xFF. Every write and erase reaches the medium
// (synced) before it returns, so a later write never lands before an
// earlier one. Each call returns 0x80000000 or a device code (fatal for a
// caller that passes it on). No lock of its own: callers hold BKP_SEM.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"

constexpr int SYS_FLASH_BLOCKS = 10;
constexpr int32_t SYS_FLASH_BLOCK_SIZE = 65536;

// Device codes.
enum : QMX_Status {
  SYS_FLASH_CREATE_FAILED = 40,
  SYS_FLASH_SEEK_FAILED = 42,
  SYS_FLASH_ERASE_FAILED = 44,  // also: unusable, locked, not opened
  SYS_FLASH_IO_FAILED = 46,     // short read or write, failed close
};

// Clears the block locks and makes every block file that is missing, or
// not of 64 KiB, an erased one ("Backup_block_%u not found. Creating \n").
// 40 when a file cannot be made.
QMX_Status sys_FlashInit(void);
// Rewrites block n (0-9) in place with 0xFF (also what the test modes'
// scratch start does to each block).
QMX_Status sys_EraseFlashBlock(int n);
QMX_Status sys_EraseFlashBlockNoWait(int n);
// All ten blocks; the last failure.
QMX_Status sys_EraseFlashBlocks(void);
// The file-backed blocks finish an erase at once: always 0x80000000.
QMX_Status sys_EraseFlashCheckStatus(void);
QMX_Status sys_WriteFlashBlock(int n, const void *data, int32_t offset, int32_t length);
QMX_Status sys_ReadFlashBlock(int n, void *buffer, int32_t offset, int32_t length);
// A locked block refuses writes and erases.
QMX_Status sys_LockFlashBlock(int n);
QMX_Status sys_UnlockFlashBlock(int n);
QMX_Status sys_FlashDisable(void);
QMX_Status sys_FlashEnable(void);

// For power-cut tests: after `writes` more block writes (erases included)
// the next one keeps only its first `keep` bytes and it and every later
// write fail with 46, as if the power went in the middle. A negative
// `writes` ends the cut. Returns the writes made since the last call.
int32_t sys_FlashCutAfter(int32_t writes, int32_t keep);
