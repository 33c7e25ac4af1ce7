// The measurement list of an object list on SQLite: one read per project group and data type,
// nothing read twice, aborted and hidden loads, the widening that leaves the database's
// description alone, and the link structure of the summary tables.
#include "objects/measurements/MeasurementList.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/VarnikApplication.h"
#include "core/model/ClassRegistry.h"
#include "core/util/RequestCancel.h"
#include "database/model/Databases.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "model/tables/Record.h"
#include "model/tables/Tables.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/records/DatabaseObject.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/SystemStructures.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "objects/tests/support/MeasurementListDatabase.h"
#include "sql/CommandLog.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

// The name handed to the base fixture is fixed here, so derived fixtures such as the link
// structure tests below run under the same one.
class MeasurementListTest : public TMeasurementListDatabaseTest {
 protected:
  MeasurementListTest() : TMeasurementListDatabaseTest("mesdatalist") {}
};

// Builds a 16-character INVID from a six-character project, the number padded with zeros to four
// digits, and a fixed ending: "P00001" and 100 give "P000010100BOR001". The number must have at
// most four digits, because the count of zeros is an unsigned subtraction.
std::string Invid(std::string_view project, std::int32_t n) {
  std::string number = std::to_string(n);
  return std::string(project) + std::string(4 - number.size(), '0') + number + "BOR001";
}

// Ten of the thousand INVIDs have a record per data type, so the test covers both filled and empty
// entries. The second identical request must cost no reads, which means an entry found empty has
// to count as loaded too.
TEST_F(MeasurementListTest, ThousandInvidsOfOneProjectAreReadOnceperDataTypeAndNeverAgain) {
  TStringList types;
  // One transaction spans the 20 types and their 200 measurements; it is committed before the list
  // reads anything.
  FDatabase->VDODatabase->VDO_BeginTransaction();
  for (std::int32_t t = 0; t < 20; ++t) {
    const std::string descriptor = "T" + std::string(t < 10 ? "0" : "") + std::to_string(t);
    AddType(descriptor);
    types.Add(descriptor);
    // The sample ID stays unique across types because i is below 1000: type 3 with i = 200 gets 3
    // * 1000 + 200 + 1 = 3201. The INVIDs, by contrast, repeat from type to type.
    for (std::int32_t i = 0; i < 1000; i += 100) AddMeasurement(descriptor, t * 1000 + i + 1, Invid("P00001", i), "7");
  }
  FDatabase->VDODatabase->VDO_CommitTransaction();
  TStringList invids;
  for (std::int32_t i = 0; i < 1000; ++i) invids.Add(Invid("P00001", i));

  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // 20 LoadDataType calls, each reading the registry in batches of 100 IDs.
  EXPECT_EQ(RegistryReads([&] { list->LoadDataGraphic(kMeasurementListDatabaseName, invids, types, {}, ""); }),
            20 * static_cast<std::int32_t>(1000 / kLoadIDBatchSize));
  // An entry exists for each requested INVID, including the 990 that have no record in the
  // database.
  EXPECT_EQ(list->InvidCount(), 1000);
  EXPECT_EQ(Records(*list, Invid("P00001", 0), "T00"), 1);
  EXPECT_EQ(Records(*list, Invid("P00001", 900), "T19"), 1);
  // Zero means loaded and found empty. A data type that was not loaded is reported as -1, as the
  // aborted load further down expects.
  EXPECT_EQ(Records(*list, Invid("P00001", 1), "T05"), 0);
  EXPECT_EQ(RegistryReads([&] { list->LoadDataGraphic(kMeasurementListDatabaseName, invids, types, {}, ""); }), 0);
  // The repeated call neither loses the record nor appends it a second time.
  EXPECT_EQ(Records(*list, Invid("P00001", 0), "T00"), 1);
}

// Grouping by project ignores case while matching a record to its entry does not, so a record can
// be read with its group and still find no entry to go to.
TEST_F(MeasurementListTest, ProjectsAreGroupedInOrderAndStrayRecordsAreDropped) {
  AddType("MSD");
  // "P00001C" is stored but never requested in this spelling; its record is the stray one.
  for (const auto& [smpid, invid] : std::vector<std::pair<std::int64_t, std::string>>{
           {1, "P00001A"}, {2, "P00002A"}, {3, "p00001B"}, {4, "P00001C"}})
    AddMeasurement("MSD", smpid, invid, "7");
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // "p00001B" and "P00001A" share a project ignoring case: two groups, one read each. "P00001c"
  // finds no record of its own, and "P00001C"'s record has no entry (keys are exact).
  EXPECT_EQ(RegistryReads([&] {
              // "NONE" is not in the description, so it adds no read to the two that MSD needs,
              // one for project P00001 in either spelling and one for P00002.
              list->LoadDataGraphic(kMeasurementListDatabaseName, List({"P00001A", "P00002A", "p00001B", "P00001c"}),
                                    List({"MSD", "NONE"}), {}, "");
            }),
            2);
  EXPECT_EQ(Records(*list, "P00001A", "MSD"), 1);
  EXPECT_EQ(Records(*list, "P00002A", "MSD"), 1);
  EXPECT_EQ(Records(*list, "p00001B", "MSD"), 1);
  EXPECT_EQ(Records(*list, "P00001c", "MSD"), 0);
  EXPECT_EQ(list->GetInvidMesdataData("P00001C"), nullptr);
  // An unknown data type leaves no entry behind, not even an empty one.
  EXPECT_EQ(list->GetInvidMesdataData("P00001A")->GetDBData_DataTypes()->FindMesdataDataType("NONE"), nullptr);
  // Unknown databases do nothing.
  list->LoadDataGraphic("Unbekannt", "P00003A", "MSD", {}, "");
  EXPECT_EQ(list->GetInvidMesdataData("P00003A"), nullptr);
  // Unloading removes the INVID entries themselves, not just their records.
  list->UnloadData();
  EXPECT_EQ(list->InvidCount(), 0);
}

// With this option the table has no field definitions, so its values can be reached by column
// index but not by field name.
TEST_F(MeasurementListTest, WithoutTableStructuresTheRecordsKeepTheirValues) {
  AddType("MSD");
  AddMeasurement("MSD", 1, "P00001A", "7.5");
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  list->LoadDataGraphic(kMeasurementListDatabaseName, "P00001A", "MSD", {ivllo_WithoutTableStructures}, "");
  const TGClass_DBData_DataType* loaded =
      list->GetInvidMesdataData("P00001A")->GetDBData_DataTypes()->FindLoadedMesdataDataType("MSD");
  ASSERT_NE(loaded, nullptr);
  // Zero fields next to one record is the expected state here; code that loops over the field
  // count would see no values.
  EXPECT_EQ(loaded->LoadedDataTypeTable()->GetFieldDefs()->FieldCount(), 0);
  ASSERT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 1);
  // The column positions are the same as with a structure, the first parameter at
  // kLoadedParameterStart. Comparing as a number keeps the test independent of how the text is
  // formatted.
  EXPECT_DOUBLE_EQ(std::stod(loaded->LoadedDataTypeTable()->GetRecordFieldData(0, kLoadedParameterStart)), 7.5);
}

// Entries share their data type's structure and keep their records aside until a caller asks for
// the table: what the caller then sees is what a data type loaded on its own holds, and changing
// one entry's table leaves the others alone.
TEST_F(MeasurementListTest, AnEntryAskedForItsTableHoldsItsOwnStructureAndRecords) {
  // The reference is kept because the same type later initialises the stand-alone data type used
  // for comparison.
  const TGClass_MeasurementDataType& type = AddType("MSD");
  AddMeasurement("MSD", 1, "P00001A", "7");
  AddMeasurement("MSD", 2, "P00001A", "8");
  AddMeasurement("MSD", 3, "P00001B", "9");
  AddMeasurement("MSD", 4, "P00001C", "6");
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  list->LoadDataGraphic(kMeasurementListDatabaseName, List({"P00001A", "P00001B", "P00001C", "P00001D"}),
                        List({"MSD"}), {}, "");
  // Looks the entry up afresh on each call. The INVID must be one the list was loaded with, as the
  // result of the first lookup is dereferenced unchecked.
  const auto entry = [&](std::string_view invid) {
    return list->GetInvidMesdataData(invid)->GetDBData_DataTypes()->FindLoadedMesdataDataType("MSD");
  };
  // A data type initialised without the list supplies the expected structure, so no field names
  // have to be spelled out here.
  TGClass_DBData_DataType alone;
  alone.InitializeDataType(type, true);
  const TGClass_FieldDefs& expected = *alone.LoadedDataTypeTable()->GetFieldDefs();
  // Makes sure the expected structure reaches past the fixed leading fields to the parameters;
  // otherwise the field comparison below would prove little.
  ASSERT_GT(expected.FieldCount(), kLoadedParameterStart);

  // This is the first request for this entry's table. The reference stays in use below to change
  // the entry's own structure.
  TGClass_Table& a = *entry("P00001A")->LoadedDataTypeTable();
  ASSERT_EQ(a.GetFieldDefs()->FieldCount(), expected.FieldCount());
  for (std::int32_t i = 0; i < expected.FieldCount(); ++i)
    EXPECT_EQ(a.GetFieldDefs()->FieldDef(i)->Field_Name(), expected.FieldDef(i)->Field_Name()) << i;
  EXPECT_EQ(a.GetTableStructure()->GetDescription()->Tab_Desc(), "MSD");
  EXPECT_EQ(a.GetTableStructure()->GetDescription()->Tab_Type(), kLoadedDataTypeTableType);
  ASSERT_EQ(a.RecordCount(), 2);
  EXPECT_EQ(a.GetRecordFieldData(0, kLoadedSMPID), "1");
  EXPECT_EQ(a.GetRecordFieldData(1, kLoadedSMPID), "2");
  // Emptying the fields of P00001A must not reach P00001B, whose table is asked for only
  // afterwards and would show the damage if the shared structure had been changed.
  a.GetFieldDefs()->ClearFields();
  EXPECT_EQ(entry("P00001B")->LoadedDataTypeTable()->GetFieldDefs()->FieldCount(), expected.FieldCount());

  // A copy of an entry nobody looked at, a released table, an unloaded entry.
  const std::unique_ptr<TG_Varnik> copy = entry("P00001C")->CreateCopy();
  // P00001C's own table has not been requested at this point, so the copy has to carry over the
  // records still kept aside. CreateCopy returns the base class, hence the cast.
  const TGClass_Table& copied = *static_cast<TGClass_DBData_DataType&>(*copy).LoadedDataTypeTable();
  EXPECT_EQ(copied.GetFieldDefs()->FieldCount(), expected.FieldCount());
  ASSERT_EQ(copied.RecordCount(), 1);
  EXPECT_EQ(copied.GetRecordFieldData(0, kLoadedSMPID), "4");
  // Release hands the table to the caller, and it must arrive complete even though records may
  // have been kept aside before. The entry then answers with an empty table instead of the old
  // one.
  const std::unique_ptr<TGClass_Table> released = entry("P00001B")->ReleaseLoadedDataTypeTable();
  EXPECT_EQ(released->GetFieldDefs()->FieldCount(), expected.FieldCount());
  EXPECT_EQ(released->RecordCount(), 1);
  EXPECT_EQ(entry("P00001B")->LoadedDataTypeTable()->RecordCount(), 0);
  TGClass_DBData_DataType& c = *entry("P00001C");
  // The entry is unloaded after it was copied, and asking for its table afterwards must not bring
  // the record back.
  c.UnLoadMesdataDataType(true);
  EXPECT_EQ(c.LoadedDataTypeTable()->RecordCount(), 0);
  // P00001D was requested but has no measurement, so it counts as loaded with zero records.
  EXPECT_EQ(Records(*list, "P00001D", "MSD"), 0);
}

// A cancelled request must not mark its data types as loaded, because the next call would then
// skip them and show empty tables for existing measurements.
TEST_F(MeasurementListTest, AnAbortedLoadLeavesTheEntriesUnloadedForTheNextCall) {
  AddType("MSD");
  AddType("MLX");
  AddMeasurement("MSD", 1, "P00001A", "7");
  AddMeasurement("MLX", 2, "P00001A", "8");
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  {
    // The cancellation belongs to this scope and ends with the block, so it cannot reach the
    // second load.
    TVDORequestCancelScope request;
    CancelCurrentRequest();
    EXPECT_EQ(RegistryReads([&] { list->LoadDataGraphic(kMeasurementListDatabaseName, "P00001A", List({"MSD", "MLX"}), {}, ""); }),
              0);
  }
  // The value is -1 and not 0: the type was not read, which differs from having been read and
  // found empty.
  EXPECT_EQ(Records(*list, "P00001A", "MSD"), -1);
  TVDORequestCancelScope next;
  // The same list object is used again. One project with two data types makes two reads, so both
  // types are fetched now.
  EXPECT_EQ(RegistryReads([&] { list->LoadDataGraphic(kMeasurementListDatabaseName, "P00001A", List({"MSD", "MLX"}), {}, ""); }),
            2);
  EXPECT_EQ(Records(*list, "P00001A", "MSD"), 1);
  EXPECT_EQ(Records(*list, "P00001A", "MLX"), 1);
}

// The hidden project is entered in lower case while the INVID has it in upper case, so the match
// has to ignore case.
TEST_F(MeasurementListTest, AHiddenProjectReadsNothing) {
  AddType("MSD");
  AddMeasurement("MSD", 1, "P00001A", "7");
  AddMeasurement("MSD", 2, "P00002A", "8");
  FDatabase->UserRights = TG_Varnik::CreateRoot<TGClass_UserRights>();
  FDatabase->UserRights->HiddenProjects.Add("p00002");
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Two projects would normally take two reads; the hidden one is left out before the database is
  // asked.
  EXPECT_EQ(RegistryReads([&] { list->LoadDataGraphic(kMeasurementListDatabaseName, List({"P00001A", "P00002A"}), List({"MSD"}), {}, ""); }),
            1);
  EXPECT_EQ(Records(*list, "P00001A", "MSD"), 1);
  // The hidden INVID stays unloaded at -1, so a caller can tell it from a sample without
  // measurements.
  EXPECT_EQ(Records(*list, "P00002A", "MSD"), -1);
}

// Builds a complex type CPX with the sub type CSU in a group. A request for CSU with the option
// also loads CPX, and the selection marks on the shared description must come out as they went in.
TEST_F(MeasurementListTest, TheWideningLoadsSubDataTypesAndLeavesTheDatabaseDescriptionAlone) {
  TGClass_MeasurementDataType& root = AddType("CPX");
  TGClass_MeasurementDataType* sub =
      root.MeasurementDataTypeGroups()->AddGroup("G9")->MeasurementDataTypes()->AddDataType("CSU");
  // The sub type takes its definition from a temporary test type, which is destroyed at the end of
  // this statement.
  sub->AssignClass(TestDataType("CSU", false).get());
  // CSU was added to the tree directly and not through AddType, so its database structures are
  // checked here before a measurement is written to it.
  MEASUREMENTS_CheckDataTypeStructures(*FDatabase, *sub);
  AddMeasurement("CPX", 1, "P00001A", "7");
  AddMeasurement("CSU", 2, "P00001A", "8");
  // A join prepared elsewhere on the shared description.
  root.ComplexDataTypeJoin.Selected = true;
  auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // The widening adds the data types of the complex tree that the request needs.
  list->LoadDataGraphic(kMeasurementListDatabaseName, "P00001A", "CSU", {ivllo_LoadComplexSubDatTypes}, "");
  EXPECT_EQ(Records(*list, "P00001A", "CPX"), 1);
  EXPECT_EQ(Records(*list, "P00001A", "CSU"), 1);
  // Both directions are checked: the mark set beforehand on CPX is still set, and CSU, which the
  // load needed, has not gained one.
  EXPECT_TRUE(root.ComplexDataTypeJoin.Selected);
  EXPECT_FALSE(Description().DATATYPE_COMPLEX_FindDataType("CSU")->ComplexDataTypeJoin.Selected);
  // Without the option only the requested one is read.
  auto narrow = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // A fresh list is needed, because the first one already holds CPX and would hide the difference.
  narrow->LoadDataGraphic(kMeasurementListDatabaseName, "P00001A", "CSU", {}, "");
  EXPECT_EQ(Records(*narrow, "P00001A", "CSU"), 1);
  EXPECT_EQ(Records(*narrow, "P00001A", "CPX"), -1);
}

// The class must be creatable from its ID alone; the cast yields null if another class, or
// nothing, comes back.
TEST_F(MeasurementListTest, TheListIsRegisteredForItsClassID) {
  EXPECT_NE(dynamic_cast<TGClass_MesdataInvidList*>(CreateRootByClassID(kMesdataInvidListClassID).get()), nullptr);
}

// ---- The database object's measurements ----

// A borehole type whose main and sample tables repeat the system templates, the samples of
// investigation type "PRB".
std::unique_ptr<TGClass_ObjectTypeDefinitions> SampleDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddTestObjectType(*definitions, "BOHRUNG", {"GEN1", "PROBE"});
  // Each tuple gives the table's descriptor, its table type and the system structure whose fields
  // it takes over. The type 9 of PROBE is what the test below passes when it attaches
  // measurements.
  for (const auto& [descriptor, kind, source] : {std::tuple{"GEN1", 1, "LOCHEAD"}, std::tuple{"PROBE", 9, "LOCPRBS"}}) {
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(static_cast<std::uint16_t>(kind));
    // The lookup can yield null, in which case the table is left without the copied fields.
    if (const TGClass_TableStructure* system = GetSystemStructure(source))
      structure->GetFieldDefs()->AppendFields(*system->GetFieldDefs(), TAppendFieldsOptions{}, "");
  }
  // The sample table's "PRB" has to agree with the investigation type a data type is registered
  // for; otherwise no measurements would be attached to its records.
  definitions->FindDefinitionsCoreStructure("GEN1")->GetDescription()->SetTab_InvestigationType("LOC");
  definitions->FindDefinitionsCoreStructure("PROBE")->GetDescription()->SetTab_InvestigationType("PRB");
  return definitions;
}

TEST_F(MeasurementListTest, ADatabaseObjectAttachesTheMeasurementsOfItsSamplesAsType36Tables) {
  TGClass_MeasurementDataType& type = AddType("MSD");
  AddType("MLX");
  // MSD alone is registered for "PRB". MLX also has a measurement for the first sample below, so
  // its absence from the result comes from the registration and not from missing data.
  TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddInvType(type, *Description().GetInvTypes()->AddInvType("PRB"));
  auto definitions = SampleDefinitions();
  auto location = TGClass_VarnikObject::Empty_Create();
  // Project P00001 and number 12 give the object the prefix "P000010012", with which the sample
  // INVIDs below begin.
  ASSERT_NO_THROW(location->RUNTIME_Initialisation("P00001", 12, *definitions, "BOHRUNG"));
  for (const char* invid : {"P000010012PRB001", "P000010012PRB002"})
    AddTestRecord(*location, "PROBE", {{"INVID", invid}, {"INVNAME", "S"}});
  AddMeasurement("MSD", 1, "P000010012PRB001", "7");
  AddMeasurement("MSD", 2, "P000010012PRB001", "8");
  AddMeasurement("MLX", 3, "P000010012PRB001", "9");

  auto object = TG_Varnik::CreateRoot<TGClass_DatabaseObject>();
  // The measurements are loaded once for the whole object, and the loop afterwards hands them to
  // the sample records one at a time. The load has to come first.
  ASSERT_NO_THROW(object->CheckLoadMeasurements(*FDatabase, *location));
  TGClass_Table& samples = *location->TABLES_FindTable("PROBE");
  for (std::int32_t r = 0; r < samples.GetRecordCount(); ++r)
    object->CheckAddMeasurements(*FDatabase, *location, 9, *samples.GetRecord(r));
  // The tables hang on the sample record as its class data. The cast yields null both when nothing
  // was attached and when the data is of another class.
  const auto* attached = dynamic_cast<const TGClass_Tables*>(samples.GetRecord(0)->RecordClassData());
  ASSERT_NE(attached, nullptr);
  // MLX is not registered for the samples' investigation type.
  ASSERT_EQ(attached->Count(), 1);
  const TGClass_Table& measurements = *attached->Table(0);
  EXPECT_EQ(measurements.GetTableStructure()->GetDescription()->Tab_Desc(), "MSD");
  EXPECT_EQ(measurements.GetTableStructure()->GetDescription()->Tab_Type(), 36);
  EXPECT_EQ(measurements.RecordCount(), 2);
  // A sample without measurements gets no tables.
  EXPECT_EQ(samples.GetRecord(1)->RecordClassData(), nullptr);
}

// ---- Link structure ----

class LinkStructureTest : public MeasurementListTest {
 protected:
  // Returns the names in column order, so that an index into the vector is also a field index of
  // the result table.
  std::vector<std::string> FieldNames() const {
    std::vector<std::string> names;
    const TGClass_FieldDefs& fields = *FResult->GetFieldDefs();
    for (std::int32_t i = 0; i < fields.FieldCount(); ++i) names.push_back(fields.GetFieldName(i));
    return names;
  }

  // Each call starts with a new linker but keeps the result table, so a second call in one test
  // also checks that the fields of the first are replaced.
  bool Prepare(std::int32_t invidType, const TStringList& types) {
    FList->InitalizeMeasurementDescription(Description(), "");
    FLinker = std::make_unique<TIDO_Linker>();
    return FList->PrepareLinkStructure(nullptr, invidType, types, {}, *FLinker, *FResult);
  }

  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  std::unique_ptr<TIDO_Linker> FLinker;
  std::unique_ptr<TGClass_Table> FResult = TG_Varnik::CreateRoot<TGClass_Table>();
};

TEST_F(LinkStructureTest, AnotherTableTypeGivesFalseWithTheTypeRecorded) {
  AddType("MSD");
  // A leftover field from earlier use; it must be gone even though the preparation returns false.
  FResult->GetFieldDefs()->AddDoubleFieldDef("OLD", "OLD");
  EXPECT_FALSE(Prepare(2, List({"MSD"})));
  EXPECT_EQ(FResult->GetTableStructure()->GetDescription()->Tab_Type(), 2);
  EXPECT_EQ(FResult->GetFieldDefs()->FieldCount(), 0);
  EXPECT_EQ(FLinker->Count(), 0);
}

// Two orders are kept apart: the fields follow the order of the types in the description, while
// the parts are sorted with state types at the end. Code that walks the parts must therefore use
// SumStrStart and not add up field counts.
TEST_F(LinkStructureTest, PartsAreLaidOutInRootOrderAndStateTypesSortLast) {
  TGClass_MeasurementDataType& state = AddType("STA");
  state.SetOption(TGClass_MeasurementDataType::optDescribeStateOrDefaults, true);
  AddType("MSD");
  ASSERT_TRUE(Prepare(9, List({"MSD", "STA", "NONE"})));
  EXPECT_EQ(FLinker->LinkType, tidolt_smpname);
  EXPECT_EQ(FLinker->INVIDType, 9);
  // STA comes first because it was added first, although the request names MSD before it. The
  // unknown "NONE" is dropped.
  EXPECT_EQ(FLinker->DTListMain.Lines(), (std::vector<std::string>{"STA", "MSD"}));
  ASSERT_EQ(FLinker->Count(), 2);
  const TIDO_LinkPart& first = *FLinker->At(0);
  const TIDO_LinkPart& last = *FLinker->At(1);
  EXPECT_EQ(first.DatTypeDesc, "MSD");
  EXPECT_EQ(first.StateIndex, 1);
  EXPECT_EQ(last.DatTypeDesc, "STA");
  EXPECT_EQ(last.StateIndex, kLinkPartStateIndex);
  // The last part owns the first columns: STA starts at 0, and MSD follows directly after STA's
  // PartFieldCnt fields.
  EXPECT_EQ(last.SumStrStart, 0);
  EXPECT_EQ(first.SumStrStart, last.PartFieldCnt);
  EXPECT_EQ(first.LinkField, kLinkFieldSmpName);
  const std::vector<std::string> names = FieldNames();
  EXPECT_EQ(names.front(), "STA:INVID");
  // A field's column is its part's start plus its position within the data type, and its name
  // carries the type's descriptor as prefix.
  EXPECT_EQ(names[first.SumStrStart + kLoadedParameterStart], "MSD:PH");
  EXPECT_EQ(names.back(), "___:%BEG+OFF");
  // The offset field is appended after the fields of both parts, so its index is the field count
  // minus one.
  EXPECT_EQ(FLinker->MESCBEGPOFF, static_cast<std::int32_t>(names.size()) - 1);
  // Preparing the structure attaches no data to the parts.
  EXPECT_EQ(FLinker->SearchPartWithData(), nullptr);
}

TEST_F(LinkStructureTest, TheBeginOffsetFieldCopiesTheFirstDepthFieldElseIsADouble) {
  AddType("MSD");
  TGClass_MeasurementDataType& deep = AddType("MDE");
  // The two decimals serve as a marker that shows later whether the definition was really copied.
  AddNumericParameter(deep, "DEPTH", 7)->SetField_Dec(2);
  // Type 8 links by sample date, where type 9 in the test above links by sample name.
  ASSERT_TRUE(Prepare(8, List({"MSD"})));
  EXPECT_EQ(FLinker->LinkType, tidolt_smpdate);
  EXPECT_EQ(FLinker->At(0)->LinkField, kLinkFieldSmpDate);
  EXPECT_TRUE(FLinker->DepthFields.empty());
  const TGClass_FieldDef* plain = FResult->GetFieldDefs()->FieldDef(FLinker->MESCBEGPOFF);
  // A scratch definition supplies the field type of a double, so the test need not hard-code it.
  auto doubles = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  EXPECT_EQ(plain->Field_Type(), doubles->AddDoubleFieldDef("X", "X")->Field_Type());

  // The second preparation rebuilds the same result table, so the pointer to the plain field must
  // not be used from here on.
  ASSERT_TRUE(Prepare(1, List({"MDE"})));
  ASSERT_EQ(FLinker->DepthFields.size(), 1u);
  const TGClass_FieldDef* depth = FResult->GetFieldDefs()->FieldDef(FLinker->DepthFields[0]);
  const TGClass_FieldDef* copy = FResult->GetFieldDefs()->FieldDef(FLinker->MESCBEGPOFF);
  EXPECT_EQ(depth->Field_Name(), "MDE:DEPTH");
  EXPECT_EQ(copy->Field_Name(), "___:%BEG+OFF");
  // Both names are replaced in the copy, while type and decimals stay those of the depth field.
  EXPECT_EQ(copy->Field_Long(), "___:%BEG+OFF");
  EXPECT_EQ(copy->Field_Type(), depth->Field_Type());
  EXPECT_EQ(copy->Field_Dec(), 2);
}

// An empty type list gives false, and the index keeps -1, so a caller must check it before using
// it as a column.
TEST_F(LinkStructureTest, WithoutDataTypesNoBeginOffsetField) {
  EXPECT_FALSE(Prepare(9, {}));
  EXPECT_EQ(FLinker->MESCBEGPOFF, -1);
  EXPECT_EQ(FResult->GetFieldDefs()->FieldCount(), 0);
}

// PartData is a raw pointer, and FreePartData alone decides whether clearing the part deletes it.
TEST_F(LinkStructureTest, OwnedPartDataIsFreedBorrowedIsLetGo) {
  auto borrowed = TG_Varnik::CreateRoot<TGClass_Table>();
  TIDO_LinkPart part;
  part.PartData = borrowed.get();
  part.FreePartData = false;
  part.ClearPartData();
  EXPECT_EQ(part.PartData, borrowed.get());
  // The flag is raised while the part still points to the borrowed table. The pointer must be
  // replaced before the next clearing, or the table would be deleted here and again by its owner.
  part.FreePartData = true;
  part.PartData = TG_Varnik::CreateRoot<TGClass_Table>().release();
  part.ClearPartData();
  EXPECT_EQ(part.PartData, nullptr);
}

}  // namespace
}  // namespace varnik
