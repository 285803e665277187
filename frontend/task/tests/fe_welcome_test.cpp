// The revision read from the model information file.
#include <gtest/gtest.h>

#include <string>

#include "frontend/chartscreen/fe_welcome.h"
#include "kernel/devices/tests/sys_test_tree.h"

// Each case writes 32 filler bytes and a revision field, or no file, and compares the text that
// fe_GetRevisionText builds: outer spaces go, inner ones stay, and a missing or short file gives
// "NOT FOUND".
TEST(Revision, FieldOfTheModelInformationFile)
{
  struct Case {
    const char *name;
    std::string field;  // bytes 32 onwards; empty: no file
    bool write;
    const char *shown;
  } cases[] = {
      {"padded both sides", "  R2.4.7      ", true, "Rev. R2.4.7"},
      {"fourteen spaces", std::string(14, ' '), true, "Rev. "},
      {"full field", "T5R-2.04.11-AB", true, "Rev. T5R-2.04.11-AB"},
      {"inner space kept", " 2.4 beta     ", true, "Rev. 2.4 beta"},
      {"45-byte file", std::string(13, 'X'), true, "Rev. NOT FOUND"},
      {"no file", "", false, "Rev. NOT FOUND"},
  };
  for (const Case &c : cases) {
    // A new tree for each case keeps an earlier case's file from being found by the "no file"
    // case.
    TestTree tree;
    if (c.write) tree.write(FE_MODEL_INFO_FILE, std::string(32, 'm') + c.field);
    char text[32];
    fe_GetRevisionText(text);
    EXPECT_STREQ(text, c.shown) << c.name;
  }
}
