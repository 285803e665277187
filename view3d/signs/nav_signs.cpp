// The sign manager: table, tiles, zones, billboard pool and drawing.
#include "view3d/signs/nav_signs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/terrain.h"
#include "kernel/tasks/qmx.h"
#include "view3d/state/i3d_state.h"
#include "view3d/state/terrain_lock.h"
#include "view3d/ut_draw_text.h"

namespace {

// Shows navaid and name signs around a position as billboards standing on the terrain.
// CheckForUpdates drives it: it fills a table of signs around the position, sorts them into a
// square grid of tiles, gives the signs within range a billboard from a fixed pool and asks the
// terrain for their heights, after which DrawNavSigns draws those whose height is known. The state
// is all in gSignsMgr, and InitNavSigns has to succeed before updates or drawing do anything.
// Changing the mode or resetting hands the billboards back and starts over.
SignTileSlots sTileSlots[SIGN_TILES * SIGN_TILES];

// Points each tile at its own slots at compile time, so with `constinit` the manager is usable
// before any constructor has run.
constexpr SignsMgr BoundSignsMgr()
{
  SignsMgr m{};
  for (int32_t i = 0; i < SIGN_TILES * SIGN_TILES; ++i) {
    m.tiles[i].index = sTileSlots[i].index;
    m.tiles[i].billboard = sTileSlots[i].billboard;
  }
  return m;
}

}  // namespace

constinit SignsMgr gSignsMgr = BoundSignsMgr();

namespace {

// kTurn is twice kHalfTurn, so taking it from an x just past one half turn lands just inside the
// other.
constexpr int32_t kHalfTurn = 20038300, kTurn = 40076600;
constexpr uint16_t kNameColour = 0xFFF4, kNavaidKey = 0xBDD7;

void Log(unsigned level, const char *text) { ut_PrintError(0, level, 0, text); }

// Rounds down to a power of two: a picture 20 pixels wide gets 4 bits, that is 16.
int32_t Bits(int32_t side)
{
  int32_t b = 0;
  while ((2 << b) <= side) ++b;
  return b;
}

bool Shown(int32_t mode, uint8_t cls)
{
  // Bit 0 of the mode shows navaids, bit 1 names, 3 both; other classes stay hidden.
  return (cls == UT_CLASS_NAVAID && (mode & 1)) || (cls == UT_CLASS_NAME && (mode & 2));
}

// Tile columns (rows) of [low, high) clipped to the window: first and end.
void TileSpan(int32_t low, int32_t high, int32_t x0, int32_t w, int32_t size, int32_t *first, int32_t *end)
{
  // 64-bit sums, so a window near the end of the 32-bit range doesn't wrap.
  const int64_t top = high < static_cast<int64_t>(x0) + w ? high : static_cast<int64_t>(x0) + w;
  const int64_t f = (static_cast<int64_t>(low) - x0) / size;
  // The - 1 keeps `high` exclusive: with x0 0 and tiles of 100, [150, 300) gives tiles 1 and 2,
  // and only a high of 301 would add tile 3.
  const int64_t e = (top - x0 - 1) / size + 1;
  *first = static_cast<int32_t>(f < 0 ? 0 : f);
  *end = static_cast<int32_t>(e > int64_t{SIGN_TILES} ? int64_t{SIGN_TILES} : e);
}

void Release(SignTile *tile, int32_t k)
{
  SignBillboard *b = tile->billboard[k];
  if (b == nullptr) return;
  // Make counted this height as pending and AskHeights hasn't found it, so it is counted off here,
  // before the record goes back to the pool.
  if (b->y == SIGN_HEIGHT_UNKNOWN) --gSignsMgr.pendingHeights;
  SignPoolGive(b);
  tile->billboard[k] = nullptr;
}

// A billboard for the sign, its picture drawn; none when the pool is empty.
SignBillboard *Make(const Object3dRecord &sign)
{
  SignsMgr &m = gSignsMgr;
  SignBillboard *b = SignPoolTake();
  if (b == nullptr) return nullptr;
  uint16_t *picture = b->texture.texels;
  int32_t w = 0, h = 0;
  if (sign.cls == UT_CLASS_NAME) {
    ut_DrawText(sign.name, 1, kNameColour, 0, picture, SIGN_PICTURE_PIXELS, &w, &h);
    b->transparent = 0;
    // Half the picture's size goes into the offset: a name 20 wide with nameDx 4 gets 14.
    b->dx = sign.nameDx + (w >> 1);
    b->dy = -sign.nameDy - (h >> 1);
  } else if (sign.cls == UT_CLASS_NAVAID) {
    // The key colour passed here must be the one set as transparent below, or the symbol's
    // background would be drawn too.
    ut_DrawNavaid(sign.symbolTable, sign.symbolIndex, kNavaidKey, picture, SIGN_PICTURE_PIXELS, &w, &h);
    b->transparent = kNavaidKey;
    b->dx = w / 2 - sign.anchorX;
    b->dy = sign.anchorY - h / 2;
  } else {
    // The record was taken before the class was known, so it goes back or the pool would lose it.
    SignPoolGive(b);
    return nullptr;
  }
  // The table is already relative to the origin here; positions become eighths of a metre, with z
  // running south.
  b->x = sign.x * 8;
  b->y = SIGN_HEIGHT_UNKNOWN;
  b->z = -sign.y * 8;
  b->mode = 0;
  b->texture.width = w;
  b->texture.height = h;
  b->texture.widthBits = Bits(w);
  b->texture.heightBits = Bits(h);
  b->texture.mask = nullptr;
  ++m.pendingHeights;
  return b;
}

void AskHeights(int32_t right, int32_t bottom, int32_t left, int32_t top)
{
  SignsMgr &m = gSignsMgr;
  int32_t fc, ec, fr, er;
  TileSpan(left, right, m.windowX0, m.windowWidth, m.tileSize, &fc, &ec);
  TileSpan(bottom, top, m.windowY0, m.windowHeight, m.tileSize, &fr, &er);
  // The heights come from the terrain library, which the loader thread
  // changes: asked under its lock.
  TerrainHold terrain;
  const double exaggeration = dam::GetVerticalExageration();
  // Visits only the tiles the zone touches. A sign whose height isn't found stays unknown and can
  // be asked for again on a later update.
  for (int32_t r = fr; r < er; ++r)
    for (int32_t c = fc; c < ec; ++c) {
      SignTile &t = m.tiles[r * SIGN_TILES + c];
      for (int32_t k = 0; k < t.count; ++k) {
        SignBillboard *b = t.billboard[k];
        if (b == nullptr || b->y != SIGN_HEIGHT_UNKNOWN) continue;
        const Object3dRecord &s = m.table[t.index[k]];
        float z = 0;
        if (dam::GetZValue(s.x, s.y, 1, &z, nullptr, nullptr) != 1) continue;
        const double v = exaggeration * z * 8.0;
        // The cast cuts towards zero, so half is added away from zero: 12.6 gives 13 and -12.6
        // gives -13.
        b->y = static_cast<int32_t>(v >= 0 ? v + 0.5 : v - 0.5);
        --m.pendingHeights;
      }
    }
}

}  // namespace

// Free records form one unbroken run in the ring, starting at freeIndex. Taking one moves the
// index to the next free slot; taking the last leaves it on an empty slot, which is how the next
// call sees that the pool is dry.
SignBillboard *SignPoolTake(void)
{
  SignsMgr &m = gSignsMgr;
  SignBillboard *b = m.ring[m.freeIndex];
  if (b == nullptr) return nullptr;
  m.ring[m.freeIndex] = nullptr;
  ++m.inUse;
  for (int32_t i = 1; i < SIGN_POOL; ++i) {
    const int32_t j = (m.freeIndex + i) % SIGN_POOL;
    if (m.ring[j] != nullptr) {
      m.freeIndex = j;
      break;
    }
  }
  return b;
}

void SignPoolGive(SignBillboard *record)
{
  SignsMgr &m = gSignsMgr;
  // The slot just before the run, so the record given last is taken first. It is occupied only
  // when the ring is full, and then the extra record is ignored.
  const int32_t slot = (m.freeIndex + SIGN_POOL - 1) % SIGN_POOL;
  if (m.ring[slot] != nullptr) return;
  m.ring[slot] = record;
  m.freeIndex = slot;
  --m.inUse;
}

int32_t InitNavSigns(int32_t tileSize, float rangeFactor)
{
  SignsMgr &m = gSignsMgr;
  // The blocks are allocated once and reused by later calls. If one allocation fails all three are
  // dropped, since this single test stands for all of them and a later call can then try again.
  if (m.records == nullptr) {
    m.records = static_cast<SignBillboard *>(std::calloc(SIGN_POOL, sizeof(SignBillboard)));
    m.pictures = static_cast<uint16_t *>(std::calloc(SIGN_POOL * SIGN_PICTURE_PIXELS, sizeof(uint16_t)));
    m.table = static_cast<Object3dRecord *>(std::calloc(SIGN_TABLE, sizeof(Object3dRecord)));
    if (m.records == nullptr || m.pictures == nullptr || m.table == nullptr) {
      std::free(m.records), std::free(m.pictures), std::free(m.table);
      m.records = nullptr, m.pictures = nullptr, m.table = nullptr;
      return -1;
    }
  }
  m.tilesPerSide = SIGN_TILES;
  m.tileSize = tileSize;
  m.rangeFactor = rangeFactor;
  m.range = static_cast<int32_t>(rangeFactor * static_cast<float>(tileSize));
  m.windowWidth = m.windowHeight = SIGN_TILES * tileSize;
  m.inUse = 0;
  ResetNavSigns();
  m.enabled = 1;
  return 0;
}

// Read when the table is filled and sorted; signs already in tiles keep positions relative to the
// old origin.
void SetNavSignsOrigin(int32_t x, int32_t y)
{
  gSignsMgr.originX = x;
  gSignsMgr.originY = y;
}

void ResetNavSigns(void)
{
  SignsMgr &m = gSignsMgr;
  // Has to come before the counts are cleared, as they tell which slots may hold billboards.
  RemoveVisibleSigns(0, SIGN_TILES, 0, SIGN_TILES);
  m.count = 0;
  m.pendingHeights = 0;
  // Only a tile's first `count` billboards are ever read, and each is set
  // when its sign is added. Tiles that hold none are not written: the grid
  // then takes no memory until the 3D view shows signs.
  for (SignTile &t : m.tiles) {
    if (t.count == 0) continue;
    std::memset(t.billboard, 0, sizeof *t.billboard * SIGN_TILE_SIGNS);
    t.count = 0;
  }
  // The ring is rebuilt whole, so every record is free again, each with its own fixed stretch of
  // the picture block. Before InitNavSigns there are no records and the loop does nothing.
  for (int32_t i = 0; i < SIGN_POOL && m.records != nullptr; ++i) {
    m.ring[i] = &m.records[i];
    m.records[i].texture.texels = m.pictures + static_cast<size_t>(i) * SIGN_PICTURE_PIXELS;
  }
  m.freeIndex = 0;
  m.inUse = 0;
  // For the next CheckForUpdates to refill the table, SIGN_NONE must lie further from the position
  // than its reach.
  m.tableCentreX = m.tableCentreY = SIGN_NONE;
  m.zoneRight = m.zoneLeft = m.zoneTop = m.zoneBottom = SIGN_NONE;
  // An empty tile range: nothing to draw and nothing to release.
  m.firstColumn = m.firstRow = m.endColumn = m.endRow = 0;
}

void SetVisibleNavSigns(int32_t mode)
{
  if (mode == gSignsMgr.mode) return;
  // UpdateSignsZones skips hidden classes without releasing them, so this reset is what takes back
  // the billboards of a class switched off.
  ResetNavSigns();
  gSignsMgr.mode = mode;
}

int32_t GetVisibleNavSigns(void) { return gSignsMgr.mode; }
int32_t GetNavSignsRangeMeter(void) { return gSignsMgr.range; }

// Fills the table with signs from a square around (x, y), given relative to the origin. The
// records come in absolute positions, so FillSignsTiles has to follow before they are used.
void FillSignsTable(int32_t x, int32_t y)
{
  SignsMgr &m = gSignsMgr;
  const auto started = std::chrono::steady_clock::now();
  m.tableCentreX = x;
  m.tableCentreY = y;
  m.windowX0 = x - m.windowWidth / 2;
  m.windowY0 = y - m.windowHeight / 2;
  int64_t cx = static_cast<int64_t>(m.originX) + x;
  const int64_t cy = static_cast<int64_t>(m.originY) + y;
  // Only the centre is brought back over the date line; corners may still pass it. On a 360
  // dataset a centre at 20038400 becomes -20038200.
  if (gDatasetType == 360 && cx > kHalfTurn) cx -= kTurn;
  if (gDatasetType == -360 && cx < -kHalfTurn) cx += kTurn;
  const int32_t half = m.windowWidth / 2;
  const MeterPos square[4] = {{static_cast<int32_t>(cx - half), static_cast<int32_t>(cy - half)},
                              {static_cast<int32_t>(cx + half), static_cast<int32_t>(cy - half)},
                              {static_cast<int32_t>(cx + half), static_cast<int32_t>(cy + half)},
                              {static_cast<int32_t>(cx - half), static_cast<int32_t>(cy + half)}};
  // Goes in as the table's capacity and comes back as the number of signs.
  int32_t count = SIGN_TABLE, more = 0;
  ut_RetrieveData_3d(square, m.table, &count, &more);
  m.count = count;
  m.pendingHeights = 0;
  char text[48];
  std::snprintf(
      text, sizeof text, "FillSignsTable %d",
      static_cast<int32_t>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
  Log(0, text);
}

// Sorts the table into tiles and rewrites its positions relative to the origin in place. Run it
// once for each FillSignsTable: a second run would subtract the origin again.
void FillSignsTiles(void)
{
  SignsMgr &m = gSignsMgr;
  RemoveVisibleSigns(0, SIGN_TILES, 0, SIGN_TILES);
  // Everything the tiles held has just been given back, so a remainder means records no tile
  // points to.
  if (m.inUse != 0) {
    char text[80];
    std::snprintf(text, sizeof text, "(FillSignsTiles) Warning not all the billboard were removed %d\n", m.inUse);
    Log(1, text);
  }
  for (int32_t r = 0; r < SIGN_TILES; ++r)
    for (int32_t c = 0; c < SIGN_TILES; ++c) {
      SignTile &t = m.tiles[r * SIGN_TILES + c];
      t.x0 = m.windowX0 + c * m.tileSize;
      t.y0 = m.windowY0 + r * m.tileSize;
      t.width = t.height = m.tileSize;
      t.count = 0;
    }
  for (int32_t i = 0; i < m.count; ++i) {
    Object3dRecord &s = m.table[i];
    int64_t x = s.x;
    // Undoes the wrap of the query: with the origin at 20000000, a sign at -20038200 becomes
    // 20038400 and then 38400, next to its neighbours across the date line.
    if (gDatasetType == 360 && x < 0) x += kTurn;
    if (gDatasetType == -360 && x > 0) x -= kTurn;
    s.x = static_cast<int32_t>(x - m.originX);
    s.y = static_cast<int32_t>(static_cast<int64_t>(s.y) - m.originY);
    const int64_t dx = static_cast<int64_t>(s.x) - m.windowX0, dy = static_cast<int64_t>(s.y) - m.windowY0;
    if (dx < 0 || dy < 0 || dx > m.windowWidth || dy > m.windowHeight) continue;
    // Closed tile bounds: the window's far edges belong to the last tiles.
    const int32_t c = static_cast<int32_t>(dx / m.tileSize < SIGN_TILES ? dx / m.tileSize : SIGN_TILES - 1);
    const int32_t r = static_cast<int32_t>(dy / m.tileSize < SIGN_TILES ? dy / m.tileSize : SIGN_TILES - 1);
    SignTile &t = m.tiles[r * SIGN_TILES + c];
    // A full tile drops further signs. The slot is cleared because it may hold a stale pointer,
    // which would keep UpdateSignsZones from making a billboard.
    if (t.count < SIGN_TILE_SIGNS) {
      t.billboard[t.count] = nullptr;
      t.index[t.count++] = i;
    }
  }
}

// End column and row are exclusive. The tiles keep their signs, so billboards can be made again
// when the zone returns.
void RemoveVisibleSigns(int32_t firstColumn, int32_t endColumn, int32_t firstRow, int32_t endRow)
{
  SignsMgr &m = gSignsMgr;
  for (int32_t r = firstRow; r < endRow; ++r)
    for (int32_t c = firstColumn; c < endColumn; ++c) {
      SignTile &t = m.tiles[r * SIGN_TILES + c];
      for (int32_t k = 0; k < t.count; ++k) Release(&t, k);
    }
}

void UpdateSignsZones(int32_t right, int32_t bottom, int32_t left, int32_t top)
{
  SignsMgr &m = gSignsMgr;
  if (left < m.windowX0) left = m.windowX0;
  if (bottom < m.windowY0) bottom = m.windowY0;
  if (right > m.windowX0 + m.windowWidth) right = m.windowX0 + m.windowWidth;
  if (top > m.windowY0 + m.windowHeight) top = m.windowY0 + m.windowHeight;
  int32_t fc, ec, fr, er;
  TileSpan(left, right, m.windowX0, m.windowWidth, m.tileSize, &fc, &ec);
  TileSpan(bottom, top, m.windowY0, m.windowHeight, m.tileSize, &fr, &er);
  // Nothing of the zone lies in the window: the earlier range stays as it was.
  if (fc >= ec || fr >= er) return;
  // Tiles that left the range give their billboards back.
  if (m.firstColumn < fc)
    RemoveVisibleSigns(m.firstColumn, fc, m.firstRow, m.endRow);
  else if (ec < m.endColumn)
    RemoveVisibleSigns(ec, m.endColumn, m.firstRow, m.endRow);
  // Repeats over corner tiles already emptied by the columns are harmless, as Release skips empty
  // slots.
  if (m.firstRow < fr)
    RemoveVisibleSigns(m.firstColumn, m.endColumn, m.firstRow, fr);
  else if (er < m.endRow)
    RemoveVisibleSigns(m.firstColumn, m.endColumn, er, m.endRow);
  for (int32_t r = fr; r < er; ++r)
    for (int32_t c = fc; c < ec; ++c) {
      SignTile &t = m.tiles[r * SIGN_TILES + c];
      for (int32_t k = 0; k < t.count; ++k) {
        const Object3dRecord &s = m.table[t.index[k]];
        if (!Shown(m.mode, s.cls)) continue;
        // Half open, so a sign on the right or top edge is outside. If the pool is dry the slot
        // stays empty and is tried again at the next zone update.
        const bool inside = left <= s.x && s.x < right && bottom <= s.y && s.y < top;
        if (!inside)
          Release(&t, k);
        else if (t.billboard[k] == nullptr)
          t.billboard[k] = Make(s);
      }
    }
  m.firstColumn = fc, m.endColumn = ec, m.firstRow = fr, m.endRow = er;
}

int32_t CheckForUpdates(int32_t x, int32_t y, int32_t right, int32_t bottom, int32_t left, int32_t top)
{
  SignsMgr &m = gSignsMgr;
  if (!m.enabled) return -1;
  if (m.mode == 0) return 0;
  // While the position is within `reach` of the table's centre, the whole range fits in the
  // window: a window of 8000 and a range of 1000 give 3000, and 3000 + 1000 just meets the edge at
  // 4000.
  const int64_t r = m.range, reach = m.windowWidth / 2 - r;
  bool refilled = false;
  if (std::llabs(static_cast<int64_t>(x) - m.tableCentreX) > reach ||
      std::llabs(static_cast<int64_t>(y) - m.tableCentreY) > reach) {
    FillSignsTable(x, y);
    FillSignsTiles();
    refilled = true;
  }
  const int32_t zl = static_cast<int32_t>(x - r > left ? x - r : left);
  const int32_t zr = static_cast<int32_t>(x + r < right ? x + r : right);
  const int32_t zb = static_cast<int32_t>(y - r > bottom ? y - r : bottom);
  const int32_t zt = static_cast<int32_t>(y + r < top ? y + r : top);
  if (zl >= zr || zb >= zt) return 0;
  // The zone is redone only when a side moves outwards by more than a quarter of the range, over
  // 250 for a range of 1000, so small movements cost nothing.
  const int64_t q = r / 4;
  if (refilled || zr > m.zoneRight + q || zt > m.zoneTop + q || zl < m.zoneLeft - q || zb < m.zoneBottom - q) {
    Log(0, "UpdateSignsZones");
    UpdateSignsZones(zr, zb, zl, zt);
    m.zoneRight = zr, m.zoneLeft = zl, m.zoneTop = zt, m.zoneBottom = zb;
  }
  if (m.pendingHeights > 0) AskHeights(zr, zb, zl, zt);
  return 0;
}

void BillBoardDraw(const SignBillboard *sign)
{
  // The caller's texture is put back afterwards, so drawing signs doesn't disturb what is drawn
  // next.
  TreTexture *bound = Tre_GetTexture();
  Tre_SetTexture(const_cast<TreTexture *>(&sign->texture));
  Tre_DrawBillBoardWithTrasp(sign->x, sign->y, sign->z, sign->transparent, sign->dx, sign->dy);
  Tre_SetTexture(bound);
}

void DrawNavSigns(void)
{
  SignsMgr &m = gSignsMgr;
  if (!m.enabled || m.mode == 0) return;
  for (int32_t r = m.firstRow; r < m.endRow; ++r)
    for (int32_t c = m.firstColumn; c < m.endColumn; ++c) {
      const SignTile &t = m.tiles[r * SIGN_TILES + c];
      // A sign without a height has no place to stand yet, so it waits.
      for (int32_t k = 0; k < t.count; ++k)
        if (t.billboard[k] != nullptr && t.billboard[k]->y != SIGN_HEIGHT_UNKNOWN) BillBoardDraw(t.billboard[k]);
    }
}

void ReleaseAllBillBoards(void)
{
  RemoveVisibleSigns(0, SIGN_TILES, 0, SIGN_TILES);
  char text[48];
  // 0 here means that all records came back to the pool.
  std::snprintf(text, sizeof text, "ReleaseAllBillBoards:  %d", gSignsMgr.inUse);
  Log(0, text);
}

int32_t SetSignsTilesPerSide(int32_t n) { return n < 2 || n > 39 ? -1 : 0; }

int32_t SetSignsTilesDim(int32_t size)
{
  if (size < 101 || size > 999999) return -1;
  gSignsMgr.tileSize = size;
  return 0;
}
