// Reader of the 3D view's tuning file. Each line is "KEY value"; unknown
// keys are skipped, range faults reset the value with a warning, and the
// faults of required keys (and of the two table-shaping keys) end reading.
#include "view3d/i3d_config.h"

#include "kernel/devices/sys_path.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The built-in defaults, in table order.
#define I3D_CONFIG_DEFAULTS                                                                                            \
  {"DAMDATAPATH", I3D_CFG_STRING, 0, "/CF/Ostrandi/Charts/3D", 0.0f, 0},                                               \
      {"TEXTUREDATAPATH", I3D_CFG_STRING, 0, "/CF/Ostrandi/Charts/Topdown", 0.0f, 0},                                  \
      {"TEXTUREINFOLDERS", I3D_CFG_INT, 0, "", 0.0f, 0}, {"TEXTURELEVELS", I3D_CFG_INT, 0, "", 0.0f, 5},               \
      {"RES1", I3D_CFG_STRING, 0, "", 0.0f, 0}, {"RES2", I3D_CFG_STRING, 0, "", 0.0f, 0},                              \
      {"RES3", I3D_CFG_STRING, 0, "", 0.0f, 0}, {"RES4", I3D_CFG_STRING, 0, "", 0.0f, 0},                              \
      {"DYNAMICMAP", I3D_CFG_INT, 0, "", 0.0f, 1}, {"DYNAMICMAPFILE", I3D_CFG_STRING, 0, "hmap.raw", 0.0f, 0},         \
      {"VERTICALEXG", I3D_CFG_FLOAT, 0, "", 1.5f, 0}, {"RANGE", I3D_CFG_FLOAT, 0, "", 5.0f, 0},                        \
      {"ANNOTRANGE", I3D_CFG_FLOAT, 0, "", 3.2f, 0}, {"TILESIZE", I3D_CFG_INT, 0, "", 0.0f, 512},                      \
      {"RES1_SIZE", I3D_CFG_INT, 0, "", 0.0f, 256}, {"RES2_SIZE", I3D_CFG_INT, 0, "", 0.0f, 512},                      \
      {"RES3_SIZE", I3D_CFG_INT, 0, "", 0.0f, 1024}, {"RES4_SIZE", I3D_CFG_INT, 0, "", 0.0f, 2048},                    \
      {"RES1_METERS_PER_PIXEL", I3D_CFG_INT, 0, "", 0.0f, 16}, {"RES2_METERS_PER_PIXEL", I3D_CFG_INT, 0, "", 0.0f, 8}, \
      {"RES3_METERS_PER_PIXEL", I3D_CFG_INT, 0, "", 0.0f, 4}, {"RES4_METERS_PER_PIXEL", I3D_CFG_INT, 0, "", 0.0f, 2},  \
      {"USE_TPG", I3D_CFG_INT, 0, "", 0.0f, 1}, {"MIN_SPEED", I3D_CFG_FLOAT, 0, "", 140.0f, 0},                        \
      {"MIN_STEP", I3D_CFG_FLOAT, 0, "", 100.0f, 0}, {"MIN_ZOOMSPEED", I3D_CFG_FLOAT, 0, "", 220.0f, 0},               \
      {"MIN_SPEED_HEIGHT", I3D_CFG_FLOAT, 0, "", 80.0f, 0}, {"2X_SPEED_HEIGHT", I3D_CFG_FLOAT, 0, "", 400.0f, 0},      \
      {"MAX_HEIGHT", I3D_CFG_FLOAT, 0, "", 4000.0f, 0}, {"MIN_HEIGHT", I3D_CFG_FLOAT, 0, "", 120.0f, 0},               \
      {"SUBTILE_FACTOR", I3D_CFG_INT, 0, "", 0.0f, 4},

namespace {

// Keeps the key table twice, as this constant copy and as the live gConfigData, and fills the live
// one from a text file. Each read first restores the defaults, then takes the lines in order:
// split, find the key, parse by type, mark as seen, apply the key's rules. Rules may correct the
// value, end the reading, or mark other keys as required; whether those were present is settled
// only after the last line. A fatal fault returns at once, leaving in the table what was read so
// far.
constexpr ConfigDataEntry kDefaults[gConfigDataSize] = {I3D_CONFIG_DEFAULTS};

// Appends a formatted message to `text` when it fits whole; else drops it.
[[gnu::format(printf, 3, 4)]] void appendWarning(char *text, size_t size, const char *fmt, ...)
{
  // A message is cut to 255 characters here, before the check whether it fits.
  char msg[256];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(msg, sizeof msg, fmt, ap);
  va_end(ap);
  // The bounded length makes a text with no terminator count as full, so nothing is written past
  // its end.
  size_t used = strnlen(text, size);
  size_t len = strlen(msg);
  // The strict comparison leaves room for the terminator: with size 200 and 120 used, 79
  // characters fit and 80 are dropped.
  if (used + len < size) memcpy(text + used, msg, len + 1);
}

int findKey(const char *token)
{
  // Exact, case-sensitive match; the index found doubles as the ConfigKey value.
  for (int i = 0; i < gConfigDataSize; i++)
    if (strcmp(gConfigData[i].key, token) == 0) return i;
  return -1;
}

// A decimal number at the start of `s`, as the file's "%f" reads it; a
// value that is no finite float counts as no number.
bool parseFloat(const char *s, float *out)
{
  char *end = nullptr;
  // strtof sets errno only on a fault, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  float v = strtof(s, &end);
  // Text after the number is ignored ("5.0m" gives 5.0). On failure `out` is left alone, so the
  // entry keeps its earlier value.
  if (end == s || errno == ERANGE || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// A decimal integer at the start of `s` that fits 32 bits.
bool parseInt(const char *s, int32_t *out)
{
  char *end = nullptr;
  errno = 0;
  // Base 10 is fixed: "010" is 10, and "0x10" stops at the x and gives 0. The 32-bit limits below
  // matter where long is wider.
  long v = strtol(s, &end, 10);
  if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// Both bounds are accepted values. `reset` is separate from the built-in default: an out-of-range
// MAX_HEIGHT becomes 3000, while an absent one stays at 4000.
struct FloatRange {
  int key;
  float low, high, reset;
  const char *message;  // "%d" takes the line number
};

// A float key with no row here, such as VERTICALEXG, takes whatever finite number the file gives.
const FloatRange kFloatRanges[] = {
    {CFG_RANGE, 2.0f, 6.0f, 5.0f,
     "Config line %d - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n"},
    {CFG_ANNOTRANGE, 0.2f, 1.5f, 0.8f,
     "Config line %d - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default "
     "(0.8)\n"},
    {CFG_MIN_SPEED, 1.0f, 1000.0f, 140.0f,
     "Config line %d - MIN_SPEED must be more than 1.0 and less than 1000.0, resetting to default "
     "(140.0)\n"},
    {CFG_MIN_STEP, 1.0f, 120.0f, 100.0f,
     "Config line %d - MIN_STEP must be more than 1.0 and less than 120.0, resetting to default "
     "(100.0)\n"},
    {CFG_MIN_ZOOMSPEED, 1.0f, 1000.0f, 220.0f,
     "Config line %d - MIN_ZOOMSPEED must be more than 1.0 and less than 1000.0, resetting to "
     "default (220.0)\n"},
    {CFG_MIN_SPEED_HEIGHT, 1.0f, 500.0f, 80.0f,
     "Config line %d - MIN_SPEED_HEIGHT must be more than 1.0 and less than 500.0, resetting to "
     "default (80.0)\n"},
    {CFG_MAX_HEIGHT, 1000.0f, 16000.0f, 3000.0f,
     "Config line %d - MAX_HEIGHT must be more than 1000.0 and less than 16000.0, resetting to "
     "default (3000.0)\n"},
    {CFG_MIN_HEIGHT, 80.0f, 200.0f, 120.0f,
     "Config line %d - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to default "
     "(120.0)\n"},
};

// The rules of a key, run on its stored value after its line is read.
// Returns false when the line ends reading (error text written).
bool applyRules(int key, int line, char *err, size_t errSize, char *warn, size_t warnSize)
{
  // Also reached when the line had no usable value, so the rules then judge the value already
  // stored.
  ConfigDataEntry &e = gConfigData[key];
  switch (key) {
  case CFG_TEXTURELEVELS:
    // The built-in 5 is outside this range, so a TEXTURELEVELS line without a usable number ends
    // the reading here.
    if (e.intValue < 1 || e.intValue > 4) {
      snprintf(err, errSize, "Config line %d - TEXTURELEVELS must be more than 1 and less than 4\n", line);
      return false;
    }
    // A value of 2 makes RES1 and RES2 required. The index arithmetic relies on the RES keys being
    // consecutive in ConfigKey.
    for (int level = 1; level <= 3; level++)
      if (e.intValue >= level) gConfigData[CFG_RES1 + level - 1].flags |= I3D_CFG_REQUIRED;
    return true;
  case CFG_RES1:
  case CFG_RES2:
  case CFG_RES3:
  case CFG_RES4:
    // A level's folder name is kept in 8 characters and a terminator.
    if (strlen(e.stringValue) > I3D_CONFIG_FOLDER_NAME_MAX) {
      snprintf(err, errSize, "Config line %d - %s folder name longer than %d characters\n", line, e.key,
               I3D_CONFIG_FOLDER_NAME_MAX);
      return false;
    }
    return true;
  case CFG_DYNAMICMAP:
    // Needs a DYNAMICMAP line: when the key is absent its built-in 1 does not make the map file
    // required.
    if (e.intValue == 1) gConfigData[CFG_DYNAMICMAPFILE].flags |= I3D_CFG_REQUIRED;
    return true;
  case CFG_2X_SPEED_HEIGHT:
    if (!(e.floatValue >= 1.0f && e.floatValue <= 15000.0f)) {
      e.floatValue = 400.0f;
      appendWarning(warn, warnSize,
                    "Config line %d - 2X_SPEED_HEIGHT must be more than 1.0 and less than "
                    "15000.0, resetting to default (400.0)\n",
                    line);
    } else if (e.floatValue < gConfigData[CFG_MIN_SPEED_HEIGHT].floatValue + 10.0f) {
      // Compares with the MIN_SPEED_HEIGHT stored so far, so line order matters. With 100 read
      // earlier, 105 is below 110 and becomes 200; if that line comes later, 105 is compared with
      // 80 + 10 and stays.
      e.floatValue = 2.0f * gConfigData[CFG_MIN_SPEED_HEIGHT].floatValue;
      appendWarning(warn, warnSize,
                    "Config line %d - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), "
                    "setting %.2f\n",
                    line, static_cast<double>(e.floatValue));
    }
    return true;
  case CFG_SUBTILE_FACTOR:
    if (e.intValue < 1 || e.intValue > 8) {
      snprintf(err, errSize, "Config line %d - SUBTILE_FACTOR must be more than 1 and less than 8\n", line);
      return false;
    }
    return true;
  default:
    for (const FloatRange &r : kFloatRanges)
      if (r.key == key && !(e.floatValue >= r.low && e.floatValue <= r.high)) {
        e.floatValue = r.reset;
        appendWarning(warn, warnSize, r.message, line);
      }
    return true;
  }
}

// Reads one line into `buf` (capacity I3D_CONFIG_MAX_LINE + 1) without its
// newline. Returns false at the end of the file; `*tooLong` tells that the
// line had more characters than fit (the rest of it is consumed).
bool readLine(FILE *f, char *buf, bool *tooLong)
{
  // An int, so that a 0xFF byte is not mistaken for EOF.
  int c;
  size_t n = 0;
  // Tells an empty line (true, empty buffer) from the end of the file, and lets a last line
  // without a newline count.
  bool any = false;
  *tooLong = false;
  while ((c = getc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    // n stops at 2047, the last index of the buffer, which is kept for the terminator.
    if (n < static_cast<size_t>(I3D_CONFIG_MAX_LINE))
      buf[n++] = static_cast<char>(c);
    else
      *tooLong = true;
  }
  buf[n] = '\0';
  return any;
}

// Closes the file on each way out of the reader, early returns included; it needs a non-null
// handle.
struct FileCloser {
  FILE *f;
  ~FileCloser() { fclose(f); }
};

}  // namespace

// The entries must stand in ConfigKey order: the rules index by that enum while findKey searches
// by name, so a shifted row would apply a rule to the wrong key.
ConfigDataEntry gConfigData[gConfigDataSize] = {I3D_CONFIG_DEFAULTS};

// Copying whole entries also clears the seen and required flags; otherwise a second read would
// treat its keys as repeats.
void I3D_ConfigDefaults() { memcpy(gConfigData, kDefaults, sizeof gConfigData); }

int ReadConfigFile(const char *path, char *errorText, size_t errorSize, char *warningText, size_t warningSize)
{
  if (errorSize > 0) errorText[0] = '\0';
  // Unlike the error text, this one is not emptied, so warnings already in it stay in front. The
  // caller must pass an initialised buffer.
  if (warningSize > 0) warningText[warningSize - 1] = '\0';
  I3D_ConfigDefaults();

  FILE *f = fopen(sys_HostPath(path).c_str(), "r");
  if (!f) {
    snprintf(errorText, errorSize, "Config file not present '%s'", path);
    return 0;
  }
  FileCloser closer{f};

  char line[I3D_CONFIG_MAX_LINE + 1];
  int number = 0;
  bool tooLong = false;
  while (readLine(f, line, &tooLong)) {
    // Counts blank, unknown and overlong lines too, so the numbers in messages match the file.
    number++;
    if (tooLong) {
      appendWarning(warningText, warningSize, "Config line %d - Line too long, ignored\n", number);
      continue;
    }
    char *save = nullptr;
    // strtok_r cuts the line in place. There is no comment syntax: "# RANGE 4" is skipped because
    // "#" is not a known key.
    const char *first = strtok_r(line, " \t", &save);
    if (!first) continue;
    int key = findKey(first);
    if (key < 0) continue;
    ConfigDataEntry &e = gConfigData[key];
    // The first entry with a value wins. A line with a key but no value does not set the flag, so
    // a later line may still supply it.
    if (e.flags & I3D_CFG_SEEN) {
      appendWarning(warningText, warningSize, "Config line %d - Ignoring repeat entry of %s\n", number, e.key);
      continue;
    }
    // Depends on earlier lines: a bad RES1 is fatal after TEXTURELEVELS, but only a warning before
    // it.
    const bool required = (e.flags & I3D_CFG_REQUIRED) != 0;
    // Takes one word only, so a value with a blank in it ends at the blank.
    const char *value = strtok_r(nullptr, " \t", &save);
    if (!value) {
      if (required) {
        snprintf(errorText, errorSize, "Config line %d - Missing value of %s - missing value\n", number, e.key);
        return I3D_CONFIG_FATAL;
      }
      appendWarning(warningText, warningSize, "Config line  %d - Missing value of %s - missing value\n", number, e.key);
    } else {
      const char *fault = nullptr;
      if (e.type == I3D_CFG_STRING) {
        if (strlen(value) >= sizeof e.stringValue) fault = "Config line %d - Too long string value for %s\n";
        // A longer value keeps its first 127 characters.
        size_t len = strnlen(value, sizeof e.stringValue - 1);
        memcpy(e.stringValue, value, len);
        e.stringValue[len] = '\0';
      } else if (e.type == I3D_CFG_FLOAT) {
        if (!parseFloat(value, &e.floatValue)) fault = "Config line %d - Float value exepected for %s\n";
      } else if (!parseInt(value, &e.intValue)) {
        fault = "Config line %d - Int value exepected for %s\n";
      }
      if (fault && required) {
        snprintf(errorText, errorSize, fault, number, e.key);
        return I3D_CONFIG_FATAL;
      }
      if (fault) appendWarning(warningText, warningSize, fault, number, e.key);
      // Set even after a fault that only warned, so a later line for the same key is ignored.
      e.flags |= I3D_CFG_SEEN;
    }
    if (!applyRules(key, number, errorText, errorSize, warningText, warningSize)) return I3D_CONFIG_FATAL;
  }

  // Checked after the last line because a key may be read before the line that makes it required:
  // RES1 followed by TEXTURELEVELS 1 passes.
  for (const ConfigDataEntry &e : gConfigData)
    if ((e.flags & I3D_CFG_REQUIRED) && !(e.flags & I3D_CFG_SEEN)) {
      snprintf(errorText, errorSize, "Config error - missing a config value for %s\n", e.key);
      return I3D_CONFIG_FATAL;
    }
  return 0;
}
