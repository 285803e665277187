// Shown list, tessellation of the screen and the screen refresh.
#include "gui/toolkit/wtk_screen.h"

#include <algorithm>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_screen.h"

// Keeps the objects shown on a screen as a list from bottom to top, together with a division of
// the screen into rectangles that do not overlap, each naming the object on top and the one
// directly under it. Showing an object appends it to the list and cuts its area out of the
// division; refreshing copies the rectangles where it is on top; hiding repaints those from the
// objects under it and rebuilds the division. The rectangles live in a fixed pool, and when it
// runs out fullRepaint makes the copies walk the shown list instead.
ScreenContext scrfull;

// ---- Rectangle helpers ----------------------------------------------------------------------

bool wgl_RectContainPoint(const WtkRect *r, int32_t px, int32_t py)
{
  // The last covered column is x + width - 1: x 10 and width 5 cover 10 to 14, so neighbours never
  // share a point and an empty rectangle contains none.
  return px >= r->x && px <= r->x + r->width - 1 && py >= r->y && py <= r->y + r->height - 1;
}

bool wgl_RectsOverlap(const WtkRect *a, const WtkRect *b)
{
  // Edges that merely touch are no overlap: with x 0, width 10 beside x 10, the test 10 < 10
  // fails. Empty rectangles overlap nothing.
  return a->width > 0 && a->height > 0 && b->width > 0 && b->height > 0 && a->x < b->x + b->width &&
         b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
}

bool wgl_GetRectsInters(const WtkRect *a, const WtkRect *b, WtkRect *out)
{
  if (!wgl_RectsOverlap(a, b)) {
    *out = {0, 0, 0, 0};
    return false;
  }
  const int32_t x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
  const int32_t x1 = std::min(a->x + a->width, b->x + b->width);
  const int32_t y1 = std::min(a->y + a->height, b->y + b->height);
  *out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void wgl_RectsMerge(const WtkRect *a, const WtkRect *b, WtkRect *out)
{
  // The result is the bounding box, which equals the union only if the two fill it;
  // wgl_SUB_Compress checks that before it calls.
  const int32_t x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
  const int32_t x1 = std::max(a->x + a->width, b->x + b->width);
  const int32_t y1 = std::max(a->y + a->height, b->y + b->height);
  *out = {x0, y0, x1 - x0, y1 - y0};
}

// Cuts a minus b into at most four pieces that do not overlap: full-width strips above and below
// the common part, and side pieces just as high as that part. For a = {0, 0, 10, 10} and b = {3,
// 3, 4, 4} they are {0, 7, 10, 3}, {0, 3, 3, 4}, {7, 3, 3, 4} and {0, 0, 10, 3}. Without overlap a
// comes back whole; when b covers a the count is 0.
int32_t wgl_RectRemaining(const WtkRect *a, const WtkRect *b, WtkRect out[4])
{
  WtkRect n;
  if (!wgl_GetRectsInters(a, b, &n)) {
    out[0] = *a;
    return 1;
  }
  int32_t count = 0;
  const int32_t aTop = a->y + a->height, nTop = n.y + n.height;
  if (aTop > nTop) out[count++] = {a->x, nTop, a->width, aTop - nTop};
  if (n.x > a->x) out[count++] = {a->x, n.y, n.x - a->x, n.height};
  if (a->x + a->width > n.x + n.width) out[count++] = {n.x + n.width, n.y, a->x + a->width - (n.x + n.width), n.height};
  if (n.y > a->y) out[count++] = {a->x, a->y, a->width, n.y - a->y};
  return count;
}

static inline WtkRect wgl_SUB_Rect(const ScreenRect &r) { return {r.x, r.y, r.width, r.height}; }

// ---- Geometry of objects --------------------------------------------------------------------

// Position, size and own context of a window or widget; for a chart area
// the shown part of its picture.
struct WtkGeometry {
  int32_t x, y, width, height;
  GrContext *gc;
  bool shuttle;
  int32_t shuttleX, shuttleY, shuttleW, shuttleH;
};

static void wgl_SUB_Geometry(const WidgetHandle *h, WtkGeometry *g)
{
  *g = {};
  // The shown part starts out as the whole object, so callers can use shuttleW and shuttleH
  // without testing shuttle. A handle with neither core keeps all zeros and therefore overlaps
  // nothing.
  if (const WindowCore *w = win_WindowGetCore(h)) {
    *g = {w->x, w->y, w->width, w->height, w->gc, false, 0, 0, w->width, w->height};
    return;
  }
  const ControlCore *c = win_WidgetGetCtrlCore(h);
  if (!c) return;
  *g = {c->x, c->y, c->width, c->height, c->gc, false, 0, 0, c->width, c->height};
  const WidgetClassDef *def = WidgetClassTable[h->cls];
  if (def && def->shuttle) {
    g->shuttle = true;
    def->shuttle(h, &g->shuttleX, &g->shuttleY, &g->shuttleW, &g->shuttleH);
  }
}

// The rectangle a shown object covers on the screen and where the picture
// of its bottom-left corner is read in its context.
static void wgl_SUB_ShownArea(const WidgetHandle *h, WtkRect *area, int32_t *srcX, int32_t *srcY, GrContext **gc)
{
  WtkGeometry g;
  wgl_SUB_Geometry(h, &g);
  *area = {g.x, g.y, g.shuttleW, g.shuttleH};
  *srcX = g.shuttleX;
  *srcY = g.shuttleY;
  *gc = g.gc;
}

// Works out where the pixels of h are read and where they land in the window and on the screen. A
// widget at 10, 20 in a window at 100, 50 lands at 110, 70 on the screen. It also sets the clip
// areas of the contexts involved, so it changes them even if the caller then copies nothing.
void wgl_UpdateAndRefreshPrep(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, RefreshPrep *p)
{
  *p = {};
  WtkGeometry g;
  wgl_SUB_Geometry(h, &g);
  GrContext *own = g.gc;
  GrContext *winGC = window ? win_WidgetGetGC(window) : nullptr;
  const WindowCore *wc = win_WindowGetCore(window);
  const int32_t wx = wc ? wc->x : 0, wy = wc ? wc->y : 0;
  // With a window given, the window is what the shown list records, so the widget reaches the
  // screen through the window's rectangles.
  p->picture = window ? window : h;
  p->source = own ? own : (winGC ? winGC : (screen ? &screen->gc : nullptr));
  // A copy into the window is needed only for an object with its own context; otherwise the
  // window's context is already the source.
  p->windowGC = (own && window && winGC) ? winGC : nullptr;
  p->screenGC = (screen && p->source) ? &screen->gc : nullptr;
  // The reading position depends on whose context is the source: an own context starts at 0, 0, a
  // window's counts from the window's corner, and the screen's needs the window position added.
  if (own) {
    p->areaX = p->areaY = 0;
  } else if (winGC) {
    p->areaX = g.x;
    p->areaY = g.y;
  } else {
    p->areaX = g.x + wx;
    p->areaY = g.y + wy;
  }
  p->readX = p->areaX + (own && g.shuttle ? g.shuttleX : 0);
  p->readY = p->areaY + (own && g.shuttle ? g.shuttleY : 0);
  p->winX = g.x;
  p->winY = g.y;
  p->scrX = g.x + wx;
  p->scrY = g.y + wy;
  p->width = p->clipWidth = g.shuttleW;
  p->height = p->clipHeight = g.shuttleH;
  if (p->windowGC) gr_SetClipArea(p->windowGC, p->winX, p->winY, p->clipWidth, p->clipHeight);
  if (p->screenGC) gr_SetClipArea(p->screenGC, p->scrX, p->scrY, p->clipWidth, p->clipHeight);
  // An own context is clipped to the full object and not to the shown part, because that part may
  // begin at an offset inside it.
  if (p->source && p->source != p->screenGC)
    gr_SetClipArea(p->source, p->areaX, p->areaY, own ? g.width : p->width, own ? g.height : p->height);
}

// ---- Copies -------------------------------------------------------------------------------

// A copy that passes up only fatal statuses.
static QMX_Status wgl_SUB_Copy(const GrContext *src, int32_t sx, int32_t sy, int32_t w, int32_t h, GrContext *dst,
                               int32_t dx, int32_t dy)
{
  if (!src || !dst) return QMX_SUCCESS;
  // The pixels must replace what is there whatever mode dst draws in, so the mode is swapped for
  // the copy and put back even when the copy fails.
  const uint8_t mode = dst->gMode;
  dst->gMode = GR_MODE_COPY;
  QMX_Status s = gr_CopyScreen(src, sx, sy, w, h, dst, dx, dy);
  dst->gMode = mode;
  return qmx_IsFatal(s) ? s : QMX_SUCCESS;
}

// The same from the whole of the source, whatever its clip was set to.
static QMX_Status wgl_SUB_CopyWhole(GrContext *src, int32_t sx, int32_t sy, int32_t w, int32_t h, GrContext *dst,
                                    int32_t dx, int32_t dy)
{
  if (!src || !dst) return QMX_SUCCESS;
  // Only the source clip is lifted; the destination's stays in force and still limits what is
  // written.
  const int32_t c0 = src->clipX0, r0 = src->clipRow0, c1 = src->clipX1, r1 = src->clipRow1;
  gr_SetClipArea(src, 0, 0, src->width, src->height);
  QMX_Status s = wgl_SUB_Copy(src, sx, sy, w, h, dst, dx, dy);
  // The saved values are edges and rows, so they go straight back into the fields; gr_SetClipArea
  // takes a rectangle.
  src->clipX0 = c0;
  src->clipRow0 = r0;
  src->clipX1 = c1;
  src->clipRow1 = r1;
  return s;
}

// Whole repaint: every shown object from `from` (all when none) up to the
// top, except `except`, clipped to `area`.
static QMX_Status wgl_SUB_Repaint(ScreenContext *s, const WtkRect *area, const WidgetHandle *from,
                                  const WidgetHandle *except)
{
  // Painting upward lets higher objects cover lower ones again. If `from` is not in the list,
  // nothing is painted.
  bool started = from == nullptr;
  for (WidgetHandle *g = s->shown; g; g = g->next) {
    if (g == from) started = true;
    if (!started || g == except) continue;
    WtkRect r;
    int32_t sx, sy;
    GrContext *gc;
    wgl_SUB_ShownArea(g, &r, &sx, &sy, &gc);
    WtkRect part;
    if (!wgl_GetRectsInters(&r, area, &part)) continue;
    // The offset of the part inside the object is added to the reading position: an object at x 20
    // clipped to start at 25 is read from sx + 5.
    gr_SetClipArea(&s->gc, part.x, part.y, part.width, part.height);
    QMX_Status st =
        wgl_SUB_CopyWhole(gc, sx + part.x - r.x, sy + part.y - r.y, part.width, part.height, &s->gc, part.x, part.y);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// ---- The rectangle pool -------------------------------------------------------------------

static void wgl_SUB_FreeAll(ScreenContext *s)
{
  for (ScreenRect &r : s->rects) {
    r = {};
    // WTK_RECT_FREE in prev is the mark by which wgl_SUB_Insert finds an unused item.
    r.prev = r.next = WTK_RECT_FREE;
  }
  s->rectCount = 0;
  s->firstRect = WTK_RECT_LAST;
}

// Links a copy of r after item `pos` (in front when pos is WTK_RECT_FIRST);
// returns its index, or WTK_RECT_FREE when the pool is full.
static int32_t wgl_SUB_Insert(ScreenContext *s, int32_t pos, const ScreenRect &r)
{
  int32_t idx = -1;
  for (int32_t i = 0; i < WTK_SCREEN_RECTS; ++i)
    if (s->rects[i].prev == WTK_RECT_FREE) {
      idx = i;
      break;
    }
  if (idx < 0) return WTK_RECT_FREE;
  ScreenRect &n = s->rects[idx];
  // The copy brings along the links of r, so prev and next must be set after it.
  n = r;
  if (pos == WTK_RECT_FIRST) {
    n.prev = WTK_RECT_FIRST;
    n.next = s->firstRect;
    if (s->firstRect != WTK_RECT_LAST) s->rects[s->firstRect].prev = idx;
    s->firstRect = idx;
  } else {
    n.prev = pos;
    n.next = s->rects[pos].next;
    if (n.next != WTK_RECT_LAST) s->rects[n.next].prev = idx;
    s->rects[pos].next = idx;
  }
  ++s->rectCount;
  return idx;
}

static void wgl_SUB_Remove(ScreenContext *s, int32_t i)
{
  ScreenRect &r = s->rects[i];
  if (r.prev == WTK_RECT_FIRST)
    s->firstRect = r.next;
  else
    s->rects[r.prev].next = r.next;
  if (r.next != WTK_RECT_LAST) s->rects[r.next].prev = r.prev;
  // The index can be reused by the next insertion, so callers must have copied whatever they still
  // need from this item.
  r = {};
  r.prev = r.next = WTK_RECT_FREE;
  --s->rectCount;
}

// A piece of rectangle `from` at `area`, reading its top and under objects
// where `from` would read them.
static ScreenRect wgl_SUB_Piece(const ScreenRect &from, const WtkRect &area)
{
  ScreenRect p = from;
  p.x = area.x;
  p.y = area.y;
  p.width = area.width;
  p.height = area.height;
  // Reading positions shift as far as the corner moves: from.x 10 with topX 3 and a piece at x 14
  // give topX 7. A merged area may move the corner the other way, which makes the shift negative.
  // With no object under, the screen position itself is stored.
  p.topX = from.top ? from.topX + area.x - from.x : 0;
  p.topY = from.top ? from.topY + area.y - from.y : 0;
  p.underX = from.under ? from.underX + area.x - from.x : area.x;
  p.underY = from.under ? from.underY + area.y - from.y : area.y;
  return p;
}

// Joins list neighbours that name the same objects and together form an exact rectangle, such as
// {0, 0, 10, 4} and {0, 4, 10, 6} into {0, 0, 10, 10}. Only items next to each other in the list
// are compared, so some pairs that would fit can remain; they cost pool items but describe the
// same screen.
static void wgl_SUB_Compress(ScreenContext *s)
{
  for (int32_t i = s->firstRect; i != WTK_RECT_LAST; i = s->rects[i].next) {
    for (;;) {
      ScreenRect &a = s->rects[i];
      const int32_t j = a.next;
      if (j == WTK_RECT_LAST) break;
      const ScreenRect &b = s->rects[j];
      if (a.top != b.top || a.under != b.under) break;
      const bool column = a.x == b.x && a.width == b.width && (a.y + a.height == b.y || b.y + b.height == a.y);
      const bool row = a.y == b.y && a.height == b.height && (a.x + a.width == b.x || b.x + b.width == a.x);
      if (!column && !row) break;
      WtkRect ra = wgl_SUB_Rect(a), rb = wgl_SUB_Rect(b), u;
      wgl_RectsMerge(&ra, &rb, &u);
      // The piece starts as a copy of a and so keeps its links; removing j then gives a a new
      // neighbour, which the inner loop tries next.
      a = wgl_SUB_Piece(a, u);
      wgl_SUB_Remove(s, j);
    }
  }
}

static int32_t wgl_SUB_Last(const ScreenContext *s)
{
  // An empty list yields WTK_RECT_FIRST, which wgl_SUB_Insert takes as the front. This happens
  // when a new object covers the whole screen and every rectangle was taken out.
  int32_t last = WTK_RECT_FIRST;
  for (int32_t i = s->firstRect; i != WTK_RECT_LAST; i = s->rects[i].next) last = i;
  return last;
}

// The pool ran out: the rectangles no longer describe the screen.
static bool wgl_SUB_Exhausted(ScreenContext *s)
{
  // From here on the copies repaint from the shown list, until wgl_RemakeShList clears the flag
  // and tries again.
  s->fullRepaint = 1;
  return false;
}

// Lays h on top of the present division. Each rectangle it touches is taken out, the common part
// is set aside with h on top, and the rest returns as up to four pieces at the same place in the
// list. The parts set aside are appended after the scan, so the loop does not meet them. On false
// the list is incomplete and must not be used for copying.
bool wgl_UpdateTessellation(ScreenContext *s, WidgetHandle *h)
{
  WtkRect w;
  int32_t srcX, srcY;
  GrContext *gc;
  wgl_SUB_ShownArea(h, &w, &srcX, &srcY, &gc);
  ScreenRect kept[WTK_SCREEN_RECTS];
  int32_t nk = 0;
  int32_t i = s->firstRect;
  while (i != WTK_RECT_LAST) {
    // A copy, because the item is freed below while its values are still needed for the pieces.
    const ScreenRect r = s->rects[i];
    WtkRect rr = wgl_SUB_Rect(r), n;
    if (!wgl_GetRectsInters(&rr, &w, &n)) {
      i = r.next;
      continue;
    }
    if (nk == WTK_SCREEN_RECTS) return wgl_SUB_Exhausted(s);
    ScreenRect &k = kept[nk++];
    k = {};
    k.x = n.x;
    k.y = n.y;
    k.width = n.width;
    k.height = n.height;
    k.top = h;
    // The position is converted from screen to picture: for h at x 100 read from srcX 5, a part at
    // x 130 is read from 35.
    k.topX = n.x - w.x + srcX;
    k.topY = n.y - w.y + srcY;
    // The former top becomes the under object. What lay beneath that one is no longer recorded, so
    // taking h away requires a rebuild from the shown list.
    k.under = r.top;
    k.underX = r.top ? r.topX + n.x - r.x : n.x;
    k.underY = r.top ? r.topY + n.y - r.y : n.y;
    // Read before the removal, so that the pieces go back where the rectangle stood.
    int32_t pos = r.prev;
    wgl_SUB_Remove(s, i);
    WtkRect pieces[4];
    const int32_t np = wgl_RectRemaining(&rr, &n, pieces);
    for (int32_t p = 0; p < np; ++p) {
      const int32_t idx = wgl_SUB_Insert(s, pos, wgl_SUB_Piece(r, pieces[p]));
      if (idx == WTK_RECT_FREE) return wgl_SUB_Exhausted(s);
      pos = idx;
    }
    // The scan goes on behind the last piece, since the pieces lie outside h. If none were left,
    // pos is still the old predecessor.
    i = pos == WTK_RECT_FIRST ? s->firstRect : s->rects[pos].next;
  }
  int32_t pos = wgl_SUB_Last(s);
  for (int32_t k = 0; k < nk; ++k) {
    pos = wgl_SUB_Insert(s, pos, kept[k]);
    if (pos == WTK_RECT_FREE) return wgl_SUB_Exhausted(s);
  }
  wgl_SUB_Compress(s);
  return true;
}

// Starts from one bare rectangle of the screen's size and lays the shown objects on it from bottom
// to top, the order that makes top and under come out right. It copies no pixels. If the pool runs
// out the loop stops and the status is still success; fullRepaint carries that news.
QMX_Status wgl_RemakeShList(ScreenContext *s)
{
  wgl_SUB_FreeAll(s);
  ScreenRect whole = {};
  whole.width = s->gc.width;
  whole.height = s->gc.height;
  wgl_SUB_Insert(s, WTK_RECT_FIRST, whole);
  s->fullRepaint = 0;
  for (WidgetHandle *g = s->shown; g; g = g->next)
    if (!wgl_UpdateTessellation(s, g)) break;
  return QMX_SUCCESS;
}

// A screen context that never had its video mode set holds no valid list:
// it gets one rectangle of its (empty) size before any use.
static void wgl_SUB_EnsureList(ScreenContext *s)
{
  if (s->rectCount <= 0 || s->firstRect < 0) wgl_RemakeShList(s);
}

// ---- Shown list ---------------------------------------------------------------------------

int32_t wgl_IsInShownList(const ScreenContext *s, const WidgetHandle *h)
{
  for (const WidgetHandle *g = s->shown; g; g = g->next)
    if (g == h) return 1;
  return 0;
}

static void wgl_SUB_RemoveShown(ScreenContext *s, WidgetHandle *h)
{
  // p is the link that leads to an item, so the head of the list needs no case of its own. The
  // rectangles go on naming h until wgl_RemakeShList runs.
  for (WidgetHandle **p = &s->shown; *p; p = &(*p)->next)
    if (*p == h) {
      *p = h->next;
      h->next = nullptr;
      return;
    }
}

// Copies the rectangles where `top` is visible onto the screen, within the
// screen's present clip.
static QMX_Status wgl_SUB_CopyVisible(ScreenContext *s, WidgetHandle *top, const WtkRect *clip)
{
  // Without usable rectangles, `top` and everything above it are painted again inside the clip, so
  // objects covering it end up in front.
  if (s->fullRepaint) return wgl_SUB_Repaint(s, clip, top, nullptr);
  GrContext *gc = win_WidgetGetGC(top);
  for (int32_t i = s->firstRect; i != WTK_RECT_LAST; i = s->rects[i].next) {
    const ScreenRect &r = s->rects[i];
    if (r.top != top) continue;
    WtkRect rr = wgl_SUB_Rect(r), part;
    if (!wgl_GetRectsInters(&rr, clip, &part)) continue;
    QMX_Status st = wgl_SUB_CopyWhole(gc, r.topX + part.x - r.x, r.topY + part.y - r.y, part.width, part.height, &s->gc,
                                      part.x, part.y);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

// Records a shown picture: appended and added to the rectangles when new,
// else its visible rectangles copied again.
// Appends a picture to the shown list (on top) and adds it to the rectangles.
static QMX_Status wgl_SUB_Record(ScreenContext *s, WidgetHandle *picture)
{
  // The picture must not be in the list yet: clearing its next link would cut off everything above
  // it. Callers test wgl_IsInShownList first.
  WidgetHandle **p = &s->shown;
  while (*p) p = &(*p)->next;
  *p = picture;
  picture->next = nullptr;
  // The remake walks the list with the new picture already in it, so a separate update would lay
  // it down twice.
  if (s->fullRepaint) return wgl_RemakeShList(s);
  wgl_UpdateTessellation(s, picture);
  return QMX_SUCCESS;
}

static QMX_Status wgl_SUB_ShowNewOrRefreshWidget(ScreenContext *s, WidgetHandle *picture, const WtkRect *clip)
{
  if (wgl_IsInShownList(s, picture)) return wgl_SUB_CopyVisible(s, picture, clip);
  return wgl_SUB_Record(s, picture);
}

static WtkRect wgl_SUB_ScreenClip(const RefreshPrep &p) { return {p.scrX, p.scrY, p.clipWidth, p.clipHeight}; }

// Brings the picture of h into its window, if h has its own context, and then onto the screen if
// the window is displayed there. The window copy comes first because the screen copy of an already
// shown window reads from the window's context.
QMX_Status wgl_ShowAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  if (screen) wgl_SUB_EnsureList(screen);
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  QMX_Status st;
  if (p.windowGC) {
    st = wgl_SUB_Copy(p.source, p.readX, p.readY, p.width, p.height, p.windowGC, p.winX, p.winY);
    if (qmx_IsFatal(st)) return st;
  }
  // An own-context widget of a window that is not on the screen goes into
  // the window only: the hidden window must not reach the screen with it.
  const int32_t ws = window ? win_GetState(window) : WidgetState::ShownOwnGC;
  // An object passed without a window was given ShownOwnGC above and so passes this test.
  if (ws != WidgetState::DrawnOnScreen && ws != WidgetState::ShownOwnGC) p.screenGC = nullptr;
  if (p.screenGC) {
    const WtkRect clip = wgl_SUB_ScreenClip(p);
    // A picture already on the screen (the window of an own-context widget)
    // may lie partly under other objects: only its visible rectangles are
    // copied again.
    if (!wgl_IsInShownList(screen, p.picture)) {
      // A new picture goes on top of the list, so nothing can cover it and it is copied whole.
      st = wgl_SUB_Copy(p.source, p.readX, p.readY, p.width, p.height, p.screenGC, p.scrX, p.scrY);
      if (qmx_IsFatal(st)) return st;
    }
    return wgl_SUB_ShowNewOrRefreshWidget(screen, p.picture, &clip);
  }
  return QMX_SUCCESS;
}

QMX_Status wgl_ShowOnWidget(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  return wgl_ShowAll(h, window, screen);
}

QMX_Status wgl_RefreshAll(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, int32_t force)
{
  if (screen) wgl_SUB_EnsureList(screen);
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  // Unless forced, an object whose refreshMode is not 1 is only marked as pending. The clip areas
  // were already set by the preparation above, even when the copy is put off like this.
  if (force != 1) {
    if (WindowCore *w = win_WindowGetCore(h)) {
      if (w->refreshMode != 1) {
        w->refreshPending = 1;
        return QMX_SUCCESS;
      }
    } else if (ControlCore *c = win_WidgetGetCtrlCore(h)) {
      if (c->refreshMode != 1) {
        c->refreshPending = 1;
        return QMX_SUCCESS;
      }
    }
  }
  QMX_Status st;
  if (p.windowGC) {
    st = wgl_SUB_Copy(p.source, p.readX, p.readY, p.width, p.height, p.windowGC, p.winX, p.winY);
    if (qmx_IsFatal(st)) return st;
  }
  if (p.screenGC) {
    const WtkRect clip = wgl_SUB_ScreenClip(p);
    // Not yet on the screen: recorded, nothing copied.
    if (!wgl_IsInShownList(screen, p.picture)) return wgl_SUB_Record(screen, p.picture);
    return wgl_SUB_CopyVisible(screen, p.picture, &clip);
  }
  return QMX_SUCCESS;
}

QMX_Status wgl_RefreshOnWidget(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen, int32_t force)
{
  return wgl_RefreshAll(h, window, screen, force);
}

// Repaints, from the objects under it, the rectangles where h is on top.
static QMX_Status wgl_SUB_Uncover(ScreenContext *s, WidgetHandle *h)
{
  WtkRect area;
  int32_t sx, sy;
  GrContext *gc;
  wgl_SUB_ShownArea(h, &area, &sx, &sy, &gc);
  // Without usable rectangles, all other shown objects are painted again within the area of h.
  if (s->fullRepaint) return wgl_SUB_Repaint(s, &area, nullptr, h);
  for (int32_t i = s->firstRect; i != WTK_RECT_LAST; i = s->rects[i].next) {
    const ScreenRect &r = s->rects[i];
    if (r.top != h || !r.under) continue;
    gr_SetClipArea(&s->gc, r.x, r.y, r.width, r.height);
    QMX_Status st =
        wgl_SUB_CopyWhole(win_WidgetGetGC(r.under), r.underX, r.underY, r.width, r.height, &s->gc, r.x, r.y);
    if (qmx_IsFatal(st)) return st;
  }
  return QMX_SUCCESS;
}

QMX_Status wgl_HideOnWidget(WidgetHandle *h, WidgetHandle *window, GrContext *own, ScreenContext *screen)
{
  if (!screen) return QMX_SUCCESS;
  if (screen) wgl_SUB_EnsureList(screen);
  if (screen->gc.isDisplay && own) {
    if (!wgl_IsInShownList(screen, h)) return QMX_SUCCESS;
    // The order matters: uncovering needs the rectangles that still name h, so the list and the
    // division change afterwards. They change even when a copy failed, which leaves no rectangle
    // naming a hidden object.
    QMX_Status st = wgl_SUB_Uncover(screen, h);
    wgl_SUB_RemoveShown(screen, h);
    wgl_RemakeShList(screen);
    return qmx_IsFatal(st) ? st : QMX_SUCCESS;
  }
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  gr_SetClipArea(&screen->gc, p.scrX, p.scrY, p.clipWidth, p.clipHeight);
  // The screen area is saved into the object's own context first, because the rectangle is then
  // drawn at that same place.
  if (own) gr_CopyScreen(&screen->gc, p.scrX, p.scrY, p.width, p.height, own, 0, 0);
  gr_DrawRectangle(&screen->gc, p.scrX, p.scrY, p.width, p.height);
  return QMX_SUCCESS;
}

// ---- Move and resize --------------------------------------------------------------------------

int32_t wgl_IsWidgetShown(const WidgetHandle *h)
{
  const int32_t st = win_GetState(h);
  if (st == WidgetState::DrawnOnScreen || st == WidgetState::ShownOwnGC) return 1;
  // A widget drawn into its window counts as shown only while the window itself is on the screen.
  if (st == WidgetState::DrawnInWindow || st == WidgetState::ShownInWindow) {
    const int32_t ws = win_GetWindowState(h);
    return ws == WidgetState::DrawnOnScreen || ws == WidgetState::ShownOwnGC;
  }
  return 0;
}

int32_t wgl_IsWidgetHidden(const WidgetHandle *h)
{
  const int32_t st = win_GetState(h);
  // A range test, so it depends on the order of the WidgetState values; a state inserted between
  // these two would count as hidden.
  return st >= WidgetState::Detached && st <= WidgetState::OwnGCInWindow;
}

static int32_t wgl_SUB_RefreshMode(const WidgetHandle *h)
{
  if (const WindowCore *w = win_WindowGetCore(h)) return w->refreshMode;
  if (const ControlCore *c = win_WidgetGetCtrlCore(h)) return c->refreshMode;
  return 0;
}

// Must run before the position or size changes, while geometry and rectangles still describe the
// old place. It repaints what was under h but leaves the shown list alone; wgl_ResetAfterAdjust
// then rebuilds the division and draws h at its new place.
QMX_Status wgl_PrepareForAdjust(WidgetHandle *h, ScreenContext *screen)
{
  // Only an object of the shown list has rectangles of its own to uncover;
  // a widget inside a window is repainted through its window afterwards.
  if (!screen || !wgl_IsWidgetShown(h) || wgl_SUB_RefreshMode(h) != 1) return QMX_SUCCESS;
  if (!wgl_IsInShownList(screen, h)) return QMX_SUCCESS;
  wgl_SUB_EnsureList(screen);
  return wgl_SUB_Uncover(screen, h);
}

QMX_Status wgl_ResetAfterAdjust(WidgetHandle *h, ScreenContext *screen)
{
  if (!screen || !wgl_IsWidgetShown(h)) return QMX_SUCCESS;
  // The refresh copies by rectangles, so they have to know the new geometry first.
  wgl_RemakeShList(screen);
  // A window is copied directly, with force 1 so that its refreshMode cannot put it off; a widget
  // gets a Refresh event through the handler of its class.
  if (h->cls == WidgetClass::Window) return wgl_RefreshOnWidget(h, nullptr, screen, 1);
  return FunCallProcessEventTable[h->cls](h, ToolkitEvent::Refresh, nullptr, nullptr, screen);
}

// ---- Video mode -------------------------------------------------------------------------------

QMX_Status wgl_ResetGrContext(GrContext *gc)
{
  // The calls run in the order written while the array is filled, so a fatal status does not stop
  // the later settings; the loop then returns the first fatal one.
  const QMX_Status steps[] = {
      gr_SetFontType(gc, 0),
      gr_SetFontDirection(gc, 0),
      gr_SetFontZoom(gc, 1, 1),
      gr_SetPatternType(gc, 0),
      gr_SetPatternZoom(gc, 1, 1),
      gr_SetPatternIndex(gc, 0),
      gr_SetBitmapType(gc, 0),
      gr_SetBitmapDirection(gc, 0),
      gr_SetBitmapZoom(gc, 1, 1),
      gr_SetGMode(gc, GR_MODE_COPY),
      gr_SetDrawingTool(gc, GR_TOOL_PEN),
      gr_SetPixelSize(gc, 1),
      gr_SetColor(gc, 0),
      gr_SetPatternStatus(gc, 1),
  };
  for (QMX_Status s : steps)
    if (qmx_IsFatal(s)) return s;
  return QMX_SUCCESS;
}

QMX_Status win_GrContextInit(GrContext *gc, int32_t width, int32_t height, uint32_t *pixels)
{
  QMX_Status s = wtk_InitGC(gc, width, height, pixels);
  if (qmx_IsFatal(s)) return s;
  // Pen and pixel size are just two of the settings that wgl_ResetGrContext makes; the others stay
  // as wtk_InitGC leaves them.
  s = gr_SetDrawingTool(gc, GR_TOOL_PEN);
  if (qmx_IsFatal(s)) return s;
  return gr_SetPixelSize(gc, 1);
}

QMX_Status wgl_SetVideoGraphMode(ScreenContext *s, int32_t width, int32_t height, uint32_t *pixels)
{
  // The list runs through the objects' own next links, so each is cleared to let the object be
  // shown again later. The objects themselves are not freed.
  for (WidgetHandle *g = s->shown; g;) {
    WidgetHandle *next = g->next;
    g->next = nullptr;
    g = next;
  }
  s->shown = nullptr;
  QMX_Status st = gr_InitGC(&s->gc, width, height, pixels);
  if (qmx_IsFatal(st)) return st;
  // This needs the new size in s->gc, and as the shown list is now empty it leaves a single bare
  // rectangle.
  wgl_RemakeShList(s);
  st = wgl_ResetGrContext(&s->gc);
  if (qmx_IsFatal(st)) return st;
  return gr_SetVideoGraphMode(&s->gc);
}

QMX_Status win_SetVideoGraphMode(ScreenContext *s, int32_t width, int32_t height, uint32_t *pixels)
{
  if (!s) return WTK_ERR_CLASS;
  // A caller without a pixel buffer of its own gets the graphics library's video buffer.
  if (!pixels) pixels = gr_GetVideoBufferAddress();
  return wgl_SetVideoGraphMode(s, width, height, pixels);
}

QMX_Status win_ResetVideoGraphMode(ScreenContext *s, void *)
{
  if (!s) return WTK_ERR_CLASS;
  // The shown list and the rectangles stay as they are; wgl_SetVideoGraphMode empties them when a
  // mode is set again.
  return gr_ResetVideoGraphMode(&s->gc);
}
