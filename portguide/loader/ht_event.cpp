// The inert event layer.
#include "portguide/loader/ht_event.h"

#include <cstdio>

#include "portguide/loader/ht_list.h"
#include "portguide/loader/ht_memory.h"

namespace {

// Both callbacks start null, and HTEvent_register and HTEvent_unregister answer -1 until one is
// set.
HTEvent_registerCallback *RegisterCBF = nullptr;
HTEvent_unregisterCallback *UnregisterCBF = nullptr;
bool HTEndLoop = false;

constexpr int kSockBuckets = 67;
constexpr int kSlots = 3;

// One record per socket, owned by the table. The events in it belong to whoever registered them
// and are never freed here.
struct SockEvents {
  int s;
  HTEvent *events[kSlots];
  HTTimer *timeouts[kSlots];
};

HTList **HashTable = nullptr;
HTList *EventOrderList = nullptr;  // pending event orders; nothing places one here

// Turns a type into an index that is fit for the slot arrays, or -1. HTEvent_WRITE, 0x10008, gives
// 1; HTEvent_TIMEOUT, 0x30040, gives 3 and so -1, which means that the time-out, begin, end, flush
// and reset types cannot be stored.
int SlotOf(int type)
{
  int slot = HTEvent_INDEX(type);
  return slot >= 0 && slot < kSlots ? slot : -1;
}

SockEvents *FindSock(int s, HTList **bucket_out)
{
  // A negative socket would give a negative remainder and index before the table. On this path
  // bucket_out is left untouched, so the caller has to set it beforehand.
  if (HashTable == nullptr || s < 0) return nullptr;
  HTList *bucket = HashTable[s % kSockBuckets];
  if (bucket_out != nullptr) *bucket_out = bucket;
  HTList *cur = bucket;
  while (SockEvents *rec = static_cast<SockEvents *>(HTList_nextObject(&cur)))
    if (rec->s == s) return rec;
  return nullptr;
}

}  // namespace

bool HTEventInit(void) { return true; }
bool HTEventTerminate(void) { return true; }
void HTEvent_setRegisterCallback(HTEvent_registerCallback *cbf) { RegisterCBF = cbf; }
void HTEvent_setUnregisterCallback(HTEvent_unregisterCallback *cbf) { UnregisterCBF = cbf; }
bool HTEvent_isCallbacksRegistered(void) { return RegisterCBF != nullptr && UnregisterCBF != nullptr; }

int HTEvent_register(int socket, int type, HTEvent *event)
{
  // Only the installed callback can reach a list of events; this call does not fall back to
  // HTEventList_register.
  return RegisterCBF != nullptr ? RegisterCBF(socket, type, event) : -1;
}

int HTEvent_unregister(int socket, int type) { return UnregisterCBF != nullptr ? UnregisterCBF(socket, type) : -1; }

HTEvent *HTEvent_new(HTEventCallback *cbf, void *param, int32_t priority, int32_t millis)
{
  // An event has to be made with a callback, but HTEvent_setCallback may clear it later, which is
  // why the dispatching functions test it again.
  if (cbf == nullptr) return nullptr;
  HTEvent *event = HT_CALLOC<HTEvent>(1, "HTEvent_new");
  event->cbf = cbf;
  event->param = param;
  event->priority = priority;
  event->millis = millis;
  return event;
}

bool HTEvent_delete(HTEvent *event)
{
  if (event == nullptr) return false;
  HTMemory_free(event);
  return true;
}

bool HTEvent_setCallback(HTEvent *event, HTEventCallback *cbf)
{
  if (event == nullptr) return false;
  event->cbf = cbf;
  return true;
}

bool HTEvent_setParam(HTEvent *event, void *param)
{
  if (event == nullptr) return false;
  event->param = param;
  return true;
}

bool HTEvent_setPriority(HTEvent *event, int32_t priority)
{
  if (event == nullptr) return false;
  event->priority = priority;
  return true;
}

bool HTEvent_setTimeout(HTEvent *event, int32_t millis)
{
  if (event == nullptr) return false;
  event->millis = millis;
  return true;
}

const char *HTEvent_type2str(int type)
{
  // The next unknown type overwrites this text, so copy it if it has to outlive another call.
  static char space[20];
  switch (type) {
  case HTEvent_READ: return "HTEvent_READ";
  case HTEvent_ACCEPT: return "HTEvent_ACCEPT";
  case HTEvent_CLOSE: return "HTEvent_CLOSE";
  case HTEvent_WRITE: return "HTEvent_WRITE";
  case HTEvent_CONNECT: return "HTEvent_CONNECT";
  case HTEvent_OOB: return "HTEvent_OOB";
  case HTEvent_TIMEOUT: return "HTEvent_TIMEOUT";
  case HTEvent_BEGIN: return "HTEvent_BEGIN";
  case HTEvent_END: return "HTEvent_END";
  case HTEvent_FLUSH: return "HTEvent_FLUSH";
  case HTEvent_RESET: return "HTEvent_RESET";
  default: std::snprintf(space, sizeof space, "0x%x", static_cast<unsigned>(type)); return space;
  }
}

int HTEventList_loop(HTRequest *)
{
  // The stop request is used up by the call that sees it: after one HTEventList_stopLoop the next
  // loop call returns 0 and the one after it -1. A stop asked before the loop starts is therefore
  // not lost.
  if (HTEndLoop) {
    HTEndLoop = false;
    return 0;
  }
  return -1;
}

int HTEventList_newLoop(void) { return HTEventList_loop(nullptr); }

void HTEventList_stopLoop(void) { HTEndLoop = true; }

// ---- The socket event list ------------------------------------------------------------------

int HTEventList_register(int s, int type, HTEvent *event)
{
  int slot = SlotOf(type);
  // A socket below 0 has no bucket.
  if (s < 0 || slot < 0) return 0;
  // The table is made on first use, and again after HTEventList_unregisterAll has dropped it.
  if (HashTable == nullptr) HashTable = HT_CALLOC<HTList *>(kSockBuckets, "HTEventList_register");
  HTList *&bucket = HashTable[s % kSockBuckets];
  if (bucket == nullptr) bucket = HTList_new();
  // The bucket has to exist before this point, because a new record is added to it below. Sockets
  // 3 and 70 share bucket 3 and are told apart by the number in the record.
  SockEvents *rec = FindSock(s, nullptr);
  if (rec == nullptr) {
    rec = HT_CALLOC<SockEvents>(1, "HTEventList_register");
    rec->s = s;
    HTList_addObject(bucket, rec);
  }
  // An event already in the slot is replaced without being freed.
  rec->events[slot] = event;
  return 0;
}

int HTEventList_unregister(int s, int type)
{
  if (s == -1) return 0;
  int slot = SlotOf(type);
  HTList *bucket = nullptr;
  SockEvents *rec = FindSock(s, &bucket);
  if (rec == nullptr || slot < 0) return -1;
  rec->events[slot] = nullptr;
  rec->timeouts[slot] = nullptr;
  // The record stays as long as another slot still holds an event, for example the write event
  // after the read event was removed.
  for (HTEvent *event : rec->events)
    if (event != nullptr) return 0;
  // The record leaves the bucket before it is freed, or a later FindSock would walk into released
  // memory.
  HTList_removeObject(bucket, rec);
  HTMemory_free(rec);
  return 0;
}

int HTEventList_unregisterAll(void)
{
  if (HashTable != nullptr) {
    for (int i = 0; i < kSockBuckets; i++) {
      HTList *cur = HashTable[i];
      while (void *rec = HTList_nextObject(&cur)) HTMemory_free(rec);
      // HTList_delete is given the list after its records were freed one by one above, so the
      // records must not be used past this point.
      HTList_delete(HashTable[i]);
    }
    HTMemory_free(HashTable);
    HashTable = nullptr;
  }
  EventOrder_deleteAll();
  return 0;
}

HTEvent *HTEventList_lookup(int s, int type)
{
  int slot = SlotOf(type);
  SockEvents *rec = FindSock(s, nullptr);
  // The slot is tested before it is used as an index, because SlotOf yields -1 for types without a
  // slot.
  return rec != nullptr && slot >= 0 ? rec->events[slot] : nullptr;
}

int HTEventList_dispatch(int s, int type)
{
  HTEvent *event = HTEventList_lookup(s, type);
  // A missing event and a callback that returns 0 look the same to the caller.
  if (event == nullptr || event->cbf == nullptr) return 0;
  return event->cbf(s, event->param, type);
}

int EventListTimerHandler(HTTimer *timer, void *param, int)
{
  // The parameter has to be the SockEvents record whose slots are searched. The timer is only
  // compared by address and never read.
  SockEvents *rec = static_cast<SockEvents *>(param);
  if (timer == nullptr || rec == nullptr) return -1;
  for (int slot = 0; slot < kSlots; slot++) {
    if (rec->timeouts[slot] != timer) continue;
    HTEvent *event = rec->events[slot];
    if (event == nullptr || event->cbf == nullptr) return -1;
    return event->cbf(rec->s, event->param, HTEvent_TIMEOUT);
  }
  return -1;
}

int EventOrder_executeAndDelete(void)
{
  for (int i = 0; i < 10; i++) {
    // The order is taken off the list before it is freed, so the list never holds a released
    // record.
    void *order = HTList_removeFirstObject(EventOrderList);
    if (order == nullptr) break;
    HTMemory_free(order);
  }
  return 0;
}

bool EventOrder_deleteAll(void)
{
  HTList *cur = EventOrderList;
  while (void *order = HTList_nextObject(&cur)) HTMemory_free(order);
  HTList_delete(EventOrderList);
  // Cleared so that a second call, or EventOrder_executeAndDelete, does not touch the deleted
  // list.
  EventOrderList = nullptr;
  return true;
}

int CheckSockEvent(int status) { return status; }
