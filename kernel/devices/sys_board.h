// Board devices: backlight, buzzer, card presence, sensor board, halt and
// restart, switch lines, console mode, LCD power, the device layer's frame
// buffer and the Ethernet address. Results are small device codes, 0 for
// success; the kernel passes a code c on as c | 0x08000000.
//
// On a host (PLOTTER_ROOT set) the driver attribute files are plain files
// under the tree's sys/, the consoles and "/dev/sb" are plain files that
// log the requests a terminal or the driver would take, "/dev/hda" present
// means a card is in, and "/dev/fb" is a plain file whose mode is given by
// "/dev/fb.mode" (see sys_FB_GetMode). Halt and restart end the process.
#pragma once

#include <linux/fb.h>

#include <cstdint>

#include "kernel/devices/sys_card.h"

// Device codes of this layer.
enum {
  SYS_ERR_FB = 11,       // frame buffer open or map
  SYS_ERR_FB_MODE = 12,  // frame-buffer mode mismatch
  SYS_ERR_LCD = 13,      // LCD and console mode
  SYS_ERR_BACKLIGHT = 14,
  SYS_ERR_DAC = 23,     // audio filter line
  SYS_ERR_BUZZER = 24,  // buzzer open or close
  SYS_ERR_BEEP = 25,    // beep pattern
  SYS_ERR_BUZZER_STOP = 26,
  SYS_CARD_STATUS = 27,
  SYS_ERR_SB = 28,          // sensor board
  SYS_ERR_SB_STANDBY = 29,  // sensor-board stand-by query
  SYS_ERR_FF_POWER = 32,    // sonar-module power line
  SYS_ERR_GPS_RESET = 35,
  SYS_ERR_ETH = 39,  // Ethernet address
};

// Exit status of the process when the board would restart (the orderly halt
// ends it with 0).
enum { SYS_EXIT_REBOOT = 3 };

// ---- Backlight (14 on any failure) ------------------------------------------

// Writes min(level, maximum) to the brightness file.
int sys_LCD_BackLight(uint32_t level);
int sys_Get_Max_LCD_BacklightValue(uint32_t *out);
int sys_Get_LCD_BackLight(uint32_t *out);
// Backlight power: writes 0 for on (1) and 1 for off (0).
int sys_LCD_DriveBackLight(int on);
// Accepts a level table and does nothing: always 14.
int sys_Set_LCD_BackLight_Levels(int count, const uint32_t *levels);

// ---- Buzzer ----------------------------------------------------------------

// Opens the tone console "/dev/tty1"; 24 when already open or it fails.
int sys_BD_Open(void);
// 24 when not open or the close fails.
int sys_BD_Close(void);
// Writes the beep pattern (beeps "%d", on time "%u\n", off time "%u\n";
// beeps -1: until stopped) and starts the tone with the divider
// 12000000 / frequency (no tone for a frequency of 0 or below); 25.
int sys_Set_BD_BeepT(int frequency, uint32_t on_time, uint32_t off_time, int beeps);
// Stops the tone; 26.
int sys_BD_Stop(void);

// ---- Card: sys_Removable_Card_Presence and sys_Get_Removable_Card_Status
// are in kernel/sys_card.h.

// ---- Sensor board (28; 29 for the stand-by query) ---------------------------

int sys_SB_Open(void);
// 0 when not open; 28 when the close fails.
int sys_SB_Close(void);
// Stand-by line: writes 0 for on (1) and 1 for off (0).
int sys_Set_SB_StandBy(int on);
// out = 1 when the driver reports 0, else 0.
int sys_Get_SB_StandBy(int *out);
// A 300 ms pulse on the reset line: its opposite, then its value again.
int sys_Reset_SB(void);

// ---- System and switch lines -----------------------------------------------

// Flush the file systems and halt (exit status 0) or restart (exit status
// SYS_EXIT_REBOOT). A host process ends with a line on standard error
// saying what the board would have done; the machine is never touched.
[[noreturn]] void sys_SystemHalt(void);
[[noreturn]] void sys_SystemReboot(void);

// Sonar-module power line; 32.
int sys_FF_Enable(int ignored, int on);
// GPS reset line: 1, flushed, then 0; 35.
int sys_GPS_Reset(void);
// Audio filter line: 0 when on, 1 when off; 23.
int sys_DAC_FilterEnable(int on);

// ---- Console, LCD and frame buffer (13; 11 and 12) -------------------------

// Console display mode, 0 text or 1 graphics. A console that is not a
// terminal (a host tree's plain file) keeps the mode without switching.
int sys_Set_LCD_mode(int mode);
int sys_Get_LCD_mode(int *out);
// LCD power with the backlight power in the right order; 0 or 13.
int sys_LCD_On_Off(int on);

// The mode of an open frame-buffer descriptor: the driver's answer for a
// device, else the host tree's "/dev/fb.mode" text file, which holds
// "width height bits-per-pixel" (480 234 16 when the file is missing).
// Fills xres, yres, their virtual sizes and bits_per_pixel; 0 or -1.
int sys_FB_GetMode(int fd, struct fb_var_screeninfo *mode);

// The device layer's own frame-buffer record.
struct sys_FrameBuffer {
  int fd;            // -1 while closed
  uint16_t *pixels;  // the mapping
  uint32_t length;   // mapped bytes
  uint32_t width, height, bpp;
  int rotation;  // 0-3
};
extern sys_FrameBuffer framebuffer;

// The LCD information record.
struct sys_LCDInformation {
  uint32_t width, height, bpp;
  uint32_t reserved;  // always 0
  int rotation;
};

// Opens and maps "/dev/fb" when width, height and bits per pixel are the
// device's; *pixels gets the mapping (null on failure). 0, 11 or 12.
int sys_FB_Open(uint32_t width, uint32_t height, uint32_t bpp, int ignored, int rotation, uint16_t **pixels);
// 11 when not open or the unmap or close fails.
int sys_FB_Close(void);
// The device's mode and the rotation given at opening (0 when not open).
int sys_GetLCDInformation(sys_LCDInformation *record);
// Zeroes the mapping; 13 when not open.
int sys_LCD_Clear(void);
// Copies a full 16-bit picture into the mapping, turned by the rotation:
// 1 (row i, column j) -> (j, width-1-i), 2 -> (height-1-i, width-1-j), 3 ->
// (height-1-j, i); rotations 1 and 3 cover the square of the smaller side.
// 11 nothing mapped; 12 for a mismatch of size, depth (16 only), rotation,
// or pixels not 2-byte aligned.
int sys_FB_Write(uint32_t width, uint32_t height, uint32_t bpp, int ignored, int rotation, const void *pixels);

// The graphics library's board hooks; they do nothing on this board.
void *hw_GetVideoBufferAddress(void);
void hw_SetVideoGraphMode(void);
void hw_ResetVideoGraphMode(void);
void hw_SetPaletteEntry(uint32_t entry, uint32_t value);

// ---- Ethernet ------------------------------------------------------------------

// The 6-byte hardware address of "eth0"; 0, or 39 (out unchanged). The
// address file "/sys/class/net/eth0/address" is read first, so a host tree
// can state one; else the network stack is asked.
int sys_GetMacAddr(uint8_t *out);
int sys_Eth_Init(void);
int sys_Eth_Release(void);
