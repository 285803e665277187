// The text layer.
#include "portguide/html/htext.h"

#include "portguide/loader/ht_memory.h"

namespace {

// Keeps one process-wide set of callback pointers and hands page events on to them. The register
// functions only overwrite these globals; HTextImp_new copies them into the text object of a page,
// and the forwarding functions read that copy alone. Registration must therefore come before the
// text object is created, and a later change leaves existing objects as they were. A slot left
// null makes its event a silent no-op.
HText_new *text_new = nullptr;
HText_delete *text_delete = nullptr;
HText_build *text_build = nullptr;
HText_addText *text_add = nullptr;
HText_foundLink *text_foundLink = nullptr;
HText_beginElement *text_beginElement = nullptr;
HText_endElement *text_endElement = nullptr;
HText_unparsed *text_unparsedBeginElement = nullptr;
HText_unparsed *text_unparsedEndElement = nullptr;
HText_unparsed *text_unparsedEntity = nullptr;

}  // namespace

// Takes both pointers or neither: if one is null it returns false and the pair registered before
// stays in place.
bool HText_registerCDCallback(HText_new *cnew, HText_delete *cdelete)
{
  if (cnew == nullptr || cdelete == nullptr) return false;
  text_new = cnew;
  text_delete = cdelete;
  return true;
}

bool HText_registerBuildCallback(HText_build *build)
{
  text_build = build;
  return true;
}

// Registering null is how a callback is removed; text objects that already hold a copy go on
// calling the old function.
bool HText_unregisterBuildCallback(void) { return HText_registerBuildCallback(nullptr); }

bool HText_registerTextCallback(HText_addText *add)
{
  text_add = add;
  return true;
}

bool HText_unregisterTextCallback(void) { return HText_registerTextCallback(nullptr); }

bool HText_registerLinkCallback(HText_foundLink *link)
{
  text_foundLink = link;
  return true;
}

bool HText_unregisterLinkCallback(void) { return HText_registerLinkCallback(nullptr); }

bool HText_registerElementCallback(HText_beginElement *begin, HText_endElement *end)
{
  text_beginElement = begin;
  text_endElement = end;
  return true;
}

bool HText_unregisterElementCallback(void)
{
  text_beginElement = nullptr;  // the end callback stays
  return true;
}

bool HText_registerUnparsedElementCallback(HText_unparsed *begin, HText_unparsed *end)
{
  text_unparsedBeginElement = begin;
  text_unparsedEndElement = end;
  return true;
}

bool HText_unregisterUnparsedElementCallback(void) { return HText_registerUnparsedElementCallback(nullptr, nullptr); }

bool HText_registerUnparsedEntityCallback(HText_unparsed *entity)
{
  text_unparsedEntity = entity;
  return true;
}

bool HText_unregisterUnparsedEntityCallback(void) { return HText_registerUnparsedEntityCallback(nullptr); }

// Takes the snapshot of the callbacks, with the request's application context as their first
// argument. The anchor and the stream are accepted but not used.
HTextImp *HTextImp_new(HTRequest *request, HTParentAnchor *, HTStream *)
{
  HTextImp *me = HT_CALLOC<HTextImp>(1, "HTextImp_new");
  me->app = HTRequest_appContext(request);
  me->text_new = text_new;
  me->text_delete = text_delete;
  me->text_build = text_build;
  me->text_add = text_add;
  me->text_foundLink = text_foundLink;
  me->text_beginElement = text_beginElement;
  me->text_endElement = text_endElement;
  me->text_unparsedBeginElement = text_unparsedBeginElement;
  me->text_unparsedEndElement = text_unparsedEndElement;
  me->text_unparsedEntity = text_unparsedEntity;
  return me;
}

// Frees the object alone; the application context is only borrowed and stays with its owner. Null
// gives false.
bool HTextImp_delete(HTextImp *me)
{
  if (me == nullptr) return false;
  HTMemory_free(me);
  return true;
}

void HTextImp_build(HTextImp *me, HTextStatus status)
{
  if (me != nullptr && me->text_build != nullptr) me->text_build(me->app, status);
}

// The length rules, not a terminator: HTML_put_character passes the address of a single char with
// length 1, so a callback must not treat the buffer as a C string.
void HTextImp_addText(HTextImp *me, const char *buffer, int length)
{
  if (me != nullptr && me->text_add != nullptr) me->text_add(me->app, buffer, length);
}

// The two arrays go through unchanged. They may live on the caller's stack, as in HTStartAnchor,
// so a callback that needs them later must copy them.
void HTextImp_foundLink(HTextImp *me, int element_number, int attribute_number, HTChildAnchor *anchor,
                        const bool *present, const char **value)
{
  if (me != nullptr && me->text_foundLink != nullptr)
    me->text_foundLink(me->app, element_number, attribute_number, anchor, present, value);
}

void HTextImp_beginElement(HTextImp *me, int element_number, const bool *present, const char **value)
{
  if (me != nullptr && me->text_beginElement != nullptr) me->text_beginElement(me->app, element_number, present, value);
}

void HTextImp_endElement(HTextImp *me, int element_number)
{
  if (me != nullptr && me->text_endElement != nullptr) me->text_endElement(me->app, element_number);
}

void HTextImp_unparsedBeginElement(HTextImp *me, const char *buffer, int length)
{
  if (me != nullptr && me->text_unparsedBeginElement != nullptr) me->text_unparsedBeginElement(me->app, buffer, length);
}

void HTextImp_unparsedEndElement(HTextImp *me, const char *buffer, int length)
{
  if (me != nullptr && me->text_unparsedEndElement != nullptr) me->text_unparsedEndElement(me->app, buffer, length);
}

void HTextImp_unparsedEntity(HTextImp *me, const char *buffer, int length)
{
  if (me != nullptr && me->text_unparsedEntity != nullptr) me->text_unparsedEntity(me->app, buffer, length);
}
