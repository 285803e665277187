// Presence of the removable card. On a host the card device "/dev/hda" is a
// file in the host tree: a test inserts the card by creating it and removes
// it by deleting it.
#pragma once

// 1 when "/dev/hda" can be opened (read-only, non-blocking) and closed
// again, else 0.
int sys_Removable_Card_Presence(void);

// Always 27.
int sys_Get_Removable_Card_Status(void);
