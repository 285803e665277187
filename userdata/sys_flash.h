// The flash backup blocks: ten files "/mnt/NAND/Backup_block_1" to
// "/mnt/NAND/Backup_block_10" of 64 KiB each (block n is file n + 1).
#pragma once

#include "kernel/qmx_status.h"

// Device code of a flash operation that failed.
enum : QMX_Status { SYS_FLASH_ERASE_FAILED = 44 };

// Rewrites block n (0-9) with 64 pieces of 1024 bytes of 0xFF.
// 0x80000000, or 44 for a block outside 0-9 or a failed rewrite.
QMX_Status sys_EraseFlashBlock(int n);
