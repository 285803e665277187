// The fishfinder block of the settings record (192 bytes at record offset
// CDB_FISHFINDER, field offsets FFDB_ in frontend/settings/fe_constdb.h)
// and its tag bytes: the selected and first shown option of five option
// lists. What the fishfinder does with the block is its own
// (fishfinder/ff_settings.h).
//
//   FishFinderDBase *ff = ff_DBASE_Of(db);
//   ff_DBASE_SetSelectedWaterTypeTag(ff, 1);
#pragma once

#include <cstdint>

struct ConstDB;

struct FishFinderDBase {
  uint8_t bytes[192];
};
static_assert(sizeof(FishFinderDBase) == 192 && alignof(FishFinderDBase) == 1);

// The block inside a settings record.
FishFinderDBase *ff_DBASE_Of(ConstDB *db);

// Tag bytes (180-189): selected and first option shown of five option
// lists. A setter stores the low byte and returns the block.
#define FF_DBASE_TAG(Name)                                                         \
  uint8_t ff_DBASE_GetSelected##Name##Tag(const FishFinderDBase *b);               \
  uint8_t ff_DBASE_GetFst##Name##Tag(const FishFinderDBase *b);                    \
  FishFinderDBase *ff_DBASE_SetSelected##Name##Tag(FishFinderDBase *b, int32_t v); \
  FishFinderDBase *ff_DBASE_SetFst##Name##Tag(FishFinderDBase *b, int32_t v);
FF_DBASE_TAG(DepthRange)
FF_DBASE_TAG(ChartSpeed)
FF_DBASE_TAG(DisplayMode)
FF_DBASE_TAG(FishAlarm)
FF_DBASE_TAG(WaterType)
#undef FF_DBASE_TAG
