// Chart area: a draw area showing the shuttle, a movable rectangle of a
// picture attached with AttachChartGC.
#include <algorithm>

#include "gui/widgets/wdg_drawarea.h"

namespace TE = ToolkitEvent;

namespace {

// Keeps a rectangle, the shuttle, inside a picture and leaves the rest to the draw area it is
// built on. The setters gather a candidate rectangle and hand it to wca_SUB_Change, which tests
// its corners, pulls a bad origin back and stores the result between wgl_PrepareForAdjust and
// wgl_ResetAfterAdjust. Size, rotation and the attached graphics context live in the embedded
// area, and the straight flag decides whether rotation counts in the test. Events reach these
// functions through kChartAreaTable.
ChartAreaObject *wca_SUB_Obj(WidgetHandle *h) { return wdg_Object<ChartAreaObject>(h); }

// The corner test of a candidate shuttle: WCA_TOO_LARGE when it cannot fit
// the picture, WTK_OUTSIDE with the failed corners' flags at 0, or success.
QMX_Status wca_SUB_CornerTest(const ChartAreaObject *o, int32_t x, int32_t y, int32_t w, int32_t h, int32_t straight,
                              int32_t flags[4])
{
  const int32_t W = o->area.core.width, H = o->area.core.height;
  // Returns with flags unset, so they must not be read after this status. The check also gives
  // wca_SUB_Adjust its precondition that w and h are no larger than the picture.
  if (w > W || h > H) return WCA_TOO_LARGE;
  // In 64 bits: a candidate far off the picture must fail, not wrap round.
  const int64_t corners[4][2] = {{x, y}, {x, (int64_t)y + h}, {(int64_t)x + w, (int64_t)y + h}, {(int64_t)x + w, y}};
  const RotContext *rot = straight == 0 ? o->area.rotContext : nullptr;
  bool failed = false;
  for (int i = 0; i < 4; ++i) {
    const int64_t cx = corners[i][0], cy = corners[i][1];
    const bool atX = i == 0 || i == 1, atY = i == 0 || i == 3;
    // The far corners are x + w and y + h themselves and must be below W and H. In an unrotated
    // picture 100 wide, x = 0 with w = 100 puts them at 100 and fails here; wca_SUB_Adjust then
    // finds nothing to move in x.
    bool ok = (atX ? cx >= 0 : cx < W) && (atY ? cy >= 0 : cy < H);
    if (ok && rot) {
      int32_t sx, sy;
      QMX_Status s = gr_PutStraightPointToCenter(rot, (int32_t)cx, (int32_t)cy, &sx, &sy);
      if (qmx_IsFatal(s)) return s;
      ok = sx >= 0 && sx <= W && sy >= 0 && sy <= H;
    }
    flags[i] = ok ? 1 : 0;
    failed = failed || !ok;
  }
  return failed ? WTK_OUTSIDE : QMX_SUCCESS;
}

// Adjusts a candidate origin after a failed corner test; WTK_OUTSIDE when
// a move was cancelled or clamped.
QMX_Status wca_SUB_Adjust(const ChartAreaObject *o, int32_t cx, int32_t cy, int32_t *x, int32_t *y, int32_t w,
                          int32_t h, int32_t straight, const int32_t flags[4])
{
  bool changed = false;
  const RotContext *rot = o->area.rotContext;
  if (rot && straight == 0 && rot->angle != 0.0) {
    // A flag is 1 for a good corner, so f1 to f4 mean failed, in the order (x, y), (x, y + h), (x
    // + w, y + h), (x + w, y). A step is undone only on an axis where it leads towards a failed
    // side: raising x with f3 or f4 set puts it back to cx, while y may still change.
    const bool f1 = !flags[0], f2 = !flags[1], f3 = !flags[2], f4 = !flags[3];
    if ((*x > cx && (f3 || f4)) || (*x < cx && (f1 || f2))) {
      *x = cx;
      changed = true;
    }
    if ((*y > cy && (f2 || f3)) || (*y < cy && (f1 || f4))) {
      *y = cy;
      changed = true;
    }
  }
  const int32_t W = o->area.core.width, H = o->area.core.height;
  // std::clamp needs a lower bound no higher than the upper one, which the size check in
  // wca_SUB_CornerTest ensures. With W = 100 and w = 30, x = 90 becomes 70.
  const int32_t nx = std::clamp(*x, 0, W - w), ny = std::clamp(*y, 0, H - h);
  changed = changed || nx != *x || ny != *y;
  *x = nx;
  *y = ny;
  return changed ? WTK_OUTSIDE : QMX_SUCCESS;
}

// Validates (x, y, w, h) against the current origin (cx, cy) and stores
// it; the adjust protocol frames the change.
QMX_Status wca_SUB_Change(WidgetHandle *h, ScreenContext *s, int32_t cx, int32_t cy, int32_t x, int32_t y, int32_t w,
                          int32_t hgt, int32_t straight, const ShuttleRecord *all, void *out)
{
  ChartAreaObject *o = wca_SUB_Obj(h);
  int32_t flags[4];
  // Tested before the adjust protocol starts, so a fatal answer leaves the shuttle as it was.
  QMX_Status r = wca_SUB_CornerTest(o, x, y, w, hgt, straight, flags);
  if (qmx_IsFatal(r)) return r;
  if (r == WTK_OUTSIDE) r = wca_SUB_Adjust(o, cx, cy, &x, &y, w, hgt, straight, flags);
  QMX_Status st = wgl_PrepareForAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  o->shuttleX = x;
  o->shuttleY = y;
  o->shuttleWidth = w;
  o->shuttleHeight = hgt;
  // Null when only the origin or the size is set: the user values and the straight flag then stay.
  if (all) {
    o->shuttleUser1 = all->user1;
    o->shuttleUser2 = all->user2;
    o->straightFlag = all->straightFlag;
  }
  if (out) {
    static_cast<int32_t *>(out)[0] = x;
    static_cast<int32_t *>(out)[1] = y;
  }
  st = wgl_ResetAfterAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  // The shuttle has been stored even when r is WTK_OUTSIDE; the status tells the caller that the
  // origin in out is not the one asked for.
  return r;
}

QMX_Status wca_SUB_SetShuttle(WidgetHandle *h, void *in, void *out, ScreenContext *s)
{
  const ShuttleRecord *r = static_cast<const ShuttleRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  ChartAreaObject *o = wca_SUB_Obj(h);
  return wca_SUB_Change(h, s, o->shuttleX, o->shuttleY, r->x, r->y, r->width, r->height, o->straightFlag, r, out);
}

QMX_Status wca_SUB_SetShuttleOrig(WidgetHandle *h, void *in, void *out, ScreenContext *s)
{
  const PointRecord *r = static_cast<const PointRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  ChartAreaObject *o = wca_SUB_Obj(h);
  return wca_SUB_Change(h, s, o->shuttleX, o->shuttleY, r->x, r->y, o->shuttleWidth, o->shuttleHeight, o->straightFlag,
                        nullptr, out);
}

// Takes a width and height pair. The present origin goes in as both old and new, so no step can be
// cancelled and only the clamp can move it: at x = 80 in a picture 100 wide, a width of 40 pulls x
// to 60.
QMX_Status wca_SUB_SetShuttleDim(WidgetHandle *h, void *in, void *out, ScreenContext *s)
{
  const int32_t *r = static_cast<const int32_t *>(in);
  if (!r) return WTK_ERR_CLASS;
  ChartAreaObject *o = wca_SUB_Obj(h);
  return wca_SUB_Change(h, s, o->shuttleX, o->shuttleY, o->shuttleX, o->shuttleY, r[0], r[1], o->straightFlag, nullptr,
                        out);
}

QMX_Status wca_SUB_AdjustShuttle(WidgetHandle *h, void *in, void *out, ScreenContext *s)
{
  const AdjustRecord *r = static_cast<const AdjustRecord *>(in);
  if (!r) return WTK_ERR_CLASS;
  ChartAreaObject *o = wca_SUB_Obj(h);
  QMX_Status st = wgl_PrepareForAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  o->area.core.x = r->widgetX;
  o->area.core.y = r->widgetY;
  return wca_SUB_Change(h, s, o->shuttleX, o->shuttleY, r->shuttle.x, r->shuttle.y, r->shuttle.width, r->shuttle.height,
                        o->straightFlag, &r->shuttle, out);
}

QMX_Status wca_SUB_GetShuttle(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  const ChartAreaObject *o = wca_SUB_Obj(h);
  if (out)
    *static_cast<ShuttleRecord *>(out) = {o->shuttleX,     o->shuttleY,     o->shuttleWidth, o->shuttleHeight,
                                          o->shuttleUser1, o->shuttleUser2, o->straightFlag};
  return QMX_SUCCESS;
}

// 0 makes later corner tests take the rotation into account, any other value leaves it out. The
// present shuttle is not tested again here.
QMX_Status wca_SUB_SetShowInvFlag(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  if (!in) return WTK_ERR_CLASS;
  wca_SUB_Obj(h)->straightFlag = *static_cast<const int32_t *>(in);
  return QMX_SUCCESS;
}

QMX_Status wca_SUB_AttachChartGC(WidgetHandle *h, void *in, void *, ScreenContext *)
{
  ControlCore *c = &wca_SUB_Obj(h)->area.core;
  // A second attach is refused until DetachChartGC has cleared the pointer. Only the pointer is
  // kept, and detaching hands it back without freeing anything.
  if ((c->state != WidgetState::Detached && c->state != WidgetState::InWindow) || c->gc) return WTK_ERR_STATE;
  c->gc = static_cast<GrContext *>(in);
  return QMX_SUCCESS;
}

QMX_Status wca_SUB_DetachChartGC(WidgetHandle *h, void *, void *out, ScreenContext *)
{
  ControlCore *c = &wca_SUB_Obj(h)->area.core;
  if (c->state != WidgetState::Detached && c->state != WidgetState::InWindow) return WTK_ERR_STATE;
  if (out) *static_cast<GrContext **>(out) = c->gc;
  c->gc = nullptr;
  return QMX_SUCCESS;
}

// Tells apart a point off the picture, one on the picture but off the shuttle, and one inside
// both, for which win_CheckPoint decides with the rotation. Right and lower edges are outside: a
// shuttle at x = 10 of width 5 takes 10 to 14.
QMX_Status wca_SUB_CheckPoint(WidgetHandle *h, void *in, void *out, ScreenContext *)
{
  const ChartAreaObject *o = wca_SUB_Obj(h);
  const PointRecord *p = static_cast<const PointRecord *>(in);
  if (!p) return WTK_ERR_CLASS;
  int32_t flag = 1;
  QMX_Status s = QMX_SUCCESS;
  const int32_t W = o->area.core.width, H = o->area.core.height;
  if (p->x < 0 || p->y < 0 || p->x >= W || p->y >= H) {
    flag = 0;
    s = WTK_OUTSIDE;
  } else if (p->x < o->shuttleX || p->x >= o->shuttleX + o->shuttleWidth || p->y < o->shuttleY ||
             p->y >= o->shuttleY + o->shuttleHeight) {
    flag = 0;
    s = WCA_OUTSIDE_SHUTTLE;
  } else {
    const int32_t pos[2] = {0, 0}, size[2] = {W, H}, pt[2] = {p->x, p->y};
    s = win_CheckPoint(pos, size, o->area.rotContext, 0, pt, nullptr, &flag);
  }
  if (out) *static_cast<int32_t *>(out) = flag;
  return s;
}

QMX_Status wca_SUB_SetDimension(WidgetHandle *h, void *in, void *, ScreenContext *s)
{
  const int32_t *size = static_cast<const int32_t *>(in);
  if (!size) return WTK_ERR_CLASS;
  ChartAreaObject *o = wca_SUB_Obj(h);
  ControlCore *c = &o->area.core;
  const int32_t W = size[0], H = size[1];
  if (W <= 0 || H <= 0) return WTK_TOO_LARGE;
  // The picture is re-made on its own pixel memory, which must hold it.
  if (c->gc && static_cast<int64_t>((W + 1) / 2) * H * 4 > c->gc->bufferBytes) return WTK_TOO_LARGE;
  QMX_Status st = wgl_PrepareForAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  c->width = W;
  c->height = H;
  // A shuttle wider than the new picture shrinks to its full width; a narrower one keeps its
  // origin even if it now reaches past the edge, which the corner test below reports without
  // moving it.
  if (o->shuttleWidth > W) {
    o->shuttleX = 0;
    o->shuttleWidth = W;
  }
  if (o->shuttleHeight > H) {
    o->shuttleY = 0;
    o->shuttleHeight = H;
  }
  if (c->gc) {
    const int32_t bytes = c->gc->bufferBytes;
    st = gr_InitGC(c->gc, W, H, c->gc->pixels);
    c->gc->bufferBytes = std::max(c->gc->bufferBytes, bytes);  // the memory did not shrink
    if (qmx_IsFatal(st)) return st;
  }
  int32_t flags[4];
  const QMX_Status r =
      wca_SUB_CornerTest(o, o->shuttleX, o->shuttleY, o->shuttleWidth, o->shuttleHeight, o->straightFlag, flags);
  st = wgl_ResetAfterAdjust(h, s);
  if (qmx_IsFatal(st)) return st;
  return r;
}

QMX_Status wca_SUB_Init(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  ChartAreaObject *o = static_cast<ChartAreaObject *>(object);
  // Read before wda_Init and put back after it, so user values already in the object outlive the
  // set-up. The shuttle starts as the whole picture, with rotation left out of its test.
  const int32_t user1 = o->shuttleUser1, user2 = o->shuttleUser2;
  const QMX_Status s =
      wda_Init(h, WidgetClass::ChartArea, window, &o->area, static_cast<const ChartAreaInitRecord *>(init));
  o->shuttleX = o->shuttleY = 0;
  o->shuttleWidth = o->area.core.width;
  o->shuttleHeight = o->area.core.height;
  o->shuttleUser1 = user1;
  o->shuttleUser2 = user2;
  o->straightFlag = 1;
  return s;
}

void wca_SUB_Shuttle(const WidgetHandle *h, int32_t *x, int32_t *y, int32_t *w, int32_t *hgt)
{
  const ChartAreaObject *o = static_cast<const ChartAreaObject *>(h->object);
  *x = o->shuttleX;
  *y = o->shuttleY;
  *w = o->shuttleWidth;
  *hgt = o->shuttleHeight;
}

// Starts from the draw area's table and overwrites single entries, so events not named here keep
// the draw area's handling. Event numbers start at 1, hence the - 1.
const WtkEventTable kChartAreaTable = [] {
  WtkEventTable t = wda_EventTable();
  t[TE::AttachChartGC - 1] = wca_SUB_AttachChartGC;
  t[TE::DetachChartGC - 1] = wca_SUB_DetachChartGC;
  t[TE::SetShuttle - 1] = wca_SUB_SetShuttle;
  t[TE::SetShuttleOrig - 1] = wca_SUB_SetShuttleOrig;
  t[TE::SetShuttleDim - 1] = wca_SUB_SetShuttleDim;
  t[TE::AdjustShuttle - 1] = wca_SUB_AdjustShuttle;
  t[TE::GetShuttle - 1] = wca_SUB_GetShuttle;
  t[TE::SetShowInvFlag - 1] = wca_SUB_SetShowInvFlag;
  t[TE::CheckPoint - 1] = wca_SUB_CheckPoint;
  t[TE::SetDimension - 1] = wca_SUB_SetDimension;
  return t;
}();

}  // namespace

// Holds a pointer into kChartAreaTable, so that table must live as long as the class definition.
const WidgetClassDef ChartAreaClass = {
    kChartAreaTable.data(), wca_SUB_Init,    sizeof(ChartAreaObject), sizeof(ChartAreaInitRecord),
    wgl_DrawOnDrawArea,     wca_SUB_Shuttle, wda_PolygonDraw};
