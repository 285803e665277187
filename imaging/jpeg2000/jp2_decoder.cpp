// The JPEG 2000 decoder over OpenJPEG. The data reach OpenJPEG through a
// stream whose read, skip and seek go to the caller's read callback at a
// running offset. The start reads the headers once for the properties; each
// decoding opens a fresh codec on the same data, so regions and reductions
// can follow each other in any order on one handle. The handle and the
// row buffer come from the caller's alloc callback; OpenJPEG's own working
// memory comes from the heap.
#include "imaging/jpeg2000/jp2_decoder.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include <openjpeg.h>

#include "imaging/toolkit/iit_libwarn.h"

struct Jp2Decoder {
  JP2_Alloc_Func alloc;
  intptr_t allocParam;
  JP2_Free_Func release;
  intptr_t freeParam;
  JP2_Read_Func read;
  void *readParam;
  uint64_t length;  // of the data, found by probing the read callback
  OPJ_CODEC_FORMAT format;

  // The properties, read at the start.
  int32_t x0, y0, width, height, components, bits;
  int32_t notPlain;
  int32_t tileWidth, tileHeight, tileCount;
  int32_t colourSpace;
  uint32_t resolutions;  // the fewest of any component

  uint32_t level;  // log2 of the reduction factor
  JP2_Write_Func write;
  void *writeParam;
};

namespace {

constexpr OPJ_SIZE_T kStreamChunk = 64 * 1024;

// OpenJPEG sets up a record of every tile and of every component of each
// tile while it reads the main header, and walks every quality layer of
// every tile while it decodes, before anything can be refused: a header of a
// few bytes may declare 65,535 tiles of thousands of components, or tens of
// thousands of layers, and cost seconds and hundreds of megabytes at every
// open. A photo of the card never needs so many (a 64-megapixel photo in
// 128 x 128 tiles has 4,096 tiles; encoders write a few dozen layers at
// most); the counts of the main header are checked before OpenJPEG sees it.
constexpr uint64_t kMostTiles = 4096;
constexpr uint64_t kMostTileComponents = 16384;
constexpr uint64_t kMostLayers = 1024;
constexpr uint64_t kMostTileLayers = 65536;

// OpenJPEG's view of the caller's data: a position over the read callback.
struct Jp2Stream {
  Jp2Decoder *dec;
  uint64_t offset;
};

OPJ_SIZE_T jp2_StreamRead(void *buffer, OPJ_SIZE_T count, void *user)
{
  auto *s = static_cast<Jp2Stream *>(user);
  if (count > static_cast<OPJ_SIZE_T>(LONG_MAX)) count = static_cast<OPJ_SIZE_T>(LONG_MAX);
  if (s->offset >= s->dec->length || s->offset > ULONG_MAX) return static_cast<OPJ_SIZE_T>(-1);
  long got = s->dec->read(static_cast<uint8_t *>(buffer), static_cast<unsigned long>(s->offset),
                          static_cast<long>(count), s->dec->readParam);
  if (got <= 0) return static_cast<OPJ_SIZE_T>(-1);
  s->offset += static_cast<uint64_t>(got);
  return static_cast<OPJ_SIZE_T>(got);
}

OPJ_OFF_T jp2_StreamSkip(OPJ_OFF_T count, void *user)
{
  auto *s = static_cast<Jp2Stream *>(user);
  if (count < 0) {
    if (static_cast<uint64_t>(-count) > s->offset) return -1;
    s->offset -= static_cast<uint64_t>(-count);
    return count;
  }
  uint64_t left = s->dec->length - s->offset;
  uint64_t n = static_cast<uint64_t>(count) < left ? static_cast<uint64_t>(count) : left;
  if (n == 0 && count > 0) return -1;
  s->offset += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL jp2_StreamSeek(OPJ_OFF_T position, void *user)
{
  auto *s = static_cast<Jp2Stream *>(user);
  if (position < 0 || static_cast<uint64_t>(position) > s->dec->length) return OPJ_FALSE;
  s->offset = static_cast<uint64_t>(position);
  return OPJ_TRUE;
}

bool jp2_Readable(const Jp2Decoder *dec, uint64_t offset)
{
  uint8_t byte = 0;
  return offset <= ULONG_MAX && dec->read(&byte, static_cast<unsigned long>(offset), 1, dec->readParam) > 0;
}

// The data's length: the first offset where the read callback gives nothing
// (reads are monotone: every offset below the length delivers a byte).
uint64_t jp2_ProbeLength(const Jp2Decoder *dec)
{
  if (!jp2_Readable(dec, 0)) return 0;
  uint64_t good = 0, bad = 1;
  while (jp2_Readable(dec, bad)) {
    good = bad;
    bad *= 2;
    if (bad > (uint64_t{1} << 40)) return 0;
  }
  while (bad - good > 1) {
    uint64_t mid = good + (bad - good) / 2;
    if (jp2_Readable(dec, mid))
      good = mid;
    else
      bad = mid;
  }
  return bad;
}

// JP2 file (signature box) or bare codestream (SOC then SIZ marker).
bool jp2_Format(Jp2Decoder *dec)
{
  static const uint8_t box[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const uint8_t soc[4] = {0xFF, 0x4F, 0xFF, 0x51};
  uint8_t head[12] = {};
  long got = dec->read(head, 0, sizeof head, dec->readParam);
  if (got >= 12 && std::memcmp(head, box, sizeof box) == 0) {
    dec->format = OPJ_CODEC_JP2;
    return true;
  }
  if (got >= 4 && std::memcmp(head, soc, sizeof soc) == 0) {
    dec->format = OPJ_CODEC_J2K;
    return true;
  }
  return false;
}

uint64_t jp2_Big(const uint8_t *p, int n)
{
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// Where the codestream starts: at 0 in a bare codestream, in a JP2 file the
// contents of its first codestream box. UINT64_MAX when no box holds one.
uint64_t jp2_CodestreamStart(const Jp2Decoder *dec)
{
  if (dec->format == OPJ_CODEC_J2K) return 0;
  uint64_t at = 0;
  for (int boxes = 0; boxes < 1024 && at < dec->length && at <= ULONG_MAX; ++boxes) {
    uint8_t head[16];
    if (dec->read(head, static_cast<unsigned long>(at), 16, dec->readParam) < 8) return UINT64_MAX;
    uint64_t length = jp2_Big(head, 4), header = 8;
    if (length == 1) {
      length = jp2_Big(head + 8, 8);
      header = 16;
    } else if (length == 0) {
      length = dec->length - at;
    }
    if (std::memcmp(head + 4, "jp2c", 4) == 0) return at + header;
    if (length < header || length > dec->length - at) return UINT64_MAX;
    at += length;
  }
  return UINT64_MAX;
}

// False when the main header declares more tiles, tiles times components,
// quality layers or tiles times layers than a photo of the card can have. A
// header that cannot be read here is left to OpenJPEG, which refuses it.
bool jp2_HeaderCountsFit(const Jp2Decoder *dec)
{
  const uint64_t start = jp2_CodestreamStart(dec);
  if (start == UINT64_MAX || start > ULONG_MAX - 64) return true;
  // SOC, then SIZ: Lsiz Rsiz Xsiz Ysiz XOsiz YOsiz XTsiz YTsiz XTOsiz YTOsiz Csiz.
  uint8_t siz[42];
  if (dec->read(siz, static_cast<unsigned long>(start), sizeof siz, dec->readParam) != sizeof siz ||
      jp2_Big(siz, 2) != 0xFF4F || jp2_Big(siz + 2, 2) != 0xFF51)
    return true;
  const uint64_t x1 = jp2_Big(siz + 8, 4), y1 = jp2_Big(siz + 12, 4);
  const uint64_t tw = jp2_Big(siz + 24, 4), th = jp2_Big(siz + 28, 4);
  const uint64_t tx0 = jp2_Big(siz + 32, 4), ty0 = jp2_Big(siz + 36, 4);
  const uint64_t components = jp2_Big(siz + 40, 2);
  if (tw == 0 || th == 0 || x1 <= tx0 || y1 <= ty0) return true;
  const uint64_t tiles = ((x1 - tx0 + tw - 1) / tw) * ((y1 - ty0 + th - 1) / th);
  if (tiles > kMostTiles || tiles * components > kMostTileComponents) return false;

  // The main header's markers up to the first tile: COD gives the layers.
  uint64_t at = start + 4 + jp2_Big(siz + 4, 2);
  for (int markers = 0; markers < 256 && at <= ULONG_MAX - 8; ++markers) {
    uint8_t head[8];
    if (dec->read(head, static_cast<unsigned long>(at), sizeof head, dec->readParam) != sizeof head ||
        head[0] != 0xFF || head[1] == 0x90)
      return true;
    if (head[1] == 0x52) {
      const uint64_t layers = jp2_Big(head + 6, 2);
      return layers <= kMostLayers && tiles * layers <= kMostTileLayers;
    }
    at += 2 + jp2_Big(head + 2, 2);
  }
  return true;
}

// One OpenJPEG session on the data: codec, stream and image header.
struct Jp2Session {
  Jp2Stream position;
  opj_stream_t *stream;
  opj_codec_t *codec;
  opj_image_t *image;
};

void jp2_Close(Jp2Session *s)
{
  if (s->image != nullptr) opj_image_destroy(s->image);
  if (s->codec != nullptr) opj_destroy_codec(s->codec);
  if (s->stream != nullptr) opj_stream_destroy(s->stream);
  s->image = nullptr;
  s->codec = nullptr;
  s->stream = nullptr;
}

// OpenJPEG's warnings and errors go to the log, once per file.
void jp2_Message(const char *text, void *) { iit_LibraryWarning("jpeg2000", nullptr, text); }

int jp2_Open(Jp2Decoder *dec, uint32_t level, Jp2Session *s)
{
  *s = Jp2Session{{dec, 0}, nullptr, nullptr, nullptr};
  s->stream = opj_stream_create(kStreamChunk, OPJ_TRUE);
  s->codec = opj_create_decompress(dec->format);
  if (s->stream == nullptr || s->codec == nullptr) {
    jp2_Close(s);
    return JP2_ERR_MEMORY;
  }
  opj_set_warning_handler(s->codec, jp2_Message, nullptr);
  opj_set_error_handler(s->codec, jp2_Message, nullptr);
  opj_stream_set_user_data(s->stream, &s->position, nullptr);
  opj_stream_set_user_data_length(s->stream, dec->length);
  opj_stream_set_read_function(s->stream, jp2_StreamRead);
  opj_stream_set_skip_function(s->stream, jp2_StreamSkip);
  opj_stream_set_seek_function(s->stream, jp2_StreamSeek);

  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  params.cp_reduce = level;
  if (!opj_setup_decoder(s->codec, &params) || !opj_read_header(s->stream, s->codec, &s->image)) {
    jp2_Close(s);
    return JP2_ERR_HEADER;
  }
  return 0;
}

int32_t jp2_ColourSpace(const opj_image_t *image)
{
  switch (image->color_space) {
  case OPJ_CLRSPC_GRAY: return JP2_COLOUR_GREY;
  case OPJ_CLRSPC_SRGB: return JP2_COLOUR_SRGB;
  case OPJ_CLRSPC_SYCC: return JP2_COLOUR_SYCC;
  case OPJ_CLRSPC_EYCC: return JP2_COLOUR_EYCC;
  case OPJ_CLRSPC_CMYK: return JP2_COLOUR_CMYK;
  case OPJ_CLRSPC_UNSPECIFIED:
    // A bare codestream names no colour space: one or two components are
    // grey (with alpha), three or more red, green, blue.
    return image->numcomps < 3 ? JP2_COLOUR_GREY : JP2_COLOUR_SRGB;
  default: return JP2_COLOUR_OTHER;
  }
}

int jp2_ReadProperties(Jp2Decoder *dec)
{
  Jp2Session s;
  int result = jp2_Open(dec, 0, &s);
  if (result != 0) return result;
  const opj_image_t *image = s.image;
  opj_codestream_info_v2_t *info = opj_get_cstr_info(s.codec);
  if (info == nullptr || image->numcomps == 0 || image->x1 <= image->x0 || image->y1 <= image->y0 ||
      image->x1 > INT32_MAX || image->y1 > INT32_MAX) {
    opj_destroy_cstr_info(&info);
    jp2_Close(&s);
    return JP2_ERR_HEADER;
  }
  dec->x0 = static_cast<int32_t>(image->x0);
  dec->y0 = static_cast<int32_t>(image->y0);
  dec->width = static_cast<int32_t>(image->x1 - image->x0);
  dec->height = static_cast<int32_t>(image->y1 - image->y0);
  dec->components = static_cast<int32_t>(image->numcomps);
  dec->bits = static_cast<int32_t>(image->comps[0].prec);
  dec->colourSpace = jp2_ColourSpace(image);

  // Property 5 tells whether the samples can be delivered plainly, one
  // unsigned sample of each component per pixel: 1 when a component is
  // signed, subsampled, or of another depth than the first.
  dec->notPlain = 0;
  for (OPJ_UINT32 k = 0; k < image->numcomps; ++k) {
    const opj_image_comp_t &c = image->comps[k];
    if (c.sgnd || c.dx != 1 || c.dy != 1 || c.prec != image->comps[0].prec) dec->notPlain = 1;
  }

  // One tile over the whole image is an untiled image.
  uint64_t tiles = uint64_t{info->tw} * info->th;
  dec->tileCount = tiles == 1 ? 0 : static_cast<int32_t>(tiles > INT32_MAX ? INT32_MAX : tiles);
  dec->tileWidth = static_cast<int32_t>(info->tdx > INT32_MAX ? INT32_MAX : info->tdx);
  dec->tileHeight = static_cast<int32_t>(info->tdy > INT32_MAX ? INT32_MAX : info->tdy);
  dec->resolutions = UINT32_MAX;
  for (OPJ_UINT32 k = 0; k < info->nbcomps; ++k) {
    OPJ_UINT32 n = info->m_default_tile_info.tccp_info[k].numresolutions;
    if (n < dec->resolutions) dec->resolutions = n;
  }
  if (dec->resolutions == UINT32_MAX || dec->resolutions == 0) dec->resolutions = 1;
  opj_destroy_cstr_info(&info);
  jp2_Close(&s);
  return 0;
}

// The first coordinate of the image reduced by 2^level, and its size.
int64_t jp2_ReducedStart(int64_t start, uint32_t level) { return (start + (int64_t{1} << level) - 1) >> level; }

int64_t jp2_ReducedSize(int64_t start, int64_t size, uint32_t level)
{
  return jp2_ReducedStart(start + size, level) - jp2_ReducedStart(start, level);
}

// A decoded sample of OpenJPEG's as an unsigned 8-bit sample.
uint8_t jp2_Sample(int32_t v, const opj_image_comp_t &c)
{
  int64_t s = v;
  if (c.sgnd && c.prec > 0) s += int64_t{1} << (c.prec - 1);
  if (c.prec > 8)
    s >>= (c.prec - 8);
  else if (c.prec > 0 && c.prec < 8)
    s = (s * 255) / ((int64_t{1} << c.prec) - 1);
  return static_cast<uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
}

int jp2_Deliver(Jp2Decoder *dec, const opj_image_t *image, uint32_t w, uint32_t h)
{
  for (OPJ_UINT32 k = 0; k < image->numcomps; ++k)
    if (image->comps[k].w != w || image->comps[k].h != h || image->comps[k].data == nullptr) return JP2_ERR_DECODE;
  auto *row = static_cast<uint8_t *>(dec->alloc(w, dec->allocParam));
  if (row == nullptr) return JP2_ERR_MEMORY;
  int result = 0;
  for (uint32_t r = 0; r < h && result == 0; ++r) {
    for (OPJ_UINT32 k = 0; k < image->numcomps && result == 0; ++k) {
      const opj_image_comp_t &c = image->comps[k];
      const OPJ_INT32 *src = c.data + size_t{r} * w;
      for (uint32_t x = 0; x < w; ++x) row[x] = jp2_Sample(src[x], c);
      if (dec->write(row, static_cast<int16_t>(k), r, 0, w, dec->writeParam) != 0) result = JP2_ERR_WRITE;
    }
  }
  dec->release(row, dec->freeParam);
  return result;
}

int jp2_Decode(Jp2Decoder *dec, int64_t left, int64_t right, int64_t top, int64_t bottom)
{
  if (dec == nullptr || dec->write == nullptr) return JP2_ERR_ARGUMENT;
  const uint32_t l = dec->level;
  const int64_t rw = jp2_ReducedSize(dec->x0, dec->width, l);
  const int64_t rh = jp2_ReducedSize(dec->y0, dec->height, l);
  if (left < 0 || top < 0 || right <= left || bottom <= top || right > rw || bottom > rh) return JP2_ERR_ARGUMENT;

  // The area in full-size coordinates whose reduction is the region.
  const int64_t ox = jp2_ReducedStart(dec->x0, l), oy = jp2_ReducedStart(dec->y0, l);
  const int64_t x1 = int64_t{dec->x0} + dec->width, y1 = int64_t{dec->y0} + dec->height;
  const int64_t ax0 = (ox + left) << l, ay0 = (oy + top) << l;
  const int64_t ax1 = ((ox + right) << l) < x1 ? ((ox + right) << l) : x1;
  const int64_t ay1 = ((oy + bottom) << l) < y1 ? ((oy + bottom) << l) : y1;

  Jp2Session s;
  int result = jp2_Open(dec, l, &s);
  if (result != 0) return result;
  if (!opj_set_decode_area(s.codec, s.image, static_cast<OPJ_INT32>(ax0), static_cast<OPJ_INT32>(ay0),
                           static_cast<OPJ_INT32>(ax1), static_cast<OPJ_INT32>(ay1)) ||
      !opj_decode(s.codec, s.stream, s.image) || !opj_end_decompress(s.codec, s.stream))
    result = JP2_ERR_DECODE;
  else
    result = jp2_Deliver(dec, s.image, static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top));
  jp2_Close(&s);
  return result;
}

}  // namespace

int JP2_Decompress_Start(JP2_Decomp_Handle *handle, JP2_Alloc_Func alloc, intptr_t allocParam, JP2_Free_Func release,
                         intptr_t freeParam, JP2_Read_Func read, void *readParam)
{
  if (handle == nullptr) return JP2_ERR_ARGUMENT;
  *handle = nullptr;
  if (alloc == nullptr || release == nullptr || read == nullptr) return JP2_ERR_ARGUMENT;
  auto *dec = static_cast<Jp2Decoder *>(alloc(sizeof(Jp2Decoder), allocParam));
  if (dec == nullptr) return JP2_ERR_MEMORY;
  std::memset(dec, 0, sizeof *dec);
  dec->alloc = alloc;
  dec->allocParam = allocParam;
  dec->release = release;
  dec->freeParam = freeParam;
  dec->read = read;
  dec->readParam = readParam;
  *handle = dec;

  if (!jp2_Format(dec)) return JP2_ERR_FORMAT;
  dec->length = jp2_ProbeLength(dec);
  if (!jp2_HeaderCountsFit(dec)) return JP2_ERR_HEADER;
  return jp2_ReadProperties(dec);
}

int JP2_Decompress_GetProp(JP2_Decomp_Handle handle, int property, JP2_Property_Value *value, int tile, int component)
{
  if (handle == nullptr || value == nullptr || tile != 0 || component != 0 || handle->width == 0)
    return JP2_ERR_ARGUMENT;
  switch (property) {
  case JP2_PROP_WIDTH: *value = handle->width; return 0;
  case JP2_PROP_HEIGHT: *value = handle->height; return 0;
  case JP2_PROP_COMPONENTS: *value = handle->components; return 0;
  case JP2_PROP_BITS: *value = handle->bits; return 0;
  case JP2_PROP_NOT_PLAIN: *value = handle->notPlain; return 0;
  case JP2_PROP_TILE_WIDTH: *value = handle->tileWidth; return 0;
  case JP2_PROP_TILE_HEIGHT: *value = handle->tileHeight; return 0;
  case JP2_PROP_TILE_COUNT: *value = handle->tileCount; return 0;
  case JP2_PROP_COLOUR_SPACE: *value = handle->colourSpace; return 0;
  default: return JP2_ERR_PROPERTY;
  }
}

int JP2_Decompress_SetProp(JP2_Decomp_Handle handle, int property, JP2_Property_Value value)
{
  if (handle == nullptr) return JP2_ERR_ARGUMENT;
  switch (property) {
  case JP2_PROP_REDUCTION: {
    // A power of two the codestream has resolution levels for.
    if (value < 1 || (value & (value - 1)) != 0) return JP2_ERR_ARGUMENT;
    uint32_t level = 0;
    while ((JP2_Property_Value{1} << level) < value) ++level;
    if (level >= handle->resolutions) return JP2_ERR_ARGUMENT;
    handle->level = level;
    return 0;
  }
  case JP2_PROP_WRITE: handle->write = reinterpret_cast<JP2_Write_Func>(value); return 0;
  case JP2_PROP_WRITE_PARAM: handle->writeParam = reinterpret_cast<void *>(value); return 0;
  default: return JP2_ERR_PROPERTY;
  }
}

int JP2_Decompress_Region(JP2_Decomp_Handle handle, long left, long right, long top, long bottom)
{
  return jp2_Decode(handle, left, right, top, bottom);
}

int JP2_Decompress_Image(JP2_Decomp_Handle handle)
{
  if (handle == nullptr) return JP2_ERR_ARGUMENT;
  return jp2_Decode(handle, 0, jp2_ReducedSize(handle->x0, handle->width, handle->level), 0,
                    jp2_ReducedSize(handle->y0, handle->height, handle->level));
}

int JP2_Decompress_End(JP2_Decomp_Handle handle)
{
  if (handle == nullptr) return JP2_ERR_ARGUMENT;
  JP2_Free_Func release = handle->release;
  intptr_t param = handle->freeParam;
  return release(handle, param);
}
