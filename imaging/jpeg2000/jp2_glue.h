// JPEG 2000 images for the system, over the decoder of jp2_decoder.h, in two
// independent groups, each with one open decoder in its globals:
//
// - the image reader's (Lw): a file read whole into the end of the toolkit's
//   load buffer, its properties, whether the system can show it, and
//   rectangles decoded at a reduced resolution into an interleaved 8-bit
//   itlImage. Callers hold ut_LockIIT.
//     LwImageInfo info;
//     if (LwMemOpen(path) && LwGetInfo(&info) && LwCompatible(&info)) {
//       LwDecompress(&image, &region, factor);   // image sized to region
//       LwMemClose();
//     }
// - the terrain library's (Jp2_): a stream already in memory decoded whole.
//     int32_t w, h;
//     if (Jp2_DecodeImage(data, length, &w, &h)) Jp2_GetImage(texture, factor);
//
// Every routine returns 1 on success and 0 on failure, except the close
// routines. A failing decoder call ends the group's decoder, so a caller
// closes only after success.
#pragma once

#include <cstdint>
#include <cstdio>

#include "imaging/transform/itl_image.h"
#include "imaging/jpeg2000/jp2_decoder.h"

struct Jp2MemInput {
  uint32_t length;
  const uint8_t *data;
};

// Where the write callback stores samples: component k of column c of row r
// at pixels + (r x width + c) x bytesPerPixel + k.
struct Jp2OutputTarget {
  int32_t width;
  int32_t height;
  int32_t bytesPerPixel;
  uint8_t *pixels;
};

// The image reader's group. An untiled image is one tile of its own size.
struct LwImageInfo {
  int32_t width;
  int32_t height;
  int32_t components;
  int32_t bitsPerSample;
  int32_t flag;         // an image with 1 here is not shown
  int32_t colourSpace;  // 10 greyscale, 20 sRGB, 30 sYCC, others
  int32_t tileCount;    // 1 for an untiled image
  int32_t tileWidth;    // the image's own size for an untiled image
  int32_t tileHeight;
};

extern JP2_Decomp_Handle gLwHandle;
extern Jp2MemInput gDecompMemInput;
extern FILE *gDecompInput;

// Reads the file into the last bytes of gIITLoadBuffer and starts a decoder
// on it; 0 when it cannot be opened, measured or read, or is larger than
// the load buffer.
int32_t LwMemOpen(const char *path);
// Ends the decoder when one is open: the end call's result, or 0.
int32_t LwMemClose(void);
// Starts a decoder reading the file through gDecompInput.
int32_t LwFileOpen(const char *path);
// Ends the decoder when one is open and closes gDecompInput when set; 0.
int32_t LwFileClose(void);
int32_t LwGetInfo(LwImageInfo *info);
// 1 for 8-bit grey or sRGB images with plain samples.
int32_t LwCompatible(LwImageInfo *info);
// Decodes region (coordinates in the image reduced by factor, 1, 2, 4, ...)
// into image, whose width and height are the region's and whose bytes per
// pixel are the component count.
int32_t LwDecompress(itlImage *image, const itlRect *region, int32_t factor);

void *Lw_Malloc(size_t size, intptr_t param);
int Lw_Free(void *block, intptr_t param);
// Reads from a Jp2MemInput. A read past the end delivers the bytes there
// are and zero-fills the rest of the buffer; at or past the end, 0.
long Lw_Decomp_MemRead(uint8_t *buffer, unsigned long offset, long length, void *input);
// Reads from a FILE: the count read, 0 when the seek fails.
long Lw_Decomp_Read(uint8_t *buffer, unsigned long offset, long length, void *stream);
// Stores samples into a Jp2OutputTarget: 0, or -3 without a target or for
// samples that fall outside it.
int Lw_Decomp_Write(const uint8_t *samples, int16_t component, unsigned long row, unsigned long column,
                    unsigned long count, void *target);

// The terrain library's group.
extern JP2_Decomp_Handle gLuraDecompHandle;
extern Jp2MemInput gLuraDecompInput;
extern Jp2OutputTarget gLuraDecompOutput;

// Starts a decoder on the stream and gives its width and height.
int Jp2_DecodeImage(const uint8_t *data, uint32_t length, int32_t *width, int32_t *height);
// Decodes the whole image divided by factor into pixels (rows packed at the
// reduced width, components interleaved) and always ends the decoder.
int Jp2_GetImage(uint8_t *pixels, int32_t factor);

void *Lura_Malloc(size_t size, intptr_t param);
int Lura_Free(void *block, intptr_t param);
// The same reading and storing as the image reader's group.
long Lura_Decomp_Read(uint8_t *buffer, unsigned long offset, long length, void *input);
int Lura_Decomp_Write(const uint8_t *samples, int16_t component, unsigned long row, unsigned long column,
                      unsigned long count, void *target);
