// The 3D view's tuning file: the input is conf3D.txt on the card, read into
// the key table with its defaults, range checks and messages.
#include "fuzz/fuzz_support.h"
#include "view3d/i3d_config.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_WriteFile("/mnt/CF/conf3D.txt", data, size);
  char error[256], warning[I3D_CONFIG_WARNING_SIZE];
  error[0] = warning[0] = '\0';
  ReadConfigFile("/mnt/CF/conf3D.txt", error, sizeof error, warning, sizeof warning);
  return 0;
}
