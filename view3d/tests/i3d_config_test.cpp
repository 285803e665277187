// The 3D view's tuning file: values, warnings and the faults that end reading.
#include "view3d/i3d_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A host tree in a temporary folder; the file is opened by its board path.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/i3d_config_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    const char *old = getenv("PLOTTER_ROOT");
    // Kept apart from the text so that TearDown can tell an unset variable from an empty one. The
    // text itself is copied, since setenv may invalidate the pointer from getenv.
    hadRoot_ = old != nullptr;
    oldRoot_ = old ? old : "";
    setenv("PLOTTER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override
  {
    // The file goes first, because remove deletes a directory only when it is empty.
    std::remove((root_ + kPath).c_str());
    std::remove(root_.c_str());
    if (hadRoot_)
      setenv("PLOTTER_ROOT", oldRoot_.c_str(), 1);
    else
      unsetenv("PLOTTER_ROOT");
    // gConfigData outlives the fixture, so the values a test has read must not stay behind for the
    // next one.
    I3D_ConfigDefaults();
  }
  // Writes the text under the temporary root, then has it parsed by the bare path, which is
  // resolved through PLOTTER_ROOT. The open is checked with EXPECT because the ASSERT macros need
  // a function returning void.
  int read(const std::string &text)
  {
    FILE *f = fopen((root_ + kPath).c_str(), "w");
    EXPECT_NE(f, nullptr);
    fputs(text.c_str(), f);
    fclose(f);
    return readOnly();
  }
  int readOnly()
  {
    // Keeps the warnings of an earlier read from being taken for those of this one.
    warn_[0] = '\0';
    return ReadConfigFile(kPath, err_, sizeof err_, warn_, sizeof warn_);
  }
  static constexpr const char *kPath = "/conf3D.txt";
  std::string root_, oldRoot_;
  bool hadRoot_ = false;
  char err_[256];
  char warn_[I3D_CONFIG_WARNING_SIZE];
};

TEST_F(ConfigFile, MissingFileKeepsDefaults)
{
  gConfigData[CFG_RANGE].floatValue = 3.0f;  // left over from an earlier read
  // A missing file is no fault: the result is 0, yet err_ still carries a message.
  EXPECT_EQ(readOnly(), 0);
  EXPECT_EQ(std::string(err_), "Config file not present '/conf3D.txt'");
  EXPECT_EQ(gConfigData[CFG_RANGE].floatValue, 5.0f);
  EXPECT_EQ(gConfigData[CFG_TEXTURELEVELS].intValue, 5);
  // This start value is not the one an out-of-range entry falls back to: ANNOTRANGE starts at 3.2
  // but is reset to 0.8, and MAX_HEIGHT starts at 4000 but is reset to 3000.
  EXPECT_EQ(gConfigData[CFG_ANNOTRANGE].floatValue, 3.2f);
  EXPECT_EQ(gConfigData[CFG_MAX_HEIGHT].floatValue, 4000.0f);
  EXPECT_STREQ(gConfigData[CFG_DYNAMICMAPFILE].stringValue, "hmap.raw");
  EXPECT_STREQ(gConfigData[CFG_DAMDATAPATH].key, "DAMDATAPATH");
  EXPECT_STREQ(gConfigData[CFG_SUBTILE_FACTOR].key, "SUBTILE_FACTOR");
}

// One file text and the key to look up after reading it. The entry's type decides which of the two
// values is compared, so the other is just filled with 0. The warning is the complete expected
// text, and an empty one means that no warning may appear.
struct ValueCase {
  std::string file;
  int key;
  float floatValue;  // checked for float keys
  int intValue;      // checked for integer keys
  const char *warning;
};

TEST_F(ConfigFile, ValuesAndWarnings)
{
  // Limits themselves are accepted: RANGE 2.0 and 6 pass, 7 falls back to 5.0. An unknown key is
  // skipped without a warning, and a repeated key keeps its first value. With MIN_SPEED_HEIGHT
  // 300, a 2X_SPEED_HEIGHT of 305 is not above 310, so 600 is set instead of the usual 400. An
  // overlong line does not count as an entry, so the RANGE 4 after it is no repeat.
  const ValueCase cases[] = {
      {"RANGE 6\n", CFG_RANGE, 6.0f, 0, ""},
      {"RANGE 2.0\n", CFG_RANGE, 2.0f, 0, ""},
      {"RANGE 7\n", CFG_RANGE, 5.0f, 0,
       "Config line 1 - RANGE must be more than 2.0 and less than 6.0, resetting to default "
       "(5.0)\n"},
      {"# tuning\n\n  \t\nVERTICALEXG\t2.5 trailing words\n", CFG_VERTICALEXG, 2.5f, 0, ""},
      {"NOSUCHKEY 1\nMIN_STEP 120\n", CFG_MIN_STEP, 120.0f, 0, ""},
      {"MIN_STEP 120.5\n", CFG_MIN_STEP, 100.0f, 0,
       "Config line 1 - MIN_STEP must be more than 1.0 and less than 120.0, resetting to default "
       "(100.0)\n"},
      {"ANNOTRANGE 2\n", CFG_ANNOTRANGE, 0.8f, 0,
       "Config line 1 - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default "
       "(0.8)\n"},
      {"MAX_HEIGHT 20000\n", CFG_MAX_HEIGHT, 3000.0f, 0,
       "Config line 1 - MAX_HEIGHT must be more than 1000.0 and less than 16000.0, resetting to "
       "default (3000.0)\n"},
      {"MAX_HEIGHT\n", CFG_MAX_HEIGHT, 4000.0f, 0, "Config line  1 - Missing value of MAX_HEIGHT - missing value\n"},
      {"MIN_HEIGHT nan\n", CFG_MIN_HEIGHT, 120.0f, 0, "Config line 1 - Float value exepected for MIN_HEIGHT\n"},
      {"TILESIZE abc\n", CFG_TILESIZE, 0, 512, "Config line 1 - Int value exepected for TILESIZE\n"},
      {"TILESIZE 99999999999\n", CFG_TILESIZE, 0, 512, "Config line 1 - Int value exepected for TILESIZE\n"},
      {"USE_TPG 0\nUSE_TPG 1\n", CFG_USE_TPG, 0, 0, "Config line 2 - Ignoring repeat entry of USE_TPG\n"},
      {"MIN_SPEED_HEIGHT 300\n2X_SPEED_HEIGHT 305\n", CFG_2X_SPEED_HEIGHT, 600.0f, 0,
       "Config line 2 - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), setting "
       "600.00\n"},
      {"2X_SPEED_HEIGHT 15001\n", CFG_2X_SPEED_HEIGHT, 400.0f, 0,
       "Config line 1 - 2X_SPEED_HEIGHT must be more than 1.0 and less than 15000.0, resetting to "
       "default (400.0)\n"},
      {"SUBTILE_FACTOR 8\n", CFG_SUBTILE_FACTOR, 0, 8, ""},
      {"RANGE 3" + std::string(I3D_CONFIG_MAX_LINE, ' ') + "\nRANGE 4\n", CFG_RANGE, 4.0f, 0,
       "Config line 1 - Line too long, ignored\n"},
  };
  for (const ValueCase &c : cases) {
    // Cut to 60 characters so that the overlong line does not flood the trace.
    SCOPED_TRACE(c.file.substr(0, 60));
    EXPECT_EQ(read(c.file), 0);
    const ConfigDataEntry &e = gConfigData[c.key];
    if (e.type == I3D_CFG_FLOAT)
      EXPECT_EQ(e.floatValue, c.floatValue);
    else
      EXPECT_EQ(e.intValue, c.intValue);
    EXPECT_EQ(std::string(warn_), c.warning);
  }
}

TEST_F(ConfigFile, FaultsThatEndReading)
{
  // RANGE 7 after the bad TEXTURELEVELS would give a warning if it were read, so the empty warning
  // text shows that reading stopped. The 128 character file name is fatal here because DYNAMICMAP
  // is 1.
  const struct {
    std::string file;
    const char *error;
  } cases[] = {
      {"TEXTURELEVELS 4\n", "Config error - missing a config value for RES1\n"},
      {"TEXTURELEVELS 0\nRANGE 7\n", "Config line 1 - TEXTURELEVELS must be more than 1 and less than 4\n"},
      {"TEXTURELEVELS 1\nRES1\n", "Config line 2 - Missing value of RES1 - missing value\n"},
      {"DYNAMICMAP 1\nDYNAMICMAPFILE " + std::string(128, 'x') + "\n",
       "Config line 2 - Too long string value for DYNAMICMAPFILE\n"},
      {"SUBTILE_FACTOR 9\n", "Config line 1 - SUBTILE_FACTOR must be more than 1 and less than 8\n"},
      // Level folder names are kept in 8 characters: a longer one is
      // refused, required or not.
      {"TEXTURELEVELS 1\nRES1 ABCDEFGHI\n", "Config line 2 - RES1 folder name longer than 8 characters\n"},
      {"RES4 ABCDEFGHI\n", "Config line 1 - RES4 folder name longer than 8 characters\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(read(c.file), I3D_CONFIG_FATAL);
    EXPECT_EQ(std::string(err_), c.error);
    EXPECT_EQ(std::string(warn_), "") << "reading stopped before the RANGE line";
  }
}

TEST_F(ConfigFile, WholeFileAndReadAgain)
{
  // DYNAMICMAP 0 makes the map file name optional, so an overlong name is cut to 127 characters
  // with a warning instead of ending the read.
  const char *file =
      "TEXTURELEVELS 2\nRES1 level1\nRES2 ABCDEFGH\nDYNAMICMAP 0\n"
      "DYNAMICMAPFILE "
      "0123456789012345678901234567890123456789012345678901234567890123"
      "4567890123456789012345678901234567890123456789012345678901234567890\n";
  EXPECT_EQ(read(file), 0) << err_;
  EXPECT_EQ(gConfigData[CFG_TEXTURELEVELS].intValue, 2);
  EXPECT_STREQ(gConfigData[CFG_RES2].stringValue, "ABCDEFGH") << "8 characters fit";
  EXPECT_EQ(strlen(gConfigData[CFG_DYNAMICMAPFILE].stringValue), 127u) << "not required: cut, kept";
  EXPECT_EQ(std::string(warn_), "Config line 5 - Too long string value for DYNAMICMAPFILE\n");
  // A second start reads the file afresh: nothing counts as a repeat.
  EXPECT_EQ(readOnly(), 0) << err_;
  EXPECT_EQ(std::string(warn_), "Config line 5 - Too long string value for DYNAMICMAPFILE\n");
}

TEST_F(ConfigFile, WarningsThatDoNotFitAreDropped)
{
  std::string file;
  for (int i = 0; i < 10; i++) file += "RANGE 9\nRANGE\n";  // the first sets RANGE seen, the rest repeat
  ASSERT_EQ(read(file), 0);
  std::string w(warn_);
  // Strictly less, because the terminating zero needs a place in the buffer too.
  EXPECT_LT(w.size(), sizeof warn_);
  EXPECT_EQ(w.back(), '\n') << "only whole messages";
  // The first RANGE 9 is out of range and falls back to 5.0; the repeats after it change nothing.
  EXPECT_EQ(gConfigData[CFG_RANGE].floatValue, 5.0f);
}

}  // namespace
