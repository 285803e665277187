// The 3D view's interface to the front end.
#include "view3d/i3d_view.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chartdraw/task/drch_split.h"
#include "imaging/terrain/terrain.h"
#include "view3d/render/status_line.h"
#include "imaging/transform/itl_image.h"
#include "kernel/devices/sys_log.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/camera/nav3d.h"
#include "view3d/chartdata/ut_chartdata.h"
#include "view3d/datasets/dds_list.h"
#include "view3d/i3d_config.h"
#include "view3d/interface/hmap.h"
#include "view3d/interface/main3d.h"
#include "view3d/loader/texture_loader.h"
#include "view3d/render/renderer.h"
#include "view3d/route/r3d_route.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"
#include "view3d/tiles/txt_cache.h"

namespace {

// Carries the front end's calls to the threads of the 3D view. I3D_Init reads the configuration,
// carves the texture memory, readies the terrain library and creates the threads; I3D_Start3D
// opens a dataset, places boat and camera, then clears gMain3DIsStopped and wakes the main thread
// through gMain3DSwitchSem, which I3D_Stop3D also posts. Boat, route, texture mode and safety
// values go into shared records under their mutexes, while camera motions and visibility travel as
// events. Starting and posting events need a completed I3D_Init, which g3DInitialized tells.
int32_t sSubtileSide = 8192;

// A fatal report of the 3D module with a number, then the code.
int32_t Fatal(const char *format, int32_t code)
{
  std::snprintf(gMsgStr, sizeof gMsgStr, format, code);
  ut_PrintError(0, 3, code, gMsgStr);
  return code;
}

void Log(int32_t level, const char *text) { ut_PrintError(0, static_cast<unsigned>(level), 0, text); }

int32_t Cfg(int key) { return gConfigData[key].intValue; }
float CfgF(int key) { return gConfigData[key].floatValue; }

// The texture memory handed over at initialisation, carved again at a
// start when the caches are missing.
void *sTxtMemory;
uint32_t sTxtSize;

// The texture caches carved out of the given memory, the world sized by
// them. A failure leaves the view without caches (the 3D page cannot
// open); the program goes on.
int32_t CarveCaches(void *memory, uint32_t size)
{
  int32_t B = 0;
  // Carving comes first because it fills B, which the sizing of the world takes.
  int32_t rc = InitTileTxtCachesFromMemory(static_cast<uint8_t *>(memory), size, &B);
  if (rc == 0) {
    // Half the sub-tile side is widened by 15 per cent and cut to a whole number: 8192 gives 4710.
    rc = TileResMgr_SetupResParam(sSubtileSide, static_cast<int32_t>((sSubtileSide / 2) * 1.15), B);
    // Caches without a world sized for them are given back, so that a failed carving leaves
    // nothing half set up for the next start.
    if (rc != 0) ReleaseAllTileTxtCaches();
  }
  if (rc != 0) {
    sys_Log(SYS_LOG_WARNING, "3D view: %u bytes of texture memory cannot be carved for this configuration (%d)", size,
            rc);
    return I3D_ERR_TEXTURE_MEMORY;
  }
  return 0;
}

// The flag is written both with and without the frame buffer mutex held, so the store itself has
// to be atomic.
void SetWindowUpdated() { std::atomic_ref<int32_t>(g3dFrameBuffer.windowUpdated).store(1); }

// The answer may be out of date as soon as the mutex is released. Code that needs the view to
// remain stopped must hold the mutex itself, as I3D_ReleaseTxtMemory does for its release.
int32_t Stopped()
{
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  const int32_t stopped = gMain3DIsStopped;
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  return stopped;
}

void WaitLinkFile()
{
  // Taking the semaphore and giving it straight back waits for its present holder and reserves
  // nothing. The loop repeats a wait that a signal has interrupted.
  while (sem_wait(&gTextureLinkFileMutex) != 0) {}
  sem_post(&gTextureLinkFileMutex);
}

// The acquire pairs with the release store at the end of I3D_Init: a thread that reads 1 here also
// sees all that the initialisation wrote before it.
int32_t Initialized() { return __atomic_load_n(&g3DInitialized, __ATOMIC_ACQUIRE); }

int32_t Post(int32_t type, int32_t param)
{
  if (!Initialized()) return -1;
  return I3D_PostEvent(type, param);
}

}  // namespace

int32_t I3D_IsInitialized(void) { return Initialized(); }

int32_t I3D_Init(const char *path, void *memory, uint32_t size)
{
  if (Initialized()) {
    ut_PrintError(0, 3, -1, "I3D_Init called twice");
    return -1;
  }
  Log(0, "M3D110v1");
  I3D_SharedInit();
  InitSafetyChartDb();
  Db3dInit();
  FrameBuffer3dInit();
  TerrainLock_Init();
  InitDdsmgr();
  if (I3D_EventQueueInit() != 0) return Fatal("ERR3D event queue # %d ", -1);

  // The configuration file; a faulty one gives one line and the defaults.
  std::snprintf(gBasePath, sizeof gBasePath, "%s", path ? path : "");
  char file[I3D_PATH_SIZE + 16];
  std::snprintf(file, sizeof file, "%s%s%s", gBasePath, "/", "conf3D.txt");
  char error[256] = "", warnings[I3D_CONFIG_WARNING_SIZE] = "";
  int32_t b = 0;
  // The checks run in turn, each only if the one before passed, so error holds the reason of the
  // first failure for the single log line below.
  bool usable = ReadConfigFile(file, error, sizeof error, warnings, sizeof warnings) == 0;
  // Sub-tiles and texture levels the texture memory cannot hold are
  // refused here, not when the caches are carved.
  if (usable && memory != nullptr) usable = TileResMgr_ConfigFits(size, error, sizeof error) == 0;
  if (usable && TileResMgr_ConfigSubtile(&sSubtileSide, &b) != 0) {
    std::snprintf(error, sizeof error, "TILESIZE %d gives no sub-tile", Cfg(CFG_TILESIZE));
    usable = false;
  }
  if (!usable) {
    const size_t n = std::strlen(error);
    // Drops a closing newline, so that the reason and the words after it stay on one line; the
    // test of n covers an empty reason.
    if (n > 0 && error[n - 1] == '\n') error[n - 1] = '\0';
    sys_Log(SYS_LOG_WARNING, "3D configuration %s: %s; the defaults are used", file, error);
    I3D_ConfigDefaults();
    // The sub-tile side is worked out again, because the values from the refused configuration no
    // longer match the defaults.
    TileResMgr_ConfigSubtile(&sSubtileSide, &b);
  }
  if (warnings[0] != '\0') Log(0, warnings);

  itlInit();
  char txtPath[I3D_PATH_SIZE + 16];
  std::snprintf(txtPath, sizeof txtPath, "%s%s%s", gBasePath, "/", "Topdown");
  const char *names[5] = {gConfigData[CFG_RES1].stringValue, gConfigData[CFG_RES2].stringValue,
                          gConfigData[CFG_RES3].stringValue, gConfigData[CFG_RES4].stringValue, ""};
  TileResMgr_Init(sSubtileSide, b, txtPath, "g1", Cfg(CFG_TEXTUREINFOLDERS), Cfg(CFG_TEXTURELEVELS), names,
                  Cfg(CFG_USE_TPG));
  sTxtMemory = memory;
  sTxtSize = size;
  // Without caches the view still starts its threads; each start tries
  // the carving again and refuses to open while it fails.
  if (memory != nullptr) CarveCaches(memory, size);
  // The buffer is sized by the list capacity, so it comes after the carving; I3D_Start3D repeats
  // the call when it carves later.
  int32_t rc = GeoBuffer_Init(gTileResMgr.listCapacity);
  if (rc != 0) return Fatal("ERR3D GeoBuffer_Init # %d ", rc);
  if ((rc = RendererInit()) != 0) return Fatal("ERR3D RendererInit # %d ", rc);

  gCurrentDDS[0] = '\0';
  {
    TerrainHold terrain;
    rc = dam::InitDamLib(0x300000, nullptr, 2000, 4096, nullptr);
  }
  // The terrain library answers 1 for success, unlike the 0 of the view's own calls, so its result
  // is not passed on as an error code.
  if (rc != 1) return Fatal("ERR3D InitDamLib failed # %d ", -1);
  {
    // fov is the vertical angle. The horizontal one is scaled by the sides of the frame: 39
    // degrees at 480 x 234 gives 80.
    const float fov = g3dFrameBuffer.fov;
    TerrainHold terrain;
    // The same margin as the loop gives after a resize.
    dam::SetFieldOfViewParams(fov * g3dFrameBuffer.width / g3dFrameBuffer.height, fov + 4.0f, g3dFrameBuffer.width);
    dam::SetVerticalExageration(CfgF(CFG_VERTICALEXG));
  }

  GpsIconInit(&gGpsIcon);
  InitNav3D();
  const float speed = CfgF(CFG_MIN_SPEED), step = CfgF(CFG_MIN_STEP);
  SetNav3DSpeedBounds(speed, speed, speed, step, step, step, CfgF(CFG_MIN_ZOOMSPEED), 0, CfgF(CFG_MIN_SPEED_HEIGHT),
                      CfgF(CFG_2X_SPEED_HEIGHT));
  SetNav3DMaxHeight(CfgF(CFG_MAX_HEIGHT));
  SetNav3DMinHeight(CfgF(CFG_MIN_HEIGHT));
  std::snprintf(gMsgStr, sizeof gMsgStr,
                "\t\tMIN_SPEED_HEIGHT %.2f - 2X_SPEED_HEIGHT %.2f - MAX_HEIGHT %.2f - MIN_HEIGHT %.2f",
                CfgF(CFG_MIN_SPEED_HEIGHT), CfgF(CFG_2X_SPEED_HEIGHT), CfgF(CFG_MAX_HEIGHT), CfgF(CFG_MIN_HEIGHT));
  Log(0, gMsgStr);

  // Cleared first, because LoadSimpleHmap returns at once when mode 1 is already recorded. Without
  // the dynamic map it stays 0, so the first map asked for later is built.
  gLastTextMode = 0;
  if (Cfg(CFG_DYNAMICMAP)) {
    if ((rc = LoadSimpleHmap()) != 0) return Fatal("ERR3D LoadHeightMap failed # %d ", rc);
    gLastTextMode = 1;
    gTileResMgr.embeddedKind = 3;
  } else {
    gTileResMgr.embeddedKind = 0;
  }
  InitNavSigns(sSubtileSide / 8, CfgF(CFG_ANNOTRANGE));

  InitPriority3d();
  Main3d_Restart();
  if ((rc = mtThread_Create(&gMain3dTid, 2, 15, main3d, nullptr)) != 0)
    return Fatal("ERR3D mainThread pthread_create failed # %d ", -1);
  if ((rc = Refiner_Init()) != 0) return Fatal("ERR3D RefinerInit # %d ", rc);
  if (mtThread_Create(&gRefinerTid, 2, 15, Refiner_ThreadFunc, nullptr) != 0)
    return Fatal("ERR3D gRefinerTid pthread_create failed # %d ", -1);
  if ((rc = LoaderInit(2, 37)) != 0) return Fatal("ERR3D LoaderInterfaceInit failed # %d ", rc);

  // Set only now, because from here on other threads may post events and start the view, which
  // need the queue and the threads made above.
  __atomic_store_n(&g3DInitialized, 1, __ATOMIC_RELEASE);
  I3D_SetSplitScreenStatus(M3D_IDLE);
  gOutOfDDS = {0, 0, 0, 0, 0, 3000};
  return 0;
}

int32_t I3D_Start3D(void *memory, uint32_t size)
{
  if (!Initialized()) return Fatal("I3D_Init must have been called, before I3D_Start3D %d", -1);

  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  if (gMain3DIsStopped) {
    WaitLinkFile();
    // The main thread finishes its last pass and its stop sequence before
    // the start changes what it uses.
    Main3d_WaitParked();
  }
  // The caches are missing after I3D_ReleaseTxtMemory or a failed carving. Without new memory the
  // block remembered from before is carved again.
  if (!IsTileTxtInitialized()) {
    if (memory == nullptr) {
      memory = sTxtMemory;
      size = sTxtSize;
    }
    if (memory == nullptr) {
      pthread_mutex_unlock(&gMain3DIsStoppedMutex);
      sys_Log(SYS_LOG_WARNING, "3D view: no texture memory was given");
      return I3D_ERR_TEXTURE_MEMORY;
    }
    // The block is remembered before the carving, so a later start without memory tries this one.
    // It must stay valid for as long as the view may use it.
    sTxtMemory = memory;
    sTxtSize = size;
    const int32_t rc = CarveCaches(memory, size);
    if (rc == 0) GeoBuffer_Init(gTileResMgr.listCapacity);
    if (rc != 0) {
      pthread_mutex_unlock(&gMain3DIsStoppedMutex);
      return rc;
    }
  }
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);

  Ss_SetBackgroundStatus(0, 3);

  // Damaged data met before is told again in this opening of the page.
  StatusLine_PageOpened();

  // The datasets of the card, and the one under the boat or the camera.
  uint8_t count = 0;
  ut_Available3DDatasets(GetDdsnameList(), &count, 31);
  std::snprintf(gMsgStr, sizeof gMsgStr, "ut_Available3DDatasets dds count = %d ", count);
  Log(0, gMsgStr);
  char name[DDS_NAME_SIZE] = "";
  int32_t found = UpdateDdsRects(count);
  if (found == 0) {
    // A following camera needs the dataset under the boat, a free one the dataset under its own
    // starting position.
    const double x = gI3D_NavFollow ? gDb3d.boatX : gI3D_NavPosMerc[0];
    const double y = gI3D_NavFollow ? gDb3d.boatY : gI3D_NavPosMerc[1];
    found = LookForValidDds(x, y, name);
  }
  // A search that ends in DDS_ERR_NO_TILE but still filled in a name is accepted: the named
  // dataset is opened in preference to the dummy.
  if (found == 0 || (found == DDS_ERR_NO_TILE && name[0] != '\0')) {
    const int32_t rc = M3dOpenDataset(name);
    if (rc != 0) {
      std::snprintf(gMsgStr, sizeof gMsgStr, "ERR3D I3D_Go3D: failed M3dOpenDataset(%s). #%d ", name, rc);
      ut_PrintError(0, 3, rc, gMsgStr);
      return rc;
    }
    gDummyDDS = 0;
    StatusLine_DatasetShown(name, ut_GetMilliseconds());
    // A link file that cannot be opened is reported at level 1 and the start goes on, whereas a
    // dataset that cannot be opened ends it.
    if (Cfg(CFG_USE_TPG) && M3dOpenTextureLinkFile(name) != 0) {
      std::snprintf(gMsgStr, sizeof gMsgStr, "failed M3dOpenTextureLinkFile(%s). \n", name);
      ut_PrintError(0, 1, DDS_ERR_LINK_FILE, gMsgStr);
    }
    std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_Start3D: Opening %s , because inside a tile of dds", name);
    Log(0, gMsgStr);
    gOutOfDDS.outOfDds = 0;
    ToggleOutOfDDSWindow(0);
  } else {
    std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_Start3D cannot find a valid dds for this pos %d", found);
    Log(0, gMsgStr);
    // With no dataset for the position the view still starts, on the dummy dataset and with the
    // out-of-dataset window switched on.
    M3dOpenDummyDataset();
    gDummyDDS = 1;
    std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_Start3D: Out of dds, opening: %s", gCurrentDDS);
    Log(0, gMsgStr);
    gOutOfDDS.outOfDds = 1;
    ToggleOutOfDDSWindow(1);
  }

  UpdateTextModeAndHMap();

  // The boat on the water (or the ground) under it.
  int32_t bx = 0, by = 0;
  Db3dGetBoatPosition(&bx, &by);
  bx = I3D_DateLineX(bx);
  // World units are eighths of a metre from the dataset's origin, with x to the east and z to the
  // south, hence the swapped subtraction for z. A boat 100 m east and 50 m north of the origin is
  // at x 800, z -400. The subtraction is done in 64 bits because two Mercator values can lie
  // further apart than 32 bits hold.
  gBoatPosition[0] = static_cast<int32_t>((static_cast<int64_t>(bx) - gDDSorigin[0]) * 8);
  // The height stays 0 on the dummy dataset, or when no tile under the boat can be loaded and
  // read.
  gBoatPosition[1] = 0;
  gBoatPosition[2] = static_cast<int32_t>((static_cast<int64_t>(gDDSorigin[1]) - by) * 8);
  if (!gDummyDDS) {
    TerrainHold terrain;
    // A square of one metre at the boat is enough to find the tile under it.
    const dam::DamRect r = {static_cast<double>(bx), static_cast<double>(by), bx + 1.0, by + 1.0};
    int32_t tile = -1;
    float height = 0, depth = 0;
    // The terrain library keeps no count of its loads: a tile that was
    // already loaded (the world of the last run still holds it) stays, or
    // its sub-tiles would stay in the world with no terrain to refine.
    const bool found = dam::GetTilesInRect(&r, 0, &tile, 1) > 0;
    const bool wasLoaded = found && dam::GetTileStatus(tile) == 1;
    if (found && dam::LoadTile(tile) == 1 && dam::GetZValue(bx, by, 0, &height, &depth, nullptr) == 1)
      gBoatPosition[1] = I3D_Round((static_cast<double>(height) + depth) * dam::GetVerticalExageration() * 8.0);
    if (found && !wasLoaded) dam::ReleaseTile(tile);
  }
  int32_t delta[3] = {0, 0, 0};
  GpsIconUpdatePos(gBoatPosition[0], gBoatPosition[1], gBoatPosition[2], Db3dGetCOG(), 1, delta);
  // Turns the compass course, clockwise from north, into an angle counted from east the other way,
  // with 8192 units to a full turn: course 0 gives 2048 and course 90 gives 0.
  SetNav3DGpsIconTransform(&gGpsIcon.transform, I3D_Round((90.0 - gGpsIcon.course) * 1024.0 / 360.0 * 8.0));

  // The camera: following the boat, or free at the start request.
  Nav3DStopMoving();
  if (gI3D_NavFollow) {
    SetNav3DMode(NAV3D_LINKED);
  } else {
    const int32_t x = static_cast<int32_t>((static_cast<int64_t>(gI3D_NavPosMerc[0]) - gDDSorigin[0]) * 8);
    const int32_t z = static_cast<int32_t>((static_cast<int64_t>(gDDSorigin[1]) - gI3D_NavPosMerc[1]) * 8);
    // A free camera starts at twice its minimum height over the requested point.
    SetNav3DPosition(x, 2 * gNav3D.minHeight, z);
    // Rounding comes before the factor of 8, so the heading moves in steps of 1/1024 of a turn: 45
    // degrees gives 128, then 1024.
    SetNav3DOrientation(I3D_Round(gI3D_NavHeadNorth * 1024.0 / 360.0) * 8, 7800);
    SetNav3DMode(NAV3D_FREE);
  }
  Nav3DUpdatePose();

  // The route is fetched against the origin of the dataset just opened, so this has to follow the
  // opening.
  if (R3DInit() == 0) GetCurrentRoute(gDDSorigin[0], gDDSorigin[1], 1, gGpsIcon.y);

  gOutOfDDS.watchStart = 0;
  gOutOfDDS.watchAccumulated = 0;
  gOutOfDDS.watchRunning = 1;
  SetWindowUpdated();

  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  SetWindowUpdated();
  // The mutex was free during the preparation, so the flag is read again. A view that is already
  // running is not woken a second time.
  if (gMain3DIsStopped) {
    // Priorities are set while the threads still wait; if that fails, the view stays stopped and
    // the code is returned.
    const int32_t rc = Set3dThreadsPriority(g3dModuleStatus);
    if (rc != 0) {
      pthread_mutex_unlock(&gMain3DIsStoppedMutex);
      return rc;
    }
    // The restart and the cleared flag come before the post, so the woken main thread finds the
    // view started.
    Main3d_Restart();
    gMain3DIsStopped = 0;
    sem_post(&gMain3DSwitchSem);
  }
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  return 0;
}

int32_t I3D_Stop3D(void)
{
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  // This only asks for the stop and returns without waiting; the next start waits until the main
  // thread has parked. A repeated stop posts nothing, so no surplus wake-up collects in the
  // semaphore.
  if (!gMain3DIsStopped) {
    // The main thread clears the out-of-dataset notice as it stops.
    gMain3DIsStopped = 1;
    sem_post(&gMain3DSwitchSem);
  }
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  return 0;
}

int32_t I3D_Flush(void)
{
  I3D_Stop3D();
  // Beyond the stop, this waits until the texture link file is no longer in use. Before
  // initialisation there is nothing to wait for.
  if (Initialized()) WaitLinkFile();
  return 0;
}

int32_t I3D_ReleaseTxtMemory(void)
{
  if (!Stopped()) return -30;
  WaitLinkFile();
  // Held for the whole release, so that no start can begin on caches that are going away.
  pthread_mutex_lock(&gMain3DIsStoppedMutex);
  // Tiles and textures are reset while their caches still exist, and only then are the caches
  // released. The next start carves them again.
  M3dResetTileAndTxt();
  ReleaseAllTileTxtCaches();
  pthread_mutex_unlock(&gMain3DIsStoppedMutex);
  return 0;
}

int32_t I3D_SetSplitScreenStatus(int32_t status)
{
  static const char *const kNames[4] = {"3D Module <Foreground>", "3D Module <Background>", "3D Module <Idle>",
                                        "3D Module <NoSplitScreen>"};
  if (status < 0 || status > 3) {
    Log(1, "Error: I3D_SetSplitScreenStatus <Invalid Status>");
    // An invalid status is logged and replaced by the current one, which is then applied again;
    // the caller still gets 0.
    status = __atomic_load_n(&g3dModuleStatus, __ATOMIC_RELAXED);
  } else {
    Log(0, kNames[status]);
    __atomic_store_n(&g3dModuleStatus, status, __ATOMIC_RELAXED);
  }
  // While stopped the threads stay idle; the start applies the status.
  if (Initialized() && !Stopped()) Set3dThreadsPriority(status);
  return 0;
}

int32_t I3D_SetGpsPosition(int32_t x, int32_t y)
{
  // Both coordinates change under one lock, so a reader that takes it cannot see the new x with
  // the old y.
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.boatX = x;
  gDb3d.boatY = y;
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetGpsCOG(float degrees)
{
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.cog = degrees;
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetFixStatus(int32_t valid)
{
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.fixValid = valid ? 1 : 0;
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetRoute(const I3DPoint *points, int32_t count)
{
  // A negative count becomes 0 and a longer route is cut to its first I3D_ROUTE_POINTS points. A
  // null pointer clears the route.
  count = std::clamp(count, 0, I3D_ROUTE_POINTS);
  if (points == nullptr) count = 0;
  pthread_mutex_lock(&gDb3d.mutex);
  for (int32_t i = 0; i < count; ++i) {
    gDb3d.route[i][0] = points[i].x;
    gDb3d.route[i][1] = points[i].y;
  }
  gDb3d.routeCount = count;
  // Raised even when the points are the same as before; the new route is not compared with the old
  // one.
  gDb3d.routeChanged = 1;
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetTargetWaypoint(int32_t index)
{
  std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_SetTargetWaypoint %d", index);
  Log(0, gMsgStr);
  pthread_mutex_lock(&gDb3d.mutex);
  gDb3d.targetWaypoint = index;
  gDb3d.targetChanged = 1;
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetTextureMode(int32_t mode)
{
  std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_SetTextureMode: setting textmode   %d", mode);
  Log(0, gMsgStr);
  if (mode < 1 || mode > 3) mode = 1;
  pthread_mutex_lock(&gDb3d.mutex);
  // Asking for the present mode again raises no flag, which spares a needless change of the colour
  // map.
  if (gDb3d.textureMode != mode) {
    gDb3d.textureMode = mode;
    gDb3d.textureModeChanged = 1;
  }
  pthread_mutex_unlock(&gDb3d.mutex);
  return 0;
}

int32_t I3D_SetSafety(int32_t contour, int32_t displayMode, int32_t depthUnit)
{
  std::snprintf(gMsgStr, sizeof gMsgStr, "I3D_SetSafety: safety, displaymode, depth; %d   %d    %d", contour,
                displayMode, depthUnit);
  Log(0, gMsgStr);
  pthread_mutex_lock(&gSafetyChartDb.mutex);
  // Repeating the same values raises nothing, while a change that has not been taken up yet stays
  // raised.
  if (gSafetyChartDb.changed || gSafetyChartDb.depth != contour || gSafetyChartDb.displayMode != displayMode ||
      gSafetyChartDb.depthUnit != depthUnit)
    gSafetyChartDb.changed = 1;
  gSafetyChartDb.depth = contour;
  gSafetyChartDb.displayMode = displayMode;
  gSafetyChartDb.depthUnit = depthUnit;
  pthread_mutex_unlock(&gSafetyChartDb.mutex);
  Log(0, "exit I3D_SetSafety");
  return 0;
}

int32_t I3D_SetAnnotationsVisible(int32_t on) { return Post(EV3D_ANNOTATIONS, on ? 1 : 0); }
int32_t I3D_SetNavaidsVisible(int32_t on) { return Post(EV3D_NAVAIDS, on ? 1 : 0); }
int32_t I3D_StartMoveCamera(int32_t motion) { return Post(EV3D_START_MOTION, motion); }
int32_t I3D_StopMoveCamera(int32_t motion) { return Post(EV3D_STOP_MOTION, motion); }
int32_t I3D_StepMoveCamera(int32_t motion) { return Post(EV3D_STEP_MOTION, motion); }

int32_t I3D_StopMoving(void)
{
  // The motion flags belong to the main 3D thread: a stop for each motion
  // reaches them before its next move.
  if (!Initialized()) return -1;
  for (int32_t motion = 1; motion <= NAV3D_MOTIONS; ++motion) I3D_PostEvent(EV3D_STOP_MOTION, motion);
  return 0;
}

int32_t I3D_LinkCameraToGps(void)
{
  if (!Initialized()) return -1;
  // Position and course are copied under one lock, so the three values belong together.
  pthread_mutex_lock(&gDb3d.mutex);
  gI3D_NavPosMerc[0] = gDb3d.boatX;
  gI3D_NavPosMerc[1] = gDb3d.boatY;
  gI3D_NavHeadNorth = gDb3d.cog;
  pthread_mutex_unlock(&gDb3d.mutex);
  // The flag makes a later start follow the boat too; the event below is what switches a view that
  // is already running.
  gI3D_NavFollow = 1;
  Log(0, "M3D_CMD_LINK_TO_BOAT");
  return I3D_PostEvent(EV3D_LINK_TO_BOAT, 0);
}

// Any mode other than NAV3D_FREE counts as linked, not just NAV3D_LINKED.
int32_t I3D_IsCameraLinked(void) { return __atomic_load_n(&gNav3D.mode, __ATOMIC_RELAXED) != NAV3D_FREE ? 1 : 0; }

int32_t I3D_SetCameraStartingPose(int32_t x, int32_t y, float heading)
{
  gI3D_NavPosMerc[0] = I3D_DateLineX(x);
  gI3D_NavPosMerc[1] = y;
  gI3D_NavHeadNorth = heading;
  // The pose is used by the next I3D_Start3D, which then starts the camera free. No event is
  // posted, so a running camera does not move.
  gI3D_NavFollow = 0;
  return 0;
}

void I3D_GetCameraPose(int32_t *x, int32_t *y)
{
  *x = *y = 0x7FFFFFFF;
  if (!Initialized() || gCurrentDDS[0] == '\0') return;
  TreVec3 eye;
  // The reverse of the conversion in I3D_Start3D: eighths of a metre back to metres, with z
  // negated because it grows southwards. An eye at x 800, z -400 lies 100 m east and 50 m north of
  // the origin.
  Tre_GetCameraPosition(&eye);
  *x = gDDSorigin[0] + (eye.x >> 3);
  *y = gDDSorigin[1] + (-eye.z >> 3);
}

uint16_t *I3D_LockFramebuffer(void)
{
  // The mutex remains held until I3D_UnlockFramebuffer, and a resize from another thread waits for
  // it, so the copy should be short.
  pthread_mutex_lock(&g3dFrameBuffer.mutex);
  return g3dFrameBuffer.pixels;
}

void I3D_UnlockFramebuffer(void) { pthread_mutex_unlock(&g3dFrameBuffer.mutex); }

int32_t I3D_3DWindowUpdated(void)
{
  SetWindowUpdated();
  return 0;
}

int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t mode)
{
  if (width > I3D_FB_WIDTH || height > I3D_FB_HEIGHT || width < 2 || height < 2) {
    Log(1, "I3D_ResizeFramebuffer invalid width/height");
    return -10;
  }
  pthread_mutex_lock(&g3dFrameBuffer.mutex);
  const int32_t oldW = g3dFrameBuffer.width, oldH = g3dFrameBuffer.height;
  // An unchanged size ends here, without a new focal length, a raised flag or an event, whatever
  // the mode.
  if (width == oldW && height == oldH) {
    pthread_mutex_unlock(&g3dFrameBuffer.mutex);
    return 0;
  }
  float fov = g3dFrameBuffer.fov;
  if (mode == 2) {
    // Mode 2 keeps the horizontal angle: 39 degrees at 480 x 234 is 80 across, so at 240 x 234 the
    // vertical angle becomes 78.
    fov = fov * oldW / oldH * height / width;
  } else if (mode == 3) {
    // Mode 3 keeps the focal length in pixels, so objects keep their size and the angle follows
    // the height: a focal length of 300 and a height of 234 give about 42.6 degrees. Other modes
    // leave the vertical angle alone.
    const double f = g3dFrameBuffer.focal;
    fov = static_cast<float>(2.0 * std::atan(height / (2.0 * f)) * 180.0 / M_PI);
  }
  g3dFrameBuffer.width = width;
  g3dFrameBuffer.height = height;
  g3dFrameBuffer.fov = fov;
  // Worked out from the new height and angle together, so that the two stay consistent for the
  // next resize.
  g3dFrameBuffer.focal = I3D_FocalLength(height, fov);
  g3dFrameBuffer.fovChanged = 1;
  SetWindowUpdated();
  pthread_mutex_unlock(&g3dFrameBuffer.mutex);
  // The rasteriser, the compass and the forward factor belong to the main
  // 3D thread, which applies the new size on this message before it draws.
  Post(EV3D_RESIZED, 0);
  return 0;
}
