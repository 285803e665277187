// Presence of the removable card. On a host the card device "/dev/hda" is a
// file in the host tree: a test inserts the card by creating it and removes
// it by deleting it.
#pragma once

// 1 when "/dev/hda" can be opened (read-only, non-blocking) and closed
// again, else 0.
int sys_Removable_Card_Presence(void);

// The same answer for a caller that asks very often (before every block it
// reads from the card): the device's folder is watched, and while nothing
// in it has changed since the card was last asked for, the answer given
// then stands without asking again. A card pulled (the device removed,
// renamed or made unreadable) or put in is seen at the next call, also from
// another process. Where the folder cannot be watched the card is asked
// every time.
int sys_Removable_Card_Presence_Watched(void);

// Always 27.
int sys_Get_Removable_Card_Status(void);
