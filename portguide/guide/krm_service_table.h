// The guide's table of the 63 service types a port may offer: names, whether
// the port offers each (and whether service objects of its kind lie near the
// port), the chart categories that belong to each type, and the port
// database's identifiers of the matching sub-service. Rebuilt each time the
// guide opens for a port; read by the guide's service windows.
#pragma once

#include <cstdint>

#include "kernel/utilities/qmx_status.h"
#include "frontend/task/fe_ctx_portdb.h"

struct FrontEndDB;

enum : int32_t {
  KRM_SERVICE_TYPES = 63,
  KRM_CATEGORIES = 54,  // chart category codes 0-53
  KRM_SERVICE_NAME = 50,
  KRM_TOKEN_TEXT = 38,    // characters read of a service's name
  KRM_TREE_NODES = 200,   // service-tree entries of a port
  KRM_OBJECT_CALLS = 60,  // object batches read around a port
};

// Presence of a service type.
enum : uint8_t {
  KRM_ABSENT = 0,
  KRM_OFFERED = 1,        // listed by the port
  KRM_WITH_DETAILS = 2,   // listed, and service objects of its kind lie near the port
  KRM_BY_OTHER_DATA = 3,  // offered only when the port has an other-data entry of its name
};

struct ServiceTypeEntry {
  char name[KRM_SERVICE_NAME];
  uint8_t presence;
  uint8_t categories[5];  // chart category codes, 0 for none
  int32_t token[2];       // kind and number of the matching sub-service
};

extern ServiceTypeEntry Services_buff[KRM_SERVICE_TYPES];
extern uint8_t CatserPresence[KRM_CATEGORIES];

// The port database's code of the user-interface language. Walks the
// database's languages in order writing each code to *code; the one named
// "English" also sets *defaultCode; stops at the wanted name. Without a
// match *code becomes *defaultCode. The status of the language list.
QMX_Status fe_FindLanguageCode(FrontEndDB *ctx, int32_t *code, int32_t *defaultCode);

// Builds Services_buff and CatserPresence for the guide's port (its port
// database in fe_CtxPortDb(ctx)->sxDraw, the ".krm" companion of fe_CtxPortDb(ctx)->serrindexChart when
// loaded). Fatal statuses are returned as they came; warnings of the card
// data skip what they concern. The last status of the object search, or
// QMX_SUCCESS.
QMX_Status Init_KRM3_Info(FrontEndDB *ctx);

// The token code of the last service whose details were gathered; 0 after
// krm_ResetPrevService (called when the table is rebuilt).
extern int32_t PrivServCode;
void krm_ResetPrevService(void);

// The English name of a user-interface language (settings value 0-9, any
// other value "English").
const char *krm_LanguageName(uint32_t language);
