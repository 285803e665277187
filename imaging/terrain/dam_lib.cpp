// Library lifecycle, coordinate frames and the camera's public setters.
#include <cmath>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"
#include "kernel/devices/sys_path.h"

namespace dam {

// Starts and stops the library and gives callers access to the one global camera. This flag guards
// against a second start and tells shutdown whether the dataset manager and block cache need
// tearing down. Positions move between three frames: world, dataset (world less the dataset's
// origin) and W3D (dataset times the camera's world scale). The camera keeps its values as
// integers, mostly in eighths, and the setters and getters convert at the border.
int32_t gDamLibInitialised = 0;

// Returns null for a null or empty path as well as for a failed open. The caller closes the file.
FILE *dam_OpenFile(const char *path)
{
  if (path == nullptr || path[0] == '\0') return nullptr;
  return std::fopen(sys_HostPath(path).c_str(), "rb");
}

// Returns 0 if the library is already running, without disturbing it.
int32_t InitDamLib(int32_t loadSize, void *loadMemory, int32_t blockCount, int32_t blockSize, void *blockMemory)
{
  if (blockCount > 32766 || gDamLibInitialised) return 0;
  InitCosSinTables();
  DatasetMgr_DatasetMgr(&gDatasetMgr);
  DamCamera_DamCamera(&gDamCamera);
  // Set before the buffers are made, because ShutDownDamLib skips the manager and the cache while
  // the flag is 0.
  gDamLibInitialised = 1;
  // A failed block cache or a load size of zero undoes the start.
  if (InitBlockCache(blockCount, blockSize, blockMemory) != 0 && loadSize != 0)
    return InitLoadBuffer(loadSize, loadMemory);
  ShutDownDamLib();
  return 0;
}

// May be called when the library is not running: the manager and cache are then skipped. The
// manager is destroyed while the block cache still exists.
void ShutDownDamLib(void)
{
  DamTxl_CloseTxlMgr(&gTxtLinkMgr);
  ReleaseLoadBuffer();
  if (gDamLibInitialised) {
    DatasetMgr_Destructor(&gDatasetMgr);
    gDamLibInitialised = 0;
    ReleaseBlockCache();
  }
}

// ---- Coordinate frames ----------------------------------------------------

void WorldToDataset(double *x, double *y)
{
  *x -= gDatasetMgr.header.originX;
  *y -= gDatasetMgr.header.originY;
}

void DatasetToWorld(double *x, double *y)
{
  *x += gDatasetMgr.header.originX;
  *y += gDatasetMgr.header.originY;
}

// The scale is a fraction of 256: at 512 a dataset value of 100 becomes 200. At exactly 256 the
// values are returned untouched.
void DatasetToW3D(double *x, double *y)
{
  if (gDamCamera.worldScale == 256) return;
  *x *= gDamCamera.worldScale / 256.0;
  *y *= gDamCamera.worldScale / 256.0;
}

void W3DToDataset(double *x, double *y)
{
  if (gDamCamera.worldScale == 256) return;
  *x *= 256.0 / gDamCamera.worldScale;
  *y *= 256.0 / gDamCamera.worldScale;
}

// The origin is in unscaled units, so it must come off before scaling: with origin 1000 and scale
// 512, 1010 becomes 10 and then 20.
void WorldToW3D(double *x, double *y)
{
  WorldToDataset(x, y);
  DatasetToW3D(x, y);
}

// Undoes WorldToW3D in reverse order.
void W3DToWorld(double *x, double *y)
{
  W3DToDataset(x, y);
  DatasetToWorld(x, y);
}

// ---- Camera ---------------------------------------------------------------

void SetCameraPos(float x, float y, float z)
{
  gDamCamera.posX = dam_ToEighths(x);
  gDamCamera.posY = dam_ToEighths(y);
  gDamCamera.posZ = dam_ToEighths(z);
}

void GetCameraPos(float *x, float *y, float *z)
{
  *x = gDamCamera.posX / 8.0f;
  *y = gDamCamera.posY / 8.0f;
  *z = gDamCamera.posZ / 8.0f;
}

// Takes eighths directly, so 8 here equals 1.0 in SetCameraPos.
void SetCameraPos_Fix(int32_t x, int32_t y, int32_t z)
{
  gDamCamera.posX = x;
  gDamCamera.posY = y;
  gDamCamera.posZ = z;
}

void GetCameraPos_Fix(int32_t *x, int32_t *y, int32_t *z)
{
  *x = gDamCamera.posX;
  *y = gDamCamera.posY;
  *z = gDamCamera.posZ;
}

void SetCameraViewDirection(float x, float y, float z) { DamCamera_SetViewDirection(&gDamCamera, x, y, z); }

// Directions are kept in 64ths, not in eighths like positions.
void GetCameraViewDirection(float *x, float *y, float *z)
{
  *x = gDamCamera.dirX / 64.0f;
  *y = gDamCamera.dirY / 64.0f;
  *z = gDamCamera.dirZ / 64.0f;
}

// Angles are full fields of view in degrees. If either is outside 0 to 170, or NaN, the camera
// keeps its earlier values.
void SetFieldOfViewParams(float horizontal, float vertical, int32_t imageWidth)
{
  if (!(horizontal > 0.0f && horizontal < 170.0f && vertical > 0.0f && vertical < 170.0f)) return;
  // Half angles use 512 steps to the circle: a field of 90 degrees gives 45 degrees, or 64 steps.
  gDamCamera.halfH = (int32_t)std::floor(horizontal * 0.5 * 512.0 / 360.0 + 0.5) % 512;
  gDamCamera.halfV = (int32_t)std::floor(vertical * 0.5 * 512.0 / 360.0 + 0.5) % 512;
  // Dividing by 360 instead of 180 halves the angle while turning it into radians. A width of 640
  // at 90 degrees gives about 640, stored as 5120 eighths.
  gDamCamera.projection = dam_ToEighths(imageWidth / std::tan(horizontal * M_PI / 360.0));
}

void SetScreenError(float pixels) { gDamCamera.screenError = dam_ToEighths(pixels); }
float GetScreenError(void) { return gDamCamera.screenError / 8.0f; }

// Values up to 0.1 become 1.0, so zero or a negative factor cannot flatten or invert the terrain.
void SetVerticalExageration(float e) { gDamCamera.exaggeration = dam_ToEighths(e <= 0.1f ? 1.0f : e); }
float GetVerticalExageration(void) { return gDamCamera.exaggeration / 8.0f; }

void SetLightDir(float x, float y, float z) { DamCamera_SetLightDir(&gDamCamera, x, y, z); }

// A limit of zero or less, or NaN, is passed on as 0.
int32_t TileIsInViewFrustum(int32_t tile, float limit)
{
  return DamCamera_TileIsInViewFrustum(&gDamCamera, tile, limit > 0 ? dam_ToEighths(limit) : 0);
}

int32_t GetTilesInViewFrustum(float limit, int32_t out[], int32_t max)
{
  return DamCamera_GetTilesInViewFrustum(&gDamCamera, limit > 0 ? dam_ToEighths(limit) : 0, out, max);
}

}  // namespace dam
