// The text box: a framed run-time window with a draw area for lines of
// text, a vertical and a horizontal scroll bar and four arrow icons, a model
// of its lines and a cursor that moves by elements of several lines.
#include <algorithm>
#include <cstring>

#include "chartdraw/objinfo/xp_infowin.h"
#include "gui/toolkit/wtk_window.h"

namespace {

namespace TE = ToolkitEvent;

bool Fatal(QMX_Status s) { return qmx_IsFatal(s); }

// Sends an event to a widget through the handler its class number selects, so callers need not
// know what kind of widget it is. A null handle yields WTK_ERR_CLASS. cls is the table index as it
// stands, so a handle must hold a valid class number before it is used here.
QMX_Status Widget(WidgetHandle *h, int32_t event, void *in = nullptr, void *out = nullptr, ScreenContext *s = nullptr)
{
  if (h == nullptr) return WTK_ERR_CLASS;
  return FunCallProcessEventTable[h->cls](h, event, in, out, s);
}

// Position and dimension events take their two values as a pair behind one pointer; this packs
// them in x, y or width, height order.
QMX_Status SetXY(WidgetHandle *h, int32_t event, int32_t a, int32_t b, ScreenContext *s)
{
  int32_t v[2] = {a, b};
  return Widget(h, event, v, nullptr, s);
}

// The four arrows, 8 x 8 at one bit a pixel, bottom row first.
const uint8_t kArrows[4 * 8] = {
    0x00, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00, 0x00,  // up
    0x00, 0x00, 0x00, 0x18, 0x3C, 0x7E, 0xFF, 0x00,  // down
    0x08, 0x18, 0x38, 0x78, 0x78, 0x38, 0x18, 0x08,  // left
    0x10, 0x18, 0x1C, 0x1E, 0x1E, 0x1C, 0x18, 0x10,  // right
};

void RegisterArrows(int32_t set)
{
  // A slot that already holds data is left alone, so several boxes can name the same set and the
  // first registration stands. A set number outside the table is skipped without an error.
  if (set < 0 || set >= GR_BITMAP_SLOTS || BitmapInfo[set].data != nullptr) return;
  // The descriptor keeps a pointer to kArrows, which works because the table has static storage.
  BitmapInfo[set] = BitmapDescriptor{kArrows, 8, 8, 1, 8, 1};
}

RectangleInitRecord Rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attribute, uint16_t c0, uint16_t c1)
{
  RectangleInitRecord r{};
  r.head = {x, y, w, h, attribute, c0, c1};
  r.borderPattern = 0;
  r.borderZoomX = r.borderZoomY = 1;
  r.fillType = 0;
  r.fillIndex = 0;
  r.fillZoomX = r.fillZoomY = 1;
  r.frame6 = 0, r.frame5 = 0x8412, r.frame4 = 0x000E, r.frame3 = 0xFFFF;
  return r;
}

// Builds the record of one arrow icon; icon counts the 8-byte groups of kArrows, 0 up to 3. The
// colour 0xDEDB stands both in the head and as transpColour, so change the two together.
GBitmapInitRecord Arrow(int32_t x, int32_t y, int32_t set, int32_t icon)
{
  GBitmapInitRecord b{};
  b.head = {x, y, 8, 8, 0x02000001u, 0xDEDB, 0xFFFF};
  b.bitmap = {static_cast<uint8_t>(set), static_cast<uint8_t>(icon), 1, 1};
  b.transpOn = 1;
  b.transpColour = 0xDEDB;
  return b;
}

// Binds the frame to its records: every object starts detached.
QMX_Status Bind(TextBox *box)
{
  // The objects are reset in place, so the handle addresses that the scroll bars keep stay valid
  // over a new binding. box->info must already be filled, because the Init event reads the records
  // through it.
  box->frame = WinFrame{};
  box->area = DrawAreaObject{};
  box->areaHandle = WidgetHandle{};
  for (int32_t i = 0; i < XP_TB_RECTS; ++i) box->rects[i] = RectangleObject{}, box->rectHandles[i] = {};
  for (int32_t i = 0; i < XP_TB_BITMAPS; ++i) box->bitmaps[i] = GBitmapObject{}, box->bitmapHandles[i] = {};
  QMX_Status s = wfr_ProcessEvent(&box->frame, TE::Init, &box->info, nullptr, nullptr);
  if (!Fatal(s)) s = wfr_ProcessEvent(&box->frame, TE::GetGCControl, nullptr, nullptr, nullptr);
  return s;
}

// Two widget states count as being on the screen; both must be tested, since DATBox_Init binds
// afresh and DATBox_Command sends Show only when neither holds.
bool Shown(const TextBox *box)
{
  return box->frame.core.state == WidgetState::DrawnOnScreen || box->frame.core.state == WidgetState::ShownOwnGC;
}

// Works out the track limits and the thumb length of a bar and places the thumb at one end. Bit 0
// of flags selects a horizontal bar and bit 1 a vertical one; the top bit puts the thumb at the
// start, the next bit at the end, and the start wins if both are set. sizeFirst decides whether
// the thumb is resized before or after it is moved.
QMX_Status LayOut(ScrollBarCtl *bar, uint32_t flags, ScrollModel *model, ScreenContext *s, bool sizeFirst)
{
  // Orientation and model are stored before any check, so they are set even when the bar is hidden
  // or the flags are refused.
  bar->orientation = (flags & 1u) ? 1 : 2;
  bar->model = model;
  // A disabled model hides the whole bar, and this comes before the flags are checked.
  if (!model->enabled) return ScrollBar_Close(bar, s);
  const bool atStart = (flags & 0x80000000u) != 0, atEnd = (flags & 0x40000000u) != 0;
  if (!atStart && !atEnd) return WTK_ERR_CLASS;
  const bool vertical = (flags & 1u) == 0;
  if (vertical && (flags & 2u) == 0) return WTK_ERR_CLASS;
  int32_t dim[2] = {0, 0}, pos[2] = {0, 0};
  // rects[2] is the track and rects[3] the thumb. The limits are read from the track widget, so
  // they follow wherever the layout has put it.
  QMX_Status st = Widget(bar->rects[2], TE::GetDimension, nullptr, dim, s);
  if (!Fatal(st)) st = Widget(bar->rects[2], TE::GetPosition, nullptr, pos, s);
  if (Fatal(st)) return st;
  bar->trackStart = vertical ? pos[1] : pos[0];
  bar->trackEnd = bar->trackStart + (vertical ? dim[1] : dim[0]);
  // Guards the division below. The change is made in the caller's model, which then holds a total
  // of 1.
  if (model->total == 0) model->total = 1;
  // The thumb takes the visible share of the track, but at least 8 pixels. With 10 of 40 lines
  // visible on a track of 100 it is 10 * 100 / 40 = 25; with 10 of 200 the quotient 5 is raised to
  // 8. If everything fits, the next step makes it fill the track.
  int32_t length = model->visible * (bar->trackEnd - bar->trackStart) / model->total;
  length = std::max(length, 8);
  if (model->total - model->visible < 1) length = vertical ? dim[1] : dim[0];
  bar->thumbLength = length;
  WidgetHandle *thumb = bar->rects[3];
  if (vertical) {
    // y grows upwards, so the start of the text, at the top of the bar, belongs to the high end of
    // the track.
    const int32_t y = atStart ? bar->trackEnd - length : bar->trackStart;
    if (sizeFirst) {
      st = SetXY(thumb, TE::SetDimension, dim[0], length, s);
      if (!Fatal(st)) st = SetXY(thumb, TE::SetPosition, pos[0], y, s);
      return st;
    }
    // The thumb first goes to the low end of the track, grows from there and then moves to its
    // final place; resized where it stood, it could reach past the track.
    st = SetXY(thumb, TE::SetPosition, pos[0], bar->trackStart, s);
    if (!Fatal(st)) st = SetXY(thumb, TE::SetDimension, dim[0], length, s);
    if (!Fatal(st)) st = SetXY(thumb, TE::SetPosition, pos[0], y, s);
    return st;
  }
  const int32_t x = atStart ? bar->trackStart : bar->trackEnd - length;
  if (sizeFirst) {
    st = SetXY(thumb, TE::SetDimension, length, dim[1], s);
    if (!Fatal(st)) st = SetXY(thumb, TE::SetPosition, x, pos[1], s);
  } else {
    st = SetXY(thumb, TE::SetPosition, x, pos[1], s);
    if (!Fatal(st)) st = SetXY(thumb, TE::SetDimension, length, dim[1], s);
  }
  return st;
}

// The number of scroll positions, used as a divisor by the scroll functions; it is held at 1 or
// more for content that fits.
int32_t Range(const ScrollModel *m)
{
  const int32_t range = m->total - m->visible;
  return range > 0 ? range : 1;
}

}  // namespace

// ---- Scroll bars ---------------------------------------------------------------------------

void wex_SBAttachWidgets(ScrollBarCtl *bar, WidgetHandle *firstRect, WidgetHandle *firstBitmap)
{
  // Relies on the order of the handle arrays: two arrow buttons, the track and the thumb follow
  // one another, as do the two icons. The bar keeps pointers, not copies, so the arrays must
  // outlive it and stay in place.
  for (int32_t i = 0; i < 4; ++i) bar->rects[i] = firstRect + i;
  for (int32_t i = 0; i < 2; ++i) bar->bitmaps[i] = firstBitmap + i;
}

// Lays the bar out by moving the thumb before it is resized; ScrollBar_Init does the same work in
// the opposite order.
QMX_Status wex_SBarInit(ScrollBarCtl *bar, uint32_t flags, ScrollModel *model, ScreenContext *s)
{
  return LayOut(bar, flags, model, s, false);
}

QMX_Status ScrollBar_Init(ScrollBarCtl *bar, uint32_t flags, ScrollModel *model, ScreenContext *s)
{
  return LayOut(bar, flags, model, s, true);
}

// Hides the four rectangles and two icons, stopping at the first fatal status. Milder statuses are
// reported as QMX_SUCCESS.
QMX_Status ScrollBar_Close(ScrollBarCtl *bar, ScreenContext *s)
{
  QMX_Status st = QMX_SUCCESS;
  for (WidgetHandle *h : bar->rects)
    if (!Fatal(st)) st = Widget(h, TE::Hide, nullptr, nullptr, s);
  for (WidgetHandle *h : bar->bitmaps)
    if (!Fatal(st)) st = Widget(h, TE::Hide, nullptr, nullptr, s);
  return Fatal(st) ? st : QMX_SUCCESS;
}

// Moves the thumb to match the model's position, which the caller has already updated. The bits
// 0xF0 of change mark a vertical movement; without them, or on a disabled model or a horizontal
// bar, nothing happens.
QMX_Status wex_SBVScroll(ScrollBarCtl *bar, int32_t change, ScreenContext *s)
{
  const ScrollModel *m = bar->model;
  if (m == nullptr || !m->enabled || bar->orientation == 1 || (change & 0xF0) == 0) return QMX_SUCCESS;
  int32_t pos[2] = {0, 0};
  const QMX_Status st = Widget(bar->rects[3], TE::GetPosition, nullptr, pos, s);
  if (Fatal(st)) return st;
  // Position 0 puts the thumb at the top, hence the subtraction from trackEnd. For a track from 0
  // to 100, a thumb of 25 and 10 of 40 lines visible, position 15 gives 100 - 25 - 15 * 75 / 30 =
  // 38 in whole numbers, and position 30 gives 0.
  const int32_t y =
      bar->trackEnd - bar->thumbLength - m->position * (bar->trackEnd - bar->trackStart - bar->thumbLength) / Range(m);
  return SetXY(bar->rects[3], TE::SetPosition, pos[0], y, s);
}

// The horizontal counterpart, marked by the bits 0xF00. Its position grows with x, so the offset
// is added to trackStart.
QMX_Status wex_SBHScroll(ScrollBarCtl *bar, int32_t change, ScreenContext *s)
{
  const ScrollModel *m = bar->model;
  if (m == nullptr || !m->enabled || bar->orientation == 2 || (change & 0xF00) == 0) return QMX_SUCCESS;
  int32_t pos[2] = {0, 0};
  const QMX_Status st = Widget(bar->rects[3], TE::GetPosition, nullptr, pos, s);
  if (Fatal(st)) return st;
  const int32_t x = bar->trackStart + m->position * (bar->trackEnd - bar->trackStart - bar->thumbLength) / Range(m);
  return SetXY(bar->rects[3], TE::SetPosition, x, pos[1], s);
}

// Shifts the bar along its own axis: up or down if vertical, sideways if horizontal. The stored
// track limits move by the same delta as the widgets, since the scroll functions compute the
// thumb's place from them and not from the track widget.
QMX_Status wex_SBChangePos(ScrollBarCtl *bar, int32_t delta, ScreenContext *s)
{
  const bool vertical = bar->orientation == 2;
  bar->trackStart += delta;
  bar->trackEnd += delta;
  QMX_Status st = QMX_SUCCESS;
  WidgetHandle *all[6] = {bar->rects[0], bar->rects[1], bar->rects[2], bar->rects[3], bar->bitmaps[0], bar->bitmaps[1]};
  for (WidgetHandle *h : all) {
    int32_t pos[2] = {0, 0};
    st = Widget(h, TE::GetPosition, nullptr, pos, s);
    if (Fatal(st)) return st;
    (vertical ? pos[1] : pos[0]) += delta;
    st = Widget(h, TE::SetPosition, pos, nullptr, s);
    if (Fatal(st)) return st;
  }
  return st;
}

// Gives the position of the first arrow button, which for the vertical bar is the upper one and so
// not the bar's lowest corner.
QMX_Status wex_SBGetPos(ScrollBarCtl *bar, int32_t position[2], ScreenContext *s)
{
  return Widget(bar->rects[0], TE::GetPosition, nullptr, position, s);
}

// Adds the lengths of both buttons and the track along the axis and takes the greatest width
// across it. The thumb is left out because it lies on the track. A vertical bar in an untitled box
// 200 high measures 14 by 14 + 14 + 148 = 176.
QMX_Status wex_SBGetDim(ScrollBarCtl *bar, int32_t dimension[2], ScreenContext *s)
{
  const bool vertical = bar->orientation == 2;
  dimension[0] = dimension[1] = 0;
  for (int32_t i = 0; i < 3; ++i) {
    int32_t d[2] = {0, 0};
    const QMX_Status st = Widget(bar->rects[i], TE::GetDimension, nullptr, d, s);
    if (Fatal(st)) return st;
    if (vertical) {
      dimension[0] = std::max(dimension[0], d[0]);
      dimension[1] += d[1];
    } else {
      dimension[0] += d[0];
      dimension[1] = std::max(dimension[1], d[1]);
    }
  }
  return QMX_SUCCESS;
}

// ---- Text box ------------------------------------------------------------------------------

QMX_Status DATBox_Create(TextBox *box, uint32_t *pixels, ScreenContext *screen, int32_t titleId, int32_t titleFont,
                         int32_t arrowSet, int32_t width, int32_t height)
{
  // The box stays in this state until DATBox_Init succeeds, and DATBox_Command refuses commands in
  // it.
  box->state = XP_TB_UNINIT;
  box->screen = screen;
  box->width = width;
  box->height = height;
  const bool titled = titleId != -99;
  // A title id of -99 means no title. With a title, an empty or out-of-range font slot counts as
  // height 0, so the title still takes 6 pixels; a font of height 10 gives 16.
  const int32_t fontHeight = titled && titleFont >= 0 && titleFont < GR_FONT_SLOTS && FontsRack[titleFont] != nullptr
                                 ? FontsRack[titleFont]->height
                                 : 0;
  const int32_t th = titled ? fontHeight + 6 : 0;
  const int32_t W = width, H = height;
  box->titleHeight = th;
  box->winInit = WinInit{0,
                         0,
                         W,
                         H,
                         1,
                         titled ? 2 : 0,
                         titled ? titleId : 0,
                         titled ? titleFont : 0,
                         0,
                         0,
                         0,
                         {0xFFFF, 0, 0x000E, 0xFFFF, 0, 0x8412, 0, 0xFFFF}};
  // The layout is measured from the bottom left corner. The horizontal bar takes y 6 to 20 and the
  // area begins above it; th is taken off the heights, so the title stays free at the top.
  box->areaInit.head = {6, 20, W - 26, H - th - 26, 0x02000005u, 0xFFFF, 0xFFFF};
  box->areaInit.frame6 = box->areaInit.frame5 = box->areaInit.frame4 = box->areaInit.frame3 = 0x8412;
  box->areaInit.clearColour = box->areaInit.drawColour = 0xFFFF;
  const uint32_t kBox = 0x02000408u, kTrack = 0x01000408u;
  // The order is fixed by wex_SBAttachWidgets: the frame, then upper button, lower button, track
  // and thumb of the vertical bar, then the same four for the horizontal one. The thumb sizes here
  // are provisional, as LayOut replaces them when a bar is enabled.
  box->rectInit[0] = Rect(4, 4, W - 8, H - th - 8, kBox, 0xFFFF, 0xFFFF);
  box->rectInit[1] = Rect(W - 20, H - th - 20, 14, 14, kBox, 0xFFFF, 0xFFFF);
  box->rectInit[2] = Rect(W - 20, 19, 14, 14, kBox, 0xFFFF, 0xFFFF);
  box->rectInit[3] = Rect(W - 20, 33, 14, H - th - 52, kTrack, 0x000E, 0xFFFF);
  box->rectInit[4] = Rect(W - 20, 33, 14, 28, kBox, 0xFFFF, 0x000E);
  box->rectInit[5] = Rect(6, 6, 14, 14, kBox, 0xFFFF, 0xFFFF);
  box->rectInit[6] = Rect(W - 33, 6, 14, 14, kBox, 0xFFFF, 0xFFFF);
  box->rectInit[7] = Rect(20, 6, W - 52, 14, kTrack, 0x000E, 0xFFFF);
  box->rectInit[8] = Rect(20, 6, 28, 14, kBox, 0xFFFF, 0x000E);
  RegisterArrows(arrowSet);
  box->bitmapInit[0] = Arrow(W - 16, H - th - 16, arrowSet, 0);
  box->bitmapInit[1] = Arrow(W - 16, 21, arrowSet, 1);
  box->bitmapInit[2] = Arrow(8, 9, arrowSet, 2);
  box->bitmapInit[3] = Arrow(W - 29, 9, arrowSet, 3);

  box->info = WinFrameInfo{};
  box->info.pixels = pixels;
  box->info.init = &box->winInit;
  // The arrays in the frame info are indexed by widget class less 2.
  const int32_t area = WidgetClass::DrawArea - 2, rect = WidgetClass::Rectangle - 2, bmp = WidgetClass::GBitmap - 2;
  box->info.counts[area] = 1;
  box->info.inits[area] = &box->areaInit;
  box->info.handles[area] = &box->areaHandle;
  box->info.objects[area] = &box->area;
  box->info.counts[rect] = XP_TB_RECTS;
  box->info.inits[rect] = box->rectInit;
  box->info.handles[rect] = box->rectHandles;
  box->info.objects[rect] = box->rects;
  box->info.counts[bmp] = XP_TB_BITMAPS;
  box->info.inits[bmp] = box->bitmapInit;
  box->info.handles[bmp] = box->bitmapHandles;
  box->info.objects[bmp] = box->bitmaps;
  // Needs the complete info record, so it follows all the assignments above.
  const QMX_Status s = Bind(box);
  if (Fatal(s)) return s;
  wex_SBAttachWidgets(&box->vbar, &box->rectHandles[XP_TB_UP], &box->bitmapHandles[0]);
  wex_SBAttachWidgets(&box->hbar, &box->rectHandles[XP_TB_LEFT], &box->bitmapHandles[2]);
  box->vbar.orientation = 2;
  box->hbar.orientation = 1;
  box->vbar.model = &box->vert;
  box->hbar.model = &box->horz;
  return s;
}

QMX_Status DATBox_Init(TextBox *box, uint32_t flags, int32_t font, int32_t horzVisible, int32_t vertVisible,
                       int32_t horzKeep, int32_t horzFixed, int32_t vertKeep, int32_t vertFixed, int32_t horzTotal,
                       int32_t vertTotal)
{
  // Stays so on every early return below, including the one for contradictory flags, which reports
  // QMX_SUCCESS without opening the box.
  box->state = XP_TB_UNINIT;
  if (((flags & 0x80000000u) && (flags & 0x40000000u)) || ((flags & 0x20000000u) && (flags & 0x10000000u)))
    return QMX_SUCCESS;
  // A new binding starts again from the created layout, so that fitting
  // the box to its bars does not add up over the openings.
  QMX_Status s = Shown(box) ? QMX_SUCCESS : Bind(box);
  if (Fatal(s)) return s;
  box->font = font;
  FontRecord f = {font, 1, 1, 0};
  s = Widget(&box->areaHandle, TE::SetFont, &f, nullptr, box->screen);
  if (Fatal(s)) return s;

  // Gathers what differs between the directions so that both go through the same steps. A
  // horizontal step is 12 and a vertical one 1; the bar flags ask for the axis with the thumb at
  // its start.
  struct Axis {
    ScrollModel *m;
    ScrollBarCtl *bar;
    int32_t *active, *laidOut;
    int32_t visible, total, keep, fixed, step;
    uint32_t barFlags;
  } axes[2] = {
      {&box->horz, &box->hbar, &box->horzActive, &box->horzLaidOut, horzVisible, horzTotal, horzKeep, horzFixed, 12,
       0x80000001u},
      {&box->vert, &box->vbar, &box->vertActive, &box->vertLaidOut, vertVisible, vertTotal, vertKeep, vertFixed, 1,
       0x80000002u},
  };
  for (Axis &a : axes) {
    a.m->total = a.total;
    a.m->visible = a.visible;
    a.m->step = a.step;
    // A bar is laid out if the caller wants it kept or if at least one line or column does not
    // fit: 40 of 40 visible needs none, 41 does.
    const bool laidOut = a.keep != 0 || a.total - a.visible >= 1;
    *a.laidOut = laidOut ? 1 : 0;
    // For the moment enabled means that the bar is laid out, which is what wex_SBarInit tests to
    // choose between placing and hiding it.
    a.m->enabled = *a.laidOut;
    *a.active = a.fixed != 0 && laidOut ? 1 : 0;
    s = wex_SBarInit(a.bar, a.barFlags, a.m, box->screen);
    if (Fatal(s)) return s;
    if (flags & 0x20000000u) {
      a.m->position = 0;
      a.m->cursor = 0;
    } else if (flags & 0x10000000u) {
      a.m->position = laidOut ? std::max(a.m->total - a.m->visible, 0) : 0;
      a.m->cursor = a.m->visible - 1;
    }
  }
  // Reads horzLaidOut and vertLaidOut, so it has to follow the loop.
  s = DATBox_Resize(box);
  if (Fatal(s)) return s;
  // From here on enabled means that the direction is not fixed and can be scrolled. It must not be
  // set earlier, as the layout above uses the same field for visibility.
  box->horz.enabled = horzFixed == 0 ? 1 : 0;
  box->vert.enabled = vertFixed == 0 ? 1 : 0;
  box->state = XP_TB_READY;
  return s;
}

// Takes the room of a bar that is not laid out away from the window and its frame. For a box of
// 200 by 100 with neither bar, the 14 pixels of each leave 186 by 86.
QMX_Status DATBox_Resize(TextBox *box)
{
  ScreenContext *s = box->screen;
  int32_t hdim[2] = {0, 0}, vdim[2] = {0, 0};
  QMX_Status st = wex_SBGetDim(&box->hbar, hdim, s);
  if (!Fatal(st)) st = wex_SBGetDim(&box->vbar, vdim, s);
  if (Fatal(st)) return st;
  // Without the horizontal bar the contents move down into its place, and the vertical bar has to
  // move with them.
  if (box->vertLaidOut && !box->horzLaidOut) {
    st = wex_SBChangePos(&box->vbar, -hdim[1], s);
    if (Fatal(st)) return st;
  }
  int32_t win[2] = {0, 0}, frame[2] = {0, 0}, area[2] = {0, 0};
  st = wfr_ProcessEvent(&box->frame, TE::GetDimension, nullptr, win, s);
  if (!Fatal(st)) st = Widget(&box->rectHandles[XP_TB_FRAME], TE::GetDimension, nullptr, frame, s);
  if (!Fatal(st)) st = Widget(&box->areaHandle, TE::GetPosition, nullptr, area, s);
  if (Fatal(st)) return st;
  if (!box->vertLaidOut) win[0] -= vdim[0], frame[0] -= vdim[0];
  if (!box->horzLaidOut) {
    win[1] -= hdim[1], frame[1] -= hdim[1];
    int32_t hpos[2] = {0, 0};
    st = Widget(box->hbar.rects[2], TE::GetPosition, nullptr, hpos, s);
    if (Fatal(st)) return st;
    // The area drops to the y of the horizontal track, from 20 to 6 in the created layout. Its
    // size stays the same, because the window shrinks by the same 14 pixels.
    area[1] = hpos[1];
  }
  st = Widget(&box->areaHandle, TE::SetPosition, area, nullptr, s);
  if (!Fatal(st)) st = Widget(&box->rectHandles[XP_TB_FRAME], TE::SetDimension, frame, nullptr, s);
  if (!Fatal(st)) st = wfr_ProcessEvent(&box->frame, TE::SetDimension, win, nullptr, s);
  return st;
}

QMX_Status DATBox_WindowEvent(TextBox *box, int32_t event, void *in, void *out)
{
  return wfr_ProcessEvent(&box->frame, event, in, out, box->screen);
}

// Changes the mark in the title, 1 with focus and 2 without. It leaves box->state alone, so
// callers set the state themselves.
QMX_Status DATBox_SetFocus(TextBox *box, int32_t focus)
{
  SetTitleRecord r = {WTK_TITLE_MARK, 1, focus ? 1u : 2u};
  return DATBox_WindowEvent(box, TE::SetTitle, &r, nullptr);
}

// Stores the given state unchecked and before the title event, so it holds even if that event
// fails.
QMX_Status DATBox_SetTitle(TextBox *box, int32_t focus, int32_t, int32_t state)
{
  box->state = state;
  return DATBox_SetFocus(box, focus);
}

int32_t DATBox_WithFocus(const TextBox *box) { return box->state == XP_TB_FOCUS ? 1 : 0; }

// Runs the box's state machine: command 0 closes, 1 reopens a closed box, 2 hides, 3 shows without
// focus and 4 shows with focus. XP_NOT_HANDLED is returned for a command with no transition, but
// also when the box goes between closed and ready, so it does not prove that the state is
// unchanged.
QMX_Status DATBox_Command(TextBox *box, int32_t command)
{
  // Both helpers set the state first and then send the events; a failing event does not bring the
  // old state back.
  auto to = [box](int32_t state, int32_t event) -> QMX_Status {
    box->state = state;
    return event != 0 ? DATBox_WindowEvent(box, event, nullptr, nullptr) : QMX_SUCCESS;
  };
  auto titled = [box](int32_t state, int32_t focus, bool show) -> QMX_Status {
    box->state = state;
    QMX_Status s = DATBox_SetFocus(box, focus);
    // A box already on the screen (the list getting its focus back from
    // the details) is only given its new title.
    if (!Fatal(s) && show && !Shown(box)) s = DATBox_WindowEvent(box, TE::Show, nullptr, nullptr);
    return s;
  };
  switch (box->state) {
  case XP_TB_UNINIT: return WTK_ERR_STATE;
  case XP_TB_CLOSED:
    if (command == 1) box->state = XP_TB_READY;
    return XP_NOT_HANDLED;
  case XP_TB_READY:
    if (command == 3) return titled(XP_TB_SHOWN, 0, true);
    if (command == 4) return titled(XP_TB_FOCUS, 1, true);
    if (command == 0) box->state = XP_TB_CLOSED;
    return XP_NOT_HANDLED;
  case XP_TB_SHOWN:
    if (command == 2) return to(XP_TB_READY, TE::Hide);
    if (command == 0) return to(XP_TB_CLOSED, TE::Hide);
    // A shown box takes the focus if at least one direction can be scrolled.
    if (command == 4 && (box->horz.enabled || box->vert.enabled)) return titled(XP_TB_FOCUS, 1, false);
    return XP_NOT_HANDLED;
  case XP_TB_FOCUS:
    if (command == 2) return to(XP_TB_READY, TE::Hide);
    if (command == 0) return to(XP_TB_CLOSED, TE::Hide);
    if (command == 3) return titled(XP_TB_SHOWN, 0, false);
    return XP_NOT_HANDLED;
  default: return XP_NOT_HANDLED;
  }
}

// Moves the cursor by a whole element. position is the first visible line, cursor the row within
// the view, and their sum the current line. further counts an element's lines beyond one; it is
// read on the first line when moving down and on the last line when moving up, so both must carry
// the same number.
QMX_Status DATBox_VertMoveLine(TextBox *box, int32_t keyBits)
{
  ScrollModel &v = box->vert;
  const int32_t c = v.cursor, f = v.position, i = f + c, n = v.total, rows = v.visible;
  // The sum indexes box->lines, so anything outside the array is ignored. total may exceed the
  // array, which is why the look-ups below are limited too.
  if (i < 0 || i >= XP_TB_LINES) return QMX_SUCCESS;
  const int32_t s = box->lines[i].further;
  if ((keyBits & XP_KEY_DOWN_BIT) && i + s + 1 < n) {
    const int32_t c2 = c + s + 1;
    const int32_t s2 = box->lines[std::min(i + s + 1, XP_TB_LINES - 1)].further;
    if (c2 < rows) {
      v.cursor = c2;
    } else if (c == rows - 1) {
      v.position += s + 1;
    } else {
      v.position = f + c + s - rows + 2;
      v.cursor = rows - 1;
    }
    // On reaching the last element, the view scrolls on by its further lines so that its end comes
    // into sight. The current line is then n - 1 and not the element's first line.
    if (n == v.cursor + v.position + s2 + 1) v.position += s2;
    return wex_SBVScroll(&box->vbar, 0x20, box->screen);
  }
  if ((keyBits & XP_KEY_UP_BIT) && i > 0) {
    // Undoes that extra scrolling, so that the step up starts from the first line of the last
    // element. With 10 lines and a last element on 8 and 9, the current line goes from 9 back to
    // 8.
    if (i == n - 1) v.position -= s;
    const int32_t p = box->lines[std::max(v.position + v.cursor - 1, 0)].further;
    if (v.cursor - p - 1 >= 0) {
      v.cursor = v.cursor - p - 1;
    } else {
      // The previous element starts above the view, so its first line becomes the top row:
      // position 4, cursor 1 and further 2 give position 2, cursor 0.
      v.position = v.position + v.cursor - p - 1;
      v.cursor = 0;
    }
    return wex_SBVScroll(&box->vbar, 0x10, box->screen);
  }
  return QMX_SUCCESS;
}

// Finds the first line with the key. A missing key gives the number of lines searched, not a
// negative value, so callers have to compare with that limit.
int32_t DATBox_GetElementIndex(const TextBox *box, int32_t key)
{
  const int32_t n = std::min(box->vert.total, static_cast<int32_t>(XP_TB_LINES));
  for (int32_t i = 0; i < n; ++i)
    if (box->lines[i].key == key) return i;
  return n;
}

// Tells how far the horizontal position must go back to show the last character of the current
// line, or 0 if the position is still within the text. Position 24 on a line of 10 characters
// gives 15, which leads back to 9.
int32_t DATBox_GetOutStep(const TextBox *box)
{
  const int32_t line = std::clamp(box->vert.position + box->vert.cursor, 0, XP_TB_LINES - 1);
  // The bounded length also copes with a line that fills its buffer without a terminator.
  const int32_t length = static_cast<int32_t>(strnlen(box->text[line], XP_TB_LINE_CHARS));
  return box->horz.position < length ? 0 : box->horz.position - length + 1;
}
