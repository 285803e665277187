// Load jobs and filters of the page loader. A load job (HTNet) binds a
// request to the protocol and transport that serve its address, to the host
// and its channel and to the stream that receives the bytes. Filters run
// before a load (they may settle it) and after it (with its status).
#pragma once

#include <cstdint>

#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_request.h"

struct HTHost;
struct HTProtocol;
struct HTTransport;

// Status codes exchanged by nets, hosts, channels and filters.
constexpr int HT_OK = 0;
constexpr int HT_ALL = 1;            // after-filter selector: every outcome
constexpr int HT_LOADED = 200;
constexpr int HT_NO_DATA = 204;
constexpr int HT_IGNORE = 900;       // hand-over: no after-filters, streams left alone
constexpr int HT_CLOSED = 901;       // the reader reached the end of the file
constexpr int HT_PENDING = 902;      // the host queued the net
constexpr int HT_ERROR = -1;
constexpr int HT_WOULD_BLOCK = -901;
constexpr int HT_INTERRUPTED = -902;
constexpr int HT_RECOVER_PIPE = -904;
constexpr int HT_TIMEOUT = -905;

constexpr int HT_FILTER_FIRST = 0;
constexpr int HT_FILTER_MIDDLE = 49150;
constexpr int HT_FILTER_LAST = 0xFFFF;

typedef int HTEventCallback(int socket, void *param, int type);

struct HTEvent {
  int32_t priority;
  int32_t millis;
  HTEventCallback *cbf;
  void *param;
  HTRequest *request;
};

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
  char *tmplate;     // owned, or null
  int32_t order;     // 0 - 0xFFFF
  void *param;
  int32_t status;    // after-filters: the outcome selected, or HT_ALL
};

bool HTNetCall_addBefore(HTList *list, HTNetBefore *before, const char *tmplate, void *param, int order);
bool HTNetCall_addAfter(HTList *list, HTNetAfter *after, const char *tmplate, void *param, int status,
                        int order);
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
bool HTRequest_addAfter(HTRequest *request, HTNetAfter *filter, const char *tmplate, void *param, int status,
                        int order, bool override);
bool HTRequest_deleteBefore(HTRequest *request, HTNetBefore *filter);
bool HTRequest_deleteAfter(HTRequest *request, HTNetAfter *filter);
bool HTRequest_deleteAfterStatus(HTRequest *request, int status);
bool HTRequest_deleteBeforeAll(HTRequest *request);
bool HTRequest_deleteAfterAll(HTRequest *request);
