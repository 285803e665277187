// The windows of the pilot book, shared by its page display and its window.
#pragma once

#include "userdata/windows/mk_window.h"

extern MkDrawWindow KRM3PilotBook;

// Creates the page window once; its graphics context.
GrContext *krm_PilotPageGC(void);
