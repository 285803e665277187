// Items of the loader and the resource managers, with their handles.
#include <cstdlib>
#include <mutex>
#include <vector>

#include "view3d/tiles/txt_cache.h"

namespace {

// Guards both vectors and the live count, so handles can be looked up from any thread whether or
// not gLoaderMutex is held.
std::mutex sHandleLock;
// An entry is null while its handle is free; handle 0 never names an item.
std::vector<TxtItem *> sItems;  // handle - 1 -> item
std::vector<uint32_t> sFreeHandles;
int32_t sLive;

}  // namespace

TxtItem *TxtItem_New(void)
{
  TxtItem *item = static_cast<TxtItem *>(std::calloc(1, sizeof(TxtItem)));
  if (!item) return nullptr;
  std::lock_guard<std::mutex> hold(sHandleLock);
  try {
    if (sFreeHandles.empty()) {
      // The free list gets capacity for as many handles as will then exist, so the push_back in
      // TxtItem_Delete never has to allocate and cannot throw.
      sFreeHandles.reserve(sItems.size() + 1);  // room for its return, made now
      sItems.push_back(item);
      item->handle = static_cast<uint32_t>(sItems.size());
    } else {
      item->handle = sFreeHandles.back();
      sFreeHandles.pop_back();
      sItems[item->handle - 1] = item;
    }
  } catch (...) {
    std::free(item);
    return nullptr;
  }
  sLive++;
  return item;
}

void TxtItem_Delete(TxtItem *item)
{
  if (!item) return;
  {
    std::lock_guard<std::mutex> hold(sHandleLock);
    // Only an item that its own handle leads to is unlisted; one with handle 0 is just freed.
    if (item->handle != 0 && item->handle <= sItems.size() && sItems[item->handle - 1] == item) {
      sItems[item->handle - 1] = nullptr;
      sFreeHandles.push_back(item->handle);  // room reserved when the handle was new
      sLive--;
    }
  }
  std::free(item);
}

TxtItem *TxtItem_FromHandle(uint32_t handle)
{
  std::lock_guard<std::mutex> hold(sHandleLock);
  // A released handle gives null until TxtItem_New hands it out again, after which it names the
  // new item.
  if (handle == 0 || handle > sItems.size()) return nullptr;
  return sItems[handle - 1];
}

int32_t TxtItem_Count(void)
{
  std::lock_guard<std::mutex> hold(sHandleLock);
  return sLive;
}
