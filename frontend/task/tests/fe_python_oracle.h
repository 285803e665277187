// Runs a small Python script as an independent oracle and gives back its
// output lines; empty when Python is not there (the caller skips then).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> fe_PythonLines(const std::string &script)
{
  char path[] = "/tmp/fe-oracle-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path) << script;
  std::vector<std::string> lines;
  std::string command = std::string("python3 ") + path + " 2>/dev/null";
  if (FILE *p = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      lines.push_back(s);
    }
    pclose(p);
  }
  unlink(path);
  return lines;
}
