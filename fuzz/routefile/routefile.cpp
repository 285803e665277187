// The card's route files (.rut): the input is such a file, checked and read
// as a recall reads it (fuzz/user_file.h).
#include "fuzz/user_file.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_ReadUserFile(1, data, size);
  return 0;
}
