// JPEG photos: the input is a .jpg file on the card, read through the image
// reader's entry points (fuzz/image_reader.h).
#include "fuzz/image_reader.h"

extern "C" int FUZZ_ENTRY(const uint8_t *data, size_t size)
{
  fuzz_ReadPhoto("/mnt/CF/Photos/fuzz.jpg", data, size);
  return 0;
}
