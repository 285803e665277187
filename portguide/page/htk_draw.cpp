// The page toolkit's drawing, hyperlinks, comment sections and search.
#include <cstring>

#include "gui/graphics/gr_figure.h"
#include "gui/graphics/gr_line.h"
#include "gui/graphics/gr_text.h"
#include "portguide/loader/ht_string.h"
#include "portguide/page/htk_toolkit.h"

namespace {

// Draws a laid-out page into a graphics context and looks up its links, comments and text. The
// layout holds page coordinates with y growing downwards, while the context's y grows upwards, so
// htk_drawPage stores the scroll position and passes the elements in view through htk_getPosOnGc
// before painting. The link, comment and search functions leave the layout alone: they move the
// active link, the current comment, the marks and the search positions, and htk_drawPage in mode 1
// then shows the active link and the marks.
uint8_t img_buff[HTK_IMAGE_MEMORY];
int32_t img_used = 0;

bool Fatal(QMX_Status s) { return s < 0x10000000u; }

const HtmlLayoutElement *Element(const HtmlPageInfo *page, int32_t n)
{
  return (n >= 0 && n < page->layoutCount) ? &page->layout[n] : nullptr;
}

// The second index of the font table. The layout measures text with the same numbering, so
// changing it here alone would draw text in a font it was not measured with.
int Style(HtmlFormatWord f)
{
  bool bold = ht_isFontBold(f), italic = ht_isFontItalic(f);
  return bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
}

// The picture of an image element, one byte a pixel turned into the page's
// colours (1 the text colour, others the background), clipped to the box, the
// picture and the context; nothing is read outside the picture.
void DrawImage(const HtmlPageInfo *page, GrContext *gc, const HtmlLayoutElement *e, int32_t cx, int32_t cy)
{
  const HtmlImageInfo *record = static_cast<const HtmlImageInfo *>(e->text);
  if (record == nullptr || record->pixels == nullptr) return;
  // The smaller of box and picture counts. Rows are taken from the bottom, so a box 20 high shows
  // rows 31 up to 12 of a picture 32 high.
  int32_t w = e->width < record->width ? e->width : record->width;
  int32_t h = e->height < record->height ? e->height : record->height;
  uint16_t *pixels = reinterpret_cast<uint16_t *>(gc->pixels);
  int32_t stride = gc->pitch * 2;
  for (int32_t r = 0; r < h; r++) {
    int32_t y = cy + r;
    if (y < 0 || y >= gc->height) continue;
    // Picture and context memory both hold the top row first, while r and y count from the bottom,
    // so both row numbers are turned over. In a context 100 high, y 0 is row 99.
    const uint8_t *src = record->pixels + static_cast<size_t>(record->height - 1 - r) * record->width;
    uint16_t *dst = pixels + static_cast<size_t>(gc->height - 1 - y) * stride;
    for (int32_t c = 0; c < w; c++) {
      int32_t x = cx + c;
      if (x < 0 || x >= gc->width) continue;
      dst[x] = static_cast<uint16_t>(src[c] == 1 ? page->fgColour : page->bgColour);
    }
  }
}

QMX_Status DrawText(HtmlPageInfo *page, GrContext *gc, int32_t index, int32_t cx, int32_t cy, int32_t mode)
{
  const HtmlLayoutElement *e = &page->layout[index];
  HtmlFontInfo font;
  htk_getFont(&font, ht_getFontLevel(e->format) - 1, Style(e->format));
  QMX_Status s = gr_SetFontType(gc, font.font);
  if (Fatal(s)) return s;
  // The low byte of the zoom is the horizontal factor, the next byte the vertical one: 0x0201 is
  // normal width and double height.
  gr_SetFontZoom(gc, static_cast<uint8_t>(font.zoom & 0xFF), static_cast<uint8_t>((font.zoom >> 8) & 0xFF));
  gr_SetGMode(gc, 0);
  gr_SetTranspAttr(gc, 1, static_cast<uint16_t>(page->bgColour));
  // A copy, because printing takes a terminated string while an element's text comes with a
  // length, and because the marked text below is cut in place.
  char text[HTK_TEXT_COPY + 1];
  int32_t n = e->textLen < HTK_TEXT_COPY ? e->textLen : HTK_TEXT_COPY;  // a longer text is cut
  if (e->text != nullptr && n > 0)
    std::memcpy(text, e->text, static_cast<size_t>(n));
  else
    text[0] = ' ', n = e->text != nullptr ? 0 : 1;
  if (n == 0) text[0] = ' ', n = 1;
  text[n] = '\0';
  uint16_t normal = static_cast<uint16_t>(ht_isHyperLink(e->format) ? page->linkColour : page->fgColour);
  const HtmlSearchMark *mark = nullptr;
  for (int32_t i = 0; mode == 1 && i < page->markCount; i++)
    if (page->marks[i].element == index) mark = &page->marks[i];
  if (mark != nullptr) {
    // The mark is kept inside the copied text, which may be shorter than the element: with 6
    // characters, first 4 and length 5 become 4 and 2.
    int32_t first = mark->first < n ? mark->first : n;
    int32_t length = first + mark->length <= n ? mark->length : n - first;
    char saved;
    gr_SetColor(gc, normal);
    // The text is printed in three pieces: before, inside and after the mark. A zero put over the
    // following character ends each of the first two, and that character is put back before the
    // next piece is printed.
    saved = text[first];
    text[first] = '\0';
    gr_SetAbsPenPos(gc, cx, cy);
    s = gr_PrintString(gc, text);
    text[first] = saved;
    if (Fatal(s)) return s;
    gr_SetColor(gc, static_cast<uint16_t>(page->hlBgColour));
    gr_DrawRectangle(gc, cx + first * font.charWidth, cy, font.charWidth * length, font.charHeight);
    gr_SetColor(gc, static_cast<uint16_t>(page->hlFgColour));
    saved = text[first + length];
    text[first + length] = '\0';
    gr_SetAbsPenPos(gc, cx + first * font.charWidth, cy);
    s = gr_PrintString(gc, text + first);
    text[first + length] = saved;
    if (Fatal(s)) return s;
    gr_SetColor(gc, normal);
    gr_SetAbsPenPos(gc, cx + (first + length) * font.charWidth, cy);
    s = gr_PrintString(gc, text + first + length);
  } else {
    uint16_t colour = normal;
    if (mode == 1 && Is_Higlightable_Index(page, index)) {
      gr_SetColor(gc, static_cast<uint16_t>(page->hlBgColour));
      // Reaches from 4 below the text, which takes in the underline at cy - 2, to 1 above its
      // height. It is painted before the text, which would otherwise be covered.
      gr_DrawRectangle(gc, cx - 1, cy - 4, e->width + 2, e->height + 5);
      colour = static_cast<uint16_t>(page->hlFgColour);
    }
    gr_SetColor(gc, colour);
    gr_SetAbsPenPos(gc, cx, cy);
    s = gr_PrintString(gc, text);
    gr_SetTranspAttr(gc, 0, static_cast<uint16_t>(page->bgColour));
  }
  if (Fatal(s)) return s;
  gr_SetColor(gc, normal);
  if (ht_isUnderLine(e->format) || ht_isHyperLink(e->format))
    gr_SmartDrawLine(gc, 1, cx, cy - 2, cx + e->width, cy - 2);
  if (ht_isStrikeThrough(e->format)) gr_SmartDrawLine(gc, 1, cx, cy + e->height / 2, cx + e->width, cy + e->height / 2);
  return s;
}

// Reads the link from activeLink, which must be a valid index on entry. The target is cut to
// HTK_TARGET_COPY - 1 characters. The position is the top of the link's first element, 3 to its
// left, in page coordinates, or 0, 0 when nothing was laid out from there on.
void SetLinkResult(HtmlPageInfo *page, HtmlLinkResult *out)
{
  const HtmlLinkInfo &link = page->links[page->activeLink];
  int32_t n = link.targetLen < HTK_TARGET_COPY - 1 ? link.targetLen : HTK_TARGET_COPY - 1;
  std::memcpy(out->target, link.target, static_cast<size_t>(n > 0 ? n : 0));
  out->target[n > 0 ? n : 0] = '\0';
  const HtmlLayoutElement *e = Element(page, link.first);
  out->x = e != nullptr ? e->x - 3 : 0;
  out->y = e != nullptr ? e->bottom - e->height : 0;
}

// A comment's text without leading and trailing blanks, cut to the buffer.
int32_t Trimmed(const HtmlCommentInfo &c, char *buffer, int32_t size)
{
  const char *p = c.text;
  int32_t n = c.length;
  while (n > 0 && *p == ' ') p++, n--;
  while (n > 0 && p[n - 1] == ' ') n--;
  if (n > size - 1) n = size - 1;
  if (n > 0) std::memcpy(buffer, p, static_cast<size_t>(n));
  buffer[n > 0 ? n : 0] = '\0';
  return n;
}

// Works on a copy, because htk_commentMatching shortens the text it is given. A name longer than
// HTK_COMMENT_COPY - 1 characters matches nothing.
bool CommentMatches(const HtmlCommentInfo &c, const char *name)
{
  char text[HTK_COMMENT_COPY];
  Trimmed(c, text, sizeof text);
  return htk_commentMatching(text, name) == 1;
}

}  // namespace

// ---- Colours ---------------------------------------------------------------------------------------

#define HTK_COLOUR(name, field)                        \
  QMX_Status name(HtmlPageInfo *page, uint32_t colour) \
  {                                                    \
    if (page == nullptr) return HTK_ERR_ABSENT;        \
    page->field = colour;                              \
    return QMX_SUCCESS;                                \
  }
HTK_COLOUR(htk_setFgColor, fgColour)
HTK_COLOUR(htk_setBgColor, bgColour)
HTK_COLOUR(htk_setHyperLinkColor, linkColour)
HTK_COLOUR(htk_setHighlightFgColor, hlFgColour)
HTK_COLOUR(htk_setHighlightBgColor, hlBgColour)
#undef HTK_COLOUR

// ---- Drawing -----------------------------------------------------------------------------------------

int htk_isElementInView(const int32_t *rect, const HtmlLayoutElement *e)
{
  if (rect == nullptr || e == nullptr) return 0;
  // The rectangle is left, top, right, bottom in page coordinates. Touching an edge is enough: an
  // element with bottom 100 is in view of a rectangle starting at y 100.
  return e->x <= rect[2] && e->x + e->width >= rect[0] && e->bottom - e->height <= rect[3] && e->bottom >= rect[1];
}

// Gives the element's lower left corner in the context. In a view 400 high scrolled to 100, a
// bottom of 130 lies 30 below the upper edge and becomes 400 + 100 - 130 = 370.
void htk_getPosOnGc(const HtmlMargins *m, const HtmlLayoutElement *e, int32_t *out)
{
  if (m == nullptr || e == nullptr || out == nullptr) return;
  out[0] = e->x - m->scrollX;
  out[1] = m->viewHeight + m->scrollY - e->bottom;
}

int Is_Higlightable_Index(const HtmlPageInfo *page, int32_t n)
{
  if (page == nullptr || page->activeLink < 0 || page->activeLink >= page->linkCount) return 0;
  const HtmlLinkInfo &link = page->links[page->activeLink];
  return n >= link.first && n < link.first + (link.count > 0 ? link.count : 1);
}

// Paints the background, then the elements that touch the region, in layout order. A fatal status
// ends the drawing with the page partly painted, and origin stays stored as the scroll position
// even then.
QMX_Status htk_drawPage(HtmlPageInfo *page, GrContext *gc, const int32_t *origin, const int32_t *end, int32_t mode)
{
  if (page == nullptr || gc == nullptr || origin == nullptr) return HTK_ERR_ABSENT;
  if (origin[0] < 0 || origin[1] < 0) return HTK_ERR_RANGE;
  page->m.scrollX = origin[0];
  page->m.scrollY = origin[1];
  gr_SetGMode(gc, 0);
  gr_SetColor(gc, static_cast<uint16_t>(page->bgColour));
  QMX_Status status = gr_DrawRectangle(gc, 0, 0, gc->width, gc->height);
  if (Fatal(status)) return status;
  if (page->layoutCount == 0) return status;
  int32_t region[4] = {origin[0], origin[1], end != nullptr ? end[0] : origin[0] + page->m.viewWidth,
                       end != nullptr ? end[1] : origin[1] + page->m.viewHeight};
  for (int32_t i = 0; i < page->layoutCount; i++) {
    const HtmlLayoutElement *e = &page->layout[i];
    if (!htk_isElementInView(region, e)) continue;
    int32_t at[2];
    htk_getPosOnGc(&page->m, e, at);
    if (ht_isImageElement(e->format)) {
      DrawImage(page, gc, e, at[0], at[1]);
      continue;
    }
    status = DrawText(page, gc, i, at[0], at[1], mode);
    if (Fatal(status)) return status;
  }
  return status < 0x80000000u ? status : QMX_SUCCESS;
}

// ---- Hyperlinks ----------------------------------------------------------------------------------------

QMX_Status htk_activateHyperLink(HtmlPageInfo *page, int32_t mode, HtmlLinkResult *out)
{
  if (mode < 0 || mode > 2) return HTK_ERR_RANGE;
  if (page == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  // A page without links gives success too, but out is left as it was.
  if (page->linkCount == 0) {
    page->activeLink = -1;
    return QMX_SUCCESS;
  }
  if (mode == 0) {
    page->activeLink = 0;
  } else if (mode == 1) {
    if (page->activeLink <= 0) return HTK_NO_PREVIOUS_LINK;
    page->activeLink--;
  } else {
    if (page->activeLink >= page->linkCount - 1) return HTK_NO_NEXT_LINK;
    page->activeLink = page->activeLink < 0 ? 0 : page->activeLink + 1;
  }
  SetLinkResult(page, out);
  return QMX_SUCCESS;
}

QMX_Status htk_deactivateHyperLink(HtmlPageInfo *page)
{
  if (page == nullptr) return HTK_ERR_ABSENT;
  page->activeLink = -1;
  return QMX_SUCCESS;
}

// Finds the link under a point of the view, whose y counts from the bottom as in htk_getPosOnGc.
// Box edges count as inside and links are tried in page order, so where two boxes touch, the
// earlier link wins.
QMX_Status htk_getHyperLinkAtPos(HtmlPageInfo *page, const int32_t *point, HtmlLinkResult *out)
{
  if (page == nullptr || point == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  if (point[0] < 0 || point[1] < 0) return HTK_ERR_RANGE;
  int32_t px = point[0] + page->m.scrollX;
  int32_t py = page->m.viewHeight - point[1] + page->m.scrollY;
  for (int32_t l = 0; l < page->linkCount; l++) {
    const HtmlLinkInfo &link = page->links[l];
    for (int32_t i = link.first; i < link.first + link.count && i < page->layoutCount; i++) {
      const HtmlLayoutElement *e = &page->layout[i];
      if (px >= e->x && px <= e->x + e->width && py >= e->bottom - e->height && py <= e->bottom) {
        // SetLinkResult takes its link from activeLink, so the found link is put there for the
        // call; a lookup must not move the active link.
        int32_t saved = page->activeLink;
        page->activeLink = l;
        SetLinkResult(page, out);
        page->activeLink = saved;
        return QMX_SUCCESS;
      }
    }
  }
  return HTK_NO_LINK_THERE;
}

// ---- Comments ------------------------------------------------------------------------------------------

QMX_Status htk_getCommentText(HtmlPageInfo *page, int32_t n, char *buffer, int32_t size)
{
  if (page == nullptr || buffer == nullptr || size <= 0) return HTK_ERR_ABSENT;
  if (n < 0 || n >= page->commentCount) return HTK_ERR_RANGE;
  Trimmed(page->comments[n], buffer, size);
  return QMX_SUCCESS;
}

// Compares as many characters as name has, ignoring case, so "Section 4" matches "section". A text
// that is long enough is cut to that length, match or not, so it must be writable.
int htk_commentMatching(char *text, const char *name)
{
  if (text == nullptr || name == nullptr) return 0;
  size_t n = std::strlen(name);
  if (std::strlen(text) < n) return 0;
  text[n] = '\0';
  return strcasecomp(text, name) == 0 ? 1 : 0;
}

// Mode 0 takes the first match on the page, 1 the nearest before the current comment, 2 the
// nearest after it. A search without a match leaves currentComment alone, so another name can be
// tried from the same place.
QMX_Status htk_getCommentPos(HtmlPageInfo *page, int32_t mode, const char *name, int32_t *position)
{
  if (page == nullptr || name == nullptr || position == nullptr) return HTK_ERR_ABSENT;
  if (mode < 0 || mode > 2) return HTK_ERR_RANGE;
  position[0] = position[1] = 0;
  int32_t found = -1;
  if (mode == 0) {
    for (int32_t i = 0; i < page->commentCount && found < 0; i++)
      if (CommentMatches(page->comments[i], name)) found = i;
  } else if (mode == 2) {
    if (page->currentComment >= page->commentCount - 1 && page->currentComment >= 0) return HTK_NO_NEXT_COMMENT;
    for (int32_t i = page->currentComment + 1; i < page->commentCount && found < 0; i++)
      if (CommentMatches(page->comments[i], name)) found = i;
  } else {
    if (page->currentComment <= 0) return HTK_NO_PREVIOUS_COMMENT;
    for (int32_t i = page->currentComment - 1; i >= 0 && found < 0; i--)
      if (CommentMatches(page->comments[i], name)) found = i;
  }
  if (found < 0) return HTK_NO_COMMENT_MATCH;
  page->currentComment = found;
  const HtmlLayoutElement *e = Element(page, page->comments[found].lineFirst);
  if (e != nullptr) {
    position[0] = e->x;
    // The mode picks the height: the top of the line's first element for 0, its bottom for 2, one
    // element height below that for 1. Bottom 120 and height 20 give 100, 120 and 140.
    position[1] = mode == 0 ? e->bottom - e->height : mode == 2 ? e->bottom : e->bottom + e->height;
  } else {
    // A comment after the page's last line stands on the empty line that
    // would follow it: top, base and bottom are the end of the text.
    position[0] = page->m.left;
    // htk_loadPage makes contentHeight the top of the line that would come next plus the bottom
    // margin, so the margin is taken off again.
    position[1] = page->m.contentHeight - page->m.bottom;
  }
  return QMX_SUCCESS;
}

// ---- Search ---------------------------------------------------------------------------------------------

QMX_Status htk_searchString(HtmlPageInfo *page, int32_t mode, const char *text, int32_t *position)
{
  if (mode < 0 || mode > 2) return HTK_ERR_RANGE;
  if (page == nullptr || text == nullptr || position == nullptr) return HTK_ERR_ABSENT;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  // The old marks go before anything is compared, so searching for an empty text clears them.
  page->markCount = 0;
  if (n == 0) return HTK_NOT_FOUND;
  // Images and elements without text give no characters, so a match can run on across them.
  auto textOf = [page](int32_t i, int32_t *len) -> const char * {
    const HtmlLayoutElement *e = &page->layout[i];
    if (ht_isImageElement(e->format) || e->text == nullptr) {
      *len = 0;
      return nullptr;
    }
    *len = e->textLen;
    return static_cast<const char *>(e->text);
  };
  // Marks of the match in progress: (element, first, length) runs; a match
  // spanning more than HTK_MARKS elements keeps its first HTK_MARKS parts.
  auto addMark = [page](int32_t element, int32_t first) {
    if (page->markCount > 0 && page->marks[page->markCount - 1].element == element) {
      HtmlSearchMark &m = page->marks[page->markCount - 1];
      if (first < m.first) m.first = first;
      m.length++;
      return;
    }
    if (page->markCount < HTK_MARKS) page->marks[page->markCount++] = {element, first, 1};
  };
  if (mode == 0) {
    page->fwdElement = page->fwdOffset = 0;
    page->backElement = -1;
    page->backOffset = 0;
  }
  if (mode != 1) {
    // The count of matched characters is kept from one element to the next, so the element where
    // the match began has to be remembered.
    int32_t matched = 0, startElement = -1, startOffset = 0;
    for (int32_t i = page->fwdElement; i < page->layoutCount; i++) {
      int32_t len;
      const char *t = textOf(i, &len);
      for (int32_t k = (i == page->fwdElement ? page->fwdOffset : 0); t != nullptr && k < len; k++) {
        if (t[k] == text[matched]) {
          if (matched == 0) startElement = i, startOffset = k;
          addMark(i, k);
          if (++matched == n) {
            page->fwdElement = startElement;
            // The next forward search starts one character after the start of this match, so
            // overlapping matches are found: "aa" in "aaa" is met at 0 and then at 1.
            page->fwdOffset = startOffset + 1;
            page->backElement = i;
            // A backward search starts before this last character, so it does not find the same
            // match again.
            page->backOffset = k;
            const HtmlLayoutElement *e = &page->layout[startElement];
            position[0] = e->x;
            position[1] = e->bottom - e->height;
            return QMX_SUCCESS;
          }
        } else if (matched > 0) {
          matched = 0;
          page->markCount = 0;
        }
      }
    }
    page->markCount = 0;
    return HTK_NOT_FOUND;
  }
  // Backwards: from before the backward position, comparing from the end of the text.
  int32_t fromElement = page->backElement >= 0 ? page->backElement : page->layoutCount - 1;
  int32_t matched = 0;
  for (int32_t i = fromElement; i >= 0; i--) {
    int32_t len;
    const char *t = textOf(i, &len);
    int32_t k = (i == page->backElement) ? page->backOffset - 1 : len - 1;
    for (; t != nullptr && k >= 0; k--) {
      if (k >= len) continue;
      // The search text is compared from its end: for "cat", matched 0 looks for t, 1 for a and 2
      // for c.
      if (t[k] == text[n - 1 - matched]) {
        if (page->markCount > 0 && page->marks[page->markCount - 1].element == i) {
          // The mark grows at its front: "cat" at offsets 5 to 7 is first 7 with length 1, then 6
          // with 2, then 5 with 3.
          page->marks[page->markCount - 1].first = k;
          page->marks[page->markCount - 1].length++;
        } else if (page->markCount < HTK_MARKS) {
          page->marks[page->markCount++] = {i, k, 1};
        }
        if (++matched == n) {
          // Here k is the first character of the match: the next backward search goes on before
          // it, the next forward search one after it.
          page->backElement = i;
          page->backOffset = k;
          page->fwdElement = i;
          page->fwdOffset = k + 1;
          const HtmlLayoutElement *e = &page->layout[i];
          position[0] = e->x;
          position[1] = e->bottom - e->height;
          return QMX_SUCCESS;
        }
      } else if (matched > 0) {
        matched = 0;
        page->markCount = 0;
      }
    }
  }
  page->markCount = 0;
  return HTK_NOT_FOUND;
}

QMX_Status htk_getCurrentPos(HtmlPageInfo *page, int32_t *out)
{
  if (page == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  out[0] = page->m.scrollX;
  out[1] = page->m.scrollY;
  return QMX_SUCCESS;
}

QMX_Status htk_getDimension(HtmlPageInfo *page, int32_t *out)
{
  if (page == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  out[0] = page->m.viewWidth;
  out[1] = page->m.viewHeight;
  return QMX_SUCCESS;
}

// Hands out one byte a pixel from a store that the pages share, or null when the block does not
// fit. Blocks cannot be given back one by one.
uint8_t *htk_getImageMemory(int32_t width, int32_t height)
{
  if (width <= 0 || height <= 0) return nullptr;
  // Counted in 64 bits, as 50000 x 50000 is 2500000000, more than an int32_t holds.
  int64_t bytes = static_cast<int64_t>(width) * height;
  if (img_used + bytes >= HTK_IMAGE_MEMORY) return nullptr;
  uint8_t *block = img_buff + img_used;
  img_used += static_cast<int32_t>(bytes);
  return block;
}

// Takes back the whole store at once. Later blocks reuse the same bytes, so pictures handed out
// before must no longer be in use.
void htk_resetImageBuffer(void) { img_used = 0; }
