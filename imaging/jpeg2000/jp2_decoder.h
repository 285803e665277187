// The JPEG 2000 decoder: a JPEG 2000 file or bare codestream, delivered by
// the caller's read callback, is opened, its properties read, and the whole
// image or a region of it decoded at a reduced resolution; the decoded
// 8-bit samples go out through the caller's write callback, row by row.
//
// Every call returns 0 on success and a negative JP2_ERR_ code on failure.
// A failed start may still leave a handle, which JP2_Decompress_End releases.
//
// Use:
//   JP2_Decomp_Handle h = nullptr;
//   if (JP2_Decompress_Start(&h, alloc, 0, release, 0, read, &input) == 0) {
//     JP2_Property_Value w = 0;
//     JP2_Decompress_GetProp(h, JP2_PROP_WIDTH, &w, 0, 0);
//     JP2_Decompress_SetProp(h, JP2_PROP_WRITE_PARAM, (JP2_Property_Value)&target);
//     JP2_Decompress_SetProp(h, JP2_PROP_WRITE, (JP2_Property_Value)write);
//     JP2_Decompress_SetProp(h, JP2_PROP_REDUCTION, 2);
//     JP2_Decompress_Region(h, 0, 64, 0, 32);
//   }
//   if (h) JP2_Decompress_End(h);
#pragma once

#include <cstddef>
#include <cstdint>

typedef struct Jp2Decoder *JP2_Decomp_Handle;
typedef intptr_t JP2_Property_Value;

// Returns a block of size bytes or null.
typedef void *(*JP2_Alloc_Func)(size_t size, intptr_t param);
// Releases a block; returns 0.
typedef int (*JP2_Free_Func)(void *block, intptr_t param);
// Copies up to length bytes of the data from byte offset into buffer and
// returns the count delivered, 0 at or past the end.
typedef long (*JP2_Read_Func)(uint8_t *buffer, unsigned long offset, long length, void *param);
// Receives count consecutive samples of one component of one row, the first
// at column; row and column count from the region's top-left corner in the
// reduced image. Returns 0 to go on, anything else to stop the decoding.
typedef int (*JP2_Write_Func)(const uint8_t *samples, int16_t component, unsigned long row, unsigned long column,
                              unsigned long count, void *param);

enum JP2_Property {
  JP2_PROP_WIDTH = 1,
  JP2_PROP_HEIGHT = 2,
  JP2_PROP_COMPONENTS = 3,
  JP2_PROP_BITS = 4,       // bits per sample of the component asked for
  JP2_PROP_NOT_PLAIN = 5,  // 1: the samples are not plain (see jp2_decoder.cpp)
  JP2_PROP_TILE_WIDTH = 6,
  JP2_PROP_TILE_HEIGHT = 7,
  JP2_PROP_TILE_COUNT = 8,     // 0 for an untiled image
  JP2_PROP_COLOUR_SPACE = 20,  // JP2_COLOUR_ values
  JP2_PROP_REDUCTION = 23,     // set: 1, 2, 4, ... the image divided by it
  JP2_PROP_WRITE = 50,         // set: the JP2_Write_Func
  JP2_PROP_WRITE_PARAM = 51,   // set: its parameter
};

enum JP2_Colour_Space {
  JP2_COLOUR_OTHER = 0,
  JP2_COLOUR_GREY = 10,
  JP2_COLOUR_SRGB = 20,
  JP2_COLOUR_SYCC = 30,
  JP2_COLOUR_EYCC = 40,
  JP2_COLOUR_CMYK = 50,
};

enum JP2_Error {
  JP2_ERR_ARGUMENT = -1,  // a null handle or callback, a value out of range
  JP2_ERR_MEMORY = -2,    // the alloc callback gave nothing
  JP2_ERR_FORMAT = -3,    // neither a JPEG 2000 file nor a codestream
  JP2_ERR_HEADER = -4,    // the headers cannot be read, or declare more tiles or layers than a photo has
  JP2_ERR_DECODE = -5,    // the image data cannot be decoded
  JP2_ERR_WRITE = -6,     // the write callback stopped the decoding
  JP2_ERR_PROPERTY = -7,  // an unknown property
};

int JP2_Decompress_Start(JP2_Decomp_Handle *handle, JP2_Alloc_Func alloc, intptr_t allocParam, JP2_Free_Func release,
                         intptr_t freeParam, JP2_Read_Func read, void *readParam);
// tile and component: 0 for the image's values (component selects the
// component of JP2_PROP_BITS).
int JP2_Decompress_GetProp(JP2_Decomp_Handle handle, int property, JP2_Property_Value *value, int tile, int component);
int JP2_Decompress_SetProp(JP2_Decomp_Handle handle, int property, JP2_Property_Value value);
// Decodes columns left to right - 1 and rows top to bottom - 1 of the
// reduced image.
int JP2_Decompress_Region(JP2_Decomp_Handle handle, long left, long right, long top, long bottom);
// Decodes the whole reduced image.
int JP2_Decompress_Image(JP2_Decomp_Handle handle);
int JP2_Decompress_End(JP2_Decomp_Handle handle);
