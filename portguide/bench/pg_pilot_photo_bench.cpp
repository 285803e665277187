// The guide's pilot book and photos on a display in memory, over a card in a
// throw-away host tree:
// - the pilot book found and its window opened for a port whose tagged book
//   spans three 100 KB page files (the guide's opening does this part);
// - a Next or Previous across the sections of those files (loaded, laid out,
//   drawn);
// - a link followed on a numbered page (loaded, laid out, drawn);
// - a scroll step on a 100 KB numbered page;
// - a 1600 x 1200 JPEG photo opened fitted from the photo index, and
//   Open_Image alone fitting it into 480 x 214;
// - a one-to-one pan step of that photo, and the one-to-one view opened
//   (the photo read whole once).
// Targets on one core: 200, 100, 20, 150 and 30 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "chart/tests/sx_fixture.h"
#include "frontend/alarms/fe_alarms.h"
#include "frontend/task/fe_context.h"
#include "imaging/reader/tests/jpeg_fixture.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/bench/pg_bench_screen.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/guide/tests/krm_guide_card.h"
#include "portguide/krm_services.h"
#include "portguide/krm_status_services.h"
#include "portguide/photoopen/krm_photo.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/tests/pg_pilot_fixture.h"

namespace {

const std::string kPB = "/mnt/CF/OSTRANDI/CHARTS/PB/";

// A page file of about 100 KB: `own` sections of the port among other ports' text.
std::string Page100K(int32_t file, int32_t own)
{
  std::string body;
  for (int32_t k = 0; k < own; ++k)
    body +=
        pilotbook::Section("MARINA NORD part " + std::to_string(file) + "." + std::to_string(k), "END MARINA NORD", 60);
  for (int32_t k = 0; body.size() < 100000; ++k)
    body += pilotbook::Section("PORTO SUD " + std::to_string(k), "END PORTO SUD", 20);
  return pilotbook::Page(body);
}

// A numbered page of about 100 KB with its links at the top.
std::string Numbered100K(const std::string &title, const std::vector<std::string> &links)
{
  std::string s = "<h1>" + title + "</h1>\r\n";
  for (const std::string &l : links) s += "<p><a href=\"" + l + "\">to " + l + "</a></p>\r\n";
  for (int32_t i = 0; s.size() < 100000; i++)
    s += "<p>Paragraph " + std::to_string(i + 1) + " of " + title + ": depth, berths and the leading light.</p>\r\n";
  return pilotbook::Page(s);
}

// The card, the display, the toolkits and the database, once.
FrontEndDB *Card()
{
  static FrontEndDB *ctx = nullptr;
  if (ctx != nullptr) return ctx;
  static TestTree *tree = new TestTree();
  tree->write("/dev/hda", "");
  pg_BenchScreen();
  cfa_Init();
  krm_InitHTMLToolkit();
  InitializeIIToolkit();
  for (int32_t f = 1; f <= 3; ++f) tree->write(kPB + "T/" + std::to_string(f) + ".htm", Page100K(f, f == 2 ? 0 : 3));
  tree->write(kPB + "S/1.htm", Numbered100K("Page S1", {"2.htm", "3.htm"}));
  tree->write(kPB + "S/2.htm", Numbered100K("Page S2", {"1.htm"}));
  tree->write(kPB + "S/3.htm", Numbered100K("Page S3", {"1.htm"}));
  static JpegFolder jpegs;
  std::ifstream in(jpegs.Write("p.jpg", 1600, 1200), std::ios::binary);
  tree->write("/mnt/CF/PHOTOS/1.jpg", std::string(std::istreambuf_iterator<char>(in), {}));

  krmcard::Guide g;
  g.ports.push_back({"MARINA NORD", 0, 0, {}, {}, {}, {"\\T\\1.htm", "\\T\\2.htm", "\\T\\3.htm"}});
  g.ports.push_back({"PORTO SUD", 1000, 0, {}, {}, {}, {"\\S\\1.htm"}});
  ctx = fe_GetFrontendDB();
  BindAsFile(&ctx->sxDraw, krmcard::Database(g));
  sx_SetLanguage(&ctx->sxDraw, 1);
  ctx->drawnPorts.count = 2;
  ctx->drawnPorts.entry[0].code = 1;
  ctx->drawnPorts.entry[1].code = 2;
  return ctx;
}

void Move(FrontEndDB *ctx, int32_t direction)
{
  ctx->dialog.moveDir = direction;
  krm_MoveOptEvent(ctx, 0);
}

// The pilot-book window of site `site` opened and entered (dialog 34).
void OpenBook(FrontEndDB *ctx, int32_t site)
{
  ctx->pickedPort = site - 1;
  fe_KRMIIILoadPortInfo(ctx);
  pag_InitPilotMenu(ctx);
  krm_KRMIIIOpenPilotWin();
  ctx->dialog.id = 31;
  ctx->dialog.moveDir = 2;
  krm_KRMIIIPilotProcessEvent(ctx, &ctx->dialog);
}

void BM_PilotBookOpenTagged3x100K(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  ctx->pickedPort = 0;
  fe_KRMIIILoadPortInfo(ctx);
  for (auto _ : state) {
    pag_InitPilotMenu(ctx);
    krm_KRMIIIOpenPilotWin();
    state.PauseTiming();
    krm_KRMIIIClosePilotWin();
    state.ResumeTiming();
  }
  state.counters["sections"] = HtmlInfo.sectionCount;
}
BENCHMARK(BM_PilotBookOpenTagged3x100K)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PilotNextAcrossFiles(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  OpenBook(ctx, 1);
  Move(ctx, 4);  // Next selected; at the last section the selection turns to Previous
  int32_t files = 0;
  for (auto _ : state) {
    const std::string before = WalkInfo.pagePath;
    ctx->dialog.id = 34;
    krm_SelectEvent(ctx);
    files += before != WalkInfo.pagePath;
  }
  state.counters["file_changes"] = files;
  krm_KRMIIIClosePilotWin();
}
BENCHMARK(BM_PilotNextAcrossFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PilotLink100K(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  OpenBook(ctx, 2);
  Move(ctx, 2);  // to the page (dialog 38)
  int32_t followed = 0;
  for (auto _ : state) {
    // The page's first link stepped to and followed: S1 -> S2 -> S1 ...
    const std::string before = WalkInfo.pagePath;
    ctx->dialog.id = 38;
    Move(ctx, 4);
    krm_SelectEvent(ctx);
    followed += before != WalkInfo.pagePath;
  }
  state.counters["followed"] = followed;
  krm_KRMIIIClosePilotWin();
}
BENCHMARK(BM_PilotLink100K)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PilotScrollStep(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  OpenBook(ctx, 2);
  Move(ctx, 2);  // to the page (dialog 38)
  int32_t direction = 2;
  for (auto _ : state) {
    const int32_t before = WalkInfo.viewY;
    Move(ctx, direction);
    if (WalkInfo.viewY == before) direction = 3 - direction;
  }
  krm_KRMIIIClosePilotWin();
}
BENCHMARK(BM_PilotScrollStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void PhotoIndex(FrontEndDB *ctx)
{
  ctx->pickedPort = 0;
  fe_KRMIIILoadPortInfo(ctx);
  PPInfo.count = 0;
  krm_AddPortPhoto("\\PHOTOS\\", 1, 45.0);
  krm_OpenPhIdxMenu();
  ctx->dialog.id = 31;
  ctx->dialog.moveDir = 2;
  krm_SetFocusOnPHIdxsMenu(ctx, &ctx->dialog);
}

void BM_PhotoFitted1600x1200(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  PhotoIndex(ctx);
  for (auto _ : state) {
    krm_ForgetImageInfo();
    krm_SelectEvent(ctx);  // ENTER on the row: the viewer, fitted
    state.PauseTiming();
    if (ctx->dialog.id != FE_DLG_GUIDE_PHOTO) state.SkipWithError("the photo did not open");
    krm_LeaveEvent(ctx, 0);  // back to the guide's menu
    ctx->dialog.id = 31;
    ctx->dialog.moveDir = 2;
    krm_SetFocusOnPHIdxsMenu(ctx, &ctx->dialog);
    state.ResumeTiming();
  }
  krm_ClosePhIdxMenu();
}
BENCHMARK(BM_PhotoFitted1600x1200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenImageFit480x214(benchmark::State &state)
{
  Card();
  std::vector<uint16_t> pixels(480 * 214);
  static KrmImageData req;
  std::snprintf(req.path, sizeof req.path, "%s", "/mnt/CF/PHOTOS/1.jpg");
  req.width = 480;
  req.height = 214;
  req.mode = KRM_IMAGE_FIT;
  req.pixels = pixels.data();
  for (auto _ : state) {
    itlRect rect = {0, 0, 480, 214};
    iitImageInfo info;
    ut_LockIIT();
    const QMX_Status st = Open_Image(&req, &rect, &info);
    ut_UnlockIIT();
    if (st != QMX_SUCCESS) state.SkipWithError("Open_Image failed");
  }
}
BENCHMARK(BM_OpenImageFit480x214)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhotoPanOneToOne(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  PhotoIndex(ctx);
  krm_SelectEvent(ctx);
  Move(ctx, 5);  // one-to-one
  if (ctx->dialog.id != FE_DLG_GUIDE_PHOTO || krm_PhotoViewerState()->mode != 2)
    state.SkipWithError("no one-to-one photo");
  int32_t direction = 4;
  for (auto _ : state) {
    const int32_t before = krm_PhotoViewerState()->srcX;
    Move(ctx, direction);
    if (krm_PhotoViewerState()->srcX == before) direction = 7 - direction;
  }
  krm_LeaveEvent(ctx, 0);
  krm_ClosePhIdxMenu();
}
BENCHMARK(BM_PhotoPanOneToOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first range key on the fitted 1600 x 1200 photo: the photo read whole
// once for the one-to-one view and its centre drawn.
void BM_PhotoOneToOneEnter(benchmark::State &state)
{
  FrontEndDB *ctx = Card();
  PhotoIndex(ctx);
  krm_SelectEvent(ctx);
  for (auto _ : state) {
    Move(ctx, 5);
    state.PauseTiming();
    if (krm_PhotoViewerState()->mode != 2) state.SkipWithError("no one-to-one photo");
    Move(ctx, 6);  // fitted again
    state.ResumeTiming();
  }
  krm_LeaveEvent(ctx, 0);
  krm_ClosePhIdxMenu();
}
BENCHMARK(BM_PhotoOneToOneEnter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
