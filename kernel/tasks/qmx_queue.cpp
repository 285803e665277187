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
#include "kernel/tasks/qmx_event.h"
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
                  QMX_QueuePayloadSize[QMX_QUEUE_KBD] == 4 && QMX_QueuePayloadSize[QMX_QUEUE_ANSWER] == 564 &&
                  QMX_QueuePayloadSize[QMX_QUEUE_BACKUP] == 4 && QMX_QueuePayloadSize[QMX_QUEUE_MERGE] == 8 &&
                  QMX_QueuePayloadSize[QMX_QUEUE_DRAWCH] == 364 && QMX_QueuePayloadSize[QMX_QUEUE_FFMERGE] == 4 &&
                  QMX_QueuePayloadSize[QMX_QUEUE_3DMERGE] == 4,
              "payload sizes of the queue table");
static_assert(sizeof(q_PlatformMessage::mtext) == QMX_QueuePayloadSize[QMX_QUEUE_ANSWER],
              "the largest payload is ANSWER's");

static bool q_InRange(int n) { return n >= 0 && n < QMX_QUEUE_COUNT; }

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
static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(q_Sends) == 4, "a send count is one futex word");

// The shared mapping: the send counts, then the number of receivers asleep
// on each count (a send makes the wake-up call only when there is one; a
// receiver killed asleep leaves its mark, which costs needless calls only).
struct q_Shared {
  q_Sends sends[QMX_QUEUE_COUNT];
  std::atomic<uint32_t> sleepers[QMX_QUEUE_COUNT];
};

static q_Shared *q_MakeShared()
{
  void *page = mmap(nullptr, sizeof(q_Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) abort();
  q_Shared *shared = static_cast<q_Shared *>(page);
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) {
    new (&shared->sends[n]) q_Sends{0};
    new (&shared->sleepers[n]) std::atomic<uint32_t>(0);
  }
  return shared;
}

// Made at start-up, before the program can fork.
static q_Shared *const q_shared = q_MakeShared();
static q_Sends *const q_sends = q_shared->sends;

static uint32_t q_SendCount(int n) { return q_sends[n].count.load(std::memory_order_acquire); }

static void q_NoteSend(int n)
{
  // Either the sleeper sees the new count before it sleeps, or the sender
  // sees the sleeper (both sequentially consistent).
  q_sends[n].count.fetch_add(1, std::memory_order_seq_cst);
  if (q_shared->sleepers[n].load(std::memory_order_seq_cst) == 0) return;
  // Shared (not private) futex: receivers of other processes wake too.
  syscall(SYS_futex, reinterpret_cast<uint32_t *>(&q_sends[n].count), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void qmx_NudgeQueue(int n)
{
  if (q_InRange(n)) q_NoteSend(n);
}

// Sleeps until queue n is sent another message after `seen` sends (or is
// nudged), or until `end` (CLOCK_MONOTONIC; none when null); false when
// `end` has come without one.
static bool q_WaitSend(int n, uint32_t seen, const timespec *end)
{
  q_shared->sleepers[n].fetch_add(1, std::memory_order_seq_cst);
  bool sent = true;
  while (q_sends[n].count.load(std::memory_order_seq_cst) == seen) {
    // Sleeps only while the count is still `seen`; the time-out is absolute.
    const long r = syscall(SYS_futex, reinterpret_cast<uint32_t *>(&q_sends[n].count), FUTEX_WAIT_BITSET, seen, end,
                           nullptr, FUTEX_BITSET_MATCH_ANY);
    if (r != 0 && errno == ETIMEDOUT) {
      sent = q_SendCount(n) != seen;
      break;
    }
  }
  q_shared->sleepers[n].fetch_sub(1, std::memory_order_seq_cst);
  return sent;
}

// The platform queue and the send count with which a receive of this
// process last found queue n empty (0: none yet). Every send goes through
// Send_To_Queue and counts after the message is in the queue, so while the
// count is still that value nothing has come since: a look at the queue
// can be spared (a receive that finds nothing costs a call to the host).
static std::atomic<uint64_t> q_emptyAt[QMX_QUEUE_COUNT];

static uint64_t q_EmptyMark(int id, uint32_t count) { return (uint64_t{static_cast<uint32_t>(id) + 1u} << 32) | count; }

static bool q_KnownEmpty(int n, int id, uint32_t count)
{
  return q_emptyAt[n].load(std::memory_order_acquire) == q_EmptyMark(id, count);
}

static void q_NoteEmpty(int n, int id, uint32_t count)
{
  q_emptyAt[n].store(q_EmptyMark(id, count), std::memory_order_release);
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
  q_emptyAt[n].store(0, std::memory_order_release);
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

// A non-blocking receive that spares the look when the queue is known to be
// empty still.
static QMX_Status q_TryReceive(int n, int id, q_PlatformMessage *m, size_t size)
{
  const uint32_t count = q_SendCount(n);
  if (q_KnownEmpty(n, id, count)) return QMX_NOTHING;
  const QMX_Status st = q_ReceiveOnce(id, m, size, false);
  if (st == QMX_NOTHING) q_NoteEmpty(n, id, count);
  return st;
}

// An event condition that ends a receive early: any bit of `mask` set in
// event group `group`.
struct q_Watch {
  int group;
  uint32_t mask;
};

static bool q_WatchHolds(const q_Watch *watch)
{
  uint32_t flags = 0;
  return watch != nullptr &&
         Retrieve_Events_WithOption(watch->group, watch->mask, QMX_EVENT_ANY, &flags, 0) == QMX_SUCCESS;
}

static QMX_Status q_Receive(int n, void *buffer, int wait, const q_Watch *watch)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_NUMBER;
  size_t size = QMX_QueuePayloadSize[n];
  int id = QMX_Queues_Table[n];
  q_PlatformMessage m;

  QMX_Status st = QMX_NOTHING;
  if (wait < 0 && watch == nullptr) {
    st = q_ReceiveOnce(id, &m, size, true);
  } else if (wait == 0) {
    st = q_TryReceive(n, id, &m, size);
  } else if (!qmx_TestClockOn()) {
    // Look, then sleep until the queue is sent a message (a watched event
    // nudges it) or the `wait` ticks are over.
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
      st = q_TryReceive(n, id, &m, size);
      if (st != QMX_NOTHING || q_WatchHolds(watch)) break;
      if (!q_WaitSend(n, seen, wait < 0 ? nullptr : &end)) {
        st = q_TryReceive(n, id, &m, size);
        break;
      }
    }
  } else {
    for (int attempt = 0; wait < 0 || attempt < wait; attempt++) {
      st = q_TryReceive(n, id, &m, size);
      if (st != QMX_NOTHING || q_WatchHolds(watch)) break;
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

QMX_Status Receive_From_Queue(int n, void *buffer, int wait) { return q_Receive(n, buffer, wait, nullptr); }

uint32_t qmx_QueueLength(int n)
{
  if (!q_InRange(n) || QMX_Queues_Table[n] < 0) return 0;
  msqid_ds state;
  if (msgctl(QMX_Queues_Table[n], IPC_STAT, &state) != 0) return 0;
  return static_cast<uint32_t>(state.msg_qnum);
}

QMX_Status Receive_From_Queue_Or_Event(int n, void *buffer, int wait, int group, uint32_t mask)
{
  if (!q_InRange(n)) return QMX_ERR_QUEUE_NUMBER;
  const q_Watch watch = {group, mask};
  if (qmx_WatchEvents(group, n, 1) != QMX_SUCCESS) return QMX_ERR_EVENT_OPTION;
  const QMX_Status st = q_Receive(n, buffer, wait, &watch);
  qmx_WatchEvents(group, n, -1);
  return st;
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
