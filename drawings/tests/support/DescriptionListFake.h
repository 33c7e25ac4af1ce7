// A frame's measurement list that holds only a measurement description of the test's, for the
// editor trees that read the description of an element's frame.
#pragma once

#include <memory>
#include <string_view>

#include "catalogues/measurements/MeasurementDescription.h"
#include "graphics/elements/GroupMeasurementData.h"

namespace varnik {

class TDescriptionListFake final : public IGroupMeasurementList {
 public:
  TGClass_MeasurementDescription& Description() const { return *FDescription; }
  TG_Varnik& ListObject() const override { return *FDescription; }
  void InitializeMeasurementDescription(const IFrameDatabase&, std::string_view) override {}
  TG_Varnik* MeasurementDescription() const override { return FDescription.get(); }
  void Load(std::string_view, const TStringList&, const TStringList&, std::string_view) override {}

 private:
  std::unique_ptr<TGClass_MeasurementDescription> FDescription =
      TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
};

}  // namespace varnik
