// A group's measurement data is a measurement list of the objects library.
#include "drawings/data/FrameMeasurementLists.h"

#include <memory>

#include "catalogues/measurements/MeasurementDescription.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

class TFrameMeasurementLists final : public IGroupMeasurementData {
 public:
  std::unique_ptr<TG_Varnik> CreateList(TG_Varnik& AOwner) override {
    return TG_Varnik::CreateRuntime<TGClass_MesdataInvidList>(&AOwner);
  }

  TG_Varnik* MeasurementDescription(TG_Varnik& AList) override {
    auto* list = dynamic_cast<TGClass_MesdataInvidList*>(&AList);
    return list != nullptr ? list->MesDescription() : nullptr;
  }

  void Load(TG_Varnik& AList, std::string_view ADatabaseName, const TStringList& AInvidList,
            const TStringList& ADatTypList, std::string_view AUnitSystem) override {
    if (auto* list = dynamic_cast<TGClass_MesdataInvidList*>(&AList))
      list->LoadDataGraphic(ADatabaseName, AInvidList, ADatTypList,
                            {ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures}, AUnitSystem);
  }
};

}  // namespace

IGroupMeasurementData& FrameMeasurementLists() {
  static TFrameMeasurementLists lists;
  return lists;
}

}  // namespace varnik
