// Sign parts and description texts of layer rows on a dictionary and object types the tests
// build: formulas, brackets, separators, numbers after codes, consistency symbols, sign levels,
// rock names, norm, special and regional texts, stratigraphy lines, default macros, languages;
// and their users: the petrographic heads of the record formulas and the translation's layer texts.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/LayerSignParts.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

constexpr std::uint8_t kLanguage = 1;

void ProvideLayerSignTestClasses() {
  ProvideVersionedDataTestClasses();
  ProvideCatalogueClasses();
}

struct TTestCode {
  const char* Code;
  const char* Long;
  const char* Norm;
  std::uint8_t Intensity;
  std::uint16_t Sign1;
  const char* Formula;
  std::uint8_t BarWide;
  std::uint8_t SymbolLogGroup;
  bool CommaSeparator;
};

// "PETRO": main components G, S, U, T, X, L (their formulas), a minor component UU, the
// consistency codes KA to KC; ";" is the main separator.
const TTestCode kCodes[] = {
    {"G", "Kies", "Kies", 10, 1, "", 100, 0, false},
    {"S", "Sand", "Sand", 10, 2, "10%-30%", 100, 0, true},
    {"U", "Schluff", "Schluff", 10, 3, "10%-x%", 100, 0, false},
    {"T", "Ton", "Ton", 10, 4, "10%-130%", 40, 0, false},
    {"X", "Grobboden", "Grobboden", 10, 5, "bbay_grobboden", 100, 0, false},
    {"L", "Liste", "Liste", 10, 6, "G=20, Q, S", 100, 0, false},
    {"UU", "schluffig", "schluffig", 5, 7, "", 100, 0, false},
    {"Z", "Zweitkies", "Kies", 10, 8, "", 100, 0, false},
    {"KA", "steif", "stf", 10, 0, "", 100, 1, false},
    {"KB", "weich", "wch", 10, 0, "", 100, 1, false},
    {"KC", "fest", "fst", 10, 0, "", 100, 1, false},
};

class LayerSignPartsTest : public TDefinitionsTest {
 protected:
  LayerSignPartsTest() : TDefinitionsTest("layersigns", &ProvideLayerSignTestClasses) {
    CreateSystemDictionaryRegistration();
    TStringList items;
    for (const TTestCode& code : kCodes) items.Add(std::string(code.Code) + "\t" + code.Long + "\t" + code.Norm);
    TGClass_Dictionary* dictionary =
        SystemDictionaryRegistration()->CreateInMemDic("TPETRO", "Petrographie", kLanguage, &items);
    dictionary->Description()->SetOption(TGClass_DictionaryDescription::TwoDelimitersBit, true);
    dictionary->Description()->SetDelimiters(";,()-");
    // Numbers after codes are split off only in a dictionary that keeps the list of its codes
    // ending in a digit: the parser splits a digit that no such code explains.
    dictionary->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    const char* percents[] = {"10", "30", "100"};
    for (int n = 1; n <= 3; ++n)
      dictionary->Params()->AddParam("$TRNUMB" + std::to_string(n))->SetDefaultContent(percents[n - 1]);
    dictionary->PARAMS_PrepareAllowedNumbers();
    for (const TTestCode& c : kCodes) {
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
      if (code == nullptr) throw std::logic_error(std::string("no test code ") + c.Code);
      code->SetSymbolLogGroup(c.SymbolLogGroup);
      code->SetCodeBaseOption(TGClass_DictionaryCode::TranslateOptionUseCommaSeparatorBit, c.CommaSeparator);
      TGClass_DictionaryCodeDef* def = code->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
      TGClass_DictionaryCodeSign* sign = def->Sign();
      sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Intensity);
      sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
      sign->SetPVString(TGClass_DictionaryCodeSign::PercentFormulaIdent, c.Formula);
      sign->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, c.BarWide);
      def->Graphic()->SetGraphicType(c.SymbolLogGroup != 0 ? 2 : 0);
      def->Graphic()->SetSymbolNumber(c.SymbolLogGroup != 0 ? static_cast<std::uint16_t>(c.Code[1] - 'A' + 1) : 0);
    }
    dictionary->Codes()->PrepareExtIntCodes();
    SystemDictionaryRegistration()->AddRegistrationItem("TPETRO", "Petrographie", ";,()-", 0, 0, "");
  }
  ~LayerSignPartsTest() override { FreeSystemDictionaryRegistration(); }

  // An object of AType whose layer table (ATable) has the named fields after the keys and
  // "DEPTH"; the named coded fields use "TPETRO" at sign level ALevel. The type has AVariables
  // (type, name, value).
  std::unique_ptr<TGClass_VarnikObject> NewObject(
      std::string_view AType, const std::vector<std::string>& AFields, const std::vector<std::string>& ACoded,
      std::uint8_t ALevel = 1, const char* ATable = "LAYERS",
      const std::vector<std::tuple<std::int32_t, std::string, std::string>>& AVariables = {}) {
    FDefinitions = NewDefinitions();
    TGClass_ObjectType* type = AddType(*FDefinitions, AType, {ATable});
    for (const auto& [varType, name, value] : AVariables) AddVar(*type, varType, name, value)->SetDescriptor(name);
    std::vector<std::string> fields = {"PRJ_ID", "LOCID", "DEPTH"};
    fields.insert(fields.end(), AFields.begin(), AFields.end());
    TGClass_TableStructure* layers = AddTable(*FDefinitions, ATable, 2, fields);
    for (const std::string& name : ACoded) {
      TGClass_FieldDef* field = layers->GetFieldDefs()->FindFieldDef(name);
      field->SetField_Dic("TPETRO");
      field->SetField_LongPlain("Lang " + name);
      field->SetOption(static_cast<std::uint8_t>(ALevel + 1), true);
    }
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, AType);
    return object;
  }

  // A row of the object's layer table with the values by field name.
  static TGClass_Record* Row(TGClass_VarnikObject& AObject,
                             const std::vector<std::pair<std::string, std::string>>& AValues,
                             std::string_view ATable = "LAYERS") {
    TGClass_Table* table = AObject.TABLES_TableNeeded(ATable);
    TGClass_Record* record = table->GetTableData()->AppendRecord(table->RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) record->SetValue(table->FindFieldIndex(field), value);
    return record;
  }

  static const TGClass_TableStructure& Layers(const TGClass_VarnikObject& AObject) {
    return *AObject.TABLES_FindDataStructure("LAYERS");
  }

  // "code:number:percent:width:start" of each part.
  static std::string Describe(const TWBO_GAnteile& AParts) {
    std::string text;
    for (const TWBO_GA& part : AParts.Anteile) {
      if (!text.empty()) text += ' ';
      text += part.SignCode + ":" + std::to_string(part.OriZahl) + ":" + std::to_string(part.SignProz) + ":" +
              std::to_string(part.RelWide) + ":" + std::to_string(part.RelStart);
    }
    return text;
  }

  std::string RecordParts(TGClass_VarnikObject& AObject, const std::vector<std::pair<std::string, std::string>>& AValues,
                          std::uint8_t AWhatSignUse, TConsistencyRefs* ARefs = nullptr) {
    TWBO_GAnteile parts;
    TConsistencyRefs refs{};
    AObject.LAYERS_CalulateRecordSignParts(*Row(AObject, AValues), Layers(AObject), kLanguage, kLanguage,
                                           AWhatSignUse, parts, ARefs != nullptr ? *ARefs : refs);
    return Describe(parts);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(LayerSignPartsTest, FormulasBracketsAndTheMainSeparator) {
  auto object = NewObject("BOHRUNG", {"PETRO", "GRBMIN", "GRBMAX"}, {"PETRO"});
  struct TCase {
    const char* Petro;
    const char* GrbMin;
    const char* GrbMax;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      // Without a number the intensity is the number: 10 to 25 give ten times it.
      {"G", "", "", "G:10:100:100:0"},
      {"S", "", "", "S:10:100:30:10"},
      {"U", "", "", "U:10:100:100:10"},
      {"T", "", "", "T:10:100:40:10"},
      // 32.5 goes to the even neighbour; beyond 100 or without bounds no part.
      {"X", "20", "45", "X:10:100:32:0"},
      {"X", "20", "47", "X:10:100:34:0"},
      {"X", "150", "200", ""},
      {"X", "", "", ""},
      // The list's missing code Q adds nothing; G and S give their own signs in L's place.
      {"L", "", "", "L:10:100:20:0 L:10:100:100:0"},
      // Codes inside brackets give no parts.
      {"G(S,U),T", "", "", "G:10:100:100:0 T:10:100:40:10"},
      // After the main separator only numbers up to 9: a main component without one (its
      // intensity 10) is left out there, before the separator it counts.
      {"S;G", "", "", "S:10:100:30:10"},
      {"G,S;U", "", "", "G:10:100:100:0 S:10:100:30:10"},
      // A number after a code gives its percentage: 10, 30 and 100 for 1 to 3. After the main
      // separator a part of 100 % or more is left out, before it the same part counts.
      {"G1", "", "", "G:1:10:100:0"},
      {"G;S2", "", "", "G:10:100:100:0 S:2:30:30:10"},
      {"G;S3", "", "", "G:10:100:100:0"},
      {"S3;G2", "", "", "S:3:100:30:10 G:2:30:100:0"},
      // 4 is outside the dictionary's numbers: "G4" stays one unknown code.
      {"G4", "", "", ""},
      {"", "", "", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RecordParts(*object, {{"PETRO", c.Petro}, {"GRBMIN", c.GrbMin}, {"GRBMAX", c.GrbMax}}, 1), c.Expected)
        << c.Petro;
}

TEST_F(LayerSignPartsTest, TwoConsistencySymbolsAtMost) {
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});
  TConsistencyRefs refs{};
  EXPECT_EQ(RecordParts(*object, {{"PETRO", "KA,G,KB,KC"}}, 1, &refs), "G:10:100:100:0");
  EXPECT_EQ(refs[0].DrawType, 2);
  EXPECT_EQ(refs[0].SymbolNr, 1);
  EXPECT_EQ(refs[0].LegendText, "steif");
  EXPECT_EQ(refs[1].SymbolNr, 2);
  EXPECT_EQ(refs[1].LegendText, "weich");
}

// A table's sign fields keep the walk of each value for the rows after it: every row gets what
// it gets alone, the consistency slots by what the row's earlier fields took, a grain-size
// formula by the row's own bounds.
TEST_F(LayerSignPartsTest, ATablesKeptWalksGiveEachRowWhatItGetsAlone) {
  auto object = NewObject("BOHRUNG", {"PETRO", "PETRO2", "GRBMIN", "GRBMAX"}, {"PETRO", "PETRO2"});
  const std::vector<std::vector<std::pair<std::string, std::string>>> rows = {
      {{"PETRO", "KA,G"}, {"PETRO2", "KB,S"}},
      {{"PETRO", "KA,G"}},
      {{"PETRO", "G"}, {"PETRO2", "KB,KC"}},
      {{"PETRO", "KA,G"}, {"PETRO2", "KC"}},
      {{"PETRO", "X"}, {"GRBMIN", "20"}, {"GRBMAX", "45"}},
      {{"PETRO", "X"}, {"GRBMIN", "20"}, {"GRBMAX", "47"}},
      {{"PETRO", "S3;G2"}, {"PETRO2", "KB,KC,KA"}},
      {{"PETRO", "S3;G2"}, {"PETRO2", "KB,S"}},
  };
  const auto describe = [](const TWBO_GAnteile& AParts, const TConsistencyRefs& ARefs) {
    std::string text = Describe(AParts);
    for (const TConsistencyRef& ref : ARefs)
      text += " | " + std::to_string(ref.DrawType) + ":" + std::to_string(ref.SymbolNr) + ":" + ref.LegendText;
    return text;
  };
  std::vector<TGClass_Record*> records;
  for (const auto& row : rows) records.push_back(Row(*object, row));
  for (const std::uint8_t level : {std::uint8_t{0}, std::uint8_t{1}}) {
    const TLayerSignFields fields(*object, Layers(*object), level);
    std::vector<std::string> kept;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < records.size(); ++i) {
        TWBO_GAnteile parts, alone;
        TConsistencyRefs refs{}, aloneRefs{};
        fields.CalculateRecordSignParts(*records[i], kLanguage, kLanguage, parts, refs);
        object->LAYERS_CalulateRecordSignParts(*records[i], Layers(*object), kLanguage, kLanguage, level, alone,
                                               aloneRefs);
        EXPECT_EQ(describe(parts, refs), describe(alone, aloneRefs)) << int{level} << ", row " << i;
        if (pass == 0) kept.push_back(describe(parts, refs));
      }
    }
    EXPECT_EQ(kept[3], "G:10:100:100:0 | 2:1:steif | 2:3:fest") << int{level};
    EXPECT_NE(kept[4], kept[5]) << int{level};
  }
}

// A field of a SEP3 dictionary goes through the code tree: its main codes, the codes of their
// attribute groups, and the consistency codes among them.
TEST_F(LayerSignPartsTest, SEP3FieldsThroughTheCodeTree) {
  TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor("TPETRO");
  ASSERT_NE(dictionary, nullptr);
  dictionary->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
  dictionary->Description()->SetDelimiters("(),-+");
  const auto addCode = [&](const char* text, const char* longText, std::uint8_t kind, std::uint32_t backColor) {
    TGClass_DictionaryCode* code = dictionary->Codes()->CODE_Add(text, longText, "");
    code->SetSymbolLogGroup(kind);
    code->CodeTypes()->Types()->AddID(1);
    TGClass_DictionaryCodeDef* def = code->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
    def->SetLong(longText);
    def->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 10);
    def->Sign()->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, backColor);
    def->Graphic()->SetGraphicType(kind != 0 ? 2 : 0);
    def->Graphic()->SetSymbolNumber(kind != 0 ? 4 : 0);
  };
  addCode("fS", "Feinsand", 0, 0x00E0C080);
  addCode("mS", "Mittelsand", 0, 0x00D0B070);
  addCode("stf", "steif", 1, 0);
  // A code without a number translation type takes no quantity: "mS2" would stay one code.
  dictionary->Codes()->SEARCH_SearchCode("mS", false)->SetTranslateNumberType(dctnu_Anteil1);
  dictionary->Codes()->PrepareRuntimes();
  dictionary->Codes()->PrepareExtIntCodes();
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});

  TWBO_GAnteile parts;
  TConsistencyRefs refs{};
  object->LAYERS_CalulateRecordSignParts(*Row(*object, {{"PETRO", "fS,mS2"}}), Layers(*object), kLanguage, kLanguage,
                                         1, parts, refs);
  EXPECT_EQ(Describe(parts), "fS:10:100:100:0 mS:2:30:100:0");
  ASSERT_EQ(parts.Anteile.size(), 2u);
  EXPECT_EQ(parts.Anteile[0].BackC, 0x00E0C080u);
  EXPECT_EQ(parts.Anteile[0].SignLong, "Feinsand");
  EXPECT_EQ(refs[0].DrawType, 0);

  EXPECT_EQ(RecordParts(*object, {{"PETRO", "fS,mS2(stf)"}}, 1, &refs), "fS:10:100:100:0 mS:2:30:100:0");
  EXPECT_EQ(refs[0].DrawType, 2);
  EXPECT_EQ(refs[0].SymbolNr, 4);
  EXPECT_EQ(refs[0].LegendText, "steif");
  EXPECT_EQ(refs[1].DrawType, 0);
}

TEST_F(LayerSignPartsTest, SignLevelsAndFieldNames) {
  auto object = NewObject("BOHRUNG", {"PETRO", "NEBEN"}, {"PETRO", "NEBEN"}, 2);
  // No level-1 field: level 0 falls back on level 2; level 1 alone gives nothing.
  EXPECT_EQ(RecordParts(*object, {{"PETRO", "G"}, {"NEBEN", "S"}}, 0), "G:10:100:100:0 S:10:100:30:10");
  EXPECT_EQ(RecordParts(*object, {{"PETRO", "G"}, {"NEBEN", "S"}}, 1), "");
  EXPECT_EQ(RecordParts(*object, {{"PETRO", "G"}, {"NEBEN", "S"}}, 2), "G:10:100:100:0 S:10:100:30:10");
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames("LAYERS", 2), "Lang PETRO\rLang NEBEN");
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames("LAYERS", 1), "");
  EXPECT_EQ(object->LAYERS_GetSignLevelFieldNames("MISSING", 0), "");
}

TEST_F(LayerSignPartsTest, RockNamesOfTheLargestOfNinePercentFields) {
  std::vector<std::string> fields;
  std::vector<std::string> coded;
  for (int i = 1; i <= 10; ++i) {
    fields.push_back("PERCENT" + std::to_string(i));
    fields.push_back("ROCKNAME" + std::to_string(i));
    coded.push_back("ROCKNAME" + std::to_string(i));
  }
  auto object = NewObject("BMLLOCAT", fields, coded);
  struct TCase {
    std::vector<std::pair<std::string, std::string>> Values;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {{{"PERCENT1", "20"}, {"ROCKNAME1", "G"}, {"PERCENT2", "60"}, {"ROCKNAME2", "S"}}, "S:10:100:30:10"},
      // A tie goes to the lower number; the tenth field takes no part.
      {{{"PERCENT3", "50"}, {"ROCKNAME3", "U"}, {"PERCENT4", "50"}, {"ROCKNAME4", "T"}}, "U:10:100:100:10"},
      {{{"PERCENT9", "5"}, {"ROCKNAME9", "T"}, {"PERCENT10", "90"}, {"ROCKNAME10", "G"}}, "T:10:100:40:10"},
      // No percent above 0: nothing, not even the other sign fields.
      {{{"PERCENT1", "0"}, {"ROCKNAME1", "G"}}, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(RecordParts(*object, c.Values, 1), c.Expected) << c.Expected;
  // Other levels read every sign field as usual.
  EXPECT_EQ(RecordParts(*object, {{"ROCKNAME1", "G"}}, 2), "");
}

TEST_F(LayerSignPartsTest, NormTexts) {
  auto object = NewObject("BOHRUNG", {"PETRO", "NEBEN"}, {"PETRO", "NEBEN"});
  struct TCase {
    const char* Petro;
    const char* Neben;
    bool MainOnly;
    bool LongText;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      // G has no comma separator: the next main component follows with "+"; a minor one with ",".
      {"G,U,UU", "", false, false, "Kies+Schluff, schluffig"},
      // S has it: "," before the next main component.
      {"S,G", "", false, false, "Sand, Kies"},
      {"G,U,UU", "", true, false, "Kies+Schluff"},
      // The same norm word from two fields once.
      {"G", "Z", false, false, "Kies"},
      {"G", "Z", false, true, "Kies+Zweitkies"},
  };
  for (const TCase& c : cases) {
    const TGClass_Record* row = Row(*object, {{"PETRO", c.Petro}, {"NEBEN", c.Neben}});
    EXPECT_EQ(object->LAYERS_CalculateRecordNormText(*row, Layers(*object), kLanguage, 1, c.MainOnly, c.LongText),
              c.Expected)
        << c.Petro << " " << c.Neben;
  }
}

TEST_F(LayerSignPartsTest, SpecialTextsOfOneCodeGroup) {
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});
  TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor("TPETRO");
  for (const char* code : {"G", "S", "UU"}) dictionary->Codes()->SEARCH_SearchCode(code, false)->SetCodeGroupOptions(1u << 3);
  const TGClass_Record* row = Row(*object, {{"PETRO", "G-S,U,UU"}});
  struct TCase {
    TWB_WhatText Kind;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {SEP, "G-S,UU"}, {DIN, "Kies-Sand,schluffig"}, {Klartext, "Kies-Sand,schluffig"}, {UserDef, ""}};
  for (const TCase& c : cases)
    EXPECT_EQ(object->LAYERS_CalculateRecordSpecialText(*row, Layers(*object), kLanguage, 3, c.Kind), c.Expected)
        << static_cast<int>(c.Kind);
  EXPECT_EQ(object->LAYERS_CalculateRecordSpecialText(*row, Layers(*object), kLanguage, 4, SEP), "");
}

TEST_F(LayerSignPartsTest, DefaultMacros) {
  auto object = NewObject("BOHRUNG", {"PETRO", "REMARK", "VARNIKGUID"}, {"PETRO"});
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("LAYERS", "LAYERS", 0, DIN), "$DEPTH[ ]$$[ ]PETRO@R$$[, ]REMARK$");
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("LAYERS", "LAYERS", 0, SEP), "$DEPTH[ ]$$[ ]PETRO@C$$[, ]REMARK$");
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("LAYERS", "LAYERS", 0, Klartext), "$DEPTH[ ]$$[ ]PETRO@T$$[, ]REMARK$");
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("MISSING", "MISSING", 0, DIN), "");
}

TEST_F(LayerSignPartsTest, PetrographicHeadsTakeTheFirstThreeMainComponents) {
  auto object = NewObject("LGRBSTV2", {"PETRO", "PETH1", "PETH2", "PETH3", "STRAT", "STRATV", "STRATB"}, {"PETRO"}, 1,
                          "LGR2SVDA");
  TGClass_Table* table = object->TABLES_TableNeeded("LGR2SVDA");
  struct TCase {
    const char* Petro;
    std::vector<std::string> Heads;
    std::vector<std::string> Calculated;  // the fields that changed from "old"
  };
  const std::vector<TCase> cases = {
      {"G,S,U,T", {"G", "S", "U"}, {"PETH1", "PETH2", "PETH3"}},
      {"G", {"G", "", ""}, {"PETH1", "PETH2", "PETH3"}},
      // A minor component (intensity 5) and a consistency code are no heads.
      {"UU,S,KA,T", {"S", "T", ""}, {"PETH1", "PETH2", "PETH3"}},
      // Codes in brackets give no parts.
      {"G(S,U)", {"G", "", ""}, {"PETH1", "PETH2", "PETH3"}},
      {"", {"", "", ""}, {"PETH1", "PETH2", "PETH3"}},
  };
  for (const TCase& c : cases) {
    TGClass_Record* record = Row(*object, {{"PETRO", c.Petro}, {"PETH1", "old"}, {"PETH2", "old"}, {"PETH3", "old"}},
                                 "LGR2SVDA");
    auto calculated = TG_Varnik::CreateRoot<TGClass_IDList>();
    object->TABLES_CalculateHardCodedRecordFormulas(*table, *record, calculated.get(), {});
    std::vector<std::string> heads;
    for (const char* field : {"PETH1", "PETH2", "PETH3"}) heads.push_back(record->GetValue(table->FindFieldIndex(field)));
    EXPECT_EQ(heads, c.Heads) << c.Petro;
    std::vector<std::string> changed;
    for (std::int32_t i = 0; i < calculated->Count(); ++i)
      changed.push_back(table->GetFieldDefs()->FieldDef(static_cast<std::int32_t>(calculated->GetID(i)))->Field_Name());
    EXPECT_EQ(changed, c.Calculated) << c.Petro;
  }
  // A head that already holds its code is no change.
  TGClass_Record* same = Row(*object, {{"PETRO", "G"}, {"PETH1", "G"}}, "LGR2SVDA");
  auto calculated = TG_Varnik::CreateRoot<TGClass_IDList>();
  object->TABLES_CalculateHardCodedRecordFormulas(*table, *same, calculated.get(), {});
  EXPECT_EQ(calculated->Count(), 0);
}

TEST_F(LayerSignPartsTest, LayerTextVariablesOfTheTranslation) {
  auto object = NewObject("BOHRUNG", {"PETRO", "NEBEN"}, {"PETRO", "NEBEN"}, 1, "LAYERS",
                          {{1, "NORM", "1"}, {1, "MAIN", "79"}, {1, "DABO", "34"}, {2, "SPECIAL", "3"},
                           {2, "NOGROUP", "4"}, {2, "BEYOND", "33"}});
  TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor("TPETRO");
  for (const char* code : {"G", "S", "UU"}) dictionary->Codes()->SEARCH_SearchCode(code, false)->SetCodeGroupOptions(1u << 3);
  TGClass_TableStructure* layers = object->TABLES_FindDataStructure("LAYERS");
  TGClass_Record* mixed = Row(*object, {{"PETRO", "G,U,UU"}});
  TGClass_Record* twice = Row(*object, {{"PETRO", "G"}, {"NEBEN", "Z"}});
  TGClass_Record* grouped = Row(*object, {{"PETRO", "G-S,U,UU"}});
  struct TCase {
    const char* Macro;
    TGClass_Record* Record;
    TSVO_TransOpts Options;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"$%NORM$", mixed, {}, "Kies+Schluff, schluffig"},
      {"$%MAIN$", mixed, {}, "Kies+Schluff"},
      {"$[(]%NORM[)]$", mixed, {}, "(Kies+Schluff, schluffig)"},
      {"$%NORM$", mixed, TSVO_TransOpts{to_StringInApostroph}, "'Kies+Schluff, schluffig'"},
      // "T" asks for the long words: the same norm word of two codes is then two words.
      {"$%NORM$", twice, {}, "Kies"},
      {"$%NORM@T$", twice, {}, "Kies+Zweitkies"},
      // Special texts: the letter names the kind; a blank follows each separator.
      {"$%SPECIAL@C$", grouped, {}, "G-S, UU"},
      {"$%SPECIAL@r$", grouped, {}, "Kies-Sand, schluffig"},
      {"$%SPECIAL$", grouped, {}, "Kies-Sand, schluffig"},
      {"$[x]%NOGROUP$", grouped, {}, ""},
      {"$[x]%BEYOND$", grouped, {}, ""},
      // Only "DABOSCHV" has DABO texts; without a row no layer text at all.
      {"$[x]%DABO$", grouped, {}, ""},
      {"$[x]%NORM$", nullptr, {}, ""},
      {"$[x]%SPECIAL$", nullptr, {}, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(object->TRANSLATE_RecordData(c.Macro, kLanguage, "", c.Record, layers, c.Options), c.Expected)
        << c.Macro;
}

TEST_F(LayerSignPartsTest, DABOTextVariablesOfTheTranslation) {
  for (const char* descriptor : {"DANBS", "DANBSA"}) {
    TStringList items;
    if (std::string_view(descriptor) == "DANBS") items.Add("SA\tSand lang\tSand");
    SystemDictionaryRegistration()->CreateInMemDic(descriptor, descriptor, kLanguage, &items);
    SystemDictionaryRegistration()->AddRegistrationItem(descriptor, descriptor, ",", 0, 0, "");
  }
  std::vector<std::string> fields;
  for (int i = 3; i <= 32; ++i) fields.push_back("F" + std::to_string(i));
  auto object = NewObject("DABO", fields, {}, 1, "DABOSCHV", {{1, "SOILS", "34"}, {1, "FEATURES", "35"}});
  TGClass_TableStructure* layers = object->TABLES_FindDataStructure("DABOSCHV");
  // An amount that begins with a letter gives no number text; an unknown code is left out.
  TGClass_Record* row = Row(*object, {{"F10", "SA"}, {"F11", "a"}, {"F12", "XX"}, {"F14", "SA"}}, "DABOSCHV");
  EXPECT_EQ(object->TRANSLATE_RecordData("$%SOILS$", kLanguage, "", row, layers, {}), "Sand lang, Sand lang");
  EXPECT_EQ(object->TRANSLATE_RecordData("$[x]%FEATURES$", kLanguage, "", row, layers, {}), "");
}

// "DANBS"/"DAMERK" codes with their amount dictionaries "DANBSA"/"DAMERKA", registered in memory.
void AddDABODictionaries(std::initializer_list<const char*> ADescriptors) {
  for (const char* descriptor : ADescriptors) {
    TStringList items;
    for (const char* line : {"A\tAsche", "B\tBeton"}) items.Add(line);
    TGClass_Dictionary* dictionary =
        SystemDictionaryRegistration()->CreateInMemDic(descriptor, descriptor, kLanguage, &items);
    const char* amounts[][2] = {{"$TRCODE0", "ohne"}, {"$TRCODE2", "schwach"}, {"$TRCODE3", "mittel"},
                                {"$TRCODE4", "stark"}};
    for (const auto& [name, text] : amounts) dictionary->Params()->AddParam(name)->SetDefaultContent(text);
    SystemDictionaryRegistration()->AddRegistrationItem(descriptor, descriptor, ",", 0, 0, "");
  }
}

TEST_F(LayerSignPartsTest, DABOTextsOfCodesAndAmounts) {
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});
  AddDABODictionaries({"DANBS", "DANBSA", "DAMERK", "DAMERKA"});
  // Five code and amount pairs from field 10 (soil kinds, 34) or field 23 (any other).
  const auto pairs = [](std::int32_t AFirst, const std::vector<std::pair<std::string, std::string>>& APairs) {
    auto record = TG_Varnik::CreateRoot<TGClass_Record>();
    record->SetValue(AFirst + 11, "");
    for (std::size_t i = 0; i < APairs.size(); ++i) {
      record->SetValue(AFirst + 2 * static_cast<std::int32_t>(i), APairs[i].first);
      record->SetValue(AFirst + 2 * static_cast<std::int32_t>(i) + 1, APairs[i].second);
    }
    return record;
  };
  struct TCase {
    std::vector<std::pair<std::string, std::string>> Pairs;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      // Empty amount: class 3; "+" and "4" class 4, "-" and "2" class 2; a letter: no number text.
      {{{"A", ""}, {"B", "+"}}, "mittel Asche, stark Beton"},
      {{{"A", "-x"}, {"B", "4"}, {"A", "0"}}, "schwach Asche, stark Beton, ohne Asche"},
      {{{"A", "x"}}, "Asche"},
      // A digit without a translation writes the long text alone.
      {{{"B", "7"}}, "Beton"},
      // Codes are found case-sensitively; empty and unknown codes are passed over, separators too.
      {{{"a", ""}, {"", "+"}, {"NOPE", "2"}, {"B", ""}}, "mittel Beton"},
      {{{"A", "2"}, {"B", "3"}, {"A", "4"}, {"B", "-"}, {"A", "+"}},
       "schwach Asche, mittel Beton, stark Asche, schwach Beton, stark Asche"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*pairs(10, c.Pairs), "DABOSCHV", 34, kLanguage), c.Expected) << c.Expected;
    EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*pairs(23, c.Pairs), "daboschv", 1, kLanguage), c.Expected) << c.Expected;
  }
  // The soil kinds are not read from field 23, and only the table "DABOSCHV" has such texts.
  EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*pairs(23, {{"A", ""}}), "DABOSCHV", 34, kLanguage), "");
  EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*pairs(10, {{"A", ""}}), "LAYERS", 34, kLanguage), "");
}

TEST_F(LayerSignPartsTest, DABOTextsNeedBothDictionaries) {
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});
  AddDABODictionaries({"DANBS", "DAMERKA"});
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  for (std::int32_t first : {10, 23}) {
    record->SetValue(first, "A");
    record->SetValue(first + 11, "");
  }
  EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*record, "DABOSCHV", 34, kLanguage), "");
  EXPECT_EQ(object->LAYERS_CalcDABOTextDS(*record, "DABOSCHV", 1, kLanguage), "");
}

TEST_F(LayerSignPartsTest, RegionalStratigraphyLine) {
  auto object = NewObject("BOHRUNG", {"PETRO"}, {"PETRO"});
  struct TCase {
    const char* ChronoStrat;
    std::int32_t CodeCount;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"", 0, ""},
      {"qh", 1, "S\tqh,0\t"},
      // Parts are trimmed, empty ones dropped; the first two are listed, all counted.
      {" qh - qp -t", 3, "S\tqh,0\tqp,0\t"},
      {"-qh--qp-", 2, "S\tqh,0\tqp,0\t"},
      // Reversed ages are not checked.
      {"t-qh", 2, "S\tt,0\tqh,0\t"},
  };
  for (const TCase& c : cases) {
    std::int32_t codeCount = -1;
    bool alterOK = false;
    EXPECT_EQ(object->LAYERS_GetDABORegStratClassData(c.ChronoStrat, nullptr, codeCount, alterOK), c.Expected)
        << c.ChronoStrat;
    EXPECT_EQ(codeCount, c.CodeCount) << c.ChronoStrat;
    EXPECT_TRUE(alterOK) << c.ChronoStrat;
  }
}

class LayerDefaultMacroTest : public LayerSignPartsTest {
 protected:
  struct TVar {
    std::int32_t Type;
    const char* Descriptor;
    const char* Value;
    std::int16_t Language;
  };

  // Type "BOHRUNG" with the layer tables "LAYERS" (language 2) and "GSASCHS3", the data table
  // "DATA" and the given object-type variables.
  std::unique_ptr<TGClass_VarnikObject> NewTextObject(const std::vector<TVar>& AVars) {
    FDefinitions = NewDefinitions();
    TGClass_ObjectType* type = AddType(*FDefinitions, "BOHRUNG", {"LAYERS", "GSASCHS3", "DATA"});
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    layers->GetFieldDefs()->FindFieldDef("PETRO")->SetField_Dic("TPETRO");
    layers->GetDescription()->SetTab_Language(2);
    AddTable(*FDefinitions, "GSASCHS3", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    TGClass_TableStructure* data = AddTable(*FDefinitions, "DATA", 5, {"PRJ_ID", "LOCID", "NAME", "VARNIKGUID", "PETRO"});
    data->GetFieldDefs()->FindFieldDef("PETRO")->SetField_Dic("TPETRO");
    for (const TVar& v : AVars) {
      TGClass_ObjectTypeVar* var = AddVar(*type, v.Type, v.Descriptor, v.Value);
      var->SetDescriptor(v.Descriptor);
      var->SetVarLanguage(v.Language);
    }
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "BOHRUNG");
    return object;
  }
};

TEST_F(LayerDefaultMacroTest, FixedMacroOfGSASCHS3) {
  auto object = NewTextObject({{5, "GSASCHS3", "$OWN$", 0}});
  const std::string expected =
      "$DEPTHTO$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, ]FARBE$$[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, ]"
      "GRUPPE$\u00a7\\ -$[ von ]DEPTHFROM[m]$$[ bis ]DEPTHTO[m]$ $SART$  $STRAT[, ]$$PETRO$$[, ]GENESE$$[, ]FARBE$$"
      "[, ]ZUSATZ$$[, ]KALKGEH$$[, ]BESCHBG$$[, ]BESCHBV$$[, ]GRUPPE$\u00a7";
  // The fixed text wins over a variable of type 5, for plain and user texts alike.
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("GSASCHS3", "GSASCHS3", 0, Klartext), expected);
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("gsaschs3", "GSASCHS3", 0, UserDef), expected);
  EXPECT_EQ(object->LAYERS_GetDefaultMacro("GSASCHS3", "GSASCHS3", 0, SEP), "$DEPTH[ ]$$[ ]PETRO$");
}

TEST_F(LayerDefaultMacroTest, MacrosFromObjectTypeVariables) {
  struct TCase {
    std::vector<TVar> Vars;
    const char* Table;
    std::int32_t Language;
    TWB_WhatText Kind;
    const char* Expected;
  };
  const char* fieldMacroR = "$DEPTH[ ]$$[ ]PETRO@R$";
  const std::vector<TCase> cases = {
      // Type 6 for norm texts, 14 for codes, 5 for plain texts, each named after its table.
      {{{6, "LAYERS", "$NORM$", 0}, {14, "LAYERS", "$CODES$", 0}, {5, "LAYERS", "$PLAIN$", 0}},
       "LAYERS", 0, DIN, "$NORM$"},
      {{{6, "LAYERS", "$NORM$", 0}, {14, "LAYERS", "$CODES$", 0}, {5, "LAYERS", "$PLAIN$", 0}},
       "LAYERS", 0, SEP, "$CODES$"},
      {{{6, "LAYERS", "$NORM$", 0}, {14, "LAYERS", "$CODES$", 0}, {5, "LAYERS", "$PLAIN$", 0}},
       "LAYERS", 0, Klartext, "$PLAIN$"},
      // A variable of another table or another language does not count.
      {{{6, "OTHER", "$NORM$", 0}, {6, "LAYERS", "$NORM3$", 3}}, "LAYERS", 0, DIN, fieldMacroR},
      {{{6, "LAYERS", "$NORM3$", 3}}, "LAYERS", 3, DIN, "$NORM3$"},
      // The table's own language means no translation: the language-0 variable answers.
      {{{6, "LAYERS", "$NORM0$", 0}, {6, "LAYERS", "$NORM2$", 2}}, "LAYERS", 2, DIN, "$NORM0$"},
      // Without a norm variable a type-1 variable "1" puts itself behind the depth.
      {{{1, "DEPTHTEXT", "1", 0}}, "LAYERS", 0, DIN, "$DEPTH[ ]$$[ ]%DEPTHTEXT$"},
      {{{1, "DEPTHTEXT", "0", 0}}, "LAYERS", 0, DIN, fieldMacroR},
      {{{1, "DEPTHTEXT", "1", 0}}, "LAYERS", 0, SEP, "$DEPTH[ ]$$[ ]PETRO@C$"},
      // Other tables: fields from the third on, without "VARNIKGUID"; no norm text.
      {{{5, "DATA", "$PLAIN$", 0}}, "DATA", 0, Klartext, "$NAME$$[, ]PETRO@T$"},
      {{}, "DATA", 0, SEP, "$NAME$$[, ]PETRO@C$"},
      {{{6, "DATA", "$NORM$", 0}}, "DATA", 0, DIN, ""},
  };
  for (const TCase& c : cases) {
    auto object = NewTextObject(c.Vars);
    EXPECT_EQ(object->LAYERS_GetDefaultMacro(c.Table, c.Table, c.Language, c.Kind), c.Expected) << c.Expected;
  }
}

TEST_F(LayerDefaultMacroTest, LanguageOfATable) {
  auto object = NewTextObject({});
  EXPECT_EQ(object->TRC_GetDrvNumb("LAYERS"), 2);
  EXPECT_EQ(object->TRC_GetDrvNumb("GSASCHS3"), 0);
  // A missing table has the object's language.
  EXPECT_EQ(object->TRC_GetDrvNumb("MISSING"), static_cast<std::uint8_t>(object->GetLanguageID()));
}

}  // namespace
}  // namespace varnik
