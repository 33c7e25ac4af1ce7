// The drawing limit of a value axis: the passes it refuses, one just inside it, and the warning.
#include "graphics/axes/AxisDrawingLimit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"

namespace varnik {
namespace {

// Puts a table of counts, ranges and steps through AxisWithinDrawingLimit, then catches what
// LogAxisNotDrawn writes and compares it word for word. Counts are held as doubles, so one beyond
// 32 bits or one that is no number can be a case like the others.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AxisDrawingLimit, RefusesTooManyPositionsOrTicksAndNonFiniteRanges) {
  struct Case {
    std::string Name;
    double MainPositions, TickLines, Range, Step;
    bool Within;
  };
  // The first row sits exactly on both limits and is accepted. 100001 main positions or 1000001
  // tick lines are refused, each while the other count is still within its limit.
  const std::vector<Case> cases = {
      {"just inside", 100000, 1000000, 1e6, 10, true},
      {"small", 5, 21, 100, 20, true},
      {"main positions", 100001, 100001, 1e6, 10, false},
      {"tick lines with help ticks", 50000, 1000001, 1e6, 10, false},
      {"counted beyond 32 bits", 1e12, 1e12, 1e12, 1, false},
      {"no range", 5, 5, kNaN, 1, false},
      {"infinite range", 5, 5, kInf, 1, false},
      {"no step", 5, 5, 10, kNaN, false},
      {"no count", kNaN, 5, 10, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AxisWithinDrawingLimit(c.MainPositions, c.TickLines, c.Range, c.Step), c.Within) << c.Name;
  }
}

TEST(AxisDrawingLimit, WarningNamesTheElementAndBothLimits) {
  const TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  LogAxisNotDrawn("Chart 1");
  // The sink refers to the local log, so it is removed before the ASSERT below can leave the
  // function.
  SetLogSink(nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0],
            "The value axis of Chart 1 is not drawn: it needs more than 100000 main positions or 1000000 tick "
            "lines, or its range is no number.");
}

}  // namespace
}  // namespace varnik
