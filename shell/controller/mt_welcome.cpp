// The welcome status: the start screen stays up for 308 ticks (longer while
// a key is held or the backlight window is open), the backlight and shutdown windows work on it, and its
// end sends the start-up commands and opens the warning window.
#include "shell/controller/fe_status_machines.h"
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/settings/fe_backlight.h"
#include "frontend/status/fe_coding.h"
#include "frontend/keys/fe_keys.h"
#include "frontend/status/fe_status.h"
#include "frontend/status/fe_status_services.h"
#include "kernel/kernel.h"
#include "shell/ui/fe_shutdown.h"
#include "shell/ui/fe_event_coding.h"
#include "userdata/ud_status_services.h"

namespace {

enum : uint32_t { WELCOME_TICKS = 308 };

// The display's frame buffer and the saved picture, both in the tree.
const char kFrameBuffer[] = "/dev/fb";
const char kBanner[] = "/banner";

QMX_Status PlaceWindows(void)
{
  QMX_Status st = wm_LCDSET_SetWindowPos(181, 32);
  if (qmx_IsFatal(st)) return st;
  return wm_SHUTDOWN_SetPos(160, 57);
}

// One key message on the welcome screen.
QMX_Status WelcomeKey(FrontEndDB *ctx, const FeKbdMsg *msg, int32_t *keepUp)
{
  FeKeyEvent key{};
  QMX_Status st = fe_PrepareKeyEventForDecoding(msg, &ctx->keys, ctx->status, &key);
  if (st != QMX_SUCCESS) return qmx_IsFatal(st) ? st : (QMX_Status)QMX_SUCCESS;
  const bool lightWasOpen = wm_LCDSET_IsOpen() != 0;
  if (!lightWasOpen && !fd_ActiveKeyOnVoidStatus(&key)) return QMX_SUCCESS;
  // The screen stays while a key is held, not from one press to the next:
  // an ENTER pressed early for the warning window would keep it up until
  // another key came.
  *keepUp = key.state == KEY_PRESSED ? 1 : 0;
  int32_t event = ME_NONE;
  st = wm_SHUTDOWN_KeyProcess(&key, ctx, &event);
  if (st == FE_NOT_MINE) st = wm_LCDSET_KeyProcess(&key, msg->direction, ctx, &event);
  if (qmx_IsFatal(st)) return st;
  if (lightWasOpen && !wm_LCDSET_IsOpen()) MOTOR_filecopy(kBanner, kFrameBuffer);
  return QMX_SUCCESS;
}

QMX_Status EndOfWelcome(FrontEndDB *ctx)
{
  if (std::remove(sys_HostPath(kBanner).c_str()) != 0)
    std::printf("In fun MOTOR_ProcessOnVoidStatus: remove error %s\n", std::strerror(errno));
  QMX_Status st = PlaceWindows();
  if (!qmx_IsFatal(st)) st = fe_BackEndStartupMessages(ctx);
  if (!qmx_IsFatal(st)) st = fe_SelectBackEndDataMessages(FE_ST_WELCOME, FE_ST_ENTRY);
  if (!qmx_IsFatal(st)) st = fe_RestoreRouteStatus(ctx, 0);
  if (qmx_IsFatal(st)) return st;
  ctx->status = FE_ST_ENTRY;
  ctx->prevStatus = FE_ST_WELCOME;
  st = fe_CloseWelcomeStrings();
  if (!qmx_IsFatal(st)) st = fe_OpenBackgroundWindow(ctx);
  if (qmx_IsFatal(st)) return st;
  ctx->event = ME_NONE;
  ctx->returnWinId = FE_PAGE_AFTER_WELCOME;
  return fe_OpenMainWarningWindow(ctx);
}

}  // namespace

int32_t MOTOR_filecopy(const char *from, const char *to)
{
  int in = open(sys_HostPath(from).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return -1;
  int out = open(sys_HostPath(to).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return -1;
  }
  char block[512];
  int32_t result = 0;
  for (;;) {
    ssize_t n = read(in, block, sizeof block);
    if (n <= 0) {
      if (n < 0) result = -1;
      break;
    }
    if (write(out, block, static_cast<size_t>(n)) != n) {
      result = -1;
      break;
    }
  }
  close(in);
  if (close(out) != 0) result = -1;
  return result;
}

QMX_Status MOTOR_ProcessOnVoidStatus(int32_t event, FrontEndDB *ctx)
{
  ctx->event = event;
  QMX_Status st = fe_PrintWelcomeMsg(ctx);
  if (!qmx_IsFatal(st)) st = PlaceWindows();
  if (qmx_IsFatal(st)) return st;
  MOTOR_filecopy(kFrameBuffer, kBanner);
  const uint32_t start = Qmx_Retrieve_Clock();
  int32_t keepUp = 0;
  uint8_t message[QMX_MESSAGE_MAX];
  for (;;) {
    int queue = 0;
    st = Frontend_Queues_Receive(&queue, message, 103);
    if (qmx_IsFatal(st)) return st;
    if (st == QMX_SUCCESS && queue == FE_QUEUE_ALARM) {
      int32_t dropped = ME_NONE;
      st = fe_AlarmCoding(reinterpret_cast<const AlarmMsg *>(message), ctx, &dropped);
    } else if (st == QMX_SUCCESS && queue == FE_QUEUE_KBD) {
      st = WelcomeKey(ctx, reinterpret_cast<const FeKbdMsg *>(message), &keepUp);
    }
    if (qmx_IsFatal(st)) return st;
    if (Qmx_Retrieve_Clock() - start > WELCOME_TICKS && keepUp == 0 && !wm_LCDSET_IsOpen()) return EndOfWelcome(ctx);
  }
}
