// Port photos from the card: the input is the photo 1.jpg and, the same
// bytes, 2.jp2 (no 2.jpg: the viewer takes the JPEG 2000 file). Each is
// opened from the photo index fitted, then one-to-one and panned every way
// to its edges, fitted again, the index wrapped to the other photo, and the
// viewer left back to the guide; a photo that cannot be read raises its
// alarm and the keys go on.
#include <cstdio>
#include <string>

#include "frontend/alarms/fe_alarms.h"
#include "fuzz/guide_screen.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "portguide/photoopen/krm_photo.h"
#include "portguide/photos/pg_photos.h"

namespace {

constexpr int kPans = 6;  // one-to-one steps of 10 pixels each way

void View(FrontEndDB *ctx)
{
  krm_SelectEvent(ctx);  // ENTER on the index row
  if (ctx->dialog.id != 36) return;
  fuzz_GuideMove(ctx, 5);  // one-to-one
  // Panned when the one-to-one view opened (in the fitted view the same
  // keys step through the photos, as the wrap below does).
  if (krm_PhotoViewerState()->mode == 2)
    for (int32_t dir : {4, 2, 3, 1})
      for (int i = 0; i < kPans; i++) fuzz_GuideMove(ctx, dir);
  fuzz_GuideMove(ctx, 6);  // fitted again
  fuzz_GuideMove(ctx, 2);  // the next photo, wrapping
  fuzz_GuideMove(ctx, 2);
  krm_LeaveEvent(ctx, 0);  // back to the guide's menu
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  static const bool ready = [] {
    fuzz_GuideScreen();
    return InitializeIIToolkit() == QMX_SUCCESS;
  }();
  if (!ready) return 0;
  FrontEndDB *ctx = fuzz_GuideScreen();
  fuzz_GuidePort(ctx, 1);
  fuzz_WriteFile("/mnt/CF/PHOTOS/1.jpg", data, size);
  fuzz_WriteFile("/mnt/CF/PHOTOS/2.jp2", data, size);
  krm_ForgetImageInfo();
  PPInfo.count = 0;
  krm_AddPortPhoto("\\PHOTOS\\", 1, 45.0);
  krm_AddPortPhoto("\\PHOTOS\\", 2, -1.0);
  krm_OpenPhIdxMenu();
  for (int32_t photo = 1; photo <= 2; photo++) {
    ctx->dialog.id = 31;
    ctx->dialog.moveDir = 2;
    krm_SetFocusOnPHIdxsMenu(ctx, &ctx->dialog);
    if (photo == 2) fuzz_GuideMove(ctx, 2);
    View(ctx);
  }
  if (ctx->dialog.id == 36) krm_LeaveEvent(ctx, 0);
  krm_ClosePhIdxMenu();
  fe_RemAlarm(68);
  ctx->dialog.id = 0;
  return 0;
}
