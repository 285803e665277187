// Page names resolved against card bases, compared with Python's urljoin and
// posixpath.normpath run as black boxes on a generated corpus. Known
// differences are filtered by rule: the corpus holds no query, ";", blank or
// leading "//" (cases the tables cover); a trailing "/" that normpath drops
// is dropped from our result too; ".." above the root leaves us an empty path
// where normpath keeps "/"; empty segments follow the file system (see the
// reference script).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "portguide/loader/page_loader.h"

namespace {

std::vector<std::string> Corpus()
{
  const char *segments[] = {"a.htm", "b", "..", ".", "", "x.y", "CF", "Pilot", "%41", "Bay_2.HTM", "...", "-"};
  std::vector<std::string> names = {
      "", ".", "..", "/", "#top", "../../../../x.htm", "FILE:///mnt/x/../y.htm", "file:///a/./b/../c.htm#f"};
  std::mt19937 random(82);
  for (int i = 0; i < 3000; i++) {
    std::string name = (random() % 4 == 0) ? "/" : "";
    int count = 1 + static_cast<int>(random() % 5);
    for (int s = 0; s < count; s++) {
      if (s > 0) name += "/";
      name += segments[random() % (sizeof segments / sizeof segments[0])];
    }
    if (random() % 5 == 0) name += "#p" + std::to_string(random() % 10);
    if (name.compare(0, 2, "//") == 0) continue;
    names.push_back(name);
  }
  return names;
}

std::string Ours(const std::string &base, const std::string &name)
{
  char *joined = HTParse(name.c_str(), base.c_str(), PARSE_ALL);
  HTSimplify(&joined);
  std::string s = joined;
  HTMemory_free(joined);
  size_t hash = s.find('#');
  std::string fragment = hash != std::string::npos ? s.substr(hash) : "";
  std::string rest = s.substr(0, hash);
  if (rest.size() > 8 && rest.back() == '/') rest.pop_back();                        // "file:///" stays
  if (rest.size() > 3 && rest.compare(rest.size() - 3, 3, "://") == 0) rest += '/';  // ".." above the root
  if (fragment == "#") fragment.clear();
  return rest + fragment;
}

TEST(UrlDifferential, ResolvedNamesMatchUrljoin)
{
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  const char *bases[] = {"file:///mnt/CF/a.htm", "file:///mnt/CF/Pilot/Bay/index.htm", "FILE:///mnt/CF/b.htm",
                         "file:///top.htm"};
  std::vector<std::pair<std::string, std::string>> cases;
  for (const char *base : bases)
    for (const std::string &name : Corpus()) cases.push_back({base, name});

  char input[] = "/tmp/urljoin-XXXXXX";
  int fd = mkstemp(input);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream out(input);
    for (const auto &c : cases) out << c.first << '\t' << c.second << '\n';
  }
  std::string command = std::string("/usr/bin/python3 -S '") + PLOTTER_TEST_DATA + "/urljoin_reference.py' < " + input;
  FILE *pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> reference;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string s = line;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    reference.push_back(s);
  }
  pclose(pipe);
  std::remove(input);
  ASSERT_EQ(reference.size(), cases.size());
  int mismatches = 0;
  for (size_t i = 0; i < cases.size(); i++) {
    std::string ours = Ours(cases[i].first, cases[i].second);
    if (ours != reference[i] && ++mismatches <= 40)
      ADD_FAILURE() << cases[i].second << " against " << cases[i].first << ": ours " << ours << ", reference "
                    << reference[i];
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
