// The dataset list, dataset switching and the texture link index.
#include "view3d/datasets/dds_list.h"

#include <cstdio>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/render/renderer.h"
#include "view3d/render/status_line.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"
#include "view3d/tiles/txt_cache.h"

// Holds the dataset names and their rectangles, finds a dataset covering a position and switches
// the terrain library to it. After InitDdsmgr, names go into the slots from GetDdsnameList,
// UpdateDdsRects reads their rectangles, and LookForValidDds opens candidates until one has a tile
// at the point. Terrain library calls run under a TerrainHold, and geometry is emptied only with
// gRefinerReadySem taken. Where both are needed, the semaphore comes first; keep that order to
// avoid a deadlock.
char sDdsNameMatrix[DDS_MAX][DDS_NAME_SIZE];
char *sDdsNameList[DDS_MAX];
int32_t sDdsCount = 0;
DdsRect sDdsmgrRectList[DDS_MAX];
int32_t gDummyDDS = 0;
int32_t gTextureLinkFileOpen = 0;
pthread_mutex_t gOperationLinkFileMutex = PTHREAD_MUTEX_INITIALIZER;
// Taken when a link file is opened and posted when it is closed. Unlike a mutex, a semaphore may
// be posted by a thread other than the one that took it.
sem_t gTextureLinkFileMutex;

namespace {

bool sDdsmgrReady = false;

void report(unsigned level, int32_t error, const char *format, const char *text, long value = 0)
{
  char line[I3D_PATH_SIZE + 128];
  std::snprintf(line, sizeof line, format, text, value);
  ut_PrintError(0, level, error, line);
}

// A path that does not fit is left empty: no file is opened by a cut one.
void buildPath(char *out, const char *name, const char *ext)
{
  // snprintf returns the length it needed, so a result of I3D_PATH_SIZE or more means the path was
  // cut.
  const int n = std::snprintf(out, I3D_PATH_SIZE, "%s%s%s%s", gBasePath, "/", name, ext);
  if (n < 0 || n >= I3D_PATH_SIZE) out[0] = '\0';
}

void setTileFolder(void)
{
  char folder[I3D_PATH_SIZE];
  const int n = std::snprintf(folder, sizeof folder, "%s%s%s%s", gBasePath, "/", "3D", "/");
  if (n < 0 || n >= I3D_PATH_SIZE) folder[0] = '\0';
  dam::SetDataPath(folder);
}

// x moved across the date line for a dataset of the given type.
double dateLineX(double x, int32_t type)
{
  // A type 360 dataset reaches past the eastern half-world line, so x = -100 becomes
  // I3D_WORLD_WIDTH - 100 to be comparable with its extents. Type -360 mirrors this.
  if (type == 360 && x < 0) return x + I3D_WORLD_WIDTH;
  if (type == -360 && x > 0) return x - I3D_WORLD_WIDTH;
  return x;
}

int32_t openDatasetType(void)
{
  // The caller holds the terrain lock and has checked that a dataset is open.
  dam::DamRect r;
  dam::GetDatasetExtents(&r);
  return DdsTypeOf(r.x0, r.x1);
}

// Whether the open dataset has a tile under the 1 m square at (x, y);
// the caller holds the terrain lock.
int32_t tileAt(double x, double y)
{
  if (!dam::DatasetIsOpen()) return 0;
  const double xx = dateLineX(x, gDatasetType);
  const dam::DamRect r = {xx, y, xx + 1.0, y + 1.0};
  int32_t tile;
  // Room for one tile is enough, as only its existence matters.
  return dam::GetTilesInRect(&r, 0, &tile, 1) > 0 ? 1 : 0;
}

void emptyGeometry(void)
{
  // sem_wait also returns when a signal interrupts it; without the retry the buffers could be
  // emptied while the refiner uses them.
  while (sem_wait(&gRefinerReadySem) != 0) {}
  GeoBuffer_EmptyHalves();
  sem_post(&gRefinerReadySem);
}

}  // namespace

int32_t DdsTypeOf(double x0, double x1)
{
  if (x1 > DDS_HALF_WORLD) return 360;
  if (x0 < -DDS_HALF_WORLD) return -360;
  return 0;
}

void InitDdsmgr(void)
{
  // The mutex and semaphore are set up once only, since initialising them again while in use is
  // undefined.
  if (!sDdsmgrReady) {
    pthread_mutex_init(&gOperationLinkFileMutex, nullptr);
    sem_init(&gTextureLinkFileMutex, 0, 1);
    sDdsmgrReady = true;
  }
  gTextureLinkFileOpen = 0;
  for (int32_t i = 0; i < DDS_MAX; ++i) sDdsNameList[i] = sDdsNameMatrix[i];
  ResetDdsmgr();
}

void ResetDdsmgr(void)
{
  std::memset(sDdsNameMatrix, 0, sizeof sDdsNameMatrix);
  std::memset(sDdsmgrRectList, 0, sizeof sDdsmgrRectList);
  sDdsCount = 0;
}

char **GetDdsnameList(void) { return sDdsNameList; }

int32_t M3dGetDatasetBounds(const char *name, double *x0, double *y0, double *x1, double *y1, int32_t adjust)
{
  if (!g3DInitialized) return DDS_ERR_NOT_INIT;
  char path[I3D_PATH_SIZE];
  buildPath(path, name, ".dds");
  dam::DamRect r;
  int32_t ok;
  {
    TerrainHold terrain;
    ok = dam::ReadDatasetExtents(path, &r);
  }
  if (!ok) {
    *x0 = *y0 = *x1 = *y1 = 0.0;
    StatusLine_DamagedData(name, ut_GetMilliseconds());
    return DDS_ERR_OPEN;
  }
  if (adjust == 1) {
    // The global serves as scratch here; the block below sets it back from the open dataset, if
    // there is one.
    gDatasetType = DdsTypeOf(r.x0, r.x1);
    if (gDatasetType == 360) {
      // Extents crossing the date line come back with x1 below x0: an x1 of DDS_HALF_WORLD + 5000
      // loses a world width, while an x0 short of the line stays.
      if (r.x1 > DDS_HALF_WORLD) r.x1 -= I3D_WORLD_WIDTH;
      if (r.x0 > DDS_HALF_WORLD) r.x0 -= I3D_WORLD_WIDTH;
    } else if (gDatasetType == -360) {
      if (r.x1 < -DDS_HALF_WORLD) r.x1 += I3D_WORLD_WIDTH;
      if (r.x0 < -DDS_HALF_WORLD) r.x0 += I3D_WORLD_WIDTH;
    }
    TerrainHold terrain;
    if (dam::DatasetIsOpen()) gDatasetType = openDatasetType();
  }
  *x0 = r.x0;
  *y0 = r.y0;
  *x1 = r.x1;
  *y1 = r.y1;
  return 0;
}

int32_t UpdateDdsRects(int32_t count)
{
  // Refused before sDdsCount changes, so the former list stays in force.
  if (count > DDS_MAX) return DDS_ERR_TOO_MANY;
  if (count <= 0) return DDS_ERR_NONE;
  sDdsCount = count;
  int32_t read = 0;
  for (int32_t i = 0; i < count; ++i) {
    DdsRect &r = sDdsmgrRectList[i];
    // Adjust 0 keeps the raw extents. LookForValidDds derives the date line type from them, and
    // wrapped ones would lose it.
    r.valid = M3dGetDatasetBounds(sDdsNameList[i], &r.x0, &r.y0, &r.x1, &r.y1, 0) == 0 ? 1 : 0;
    read += r.valid;
  }
  return read > 0 ? 0 : DDS_ERR_NONE;
}

int32_t LookForValidDds(double x, double y, char *name)
{
  char line[96];
  std::snprintf(line, sizeof line, "LookForValidDds at [MM]: %f %f", x, y);
  ut_PrintError(0, 0, 0, line);
  const int32_t remembered = gDatasetType;
  int32_t result = DDS_ERR_NONE;
  bool opened = false;
  for (int32_t i = 0; i < sDdsCount; ++i) {
    const DdsRect &r = sDdsmgrRectList[i];
    gDatasetType = DdsTypeOf(r.x0, r.x1);
    const double xx = dateLineX(x, gDatasetType);
    // Written as a negated whole, so that a NaN coordinate also skips the dataset.
    if (!(r.x0 <= xx && xx <= r.x1 && r.y0 <= y && y <= r.y1)) continue;
    if (M3dOpenDataset(sDdsNameList[i]) != 0) continue;
    opened = true;
    // Written for each dataset opened, so after DDS_ERR_NO_TILE it names the last one tried, which
    // is also the one left open.
    std::snprintf(name, DDS_NAME_SIZE, "%s", sDdsNameList[i]);
    int32_t found;
    {
      TerrainHold terrain;
      found = tileAt(x, y);
    }
    if (found) {
      report(0, 0, "Found a valid dds %s", name);
      return 0;
    }
    result = DDS_ERR_NO_TILE;
  }
  // The type stays that of the dataset left open, if one was opened.
  if (opened) {
    TerrainHold terrain;
    gDatasetType = dam::DatasetIsOpen() ? openDatasetType() : remembered;
  } else if (remembered == 0 || remembered == 360 || remembered == -360) {
    gDatasetType = remembered;
  }
  return result;
}

int32_t M3dIsInDataset(double x, double y)
{
  TerrainHold terrain;
  return tileAt(x, y);
}

int32_t M3dOpenDataset(const char *name)
{
  char path[I3D_PATH_SIZE];
  buildPath(path, name, ".dds");
  bool open;
  {
    // This hold ends before the switch, so the resets and the wait for the refiner run without it.
    TerrainHold terrain;
    open = dam::DatasetIsOpen() != 0;
  }
  if (std::strcmp(name, gCurrentDDS) != 0 || !open) {
    // A switch: the resources of the old dataset go first, then, with the
    // refiner parked, the terrain library changes datasets in one hold.
    if (!gDummyDDS) M3dResetTileAndTxt();
    while (sem_wait(&gRefinerReadySem) != 0) {}
    int32_t ok;
    {
      TerrainHold terrain;
      dam::CloseDataset();
      ok = dam::OpenDataset(path);
      // Set in the same hold as the open, so no other holder of the lock sees the new dataset with
      // the old tile folder.
      if (ok) setTileFolder();
    }
    GeoBuffer_EmptyHalves();
    sem_post(&gRefinerReadySem);
    // The old dataset is closed by now, yet gCurrentDDS still names it. The open test above makes
    // a later call for that name open it again.
    if (!ok) {
      report(1, DDS_ERR_OPEN, "ERR3D M3dOpenDataset: failed opening dataset %s ( #%ld )", path, DDS_ERR_OPEN);
      StatusLine_DamagedData(name, ut_GetMilliseconds());
      return DDS_ERR_OPEN;
    }
    report(0, 0, "M3dOpenDataset: opening dataset %s", path);
    std::snprintf(gCurrentDDS, sizeof gCurrentDDS, "%s", name);
    // Drops whatever was cached between the first reset and the switch.
    M3dResetTileAndTxt();
    TerrainHold terrain;
    TileResMgr_AlignToDataset();
  }
  // Also reached when the dataset was already open: origin, type and signs are renewed on every
  // successful call.
  TerrainHold terrain;
  if (!dam::DatasetIsOpen()) return 0;
  double ox, oy;
  dam::GetDatasetOrigin(&ox, &oy);
  gDDSorigin[0] = static_cast<int32_t>(ox);
  gDDSorigin[1] = static_cast<int32_t>(oy);
  gDatasetType = openDatasetType();
  ResetNavSigns();
  SetNavSignsOrigin(gDDSorigin[0], gDDSorigin[1]);
  return 0;
}

void M3dOpenDummyDataset(void)
{
  M3dCloseDataset();
  ut_PrintError(0, 1, 0, "* Opening DUMMY dataset *\n");
  {
    TerrainHold terrain;
    setTileFolder();
  }
  // Any real dataset name now differs from the current one, so the next M3dOpenDataset does a full
  // switch.
  std::snprintf(gCurrentDDS, sizeof gCurrentDDS, "%s", "DUMMY");
  M3dResetTileAndTxt();
  {
    TerrainHold terrain;
    TileResMgr_AlignToDataset();
  }
  emptyGeometry();
  // With no dataset to supply an origin, the boat's position serves as one, and its x alone
  // decides the type.
  Db3dGetBoatPosition(&gDDSorigin[0], &gDDSorigin[1]);
  gGpsIcon.depthLine = GPS_ICON_NO_LINE;
  gDatasetType = DdsTypeOf(gDDSorigin[0], gDDSorigin[0]);
  ResetNavSigns();
  SetNavSignsOrigin(gDDSorigin[0], gDDSorigin[1]);
}

void M3dCloseDataset(void)
{
  // In dummy mode this does nothing, so callers cannot count on it to clear the caches.
  if (gDummyDDS) return;
  M3dResetTileAndTxt();
  while (sem_wait(&gRefinerReadySem) != 0) {}
  {
    TerrainHold terrain;
    dam::CloseDataset();
  }
  GeoBuffer_EmptyHalves();
  sem_post(&gRefinerReadySem);
}

// Takes gRefinerReadySem through emptyGeometry, so a caller already holding it would wait forever.
void M3dResetTileAndTxt(void)
{
  if (!g3DInitialized) return;
  TileResMgr_Reset();
  ResetAllTileTxtCaches();
  emptyGeometry();
}

int32_t M3dOpenTextureLinkFile(const char *name)
{
  char path[I3D_PATH_SIZE];
  buildPath(path, name, ".d2t");
  pthread_mutex_lock(&gOperationLinkFileMutex);
  if (gTextureLinkFileOpen) {
    TerrainHold terrain;
    dam::CloseTextureLinkFile();  // the semaphore stays held
  } else {
    while (sem_wait(&gTextureLinkFileMutex) != 0) {}
    gTextureLinkFileOpen = 1;
  }
  int32_t ok;
  {
    TerrainHold terrain;
    ok = dam::OpenTextureLinkFile(path);
  }
  // Whether the semaphore was just taken or kept from the former file, a failure gives it back, so
  // flag and semaphore agree that nothing is open.
  if (!ok) {
    report(1, DDS_ERR_LINK_FILE, "ERR3D M3dOpenTextureLinkFile: failure in opening texture link file %s ( #%ld )\n",
           path, DDS_ERR_LINK_FILE);
    gTextureLinkFileOpen = 0;
    sem_post(&gTextureLinkFileMutex);
    pthread_mutex_unlock(&gOperationLinkFileMutex);
    return DDS_ERR_LINK_FILE;
  }
  pthread_mutex_unlock(&gOperationLinkFileMutex);
  return 0;
}

void M3dCloseTextureLinkFile(void)
{
  pthread_mutex_lock(&gOperationLinkFileMutex);
  // Closing without an open file must not post, or the semaphore would rise above 1 and let two
  // holders in.
  if (gTextureLinkFileOpen) {
    {
      TerrainHold terrain;
      dam::CloseTextureLinkFile();
    }
    gTextureLinkFileOpen = 0;
    sem_post(&gTextureLinkFileMutex);
  }
  pthread_mutex_unlock(&gOperationLinkFileMutex);
}
