// The object list's visible width until the object-information window is
// built: its draw area less the margin, over the widest character of the
// list's font.
#include "chartdraw/xp_objinfo.h"
#include "gui/gr_context.h"

int32_t ObjInfo_GetHorzViewSize(void)
{
  const int32_t kDrawWidth = 240, kMargin = 26, kFontSlot = 3;
  const FontDescriptor *font = FontsRack[kFontSlot];
  const int32_t widest = font != nullptr && font->maxWidth > 0 ? font->maxWidth : 9;
  return (kDrawWidth - kMargin) / widest;
}
