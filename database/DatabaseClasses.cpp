// Start-up of the database model: its persistent classes and the SQL layer's beneath them.
#include "database/DatabaseClasses.h"

#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/Databases.h"
#include "database/model/ObjectDetails.h"
#include "sql/SqlClasses.h"

namespace varnik {

void ProvideDatabaseClasses() {
  ProvideSqlClasses();
  ProvideDatabaseModelClasses();
  ProvideDatabaseProjectClasses();
  ProvideDatabasesClasses();
  ProvideObjectDetailsClasses();
}

}  // namespace varnik
