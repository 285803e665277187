// Windows built from small static descriptions, a small frame buffer behind
// a screen context, and a repaint from scratch to compare the frame buffer
// with.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "gui/gui.h"
#include "kernel/utilities/smartcpy.h"

namespace wtk_test {

// A font of codes 32-127 whose glyphs are 4 pixels wide and 6 high, each
// row made of bits of the character code, so that different texts leave
// different pixels.
struct CodeFont {
  std::vector<uint32_t> table;
  FontDescriptor desc{};

  CodeFont()
  {
    const int first = 32, last = 127, count = last - first + 1, height = 6;
    std::vector<uint8_t> bytes(count * 4);
    for (int c = first; c <= last; ++c) {
      const uint32_t offset = static_cast<uint32_t>(bytes.size());
      std::memcpy(&bytes[(c - first) * 4], &offset, 4);
      bytes.push_back(4);
      for (int r = 0; r < height; ++r) bytes.push_back(static_cast<uint8_t>(((c >> (r % 4)) | 1) & 0x07));
    }
    table.resize((bytes.size() + 3) / 4);
    std::memcpy(table.data(), bytes.data(), bytes.size());
    desc.glyphs = table.data();
    desc.maxWidth = 4;
    desc.height = height;
    desc.bytesPerRow = 1;
    desc.firstCode = first;
    desc.lastCode = last;
  }
};

// A test widget class standing in the Rectangle slot: a box filled with its
// colour 0. ClearAll draws it again through the update rules.
inline QMX_Status BoxDraw(WidgetHandle *h, WidgetHandle *window, ScreenContext *screen)
{
  ControlCore *c = win_WidgetGetCtrlCore(h);
  RefreshPrep p;
  wgl_UpdateAndRefreshPrep(h, window, screen, &p);
  if (!p.source) return QMX_SUCCESS;
  gr_SetGMode(p.source, GR_MODE_COPY);
  gr_SetColor(p.source, c->colour0);
  QMX_Status s = gr_DrawRectangle(p.source, p.areaX, p.areaY, c->width, c->height);
  if (qmx_IsFatal(s)) return s;
  return screen ? wgl_RefreshOnWidget(h, window, screen, 0) : QMX_SUCCESS;
}

inline QMX_Status BoxRedraw(WidgetHandle *h, void *, void *, ScreenContext *s)
{
  return win_UpdRefreshNoData(h, s, BoxDraw);
}

inline QMX_Status BoxInit(WidgetHandle *h, WidgetHandle *window, void *object, const void *init)
{
  return win_WidgetInitCommon(h, WidgetClass::Rectangle, window, static_cast<ControlCore *>(object),
                              static_cast<const WidgetInit *>(init));
}

inline const WidgetClassDef *BoxClass()
{
  static const WtkEventTable table = [] {
    WtkEventTable t = win_GenericCtrlEventTable();
    t[ToolkitEvent::ClearAll - 1] = BoxRedraw;
    return t;
  }();
  static const WidgetClassDef def = {table.data(), BoxInit, sizeof(ControlCore), sizeof(WidgetInit), BoxDraw,
                                     nullptr,      nullptr};
  return &def;
}

constexpr int kBoxIndex = WidgetClass::Rectangle - 2;

// One window with its pixel memory and its boxes.
struct TestWin {
  std::vector<uint32_t> pixels;
  WinInit init{};
  std::vector<WidgetInit> boxInits;
  std::vector<WidgetHandle> boxHandles;
  std::vector<ControlCore> boxes;
  WindowInfo info{};
  ToolkitWindow win{};

  TestWin(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill, std::vector<WidgetInit> boxList = {},
          int32_t memW = 0, int32_t memH = 0)
      : boxInits(std::move(boxList))
  {
    memW = memW ? memW : w;
    memH = memH ? memH : h;
    pixels.assign(static_cast<size_t>(memH) * ((memW + 1) / 2), 0);
    init = {x, y, memW, memH, 0, 0, 0, 0, 0, 0, 1, {fill, 0xFFFF, 0xFFFF, 0, 0, 0, 0xFFFF, 0xFFFF}};
    boxHandles.resize(boxInits.size());
    boxes.resize(boxInits.size());
    info.pixels = pixels.data();
    info.init = &init;
    if (!boxInits.empty()) {
      info.counts[kBoxIndex] = static_cast<int32_t>(boxInits.size());
      info.inits[kBoxIndex] = boxInits.data();
      info.handles[kBoxIndex] = boxHandles.data();
      info.objects[kBoxIndex] = boxes.data();
    }
    (void)w;
    (void)h;
  }

  // Init, focus on the window, GC control (drawn into the pixel memory).
  QMX_Status Create()
  {
    QMX_Status s = wtk_ProcessEvent(&win, ToolkitEvent::Init, &info, nullptr, nullptr);
    if (qmx_IsFatal(s)) return s;
    return wtk_ProcessEvent(&win, ToolkitEvent::GetGCControl, nullptr, nullptr, nullptr);
  }
  QMX_Status Focus(int32_t cls, int32_t index = 0)
  {
    FocusTarget t = {cls, index};
    FocusCommandRecord f = {cls == WidgetClass::Window ? FOCUS_WINDOW : FOCUS_WIDGET, &t};
    return wtk_ProcessEvent(&win, ToolkitEvent::FocusCommand, &f, nullptr, nullptr);
  }
  QMX_Status Send(int32_t event, void *in = nullptr, void *out = nullptr, ScreenContext *s = nullptr)
  {
    return wtk_ProcessEvent(&win, event, in, out, s);
  }
  QMX_Status Show(ScreenContext *s)
  {
    Focus(WidgetClass::Window);
    return Send(ToolkitEvent::Show, nullptr, nullptr, s);
  }
  QMX_Status Hide(ScreenContext *s)
  {
    Focus(WidgetClass::Window);
    return Send(ToolkitEvent::Hide, nullptr, nullptr, s);
  }
  QMX_Status Move(int32_t x, int32_t y, ScreenContext *s)
  {
    Focus(WidgetClass::Window);
    int32_t pos[2] = {x, y};
    return Send(ToolkitEvent::SetPosition, pos, nullptr, s);
  }
  // Fills box i with a colour and draws it through the update rules.
  QMX_Status Paint(int32_t i, uint16_t colour, ScreenContext *s)
  {
    boxes[i].colour0 = colour;
    Focus(WidgetClass::Rectangle, i);
    return Send(ToolkitEvent::ClearAll, nullptr, nullptr, s);
  }
  uint16_t Pixel(int32_t x, int32_t y) const { return gf_GetPixel(&win.gc, x, win.gc.height - 1 - y); }
};

// A frame buffer of W x H behind a screen context in graphics mode, and the
// boxes' class in the Rectangle slot.
class ToolkitTest : public ::testing::Test {
 protected:
  static constexpr int32_t W = 64, H = 48;
  static constexpr uint16_t kScreenColour = 0x1111;
  std::vector<uint16_t> fb;
  ScreenContext scr{};
  const WidgetClassDef *saved = nullptr;
  std::deque<std::unique_ptr<TestWin>> wins;

  void SetUp() override
  {
    saved = WidgetClassTable[WidgetClass::Rectangle];
    WidgetClassTable[WidgetClass::Rectangle] = BoxClass();
    wtk_ProcessEvent(nullptr, ToolkitEvent::Init, nullptr, nullptr, nullptr);
    fb.assign(W * H, kScreenColour);
    Smartcpy_SetFrameBuffer(fb.data(), W, H, 16);
    VideoModeRecord mode = {W, H, nullptr};
    ASSERT_EQ(QMX_SUCCESS, wtk_ProcessEvent(nullptr, ToolkitEvent::SetVideoMode, &mode, nullptr, &scr));
  }
  void TearDown() override
  {
    Smartcpy_SetFrameBuffer(nullptr, 0, 0, 0);
    WidgetClassTable[WidgetClass::Rectangle] = saved;
    cl_Reset();
  }

  TestWin &Make(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill, std::vector<WidgetInit> boxList = {})
  {
    wins.push_back(std::make_unique<TestWin>(x, y, w, h, fill, std::move(boxList)));
    EXPECT_FALSE(qmx_IsFatal(wins.back()->Create()));
    return *wins.back();
  }

  uint16_t Fb(int32_t x, int32_t y) const { return fb[(H - 1 - y) * W + x]; }

  // The screen painted from scratch: the given windows bottom to top over
  // the screen colour.
  std::vector<uint16_t> Repaint(const std::vector<TestWin *> &order) const
  {
    std::vector<uint16_t> ref(W * H, kScreenColour);
    for (const TestWin *t : order) {
      const WindowCore &c = t->win.core;
      for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
          const int32_t sx = c.x + x, sy = c.y + y;
          if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
          ref[(H - 1 - sy) * W + sx] = t->Pixel(x, y);
        }
    }
    return ref;
  }

  // The number of frame-buffer pixels that differ from the repaint.
  int Differences(const std::vector<TestWin *> &order) const
  {
    const std::vector<uint16_t> ref = Repaint(order);
    int n = 0;
    for (size_t i = 0; i < fb.size(); ++i) n += fb[i] != ref[i];
    return n;
  }

  // Every rectangle of the tessellation, in list order.
  std::vector<ScreenRect> Rects() const
  {
    std::vector<ScreenRect> out;
    for (int32_t i = scr.firstRect; i != WTK_RECT_LAST; i = scr.rects[i].next) out.push_back(scr.rects[i]);
    return out;
  }

  // The rectangles cover the screen exactly once.
  bool RectsTileScreen() const
  {
    std::vector<int> cover(W * H, 0);
    for (const ScreenRect &r : Rects())
      for (int32_t y = r.y; y < r.y + r.height; ++y)
        for (int32_t x = r.x; x < r.x + r.width; ++x)
          if (x >= 0 && y >= 0 && x < W && y < H) ++cover[y * W + x];
    for (int c : cover)
      if (c != 1) return false;
    return static_cast<int32_t>(Rects().size()) == scr.rectCount;
  }
};

}  // namespace wtk_test
