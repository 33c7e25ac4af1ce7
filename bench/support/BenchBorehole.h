// The log benchmarks' borehole: a "BOVUDERO" object whose main layers are each an interbedding of
// three component rows, over a petrography dictionary whose codes carry signs 1 to 3 and a kind
// dictionary whose codes carry the interbedding and layer graphic types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

inline constexpr std::uint8_t kBenchLanguage = 1;
inline constexpr const char* kBenchLayerTable = "BVSCHICHT";
// The segment is translated once per component row: three per layer.
inline constexpr std::string_view kBenchLayerMacro = "$NAME$: $PETRO$\xC2\xA7, $NAME$ ($SBESTPROZ$ %)\xC2\xA7";

struct TBenchCode {
  const char* Code;
  std::uint16_t Sign1;
  std::uint16_t GraphicType;
};

inline void AddBenchDictionary(const char* ADescriptor, const std::vector<TBenchCode>& ACodes) {
  TStringList items;
  for (const TBenchCode& code : ACodes) items.Add(std::string(code.Code) + "\t" + code.Code + "\t" + code.Code);
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
  TGClass_Dictionary* dictionary = registration.CreateInMemDic(ADescriptor, ADescriptor, kBenchLanguage, &items);
  dictionary->Description()->SetDelimiters(",-");
  for (const TBenchCode& c : ACodes) {
    TGClass_DictionaryCodeDef* definition =
        dictionary->Codes()->SEARCH_SearchCode(c.Code, false)->CodeDefs()->LanguageCodeDefNeeded(kBenchLanguage);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 10);
    definition->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, 100);
    definition->Graphic()->SetGraphicType(c.GraphicType);
  }
  registration.AddRegistrationItem(ADescriptor, ADescriptor, ",-", 0, 0, "");
}

// ALayers main layers of ALayerHeight metres, each an interbedding of three component rows.
class TBenchBorehole {
 public:
  TBenchBorehole(std::int64_t ALayers, double ALayerHeight) {
    if (SystemDictionaryRegistration() == nullptr) {
      CreateSystemDictionaryRegistration();
      RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
      AddBenchDictionary("TPETRO", {{"G", 1, 0}, {"S", 2, 0}, {"U", 3, 0}});
      AddBenchDictionary("TKIND", {{"WL", 0, 1}, {"LA", 0, 2}});
    }
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* type = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    type->SetDescriptor("BOVUDERO");
    type->AddCoreTableDescriptor(kBenchLayerTable);
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(kBenchLayerTable);
    structure->GetDescription()->SetTab_Type(2);
    structure->GetDescription()->SetTab_Opt(1u << TGClass_TableDescription::tob_LayerHasComponents);
    std::uint16_t number = 1;
    for (const char* field : {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "KIND", "PETRO",
                              "SBESTPROZ", "SBESTFOLGE", "NAME"})
      structure->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    structure->GetFieldDefs()->FindFieldDef("KIND")->SetField_Dic("TKIND");
    TGClass_FieldDef* petro = structure->GetFieldDefs()->FindFieldDef("PETRO");
    petro->SetField_Dic("TPETRO");
    petro->SetOption(2, true);
    Object = TGClass_VarnikObject::Empty_Create();
    Object->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOVUDERO");
    TGClass_Table* table = Object->TABLES_TableNeeded(kBenchLayerTable);
    const char* soils[] = {"G", "S", "U"};
    const char* shares[] = {"50", "30", "20"};
    for (std::int64_t layer = 0; layer < ALayers; ++layer) {
      const std::string id = std::to_string(layer + 1);
      Row(*table, {{"LAYERID", id}, {"LAYERCNTR", "0"}, {"DEPTHTO", std::to_string((layer + 1) * ALayerHeight)},
                   {"KIND", "WL"}, {"PETRO", soils[layer % 3]}, {"NAME", "Layer " + id}});
      for (int component = 0; component < 3; ++component)
        Row(*table, {{"LAYERID", id}, {"LAYERCNTR", std::to_string(component + 1)}, {"KIND", "LA"},
                     {"PETRO", soils[component]}, {"SBESTPROZ", shares[component]},
                     {"SBESTFOLGE", std::to_string(component + 1)}, {"NAME", soils[component]}});
    }
  }

  std::unique_ptr<TGClass_VarnikObject> Object;

 private:
  static void Row(TGClass_Table& ATable, const std::vector<std::pair<std::string, std::string>>& AValues) {
    TGClass_Record* record = ATable.GetTableData()->AppendRecord(ATable.RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) record->SetValue(ATable.FindFieldIndex(field), value);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

}  // namespace varnik
