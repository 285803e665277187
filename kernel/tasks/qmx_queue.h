// Message queues of the QMX kernel: the nine numbered kernel queues, the
// front end's six queues behind one counting semaphore, alarm sending, and
// the in-process queue of variable-length messages (mqQueue).
//
// A kernel message is a 32-bit message type (senders use 1) followed by a
// payload whose size is fixed by the queue number. Waits take -1 (block
// without limit), 0 (one attempt) or k > 0 (up to k ticks: a receive sleeps
// until a task of any process sends the queue a message or the time is up;
// sends, and receives on the test clock, make up to k attempts, each failed
// one followed by a 1-tick sleep).
//
//   struct { uint32_t type; uint32_t action; } request = {1, action};
//   Handle_Error(Send_To_Queue(QMX_QUEUE_BACKUP, &request, 0));
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <cstdint>

#include "kernel/utilities/qmx_status.h"

// ---- Kernel queues -----------------------------------------------------------

enum QMX_QueueIndex {
  QMX_QUEUE_COMMAND = 0,  // front end -> navigation engine
  QMX_QUEUE_ALARM = 1,    // alarms -> front end
  QMX_QUEUE_KBD = 2,      // keys -> front end
  QMX_QUEUE_ANSWER = 3,   // navigation data -> front end
  QMX_QUEUE_BACKUP = 4,   // backup requests -> backup task
  QMX_QUEUE_MERGE = 5,    // chart-drawn notice -> front end
  QMX_QUEUE_DRAWCH = 6,   // draw requests -> chart drawing task
  QMX_QUEUE_FFMERGE = 7,  // fishfinder update notice -> front end
  QMX_QUEUE_3DMERGE = 8,  // 3D view update notice -> front end
  QMX_QUEUE_COUNT = 9
};

// Payload bytes after the 4-byte message type, by queue number.
inline constexpr size_t QMX_QueuePayloadSize[QMX_QUEUE_COUNT] = {40, 32, 4, 564, 4, 8, 364, 4, 4};

// The largest message (type and payload): a buffer this big holds a message
// of any queue. The front end's receive buffer must be at least this big.
inline constexpr size_t QMX_MESSAGE_MAX = 4 + 564;

// Identifiers of the platform queues by number (-1 before creation).
extern int QMX_Queues_Table[QMX_QUEUE_COUNT];

// Makes queue n anew: a queue left with the same key by an earlier run is
// removed first, so no stale message survives, and the new queue is open to
// the owner only. Name, payload size and count are labels; the platform's
// default capacity applies. 0x80000000, or 0x0400000D.
QMX_Status Create_QMX_Queue(int n, const char *name, int payload_size, int count);

// Sends type and payload of `message` (4 + payload size of queue n bytes).
// 0x80000000 sent; 0x14000001 the queue stayed full; 0x04000002 any other
// failure; 0x04000015 for n outside 0-8. A signal only restarts a wait.
QMX_Status Send_To_Queue(int n, const void *message, int wait);

// Takes the oldest message into `buffer` (4 + payload size of queue n).
// 0x80000000; 0x14000001 the queue stayed empty; 0x04000003 any other
// failure; 0x04000015 for n outside 0-8.
QMX_Status Receive_From_Queue(int n, void *buffer, int wait);

// Receive_From_Queue that also ends, with 0x14000001 and nothing taken,
// as soon as any bit of `mask` is set in event group `group` (tested
// before each sleep; the bits are left set). A wait of -1 sleeps without
// limit until one or the other. 0x04000018 for a group outside 0-5.
//   Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, &request, -1, SHUT_MGT, 1);
QMX_Status Receive_From_Queue_Or_Event(int n, void *buffer, int wait, int group, uint32_t mask);

// Wakes the receives sleeping on queue n as a send would, without a
// message: each looks at the queue once more, then sleeps again.
void qmx_NudgeQueue(int n);

// Takes every waiting message without waiting, each over the previous one,
// so the buffer ends with the newest. 0x80000000 when at least one was
// taken, 0x14000001 when none (buffer untouched), a fatal status as it comes.
QMX_Status ReceivedAndFlush_From_Queue(int n, void *buffer);

// The number of messages waiting in kernel queue n (0 when it cannot be
// read).
uint32_t qmx_QueueLength(int n);

// ---- Front-end queues ----------------------------------------------------------
//
// Every message put on ALARM, KBD, ANSWER, MERGE, FFMERGE or 3DMERGE adds one
// count to the semaphore FEQ_REC, so the front end blocks on that one object
// and then takes the next message in the fixed order ALARM, KBD, MERGE,
// FFMERGE, 3DMERGE, ANSWER.

// Creates ALARM, KBD, MERGE, FFMERGE, 3DMERGE, ANSWER and then FEQ_REC with
// count 0; stops at the first failure and returns its status.
QMX_Status Frontend_Queues_Create(void);
QMX_Status Frontend_Queues_Check(void);    // nothing to check: 0x80000000
QMX_Status Frontend_Queues_Destroy(void);  // objects live on: 0x80000000

// Sends on front-end queue n: ALARM and KBD wait without limit for room,
// the others make one attempt. A fatal send status is returned as it is;
// otherwise one count is added to FEQ_REC. Result: the post's status, or
// 0x14000001 when a full queue dropped the message (the count is added all
// the same, and the receiver then sees 0x14000003 for it).
QMX_Status Frontend_Queues_Send(int n, const void *message);

// Takes one count of FEQ_REC with the wait (its status when not taken),
// then the first message found in priority order into `buffer`
// (QMX_MESSAGE_MAX bytes) with its queue number in *queue. 0x80000000;
// 0x14000003 with *queue = 3 when every queue was empty; 0x04000012 when
// the last attempt failed otherwise.
//
//   int q; uint8_t msg[QMX_MESSAGE_MAX];
//   if (Frontend_Queues_Receive(&q, msg, 103) == QMX_SUCCESS) ...
QMX_Status Frontend_Queues_Receive(int *queue, void *buffer, int wait);

// Receive_From_Queue on n; when a message was taken, also takes one count
// of FEQ_REC without waiting. A message taken is always reported as
// 0x80000000, even when its count was not there yet; a fatal status of
// the count is passed on.
QMX_Status FEQ_ReceiveFromSpecificQueue(int n, void *buffer, int wait);

// ReceivedAndFlush_From_Queue on n taking one FEQ_REC count per message;
// stops when the queue is empty or no count is left.
QMX_Status FEQ_ReceivedAndFlush_From_Queue(int n, void *buffer);

// Messages waiting in queue n, or 0x04000012 when it cannot be queried.
uint32_t FEQ_GetNumberOfMessages(int n);

// Hands a key message taken from KBD back to the front end: the next
// receive from KBD delivers it first (one message at most; a second one
// while it is held is refused with 0x04000012).
QMX_Status FEQ_HoldKbMessage(const void *message);
int FEQ_PeekKbMessage(void);  // always 0

// ---- Alarms ------------------------------------------------------------------

// The ALARM message: type 1 and a 32-byte payload.
struct AlarmMsg {
  uint32_t type;
  uint32_t code;     // alarm code; its meaning belongs to senders and front end
  uint32_t group;    // always code & 0xFF00
  uint32_t state;    // 1 on, 0 off
  uint32_t data[5];  // values the alarm shows
};
static_assert(sizeof(AlarmMsg) == 4 + 32, "ALARM payload is 32 bytes");

// Sets type 1, the group and the state and sends the alarm on ALARM,
// waiting while the queue is full; returns Frontend_Queues_Send's status.
QMX_Status Send_Alarm(AlarmMsg message, uint32_t state);

// ---- In-process queue of variable-length messages (results 0 or -1) ---------

struct mqQueue {
  sem_t free_slots;  // starts at the slot count
  sem_t used_slots;  // starts at 0
  pthread_mutex_t lock;
  void **ring;  // slot-count message blocks: u32 length, then bytes
  int read_index;
  int write_index;
  int slots;
};

// Allocates the ring and the synchronisation objects; on failure releases
// what was made, clears the record and returns -1.
int mqInit(mqQueue *queue, int slots);

// Copies the bytes into a new block and waits (without limit) for a free
// slot. -1 when the queue has no ring or the block cannot be allocated.
int mqSend(mqQueue *queue, const void *bytes, uint32_t length);

// Takes the first message. Mode 1: only if one is waiting (else -1); any
// other mode waits for one. A message longer than *length stays first in
// the queue and -1 is returned; otherwise *length is set to its length.
int mqReceive(mqQueue *queue, void *buffer, uint32_t *length, int mode);

// Frees every waiting message and the ring, destroys the synchronisation
// objects and clears the record.
int mqDestroy(mqQueue *queue);
