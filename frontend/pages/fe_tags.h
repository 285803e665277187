// The option-list select bar: a short list of option tags (the two-letter
// language tags of the general setup window) with a bar on the chosen
// entry, moved by the up and down moves and scrolled so that the bar stays
// in view; the chosen entry and the first visible one go to the settings.
//
//   LangsTagSelBarInfo.window = &someWindow;   // the list's window (draw area 0)
//   fe_InitTagsData(ctx);                      // entries from the settings
//   fe_PrintTags(ctx, 125, 1);                 // rows printed, bar placed
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"
#include "frontend/task/fe_ctx_windows.h"
#include "gui/gui.h"

struct TagSelBarInfo {
  ToolkitWindow *window;  // null: nothing is drawn
  uint8_t area;
  const int32_t *ids;  // language-string ids of the entries
  int32_t count;
  int32_t visible;
  int32_t selected;
  int32_t first;
  int32_t barWidth, rowHeight;
  int32_t shown;  // 1 while the bar is drawn
  int32_t maxLength;
};
extern TagSelBarInfo LangsTagSelBarInfo;

// The first visible and selected language tags from the settings record.
QMX_Status fe_InitTagsData(FrontEndDB *ctx);
// Prints the visible rows of the language list for the dialogs that show
// it (54, 55, 74, 90, 125); with place 1 the bar is then placed on the
// selected entry. The safety-contour (1) and photo (4) lists of the setup
// windows have no bar record here: success, nothing drawn. Any other:
// 0x04000012.
QMX_Status fe_PrintTags(FrontEndDB *ctx, int32_t dialog, int32_t place);

// Bar drawing on any record.
QMX_Status fe_TAGS_PlaceSelectBar(TagSelBarInfo *bar, int32_t n);
QMX_Status fe_TAGS_CancelSelectBar(TagSelBarInfo *bar);
QMX_Status fe_TAGS_DrawSelectBar(TagSelBarInfo *bar);
QMX_Status fe_PrintTagOnBar(TagSelBarInfo *bar);
// The focus border of the language bar.
QMX_Status fe_TAGS_DrawSelectBarBorder(TagSelBarInfo *bar, int32_t on);
QMX_Status fe_TAGS_PlaceHilight(int32_t on);

// The move event of dialogs 54, 55, 90 and 125: moves 1 and 2 move the
// bar, 3 and 4 are accepted as they are; the selected entry comes back in
// *selected. Null pointers: 0x04000010; another dialog: 0x04000012.
QMX_Status fe_TagMoveOptEvent(FrontEndDB *ctx, const FeDialog *dialog, int32_t kind, int32_t *selected);
// The move itself: 1 the next entry, 2 the previous one (both wrap).
QMX_Status fe_PS_MoveSelectBar(TagSelBarInfo *bar, int32_t move, int32_t dialog, int32_t kind, FrontEndDB *ctx);
