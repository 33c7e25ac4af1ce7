// A converted DABO object saved to an SQLite database reads back with every layer and sub-layer
// record: the conversion appends them with record IDs and update marks.
#include <gtest/gtest.h>

#include "database/model/Database.h"
#include "exchange/tests/support/KeyConversionTestTypes.h"
#include "model/tables/SystemStructures.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// Converts a SEP object, saves the result and compares the loaded layer table with the converted
// one. The converter itself is the object that gets saved, so it is given the database's own type
// definitions, a project, a location number and an INVID before the conversion fills its tables.
class DABOStoredConversionTest : public TKeyConversionTest {
 protected:
  DABOStoredConversionTest() : TKeyConversionTest("dabostored") {}

  // The stored form of the type's general data and layers: no project-ID field, a numeric location ID, the other fields
  // as the tests' type has them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> StoredDefinitions() const {
    // Builds both structures field by field from FDefinitions. LOCID and RECID take positions 1
    // and 2 in place of the source's first two fields, so copying starts at index 2, and that
    // field gets position 3, which is f + 1. The copied fields all get the same definition, "C"
    // with 60, whatever the source field has.
    auto stored = NewDefinitions();
    TGClass_ObjectType* type = AddType(*stored, "DABOGEOA", {});
    for (const char* descriptor : {"DABOGEN", "DABOSCHV"}) {
      const TGClass_TableStructure* from = FDefinitions->FindDefinitionsCoreStructure(descriptor);
      TGClass_TableStructure* to = stored->AddCoreTableStructure(descriptor);
      to->GetDescription()->SetTab_Type(from->GetDescription()->Tab_Type());
      to->GetDescription()->SetTab_Opt(from->GetDescription()->Tab_Opt());
      to->GetFieldDefs()->AddField("LOCID", "N", 10, 0, 1, 0, "");
      to->GetFieldDefs()->AddField("RECID", "N", 10, 0, 2, 0, "");
      const TGClass_FieldDefs* fields = from->GetFieldDefs();
      for (std::int32_t f = 2; f < fields->FieldCount(); ++f)
        to->GetFieldDefs()->AddField(fields->GetFieldName(f), "C", 60, 0, static_cast<std::uint16_t>(f + 1), 0, "");
      // The type was made with an empty table list, so each structure has to be tied to it here.
      type->AddCoreTableDescriptor(descriptor);
    }
    return stored;
  }
};

TEST_F(DABOStoredConversionTest, LayerAndSubLayerRecordsReadBack) {
  TStringList petro, genese, strat, errors;
  for (const char* line : {"mS|||SAND", "S|TEIL"}) petro.Add(line);
  for (const char* line : {"Lo|LOESS", "fl|||FL"}) genese.Add(line);
  TLayerStatistic statistic;
  auto source = Source("SSGKRZV1");
  Row(*source, "SSGKRZT1", {{"LONGNAME", "B 9"}, {"SHORTNAME", "B9"}});
  Row(*source, "SSGSVGEO", {{"DEPTH", "2"}, {"PETRO", "mS;fS,u"}, {"GENESE", "Lo(fl)"}});
  Row(*source, "SSGSVGEO", {{"DEPTH", "3.5"}, {"PETRO", "mS"}});
  // The database's system tables; made after the source, whose test tables have no stored form.
  if (SystemStructures() == nullptr) CreateSystemStructures();
  // SQLite takes an empty file as a new database without tables.
  PutFileText(Folder() / "dabo.db", "");
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  database->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" +
                                                                (Folder() / "dabo.db").string());
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> stored = StoredDefinitions();
  OpenWithObjectType(*database, "DABOGEOA", *stored, true);

  auto converter = TG_Varnik::CreateRoot<TGClass_VarnikObjectConverter>();
  converter->RUNTIME_InitialisationNewInProject("PRJ001", 1, *database->ObjectTypeDefinitions, "DABOGEOA");
  // The project ID followed by the location number in four digits: PRJ001 and 1 give PRJ0010001.
  // Both must agree with the values given to the initialisation above and to the load below.
  converter->Params()->SetINVID("PRJ0010001");
  converter->CONVERT_SEPToDABO(*source, petro, genese, strat, errors, statistic);
  // Taken before the save, so the expected rows come from the conversion itself and not from a
  // second list of literals. The size check that follows keeps two empty dumps from passing as
  // equal.
  const std::vector<std::string> converted = Dump(converter->TABLES_FindTable("DABOSCHV"), {"F2", "F3", "DEPTH", "F7"});
  ASSERT_EQ(converted.size(), 4u) << "two layers, the first with two sub-layers";

  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  // The object is registered first, then its tables are saved.
  records->OBJECT_LOCREGCmd(*database, *converter, sql::tecmd_insert);
  records->OBJECT_SaveData(*database, *converter, TPJO_SaveLOCOptions{});
  EXPECT_FALSE(database->LastSaveObjectFailed);
  // A new, empty object, so every record compared below must have come from the database.
  auto loaded = TGClass_VarnikObject::Empty_Create();
  records->OBJECT_LoadData(*database, *loaded, "PRJ001", 1);
  EXPECT_EQ(Dump(loaded->TABLES_FindTable("DABOSCHV"), {"F2", "F3", "DEPTH", "F7"}), converted);
  database->VarnikClose();
}

}  // namespace
}  // namespace varnik
