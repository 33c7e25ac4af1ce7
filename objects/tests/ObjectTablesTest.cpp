// Data tables of a location object: class data by structure, table look-ups, table references
// in macros, new INVIDs, greatest depths, empty tables, record GUIDs, the update flags, code
// replacement and the copies from an object of another type.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/Tables.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Checks the data tables of one object of type TESTOBJ, from their creation by structure to
// copying them from an object of another type. The fixture defines the structures first and then
// initialises FObject from them; tables come into being when a test asks through
// TABLES_TableNeeded or TABLES_CreateObjectTable, while the TABLES_Find calls just look. Values
// are addressed by field index, so the order of the field names in the constructor is part of what
// the tests expect. ObjectTablesCopyTest adds a source object with its own definitions and a
// different field order.
constexpr std::uint32_t kClassData = 1u << TGClass_TableDescription::tob_IsClassData;

// Counts what would be drawn: the class data must leave it untouched while it draws nothing.
class TNullDrawTarget final : public IDocumentDrawTarget {
 public:
  TDocumentRect ClientRect() const override { return {0, 0, 100, 100}; }
  std::int32_t PixelsPerInchX() const override { return 96; }
  void FillRectWhite(const TDocumentRect&) override { ++Calls; }
  void DrawWrappedText(const TDocumentRect&, std::string_view) override { ++Calls; }
  // Counts fills and texts, not questions about size or resolution, which a class may ask without
  // drawing.
  std::int32_t Calls = 0;
};

class ObjectTablesTest : public TDefinitionsTest {
 protected:
  ObjectTablesTest() : TDefinitionsTest("objtables", &ProvideVersionedDataTestClasses) {
    FDefinitions = NewDefinitions();
    // The order of this list matters for look-ups by type: LAYERS and GROUND both have type 2, and
    // LAYERS, listed first, is the one found.
    AddType(*FDefinitions, "TESTOBJ", {"GENDAT", "SAMPLES", "LAYERS", "GROUND", "%G1SMPGD1", "%V1SMPGD", "%V1SMPGD:SMP1",
                                   "g1grgrm", "CODES"});
    AddTable(*FDefinitions, "GENDAT", 1, {"PRJ_ID", "LOCID", "LONGNAME", "VARNIKGUID"});
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "SAMPLES", 9, {"PRJ_ID", "LOCID", "INVID", "CODE", "INVZEND", "VARNIKGUID"});
    // These three letters link the table to the selector PRBREG and recur in the INVIDs of its
    // rows.
    samples->GetDescription()->SetPVString(TGClass_TableDescription::Tab_InvestigationTypeIdent, "PRB");
    AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH"});
    AddTable(*FDefinitions, "GROUND", 2, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FDefinitions, "%G1SMPGD1", 37, {"PRJ_ID", "LOCID"}, kClassData);
    for (const char* log : {"%V1SMPGD", "%V1SMPGD:SMP1"})
      AddTable(*FDefinitions, log, 40, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FDefinitions, "g1grgrm", 37, {"PRJ_ID", "LOCID"}, kClassData);
    // Flagged as class data like its neighbours, but its descriptor leads to no class. It shows
    // that the flag and an existing class data object are two different things.
    AddTable(*FDefinitions, "CODES", 37, {"PRJ_ID", "LOCID"}, kClassData);
    FObject = TGClass_VarnikObject::Empty_Create();
    // Project PRJ001 and location 12 give the location INVID PRJ0010012, the location filled up to
    // four digits. Sample INVIDs append PRB and a three-digit number.
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "TESTOBJ");
  }

  // Appends to whatever the table already holds, so a test that needs a fresh list deletes the
  // table first. The object owns the returned table, and deleting the table makes the pointer
  // invalid.
  TGClass_Table* Samples(const std::vector<std::string>& invids) {
    TGClass_Table* table = FObject->TABLES_TableNeeded("SAMPLES");
    for (const std::string& invid : invids) table->AppendObjectRecord(false)->SetValue(2, invid);
    return table;
  }

  // Declared before the object, so the definitions are destroyed after it.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(ObjectTablesTest, ClassDataIsMadeByClassIDFromTheStructure) {
  struct TCase {
    const char* Descriptor;
    std::uint16_t ClassID;  // 0: no class data
  };
  const TCase cases[] = {{"GROUND", 1270},       {"%G1SMPGD1", 539}, {"%V1SMPGD", 539}, {"%V1SMPGD:SMP1", 539},
                         {"g1grgrm", 804},       {"CODES", 0},       {"SAMPLES", 0}};
  for (const TCase& c : cases) {
    const TGClass_Table* table = FObject->TABLES_CreateObjectTable(c.Descriptor);
    ASSERT_NE(table, nullptr) << c.Descriptor;
    const TG_Varnik* classData = table->GetTableClassData();
    // Without a known class, either no object or an empty placeholder is accepted.
    if (c.ClassID == 0)
      EXPECT_TRUE(classData == nullptr || table->EmptyTableClassData()) << c.Descriptor;
    else
      EXPECT_TRUE(classData != nullptr && classData->IsClassType(c.ClassID)) << c.Descriptor;
    // The answer follows the flag in the structure: CODES counts as class data although the check
    // above found no real class for it.
    EXPECT_EQ(FObject->TABLES_TableIsClassData(c.Descriptor), std::string_view(c.Descriptor) != "SAMPLES")
        << c.Descriptor;
  }
  EXPECT_EQ(FObject->TABLES_CreateObjectTable("UNKNOWN"), nullptr);
  // An empty ground description offers no borehole; a borehole table's class data is its own
  // borehole. Neither offers an edit preview.
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("GROUND"), nullptr);
  // The table hands out its class data as the general base class, so the cast also proves the
  // concrete type before a borehole is added.
  auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(FObject->TABLES_FindTable("GROUND")->GetTableClassData());
  ASSERT_NE(ground, nullptr);
  TG_Varnik* borehole = ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass());
  // The same call gave nothing while the ground description was empty. Now it gives the borehole
  // just added, without any name in the descriptor.
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("GROUND"), borehole);
  // A part after the colon picks a borehole by name. When none fits, nothing is returned, not the
  // first borehole.
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("GROUND:NONE"), nullptr);
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("%G1SMPGD1"),
            FObject->TABLES_FindTable("%G1SMPGD1")->GetTableClassData());
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("g1grgrm"), nullptr);
  std::vector<std::pair<std::string, std::string>> drawClasses;
  FObject->TABLES_AddVarnikDrawClasses(drawClasses);
  EXPECT_TRUE(drawClasses.empty());
  TNullDrawTarget target;
  EXPECT_FALSE(FObject->TABLES_DrawVarnikClass("GROUND", target, {0, 0, 100, 100}));
  EXPECT_EQ(target.Calls, 0);
}

TEST_F(ObjectTablesTest, FindsStructuresAndTablesByDescriptorTypeAndDataSource) {
  // For a structure the descriptor counts up to the colon. ":LAYERS" therefore has an empty name
  // and finds nothing.
  EXPECT_EQ(FObject->TABLES_FindDataStructure("LAYERS:$MACRO$"), FObject->TABLES_FindDataStructure("LAYERS"));
  EXPECT_EQ(FObject->TABLES_FindDataStructure(":LAYERS"), nullptr);
  EXPECT_EQ(FObject->TABLES_FindDataStructureType("SAMPLES"), 9);
  EXPECT_EQ(FObject->TABLES_FindDataStructureType("NONE"), 0);
  // Looking for a table does not create it, although its structure exists. The next call does.
  EXPECT_EQ(FObject->TABLES_FindTable("LAYERS"), nullptr);
  TGClass_Table* layers = FObject->TABLES_TableNeeded(2);
  EXPECT_EQ(FObject->TABLES_FindTable("layers"), layers);
  EXPECT_EQ(FObject->TABLES_FindTableByType(2), layers);
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("LAYERS"), layers);
  // Unlike the structure look-up above, this one does not drop the part after the colon for a
  // plain table.
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("LAYERS:$M$"), nullptr);
}

TEST_F(ObjectTablesTest, MacroTableSelectorsChooseRecords) {
  Samples({"PRJ0010012PRB001", "PRJ0010012PRB002", "PRJ0010012PRB003"})->FindRecord(1)->SetValue(3, "X");
  struct TCase {
    const char* Macro;
    const char* Table;
    std::int32_t RecordNo;
    const char* Separator;
  };
  // Record numbers count from 0, so "(3)" gives 2. "~" and "%INVID" give the row of the INVID
  // passed in, here the third, and "%Find:CODE=X" gives row 1, which was marked above. Negative
  // results are special answers: -3 for "*", -2 for no brackets and -1 for a selector that cannot
  // be read. Text after "*" becomes the separator, which is otherwise a line break.
  const TCase cases[] = {
      {"PRBREG(~)", "SAMPLES", 2, "\r\n"},          {"SAMPLES(3)", "SAMPLES", 2, "\r\n"},
      {"SAMPLES(*; )", "SAMPLES", -3, "; "},         {"SAMPLES(*)", "SAMPLES", -3, "\r\n"},
      {"SAMPLES(%Find:CODE=X)", "SAMPLES", 1, "\r\n"}, {"SAMPLES", "SAMPLES", -2, "\r\n"},
      {"SAMPLES(%INVID)", "SAMPLES", 2, "\r\n"},     {"SAMPLES(abc)", "SAMPLES", -1, "\r\n"},
  };
  for (const TCase& c : cases) {
    std::string tabName, separator;
    // A start value that no case expects, so a call that left it unset would be noticed.
    std::int32_t recordNo = 99;
    const TGClass_TableStructure* structure =
        FObject->TABLES_FindMacroTable(c.Macro, "PRJ0010012PRB003", tabName, recordNo, separator);
    EXPECT_NE(structure, nullptr) << c.Macro;
    EXPECT_EQ(tabName, c.Table) << c.Macro;
    EXPECT_EQ(recordNo, c.RecordNo) << c.Macro;
    EXPECT_EQ(separator, c.Separator) << c.Macro;
  }
}

TEST_F(ObjectTablesTest, NewInvidsCountOnFromTheLargestRunningNumber) {
  struct TCase {
    std::vector<std::string> Invids;
    const char* Expected;
  };
  // The largest number counts, not the number of rows or the first gap: 001 and 007 give 008.
  // INVIDs that are too short or have no digits at the end are passed over, so such a table starts
  // at 001 like an empty one.
  const TCase cases[] = {
      {{"PRJ0010012PRB001", "PRJ0010012PRB007"}, "PRJ0010012PRB008"},
      {{}, "PRJ0010012PRB001"},
      {{"short", "PRJ0010012PRBxyz"}, "PRJ0010012PRB001"},
  };
  for (const TCase& c : cases) {
    FObject->TABLES_DeleteTable("SAMPLES");
    EXPECT_EQ(FObject->TABLES_GetNewInvID(*Samples(c.Invids)), c.Expected);
  }
  // A fourth digit would not fit the INVID column.
  FObject->TABLES_DeleteTable("SAMPLES");
  EXPECT_THROW(FObject->TABLES_GetNewInvID(*Samples({"PRJ0010012PRB999"})), EVarnikError);
}

TEST_F(ObjectTablesTest, GreatestDepthAndEmptyTables) {
  TGClass_Table* samples = Samples({"A", "B", "C"});
  const char* depths[] = {"2.5", "-1", "7"};
  for (int i = 0; i < 3; ++i) samples->FindRecord(i)->SetValue(4, depths[i]);
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth("SAMPLES"), 7);
  TGClass_Table* layers = FObject->TABLES_TableNeeded("LAYERS");
  // A table without rows answers 0 and is no error.
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth("LAYERS"), 0);
  for (const char* depth : {"9", "4"}) layers->AppendRecord()->SetValue(2, depth);
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth(2), 4);  // the last layer, not the deepest value

  // The table is deleted and made again to get it without rows.
  FObject->TABLES_DeleteTable("LAYERS");
  FObject->TABLES_TableNeeded("LAYERS");
  FObject->TABLES_TableNeeded("GROUND");
  // GROUND has no rows either but stays, since its content lies in its class data. SAMPLES stays
  // because of its rows.
  FObject->TABLES_RemoveEmptyTables();
  EXPECT_EQ(FObject->TABLES_FindTable("LAYERS"), nullptr);
  EXPECT_NE(FObject->TABLES_FindTable("GROUND"), nullptr);
  EXPECT_NE(FObject->TABLES_FindTable("SAMPLES"), nullptr);
}

TEST_F(ObjectTablesTest, FormulasGiveNewRecordsGuidsAndUpdateFlagsFollowTheTables) {
  FObject->TABLES_TableNeeded("GENDAT")->AppendObjectRecord(false);
  TGClass_Table* samples = Samples({"A", "B"});
  samples->FindRecord(0)->SetValue(5, "{KEEP}");
  FObject->TABLES_CalculateObjectFormulas();
  // An existing GUID must survive, since the formula fills just the empty field.
  EXPECT_EQ(samples->FindRecord(0)->GetValue(5), "{KEEP}");
  // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(samples->FindRecord(1)->GetValue(5).size(), 38u);
  EXPECT_EQ(FObject->TABLES_FindTable("GENDAT")->FindRecord(0)->GetValue(3).size(), 38u);

  // Adding rows and computing formulas may have set update flags. Once they are cleared, the
  // single record marked below is the sole reason for the later answer true.
  for (TGClass_Table* table : FObject->ObjectDataTables()) table->STATE_ResetUpdateFlags(false, false);
  EXPECT_FALSE(FObject->TABLES_CalculateUpdated());
  samples->FindRecord(1)->SetRecordState(trst_update);
  EXPECT_TRUE(FObject->TABLES_CalculateUpdated());
  FObject->TABLES_SetAllUpdStatus();
  EXPECT_TRUE(FObject->LocRegUpdate);
  EXPECT_TRUE(samples->GetTableData()->WasUpdateC);
}

TEST_F(ObjectTablesTest, DummyRecordsFillEveryStructureByFieldType) {
  // Works from the structures, not from existing tables: LAYERS has none yet and comes out with
  // one record.
  FObject->TABLES_CreateDummyRecordWithData();
  const TGClass_Table* layers = FObject->TABLES_FindTable("LAYERS");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 1);
  EXPECT_EQ(layers->FindRecord(0)->GetValue(2), "A");
}

TEST_F(ObjectTablesTest, InvidsByRecordIDAndFieldListsOfInvestigationTables) {
  TGClass_Table* samples = Samples({"PRJ0010012PRB001", "short"});
  // Record IDs are given when rows are appended, so they are read back rather than assumed.
  const std::int32_t full = samples->FindRecord(0)->RecordID;
  const std::int32_t cut = samples->FindRecord(1)->RecordID;
  struct TCase {
    std::int32_t Type, RecordID;
    const char* Invid;
    bool Found;
  };
  // The INVID is written even when the answer is false: the cut row hands out "short", and an
  // unknown row or type empties the text. A caller must go by the returned value, not by whether
  // the text is empty.
  const TCase cases[] = {
      {1, -5, "PRJ0010012", true},  // the location, whatever the record ID
      {9, full, "PRJ0010012PRB001", true},
      {9, cut, "short", false},
      {9, 999, "", false},
      {8, full, "", false},  // no filter structure
  };
  for (const TCase& c : cases) {
    // The old content shows that a failed look-up overwrites it as well.
    std::string invid = "old";
    EXPECT_EQ(FObject->TABLES_GetInvIdByRecId(c.Type, c.RecordID, invid), c.Found) << c.Type << " " << c.RecordID;
    EXPECT_EQ(invid, c.Type == 1 ? FObject->INVID_GetLocationINVID() : std::string(c.Invid)) << c.Type;
  }

  // The object holds its own copy of the definitions.
  TGClass_FieldDef* code = FObject->TABLES_FindDataStructure("SAMPLES")->GetFieldDefs()->FieldDef(3);
  code->SetField_Long("Sample code");
  // The bit is added with "or", so the field's other options stay as they are.
  code->SetField_Opt(code->Field_Opt() | (1u << 2));
  struct TListCase {
    std::int32_t Type;
    const char* Answer;
    bool Listed;
  };
  // Answer and list are independent. Type 9 returns the long name of the field flagged above, type
  // 1 fills the list but returns an empty answer, type 8 has no structure here, and type 2 lists
  // nothing although it has two.
  const TListCase lists[] = {{9, "Sample code", true}, {1, "", true}, {8, "", false}, {2, "", false}};
  for (const TListCase& c : lists) {
    TStringList names;
    EXPECT_EQ(FObject->TABLES_GetINVTabFieldNames(c.Type, names, {}, 0), c.Answer) << c.Type;
    EXPECT_EQ(names.Count() > 0, c.Listed) << c.Type;
  }
}

TEST_F(ObjectTablesTest, GridFieldIndexesOfDesignProfilesAndOtherStructures) {
  auto indexes = TG_Varnik::CreateRoot<TGClass_IDList>();
  auto expected = TG_Varnik::CreateRoot<TGClass_IDList>();
  const TGClass_TableStructure* samples = FObject->TABLES_FindDataStructure("SAMPLES");
  FDefinitions->PrepareGridFldIndexes("TESTOBJ", *samples, *expected);
  // A leftover entry: if the call added to the list without emptying it, 77 would show up in the
  // comparison.
  indexes->AddID(77);
  FObject->TABLES_SetGridFldIndexes("SAMPLES", *indexes);
  EXPECT_EQ(indexes->GetSeparatedIDs(U','), expected->GetSeparatedIDs(U','));
  FObject->TABLES_SetGridFldIndexes("NONE", *indexes);
  // An unknown descriptor empties the list too, so the indexes from the successful call before do
  // not stay behind.
  EXPECT_EQ(indexes->Count(), 0);

  // Design profiles list their columns from the fourth on.
  const TGClass_Table* profiles = FObject->DATASEQ_EditDesignProfileTableNeeded();
  ASSERT_NE(profiles, nullptr);
  const std::int32_t fieldCount = profiles->GetFieldDefs()->FieldCount();
  FObject->TABLES_SetGridFldIndexes(*profiles->GetTableStructure(), *indexes);
  // The first three columns are left out. With eight fields, for example, the list holds the five
  // indexes 3 to 7. With three or fewer it is empty.
  ASSERT_EQ(indexes->Count(), std::max(0, fieldCount - 3));
  if (fieldCount > 3) {
    EXPECT_EQ(indexes->GetID(0), 3u);
    EXPECT_EQ(indexes->GetID(indexes->Count() - 1), static_cast<std::uint32_t>(fieldCount - 1));
  }
}

TEST_F(ObjectTablesTest, ReplacesCodesInPlainAndCodedContents) {
  // The registration is shared by the whole process and is freed at the end. The checks in between
  // are EXPECTs, which do not leave the function, so that line is reached even when one fails.
  CreateSystemDictionaryRegistration();
  TStringList codes{"G\tKies", "S\tSand", "U\tSchluff"};
  SystemDictionaryRegistration()->CreateInMemDic("TCODES", "Codes", 0, &codes)->Description()->SetDelimiters(",");
  SystemDictionaryRegistration()->AddRegistrationItem("TCODES", "Codes", ",", 0, 0, "");
  TGClass_TableStructure* samples = FObject->TABLES_FindDataStructure("SAMPLES");
  // Field 4 alone is tied to the dictionary, so the same kind of content is treated as codes there
  // and as plain text in field 3.
  samples->GetFieldDefs()->FieldDef(4)->SetField_Dic("TCODES");
  struct TCase {
    std::int32_t Field;
    const char* Content;
    const char* OldCode;
    const char* NewCode;
    const char* Expected;
    bool Replaced;
  };
  // In plain text S is found inside "GS", while in a coded field it has to be a whole entry, and
  // 'S' with quotes is a different entry from S. Dropping a code leaves its delimiter, so G,S,U
  // becomes G,,U, and a code that then occurs twice is not merged, as in G,U,U. False comes with
  // two results: a code not found returns the content unchanged, but an empty old code returns an
  // empty text. The caller must not store the text on false.
  const TCase cases[] = {
      // No dictionary: the first occurrence, as text.
      {3, "A,B,C", "B", "X", "A,X,C", true},
      {3, "A,B,C", "D", "X", "A,B,C", false},
      {3, "A,B,B", "B", "", "A,,B", true},
      {3, "", "B", "X", "", false},
      {3, "A,B", "", "X", "", false},
      // Coded: whole codes only, an empty new code drops it.
      {4, "G,S,U", "S", "U", "G,U,U", true},
      {4, "G,S,U", "S", "", "G,,U", true},
      {4, "G,U", "S", "X", "G,U", false},
      {4, "G,'S',U", "S", "X", "G,'S',U", false},
      {4, "G,'S',U", "'S'", "'T'", "G,'T',U", true},
      // Registered but not used by this field: plain text.
      {3, "GS,U", "S", "X", "GX,U", true},
  };
  for (const TCase& c : cases) {
    std::string content = "old";
    EXPECT_EQ(FObject->TABLES_ReplaceCodes(*samples, c.Field, c.Content, c.OldCode, c.NewCode, content), c.Replaced)
        << c.Content << " " << c.OldCode;
    EXPECT_EQ(content, c.Expected) << c.Content << " " << c.OldCode;
  }
  FreeSystemDictionaryRegistration();
}

// An object of another type whose tables share descriptors with the fixture's type but not
// their field order.
class ObjectTablesCopyTest : public ObjectTablesTest {
 protected:
  // The base constructor has already built FObject. CODE and INVID are swapped against the
  // fixture's SAMPLES, so a copy by position instead of by name would put the values into the
  // wrong columns.
  ObjectTablesCopyTest() {
    FSourceDefinitions = NewDefinitions();
    AddType(*FSourceDefinitions, "SRCOBJ", {"GENDAT", "SAMPLES", "OTHERCLS", "GROUND"});
    AddTable(*FSourceDefinitions, "GENDAT", 1, {"PRJ_ID", "LOCID", "LONGNAME", "VARNIKGUID"});
    TGClass_TableStructure* samples =
        AddTable(*FSourceDefinitions, "SAMPLES", 9, {"PRJ_ID", "LOCID", "CODE", "INVID", "DEPTH", "EXTRA"});
    // Makes EXTRA longer than CODE, which is what the refused entry "EXTRA|CODE" relies on.
    samples->GetFieldDefs()->FieldDef(5)->SetField_Len(20);
    AddTable(*FSourceDefinitions, "OTHERCLS", 37, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FSourceDefinitions, "GROUND", 2, {"PRJ_ID", "LOCID"}, kClassData);
    FSource = TGClass_VarnikObject::Empty_Create();
    FSource->RUNTIME_Initialisation("PRJ001", 12, *FSourceDefinitions, "SRCOBJ");
  }

  TGClass_Table* SourceSamples() {
    TGClass_Table* table = FSource->TABLES_TableNeeded("SAMPLES");
    const char* rows[][4] = {{"K1", "INV1", "2.5", "long text"}, {"K2", "INV2", "", ""}};
    std::int32_t id = 40;
    for (const auto& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      record->RecordID = id++;
      // Indexes 0 and 1 are the keys PRJ_ID and LOCID and stay empty. The four values go to 2
      // through 5, that is CODE, INVID, DEPTH and EXTRA.
      for (std::int32_t i = 0; i < 4; ++i) record->SetValue(i + 2, row[i]);
    }
    table->AppendRecord()->RecordID = 50;  // no values: not copied
    return table;
  }

  // Stands before the source object so that it is destroyed after it.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FSourceDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FSource;
};

TEST_F(ObjectTablesCopyTest, DataIsCopiedByFieldNameOrChangeList) {
  SourceSamples();
  // Entries read "source|destination". DEPTH has no field of the same name in the destination, so
  // its 2.5 arrives in INVZEND by way of this list alone.
  TStringList depthAsEnd{"DEPTH|INVZEND", "EXTRA|CODE"};
  // CODE is sent to a field that does not exist and then is not copied by its own name either, so
  // the codes stay empty. An entry without a bar changes nothing.
  TStringList unknown{"CODE|NOFIELD", "DEPTH"};
  struct TCase {
    const TStringList* ChangeList;
    std::vector<std::string> Codes, Invids, Ends;
  };
  const TCase cases[] = {
      {nullptr, {"K1", "K2"}, {"INV1", "INV2"}, {"", ""}},
      // EXTRA is longer than CODE: refused, CODE keeps its own source.
      {&depthAsEnd, {"K1", "K2"}, {"INV1", "INV2"}, {"2.5", ""}},
      {&unknown, {"", ""}, {"INV1", "INV2"}, {"", ""}},
  };
  for (const TCase& c : cases) {
    TGClass_Table* destination = FObject->TABLES_TableNeeded("SAMPLES");
    // This row must be gone afterwards: the copy replaces the rows and does not add to them, which
    // the count of 2 confirms.
    destination->AppendRecord()->SetValue(2, "stale");
    FObject->TABLES_AssignDataByFieldName(*FSource, "SAMPLES", "SAMPLES", c.ChangeList);
    ASSERT_EQ(destination->GetRecordCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
      const TGClass_Record* record = destination->FindRecord(i);
      // The record IDs 40 and 41 come from the source and are not given anew.
      EXPECT_EQ(record->RecordID, 40 + i);
      EXPECT_EQ(record->RecordState(), trst_update);
      EXPECT_EQ(record->GetValue(0), "");  // the keys are not copied
      EXPECT_EQ(record->GetValue(3), c.Codes[i]);
      EXPECT_EQ(record->GetValue(2), c.Invids[i]);
      EXPECT_EQ(record->GetValue(4), c.Ends[i]);
    }
    EXPECT_TRUE(destination->GetTableData()->WasUpdateC);
  }
  // No source table or no source records: the destination stays as it is.
  FObject->TABLES_AssignDataByFieldName(*FSource, "GENDAT", "SAMPLES", nullptr);
  EXPECT_EQ(FObject->TABLES_FindTable("SAMPLES")->GetRecordCount(), 2);
}

TEST_F(ObjectTablesCopyTest, FieldIndexesAbove1024AreNotMapped) {
  // Both structures are padded up to index 1030 with the same names, so a missing value can come
  // from the index limit and not from a missing partner field. Index 1024 is the last one mapped.
  for (TGClass_TableStructure* structure :
       {FSource->TABLES_FindDataStructure("SAMPLES"), FObject->TABLES_FindDataStructure("SAMPLES")})
    for (std::int32_t i = structure->GetFieldDefs()->FieldCount(); i <= 1030; ++i)
      structure->GetFieldDefs()->AddField("F" + std::to_string(i), "C", 10, 0, static_cast<std::uint16_t>(i + 1), 0,
                                          "");
  TGClass_Table* source = SourceSamples();
  source->FindRecord(0)->SetValue(1024, "kept");
  source->FindRecord(0)->SetValue(1025, "dropped");
  FObject->TABLES_AssignDataByFieldName(*FSource, "SAMPLES", "SAMPLES", nullptr);
  const TGClass_Record* record = FObject->TABLES_FindTable("SAMPLES")->FindRecord(0);
  EXPECT_EQ(record->GetValue(1024), "kept");
  EXPECT_EQ(record->GetValue(1025), "");
}

TEST_F(ObjectTablesCopyTest, ClassDataStopsAtTheFirstTableTheTypeCannotHold) {
  struct TCase {
    std::vector<const char*> SourceTables;
    bool GroundCopied;
  };
  // The order of the tables decides. TESTOBJ has no OTHERCLS, so the copy ends there and does not
  // reach GROUND, although GROUND alone would be taken over.
  const TCase cases[] = {{{"GROUND"}, true}, {{"OTHERCLS", "GROUND"}, false}};
  for (const TCase& c : cases) {
    // Both objects are emptied, since a GROUND table left from the first case would look like a
    // copy in the second.
    FSource->TABLES_ClearData();
    FObject->TABLES_ClearData();
    for (const char* descriptor : c.SourceTables) FSource->TABLES_CreateObjectTable(descriptor);
    FObject->TABLES_AssignClassData(*FSource);
    const TGClass_Table* ground = FObject->TABLES_FindTable("GROUND");
    EXPECT_EQ(ground != nullptr, c.GroundCopied);
    if (ground == nullptr) continue;
    EXPECT_TRUE(ground->GetTableData()->WasUpdateC);
    ASSERT_NE(ground->GetTableClassData(), nullptr);
    EXPECT_TRUE(ground->GetTableClassData()->IsClassType(1270));
    // The destination has its own class data object, so later changes to one do not reach the
    // other.
    EXPECT_NE(ground->GetTableClassData(), FSource->TABLES_FindTable("GROUND")->GetTableClassData());
  }
}

TEST_F(ObjectTablesCopyTest, MapObjectTypeCopiesGeneralDataGuidsAndTables) {
  // Also creates the GENDAT table and its first record, which the next line relies on.
  FSource->GENDATA_SetFieldContent("LONGNAME", "Brunnen 3", true, false);
  FSource->TABLES_FindTable("GENDAT")->FindRecord(0)->SetValue(3, "{GUID-1}");
  SourceSamples();
  // Brings together the steps tested above: general data, GUID and the other tables. The source is
  // changed as well, so it must not be used as an untouched original afterwards.
  FObject->TABLES_AssignMapObjectType(*FSource, true);
  EXPECT_EQ(FObject->GENDATA_GetLongName(), "Brunnen 3");
  const TGClass_Table* general = FObject->TABLES_FindTable("GENDAT");
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->FindRecord(0)->GetValue(3), "{GUID-1}");
  EXPECT_EQ(general->FindRecord(0)->RecordState(), trst_update);
  EXPECT_TRUE(general->GetTableData()->WasUpdateC);
  // The source has three sample rows, but the one without values is left out, as in the copy by
  // field name.
  EXPECT_EQ(FObject->TABLES_FindTable("SAMPLES")->GetRecordCount(), 2);
  EXPECT_EQ(FSource->TABLES_FindTable("SAMPLES")->GetRecordCount(), 0);  // cleared after the copy
}

}  // namespace
}  // namespace varnik
