// The marker editor: "INSERT MARKER" (dialog 26) and "EDIT MARKER" (dialog
// 27). One window with the label, the eight-character name and the shape
// preview; the shape control cycles the shapes and the encoder the colour,
// the name control edits the name a character at a time.
#include <cstring>

#include "frontend/alarms/fe_alarms.h"
#include "frontend/fe_upcalls.h"
#include "frontend/settings/fe_colours.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_pointers.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_ctx_windows.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status.h"
#include "gui/gui.h"
#include "userdata/windows/mk_window.h"
#include "userdata/marks/mk_editor.h"
#include "userdata/marks/mk_marks.h"
#include "userdata/marks/mk_spot_window.h"
#include "userdata/routes/rt_route.h"
#include "userdata/windows/palette_pads.h"
#include "userdata/ud_upcalls.h"
#include "userdata/ud_status_services.h"

// Runs the marker editor as a small state machine over MarkerAttr, the working copy of name, shape
// and colour. An opening event fills MarkerAttr and calls Open, fe_MarkerMoveOptEvent changes it
// and redraws, and confirm or select passes it to the marker set; leaving drops it. The stored
// marker stays untouched until then. gMrkPos holds the position of a marker being inserted,
// PickedMarker the stored point being edited or cleared. The file-local window and control state
// is shared by the insert and edit dialogs, so one editor can be open at a time.
MeterPos gMrkPos;
// Raised once a colour pad has been chosen. From then on a change of shape leaves the colour
// alone; Open lowers it again.
int32_t MarkColorChanged = 0;
// Points into the marker page, so it must be replaced or cleared whenever the point is removed or
// inserted anew.
RTMShapePoint *PickedMarker = nullptr;
int32_t MarkerPickingOff = 0;

namespace {

#define MK_TRY(expr)                  \
  do {                                \
    QMX_Status st_ = (expr);          \
    if (qmx_IsFatal(st_)) return st_; \
  } while (0)

constexpr int32_t kWidth = 184, kHeight = 44, kFont = 4;
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000, kFrame = 0x001F;
constexpr int32_t kShapeControl = 5, kNameControl = 6;
constexpr int32_t kInsertLabel = 837, kEditLabel = 838;
// The shape cycle of the up key.
constexpr int32_t kShapeCycle[8] = {0, 1, 3, 2, 5, 4, 6, 7};

int32_t gEditorX = 0, gEditorY = 0;
MkDrawWindow gEditor;

int32_t gControl = kShapeControl;
// Character position in the name, 0 to 7.
int32_t gCursor = 0;
int32_t gCursorShown = 0;
int32_t gDialog = 0;

QMX_Status Make() { return mk_MakeDrawWindow(&gEditor, kWidth, kHeight); }

// Turns a length-prefixed string into a terminated one: s[0] is the length and the text starts at
// s[1]. A null string gives an empty one, and a text too long is cut: length 40 into 32 bytes
// keeps 31 characters.
void Copy(char *out, const uint8_t *s, size_t size)
{
  const size_t n = s == nullptr ? 0 : (s[0] < size ? s[0] : size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

// Label, name (the character under the cursor inverted while shown) and
// the shape preview on its background, the active control framed.
QMX_Status Draw()
{
  MkDrawWindow &e = gEditor;
  // Callers may redraw at any time; while the window is closed this does nothing.
  if (!e.shown) return QMX_SUCCESS;
  ToolkitWindow *w = &e.win;
  MK_TRY(WN_DAClearAll(w, 0, &scrfull));
  const FontRecord font = {kFont, 1, 1, 0};
  const TranspRecord transparent = {1, kPaper}, opaque = {0, kPaper};
  char label[32];
  Copy(label, cl_GetLangString(gDialog == 27 ? kEditLabel : kInsertLabel), sizeof label);
  ColorRecord colour = {WDA_DRAW, kInk};
  MK_TRY(WN_DASetColor(w, 0, &colour, &scrfull));
  MK_TRY(WN_DASetTransparency(w, 0, &transparent));
  const PointRecord labelAt = {4, 26};
  MK_TRY(WN_DAPrintString(w, 0, &font, &labelAt, label, &scrfull));
  // Name.
  char name[9] = {};
  std::memcpy(name, MarkerAttr.name, 8);
  // Padded to eight characters, so every cursor position has a character cell.
  for (int i = (int)std::strlen(name); i < 8; ++i) name[i] = ' ';
  const PointRecord nameAt = {40, 4};
  MK_TRY(WN_DAPrintString(w, 0, &font, &nameAt, name, &scrfull));
  if (gCursorShown) {
    colour.colour = kFrame;
    MK_TRY(WN_DASetColor(w, 0, &colour, &scrfull));
    // The cursor is a bar of one character cell, 9 pixels wide: position 3 starts at 40 + 3 * 9 =
    // 67.
    const RectRecord under = {40 + gCursor * 9, 2, 9, 2};
    MK_TRY(WN_DADrawRectangle(w, 0, &under, &scrfull));
  }
  // Shape preview on its background.
  colour.colour = fe_GetColorvalue(MarkerAttr.shapeBackground);
  MK_TRY(WN_DASetColor(w, 0, &colour, &scrfull));
  const RectRecord box = {4, 2, 28, 22};
  MK_TRY(WN_DADrawRectangle(w, 0, &box, &scrfull));
  colour.colour = fe_GetColorvalue(MarkerAttr.colour);
  MK_TRY(WN_DASetColor(w, 0, &colour, &scrfull));
  const PointRecord shapeAt = {10, 5};
  // Shapes 0 to 7 take pictures 1 to 8, the same numbering as kShape16 in the marker drawing.
  const BitmapBytes bitmap = {2, (uint8_t)(1 + (MarkerAttr.shape & 7)), 1, 1};
  MK_TRY(WN_DADrawBitmap(w, 0, &shapeAt, &bitmap, &scrfull));
  colour.colour = kFrame;
  MK_TRY(WN_DASetColor(w, 0, &colour, &scrfull));
  // The name frame starts 2 pixels before the text and is 76 wide, which holds 8 cells of 9 pixels
  // with 2 pixels to spare on both sides.
  const RectRecord frame = gControl == kShapeControl ? RectRecord{2, 1, 32, 24} : RectRecord{38, 1, 76, 20};
  MK_TRY(WN_DADrawHollowRect(w, 0, &frame, &scrfull));
  MK_TRY(WN_DASetTransparency(w, 0, &opaque));
  return WN_WinRefresh(w, 1, &scrfull);
}

// Set while the editor is hidden by fe_CloseTempInsertMark, so that the reopening call acts just
// on an editor that was really open.
int32_t gHiddenForBar = 0;

// Opens the window at gEditorX, gEditorY or closes it. Closing twice is harmless, since the shown
// flag ends the second call.
QMX_Status Show(int32_t open)
{
  MkDrawWindow &e = gEditor;
  if (open) {
    MK_TRY(Make());
    MK_TRY(WN_WinOpen(&e.win, gEditorX, gEditorY, &scrfull));
    // Must be set before Draw, which returns at once for a window that is not shown.
    e.shown = 1;
    return Draw();
  }
  if (!e.shown) return QMX_SUCCESS;
  e.shown = 0;
  return WN_WinClose(&e.win, gEditorX, gEditorY, &scrfull);
}

// Where a spot window of the editor's size would go beside the spot (the
// ship in navigation status, else the cursor), moved 32 pixels further away
// from it, within the chart's visible part: a data window beside the chart
// stays uncovered. Window positions count upward from the bottom line.
// `status` is the one the editor is opened from.
QMX_Status Place(FrontEndDB *ctx, int32_t status)
{
  const FeCtxPointers *ptrs = fe_CtxPointers(ctx);
  GrPoint at{};
  MK_TRY(ud_SpotWindowPositionFor(ctx, status, kWidth, kHeight, 0, &at));
  const PointingRecord &p = status == FE_ST_NAVIGATION ? ptrs->ship : ptrs->cursor;
  int32_t left = 0, bottom = 0, right = 0, top = 0, sx = 0, sy = 0, sw = 0, sh = 0;
  fe_GetVisibleChartArea(&left, &bottom, &right, &top);
  fe_GetMergedChartArea(&sx, &sy, &sw, &sh);
  const int32_t spotY = bottom + p.screenY - sy;
  // The move is away from the spot: with the spot at 100 and the window at 110 it goes to 142;
  // with top at 180 the limit below then brings it to 180 - 44 = 136. The x position is taken over
  // unchanged.
  int32_t y = at.y < spotY ? at.y - 32 : at.y + 32;
  if (y < bottom) y = bottom;
  // Tested last, so in an area lower than the window the upper limit wins over the bottom one.
  if (y > top - kHeight) y = top - kHeight;
  gEditorX = at.x;
  gEditorY = y;
  return QMX_SUCCESS;
}

void DefaultName() { mk_DefaultName(mk_MarkerPage(), MarkerAttr.shape, MarkerAttr.name); }

// The character after (dir 1) or before (-1) c in the text fields' cycle:
// blank, capitals, small letters, signs, digits.
char StepChar(char c, int32_t dir)
{
  static char cycle[96];
  static int32_t n = 0;
  // The table is built on the first call and holds 95 characters, which fits the 96 bytes; adding
  // a range means enlarging it.
  if (n == 0) {
    const int ranges[][2] = {{32, 32}, {65, 90}, {97, 122}, {33, 47}, {58, 64}, {91, 96}, {123, 126}, {48, 57}};
    for (const auto &r : ranges)
      for (int k = r[0]; k <= r[1]; ++k) cycle[n++] = (char)k;
  }
  int32_t i = 0;
  while (i < n && cycle[i] != c) ++i;
  // A character outside the cycle counts as the blank.
  if (i == n) i = 0;
  // Adding n keeps the index from going negative: one step back from the blank is (0 - 1 + 95) %
  // 95 = 94, the digit 9, and one step on is A.
  return cycle[(i + dir + n) % n];
}

// Closing after ENTER or leave.
QMX_Status Close(FrontEndDB *ctx)
{
  // Returns to the status the dialog was opened from. The dialog id is left to the callers, which
  // clear it after this has succeeded.
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  hdr->status = hdr->prevStatus;
  hdr->prevStatus = FE_ST_DIALOG;
  MK_TRY(Show(0));
  if (gDialog == 27 && PickedMarker != nullptr) fe_CtxRouteEdit(ctx)->spotState = 4;
  gControl = kShapeControl;
  gCursorShown = 0;
  MarkerAttr.shapeBackground = 15;
  return QMX_SUCCESS;
}

QMX_Status Open(FrontEndDB *ctx, int32_t dialog)
{
  const FeCtxHeader *hdr = fe_CtxHeader(ctx);
  // Set before Show, because Draw picks the label by it.
  gDialog = dialog;
  gControl = kShapeControl;
  gCursor = 0;
  gCursorShown = 0;
  // Background 0 goes with the active shape control and 15 with the name control;
  // fe_MarkerMoveOptEvent keeps the two in step.
  MarkerAttr.shapeBackground = 0;
  MarkColorChanged = 0;
  // Placed as in the status the editor was opened from.
  MK_TRY(Place(ctx, hdr->status == FE_ST_DIALOG ? hdr->prevStatus : hdr->status));
  return Show(1);
}

}  // namespace

// While the no-fix bar comes up the editor is hidden, and shown again on
// top of it; the colour chosen so far stays.
QMX_Status fe_CloseTempInsertMark(FrontEndDB *)
{
  // Hides the window without going through Close, so control, cursor, name and status stay as they
  // are.
  if (!gEditor.shown) return QMX_SUCCESS;
  gHiddenForBar = 1;
  return Show(0);
}

QMX_Status fe_ReOpenTempInsertMark(FrontEndDB *ctx)
{
  if (!gHiddenForBar) return QMX_SUCCESS;
  // Lowered before the tests, so one hiding allows one reopening at most, even if the dialog has
  // changed in the meantime.
  gHiddenForBar = 0;
  if (fe_CtxHeader(ctx)->status != FE_ST_DIALOG || fe_CtxWindows(ctx)->dialog.id != gDialog) return QMX_SUCCESS;
  return Show(1);
}

int32_t fe_HomeMarkerExists(void)
{
  int32_t count = 0, home = 0;
  // If the count fails, home stays 0 and the answer is no.
  mk_CountMarkers(&count, &home);
  return home;
}

int32_t fe_EditedMarkerShape(FrontEndDB *) { return MarkerAttr.shape; }

// Answers 1 if a marker may be inserted at the pixel. Markers have to be displayed (markerDisplay
// 2), the set must have room and no marker may lie near the spot. A refusal raises the matching
// alarm, except for the other display settings and a failing count, which are refused silently.
int32_t fe_CheckInsertMark(FrontEndDB *ctx, int32_t px, int32_t py)
{
  const FeCtxChart *chart = fe_CtxChart(ctx);
  if (chart->markerDisplay != 2) {
    if (chart->markerDisplay == 3) fe_SetAlarmToShow(MK_ALARM_NOT_AVAILABLE);
    return 0;
  }
  int32_t count = 0, home = 0;
  if (qmx_IsFatal(mk_CountMarkers(&count, &home))) return 0;
  if (count >= MK_CAPACITY) {
    fe_SetAlarmToShow(MK_ALARM_NO_MORE);
    return 0;
  }
  RTMShapePoint *near = nullptr;
  mk_MarkerAt(px, py, &near);
  if (near != nullptr) {
    fe_SetAlarmToShow(MK_ALARM_ALREADY_PRESENT);
    return 0;
  }
  return 1;
}

QMX_Status fe_ProcessNewMarkerEvent(FrontEndDB *ctx, int32_t x, int32_t y)
{
  fe_CtxRouteEdit(ctx)->spotState = 1;
  // The first marker of a set becomes HOME. Later ones start with the shape and colour used last.
  if (fe_HomeMarkerExists()) {
    MarkerAttr.shape = MarkerAttr.lastShape;
    MarkerAttr.colour = MarkerAttr.lastColour;
  } else {
    MarkerAttr.shape = MK_SHAPE_HOME;
    MarkerAttr.colour = MK_HOME_COLOUR;
  }
  // Needs the shape chosen above, since HOME has a name of its own.
  DefaultName();
  // nameState 1 is a name not yet touched, 2 an untouched name whose first character was reached
  // from the shape control, and 3 a name the user has worked on.
  MarkerAttr.nameState = 1;
  gMrkPos = MeterPos{x, y};
  return Open(ctx, 26);
}

QMX_Status fe_ConfirmNewMarker(FrontEndDB *ctx)
{
  int32_t placed = 0;
  MK_TRY(mk_PlaceMarker(ctx, gMrkPos, MarkerAttr.name, MarkerAttr.shape, MarkerAttr.colour, &placed));
  // mk_PlaceMarker has refused, for instance because the name is taken, so the user can change the
  // entry and try again.
  if (!placed) return QMX_SUCCESS;  // the editor stays open
  MK_TRY(Close(ctx));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  MarkerPickingOff = 1;
  return QMX_SUCCESS;
}

// Moves 1 and 2 step the shape or the character, 3 and 4 go back and forth between the controls
// and along the name, 5 and 6 step the colour. While the name control is active, 5 and 6 change
// nothing.
QMX_Status fe_MarkerMoveOptEvent(FrontEndDB *ctx, int32_t)
{
  FeCtxWindows *wins = fe_CtxWindows(ctx);
  const int32_t move = wins->dialog.moveDir;
  if (move < 1 || move > 6) return 0x04000012u;
  if (gControl == kShapeControl) {
    if (move == 1 || move == 2) {
      int32_t at = 0;
      while (at < 8 && kShapeCycle[at] != MarkerAttr.shape) ++at;
      // Adding 7 modulo 8 is one step back. Shape 3 stands at index 2, so move 1 leads to index 3,
      // shape 2, and move 2 to index 1, shape 1.
      at = (at + (move == 1 ? 1 : 7)) % 8;
      MarkerAttr.shape = kShapeCycle[at];
      // Until a pad is chosen the colour follows the shape, so passing over HOME does not leave
      // its colour on another shape.
      if (!MarkColorChanged)
        MarkerAttr.colour = MarkerAttr.shape == MK_SHAPE_HOME ? MK_HOME_COLOUR : MarkerAttr.lastColour;
      // The default name also follows the shape while inserting, but a name the user has worked on
      // is kept.
      if (MarkerAttr.nameState != 3 && gDialog == 26) DefaultName();
    } else if (move == 3 || move == 4) {
      gControl = kNameControl;
      MarkerAttr.shapeBackground = 15;
      if (move == 4 && MarkerAttr.nameState == 1) MarkerAttr.nameState = 2;
      // Entering backwards starts on the last character, entering forwards on the first.
      gCursor = move == 3 ? 7 : 0;
      gCursorShown = 1;
    } else {
      // The next or previous pad of the palette; a colour that is no
      // pad's starts again on the first.
      const uint16_t rgb = fe_GetColorvalue(MarkerAttr.colour);
      MarkerAttr.colour = fd_GetColorpadId(rgb) == PALETTE_NOT_FOUND
                              ? PaletteConfig[0]
                              : static_cast<uint8_t>(fe_GetColorIndex(mm_NewPaletteColor(rgb, move == 6 ? 1 : -1)));
      MarkColorChanged = 1;
    }
  } else {
    if (move == 1 || move == 2) {
      // The first step on an untouched name starts a new one with A instead of changing a single
      // letter.
      if (MarkerAttr.nameState == 2) {
        std::memset(MarkerAttr.name, 0, sizeof MarkerAttr.name);
        std::memcpy(MarkerAttr.name, "A       ", 8);
        MarkerAttr.nameState = 3;
      } else {
        // The name is filled up to the cursor's reach before the step: with AB and the cursor at
        // 5, move 1 gives AB, three blanks, A and two blanks.
        for (int i = (int)std::strlen(MarkerAttr.name); i < 8; ++i) MarkerAttr.name[i] = ' ';
        MarkerAttr.name[8] = '\0';
        MarkerAttr.name[gCursor] = StepChar(MarkerAttr.name[gCursor], move == 1 ? 1 : -1);
        MarkerAttr.nameState = 3;
      }
    } else if (move == 3 || move == 4) {
      // Going past either end of the name leads back to the shape control, whose background is set
      // again.
      if ((move == 3 && gCursor == 0) || (move == 4 && gCursor == 7)) {
        gControl = kShapeControl;
        gCursorShown = 0;
        MarkerAttr.shapeBackground = 0;
      } else {
        gCursor += move == 3 ? -1 : 1;
        // Moving along the name means keeping it, so the next step changes one character and no
        // longer replaces the whole.
        if (MarkerAttr.nameState == 2) MarkerAttr.nameState = 3;
      }
    }
  }
  wins->dialog.word4 = gControl;
  wins->dialog.word5 = gCursor;
  return Draw();
}

// Drops the working copy. The no-fix request comes last, when the dialog is already closed and its
// id cleared.
QMX_Status fe_ProcessMarkerLeaveEvent(FrontEndDB *ctx)
{
  MK_TRY(Close(ctx));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  MarkerPickingOff = 1;
  return fe_Upcall(&FeUpcalls::request, ctx, FE_REQ_NO_FIX_CHECK, 0);
}

QMX_Status fe_OpenEditMarkerDialog(FrontEndDB *ctx)
{
  if (PickedMarker == nullptr) return QMX_SUCCESS;
  const RTMShapePoint &m = *PickedMarker;
  std::memset(MarkerAttr.name, 0, sizeof MarkerAttr.name);
  // The working copy is filled from the stored point, so the editor starts out equal to it and
  // fe_EditMarkerChanged answers 1.
  std::memcpy(MarkerAttr.name, m.name, 11);
  MarkerAttr.shape = mk_Shape(m.attribute);
  MarkerAttr.colour = (uint8_t)mk_ColourIndex(m.attribute);
  MarkerAttr.editTime = m.time;
  MarkerAttr.editDate = m.date;
  MarkerAttr.nameState = 1;
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_EDIT_MARKER;
  return Open(ctx, 27);
}

// Answers 1 for no change or no picked marker, 2 for a change, and 3 if the marker would become
// HOME while another HOME exists. The HOME test comes first, since that case is a change as well.
int32_t fe_EditMarkerChanged(FrontEndDB *)
{
  if (PickedMarker == nullptr) return 1;
  const RTMShapePoint &m = *PickedMarker;
  if (MarkerAttr.shape == MK_SHAPE_HOME && mk_Shape(m.attribute) != MK_SHAPE_HOME && fe_HomeMarkerExists()) return 3;
  if (std::strncmp(MarkerAttr.name, m.name, 11) == 0 && MarkerAttr.shape == mk_Shape(m.attribute) &&
      MarkerAttr.colour == mk_ColourIndex(m.attribute))
    return 1;
  return 2;
}

QMX_Status fe_EditMarkerSelect(FrontEndDB *ctx)
{
  if (PickedMarker == nullptr) return fe_ProcessMarkerLeaveEvent(ctx);
  int32_t edited = 0;
  RTMShapePoint *out = nullptr;
  // A copy, because an edit may remove the point and insert it elsewhere in the line.
  const RTMShapePoint stored = *PickedMarker;
  MK_TRY(mk_EditMarker(ctx, PickedMarker, MarkerAttr.name, MarkerAttr.shape, MarkerAttr.colour, &edited, &out));
  if (!edited) {
    // The stored attributes shown again; the editor stays open.
    std::memset(MarkerAttr.name, 0, sizeof MarkerAttr.name);
    std::memcpy(MarkerAttr.name, stored.name, 11);
    MarkerAttr.shape = mk_Shape(stored.attribute);
    MarkerAttr.colour = (uint8_t)mk_ColourIndex(stored.attribute);
    return Draw();
  }
  // The edited marker may now be another point, so the old pointer must not be used again.
  PickedMarker = out;
  MK_TRY(Close(ctx));
  fe_CtxWindows(ctx)->dialog.id = FE_DLG_NONE;
  MarkerPickingOff = 1;
  return QMX_SUCCESS;
}

QMX_Status fe_EditMarkerClearOptEvent(FrontEndDB *ctx)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // The picked marker's spot window goes with it.
  MK_TRY(fe_RemoveMrkInfoWindow());
  if (PickedMarker != nullptr) {
    // A route point placed on the marker gets its number back.
    MK_TRY(fe_DrawWptNumber(ctx, PickedMarker->position.x, PickedMarker->position.y, 0));
    MK_TRY(mk_RemoveMarker(ctx, PickedMarker, nullptr));
  }
  edit->spotState = 1;
  PickedMarker = nullptr;
  edit->routeEditState = edit->prevRouteEditState;
  edit->prevRouteEditState = 13;
  return QMX_SUCCESS;
}

// Finds the first marker in line order whose centre is within 7 pixels across and 6 up or down.
// For a marker at 100, 50 that is 93 to 107 by 44 to 56. Points outside the window are passed
// over; out is null if none fits.
QMX_Status mk_MarkerAt(int32_t px, int32_t py, RTMShapePoint **out)
{
  *out = nullptr;
  MK_TRY(mk_LockMarkers());
  RTMPage *page = mk_MarkerPage();
  RTMShapePoint *p = nullptr;
  QMX_Status st = rtm_SUB_CheckPage(page) == QMX_SUCCESS ? rtm_GetFirstOfLine(page, &p) : RTM_EMPTY;
  for (; st == QMX_SUCCESS && p != nullptr; st = rtm_SHPH_GetNext(page, p, &p)) {
    GrPoint pixel{};
    int32_t inside = 0;
    if (qmx_IsFatal(fe_ConvMeterToRelPixel(&p->position, &pixel, &inside)) || !inside) continue;
    const int32_t dx = pixel.x - px, dy = pixel.y - py;
    if (dx >= -7 && dx <= 7 && dy >= -6 && dy <= 6) {
      *out = p;
      break;
    }
  }
  mk_UnlockMarkers();
  return QMX_SUCCESS;
}
