// Database dictionaries built anew for an open database: from any of its tables, the built-in
// ones, and the reloads when another database filled a shared dictionary last.
#include <optional>
#include <string>
#include <string_view>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

constexpr std::string_view kODBBDictionaries[] = {"ODBBDICL", "ODBBDICO", "ODBBLTP"};

// Database names are configured display names: compared by the locale rule.
bool FilledFromOtherDatabase(const std::string& AFilledFrom, const TGClass_Database& ADatabase) {
  return !SameTextLocale(AFilledFrom, ADatabase.DatabaseName());
}

}  // namespace

TG_Varnik* TGClass_Database::DICTIONARY_CreateInMemDatabaseDictionary(std::string_view DicDesc,
                                                                      std::string_view DicName, std::int32_t Trc,
                                                                      std::string_view Dic_ExtTab,
                                                                      std::string_view Dic_ExtTabCode,
                                                                      std::string_view Dic_ExtTabLong,
                                                                      std::string_view Dic_ExtTabNorm) {
  return DictionaryService().CreateInMemDatabaseDictionary(*this, DicDesc, DicName, Trc, Dic_ExtTab, Dic_ExtTabCode,
                                                           Dic_ExtTabLong, Dic_ExtTabNorm);
}

void TGClass_Database::DICTIONARY_CheckLoadODBBDictionaries() {
  for (const std::string_view descriptor : kODBBDictionaries) {
    const std::optional<std::string> filledFrom = DictionaryService().DictionaryFilledFrom(descriptor);
    if (filledFrom && FilledFromOtherDatabase(*filledFrom, *this))
      DICTIONARY_LoadDictionary(descriptor, TDictionaryLoadOptions{dilopt_IgnoreException});
  }
}

void TGClass_Database::DICTIONARY_CheckReLoadDBObjectTypeDictionaries(std::string_view ADescriptor) {
  TStringList names{std::string(ADescriptor)};
  TStringList detected;
  DefinitionsDictionaries().DetectDatabaseDictionaries(names, &detected);
  if (detected.Count() == 0) return;
  DictionaryService().UnloadDictionary(ADescriptor);
  DICTIONARY_LoadDatabaseDictionary(ADescriptor);
}

void TGClass_Database::DICTIONARY_RefreshExternalDictionaries() {
  TStringList used;
  used.SetCaseSensitive(false);
  used.SetDuplicates(dupIgnore);
  used.SetSorted(true);
  if (ObjectTypeDefinitions) {
    TStringList configs;
    ObjectTypeDefinitions->BuildDefinitionDictionaryList(used, configs);
  }
  for (std::string& descriptor : varnik::MeasurementDescription().DescriptionDictionaries(*this))
    used.Add(std::move(descriptor));

  TStringList databaseDictionaries;
  DefinitionsDictionaries().DetectDatabaseDictionaries(used, &databaseDictionaries);
  IDictionaryService& service = DictionaryService();
  for (const std::string& descriptor : databaseDictionaries) {
    const std::optional<std::string> filledFrom = service.DictionaryFilledFrom(descriptor);
    if (!filledFrom || !FilledFromOtherDatabase(*filledFrom, *this)) continue;
    service.UnloadDictionary(descriptor);
    DICTIONARY_LoadDatabaseDictionary(descriptor);
  }

  TStringList classXMLDictionaries;
  service.DetectClassXMLDictionaries(used, classXMLDictionaries);
  IDefinitionsDictionaries& registration = DefinitionsDictionaries();
  for (const std::string& descriptor : classXMLDictionaries) {
    service.UnloadDictionary(descriptor);
    registration.LoadStreamDictionary(descriptor);
  }
}

}  // namespace varnik
