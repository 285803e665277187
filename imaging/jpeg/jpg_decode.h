// The one decoding routine behind every group of the JPEG glue, with the
// group's settings as parameters (internal to the imaging module).
#pragma once

#include "imaging/jpeg/jpg_glue.h"

// What a decoder compares before it decodes.
enum JpgCheck {
  JPG_CHECK_EXACT,        // width, height, components; output >= w x h x c
  JPG_CHECK_COMPONENTS,   // components only
  JPG_CHECK_DESC_SIZE,    // components; output >= desc w x desc h x c
  JPG_CHECK_STREAM_SIZE,  // components; output >= stream w x h x c
  JPG_CHECK_TILE,         // width, height, components; output >= w x h x c
};

// How the scale is chosen.
enum JpgScale {
  JPG_SCALE_FULL,        // 1/1
  JPG_SCALE_REQUEST,     // num/den
  JPG_SCALE_DESC_WIDTH,  // desc width / stream width
};

struct JpgSettings {
  JpgCheck check;
  JpgScale scale;
  bool blockSmoothing;
  bool noDithering;
};

// Decodes the file at path (through gJpgFileStream) or, with a null path,
// desc->data; 1 on success, 0 on failure.
int jpg_Decode(const char *path, JpegImageDesc *desc, const JpgSettings *settings, int num, int den);

// Reads the header of the file at path or, with a null path, of desc->data
// into desc's width, height and components; 1 when read, else 0.
int jpg_ReadInfo(const char *path, JpegImageDesc *desc);
