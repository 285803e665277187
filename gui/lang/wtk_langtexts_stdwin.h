// Texts of the standard window's small hint windows: the zoom hint and the
// position-calibration mark, by language-string id.
#pragma once

#define WTK_STDWIN_EN \
  {740, "ZOOM"}, { 741, "CAL" }
#define WTK_STDWIN_FR \
  {740, "ZOOM"}, { 741, "CAL" }
#define WTK_STDWIN_ES \
  {740, "ZOOM"}, { 741, "CAL" }
#define WTK_STDWIN_DE \
  {740, "ZOOM"}, { 741, "KAL" }
#define WTK_STDWIN_IT \
  {740, "ZOOM"}, { 741, "CAL" }
