// Presence of the removable card.
#include "kernel/devices/sys_card.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>

#include "kernel/devices/sys_path.h"

int sys_Removable_Card_Presence(void)
{
  // The card's device readable; asked without opening it, as the card file
  // reader asks before every block it reads.
  return access(sys_HostPath("/dev/hda").c_str(), R_OK) == 0 ? 1 : 0;
}

namespace {

// The watch on the device's folder and the answer it keeps. Any event in the
// folder (an entry made, removed, renamed or its rights changed, the folder
// itself removed or moved, the queue overflowing) drops the watch; the next
// call sets a new one and asks the card again.
struct CardWatch {
  std::mutex lock;
  bool rootSet = false;
  std::string root;  // the PLOTTER_ROOT the watch was set under
  int fd = -1;       // the watch's descriptor; -1: none, the card is asked
  int presence = 0;
};

CardWatch &Watch()
{
  static CardWatch watch;
  return watch;
}

void DropWatch(CardWatch *w)
{
  if (w->fd >= 0) close(w->fd);
  w->fd = -1;
}

// A child made by fork shares the parent's watch descriptor: reading it
// would take the parent's events, so the child drops its copy.
void LockBeforeFork() { Watch().lock.lock(); }
void UnlockInParent() { Watch().lock.unlock(); }
void DropInChild()
{
  CardWatch &w = Watch();
  DropWatch(&w);
  w.lock.unlock();
}

bool SameRoot(const CardWatch &w, const char *root)
{
  return root == nullptr ? !w.rootSet : w.rootSet && w.root == root;
}

// True when something changed in the folder since the watch was set (or
// the watch failed): the watch is then dropped.
bool FolderChanged(CardWatch *w)
{
  alignas(struct inotify_event) char events[4096];
  bool changed = false;
  for (;;) {
    ssize_t n = read(w->fd, events, sizeof events);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    changed = true;  // end or failure of the watch
    break;
  }
  if (changed) DropWatch(w);
  return changed;
}

}  // namespace

int sys_Removable_Card_Presence_Watched(void)
{
  static std::once_flag forkHandlers;
  std::call_once(forkHandlers, [] { pthread_atfork(LockBeforeFork, UnlockInParent, DropInChild); });
  CardWatch &w = Watch();
  std::lock_guard<std::mutex> hold(w.lock);
  const char *root = std::getenv("PLOTTER_ROOT");
  if (w.fd >= 0 && SameRoot(w, root) && !FolderChanged(&w)) return w.presence;
  DropWatch(&w);
  w.rootSet = root != nullptr;
  w.root = root != nullptr ? root : "";
  // The watch is set before the card is asked, so that a change between the
  // two is seen at the next call.
  w.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (w.fd >= 0 && inotify_add_watch(w.fd, sys_HostPath("/dev").c_str(),
                                     IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                         IN_MOVE_SELF) < 0)
    DropWatch(&w);
  w.presence = sys_Removable_Card_Presence();
  return w.presence;
}

int sys_Get_Removable_Card_Status(void) { return 27; }
