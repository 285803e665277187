// The 3D view's tuning file "conf3D.txt": the key table with its built-in
// defaults and the reader that overrides what the file names.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  I3D_CFG_STRING = 0,
  I3D_CFG_FLOAT = 1,
  I3D_CFG_INT = 2,
};

enum {
  I3D_CFG_REQUIRED = 1,  // bit 0: the key must have a usable value
  I3D_CFG_SEEN = 2,      // bit 1: the key was read from the file
};

// One key of the table: its type, flags and current value.
struct ConfigDataEntry {
  char key[32];
  int32_t type;
  int32_t flags;
  char stringValue[128];
  float floatValue;
  int32_t intValue;
};

// Indices of the keys in table order.
enum ConfigKey {
  CFG_DAMDATAPATH,
  CFG_TEXTUREDATAPATH,
  CFG_TEXTUREINFOLDERS,
  CFG_TEXTURELEVELS,
  CFG_RES1,
  CFG_RES2,
  CFG_RES3,
  CFG_RES4,
  CFG_DYNAMICMAP,
  CFG_DYNAMICMAPFILE,
  CFG_VERTICALEXG,
  CFG_RANGE,
  CFG_ANNOTRANGE,
  CFG_TILESIZE,
  CFG_RES1_SIZE,
  CFG_RES2_SIZE,
  CFG_RES3_SIZE,
  CFG_RES4_SIZE,
  CFG_RES1_METERS_PER_PIXEL,
  CFG_RES2_METERS_PER_PIXEL,
  CFG_RES3_METERS_PER_PIXEL,
  CFG_RES4_METERS_PER_PIXEL,
  CFG_USE_TPG,
  CFG_MIN_SPEED,
  CFG_MIN_STEP,
  CFG_MIN_ZOOMSPEED,
  CFG_MIN_SPEED_HEIGHT,
  CFG_2X_SPEED_HEIGHT,
  CFG_MAX_HEIGHT,
  CFG_MIN_HEIGHT,
  CFG_SUBTILE_FACTOR,
  CFG_KEY_COUNT
};

constexpr int gConfigDataSize = CFG_KEY_COUNT;
static_assert(gConfigDataSize == 31);

// The key table: built-in defaults until ReadConfigFile runs.
extern ConfigDataEntry gConfigData[gConfigDataSize];

// Longest line of the file, without its newline.
constexpr int I3D_CONFIG_MAX_LINE = 2047;
// Size of the warning text the view collects.
constexpr size_t I3D_CONFIG_WARNING_SIZE = 200;

// Longest folder name of a texture level (RES1 .. RES4); a longer one ends
// reading.
constexpr int I3D_CONFIG_FOLDER_NAME_MAX = 8;

// Code returned when the file ends the view's initialisation.
constexpr int I3D_CONFIG_FATAL = -17;

// Puts the built-in defaults back into gConfigData (all flags clear).
void I3D_ConfigDefaults();

// Resets the table to its defaults, then reads the file at `path` (an
// absolute path is resolved to the host tree). Returns 0, or
// I3D_CONFIG_FATAL with the reason in `errorText`. Warnings are appended to
// `warningText` (a message that does not fit whole is dropped). A missing
// file leaves the defaults, returns 0 and says so in `errorText`. Both texts
// are always terminated.
int ReadConfigFile(const char *path, char *errorText, size_t errorSize, char *warningText, size_t warningSize);
