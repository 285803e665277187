// The port photo viewer (dialog 36): one photo over the chart area, fitted
// or one-to-one with panning, under a header with the place's names and
// the "Looking From:" caption.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "chart/card/cfa_card.h"
#include "chart/ports/sx_sites.h"
#include "chartdraw/presentation/pl_collect.h"
#include "chartdraw/presentation/pl_popups.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/chartscreen/fe_screen.h"
#include "frontend/status/fe_status_services.h"
#include "frontend/task/fe_ctx_chart.h"
#include "frontend/task/fe_ctx_header.h"
#include "frontend/task/fe_ctx_route_edit.h"
#include "frontend/task/fe_types.h"
#include "gui/graphics/gr_text.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "kernel/devices/pc_file.h"
#include "portguide/photoopen/krm_photo.h"
#include "menus/pick/mm_pick.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/krm_upcalls.h"
#include "portguide/guide/krm_info.h"
#include "portguide/photos/pg_photos.h"
#include "userdata/routes/rt_route.h"
#include "userdata/ud_menu_services.h"
#include "userdata/windows/mk_window.h"

namespace {

constexpr int32_t kAlarmImage = 68;
constexpr QMX_Status kUnreadable = 0x18000105u, kUnreadable2 = 0x18000109u;

MkDrawWindow PhotoWin[3];  // one, two or three names: 214, 206 or 194 high
MkDrawWindow Header[3];    // 20, 28 or 40 high
MkDrawWindow Help;
PhotoViewerState V;
char Names[3][41];
double Direction;
int32_t HeaderShown = -1, PhotoShown = -1;
// The index position the next step the same way counts from when it is
// not the photo shown: a step onto an unreadable photo leaves the shown
// photo selected but moves the walk past the unreadable one (0: from the
// photo shown); StepBack tells the way of that step.
int32_t StepFrom = 0;
bool StepBack = false;
std::vector<uint16_t> Pixels;

// The help strip's line: the keys of the viewer.
constexpr int32_t kHelpText = 291, kHelpFont = 2;
constexpr int32_t kPhotoH[3] = {214, 206, 194}, kHeaderH[3] = {20, 28, 40}, kHeaderY[3] = {214, 206, 194};

#define TRY(x)                      \
  do {                              \
    const QMX_Status s_ = (x);      \
    if (qmx_IsFatal(s_)) return s_; \
  } while (0)

// The photo of the one-to-one view, read whole once when the view opens:
// the pans copy from it instead of decoding the file again (the reader's
// tile cache does not hold a large photo), and a photo that could not be
// read is not read again on every pan. A photo larger than kKeepPixels is
// read a window at a time.
struct KeptPhoto {
  char path[256];
  int32_t width, height;
  std::vector<uint16_t> pixels;
  bool failed;
};
KeptPhoto Kept;
constexpr int64_t kKeepPixels = 4 * 1024 * 1024;  // 8 MB

void ForgetKept()
{
  Kept.path[0] = '\0';
  Kept.failed = false;
  std::vector<uint16_t>().swap(Kept.pixels);
}

int32_t Slot() { return std::clamp(V.names, 1, 3) - 1; }

MkDrawWindow *Photo() { return &PhotoWin[Slot()]; }

QMX_Status Show(MkDrawWindow *w, int32_t x, int32_t y)
{
  w->shown = 1;
  return WN_WinOpen(&w->win, x, y, &scrfull);
}

QMX_Status Hide(MkDrawWindow *w)
{
  if (!w->made || !w->shown) return QMX_SUCCESS;
  w->shown = 0;
  return WN_WinClose(&w->win, -1, -1, &scrfull);
}

void TitleCase(const char *src, char *dst, size_t size)
{
  size_t n = 0;
  bool start = true;
  for (; *src != '\0' && n + 1 < size; ++src) {
    char c = *src;
    if (start && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
    else if (!start && c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
    dst[n++] = c;
    start = c == ' ' || c == '-';
  }
  dst[n] = '\0';
}

// The photo's file: the first of its extensions that opens, ".g2" when none does.
// 0 when the name would leave the card or does not fit.
int32_t PhotoPath(const char *name, char *out, size_t size)
{
  out[0] = '\0';
  if (std::strstr(name, "..") != nullptr) return 0;
  char root[CFA_PATH_MAX];
  cfa_GetPath(CFA_DIR_ROOT, root);
  for (const char *ext : {".jpg", ".jp2", ".g1", ".g2"}) {
    const int n = std::snprintf(out, size, "%s%s%s%s", root, name[0] == '/' ? "" : "/", name, ext);
    if (n < 0 || static_cast<size_t>(n) >= size) {
      out[0] = '\0';
      return 0;
    }
    if (std::strcmp(ext, ".g2") == 0) break;
    const int fd = po_open(out, O_RDONLY, 0x100);
    if (fd >= 0) {
      close(fd);
      break;
    }
  }
  return 1;
}

QMX_Status Unreadable() { return fe_SetAlarmToShow(kAlarmImage); }

// Reads rect of the photo at path into pixels (rect's size) under the lock.
QMX_Status ReadRect(const char *path, itlRect rect, int32_t mode, int32_t bw, int32_t bh, uint16_t *pixels)
{
  static KrmImageData req;
  std::snprintf(req.path, sizeof req.path, "%s", path);
  req.width = bw;
  req.height = bh;
  req.mode = static_cast<uint8_t>(mode);
  req.pixels = pixels;
  V.reads++;
  return Open_Image(&req, &rect, &V.info);
}

// The whole photo at full size into Kept, in bands of rows that the
// reader's load buffer holds; the failure is kept as well. False when the
// photo is too large to keep.
bool Keep(const char *path)
{
  const int32_t w = V.info.width, h = V.info.height;
  ForgetKept();
  if (static_cast<int64_t>(w) * h > kKeepPixels) return false;
  std::snprintf(Kept.path, sizeof Kept.path, "%s", path);
  Kept.width = w;
  Kept.height = h;
  Kept.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFF);
  const int32_t band = std::max<int32_t>(1, gIITLoadBufferSize / (3 * w) - 1);
  for (int32_t y = 0; y < h; y += band) {
    const int32_t rows = std::min(band, h - y);
    const QMX_Status st = ReadRect(path, {0, y, w, rows}, KRM_IMAGE_ONE_TO_ONE, w, rows,
                                   Kept.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    if (st != QMX_SUCCESS) {
      std::vector<uint16_t>().swap(Kept.pixels);
      Kept.failed = true;
      break;
    }
  }
  return true;
}

bool IsKept(const char *path) { return Kept.path[0] != '\0' && std::strcmp(Kept.path, path) == 0; }

}  // namespace

const PhotoViewerState *krm_PhotoViewerState(void) { return &V; }

void krm_LookingFrom(double d, char *out, int32_t size)
{
  static const char *const points[8] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
  const char *point = "";
  if (d >= 0.0 && d <= 360.0) point = points[static_cast<int>(std::fmod(d + 22.5, 360.0) / 45.0) % 8];
  std::snprintf(out, static_cast<size_t>(size), "Looking From:%s", point);
}

QMX_Status fe_ShowPortInfo(int32_t names, double direction, int32_t captionOnly)
{
  const int32_t k = std::clamp(names, 1, 3) - 1;
  MkDrawWindow *w = &Header[k];
  TRY(mk_MakeDrawWindow(w, 480, kHeaderH[k]));
  TRY(WN_WinRefresh(&w->win, 0, &scrfull));
  const int32_t font = k == 0 ? 13 : 11;
  const int32_t fw = std::max(gr_GetFontWidth(font), 1), fh = std::max(gr_GetFontHeight(font), 1);
  const int32_t cw = std::max(gr_GetFontWidth(12), 1);
  if (captionOnly) {
    const int32_t x = static_cast<int32_t>(std::strlen(Names[0])) * fw + 20;
    const RectRecord r = {x, 1, 472 - x, k == 2 ? 18 : 20};
    if (r.width > 0) TRY(WN_DAClearArea(&w->win, 0, &r, &scrfull));
  } else {
    TRY(WN_DAClearAll(&w->win, 0, &scrfull));
    const ColorRecord ink = {WDA_DRAW, 0x0000};
    TRY(WN_DASetColor(&w->win, 0, &ink, &scrfull));
    int32_t y = kHeaderH[k] - 2 - fh;
    for (int32_t i = 0; i <= k; i++) {
      char text[41];
      TitleCase(Names[i], text, std::min<size_t>(sizeof text, static_cast<size_t>(474 / fw) + 1));
      TRY(mk_PrintOnDrawWindow(w, font, fw, y, text));
      y -= fh + 1;
    }
  }
  const ColorRecord ink = {WDA_DRAW, 0x0000};
  TRY(WN_DASetColor(&w->win, 0, &ink, &scrfull));
  krm_LookingFrom(direction, V.caption, sizeof V.caption);
  TRY(mk_PrintOnDrawWindow(w, 12, 460 - static_cast<int32_t>(std::strlen(V.caption)) * cw, 1, V.caption));
  TRY(WN_WinRefresh(&w->win, 1, &scrfull));
  if (captionOnly) return QMX_SUCCESS;
  HeaderShown = k;
  return Show(w, 0, kHeaderY[k]);
}

QMX_Status krm_ShowPhotoWin(int32_t show)
{
  if (!show) {
    for (MkDrawWindow &w : PhotoWin) TRY(Hide(&w));
    // The help strip a status bar brought goes with the photo.
    TRY(Hide(&Help));
    PhotoShown = -1;
    return QMX_SUCCESS;
  }
  PhotoShown = Slot();
  return Show(Photo(), 0, 0);
}

QMX_Status krm_OpenPanoramicPhoto(int32_t mode, const char *path, int32_t newImage)
{
  if (ut_LockIIT() != 0) return kUnreadable;
  MkDrawWindow *win = Photo();
  QMX_Status st = mk_MakeDrawWindow(win, 480, kPhotoH[Slot()]);
  const int32_t w = 480, h = kPhotoH[Slot()];
  V.width = w;
  V.height = h;
  if (!qmx_IsFatal(st) && newImage) {
    const int32_t r = iitGetImageInfo(path, &V.info);
    if (r < 0 || V.info.width <= 0 || V.info.height <= 0) {
      std::printf("\n\r Image error %d \n\r", r);
      st = kUnreadable;
    } else {
      V.srcX = mode == 2 ? V.info.width / 2 - w / 2 : 0;
      V.srcY = mode == 2 ? V.info.height / 2 - h / 2 : 0;
    }
  }
  if (!qmx_IsFatal(st) && st != kUnreadable) {
    // One-to-one: the part of the photo the window holds, centred when the
    // photo is the smaller.
    int32_t bw = w, bh = h, at[2] = {0, 0};
    itlRect rect = {0, 0, w, h};
    if (mode == 2) {
      bw = std::min(w, V.info.width);
      bh = std::min(h, V.info.height);
      V.srcX = std::clamp(V.srcX, 0, V.info.width - bw);
      V.srcY = std::clamp(V.srcY, 0, V.info.height - bh);
      rect = {V.srcX, V.srcY, bw, bh};
      at[0] = (w - bw) / 2;
      at[1] = (h - bh) / 2;
    }
    Pixels.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0xFFFF);
    if (mode == 2 && ((newImage && Keep(path)) || IsKept(path))) {
      // One-to-one from the photo kept whole (or its kept failure).
      if (Kept.failed) {
        st = kUnreadable;
      } else {
        for (int32_t y = 0; y < bh; y++)
          std::memcpy(&Pixels[static_cast<size_t>(y) * bw],
                      &Kept.pixels[static_cast<size_t>(V.srcY + y) * Kept.width + V.srcX], sizeof(uint16_t) * bw);
        st = QMX_SUCCESS;
      }
    } else {
      st = ReadRect(path, rect, mode == 2 ? KRM_IMAGE_ONE_TO_ONE : KRM_IMAGE_FIT, bw, bh, Pixels.data());
    }
    if (st == QMX_SUCCESS) {
      GrContext *gc = &win->win.gc;
      gr_SetClipArea(gc, 0, 0, w, h);
      for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
          const int32_t px = x - at[0], py = y - at[1];
          const uint16_t c =
              px >= 0 && px < bw && py >= 0 && py < bh ? Pixels[static_cast<size_t>(py) * bw + px] : 0xFFFF;
          gf_PutPixelColour(gc, x, y, c);
        }
      if (path != V.path) std::snprintf(V.path, sizeof V.path, "%s", path);
    }
  }
  ut_UnlockIIT();
  return st;
}

QMX_Status krm_OpenPhotoInMode(FrontEndDB *ctx, FeDialog *dialog, int32_t mode)
{
  FeCtxRouteEdit *edit = fe_CtxRouteEdit(ctx);
  // The progress box is a courtesy: without a chart area to show it in, the photo still opens.
  const bool box = !qmx_IsFatal(OperationInProgress_OpenInCenter());
  const bool fromChart = dialog->id == FE_DLG_NONE || dialog->subState == FE_DLG_NONE;
  char name[PP_NAME + 16] = {0};
  int32_t names = 1;
  for (auto &n : Names) n[0] = '\0';
  if (fromChart) {
    const int32_t slot = std::clamp(fe_CtxChart(ctx)->fzSlot, 0, PL_COLLECT_SLOTS - 1);
    const int32_t i = std::clamp(edit->pickedPhoto, 0, PL_PHOTOS - 1);
    const PhotoInfo &p = pl_PhotoInfoArray[slot][i];
    std::snprintf(name, sizeof name, "%.*s", PL_PHOTO_PATH - 1, p.path);
    names = 0;
    for (int32_t k = 0; k < 3 && p.name[k][0] != '\0'; k++, names++)
      std::snprintf(Names[k], sizeof Names[k], "%.40s", p.name[k]);
    names = std::max(names, 1);
    Direction = p.orientation;
  } else {
    const PhotoIndexState *ix = krm_PhotoIndexState();
    const int32_t i = std::clamp(ix->current, 1, std::max<int32_t>(PPInfo.count, 1)) - 1;
    std::snprintf(name, sizeof name, "%s", PPInfo.names[i]);
    KrmPortInfo port;
    krm_GetPortInfo(&port);
    std::snprintf(Names[0], sizeof Names[0], "%.40s", port.name);
    Direction = PPInfo.directions[i];
  }
  char path[256];
  const bool made = PhotoPath(name, path, sizeof path) != 0;
  if (mode == 1 && V.mode == 0) V.names = names;
  const QMX_Status st = made ? krm_OpenPanoramicPhoto(mode, path, 1) : kUnreadable;
  if (box) TRY(OperationInProgress_Close());
  if (st == kUnreadable || st == kUnreadable2) {
    TRY(Unreadable());
    return st;
  }
  TRY(st);
  if (fromChart && V.mode == 0) {
    TRY(fe_DisableCoordsWindows(ctx));
    TRY(fe_CloseSpotWindow(ctx));
    edit->spotState = SPOT_NONE;
    TRY(fe_CloseCurrentPlanWindow(ctx, 1));
  }
  if (mode == 1 && V.mode == 0) {
    // From the index the guide's bars make room for the photo and its header.
    if (!fromChart) TRY(krm_ShowGuideBars(0));
    TRY(fe_ShowPortInfo(V.names, Direction, 0));
    TRY(krm_ShowPhotoWin(1));
    dialog->subState = dialog->id;
    dialog->id = FE_DLG_GUIDE_PHOTO;
    V.mode = mode;
    return QMX_SUCCESS;
  }
  TRY(fe_ShowPortInfo(V.names, Direction, 1));
  TRY(WN_WinRefresh(&Photo()->win, 1, &scrfull));
  V.mode = mode;
  return QMX_SUCCESS;
}

QMX_Status krm_ProcessEventOnPhotoWin(FrontEndDB *ctx, FeDialog *dialog)
{
  const int32_t d = dialog->moveDir;
  if (V.mode == 1) {
    if (d == 5) return krm_OpenPhotoInMode(ctx, dialog, 2);
    if (d < 1 || d > 4 || dialog->subState == FE_DLG_NONE || PPInfo.count < 2) return QMX_SUCCESS;
    // The index's selection follows the photo shown; an unreadable one gives it back.
    PhotoIndexState *ix = const_cast<PhotoIndexState *>(krm_PhotoIndexState());
    const int32_t before = ix->current, count = PPInfo.count;
    const bool back = d == 1 || d == 3;
    const int32_t from = StepFrom >= 1 && StepFrom <= count && StepBack == back ? StepFrom : before;
    const double direction = Direction;
    ix->current = back ? (from <= 1 ? count : from - 1) : (from >= count ? 1 : from + 1);
    const QMX_Status st = krm_OpenPhotoInMode(ctx, dialog, 1);
    if (st == kUnreadable || st == kUnreadable2) {
      // The alarm is up and the photo shown stays; the next step goes on
      // beyond the unreadable one.
      StepFrom = ix->current;
      StepBack = back;
      ix->current = before;
      Direction = direction;
      return QMX_SUCCESS;
    }
    StepFrom = 0;
    return st;
  }
  if (V.mode == 2) {
    if (d == 6) return krm_OpenPhotoInMode(ctx, dialog, 1);
    const int32_t w = V.width, h = V.height;
    int32_t x = V.srcX, y = V.srcY;
    const int32_t maxX = std::max(V.info.width - w, 0), maxY = std::max(V.info.height - h, 0);
    if (d == 1)
      y = std::max(y - 10, 0);
    else if (d == 2)
      y = std::min(y + 10, maxY);
    else if (d == 3)
      x = std::max(x - 10, 0);
    else if (d == 4)
      x = std::min(x + 10, maxX);
    else
      return QMX_SUCCESS;
    if (x == V.srcX && y == V.srcY) return QMX_SUCCESS;
    const int32_t oldX = V.srcX, oldY = V.srcY;
    V.srcX = x;
    V.srcY = y;
    const QMX_Status st = krm_OpenPanoramicPhoto(2, V.path, 0);
    if (st != QMX_SUCCESS) {
      V.srcX = oldX;
      V.srcY = oldY;
      return qmx_IsFatal(st) ? st : QMX_SUCCESS;
    }
    return WN_WinRefresh(&Photo()->win, 1, &scrfull);
  }
  return QMX_SUCCESS;
}

QMX_Status krm_ProcLeaveEvOnPhoto(FrontEndDB *ctx, FeDialog *dialog)
{
  FeCtxHeader *hdr = fe_CtxHeader(ctx);
  const bool fromIndex = dialog->subState != FE_DLG_NONE;
  V.mode = 0;
  StepFrom = 0;
  ForgetKept();
  TRY(krm_ShowPhotoWin(0));
  if (fromIndex) TRY(krm_ClosePhIdxMenu());
  for (MkDrawWindow &w : Header) TRY(Hide(&w));
  HeaderShown = -1;
  // From the index the whole guide is left with it.
  if (fromIndex) return krm_LeaveGuide(ctx);
  dialog->id = FE_DLG_NONE;
  hdr->event = 1;
  hdr->status = FE_ST_PLAN;
  hdr->prevStatus = FE_ST_DIALOG;
  TRY(fe_ChooseWhichWindowToSwap(ctx));
  TRY(fe_OpenSpotWindow(ctx));
  return fe_EnableCoordsWindows(ctx);
}

QMX_Status krm_GotoKRMIIIMainMenu(FrontEndDB *ctx, FeDialog *dialog)
{
  V.mode = 0;
  StepFrom = 0;
  ForgetKept();
  TRY(krm_ClosePhIdxMenu());
  TRY(krm_ShowPhotoWin(0));
  for (MkDrawWindow &w : Header) TRY(Hide(&w));
  HeaderShown = -1;
  TRY(fe_KRMIIILoadPortInfo(ctx));
  TRY(krm_ShowGuideBars(1));
  TRY(krm_OpenPhIdxMenu());
  dialog->id = FE_DLG_GUIDE_MENU;
  return fe_KRMIIISetMenuItem(krm_GetMenuLocation(), 1, 1);
}

QMX_Status krm_PhotoCloseforNoFix(void) { return Hide(&Help); }

// The help strip says the viewer's keys in one line, black on white.
QMX_Status krm_PhotoOpenforNoFix(void)
{
  if (V.mode == 0) return QMX_SUCCESS;
  TRY(mk_MakeDrawWindow(&Help, 480, 30));
  TRY(Show(&Help, 0, 0));
  char text[96];
  mk_LangText(kHelpText, text, sizeof text);
  const ColorRecord ink = {WDA_DRAW, 0x0000};
  TRY(WN_DASetColor(&Help.win, 0, &ink, &scrfull));
  TRY(mk_PrintOnDrawWindow(&Help, kHelpFont, 8, 8, text));
  return WN_WinRefresh(&Help.win, 1, &scrfull);
}
