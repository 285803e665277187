// The go-to-port lists of the front end's context record, and the newest
// go-to ports kept in the settings record.
//
// A part of FrontEndDB (frontend/task/fe_context.h), reached from a record
// with fe_CtxGotoPorts(ctx); only the front-end task writes it.
#pragma once

#include <cstdint>

#include "frontend/task/fe_ctx.h"

// A go-to-port list.
struct FeGotoPortList {
  int32_t count;
  int32_t count2;
};

// The newest go-to ports: the layout of the settings record's
// 244 bytes at 0x17C (count, then four entries of 60 bytes).
enum { FE_NEWEST_PORTS = 4, FE_PORT_NAME_SIZE = 52 };
struct NewestPortEntry {
  int32_t x, y;
  char name[FE_PORT_NAME_SIZE];
};
struct NewestGPListRec {
  int32_t count;
  NewestPortEntry entry[FE_NEWEST_PORTS];
};
static_assert(sizeof(NewestPortEntry) == 60 && sizeof(NewestGPListRec) == 244);
extern NewestGPListRec NewestGPList;  // the global newest list

struct FeCtxGotoPorts {
  FeGotoPortList gotoPorts[3];
};

[[gnu::const]] FeCtxGotoPorts *fe_CtxGotoPorts(FrontEndDB *ctx);
[[gnu::const]] const FeCtxGotoPorts *fe_CtxGotoPorts(const FrontEndDB *ctx);
