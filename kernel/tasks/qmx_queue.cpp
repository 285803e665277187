// The nine kernel message queues: System V queues with keys 0-8 on the
// board; on a host tree the keys carry a base taken from the tree's path.
#include "kernel/tasks/qmx_queue.h"

#include <linux/futex.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/msg.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "kernel/devices/sys_path.h"
#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_sync_trace.h"

int QMX_Queues_Table[QMX_QUEUE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

// The platform's message record: a long type, then the payload.
struct q_PlatformMessage {
  long mtype;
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

// A count of the messages each queue was sent, so that a timed receive
// sleeps until a send or its time-out instead of looking at the queue every
// tick. The counts live in a shared mapping made before any fork: a task of
// a forked process (the key replay does that) wakes the receivers of this
// one like a task of its own. They are bare atomic words waited on with
// futexes, never locks: a process killed at any instant (a power cut, a
// replay stopped) leaves nothing held that another one would wait on.
struct q_Sends {
  std::atomic<uint32_t> count;
};
static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(q_Sends) == 4,
              "a send count is one futex word");

static q_Sends *q_MakeSends()
{
  void *page = mmap(nullptr, sizeof(q_Sends) * QMX_QUEUE_COUNT, PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) abort();
  q_Sends *sends = static_cast<q_Sends *>(page);
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) new (&sends[n]) q_Sends{0};
  return sends;
}

// Made at start-up, before the program can fork.
static q_Sends *const q_sends = q_MakeSends();

static uint32_t q_SendCount(int n)
{
  return q_sends[n].count.load(std::memory_order_acquire);
}

static void q_NoteSend(int n)
{
  q_sends[n].count.fetch_add(1, std::memory_order_acq_rel);
  // Shared (not private) futex: receivers of other processes wake too.
  syscall(SYS_futex, reinterpret_cast<uint32_t *>(&q_sends[n].count), FUTEX_WAKE, INT32_MAX,
          nullptr, nullptr, 0);
}

// Sleeps until queue n is sent another message after `seen` sends, or until
// `end` (CLOCK_MONOTONIC); false when `end` has come without one.
static bool q_WaitSend(int n, uint32_t seen, const timespec &end)
{
  for (;;) {
    if (q_SendCount(n) != seen) return true;
    // Sleeps only while the count is still `seen`; the time-out is absolute.
    const long r = syscall(SYS_futex, reinterpret_cast<uint32_t *>(&q_sends[n].count),
                           FUTEX_WAIT_BITSET, seen, &end, nullptr, FUTEX_BITSET_MATCH_ANY);
    if (r != 0 && errno == ETIMEDOUT) return q_SendCount(n) != seen;
  }
}

QMX_Status Create_QMX_Queue(int n, const char * /*name*/, int /*payload_size*/, int /*count*/)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_CREATE;
  key_t key = n == 0 ? IPC_PRIVATE : (key_t)(sys_TreeKeyBase() | (uint32_t)n);

  if (key != IPC_PRIVATE) {
    // A queue left by an earlier run would hand its old keys and commands
    // to this one: remove it and start empty.
    int old = msgget(key, 0);
    if (old >= 0 && msgctl(old, IPC_RMID, nullptr) != 0) return QMX_ERR_QUEUE_CREATE;
  }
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
  qmx_SyncRelease(&QMX_Queues_Table[n]);
  QMX_Status st = QMX_NOTHING;
  if (wait <= 0) {
    st = q_SendOnce(id, &m, size, wait < 0);
  } else {
    for (int attempt = 0; attempt < wait; attempt++) {
      st = q_SendOnce(id, &m, size, false);
      if (st != QMX_NOTHING) break;
      Qmx_Sleep(1);
    }
  }
  if (st == QMX_SUCCESS) q_NoteSend(n);
  return st;
}

static QMX_Status q_ReceiveOnce(int id, q_PlatformMessage *m, size_t size, bool block)
{
  for (;;) {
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
  } else if (!qmx_TestClockOn()) {
    // Look, then sleep until the queue is sent a message or the `wait`
    // ticks are over.
    timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += wait / 100;
    end.tv_nsec += static_cast<long>(wait % 100) * 10000000L;
    if (end.tv_nsec >= 1000000000L) {
      end.tv_sec++;
      end.tv_nsec -= 1000000000L;
    }
    for (;;) {
      const uint32_t seen = q_SendCount(n);
      st = q_ReceiveOnce(id, &m, size, false);
      if (st != QMX_NOTHING) break;
      if (!q_WaitSend(n, seen, end)) {
        st = q_ReceiveOnce(id, &m, size, false);
        break;
      }
    }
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
      taken = true;
      continue;
    }
    if (st == QMX_NOTHING) break;
    return st;
  }
  return taken ? QMX_SUCCESS : QMX_NOTHING;
}

uint32_t FEQ_GetNumberOfMessages(int n)
{
  if (!q_InRange(n)) return QMX_ERR_FEQ;
  struct msqid_ds info;
  if (msgctl(QMX_Queues_Table[n], IPC_STAT, &info) != 0) return QMX_ERR_FEQ;
  return (uint32_t)info.msg_qnum;
}
