// Start-up of the SQL layer: the settings classes.
#include "sql/SqlClasses.h"

#include <utility>

#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/DocumentSettings.h"

namespace varnik {

void ProvideSqlClasses() {
  ProvideDdlTypeNameClasses();
  ProvideDocumentSettingsClasses();
  ProvideDatabaseSettingsClasses();
  ProvideDictionaryDBOptionClasses();
}

}  // namespace varnik
