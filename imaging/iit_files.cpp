// The image reader's open files.
#include "imaging/iit_files.h"

QMX_Status iitForceFileClose(void)
{
  // No image file is held open between reads: nothing to close.
  return QMX_SUCCESS;
}
