// The 3D view's shared records and units: the camera event queue, the boat
// record gDb3d, the safety record, the frame buffer record, the module
// status with the thread priorities that follow from it, the view's shared
// globals, the date-line rule and the view's rounding.
//
// The front end's task writes the records (through the I3D_ calls); the 3D
// threads read them through the accessors below, each of which holds the
// record's mutex for its copy only.
//
//   Db3dInit(); InitSafetyChartDb(); InitPriority3d();
//   I3D_EventQueueInit();
//   int32_t x, y;
//   Db3dGetBoatPosition(&x, &y);
//   x = I3D_DateLineX(x);
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"

// ---- Units -----------------------------------------------------------------

// Mercator world width in metres.
constexpr int32_t I3D_WORLD_WIDTH = 40076600;

// Rounding of the 3D view: add 1.0 to a positive value, subtract 0.5,
// truncate toward zero.
int32_t I3D_Round(double v);

// The date-line rule: with gDatasetType 360 a negative x gets the world
// width added, with -360 a positive x gets it subtracted, with 0 x stays.
int32_t I3D_DateLineX(int32_t x);

// ---- Camera events -----------------------------------------------------------

enum Event3dType : int32_t {
  EV3D_START_MOTION = 0,
  EV3D_STOP_MOTION = 1,
  EV3D_STEP_MOTION = 2,
  EV3D_LINK_TO_BOAT = 3,
  EV3D_RESIZED = 4,
  EV3D_ANNOTATIONS = 5,
  EV3D_NAVAIDS = 6,
};

// One message of gEvent3dQueue.
struct Event3dMsg {
  int32_t type;   // Event3dType
  int32_t param;  // motion 1..12 for types 0-2; 1 on / 0 off for 5 and 6
};
static_assert(sizeof(Event3dMsg) == 8);

constexpr int I3D_EVENT_SLOTS = 1024;
extern mqQueue gEvent3dQueue;

// Creates the queue with its 1024 slots; 0 or -1.
int I3D_EventQueueInit(void);
// Queues one message, waiting only while 1024 are waiting; 0 or -1.
int I3D_PostEvent(int32_t type, int32_t param);
// Takes the oldest message: wait 0 only when one is waiting (else -1),
// anything else blocks for one. 0 or -1.
int I3D_ReceiveEvent(Event3dMsg *msg, int wait);

// ---- The boat record ---------------------------------------------------------

constexpr int I3D_ROUTE_POINTS = 100;

struct Db3dRecord {
  pthread_mutex_t mutex;
  int32_t boatX, boatY;  // Mercator metres
  float cog;             // degrees
  int32_t fixValid;      // 1 or 0
  int32_t route[I3D_ROUTE_POINTS][2];
  int32_t routeCount;
  int32_t routeChanged;
  int32_t targetWaypoint;  // -1 none
  int32_t targetChanged;
  int32_t textureMode;  // 1..3
  int32_t textureModeChanged;
};
extern Db3dRecord gDb3d;

// Initial values: all 0 but target -1, texture mode 1 and the three
// changed flags 1.
void Db3dInit(void);
void Db3dGetBoatPosition(int32_t *x, int32_t *y);
float Db3dGetCOG(void);
int32_t Db3dGetFixStatus(void);
// Stores the mode; returns its changed flag and clears it.
int32_t Db3dGetText3DMode(int32_t *mode);
// Copies count and points and returns 1 when forced or changed (clearing
// the flag); else 0 and nothing copied. `points` holds 100 x, y pairs.
int32_t Db3dGetRoute(int32_t *count, int32_t (*points)[2], int32_t force);
// Stores the index; returns forced-or-changed and clears the flag.
int32_t Db3dGetTargetWaypoint(int32_t *index, int32_t force);

// ---- The safety record -------------------------------------------------------

struct SafetyChartRecord {
  pthread_mutex_t mutex;
  int32_t depth;        // safety contour in the depth unit
  int32_t displayMode;  // 1..3
  int32_t depthUnit;    // 1 metres, 2 feet, 3 fathoms
  int32_t changed;
};
extern SafetyChartRecord gSafetyChartDb;

// Depth 5, display mode 3, unit 1, changed 1.
void InitSafetyChartDb(void);
// Stores the three values and clears the changed flag; returns the flag as
// it was.
int32_t GetSafetyChartDb(int32_t *depth, int32_t *displayMode, int32_t *depthUnit);

// ---- The frame buffer record -------------------------------------------------

constexpr int32_t I3D_FB_WIDTH = 480;
constexpr int32_t I3D_FB_HEIGHT = 234;

struct FrameBuffer3d {
  pthread_mutex_t mutex;                          // the pixels and the fields below
  uint16_t pixels[I3D_FB_WIDTH * I3D_FB_HEIGHT];  // pitch = width
  int32_t width, height;
  float fov;              // vertical, degrees
  uint32_t focal;         // (height / 2) / tan(fov / 2), pixels
  int32_t windowUpdated;  // written without the lock
  int32_t fovChanged;     // the terrain library's field of view is due
};
extern FrameBuffer3d g3dFrameBuffer;

// The focal length of a picture `height` pixels high seeing `fov` degrees.
uint32_t I3D_FocalLength(int32_t height, float fov);
// Full size, 40 degrees (focal 321), black, window updated, field of view
// due.
void FrameBuffer3dInit(void);

// ---- Module status and thread priorities -----------------------------------

enum Module3dStatus : int32_t {
  M3D_FOREGROUND = 0,
  M3D_BACKGROUND = 1,
  M3D_IDLE = 2,
  M3D_NO_SPLIT_SCREEN = 3,
};
extern int32_t g3dModuleStatus;

struct Priority3dTable {
  int32_t backgroundMain;     // 39
  int32_t backgroundWorkers;  // 38
  int32_t backgroundSwap;     // 37
  int32_t foregroundMain;     // 49
  int32_t foregroundWorkers;  // 48
  int32_t foregroundSwap;     // 47
  int32_t idle;               // 15
};
extern Priority3dTable gPriority3d;

// Fills the table and sets the status to Idle.
void InitPriority3d(void);

// The three threads of the view, set when they are created.
extern pthread_t gMain3dTid, gRefinerTid, gTxtLoaderTid;

// Round-robin priorities for a status: 0 and 3 give the main thread 49 and
// the workers 48, 1 gives 39 and 38, any other value 15 to all three.
// 0, or -1 after a level-1 report naming the thread that refused.
int32_t Set3dThreadsPriority(int32_t status);

// ---- Shared globals ------------------------------------------------------------

constexpr int I3D_PATH_SIZE = 260;

struct OutOfDdsState {
  int32_t outOfDds;  // the boat is outside every dataset
  int32_t noticeShown;
  uint32_t watchStart;  // milliseconds
  uint32_t watchAccumulated;
  int32_t watchRunning;
  uint32_t period;  // 3000 ms
};

extern int32_t g3DInitialized;
extern int32_t gMain3DIsStopped;  // under gMain3DIsStoppedMutex
extern pthread_mutex_t gMain3DIsStoppedMutex;
extern sem_t gMain3DSwitchSem;    // one post per change of gMain3DIsStopped
extern int32_t gDDSorigin[2];     // Mercator metres
extern int32_t gDatasetType;      // 0, 360 or -360
extern int32_t gBoatPosition[3];  // x3, y3, z3
extern int32_t gI3D_NavPosMerc[2];
extern float gI3D_NavHeadNorth;
extern int32_t gI3D_NavFollow;
extern char gCurrentDDS[I3D_PATH_SIZE];
extern OutOfDdsState gOutOfDDS;
extern char gMsgStr[300];
extern char gBasePath[I3D_PATH_SIZE];

// Puts the shared globals to their initial values and creates the start
// and stop semaphore (count 0).
void I3D_SharedInit(void);
