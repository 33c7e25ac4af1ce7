// Start-up of the table model: the classes of each table file, and the system structures built
// and freed with the core start.
#include "model/tables/TableClasses.h"

#include "core/app/CoreStart.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDef.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

void ProvideTableClasses() {
  ProvideFieldClasses();
  ProvideParameterViewClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideRecordClasses();
  ProvideImportRecordInfoClasses();
  ProvideTableDataClasses();
  ProvideSystemStructureClasses();
  ProvideTableObjectClasses();
  ProvideSelectorClasses();
}

void RegisterTableServices() {
  RegisterCoreObjects(CreateSystemStructures, FreeSystemStructures);
}

}  // namespace varnik
