// The 3D view's software rasteriser: one global instance that draws into a
// 16-bit RGB565 frame buffer with a 32-bit depth buffer.
//
// Everything that runs per vertex or per pixel is integer fixed point:
//   Q9  (512 = 1.0)      sine and cosine tables, rotation matrices, unit
//                        normals, the light direction, the diffuse factor;
//   Q18 (0x40000 = 1.0)  per-vertex and per-pixel shade;
//   angles               8192 units per turn;
//   depth-buffer words   3 x (-z in camera space), 0xFFFFFFFF empty.
// Divisions are replaced by the reciprocal table gInv16 and the bit-length
// table gLog2 (Float16_Divide).
//
// Functions return 1 for success and 0 for failure. The library is not
// reentrant: one caller at a time (the 3D view serialises its drawing and
// its resizing with the lock of its frame buffer).
//
// Use:
//   Tre_LibInit(0, 480, 234, 20000, 60000, 180000);
//   Tre_BindFrameBuffer(pixels);
//   Tre_SetCameraNearPlane(400);
//   Tre_SetFOV(40.0f);
//   Tre_ClearBuffer(3);
//   ...
//   Tre_LibShutDown();
#pragma once

#include <cstdint>

// ---- Small shared types --------------------------------------------------

struct TreVec3 {
  int32_t x, y, z;
};

struct TreTexCoord {
  int32_t u, v;  // 0 to 0xFFFF spans the texture; u along a row, v down
};

// Four indices into gVertexBuffer in drawing order; the fourth is -1 for a
// triangle.
struct TreQuadIdx {
  int32_t idx[4];
};

// A normalised 16-bit mantissa (0x8000 to 0xFFFF) and an exponent: the
// value is mantissa x 2^exponent.
struct Float16 {
  uint32_t mantissa;
  int32_t exponent;
};

// One end of a filled span: texture coordinates in Q27, shade in Q18 and
// camera z x 128.
struct TreRowEnd {
  int32_t u, v, shade, z;
};

// A texture; the library only reads it. Triangles address texels with a row
// stride of 2^widthBits (power-of-two sides); sprites use the true width.
struct TreTexture {
  int32_t width, height;          // each at most 4096
  int32_t widthBits, heightBits;  // floor(log2(side))
  uint16_t *texels;               // width x height RGB565 words, row by row
  uint8_t *mask;                  // width x height bytes, nonzero opaque; or none
};

static_assert(sizeof(TreVec3) == 12 && sizeof(TreTexCoord) == 8);
static_assert(sizeof(TreQuadIdx) == 16 && sizeof(TreRowEnd) == 16);
static_assert(sizeof(Float16) == 8);

// ---- Library state ---------------------------------------------------------

struct TreLibState {
  uint16_t color;       // flat polygons, wireframes, lines
  uint16_t bkgColor;    // Tre_ClearBuffer
  TreTexture *texture;  // current texture or none
  int32_t flipTexY;     // nonzero mirrors v of submitted coordinates
  uint16_t renderMode;  // bit 0 wireframe, bit 1 fill
  uint16_t modeFlags;   // bit 0 texture on, bit 1 shading on
  TreVec3 lightDir;     // Q9, the direction the light travels, world space
  int32_t ambient;      // Q18
  int32_t diffuse;      // Q9, 1 - ambient
  int32_t lineChunk;    // pixels per depth step of 3D lines
  int32_t lineChunkLog2;
};

struct TreFrameBuffer {
  int32_t width, height;      // drawing size, at most the maxima
  uint16_t own;               // 1: the library allocated the pixels
  uint16_t *pixels;           // row stride = width
  int32_t firstRow, lastRow;  // dirty rows of the polygon being filled
  int32_t *leftX, *rightX;    // per row; idle values max width and -1
  TreRowEnd *leftEnd, *rightEnd;
};

enum {
  TRE_RENDER_WIREFRAME = 1,
  TRE_RENDER_FILL = 2,
  TRE_MODE_TEXTURE = 1,
  TRE_MODE_SHADING = 2,
  TRE_CLEAR_PIXELS = 1,
  TRE_CLEAR_DEPTH = 2,
  TRE_SPACE_CAMERA = 1,
  TRE_SPACE_WORLD = 2,
};

constexpr int32_t TRE_FULL_SHADE = 0x40000;  // Q18 1.0
constexpr int32_t TRE_MAX_TEXTURE_SIDE = 4096;
constexpr int32_t TRE_Z_BOUND = 4194304;  // depths Tre_ScreenToWorld takes

// ---- Tables (sine and cosine built by Tre_LibInit, then constant; the bit
// lengths and reciprocals worked out at compile time) ------------------------

extern int32_t gSin[1024];
extern int32_t gCos[1024];
extern const uint8_t (&gLog2)[65536];
extern const Float16 (&gInv16)[65536];

// The table index of an angle: the angle rounded to 1/1024 of a turn.
inline int32_t Tre_AngleIndex(int32_t angle) { return (((angle >> 2) + 1) >> 1) & 1023; }

void Tre_InitSinCosTable(void);
void Float16_Init(void);

// |x| / d with the sign of x, through the tables, plus extraBits fraction
// bits (the quotient times 2^extraBits); truncated towards zero, never above
// the true quotient. d = 0 gives 0.
int32_t Float16_Divide(int32_t x, uint32_t d, int32_t extraBits);

// ---- Global records and working buffers -----------------------------------

extern TreLibState gTreLibState;
extern TreFrameBuffer gFrameBuffer;

extern int32_t gTreMaxFBufferWidth, gTreMaxFBufferHeight;
extern int32_t gTreMaxTriangles, gTreMaxVertices, gTreMaxIndices;

extern uint32_t *gZBuffer;      // max width x max height
extern TreVec3 *gVertexBuffer;  // working vertices
extern int32_t gVertexCount;
extern int32_t *gShadeBuffer;       // Q18 per working vertex
extern TreQuadIdx *gQuadIdxBuffer;  // near-clipped polygons
extern int32_t gQuadIdxCount;
extern TreVec3 *gUserVertBuffer;
extern int32_t gUserVertCount;
extern TreVec3 *gUserNormBuffer;
extern int32_t gUserNormCount;
extern TreTexCoord *gUserTextCoordBuffer;
extern int32_t gUserTextCoordCount;
extern int32_t *gUserIdxBuffer;
extern int32_t gUserIdxCount;

// ---- Lifecycle -------------------------------------------------------------

// Allocates every buffer for the given capacities (own = 1: the pixels too),
// resets the state and the camera and builds the tables. 0 when an
// allocation fails or a capacity is negative.
int32_t Tre_LibInit(uint16_t own, int32_t maxWidth, int32_t maxHeight, int32_t maxTriangles, int32_t maxVertices,
                    int32_t maxIndices);
// Frees every buffer (the pixels only when owned); counts to 0.
void Tre_LibShutDown(void);
// The state record to its defaults, all but the render mode.
void Tre_LibStateInit(void);

// ---- Frame buffer ----------------------------------------------------------

// Binds the caller's pixels; ignored when the library owns its pixels.
void Tre_BindFrameBuffer(uint16_t *pixels);
uint16_t *Tre_GetFrameBufferPtr(void);
// 0 (nothing changes) beyond the maxima or for a negative side; else sets
// the drawing size, recomputes the focal length and returns 1.
int32_t Tre_SetFrameBufferDim(int32_t width, int32_t height);
// 1 pixels to the background colour, 2 depths to empty, 3 both, over the
// drawing size; other kinds nothing.
void Tre_ClearBuffer(int32_t kind);
// The camera depth stored at (x, y); no range check.
uint32_t Tre_GetZValue(int32_t x, int32_t y);
// The point under pixel (x, y) at a camera depth, in camera space (1) or
// world space (2). 0 outside the drawing area, for a depth outside
// 0 .. TRE_Z_BOUND - 1 or another space.
int32_t Tre_ScreenToWorld(int32_t x, int32_t y, int32_t depth, int32_t space, TreVec3 *out);

// ---- Settings ----------------------------------------------------------------

void Tre_SetRenderMode(uint16_t mode);
void Tre_SetColor(uint16_t color);
uint16_t Tre_GetColor(void);
void Tre_SetBkgColor(uint16_t color);
uint16_t Tre_GetBkgColor(void);
uint16_t Tre_RgbToColor(uint8_t r, uint8_t g, uint8_t b);
void Tre_EnableShading(void);
void Tre_DisableShading(void);
void Tre_EnableTexture(void);
void Tre_DisableTexture(void);
int32_t Tre_GetShadingStatus(void);  // 2 when on
int32_t Tre_GetTextureStatus(void);  // 1 when on
void Tre_SetAmbientLight(float a);   // 0 to 1
float Tre_GetAmbientLight(void);
void Tre_SetLightDirection(const TreVec3 *dir);
void Tre_GetLightDirection(TreVec3 *dir);

// ---- Textures ----------------------------------------------------------------

void Tre_SetTexture(TreTexture *texture);
TreTexture *Tre_GetTexture(void);
void Tre_SetFlipTextureCoordY(int32_t flag);
// A record over the caller's texels (and mask); none when a side is 0 or
// above 4096 or the texels are missing. Texels and mask come from malloc:
// Tre_DestroyTexture frees them.
TreTexture *Tre_CreateTexture(uint16_t width, uint16_t height, uint16_t *texels, uint8_t *mask);
void Tre_DestroyTexture(TreTexture *texture, int32_t freeMask);

// ---- Camera ----------------------------------------------------------------------
// Looks along -z of its own space, +y up, +x right. Pitch turns about x
// (positive looks towards +y), yaw about y (positive turns -z towards +x).

struct TreCamera {
  float fov;           // vertical, degrees
  int32_t focal;       // pixels: (height / 2) / tan(fov / 2)
  int32_t nearPlane;   // the camera-space z of the near plane (negative)
  int32_t pitch, yaw;  // 0 to 8191
  TreVec3 position;
  int32_t rot[9];  // Q9, row by row
};

// An object transform: out = position + (m x in) >> 9.
struct TreTransform {
  TreVec3 position;
  int32_t m[9];  // Q9, row by row
};

extern TreCamera gTreCamera;

void Tre_InitCamera(void);
void Tre_SetCameraPosition(const TreVec3 *pos);
void Tre_GetCameraPosition(TreVec3 *pos);
void Tre_SetCameraRotation(int32_t pitch, int32_t yaw);
void Tre_GetCameraRotation(int32_t *pitch, int32_t *yaw);
void Tre_GetCameraRotMatrix(int32_t matrix[9]);
void Tre_GetViewDirection(TreVec3 *dir);  // Q9, world space
void Tre_CameraPointAt(const TreVec3 *target);
void Tre_SetCameraNearPlane(int32_t distance);
int32_t Tre_GetCameraNearPlane(void);
void Tre_SetFOV(float degrees);
float Tre_GetFOV(void);
void Tre_ComputeScreeDist(void);

// ---- Transforms and shading ------------------------------------------------

// min(n, gTreMaxVertices) world points into gVertexBuffer from index 0;
// gVertexCount becomes that number.
void Tre_WorldToCameraArray(const TreVec3 *points, int32_t n);
void Tre_WorldToCamera(const TreVec3 *in, TreVec3 *out);
// Projects the working vertices in place to pixel x, y, keeping camera z;
// vertices behind the near plane are left unchanged.
void Tre_ProjectOnScreen(void);
// The point through working vertex 0, projected; for a point behind the
// near plane the result is its camera x, y (callers compare depth).
void Tre_GetScreenCoord(const TreVec3 *world, int32_t xy[2]);
void Tre_GetScreenCoordi(const TreVec3 *units, int32_t xy[2]);  // units x 8

void Tre_SetTransformPosition(TreTransform *t, const TreVec3 *pos);
// Rotation about x by a1, then about y by a2.
void Tre_SetTransformRotation(TreTransform *t, int32_t a1, int32_t a2);
// in and out are separate arrays.
void Tre_ApplyTransform(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count);
void Tre_ApplyRotation(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count);
void Tre_ApplyTranslation(const TreTransform *t, const TreVec3 *in, TreVec3 *out, int32_t count);

// Q18 shades of min(n, gTreMaxVertices) vertices into gShadeBuffer from
// their Q9 world normals and the light.
void Tre_CalcVertexShading(const TreVec3 *normals, int32_t n);
// The first min(n, gTreMaxVertices) shades to full intensity.
void Tre_CalcFlatShading(int32_t n);

// ---- Culling and near-plane clipping ------------------------------------------
// From the camera-space vertices of gVertexBuffer (gVertexCount of them) and
// three indices a triangle, at most gTreMaxTriangles triangles: those facing
// the camera (counter-clockwise as it sees them, +y up) and not wholly
// behind the near plane become polygons of gQuadIdxBuffer; clip vertices are
// appended to gVertexBuffer, their texture coordinates and shades written at
// the same index of gUserTextCoordBuffer and gShadeBuffer. A triangle with
// an index outside the vertices is skipped. 0 when the working vertices ran
// out (the polygons are then not to be drawn), else 1.
int32_t Tre_FillPolyBuffer_TxtOff_ShdOff(const int32_t *indices, int32_t triangles);
int32_t Tre_FillPolyBuffer_TxtOff_ShdOn(const int32_t *indices, int32_t triangles, const int32_t *shades);
int32_t Tre_FillPolyBuffer_TxtOn_ShdOff(const int32_t *indices, int32_t triangles, const TreTexCoord *coords);
int32_t Tre_FillPolyBuffer_TxtOn_ShdOn(const int32_t *indices, int32_t triangles, const TreTexCoord *coords,
                                       const int32_t *shades);

// ---- Screen-space clipping and wireframe -------------------------------------

// One end of a screen-space edge: pixel x, y, camera z (negative), texture
// coordinate (0 to 0xFFFF) and Q18 shade. Fields a variant does not carry
// are undefined.
struct TreEdgePoint {
  int32_t x, y, z, u, v, shade;
};

// The edges of one clipped polygon: count points (twice the edges, at most
// 16) in pairs, each pair one edge lying wholly in the drawing area. The
// edge order carries no meaning.
struct TreEdgeList {
  TreEdgePoint points[16];
  int32_t count;
};

static_assert(sizeof(TreEdgePoint) == 24 && sizeof(TreEdgeList) == 16 * 24 + 4);

// The edges of a projected polygon of gQuadIdxBuffer (three or four working
// vertices) clipped to the drawing area, with z and the shade (ShdOn), the
// texture coordinate (TxtOn) or both. A polygon wholly outside gives count 0.
void Tre_QuadIdxClip_TxtOff_ShdOn(const TreQuadIdx *poly, TreEdgeList *out);
void Tre_QuadIdxClip_TxtOn_ShdOff(const TreQuadIdx *poly, TreEdgeList *out);
void Tre_QuadIdxClip_TxtOn_ShdOn(const TreQuadIdx *poly, TreEdgeList *out);

// Clips the segment (*p0, *p1) to columns 0 to width - 1: 0 when it lies
// wholly left of column 0 or at or right of column width, else 1 with the
// moved ends replaced by points of the function's own storage (valid until
// its next call) and *replacedFirst set when *p0 was replaced. Untextured
// variants halve z and the shade with the position; textured ones compute
// the perspective-correct attributes at the crossing.
int32_t Tre_Line2DXClip_TxtOff_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst);
int32_t Tre_Line2DXClip_TxtOff_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst);
int32_t Tre_Line2DXClip_TxtOn_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst);
int32_t Tre_Line2DXClip_TxtOn_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1, int32_t *replacedFirst);
// The same on rows 0 to height - 1.
int32_t Tre_Line2DYClip_TxtOff_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1);
int32_t Tre_Line2DYClip_TxtOff_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1);
int32_t Tre_Line2DYClip_TxtOn_ShdOff(TreEdgePoint **p0, TreEdgePoint **p1);
int32_t Tre_Line2DYClip_TxtOn_ShdOn(TreEdgePoint **p0, TreEdgePoint **p1);

// The outline of a projected polygon in the current colour, clipped to the
// drawing area, without depth test or depth write.
void Tre_QuadIdxDrawWire(const TreQuadIdx *poly);
// A line from p to q in the current colour, both ends included; pixels
// outside the drawing area are skipped.
void Tre_LineDraw_TxtOff_ShdOff(const TreEdgePoint *p, const TreEdgePoint *q);

// ---- Polygon filling and triangle drawing -------------------------------------

// Fill one projected polygon of gQuadIdxBuffer, depth-tested, writing depth:
// the current colour times the Gouraud shade, the texel, or the texel times
// the shade. Textured fills draw nothing without a current texture.
void Tre_QuadIdxDrawFill_TxtOff_ShdOn(const TreQuadIdx *poly);
void Tre_QuadIdxDrawFill_TxtOn_ShdOff(const TreQuadIdx *poly);
void Tre_QuadIdxDrawFill_TxtOn_ShdOn(const TreQuadIdx *poly);

// Draws k / 3 triangles of world vertices through the whole pipeline in the
// render mode (fill, outline or both) and the mode flags (texture, shading).
// Texture coordinates and normals are optional: without them the previous
// contents of the user buffers are used. 0 with nothing drawn when n or k
// exceed the capacities or the working vertices run out, else 1.
int32_t Tre_DrawTriangles(const TreVec3 *vertices, int32_t n, const TreTexCoord *coords, const TreVec3 *normals,
                          const int32_t *indices, int32_t k);

// ---- 3D lines and billboards ---------------------------------------------------
// They use working vertices 0 and 1 and the user vertex buffer, so they may
// run between triangle draws but not inside one.

// A world segment (points[0] to points[1]) clipped to the near plane and the
// drawing area and depth-tested with perspective-correct depth; 0 when
// nothing of it is drawn. Solid: the current colour, depth written; Solid2:
// two pixels thick; plain: each pixel brightened half-way to white, depth
// not written.
int32_t Tre_Draw3DLine_Solid(const TreVec3 *points);
int32_t Tre_Draw3DLine2_Solid(const TreVec3 *points);
int32_t Tre_Draw3DLine(const TreVec3 *points);
// Camera-space segment clipped to the near plane (on the plane counts as in
// front): 0 when both ends lie behind it; else 1 with the first end the
// nearer one or the point where the segment crosses the plane.
int32_t Tre_Clip3DLine(TreVec3 *first, TreVec3 *second);
// Projected segment, p the end of smaller x (y), clipped to columns (rows)
// 0 to size - 1: 0 when it misses them; else 1 with the moved ends and, for
// each end, the fraction frac / 2^steps of the way from p towards q where
// it now lies (1 and 0 for an end not moved).
int32_t Tre_Line3DClip_X(TreVec3 *p, TreVec3 *q, int64_t frac[2], int32_t steps[2]);
int32_t Tre_Line3DClip_Y(TreVec3 *p, TreVec3 *q, int64_t frac[2], int32_t steps[2]);
// Depth-tested drawers of a projected segment inside the drawing area, with
// one perspective division every line chunk; they return 1.
int32_t Tre_LineDraw_ZBuff(const TreVec3 *first, const TreVec3 *second);
int32_t Tre_LineDraw_ZBuff_Solid(const TreVec3 *first, const TreVec3 *second);
int32_t Tre_LineDraw2_ZBuff_Solid(const TreVec3 *first, const TreVec3 *second);

// The current texture as a screen-aligned sprite centred on a projected
// world point plus (dx, dy), at the point's depth (drawn where that is at
// most the stored depth), key-colour texels transparent. 1 when its
// rectangle reaches the drawing area, else 0 (also behind the near plane or
// without a texture). The sprite never covers the last column or row.
int32_t Tre_DrawBillBoardWithTrasp(int32_t x, int32_t y, int32_t z, uint16_t key, int32_t dx, int32_t dy);
// Scaled by 0.001 to 8 (else 0), nearest texel; transparent where the mask
// is 0. Without a mask every texel (or every texel but the key colour) is
// drawn where the depth is strictly nearer.
int32_t Tre_DrawBillBoard(int32_t x, int32_t y, int32_t z, float scale, int32_t dx, int32_t dy);
int32_t Tre_DrawBillBoardScaledWithTrasp(int32_t x, int32_t y, int32_t z, uint16_t key, float scale, int32_t dx,
                                         int32_t dy);
