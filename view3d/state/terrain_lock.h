// The terrain lock: the terrain dataset library keeps one traversal's
// state in globals and takes no lock of its own, while the 3D view calls it
// from three threads (main loop, mesh refiner, texture loader) and the
// chart drawing task calls it for the dynamic depth contours. Every call
// into the library from those threads is made while holding this one lock.
//
// It is the innermost lock: take it last, hold it for the library calls
// only, and never wait (on a semaphore, a queue, a sleep) or take any other
// lock while holding it. A caller that needs several library calls to agree
// (a dataset closed and another opened, one whole contour drawing) holds it
// across them; the library functions themselves never take it.
//
//   TerrainLock_Init();               // once, before the 3D threads start
//   ...
//   TerrainLock_Take();
//   int32_t status = dam::GetTileStatus(tile);
//   TerrainLock_Give();
//
//   { TerrainHold hold; dam::LoadTile(tile); }   // the same, scoped
#pragma once

#include <cstdint>

// Makes the lock ready (it is also ready from program start). 0; -1 when
// the mutex cannot be made. Call it only while no thread uses the lock.
int32_t TerrainLock_Init(void);
// Blocks until the lock is ours. Not recursive: a thread that holds it
// must not take it again.
void TerrainLock_Take(void);
void TerrainLock_Give(void);

// Holds the terrain lock for a scope.
class TerrainHold {
 public:
  TerrainHold() { TerrainLock_Take(); }
  ~TerrainHold() { TerrainLock_Give(); }
  TerrainHold(const TerrainHold &) = delete;
  TerrainHold &operator=(const TerrainHold &) = delete;
};
