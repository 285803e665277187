// The image toolkit's state: creation, release and settings.
#include "imaging/toolkit/iit_toolkit.h"

#include <cstdio>

#include "imaging/transform/itl_image.h"

// Keeps the toolkit's working state and the calls that create, change and release it. Creation
// allocates the load buffer and then the tile caches, and a failure at either step leaves neither.
// The interpolation method and the threshold are separate from that cycle: a shutdown does not
// reset them.
uint8_t *gIITLoadBuffer = nullptr;
int32_t gIITLoadBufferSize = 0;
int32_t gIITInterpMethod = ITL_NEAREST;
float gIITResamplingThresh = 0.65f;

int32_t iitInitToolkit(int32_t bufferSize, int32_t cacheCount, const int32_t *sides, const int32_t *slots)
{
  if (gIITLoadBuffer != nullptr || gTileCacheArr != nullptr) iitShutdown();
  itlInit();
  gIITLoadBuffer = bufferSize > 0 ? static_cast<uint8_t *>(itlMalloc((size_t)bufferSize)) : nullptr;
  // A bufferSize of 0 or less also ends here with -1.
  if (gIITLoadBuffer == nullptr) {
    ReleaseAllTileCaches();
    return -1;
  }
  gIITLoadBufferSize = bufferSize;
  const int32_t st = InitTileCaches(sides, slots, cacheCount);
  if (st != 0) {
    // The caller carries on without the toolkit: release the buffer too.
    iitShutdown();
    return st;
  }
  return 0;
}

void iitShutdown(void)
{
  itlFree(gIITLoadBuffer);
  gIITLoadBuffer = nullptr;
  gIITLoadBufferSize = 0;
  ReleaseAllTileCaches();
}

int32_t iitSetInterpolationMethod(int32_t method)
{
  const int32_t previous = gIITInterpMethod;
  if (method == ITL_NEAREST || method == ITL_BILINEAR) gIITInterpMethod = method;
  return previous;
}

float iitSetResamplingThreshold(float threshold)
{
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(threshold >= 1.0f && threshold <= 2.0f)) return -1.0f;
  // The stored value is half the threshold: the initial 0.65 is reported as 1.3.
  const float previous = gIITResamplingThresh * 2.0f;
  gIITResamplingThresh = threshold / 2.0f;
  return previous;
}

int32_t iitEmptyCache(int32_t side)
{
  TileCache *cache = iitCacheBySide(side);
  if (cache == nullptr) return -8;
  EmptyCache(cache);
  return 0;
}

int32_t iitResizeCache(int32_t side, int32_t slotCount)
{
  TileCache *cache = iitCacheBySide(side);
  if (cache == nullptr) return -8;
  return ResizeCache(cache, slotCount);
}

QMX_Status InitializeIIToolkit(void)
{
  static const int32_t kSides[4] = {256, 128, 64, 32};
  static const int32_t kSlots[4] = {14, 16, 32, 64};
  if (iitInitToolkit(0x300000, 4, kSides, kSlots) != 0) {
    std::printf("\n\r IIT initialize error \n\r");
    std::fflush(stdout);
    // Leaves before bilinear is selected, so the interpolation method keeps its earlier value.
    return QMX_SUCCESS;
  }
  itlInit();
  iitSetInterpolationMethod(ITL_BILINEAR);
  return QMX_SUCCESS;
}

QMX_Status ShutdownIIT(void)
{
  iitShutdown();
  return QMX_SUCCESS;
}
