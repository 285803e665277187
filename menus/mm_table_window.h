// Windows built from small tables of widgets (the data windows, the AIS
// windows): what they all share. The window type W holds its place and size
// (x, y, w, h), its tables of language labels, code-string labels and draw
// areas with their counts, the init records, handles and objects of each,
// the pixel store, the window record and description, the toolkit window
// and the created and open flags.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gui/gui.h"

// Copies at most `max` items of a table; the number copied.
template <class Item>
int32_t mtw_Copy(std::initializer_list<Item> from, Item *to, int32_t max)
{
  int32_t n = 0;
  for (const Item &i : from)
    if (n < max) to[n++] = i;
  return n;
}

// The first part of creating a window: its pixel store, its record, and its
// labels and draw areas bound into its description (`head` gives an item's
// widget head). The caller binds its other widget classes, then calls
// mtw_Finish.
template <class W, class Head>
void mtw_Begin(W *w, const WinInit &init, Head head)
{
  w->pixels.assign(static_cast<size_t>((w->w + 1) / 2 * w->h), 0);
  w->init = init;
  w->info = WindowInfo{};
  w->info.pixels = w->pixels.data();
  w->info.init = &w->init;
  for (int32_t i = 0; i < w->nLang; ++i)
    w->langInit[i] = LabelInitRecord{head(w->lang[i]), w->lang[i].font, 1, 1, 0, w->lang[i].id};
  for (int32_t i = 0; i < w->nText; ++i)
    w->textInit[i] = LabelInitRecord{head(w->text[i]), w->text[i].font, 1, 1, 0, w->text[i].id};
  for (int32_t i = 0; i < w->nAreas; ++i)
    w->areaInit[i] = DrawAreaInitRecord{head(w->areas[i]), 0, 0, 0, 0, 0xFFFF, 0x0000};
  wtk_BindClass(&w->info, WidgetClass::LangLabel, w->nLang, w->langInit, w->langH, w->langO);
  wtk_BindClass(&w->info, WidgetClass::TextLabel, w->nText, w->textInit, w->textH, w->textO);
  wtk_BindClass(&w->info, WidgetClass::DrawArea, w->nAreas, w->areaInit, w->areaH, w->areaO);
}

// Creates the toolkit window from the description; created once it worked.
template <class W>
QMX_Status mtw_Finish(W *w)
{
  w->win = ToolkitWindow{};
  const QMX_Status st = WN_WinCreate(&w->win, &w->info);
  if (!qmx_IsFatal(st)) w->created = 1;
  return st;
}

// Creates when needed (through `create`) and opens at the window's place;
// an open window stays as it is.
template <class W>
QMX_Status mtw_Open(W *w, QMX_Status (*create)(W *))
{
  if (w->open) return QMX_SUCCESS;
  QMX_Status st = create(w);
  if (qmx_IsFatal(st)) return st;
  st = WN_WinOpen(&w->win, w->x, w->y, &scrfull);
  if (!qmx_IsFatal(st)) w->open = 1;
  return st;
}

// Closes when open.
template <class W>
QMX_Status mtw_Close(W *w)
{
  if (!w->open) return QMX_SUCCESS;
  const QMX_Status st = WN_WinClose(&w->win, -1, -1, &scrfull);
  if (!qmx_IsFatal(st)) w->open = 0;
  return st;
}
