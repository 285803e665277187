// Load jobs, the global filters and the load of a request.
#include "portguide/loader/ht_net.h"

#include <cstring>

#include "portguide/loader/ht_anchor.h"
#include "portguide/loader/ht_memory.h"
#include "portguide/loader/ht_rule.h"
#include "portguide/loader/ht_url.h"

namespace {

// Runs load jobs from creation to their final status. HTLoad and HTServe prepare the request and
// enter NewNet, which runs the before-filters, picks a protocol from the resulting proxy or
// address, puts a net in NetTable and calls the protocol's function. HTNet_delete takes the net
// from its host, the table and the request, then runs the after-filters; HTNet_kill removes a net
// without running them. The table, the socket counters and the two global filter lists are shared
// by all loads.
HTList **NetTable = nullptr;
int HTNetCount = 0;
// Counts the nets ever made and is not lowered when one ends, so successive nets spread over
// successive buckets.
uint32_t netCreated = 0;
HTList *HTBefore = nullptr;
HTList *HTAfter = nullptr;

// Socket counters.
int MaxActive = 25;
int Active = 0;
int Persistent = 0;

// Holds one ended net for CreateNet to reuse. Once a net is handed to HTMemory_keepRecord its
// pointer is dead: the record may be freed or become another net.
HTKeptRecord KeptNet;

HTNet *CreateNet(void)
{
  HTNet *net = HT_TAKE<HTNet>(&KeptNet, "HTNet_new");
  // The first net gets bucket 0, the 599th bucket 598 and the 600th bucket 0 again. The net
  // remembers its bucket because UnlinkNet looks for it nowhere else.
  net->hash = static_cast<int32_t>(netCreated++ % HT_NET_BUCKETS);
  if (NetTable == nullptr) NetTable = HT_CALLOC<HTList *>(HT_NET_BUCKETS, "HTNet_new");
  // Bucket lists are made on first use, so an unused bucket stays null; the list functions accept
  // that.
  if (NetTable[net->hash] == nullptr) NetTable[net->hash] = HTList_new();
  HTList_addObject(NetTable[net->hash], net);
  HTNetCount++;
  return net;
}

// Takes the net out of the table (its host then launches pending nets).
bool UnlinkNet(HTNet *net)
{
  // Removal is tried first, so a net that has already left its bucket neither lowers the count
  // again nor makes the host launch pending nets.
  if (NetTable == nullptr || !HTList_removeObject(NetTable[net->hash], net)) return false;
  HTNetCount--;
  HTHost_launchPending(net->host);
  return true;
}

// A net that goes without its host's deletion step leaves no pointer to it
// behind in the host: not in the pipeline, not among the pending nets, not as
// the lock. The channel is left alone.
void DetachFromHost(HTNet *net)
{
  HTHost *host = net->host;
  if (host == nullptr) return;
  HTList_removeObjectAll(host->pipeline, net);
  HTList_removeObjectAll(host->pending, net);
  if (host->lock == net) host->lock = nullptr;
  // The net has left the pending list by now, so the oldest net still waiting takes its place and
  // the same net cannot be chosen again; with none waiting, doit becomes null.
  if (host->doit == net) host->doit = static_cast<HTNet *>(HTList_firstObject(host->pending));
}

// Starts a client or a server job for the request.
int NewNet(HTRequest *request, bool server)
{
  if (request == nullptr) return 0;
  // The filters run before the address and proxy are read because they may change both, as
  // HTRuleFilter and HTProxyFilter do.
  int status = HTNet_executeBeforeAll(request);
  // Any status but HT_OK settles the request without a net. When HTMemoryCacheFilter answers
  // HT_LOADED, for example, the after-filters get 200 and the caller gets 1.
  if (status != HT_OK) {
    // Settled by a filter: with no event loop the after-filters run at once.
    HTNet_executeAfterAll(request, status);
    return 1;
  }
  const char *address = HTAnchor_physical(HTRequest_anchor(request));
  const char *proxy = HTRequest_proxy(request);
  // A proxy decides the protocol in place of the address: an "ftp" address with an "http" proxy is
  // loaded by the "http" protocol.
  char *scheme = HTParse(proxy != nullptr ? proxy : address, "", PARSE_ACCESS);
  HTProtocol *protocol = HTProtocol_find(request, scheme);
  HTMemory_free(scheme);
  HTProtCallback *callback = server ? HTProtocol_server(protocol) : HTProtocol_client(protocol);
  if (protocol == nullptr || callback == nullptr) return 0;
  HTTransport *transport = HTTransport_find(request, HTProtocol_transport(protocol));
  if (transport == nullptr) return 0;
  HTNet *net = CreateNet();
  net->preemptive = HTProtocol_preemptive(protocol) || HTRequest_preemptive(request);
  net->event.priority = HTRequest_priority(request);
  net->protocol = protocol;
  net->transport = transport;
  net->request = request;
  // The callback receives only the request, so the net must be complete and attached to it before
  // the call.
  HTRequest_setNet(request, net);
  if (!server) HTRequest_addRetry(request);
  // The callback's answer is not passed on: 1 means only that the load was started. The callback
  // may have ended the net by the time it returns, so net is not read after this.
  callback(-1, request);
  return 1;
}

}  // namespace

int HTNet_newClient(HTRequest *request) { return NewNet(request, false); }

int HTNet_newServer(HTRequest *request) { return NewNet(request, true); }

// Ends the net in a fixed order: host, table, request, record, after-filters. With HT_RECOVER_PIPE
// the net is only reset and survives.
bool HTNet_delete(HTNet *net, int status)
{
  if (net == nullptr) return false;
  // Saved now because the after-filters need the request when the net's record has already been
  // given up.
  HTRequest *request = net->request;
  if (net->host != nullptr) {
    HTHost_unregister(net->host, net, HTEvent_READ);
    HTHost_unregister(net->host, net, HTEvent_WRITE);
    // For a pipe recovery the host loses its channel and the net its byte counts and stream, but
    // the net stays in the table with its request, host and protocol, and no after-filter runs.
    if (status == HT_RECOVER_PIPE) {
      HTHost_setChannel(net->host, nullptr);
      net->bytesRead = net->headerBytesRead = net->bytesWritten = net->headerBytesWritten = 0;
      net->readStream = nullptr;
      return true;
    }
    HTHost_deleteNet(net->host, net, status);
    if (HTHost_doRecover(net->host)) HTHost_recoverPipe(net->host);
  }
  UnlinkNet(net);
  // The request may already point to another net, for example when this one is a duplicate; that
  // link must stay.
  if (request != nullptr && HTRequest_net(request) == net) HTRequest_setNet(request, nullptr);
  HTMemory_keepRecord(&KeptNet, net);
  // The filters come last, when the request no longer points to this net, so a filter that starts
  // a new load finds the old one out of the way.
  if (status != HT_IGNORE && request != nullptr) HTNet_executeAfterAll(request, status);
  return true;
}

HTNet *HTNet_new(HTHost *host)
{
  if (host == nullptr) return nullptr;
  HTNet *net = CreateNet();
  net->host = host;
  return net;
}

// Drops a net without a status, so no after-filter hears of it. The host must forget the net
// before UnlinkNet, which makes the host launch pending nets and could otherwise launch this one.
bool HTNet_kill(HTNet *net)
{
  if (net == nullptr) return false;
  DetachFromHost(net);
  bool unlinked = UnlinkNet(net);
  if (net->request != nullptr && HTRequest_net(net->request) == net) HTRequest_setNet(net->request, nullptr);
  HTMemory_keepRecord(&KeptNet, net);
  return unlinked;
}

bool HTNet_killAll(void)
{
  if (NetTable == nullptr) return false;
  // Each HTNet_kill takes its net out of the bucket, so position 0 is read anew until the bucket
  // is empty. The table and its lists remain for later nets, unlike in HTNet_deleteAll.
  for (int i = 0; i < HT_NET_BUCKETS; i++) {
    while (HTNet *net = static_cast<HTNet *>(HTList_objectAt(NetTable[i], 0))) HTNet_kill(net);
  }
  return true;
}

bool HTNet_deleteAll(void)
{
  if (NetTable == nullptr) return false;
  for (int i = 0; i < HT_NET_BUCKETS; i++) {
    HTList *bucket = NetTable[i];
    // The net leaves its bucket here, which is why the loop launches the pending nets itself
    // instead of calling UnlinkNet.
    while (HTNet *net = static_cast<HTNet *>(HTList_removeLastObject(bucket))) {
      DetachFromHost(net);
      HTHost_launchPending(net->host);
      if (net->request != nullptr && HTRequest_net(net->request) == net) HTRequest_setNet(net->request, nullptr);
      HTMemory_keepRecord(&KeptNet, net);
    }
    HTList_delete(bucket);
  }
  HTMemory_free(NetTable);
  // A null table makes CreateNet allocate a new one, so loads can start again after this.
  NetTable = nullptr;
  HTNetCount = 0;
  return true;
}

HTNet *HTNet_dup(HTNet *src)
{
  if (src == nullptr) return nullptr;
  HTNet *net = CreateNet();
  // The struct copy overwrites the bucket number with that of src. Without restoring it, UnlinkNet
  // would search the wrong bucket and the duplicate would stay in the table.
  int32_t hash = net->hash;
  *net = *src;
  net->hash = hash;
  return net;
}

bool HTNet_deleteDup(HTNet *dup) { return HTNet_kill(dup); }

int HTNet_count(void) { return HTNetCount; }
bool HTNet_isEmpty(void) { return HTNetCount < 1; }
bool HTNet_isIdle(void) { return HTNetCount > 0; }

HTRequest *HTNet_request(HTNet *net) { return net ? net->request : nullptr; }

bool HTNet_setRequest(HTNet *net, HTRequest *request)
{
  // Null is refused, so this cannot detach a net. Only the net's side of the link is set; the
  // request's own pointer needs HTRequest_setNet, as in NewNet.
  if (net == nullptr || request == nullptr) return false;
  net->request = request;
  return true;
}

HTHost *HTNet_host(HTNet *net) { return net ? net->host : nullptr; }

bool HTNet_setHost(HTNet *net, HTHost *host)
{
  if (net == nullptr || host == nullptr) return false;
  // Sets the pointer only; the host's pipeline and pending list are not touched.
  net->host = host;
  return true;
}

HTProtocol *HTNet_protocol(HTNet *net) { return net ? net->protocol : nullptr; }
HTTransport *HTNet_transport(HTNet *net) { return net ? net->transport : nullptr; }
void *HTNet_context(HTNet *net) { return net ? net->context : nullptr; }

bool HTNet_setContext(HTNet *net, void *context)
{
  if (net == nullptr) return false;
  net->context = context;
  return true;
}

HTStream *HTNet_readStream(HTNet *net) { return net ? net->readStream : nullptr; }

bool HTNet_setReadStream(HTNet *net, HTStream *stream)
{
  if (net == nullptr) return false;
  net->readStream = stream;
  return true;
}

bool HTNet_preemptive(HTNet *net) { return net != nullptr && net->preemptive; }

bool HTNet_setEventCallback(HTNet *net, HTEventCallback *cbf)
{
  if (net == nullptr) return false;
  net->event.cbf = cbf;
  return true;
}

bool HTNet_setEventParam(HTNet *net, void *param)
{
  if (net == nullptr) return false;
  net->event.param = param;
  return true;
}

HTOutputStream *HTNet_getOutput(HTNet *net, void *param, int mode)
{
  if (net == nullptr || net->host == nullptr || net->host->channel == nullptr || net->transport == nullptr)
    return nullptr;
  HTOutputStream *output = net->transport->output_new(net->host, net->host->channel, param, mode);
  // The channel is given the new output as well, so the caller and the channel refer to the same
  // stream.
  HTChannel_setOutput(net->host->channel, output);
  return output;
}

HTChannel *HTNet_channel(HTNet *net) { return net != nullptr ? HTHost_channel(net->host) : nullptr; }

bool HTNet_setChannel(HTNet *net, HTChannel *channel)
{
  return net != nullptr && HTHost_setChannel(net->host, channel);
}

// The value lives in the host, so nets that share a host see the same one.
void *HTNet_dns(HTNet *net) { return (net != nullptr && net->host != nullptr) ? net->host->dns : nullptr; }

bool HTNet_setDns(HTNet *net, void *dns)
{
  if (net == nullptr || net->host == nullptr) return false;
  net->host->dns = dns;
  return true;
}

bool HTNet_persistent(HTNet *net) { return net != nullptr && HTHost_isPersistent(net->host); }

bool HTNet_setPersistent(HTNet *net, bool persistent, int mode)
{
  return net != nullptr && HTHost_setPersistent(net->host, persistent, mode);
}

bool HTNet_killPipe(HTNet *net) { return net != nullptr && HTHost_killPipe(net->host); }

bool HTNet_execute(HTNet *net, int) { return net != nullptr && net->event.cbf != nullptr && net->request != nullptr; }

bool HTNet_start(HTNet *net) { return HTNet_execute(net, HTEvent_BEGIN); }

// ---- The event of a net ------------------------------------------------------------------------

HTEvent *HTNet_event(HTNet *net) { return net != nullptr ? &net->event : nullptr; }
HTEventCallback *HTNet_eventCallback(HTNet *net) { return net != nullptr ? net->event.cbf : nullptr; }
void *HTNet_eventParam(HTNet *net) { return net != nullptr ? net->event.param : nullptr; }

bool HTNet_setEventPriority(HTNet *net, int32_t priority)
{
  if (net == nullptr) return false;
  net->event.priority = priority;
  return true;
}

int32_t HTNet_eventPriority(HTNet *net) { return net != nullptr ? net->event.priority : -1; }
int32_t HTNet_priority(HTNet *net) { return HTNet_eventPriority(net); }
bool HTNet_setPriority(HTNet *net, int32_t priority) { return HTNet_setEventPriority(net, priority); }

bool HTNet_setRawBytesCount(HTNet *net, bool mode)
{
  if (net == nullptr) return false;
  net->countRawBytes = mode;
  return true;
}

bool HTNet_rawBytesCount(HTNet *net) { return net != nullptr && net->countRawBytes; }

// ---- Socket counters ---------------------------------------------------------------------------

int HTNet_maxSocket(void) { return MaxActive; }

bool HTNet_setMaxSocket(int newmax)
{
  // At least one socket must be allowed; a smaller value leaves the old limit in force.
  if (newmax < 1) return false;
  MaxActive = newmax;
  return true;
}

void HTNet_increaseSocket(void) { Active++; }

void HTNet_decreaseSocket(void)
{
  // The counter stops at zero, so a surplus decrease does not raise the number of available
  // sockets.
  if (Active > 0) Active--;
}

// HTNet_increaseSocket does not check the limit, so Active may exceed it: with a limit of 25 and
// 30 active the answer is 0, not -5.
int HTNet_availableSockets(void) { return MaxActive > Active ? MaxActive - Active : 0; }

void HTNet_increasePersistentSocket(void) { Persistent++; }

void HTNet_decreasePersistentSocket(void)
{
  if (Persistent > 0) Persistent--;
}

int HTNet_availablePersistentSockets(void)
{
  // Two sockets are held back from persistent use: with a limit of 25 and 20 persistent ones 3
  // remain, and from 23 on none.
  int available = MaxActive - Persistent - 2;
  return available > 0 ? available : 0;
}

// ---- Global filters ---------------------------------------------------------------------------

bool HTNet_addBefore(HTNetBefore *filter, const char *tmplate, void *param, int order)
{
  if (HTBefore == nullptr) HTBefore = HTList_new();
  return HTNetCall_addBefore(HTBefore, filter, tmplate, param, order);
}

bool HTNet_addAfter(HTNetAfter *filter, const char *tmplate, void *param, int status, int order)
{
  if (HTAfter == nullptr) HTAfter = HTList_new();
  return HTNetCall_addAfter(HTAfter, filter, tmplate, param, status, order);
}

bool HTNet_deleteBefore(HTNetBefore *filter) { return HTNetCall_deleteBefore(HTBefore, filter); }
bool HTNet_deleteAfter(HTNetAfter *filter) { return HTNetCall_deleteAfter(HTAfter, filter); }
bool HTNet_deleteAfterStatus(int status) { return HTNetCall_deleteAfterStatus(HTAfter, status); }

bool HTNet_setBefore(HTList *filters)
{
  // The list is replaced, not merged, and the earlier one is not freed here; read it with
  // HTNet_before first if it is still needed. After a null, HTNet_addBefore starts a new list.
  HTBefore = filters;
  return true;
}

HTList *HTNet_before(void) { return HTBefore; }

bool HTNet_setAfter(HTList *filters)
{
  HTAfter = filters;
  return true;
}

HTList *HTNet_after(void) { return HTAfter; }

// Runs the request's own filters first, then the global ones. The first list that answers other
// than HT_OK ends the run, and the request's override flag leaves the global list out.
int HTNet_executeBeforeAll(HTRequest *request)
{
  bool override = false;
  HTList *own = HTRequest_before(request, &override);
  int status = HTNetCall_executeBefore(own, request);
  if (status != HT_OK) return status;
  if (override) return HT_OK;
  return HTNetCall_executeBefore(HTBefore, request);
}

int HTNet_executeAfterAll(HTRequest *request, int status)
{
  bool override = false;
  HTList *own = HTRequest_after(request, &override);
  // Both lists are given the load's status; ret is only the filters' answer and decides whether
  // the global list still runs.
  int ret = HTNetCall_executeAfter(own, request, status);
  if (ret != HT_OK) return ret;
  if (override) return HT_OK;
  return HTNetCall_executeAfter(HTAfter, request, status);
}

// ---- Filters --------------------------------------------------------------------------------

int HTRuleFilter(HTRequest *request, void *, int)
{
  HTParentAnchor *anchor = HTRequest_anchor(request);
  // No translation means that the rules forbid the address. The HT_ERROR answer then keeps NewNet
  // from creating a net.
  char *physical = HTRule_translate(HTRule_global(), HTAnchor_physical(anchor), false);
  if (physical == nullptr) {
    HTRequest_addError(request, ERR_FATAL, false, HTERR_FORBIDDEN, nullptr, 0, "HTRuleFilter");
    return HT_ERROR;
  }
  HTAnchor_setPhysical(anchor, physical);
  HTMemory_free(physical);
  return HT_OK;
}

// Chooses between proxy, gateway and direct loading. A proxy wins: the physical address stays as
// it is and no gateway is looked up.
int HTProxyFilter(HTRequest *request, void *, int)
{
  HTParentAnchor *anchor = HTRequest_anchor(request);
  const char *address = HTAnchor_physical(anchor);
  char *proxy = HTProxy_find(address);
  if (proxy != nullptr) {
    HTRequest_setFullURI(request, true);
    HTRequest_setProxy(request, proxy);
    HTMemory_free(proxy);
    return HT_OK;
  }
  if (char *gateway = HTGateway_find(address)) {
    // "//host/path" goes under the gateway's own path as "host/path".
    char *path = HTParse(address, "", PARSE_HOST | PARSE_PATH | PARSE_PUNCTUATION);
    const char *relative = path;
    while (*relative == '/') relative++;
    char *gatewayed = HTParse(relative, gateway, PARSE_ALL);
    HTAnchor_setPhysical(anchor, gatewayed);
    HTMemory_free(gatewayed);
    HTMemory_free(path);
    HTMemory_free(gateway);
  }
  HTRequest_setFullURI(request, false);
  // A request used before may still carry a proxy, which NewNet would prefer to the address.
  HTRequest_deleteProxy(request);
  return HT_OK;
}

// Settles a load from memory only for a GET with reload mode 0 whose anchor already has a
// document; otherwise the load goes on.
int HTMemoryCacheFilter(HTRequest *request, void *, int)
{
  return (HTRequest_method(request) == METHOD_GET && HTRequest_reloadMode(request) == 0 &&
          HTAnchor_document(HTRequest_anchor(request)) != nullptr)
             ? HT_LOADED
             : HT_OK;
}

int HTInfoFilter(HTRequest *request, HTResponse *, void *, int)
{
  HTMemory_free(HTAnchor_address(HTRequest_anchor(request)));
  return HT_OK;
}

// ---- Loading a request -----------------------------------------------------------------------

int HTLoad(HTRequest *request, bool recursive)
{
  if (request == nullptr || HTRequest_anchor(request) == nullptr) return 0;
  // A fresh load drops the physical address that filters left on the anchor earlier; a recursive
  // one keeps it, along with the errors gathered so far.
  if (!recursive) HTAnchor_clearPhysical(HTRequest_anchor(request));
  // Must precede the filters, since HTMemoryCacheFilter tests for GET.
  if (HTRequest_method(request) == METHOD_INVALID) HTRequest_setMethod(request, METHOD_GET);
  if (!recursive) HTRequest_deleteAllErrors(request);
  HTRequest_setResponse(request, nullptr);
  return HTNet_newClient(request);
}

int HTServe(HTRequest *request, bool recursive)
{
  if (request == nullptr || HTRequest_anchor(request) == nullptr) return 0;
  if (!recursive) HTAnchor_clearPhysical(HTRequest_anchor(request));
  if (!recursive) HTRequest_deleteAllErrors(request);
  HTRequest_setResponse(request, nullptr);
  return HTNet_newServer(request);
}
