// The web, portal and extension settings of a graphic: defaults and names, the image size that
// follows the page (proportional, halves to even, saturated), the JSON record taken from the
// items at every call, a received form written back, and the stored bytes kept.
#include "graphics/document/WebLayoutConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {

namespace {

// The tests look at one graphic's settings mainly from three sides: the setting objects
// themselves, the JSON records made from them, and the extension interface that is asked with the
// graphic. Extensions() and Web() hand out references into FGraphic, so a value set through either
// is what the interface and the graphic answer afterwards. Objects made with CreateRoot belong to
// no graphic and serve the cases where a graphic, or a part of it, is absent.
class WebLayoutConfigTest : public TGraphicTest {
 protected:
  // GraphicExtConfig() has a more general type, so the cast also checks that the block has the
  // expected class. The check is an EXPECT because the ASSERT macros return void and cannot stand
  // in a function that returns a reference.
  TGClass_GraphicExtConfig& Extensions() const {
    auto* extensions = dynamic_cast<TGClass_GraphicExtConfig*>(FGraphic->GraphicExtConfig());
    EXPECT_NE(extensions, nullptr);
    return *extensions;
  }
  TGClass_GLGraphicWebConfig& Web() const {
    TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(FGraphic.get());
    EXPECT_NE(web, nullptr);
    return *web;
  }
};

TEST_F(WebLayoutConfigTest, ANewGraphicCarriesTheSettingsWithTheirDefaults) {
  TGClass_GraphicExtConfig& extensions = Extensions();
  EXPECT_FALSE(extensions.EnablePortalFunctions());
  EXPECT_FALSE(FGraphic->PortalEnabled());
  EXPECT_FALSE(extensions.LayoutOverviewConfiguration());
  EXPECT_FALSE(extensions.EnableEmbeddedLayouts());
  ASSERT_NE(extensions.GetGraphicExtParameters(), nullptr);
  EXPECT_EQ(extensions.GetGraphicExtParameters()->Count(), 0);
  // The addresses are compared, not the contents: both objects must refer to the very class entry
  // registered under the number.
  EXPECT_EQ(&extensions.GetLayoutOverviewConfig()->VarnikClass(), &RegisteredClassOf(1148));
  EXPECT_EQ(&extensions.GetEmbeddedLayoutsConfig()->VarnikClass(), &RegisteredClassOf(1177));
  // The switch is set on the extension block and read from the graphic, which shows that
  // PortalEnabled() follows the block and holds no value fixed at creation.
  extensions.SetEnablePortalFunctions(true);
  EXPECT_TRUE(FGraphic->PortalEnabled());

  const TGClass_GLGraphicWebConfig& web = Web();
  EXPECT_EQ(web.Resolution(), 800);
  EXPECT_EQ(web.RefreshIntervall(), 0);
  EXPECT_EQ(web.BKColor(), 0xFFFFFF);
  EXPECT_EQ(web.HTMLTemplateFile(), "");
  EXPECT_EQ(web.GetPortalImageType(), gpimt_png);
  EXPECT_EQ(web.ImageAlign(), 2);
  EXPECT_FALSE(web.UseWebCache());
  ASSERT_NE(web.GetWebCacheConfig(), nullptr);
  EXPECT_EQ(web.GetWebCacheConfig()->ExpirationTime(), 60u);
  EXPECT_FALSE(web.GetWebCacheConfig()->RenewExpirationTime());

  EXPECT_EQ(extensions.UserClassName(), "Additional properties");
  EXPECT_EQ(extensions.GetGLGraphicPortalConfig()->UserClassName(), "Portal properties");
  EXPECT_EQ(web.UserClassName(), "Website properties");
  EXPECT_EQ(web.GetWebCacheConfig()->UserClassName(), "Cache settings");
  // The portal and the website settings share one message number, while the extension block has
  // its own.
  EXPECT_EQ(extensions.GetClassChangeMsg(), 292);
  EXPECT_EQ(extensions.GetGLGraphicPortalConfig()->GetClassChangeMsg(), 293);
  EXPECT_EQ(web.GetClassChangeMsg(), 293);
}

TEST_F(WebLayoutConfigTest, TheImageSizeFollowsThePagesLongerSide) {
  struct TCase {
    std::int32_t Resolution, OldX, OldY, NewX, NewY, Expected;
  };
  // The new size is the old one times the new longer side over the old longer side: 800 * 4200 /
  // 2970 = 1131.3 gives 1131, and 30000 * 5940 / 2970 = 60000 ends at 32767. A single side of 0 on
  // either page is enough to leave the size alone, even where the longer side is known.
  const TCase cases[] = {
      {800, 2100, 2970, 2970, 2100, 800},    // both longer sides 2970
      {800, 2970, 2100, 4200, 2970, 1131},   // 1131.3
      {800, 0, 2970, 4200, 2970, 800},       // a size of 0 changes nothing
      {800, 2970, 2100, 4200, 0, 800},
      {5, 2, 1, 1, 1, 2},                    // 2.5: halves to the even neighbour
      {3, 2, 1, 1, 1, 2},                    // 1.5
      {7, 2, 1, 1, 1, 4},                    // 3.5
      {30000, 2100, 2970, 5940, 4200, 32767},  // saturated into the 16-bit item
  };
  for (const TCase& c : cases) {
    TGClass_GLGraphicWebConfig& web = Web();
    // PageSizeChanged overwrites the stored size, so each case must set its own start value or it
    // would scale the result of the case before.
    web.SetResolution(c.Resolution);
    web.PageSizeChanged(c.OldX, c.OldY, c.NewX, c.NewY);
    EXPECT_EQ(web.Resolution(), c.Expected) << c.Resolution << " " << c.OldX << "x" << c.OldY << " -> " << c.NewX
                                            << "x" << c.NewY;
  }
}

TEST_F(WebLayoutConfigTest, ANewPageOfTheGraphicScalesTheImageSize) {
  // This call puts the page into a known state. It must leave the size at 800, otherwise the next
  // call could not arrive at 800 * 4200 / 2970 = 1131.
  FGraphic->SetNewPage(2970, 2100);
  FGraphic->SetNewPage(4200, 2970);
  EXPECT_EQ(Web().Resolution(), 1131);
}

TEST_F(WebLayoutConfigTest, StoredSizesOfZeroOrLessCountAsTheDefaultAndSettersSaturate) {
  TGClass_GLGraphicWebConfig& web = Web();
  // Only the first entry names std::pair; the list's element type is deduced from it, and the bare
  // braces after it convert to that type.
  for (const auto& [stored, effective] : {std::pair{0, 800}, {-5, 800}, {1, 1}, {600, 600}}) {
    web.SetResolution(stored);
    EXPECT_EQ(web.EffectiveResolution(), effective) << stored;
  }
  web.SetResolution(-100000);
  // Resolution() gives the stored item, negative values included; only EffectiveResolution() puts
  // the default in place of 0 and below.
  EXPECT_EQ(web.Resolution(), -32768);
  web.SetRefreshIntervall(70000);
  EXPECT_EQ(web.RefreshIntervall(), 32767);
}

TEST_F(WebLayoutConfigTest, TheJSONRecordShowsTheItemsAsTheyStandAtEveryCall) {
  TGClass_GLGraphicWebConfig& web = Web();
  TJSON_GLGraphicWebConfig expected{800, 0, 0xFFFFFF, false, TJSON_WebCacheConfig{60, false}};
  EXPECT_EQ(web.GetJSON_GLGraphicWebConfig(), expected);

  web.SetResolution(600);
  web.SetRefreshIntervall(30);
  web.SetBKColor(0x0080FF);
  web.SetUseWebCache(true);
  // The cache settings are a separate object below the web settings, and the record must pick up
  // changes made directly on it.
  web.GetWebCacheConfig()->SetExpirationTime(5);
  web.GetWebCacheConfig()->SetRenewExpirationTime(true);
  expected = {600, 30, 0x0080FF, true, TJSON_WebCacheConfig{5, true}};
  EXPECT_EQ(web.GetJSON_GLGraphicWebConfig(), expected);

  // A received form: a size beyond the item saturates, a negative live time is none.
  web.AssignJSON_GLGraphicWebConfig({40000, 10, 0, false, TJSON_WebCacheConfig{-3, false}});
  // 40000 ends at 32767, the largest value of the 16-bit item, and the expiration time of -3
  // becomes 0 instead of wrapping to a huge unsigned number.
  expected = {32767, 10, 0, false, TJSON_WebCacheConfig{0, false}};
  EXPECT_EQ(web.GetJSON_GLGraphicWebConfig(), expected);
  // A form without cache settings leaves them.
  web.AssignJSON_GLGraphicWebConfig({200, 0, 0, true, std::nullopt});
  // The expiration time of 0 comes from the form before. The default would be 60, so the value
  // tells settings left alone from settings reset.
  expected = {200, 0, 0, true, TJSON_WebCacheConfig{0, false}};
  EXPECT_EQ(web.GetJSON_GLGraphicWebConfig(), expected);
}

TEST_F(WebLayoutConfigTest, TheCacheSettingsKeepTheirFirstTextButTheirRecordFollows) {
  auto cache = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  cache->SetExpirationTime(5);
  // This first call fixes the text. The later change to the expiration time must not show in it,
  // so the order of the calls matters here.
  EXPECT_EQ(cache->JSON_WebCacheConfig(), R"({"expirationTime":5,"renewExpirationTime":false})");
  cache->SetExpirationTime(0xFFFFFFFFu);
  EXPECT_EQ(cache->JSON_WebCacheConfig(), R"({"expirationTime":5,"renewExpirationTime":false})");
  // The record is built anew and does follow the change. Its time is signed, so the unsigned
  // 0xFFFFFFFF is capped at 0x7FFFFFFF and does not turn into -1.
  EXPECT_EQ(cache->GetJSON_WebCacheConfig(), (TJSON_WebCacheConfig{0x7FFFFFFF, false}));
}

TEST_F(WebLayoutConfigTest, TheExtensionInterfaceAnswersTheStoredWebSettings) {
  const TGraphicWebSettings defaults = DrawingExtensions().ExtensionConfig().WebSettings(*FGraphic);
  EXPECT_EQ(defaults.Resolution, 800);
  EXPECT_EQ(defaults.BKColor, 0xFFFFFFu);
  // The answer points to the graphic's own cache object, so it is compared by address.
  EXPECT_EQ(defaults.WebCacheConfig, Web().GetWebCacheConfig());
  Web().SetResolution(600);
  Web().SetBKColor(0x0080FF);
  Web().SetPortalImageType(gpimt_jpg);
  Web().SetHTMLTemplateFile("Seite.html");
  Web().SetImageAlign(3);
  Web().SetRefreshIntervall(12);
  Web().SetUseWebCache(true);
  // The settings are asked for again after the setters; the earlier answer was taken before them
  // and is not used for these checks.
  const TGraphicWebSettings stored = DrawingExtensions().ExtensionConfig().WebSettings(*FGraphic);
  EXPECT_EQ(stored.Resolution, 600);
  EXPECT_EQ(stored.BKColor, 0x0080FFu);
  EXPECT_EQ(stored.PortalImageType, gpimt_jpg);
  EXPECT_EQ(stored.HTMLTemplateFile, "Seite.html");
  EXPECT_EQ(stored.ImageAlign, 3);
  EXPECT_EQ(stored.RefreshIntervall, 12);
  EXPECT_TRUE(stored.UseWebCache);
}

TEST_F(WebLayoutConfigTest, TheExtensionInterfaceAnswersTheOverviewConditionParametersAndSnippetSwitch) {
  const IGraphicExtensionConfig& config = DrawingExtensions().ExtensionConfig();
  TGClass_GraphicLayoutOverviewConfig& overview = *Extensions().GetLayoutOverviewConfig();
  EXPECT_EQ(overview.ObjectCondition(), "");
  EXPECT_EQ(overview.UserClassName(), "Options for layout overview");
  const struct {
    bool Configured;
    const char* Condition;
    // No value means that no condition is configured, while an empty string is a configured
    // condition that lets every object through. Callers must keep the two apart.
    std::optional<std::string> Expected;
  } conditions[] = {
      {false, "", std::nullopt},
      {false, "$DEPTH$ > 10", std::nullopt},  // the condition counts only with item 4 set
      {true, "", std::string()},              // set but empty: every object
      {true, "$DEPTH$ > 10", std::string("$DEPTH$ > 10")},
  };
  for (const auto& c : conditions) {
    // Both the switch and the condition are set in every round, so nothing is left over from the
    // case before.
    Extensions().SetLayoutOverviewConfiguration(c.Configured);
    overview.SetObjectCondition(c.Condition);
    EXPECT_EQ(config.LayoutOverviewCondition(*FGraphic), c.Expected) << c.Configured << " " << c.Condition;
    // The free function must agree with the interface in all four combinations.
    EXPECT_EQ(LayoutOverviewCondition(*FGraphic), c.Expected);
  }

  // Name=value lines: names ignoring case, a second write replaces, an empty value removes.
  config.SetExtParameter(*FGraphic, "SearchX", "12.5");
  config.SetExtParameter(*FGraphic, "SearchY", "3");
  config.SetExtParameter(*FGraphic, "searchx", "7");
  // The third write keeps the place of the first line but takes over the new spelling of the name:
  // SearchX=12.5 becomes searchx=7 and still stands before SearchY.
  EXPECT_EQ(Extensions().GetGraphicExtParameters()->Text(), "searchx=7\r\nSearchY=3\r\n");
  EXPECT_EQ(config.GetExtParameter(*FGraphic, "SEARCHX"), "7");
  // A missing name reads as an empty string, which fits the rule that writing an empty value
  // removes the line.
  EXPECT_EQ(config.GetExtParameter(*FGraphic, "Missing"), "");
  config.SetExtParameter(*FGraphic, "SearchY", "");
  EXPECT_EQ(Extensions().GetGraphicExtParameters()->Text(), "searchx=7\r\n");

  EXPECT_FALSE(config.EnableEmbeddedLayouts(*FGraphic));
  Extensions().SetEnableEmbeddedLayouts(true);
  EXPECT_TRUE(config.EnableEmbeddedLayouts(*FGraphic));

  // By now the block holds a condition, a parameter line and both switches, so more than the
  // defaults goes through the check of the stored bytes.
  ExpectStoredBytesKept(Extensions());
  auto bare = TG_Varnik::CreateRoot<TGClass_Graphic>();
  bare->FreeAll();  // a graphic without its extension block answers neutrally
  EXPECT_EQ(config.LayoutOverviewCondition(*bare), std::nullopt);
  EXPECT_EQ(config.GetExtParameter(*bare, "SearchX"), "");
  // There is no parameter list to take this value. The test asks only that the call returns and
  // that the graphic still answers afterwards.
  config.SetExtParameter(*bare, "SearchX", "1");
  EXPECT_FALSE(config.EnableEmbeddedLayouts(*bare));
}

TEST_F(WebLayoutConfigTest, TheEditorOffersThePagesBesideTheGraphicAsTemplates) {
  TGClass_GLGraphicWebConfig& web = Web();
  // The old text is there to show that the call clears the hint even when it returns false.
  std::string hint = "old";
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  EXPECT_FALSE(web.BuildParameterTree(nullptr, 0, *tree, hint));  // an unsaved graphic
  EXPECT_EQ(hint, "");
  EXPECT_EQ(tree->RootNode(), nullptr);

  const TTempFolder folder("web-templates");
  for (const char* name : {"page.html", "Start.HTM", "form.php", "notes.txt", "view.cshtml", "sub/deep.html"})
    PutFileText(folder.Path() / name, "x");
  // The name alone makes the graphic count as saved: Main.vlo is not among the files written
  // above, and its folder is the one searched.
  FGraphic->SetClassFileName(folder.PathOf("Main.vlo"));
  EXPECT_TRUE(web.BuildParameterTree(nullptr, 0, *tree, hint));
  TGClass_VarnikTreeNode* node = tree->RootNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text(), "Available files");
  std::vector<std::string> names;
  for (TGClass_VarnikTreeNode* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
    names.push_back(child->Text());
  // The extension is matched ignoring case, so Start.HTM is listed, while notes.txt and the page
  // in the subfolder are left out. The order ignores case too; by character codes Start.HTM would
  // come first.
  EXPECT_EQ(names, (std::vector<std::string>{"form.php", "page.html", "Start.HTM", "view.cshtml"}));

  // Web settings that belong to no graphic have no folder to search, so no tree is offered.
  auto loose = TG_Varnik::CreateRoot<TGClass_GLGraphicWebConfig>();
  auto other = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  EXPECT_FALSE(loose->BuildParameterTree(nullptr, 0, *other, hint));
}

TEST_F(WebLayoutConfigTest, MissingOrForeignPartsGiveNoWebSettings) {
  // The lookup behind Web() answers null for a null pointer, so callers may pass on a graphic they
  // have not checked.
  EXPECT_EQ(GraphicWebConfigOf(nullptr), nullptr);
  auto bare = TG_Varnik::CreateRoot<TGClass_GraphicExtConfig>();
  EXPECT_EQ(GraphicWebConfigOf(bare.get()), nullptr);  // no item 11
}

TEST_F(WebLayoutConfigTest, KeepsItsStoredBytesAndNamesItsItems) {
  TGClass_GLGraphicWebConfig& web = Web();
  web.SetResolution(424);
  web.SetHTMLTemplateFile("Seite.html");
  web.SetPortalImageType(gpimt_jpg);
  web.SetUseWebCache(true);
  Extensions().SetEnablePortalFunctions(true);
  Extensions().GetGraphicExtParameters()->AddString("SearchX=12");
  ExpectStoredBytesKept(Extensions());
  ExpectStoredBytesKept(web);
  // The round trip runs on a root object of its own, filled by AssignClass, so the web settings
  // inside the graphic are not the ones put through it.
  auto root = TG_Varnik::CreateRoot<TGClass_GLGraphicWebConfig>();
  root->AssignClass(&web);
  ExpectClassFormsRoundTrip(*root);
}

}  // namespace

}  // namespace varnik
