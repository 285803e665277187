// What stands between a load job and the bytes of a card file: the protocol
// and transport registries, the host record that keeps the nets it serves in
// a pipeline, and the channel around one open card file with the transport's
// reader and writer.
#pragma once

#include <cstdint>
#include <ctime>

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

bool HTProtocol_add(const char *name, const char *transport, uint16_t port, bool preemptive,
                    HTProtCallback *client, HTProtCallback *server);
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
  time_t ntime;            // creation time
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
// The number of hosts in the table.
int HTHost_count(void);

// ---- Channels ----------------------------------------------------------------------------------

struct PbFile;

struct HTChannel {
  PbFile *file;            // the card-file record, or null
  HTInputStream *input;    // reader
  HTOutputStream *output;  // writer
  HTInputStream channelIStream;   // wrapper passing calls to the reader
  HTOutputStream channelOStream;  // wrapper passing calls to the writer
  bool active;
  int32_t semaphore;
  HTHost *host;
};

HTChannel *HTChannel_new(int socket, PbFile *file, bool active);
bool HTChannel_delete(HTChannel *channel, int status);
bool HTChannel_deleteAll(void);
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
