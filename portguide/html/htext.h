// The text layer between the HTML stream and the page model: the page model
// registers its callbacks here; every event of a page reaches them with the
// request's application context (the page model) first.
#pragma once

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_request.h"
#include "portguide/loader/ht_stream.h"

// Declares the callback types, the per-page text object and the functions that join them. A page
// model registers its functions first, HTextImp_new then freezes the current set into an object,
// and the HTML stream drives that object through the forwarding functions. The status value marks
// the page's course: begin before the first content event, then end on a normal close or abort on
// a broken one.
enum HTextStatus { HTEXT_BEGIN = 0, HTEXT_END = 1, HTEXT_ABORT = 2 };

typedef void *HText_new(HTRequest *request, HTParentAnchor *anchor, HTStream *output);
typedef bool HText_delete(void *text);
typedef void HText_build(void *context, HTextStatus status);
// The buffer is counted by length and need not end in a null byte.
typedef void HText_addText(void *context, const char *buffer, int length);
// The element and attribute numbers index the DTD's tables; present and value are indexed by
// attribute number, and a present attribute may still have a null value.
typedef void HText_foundLink(void *context, int element_number, int attribute_number, HTChildAnchor *anchor,
                             const bool *present, const char **value);
typedef void HText_beginElement(void *context, int element_number, const bool *present, const char **value);
typedef void HText_endElement(void *context, int element_number);
// One signature serves three callbacks: unparsed begin tags, unparsed end tags and unparsed
// entities.
typedef void HText_unparsed(void *context, const char *buffer, int length);

// The text object of one page: the application context and copies of the
// callbacks taken at its creation.
struct HTextImp {
  // Comes from the request at creation and is passed on untouched; the text object does not own
  // it.
  void *app;
  HText_new *text_new;
  HText_delete *text_delete;
  HText_build *text_build;
  HText_addText *text_add;
  HText_foundLink *text_foundLink;
  HText_beginElement *text_beginElement;
  HText_endElement *text_endElement;
  HText_unparsed *text_unparsedBeginElement;
  HText_unparsed *text_unparsedEndElement;
  HText_unparsed *text_unparsedEntity;
};

bool HText_registerCDCallback(HText_new *cnew, HText_delete *cdelete);
bool HText_registerBuildCallback(HText_build *build);
bool HText_unregisterBuildCallback(void);
bool HText_registerTextCallback(HText_addText *add);
bool HText_unregisterTextCallback(void);
bool HText_registerLinkCallback(HText_foundLink *link);
bool HText_unregisterLinkCallback(void);
bool HText_registerElementCallback(HText_beginElement *begin, HText_endElement *end);
bool HText_unregisterElementCallback(void);
bool HText_registerUnparsedElementCallback(HText_unparsed *begin, HText_unparsed *end);
bool HText_unregisterUnparsedElementCallback(void);
bool HText_registerUnparsedEntityCallback(HText_unparsed *entity);
bool HText_unregisterUnparsedEntityCallback(void);

// Call it after the registrations, since later ones do not reach the returned object. The caller
// releases it with HTextImp_delete.
HTextImp *HTextImp_new(HTRequest *request, HTParentAnchor *anchor, HTStream *output);
bool HTextImp_delete(HTextImp *me);
void HTextImp_build(HTextImp *me, HTextStatus status);
void HTextImp_addText(HTextImp *me, const char *buffer, int length);
void HTextImp_foundLink(HTextImp *me, int element_number, int attribute_number, HTChildAnchor *anchor,
                        const bool *present, const char **value);
void HTextImp_beginElement(HTextImp *me, int element_number, const bool *present, const char **value);
void HTextImp_endElement(HTextImp *me, int element_number);
void HTextImp_unparsedBeginElement(HTextImp *me, const char *buffer, int length);
void HTextImp_unparsedEndElement(HTextImp *me, const char *buffer, int length);
void HTextImp_unparsedEntity(HTextImp *me, const char *buffer, int length);
