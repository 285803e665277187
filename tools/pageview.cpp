// pageview PAGE OUTDIR: lays a pilot-book page out as the port guide's
// pilot-book window shows it (465 x 174 views, the plotter's chart fonts) and
// writes pictures of four views: pilot-top.png (the top of the page),
// pilot-section.png (the section of PORT ALPHA, found by its comment),
// pilot-link.png (the first hyperlink active) and pilot-search.png (a search
// match spread over two text elements). PAGE is an HTML file, or "-" for a
// generated multi-port page.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/graphics/gr_figure.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"
#include "tools/common/pilot_book_pages.h"
#include "tools/common/tl_png.h"

namespace {

constexpr int32_t kWidth = 465, kHeight = 174;

bool Write(HtmlPageInfo *page, GrContext *gc, int32_t y, const std::string &path)
{
  int32_t origin[2] = {0, y < 0 ? 0 : y};
  htk_drawPage(page, gc, origin, nullptr, 1);
  bool ok = tl_png_Write(path.c_str(), gc->width, gc->height, [gc](int32_t x, int32_t row) {
    return static_cast<uint16_t>(gc->pixels[row * gc->pitch + (x >> 1)] >> ((x & 1) * 16));
  });
  std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: pageview PAGE OUTDIR   (PAGE \"-\": a generated pilot-book page)\n");
    return 2;
  }
  std::string html;
  if (std::string(argv[1]) == "-") {
    PilotBookOptions o;
    o.ports = 4;
    html = pilot_BookPage(o);
  } else {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "pageview: cannot read %s\n", argv[1]);
      return 1;
    }
    std::ostringstream s;
    s << in.rdbuf();
    html = s.str();
  }
  // A card of our own holds the page.
  char root[] = "/tmp/pageview-XXXXXX";
  if (mkdtemp(root) == nullptr) return 1;
  for (const char *d : {"/dev", "/mnt", "/mnt/CF", "/mnt/CF/Pilot"}) mkdir((std::string(root) + d).c_str(), 0755);
  std::ofstream(std::string(root) + "/dev/hda").close();
  std::ofstream(std::string(root) + "/mnt/CF/Pilot/page.htm", std::ios::binary) << html;
  setenv("PLOTTER_ROOT", root, 1);
  mkdir(argv[2], 0755);

  Init_Files();
  htk_initToolKit(1);
  htk_useChartFonts(40);
  HtmlPageInfo *page = new HtmlPageInfo();
  htk_initHtml_Page_Info(page);
  htk_setFgColor(page, 0x0000);
  htk_setBgColor(page, 0xFFFF);
  htk_setHyperLinkColor(page, 0x001F);
  htk_setHighlightFgColor(page, 0xFFFF);
  htk_setHighlightBgColor(page, 0xF800);
  int32_t view[2] = {kWidth, kHeight};
  QMX_Status s = htk_loadPage(view, "\\mnt\\CF\\Pilot\\page.htm", page);
  std::printf("laid out %d elements, %d links, %d comments, content %d x %d (status 0x%08X)\n", page->layoutCount,
              page->linkCount, page->commentCount, page->m.contentWidth, page->m.contentHeight, s);

  std::vector<uint32_t> pixels(static_cast<size_t>((kWidth + 1) / 2) * kHeight);
  GrContext gc;
  gr_InitGC(&gc, kWidth, kHeight, pixels.data());
  std::string out = argv[2];
  bool ok = Write(page, &gc, 0, out + "/pilot-top.png");

  int32_t pos[2];
  if (htk_getCommentPos(page, 0, "PORT ALPHA", pos) == QMX_SUCCESS)
    ok &= Write(page, &gc, pos[1], out + "/pilot-section.png");

  HtmlLinkResult link;
  if (htk_activateHyperLink(page, 0, &link) == QMX_SUCCESS && page->activeLink >= 0) {
    std::printf("active link %s\n", link.target);
    ok &= Write(page, &gc, link.y - 20, out + "/pilot-link.png");
  }
  htk_deactivateHyperLink(page);

  // A text spread over two elements: the end of one line and the start of the next.
  for (int32_t i = 0; i + 1 < page->layoutCount; i++) {
    const HtmlLayoutElement &a = page->layout[i], &b = page->layout[i + 1];
    if (ht_isImageElement(a.format) || ht_isImageElement(b.format) || a.textLen < 4 || b.textLen < 4) continue;
    if (b.bottom == a.bottom) continue;
    std::string key = std::string(static_cast<const char *>(a.text) + a.textLen - 4, 4) +
                      std::string(static_cast<const char *>(b.text), 4);
    if (htk_searchString(page, 0, key.c_str(), pos) == QMX_SUCCESS) {
      std::printf("search \"%s\": %d marks\n", key.c_str(), page->markCount);
      ok &= Write(page, &gc, pos[1] - 20, out + "/pilot-search.png");
      break;
    }
  }
  ht_resetHTContext(&page->model);
  delete page;
  std::system((std::string("rm -rf ") + root).c_str());
  return ok ? 0 : 1;
}
