// Scheme colours of the display modes.
#include "frontend/settings/fe_scheme.h"

// Keeps the chart's four current scheme colours in globals, which the getters read and
// fe_SetSchemeColours replaces as a set. The values here hold until its first call.
uint16_t Brown_color = 0x8400;
uint16_t Green_color = 0x0400;
uint16_t Cyan_color = 0x0410;
uint16_t LightCyan_color = 0x07FF;

uint16_t __getbrown(void) { return Brown_color; }
uint16_t __getgreen(void) { return Green_color; }
uint16_t __getcyan(void) { return Cyan_color; }
uint16_t __getlightcyan(void) { return LightCyan_color; }

void fe_SetSchemeColours(int32_t displayMode, int32_t presentationUS)
{
  struct Scheme {
    uint16_t brown, green, cyan, lightCyan;
  };
  static const Scheme kInternational = {0xC406, 0x4BE6, 0x23DC, 0x859D};
  static const Scheme kUS = {0xAC67, 0x8449, 0x4B8E, 0xA618};
  static const Scheme kDark = {0x62C1, 0x8466, 0x1A3B, 0x08CB};
  static const Scheme kDay = {0xF784, 0x746B, 0x137B, 0xA71E};
  // presentationUS counts only in mode 1: mode 2 takes kDark even when it is set, and mode 0 falls
  // through to kDay.
  const Scheme &s = displayMode == 1 ? (presentationUS ? kUS : kInternational) : displayMode == 2 ? kDark : kDay;
  Brown_color = s.brown;
  Green_color = s.green;
  Cyan_color = s.cyan;
  LightCyan_color = s.lightCyan;
}
