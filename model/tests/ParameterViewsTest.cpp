// Parameter views: view decimals, the one-view-per-unit-system rule, symbols by GUID, the
// validity checks and the round trip through the class stream inside a field definition.
#include "model/tables/ParameterViews.h"

#include <gtest/gtest.h>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tests/support/TestUnitCatalogue.h"

namespace varnik {
namespace {

// The GUIDs serve as plain text keys. They are compared character by character, so the braces and
// the capitals belong to the value.
constexpr std::string_view kMetric = "{75B31B90-E720-4986-83C8-099AAD85F1A7}";
constexpr std::string_view kUS = "{F412F2A9-8189-475C-A65E-4F7525829927}";

// Field classes are needed too, since most tests reach the views through a field definition, and
// the stream test rebuilds the whole field.
void ProvideViewTestClasses() {
  ProvideFieldClasses();
  ProvideParameterViewClasses();
}

class ParameterViewsTest : public ::testing::Test {
 protected:
  ParameterViewsTest() { RegisterCoreClassesOnce(&ProvideViewTestClasses); }

  // A double field in metres with the views "ft" and "in", none assigned to a unit system.
  static std::unique_ptr<TGClass_FieldDef> FieldWithViews() {
    // The caller owns the field, and the views belong to it. References to the views taken in the
    // tests are valid while the returned pointer is held.
    auto def = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    def->SetField_Name("DEPTH");
    def->SetField_Long("Depth");
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Unit("m");
    def->Field_ParameterViews()->AddView("ft", "20.2", "");
    def->Field_ParameterViews()->AddView("in", "20.1", "");
    return def;
  }

  // Returns the GUIDs in stored order, so the comparisons in the tests check the order of
  // assignment as well as the content.
  static std::vector<std::string> SystemsOf(const TGClass_ParameterView& view) {
    std::vector<std::string> systems;
    for (std::int32_t i = 0; i < view.UnitSystems()->Count(); ++i)
      systems.push_back(view.UnitSystems()->GetString(i));
    return systems;
  }

  // Pins the message table to English for the life of the fixture. The expected texts, such as
  // "Database unit" and the validity messages, depend on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ParameterViewsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_ParameterView", "TGClass_ParameterViews"});
}

TEST_F(ParameterViewsTest, ViewDecimalsReadTheLeadingDigitsAfterTheFirstDot) {
  struct Case {
    std::string_view Format;
    std::int32_t Decimals;
  };
  // Reading starts after the first dot and stops at the first character that is not a digit:
  // "12.4cutdec" gives 4, "20.x2" has no digit directly after the dot and gives 0, and "8.12.3"
  // gives 12 because the second dot ends the number.
  const std::vector<Case> cases{{"20.3", 3}, {"20", 0},      {"", 0},         {"20.", 0},
                                {"12.4cutdec", 4}, {"20.x2", 0}, {"8.12.3", 12}};
  auto view = TG_Varnik::CreateRoot<TGClass_ParameterView>();
  for (const Case& c : cases) {
    view->SetFormat(c.Format);
    EXPECT_EQ(view->ViewDecimals(), c.Decimals) << c.Format;
  }
  // The format left by the loop is "8.12.3", and the result is "20.5": the setter writes a whole
  // new format with width 20 and does not keep the former width.
  view->SetViewDecimals(5);
  EXPECT_EQ(view->Format(), "20.5");
  EXPECT_EQ(view->ViewDecimals(), 5);
}

TEST_F(ParameterViewsTest, SetUnitSystemKeepsOneViewPerUnitSystem) {
  auto def = FieldWithViews();
  TGClass_ParameterViews& views = *def->Field_ParameterViews();
  TGClass_ParameterView& ft = *views.View(0);
  TGClass_ParameterView& in = *views.View(1);

  // One view may serve several unit systems. The second call appends the metric GUID to "ft" and
  // leaves the first assignment alone.
  views.SetUnitSystem("ft", kUS);
  views.SetUnitSystem("ft", kMetric);
  EXPECT_EQ(SystemsOf(ft), (std::vector<std::string>{std::string(kUS), std::string(kMetric)}));
  EXPECT_EQ(views.GetByUnitSystemGUID(kUS), &ft);
  EXPECT_FALSE(views.IsUnitSystemAvailable(kUS));
  EXPECT_EQ(views.GetUnitSymbolByUnitSystemGUID(kUS), "ft");

  // Moving to another view takes the GUID from the former one.
  views.SetUnitSystem("in", kUS);
  EXPECT_EQ(SystemsOf(ft), std::vector<std::string>{std::string(kMetric)});
  EXPECT_EQ(SystemsOf(in), std::vector<std::string>{std::string(kUS)});
  EXPECT_EQ(views.GetUnitSymbolByUnitSystemGUID(kUS), "in");

  // A symbol no view has (the comparison is case-sensitive): back to the database unit.
  views.SetUnitSystem("IN", kUS);
  // The GUID is taken from its former view even though no view can receive it, so passing an
  // unknown symbol works as unassigning.
  EXPECT_TRUE(SystemsOf(in).empty());
  EXPECT_EQ(views.GetByUnitSystemGUID(kUS), nullptr);
  EXPECT_TRUE(views.IsUnitSystemAvailable(kUS));
  EXPECT_EQ(views.GetUnitSymbolByUnitSystemGUID(kUS), "Database unit");
  // GUIDs compare exactly.
  EXPECT_EQ(views.GetByUnitSystemGUID("{75b31b90-e720-4986-83c8-099aad85f1a7}"), nullptr);
}

TEST_F(ParameterViewsTest, DeleteUnitSystemRemovesTheFirstOccurrenceFromEveryView) {
  auto def = FieldWithViews();
  TGClass_ParameterViews& views = *def->Field_ParameterViews();
  // Writing to the string lists directly bypasses the rule kept by SetUnitSystem. That is how the
  // same GUID can stand twice in one view and in two views at once.
  views.View(0)->UnitSystems()->AddString(kUS);
  views.View(0)->UnitSystems()->AddString(kUS);
  views.View(1)->UnitSystems()->AddString(kUS);
  views.View(1)->UnitSystems()->AddString(kMetric);
  views.DeleteUnitSystem(kUS);
  // One occurrence per view is removed: the first view goes from two entries to one, the second
  // from US and metric to metric.
  EXPECT_EQ(SystemsOf(*views.View(0)), std::vector<std::string>{std::string(kUS)});
  EXPECT_EQ(SystemsOf(*views.View(1)), std::vector<std::string>{std::string(kMetric)});
}

TEST_F(ParameterViewsTest, SymbolListStartsWithTheDatabaseUnit) {
  auto def = FieldWithViews();
  TStringList list;
  def->Field_ParameterViews()->GetSymbolList(list);
  ASSERT_EQ(list.Count(), 3);
  // Because of this extra first line, the view with index i stands at i + 1 in the list.
  EXPECT_EQ(list[0], "Database unit");
  EXPECT_EQ(list[1], "ft");
  EXPECT_EQ(list[2], "in");
}

TEST_F(ParameterViewsTest, ConvertibleOnlyWhenTheCatalogueConvertsIntoEveryView) {
  auto def = FieldWithViews();
  TGClass_ParameterViews& views = *def->Field_ParameterViews();
  EXPECT_FALSE(views.IsConvertable("m")) << "no catalogue: nothing converts";
  // The catalogue is in effect while this guard is in scope, so it has to be created after the
  // check that expects none.
  TUnitCatalogueGuard catalogue;
  EXPECT_TRUE(views.IsConvertable("m"));
  EXPECT_FALSE(views.IsConvertable("kg"));
  views.AddView("furlong", "", "");
  // Metres still convert into "ft" and "in"; a single view the catalogue cannot serve is enough to
  // turn the answer to false.
  EXPECT_FALSE(views.IsConvertable("m"));
  // Without views there is nothing to fail, so even "kg" counts as convertible.
  EXPECT_TRUE(TG_Varnik::CreateRoot<TGClass_ParameterViews>()->IsConvertable("kg"));
}

TEST_F(ParameterViewsTest, ChecksWantASymbolOncePerField) {
  struct Case {
    std::vector<std::string_view> Symbols;
    bool Valid;
    std::string Message;
  };
  const std::vector<Case> cases{
      {{"ft", "in"}, true, ""},
      {{"ft", ""}, false, "The unit symbol cannot be empty."},
      {{"ft", "in", "ft"},
       false,
       "The unit ft has been defined several times. Please correct the display unit."}};
  for (const Case& c : cases) {
    auto def = FieldWithViews();
    // The two views from the helper must go first, otherwise "ft" and "in" would collide with the
    // symbols of the case.
    def->Field_ParameterViews()->FreeAll();
    for (std::string_view symbol : c.Symbols) def->Field_ParameterViews()->AddView(symbol, "", "");
    TTG_ValidInfo info;
    // The check is started on the field and reaches its views. That gives a view the siblings it
    // needs to find a repeated symbol.
    EXPECT_EQ(def->CheckClassValid(info, true), c.Valid) << c.Message;
    EXPECT_EQ(info.ErrorMessage, c.Message);
  }
  // A view outside a field only needs its symbol.
  auto loose = TG_Varnik::CreateRoot<TGClass_ParameterView>();
  loose->SetUnitSymbol("ft");
  TTG_ValidInfo info;
  EXPECT_TRUE(loose->ClassIsValid(loose.get(), info));
}

TEST_F(ParameterViewsTest, ViewsTravelWithTheirFieldThroughTheClassStream) {
  auto def = FieldWithViews();
  def->Field_ParameterViews()->SetUnitSystem("ft", kUS);
  def->Field_ParameterViews()->View(0)->SetDefaultValue("0.5");
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*def, &stored);
  const TGClass_ParameterViews* views = loaded->Field_ParameterViews();
  ASSERT_NE(views, nullptr);
  ASSERT_EQ(views->Count(), 2);
  EXPECT_EQ(views->View(0)->UnitSymbol(), "ft");
  EXPECT_EQ(views->View(0)->Format(), "20.2");
  EXPECT_EQ(views->View(0)->DefaultValue(), "0.5");
  EXPECT_EQ(views->GetUnitSymbolByUnitSystemGUID(kUS), "ft");
  EXPECT_EQ(views->View(1)->UnitSymbol(), "in");
  std::vector<std::uint8_t> again;
  StreamRoundTrip(*loaded, &again);
  // Comparing the bytes of a second write also covers what the single expectations above do not
  // look at: a value lost or altered in loading would usually change the stored form.
  EXPECT_EQ(again, stored);
}

TEST_F(ParameterViewsTest, NamesAndImages) {
  auto def = FieldWithViews();
  TGClass_ParameterViews& views = *def->Field_ParameterViews();
  EXPECT_EQ(views.GetUserClassName(), "Display units");
  EXPECT_EQ(views.GetImageIndex(), 401);
  EXPECT_EQ(views.View(0)->GetUserClassName(), "ft");
  EXPECT_EQ(views.View(0)->GetImageIndex(), 205);
  views.View(0)->SetUnitSymbol("");
  // A view is named by its symbol; the general name steps in when the symbol is empty.
  EXPECT_EQ(views.View(0)->GetUserClassName(), "Display unit");
}

}  // namespace
}  // namespace varnik
