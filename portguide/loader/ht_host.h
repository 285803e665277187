// What stands between a load job and the bytes of a card file: the protocol
// and transport registries, the host record that keeps the nets it serves in
// a pipeline, and the channel around one open card file with the transport's
// reader and writer.
#pragma once

#include <cstdint>
#include <ctime>

#include <netinet/in.h>

#include "portguide/loader/ht_event.h"
#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_stream.h"

struct HTNet;
struct HTRequest;
struct HTHost;
struct HTChannel;

// ---- Readers and writers of a transport --------------------------------------------------

struct HTInputStream;
struct HTInputStreamClass {
  const char *name;
  int (*flush)(HTInputStream *me);
  int (*_free)(HTInputStream *me);
  int (*abort)(HTInputStream *me, HTList *errors);
  int (*read)(HTInputStream *me);
  int (*close)(HTInputStream *me);
  int (*consumed)(HTInputStream *me, long bytes);
};
struct HTInputStream {
  const HTInputStreamClass *isa;
};

// A writer is a stream with a close operation after the stream's own.
struct HTOutputStreamClass {
  HTStreamClass stream;
  int (*close)(HTStream *me);
};
typedef HTStream HTOutputStream;

typedef HTInputStream *HTInput_new(HTHost *host, HTChannel *channel, void *param, int mode);
typedef HTOutputStream *HTOutput_new(HTHost *host, HTChannel *channel, void *param, int mode);

// ---- Protocols and transports --------------------------------------------------------------

typedef int HTProtCallback(int socket, HTRequest *request);

struct HTProtocol {
  char *name;
  char *transport;
  uint16_t port;
  bool preemptive;
  HTProtCallback *client;
  HTProtCallback *server;
};

enum HTTransportMode { HT_TP_SINGLE = 0, HT_TP_PIPELINE = 1, HT_TP_INTERLEAVE = 2 };

struct HTTransport {
  char *name;
  int mode;
  HTInput_new *input_new;
  HTOutput_new *output_new;
};

bool HTProtocol_add(const char *name, const char *transport, uint16_t port, bool preemptive, HTProtCallback *client,
                    HTProtCallback *server);
HTProtocol *HTProtocol_find(HTRequest *request, const char *name);
HTProtCallback *HTProtocol_client(HTProtocol *protocol);
HTProtCallback *HTProtocol_server(HTProtocol *protocol);
const char *HTProtocol_transport(HTProtocol *protocol);
const char *HTProtocol_name(HTProtocol *protocol);
uint16_t HTProtocol_id(HTProtocol *protocol);
bool HTProtocol_preemptive(HTProtocol *protocol);
bool HTProtocol_setTransport(HTProtocol *protocol, const char *transport);
bool HTProtocol_delete(const char *name);
bool HTProtocol_deleteAll(void);
// The registry, newest first (for tests and the profile's checks).
HTList *HTProtocol_list(void);

bool HTTransport_add(const char *name, int mode, HTInput_new *input, HTOutput_new *output);
HTTransport *HTTransport_find(HTRequest *request, const char *name);
int HTTransport_mode(HTTransport *tp);
bool HTTransport_setMode(HTTransport *tp, int mode);
bool HTTransport_delete(const char *name);
bool HTTransport_deleteAll(void);
HTList *HTTransport_list(void);

// ---- Hosts ------------------------------------------------------------------------------------

constexpr int HT_HOST_BUCKETS = 67;
constexpr time_t HostTimeout = 43200;

struct HTHost {
  int32_t hash;
  char *hostname;
  uint16_t port;
  time_t ntime;  // creation time
  char *type;
  char *server;
  char *user_agent;
  char *range_units;
  int32_t version;
  uint32_t methods;
  time_t expires;
  int32_t reqsPerConnection;
  int32_t reqsMade;
  HTList *pipeline;
  HTList *pending;
  HTNet *lock;
  HTNet *doit;
  bool persistent;
  int mode;
  bool recovered;
  int32_t recovery;
  bool close_notification;
  bool broken_pipe;
  HTChannel *channel;
  void *dns;
  int32_t tcpstate;
  sockaddr_in sock_addr;  // never filled in from a network here
  int32_t retry;
  void *home;
  HTEvent *events[3];
  uint32_t registeredFor;
  long remainingRead;
  int32_t delay;
  void *context;
  int32_t forceWriteFlush;
};

HTHost *HTHost_new(const char *host, uint16_t port);
HTHost *HTHost_find(const char *host);
bool HTHost_deleteAll(void);
int HTHost_addNet(HTHost *host, HTNet *net);
bool HTHost_deleteNet(HTHost *host, HTNet *net, int status);
bool HTHost_setChannel(HTHost *host, HTChannel *channel);
HTChannel *HTHost_channel(HTHost *host);
bool HTHost_clearChannel(HTHost *host, int status);
HTInputStream *HTHost_getInput(HTHost *host, HTTransport *tp, void *param, int mode);
HTOutputStream *HTHost_getOutput(HTHost *host, HTTransport *tp, void *param, int mode);
HTNet *HTHost_getReadNet(HTHost *host);
HTNet *HTHost_firstNet(HTHost *host);
HTNet *HTHost_getWriteNet(HTHost *host);
int HTHost_read(HTHost *host, HTNet *net);
bool HTHost_register(HTHost *host, HTNet *net, int type);
bool HTHost_unregister(HTHost *host, HTNet *net, int type);
bool HTHost_launchPending(HTHost *host);
HTNet *HTHost_nextPendingNet(HTHost *host);
bool HTHost_isIdle(HTHost *host);
int HTHost_numberOfOutstandingNetObjects(HTHost *host);
int HTHost_numberOfPendingNetObjects(HTHost *host);
const char *HTHost_name(HTHost *host);
int HTHost_mode(HTHost *host);
bool HTHost_setMode(HTHost *host, int mode);
bool HTHost_isPersistent(HTHost *host);
bool HTHost_recoverPipe(HTHost *host);
bool HTHost_doRecover(HTHost *host);
bool HTHost_killPipe(HTHost *host);
bool HTHost_setActiveTimeout(long millis);
long HTHost_activeTimeout(void);
bool HTHost_setMaxPipelinedRequests(int max);
int HTHost_maxPipelinedRequests(void);
// The idle time of a kept channel, in seconds (1 or more).
bool HTHost_setPersistTimeout(time_t seconds);
time_t HTHost_persistTimeout(void);
// The event time-out and write delay given to hosts made from now on
// (an event time-out of -1: none; a write delay of 0 or more).
bool HTHost_setEventTimeout(int32_t millis);
int32_t HTHost_eventTimeout(void);
bool HTHost_setDefaultWriteDelay(int32_t delay);
int32_t HTHost_defaultWriteDelay(void);

// Offered every net admitted to a pipeline, with the net's request.
typedef int HTHost_ActivateRequestCallback(HTRequest *request);
void HTHost_setActivateRequestCallback(HTHost_ActivateRequestCallback *cbf);
// The callback's answer for the net's request; -1 without callback or net.
int HTHost_ActivateRequest(HTNet *net);
void HTHost_disable_PendingReqLaunch(void);
void HTHost_enable_PendingReqLaunch(void);
// The first host of the pending-host list, taken off it; none when empty.
HTHost *HTHost_nextPendingHost(void);

bool HTHost_setPersistent(HTHost *host, bool persistent, int mode);
bool HTHost_closeNotification(HTHost *host);
bool HTHost_setCloseNotification(HTHost *host, bool mode);
// The channel's writer when the host has a channel and `flag` is set.
HTOutputStream *HTHost_output(HTHost *host, bool flag);
int HTHost_setConsumed(HTHost *host, long bytes);

// Fields of the record; texts are copied. 0, none or -1 without host.
const char *HTHost_class(HTHost *host);
bool HTHost_setClass(HTHost *host, const char *s_class);
int HTHost_version(HTHost *host);
bool HTHost_setVersion(HTHost *host, int version);
const char *HTHost_server(HTHost *host);
bool HTHost_setServer(HTHost *host, const char *server);
const char *HTHost_userAgent(HTHost *host);
bool HTHost_setUserAgent(HTHost *host, const char *userAgent);
const char *HTHost_rangeUnits(HTHost *host);
bool HTHost_setRangeUnits(HTHost *host, const char *units);
// 1 when the unit is "bytes" in any case.
bool HTHost_isRangeUnitAcceptable(HTHost *host, const char *unit);
uint32_t HTHost_publicMethods(HTHost *host);
void HTHost_setPublicMethods(HTHost *host, uint32_t methods);
void HTHost_appendPublicMethods(HTHost *host, uint32_t methods);
time_t HTHost_persistExpires(HTHost *host);
bool HTHost_setPersistExpires(HTHost *host, time_t expires);
int HTHost_reqsPerConnection(HTHost *host);
void HTHost_setReqsPerConnection(HTHost *host, int reqs);
int HTHost_reqsMade(HTHost *host);
void HTHost_setReqsMade(HTHost *host, int reqs);
long HTHost_remainingRead(HTHost *host);
bool HTHost_setRemainingRead(HTHost *host, long remaining);
void *HTHost_home(HTHost *host);
bool HTHost_setHome(HTHost *host, void *home);
int HTHost_retry(HTHost *host);
bool HTHost_setRetry(HTHost *host, int retry);
// One retry fewer, not below 0.
bool HTHost_decreaseRetry(HTHost *host);
int32_t HTHost_writeDelay(HTHost *host);
bool HTHost_setWriteDelay(HTHost *host, int32_t delay);
// 0 when a flush is forced, else the host's write delay.
int32_t HTHost_findWriteDelay(HTHost *host);
void *HTHost_context(HTHost *host);
bool HTHost_setContext(HTHost *host, void *context);
int HTHost_hash(HTHost *host);
sockaddr_in *HTHost_getSockAddr(HTHost *host);

// The host named by the request's proxy, or else by the address: user
// information before an at sign is skipped and a port after a ":" taken.
// No host part, or a port above 65535: error 52 on the request, and none.
HTHost *HTHost_newWParse(HTRequest *request, const char *url, uint16_t default_port);
// The number of hosts in the table.
int HTHost_count(void);

// ---- Channels ----------------------------------------------------------------------------------

struct PbFile;

struct HTChannel {
  PbFile *file;                   // the card-file record, or null
  HTInputStream *input;           // reader
  HTOutputStream *output;         // writer
  HTInputStream channelIStream;   // wrapper passing calls to the reader
  HTOutputStream channelOStream;  // wrapper passing calls to the writer
  bool active;
  int32_t semaphore;
  HTHost *host;
};

HTChannel *HTChannel_new(int socket, PbFile *file, bool active);
bool HTChannel_delete(HTChannel *channel, int status);
bool HTChannel_deleteAll(void);
// Aborts the reader and writer of every channel (status -905), makes their
// hosts forget them, and frees them; 1.
bool HTChannel_safeDeleteAll(void);
// Channels are not looked up by socket here: always none.
HTChannel *HTChannel_find(void);
PbFile *HTChannel_file(HTChannel *channel);
bool HTChannel_setFile(HTChannel *channel, PbFile *file);
HTInputStream *HTChannel_input(HTChannel *channel);
bool HTChannel_setInput(HTChannel *channel, HTInputStream *input);
HTOutputStream *HTChannel_output(HTChannel *channel);
bool HTChannel_setOutput(HTChannel *channel, HTOutputStream *output);
HTInputStream *HTChannel_getChannelIStream(HTChannel *channel);
HTOutputStream *HTChannel_getChannelOStream(HTChannel *channel);
HTHost *HTChannel_host(HTChannel *channel);
bool HTChannel_setHost(HTChannel *channel, HTHost *host);
void HTChannel_upSemaphore(HTChannel *channel);
void HTChannel_downSemaphore(HTChannel *channel);
void HTChannel_setSemaphore(HTChannel *channel, int semaphore);
bool HTChannel_deleteInput(HTChannel *channel, int status);
bool HTChannel_deleteOutput(HTChannel *channel, int status);
// The number of channel records alive.
int HTChannel_count(void);
