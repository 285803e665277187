// The image record and the rectangle of the image transform library
// (imaging/transform/itl_image.h), kept here so that the layers below the
// imaging code can hand an image to it without including it.
#pragma once

#include <cstdint>

// Rows top to bottom without gaps, each width x bytesPerPixel bytes. RGB565
// words are in the machine's byte order (red in bits 11-15, blue in 0-4);
// 24-bit pixels are the bytes red, green, blue. The record owns its pixels
// only when itlAllocateImage filled it.
struct itlImage {
  uint8_t *pixels;
  int32_t width;
  int32_t height;
  int32_t bytesPerPixel;
  int32_t size;
};

// x, y from the image's top-left corner, y downwards; a width or height
// below 1 is empty.
struct itlRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};
