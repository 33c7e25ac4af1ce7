// The elements' data services on their records and the configured databases (a frame's own
// database answers through its view, FrameDatabaseView.h; a loaded object through its own,
// FrameObjectViews.h).
#include "drawings/data/ElementDataAccess.h"

#include <memory>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/model/Databases.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/FrameObjectView.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/location/VarnikObject.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

class TElementDataAccess final : public IElementDataServices {
 public:
  std::unique_ptr<IFrameObjectView> ObjectView(std::unique_ptr<IFrameObjectView> AObject) const override {
    return AObject;
  }

  void ProjectNeeded(TGClass_ProjectParams& AProjectParams) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->ProjectNeeded(AProjectParams, {prnop_AllowChooseDB});
  }

  bool CheckChooseDatabaseName(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr && databases->CheckChooseDatabaseName(AProjectParams);
  }

  void DatabaseNeeded(std::string_view ADatabaseName) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->DataBaseNeed(ADatabaseName);
  }

  std::string ComplexParamUIName(TG_Varnik& AMeasurementDescription, std::string_view AParamName) const override {
    const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(&AMeasurementDescription);
    if (description == nullptr) return IElementDataServices::ComplexParamUIName(AMeasurementDescription, AParamName);
    return description->COMPLEX_GetUIGraphicParamName(AParamName);
  }

  void DataTypeFieldNames(TG_Varnik* AMeasurementDescription, std::string_view ADataType, std::string_view AProgram,
                          TStringList& List, bool NumericOnly) const override {
    if (!AProgram.empty()) {
      const TGClass_MeasurementDescription* application = SystemMeasurementDescription();
      const TGClass_MeasurementDataType* dataType =
          application != nullptr ? application->DATATYPE_COMPLEX_FindDataType(ADataType) : nullptr;
      const TGClass_MesProgram* program = dataType != nullptr ? dataType->MESPROGRAM_Get(AProgram) : nullptr;
      if (program != nullptr) program->GetFields(List);
      return;
    }
    const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(AMeasurementDescription);
    const TGClass_MeasurementDataType* dataType =
        description != nullptr ? description->DATATYPE_COMPLEX_FindDataType(ADataType) : nullptr;
    if (dataType == nullptr) return;
    TLTO_BuildFieldListOptions options{lbtvo_FieldNames};
    if (NumericOnly) options.Include(lbtvo_NumberFieldsOnly);
    dataType->FIELDDEFS_GetFieldNames(List, options);
  }

  std::string InvTypeParameters(TG_Varnik& ADefinitions, std::string_view ADescriptor, TGClass_VarnikTree& Tree,
                                std::int32_t ActINVType, TLTO_BuildFieldListOptions BuildOptions) const override {
    const auto* definitions = dynamic_cast<const TGClass_ObjectTypeDefinitions*>(&ADefinitions);
    return definitions != nullptr ? definitions->BuildInvTypeParameters(Tree, ADescriptor, ActINVType, BuildOptions)
                                  : std::string();
  }

  void ComplexParameters(TG_Varnik& AMeasurementDescription, TGClass_VarnikTree& Tree, std::string_view AInvTypeDesc,
                         TLTO_BuildFieldListOptions BuildOptions) const override {
    if (const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(&AMeasurementDescription))
      description->GUI_COMPLEX_BuildParameters(Tree, nullptr, AInvTypeDesc, {}, BuildOptions);
  }

  void ObjectTypeParameters(TG_Varnik& AObject, TGClass_VarnikTree& Tree, std::int32_t AVType1, std::int32_t AVType2,
                            TLTO_BuildFieldListOptions BuildOptions) const override {
    const auto* object = dynamic_cast<const TGClass_VarnikObject*>(&AObject);
    const TGClass_ObjectTypeDefinitions* definitions = object != nullptr ? object->VarnikObjectDefinitions() : nullptr;
    if (definitions != nullptr)
      definitions->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), {}, AVType1, AVType2,
                                             BuildOptions, {});
  }

  void QueryTableParameters(const IFrameDatabase& ADatabase, TG_Varnik& ASourceQuery, TGClass_VarnikTree& Tree,
                            TLTO_BuildFieldListOptions TVOptions, std::string_view AUnitSystem) const override {
    const auto* single = dynamic_cast<const TGClass_GQSingleQuery*>(&ASourceQuery);
    if (single == nullptr) return;
    // A helper of its own: the editor's list must not disturb the frame query's state.
    const std::unique_ptr<TGClass_GQQueryHelper> helper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
    helper->BuildTableParameters(ADatabase.ModelDatabase(), *single, Tree, TVOptions, AUnitSystem);
  }
};

}  // namespace

IElementDataServices& ElementDataAccess() {
  static TElementDataAccess access;
  return access;
}

}  // namespace varnik
