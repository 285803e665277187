// The page model: one parsed pilot-book page as a flat list of elements
// (runs of text with a format word, line breaks, links and bookmarks,
// images, comments, the title) over two growing byte pools, filled by the
// parser's callbacks, with a cursor and accessors for the page toolkit.
//
//   ht_initHTML();                       // once, at toolkit start
//   HTContext page; ht_initHTContext(&page);
//   ht_parseFile("FILE:///mnt/CF/Pilot/bay.htm", &page);
//   for (ht_gotoFirstElement(&page); ...; ht_gotoNextElement(&page)) ...
//   ht_resetHTContext(&page);
//
// Bounds: the URL field keeps 255 characters (a longer URL is refused); the
// model stops growing at HT_MAX_ELEMENTS elements and HT_MAX_POOL bytes per
// pool, dropping the rest of a huge page (what was read still shows).
#pragma once

#include <cstdint>

constexpr int HT_URL_SIZE = 256;
constexpr int HT_FORMAT_STACK = 75;
constexpr int32_t HT_MAX_ELEMENTS = 60000;
constexpr int32_t HT_MAX_POOL = 4 * 1024 * 1024;

typedef uint32_t HtmlFormatWord;

// Format word bits.
constexpr HtmlFormatWord HT_LEVEL_MASK = 0xFF;
constexpr HtmlFormatWord HT_COMMENT = 1u << 18;
constexpr HtmlFormatWord HT_STRIKE = 1u << 19;
constexpr HtmlFormatWord HT_PRE = 1u << 20;
constexpr HtmlFormatWord HT_NOT_DISPLAYABLE = 1u << 21;
constexpr HtmlFormatWord HT_LINE_BREAK = 1u << 22;
constexpr HtmlFormatWord HT_IMAGE = 1u << 23;
constexpr HtmlFormatWord HT_BOOKMARK = 1u << 24;
constexpr HtmlFormatWord HT_HYPERLINK = 1u << 25;
constexpr HtmlFormatWord HT_TITLE = 1u << 26;
constexpr HtmlFormatWord HT_UNDERLINE = 1u << 27;
constexpr HtmlFormatWord HT_ITALIC = 1u << 28;
constexpr HtmlFormatWord HT_BOLD = 1u << 29;
constexpr HtmlFormatWord HT_ALIGN_MASK = 0xC0000000u;
constexpr HtmlFormatWord HT_ALIGN_CENTER = 0xC0000000u;
constexpr HtmlFormatWord HT_ALIGN_LEFT = 0x80000000u;
constexpr HtmlFormatWord HT_ALIGN_RIGHT = 0x40000000u;

constexpr HtmlFormatWord HT_BREAK_WORD = 0x00600000u;
constexpr HtmlFormatWord HT_COMMENT_WORD = 0x00240000u;
constexpr HtmlFormatWord HT_TITLE_WORD = 0x04200000u;
constexpr uint32_t HT_EXTRA_HREF = 0x20;
constexpr uint32_t HT_EXTRA_NAME = 0x100;

struct HTAttribRecord {
  int32_t offset;  // in the link pool
  int32_t length;
};

struct HTElement {
  HtmlFormatWord format;
  uintptr_t data;  // a pool offset, or an HTAttribRecord array
  uint32_t extra;
};

struct HTPool {
  char *buffer;
  int32_t size;
  int32_t used;
};

struct HTContext {
  char url[HT_URL_SIZE];
  HTPool text;
  HTElement *elements;
  int32_t capacity;
  int32_t count;
  int32_t current;
  HTPool links;
  int32_t formatStack[HT_FORMAT_STACK + 1];  // [0] is the count
  HtmlFormatWord format;
  uint32_t parseFlags;
};

void ht_initHTML(void);
void ht_initHTContext(HTContext *ctx);
void ht_resetHTContext(HTContext *ctx);
// Empties the model for the next page but keeps its element table and pools,
// so that loading pages one after another does not free and regrow them.
void ht_clearHTContext(HTContext *ctx);
int ht_parseFile(const char *url, HTContext *ctx);

int ht_gotoFirstElement(HTContext *ctx);
int ht_gotoNextElement(HTContext *ctx);
int ht_gotoPrevElement(HTContext *ctx);
int ht_gotoLastElement(HTContext *ctx);
int32_t ht_getCurrentElementIndex(HTContext *ctx);
HtmlFormatWord ht_getCurrentElement(HTContext *ctx);
const char *ht_getCurrentElementText(HTContext *ctx);
int32_t ht_getCurrentElementTextLen(HTContext *ctx);
const char *ht_getCurrentElementHLink(HTContext *ctx);
int32_t ht_getCurrentElementHLinkLen(HTContext *ctx);
const char *ht_getCurrentElementBMark(HTContext *ctx);
int32_t ht_getCurrentElementBmarkLen(HTContext *ctx);
const char *ht_getCurrentURL(HTContext *ctx);
const char *ht_getCurrentElementAttribTxt(HTContext *ctx, int n);
int32_t ht_getCurrentElementAttribTxtLen(HTContext *ctx, int n);
const char *ht_getCurrentImageSrcTxt(HTContext *ctx);
int32_t ht_getCurrentImageSrcTxtLen(HTContext *ctx);
const char *ht_getCurrentImageAltTxt(HTContext *ctx);
int32_t ht_getCurrentImageAltTxtLen(HTContext *ctx);
void ht_getCurrentImageDim(HTContext *ctx, int32_t *width, int32_t *height);

int ht_isDisplayableElement(HtmlFormatWord f);
int ht_isPreFormattedText(HtmlFormatWord f);
int ht_isImageElement(HtmlFormatWord f);
int ht_isLineBreak(HtmlFormatWord f);
int ht_isFontBold(HtmlFormatWord f);
int ht_isFontItalic(HtmlFormatWord f);
int ht_isUnderLine(HtmlFormatWord f);
int ht_isStrikeThrough(HtmlFormatWord f);
int ht_isHyperLink(HtmlFormatWord f);
int ht_isComment(HtmlFormatWord f);
HtmlFormatWord ht_getFontAlignment(HtmlFormatWord f);
int ht_getFontLevel(HtmlFormatWord f);
void ht_setCurrentFormatAlignment(HTContext *ctx, HtmlFormatWord alignment);

void ht_initFormatStack(int32_t *stack);
int ht_formatStackPUSH(int32_t *stack, int level, int tag);
int ht_formatStackPOP(int32_t *stack, int *level, int tag);
int ht_formatStackPEEK(int32_t *stack, int *level);
int ht_isHeader(int tag);
