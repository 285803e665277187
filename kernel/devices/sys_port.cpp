// The kernel's serial calls: line reads with a one-second limit and writes
// serialised by one error-checking lock per port.
#include <pthread.h>

#include "kernel/devices/sys_serial.h"

namespace {

constexpr int32_t kReadLimitMs = 1000;

pthread_mutex_t port_flag[SD_PORT_COUNT];
pthread_mutexattr_t port_flag_mutex_attr;

bool valid_port(int port) { return port >= 1 && port <= 4; }

// A port's failure comes from outside the program (a cable, an adapter, the
// other end of a pty) and is never fatal: the device layer has made the
// port a quiet line, and a write that did not go out is a warning.
QMX_Status write_status(int code)
{
  return code == SD_OK ? QMX_SUCCESS : (static_cast<QMX_Status>(code) | QMX_PORT_DROPPED);
}

}  // namespace

QMX_Status SD_Initialize(void)
{
  pthread_mutexattr_init(&port_flag_mutex_attr);
  pthread_mutexattr_settype(&port_flag_mutex_attr, PTHREAD_MUTEX_ERRORCHECK);
  for (pthread_mutex_t &m : port_flag) pthread_mutex_init(&m, &port_flag_mutex_attr);
  return QMX_SUCCESS;
}

QMX_Status Read_Port(int port, void *buffer, uint32_t room)
{
  if (!valid_port(port)) return QMX_ERR_PORT_NUMBER;
  uint32_t length = room;
  int code = sys_SD_Read(port, buffer, &length, kReadLimitMs);
  switch (code) {
  case SD_OK: return QMX_SUCCESS;
  case SD_ERR_TIMEOUT: return QMX_NOTHING;
  case SD_ERR_OVERFLOW: sys_SD_Empty(port); return QMX_LINE_TOO_LONG;
  default: return QMX_NOTHING;  // a port that failed or is closed: silence
  }
}

QMX_Status Write_Port(int port, const void *bytes, uint32_t count)
{
  if (!valid_port(port)) return QMX_ERR_PORT_NUMBER;
  if (pthread_mutex_lock(&port_flag[port]) != 0) return QMX_ERR_PORT_LOCK;
  int code = sys_SD_Write(port, bytes, count);
  if (pthread_mutex_unlock(&port_flag[port]) != 0) return QMX_ERR_PORT_UNLOCK;
  return write_status(code);
}

QMX_Status Write_Port_Safe(int port, const void *bytes, uint32_t count)
{
  if (!valid_port(port)) return QMX_ERR_PORT_NUMBER;
  if (pthread_mutex_lock(&port_flag[port]) != 0) return QMX_ERR_PORT_LOCK;
  if (sys_SD_Is_Full(port) == SD_OK) sys_SD_Write(port, bytes, count);
  if (pthread_mutex_unlock(&port_flag[port]) != 0) return QMX_ERR_PORT_UNLOCK;
  return QMX_SUCCESS;
}
