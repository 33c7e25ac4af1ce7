// A group's measurement data is a measurement list of the objects library.
#include "drawings/data/FrameMeasurementLists.h"

#include <memory>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// The list a group owns, typed from its making on.
class TGroupMeasurementList final : public IGroupMeasurementList {
 public:
  explicit TGroupMeasurementList(TG_Varnik& AOwner)
      : FList(TG_Varnik::CreateRuntime<TGClass_MesdataInvidList>(&AOwner)) {}

  TG_Varnik& ListObject() const override { return *FList; }

  void InitializeMeasurementDescription(const IFrameDatabase& ADatabase, std::string_view AUnitSystem) override {
    const TGClass_Database* database = ADatabase.ModelDatabase();
    if (database == nullptr) return;
    if (const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database))
      FList->InitalizeMeasurementDescription(*description, AUnitSystem);
  }

 private:
  std::unique_ptr<TGClass_MesdataInvidList> FList;
};

class TFrameMeasurementLists final : public IGroupMeasurementData {
 public:
  std::unique_ptr<IGroupMeasurementList> CreateList(TG_Varnik& AOwner) override {
    return std::make_unique<TGroupMeasurementList>(AOwner);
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
