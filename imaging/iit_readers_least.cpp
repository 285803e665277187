// Least forms of the tiled readers and of the glue the image reader's entry
// points call: every file answers as one that cannot be opened.
#include "imaging/iit_readers.h"

int32_t ReadJP2Image(const char *, itlImage *, itlRect *, itlRect *) { return IIT_ERR_TYPE; }
int32_t LwMemOpen(const char *) { return 0; }
int32_t LwGetInfo(LwImageInfo *) { return 0; }
int32_t LwCompatible(LwImageInfo *) { return 0; }
int32_t LwMemClose(void) { return 0; }
int32_t LwFileClose(void) { return 0; }
int32_t ReadTpgImage(const char *, itlImage *, itlRect *, itlRect *) { return IIT_ERR_OPEN; }
int32_t ReadTpgInfo(const char *, iitImageInfo *) { return IIT_ERR_DECODE; }
int32_t TpgClose(void) { return 0; }
