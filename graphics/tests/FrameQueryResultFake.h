// A test's stand-in for a query result handed to a layout's assignment: a persistent object of
// the test's with no query-model result behind it.
#pragma once

#include "graphics/document/GraphicFrames.h"

namespace varnik {

class TFrameQueryResultFake final : public IFrameQueryResult {
 public:
  explicit TFrameQueryResultFake(TG_Varnik& AObject) : FObject(AObject) {}
  TG_Varnik& Persistent() const override { return FObject; }

 private:
  TG_Varnik& FObject;
};

}  // namespace varnik
