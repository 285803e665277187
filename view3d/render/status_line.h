// The 3D view's status line: damaged terrain data the view met (a dataset
// file or a tile file it could not use) is told once for each dataset, on
// the console and for a while in a line at the foot of the view, in the
// active language.
//
//   StatusLine_DamagedData("GULF", ut_GetMilliseconds());  // dataset GULF refused or part of it
//   ... each frame:
//   StatusLine_Draw(ut_GetMilliseconds());
#pragma once

#include <cstddef>
#include <cstdint>

// How long a notice stays on the status line.
constexpr uint32_t STATUS_LINE_SHOW_MS = 10000;

// Damaged data of `dataset` (its name without extension): the first time
// for that dataset one console line; the first time in each opening of the
// 3D page the status line's notice from `nowMs` on. Later calls for the
// same dataset in the same opening do nothing.
void StatusLine_DamagedData(const char *dataset, uint32_t nowMs);
// The 3D page opens: each damaged dataset is told on the line once more.
void StatusLine_PageOpened(void);
// The view shows `dataset`: when its data was found damaged before, the
// status line's notice for it (once in each opening of the page).
void StatusLine_DatasetShown(const char *dataset, uint32_t nowMs);
// The status line at `nowMs` in language `language` (0 English, 1 French,
// 2 Spanish, 3 German, 4 Italian; any other English) into `out`; false
// when no notice is shown.
bool StatusLine_Text(uint32_t nowMs, int32_t language, char *out, size_t size);
// Draws the status line, if one is shown, over the foot of the frame.
void StatusLine_Draw(uint32_t nowMs);
// Forgets every notice (a new card, the tests).
void StatusLine_Reset(void);
