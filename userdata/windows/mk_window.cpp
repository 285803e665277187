// The one-draw-area windows of the marks and goto dialogs.
#include "userdata/windows/mk_window.h"

#include <algorithm>
#include <cstring>

#include "gui/toolkit/wtk_lang.h"

namespace {
// Builds a toolkit window with a single draw area, prints text on it and turns the toolkit's
// strings into C text. The records handed to WN_WinCreate point back into the MkDrawWindow itself,
// so the struct must stay at its address once made.
constexpr uint16_t kPaper = 0xFFFF, kInk = 0x0000;
}  // namespace

QMX_Status mk_MakeDrawWindow(MkDrawWindow *w, int32_t width, int32_t height)
{
  if (w->made) return QMX_SUCCESS;
  // A 32-bit word holds two pixels and odd widths round up: 101 x 10 takes 51 * 10 = 510 words.
  w->pixels.assign((size_t)((width + 1) / 2 * height), 0);
  w->init = WinInit{0, 0, width, height, 1, 0, 83, 0, 0, 0, 0, {kPaper, kInk, kInk, kInk, kInk, kInk, kInk, kInk}};
  w->area = DrawAreaInitRecord{{0, 0, width, height, 0, kPaper, kInk}, 0, 0, 0, 0, kPaper, kInk};
  constexpr int kDA = WidgetClass::DrawArea - 2;
  w->info = WindowInfo{};
  w->info.pixels = w->pixels.data();
  w->info.init = &w->init;
  w->info.counts[kDA] = 1;
  w->info.inits[kDA] = &w->area;
  w->info.handles[kDA] = &w->handle;
  w->info.objects[kDA] = &w->object;
  const QMX_Status st = WN_WinCreate(&w->win, &w->info);
  // After a fatal status made stays 0, so the next call tries again from the start.
  if (!qmx_IsFatal(st)) w->made = 1;
  return st;
}

QMX_Status mk_PrintOnDrawWindow(MkDrawWindow *w, int32_t font, int32_t x, int32_t y, const char *text)
{
  const FontRecord record = {font, 1, 1, 0};
  const PointRecord at = {x, y};
  const TranspRecord transparent = {1, kPaper}, opaque = {0, kPaper};
  QMX_Status st = WN_DASetTransparency(&w->win, 0, &transparent);
  if (!qmx_IsFatal(st)) st = WN_DAPrintString(&w->win, 0, &record, &at, text, &scrfull);
  // Opaque printing is restored even when the print failed; a fatal status from the print wins
  // over this one.
  const QMX_Status back = WN_DASetTransparency(&w->win, 0, &opaque);
  return qmx_IsFatal(st) ? st : back;
}

void mk_LangText(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetLangString(id);
  // The first byte is the length. size must be at least 1, because size - 1 keeps room for the
  // terminator.
  const size_t n = s == nullptr ? 0 : std::min<size_t>(s[0], size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}

void mk_CodeText(int32_t id, char *out, size_t size)
{
  const uint8_t *s = cl_GetCodeString(id);
  // Here the length comes from cl_CodeStringLen, yet the text still starts at the second byte.
  const size_t n = s == nullptr ? 0 : std::min<size_t>(cl_CodeStringLen(s), size - 1);
  if (n > 0) std::memcpy(out, s + 1, n);
  out[n] = '\0';
}
