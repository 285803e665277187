// Pilot books for the tests and tools: a port database whose site names its
// page files, and small pages with sections of ports and links.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/tests/sx_fixture.h"

namespace pilotbook {

// A section of a port: its start comment, `lines` paragraphs, its end comment.
inline std::string Section(const std::string &start, const std::string &end, int lines, const std::string &tag = "")
{
  std::string s = "<!-- " + start + " -->\r\n<h2>" + start + tag + "</h2>\r\n";
  for (int i = 0; i < lines; i++)
    s += "<p>Line " + std::to_string(i + 1) + " of " + start + tag + ": depth, berths and the leading light.</p>\r\n";
  if (!end.empty()) s += "<!-- " + end + " -->\r\n";
  return s;
}

inline std::string Page(const std::string &body) { return "<html><body>\r\n" + body + "</body></html>\r\n"; }

// A page of a sequential book: its number in the text and links.
inline std::string Numbered(const std::string &title, const std::vector<std::string> &links = {}, int lines = 3)
{
  std::string s = "<h1>" + title + "</h1>\r\n";
  for (int i = 0; i < lines; i++) s += "<p>Paragraph " + std::to_string(i + 1) + " of " + title + ".</p>\r\n";
  for (const std::string &l : links) s += "<p><a href=\"" + l + "\">to " + l + "</a></p>\r\n";
  return Page(s);
}

// One site per name list: site k names the files names[k] (items of the
// file-name table, in order).
inline sxwriter::Database Database(const std::vector<std::string> &ports,
                                   const std::vector<std::vector<std::string>> &files)
{
  sxwriter::Database db = Catalogue();
  std::vector<std::string> all;
  for (const auto &list : files)
    for (const auto &f : list) all.push_back(f);
  db.extra.push_back(sxwriter::ItemCodes({{16, 7}}));
  db.extra.push_back(sxwriter::FileNames(all));
  uint32_t n = 0;
  for (size_t k = 0; k < ports.size(); k++) {
    sxwriter::Site site = PortSite(ports[k], static_cast<int32_t>(k) * 1000, 0);
    if (k < files.size())
      for (size_t i = 0; i < files[k].size(); i++, n++) site.services.push_back({7, 12 + 4 * n});
    db.sites.push_back(site);
  }
  return db;
}

}  // namespace pilotbook
