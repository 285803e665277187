// Kernel message queues: numbering, payload sizes, waits, fresh queues.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/msg.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_event.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// A message of queue n: type 1, payload bytes seed, seed+1, ...
std::vector<uint8_t> MakeMessage(int n, uint8_t seed)
{
  // The first 4 bytes are the type word and the payload follows, so queue 3 with its 564 payload
  // bytes gives a vector of 568.
  std::vector<uint8_t> m(4 + QMX_QueuePayloadSize[n]);
  uint32_t type = 1;
  std::memcpy(m.data(), &type, 4);
  // i counts from the start of the message, so the first payload byte is seed + 4: seed 3 gives 7,
  // 8, 9 and so on, wrapping after 255.
  for (size_t i = 4; i < m.size(); i++) m[i] = (uint8_t)(seed + i);
  return m;
}

// Puts a message straight into the platform queue, past the send count.
void q_PlatformSendUncounted(int n, const std::vector<uint8_t> &m)
{
  // msgsnd expects a long in front of the text, while messages here carry a 4-byte type, so the
  // message is rebuilt instead of passed as it is.
  struct {
    long type;
    uint8_t text[QMX_MESSAGE_MAX];
  } raw{};
  raw.type = 1;
  std::memcpy(raw.text, m.data() + 4, m.size() - 4);
  // The size counts the text alone, without the long. IPC_NOWAIT turns a full queue into a failed
  // assertion instead of a hang.
  ASSERT_EQ(0, msgsnd(QMX_Queues_Table[n], &raw, m.size() - 4, IPC_NOWAIT));
}

// Call this after RUN_IN_OWN_IPC_NAMESPACE, since the queues are made under fixed keys. A failed
// assertion returns from this helper only; the calling test goes on.
void CreateAll()
{
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) {
    ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(n, "Q", (int)QMX_QueuePayloadSize[n], 5)) << n;
  }
}

}  // namespace

TEST(QueueKernel, PayloadSizesAreThoseOfTheQueueTable)
{
  const size_t want[QMX_QUEUE_COUNT] = {40, 32, 4, 564, 4, 8, 364, 4, 4};
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) EXPECT_EQ(want[n], QMX_QueuePayloadSize[n]) << n;
  // The largest payload, 564, plus the 4-byte type.
  EXPECT_EQ(568u, QMX_MESSAGE_MAX);
}

TEST(QueueKernel, NumbersOutsideTheTableAreRefused)
{
  uint8_t buffer[QMX_MESSAGE_MAX] = {1};
  // 9 is the first number past the table. Creating with it fails too, but with the creation code
  // instead of the queue-number code.
  for (int n : {9, 100, -1}) {
    EXPECT_EQ(QMX_ERR_QUEUE_NUMBER, Send_To_Queue(n, buffer, 0)) << n;
    EXPECT_EQ(QMX_ERR_QUEUE_NUMBER, Receive_From_Queue(n, buffer, 0)) << n;
  }
  EXPECT_EQ(QMX_ERR_QUEUE_CREATE, Create_QMX_Queue(9, "X", 4, 1));
}

TEST(QueueKernel, EachQueueCarriesExactlyItsPayload)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  for (int n = 0; n < QMX_QUEUE_COUNT; n++) {
    // The seed differs per queue, so a message delivered through the wrong queue is noticed even
    // where payload sizes match: queues 2 and 4 both carry 4 bytes, starting at 18 and at 32.
    std::vector<uint8_t> sent = MakeMessage(n, (uint8_t)(n * 7));
    ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(n, sent.data(), 0)) << n;

    // The receive writes type and payload and nothing after them.
    std::vector<uint8_t> got(QMX_MESSAGE_MAX + 8, 0xEE);
    ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(n, got.data(), 0)) << n;
    EXPECT_EQ(0, std::memcmp(sent.data(), got.data(), sent.size())) << n;
    // For queue 3 this covers just the 8 spare bytes at 568 to 575; for a 4-byte payload it covers
    // everything from byte 8 on.
    for (size_t i = sent.size(); i < got.size(); i++) ASSERT_EQ(0xEE, got[i]) << n;
  }
}

TEST(QueueKernel, EmptyQueueAnswersNothingAfterItsAttempts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  uint8_t buffer[QMX_MESSAGE_MAX];
  EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_COMMAND, buffer, 0));
  uint32_t before = Qmx_Retrieve_Clock();
  EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_DRAWCH, buffer, 3));
  // The unsigned difference holds even if the clock wraps between the two readings. Only a lower
  // bound is checked, because a busy machine may stretch the sleeps.
  EXPECT_GE(Qmx_Retrieve_Clock() - before, 2u);  // three attempts, 1-tick sleeps
}

// A receive that found the queue empty spares the next look until a send:
// a send of this process, of a forked one, or into a queue made again.
TEST(QueueKernel, AMessageSentAfterAnEmptyLookIsFoundWhoeverSentIt)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  uint8_t buffer[QMX_MESSAGE_MAX];
  auto send_from_child = [](const std::vector<uint8_t> &m) {
    pid_t child = fork();
    // The child reports through its exit status, since an assertion failing there would not reach
    // the parent's results. _exit also keeps it from running the test program's exit handlers.
    if (child == 0) _exit(Send_To_Queue(QMX_QUEUE_KBD, m.data(), 0) == QMX_SUCCESS ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as a failure, and so does a failed waitpid, because the
    // initial -1 does not read as a normal exit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  for (int round = 0; round < 3; round++) {
    EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_KBD, buffer, 0)) << round;
    // The first look establishes that the queue is empty; this one starts with that already known
    // and must give the same answer.
    EXPECT_EQ(QMX_NOTHING, Receive_From_Queue(QMX_QUEUE_KBD, buffer, 0)) << round;
    const std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_KBD, (uint8_t)round);
    if (round == 0) {
      ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_KBD, m.data(), 0));
    } else if (round == 1) {
      ASSERT_TRUE(send_from_child(m));
    } else {
      // The same count, another queue: its message is looked for.
      ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_KBD, "KBD", 4, 5));
      // Going past Send_To_Queue leaves the send count as it was, so only the re-creation can make
      // the next receive look again.
      q_PlatformSendUncounted(QMX_QUEUE_KBD, m);
    }
    ASSERT_EQ(QMX_SUCCESS, Receive_From_Queue(QMX_QUEUE_KBD, buffer, round == 1 ? 50 : 0)) << round;
    EXPECT_EQ(0, std::memcmp(buffer, m.data(), m.size())) << round;
  }
}

TEST(QueueKernel, ANewRunStartsWithEmptyQueuesOpenToTheOwnerOnly)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  std::vector<uint8_t> stale = MakeMessage(QMX_QUEUE_KBD, 3);
  ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_KBD, stale.data(), 0));
  // Proves that a message was waiting, so the zero after the re-creation means something.
  ASSERT_EQ(1u, FEQ_GetNumberOfMessages(QMX_QUEUE_KBD));

  // The next run makes the queue again: the old key press is gone.
  int old_id = QMX_Queues_Table[QMX_QUEUE_KBD];
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Queue(QMX_QUEUE_KBD, "KBD", 4, 5));
  EXPECT_EQ(0u, FEQ_GetNumberOfMessages(QMX_QUEUE_KBD));
  struct msqid_ds info;
  // IPC_STAT fails on a removed identifier, which shows that the old queue was removed and not
  // merely drained.
  EXPECT_NE(0, msgctl(old_id, IPC_STAT, &info)) << "old queue still exists";

  // Starts at 1 because key 0 is IPC_PRIVATE: msgget would make a new queue for it instead of
  // finding queue 0.
  for (int n = 1; n < QMX_QUEUE_COUNT; n++) {
    ASSERT_EQ(0, msgctl(QMX_Queues_Table[n], IPC_STAT, &info)) << n;
    EXPECT_EQ(0600, info.msg_perm.mode & 0777) << n;
    EXPECT_EQ(msgget(n, 0), QMX_Queues_Table[n]) << "queue " << n << " has key " << n;
  }
}

TEST(QueueKernel, FlushLeavesTheNewestMessage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  uint8_t buffer[QMX_MESSAGE_MAX];
  std::memset(buffer, 0x5A, sizeof buffer);
  EXPECT_EQ(QMX_NOTHING, ReceivedAndFlush_From_Queue(QMX_QUEUE_DRAWCH, buffer));
  EXPECT_EQ(0x5A, buffer[0]) << "untouched when nothing was waiting";

  for (uint8_t seed : {10, 20, 30}) {
    std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_DRAWCH, seed);
    ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_DRAWCH, m.data(), 0));
  }
  // One call empties the queue and hands back the last of the three messages, the one made with
  // seed 30.
  EXPECT_EQ(QMX_SUCCESS, ReceivedAndFlush_From_Queue(QMX_QUEUE_DRAWCH, buffer));
  std::vector<uint8_t> third = MakeMessage(QMX_QUEUE_DRAWCH, 30);
  EXPECT_EQ(0, std::memcmp(third.data(), buffer, third.size()));
  EXPECT_EQ(0u, FEQ_GetNumberOfMessages(QMX_QUEUE_DRAWCH));
}

TEST(QueueKernel, FullQueueAnswersNothingAndQueueStaysIntact)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_ANSWER, 1);
  int sent = 0;
  while (sent < 10000 && Send_To_Queue(QMX_QUEUE_ANSWER, m.data(), 0) == QMX_SUCCESS) sent++;
  ASSERT_GT(sent, 0);
  // The loop's cap keeps the test finite if the queue never fills; staying below it shows that a
  // refused send ended the loop.
  ASSERT_LT(sent, 10000);
  EXPECT_EQ(QMX_NOTHING, Send_To_Queue(QMX_QUEUE_ANSWER, m.data(), 2));
  EXPECT_EQ((uint32_t)sent, FEQ_GetNumberOfMessages(QMX_QUEUE_ANSWER));
}

namespace {

// A handler has to be installed, since the default action of SIGUSR1 ends the process.
void NoOp(int) {}

// Filled by the receiving thread and read after pthread_join, so it needs no atomics. The initial
// status 0 is a fatal value, which cannot pass for success.
struct BlockedReceive {
  uint8_t buffer[QMX_MESSAGE_MAX];
  QMX_Status status = 0;
};

void *ReceiveBlocking(void *arg)
{
  auto *r = (BlockedReceive *)arg;
  r->status = Receive_From_Queue(QMX_QUEUE_COMMAND, r->buffer, -1);
  return nullptr;
}

}  // namespace

TEST(QueueKernel, ASignalDuringABlockingReceiveDoesNotEndTheWait)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  struct sigaction sa = {};
  sa.sa_handler = NoOp;  // no SA_RESTART: the wait sees EINTR
  // The handler applies to the whole process and must be in place before the first pthread_kill.
  sigaction(SIGUSR1, &sa, nullptr);

  BlockedReceive r;
  pthread_t t;
  ASSERT_EQ(0, pthread_create(&t, nullptr, ReceiveBlocking, &r));
  for (int i = 0; i < 5; i++) {
    // Sleeping before each signal gives the thread time to enter its receive, and then to go back
    // to waiting after the previous signal.
    Qmx_Sleep(2);
    pthread_kill(t, SIGUSR1);
  }
  std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_COMMAND, 9);
  // A receive that had ended on a signal would have stored another status and left this message in
  // the queue.
  ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_COMMAND, m.data(), -1));
  pthread_join(t, nullptr);
  EXPECT_EQ(QMX_SUCCESS, r.status);
  EXPECT_EQ(0, std::memcmp(m.data(), r.buffer, m.size()));
}

namespace {

// The test reads done while the receiver may still be running, hence the atomics. The status
// starts as an error, so it cannot look like a result.
struct WatchingReceive {
  uint8_t buffer[QMX_MESSAGE_MAX];
  std::atomic<QMX_Status> status{QMX_ERR_RECEIVE};
  std::atomic<bool> done{false};
};

void *ReceiveWatchingShutdown(void *arg)
{
  auto *r = (WatchingReceive *)arg;
  r->status = Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, r->buffer, -1, SHUT_MGT, 1);
  // Set after status, so whoever sees done as true also sees the final status.
  r->done = true;
  return nullptr;
}

}  // namespace

// A receive watching an event group sleeps until a message or a bit of its
// mask; other bits of the group leave it asleep.
TEST(QueueKernel, AReceiveWatchingAnEventEndsWithAMessageOrTheEvent)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  CreateAll();
  ASSERT_EQ(QMX_SUCCESS, Create_QMX_Event_Group(SHUT_MGT, "SHUT_MGT"));
  uint8_t buffer[QMX_MESSAGE_MAX];
  EXPECT_EQ(QMX_ERR_EVENT_OPTION, Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, buffer, 0, 6, 1));
  EXPECT_EQ(QMX_ERR_QUEUE_NUMBER, Receive_From_Queue_Or_Event(9, buffer, 0, SHUT_MGT, 1));

  // The message round has to come first: bit 1 stays set once the event round has set it, and
  // would end a later wait at once.
  for (bool byEvent : {false, true}) {
    SCOPED_TRACE(byEvent);
    WatchingReceive r;
    pthread_t t;
    ASSERT_EQ(0, pthread_create(&t, nullptr, ReceiveWatchingShutdown, &r));
    Qmx_Sleep(2);
    // Bit 2 lies outside the watched mask 1, so the receiver must still be asleep 3 ticks later.
    Set_Event(SHUT_MGT, 2);
    Qmx_Sleep(3);
    EXPECT_FALSE(r.done);
    const std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_BACKUP, 4);
    if (byEvent) {
      Set_Event(SHUT_MGT, 1);
    } else {
      ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_BACKUP, m.data(), 0));
    }
    pthread_join(t, nullptr);
    if (byEvent) {
      EXPECT_EQ(QMX_NOTHING, r.status.load());
    } else {
      EXPECT_EQ(QMX_SUCCESS, r.status.load());
      EXPECT_EQ(0, std::memcmp(m.data(), r.buffer, m.size()));
    }
  }
  // The bits stay set: a waiting message is still taken first, then the
  // event ends every wait at once.
  const std::vector<uint8_t> m = MakeMessage(QMX_QUEUE_BACKUP, 5);
  ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_BACKUP, m.data(), 0));
  EXPECT_EQ(QMX_SUCCESS, Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, buffer, -1, SHUT_MGT, 1));
  EXPECT_EQ(QMX_NOTHING, Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, buffer, -1, SHUT_MGT, 1));
  // Nothing advances the test clock here, so a receive that slept before checking the event would
  // never return.
  qmx_TestClockEnable(1000);
  EXPECT_EQ(QMX_NOTHING, Receive_From_Queue_Or_Event(QMX_QUEUE_BACKUP, buffer, -1, SHUT_MGT, 1));
  qmx_TestClockDisable();
}
