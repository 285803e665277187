// The status line of the 3D view and its notice of damaged terrain data.
#include "view3d/render/status_line.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "gui/toolkit/wtk_lang.h"
#include "kernel/devices/sys_log.h"
#include "view3d/tre_raster.h"
#include "view3d/ut_draw_text.h"

namespace {

// "%s" takes the dataset's name. Latin-1, as the language tables.
const char *const kDamaged[5] = {
    "Damaged 3D data not shown: %s",
    "Donn\xE9"
    "es 3D endommag\xE9"
    "es non affich\xE9"
    "es : %s",
    "Datos 3D da\xF1"
    "ados no mostrados: %s",
    "Besch\xE4"
    "digte 3D-Daten nicht angezeigt: %s",
    "Dati 3D danneggiati non mostrati: %s",
};

// Bounds each of the two sets below. A full set is emptied before the next name goes in, so names
// it held can then be told again.
constexpr size_t kMaxDatasets = 256;
constexpr int32_t kFont = 0;
constexpr uint16_t kText = 0xFFFF, kBackground = 0x0000;

// Guards the four variables below. ShowNotice does not lock it itself: its callers hold it
// already, and a std::mutex may not be locked twice by one thread.
std::mutex sLock;
// Outlives an opening of the page, which is how StatusLine_DatasetShown still knows of damage met
// earlier.
std::set<std::string> sTold;
std::set<std::string> sToldThisOpening;  // told on the line since the page opened
std::string sShown;                      // dataset of the notice on the line
uint32_t sShownSince = 0;

}  // namespace

namespace {

// The notice for `name` on the line from nowMs, once in each opening.
void ShowNotice(const std::string &name, uint32_t nowMs)
{
  // Leaving before sShown and sShownSince change keeps a repeated report from prolonging its
  // notice or replacing a newer one.
  if (sToldThisOpening.count(name) != 0) return;
  if (sToldThisOpening.size() >= kMaxDatasets) sToldThisOpening.clear();
  sToldThisOpening.insert(name);
  sShown = name;
  sShownSince = nowMs;
}

}  // namespace

void StatusLine_DamagedData(const char *dataset, uint32_t nowMs)
{
  // A std::string may not be built from a null pointer, so null becomes the empty name.
  const std::string name = dataset != nullptr ? dataset : "";
  bool first = false;
  {
    std::lock_guard<std::mutex> hold(sLock);
    ShowNotice(name, nowMs);
    if (sTold.count(name) == 0) {
      if (sTold.size() >= kMaxDatasets) sTold.clear();
      sTold.insert(name);
      first = true;
    }
  }
  // Logged after the lock is released, so that a slow console does not hold up a thread drawing
  // the line.
  if (first) sys_Log(SYS_LOG_WARNING, "3D view: damaged terrain data of dataset %s is not shown", name.c_str());
}

void StatusLine_PageOpened(void)
{
  std::lock_guard<std::mutex> hold(sLock);
  sToldThisOpening.clear();
}

void StatusLine_DatasetShown(const char *dataset, uint32_t nowMs)
{
  const std::string name = dataset != nullptr ? dataset : "";
  std::lock_guard<std::mutex> hold(sLock);
  if (sTold.count(name) != 0) ShowNotice(name, nowMs);
}

bool StatusLine_Text(uint32_t nowMs, int32_t language, char *out, size_t size)
{
  std::string name;
  {
    std::lock_guard<std::mutex> hold(sLock);
    // The unsigned difference holds across a wrap of the clock: from 0xFFFFFF00 to 0x100 is 512
    // ms. Without the test of sTold, the initial sShownSince of 0 would show a nameless notice
    // during the clock's first 10 seconds.
    if (sTold.empty() || nowMs - sShownSince >= STATUS_LINE_SHOW_MS) return false;
    name = sShown;
  }
  const char *format = language >= 0 && language < 5 ? kDamaged[language] : kDamaged[0];
  std::snprintf(out, size, format, name.c_str());
  return true;
}

void StatusLine_Draw(uint32_t nowMs)
{
  char text[128];
  if (!StatusLine_Text(nowMs, cl_GetLanguage(), text, sizeof text)) return;
  uint16_t *frame = Tre_GetFrameBufferPtr();
  const int32_t width = gFrameBuffer.width, height = gFrameBuffer.height;
  if (frame == nullptr || width < 4 || height < 4) return;
  // The text is cut to the frame's width less a margin each side.
  constexpr int32_t kMaxWidth = 480, kMaxHeight = 24;
  static uint16_t picture[kMaxWidth * kMaxHeight];
  const FontDescriptor *font = ut_ArrayDefinedFont(kFont);
  if (font == nullptr || font->height <= 0 || font->height > kMaxHeight) return;
  // Counted in pixels: a frame 480 wide and a font 15 high give 476 * 15 = 7140, within the 11520
  // of picture.
  const int32_t capacity = std::min(width - 4, kMaxWidth) * font->height;
  int32_t w = 0, h = 0;
  ut_DrawText(text, kFont, kText, kBackground, picture, capacity, &w, &h);
  if (w <= 0 || h <= 0 || h > height - 2 || w > width - 4) return;
  const int32_t top = height - h - 2;
  // Rows lie w apart in picture but width apart in the frame. With 234 rows and h = 15 the text
  // fills rows 217 to 231, leaving two free below.
  for (int32_t y = 0; y < h; ++y) std::copy(picture + y * w, picture + (y + 1) * w, frame + (top + y) * width + 2);
}

void StatusLine_Reset(void)
{
  std::lock_guard<std::mutex> hold(sLock);
  sTold.clear();
  sToldThisOpening.clear();
  sShown.clear();
  sShownSince = 0;
}
