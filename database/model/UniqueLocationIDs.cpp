// Databases whose location IDs are unique across the database: detecting the mode at opening
// and the virtual projects, the values of a configured column of an object type's main table, with
// the queries that select the objects of one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/DatabaseSettings.h"
#include "sql/VirtualProjectSettings.h"

namespace varnik {

namespace {

// The decimal text of a 32-bit integer, an optional sign and digits only.
bool IsInt32Text(std::string_view text) {
  std::int32_t value = 0;
  return TryParseInt32(text, value);
}

// The main table's spelling of the column, or empty when it has none.
std::string FindColumn(const TObjectTypeMainTable& table, std::string_view column) {
  for (const std::string& name : table.FieldNames)
    if (SameTextAscii(name, column)) return name;
  return {};
}

std::string ColumnDictionary(const TObjectTypeMainTable& table, std::string_view column) {
  for (const auto& [name, dictionary] : table.FieldDictionaries)
    if (SameTextAscii(name, column)) return dictionary;
  return {};
}

// Calls AUse with each setting whose object type has a main table holding the project column
// (in the main table's spelling), in setting order.
template <class TUse>
void ForEachUsableSetting(TGClass_Database& ADatabase, const TGClass_VirtualProjectSettings& ASettings, TUse AUse) {
  IObjectTypeDefinitions& objectTypes = varnik::ObjectTypeDefinitions();
  for (std::int32_t i = 0; i < ASettings.Count(); ++i) {
    const TGClass_VirtualProjectSetting* setting = ASettings.Setting(i);
    if (setting == nullptr) continue;
    const std::optional<TObjectTypeMainTable> mainTable =
        objectTypes.ObjectTypeMainTable(ADatabase, setting->OTDescriptor());
    if (!mainTable) continue;
    const std::string column = FindColumn(*mainTable, setting->ProjectField());
    if (!column.empty()) AUse(*setting, *mainTable, column);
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
  ForEachUsableSetting(*this, *settings, [&](const TGClass_VirtualProjectSetting&, const TObjectTypeMainTable& mainTable,
                                             const std::string& column) {
    const std::string dictionary = ColumnDictionary(mainTable, column);
    if (!dictionary.empty()) dictionaries.LoadDictionary(*this, dictionary);
    TStringList values;
    VDODatabase->ReadFieldValues(
        "Select Distinct(" + column + ") from " + SQL_GetTableName("LOC_" + mainTable.Descriptor), values);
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
                                             const TObjectTypeMainTable& mainTable, const std::string& column) {
    const std::string name =
        varnik::ObjectTypeDefinitions().ObjectTypeQueryName(*this, setting.OTDescriptor()).value_or(setting.OTDescriptor());
    std::unique_ptr<TG_Varnik> query = QueryModel().VirtualProjectQuery(
        SQL_GetTableName("LOC_" + mainTable.Descriptor), registryTable, column, AValue, name);
    if (query) AQueries.push_back(std::move(query));
  });
}

}  // namespace varnik
