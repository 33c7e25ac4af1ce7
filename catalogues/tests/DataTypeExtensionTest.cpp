// Extending a database's data types on SQLite: parameters added as columns or rows only, a
// failed column undone, parameters dropped, complexes brought up to the system in one
// transaction, a simple data type turned complex, and the system data types of an object type.
#include "catalogues/measurements/DataTypeExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// Extends data types in a real SQLite database, using two generations of one description: the
// older fills the database, and the newer is the global system description from which most
// extensions draw. Open builds the database, System and Own look up a data type on either side,
// and Snapshot records system rows and table columns, so that comparing two snapshots proves that
// a failed or needless extension left nothing behind. Several tests check the description in
// memory and then reload it from the tables, because both have to agree. A derived fixture adds
// the object type whose system data types are updated.
constexpr const char* kLayersGUID = "{8A1C6A38-0F43-4B49-9E0B-6C1D8E2B7A11}";

class DataTypeExtensionTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DataTypeExtensionTest() : TModelDatabaseTest("dtextend") {
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
    // The description has to exist before Build, which receives it by reference. It gets the newer
    // generation, while FOlder holds the older one and is used by Open unless a test passes its
    // own.
    CreateSystemMeasurementDescription();
    Build(*SystemMeasurementDescription(), true);
    FOlder = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    Build(*FOlder, false);
  }
  // The database is closed while the global descriptions still exist, and the null check covers a
  // test that never opened one. Setting the object type definitions to null clears what the
  // derived fixture puts there.
  ~DataTypeExtensionTest() override {
    if (FDatabase) FDatabase->VarnikClose();
    ResetCoreSystemFileStepsForTests();
    FreeSystemMeasurementDescription();
    ReplaceSystemObjectTypeDefinitions(nullptr);
  }

  // Creates a parameter of type double. Its long name is derived from the short one, so PH becomes
  // "Lang PH", and Snapshot reads that text back through FIELD_LONG.
  static void AddParameter(TGClass_MeasurementDataType& dataType, std::string_view group, std::string_view name) {
    TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup(group, name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp(group);
    def->SetField_Long(std::string("Lang ") + std::string(name));
  }

  static TGClass_MeasurementDataType& AddDataType(TGClass_MeasurementDataTypes& dataTypes, std::string_view descriptor) {
    TGClass_MeasurementDataType* dataType = dataTypes.AddDataType(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Typ " + std::string(descriptor));
    return *dataType;
  }

  // D40 (small model), L50 (large model), the complex K10 with K11 in "Schichten"; the newer
  // description adds TEMP and LF to D40, WERT2 to L50, HAERTE to K11 and the sub data type K12.
  static void Build(TGClass_MeasurementDescription& description, bool newer) {
    TGClass_MeasurementInvType* invType = description.GetInvTypes()->AddInvType("BOH");
    invType->GetDisplayName_LocalizeStrings()->SetupNew("Bohrung");
    TGClass_MeasurementDataType& flat = AddDataType(*description.GetDataTypes(), "D40");
    AddParameter(flat, "G01", "PH");
    TGClass_MeasurementDataType& large = AddDataType(*description.GetDataTypes(), "L50");
    // Switches L50 to the large model, where each value is a row in MES_L50VAL01 and not a column.
    // This is why extending or dropping its parameters must leave the columns of that table alone.
    large.TABLE_SetLDM();
    AddParameter(large, "G01", "WERT");
    TGClass_MeasurementDataType& root = AddDataType(*description.GetDataTypes(), "K10");
    AddParameter(root, "G01", "TIEFE");
    TGClass_MeasurementDataTypeGroup* group = root.MeasurementDataTypeGroups()->AddGroup("Schichten");
    // Each call of Build gives the group the same GUID, so both generations contain the same group
    // and not two groups that merely share a name.
    group->SetGUID(kLayersGUID);
    TGClass_MeasurementDataType& sub = AddDataType(*group->MeasurementDataTypes(), "K11");
    AddParameter(sub, "G01", "DICKE");
    if (newer) {
      AddParameter(flat, "G01", "TEMP");
      // LF goes into a group the older D40 does not have. Extending D40 therefore has to write a
      // row for G02 in SYS_STFGRP as well as the parameter rows.
      AddParameter(flat, "G02", "LF");
      AddParameter(large, "G01", "WERT2");
      AddParameter(sub, "G01", "HAERTE");
      AddParameter(AddDataType(*group->MeasurementDataTypes(), "K12"), "G01", "FARBE");
    }
    // The investigation type lists the three roots alone. SYS_INVTABS nevertheless has rows for
    // K11 and K12 after the complex is extended.
    for (const char* descriptor : {"D40", "L50", "K10"}) invType->GetDataTypes()->AddString(descriptor);
  }

  // Dereferences the result of the look-up, so the descriptor has to exist in the system
  // description. It also finds sub data types such as K11.
  static TGClass_MeasurementDataType& System(std::string_view descriptor) {
    return *SystemMeasurementDescription()->DATATYPE_COMPLEX_FindDataType(descriptor);
  }
  // Gives a test a definition it can alter while the global description stays as it is. The copy
  // has the class of its source, which makes the static cast valid, and release hands ownership
  // from the general pointer to the typed one.
  static std::unique_ptr<TGClass_MeasurementDataType> CopyOfSystem(std::string_view descriptor) {
    std::unique_ptr<TG_Varnik> copy = System(descriptor).CreateCopy();
    return std::unique_ptr<TGClass_MeasurementDataType>(static_cast<TGClass_MeasurementDataType*>(copy.release()));
  }
  // Returns null for a data type the database does not have, which some tests check for directly.
  // The pointer belongs to the database's description.
  TGClass_MeasurementDataType* Own(std::string_view descriptor) const {
    return DatabaseMeasurementDescription(*FDatabase)->DATATYPE_COMPLEX_FindDataType(descriptor);
  }

  // A SQLite database holding the older data types (or those of AFrom).
  TGClass_Database& Open(const TGClass_MeasurementDescription* from = nullptr) {
    // Replaces the database of an earlier call, so a reference returned by that call is no longer
    // valid.
    FDatabase = NewDatabase(NewSQLiteDatabase());
    EXPECT_TRUE(FDatabase->VarnikOpen(true, "", true));
    // The order matters: the system tables are prepared first, then the description is loaded, and
    // then the data types are added to it.
    FDatabase->STRUCTURE_PrepareDatabase();
    MEASUREMENTS_LoadSystemData(*FDatabase);
    const TGClass_MeasurementDataTypes* dataTypes = (from != nullptr ? from : FOlder.get())->GetDataTypes();
    for (std::int32_t i = 0; i < dataTypes->DataTypeCount(); ++i)
      EXPECT_TRUE(MEASUREMENTS_ROOT_AddDataType(*FDatabase, *dataTypes->DataType(i), 0, nullptr, nullptr));
    // Loads a second time so that the tests start from what the tables contain and not from what
    // adding the data types left in memory.
    MEASUREMENTS_LoadSystemData(*FDatabase);
    return *FDatabase;
  }

  // The column argument is inserted as it stands, so it can be an SQL expression such as DAT_TYPE
  // || FIELD_GRP. Sorting makes the result independent of the order in which the database returns
  // rows, and duplicates are kept.
  std::vector<std::string> Column(std::string_view table, std::string_view column) const {
    std::vector<std::string> values =
        Values(*FDatabase->VDODatabase, "SELECT " + std::string(column) + " FROM " + FDatabase->SQL_GetTableName(table));
    std::sort(values.begin(), values.end());
    return values;
  }

  // The measurement system tables row by row, and the column names of every MES_ table.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> lines;
    const auto rows = [&](std::string_view table, std::string_view columns) {
      for (const std::string& row : Column(table, columns)) lines.push_back(std::string(table) + " " + row);
    };
    rows("SYS_DATTYPES", "DAT_TYPE || '|' || DAT_OPT");
    rows("SYS_STFGRP", "DAT_TYPE || '|' || FIELD_GRP || '|' || GRP_CNT");
    rows("SYS_MESSTRS", "TAB_DESC || '|' || FIELD_NAME || '|' || FIELD_CNT || '|' || FIELD_LONG");
    // The relation table is read just when it exists, since selecting from a missing table would
    // fail.
    if (FDatabase->VDODatabase->TableInDBExists(FDatabase->SQL_GetTableName("SYS_DATRELAT")))
      rows("SYS_DATRELAT", "RELATIONID || '|' || PARENTID || '|' || RELAT_NAME");
    rows("SYS_INVTABS", "INV_TYPE || '|' || DAT_TYPE");
    // A missing table is recorded as "none". The snapshot thus also shows a table that appears or
    // disappears, such as MES_K12TAB01, which the older generation does not have.
    for (const char* table : {"MES_D40TAB01", "MES_L50VAL01", "MES_K10TAB01", "MES_K11TAB01", "MES_K12TAB01"})
      lines.push_back(std::string(table) + " " + Columns(table));
    return lines;
  }

  std::string Columns(std::string_view table) const {
    const std::string name = FDatabase->SQL_GetTableName(table);
    if (!FDatabase->VDODatabase->TableInDBExists(name)) return "none";
    std::string columns;
    for (const std::string& column :
         Values(*FDatabase->VDODatabase, "SELECT name FROM pragma_table_info('" + name + "')"))
      columns += column + ",";
    return columns;
  }

  static std::vector<std::string> ParameterNames(const TGClass_MeasurementDataType& dataType) {
    std::vector<std::string> names;
    for (const TGClass_FieldDef* parameter : dataType.Parameters()) names.push_back(parameter->Field_Name());
    return names;
  }

  std::unique_ptr<TGClass_MeasurementDescription> FOlder;
  // Null until Open is called. It is declared after FOlder and therefore destroyed before it.
  std::unique_ptr<TGClass_Database> FDatabase;
};

TEST_F(DataTypeExtensionTest, ParametersAreAddedAsColumnsOnlyInTheSmallModel) {
  TGClass_Database& database = Open();
  // A selection of parameters the data type has changes nothing, not even the system rows.
  const std::vector<std::string> before = Snapshot();
  // Taken before extending L50, because the large model must show exactly the same columns
  // afterwards.
  const std::string largeColumns = Columns("MES_L50VAL01");
  auto selection = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // D40 lacks TEMP and LF, but the selection names just PH, which the database has. The selection
  // limits the extension, so the missing two must not be added either.
  selection->InsertFieldDefCopy(0, *System("D40").MESPARAM_DATTYPE_FindFieldDef("PH"));
  MEASUREMENTS_ExtendDataType(database, System("D40"), selection.get());
  EXPECT_EQ(Snapshot(), before);

  // Without a selection the missing parameters are added: TEMP and LF to D40, WERT2 to L50.
  MEASUREMENTS_ExtendDataType(database, System("D40"), nullptr);
  MEASUREMENTS_ExtendDataType(database, System("L50"), nullptr);
  EXPECT_NE(Columns("MES_D40TAB01").find(",PH,TEMP,LF,"), std::string::npos) << Columns("MES_D40TAB01");
  // The large model keeps its columns and gains the parameter's row.
  EXPECT_EQ(Columns("MES_L50VAL01"), largeColumns);
  EXPECT_EQ(Column("SYS_MESSTRS", "FIELD_NAME"),
            (std::vector<std::string>{"DICKE", "LF", "PH", "TEMP", "TIEFE", "WERT", "WERT2"}));
  EXPECT_EQ(Column("SYS_STFGRP", "DAT_TYPE || FIELD_GRP"),
            (std::vector<std::string>{"D40G01", "D40G02", "K10G01", "K11G01", "L50G01"}));
  // Checked once before the reload and once after it, so the description in memory has to be
  // extended in step with the tables.
  EXPECT_EQ(ParameterNames(*Own("D40")), (std::vector<std::string>{"PH", "TEMP", "LF"}));

  // What the tables hold reads back as the description has it, every Param_ID once.
  MEASUREMENTS_LoadSystemData(database);
  EXPECT_EQ(ParameterNames(*Own("D40")), (std::vector<std::string>{"PH", "TEMP", "LF"}));
  std::vector<std::uint32_t> ids;
  for (const TGClass_MeasurementDataType* dataType : DatabaseMeasurementDescription(database)->DataTypesPreOrder())
    for (const TGClass_FieldDef* parameter : dataType->Parameters()) ids.push_back(parameter->Param_ID());
  // Sorting puts equal numbers next to each other, which is what adjacent_find needs to detect a
  // duplicate across data types.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(DataTypeExtensionTest, AFailedColumnIsUndoneAndLeavesRowsAndDescription) {
  TGClass_Database& database = Open();
  // LF is in the way: TEMP was added before it and goes again.
  database.VDODatabase->VDO_ExecuteSQL("ALTER TABLE " + database.SQL_GetTableName("MES_D40TAB01") + " ADD LF INTEGER");
  // Taken after the obstructing column was added, so undoing means removing TEMP while the LF that
  // was there before stays.
  const std::vector<std::string> before = Snapshot();
  const EVarnikError error = RaisedError([&] { MEASUREMENTS_ExtendDataType(database, System("D40"), nullptr); });
  EXPECT_EQ(error.ErrorCategorie(), EC_VDO_Error);
  EXPECT_EQ(error.ErrorHelpClassID(), 5918);
  const std::vector<std::string> lines = ErrorLines(error);
  // The context is a single error line with line breaks inside it: the text with data type and
  // database name, a second text, an empty line and a third text. It has to be found as one
  // element of the list.
  const std::string context = FormatText(GetResourceText(5165), {"Typ D40", database.DatabaseName()}) + "\r\n" +
                              GetResourceText(5166) + "\r\n\r\n" + GetResourceText(5167);
  EXPECT_NE(std::find(lines.begin(), lines.end(), context), lines.end());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ParameterNames(*Own("D40")), (std::vector<std::string>{"PH"}));
}

TEST_F(DataTypeExtensionTest, AParameterNameThatIsNoIdentifierNeverReachesDDL) {
  TGClass_Database& database = Open();
  auto source = CopyOfSystem("D40");
  // The blank and the comma would make this read as more than one column name in an ALTER TABLE
  // statement. TEMP comes before it with a valid name, and the unchanged snapshot shows that TEMP
  // is not left behind either.
  source->MESPARAM_DATTYPE_FindFieldDef("LF")->SetField_Name("LF INTEGER, X");
  const std::vector<std::string> before = Snapshot();
  const EVarnikError error = RaisedError([&] { MEASUREMENTS_ExtendDataType(database, *source, nullptr); });
  EXPECT_EQ(error.ErrorHelpClassID(), 5918);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ParameterNames(*Own("D40")), (std::vector<std::string>{"PH"}));
}

TEST_F(DataTypeExtensionTest, DroppingInTheLargeModelDeletesValueRowsOnly) {
  // Opened with the newer generation, because L50 needs two parameters: one to drop and one whose
  // value has to survive.
  TGClass_Database& database = Open(SystemMeasurementDescription());
  TGClass_MeasurementDataType& large = *Own("L50");
  // Writes one value row per parameter under the same sample. The rows differ in PARAM_DESC alone,
  // so that is what the drop has to go by.
  for (const char* name : {"WERT", "WERT2"})
    InsertRow(database, "MES_L50VAL01", "INVID,SMPID,PARAM_DESC",
              {{"P1", std::string("P000010001BOH001")}, {"P2", std::int64_t{7}},
               {"P3", MEASUREMENTS_ParameterDescriptor(large, *large.MESPARAM_DATTYPE_FindFieldDef(name))}});
  const std::string columns = Columns("MES_L50VAL01");
  auto drop = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // The definition comes from the system: its Param_ID is not the database's.
  drop->InsertFieldDefCopy(0, *System("L50").MESPARAM_DATTYPE_FindFieldDef("WERT"));
  // A number that differs from the database's forces the drop to find its own parameter by name.
  drop->FieldDef(0)->SetParam_ID(99999);
  MEASUREMENTS_DropDataTypeFields(database, large, *drop);
  EXPECT_EQ(Column("MES_L50VAL01", "PARAM_DESC"),
            (std::vector<std::string>{MEASUREMENTS_ParameterDescriptor(large, *large.MESPARAM_DATTYPE_FindFieldDef("WERT2"))}));
  EXPECT_EQ(Columns("MES_L50VAL01"), columns);
  EXPECT_EQ(ParameterNames(large), (std::vector<std::string>{"WERT2"}));
  // The newer generation has nine parameters: three in D40, two in L50, one in K10, two in K11 and
  // one in K12. Without WERT eight rows remain.
  EXPECT_EQ(Column("SYS_MESSTRS", "FIELD_NAME || TAB_DESC").size(), 8U);
}

TEST_F(DataTypeExtensionTest, AComplexIsBroughtUpToTheSystem) {
  TGClass_Database& database = Open();
  // The number is remembered before the extension, because existing parameters must keep theirs
  // while new ones are added beside them.
  const std::uint32_t thickness = Own("K11")->MESPARAM_DATTYPE_FindFieldDef("DICKE")->Param_ID();
  MEASUREMENTS_ExtendDataTypeCOMPLEX(database, "K10");
  EXPECT_NE(Columns("MES_K12TAB01"), "none");
  EXPECT_NE(Columns("MES_K11TAB01").find("HAERTE"), std::string::npos);
  EXPECT_EQ(Column("SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"D40", "K10", "K11", "K12", "L50"}));
  // The group Schichten has a relation row of its own next to the data types. D40 and L50 are not
  // part of a complex and do not appear.
  EXPECT_EQ(Column("SYS_DATRELAT", "RELAT_NAME"), (std::vector<std::string>{"K10", "K11", "K12", "Schichten"}));
  EXPECT_EQ(Column("SYS_INVTABS", "DAT_TYPE"), (std::vector<std::string>{"D40", "K10", "K11", "K12", "L50"}));
  // The first round checks the description that the extension changed in memory, the second the
  // one read again from the tables.
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded);
    if (reloaded) MEASUREMENTS_LoadSystemData(database);
    ASSERT_NE(Own("K12"), nullptr);
    EXPECT_EQ(Own("K12")->INFO_GetParentDataType(), Own("K10"));
    EXPECT_EQ(ParameterNames(*Own("K11")), (std::vector<std::string>{"DICKE", "HAERTE"}));
    EXPECT_EQ(Own("K11")->MESPARAM_DATTYPE_FindFieldDef("DICKE")->Param_ID(), thickness);
  }
  // Current already: a second run changes nothing.
  const std::vector<std::string> current = Snapshot();
  MEASUREMENTS_ExtendDataTypeCOMPLEX(database, "K10");
  EXPECT_EQ(Snapshot(), current);
}

TEST_F(DataTypeExtensionTest, AForeignSubDataTypeFailsBeforeAnyTransaction) {
  auto foreign = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  Build(*foreign, false);
  TGClass_MeasurementDataTypeGroup* group =
      foreign->GetDataTypes()->FindByDescriptor("K10")->MeasurementDataTypeGroups()->Group(0);
  // K13 exists in the database's complex but not in the system's K10, which is what makes the
  // extension refuse.
  AddParameter(AddDataType(*group->MeasurementDataTypes(), "K13"), "G01", "ALT");
  TGClass_Database& database = Open(foreign.get());
  const std::vector<std::string> relations = Column("SYS_DATRELAT", "RELAT_NAME");
  const EVarnikError error = RaisedError([&] { MEASUREMENTS_ExtendDataTypeCOMPLEX(database, "K10"); });
  // The error consists of this one line. Comparing the complete list shows that no context about a
  // failed extension is added to it.
  EXPECT_EQ(ErrorLines(error), (std::vector<std::string>{FormatText(GetResourceText(10574), {"K13"})}));
  EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
  EXPECT_FALSE(database.VDODatabase->VDO_InTransaction());
  // The system's K12 would have been created by an extension that went ahead, so its missing table
  // shows that the refusal came first.
  EXPECT_EQ(Columns("MES_K12TAB01"), "none");
  EXPECT_EQ(Column("SYS_DATRELAT", "RELAT_NAME"), relations);
}

TEST_F(DataTypeExtensionTest, AFailedSubDataTypeRollsTheComplexBack) {
  TGClass_Database& database = Open();
  // A table of this name is in the way when K12 is to be created. The snapshot that follows
  // includes it with its single column.
  database.VDODatabase->VDO_ExecuteSQL("CREATE TABLE " + database.SQL_GetTableName("MES_K12TAB01") + " (SMPID INTEGER)");
  const std::vector<std::string> before = Snapshot();
  const EVarnikError error = RaisedError([&] { MEASUREMENTS_ExtendDataTypeCOMPLEX(database, "K10"); });
  const std::vector<std::string> lines = ErrorLines(error);
  EXPECT_NE(std::find(lines.begin(), lines.end(), FormatText(GetResourceText(10575), {"K10"})), lines.end());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Own("K12"), nullptr);
  // K11 is back to one parameter in memory as well, so the rollback covers the description along
  // with the tables, where the unchanged snapshot shows no HAERTE.
  EXPECT_EQ(ParameterNames(*Own("K11")), (std::vector<std::string>{"DICKE"}));
}

TEST_F(DataTypeExtensionTest, ASimpleDataTypeTurnsComplex) {
  auto simple = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  Build(*simple, false);
  // Without its groups K10 is a simple data type, so the database starts with the three roots D40,
  // K10 and L50.
  simple->GetDataTypes()->FindByDescriptor("K10")->MeasurementDataTypeGroups()->Clear();
  TGClass_Database& database = Open(simple.get());
  const std::uint32_t depth = Own("K10")->MESPARAM_DATTYPE_FindFieldDef("TIEFE")->Param_ID();
  MEASUREMENTS_ExtendToComplexDataType(database, System("K10"), nullptr);
  EXPECT_EQ(Column("SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"D40", "K10", "K11", "K12", "L50"}));
  EXPECT_EQ(Column("SYS_DATRELAT", "RELAT_NAME"), (std::vector<std::string>{"K10", "K11", "K12", "Schichten"}));
  EXPECT_NE(Columns("MES_K11TAB01"), "none");
  MEASUREMENTS_LoadSystemData(database);
  // K10 was a root already and must be the same one afterwards. A count of 2 would mean that it
  // was entered again as the root of the complex.
  std::int32_t roots = 0;
  for (const TGClass_MeasurementDataType* dataType : DatabaseMeasurementDescription(database)->RootDataTypesInOrder())
    roots += dataType->Descriptor() == "K10" ? 1 : 0;
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(Own("K11")->INFO_GetParentDataType(), Own("K10"));
  EXPECT_EQ(Own("K10")->MESPARAM_DATTYPE_FindFieldDef("TIEFE")->Param_ID(), depth);
}

TEST_F(DataTypeExtensionTest, AnotherDescriptionsComplexExtendsTheDatabasesAndUndoesAFailedMember) {
  auto newer = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  Build(*newer, true);
  // Both bits are needed for this case: one lets the missing K12 in, the other the missing
  // parameter HAERTE of K11.
  const std::uint32_t options = kMeasurementOptionAddMissingDataTypes | kMeasurementOptionAddMissingMesParameters;
  {
    TGClass_Database& database = Open();
    database.VDODatabase->VDO_ExecuteSQL("CREATE TABLE " + database.SQL_GetTableName("MES_K12TAB01") +
                                         " (SMPID INTEGER)");
    EXPECT_THROW(MEASUREMENTS_ExtendObjectDataType(database, *newer->GetDataTypes()->FindByDescriptor("K10"), nullptr,
                                                   options),
                 EVarnikError);
    // The blocked member must be absent from memory and from the relation rows, while K10, K11 and
    // their group stay.
    EXPECT_EQ(Own("K12"), nullptr);
    EXPECT_EQ(Column("SYS_DATRELAT", "RELAT_NAME"), (std::vector<std::string>{"K10", "K11", "Schichten"}));
    // Closed by hand, because the next Open replaces this database and the destructor closes just
    // the last one.
    database.VarnikClose();
  }
  TGClass_Database& database = Open();
  MEASUREMENTS_ExtendObjectDataType(database, *newer->GetDataTypes()->FindByDescriptor("K10"), nullptr, options);
  EXPECT_EQ(Column("SYS_DATRELAT", "RELAT_NAME"), (std::vector<std::string>{"K10", "K11", "K12", "Schichten"}));
  EXPECT_EQ(ParameterNames(*Own("K11")), (std::vector<std::string>{"DICKE", "HAERTE"}));
  // A root the database lacks is copied only when missing ones are to be added.
  auto other = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  AddParameter(AddDataType(*other->GetDataTypes(), "N20"), "G01", "X");
  MEASUREMENTS_ExtendObjectDataType(database, *other->GetDataTypes()->DataType(0), nullptr,
                                    options | kMeasurementOptionSkipEmptyDataTypes);
  // With the skip option N20 stays out although adding missing data types is switched on. The same
  // call without that option brings it in.
  EXPECT_EQ(Own("N20"), nullptr);
  MEASUREMENTS_ExtendObjectDataType(database, *other->GetDataTypes()->DataType(0), nullptr, options);
  EXPECT_NE(Own("N20"), nullptr);
}

class SystemDataTypeUpdateTest : public DataTypeExtensionTest {
 protected:
  // BOHR lists D40, K10 and one the system lacks.
  SystemDataTypeUpdateTest() {
    auto system = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    // The collection creates the object and keeps it. The cast matches the class requested in the
    // call.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        system->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    // S99 exists in neither generation, so each update test also shows that a listed name unknown
    // to the system does not stop the update.
    for (const char* name : {"D40", "S99", "K10"}) objectType->SystemDataTypes()->AddString(name);
    // Ownership passes to the global definitions, which the base destructor resets.
    ReplaceSystemObjectTypeDefinitions(std::move(system));
  }
};

TEST_F(SystemDataTypeUpdateTest, CurrentDataTypesChangeNothing) {
  // The database starts from the system's own generation, so D40 and K10 with its members are
  // current and the update has nothing to write.
  TGClass_Database& database = Open(SystemMeasurementDescription());
  const std::vector<std::string> before = Snapshot();
  MEASUREMENTS_UpdateSystemDataTypes(database, "BOHR");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SystemDataTypeUpdateTest, NewSystemParametersBecomeColumnsAndRows) {
  // EIGEN is the database's own: re-registering D40 keeps its row.
  AddParameter(*FOlder->GetDataTypes()->FindByDescriptor("D40"), "G01", "EIGEN");
  TGClass_Database& database = Open();
  // The number PH has before the update, needed to show that the update does not renumber it.
  const std::uint32_t ph = Own("D40")->MESPARAM_DATTYPE_FindFieldDef("PH")->Param_ID();
  // Gives the system's TEMP a number of its own, so that a number copied into the database, or one
  // written back into the system, would be noticed.
  System("D40").MESPARAM_DATTYPE_FindFieldDef("TEMP")->SetParam_ID(77);
  MEASUREMENTS_UpdateSystemDataTypes(database, "BOHR");
  // SQLite appends added columns at the end of the table, so TEMP and LF stand next to each other
  // there although EIGEN lies between them in the description.
  EXPECT_NE(Columns("MES_D40TAB01").find("TEMP,LF,"), std::string::npos);
  EXPECT_NE(Columns("MES_K11TAB01").find("HAERTE,"), std::string::npos);
  // Members the database lacks are not the update's: K12 stays out, L50 is not listed.
  EXPECT_EQ(Columns("MES_K12TAB01"), "none");
  EXPECT_EQ(Column("SYS_MESSTRS", "FIELD_NAME"),
            (std::vector<std::string>{"DICKE", "EIGEN", "HAERTE", "LF", "PH", "TEMP", "TIEFE", "WERT"}));
  MEASUREMENTS_LoadSystemData(database);
  // The order follows the groups: PH, TEMP and EIGEN belong to G01, and LF of G02 comes last.
  EXPECT_EQ(ParameterNames(*Own("D40")), (std::vector<std::string>{"PH", "TEMP", "EIGEN", "LF"}));
  EXPECT_EQ(Own("D40")->MESPARAM_DATTYPE_FindFieldDef("PH")->Param_ID(), ph);
  // The system description keeps its own numbers; the database numbers above its own.
  EXPECT_EQ(System("D40").MESPARAM_DATTYPE_FindFieldDef("TEMP")->Param_ID(), 77U);
  EXPECT_GT(Own("D40")->MESPARAM_DATTYPE_FindFieldDef("TEMP")->Param_ID(), ph);
}

TEST_F(SystemDataTypeUpdateTest, ADataTypeUnderAnotherParentRefusesTheUpdate) {
  // The database has K11 as a root of its own; the system has it below K10.
  auto foreign = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  AddParameter(AddDataType(*foreign->GetDataTypes(), "K11"), "G01", "DICKE");
  // K10 is a root without groups here, so both descriptors exist in the database while the
  // relation between them is missing.
  AddParameter(AddDataType(*foreign->GetDataTypes(), "K10"), "G01", "TIEFE");
  TGClass_Database& database = Open(foreign.get());
  const std::vector<std::string> before = Snapshot();
  const EVarnikError error = RaisedError([&] { MEASUREMENTS_UpdateSystemDataTypes(database, "BOHR"); });
  EXPECT_NE(std::string(error.what()).find(FormatText(GetResourceText(10483), {""})), std::string::npos)
      << error.what();
  // The message has to name the data type that stands in the wrong place, so that the user can
  // find it.
  EXPECT_NE(std::string(error.what()).find("K11"), std::string::npos) << error.what();
  // The refusal comes without any change to the system rows or to the columns of the tables.
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace varnik
