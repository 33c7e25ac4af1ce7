// Dictionaries of an open database: the dictionaries of its object types and of lists, stream
// ones through the definitions' registration door, database ones filled from this database.
#include <exception>
#include <functional>
#include <string>

#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

// One dictionary's load; with dilopt_IgnoreException its failure is passed over (false).
bool LoadGuarded(TDictionaryLoadOptions AOptions, const std::function<void()>& ALoad) {
  if (!AOptions.Contains(dilopt_IgnoreException)) {
    ALoad();
    return true;
  }
  try {
    ALoad();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The registration lies above the database model: the fill is asked of the dictionary service.
TG_Varnik* TGClass_Database::DICTIONARY_LoadDatabaseDictionary(std::string_view ADescriptor) {
  return DictionaryService().LoadDatabaseDictionary(*this, ADescriptor);
}

void TGClass_Database::DICTIONARY_LoadObjectTypeDictionaries(std::string_view AObjectTypeDescriptor,
                                                             TDictionaryLoadOptions ADictionaryLoadOptions,
                                                             const TLTO_TabSet& ALoadTabs,
                                                             const TLTO_TabSet& ASkipTabs) {
  if (!ObjectTypeDefinitions) return;
  if (ADictionaryLoadOptions.Contains(dilopt_CheckObjectTypeInstalled))
    ObjectTypeDefinitions->CheckInstallObjectType(AObjectTypeDescriptor);
  TStringList detected;
  ObjectTypeDefinitions->LoadObjectTypeDictionaries(AObjectTypeDescriptor, ADictionaryLoadOptions, ALoadTabs,
                                                    ASkipTabs, &detected);
  for (const std::string& descriptor : detected) DICTIONARY_LoadDatabaseDictionary(descriptor);
}

void TGClass_Database::DICTIONARY_LoadDictionaries(TStringList& ADictionaries,
                                                   TDictionaryLoadOptions ADictionaryLoadOptions) {
  IDefinitionsDictionaries& registration = DefinitionsDictionaries();
  TStringList detected;
  registration.DetectDatabaseDictionaries(ADictionaries, &detected);
  for (const std::string& descriptor : ADictionaries)
    LoadGuarded(ADictionaryLoadOptions, [&] { registration.LoadStreamDictionary(descriptor); });
  for (const std::string& descriptor : detected)
    LoadGuarded(ADictionaryLoadOptions, [&] { DICTIONARY_LoadDatabaseDictionary(descriptor); });
}

TG_Varnik* TGClass_Database::DICTIONARY_LoadDictionary(std::string_view ADescriptor,
                                                       TDictionaryLoadOptions ADictionaryLoadOptions) {
  TStringList dictionaries;
  dictionaries.Add(std::string(ADescriptor));
  DICTIONARY_LoadDictionaries(dictionaries, ADictionaryLoadOptions);
  // A database dictionary left the list; it is loaded now and handed back without a new fill.
  if (dictionaries.Count() == 0) return DICTIONARY_LoadDatabaseDictionary(ADescriptor);
  TG_Varnik* loaded = nullptr;
  LoadGuarded(ADictionaryLoadOptions, [&] { loaded = DefinitionsDictionaries().StreamDictionary(ADescriptor); });
  return loaded;
}

}  // namespace varnik
