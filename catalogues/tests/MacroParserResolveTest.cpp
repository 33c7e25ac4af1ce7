// Macro parameter resolution and object parameters: system names, constants, record fields and
// their statistics, child data-type statistics, the layout function's path and self-inclusion
// checks, and the object steps (the translation of whole tokens among them) against a stand-in
// object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/evaluation/LayerQueryMacro.h"
#include "catalogues/evaluation/MacroObject.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/measurements/Formulas.h"
#include "core/app/VarnikConfig.h"
#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ActingUser.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/app/CustomerSwitches.h"
#include "core/text/StringList.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Shared by all fixtures of this file, since each of them goes through MacroParserResolveTest.
// Records, table data and table objects are provided as well, because the tests fill real tables.
void ProvideParserTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
  ProvideCatalogueClasses();
}

// Holds a parser and a table of four records that derived fixtures extend. The tests address
// fields by number, so new fields may only be added at the end: INVID is 0, SMPID 2 and PH 6.
class MacroParserResolveTest : public ::testing::Test {
 protected:
  MacroParserResolveTest() {
    RegisterCoreClassesOnce(&ProvideParserTestClasses);
    // Conditions such as "$%COND[...]" are evaluated through the registered expression evaluator;
    // it is global, so the destructor takes it out again.
    RegisterFormelTreeEvaluator();
    Parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const char* name : {"INVID", "SMPNAME", "SMPID", "X", "SMPDATE", "SMPTIME"})
      Table->GetFieldDefs()->AddField(name, "C", 20, 0);
    Table->GetFieldDefs()->AddField("PH", "N", 10, 2);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"A1", "7"}, {"A1", "9"}, {"B", "12"}, {"A1", "8"}};
    for (const auto& [invid, ph] : rows) {
      TGClass_Record* record = Table->AppendRecord();
      record->SetValue(0, invid);
      record->SetValue(6, ph);
    }
  }
  ~MacroParserResolveTest() override { UnregisterExpressionEvaluator(); }

  // The references are collected right after the macro is added, because the resolve and read
  // steps of the parser work on them. The returned macro belongs to the parser.
  TGClass_Macro& AddMacro(const std::string& text, TMacroType type = mpmact_Numeric) {
    TGClass_Macro* macro = Parser->Macros().CheckAddMacro(text, type);
    Parser->CollectParameterReferences();
    return *macro;
  }
  // EXPECT_NE is used because the fatal assertions of GoogleTest need a function that returns
  // void.
  TGClass_MacroParameter& Reference(const std::string& name) const {
    TGClass_MacroParameter* reference = Parser->ParameterReferences().FindMacroParameter(name);
    EXPECT_NE(reference, nullptr) << name;
    return *reference;
  }
  // Formatting comes first, since the final text is put together from the formatted values.
  std::string Final(TGClass_Macro& macro) const {
    Parser->Macros().FormatValues();
    Parser->Macros().BuildFinalMacros();
    return macro.FinalMacro;
  }
  // A statistic that selects among the caller's records must leave all of them in the table's own
  // data, with the parent link of each one intact.
  void ExpectTableIntact() const {
    ASSERT_EQ(Table->GetRecordCount(), 4);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(Table->GetRecord(i)->ParentVarnik, Table->GetTableData()) << i;
  }

  std::unique_ptr<TGClass_MacroParser> Parser;
  std::unique_ptr<TGClass_Table> Table;
};

// An unknown system name counts as 0 in a numeric macro, and a constant may use a decimal comma:
// "$1,5$" becomes 1.5. %DBUSERNAME gives the database user as it stands, %USERNAME trims it and
// turns it to upper case.
TEST_F(MacroParserResolveTest, SystemNamesAndConstants) {
  struct TCase {
    const char* Macro;
    TMacroType Type;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"$%PI$", mpmact_Numeric, "3.14159265358979"},
      {"$%FOO$ + 1", mpmact_Numeric, "0 + 1"},  // an unknown system name is missing
      {"$%IONB$", mpmact_Numeric, "0"},         // missing without an ion-balance service
      {"$5$ * $1,5$", mpmact_Numeric, "5 * 1.5"},
      {"§T>$%DBUSERNAME$", mpmact_Text, " mixed Case "},
      {"§T>$%USERNAME$", mpmact_Text, "MIXED CASE"},
      {"§T>$%WSUSERNAME$", mpmact_Text, ActingUserName()},
  };
  TGClass_Record& record = *Table->GetRecord(0);
  for (const TCase& c : cases) {
    Parser->ClearParser();
    Parser->DataBaseUserName = " mixed Case ";
    TGClass_Macro& macro = AddMacro(c.Macro, c.Type);
    Parser->ResolveSystemMacros(Table.get(), record, nullptr);
    Parser->ResolveConstants();
    Final(macro);
    // Compared without the leading "§T>", which CalculationMacro does not carry while FinalMacro
    // does.
    EXPECT_EQ(macro.CalculationMacro(), c.Expected) << c.Macro;
  }
  // Without a database user the acting user stands in.
  Parser->ClearParser();
  Parser->DataBaseUserName.clear();
  TGClass_Macro& user = AddMacro("§T>$%USERNAME$", mpmact_Text);
  Parser->ResolveSystemMacros(Table.get(), record, nullptr);
  EXPECT_EQ(Final(user).substr(4), ActingUserName());
}

// The charts answer the ion balance; the parser takes it rounded to 2 decimals.
class TFixedIonBalanceService : public IMacroIonBalanceService {
 public:
  double Answer = 0;
  std::int32_t Calls = 0;
  // Ignores the record and returns the fixed answer; the counter proves that the parser really
  // asks the service.
  double MacroIonBalance(const TGClass_FieldDefs& /*AFieldDefs*/, const TGClass_Record& /*ARecord*/) override {
    ++Calls;
    return Answer;
  }
};

TEST_F(MacroParserResolveTest, IonBalanceComesFromTheRegisteredServiceRounded) {
  TFixedIonBalanceService service;
  // Registered by address, and the service lives on this test's stack, so it has to be taken out
  // before the test ends.
  RegisterMacroIonBalanceService(&service);
  const struct {
    double Answer;
    const char* Expected;
  } cases[] = {{-19.8713, "(-19.87)"}, {1.236, "1.24"}, {-999, "(-999)"}, {0, "0"}};  // negative numbers bracketed
  TGClass_Record& record = *Table->GetRecord(0);
  for (const auto& c : cases) {
    service.Answer = c.Answer;
    Parser->ClearParser();
    TGClass_Macro& macro = AddMacro("$%IONB$", mpmact_Numeric);
    Parser->ResolveSystemMacros(Table.get(), record, nullptr);
    Parser->ResolveConstants();
    EXPECT_EQ(Final(macro), c.Expected) << c.Answer;
  }
  EXPECT_EQ(service.Calls, 4);
  RegisterMacroIonBalanceService(nullptr);
}

// Three records have INVID A1, with PH 7, 9 and 8. In state trst_read the record with 9 counts and
// the maximum is 9.00; in state trst_update it is left out and the maximum is 8.00. In state
// trst_new the minimum is 7.00, from the remaining two.
TEST_F(MacroParserResolveTest, StatisticsOfTheRecordsTableKeepTheCallersRecords) {
  struct TCase {
    const char* Macro;
    TRecordState State;
    std::string Expected;
  };
  // Record 1 (PH 9) is worked on; an edited record is left out of MIN and MAX.
  const std::vector<TCase> cases = {
      {"$PH$", trst_read, "9"},
      {"$MAX>PH$", trst_read, "12.00"},  // in the field's decimals
      {"$%COND[#INVID#='A1']MAX>PH$", trst_read, "9.00"},
      {"$%COND[#INVID#='A1']MAX>PH$", trst_update, "8.00"},
      {"$%COND[#INVID#='A1']MIN>PH$", trst_new, "7.00"},
      {"$%COND[#INVID#='A1']COUNT>PH$", trst_read, "3"},
      {"$SUM>PH$", trst_read, "0"},  // other statistics give no value
      {"$%COND[#NOSUCH# = ]MAX>PH$", trst_read, "0"},  // a condition that does not build
  };
  TGClass_Record& record = *Table->GetRecord(1);
  for (const TCase& c : cases) {
    Parser->ClearParser();
    record.SetRecordState(c.State);
    TGClass_Macro& macro = AddMacro(c.Macro);
    // First the names are linked to the fields of the table, then the record's values are read
    // through that link; a name not linked here gets no value.
    Parser->ResolveRecordStructureParameters(*Table->GetFieldDefs());
    Parser->ReadRecordStructureValues(record);
    EXPECT_EQ(Final(macro), c.Expected) << c.Macro;
    ExpectTableIntact();
  }
}

// The removal takes the whole macro away, not just the unresolved name: "$PH$" is resolved, yet
// the macro and both references are gone afterwards.
TEST_F(MacroParserResolveTest, UnknownNamesStayUndefinedForTheLaterSteps) {
  TGClass_Macro& macro = AddMacro("$NOSUCH$ + $PH$");
  Parser->ResolveRecordStructureParameters(*Table->GetFieldDefs());
  EXPECT_EQ(Reference("NOSUCH").ParameterType, mpaty_undefined);
  EXPECT_EQ(Reference("PH").ParameterType, mpaty_RecordStructure);
  Parser->RemoveByParameterType(mpaty_undefined);
  EXPECT_EQ(Parser->Macros().Count(), 0);
  EXPECT_EQ(Parser->ParameterReferences().Count(), 0);
  (void)macro;
}

// Variance and standard deviation divide by n - 1: for 1 and 3 the squared deviations sum up to 2,
// divided by 1. A single value gives 0 instead of a division by zero, an empty list a minimum of
// 0, and a mean of 0 a variance coefficient of 0.
TEST(MacroStatisticValueTest, SummaryStatistics) {
  struct TCase {
    TMacroStatisticType Type;
    std::vector<double> Values;
    double Expected;
  };
  const std::vector<TCase> cases = {
      {mpstat_Mean, {2, 4, 0.5}, 6.5 / 3},  {mpstat_StdDev, {3}, 0},     {mpstat_Variance, {3}, 0},
      {mpstat_Min, {}, 0},                  {mpstat_Count, {1, 1}, 2},   {mpstat_Sum, {1, 2.5}, 3.5},
      {mpstat_Variance, {1, 3}, 2},         {mpstat_StdDev, {1, 3}, std::sqrt(2.0)},
      {mpstat_VarianceCoeff, {-1, 1}, 0},   {mpstat_VarianceCoeff, {1, 3}, std::sqrt(2.0) / 2},
      {mpstat_Max, {-4, -2}, -2},
  };
  for (const TCase& c : cases) EXPECT_DOUBLE_EQ(MacroStatisticValue(c.Type, c.Values), c.Expected) << int(c.Type);
}

// Child records of the current sample, as the data-type callback hands them over.
class MacroParserChildStatisticTest : public MacroParserResolveTest {
 protected:
  // Sample 5 has the values 2, 4, -0.5, -99 and an empty one, sample 6 only 100. The callback
  // returns a plain pointer to the fixture's table, and only for "SUB", so the parser works on
  // borrowed records and must leave them in place.
  MacroParserChildStatisticTest() {
    Children = TG_Varnik::CreateRoot<TGClass_Table>();
    Children->GetFieldDefs()->AddField("PARSMPID", "N", 10, 0);
    Children->GetFieldDefs()->AddField("VAL", "N", 10, 2);
    for (const auto& [parent, value] : std::vector<std::pair<const char*, const char*>>{
             {"5", "2"}, {"5", "4"}, {"5", "-0.5"}, {"5", "-99"}, {"6", "100"}, {"5", ""}}) {
      TGClass_Record* record = Children->AppendRecord();
      record->SetValue(0, parent);
      record->SetValue(1, value);
    }
    Parser->OnGetDataTypeData = [this](TGClass_MacroParser&, std::string_view, std::string_view related) {
      return related == "SUB" ? Children.get() : nullptr;
    };
  }

  // The reference as ResolveSubDataTypeParameters leaves it for the child field VAL.
  std::string ChildStatistic(const std::string& token, std::string_view sampleID) {
    Parser->ClearParser();
    TGClass_Macro& macro = AddMacro(token);
    TGClass_MacroParameter& reference = *Parser->ParameterReferences().begin()->get();
    // The statistic's name stands before the ">": "MEAN>SUB:VAL" gives "MEAN".
    reference.DetectStatisticType(reference.Parameter.substr(0, reference.Parameter.find('>')));
    reference.ParameterType = mpaty_SubDataType;
    reference.DataTypeDescriptor = "SUB";
    reference.SetParameterDef(Children->GetFieldDefs()->FindFieldDef("VAL"));
    reference.ParameterIndex = 1;
    // Passes the prepared settings on to the parameters inside the macros; the result is read
    // there, from MacroParameters[0].
    Parser->Macros().SetParsingInfo(reference);
    TGClass_Record& record = *Table->GetRecord(0);
    // Field 2 is SMPID, the value by which the child records are selected through PARSMPID.
    record.SetValue(2, sampleID);
    Parser->ReadSubDataTypeStatistics(record);
    Final(macro);
    return macro.MacroParameters[0].RecordValue;
  }

  std::unique_ptr<TGClass_Table> Children;
};

// The mean of sample 5 is (2 + 4 + 0.5) / 3 = 2.1667; with "@B(2)" the third value counts as 1,
// which gives 7 / 3 = 2.3333. The empty value and the code are not counted, hence COUNT 3. A
// condition that cannot be built ends in an empty result, and the records are back in their table
// even then.
TEST_F(MacroParserChildStatisticTest, StatisticsOverTheChildRecordsOfTheSample) {
  struct TCase {
    const char* Token;
    const char* SampleID;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      // -0.5 lies below the detection limit and counts as 0.5; -99 is a code and is left out.
      {"$MEAN>SUB:VAL$", "5", "2.16666666667"},
      {"$MEAN>SUB:VAL@B(2)$", "5", "2.33333333333"},
      {"$COUNT>SUB:VAL$", "5", "3"},
      {"$STDDEV>SUB:VAL$", "6", "0"},
      {"$%COND[#VAL# > 3]MAX>SUB:VAL$", "5", "4"},
      {"$MEAN>SUB:VAL$", "", ""},            // no sample ID: no child records
      {"$MEAN>SUB:VAL$", "5 OR 1=1", ""},    // the sample ID enters only as an integer
      {"$%COND[#NOSUCH# = ]MAX>SUB:VAL$", "5", ""},  // the selection raises
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ChildStatistic(c.Token, c.SampleID), c.Expected) << c.Token << " " << c.SampleID;
    ASSERT_EQ(Children->GetRecordCount(), 6);
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(Children->GetRecord(i)->ParentVarnik, Children->GetTableData());
  }
}

// A layout service whose layout's formula names the same layout again.
class TSelfIncludingLayouts : public IMacroLayoutService {
 public:
  explicit TSelfIncludingLayouts(TGClass_Table& table) : FTable(table) {}
  // Runs a parser of its own on the same layout. The inner ResolveSystemMacros is expected to
  // raise, so the return value is reached only when the self-inclusion goes unnoticed.
  std::string MacroLayout_AreaClassification(const std::string&, TGClass_Record& ARecord) override {
    ++Calls;
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->Macros().CheckAddMacro("§T>$%LAYOUT(Method=AreaClassification LAYOUT=own.vlo)$", mpmact_Text);
    parser->CollectParameterReferences();
    auto formula = TG_Varnik::CreateRoot<TGClass_CalcFormula>();
    parser->ResolveSystemMacros(&FTable, ARecord, formula.get());
    return "Ca-HCO3";
  }
  int Calls = 0;

 private:
  TGClass_Table& FTable;
};

class MacroParserLayoutTest : public MacroParserResolveTest {
 protected:
  // The process ID keeps test runs in parallel apart. "own.vlo" lies in the program-data folder
  // and "outside.vlo" beside that folder, so the latter exists on disk and is still out of bounds.
  MacroParserLayoutTest() {
    Root = std::filesystem::temp_directory_path() / ("macro-layouts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Root / "data");
    std::ofstream(Root / "data" / "own.vlo") << "layout";
    std::ofstream(Root / "outside.vlo") << "layout";
    StartVarnikConfig((Root / "data").string());
    Formula = TG_Varnik::CreateRoot<TGClass_CalcFormula>();
  }
  // The service is unregistered first because it lived in the test body; the configuration is
  // stopped before its folder is deleted.
  ~MacroParserLayoutTest() override {
    RegisterMacroLayoutService(nullptr);
    StopVarnikConfig();
    std::filesystem::remove_all(Root);
  }
  // The formula is reused, so its state and error text are reset before each run; the tests read
  // the outcome of the layout function from it.
  std::string Resolve(const std::string& layout) {
    Parser->ClearParser();
    Formula->CalculationState = tfcalcs_Unknown;
    Formula->CalculationError.clear();
    TGClass_Macro& macro = AddMacro("§T>$%LAYOUT(Method=AreaClassification LAYOUT=" + layout + ")$", mpmact_Text);
    Parser->ResolveSystemMacros(Table.get(), *Table->GetRecord(0), Formula.get());
    return Final(macro);
  }

  // The error texts are compared word for word, so the English message table must be loaded.
  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
  std::filesystem::path Root;
  std::unique_ptr<TGClass_CalcFormula> Formula;
};

// All three paths get the text for a missing file, though "outside.vlo" exists. The zero calls
// show that the path is decided before the service is asked.
TEST_F(MacroParserLayoutTest, PathsOutsideTheProgramDataFolderAnswerLikeMissingFiles) {
  TSelfIncludingLayouts service(*Table);
  RegisterMacroLayoutService(&service);
  for (const std::string& layout : std::vector<std::string>{"../outside.vlo", (Root / "outside.vlo").string(), "missing.vlo"}) {
    Resolve(layout);
    EXPECT_EQ(Formula->CalculationState, tfcalcs_CalculatedError) << layout;
    EXPECT_EQ(Formula->CalculationError, "The file " + layout + " does not exist.") << layout;
  }
  EXPECT_EQ(service.Calls, 0);
}

// No service is registered here. That ends in an error state and a text in the formula, not in an
// exception.
TEST_F(MacroParserLayoutTest, WithoutGraphicsTheFunctionIsNotAvailable) {
  Resolve("%VarnikRoot\\own.vlo");
  EXPECT_EQ(Formula->CalculationState, tfcalcs_CalculatedError);
  EXPECT_EQ(Formula->CalculationError, "Function not available");
}

// The outer run marks the layout and calls the service once; the inner run for the same layout
// raises 11127 before it reaches the service again. Thus there is one call per outer run, and the
// exception passes through the service to the caller.
TEST_F(MacroParserLayoutTest, ALayoutReachingItselfFailsWithTheSelfInclusionError) {
  TSelfIncludingLayouts service(*Table);
  RegisterMacroLayoutService(&service);
  try {
    Resolve("own.vlo");
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 11127);
  }
  EXPECT_EQ(service.Calls, 1);
  // The evaluation mark is gone: the next run reaches the service again.
  EXPECT_THROW(Resolve("own.vlo"), EVarnikError);
  // If the mark had survived the exception, the second run would fail before the service and the
  // count would stay at 1.
  EXPECT_EQ(service.Calls, 2);
}

// The object steps against a stand-in object; the location object's own answers are tested in
// the objects library.
class TStandInObject : public IMacroObject {
 public:
  std::uint32_t MacroObject_GetObjectID() const override { return 42; }
  std::string MacroObject_GetProjectID() const override { return ProjectID; }
  // Compares names exactly and gives nullptr for an unknown one; the tables are borrowed from the
  // fixture.
  TGClass_Table* MacroObject_FindTable(std::string_view name) const override {
    for (const auto& [tableName, table] : Tables)
      if (tableName == name) return table;
    return nullptr;
  }
  std::int32_t MacroObject_FindDataStructureType(std::string_view) const override { return 0; }
  std::string MacroObject_GetGeneralDataContent(std::string_view) override { return {}; }
  double MacroObject_GetMaxTableDepth(std::string_view) const override { return 12.5; }
  void MacroObject_CheckLoadDataSequences() override {}
  TGClass_Table* MacroObject_PrepareDesignProfileTable(std::string_view) override { return Profile; }
  void MacroObject_FireParserMessage(std::string_view text) override { Messages.emplace_back(text); }
  // Without a database it returns false and leaves the settings as they are.
  bool MacroObject_GetDatabaseSettings(TStringList& settings) const override {
    if (!HasDatabase) return false;
    settings.Assign(DatabaseSettings);
    return true;
  }
  // Shows which translation was asked for and of what.
  std::string MacroObject_TranslateGeneralData(std::string_view macro, TVarnikFieldType& kind) override {
    // The two translations answer different field kinds, date here and double for records, which
    // lets the test see that the kind is handed on.
    kind = varnft_Date;
    return "general " + std::string(macro);
  }
  std::string MacroObject_TranslateRecordData(std::string_view macro, TGClass_Record& record, TGClass_TableStructure&,
                                              TVarnikFieldType& kind) override {
    kind = varnft_Double;
    return "record " + record.GetValue(0) + " " + std::string(macro);
  }

  std::string ProjectID = "01234567";
  bool HasDatabase = false;
  TStringList DatabaseSettings;
  std::vector<std::string> Messages;
  std::vector<std::pair<std::string, TGClass_Table*>> Tables;
  TGClass_Table* Profile = nullptr;
};

class MacroParserObjectTest : public MacroParserResolveTest {
 protected:
  MacroParserObjectTest() {
    Definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    Parser->ObjectTypeDefinitions = Definitions.get();
    Parser->OnGetVarnikObjectDescriptor = [](TGClass_MacroParser&, std::string_view) { return std::string("BORE"); };
    Empty = TG_Varnik::CreateRoot<TGClass_Table>();
    Full = TG_Varnik::CreateRoot<TGClass_Table>();
    Full->GetFieldDefs()->AddField("A", "C", 10, 0);
    Full->AppendRecord()->SetValue(0, "x");
    Profile = TG_Varnik::CreateRoot<TGClass_Table>();
    Profile->GetFieldDefs()->AddField("DEPTH", "N", 10, 2);
    Profile->GetFieldDefs()->AddField("PH", "N", 10, 2);
    Object.Profile = Profile.get();
    Table->GetFieldDefs()->AddField("DEPTH", "N", 10, 2);
  }

  // One pass of the object steps on record 0: the parameters are resolved first, because the read
  // steps go by the type they were given. The depth is written on every call, so a value of an
  // earlier call does not stay behind. With translate set, names are handed to the object's own
  // translation.
  std::string Evaluate(const std::string& text, const std::string& depth = "", bool translate = false) {
    Parser->ClearParser();
    TGClass_Macro& macro = AddMacro(text, mpmact_Text);
    TGClass_Record& record = *Table->GetRecord(0);
    record.SetValue(7, depth);
    const TGClass_TableStructure* structure = Table->GetTableStructure();
    Parser->ResolveObjectParameters(structure, "A1", translate);
    Parser->ReadObjectValues(Object, record, "A1");
    Parser->ReadDesignProfileValues(Object, record);
    Parser->ReadEGISFunctionValues(Object, record, nullptr);
    Parser->ReadTableFunctionValues(Object, record);
    return Final(macro).substr(4);  // "§T>" is three characters, four bytes
  }
  TMacroParameterState State() const { return Parser->ParameterReferences().begin()->get()->ParameterState; }
  void SetProfile(const std::vector<std::pair<const char*, const char*>>& points) {
    Profile->ClearRecords();
    for (const auto& [depth, value] : points) {
      TGClass_Record* record = Profile->AppendRecord();
      record->SetValue(0, depth);
      record->SetValue(1, value);
    }
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions;
  std::unique_ptr<TGClass_Table> Empty, Full, Profile;
  TStandInObject Object;
};

// Tables are asked in the listed order, and the first one that has a record or is missing decides:
// with an empty SMP the check goes on to WAT, without SMP the parameter is missing. %PRJIDTK25
// takes the third to sixth character, "2345" of "01234567"; "AB45" is no number and gives "9999".
TEST_F(MacroParserObjectTest, TableFunctions) {
  struct TCase {
    std::vector<std::pair<std::string, bool>> Tables;  // name, has a record
    const char* Macro;
    std::string ProjectID;
    std::string Expected;
    TMacroParameterState State;
  };
  const char* check = "§T>$%CHECKTABLECOUNT:TABLES=SMP,WAT;VALUETRUE=1;VALUEFALSE=0$";
  const std::vector<TCase> cases = {
      {{{"SMP", false}, {"WAT", true}}, check, "", "1", mpast_RecordValue},
      {{{"SMP", false}, {"WAT", false}}, check, "", "0", mpast_RecordValue},
      {{{"WAT", true}}, check, "", "", mpast_ParameterMissing},        // SMP is reached first
      {{{"SMP", true}}, check, "", "1", mpast_RecordValue},            // found before WAT is asked
      {{}, "§T>$%PRJIDTK25$", "01234567", "2345", mpast_RecordValue},
      {{}, "§T>$%PRJIDTK25$", "01AB4567", "9999", mpast_RecordValue},
      {{}, "§T>$%PRJ_ID$", "01AB4567", "01AB4567", mpast_RecordValue},
      {{}, "§T>$%OBJECTID$", "", "42", mpast_RecordValue},
      {{{"SMP", false}}, "§T>$%MAXDEPTH:SMP$", "", "12.5", mpast_RecordValue},
      {{}, "§T>$%MAXDEPTH:SMP$", "", "", mpast_ParameterMissing},
      {{}, "§T>$%VLQ=KEY$", "", "", mpast_ParameterMissing},
  };
  for (const TCase& c : cases) {
    Object.Tables.clear();
    for (const auto& [name, full] : c.Tables) Object.Tables.emplace_back(name, full ? Full.get() : Empty.get());
    Object.ProjectID = c.ProjectID;
    EXPECT_EQ(Evaluate(c.Macro), c.Expected) << c.Macro;
    // An empty text alone does not tell a missing parameter from an empty value, so the state is
    // checked too.
    EXPECT_EQ(State(), c.State) << c.Macro;
  }
}

// A stand-in for the layer queries: a value for the key "KEY" only.
class TStandInLayerQueryMacro final : public ILayerQueryMacro {
 public:
  // nullopt stands for no value and leads to mpast_ParameterMissing. The object's ID in the
  // answer, "42.5", shows that the evaluated object reaches the query.
  std::optional<std::string> LayerQueryMacroValue(IMacroObject& AObject, TGClass_Record& /*ARecord*/,
                                                  std::string_view AKey) const override {
    if (AKey != "KEY") return std::nullopt;
    return std::to_string(AObject.MacroObject_GetObjectID()) + ".5";
  }
};

TEST_F(MacroParserObjectTest, LayerQueryValuesThroughTheRegisteredEvaluation) {
  struct TCase {
    const char* Macro;
    std::string Expected;
    TMacroParameterState State;
  };
  const std::vector<TCase> registered = {
      {"§T>$%VLQ=KEY$", "42.5", mpast_RecordValue},
      {"§T>$%VLQ=OTHER$", "", mpast_ParameterMissing},
      {"§T>$%VLQ$", "", mpast_ParameterMissing},
  };
  auto neutral = RegisterLayerQueryMacro(std::make_unique<TStandInLayerQueryMacro>());
  for (const TCase& c : registered) {
    EXPECT_EQ(Evaluate(c.Macro), c.Expected) << c.Macro;
    EXPECT_EQ(State(), c.State) << c.Macro;
  }
  // Registering nullptr takes the query out again: the key that gave "42.5" before is now missing,
  // as the table function test expects it.
  RegisterLayerQueryMacro(nullptr);
  EXPECT_EQ(Evaluate("§T>$%VLQ=KEY$"), "");
  EXPECT_EQ(State(), mpast_ParameterMissing);
}

// The value is interpolated between the neighbouring points: at depth 2, halfway between 10 and
// 20, it is 15. "@AREA" sums the area under the line from the first point: down to 1 it is (10 +
// 15) / 2 = 12.5, down to 2 it is 30. Outside the profile, beside an empty value or without a
// depth there is no result.
TEST_F(MacroParserObjectTest, DesignProfileValuesAtTheRecordsDepth) {
  struct TCase {
    std::vector<std::pair<const char*, const char*>> Points;
    const char* Macro;
    const char* Depth;
    std::string Expected;
  };
  const char* value = "§T>$%DP_PH:SEQ$";
  const char* area = "§T>$%DP_PH:SEQ@AREA$";
  const std::vector<TCase> cases = {
      {{{"1", "10"}, {"3", "20"}}, value, "2", "15"},
      {{{"1", "10"}, {"3", "20"}}, value, "4", ""},
      {{{"1", "10"}, {"3", "20"}}, value, "0.5", ""},
      {{{"1", "10"}, {"3", "20"}}, value, "3", "20"},
      {{{"1", "10"}, {"3", ""}}, value, "2", ""},  // a neighbour without value
      {{{"1", "7"}, {"3", "7"}}, value, "2", "7"},
      {{{"0", "10"}, {"2", "20"}}, area, "1", "12.5"},
      {{{"0", "10"}, {"2", "20"}}, area, "2", "30"},
      {{{"0", "10"}, {"2", "20"}}, area, "3", ""},
      {{{"1", "10"}, {"3", "20"}}, value, "", ""},  // the record has no depth
  };
  for (const TCase& c : cases) {
    SetProfile(c.Points);
    EXPECT_EQ(Evaluate(c.Macro, c.Depth), c.Expected) << c.Macro << " at " << c.Depth;
  }
}

TEST_F(MacroParserObjectTest, ObjectTableNamesAndGISFunctions) {
  // A table the object type does not know makes the parameter missing; no "." leaves it alone.
  Evaluate("§T>$NOSUCH.FIELD$");
  EXPECT_EQ(Reference("NOSUCH.FIELD").ParameterType, mpaty_VarnikObject);
  EXPECT_EQ(State(), mpast_ParameterMissing);
  Evaluate("§T>$NODOT$");
  EXPECT_EQ(Reference("NODOT").ParameterType, mpaty_undefined);
  // Without a configured service the transformation fails: no 0 and no "nan" is written.
  Table->GetFieldDefs()->AddField("RW", "N", 12, 2);
  Table->GetFieldDefs()->AddField("HW", "N", 12, 2);
  Table->GetFieldDefs()->AddField("EPSG", "N", 6, 0);
  Table->GetRecord(0)->SetValue(8, "3500000");
  Table->GetRecord(0)->SetValue(9, "5600000");
  Table->GetRecord(0)->SetValue(10, "31467");
  // Without a database the object has no GIS settings to read.
  for (const char* method : {"TransformCoordDABO", "GetPointValue"}) {
    const std::string macro =
        std::string("§T>$EGIS(Method=") + method + " X=RW Y=HW EPSG=EPSG DestEPSG=25832 Result=X)$";
    EXPECT_EQ(Evaluate(macro), "") << method;
    EXPECT_EQ(State(), mpast_ParameterMissing) << method;
  }
  // A target code that is not a number raises an exception with both methods, while the cases
  // above only mark the parameter as missing.
  for (const char* method : {"TransformCoordDABO", "TransformCoord"}) {
    const std::string macro = std::string("§T>$EGIS(Method=") + method + " X=RW Y=HW EPSG=EPSG DestEPSG=abc Result=X)$";
    EXPECT_THROW(Evaluate(macro), std::exception) << method;
  }
}

TEST_F(MacroParserObjectTest, TransformCoordConvertsTheRecordsPointLocally) {
  Table->GetFieldDefs()->AddField("RW", "N", 12, 2);
  Table->GetFieldDefs()->AddField("HW", "N", 12, 2);
  Table->GetFieldDefs()->AddField("EPSG", "N", 6, 0);
  Table->GetFieldDefs()->AddField("NOTE", "C", 20, 0);
  Table->GetRecord(0)->SetValue(8, "3500000");
  Table->GetRecord(0)->SetValue(9, "5600000");
  Table->GetRecord(0)->SetValue(10, "31467");
  double x = 0, y = 0;
  // The expected point comes from the conversion function itself, so the test covers the way
  // there, the reading of the fields, the codes and the choice of "X" or "Y", and not the geodesy.
  ASSERT_TRUE(CoordConvert2DByEPSG(31467, 25832, 3500000, 5600000, x, y));
  struct TCase {
    std::string Arguments;
    double Expected;  // NaN: the empty result
  };
  const std::vector<TCase> cases = {
      {"X=RW Y=HW EPSG=EPSG DestEPSG=25832 Result=X", x},
      {"X=RW Y=HW EPSG=EPSG DestEPSG=25832 Result=y", y},
      {"X=RW Y=HW EPSG=EPSG DestEPSG=31467 Result=X", 3500000},
      {"X=RW Y=HW EPSG=EPSG DestEPSG=99999 Result=X", NAN},  // unknown code
      {"X=RW Y=HW EPSG=EPSG DestEPSG=25832 Result=Z", NAN},
      {"X=RW Y=HW EPSG=NOTE DestEPSG=25832 Result=X", NAN},  // the code field holds no number
      {"X=RW Y=NOSUCH EPSG=EPSG DestEPSG=25832 Result=X", NAN},
  };
  for (const TCase& c : cases) {
    const std::string value = Evaluate("§T>$EGIS(Method=TransformCoord " + c.Arguments + ")$");
    // NaN equals nothing, itself included, so isnan is needed to pick the rows that expect no
    // value.
    if (std::isnan(c.Expected)) {
      EXPECT_EQ(value, "") << c.Arguments;
      EXPECT_EQ(State(), mpast_ParameterMissing) << c.Arguments;
    } else {
      // A fatal check, since std::stod raises an exception on an empty text.
      ASSERT_FALSE(value.empty()) << c.Arguments;
      EXPECT_NEAR(std::stod(value), c.Expected, 0.001) << c.Arguments;
    }
  }
}

// A GIS layer of fixed answers: sheet "4711" (or "0" west of 3,000 km) and height "12.5".
class TFixedGISLayer final : public IVarnikEGISLayer {
 public:
  // Knows just BLATT and HEIGHT; any other name has no value, which matters for the rows that ask
  // for "NR".
  std::optional<std::string> FieldValueAtPoint(double X, double, std::int32_t, std::string_view FieldName) override {
    if (FieldName == "BLATT") return X < 3000000 ? "0" : "4711";
    if (FieldName == "HEIGHT") return "12.5";
    return std::nullopt;
  }
};

class TFixedGISLayerFactory final : public IVarnikEGISLayerFactory {
 public:
  std::unique_ptr<IVarnikEGISLayer> OpenEGISLayer(std::string_view, TEGISFileOrigin Origin) const override {
    ++Opened;
    LastOrigin = Origin;
    return std::make_unique<TFixedGISLayer>();
  }
  mutable int Opened = 0;
  // Starts as Stored, so the test's check for Configured passes only when a call of OpenEGISLayer
  // set it.
  mutable TEGISFileOrigin LastOrigin = TEGISFileOrigin::Stored;
};

class MacroParserGISTest : public MacroParserObjectTest {
 protected:
  MacroParserGISTest() {
    Root = std::filesystem::temp_directory_path() / ("macro-gis-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Root / "data");
    std::filesystem::create_directories(Root / "gis");
    std::ofstream(Root / "data" / "VARNIK.INI") << "";
    std::ofstream(Root / "gis" / "sheets.shp") << "shape";
    StartVarnikConfig((Root / "data").string());
    auto factory = std::make_unique<TFixedGISLayerFactory>();
    // The plain pointer is taken before the factory is moved away; it stays usable until the
    // destructor puts the former factory back.
    Factory = factory.get();
    FormerFactory = EGISLayerFactory().Replace(std::move(factory));
    // These become the fields 8 to 11, the numbers SetPoint uses.
    for (const auto& [name, kind] : {std::pair{"RW", "N"}, {"HW", "N"}, {"EPSG", "N"}, {"TK25", "C"}})
      Table->GetFieldDefs()->AddField(name, kind, 12, 0);
    Object.HasDatabase = true;
    // The administrator's files lie outside the program-data folder.
    Object.DatabaseSettings.Add("GISTK25=" + (Root / "gis" / "sheets.shp").string());
    // This setting names the field to read and wins over the macro's FIELDNAME: a macro asking for
    // "NR" still gets BLATT's "4711".
    Object.DatabaseSettings.Add("GISTK25FIELD=BLATT");
    // The file is never created, so this source leads to the missing-file message.
    Object.DatabaseSettings.Add("GISGONE=" + (Root / "gis" / "gone.shp").string());
  }
  // Undoes the global changes, factory and configuration, before the files they refer to are
  // deleted.
  ~MacroParserGISTest() override {
    EGISLayerFactory().Replace(std::move(FormerFactory));
    StopVarnikConfig();
    std::filesystem::remove_all(Root);
  }
  void SetPoint(const std::string& x, const std::string& y, const std::string& tk25) {
    TGClass_Record& record = *Table->GetRecord(0);
    record.SetValue(8, x);
    record.SetValue(9, y);
    record.SetValue(10, "31467");
    record.SetValue(11, tk25);
  }
  // Both switches are written each time, because the configuration is shared by all rows of a
  // test.
  static void SetSwitches(bool borePointMaps, bool lgrbFormulas) {
    VarnikConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(kBorePointMapSwitch, borePointMaps);
    VarnikConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(kLGRBFormulasSwitch, lgrbFormulas);
  }

  std::filesystem::path Root;
  TFixedGISLayerFactory* Factory = nullptr;
  std::unique_ptr<IVarnikEGISLayerFactory> FormerFactory;
};

TEST_F(MacroParserGISTest, GetPointValueReadsTheConfiguredFileAtTheRecordsPoint) {
  const std::string sheets = (Root / "gis" / "sheets.shp").string();
  const std::string gone = (Root / "gis" / "gone.shp").string();
  // The object's message: its ID and arguments (this test binary carries no message texts).
  struct TMessage {
    std::uint16_t ID = 0;
    std::vector<std::string> Args;
    std::vector<std::string> Texts() const {
      if (ID == 0) return {};
      const std::vector<FormatArg> args(Args.begin(), Args.end());
      return {GetResourceTextFmt(ID, std::span<const FormatArg>(args))};
    }
  };
  struct TCase {
    std::string Arguments;
    bool BorePointMaps, LGRBFormulas;
    std::string X, TK25;  // the record's easting and own sheet
    std::string Expected;
    TMessage Message;
  };
  const std::string point = "Method=GetPointValue X=RW Y=HW EPSG=EPSG ";
  const TMessage corrected{kMsgFieldCorrected, {"TK25", "1234", "4711"}};
  // With either switch on, a TK25 that differs from the file's sheet is replaced, and the object
  // gets a message with the old and the new value, 1234 and 4711. A sheet "0" from the file counts
  // as none. With easting 0 the record keeps its own sheet. With both switches off the file's
  // value is taken without a message.
  const std::vector<TCase> cases = {
      {point + "Source=GISTK25 FIELDNAME=NR", false, false, "3500000", "", "4711", {}},
      {point + "RequiredFile=" + sheets + " FIELDNAME=HEIGHT", false, false, "3500000", "", "12.5", {}},
      {point + "Source=GISGONE FIELDNAME=NR", false, false, "3500000", "", "", {kMsgFileDoesNotExist, {gone}}},
      {"Method=GetPointValue X=RW Y=NOSUCH EPSG=EPSG Source=GISTK25", false, false, "3500000", "", "",
       {kMsgFieldNotPresent, {"NOSUCH"}}},
      // The map-sheet rule of the two customers who keep a "TK25" field.
      {point + "Source=GISTK25 FIELDNAME=TK25", true, false, "3500000", "1234", "4711", corrected},
      {point + "Source=GISTK25 FIELDNAME=TK25", false, true, "3500000", "1234", "4711", corrected},
      {point + "Source=GISTK25 FIELDNAME=TK25", true, true, "3500000", "4711", "4711", {}},
      {point + "Source=GISTK25 FIELDNAME=TK25", true, false, "2500000", "1234", "",  // the file's "0": none
       {kMsgFieldCorrected, {"TK25", "1234", ""}}},
      {point + "Source=GISTK25 FIELDNAME=TK25", true, false, "0", "1234", "1234", {}},  // no point: its own
      {point + "Source=GISTK25 FIELDNAME=TK25", false, false, "3500000", "1234", "4711", {}},  // both off
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments + " switches " + std::to_string(c.BorePointMaps) + std::to_string(c.LGRBFormulas));
    SetSwitches(c.BorePointMaps, c.LGRBFormulas);
    SetPoint(c.X, "5600000", c.TK25);
    Object.Messages.clear();
    EXPECT_EQ(Evaluate("§T>$EGIS(" + c.Arguments + ")$"), c.Expected);
    EXPECT_EQ(Object.Messages, c.Message.Texts());
  }
  // One layer for every formula of the run, opened where the administrator put it.
  EXPECT_EQ(Factory->Opened, 1);
  EXPECT_EQ(Factory->LastOrigin, TEGISFileOrigin::Configured);
}

TEST_F(MacroParserGISTest, TheEPSGValidationsAnswerOneOrZero) {
  double longitude = 0, latitude = 0;
  // A conversion that does not work would otherwise show up below as a wrong "0".
  ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, 3500000, 5600000, longitude, latitude));
  struct TCase {
    std::string X, Y;
    std::string Bounding, Polygon;
  };
  const std::vector<TCase> cases = {
      {"3500000", "5600000", "1", "1"},
      {"3500000", "7000000", "0", "0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.X + " " + c.Y);
    SetPoint(c.X, c.Y, "");
    EXPECT_EQ(Evaluate("§T>$EGIS(Method=ValidateEPSGBounding X=RW Y=HW EPSG=EPSG)$"), c.Bounding);
    EXPECT_EQ(Evaluate("§T>$EGIS(Method=ValidateEPSGPolygon X=RW Y=HW EPSG=EPSG)$"), c.Polygon);
  }
  Object.Messages.clear();
  // A missing field is not a failed validation: the answer is empty, not "0", and the object gets
  // a message.
  EXPECT_EQ(Evaluate("§T>$EGIS(Method=ValidateEPSGPolygon X=NOSUCH Y=HW EPSG=EPSG)$"), "");
  EXPECT_EQ(Object.Messages, std::vector<std::string>{GetResourceTextFmt(kMsgFieldNotPresent, {"NOSUCH"})});
}

// The table type decides who translates: type 1 goes to the general data, type 5 to the record,
// seen from the first word of the answer. "$%OBJECTID$" keeps the type mpaty_TableFunction and its
// "42", although translation is on.
TEST_F(MacroParserObjectTest, TranslatedNamesTakeTheObjectsTranslationOfTheWholeToken) {
  struct TCase {
    const char* Macro;
    std::uint16_t TableType;
    std::string Expected;
    TMacroParameterType Type;
    TVarnikFieldType Kind;
  };
  const std::vector<TCase> cases = {
      // Decorations go to the object with the token and are not added again.
      {"§T>$[<]NAME[>]$", 5, "record A1 $[<]NAME[>]$", mpaty_VarnikObjectTranslate, varnft_Double},
      {"§T>$LAYERS(2).DEPTH$", 5, "record A1 $LAYERS(2).DEPTH$", mpaty_VarnikObjectTranslate, varnft_Double},
      {"§T>$NAME$", 1, "general $NAME$", mpaty_VarnikObjectTranslate, varnft_Date},
      // The object functions are resolved before anything is handed to the translation.
      {"§T>$%OBJECTID$", 5, "42", mpaty_TableFunction, varnft_Int},
  };
  for (const TCase& c : cases) {
    Table->GetTableStructure()->GetDescription()->SetTab_Type(c.TableType);
    EXPECT_EQ(Evaluate(c.Macro, "", true), c.Expected) << c.Macro;
    const TGClass_MacroParameter& reference = **Parser->ParameterReferences().begin();
    EXPECT_EQ(reference.ParameterType, c.Type) << c.Macro;
    ASSERT_NE(reference.ParameterDef, nullptr) << c.Macro;
    EXPECT_EQ(reference.ParameterDef->FieldTypeType(), c.Kind) << c.Macro;
  }
}

}  // namespace
}  // namespace varnik
