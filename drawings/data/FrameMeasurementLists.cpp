// A group's measurement data is a measurement list of the objects library.
#include "drawings/data/FrameMeasurementLists.h"

#include <memory>
#include <utility>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// A list typed from its making on: the one a group owns, or one a caller keeps.
class TGroupMeasurementList final : public IGroupMeasurementList {
 public:
  explicit TGroupMeasurementList(std::unique_ptr<TGClass_MesdataInvidList> AOwned)
      : FOwned(std::move(AOwned)), FList(*FOwned) {}
  explicit TGroupMeasurementList(TGClass_MesdataInvidList& AList) : FList(AList) {}

  TG_Varnik& ListObject() const override { return FList; }

  void InitializeMeasurementDescription(const IFrameDatabase& ADatabase, std::string_view AUnitSystem) override {
    const TGClass_Database* database = ADatabase.ModelDatabase();
    if (database == nullptr) return;
    if (const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database))
      FList.InitalizeMeasurementDescription(*description, AUnitSystem);
  }

  TG_Varnik* MeasurementDescription() const override { return FList.MesDescription(); }

  void Load(std::string_view ADatabaseName, const TStringList& AInvidList, const TStringList& ADatTypList,
            std::string_view AUnitSystem) override {
    FList.LoadDataGraphic(ADatabaseName, AInvidList, ADatTypList,
                          {ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures}, AUnitSystem);
  }

 private:
  std::unique_ptr<TGClass_MesdataInvidList> FOwned;  // null for a list the caller keeps
  TGClass_MesdataInvidList& FList;
};

class TFrameMeasurementLists final : public IGroupMeasurementData {
 public:
  std::unique_ptr<IGroupMeasurementList> CreateList(TG_Varnik& AOwner) override {
    return std::make_unique<TGroupMeasurementList>(TG_Varnik::CreateRuntime<TGClass_MesdataInvidList>(&AOwner));
  }
};

}  // namespace

IGroupMeasurementData& FrameMeasurementLists() {
  static TFrameMeasurementLists lists;
  return lists;
}

std::unique_ptr<IGroupMeasurementList> MeasurementListHandle(TGClass_MesdataInvidList& AList) {
  return std::make_unique<TGroupMeasurementList>(AList);
}

}  // namespace varnik
