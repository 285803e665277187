// Where tests write their pictures for a look by eye: a folder of the
// module under the build folder (build/test-pictures/<module>/), never the
// working folder or a shared system folder.
//
//   pngw::WriteContext(gc, test_PicturePath("channel.png"));
#pragma once

#include <filesystem>
#include <string>

// The path of picture `name` (which may hold sub-folders); the folders on
// the way are made.
inline std::string test_PicturePath(const std::string &name)
{
  std::filesystem::path path = std::filesystem::path(PLOTTER_TEST_PICTURES) / name;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return path.string();
}
