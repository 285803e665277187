// The setters: each checks its argument against the limit records (or a
// table) and posts; a sonar setting clears the status-valid word with it.
#include <atomic>
#include <cmath>

#include "fishfinder/engine/ff_drawmgr.h"
#include "fishfinder/engine/ff_engine.h"

namespace {

// The last background colour asked for, kept apart from the engine's records so that
// FFI_GetBackgroundColor can answer before the engine is up. Atomic because the setter and the
// getter take no lock.
std::atomic<uint16_t> gAskedBackground{0xFFFF};
std::atomic<uint16_t> gAskedForeground{0x0000};

// Holds the mutex until the end of the scope, so each early return unlocks it too.
struct Locked {
  explicit Locked(pthread_mutex_t *m) : m(m) { pthread_mutex_lock(m); }
  ~Locked() { pthread_mutex_unlock(m); }
  pthread_mutex_t *m;
};

// Both ends are allowed. Only for words whose limits are integers: the range words hold floats,
// and FFI_SetRange compares those itself.
bool InBB(int word, int32_t value) { return value >= gBBLowerLimit.w[word].i && value <= gBBUpperLimit.w[word].i; }

bool InDisplay(int word, int32_t value)
{
  return value >= gDisplayLowerLimit.w[word] && value <= gDisplayUpperLimit.w[word];
}

bool InAlarm(int word, int32_t value)
{
  return value >= gAlarmLowerLimit.w[word].i && value <= gAlarmUpperLimit.w[word].i;
}

// A NaN fails both comparisons, so it counts as outside the limits.
bool InAlarmFloat(int word, float value)
{
  return value >= gAlarmLowerLimit.w[word].f && value <= gAlarmUpperLimit.w[word].f;
}

// A sonar command: under gBBMutex the post and the clearing of word 24.
uint32_t PostSonar(int32_t code, int32_t value)
{
  // FFI_GetBlackboxStatus copies the record under the same mutex, so no copy can be taken between
  // the post and the clearing, with the old status still marked valid.
  Locked hold(&gBBMutex);
  ff_PostIO(code, value);
  gBBStatus.w[FFBB_VALID].i = 0;
  return FFI_OK;
}

// A setter of one limit-checked word of the sonar record.
uint32_t SetBB(int word, int32_t value, int32_t code)
{
  // Both checks come before the post: a refused value sends nothing and leaves the status-valid
  // word alone.
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InBB(word, value)) return FFI_OUT_OF_LIMITS;
  return PostSonar(code, value);
}

// The MODE byte with `bits` set (on) or cleared, posted as I/O code 2.
uint32_t PostMode(int32_t set, int32_t clear)
{
  Locked hold(&gBBMutex);
  // The other flags stay as they were, because the whole byte is kept here and sent each time.
  // With 5 kept, set 2 and clear 1 give 7, then 6. A bit named in both arguments ends up cleared.
  gDesModeVal = (gDesModeVal | set) & ~clear;
  // Posted before the lock is released: of two callers changing different flags, the later one
  // posts the byte that holds both changes.
  ff_PostIO(FFIO_MODE, gDesModeVal);
  gBBStatus.w[FFBB_VALID].i = 0;
  return FFI_OK;
}

}  // namespace

uint32_t FFI_SetPingMode(int32_t mode) { return SetBB(FFBB_PING_MODE, mode, FFIO_PING_MODE); }
uint32_t FFI_SetPingRate(int32_t rate) { return SetBB(FFBB_PING_RATE, rate, FFIO_PING_RATE); }
uint32_t FFI_SetGain(int32_t gain) { return SetBB(FFBB_GAIN, gain, FFIO_GAIN); }
uint32_t FFI_SetColorline(int32_t line) { return SetBB(FFBB_COLOR_LINE, line, FFIO_COLOR_LINE); }

uint32_t FFI_SetRangeMode(int32_t mode)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InBB(FFBB_RANGE_MODE, mode)) return FFI_OUT_OF_LIMITS;
  // The two range bits exclude each other, so setting one clears the other; the remaining mode
  // clears both.
  if (mode == 1) return PostMode(FF_MODE_RANGE1, FF_MODE_RANGE2);
  if (mode == 2) return PostMode(FF_MODE_RANGE2, FF_MODE_RANGE1);
  return PostMode(0, FF_MODE_RANGE1 | FF_MODE_RANGE2);
}

uint32_t FFI_SetRange(float upper, float lower)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  // The unit last asked for through FFI_SetUnit, not one reported by the module, so a range set
  // straight after a change of unit is read in the new unit.
  const int32_t unit = gBBRequestedDepthUnit.load();
  // The limit records are in feet. The feet values serve only the comparisons; `upper` and `lower`
  // stay in the caller's unit, which is what gets sent.
  float upperFeet = UnitToFeet(unit, upper);
  float lowerFeet = UnitToFeet(unit, lower);
  if (!(lowerFeet >= upperFeet)) return FFI_OUT_OF_LIMITS;  // NaN refused too
  bool clamped = false;
  // Each end is judged by the feet value first asked for, and a limit that replaces it is turned
  // back into the caller's unit.
  if (lowerFeet < gBBLowerLimit.w[FFBB_RANGE_LOWER].f) {
    lower = FeetToUnit(unit, gBBLowerLimit.w[FFBB_RANGE_LOWER].f);
    clamped = true;
  }
  if (upperFeet < gBBLowerLimit.w[FFBB_RANGE_UPPER].f) {
    upper = FeetToUnit(unit, gBBLowerLimit.w[FFBB_RANGE_UPPER].f);
    clamped = true;
  }
  if (lowerFeet > gBBUpperLimit.w[FFBB_RANGE_LOWER].f) {
    lower = FeetToUnit(unit, gBBUpperLimit.w[FFBB_RANGE_LOWER].f);
    clamped = true;
  }
  if (upperFeet > gBBUpperLimit.w[FFBB_RANGE_UPPER].f) {
    upper = FeetToUnit(unit, gBBUpperLimit.w[FFBB_RANGE_UPPER].f);
    clamped = true;
  }
  // Clamping the two ends apart can turn them round (1075 and 1078 ft
  // become 1075 and 1070): such a range is refused, not sent.
  if (lower < upper) return FFI_OUT_OF_LIMITS;
  {
    Locked hold(&gBBMutex);
    // Sent in tenths of the unit, with the rest cut off: 12.5 goes out as 125, 12.34 as 123. Both
    // ends are posted under one hold of the lock, with a single clearing of the valid word.
    ff_PostIO(FFIO_RANGE_LOWER, static_cast<int32_t>(lower * 10.0f));
    ff_PostIO(FFIO_RANGE_UPPER, static_cast<int32_t>(upper * 10.0f));
    gBBStatus.w[FFBB_VALID].i = 0;
  }
  // A 1 tells the caller that the range was sent, but with at least one end moved to its limit.
  return clamped ? 1u : FFI_OK;
}

uint32_t FFI_SetGainMode(int32_t mode)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InBB(FFBB_GAIN_MODE, mode)) return FFI_OUT_OF_LIMITS;
  return mode != 0 ? PostMode(FF_MODE_AUTO_GAIN, 0) : PostMode(0, FF_MODE_AUTO_GAIN);
}

uint32_t FFI_SetClutter(int32_t index)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  // The index picks a table row, so this check also keeps the reads below inside rows 0 to 10.
  // Column 1 goes out as the depth, column 0 as the start.
  if (index < 0 || index > 10) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_CLUTTER_DEPTH, gClutterSensTable[index][1]);
  ff_PostIO(FFIO_CLUTTER_START, gClutterSensTable[index][0]);
  ff_ClearStatusValid();
  return FFI_OK;
}

uint32_t FFI_SetDepthClutter(int32_t index)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (index < 0 || index > 32) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_DEPTH_CLUTTER_DEPTH, gClutterDepthTable[index][1]);
  ff_PostIO(FFIO_DEPTH_CLUTTER_START, gClutterDepthTable[index][0]);
  ff_ClearStatusValid();
  return FFI_OK;
}

uint32_t FFI_SetTransmitMode(int32_t mode)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InBB(FFBB_TX_MODE, mode)) return FFI_OUT_OF_LIMITS;
  return mode == 1 ? PostMode(FF_MODE_AUTO_TX, 0) : PostMode(0, FF_MODE_AUTO_TX);
}

uint32_t FFI_SetTransmitParameter(int32_t kind, int32_t value)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (kind == 0) return SetBB(FFBB_TX_WIDTH, value, FFIO_TX_WIDTH);
  if (kind == 1) return SetBB(FFBB_TX_DUTY, value, FFIO_TX_DUTY);
  // Kind 2 is accepted and ignored, whatever its value; other unknown kinds are errors.
  if (kind == 2) return FFI_OK;
  return FFI_ERROR;
}

uint32_t FFI_SetUnit(int32_t kind, int32_t unit)
{
  if (!FFI_IsInitialized() || kind < 0 || kind > 3) return FFI_ERROR;
  if (kind == 0) {
    if (!InBB(FFBB_DEPTH_UNIT, unit)) return FFI_OUT_OF_LIMITS;
    // Stored only after the limit check, so a refused unit leaves the old one in force.
    // FFI_SetRange and FFI_GetBlackboxLimits convert with it from here on, without waiting for the
    // module.
    gBBRequestedDepthUnit.store(unit);
    return PostSonar(FFIO_DEPTH_UNIT, unit);
  }
  if (kind == 3) return SetBB(FFBB_SPEED_UNIT, unit, FFIO_SPEED_UNIT);
  // Kinds 1 and 2 both land here and set the same temperature unit.
  return SetBB(FFBB_TEMP_UNIT, unit, FFIO_TEMP_UNIT);
}

uint32_t FFI_SetNoiseFilter(int32_t filter)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InBB(FFBB_NOISE_FILTER, filter)) return FFI_OUT_OF_LIMITS;
  return filter != 0 ? PostMode(FF_MODE_NOISE, 0) : PostMode(0, FF_MODE_NOISE);
}

uint32_t FFI_SetCalibrationParameter(int32_t kind, int32_t value)
{
  if (!FFI_IsInitialized() || kind < 0 || kind > 4) return FFI_ERROR;
  switch (kind) {
  case 0: return SetBB(FFBB_KEEL, value, FFIO_KEEL);
  // Kinds 1 and 2 share one temperature offset; kind 3 falls to the default, which reports success
  // and sends nothing.
  case 1:
  case 2: return SetBB(FFBB_TEMP_OFFSET, value, FFIO_TEMP_OFFSET);
  case 4: return SetBB(FFBB_WATER_TYPE, value, FFIO_WATER_TYPE);
  default: return FFI_OK;
  }
}

uint32_t FFI_SetMinimumBottom(int32_t value)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  // Fixed limits, not taken from the records; the range is symmetric, so -128 is refused.
  if (value < -127 || value > 127) return FFI_OUT_OF_LIMITS;
  return PostSonar(FFIO_MIN_BOTTOM, value);
}

uint32_t FFI_SetCPFilter(int32_t value)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (value < 0 || value > 1) return FFI_OUT_OF_LIMITS;
  return PostSonar(FFIO_CP_FILTER, value);
}

uint32_t FFI_SetTCFilter(int32_t value)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (value < 0 || value > 3) return FFI_OUT_OF_LIMITS;
  return PostSonar(FFIO_TC_FILTER, value);
}

uint32_t FFI_ActivateSimulation(int32_t on)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  int32_t mode;
  {
    Locked hold(&gBBMutex);
    gDesModeVal = on != 0 ? (gDesModeVal | FF_MODE_SIMULATION) : (gDesModeVal & ~FF_MODE_SIMULATION);
    // A copy taken under the lock, so the post below carries the byte this call made even if
    // another setter changes gDesModeVal meanwhile.
    mode = gDesModeVal;
  }
  // The I/O thread gets the whole MODE byte under a code of its own, the draw thread just the
  // caller's `on`.
  ff_PostIO(FFIO_SIMULATION, mode);
  ff_PostDraw(FFDR_SIMULATION, on);
  ff_ClearStatusValid();
  return FFI_OK;
}

uint32_t FFI_SetDisplayMode(int32_t mode)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InDisplay(FFDS_MODE, mode)) return FFI_OUT_OF_LIMITS;
  int32_t current;
  {
    Locked hold(&gDisplayMutex);
    current = gDisplayStatus.w[FFDS_MODE];
  }
  // Asking for the mode already shown posts nothing. Until the record shows a new mode, repeated
  // calls post it again.
  if (mode != current) ff_PostDraw(FFDR_MODE, mode);
  return FFI_OK;
}

uint32_t FFI_SetCursorMode(int32_t mode)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InDisplay(FFDS_CURSOR, mode)) return FFI_OUT_OF_LIMITS;
  int32_t current;
  {
    Locked hold(&gDisplayMutex);
    current = gDisplayStatus.w[FFDS_CURSOR];
  }
  if (mode != current) ff_PostDraw(FFDR_CURSOR, mode);
  return FFI_OK;
}

uint32_t FFI_SetChartSpeed(int32_t speed)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InDisplay(FFDS_CHART_SPEED, speed)) return FFI_OUT_OF_LIMITS;
  // Checked against the display limits, yet it goes to the I/O thread and clears the sonar
  // status-valid word, which FFI_SetFishSymbol does not.
  ff_PostIO(FFIO_CHART_SPEED, speed);
  ff_ClearStatusValid();
  return FFI_OK;
}

uint32_t FFI_SetFishSymbol(int32_t symbol)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InDisplay(FFDS_FISH_SYMBOL, symbol)) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_FISH_SYMBOL, symbol);
  return FFI_OK;
}

uint32_t FFI_SetBackgroundColor(uint32_t colour)
{
  // Stored before the checks, so the getter returns even a refused colour, cut to 16 bits: 0x12345
  // is kept as 0x2345. The limit check below sees the full value.
  gAskedBackground.store(static_cast<uint16_t>(colour));
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (colour > static_cast<uint32_t>(gDisplayUpperLimit.w[FFDS_BACKGROUND])) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_BACKGROUND, static_cast<int32_t>(colour));
  ff_PostDraw(FFDR_BACKGROUND, static_cast<int32_t>(colour));
  return FFI_OK;
}

uint32_t FFI_SetForegroundColor(uint32_t colour)
{
  gAskedForeground.store(static_cast<uint16_t>(colour));
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (colour > static_cast<uint32_t>(gDisplayUpperLimit.w[FFDS_FOREGROUND])) return FFI_OUT_OF_LIMITS;
  ff_PostDraw(FFDR_FOREGROUND, static_cast<int32_t>(colour));
  return FFI_OK;
}

uint16_t FFI_GetBackgroundColor(void) { return gAskedBackground.load(); }
uint16_t FFI_GetForegroundColor(void) { return gAskedForeground.load(); }

uint32_t FFI_SetMarker(const _FF_MarkerIcon *icon)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (icon == nullptr) return FFI_OK;
  // The marker travels with the message: nothing here keeps or deletes it once it is posted.
  FFChartFishIcon *marker = new FFChartFishIcon(0.0f, -1, 1, false, icon);
  ff_PostDraw(FFDR_MARKER, 0, marker);
  return FFI_OK;
}

uint32_t FFI_SetDepthAlarm(int32_t kind, int32_t on, float depth)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  int depthWord, onWord, depthCode, onCode;
  if (kind == 1) {
    depthWord = FFAS_SHALLOW, onWord = FFAS_SHALLOW_ON, depthCode = FFIO_SHALLOW_DEPTH, onCode = FFIO_SHALLOW_ON;
  } else if (kind == 2) {
    depthWord = FFAS_DEEP, onWord = FFAS_DEEP_ON, depthCode = FFIO_DEEP_DEPTH, onCode = FFIO_DEEP_ON;
  } else {
    return FFI_ERROR;
  }
  // Depth and switch are both checked before the first post, so a refusal changes neither.
  if (!InAlarmFloat(depthWord, depth) || !InAlarm(onWord, on)) return FFI_OUT_OF_LIMITS;
  // Whole units only, sent in hundredths: 10.9 becomes 10, then 1000.
  int32_t hundredths = static_cast<int32_t>(std::trunc(depth)) * 100;
  // Both threads get the pair under the same FFIO codes, and in each queue the depth is posted
  // ahead of the switch.
  ff_PostIO(depthCode, hundredths);
  ff_PostDraw(depthCode, hundredths);
  ff_PostIO(onCode, on);
  ff_PostDraw(onCode, on);
  return FFI_OK;
}

uint32_t FFI_SetFishAlarm(int32_t on, int32_t sizeClass)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  // Both arguments must pass before either is posted; the size class then goes ahead of the
  // switch.
  if (!InAlarm(FFAS_FISH_CLASS, sizeClass) || !InAlarm(FFAS_FISH_ON, on)) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_FISH_CLASS, sizeClass);
  ff_PostIO(FFIO_FISH_ALARM, on);
  return FFI_OK;
}

uint32_t FFI_Depth_DBUpdate(int32_t on)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InAlarm(FFAS_DEPTH_TO_NAV, on)) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_DEPTH_TO_NAV, on);
  return FFI_OK;
}

uint32_t FFI_Temp_DBUpdate(int32_t on)
{
  if (!FFI_IsInitialized()) return FFI_ERROR;
  if (!InAlarm(FFAS_TEMP_TO_NAV, on)) return FFI_OUT_OF_LIMITS;
  ff_PostIO(FFIO_TEMP_TO_NAV, on);
  return FFI_OK;
}
