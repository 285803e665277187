// Checks and deletion of single card files (the rest of the card file
// utilities are declared in cfa_card.h).
#pragma once

#include "kernel/utilities/qmx_status.h"

enum : QMX_Status {
  DC_FILE_NOT_CLOSED = 0x18000105u,  // a card file could not be closed or deleted
  DC_FILE_NOT_OPENED = 0x18001118u,  // a card file could not be opened
};

// Whether a card file can be opened: opens it read-only and closes it.
// 0x80000000; 0x18000102 no card; 0x18001118 when it cannot be opened;
// 0x18000105 when the close fails.
QMX_Status dc_Check_File(const char *path);

// Deletes a card file. 0x80000000; 0x18000102 no card; 0x18000105 when it
// cannot be deleted.
QMX_Status dc_Delete_File(const char *path);
