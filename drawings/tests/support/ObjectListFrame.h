// A multi-object frame whose objects, scale parameters and object graphics a test gives, and
// which can cancel the running request while it hands out one of its objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/RequestCancel.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {

class TObjectListFrame : public TGClass_MObjectFrame {
 public:
  std::vector<TG_Varnik*> Objects;  // not owned
  TTestScaleParams Scale;
  TG_Varnik* ObjectGraphics = nullptr;  // not owned
  // Cancels the request once the object at this position has been handed out.
  std::int32_t CancelAfter = -1;
  std::int32_t GetDATA_ObjectCount() override { return static_cast<std::int32_t>(Objects.size()); }
  TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) override {
    if (ObjectIndex < 0 || ObjectIndex >= GetDATA_ObjectCount()) return nullptr;
    if (ObjectIndex == CancelAfter) CancelCurrentRequest();
    return Objects[static_cast<std::size_t>(ObjectIndex)];
  }
  using TGClass_MObjectFrame::DATA_GetObject;
  std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex) override {
    return TestObjectView(DATA_GetObject(ObjectIndex));
  }
  IElementScaleParams* INFO_GetScaleParams() override { return &Scale; }
  TG_Varnik* CALC_GetVarnikObjectGraphics() override { return ObjectGraphics; }
};

}  // namespace varnik
