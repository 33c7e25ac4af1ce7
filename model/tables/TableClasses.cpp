#include "model/tables/TableClasses.h"

#include "core/app/CoreStart.h"
#include "database/model/DatabaseHooks.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

void ProvideTableClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideSystemStructureClasses();
  ProvideTableObjectClasses();
}

void RegisterSystemStructureFieldDefsLookup() {
  RegisterSystemStructureLookup([](std::string_view ADescriptor) -> const IVarnikFieldDefs* {
    const TGClass_TableStructure* structure = GetSystemStructure(ADescriptor);
    return structure != nullptr ? structure->GetFieldDefs() : nullptr;
  });
}

void RegisterTableServices() {
  RegisterCoreObjects(CreateSystemStructures, FreeSystemStructures);
  RegisterSystemStructureFieldDefsLookup();
}

}  // namespace varnik
