// Requests, responses and errors.
#include "portguide/loader/ht_request.h"

#include <cstring>

#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_string.h"

// One limit for all requests, changed through HTRequest_setMaxRetry, which keeps it at 1 or more.
// HTRequest_doRetry compares each request's own count with it.
int32_t HTMaxRetry = 6;

namespace {

// Bits of the severities that HTError_doShow lets through. The default 0x13 is 0x10, 0x02 and
// 0x01; bit 0x40, which would also show ignored errors, is off.
uint32_t HTShowMask = 0x13;
// Links HTRequest_delete, which hands its record over here, with HTRequest_new, which asks here
// for one. A new request can therefore have the same address as a deleted one.
HTKeptRecord KeptRequest;

// Streams free themselves through their class table. One without a class or without a _free entry
// is left alone, so callers can pass whatever the request holds, null included.
void FreeStream(HTStream *stream)
{
  if (stream != nullptr && stream->isa != nullptr && stream->isa->_free != nullptr) stream->isa->_free(stream);
}

}  // namespace

// ---- Life ----------------------------------------------------------------------------

HTRequest *HTRequest_new(void)
{
  HTRequest *r = HT_TAKE<HTRequest>(&KeptRequest, "HTRequest_new");
  r->priority = 20;
  // -1 means that no limit is set. HTRequest_setMaxForwards refuses negative values, so once a
  // limit has been set this state does not come back through the setter.
  r->max_forwards = -1;
  r->ContentNegotiation = true;
  r->GenMask = 0x383;
  r->ResponseMask = 0x20;
  r->RequestMask = 0xC017F;
  r->EntityMask = 0xFFFFFFFFu;
  r->output_format = HTAtom_for("www/present");
  r->debug_format = HTAtom_for("www/debug");
  r->userprofile = nullptr;  // the library's global profile, which is never made
  return r;
}

// Frees what the request owns: its output and debug streams, errors, filters, response and
// strings. Anchors, contexts, the input stream and the conversion and language lists are not
// freed. The links from a source or destination to this request are not undone here either, so a
// chained request should leave its chain through HTRequest_removeDestination first.
bool HTRequest_delete(HTRequest *request)
{
  if (request == nullptr) return false;
  // The net can outlive the request, and its back pointer would otherwise lead to a deleted
  // record.
  if (request->net != nullptr) request->net->request = nullptr;
  // When one stream serves as both output and debug stream, it must be freed only once, so the
  // debug pointer gives way.
  if (request->orig_debug_stream == request->orig_output_stream) request->orig_debug_stream = nullptr;
  // The orig_ pointer decides, not output_stream, because the latter may have been set to null or
  // to another stream while the original still has to be freed.
  if (request->orig_output_stream != nullptr) {
    FreeStream(request->orig_output_stream);
    request->orig_output_stream = nullptr;
    request->output_stream = nullptr;
  }
  if (request->orig_debug_stream != nullptr) {
    FreeStream(request->orig_debug_stream);
    request->orig_debug_stream = nullptr;
    request->debug_stream = nullptr;
  }
  HTError_deleteAll(request->error_stack);
  HTNetCall_deleteAfterAll(request->afters);
  HTNetCall_deleteBeforeAll(request->befores);
  HTMemory_free(request->proxy);
  HTResponse_delete(request->response);
  HTMemory_free(request->realm);
  HTMemory_free(request->default_put_name);
  // This frees the list, not the requests in it; those are deleted one by one by
  // HTRequest_removeDestination if they are internal.
  HTList_delete(request->destinations);
  // This has to come last, as the fields above are read from the record. From here on it may be
  // handed out again.
  HTMemory_keepRecord(&KeptRequest, request);
  return true;
}

// A plain structure copy: strings, lists and streams are shared with src, not duplicated.
// HTRequest_delete frees such members, so the two requests cannot both be treated as their owner.
HTRequest *HTRequest_dup(HTRequest *src)
{
  if (src == nullptr) return nullptr;
  HTRequest *me = HT_CALLOC<HTRequest>(1, "HTRequest_dup");
  *me = *src;
  return me;
}

HTRequest *HTRequest_dupInternal(HTRequest *src)
{
  HTRequest *me = HTRequest_dup(src);
  if (me == nullptr) return nullptr;
  // These members belong to one particular load, so the copy starts without them. The error list
  // comes back with the first HTRequest_addError and the response with the first
  // HTRequest_response; without a net the byte counters report nothing from the source's transfer.
  me->error_stack = nullptr;
  me->net = nullptr;
  me->realm = nullptr;
  me->credentials = nullptr;
  me->connected = false;
  me->default_put_name = nullptr;
  me->response = nullptr;
  return me;
}

// ---- Fields ------------------------------------------------------------------------------

bool HTRequest_setAnchor(HTRequest *request, HTAnchor *anchor)
{
  if (request == nullptr || anchor == nullptr) return false;
  // The request always works on the parent anchor. If a child was given, it is remembered beside
  // its parent; otherwise the child pointer is cleared, so that none from an earlier address is
  // left over.
  request->anchor = HTAnchor_parent(anchor);
  request->childAnchor = HTAnchor_isChild(anchor) ? static_cast<HTChildAnchor *>(anchor) : nullptr;
  return true;
}

HTParentAnchor *HTRequest_anchor(HTRequest *request) { return request ? request->anchor : nullptr; }
HTChildAnchor *HTRequest_childAnchor(HTRequest *request) { return request ? request->childAnchor : nullptr; }

bool HTRequest_setEntityAnchor(HTRequest *request, HTParentAnchor *anchor)
{
  if (request == nullptr) return false;
  request->source_anchor = anchor;
  return true;
}

HTParentAnchor *HTRequest_entityAnchor(HTRequest *request)
{
  if (request == nullptr) return nullptr;
  // Without an anchor of its own for the entity, the request's own anchor serves, so null comes
  // back only when neither is set.
  return request->source_anchor != nullptr ? request->source_anchor : request->anchor;
}

bool HTRequest_setParent(HTRequest *request, HTParentAnchor *parent)
{
  if (request == nullptr) return false;
  request->parentAnchor = parent;
  return true;
}

HTParentAnchor *HTRequest_parent(HTRequest *request) { return request ? request->parentAnchor : nullptr; }
HTNet *HTRequest_net(HTRequest *request) { return request ? request->net : nullptr; }

// Stores the pointer only and leaves the net's own link to the request alone. It has to be cleared
// with null before the net's memory goes, because HTRequest_delete writes through it and the byte
// counters read it.
bool HTRequest_setNet(HTRequest *request, HTNet *net)
{
  if (request == nullptr) return false;
  request->net = net;
  return true;
}

bool HTRequest_internal(HTRequest *request) { return request ? request->internal : false; }

// The flag has consequences for ownership: HTRequest_removeDestination deletes an internal
// destination once it is out of its chain, and an internal source once its last destination is
// gone. Requests without the flag stay with their creator.
bool HTRequest_setInternal(HTRequest *request, bool internal)
{
  if (request == nullptr) return false;
  request->internal = internal;
  return true;
}

bool HTRequest_flush(HTRequest *request) { return request ? request->flush : false; }

bool HTRequest_setFlush(HTRequest *request, bool flush)
{
  if (request == nullptr) return false;
  request->flush = flush;
  return true;
}

time_t HTRequest_date(HTRequest *request) { return request ? request->date : -1; }

bool HTRequest_setDate(HTRequest *request, time_t date)
{
  if (request == nullptr) return false;
  request->date = date;
  return true;
}

uint32_t HTRequest_method(HTRequest *request) { return request ? request->method : METHOD_INVALID; }

void HTRequest_setMethod(HTRequest *request, uint32_t method)
{
  if (request != nullptr) request->method = method;
}

int32_t HTRequest_priority(HTRequest *request) { return request ? request->priority : -1; }

bool HTRequest_setPriority(HTRequest *request, int32_t priority)
{
  if (request == nullptr) return false;
  request->priority = priority;
  return true;
}

HTUserProfile *HTRequest_userProfile(HTRequest *request) { return request ? request->userprofile : nullptr; }

// The profile is borrowed. HTRequest_delete does not free it, so one profile can serve many
// requests but has to live as long as they use it.
bool HTRequest_setUserProfile(HTRequest *request, HTUserProfile *profile)
{
  if (request == nullptr) return false;
  request->userprofile = profile;
  return true;
}

bool HTRequest_preemptive(HTRequest *request) { return request ? request->preemptive : false; }

void HTRequest_setPreemptive(HTRequest *request, bool mode)
{
  if (request != nullptr) request->preemptive = mode;
}

bool HTRequest_negotiation(HTRequest *request) { return request ? request->ContentNegotiation : false; }

void HTRequest_setNegotiation(HTRequest *request, bool mode)
{
  if (request != nullptr) request->ContentNegotiation = mode;
}

uint32_t HTRequest_preconditions(HTRequest *request) { return request ? request->preconditions : 0; }

void HTRequest_setPreconditions(HTRequest *request, uint32_t mode)
{
  if (request != nullptr) request->preconditions = mode;
}

// Makes the getter, setter and adder for one header mask. The adder only switches bits on; to
// switch one off, read the mask, change it and store it with the setter. Without a request the
// getter gives 0 and the other two do nothing.
#define HT_MASK_ACCESSORS(get, set, add, field)                             \
  uint32_t get(HTRequest *request) { return request ? request->field : 0; } \
  void set(HTRequest *request, uint32_t mask)                               \
  {                                                                         \
    if (request != nullptr) request->field = mask;                          \
  }                                                                         \
  void add(HTRequest *request, uint32_t mask)                               \
  {                                                                         \
    if (request != nullptr) request->field |= mask;                         \
  }
HT_MASK_ACCESSORS(HTRequest_gnHd, HTRequest_setGnHd, HTRequest_addGnHd, GenMask)
HT_MASK_ACCESSORS(HTRequest_rqHd, HTRequest_setRqHd, HTRequest_addRqHd, RequestMask)
HT_MASK_ACCESSORS(HTRequest_rsHd, HTRequest_setRsHd, HTRequest_addRsHd, ResponseMask)
HT_MASK_ACCESSORS(HTRequest_enHd, HTRequest_setEnHd, HTRequest_addEnHd, EntityMask)
#undef HT_MASK_ACCESSORS

int32_t HTRequest_retrys(HTRequest *request) { return request ? request->retrys : 0; }

// The value before the increment is tested: the first call returns false and leaves the count at
// 1, the second returns true and leaves it at 2. The result therefore tells whether there was an
// earlier retry, not whether the call worked.
bool HTRequest_addRetry(HTRequest *request) { return request != nullptr && request->retrys++ > 0; }

int32_t HTRequest_AAretrys(HTRequest *request) { return request ? request->AAretrys : 0; }

// Works like HTRequest_addRetry but on a separate counter, which HTRequest_doRetry does not look
// at.
bool HTRequest_addAARetry(HTRequest *request) { return request != nullptr && request->AAretrys++ > 0; }

bool HTRequest_setMaxRetry(int32_t newmax)
{
  // With a limit of 0 or less the setting would make no sense for HTRequest_doRetry, which already
  // refuses every retry at 1.
  if (newmax < 1) return false;
  HTMaxRetry = newmax;
  return true;
}

int32_t HTRequest_maxRetry(void) { return HTMaxRetry; }

// With the default limit of 6 the answer is true for counts 0 to 4 and false from 5 on. With a
// limit of 1 it is false from the start, as no count is below 0. The count itself moves only in
// HTRequest_addRetry.
bool HTRequest_doRetry(HTRequest *request) { return request != nullptr && request->retrys < HTMaxRetry - 1; }

int32_t HTRequest_maxForwards(HTRequest *request) { return request ? request->max_forwards : -1; }

bool HTRequest_setMaxForwards(HTRequest *request, int32_t maxforwards)
{
  // 0 is a valid limit and is accepted; only negative values are refused, which keeps -1 free to
  // mean unset.
  if (request == nullptr || maxforwards < 0) return false;
  request->max_forwards = maxforwards;
  // The default request mask lacks this bit, so setting a limit is what switches it on: 0xC017F
  // becomes 0xD017F. A later HTRequest_setRqHd replaces the whole mask and can drop it again.
  request->RequestMask |= 0x10000;
  return true;
}

char *HTRequest_proxy(HTRequest *request) { return request ? request->proxy : nullptr; }

// The request keeps a copy, so the caller still owns its string. Null is refused;
// HTRequest_deleteProxy is the way to go back to no proxy.
bool HTRequest_setProxy(HTRequest *request, const char *proxy)
{
  if (request == nullptr || proxy == nullptr) return false;
  HTSACopy(&request->proxy, proxy);
  return true;
}

bool HTRequest_deleteProxy(HTRequest *request)
{
  if (request == nullptr) return false;
  HTMemory_free(request->proxy);
  request->proxy = nullptr;
  return true;
}

bool HTRequest_fullURI(HTRequest *request) { return request ? request->full_uri : false; }

bool HTRequest_setFullURI(HTRequest *request, bool mode)
{
  if (request == nullptr) return false;
  request->full_uri = mode;
  return true;
}

uint32_t HTRequest_reloadMode(HTRequest *request) { return request ? request->reload : 0; }

void HTRequest_setReloadMode(HTRequest *request, uint32_t mode)
{
  if (request != nullptr) request->reload = mode;
}

char *HTRequest_realm(HTRequest *request) { return request ? request->realm : nullptr; }

bool HTRequest_setRealm(HTRequest *request, const char *realm)
{
  // The request's own realm is refused as well: HTSACopy replaces the string at its target, and
  // here source and target would be the same memory. A caller that passes back what
  // HTRequest_realm returned gets false, with the realm unchanged.
  if (request == nullptr || realm == nullptr || realm == request->realm) return false;
  HTSACopy(&request->realm, realm);
  return true;
}

bool HTRequest_deleteRealm(HTRequest *request)
{
  if (request == nullptr) return false;
  HTMemory_free(request->realm);
  request->realm = nullptr;
  return true;
}

char *HTRequest_defaultPutName(HTRequest *request) { return request ? request->default_put_name : nullptr; }

bool HTRequest_setDefaultPutName(HTRequest *request, const char *name)
{
  if (request == nullptr || name == nullptr) return false;
  HTSACopy(&request->default_put_name, name);
  return true;
}

bool HTRequest_deleteDefaultPutName(HTRequest *request)
{
  // Unlike HTRequest_deleteRealm and HTRequest_deleteProxy, this reports false when there was
  // nothing to delete.
  if (request == nullptr || request->default_put_name == nullptr) return false;
  HTMemory_free(request->default_put_name);
  request->default_put_name = nullptr;
  return true;
}

// Returns the set and, through override, whether it is local to the request. Without a request
// override is not written, so a caller should give its variable a value first. The other getters
// with an override pointer behave the same way.
void *HTRequest_MIMEParseSet(HTRequest *request, bool *override)
{
  if (request == nullptr) return nullptr;
  if (override != nullptr) *override = request->pars_local;
  return request->parseSet;
}

void HTRequest_setMIMEParseSet(HTRequest *request, void *parseset, bool local)
{
  if (request == nullptr) return;
  request->parseSet = parseset;
  request->pars_local = local;
}

// Makes the getter and setter for one list with its local flag. The setter stores the pointer
// without copying the list or freeing the former one, and HTRequest_delete does not free these
// lists, so they stay the caller's. Each call sets the flag too, even when the list is null.
#define HT_LIST_ACCESSORS(get, set, field, local)                                \
  HTList *get(HTRequest *request) { return request ? request->field : nullptr; } \
  void set(HTRequest *request, HTList *list, bool override)                      \
  {                                                                              \
    if (request == nullptr) return;                                              \
    request->field = list;                                                       \
    request->local = override;                                                   \
  }
HT_LIST_ACCESSORS(HTRequest_conversion, HTRequest_setConversion, conversions, conv_local)
HT_LIST_ACCESSORS(HTRequest_encoding, HTRequest_setEncoding, encodings, enc_local)
HT_LIST_ACCESSORS(HTRequest_transfer, HTRequest_setTransfer, tes, te_local)
HT_LIST_ACCESSORS(HTRequest_language, HTRequest_setLanguage, languages, lang_local)
HT_LIST_ACCESSORS(HTRequest_charset, HTRequest_setCharset, charsets, char_local)
#undef HT_LIST_ACCESSORS

void *HTRequest_generator(HTRequest *request, bool *override)
{
  if (request == nullptr) return nullptr;
  if (override != nullptr) *override = request->gens_local;
  return request->generator;
}

void HTRequest_setGenerator(HTRequest *request, void *generator, bool override)
{
  if (request == nullptr) return;
  request->generator = generator;
  request->gens_local = override;
}

HTStream *HTRequest_outputStream(HTRequest *request) { return request ? request->output_stream : nullptr; }

void HTRequest_setOutputStream(HTRequest *request, HTStream *output)
{
  if (request == nullptr) return;
  // Only a real stream is recorded as the original. Passing null detaches the output but leaves
  // orig_output_stream alone, so HTRequest_delete can still free the stream.
  if (output != nullptr) {
    request->output_stream = output;
    request->orig_output_stream = output;
  } else {
    request->output_stream = output;
  }
}

HTFormat HTRequest_outputFormat(HTRequest *request) { return request ? request->output_format : nullptr; }

void HTRequest_setOutputFormat(HTRequest *request, HTFormat format)
{
  if (request != nullptr) request->output_format = format;
}

bool HTRequest_outputConnected(HTRequest *request) { return request ? request->connected : false; }

bool HTRequest_setOutputConnected(HTRequest *request, bool mode)
{
  if (request == nullptr) return false;
  request->connected = mode;
  return true;
}

HTStream *HTRequest_inputStream(HTRequest *request) { return request ? request->input_stream : nullptr; }

void HTRequest_setInputStream(HTRequest *request, HTStream *input)
{
  if (request != nullptr) request->input_stream = input;
}

HTStream *HTRequest_debugStream(HTRequest *request) { return request ? request->debug_stream : nullptr; }

HTFormat HTRequest_debugFormat(HTRequest *request) { return request ? request->debug_format : nullptr; }

void HTRequest_setDebugFormat(HTRequest *request, HTFormat format)
{
  if (request != nullptr) request->debug_format = format;
}

HTRequestCallback *HTRequest_callback(HTRequest *request) { return request ? request->callback : nullptr; }

void HTRequest_setCallback(HTRequest *request, HTRequestCallback *callback)
{
  if (request != nullptr) request->callback = callback;
}

void *HTRequest_context(HTRequest *request) { return request ? request->context : nullptr; }

void HTRequest_setContext(HTRequest *request, void *context)
{
  if (request != nullptr) request->context = context;
}

HTPostCallback *HTRequest_postCallback(HTRequest *request) { return request ? request->PostCallback : nullptr; }

void HTRequest_setPostCallback(HTRequest *request, HTPostCallback *callback)
{
  if (request != nullptr) request->PostCallback = callback;
}

HTRequest *HTRequest_source(HTRequest *request) { return request ? request->source : nullptr; }

void HTRequest_setSource(HTRequest *request, HTRequest *source)
{
  if (request != nullptr) request->source = source;
}

// Also true for the source of a chain, since HTRequest_addDestination makes a source point at
// itself. For a destination it turns false when HTRequest_removeDestination takes it out.
bool HTRequest_isPostWeb(HTRequest *request) { return request != nullptr && request->source != nullptr; }

void *HTRequest_appContext(HTRequest *request) { return request ? request->app_context : nullptr; }

void HTRequest_setAppContext(HTRequest *request, void *context)
{
  if (request != nullptr) request->app_context = context;
}

// Gives the list itself, not a copy, so it stays owned by the request and is null until the first
// filter is added.
HTList *HTRequest_before(HTRequest *request, bool *override)
{
  if (request == nullptr) return nullptr;
  if (override != nullptr) *override = request->befores_local;
  return request->befores;
}

HTList *HTRequest_after(HTRequest *request, bool *override)
{
  if (request == nullptr) return nullptr;
  if (override != nullptr) *override = request->afters_local;
  return request->afters;
}

HTResponse *HTRequest_response(HTRequest *request)
{
  if (request == nullptr) return nullptr;
  // The response is made on first use, so asking for it changes the request, and a request that
  // exists always gets one. The request owns it until it is deleted or another is set.
  if (request->response == nullptr) request->response = HTResponse_new();
  return request->response;
}

bool HTRequest_setResponse(HTRequest *request, HTResponse *response)
{
  if (request == nullptr) return false;
  // The request takes over the new response and deletes the one it had. Setting the same one again
  // must not delete it, hence the comparison; null simply drops the old one.
  if (request->response != response) HTResponse_delete(request->response);
  request->response = response;
  return true;
}

// -1 means that there is no net to ask, as opposed to 0 for a net that has not read anything yet.
long HTRequest_bytesRead(HTRequest *request)
{
  return (request != nullptr && request->net != nullptr) ? request->net->bytesRead : -1;
}

long HTRequest_bytesWritten(HTRequest *request)
{
  return (request != nullptr && request->net != nullptr) ? request->net->bytesWritten : -1;
}

// Takes the header bytes off the total: 5000 bytes read with 300 of header gives 4700. A request
// without a net counts as 0, while a missing request gives -1.
long HTRequest_bodyRead(HTRequest *request)
{
  if (request == nullptr) return -1;
  if (request->net == nullptr) return 0;
  return request->net->bytesRead - request->net->headerBytesRead;
}

long HTRequest_bodyWritten(HTRequest *request)
{
  // Until header bytes have been counted, what was written cannot be split into header and body,
  // so the body counts as 0. After that, 1200 written with 200 of header gives 1000.
  if (request == nullptr || request->net == nullptr || request->net->headerBytesWritten == 0) return 0;
  return request->net->bytesWritten - request->net->headerBytesWritten;
}

// May be asked of the source or a destination, since both lead to the source. With three
// destinations it turns true when three have been linked by HTRequest_linkDestination, and false
// again when one is unlinked. A request outside a chain is never ready.
bool HTRequest_destinationsReady(HTRequest *request)
{
  HTRequest *source = request != nullptr ? request->source : nullptr;
  return source != nullptr && source->destStreams >= source->destRequests;
}

bool HTRequest_kill(HTRequest *request) { return request != nullptr && HTNet_kill(request->net); }

// ---- Chains of destinations ---------------------------------------------------------------

namespace {

// Is `stream` the input stream of one of the source's destinations?
bool FeedsDestination(HTRequest *source, HTStream *stream)
{
  // The main destination is kept outside the list, so it needs a test of its own.
  if (source->mainDestination != nullptr && source->mainDestination->input_stream == stream) return true;
  HTList *cur = source->destinations;
  while (HTRequest *dest = static_cast<HTRequest *>(HTList_nextObject(&cur)))
    if (dest->input_stream == stream) return true;
  return false;
}

}  // namespace

// The main destination has its own pointer and further ones go into the list; destRequests counts
// both. Adding A, B and C to a fresh source gives A as main, B and C in the list and a count of 3.
// The chain does not own its members unless they are marked internal.
bool HTRequest_addDestination(HTRequest *source, HTRequest *destination)
{
  // A request is never its own destination: the chain would delete it twice.
  if (source == nullptr || destination == nullptr || source == destination) return false;
  if (source->mainDestination == nullptr) {
    source->mainDestination = destination;
    source->destRequests = 1;
  } else {
    if (source->destinations == nullptr) source->destinations = HTList_new();
    if (!HTList_addObject(source->destinations, destination)) return false;
    source->destRequests++;
  }
  destination->source = source;
  // The source points at itself, so that functions given some member of the chain find the source
  // in the same way. Code that follows this pointer has to compare source and destination to tell
  // the two roles apart.
  source->source = source;
  return true;
}

// Takes a destination out of its chain and deletes what is internal and no longer needed. Both the
// request passed in and its source may be gone on return, so a caller has to know beforehand which
// one it can still use.
bool HTRequest_removeDestination(HTRequest *destination)
{
  if (destination == nullptr || destination->source == nullptr) return false;
  HTRequest *source = destination->source;
  bool found = false;
  if (source->mainDestination == destination) {
    source->mainDestination = nullptr;
    found = true;
  } else if (source != destination && HTList_removeObject(source->destinations, destination)) {
    found = true;
  }
  if (found) {
    // Out of the chain, the destination no longer points at its source, which
    // may be deleted below.
    destination->source = nullptr;
    source->destRequests--;
    if (destination->internal) HTRequest_delete(destination);
  }
  // Also reached when nothing was found, as when a source is passed in itself: an internal source
  // without destinations is then deleted by this line.
  if (source->destRequests <= 0 && source->internal) HTRequest_delete(source);
  return found;
}

// Connects the source's output to this destination's input. The destination needs an input stream
// and has to be in a chain already; the source itself cannot be linked. Each success counts
// towards HTRequest_destinationsReady.
bool HTRequest_linkDestination(HTRequest *destination)
{
  if (destination == nullptr || destination->input_stream == nullptr) return false;
  HTRequest *source = destination->source;
  if (source == nullptr || source == destination) return false;
  // The stack turns the source's output format into the destination's input format and ends in the
  // destination's input stream.
  HTStream *stack =
      HTStreamStack(source->output_format, destination->input_format, destination->input_stream, destination);
  HTStream *old = source->output_stream;
  // The old output goes, unless it is what a destination reads from (linked
  // again) or the new stack itself.
  if (old != nullptr && old != stack && !FeedsDestination(source, old)) {
    // The stream is freed on the next line, so the record of it has to go, or HTRequest_delete
    // would free it again.
    if (source->orig_output_stream == old) source->orig_output_stream = nullptr;
    FreeStream(old);
  }
  // Without a converter the data goes straight to the destination. The field is set directly
  // rather than through HTRequest_setOutputStream, which would also record the stream as the
  // source's original output.
  source->output_stream = stack != nullptr ? stack : destination->input_stream;
  source->destStreams++;
  return true;
}

// Works for the main destination only and returns false for those in the list. The destination
// stays in the chain; taking it out is left to HTRequest_removeDestination. The int argument is
// not used.
bool HTRequest_unlinkDestination(HTRequest *destination, int)
{
  if (destination == nullptr) return false;
  HTRequest *source = destination->source;
  if (source == nullptr || source == destination || source->mainDestination != destination) return false;
  // The source lets go of its output before the input stream is freed, since the two can be the
  // same stream or the output can lead into it.
  source->output_stream = nullptr;
  FreeStream(destination->input_stream);
  destination->input_stream = nullptr;
  source->destStreams--;
  return true;
}

// Takes the whole chain apart, whichever member is passed in. The main destination goes first,
// then the head of the list until it is empty. Internal members are deleted on the way, possibly
// including the request passed in, which is why only the saved source pointer is used after the
// start.
bool HTRequest_removePostWeb(HTRequest *request)
{
  if (request == nullptr || request->source == nullptr) return false;
  HTRequest *source = request->source;
  for (;;) {
    HTRequest *next = source->mainDestination;
    if (next == nullptr) next = static_cast<HTRequest *>(HTList_objectAt(source->destinations, 0));
    if (next == nullptr) break;
    // An internal source goes with its last destination: nothing of it is
    // read after that.
    bool sourceGoes = source->internal && source->destRequests <= 1;
    HTRequest_removeDestination(next);
    if (sourceGoes) return true;
  }
  // Reached when the loop runs out of destinations with the source still there. It deletes an
  // internal source that had none to begin with; a source that is not internal is kept.
  HTRequest_removeDestination(source);
  return true;
}

// Stops the transfers of all other members of the chain and leaves the one passed in running. The
// links stay as they are, so HTRequest_removePostWeb can still take the chain apart afterwards.
bool HTRequest_killPostWeb(HTRequest *request)
{
  if (request == nullptr || request->source == nullptr) return false;
  HTRequest *source = request->source;
  if (source != request) {
    HTNet_kill(source->net);
    // With its output detached, the source has no stream left through which to feed the
    // destinations.
    source->output_stream = nullptr;
  }
  HTList *cur = source->destinations;
  while (HTRequest *dest = static_cast<HTRequest *>(HTList_nextObject(&cur)))
    if (dest != request) HTNet_kill(dest->net);
  if (source->mainDestination != nullptr && source->mainDestination != request)
    HTNet_kill(source->mainDestination->net);
  return true;
}

HTRequest *HTRequest_mainDestination(HTRequest *request) { return request ? request->mainDestination : nullptr; }
// Counts the destinations in the chain, linked or not; the next function counts only those that
// have been linked. HTRequest_destinationsReady compares the two.
int32_t HTRequest_destinationCount(HTRequest *request) { return request ? request->destRequests : 0; }
int32_t HTRequest_linkedDestinations(HTRequest *request) { return request ? request->destStreams : 0; }

void HTRequest_setInputFormat(HTRequest *request, HTFormat format)
{
  if (request != nullptr) request->input_format = format;
}

// ---- Header lists and message bodies: not kept ----------------------------------------------

bool HTRequest_addCacheControl(HTRequest *, const char *, const char *) { return false; }
// The add, set and delete functions of this block return false whatever they are given, so a
// caller must not take a call as having stored something. Getters answer null, and the body length
// is -1 rather than 0.
bool HTRequest_deleteCacheControl(HTRequest *) { return false; }
void *HTRequest_cacheControl(HTRequest *) { return nullptr; }
bool HTRequest_addRange(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteRange(HTRequest *) { return false; }
void *HTRequest_range(HTRequest *) { return nullptr; }
bool HTRequest_addConnection(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteConnection(HTRequest *) { return false; }
void *HTRequest_connection(HTRequest *) { return nullptr; }
bool HTRequest_addExpect(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteExpect(HTRequest *) { return false; }
void *HTRequest_expect(HTRequest *) { return nullptr; }
bool HTRequest_addCredentials(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteCredentialsAll(HTRequest *) { return false; }
void *HTRequest_credentials(HTRequest *) { return nullptr; }
bool HTRequest_addExtraHeader(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteExtraHeaderAll(HTRequest *) { return false; }
void *HTRequest_extraHeader(HTRequest *) { return nullptr; }
bool HTRequest_addOptional(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteOptionalAll(HTRequest *) { return false; }
HTList *HTRequest_optional(HTRequest *) { return nullptr; }
bool HTRequest_addMandatory(HTRequest *, const char *, const char *) { return false; }
bool HTRequest_deleteMandatoryAll(HTRequest *) { return false; }
HTList *HTRequest_mandatory(HTRequest *) { return nullptr; }
bool HTRequest_setMessageBody(HTRequest *, const char *) { return false; }
bool HTRequest_deleteMessageBody(HTRequest *) { return false; }
const char *HTRequest_messageBody(HTRequest *) { return nullptr; }
bool HTRequest_setMessageBodyLength(HTRequest *, long) { return false; }
long HTRequest_messageBodyLength(HTRequest *) { return -1; }
bool HTRequest_setMessageBodyFormat(HTRequest *, HTFormat) { return false; }
HTFormat HTRequest_messageBodyFormat(HTRequest *) { return nullptr; }

// ---- Errors ------------------------------------------------------------------------------

HTList *HTRequest_error(HTRequest *request) { return request ? request->error_stack : nullptr; }

// The request takes the list over, as HTRequest_delete frees it. The former list is not freed
// here; use HTRequest_deleteAllErrors first if nobody else holds it.
void HTRequest_setError(HTRequest *request, HTList *list)
{
  if (request != nullptr) request->error_stack = list;
}

void HTRequest_deleteAllErrors(HTRequest *request)
{
  if (request == nullptr) return;
  HTError_deleteAll(request->error_stack);
  // HTError_deleteAll frees the list itself, so the pointer has to go. The next HTRequest_addError
  // then starts a new list.
  request->error_stack = nullptr;
}

bool HTRequest_addError(HTRequest *request, uint32_t severity, bool ignore, int element, const void *par,
                        int32_t length, const char *where)
{
  if (request == nullptr) return false;
  if (request->error_stack == nullptr) request->error_stack = HTList_new();
  return HTError_add(request->error_stack, severity, ignore, element, par, length, where);
}

bool HTRequest_addSystemError(HTRequest *request, uint32_t severity, int errornumber, bool ignore, const char *syscall)
{
  if (request == nullptr) return false;
  if (request->error_stack == nullptr) request->error_stack = HTList_new();
  return HTError_addSystem(request->error_stack, severity, errornumber, ignore, syscall);
}

// Makes an error record that owns a copy of its parameter. A caller with a request normally comes
// through HTRequest_addError, which creates the list first; a null list is refused here.
bool HTError_add(HTList *list, uint32_t severity, bool ignore, int element, const void *par, int32_t length,
                 const char *where)
{
  if (list == nullptr) return false;
  HTError *e = HT_CALLOC<HTError>(1, "HTError_add");
  e->element = element;
  e->severity = severity;
  e->ignore = ignore;
  if (par != nullptr) {
    // A length of 0 or less means that par is a C string to be measured. "abc" with length 0 gives
    // n = 3 and 4 bytes with the closing zero. Data that may hold zero bytes, or lacks a closing
    // one, needs its real length.
    size_t n = length > 0 ? static_cast<size_t>(length) : std::strlen(static_cast<const char *>(par));
    e->par = static_cast<char *>(HTMemory_malloc(n + 1));
    if (e->par == nullptr) HT_OUTOFMEM("HTError_add");
    std::memcpy(e->par, par, n);
    e->par[n] = '\0';
    e->length = static_cast<int32_t>(n);
  }
  // Only the pointer is kept, and HTError_deleteAll does not free it, so the text has to outlive
  // the error, as a string literal does.
  e->where = where;
  return HTList_addObject(list, e);
}

// The call name ends up as the location of the error, held by pointer only, so it has to stay
// valid as long as the error does.
bool HTError_addSystem(HTList *list, uint32_t severity, int, bool ignore, const char *syscall)
{
  // No error text is made for the system error number.
  return HTError_add(list, severity, ignore, HTERR_SYSTEM, nullptr, 0, syscall != nullptr ? syscall : "unknown");
}

bool HTError_deleteAll(HTList *list)
{
  if (list == nullptr) return false;
  HTList *cur = list;
  while (HTError *e = static_cast<HTError *>(HTList_nextObject(&cur))) {
    HTMemory_free(e->par);
    HTMemory_free(e);
  }
  HTList_delete(list);
  return true;
}

// Removes and frees a single error. An empty list gives no object and the answer false.
bool HTError_deleteLast(HTList *list)
{
  HTError *e = static_cast<HTError *>(HTList_removeLastObject(list));
  if (e == nullptr) return false;
  HTMemory_free(e->par);
  HTMemory_free(e);
  return true;
}

// Takes index 0 for the newest error, so it relies on HTList_addObject, which HTError_add uses,
// putting new objects at the front.
bool HTError_ignoreLast(HTList *list) { return HTError_setIgnore(static_cast<HTError *>(HTList_objectAt(list, 0))); }

bool HTError_setIgnore(HTError *error)
{
  if (error == nullptr) return false;
  error->ignore = true;
  return true;
}

uint32_t HTError_show(void) { return HTShowMask; }

bool HTError_setShow(uint32_t mask)
{
  HTShowMask = mask;
  return true;
}

// With the default mask 0x13, severity 0x02 is shown and 0x04 is not. An ignored error of severity
// 0x02 stays hidden until bit 0x40 is added, as in 0x53; that bit does not lift the severity test.
bool HTError_doShow(HTError *error)
{
  return error != nullptr && (error->severity & HTShowMask) != 0 && (!error->ignore || (HTShowMask & 0x40) != 0);
}

// Compares the severities as numbers, not as bits, and strictly: with a threshold of 0x04 an error
// of 0x02 counts and one of 0x04 does not. An empty list gives false.
bool HTError_hasSeverity(HTList *list, uint32_t threshold)
{
  HTList *cur = list;
  while (HTError *e = static_cast<HTError *>(HTList_nextObject(&cur)))
    if (e->severity < threshold) return true;
  return false;
}

uint32_t HTError_severity(HTError *error) { return error ? error->severity : 0; }
// A missing error reads as an internal one, so this answer alone does not prove that such an error
// was recorded.
int HTError_index(HTError *error) { return error ? error->element : HTERR_INTERNAL; }

// The pointer leads into the error and dies with it. Without an error the length is not written,
// so check the result before using it.
const void *HTError_parameter(HTError *error, int32_t *length)
{
  if (error == nullptr) return nullptr;
  if (length != nullptr) *length = error->length;
  return error->par;
}

const char *HTError_location(HTError *error) { return error ? error->where : nullptr; }

// ---- Responses -----------------------------------------------------------------------------

HTResponse *HTResponse_new(void)
{
  HTResponse *r = HT_CALLOC<HTResponse>(1, "HTResponse_new");
  // -1 marks both numbers as unknown, since 0 would be a real value. HTResponse_addLength depends
  // on this for the content length.
  r->retry_after = -1;
  r->content_length = -1;
  r->content_type = HTAtom_for("www/unknown");
  return r;
}

bool HTResponse_delete(HTResponse *response)
{
  if (response == nullptr) return false;
  HTMemory_free(response->realm);
  HTMemory_free(response->scheme);
  // A cached response shares its coding list with its anchor.
  if (!response->cached) HTList_delete(response->content_encoding);
  HTList_delete(response->transfer_encoding);
  HTMemory_free(response->reason);
  HTMemory_free(response);
  return true;
}

HTParentAnchor *HTResponse_redirection(HTResponse *response) { return response ? response->redirection : nullptr; }

bool HTResponse_setRedirection(HTResponse *response, HTAnchor *anchor)
{
  if (response == nullptr || anchor == nullptr) return false;
  // Only the parent anchor is kept, so a child passed in is reduced to the document it belongs to.
  response->redirection = HTAnchor_parent(anchor);
  return true;
}

time_t HTResponse_retryTime(HTResponse *response) { return response ? response->retry_after : -1; }

bool HTResponse_setRetryTime(HTResponse *response, time_t retry)
{
  if (response == nullptr) return false;
  response->retry_after = retry;
  return true;
}

char *HTResponse_realm(HTResponse *response) { return response ? response->realm : nullptr; }

bool HTResponse_setRealm(HTResponse *response, const char *realm)
{
  if (response == nullptr || realm == nullptr) return false;
  HTSACopy(&response->realm, realm);
  return true;
}

char *HTResponse_scheme(HTResponse *response) { return response ? response->scheme : nullptr; }

bool HTResponse_setScheme(HTResponse *response, const char *scheme)
{
  if (response == nullptr || scheme == nullptr) return false;
  HTSACopy(&response->scheme, scheme);
  return true;
}

int32_t HTResponse_isCachable(HTResponse *response) { return response ? response->cachable : 0; }

bool HTResponse_setCachable(HTResponse *response, int32_t mode)
{
  if (response == nullptr) return false;
  response->cachable = mode;
  return true;
}

// Sets the flag in spite of its name; the result only tells whether there was a response. The flag
// decides in HTResponse_delete who frees the content coding list, so it must be true exactly when
// that list belongs to the anchor.
bool HTResponse_isCached(HTResponse *response, bool mode)
{
  if (response == nullptr) return false;
  response->cached = mode;
  return true;
}

int32_t HTResponse_length(HTResponse *response) { return response ? response->content_length : -1; }

void HTResponse_setLength(HTResponse *response, int32_t length)
{
  if (response != nullptr) response->content_length = length;
}

void HTResponse_addLength(HTResponse *response, int32_t delta)
{
  if (response == nullptr) return;
  // An unknown length must not enter the sum: from -1, adding 100 gives 100 instead of 99, and
  // adding 50 more gives 150.
  if (response->content_length < 0)
    response->content_length = delta;
  else
    response->content_length += delta;
}

HTFormat HTResponse_format(HTResponse *response) { return response ? response->content_type : nullptr; }

void HTResponse_setFormat(HTResponse *response, HTFormat format)
{
  if (response != nullptr) response->content_type = format;
}

HTList *HTResponse_encoding(HTResponse *response) { return response ? response->content_encoding : nullptr; }

// Codings are appended, so the list keeps the order in which they were added. The list is made
// with the first coding, and a null list therefore means that none has been added.
bool HTResponse_addEncoding(HTResponse *response, HTEncoding encoding)
{
  if (response == nullptr || encoding == nullptr) return false;
  if (response->content_encoding == nullptr) response->content_encoding = HTList_new();
  return HTList_appendObject(response->content_encoding, encoding);
}

HTList *HTResponse_transfer(HTResponse *response) { return response ? response->transfer_encoding : nullptr; }

bool HTResponse_addTransfer(HTResponse *response, HTEncoding transfer)
{
  if (response == nullptr || transfer == nullptr) return false;
  if (response->transfer_encoding == nullptr) response->transfer_encoding = HTList_new();
  return HTList_appendObject(response->transfer_encoding, transfer);
}

HTEncoding HTResponse_contentTransferEncoding(HTResponse *response) { return response ? response->cte : nullptr; }

bool HTResponse_setContentTransferEncoding(HTResponse *response, HTEncoding cte)
{
  if (response == nullptr) return false;
  response->cte = cte;
  return true;
}

char *HTResponse_reason(HTResponse *response) { return response ? response->reason : nullptr; }

bool HTResponse_setReason(HTResponse *response, const char *reason)
{
  // An empty reason is refused like a null one, so it cannot wipe out a reason stored earlier.
  if (response == nullptr || reason == nullptr || *reason == '\0') return false;
  HTSACopy(&response->reason, reason);
  return true;
}

// ---- Header lists of a response: not kept -------------------------------------------------

bool HTResponse_addChallenge(HTResponse *, const char *, const char *) { return false; }
// As with requests, the functions of this block store nothing: adding and deleting return false
// and the getters null.
bool HTResponse_deleteChallengeAll(HTResponse *) { return false; }
void *HTResponse_challenge(HTResponse *) { return nullptr; }
bool HTResponse_addConnection(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteConnectionAll(HTResponse *) { return false; }
void *HTResponse_connection(HTResponse *) { return nullptr; }
bool HTResponse_addProtocol(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteProtocolAll(HTResponse *) { return false; }
void *HTResponse_protocol(HTResponse *) { return nullptr; }
bool HTResponse_addProtocolInfo(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteProtocolInfoAll(HTResponse *) { return false; }
void *HTResponse_protocolInfo(HTResponse *) { return nullptr; }
bool HTResponse_addProtocolRequest(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteProtocolRequestAll(HTResponse *) { return false; }
void *HTResponse_protocolRequest(HTResponse *) { return nullptr; }
bool HTResponse_addCacheControl(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteCacheControlAll(HTResponse *) { return false; }
void *HTResponse_cacheControl(HTResponse *) { return nullptr; }
bool HTResponse_addRange(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteRangeAll(HTResponse *) { return false; }
bool HTResponse_addVariant(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteVariantAll(HTResponse *) { return false; }
void *HTResponse_variant(HTResponse *) { return nullptr; }
bool HTResponse_addTrailer(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteTrailerAll(HTResponse *) { return false; }
void *HTResponse_trailer(HTResponse *) { return nullptr; }
bool HTResponse_addHeader(HTResponse *, const char *, const char *) { return false; }
bool HTResponse_deleteHeaderAll(HTResponse *) { return false; }
bool HTResponse_addFormatParam(HTResponse *, const char *, const char *) { return false; }

// Hands the name on as a format parameter. Those are not kept, so the answer is false and
// HTResponse_charset goes on returning null.
bool HTResponse_setCharset(HTResponse *response, HTAtom *charset)
{
  return HTResponse_addFormatParam(response, "charset", HTAtom_name(charset));
}

HTAtom *HTResponse_charset(HTResponse *) { return nullptr; }
const char *HTResponse_etag(HTResponse *) { return nullptr; }
bool HTResponse_noCache(HTResponse *) { return false; }
// -1 says that no age is known; 0 would be an age of its own.
time_t HTResponse_maxAge(HTResponse *) { return -1; }
