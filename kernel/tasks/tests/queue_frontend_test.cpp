// Front-end queues behind FEQ_REC, and alarm sending.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/startup.h"
#include "kernel/startup/tests/startup_ipc_namespace.h"

namespace {

// Builds a message of the size queue n carries: a 4-byte type of 1, then a payload that is zero
// except for the tag in its first byte. The tests recognise a message by that tag at offset 4.
std::vector<uint8_t> Message(int n, uint8_t tag)
{
  std::vector<uint8_t> m(4 + QMX_QueuePayloadSize[n], 0);
  uint32_t type = 1;
  std::memcpy(m.data(), &type, 4);
  m[4] = tag;
  return m;
}

class FrontendQueues : public ::testing::Test {
 protected:
  // Not done in SetUp, because each test first enters its own IPC namespace and the queues have to
  // be created after that.
  void MakeQueues() { ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Create()); }
};

}  // namespace

TEST_F(FrontendQueues, MessagesComeInPriorityOrderWhateverTheOrderSent)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeQueues();
  const int sent_order[] = {QMX_QUEUE_ANSWER, QMX_QUEUE_3DMERGE, QMX_QUEUE_MERGE, QMX_QUEUE_FFMERGE,
                            QMX_QUEUE_KBD,    QMX_QUEUE_ALARM,   QMX_QUEUE_ANSWER};
  for (int n : sent_order) {
    // The tag is derived from the queue number, so the receiver can check that the reported queue
    // and the delivered bytes belong together.
    std::vector<uint8_t> m = Message(n, (uint8_t)(0x40 + n));
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(n, m.data())) << n;
  }

  const int want[] = {QMX_QUEUE_ALARM,   QMX_QUEUE_KBD,    QMX_QUEUE_MERGE, QMX_QUEUE_FFMERGE,
                      QMX_QUEUE_3DMERGE, QMX_QUEUE_ANSWER, QMX_QUEUE_ANSWER};
  for (int n : want) {
    int queue = -1;
    uint8_t buffer[QMX_MESSAGE_MAX] = {};
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, buffer, 0));
    EXPECT_EQ(n, queue);
    EXPECT_EQ(0x40 + n, buffer[4]);
  }
  // One count per message: none is left.
  int queue = -1;
  uint8_t buffer[QMX_MESSAGE_MAX];
  EXPECT_EQ(QMX_NOTHING, Frontend_Queues_Receive(&queue, buffer, 0));
}

TEST_F(FrontendQueues, ADroppedMessageIsReportedAndItsCountReadsAsNothingThere)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeQueues();
  std::vector<uint8_t> m = Message(QMX_QUEUE_ANSWER, 1);
  int accepted = 0;
  QMX_Status st = QMX_SUCCESS;
  // The limit of 10000 keeps the loop from running on if the queue never reports itself full.
  while (accepted < 10000 && (st = Frontend_Queues_Send(QMX_QUEUE_ANSWER, m.data())) == QMX_SUCCESS) {
    accepted++;
  }
  ASSERT_EQ(QMX_NOTHING, st) << "a full ANSWER queue drops the message and says so";

  for (int i = 0; i < accepted; i++) {
    int queue = -1;
    uint8_t buffer[QMX_MESSAGE_MAX];
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, buffer, 0)) << i;
    ASSERT_EQ(QMX_QUEUE_ANSWER, queue);
  }
  int queue = -1;
  uint8_t buffer[QMX_MESSAGE_MAX];
  // The dropped message still posted its count, so there is one count more than messages. That
  // surplus gives QMX_FEQ_EMPTY; once it is used up, the next receive finds no count and gives
  // QMX_NOTHING.
  EXPECT_EQ(QMX_FEQ_EMPTY, Frontend_Queues_Receive(&queue, buffer, 0));
  EXPECT_EQ(QMX_QUEUE_ANSWER, queue);
  EXPECT_EQ(QMX_NOTHING, Frontend_Queues_Receive(&queue, buffer, 0));
}

TEST_F(FrontendQueues, SpecificReceivesTakeTheirCounts)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeQueues();
  std::vector<uint8_t> m = Message(QMX_QUEUE_MERGE, 5);
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_MERGE, m.data()));
  uint8_t buffer[QMX_MESSAGE_MAX];
  EXPECT_EQ(QMX_SUCCESS, FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_MERGE, buffer, 0));
  EXPECT_EQ(QMX_NOTHING, FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_MERGE, buffer, 0));

  // A message whose sender has not posted its count yet is still delivered.
  std::vector<uint8_t> early = Message(QMX_QUEUE_MERGE, 6);
  // Send_To_Queue places the message without posting FEQ_REC, which is the state between the two
  // steps of Frontend_Queues_Send. The receive must therefore not insist on a count.
  ASSERT_EQ(QMX_SUCCESS, Send_To_Queue(QMX_QUEUE_MERGE, early.data(), 0));
  EXPECT_EQ(QMX_SUCCESS, FEQ_ReceiveFromSpecificQueue(QMX_QUEUE_MERGE, buffer, 0));
  EXPECT_EQ(6, buffer[4]);

  for (uint8_t tag : {1, 2, 3}) {
    std::vector<uint8_t> a = Message(QMX_QUEUE_ANSWER, tag);
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_ANSWER, a.data()));
  }
  std::vector<uint8_t> key = Message(QMX_QUEUE_KBD, 9);
  ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Send(QMX_QUEUE_KBD, key.data()));
  EXPECT_EQ(3u, FEQ_GetNumberOfMessages(QMX_QUEUE_ANSWER));
  // Four counts are pending, three for ANSWER and one for KBD. The flush takes three messages and
  // three counts; each message overwrites the buffer, so tag 3 remains.
  EXPECT_EQ(QMX_SUCCESS, FEQ_ReceivedAndFlush_From_Queue(QMX_QUEUE_ANSWER, buffer));
  EXPECT_EQ(3, buffer[4]) << "the newest stays in the buffer";

  // The key's count is still there, and only it.
  int queue = -1;
  EXPECT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, buffer, 0));
  EXPECT_EQ(QMX_QUEUE_KBD, queue);
  // Asks the semaphore directly, as a leftover count without a message would otherwise go
  // unnoticed here.
  EXPECT_EQ(QMX_NOTHING, Obtain_Semaphore(FEQ_REC, 0));
}

TEST_F(FrontendQueues, SendAlarmFillsTypeGroupAndState)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeQueues();
  AlarmMsg alarm = {};
  // Type, group and state start with wrong values, so the test shows that Send_Alarm overwrites
  // them while code and data pass through.
  alarm.type = 77;
  alarm.code = 0x1234;
  alarm.group = 0xFFFF;
  alarm.state = 9;
  for (int i = 0; i < 5; i++) alarm.data[i] = 100 + i;
  ASSERT_EQ(QMX_SUCCESS, Send_Alarm(alarm, 1));
  alarm.code = 0x2005;
  ASSERT_EQ(QMX_SUCCESS, Send_Alarm(alarm, 0));

  // The group is the code with its low byte cleared: 0x1234 gives 0x1200 and 0x2005 gives 0x2000.
  // The state is the second argument of Send_Alarm.
  const uint32_t want[][3] = {{0x1234, 0x1200, 1}, {0x2005, 0x2000, 0}};
  for (const auto &w : want) {
    int queue = -1;
    AlarmMsg got = {};
    uint8_t buffer[QMX_MESSAGE_MAX];
    ASSERT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, buffer, 0));
    // Copying into a real AlarmMsg avoids reading the struct through a byte buffer that may not be
    // aligned for it.
    std::memcpy(&got, buffer, sizeof got);
    EXPECT_EQ(QMX_QUEUE_ALARM, queue);
    EXPECT_EQ(1u, got.type);
    EXPECT_EQ(w[0], got.code);
    EXPECT_EQ(w[1], got.group);
    EXPECT_EQ(w[2], got.state);
    EXPECT_EQ(104u, got.data[4]);
  }
}

TEST_F(FrontendQueues, ReceiveWaitsForTheCountOfALaterMessage)
{
  RUN_IN_OWN_IPC_NAMESPACE();
  MakeQueues();
  int queue = -1;
  uint8_t buffer[QMX_MESSAGE_MAX];
  // With no sender yet, the wait has to run out and report QMX_NOTHING.
  EXPECT_EQ(QMX_NOTHING, Frontend_Queues_Receive(&queue, buffer, 2));

  pthread_t t;
  // The lambda captures nothing, so it converts to the plain function pointer pthread_create
  // takes.
  auto sender = [](void *) -> void * {
    // The delay lets the receiver start waiting first, and is far below its limit of 500. If the
    // message came earlier, its count would be kept and the result would be the same.
    Qmx_Sleep(3);
    std::vector<uint8_t> m = Message(QMX_QUEUE_FFMERGE, 7);
    Frontend_Queues_Send(QMX_QUEUE_FFMERGE, m.data());
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&t, nullptr, sender, nullptr));
  EXPECT_EQ(QMX_SUCCESS, Frontend_Queues_Receive(&queue, buffer, 500));
  EXPECT_EQ(QMX_QUEUE_FFMERGE, queue);
  pthread_join(t, nullptr);
}
