// The HTML structured stream.
#include "portguide/html/html.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "portguide/html/htext.h"
#include "portguide/loader/ht_chunk.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_request.h"
#include "portguide/loader/ht_string.h"

namespace {

// Turns the events of the SGML parser into calls on the text layer and into links, titles and
// metadata on the page's anchor. The converters at the end build an HTMLStream, put a parser in
// front of it and return the parser as the stream to write to. Content events first pass through
// Start, so the page model hears of the page's beginning before its content. A stack of open
// elements tells where text belongs, and HTML_free or HTML_abort ends the stream and releases it.
// The DTD and the entity table are globals shared by the streams.
const SGML_dtd *CurrentDtd = &HTMLP_dtd;
// Indexed by entity number in HTML_put_entity, which reads it at each entity rather than keeping a
// copy in the stream.
const char *const *CurrentEntityValues = ISO_Latin1;

constexpr int kMaxTitle = 4096;  // bytes of a title kept

struct HTMLStream {
  // Must stay the first member: Me casts the HTStructured pointer straight back to the HTMLStream
  // around it.
  HTStructured base;
  HTRequest *request;
  HTParentAnchor *node_anchor;
  HTextImp *text;
  // May be null. Otherwise this stream passes its own end on to it, by _free or by abort.
  HTStream *target;
  const SGML_dtd *dtd;
  HTChunk *title;
  // Both markers stay null except in HTMLToC, and PutTarget then writes nothing.
  const char *comment_start;
  const char *comment_end;
  bool started;
  // Open elements that found no room on the stack; they are counted so that their end tags can be
  // matched off.
  int overflow;
  int stack[MAX_NESTING];
  int *sp;  // next free slot
};

HTMLStream *Me(HTStructured *s) { return reinterpret_cast<HTMLStream *>(s); }

// Sends HTEXT_BEGIN once, at the first event rather than at creation, so creating a stream has no
// effect on the page model.
void Start(HTMLStream *me)
{
  if (!me->started) {
    HTextImp_build(me->text, HTEXT_BEGIN);
    me->started = true;
  }
}

void PutTarget(HTMLStream *me, const char *s)
{
  if (me->target != nullptr && s != nullptr) me->target->isa->put_string(me->target, s);
}

// Text directly inside a title is collected for the anchor and also goes to the text layer like
// other text. The collected part stops at kMaxTitle: with 4090 bytes held, a write of 10 keeps 6.
// The check of sp against stack comes first because sp[-1] would lie before the array when no
// element is open.
int HTML_write(HTStructured *s, const char *b, int l)
{
  HTMLStream *me = Me(s);
  Start(me);
  if (me->sp > me->stack && me->sp[-1] == HTML_TITLE && me->title->size < kMaxTitle)
    HTChunk_putb(me->title, b, l < kMaxTitle - me->title->size ? l : kMaxTitle - me->title->size);
  HTextImp_addText(me->text, b, l);
  return 0;
}

int HTML_put_character(HTStructured *s, char c) { return HTML_write(s, &c, 1); }

int HTML_put_string(HTStructured *s, const char *text)
{
  return text != nullptr ? HTML_write(s, text, static_cast<int>(std::strlen(text))) : 0;
}

// A found link on `attribute` of the element, with its child anchor and link.
void FoundLink(HTMLStream *me, int element, int attribute, const bool *present, const char **value)
{
  // The bound is tested before the arrays are read, as they hold MAX_ATTRIBUTES entries. An
  // attribute written without a value gives no link.
  if (attribute >= MAX_ATTRIBUTES || !present[attribute] || value[attribute] == nullptr) return;
  HTChildAnchor *source = HTAnchor_findChildAndLink(me->node_anchor, nullptr, value[attribute], nullptr);
  HTextImp_foundLink(me->text, element, attribute, source, present, value);
}

// Handles the element's links and metadata first, then the nesting, then the begin callback, so
// the page model gets foundLink before beginElement for the same element.
void HTML_start_element(HTStructured *s, int element, const bool *present, const char **value)
{
  HTMLStream *me = Me(s);
  Start(me);
  switch (element) {
  case HTML_A:
    if (present[HTML_A_HREF] && value[HTML_A_HREF] != nullptr) {
      HTAtom *rel = present[HTML_A_REL] && value[HTML_A_REL] != nullptr ? HTAtom_caseFor(value[HTML_A_REL]) : nullptr;
      const char *name = present[HTML_A_NAME] ? value[HTML_A_NAME] : nullptr;
      HTChildAnchor *source = HTAnchor_findChildAndLink(me->node_anchor, name, value[HTML_A_HREF], rel);
      if (present[HTML_A_TITLE] && value[HTML_A_TITLE] != nullptr) {
        HTParentAnchor *dest = HTAnchor_parent(HTAnchor_followMainLink(source));
        if (dest != nullptr && HTAnchor_title(dest) == nullptr) HTAnchor_setTitle(dest, value[HTML_A_TITLE]);
      }
      HTextImp_foundLink(me->text, HTML_A, HTML_A_HREF, source, present, value);
    }
    break;
  case HTML_AREA: FoundLink(me, element, HTML_AREA_HREF, present, value); break;
  case HTML_BASE:
    if (present[HTML_BASE_HREF] && value[HTML_BASE_HREF] != nullptr)
      HTAnchor_setBase(me->node_anchor, value[HTML_BASE_HREF]);
    break;
  case HTML_BODY: FoundLink(me, element, HTML_BODY_BACKGROUND, present, value); break;
  case HTML_FORM: FoundLink(me, element, HTML_FORM_ACTION, present, value); break;
  case HTML_FRAME: FoundLink(me, element, HTML_FRAME_SRC, present, value); break;
  case HTML_IMG: FoundLink(me, element, HTML_IMG_SRC, present, value); break;
  case HTML_INPUT: FoundLink(me, element, HTML_INPUT_SRC, present, value); break;
  case HTML_ISINDEX: HTAnchor_setIndex(me->node_anchor); break;
  case HTML_LINK:
    if (present[HTML_LINK_HREF] && value[HTML_LINK_HREF] != nullptr) {
      HTChildAnchor *source = HTAnchor_findChildAndLink(me->node_anchor, nullptr, value[HTML_LINK_HREF], nullptr);
      HTParentAnchor *dest = HTAnchor_parent(HTAnchor_followMainLink(source));
      // REL adds a link from this page to the destination, REV the same link the other way round.
      // Each token of the value is a relation of its own, so a value with two tokens adds two
      // links.
      for (int which : {HTML_LINK_REL, HTML_LINK_REV}) {
        if (!present[which] || value[which] == nullptr || dest == nullptr) continue;
        // HTNextField cuts up the string it reads, hence the copy. The cursor moves along while
        // tokens keeps the start of the block for the free below.
        char *tokens = HT_strdup(value[which], "HTML_start_element");
        char *cursor = tokens;
        while (char *token = HTNextField(&cursor)) {
          if (which == HTML_LINK_REL)
            HTLink_add(me->node_anchor, dest, HTAtom_caseFor(token), METHOD_INVALID);
          else
            HTLink_add(dest, me->node_anchor, HTAtom_caseFor(token), METHOD_INVALID);
        }
        HTMemory_free(tokens);
      }
      // The TYPE attribute is only a hint: it fills in a format that is still unknown and does not
      // replace a known one.
      if (dest != nullptr && present[HTML_LINK_TYPE] && value[HTML_LINK_TYPE] != nullptr &&
          HTAnchor_format(dest) == HTAtom_for("www/unknown"))
        HTAnchor_setFormat(dest, HTAtom_caseFor(value[HTML_LINK_TYPE]));
      HTextImp_foundLink(me->text, HTML_LINK, HTML_LINK_HREF, source, present, value);
    }
    break;
  case HTML_META:
    if (present[HTML_META_NAME] || present[HTML_META_HTTP_EQUIV])
      HTAnchor_addMeta(me->node_anchor, value[HTML_META_NAME], value[HTML_META_CONTENT]);
    break;
  case HTML_OBJECT:
    for (int attribute :
         {HTML_OBJECT_CLASSID, HTML_OBJECT_CODEBASE, HTML_OBJECT_DATA, HTML_OBJECT_ARCHIVE, HTML_OBJECT_USEMAP})
      FoundLink(me, element, attribute, present, value);
    break;
  case HTML_PRE: PutTarget(me, me->comment_start); break;
  // Empties the buffer, so a second title element replaces the first instead of being appended to
  // it.
  case HTML_TITLE: HTChunk_truncate(me->title, 0); break;
  default: break;
  }

  // Elements without content get no end tag and must not be pushed, or the stack would never come
  // back down; they still reach the begin callback.
  if (SGML_findTagContents(me->dtd, element) != SGML_EMPTY) {
    // With MAX_NESTING elements open, a further one is only counted and its begin callback is left
    // out; HTML_end_element leaves out the end callback to match.
    if (me->sp >= me->stack + MAX_NESTING) {
      me->overflow++;
      return;
    }
    *me->sp++ = element;
  }
  HTextImp_beginElement(me->text, element, present, value);
}

void HTML_end_element(HTStructured *s, int element)
{
  HTMLStream *me = Me(s);
  Start(me);
  // The innermost elements are the ones that overflowed, so their ends come first. With two
  // elements past the limit, the next two ends only lower the counter and the third pops the
  // stack.
  if (me->overflow > 0) {
    me->overflow--;
    return;
  }
  // The popped entry is not compared with the element, so the caller has to deliver ends in
  // nesting order. An end with nothing open leaves the stack alone.
  if (me->sp > me->stack) me->sp--;
  if (element == HTML_PRE) PutTarget(me, me->comment_end);
  if (element == HTML_TITLE) {
    // The terminator is needed to pass the buffer as a C string, but is taken out of the size
    // again: a title of four letters goes to size 5 and back to 4.
    HTChunk_putc(me->title, '\0');
    me->title->size--;
    HTAnchor_setTitle(me->node_anchor, me->title->buffer);
  }
  HTextImp_endElement(me->text, element);
}

void HTML_put_entity(HTStructured *s, int entity)
{
  HTMLStream *me = Me(s);
  Start(me);
  // Numbers outside the table are dropped. The others go through HTML_put_string, so an entity
  // inside a title becomes part of the title.
  if (entity < 0 || entity >= HTML_ENTITIES) return;
  HTML_put_string(s, CurrentEntityValues[entity]);
}

// The unparsed variants pass the raw characters on and touch neither the element stack nor the
// title.
int HTML_unparsedBeginElement(HTStructured *s, const char *b, int l)
{
  Start(Me(s));
  HTextImp_unparsedBeginElement(Me(s)->text, b, l);
  return 0;
}

int HTML_unparsedEndElement(HTStructured *s, const char *b, int l)
{
  Start(Me(s));
  HTextImp_unparsedEndElement(Me(s)->text, b, l);
  return 0;
}

int HTML_unparsedEntity(HTStructured *s, const char *b, int l)
{
  Start(Me(s));
  HTextImp_unparsedEntity(Me(s)->text, b, l);
  return 0;
}

int HTML_flush(HTStructured *s)
{
  HTMLStream *me = Me(s);
  PutTarget(me, me->comment_end);
  return me->target != nullptr ? me->target->isa->flush(me->target) : 0;
}

// Frees what the stream created for itself. The anchor belongs to the request, and the target is
// ended by the caller in the way that fits.
void Delete(HTMLStream *me)
{
  HTextImp_delete(me->text);
  HTChunk_delete(me->title);
}

// The order matters: the closing marker needs the target still open, HTEXT_END needs the text
// object, and the stream itself goes last because target is read from it.
int HTML_free(HTStructured *s)
{
  HTMLStream *me = Me(s);
  PutTarget(me, me->comment_end);
  HTextImp_build(me->text, HTEXT_END);
  Delete(me);
  if (me->target != nullptr) me->target->isa->_free(me->target);
  HTMemory_free(me);
  return 0;
}

// Unlike HTML_free it writes no closing marker, reports HTEXT_ABORT and passes the error list on
// to the target.
int HTML_abort(HTStructured *s, HTList *errors)
{
  HTMLStream *me = Me(s);
  HTextImp_build(me->text, HTEXT_ABORT);
  Delete(me);
  if (me->target != nullptr) me->target->isa->abort(me->target, errors);
  HTMemory_free(me);
  return -1;
}

// Filled by position, so the entries must keep the order of the fields in HTStructuredClass.
const HTStructuredClass HTMLPresentation = {"HTMLPresentation",
                                            HTML_flush,
                                            HTML_free,
                                            HTML_abort,
                                            HTML_put_character,
                                            HTML_put_string,
                                            HTML_write,
                                            HTML_start_element,
                                            HTML_end_element,
                                            HTML_put_entity,
                                            HTML_unparsedBeginElement,
                                            HTML_unparsedEndElement,
                                            HTML_unparsedEntity};

// The zeroed allocation supplies the starting state: not started, no overflow, no comment markers.
// Only sp needs setting, as the stack is empty when sp equals stack.
HTStructured *HTMLNew(HTRequest *request, HTStream *output)
{
  HTMLStream *me = HT_CALLOC<HTMLStream>(1, "HTML_new");
  me->base.isa = &HTMLPresentation;
  me->request = request;
  me->node_anchor = HTRequest_anchor(request);
  me->text = HTextImp_new(request, me->node_anchor, output);
  me->target = output;
  me->dtd = CurrentDtd;
  me->title = HTChunk_new(128);
  me->sp = me->stack;
  return &me->base;
}

}  // namespace

HTStream *HTMLPresent(HTRequest *request, void *, HTFormat, HTFormat, HTStream *output_stream)
{
  return SGML_new(CurrentDtd, HTMLNew(request, output_stream));
}

HTStream *HTMLToPlain(HTRequest *request, void *, HTFormat, HTFormat, HTStream *output_stream)
{
  return SGML_new(CurrentDtd, HTMLNew(request, output_stream));
}

// The markers are set before the parser is created, so they are in place for the first element.
// Without an output stream nothing is written.
HTStream *HTMLToC(HTRequest *request, void *, HTFormat, HTFormat, HTStream *output_stream)
{
  if (output_stream != nullptr) output_stream->isa->put_string(output_stream, "/* ");
  HTStructured *html = HTMLNew(request, output_stream);
  HTMLStream *me = Me(html);
  me->comment_start = "\n/* ";
  me->comment_end = " */\n";
  return SGML_new(CurrentDtd, html);
}

void HTMLInit(HTList *conversions)
{
  HTConversion_add(conversions, "text/html", "www/present", HTMLPresent, 1.0, 0.0, 0.0);
}

// Accepts only character set 0. The table is global, so the choice also holds for streams already
// open.
bool HTMLUseCharacterSet(int character_set)
{
  if (character_set != 0) return false;
  CurrentEntityValues = ISO_Latin1;
  return true;
}

const SGML_dtd *HTML_dtd(void) { return CurrentDtd; }

// Affects streams created afterwards; an open one keeps the DTD copied by HTMLNew. Null is refused
// and the current DTD stays.
bool HTML_setDtd(const SGML_dtd *dtd)
{
  if (dtd == nullptr) return false;
  CurrentDtd = dtd;
  return true;
}

// Feeds an anchor start tag straight into the stream, without a parser. The full-size zeroed
// arrays let the element handler look up other attributes and find them absent. No end is sent;
// that is left to the caller.
void HTStartAnchor(HTStructured *obj, const char *name, const char *href)
{
  if (obj == nullptr) return;
  bool present[MAX_ATTRIBUTES] = {};
  const char *value[MAX_ATTRIBUTES] = {};
  if (name != nullptr) present[HTML_A_NAME] = true, value[HTML_A_NAME] = name;
  if (href != nullptr) present[HTML_A_HREF] = true, value[HTML_A_HREF] = href;
  obj->isa->start_element(obj, HTML_A, present, value);
}

// A null argument leaves its attribute absent; without src, the stream above reports no link for
// the image.
void HTMLPutImg(HTStructured *obj, const char *src, const char *alt, const char *align)
{
  if (obj == nullptr) return;
  bool present[MAX_ATTRIBUTES] = {};
  const char *value[MAX_ATTRIBUTES] = {};
  if (src != nullptr) present[HTML_IMG_SRC] = true, value[HTML_IMG_SRC] = src;
  if (alt != nullptr) present[HTML_IMG_ALT] = true, value[HTML_IMG_ALT] = alt;
  if (align != nullptr) present[HTML_IMG_ALIGN] = true, value[HTML_IMG_ALIGN] = align;
  obj->isa->start_element(obj, HTML_IMG, present, value);
}

void HTNextID(HTStructured *obj, int next_one)
{
  if (obj == nullptr) return;
  // Room enough for a 32-bit int: the letter, up to eleven characters for -2147483648 and the
  // terminator make 13. The number 7 gives z7.
  char number[16];
  std::snprintf(number, sizeof number, "z%i", next_one);
  bool present[MAX_ATTRIBUTES] = {};
  const char *value[MAX_ATTRIBUTES] = {};
  present[HTML_NEXTID_N] = true;
  value[HTML_NEXTID_N] = number;
  obj->isa->start_element(obj, HTML_NEXTID, present, value);
}
