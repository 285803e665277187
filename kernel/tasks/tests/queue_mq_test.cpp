// The in-process queue of variable-length messages.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <string>

#include "kernel/tasks/qmx_queue.h"

TEST(QueueMq, ShortBufferLeavesTheMessageFirst)
{
  mqQueue q;
  ASSERT_EQ(0, mqInit(&q, 4));
  ASSERT_EQ(0, mqSend(&q, "hello", 5));
  ASSERT_EQ(0, mqSend(&q, "x", 1));

  char buffer[16] = {};
  uint32_t length = 4;
  // length goes in as the buffer's capacity: 4 bytes cannot take the 5 of "hello", so the call
  // fails and the message stays at the front.
  EXPECT_EQ(-1, mqReceive(&q, buffer, &length, 1));
  length = sizeof buffer;
  ASSERT_EQ(0, mqReceive(&q, buffer, &length, 1));
  EXPECT_EQ(5u, length);
  EXPECT_EQ(0, std::memcmp("hello", buffer, 5));
  // A receive overwrites length with the message's size, so the capacity must be set again before
  // the next one.
  length = sizeof buffer;
  ASSERT_EQ(0, mqReceive(&q, buffer, &length, 1));
  EXPECT_EQ(1u, length);
  EXPECT_EQ(-1, mqReceive(&q, buffer, &length, 1)) << "empty queue, no wait";
  EXPECT_EQ(0, mqDestroy(&q));
}

TEST(QueueMq, OrderIsKeptAcrossTheEndOfTheRingAndDestroyFreesTheRest)
{
  mqQueue q;
  ASSERT_EQ(0, mqInit(&q, 3));
  char buffer[8];
  uint32_t length;
  // Move the indexes near the end of the ring, then wrap.
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(0, mqSend(&q, "ab", 2));
    length = sizeof buffer;
    ASSERT_EQ(0, mqReceive(&q, buffer, &length, 1));
  }
  // Two messages have already passed through, so filling all three places carries the indexes
  // round the end.
  for (char c : std::string("xyz")) ASSERT_EQ(0, mqSend(&q, &c, 1));
  length = sizeof buffer;
  ASSERT_EQ(0, mqReceive(&q, buffer, &length, 0));
  EXPECT_EQ('x', buffer[0]);
  // Receiving x freed one of the three places, so this send does not have to wait.
  ASSERT_EQ(0, mqSend(&q, "w", 1));

  // y, z and w wait across the wrap; destroy frees each once.
  EXPECT_EQ(0, mqDestroy(&q));
  EXPECT_EQ(nullptr, q.ring);
  EXPECT_EQ(-1, mqSend(&q, "a", 1)) << "no ring after destroy";
  length = sizeof buffer;
  EXPECT_EQ(-1, mqReceive(&q, buffer, &length, 1));
}

namespace {

struct Pipe {
  mqQueue q;
  int count;
};

void *Producer(void *arg)
{
  auto *p = (Pipe *)arg;
  for (int i = 0; i < p->count; i++) mqSend(&p->q, &i, sizeof i);
  return nullptr;
}

}  // namespace

TEST(QueueMq, ABlockedSenderAndReceiverHandOverEveryMessageInOrder)
{
  Pipe p;
  p.count = 2000;
  // Room for 2 messages against 2000 sent makes the producer wait whenever it runs ahead.
  ASSERT_EQ(0, mqInit(&p.q, 2));
  pthread_t t;
  ASSERT_EQ(0, pthread_create(&t, nullptr, Producer, &p));
  for (int i = 0; i < p.count; i++) {
    int value = -1;
    uint32_t length = sizeof value;
    ASSERT_EQ(0, mqReceive(&p.q, &value, &length, 0));
    ASSERT_EQ(i, value);
  }
  // The producer must have left mqSend before the queue is destroyed.
  pthread_join(t, nullptr);
  EXPECT_EQ(0, mqDestroy(&p.q));
}
