// The front end's six queues behind the counting semaphore FEQ_REC, and
// alarm sending.
#include <cstring>

#include "kernel/tasks/qmx.h"
#include "kernel/tasks/qmx_queue.h"
#include "kernel/startup/startup.h"

// Receive order: alarms, keys, chart-drawn notice, fishfinder and 3D
// notices, navigation data last, so a burst of data never delays a key.
static const int feq_Order[] = {
    QMX_QUEUE_ALARM, QMX_QUEUE_KBD, QMX_QUEUE_MERGE, QMX_QUEUE_FFMERGE, QMX_QUEUE_3DMERGE, QMX_QUEUE_ANSWER,
};

// A key message taken from KBD and handed back: the next receive from KBD
// delivers it before the queue's own messages.
static uint8_t feq_HeldKey[QMX_MESSAGE_MAX];
static bool feq_KeyHeld = false;

static bool feq_TakeHeldKey(void *buffer)
{
  if (!feq_KeyHeld) return false;
  memcpy(buffer, feq_HeldKey, 4 + QMX_QueuePayloadSize[QMX_QUEUE_KBD]);
  feq_KeyHeld = false;
  return true;
}

static bool feq_IsSuccess(QMX_Status st) { return (st & 0xF0000000u) == 0x80000000u; }

QMX_Status Frontend_Queues_Create(void)
{
  struct Made {
    int n;
    const char *name;
    int count;
  };
  static const Made made[] = {
      {QMX_QUEUE_ALARM, "ALARM", 20},    {QMX_QUEUE_KBD, "KBD", 5},         {QMX_QUEUE_MERGE, "MERGE", 5},
      {QMX_QUEUE_FFMERGE, "FFMERGE", 1}, {QMX_QUEUE_3DMERGE, "3DMERGE", 1}, {QMX_QUEUE_ANSWER, "ANSWER", 10},
  };
  for (const Made &m : made) {
    QMX_Status st = Create_QMX_Queue(m.n, m.name, (int)QMX_QueuePayloadSize[m.n], m.count);
    if (st != QMX_SUCCESS) return st;
  }
  return Create_QMX_Semaphore(FEQ_REC, "FEQ_REC", 0);
}

QMX_Status Frontend_Queues_Check(void) { return QMX_SUCCESS; }

QMX_Status Frontend_Queues_Destroy(void) { return QMX_SUCCESS; }

QMX_Status Frontend_Queues_Send(int n, const void *message)
{
  bool waits = n == QMX_QUEUE_ALARM || n == QMX_QUEUE_KBD;
  QMX_Status sent = Send_To_Queue(n, message, waits ? -1 : 0);
  if (qmx_IsFatal(sent)) return sent;

  // The count goes in even for a dropped message: the receiver reports that
  // pass as "nothing there". The sender learns of the drop.
  QMX_Status posted = Release_Semaphore(FEQ_REC);
  if (posted != QMX_SUCCESS) return posted;
  return sent == QMX_SUCCESS ? QMX_SUCCESS : QMX_NOTHING;
}

QMX_Status Frontend_Queues_Receive(int *queue, void *buffer, int wait)
{
  QMX_Status st = Obtain_Semaphore(FEQ_REC, wait);
  if (!feq_IsSuccess(st)) return st;

  for (int n : feq_Order) {
    if (n == QMX_QUEUE_KBD && feq_TakeHeldKey(buffer)) {
      *queue = n;
      return QMX_SUCCESS;
    }
    st = Receive_From_Queue(n, buffer, 0);
    if (st == QMX_SUCCESS) {
      *queue = n;
      return QMX_SUCCESS;
    }
  }
  if (st == QMX_NOTHING) {
    *queue = QMX_QUEUE_ANSWER;
    return QMX_FEQ_EMPTY;
  }
  return QMX_ERR_FEQ;
}

QMX_Status FEQ_ReceiveFromSpecificQueue(int n, void *buffer, int wait)
{
  if (n == QMX_QUEUE_KBD && feq_TakeHeldKey(buffer)) {
    QMX_Status st = Obtain_Semaphore(FEQ_REC, 0);
    return st == QMX_NOTHING ? QMX_SUCCESS : st;
  }
  QMX_Status st = Receive_From_Queue(n, buffer, wait);
  if (st != QMX_SUCCESS) return st;
  // The message is taken: it is delivered even when its sender has not
  // posted the count yet (that count then finds no message and the front
  // end's receive answers 0x14000003). Only a fatal status is passed on.
  st = Obtain_Semaphore(FEQ_REC, 0);
  return st == QMX_NOTHING ? QMX_SUCCESS : st;
}

QMX_Status FEQ_ReceivedAndFlush_From_Queue(int n, void *buffer)
{
  bool taken = false;
  for (;;) {
    QMX_Status st = Receive_From_Queue(n, buffer, 0);
    if (st == QMX_NOTHING) break;
    if (st != QMX_SUCCESS) return st;
    taken = true;
    st = Obtain_Semaphore(FEQ_REC, 0);
    if (st == QMX_NOTHING) break;
    if (st != QMX_SUCCESS) return st;
  }
  return taken ? QMX_SUCCESS : QMX_NOTHING;
}

QMX_Status FEQ_HoldKbMessage(const void *message)
{
  if (feq_KeyHeld) return QMX_ERR_FEQ;
  memcpy(feq_HeldKey, message, 4 + QMX_QueuePayloadSize[QMX_QUEUE_KBD]);
  feq_KeyHeld = true;
  return Release_Semaphore(FEQ_REC);
}

int FEQ_PeekKbMessage(void) { return 0; }

QMX_Status Send_Alarm(AlarmMsg message, uint32_t state)
{
  message.type = 1;
  message.group = message.code & 0xFF00u;
  message.state = state;
  return Frontend_Queues_Send(QMX_QUEUE_ALARM, &message);
}
