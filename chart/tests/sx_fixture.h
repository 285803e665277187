// Port-database tests: a database written by the chart writer, stored in one
// of its forms and served as chart 0 (memory), and a context bound to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ports/sx_context.h"
#include "chart/tests/chart_test_util.h"
#include "chart/tests/chart_writer_portdb.h"

// A catalogue of two groups and four items in two languages and one graphic
// mode:
//   group 1 "Repairs" (principal), group 2 "Engines" (under group 1)
//   item 1 "Fuel" (principal), item 2 "Diesel" (group 2), item 3 "Sails"
//   (group 1), item 4 "Tides" (principal), item 5 "Cranes" (group 1)
inline sxwriter::Database Catalogue()
{
  sxwriter::Database db;
  db.languages.push_back({1, "English", {"Repairs", "Engines", "Fuel", "Diesel", "Sails", "Tides", "Tel.", "Cranes"}});
  db.languages.push_back(
      {2, "Italiano", {"Riparazioni", "Motori", "Carburante", "Gasolio", "Vele", "Maree", "Telefono", "Gru"}});
  db.modes.push_back({1, 10, {{101, {1, 2, 3, 4, 5, 6, 7, 8}}, {102, {9, 9}}, {103, {7}}}});
  db.modes.push_back({2, 6, {{201, {1, 2, 3, 4}}}});
  db.groups = {{1, 1, 0}, {2, 2, 1}};
  db.items = {{3, 3, 0}, {1, 4, 2}, {2, 5, 1}, {3, 6, 0}, {2, 8, 1}};
  return db;
}

inline sxwriter::Site PortSite(const std::string &name, int32_t x, int32_t y, uint32_t kind = 0,
                               uint32_t rangeClass = 5)
{
  sxwriter::Site s;
  s.name = name;
  s.x = x;
  s.y = y;
  s.word = sxwriter::SiteWord(kind, rangeClass);
  return s;
}

// Serves the bytes as chart 0 and binds a fresh context to them.
inline QMX_Status BindInMemory(SerrindexContext *ctx, const std::vector<uint8_t> &file, uint8_t form, uint32_t base)
{
  LoadAsBaseMap(file);
  sx_ResetSXTable(ctx);
  sx_SetSerrindexStatus(ctx, form, base);
  return sx_ReadSXTableAddr(ctx, 0);
}

inline QMX_Status BindAsFile(SerrindexContext *ctx, const sxwriter::Database &db)
{
  return BindInMemory(ctx, sxwriter::StoreAsFile(sxwriter::Build(db)), SX_FORM_FILE, 0);
}

// The codes of a site code list.
inline std::vector<int32_t> Codes(const std::vector<int32_t> &list)
{
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + list[0]);
}
