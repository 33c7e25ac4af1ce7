// A single-object test frame for chart collections: index -1 is its first object, its data
// source query and measurement list are the test's.
#pragma once

#include "drawings/tests/support/FrameQueryTestSupport.h"

namespace varnik {

class TChartSingleObjectFrame : public TFrameQueryTestFrame {
 public:
  TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) override {
    return ObjectIndex == -1 && !Objects.empty() ? Objects.front() : nullptr;
  }
  using TFrameQueryTestFrame::DATA_GetObject;
};

}  // namespace varnik
