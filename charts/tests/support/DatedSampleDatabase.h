// Sample measurements of one INVID on days of March 2020 at 10:00, for the chart tests that read
// time stamps: a sample without a PH gets no value row, so its value is empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/text/DateText.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {

class TDatedSampleDatabaseTest : private TChartClassesFirst, public TMeasurementSampleDatabaseTest {
 protected:
  TDatedSampleDatabaseTest(std::string_view APrefix, std::string_view AInvid)
      : TMeasurementSampleDatabaseTest(APrefix), FInvid(AInvid) {
    RegisterFormelTreeEvaluator();
  }

  void Add(std::int64_t smpid, std::string_view date, std::string_view ph) {
    AddSample(*FDatabase, kSDMType, smpid, FInvid, date, "10:00", "S" + std::to_string(smpid));
    if (!ph.empty()) AddTab01Row(*FDatabase, kSDMType, smpid, FInvid, date, {{"PH", ph}});
  }

  // 10:00 on that day of March 2020.
  static double Day(int day) {
    double value = 0;
    EXPECT_TRUE(TryEncodeDate(2020, 3, day, value));
    return value + 10.0 / 24;
  }

  std::string FInvid;
};

}  // namespace varnik
