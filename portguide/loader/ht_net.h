// Load jobs and filters of the page loader. A load job (HTNet) binds a
// request to the protocol and transport that serve its address, to the host
// and its channel and to the stream that receives the bytes. Filters run
// before a load (they may settle it) and after it (with its status).
#pragma once

#include <cstdint>

#include "portguide/loader/ht_event.h"
#include "portguide/loader/ht_host.h"
#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_request.h"

// Status codes exchanged by nets, hosts, channels and filters.
constexpr int HT_OK = 0;
constexpr int HT_ALL = 1;  // after-filter selector: every outcome
constexpr int HT_LOADED = 200;
constexpr int HT_NO_DATA = 204;
constexpr int HT_IGNORE = 900;   // hand-over: no after-filters, streams left alone
constexpr int HT_CLOSED = 901;   // the reader reached the end of the file
constexpr int HT_PENDING = 902;  // the host queued the net
constexpr int HT_ERROR = -1;
constexpr int HT_WOULD_BLOCK = -901;
constexpr int HT_INTERRUPTED = -902;
constexpr int HT_RECOVER_PIPE = -904;
constexpr int HT_TIMEOUT = -905;

constexpr int HT_FILTER_FIRST = 0;
constexpr int HT_FILTER_MIDDLE = 49150;
constexpr int HT_FILTER_LAST = 0xFFFF;

struct HTNet {
  int32_t hash;
  HTRequest *request;
  HTHost *host;
  HTProtocol *protocol;
  HTTransport *transport;
  bool countRawBytes;
  long bytesRead;
  long headerBytesRead;
  long bytesWritten;
  long headerBytesWritten;
  bool preemptive;
  HTEvent event;
  HTStream *readStream;
  void *context;
  uint32_t registeredFor;
};

// One filter entry of a before- or after-filter list.
struct HTNetCall {
  HTNetBefore *before;
  HTNetAfter *after;
  char *tmplate;  // owned, or null
  int32_t order;  // 0 - 0xFFFF
  void *param;
  int32_t status;  // after-filters: the outcome selected, or HT_ALL
};

bool HTNetCall_addBefore(HTList *list, HTNetBefore *before, const char *tmplate, void *param, int order);
bool HTNetCall_addAfter(HTList *list, HTNetAfter *after, const char *tmplate, void *param, int status, int order);
bool HTNetCall_deleteBefore(HTList *list, HTNetBefore *before);
bool HTNetCall_deleteAfter(HTList *list, HTNetAfter *after);
bool HTNetCall_deleteAfterStatus(HTList *list, int status);
bool HTNetCall_deleteBeforeAll(HTList *list);
bool HTNetCall_deleteAfterAll(HTList *list);
int HTNetCall_executeBefore(HTList *list, HTRequest *request);
int HTNetCall_executeAfter(HTList *list, HTRequest *request, int status);
// Order comparisons: the second's order minus the first's.
int HTBeforeOrder(const void *a, const void *b);
int HTAfterOrder(const void *a, const void *b);

// The request's own filter lists (created on first use).
bool HTRequest_addBefore(HTRequest *request, HTNetBefore *filter, const char *tmplate, void *param, int order,
                         bool override);
bool HTRequest_addAfter(HTRequest *request, HTNetAfter *filter, const char *tmplate, void *param, int status, int order,
                        bool override);
bool HTRequest_deleteBefore(HTRequest *request, HTNetBefore *filter);
bool HTRequest_deleteAfter(HTRequest *request, HTNetAfter *filter);
bool HTRequest_deleteAfterStatus(HTRequest *request, int status);
bool HTRequest_deleteBeforeAll(HTRequest *request);
bool HTRequest_deleteAfterAll(HTRequest *request);

// ---- Load jobs -------------------------------------------------------------------------------

constexpr int HT_NET_BUCKETS = 599;

// Starts the load of a request: 1 when it was started or settled by a
// before-filter, 0 when no protocol or transport serves the address.
int HTNet_newClient(HTRequest *request);
// Ends a load with its status: the host drops the net (and its channel),
// then the after-filters run unless the status is HT_IGNORE. 1, 0 without net.
bool HTNet_delete(HTNet *net, int status);
HTNet *HTNet_new(HTHost *host);
bool HTNet_kill(HTNet *net);
bool HTNet_killAll(void);
bool HTNet_deleteAll(void);
int HTNet_count(void);
HTRequest *HTNet_request(HTNet *net);
bool HTNet_setRequest(HTNet *net, HTRequest *request);
HTHost *HTNet_host(HTNet *net);
bool HTNet_setHost(HTNet *net, HTHost *host);
HTProtocol *HTNet_protocol(HTNet *net);
HTTransport *HTNet_transport(HTNet *net);
void *HTNet_context(HTNet *net);
bool HTNet_setContext(HTNet *net, void *context);
HTStream *HTNet_readStream(HTNet *net);
bool HTNet_setReadStream(HTNet *net, HTStream *stream);
bool HTNet_preemptive(HTNet *net);
bool HTNet_setEventCallback(HTNet *net, HTEventCallback *cbf);
bool HTNet_setEventParam(HTNet *net, void *param);
HTOutputStream *HTNet_getOutput(HTNet *net, void *param, int mode);
HTChannel *HTNet_channel(HTNet *net);
bool HTNet_setChannel(HTNet *net, HTChannel *channel);
void *HTNet_dns(HTNet *net);
bool HTNet_setDns(HTNet *net, void *dns);
bool HTNet_persistent(HTNet *net);
bool HTNet_setPersistent(HTNet *net, bool persistent, int mode);
bool HTNet_killPipe(HTNet *net);
bool HTNet_execute(HTNet *net, int type);
bool HTNet_start(HTNet *net);

// As HTNet_newClient with the protocol's server function; no retry is counted.
int HTNet_newServer(HTRequest *request);
// A new net in the table with every field of `src` but its bucket.
HTNet *HTNet_dup(HTNet *src);
// The same as HTNet_kill, for a net made by HTNet_dup.
bool HTNet_deleteDup(HTNet *dup);
bool HTNet_isEmpty(void);
bool HTNet_isIdle(void);

// The event of a net: its handler, the handler's parameter and the priority.
HTEvent *HTNet_event(HTNet *net);
HTEventCallback *HTNet_eventCallback(HTNet *net);
void *HTNet_eventParam(HTNet *net);
bool HTNet_setEventPriority(HTNet *net, int32_t priority);
int32_t HTNet_eventPriority(HTNet *net);
// The priority of a net is its event's priority; -1 without net.
int32_t HTNet_priority(HTNet *net);
bool HTNet_setPriority(HTNet *net, int32_t priority);

bool HTNet_setRawBytesCount(HTNet *net, bool mode);
bool HTNet_rawBytesCount(HTNet *net);

// Socket counters. They only count: the card is read through files, and no
// socket is opened for a load.
int HTNet_maxSocket(void);
bool HTNet_setMaxSocket(int newmax);
void HTNet_increaseSocket(void);
void HTNet_decreaseSocket(void);
int HTNet_availableSockets(void);
void HTNet_increasePersistentSocket(void);
void HTNet_decreasePersistentSocket(void);
int HTNet_availablePersistentSockets(void);

// The global filter lists.
bool HTNet_addBefore(HTNetBefore *filter, const char *tmplate, void *param, int order);
bool HTNet_addAfter(HTNetAfter *filter, const char *tmplate, void *param, int status, int order);
bool HTNet_deleteBefore(HTNetBefore *filter);
bool HTNet_deleteAfter(HTNetAfter *filter);
bool HTNet_deleteAfterStatus(int status);
bool HTNet_setBefore(HTList *filters);
HTList *HTNet_before(void);
bool HTNet_setAfter(HTList *filters);
HTList *HTNet_after(void);
int HTNet_executeBeforeAll(HTRequest *request);
int HTNet_executeAfterAll(HTRequest *request, int status);

// The filters of the system.
HTNetBefore HTRuleFilter;
HTNetBefore HTProxyFilter;
HTNetBefore HTMemoryCacheFilter;
HTNetAfter HTInfoFilter;

// ---- Proxies, gateways and the hosts that bypass them --------------------------------------
//
// A proxy or gateway is registered per access scheme ("http"); the
// no-proxy list names hosts or domains (with an optional scheme and port)
// that are loaded directly. With the only-proxy flag set the meaning turns
// round: the no-proxy list names the only hosts that use a proxy.

// A new copy of the proxy address serving the URL, or null.
char *HTProxy_find(const char *url);
// A new copy of the gateway address registered for the URL's scheme, or null.
char *HTGateway_find(const char *url);
// Register a proxy or gateway for a scheme: the address is kept as access,
// host and path ending in "/", simplified; an earlier entry of the scheme is
// replaced. False for an absent scheme or an absent or empty address.
bool HTProxy_add(const char *access, const char *proxy);
bool HTGateway_add(const char *access, const char *gate);
// A host or domain loaded without proxy; scheme null and port 0 mean any.
bool HTNoProxy_add(const char *host, const char *access, unsigned port);
bool HTProxy_deleteAll(void);
bool HTGateway_deleteAll(void);
bool HTNoProxy_deleteAll(void);
void HTProxy_setNoProxyIsOnlyProxy(bool noproxy_is_onlyproxy);
bool HTProxy_NoProxyIsOnlyProxy(void);
// Adds every host of the environment variable "no_proxy" (fields split by
// spaces or commas, "host:port" for one port) to the no-proxy list; false
// when the variable is not set.
bool HTProxy_getEnvVar(void);

// Loads the request's anchor: 0 without request or anchor, else the answer
// of HTNet_newClient.
int HTLoad(HTRequest *request, bool recursive);
// The same through the protocol's server function; the method is left as it is.
int HTServe(HTRequest *request, bool recursive);
