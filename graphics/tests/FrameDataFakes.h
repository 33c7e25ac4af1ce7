// A test's fake of one concern of the frame data source, for the guard's lifetime; every other
// concern answers as the source before it. Guards nest.
#pragma once

#include <memory>
#include <utility>

#include "graphics/tests/ConcernFakesTestSupport.h"

namespace varnik {

class TFrameDataFake {
 public:
  explicit TFrameDataFake(std::unique_ptr<IObjectFrameData> AFake)
      : FFakes(TFrameDataFakes{.ObjectFrames = std::move(AFake)}) {}
  explicit TFrameDataFake(std::unique_ptr<IElementDataServices> AFake)
      : FFakes(TFrameDataFakes{.ElementData = std::move(AFake)}) {}

 private:
  TFrameDataSourceFakes FFakes;
};

}  // namespace varnik
