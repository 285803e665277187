// The inert event layer.
#include "portguide/loader/ht_event.h"

#include <cstdio>

#include "portguide/loader/ht_memory.h"

namespace {

HTEvent_registerCallback *RegisterCBF = nullptr;
HTEvent_unregisterCallback *UnregisterCBF = nullptr;
bool HTEndLoop = false;

}  // namespace

bool HTEventInit(void) { return true; }
bool HTEventTerminate(void) { return true; }
void HTEvent_setRegisterCallback(HTEvent_registerCallback *cbf) { RegisterCBF = cbf; }
void HTEvent_setUnregisterCallback(HTEvent_unregisterCallback *cbf) { UnregisterCBF = cbf; }
bool HTEvent_isCallbacksRegistered(void) { return RegisterCBF != nullptr && UnregisterCBF != nullptr; }

int HTEvent_register(int socket, int type, HTEvent *event)
{
  return RegisterCBF != nullptr ? RegisterCBF(socket, type, event) : -1;
}

int HTEvent_unregister(int socket, int type)
{
  return UnregisterCBF != nullptr ? UnregisterCBF(socket, type) : -1;
}

HTEvent *HTEvent_new(HTEventCallback *cbf, void *param, int32_t priority, int32_t millis)
{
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
  default:
    std::snprintf(space, sizeof space, "0x%x", static_cast<unsigned>(type));
    return space;
  }
}

int HTEventList_loop(HTRequest *)
{
  if (HTEndLoop) {
    HTEndLoop = false;
    return 0;
  }
  return -1;
}

int HTEventList_newLoop(void) { return HTEventList_loop(nullptr); }

void HTEventList_stopLoop(void) { HTEndLoop = true; }
