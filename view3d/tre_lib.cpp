// The rasteriser's single instance: its state record, the frame buffer and
// working buffers, initialisation and shutdown, the settings, clearing and
// the pixel queries.
#include <cstdlib>
#include <cstring>

#include "view3d/tre_raster.h"

// Holds the rasteriser's global records and buffers, which the drawing code reaches directly.
// Tre_LibInit has to run first: it records the capacities, allocates the buffers at their largest
// size and resets the state. No buffer is resized afterwards; Tre_SetFrameBufferDim only picks a
// drawing size within those capacities, and clearing and the pixel queries follow that size. A
// caller that keeps its own pixels binds them before drawing. Settings stay in gTreLibState until
// they are set again, and Tre_LibShutDown releases the buffers.
TreLibState gTreLibState;
TreFrameBuffer gFrameBuffer;

int32_t gTreMaxFBufferWidth, gTreMaxFBufferHeight;
int32_t gTreMaxTriangles, gTreMaxVertices, gTreMaxIndices;

uint32_t *gZBuffer;
TreVec3 *gVertexBuffer;
int32_t gVertexCount;
int32_t *gShadeBuffer;
TreQuadIdx *gQuadIdxBuffer;
int32_t gQuadIdxCount;
TreVec3 *gUserVertBuffer;
int32_t gUserVertCount;
TreVec3 *gUserNormBuffer;
int32_t gUserNormCount;
TreTexCoord *gUserTextCoordBuffer;
int32_t gUserTextCoordCount;
int32_t *gUserIdxBuffer;
int32_t gUserIdxCount;

template <typename T>
static T *Tre_Alloc(int64_t count)
{
  return static_cast<T *>(std::malloc(static_cast<size_t>(count) * sizeof(T)));
}

// Takes the pointer by reference so that the global itself becomes null; a second release then
// reaches free(nullptr), which does nothing.
template <typename T>
static void Tre_Free(T *&p)
{
  std::free(p);
  p = nullptr;
}

static void Tre_FreeFrameBuffer(void)
{
  Tre_Free(gFrameBuffer.leftX);
  Tre_Free(gFrameBuffer.rightX);
  Tre_Free(gFrameBuffer.leftEnd);
  Tre_Free(gFrameBuffer.rightEnd);
  if (gFrameBuffer.own) Tre_Free(gFrameBuffer.pixels);
  // Pixels bound by the caller are only forgotten here, not freed.
  gFrameBuffer.pixels = nullptr;
}

static void Tre_FreeWorkBuffers(void)
{
  Tre_Free(gZBuffer);
  Tre_Free(gVertexBuffer);
  Tre_Free(gShadeBuffer);
  Tre_Free(gQuadIdxBuffer);
}

static void Tre_FreeUserBuffers(void)
{
  Tre_Free(gUserTextCoordBuffer);
  Tre_Free(gUserNormBuffer);
  Tre_Free(gUserVertBuffer);
  Tre_Free(gUserIdxBuffer);
}

static int32_t Tre_AllocFrameBuffer(uint16_t own, int32_t maxW, int32_t maxH)
{
  gFrameBuffer.width = maxW;
  gFrameBuffer.height = maxH;
  gFrameBuffer.own = own;
  gFrameBuffer.pixels = nullptr;
  gFrameBuffer.leftX = Tre_Alloc<int32_t>(maxH);
  gFrameBuffer.rightX = Tre_Alloc<int32_t>(maxH);
  gFrameBuffer.leftEnd = Tre_Alloc<TreRowEnd>(maxH);
  gFrameBuffer.rightEnd = Tre_Alloc<TreRowEnd>(maxH);
  bool ok = gFrameBuffer.leftX && gFrameBuffer.rightX && gFrameBuffer.leftEnd && gFrameBuffer.rightEnd;
  if (own == 1) {
    // The product is formed in 64 bits, since two valid 32-bit sides can overflow 32 bits.
    gFrameBuffer.pixels = Tre_Alloc<uint16_t>(int64_t{maxW} * maxH);
    ok = ok && gFrameBuffer.pixels;
  }
  if (!ok) {
    Tre_FreeFrameBuffer();
    return 0;
  }
  for (int32_t row = 0; row < maxH; row++) {
    // An idle row has its left end beyond the last column and its right end before the first, so
    // it reads as an empty span. The dirty-row range below is empty in the same way.
    gFrameBuffer.leftX[row] = maxW;
    gFrameBuffer.rightX[row] = -1;
  }
  gFrameBuffer.firstRow = maxH;
  gFrameBuffer.lastRow = -1;
  return 1;
}

int32_t Tre_LibInit(uint16_t own, int32_t maxWidth, int32_t maxHeight, int32_t maxTriangles, int32_t maxVertices,
                    int32_t maxIndices)
{
  // Checked before anything is stored, so a rejected call leaves the earlier capacities and
  // buffers as they were.
  if (maxWidth < 0 || maxHeight < 0 || maxTriangles < 0 || maxVertices < 0 || maxIndices < 0) return 0;
  gTreMaxFBufferWidth = maxWidth;
  gTreMaxFBufferHeight = maxHeight;
  gTreMaxTriangles = maxTriangles;
  gTreMaxVertices = maxVertices;
  gTreMaxIndices = maxIndices;

  if (!Tre_AllocFrameBuffer(own, maxWidth, maxHeight)) return 0;

  // Zero-filled by the system, so it takes memory only once a frame clears it.
  gZBuffer = static_cast<uint32_t *>(std::calloc(static_cast<size_t>(int64_t{maxWidth} * maxHeight), sizeof(uint32_t)));
  gVertexBuffer = Tre_Alloc<TreVec3>(maxVertices);
  gShadeBuffer = Tre_Alloc<int32_t>(maxVertices);
  // One entry per triangle is enough, because near clipping turns a triangle into at most one
  // polygon of three or four vertices.
  gQuadIdxBuffer = Tre_Alloc<TreQuadIdx>(maxTriangles);
  gVertexCount = 0;
  gQuadIdxCount = 0;
  if (!gZBuffer || !gVertexBuffer || !gShadeBuffer || !gQuadIdxBuffer) {
    Tre_FreeWorkBuffers();
    return 0;
  }

  // Needs the full vertex capacity: near clipping appends vertices to gVertexBuffer and writes
  // their texture coordinates here at the same index.
  gUserTextCoordBuffer = Tre_Alloc<TreTexCoord>(maxVertices);
  gUserNormBuffer = Tre_Alloc<TreVec3>(maxVertices);
  gUserVertBuffer = Tre_Alloc<TreVec3>(maxVertices);
  gUserIdxBuffer = Tre_Alloc<int32_t>(maxIndices);
  if (!gUserTextCoordBuffer || !gUserNormBuffer || !gUserVertBuffer || !gUserIdxBuffer) {
    Tre_FreeUserBuffers();
    return 0;
  }

  Tre_LibStateInit();
  Tre_InitSinCosTable();
  Tre_InitCamera();
  Float16_Init();
  return 1;
}

void Tre_LibShutDown(void)
{
  Tre_FreeFrameBuffer();
  Tre_FreeWorkBuffers();
  Tre_FreeUserBuffers();
  gVertexCount = gQuadIdxCount = 0;
  gUserVertCount = gUserNormCount = gUserTextCoordCount = gUserIdxCount = 0;
}

void Tre_LibStateInit(void)
{
  gTreLibState.color = 0xFFFF;
  gTreLibState.bkgColor = 0xF000;
  gTreLibState.texture = nullptr;
  gTreLibState.flipTexY = 0;
  gTreLibState.modeFlags = TRE_MODE_SHADING;
  // A unit vector in Q9: 296 x sqrt(3) is about 512. The weights below are 0.2 in Q18 (52429 /
  // 262144) and 0.8 in Q9 (410 / 512).
  gTreLibState.lightDir = {-296, -296, -296};
  gTreLibState.ambient = 52429;
  gTreLibState.diffuse = 410;
  // The two chunk fields must change together, as 8 = 2^3: the line drawer counts pixels with the
  // first and divides by shifting with the second.
  gTreLibState.lineChunk = 8;
  gTreLibState.lineChunkLog2 = 3;
}

void Tre_BindFrameBuffer(uint16_t *pixels)
{
  // Replacing owned pixels would lose the only pointer to them and make shutdown free the caller's
  // memory.
  if (gFrameBuffer.own == 0) gFrameBuffer.pixels = pixels;
}

uint16_t *Tre_GetFrameBufferPtr(void) { return gFrameBuffer.pixels; }

int32_t Tre_SetFrameBufferDim(int32_t width, int32_t height)
{
  if (width < 0 || height < 0 || width > gTreMaxFBufferWidth || height > gTreMaxFBufferHeight) return 0;
  // The width is also the row stride of pixels and depths, so after a change of width the old
  // contents no longer line up and need clearing.
  gFrameBuffer.width = width;
  gFrameBuffer.height = height;
  Tre_ComputeScreeDist();
  return 1;
}

void Tre_ClearBuffer(int32_t kind)
{
  if (kind < 1 || kind > 3) return;
  // Rows follow each other without gaps at the current width, so one run of width x height covers
  // the drawing area.
  size_t count = static_cast<size_t>(gFrameBuffer.width) * static_cast<size_t>(gFrameBuffer.height);
  // A caller that has not bound its pixels yet has nothing to clear.
  if ((kind & TRE_CLEAR_PIXELS) && gFrameBuffer.pixels) {
    uint16_t *p = gFrameBuffer.pixels;
    for (size_t i = 0; i < count; i++) p[i] = gTreLibState.bkgColor;
  }
  // Bytes of 0xFF give words of 0xFFFFFFFF, the largest depth, so that whatever is drawn first
  // passes the "less than" test.
  if ((kind & TRE_CLEAR_DEPTH) && gZBuffer) std::memset(gZBuffer, 0xFF, count * sizeof *gZBuffer);
}

// Depths are stored times three: a camera depth of 1000 is kept as 3000 and comes back as 1000. An
// empty pixel gives 1431655765, not zero.
uint32_t Tre_GetZValue(int32_t x, int32_t y) { return gZBuffer[y * gFrameBuffer.width + x] / 3u; }

// Undoes the projection: the offset from the centre of the drawing area times depth / focal. With
// width 480, focal 200 and depth 1000, column 340 gives (340 - 240) x 1000 / 200 = 500. Rows count
// downwards while camera y points up, hence the reversed difference for y. The point is written
// only on success.
int32_t Tre_ScreenToWorld(int32_t x, int32_t y, int32_t depth, int32_t space, TreVec3 *out)
{
  if (x < 0 || x >= gFrameBuffer.width || y < 0 || y >= gFrameBuffer.height || depth < 0 || depth >= TRE_Z_BOUND)
    return 0;
  // A drawing area one pixel high has no focal length to divide by.
  if ((space != TRE_SPACE_CAMERA && space != TRE_SPACE_WORLD) || gTreCamera.focal == 0) return 0;
  // 64 bits are needed: a depth near TRE_Z_BOUND times an offset of 1000 pixels already exceeds 32
  // bits.
  const int64_t f = gTreCamera.focal;
  const int64_t cx = int64_t{depth} * (x - (gFrameBuffer.width >> 1)) / f;
  const int64_t cy = int64_t{(gFrameBuffer.height >> 1) - y} * depth / f;
  const int64_t cz = -depth;
  if (space == TRE_SPACE_CAMERA) {
    *out = {static_cast<int32_t>(cx), static_cast<int32_t>(cy), static_cast<int32_t>(cz)};
    return 1;
  }
  // The transposed rotation takes the camera axes back to the world's.
  const int32_t *r = gTreCamera.rot;
  const TreVec3 &pos = gTreCamera.position;
  out->x = static_cast<int32_t>(((r[0] * cx + r[3] * cy + r[6] * cz) >> 9) + pos.x);
  out->y = static_cast<int32_t>(((r[1] * cx + r[4] * cy + r[7] * cz) >> 9) + pos.y);
  out->z = static_cast<int32_t>(((r[2] * cx + r[5] * cy + r[8] * cz) >> 9) + pos.z);
  return 1;
}

void Tre_SetRenderMode(uint16_t mode) { gTreLibState.renderMode = mode; }
void Tre_SetColor(uint16_t color) { gTreLibState.color = color; }
uint16_t Tre_GetColor(void) { return gTreLibState.color; }
void Tre_SetBkgColor(uint16_t color) { gTreLibState.bkgColor = color; }
uint16_t Tre_GetBkgColor(void) { return gTreLibState.bkgColor; }

uint16_t Tre_RgbToColor(uint8_t r, uint8_t g, uint8_t b)
{
  // Drops the low bits of each channel to fit 5, 6 and 5 bits: (255, 128, 0) becomes 31, 32, 0 and
  // packs to 0xFC00.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void Tre_EnableShading(void) { gTreLibState.modeFlags |= TRE_MODE_SHADING; }
void Tre_DisableShading(void) { gTreLibState.modeFlags &= static_cast<uint16_t>(~TRE_MODE_SHADING); }
void Tre_EnableTexture(void) { gTreLibState.modeFlags |= TRE_MODE_TEXTURE; }
void Tre_DisableTexture(void) { gTreLibState.modeFlags &= static_cast<uint16_t>(~TRE_MODE_TEXTURE); }
int32_t Tre_GetShadingStatus(void) { return gTreLibState.modeFlags & TRE_MODE_SHADING; }
int32_t Tre_GetTextureStatus(void) { return gTreLibState.modeFlags & TRE_MODE_TEXTURE; }

// Splits full intensity between the two weights, each in its own scale: 0.25 gives 65536 in Q18
// and 384 in Q9. The argument must lie within 0 to 1, or one weight turns negative.
void Tre_SetAmbientLight(float a)
{
  gTreLibState.ambient = static_cast<int32_t>(a * 262144.0f);
  gTreLibState.diffuse = static_cast<int32_t>((1.0f - a) * 512.0f);
}

float Tre_GetAmbientLight(void) { return static_cast<float>(gTreLibState.ambient) / 262144.0f; }

// Stored as given, without normalising, so the caller supplies a Q9 vector of length about 512.
void Tre_SetLightDirection(const TreVec3 *dir) { gTreLibState.lightDir = *dir; }
void Tre_GetLightDirection(TreVec3 *dir) { *dir = gTreLibState.lightDir; }
