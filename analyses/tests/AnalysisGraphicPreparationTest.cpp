// An analysis object prepared for a graphic: its name and kernel fields, the ground model's table
// in depth order, the foundation's numbered and last sections, the shared definitions unchanged
// by repeated preparations, the relation table of a post-processing analysis, and the pick-list
// inputs of the editor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ValueLists.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The fixture installs one configuration with a bottom depth and a section width, and NewObject
// builds an object whose "G1GRANLY" table owns the execution under test. A test sets fields on
// that execution or hands it a ground model or foundation, calls a preparation, and reads the
// outcome back from the object's general fields and tables. No database is needed, because models
// and offered foundations are built in memory. The configuration has to be installed before units
// or sections are made from its properties, and NewObject replaces object, definitions and
// execution together, so pointers taken from them earlier end there.
constexpr std::string_view kSectionPropertyGUID = "{5EC70000-0000-0000-0000-000000000001}";

// Holds the shared state of the tests. Execution and FSectionProperty are borrowed pointers: the
// first belongs to FObject's table, the second to the installed configuration.
class AnalysisGraphicPreparationTest : public TDefinitionsTest {
 protected:
  AnalysisGraphicPreparationTest() : TDefinitionsTest("anagraphic", &ProvideAnalysisTestClasses) {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    auto* bottom = AddMember<TGClass_InputProperty>(*config->InputProperties());
    bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
    bottom->SetMacroName("zbot");
    // One decimal is what turns a bottom of 7.25 into the "7.3" expected in the ground model
    // table.
    bottom->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
    bottom->NumericDefinitions()->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 5000);
    FSectionProperty = AddMember<TGClass_InputProperty>(*config->InputProperties());
    FSectionProperty->SetPropertyGUID(kSectionPropertyGUID);
    FSectionProperty->SetMacroName("width");
    FSectionProperty->SetDescription("Width");
    // Moving the unique_ptr leaves the configuration object at its address, so FSectionProperty
    // still points to the property after the hand-over.
    InstallKorvelConfig(std::move(config));
    NewObject();
  }
  // The configuration is installed outside the fixture, so it is taken out again here; otherwise
  // it would still be in place for the next test.
  ~AnalysisGraphicPreparationTest() override { InstallKorvelConfig(nullptr); }

  // A result object of "G1GRANLY" with an execution as class data, on definitions of its own.
  void NewObject() {
    // The old object goes first because it was initialised with the old definitions by reference,
    // and the next line destroys those.
    FObject.reset();
    FDefinitions = NewDefinitions();
    AddTestObjectType(*FDefinitions, "G1GRANLY", {"G1GRANLYH", "G1GRANLY", "G1PCAREL"});
    AddTable(*FDefinitions, "G1GRANLYH", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME"})
        ->GetDescription()
        ->SetTab_InvestigationType("LOC");
    AddTable(*FDefinitions, "G1GRANLY", 37, {"LOCID", "RECID", "GCLASSID", "GCLASSDATA"});
    // The relation test reads this table by position: CONSANGUID is value 3 and ANTYPEGUID value
    // 4, counted from 0, so the field order matters.
    AddTable(*FDefinitions, "G1PCAREL", 3, {"PRJ_ID", "LOCID", "RECID", "CONSANGUID", "ANTYPEGUID"});
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "G1GRANLY");
    auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    // The raw pointer is taken before the move below empties the unique_ptr. It stays usable until
    // the next NewObject replaces the owning object.
    Execution = execution.get();
    FObject->TABLES_TableNeeded("G1GRANLY")->SetTableClassData(std::move(execution));
    FObject->GENDATA_SetFieldContentInteger("OBJECTOPT", 2, true);
  }

  // The cast is unchecked; it holds because the collection is asked for an item of exactly T's
  // class.
  template <class T>
  static T* AddMember(TG_Varnik& collection) {
    return static_cast<T*>(collection.AddClassToCollection(T::StaticVarnikClass()));
  }

  // Dereferences without a null check, so it needs the general data structure that NewObject's
  // initialisation sets up.
  const TGClass_FieldDefs& GeneralFields() const { return *FObject->TABLES_FindGenDataStructure()->GetFieldDefs(); }
  std::string General(std::string_view AField) const { return FObject->GENDATA_GetFieldContent(AField); }
  // Names come back in field order, so a comparison with a list also checks the order in which a
  // preparation added them.
  std::vector<std::string> GeneralFieldsStartingWith(std::string_view APrefix) const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < GeneralFields().Count(); ++i)
      if (GeneralFields().GetFieldName(i).starts_with(APrefix)) names.push_back(GeneralFields().GetFieldName(i));
    return names;
  }

  // Makes one unit for each pair of bottom depth and ground type, in the given order; an empty
  // list gives a named model without units.
  std::unique_ptr<TGClass_KorvelO_GroundMass> GroundModel(const std::vector<std::pair<double, std::string>>& units) {
    auto model = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
    model->SetName("Model");
    for (const auto& [bottom, type] : units) {
      auto* unit = AddMember<TGClass_KorvelO_GroundUnit>(*model->KorvelO_GroundUnits());
      // The unit is prepared before its depth is set, since the bottom is a value based on the
      // configuration's property.
      unit->PrepareGroundUnitProperties();
      // Cleared before SetBottom so that the flag is already off when the depth arrives.
      unit->FDoRecalc = false;
      unit->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, bottom);
      unit->SetGroundType(type);
    }
    return model;
  }

  // Section i holds the width i.
  std::unique_ptr<TGClass_KorvelO_Foundation> Foundation(int sections) {
    auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    foundation->SetName("Spud");
    // Counting starts at 1 so that the value matches the section number in the field names: with
    // 12 sections the last one holds "12". Zero sections leave the collection empty.
    for (int i = 1; i <= sections; ++i) {
      auto* values = AddMember<TGClass_InputPropertiesValues>(*foundation->SubInputPropertyValues());
      values->AddProperty(*FSectionProperty, "", false)->SetInputValue(std::to_string(i));
    }
    return foundation;
  }

  // Declared before FObject and therefore destroyed after it, which keeps the definitions alive as
  // long as the object that refers to them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  TGClass_KorvelO_AnalyseExecute* Execution = nullptr;
  TGClass_InputProperty* FSectionProperty = nullptr;
  // A plain root object passed where a database is expected, for preparations that have nothing to
  // look up.
  TG_Varnik FNoDatabase;
};

TEST_F(AnalysisGraphicPreparationTest, WithoutGroundModelOrFoundationOnlyTheAnalysisAndKernelFields) {
  Execution->SetPVString(TGClass_KorvelO_AnalyseExecute::TreeNameIdent, "Run 1");
  Execution->SetPVString(TGClass_KorvelO_AnalyseExecute::KernelNameIdent, "Kern");
  struct TCase {
    double KernelRun;
    std::string Expected;
  };
  // A day count with the time as its fraction: 45356 is 5 March 2024, .5 is noon, and 7 / 86400000
  // of a day is 7 milliseconds. Zero means no kernel run and must give an empty text, not the date
  // of day 0.
  for (const TCase& c : {TCase{0, ""}, TCase{45356.5 + 1.0 / 86400000 * 7, "05.03.2024 12:00:00:007"}}) {
    Execution->SetPVTDateTime(TGClass_KorvelO_AnalyseExecute::KernelRunIdent, c.KernelRun);
    Execution->GObjectClassData_PrepareForGraphic(FNoDatabase, "");
    EXPECT_EQ(General("%KERNELRUN"), c.Expected);
  }
  EXPECT_EQ(General("%ANALYSIS_TREE_NAME"), "Run 1");
  EXPECT_EQ(General("%KERNELNAME"), "Kern");
  EXPECT_EQ(GeneralFields().FindFieldDef("%ANALYSIS_FULL_NAME")->Field_Long(), "Analysis full name");
  // The fields must not exist at all; reading their content could not tell a missing field from an
  // empty one.
  EXPECT_TRUE(GeneralFieldsStartingWith("%GROUNDMODEL").empty());
  EXPECT_TRUE(GeneralFieldsStartingWith("%FOUNDATION").empty());
  EXPECT_EQ(FObject->TABLES_FindDataStructure("%GROUNDMODEL"), nullptr);

  // Free-standing, there is nothing to prepare.
  auto alone = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
  // This execution belongs to no object, so there are no general fields to write to. The check is
  // that the call returns without raising.
  alone->GObjectClassData_PrepareForGraphic(FNoDatabase, "");
}

TEST_F(AnalysisGraphicPreparationTest, TheGroundModelTableHoldsTheUnitsInDepthOrder) {
  struct TCase {
    std::vector<std::pair<double, std::string>> Units;
    std::string DepthType;
    std::string DepthFormat;
    std::vector<std::string> Rows;
  };
  // The units' depths appear with the property's one decimal, so 7.25 is expected as "7.3".
  // Without units there is no depth value to go by, and the column is expected as type "N" with
  // format "20.2".
  for (const TCase& c : {TCase{{{2.5, "Ton"}, {7.25, "Sand"}}, "R", "", {"2.5 Ton", "7.3 Sand"}},
                         TCase{{}, "N", "20.2", {}}}) {
    SCOPED_TRACE(c.DepthType);
    // A fresh object for each case keeps the first case's table and field definitions from passing
    // for results of the second.
    NewObject();
    std::unique_ptr<TGClass_KorvelO_GroundMass> model = GroundModel(c.Units);
    Execution->PrepareGroundModelForGraphic(*model, "");
    EXPECT_EQ(General("%GROUNDMODEL_NAME"), "Model");
    const TGClass_TableStructure* structure = FObject->TABLES_FindDataStructure("%GROUNDMODEL");
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->GetDescription()->Tab_Type(), 2);
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    // Stops before the loop could read past the end. More than six fields are allowed, but the
    // first six are fixed in name and order.
    ASSERT_GE(fields.Count(), 6);
    for (std::int32_t i = 0; i < 6; ++i)
      EXPECT_EQ(fields.GetFieldName(i),
                (std::vector<std::string>{"LOCID", "RECID", "DEPTH", "DEPTH_UNIT", "GROUNDUNIT", "GROUNDBEHAV"})[i]);
    if (c.DepthType == "N") {
      EXPECT_EQ(fields.FindFieldDef("DEPTH")->Field_Type(), "N");
      EXPECT_EQ(fields.FindFieldDef("DEPTH")->Field_Fmt(), c.DepthFormat);
    }
    EXPECT_EQ(fields.FindFieldDef("GROUNDBEHAV")->Field_Dic(), "$GEGBEHA");
    // A missing table counts as no rows, so the model without units passes whether the table is
    // absent or empty. Values 2 and 4 are DEPTH and GROUNDUNIT in the order checked above.
    const TGClass_Table* table = FObject->TABLES_FindTable("%GROUNDMODEL");
    std::vector<std::string> rows;
    for (std::int32_t i = 0; table != nullptr && i < table->RecordCount(); ++i)
      rows.push_back(table->GetRecord(i)->GetValue(2) + " " + table->GetRecord(i)->GetValue(4));
    EXPECT_EQ(rows, c.Rows);
  }
}

TEST_F(AnalysisGraphicPreparationTest, SectionsOneToTenAndTheLastHaveFieldsOfTheirOwn) {
  struct TCase {
    int Sections;
    std::vector<std::string> Fields;
    std::string First;
    std::string Last;
  };
  // Builds eleven names: SEC01 to SEC09 padded to two digits, SEC10, then SECLAST. With 12
  // sections, number 11 has no field of its own and number 12 is reached only through SECLAST.
  std::vector<std::string> twelve;
  for (int i = 1; i <= 10; ++i) twelve.push_back("%FOUNDATION_SEC" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "_width");
  twelve.push_back("%FOUNDATION_SECLAST_width");
  // With a single section SEC01 and SECLAST both exist and both show "1"; with none, neither is
  // created.
  for (const TCase& c : {TCase{12, twelve, "1", "12"},
                         TCase{1, {"%FOUNDATION_SEC01_width", "%FOUNDATION_SECLAST_width"}, "1", "1"},
                         TCase{0, {}, "", ""}}) {
    SCOPED_TRACE(c.Sections);
    NewObject();
    std::unique_ptr<TGClass_KorvelO_Foundation> foundation = Foundation(c.Sections);
    Execution->PrepareFoundationForGraphic(*foundation, "");
    std::vector<std::string> names;
    // The "_UNIT" companions of the width fields are left out, so the comparison covers just the
    // value fields.
    for (const std::string& name : GeneralFieldsStartingWith("%FOUNDATION_SEC"))
      if (!name.ends_with("_UNIT")) names.push_back(name);
    EXPECT_EQ(names, c.Fields);
    if (c.Sections == 0) {
      EXPECT_EQ(FObject->TABLES_FindTable("%FOUNDATION"), nullptr);
      continue;
    }
    EXPECT_EQ(General("%FOUNDATION_SEC01_width"), c.First);
    EXPECT_EQ(General("%FOUNDATION_SECLAST_width"), c.Last);
    // The table is not cut off at ten as the fields are: 12 sections give 12 records, including
    // the eleventh.
    EXPECT_EQ(FObject->TABLES_FindTable("%FOUNDATION")->RecordCount(), c.Sections);
    EXPECT_EQ(General("%FOUNDATION_NAME"), "Spud");
  }
}

TEST_F(AnalysisGraphicPreparationTest, RepeatedPreparationsLeaveTheSharedDefinitionsAsAfterOne) {
  std::unique_ptr<TGClass_KorvelO_GroundMass> model = GroundModel({{1.0, "Ton"}, {3.0, "Sand"}});
  std::unique_ptr<TGClass_KorvelO_Foundation> foundation = Foundation(3);
  // Runs all three preparations on the same object and definitions, so whatever one run adds is
  // still there for the next.
  const auto prepare = [&] {
    Execution->GObjectClassData_PrepareForGraphic(FNoDatabase, "");
    Execution->PrepareGroundModelForGraphic(*model, "");
    Execution->PrepareFoundationForGraphic(*foundation, "");
  };
  prepare();
  // The counts are taken after the first run, which may add fields and structures; the 49 runs
  // that follow must find and reuse them.
  const std::int32_t general = GeneralFields().Count();
  const std::int32_t groundFields = FObject->TABLES_FindDataStructure("%GROUNDMODEL")->GetFieldDefs()->Count();
  const std::int32_t structures = FDefinitions->GetJSONExportCoreStructures()->Count();
  for (int i = 1; i < 50; ++i) prepare();
  EXPECT_EQ(GeneralFields().Count(), general);
  EXPECT_EQ(FObject->TABLES_FindDataStructure("%GROUNDMODEL")->GetFieldDefs()->Count(), groundFields);
  EXPECT_EQ(FDefinitions->GetJSONExportCoreStructures()->Count(), structures);
  // Records are replaced, not appended: after 50 runs there are still 2 units and 3 sections,
  // where appending would give 100 and 150.
  EXPECT_EQ(FObject->TABLES_FindTable("%GROUNDMODEL")->RecordCount(), 2);
  EXPECT_EQ(FObject->TABLES_FindTable("%FOUNDATION")->RecordCount(), 3);
}

TEST_F(AnalysisGraphicPreparationTest, TheRelationTableFollowsTheChosenResults) {
  for (const auto& [guid, type] : {std::pair{"{R1}", "{T1}"}, std::pair{"{R2}", "{T2}"}}) {
    auto* result = AddMember<TGClass_KorvelO_Analyse_ExeResult>(*Execution->PostProcExeResults());
    result->SetResultAnalysisGUID(guid);
    result->SetResultAnalysisTypeGUID(type);
  }
  // Joins both GUIDs of each record, so a result paired with the wrong type would show up. The
  // table must exist, as it is used without a null check.
  const auto rows = [&] {
    const TGClass_Table* table = FObject->TABLES_FindTable("G1PCAREL");
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i)
      texts.push_back(table->GetRecord(i)->GetValue(3) + table->GetRecord(i)->GetValue(4));
    return texts;
  };
  Execution->RefreshPostProcsOnSVObject();
  EXPECT_EQ(rows(), (std::vector<std::string>{"{R1}{T1}", "{R2}{T2}"}));
  Execution->PostProcExeResults()->DeleteResult("{R1}");
  // The second refresh must clear the old records first: appending would leave {R1} in the table
  // and list {R2} twice.
  Execution->RefreshPostProcsOnSVObject();
  EXPECT_EQ(rows(), (std::vector<std::string>{"{R2}{T2}"}));
}

TEST_F(AnalysisGraphicPreparationTest, PickListInputsAndTheChosenGUIDsOfTheOfferedObjects) {
  // The objects offered, as the database read would leave them; a result shows tree names.
  Execution->ReadDBActions();
  for (const auto& [guid, tree] : {std::pair{"{F1}", "Tree 1"}, std::pair{"{F2}", "Tree 2"}}) {
    auto* foundation = AddMember<TGClass_KorvelO_Foundation>(*Execution->DBActions());
    foundation->SetPVString(TGClass_KorvelO_Foundation::GUIDIdent, guid);
    foundation->SetPVString(TGClass_KorvelO_Foundation::TreeNameIdent, tree);
  }
  struct TCase {
    std::string GUIDs;
    TInputPropertyVariationType Variation;
    std::string Names;
  };
  // Names follow the order of the GUIDs, not that of the offered objects, and a blank after the
  // comma is accepted. In the last case {F9} is not offered and has no name, yet two GUIDs still
  // make it a list.
  for (const TCase& c : {TCase{"{F1}", ipnt_constant, "Tree 1"}, TCase{"{F2}, {F1}", ipnt_list, "Tree 2,Tree 1"},
                         TCase{"{F9},{F2}", ipnt_list, "Tree 2"}}) {
    SCOPED_TRACE(c.GUIDs);
    Execution->SetActionGUIDs(c.GUIDs);
    Execution->PrepareInputAction();
    const TGClass_InputPropertyValue& input = *Execution->InputActionGUIDS();
    EXPECT_EQ(input.VariationType(), c.Variation);
    EXPECT_EQ(input.InputValue(), c.Names);
    EXPECT_FALSE(input.AllowEdit);
    // The saved list keeps the text as it was set, including the blank and the unknown {F9}; the
    // list choice further down depends on that.
    EXPECT_EQ(Execution->SaveActionGUIDSList, c.GUIDs);
  }

  // A constant choice takes the selected foundation; a list goes back to the saved GUIDs.
  TGClass_InputPropertyValue& input = *Execution->InputActionGUIDS();
  input.SetVariationType(ipnt_constant);
  input.SetUseInAnalysisName(false);
  // Item 1 is the second foundation, {F2}. The same call also carries the input's
  // UseInAnalysisName over to the execution.
  input.OnPropertyValueChange(&input, Execution->DBActions()->CollectionItemClass(1));
  EXPECT_EQ(Execution->ActionGUIDs(), "{F2}");
  EXPECT_FALSE(Execution->UseActionInAnalysisName());
  // The object passed here is not a foundation, so the constant choice ends up without a GUID.
  input.OnPropertyValueChange(&input, Execution->InputPropertiesValues());
  EXPECT_EQ(Execution->ActionGUIDs(), "");
  input.SetVariationType(ipnt_list);
  // The saved text is still that of the loop's last case, "{F9},{F2}". The constant choices
  // changed ActionGUIDs but not the saved list, so it can be restored in full.
  input.OnPropertyValueChange(&input, nullptr);
  EXPECT_EQ(Execution->ActionGUIDs(), "{F9},{F2}");

  // The GUIDs the offered items lack are dropped, in their order.
  Execution->SetActionGUIDs("{F2},{F9},{F1}");
  // {F9} goes because no offered item has it. {F2} stays ahead of {F1} although the offered items
  // stand the other way round.
  Execution->RemoveUselessActionGUIDs(*Execution->DBActions());
  EXPECT_EQ(Execution->ActionGUIDs(), "{F2},{F1}");
  auto chosen = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // The collection gets a copy, so the GUID has to be read from the item and cannot depend on its
  // being the offered object itself.
  chosen->AddClassCopyToCollection(Execution->DBActions()->CollectionItemClass(0));
  Execution->SetCurrentFoundationGUIDs(*chosen);
  EXPECT_EQ(Execution->ActionGUIDs(), "{F1}");
}

}  // namespace
}  // namespace varnik
