// Anchors and links: a parent anchor for every distinct document address, a
// child anchor for every fragment or link source inside a document, and the
// links between them. Anchors are kept in a table by their simplified address
// and are all deleted after every page (HTAnchor_deleteAll).
//
//   HTAnchor *a = HTAnchor_findAddress("FILE:///mnt/CF/a.htm#p2");   // a child
//   char *address = HTAnchor_address(a);   // "file:///mnt/CF/a.htm#p2", caller frees
#pragma once

#include <cstdint>
#include <ctime>

#include "portguide/loader/ht_atom.h"
#include "portguide/loader/ht_list.h"

struct HTAnchor;
struct HTParentAnchor;
struct HTChildAnchor;
struct HTResponse;

struct HTLink {
  HTAnchor *dest;  // parent or child, or null
  HTAtom *type;    // or null
  uint32_t method;
  int32_t result;
};

// What parent and child anchors share; the main link is the first field, so
// an anchor seen as an HTLink is its main link.
struct HTAnchor {
  HTLink mainLink;
  HTList *links;           // further links (HTLink)
  HTParentAnchor *parent;  // a parent anchor is its own parent
};

constexpr int HT_ANCHOR_BUCKETS = 599;
constexpr int HT_CHILD_BUCKETS = 101;

struct HTParentAnchor : HTAnchor {
  HTList **children;  // HT_CHILD_BUCKETS lists, made on the first child
  HTList *sources;    // anchors linking here
  void *document;
  char *physical;
  char *address;  // simplified; the key
  bool isIndex;
  void *headers;
  bool headerParsed;
  HTList *variants;
  char *title;
  uint32_t allow;
  HTAtom *content_type;  // "www/unknown" at creation
  void *type_parameters;
  void *meta_tags;
  char *content_base;
  HTList *content_encoding;
  HTList *content_language;
  int32_t content_length;
  char *content_location;
  char *content_md5;
  HTAtom *cte;
  time_t date;
  time_t expires;
  time_t last_modified;
  time_t age;
  char *etag;
  char *derived_from;
  char *version;
  bool deleting;  // inside HTAnchor_delete: links in a circle stop here
};

struct HTChildAnchor : HTAnchor {
  char *tag;
};

// ---- Finding --------------------------------------------------------------------------
HTAnchor *HTAnchor_findAddress(const char *address);
HTChildAnchor *HTAnchor_findChild(HTParentAnchor *parent, const char *tag);
HTChildAnchor *HTAnchor_findChildAndLink(HTParentAnchor *parent, const char *tag, const char *href, HTAtom *ltype);
HTParentAnchor *HTAnchor_parent(HTAnchor *anchor);
bool HTAnchor_isChild(HTAnchor *anchor);
bool HTAnchor_hasChildren(HTParentAnchor *anchor);
char *HTAnchor_view(HTAnchor *anchor);

// ---- Addresses (new texts owned by the caller) ---------------------------------------------
char *HTAnchor_address(HTAnchor *anchor);
char *HTAnchor_expandedAddress(HTAnchor *anchor);
char *HTAnchor_physical(HTParentAnchor *anchor);  // not a copy
void HTAnchor_setPhysical(HTParentAnchor *anchor, const char *physical);
void HTAnchor_clearPhysical(HTParentAnchor *anchor);
char *HTAnchor_base(HTParentAnchor *anchor);  // not a copy
bool HTAnchor_setBase(HTParentAnchor *anchor, const char *base);
char *HTAnchor_location(HTParentAnchor *anchor);  // not a copy
bool HTAnchor_setLocation(HTParentAnchor *anchor, const char *location);

// ---- Metadata -----------------------------------------------------------------------------
HTAtom *HTAnchor_format(HTParentAnchor *anchor);
void HTAnchor_setFormat(HTParentAnchor *anchor, HTAtom *format);
HTList *HTAnchor_encoding(HTParentAnchor *anchor);
bool HTAnchor_addEncoding(HTParentAnchor *anchor, HTAtom *encoding);
bool HTAnchor_deleteEncoding(HTParentAnchor *anchor, HTAtom *encoding);
bool HTAnchor_deleteEncodingAll(HTParentAnchor *anchor);
bool HTAnchor_addLanguage(HTParentAnchor *anchor, HTAtom *language);
bool HTAnchor_deleteLanguageAll(HTParentAnchor *anchor);
HTList *HTAnchor_language(HTParentAnchor *anchor);  // always none
HTAtom *HTAnchor_contentTransferEncoding(HTParentAnchor *anchor);
void HTAnchor_setContentTransferEncoding(HTParentAnchor *anchor, HTAtom *cte);
int32_t HTAnchor_length(HTParentAnchor *anchor);
void HTAnchor_setLength(HTParentAnchor *anchor, int32_t length);
void HTAnchor_addLength(HTParentAnchor *anchor, int32_t length);
time_t HTAnchor_lastModified(HTParentAnchor *anchor);
void HTAnchor_setLastModified(HTParentAnchor *anchor, time_t modified);
time_t HTAnchor_date(HTParentAnchor *anchor);  // always -1
void HTAnchor_setDate(HTParentAnchor *anchor, time_t date);
time_t HTAnchor_expires(HTParentAnchor *anchor);  // always -1
void HTAnchor_setExpires(HTParentAnchor *anchor, time_t expires);
time_t HTAnchor_age(HTParentAnchor *anchor);
void HTAnchor_setAge(HTParentAnchor *anchor, time_t age);
const char *HTAnchor_title(HTParentAnchor *anchor);
void HTAnchor_setTitle(HTParentAnchor *anchor, const char *title);
void HTAnchor_appendTitle(HTParentAnchor *anchor, const char *title);
void HTAnchor_setIndex(HTParentAnchor *anchor);
void HTAnchor_clearIndex(HTParentAnchor *anchor);
bool HTAnchor_isIndex(HTParentAnchor *anchor);
void HTAnchor_setAllow(HTParentAnchor *anchor, uint32_t methods);
void HTAnchor_appendAllow(HTParentAnchor *anchor, uint32_t methods);
const char *HTAnchor_version(HTParentAnchor *anchor);
void HTAnchor_setVersion(HTParentAnchor *anchor, const char *version);
const char *HTAnchor_derived(HTParentAnchor *anchor);
void HTAnchor_setDerived(HTParentAnchor *anchor, const char *derived);
const char *HTAnchor_md5(HTParentAnchor *anchor);
void HTAnchor_setMd5(HTParentAnchor *anchor, const char *md5);
const char *HTAnchor_etag(HTParentAnchor *anchor);
void HTAnchor_setEtag(HTParentAnchor *anchor, const char *etag);
bool HTAnchor_isEtagWeak(HTParentAnchor *anchor);
void *HTAnchor_document(HTParentAnchor *anchor);
void HTAnchor_setDocument(HTParentAnchor *anchor, void *document);
void *HTAnchor_header(HTParentAnchor *anchor);
void HTAnchor_setHeader(HTParentAnchor *anchor, void *headers);
bool HTAnchor_headerParsed(HTParentAnchor *anchor);
void HTAnchor_setHeaderParsed(HTParentAnchor *anchor);
void HTAnchor_clearHeader(HTParentAnchor *anchor);
HTList *HTAnchor_variants(HTParentAnchor *anchor);
bool HTAnchor_addVariant(HTParentAnchor *me, HTParentAnchor *variant);
bool HTAnchor_deleteVariant(HTParentAnchor *me, HTParentAnchor *variant);
bool HTAnchor_update(HTParentAnchor *anchor, HTResponse *response);
// Metadata that is not kept: 0 or none.
bool HTAnchor_addMeta(HTParentAnchor *anchor, const char *token, const char *value);
void *HTAnchor_robots(HTParentAnchor *anchor);
bool HTAnchor_addFormatParam(HTParentAnchor *anchor, const char *name, const char *value);
HTAtom *HTAnchor_charset(HTParentAnchor *anchor);
bool HTAnchor_setCharset(HTParentAnchor *anchor, HTAtom *charset);
HTAtom *HTAnchor_level(HTParentAnchor *anchor);
bool HTAnchor_setLevel(HTParentAnchor *anchor, HTAtom *level);

// ---- Links ------------------------------------------------------------------------------
HTLink *HTAnchor_mainLink(HTAnchor *anchor);
HTAnchor *HTAnchor_followMainLink(HTAnchor *anchor);
HTList *HTAnchor_subLinks(HTAnchor *anchor);
bool HTAnchor_setSubLinks(HTAnchor *anchor, HTList *list);
bool HTAnchor_setMainLink(HTAnchor *anchor, HTLink *link);
HTLink *HTAnchor_findLinkType(HTAnchor *anchor, HTAtom *type);
HTLink *HTLink_new(void);
bool HTLink_delete(HTLink *link);
bool HTLink_add(HTAnchor *source, HTAnchor *destination, HTAtom *type, uint32_t method);
bool HTLink_remove(HTAnchor *source, HTAnchor *destination);
bool HTLink_removeAll(HTAnchor *me);
bool HTLink_moveAll(HTAnchor *src, HTAnchor *dest);
HTLink *HTLink_find(HTAnchor *source, HTAnchor *destination);
HTLink *HTLink_findType(HTAnchor *me, HTAtom *type);
HTAnchor *HTLink_destination(HTLink *link);
bool HTLink_setDestination(HTLink *link, HTAnchor *dest);
HTAtom *HTLink_type(HTLink *link);
bool HTLink_setType(HTLink *link, HTAtom *type);
uint32_t HTLink_method(HTLink *link);
bool HTLink_setMethod(HTLink *link, uint32_t method);
int32_t HTLink_result(HTLink *link);
bool HTLink_setResult(HTLink *link, int32_t result);

// ---- Deleting ------------------------------------------------------------------------------
// Deletes every anchor; documents held go to `documents` when given. False
// when there is no table.
bool HTAnchor_deleteAll(HTList *documents);
bool HTAnchor_clearAll(HTList *documents);
bool HTAnchor_delete(HTParentAnchor *anchor);
// The number of parent anchors in the table (0 when there is none).
int HTAnchor_count(void);
