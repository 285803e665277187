// The page toolkit's set-up, fonts, paths and layout.
#include <cctype>
#include <cstring>
#include <string>

#include "gui/graphics/gr_text.h"
#include "portguide/html/html.h"
#include "portguide/loader/ht_string.h"
#include "portguide/page/htk_toolkit.h"

namespace {

// Turns an HTML file into a list of placed boxes that can be drawn, and keeps the font table used
// to measure and draw them. htk_initToolKit comes first, then the fonts; htk_initHtml_Page_Info
// prepares a page, margins may then be changed, and htk_loadPage parses the file and places its
// elements line by line. Links and comments are recorded beside the boxes as indices into them.
// The boxes keep the text pointers that the model hands out, so the model has to stay as it is
// while the page is in use.
HtmlFontInfo font_details[6][4];
// With 0, preformatted text stays on one line and may widen the content; with 1 it is wrapped like
// other text.
int32_t wrap_type = 1;

// The element count stops here, so Append can still write its element when the layout is full and
// leave it uncounted.
constexpr int kLastSlot = HTK_LAYOUT - 1;

// The placeholder: an X of 1 on 255, 32 x 32 bytes.
const uint8_t *NoImage(void)
{
  static uint8_t pixels[32 * 32];
  static bool made = false;
  if (!made) {
    for (int r = 0; r < 32; r++) {
      for (int c = 0; c < 32; c++) pixels[r * 32 + c] = 255;
      // Each stroke is 4 pixels wide at the corners and 7 in between.
      int half = r < 16 ? r : 31 - r;
      int width = half < 4 ? 4 + half : 7;
      int start = half < 4 ? 0 : half - 3;
      if (half >= 12) width = 7, start = half - 3;
      for (int k = 0; k < width; k++) {
        int a = start + k, b = 31 - start - k;
        if (a >= 0 && a < 32) pixels[r * 32 + a] = 1;
        if (b >= 0 && b < 32) pixels[r * 32 + b] = 1;
      }
    }
    made = true;
  }
  return pixels;
}

int Style(HtmlFormatWord f)
{
  bool bold = ht_isFontBold(f), italic = ht_isFontItalic(f);
  return bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
}

QMX_Status CopyOut(const char *text, size_t n, char *out, int32_t size)
{
  if (out == nullptr || size <= 0) return HTK_ERR_ABSENT;
  if (n >= static_cast<size_t>(size)) n = static_cast<size_t>(size - 1);  // cut to the buffer
  // memmove, as text may lie in out itself when a path is converted in place.
  std::memmove(out, text, n);
  out[n] = '\0';
  return QMX_SUCCESS;
}

// The state of the line being filled: x is where the next element goes, lineStart the index of the
// line's first element, lineHeight the tallest element so far. Bottoms and alignment wait for
// CloseLine, since they depend on the whole line.
struct Layout {
  HtmlPageInfo *page;
  int32_t x, lineTop, lineHeight, lastTextHeight, widest, lineStart;
};

bool Full(const Layout &l) { return l.page->layoutCount >= kLastSlot; }

void Append(Layout &l, HtmlFormatWord format, int32_t width, int32_t height, const void *text, int32_t length)
{
  HtmlPageInfo *page = l.page;
  HtmlLayoutElement *e = &page->layout[page->layoutCount];
  *e = {format, width, height, l.x, 0, text, length};
  // Linked elements count towards the newest link, so a link must be recorded before its text is
  // appended.
  if ((format & HT_HYPERLINK) && page->linkCount > 0) page->links[page->linkCount - 1].count++;
  if (page->layoutCount < kLastSlot) page->layoutCount++;
}

void CloseLine(Layout &l)
{
  HtmlPageInfo *page = l.page;
  HtmlMargins &m = page->m;
  int32_t end = page->layoutCount;
  for (int32_t i = l.lineStart; i < end; i++) page->layout[i].bottom = l.lineTop + l.lineHeight;
  if (end > l.lineStart) {
    HtmlFormatWord align = ht_getFontAlignment(page->layout[l.lineStart].format);
    if (align != HT_ALIGN_LEFT) {
      int32_t width = page->layout[end - 1].x + page->layout[end - 1].width - page->layout[l.lineStart].x;
      int32_t room = m.viewWidth - m.left - m.right;
      if (width < room) {
        int32_t shift = align == HT_ALIGN_CENTER ? (room - width) / 2 : room - width;
        for (int32_t i = l.lineStart; i < end; i++) page->layout[i].x += shift;
      }
    }
  }
  l.lineTop += l.lineHeight + m.lineSpace;
  l.x = m.left;
  // The new line starts with the height of the last text, so a line break on an empty line still
  // moves down by a text line.
  l.lineHeight = l.lastTextHeight;
  l.lineStart = page->layoutCount;
}

// Cuts a text that does not fit into pieces, one a line, preferably at blanks. The last piece
// leaves its line open for the next element. Character counts come from dividing by one common
// width, so the font must have a fixed width.
void Wrap(Layout &l, HtmlFormatWord format, const char *text, int32_t n, int32_t width, int32_t height)
{
  const HtmlMargins &m = l.page->m;
  int32_t w = n > 0 ? width / n : 1;
  if (w <= 0) w = 1;
  int32_t full = (m.viewWidth - m.right - m.left) / w;
  int32_t pos = 0;
  while (pos < n) {
    int32_t fit = (m.viewWidth - m.right - l.x) / w;
    if (fit < 0) fit = 0;
    if (n - pos < fit) {
      Append(l, format, (n - pos) * w, height, text + pos, n - pos);
      l.x += (n - pos) * w;
      return;
    }
    // The last blank among the characters that fit, looked for from the end.
    int32_t lastBlank = -1;
    // With room for 12 characters, "the quick brown" has its last fitting blank at 9: "the quick"
    // ends the line and "brown" starts the next.
    for (int32_t i = (pos + fit < n ? pos + fit : n) - 1; i >= pos; i--) {
      if (text[i] == ' ') {
        lastBlank = i;
        break;
      }
    }
    // A piece without a usable blank moves to a new line, but on an empty line it is split by
    // force. At least one character is then used up, which keeps the loop from running for ever.
    bool lineEmpty = fit >= full;
    int32_t end;
    if (lastBlank > pos || (lastBlank == pos && !lineEmpty))
      end = lastBlank;
    else if (lineEmpty)
      end = pos + (fit - 1 > 1 ? fit - 1 : 1);  // a view narrower than two characters: one a line
    else
      end = pos;  // nothing fits on this line: an empty piece, then a new line
    if (end > n) end = n;
    Append(l, format, (end - pos) * w, height, text + pos, end - pos);
    l.x += (end - pos) * w;
    if (Full(l)) return;
    CloseLine(l);
    pos = end;
    while (pos < n && text[pos] == ' ') pos++;
  }
}

}  // namespace

// ---- Set-up and fonts ---------------------------------------------------------------------------------

QMX_Status htk_initToolKit(int32_t wrapType)
{
  if (wrapType < 0 || wrapType > 1) return HTK_ERR_RANGE;
  ht_initHTML();
  // Gives every level and style a valid entry, font 0 at zoom 1 by 1, so text can be measured
  // before other fonts are set.
  HtmlFontInfo plain = {0, 0x0101, 0, 0, 0};
  for (int level = 0; level < 6; level++)
    for (int style = 0; style < 4; style++) htk_AddFontInfo(&plain, level, style);
  wrap_type = wrapType;
  return QMX_SUCCESS;
}

QMX_Status htk_AddFontInfo(const HtmlFontInfo *info, int32_t level, int32_t style)
{
  if (info == nullptr) return HTK_ERR_ABSENT;
  if (level < 0 || level > 5 || style < 0 || style > 3) return HTK_ERR_RANGE;
  HtmlFontInfo &f = font_details[level][style];
  f = *info;
  int32_t zx = static_cast<int32_t>(info->zoom & 0xFF), zy = static_cast<int32_t>((info->zoom >> 8) & 0xFF);
  // The size is measured here and replaces what the caller put in info, so the font must already
  // be in its slot. A zoom of 0x0201 keeps the width and doubles the height; a factor of 0
  // measures as 1.
  f.charWidth = gr_GetFontWidth(info->font) * (zx > 0 ? zx : 1);
  f.charHeight = gr_GetFontHeight(info->font) * (zy > 0 ? zy : 1);
  return QMX_SUCCESS;
}

QMX_Status htk_getFont(HtmlFontInfo *out, int32_t level, int32_t style)
{
  if (out == nullptr) return HTK_ERR_ABSENT;
  if (level < 0 || level > 5 || style < 0 || style > 3) return HTK_ERR_RANGE;
  *out = font_details[level][style];
  return QMX_SUCCESS;
}

QMX_Status htk_getFontWidth(HtmlFormatWord format, int32_t *width, int32_t *height)
{
  const HtmlFontInfo &f = font_details[ht_getFontLevel(format) - 1][Style(format)];
  if (width != nullptr) *width = f.charWidth;
  if (height != nullptr) *height = f.charHeight;
  return QMX_SUCCESS;
}

QMX_Status htk_initHtml_Page_Info(HtmlPageInfo *page)
{
  if (page == nullptr) return HTK_ERR_ABSENT;
  // The marker tells a page whose model was set up before from a new one, so a new page must not
  // hold HTK_MARKER by chance.
  if (page->marker == HTK_MARKER) {
    ht_clearHTContext(&page->model);  // the storage of the last page serves the next
  } else {
    ht_initHTContext(&page->model);
    page->marker = HTK_MARKER;
  }
  page->m.left = 20;
  page->m.top = 5;
  page->m.right = 5;
  page->m.bottom = 5;
  page->m.lineSpace = 3;
  page->m.scrollX = page->m.scrollY = 0;
  // htk_loadPage does not reset the marks and search positions, so this function belongs before
  // each load.
  page->markCount = 0;
  page->backOffset = page->fwdOffset = page->fwdElement = 0;
  page->backElement = -1;
  return QMX_SUCCESS;
}

#define HTK_SETTER(name, field)              \
  QMX_Status name(HtmlMargins *m, int32_t v) \
  {                                          \
    if (m == nullptr) return HTK_ERR_ABSENT; \
    m->field = v;                            \
    return QMX_SUCCESS;                      \
  }
// Margins are read while lines are placed, so they are to be set after htk_initHtml_Page_Info and
// before htk_loadPage.
HTK_SETTER(htk_setLMargin, left)
HTK_SETTER(htk_setTMargin, top)
HTK_SETTER(htk_setRMargin, right)
HTK_SETTER(htk_setBMargin, bottom)
HTK_SETTER(htk_setLineSpace, lineSpace)
#undef HTK_SETTER

QMX_Status htk_releaseToolKit(HTContext *model)
{
  if (model != nullptr) ht_resetHTContext(model);
  HTProfile_delete();
  return QMX_SUCCESS;
}

const uint8_t *htk_getNoImage(void) { return NoImage(); }

// ---- Paths ----------------------------------------------------------------------------------------------

QMX_Status htk_addProtocol(const char *path, char *out, int32_t size)
{
  if (path == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  if (strncasecomp(path, "FILE:", 5) == 0) return CopyOut(path, std::strlen(path), out, size);
  std::string url = std::string("FILE:///") + path;
  return CopyOut(url.c_str(), url.size(), out, size);
}

QMX_Status htk_convertToPagelib(const char *path, char *out, int32_t size)
{
  QMX_Status s = htk_addProtocol(path, out, size);
  if (s != QMX_SUCCESS) return s;
  for (char *p = out; *p; p++)
    if (*p == '\\') *p = '/';
  return QMX_SUCCESS;
}

QMX_Status htk_removeProtocol(const char *url, char *out, int32_t size)
{
  if (url == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  size_t n = std::strlen(url);
  const char *p = n > 5 ? url + 5 : url + n;
  while (*p == '/' || *p == '\\') p++;
  return CopyOut(p, std::strlen(p), out, size);
}

QMX_Status htk_convertToWindows(const char *url, char *out, int32_t size)
{
  QMX_Status s = htk_removeProtocol(url, out, size);
  if (s != QMX_SUCCESS) return s;
  for (char *p = out; *p; p++)
    if (*p == '/') *p = '\\';
  return QMX_SUCCESS;
}

QMX_Status htk_getFileName(const char *path, char *out, int32_t size)
{
  if (path == nullptr || out == nullptr) return HTK_ERR_ABSENT;
  const char *name = path;
  for (const char *p = path; *p; p++)
    if (*p == '/' || *p == '\\') name = p + 1;
  return CopyOut(name, std::strlen(name), out, size);
}

// ---- Layout --------------------------------------------------------------------------------------------------

QMX_Status htk_loadPage(const int32_t *view, const char *path, HtmlPageInfo *page)
{
  if (view == nullptr || path == nullptr || page == nullptr) return HTK_ERR_ABSENT;
  if (view[0] < 0 || view[1] < 0) return HTK_ERR_RANGE;
  HtmlMargins &m = page->m;
  m.viewWidth = m.contentWidth = view[0];
  m.viewHeight = m.contentHeight = view[1];
  char url[HT_URL_SIZE + 16];
  htk_convertToPagelib(path, url, sizeof url);
  ht_parseFile(url, &page->model);
  page->linkCount = page->commentCount = 0;
  page->layoutCount = 0;
  m.scrollX = m.scrollY = 0;
  page->activeLink = page->currentComment = -1;
  HTContext *model = &page->model;
  // The counts are already zero here, so a page that could not be parsed has nothing to draw.
  if (model->elements == nullptr) return HTK_ERR_RANGE;

  Layout l = {page, m.left, m.top, 0, 0, m.viewWidth, 0};
  QMX_Status warning = QMX_SUCCESS;
  int32_t images = 0;
  if (ht_gotoFirstElement(model) && model->count > 0) {
    do {
      HtmlFormatWord f = ht_getCurrentElement(model);
      if (ht_isLineBreak(f) && f == HT_BREAK_WORD) {
        CloseLine(l);
        continue;
      }
      if (ht_getCurrentElementHLink(model) != nullptr) {
        if (page->linkCount < HTK_LINKS) {
          // A link is not a box itself: it notes the index of the next element to be laid out, and
          // Append raises its count.
          page->links[page->linkCount++] = {page->layoutCount, ht_getCurrentElementHLink(model),
                                            ht_getCurrentElementHLinkLen(model), 0};
        } else {
          warning = HTK_TOO_MANY_LINKS;
        }
        continue;
      }
      if (f == HT_COMMENT_WORD) {
        if (page->commentCount < HTK_COMMENTS)
          page->comments[page->commentCount++] = {ht_getCurrentElementText(model), ht_getCurrentElementTextLen(model),
                                                  l.lineStart};
        else
          warning = HTK_TOO_MANY_COMMENTS;
        continue;
      }
      if (!ht_isDisplayableElement(f)) continue;
      if (ht_isImageElement(f)) {
        int32_t w, h;
        ht_getCurrentImageDim(model, &w, &h);
        if (w < 0 && h < 0) w = h = 32;
        if (w > HTK_MAX_BOX) w = HTK_MAX_BOX;
        if (h > HTK_MAX_BOX) h = HTK_MAX_BOX;
        HtmlImageInfo *record = nullptr;
        if (images < HTK_IMAGES) {  // further images are laid out without a record
          record = &page->images[images++];
          *record = {32,
                     32,
                     ht_getCurrentImageSrcTxt(model),
                     ht_getCurrentImageSrcTxtLen(model),
                     ht_getCurrentImageAltTxt(model),
                     ht_getCurrentImageAltTxtLen(model),
                     0,
                     NoImage()};
        }
        // An image is not split, so one that passes the right margin starts a new line. This comes
        // before lineHeight is raised below, because CloseLine sets it anew.
        if (!(ht_isPreFormattedText(f) && wrap_type == 0) && l.x + w > m.viewWidth - m.right) CloseLine(l);
        Append(l, f, w, h, record, 0);
        l.x += w;
        if (l.x + m.right > l.widest) l.widest = l.x + m.right;
        if (h > l.lineHeight) l.lineHeight = h;
        continue;
      }
      const char *text = ht_getCurrentElementText(model);
      int32_t n = ht_getCurrentElementTextLen(model);
      int32_t cw, ch;
      htk_getFontWidth(f, &cw, &ch);
      int32_t width = n * cw;
      // Set before any line is closed, as CloseLine gives this height to the line on which the
      // text goes on.
      l.lastTextHeight = ch;
      if (ch > l.lineHeight) l.lineHeight = ch;
      if (ht_isPreFormattedText(f) && wrap_type == 0) {
        Append(l, f, width, ch, text, n);
        l.x += width;
        if (l.x + m.right > l.widest) l.widest = l.x + m.right;
        continue;
      }
      if (l.x > m.viewWidth - m.right) CloseLine(l);
      // With 575 pixels left and characters 7 wide, 82 characters (574) fit and 83 (581) are
      // wrapped.
      if (width <= m.viewWidth - m.right - l.x) {
        Append(l, f, width, ch, text, n);
        l.x += width;
      } else {
        Wrap(l, f, text, n, width, ch);
      }
    } while (!Full(l) && ht_gotoNextElement(model));
  }
  // The last line is still open and has no bottoms or alignment yet.
  CloseLine(l);
  m.contentHeight = l.lineTop + m.bottom;
  m.contentWidth = l.widest;
  return warning;
}
