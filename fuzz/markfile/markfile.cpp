// The card's marker files (.mrk): the input is such a file, checked and read
// as a recall reads it (fuzz/user_file.h).
#include "fuzz/user_file.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_ReadUserFile(2, data, size);
  return 0;
}
