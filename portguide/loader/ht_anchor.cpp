// Anchors and links.
#include "portguide/loader/ht_anchor.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_request.h"
#include "portguide/loader/ht_string.h"
#include "portguide/loader/ht_url.h"

namespace {

// Keeps a record of each page address and of the links between pages. Parent anchors, one per
// simplified address, sit in hashed buckets shared by the whole module. Child anchors, which stand
// for the "#" parts, hang in a smaller hash table on their parent. An address goes through
// HTAnchor_findAddress, which finds or makes the anchor, and HTLink_add then ties two anchors
// together and notes the source on the destination's parent. That back reference is what lets a
// deletion travel along the links. Page metadata and an opaque document pointer ride on the
// parent, and the document is handed back rather than freed when the table is emptied.
HTList **adult_table = nullptr;
// The table's buckets: every page load makes the table and the page model's
// end of the load deletes it again, so its storage is kept rather than
// allocated and cleared for every page. Empty whenever the table is none.
HTList *adult_buckets[HT_ANCHOR_BUCKETS];
int adult_lists = 0;  // buckets holding a list: a page uses a handful of the 599
// Which buckets hold a list, in the order they were made (adult_lists of
// them), so that deleting every anchor visits only those.
int adult_used[HT_ANCHOR_BUCKETS];

// Each byte taken as h * 3 + byte, modulo the bucket count: the sum is only
// reduced when it grows large, which gives the same bucket.
int Hash(const char *text, int buckets)
{
  // Worked through for "ab": 97, then 97 * 3 + 98 = 389, so bucket 389 of 599. A null or empty
  // text gives 0 and so bucket 0.
  uint64_t h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); p != nullptr && *p; p++) {
    h = h * 3 + *p;
    // Below 2^60 the next h * 3 + byte stays under 2^62, so the 64-bit sum cannot wrap and the
    // bucket does not depend on the text's length.
    if (h >= (uint64_t{1} << 60)) h %= static_cast<uint64_t>(buckets);
  }
  return static_cast<int>(h % static_cast<uint64_t>(buckets));
}

// A null dest is what marks a link slot as free: HTLink_add tests it to decide whether the main
// link can be filled.
void EmptyLink(HTLink *link)
{
  link->dest = nullptr;
  link->type = nullptr;
  link->method = METHOD_INVALID;
  link->result = -1;
}

// Frees the link records first and the list after them, because the walk still needs the list's
// nodes. Destinations are left alone; DeleteLinks is the variant that follows them.
void FreeLinks(HTList *links)
{
  if (links == nullptr) return;
  HTList *cur = links;
  while (HTLink *link = static_cast<HTLink *>(HTList_nextObject(&cur))) HTMemory_free(link);
  HTList_delete(links);
}

// Lets the getters report an empty stored text the same way as one that was never set.
const char *TextOrNone(const char *text) { return (text != nullptr && *text != '\0') ? text : nullptr; }

// A null text leaves the former value in place, so these setters cannot be used to clear a field;
// HTAnchor_clearHeader does that.
void SetText(char **field, const char *text)
{
  if (text == nullptr) return;
  HTSACopy(field, text);
}

// Takes over the address string, which must be on the heap since DeleteParent frees it. The
// allocation is zeroed, so only fields whose "unknown" is not zero are set here.
HTParentAnchor *NewParent(char *address)
{
  HTParentAnchor *a = HT_CALLOC<HTParentAnchor>(1, "HTParentAnchor_new");
  // A parent is its own parent. HTAnchor_isChild relies on this to tell the two kinds apart, and
  // code holding either kind can reach the page through anchor->parent.
  a->parent = a;
  a->content_type = HTAtom_for("www/unknown");
  // -1 means unknown, as 0 would be a real length; HTAnchor_addLength depends on the difference.
  a->content_length = -1;
  a->date = a->expires = a->last_modified = a->age = -1;
  a->address = address;
  return a;
}

void DeleteChild(HTChildAnchor *child)
{
  HTMemory_free(child->tag);
  FreeLinks(child->links);
  HTMemory_free(child);
}

// Frees a parent anchor and its children (not its links' destinations).
void DeleteParent(HTParentAnchor *me)
{
  // Children live only in this table, so they go with their parent, and pointers to them held
  // elsewhere end here too.
  if (me->children != nullptr) {
    for (int i = 0; i < HT_CHILD_BUCKETS; i++) {
      HTList *bucket = me->children[i];
      if (bucket == nullptr) continue;
      while (HTChildAnchor *child = static_cast<HTChildAnchor *>(HTList_removeLastObject(bucket))) DeleteChild(child);
      HTList_delete(bucket);
    }
    HTMemory_free(me->children);
  }
  FreeLinks(me->links);
  // Sources and variants hold pointers to other anchors, so only the lists are freed, not what
  // they point to.
  HTList_delete(me->sources);
  HTList_delete(me->variants);
  HTMemory_free(me->physical);
  HTMemory_free(me->address);
  // Frees the header texts and the encoding and language lists, so it has to come before the
  // anchor itself is freed. The document is not touched: callers deal with it beforehand.
  HTAnchor_clearHeader(me);
  HTMemory_free(me);
}

// The anchor leaves the sources of a link's destination, whose parent is
// deleted in turn when it holds no document.
void DeleteLinkTo(HTAnchor *me, HTLink *link)
{
  if (link->dest == nullptr) return;
  HTParentAnchor *parent = link->dest->parent;
  if (parent == nullptr) return;
  // Takes out one entry, matching the one that HTLink_add put in for this link.
  HTList_removeObject(parent->sources, me);
  // A link within the same page must not delete the page it is on. A destination with a document
  // is still in use and stays.
  if (parent != me && parent->document == nullptr) HTAnchor_delete(parent);
}

// Unlike FreeLinks this may delete other anchors: each destination loses its back reference and
// can be deleted in turn, which can run on through a chain of pages.
void DeleteLinks(HTAnchor *me)
{
  if (me->mainLink.dest != nullptr) {
    // The link is copied and its slot emptied before the destination is visited, because that
    // visit can recurse through HTAnchor_delete and should not meet this link again.
    HTLink main = me->mainLink;
    EmptyLink(&me->mainLink);
    DeleteLinkTo(me, &main);
  }
  if (me->links != nullptr) {
    // Each link is taken off the list before it is followed, for the same reason. The emptied list
    // itself remains on the anchor.
    while (HTLink *link = static_cast<HTLink *>(HTList_removeLastObject(me->links))) {
      DeleteLinkTo(me, link);
      HTMemory_free(link);
    }
  }
}

}  // namespace

// ---- Finding ----------------------------------------------------------------------------------

HTAnchor *HTAnchor_findAddress(const char *address)
{
  if (address == nullptr) return nullptr;
  // The tag is all that follows the first "#", as the address's anchor part
  // parsed against nothing: an address with one names a child.
  const char *hash = std::strchr(address, '#');
  if (hash != nullptr && hash[1] != '\0') {
    char *docname = HTParse(address, "", PARSE_ACCESS | PARSE_HOST | PARSE_PATH | PARSE_PUNCTUATION);
    // The anchor part was left out of docname, so this call goes one level deep and returns a
    // parent, which makes the cast valid.
    HTParentAnchor *parent = static_cast<HTParentAnchor *>(HTAnchor_findAddress(docname));
    HTChildAnchor *child = HTAnchor_findChild(parent, hash + 1);
    HTMemory_free(docname);
    return child;
  }
  // Works on a copy because HTSimplify rewrites the text and may replace the buffer. Comparing
  // simplified forms lets different spellings of one address share an anchor.
  char *newaddr = HT_strdup(address, "HTAnchor_findAddress");
  HTSimplify(&newaddr);
  if (adult_table == nullptr) adult_table = adult_buckets;
  int h = Hash(newaddr, HT_ANCHOR_BUCKETS);
  // A bucket is entered in adult_used only when its list is made, so it appears there once and
  // adult_lists cannot exceed the number of buckets.
  if (adult_table[h] == nullptr) {
    adult_table[h] = HTList_new();
    adult_used[adult_lists++] = h;
  }
  HTList *cur = adult_table[h];
  while (HTParentAnchor *found = static_cast<HTParentAnchor *>(HTList_nextObject(&cur))) {
    if (std::strcmp(found->address, newaddr) == 0) {
      // The copy is needed only by a new anchor; when the address is already known it is freed
      // here, otherwise NewParent keeps it.
      HTMemory_free(newaddr);
      return found;
    }
  }
  HTParentAnchor *anchor = NewParent(newaddr);
  HTList_addObject(adult_table[h], anchor);
  return anchor;
}

// Finds the child with this tag or makes it, so for a non-null parent the call adds to the table
// as a side effect. Tags are compared exactly, including case.
HTChildAnchor *HTAnchor_findChild(HTParentAnchor *parent, const char *tag)
{
  if (parent == nullptr) return nullptr;
  // The bucket array is made with the first child, so pages without any carry none. Zeroed memory
  // matters, since a null entry means the bucket has no list yet.
  if (parent->children == nullptr) parent->children = HT_CALLOC<HTList *>(HT_CHILD_BUCKETS, "HTAnchor_findChild");
  int h = Hash(tag, HT_CHILD_BUCKETS);
  if (parent->children[h] == nullptr) parent->children[h] = HTList_new();
  // Without a tag there is nothing to match, so each call makes a new child. All of these land in
  // bucket 0.
  if (tag != nullptr && *tag != '\0') {
    HTList *cur = parent->children[h];
    while (HTChildAnchor *child = static_cast<HTChildAnchor *>(HTList_nextObject(&cur)))
      if (child->tag != nullptr && std::strcmp(child->tag, tag) == 0) return child;
  }
  HTChildAnchor *child = HT_CALLOC<HTChildAnchor>(1, "HTAnchor_findChild");
  child->parent = parent;
  child->tag = HT_strdup(tag, "HTAnchor_findChild");
  HTList_addObject(parent->children[h], child);
  return child;
}

// Registers a link found in a page: the child is the place in the page and href its target. With
// an empty or null href the child is made but left unlinked.
HTChildAnchor *HTAnchor_findChildAndLink(HTParentAnchor *parent, const char *tag, const char *href, HTAtom *ltype)
{
  HTChildAnchor *child = HTAnchor_findChild(parent, tag);
  if (child != nullptr && href != nullptr && *href != '\0') {
    // Relative references resolve against the page's base, which can differ from its address once
    // a base or a location is set. Both strings are copies owned here and freed below.
    char *relative_to = HTAnchor_expandedAddress(parent);
    char *parsed = HTParse(href, relative_to, PARSE_ALL);
    HTAnchor *dest = HTAnchor_findAddress(parsed);
    // Repeated calls for the same tag add further links: the first fills the main link, later ones
    // go to the child's list.
    HTLink_add(child, dest, ltype, METHOD_INVALID);
    HTMemory_free(parsed);
    HTMemory_free(relative_to);
  }
  return child;
}

HTParentAnchor *HTAnchor_parent(HTAnchor *anchor) { return anchor != nullptr ? anchor->parent : nullptr; }

bool HTAnchor_isChild(HTAnchor *anchor) { return anchor != nullptr && anchor != anchor->parent; }

bool HTAnchor_hasChildren(HTParentAnchor *anchor) { return anchor != nullptr && anchor->children != nullptr; }

// Returns a copy of the tag that the caller must free, or null for a parent and for a child
// without a tag.
char *HTAnchor_view(HTAnchor *anchor)
{
  if (!HTAnchor_isChild(anchor)) return nullptr;
  HTChildAnchor *child = static_cast<HTChildAnchor *>(anchor);
  return child->tag != nullptr ? HT_strdup(child->tag, "HTAnchor_view") : nullptr;
}

// ---- Addresses ------------------------------------------------------------------------------

namespace {

// Builds a new string for the caller to free. An untagged child gets the plain page address.
char *AddressWith(HTAnchor *anchor, const char *parentAddress)
{
  if (HTAnchor_isChild(anchor)) {
    HTChildAnchor *child = static_cast<HTChildAnchor *>(anchor);
    if (child->tag != nullptr && *child->tag != '\0') {
      size_t n = std::strlen(parentAddress) + std::strlen(child->tag) + 2;
      char *out = static_cast<char *>(HTMemory_malloc(n));
      if (out == nullptr) HT_OUTOFMEM("HTAnchor_address");
      std::snprintf(out, n, "%s#%s", parentAddress, child->tag);
      return out;
    }
  }
  return HT_strdup(parentAddress, "HTAnchor_address");
}

}  // namespace

char *HTAnchor_address(HTAnchor *anchor)
{
  if (anchor == nullptr || anchor->parent == nullptr) return nullptr;
  return AddressWith(anchor, anchor->parent->address);
}

// Same as HTAnchor_address but starting from the page's base instead of its address.
char *HTAnchor_expandedAddress(HTAnchor *anchor)
{
  if (anchor == nullptr || anchor->parent == nullptr) return nullptr;
  return AddressWith(anchor, HTAnchor_base(anchor->parent));
}

// Returns the anchor's own string, not a copy, so the caller must not free it. Falls back to the
// address while no physical address is set.
char *HTAnchor_physical(HTParentAnchor *anchor)
{
  if (anchor == nullptr) return nullptr;
  return anchor->physical != nullptr ? anchor->physical : anchor->address;
}

void HTAnchor_setPhysical(HTParentAnchor *anchor, const char *physical)
{
  if (anchor == nullptr || physical == nullptr) return;
  HTSACopy(&anchor->physical, physical);
}

void HTAnchor_clearPhysical(HTParentAnchor *anchor)
{
  if (anchor == nullptr) return;
  HTMemory_free(anchor->physical);
  anchor->physical = nullptr;
}

// Works out the base on first use and keeps it: an explicit base wins, then an absolute location,
// then the address. Because the result is stored, a location set after the first call no longer
// changes the base until the header is cleared.
char *HTAnchor_base(HTParentAnchor *anchor)
{
  if (anchor == nullptr) return nullptr;
  if (anchor->content_base == nullptr) {
    const char *location = HTAnchor_location(anchor);
    HTSACopy(&anchor->content_base, (location != nullptr && HTURL_isAbsolute(location)) ? location : anchor->address);
  }
  return anchor->content_base;
}

bool HTAnchor_setBase(HTParentAnchor *anchor, const char *base)
{
  if (anchor == nullptr || base == nullptr) return false;
  HTSACopy(&anchor->content_base, base);
  return true;
}

char *HTAnchor_location(HTParentAnchor *anchor)
{
  return anchor != nullptr && anchor->content_location != nullptr && *anchor->content_location != '\0'
             ? anchor->content_location
             : nullptr;
}

// Resolves the location against the base if one is stored, else the address. It reads content_base
// directly, since calling HTAnchor_base would fix the base before the new location could count.
bool HTAnchor_setLocation(HTParentAnchor *anchor, const char *location)
{
  if (anchor == nullptr || location == nullptr) return false;
  const char *base = anchor->content_base != nullptr ? anchor->content_base : anchor->address;
  // Parsed before the old location is freed, so the argument may be the anchor's present location.
  char *parsed = HTParse(location, base, PARSE_ALL);
  HTMemory_free(anchor->content_location);
  anchor->content_location = parsed;
  return true;
}

// ---- Metadata ------------------------------------------------------------------------------

HTAtom *HTAnchor_format(HTParentAnchor *anchor) { return anchor ? anchor->content_type : nullptr; }

void HTAnchor_setFormat(HTParentAnchor *anchor, HTAtom *format)
{
  if (anchor != nullptr) anchor->content_type = format;
}

HTList *HTAnchor_encoding(HTParentAnchor *anchor) { return anchor ? anchor->content_encoding : nullptr; }

// Appends, so the list keeps the order in which the encodings were given.
bool HTAnchor_addEncoding(HTParentAnchor *anchor, HTAtom *encoding)
{
  if (anchor == nullptr || encoding == nullptr) return false;
  if (anchor->content_encoding == nullptr) anchor->content_encoding = HTList_new();
  return HTList_appendObject(anchor->content_encoding, encoding);
}

bool HTAnchor_deleteEncoding(HTParentAnchor *anchor, HTAtom *encoding)
{
  return anchor != nullptr && encoding != nullptr && HTList_removeObject(anchor->content_encoding, encoding);
}

bool HTAnchor_deleteEncodingAll(HTParentAnchor *anchor)
{
  if (anchor == nullptr || anchor->content_encoding == nullptr) return false;
  HTList_delete(anchor->content_encoding);
  // The pointer must be reset, or the next HTAnchor_addEncoding would append to a freed list.
  anchor->content_encoding = nullptr;
  return true;
}

bool HTAnchor_addLanguage(HTParentAnchor *anchor, HTAtom *language)
{
  if (anchor == nullptr || language == nullptr) return false;
  if (anchor->content_language == nullptr) anchor->content_language = HTList_new();
  return HTList_appendObject(anchor->content_language, language);
}

bool HTAnchor_deleteLanguageAll(HTParentAnchor *anchor)
{
  if (anchor == nullptr || anchor->content_language == nullptr) return false;
  HTList_delete(anchor->content_language);
  anchor->content_language = nullptr;
  return true;
}

HTList *HTAnchor_language(HTParentAnchor *) { return nullptr; }

HTAtom *HTAnchor_contentTransferEncoding(HTParentAnchor *anchor) { return anchor ? anchor->cte : nullptr; }

void HTAnchor_setContentTransferEncoding(HTParentAnchor *anchor, HTAtom *cte)
{
  if (anchor != nullptr) anchor->cte = cte;
}

int32_t HTAnchor_length(HTParentAnchor *anchor) { return anchor ? anchor->content_length : -1; }

void HTAnchor_setLength(HTParentAnchor *anchor, int32_t length)
{
  if (anchor != nullptr) anchor->content_length = length;
}

void HTAnchor_addLength(HTParentAnchor *anchor, int32_t length)
{
  if (anchor == nullptr) return;
  // The first piece replaces the unknown -1 instead of being added to it: 500 and then 200 give
  // 700, not 699.
  if (anchor->content_length < 0)
    anchor->content_length = length;
  else
    anchor->content_length += length;
}

time_t HTAnchor_lastModified(HTParentAnchor *anchor) { return anchor ? anchor->last_modified : -1; }

void HTAnchor_setLastModified(HTParentAnchor *anchor, time_t modified)
{
  if (anchor != nullptr) anchor->last_modified = modified;
}

time_t HTAnchor_date(HTParentAnchor *) { return -1; }

void HTAnchor_setDate(HTParentAnchor *anchor, time_t date)
{
  if (anchor != nullptr) anchor->date = date;
}

time_t HTAnchor_expires(HTParentAnchor *) { return -1; }

void HTAnchor_setExpires(HTParentAnchor *anchor, time_t expires)
{
  if (anchor != nullptr) anchor->expires = expires;
}

time_t HTAnchor_age(HTParentAnchor *anchor) { return anchor ? anchor->age : -1; }

void HTAnchor_setAge(HTParentAnchor *anchor, time_t age)
{
  if (anchor != nullptr) anchor->age = age;
}

const char *HTAnchor_title(HTParentAnchor *anchor) { return anchor ? TextOrNone(anchor->title) : nullptr; }

void HTAnchor_setTitle(HTParentAnchor *anchor, const char *title)
{
  if (anchor == nullptr || title == nullptr) return;
  HTSACopy(&anchor->title, title);
  // Turns line breaks and tabs into spaces one for one, so "Port\nGuide" becomes "Port Guide" with
  // its length unchanged.
  for (char *p = anchor->title; *p; p++)
    if (*p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') *p = ' ';
}

void HTAnchor_appendTitle(HTParentAnchor *anchor, const char *title)
{
  if (anchor == nullptr || title == nullptr) return;
  HTSACat(&anchor->title, title);
}

void HTAnchor_setIndex(HTParentAnchor *anchor)
{
  if (anchor != nullptr) anchor->isIndex = true;
}

void HTAnchor_clearIndex(HTParentAnchor *anchor)
{
  if (anchor != nullptr) anchor->isIndex = false;
}

bool HTAnchor_isIndex(HTParentAnchor *anchor) { return anchor != nullptr && anchor->isIndex; }

void HTAnchor_setAllow(HTParentAnchor *anchor, uint32_t methods)
{
  if (anchor != nullptr) anchor->allow = methods;
}

void HTAnchor_appendAllow(HTParentAnchor *anchor, uint32_t methods)
{
  if (anchor != nullptr) anchor->allow |= methods;
}

const char *HTAnchor_version(HTParentAnchor *anchor) { return anchor ? TextOrNone(anchor->version) : nullptr; }
void HTAnchor_setVersion(HTParentAnchor *anchor, const char *version)
{
  if (anchor != nullptr) SetText(&anchor->version, version);
}
const char *HTAnchor_derived(HTParentAnchor *anchor) { return anchor ? TextOrNone(anchor->derived_from) : nullptr; }
void HTAnchor_setDerived(HTParentAnchor *anchor, const char *derived)
{
  if (anchor != nullptr) SetText(&anchor->derived_from, derived);
}
const char *HTAnchor_md5(HTParentAnchor *anchor) { return anchor ? TextOrNone(anchor->content_md5) : nullptr; }
void HTAnchor_setMd5(HTParentAnchor *anchor, const char *md5)
{
  if (anchor != nullptr) SetText(&anchor->content_md5, md5);
}
const char *HTAnchor_etag(HTParentAnchor *anchor) { return anchor ? TextOrNone(anchor->etag) : nullptr; }

void HTAnchor_setEtag(HTParentAnchor *anchor, const char *etag)
{
  if (anchor == nullptr || etag == nullptr) return;
  // An unchanged tag is left as it is, which also covers being passed the anchor's own string.
  if (anchor->etag != nullptr && std::strcmp(anchor->etag, etag) == 0) return;
  HTSACopy(&anchor->etag, etag);
}

// By the HTTP rule a weak tag starts with W/, as in W/"abc"; a plain "abc" in quotes is strong.
bool HTAnchor_isEtagWeak(HTParentAnchor *anchor)
{
  return anchor != nullptr && anchor->etag != nullptr && strncasecomp(anchor->etag, "W/", 2) == 0;
}

void *HTAnchor_document(HTParentAnchor *anchor) { return anchor ? anchor->document : nullptr; }

// The anchor only holds this pointer and does not free it. While it is set, HTAnchor_delete
// refuses the anchor, so it must be cleared first.
void HTAnchor_setDocument(HTParentAnchor *anchor, void *document)
{
  if (anchor != nullptr) anchor->document = document;
}

void *HTAnchor_header(HTParentAnchor *anchor) { return anchor ? anchor->headers : nullptr; }

void HTAnchor_setHeader(HTParentAnchor *anchor, void *headers)
{
  if (anchor != nullptr) anchor->headers = headers;
}

bool HTAnchor_headerParsed(HTParentAnchor *anchor) { return anchor != nullptr && anchor->headerParsed; }

void HTAnchor_setHeaderParsed(HTParentAnchor *anchor)
{
  if (anchor != nullptr) anchor->headerParsed = true;
}

// Puts the metadata back to the unknown state of a new anchor. Address, physical address,
// document, children and links stay, so the anchor can still be found and followed.
void HTAnchor_clearHeader(HTParentAnchor *me)
{
  if (me == nullptr) return;
  me->allow = 0;
  HTAnchor_deleteEncodingAll(me);
  HTAnchor_deleteLanguageAll(me);
  // These texts are the anchor's own copies. Nulling each one lets HTSACopy start afresh and makes
  // HTAnchor_base work out the base again.
  for (char **text : {&me->content_base, &me->content_location, &me->title, &me->derived_from, &me->version, &me->etag,
                      &me->content_md5}) {
    HTMemory_free(*text);
    *text = nullptr;
  }
  me->content_length = -1;
  me->date = me->expires = me->last_modified = me->age = -1;
  me->content_type = HTAtom_for("www/unknown");
  me->type_parameters = nullptr;
  me->meta_tags = nullptr;
  me->headers = nullptr;
}

HTList *HTAnchor_variants(HTParentAnchor *anchor) { return anchor ? anchor->variants : nullptr; }

bool HTAnchor_addVariant(HTParentAnchor *me, HTParentAnchor *variant)
{
  if (me == nullptr || variant == nullptr) return false;
  if (me->variants == nullptr) me->variants = HTList_new();
  return HTList_addObject(me->variants, variant);
}

bool HTAnchor_deleteVariant(HTParentAnchor *me, HTParentAnchor *variant)
{
  return me != nullptr && variant != nullptr && HTList_removeObject(me->variants, variant);
}

// Moves what a response says about the content onto the anchor. The result tells whether the
// response was accepted, which for one of the two accepted values changes nothing on the anchor.
bool HTAnchor_update(HTParentAnchor *anchor, HTResponse *response)
{
  if (anchor == nullptr || response == nullptr) return false;
  switch (response->cachable) {
  case 1:
    anchor->content_length = response->content_length;
    anchor->content_type = response->content_type;
    // The response's list is adopted by pointer, not copied. The old list is deleted unless it is
    // that same list, which would otherwise be left dangling.
    if (anchor->content_encoding != response->content_encoding) HTList_delete(anchor->content_encoding);
    anchor->content_encoding = response->content_encoding;
    response->cached = true;
    return true;
  case 3: return true;
  default: return false;
  }
}

bool HTAnchor_addMeta(HTParentAnchor *, const char *, const char *) { return false; }
void *HTAnchor_robots(HTParentAnchor *) { return nullptr; }
bool HTAnchor_addFormatParam(HTParentAnchor *, const char *, const char *) { return false; }
HTAtom *HTAnchor_charset(HTParentAnchor *) { return nullptr; }
bool HTAnchor_setCharset(HTParentAnchor *anchor, HTAtom *charset)
{
  return HTAnchor_addFormatParam(anchor, "charset", HTAtom_name(charset));
}
HTAtom *HTAnchor_level(HTParentAnchor *) { return nullptr; }
bool HTAnchor_setLevel(HTParentAnchor *anchor, HTAtom *level)
{
  return HTAnchor_addFormatParam(anchor, "level", HTAtom_name(level));
}

// ---- Links ------------------------------------------------------------------------------------

HTLink *HTAnchor_mainLink(HTAnchor *anchor) { return anchor ? &anchor->mainLink : nullptr; }

HTAnchor *HTAnchor_followMainLink(HTAnchor *anchor) { return anchor ? HTLink_destination(&anchor->mainLink) : nullptr; }

HTList *HTAnchor_subLinks(HTAnchor *anchor) { return anchor ? anchor->links : nullptr; }

bool HTAnchor_setSubLinks(HTAnchor *anchor, HTList *list)
{
  if (anchor == nullptr) return false;
  anchor->links = list;
  return true;
}

// Promotes one of the anchor's sub links to main link. It fails, changing nothing, if the link is
// not in the list.
bool HTAnchor_setMainLink(HTAnchor *anchor, HTLink *link)
{
  if (anchor == nullptr || anchor->links == nullptr || link == nullptr) return false;
  if (!HTList_removeObject(anchor->links, link)) return false;
  HTLink *old = HTLink_new();
  *old = anchor->mainLink;
  // The former main link moves into the list, so the two change places and no link is lost.
  HTList_addObject(anchor->links, old);
  anchor->mainLink = *link;
  // The contents now live inside the anchor and the record is freed, so the caller's link pointer
  // is invalid after success; use HTAnchor_mainLink instead.
  HTMemory_free(link);
  return true;
}

// The main link is tried first, then the list. Types are compared by pointer, which works because
// HTAtom_for returns the same atom for equal names.
HTLink *HTAnchor_findLinkType(HTAnchor *anchor, HTAtom *type)
{
  if (anchor == nullptr) return nullptr;
  if (anchor->mainLink.type == type) return &anchor->mainLink;
  HTList *cur = anchor->links;
  while (HTLink *link = static_cast<HTLink *>(HTList_nextObject(&cur)))
    if (link->type == type) return link;
  return nullptr;
}

HTLink *HTLink_new(void) { return HT_CALLOC<HTLink>(1, "HTLink_new"); }

bool HTLink_delete(HTLink *link)
{
  HTMemory_free(link);
  return true;
}

// The first link goes into the anchor's built-in slot and later ones into its list, so an anchor
// with a single link needs no list.
bool HTLink_add(HTAnchor *source, HTAnchor *destination, HTAtom *type, uint32_t method)
{
  if (source == nullptr || destination == nullptr) return false;
  if (source->mainLink.dest == nullptr) {
    source->mainLink.dest = destination;
    source->mainLink.type = type;
    source->mainLink.method = method;
  } else {
    HTLink *link = HTLink_new();
    link->dest = destination;
    link->type = type;
    link->method = method;
    if (source->links == nullptr) source->links = HTList_new();
    HTList_addObject(source->links, link);
  }
  // The back reference goes on the destination's parent even when a child is the target, because
  // deletion works on whole pages. Two links from one source give two entries.
  HTParentAnchor *parent = destination->parent;
  if (parent != nullptr) {
    if (parent->sources == nullptr) parent->sources = HTList_new();
    HTList_addObject(parent->sources, source);
  }
  return true;
}

bool HTLink_remove(HTAnchor *source, HTAnchor *destination)
{
  if (source == nullptr || destination == nullptr) return false;
  if (source->mainLink.dest == destination) {
    // The slot stays empty, with no sub link moved up, and the next HTLink_add will fill it.
    EmptyLink(&source->mainLink);
    return true;
  }
  HTList *cur = source->links;
  while (HTLink *link = static_cast<HTLink *>(HTList_nextObject(&cur))) {
    if (link->dest == destination) {
      // Only the first match is removed, and the walk ends at once because its cursor stood on the
      // entry just taken out.
      HTList_removeObject(source->links, link);
      HTMemory_free(link);
      return true;
    }
  }
  return false;
}

bool HTLink_removeAll(HTAnchor *me)
{
  if (me == nullptr) return false;
  EmptyLink(&me->mainLink);
  FreeLinks(me->links);
  me->links = nullptr;
  return true;
}

bool HTLink_moveAll(HTAnchor *src, HTAnchor *dest)
{
  if (src == nullptr || dest == nullptr) return false;
  dest->mainLink = src->mainLink;
  // The destination's former links are dropped, not merged with the new ones.
  FreeLinks(dest->links);
  dest->links = src->links;
  // The list now belongs to dest; leaving it on src as well would have it freed twice.
  src->links = nullptr;
  EmptyLink(&src->mainLink);
  return true;
}

HTLink *HTLink_find(HTAnchor *source, HTAnchor *destination)
{
  if (source == nullptr || destination == nullptr) return nullptr;
  if (source->mainLink.dest == destination) return &source->mainLink;
  HTList *cur = source->links;
  while (HTLink *link = static_cast<HTLink *>(HTList_nextObject(&cur)))
    if (link->dest == destination) return link;
  return nullptr;
}

HTLink *HTLink_findType(HTAnchor *me, HTAtom *type) { return HTAnchor_findLinkType(me, type); }
HTAnchor *HTLink_destination(HTLink *link) { return link ? link->dest : nullptr; }

bool HTLink_setDestination(HTLink *link, HTAnchor *dest)
{
  if (link == nullptr) return false;
  link->dest = dest;
  return true;
}

HTAtom *HTLink_type(HTLink *link) { return link ? link->type : nullptr; }

bool HTLink_setType(HTLink *link, HTAtom *type)
{
  if (link == nullptr) return false;
  link->type = type;
  return true;
}

uint32_t HTLink_method(HTLink *link) { return link ? link->method : METHOD_INVALID; }

bool HTLink_setMethod(HTLink *link, uint32_t method)
{
  if (link == nullptr) return false;
  link->method = method;
  return true;
}

int32_t HTLink_result(HTLink *link) { return link ? link->result : -1; }

bool HTLink_setResult(HTLink *link, int32_t result)
{
  if (link == nullptr) return false;
  link->result = result;
  return true;
}

// ---- Deleting ------------------------------------------------------------------------------------

bool HTAnchor_deleteAll(HTList *documents)
{
  if (adult_table == nullptr) return false;
  // The buckets in table order, as a scan of the whole table would take them.
  std::sort(adult_used, adult_used + adult_lists);
  for (int k = 0; k < adult_lists; k++) {
    const int i = adult_used[k];
    HTList *bucket = adult_table[i];
    if (bucket == nullptr) continue;
    // Anchors are freed without following their links, since every anchor in the table is going
    // anyway. Documents are collected for the caller first, because the pointer is lost with the
    // anchor.
    while (HTParentAnchor *parent = static_cast<HTParentAnchor *>(HTList_removeLastObject(bucket))) {
      if (parent->document != nullptr && documents != nullptr) HTList_addObject(documents, parent->document);
      DeleteParent(parent);
    }
    HTList_delete(bucket);
    // Leaves the bucket array all null again, as the next HTAnchor_findAddress expects when it
    // takes the storage back into use.
    adult_table[i] = nullptr;
  }
  adult_lists = 0;
  adult_table = nullptr;
  return true;
}

// Resets the metadata of every page but keeps the anchors and their links. Documents are listed
// for the caller yet stay attached to their anchors.
bool HTAnchor_clearAll(HTList *documents)
{
  if (adult_table == nullptr) return false;
  for (int i = 0; i < HT_ANCHOR_BUCKETS; i++) {
    HTList *cur = adult_table[i];
    while (HTParentAnchor *parent = static_cast<HTParentAnchor *>(HTList_nextObject(&cur))) {
      HTAnchor_clearHeader(parent);
      HTAnchor_clearPhysical(parent);
      if (parent->document != nullptr && documents != nullptr) HTList_addObject(documents, parent->document);
    }
  }
  return true;
}

bool HTAnchor_delete(HTParentAnchor *me)
{
  // The deleting flag stops endless recursion: if A links to B and B back to A, deleting A reaches
  // B, whose link leads to A again, and that call returns here.
  if (me == nullptr || me->document != nullptr || me->deleting) return false;
  me->deleting = true;
  DeleteLinks(me);
  if (!HTList_isEmpty(me->sources) && me->children != nullptr) {
    for (int i = 0; i < HT_CHILD_BUCKETS; i++) {
      HTList *bucket = me->children[i];
      if (bucket == nullptr) continue;
      HTList *cur = bucket;
      while (HTChildAnchor *child = static_cast<HTChildAnchor *>(HTList_nextObject(&cur))) DeleteLinks(child);
      me->deleting = false;
      return false;
    }
  }
  if (adult_table != nullptr) {
    int h = Hash(me->address, HT_ANCHOR_BUCKETS);
    // Must come before DeleteParent, which frees the address that was hashed. The bucket keeps its
    // list even when empty, so its entry in adult_used stays valid.
    HTList_removeObject(adult_table[h], me);
  }
  DeleteParent(me);
  return true;
}

// Counts parent anchors, that is pages; children are not included.
int HTAnchor_count(void)
{
  if (adult_table == nullptr) return 0;
  int count = 0;
  for (int i = 0; i < HT_ANCHOR_BUCKETS; i++) count += HTList_count(adult_table[i]);
  return count;
}
