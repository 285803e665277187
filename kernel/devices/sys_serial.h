// Serial ports: the device layer (sys_SD_*) on five serial devices, and the
// kernel's line-oriented read and serialised writes on ports 1-4.
//
// Ports: 0 "/dev/ttySAC0" (never opened), 1 "/dev/ttySAC1", 2 "/dev/ttySAC2"
// (the sonar module, driven by the fishfinder), 3 "/dev/ext_uart", 4
// "/dev/ext_uart2". On a host the paths are pseudo-terminals or FIFOs in the
// tree; line settings are applied only where the descriptor is a terminal.
//
//   SerialParams gps = {4800, 48, 0, 0, 0, 1, '\n'};
//   sys_SD_Open(1, gps.baud, gps.char_size, gps.flags1, gps.flags2,
//               gps.flags3, gps.end_switch, gps.end_char);
//   char line[128];
//   if (Read_Port(1, line, sizeof line) == QMX_SUCCESS) ...  // ends in '\n'
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// Device codes of the serial layer.
enum {
  SD_OK = 0,
  SD_ERR_PORT = 15,      // bad or closed port, failed open or setting
  SD_ERR_TIMEOUT = 16,   // time-out or write error
  SD_ERR_OVERFLOW = 17,  // room full without a line end, or output queue full
};

enum { SD_PORT_COUNT = 5, SD_OUTPUT_QUEUE_LIMIT = 3071 };

// One port, in field order: descriptor (-1 while closed), device path, end
// character (low byte used), end-character switch (non-zero: line mode).
struct serial_device {
  int fd;
  char path[256];
  uint32_t end_char;
  uint8_t end_switch;
};
extern serial_device serial_devices[SD_PORT_COUNT];

// A set of line parameters in the order sys_SD_Open takes them: baud rate
// (9600, 19200, 38400, 57600 or 115200; anything else is 4800), the
// character-size control flags (48 = 8 bits), three further control-flag
// words ORed in as they are, the end-character switch, the end character.
struct SerialParams {
  uint32_t baud;
  uint32_t char_size;
  uint32_t flags1, flags2, flags3;
  uint8_t end_switch;
  uint32_t end_char;
};

// Opens the port's path read-write, exclusive, non-blocking, not as the
// controlling terminal, and applies the parameters; 0 or 15. A port that
// cannot be opened is still kept as wanted: it is a quiet line (below).
//
// A quiet line: a wanted port whose open, wait, read or write fails, or a
// terminal that hangs up (the other end of a pty closed), is not an error
// for its users. One line on standard error says so; reads give silence (16
// once their limit has passed), writes are dropped (16), sys_SD_Is_Full and
// sys_SD_Empty give 0; every two seconds the next call opens the path again
// with the port's settings, and the port works as soon as that succeeds.
int sys_SD_Open(int port, uint32_t baud, uint32_t char_size, uint32_t flags1, uint32_t flags2, uint32_t flags3,
                uint8_t end_switch, uint32_t end_char);

// Stores end character and switch and applies the line settings (flushing
// pending input and output first); 0, or 15 for a bad or closed port or a
// failed setting. A descriptor that is not a terminal takes no settings.
int sys_Set_SD_Serial_Parameters(int port, uint32_t baud, uint32_t char_size, uint32_t flags1, uint32_t flags2,
                                 uint32_t flags3, uint8_t end_switch, uint32_t end_char);

// Reads into buffer; *length gives the room and returns the count read.
// 0 a line end was read (line mode); 16 the limit passed first (or the
// driver had nothing after all, or the port is a quiet line); 17 the room
// filled without a line end; 15 bad or closed port. milliseconds < 0: no
// limit; the limit covers the whole call.
int sys_SD_Read(int port, void *buffer, uint32_t *length, int32_t milliseconds);

// Writes all bytes, continuing after partial and interrupted writes. When
// the driver takes no more, prints "WARNING SD_BUFFER_FULL\n" on standard
// error, drops the rest and returns 0. 16 other write errors and writes
// dropped on a quiet line, 15 bad or closed port.
int sys_SD_Write(int port, const void *bytes, uint32_t count);

// 17 (with a warning line) when more than 3071 bytes wait to be sent, else
// 0 (also when the driver cannot be asked); 15 for a bad or closed port.
int sys_SD_Is_Full(int port);

// Discards pending input and output; 0 or 15.
int sys_SD_Empty(int port);

// Closes the port and clears its end-character switch; 0, or 15 for a port
// above 4.
int sys_SD_Close(int port);

// ---- Kernel layer: ports 1-4 (0x04000016 for any other) ---------------------

// Makes the five per-port write locks (error-checking mutexes).
QMX_Status SD_Initialize(void);

// One line with a limit of 1000 ms: 0x80000000 a complete line (its line end
// included; callers find it in the buffer); 0x14000001 the limit passed;
// 0x14000004 the buffer filled up without a line end (the port's pending
// input and output are then discarded). A port that failed or is closed
// reads as silence (0x14000001): nothing from outside stops the system.
QMX_Status Read_Port(int port, void *buffer, uint32_t room);

// Under the port's lock, sys_SD_Write: 0x80000000; a write that failed or
// was dropped on a quiet line as the warning c | 0x14000000 (device code
// c); 0x04000064 lock failed, 0x04000065 unlock failed.
QMX_Status Write_Port(int port, const void *bytes, uint32_t count);

// Under the port's lock, writes only when sys_SD_Is_Full gives 0; the bytes
// are skipped silently otherwise and the write's own result is not
// reported. 0x80000000, 0x04000064 or 0x04000065.
QMX_Status Write_Port_Safe(int port, const void *bytes, uint32_t count);
