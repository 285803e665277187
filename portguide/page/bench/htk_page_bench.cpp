// A generated 100 KB pilot-book page on a card of its own: loaded, parsed and
// laid out at the pilot-book window's width (465), then drawn as 465 x 174
// views while scrolling down the page. Times are milliseconds a load and a
// view.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gui/graphics/gr_context.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"
#include "tools/common/pilot_book_pages.h"

namespace {

constexpr int32_t kWidth = 465, kHeight = 174;

struct BenchPage {
  std::string root;
  size_t bytes = 0;
  HtmlPageInfo *page = new HtmlPageInfo();

  BenchPage()
  {
    char pattern[] = "/tmp/plotter-pagebench-XXXXXX";
    root = mkdtemp(pattern);
    for (const char *d : {"/dev", "/mnt", "/mnt/CF", "/mnt/CF/Pilot"}) mkdir((root + d).c_str(), 0755);
    std::ofstream(root + "/dev/hda").close();
    PilotBookOptions o;
    o.minimumBytes = 100 * 1024;
    std::string html = pilot_BookPage(o);
    bytes = html.size();
    std::ofstream(root + "/mnt/CF/Pilot/big.htm", std::ios::binary) << html;
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    htk_initToolKit(1);
    htk_useChartFonts(40);
  }
  ~BenchPage()
  {
    ht_resetHTContext(&page->model);
    delete page;
    std::system(("rm -rf " + root).c_str());
  }
  // A 100 KB page holds more than the toolkit's 100 comment sections: the
  // layout warns and goes on, so a load counts when the page is laid out.
  bool Load()
  {
    Init_Files();
    htk_initHtml_Page_Info(page);
    htk_setFgColor(page, 0x0000);
    htk_setBgColor(page, 0xFFFF);
    htk_setHyperLinkColor(page, 0x001F);
    int32_t view[2] = {kWidth, kHeight};
    htk_loadPage(view, "\\mnt\\CF\\Pilot\\big.htm", page);
    return page->layoutCount > 0;
  }
};

BenchPage &Page()
{
  static BenchPage p;
  return p;
}

void BM_LoadAndLayOut100KPage(benchmark::State &state)
{
  BenchPage &p = Page();
  for (auto _ : state) {
    if (!p.Load()) state.SkipWithError("page not loaded");
  }
  state.counters["page_bytes"] = static_cast<double>(p.bytes);
  state.counters["elements"] = p.page->layoutCount;
}
BENCHMARK(BM_LoadAndLayOut100KPage)->Unit(benchmark::kMillisecond);

void BM_DrawViewsScrolling(benchmark::State &state)
{
  BenchPage &p = Page();
  if (!p.Load()) state.SkipWithError("page not loaded");
  std::vector<uint32_t> pixels(static_cast<size_t>((kWidth + 1) / 2) * kHeight);
  GrContext gc;
  gr_InitGC(&gc, kWidth, kHeight, pixels.data());
  const int32_t bottom = p.page->m.contentHeight > kHeight ? p.page->m.contentHeight - kHeight : 0;
  int32_t y = 0;
  for (auto _ : state) {
    int32_t origin[2] = {0, y};
    htk_drawPage(p.page, &gc, origin, nullptr, 1);
    benchmark::DoNotOptimize(pixels.data());
    y += kHeight / 3;  // a scroll step of a third of the view
    if (y > bottom) y = 0;
  }
  state.counters["content_height"] = p.page->m.contentHeight;
}
BENCHMARK(BM_DrawViewsScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
