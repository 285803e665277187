// The parser against Python's html.parser run as a black box on generated
// pilot-book pages: start tags with their attributes, end tags, text and
// comments in order. Known differences are filtered by rule: text is
// compared with white space runs as one blank (the parser's line-feed rules),
// attributes sorted with upper-case names, link events left out, and the
// generated pages hold no "--" inside a comment, no TITLE on A, no "/>", no
// "&" in an attribute and no nesting near 39.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "portguide/html/tests/recording_text.h"
#include "tools/common/pilot_book_pages.h"

namespace {

std::string Norm(const std::string &text)
{
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> Ours(const RecordedPage &page)
{
  std::vector<std::string> out;
  for (const std::string &e : page.events) {
    if (e.compare(0, 2, "L:") == 0) continue;
    if (e.compare(0, 2, "T:") == 0) {
      std::string t = Norm(e.substr(2));
      if (t.empty()) continue;
      if (!out.empty() && out.back().compare(0, 2, "T:") == 0) {
        out.back() = "T:" + Norm(out.back().substr(2) + " " + t);
        continue;
      }
      out.push_back("T:" + t);
    } else if (e.compare(0, 2, "U:") == 0 && e.compare(2, 3, "!--") == 0) {
      std::string body = e.substr(5, e.rfind('/') - 5);
      out.push_back("C:" + body.substr(0, body.size() - 2));
    } else if (e.compare(0, 2, "S:") == 0) {
      std::istringstream in(e.substr(2));
      std::string tag, attr;
      in >> tag;
      std::vector<std::string> attrs;
      while (in >> attr) attrs.push_back(attr);
      std::sort(attrs.begin(), attrs.end());
      std::string s = "S:" + tag;
      for (const std::string &a : attrs) s += " " + a;
      out.push_back(s);
    } else {
      out.push_back(e);
    }
  }
  return out;
}

TEST(HtmlDifferential, EventsMatchHtmlParser)
{
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  std::vector<std::string> pages;
  for (uint32_t seed = 1; seed <= 40; seed++) {
    PilotBookOptions o;
    o.seed = seed;
    o.ports = 1 + static_cast<int>(seed % 5);
    o.crlf = seed % 2 == 0;
    pages.push_back(pilot_BookPage(o));
  }
  char dir[] = "/tmp/html-diff-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string command = std::string("/usr/bin/python3 -S '") + PLOTTER_TEST_DATA + "/html_events.py'";
  for (size_t i = 0; i < pages.size(); i++) {
    std::string path = std::string(dir) + "/page" + std::to_string(i) + ".htm";
    std::ofstream(path, std::ios::binary) << pages[i];
    command += " " + path;
  }
  FILE *pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<std::string>> reference;
  char line[65536];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string s = line;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (s == "#PAGE")
      reference.emplace_back();
    else if (!reference.empty())
      reference.back().push_back(s);
  }
  pclose(pipe);
  std::system((std::string("rm -rf ") + dir).c_str());
  ASSERT_EQ(reference.size(), pages.size());
  for (size_t i = 0; i < pages.size(); i++) {
    SCOPED_TRACE(i);
    std::vector<std::string> ours = Ours(ParseBlocks(pages[i], {512, 1024, 1536, 2048}));
    EXPECT_GT(reference[i].size(), 20u);
    EXPECT_EQ(ours, reference[i]);
    HTAnchor_deleteAll(nullptr);
  }
}

}  // namespace
