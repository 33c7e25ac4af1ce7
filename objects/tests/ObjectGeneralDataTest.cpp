// General data of a location object: reads over two general-data tables, the record a read
// makes, writes with and without override, typed values, the flat record and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/util/VarnikError.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "sql/StructureCheck.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Checks how general data spread over the tables GEN1 and GEN2 is read and written as if it were
// one record. A test builds an object with one record in each table, calls the GENDATA methods and
// then looks at the field values, the record states and the change flags. Definitions come from
// the shared fixture, so a test that needs another field or table option changes them before it
// creates the object. Some tests work without records, to see a read create one, or with a
// database object, to see the registry flag.
class ObjectGeneralDataTest : public TGeneralDataObjectTest {
 protected:
  ObjectGeneralDataTest() : TGeneralDataObjectTest("ObjectGeneralData") {}

  // An object whose two general-data records hold the values (empty ones left out).
  std::unique_ptr<TGClass_VarnikObject> ObjectWith(const std::vector<std::pair<std::string, std::string>>& AGen1,
                                                   const std::vector<std::pair<std::string, std::string>>& AGen2) {
    auto object = NewObject();
    AddTestRecord(*object, "GEN1", AGen1);
    AddTestRecord(*object, "GEN2", AGen2);
    return object;
  }

  static TGClass_Record* FirstRecord(TGClass_VarnikObject& AObject, std::string_view ADescriptor) {
    return AObject.TABLES_FindTable(ADescriptor)->GetRecord(0);
  }
};

// An empty value does not end the search: it goes on to the next table that has the field.
// VARNIKGUID is the exception, in either spelling, so an empty GUID in GEN1 is reported as empty
// although GEN2 holds "G2".
TEST_F(ObjectGeneralDataTest, ReadTakesTheFirstNonEmptyValueInTableOrder) {
  struct TCase {
    std::string Field, Gen1, Gen2, Expected;
  };
  const std::vector<TCase> cases = {
      {"ALIAS", "A", "B", "A"},
      {"ALIAS", "", "B", "B"},
      {"ALIAS", "", "", ""},
      {"EPSG", "", "31467", "31467"},  // only in the second table
      // The GUID is the main table's own: never taken from another table.
      {"VARNIKGUID", "", "G2", ""},
      {"varnikguid", "", "G2", ""},
      {"VARNIKGUID", "G1", "G2", "G1"},
      {"UNKNOWN", "", "", ""},
  };
  for (const TCase& c : cases) {
    std::vector<std::pair<std::string, std::string>> values1, values2;
    // Empty values are not passed on, since GEN1 has no EPSG field and neither table has UNKNOWN.
    if (!c.Gen1.empty()) values1.push_back({c.Field, c.Gen1});
    if (!c.Gen2.empty()) values2.push_back({c.Field, c.Gen2});
    auto object = ObjectWith(values1, values2);
    EXPECT_EQ(object->GENDATA_GetFieldContent(c.Field), c.Expected) << c.Field << " " << c.Gen1 << "/" << c.Gen2;
  }
}

TEST_F(ObjectGeneralDataTest, ReadMakesTheMissingGeneralDataRecord) {
  auto object = NewObject();
  AddTestRecord(*object, "GEN2", {{"ALIAS", "B"}});
  const TGClass_Table* before = object->TABLES_FindTable("GEN1");
  // Either form will do as a start: no GEN1 table yet, or one without rows.
  ASSERT_TRUE(before == nullptr || before->RecordCount() == 0);

  // The field's default fills the new record.
  EXPECT_EQ(object->GENDATA_GetShortName(), "KB");
  const TGClass_Table* table = object->TABLES_FindTable("GEN1");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->RecordID, 1);
  EXPECT_EQ(table->GetRecord(0)->RecordState(), trst_update);
  // An existing record is taken as it is.
  EXPECT_EQ(FirstRecord(*object, "GEN2")->RecordState(), trst_read);
  EXPECT_EQ(object->GENDATA_GetFieldContent("ALIAS"), "B");
  EXPECT_EQ(object->TABLES_FindTable("GEN2")->RecordCount(), 1);
}

// One write reaches both tables, and the override flag is applied to each separately. With "" in
// GEN1 and "B" in GEN2, a write of "C" without override fills the first and leaves the second.
TEST_F(ObjectGeneralDataTest, WriteSetsEveryTableThatHasTheField) {
  struct TCase {
    bool DoOverride;
    std::string Gen1, Gen2, NewValue, ExpectedGen1, ExpectedGen2;
    bool Changed;
  };
  const std::vector<TCase> cases = {
      {true, "A", "B", "C", "C", "C", true},
      {false, "", "B", "C", "C", "B", true},  // only empty values are filled
      {false, "A", "B", "C", "A", "B", false},
      {true, "C", "C", "C", "C", "C", false},  // the same text changes no state
  };
  for (const TCase& c : cases) {
    auto object = ObjectWith({{"ALIAS", c.Gen1}}, {{"ALIAS", c.Gen2}});
    object->GENDATA_SetFieldContent("ALIAS", c.NewValue, c.DoOverride, false);
    SCOPED_TRACE(c.Gen1 + "/" + c.Gen2 + " <- " + c.NewValue);
    EXPECT_EQ(FirstRecord(*object, "GEN1")->GetValue("ALIAS"), c.ExpectedGen1);
    EXPECT_EQ(FirstRecord(*object, "GEN2")->GetValue("ALIAS"), c.ExpectedGen2);
    EXPECT_EQ(object->GENDATA_WasChanged(), c.Changed);
    // It is enough for one table to carry the update flag, as in the second case, where GEN1 alone
    // changes.
    EXPECT_EQ(object->TABLES_FindTable("GEN1")->GetTableData()->WasUpdateC ||
                  object->TABLES_FindTable("GEN2")->GetTableData()->WasUpdateC,
              c.Changed);
  }

  // Only records already changed take the value.
  auto object = ObjectWith({{"ALIAS", "A"}}, {{"ALIAS", "B"}});
  // Now GEN2 counts as changed and GEN1 does not. With the last argument true, the write passes
  // over GEN1 although override is on.
  FirstRecord(*object, "GEN2")->SetRecordState(trst_update);
  object->GENDATA_SetFieldContent("ALIAS", "C", true, true);
  EXPECT_EQ(FirstRecord(*object, "GEN1")->GetValue("ALIAS"), "A");
  EXPECT_EQ(FirstRecord(*object, "GEN2")->GetValue("ALIAS"), "C");
}

// Reading a real accepts a comma or a point as the decimal sign and ignores blanks around the
// number. Text that is no number gives NaN for a real and 0 for an integer, and a fraction such as
// "12,5" also reads as integer 0.
TEST_F(ObjectGeneralDataTest, TypedValues) {
  struct TCase {
    std::string Text;
    double Real;
    std::int32_t Integer;
  };
  const std::vector<TCase> cases = {
      {"12,5", 12.5, 0}, {" 7.25 ", 7.25, 0}, {"", NAN, 0}, {"abc", NAN, 0}, {"31467", 31467, 31467},
  };
  for (const TCase& c : cases) {
    // The same text is tried on a GEN1 field read as a real and on a GEN2 field read as an
    // integer.
    auto object = ObjectWith({{"ZCOORDB", c.Text}}, {{"EPSG", c.Text}});
    const double real = object->GENDATA_GetElevation();
    // NaN is not equal to itself, so it needs its own check and cannot go through the comparison.
    if (std::isnan(c.Real)) EXPECT_TRUE(std::isnan(real)) << c.Text;
    else EXPECT_DOUBLE_EQ(real, c.Real) << c.Text;
    EXPECT_EQ(object->GENDATA_GetEPSG(), c.Integer) << c.Text;
  }

  auto object = NewObject();
  // One third is stored with twelve decimals, so the text no longer holds the full precision of
  // the double.
  object->GENDATA_SetFieldContentReal("XCOORD", 1.0 / 3, true);
  EXPECT_EQ(object->GENDATA_GetFieldContent("XCOORD"), "0.333333333333");
  // NaN is the way to clear a number: the field becomes empty and does not hold the text of a NaN.
  object->GENDATA_SetFieldContentReal("XCOORD", NAN, true);
  EXPECT_EQ(object->GENDATA_GetFieldContent("XCOORD"), "");
  object->GENDATA_SetFieldContentInteger("EPSG", 25832, true);
  EXPECT_EQ(object->GENDATA_GetEPSG(), 25832);
}

// The answer is false only where both fields hold a zero, written with a comma, a point or
// neither. An empty field is not a zero, so "0" beside "" still counts as having coordinates.
// Callers cannot take true to mean that values are present.
TEST_F(ObjectGeneralDataTest, MissingCoordinatesCountAsCoordinates) {
  struct TCase {
    std::string X, Y;
    bool Has;
  };
  const std::vector<TCase> cases = {
      {"", "", true}, {"0", "0", false}, {"0", "", true}, {"0,0", "0.0", false}, {"3500000", "0", true},
  };
  for (const TCase& c : cases) {
    auto object = ObjectWith({{"XCOORD", c.X}, {"YCOORD", c.Y}}, {});
    EXPECT_EQ(object->GENDATA_HasCoordinates(), c.Has) << c.X << "/" << c.Y;
  }
}

// Four digits are looked for at the start, in the middle and at the end of the six-character ID. A
// result of 0 means that no sheet number was found, which is also the answer for "AB0000".
TEST_F(ObjectGeneralDataTest, MapSheetNumberOfAProjectID) {
  struct TCase {
    std::string ProjectID;
    std::int32_t MapSheet;
  };
  const std::vector<TCase> cases = {
      {"AB5616", 5616}, {"5616AB", 5616}, {"A5616B", 5616}, {"ABCDEF", 0}, {"AB0000", 0}, {"", 0},
      {"0001ZZ", 1},  // the first non-zero number wins
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_VarnikObject::GENDATA_CHECK_GETTK25PRJID(c.ProjectID), c.MapSheet) << c.ProjectID;

  auto object = ObjectWith({{"TK25", "5616"}}, {});
  EXPECT_TRUE(object->GENDATA_CHECK_TK25PRJID("AB5616"));
  EXPECT_FALSE(object->GENDATA_CHECK_TK25PRJID("AB5617"));
  // The ID yields 0, so there is nothing to compare with the sheet "5616" and the check passes.
  EXPECT_TRUE(object->GENDATA_CHECK_TK25PRJID("ABCDEF"));  // nothing to check
  // Without a database the archive number is not checked.
  EXPECT_TRUE(ObjectWith({{"ARNUM", "A-1"}}, {})->GENDATA_CHECK_HLUGARNUM("HLUGSTM", true));
}

TEST_F(ObjectGeneralDataTest, SitePlanSymbolOfAField) {
  // The registration is global, so it is freed at the end of the test. The checks in between are
  // EXPECT macros, which do not leave the function when they fail.
  CreateSystemDictionaryRegistration();
  TStringList codes{"BK\tBrunnen", "PG\tPegel"};
  TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->CreateInMemDic("TSYMB", "Symbole", 0, &codes);
  char32_t following = 0;
  // Only "BK" gets a graphic. "PG" is left without one, to show that its description is found
  // while symbol and order stay 0.
  TGClass_DictionaryCodeGraphic* graphic =
      dictionary->SEARCH_CODEExt("BK", following, nullptr)->CodeDefs()->DefaultCodeDef()->Graphic();
  graphic->SetSymbolNumber(42);
  graphic->SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, 3);
  // Done before the objects are created in the loop, so that each is built with the new field and
  // its dictionary.
  FDefinitions->FindObjectTypeCoreStructure(kTestObjectType, "GEN2")
      ->GetFieldDefs()
      ->AddField("SYMBOL", "C", 10, 0, 7, 0, "")
      ->SetField_Dic("TSYMB");

  struct TCase {
    std::string Field, Content;
    std::int32_t Symbol;
    std::string Description;
    std::int32_t Order;
  };
  const std::vector<TCase> cases = {
      {"SYMBOL", "BK", 42, "Brunnen", 3},
      {"SYMBOL", "PG", 0, "Pegel", 0},  // a code without a graphic
      {"SYMBOL", "XX", 0, "", 0},       // no code of the dictionary
      {"SYMBOL", "", 0, "", 0},
      {"ALIAS", "17", 17, "", 0},  // no dictionary: the content as a number
      {"ALIAS", "B7", 0, "", 0},
      {"NONE", "", 0, "", 0},
  };
  for (const TCase& c : cases) {
    auto object = NewObject();
    AddTestRecord(*object, "GEN1", {});
    AddTestRecord(*object, "GEN2", {});
    // An empty content is not written, which also keeps the test from writing to the unknown field
    // "NONE".
    if (!c.Content.empty()) object->GENDATA_SetFieldContent(c.Field, c.Content, true, false);
    // Both outputs start with values no case expects. The method therefore has to reset them
    // itself, even when it finds no symbol.
    std::string description = "alt";
    std::int32_t order = -1;
    EXPECT_EQ(object->GENDATA_GetSitePlanSymbol(c.Field, description, order), c.Symbol) << c.Field << c.Content;
    EXPECT_EQ(description, c.Description) << c.Field << c.Content;
    EXPECT_EQ(order, c.Order) << c.Field << c.Content;
  }
  FreeSystemDictionaryRegistration();
}

TEST_F(ObjectGeneralDataTest, FlatRecordOfAllGeneralData) {
  auto object = ObjectWith({{"LONGNAME", "Brunnen 1"}, {"ALIAS", "A"}}, {{"EPSG", "31467"}});
  EXPECT_TRUE(object->GENDATA_HasField("EPSG"));
  TGClass_TableStructure* structure = nullptr;
  // The second argument returns the structure that owns the field. A failed search sets it to
  // null, so the GEN2 pointer found first does not survive the next call.
  ASSERT_NE(object->GENDATA_FindField("EPSG", structure), nullptr);
  EXPECT_EQ(structure->StructureDescriptor(), "GEN2");
  EXPECT_EQ(object->GENDATA_FindField("NONE", structure), nullptr);
  EXPECT_EQ(structure, nullptr);

  // The combined structure: the main table's fields, then what the other one adds.
  auto flat = TG_Varnik::CreateRoot<TGClass_Table>();
  // The structure must be built before the record is appended, as the record is then filled and
  // read by the indexes of these combined fields.
  object->GENDATA_BuildTableStructure(*flat->GetTableStructure());
  EXPECT_GE(flat->FindFieldIndex("LONGNAME"), 0);
  EXPECT_GE(flat->FindFieldIndex("EPSG"), 0);
  TGClass_Record* record = flat->AppendRecord();
  object->GENDATA_BuildRecord(*flat, *record);
  EXPECT_EQ(record->GetValue(flat->FindFieldIndex("LONGNAME")), "Brunnen 1");
  EXPECT_EQ(record->GetValue(flat->FindFieldIndex("EPSG")), "31467");

  // Non-empty values go back; with override they replace, without they only fill.
  record->SetValue(flat->FindFieldIndex("ALIAS"), "Z");
  record->SetValue(flat->FindFieldIndex("SHORTNAME"), "K1");
  // Emptying EPSG tests the way back: an empty value in the flat record never clears the object's
  // own, neither without override nor with it.
  record->SetValue(flat->FindFieldIndex("EPSG"), "");
  object->GENDATA_UpdateRecord(*flat, *record, false);
  EXPECT_EQ(object->GENDATA_GetFieldContent("ALIAS"), "A");
  EXPECT_EQ(object->GENDATA_GetFieldContent("EPSG"), "31467");
  // ALIAS exists in both tables, so the override replaces "A" in GEN1 and also sets "Z" in GEN2.
  object->GENDATA_UpdateRecord(*flat, *record, true);
  EXPECT_EQ(FirstRecord(*object, "GEN1")->GetValue("ALIAS"), "Z");
  EXPECT_EQ(FirstRecord(*object, "GEN2")->GetValue("ALIAS"), "Z");
  EXPECT_EQ(object->GENDATA_GetFieldContent("EPSG"), "31467");
}

TEST_F(ObjectGeneralDataTest, GridRowsWriteTheListedFieldsOnly) {
  auto object = ObjectWith({{"LONGNAME", "Alt"}, {"ALIAS", "A"}}, {});
  auto grid = TG_Varnik::CreateRoot<TGClass_Table>();
  object->GENDATA_BuildTableStructure(*grid->GetTableStructure());
  TGClass_Record* row = grid->AppendRecord();
  row->SetValue(grid->FindFieldIndex("LONGNAME"), "Neu");
  auto fields = TG_Varnik::CreateRoot<TGClass_IDList>();
  // The list holds column indexes of the grid table, not of GEN1 or GEN2, so it must be made from
  // the same structure as the row.
  fields->AddID(static_cast<std::uint32_t>(grid->FindFieldIndex("LONGNAME")));
  fields->AddID(999);  // names no field: passed over
  object->GENDATA_UpdateRecordFromGrid(row, grid.get(), fields.get());
  EXPECT_EQ(object->GENDATA_GetLongName(), "Neu");
  EXPECT_EQ(object->GENDATA_GetFieldContent("ALIAS"), "A");  // empty in the row, not listed

  // Other classes are a fault of the caller: a plain error, not a message of the system.
  try {
    // Row and table are swapped here. The order of the handlers matters, as the first one that
    // matches is used: EVarnikError is tested first so that it is reported even if it could also
    // be caught as the standard type.
    object->GENDATA_UpdateRecordFromGrid(grid.get(), row, fields.get());
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError&) {
    ADD_FAILURE() << "EVarnikError";
  } catch (const std::invalid_argument&) {
  }
  // A missing field list is refused in the same way as a wrong class and is not read as "all
  // fields".
  EXPECT_THROW(object->GENDATA_UpdateRecordFromGrid(row, grid.get(), nullptr), std::invalid_argument);
}

// Both types are given the extra field ANAME, so it is the type's descriptor that decides whether
// the long name is copied there. The descriptor is given in lower case, which the rule has to
// accept.
TEST_F(ObjectGeneralDataTest, LongNameOfALayerDescriptionObjectFillsItsSecondName) {
  struct TCase {
    std::string Type, SecondName;
  };
  for (const TCase& c : std::vector<TCase>{{"BOHRUNG", ""}, {"abdbsep3", "Brunnen 2"}}) {
    auto definitions = GeneralDataDefinitions();
    definitions->FindObjectType(kTestObjectType)->SetDescriptor(c.Type);
    // The lookup uses the new descriptor, so the type must already have been renamed. The field is
    // ten characters wide, enough for the nine of "Brunnen 2".
    definitions->FindObjectTypeCoreStructure(c.Type, "GEN1")->GetFieldDefs()->AddField("ANAME", "C", 10, 0, 12, 0, "");
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *definitions, c.Type);
    object->GENDATA_SetLongName("Brunnen 2");
    EXPECT_EQ(object->GENDATA_GetLongName(), "Brunnen 2");
    EXPECT_EQ(object->GENDATA_GetFieldContent("ANAME"), c.SecondName) << c.Type;
  }
}

// LocRegUpdate is set when three things come together: the object belongs to a database, the field
// is also a column of LOCREG, and the value really changes. The lower-case "ycoord" shows that the
// case of the name does not matter.
TEST_F(ObjectGeneralDataTest, ChangedRegistryFieldsMarkTheRegistryRow) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  sql::TVDOFieldDefs registry;
  for (const char* field : {"PRJ_ID", "LOCID", "YCOORD"}) registry.AddTextFieldDef(field, 20);
  sql::TVDO_DF_TabDef physical;
  // The physical definition is derived from the logical one, so the two handed to the database
  // describe the same three columns.
  sql::AssignToDFTabDef(registry, physical);
  database->DatabaseStructures.AddDatabaseStructure("LOCREG", registry, physical, false);

  struct TCase {
    std::string Field, Value;
    bool InDatabase, LocRegUpdate;
  };
  const std::vector<TCase> cases = {
      {"ycoord", "5600000", true, true},
      {"YCOORD", "1", true, false},  // unchanged: nothing to write
      {"ALIAS", "B", true, false},   // not a registry field
      {"YCOORD", "5600000", false, false},
  };
  for (const TCase& c : cases) {
    auto object = c.InDatabase ? TGClass_VarnikObject::Database_Create(database.get())
                               : TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    // YCOORD starts as "1", which makes the second case a write of the same value.
    AddTestRecord(*object, "GEN1", {{"YCOORD", "1"}});
    AddTestRecord(*object, "GEN2", {});
    object->GENDATA_SetFieldContent(c.Field, c.Value, true, false);
    EXPECT_EQ(object->LocRegUpdate, c.LocRegUpdate) << c.Field << " " << c.Value << " " << c.InDatabase;
  }
}

TEST_F(ObjectGeneralDataTest, ReadOnlyAndTableOptions) {
  auto object = ObjectWith({}, {});
  EXPECT_FALSE(object->GENDATA_ReadOnly());
  EXPECT_TRUE(object->GENDATA_MainTableAllowInsertRecord());
  EXPECT_FALSE(object->GENDATA_HasUnvisibleTable());
  // One registry option is enough to lock the whole object, and the general data with it, without
  // a change to the definitions.
  object->LocRegOptions = 1;
  EXPECT_TRUE(object->GENDATA_ObjectReadOnly());
  EXPECT_TRUE(object->GENDATA_ReadOnly());

  // The options are bit positions and are shifted like those of the layer table. They are set
  // before the second object is created.
  FDefinitions->FindObjectTypeCoreStructure(kTestObjectType, "GEN1")
      ->GetDescription()
      ->SetTab_Opt((1u << TGClass_TableDescription::tob_NoEdit) | (1u << TGClass_TableDescription::tob_NoInsertRecord));
  FDefinitions->FindObjectTypeCoreStructure(kTestObjectType, "GEN2")
      ->GetDescription()
      ->SetTab_Opt(1u << TGClass_TableDescription::tob_UnVisible);
  auto restricted = NewObject();
  // The lock comes from the table here and not from the object, so the two read-only answers
  // differ. Hiding GEN2 alone is enough for the last check to find a table that is not visible.
  EXPECT_FALSE(restricted->GENDATA_ObjectReadOnly());
  EXPECT_TRUE(restricted->GENDATA_ReadOnly());
  EXPECT_FALSE(restricted->GENDATA_MainTableAllowInsertRecord());
  EXPECT_TRUE(restricted->GENDATA_HasUnvisibleTable());
}

}  // namespace
}  // namespace varnik
