// JPEG 2000 images for the image reader (a file in the load buffer, decoded
// a rectangle at a time) and for the terrain library (a stream in memory,
// decoded whole), each group with its own open decoder.
#include "imaging/jpeg2000/jp2_glue.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "imaging/toolkit/iit_toolkit.h"
#include "imaging/toolkit/iit_libwarn.h"
#include "kernel/devices/sys_path.h"

// Wraps one callback-driven decoder twice, each group with its own handle, input and callbacks, so
// one can be open while the other works. Opening fills the group's input global and starts the
// decoder, which pulls bytes through a read callback; decoding pushes samples through a write
// callback into a Jp2OutputTarget. The input is referenced, not copied, so it must stay in place
// until the decoder ends. Information and decode calls need a successful open first, and return 0
// without one.
JP2_Decomp_Handle gLwHandle = nullptr;
Jp2MemInput gDecompMemInput = {0, nullptr};
FILE *gDecompInput = nullptr;

JP2_Decomp_Handle gLuraDecompHandle = nullptr;
Jp2MemInput gLuraDecompInput = {0, nullptr};
Jp2OutputTarget gLuraDecompOutput = {0, 0, 0, nullptr};

namespace {

// Ends a group's decoder after a failure (or at a close) and clears it.
int jp2_EndDecoder(JP2_Decomp_Handle *handle)
{
  int result = 0;
  if (*handle != nullptr) {
    result = JP2_Decompress_End(*handle);
    *handle = nullptr;
  }
  return result;
}

// Starts a decoder into *handle; a start that fails ends what it left.
int jp2_StartDecoder(JP2_Decomp_Handle *handle, JP2_Alloc_Func alloc, JP2_Free_Func release, JP2_Read_Func read,
                     void *input)
{
  // Each group has a single handle, so a decoder still open from an earlier image is ended here
  // before its handle is overwritten.
  jp2_EndDecoder(handle);
  if (JP2_Decompress_Start(handle, alloc, 0, release, 0, read, input) != 0) {
    jp2_EndDecoder(handle);
    return 0;
  }
  return 1;
}

// Asks for tile 0 and component 0, so JP2_PROP_BITS gives the depth of the first component only.
// On failure *value keeps what it held.
bool jp2_Get(JP2_Decomp_Handle handle, int property, int32_t *value)
{
  JP2_Property_Value v = 0;
  if (JP2_Decompress_GetProp(handle, property, &v, 0, 0) != 0) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Points the decoder's output at target through write.
bool jp2_SetOutput(JP2_Decomp_Handle handle, Jp2OutputTarget *target, JP2_Write_Func write)
{
  return JP2_Decompress_SetProp(handle, JP2_PROP_WRITE_PARAM, reinterpret_cast<JP2_Property_Value>(target)) == 0 &&
         JP2_Decompress_SetProp(handle, JP2_PROP_WRITE, reinterpret_cast<JP2_Property_Value>(write)) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Callbacks

void *Lw_Malloc(size_t size, intptr_t) { return itlMalloc(size); }

// Returns blocks to the toolkit heap that Lw_Malloc took them from; the two must be passed to a
// decoder as a pair, as must Lura_Malloc and Lura_Free.
int Lw_Free(void *block, intptr_t)
{
  itlFree(block);
  return 0;
}

void *Lura_Malloc(size_t size, intptr_t) { return std::malloc(size); }

int Lura_Free(void *block, intptr_t)
{
  std::free(block);
  return 0;
}

long Lw_Decomp_MemRead(uint8_t *buffer, unsigned long offset, long length, void *input)
{
  auto *in = static_cast<const Jp2MemInput *>(input);
  // Refusing an offset at or past the end also keeps the unsigned subtraction below from wrapping.
  if (in == nullptr || in->data == nullptr || buffer == nullptr || length <= 0 || offset >= in->length) return 0;
  unsigned long left = in->length - offset;
  if (static_cast<unsigned long>(length) <= left) {
    std::memcpy(buffer, in->data + offset, static_cast<size_t>(length));
    return length;
  }
  // With 100 bytes of data, a read of 16 at offset 90 has 10 left: all 16 are zeroed, 10 are
  // copied and 10 is returned.
  std::memset(buffer, 0, static_cast<size_t>(length));
  std::memcpy(buffer, in->data + offset, left);
  return static_cast<long>(left);
}

long Lura_Decomp_Read(uint8_t *buffer, unsigned long offset, long length, void *input)
{
  return Lw_Decomp_MemRead(buffer, offset, length, input);
}

long Lw_Decomp_Read(uint8_t *buffer, unsigned long offset, long length, void *stream)
{
  auto *f = static_cast<FILE *>(stream);
  // fseek takes a signed long, so an offset above LONG_MAX is refused before the cast. Seeking on
  // every call lets the decoder read in any order.
  if (f == nullptr || buffer == nullptr || length <= 0 || offset > static_cast<unsigned long>(LONG_MAX) ||
      fseek(f, static_cast<long>(offset), SEEK_SET) != 0)
    return 0;
  return static_cast<long>(fread(buffer, 1, static_cast<size_t>(length), f));
}

int Lw_Decomp_Write(const uint8_t *samples, int16_t component, unsigned long row, unsigned long column,
                    unsigned long count, void *target)
{
  auto *t = static_cast<Jp2OutputTarget *>(target);
  // The signs are tested before the casts to unsigned, and column before width - column, which
  // could otherwise wrap. With width 70 and column 60, a count of 10 fits and 11 is refused.
  if (t == nullptr || t->pixels == nullptr || component < 0 || component >= t->bytesPerPixel || t->width < 0 ||
      t->height < 0 || row >= static_cast<unsigned long>(t->height) || column > static_cast<unsigned long>(t->width) ||
      count > static_cast<unsigned long>(t->width) - column)
    return -3;
  const size_t bpp = static_cast<size_t>(t->bytesPerPixel);
  // With width 70 and 3 bytes per pixel, component 1 at row 2, column 5 starts at (2 x 70 + 5) x 3
  // + 1 = 436; the loop then steps by 3, leaving the other components alone.
  uint8_t *p = t->pixels + (row * static_cast<size_t>(t->width) + column) * bpp + static_cast<size_t>(component);
  for (unsigned long i = 0; i < count; ++i, p += bpp) *p = samples[i];
  return 0;
}

int Lura_Decomp_Write(const uint8_t *samples, int16_t component, unsigned long row, unsigned long column,
                      unsigned long count, void *target)
{
  return Lw_Decomp_Write(samples, component, row, column, count, target);
}

// ---------------------------------------------------------------------------
// The image reader's group

int32_t LwMemOpen(const char *path)
{
  if (path == nullptr || gIITLoadBuffer == nullptr) return 0;
  FILE *f = fopen(sys_HostPath(path).c_str(), "rb");
  if (f == nullptr) return 0;
  long length = -1;
  if (fseek(f, 0, SEEK_END) == 0) length = ftell(f);
  // A length of -1 stands for a failed seek or ftell. The size limit keeps the start address
  // computed below inside the load buffer.
  if (length < 0 || length > gIITLoadBufferSize || fseek(f, 0, SEEK_SET) != 0) {
    fclose(f);
    return 0;
  }
  // A 300-byte file in a 1000-byte buffer starts at byte 700. The decoder reads from there, so
  // this tail must not be overwritten until LwMemClose.
  uint8_t *at = gIITLoadBuffer + (gIITLoadBufferSize - length);
  size_t got = fread(at, 1, static_cast<size_t>(length), f);
  fclose(f);
  if (got != static_cast<size_t>(length)) return 0;
  gDecompMemInput.length = static_cast<uint32_t>(length);
  gDecompMemInput.data = at;
  iit_SetWarnSource(path);
  return jp2_StartDecoder(&gLwHandle, Lw_Malloc, Lw_Free, Lw_Decomp_MemRead, &gDecompMemInput);
}

int32_t LwMemClose(void)
{
  iit_SetWarnSource(nullptr);
  return jp2_EndDecoder(&gLwHandle);
}

int32_t LwFileOpen(const char *path)
{
  LwFileClose();
  if (path == nullptr) return 0;
  gDecompInput = fopen(sys_HostPath(path).c_str(), "rb");
  if (gDecompInput == nullptr) return 0;
  iit_SetWarnSource(path);
  if (!jp2_StartDecoder(&gLwHandle, Lw_Malloc, Lw_Free, Lw_Decomp_Read, gDecompInput)) {
    // The failed start has already ended its decoder, so this closes the stream and clears the
    // warning source.
    LwFileClose();
    return 0;
  }
  return 1;
}

int32_t LwFileClose(void)
{
  iit_SetWarnSource(nullptr);
  // The decoder goes first because its read callback uses the stream closed below.
  jp2_EndDecoder(&gLwHandle);
  if (gDecompInput != nullptr) {
    fclose(gDecompInput);
    gDecompInput = nullptr;
  }
  return 0;
}

int32_t LwGetInfo(LwImageInfo *info)
{
  if (gLwHandle == nullptr || info == nullptr) return 0;
  bool ok = jp2_Get(gLwHandle, JP2_PROP_WIDTH, &info->width) && jp2_Get(gLwHandle, JP2_PROP_HEIGHT, &info->height) &&
            jp2_Get(gLwHandle, JP2_PROP_COMPONENTS, &info->components) &&
            jp2_Get(gLwHandle, JP2_PROP_BITS, &info->bitsPerSample) &&
            jp2_Get(gLwHandle, JP2_PROP_NOT_PLAIN, &info->flag) &&
            jp2_Get(gLwHandle, JP2_PROP_COLOUR_SPACE, &info->colourSpace) &&
            jp2_Get(gLwHandle, JP2_PROP_TILE_COUNT, &info->tileCount);
  // The decoder reports 0 tiles for an untiled image; presenting it as one full-size tile spares
  // callers a special case.
  if (ok && info->tileCount == 0) {
    info->tileCount = 1;
    info->tileWidth = info->width;
    info->tileHeight = info->height;
  } else if (ok) {
    jp2_Get(gLwHandle, JP2_PROP_TILE_WIDTH, &info->tileWidth);
    ok = jp2_Get(gLwHandle, JP2_PROP_TILE_HEIGHT, &info->tileHeight);
  }
  if (!ok) jp2_EndDecoder(&gLwHandle);
  return ok ? 1 : 0;
}

int32_t LwCompatible(LwImageInfo *info)
{
  // Samples of 16 bits are turned down here, although the decoder can deliver them as 8 bits, and
  // so is every colour space but grey and sRGB.
  return info != nullptr && info->bitsPerSample == 8 && info->flag != 1 &&
                 (info->colourSpace == JP2_COLOUR_GREY || info->colourSpace == JP2_COLOUR_SRGB)
             ? 1
             : 0;
}

int32_t LwDecompress(itlImage *image, const itlRect *region, int32_t factor)
{
  if (gLwHandle == nullptr) return 0;
  if (image == nullptr || region == nullptr) {
    jp2_EndDecoder(&gLwHandle);
    return 0;
  }
  // The target lives only for this call, so the output is set again for each rectangle.
  Jp2OutputTarget target = {image->width, image->height, image->bytesPerPixel, image->pixels};
  // Right and bottom are exclusive: x 60 with width 70 passes 60 and 130, decoding columns 60 to
  // 129. After success the decoder stays open for further rectangles.
  bool ok = jp2_SetOutput(gLwHandle, &target, Lw_Decomp_Write) &&
            JP2_Decompress_SetProp(gLwHandle, JP2_PROP_REDUCTION, factor) == 0 &&
            JP2_Decompress_Region(gLwHandle, region->x, long{region->x} + region->width, region->y,
                                  long{region->y} + region->height) == 0;
  if (!ok) jp2_EndDecoder(&gLwHandle);
  return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The terrain library's group

int Jp2_DecodeImage(const uint8_t *data, uint32_t length, int32_t *width, int32_t *height)
{
  if (width == nullptr || height == nullptr) return 0;
  // Only the pointer is kept, so the caller's data must stay valid until Jp2_GetImage returns.
  gLuraDecompInput.length = length;
  gLuraDecompInput.data = data;
  if (!jp2_StartDecoder(&gLuraDecompHandle, Lura_Malloc, Lura_Free, Lura_Decomp_Read, &gLuraDecompInput)) return 0;
  // The full-size dimensions stay in the output global, where Jp2_GetImage later reduces them.
  if (!jp2_Get(gLuraDecompHandle, JP2_PROP_COMPONENTS, &gLuraDecompOutput.bytesPerPixel) ||
      !jp2_Get(gLuraDecompHandle, JP2_PROP_HEIGHT, &gLuraDecompOutput.height) ||
      !jp2_Get(gLuraDecompHandle, JP2_PROP_WIDTH, &gLuraDecompOutput.width)) {
    jp2_EndDecoder(&gLuraDecompHandle);
    return 0;
  }
  *width = gLuraDecompOutput.width;
  *height = gLuraDecompOutput.height;
  return 1;
}

int Jp2_GetImage(uint8_t *pixels, int32_t factor)
{
  if (gLuraDecompHandle == nullptr) return 0;
  gLuraDecompOutput.pixels = pixels;
  bool ok = pixels != nullptr && factor >= 1;
  // Nothing sets a reduction between the start and this point, so factor 1 needs no call.
  if (ok && factor != 1) ok = JP2_Decompress_SetProp(gLuraDecompHandle, JP2_PROP_REDUCTION, factor) == 0;
  if (ok) {
    // Rows are packed at the reduced width.
    gLuraDecompOutput.width = (gLuraDecompOutput.width + factor - 1) / factor;
    // Rounds up as the decoder does: 190 rows at factor 4 give 193 / 4 = 48. Rounding down to 47
    // would make the write callback refuse the last row.
    gLuraDecompOutput.height = (gLuraDecompOutput.height + factor - 1) / factor;
    ok = jp2_SetOutput(gLuraDecompHandle, &gLuraDecompOutput, Lura_Decomp_Write) &&
         JP2_Decompress_Image(gLuraDecompHandle) == 0;
  }
  // Ended on success too, so each Jp2_GetImage needs its own Jp2_DecodeImage; a second call finds
  // no handle and returns 0.
  jp2_EndDecoder(&gLuraDecompHandle);
  return ok ? 1 : 0;
}
