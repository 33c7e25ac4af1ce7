// The object frames' slot to the data road, neutral until the server registers it.
#include "graphics/elements/ObjectFrameData.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(ObjectFrameDataSlot, "RegisterObjectFrameData",
                      "query model, databases and objects (drawings/data)", IObjectFrameData);

}  // namespace

IObjectFrameData& ObjectFrameData() { return ObjectFrameDataSlot().Get(); }

std::unique_ptr<IObjectFrameData> RegisterObjectFrameData(std::unique_ptr<IObjectFrameData> impl) {
  return ObjectFrameDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
