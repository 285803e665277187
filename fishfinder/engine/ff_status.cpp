// The engine's records, limits, tables and unit helpers.
#include <cstring>

#include "fishfinder/engine/ff_engine.h"

// Holds the state that the engine's threads share: two message queues, the status, limit and
// measurement records with their mutexes, and lookup tables. The QD350 functions fill the limit
// records and have to run before a value is checked against them, because static storage starts at
// zero and would give upper limits of 0. Work is handed on through ff_PostIO and ff_PostDraw,
// while FeetToUnit and UnitToFeet convert depths.
mqQueue gFFIOQueue;
mqQueue gFFDrawQueue;
pthread_mutex_t gColorlineMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gBBMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gDisplayMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gAlarmMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gMeasureDBMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gScrBitmapMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_mutex_t gScrUpdatedMutex = PTHREAD_MUTEX_INITIALIZER;

// The status and its two limits share one layout, so the same word index gives a value and its
// bounds.
FF_BlackboxStatus gBBStatus, gBBUpperLimit, gBBLowerLimit;
FF_DisplayStatus gDisplayStatus, gDisplayUpperLimit, gDisplayLowerLimit;
FF_AlarmStatus gAlarmStatus, gAlarmUpperLimit, gAlarmLowerLimit;
FF_MeasureDB gMeasureDB;
_ColorLine gColorLine;
uint16_t gColorLineSamples[FF_MAX_SAMPLES];

std::atomic<uint32_t> gFFModuleStatus{FF_IDLE};
std::atomic<int32_t> gDrawCounter{0};
int32_t gScrUpdated = 0;
int32_t gDesModeVal = 0x01;
std::atomic<int32_t> gBBRequestedDepthUnit{0};
std::atomic<int32_t> gFFDrawPriority{0};
// Both texts are empty until FFRS232Comm::Init stores the module's replies or its replacement
// text.
char gBBSWVersion[FF_VERSION_SIZE];
char gSensSWVersion[FF_VERSION_SIZE];

uint16_t gConvCol16bit[16] = {0x0000, 0x001F, 0x18FA, 0x4A76, 0x0BF0, 0xB589, 0xE703, 0xFEE0,
                              0xFFE0, 0xEE20, 0xF5C0, 0xED00, 0xFCA0, 0xFB40, 0xF9E0, 0xA000};

// {FSTS start value, FSTD depth value}: row 0 {1, 0}, row i {20 i, 30 i}.
const int32_t gClutterSensTable[11][2] = {
    {1, 0},     {20, 30},   {40, 60},   {60, 90},   {80, 120},  {100, 150},
    {120, 180}, {140, 210}, {160, 240}, {180, 270}, {200, 300},
};

// {DSTS start value, DSTD depth value}: row 0 {0, 0}, row i {19 + i, 5 i}.
const int32_t gClutterDepthTable[33][2] = {
    {0, 0},    {20, 5},   {21, 10},  {22, 15},  {23, 20},  {24, 25},  {25, 30},  {26, 35},  {27, 40},
    {28, 45},  {29, 50},  {30, 55},  {31, 60},  {32, 65},  {33, 70},  {34, 75},  {35, 80},  {36, 85},
    {37, 90},  {38, 95},  {39, 100}, {40, 105}, {41, 110}, {42, 115}, {43, 120}, {44, 125}, {45, 130},
    {46, 135}, {47, 140}, {48, 145}, {49, 150}, {50, 155}, {51, 160},
};

void QD350_InitBlackBoxUpperLimit(void)
{
  pthread_mutex_lock(&gBBMutex);
  FF_Word *w = gBBUpperLimit.w;
  // Clears first, so words not set below, FFBB_WATER_TEMP and FFBB_VALID, get an upper limit of 0.
  std::memset(w, 0, sizeof gBBUpperLimit);
  w[FFBB_SIMULATION].i = 1;
  w[FFBB_RANGE_MODE].i = 2;
  w[FFBB_RANGE_UPPER].f = 1080.0f;
  w[FFBB_RANGE_LOWER].f = 1070.0f;
  w[FFBB_PING_MODE].i = 1;
  w[FFBB_PING_RATE].i = 255;
  w[FFBB_GAIN_MODE].i = 2;
  w[FFBB_GAIN].i = 511;
  w[FFBB_COLOR_LINE].i = 7;
  for (int i = 9; i <= 12; ++i) w[i].i = 255;
  w[FFBB_TX_MODE].i = 1;
  w[FFBB_TX_WIDTH].i = 1023;
  w[FFBB_TX_DUTY].i = 17;
  w[FFBB_DEPTH_UNIT].i = 2;
  w[FFBB_TEMP_UNIT].i = 1;
  w[FFBB_SPEED_UNIT].i = 2;
  w[FFBB_NOISE_FILTER].i = 4;
  w[FFBB_WATER_TYPE].i = 1;
  w[FFBB_TEMP_OFFSET].i = 1000;
  w[FFBB_KEEL].i = 5900;
  pthread_mutex_unlock(&gBBMutex);
}

void QD350_InitBlackBoxLowerLimit(void)
{
  FF_Word *w = gBBLowerLimit.w;
  // The zeros are the real lower limits for the modes and units; only words with another bound, or
  // a float one, are written below.
  std::memset(w, 0, sizeof gBBLowerLimit);
  w[FFBB_RANGE_UPPER].f = 0.0f;
  w[FFBB_RANGE_LOWER].f = 2.0f;
  w[FFBB_PING_RATE].i = 10;
  w[FFBB_GAIN].i = 1;
  w[FFBB_COLOR_LINE].i = 1;
  w[FFBB_TX_WIDTH].i = 1;
  w[FFBB_TX_DUTY].i = 1;
  w[FFBB_TEMP_OFFSET].i = -1000;
  w[FFBB_KEEL].i = -5900;
}

void QD350_InitDisplayUpperLimit(void)
{
  // No clearing is needed, as all six words are set; a word added to the record needs its own line
  // here.
  int32_t *w = gDisplayUpperLimit.w;
  w[FFDS_MODE] = 4;
  w[FFDS_CURSOR] = 1;
  w[FFDS_CHART_SPEED] = 3;
  w[FFDS_FISH_SYMBOL] = 3;
  w[FFDS_BACKGROUND] = 0xFFFF;
  w[FFDS_FOREGROUND] = 0xFFFF;
}

void QD350_InitDisplayLowerLimit(void) { std::memset(&gDisplayLowerLimit, 0, sizeof gDisplayLowerLimit); }

void QD350_InitAlarmUpperLimit(void)
{
  FF_Word *w = gAlarmUpperLimit.w;
  std::memset(w, 0, sizeof gAlarmUpperLimit);
  w[FFAS_FISH_CLASS].i = 2;
  // The two depths are floats in a union with integers, so they have to be written and read
  // through f; the switches below use i.
  w[FFAS_SHALLOW].f = 300.0f;
  w[FFAS_DEEP].f = 300.0f;
  w[FFAS_RESERVED_3].i = 0;
  for (int i = FFAS_DEPTH_TO_NAV; i <= FFAS_RESERVED_9; ++i) w[i].i = 1;
}

void QD350_InitAlarmLowerLimit(void)
{
  FF_Word *w = gAlarmLowerLimit.w;
  std::memset(w, 0, sizeof gAlarmLowerLimit);
  w[FFAS_SHALLOW].f = 0.0f;
  w[FFAS_DEEP].f = 0.0f;
}

// Unit 1 is metres and 2 is fathoms, so 12 feet give 3.6576 or about 2.0; any other unit, 0
// included, returns the feet unchanged.
float FeetToUnit(int32_t unit, float value)
{
  if (unit == 1) return value * 0.3048f;
  if (unit == 2) return value * 0.1666667f;
  return value;
}

// Uses the rounded factor 3.28, so 100 feet turned into 30.48 metres come back as about 99.97;
// compare such depths with a tolerance.
float UnitToFeet(int32_t unit, float value)
{
  if (unit == 1) return value * 3.28f;
  if (unit == 2) return value * 6.0f;
  return value;
}

void ff_PostIO(int32_t code, int32_t value)
{
  _SimpleMsg msg = {code, value, nullptr};
  mqSend(&gFFIOQueue, &msg, sizeof msg);
}

void ff_PostDraw(int32_t code, int32_t value, void *object)
{
  // The message carries only the pointer, not what it points to, so the object has to stay alive
  // until the receiver has finished with it.
  _SimpleMsg msg = {code, value, object};
  mqSend(&gFFDrawQueue, &msg, sizeof msg);
}

void ff_ClearStatusValid(void)
{
  pthread_mutex_lock(&gBBMutex);
  // Only the flag changes; the other status words keep their last values.
  gBBStatus.w[FFBB_VALID].i = 0;
  pthread_mutex_unlock(&gBBMutex);
}
