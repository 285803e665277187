// The page model fed by the loader and the parser from card files: elements
// and format words, the font-level stack, the tag rules, the accessors, the
// clean-up after every page and the bounds on card data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/devices/tests/sys_test_tree.h"
#include "portguide/cardfile/pb_file.h"
#include "portguide/html/html.h"
#include "portguide/loader/page_loader.h"
#include "portguide/page/ht_model.h"

namespace {

class PageModel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ht_initHTML(); }
  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    Init_Files();
    ht_initHTContext(&page_);
  }
  void TearDown() override
  {
    ht_resetHTContext(&page_);
    EXPECT_EQ(HTAnchor_count(), 0);
  }

  // Parses the HTML as a card page; the elements as short strings.
  std::vector<std::string> Parse(const std::string &html)
  {
    ht_resetHTContext(&page_);
    tree_.write("/mnt/CF/Pilot/t.htm", html);
    EXPECT_EQ(ht_parseFile("FILE:///mnt/CF/Pilot/t.htm", &page_), 1);
    return Elements();
  }

  // The model's elements as short strings.
  std::vector<std::string> Elements()
  {
    std::vector<std::string> out;
    if (!ht_gotoFirstElement(&page_) || page_.count == 0) return out;
    do {
      HtmlFormatWord f = ht_getCurrentElement(&page_);
      char word[16];
      std::snprintf(word, sizeof word, "%08X", f);
      std::string s = word;
      if (const char *t = ht_getCurrentElementText(&page_))
        s += ":" + std::string(t, ht_getCurrentElementTextLen(&page_));
      if (const char *h = ht_getCurrentElementHLink(&page_))
        s += " href=" + std::string(h, ht_getCurrentElementHLinkLen(&page_));
      if (const char *b = ht_getCurrentElementBMark(&page_))
        s += " name=" + std::string(b, ht_getCurrentElementBmarkLen(&page_));
      out.push_back(s);
    } while (ht_gotoNextElement(&page_));
    return out;
  }

  TestTree tree_;
  HTContext page_;
};

const std::string BR = "00600000";

TEST_F(PageModel, TheTagRules)
{
  struct Case {
    const char *html;
    std::vector<std::string> elements;
  } cases[] = {
      {"<b>x</b>y", {"A0000003:x", "80000003:y"}},
      {"<p>", {BR, BR}},
      {"<h2>T</h2>z", {BR, "80000005:T", BR, "80000003:z"}},
      {"<font size=9>a</font><font size=0>b</font><font size=big>c</font>",
       {"80000006:a", "80000001:b", "80000001:c"}},  // a FONT end keeps the level its pop reports
      {"</font>a<h2>h</h2>b", {"80000003:a", BR, "80000005:h", BR, "80000003:b"}},
      {"<title>One</title><title>Two</title>x", {"04200000", "80000003:x"}},
      {"<pre>a\nb</pre>", {"80100003:a", BR, "80100003:b"}},
      {"<pre>a\n\nb</pre>", {"80100003:a", BR, "80100003:", BR, "80100003:b"}},
      {"<pre>a\n<b>b</b></pre>",
       {"80100003:a", BR, "80100003:", "A0100003:b"}},  // the line feed alone, then what follows it
      {"&zz;", {"80000003:&zz", "80000003:;"}},
      {"<!---->x<!-- c -->", {"80000003:x", "00240000: c "}},
      {"<a href>x</a>", {"82200003 href=FILE-NOT-FOUND.htm", "82000003:x"}},
      {"<a name=top>x</a><a>y</a>", {"81200003 name=top", "81000003:x", "80000003:y"}},
      {"<p align=center>c</p>d", {BR, BR, "C0000003:c", BR, BR, "80000003:d"}},
      {"<center>c</center>", {BR, "C0000003:c", BR}},
      {"<i><u><strike>s</strike></u></i>", {"98080003:s"}},
      {"a\x01\x02 b", {"80000003:a  b"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(Parse(c.html), c.elements);
  }
}

// On pages with LF line ends a line feed standing between two tags is the
// only blank between the words on either side; after a break it is nothing.
TEST_F(PageModel, ALoneLineFeedBetweenTextRunsIsABlank)
{
  struct Case {
    std::string html;
    std::vector<std::string> elements;
  } cases[] = {
      {"Depth 5 m\n<b>Warning</b>", {"80000003:Depth 5 m", "80000003: ", "A0000003:Warning"}},
      {"<b>see</b>\n<a href=b.htm>chart</a>", {"A0000003:see", "80000003: ", "82200003 href=b.htm", "82000003:chart"}},
      {"a\r\n<b>b</b>", {"80000003:a ", "A0000003:b"}},
      {"<br>\n<b>x</b>", {BR, "A0000003:x"}},
      {"\n<b>x</b>", {"A0000003:x"}},
      // Before an end tag, and just after the start tag of an element with
      // content; a CR LF page and a line feed after a break are unchanged.
      {"<p><b>Depth 5 m\n</b>rocks ahead.</p>",
       {BR, BR, "A0000003:Depth 5 m", "A0000003: ", "80000003:rocks ahead.", BR, BR}},
      {"<p>Keep<font size=2>\nclear</font></p>", {BR, BR, "80000003:Keep", "80000002: ", "80000002:clear", BR, BR}},
      {"<p><b>Depth 5 m\r\n</b>rocks</p>", {BR, BR, "A0000003:Depth 5 m ", "80000003:rocks", BR, BR}},
      {"a<br>\n</b>x", {"80000003:a", BR, "80000003:x"}},
      // The line feed ending the loader's first 512-byte block.
      {std::string(511, 'a') + "\nb", {"80000003:" + std::string(511, 'a'), "80000003: ", "80000003:b"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.html.substr(0, 20));
    EXPECT_EQ(Parse(c.html), c.elements);
  }
}

// A run of control bytes anywhere in a line is one blank, and none in
// preformatted text; Latin-1 letters around it are kept.
TEST_F(PageModel, ControlRunsAnywhereInALine)
{
  const std::string line = "Quai d'\xE9t\xE9: depth 5 m, sand and mud";
  for (size_t at = 0; at <= line.size(); at++) {
    SCOPED_TRACE(at);
    const std::string before = line.substr(0, at), after = line.substr(at);
    EXPECT_EQ(Parse("<b>" + before + "\t\x01\x1F\r" + after + "</b>"),
              std::vector<std::string>{"A0000003:" + before + " " + after});
    const std::vector<std::string> pre = Parse("<pre>" + before + "\x1F" + after + "</pre>");
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(pre[0].substr(pre[0].find(':') + 1), line);
  }
}

// The line feed kept after a word is no title.
TEST_F(PageModel, ALineFeedAfterTheTitleTagIsNoTitle)
{
  EXPECT_EQ(Parse("x<title>\nBay</title>"), (std::vector<std::string>{"80000003:x", "04200000"}));
  const HTAttribRecord *title = reinterpret_cast<const HTAttribRecord *>(page_.elements[1].data);
  EXPECT_EQ(std::string(page_.links.buffer + title->offset, static_cast<size_t>(title->length)), "Bay");
}

TEST_F(PageModel, ImagesAndTheirAttributes)
{
  Parse(
      "<img src=\"photo.jpg\" alt=\"Bay\" width=120 height=x border>"
      "<img src=a.jpg height=40><img width=\"" +
      std::string(80, '9') + "\">");
  ASSERT_TRUE(ht_gotoFirstElement(&page_));
  EXPECT_TRUE(ht_isImageElement(ht_getCurrentElement(&page_)));
  EXPECT_EQ(std::string(ht_getCurrentImageSrcTxt(&page_), ht_getCurrentImageSrcTxtLen(&page_)), "photo.jpg");
  EXPECT_EQ(std::string(ht_getCurrentImageAltTxt(&page_), ht_getCurrentImageAltTxtLen(&page_)), "Bay");
  EXPECT_EQ(ht_getCurrentElementAttribTxt(&page_, 2), nullptr);  // BORDER without a value: absent
  EXPECT_EQ(ht_getCurrentElementAttribTxtLen(&page_, 2), -1);
  int32_t w, h;
  ht_getCurrentImageDim(&page_, &w, &h);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 0);  // not a number
  ht_gotoNextElement(&page_);
  ht_getCurrentImageDim(&page_, &w, &h);
  EXPECT_EQ(w, 40);  // only one given: both take it
  EXPECT_EQ(h, 40);
  ht_gotoNextElement(&page_);
  ht_getCurrentImageDim(&page_, &w, &h);  // an overlong text is cut, the value bounded
  EXPECT_EQ(w, 100000);
  EXPECT_FALSE(ht_gotoNextElement(&page_));
  EXPECT_TRUE(ht_gotoPrevElement(&page_));
  EXPECT_EQ(ht_getCurrentElementIndex(&page_), 1);
}

TEST_F(PageModel, TheTableGrowsByHalves)
{
  std::string html;
  for (int i = 0; i < 2001; i++) html += "<br>";
  EXPECT_EQ(Parse(html).size(), 2001u);
  EXPECT_EQ(page_.capacity, 3000);
  html += std::string(1000, 'x') + html;
  EXPECT_EQ(Parse(html).size(), 4005u);  // the text arrives in three 512-byte blocks
  EXPECT_EQ(page_.capacity, 4500);
}

TEST_F(PageModel, MissingFilesAndOtherHostsLeaveNothingBehind)
{
  ht_resetHTContext(&page_);
  EXPECT_EQ(ht_parseFile("FILE:///mnt/CF/Pilot/none.htm", &page_), 1);
  EXPECT_EQ(page_.count, 0);
  EXPECT_EQ(HTAnchor_count(), 0);
  HTUserProfile *profile = HTUserProfile_new("plotter", nullptr);
  HTUserProfile_setFqdn(profile, "plotter");
  HTLib_setUserProfile(profile);
  // With no local path the load gives up without its after-filters: the page
  // model deletes the request and the anchors itself.
  HTLib_setSecure(true);
  EXPECT_EQ(ht_parseFile("FILE:///mnt/CF/Pilot/t.htm", &page_), 1);
  HTLib_setSecure(false);
  EXPECT_EQ(HTAnchor_count(), 0);
  EXPECT_EQ(ht_parseFile(("FILE:///" + std::string(300, 'a')).c_str(), &page_), 0);  // URL too long
  tree_.write("/mnt/CF/Pilot/t.htm", "<p>ok");
  EXPECT_EQ(Parse("<p>ok").size(), 3u);
}

TEST_F(PageModel, AHugePageStopsGrowingAndStillShows)
{
  std::string html;
  html.reserve(3000000);
  for (int i = 0; i < 70000; i++) html += "w<br>";
  std::vector<std::string> elements = Parse(html);
  EXPECT_LE(elements.size(), static_cast<size_t>(HT_MAX_ELEMENTS));
  EXPECT_GT(elements.size(), 2000u);
  EXPECT_EQ(elements[0], "80000003:w");
}

// The loader's tables and records outlive a page: pages loaded one after the
// other into a model that keeps its storage give what each gives alone, and
// a card pulled between two loads is seen by the second.
TEST_F(PageModel, PagesInARowAndACardPulledBetweenThem)
{
  const std::string first =
      "<title>One</title><h1>Bay</h1><p>Anchor <a href=\"b.htm#x\">here</a> or <a href=\"/mnt/CF/c.htm\">there</a>"
      "<img src=\"p/1.jpg\" alt=\"quay\" width=20><a name=\"m\">mark</a><!-- note --><pre>a  b</pre>";
  std::string second = "<p>Second page<br><a href=\"d.htm\">d</a>";
  for (int i = 0; i < 40; i++)
    second += "<a href=\"page" + std::to_string(i) + ".htm#k" + std::to_string(i) + "\">l</a>";
  const std::vector<std::string> firstAlone = Parse(first);
  const std::vector<std::string> secondAlone = Parse(second);
  ASSERT_GT(firstAlone.size(), 10u);
  ASSERT_GT(secondAlone.size(), 40u);

  // Into the same record, emptied but kept, as the pilot-book window does.
  auto load = [this](const std::string &html) {
    ht_clearHTContext(&page_);
    tree_.write("/mnt/CF/Pilot/t.htm", html);
    EXPECT_EQ(ht_parseFile("FILE:///mnt/CF/Pilot/t.htm", &page_), 1);
    EXPECT_EQ(HTAnchor_count(), 0);
    return Elements();
  };
  for (int round = 0; round < 3; round++) {
    EXPECT_EQ(load(first), firstAlone) << round;
    EXPECT_EQ(load(second), secondAlone) << round;
  }
  tree_.remove("/dev/hda");
  EXPECT_TRUE(load(first).empty());
  tree_.write("/dev/hda", "");
  EXPECT_EQ(load(first), firstAlone);
}

}  // namespace
