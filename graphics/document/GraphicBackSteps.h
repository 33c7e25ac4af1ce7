// Undo steps of a graphic: each a whole class stream of the graphic after a change, with its
// display name, in a list bounded by a step count and by the bytes of the streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"

namespace varnik {

class TGLO_BackStep {
 public:
  TVarnikStream TheStream;
  std::string StepName;
};

class TGLO_BackSteps {
 public:
  // Summed in 64 bits: many large steps must not wrap below the limit.
  std::int64_t Memory(bool WithLast) const;
  // Trims the list to the limits of the editor options; WithLast makes room for one more step.
  void Freeze(bool WithLast);
  void FreeOldest();
  // The steps after ActStep (the redo part), freed from the end.
  void FreeRedoSteps();
  std::int32_t Count() const { return static_cast<std::int32_t>(TheSteps.size()); }

  std::vector<std::unique_ptr<TGLO_BackStep>> TheSteps;  // oldest first
  std::int32_t ActStep = 0;                               // 1-based; 0 when created
};

}  // namespace varnik
