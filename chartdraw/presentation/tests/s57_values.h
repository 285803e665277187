// The S-57 value numbers the symbol tests write, looked up by meaning in
// gdal-data's S-57 tables (s57attributes.csv, s57expectedinput.csv), so that
// a rule keyed to a wrong value shows.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace symchart {

inline std::vector<std::string> CsvFields(const std::string &line)
{
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      out.emplace_back();
    else if (c != '\r')
      out.back() += c;
  }
  return out;
}

// The value number whose meaning is `meaning` of the attribute `acronym`,
// from gdal-data's s57attributes.csv and s57expectedinput.csv; -1 (and a
// test failure) when the tables or the meaning are missing.
inline int S57(const std::string &acronym, const std::string &meaning)
{
  static std::map<std::string, std::string> codes;  // acronym -> S-57 attribute code
  static std::map<std::pair<std::string, std::string>, int> values;
  if (codes.empty()) {
    const std::string dir = "/usr/share/gdal/";
    std::ifstream attributes(dir + "s57attributes.csv"), inputs(dir + "s57expectedinput.csv");
    std::string line;
    while (std::getline(attributes, line)) {
      const auto f = CsvFields(line);
      if (f.size() >= 3) codes[f[2]] = f[0];
    }
    while (std::getline(inputs, line)) {
      const auto f = CsvFields(line);
      if (f.size() >= 3 && !f[1].empty() && f[1][0] >= '0' && f[1][0] <= '9') values[{f[0], f[2]}] = std::stoi(f[1]);
    }
  }
  const auto code = codes.find(acronym);
  if (code == codes.end()) {
    ADD_FAILURE() << "gdal-data's S-57 tables (package gdal-data) lack " << acronym;
    return -1;
  }
  const auto v = values.find({code->second, meaning});
  if (v == values.end()) {
    ADD_FAILURE() << acronym << " has no value \"" << meaning << "\"";
    return -1;
  }
  return v->second;
}

}  // namespace symchart
