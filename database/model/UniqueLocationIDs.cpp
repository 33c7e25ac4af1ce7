// Databases whose location IDs are unique across the database: detecting the mode at opening
// and the virtual projects, the values of a configured column of an object type's main table, with
// the queries that select the objects of one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/VirtualProjectSettings.h"

namespace varnik {

namespace {

// The table kind of an object type's main table (its general data).
constexpr std::int32_t kMainTableKind = 1;

// The decimal text of a 32-bit integer, an optional sign and digits only.
bool IsInt32Text(std::string_view text) {
  std::int32_t value = 0;
  return TryParseInt32(text, value);
}

// Calls AUse with each setting whose object type has a main table in the database's definitions
// holding the project column (in the main table's spelling), in setting order.
template <class TUse>
void ForEachUsableSetting(TGClass_Database& ADatabase, const TGClass_VirtualProjectSettings& ASettings, TUse AUse) {
  for (std::int32_t i = 0; i < ASettings.Count(); ++i) {
    const TGClass_VirtualProjectSetting* setting = ASettings.Setting(i);
    if (setting == nullptr) continue;
    const TGClass_TableStructure* mainTable =
        ADatabase.ObjectTypeDefinitions->FindObjectTypeDataStructure(setting->OTDescriptor(), kMainTableKind);
    if (mainTable == nullptr) continue;
    if (const TGClass_FieldDef* column = mainTable->GetFieldDefs()->FindFieldDef(setting->ProjectField()))
      AUse(*setting, *mainTable, *column);
  }
}

}  // namespace

void TGClass_Database::CheckUniqueLocationID(bool AEmptyDatabase) {
  if (VDODatabase->UniqueLocationID() || AEmptyDatabase) return;
  try {
    if (VDODatabase->GetRecordCount("LOCPRMGR", "PRJ_ID", {}) > 0) return;
  } catch (const std::exception&) {
    // Without a project manager the registry alone decides.
  }
  try {
    TStringList values;
    SQL_GetValueList({}, "LOC_", "LOCREG.PRJ_ID", {}, true, values);
    if (values.Count() == 0) return;
    for (std::int32_t i = 0; i < values.Count(); ++i)
      if (!IsInt32Text(values[i])) return;
    VDODatabase->SetUniqueLocationID(true);
  } catch (const std::exception&) {
    // A registry that cannot be read leaves the mode off.
  }
}

void TGClass_Database::UNIQUE_ReadProjectList(std::map<std::string, std::string>& AProjectNames) {
  const auto* management =
      dynamic_cast<const TGClass_VirtualProjectManagement*>(VDODatabase->DatabaseSettings().VirtualProjectManagement());
  if (management == nullptr || !management->UseVirtualProjects()) return;
  AProjectNames.clear();
  const TGClass_VirtualProjectSettings* settings = management->GetVirtualProjectSettings();
  if (settings == nullptr) return;
  IDictionaryService& dictionaries = DictionaryService();
  ForEachUsableSetting(*this, *settings, [&](const TGClass_VirtualProjectSetting&,
                                             const TGClass_TableStructure& mainTable, const TGClass_FieldDef& field) {
    const std::string column = field.Field_Name();
    const std::string dictionary = field.Field_Dic();
    if (!dictionary.empty()) dictionaries.LoadDictionary(*this, dictionary);
    TStringList values;
    VDODatabase->ReadFieldValues(
        "Select Distinct(" + column + ") from " + SQL_GetTableName("LOC_" + mainTable.GetDescription()->Tab_Desc()), values);
    for (std::int32_t v = 0; v < values.Count(); ++v) {
      const std::string& value = values[v];
      if (value.empty() || AProjectNames.contains(value)) continue;
      std::string text = value;
      if (!dictionary.empty()) text = dictionaries.DictionaryCodeText(*this, dictionary, value);
      AProjectNames.emplace(value, std::move(text));
    }
  });
}

void TGClass_Database::UNIQUE_BuildQueriesForRegisteredMainTables(std::string_view AValue,
                                                                   std::vector<std::unique_ptr<TG_Varnik>>& AQueries) {
  AQueries.clear();
  const auto* management =
      dynamic_cast<const TGClass_VirtualProjectManagement*>(VDODatabase->DatabaseSettings().VirtualProjectManagement());
  const TGClass_VirtualProjectSettings* settings =
      management != nullptr ? management->GetVirtualProjectSettings() : nullptr;
  if (settings == nullptr) return;
  const std::string registryTable = SQL_GetTableName("LOC_LOCREG");
  ForEachUsableSetting(*this, *settings, [&](const TGClass_VirtualProjectSetting& setting,
                                             const TGClass_TableStructure& mainTable, const TGClass_FieldDef& field) {
    const std::string name = ObjectTypeDefinitions->ObjectTypeDisplayNameUILocalized(setting.OTDescriptor());
    std::unique_ptr<TG_Varnik> query =
        QueryModel().VirtualProjectQuery(SQL_GetTableName("LOC_" + mainTable.GetDescription()->Tab_Desc()),
                                         registryTable, field.Field_Name(), AValue, name);
    if (query) AQueries.push_back(std::move(query));
  });
}

}  // namespace varnik
