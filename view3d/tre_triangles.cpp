// The rasteriser's triangle entry point: the caller's arrays copied into the
// user buffers, then the vertex stage, culling and near-plane clipping,
// projection, and the fill and outline of every polygon.
#include <algorithm>

#include "view3d/tre_raster.h"

namespace {

// Expects the camera-space vertices and polygon list to be complete. Projection runs once for the
// whole list, because polygons share vertices that it rewrites in place.
void Tre_ProjectAndDraw(void (*fill)(const TreQuadIdx *), bool outline)
{
  Tre_ProjectOnScreen();
  if (fill)
    for (int32_t i = 0; i < gQuadIdxCount; i++) fill(&gQuadIdxBuffer[i]);
  // Outlines go on top of every fill.
  if (outline)
    for (int32_t i = 0; i < gQuadIdxCount; i++) Tre_QuadIdxDrawWire(&gQuadIdxBuffer[i]);
}

}  // namespace

int32_t Tre_DrawTriangles(const TreVec3 *vertices, int32_t n, const TreTexCoord *coords, const TreVec3 *normals,
                          const int32_t *indices, int32_t k)
{
  // Counts too large for the buffers are refused before anything is written; zero counts pass.
  if (n < 0 || k < 0 || n > gTreMaxVertices || k > gTreMaxIndices) return 0;
  std::copy_n(vertices, n, gUserVertBuffer);
  gUserVertCount = n;
  std::copy_n(indices, k, gUserIdxBuffer);
  gUserIdxCount = k;
  if (coords) {
    std::copy_n(coords, n, gUserTextCoordBuffer);
    // Flips the copy, not the caller's array: v = 16384 becomes 49151.
    if (gTreLibState.flipTexY)
      for (int32_t i = 0; i < n; i++) gUserTextCoordBuffer[i].v = 0xFFFF - gUserTextCoordBuffer[i].v;
  }
  // Without coords only the count drops to 0; the buffer keeps what it held.
  gUserTextCoordCount = coords ? n : 0;
  if (normals) std::copy_n(normals, n, gUserNormBuffer);
  gUserNormCount = normals ? n : 0;

  // Leftover indices are ignored: k = 8 gives 2 triangles.
  const int32_t triangles = k / 3;
  const uint16_t mode = gTreLibState.renderMode;
  const bool outline = mode & TRE_RENDER_WIREFRAME;
  if (mode & TRE_RENDER_FILL) {
    Tre_WorldToCameraArray(gUserVertBuffer, n);
    const bool texture = gTreLibState.modeFlags & TRE_MODE_TEXTURE;
    const bool shading = gTreLibState.modeFlags & TRE_MODE_SHADING;
    // The untextured fill reads gShadeBuffer even with shading off, so it gets a constant shade;
    // the unshaded textured path needs none.
    if (shading)
      Tre_CalcVertexShading(gUserNormBuffer, n);
    else if (!texture)
      Tre_CalcFlatShading(n);
    // The polygon builder and the fill are chosen as a pair, so that both handle the same vertex
    // attributes.
    int32_t ok;
    void (*fill)(const TreQuadIdx *);
    if (!texture) {
      ok = Tre_FillPolyBuffer_TxtOff_ShdOn(gUserIdxBuffer, triangles, gShadeBuffer);
      fill = Tre_QuadIdxDrawFill_TxtOff_ShdOn;
    } else if (!shading) {
      ok = Tre_FillPolyBuffer_TxtOn_ShdOff(gUserIdxBuffer, triangles, gUserTextCoordBuffer);
      fill = Tre_QuadIdxDrawFill_TxtOn_ShdOff;
    } else {
      ok = Tre_FillPolyBuffer_TxtOn_ShdOn(gUserIdxBuffer, triangles, gUserTextCoordBuffer, gShadeBuffer);
      fill = Tre_QuadIdxDrawFill_TxtOn_ShdOn;
    }
    if (!ok) return 0;
    Tre_ProjectAndDraw(fill, outline);
  } else if (mode == TRE_RENDER_WIREFRAME) {
    Tre_WorldToCameraArray(gUserVertBuffer, n);
    if (!Tre_FillPolyBuffer_TxtOff_ShdOff(gUserIdxBuffer, triangles)) return 0;
    Tre_ProjectAndDraw(nullptr, true);
  }
  // Also reached when the mode asks for neither fill nor plain wireframe: nothing is drawn, yet
  // the result is 1.
  return 1;
}
