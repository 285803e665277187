// Allocation of the image toolkit: one pair for every part of it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "imaging/transform/itl_image.h"

// Gives images their pixel buffers from the C heap. itlAllocateImage fills in the record and takes
// the buffer through itlMalloc; itlDeallocateImage returns it through itlFree and nulls the
// pointer, so a second call does nothing.
void *itlMalloc(size_t size) { return std::malloc(size); }

void itlFree(void *pointer) { std::free(pointer); }

int32_t itlAllocateImage(itlImage *image, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t clear)
{
  // The cast makes the product 64-bit: 40000 x 40000 x 2 = 3200000000 is then caught by the
  // INT32_MAX test instead of wrapping.
  const int64_t size = (int64_t)width * height * bytesPerPixel;
  image->width = width;
  image->height = height;
  image->bytesPerPixel = bytesPerPixel;
  image->size = (int32_t)size;
  image->pixels = nullptr;
  if (width < 0 || height < 0 || bytesPerPixel < 0 || size > INT32_MAX) {
    image->size = 0;
    return 0;
  }
  image->pixels = static_cast<uint8_t *>(itlMalloc((size_t)image->size));
  // A size of 0 may end here too, since malloc(0) may return null.
  if (image->pixels == nullptr) return 0;
  if (clear) std::memset(image->pixels, 0, (size_t)image->size);
  return 1;
}

void itlDeallocateImage(itlImage *image)
{
  if (image->pixels == nullptr) return;
  itlFree(image->pixels);
  image->pixels = nullptr;
  image->size = 0;
}
