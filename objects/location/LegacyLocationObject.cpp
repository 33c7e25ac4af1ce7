// Converting an older location object into the current one: identity, own definitions and the
// tables whose structure the definitions know.
#include "objects/location/LegacyLocationObject.h"

#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

void ConvertLegacyRow(const TLegacyListRow& ARow, TGClass_Record& ARecord) {
  ARecord.Clear();
  for (const TLegacyListEntry& entry : ARow.Data) ARecord.AddValue(entry.Idx, entry.HDat);
}

void ConvertLegacyTable(const TLegacyListData& ALegacy, TGClass_Table& ATable) {
  ATable.GetTableData()->FreeAll();
  for (const TLegacyListRow& row : ALegacy.TabData) ConvertLegacyRow(row, *ATable.AppendRecord());
}

}  // namespace

void ConvertLegacyLocationObject(const TLegacyLocationObject& ALegacy, TGClass_VarnikObject& AObject,
                                 bool APrepare) {
  TGClass_VarnikObjectParams& params = *AObject.Params();
  params.SetProjectID(ALegacy.PrjIDCreate);
  // The older location ID is signed 16-bit; it widens with its sign.
  params.SetLocationID(static_cast<std::uint32_t>(static_cast<std::int32_t>(ALegacy.LOCID)));
  params.SetINVID(ALegacy.LoadedINVID);
  params.SetObjectTypeUnits(ALegacy.ImperialUnits ? tgotu_imperial : tgotu_metric);

  TGClass_ObjectTypeDefinitions& definitions = *AObject.VarnikObjectDefinitions();
  if (ALegacy.SVLTP != nullptr) {
    definitions.ConvertLegacyObjectTypeDefinitions(*ALegacy.SVLTP);
    definitions.AddRuntimeObjectTypeVars();
    definitions.CheckObjectTypeStructures();
  }

  TGClass_Tables& tables = *AObject.DataTables();
  tables.FreeAll();
  for (const TLegacyListData& legacyTable : ALegacy.AllTables) {
    const TGClass_TableStructure* core = definitions.FindDefinitionsCoreStructure(legacyTable.Descriptor);
    if (core == nullptr) continue;
    auto* table = static_cast<TGClass_Table*>(tables.AddClassToCollection(TGClass_Table::StaticVarnikClass()));
    ConvertLegacyTable(legacyTable, *table);
    table->GetTableStructure()->AssignClass(core);
  }

  if (APrepare) AObject.RUNTIME_Prepare();
}

}  // namespace varnik
