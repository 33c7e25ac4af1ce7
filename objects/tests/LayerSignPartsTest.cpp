// Sign parts and description texts of layer rows, on a dictionary and object types the tests
// build: percent formulas, brackets, the main separator, consistency symbols, sign levels, the
// rock-name fields, norm and special texts, regional texts and default macros; and their users:
// the petrographic heads of the record formulas and the layer-text variables of the translation.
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
#include "objects/VarnikObject.h"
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

}  // namespace
}  // namespace varnik
