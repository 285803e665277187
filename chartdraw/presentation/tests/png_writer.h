// The pictures of the drawing tests, written for a look by eye.
#pragma once

#include <string>

#include "gui/graphics/gr_context.h"
#include "tools/common/tl_png.h"

namespace pngw {

// The picture of gc (row 0 at the top) as an RGB PNG.
inline bool WriteContext(const GrContext &gc, const std::string &path)
{
  return tl_png_Write(path.c_str(), gc.width, gc.height, [&](int32_t x, int32_t y) { return gf_GetPixel(&gc, x, y); });
}

}  // namespace pngw
