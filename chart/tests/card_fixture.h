// A card in a throw-away host tree: the card device present, the card
// directories made, charts written by the chart writer, and the chart and
// card state reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_writer.h"
#include "kernel/tasks/qmx.h"
#include "kernel/startup/startup.h"
#include "kernel/devices/tests/sys_test_tree.h"

class CardTest : public ::testing::Test {
 protected:
  static constexpr const char *kChartDir = "/mnt/CF/OSTRANDI/CHARTS";

  void SetUp() override
  {
    tree_.write("/dev/hda", "");
    std::filesystem::create_directories(tree_.path(kChartDir));
    for (const char *d : {"/mnt/CF/TALVOR/DATA/ROUTES", "/mnt/CF/TALVOR/DATA/MARKERS", "/mnt/CF/TALVOR/DATA/TRACKS"})
      std::filesystem::create_directories(tree_.path(d));
    Create_QMX_Semaphore(CFINT_SEM, "CFINT_SEM", 0);
    SetFEthreadID(pthread_self());
    cfa_Init();
    CF_Status = CFA_MOUNTED;
    cha_CloseChartFile();
    cha_InitChartFile();
    WriteBaseMap();
    double range = 0;
    ASSERT_EQ(cha_InitView(480, 234, &range), QMX_SUCCESS);
  }

  void TearDown() override
  {
    cha_CloseChartFile();
    CartInfoArray.count = 0;
  }

  // A base map with one map over the whole world.
  void WriteBaseMap()
  {
    chartwriter::ChartSpec spec;
    spec.maps.push_back({-20000000, -15000000, 20000000, 15000000, 100, 100});
    chartwriter::WriteFile(tree_.path("/mnt/NAND/plani.kt2"), chartwriter::BuildChart(spec));
  }

  std::string ChartPath(const std::string &file) const { return tree_.path(std::string(kChartDir) + "/" + file); }

  void WriteChart(const std::string &file, const chartwriter::ChartSpec &spec) const
  {
    ASSERT_TRUE(chartwriter::WriteFile(ChartPath(file), chartwriter::BuildChart(spec)));
  }

  void WriteBytes(const std::string &file, const std::vector<uint8_t> &bytes) const
  {
    ASSERT_TRUE(chartwriter::WriteFile(ChartPath(file), bytes));
  }

  // A chart with one map and its two titles in English.
  static chartwriter::ChartSpec Chart(const std::string &title, const std::string &subtitle)
  {
    chartwriter::ChartSpec spec;
    spec.maps.push_back({100000, 100000, 200000, 200000, 4, 4});
    spec.languages.push_back({"EN", 0, {{10, title}, {11, subtitle}}});
    return spec;
  }

  TestTree tree_;
};
