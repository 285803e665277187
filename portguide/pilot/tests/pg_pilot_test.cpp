// The pilot book in the running front end: finding a port's tagged or
// sequential book on the card, walking its sections and pages (across
// files, Next, Previous, index, links, scrolling) in the pilot-book window,
// and card data that must not lead anywhere or hang.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/card/cfa_card.h"
#include "frontend/task/fe_context.h"
#include "frontend/task/tests/fe_screen_fixture.h"
#include "gui/graphics/gr_context.h"
#include "portguide/guide/krm_guide.h"
#include "portguide/krm_services.h"
#include "portguide/krm_status_services.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/tests/pg_pilot_fixture.h"

namespace {

const std::string kPB = "/mnt/CF/OSTRANDI/CHARTS/PB/";

class Pilot : public FeScreen {
 protected:
  void SetUp() override
  {
    FeScreen::SetUp();
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    tree.write("/dev/hda", "");
    ASSERT_EQ(QMX_SUCCESS, cfa_Init());
    ASSERT_EQ(QMX_SUCCESS, krm_InitHTMLToolkit());
    ctx_ = fe_GetFrontendDB();
    saved_ = *ctx_;
    ctx_->drawnPorts.count = 1;
    ctx_->drawnPorts.entry[0].code = 1;
    ctx_->pickedPort = 0;
  }
  void TearDown() override
  {
    krm_KRMIIIClosePilotWin();
    *ctx_ = saved_;
    FeScreen::TearDown();
  }
  // The guide's port (site 1) names `files`; the card holds `pages`.
  void Book(const std::string &port, const std::vector<std::string> &files,
            const std::vector<std::pair<std::string, std::string>> &pages)
  {
    for (const auto &[name, text] : pages) tree.write(kPB + name, text);
    // The database names a page file from the pilot-book directory on, "\\" first.
    std::vector<std::string> names;
    for (const std::string &f : files) names.push_back("\\" + f);
    ASSERT_EQ(QMX_SUCCESS, BindAsFile(&ctx_->sxDraw, pilotbook::Database({port}, {names})));
    ASSERT_EQ(QMX_SUCCESS, sx_SetLanguage(&ctx_->sxDraw, 1));
    ASSERT_FALSE(qmx_IsFatal(fe_KRMIIILoadPortInfo(ctx_)));  // the guide's port
    ASSERT_FALSE(qmx_IsFatal(pag_InitPilotMenu(ctx_)));
  }
  void Open()
  {
    ASSERT_FALSE(qmx_IsFatal(krm_KRMIIIOpenPilotWin()));
    ctx_->dialog.id = 31;
    ctx_->dialog.moveDir = 2;
    ASSERT_FALSE(qmx_IsFatal(krm_KRMIIIPilotProcessEvent(ctx_, &ctx_->dialog)));
  }
  void Move(int32_t direction)
  {
    ctx_->dialog.moveDir = direction;
    ASSERT_FALSE(qmx_IsFatal(krm_MoveOptEvent(ctx_, 0)));
  }
  void Enter() { ASSERT_FALSE(qmx_IsFatal(krm_SelectEvent(ctx_))); }
  void Leave() { ASSERT_FALSE(qmx_IsFatal(krm_LeaveEvent(ctx_, 0))); }
  // The item selected on the line: Next is item 1, Previous item 2.
  void Select(int32_t item)
  {
    for (int i = 0; i < 3 && krm_GetPilotIndex() != item; i++) Move(4);
    ASSERT_EQ(item, krm_GetPilotIndex());
  }
  std::string ShownFile() const
  {
    std::string p = WalkInfo.pagePath;
    return p.rfind(kPB, 0) == 0 ? p.substr(kPB.size()) : p;
  }
  // The heading text at the top of the shown view.
  bool Showing(const std::string &text) const
  {
    const HtmlPageInfo &p = WalkInfo.page;
    for (int32_t i = 0; i < p.layoutCount; i++) {
      const HtmlLayoutElement &e = p.layout[i];
      if (e.text == nullptr || e.bottom < WalkInfo.viewY || e.bottom - e.height > WalkInfo.viewY + 174) continue;
      if (std::string(static_cast<const char *>(e.text), e.textLen).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // "Unable to Open file" in the page area (its ink, no page).
  bool Unable() const { return WalkInfo.shown == 0 && Count(0, 234 - 174, 466, 174, 0x000E) > 0; }

  FrontEndDB *ctx_ = nullptr;
  FrontEndDB saved_{};
};

using pilotbook::Numbered;
using pilotbook::Page;
using pilotbook::Section;

TEST_F(Pilot, FindsTheBookOfThePort)
{
  const std::string marina = Section("Marina Nord harbour", "end marina nord", 4);
  const std::string other = Section("PORTO SUD", "END PORTO SUD", 4);
  std::string many;
  for (int i = 0; i < 25; i++) many += Section("MARINA NORD " + std::to_string(i), "END MARINA NORD", 1);
  const std::string numbered = Numbered("Page");
  const struct {
    const char *what;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> pages;
    int32_t kind, fileCount, sections, pageCount, first, last;
    const char *extension;
  } cases[] = {
      {"no page file", {}, {}, PB_NONE, 0, 0, 0, 0, 0, ""},
      {"all files absent", {"a.htm", "b.htm"}, {}, PB_NONE, 0, 0, 0, 0, 0, ""},
      {"tagged, two files of three",
       {"t1.htm", "t2.htm", "t3.htm"},
       {{"t1.htm", Page(marina + other)}, {"t2.htm", Page(other)}, {"t3.htm", Page(other + marina + marina)}},
       PB_TAGGED,
       2,
       3,
       2,
       0,
       0,
       ""},
      {"start comment without end",
       {"t4.htm"},
       {{"t4.htm", Page(Section("MARINA NORD", "", 3))}},
       PB_TAGGED,
       0,
       0,
       0,
       0,
       0,
       ""},
      {"25 sections, 20 heights kept", {"t5.htm"}, {{"t5.htm", Page(many)}}, PB_TAGGED, 1, 25, 1, 0, 0, ""},
      {"an over-long name is absent", {std::string(120, 'x') + ".htm"}, {}, PB_NONE, 0, 0, 0, 0, 0, ""},
      {"sequential with index",
       {"S\\3.htm"},
       {{"S/index.htm", numbered},
        {"S/1.htm", numbered},
        {"S/2.htm", numbered},
        {"S/3.htm", numbered},
        {"S/4.htm", numbered},
        {"S/5.htm", numbered},
        {"S/6.htm", numbered},
        {"S/7.htm", numbered}},
       PB_SEQUENTIAL,
       0,
       0,
       8,
       -1,
       7,
       ".htm"},
      {"sequential .pbp",
       {"Q\\2.pbp"},
       {{"Q/1.pbp", numbered}, {"Q/2.pbp", numbered}, {"Q/3.pbp", numbered}},
       PB_SEQUENTIAL,
       0,
       0,
       3,
       1,
       3,
       ".pbp"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Book("MARINA NORD", c.files, c.pages);
    EXPECT_EQ(c.kind, HtmlInfo.kind);
    EXPECT_EQ(c.fileCount, HtmlInfo.fileCount);
    EXPECT_EQ(c.sections, HtmlInfo.sectionCount);
    if (c.kind == PB_SEQUENTIAL) {
      EXPECT_EQ(c.pageCount, HtmlInfo.pageCount);
      EXPECT_EQ(c.first, WalkInfo.firstPage);
      EXPECT_EQ(c.last, WalkInfo.lastPage);
      EXPECT_STREQ(c.extension, WalkInfo.extension);
    }
    EXPECT_EQ(c.kind != PB_NONE || c.fileCount != 0 ? 1 : 0, krm_IsDataPresent());
    int32_t sum = 0;
    for (int i = 0; i < std::min<int>(HtmlInfo.sectionCount, PB_SECTIONS); i++) sum += HtmlInfo.sectionHeight[i];
    if (HtmlInfo.sectionCount <= PB_SECTIONS) {
      EXPECT_EQ(HtmlInfo.totalHeight, sum);
    }
    EXPECT_STREQ("MARINA NORD", HtmlInfo.portName);
  }
}

TEST_F(Pilot, SectionsAgreeWithAnIndependentScan)
{
  // The sections counted over the port's page files against a Python
  // html.parser scan of the same files.
  const std::string end = "<!-- END MARINA NORD -->\r\n<p>after</p>\r\n";
  std::string many;
  for (int i = 0; i < 25; i++) many += Section("MARINA NORD " + std::to_string(i), "END MARINA NORD", 1);
  const struct {
    const char *what;
    std::vector<std::string> pages;  // t1.htm, t2.htm, ...
  } cases[] = {
      {"one section among others",
       {Page(Section("Marina Nord harbour", "end marina nord", 4) + Section("PORTO SUD", "END PORTO SUD", 2))}},
      {"three files, the port in two",
       {Page(Section("MARINA NORD", "END MARINA NORD", 2)), Page(Section("PORTO SUD", "END PORTO SUD", 2)),
        Page(Section("marina nord a", "END MARINA NORD", 2) + Section("Marina Nord b", "End Marina Nord", 2))}},
      {"the name inside, not first", {Page("<!-- see MARINA NORD -->\r\n<p>x</p>\r\n" + end)}},
      {"an end before the start", {Page(end + Section("MARINA NORD", "END MARINA NORD", 2))}},
      {"two starts, one end", {Page("<!-- MARINA NORD one -->\r\n<p>a</p>\r\n<!-- MARINA NORD two -->\r\n" + end)}},
      {"no blanks in the comments", {Page("<!--MARINA NORD-->\r\n<p>a</p>\r\n<!--END MARINA NORD-->\r\n")}},
      {"a start without end", {Page(Section("MARINA NORD", "", 3))}},
      {"25 sections", {Page(many)}},
  };
  // One scan for every case (the interpreter starts slowly): case k's files
  // are s<k>_<i>.htm.
  auto name = [](size_t k, size_t i) { return "s" + std::to_string(k) + "_" + std::to_string(i + 1) + ".htm"; };
  std::string command = "python3 " PLOTTER_SOURCE_DIR "/portguide/pilot/tests/sections_scan.py 'MARINA NORD'";
  for (size_t k = 0; k < std::size(cases); k++) {
    if (k > 0) command += " --";
    for (size_t i = 0; i < cases[k].pages.size(); i++) {
      tree.write(kPB + name(k, i), cases[k].pages[i]);
      command += " '" + tree.path(kPB + name(k, i)) + "'";
    }
  }
  FILE *scan = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, scan);
  std::vector<int32_t> expected;
  char line[64];
  while (std::fgets(line, sizeof line, scan) != nullptr) expected.push_back(std::atoi(line));
  if (pclose(scan) != 0 || expected.size() != std::size(cases)) GTEST_SKIP() << "no python3 for the scan";
  for (size_t k = 0; k < std::size(cases); k++) {
    SCOPED_TRACE(cases[k].what);
    std::vector<std::string> files;
    for (size_t i = 0; i < cases[k].pages.size(); i++) files.push_back(name(k, i));
    Book("MARINA NORD", files, {});
    EXPECT_EQ(expected[k], HtmlInfo.sectionCount);
  }
}

TEST_F(Pilot, ANoBookPortShowsItsMessage)
{
  Book("MARINA NORD", {}, {});
  ASSERT_EQ(QMX_SUCCESS, krm_KRMIIIOpenPilotWin());
  EXPECT_EQ(1, krm_PilotWindowState()->message);
  EXPECT_EQ(0, krm_PilotWindowState()->open);
}

TEST_F(Pilot, TaggedBookWalksAcrossFiles)
{
  Book("MARINA NORD", {"t1.htm", "t2.htm", "t3.htm"},
       {{"t1.htm", Page(Section("MARINA NORD", "END MARINA NORD", 3, " one") + Section("PORTO", "END PORTO", 5))},
        {"t2.htm", Page(Section("PORTO", "END PORTO", 5))},
        {"t3.htm", Page(Section("PORTO", "END PORTO", 2) + Section("Marina Nord", "End Marina Nord", 20, " two") +
                        Section("MARINA NORD", "END MARINA NORD", 2, " three"))}});
  ASSERT_EQ(3, HtmlInfo.sectionCount);
  Open();
  EXPECT_EQ(34, ctx_->dialog.id);
  EXPECT_TRUE(Showing("MARINA NORD one"));
  // Only the section is drawn: blank paper below its end comment.
  ASSERT_LT(WalkInfo.endY - WalkInfo.viewY, 170);
  const int32_t below = 60 + WalkInfo.endY - WalkInfo.viewY + 2;
  EXPECT_EQ(465 * (234 - below), Count(0, below, 465, 234 - below, 0xFFFF));
  const PilotWindowState *s = krm_PilotWindowState();
  EXPECT_EQ(2, s->itemState[2]);  // Previous unavailable at the first section
  EXPECT_EQ(0, s->itemState[1]);
  Save(PLOTTER_TEST_PICTURES "/pilot-section.png");

  // Next crosses into the third file (the second has no section of the port).
  Select(1);
  Enter();
  EXPECT_EQ(1, WalkInfo.sectionIndex);
  EXPECT_EQ("t3.htm", ShownFile());
  EXPECT_TRUE(Showing("Marina Nord two"));
  EXPECT_EQ(0, s->itemState[2]);
  Save(PLOTTER_TEST_PICTURES "/pilot-next-file.png");
  Enter();  // the last section: Next unavailable, the selection on Previous
  EXPECT_EQ(2, WalkInfo.sectionIndex);
  EXPECT_TRUE(Showing("MARINA NORD three"));
  EXPECT_EQ(2, s->itemState[1]);
  EXPECT_EQ(2, krm_GetPilotIndex());
  Enter();  // Previous
  EXPECT_EQ(1, WalkInfo.sectionIndex);
  EXPECT_TRUE(Showing("Marina Nord two"));
  Enter();  // Previous again: back across two files to the first section
  EXPECT_EQ(0, WalkInfo.sectionIndex);
  EXPECT_EQ("t1.htm", ShownFile());
  EXPECT_TRUE(Showing("MARINA NORD one"));
  EXPECT_EQ(1, krm_GetPilotIndex());

  // In the page: down past the first section's end goes to the next
  // section; up at its top goes back to the previous section's last window.
  Move(2);
  EXPECT_EQ(38, ctx_->dialog.id);
  for (int i = 0; i < 3 && WalkInfo.sectionIndex == 0; i++) Move(2);
  EXPECT_EQ(1, WalkInfo.sectionIndex);
  EXPECT_EQ(WalkInfo.startY, WalkInfo.viewY);
  Move(1);
  EXPECT_EQ(0, WalkInfo.sectionIndex);
  EXPECT_EQ("t1.htm", ShownFile());
  Move(2);
  Move(2);
  EXPECT_EQ(1, WalkInfo.sectionIndex);
  const int32_t top = WalkInfo.viewY;
  Move(2);  // a long section scrolls within itself
  EXPECT_EQ(1, WalkInfo.sectionIndex);
  EXPECT_GT(WalkInfo.viewY, top);
  EXPECT_LE(WalkInfo.viewY, WalkInfo.endY - 174);
  Leave();
  EXPECT_EQ(34, ctx_->dialog.id);
}

TEST_F(Pilot, ASectionCutAtThePageAreasEdgeCountsAsShown)
{
  // A section longer than the page area is drawn with its last visible line
  // cut at the area's edge; it is the section shown all the same, on
  // opening and after Next, not one of a later file. The section: its
  // heading, a paragraph of two lines, then 30 of one line, so that the
  // edge falls across a line (one-line paragraphs alone leave it in the gap
  // between two); another port's section follows.
  std::string longer = Section("MARINA NORD", "END MARINA NORD", 30, " long") + Section("PORTO", "END PORTO", 2);
  longer.insert(longer.find("</h2>") + 7,
                "<p>Approach from the south-west keeping the breakwater light to port, "
                "then the inner mole to starboard.</p>\r\n");
  const struct {
    const char *what;
    std::vector<std::string> pages;  // t1.htm, t2.htm, t3.htm
    int nexts;
    const char *file, *heading;
  } cases[] = {
      {"opening on a long first section",
       {Page(longer), Page(Section("MARINA NORD", "END MARINA NORD", 3, " second"))},
       0,
       "t1.htm",
       "MARINA NORD long"},
      {"Next onto a long section of the next file",
       {Page(Section("MARINA NORD", "END MARINA NORD", 3, " first")), Page(Section("PORTO", "END PORTO", 4) + longer),
        Page(Section("MARINA NORD", "END MARINA NORD", 3, " third"))},
       1,
       "t2.htm",
       "MARINA NORD long"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> pages;
    for (size_t i = 0; i < c.pages.size(); i++) {
      files.push_back("t" + std::to_string(i + 1) + ".htm");
      pages.push_back({files.back(), c.pages[i]});
    }
    krm_KRMIIIClosePilotWin();
    Book("MARINA NORD", files, pages);
    Open();
    for (int i = 0; i < c.nexts; i++) {
      Select(1);
      Enter();
    }
    EXPECT_EQ(c.file, ShownFile());
    EXPECT_EQ(c.nexts, WalkInfo.sectionIndex);
    EXPECT_EQ(static_cast<int16_t>(c.nexts), WalkInfo.pageIndex);
    EXPECT_TRUE(Showing(c.heading));
    // The fixture holds: the section's drawing reports a line cut at the edge.
    EXPECT_EQ(GR_CLIPPED, krm_DisplayHTMLPage(&HtmlInfo, &WalkInfo, PB_TAGGED, WalkInfo.pageIndex, 0));
  }
}

TEST_F(Pilot, ASectionEndingTheFileIsDrawnAndMeasured)
{
  // The port's end comment is the file's last line: the section is drawn down
  // to the end of the text and its height is the text's, not a wrapped-round
  // difference from the top of the page.
  Book("MARINA NORD", {"t1.htm"},
       {{"t1.htm", Page(Section("PORTO", "END PORTO", 3) + Section("MARINA NORD", "END MARINA NORD", 3, " last"))}});
  ASSERT_EQ(1, HtmlInfo.sectionCount);
  EXPECT_GT(HtmlInfo.sectionHeight[0], 40);
  EXPECT_LT(HtmlInfo.sectionHeight[0], 174);
  EXPECT_EQ(HtmlInfo.sectionHeight[0], HtmlInfo.totalHeight);
  Open();
  EXPECT_TRUE(Showing("MARINA NORD last"));
  EXPECT_GT(WalkInfo.endY, WalkInfo.viewY);
  EXPECT_LT(Count(0, 60, 465, 174, 0xFFFF), 465 * 174);  // ink on the page
}

TEST_F(Pilot, AMissingFirstFileOpensOnTheMessage)
{
  // The file was there when the guide opened and is gone when the window opens.
  Book("MARINA NORD", {"t1.htm", "t2.htm"},
       {{"t1.htm", Page(Section("MARINA NORD", "END MARINA NORD", 3))},
        {"t2.htm", Page(Section("MARINA NORD", "END MARINA NORD", 3, " second"))}});
  std::filesystem::remove(tree.path(kPB + "t1.htm"));
  ASSERT_FALSE(qmx_IsFatal(krm_KRMIIIOpenPilotWin()));
  EXPECT_EQ(0, WalkInfo.pageIndex);
  EXPECT_TRUE(Unable());
  Save(PLOTTER_TEST_PICTURES "/pilot-missing.png");
  ctx_->dialog.id = 38;
  Move(2);  // no page shown: the keys do nothing
  EXPECT_EQ(38, ctx_->dialog.id);
}

TEST_F(Pilot, SequentialBookNextPreviousIndexAndLinks)
{
  std::vector<std::pair<std::string, std::string>> pages = {
      {"A/index.htm", Numbered("Index of A", {"1.htm", "5.htm"})},
      {"A/1.htm", Numbered("Page A1", {"../B/4.htm", "9.htm", "../../../../../etc/passwd"})},
      {"A/2.htm", Numbered("Page A2", {}, 40)},
      {"A/5.htm", Numbered("Page A5")},
      {"A/9.htm", Numbered("Page A9")},
      {"B/4.htm", Numbered("Page B4")},
      {"B/index.htm", Numbered("Index of B")},
      {"index.htm", Numbered("Book index", {"A/1.htm"})},
  };
  Book("MARINA NORD", {"A\\1.htm"}, pages);
  ASSERT_EQ(PB_SEQUENTIAL, HtmlInfo.kind);
  Open();
  EXPECT_TRUE(Showing("Page A1"));
  EXPECT_EQ(-1, WalkInfo.firstPage);
  EXPECT_EQ(9, WalkInfo.lastPage);

  // Next steps over the missing 3 and 4; Previous back over them.
  const struct {
    int32_t item;
    const char *page;
  } walk[] = {{1, "Page A2"}, {1, "Page A5"}, {1, "Page A9"},   {2, "Page A5"},
              {2, "Page A2"}, {2, "Page A1"}, {2, "Index of A"}};
  for (const auto &w : walk) {
    Select(w.item);
    Enter();
    EXPECT_TRUE(Showing(w.page)) << w.page;
  }
  EXPECT_EQ(2, krm_PilotWindowState()->itemState[2]);  // the first page: Previous unavailable

  // The index of the book's directory A is the book's index one level up.
  Select(1);
  Enter();
  EXPECT_TRUE(Showing("Page A1"));
  ctx_->dialog.id = 34;
  while (krm_GetPilotIndex() != 0) Move(4);
  Enter();
  EXPECT_EQ(37, ctx_->dialog.id);
  EXPECT_EQ("index.htm", ShownFile());
  EXPECT_TRUE(Showing("Book index"));
  Save(PLOTTER_TEST_PICTURES "/pilot-index.png");
  Leave();  // back on the page shown before the index
  EXPECT_EQ(34, ctx_->dialog.id);
  EXPECT_TRUE(Showing("Page A1"));

  // The link ../B/4.htm scans B and shows its page 4.
  Move(2);
  EXPECT_EQ(38, ctx_->dialog.id);
  Enter();
  EXPECT_EQ("B/4.htm", ShownFile());
  EXPECT_TRUE(Showing("Page B4"));
  EXPECT_EQ(4, WalkInfo.pageIndex);
  EXPECT_EQ(-1, WalkInfo.firstPage);  // B has its index page
  EXPECT_EQ(1, krm_PilotWindowState()->indexAvailable);
  Save(PLOTTER_TEST_PICTURES "/pilot-link.png");
}

TEST_F(Pilot, LinksThatLeadNowhereShowTheMessage)
{
  Book("MARINA NORD", {"A\\1.htm"},
       {{"A/1.htm", Numbered("Page A1", {"7.htm", "../../../../../../etc/passwd", "../x/../../y.htm"})},
        {"A/2.htm", Numbered("Page A2")}});
  Open();
  for (int link = 0; link < 3; link++) {
    SCOPED_TRACE(link);
    ASSERT_FALSE(qmx_IsFatal(krm_KRMIIIClosePilotWin()));
    ASSERT_FALSE(qmx_IsFatal(pag_InitPilotMenu(ctx_)));
    Open();
    ctx_->dialog.id = 38;
    for (int i = 0; i < link; i++) Move(4);
    Enter();
    EXPECT_TRUE(Unable());
    EXPECT_EQ(std::string::npos, std::string(WalkInfo.pagePath).find("etc/passwd"));
    Move(2);  // the keys keep working
    Leave();  // to the line, or the guide's menu when Index is not offered
    EXPECT_EQ(krm_PilotWindowState()->indexAvailable ? 34 : 31, ctx_->dialog.id);
  }
}

TEST_F(Pilot, AMissingPageFarFromAnyOtherEndsTheWalk)
{
  // Pages 1 and 60: Next from 1 walks the gap once; a page removed while
  // shown leaves a walk with nothing beyond it.
  Book("MARINA NORD", {"F\\1.htm"}, {{"F/1.htm", Numbered("Page F1")}, {"F/60.htm", Numbered("Page F60")}});
  Open();
  Select(1);
  Enter();
  EXPECT_TRUE(Showing("Page F60"));
  std::filesystem::remove(tree.path(kPB + "F/1.htm"));
  Select(2);
  Enter();  // nothing from 59 down to 1: the message, no hang
  EXPECT_TRUE(Unable());
  Save(PLOTTER_TEST_PICTURES "/pilot-missing-gap.png");
}

}  // namespace
