// The JPEG glue's one decoding routine: the error manager that brings a
// fatal libjpeg error back here, the memory source, the checks and the
// scan-line loop shared by every group.
#include "imaging/jpeg/jpg_decode.h"

#include "imaging/toolkit/iit_libwarn.h"
#include "kernel/devices/sys_path.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

FILE *gJpgFileStream = nullptr;

int CloseJPGFile(void)
{
  int result = 0;
  if (gJpgFileStream != nullptr) {
    result = fclose(gJpgFileStream);
    gJpgFileStream = nullptr;
  }
  return result;
}

namespace {

// libjpeg's standard manager, whose fatal exit jumps back to the routine
// that started the decoding instead of ending the program: a corrupt photo
// on the card fails its own read and nothing else. Its messages (warnings
// of a damaged stream, the fatal error) go to the log once per file.
struct JpgErrorMgr {
  jpeg_error_mgr pub;
  jmp_buf back;
  const char *path;  // null for a stream in memory
};

void jpg_OutputMessage(j_common_ptr cinfo)
{
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  iit_LibraryWarning("jpeg", reinterpret_cast<JpgErrorMgr *>(cinfo->err)->path, text);
}

void jpg_ErrorExit(j_common_ptr cinfo)
{
  (*cinfo->err->output_message)(cinfo);
  longjmp(reinterpret_cast<JpgErrorMgr *>(cinfo->err)->back, 1);
}

void jpg_SetErrorMgr(jpeg_decompress_struct *cinfo, JpgErrorMgr *err, const char *path)
{
  cinfo->err = jpeg_std_error(&err->pub);
  err->pub.error_exit = jpg_ErrorExit;
  err->pub.output_message = jpg_OutputMessage;
  err->path = path;
}

// A stream in memory. When libjpeg wants more than there is, it gets an
// end-of-image marker, so a stream that stops early ends there with the rows
// decoded so far.
struct JpgMemSource {
  jpeg_source_mgr pub;
  const JOCTET *data;
  JOCTET eoi[2];
  size_t length;
};

void jpg_MemInit(j_decompress_ptr) {}

void jpg_MemTerm(j_decompress_ptr) {}

boolean jpg_MemFill(j_decompress_ptr cinfo)
{
  auto *src = reinterpret_cast<JpgMemSource *>(cinfo->src);
  src->eoi[0] = 0xFF;
  src->eoi[1] = JPEG_EOI;
  src->pub.next_input_byte = src->eoi;
  src->pub.bytes_in_buffer = 2;
  return TRUE;
}

void jpg_MemSkip(j_decompress_ptr cinfo, long count)
{
  if (count <= 0) return;
  jpeg_source_mgr *src = cinfo->src;
  size_t n = static_cast<size_t>(count);
  if (n > src->bytes_in_buffer) n = src->bytes_in_buffer;
  src->next_input_byte += n;
  src->bytes_in_buffer -= n;
}

void jpg_MemAttach(j_decompress_ptr cinfo, JpgMemSource *src, const JpegImageDesc *desc)
{
  src->pub.init_source = jpg_MemInit;
  src->pub.fill_input_buffer = jpg_MemFill;
  src->pub.skip_input_data = jpg_MemSkip;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = jpg_MemTerm;
  src->data = desc->data;
  src->length = desc->dataLength;
  src->pub.next_input_byte = src->data;
  src->pub.bytes_in_buffer = src->length;
  cinfo->src = &src->pub;
}

// The denominator libjpeg's 6b scaling picks for num/den: the largest
// reduction of 1/1, 1/2, 1/4, 1/8 whose result is not smaller than asked.
unsigned jpg_Denominator(int64_t num, int64_t den)
{
  if (num * 8 <= den) return 8;
  if (num * 4 <= den) return 4;
  if (num * 2 <= den) return 2;
  return 1;
}

bool jpg_Checked(const jpeg_decompress_struct *cinfo, const JpegImageDesc *desc, JpgCheck check)
{
  if (cinfo->num_components != desc->components) return false;
  uint64_t c = static_cast<uint64_t>(cinfo->num_components);
  switch (check) {
  case JPG_CHECK_EXACT:
    return cinfo->image_width == static_cast<JDIMENSION>(desc->width) &&
           cinfo->image_height == static_cast<JDIMENSION>(desc->height) &&
           desc->outputSize >= uint64_t{cinfo->image_width} * cinfo->image_height * c;
  case JPG_CHECK_COMPONENTS: return true;
  case JPG_CHECK_DESC_SIZE:
    return desc->width >= 0 && desc->height >= 0 &&
           desc->outputSize >= static_cast<uint64_t>(desc->width) * static_cast<uint64_t>(desc->height) * c;
  case JPG_CHECK_STREAM_SIZE: return desc->outputSize >= uint64_t{cinfo->image_width} * cinfo->image_height * c;
  case JPG_CHECK_TILE:
    return cinfo->image_width == static_cast<JDIMENSION>(desc->width) &&
           cinfo->image_height == static_cast<JDIMENSION>(desc->height) &&
           desc->outputSize >= uint64_t{cinfo->image_width} * cinfo->image_height * c;
  }
  return false;
}

// Everything that may end in a fatal libjpeg error, under its jump point;
// with no settings only the header is read into desc. Nothing here needs
// undoing when the jump comes back: the caller destroys the decompressor
// and closes the file either way.
int jpg_Run(j_decompress_ptr cinfo, JpgErrorMgr *err, JpgMemSource *mem, JpegImageDesc *desc,
            const JpgSettings *settings, int num, int den)
{
  if (setjmp(err->back) != 0) return 0;
  jpeg_create_decompress(cinfo);
  if (mem == nullptr)
    jpeg_stdio_src(cinfo, gJpgFileStream);
  else
    jpg_MemAttach(cinfo, mem, desc);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return 0;
  if (settings == nullptr) {
    desc->width = static_cast<int32_t>(cinfo->image_width);
    desc->height = static_cast<int32_t>(cinfo->image_height);
    desc->components = cinfo->num_components;
    return 1;
  }
  if (!jpg_Checked(cinfo, desc, settings->check)) return 0;

  cinfo->scale_num = 1;
  switch (settings->scale) {
  case JPG_SCALE_FULL: cinfo->scale_denom = 1; break;
  case JPG_SCALE_REQUEST: cinfo->scale_denom = jpg_Denominator(num, den); break;
  case JPG_SCALE_DESC_WIDTH: cinfo->scale_denom = jpg_Denominator(desc->width, cinfo->image_width); break;
  }
  cinfo->dct_method = JDCT_IFAST;
  cinfo->do_fancy_upsampling = TRUE;
  cinfo->do_block_smoothing = settings->blockSmoothing ? TRUE : FALSE;
  if (settings->noDithering) cinfo->dither_mode = JDITHER_NONE;

  // Whatever the checks above compared, the scaled output must fit.
  jpeg_calc_output_dimensions(cinfo);
  const size_t stride = size_t{cinfo->output_width} * static_cast<size_t>(cinfo->output_components);
  if (uint64_t{stride} * cinfo->output_height > desc->outputSize) return 0;

  jpeg_start_decompress(cinfo);
  // Rows go straight into the output, as many a call as libjpeg has ready:
  // a call for one row at a time costs a pass through its controllers for
  // every row.
  constexpr JDIMENSION kRowsPerCall = 16;
  while (cinfo->output_scanline < cinfo->output_height) {
    const JDIMENSION first = cinfo->output_scanline;
    JDIMENSION n = cinfo->output_height - first;
    if (n > kRowsPerCall) n = kRowsPerCall;
    JSAMPROW rows[kRowsPerCall];
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = desc->output + size_t{first + i} * stride;
    if (jpeg_read_scanlines(cinfo, rows, n) == 0) return 0;
  }
  jpeg_finish_decompress(cinfo);
  return 1;
}

// The rows of a region of the file decoded at 1/denominator, under the
// jump point: rows above the region go one at a time through the scratch
// row behind it, the rows below it are never decoded.
int jpg_RunRegion(j_decompress_ptr cinfo, JpgErrorMgr *err, JpegImageDesc *desc, const JpegRegion *region)
{
  if (setjmp(err->back) != 0) return 0;
  jpeg_create_decompress(cinfo);
  jpeg_stdio_src(cinfo, gJpgFileStream);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return 0;
  if (cinfo->num_components != desc->components) return 0;
  cinfo->scale_num = 1;
  cinfo->scale_denom = static_cast<unsigned>(region->denominator);
  cinfo->dct_method = JDCT_IFAST;
  cinfo->do_fancy_upsampling = TRUE;
  cinfo->do_block_smoothing = TRUE;
  jpeg_calc_output_dimensions(cinfo);
  if (region->x < 0 || region->y < 0 || region->width < 1 || region->height < 1 ||
      uint64_t(region->x) + uint64_t(region->width) > cinfo->output_width ||
      uint64_t(region->y) + uint64_t(region->height) > cinfo->output_height)
    return 0;
  const size_t c = static_cast<size_t>(cinfo->output_components);
  const size_t rowBytes = size_t{cinfo->output_width} * c;
  const size_t keptBytes = static_cast<size_t>(region->width) * c;
  const uint64_t regionBytes = uint64_t{keptBytes} * static_cast<uint64_t>(region->height);
  if (regionBytes + rowBytes > desc->outputSize) return 0;
  JSAMPROW scratch = desc->output + regionBytes;

  jpeg_start_decompress(cinfo);
  const JDIMENSION top = static_cast<JDIMENSION>(region->y);
  const JDIMENSION end = top + static_cast<JDIMENSION>(region->height);
  while (cinfo->output_scanline < end) {
    const JDIMENSION line = cinfo->output_scanline;
    if (jpeg_read_scanlines(cinfo, &scratch, 1) != 1) return 0;
    if (line < top) continue;
    std::memcpy(desc->output + size_t{line - top} * keptBytes, scratch + static_cast<size_t>(region->x) * c, keptBytes);
  }
  // The rest of the picture is not wanted.
  jpeg_abort_decompress(cinfo);
  return 1;
}

int jpg_Session(const char *path, JpegImageDesc *desc, const JpgSettings *settings, int num, int den)
{
  if (desc == nullptr) return 0;
  if (path == nullptr && desc->data == nullptr) return 0;
  if (settings != nullptr && desc->output == nullptr) return 0;

  jpeg_decompress_struct cinfo{};
  JpgErrorMgr err{};
  jpg_SetErrorMgr(&cinfo, &err, path);
  JpgMemSource mem{};

  if (path != nullptr) {
    gJpgFileStream = fopen(sys_HostPath(path).c_str(), "rb");
    if (gJpgFileStream == nullptr) return 0;
  }
  int result = jpg_Run(&cinfo, &err, path != nullptr ? nullptr : &mem, desc, settings, num, den);
  jpeg_destroy_decompress(&cinfo);
  if (path != nullptr) CloseJPGFile();
  return result;
}

}  // namespace

int jpg_Decode(const char *path, JpegImageDesc *desc, const JpgSettings *settings, int num, int den)
{
  if (settings == nullptr) return 0;
  return jpg_Session(path, desc, settings, num, den);
}

int JpegFileDecompressRegion(const char *path, JpegImageDesc *desc, const JpegRegion *region)
{
  if (path == nullptr || desc == nullptr || desc->output == nullptr || region == nullptr) return 0;
  const int d = region->denominator;
  if (d != 1 && d != 2 && d != 4 && d != 8) return 0;
  jpeg_decompress_struct cinfo{};
  JpgErrorMgr err{};
  jpg_SetErrorMgr(&cinfo, &err, path);
  gJpgFileStream = fopen(sys_HostPath(path).c_str(), "rb");
  if (gJpgFileStream == nullptr) return 0;
  int result = jpg_RunRegion(&cinfo, &err, desc, region);
  jpeg_destroy_decompress(&cinfo);
  CloseJPGFile();
  return result;
}

int jpg_ReadInfo(const char *path, JpegImageDesc *desc) { return jpg_Session(path, desc, nullptr, 0, 0); }
