// The card of the go-to-port and port-tour runs: a coast chart of nested
// maps off Genoa (the simulator's start) and, as its companion database
// CHARTS/PORTS.sx2, the ports of pg_ports.h on a line along the coast, 3 km
// apart, each with 8 principal services of 1 to 4 sub-services; PORTO
// ERCOLE has 45 principal services of its own. Used by the host-tree tool
// card-port-guide and by the tests that start the whole plotter.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "chart/tests/chart_writer_maps.h"
#include "frontend/task/tests/fe_running_card.h"
#include "portguide/gotoport/tests/pg_ports.h"
#include "portguide/grid/tests/pg_grid_database.h"

namespace pgports {

// The chart's centre (Mercator metres), off Genoa.
inline MeterPos CardCentre() { return chartwriter::Metres(44.0 + 22.0 / 60.0, 8.0 + 52.0 / 60.0); }

// Where port `k` of kNames stands.
inline std::pair<int32_t, int32_t> PortPosition(size_t k)
{
  const MeterPos centre = CardCentre();
  return {centre.x - 45000 + 3000 * static_cast<int32_t>(k), centre.y + 2000};
}

inline sxwriter::Database PortsDatabase()
{
  std::vector<std::string> names(kNames.begin(), kNames.end());
  std::vector<std::pair<int32_t, int32_t>> positions;
  for (size_t k = 0; k < names.size(); ++k) positions.push_back(PortPosition(k));
  sxwriter::Database db = pggrid::Services({1, 2, 3, 4, 1, 2, 3, 4}, names, positions);
  // PORTO ERCOLE: 45 principal services of its own.
  sxwriter::Database big = pggrid::Services(std::vector<int32_t>(45, 2), {"PORTO ERCOLE"});
  for (sxwriter::Site &s : db.sites)
    if (s.name == "PORTO ERCOLE") s.services.clear();
  const uint16_t items = static_cast<uint16_t>(db.items.size()), groups = static_cast<uint16_t>(db.groups.size());
  const uint16_t icons = static_cast<uint16_t>(db.modes[0].icons.size());
  const uint16_t tokens = static_cast<uint16_t>(db.languages[0].tokens.size());
  for (auto g : big.groups)
    db.groups.push_back({static_cast<uint16_t>(g.icon + icons), static_cast<uint16_t>(g.token + tokens), 0});
  for (auto i : big.items)
    db.items.push_back({static_cast<uint16_t>(i.icon + icons), static_cast<uint16_t>(i.token + tokens),
                        static_cast<uint16_t>(i.parent + groups)});
  for (auto &icon : big.modes[0].icons) db.modes[0].icons.push_back(icon);
  for (auto &t : big.languages[0].tokens) db.languages[0].tokens.push_back(t);
  for (sxwriter::Site &s : db.sites)
    if (s.name == "PORTO ERCOLE")
      for (auto ref : big.sites[0].services) s.services.push_back({static_cast<uint16_t>(ref.itemId + items), 0});
  return db;
}

// CHARTS/PORTS.kt2 and CHARTS/PORTS.sx2 on the card of `root`, the card's
// other charts and databases taken off (the go-to-port lists hold these
// ports only). The chart's horizontal datum is `datum` (2 is WGS84); its
// maps carry the layers of `extras` besides the coast. The maps are centred
// on the card's centre, or on `mapCentre` when given (the ports stay where
// they are).
inline bool WritePortCard(const std::string &root, uint8_t datum = 2, const fe_running::CoastExtras &extras = {},
                          const MeterPos *mapCentre = nullptr)
{
  const std::string dir = root + "/mnt/CF/OSTRANDI/CHARTS";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<std::filesystem::path> others;
  for (const auto &e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".kt2" || e.path().extension() == ".sx2" || e.path().extension() == ".krm")
      others.push_back(e.path());
  for (const auto &f : others) std::filesystem::remove(f, ec);
  const MeterPos centre = mapCentre != nullptr ? *mapCentre : CardCentre();
  // Half sides of 2048 stored units of 10.44 metres and its doubles: at the
  // card's latitude the maps' zoom levels give the ranges 1, 2, 4 ... 128 NM
  // themselves, so zooming steps through each range once.
  if (!fe_running::WriteCoastChart(root, "PORTS.kt2", centre.x, centre.y, {342251, 171126, 85563, 42781, 21391},
                                   "Ligurian ports", "Genoa", datum, extras))
    return false;
  return chartwriter::WriteFile(root + "/mnt/CF/OSTRANDI/CHARTS/PORTS.sx2",
                                sxwriter::StoreAsCompanion(PortsDatabase()));
}

}  // namespace pgports
