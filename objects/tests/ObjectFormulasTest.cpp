// Record and object formulas of a location object: GUIDs, the hard-coded table rules, the object
// type's formulas through the macro parser on a real object (its translation of tokens and of the
// final formula among them), read-only conditions of data sequences and the sequence formula.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/util/ActingUser.h"
#include "sql/CommandLog.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"
#include "model/tests/support/TestRecodeDictionaries.h"
#include "database/DatabaseClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Runs formulas on a location object held in memory, using a system definition set and a
// dictionary catalogue that the fixture installs and takes down again. Tests add rows to the
// object's tables, run either the record formulas of one row or a calculation over the whole
// object, and compare field values and record states. The fixed rules for depths, stratigraphy and
// codes are tested next to the formulas stored in the definitions. Later tests add formulas or
// plausibilities to the installed set after the object exists. The classes offered here must be
// known before the fixture builds its definitions.
void ProvideFormulaTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
}

constexpr const char* kFormulaType = "FORMTYPE";
// The tob_ constants are bit positions, not masks, so each has to be shifted before it is
// combined.
constexpr std::uint32_t kLayerOptions = (1u << TGClass_TableDescription::tob_LayerHasComponents) |
                                        (1u << TGClass_TableDescription::tob_CalcLayerFromDepth);

// "HBS1" codes: "W1" has dictionary type 1, "K1" type 2.
class TTypedDictionary : public TRecodeDictionary {
 public:
  TTypedDictionary() : TRecodeDictionary("DABOHBS", false) {}
  bool CodeHasType(std::string_view code, std::int32_t type) const override {
    return (type == 1 && code == "W1") || (type == 2 && code == "K1");
  }
};

class TTypedDictionaries : public TNoDictionaryCatalogue {
 public:
  // The result points to a member of the catalogue, so it is valid only as long as the catalogue
  // lives. A descriptor other than "DABOHBS" gives null, which leaves fields such as PETRO without
  // a dictionary.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "DABOHBS" ? &FDictionary : nullptr;
  }

 private:
  TTypedDictionary FDictionary;
};

// Owns the object under test and, for the length of a test, replaces two global settings: the
// dictionary catalogue and the system definitions. Both are set before the object is initialised
// and dealt with after it is gone.
class ObjectFormulasTest : public TDefinitionsTest {
 protected:
  ObjectFormulasTest() : TDefinitionsTest("object-formulas", &ProvideFormulaTestClasses) {
    static const bool registered = [] {
      RegisterCatalogueServices();
      return true;
    }();
    (void)registered;
    // Registering returns the former catalogue, which is kept so that the destructor can put it
    // back.
    FSavedDictionaries = RegisterDictionaryCatalogue(std::make_unique<TTypedDictionaries>());
    // Formulas and plausibilities come from the system set; an object's own copy leaves them out.
    auto definitions = NewDefinitions();
    // The raw pointer is taken before ownership moves to the system set further down. It stays
    // usable until the destructor replaces that set.
    FDefinitions = definitions.get();
    TGClass_ObjectTypeDefinitions& d = *FDefinitions;
    TGClass_TableStructure* general =
        AddTable(d, "GEN", 1, {"LOCID", "RECID", "LONGNAME", "A", "B", "PRODUCT", "VARNIKGUID"}, kTestMainTab);
    // With defaults of 2 and 3, a general-data record that nobody has filled still yields a
    // product of 6.
    general->GetFieldDefs()->FindFieldDef("A")->SetField_Def("2");
    general->GetFieldDefs()->FindFieldDef("B")->SetField_Def("3");
    AddFormula(*general, "$A$*$B$", "PRODUCT");
    TGClass_TableStructure* layers = AddTable(
        d, "LAYERS", 2, {"LOCID", "RECID", "INTV", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "THICK", "VARNIKGUID"},
        kLayerOptions);
    AddFormula(*layers, "$DEPTHTO$-$DEPTHFROM$", "THICK");
    AddTable(d, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "VARNIKGUID"});
    AddTable(d, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    AddTable(d, "LGR2SVDA", 2, {"LOCID", "RECID", "PETRO", "PETH1", "PETH2", "PETH3", "STRAT", "STRATV", "STRATB"});
    TGClass_TableStructure* state =
        AddTable(d, "DABOSCHV", 2,
                 {"LOCID", "RECID", "NBS1", "A1", "NBS2", "A2", "HBS1", "X", "BEMERKUNG", "CHRSTRAT", "REG", "KOPP",
                  "ABFOLGE", "BES"});
    // Links the field to the typed dictionary by name; the layer-code rules tested below depend on
    // the type of the code found there.
    state->GetFieldDefs()->FindFieldDef("HBS1")->SetField_Dic("DABOHBS");
    AddTable(d, "GSANHA", 5, {"LOCID", "RECID", "ERFSD", "DATUMSD", "ESTRAT"});
    AddTable(d, "GSASCHGE", 19, {"LOCID", "RECID", "STRAT"});
    AddTable(d, "NOTES", 5, {"LOCID", "RECID", "O1", "O2", "O3", "O4", "O5"});
    AddType(d, kFormulaType,
            {"GEN", "LAYERS", "SNDREG", "SNDDAT", "LGR2SVDA", "DABOSCHV", "GSANHA", "GSASCHGE", "NOTES"});
    // Must come before the object's calculations, since they look up formulas in the system set.
    ReplaceSystemObjectTypeDefinitions(std::move(definitions));
    Object = TGClass_VarnikObject::Empty_Create();
    Object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, kFormulaType);
  }
  ~ObjectFormulasTest() override {
    // The object goes first, while the definitions it was initialised from still exist.
    Object.reset();
    ReplaceSystemObjectTypeDefinitions(nullptr);
    RegisterDictionaryCatalogue(std::move(FSavedDictionaries));
  }

  // The destination also serves as the name of the formula. Overwriting is switched on, so a value
  // already in the field does not stop the result. The reference returned lets a caller set
  // further options on the formula.
  static TGClass_CalcFormula& AddFormula(TGClass_TableStructure& structure, std::string_view text,
                                         std::string_view destination, bool asText = false) {
    TGClass_CalcFormula* formula =
        static_cast<TGClass_CalcFormulas*>(structure.GetCalcFormulas())->AddFormula(destination);
    formula->SetFormula(text);
    formula->SetDestination(destination);
    formula->SetActive(true);
    formula->SetOverwrite(true);
    formula->SetProvideText(asText);
    return *formula;
  }
  // Gives access to the installed set, so a change made through it affects later calculations of
  // the existing object. The descriptor must exist, because the lookup result is dereferenced
  // unchecked.
  TGClass_TableStructure& Structure(std::string_view descriptor) const {
    return *FDefinitions->FindDefinitionsCoreStructure(descriptor);
  }

  // A row of the object's table, values by field name, in state read unless given.
  TGClass_Record* Row(std::string_view table, const std::vector<std::pair<std::string, std::string>>& values,
                      TRecordState state = trst_read) {
    TGClass_Table* t = Object->TABLES_TableNeeded(table);
    // The record number is the current count plus one, so rows are numbered 1, 2, 3 in the order
    // in which a test adds them.
    TGClass_Record* record = t->GetTableData()->AppendRecord(t->RecordCount() + 1, false);
    for (const auto& [field, value] : values) record->SetValue(t->FindFieldIndex(field), value);
    // Set after the values, so that the requested state is the one the record ends up with,
    // whatever the writes did to it.
    record->SetRecordState(state);
    return record;
  }
  std::string Value(const TGClass_Record& record, std::string_view field) const {
    const TGClass_Table* table = dynamic_cast<const TGClass_Table*>(record.GetParentTable());
    return record.GetValue(table->FindFieldIndex(field));
  }
  // Runs the record formulas of one record; answers the names of the calculated fields.
  std::vector<std::string> Calculate(TGClass_Record& record, TFormulaCalculationOptions options = {}) {
    // The table is found through the record's parent. The reference cast throws std::bad_cast if
    // the parent is of another class.
    TGClass_Table& table = *dynamic_cast<TGClass_Table*>(record.GetParentTable());
    auto calculated = TG_Varnik::CreateRoot<TGClass_IDList>();
    Object->TABLES_CalculateRecordFormulas(table, &record, -1, calculated.get(), options);
    // The list holds field indexes, which are turned into names so that expectations do not depend
    // on field positions.
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < calculated->Count(); ++i)
      names.push_back(table.GetFieldDefs()->FieldDef(static_cast<std::int32_t>(calculated->GetID(i)))->Field_Name());
    return names;
  }

  std::unique_ptr<IDictionaryCatalogue> FSavedDictionaries;
  TGClass_ObjectTypeDefinitions* FDefinitions = nullptr;  // the system set
  std::unique_ptr<TGClass_VarnikObject> Object;
};

using TValues = std::vector<std::pair<std::string, std::string>>;

// Both layers are in state update because the depth rule leaves a layer that was merely read
// alone. The first starts at 0 and is 2 - 0 = 2 thick; the second starts where the first ends and
// is 4.5 - 2 = 2.5 thick. The general-data record gets 2 * 3 = 6 from its defaults.
TEST_F(ObjectFormulasTest, ACreatedObjectGetsItsFormulaResultsAndGuids) {
  TGClass_Record* top = Row("LAYERS", {{"INTV", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "2"}}, trst_update);
  TGClass_Record* next = Row("LAYERS", {{"INTV", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "4.5"}}, trst_update);
  Object->RUNTIME_PrepareAfterCreate();

  EXPECT_EQ(Object->GENDATA_GetFieldContent("PRODUCT"), "6");
  EXPECT_EQ(Object->GENDATA_GetFieldContent("VARNIKGUID").size(), 38u);
  EXPECT_TRUE(Object->AnyDataChangeDetected);
  // The depth rule runs before the formulas: the thickness sees the derived depth-from.
  EXPECT_EQ(Value(*top, "DEPTHFROM"), "0");
  EXPECT_EQ(Value(*top, "THICK"), "2");
  EXPECT_EQ(Value(*next, "DEPTHFROM"), "2");
  EXPECT_EQ(Value(*next, "THICK"), "2.5");
  EXPECT_EQ(Value(*top, "VARNIKGUID").size(), 38u);
  EXPECT_NE(Value(*top, "VARNIKGUID"), Value(*next, "VARNIKGUID"));
}

// The two kinds of table differ. A register row that was only read gets no GUID and stays in state
// read, while a layer that was only read gets one and moves to state update. A GUID already
// present is kept, whatever it looks like.
TEST_F(ObjectFormulasTest, GuidsOfDataSequenceRegistersOnlyForChangedRecords) {
  TGClass_Record* unchanged = Row("SNDREG", {{"SNDNAME", "Tip"}});
  TGClass_Record* changed = Row("SNDREG", {{"SNDNAME", "Cone"}}, trst_update);
  TGClass_Record* layer = Row("LAYERS", {{"LAYERCNTR", "1"}});
  TGClass_Record* kept = Row("LAYERS", {{"LAYERCNTR", "1"}, {"VARNIKGUID", "{KEEP}"}});
  Object->TABLES_CalculateObjectFormulas({trecfcopt_ObjectTable});
  EXPECT_EQ(Value(*unchanged, "VARNIKGUID"), "");
  EXPECT_EQ(unchanged->RecordState(), trst_read);
  EXPECT_EQ(Value(*changed, "VARNIKGUID").size(), 38u);
  EXPECT_EQ(Value(*layer, "VARNIKGUID").size(), 38u);
  EXPECT_EQ(layer->RecordState(), trst_update);
  EXPECT_EQ(Value(*kept, "VARNIKGUID"), "{KEEP}");
}

// An edited layer takes its upper depth from the nearest layer ending above it, or 0 if there is
// none, and the next layer below is moved to start at the edited end. Only rows of the same INTV
// with LAYERCNTR 0 count.
TEST_F(ObjectFormulasTest, LayerDepthsFollowTheLayerAbove) {
  struct TLayer {
    const char* Intv;
    const char* Counter;
    const char* From;
    const char* To;
  };
  struct TCase {
    const char* Name;
    std::vector<TLayer> Others;
    const char* EditedTo;
    const char* ExpectedFrom;
    std::vector<std::string> OthersFromAfter;
  };
  // In the first case the edited layer ends at 5: the layer ending at 3 gives the start 3, and the
  // one from 3 to 8 now starts at 5. In the fourth, ends at 4 and 4.5 lie nearer but belong to
  // another INTV or a sub-layer, so the start is 1. In the last, the layer ending at exactly 5 is
  // passed over, which leaves 0 as the start, while one ending at 5.001 counts as below.
  const std::vector<TCase> cases = {
      {"between 3 and 8", {{"1", "0", "0", "3"}, {"1", "0", "3", "8"}}, "5", "3", {"0", "5"}},
      {"topmost", {{"1", "0", "5", "8"}}, "2", "0", {"2"}},
      {"the next layer already starts there", {{"1", "0", "5", "8"}}, "5", "0", {"5"}},
      {"another version and sub-layer rows take no part",
       {{"2", "0", "0", "4"}, {"1", "1", "0", "4.5"}, {"1", "0", "1", "1"}, {"2", "0", "6", "9"}},
       "5",
       "1",
       {"0", "0", "1", "6"}},
      {"exact comparison: a layer ending at the same depth is neither above nor below",
       {{"1", "0", "0", "5"}, {"1", "0", "5", "5.001"}},
       "5",
       "0",
       {"0", "5"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Rows of the previous case would otherwise count as neighbours of the next edited layer.
    Object->TABLES_DeleteTable("LAYERS");
    std::vector<TGClass_Record*> others;
    for (const TLayer& l : c.Others)
      others.push_back(
          Row("LAYERS", {{"INTV", l.Intv}, {"LAYERCNTR", l.Counter}, {"DEPTHFROM", l.From}, {"DEPTHTO", l.To}}));
    // The start "x" is no depth, so a correct result shows that the rule has replaced it.
    TGClass_Record* edited =
        Row("LAYERS", {{"INTV", "1"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "x"}, {"DEPTHTO", c.EditedTo}}, trst_update);
    const std::vector<std::string> calculated = Calculate(*edited);
    EXPECT_EQ(Value(*edited, "DEPTHFROM"), c.ExpectedFrom);
    for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(Value(*others[i], "DEPTHFROM"), c.OthersFromAfter[i]);
    // The rule's own changes stay out of the list; the thickness formula's result is in it.
    EXPECT_EQ(calculated, std::vector<std::string>{"THICK"});
  }
  // A layer that is not being edited keeps its depths (one without a GUID is changed by getting one).
  Object->TABLES_DeleteTable("LAYERS");
  // The GUID is filled in beforehand so that the record stays in state read and the depth rule has
  // no reason to act.
  TGClass_Record* read = Row(
      "LAYERS", {{"INTV", "1"}, {"LAYERCNTR", "0"}, {"DEPTHFROM", "x"}, {"DEPTHTO", "5"}, {"VARNIKGUID", "{G}"}});
  Calculate(*read);
  EXPECT_EQ(Value(*read, "DEPTHFROM"), "x");
}

// STRAT is split at separators into STRATV and STRATB; a single part leaves the second one empty.
// Separators at the front are skipped, so ",, jm" gives "jm" as the first part. Old contents "v"
// and "b" are replaced even when the new part is empty.
TEST_F(ObjectFormulasTest, StratigraphyIsSplitAndPetrographicHeadsFollowTheSignParts) {
  struct TCase {
    const char* Strat;
    const char* From;
    const char* To;
  };
  const std::vector<TCase> cases = {
      {"jo,ju", "jo", "ju"}, {"q - t", "q", "t"}, {"q", "q", ""}, {",, jm", "jm", ""}, {"", "", ""},
  };
  for (const TCase& c : cases) {
    TGClass_Record* record = Row("LGR2SVDA", {{"PETRO", "G,s,u"}, {"PETH1", "old"}, {"STRAT", c.Strat},
                                              {"STRATV", "v"}, {"STRATB", "b"}});
    Calculate(*record);
    EXPECT_EQ(Value(*record, "STRATV"), c.From) << c.Strat;
    EXPECT_EQ(Value(*record, "STRATB"), c.To) << c.Strat;
    // "PETRO" has no dictionary here: no sign parts, so no heads.
    EXPECT_EQ(Value(*record, "PETH1"), "");
  }
}

TEST_F(ObjectFormulasTest, StateSurveyLayerCodesClearWhatTheyMakeMeaningless) {
  // A1 is left out on purpose: the first case expects it to become "3" beside a filled NBS1,
  // whereas A2, which already holds "1", is kept.
  const TValues filled = {{"NBS1", "n"}, {"NBS2", "n"}, {"A2", "1"}, {"X", "x"}, {"BEMERKUNG", "b"},
                          {"CHRSTRAT", "c"}, {"REG", "r"}, {"KOPP", "k"}, {"BES", "s"}};
  struct TCase {
    const char* Name;
    TValues Changes;
    TValues Expected;
  };
  // Each case lists just the fields it wants to check. "W1" clears the stratigraphy as well, "K1"
  // spares it, and a filled ABFOLGE removes even the code in HBS1. Without a code, an empty REG
  // still takes KOPP with it.
  const std::vector<TCase> cases = {
      {"no code", {}, {{"A1", "3"}, {"A2", "1"}, {"X", "x"}, {"KOPP", "k"}, {"BES", "s"}}},
      {"type 1 keeps only the remark",
       {{"HBS1", "W1"}},
       {{"HBS1", "W1"}, {"X", ""}, {"BEMERKUNG", "b"}, {"CHRSTRAT", ""}, {"REG", ""}, {"KOPP", ""}, {"BES", ""}}},
      {"type 2 keeps the stratigraphy",
       {{"HBS1", "K1"}},
       {{"X", ""}, {"BEMERKUNG", "b"}, {"CHRSTRAT", "c"}, {"REG", "r"}, {"KOPP", "k"}, {"BES", ""}}},
      {"a sequence clears the code itself",
       {{"HBS1", "S1"}, {"ABFOLGE", "a"}},
       {{"HBS1", ""}, {"ABFOLGE", "a"}, {"CHRSTRAT", ""}, {"REG", ""}, {"KOPP", ""}, {"BEMERKUNG", "b"}}},
      {"no region, no coupling", {{"REG", ""}}, {{"REG", ""}, {"KOPP", ""}, {"X", "x"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Changes are appended behind the filled values and written in that order, so the later entry
    // for a field wins. For "REG" first "r" is written, then the empty text.
    TValues values = filled;
    for (const auto& change : c.Changes) values.push_back(change);
    TGClass_Record* record = Row("DABOSCHV", {});
    for (const auto& [field, value] : values) record->SetValue(Object->TABLES_FindTable("DABOSCHV")->FindFieldIndex(field), value);
    Calculate(*record);
    for (const auto& [field, value] : c.Expected) EXPECT_EQ(Value(*record, field), value) << field;
    EXPECT_EQ(record->RecordState(), trst_update);
  }
}

// The analysis row draws on another table: ESTRAT comes from the last GSASCHGE row, cut to its
// first part. "jm,ko-x" gives "jm", and the "q" of the first row is not used.
TEST_F(ObjectFormulasTest, GrainSizeAnalysisRecordsWhoEditedAndTheLastStratigraphy) {
  // 19 is the table type GSASCHGE was given in the fixture. Marking it as loaded is what lets the
  // rule read the layer rows.
  Object->LoadedTableTypes.Include(19);
  Row("GSASCHGE", {{"STRAT", "q"}});
  Row("GSASCHGE", {{"STRAT", "jm,ko-x"}}, trst_update);
  TGClass_Record* analysis = Row("GSANHA", {});
  // The edit option makes the rule fill in the editor and the date. The same call without it,
  // further down, leaves ERFSD empty.
  const std::vector<std::string> calculated = Calculate(*analysis, {trecfcopt_ObjectEdit});
  // Without a database there is no owner: the acting user edited.
  EXPECT_EQ(Value(*analysis, "ERFSD"), ActingUserName());
  // The whole part of the date-time value is the day; dropping the fraction removes the time
  // before it is formatted.
  EXPECT_EQ(Value(*analysis, "DATUMSD"), DateToDottedText(std::floor(LocalNowDateTime())));
  EXPECT_EQ(Value(*analysis, "ESTRAT"), "jm");
  EXPECT_EQ(calculated, (std::vector<std::string>{"ERFSD", "DATUMSD", "ESTRAT"}));

  // Not an edit: only the stratigraphy. No layer tables loaded: nothing.
  TGClass_Record* imported = Row("GSANHA", {});
  Calculate(*imported);
  EXPECT_EQ(Value(*imported, "ERFSD"), "");
  EXPECT_EQ(Value(*imported, "ESTRAT"), "jm");
  // The rows are still in the table, but with no type marked as loaded the rule does not use them,
  // not even for an edit.
  Object->LoadedTableTypes = {};
  TGClass_Record* unloaded = Row("GSANHA", {});
  Calculate(*unloaded, {trecfcopt_ObjectEdit});
  EXPECT_EQ(Value(*unloaded, "ESTRAT"), "");
}

// Tokens beginning with % ask the object instead of a field of the record. The two layers end at 3
// and 7.5, so the greatest depth is 7.5 and the table check finds rows and answers "yes".
TEST_F(ObjectFormulasTest, ObjectParametersOfTheParserOnALocationObject) {
  Row("LAYERS", {{"LAYERCNTR", "0"}, {"DEPTHTO", "3"}});
  Row("LAYERS", {{"LAYERCNTR", "0"}, {"DEPTHTO", "7.5"}});
  Object->GENDATA_SetFieldContent("LONGNAME", "Well A", true, false);
  struct TCase {
    const char* Formula;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"$%OBJECTID$", "7"},
      {"$%PRJ_ID$", "PRJ001"},
      {"$%MAXDEPTH:LAYERS$", "7.5"},
      {"$%CHECKTABLECOUNT:TABLES=LAYERS;VALUETRUE=yes;VALUEFALSE=no$", "yes"},
      {"$GEN.LONGNAME$", "Well A"},
  };
  // The formulas are added after the object was initialised and still take effect, because
  // calculation reads them from the system set.
  TGClass_TableStructure& notes = Structure("NOTES");
  // Case i writes to field O(i + 1). NOTES has the fields O1 to O5, so a sixth case would need
  // another field in the fixture.
  for (std::size_t i = 0; i < cases.size(); ++i)
    AddFormula(notes, cases[i].Formula, "O" + std::to_string(i + 1), true);
  TGClass_Record* record = Row("NOTES", {});
  Calculate(*record);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Value(*record, "O" + std::to_string(i + 1)), cases[i].Expected) << cases[i].Formula;
}

// With translation on, a token may name a row, as in LAYERS(2) for the second layer, or a count.
// Text in square brackets is put around the value: "[depth ]" and "[ m]" make "depth 7.5 m" out of
// 7.5.
TEST_F(ObjectFormulasTest, TheObjectTranslatesWholeTokensAndTheFinalFormula) {
  Row("LAYERS", {{"LAYERCNTR", "0"}, {"DEPTHTO", "3"}});
  Row("LAYERS", {{"LAYERCNTR", "0"}, {"DEPTHTO", "7.5"}});
  Object->GENDATA_SetFieldContent("LONGNAME", "Well A", true, false);
  struct TCase {
    const char* Formula;
    bool Translate;
    bool AsText;
    const char* Expected;
  };
  // In the last case the object number is 7 and %CALC[2+3] becomes 5, so 7 * 5 gives 35. That
  // formula is not marked as text, so the result is calculated and not joined as a string.
  const std::vector<TCase> cases = {
      // Names the parser cannot read itself are the object's translation of the whole token.
      {"$LAYERS.COUNT$", true, true, "2"},
      {"$[depth ]LAYERS(2).DEPTHTO[ m]$", true, true, "depth 7.5 m"},
      {"$LONGNAME$ / $[(]GEN.LONGNAME[)]$", true, true, "Well A / (Well A)"},
      // Without the option "LAYERS(2)" is a table the object type lacks: the value is missing.
      {"$LAYERS(2).DEPTHTO$", false, true, ""},
      // With an object parameter the final formula is translated before it is calculated.
      {"$%OBJECTID$*%CALC[2+3]", false, false, "35"},
  };
  TGClass_TableStructure& notes = Structure("NOTES");
  for (std::size_t i = 0; i < cases.size(); ++i)
    AddFormula(notes, cases[i].Formula, "O" + std::to_string(i + 1), cases[i].AsText)
        .SetObjectTranslateMacro(cases[i].Translate);
  // Each target starts with "-", so the empty result expected from the fourth formula shows that
  // the field was written and not just left alone.
  TValues values;
  for (std::size_t i = 0; i < cases.size(); ++i) values.emplace_back("O" + std::to_string(i + 1), "-");
  TGClass_Record* record = Row("NOTES", values);
  Calculate(*record);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Value(*record, "O" + std::to_string(i + 1)), cases[i].Expected) << cases[i].Formula;
}

// The rule makes a register row read-only when its formula holds, that is, when SNDNAME is
// 'Locked'. The answer is stored in the record and used again until it is reset to not calculated.
TEST_F(ObjectFormulasTest, ReadOnlyConditionOfADataSequenceIsEvaluatedOnce) {
  TGClass_Plausibility* rule =
      static_cast<TGClass_Plausibilities*>(Structure("SNDREG").GetPlausibilities())->AddPlausibility("locked");
  rule->SetFormula("$SNDNAME$ = 'Locked'");
  rule->SetPlausiType(pt_RecordReadOnly);
  rule->SetPlausiMode(pm_UnPlausible);
  rule->SetPlausiEnabled(true);
  Object->TTABS_CreateTempTableSet(CatT_DataSequence);
  // Set by hand because there is no database to load from; the tables are filled directly by the
  // test.
  Object->DataSeqDataLoaded = true;
  // The sequence IDs follow the order of creation, so "Locked" becomes SOND0001 and "Open"
  // SOND0002.
  Object->DATASEQ_TableNeeded("Locked");
  Object->DATASEQ_TableNeeded("Open");
  EXPECT_TRUE(Object->DATASEQ_IsReadOnly("SOND0001"));
  EXPECT_FALSE(Object->DATASEQ_IsReadOnly("SOND0002"));
  // The state is cached: renaming does not evaluate again.
  TGClass_Record* open = Object->DATASEQ_ReturnSndRegRecord("SOND0002");
  // Index 3 is SNDNAME, counted from 0 in the SNDREG field list.
  open->SetValue(3, "Locked");
  EXPECT_EQ(Object->RECORD_CalculateReadOnlyCondition(*open), rroyt_ReadOnlyConditionFalse);
  // Dropping the stored answer forces a new evaluation, which now sees the changed name.
  open->RecordReadOnlyType = rroyt_NotCalculated;
  EXPECT_EQ(Object->RECORD_CalculateReadOnlyCondition(*open), rroyt_ReadOnlyConditionTrue);
}

// The target gets one row for each depth found in a source sequence. Where one of two operands has
// no value at a depth, the row is kept with an empty value.
TEST_F(ObjectFormulasTest, SequenceFormulasWriteOneValuePerDepth) {
  Object->TTABS_CreateTempTableSet(CatT_DataSequence);
  Object->DataSeqDataLoaded = true;
  // Indexes 3 and 4 are DEPTH and SNDVALUE in the SNDDAT field list. Depths are passed as text,
  // like the other field values.
  auto fill = [&](const char* name, const std::vector<std::pair<const char*, const char*>>& points) {
    TGClass_Table* table = Object->DATASEQ_TableNeeded(name);
    for (const auto& [depth, value] : points) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValue(3, depth);
      record->SetValue(4, value);
    }
  };
  fill("Tip", {{"1", "2"}, {"2", "3.5"}});
  fill("Friction", {{"2", "1"}, {"3", "4"}});
  struct TCase {
    const char* Formula;
    std::vector<std::string> Depths;
    std::vector<std::string> Values;
  };
  // The first sum has both operands at depth 2 alone: 3.5 + 1 = 4.5, written as "4,500" because
  // [,3] asks for a comma and three decimals. [4] gives four decimals with a point, so 2 * 2
  // becomes "4.0000". Without brackets there are two decimals: 1 / 3 is "0.33" and 4 / 3 is
  // "1.33".
  const std::vector<TCase> cases = {
      {"$Sum[,3]$ = $>DS:Tip$ + $>DS:Friction$", {"1", "2", "3"}, {"", "4,500", ""}},
      {"$Sum[4]$ = $>DS:Tip$ * 2", {"1", "2"}, {"4.0000", "7.0000"}},
      {"$Sum$ = $>DS:Friction$ / 3", {"2", "3"}, {"0.33", "1.33"}},
  };
  // The three formulas share the target "Sum", so a second run must replace the earlier rows.
  // After the first case has left depths 1, 2 and 3, the second expects 1 and 2 alone.
  for (const TCase& c : cases) {
    Object->DATASEQ_CalculateFormula(c.Formula);
    const TGClass_Table* sum = Object->DATASEQ_FindTableByName("Sum");
    ASSERT_NE(sum, nullptr) << c.Formula;
    std::vector<std::string> depths, values;
    for (std::int32_t i = 0; i < sum->RecordCount(); ++i) {
      depths.push_back(sum->FindRecord(i)->GetValue(3));
      values.push_back(sum->FindRecord(i)->GetValue(4));
    }
    EXPECT_EQ(depths, c.Depths) << c.Formula;
    EXPECT_EQ(values, c.Values) << c.Formula;
  }
  // Without "=" or without a target nothing happens.
  for (const char* formula : {"$Other$ $>DS:Tip$", "Other = $>DS:Tip$"}) {
    Object->DATASEQ_CalculateFormula(formula);
    EXPECT_EQ(Object->DATASEQ_FindTableByName("Other"), nullptr) << formula;
  }
}

}  // namespace
}  // namespace varnik
