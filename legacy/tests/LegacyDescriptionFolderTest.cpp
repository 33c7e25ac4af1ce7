// The measurement description's folder load of an older "INVDEF.SYS": the conversion, the merge
// of "DTOPTION.VDO" (first set only) and "COMPLIST.SYS", missing and damaged older files, and the
// converted description saved and read back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ShortCut.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/tests/support/LegacyMeasurementStreams.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {
namespace {

using namespace legacy_codes;

const std::string kCyrillicWater = "Вода";
// Both written into "GW" and expected back from the converted type, so the older options value
// must pass through the conversion unchanged.
constexpr std::uint32_t kSampleRegistration = 3;  // mprt_PrbReg

// Handed to the fixture as a callback for the class registration. Field definitions and catalogues
// are both needed, as the streams hold investigation types, data types and the fields inside their
// parameter groups.
void ProvideClasses() {
  ProvideFieldClasses();
  ProvideCatalogueClasses();
}

// Investigation types "GW" (sample registration: W01, W02) and "R1GW" (W02, whose texts are
// therefore Cyrillic); W01 with one group of NO3 (ID 77, two properties) and CL and a shortcut.
std::string InvDefFile() {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kInv, "Varnik20-INVDEF", 1, 3);
  // The number is a count, and exactly that many entries have to follow. An entry added or removed
  // below without changing its count shifts the reading of the whole rest of the file.
  Collection(w, 2);
  GenericDes(w.Code(kInvType), "GW", "Grundwasser", kSampleRegistration).SortedStrings({"W01", "W02"});
  // The trailing flag writes the name as Cyrillic text. Data type "W02" is listed here, so its own
  // name further down and its entry in the options file have to be written with the same flag.
  InvType(w, "R1GW", kCyrillicWater, {"W02"}, true);
  Collection(w, 2);
  GenericDes(w.Code(kDataType), "W01", "Wasser", 3);
  Collection(w, 1);
  GenericDes(w.Code(kParameterGroup), "P1", "Anionen", 1).Descriptor("W01TAB").Int16(2);
  Collection(w, 2);
  ExtField(w, 3, "NO3", 77);
  ExtField(w, 3, "CL", 0);
  // The flags stand in the order shift, control, alt, so this is Shift+Alt+N, as
  // ExpectConvertedDescription checks it.
  ShortCut(w, true, false, true, "N");
  GenericDes(w.Code(kDataType), "W02", kCyrillicWater, 0, true);
  // "W02" has no groups and no shortcut letter, yet both places are still written: the layout has
  // no way to leave them out, so an empty one is a zero count or an empty letter.
  Collection(w, 0);
  ShortCut(w, false, false, false, "");
  return w.Take();
}

// One data type's options in "DTOPTION.VDO" 1.3: a program, a formula and the given
// plausibilities (name, options: bit 3 the error type).
void DTOptionEntry(TLegacyStreamWriter& w, std::string_view descriptor, std::string_view name,
                   std::initializer_list<std::pair<std::string_view, std::int32_t>> plausibilities, bool cyrillic = false) {
  // The descriptor comes first because it ties the entry to a data type of the description. An
  // entry whose descriptor is not found there, such as "X99", is passed over in the merge.
  w.Code(kDTODataType).ShortDescriptor(descriptor);
  Collection(w, 1);
  // The name serves for the program and for the formula below, so one argument tells the tests
  // which set and which entry a converted object came from. The 4 and the true return as the
  // program's options and its standard mark.
  w.Code(kFieldList).String(name, cyrillic).UnsortedStrings({"NO3", "CL"}).Int32(4).Boolean(true);
  Collection(w, 1);
  w.Code(kFilter).String("F").UnsortedStrings({"NO3>1"}).Int32(0);
  Collection(w, 0);
  Collection(w, 1);
  // Name, formula text, options: for "W01" of the first set this reads back as "Summe", "$NO3$+1"
  // and 2.
  w.Code(kCalcFormula).String(name, cyrillic).String("$NO3$+1").Int32(2);
  // The count is taken from the list itself, so it agrees with the loop below; an empty list, as
  // "W02" passes, writes a zero count and no rules.
  Collection(w, static_cast<std::int32_t>(plausibilities.size()));
  for (const auto& [ruleName, options] : plausibilities)
    w.Code(kPlausibility).String(ruleName).String("$NO3$<50").String("zu hoch").Int32(options);
}

// Two sets: the first for W01, an unknown X99 and the Cyrillic W02; the second for W01 again.
std::string DTOptionsFile() {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kDTOptions, "Varnik20-DTOPTIONS", 1, 3);
  Collection(w, 2);
  w.Code(kSetOfOptions).String("Standard");
  // The three entries cover a plain match, a descriptor without a data type in InvDefFile, and a
  // match whose texts are Cyrillic. The unknown one stands in the middle, so the test also shows
  // that reading goes on correctly behind it.
  Collection(w, 3);
  DTOptionEntry(w, "W01", "Summe", {{"Fehler", 9}, {"Hinweis", 1}});
  DTOptionEntry(w, "X99", "Fremd", {{"Fremd", 8}});
  DTOptionEntry(w, "W02", kCyrillicWater, {}, true);
  // A set carries one more number behind its entries. It has to be written for both sets, or the
  // second would start four bytes too early for the reader.
  w.Int32(0);
  w.Code(kSetOfOptions).String("Zweite");
  Collection(w, 1);
  // The same data type as in the first set but with other names, so that a merge of both sets
  // would show as an extra or a replaced formula "Zweite".
  DTOptionEntry(w, "W01", "Zweite", {{"Zweite", 8}});
  w.Int32(0);
  return w.Take();
}

// Copies the list into a vector, so that one comparison covers count, order and content and a
// failure prints both sides.
std::vector<std::string> Lines(const TGClass_StringList& list) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < list.Count(); ++i) lines.push_back(list.GetString(i));
  return lines;
}

// Takes the root data types in their own order, so the tests notice a moved data type as well as a
// missing or an additional one.
std::vector<std::string> DataTypeDescriptors(const TGClass_MeasurementDescription& description) {
  std::vector<std::string> descriptors;
  for (const TGClass_MeasurementDataType* dataType : description.RootDataTypesInOrder())
    descriptors.push_back(dataType->Descriptor());
  return descriptors;
}

class LegacyDescriptionFolderTest : public TTempFolderTest {
 protected:
  LegacyDescriptionFolderTest() : TTempFolderTest("legacydesc") {
    // Streams name their objects by class codes, so the current and the older classes have to be
    // registered before a test reads a file.
    RegisterCoreClassesOnce(&ProvideClasses);
    RegisterLegacyStreamClasses();
  }

  // Builds a new description for each call, so nothing of an earlier load can help a later one. An
  // error leaves the function together with the description, which is why the test of damaged
  // files creates its own object.
  std::unique_ptr<TGClass_MeasurementDescription> LoadFolder(std::string_view subFolder) {
    auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    description->DESCRIPTION_LoadFromFolder(PathOf(subFolder) + "/", {});
    return description;
  }
  // Writes whole files over those already there, which also repairs a file damaged before. Without
  // options it does not remove an existing "DTOPTION.VDO", so it has to run in a folder that has
  // none.
  void WriteOlderFolder(bool withOptions) {
    std::filesystem::create_directories(PathOf("older"));
    WriteBytes("older/INVDEF.SYS", InvDefFile());
    if (withOptions) WriteBytes("older/DTOPTION.VDO", DTOptionsFile());
    WriteBytes("older/COMPLIST.SYS", CompListFile(2));
  }

  // Sets the English message table for the life of the fixture; the expected error lines are
  // looked up through the same table.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// What the conversion of InvDefFile and the comparison lists give, options or not.
void ExpectConvertedDescription(const TGClass_MeasurementDescription& description) {
  // "G78" is not in the written file: the load adds it behind the stored data types. It is also
  // expected in "GW", the type with the sample registration option, but not in "R1GW".
  EXPECT_EQ(DataTypeDescriptors(description), (std::vector<std::string>{"W01", "W02", "G78"}));
  const TGClass_MeasurementInvTypes* invTypes = description.GetInvTypes();
  // A failed ASSERT leaves just this helper, and the calling test goes on with its own checks.
  ASSERT_EQ(invTypes->Count(), 2);
  const TGClass_MeasurementInvType* groundWater = invTypes->InvType(0);
  EXPECT_EQ(groundWater->Descriptor(), "GW");
  EXPECT_EQ(groundWater->GetDisplayName_LocalizeStrings()->GetString(gstr_automatic), "Grundwasser");
  EXPECT_EQ(groundWater->Options(), kSampleRegistration);
  EXPECT_EQ(Lines(*groundWater->GetDataTypes()), (std::vector<std::string>{"W01", "W02", "G78"}));
  EXPECT_EQ(invTypes->InvType(1)->GetDisplayName_LocalizeStrings()->GetString(gstr_automatic), kCyrillicWater);
  EXPECT_EQ(Lines(*invTypes->InvType(1)->GetDataTypes()), (std::vector<std::string>{"W02"}));

  const TGClass_MeasurementDataType* water = description.DATATYPE_ROOT_FindDataType("W01");
  EXPECT_EQ(water->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Wasser");
  EXPECT_EQ(water->Options(), 3u);
  EXPECT_TRUE(water->ShortCut()->Shift());
  EXPECT_FALSE(water->ShortCut()->Ctrl());
  EXPECT_TRUE(water->ShortCut()->Alt());
  EXPECT_EQ(water->ShortCut()->Letter(), "N");
  const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*water);
  ASSERT_EQ(groups->GroupCount(), 1);
  const TGClass_MeasurementParameterGroup* group = groups->Group(0);
  EXPECT_EQ(group->Descriptor(), "P1");
  EXPECT_EQ(group->GetDisplayName_LocalizeStrings()->GetString(gstr_automatic), "Anionen");
  EXPECT_TRUE(group->GetIsVisible());
  const TGClass_FieldDefs* fields = group->GetParamDefs();
  ASSERT_EQ(fields->Count(), 2);
  // The expected texts are built from the field name ("Long NO3", "DNO3"), so fields mixed up in
  // the conversion would show. The ID 77 is the one InvDefFile passes.
  const TGClass_FieldDef* nitrate = fields->FindFieldDef("NO3");
  ASSERT_NE(nitrate, nullptr);
  EXPECT_EQ(nitrate->Field_Type(), "N");
  EXPECT_EQ(nitrate->Field_Len(), 10);
  EXPECT_EQ(nitrate->Field_Cnt(), 4);
  EXPECT_EQ(nitrate->Field_Opt(), 0x20u);
  EXPECT_EQ(nitrate->Field_LongLocalizeStrings()->GetString(gstr_automatic), "Long NO3");
  EXPECT_EQ(nitrate->Field_Dic(), "DNO3");
  EXPECT_EQ(nitrate->Field_Unit(), "mg/l");
  EXPECT_EQ(nitrate->Param_ID(), 77u);
  // The two properties become one text with a line for each: the first as name=value, the second,
  // which has no value, as its bare name. The last line ends with a line break too.
  EXPECT_EQ(nitrate->Field_Prp(), "P1=NO3\r\nP2\r\n");
  EXPECT_EQ(fields->FindFieldDef("CL")->Field_Prp(), "P1=CL\r\nP2\r\n");

  const TGClass_MeasurementDataType* cyrillic = description.DATATYPE_ROOT_FindDataType("W02");
  EXPECT_EQ(cyrillic->DisplayName_LocalizeStrings()->GetString(gstr_automatic), kCyrillicWater);
  EXPECT_EQ(cyrillic->ShortCut()->Letter(), "");

  // The comparison lists go to W01 only; no data type W01 lacks them.
  const TGClass_CompListGroups* lists = dynamic_cast<const TGClass_CompListGroups*>(water->CompareLists());
  ASSERT_NE(lists, nullptr);
  const TGClass_CompListGroup* drinking = lists->GROUP_Get("Trinkwasser");
  ASSERT_NE(drinking, nullptr);
  EXPECT_DOUBLE_EQ(drinking->COMPLIST_Get("Grenzwerte")->FIELD_Get("NO3")->Value(), 50.0);
  // A data type without comparison lists still has the list object, which is then empty and not
  // null.
  EXPECT_EQ(dynamic_cast<const TGClass_CompListGroups*>(cyrillic->CompareLists())->Count(), 0);
}

TEST_F(LegacyDescriptionFolderTest, OlderDescriptionTakesTheFirstOptionSetAndTheComparisonLists) {
  WriteOlderFolder(true);
  auto description = LoadFolder("older");
  ExpectConvertedDescription(*description);

  const TGClass_MeasurementDataType* water = description->DATATYPE_ROOT_FindDataType("W01");
  const TGClass_CalcFormulas* formulas = water->CalcFormulas();
  ASSERT_EQ(formulas->FormulaCount(), 1);  // the second set's "Zweite" is not taken
  EXPECT_EQ(formulas->Formula(0)->Name(), "Summe");
  EXPECT_EQ(formulas->Formula(0)->Formula(), "$NO3$+1");
  EXPECT_EQ(formulas->Formula(0)->Options(), 2);
  const TGClass_Plausibilities* rules = water->Plausibilities();
  ASSERT_EQ(rules->PlausibilityCount(), 2);
  EXPECT_EQ(rules->Plausibility(0)->Name(), "Fehler");
  EXPECT_EQ(rules->Plausibility(0)->Formula(), "$NO3$<50");
  EXPECT_EQ(rules->Plausibility(0)->MessageMacro(), "zu hoch");
  // The type comes from bit 3 of the options: 9 is 8 + 1, so the bit is set and the rule is an
  // error; the second rule has 1, the bit is clear, and it is a message.
  EXPECT_EQ(rules->Plausibility(0)->PlausiType(), pt_Error);
  EXPECT_EQ(rules->Plausibility(1)->PlausiType(), pt_Message);
  const auto* programs = dynamic_cast<const TGClass_MesPrograms*>(water->MesPrograms());
  ASSERT_EQ(programs->ProgramCount(), 1);
  EXPECT_EQ(programs->Program(0)->Name(), "Summe");
  EXPECT_EQ(Lines(*programs->Program(0)->GetFieldList()), (std::vector<std::string>{"NO3", "CL"}));
  EXPECT_EQ(programs->Program(0)->Options(), 4u);
  EXPECT_TRUE(programs->Program(0)->Standard());
  // W02 is Cyrillic in the options file as well: the older reader had the list of this load.
  const TGClass_MeasurementDataType* cyrillic = description->DATATYPE_ROOT_FindDataType("W02");
  ASSERT_EQ(cyrillic->CalcFormulas()->FormulaCount(), 1);
  EXPECT_EQ(cyrillic->CalcFormulas()->Formula(0)->Name(), kCyrillicWater);
  EXPECT_EQ(cyrillic->Plausibilities()->PlausibilityCount(), 0);
  EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("X99"), nullptr);  // its entry is skipped

  // Saved in the current form and read back from a folder that holds the older files as well:
  // a current file merges nothing, so the description is unchanged.
  std::filesystem::create_directories(PathOf("saved"));
  description->DESCRIPTION_SaveToFolder(PathOf("saved") + "/");
  // These are the same older files that were merged in the first load. They lie beside the saved
  // description on purpose, so that a merge into a current file would change the result.
  WriteBytes("saved/DTOPTION.VDO", DTOptionsFile());
  WriteBytes("saved/COMPLIST.SYS", CompListFile(2));
  auto reloaded = LoadFolder("saved");
  // The file never holds "G78" (whose GUID is new after every load), so the files compare whole.
  std::filesystem::create_directories(PathOf("again"));
  reloaded->DESCRIPTION_SaveToFolder(PathOf("again") + "/");
  EXPECT_EQ(ReadBytes("again/INVDEF.SYS"), ReadBytes("saved/INVDEF.SYS"));
  // One formula, as before saving: a second merge that appended the options would give two.
  EXPECT_EQ(reloaded->DATATYPE_ROOT_FindDataType("W01")->CalcFormulas()->FormulaCount(), 1);
  ExpectConvertedDescription(*reloaded);
}

TEST_F(LegacyDescriptionFolderTest, MissingOptionsFileIsSkipped) {
  WriteOlderFolder(false);
  auto description = LoadFolder("older");
  // The conversion may not depend on the options file, so the full set of expectations applies
  // here as well, comparison lists included.
  ExpectConvertedDescription(*description);
  for (const char* descriptor : {"W01", "W02"}) {
    const TGClass_MeasurementDataType* dataType = description->DATATYPE_ROOT_FindDataType(descriptor);
    EXPECT_EQ(dataType->CalcFormulas()->FormulaCount(), 0);
    EXPECT_EQ(dataType->Plausibilities()->PlausibilityCount(), 0);
    EXPECT_EQ(dataType->MesPrograms()->Count(), 0);
  }
  // Without the comparison lists too.
  std::filesystem::remove(PathOf("older/COMPLIST.SYS"));
  // The second load uses the same folder, now with "INVDEF.SYS" alone, and still has to succeed
  // with the same data types.
  auto bare = LoadFolder("older");
  EXPECT_EQ(DataTypeDescriptors(*bare), (std::vector<std::string>{"W01", "W02", "G78"}));
  EXPECT_EQ(bare->DATATYPE_ROOT_FindDataType("W01")->CompareLists()->Count(), 0);
}

TEST_F(LegacyDescriptionFolderTest, DamagedOlderFilesFailAndTheLoadLeavesNoListBehind) {
  struct Case {
    const char* file;
    std::string bytes;
    std::uint16_t line;  // a line the error must carry
  };
  const std::string options = DTOptionsFile();
  // The options file loses its last six bytes, so the damage lies in the second set. It must fail
  // although that set would not be merged, which means the file is read to its end first. The
  // other two files are cut after 40 and 60 bytes and are expected to report a different line.
  const Case cases[] = {
      {"older/DTOPTION.VDO", options.substr(0, options.size() - 6), 1630},
      {"older/COMPLIST.SYS", CompListFile(2).substr(0, 40), 1631},
      {"older/INVDEF.SYS", InvDefFile().substr(0, 60), 1631},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Restores all three files before one is damaged, so the damage of the previous case cannot
    // cause the error of this one.
    WriteOlderFolder(true);
    WriteBytes(c.file, c.bytes);
    // Created outside the try block, because its state after the failed load is checked below.
    auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    try {
      description->DESCRIPTION_LoadFromFolder(PathOf("older") + "/", {});
      // Records the failure without leaving the test, so the check after the catch and the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      std::string lines;
      for (const std::string& line : error.Errors()) lines += line + "\n";
      // Searches the joined lines, since an error can carry further lines besides the expected
      // one.
      EXPECT_NE(lines.find(GetResourceText(c.line)), std::string::npos) << lines;
    }
    // The Cyrillic list belonged to the failed load only.
    EXPECT_EQ(description->StreamVersions().CyrillicDataTypes, nullptr);
  }
}

}  // namespace
}  // namespace varnik
