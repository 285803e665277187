// Least form of the page toolkit start.
#include "portguide/krm_services.h"

QMX_Status krm_InitHTMLToolkit(void) { return QMX_SUCCESS; }
