// Requests, responses and errors of the page loader. One request per page:
// what is loaded (its anchor), how (method, output format), which filters run
// around the load, what went wrong (its error list) and the application's
// own context (the page model). Responses are made empty on demand.
//
//   HTRequest *r = HTRequest_new();
//   HTRequest_setContext... ; HTRequest_setAnchor(r, HTAnchor_findAddress(url));
//   ...
//   HTRequest_delete(r);
#pragma once

#include <cstdint>
#include <ctime>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_format.h"
#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_profile.h"
#include "portguide/loader/ht_stream.h"

// Only pointers to HTNet are used below, so this declaration is enough here. Code that looks
// inside a net has to include the full definition itself.
struct HTNet;

// Methods.
constexpr uint32_t METHOD_INVALID = 0;
// GET and HEAD occupy separate bits and 0 is left for an invalid method, so one test covers both:
// method & (METHOD_GET | METHOD_HEAD) uses the mask 3 and is nonzero for either, zero for
// METHOD_INVALID. A new method keeps this working only if it takes an unused bit.
constexpr uint32_t METHOD_GET = 1;
constexpr uint32_t METHOD_HEAD = 2;

// Error severities and the error numbers raised here.
constexpr uint32_t ERR_FATAL = 1;
// On this scale the graver severity has the smaller number, which matters in any comparison with a
// threshold. The two values share no bits, so they can also be joined in a mask: ERR_FATAL |
// ERR_INFO is 9.
constexpr uint32_t ERR_INFO = 8;
// Give every new entry an explicit number. An entry without one takes the previous value plus one,
// and C++ accepts duplicates silently: a name added straight after HTERR_SYSTEM = 73 would become
// 74 and be indistinguishable from HTERR_CLASS.
enum HTErrorElement {
  HTERR_ACCEPTED = 2,      // the file is being read
  HTERR_NO_CONTENT = 6,    // empty file, or a directory asked for by HEAD
  HTERR_FORBIDDEN = 21,    // a read failed or no rule translation
  HTERR_NOT_FOUND = 22,    // the file is missing
  HTERR_NOT_ALLOWED = 23,  // neither GET nor HEAD
  HTERR_INTERNAL = 38,     // opening the file failed
  HTERR_BAD_REPLY = 52,    // a malformed host name
  HTERR_INTERRUPTED = 59,
  HTERR_SYSTEM = 73,
  HTERR_CLASS = 74,  // no protocol or transport serves the address
};

// One entry of a request's error list. The element says what happened and the severity how grave
// it is. They are independent, so the same element can be recorded as fatal in one place and as
// information in another.
struct HTError {
  int32_t element;
  uint32_t severity;
  // An error can stay on the list with this flag set, so a list that is not empty does not by
  // itself mean there is something to report.
  bool ignore;
  char *par;  // owned copy, terminated
  // Kept beside par because the parameter arrives as untyped bytes: a zero byte inside it would
  // end a string search early, while the length still covers the whole parameter.
  int32_t length;
  const char *where;
};

// The members have no initializers, so a plain local HTResponse would hold indeterminate values
// instead of the defaults noted here. Create one with HTResponse_new.
struct HTResponse {
  HTParentAnchor *redirection;
  // Unset is -1 because 0 is itself a valid time_t.
  time_t retry_after;  // -1
  char *realm;
  char *scheme;
  void *challenge;
  void *connection;
  void *protocol;
  void *protocol_info;
  void *protocol_request;
  int32_t cachable;  // 0
  bool cached;
  void *cache_control;
  void *variants;
  // Unset is -1 because 0 is the real length of an empty body. Test for a negative value before
  // using it as a size: converted to an unsigned type, -1 becomes a huge number. The largest
  // length that fits is 2147483647.
  int32_t content_length;  // -1
  HTAtom *content_type;    // "www/unknown"
  void *type_parameters;
  // A list, not a single value, since HTTP lets several codings be applied to one body. They are
  // named in the order applied, so decoding runs from the last to the first.
  HTList *content_encoding;
  HTList *transfer_encoding;
  HTAtom *cte;
  void *trailer;
  void *headers;
  char *reason;
};

// HTRequest is defined only further down. Writing struct in the parameter list declares the name
// in the enclosing namespace, so this is the same type as the later definition. The typedef names
// a function type, not a pointer, which is why users of it write HTNetBefore *.
typedef int HTNetBefore(struct HTRequest *request, void *param, int mode);
// Unlike a before-filter, this one also receives the response and the final status, since it runs
// once the outcome of the load is known.
typedef int HTNetAfter(struct HTRequest *request, HTResponse *response, void *param, int status);
typedef int HTPostCallback(struct HTRequest *request, HTStream *target);
typedef int HTRequestCallback(struct HTRequest *request, void *param);

// As with HTResponse, the members have no initializers: the defaults noted beside them come from
// HTRequest_new, not from declaring a variable. The links to nets, anchors, streams and other
// requests are raw pointers, so the type itself neither frees them nor notices when their targets
// go away.
struct HTRequest {
  // A request with this mark is owned by its chain and goes away with it, so other code must not
  // delete it separately or keep a pointer to it beyond the life of the chain.
  bool internal;
  time_t date;
  uint32_t method;
  bool flush;
  int32_t priority;  // 20
  HTUserProfile *userprofile;
  HTNet *net;
  // Made on demand, so this can still be null. Other code should go through HTRequest_response and
  // not read the field directly.
  HTResponse *response;
  // Holds progress notes as well as failures: HTERR_ACCEPTED, for one, only says that the file is
  // being read. Judge a load by the severities and ignore flags, not by whether the list has
  // entries.
  HTList *error_stack;
  int32_t retrys;
  // Unset is -1 because 0 is a meaningful limit in HTTP: the message may not be forwarded any
  // further.
  int32_t max_forwards;  // -1
  int32_t AAretrys;
  bool preemptive;
  bool ContentNegotiation;  // on
  uint32_t preconditions;
  uint32_t GenMask;       // 0x383
  uint32_t ResponseMask;  // 0x20
  uint32_t RequestMask;   // 0xC017F
  // Since every bit is already on, HTRequest_addEnHd cannot switch on anything more until
  // HTRequest_setEnHd has narrowed the mask.
  uint32_t EntityMask;    // every bit
  void *parseSet;
  // Each flag ending in _local belongs to the member declared just before it. The setters take the
  // value and its flag together, which keeps the pair in step; assigning a list directly would
  // leave the flag of the previous one in force.
  bool pars_local;
  HTList *conversions;
  bool conv_local;
  HTList *encodings;
  bool enc_local;
  HTList *tes;
  bool te_local;
  HTList *languages;
  bool lang_local;
  HTList *charsets;
  bool char_local;
  HTList *befores;
  bool befores_local;
  HTList *afters;
  bool afters_local;
  char *proxy;
  bool full_uri;
  uint32_t reload;
  void *cache_control;
  char *default_put_name;
  void *byte_ranges;
  void *connection;
  void *expect;
  char *realm;
  void *credentials;
  void *extra_headers;
  void *generator;
  bool gens_local;
  HTList *mandatory;
  HTList *optional;
  HTParentAnchor *anchor;
  // Kept apart from anchor because the address given to a request may name a place inside a page:
  // the page itself is a parent anchor, the place within it a child anchor.
  HTChildAnchor *childAnchor;
  HTParentAnchor *parentAnchor;
  HTStream *output_stream;
  HTStream *orig_output_stream;
  HTFormat output_format;  // "www/present"
  bool connected;
  HTStream *debug_stream;
  HTStream *orig_debug_stream;
  HTFormat debug_format;  // "www/debug"
  HTStream *input_stream;
  HTFormat input_format;
  HTPostCallback *PostCallback;
  HTRequestCallback *callback;
  void *context;
  // The links of a chain run both ways: a destination refers to its source here, and the source
  // refers to its destinations through the members below. Both ends have to be changed together,
  // so use the chain functions instead of assigning these members.
  HTRequest *source;
  HTParentAnchor *source_anchor;
  // Held outside the destinations list, so code that must reach every destination has to visit
  // this one and then walk the list. With three destinations, the first is here and the list holds
  // two.
  HTRequest *mainDestination;
  HTList *destinations;
  // Counts the destinations added, while destStreams counts those already linked. With three added
  // and two linked the values are 3 and 2, and the chain is not ready until both are 3.
  int32_t destRequests;
  int32_t destStreams;
  // Separate from context, which has its own getter and setter. Both are untyped, so the compiler
  // cannot catch a mix-up: whoever reads a pointer back must cast it to exactly the type that was
  // stored.
  void *app_context;  // the page model of the page being loaded
};

// One limit shared by all requests, while the retry counts are kept per request.
// HTRequest_setMaxRetry takes no request for that reason, and raising the limit for the sake of
// one page raises it for every other page too.
extern int32_t HTMaxRetry;

// ---- Life ---------------------------------------------------------------------------
HTRequest *HTRequest_new(void);
// Other requests may still point to this one through source, mainDestination or destinations. Take
// it out of its chain first, so that no link is left to freed memory.
bool HTRequest_delete(HTRequest *request);
HTRequest *HTRequest_dup(HTRequest *src);
HTRequest *HTRequest_dupInternal(HTRequest *src);

// ---- Fields --------------------------------------------------------------------------
bool HTRequest_setAnchor(HTRequest *request, HTAnchor *anchor);
HTParentAnchor *HTRequest_anchor(HTRequest *request);
HTChildAnchor *HTRequest_childAnchor(HTRequest *request);
bool HTRequest_setEntityAnchor(HTRequest *request, HTParentAnchor *anchor);
HTParentAnchor *HTRequest_entityAnchor(HTRequest *request);
bool HTRequest_setParent(HTRequest *request, HTParentAnchor *parent);
HTParentAnchor *HTRequest_parent(HTRequest *request);
HTNet *HTRequest_net(HTRequest *request);
bool HTRequest_setNet(HTRequest *request, HTNet *net);
bool HTRequest_internal(HTRequest *request);
bool HTRequest_setInternal(HTRequest *request, bool internal);
bool HTRequest_flush(HTRequest *request);
bool HTRequest_setFlush(HTRequest *request, bool flush);
time_t HTRequest_date(HTRequest *request);
bool HTRequest_setDate(HTRequest *request, time_t date);
uint32_t HTRequest_method(HTRequest *request);
void HTRequest_setMethod(HTRequest *request, uint32_t method);
int32_t HTRequest_priority(HTRequest *request);
bool HTRequest_setPriority(HTRequest *request, int32_t priority);
HTUserProfile *HTRequest_userProfile(HTRequest *request);
bool HTRequest_setUserProfile(HTRequest *request, HTUserProfile *profile);
bool HTRequest_preemptive(HTRequest *request);
void HTRequest_setPreemptive(HTRequest *request, bool mode);
bool HTRequest_negotiation(HTRequest *request);
void HTRequest_setNegotiation(HTRequest *request, bool mode);
uint32_t HTRequest_preconditions(HTRequest *request);
void HTRequest_setPreconditions(HTRequest *request, uint32_t mode);
uint32_t HTRequest_gnHd(HTRequest *request);
void HTRequest_setGnHd(HTRequest *request, uint32_t mask);
void HTRequest_addGnHd(HTRequest *request, uint32_t mask);
uint32_t HTRequest_rqHd(HTRequest *request);
void HTRequest_setRqHd(HTRequest *request, uint32_t mask);
void HTRequest_addRqHd(HTRequest *request, uint32_t mask);
uint32_t HTRequest_rsHd(HTRequest *request);
void HTRequest_setRsHd(HTRequest *request, uint32_t mask);
void HTRequest_addRsHd(HTRequest *request, uint32_t mask);
uint32_t HTRequest_enHd(HTRequest *request);
void HTRequest_setEnHd(HTRequest *request, uint32_t mask);
void HTRequest_addEnHd(HTRequest *request, uint32_t mask);
int32_t HTRequest_retrys(HTRequest *request);
bool HTRequest_addRetry(HTRequest *request);
int32_t HTRequest_AAretrys(HTRequest *request);
bool HTRequest_addAARetry(HTRequest *request);
bool HTRequest_setMaxRetry(int32_t newmax);
int32_t HTRequest_maxRetry(void);
bool HTRequest_doRetry(HTRequest *request);
int32_t HTRequest_maxForwards(HTRequest *request);
bool HTRequest_setMaxForwards(HTRequest *request, int32_t maxforwards);
char *HTRequest_proxy(HTRequest *request);
bool HTRequest_setProxy(HTRequest *request, const char *proxy);
bool HTRequest_deleteProxy(HTRequest *request);
bool HTRequest_fullURI(HTRequest *request);
bool HTRequest_setFullURI(HTRequest *request, bool mode);
uint32_t HTRequest_reloadMode(HTRequest *request);
void HTRequest_setReloadMode(HTRequest *request, uint32_t mode);
char *HTRequest_realm(HTRequest *request);
bool HTRequest_setRealm(HTRequest *request, const char *realm);
bool HTRequest_deleteRealm(HTRequest *request);
char *HTRequest_defaultPutName(HTRequest *request);
bool HTRequest_setDefaultPutName(HTRequest *request, const char *name);
bool HTRequest_deleteDefaultPutName(HTRequest *request);
// The answer has two parts: the set is returned and its local flag is written through override.
// The getters for the generator and for the before and after filters work the same way, whereas
// those for conversions, encodings, languages and charsets return the list alone.
void *HTRequest_MIMEParseSet(HTRequest *request, bool *override);
void HTRequest_setMIMEParseSet(HTRequest *request, void *parseset, bool local);
HTList *HTRequest_conversion(HTRequest *request);
void HTRequest_setConversion(HTRequest *request, HTList *type, bool override);
HTList *HTRequest_encoding(HTRequest *request);
void HTRequest_setEncoding(HTRequest *request, HTList *enc, bool override);
HTList *HTRequest_transfer(HTRequest *request);
void HTRequest_setTransfer(HTRequest *request, HTList *te, bool override);
HTList *HTRequest_language(HTRequest *request);
void HTRequest_setLanguage(HTRequest *request, HTList *lang, bool override);
HTList *HTRequest_charset(HTRequest *request);
void HTRequest_setCharset(HTRequest *request, HTList *charset, bool override);
void *HTRequest_generator(HTRequest *request, bool *override);
void HTRequest_setGenerator(HTRequest *request, void *generator, bool override);
HTStream *HTRequest_outputStream(HTRequest *request);
void HTRequest_setOutputStream(HTRequest *request, HTStream *output);
HTFormat HTRequest_outputFormat(HTRequest *request);
void HTRequest_setOutputFormat(HTRequest *request, HTFormat format);
bool HTRequest_outputConnected(HTRequest *request);
bool HTRequest_setOutputConnected(HTRequest *request, bool mode);
HTStream *HTRequest_inputStream(HTRequest *request);
void HTRequest_setInputStream(HTRequest *request, HTStream *input);
HTStream *HTRequest_debugStream(HTRequest *request);
HTFormat HTRequest_debugFormat(HTRequest *request);
void HTRequest_setDebugFormat(HTRequest *request, HTFormat format);
HTRequestCallback *HTRequest_callback(HTRequest *request);
void HTRequest_setCallback(HTRequest *request, HTRequestCallback *callback);
void *HTRequest_context(HTRequest *request);
void HTRequest_setContext(HTRequest *request, void *context);
HTPostCallback *HTRequest_postCallback(HTRequest *request);
void HTRequest_setPostCallback(HTRequest *request, HTPostCallback *callback);
HTRequest *HTRequest_source(HTRequest *request);
void HTRequest_setSource(HTRequest *request, HTRequest *source);
bool HTRequest_isPostWeb(HTRequest *request);
void *HTRequest_appContext(HTRequest *request);
void HTRequest_setAppContext(HTRequest *request, void *context);
HTList *HTRequest_before(HTRequest *request, bool *override);
HTList *HTRequest_after(HTRequest *request, bool *override);
// Because an empty response is made on demand, getting one does not prove that a reply has
// arrived. A fresh one still shows its defaults, such as length -1 and type "www/unknown".
HTResponse *HTRequest_response(HTRequest *request);
bool HTRequest_setResponse(HTRequest *request, HTResponse *response);
long HTRequest_bytesRead(HTRequest *request);
long HTRequest_bytesWritten(HTRequest *request);
long HTRequest_bodyRead(HTRequest *request);
long HTRequest_bodyWritten(HTRequest *request);
// True when the request belongs to a chain whose destinations are all linked.
bool HTRequest_destinationsReady(HTRequest *request);
// Kills the request's net (no after-filters run).
bool HTRequest_kill(HTRequest *request);

// ---- Chains of destinations ---------------------------------------------------------------
//
// A source request can feed what it loads to destination requests: the first
// destination added is the main one, the others are listed. Linking a
// destination makes the source's output go into the destination's input
// stream (through a converter when their formats differ). Internal
// requests belong to the chain and are deleted with it.
bool HTRequest_addDestination(HTRequest *source, HTRequest *destination);
// Only the destination is passed here and in the two link functions below, so the source has to be
// found through it. HTRequest_addDestination must therefore come first.
bool HTRequest_removeDestination(HTRequest *destination);
bool HTRequest_linkDestination(HTRequest *destination);
bool HTRequest_unlinkDestination(HTRequest *destination, int status);
bool HTRequest_removePostWeb(HTRequest *request);
bool HTRequest_killPostWeb(HTRequest *request);
HTRequest *HTRequest_mainDestination(HTRequest *request);
int32_t HTRequest_destinationCount(HTRequest *request);
int32_t HTRequest_linkedDestinations(HTRequest *request);
// Whether a converter is needed depends on comparing this format with the source's output format
// when the destination is linked, so set both before HTRequest_linkDestination.
void HTRequest_setInputFormat(HTRequest *request, HTFormat format);

// ---- Header lists and message bodies ------------------------------------------------------
// None of them is kept: the adders store nothing and answer false, the
// getters answer none.
bool HTRequest_addCacheControl(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteCacheControl(HTRequest *request);
void *HTRequest_cacheControl(HTRequest *request);
bool HTRequest_addRange(HTRequest *request, const char *unit, const char *range);
bool HTRequest_deleteRange(HTRequest *request);
void *HTRequest_range(HTRequest *request);
bool HTRequest_addConnection(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteConnection(HTRequest *request);
void *HTRequest_connection(HTRequest *request);
bool HTRequest_addExpect(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteExpect(HTRequest *request);
void *HTRequest_expect(HTRequest *request);
bool HTRequest_addCredentials(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteCredentialsAll(HTRequest *request);
void *HTRequest_credentials(HTRequest *request);
bool HTRequest_addExtraHeader(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteExtraHeaderAll(HTRequest *request);
void *HTRequest_extraHeader(HTRequest *request);
bool HTRequest_addOptional(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteOptionalAll(HTRequest *request);
HTList *HTRequest_optional(HTRequest *request);
bool HTRequest_addMandatory(HTRequest *request, const char *token, const char *value);
bool HTRequest_deleteMandatoryAll(HTRequest *request);
HTList *HTRequest_mandatory(HTRequest *request);
// The same rule covers the body, so a request cannot carry one this way. That fits the loader's
// methods, as anything other than GET and HEAD is answered with HTERR_NOT_ALLOWED.
bool HTRequest_setMessageBody(HTRequest *request, const char *body);
bool HTRequest_deleteMessageBody(HTRequest *request);
const char *HTRequest_messageBody(HTRequest *request);
bool HTRequest_setMessageBodyLength(HTRequest *request, long length);
long HTRequest_messageBodyLength(HTRequest *request);
bool HTRequest_setMessageBodyFormat(HTRequest *request, HTFormat format);
HTFormat HTRequest_messageBodyFormat(HTRequest *request);

// ---- Errors ---------------------------------------------------------------------------
HTList *HTRequest_error(HTRequest *request);
void HTRequest_setError(HTRequest *request, HTList *list);
void HTRequest_deleteAllErrors(HTRequest *request);
// The element is an HTErrorElement value and length gives the size of par in bytes, which cannot
// be worked out from an untyped pointer. For the text "a.htm" that is 5.
bool HTRequest_addError(HTRequest *request, uint32_t severity, bool ignore, int element, const void *par,
                        int32_t length, const char *where);
// The errornumber is the system's own code, not an HTErrorElement. The two ranges overlap: ENOENT
// is 2 on common systems, and passed to HTRequest_addError as an element it would read as
// HTERR_ACCEPTED. Copy errno straight after the failed call, since later library calls may change
// it.
bool HTRequest_addSystemError(HTRequest *request, uint32_t severity, int errornumber, bool ignore, const char *syscall);

// Works on a bare list, so errors can be gathered without a request; HTRequest_addError takes the
// same details but files them under a request.
bool HTError_add(HTList *list, uint32_t severity, bool ignore, int element, const void *par, int32_t length,
                 const char *where);
bool HTError_addSystem(HTList *list, uint32_t severity, int errornumber, bool ignore, const char *syscall);
bool HTError_deleteAll(HTList *list);
bool HTError_deleteLast(HTList *list);
bool HTError_ignoreLast(HTList *list);
bool HTError_setIgnore(HTError *error);
// Neither this nor the setter takes a list or a request, so the mask is a single setting for the
// whole program, not one per page.
uint32_t HTError_show(void);
bool HTError_setShow(uint32_t mask);
bool HTError_doShow(HTError *error);
bool HTError_hasSeverity(HTList *list, uint32_t threshold);
uint32_t HTError_severity(HTError *error);
int HTError_index(HTError *error);
// The parameter is the error's own copy, so the caller must not free it or go on using it after
// the error has been deleted. The size comes back through length.
const void *HTError_parameter(HTError *error, int32_t *length);
const char *HTError_location(HTError *error);

// ---- Responses --------------------------------------------------------------------------
HTResponse *HTResponse_new(void);
// Receives only the response, so it cannot clear the pointer of a request that still refers to it.
// Deleting an attached response directly would leave that request with a dangling pointer.
bool HTResponse_delete(HTResponse *response);
HTParentAnchor *HTResponse_redirection(HTResponse *response);
// Takes any anchor, but the response has room only for a parent anchor, so a redirection is
// remembered as a page and not as a place within one.
bool HTResponse_setRedirection(HTResponse *response, HTAnchor *anchor);
time_t HTResponse_retryTime(HTResponse *response);
bool HTResponse_setRetryTime(HTResponse *response, time_t retry);
char *HTResponse_realm(HTResponse *response);
bool HTResponse_setRealm(HTResponse *response, const char *realm);
char *HTResponse_scheme(HTResponse *response);
bool HTResponse_setScheme(HTResponse *response, const char *scheme);
int32_t HTResponse_isCachable(HTResponse *response);
bool HTResponse_setCachable(HTResponse *response, int32_t mode);
bool HTResponse_isCached(HTResponse *response, bool mode);
int32_t HTResponse_length(HTResponse *response);
void HTResponse_setLength(HTResponse *response, int32_t length);
// The total is held in 32 signed bits, so the running length must stay at or below 2147483647;
// going past that in signed arithmetic is undefined in C++.
void HTResponse_addLength(HTResponse *response, int32_t delta);
HTFormat HTResponse_format(HTResponse *response);
void HTResponse_setFormat(HTResponse *response, HTFormat format);
HTList *HTResponse_encoding(HTResponse *response);
// The order of calls matters to a reader of the list, because codings have to be undone in the
// reverse of the order in which they were applied.
bool HTResponse_addEncoding(HTResponse *response, HTEncoding encoding);
HTList *HTResponse_transfer(HTResponse *response);
bool HTResponse_addTransfer(HTResponse *response, HTEncoding transfer);
HTEncoding HTResponse_contentTransferEncoding(HTResponse *response);
bool HTResponse_setContentTransferEncoding(HTResponse *response, HTEncoding cte);
char *HTResponse_reason(HTResponse *response);
bool HTResponse_setReason(HTResponse *response, const char *reason);

// Header lists of a response: none is kept (adders false, getters none).
bool HTResponse_addChallenge(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteChallengeAll(HTResponse *response);
void *HTResponse_challenge(HTResponse *response);
bool HTResponse_addConnection(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteConnectionAll(HTResponse *response);
void *HTResponse_connection(HTResponse *response);
bool HTResponse_addProtocol(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteProtocolAll(HTResponse *response);
void *HTResponse_protocol(HTResponse *response);
bool HTResponse_addProtocolInfo(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteProtocolInfoAll(HTResponse *response);
void *HTResponse_protocolInfo(HTResponse *response);
bool HTResponse_addProtocolRequest(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteProtocolRequestAll(HTResponse *response);
void *HTResponse_protocolRequest(HTResponse *response);
bool HTResponse_addCacheControl(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteCacheControlAll(HTResponse *response);
void *HTResponse_cacheControl(HTResponse *response);
bool HTResponse_addRange(HTResponse *response, const char *unit, const char *range);
bool HTResponse_deleteRangeAll(HTResponse *response);
bool HTResponse_addVariant(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteVariantAll(HTResponse *response);
void *HTResponse_variant(HTResponse *response);
bool HTResponse_addTrailer(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteTrailerAll(HTResponse *response);
void *HTResponse_trailer(HTResponse *response);
bool HTResponse_addHeader(HTResponse *response, const char *token, const char *value);
bool HTResponse_deleteHeaderAll(HTResponse *response);
bool HTResponse_addFormatParam(HTResponse *response, const char *name, const char *value);
bool HTResponse_setCharset(HTResponse *response, HTAtom *charset);
HTAtom *HTResponse_charset(HTResponse *response);
const char *HTResponse_etag(HTResponse *response);
bool HTResponse_noCache(HTResponse *response);
time_t HTResponse_maxAge(HTResponse *response);
