// A port database for the services-grid tests and tools: one site whose
// principal services are groups, each with its sub-services, and 24 x 24
// icons (a frame with the service's number of bars inside).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/tests/chart_writer_portdb.h"

namespace pggrid {

// A 24 x 24 one-bit icon, rows of 3 bytes: a frame and `bars` short bars.
inline std::vector<uint8_t> Icon(int32_t bars)
{
  std::vector<uint8_t> b(72, 0);
  auto set = [&](int32_t x, int32_t y) { b[y * 3 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); };
  for (int32_t k = 2; k < 22; ++k) {
    set(k, 2);
    set(k, 21);
    set(2, k);
    set(21, k);
  }
  for (int32_t n = 0; n < bars % 8; ++n)
    for (int32_t y = 6; y < 18; ++y) set(5 + 2 * n, y);
  return b;
}

// `subs[k]` sub-services under the grid's principal service k (0: an item of its own
// without sub-services). Sites: `sites` names, each offering every service.
inline sxwriter::Database Services(const std::vector<int32_t> &subs, const std::vector<std::string> &sites,
                                   const std::vector<std::pair<int32_t, int32_t>> &positions = {})
{
  sxwriter::Database db;
  std::vector<std::string> tokens;
  sxwriter::GraphicMode mode{1, 2 + 72, {}};
  for (size_t k = 0; k < subs.size(); ++k) {
    tokens.push_back("Service " + std::to_string(k + 1));
    mode.icons.push_back({static_cast<uint16_t>(100 + k), Icon(static_cast<int32_t>(k))});
  }
  const uint16_t subToken = static_cast<uint16_t>(tokens.size() + 1);
  for (int32_t n = 0; n < 25; ++n) tokens.push_back("Sub-service number " + std::to_string(n + 1));
  db.languages.push_back({1, "English", tokens});
  db.modes.push_back(mode);
  std::vector<sxwriter::ServiceRef> refs;
  // The database lists a site's services newest first: the last one stored
  // is the grid's first.
  for (size_t k = subs.size(); k-- > 0;) {
    const uint16_t icon = static_cast<uint16_t>(k + 1), token = static_cast<uint16_t>(k + 1);
    if (subs[k] == 0) {
      db.items.push_back({icon, token, 0});
      refs.push_back({static_cast<uint16_t>(db.items.size()), 0});
      continue;
    }
    db.groups.push_back({icon, token, 0});
    const uint16_t group = static_cast<uint16_t>(db.groups.size());
    for (int32_t n = 0; n < subs[k]; ++n) {
      db.items.push_back({icon, static_cast<uint16_t>(subToken + n), group});
      refs.push_back({static_cast<uint16_t>(db.items.size()), 0});
    }
  }
  for (size_t s = 0; s < sites.size(); ++s) {
    sxwriter::Site site;
    site.name = sites[s];
    if (s < positions.size()) {
      site.x = positions[s].first;
      site.y = positions[s].second;
    }
    site.word = sxwriter::SiteWord(0, 5);
    site.services = refs;
    db.sites.push_back(site);
  }
  return db;
}

}  // namespace pggrid
