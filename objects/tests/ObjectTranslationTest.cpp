// Tests of the translation of object data: field macros, variables, calculations, alternatives,
// format functions, lists over tables and the generated layer descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/text/Utf8.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/documents/RtfText.h"
#include "objects/location/ObjectTranslation.h"
#include "objects/location/QueryLoadedObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Shows which translation type a coded field asked for, with separators a format strips.
class TNormTextCatalogue : public TNoDictionaryCatalogue {
 public:
  std::string TranslateContent(std::string_view content, std::string_view, std::int32_t, TWB_WhatText type,
                               TSVO_TransOpts, bool, std::int32_t) override {
    return (type == DIN ? "norm(" : "text(") + std::string(content) + "),x";
  }
};

class ObjectTranslationTest : public TGeneralDataObjectTest {
 protected:
  ObjectTranslationTest() : TGeneralDataObjectTest("ObjectTranslationTest") {
    RegisterFormelTreeEvaluator();
    FDefinitions = TranslationDefinitions();
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, kTestObjectType);
    FObject->GENDATA_SetFieldContent("LONGNAME", "O'Neil", true, false);
    FLayers = FObject->TABLES_FindDataStructure("LAYERS");
    FFirst = AddTestRecord(*FObject, "LAYERS", {{"DEPTH", "5"}, {"NAME", "Sand"}, {"CODE", "S1"}, {"SOIL", "G"}});
    FSecond = AddTestRecord(*FObject, "LAYERS", {{"DEPTH", "8"}, {"NAME", ""}, {"CODE", "C2"}});
    AddTestRecord(*FObject, "LAYERS", {{"DEPTH", "9"}, {"NAME", "Clay"}, {"CODE", "a{b}c"}});
  }
  ~ObjectTranslationTest() override {
    RegisterDictionaryCatalogue(std::move(FSavedCatalogue));
    UnregisterExpressionEvaluator();
  }

  static std::unique_ptr<TGClass_ObjectTypeDefinitions> TranslationDefinitions() {
    auto definitions = NewDefinitions();
    TGClass_ObjectType* type =
        AddType(*definitions, kTestObjectType, {"GEN1", "LAYERS", "NOLOC", "IBBSGRND", "Z1SRCLAS"});
    AddTable(*definitions, "GEN1", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "ZCOORDB"});
    TGClass_TableStructure* layers =
        AddTable(*definitions, "LAYERS", 2, {"LOCID", "DEPTH", "NAME", "CODE", "SOIL", "GDESC"});
    layers->GetFieldDefs()->FindFieldDef("SOIL")->SetField_Dic("SOILDIC");
    layers->GetFieldDefs()->FindFieldDef("GDESC")->SetField_Len(12);
    AddTable(*definitions, "NOLOC", 5, {"NAME"});
    AddTable(*definitions, "IBBSGRND", 2,
             {"DEPTH", "PARTTYPE", "DOMFRACT", "SECFRACT", "RDENSITY", "CONSIST", "CEMENT", "STRENGTH", "STRUCPROP",
              "COLOUR", "ADDCOMP", "GDESC"})
        ->GetFieldDefs()
        ->FindFieldDef("GDESC")
        ->SetField_Len(0);
    AddTable(*definitions, "Z1SRCLAS", 2, {"NAME", "CODE", "GDESC"});
    for (std::int32_t number : {33, 54, 62, 63, 75, 15})
      AddVar(*type, 1, "VAR" + std::to_string(number), std::to_string(number))
          ->SetDescriptor("VAR" + std::to_string(number));
    AddVar(*type, 5, "OTHERTYPE", "75")->SetDescriptor("OTHERTYPE");
    AddVar(*type, 13, "DESCMACRO", "$NAME$$[ (]CODE[)]$")->SetDescriptor("DESCMACRO");
    return definitions;
  }

  std::string Layer(std::string_view macro, TGClass_Record* record, TSVO_TransOpts options = {}) {
    return FObject->TRANSLATE_RecordData(macro, 0, "", record, FLayers, options);
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
  TGClass_TableStructure* FLayers = nullptr;
  TGClass_Record* FFirst = nullptr;
  TGClass_Record* FSecond = nullptr;
  std::unique_ptr<IDictionaryCatalogue> FSavedCatalogue =
      RegisterDictionaryCatalogue(std::make_unique<TNormTextCatalogue>());
};

TEST_F(ObjectTranslationTest, EdgeCasesOfTemplates) {
  const TSVO_TransOpts none;
  const TSVO_TransOpts braces{to_GKtoSymbol, to_SymboltoGK};
  const std::string padded = std::string(65536 - 4, '-') + "Sand";
  struct Case {
    const char* Macro;
    bool First;  // the first layer, else the second (empty NAME)
    TSVO_TransOpts Options;
    std::string Expected;
  } cases[] = {
      // Prefix of an empty field vanishes; after DEPTH the leading comma goes, the blank stays.
      {"[$[, ]NAME$]", false, none, "[]"},
      {"$NAME$$[, ]CODE$", true, none, "Sand, S1"},
      {"$DEPTH$$[, ]NAME$", true, none, "5 Sand"},
      {"$DEPTH$$[, ]NAME$$[, ]CODE$", false, none, "8 C2"},
      // Alternatives: first non-empty part, parts not trimmed; the first "}" closes.
      {"{$NAME$|$CODE$|none}", true, none, "Sand"},
      {"{$NAME$|$CODE$|none}", false, none, "C2"},
      {"{$NAME$|| x}", false, none, " x"},
      {"{$LAYERS(3).CODE$|x}", true, none, "a{bc|x}"},
      {"{$LAYERS(3).CODE$|x}", true, braces, "a{b}c"},
      {"{open", true, none, "{open"},
      // Calculations: "%CERR" and the rest untouched when no "]" follows.
      {"%calc[1+2] m", true, none, "3 m"},
      {"%CALC[1+2 $NAME$", true, none, "%CERR[1+2 Sand"},
      {"$NAME$", true, TSVO_TransOpts{to_WithOutCalc}, "Sand"},
      // Unresolved tokens stay; an unclosed "$" ends the pass.
      {"$UNKNOWN$ $NAME$", true, none, "$UNKNOWN$ Sand"},
      {"$UNKNOWN$ $NAME$", true, TSVO_TransOpts{to_IgnoreUnknownFields}, " Sand"},
      {"$NAME$ $NAME", true, none, "Sand $NAME"},
      {"$NAME$", false, TSVO_TransOpts{to_KeepEmptyFieldMacro}, "$NAME$"},
      // Braces from data are alternatives unless to_GKtoSymbol keeps them.
      {"$LAYERS(3).CODE$$NAME$", true, none, "abcSand"},
      // Format functions.
      {"$CODE@Copy(1,2)$", true, none, "S"},
      {"$NAME@Copy(2,4)$", true, none, "an"},
      {"$NAME@PadLeft(6,0)$", true, none, "00Sand"},
      {"$NAME@PadLeft(6)$", true, none, "  Sand"},
      {"$NAME@padleft(10000000,-)$", true, none, padded},
      {"$SOIL@RegEx(a,b)$", true, none, "normGx"},
      {"$SOIL$", true, none, "text(G),x"},
      // Counts, lists over all records, conditions with literals.
      {"$LAYERS.COUNT$", true, none, "3"},
      {"$NOLOC.COUNT$", true, none, "$NOLOC.COUNT$"},
      {"$LAYERS(*; ).NAME$", true, none, "Sand; Clay"},
      {"$LAYERS(~).NAME$", true, none, "Clay"},
      {"$%COND[#NAME#='Sand']'yes'$", true, none, "yes"},
      {"$%COND[#NAME#='Sand']'yes'$", false, none, ""},
      // Line breaks: "\" with to_UseChar13, line feeds always go.
      {"a\\b\nc", true, TSVO_TransOpts{to_UseChar13}, "a\rbc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Layer(c.Macro, c.First ? FFirst : FSecond, c.Options), c.Expected) << c.Macro;
    // The same template as RTF text gives the same text (line feeds are paragraphs there).
    if (std::string_view(c.Macro).find('\n') != std::string_view::npos) continue;
    const std::string rtf = RTFSetPlainText("{\\rtf1\\ansi\\uc1 }", c.Macro);
    EXPECT_EQ(RTFToPlainText(Layer(rtf, c.First ? FFirst : FSecond, c.Options | TSVO_TransOpts{to_AsRTF}), false),
              c.Expected)
        << "as RTF: " << c.Macro;
  }
  EXPECT_EQ(CharLength(Layer("$NAME@PadLeft(10000000,x)$", FFirst)), 65536);
}

TEST_F(ObjectTranslationTest, VariablesByNumber) {
  TLTO_CalculatedLocTypeVars values;
  values.SetValue(33, "4");
  values.SetLAYERInfo(1.5, 3.25, 100, 90, 2);
  const std::string invid = "PRJ0010012LOC001";
  struct Case {
    const char* Macro;
    TSVO_TransOpts Options;
    std::string Expected;
  } cases[] = {
      {"$%VAR33$", {}, "4"},
      {"$%VAR33@3$", {}, "6"},
      {"$%VAR54$", {}, invid},
      {"$%VAR62$", {}, "PRJ001"},
      {"$%VAR63$", {}, "12"},
      {"$[(]%VAR75[)]$", {}, "(BOHRUNG)"},
      {"$%VAR75$", TSVO_TransOpts{to_StringInApostroph}, "'BOHRUNG'"},
      {"$%VAR15$", {}, "1.50"},
      // A variable of another type, or a missing one, goes on as a field and stays.
      {"$%OTHERTYPE$", {}, "$%OTHERTYPE$"},
      {"$%MISSING$", {}, "$%MISSING$"},
  };
  for (const Case& c : cases) {
    TVarnikFieldType kind = varnft_Unknown;
    EXPECT_EQ(FObject->TRANSLATE_RecordData(c.Macro, 0, "", FFirst, FLayers, &values, kind, invid, c.Options),
              c.Expected)
        << c.Macro;
  }
  TVarnikFieldType kind = varnft_Unknown;
  FObject->TRANSLATE_RecordData("$%VAR15$", 0, "", FFirst, FLayers, &values, kind, invid, {});
  EXPECT_EQ(kind, varnft_Double);
  // Without a value list the entries are empty; without a predefined INVID the location's own.
  EXPECT_EQ(Layer("$[x]%VAR33$", FFirst), "");
  EXPECT_EQ(Layer("$%VAR62$", FFirst), FObject->INVID_GetLocationINVID().substr(0, 6));
}

TEST_F(ObjectTranslationTest, GeneralDataAndStandIns) {
  EXPECT_EQ(FObject->TRANSLATE_GeneralData("$LONGNAME$", 0, "", {}), "O'Neil");
  EXPECT_EQ(FObject->TRANSLATE_GeneralData("$LOCREGHD.LONGNAME$", 0, "", {}), "O'Neil");
  // A record's macro reaches the general data through the table name.
  EXPECT_EQ(Layer("$NAME$ $GEN1.LONGNAME$", FFirst), "Sand O'Neil");
  // The apostrophe is doubled, so a selection compares the whole name.
  const std::string literal = FObject->TRANSLATE_GeneralData("$LONGNAME$", 0, "", TSVO_TransOpts{to_StringInApostroph});
  EXPECT_EQ(literal, "'O''Neil'");
  EXPECT_FALSE(RecordMatchesSelection("$NAME$ = " + literal, FFirst, FLayers->GetFieldDefs()));
  EXPECT_TRUE(RecordMatchesSelection("$NAME$ <> " + literal, FFirst, FLayers->GetFieldDefs()));
  TGClass_Table* general = nullptr;
  TGClass_Record* generalRecord = FObject->GENDATA_FindRecord("GEN1", general);
  ASSERT_NE(generalRecord, nullptr);
  EXPECT_TRUE(RecordMatchesSelection("$LONGNAME$ = " + literal, generalRecord, general->GetFieldDefs()));
  EXPECT_EQ(FObject->RUNTIME_CalcSimpleMacros("<$LONGNAME$>"), "<O'Neil>");
  EXPECT_EQ(TQueryLoadedVarnikObject(*FObject).TranslateGeneralData("$LONGNAME$ $%VAR62$", "ABC123X"), "O'Neil ABC123");
}

// A value is data: a "%CALC" it holds reaches the text as written, in plain text and RTF, while a
// calculation of the template still reads the fields inside it.
TEST_F(ObjectTranslationTest, ValuesAreEncodedByTheCallersChoiceAndTheTemplateIsNot) {
  struct TCase {
    TMacroValueEncoding Encoding;
    const char* Expected;
  };
  for (const TCase& c : {TCase{TMacroValueEncoding::AsIs, "a'b=O'Neil & Sand"},
                         TCase{TMacroValueEncoding::URLQuery, "a'b=O%27Neil & Sand"},
                         TCase{TMacroValueEncoding::LinkTarget, "a'b=O%27Neil & Sand"}}) {
    const TMacroValueEncodingScope scope(c.Encoding);
    EXPECT_EQ(Layer("a'b=$GEN1.LONGNAME$ & $NAME$", FFirst), c.Expected) << int(c.Encoding);
    EXPECT_EQ(CurrentMacroValueEncoding(), c.Encoding);
  }
  // The scope ends with its block.
  EXPECT_EQ(CurrentMacroValueEncoding(), TMacroValueEncoding::AsIs);
  const TMacroValueEncodingScope scope(TMacroValueEncoding::URLQuery);
  EXPECT_EQ(Layer("$CODE$", FSecond), "C2");
  EXPECT_EQ(FObject->TRANSLATE_GeneralData("x $LONGNAME$", 0, "", {}), "x O%27Neil");
}

TEST_F(ObjectTranslationTest, ACalculationInAFieldValueIsNotEvaluated) {
  TGClass_Record* record = AddTestRecord(*FObject, "LAYERS", {{"DEPTH", "4"}, {"NAME", "%calc[1+1] and %CALC[2]"}});
  EXPECT_EQ(Layer("$NAME$", record), "%calc[1+1] and %CALC[2]");
  EXPECT_EQ(Layer("%CALC[$DEPTH$*2] $NAME$", record), "8 %calc[1+1] and %CALC[2]");
  EXPECT_EQ(Layer(R"({\rtf1 {\b $NAME$}})", record, TSVO_TransOpts{to_AsRTF}), R"({\rtf1 {\b %calc[1+1] and %CALC[2]}})");
}

TEST_F(ObjectTranslationTest, RichTextIsFilledInItsFormatting) {
  EXPECT_EQ(Layer("", FFirst, TSVO_TransOpts{to_AsRTF}), "");
  EXPECT_EQ(Layer(R"({\rtf1\ansi {\b $NAME$}, {\i $CODE$}\par})", FFirst, TSVO_TransOpts{to_AsRTF}),
            R"({\rtf1\ansi {\b Sand}, {\i S1}\par})");
  // With to_UseChar13 a "\" becomes a paragraph break.
  const std::string rtf = Layer(R"({\rtf1 {\b $NAME$\\x}})", FFirst, TSVO_TransOpts{to_AsRTF, to_UseChar13});
  EXPECT_EQ(rtf, R"({\rtf1 {\b Sand\par x}})");
  EXPECT_EQ(RTFToPlainText(rtf, false), "Sand\r\nx");
}

TEST_F(ObjectTranslationTest, GeneratedDescriptions) {
  const std::int32_t descField = FLayers->GetFieldDefs()->FindFieldIndex("GDESC");
  // Without text macros: the object type's variable of type 13; cut to 12 characters.
  FFirst->SetRecordState(trst_read);
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*FFirst, *FLayers, descField, -1), "Sand (S1)");
  EXPECT_EQ(FFirst->GetValue(descField), "Sand (S1)");
  EXPECT_EQ(FFirst->RecordState(), trst_update);
  FFirst->SetValue(FLayers->GetFieldDefs()->FindFieldIndex("NAME"), "Sandstein mit Kies");
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*FFirst, *FLayers, descField, -1), "Sandstein mi");
  // -1 stores nothing.
  FSecond->SetRecordState(trst_read);
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*FSecond, *FLayers, -1, -1), "");
  EXPECT_EQ(FSecond->RecordState(), trst_read);

  // Leading blanks and commas go; "Z1SRCLAS" starts with a capital.
  TGClass_TableStructure* classes = FObject->TABLES_FindDataStructure("Z1SRCLAS");
  TGClass_Record* cls = AddTestRecord(*FObject, "Z1SRCLAS", {{"NAME", " ,ton"}});
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*cls, *classes, 2, -1), "Ton");

  // "IBBSGRND" has its own fixed template; field length 0 means 4096.
  TGClass_TableStructure* ground = FObject->TABLES_FindDataStructure("IBBSGRND");
  TGClass_Record* row = AddTestRecord(*FObject, "IBBSGRND",
                                      {{"DEPTH", "2"}, {"PARTTYPE", "fine"}, {"DOMFRACT", "sand"}, {"SECFRACT", "silt"}});
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*row, *ground, 11, -1), "2 fine sand, silt");
}

TEST_F(ObjectTranslationTest, TextMacrosOfTheConfigurationComeFirst) {
  SetCustomerSwitch(kMapSeriesFormulasSwitch, false);
  StopVarnikConfig();
  PutFileText(Folder() / "Daten" / "VARNIK.INI",
              "[TextMacros]\nLAYERS_MainLayerDescription=main $NAME$\nSubLayerDescription=sub $CODE$\n");
  StartVarnikConfig((Folder() / "Daten").string());
  const std::int32_t descField = FLayers->GetFieldDefs()->FindFieldIndex("GDESC");
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*FFirst, *FLayers, descField, -1), "main Sand");
  EXPECT_EQ(FObject->TRANSLATE_GenerateDescription(*FFirst, *FLayers, descField, 3), "sub S1");
}

}  // namespace
}  // namespace varnik
