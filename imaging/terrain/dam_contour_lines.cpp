// Contour lines of the open dataset drawn into a caller's 16-bit image: the
// meshes of the tiles under a world rectangle rasterised into a band grid
// one cell larger than the image (at the tile grid's power of two nearest
// the pixel size), enlarged when it was filled coarser, then the lines.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_bytes.h"
#include "imaging/terrain/dam_records.h"

namespace dam {

namespace {

constexpr int32_t kDefaultVertices = 131072;
constexpr int32_t kMaxContourTiles = 256;

int32_t Clamp32(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v; }

// Rounded to whole eighths: add 1 when positive, subtract 0.5, truncate.
float WholeEighths(float p) { return (float)dam_TruncSat((p > 0 ? p + 1.0f : p) - 0.5f); }

int32_t Log2Floor(int64_t v)
{
  int32_t b = 0;
  while (v > 1) {
    v >>= 1;
    b++;
  }
  return b;
}

int32_t Log2Ceil(int64_t v)
{
  int32_t b = Log2Floor(v);
  return ((int64_t)1 << b) < v ? b + 1 : b;
}

// Cells of the sub-grid across a length in eighths for an image side.
int64_t CellsAcross(int64_t length, double G, float ratio, int32_t s1, int32_t side)
{
  int64_t c = (int64_t)dam_TruncSat(length / G) >> 3;
  c = ratio >= 1.0f ? c >> s1 : c << s1;
  if (c > side) c /= 2;
  if (c < side / 2) c *= 2;
  return c;
}

}  // namespace

int32_t DamContour_Plan(int64_t width, int64_t height, int32_t W, int32_t H, double G, DamContourPlan *plan)
{
  const float p = WholeEighths((float)width / (float)W);
  const float ratio = (float)(p * 0.125f / G);
  int32_t s1 = 0;
  if (ratio > 1.0f)
    s1 = Log2Ceil((int64_t)dam_TruncSat(std::ceil(ratio)));
  else if (ratio < 1.0f && ratio > 0.0f)
    s1 = Log2Floor(dam_TruncSat(1.0f / ratio));
  if (s1 > 30) return 0;
  const int64_t c = CellsAcross(width, G, ratio, s1, W), r = CellsAcross(height, G, ratio, s1, H);
  // A rectangle below a grid step, or cells that do not fit the grid.
  if (c < 1 || r < 1 || c > W || r > H) return 0;
  const float cell = WholeEighths((float)width / (float)c) * 0.125f;
  if (!(cell > 0.0f)) return 0;
  const float ratio2 = (float)(cell / G);
  int32_t s2 = 0;
  if (ratio2 != 1.0f) {
    const float inv = ratio2 < 1.0f ? 1.0f / ratio2 : ratio2;
    if (!(inv < 1e9f)) return 0;
    const int64_t k = (int64_t)std::lround(inv);
    s2 = Log2Floor(k);
    if (k < 1 || k != ((int64_t)1 << s2)) return 0;
  }
  *plan = {s1, s2, c + 1, r + 1, cell, ratio2};
  return 1;
}

int32_t DatasetMgr_GetContourLines(DatasetMgr *m, const DamRect *rect, DamTexture *image, int32_t count,
                                   const float intervals[], const uint16_t colours[], int32_t vertices[],
                                   int32_t capacity, DamTexture *grid)
{
  const int32_t W = image->width, H = image->height;
  const int64_t gridCells = (int64_t)grid->width * grid->height;
  std::memset(grid->data, 0x80, (size_t)gridCells * 2);
  const double dx = rect->x1 - rect->x0, dy = rect->y1 - rect->y0;
  if (!(dx >= std::fabs(dx * H - dy * W))) return DAM_ERR_RECT;
  int32_t tiles[kMaxContourTiles];
  const int32_t n = DatasetMgr_GetTilesInRect(m, rect, 1, tiles, kMaxContourTiles);
  if (n <= 0) return 0;

  const double G = m->tiles[0].gridStep;
  const int64_t X0 = dam_TruncSat(rect->x0 * 8), Y0 = dam_TruncSat(rect->y0 * 8);
  const int64_t X1 = dam_TruncSat(rect->x1 * 8), Y1 = dam_TruncSat(rect->y1 * 8);
  DamContourPlan plan;
  if (!DamContour_Plan(X1 - X0, Y1 - Y0, W, H, G, &plan)) return DAM_ERR_RECT;
  const int64_t cols = plan.cols, rows = plan.rows;
  const float cell = plan.cell, ratio2 = plan.ratio2;
  const int32_t s2 = plan.s2;
  const int32_t meshRect[4] = {(int32_t)(X0 - 8), (int32_t)(Y0 - 8), (int32_t)(X1 + 8), (int32_t)(Y1 + 8)};
  DamTexture sub = {0, (int32_t)cols, (int32_t)rows, grid->data + 2 * (gridCells - rows * cols), 2};

  int32_t loaded[kMaxContourTiles], loadedCount = 0, result = 0;
  for (int32_t i = 0; i < n && result == 0; i++) {
    const int32_t t = tiles[i];
    if (m->loaded[t] == nullptr) {
      if (!DatasetMgr_LoadTile(m, t)) {
        result = DAM_ERR_TILE_FILE;
        break;
      }
      loaded[loadedCount++] = t;
    }
    DamTile *tile = m->loaded[t];
    const int32_t count3 = DamTile_GetTileMesh_Fix(tile, meshRect, 0, vertices, capacity);
    const int32_t ox = dam_TruncSat((float)(X0 - tile->x0) / cell), oy = dam_TruncSat((float)(Y0 - tile->y0) / cell);
    // Tile vertices lie inside the tile (checked at load); the grid
    // position is still taken in 64 bits and held to the 32-bit range, so
    // a far tile corner or offset gives a point off the grid, no overflow.
    for (int32_t v = 0; v < count3; v++) {
      int32_t *p3 = vertices + 3 * v;
      const int64_t sx = ratio2 > 1.0f ? p3[0] >> s2 : (int64_t)p3[0] * ((int64_t)1 << s2);
      const int64_t sy = ratio2 > 1.0f ? p3[1] >> s2 : (int64_t)p3[1] * ((int64_t)1 << s2);
      p3[0] = Clamp32(sx - (ox >> 3));
      p3[1] = Clamp32(rows - (sy - (oy >> 3)) - 1);
    }
    DamTexture_DrawContourBandsRect(&sub, vertices, count3, intervals[0]);
  }
  if (result == 0) {
    if (sub.data != grid->data) {
      // Nearest neighbour in 14.18 fixed point, from the first cell on: a
      // source cell always lies at or after the cell written.
      const int64_t gw = grid->width, gh = grid->height;
      const int64_t stepX = (cols << 18) / gw, stepY = (rows << 18) / gh;
      int16_t *cells = reinterpret_cast<int16_t *>(grid->data);
      const int16_t *src = reinterpret_cast<const int16_t *>(sub.data);
      for (int64_t y = 0; y < gh; y++) {
        const int16_t *srow = src + ((y * stepY) >> 18) * cols;
        for (int64_t x = 0; x < gw; x++) cells[y * gw + x] = srow[(x * stepX) >> 18];
      }
    }
    result = DamTexture_DrawContourLines(grid, image, count, intervals, colours);
  }
  for (int32_t i = 0; i < loadedCount; i++) DatasetMgr_ReleaseTile(m, loaded[i]);
  return result;
}

int32_t GetContourLines(const DamRect *rect, DamTexture *image, int32_t count, const float intervals[],
                        const uint16_t colours[], int32_t vertices[], int32_t capacity, DamTexture *grid)
{
  if (rect == nullptr || image == nullptr || image->data == nullptr || image->width < 1 || image->height < 1 ||
      colours == nullptr)
    return DAM_ERR_RECT;
  if (image->bytesPerPixel != 2) return DAM_ERR_GRID_CELL;
  // Intervals that are not positive and ascending cannot be requantized.
  if (count < 1 || intervals == nullptr || !(intervals[0] > 0.0f)) return DAM_ERR_RECT;
  for (int32_t i = 1; i < count; i++)
    if (!(intervals[i] >= intervals[i - 1])) return DAM_ERR_RECT;
  DamTexture own = {0, image->width + 1, image->height + 1, nullptr, 2};
  if (grid != nullptr) {
    if (grid->bytesPerPixel != 2) return DAM_ERR_GRID_CELL;
    if (grid->width != image->width + 1 || grid->height != image->height + 1) return DAM_ERR_GRID_SIZE;
  } else {
    own.data = (uint8_t *)std::malloc((size_t)own.width * (size_t)own.height * 2);
    grid = &own;
  }
  int32_t *ownVertices = nullptr;
  if (vertices == nullptr || capacity < 1) {
    ownVertices = (int32_t *)std::malloc(sizeof(int32_t) * 3 * kDefaultVertices);
    vertices = ownVertices;
    capacity = kDefaultVertices;
  }
  int32_t result = DAM_ERR_MEMORY;
  if (grid->data != nullptr && vertices != nullptr) {
    DamRect r = *rect;
    WorldToDataset(&r.x0, &r.y0);
    WorldToDataset(&r.x1, &r.y1);
    result = DatasetMgr_GetContourLines(&gDatasetMgr, &r, image, count, intervals, colours, vertices, capacity, grid);
  }
  std::free(own.data);
  std::free(ownVertices);
  return result;
}

}  // namespace dam
