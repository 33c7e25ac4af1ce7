// The legacy measurement family: the older measurement description with its version gates and
// Cyrillic data types, data-type options, comparison lists and methods converted by their
// loaders, selections, damaged streams and the family's registry entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/CompListCollection.h"
#include "catalogues/measurements/MesValueExtensions.h"
#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/CodePage.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/definitions/LegacyTableFields.h"
#include "legacy/measurements/LegacyComparisonListClasses.h"
#include "legacy/measurements/LegacyDataTypeOptions.h"
#include "legacy/measurements/LegacyMeasurementDescription.h"
#include "legacy/measurements/LegacyMethods.h"
#include "legacy/measurements/LegacySelections.h"
#include "legacy/tests/support/LegacyMeasurementStreams.h"
#include "model/tables/FieldDef.h"

namespace varnik {
namespace {

using namespace legacy_codes;

// Writes files of the older measurement family in memory, reads them back through the legacy
// stream classes or the current catalogue loaders, and compares the resulting objects with what
// was written. Many tests go through ReadFile, which puts the bytes into a temporary file and
// calls the legacy file loader; others run a TSReader on the bytes or let a current class convert
// the file and save it again. The builders take a minor version, and the tests state from which
// minor on each value is present. The fixture's registrations must come before the first read.
constexpr std::uint16_t kReplaceFileMessage = 1630;
// Four letters that code page 1251 stores in one byte each and code page 1252 does not have, so a
// text read with the wrong page is certain to differ.
const std::string kCyrillicWater = "Вода";

void ProvideClasses() {
  ProvideFieldClasses();
  ProvideCatalogueClasses();
}

// One error can carry several lines. Joining them lets a test search for a message without
// depending on its position.
std::string AllErrorLines(const EVarnikError& error) {
  std::string lines;
  for (const std::string& line : error.Errors()) lines += line + "\n";
  return lines;
}

// The lines of a list joined by "|".
std::string Joined(const TStringList& list) {
  std::string text;
  // The separator is added once there is text, so a, b gives a|b. Empty lines at the start leave
  // no trace: a list with one empty line and a list without lines both give an empty text.
  for (const std::string& line : list) text += (text.empty() ? "" : "|") + line;
  return text;
}

// Throws for a null pointer as well as for another class, because dynamic_cast returns null in
// both cases; the running test then fails instead of using a bad reference. The result refers into
// the object passed in, so the owning unique_ptr must outlive it.
template <typename T>
T& As(TSObject* object) {
  auto* typed = dynamic_cast<T*>(object);
  if (typed == nullptr) throw std::logic_error("unexpected legacy class");
  return *typed;
}

class LegacyMeasurementTest : public TTempFolderTest {
 protected:
  // Both registrations are needed: the legacy classes to read the old streams, the current ones to
  // convert and save them.
  LegacyMeasurementTest() : TTempFolderTest("legacymes") {
    RegisterCoreClassesOnce(&ProvideClasses);
    RegisterLegacyStreamClasses();
  }

  // The legacy object of the file, read as its loader reads it (8-bit texts, the Cyrillic list).
  std::unique_ptr<TSObject> ReadFile(std::string_view identifier, const std::string& bytes,
                                     TStringList* cyrillic = nullptr) {
    WriteBytes("legacy.sys", bytes);
    // The result of the identifier lookup is dereferenced at once, so callers must pass an
    // identifier that is registered. A null cyrillic means that the loader gets no list of
    // Cyrillic data types.
    return LoadLegacyStreamObjectFromFile(*FindStreamIdentifier(identifier), PathOf("legacy.sys"),
                                          kReplaceFileMessage, {.StringMode = 0, .CyrillicDataTypes = cyrillic});
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- measurement description ----

// One investigation type list, one data type W01 with one parameter group holding NO3: plain
// table fields at minor 0, parameters from 1; a shortcut from 3.
std::string InvDefFile(std::uint8_t minor) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kInv, "Varnik20-INVDEF", 1, minor);
  // Collection writes just the head with the number of items; exactly that many objects must
  // follow. A wrong number makes the reader take the next part of the file for an item or miss
  // one.
  Collection(w, 1);
  InvType(w, "GW", "Grundwasser", {"W01"});
  Collection(w, 1);
  GenericDes(w.Code(kDataType), "W01", "Wasser", 3);
  Collection(w, 1);
  // The stored 3 does not match the single field in the collection below. The test expects STF_CNT
  // to be 3 and the collection to hold 1, so neither may be derived from the other.
  GenericDes(w.Code(kParameterGroup), "P1", "Anionen", 0).Descriptor("W01TAB").Int16(3);
  Collection(w, 1);
  if (minor == 0) {
    TableField(w, "NO3");
  } else {
    // The 77 is the parameter ID. It is read back at minor 2 and 3, whereas minor 1 leaves
    // Param_ID at 0.
    ExtField(w, minor, "NO3", 77);
  }
  // The two true flags come back as Shift and Alt, the false one as Ctrl.
  if (minor >= 3) ShortCut(w, true, false, true, "N");
  return w.Take();
}

// Runs the same file through four minors. Values that a minor does not store must come out as
// empty or 0, while the names, counts and field data common to all four have to stay the same.
TEST_F(LegacyMeasurementTest, DescriptionMinorVersionsGateParametersNamesAndShortcuts) {
  struct Case {
    std::uint8_t minor;
    const char* orgName;
    const char* extName;
    int properties;
    std::int32_t paramID;
    const char* letter;
    bool shift;
  };
  const Case cases[] = {
      {0, "", "", 0, 0, "", false},  // plain fields become parameters without names
      {1, "Org NO3", "", 0, 0, "", false},
      {2, "Org NO3", "Ext NO3", 2, 77, "", false},  // the shortcut needs 3
      {3, "Org NO3", "Ext NO3", 2, 77, "N", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.minor));
    std::unique_ptr<TSObject> object = ReadFile("Varnik20-INVDEF", InvDefFile(c.minor));
    auto& inv = As<TIVO_INV>(object.get());
    ASSERT_EQ(inv.INV_InvTypes->Count(), 1);
    auto& invType = As<TIVO_INVTYP>(inv.INV_InvTypes->At(0));
    EXPECT_EQ(invType.IV_Name, "Grundwasser");
    EXPECT_EQ(Joined(invType.DatTypes), "W01");
    ASSERT_EQ(inv.INV_DatTypes->Count(), 1);
    auto& dataType = As<TIVO_DATTYP>(inv.INV_DatTypes->At(0));
    EXPECT_EQ(dataType.IV_Desc, "W01");
    EXPECT_EQ(dataType.IV_Options, 3);
    auto& group = As<TIVO_STFGRP>(dataType.STF_GRPS->At(0));
    EXPECT_EQ(group.STF_Tab, "W01TAB");
    EXPECT_EQ(group.STF_CNT, 3);
    ASSERT_EQ(group.STF_Fields->Count(), 1);
    // The cast holds for minor 0 too, where the file stores a bare table field: the loader has to
    // wrap it in a TIVO_ExtField and keep the field in FieldObj.
    auto& parameter = As<TIVO_ExtField>(group.STF_Fields->At(0));
    EXPECT_EQ(parameter.OrgName, c.orgName);
    EXPECT_EQ(parameter.ExtTabName, c.extName);
    EXPECT_EQ(parameter.ExtTabField, "");
    EXPECT_EQ(parameter.Properties.Count(), c.properties);
    EXPECT_EQ(parameter.Param_ID, c.paramID);
    ASSERT_NE(parameter.FieldObj, nullptr);
    EXPECT_EQ(parameter.FieldObj->FldName, "NO3");
    EXPECT_EQ(parameter.FieldObj->FldUnit, "mg/l");
    EXPECT_EQ(parameter.FieldObj->FldDefault, "");
    // A shortcut object is expected at each minor. Below 3 it has an empty letter and no modifier,
    // so code that uses it needs no null check.
    ASSERT_NE(dataType.ShortCut, nullptr);
    EXPECT_EQ(dataType.ShortCut->Letter, c.letter);
    EXPECT_EQ(dataType.ShortCut->Shift, c.shift);
    // The case table has no column for Alt, as the builder sets Shift and Alt together.
    EXPECT_EQ(dataType.ShortCut->Alt, c.shift);
    EXPECT_FALSE(dataType.ShortCut->Ctrl);
  }
}

// Investigation types R1 (Cyrillic), r1 (not: the prefix is case-sensitive) and one with a
// German name; each lists one data type, whose names are all stored in code page 1251.
std::string CyrillicInvDefFile() {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kInv, "Varnik20-INVDEF", 1, 2);
  Collection(w, 3);
  InvType(w, "R1GW", kCyrillicWater, {"W01"}, true);
  // Lists W02, whose texts below are stored in code page 1251 like those of W01. Only the case of
  // the prefix separates the two, so W02 shows what happens without the Cyrillic switch.
  InvType(w, "r1GW", "Böden", {"W02"});
  InvType(w, "BO", "Böden", {"B01"});
  // Two data types follow; B01 is named by the third investigation type but has no object in this
  // file.
  Collection(w, 2);
  for (const char* desc : {"W01", "W02"}) {
    GenericDes(w.Code(kDataType), desc, kCyrillicWater, 0, true);
    Collection(w, 1);
    GenericDes(w.Code(kParameterGroup), "P1", kCyrillicWater, 0, true).Descriptor("T").Int16(1);
    Collection(w, 0);
  }
  return w.Take();
}

TEST_F(LegacyMeasurementTest, DataTypesOfR1InvestigationTypesReadTheirTextsInCyrillic) {
  // The same bytes seen through the wrong page: the four letters are stored as C2 EE E4 E0 in
  // 1251, which reads as Âîäà in 1252. This is the expected name wherever the Cyrillic mode is
  // off.
  const std::string asWestern = AnsiToWide(WideToAnsi(kCyrillicWater, 1251), 1252);
  TStringList cyrillic;
  cyrillic.SetSorted(true);
  std::unique_ptr<TSObject> object = ReadFile("Varnik20-INVDEF", CyrillicInvDefFile(), &cyrillic);
  auto& inv = As<TIVO_INV>(object.get());
  // The list was passed in empty and filled by the read. R1GW contributes its W01, while r1GW and
  // BO contribute nothing. The investigation types come before the data types in the file, so the
  // list is ready when W01 is read.
  EXPECT_EQ(Joined(cyrillic), "W01");
  // Investigation-type names are detected per text.
  EXPECT_EQ(As<TIVO_INVTYP>(inv.INV_InvTypes->At(0)).IV_Name, kCyrillicWater);
  EXPECT_EQ(As<TIVO_INVTYP>(inv.INV_InvTypes->At(2)).IV_Name, "Böden");
  auto& w01 = As<TIVO_DATTYP>(inv.INV_DatTypes->At(0));
  auto& w02 = As<TIVO_DATTYP>(inv.INV_DatTypes->At(1));
  EXPECT_EQ(w01.IV_Name, kCyrillicWater);
  EXPECT_EQ(As<TIVO_STFGRP>(w01.STF_GRPS->At(0)).IV_Name, kCyrillicWater);  // the rest of the object too
  EXPECT_EQ(w02.IV_Name, asWestern);
  EXPECT_EQ(As<TIVO_STFGRP>(w02.STF_GRPS->At(0)).IV_Name, asWestern);  // the mode was put back

  // Outside the measurement-description loader there is no list: nothing is Cyrillic.
  std::unique_ptr<TSObject> plain = ReadFile("Varnik20-INVDEF", CyrillicInvDefFile());
  EXPECT_EQ(As<TIVO_DATTYP>(As<TIVO_INV>(plain.get()).INV_DatTypes->At(0)).IV_Name, asWestern);
}

// ---- data-type options ----

std::string DTOptionsFile(std::uint8_t minor, bool fieldsAbsent = false) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(kDTOptions, "Varnik20-DTOPTIONS", 1, minor);
  Collection(w, 1);
  w.Code(kSetOfOptions).String("Standard");
  Collection(w, 1);
  w.Code(kDTODataType).ShortDescriptor("W01");
  // Two ways to have no field lists: at minor 0 nothing is written at this place, from minor 1 on
  // a null object stands here. The reader has to tell them apart by the minor, or it would take
  // the filter collection for the field lists.
  if (minor >= 1 && fieldsAbsent) w.Null();
  if (minor >= 1 && !fieldsAbsent) {
    Collection(w, 1);
    w.Code(kFieldList).String("Программа", true).UnsortedStrings({"NO3", "CL"}).Int32(1);
    if (minor >= 3) w.Boolean(true);
  }
  Collection(w, 1);
  w.Code(kFilter).String("F").UnsortedStrings({"NO3>1"}).Int32(0);
  // An empty collection for the colors. It still takes up its place between filters and formulas,
  // as the reader goes by order.
  Collection(w, 0);
  Collection(w, 1);
  w.Code(kCalcFormula).String("Summe").String("$NO3$+1").Int32(2);
  if (minor >= 2) {
    Collection(w, 1);
    w.Code(kPlausibility).String("Pl").String("$NO3$<50").String("zu hoch").Int32(9);
  }
  // The options of the set come after its nested data types. Reading back 5 therefore also shows
  // that the optional parts before it were consumed to the right length.
  w.Int32(5);
  return w.Take();
}

TEST_F(LegacyMeasurementTest, DataTypeOptionsMinorVersionsGateFieldListsAndPlausibilities) {
  struct Case {
    std::uint8_t minor;
    bool fieldsAbsent;
    int fieldLists;
    bool standard;
    int plausibilities;
  };
  const Case cases[] = {
      {0, false, 0, false, 0}, {1, true, 0, false, 0},  // an absent field list collection is empty
      {1, false, 1, false, 0}, {2, false, 1, false, 1}, {3, false, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.minor) << " " << c.fieldsAbsent);
    // Here the list is input: W01 is entered beforehand, because this file has no investigation
    // types from which it could be derived.
    TStringList cyrillic{"W01"};
    std::unique_ptr<TSObject> object = ReadFile("Varnik20-DTOPTIONS", DTOptionsFile(c.minor, c.fieldsAbsent), &cyrillic);
    auto& set = As<TDTO_SetOfOptions>(As<TDTO_DTOptions>(object.get()).SetsOfOptions->At(0));
    EXPECT_EQ(set.SO_Name, "Standard");
    EXPECT_EQ(set.SO_Options, 5);
    auto& dataType = As<TDTO_DatType>(set.SO_DTOptions->At(0));
    // Fields must be an empty collection, not null, even when the file has none. The same is
    // required of Plausibs below minor 2.
    ASSERT_NE(dataType.Fields, nullptr);
    ASSERT_EQ(dataType.Fields->Count(), c.fieldLists);
    if (c.fieldLists > 0) {
      auto& fieldList = As<TDTO_FieldList>(dataType.Fields->At(0));
      EXPECT_EQ(fieldList.FD_Name, "Программа");  // W01 is Cyrillic: its texts after the descriptor
      EXPECT_EQ(fieldList.FD_Fields.Count(), 2);
      EXPECT_EQ(fieldList.FD_Standard, c.standard);
    }
    EXPECT_EQ(Joined(As<TDTO_Filter>(dataType.Filters->At(0)).FL_Expressions), "NO3>1");
    EXPECT_EQ(dataType.Colors->Count(), 0);
    EXPECT_EQ(As<TDTO_CalcFormula>(dataType.Formeln->At(0)).CF_Formula, "$NO3$+1");
    ASSERT_NE(dataType.Plausibs, nullptr);
    ASSERT_EQ(dataType.Plausibs->Count(), c.plausibilities);
    // The stored options 9 must come out as enabled and of error type, but not of message type.
    if (c.plausibilities > 0) {
      auto& check = As<TDTO_Plausibility>(dataType.Plausibs->At(0));
      EXPECT_TRUE(check.GetEnabled());
      EXPECT_TRUE(check.GetIsErrorType());
      EXPECT_FALSE(check.GetIsMessageType());
      EXPECT_EQ(check.PL_Message, "zu hoch");
    }
  }
}

// ---- comparison lists ----

std::vector<std::uint8_t> SavedBytes(TG_Varnik& object) {
  // Gives the complete stored form of an object, so two objects can be compared byte by byte
  // without an equality operator.
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

TEST_F(LegacyMeasurementTest, ComparisonListsOfAVersionOneFileConvertAndSurviveASaveUnchanged) {
  struct Case {
    std::uint8_t minor;
    const char* groupShort;
    const char* listShort;
    std::uint32_t groupOptions, dataTypeOptions;
  };
  // Minors 1 and 2 expect the same result. What minor 2 adds to an entry, its formula, is checked
  // on the legacy objects in the next test.
  const Case cases[] = {{0, "", "", 0, 0}, {1, "TW", "GW", 3, 7}, {2, "TW", "GW", 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.minor));
    WriteBytes("COMPLIST.SYS", CompListFile(c.minor));
    auto converted = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
    converted->LoadVarnikClassFromFile(PathOf("COMPLIST.SYS"), true);
    std::vector<std::uint8_t> stored;
    // The round trip fills stored with the bytes of the first save and returns the object read
    // from them. Saving that object must give the same bytes.
    auto reloaded = StreamRoundTrip(*converted, &stored);
    EXPECT_EQ(SavedBytes(*reloaded), stored);
    // The same checks run on the converted and on the reloaded object, which separates a loss in
    // the conversion from a loss in saving or loading.
    for (const TGClass_CompListCollection* collection : {converted.get(), reloaded.get()}) {
      ASSERT_EQ(collection->Count(), 1);
      const TGClass_CompListDatTyp* dataType = collection->DataType(0);
      EXPECT_EQ(dataType->DatTyp(), "W01");
      EXPECT_EQ(dataType->Options(), c.dataTypeOptions);
      const TGClass_CompListGroup* group = dataType->Groups()->GROUP_Get("Trinkwasser");
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->Short(), c.groupShort);
      EXPECT_EQ(group->Options(), c.groupOptions);
      const TGClass_CompList* limits = group->COMPLIST_Get("Grenzwerte");
      ASSERT_NE(limits, nullptr);
      EXPECT_EQ(limits->Short(), c.listShort);
      EXPECT_EQ(limits->Stand(), "2001");
      ASSERT_EQ(limits->GetCompListFields()->Count(), 2);
      const TGClass_CompListField* nitrate = limits->FIELD_Get("NO3");
      ASSERT_NE(nitrate, nullptr);
      EXPECT_DOUBLE_EQ(nitrate->Value(), 50.0);
      EXPECT_EQ(nitrate->FieldUnitSymbol(), "mg/l");
      EXPECT_EQ(nitrate->GetField_Unused()->Field_Type(), "N");
      EXPECT_EQ(nitrate->GetField_Unused()->Field_Len(), 10);
      // EXPECT_DOUBLE_EQ allows a difference of four units in the last place only. One third would
      // fail, so the eight stored decimals must arrive as they are.
      EXPECT_DOUBLE_EQ(limits->FIELD_Get("CL")->Value(), 0.33333333);
      // A list without entries is kept as an empty list and not dropped.
      EXPECT_EQ(group->COMPLIST_Get("Leer")->GetCompListFields()->Count(), 0);
    }
  }
}

TEST_F(LegacyMeasurementTest, ComparisonEntriesReadFactorsFromMinorOneAndTheirFormulaFromTwo) {
  for (std::uint8_t minor : {0, 1, 2}) {
    SCOPED_TRACE(int(minor));
    // ReadFile stops at the legacy objects, so factors, options and formulas can be checked as
    // stored, before any conversion to the current classes.
    std::unique_ptr<TSObject> object = ReadFile("Varnik20-CompListObj", CompListFile(minor));
    auto& dataType = As<TBWO_DatTypListen>(As<TBWO_CompListObj>(object.get()).CompObj->At(0));
    auto& group = As<TBWO_CompListGroup>(dataType.Listen->At(0));
    auto& list = As<TBWO_CompList>(group.Group->At(0));
    auto& entry = As<TBWO_CompListEntry>(list.CompListEntry->At(0));
    // Minor 0 must leave the factors empty and the options at 0, not read them from the bytes that
    // follow.
    EXPECT_EQ(Joined(entry.Faktoren), minor >= 1 ? "1.5" : "");
    EXPECT_EQ(entry.Options, minor >= 1 ? 1 : 0);
    EXPECT_EQ(entry.Formula, minor >= 2 ? "$NO3$*2" : "");
    EXPECT_EQ(Joined(list.Formeln), minor >= 1 ? "f" : "");
    EXPECT_EQ(list.Options, minor >= 1 ? 2 : 0);
  }
}

// ---- methods ----

TEST_F(LegacyMeasurementTest, FormerMethodsFileIsTakenOverByTheCatalogueAndThenDeleted) {
  // The separator at the end is needed, since file names are appended to this text directly.
  const std::string syslib = PathOf("syslib") + "/";
  std::filesystem::create_directories(syslib);
  {
    // Prepares a saved catalogue that already has method 4. The block ends its life before the old
    // file is added, so the next catalogue can know method 4 only from disk.
    auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
    catalogue->Methods()->AddMethod(4, "Chloride");
    catalogue->SaveStandard(syslib);
  }
  PutFileText(syslib + "METHODEN.SYS", MethodsFile());
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  // One call has to load the catalogue, merge in the old methods, save the result and remove
  // METHODEN.SYS.
  catalogue->Initialize(syslib);
  EXPECT_FALSE(std::filesystem::exists(syslib + "METHODEN.SYS"));
  auto reloaded = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  // METHODEN.SYS is gone by now, so method 6 can only come from the saved catalogue. If Initialize
  // deleted the file without saving, this object would lack it.
  reloaded->Initialize(syslib);
  EXPECT_EQ(SavedBytes(*reloaded), SavedBytes(*catalogue));
  for (const TGClass_MesValueExtensions* c : {catalogue.get(), reloaded.get()}) {
    // Method 4 from the catalogue plus method 6 from the old file; a number present in both must
    // not appear twice.
    ASSERT_EQ(c->Methods()->Count(), 2);
    EXPECT_EQ(c->Methods()->GetMethodName(4), "Chloride");  // a known number keeps its method
    const TGClass_MesValueMethod* nitrate = c->Methods()->FindMethod(6);
    ASSERT_NE(nitrate, nullptr);
    EXPECT_EQ(nitrate->Name(), "Nitrat");
    EXPECT_EQ(nitrate->Comment(), "Ionenchromatographie, Säule");
    EXPECT_EQ(nitrate->DIN(), "38405");
    EXPECT_EQ(nitrate->EU(), "EN 10304");
    EXPECT_EQ(nitrate->ISO(), "ISO 10304");
  }
}

// ---- selections ----

TEST_F(LegacyMeasurementTest, SelectionsReadTheirHeaderAndJoinFilterLinesWithoutSeparator) {
  // Selections are not written with TopLevel: the identifier and version follow the class code
  // inside the object, and the reader records the major when it gets there.
  TLegacyStreamWriter w;
  w.Code(kSelections).Header("Varnik30-Selection", 1, 0).Int32(2);
  GenericDes(w.Code(kDatSelection), "W01", "Wasser", 1);
  Collection(w, 2);
  GenericDes(w.Code(kSelector), "S1", "Nitrat", 0)
      .UnsortedStrings({"NO3 > 1", " AND CL < 2"})
      .UnsortedStrings({"NO3", "CL"})
      .String("01.01.2001")
      .String("31.12.2001")
      .String("08:00")
      .String("18:00")
      .String("P1");
  GenericDes(w.Code(kSelector), "S2", "", 0).UnsortedStrings({}).UnsortedStrings({});
  // Stands for the five texts that S1 writes one by one: two dates, two times and the sample name.
  // The reader expects all five even when they are empty.
  for (int i = 0; i < 5; ++i) w.String("");
  // Writes null in place of the selector collection. Unlike an empty collection it must stay a
  // null pointer, so users of Selectors have to check for it.
  GenericDes(w.Code(kDatSelection), "W02", "Boden", 2).Null();
  const std::string bytes = w.Take();
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  // Has to be set before Get, as it governs how the texts are read; 0 stands for 8-bit texts.
  reader.StreamStringMode = 0;
  std::unique_ptr<TSObject> object = reader.Get();
  // Nothing may be left over: a field the reader skipped would show up here even if the values
  // checked below were right.
  EXPECT_EQ(reader.Remaining(), 0);
  EXPECT_EQ(reader.LoadedMajor("Varnik30-Selection"), 1);
  auto& selections = As<TIVO_Selections>(object.get());
  ASSERT_EQ(selections.Count(), 2);
  auto& water = As<TIVO_DatSelection>(selections.At(0));
  EXPECT_TRUE(water.IsForAllDatTypes());
  EXPECT_FALSE(As<TIVO_DatSelection>(selections.At(1)).IsForAllDatTypes());  // bit 1 only
  EXPECT_EQ(As<TIVO_DatSelection>(selections.At(1)).Selectors, nullptr);
  auto& nitrate = As<TIVO_Selector>(water.Selectors->At(0));
  // The blank before AND belongs to the stored second line. Lines are joined as they are, so
  // without it the result would read 1AND.
  EXPECT_EQ(nitrate.GetFilterString(), "NO3 > 1 AND CL < 2");
  EXPECT_EQ(nitrate.EndTime, "18:00");
  EXPECT_EQ(nitrate.SmpName, "P1");
  EXPECT_EQ(As<TIVO_Selector>(water.Selectors->At(1)).GetFilterString(), "");
}

// ---- damaged streams ----

TEST_F(LegacyMeasurementTest, DamagedStreamsFailWithTheBadBlockLine) {
  // A parameter whose field holds a shortcut: a class where a table field belongs.
  TLegacyStreamWriter wrongClass = TLegacyStreamWriter::TopLevel(kInv, "Varnik20-INVDEF", 1, 1);
  Collection(wrongClass, 0);
  Collection(wrongClass, 1);
  GenericDes(wrongClass.Code(kDataType), "W01", "Wasser", 0);
  Collection(wrongClass, 1);
  GenericDes(wrongClass.Code(kParameterGroup), "P1", "G", 0).Descriptor("T").Int16(1);
  Collection(wrongClass, 1);
  wrongClass.Code(kExtField).String("a").String("b");
  ShortCut(wrongClass, false, false, false, "");
  // A collection of parameter groups that claims two billion items.
  TLegacyStreamWriter hugeCount = TLegacyStreamWriter::TopLevel(kInv, "Varnik20-INVDEF", 1, 1);
  Collection(hugeCount, 0);
  Collection(hugeCount, 1);
  GenericDes(hugeCount.Code(kDataType), "W01", "Wasser", 0);
  // The stream ends right after this number. The load has to end in the ordinary error and must
  // not rely on the count being plausible.
  Collection(hugeCount, 2'000'000'000);

  for (const std::string& bytes : {wrongClass.Take(), hugeCount.Take()}) {
    const EVarnikError error = RaisedError([&] { ReadFile("Varnik20-INVDEF", bytes); });
    const std::string lines = AllErrorLines(error);
    // Two lines are expected together: the cause, and the line about the file that could not be
    // opened. That is why all lines of the error are searched.
    EXPECT_NE(lines.find("The file has an internal error (bad block)."), std::string::npos) << lines;
    EXPECT_NE(lines.find("Unable to open file"), std::string::npos) << lines;
  }
}

TEST_F(LegacyMeasurementTest, EveryTruncationOfTheFamilysFilesFails) {
  // The description appears at minor 3 and at minor 0, because the two take different paths for
  // fields and shortcuts.
  const std::string files[] = {InvDefFile(3), InvDefFile(0), DTOptionsFile(3), CompListFile(2), MethodsFile()};
  for (const std::string& file : files) {
    // Tries each proper prefix from 0 bytes up to one byte less than the file. The complete file
    // is left out, as it loads. The test holds only while the reader needs the very last byte of
    // each format.
    for (std::size_t length = 0; length < file.size(); ++length) {
      TVarnikStream stream(std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      // Any std::exception will do here; the message is checked in the test for damaged streams.
      // The length is printed to show which cut was accepted.
      EXPECT_THROW(reader.Get(), std::exception) << length;
    }
  }
}

// ---- registry ----

TEST_F(LegacyMeasurementTest, TheFamilysClassesAreRegisteredUnderTheirCodes) {
  // The code is what a stream stores in front of an object to name its class. Existing files
  // depend on these pairs, so a renumbered class could no longer be read from them.
  const std::pair<std::int16_t, const char*> entries[] = {
      {2100, "TIVO_GenericDes"},    {2101, "TIVO_STFGRP"},        {2102, "TIVO_DATTYP"},
      {2103, "TIVO_INVTYP"},        {2104, "TIVO_INV"},           {2105, "TBWO_CompListEntry"},
      {2106, "TBWO_CompList"},      {2107, "TBWO_CompListGroup"}, {2108, "TBWO_DatTypListen"},
      {2109, "TBWO_CompListObj"},   {2118, "TIVO_ExtField"},      {2120, "TDTO_Filter"},
      {2121, "TDTO_ColorSheme"},    {2122, "TDTO_CalcFormula"},   {2123, "TDTO_DatType"},
      {2124, "TDTO_SetOfOptions"},  {2125, "TDTO_DTOptions"},     {2126, "TDTO_FieldList"},
      {2127, "TIVO_Methode"},       {2128, "TIVO_DatTypMethoden"}, {2129, "TIVO_Methoden"},
      {2130, "TIVO_Selector"},      {2131, "TIVO_DatSelection"},  {2132, "TIVO_Selections"},
      {2133, "TSVO_InvID"},         {2134, "TDTO_Plausibility"},  {2150, "TBAO_ShortCut"},
  };
  for (const auto& [code, name] : entries) {
    const TSObjectClass* found = FindStreamClass(code);
    ASSERT_NE(found, nullptr) << code;
    EXPECT_EQ(found->Name, name);
    // Creating must work without a stream, since the reader needs an object before it can fill it.
    EXPECT_NE(found->Create(), nullptr);
  }
  // The INVID of a stored query condition: String[16].
  TLegacyStreamWriter w;
  // The field has room for 16 characters and the value uses 8. The text must come back with those
  // 8 and without padding.
  w.Code(kInvID).ShortString(16, "INV-0815");
  const std::string bytes = w.Take();
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  // The object returned by Get is a temporary that lives until the end of this statement, so the
  // reference from As may be used here but not kept.
  EXPECT_EQ(As<TSVO_InvID>(reader.Get().get()).GetInvIDAsString(), "INV-0815");
}

}  // namespace
}  // namespace varnik
