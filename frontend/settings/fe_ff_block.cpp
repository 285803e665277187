// The fishfinder block's record inside the settings record, and its tag
// bytes.
#include "frontend/settings/fe_ff_block.h"

#include "frontend/settings/fe_constdb.h"

namespace {

// Offset of the first tag byte in the block; the At of each list is added to it.
constexpr uint32_t kTagBase = 180;

uint8_t GetTag(const FishFinderDBase *b, uint32_t at) { return b->bytes[at]; }
FishFinderDBase *SetTag(FishFinderDBase *b, uint32_t at, int32_t v)
{
  // Only the low byte survives, so 256 is stored as 0 and -1 reads back as 255.
  b->bytes[at] = static_cast<uint8_t>(v & 0xFF);
  return b;
}

}  // namespace

// Points into the record itself, with no copy, so a setter changes the settings at once and the
// pointer lasts only as long as db. The cast needs the block's alignment of 1.
FishFinderDBase *ff_DBASE_Of(ConstDB *db) { return reinterpret_cast<FishFinderDBase *>(db->bytes + CDB_FISHFINDER); }

// At is the offset of a list's pair of bytes, selected option first, so it must go up in steps of
// two or neighbouring lists would overwrite each other.
#define FF_DBASE_TAG(Name, At)                                                                             \
  uint8_t ff_DBASE_GetSelected##Name##Tag(const FishFinderDBase *b) { return GetTag(b, kTagBase + (At)); } \
  uint8_t ff_DBASE_GetFst##Name##Tag(const FishFinderDBase *b) { return GetTag(b, kTagBase + (At) + 1); }  \
  FishFinderDBase *ff_DBASE_SetSelected##Name##Tag(FishFinderDBase *b, int32_t v)                          \
  {                                                                                                        \
    return SetTag(b, kTagBase + (At), v);                                                                  \
  }                                                                                                        \
  FishFinderDBase *ff_DBASE_SetFst##Name##Tag(FishFinderDBase *b, int32_t v)                               \
  {                                                                                                        \
    return SetTag(b, kTagBase + (At) + 1, v);                                                              \
  }
// The offsets fix the stored layout: WaterType at 8 uses bytes 188 and 189.
FF_DBASE_TAG(DepthRange, 0)
FF_DBASE_TAG(ChartSpeed, 2)
FF_DBASE_TAG(DisplayMode, 4)
FF_DBASE_TAG(FishAlarm, 6)
FF_DBASE_TAG(WaterType, 8)
#undef FF_DBASE_TAG
