// The hosts that have shown they are plotters; see vkl_peers.h.
#include "network/vkld/vkl_peers.h"

#include <mutex>

#include "network/vkld/vkl_conf.h"
#include "network/vkld/vkl_db.h"
#include "network/vkld/vkl_log.h"

namespace {

enum State { kFree, kWaiting, kPlotter, kRefused };

struct Peer {
  uint32_t address = VKL_INVALID_IP_ADDR;
  State state = kFree;
  int64_t heardMs = 0;    // last hello
  int64_t firstMs = 0;    // first hello since it was noted
  int64_t checkAtMs = 0;  // a refused host: not checked before
};

std::mutex gMutex;
Peer gPeers[VKL_MAX_PEERS];

int64_t RecheckMs() { return (int64_t)VKL_PEER_RECHECK_INTERVALS * vklHelloIntervalMs(); }

Peer *Find(uint32_t address)
{
  for (Peer &p : gPeers)
    if (p.state != kFree && p.address == address) return &p;
  return nullptr;
}

// A slot for a new host: a free one, else that of a refused host (the
// one heard least recently), else that of the host noted last among those
// waiting, so that a flood of new addresses cannot push out a host that
// waits for its check. Plotters keep their slots.
Peer *Room()
{
  Peer *refused = nullptr, *newest = nullptr;
  for (Peer &p : gPeers) {
    if (p.state == kFree) return &p;
    if (p.state == kRefused && (refused == nullptr || p.heardMs < refused->heardMs)) refused = &p;
    if (p.state == kWaiting && (newest == nullptr || p.firstMs > newest->firstMs)) newest = &p;
  }
  return refused != nullptr ? refused : newest;
}

}  // namespace

bool vklPeerHeard(uint32_t address, uint32_t own)
{
  if (address == own) return true;
  std::lock_guard<std::mutex> hold(gMutex);
  const int64_t now = vklNowMs();
  Peer *p = Find(address);
  if (p == nullptr) {
    p = Room();
    if (p == nullptr) return false;
    *p = Peer();
    p->address = address;
    p->state = kWaiting;
    p->firstMs = now;
  }
  p->heardMs = now;
  return p->state == kPlotter;
}

bool vklPeerIsPlotter(uint32_t address, uint32_t own)
{
  if (address == own) return true;
  std::lock_guard<std::mutex> hold(gMutex);
  const Peer *p = Find(address);
  return p != nullptr && p->state == kPlotter;
}

bool vklPeerNextCheck(uint32_t *address)
{
  std::lock_guard<std::mutex> hold(gMutex);
  const int64_t now = vklNowMs();
  // Hosts never checked first, each group the earliest heard first; a
  // refused host only while it still sends hellos.
  Peer *next = nullptr;
  for (Peer &p : gPeers) {
    const bool recheck = p.state == kRefused && now >= p.checkAtMs && p.heardMs > p.checkAtMs - RecheckMs();
    if (p.state != kWaiting && !recheck) continue;
    if (next == nullptr || (p.state == kWaiting && next->state != kWaiting) ||
        (p.state == next->state && p.firstMs < next->firstMs))
      next = &p;
  }
  if (next == nullptr) return false;
  // Not due again until this check has ended.
  next->state = kRefused;
  next->checkAtMs = now + RecheckMs();
  *address = next->address;
  return true;
}

void vklPeerChecked(uint32_t address, bool plotter)
{
  std::lock_guard<std::mutex> hold(gMutex);
  Peer *p = Find(address);
  if (p == nullptr) return;
  p->state = plotter ? kPlotter : kRefused;
  p->checkAtMs = vklNowMs() + RecheckMs();
}

void vklPeerFailed(uint32_t address)
{
  std::lock_guard<std::mutex> hold(gMutex);
  Peer *p = Find(address);
  if (p == nullptr) return;
  p->state = kRefused;
  p->checkAtMs = vklNowMs() + RecheckMs();
}

void vklPeerReset(void)
{
  std::lock_guard<std::mutex> hold(gMutex);
  for (Peer &p : gPeers) p = Peer();
}
