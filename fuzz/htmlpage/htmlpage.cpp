// A pilot-book page from the card as the pilot-book window shows it: the
// first bytes give a search text and a comment name (each ended by a NUL),
// the rest is the page file. It is laid out at view widths 465, 40 and 1;
// at each width every view of the page is drawn (at most 256 views, spread
// evenly down the page), the links are stepped forwards and backwards and
// hit-tested, every comment is read, the comment name is looked for in every
// mode and the search text found forwards and backwards, with the marks drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "gui/graphics/gr_context.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"

namespace {

constexpr int32_t kViewHeight = 174;
constexpr int32_t kMaxViews = 256;
constexpr int kMaxSteps = 64;

std::string TakeText(FuzzBytes *in, size_t most)
{
  std::string s;
  while (in->size > 0 && s.size() < most) {
    char c = static_cast<char>(in->u8());
    if (c == '\0') break;
    s += c;
  }
  return s;
}

HtmlPageInfo *SetUp()
{
  static HtmlPageInfo *page = nullptr;
  if (page != nullptr) return page;
  fuzz_HostTree();
  mkdir((fuzz_HostTree() + "/mnt/CF/Pilot").c_str(), 0755);
  htk_initToolKit(1);
  htk_useChartFonts(40);
  page = new HtmlPageInfo();
  return page;
}

void Draw(HtmlPageInfo *page, GrContext *gc, int32_t width)
{
  int32_t height = std::max(page->m.contentHeight, kViewHeight);
  int32_t step = std::max(kViewHeight, height / kMaxViews + 1);
  for (int32_t y = 0; y < height; y += step) {
    int32_t origin[2] = {0, y};
    htk_drawPage(page, gc, origin, nullptr, 1);
  }
  int32_t last[2] = {std::max(0, page->m.contentWidth - width), std::max(0, height - kViewHeight)};
  htk_drawPage(page, gc, last, nullptr, 1);
}

void StepLinks(HtmlPageInfo *page, GrContext *gc)
{
  HtmlLinkResult link;
  htk_activateHyperLink(page, 0, &link);
  for (int i = 0; i < kMaxSteps && htk_activateHyperLink(page, 2, &link) == QMX_SUCCESS; i++) {
    int32_t origin[2] = {0, std::max(0, link.y - 20)};
    htk_drawPage(page, gc, origin, nullptr, 1);
  }
  for (int i = 0; i < kMaxSteps && htk_activateHyperLink(page, 1, &link) == QMX_SUCCESS; i++) {}
  for (int32_t x = 0; x < page->m.viewWidth; x += std::max(1, page->m.viewWidth / 7)) {
    for (int32_t y = 0; y < kViewHeight; y += 11) {
      int32_t point[2] = {x, y};
      htk_getHyperLinkAtPos(page, point, &link);
    }
  }
  htk_deactivateHyperLink(page);
}

void Comments(HtmlPageInfo *page, const std::string &name)
{
  char text[HTK_COMMENT_COPY + 8];
  for (int32_t n = 0; n <= page->commentCount; n++) htk_getCommentText(page, n, text, sizeof text);
  int32_t pos[2];
  for (int32_t mode = 0; mode <= 2; mode++) {
    for (int i = 0; i < kMaxSteps && htk_getCommentPos(page, mode, name.c_str(), pos) == QMX_SUCCESS; i++) {
      if (mode == 0) break;
    }
  }
}

void Search(HtmlPageInfo *page, GrContext *gc, const std::string &text)
{
  int32_t pos[2];
  if (htk_searchString(page, 0, text.c_str(), pos) != QMX_SUCCESS) return;
  int32_t origin[2] = {0, std::max(0, pos[1] - 20)};
  htk_drawPage(page, gc, origin, nullptr, 1);
  for (int i = 0; i < kMaxSteps && htk_searchString(page, 2, text.c_str(), pos) == QMX_SUCCESS; i++) {
    origin[1] = std::max(0, pos[1] - 20);
    htk_drawPage(page, gc, origin, nullptr, 1);
  }
  for (int i = 0; i < kMaxSteps && htk_searchString(page, 1, text.c_str(), pos) == QMX_SUCCESS; i++) {}
  int32_t out[4];
  htk_getCurrentPos(page, out);
  htk_getDimension(page, out);
}

}  // namespace

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  HtmlPageInfo *page = SetUp();
  FuzzBytes in{data, size};
  std::string search = TakeText(&in, 64);
  std::string name = TakeText(&in, 64);
  fuzz_WriteFile("/mnt/CF/Pilot/fuzz.htm", in.data, in.size);

  for (int32_t width : {465, 40, 1}) {
    Init_Files();
    htk_resetImageBuffer();
    htk_initHtml_Page_Info(page);
    htk_setFgColor(page, 0x0000);
    htk_setBgColor(page, 0xFFFF);
    htk_setHyperLinkColor(page, 0x001F);
    htk_setHighlightFgColor(page, 0xFFFF);
    htk_setHighlightBgColor(page, 0xF800);
    int32_t view[2] = {width, kViewHeight};
    htk_loadPage(view, "\\mnt\\CF\\Pilot\\fuzz.htm", page);

    std::vector<uint32_t> pixels(static_cast<size_t>((width + 1) / 2) * kViewHeight);
    GrContext gc;
    gr_InitGC(&gc, width, kViewHeight, pixels.data());
    Draw(page, &gc, width);
    StepLinks(page, &gc);
    Comments(page, name);
    Search(page, &gc, search);
    ht_resetHTContext(&page->model);
  }
  return 0;
}
