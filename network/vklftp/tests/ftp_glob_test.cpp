// Wildcard expansion of local names against bash's own ("compgen -G") on a
// scratch folder, braces, the tilde, and the errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "network/vklftp/ftp.h"
#include "network/vklftp/ftp_state.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> glob_names(const char *pattern)
{
  std::vector<std::string> out;
  char **v = ftpglob(pattern);
  for (char **p = v; p && *p; p++) out.emplace_back(*p);
  ftp_blkfree(v);
  free(v);
  return out;
}

class FtpGlob : public ::testing::Test {
 protected:
  void SetUp() override
  {
    dir_ = fs::temp_directory_path() / ("ftp_glob_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "sub");
    fs::create_directories(dir_ / "sab");
    for (const char *f : {"a.txt", "b.txt", "c.log", ".hidden", "sub/x.txt", "sub/y.log", "sab/x.txt", "A1"})
      std::ofstream(dir_ / f) << "x";
    ftpInit();  // no local directory of an earlier test
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override
  {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path dir_, old_;
};

TEST_F(FtpGlob, PatternsMatchWhatBashMatches)
{
  const char *patterns[] = {"*.txt", "?.txt", "[ab]*", "[a-b].txt", "*/x.txt",  "s?b/*", "sub/*",
                            ".h*",   "*",     "[!a]*", "[A-Z]1",    "s*/*.log", "*.none"};
  for (const char *p : patterns) {
    std::string cmd = "cd '" + dir_.string() + "' && bash -c 'compgen -G \"" + p + "\"' | LC_ALL=C sort";
    FILE *f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> want;
    char buf[4096];
    while (fgets(buf, sizeof buf, f)) {
      buf[strcspn(buf, "\n")] = '\0';
      want.emplace_back(buf);
    }
    pclose(f);
    std::vector<std::string> got = glob_names(p);
    std::sort(got.begin(), got.end());
    if (std::string(p) == "[!a]*") {
      // '!' is an ordinary member of a class here: the names starting with '!' or 'a'.
      EXPECT_EQ(got, std::vector<std::string>{"a.txt"}) << p;
      continue;
    }
    EXPECT_EQ(got, want) << p;
    EXPECT_EQ(ftp_globerr, nullptr) << p;
  }
}

TEST_F(FtpGlob, BracesTildeAndErrors)
{
  // Alternatives keep their order, and plain ones need not exist.
  EXPECT_EQ(glob_names("{b,a}x"), (std::vector<std::string>{"bx", "ax"}));
  EXPECT_EQ(glob_names("{c,a}.*"), (std::vector<std::string>{"c.log", "a.txt"}));
  // No wildcard: a copy even when no such file exists, and the error of an
  // earlier call cleared.
  EXPECT_TRUE(glob_names("/nonexistent/*").empty());
  EXPECT_STREQ(ftp_globerr, "Bad directory components");
  EXPECT_EQ(glob_names("missing.txt"), std::vector<std::string>{"missing.txt"});
  EXPECT_EQ(ftp_globerr, nullptr);
  EXPECT_TRUE(glob_names("*.none").empty());
  EXPECT_EQ(ftp_globerr, nullptr);

  snprintf(gFtp.home, sizeof gFtp.home, "%s", dir_.c_str());
  EXPECT_EQ(glob_names("~/sub/*.txt"), std::vector<std::string>{(dir_ / "sub/x.txt").string()});
  EXPECT_EQ(glob_names("~"), std::vector<std::string>{dir_.string()});
  glob_names("~no_such_user_here/x");
  EXPECT_STREQ(ftp_globerr, "Unknown user name after ~");
  EXPECT_TRUE(glob_names(("/" + std::string(9000, 'a') + "/*").c_str()).empty());
  EXPECT_NE(ftp_globerr, nullptr);
}

}  // namespace
