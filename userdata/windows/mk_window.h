// A window of the marks and goto dialogs: one draw area over the whole
// window, drawn by its owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/gui.h"

struct MkDrawWindow {
  std::vector<uint32_t> pixels;
  WinInit init{};
  DrawAreaInitRecord area{};
  DrawAreaObject object{};
  WidgetHandle handle{};
  WindowInfo info{};
  ToolkitWindow win{};
  int32_t made = 0;
  int32_t shown = 0;
};

// Creates the window once (white paper, black ink).
QMX_Status mk_MakeDrawWindow(MkDrawWindow *w, int32_t width, int32_t height);
// Prints text in the draw area at (x, y) with the font, transparently.
QMX_Status mk_PrintOnDrawWindow(MkDrawWindow *w, int32_t font, int32_t x, int32_t y, const char *text);

// A language string / code string as a C text, cut to size - 1 characters
// (empty when the id has none).
void mk_LangText(int32_t id, char *out, size_t size);
void mk_CodeText(int32_t id, char *out, size_t size);
