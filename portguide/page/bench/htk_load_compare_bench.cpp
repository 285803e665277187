// Loading, parsing and laying out a generated pilot-book page of 1 KB, 10 KB,
// 100 KB and 1 MB, beside libxml2's htmlReadMemory building its document
// tree of the same bytes (an independent HTML parser, used here only as a
// yardstick through its public interface). Each iteration runs both, one
// after the other, so the load of the machine falls on both alike. The time
// shown is the plotter's; the counters give both in nanoseconds a byte and
// "ratio", the plotter's time over libxml2's (below 1: the plotter is faster).
// Then each side runs again in a process of its own (the program started
// again for it, three times in turn, the least CPU time of each kept):
// "own_process_ratio", with each side's CPU time and page faults a load.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"
#include "tools/common/bench_own_process.h"
#include "tools/common/pilot_book_pages.h"

namespace {

constexpr int32_t kWidth = 465, kHeight = 174;

// A card of its own holding one page of each size, and the toolkit set up.
struct CompareCard {
  std::string root;
  HtmlPageInfo *page = new HtmlPageInfo();

  CompareCard()
  {
    char pattern[] = "/tmp/plotter-pagecompare-XXXXXX";
    root = mkdtemp(pattern);
    for (const char *d : {"/dev", "/mnt", "/mnt/CF", "/mnt/CF/Pilot"}) mkdir((root + d).c_str(), 0755);
    std::ofstream(root + "/dev/hda").close();
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    htk_initToolKit(1);
    htk_useChartFonts(40);
    htk_initHtml_Page_Info(page);
    xmlInitParser();
  }
  ~CompareCard()
  {
    ht_resetHTContext(&page->model);
    delete page;
    xmlCleanupParser();
    std::system(("rm -rf " + root).c_str());
  }
  // The page of at least `bytes` bytes, written once; its bytes.
  std::string Page(size_t bytes, std::string *cardPath)
  {
    PilotBookOptions o;
    o.minimumBytes = bytes;
    o.ports = 1;
    o.paragraphs = bytes < 4096 ? 1 : 3;
    std::string html = pilot_BookPage(o);
    std::string name = "p" + std::to_string(bytes) + ".htm";
    std::ofstream(root + "/mnt/CF/Pilot/" + name, std::ios::binary) << html;
    *cardPath = "\\mnt\\CF\\Pilot\\" + name;
    return html;
  }
  // What the pilot-book window does for a page: a new page record, the load
  // through the card reader, the parse into the model and the layout.
  bool Load(const std::string &cardPath)
  {
    Init_Files();
    htk_initHtml_Page_Info(page);
    htk_setFgColor(page, 0x0000);
    htk_setBgColor(page, 0xFFFF);
    htk_setHyperLinkColor(page, 0x001F);
    int32_t view[2] = {kWidth, kHeight};
    htk_loadPage(view, cardPath.c_str(), page);
    return page->layoutCount > 0;
  }
};

CompareCard &Card()
{
  static CompareCard card;
  return card;
}

bool Libxml2Parse(const std::string &html)
{
  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "page.htm", "ISO-8859-1",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (doc == nullptr) return false;
  xmlFreeDoc(doc);
  return true;
}

constexpr int kPageKilobytes[] = {1, 10, 100, 1024};

// The two sides of each page size, for a process of their own.
[[maybe_unused]] const bool kSides = [] {
  for (int kilobytes : kPageKilobytes) {
    struct Page {
      std::string html, cardPath;
    };
    auto page = std::make_shared<Page>();
    const std::string size = std::to_string(kilobytes);
    auto setUp = [page, kilobytes] {
      page->html = Card().Page(static_cast<size_t>(kilobytes) * 1024, &page->cardPath);
      return true;
    };
    bench_AddSide({"page/plotter/" + size, setUp, [page] { return Card().Load(page->cardPath); }, nullptr});
    bench_AddSide({"page/libxml2/" + size, setUp, [page] { return Libxml2Parse(page->html); }, nullptr});
  }
  return true;
}();

void BM_PageLoadAgainstLibxml2(benchmark::State &state)
{
  using Clock = std::chrono::steady_clock;
  CompareCard &card = Card();
  std::string cardPath;
  const std::string html = card.Page(static_cast<size_t>(state.range(0)) * 1024, &cardPath);
  if (!card.Load(cardPath) || !Libxml2Parse(html)) {
    state.SkipWithError("page not loaded");
    return;
  }
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool loaded = card.Load(cardPath);
    Clock::time_point t1 = Clock::now();
    bool parsed = Libxml2Parse(html);
    Clock::time_point t2 = Clock::now();
    if (!loaded || !parsed) {
      state.SkipWithError("page not loaded");
      break;
    }
    double a = std::chrono::duration<double>(t1 - t0).count();
    ours += a;
    theirs += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(a);
  }
  const double loads = static_cast<double>(state.iterations());
  const double bytes = static_cast<double>(html.size());
  state.counters["page_bytes"] = bytes;
  state.counters["ours_ns_per_byte"] = ours * 1e9 / (loads * bytes);
  state.counters["libxml2_ns_per_byte"] = theirs * 1e9 / (loads * bytes);
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;

  // About 8 MB of pages a process.
  const std::string size = std::to_string(state.range(0));
  const int rounds = std::max(8, static_cast<int>(8.0 * 1024 * 1024 / bytes));
  std::vector<BenchSideFigures> best;
  if (!bench_BestInOwnProcesses({"page/plotter/" + size, "page/libxml2/" + size}, rounds, 3, false, &best)) {
    state.SkipWithError("a side in a process of its own failed");
    return;
  }
  state.counters["own_ours_ns_per_byte"] = best[0].cpuSeconds * 1e9 / (rounds * bytes);
  state.counters["own_libxml2_ns_per_byte"] = best[1].cpuSeconds * 1e9 / (rounds * bytes);
  state.counters["own_ours_faults_per_load"] = best[0].faults / rounds;
  state.counters["own_libxml2_faults_per_load"] = best[1].faults / rounds;
  state.counters["own_process_ratio"] = best[1].cpuSeconds > 0 ? best[0].cpuSeconds / best[1].cpuSeconds : 0;
}
BENCHMARK(BM_PageLoadAgainstLibxml2)
    ->Arg(kPageKilobytes[0])
    ->Arg(kPageKilobytes[1])
    ->Arg(kPageKilobytes[2])
    ->Arg(kPageKilobytes[3])
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
