// Least forms of the TPG reader and of its glue that the image reader's
// entry points call: every TPG file answers as one that cannot be opened.
#include "imaging/iit_readers.h"

int32_t ReadTpgImage(const char *, itlImage *, itlRect *, itlRect *) { return IIT_ERR_OPEN; }
int32_t ReadTpgInfo(const char *, iitImageInfo *) { return IIT_ERR_DECODE; }
int32_t TpgClose(void) { return 0; }
