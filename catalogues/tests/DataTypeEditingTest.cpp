// Record editing of a measurement data type: grid columns, the INVID field, record defaults,
// the default-record text, and the measurement-program and comparison-list exchange files.
#include <gtest/gtest.h>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Works on a measurement data type that lives in memory without a database, and checks how its
// descriptor and option bits steer the editing of records and how its programs and comparison
// lists pass through files. Records are addressed by field position: the head fields take 0 to 7
// and the parameters follow from 8 in the order they were added. Table-driven tests reuse the
// fixture's one data type and set what they depend on in each round, while the import failure test
// creates a new one per case. The class registration below is handed to the fixture constructor,
// which runs it before creating objects.
void ProvideEditingTestClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
}

// Option bits passed to SetOptions. The traces print them in decimal, so a failing case marked
// 1056 means 32 + 1024, kWithoutDateTime with kWithoutTime, and 262144 is kTimeStamp.
constexpr std::uint32_t kWithoutDateTime = 1u << 5;
constexpr std::uint32_t kWithoutName = 1u << 6;
constexpr std::uint32_t kWithoutTime = 1u << 10;
constexpr std::uint32_t kTimeStamp = 1u << 18;

// Copies the list into a vector in its own order, so comparisons check the sequence of the columns
// and not just which ones are there.
std::vector<std::uint32_t> IDs(const TGClass_IDList& list) {
  std::vector<std::uint32_t> ids;
  list.CopyIds(ids);
  return ids;
}

class DataTypeEditingTest : public TTempFolderTest {
 protected:
  DataTypeEditingTest() : TTempFolderTest("dtedit") {
    RegisterCoreClassesOnce(&ProvideEditingTestClasses);
    // The system structures are global and this fixture does not free them. The test for null
    // keeps a later test from creating them a second time.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    dataType->SetDescriptor("W01");
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Water");
  }

  // Adds a parameter to the group, and the order of the calls fixes its place in a record: the
  // first one is read at position 8, the second at 9. The returned pointer belongs to the data
  // type.
  TGClass_FieldDef* AddParameter(std::string_view group, std::string_view name, TVarnikFieldType type) {
    TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup(group, name);
    def->SetField_Name(name);
    def->SetFieldTypeType(type);
    def->SetField_Grp(group);
    return def;
  }

  // MesPrograms() hands out a more general type, and the cast is what makes AddProgram reachable.
  TGClass_MesPrograms& Programs() const { return *dynamic_cast<TGClass_MesPrograms*>(dataType->MesPrograms()); }

  std::vector<std::string> ProgramNames() const {
    TStringList names;
    dataType->MESPROGRAMS_GetList(names);
    return names.Lines();
  }

  // The tests compare error texts literally in English, so the message table is held for the whole
  // test. Being declared before dataType, the guard is also destroyed after it.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDataType> dataType;
};

TEST_F(DataTypeEditingTest, OptionsDecideTheFrozenAndIdentifyingColumns) {
  struct TCase {
    std::string Descriptor;
    std::uint32_t Options;
    bool ShowINVID;
    std::int32_t FixedCol;
    std::vector<std::uint32_t> Ident;
  };
  // The numbers are field positions: 0 INVID, 3 SMPNAME, 4 SMPDATE, 5 SMPTIME. With kTimeStamp the
  // date field holds the time as well, so 5 drops out and 4 is the last frozen column, even when
  // date and name are switched off. FixedCol and Ident are decided separately: for L01 column 3
  // stays frozen although the name is not among the identifying columns.
  const TCase cases[] = {
      {"W01", 0, true, 5, {0, 3, 4, 5}},
      {"W01", 0, false, 5, {3, 4, 5}},
      {"W01", kTimeStamp, true, 4, {0, 3, 4}},
      {"W01", kTimeStamp | kWithoutDateTime | kWithoutName, false, 4, {}},
      {"W01", kWithoutTime, true, 4, {0, 3, 4}},
      // The time test of the frozen column looks at bit 10 alone.
      {"W01", kWithoutDateTime, true, 5, {0, 3}},
      {"W01", kWithoutDateTime | kWithoutTime, false, 3, {3}},
      {"W01", kWithoutDateTime | kWithoutTime | kWithoutName, false, -1, {}},
      {"L01", kWithoutDateTime | kWithoutTime, true, 3, {0}},  // geotechnical: no sample name column
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor + " " + std::to_string(c.Options) + (c.ShowINVID ? " INVID" : ""));
    // The data type is shared by the rounds, so descriptor and options are both set again and
    // nothing carries over from the case before.
    dataType->SetDescriptor(c.Descriptor);
    dataType->SetOptions(c.Options);
    EXPECT_EQ(dataType->EDIT_GetFixedCol(), c.FixedCol);
    auto grid = TG_Varnik::CreateRoot<TGClass_IDList>();
    // The 9 stands for a column the grid has already. In the first case the list has to become 0,
    // 3, 4, 5, 9.
    grid->AddID(9);
    dataType->EDIT_CheckAddIdentFields(*grid, c.ShowINVID);
    std::vector<std::uint32_t> expected = c.Ident;
    expected.push_back(9);  // columns already there stay behind the new ones
    EXPECT_EQ(IDs(*grid), expected);
  }
}

TEST_F(DataTypeEditingTest, SubDataTypeFieldsLeaveOutKeysAndSwitchedOffHeads) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // The index in this list is the position expected below, with PH at 8. The lower-case invtype
  // shows that keys are recognised regardless of case.
  for (const char* name : {"INVID", "invtype", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID", "VarnikGUID", "PH"})
    structure->GetFieldDefs()->AddTextFieldDef(name, 10, name);
  struct TCase {
    std::string Descriptor;
    std::uint32_t Options;
    std::vector<std::uint32_t> Positions;
  };
  // Positions 0, 1, 2, 6 and 7 are missing from each result, since those are keys. On top of that
  // kWithoutTime removes 5, kWithoutDateTime removes 4 and 5, and kWithoutName removes 3. L01
  // loses the name without having the bit set.
  const TCase cases[] = {
      {"W01", 0, {3, 4, 5, 8}},
      {"W01", kWithoutTime, {3, 4, 8}},
      {"W01", kWithoutDateTime, {3, 8}},
      {"W01", kWithoutName, {4, 5, 8}},
      {"L01", 0, {4, 5, 8}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor + " " + std::to_string(c.Options));
    dataType->SetDescriptor(c.Descriptor);
    dataType->SetOptions(c.Options);
    auto grid = TG_Varnik::CreateRoot<TGClass_IDList>();
    dataType->EDIT_PrepareSubDataTypeFields(*structure, *grid);
    EXPECT_EQ(IDs(*grid), c.Positions);
  }
}

TEST_F(DataTypeEditingTest, INVIDFieldWithoutAKnownDictionaryOffersADropDown) {
  struct TCase {
    std::uint32_t Options;
    bool ReadOnly;
    const char* LastFixed;
  };
  // The last fixed column moves back to the nearest head field still in use: SMPTIME, then
  // SMPNAME, then INVID. Read-only editing puts it on INVID whatever the options say, as the last
  // case shows with options 0.
  const TCase cases[] = {{0, false, "SMPTIME"},
                         {kWithoutDateTime | kWithoutTime, false, "SMPNAME"},
                         {kWithoutDateTime | kWithoutTime | kWithoutName, false, "INVID"},
                         {0, true, "INVID"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Options) + (c.ReadOnly ? " read-only" : ""));
    dataType->SetOptions(c.Options);
    // The call writes flags into the field definitions, so each case needs a new structure. Marks
    // left from an earlier case would falsify the check of the last fixed column.
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    for (const char* name : {"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME"})
      structure->GetFieldDefs()->AddTextFieldDef(name, 10, name);
    dataType->EDIT_PrepareINVIDField(*structure, "NODIC", c.ReadOnly);
    const TGClass_FieldDefs& defs = *structure->GetFieldDefs();
    const TGClass_FieldDef& invid = *defs.FindFieldDef("INVID");
    EXPECT_EQ(invid.Field_Dic(), "NODIC");
    EXPECT_TRUE(invid.IsRequired());
    EXPECT_TRUE(invid.DictionaryCodeToDB());
    EXPECT_TRUE(invid.DictionaryDropDown());
    EXPECT_FALSE(invid.DictionaryEditLongText());
    EXPECT_EQ(invid.IsReadOnly(), c.ReadOnly);
    // Looks at each field, not just the expected one, so a second field that carries the mark
    // fails as well.
    for (std::int32_t i = 0; i < defs.FieldCount(); ++i)
      EXPECT_EQ(defs.FieldDef(i)->IsLastFixedCol(), defs.FieldDef(i)->Field_Name() == c.LastFixed)
          << defs.FieldDef(i)->Field_Name();
  }
  // A structure without INVID is left alone.
  auto other = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  other->GetFieldDefs()->AddTextFieldDef("SMPNAME", 10, "SMPNAME");
  dataType->EDIT_PrepareINVIDField(*other, "NODIC", true);
  // SMPNAME keeps options of 0, so without INVID the call sets neither a read-only flag nor a last
  // fixed column on the other fields.
  EXPECT_EQ(other->GetFieldDefs()->FieldDef(0)->Field_Opt(), 0u);
}

TEST_F(DataTypeEditingTest, RecordDefaultsKeepLastValueParameters) {
  AddParameter("G1", "PH", varnft_Double)->SetField_Def("7");
  AddParameter("G1", "TEMP", varnft_Double);
  AddParameter("G2", "NO3", varnft_Double)->SetMesParamLastValueDefault(true);
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  // The three parameters start with the same value, which separates the outcomes: PH at 8 takes
  // its default 7, TEMP at 9 has no default and is emptied, and NO3 at 10 keeps the 1 because it
  // is marked to go on with the last value.
  for (std::int32_t index : {8, 9, 10}) record->SetValue(index, "1");
  dataType->EDIT_SetRecordDefaults(record.get());
  EXPECT_EQ(record->GetValue(8), "7");
  EXPECT_EQ(record->GetValue(9), "");
  EXPECT_EQ(record->GetValue(10), "1");

  // An object that is no record is left alone.
  auto notARecord = TG_Varnik::CreateRoot<TGClass_IDList>();
  // The editing methods accept a general object and have to find out themselves whether it is a
  // record. An ID list must pass through the three calls without an error and without producing
  // text.
  dataType->EDIT_SetRecordDefaults(notARecord.get());
  dataType->EDIT_SetRecordTimeStamp(notARecord.get(), 1.0);
  TStringList text;
  dataType->EDIT_GetDefaultRecordText(notARecord.get(), text);
  EXPECT_TRUE(text.Empty());
}

TEST_F(DataTypeEditingTest, TimeStampGoesIntoOneOrTwoFields) {
  const double stamp = TestDateTime(2021, 3, 5, 14, 7);
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  dataType->EDIT_SetRecordTimeStamp(record.get(), stamp);
  EXPECT_EQ(record->GetValue(4), "05.03.2021");
  EXPECT_EQ(record->GetValue(5), "14:07");
  dataType->SetOptions(kTimeStamp);
  // A new record is needed, because the first one already holds 14:07 in field 5. With kTimeStamp
  // that field has to stay empty, and field 4 takes the time down to milliseconds.
  auto stamped = TG_Varnik::CreateRoot<TGClass_Record>();
  dataType->EDIT_SetRecordTimeStamp(stamped.get(), stamp);
  EXPECT_EQ(stamped->GetValue(4), "05.03.2021 14:07:00:000");
  EXPECT_EQ(stamped->GetValue(5), "");
}

TEST_F(DataTypeEditingTest, DefaultRecordTextRoundTrip) {
  AddParameter("G1", "NAME", varnft_Text);
  TGClass_FieldDef* nitrate = AddParameter("G1", "NO3", varnft_Double);
  nitrate->SetField_Unit("mg/l");
  // This parameter gets no value in the record. It therefore produces no line in the text, and its
  // position 10 is still empty after reading back.
  AddParameter("G1", "EMPTY", varnft_Double);
  ASSERT_TRUE(nitrate->IsNumeric());
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  record->SetValue(3, "Probe 1");
  dataType->EDIT_SetRecordTimeStamp(record.get(), TestDateTime(2021, 3, 5, 14, 7));
  record->SetValue(8, "Müller");
  record->SetValue(9, "12.5");
  // The line put in beforehand shows that the text is appended to the list and does not replace
  // it.
  TStringList text{"kept"};
  dataType->EDIT_GetDefaultRecordText(record.get(), text);
  EXPECT_EQ(text.Lines(), (std::vector<std::string>{"kept", "[MESDEFAULTS]", "[W01]", "SMPNAME=Probe 1",
                                                    "SMPDATE=05.03.2021", "SMPTIME=14:07", "NAME=Müller",
                                                    "NO3=12.5=mg/l"}));

  auto readBack = TG_Varnik::CreateRoot<TGClass_Record>();
  // The list still contains "kept" and the two bracket lines. They have no equals sign, so reading
  // has to pass over them and take just the name and value lines.
  dataType->EDIT_SetDefaultRecordText(readBack.get(), text);
  EXPECT_EQ(readBack->GetValue(3), "Probe 1");
  EXPECT_EQ(readBack->GetValue(4), "05.03.2021");
  EXPECT_EQ(readBack->GetValue(5), "14:07");
  EXPECT_EQ(readBack->GetValue(8), "Müller");
  EXPECT_EQ(readBack->GetValue(9), "12.5");
  EXPECT_EQ(readBack->GetValue(10), "");

  // Reserved fields and unknown names are not written from a line of their own.
  auto other = TG_Varnik::CreateRoot<TGClass_Record>();
  // Each line tests one refusal: an empty date, an impossible time, the reserved INVID and an
  // unknown name. NO3 is the second parameter and so sits at position 9. Its unit after the second
  // equals sign is cut off, leaving 3, and the final line without an equals sign must not
  // overwrite that value.
  dataType->EDIT_SetDefaultRecordText(
      other.get(), TStringList{"SMPDATE=", "SMPTIME=25:99", "INVID=X", "UNKNOWN=1", "NO3=3=mg/l", "NO3 7"});
  EXPECT_EQ(other->GetValue(0), "");
  EXPECT_EQ(other->GetValue(4), "");
  EXPECT_EQ(other->GetValue(9), "3");
}

TEST_F(DataTypeEditingTest, MeasurementProgramLookUps) {
  AddParameter("G1", "PH", varnft_Double);
  AddParameter("G1", "NO3", varnft_Double);
  TGClass_MesProgram* basic = Programs().AddProgram("Basic");
  TGClass_MesProgram* full = Programs().AddProgram("Full");
  // The list mixes parameters, a head field and the unknown name GONE, in an order that differs
  // from the data type's. The field definitions have to follow the program's order and leave GONE
  // out, which gives NO3, PH, SMPNAME.
  for (const char* field : {"NO3", "GONE", "PH", "SMPNAME"}) full->GetFieldList()->AddString(field);
  EXPECT_EQ(dataType->MESPROGRAM_Get("Full"), full);
  // Program names are compared with regard to case, so "full" finds nothing and the result is
  // null.
  EXPECT_EQ(dataType->MESPROGRAM_Get("full"), nullptr);
  EXPECT_EQ(dataType->MESPROGRAM_GetStandard(), nullptr);
  full->SetStandard(true);
  // Both programs have now been marked as standard, and the look-up still has to give a single
  // answer. Basic is the first in the list and also the one marked last.
  basic->SetStandard(true);
  EXPECT_EQ(dataType->MESPROGRAM_GetStandard(), basic);
  EXPECT_EQ(ProgramNames(), (std::vector<std::string>{"Basic", "Full"}));

  auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  dataType->MESPROGRAMS_GetFieldDefs("Full", *defs);
  ASSERT_EQ(defs->FieldCount(), 3);
  EXPECT_EQ(defs->FieldDef(0)->Field_Name(), "NO3");
  EXPECT_EQ(defs->FieldDef(1)->Field_Name(), "PH");
  EXPECT_EQ(defs->FieldDef(2)->Field_Name(), "SMPNAME");
  // An unknown program leaves the passed definitions as they are. The three from the call before
  // are still there, neither cleared nor added to.
  dataType->MESPROGRAMS_GetFieldDefs("None", *defs);
  EXPECT_EQ(defs->FieldCount(), 3);
}

TEST_F(DataTypeEditingTest, ProgramFileRoundTripNumbersRepeatedNames) {
  TGClass_MesProgram* first = Programs().AddProgram("Säure");
  first->GetFieldList()->AddString("PH");
  first->GetFieldList()->AddString("NO3");
  Programs().AddProgram("Empty");
  dataType->MESPROGRAMS_Export(PathOf("programs.txt"));
  // The file has a single byte E4 for the ä that takes two bytes in the UTF-8 source, and its
  // lines end in CR LF. A program without fields is written as its bracket line alone.
  EXPECT_EQ(ReadBytes("programs.txt"), "[FIELDLISTS]\r\n[S\xE4ure]\r\nPH\r\nNO3\r\n[Empty]\r\n");

  // Importing adds to the programs that exist. Since both names are taken, the imported ones get
  // the suffix (2), and their field lists come along under the new name.
  dataType->MESPROGRAMS_Import(PathOf("programs.txt"));
  EXPECT_EQ(ProgramNames(), (std::vector<std::string>{"Säure", "Empty", "Säure (2)", "Empty (2)"}));
  TStringList fields;
  dataType->MESPROGRAM_Get("Säure (2)")->GetFields(fields);
  EXPECT_EQ(fields.Lines(), (std::vector<std::string>{"PH", "NO3"}));

  auto fresh = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  // Here the repeated name stands within the file itself, so the numbering also has to consider
  // programs added earlier in the same import.
  WriteBytes("abc.txt", "[FIELDLISTS]\r\n[A]\r\n[A]\r\n[x [B]]\r\nF\r\n");
  fresh->MESPROGRAMS_Import(PathOf("abc.txt"));
  TStringList names;
  fresh->MESPROGRAMS_GetList(names);
  // The name is the content of the last bracket pair, nesting respected.
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"A", "A (2)", "x [B]"}));
}

TEST_F(DataTypeEditingTest, ProgramFileImportFailures) {
  struct TCase {
    const char* Name;
    const char* Bytes;  // null: no file
    bool Fails;
    std::size_t ProgramsAfter;
  };
  // A first line that is not the exact header is passed over quietly and yields no programs,
  // whereas an empty file, a missing file or a blank line before the first program raises an
  // error. The header is compared with regard to case.
  const TCase cases[] = {
      {"header only", "[FIELDLISTS]\r\n", false, 0},
      {"another file", "[COMPLIST]\r\n[A]\r\nX\r\n", false, 0},
      {"header of another case", "[FieldLists]\r\n[A]\r\n", false, 0},
      {"blank line before a program", "[FIELDLISTS]\r\n\r\n[A]\r\n", true, 0},
      {"field line after programs", "[FIELDLISTS]\r\n[A]\r\nX\r\n", false, 1},
      {"empty file", "", true, 0},
      {"missing file", nullptr, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto fresh = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    const std::string file = PathOf(std::string(c.Name) + ".txt");
    if (c.Bytes != nullptr) WriteBytes(std::string(c.Name) + ".txt", c.Bytes);
    if (c.Fails) {
      // A try block is used instead of EXPECT_THROW because the contents of the error are
      // examined. ADD_FAILURE catches the case where the import returns normally.
      try {
        fresh->MESPROGRAMS_Import(file);
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& e) {
        EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
        // The checks below index back from the end by two, so the count has to be secured first.
        ASSERT_GE(e.Errors().Count(), 2);
        // Context is appended as the error travels outwards: the line about the file comes last,
        // and the reason why it is no program file stands directly before it. For the missing file
        // just the last line is checked.
        EXPECT_EQ(e.Errors()[e.Errors().Count() - 1], "The file " + file + " could not be opened.");
        if (c.Bytes != nullptr) {
          EXPECT_EQ(e.Errors()[e.Errors().Count() - 2], "This is not a valid measurement program file!");
        }
      }
    } else {
      EXPECT_NO_THROW(fresh->MESPROGRAMS_Import(file));
    }
    TStringList names;
    fresh->MESPROGRAMS_GetList(names);
    // Runs for failed imports too, where the count of 0 shows that no half-read program stays
    // behind.
    EXPECT_EQ(static_cast<std::size_t>(names.Count()), c.ProgramsAfter);
  }
}

// Adds a comparison list to the editing fixture. The base constructor has registered the classes
// by the time this constructor creates the group.
class ComparisonListFileTest : public DataTypeEditingTest {
 protected:
  ComparisonListFileTest() {
    group = TG_Varnik::CreateRoot<TGClass_CompListGroup>();
    list = group->GetCompLists()->AddList("Class 1");
    list->SetStand("2021");
    list->SetShort("Z1");
  }

  std::unique_ptr<TGClass_CompListGroup> group;
  // Points into the group, which owns the list, so it is valid as long as the group lives.
  TGClass_CompList* list = nullptr;
};

TEST_F(ComparisonListFileTest, ExportWritesEveryValueWithItsDecimalsAndUnitBrackets) {
  group->SetGroupName("Trinkwasser Ä");
  list->GetCompListFields()->AddField("CD", 0.5, "")->SetDecimals(3);
  list->GetCompListFields()->AddField("NO3", 50, "mg/l")->SetDecimals(0);
  dataType->COMPLIST_ExportToFile(PathOf("list.txt"), *list);
  // Four head lines follow the marker in a fixed order: group, list name, Stand and Short. The
  // decimals of the field decide the digits, so 0.5 with three becomes 0.500 and 50 with none
  // stays 50. An empty unit still writes its brackets.
  EXPECT_EQ(ReadBytes("list.txt"), "[COMPLIST]\r\nTrinkwasser \xC4\r\nClass 1\r\n2021\r\nZ1\r\nCD=0.500[]\r\nNO3=50[mg/l]\r\n");

  // This list was created on its own and belongs to no group. The export then returns without
  // creating a file.
  auto loose = TG_Varnik::CreateRoot<TGClass_CompList>();
  dataType->COMPLIST_ExportToFile(PathOf("loose.txt"), *loose);
  EXPECT_FALSE(std::filesystem::exists(PathOf("loose.txt")));
}

TEST_F(ComparisonListFileTest, ImportReadsKnownParametersOnly) {
  TGClass_FieldDef* nitrate = AddParameter("G1", "NO3", varnft_Double);
  nitrate->SetField_Unit("mg/l");
  AddParameter("G1", "PB", varnft_Double)->SetField_Unit("ug/l");
  // A field from before the import. It is gone afterwards, since the final count of 2 covers NO3
  // and PB alone, so the import replaces the values and does not merge them.
  list->GetCompListFields()->AddField("OLD", 1, "");
  // The first NO3 line is read as 12.5 with unit mg/kg: blanks are trimmed, the comma counts as
  // decimal separator, and the part after the second equals sign is dropped. UNKNOWN is skipped
  // because the data type has no such parameter. The last two NO3 lines contain no number, so they
  // neither add a field nor change the value already read.
  WriteBytes("in.txt",
             "[COMPLIST]\r\nany group\r\nGrenzwerte \xDC\r\n2022\r\nGW\r\n"
             "NO3= 12,5 [mg/kg]=ignored\r\n"
             "PB=7\r\n"
             "UNKNOWN=3[x]\r\n"
             "NO3=[mg/l]\r\n"
             "NO3=abc\r\n");
  // An empty result means success. A refusal is reported through the returned text.
  EXPECT_EQ(dataType->COMPLIST_ImportFromFile(PathOf("in.txt"), *list), "");
  EXPECT_EQ(list->ListName(), "Grenzwerte Ü");
  EXPECT_EQ(list->Stand(), "2022");
  EXPECT_EQ(list->Short(), "GW");
  const TGClass_CompListFields& fields = *list->GetCompListFields();
  ASSERT_EQ(fields.Count(), 2);
  EXPECT_EQ(fields.Field(0)->FieldName(), "NO3");
  EXPECT_DOUBLE_EQ(fields.Field(0)->Value(), 12.5);
  EXPECT_EQ(fields.Field(0)->FieldUnitSymbol(), "mg/kg");
  // The file states no decimals, so they come from the parameter, even though the unit in the file
  // differs from the parameter's.
  EXPECT_EQ(fields.Field(0)->Decimals(), nitrate->GetDatabaseUnitDisplayDecimals());
  EXPECT_EQ(fields.Field(1)->FieldName(), "PB");
  EXPECT_EQ(fields.Field(1)->FieldUnitSymbol(), "ug/l");  // no unit in the file: the parameter's
}

TEST_F(ComparisonListFileTest, ImportRefusesOtherFilesWithoutChange) {
  list->GetCompListFields()->AddField("CD", 0.5, "");
  struct TCase {
    const char* Bytes;
    bool Raises;
  };
  // A file with another or no marker is refused by a returned message. One with the right marker
  // but just two of the four head lines is an error and raises.
  const TCase cases[] = {{"", false}, {"[FIELDLISTS]\r\nA\r\nB\r\nC\r\nD\r\n", false}, {"[COMPLIST]\r\nG\r\nL\r\n", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Bytes);
    WriteBytes("bad.txt", c.Bytes);
    if (c.Raises) {
      EXPECT_ANY_THROW(dataType->COMPLIST_ImportFromFile(PathOf("bad.txt"), *list));
    } else {
      EXPECT_EQ(dataType->COMPLIST_ImportFromFile(PathOf("bad.txt"), *list), "This is not a valid comparison list");
    }
    // Name and field count are checked after both kinds of refusal, so the import must not touch
    // the list before it knows that the head is complete.
    EXPECT_EQ(list->ListName(), "Class 1");
    EXPECT_EQ(list->GetCompListFields()->Count(), 1);
  }
  EXPECT_ANY_THROW(dataType->COMPLIST_ImportFromFile(PathOf("missing.txt"), *list));
}

}  // namespace
}  // namespace varnik
