// The guide's Photos and Pilots items in the front end: the photo index and
// the pilot book opened, entered and left from the guide's menu, the photo
// viewer over the guide and back, and every way out of dialogs 33, 34 and 36.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/alarms/fe_alarms.h"
#include "imaging/reader/tests/jpeg_fixture.h"
#include "imaging/toolkit/iit_toolkit.h"
#include "portguide/guide/tests/krm_guide_fixture.h"
#include "portguide/krm_guide_control.h"
#include "portguide/krm_services.h"
#include "portguide/photos/pg_photos.h"
#include "portguide/photos/tests/pg_photo_card.h"
#include "portguide/pilot/pg_pilot.h"
#include "portguide/pilot/tests/pg_pilot_fixture.h"

namespace {

class GuideItems : public GuideTest {
 protected:
  void SetUp() override
  {
    GuideTest::SetUp();
    ASSERT_EQ(QMX_SUCCESS, krm_InitHTMLToolkit());
    ASSERT_EQ(QMX_SUCCESS, InitializeIIToolkit());
  }
  void TearDown() override
  {
    if (ctx_->dialog.id == 36) krm_LeaveEvent(ctx_, 1);
    GuideTest::TearDown();
    fe_RemAlarm(68);
    ShutdownIIT();
  }
  // PORTO GRANDE with its pilot book: two sections of the port in A/1.htm
  // when `book`, and no page file otherwise.
  void LoadGuide(bool book, bool photos = false)
  {
    krmcard::Guide g;
    krmcard::Port port{"PORTO GRANDE", 0, 0, {{"FUEL", {"DIESEL"}}}, {{"Tel.", "+39 0565 123456"}}, {}};
    if (photos) {
      port.photos = photocard::Objects();
      ASSERT_TRUE(photocard::WritePhotos(tree.path("/mnt/CF")));
    }
    if (book) {
      port.pages = {"\\A\\1.htm"};
      tree.write(std::string(kChartDir) + "/PB/A/1.htm",
                 pilotbook::Page(pilotbook::Section("Porto Grande harbour", "end porto grande", 12) +
                                 pilotbook::Section("Porto Grande approaches", "end porto grande", 12)));
    }
    g.ports.push_back(port);
    Load(g);
  }
  // Two photos of the port on the card, as the photo companion names them.
  void Photos()
  {
    const std::string made = jpegs_.Write("p.jpg", 640, 480);
    std::ifstream in(made, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 1; i <= 2; i++) {
      tree.write("/mnt/CF/PHOTOS/" + std::to_string(i) + ".jpg", bytes);
      ASSERT_EQ(1, krm_AddPortPhoto("\\PHOTOS\\", i, 90.0 * i));
    }
  }

  JpegFolder jpegs_;
};

TEST_F(GuideItems, PilotsItemShowsTheBookAndPhotosTheMessage)
{
  LoadGuide(true);
  Open();
  Move(4);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PHOTOS);
  EXPECT_EQ(SubMenu, 0);
  EXPECT_EQ(krm_PhotoIndexState()->message, 1);  // "No Photo present!"
  Move(4);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PILOTS);
  EXPECT_EQ(krm_PhotoIndexState()->message, 0);
  EXPECT_EQ(SubMenu, 1);
  EXPECT_EQ(HtmlInfo.kind, PB_TAGGED);
  EXPECT_EQ(HtmlInfo.sectionCount, 2);
  EXPECT_EQ(krm_PilotWindowState()->open, 1);
  EXPECT_EQ(krm_PilotWindowState()->message, 0);
  Picture("guide-pilots.png");
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 34);
  Move(1);  // up: back to the guide's menu
  EXPECT_EQ(ctx_->dialog.id, 31);
  Move(4);  // on to the service information: the book's window closes
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_INFO);
  EXPECT_EQ(krm_PilotWindowState()->open, 0);

  // A port without a book: its message line and nothing to enter.
  Leave(0);
  LoadGuide(false);
  Open();
  Move(3);
  Move(3);
  EXPECT_EQ(krm_GetMenuLocation(), KRM_ITEM_PILOTS);
  EXPECT_EQ(SubMenu, 0);
  EXPECT_EQ(krm_PilotWindowState()->message, 1);
  Move(2);
  EXPECT_EQ(ctx_->dialog.id, 31);
}

TEST_F(GuideItems, PhotoViewerOverTheGuideAndBack)
{
  LoadGuide(false);
  Open();
  Photos();  // the index is built when the guide opens; no photo companion here
  Move(4);
  EXPECT_EQ(SubMenu, 1);
  EXPECT_EQ(krm_PhotoIndexState()->shown, 1);
  Move(2);
  ASSERT_EQ(ctx_->dialog.id, 33);
  Enter();
  ASSERT_EQ(ctx_->dialog.id, 36);
  EXPECT_EQ(krm_PhotoViewerState()->mode, 1);
  EXPECT_STREQ(krm_PhotoViewerState()->caption, "Looking From:W");
  EXPECT_EQ(krm_GuideIsOpen(), 1);
  Leave(0);  // back to the guide's menu, the index shown again
  EXPECT_EQ(ctx_->dialog.id, 31);
  EXPECT_EQ(krm_PhotoViewerState()->mode, 0);
  EXPECT_EQ(krm_PhotoIndexState()->shown, 1);
  EXPECT_EQ(krm_GuideIsOpen(), 1);
  // The guide's header (white) and menu bar (dark) are back above the index.
  EXPECT_GT(Count(0, 0, 480, 20, 0xFFFF), 480 * 10);
  EXPECT_GT(Count(0, 20, 480, 20, 0x000E), 480 * 10);
  Picture("guide-photos-back.png");
}

// The photos of the port's ".pp" companion: the six within 4 NM (the image
// named twice once, the far one not), read as JPEG, JPEG 2000, and the one
// cut short raising alarm 68.
TEST_F(GuideItems, PhotosOfThePhotoCompanion)
{
  LoadGuide(false, true);
  Open();
  ASSERT_EQ(PPInfo.count, 6);
  const std::vector<photocard::Photo> photos = photocard::Photos();
  for (int32_t i = 0; i < 6; i++) {
    EXPECT_EQ(std::string(PPInfo.names[i]), "/PHOTOS/GRANDE/" + std::to_string(photos[i].image));
    EXPECT_NEAR(PPInfo.directions[i], photos[i].orient, 0.01);
  }
  Move(4);
  EXPECT_EQ(SubMenu, 1);
  EXPECT_EQ(krm_PhotoIndexState()->scrollOn, 1);
  Move(1);  // entered upwards: the last photo
  ASSERT_EQ(ctx_->dialog.id, 33);
  EXPECT_EQ(krm_PhotoIndexState()->current, 6);
  Picture("guide-photos-companion.png");
  const struct {
    int32_t move, current, width;
    const char *file, *caption;
    bool alarm;
  } steps[] = {
      {0, 6, 2400, "6.jpg", "Looking From:SE", false},  // ENTER
      {2, 1, 1600, "1.jpg", "Looking From:S", false},   // wrapped
      {2, 2, 800, "2.jp2", "Looking From:N", false},    // only as JPEG 2000
      {2, 3, 1000, "3.jpg", "Looking From:W", false},  {2, 4, 320, "4.jpg", "Looking From:NW", false},
      {2, 4, 320, "4.jpg", "Looking From:NW", true},  // 5 cut short: alarm 68, 4 stays
  };
  const PhotoViewerState *v = krm_PhotoViewerState();
  for (const auto &st : steps) {
    SCOPED_TRACE(st.file);
    if (st.move == 0)
      Enter();
    else
      Move(st.move);
    ASSERT_EQ(ctx_->dialog.id, 36);
    EXPECT_EQ(krm_PhotoIndexState()->current, st.current);
    EXPECT_EQ(v->info.width, st.width);
    EXPECT_NE(std::string(v->path).find(std::string("/PHOTOS/GRANDE/") + st.file), std::string::npos) << v->path;
    EXPECT_STREQ(v->caption, st.caption);
    EXPECT_EQ(fe_IsAlarmRaised(68) != 0, st.alarm);
    if (st.current == 1) Picture("guide-photo-companion-1.png");
  }
}

// The port's photos are found whatever the chart view holds of the photo
// companion: a view that does not show the companion's maps (the cursor
// jumped to the port by its position) has no companion texts, or another
// chart's. The view's texts are left as they were.
TEST_F(GuideItems, PhotosWhateverTheViewHolds)
{
  krmcard::Guide g;
  krmcard::Port port{"PORTO GRANDE", 0, 0, {{"FUEL", {"DIESEL"}}}, {}, {}};
  port.photos = photocard::Objects();  // the objects only: no photo is read
  g.ports.push_back(port);
  Load(g);
  for (const int32_t held : {-1, 1}) {
    SCOPED_TRACE(held);
    ResourceContext *texts = nullptr;
    fe_GetResourceContext(&texts, 1);
    ctk2r_InitResourceContext(texts);
    uint32_t languages = 0;
    if (held >= 0) {
      ASSERT_EQ(ctk2r_LoadResourceContext(texts, held, &languages), QMX_SUCCESS);
    }
    Open();
    EXPECT_EQ(PPInfo.count, 6);
    EXPECT_EQ(texts->chart, held);
    krm_ProcessLeaveKRMIIIMenu(ctx_);
  }
}

TEST_F(GuideItems, EveryWayOutOfPhotosAndPilots)
{
  struct Case {
    std::vector<int32_t> moves;  // from the menu on Ports
    bool enter;                  // ENTER at the end (the photo viewer)
    int32_t dialog;              // reached
    int32_t close;               // 0 leave, 1 standard window or chart change
  };
  const Case cases[] = {
      {{4, 2}, false, 33, 0},    {{4, 2}, false, 33, 1}, {{3, 3, 2}, false, 34, 0},
      {{3, 3, 2}, false, 34, 1}, {{4, 2}, true, 36, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " close " << c.close);
    PPInfo.count = 0;
    LoadGuide(true);
    Open();
    Photos();
    for (int32_t m : c.moves) Move(m);
    if (c.enter) Enter();
    ASSERT_EQ(ctx_->dialog.id, c.dialog);
    Leave(c.close);
    EXPECT_EQ(ctx_->dialog.id, 0);
    EXPECT_EQ(ctx_->status, FE_ST_PLAN);
    EXPECT_EQ(krm_GuideIsOpen(), 0);
    EXPECT_EQ(krm_PhotoIndexState()->shown, 0);
    EXPECT_EQ(krm_PilotWindowState()->open, 0);
    EXPECT_EQ(krm_PhotoViewerState()->mode, 0);
    EXPECT_EQ(SubMenu, 0);
  }
}

}  // namespace
