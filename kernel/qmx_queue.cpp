// The nine kernel message queues: System V queues with keys 0-8.
#include "kernel/qmx_queue.h"

#include <sys/ipc.h>
#include <sys/msg.h>

#include <cerrno>
#include <cstring>

#include "kernel/qmx.h"
#include "kernel/qmx_sync_trace.h"

// Carries fixed-size messages between tasks, each queue addressed by a small number.
// Create_QMX_Queue has to run first for a number, because it stores the system's queue id in this
// table; sends and receives on a slot still at -1 fail with their error status. A caller's message
// is a 4-byte type followed by a payload whose length QMX_QueuePayloadSize gives. Sending widens
// the type into the platform record, receiving narrows it back, and both rest on one-attempt
// helpers that interpret errno.
int QMX_Queues_Table[QMX_QUEUE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

// The platform's message record: a long type, then the payload.
struct q_PlatformMessage {
  long mtype;
  // QMX_MESSAGE_MAX counts the 4-byte type too: the largest payload of 564 bytes makes a message
  // of 568.
  uint8_t mtext[QMX_MESSAGE_MAX - 4];
};

// The payloads of the queue table; the platform record holds the largest.
static_assert(QMX_QueuePayloadSize[QMX_QUEUE_COMMAND] == 40 &&
              QMX_QueuePayloadSize[QMX_QUEUE_ALARM] == sizeof(AlarmMsg) - 4 &&
              QMX_QueuePayloadSize[QMX_QUEUE_KBD] == 4 &&
              QMX_QueuePayloadSize[QMX_QUEUE_ANSWER] == 564 &&
              QMX_QueuePayloadSize[QMX_QUEUE_BACKUP] == 4 &&
              QMX_QueuePayloadSize[QMX_QUEUE_MERGE] == 8 &&
              QMX_QueuePayloadSize[QMX_QUEUE_DRAWCH] == 364 &&
              QMX_QueuePayloadSize[QMX_QUEUE_FFMERGE] == 4 &&
              QMX_QueuePayloadSize[QMX_QUEUE_3DMERGE] == 4,
              "payload sizes of the queue table");
static_assert(sizeof(q_PlatformMessage::mtext) == QMX_QueuePayloadSize[QMX_QUEUE_ANSWER],
              "the largest payload is ANSWER's");

static bool q_InRange(int n)
{
  return n >= 0 && n < QMX_QUEUE_COUNT;
}

QMX_Status Create_QMX_Queue(int n, const char * /*name*/, int /*payload_size*/, int /*count*/)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_CREATE;
  // Key 0 would equal IPC_PRIVATE anyway: queue 0 is made fresh on each call, with no old one to
  // look up.
  key_t key = n == 0 ? IPC_PRIVATE : (key_t)n;

  if (key != IPC_PRIVATE) {
    // A queue left by an earlier run would hand its old keys and commands
    // to this one: remove it and start empty.
    int old = msgget(key, 0);
    if (old >= 0 && msgctl(old, IPC_RMID, nullptr) != 0) return QMX_ERR_QUEUE_CREATE;
  }
  // IPC_EXCL makes this fail if another process has made the key again since the removal, rather
  // than share that queue.
  int id = msgget(key, IPC_CREAT | IPC_EXCL | 0600);
  if (id < 0) return QMX_ERR_QUEUE_CREATE;
  QMX_Queues_Table[n] = id;
  return QMX_SUCCESS;
}

// One send: blocking retries after a signal; QMX_NOTHING when a non-blocking
// attempt meets a full queue.
static QMX_Status q_SendOnce(int id, const q_PlatformMessage *m, size_t size, bool block)
{
  for (;;) {
    // The size leaves out mtype, as msgsnd expects. A type of 0 is refused by the system and ends
    // as QMX_ERR_SEND.
    if (msgsnd(id, m, size, block ? 0 : IPC_NOWAIT) == 0) return QMX_SUCCESS;
    if (errno == EINTR) continue;
    if (errno == EAGAIN && !block) return QMX_NOTHING;
    return QMX_ERR_SEND;
  }
}

QMX_Status Send_To_Queue(int n, const void *message, int wait)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_NUMBER;
  size_t size = QMX_QueuePayloadSize[n];
  q_PlatformMessage m;
  uint32_t type;
  std::memcpy(&type, message, 4);
  m.mtype = (long)type;
  std::memcpy(m.mtext, (const uint8_t *)message + 4, size);

  int id = QMX_Queues_Table[n];
  // Comes before the send because a receiver may take the message before msgsnd has returned here.
  qmx_SyncRelease(&QMX_Queues_Table[n]);
  if (wait < 0) return q_SendOnce(id, &m, size, true);
  if (wait == 0) return q_SendOnce(id, &m, size, false);
  // With wait 3 there are at most three attempts, each one that meets a full queue followed by a
  // 1-tick sleep, the last included.
  for (int attempt = 0; attempt < wait; attempt++) {
    QMX_Status st = q_SendOnce(id, &m, size, false);
    if (st != QMX_NOTHING) return st;
    Qmx_Sleep(1);
  }
  return QMX_NOTHING;
}

static QMX_Status q_ReceiveOnce(int id, q_PlatformMessage *m, size_t size, bool block)
{
  for (;;) {
    // Type 0 takes the oldest message whatever its type. Without MSG_NOERROR a message longer than
    // size is an error and stays queued.
    if (msgrcv(id, m, size, 0, block ? 0 : IPC_NOWAIT) >= 0) return QMX_SUCCESS;
    if (errno == EINTR) continue;
    if (errno == ENOMSG && !block) return QMX_NOTHING;
    return QMX_ERR_RECEIVE;
  }
}

QMX_Status Receive_From_Queue(int n, void *buffer, int wait)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_NUMBER;
  size_t size = QMX_QueuePayloadSize[n];
  int id = QMX_Queues_Table[n];
  q_PlatformMessage m;

  QMX_Status st = QMX_NOTHING;
  if (wait < 0) {
    st = q_ReceiveOnce(id, &m, size, true);
  } else if (wait == 0) {
    st = q_ReceiveOnce(id, &m, size, false);
  } else {
    for (int attempt = 0; attempt < wait; attempt++) {
      st = q_ReceiveOnce(id, &m, size, false);
      if (st != QMX_NOTHING) break;
      Qmx_Sleep(1);
    }
  }
  if (st != QMX_SUCCESS) return st;
  qmx_SyncAcquire(&QMX_Queues_Table[n]);

  uint32_t type = (uint32_t)m.mtype;
  std::memcpy(buffer, &type, 4);
  std::memcpy((uint8_t *)buffer + 4, m.mtext, size);
  return QMX_SUCCESS;
}

QMX_Status ReceivedAndFlush_From_Queue(int n, void *buffer)
{
  bool taken = false;
  for (;;) {
    QMX_Status st = Receive_From_Queue(n, buffer, 0);
    if (st == QMX_SUCCESS) {
      // Each message overwrites the one before, so buffer ends up holding the last one taken.
      taken = true;
      continue;
    }
    if (st == QMX_NOTHING) break;
    return st;
  }
  return taken ? QMX_SUCCESS : QMX_NOTHING;
}

// An error comes back in the same value as the count, so compare with QMX_ERR_FEQ before using it
// as a number.
uint32_t FEQ_GetNumberOfMessages(int n)
{
  if (!q_InRange(n)) return QMX_ERR_FEQ;
  struct msqid_ds info;
  if (msgctl(QMX_Queues_Table[n], IPC_STAT, &info) != 0) return QMX_ERR_FEQ;
  return (uint32_t)info.msg_qnum;
}
