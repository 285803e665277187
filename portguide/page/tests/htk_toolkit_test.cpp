// The page toolkit on card pages with the plotter's chart fonts: wrapping,
// alignment, images, links, comment sections, search, drawing positions and
// the bounds on card data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/graphics/gr_context.h"
#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/page/htk_toolkit.h"
#include "tools/common/pilot_book_pages.h"

namespace {

// Fixture that gives each test its own card tree and page record, while the wrap type and the
// chart fonts are set once for the whole suite, because they belong to the toolkit and not to a
// page.
class Toolkit : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    htk_initToolKit(1);
    htk_useChartFonts(40);
  }
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    // On the heap because the record holds its tables inline, among them 12000 layout elements.
    page_ = new HtmlPageInfo();
    htk_initHtml_Page_Info(page_);
  }
  void TearDown() override
  {
    // The model's storage has to be given back while the record still exists, so this comes before
    // the delete.
    ht_resetHTContext(&page_->model);
    delete page_;
  }
  // Writes the HTML to the card and lays it out in a view of the given size. The record is
  // initialised again here, so margins or colours set before the call do not count; a test that
  // needs its own margin has to make these steps itself.
  QMX_Status Load(const std::string &html, int32_t width = 465, int32_t height = 174)
  {
    tree_.write("/mnt/CF/Pilot/t.htm", html);
    htk_initHtml_Page_Info(page_);
    int32_t view[2] = {width, height};
    return htk_loadPage(view, "\\mnt\\CF\\Pilot\\t.htm", page_);
  }
  int32_t CharWidth(int level = 3)
  {
    int32_t w, h;
    // The heading level sits in the low bits of the format word, so it can be combined with an
    // alignment flag. Level 3 is that of plain body text.
    htk_getFontWidth(HT_ALIGN_LEFT | static_cast<uint32_t>(level), &w, &h);
    return w;
  }

  TestTree tree_;
  HtmlPageInfo *page_ = nullptr;
};

TEST_F(Toolkit, WrapsAtTheLastBlankBeforeTheRightMargin)
{
  std::string words;
  for (int i = 0; i < 60; i++) words += "word ";
  ASSERT_EQ(Load(words), QMX_SUCCESS);
  ASSERT_GT(page_->layoutCount, 2);
  int32_t w = CharWidth();
  for (int32_t i = 0; i < page_->layoutCount; i++) {
    const HtmlLayoutElement &e = page_->layout[i];
    // The default margins are 20 on the left and 5 on the right, so lines start at 20 and must end
    // by 465 - 5 = 460.
    EXPECT_EQ(e.x, 20);
    EXPECT_LE(e.x + e.width, 460);
    EXPECT_NE(static_cast<const char *>(e.text)[0], ' ');
  }
  // A word and its blank take five characters, so a line that stopped six or more characters short
  // of the margin would have had room for another word.
  EXPECT_GT(page_->layout[0].width, 460 - 20 - 6 * w);  // filled up to the last blank that fits
  // Lines are one text height plus the line space of 3 apart.
  EXPECT_EQ(page_->layout[1].bottom - page_->layout[0].bottom, page_->layout[1].height + 3);
}

TEST_F(Toolkit, ALongWordIsCutOneShortOfAFullLine)
{
  ASSERT_EQ(Load(std::string(200, 'x')), QMX_SUCCESS);
  // With characters 8 pixels wide, for example, 440 / 8 = 55 would fit and the first line holds
  // 54.
  int32_t full = (465 - 5 - 20) / CharWidth();
  EXPECT_EQ(page_->layout[0].textLen, full - 1);
}

TEST_F(Toolkit, CentredLinesMoveByHalfTheRoom)
{
  int32_t w = CharWidth();
  std::string text(static_cast<size_t>(100 / w), 'c');
  tree_.write("/mnt/CF/Pilot/t.htm", "<p align=center>" + text);
  htk_initHtml_Page_Info(page_);
  // Has to come after the initialisation, which sets the margins, and before the layout, which
  // uses them. Load would initialise again, so it is not used here.
  htk_setLMargin(&page_->m, 10);
  int32_t view[2] = {465, 174};
  htk_loadPage(view, "/mnt/CF/Pilot/t.htm", page_);
  // Measured from the characters really used, since 100 / w drops the remainder: at 8 pixels a
  // character, 12 characters make 96 pixels, and the line starts at 10 + (465 - 10 - 5 - 96) / 2 =
  // 187.
  int32_t width = static_cast<int32_t>(text.size()) * w;
  const HtmlLayoutElement *e = nullptr;
  // Passes over elements without text, such as those the paragraph's breaks may leave.
  for (int32_t i = 0; i < page_->layoutCount; i++)
    if (page_->layout[i].textLen > 0) e = &page_->layout[i];
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->x, 10 + (465 - 10 - 5 - width) / 2);
}

TEST_F(Toolkit, ImagesBoxesAndTheirBound)
{
  std::string html = "<img src=a.jpg width=50><img src=b.jpg>";
  for (int i = 0; i < 101; i++) html += "<img src=i.jpg width=2 height=2>";
  ASSERT_EQ(Load(html), QMX_SUCCESS);
  // With only a width given, the height takes the same value; the second image gives neither and
  // gets a box of 32.
  EXPECT_EQ(page_->layout[0].width, 50);
  EXPECT_EQ(page_->layout[0].height, 50);
  EXPECT_EQ(page_->layout[1].width, 32);
  // All 2 + 101 = 103 images are laid out, but only the first 100 have a record, so index 99 is
  // the last with one.
  EXPECT_EQ(page_->layoutCount, 103);
  EXPECT_NE(page_->layout[99].text, nullptr);
  EXPECT_EQ(page_->layout[100].text, nullptr);  // past 100 images: laid out without a record
  EXPECT_EQ(std::string(page_->images[0].src, page_->images[0].srcLen), "a.jpg");
  const uint8_t *x = htk_getNoImage();
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[4], 255);
  // The index is row times 32 plus column: column 9 of row 12 here, and the middle of the picture
  // below.
  EXPECT_EQ(x[12 * 32 + 9], 1);
  EXPECT_EQ(x[16 * 32 + 16], 1);
}

TEST_F(Toolkit, LinksStepAndHitAndHaveABound)
{
  ASSERT_EQ(Load("<a href=a.htm>one</a> <a href=b.htm>two</a> <a href=c.htm>three</a>"), QMX_SUCCESS);
  ASSERT_EQ(page_->linkCount, 3);
  HtmlLinkResult r;
  // Mode 1 steps back and mode 2 forward. With no link active yet, a step back fails and the first
  // step forward lands on link 0.
  EXPECT_EQ(htk_activateHyperLink(page_, 1, &r), HTK_NO_PREVIOUS_LINK);
  EXPECT_EQ(htk_activateHyperLink(page_, 2, &r), QMX_SUCCESS);
  EXPECT_STREQ(r.target, "a.htm");
  EXPECT_EQ(htk_activateHyperLink(page_, 2, &r), QMX_SUCCESS);
  EXPECT_EQ(htk_activateHyperLink(page_, 2, &r), QMX_SUCCESS);
  EXPECT_STREQ(r.target, "c.htm");
  EXPECT_EQ(htk_activateHyperLink(page_, 2, &r), HTK_NO_NEXT_LINK);
  // A step that fails leaves the active link where it was.
  EXPECT_EQ(page_->activeLink, 2);
  // Mode 0 goes to the first link, which is why the step back after it finds nothing.
  EXPECT_EQ(htk_activateHyperLink(page_, 0, &r), QMX_SUCCESS);
  EXPECT_EQ(htk_activateHyperLink(page_, 1, &r), HTK_NO_PREVIOUS_LINK);
  EXPECT_EQ(htk_activateHyperLink(page_, 3, &r), HTK_ERR_RANGE);
  // Hit test on the right and bottom edges of the second link's element.
  const HtmlLayoutElement &e = page_->layout[page_->links[1].first];
  // The point counts upwards from the bottom of the view, while the element's bottom counts
  // downwards from the top of the page. Unscrolled, a bottom of 20 in a view of 174 is at 174 - 20
  // = 154.
  int32_t point[2] = {e.x + e.width, page_->m.viewHeight - e.bottom};
  EXPECT_EQ(htk_getHyperLinkAtPos(page_, point, &r), QMX_SUCCESS);
  EXPECT_STREQ(r.target, "b.htm");
  int32_t nowhere[2] = {464, 0};
  EXPECT_EQ(htk_getHyperLinkAtPos(page_, nowhere, &r), HTK_NO_LINK_THERE);

  std::string many;
  for (int i = 0; i < 601; i++) many += "<a href=x.htm>l</a> ";
  // One link more than the table holds: the load reports it, and the first 600 links stay usable.
  EXPECT_EQ(Load(many), HTK_TOO_MANY_LINKS);
  EXPECT_EQ(page_->linkCount, 600);
}

TEST_F(Toolkit, CommentSectionsInEveryMode)
{
  PilotBookOptions o;
  o.ports = 3;
  ASSERT_EQ(Load(pilot_BookPage(o)), QMX_SUCCESS);
  ASSERT_EQ(page_->commentCount, 3);
  char text[64];
  htk_getCommentText(page_, 0, text, sizeof text);
  EXPECT_STREQ(text, "port alpha notes");
  int32_t pos[2];
  // Names match without regard to case, and the name may be just the start of the comment: PORT
  // ALPHA fits "port alpha notes". Mode 0 goes to a named comment, mode 1 looks before the current
  // one and mode 2 after it.
  EXPECT_EQ(htk_getCommentPos(page_, 1, "PORT ALPHA", pos), HTK_NO_PREVIOUS_COMMENT);
  EXPECT_EQ(htk_getCommentPos(page_, 0, "PORT BRAVO", pos), QMX_SUCCESS);
  EXPECT_EQ(page_->currentComment, 1);
  EXPECT_GT(pos[1], 0);
  EXPECT_EQ(htk_getCommentPos(page_, 1, "port alpha", pos), QMX_SUCCESS);
  EXPECT_EQ(page_->currentComment, 0);
  // From comment 0 the search forward passes over BRAVO to reach CHARLIE, so it is not limited to
  // the next comment.
  EXPECT_EQ(htk_getCommentPos(page_, 2, "PORT CHARLIE", pos), QMX_SUCCESS);
  EXPECT_EQ(htk_getCommentPos(page_, 2, "PORT ALPHA", pos), HTK_NO_NEXT_COMMENT);  // on the last comment
  EXPECT_EQ(htk_getCommentPos(page_, 0, "PORT ZULU", pos), HTK_NO_COMMENT_MATCH);
  EXPECT_EQ(htk_getCommentText(page_, -1, text, sizeof text), HTK_ERR_RANGE);
}

TEST_F(Toolkit, ACommentAfterTheLastLineStandsAtTheEndOfTheText)
{
  ASSERT_EQ(Load("<html><body><!-- A --><p>one</p><p>two</p><!-- END A --></body></html>"), QMX_SUCCESS);
  ASSERT_GT(page_->layoutCount, 0);
  int32_t start[2], stop[2];
  ASSERT_EQ(htk_getCommentPos(page_, 0, "A", start), QMX_SUCCESS);
  ASSERT_EQ(htk_getCommentPos(page_, 2, "END A", stop), QMX_SUCCESS);
  const HtmlLayoutElement &last = page_->layout[page_->layoutCount - 1];
  EXPECT_GE(stop[1], last.bottom);
  EXPECT_GT(stop[1], start[1]);
  // No line follows this comment to take a position from, so it gets the end of the text, which is
  // the content height without the bottom margin.
  EXPECT_EQ(stop[1], page_->m.contentHeight - page_->m.bottom);
}

TEST_F(Toolkit, SearchFindsEveryOccurrenceOnceBothWays)
{
  ASSERT_EQ(Load("<p>abc <b>ab</b>c ab abc"), QMX_SUCCESS);
  int32_t pos[2];
  int found = 0;
  QMX_Status s = htk_searchString(page_, 0, "abc", pos);
  // The limit of 10 ends the loop should a search keep finding the same place. Mode 0 starts the
  // search and mode 2 carries it on.
  while (s == QMX_SUCCESS && found < 10) {
    found++;
    s = htk_searchString(page_, 2, "abc", pos);
  }
  EXPECT_EQ(found, 3);  // one of them across the bold and the plain element
  int back = 0;
  // Clears the place kept for searching backwards, so that mode 1 meets all three occurrences
  // again.
  page_->backElement = -1;
  s = htk_searchString(page_, 1, "abc", pos);
  while (s == QMX_SUCCESS && back < 10) {
    back++;
    s = htk_searchString(page_, 1, "abc", pos);
  }
  EXPECT_EQ(back, 3);
  EXPECT_EQ(htk_searchString(page_, 0, "aab", pos), HTK_NOT_FOUND);
  ASSERT_EQ(Load("aaab"), QMX_SUCCESS);
  EXPECT_EQ(htk_searchString(page_, 0, "aab", pos), HTK_NOT_FOUND);  // no step back after a mismatch
  ASSERT_EQ(Load("<b>ab</b>cd"), QMX_SUCCESS);
  EXPECT_EQ(htk_searchString(page_, 0, "bc", pos), QMX_SUCCESS);
  // One mark for each element touched: "b" in the bold one and "c" in the plain one.
  EXPECT_EQ(page_->markCount, 2);
}

TEST_F(Toolkit, DrawingPositionsAndANarrowView)
{
  HtmlLayoutElement e = {HT_ALIGN_LEFT | 3, 40, 13, 30, 150, "x", 1};
  HtmlMargins m = {20, 5, 5, 5, 3, 0, 100, 465, 174, 465, 174};
  int32_t at[2];
  htk_getPosOnGc(&m, &e, at);
  EXPECT_EQ(at[0], 30);
  // The element's bottom is 150 - 100 = 50 pixels below the top of the scrolled view, which is 174
  // - 50 = 124 up from the bottom of the context.
  EXPECT_EQ(at[1], 124);

  // A view of one pixel still lays out one character a line, and ends.
  ASSERT_EQ(Load("<p>narrow words here", 1, 1), QMX_SUCCESS);
  // The margins leave no room at all, 1 - 20 - 5 being negative, yet each line must take a
  // character or the layout would never advance.
  EXPECT_GT(page_->layoutCount, 10);
  for (int32_t i = 0; i < page_->layoutCount; i++) EXPECT_LE(page_->layout[i].textLen, 1);

  // Two pixels share a 32-bit word, and the odd width is rounded up: (465 + 1) / 2 = 233 words a
  // row, 40542 in all.
  std::vector<uint32_t> pixels((465 + 1) / 2 * 174);
  GrContext gc;
  gr_InitGC(&gc, 465, 174, pixels.data());
  ASSERT_EQ(Load(pilot_BookPage(PilotBookOptions())), QMX_SUCCESS);
  int32_t origin[2] = {0, 0};
  // Errors such as HTK_ERR_RANGE, 0x00400001, lie below this bound, and warnings such as
  // HTK_NOT_FOUND, 0x10400006, above it.
  EXPECT_GE(htk_drawPage(page_, &gc, origin, nullptr, 1), 0x10000000u);  // no fatal status; warnings may remain
  int32_t bad[2] = {-1, 0};
  EXPECT_EQ(htk_drawPage(page_, &gc, bad, nullptr, 1), HTK_ERR_RANGE);
}

TEST(ImageMemory, TwoMegabytesInAll)
{
  // The image memory is shared by the whole program, so the test empties it first and again at the
  // end. One image of this size takes more than half of it, so a second is refused until the
  // reset.
  htk_resetImageBuffer();
  EXPECT_NE(htk_getImageMemory(1024, 1024), nullptr);
  EXPECT_EQ(htk_getImageMemory(1024, 1024), nullptr);
  htk_resetImageBuffer();
  EXPECT_NE(htk_getImageMemory(1024, 1024), nullptr);
  htk_resetImageBuffer();
}

TEST(Paths, UrlsAndWindowsPaths)
{
  char out[64];
  htk_convertToPagelib("\\mnt\\CF\\Pilot\\a.htm", out, sizeof out);
  // The prefix ends in three slashes and the path's own leading one is kept, which makes four; the
  // next path has none and gets three.
  EXPECT_STREQ(out, "FILE:////mnt/CF/Pilot/a.htm");
  htk_convertToPagelib("mnt\\CF\\a.htm", out, sizeof out);
  EXPECT_STREQ(out, "FILE:///mnt/CF/a.htm");
  htk_convertToPagelib("file:\\\\mnt\\a.htm", out, sizeof out);
  // A path that already has a protocol keeps it as written, and only the backslashes are turned.
  EXPECT_STREQ(out, "file://mnt/a.htm");
  htk_convertToWindows("FILE:///mnt/CF/a.htm", out, sizeof out);
  EXPECT_STREQ(out, "mnt\\CF\\a.htm");
  htk_getFileName("\\mnt\\CF/bay.htm", out, sizeof out);
  EXPECT_STREQ(out, "bay.htm");
  htk_convertToPagelib(std::string(200, 'a').c_str(), out, sizeof out);
  // The prefix of 8 characters and 55 letters fill 63 places, and the last of the 64 holds the
  // terminator.
  EXPECT_EQ(std::string(out).size(), 63u);  // cut to the buffer
}

}  // namespace
