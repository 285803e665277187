// In-process queue of variable-length messages between plain threads.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "kernel/tasks/qmx_queue.h"

// Each message block: u32 length, then the bytes.
static uint32_t mq_BlockLength(const void *block)
{
  uint32_t length;
  std::memcpy(&length, block, 4);
  return length;
}

// Only a signal restarts the wait; any other failure is returned as -1, so callers must not touch
// the ring after it.
static int mq_Wait(sem_t *s)
{
  while (sem_wait(s) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
}

int mqInit(mqQueue *queue, int slots)
{
  // Zeroing first leaves ring null on each failure path, and a null ring is what the other calls
  // refuse.
  std::memset(queue, 0, sizeof *queue);
  if (slots <= 0) return -1;
  queue->ring = (void **)std::calloc((size_t)slots, sizeof(void *));
  if (!queue->ring) return -1;

  // These record which semaphores exist, so a failure part-way destroys just those.
  bool have_free = false, have_used = false;
  if (sem_init(&queue->free_slots, 0, (unsigned)slots) == 0) have_free = true;
  if (have_free && sem_init(&queue->used_slots, 0, 0) == 0) have_used = true;
  if (!have_used || pthread_mutex_init(&queue->lock, nullptr) != 0) {
    if (have_used) sem_destroy(&queue->used_slots);
    if (have_free) sem_destroy(&queue->free_slots);
    std::free(queue->ring);
    std::memset(queue, 0, sizeof *queue);
    return -1;
  }
  queue->slots = slots;
  return 0;
}

int mqSend(mqQueue *queue, const void *bytes, uint32_t length)
{
  if (!queue->ring) return -1;
  // The copy is made before a slot is claimed, so a failed allocation costs the queue no slot and
  // the lock is held only to store a pointer.
  uint8_t *block = (uint8_t *)std::malloc(4 + (size_t)length);
  if (!block) return -1;
  std::memcpy(block, &length, 4);
  if (length) std::memcpy(block + 4, bytes, length);

  if (mq_Wait(&queue->free_slots) != 0) {
    std::free(block);
    return -1;
  }
  pthread_mutex_lock(&queue->lock);
  queue->ring[queue->write_index] = block;
  queue->write_index = (queue->write_index + 1) % queue->slots;
  pthread_mutex_unlock(&queue->lock);
  // Posted after the block is in the ring, so a receiver that gets the count finds a message at
  // read_index.
  sem_post(&queue->used_slots);
  return 0;
}

// On entry *length is the room in buffer, on success the message's size. Mode 1 returns -1 at once
// on an empty queue; other modes block.
int mqReceive(mqQueue *queue, void *buffer, uint32_t *length, int mode)
{
  if (!queue->ring) return -1;
  if (mode == 1) {
    while (sem_trywait(&queue->used_slots) != 0) {
      if (errno != EINTR) return -1;
    }
  } else if (mq_Wait(&queue->used_slots) != 0) {
    return -1;
  }

  pthread_mutex_lock(&queue->lock);
  void *block = queue->ring[queue->read_index];
  uint32_t size = mq_BlockLength(block);
  if (size > *length) {
    // Too long for the caller: the message stays first in the queue.
    pthread_mutex_unlock(&queue->lock);
    // Gives back the count taken above; without it the message would stay in the ring uncounted.
    sem_post(&queue->used_slots);
    return -1;
  }
  *length = size;
  std::memcpy(buffer, (const uint8_t *)block + 4, size);
  std::free(block);
  queue->ring[queue->read_index] = nullptr;
  queue->read_index = (queue->read_index + 1) % queue->slots;
  pthread_mutex_unlock(&queue->lock);
  sem_post(&queue->free_slots);
  return 0;
}

// No other thread may still be using the queue. Unread messages are freed, and a second call
// returns -1 because ring is null.
int mqDestroy(mqQueue *queue)
{
  if (!queue->ring) return -1;
  pthread_mutex_lock(&queue->lock);
  while (sem_trywait(&queue->used_slots) == 0) {
    std::free(queue->ring[queue->read_index]);
    queue->ring[queue->read_index] = nullptr;
    queue->read_index = (queue->read_index + 1) % queue->slots;
  }
  std::free(queue->ring);
  queue->ring = nullptr;
  pthread_mutex_unlock(&queue->lock);

  sem_destroy(&queue->free_slots);
  sem_destroy(&queue->used_slots);
  pthread_mutex_destroy(&queue->lock);
  std::memset(queue, 0, sizeof *queue);
  return 0;
}
