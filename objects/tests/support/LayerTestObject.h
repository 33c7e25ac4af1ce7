// A location object with layer tables (plain and with components), samples and general data for
// the tests of samples, depth selection and layer depth validation.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableDescription.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {

inline constexpr std::string_view kLayerTable = "SCHICHT";
inline constexpr std::string_view kComponentTable = "SCHKOMP";
inline constexpr std::string_view kSampleTable = "PROBEN";
inline constexpr std::string_view kGroundwaterTable = "PEGEL";
inline constexpr std::string_view kFallbackLayerTable = "G1SRCLAS";
inline constexpr std::string_view kGroundDescriptionTable = "UGLDESC";

class TLayerObjectTest : public TDefinitionsTest {
 protected:
  explicit TLayerObjectTest(std::string_view prefix) : TDefinitionsTest(prefix, &ProvideGeneralDataObjectClasses) {}

  // Layers "SCHICHT" (DEPTH the depth-to), "SCHKOMP" (main rows and components), "G1SRCLAS",
  // samples "PROBEN" (INVZEND at value 4, KIND the first primary-sign field), general data with
  // the end depth ZCOORDE, "PEGEL", a table that is no layer table, and "UGLDESC", the structured
  // ground description (layer class data).
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> LayerDefinitions(std::string_view AObjectType,
                                                                         std::uint32_t ALayerOptions = 0) {
    auto definitions = NewDefinitions();
    AddType(*definitions, AObjectType,
            {"GEN", "SCHICHT", "SCHKOMP", "G1SRCLAS", "PROBEN", "PEGEL", "UGLDESC"});
    AddTable(*definitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDE"}, kTestMainTab);
    AddTable(*definitions, kLayerTable, 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"}, ALayerOptions);
    constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;
    AddTable(*definitions, kComponentTable, 2,
             {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO"}, ALayerOptions | kComponents);
    AddTable(*definitions, kFallbackLayerTable, 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    TGClass_TableStructure* samples =
        AddTable(*definitions, kSampleTable, 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND", "SMP_COND"});
    samples->GetDescription()->SetTab_InvestigationType("PRB");
    samples->GetFieldDefs()->FindFieldDef("KIND")->SetOption(2, true);  // primary sign
    AddTable(*definitions, kGroundwaterTable, 16, {"PRJ_ID", "LOCID", "GWTIEFEA", "PETRO"});
    AddTable(*definitions, kGroundDescriptionTable, 2, {"PRJ_ID", "LOCID", "GCLASSDATA"},
             1u << TGClass_TableDescription::tob_IsClassData);
    return definitions;
  }

  std::unique_ptr<TGClass_VarnikObject> NewLayerObject(std::string_view AObjectType = "BOHRUNG",
                                                       std::uint32_t ALayerOptions = 0) {
    FDefinitions = LayerDefinitions(AObjectType, ALayerOptions);
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, AObjectType);
    return object;
  }

  // Rows of "SCHICHT": one depth-to and petrography each.
  static void AddLayers(TGClass_VarnikObject& AObject, std::string_view ATable,
                        const std::vector<std::pair<std::string, std::string>>& ALayers) {
    for (const auto& [depth, petro] : ALayers) AddTestRecord(AObject, ATable, {{"DEPTH", depth}, {"PETRO", petro}});
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

}  // namespace varnik
