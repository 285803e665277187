// Least form of the depth graph: the samples are not kept until its page is
// built.
#include "menus/mm_filter.h"

void fe_AddValESGraph(double) {}
