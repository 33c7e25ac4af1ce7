// Selector macros in plain and RTF texts: how a macro is found and ends, which selector it names,
// what replaces it by the option letter, and that a replacement holding the macro again is not
// expanded again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "model/documents/RtfText.h"

namespace varnik {
namespace {

// Selectors read by item: a macro with "PARAM" has a parameter (item 5), item 7 a dictionary;
// translations show their kind so the option letter's choice can be seen.
class TTestSelectorTexts final : public IGraphicSelectorTexts {
 public:
  bool HasParam(const TQVSelectorEntry& ASelector) const override {
    return ASelector.Selector->GetPVString(3).find("PARAM") != std::string::npos;
  }
  std::string ParamFrameText(const TQVSelectorEntry& ASelector) const override {
    return ASelector.Selector->GetPVString(5);
  }
  bool HasDictionary(const TQVSelectorEntry& ASelector) const override {
    return !ASelector.Selector->GetPVString(7).empty();
  }
  std::string TranslateContent(std::string_view AContent, std::string_view ADictionary, TWB_WhatText AType) const override {
    return std::string(ADictionary) + (AType == DIN ? " DIN " : AType == Klartext ? " text " : " other ") +
           std::string(AContent);
  }
};

class GraphicSelectorTextsTest : public TGraphicTest {
 protected:
  GraphicSelectorTextsTest()
      : FFakes(std::make_unique<TFrameDataSourceFakes>(
            TFrameDataFakes{.SelectorTexts = std::make_unique<TTestSelectorTexts>()})) {
    Offer("DEPTH", "$DEPTH$ > %NUMERICPARAM", "2.5", "");
    Offer("Soil", "$SOIL$ = %STRINGPARAM", "G", "SOILDIC");
    Offer("Filter", "$FILTER$ = 1", "", "");
    // Its expression holds a macro of itself: expanding it again would never end.
    Offer("Loop", "x$%SELECTORCONTENT:Loop$", "", "");
  }
  void Offer(std::string_view AName, std::string_view AMacro, std::string_view AParam, std::string_view ADictionary) {
    auto selector = CreateRootByClassID(kSelectorClassID);
    TVarnikStream in(TRecordWriter()
                         .Object(0, kSelectorClassID, 4)
                         .Text(1, AName)
                         .Text(3, AMacro)
                         .Text(5, AParam)
                         .Text(7, ADictionary)
                         .Result());
    selector->LoadVarnikClassFromStream(in);
    FSelectors.push_back({std::string(AName), selector.get()});
    FOwned.push_back(std::move(selector));
  }

  std::unique_ptr<TFrameDataSourceFakes> FFakes;
  std::vector<std::unique_ptr<TG_Varnik>> FOwned;
  TQVSelectorList FSelectors;
};

TEST_F(GraphicSelectorTextsTest, MacrosInPlainText) {
  struct Case {
    const char* Source;
    const char* Expected;
    bool Changed;
  };
  const Case cases[] = {
      {"Depth > $%SELECTORCONTENT:DEPTH$ m", "Depth > 2.5 m", true},
      // The prefix in small letters, the name in another case.
      {"$%selectorcontent:Depth$", "2.5", true},
      {"A $%SELECTORCONTENT:DEPTH$, B $%SELECTORCONTENT:Filter$.", "A 2.5, B $FILTER$ = 1.", true},
      // No closing "$": the expansion ends there, earlier macros stay replaced.
      {"$%SELECTORCONTENT:DEPTH$ and $%SELECTORCONTENT:Filter", "2.5 and $%SELECTORCONTENT:Filter", true},
      // A name no frame offers ends it: the valid macro after it stays.
      {"$%SELECTORCONTENT:Casing$ $%SELECTORCONTENT:DEPTH$", "$%SELECTORCONTENT:Casing$ $%SELECTORCONTENT:DEPTH$",
       false},
      // Option letters: "C" the stored code, "R" (any case) the DIN form, any other the plain text.
      {"$%SELECTORCONTENT:Soil@C$", "G", true},
      {"$%SELECTORCONTENT:Soil@r$", "SOILDIC DIN G", true},
      {"$%SELECTORCONTENT:Soil@K$", "SOILDIC text G", true},
      {"$%SELECTORCONTENT:Soil$", "SOILDIC text G", true},
      // Without a dictionary the letter changes nothing.
      {"$%SELECTORCONTENT:DEPTH@R$", "2.5", true},
      // A replacement holding the macro is not searched again.
      {"[$%SELECTORCONTENT:Loop$] $%SELECTORCONTENT:DEPTH$", "[x$%SELECTORCONTENT:Loop$] 2.5", true},
      {"Ümläut $%SELECTORCONTENT:DEPTH$ ß", "Ümläut 2.5 ß", true},
      {"no macro", "no macro", false},
  };
  for (const Case& c : cases) {
    bool changed = !c.Changed;
    EXPECT_EQ(ExpandSelectorMacros(c.Source, false, FSelectors, changed), c.Expected) << c.Source;
    EXPECT_EQ(changed, c.Changed) << c.Source;
  }
}

// In RTF the macros are sought in the document's text, so a macro split by formatting is found,
// and the search goes on behind a replacement as in plain text (it used to start again).
TEST_F(GraphicSelectorTextsTest, MacrosInRtfText) {
  struct Case {
    const char* Source;
    const char* Text;
  };
  const Case cases[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Depth \b $%SELECTORCONTENT:\b0 DEPTH$ m\par})", "Depth 2.5 m\r"},
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 [$%SELECTORCONTENT:Loop$]\par $%SELECTORCONTENT:Soil@R$\par})",
       "[x$%SELECTORCONTENT:Loop$]\rSOILDIC DIN G\r"},
  };
  for (const Case& c : cases) {
    bool changed = false;
    const std::string result = ExpandSelectorMacros(c.Source, true, FSelectors, changed);
    EXPECT_TRUE(changed) << c.Source;
    TVarnikRTF rtf;
    rtf.SetRTFString(result);
    EXPECT_EQ(rtf.GetTextRange(0, -1), c.Text) << result;
    EXPECT_EQ(result.rfind("{\\rtf1", 0), 0u) << result;
  }
  bool changed = true;
  const std::string untouched = R"({\rtf1\ansi $%SELECTORCONTENT:Casing$\par})";
  EXPECT_EQ(ExpandSelectorMacros(untouched, true, FSelectors, changed), untouched);
  EXPECT_FALSE(changed);
}

// Without the server's selector texts a selector shows its expression macro.
TEST_F(GraphicSelectorTextsTest, NeutralSlotShowsTheExpressionMacro) {
  FFakes.reset();
  bool changed = false;
  EXPECT_EQ(ExpandSelectorMacros("$%SELECTORCONTENT:Soil@R$", false, FSelectors, changed), "$SOIL$ = %STRINGPARAM");
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace varnik
