// A test's stand-in for a frame's database view: a persistent object of the test's, and the
// neutral answers a test overrides where it needs its own.
#pragma once

#include "graphics/elements/FrameDatabase.h"

namespace varnik {

class TFrameDatabaseFake : public IFrameDatabase {
 public:
  explicit TFrameDatabaseFake(TG_Varnik& AObject) : FObject(AObject) {}
  TG_Varnik& DatabaseObject() const override { return FObject; }

 private:
  TG_Varnik& FObject;
};

}  // namespace varnik
