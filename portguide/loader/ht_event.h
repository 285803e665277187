// The loader's event layer. It is present but inert: no event-loop callbacks
// are ever registered, so a load runs to its end inside the call that starts
// it, and registration elsewhere is bookkeeping only.
#pragma once

#include <cstdint>

struct HTRequest;

// Event types: the upper 16 bits select a slot (0 read, 1 write, 2 other),
// the lower 16 bits are flags.
constexpr int HTEvent_READ = 0x1;
constexpr int HTEvent_ACCEPT = 0x2;
constexpr int HTEvent_CLOSE = 0x4;
constexpr int HTEvent_WRITE = 0x10008;
constexpr int HTEvent_CONNECT = 0x10010;
constexpr int HTEvent_OOB = 0x20020;
constexpr int HTEvent_TIMEOUT = 0x30040;
constexpr int HTEvent_BEGIN = 0x30000;
constexpr int HTEvent_END = 0x30080;
constexpr int HTEvent_FLUSH = 0x30100;
constexpr int HTEvent_RESET = 0x30200;

inline int HTEvent_INDEX(int type) { return type >> 16; }

typedef int HTEventCallback(int socket, void *param, int type);

struct HTEvent {
  int32_t priority;
  int32_t millis;  // -1: none
  HTEventCallback *cbf;
  void *param;
  HTRequest *request;
};

typedef int HTEvent_registerCallback(int socket, int type, HTEvent *event);
typedef int HTEvent_unregisterCallback(int socket, int type);

bool HTEventInit(void);
bool HTEventTerminate(void);
void HTEvent_setRegisterCallback(HTEvent_registerCallback *cbf);
void HTEvent_setUnregisterCallback(HTEvent_unregisterCallback *cbf);
bool HTEvent_isCallbacksRegistered(void);
int HTEvent_register(int socket, int type, HTEvent *event);
int HTEvent_unregister(int socket, int type);
HTEvent *HTEvent_new(HTEventCallback *cbf, void *param, int32_t priority, int32_t millis);
bool HTEvent_delete(HTEvent *event);
bool HTEvent_setCallback(HTEvent *event, HTEventCallback *cbf);
bool HTEvent_setParam(HTEvent *event, void *param);
bool HTEvent_setPriority(HTEvent *event, int32_t priority);
bool HTEvent_setTimeout(HTEvent *event, int32_t millis);
// The type's name, or "0x%x" in a buffer shared by every call.
const char *HTEvent_type2str(int type);
// The loop waits for nothing: 0 when a stop was asked since the last call, else -1.
int HTEventList_loop(HTRequest *request);
int HTEventList_newLoop(void);
void HTEventList_stopLoop(void);

// ---- The socket event list ------------------------------------------------------------------
// Events kept by socket, one per slot of the type; nothing waits on them.

struct HTTimer;

// Socket -1 (or any below 0) or a slot above 2: nothing stored. Otherwise
// the socket's record is made on first use and the event stored; 0.
int HTEventList_register(int socket, int type, HTEvent *event);
// Socket -1: 0. Unknown socket or slot: -1. Otherwise the slot is emptied and
// a record left without events freed; 0.
int HTEventList_unregister(int socket, int type);
int HTEventList_unregisterAll(void);
// The slot's callback called with (socket, parameter, type): its status, or 0
// when there is no record, event or callback.
int HTEventList_dispatch(int socket, int type);
HTEvent *HTEventList_lookup(int socket, int type);
// Calls the event whose slot holds the timer with the time-out type; -1 when
// no slot holds it.
int EventListTimerHandler(HTTimer *timer, void *param, int type);
// Pending event orders are dropped without being run: at most ten per call.
int EventOrder_executeAndDelete(void);
bool EventOrder_deleteAll(void);
int CheckSockEvent(int status);
