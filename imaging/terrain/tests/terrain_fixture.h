// The terrain tests' fixture: a host tree of its own with a card folder for
// datasets, the library initialised with a small cache, and helpers to
// write, cut and patch the files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/terrain/dam_records.h"
#include "imaging/terrain/terrain.h"
#include "imaging/terrain/tests/terrain_writer.h"

namespace tw = terrainwriter;

class TerrainTest : public ::testing::Test {
 protected:
  static constexpr const char *kFolder = "/mnt/CF/3D";  // board path

  std::string root;

  void SetUp() override
  {
    char pattern[] = "/tmp/terrain-test-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root + kFolder);
    setenv("PLOTTER_ROOT", root.c_str(), 1);
    ASSERT_EQ(1, dam::InitDamLib(65536, nullptr, CacheSlots(), 4096, nullptr));
  }

  void TearDown() override
  {
    dam::ShutDownDamLib();
    unsetenv("PLOTTER_ROOT");
    std::filesystem::remove_all(root);
  }

  virtual int32_t CacheSlots() const { return 64; }

  // The host path of a board path.
  std::string Host(const std::string &board) const { return root + board; }
  std::string Board(const std::string &name) const { return std::string(kFolder) + "/" + name; }

  // Writes the dataset as <name>.dds in the card folder; its board path.
  std::string Write(const tw::DatasetSpec &d, const std::string &name = "area")
  {
    tw::WriteDataset(Host(kFolder), name, d);
    return Board(name + ".dds");
  }

  void WriteBytes(const std::string &board, const std::vector<uint8_t> &bytes) { tw::WriteFile(Host(board), bytes); }

  std::vector<uint8_t> ReadBytes(const std::string &board)
  {
    std::vector<uint8_t> b;
    if (FILE *f = fopen(Host(board).c_str(), "rb")) {
      int c;
      while ((c = fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
      fclose(f);
    }
    return b;
  }
};
