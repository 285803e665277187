// The page model.
#include "portguide/page/ht_model.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "portguide/html/html.h"
#include "portguide/html/htext.h"
#include "portguide/loader/page_loader.h"

namespace {

// Starting sizes only: bytes for the two pools, entries for the element table. They grow on
// demand, and ht_clearHTContext keeps the grown sizes for the next page.
constexpr int32_t kTextPool = 12000;
constexpr int32_t kLinkPool = 3000;
constexpr int32_t kElements = 2000;
// FLAG_TITLE_STORED outlives the closing tag and is cleared only by ht_parseFile, so a page gets
// at most one title element however many TITLE tags it has.
constexpr uint32_t FLAG_TITLE = 1, FLAG_TITLE_STORED = 2, FLAG_PRE = 4;
// Marks a format stack entry pushed by a heading. It lies above the low byte that holds the level,
// so & 0xFF still reads the level alone.
constexpr int HEADING = 0x200;
constexpr int kDimensionText = 50;  // characters of a WIDTH or HEIGHT read
// Stored as the target when an A tag's HREF or NAME comes without a value.
const char kNotFound[] = "FILE-NOT-FOUND.htm";

// Set by terminate_handler, read by ht_parseFile to learn who deletes the request. One flag serves
// every context, so loads must not overlap.
bool terminated = false;

// An existing pool is kept with its size and fill, which lets ht_parseFile call this for every
// page.
bool CreatePool(HTPool *pool, int32_t size)
{
  if (pool->buffer != nullptr) return true;
  pool->buffer = static_cast<char *>(std::calloc(static_cast<size_t>(size), 1));
  if (pool->buffer == nullptr) return false;
  pool->size = size;
  pool->used = 0;
  return true;
}

void FreePool(HTPool *pool)
{
  std::free(pool->buffer);
  *pool = HTPool{};
}

// The end of the run of bytes above 0x1F from `from` on: eight at a time
// while none of them is a control, then byte by byte.
int32_t PrintableEnd(const char *bytes, int32_t from, int32_t n)
{
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  while (from + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, bytes + from, sizeof word);
    // A byte below 0x20 borrows into its top bit: 0x0A - 0x20 gives 0xEA, while 0x41 - 0x20 gives
    // 0x21. ~word leaves out bytes from 0x80 up, whose top bit is set already, so they count as
    // text.
    if (((word - kOnes * 0x20) & ~word & kHighs) != 0) break;  // some byte below 0x20
    from += 8;
  }
  while (from<n &&static_cast<unsigned char>(bytes[from])> 0x1F) from++;
  return from;
}

// Stores the bytes (runs of 0x00-0x1F as one blank, or dropped inside PRE);
// the offset, or -1 when the pool cannot take them. *stored: the count kept.
int32_t PoolAdd(HTPool *pool, const char *bytes, int32_t n, bool dropControls, int32_t *stored)
{
  *stored = 0;
  if (pool->buffer == nullptr || n < 0) return -1;
  // With >= at least one byte stays unused after the new text. Half as much again covers a small
  // shortfall: size 12000, used 11990 and n 20 give 18000. A large one is added on top: used 11000
  // and n 10000 fall short by 9000, not less than 6000, and give 27000.
  if (static_cast<int64_t>(pool->used) + n >= pool->size) {
    int64_t shortfall = static_cast<int64_t>(pool->used) + n - pool->size;
    int64_t grown = static_cast<int64_t>(pool->size) * 3 / 2;
    if (shortfall >= pool->size / 2) grown += shortfall;
    if (grown > HT_MAX_POOL) return -1;  // a huge page stops growing here
    // The buffer may move, which is why elements and records hold pool offsets and not pointers.
    // If this fails, the old buffer and its text stay valid.
    char *buffer = static_cast<char *>(std::realloc(pool->buffer, static_cast<size_t>(grown)));
    if (buffer == nullptr) return -1;
    std::memset(buffer + pool->size, 0, static_cast<size_t>(grown - pool->size));
    pool->buffer = buffer;
    pool->size = static_cast<int32_t>(grown);
  }
  int32_t offset = pool->used;
  char *out = pool->buffer + offset;
  int32_t i = 0;
  while (i < n) {
    // A run of printable bytes is copied in one step.
    int32_t start = i;
    i = PrintableEnd(bytes, i, n);
    std::memcpy(out + *stored, bytes + start, static_cast<size_t>(i - start));
    *stored += i - start;
    if (i == n) break;
    while (i < n && static_cast<unsigned char>(bytes[i]) <= 0x1F) i++;
    // One or more controls become at most one byte, so the result fits in the n bytes reserved
    // above. "tide\r\n\r\nlow" is kept as "tide low", or as "tidelow" with dropControls.
    if (!dropControls) out[(*stored)++] = ' ';
  }
  pool->used += *stored;
  return offset;
}

// The next free entry, cleared, or null when there is no table or it may not grow. The pointer
// holds only until the next call, since growing may move the table.
HTElement *NewElement(HTContext *ctx)
{
  if (ctx->elements == nullptr) return nullptr;
  if (ctx->current >= ctx->capacity) {
    int32_t grown = ctx->capacity * 3 / 2;
    // From 2000 entries the steps lead up to 51255; the next, 76882, is past HT_MAX_ELEMENTS and
    // is refused. The second test catches a capacity too small to grow by half, such as 1.
    if (grown > HT_MAX_ELEMENTS || grown <= ctx->capacity) return nullptr;
    HTElement *table =
        static_cast<HTElement *>(std::realloc(ctx->elements, static_cast<size_t>(grown) * sizeof(HTElement)));
    if (table == nullptr) return nullptr;
    std::memset(table + ctx->capacity, 0, static_cast<size_t>(grown - ctx->capacity) * sizeof(HTElement));
    ctx->elements = table;
    ctx->capacity = grown;
  }
  // A slot reused after ht_clearHTContext still holds its old extra, and AddBreak sets the format
  // alone, so the entry is wiped here.
  HTElement *e = &ctx->elements[ctx->current++];
  *e = HTElement{};
  return e;
}

// The bytes go into the pool first, then an element refers to them. With n = 0 the element is
// still made, with empty text.
void AddText(HTContext *ctx, const char *bytes, int32_t n, bool pre)
{
  int32_t stored;
  int32_t offset = PoolAdd(&ctx->text, bytes, n, pre, &stored);
  if (offset < 0) return;
  HTElement *e = NewElement(ctx);
  if (e == nullptr) return;
  e->format = ctx->format;
  e->data = static_cast<uintptr_t>(offset);
  e->extra = static_cast<uint32_t>(stored);
}

void AddBreak(HTContext *ctx)
{
  if (HTElement *e = NewElement(ctx)) e->format = HT_BREAK_WORD;
}

// An element with attribute records of the given values (null: not stored).
void AddRecords(HTContext *ctx, HtmlFormatWord format, const char *const *values, int count, uint32_t extraBits[],
                uint32_t extra)
{
  // calloc of nothing may return null, which would look like lack of memory, so an image without
  // attributes still gets one record.
  HTAttribRecord *records =
      static_cast<HTAttribRecord *>(std::calloc(static_cast<size_t>(count > 0 ? count : 1), sizeof(HTAttribRecord)));
  if (records == nullptr) return;
  for (int i = 0; i < count; i++) {
    int32_t stored;
    int32_t n = static_cast<int32_t>(std::strlen(values[i]));
    int32_t offset = PoolAdd(&ctx->links, values[i], n, false, &stored);
    if (offset < 0) {
      std::free(records);
      return;
    }
    records[i] = {offset, stored};
  }
  // The element is made last, once every value is stored, so it cannot point to a half-filled
  // array. From then on it owns the array, and ClearElements frees it.
  HTElement *e = NewElement(ctx);
  if (e == nullptr) {
    std::free(records);
    return;
  }
  e->format = format;
  e->data = reinterpret_cast<uintptr_t>(records);
  e->extra = extra;
  (void)extraBits;
}

// Tells whether data is an allocated array or a pool offset, and so what ClearElements may free. A
// comment's extra is its length: one of 32 bytes has 0x20, the same as HT_EXTRA_HREF, so comments
// are ruled out by their format.
bool HasRecords(const HTElement *e)
{
  return e->format == HT_TITLE_WORD || (e->format & (HT_IMAGE | HT_NOT_DISPLAYABLE)) == HT_IMAGE ||
         ((e->format & HT_NOT_DISPLAYABLE) != 0 && (e->extra == HT_EXTRA_HREF || e->extra == HT_EXTRA_NAME) &&
          e->format != HT_BREAK_WORD && e->format != HT_COMMENT_WORD);
}

void SetLevel(HTContext *ctx, int level)
{
  ctx->format = (ctx->format & ~HT_LEVEL_MASK) | (static_cast<uint32_t>(level) & HT_LEVEL_MASK);
}

int Level(HTContext *ctx) { return static_cast<int>(ctx->format & HT_LEVEL_MASK); }

// Brings the list's end to two breaks without piling them up: after text it adds two, after a
// single break one, after two none. P calls it at its start and its end, so neighbouring
// paragraphs share one gap.
void ParagraphEnd(HTContext *ctx)
{
  int32_t n = ctx->current;
  bool last = n >= 1 && ctx->elements[n - 1].format == HT_BREAK_WORD;
  bool secondLast = n >= 2 && ctx->elements[n - 2].format == HT_BREAK_WORD;
  if (last && secondLast) return;
  AddBreak(ctx);
  if (!last) AddBreak(ctx);
}

// A line feed standing alone between two tags (pages with LF line ends) is
// the blank between the words on either side: one space after the text or
// image before it, unless that text already ends in one. After a break, or
// at the top of the page, it is nothing. The look back passes at most a few
// links, bookmarks and comments, so a page of nothing else stays linear.
void AddLoneBlank(HTContext *ctx)
{
  constexpr int32_t kLookBack = 16;
  for (int32_t i = ctx->current - 1; i >= 0 && i >= ctx->current - kLookBack; i--) {
    const HTElement *e = &ctx->elements[i];
    if (e->format == HT_BREAK_WORD) return;
    if (!ht_isDisplayableElement(e->format)) continue;  // links, bookmarks, comments, the title
    // The image test comes first because an image's data is a pointer and its extra a bit mask.
    // extra > 0 keeps an empty run, as PRE can leave, from reading the byte before it.
    if (!(e->format & HT_IMAGE) && e->extra > 0 && ctx->text.buffer[e->data + e->extra - 1] == ' ') return;
    AddText(ctx, " ", 1, false);
    return;
  }
}

// ---- Callbacks ----------------------------------------------------------------------------------

void CbAddText(void *context, const char *text, int n)
{
  HTContext *ctx = static_cast<HTContext *>(context);
  if (ctx == nullptr || n <= 0) return;
  if (ctx->parseFlags & FLAG_TITLE) {
    // A line feed alone, the gap after the word before the tag, is no title.
    if ((ctx->parseFlags & FLAG_TITLE_STORED) || (n == 1 && static_cast<unsigned char>(text[0]) <= 0x1F)) return;
    ctx->parseFlags |= FLAG_TITLE_STORED;
    // AddRecords measures its values with strlen, while this text comes with a count, so it needs
    // a terminated copy.
    std::string title(text, static_cast<size_t>(n));
    const char *values[1] = {title.c_str()};
    AddRecords(ctx, HT_TITLE_WORD, values, 1, nullptr, 0);
    return;
  }
  // PRE text is cut at its line feeds: "a\n\nb" gives text, break, empty text, break, text. A line
  // feed at the very start gives only the break. AddText drops other controls here, tabs included.
  if (ctx->parseFlags & FLAG_PRE) {
    int start = 0;
    for (int i = 0; i < n; i++) {
      if (text[i] != '\n') continue;
      if (i > 0) AddText(ctx, text + start, i - start, true);
      AddBreak(ctx);
      start = i + 1;
    }
    AddText(ctx, text + start, n - start, true);  // what follows the last line feed, even nothing
    return;
  }
  if (n == 1 && static_cast<unsigned char>(text[0]) <= 0x1F) {
    AddLoneBlank(ctx);
    return;
  }
  AddText(ctx, text, n, false);
}

// Puts the entity back as page text: & and the first n - 1 characters of name. n = 4 keeps three
// of them; n = 1 leaves the & alone.
void CbUnparsedEntity(void *context, const char *name, int n)
{
  HTContext *ctx = static_cast<HTContext *>(context);
  if (ctx == nullptr || n < 1) return;
  std::string text = "&" + std::string(name, static_cast<size_t>(n - 1));
  AddText(ctx, text.data(), static_cast<int32_t>(text.size()), false);
}

// Makes a comment element of a section starting with !-- and ignores the rest. Three bytes are
// left off at each end, so n = 12 keeps six. The text goes to the link pool, apart from the page's
// words.
void CbUnparsedBegin(void *context, const char *text, int n)
{
  HTContext *ctx = static_cast<HTContext *>(context);
  if (ctx == nullptr || n <= 6 || std::strncmp(text, "!--", 3) != 0) return;
  int32_t stored;
  int32_t offset = PoolAdd(&ctx->links, text + 3, n - 6, false, &stored);
  if (offset < 0) return;
  HTElement *e = NewElement(ctx);
  if (e == nullptr) return;
  e->format = HT_COMMENT_WORD;
  e->data = static_cast<uintptr_t>(offset);
  e->extra = static_cast<uint32_t>(stored);
}

void CbUnparsedEnd(void *, const char *, int) {}
void CbFoundLink(void *, int, int, HTChildAnchor *, const bool *, const char **) {}

// A value present without text counts as absent.
const char *Value(const bool *present, const char **value, int n)
{
  return present[n] && value[n] != nullptr ? value[n] : nullptr;
}

// Style tags change ctx->format, which AddText copies into each text element that follows, so a
// style holds until CbEnd takes it back. Breaks, links and images add elements of their own.
void CbBegin(void *context, int tag, const bool *present, const char **value)
{
  HTContext *ctx = static_cast<HTContext *>(context);
  if (ctx == nullptr) return;
  switch (tag) {
  case HTML_A: {
    uint32_t extra;
    const char *v;
    // HREF wins over NAME when a tag has both. present is tested rather than Value, so an HREF
    // without text still makes a link. The element is an undisplayed marker ahead of the text it
    // covers; that text carries the flag through ctx->format.
    if (present[HTML_A_HREF]) {
      ctx->format |= HT_HYPERLINK;
      extra = HT_EXTRA_HREF;
      v = value[HTML_A_HREF];
    } else if (present[HTML_A_NAME]) {
      ctx->format |= HT_BOOKMARK;
      extra = HT_EXTRA_NAME;
      v = value[HTML_A_NAME];
    } else {
      break;
    }
    const char *values[1] = {v != nullptr ? v : kNotFound};
    AddRecords(ctx, ctx->format | HT_NOT_DISPLAYABLE, values, 1, nullptr, extra);
    break;
  }
  case HTML_B: ctx->format |= HT_BOLD; break;
  case 10:  // BIG
    if (Level(ctx) <= 5) SetLevel(ctx, Level(ctx) + 1);
    break;
  case HTML_BR: AddBreak(ctx); break;
  case HTML_CENTER:
    AddBreak(ctx);
    ht_setCurrentFormatAlignment(ctx, HT_ALIGN_CENTER);
    break;
  case HTML_FONT: {
    const char *size = Value(present, value, HTML_FONT_SIZE);
    if (size == nullptr) break;
    const char *p = size;
    while (*p == ' ') p++;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    if (!std::isdigit(static_cast<unsigned char>(*p))) break;  // not a number: the level stays
    // The limit of 1000 ends the loop before a long row of digits can overflow. Size 4 gives level
    // 4, 9 gives 6 and 0 gives 1.
    unsigned long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && n < 1000) n = n * 10 + static_cast<unsigned>(*p++ - '0');
    int level = negative ? 6 : n == 0 ? 1 : n >= 6 ? 6 : static_cast<int>(n);
    ht_formatStackPUSH(ctx->formatStack, level, tag);
    SetLevel(ctx, level);
    break;
  }
  case HTML_H1:
  case HTML_H2:
  case HTML_H3:
  case HTML_H4:
  case HTML_H5:
  case HTML_H6:
    AddBreak(ctx);
    // The level falls as the tag number rises, so this depends on the numbering of the heading
    // tags, as the range test in ht_isHeader does.
    ht_formatStackPUSH(ctx->formatStack, 40 - tag, tag);
    SetLevel(ctx, 40 - tag);
    break;
  case HTML_I: ctx->format |= HT_ITALIC; break;
  case HTML_IMG: {
    const char *values[MAX_ATTRIBUTES];
    int count = 0;
    uint32_t extra = 0;
    const HTTag *img = SGML_findTag(HTML_dtd(), HTML_IMG);
    // Values are packed without gaps in attribute order, and bit i of extra says that attribute i
    // is among them. Record counts those bits to find a value again, so the two must change
    // together.
    for (int i = 0; i < img->number_of_attributes; i++) {
      const char *v = Value(present, value, i);
      if (v == nullptr) continue;
      values[count++] = v;
      extra |= 1u << i;
    }
    AddRecords(ctx, ctx->format | HT_IMAGE, values, count, nullptr, extra);
    break;
  }
  case HTML_P: {
    // A missing or unknown ALIGN leaves the alignment as it is.
    if (const char *align = Value(present, value, HTML_P_ALIGN)) {
      if (strcasecomp(align, "CENTER") == 0)
        ht_setCurrentFormatAlignment(ctx, HT_ALIGN_CENTER);
      else if (strcasecomp(align, "LEFT") == 0 || strcasecomp(align, "JUSTIFY") == 0)
        ht_setCurrentFormatAlignment(ctx, HT_ALIGN_LEFT);
      else if (strcasecomp(align, "RIGHT") == 0)
        ht_setCurrentFormatAlignment(ctx, HT_ALIGN_RIGHT);
    }
    ParagraphEnd(ctx);
    break;
  }
  case HTML_PRE:
    ctx->format |= HT_PRE;
    ctx->parseFlags |= FLAG_PRE;
    break;
  case 72:  // SMALL
    if (Level(ctx) > 1) SetLevel(ctx, Level(ctx) - 1);
    break;
  case 74: ctx->format |= HT_STRIKE; break;  // STRIKE
  case HTML_TITLE: ctx->parseFlags |= FLAG_TITLE; break;
  case HTML_U: ctx->format |= HT_UNDERLINE; break;
  default: break;
  }
}

// Flags are cleared outright and not counted, so the first closing B ends bold even if two were
// opened.
void CbEnd(void *context, int tag)
{
  HTContext *ctx = static_cast<HTContext *>(context);
  if (ctx == nullptr) return;
  switch (tag) {
  case HTML_A: ctx->format &= ~(HT_BOOKMARK | HT_HYPERLINK); break;
  case HTML_B: ctx->format &= ~HT_BOLD; break;
  case 10: SetLevel(ctx, Level(ctx) - 1); break;  // BIG
  case HTML_BR: AddBreak(ctx); break;
  case HTML_CENTER:
    AddBreak(ctx);
    ht_setCurrentFormatAlignment(ctx, HT_ALIGN_LEFT);
    break;
  case HTML_FONT: {
    int level = 3;
    if (!ht_formatStackPOP(ctx->formatStack, &level, tag)) ht_formatStackPEEK(ctx->formatStack, &level);
    SetLevel(ctx, level);
    break;
  }
  case HTML_H1:
  case HTML_H2:
  case HTML_H3:
  case HTML_H4:
  case HTML_H5:
  case HTML_H6: {
    AddBreak(ctx);
    int level = 3;
    // The pop removes the nearest heading entry, and the peek then reads what is left on top,
    // overwriting the popped level. With only the base entry beneath the heading, the level
    // returns to 3.
    ht_formatStackPOP(ctx->formatStack, &level, tag);
    ht_formatStackPEEK(ctx->formatStack, &level);
    SetLevel(ctx, level);
    break;
  }
  case HTML_I: ctx->format &= ~HT_ITALIC; break;
  case HTML_P:
    ht_setCurrentFormatAlignment(ctx, HT_ALIGN_LEFT);
    ParagraphEnd(ctx);
    break;
  case HTML_PRE:
    ctx->format &= ~HT_PRE;
    ctx->parseFlags &= ~FLAG_PRE;
    break;
  case 72: SetLevel(ctx, Level(ctx) + 1); break;  // SMALL
  case 74: ctx->format &= ~HT_STRIKE; break;
  case HTML_TITLE: ctx->parseFlags &= ~FLAG_TITLE; break;
  case HTML_U: ctx->format &= ~HT_UNDERLINE; break;
  default: break;
  }
}

// Deletes the finished request and the anchors, and says so through terminated, so that
// ht_parseFile does not delete them again.
int terminate_handler(HTRequest *request, HTResponse *, void *, int)
{
  terminated = true;
  HTRequest_delete(request);
  HTAnchor_deleteAll(nullptr);
  return 1;
}

// Null when the cursor is not on an element. The bound is count, which ht_parseFile sets only
// after the load, so an emptied model shows nothing while it is being filled.
HTElement *Current(HTContext *ctx)
{
  if (ctx == nullptr || ctx->elements == nullptr || ctx->current < 0 || ctx->current >= ctx->count) return nullptr;
  return &ctx->elements[ctx->current];
}

// Finds attribute n by counting the bits of extra below it: with attributes 1 and 4 stored extra
// is 0x12, and for n = 4 one lower bit is set, so k is 1. n above 31 is refused because the shift
// would be undefined.
const HTAttribRecord *Record(HTContext *ctx, int n)
{
  HTElement *e = Current(ctx);
  if (e == nullptr || n < 0 || n > 31 || !(e->extra & (1u << n)) || !HasRecords(e)) return nullptr;
  int k = __builtin_popcount(e->extra & ((1u << n) - 1));
  if (!(e->format & HT_IMAGE)) k = 0;  // links and bookmarks hold one record
  return reinterpret_cast<const HTAttribRecord *>(e->data) + k;
}

// The elements' attribute records freed and every counted element cleared.
void ClearElements(HTContext *ctx)
{
  for (int32_t i = 0; ctx->elements != nullptr && i < ctx->count; i++) {
    HTElement *e = &ctx->elements[i];
    if (HasRecords(e)) std::free(reinterpret_cast<void *>(e->data));
    // Format 0 makes HasRecords false, so clearing twice does not free an array twice.
    e->format = 0;
    e->data = 0;
  }
}

}  // namespace

// ---- Set-up and loading ---------------------------------------------------------------------------

void ht_initHTML(void)
{
  // The toolkit's loader starts afresh: filters and callbacks that an
  // earlier start, or another user of the loader, left behind would run on
  // the toolkit's requests too (two filters deleting the same request).
  if (HTLib_isInitialized()) HTProfile_delete();
  HTProfile_newHTMLNoCacheClient("ShowTags", "1.0");
  // HT_ALL runs the handler whatever the result, and it goes last because it deletes the request
  // that earlier filters still use.
  HTNet_addAfter(terminate_handler, nullptr, nullptr, HT_ALL, HT_FILTER_LAST);
  HText_registerTextCallback(CbAddText);
  HText_registerElementCallback(CbBegin, CbEnd);
  HText_registerUnparsedElementCallback(CbUnparsedBegin, CbUnparsedEnd);
  HText_registerUnparsedEntityCallback(CbUnparsedEntity);
  HText_registerLinkCallback(CbFoundLink);
  HText_unregisterBuildCallback();
}

// For a new context only: pointers are dropped, not freed, so a used one goes through
// ht_resetHTContext. The URL, format and stack are left for ht_parseFile to fill.
void ht_initHTContext(HTContext *ctx)
{
  if (ctx == nullptr) return;
  ctx->text = HTPool{};
  ctx->links = HTPool{};
  ctx->elements = nullptr;
  ctx->capacity = ctx->count = ctx->current = 0;
}

// Needs an initialised context, and leaves it ready for another load. The records are freed before
// the table, which holds the only pointers to them.
void ht_resetHTContext(HTContext *ctx)
{
  if (ctx == nullptr) return;
  ClearElements(ctx);
  std::free(ctx->elements);
  FreePool(&ctx->text);
  FreePool(&ctx->links);
  ht_initHTContext(ctx);
}

void ht_clearHTContext(HTContext *ctx)
{
  if (ctx == nullptr) return;
  ClearElements(ctx);
  ctx->count = ctx->current = 0;
  // The old bytes stay in the pools, so a text's end is known by its length, not by a zero byte.
  ctx->text.used = 0;
  ctx->links.used = 0;
}

// Returns 0 for a null argument, a URL too long or not parsed, or lack of memory. A page that
// could not be loaded still returns 1, so the caller has to look at the elements. Elements are
// added from ctx->current on, so a used model must first be emptied with ht_clearHTContext.
int ht_parseFile(const char *url, HTContext *ctx)
{
  if (url == nullptr || ctx == nullptr || std::strlen(url) >= HT_URL_SIZE) return 0;
  char *parsed = HTParse(url, "", PARSE_ALL);
  if (parsed == nullptr) return 0;
  ctx->parseFlags = 0;
  // Level 3 matches the base entry of the format stack.
  ctx->format = HT_ALIGN_LEFT | 3;
  ht_initFormatStack(ctx->formatStack);
  if (!CreatePool(&ctx->links, kLinkPool) || !CreatePool(&ctx->text, kTextPool)) {
    HTMemory_free(parsed);
    return 0;
  }
  if (ctx->elements == nullptr) {
    ctx->elements = static_cast<HTElement *>(std::calloc(kElements, sizeof(HTElement)));
    if (ctx->elements == nullptr) {
      HTMemory_free(parsed);
      return 0;
    }
    ctx->capacity = kElements;
    ctx->current = 0;
  }
  std::strcpy(ctx->url, url);
  HTRequest *request = HTRequest_new();
  HTAnchor *anchor = HTAnchor_findAddress(parsed);
  HTMemory_free(parsed);
  HTRequest_setAppContext(request, ctx);
  terminated = false;
  int started = HTLoadAnchor(anchor, request);
  // A load that ended without its after-filters (no protocol for the address,
  // or a link to another host) leaves the request and the anchors to us.
  if (started == 0 || !terminated) {
    HTRequest_delete(request);
    HTAnchor_deleteAll(nullptr);
  }
  // During the load current counted the elements added; now it becomes the cursor.
  ctx->count = ctx->current;
  ctx->current = 0;
  return 1;
}

// ---- Cursor and accessors -----------------------------------------------------------------------------

int ht_gotoFirstElement(HTContext *ctx)
{
  if (ctx == nullptr || ctx->elements == nullptr) return 0;
  // This succeeds on an empty page too; ht_getCurrentElementIndex then gives -1.
  ctx->current = 0;
  return 1;
}

// At the last element the cursor stays put and 0 comes back, so a walk must end on the return
// value.
int ht_gotoNextElement(HTContext *ctx)
{
  if (ctx == nullptr || ctx->elements == nullptr || ctx->current + 1 >= ctx->count) return 0;
  ctx->current++;
  return 1;
}

int ht_gotoPrevElement(HTContext *ctx)
{
  if (ctx == nullptr || ctx->elements == nullptr || ctx->current - 1 < 0 || ctx->current - 1 >= ctx->count) return 0;
  ctx->current--;
  return 1;
}

int ht_gotoLastElement(HTContext *ctx)
{
  if (ctx == nullptr || ctx->elements == nullptr || ctx->count <= 0) return 0;
  ctx->current = ctx->count - 1;
  return 1;
}

int32_t ht_getCurrentElementIndex(HTContext *ctx) { return Current(ctx) != nullptr ? ctx->current : -1; }

HtmlFormatWord ht_getCurrentElement(HTContext *ctx)
{
  HTElement *e = Current(ctx);
  return e != nullptr ? e->format : 0;
}

// The text is not zero-terminated and the next run may follow directly, so read it with
// ht_getCurrentElementTextLen. Breaks, links, bookmarks, images and the title give null. The
// pointer does not outlast a reset or a later load.
const char *ht_getCurrentElementText(HTContext *ctx)
{
  HTElement *e = Current(ctx);
  if (e == nullptr || e->format == 0 || HasRecords(e) || e->format == HT_BREAK_WORD) return nullptr;
  if (e->format == HT_COMMENT_WORD) return ctx->links.buffer + e->data;
  return ctx->text.buffer + e->data;
}

int32_t ht_getCurrentElementTextLen(HTContext *ctx)
{
  HTElement *e = Current(ctx);
  // A text that is not null proves that e is not null, so e is read only after this test.
  if (ht_getCurrentElementText(ctx) == nullptr) return 0;
  return static_cast<int32_t>(e->extra);
}

const char *ht_getCurrentElementHLink(HTContext *ctx)
{
  HTElement *e = Current(ctx);
  // An image's extra is a bit mask and may happen to equal HT_EXTRA_HREF, so images are ruled out
  // by format.
  if (e == nullptr || e->extra != HT_EXTRA_HREF || !HasRecords(e) || (e->format & HT_IMAGE)) return nullptr;
  const HTAttribRecord *r = reinterpret_cast<const HTAttribRecord *>(e->data);
  return ctx->links.buffer + r->offset;
}

int32_t ht_getCurrentElementHLinkLen(HTContext *ctx)
{
  if (ht_getCurrentElementHLink(ctx) == nullptr) return 0;
  return reinterpret_cast<const HTAttribRecord *>(Current(ctx)->data)->length;
}

const char *ht_getCurrentElementBMark(HTContext *ctx)
{
  HTElement *e = Current(ctx);
  if (e == nullptr || e->extra != HT_EXTRA_NAME || !HasRecords(e) || (e->format & HT_IMAGE)) return nullptr;
  const HTAttribRecord *r = reinterpret_cast<const HTAttribRecord *>(e->data);
  return ctx->links.buffer + r->offset;
}

int32_t ht_getCurrentElementBmarkLen(HTContext *ctx)
{
  if (ht_getCurrentElementBMark(ctx) == nullptr) return 0;
  return reinterpret_cast<const HTAttribRecord *>(Current(ctx)->data)->length;
}

const char *ht_getCurrentURL(HTContext *ctx) { return ctx != nullptr ? ctx->url : nullptr; }

const char *ht_getCurrentElementAttribTxt(HTContext *ctx, int n)
{
  const HTAttribRecord *r = Record(ctx, n);
  return r != nullptr ? ctx->links.buffer + r->offset : nullptr;
}

// -1 means the attribute is missing, 0 that it is there with empty text.
int32_t ht_getCurrentElementAttribTxtLen(HTContext *ctx, int n)
{
  const HTAttribRecord *r = Record(ctx, n);
  return r != nullptr ? r->length : -1;
}

const char *ht_getCurrentImageSrcTxt(HTContext *ctx) { return ht_getCurrentElementAttribTxt(ctx, HTML_IMG_SRC); }
int32_t ht_getCurrentImageSrcTxtLen(HTContext *ctx) { return ht_getCurrentElementAttribTxtLen(ctx, HTML_IMG_SRC); }
const char *ht_getCurrentImageAltTxt(HTContext *ctx) { return ht_getCurrentElementAttribTxt(ctx, HTML_IMG_ALT); }
int32_t ht_getCurrentImageAltTxtLen(HTContext *ctx) { return ht_getCurrentElementAttribTxtLen(ctx, HTML_IMG_ALT); }

// Gives -1 for a missing or empty size and 0 for one that is not all digits, such as "50%"; large
// numbers stop at 100000. A missing side takes the other's value, so WIDTH 120 alone gives 120 x
// 120, and with neither both are -1.
void ht_getCurrentImageDim(HTContext *ctx, int32_t *width, int32_t *height)
{
  auto read = [ctx](int n) -> int32_t {
    const char *text = ht_getCurrentElementAttribTxt(ctx, n);
    int32_t length = ht_getCurrentElementAttribTxtLen(ctx, n);
    if (text == nullptr || length <= 0) return -1;
    char buffer[kDimensionText + 1];
    int32_t k = length < kDimensionText ? length : kDimensionText;  // a longer text is cut
    std::memcpy(buffer, text, static_cast<size_t>(k));
    buffer[k] = '\0';
    for (int32_t i = 0; i < k; i++)
      if (!std::isdigit(static_cast<unsigned char>(buffer[i]))) return 0;
    long v = std::strtol(buffer, nullptr, 10);
    return v > 100000 ? 100000 : static_cast<int32_t>(v);
  };
  int32_t w = read(HTML_IMG_WIDTH);
  int32_t h = read(HTML_IMG_HEIGHT);
  if (w < 0 && h >= 0) w = h;
  if (h < 0 && w >= 0) h = w;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

// ---- Format words ---------------------------------------------------------------------------------

int ht_isDisplayableElement(HtmlFormatWord f) { return f != 0 && !(f & HT_NOT_DISPLAYABLE); }
int ht_isPreFormattedText(HtmlFormatWord f) { return (f & HT_PRE) != 0; }
int ht_isImageElement(HtmlFormatWord f) { return (f & HT_IMAGE) != 0; }
int ht_isLineBreak(HtmlFormatWord f) { return (f & HT_LINE_BREAK) != 0; }
int ht_isFontBold(HtmlFormatWord f) { return (f & HT_BOLD) != 0; }
int ht_isFontItalic(HtmlFormatWord f) { return (f & HT_ITALIC) != 0; }
int ht_isUnderLine(HtmlFormatWord f) { return (f & HT_UNDERLINE) != 0; }
int ht_isStrikeThrough(HtmlFormatWord f) { return (f & HT_STRIKE) != 0; }
int ht_isHyperLink(HtmlFormatWord f) { return (f & HT_HYPERLINK) != 0; }
int ht_isComment(HtmlFormatWord f) { return (f & HT_COMMENT) != 0; }
// Centre has both alignment bits set, so compare the whole result; testing the left or right bit
// alone would also match centre.
HtmlFormatWord ht_getFontAlignment(HtmlFormatWord f) { return f & HT_ALIGN_MASK; }

// Brings any stored level into 1 to 6.
int ht_getFontLevel(HtmlFormatWord f)
{
  int level = static_cast<int>(f & HT_LEVEL_MASK);
  return level == 0 ? 1 : level > 6 ? 6 : level;
}

void ht_setCurrentFormatAlignment(HTContext *ctx, HtmlFormatWord alignment)
{
  if (ctx != nullptr) ctx->format = (ctx->format & ~HT_ALIGN_MASK) | (alignment & HT_ALIGN_MASK);
}

// ---- Format stack ---------------------------------------------------------------------------------------

void ht_initFormatStack(int32_t *stack)
{
  if (stack == nullptr) return;
  // Entry 0 is the count. The base entry carries no heading mark, so closing a heading cannot
  // remove it.
  stack[0] = 1;
  stack[1] = 3;
}

// At 75 entries, the array's last index, nothing is stored and 0 comes back. The base entry is one
// of them, so 74 pushes fit.
int ht_formatStackPUSH(int32_t *stack, int level, int tag)
{
  if (stack == nullptr || stack[0] >= HT_FORMAT_STACK) return 0;
  stack[++stack[0]] = (level & 0xFF) | (ht_isHeader(tag) ? HEADING : 0);
  return 1;
}

// *level gets the top entry, whatever its kind, but the entry removed is the nearest of the tag's
// own kind, and those above it move down. With 3, heading 5, 2 on the stack, closing a heading
// gives 2 and leaves 3, 2. Returns 1 even if no entry matched.
int ht_formatStackPOP(int32_t *stack, int *level, int tag)
{
  if (stack == nullptr || stack[0] <= 0) return 0;
  if (level != nullptr) *level = stack[stack[0]] & 0xFF;
  int heading = ht_isHeader(tag) ? HEADING : 0;
  for (int i = stack[0]; i >= 1; i--) {
    if ((stack[i] & HEADING) != heading) continue;
    for (int j = i; j < stack[0]; j++) stack[j] = stack[j + 1];
    stack[0]--;
    break;
  }
  return 1;
}

// An empty or null stack reads as level 3.
int ht_formatStackPEEK(int32_t *stack, int *level)
{
  int value = (stack != nullptr && stack[0] > 0) ? stack[stack[0]] & 0xFF : 3;
  if (level != nullptr) *level = value;
  return 1;
}

int ht_isHeader(int tag) { return tag >= HTML_H1 && tag <= HTML_H6; }
