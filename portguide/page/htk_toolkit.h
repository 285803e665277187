// The page toolkit: lays a parsed pilot-book page out into lines of a view
// width with the fonts of each heading level and style, draws a region of it
// into a graphics context, steps through and hit-tests its hyperlinks, finds
// the sections marked by comments, and searches it for a text.
//
//   htk_initToolKit(1);                              // wrap everything
//   HtmlPageInfo *page = new HtmlPageInfo;           // one per view
//   htk_initHtml_Page_Info(page);
//   int32_t view[2] = {465, 174};
//   htk_loadPage(view, "\\mnt\\CF\\Pilot\\bay.htm", page);
//   int32_t origin[2] = {0, 0};
//   htk_drawPage(page, gc, origin, nullptr, 1);
//
// Page coordinates: x to the right from the page's left edge, y downwards
// from its top. Graphics contexts grow upwards from their bottom-left corner.
#pragma once

#include <cstdint>

#include "gui/graphics/gr_context.h"
#include "kernel/utilities/qmx_status.h"
#include "portguide/page/ht_model.h"

constexpr QMX_Status HTK_ERR_RANGE = 0x00400001u;
constexpr QMX_Status HTK_ERR_ABSENT = 0x00400002u;
constexpr QMX_Status HTK_NO_PREVIOUS_LINK = 0x10400001u;
constexpr QMX_Status HTK_NO_NEXT_LINK = 0x10400002u;
constexpr QMX_Status HTK_NO_PREVIOUS_COMMENT = 0x10400003u;
constexpr QMX_Status HTK_NO_NEXT_COMMENT = 0x10400004u;
constexpr QMX_Status HTK_NO_COMMENT_MATCH = 0x10400005u;
constexpr QMX_Status HTK_NOT_FOUND = 0x10400006u;
constexpr QMX_Status HTK_NO_LINK_THERE = 0x10400007u;
constexpr QMX_Status HTK_TOO_MANY_COMMENTS = 0x10400008u;
constexpr QMX_Status HTK_TOO_MANY_LINKS = 0x10400009u;

constexpr int HTK_IMAGES = 100;
constexpr int HTK_LAYOUT = 12000;
constexpr int HTK_LINKS = 600;
constexpr int HTK_COMMENTS = 100;
constexpr int HTK_MARKS = 20;
constexpr int HTK_TEXT_COPY = 500;      // characters of a text drawn
constexpr int HTK_COMMENT_COPY = 1024;  // characters of a comment matched
constexpr int HTK_TARGET_COPY = 512;    // characters of a link target handed out
constexpr int32_t HTK_MARKER = 123456;
constexpr int32_t HTK_IMAGE_MEMORY = 2 * 1024 * 1024;
constexpr int32_t HTK_MAX_BOX = 4096;  // pixels of an image box side

struct HtmlImageInfo {
  int32_t width;
  int32_t height;
  const char *src;
  int32_t srcLen;
  const char *alt;
  int32_t altLen;
  int32_t zero;
  const uint8_t *pixels;  // one byte a pixel, row by row
};

struct HtmlLayoutElement {
  HtmlFormatWord format;
  int32_t width;
  int32_t height;
  int32_t x;
  int32_t bottom;
  const void *text;  // the text, or an image's HtmlImageInfo (none past 100 images)
  int32_t textLen;
};

struct HtmlLinkInfo {
  int32_t first;
  const char *target;
  int32_t targetLen;
  int32_t count;
};

struct HtmlCommentInfo {
  const char *text;
  int32_t length;
  int32_t lineFirst;
};

// The margins block: margins, line spacing, scroll position, view and content size.
struct HtmlMargins {
  int32_t left, top, right, bottom, lineSpace;
  int32_t scrollX, scrollY;
  int32_t viewWidth, viewHeight;
  int32_t contentWidth, contentHeight;
};

struct HtmlSearchMark {
  int32_t element;
  int32_t first;
  int32_t length;
};

struct HtmlPageInfo {
  HTContext model;
  HtmlImageInfo images[HTK_IMAGES];
  int32_t layoutCount;
  HtmlLayoutElement layout[HTK_LAYOUT];
  int32_t linkCount;
  HtmlLinkInfo links[HTK_LINKS];
  int32_t commentCount;
  HtmlCommentInfo comments[HTK_COMMENTS];
  HtmlMargins m;
  uint32_t fgColour, bgColour, linkColour, hlFgColour, hlBgColour;
  int32_t activeLink;
  int32_t currentComment;
  HtmlSearchMark marks[HTK_MARKS];
  int32_t markCount;
  int32_t backOffset, backElement, fwdOffset, fwdElement;
  int32_t marker;
};

struct HtmlFontInfo {
  int32_t font;
  uint32_t zoom;  // horizontal zoom in the low byte, vertical in the next
  uint32_t third;
  int32_t charWidth;
  int32_t charHeight;
};

struct HtmlLinkResult {
  char target[HTK_TARGET_COPY];
  int32_t x;
  int32_t y;
};

// ---- Set-up and layout --------------------------------------------------------------------------
QMX_Status htk_initToolKit(int32_t wrapType);
QMX_Status htk_AddFontInfo(const HtmlFontInfo *info, int32_t level, int32_t style);
QMX_Status htk_getFont(HtmlFontInfo *out, int32_t level, int32_t style);
QMX_Status htk_getFontWidth(HtmlFormatWord format, int32_t *width, int32_t *height);
// Readies a page record for the next page; a record used before empties its
// model but keeps the model's storage (ht_resetHTContext frees it).
QMX_Status htk_initHtml_Page_Info(HtmlPageInfo *page);
QMX_Status htk_setLMargin(HtmlMargins *m, int32_t v);
QMX_Status htk_setTMargin(HtmlMargins *m, int32_t v);
QMX_Status htk_setRMargin(HtmlMargins *m, int32_t v);
QMX_Status htk_setBMargin(HtmlMargins *m, int32_t v);
QMX_Status htk_setLineSpace(HtmlMargins *m, int32_t v);
QMX_Status htk_loadPage(const int32_t *view, const char *path, HtmlPageInfo *page);
QMX_Status htk_releaseToolKit(HTContext *model);
const uint8_t *htk_getNoImage(void);
QMX_Status htk_addProtocol(const char *path, char *out, int32_t size);
QMX_Status htk_convertToPagelib(const char *path, char *out, int32_t size);
QMX_Status htk_removeProtocol(const char *url, char *out, int32_t size);
QMX_Status htk_convertToWindows(const char *url, char *out, int32_t size);
QMX_Status htk_getFileName(const char *path, char *out, int32_t size);

// ---- Drawing, links, comments, search ------------------------------------------------------------
QMX_Status htk_setFgColor(HtmlPageInfo *page, uint32_t colour);
QMX_Status htk_setBgColor(HtmlPageInfo *page, uint32_t colour);
QMX_Status htk_setHyperLinkColor(HtmlPageInfo *page, uint32_t colour);
QMX_Status htk_setHighlightFgColor(HtmlPageInfo *page, uint32_t colour);
QMX_Status htk_setHighlightBgColor(HtmlPageInfo *page, uint32_t colour);
QMX_Status htk_drawPage(HtmlPageInfo *page, GrContext *gc, const int32_t *origin, const int32_t *end, int32_t mode);
int htk_isElementInView(const int32_t *rect, const HtmlLayoutElement *element);
void htk_getPosOnGc(const HtmlMargins *m, const HtmlLayoutElement *element, int32_t *out);
int Is_Higlightable_Index(const HtmlPageInfo *page, int32_t n);
QMX_Status htk_activateHyperLink(HtmlPageInfo *page, int32_t mode, HtmlLinkResult *out);
QMX_Status htk_deactivateHyperLink(HtmlPageInfo *page);
QMX_Status htk_getHyperLinkAtPos(HtmlPageInfo *page, const int32_t *point, HtmlLinkResult *out);
QMX_Status htk_getCommentText(HtmlPageInfo *page, int32_t n, char *buffer, int32_t size);
int htk_commentMatching(char *text, const char *name);
QMX_Status htk_getCommentPos(HtmlPageInfo *page, int32_t mode, const char *name, int32_t *position);
QMX_Status htk_searchString(HtmlPageInfo *page, int32_t mode, const char *text, int32_t *position);
QMX_Status htk_getCurrentPos(HtmlPageInfo *page, int32_t *out);
QMX_Status htk_getDimension(HtmlPageInfo *page, int32_t *out);
uint8_t *htk_getImageMemory(int32_t width, int32_t height);
void htk_resetImageBuffer(void);

// Installs the plotter's chart fonts in six font slots from `firstSlot` on and
// makes them the fonts of levels 1 (smallest) to 6, every style.
QMX_Status htk_useChartFonts(int32_t firstSlot);
