// Layer texts of layer tables (plain and with components) and of a layer description: "§"
// segments, the sub-layer texts and their depths, the range, the sort, and record values that
// hold macro characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "drawings/logs/LayerTexts.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"

namespace varnik {
namespace {

// Written as its two UTF-8 bytes, so the value does not depend on the encoding the source file is
// read in.
const std::string kSection = "\xC2\xA7";  // U+00A7

// The macro with every "|" a section sign.
std::string Macro(std::string_view AText) {
  std::string macro;
  // Works byte by byte. The bytes of a multi-byte character are copied in order and so survive,
  // but a literal "|" cannot be part of a test macro.
  for (const char ch : AText) macro += ch == '|' ? kSection : std::string(1, ch);
  return macro;
}

class LayerTextsTest : public TLayerPicturesTest {
 protected:
  // Every test gets its own fixture, hence an object without rows. SCHICHT is a plain layer table,
  // KOMP one with components, where LAYERID groups the rows and LAYERCNTR 0 is the layer itself,
  // LISTE a table that is not a layer table, and UGL holds a layer description as class data.
  LayerTextsTest() : TLayerPicturesTest("layer-texts") {
    TGClass_ObjectType* type = AddType(*FDefinitions, "BOHRUNG", {"SCHICHT", "KOMP", "LISTE", "UGL"});
    for (const char* name : {"VAR15", "VAR16"}) AddVar(*type, 1, name, name + 3)->SetDescriptor(name);
    AddTable(*FDefinitions, "SCHICHT", 2, {"PRJ_ID", "LOCID", "DEPTH", "NAME", "REMARK"});
    AddTable(*FDefinitions, "KOMP", 2,
             {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "NAME", "REMARK"}, kWithComponents);
    AddTable(*FDefinitions, "LISTE", 11, {"PRJ_ID", "LOCID", "DEPTH", "NAME"});
    AddTable(*FDefinitions, "UGL", 2, {"PRJ_ID", "LOCID", "GCLASSDATA"}, kClassData);
    FObject = NewObject("BOHRUNG");
  }

  // The texts of ATable, "bottom=text" each.
  std::string Texts(std::string_view ATable, std::string_view AMacro, TSVO_SubLayerTexts* ASubs = nullptr,
                    bool AAuto = true, double AVon = 0, double ABis = 0, TSVO_TransOpts AOptions = {}) {
    TSVO_LayerTexts texts;
    LAYERS_CalculateMacro(*FObject, nullptr, ATable, 0, "", AVon, ABis, AAuto, AOptions, Macro(AMacro), 1.0, texts,
                          ASubs);
    std::string result;
    for (const TSVO_LayerText* text : texts) {
      if (!result.empty()) result += " | ";
      result += FloatToStrPoint(text->LG) + "=" + text->TheText;
    }
    return result;
  }

  // Each entry reads "top-bottom@depth/sort depth=text", so 2-4@3/2 covers 2 to 4, stands at 3 and
  // sorts by 2.
  static std::string SubTexts(const TSVO_SubLayerTexts& ASubs) {
    std::string result;
    for (const TSVO_SubLayerText* sub : ASubs) {
      if (!result.empty()) result += " | ";
      result += FloatToStrPoint(sub->HG) + "-" + FloatToStrPoint(sub->LG) + "@" + FloatToStrPoint(sub->BeiTiefe) +
                "/" + FloatToStrPoint(sub->SortTiefe) + "=" + sub->TheText;
    }
    return result;
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(LayerTextsTest, SegmentsOfATableWithoutComponents) {
  Row(*FObject, "SCHICHT", {{"DEPTH", "2"}, {"NAME", "A"}, {"REMARK", "r1"}});
  // The value deliberately looks like a macro. If it were expanded, the text of the second row
  // would show "B 2" in place of the characters stored here.
  Row(*FObject, "SCHICHT", {{"DEPTH", "5"}, {"NAME", "B"}, {"REMARK", "$NAME$ %CALC[1+1]"}});
  struct TCase {
    const char* Macro;
    const char* Expected;
  };
  // A segment's value is data: neither the "$NAME$" nor the "%CALC" it holds is read as a macro
  // of the row, inside a segment or outside.
  const TCase cases[] = {
      {"$NAME$ |<$REMARK$>| end", "2=A <r1> end | 5=B <$NAME$ %CALC[1+1]> end"},
      {"$NAME$ | open", "2=A \xC2\xA7 open | 5=B \xC2\xA7 open"},
      {"$NAME$||!", "2=A! | 5=B!"},
      {"|$REMARK$|", "2=r1 | 5=$NAME$ %CALC[1+1]"},
      {"$REMARK$", "2=r1 | 5=$NAME$ %CALC[1+1]"},
      {"|\xC3\xA4| %CALC[1+1]", "2=\xC3\xA4 2 | 5=\xC3\xA4 2"},
      {"|ZebuqSEG0Q|$NAME$|ZebuqSEG9Q|", "2=ZebuqSEG0QAZebuqSEG9Q | 5=ZebuqSEG0QBZebuqSEG9Q"},
  };
  // A lone section sign has no partner and stays in the text, while an empty pair vanishes:
  // "$NAME$||!" gives "A!". The "%CALC" written in the macro itself is still calculated to 2, so
  // only values are exempt. The ZebuqSEG texts must come back unchanged even though they stand
  // inside and next to segments.
  for (const TCase& c : cases) EXPECT_EQ(Texts("SCHICHT", c.Macro), c.Expected) << c.Macro;
  EXPECT_EQ(Texts("SCHICHT", "|$REMARK$|", nullptr, true, 0, 0, TSVO_TransOpts{to_WithOutCalc}),
            "2=r1 | 5=$NAME$ %CALC[1+1]");
}

TEST_F(LayerTextsTest, ComponentSegmentsInPlaceAndAsSubLayerTexts) {
  const auto row = [&](const char* ALayer, const char* ACounter, const char* AFrom, const char* ATo, const char* AName,
                       const char* ARemark) {
    Row(*FObject, "KOMP",
        {{"LAYERID", ALayer}, {"LAYERCNTR", ACounter}, {"DEPTHFROM", AFrom}, {"DEPTHTO", ATo}, {"NAME", AName},
         {"REMARK", ARemark}});
  };
  // The components of layer 1 cover the four depth combinations: both depths, none, only a bottom
  // and only a top. The second layer starts at 10, the bottom of the first.
  row("1", "0", "", "10", "M", "");
  row("1", "1", "2", "4", "both", "$NAME$ %CALC[1+1]");
  row("1", "2", "", "", "none", "");
  row("1", "3", "", "10", "to", "\r\r");
  row("1", "4", "5", "", "from", "");
  row("2", "0", "", "12", "N", "");
  row("2", "1", "", "11", "only", "");
  // The segment is evaluated once per component and the results are joined with nothing between
  // them. The blanks between the brackets come from the segment itself, which starts with one.
  EXPECT_EQ(Texts("KOMP", "$NAME$:| [$NAME$$REMARK$]|"),
            "10=M: [both$NAME$ %CALC[1+1]] [none] [to\r\r] [from] | 12=N: [only]");

  // The component's value is not read as a macro of the main row, with calculations or without.
  EXPECT_EQ(Texts("KOMP", "| $REMARK$|", nullptr, true, 0, 0, TSVO_TransOpts{to_WithOutCalc}),
            "10= $NAME$ %CALC[1+1]  \r\r  | 12= ");

  TSVO_SubLayerTexts subs;
  // With a list passed, the components leave the main text, so "M:" ends at the colon. Entries are
  // ordered by sort depth within their layer. A component without depths takes the layer's 0-10
  // and stands at 0, one with both stands in the middle (2 and 4 give 3), one with only a top
  // stands at it. A bottom of 10, equal to the layer's, gives 9.999, while 11 in the layer down to
  // 12 stays 11. Carriage returns at the start of a text are removed, one between two values is
  // kept.
  EXPECT_EQ(Texts("KOMP", "$NAME$:|$REMARK$\r$NAME$|", &subs), "10=M: | 12=N:");
  EXPECT_EQ(SubTexts(subs),
            "0-10@0/0=none | 2-4@3/2=$NAME$ %CALC[1+1]\rboth | 5-10@5/5=from | 0-10@9.999/9.999=to | "
            "10-11@11/11=only");
}

TEST_F(LayerTextsTest, OnlyCarriageReturnsMakeNoSubLayerText) {
  Row(*FObject, "KOMP", {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "10"}, {"NAME", "M"}});
  Row(*FObject, "KOMP", {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHTO", "10"}, {"REMARK", "\r\r"}});
  TSVO_SubLayerTexts subs;
  EXPECT_EQ(Texts("KOMP", "$NAME$|$REMARK$|", &subs), "10=M");
  // Nothing but carriage returns remains of this component, so it adds no entry instead of an
  // empty one. The main text is unaffected.
  EXPECT_EQ(subs.Count(), 0);
}

TEST_F(LayerTextsTest, RangeAndSort) {
  for (const char* depth : {"5", "2", "8"}) {
    Row(*FObject, "SCHICHT", {{"DEPTH", depth}, {"NAME", depth}});
    Row(*FObject, "LISTE", {{"DEPTH", depth}, {"NAME", depth}});
  }
  // A layer table keeps its row order; another table's texts are sorted by bottom.
  EXPECT_EQ(Texts("SCHICHT", "$NAME$"), "5=5 | 2=2 | 8=8");
  EXPECT_EQ(Texts("LISTE", "$NAME$"), "2=2 | 5=5 | 8=8");
  // An unknown table name gives an empty result, not an error.
  EXPECT_EQ(Texts("NOWHERE", "$NAME$"), "");
  // A new object drops the unsorted rows. The range checks need ascending depths, because a
  // layer's top is the bottom of the row before it.
  FObject = NewObject("BOHRUNG");
  for (const char* depth : {"2", "5", "8"}) Row(*FObject, "SCHICHT", {{"DEPTH", depth}, {"NAME", depth}});
  // The layers are 0-2, 2-5 and 5-8. The one ending exactly at 5 only touches the range and is
  // left out; 5-8 lies inside it.
  EXPECT_EQ(Texts("SCHICHT", "$NAME$", nullptr, false, 5, 9), "8=8");
  // A range of no height selects nothing, even though 4 lies within the layer 2-5.
  EXPECT_EQ(Texts("SCHICHT", "$NAME$", nullptr, false, 4, 4), "");
}

TEST_F(LayerTextsTest, ShortFormOfOneRow) {
  TGClass_Record* row = Row(*FObject, "SCHICHT", {{"DEPTH", "2.5"}, {"NAME", "A"}});
  TGClass_Table& table = *FObject->TABLES_FindTable("SCHICHT");
  // Evaluated anew on each call, so the second check sees the changed field definition with the
  // same row and macro.
  const auto text = [&] {
    return LAYERS_CalculateRecordMacro(*FObject, TGClass_FieldDef::FieldUnitSystemUnit, "", table, *row,
                                       Macro("$NAME$ $%VAR15$-$%VAR16$|x|"), 0, {});
  };
  // The depths go in with the depth-to field's decimals: none for a text field, 2.5 rounded.
  EXPECT_EQ(text(), "A 0.00-3.00x");
  // Changes the definition inside the table's own structure, which is where the macro looks up the
  // decimals. With one decimal 2.5 is kept and shown as 2.50; before, it was rounded to 3 and
  // shown as 3.00. The two digits after the point are there both times and do not come from this
  // field.
  TGClass_FieldDef& depth = *table.GetTableStructure()->GetDepthToFld();
  depth.SetField_Type("N");
  depth.SetField_Dec(1);
  EXPECT_EQ(depth.GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, ""), 1);
  EXPECT_EQ(text(), "A 0.00-2.50x");
}

TEST_F(LayerTextsTest, LayerDescriptionTextsAndSubLayerTextsAtTheirRemarkDepth) {
  auto description = TG_Varnik::CreateRoot<TTestLayerDescription>();
  TTestLayerDescription::TLayer& first = description->AddLayer(0, 3, {"G"});
  first.Info.Description = "Kies";
  first.Info.GroundUnit = "q";
  const auto sub = [](double ATop, double ABottom, double ARemark, const char* ADescription) {
    TTestLayerDescription::TSubLayer subLayer;
    subLayer.Info.TopCalculated = ATop;
    subLayer.Info.BottomCalculated = ABottom;
    subLayer.Info.RemarkDepth = ARemark;
    subLayer.Info.Description = ADescription;
    return subLayer;
  };
  // The remark depths 0.7 and 2.1 differ from both the tops and the middles (0.75 and 2.25), so
  // the later check can tell which depth was used. The second sub-layer has no description on
  // purpose.
  first.SubLayers = {sub(0.5, 1, 0.7, "Sandlage"), sub(2, 2.5, 2.1, "")};
  TTestLayerDescription::TLayer& second = description->AddLayer(3, 7, {"S"});
  second.Info.Description = "Sand";
  second.Info.RuntimeEmptySampleLayer = true;
  // Ownership passes to the object here, so all layers have to be filled in before this call and
  // description is not to be used after it.
  HoldLayerDescription(*FObject, "UGL", std::move(description));

  const char* macro = "$GEOLDESC$/$GROUNDUNIT$ $DEPTHTO$ |($GEOLDESC$ $STYLED$)| $STYLED$";
  // The style text shows which layer and sub-layer were asked for: 0/0 and 0/1 are the sub-layers
  // of the first layer, 0/-1 is that layer itself. The second layer has no sub-layers, ground unit
  // or style text, which leaves "Sand/ 7" and the two blanks around the empty segment.
  EXPECT_EQ(Texts("UGL", macro), "3=Kies/q 3 (Sandlage style 0/0)( style 0/1) style 0/-1 | 7=Sand/ 7  ");
  TSVO_SubLayerTexts subs;
  EXPECT_EQ(Texts("UGL", macro, &subs), "3=Kies/q 3  style 0/-1 | 7=Sand/ 7  ");
  // Entries stand at the remark depth but sort by their top. The sub-layer without a description
  // still gets one, since the segment's fixed characters and the style make its text non-empty.
  EXPECT_EQ(SubTexts(subs), "0.5-1@0.7/0.5=(Sandlage style 0/0) | 2-2.5@2.1/2=( style 0/1)");
  // The layer 0-3 ends above the range 4 to 9 and is left out.
  EXPECT_EQ(Texts("UGL", "$GEOLDESC$", nullptr, false, 4, 9), "7=Sand");
}

}  // namespace
}  // namespace varnik
