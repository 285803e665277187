// The main 3D thread.
#include "view3d/interface/main3d.h"

#include <sched.h>
#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "chartdraw/task/drch_split.h"
#include "imaging/terrain/terrain.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/camera/nav3d.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/i3d_config.h"
#include "view3d/interface/hmap.h"
#include "view3d/render/renderer.h"
#include "view3d/render/status_line.h"
#include "view3d/route/r3d_route.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"

int32_t gMain3dFrames;

namespace {

// Wall-clock milliseconds in 64 bits, so differences between two readings can be taken directly
// without wrapping.
int64_t NowMs()
{
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

void SleepMs(int32_t ms)
{
  if (ms <= 0) return;
  // nanosleep wants fewer than a billion nanoseconds, so whole seconds are split off: 1500 ms
  // becomes 1 s and 500000000 ns.
  timespec t = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep writes the time still left into t, so the loop sleeps only the rest.
  while (nanosleep(&t, &t) != 0) {}
}

// A millisecond stopwatch.
struct Stopwatch {
  int64_t start = 0, accumulated = 0;
  int32_t running = 0;
  void Restart()
  {
    start = NowMs();
    accumulated = 0;
    running = 1;
  }
  void Stop()
  {
    if (running) accumulated += NowMs() - start;
    running = 0;
  }
  // Works in both states: a running watch adds the time since start to what is accumulated, a
  // stopped one gives the frozen total.
  int64_t Read() const { return running ? accumulated + (NowMs() - start) : accumulated; }
};

int32_t sMainLoop;
// Atomic because Main3d_SetPacing stores it while main3d reads it after each pass. When 0, the
// loop only yields instead of sleeping.
std::atomic<int32_t> sPacing{1};
ScreenErrorSteer sSteer;
int32_t sRoute3dHeight, sLastRoute3dHeight;
Stopwatch sZValueTimer, gFpsTimer, sLoopWatch;
int64_t sLastTextureUpdate;
// Matches none of the requests 1 to 3, so the first call of SetCpuRequest is passed on.
int32_t oldCPUNeed = -1;
// sChanged asks for a frame and stays set until one is drawn. sSwapPending means a refinement was
// started whose result has not been swapped in yet.
int32_t sChanged, sFirstFrame = 1, sSwapPending = 1, sLastFix = -1;
// Tiles of the open dataset refused so far, and the status line last drawn.
int32_t sRefusedTiles;
char sStatusLine[128];
float sCourse, sPrevCourse;
int32_t gDbgRefCount, gDbgVertexCount, sFrames;
int64_t gFpsLastTime;

// 1 while the thread waits for a start.
pthread_mutex_t sParkedLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t sParkedCond = PTHREAD_COND_INITIALIZER;
// Starts at 1, so Main3d_WaitParked returns at once if the thread has not begun its work.
int32_t sParked = 1;

void SetParked(int32_t parked)
{
  pthread_mutex_lock(&sParkedLock);
  sParked = parked;
  pthread_cond_broadcast(&sParkedCond);
  pthread_mutex_unlock(&sParkedLock);
}

void WaitForStart()
{
  SetParked(1);
  // The same semaphore starts and stops the loop: this wait uses up the start post, and main3d
  // reads the next one as a stop. The loop repeats a wait that a signal interrupted.
  while (sem_wait(&gMain3DSwitchSem) != 0) {}
  SetParked(0);
}

int32_t LoadStatus() { return __atomic_load_n(&g3dModuleStatus, __ATOMIC_RELAXED); }

int32_t WindowUpdated() { return std::atomic_ref<int32_t>(g3dFrameBuffer.windowUpdated).load(); }

// The out-of-dataset stopwatch in gOutOfDDS.
int64_t OutWatchRead()
{
  const int64_t acc = gOutOfDDS.watchAccumulated;
  return gOutOfDDS.watchRunning ? acc + (NowMs() - static_cast<int64_t>(gOutOfDDS.watchStart)) : acc;
}

// The semaphore holds one token while the refiner is idle. Taking it waits for a running
// refinement to end, and whoever takes it must post it back or start a refinement; otherwise the
// next taker blocks.
void TakeIdleToken()
{
  while (sem_wait(&gRefinerReadySem) != 0) {}
}

void EmptyGeometry()
{
  TakeIdleToken();
  GeoBuffer_EmptyHalves();
  sem_post(&gRefinerReadySem);
}

// The display mode of the safety record last applied (2 night).
int32_t sDisplayMode = 0;

void ApplySafety()
{
  int32_t depth = 0, display = 0, unit = 0;
  GetSafetyChartDb(&depth, &display, &unit);
  sDisplayMode = display;
  // The unit goes first, because the depth is then handed over without a unit of its own.
  GpsIconSetUnit(unit);
  GpsIconSetSafetyInCurrentUnit(depth);
}

// Only looks at the flag under its lock and leaves it set; it does not take over the new values.
int32_t SafetyChanged()
{
  pthread_mutex_lock(&gSafetyChartDb.mutex);
  const int32_t changed = gSafetyChartDb.changed;
  pthread_mutex_unlock(&gSafetyChartDb.mutex);
  return changed;
}

// Terrain height and water depth under a dataset point: 1 when found.
int32_t ZValue(int32_t x, int32_t y, float *height, float *depth)
{
  // The hold lasts until the function returns. Calls into the dam library in this code are made
  // under such a hold, so keep new ones inside one too.
  TerrainHold terrain;
  return dam::GetZValue(x, y, 1, height, depth, nullptr) == 1;
}

// The caller has already taken the idle token, so the refiner stands still and its buffers may be
// swapped. Every path must reach step m, which either starts the refiner or gives the token back.
void RefinementHandOff(int32_t fix, int32_t moved, int32_t *tilesLoaded, int32_t *texturesLoaded)
{
  // a. The terrain under the boat, every 2 s.
  if (sZValueTimer.Read() > 2000) {
    float height = 0, depth = 0;
    int32_t changed;
    if (fix) {
      // Scene coordinates are eighths of a dataset unit, and scene z runs against dataset y. An
      // icon at x 800, z -400 is looked up at x 100, y 50.
      if (ZValue(gGpsIcon.x >> 3, -(gGpsIcon.z >> 3), &height, &depth)) {
        changed = GpsIconSetZValue(fix, depth, height, 1);
        // A found point with depth 0 leaves the route at its last height; only a point that is not
        // found drops it to 0.
        if (depth != 0) sRoute3dHeight = gGpsIcon.y;
      } else {
        changed = GpsIconSetZValue(fix, depth, height, 0);
        sRoute3dHeight = 0;
      }
    } else {
      changed = GpsIconSetZValue(0, depth, height, 1);
    }
    sZValueTimer.Restart();
    if (changed) sChanged = 1;
  }
  // b. The route follows the water surface.
  if (sRoute3dHeight != sLastRoute3dHeight) {
    R3DChangeRouteHeight(sRoute3dHeight);
    sLastRoute3dHeight = sRoute3dHeight;
  }
  // c. The camera keeps above the ground.
  TreVec3 eye;
  Tre_GetCameraPosition(&eye);
  {
    float height = 0, depth = 0;
    // If nothing is found under the camera, the terrain height set earlier stays in force.
    if (ZValue(eye.x >> 3, -(eye.z >> 3), &height, &depth)) {
      float exaggeration;
      {
        TerrainHold terrain;
        exaggeration = dam::GetVerticalExageration();
      }
      // The factor 8 turns the result into scene units: height 2, depth 3 and exaggeration 2 give
      // 80.
      SetNav3DTerrainHeight(I3D_Round((static_cast<double>(height) + depth) * exaggeration * 8.0));
    }
  }
  // d. Signs ahead of the camera.
  const int32_t r = GetNavSignsRangeMeter();
  // With a range of 1000 this starts at 6000 scene units, or 750 dataset units, on each ground
  // axis before the view direction is applied.
  TreVec3 ahead = {6 * r, 0, 6 * r};
  Nav3DMultiplyProjectedViewDir(&ahead);
  const TileResMgr &m = gTileResMgr;
  CheckForUpdates((eye.x + ahead.x) >> 3, -(eye.z + ahead.z) >> 3, m.boundMaxX, m.boundMinY, m.boundMinX, m.boundMaxY);
  // e. A resized picture changes the terrain library's field of view.
  pthread_mutex_lock(&g3dFrameBuffer.mutex);
  // The flag is read and cleared under one lock, so a resize that comes later sets it again for
  // the next hand-off. Copying the values also lets this mutex go before the terrain hold is
  // taken.
  const int32_t fovChanged = g3dFrameBuffer.fovChanged, fbW = g3dFrameBuffer.width, fbH = g3dFrameBuffer.height;
  const float fov = g3dFrameBuffer.fov;
  g3dFrameBuffer.fovChanged = 0;
  pthread_mutex_unlock(&g3dFrameBuffer.mutex);
  if (fovChanged) {
    TerrainHold terrain;
    // The horizontal angle is the vertical one scaled by the picture's shape: 45 degrees at 800 by
    // 400 gives 90.
    dam::SetFieldOfViewParams(fov * fbW / fbH, fov + 4.0f, fbW);
  }
  // f. The screen error.
  const int32_t errorChanged = Main3d_Steer(&sSteer, gRefinerGeoDataPtr->vertexCount);
  {
    TerrainHold terrain;
    dam::SetScreenError(sSteer.error);
  }
  // g. The last refinement becomes the one drawn.
  if (sSwapPending) {
    Refiner_SwapHalves();
    ++gDbgRefCount;
    sSwapPending = 0;
    sChanged = 1;
  }
  // h. The terrain library's camera.
  TreVec3 dir;
  Tre_GetViewDirection(&dir);
  {
    TerrainHold terrain;
    // The library takes height as its third coordinate, while the scene keeps it in y.
    dam::SetCameraPos_Fix(eye.x, -eye.z, eye.y);
    dam::SetCameraViewDirection(static_cast<float>(dir.x), static_cast<float>(-dir.z), static_cast<float>(dir.y));
  }
  // i. Results of the loader.
  *tilesLoaded = TileResMgr_ProcessLoadedTiles();
  *texturesLoaded = TileResMgr_ProcessLoadedTextures();
  // New tiles change the vertex count, so the steering begins afresh.
  if (*tilesLoaded) sSteer.settle = 0;
  // j. The world follows a point ahead of the camera.
  Nav3DWorldFollowsCamera(eye, dir);
  // k. Texture levels: when still, else every 3 s.
  const int64_t now = NowMs();
  if (!moved || now - sLastTextureUpdate > 3000) {
    TileResMgr_UpdateTextures();
    sLastTextureUpdate = now;
  }
  // l. The CPU request in the background.
  if (LoadStatus() == M3D_BACKGROUND) SetCpuRequest();
  // m. A refinement when something moved, else the token back.
  if (moved || errorChanged || *tilesLoaded) {
    // The idle token is not posted here, so no other hand-off can begin until the refiner is done.
    // The swap then happens in that next hand-off.
    sem_post(&gRefinerGoSem);
    sSwapPending = 1;
  } else {
    sem_post(&gRefinerReadySem);
  }
}

void SwapPriorities(int32_t refiner, int32_t loader)
{
  if (SetRefinerTxtldPriority(refiner, loader) != 0)
    ut_PrintError(0, 3, -22, "ERR3D main3d - SetRefinerTxtldPriority failed\n");
}

// Sleeps out the rest of a pass so the worker threads get the processor. The refiner has the
// worker priority in the first sleep and the loader in the second; in the foreground a third sleep
// puts both at idle priority to leave time for the 2D side.
void Pace(int64_t passStart)
{
  const int32_t status = LoadStatus();
  const int32_t passMs = static_cast<int32_t>(NowMs() - passStart);
  int32_t sleeps[2];
  Main3d_PacingSleeps(passMs, sleeps);
  if (status == M3D_NO_SPLIT_SCREEN || status == M3D_FOREGROUND || status == M3D_BACKGROUND) {
    const bool bg = status == M3D_BACKGROUND;
    const int32_t workers = bg ? gPriority3d.backgroundWorkers : gPriority3d.foregroundWorkers;
    const int32_t swap = bg ? gPriority3d.backgroundSwap : gPriority3d.foregroundSwap;
    SwapPriorities(workers, swap);
    SleepMs(sleeps[0]);
    SwapPriorities(swap, workers);
    SleepMs(sleeps[1]);
    if (status == M3D_FOREGROUND) {
      float share = 0;
      Ss_GetBackgroundNeededTime(0, &share);
      // The time measured includes both sleeps above, so the share is taken of the whole pass so
      // far.
      const int32_t t = Main3d_TwoDShareMs(static_cast<int32_t>(NowMs() - passStart), share);
      SwapPriorities(gPriority3d.idle, gPriority3d.idle);
      SleepMs(t);
      // Lifts both threads from the idle priority before the next pass.
      SwapPriorities(workers, swap);
    }
  } else {
    // Idle: the loop is not meant to run, but never spins.
    SleepMs(6);
  }
}

}  // namespace

void Main3d_SteerInit(ScreenErrorSteer *s) { *s = {6.0f, 0.5f, 0, 0.0f}; }

int32_t Main3d_Steer(ScreenErrorSteer *s, int32_t n)
{
  if (s->settle >= 6) return 0;
  s->step = s->settle == 0 ? 0.5f : s->step * 0.5f;
  float error = s->error;
  if (n > 6600)
    error += 1.0f;
  else if (n > 3300)
    error += s->step;
  else if (n <= 2699 && error > 1.5f)
    error -= s->step;
  const float change = error - s->error;
  // Either the count is in the band or the error is already at its lower limit, so the steering
  // stops at once.
  if (change == 0.0f) {
    s->settle = 6;
    return 0;
  }
  const bool opposite = (change > 0 && s->lastChange < 0) || (change < 0 && s->lastChange > 0);
  if (s->settle != 0 || opposite) ++s->settle;
  s->lastChange = change;
  s->error = error;
  return 1;
}

// The clamp keeps the 2D side between 6 and 80 ms: 86 ms at a share of 0.5 gives 43, 400 ms gives
// 80, and a share of 0 gives 6.
int32_t Main3d_TwoDShareMs(int32_t passMs, float share)
{
  const double t = static_cast<double>(passMs) * share;
  return static_cast<int32_t>(std::clamp(t, 6.0, 80.0));
}

void Main3d_PacingSleeps(int32_t passMs, int32_t out[2])
{
  // The aim is 60 ms for a pass, with fixed minimum sleeps on top. A 20 ms pass leaves 40, giving
  // sleeps of 16 and 50; a pass of 60 ms or more gives 6 and 20.
  const int32_t rem = std::max(0, 60 - passMs);
  out[0] = rem / 4 + 6;
  out[1] = rem * 3 / 4 + 20;
}

void Main3d_SetPacing(int32_t on) { sPacing.store(on); }

void Main3d_Restart(void)
{
  sFirstFrame = 1;
  sChanged = 1;
  sLastFix = -1;
  Main3d_SteerInit(&sSteer);
  sZValueTimer.Restart();
  sZValueTimer.accumulated = 2001;  // the terrain under the boat at once
}

// Fills only x and z of gBoatPosition and returns that shared array; the height in element 1 is
// left to the caller. The result depends on gDDSorigin, so it must be redone after a dataset is
// opened.
int32_t *ConvertBoatFixToDds(void)
{
  int32_t x = 0, y = 0;
  Db3dGetBoatPosition(&x, &y);
  x = I3D_DateLineX(x);
  gBoatPosition[0] = static_cast<int32_t>((static_cast<int64_t>(x) - gDDSorigin[0]) * 8);
  // Subtracted in 64 bits, and the other way round from x: origin 5000 and y 4900 give z 800.
  gBoatPosition[2] = static_cast<int32_t>((static_cast<int64_t>(gDDSorigin[1]) - y) * 8);
  return gBoatPosition;
}

void HandleMsg(const Event3dMsg *msg)
{
  const int32_t p = msg->param;
  switch (msg->type) {
  case EV3D_START_MOTION:
  case EV3D_STOP_MOTION:
    // Motion numbers outside 1 to NAV3D_MOTIONS are dropped silently.
    if (p >= 1 && p <= NAV3D_MOTIONS) Nav3DSetMotion(p, msg->type == EV3D_START_MOTION ? 1 : 0);
    break;
  case EV3D_STEP_MOTION:
    if (p >= 1 && p <= NAV3D_MOTIONS) Nav3DStepMotion(p);
    break;
  case EV3D_RESIZED: {
    // Size, angle and focal length are read and passed on under one lock, so they all belong to
    // the same resize.
    pthread_mutex_lock(&g3dFrameBuffer.mutex);
    const int32_t w = g3dFrameBuffer.width, h = g3dFrameBuffer.height,
                  focal = static_cast<int32_t>(g3dFrameBuffer.focal);
    const float fov = g3dFrameBuffer.fov;
    Tre_SetFOV(fov);
    Tre_SetFrameBufferDim(w, h);
    Tre_ClearBuffer(1);
    CompassSetFbParms(w, h, fov, focal);
    pthread_mutex_unlock(&g3dFrameBuffer.mutex);
    InitForwardFactor(fov);
    break;
  }
  case EV3D_LINK_TO_BOAT:
    if (gNav3D.mode == NAV3D_FREE) SetNav3DMode(NAV3D_LINKED);
    break;
  case EV3D_ANNOTATIONS:
  case EV3D_NAVAIDS: {
    // The setter is called only if the bit really changes: with 3 visible, switching the navaids
    // off sets 2, and a second such message does nothing.
    const int32_t bit = msg->type == EV3D_ANNOTATIONS ? 2 : 1;
    const int32_t visible = GetVisibleNavSigns();
    if (p && !(visible & bit)) SetVisibleNavSigns(visible | bit);
    if (!p && (visible & bit)) SetVisibleNavSigns(visible & ~bit);
    break;
  }
  default: break;
  }
}

void ToggleOutOfDDSWindow(int32_t on)
{
  // Repeated calls with the same state return here, so the log gets one line per change.
  if (gOutOfDDS.noticeShown == on) return;
  gOutOfDDS.noticeShown = on;
  ut_PrintError(0, 2, 0,
                on ? "OUT__OF__DATASET  -  showing outDDS dialog\n" : "OUT__OF__DATASET  -  hiding outDDS dialog\n");
}

// Picks up a new texture mode, new safety values or both. A new mode reloads the height map, sets
// the texture type and empties the geometry; new safety values alone do so only in mode 2, whose
// map is built from them.
void UpdateTextModeAndHMap(void)
{
  int32_t mode = 1;
  const int32_t modeChanged = Db3dGetText3DMode(&mode);
  const int32_t safetyChanged = SafetyChanged();
  if (modeChanged) {
    Ss_SetBackgroundStatus(0, 3);
    std::snprintf(gMsgStr, sizeof gMsgStr, "UpdateTextModeAndHMap: textureMode %d \n", mode);
    ut_PrintError(0, 0, 0, gMsgStr);
    int32_t type = 1;
    if (mode == 2) {
      BuildContourHmapFromSafetyChartDb();
    } else if (mode == 3) {
      LoadSimpleHmapForTopDown();
      type = 0;
    } else {
      LoadSimpleHmap();
    }
    TileResMgr_SetTextureType(type);
    // Both changes can arrive together, so the safety values must be applied in this branch too.
    if (safetyChanged) ApplySafety();
    EmptyGeometry();
  } else if (safetyChanged) {
    if (mode == 2) {
      Ss_SetBackgroundStatus(0, 3);
      BuildContourHmapFromSafetyChartDb();
      TileResMgr_SetTextureType(1);
      ApplySafety();
      EmptyGeometry();
    } else {
      ApplySafety();
    }
  }
  if (modeChanged || safetyChanged) RendererSetNight(Main3d_NightRendering(sDisplayMode, mode));
}

int32_t Main3d_NightRendering(int32_t displayMode, int32_t textureMode)
{
  // The safety map already has the night scheme's colours.
  if (displayMode != 2) return RENDER_DAY;
  // Night display with texture mode 2 gives RENDER_NIGHT_SKY, and with mode 1 or 3 RENDER_NIGHT.
  return textureMode == 2 ? RENDER_NIGHT_SKY : RENDER_NIGHT;
}

// Takes a world position. Inside the open dataset it just clears the notice; outside, it looks for
// another dataset and moves the boat, camera and route over to it, or raises the notice if there
// is none.
void CheckOutOfDDS(int32_t x, int32_t y)
{
  if (M3dIsInDataset(x, y)) {
    if (gOutOfDDS.outOfDds) {
      gOutOfDDS.outOfDds = 0;
      ToggleOutOfDDSWindow(0);
    }
    return;
  }
  TreVec3 eye;
  Tre_GetCameraPosition(&eye);
  // The camera's world position must be worked out now, since opening a dataset changes the origin
  // it is measured from.
  int64_t camX = static_cast<int64_t>(gDDSorigin[0]) + (eye.x >> 3);
  const int64_t camY = static_cast<int64_t>(gDDSorigin[1]) - (eye.z >> 3);
  double px = x;
  if (gDatasetType == 360) {
    if (camX > 20038300) camX -= I3D_WORLD_WIDTH;
    // Brings a position past the date line back to the other side: 20100000 becomes -19976600.
    if (px > 20038300.0) px -= 40076600.0;
  } else if (gDatasetType == -360) {
    if (camX < -20038300) camX += I3D_WORLD_WIDTH;
    if (px < -20038300.0) px += 40076600.0;
  }
  char name[DDS_NAME_SIZE] = "";
  const int32_t found = LookForValidDds(px, y, name);
  // A no-tile answer still counts when a name was filled in, and that dataset is opened.
  if (found == 0 || (found == DDS_ERR_NO_TILE && name[0] != '\0')) {
    // Waits for a running refinement to end. The token can go straight back, because only this
    // thread's hand-off starts the next one.
    TakeIdleToken();
    sem_post(&gRefinerReadySem);
    TileResMgr_EmptyLoadTextureQueue();
    TileResMgr_EmptyLoadTileQueue();
    TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
    const int32_t rc = M3dOpenDataset(name);
    if (rc == 0) {
      UpdateTextModeAndHMap();
      gDummyDDS = 0;
      StatusLine_DatasetShown(name, ut_GetMilliseconds());
      gOutOfDDS.outOfDds = 0;
      ToggleOutOfDDSWindow(0);
    } else {
      std::snprintf(gMsgStr, sizeof gMsgStr, "ERR3D CheckOutOfDDS: failed M3dOpenDataset(%s). #%d \n", name, rc);
      ut_PrintError(0, 1, rc, gMsgStr);
      M3dOpenDummyDataset();
      // While this is set, Main3d_Pass skips the refinement hand-off.
      gDummyDDS = 1;
    }
    if (rc == 0 && gConfigData[CFG_USE_TPG].intValue && M3dOpenTextureLinkFile(name) != 0) {
      std::snprintf(gMsgStr, sizeof gMsgStr, "failed M3dOpenTextureLinkFile(%s). \n", name);
      ut_PrintError(0, 1, DDS_ERR_LINK_FILE, gMsgStr);
    }
    // The origin is new, so the boat is converted again before the icon and camera are placed. The
    // movement reported in delta is ignored here.
    ConvertBoatFixToDds();
    int32_t delta[3] = {0, 0, 0};
    GpsIconUpdatePos(gBoatPosition[0], gGpsIcon.y, gBoatPosition[2], Db3dGetCOG(), 1, delta);
    // Turns a clockwise course into an angle counted from east, with 8192 units to a full turn:
    // course 0 gives 2048, 90 gives 0 and 270 gives -4096.
    SetNav3DGpsIconTransform(&gGpsIcon.transform, I3D_Round((90.0 - gGpsIcon.course) * 1024.0 / 360.0 * 8.0));
    if (gNav3D.mode != NAV3D_FREE) {
      SetNav3DMode(NAV3D_LINKED);
    } else {
      const int32_t cx = I3D_DateLineX(static_cast<int32_t>(camX));
      // A free camera stays over the same world point, at twice its minimum height; in the other
      // modes it is linked to the boat again.
      SetNav3DPosition(static_cast<int32_t>((static_cast<int64_t>(cx) - gDDSorigin[0]) * 8), 2 * gNav3D.minHeight,
                       static_cast<int32_t>((static_cast<int64_t>(gDDSorigin[1]) - camY) * 8));
    }
    GetCurrentRoute(gDDSorigin[0], gDDSorigin[1], 1, sRoute3dHeight);
    return;
  }
  if (!gOutOfDDS.outOfDds) {
    gOutOfDDS.outOfDds = 1;
    ToggleOutOfDDSWindow(1);
  }
}

void FramePerSec(void)
{
  if (++sFrames < 60) return;
  const int64_t now = gFpsTimer.Read();
  // Sixty frames over the elapsed milliseconds: 2000 ms gives 30. No elapsed time gives 0 instead
  // of a division by zero.
  const double fps = now > gFpsLastTime ? 60000.0 / static_cast<double>(now - gFpsLastTime) : 0.0;
  gFpsLastTime = now;
  int32_t blocks = 0;
  {
    TerrainHold terrain;
    const int32_t tiles = dam::DatasetIsOpen() ? dam::GetDatasetTileNum() : 0;
    for (int32_t t = 0; t < tiles; ++t) blocks += dam::GetTileLoadedBlocks(t);
  }
  std::snprintf(gMsgStr, sizeof gMsgStr, "fps:%f * V:%ld * ref:%d * blocks %d", fps, static_cast<long>(gDbgVertexCount),
                gDbgRefCount, blocks);
  ut_PrintError(0, 0, 0, gMsgStr);
  sFrames = 0;
  gDbgRefCount = 0;
}

// Asks for 3 while fewer than 16 tiles are in the world, for 1 once the tiles are there and fewer
// than 6 textures are pending, and otherwise for 2. Only a changed request is sent.
void SetCpuRequest(void)
{
  int32_t request = 2;
  if (gTileResMgr.world.count < 16)
    request = 3;
  else if (gTileResMgr.pendingTxtCount < 6)
    request = 1;
  if (request != oldCPUNeed) {
    Ss_SetBackgroundStatus(0, request);
    oldCPUNeed = request;
  }
}

// Stops at the first failure, so when the loader's call fails the refiner already has its new
// priority.
int32_t SetRefinerTxtldPriority(int32_t refiner, int32_t loader)
{
  if (mtThread_SetPriority(gRefinerTid, 2, refiner) != 0) return -1;
  if (mtThread_SetPriority(gTxtLoaderTid, 2, loader) != 0) return -1;
  return 0;
}

void PrintPriorities(void)
{
  int policy = 0, m = 0, l = 0, r = 0;
  if (mtThread_GetPriority(gMain3dTid, &policy, &m) != 0)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error getting Main3dThread priority\n");
  else if (policy != 2)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error, Main3dThread Policy is not SCHED_RR\n");
  if (mtThread_GetPriority(gTxtLoaderTid, &policy, &l) != 0)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error getting LoadreThread priority\n");
  else if (policy != 2)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error, LoadreThread Policy is not SCHED_RR\n");
  if (mtThread_GetPriority(gRefinerTid, &policy, &r) != 0)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error geting RefinerThread priority\n");
  else if (policy != 2)
    ut_PrintError(0, 1, -1, "PRIORITY_TEST - error, RefinerThread Policy is not SCHED_RR\n");
  std::snprintf(gMsgStr, sizeof gMsgStr, "Priorities M:%d L:%d R:%d \n", m, l, r);
  ut_PrintError(0, 1, 0, gMsgStr);
}

// Runs between the last pass and the wait for a start. It lets a running refinement finish before
// emptying the queues, and returns the token so the next start finds the refiner idle.
void Stop3d(void)
{
  TakeIdleToken();
  sem_post(&gRefinerReadySem);
  TileResMgr_EmptyLoadTextureQueue();
  TileResMgr_EmptyLoadTileQueue();
  TileResMgr_UpdatePosition(0x7FFFFFFF, 0x7FFFFFFF);
  M3dCloseTextureLinkFile();
  Set3dThreadsPriority(M3D_IDLE);
  if (gOutOfDDS.outOfDds) {
    gOutOfDDS.outOfDds = 0;
    ToggleOutOfDDSWindow(0);
  }
}

// Runs one round of the loop and returns 1 if a frame was drawn. Messages, route and boat come
// before the hand-off, so the refiner gets the camera pose of this round.
int32_t Main3d_Pass(void)
{
  if (!sLoopWatch.running) sLoopWatch.Restart();
  // 1. Camera messages.
  Event3dMsg msg;
  while (I3D_ReceiveEvent(&msg, 0) == 0) {
    HandleMsg(&msg);
    sChanged = 1;
  }
  // 2. The route.
  if (GetCurrentRoute(gDDSorigin[0], gDDSorigin[1], 0, sRoute3dHeight) == 1) sChanged = 1;
  // 3. The boat.
  const int32_t fix = Db3dGetFixStatus();
  // Without a fix the last position and course are kept, and the icon is still updated with them.
  if (fix) {
    ConvertBoatFixToDds();
    gBoatPosition[1] = gGpsIcon.y;
    sPrevCourse = sCourse;
    sCourse = Db3dGetCOG();
  }
  if (fix != sLastFix) sChanged = 1;
  sLastFix = fix;
  int32_t delta[3] = {0, 0, 0};
  GpsIconUpdatePos(gBoatPosition[0], gBoatPosition[1], gBoatPosition[2], sCourse, fix, delta);
  SetNav3DGpsIconTransform(&gGpsIcon.transform, I3D_Round((90.0 - gGpsIcon.course) * 1024.0 / 360.0 * 8.0));
  const int32_t moved = Nav3DUpdatePose();
  if (delta[0] || delta[1] || delta[2] || sCourse != sPrevCourse) sChanged = 1;
  sPrevCourse = sCourse;
  UpdateTextModeAndHMap();
  if (moved) sSteer.settle = 0;
  // 4. Still inside the dataset?
  if (OutWatchRead() > gOutOfDDS.period) {
    // A camera tied to the boat is judged by the boat's position; a free camera, or a boat without
    // a fix, by the camera's.
    if (fix && gNav3D.mode != NAV3D_FREE) {
      int32_t x = 0, y = 0;
      Db3dGetBoatPosition(&x, &y);
      CheckOutOfDDS(I3D_DateLineX(x), y);
    } else {
      TreVec3 eye;
      Tre_GetCameraPosition(&eye);
      CheckOutOfDDS(gDDSorigin[0] + (eye.x >> 3), gDDSorigin[1] - (eye.z >> 3));
    }
    gOutOfDDS.watchStart = static_cast<uint32_t>(NowMs());
    gOutOfDDS.watchAccumulated = 0;
    gOutOfDDS.watchRunning = 1;
  }
  // 5. The refinement hand-off, when the refiner is idle.
  int32_t tilesLoaded = 0, texturesLoaded = 0;
  // The dataset test must come first: the other way round, the token would be taken and never
  // given back. Trying instead of waiting keeps frames coming while the refiner works.
  if (!gDummyDDS && sem_trywait(&gRefinerReadySem) == 0) RefinementHandOff(fix, moved, &tilesLoaded, &texturesLoaded);
  // Tiles the terrain library refused (their files damaged) are told on
  // the status line; a change of the line is drawn at once.
  int32_t refused;
  {
    TerrainHold terrain;
    refused = dam::GetRefusedTileCount();
  }
  const uint32_t nowMs = ut_GetMilliseconds();
  if (refused > sRefusedTiles && !gDummyDDS) StatusLine_DamagedData(gCurrentDDS, nowMs);
  // Stored even when the count falls, so refusals in a newly opened dataset are noticed from its
  // own count.
  sRefusedTiles = refused;
  char line[sizeof sStatusLine] = "";
  StatusLine_Text(nowMs, 0, line, sizeof line);
  if (std::strcmp(line, sStatusLine) != 0) {
    std::snprintf(sStatusLine, sizeof sStatusLine, "%s", line);
    sChanged = 1;
  }
  // 6. A frame, once the window has shown the previous one.
  int32_t drawn = 0;
  // If the window is not ready, sChanged stays set and the change is drawn in a later pass.
  if (WindowUpdated() && (moved || sChanged || sFirstFrame || texturesLoaded || tilesLoaded)) {
    pthread_mutex_lock(&g3dFrameBuffer.mutex);
    RendererPerFrameOps(fix);
    // Cleared while the mutex is still held, after drawing, so no new frame is drawn until the
    // window sets it again.
    std::atomic_ref<int32_t>(g3dFrameBuffer.windowUpdated).store(0);
    pthread_mutex_unlock(&g3dFrameBuffer.mutex);
    gDbgVertexCount = gRendererVertexCount;
    ++gMain3dFrames;
    ut_CopyOnScreen(0);
    FramePerSec();
    sChanged = 0;
    sFirstFrame = 0;
    drawn = 1;
  }
  return drawn;
}

void Main3d_WaitParked(void)
{
  // Blocks until the drawing thread waits for a start. The flag is checked again after each
  // wake-up, as a condition wait may end without cause.
  pthread_mutex_lock(&sParkedLock);
  while (!sParked) pthread_cond_wait(&sParkedCond, &sParkedLock);
  pthread_mutex_unlock(&sParkedLock);
}

void *main3d(void *)
{
  WaitForStart();
  ut_PrintError(0, 0, 0, "\n *** MAIN3D ***\n");
  sMainLoop = 1;
  gFpsTimer.Restart();
  gFpsLastTime = gFpsTimer.Read();
  sZValueTimer.Restart();
  sLastTextureUpdate = NowMs();
  while (sMainLoop) {
    const int64_t passStart = NowMs();
    Main3d_Pass();
    if (sPacing.load())
      Pace(passStart);
    else
      sched_yield();
    sLoopWatch.Stop();
    // A stop is looked for only between passes, so a pass is never cut short. Stop3d runs before
    // the thread is marked parked, so a caller woken by that mark finds the clean-up done.
    if (sem_trywait(&gMain3DSwitchSem) == 0) {
      Stop3d();
      WaitForStart();
    }
  }
  return nullptr;
}
