// Database dictionaries: the dictionary registration lies above the database model, so the fill
// from this database's tables is asked of the registered dictionary service.
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"

namespace varnik {

TG_Varnik* TGClass_Database::DICTIONARY_LoadDatabaseDictionary(std::string_view ADescriptor) {
  return DictionaryService().LoadDatabaseDictionary(*this, ADescriptor);
}

}  // namespace varnik
