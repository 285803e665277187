// Protocols, transports, hosts and channels.
#include "portguide/loader/ht_host.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "portguide/cardfile/pb_file.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_net.h"
#include "portguide/loader/ht_request.h"
#include "portguide/loader/ht_string.h"
#include "portguide/loader/ht_url.h"

namespace {

// These file-level tables are shared by the functions below and carry no lock, so calls have to
// come from one thread at a time. A request finds its host through HTHost_newWParse and
// HTHost_new. The host queues nets in its pipeline or pending list and holds at most one channel,
// which in turn holds the transport's reader and writer. Protocol and transport records own their
// name strings, and each table is created by its first add.
HTList *protocols = nullptr;
HTList *transports = nullptr;
// An array of HT_HOST_BUCKETS lists, indexed by HostHash. A bucket stays null until the first host
// falls into it.
HTList **HostTable = nullptr;
HTList *channels = nullptr;  // the channels alive

// Counted in seconds and added to time() when HTHost_new hands out a host whose channel has an
// expiry. HTActiveTimeout below is in milliseconds.
time_t HTPassiveTimeout = 120;
long HTActiveTimeout = 60000;
int MaxPipelinedRequests = 50;
// Passed to the events of a host when the host is created, so a later change reaches new hosts but
// not the events that already exist.
int32_t EventTimeout = -1;
int32_t WriteDelay = 30;
// While this is false, HTHost_launchPending leaves the pending nets queued.
bool DoPendingReqLaunch = true;
HTHost_ActivateRequestCallback *ActivateReqCBF = nullptr;
HTList *PendHost = nullptr;  // hosts waiting for a free socket; nothing queues one here

// Reducing at each step keeps h below the bucket count, so long names cannot overflow it, and the
// result equals one reduction at the end: "ab" gives (97 * 3 + 98), that is 389, modulo
// HT_HOST_BUCKETS. The bytes are read as unsigned because a negative char could give a negative
// index.
int HostHash(const char *name)
{
  int h = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p; p++)
    h = (h * 3 + *p) % HT_HOST_BUCKETS;
  return h;
}

// Callback of a host's events, with the host as param. Input or a close while no net is in the
// pipeline belongs to no request, so the idle channel is dropped. With a net in the pipeline those
// events do nothing here. A timeout empties the pending queue through HTHost_killPipe.
int HostEvent(int, void *param, int type)
{
  HTHost *host = static_cast<HTHost *>(param);
  if (host == nullptr) return 0;
  if (type == HTEvent_READ || type == HTEvent_ACCEPT || type == HTEvent_CLOSE) {
    if (HTHost_getReadNet(host) == nullptr) {
      host->remainingRead = 0;
      HTHost_clearChannel(host, HT_OK);
    }
  } else if (type == HTEvent_TIMEOUT) {
    HTHost_killPipe(host);
  }
  return 0;
}

// The caller must take the host out of its bucket first, as this frees the record without touching
// HostTable. The nets still listed in pipeline and pending are not freed; just the two lists are.
void FreeHost(HTHost *host)
{
  HTMemory_free(host->hostname);
  HTMemory_free(host->type);
  HTMemory_free(host->server);
  HTMemory_free(host->user_agent);
  HTMemory_free(host->range_units);
  if (host->channel != nullptr) {
    // The link back is cut before the deletion, so that stream code run by it cannot reach a
    // half-freed host through the channel.
    HTChannel_setHost(host->channel, nullptr);
    HTChannel_delete(host->channel, HT_OK);
    host->channel = nullptr;
  }
  // The events hold the host as their callback parameter and so must not outlive it.
  for (HTEvent *&event : host->events) {
    HTEvent_delete(event);
    event = nullptr;
  }
  HTList_delete(host->pipeline);
  HTList_delete(host->pending);
  HTList_removeObject(PendHost, host);
  HTMemory_free(host);
}

// The comparison is strict: with ntime 1000 and a HostTimeout of 60, the host is still good at
// 1060 and expired at 1061.
bool Expired(HTHost *host, time_t now) { return host->ntime + HostTimeout < now; }

// Tells whether one more net may enter the pipeline. A reqsPerConnection of zero or less means no
// limit. A closing or broken connection takes nothing new, whatever the mode.
bool RoomInPipe(HTHost *host)
{
  if ((host->reqsPerConnection > 0 && host->reqsMade >= host->reqsPerConnection) || host->close_notification ||
      host->broken_pipe)
    return false;
  int count = HTList_count(host->pipeline);
  switch (host->mode) {
  case HT_TP_SINGLE: return count == 0;
  // After a recovery the host sends one request at a time even in pipeline mode. Otherwise, with
  // the default limit of 50, a pipeline of 49 takes one more and a pipeline of 50 does not.
  case HT_TP_PIPELINE: return host->recovery > 0 ? count == 0 : count < MaxPipelinedRequests;
  case HT_TP_INTERLEAVE: return true;
  default: return false;
  }
}

// Moves every net of the pipeline to the front of the pending list, keeping
// their order (the oldest taken first).
void PipelineToPending(HTHost *host)
{
  if (host->pending == nullptr) host->pending = HTList_new();
  HTNet *net;
  while ((net = static_cast<HTNet *>(HTList_removeLastObject(host->pipeline))) != nullptr) {
    // Old registrations must go, or HTHost_register would find the flag already set and return
    // false without linking the net to an event again.
    net->registeredFor = 0;
    HTList_appendObject(host->pending, net);
    // Overwritten on each turn, so that doit ends as the last net moved, the one at the front of
    // the pending list.
    host->doit = net;
  }
}

// ---- Reader and writer wrappers of a channel -----------------------------------------------

HTChannel *OwnerOfIStream(HTInputStream *me)
{
  // The wrapper is embedded in the channel, so stepping back by its offset gives the channel. This
  // holds just for the address of a channelIStream member; a transport's own reader passed here
  // would give a wild pointer.
  return reinterpret_cast<HTChannel *>(reinterpret_cast<char *>(me) - offsetof(HTChannel, channelIStream));
}

HTChannel *OwnerOfOStream(HTStream *me)
{
  return reinterpret_cast<HTChannel *>(reinterpret_cast<char *>(me) - offsetof(HTChannel, channelOStream));
}

// This and the wrappers after it look up the channel's reader or writer on each call, so a stream
// set later with HTChannel_setInput or HTChannel_setOutput is picked up by holders of the wrapper.
// Without a stream they return -1.
int IFlush(HTInputStream *me)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->flush(in) : -1;
}
int IFree(HTInputStream *me)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->_free(in) : -1;
}
int IAbort(HTInputStream *me, HTList *e)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->abort(in, e) : -1;
}
int IRead(HTInputStream *me)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->read(in) : -1;
}
int IClose(HTInputStream *me)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->close(in) : -1;
}
int IConsumed(HTInputStream *me, long bytes)
{
  HTInputStream *in = OwnerOfIStream(me)->input;
  return in != nullptr ? in->isa->consumed(in, bytes) : -1;
}

const HTInputStreamClass ChannelIStreamIsa = {"ChannelInput", IFlush, IFree, IAbort, IRead, IClose, IConsumed};

// An output stream's class starts with the plain stream class and adds close after it, so the isa
// pointer can be cast back to reach close. The stream must really have been made with an
// HTOutputStreamClass.
const HTOutputStreamClass *OutClass(HTStream *s) { return reinterpret_cast<const HTOutputStreamClass *>(s->isa); }

int OFlush(HTStream *me)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->flush(out) : -1;
}
int OFree(HTStream *me)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->_free(out) : -1;
}
int OAbort(HTStream *me, HTList *e)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->abort(out, e) : -1;
}
int OPutc(HTStream *me, char c)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->put_character(out, c) : -1;
}
int OPuts(HTStream *me, const char *s)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->put_string(out, s) : -1;
}
int OPutb(HTStream *me, const char *b, int l)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? out->isa->put_block(out, b, l) : -1;
}
int OClose(HTStream *me)
{
  HTStream *out = OwnerOfOStream(me)->output;
  return out != nullptr ? OutClass(out)->close(out) : -1;
}

const HTOutputStreamClass ChannelOStreamIsa = {{"ChannelOutput", OFlush, OFree, OAbort, OPutc, OPuts, OPutb}, OClose};

}  // namespace

// ---- Protocols and transports ------------------------------------------------------------

bool HTProtocol_add(const char *name, const char *transport, uint16_t port, bool preemptive, HTProtCallback *client,
                    HTProtCallback *server)
{
  // One side is enough: a protocol may be client or server alone. A second add under the same name
  // does not replace the first record.
  if (name == nullptr || (client == nullptr && server == nullptr)) return false;
  HTProtocol *p = HT_CALLOC<HTProtocol>(1, "HTProtocol_add");
  // Stored in lower case, while HTProtocol_find compares exactly, so "HTTP" is registered as
  // "http" and must be looked up as "http".
  p->name = HTStrLowerCopy(name, "HTProtocol_add");
  p->transport = HTStrLowerCopy(transport, "HTProtocol_add");
  p->port = port;
  p->preemptive = preemptive;
  p->client = client;
  p->server = server;
  if (protocols == nullptr) protocols = HTList_new();
  return HTList_addObject(protocols, p);
}

// A miss, or a null name, is recorded as a fatal error on the request. Passing a null request
// makes it a silent probe, as HTProtocol_delete does.
HTProtocol *HTProtocol_find(HTRequest *request, const char *name)
{
  if (name != nullptr) {
    HTList *cur = protocols;
    while (HTProtocol *p = static_cast<HTProtocol *>(HTList_nextObject(&cur)))
      if (std::strcmp(p->name, name) == 0) return p;
  }
  if (request != nullptr) HTRequest_addError(request, ERR_FATAL, false, HTERR_CLASS, name, 0, "HTProtocol_find");
  return nullptr;
}

HTProtCallback *HTProtocol_client(HTProtocol *protocol) { return protocol ? protocol->client : nullptr; }
HTProtCallback *HTProtocol_server(HTProtocol *protocol) { return protocol ? protocol->server : nullptr; }
const char *HTProtocol_transport(HTProtocol *protocol) { return protocol ? protocol->transport : nullptr; }
const char *HTProtocol_name(HTProtocol *protocol) { return protocol ? protocol->name : nullptr; }
uint16_t HTProtocol_id(HTProtocol *protocol) { return protocol ? protocol->port : 0; }
bool HTProtocol_preemptive(HTProtocol *protocol) { return protocol != nullptr && protocol->preemptive; }

bool HTProtocol_setTransport(HTProtocol *protocol, const char *transport)
{
  if (protocol == nullptr || transport == nullptr) return false;
  // The copy is made before the old string is freed, so the argument may be the protocol's own
  // transport string.
  char *copy = HTStrLowerCopy(transport, "HTProtocol_setTransport");
  HTMemory_free(protocol->transport);
  protocol->transport = copy;
  return true;
}

namespace {

void FreeProtocol(HTProtocol *p)
{
  HTMemory_free(p->name);
  HTMemory_free(p->transport);
  HTMemory_free(p);
}

void FreeTransport(HTTransport *t)
{
  HTMemory_free(t->name);
  HTMemory_free(t);
}

}  // namespace

bool HTProtocol_delete(const char *name)
{
  HTProtocol *p = HTProtocol_find(nullptr, name);
  if (p == nullptr) return false;
  // The record leaves the list before it is freed, so no lookup can meet it. Pointers obtained
  // earlier from HTProtocol_find are dead after this.
  HTList_removeObject(protocols, p);
  FreeProtocol(p);
  return true;
}

bool HTProtocol_deleteAll(void)
{
  if (protocols == nullptr) return false;
  HTList *cur = protocols;
  while (HTProtocol *p = static_cast<HTProtocol *>(HTList_nextObject(&cur))) FreeProtocol(p);
  HTList_delete(protocols);
  protocols = nullptr;
  return true;
}

HTList *HTProtocol_list(void) { return protocols; }

// Unlike a protocol, which needs one of its two callbacks, a transport needs both factories:
// HTHost_getInput and HTHost_getOutput call them without a check. The name is stored in lower case
// and matched exactly.
bool HTTransport_add(const char *name, int mode, HTInput_new *input, HTOutput_new *output)
{
  if (name == nullptr || input == nullptr || output == nullptr) return false;
  HTTransport *t = HT_CALLOC<HTTransport>(1, "HTTransport_add");
  t->name = HTStrLowerCopy(name, "HTTransport_add");
  t->mode = mode;
  t->input_new = input;
  t->output_new = output;
  if (transports == nullptr) transports = HTList_new();
  return HTList_addObject(transports, t);
}

HTTransport *HTTransport_find(HTRequest *request, const char *name)
{
  if (name != nullptr) {
    HTList *cur = transports;
    while (HTTransport *t = static_cast<HTTransport *>(HTList_nextObject(&cur)))
      if (std::strcmp(t->name, name) == 0) return t;
  }
  if (request != nullptr) HTRequest_addError(request, ERR_FATAL, false, HTERR_CLASS, name, 0, "HTTransport_find");
  return nullptr;
}

// Without a transport the answer is the most careful mode, one request at a time.
int HTTransport_mode(HTTransport *tp) { return tp ? tp->mode : HT_TP_SINGLE; }

bool HTTransport_setMode(HTTransport *tp, int mode)
{
  if (tp == nullptr) return false;
  tp->mode = mode;
  return true;
}

bool HTTransport_delete(const char *name)
{
  HTTransport *t = HTTransport_find(nullptr, name);
  if (t == nullptr) return false;
  HTList_removeObject(transports, t);
  FreeTransport(t);
  return true;
}

bool HTTransport_deleteAll(void)
{
  if (transports == nullptr) return false;
  HTList *cur = transports;
  while (HTTransport *t = static_cast<HTTransport *>(HTList_nextObject(&cur))) FreeTransport(t);
  HTList_delete(transports);
  transports = nullptr;
  return true;
}

HTList *HTTransport_list(void) { return transports; }

// ---- Hosts --------------------------------------------------------------------------------------

HTHost *HTHost_new(const char *name, uint16_t port)
{
  if (name == nullptr) return nullptr;
  if (HostTable == nullptr) HostTable = HT_CALLOC<HTList *>(HT_HOST_BUCKETS, "HTHost_new");
  int h = HostHash(name);
  if (HostTable[h] == nullptr) HostTable[h] = HTList_new();
  HTList *cur = HostTable[h];
  while (HTHost *host = static_cast<HTHost *>(HTList_nextObject(&cur))) {
    if (std::strcmp(host->hostname, name) != 0 || host->port != port) continue;
    time_t now = time(nullptr);
    if (HTHost_isIdle(host) && Expired(host, now)) {
      HTList_removeObject(HostTable[h], host);
      FreeHost(host);
      // The walk has to stop here because its list was just changed. Control falls to the code
      // below, which builds a fresh record in the same bucket.
      break;
    }
    // Without a channel, or without an expiry on it, there is nothing to renew or close.
    if (host->channel == nullptr || host->expires <= 0) return host;
    // An idle channel past its expiry is closed and the host kept; otherwise the expiry moves
    // forward. With expires 1000 and a timeout of 120 seconds, a call at 1060 sets it to 1180, and
    // a call at 1001 on an idle host clears the channel. A busy host is renewed even when late.
    if (HTHost_isIdle(host) && host->expires < now)
      HTHost_clearChannel(host, HT_OK);
    else
      host->expires = now + HTPassiveTimeout;
    return host;
  }
  HTHost *host = HT_CALLOC<HTHost>(1, "HTHost_new");
  host->hash = h;
  host->hostname = HT_strdup(name, "HTHost_new");
  host->port = port;
  // A new record carries its creation time, so that it is found again for
  // the next page instead of being replaced.
  host->ntime = time(nullptr);
  host->mode = HT_TP_SINGLE;
  host->delay = WriteDelay;
  // The loop variable is a reference, so the new event lands in the host's own array; FreeHost
  // deletes it from there.
  for (HTEvent *&event : host->events) event = HTEvent_new(HostEvent, host, 20, EventTimeout);
  HTList_addObject(HostTable[h], host);
  return host;
}

// Matches by name alone and ignores the port, unlike HTHost_new. An expired match is freed on the
// way and reported as not found, so a host pointer kept from before may be dead after this call.
HTHost *HTHost_find(const char *name)
{
  if (name == nullptr || HostTable == nullptr) return nullptr;
  int h = HostHash(name);
  HTList *cur = HostTable[h];
  while (HTHost *host = static_cast<HTHost *>(HTList_nextObject(&cur))) {
    if (std::strcmp(host->hostname, name) != 0) continue;
    if (Expired(host, time(nullptr))) {
      HTList_removeObject(HostTable[h], host);
      FreeHost(host);
      return nullptr;
    }
    return host;
  }
  return nullptr;
}

// Clears the channel of each host along with the record, so it has to run while those channels are
// still alive, before HTChannel_deleteAll.
bool HTHost_deleteAll(void)
{
  if (HostTable == nullptr) return false;
  for (int i = 0; i < HT_HOST_BUCKETS; i++) {
    HTList *bucket = HostTable[i];
    if (bucket == nullptr) continue;
    while (HTHost *host = static_cast<HTHost *>(HTList_removeLastObject(bucket))) FreeHost(host);
    HTList_delete(bucket);
  }
  HTMemory_free(HostTable);
  HostTable = nullptr;
  // This list must outlast the loop above, since FreeHost removes each host from it.
  HTList_delete(PendHost);
  PendHost = nullptr;
  return true;
}

int HTHost_count(void)
{
  if (HostTable == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < HT_HOST_BUCKETS; i++) n += HTList_count(HostTable[i]);
  return n;
}

void HTHost_setActivateRequestCallback(HTHost_ActivateRequestCallback *cbf) { ActivateReqCBF = cbf; }

int HTHost_ActivateRequest(HTNet *net)
{
  // Without a callback this returns HT_ERROR, but HTHost_addNet and HTHost_launchPending ignore
  // the result, so setting one is optional.
  if (ActivateReqCBF == nullptr || net == nullptr) return HT_ERROR;
  return ActivateReqCBF(HTNet_request(net));
}

void HTHost_disable_PendingReqLaunch(void) { DoPendingReqLaunch = false; }
void HTHost_enable_PendingReqLaunch(void) { DoPendingReqLaunch = true; }

HTHost *HTHost_nextPendingHost(void)
{
  HTHost *host = static_cast<HTHost *>(HTList_removeFirstObject(PendHost));
  if (HTList_isEmpty(PendHost)) {
    HTList_delete(PendHost);
    PendHost = nullptr;
  }
  return host;
}

// Puts a net into the pipeline (HT_OK) or the waiting queue (HT_PENDING). Example: in single mode
// net A enters an empty pipeline, and net B, added while A is there, goes to pending.
int HTHost_addNet(HTHost *host, HTNet *net)
{
  if (host == nullptr || net == nullptr) return -1;
  if (RoomInPipe(host)) {
    // Room alone is not enough while others wait, or a newcomer would overtake them. The exception
    // is the locked net, which HTHost_nextPendingNet has just taken from the queue and whose turn
    // it is.
    if (HTList_isEmpty(host->pending) || net == host->lock) {
      host->lock = nullptr;
      if (host->pipeline == nullptr) host->pipeline = HTList_new();
      HTList_addObject(host->pipeline, net);
      host->reqsMade++;
      HTHost_ActivateRequest(net);
      return HT_OK;
    }
  }
  if (host->pending == nullptr) host->pending = HTList_new();
  // A net may ask again while it waits; the check keeps it from being queued twice.
  if (HTList_indexOf(host->pending, net) < 0) HTList_addObject(host->pending, net);
  return HT_PENDING;
}

// Takes a net out of the host whichever queue holds it, without freeing it. Removing a net from
// the pipeline also costs the host its channel, since the connection is in the middle of that
// net's exchange.
bool HTHost_deleteNet(HTHost *host, HTNet *net, int status)
{
  if (host == nullptr || net == nullptr) return false;
  if (HTList_indexOf(host->pipeline, net) >= 0) {
    if (host->channel != nullptr) {
      HTChannel_setSemaphore(host->channel, 0);
      // This runs while the net is still in the pipeline. Clearing the channel sets single mode,
      // which has no room beside a net, so no pending net is launched from inside this call.
      HTHost_clearChannel(host, status);
    }
    HTList_removeObject(host->pipeline, net);
  }
  HTList_removeObject(host->pending, net);
  host->doit = static_cast<HTNet *>(HTList_firstObject(host->pending));
  return true;
}

bool HTHost_setChannel(HTHost *host, HTChannel *channel)
{
  if (host == nullptr) return false;
  host->channel = channel;
  return true;
}

HTChannel *HTHost_channel(HTHost *host) { return host ? host->channel : nullptr; }

// Drops the connection and returns the host to its starting state. Without a channel it returns
// false and changes nothing, so no pending net is launched either. With HT_IGNORE the channel is
// unlinked but not freed.
bool HTHost_clearChannel(HTHost *host, int status)
{
  if (host == nullptr || host->channel == nullptr) return false;
  HTChannel *channel = host->channel;
  // Both links are cut before the channel is deleted, so neither side is left pointing at a freed
  // record.
  HTChannel_setHost(channel, nullptr);
  host->channel = nullptr;
  HTChannel_delete(channel, status);
  host->expires = 0;
  host->tcpstate = 0;
  host->reqsMade = 0;
  host->persistent = false;
  host->recovery = 0;
  host->close_notification = false;
  host->broken_pipe = false;
  host->mode = HT_TP_SINGLE;
  // Has to come last: the launch tests mode, reqsMade and the closing flags, which must already
  // describe a new connection. A net may therefore be running again by the time this returns.
  if (!HTList_isEmpty(host->pending)) HTHost_launchPending(host);
  return true;
}

// Gives the caller the channel's embedded wrapper rather than the transport's reader, so the
// reader can be changed behind it. HTHost_getOutput, by contrast, returns the writer itself.
HTInputStream *HTHost_getInput(HTHost *host, HTTransport *tp, void *param, int mode)
{
  if (host == nullptr || host->channel == nullptr || tp == nullptr) return nullptr;
  HTChannel_setInput(host->channel, tp->input_new(host, host->channel, param, mode));
  return HTChannel_getChannelIStream(host->channel);
}

HTOutputStream *HTHost_getOutput(HTHost *host, HTTransport *tp, void *param, int mode)
{
  if (host == nullptr || host->channel == nullptr || tp == nullptr) return nullptr;
  HTOutputStream *output = tp->output_new(host, host->channel, param, mode);
  HTChannel_setOutput(host->channel, output);
  return output;
}

// The net whose turn it is to read. Replies on one connection arrive in request order, so
// HTHost_read turns the other nets away until this one has left the pipeline.
HTNet *HTHost_getReadNet(HTHost *host)
{
  return host ? static_cast<HTNet *>(HTList_firstObject(host->pipeline)) : nullptr;
}
HTNet *HTHost_firstNet(HTHost *host) { return HTHost_getReadNet(host); }
// The net at the writing end of the pipeline, which is the same as the read net when the pipeline
// holds one.
HTNet *HTHost_getWriteNet(HTHost *host)
{
  return host ? static_cast<HTNet *>(HTList_objectAt(host->pipeline, 0)) : nullptr;
}

int HTHost_read(HTHost *host, HTNet *net)
{
  if (host == nullptr) return HT_ERROR;
  if (HTHost_getReadNet(host) != net) {
    // The net is not at the head, so it is registered for reading and told to wait instead of
    // consuming another net's bytes.
    HTHost_register(host, net, HTEvent_READ);
    return HT_WOULD_BLOCK;
  }
  HTInputStream *reader = host->channel != nullptr ? host->channel->input : nullptr;
  if (reader == nullptr) return HT_CLOSED;
  return reader->isa->read(reader);
}

// Records interest in an event on the net and on the host. A false result means a missing argument
// or a net that was already registered. HTEvent_CLOSE instead clears the host's flags and leaves
// the net's as they are.
bool HTHost_register(HTHost *host, HTNet *net, int type)
{
  if (host == nullptr || net == nullptr) return false;
  if (type == HTEvent_CLOSE) {
    host->registeredFor = 0;
    return true;
  }
  uint32_t flags = static_cast<uint32_t>(type) & 0xFFFF;
  if (net->registeredFor & flags) return false;
  net->registeredFor |= flags;
  // The event is tied to the first net that asks. A second net asking for the same event sets its
  // own flag but leaves the event's request alone until the host's flag is cleared.
  if ((host->registeredFor & flags) != flags) {
    host->registeredFor |= flags;
    int index = HTEvent_INDEX(type);
    if (index >= 0 && index < 3 && host->events[index] != nullptr) host->events[index]->request = net->request;
  }
  return true;
}

// The result is not a plain success flag. Once both flags are cleared, a write gives true just for
// the current write net, a connect gives true and the other types give false.
bool HTHost_unregister(HTHost *host, HTNet *net, int type)
{
  if (host == nullptr || net == nullptr) return false;
  uint32_t flags = static_cast<uint32_t>(type) & 0xFFFF;
  if ((net->registeredFor & flags) == 0) return false;
  net->registeredFor &= ~flags;
  if ((host->registeredFor & flags) == 0) return true;
  host->registeredFor &= ~flags;
  if (type == HTEvent_WRITE) return HTHost_getWriteNet(host) == net;
  return type == HTEvent_CONNECT;
}

// Starts at most one waiting net. True also covers the cases where nothing was started because
// there was no room, no pending net or launching was turned off.
bool HTHost_launchPending(HTHost *host)
{
  if (host == nullptr) return false;
  if (host->mode == HT_TP_PIPELINE) {
    HTNet *last = HTHost_getWriteNet(host);
    // The newest pipelined net is still waiting to write, and a second request must not be mixed
    // into its bytes.
    if (last != nullptr && last->registeredFor == (HTEvent_WRITE & 0xFFFF)) return false;
  }
  if (RoomInPipe(host) && DoPendingReqLaunch && !HTList_isEmpty(host->pending)) {
    HTNet *net = HTHost_nextPendingNet(host);
    HTHost_ActivateRequest(net);
    // The callback may have killed the net's request, and the net with it:
    // a killed net is no longer the lock, and is not looked at again.
    if (net == nullptr || host->lock != net) return false;
    return HTNet_execute(net, HTEvent_WRITE);
  }
  return true;
}

HTNet *HTHost_nextPendingNet(HTHost *host)
{
  if (host == nullptr) return nullptr;
  HTNet *net = static_cast<HTNet *>(HTList_removeFirstObject(host->pending));
  // The lock lets this net, now off the queue, pass the ones still waiting in HTHost_addNet. It
  // also lets HTHost_launchPending notice a net killed by the callback by comparing pointers,
  // without reading freed memory.
  host->lock = net;
  return net;
}

// Looks at the pipeline alone: a host with waiting nets but none in the pipeline counts as idle,
// and a null host does not.
bool HTHost_isIdle(HTHost *host) { return host != nullptr && HTList_isEmpty(host->pipeline); }

int HTHost_numberOfOutstandingNetObjects(HTHost *host) { return host ? HTList_count(host->pipeline) : -1; }
int HTHost_numberOfPendingNetObjects(HTHost *host) { return host ? HTList_count(host->pending) : -1; }
const char *HTHost_name(HTHost *host) { return host ? host->hostname : nullptr; }
int HTHost_mode(HTHost *host) { return host ? host->mode : HT_TP_SINGLE; }

bool HTHost_setMode(HTHost *host, int mode)
{
  if (host == nullptr) return false;
  // A host that has had to recover more than once is kept out of pipeline mode.
  if (mode == HT_TP_PIPELINE && host->recovery > 1) return false;
  if (mode == HT_TP_SINGLE && host->mode != HT_TP_SINGLE) {
    // The nets move to pending before the channel is cleared, because HTHost_clearChannel launches
    // from that list and single mode needs an empty pipeline. HT_INTERRUPTED makes the channel
    // abort its streams instead of finishing them.
    PipelineToPending(host);
    if (host->channel != nullptr) {
      HTChannel_setSemaphore(host->channel, 0);
      HTHost_clearChannel(host, HT_INTERRUPTED);
    }
  }
  host->mode = mode;
  return false;
}

bool HTHost_isPersistent(HTHost *host) { return host != nullptr && host->persistent; }
bool HTHost_doRecover(HTHost *host) { return host != nullptr && host->recovered; }

// Requeues the nets of a broken connection so that they are sent again. An empty pipeline is a
// success with nothing to do.
bool HTHost_recoverPipe(HTHost *host)
{
  if (host == nullptr || host->recovery >= 2) return false;
  if (HTList_isEmpty(host->pipeline)) return true;
  host->recovery++;
  // With the host's flags cleared, the next registration ties the events to the new request
  // instead of keeping the old one.
  host->registeredFor = 0;
  host->mode = HT_TP_SINGLE;
  // Example: with A, B and C in the pipeline, A the oldest, the three go to pending in that order.
  // Clearing the channel then launches A, while B and C wait because the mode is single.
  PipelineToPending(host);
  if (host->channel != nullptr) {
    HTChannel_setSemaphore(host->channel, 0);
    HTHost_clearChannel(host, HT_INTERRUPTED);
  }
  host->recovered = false;
  return true;
}

// Drops the waiting nets from the queue without freeing them. The net being read stays in the
// pipeline and loses just its registrations, so whoever owns it must still remove it with
// HTHost_deleteNet.
bool HTHost_killPipe(HTHost *host)
{
  if (host == nullptr) return false;
  HTNet *net;
  while ((net = static_cast<HTNet *>(HTList_removeLastObject(host->pending))) != nullptr) {
    net->registeredFor = 0;
    if (host->doit == net) host->doit = nullptr;
  }
  if (HTNet *reading = HTHost_getReadNet(host)) reading->registeredFor = 0;
  return true;
}

bool HTHost_setActiveTimeout(long millis)
{
  // The limit itself is refused: 1000 fails, 1001 is taken.
  if (millis <= 1000) return false;
  HTActiveTimeout = millis;
  return true;
}

long HTHost_activeTimeout(void) { return HTActiveTimeout; }

bool HTHost_setMaxPipelinedRequests(int max)
{
  // A pipeline of one would be single mode, so two is the least. The new limit applies to existing
  // hosts at once, as RoomInPipe reads it on each call.
  if (max < 2) return false;
  MaxPipelinedRequests = max;
  return true;
}

int HTHost_maxPipelinedRequests(void) { return MaxPipelinedRequests; }

bool HTHost_setPersistTimeout(time_t seconds)
{
  if (seconds < 1) return false;
  HTPassiveTimeout = seconds;
  return true;
}

time_t HTHost_persistTimeout(void) { return HTPassiveTimeout; }

bool HTHost_setEventTimeout(int32_t millis)
{
  // Negative values are accepted, the default being -1 itself.
  EventTimeout = millis;
  return true;
}

int32_t HTHost_eventTimeout(void) { return EventTimeout; }

bool HTHost_setDefaultWriteDelay(int32_t delay)
{
  if (delay < 0) return false;
  // HTHost_new copies this into each new host; existing hosts keep their own delay, which
  // HTHost_setWriteDelay changes.
  WriteDelay = delay;
  return true;
}

int32_t HTHost_defaultWriteDelay(void) { return WriteDelay; }

bool HTHost_setPersistent(HTHost *host, bool persistent, int mode)
{
  if (host == nullptr) return false;
  if (persistent) {
    HTHost_setMode(host, mode);
    return false;
  }
  host->persistent = false;
  // HT_IGNORE separates the channel from the host without touching its streams or freeing it. The
  // record stays in the channels list until one of the delete-all calls takes it.
  return HTHost_clearChannel(host, HT_IGNORE);
}

bool HTHost_closeNotification(HTHost *host) { return host != nullptr && host->close_notification; }

bool HTHost_setCloseNotification(HTHost *host, bool mode)
{
  if (host == nullptr) return false;
  host->close_notification = mode;
  return true;
}

HTOutputStream *HTHost_output(HTHost *host, bool flag)
{
  if (host == nullptr || host->channel == nullptr || !flag) return nullptr;
  return host->channel->output;
}

int HTHost_setConsumed(HTHost *host, long bytes)
{
  if (host == nullptr || host->channel == nullptr || host->channel->input == nullptr) return 0;
  HTInputStream *in = host->channel->input;
  return in->isa->consumed(in, bytes);
}

namespace {

// The member pointer picks which string to set, so one function serves type, server, user_agent
// and range_units. A null text leaves the old value in place. The host owns the string, and
// FreeHost releases it.
bool SetText(HTHost *host, char *HTHost::*field, const char *text)
{
  if (host == nullptr || text == nullptr) return false;
  HTSACopy(&(host->*field), text);
  return true;
}

}  // namespace

const char *HTHost_class(HTHost *host) { return host ? host->type : nullptr; }
bool HTHost_setClass(HTHost *host, const char *s_class) { return SetText(host, &HTHost::type, s_class); }
int HTHost_version(HTHost *host) { return host ? host->version : 0; }

bool HTHost_setVersion(HTHost *host, int version)
{
  if (host == nullptr) return false;
  host->version = version;
  return true;
}

const char *HTHost_server(HTHost *host) { return host ? host->server : nullptr; }
bool HTHost_setServer(HTHost *host, const char *server) { return SetText(host, &HTHost::server, server); }
const char *HTHost_userAgent(HTHost *host) { return host ? host->user_agent : nullptr; }
bool HTHost_setUserAgent(HTHost *host, const char *userAgent) { return SetText(host, &HTHost::user_agent, userAgent); }
const char *HTHost_rangeUnits(HTHost *host) { return host ? host->range_units : nullptr; }
bool HTHost_setRangeUnits(HTHost *host, const char *units) { return SetText(host, &HTHost::range_units, units); }

bool HTHost_isRangeUnitAcceptable(HTHost *, const char *unit)
{
  // The host's own range_units play no part: "bytes" in any letter case is accepted for each host.
  return unit != nullptr && strcasecomp(unit, "bytes") == 0;
}

uint32_t HTHost_publicMethods(HTHost *host) { return host ? host->methods : 0; }

void HTHost_setPublicMethods(HTHost *host, uint32_t methods)
{
  if (host != nullptr) host->methods = methods;
}

void HTHost_appendPublicMethods(HTHost *host, uint32_t methods)
{
  // Adds bits to the set, while HTHost_setPublicMethods replaces it: 0x1 with 0x4 appended gives
  // 0x5.
  if (host != nullptr) host->methods |= methods;
}

time_t HTHost_persistExpires(HTHost *host) { return host ? host->expires : -1; }

bool HTHost_setPersistExpires(HTHost *host, time_t expires)
{
  if (host == nullptr) return false;
  host->expires = expires;
  return true;
}

int HTHost_reqsPerConnection(HTHost *host) { return host ? host->reqsPerConnection : -1; }

void HTHost_setReqsPerConnection(HTHost *host, int reqs)
{
  // Zero or a negative number lifts the limit, since RoomInPipe tests it just when it is above
  // zero.
  if (host != nullptr) host->reqsPerConnection = reqs;
}

int HTHost_reqsMade(HTHost *host) { return host ? host->reqsMade : -1; }

void HTHost_setReqsMade(HTHost *host, int reqs)
{
  if (host != nullptr) host->reqsMade = reqs;
}

long HTHost_remainingRead(HTHost *host) { return host ? host->remainingRead : -1; }

bool HTHost_setRemainingRead(HTHost *host, long remaining)
{
  if (host == nullptr) return false;
  host->remainingRead = remaining;
  return true;
}

void *HTHost_home(HTHost *host) { return host ? host->home : nullptr; }

bool HTHost_setHome(HTHost *host, void *home)
{
  if (host == nullptr) return false;
  host->home = home;
  return true;
}

int HTHost_retry(HTHost *host) { return host ? host->retry : -1; }

bool HTHost_setRetry(HTHost *host, int retry)
{
  if (host == nullptr) return false;
  host->retry = retry;
  return true;
}

bool HTHost_decreaseRetry(HTHost *host)
{
  if (host == nullptr) return false;
  // Stops at zero; the call still returns true then, so the count has to be read with
  // HTHost_retry.
  if (host->retry > 0) host->retry--;
  return true;
}

int32_t HTHost_writeDelay(HTHost *host) { return host ? host->delay : -1; }

bool HTHost_setWriteDelay(HTHost *host, int32_t delay)
{
  if (host == nullptr || delay < 0) return false;
  host->delay = delay;
  return true;
}

int32_t HTHost_findWriteDelay(HTHost *host)
{
  if (host == nullptr) return -1;
  // A forced flush overrides the host's delay without changing the stored value.
  return host->forceWriteFlush ? 0 : host->delay;
}

void *HTHost_context(HTHost *host) { return host ? host->context : nullptr; }

bool HTHost_setContext(HTHost *host, void *context)
{
  if (host == nullptr) return false;
  host->context = context;
  return true;
}

int HTHost_hash(HTHost *host) { return host ? host->hash : -1; }
sockaddr_in *HTHost_getSockAddr(HTHost *host) { return host ? &host->sock_addr : nullptr; }

// Finds or makes the host to connect to, which is the proxy when the request has one and the URL's
// host otherwise. From "a@b@card:8080" it takes name "card" and port 8080. A bad host part puts a
// fatal error on the request and gives null.
HTHost *HTHost_newWParse(HTRequest *request, const char *url, uint16_t default_port)
{
  const char *proxy = HTRequest_proxy(request);
  char *fullhost = HTParse(proxy != nullptr ? proxy : url, "", PARSE_HOST);
  char *name = fullhost;
  if (name != nullptr) {
    // User information may itself hold an at sign: the host follows the last.
    if (char *at = std::strrchr(name, '@')) name = at + 1;
  }
  long port = default_port;
  bool bad = name == nullptr || *name == '\0';
  if (!bad) {
    if (char *colon = std::strchr(name, ':')) {
      *colon = '\0';
      // A colon followed by no digit keeps the default port: "card:" and "card:x" both connect as
      // "card" with default_port.
      if (std::isdigit(static_cast<unsigned char>(colon[1]))) {
        char *end = nullptr;
        port = std::strtol(colon + 1, &end, 10);
        // "card:70000" is refused by the range and "card:80x" by the leftover text. A number too
        // long for strtol comes back as the largest long and fails the range test as well. The
        // first character is a digit, so the result cannot be negative.
        bad = port > 65535 || *end != '\0';
      }
      // Tested again because cutting at the colon can leave nothing, as in ":80".
      bad = bad || *name == '\0';
    }
  }
  if (bad) {
    HTRequest_addError(request, ERR_FATAL, false, HTERR_BAD_REPLY, nullptr, 0, "HTHost_newWParse");
    HTMemory_free(fullhost);
    return nullptr;
  }
  HTHost *host = HTHost_new(name, static_cast<uint16_t>(port));
  // The name points into this block, so it can be freed once HTHost_new has made its own copy, and
  // it must be freed through fullhost, not name.
  HTMemory_free(fullhost);
  if (host != nullptr) {
    // Done for a reused host as well, so any address left from an earlier use is wiped. Just the
    // family is filled in here; address and port stay zero.
    std::memset(&host->sock_addr, 0, sizeof host->sock_addr);
    host->sock_addr.sin_family = AF_INET;
  }
  return host;
}

// ---- Channels ---------------------------------------------------------------------------------

HTChannel *HTChannel_new(int, PbFile *file, bool active)
{
  if (channels == nullptr) channels = HTList_new();
  HTChannel *ch = HT_CALLOC<HTChannel>(1, "HTChannel_new");
  ch->file = file;
  ch->active = active;
  ch->semaphore = 1;
  ch->channelIStream.isa = &ChannelIStreamIsa;
  // Points at the first member of the larger class, which is what lets OutClass cast back and find
  // close.
  ch->channelOStream.isa = &ChannelOStreamIsa.stream;
  HTList_addObject(channels, ch);
  return ch;
}

namespace {

// Closes what the channel still holds, takes it off the list and frees it. HTChannel_delete has by
// then already called _free or abort on the streams, so a transport must leave its stream object
// valid after those and release it in close.
void FreeChannel(HTChannel *channel)
{
  if (channel->input != nullptr) channel->input->isa->close(channel->input);
  if (channel->output != nullptr) OutClass(channel->output)->close(channel->output);
  if (channel->file != nullptr) {
    // The streams are closed before the file, so a close that still uses the file finds it open.
    // The PbFile record itself comes from HTMemory and is freed separately.
    pb_fileclose(channel->file);
    HTMemory_free(channel->file);
  }
  HTList_removeObject(channels, channel);
  HTMemory_free(channel);
}

}  // namespace

// Ends the channel's streams and then the channel. The semaphore does not hold the record back:
// any status but HT_IGNORE frees it. A host's pointer to the channel is not cleared here, so a
// linked channel should go through HTHost_clearChannel.
bool HTChannel_delete(HTChannel *channel, int status)
{
  if (channel == nullptr) return false;
  HTChannel_deleteInput(channel, status);
  HTChannel_deleteOutput(channel, status);
  HTChannel_downSemaphore(channel);
  // The record, its reader and writer (and a file still open) are freed here,
  // once per page, rather than kept until the loader shuts down.
  if (status != HT_IGNORE) FreeChannel(channel);
  return false;
}

// Frees each channel by closing its streams, without the abort or _free step. It leaves the hosts'
// channel pointers as they are, so the hosts must have been deleted or unlinked before.
bool HTChannel_deleteAll(void)
{
  if (channels == nullptr) return true;
  while (HTChannel *channel = static_cast<HTChannel *>(HTList_objectAt(channels, 0))) FreeChannel(channel);
  HTList_delete(channels);
  channels = nullptr;
  return true;
}

bool HTChannel_safeDeleteAll(void)
{
  if (channels == nullptr) return true;
  // Every channel goes, so no host may keep one: a card file's channel is
  // given to its host without a link back, and a killed net leaves it there.
  if (HostTable != nullptr) {
    for (int i = 0; i < HT_HOST_BUCKETS; i++) {
      HTList *cur = HostTable[i];
      while (HTHost *host = static_cast<HTHost *>(HTList_nextObject(&cur))) host->channel = nullptr;
    }
  }
  while (HTChannel *channel = static_cast<HTChannel *>(HTList_objectAt(channels, 0))) {
    // The loop ends because HT_TIMEOUT both aborts the streams and frees the channel, which takes
    // it off the list on each turn.
    channel->host = nullptr;
    HTChannel_delete(channel, HT_TIMEOUT);
  }
  HTList_delete(channels);
  channels = nullptr;
  return true;
}

HTChannel *HTChannel_find(void) { return nullptr; }

int HTChannel_count(void) { return HTList_count(channels); }

PbFile *HTChannel_file(HTChannel *channel) { return channel ? channel->file : nullptr; }

bool HTChannel_setFile(HTChannel *channel, PbFile *file)
{
  if (channel == nullptr) return false;
  // The file set before is not closed. A caller that closes the file itself must set null here, or
  // FreeChannel will close it a second time.
  channel->file = file;
  return true;
}

HTInputStream *HTChannel_input(HTChannel *channel) { return channel ? channel->input : nullptr; }

bool HTChannel_setInput(HTChannel *channel, HTInputStream *input)
{
  if (channel == nullptr) return false;
  // Replaces the pointer without closing the former reader. The embedded wrapper follows the new
  // one from its next call.
  channel->input = input;
  return true;
}

HTOutputStream *HTChannel_output(HTChannel *channel) { return channel ? channel->output : nullptr; }

bool HTChannel_setOutput(HTChannel *channel, HTOutputStream *output)
{
  if (channel == nullptr) return false;
  channel->output = output;
  return true;
}

HTInputStream *HTChannel_getChannelIStream(HTChannel *channel) { return channel ? &channel->channelIStream : nullptr; }
HTOutputStream *HTChannel_getChannelOStream(HTChannel *channel) { return channel ? &channel->channelOStream : nullptr; }
HTHost *HTChannel_host(HTChannel *channel) { return channel ? channel->host : nullptr; }

bool HTChannel_setHost(HTChannel *channel, HTHost *host)
{
  if (channel == nullptr) return false;
  channel->host = host;
  return true;
}

void HTChannel_upSemaphore(HTChannel *channel)
{
  if (channel != nullptr) channel->semaphore++;
}

void HTChannel_downSemaphore(HTChannel *channel)
{
  if (channel != nullptr && channel->semaphore > 0) channel->semaphore--;
}

void HTChannel_setSemaphore(HTChannel *channel, int semaphore)
{
  // Negative counts become 0. Host code sets 0 before it clears a channel that is still in use.
  if (channel != nullptr) channel->semaphore = semaphore < 1 ? 0 : semaphore;
}

// Ends the reader as the status asks: an interruption or timeout aborts it, HT_IGNORE leaves it
// alone and other statuses free it. The pointer is kept on purpose, because FreeChannel still has
// to call close through it.
bool HTChannel_deleteInput(HTChannel *channel, int status)
{
  if (channel == nullptr || channel->input == nullptr || status == HT_IGNORE) return false;
  if (status == HT_INTERRUPTED || status == HT_TIMEOUT)
    channel->input->isa->abort(channel->input, nullptr);
  else
    channel->input->isa->_free(channel->input);
  return true;
}

// Follows the same rules as HTChannel_deleteInput, for the writer: the pointer must stay set so
// that FreeChannel can close it afterwards.
bool HTChannel_deleteOutput(HTChannel *channel, int status)
{
  if (channel == nullptr || channel->output == nullptr || status == HT_IGNORE) return false;
  if (status == HT_INTERRUPTED || status == HT_TIMEOUT)
    channel->output->isa->abort(channel->output, nullptr);
  else
    channel->output->isa->_free(channel->output);
  return true;
}
