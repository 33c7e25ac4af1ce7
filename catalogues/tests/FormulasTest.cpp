// Calculation formulas: stored items and option bits, the values the evaluation derives, the
// map-data file of a map formula, validity, the collection's queries and its export file, and the
// real classes in the owners that held placeholders before.
#include "catalogues/measurements/Formulas.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableFormulas.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Bundles the class sets of three areas into one function, because the fixture hands
// RegisterCoreClassesOnce a single function pointer. The owner tests at the end create table
// structures and measurement data types as well, so the formula classes alone would not do.
void ProvideFormulaTestClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideFormulaAndPlausibilityClasses();
}

// Holds one root collection per test. GoogleTest builds a new fixture object for each TEST_F, so
// formulas added in one test are not seen by the next. Class registration goes through the "Once"
// call and is shared by the whole process.
class FormulasTest : public TTempFolderTest {
 protected:
  FormulasTest() : TTempFolderTest("formulas") {
    RegisterCoreClassesOnce(&ProvideFormulaTestClasses);
    formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  }

  // The collection keeps the new formula and the caller just borrows the pointer. Names are not
  // checked here: several tests add "F" again and again, and duplicates surface in ClassIsValid
  // alone. A formula added this way starts inactive.
  TGClass_CalcFormula* Add(std::string_view name, std::string_view formula, std::string_view destination) {
    TGClass_CalcFormula* added = formulas->AddFormula(name);
    added->SetFormula(formula);
    added->SetDestination(destination);
    return added;
  }

  // Keeps the message texts in English while a test runs, since hints, validity errors and class
  // names are compared word for word. As the first member it is constructed before the collection
  // and destroyed after it.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_CalcFormulas> formulas;
};

TEST_F(FormulasTest, ItemsAndUnusedOptionBitsSurviveTheExportFile) {
  TGClass_CalcFormula* formula = Add("Sum", "$A$+$B$", "TOTAL");
  formula->SetCondition("$A$>0");
  // The raw word goes in before the named setters run, so the test shows that those setters add
  // their own bits and leave foreign ones alone.
  formula->SetOptions(static_cast<std::int32_t>(0x80000003u));  // bits 0, 1 and 31 are not ours
  formula->SetActive(true);
  formula->SetDTLType(tcfdtl_value);
  formula->SetProvideText(true);
  formula->SetExecOnCondResChange(true);
  formula->SetDestinationDataType("W01");
  // The action and the destination data type together give the text checked below as "1|W01".
  formula->SetAction(tcfa_CopyRecord);
  formula->SetEventField("DATE");
  formula->SetDetectionLimitValue("0.5");
  formula->SetComment("Ö comment");

  const std::string file = PathOf("export.vcf");
  formulas->SaveVarnikClassToFile(file);
  auto loaded = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  loaded->LoadVarnikClassFromFile(file, true);

  ASSERT_EQ(loaded->FormulaCount(), 1);
  const TGClass_CalcFormula* back = loaded->Formula(0);
  EXPECT_EQ(back->Name(), "Sum");
  EXPECT_EQ(back->Condition(), "$A$>0");
  // Worked out: 0x80000003 plus bit 2 for Active (0x4) plus bit 13 for tcfdtl_value (0x2000) gives
  // 0x80002007. ProvideText and ExecOnCondResChange were switched on too but do not show in this
  // word, so they have to survive as stored items of their own.
  EXPECT_EQ(static_cast<std::uint32_t>(back->Options()), 0x80000003u | (1u << 2) | (1u << 13));
  EXPECT_EQ(back->DTLType(), tcfdtl_value);
  EXPECT_TRUE(back->ProvideText());
  EXPECT_TRUE(back->ExecOnCondResChange());
  EXPECT_EQ(back->ActionIdent(), "1|W01");
  EXPECT_EQ(back->EventField(), "DATE");
  EXPECT_EQ(back->DetectionLimitValue(), "0.5");
  EXPECT_EQ(back->Comment(), "Ö comment");
  EXPECT_EQ(back->GetVarnikClassRegGUID(), 822);
  EXPECT_EQ(loaded->GetVarnikClassRegGUID(), 823);

  TSTMIdf idf;
  // Starts at -1 so that the 0 expected below proves that GetStmIdf really wrote the value.
  std::int16_t oldClassID = -1;
  loaded->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(idf, (TSTMIdf{"Varnik-CalcFormulas", 1, 1, 0, 0}));
  EXPECT_EQ(oldClassID, 0);
}

TEST_F(FormulasTest, DetectionLimitTypeLivesInThreeBits) {
  // Reading prefers bit 7, then 11, then 13; writing clears all three first.
  struct Case {
    std::uint32_t bits;
    TCalcFormulaDTL read;
  };
  // No bit at all reads as tcfdtl_max, so that type has no bit of its own. With two bits set the
  // order decides: 128 + 2048 = 2176 reads as tcfdtl_zero because bit 7 wins, and 2048 + 8192 =
  // 10240 reads as tcfdtl_min because bit 11 comes before bit 13.
  for (const Case& c : {Case{0, tcfdtl_max}, Case{1u << 7, tcfdtl_zero}, Case{1u << 11, tcfdtl_min},
                        Case{1u << 13, tcfdtl_value}, Case{(1u << 7) | (1u << 11), tcfdtl_zero},
                        Case{(1u << 11) | (1u << 13), tcfdtl_min}}) {
    TGClass_CalcFormula* formula = Add("F", "", "");
    formula->SetOptions(static_cast<std::int32_t>(c.bits));
    EXPECT_EQ(formula->DTLType(), c.read) << c.bits;
  }
  struct Write {
    TCalcFormulaDTL value;
    std::uint32_t bits;
  };
  for (const Write& w : {Write{tcfdtl_max, 0}, Write{tcfdtl_min, 1u << 11}, Write{tcfdtl_zero, 1u << 7},
                         Write{tcfdtl_value, 1u << 13}}) {
    TGClass_CalcFormula* formula = Add("F", "", "");
    // Starts with the three type bits and the unrelated bit 2 set, 10372 in total. Writing
    // tcfdtl_min must leave 2048 + 4 = 2052: a type bit left behind would change what is read
    // next, and a lost bit 2 would deactivate the formula.
    formula->SetOptions(static_cast<std::int32_t>((1u << 7) | (1u << 11) | (1u << 13) | (1u << 2)));
    formula->SetDTLType(w.value);
    EXPECT_EQ(static_cast<std::uint32_t>(formula->Options()), w.bits | (1u << 2)) << int(w.value);
  }
}

TEST_F(FormulasTest, OptionAccessorsUseTheirBits) {
  // Pairs a setter and a getter with the number of the bit they share. The bit numbers are part of
  // the stored data, because the options word goes into the export file, so moving one changes the
  // meaning of files already written.
  struct Case {
    void (TGClass_CalcFormula::*set)(bool);
    bool (TGClass_CalcFormula::*get)() const;
    int bit;
  };
  for (const Case& c : {Case{&TGClass_CalcFormula::SetActive, &TGClass_CalcFormula::Active, 2},
                        Case{&TGClass_CalcFormula::SetOverwrite, &TGClass_CalcFormula::Overwrite, 3},
                        Case{&TGClass_CalcFormula::SetOnlyComplete, &TGClass_CalcFormula::OnlyComplete, 4},
                        Case{&TGClass_CalcFormula::SetExecuteOnDuplicate, &TGClass_CalcFormula::ExecuteOnDuplicate, 6},
                        Case{&TGClass_CalcFormula::SetLastValid, &TGClass_CalcFormula::LastValid, 8},
                        Case{&TGClass_CalcFormula::SetExecuteOnDestReadOnly,
                             &TGClass_CalcFormula::ExecuteOnDestReadOnly, 12},
                        Case{&TGClass_CalcFormula::SetObjectChangeOnly, &TGClass_CalcFormula::ObjectChangeOnly, 14},
                        Case{&TGClass_CalcFormula::SetObjectTranslateMacro,
                             &TGClass_CalcFormula::ObjectTranslateMacro, 15},
                        Case{&TGClass_CalcFormula::SetObjectEditOnly, &TGClass_CalcFormula::ObjectEditOnly, 16},
                        Case{&TGClass_CalcFormula::SetObjectCreateOnly, &TGClass_CalcFormula::ObjectCreateOnly, 17}}) {
    TGClass_CalcFormula* formula = Add("F", "", "");
    (formula->*c.set)(true);
    // Compares the whole word and not just the one bit, so a setter that also touches a neighbour
    // fails. It works because the formula is new and its options start at 0: SetOverwrite, for
    // instance, must give exactly 1 << 3 = 8.
    EXPECT_EQ(formula->Options(), 1 << c.bit);
    EXPECT_TRUE((formula->*c.get)());
    (formula->*c.set)(false);
    EXPECT_EQ(formula->Options(), 0);
  }
}

TEST_F(FormulasTest, DerivedValuesOfTheFormulaText) {
  struct Case {
    const char* formula;
    bool provideText;
    bool sum;
    bool map;
    const char* macro;
  };
  // A sum is fields joined by plus signs: "$A$+$B$" counts, while a trailing "-1" or a factor ends
  // it. A map formula is recognised in any letter case but has to start the text, so the leading
  // blank in the last row makes it an ordinary formula. MacroForParser returns the text unchanged
  // unless ProvideText is set, which puts "§T>" in front.
  for (const Case& c : {Case{"$A$+$B$", false, true, false, "$A$+$B$"},
                        Case{"$A$+$B$-1", false, false, false, "$A$+$B$-1"},
                        Case{"$A$*2", false, false, false, "$A$*2"},
                        Case{"$A$ $B$", true, false, false, "§T>$A$ $B$"},
                        Case{"$egis(Layer=Wells)$", false, false, true, "$egis(Layer=Wells)$"},
                        Case{" $EGIS(Layer=Wells)$", false, false, false, " $EGIS(Layer=Wells)$"}}) {
    TGClass_CalcFormula* formula = Add("F", c.formula, "X");
    formula->SetProvideText(c.provideText);
    EXPECT_EQ(formula->IsSumFormula(), c.sum) << c.formula;
    EXPECT_EQ(formula->IsEGISFormula(), c.map) << c.formula;
    EXPECT_EQ(formula->MacroForParser(), c.macro) << c.formula;
  }
  TGClass_CalcFormula* formula = Add("F", "", "");
  // A destination data type alone yields no ident; the action has to be set as well.
  formula->SetDestinationDataType("W01");
  EXPECT_EQ(formula->ActionIdent(), "");  // tcfa_Nothing
}

TEST_F(FormulasTest, MapFormulasNeedTheirDataFileUnlessTheyNameASource) {
  // The program data folder is process-wide, so its former value is kept here and put back at the
  // end for the tests that follow.
  const std::string formerDataFolder = ProgramDataFolder();
  // The configuration is started on this folder, so the folder and an empty VARNIK.INI are put in
  // place first.
  PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
  StartVarnikConfig((Folder() / "Daten").string());
  // A fixed folder makes the expected paths plain constants. The test creates no file there; just
  // the composed names are compared.
  VarnikConfig()->ConfigSystem()->SetSyslibFolder("/opt/varnik/SYSLIB/");
  struct Case {
    const char* formula;
    const char* destination;
    const char* installName;
  };
  // The file is named after the destination, not the layer: the second row reads layer DGM but
  // needs "Z.geojson", because its destination is Z. A "Source=" parameter in either letter case
  // means that no data file is needed, and neither does a formula that is no map formula.
  for (const Case& c : {Case{"$EGIS(Layer=Wells)$", "Wells", "Wells.geojson"},
                        Case{"$EGIS(Method=GetPointValue LAYER=DGM (x) FIELD=Z)$", "Z", "Z.geojson"},
                        Case{"$EGIS(Source=x.shp)$", "Wells", ""}, Case{"$EGIS(Layer=A source=y)$", "A", ""},
                        Case{"$A$+1", "Wells", ""}}) {
    TGClass_CalcFormula* formula = Add("F", c.formula, c.destination);
    EXPECT_EQ(formula->GetRequiredFileNameInstall(), c.installName) << c.formula;
    // The full path is the library folder plus the install name. An empty install name must give
    // an empty path and not the bare folder, because HasRequiredFileName is expected to be false
    // for those rows.
    const std::string expected = *c.installName != 0 ? "/opt/varnik/SYSLIB/" + std::string(c.installName) : "";
    EXPECT_EQ(formula->GetRequiredFileName(), expected) << c.formula;
    EXPECT_EQ(formula->HasRequiredFileName(), !expected.empty()) << c.formula;
  }
  TStringList install;
  formulas->GetRequiredFileNamesInstall(install);
  // Of the five formulas added above, the three without a data file contribute no line, and the
  // other two appear in the order in which they were added.
  EXPECT_EQ(LinesOf(install), (std::vector<std::string>{"Wells.geojson", "Z.geojson"}));

  // A stored destination never leads out of the library folder: refused, never skipped.
  for (const char* destination : {"../../etc/passwd", "sub/Wells", "C:Wells"}) {
    TGClass_CalcFormula* formula = Add("F", "$EGIS(Layer=Wells)$", destination);
    // RaisedError hands the error back as a value, so that its number and its text can both be
    // checked. The text has to contain the destination, which lets a user find the formula
    // concerned.
    const EVarnikError error = RaisedError([&] { formula->GetRequiredFileName(); });
    EXPECT_EQ(error.GDError(), 3692) << destination;
    EXPECT_NE(error.Message().find(destination), std::string::npos) << error.Message();
    EXPECT_THROW(formula->GetRequiredFileNameInstall(), EVarnikError) << destination;
  }
  // The checks in this test are EXPECT and not ASSERT, so a failed comparison still reaches these
  // two lines and the process-wide state is put back.
  StopVarnikConfig();
  SetProgramDataFolder(formerDataFolder);
}

TEST_F(FormulasTest, CalculationStateImageAndHint) {
  TGClass_CalcFormula* formula = Add("F", "", "");
  // Set once and left in place for all rows, which shows that the error text comes out as the hint
  // for tfcalcs_CalculatedError and stays hidden in the other states, tfcalcs_Calculated included.
  formula->CalculationError = "division by zero";
  struct Case {
    TFormulaCalculationState state;
    std::int32_t image;
    const char* hint;
  };
  // Images are shared between states: 264 stands for two of them and 432 for three, so the hint is
  // what tells those apart. An empty hint is a valid answer, as for tfcalcs_CalculatedStarted.
  for (const Case& c :
       {Case{tfcalcs_Unknown, 382, ""}, Case{tfcalcs_NotCalculatedOnlyComplete, 264, "Data is not present for all parameters"},
        Case{tfcalcs_NotCalculatedNoRecordValues, 264, "There is no data for any parameter"},
        Case{tfcalcs_NotCalculatedConditionFalse, 432, "The condition is not met"},
        Case{tfcalcs_NotCalculatedConditionNotChanged, 432, "The condition result has not changed"},
        Case{tfcalcs_CalculatedStarted, 382, ""}, Case{tfcalcs_Calculated, 46, ""},
        Case{tfcalcs_CalculatedError, 93, "division by zero"},
        Case{tfcalcs_CalculatedNoOverwrite, 38,
             "The target data field already contains a value. This was not overwritten."},
        Case{tfcalcs_CalculatedNotLastValid, 432,
             "Not the last valid result of a formula group with the same target data field."}}) {
    // The state is a plain field and both getters work from its present value, so one formula can
    // serve all rows.
    formula->CalculationState = c.state;
    EXPECT_EQ(formula->GetCalculationStateImage(), c.image) << int(c.state);
    EXPECT_EQ(formula->GetCalculationStateHint(), c.hint) << int(c.state);
  }
}

TEST_F(FormulasTest, ResultIsShownWithTheUnitOnlyForDoubleDestinations) {
  TGClass_CalcFormula* formula = Add("F", "", "DEPTH");
  // The destination field object exists as soon as the formula is added, before any evaluation has
  // filled it.
  ASSERT_NE(formula->DestinationField, nullptr);
  formula->DestinationField->SetField_Unit("m");
  // An empty result stays empty although the unit is already known; "m" must not appear on its
  // own.
  EXPECT_EQ(formula->UICalculationResult(), "");
  formula->CalculationResult = "12.5";
  formula->DestinationField->SetFieldTypeType(varnft_Text);
  EXPECT_EQ(formula->UICalculationResult(), "12.5");
  // Result and unit are the same as in the check before. The field type alone turns "12.5" into
  // "12.5 m".
  formula->DestinationField->SetFieldTypeType(varnft_Double);
  EXPECT_EQ(formula->UICalculationResult(), "12.5 m");
}

TEST_F(FormulasTest, RuntimeStateIsCopiedButNotTheExportMark) {
  TGClass_CalcFormula* source = Add("F", "$A$", "X");
  source->DestinationField->SetField_Name("X");
  source->DestinationFieldIndex = 9;
  source->CalculationResult = "1";
  source->CalculationState = tfcalcs_Calculated;
  source->ConditionState = tfcnds_ConditionTrue;
  // The mark has to be set on the source before the copy is made, or the check that the copy lacks
  // it would prove nothing.
  EXPECT_TRUE(source->ExportVarnikClass());
  EXPECT_TRUE(source->ForExport);

  TGClass_CalcFormula* copy = static_cast<TGClass_CalcFormula*>(formulas->AddClassCopyToCollection(source));
  EXPECT_FALSE(copy->ForExport);
  EXPECT_EQ(copy->DestinationFieldIndex, 9);
  EXPECT_EQ(copy->CalculationResult, "1");
  EXPECT_EQ(copy->CalculationState, tfcalcs_Calculated);
  EXPECT_EQ(copy->ConditionState, tfcnds_ConditionTrue);
  ASSERT_NE(copy->DestinationField, nullptr);
  // The copy gets a field object of its own with the same content. With a shared pointer, a change
  // to the copy's destination field would also change the source.
  EXPECT_NE(copy->DestinationField, source->DestinationField);
  EXPECT_EQ(copy->DestinationField->Field_Name(), "X");
}

TEST_F(FormulasTest, ValidityChecksNameThenUniqueness) {
  TGClass_CalcFormula* unnamed = Add("", "$A$", "X");
  TGClass_CalcFormula* first = Add("Total", "", "X");
  // Differs from "Total" in letter case alone. Both formulas are reported, so uniqueness ignores
  // case and does not favour the one added first.
  TGClass_CalcFormula* second = Add("TOTAL", "$A$", "X");
  TGClass_CalcFormula* other = Add("Other", "", "X");
  // Uses a new info object for each call, so that a message from one formula cannot be taken for
  // the next one's.
  auto check = [](TGClass_CalcFormula* formula) {
    TTG_ValidInfo info;
    return formula->ClassIsValid(nullptr, info) ? std::string("valid") : info.ErrorMessage;
  };
  EXPECT_EQ(check(unnamed), "The name cannot be empty!");
  EXPECT_EQ(check(first), "This name already exists.");
  EXPECT_EQ(check(second), "This name already exists.");
  EXPECT_EQ(check(other), "valid");  // an empty formula is allowed
  EXPECT_EQ(unnamed->GetUserClassName(), "Formula");
  EXPECT_EQ(formulas->GetUserClassName(), "Formulas");
}

TEST_F(FormulasTest, CollectionQueriesAndRemovals) {
  TGClass_CalcFormula* depth = Add("D", "$A$", "Depth");
  TGClass_CalcFormula* map = Add("M", "$EGIS(Layer=Wells)$", "Wells");
  TGClass_CalcFormula* old = Add("Old", "$B$", "Old");
  // optFPSUnits is a bit number and not a mask, hence the shift.
  old->SetOptions(1 << TGClass_CalcFormula::optFPSUnits);

  EXPECT_TRUE(formulas->HasFieldDestination("Depth"));
  // Destinations are compared with exact letter case, unlike formula names in the validity check.
  EXPECT_FALSE(formulas->HasFieldDestination("DEPTH"));
  EXPECT_FALSE(formulas->HasActiveFormulas());
  EXPECT_TRUE(formulas->HasEGISFormulas(false));
  // With true the query counts active map formulas alone. The one present is still inactive here,
  // and the same call succeeds once it has been activated.
  EXPECT_FALSE(formulas->HasEGISFormulas(true));

  depth->SetActive(true);
  map->SetActive(true);
  EXPECT_TRUE(formulas->HasDestinationActive("Depth"));
  EXPECT_FALSE(formulas->HasDestinationActive("Old"));
  EXPECT_TRUE(formulas->HasEGISFormulas(true));

  // Removes the formula carrying the optFPSUnits bit and closes the gap, so the remaining two keep
  // their order and the map formula stays at index 1. The pointer "old" is not used after this,
  // since its item has left the collection that held it.
  formulas->RemoveFPSFormulas();
  ASSERT_EQ(formulas->FormulaCount(), 2);
  EXPECT_EQ(formulas->Formula(1), map);

  formulas->DeaktivateAll();
  EXPECT_FALSE(formulas->HasActiveFormulas());
}

TEST_F(FormulasTest, ExportAndImportNeedTheUserInterface) {
  Add("F", "$A$", "X");
  // The server connects no handler: nothing is asked, written or changed.
  formulas->AfterExportVarnikClass();
  EXPECT_FALSE(formulas->ImportCollectionClass());
  EXPECT_EQ(FileCount(), 0u);
  EXPECT_EQ(formulas->FormulaCount(), 1);

  TVarnikUIBridge& bridge = VarnikUIBridge();
  const std::string file = PathOf("chosen.vcf");
  std::string filter;
  // Takes the place of the save dialog: returning true accepts the file name written into the
  // second parameter.
  bridge.UIOnGetSaveFileName = [&](std::string_view aFilter, std::string& fileName, std::string_view, bool) {
    filter = aFilter;
    fileName = file;
    return true;
  };
  formulas->AfterExportVarnikClass();
  // The handler captures locals of this test by reference and the bridge outlives them, so it is
  // disconnected as soon as the export has run.
  bridge.UIOnGetSaveFileName = nullptr;
  EXPECT_EQ(filter, "Varnik Calculation Formulas (*.vcf)|*.VCF");
  auto loaded = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  loaded->LoadVarnikClassFromFile(file, true);
  // Loading the file back proves that the export wrote the collection and did not merely ask for a
  // name.
  EXPECT_EQ(loaded->FormulaCount(), 1);
}

TEST_F(FormulasTest, OwnersHoldTheRealCollections) {
  // The casts check the object's actual class at run time. An owner that created some other
  // collection class would still return a pointer, but the cast would give null.
  auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  EXPECT_NE(dynamic_cast<TGClass_CalcFormulas*>(dataType->CalcFormulas()), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_Plausibilities*>(dataType->Plausibilities()), nullptr);

  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  auto* structureFormulas = dynamic_cast<TGClass_CalcFormulas*>(structure->GetCalcFormulas());
  ASSERT_NE(structureFormulas, nullptr);
  EXPECT_NE(dynamic_cast<TGClass_Plausibilities*>(structure->GetPlausibilities()), nullptr);
  // The table model reads the destination by its item number.
  structureFormulas->AddFormula("F")->SetDestination("Tiefe");
  EXPECT_TRUE(structure->FieldDef_HasFormula("Tiefe"));
  // Called before LocVarFormulas is looked at, because this is the call that has to provide the
  // collection.
  structure->LocVarFormulasNeeded();
  EXPECT_NE(dynamic_cast<TGClass_CalcFormulas*>(structure->LocVarFormulas.get()), nullptr);
}

TEST_F(FormulasTest, UnitSystemConversionDropsTheFormerUnitFormulas) {
  auto structures = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  auto* structure = static_cast<TGClass_TableStructure*>(
      structures->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  auto* held = static_cast<TGClass_CalcFormulas*>(structure->GetCalcFormulas());
  held->AddFormula("Old")->SetOptions(1 << TGClass_CalcFormula::optFPSUnits);
  // All bits except optFPSUnits are set, the exact opposite of "Old". The formula must survive,
  // which shows that no other bit leads to removal.
  held->AddFormula("Kept")->SetOptions(~(1 << TGClass_CalcFormula::optFPSUnits));

  // Swaps out the registered table formulas and keeps the former ones. With null in their place
  // the conversion has nothing that knows about formulas, so both stay.
  auto former = RegisterTableFormulas(nullptr);
  structures->ConvertDynamicUnitToUCSSystem();  // the table model alone keeps every formula
  EXPECT_EQ(held->FormulaCount(), 2);
  // With the formula services registered, the same conversion now drops "Old" and keeps "Kept".
  RegisterFormulaServices();
  structures->ConvertDynamicUnitToUCSSystem();
  ASSERT_EQ(held->FormulaCount(), 1);
  EXPECT_EQ(held->Formula(0)->Name(), "Kept");
  // The registration is shared by the process, so the former one is handed back for later tests.
  RegisterTableFormulas(std::move(former));
}

}  // namespace
}  // namespace varnik
