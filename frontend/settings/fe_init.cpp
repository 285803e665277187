// Front-end set-up helpers: the plotter's network addresses, the texts of
// the network daemon's error codes and the first values of the pointing
// devices and lists. The start sequence lives with the shell
// (shell/controller/fe_start.cpp).
#include "frontend/settings/fe_init.h"

#include <cstdio>
#include <cstring>

#include "frontend/settings/fe_constdb.h"
#include "kernel/kernel.h"

// ---- Small helpers ---------------------------------------------------------------

uint32_t fe_GetPlotterIPAddress(const ConstDB *db)
{
  // The casts make the shifts unsigned; a first octet of 192 moved up 24 bits as a signed int
  // would run into the sign bit. The parts are joined without masking, so each must lie in 0 to
  // 255. For example 192, 168, 1 and 20 give 0xC0A80114.
  return (uint32_t)fe_PCONST_GetPlotterIPaddrClassNumber(db) << 24 |
         (uint32_t)fe_PCONST_GetPlotterIPaddrOctet2Number(db) << 16 |
         (uint32_t)fe_PCONST_GetPlotterIPaddrSubnetNumber(db) << 8 | (uint32_t)fe_PCONST_GetPlotterIPaddrHostNumber(db);
}
uint32_t fe_GetPlotterFirstIPAddress(void) { return 0xC0A80000u; }
uint32_t fe_GetPlotterLastIPAddress(void) { return 0xC0A8FFFFu; }
int32_t fe_CheckValidIPAddress(uint32_t address) { return address != 0 ? 1 : 0; }

const char *vklTAErrorText(uint32_t code)
{
  // The error code is the index, so the order is fixed and a new text may not be squeezed in
  // between. The nullptr entries at 21, 25, 34, 36 and 37 hold the places of codes without a text
  // and keep the later ones aligned.
  static const char *const kTexts[50] = {"Operation successful.\n",
                                         "Failed to join multicast group.\n",
                                         "Bind to port number and IP address failed..\n",
                                         "Error getting interface list.\n",
                                         "Error creating the socket.\n",
                                         "Memory allocation failed.\n",
                                         "Invalid address passed.\n",
                                         "Select returned error.\n",
                                         "Failed to read from socket.\n",
                                         "Failed to set the TTL options for multicast packets.\n",
                                         "Error sending UDP packet.\n",
                                         "Send socket not initialized..\n",
                                         "Invalid file name passed.\n",
                                         "Failed to connect to FTP Server.\n",
                                         "Failed to put the file.\n",
                                         "Failed to send message to File Sync module.\n",
                                         "Failed to open Configuration file.\n",
                                         "Plotter address range not set.\n",
                                         "Invalid Plotter address range.\n",
                                         "Plotter address not set.\n",
                                         "Invalid IP address passed.\n",
                                         nullptr,
                                         "Failed to receive message.\n",
                                         "Failed to get shared memory block.\n",
                                         "Failed to attach to shared memory block.\n",
                                         nullptr,
                                         "Failed to Create message queue for IPC.\n",
                                         "Failed to initialize the FTP client.\n",
                                         "Checksum error in the configuration file.\n",
                                         "Value out of range.\n",
                                         "Failed to Align file.\n",
                                         "Error EOF reached.\n",
                                         "Failed to Create configuration file.\n",
                                         "Failed to set the IP address to the interface.\n",
                                         nullptr,
                                         "Failed to update route file.\n",
                                         nullptr,
                                         nullptr,
                                         "Failed to create thread.\n",
                                         "Failed to lock semaphore.\n",
                                         "Failed to unlock semaphore.\n",
                                         "Failed to read complete packet.\n",
                                         "Failed to create the semaphore.\n",
                                         "Failed to initialze the semaphore.\n",
                                         "Failed to perform ARP lookup.\n",
                                         "Duplicated IP address.",
                                         "Failed to copy file.\n",
                                         "VKL is already initialized.\n",
                                         "Failed to add default route\n",
                                         "Failed to ping\n"};
  // The code is unsigned, so this one comparison also catches a negative value passed in, which
  // arrives as a very large number. A caller gets nullptr both for a gap in the table and for 50
  // and above, and must test for it.
  return code < 50 ? kTexts[code] : nullptr;
}

void vklTADisplayErrorCode(uint32_t code)
{
  const char *text = vklTAErrorText(code);
  // A code without a text is still reported, by number and in hexadecimal: 21 is written as 15 and
  // 50 as 32.
  if (text != nullptr)
    std::fputs(text, stderr);
  else
    std::fprintf(stderr, "vklErrorCode = %lx\n", (unsigned long)code);
}

// Stores the start position both as metres and as the degrees derived from them, so the two agree
// from the beginning. Code that later moves x or y has to renew the degrees itself, as nothing
// here links them.
void fe_SUB_InitPointingDevice(PointingRecord *record, int32_t x, int32_t y, int32_t kind)
{
  record->x = x;
  record->y = y;
  // The screen position starts at zero and is not worked out from x and y.
  record->screenX = 0;
  record->screenY = 0;
  // Only the first word depends on the caller; the other four start the same for every kind. The
  // copy below moves 20 bytes as they are, so record->state must have room for five 32-bit words
  // in this order.
  const int32_t state[5] = {kind, 1, 3, 5, 1};
  std::memcpy(record->state, state, sizeof state);
  MeterPos m = {x, y};
  // Zeroed first so that the record never receives indeterminate degrees, whatever the conversion
  // writes.
  DegrPos d = {0.0, 0.0};
  nv_MeterToDegr(&m, &d);
  record->latitude = d.latitude;
  record->longitude = d.longitude;
}

// Assigning a fresh value resets every member and also applies any default initialisers the type
// has, which a memset would miss. Earlier contents of the list are lost.
void fe_SUB_InitSatellitesList(FeSatelliteList *list) { *list = FeSatelliteList{}; }
void fe_SUB_InitGotoPortList(FeGotoPortList *list) { *list = FeGotoPortList{}; }
void fe_SUB_InitNewestGPList(NewestGPListRec *list) { *list = NewestGPListRec{}; }
