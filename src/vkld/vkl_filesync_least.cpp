// The daemon's file-sync thread, least form: it takes the network thread's
// messages off the queue and logs them; distributing files to the other
// plotters needs the ftp client. It ends when the queue is removed.
#include <arpa/inet.h>
#include <sys/msg.h>

#include <cerrno>
#include <cstring>

#include "src/vkld/vkl_daemon.h"
#include "src/vkld/vkl_ipc.h"
#include "src/vkld/vkl_log.h"
#include "src/vkld/vkl_net.h"

void *vklFileSyncThread(void *)
{
  for (;;) {
    MSG msg{};
    const ssize_t n = msgrcv(gs32MsgQID, &msg, VKL_MSG_BUF_SIZE, 0, MSG_NOERROR);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    gbVklNewUpdateAvail = VKL_FALSE;
    if (msg.au8Msg[0] == VKL_MSGQ_PLOTTER_ENTRY_MSG) {
      in_addr a{};
      std::memcpy(&a.s_addr, msg.au8Msg + 1, 4);
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &a, text, sizeof text);
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: New plotter %s to align.\n", __func__, __LINE__, text);
    } else if (msg.au8Msg[0] == VKL_MSGQ_FILE_ALIGN_MSG) {
      char path[VKL_MAX_FILE_NAME_LEN + 1] = {};
      std::memcpy(path, msg.au8Msg + 1, VKL_MAX_FILE_NAME_LEN);
      vklLogError(VKL_LOG_LEVEL_LEVEL2, "%s:%d: File %s to align.\n", __func__, __LINE__, path);
    }
  }
  gbFileSyncThreadClose = true;
  return nullptr;
}
