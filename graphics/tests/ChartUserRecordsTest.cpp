// The charts' user texts and symbols, their collections, the text draw option and the symbol
// text: defaults, names, the clip rule, the editor questions by the enclosing chart's type, and
// the legacy Cyrillic texts of a user text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Property.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// The tests make chart records with CreateRoot, ask them for names, defaults and editor answers,
// and compare these with fixed values. The fixture inherits from this struct, whose constructor
// registers the element classes and loads the English messages before a test body runs; expected
// names such as "Labeling" rest on that. One test puts its own chart service into the process-wide
// registration and steers it through a local variable, and the fixture's destructor takes it out
// again. The last test builds a stored record byte by byte and loads it through a reader.
struct TUserRecordClasses {
  TUserRecordClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

class ChartUserRecordsTest : public ::testing::Test, private TUserRecordClasses {
 protected:
  // The service a test registers refers to locals of its test body, which are gone by now, so it
  // must not stay registered for the next test.
  ~ChartUserRecordsTest() override { RegisterGraphicChartServices(nullptr); }
};

// The chart type the test names for the option it expects.
class TTestChartTypes final : public IGraphicChartServices {
 public:
  // Both arguments are kept by reference: the test changes the chart type after registering, and
  // the service then answers the new value. Neither may be a temporary, and both must live as long
  // as questions are asked.
  TTestChartTypes(const TG_Varnik& AOption, const std::optional<std::uint8_t>& AChartType)
      : FOption(AOption), FChartType(AChartType) {}
  std::optional<std::uint8_t> TextDrawOptionChartType(const TG_Varnik& AOption) const override {
    // Compared by address, so an equal copy or another option passed along with the question fails
    // the test.
    EXPECT_EQ(&AOption, &FOption);
    return FChartType;
  }

 private:
  const TG_Varnik& FOption;
  const std::optional<std::uint8_t>& FChartType;
};

TEST_F(ChartUserRecordsTest, DefaultsAndNames) {
  auto text = TG_Varnik::CreateRoot<TGClass_UserText>();
  EXPECT_EQ(text->GetUserClassName(), "Text");
  EXPECT_EQ(text->RXPos(), 0);
  EXPECT_EQ(text->RYPos(), 0);
  EXPECT_FALSE(text->AbsoluteCoords());
  EXPECT_FALSE(text->ClipText());
  ASSERT_NE(text->Font(), nullptr);
  // Until a name is set the record shows the word of its class; the set name takes its place, here
  // "Remark" instead of "Text".
  text->SetName("Remark");
  EXPECT_EQ(text->GetUserClassName(), "Remark");

  // A new user symbol stands in the middle of the chart area and covers half of it.
  auto symbol = TG_Varnik::CreateRoot<TGClass_UserSymbol>();
  EXPECT_EQ(symbol->GetUserClassName(), "Symbol");
  EXPECT_EQ(symbol->RXPos(), 0.5);
  EXPECT_EQ(symbol->RYPos(), 0.5);
  EXPECT_EQ(symbol->RXWide(), 0.5);
  EXPECT_EQ(symbol->RYWide(), 0.5);
  ASSERT_NE(symbol->Symbol(), nullptr);
  symbol->SetName("Well");
  EXPECT_EQ(symbol->GetUserClassName(), "Well");

  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UserTexts>()->GetUserClassName(), "Labeling");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UserSymbols>()->GetUserClassName(), "Symbols");

  auto option = TG_Varnik::CreateRoot<TGClass_TextDrawOption>();
  EXPECT_TRUE(option->DoDraw());
  ASSERT_NE(option->Font(), nullptr);
  // One class serves both kinds of label, and the Ident tells which name is shown.
  option->SetIdent(1);
  EXPECT_EQ(option->GetUserClassName(), "Axis labels");
  option->SetIdent(2);
  EXPECT_EQ(option->GetUserClassName(), "Parameter labels");

  auto symbolText = TG_Varnik::CreateRoot<TGClass_SymbolText>();
  EXPECT_FALSE(symbolText->UseRTFText());
  ASSERT_NE(symbolText->SymbolString(), nullptr);
  EXPECT_EQ(symbolText->SymbolString()->StringValue(), "");
}

TEST_F(ChartUserRecordsTest, TheCollectionsTakeTheirItemClassWithTheEditorsHint) {
  const auto check = [](const TG_Varnik& Collection, const TVarnikClass& ItemClass) {
    // Filled through the reference by the collection. A fresh one for each call keeps the first
    // collection's answers from passing as the second's.
    TCollectionOptions options;
    Collection.GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionClass, &ItemClass);
    EXPECT_EQ(options.CollectionFrameOption.ToUInt(), 1u);
    EXPECT_EQ(options.PropsMsg, 201);
    EXPECT_EQ(options.HintRes, kMsgDoubleClickToEdit);
    EXPECT_EQ(options.MinItemCount, 0);
  };
  // The collection is a temporary that lives until the call ends, which is enough because the
  // lambda keeps nothing of it.
  check(*TG_Varnik::CreateRoot<TGClass_UserTexts>(), TGClass_UserText::StaticVarnikClass());
  check(*TG_Varnik::CreateRoot<TGClass_UserSymbols>(), TGClass_UserSymbol::StaticVarnikClass());
}

TEST_F(ChartUserRecordsTest, AClippedRecordStandsOnlyInsideTheChartArea) {
  // The borders belong to the area: 0 and 1 still stand, while -0.01 and 1.01 do not. One
  // coordinate outside is enough to drop a clipped record, and without clipping even (-3, 7)
  // stands.
  const struct {
    bool Clip;
    double RX, RY;
    bool Stands;
  } cases[] = {{true, 1.2, 0.5, false}, {false, 1.2, 0.5, true}, {true, 0, 1, true},   {true, 1, 0, true},
               {true, 0.5, -0.01, false}, {true, -0.5, 0.5, false}, {false, -3, 7, true}, {true, 0.5, 1.01, false}};
  for (const auto& c : cases) EXPECT_EQ(UserRecordStands(c.Clip, c.RX, c.RY), c.Stands) << c.RX << "," << c.RY;
}

TEST_F(ChartUserRecordsTest, TheEditorQuestionsReadTheChartTypeOnlyForTheAxisLabels) {
  auto option = TG_Varnik::CreateRoot<TGClass_TextDrawOption>();
  // The questions depend on SortID, whereas the display name in the first test was changed through
  // Ident.
  option->SortID = 1;
  // Until the charts answer there is no chart type.
  EXPECT_FALSE(option->ShowVertAlignFrame());
  EXPECT_FALSE(option->ShowHorAlignOpaqueFrame());

  std::optional<std::uint8_t> chartType;
  RegisterGraphicChartServices(std::make_unique<TTestChartTypes>(*option, chartType));
  // Position 1 is needed for either frame: type 2 gives the vertical one and type 11 the opaque
  // horizontal one, but at position 2 both types give neither. An absent type also gives neither.
  const struct {
    std::optional<std::uint8_t> Type;
    std::int32_t SortPosition;
    bool Vertical, HorizontalOpaque;
  } cases[] = {
      {2, 1, true, false},   // XY
      {3, 1, true, false},   // time line
      {8, 1, true, false},   // grain size
      {9, 1, true, false},   // Schoeller
      {11, 1, false, true},  // circle
      {5, 1, false, false},  // Piper
      {0, 1, false, false},  {2, 2, false, false}, {11, 2, false, false}, {std::nullopt, 1, false, false},
  };
  for (const auto& c : cases) {
    chartType = c.Type;
    option->SortID = c.SortPosition;
    // The cast keeps the byte from being printed as a character, and 255 marks the absent type in
    // a failure's text.
    EXPECT_EQ(option->ShowVertAlignFrame(), c.Vertical) << int(c.Type.value_or(255)) << "/" << c.SortPosition;
    EXPECT_EQ(option->ShowHorAlignOpaqueFrame(), c.HorizontalOpaque) << int(c.Type.value_or(255)) << "/"
                                                                      << c.SortPosition;
  }
}

// "При" in code page 1251 as name and text under a font of the given charset, from an 8-bit
// stream of an older file.
std::vector<std::uint8_t> LegacyUserText(std::uint8_t CharSet) {
  TRecordWriter writer;
  // The last argument matches the number of fields that follow: two strings and the font object,
  // and within the font its face name and charset.
  writer.Object(0, 407, 3);
  // The 3 and 0 before the characters are the length, low byte first, as 5 and 0 are for "Arial"
  // below.
  for (const std::uint8_t ident : {1, 4}) writer.Raw(2).Raw(ident).Raw(3).Raw(0).Raw(0xCF).Raw(0xF0).Raw(0xE8);
  // The font comes after both strings, so its charset is not yet known when they are read. Their
  // text can be settled only once the font is there.
  writer.Object(5, 107, 2).Raw(2).Raw(1).Raw(5).Raw(0);
  for (const char c : std::string("Arial")) writer.Raw(static_cast<std::uint8_t>(c));
  writer.Byte(12, CharSet);
  return writer.Result();
}

TEST_F(ChartUserRecordsTest, ALegacyCyrillicFontDecodesNameAndTextAgain) {
  // The same three bytes are read in two ways: under charset 204 they are Cyrillic, under charset
  // 0 the Western letters 0xCF Ï, 0xF0 ð and 0xE8 è.
  const struct {
    std::uint8_t CharSet;
    const char* Text;
  } cases[] = {{204, "При"}, {0, "Ïðè"}};
  for (const auto& c : cases) {
    const auto stored = LegacyUserText(c.CharSet);
    TVarnikStream stream(stored);
    TSReader reader(stream);
    // Set before the load, since the stored strings have one byte for each character and the mode
    // governs how they are read.
    reader.StreamStringMode = 0;
    auto text = TG_Varnik::CreateRoot<TGClass_UserText>();
    text->LoadFromReader(reader);
    EXPECT_EQ(text->Name(), c.Text) << int(c.CharSet);
    EXPECT_EQ(text->Text(), c.Text) << int(c.CharSet);
  }
}

}  // namespace
}  // namespace varnik
