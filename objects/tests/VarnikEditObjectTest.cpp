// The edit object: its class in a stream, edit rights, the fixed validation rules, versions and
// the CSV export of a data sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/MesValueExtensions.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "core/util/MathFunctions.h"
#include "core/util/SafeFile.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/TableData.h"
#include "model/tests/support/TestRecodeDictionaries.h"
#include "objects/editing/LayerSyntaxCheck.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// The code-scan configuration of a structure is a class of the measurement catalogues.
void ProvideEditObjectTestClasses() {
  // The versioned-data classes come first and the value extensions on top; the pointer handed to
  // the fixture's base replaces the set that base would be given otherwise, so both calls are
  // needed here.
  ProvideVersionedDataTestClasses();
  ProvideValueExtensionClasses();
}

// The tests address fields by their index from 0 in the order of the table's field list. LOCID is
// 0 and RECID is 1, so a table's own fields start at 2; adding a field in the middle of a list
// shifts the numbers used in the cases.
class VarnikEditObjectTest : public TVersionedDataObjectTest {
 protected:
  VarnikEditObjectTest() : TVersionedDataObjectTest("edit-object", &ProvideEditObjectTestClasses) {}

  std::unique_ptr<TGClass_VarnikEditObject> NewEditObject(const TGClass_ObjectTypeDefinitions& definitions,
                                                          const char* type = kVersionedType) {
    auto object = TGClass_VarnikEditObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, definitions, type);
    return object;
  }

  // An edit object of the test type with one more table of its own.
  struct TEditTable {
    // Declared before Object and so destroyed after it: the definitions an object was initialised
    // with outlive the object.
    std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions;
    std::unique_ptr<TGClass_VarnikEditObject> Object;
    // Not owned; it points into Object. Moving the whole struct out of WithTable moves the owning
    // pointers but not the object itself, so the address stays valid.
    TGClass_Table* Table = nullptr;
  };
  // The order matters: the table is defined, then added to the object type, and the object is
  // initialised from the finished definitions. TABLES_TableNeeded can then find the descriptor
  // among the tables of the type.
  TEditTable WithTable(const char* descriptor, std::uint16_t kind, const std::vector<std::string>& fields) {
    TEditTable result{Definitions(), nullptr, nullptr};
    AddTable(*result.Definitions, descriptor, kind, fields);
    AddToType(*result.Definitions, descriptor);
    result.Object = NewEditObject(*result.Definitions);
    result.Table = result.Object->TABLES_TableNeeded(descriptor);
    return result;
  }

  // Adds the indices 0 to count - 1 and returns the list it was given, so that the call can stand
  // as an argument. The count has to match the table's field list, for example 5 for LOCID to
  // INVZEND.
  static TGClass_IDList& AllFields(TGClass_IDList& list, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) list.AddID(static_cast<std::uint32_t>(i));
    return list;
  }
};

TEST_F(VarnikEditObjectTest, ReadsBackFromAStreamAsItsOwnClass) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  TVarnikStream stream;
  object->SaveVarnikClassToStream(stream);
  // Writing leaves the position behind the data; without going back to 0 the load would start at
  // the end.
  stream.SetPosition(0);
  // The loaded object gets no RUNTIME_Initialisation, so the object type checked below can come
  // from the stream alone.
  auto loaded = TGClass_VarnikEditObject::Empty_Create();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->VarnikClass().ClassID(), 1452);
  EXPECT_EQ(loaded->ObjectDescriptor(), kVersionedType);
}

// The rule is not symmetric: an end without a begin passes, a begin without an end fails. With
// both filled, begin 4 and end 3 fail while 3 and 3 pass, so an interval of no length is allowed.
TEST_F(VarnikEditObjectTest, RangeRuleFailsOnAFilledBeginWithAnEmptyEnd) {
  TEditTable edit = WithTable("FILT9", 9, {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND"});
  TGClass_VarnikEditObject* object = edit.Object.get();
  TGClass_Table* table = edit.Table;
  struct TCase {
    const char* Begin;
    const char* End;
    bool Valid;
  } cases[] = {{"5", "", false}, {"", "3", true}, {"", "", true}, {"2", "3", true}, {"4", "3", false}, {"3", "3", true}};
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, {{3, c.Begin}, {4, c.End}});
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 5), info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Begin << " / " << c.End;
    if (!c.Valid) {
      // The error is put on INVZEND (index 4) both when the end is missing and when it lies before
      // the begin.
      EXPECT_EQ(info.InFieldIndex, 4);
    }
  }
}

// HBS1 and HBS2 are fields 5 and 6, NBS1 to NBS5 are 7 to 11 and A1 to A5 are 12 to 16. The
// characteristic of a minor component therefore stands five fields behind it: field 13 (A2)
// belongs to field 8 (NBS2).
TEST_F(VarnikEditObjectTest, DABOComponentRules) {
  // The cases compare the start of the message text, so the language and the source of the
  // messages are fixed for the length of this test.
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TEditTable edit = WithTable("DABOSCHV", 2, {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHTO", "HBS1", "HBS2", "NBS1", "NBS2", "NBS3", "NBS4",
            "NBS5", "A1", "A2", "A3", "A4", "A5"});
  TGClass_VarnikEditObject* object = edit.Object.get();
  TGClass_Table* table = edit.Table;
  struct TCase {
    const char* Name;
    // The values behind this list live as long as the array of cases, because the array is
    // initialised directly from the braces. A copy of a TCase kept longer would point to values
    // that are gone.
    std::initializer_list<std::pair<std::int32_t, const char*>> Values;
    bool Valid;
    const char* MessageStart;
  } cases[] = {
      {"first and third minor filled, second empty", {{5, "G"}, {7, "S"}, {9, "U"}}, false, "Fill the input field"},
      {"characteristic without minor", {{5, "G"}, {7, "S"}, {13, "+"}}, false, "Do not select a characteristic"},
      {"duplicate", {{5, "G"}, {6, "g"}}, false, "The entries in the main"},
      {"two main, two strong minor", {{5, "G"}, {6, "S"}, {7, "U"}, {8, "T"}, {12, "+"}, {13, "+"}}, false,
       "The sum of volume shares"},
      {"two main, two weak minor", {{5, "G"}, {6, "S"}, {7, "U"}, {8, "T"}, {12, "-"}, {13, "-"}}, true, ""},
  };
  // Traced by index: the first case fills 7 and 9 and leaves 8 empty; the second sets 13 while 8
  // is empty; the third holds "G" and "g", which count as the same entry. The last two differ in
  // the signs at 12 and 13 alone: two "+" exceed the volume shares, two "-" do not.
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, c.Values);
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 17), info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Name;
    if (!c.Valid) {
      // Each of these errors is reported on HBS1 (index 5), the first component field, even when
      // the gap or the surplus sign is in a later field.
      EXPECT_EQ(info.InFieldIndex, 5) << c.Name;
      EXPECT_TRUE(info.ErrorMessage.starts_with(c.MessageStart)) << c.Name << ": " << info.ErrorMessage;
    }
  }
}

// A begin after its end is reported on the end (index 3). The begin 01.01.2999 is reported on the
// begin itself (index 2), and this with an empty end, so that check does not depend on a pair. Two
// empty dates are valid.
TEST_F(VarnikEditObjectTest, DrillingDates) {
  TEditTable edit = WithTable("GDATES", 1, {"LOCID", "RECID", "BZEITA", "BZEITE"});
  TGClass_VarnikEditObject* object = edit.Object.get();
  TGClass_Table* table = edit.Table;
  struct TCase {
    const char* Begin;
    const char* End;
    std::int32_t Field;  // -1: valid
  } cases[] = {{"", "", -1}, {"01.01.2000", "02.01.2000", -1}, {"03.01.2000", "02.01.2000", 3}, {"01.01.2999", "", 2}};
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, {{2, c.Begin}, {3, c.End}});
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 4), info);
    // Field serves as the expected verdict too: a negative value means that the record must pass.
    EXPECT_EQ(info.IsValid, c.Field < 0) << c.Begin << " " << c.End;
    if (c.Field >= 0) {
      EXPECT_EQ(info.InFieldIndex, c.Field);
    }
  }
}

// The EPSG code is in the general data (HLGEN) while the edited fields are in another table,
// ABDBHLUG: XCOORD is field 2 and XUTM32N is field 3. The right to edit a field thus depends on a
// value outside its own record.
TEST_F(VarnikEditObjectTest, CoordinatePairFollowsTheEPSG) {
  auto definitions = Definitions();
  AddTable(*definitions, "HLGEN", 1, {"LOCID", "RECID", "EPSG", "XCOORD", "YCOORD", "XUTM32N", "YUTM32N"});
  AddTable(*definitions, "ABDBHLUG", 4, {"LOCID", "RECID", "XCOORD", "XUTM32N"});
  AddType(*definitions, "HLTYPE", {"HLGEN", "ABDBHLUG"});
  auto object = NewEditObject(*definitions, "HLTYPE");
  TGClass_Table* table = object->TABLES_TableNeeded("ABDBHLUG");
  TGClass_Record* record = AddRow(*table, 1, {});
  // Each pair holds the right for XCOORD, then for XUTM32N. No code leaves both open, 25832 opens
  // the UTM field, 31467 opens the other one, and a code of neither system, here 4326, locks both.
  const std::pair<const char*, std::pair<bool, bool>> cases[] = {
      {"", {true, true}}, {"25832", {false, true}}, {"31467", {true, false}}, {"4326", {false, false}}};
  for (const auto& [epsg, allowed] : cases) {
    // The same object and record serve all four codes, so the rights have to be worked out from
    // the present general data at each call and cannot be kept from an earlier one.
    object->GENDATA_SetFieldContent("EPSG", epsg, true, false);
    EXPECT_EQ(object->Edit_CanEditField(*record, 2), allowed.first) << epsg;
    EXPECT_EQ(object->Edit_CanEditField(*record, 3), allowed.second) << epsg;
  }
}

TEST_F(VarnikEditObjectTest, PrepareVersionMakesTheFirstVersionAndNavigationStopsAtTheEnds) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  // Both start at -1, a value the call does not deliver here, so the 0 expected below shows that
  // they were written.
  std::int32_t version = -1, index = -1;
  ASSERT_NE(object->EDIT_PrepareVersion(CatT_LayerDescription, version, index), nullptr);
  EXPECT_EQ(version, 0);
  EXPECT_EQ(index, 0);
  // At the last version the step fails with -1 and the index keeps its value, so a caller can go
  // on using it. On success the version number is returned and the index moves with it.
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_GotoNext, index), -1);
  EXPECT_EQ(index, 0);
  // Creating also moves to the new version: the result and the index are both 1, and
  // engd_GotoFirst then leads back to 0.
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_Create, index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_GotoFirst, index), 0);
  EXPECT_EQ(index, 0);
}

// Each unsafe character becomes one underscore and a run is not shortened: the 13 characters
// between "a" and "b" give 13 underscores. The point is replaced as well, so the one before the
// extension is the only point left in the name.
TEST_F(VarnikEditObjectTest, CsvFileNameReplacesUnsafeCharacters) {
  EXPECT_EQ(DataSequenceCsvFileName("B.1", "CPT/2"), "B_1_CPT_2.CSV");
  EXPECT_EQ(DataSequenceCsvFileName("a?<>|'*.,/\\:;\"b", "x"), "a_____________b_x.CSV");
}

// An object type whose general data hold the coordinates and every field the coordinate rules write.
class EditCoordinatesTest : public VarnikEditObjectTest {
 protected:
  // The object type's name is a parameter because the coordinate rules depend on it: the tests
  // below use ABDBHLUG for the dual coordinates and ABDBSEP3 for the bore-point map.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> CoordinateDefinitions(const char* type) {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "EGEN", 1,
             {"LOCID", "RECID", "LONGNAME", "XCOORD", "YCOORD", "KSYS", "EPSG", "XUTM32N", "YUTM32N", "LAENGE",
              "BREITE", "KSYS_LB", "OST", "NORD", "KSYS_ON", "RECHTS", "HOCH", "KSYS_RH", "ERFNAME"},
             kTestMainTab);
    AddTable(*definitions, "LGR2SVST", 4, {"LOCID", "RECID", "ERFNAME", "ERFDAT", "OTHER"});
    AddType(*definitions, type, {"EGEN", "LGR2SVST"});
    return definitions;
  }
  // Indices into the field list of EGEN above, counted from LOCID = 0: XCOORD is 3, LAENGE 9 and
  // KSYS_RH 17. They have to be changed together with that list.
  static constexpr std::int32_t kX = 3, kY = 4, kKSYS = 5, kEPSG = 6, kUTMX = 7, kUTMY = 8, kLaenge = 9,
                                kKsysLB = 11, kRechts = 15, kKsysRH = 17;

  // What one reported change leaves behind. Table and Record are set by Change and point into the
  // object, so they must not be used after the object is gone. A fresh TChange for each step keeps
  // the lists and the message of the steps apart.
  struct TChange {
    TGClass_Table* Table;
    TGClass_Record* Record;
    TGClass_IDList Calculated, Refresh;
    std::string Message;
  };
  // Sets the general-data values, then reports the change of AField.
  static void Change(TGClass_VarnikEditObject& object, TChange& change,
                     std::initializer_list<std::pair<const char*, const char*>> values, std::int32_t AField) {
    // The values are set first and the change is reported once afterwards, so the rule sees the
    // complete pair and not an X with an old Y. Values not named keep what an earlier step left in
    // the object.
    for (const auto& [name, value] : values) object.GENDATA_SetFieldContent(name, value, true, false);
    change.Table = object.TABLES_FindTable("EGEN");
    change.Record = change.Table->FindRecord(0);
    object.Edit_FieldContentChanged(*change.Table, *change.Record, AField, change.Calculated, change.Refresh,
                                    change.Message);
  }
};

TEST_F(EditCoordinatesTest, DualCoordinatesFollowTheGaussKruegerPairOnlyWithTheirSwitch) {
  auto definitions = CoordinateDefinitions("ABDBHLUG");
  for (const bool on : {false, true}) {
    // Set on each pass, before the object is made, so that neither pass depends on a setting left
    // by another test.
    SetCustomerSwitch(kHLUGDualCoordinatesSwitch, on);
    auto object = NewEditObject(*definitions, "ABDBHLUG");
    TChange change;
    Change(*object, change, {{"XCOORD", "3500000"}, {"YCOORD", "5500000"}}, kX);
    double e = 0, n = 0;
    // The expected pair comes from the conversion function itself. The test therefore covers when
    // the rule runs and where it writes, not the accuracy of the formula.
    GaussKruegerToUTM32(3500000, 5500000, e, n);
    if (!on) {
      EXPECT_TRUE(change.Record->GetValueEmpty(kEPSG));
      EXPECT_TRUE(change.Record->GetValueEmpty(kUTMX));
      // With the switch off the UTM fields and the code stay empty, and there is no pair to
      // convert back.
      continue;
    }
    EXPECT_EQ(change.Record->GetValue(kEPSG), "31467");
    EXPECT_NEAR(change.Record->GetValueReal(kUTMX), e, 1e-6);
    EXPECT_NEAR(change.Record->GetValueReal(kUTMY), n, 1e-6);
    // Written fields must also be listed as calculated; the record alone does not tell the caller
    // which fields have changed.
    EXPECT_TRUE(change.Calculated.HasID(kUTMX) && change.Calculated.HasID(kEPSG));
    // One Gauss-Krueger value 0: the UTM pair drives the other way.
    TChange back;
    const std::string utmX = FloatToStrPoint(e);
    // XCOORD "0" makes the Gauss-Krueger pair incomplete. YUTM32N is not set again: it still holds
    // the value calculated in the step before, so the pair converted back is e and n, and X
    // returns to about 3500000.
    Change(*object, back, {{"XCOORD", "0"}, {"XUTM32N", utmX.c_str()}}, kUTMX);
    EXPECT_EQ(back.Record->GetValue(kEPSG), "25832");
    double x = 0, y = 0;
    UTM32ToGaussKrueger(e, n, x, y);
    EXPECT_NEAR(back.Record->GetValueReal(kX), x, 1e-3);
  }
}

TEST_F(EditCoordinatesTest, BorePointMapRowsAreWrittenEmptiedOrRangeCheckedWithTheirSwitch) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  auto definitions = CoordinateDefinitions("ABDBSEP3");
  std::vector<std::string> notices;
  // The handler takes the place of the message window and stores the caption and the first text
  // line as one string, for example "Input control: " followed by the notice.
  VarnikUIBridge().UIOnShowProtokoll = [&notices](const TStringList& lines, std::string_view caption,
                                                  std::string_view) {
    notices.push_back(std::string(caption) + ": " + lines[0]);
  };
  // Off: nothing.
  SetCustomerSwitch(kBorePointMapSwitch, false);
  // One object serves the whole test. The coordinates entered while the switch is off are the
  // starting point of the steps that follow.
  auto object = NewEditObject(*definitions, "ABDBSEP3");
  TChange off;
  Change(*object, off, {{"XCOORD", "3500000"}, {"YCOORD", "5500000"}, {"KSYS", "31467"}}, kX);
  EXPECT_TRUE(off.Record->GetValueEmpty(kLaenge));
  EXPECT_TRUE(off.Message.empty());

  SetCustomerSwitch(kBorePointMapSwitch, true);
  TChange on;
  // No values are passed: the coordinates are those of the step before, so the switch alone makes
  // the difference between empty and filled rows.
  Change(*object, on, {}, kX);
  EXPECT_EQ(on.Record->GetValue(kKsysLB), "4326");
  EXPECT_EQ(on.Record->GetValue(kKsysRH), "31467");
  // KSYS is 31467 and the RECHTS row is given in 31467 too, so the easting has to come out as it
  // went in, up to rounding.
  EXPECT_NEAR(on.Record->GetValueReal(kRechts), 3500000, 0.01);
  const std::string longitude = on.Record->GetValue(kLaenge);
  // Counts the characters behind the point: "9.1234567" has 9 characters with the point at
  // position 1, and 9 - 1 - 1 gives 7 decimals.
  EXPECT_EQ(longitude.size() - longitude.find('.') - 1, 7u) << longitude;
  // No registered map-sheet dictionary: no bore-point map can be assigned.
  EXPECT_TRUE(on.Message.starts_with("Die Eingaben in Koordinatensystem")) << on.Message;
  EXPECT_TRUE(notices.empty());

  // Outside the system's extent: a notice, the rows stay as they were.
  on.Record->SetValue(kLaenge, "keep");
  TChange outside;
  // X alone becomes 100; Y and KSYS are still the valid ones from before. One value outside the
  // range is enough to stop the calculation.
  Change(*object, outside, {{"XCOORD", "100"}}, kX);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].starts_with("Input control: The  X coordinate lies outside the range")) << notices[0];
  // The marker could not have come from a conversion, so finding it again shows that the row was
  // neither written nor emptied.
  EXPECT_EQ(outside.Record->GetValue(kLaenge), "keep");

  // Without coordinates the rows are emptied.
  TChange none;
  // A coordinate system of "0" counts as no coordinates even though X and Y are still filled.
  Change(*object, none, {{"KSYS", "0"}}, kKSYS);
  EXPECT_TRUE(none.Record->GetValueEmpty(kLaenge));
  EXPECT_TRUE(none.Record->GetValueEmpty(kRechts));
  EXPECT_FALSE(object->Edit_PrepareLANU_DictionaryBPKART());
  // The handler refers to the local list of notices and must not be called after this function has
  // ended.
  VarnikUIBridge().UIOnShowProtokoll = nullptr;
}

// ERFNAME (2) and ERFDAT (3) are locked while the switch is on; OTHER (4) stays open and shows
// that the lock belongs to the fields and not to the table.
TEST_F(EditCoordinatesTest, RecorderLockFollowsItsSwitch) {
  auto definitions = CoordinateDefinitions("HLTYPE");
  auto object = NewEditObject(*definitions, "HLTYPE");
  TGClass_Table* table = object->TABLES_TableNeeded("LGR2SVST");
  TGClass_Record* record = AddRow(*table, 1, {});
  for (const bool on : {false, true}) {
    // The object exists before the switch is changed, and its answers follow the change: the
    // switch is read at the time of the question.
    SetCustomerSwitch(kLGRBFormulasSwitch, on);
    EXPECT_EQ(object->Edit_CanEditField(*record, 2), !on);
    EXPECT_EQ(object->Edit_CanEditField(*record, 3), !on);
    EXPECT_TRUE(object->Edit_CanEditField(*record, 4));
  }
}

// Empty and "0" are different things for X and Y: an empty X still counts as set, a "0" does not.
// KSYS is stricter, there both "0" and an empty value mean that the object has no coordinates.
TEST_F(EditCoordinatesTest, HasCoordinatesCountsAMissingValueAsSet) {
  auto definitions = CoordinateDefinitions("HLTYPE");
  auto object = NewEditObject(*definitions, "HLTYPE");
  const struct {
    const char *X, *Y, *K;
    bool Has;
  } cases[] = {{"1", "2", "31467", true}, {"", "2", "31467", true}, {"0", "2", "31467", false},
               {"1", "0", "31467", false}, {"1", "2", "0", false},  {"1", "2", "", false}};
  for (const auto& c : cases) {
    // All three fields are written on each pass, so no case sees a value of the one before.
    object->GENDATA_SetFieldContent("XCOORD", c.X, true, false);
    object->GENDATA_SetFieldContent("YCOORD", c.Y, true, false);
    object->GENDATA_SetFieldContent("KSYS", c.K, true, false);
    EXPECT_EQ(object->Edit_HasCoordinates(), c.Has) << c.X << "/" << c.Y << "/" << c.K;
  }
}

// The export of one sequence against the golden files of both locale settings.
TEST_F(EditCoordinatesTest, DataSequenceCsvMatchesTheGoldenFiles) {
  auto definitions = CoordinateDefinitions("CSVTYPE");
  AddTable(*definitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
  // Without a sequence type the value column keeps its stored text.
  TGClass_TableStructure* values =
      AddTable(*definitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
  values->GetFieldDefs()->FieldDef(3)->SetField_Unit("m");
  values->GetFieldDefs()->FieldDef(4)->SetField_Long("Value");
  values->GetFieldDefs()->FieldDef(4)->SetField_Unit("kPa");
  // Both tables have to belong to the type before the object is initialised: SNDREG is the
  // register and SNDDAT holds the rows of the sequences.
  definitions->FindObjectType("CSVTYPE")->AddCoreTableDescriptor("SNDREG");
  definitions->FindObjectType("CSVTYPE")->AddCoreTableDescriptor("SNDDAT");
  auto object = NewEditObject(*definitions, "CSVTYPE");
  // The name holds a point, the list separator of the first case and a line break, none of which
  // may reach the file name as they are.
  object->GENDATA_SetFieldContent("LONGNAME", "B.1;\r\nnorth", true, false);
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  // Set by hand because the rows are added by this test and not loaded.
  object->DataSeqDataLoaded = true;
  TGClass_Table* sequence = object->DATASEQ_TableNeeded("CPT/2");
  ASSERT_NE(sequence, nullptr);
  AddRow(*sequence, 1, {{3, "1.5"}, {4, "12"}});
  // An empty depth, and a text with a semicolon and quotation marks. The semicolon is the list
  // separator in the first case and an ordinary character in the second.
  AddRow(*sequence, 2, {{3, ""}, {4, "a;b \"c\""}});
  AddRow(*sequence, 3, {{3, "0.123456789012345678"}, {4, "7"}});
  // The descriptor identifies the table in the calls below, while "CPT/2" is the name of the
  // sequence that goes into the file name.
  const std::string desc = sequence->TableDescriptor();
  EXPECT_EQ(object->Edit_FindDataSequenceTable(sndlt_pcpt, desc), sequence);
  EXPECT_EQ(object->Edit_FindDataSequenceTable(sndlt_pcpt, ""), nullptr);

  const LocaleSettings former = CurrentLocaleSettings();
  const struct {
    char32_t List, Decimal;
    const char* Golden;
  } cases[] = {{U';', U',', "semicolon.csv"}, {U',', U'.', "comma.csv"}};
  for (const auto& c : cases) {
    // Each case starts from the former settings, so nothing of the first case is carried into the
    // second.
    LocaleSettings locale = former;
    locale.ListSeparator = c.List;
    locale.DecimalSeparator = c.Decimal;
    InstallLocaleSettings(locale);
    // Both cases produce the same file name; a folder of its own for each keeps the second export
    // from being confused with the first.
    const std::filesystem::path folder = Folder() / c.Golden;
    std::filesystem::create_directories(folder);
    object->DATASEQ_ExportCsv(sndlt_pcpt, desc, "CPT/2", (folder.string() + "/"));
    const std::filesystem::path written = folder / DataSequenceCsvFileName("B.1;\r\nnorth", "CPT/2");
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    EXPECT_EQ(FileText(written),
              FileText(std::filesystem::path(VARNIK_SOURCE_DIR) / "objects/tests/data/edit-object" / c.Golden))
        << c.Golden;
  }
  // The settings hold for the whole process, so later tests would otherwise read and write numbers
  // with the separators of the last case.
  InstallLocaleSettings(former);
  // No table for the sequence: nothing is written.
  object->DATASEQ_ExportCsv(sndlt_pcpt, "NOSUCH", "none", (Folder().string() + "/"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / DataSequenceCsvFileName("B.1;\r\nnorth", "none")));
}

// Sample types: codes beginning with "S" are type 1, "SX" numbers samples of one depth with
// letters; "K" has no sample type.
class TSampleTypeDictionary : public TRecodeDictionary {
 public:
  TSampleTypeDictionary() : TRecodeDictionary("SMPTYPES", false) {}
  // Gives the type and, through the reference, the way of numbering: "S" gives 1 and false, "SX"
  // gives 1 and true, "K" and the empty code give -1. The reference is written for each code, so
  // no old value survives.
  std::int32_t SampleTypeNumber(std::string_view code, bool& subNumbering) const override {
    subNumbering = code == "SX";
    return code.starts_with("S") ? 1 : -1;
  }
  // Has to agree with SampleTypeNumber: a code that yields type 1 there must have type 1 here.
  bool CodeHasType(std::string_view code, std::int32_t type) const override { return type == 1 && code.starts_with("S"); }
};

class TSampleTypeCatalogue : public TNoDictionaryCatalogue {
 public:
  // The pointer leads to a member of the catalogue, which remains the owner; it is valid as long
  // as the catalogue exists.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "SMPTYPES" ? &FDictionary : nullptr;
  }

 private:
  TSampleTypeDictionary FDictionary;
};

TEST_F(VarnikEditObjectTest, NewSampleNameTakesTheFirstFreeNumberOrTheNextLetterAtOneDepth) {
  // The catalogue is shared by the whole process. The former one is kept and put back at the end,
  // after the last name has been asked for.
  auto former = RegisterDictionaryCatalogue(std::make_unique<TSampleTypeCatalogue>());
  auto definitions = Definitions();
  TGClass_TableStructure* structure =
      AddTable(*definitions, "SMP9", 9, {"LOCID", "RECID", "INVID", "INVZBEG", "TESTTYPE", "INVNAME"});
  // TESTTYPE (field 4) gets the dictionary that turns its code into a sample type; the numbering
  // depends on this link.
  structure->GetFieldDefs()->FieldDef(4)->SetField_Dic("SMPTYPES");
  AddToType(*definitions, "SMP9");
  auto object = NewEditObject(*definitions);
  TGClass_Table* table = object->TABLES_TableNeeded("SMP9");
  AddRow(*table, 1, {{3, "1"}, {4, "S"}, {5, "1"}});
  AddRow(*table, 2, {{3, "2"}, {4, "S"}, {5, "3"}});
  AddRow(*table, 3, {{3, "3"}, {4, "K"}, {5, "2"}});
  AddRow(*table, 4, {{3, "4"}, {4, "SX"}, {5, "4A"}});
  // Type 1 uses the numbers 1, 3 and 4A, so the first free one is 2; the "2" of the "K" sample
  // does not block it. "SX" at depth 4 finds 4A and continues with 4B, at depth 9 it finds no
  // sample and takes a number. A code without a type gives no name.
  const struct {
    const char* Depth;
    const char* Type;
    const char* Expected;
  } cases[] = {{"5", "S", "2"}, {"4", "SX", "4B"}, {"9", "SX", "2"}, {"4", "S", "2"}, {"1", "K", ""}, {"1", "", ""}};
  for (const auto& c : cases) {
    // The proposed name is not written into the new row, whose INVNAME stays empty. That is why 2
    // is still free in the later cases.
    TGClass_Record* record = AddRow(*table, 9, {{3, c.Depth}, {4, c.Type}});
    EXPECT_EQ(table->Edit_GetNewG1TestID(*record), c.Expected) << c.Depth << " " << c.Type;
  }
  RegisterDictionaryCatalogue(std::move(former));
}

// The type name alone makes the difference: its tables are those of the ordinary test type, for
// which the first version is 0.
TEST_F(VarnikEditObjectTest, LgrbObjectsStartAtVersionOne) {
  auto definitions = Definitions();
  AddType(*definitions, "LGRBSTV2", {"GEN", "LVMAST", "LVDET"});
  auto object = NewEditObject(*definitions, "LGRBSTV2");
  std::int32_t version = -1;
  ASSERT_NE(object->EDIT_PrepareVersion(CatT_LayerDescription, version), nullptr);
  EXPECT_EQ(version, 1);
}

TEST_F(VarnikEditObjectTest, DictionaryRestrictionOfLayerClassesAndWithoutStructure) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  TDictionaryQueryRestriction restriction;
  // An old value is put in on purpose: the call has to empty the restriction even when it returns
  // false, or a list would be filtered by the field asked about before.
  restriction.CodeStartsWith = "stale";
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(nullptr, 0, "CLASS", restriction));
  EXPECT_TRUE(restriction.CodeStartsWith.empty());

  AddTable(*definitions, "LAYINT", 19, {"LOCID", "RECID", "INTV", "INTGRUPPE", "INTKLASSE"});
  AddToType(*definitions, "LAYINT");
  // A new object is made after LAYINT has joined the type, as the first one was initialised
  // without it.
  auto layered = NewEditObject(*definitions);
  TGClass_Table* table = layered->TABLES_TableNeeded("LAYINT");
  TGClass_Record* record = AddRow(*table, 1, {{3, "GEO"}});
  EXPECT_TRUE(layered->Edit_GetDictionaryRestriction(record, 4, "CLASS", restriction));
  // The group in field 3 becomes the start of the permitted class codes: with "GEO" the list for
  // INTKLASSE is limited to codes that begin with "GEO".
  EXPECT_EQ(restriction.CodeStartsWith, "GEO");
  // The class is locked while its group is empty.
  EXPECT_TRUE(layered->Edit_CanEditField(*record, 4));
  record->SetValue(3, "");
  EXPECT_FALSE(layered->Edit_CanEditField(*record, 4));
}

// The layer's "SOIL" text is its error text; only "TESTVERS" layers of "LVDET" have a syntax class.
class TSoilSyntaxCheck : public ILayerSyntaxCheck {
 public:
  // -1 means that there is no syntax check for this pair of object type and table.
  std::int32_t GetSyntaxOperationID(std::string_view objectType, std::string_view table) const override {
    return objectType == kVersionedType && table == "LVDET" ? 1 : -1;
  }
  // An empty result means no error. The check hands back field 4 of the layer, so each case
  // decides by its SOIL value what the check reports.
  std::string CheckSchichtSyntax(TGClass_VarnikObject&, std::string_view, const TGClass_Record& record) const override {
    return record.GetValue(4);
  }
};

TEST_F(VarnikEditObjectTest, LayerSyntaxErrorsNameTheirFieldInTheLastBrackets) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  TGClass_Table* table = object->TABLES_TableNeeded("LVDET");
  // "Unknown code [x] in [SOIL]" is split at the last brackets: SOIL gives field 4, the message
  // loses the brackets and the blank before them, and "[x]" stays in the text. Without brackets
  // the message is kept whole. In the last case no check is registered, so the same kind of text
  // is plain content and the layer is valid.
  const struct {
    const char* Soil;
    bool Registered;
    bool Valid;
    std::int32_t Field;
    const char* Message;
  } cases[] = {{"", true, true, -1, ""},
               {"Unknown code [x] in [SOIL]", true, false, 4, "Unknown code [x] in"},
               {"Plain error", true, false, -1, "Plain error"},
               {"Unknown code [SOIL]", false, true, -1, ""}};
  for (const auto& c : cases) {
    // Registering returns the check that was there before, and a null pointer leaves none
    // registered. The former one is put back at the end of each pass.
    auto former = RegisterLayerSyntaxCheck(c.Registered ? std::make_unique<TSoilSyntaxCheck>() : nullptr);
    // One layer at a time, so that the depth rules pass.
    table->ClearRecords();
    TGClass_Record* record = AddRow(*table, 1, {{3, "1"}, {4, c.Soil}});
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 5), info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Soil;
    if (!c.Valid) {
      EXPECT_EQ(info.ErrorMessage, c.Message);
      // When the message names no field, the index is left out of the comparison.
      if (c.Field >= 0) {
        EXPECT_EQ(info.InFieldIndex, c.Field);
      }
    }
    RegisterLayerSyntaxCheck(std::move(former));
  }
}

TEST_F(VarnikEditObjectTest, DataSequenceTableIsTheSequenceOrTheOwnedEmptyOne) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  object->DataSeqDataLoaded = true;
  TGClass_Table* sequence = object->DATASEQ_TableNeeded("CPT1");
  ASSERT_NE(sequence, nullptr);
  // For a known descriptor the result is the sequence's own table and not a copy, so edits go
  // straight into the data; the check after it shows that no empty table was made on the way.
  EXPECT_EQ(object->Edit_PrepareDataSequenceTable(sndlt_pcpt, sequence->TableDescriptor()), sequence);
  EXPECT_EQ(object->EditEmptyDataSequence(), nullptr);
  // An unknown descriptor gives an empty table instead of a null pointer. The object owns it and
  // also returns it through EditEmptyDataSequence, so the caller must not delete it.
  TGClass_Table* empty = object->Edit_PrepareDataSequenceTable(sndlt_pcpt, "NOSUCH");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, object->EditEmptyDataSequence());
  EXPECT_EQ(empty->RecordCount(), 0);
  // The empty table has the fields of a real sequence, so a grid can be built from it although
  // there are no rows.
  EXPECT_EQ(empty->GetFieldDefs()->FieldDef(3)->Field_Name(), "DEPTH");
  // The register structure (kind 10) exists, but no mask is registered for it.
  TGClass_TableStructure* registerStructure = nullptr;
  // The structure is delivered through the reference even though the answer is false; a caller can
  // tell "no mask" from "no register" by it.
  EXPECT_FALSE(object->Edit_CanEditDataSequenceRegisterRecord(registerStructure));
  ASSERT_NE(registerStructure, nullptr);
  EXPECT_EQ(registerStructure->StructureDescriptor(), "SNDREG");
}

TEST_F(VarnikEditObjectTest, EditTextsFollowTheLocale) {
  TEditTable edit = WithTable("TEXTS", 4, {"LOCID", "RECID", "WHEN", "AMOUNT", "NOTE"});
  TGClass_FieldDefs* defs = edit.Table->GetFieldDefs();
  // Types and decimals decide how the stored text is turned into the shown one, so they are set
  // before the first text is asked for.
  defs->FieldDef(2)->SetField_Type("D");
  defs->FieldDef(3)->SetField_Type("N");
  defs->FieldDef(3)->SetField_Dec(2);
  TGClass_Record* record = AddRow(*edit.Table, 1, {{2, "01.02.2000"}, {3, "1.5"}, {4, "x.y"}});
  const LocaleSettings former = CurrentLocaleSettings();
  LocaleSettings locale = former;
  locale.DecimalSeparator = U',';
  InstallLocaleSettings(locale);
  EXPECT_EQ(edit.Table->Edit_ContentToEditControl(*record, 2), DottedDateToLocalText("01.02.2000"));
  // The stored text has a decimal point whatever the locale. The two decimals of the field do not
  // pad the value here: "1.5" becomes "1,5" and not "1,50".
  EXPECT_EQ(edit.Table->Edit_ContentToEditControl(*record, 3), "1,5");
  EXPECT_EQ(edit.Table->Edit_ContentToDisplayControl(*record, 3), "1,5");
  // NOTE was given no number type, so its point is text and stays, in the edit control and in the
  // display alike.
  EXPECT_EQ(edit.Table->Edit_ContentToEditControl(*record, 4), "x.y");
  EXPECT_EQ(edit.Table->Edit_ContentToDisplayControl(*record, 4), "x.y");
  // An index behind the last field (4) gives an empty text and no error.
  EXPECT_EQ(edit.Table->Edit_ContentToEditControl(*record, 9), "");
  InstallLocaleSettings(former);
}

TEST_F(VarnikEditObjectTest, ANewSampleGetsItsOwnInvid) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  TGClass_Table* samples = object->TABLES_TableNeeded("SAMPLES");
  TGClass_Record* first = AddRow(*samples, 1, {});
  // This call is the step that gives the new record its INVID in field 2; the rows are added
  // without one. The second call must not repeat the first id, and the id starts with the key of
  // the project.
  object->Edit_AfterInsertRecord(*samples, *first, false);
  TGClass_Record* second = AddRow(*samples, 2, {});
  object->Edit_AfterInsertRecord(*samples, *second, false);
  EXPECT_FALSE(first->GetValueEmpty(2));
  EXPECT_NE(first->GetValue(2), second->GetValue(2));
  EXPECT_TRUE(first->GetValue(2).starts_with("PRJ001")) << first->GetValue(2);
}

TEST_F(VarnikEditObjectTest, FieldDependenciesNarrowAndRefreshTheFollowingCodeLists) {
  // The chain A -> B -> C, and a chain of one name, which never restricts.
  const auto chains = [](TGClass_ObjectTypeDefinitions& definitions) {
    TGClass_TableStructure* structure = AddTable(definitions, "DEPS", 4, {"LOCID", "RECID", "A", "B", "C"});
    TGClass_FieldDependencies* chain =
        structure->GetFieldDependencyDefs()->AddFieldDependencyDef("chain")->GetFieldDependencies();
    for (const char* name : {"A", "B", "C"}) chain->AddFieldName(name);
    // A chain needs a field before the one asked about; with a single name there is none.
    structure->GetFieldDependencyDefs()->AddFieldDependencyDef("single")->GetFieldDependencies()->AddFieldName("A");
  };
  auto system = Definitions();
  chains(*system);
  // The chains are defined in the system definitions alone. The object made below has a DEPS table
  // without any, so they are found through the same descriptor in the system definitions.
  ReplaceSystemObjectTypeDefinitions(std::move(system));
  TEditTable edit = WithTable("DEPS", 4, {"LOCID", "RECID", "A", "B", "C"});
  TGClass_Record* record = AddRow(*edit.Table, 1, {{2, "a1"}, {3, "b1"}});
  TDictionaryQueryRestriction restriction;
  EXPECT_TRUE(edit.Object->Edit_GetDictionaryRestriction(record, 3, "", restriction));
  EXPECT_EQ(restriction.ClassNodes, "U\ta1");
  // The direct predecessor counts: C is narrowed by the value of B ("b1") and not by that of A,
  // the start of the chain.
  EXPECT_TRUE(edit.Object->Edit_GetDictionaryRestriction(record, 4, "", restriction));
  EXPECT_EQ(restriction.ClassNodes, "U\tb1");
  // A is the first field and has no predecessor. The restriction object still holds "U\tb1" from
  // the call before, so this also shows that it is emptied.
  edit.Object->Edit_GetDictionaryRestriction(record, 2, "", restriction);
  EXPECT_TRUE(restriction.ClassNodes.empty());

  TGClass_IDList calculated, refresh;
  std::string message;
  edit.Object->Edit_FieldContentChanged(*edit.Table, *record, 2, calculated, refresh, message);
  // A change of A reaches the whole rest of the chain: B (3) depends on it directly and C (4)
  // through B.
  EXPECT_EQ(refresh.Count(), 2);
  EXPECT_TRUE(refresh.HasID(3) && refresh.HasID(4));
  TGClass_IDList none;
  // C is the end of the chain and refreshes nothing. A new list is passed because the first one
  // still holds its two entries.
  edit.Object->Edit_FieldContentChanged(*edit.Table, *record, 4, calculated, none, message);
  EXPECT_EQ(none.Count(), 0);
  // Takes the test's system definitions away again, so that later tests do not find these chains.
  ReplaceSystemObjectTypeDefinitions(nullptr);
}

TEST_F(VarnikEditObjectTest, AScannedCodeFillsItsFieldAndNamesTheNextOne) {
  // A failing ASSERT leaves the lambda and not the test around it; it also requires that the
  // lambda returns nothing.
  const auto scanTable = [](TGClass_ObjectTypeDefinitions& definitions) {
    TGClass_TableStructure* structure = AddTable(definitions, "SCAN", 4, {"LOCID", "RECID", "CODE", "NEXT"});
    auto* config = dynamic_cast<TGClass_CodeScanConfig*>(structure->GetCodeScanConfig());
    ASSERT_NE(config, nullptr);
    config->SetNewRecord(true);
    config->SetNewRecordCodeField("CODE");
    config->SetNewRecordSelectField("NEXT");
    config->SetNewRecordComplete(true);
  };
  TEditTable edit = WithTable("PLAIN", 4, {"LOCID", "RECID", "CODE"});
  TGClass_Record* plain = AddRow(*edit.Table, 1, {});
  // Neither 7 nor false is a result expected from the successful scan, so the values 3 and true
  // further down have to be written by it.
  std::int32_t select = 7;
  bool complete = false;
  // No configuration anywhere.
  EXPECT_FALSE(edit.Object->Edit_NewCodeScanRecord(*edit.Table, *plain, "K-1", select, complete));

  auto system = Definitions();
  scanTable(*system);
  ReplaceSystemObjectTypeDefinitions(std::move(system));
  // The object's own SCAN structure has no scan settings; as with the field dependencies, those of
  // the system definitions apply to the table of the same descriptor.
  TEditTable scan = WithTable("SCAN", 4, {"LOCID", "RECID", "CODE", "NEXT"});
  TGClass_Record* record = AddRow(*scan.Table, 1, {});
  EXPECT_TRUE(scan.Object->Edit_NewCodeScanRecord(*scan.Table, *record, "K-1", select, complete));
  EXPECT_EQ(record->GetValue(2), "K-1");
  // The configuration names the next field as "NEXT"; the call turns the name into the index 3 in
  // this table, while the scanned text went into CODE (2).
  EXPECT_EQ(select, 3);
  EXPECT_TRUE(complete);
  ReplaceSystemObjectTypeDefinitions(nullptr);
}

}  // namespace
}  // namespace varnik
