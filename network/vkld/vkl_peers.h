// Which hosts have shown that they are plotters. A hello alone proves
// nothing (any host can send one), so a host takes part in the neighbour
// table and the election only once it has done what every plotter does:
// its ftp server accepted the plotters' login and the change into the
// incoming folder. Hello senders not yet shown wait in a table of their own
// (VKL_MAX_PEERS, apart from the 25 neighbours) until the file-sync thread
// checks them; a host that failed is checked again after
// VKL_PEER_RECHECK_INTERVALS hello intervals while it still sends hellos.
// A plotter that stops doing a plotter's work (refuses the login of an
// upload, or, as server, never answers an update) is passed over: out of
// the table until a new check, at the earliest after the same wait.
//
//   if (!vklPeerHeard(sender, own)) return;   // not (yet) a plotter
//   ...
//   uint32_t a;
//   while (vklPeerNextCheck(&a)) vklPeerChecked(a, vklPeerCheck(a));
//
// This plotter's own address is always a plotter. The calls are safe from
// any thread of the daemon.
#pragma once

#include <cstdint>

constexpr int VKL_MAX_PEERS = 64;
constexpr int VKL_PEER_RECHECK_INTERVALS = 12;

// A hello from `address`: true when it has shown it is a plotter (or is
// `own`); otherwise it is noted for a check and false. When the table is
// full a refused host gives way, else the host noted last; plotters keep
// their places.
bool vklPeerHeard(uint32_t address, uint32_t own);
// True when `address` is `own` or has shown it is a plotter.
bool vklPeerIsPlotter(uint32_t address, uint32_t own);
// The next heard host due for a check, the earliest heard first: true and
// its address, or false when none is due.
bool vklPeerNextCheck(uint32_t *address);
// The outcome of the check of `address`.
void vklPeerChecked(uint32_t address, bool plotter);
// `address` failed a plotter's work: passed over until checked again.
void vklPeerFailed(uint32_t address);
// Forgets every host (daemon start, tests).
void vklPeerReset(void);
