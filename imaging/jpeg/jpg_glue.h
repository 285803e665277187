// JPEG decoding: files and memory streams decoded, optionally scaled down,
// into a caller's byte buffer, and a stream's size read without decoding.
//
// Three groups of the same routines, each with its own decoding settings:
// the image reader's (the JPEG region reader, the 3D texture loader), the
// terrain library's (textures embedded in terrain tiles) and the tiled-JPEG
// decoder's (one tile at a time). Every routine returns 1 on success and 0 on
// failure. A stream libjpeg cannot decode (a corrupt marker or table, an
// empty file) gives 0; it never stops the program.
//
// Output: rows top to bottom, output width x components bytes each, no gap,
// the components interleaved (R, G, B for colour, one byte for grey). The
// output size is the stream's size divided by the scale chosen, rounded up;
// a requested num/den becomes the largest of 1/1, 1/2, 1/4 and 1/8 that is
// not below it (a request for 300/1024 gives 1/2), never an enlargement.
//
// Use:
//   JpegImageDesc d = {};
//   if (JpegGetFileInfo(path, &d)) {
//     d.output = buffer; d.outputSize = capacity;
//     JpegFileDecompress(path, &d);
//   }
#pragma once

#include <cstdint>
#include <cstdio>

struct JpegImageDesc {
  int32_t width;        // expected or requested; the info routines write the stream's
  int32_t height;       // likewise
  int32_t components;   // 1 grey, 3 colour; the info routines write the stream's
  int32_t unused;       // read and written by no routine
  const uint8_t *data;  // the stream in memory (memory routines)
  uint32_t dataLength;  // its length in bytes
  uint8_t *output;      // the caller's output buffer
  uint32_t outputSize;  // its capacity in bytes
};

// The stream of the file routines while one runs, null otherwise.
extern FILE *gJpgFileStream;

// Closes gJpgFileStream when it is open and clears it; 0, or fclose's result.
int CloseJPGFile(void);

// Image reader's group: fast integer DCT, fancy upsampling, block smoothing.
// Decodes at 1/1 when width, height and components equal the descriptor and
// the output holds width x height x components bytes.
int JpegFileDecompress(const char *path, JpegImageDesc *desc);
// Decodes at num/den when the components equal the descriptor's and the
// scaled output fits in the output size.
int JpegFileDecompressScale(const char *path, JpegImageDesc *desc, int num, int den);
// A rectangle of a file's picture scaled by 1/denominator (1, 2, 4 or 8),
// in pixels of the scaled picture.
struct JpegRegion {
  int32_t denominator;
  int32_t x, y, width, height;
};
// Decodes only `region` of the file, with the settings of
// JpegFileDecompress, into desc->output (rows of region width x components
// bytes). The rows below the region are never decoded and the rows above
// it pass one at a time through a scratch row, so the output needs the
// region plus one scaled row of the whole picture. The components must
// equal desc's. A picture far larger than the output is read this way.
int JpegFileDecompressRegion(const char *path, JpegImageDesc *desc, const JpegRegion *region);
// Writes the stream's width, height and components into desc: 1 when the
// header was read, 0 when the file cannot be opened or holds no header.
int JpegGetFileInfo(const char *path, JpegImageDesc *desc);
// As JpegFileDecompress on desc->data.
int JpegMemDecompress(JpegImageDesc *desc);
// At num/den, with the checks of JpegFileDecompress.
int JpegMemDecompressScale(JpegImageDesc *desc, int num, int den);
// As JpegGetFileInfo on desc->data.
int JpegMemGetInfo(JpegImageDesc *desc);

// Terrain group: decodes desc->data at desc width / stream width (a square
// texture of the wanted side from a larger stream), no dithering; the
// components must equal desc's and the output hold the scaled image.
int JpegDecompress(JpegImageDesc *desc);
// As JpegMemGetInfo.
int JpegGetInfo(JpegImageDesc *desc);

// Tiled-JPEG group: no block smoothing, no dithering. Decodes desc->data at
// num/den when the components equal desc's and the output holds the stream
// at full size.
int TJpegDecompressScale(JpegImageDesc *desc, int num, int den);
// As TJpegDecompressScale, and only when the stream's width and height
// also equal desc's: a tile checked against its directory entry and
// decoded in one reading of its header.
int TJpegDecompressTile(JpegImageDesc *desc, int num, int den);
// At 1/1 with the checks of JpegFileDecompress.
int TJpegDecompress(JpegImageDesc *desc);
// As JpegMemGetInfo.
int TJpegGetInfo(JpegImageDesc *desc);
