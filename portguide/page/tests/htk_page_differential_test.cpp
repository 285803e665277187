// The comments and link targets a laid-out page records, in page order,
// against Python's html.parser (a black box, tests/data/page_refs.py) on
// generated pilot-book pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"
#include "tools/common/pilot_book_pages.h"

namespace {

// Comments and links in the order of the layout elements they start at.
std::vector<std::string> Recorded(const HtmlPageInfo *page)
{
  std::vector<std::string> out;
  int32_t c = 0, l = 0;
  // Merges the two lists, each already in page order, by taking the smaller starting element. On a
  // tie the comment goes first: a comment with lineFirst 4 precedes a link with first 4. Once one
  // list runs out, the condition picks the other.
  while (c < page->commentCount || l < page->linkCount) {
    bool comment =
        l >= page->linkCount || (c < page->commentCount && page->comments[c].lineFirst <= page->links[l].first);
    if (comment) {
      char text[HTK_COMMENT_COPY + 1];
      htk_getCommentText(const_cast<HtmlPageInfo *>(page), c++, text, sizeof text);
      out.push_back(std::string("C:") + text);
    } else {
      const HtmlLinkInfo &link = page->links[l++];
      // The target is taken by its length, not up to a terminator.
      out.push_back("A:" + std::string(link.target, static_cast<size_t>(link.targetLen)));
    }
  }
  return out;
}

TEST(PageDifferential, CommentsAndLinkTargetsMatchHtmlParser)
{
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  TestTree tree;
  tree.write("/dev/hda", "");
  htk_initToolKit(1);
  htk_useChartFonts(40);
  std::vector<std::string> pages;
  for (uint32_t seed = 1; seed <= 30; seed++) {
    PilotBookOptions o;
    o.seed = seed;
    // The remainders vary the pages: seed 30 gives 1 + 2 = 3 ports, 2 + 2 = 4 paragraphs and LF
    // line ends, while odd seeds give CR LF.
    o.ports = 1 + static_cast<int>(seed % 7);
    o.paragraphs = 2 + static_cast<int>(seed % 4);
    o.crlf = seed % 2 == 1;
    pages.push_back(pilot_BookPage(o));
  }
  char dir[] = "/tmp/page-diff-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string command = std::string("/usr/bin/python3 -S '") + PLOTTER_TEST_DATA + "/page_refs.py'";
  for (size_t i = 0; i < pages.size(); i++) {
    std::string path = std::string(dir) + "/page" + std::to_string(i) + ".htm";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Python opens it. Binary mode keeps the line ends as generated.
    std::ofstream(path, std::ios::binary) << pages[i];
    command += " " + path;
  }
  FILE *pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<std::string>> reference;
  char line[65536];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string s = line;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // Each marker opens a list even if nothing follows it, so a page without entries still keeps
    // its index in step with pages[i].
    if (s == "#PAGE")
      reference.emplace_back();
    else if (!reference.empty() && !s.empty())
      reference.back().push_back(s);
  }
  pclose(pipe);
  // Removed before the next ASSERT, which would leave the test at once on a mismatch.
  std::system((std::string("rm -rf ") + dir).c_str());
  ASSERT_EQ(reference.size(), pages.size());

  HtmlPageInfo *page = new HtmlPageInfo();
  size_t links = 0;
  for (size_t i = 0; i < pages.size(); i++) {
    SCOPED_TRACE(i);
    tree.write("/mnt/CF/Pilot/p.htm", pages[i]);
    Init_Files();
    htk_initHtml_Page_Info(page);
    int32_t view[2] = {465, 174};
    ASSERT_EQ(htk_loadPage(view, "\\mnt\\CF\\Pilot\\p.htm", page), QMX_SUCCESS);
    links += static_cast<size_t>(page->linkCount);
    EXPECT_EQ(Recorded(page), reference[i]);
    // Frees the model's storage, which htk_initHtml_Page_Info alone would keep for the next page.
    ht_resetHTContext(&page->model);
  }
  delete page;
  // Guards against a run in which both sides agree only because no links were produced.
  EXPECT_GT(links, 10u);  // the pages hold links, not only comments
}

}  // namespace
