// The measurement data type: defaults, option-derived answers, display names, validation and
// the record layout with its field lists, look-ups and parameter IDs.
#include "catalogues/measurements/MeasurementDataType.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/DataTypeCollection.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ShortCut.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Callback for RegisterCoreClassesOnce; the data type is registered along with the table classes
// because its parameters are field definitions.
void ProvideDataTypeTestClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
}

// Every test starts with a data type of its own, descriptor W01 and name "Water", without
// parameters. The system structures, in contrast, are shared between tests.
class MeasurementDataTypeTest : public ::testing::Test {
 protected:
  MeasurementDataTypeTest() {
    RegisterCoreClassesOnce(&ProvideDataTypeTestClasses);
    // Created only when absent, and there is no destructor here that frees them, so they stay in
    // place for the tests that follow.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    dataType->SetDescriptor("W01");
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Water");
  }

  // Adds a parameter group with the named double parameters (through the import path, which
  // makes the group when it is missing).
  void AddGroup(std::string_view group, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup(group, name);
      // An ASSERT in a void helper leaves only the helper; the calling test goes on and would then
      // report missing parameters as well.
      ASSERT_NE(def, nullptr);
      def->SetField_Name(name);
      def->SetFieldTypeType(varnft_Double);
      def->SetField_Grp(group);
    }
  }

  // Has the data type fill a temporary list of the requested kind and returns the names in list
  // order, so tests can compare the whole layout at once.
  std::vector<std::string> FieldNames(TDataTypeFieldListType kind) const {
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, kind);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i) names.push_back(defs->FieldDef(i)->Field_Name());
    return names;
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDataType> dataType;
};

TEST_F(MeasurementDataTypeTest, NewDataTypeHasItsDefaults) {
  auto fresh = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  const std::string guid = fresh->GUID();
  // 32 hexadecimal digits, 4 hyphens and the 2 braces make 38 characters.
  EXPECT_EQ(guid.size(), 38u);
  EXPECT_EQ(guid.front(), '{');
  EXPECT_EQ(guid.back(), '}');
  EXPECT_EQ(fresh->Descriptor(), "");
  EXPECT_EQ(fresh->DisplayNameCLDefault(), "");
  EXPECT_EQ(fresh->Options(), 0u);
  // Options start at 0, yet these answers are true: the bits for name, date and time switch
  // something off, so no bit set means everything is present.
  EXPECT_TRUE(fresh->Option_SDM());
  EXPECT_TRUE(fresh->Option_WithName());
  EXPECT_TRUE(fresh->Option_WithDateTime());
  EXPECT_TRUE(fresh->Option_WithTime());
  ASSERT_NE(fresh->LoadOptions(), nullptr);
  EXPECT_TRUE(fresh->LoadOptions()->UseTimeLineRuler());
  EXPECT_EQ(fresh->LoadOptions()->InitiallyRecordCount(), 5000);
  EXPECT_TRUE(fresh->LoadOptions()->BuildMesFrequency());
  // -1 cannot be a real count, which keeps this state apart from a data type with 0 records.
  EXPECT_EQ(fresh->RecordCount, -1);
  EXPECT_EQ(fresh->LastUserRulerMinDate, -1.0);
  // Without a display name the general class name is returned; once a name is set, the same call
  // gives that name, as with "Water" in the display name test.
  EXPECT_EQ(fresh->GetUserClassName(), "Data type");
  EXPECT_EQ(fresh->INFO_GetModelName(), "SDM");
  // Placeholders stand for the children whose classes come later, keeping their items.
  EXPECT_NE(fresh->MeasurementParameterGroups(), nullptr);
  EXPECT_NE(ChildOf(*fresh, TGClass_MeasurementDataType::CalcFormulasIdent), nullptr);
  EXPECT_NE(fresh->CodeScanConfig(), nullptr);
}

// Geotechnical means a capital L followed by exactly two digits other than 00: L01 and L12 pass,
// while L00, LAB, L1 and L001 do not. Grain size is the exact descriptor G78. Both comparisons
// respect case.
TEST_F(MeasurementDataTypeTest, DescriptorDecidesGeotechnicalAndGrainSize) {
  struct TCase {
    const char* Descriptor;
    bool Geotechnical;
    bool GrainSize;
  };
  for (const TCase& c : std::initializer_list<TCase>{{"L01", true, false},
                                                     {"L12", true, false},
                                                     {"L00", false, false},
                                                     {"LAB", false, false},
                                                     {"l01", false, false},
                                                     {"L1", false, false},
                                                     {"L001", false, false},
                                                     {"G78", false, true},
                                                     {"g78", false, false}}) {
    SCOPED_TRACE(c.Descriptor);
    dataType->SetDescriptor(c.Descriptor);
    EXPECT_EQ(dataType->INFO_IsGeotechnical(), c.Geotechnical);
    EXPECT_EQ(dataType->INFO_IsGrainSize(), c.GrainSize);
  }
}

// A time stamp needs bit 18 and neither bit 5 nor bit 10. The extension is needed when a time
// stamp is in effect or bit 17 is set, so bits 18 and 5 together need none. Bits 8, 9 and 13 each
// block importing on their own.
TEST_F(MeasurementDataTypeTest, OptionBitsDeriveTheirAnswers) {
  struct TCase {
    std::uint32_t Options;
    bool UseTimeStamp;
    bool CanImport;
    bool NeedExtension;
  };
  constexpr std::uint32_t kTimeStamp = 1u << 18;
  for (const TCase& c : std::initializer_list<TCase>{
           {0, false, true, false},
           {kTimeStamp, true, true, true},
           {kTimeStamp | 1u << 5, false, true, false},   // without date and time
           {kTimeStamp | 1u << 10, false, true, false},  // without time
           {1u << 8, false, false, false},               // hidden
           {1u << 9, false, false, false},               // read-only
           {1u << 13, false, false, false},              // a class of the program's own
           {1u << 17, false, true, true}}) {             // records carry a GUID
    SCOPED_TRACE(c.Options);
    // Replaces the whole option word, so no bit from the previous row carries over.
    dataType->SetOptions(c.Options);
    EXPECT_EQ(dataType->INFO_UseTimeStamp(), c.UseTimeStamp);
    EXPECT_EQ(dataType->INFO_CanImportData(), c.CanImport);
    EXPECT_EQ(dataType->INFO_NeedMESREGExtension(), c.NeedExtension);
  }
  // The last row left bit 17 set; after this call bits 17 and 2 are expected, 131072 + 4 = 131076.
  dataType->TABLE_SetLDM();
  EXPECT_EQ(dataType->Options(), (1u << 17) | (1u << 2));
  EXPECT_EQ(dataType->INFO_GetModelName(), "LDM");
  // Table names are the descriptor followed by a fixed ending: W01 gives W01VAL01 and W01TAB01.
  EXPECT_EQ(dataType->INFO_TableTabVal(), "W01VAL01");
  EXPECT_EQ(dataType->INFO_TableTab01(), "W01TAB01");

  auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  source->SetOptions((1u << 0) | (1u << 4) | (1u << 8));
  // Cleared first so that the result consists only of what is copied. Of the source's bits 0, 4
  // and 8, the hidden bit 8 must not arrive, leaving 1 + 16 = 17.
  dataType->SetOptions(0);
  dataType->OPTIONS_AssignSystemOptionsToDatabase(source.get());
  EXPECT_EQ(dataType->Options(), (1u << 0) | (1u << 4));  // only list compare and ion balance
}

// Checks the composed names first, then saves a data type that has only the plain name and expects
// loading to turn it into the localized name.
TEST_F(MeasurementDataTypeTest, DisplayNamesAndThePlainNameOfOlderFiles) {
  EXPECT_EQ(dataType->DisplayNameUIWithDescriptor(), "Water  [W01]");
  EXPECT_EQ(dataType->GetUserClassName(), "Water");

  // An older file: a plain name in item 2 and no localized names.
  auto older = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  older->SetPVString(TGClass_MeasurementDataType::PlainDisplayNameIdent, "Soil gas");
  older->SetDescriptor("SGA");
  // Removes the localized names so that the stream carries the plain name alone; otherwise the
  // load could take its result from them.
  older->DisplayName_LocalizeStrings()->FreeAll();
  TVarnikStream stream;
  older->SaveVarnikClassToStream(stream);
  // Saving leaves the position at the end of the data, so it is set back before reading.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Soil gas");
  EXPECT_EQ(loaded->DisplayNameCLDefault(), "Soil gas");
}

// The order of checks is name, descriptor length, key shortcut. The first row breaks both the name
// and the length rule, yet only the name message is reported.
TEST_F(MeasurementDataTypeTest, ValidationStopsAtTheFirstFailure) {
  struct TCase {
    const char* Name;
    const char* Descriptor;
    bool ShortCutLetterOnly;
    const char* Message;  // empty: valid
  };
  // Length is counted in characters, not bytes: "WÄ1" takes four bytes in UTF-8 but passes as
  // three characters, and validation reaches the shortcut.
  for (const TCase& c : std::initializer_list<TCase>{
           {"", "W1", false, "A name must be entered."},
           {"Water", "W1", false, "The short name must contain three characters!"},
           {"Water", "WÄ1", true, "A valid key shortcut must combine Shift/Ctrl/Alt and characters."},
           {"Water", "WÄ1", false, ""}}) {
    SCOPED_TRACE(c.Message);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, c.Name);
    dataType->SetDescriptor(c.Descriptor);
    // A letter without Shift, Ctrl or Alt is invalid, while an empty letter means no shortcut and
    // is accepted.
    dataType->ShortCut()->SetLetter(c.ShortCutLetterOnly ? "K" : "");
    TTG_ValidInfo info;
    EXPECT_EQ(dataType->ClassIsValid(dataType.get(), info), std::string(c.Message).empty());
    EXPECT_EQ(info.ErrorMessage, c.Message);
    // Validation must only report; a descriptor that is too short stays as entered.
    EXPECT_EQ(dataType->Descriptor(), c.Descriptor);
  }
}

// The complete layout has 8 leading fields at indexes 0 to 7, followed by the parameters in group
// order at 8 to 12. The other list kinds leave out some or all of the leading fields but keep the
// same parameter order.
TEST_F(MeasurementDataTypeTest, FieldListsFollowTheRecordLayout) {
  AddGroup("G1", {"PH", "TEMP"});
  AddGroup("G2", {"NO3", "SO4", "CL"});
  const std::vector<std::string> parameters{"PH", "TEMP", "NO3", "SO4", "CL"};
  // The head is taken by value, so each call extends its own copy with the shared parameter names.
  auto with = [&](std::vector<std::string> head) {
    head.insert(head.end(), parameters.begin(), parameters.end());
    return head;
  };
  EXPECT_EQ(FieldNames(dtfltp_CompleteTable),
            with({"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID", "VARNIKGUID"}));
  EXPECT_EQ(FieldNames(dtfltp_DatabaseTable), with({"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME"}));
  EXPECT_EQ(FieldNames(dtfltp_UserParameters), with({"SMPNAME", "SMPDATE", "SMPTIME"}));
  EXPECT_EQ(FieldNames(dtfltp_ParametersOnly), parameters);
  // Indexes refer to the complete layout: 8 leading fields plus position 2 among the parameters
  // gives 10 for NO3.
  EXPECT_EQ(dataType->FIELDDEFS_DATTYPE_FindFieldIndex("NO3"), 10);
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindFieldDefByIndex(10)->Field_Name(), "NO3");
  // Index 7 is VARNIKGUID, a leading field and not a parameter, and 13 lies one past the last
  // parameter; both give null.
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindFieldDefByIndex(7), nullptr);
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindFieldDefByIndex(13), nullptr);
  EXPECT_EQ(dataType->INFO_FieldCount(), 5);

  dataType->SetOption(TGClass_MeasurementDataType::optWithoutTime, true);
  EXPECT_EQ(FieldNames(dtfltp_UserParameters), with({"SMPNAME", "SMPDATE"}));
  // Leaving out the time affects only the list shown to the user. The database table keeps its
  // SMPTIME column and thus 6 + 5 = 11 fields.
  EXPECT_EQ(FieldNames(dtfltp_DatabaseTable).size(), 11u);
  dataType->SetOptions((1u << 5) | (1u << 6));  // without date and time, without name
  EXPECT_EQ(FieldNames(dtfltp_UserParameters), parameters);

  dataType->SetOptions(1u << 18);
  for (const TDataTypeFieldListType kind : {dtfltp_CompleteTable, dtfltp_DatabaseTable, dtfltp_UserParameters}) {
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    // With bit 18 set, SMPDATE is turned into a time stamp in the filled lists.
    dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, kind);
    EXPECT_TRUE(defs->FindFieldDef("SMPDATE")->IsTimeStampField()) << kind;
  }
  // The stored definition in the system structure stays a date.
  EXPECT_TRUE(dataType->FIELDDEFS_DATTYPE_FindFieldDef("SMPDATE")->IsDateField());
}

// The value table has 11 fields without options. Bit 11 adds 12, giving 23, and bits 14 and 16
// together add another 11, giving 34. The text table also grows with options, while the dttt_dat
// table has 5 fields even with all three bits set.
TEST_F(MeasurementDataTypeTest, ValueTablesAddTheSwitchedOnFieldSets) {
  struct TCase {
    TDataTypeTableType Table;
    std::uint32_t Options;
    std::int32_t Count;
    const char* Last;
  };
  constexpr std::uint32_t kAll = (1u << 11) | (1u << 14) | (1u << 16);
  for (const TCase& c : std::initializer_list<TCase>{{dttt_val, 0, 11, "MESCOMMENT"},
                                                     {dttt_val, kAll, 34, "QUALI_USER"},
                                                     {dttt_val, 1u << 11, 23, "MESLABTIME"},
                                                     {dttt_txt, kAll, 16, "QUALI_USER"},
                                                     {dttt_txt, 1u << 14, 12, "MESEDITUSR"},
                                                     {dttt_dat, kAll, 5, "MESOPT"}}) {
    // The counts differ from row to row, so the count is enough to identify a failing case.
    SCOPED_TRACE(c.Count);
    dataType->SetOptions(c.Options);
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    dataType->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(c.Table, *defs);
    // Stops here on a wrong count, since the next line uses the expected count as an index into
    // the list.
    ASSERT_EQ(defs->FieldCount(), c.Count);
    EXPECT_EQ(defs->FieldDef(c.Count - 1)->Field_Name(), c.Last);
  }
  dataType->SetOptions(kAll);
  auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  dataType->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, *defs);
  const TGClass_FieldDef* confidence = defs->FindFieldDef("MESCONFIDE");
  EXPECT_EQ(confidence->Field_Type(), "N");
  EXPECT_EQ(confidence->Field_Len(), 20);
  EXPECT_EQ(confidence->Field_Dec(), 4);
  EXPECT_TRUE(confidence->MesParamNegativeAllowed());
  EXPECT_EQ(defs->FindFieldDef("MESCREADAT")->Field_Type(), "S");
  EXPECT_EQ(defs->FindFieldDef("MESEDITUSR")->Field_Len(), 50);
  EXPECT_EQ(defs->FindFieldDef("MESMATURE")->Field_Type(), "D");
}

// The parameters follow the 8 leading fields, so GDEPTH is at 8, DEPTH at 9 and PH at 10.
TEST_F(MeasurementDataTypeTest, LookUpsByNameIgnoreCase) {
  AddGroup("G1", {"GDEPTH", "DEPTH", "PH"});
  struct TCase {
    const char* Name;
    std::int32_t Index;
  };
  for (const TCase& c : std::initializer_list<TCase>{
           {"invid", 0}, {"VarnikGuid", 7}, {"parsmpid", 6}, {"ph", 10}, {"UNKNOWN", -1}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(dataType->FIELDDEFS_DATTYPE_FindFieldIndex(c.Name), c.Index);
    // Starts at -2, a value no row expects, so that a -1 must have been written by the look-up
    // itself.
    std::int32_t index = -2;
    const TGClass_FieldDef* def = dataType->FIELDDEFS_DATTYPE_FindFieldDef(c.Name, index);
    EXPECT_EQ(index, c.Index);
    EXPECT_EQ(def == nullptr, c.Index < 0);
  }
  std::int32_t index = -1;
  EXPECT_EQ(dataType->FIELDDEFS_DATTYPE_FindFieldDef("PARSMPID", index)->Field_Len(), 10);
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindDEPTHFieldIndex(), 9);  // DEPTH wins over GDEPTH
  // No parameter is marked as the offset yet, which is reported as -1; marking PH below makes both
  // the name and the index available.
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_GetOffsetFieldIndex(), -1);
  dataType->MESPARAM_DATTYPE_FindFieldDef("PH")->SetIsMesParamOffset(true);
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_GetOffsetFieldName(), "PH");
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_GetOffsetFieldIndex(), 10);
}

// Follows the IDs through a repair, a second check that finds nothing to change, and the mapping
// from ID to field index.
TEST_F(MeasurementDataTypeTest, ParameterIDsAreRenumberedAndMapped) {
  AddGroup("G1", {"A", "B"});
  AddGroup("G2", {"C"});
  std::uint32_t ids[] = {5, 0, 5};
  std::vector<TGClass_FieldDef*> parameters = dataType->Parameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) parameters[i]->SetParam_ID(ids[i]);
  // Returns false because IDs had to be changed. The first 5 stays, while the 0 and the repeated 5
  // get the next numbers above 100, namely 101 and 102.
  EXPECT_FALSE(dataType->MESPARAM_DATATYPE_CheckParamIDs(100));
  EXPECT_EQ(parameters[0]->Param_ID(), 5u);
  EXPECT_EQ(parameters[1]->Param_ID(), 101u);
  EXPECT_EQ(parameters[2]->Param_ID(), 102u);
  // All IDs are now set and distinct, so the start value 200 goes unused and the map below still
  // shows 101 and 102.
  EXPECT_TRUE(dataType->MESPARAM_DATATYPE_CheckParamIDs(200));

  std::map<std::int32_t, std::int32_t> map;
  dataType->FIELDDEFS_GetParamIDMap(map);
  // Maps each ID to the index in the complete layout, so the first parameter is at 8.
  EXPECT_EQ(map, (std::map<std::int32_t, std::int32_t>{{5, 8}, {101, 9}, {102, 10}}));
  parameters[2]->SetParam_ID(5);
  map.clear();
  // A repeated ID cannot be mapped to a single index, so the call throws instead of letting one
  // parameter replace the other.
  EXPECT_THROW(dataType->FIELDDEFS_GetParamIDMap(map), EVarnikError);
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindFieldDefByParamID(101)->Field_Name(), "B");
}

TEST_F(MeasurementDataTypeTest, ParameterUpkeepKeepsGroupsInStep) {
  AddGroup("G1", {"A", "B"});
  AddGroup("G2", {"C"});
  // Gives C a group name that does not match the group holding it; the fix takes the name from
  // that group, so G2 comes back.
  dataType->MESPARAM_DATTYPE_FindFieldDef("C")->SetField_Grp("XX");
  dataType->FIXInvalidFieldDefGroup();
  EXPECT_EQ(dataType->MESPARAM_DATTYPE_FindFieldDef("C")->Field_Grp(), "G2");

  auto drop = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  drop->AddDoubleFieldDef("C", "C");
  // Parameters are dropped by name; the definitions in the list are newly made and are not the
  // data type's own objects.
  dataType->MESPARAM_DATATYPE_DropFields(*drop);
  EXPECT_EQ(dataType->ParameterGroups().size(), 1u);  // G2 emptied and removed
  TStringList names;
  dataType->PARAMS_GetNames(names);
  ASSERT_EQ(names.Count(), 1);

  auto added = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  added->AddDoubleFieldDef("D", "D")->SetField_Grp("G1");
  // There is no group NONE, so E is not taken over and no group is created for it, while D joins
  // the existing G1.
  added->AddDoubleFieldDef("E", "E")->SetField_Grp("NONE");
  dataType->MESPARAM_DATTYPE_AddFieldDefs(*added);
  EXPECT_EQ(FieldNames(dtfltp_ParametersOnly), (std::vector<std::string>{"A", "B", "D"}));

  TStringList wanted{"d", "a"};
  auto selected = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // Wanted names match regardless of case, and the return value is the number found.
  EXPECT_EQ(dataType->MESPARAM_DATATYPE_FieldDefsByFieldList(*selected, wanted), 2);
  EXPECT_EQ(selected->GetFieldName(0), "A");  // the data type's order
  dataType->MESPARAM_DATTYPE_ClearAllParameters();
  EXPECT_EQ(dataType->INFO_FieldCount(), 0);
  // Clearing removes the parameters but keeps the empty group G1, unlike dropping fields above,
  // which removed G2 once it was empty.
  EXPECT_EQ(dataType->ParameterGroups().size(), 1u);
}

}  // namespace
}  // namespace varnik
