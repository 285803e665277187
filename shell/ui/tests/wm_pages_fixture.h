// A front-end context with a display in memory and a route page of its
// own, for the full-screen and sailing data pages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/status/fe_status_services.h"
#include "frontend/task/tests/fe_png.h"
#include "shell/ui/tests/fe_status_fixture.h"
#include "kernel/tasks/qmx_page.h"
#include "userdata/memory/rtm_page.h"

// Gives the page tests a 480 x 234 picture in memory and a route page in the fixture's own buffer.
// Start prepares the status context, points the drawing at fb, opens the background window and
// puts routeBuffer into the global page table, whose former entry TearDown writes back. Point and
// Fix then supply the route and the ship data, and Count and Picture examine what was drawn into
// fb. Start has to come before them, since fb is empty and the route page has no line until it
// ran.
class PageFixture : public StatusFixture {
 protected:
  static constexpr int32_t W = 480, H = 234;
  alignas(8) uint8_t routeBuffer[4096]{};
  RTMPage &route = *reinterpret_cast<RTMPage *>(routeBuffer);
  QMX_Page savedRoute{};
  std::vector<uint16_t> fb;

  void Start()
  {
    Begin();
    fb.assign(W * H, 0x0000);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    ASSERT_EQ(QMX_SUCCESS, fe_OpenBackgroundWindow(&ctx));
    // Copied before the entry is overwritten below, because TearDown restores the table from this
    // copy.
    savedRoute = QMX_Pages_Table[QMX_PAGE_ROUTE];
    ASSERT_EQ(QMX_SUCCESS, rtm_InitPage(&route, sizeof routeBuffer));
    ASSERT_EQ(QMX_SUCCESS, rtm_InitLine(&route, RTM_KIND_ROUTE));
    QMX_Pages_Table[QMX_PAGE_ROUTE] = QMX_Page{nullptr, routeBuffer, sizeof routeBuffer, 0};
    ctx.followMode = 1;
    ctx.inputStatus = 2;
  }
  void TearDown() override { QMX_Pages_Table[QMX_PAGE_ROUTE] = savedRoute; }

  RTMShapePoint *Point(double lat, double lon)
  {
    const DegrPos d{lat, lon};
    MeterPos m{};
    EXPECT_EQ(QMX_SUCCESS, nv_DegrToMeter(&d, &m));
    RTMShapePoint *p = nullptr;
    EXPECT_EQ(QMX_SUCCESS, rtm_SHPH_AppendPoint(&route, m.x, m.y, nullptr, nullptr, nullptr, nullptr, nullptr, &p));
    return p;
  }
  void Fix(double lat, double lon, double cog, double sog)
  {
    FixBody &f = ctx.nav.last[BE_KIND_FIX].fix;
    f.latitude = lat;
    f.longitude = lon;
    f.cog = cog;
    f.sog = sog;
    f.latFlag = f.lonFlag = f.cogFlag = f.sogFlag = 1;
    ctx.nav.lastValid[BE_KIND_FIX] = 1;
    ctx.ship.latitude = lat;
    ctx.ship.longitude = lon;
    const DegrPos d{lat, lon};
    MeterPos m{};
    nv_DegrToMeter(&d, &m);
    ctx.ship.x = m.x;
    ctx.ship.y = m.y;
    ctx.fixState = 4;
  }
  // Pixels of colour c in a screen rectangle (top-left origin).
  int32_t Count(int32_t x0, int32_t top, int32_t width, int32_t height, uint16_t c) const
  {
    int32_t n = 0;
    // The far bounds are exclusive and nothing is clipped, so the rectangle has to lie inside the
    // picture. Pixel (1, 2) is element 2 * 480 + 1 = 961.
    for (int32_t y = top; y < top + height; ++y)
      for (int32_t x = x0; x < x0 + width; ++x) n += fb[y * W + x] == c;
    return n;
  }
  void Picture(const char *name)
  {
    std::filesystem::create_directories(PLOTTER_TEST_PICTURES);
    fe_test_SavePng(fb.data(), W, H, std::string(PLOTTER_TEST_PICTURES) + "/" + name);
  }
};

#define PAGE_START()          \
  RUN_IN_OWN_IPC_NAMESPACE(); \
  Start()
