// Start-up of the rasteriser for the 3D view and the drawing of one frame.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "kernel/tasks/qmx.h"
#include "view3d/boat/gps_icon.h"
#include "view3d/camera/nav3d.h"
#include "view3d/render/renderer.h"
#include "view3d/render/status_line.h"
#include "view3d/route/r3d_route.h"
#include "view3d/signs/nav_signs.h"
#include "view3d/state/i3d_state.h"
#include "view3d/tiles/tile_res_mgr.h"
#include "view3d/tiles/tile_world.h"

namespace {

constexpr uint16_t kSkyBlue = 0x061D;
constexpr uint16_t kGround = 0x4108;

uint16_t rgb565(int32_t r, int32_t g, int32_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

void fillRows(uint16_t *pixels, int32_t width, int32_t from, int32_t to, uint16_t colour)
{
  for (int32_t r = from; r < to; ++r) std::fill(pixels + r * width, pixels + (r + 1) * width, colour);
}

// Night: each channel at 3/8 of its day value, about the ratio of the
// chart's night scheme to its day scheme.
uint16_t nightColour(uint16_t c)
{
  const int32_t r = (c >> 11) * 3 / 8, g = ((c >> 5) & 0x3F) * 3 / 8, b = (c & 0x1F) * 3 / 8;
  return rgb565(r, g, b);
}

std::atomic<int32_t> gNight{RENDER_DAY};

// The sky, and in RENDER_NIGHT also the terrain, at the night brightness:
// the pixels whose depth stays empty are the sky's.
void dimFrame(int32_t night)
{
  uint16_t *pixels = Tre_GetFrameBufferPtr();
  if (pixels == nullptr) return;
  const int32_t count = gFrameBuffer.width * gFrameBuffer.height;
  for (int32_t i = 0; i < count; ++i)
    if (night == RENDER_NIGHT || gZBuffer[i] == 0xFFFFFFFFu) pixels[i] = nightColour(pixels[i]);
}

}  // namespace

int32_t gRendererVertexCount = 0;

void RendererSetNight(int32_t night) { gNight.store(night); }
uint16_t RendererNightColour(uint16_t colour) { return nightColour(colour); }

int32_t RendererInit(void)
{
  FrameBuffer3dInit();
  if (!Tre_LibInit(0, I3D_FB_WIDTH, I3D_FB_HEIGHT, 20000, 60000, 180000)) return -20;
  Tre_SetFrameBufferDim(I3D_FB_WIDTH, I3D_FB_HEIGHT);
  Tre_SetCameraNearPlane(400);
  Tre_SetBkgColor(kSkyBlue);
  Tre_SetAmbientLight(0.5f);
  Tre_SetFOV(40.0f);
  Tre_BindFrameBuffer(g3dFrameBuffer.pixels);
  Tre_SetRenderMode(TRE_RENDER_FILL);
  // Every frame clears the depth before it draws; the depth buffer stays
  // untouched (zero, nothing passes) until the view first draws.
  Tre_ClearBuffer(TRE_CLEAR_PIXELS);
  Compass3DInit();
  CompassSetFbParms(I3D_FB_WIDTH, I3D_FB_HEIGHT, 40.0f, static_cast<int32_t>(g3dFrameBuffer.focal));
  InitForwardFactor(40.0f);
  return 0;
}

void RendererShutDown(void) { Tre_LibShutDown(); }

int32_t RendererHorizonRow(void)
{
  int32_t rot[9];
  Tre_GetCameraRotMatrix(rot);
  const int64_t half = gFrameBuffer.height / 2;
  const int64_t m21 = rot[7], m11 = rot[4];
  // Straight up or down the horizon lies at infinity.
  if (m11 == 0) return m21 < 0 ? 1 << 20 : -(1 << 20);
  const int64_t a = half - (m21 * gTreCamera.focal) / m11;
  return static_cast<int32_t>(std::clamp<int64_t>(a, -(1 << 20), 1 << 20));
}

void RendererDrawSky(void) { RendererDrawSkyAt(RendererHorizonRow()); }

void RendererDrawSkyAt(int32_t a)
{
  uint16_t *pixels = Tre_GetFrameBufferPtr();
  const int32_t width = gFrameBuffer.width, height = gFrameBuffer.height;
  if (pixels == nullptr) return;
  const int32_t e = std::clamp(a, 0, height);
  const int32_t n = std::max(e - 32, 0);
  if (a + 20 < 0) {  // looking down steeply: all background
    fillRows(pixels, width, 0, height, kGround);
    return;
  }
  const int32_t i = std::min(a + 20, height);
  fillRows(pixels, width, 0, n, kSkyBlue);
  for (int32_t r = n; r < e; ++r) {
    const int32_t j = r - (e - 32);
    fillRows(pixels, width, r, r + 1, rgb565(31 * j / 32, (1536 + 15 * j) / 32, (928 + 2 * j) / 32));
  }
  for (int32_t r = e; r < i; ++r) {
    const int32_t t = i - r;
    fillRows(pixels, width, r, r + 1, rgb565((29 * t + 40) / 20, (55 * t + 160) / 20, (23 * t + 160) / 20));
  }
  fillRows(pixels, width, i, height, kGround);
}

void RendererPerFrameOps(int32_t fix)
{
  RendererDrawSky();
  Tre_ClearBuffer(TRE_CLEAR_DEPTH);
  Tre_EnableTexture();
  Tre_DisableShading();
  if (gWireOn) {
    Tre_SetColor(0xFFFF);
    Tre_SetRenderMode(TRE_RENDER_WIREFRAME | TRE_RENDER_FILL);
  } else {
    Tre_SetRenderMode(TRE_RENDER_FILL);
  }
  GeoDataBuffer *half = gRendererGeoDataPtr;
  for (int32_t k = 0; k < half->itemCount; ++k) {
    GeoTileItem &item = half->items[k];
    TxtItem *txt = TileResMgr_WorldItem(static_cast<int32_t>(item.key));
    if (txt == nullptr || txt->texture.texels == nullptr) {
      char text[64];
      std::snprintf(text, sizeof text, "RendererPerFrameOps warn: Tile Item %d is empty \n", k);
      ut_PrintError(0, 1, 0, text);
      continue;
    }
    const int32_t kind = txt->source;
    Tre_SetFlipTextureCoordY(kind == 0 || kind == 1 ? 1 - kind : 0);
    Tre_SetTexture(&txt->texture);
    Tre_DrawTriangles(item.vertices, item.vertexCount, item.texCoords, nullptr, item.indices, item.indexCount);
  }
  gRendererVertexCount = half->vertexCount;
  const int32_t night = gNight.load();
  if (night != RENDER_DAY) dimFrame(night);
  GpsIconDraw(fix);
  // The route is clipped to the resident terrain (z counts southward).
  const TileResMgr &m = gTileResMgr;
  R3DSetBounds(m.boundMaxX, -m.boundMaxY, m.boundMinX, -m.boundMinY);
  R3DDrawRoute(fix);
  Tre_ClearBuffer(TRE_CLEAR_DEPTH);
  DrawNavSigns();
  GpsIconPostClearZBufferDraw(fix);
  Tre_ClearBuffer(TRE_CLEAR_DEPTH);
  Compass3DDraw();
  StatusLine_Draw(ut_GetMilliseconds());
}
