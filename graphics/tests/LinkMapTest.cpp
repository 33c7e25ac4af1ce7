// The link map: the MAP element byte for byte, the portal parameter and its encoding, the link
// macro, escaped targets, the static pages of an export, finding a rectangle, the page number.
#include "graphics/document/LinkMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/text/TextLists.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/DocumentPartsTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Builds link maps through a fixture and compares the generated HTML and the targets of single
// items with literal text. GetHTML is the central call: it works the portal number, the encoding
// and the escaping into the output, and when handed a second list it collects the pages of a
// static export there. The tests read DynamicREF and the static names after that call. Rectangle
// lookup, page number and defaults are checked without any HTML. GoogleTest builds a new fixture
// for each test, so settings and items do not carry over.
class LinkMapTest : public ::testing::Test {
 protected:
  // The classes are registered before CreateRoot makes the first object. Encoding is on in a new
  // list, so it is switched off here to let the tests spell out their targets as plain text.
  LinkMapTest() {
    RegisterCoreClassesOnce(&ProvideDocumentPartTestClasses);
    FMap = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
    FMap->Service = "http://srv";
    FMap->EncodeURL = false;
  }

  // The item belongs to FMap; the returned pointer is for setting more properties and must not be
  // used after the list has been emptied. Tests that do not care about the area take the default
  // rectangle.
  TGClass_LinkMapItem* Add(std::string_view action, std::string_view params, TRect32 rect = {1, 2, 30, 40}) {
    TGClass_LinkMapItem* item = FMap->AddItem();
    item->SetRectangle(rect.left, rect.top, rect.right, rect.bottom);
    item->SetVarnikServiceAction(action);
    item->SetURLParams(params);
    return item;
  }

  std::unique_ptr<TGClass_LinkMapItems> FMap;
};

TEST_F(LinkMapTest, AnEmptyListGivesTheNullMapOnlyWhenAskedFor) {
  EXPECT_EQ(FMap->GetHTML(nullptr, false), "");
  // The placeholder area is followed directly by the closing tag, while real areas each end with a
  // line break.
  EXPECT_EQ(FMap->GetHTML(nullptr, true),
            "<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n");
}

TEST_F(LinkMapTest, AreasInOrderWithPlainAndPortalTargets) {
  Add("", "https://example.org/wiki?a=1&b=2", {0, 0, 10, 10});
  // Set after the first item was added: the portal number is taken up when the HTML is built, not
  // when an item is created. The first item has no service action, so its target gets neither the
  // service address nor PORTAL=3.
  FMap->Portal = 3;
  TGClass_LinkMapItem* page = Add("/GetPortalPage?", "LAYOUT=Plan&PRJID=P1", {5, 6, 70, 80});
  EXPECT_EQ(FMap->GetHTML(nullptr, false),
            "<MAP NAME=\"LinkMap\">\r\n"
            "  <AREA SHAPE=RECT COORDS=\"0,0,10,10\" HREF=\"https://example.org/wiki?a=1&b=2\">\r\n"
            "  <AREA SHAPE=RECT COORDS=\"5,6,70,80\" HREF=\"http://srv/GetPortalPage?LAYOUT=Plan&PRJID=P1&PORTAL=3\">\r\n"
            "</MAP>\r\n");
  EXPECT_EQ(page->DynamicREF(), "http://srv/GetPortalPage?LAYOUT=Plan&PRJID=P1&PORTAL=3");
  EXPECT_EQ(FMap->ItemAt(0)->DynamicREF(), "https://example.org/wiki?a=1&b=2");
}

TEST_F(LinkMapTest, EncodedParametersOfPortalTargetsOnlyAndTheServerDecodesThem) {
  FMap->EncodeURL = true;
  FMap->Portal = 2;
  Add("", "https://example.org/?x=1");
  TGClass_LinkMapItem* report = Add("/GetPortalReport?", "REPORTNAME=Yearly");
  FMap->GetHTML(nullptr, false);
  EXPECT_EQ(FMap->ItemAt(0)->DynamicREF(), "https://example.org/?x=1");
  // The portal number is appended before encoding, so it is part of the scrambled text. The
  // service address, the action and its question mark stay readable, which lets the receiver cut
  // the parameters off at the question mark.
  const std::string expected = "http://srv/GetPortalReport?" + ScrambleLinkParams("REPORTNAME=Yearly&PORTAL=2");
  EXPECT_EQ(report->DynamicREF(), expected);
  EXPECT_EQ(UnscrambleLinkParams(expected.substr(expected.find('?') + 1)), "REPORTNAME=Yearly&PORTAL=2");
}

TEST_F(LinkMapTest, TheMacroGetsTheTargetAtEveryPlaceholderWhateverItsCase) {
  TGClass_LinkMapItem* item = Add("", "https://example.org/");
  // A macro replaces the whole HREF attribute, so it has to bring its own. The two spellings of
  // the placeholder show that matching ignores case and does not stop after the first hit.
  item->SetHREFMacro("HREF=\"#\" onclick=\"open('$VARNIKHREF$'); log('$varnikHref$')\"");
  const std::string html = FMap->GetHTML(nullptr, false);
  EXPECT_NE(html.find(" HREF=\"#\" onclick=\"open('https://example.org/'); log('https://example.org/')\">\r\n"),
            std::string::npos)
      << html;
}

// Targets carry database values; what would end the attribute or the script's text, or be
// decoded as an entity before the script runs, is percent-escaped. DynamicREF stays as built.
TEST_F(LinkMapTest, TargetsAreEscapedForTheAttributeAndTheMacro) {
  struct TCase {
    std::string Params;
    std::string Macro;
    std::string Written;
  };
  // An ampersand is escaped where it starts a character reference: &#39; becomes %26#39;,
  // otherwise the browser would turn it into a quote before the script runs. The one in &B= merely
  // separates parameters and stays, as do the letters of Köln.
  const std::vector<TCase> cases = {
      {"?NAME=O'Brien", "", "HREF=\"?NAME=O%27Brien\""},
      {"?NAME=O&#39;Brien", "", "HREF=\"?NAME=O%26#39;Brien\""},
      {"?NAME=O'Brien", "onclick=\"go('$VARNIKHREF$')\"", "onclick=\"go('?NAME=O%27Brien')\""},
      {"?NAME=O&#39;);alert(1);('", "onclick=\"go('$VARNIKHREF$')\"",
       "onclick=\"go('?NAME=O%26#39;);alert(1);(%27')\""},
      {"?A=\"><script>", "", "HREF=\"?A=%22%3E%3Cscript%3E\""},
      {"?A=1&B=Köln", "", "HREF=\"?A=1&B=Köln\""},
  };
  for (const TCase& c : cases) {
    // Emptying the list leaves one area per case, so the search below cannot match the output of
    // an earlier case.
    FMap->FreeAll();
    TGClass_LinkMapItem* item = Add("", c.Params);
    item->SetHREFMacro(c.Macro);
    const std::string html = FMap->GetHTML(nullptr, false);
    // The leading quote and space close COORDS and the trailing bracket ends the tag, so the text
    // must be the complete rest of the area, with nothing unescaped behind it.
    EXPECT_NE(html.find("\" " + c.Written + ">\r\n"), std::string::npos) << c.Params << "\n" << html;
    EXPECT_EQ(item->DynamicREF(), c.Params);
  }
}

// Six links give four pages. The first two differ in case alone and share Plan.html, IMAGEONLY=1
// makes an image page, and a page without LAYOUT is named after its position, here Page0003. The
// report comes fourth as Page0004.PDF, and the external address is written unchanged and not
// collected.
TEST_F(LinkMapTest, StaticExportCollectsOnePagePerTargetWithItsFileName) {
  auto pages = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
  Add("/GetPortalPage?", "LAYOUT=Plan");
  Add("/getportalpage?", "layout=plan");  // the same target ignoring case
  Add("/GetPortalPage?", "LAYOUT=Plan&IMAGEONLY=1");
  Add("/GetPortalPage?", "PRJID=P1");
  Add("/GetPortalReport?", "PRJID=P1");
  Add("", "https://example.org/");
  const std::string html = FMap->GetHTML(pages.get(), false);
  const std::vector<std::string> targets = {"Plan.html", "Plan.html", "Plan.PNG", "Page0003.html", "Page0004.PDF",
                                            "https://example.org/"};
  std::size_t at = 0;
  for (const std::string& target : targets) {
    at = html.find("HREF=\"" + target + "\"", at);
    ASSERT_NE(at, std::string::npos) << target << "\n" << html;
  }
  ASSERT_EQ(pages->Count(), 4) << "the second link shares the first page";
  EXPECT_EQ(pages->ItemAt(0)->StaticCall(), lmisc_html);
  EXPECT_EQ(pages->ItemAt(1)->StaticCall(), lmisc_image);
  EXPECT_EQ(pages->ItemAt(3)->StaticCall(), lmisc_report);
  // The extension is worked out on request from the list's ImageType: the page written as PNG
  // under type 0 answers JPG after the change, without another GetHTML.
  pages->ImageType = 1;
  EXPECT_EQ(pages->ItemAt(1)->GetStaticRefWithExtension(), "Plan.JPG");
  EXPECT_EQ(FMap->ItemAt(0)->GetStaticRefWithExtension(), ".unknown") << "an item of the page's own map";
  // An item outside any list has no image type to look up and answers with an empty name.
  auto loose = TG_Varnik::CreateRoot<TGClass_LinkMapItem>();
  EXPECT_EQ(loose->GetStaticRefWithExtension(), "");

  // GetNotExecuted gives the first page in list order not yet marked as produced, and null once
  // all are marked, so an export can loop on it.
  EXPECT_EQ(pages->GetNotExecuted(), pages->ItemAt(0));
  pages->ItemAt(0)->SetStaticREFProduced(true);
  pages->ItemAt(1)->SetStaticREFProduced(true);
  EXPECT_EQ(pages->GetNotExecuted(), pages->ItemAt(2));
  pages->ItemAt(2)->SetStaticREFProduced(true);
  pages->ItemAt(3)->SetStaticREFProduced(true);
  EXPECT_EQ(pages->GetNotExecuted(), nullptr);
}

// The number is the position in the page list, not a count of unnamed pages: L1 to L4 take places
// one to four although their names show no number. An empty REPORTNAME counts as no name.
TEST_F(LinkMapTest, AReportWithoutNameBecomingTheFifthPageIsNamedPage0005) {
  auto pages = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
  for (int i = 1; i <= 4; ++i) Add("/GetPortalPage?", "LAYOUT=L" + std::to_string(i));
  Add("/GetPortalReport?", "PRJID=P1&REPORTNAME=");
  const std::string html = FMap->GetHTML(pages.get(), false);
  EXPECT_NE(html.find("HREF=\"Page0005.PDF\""), std::string::npos) << html;
}

TEST_F(LinkMapTest, FindItemIncludesLeftAndTopEdgesOnly) {
  TGClass_LinkMapItem* first = Add("", "a", {10, 20, 30, 40});
  TGClass_LinkMapItem* second = Add("", "b", {25, 20, 60, 40});
  struct TCase {
    TPoint32 Point;
    const TGClass_LinkMapItem* Found;
  };
  // Both rectangles cover x from 25 up to 30, and there the item added first wins, as at (26, 30).
  // At x = 30 the first one has ended, so the second is found; (60, 25) and (40, 40) lie on
  // excluded right and bottom edges.
  const std::vector<TCase> cases = {
      {{10, 20}, first}, {{29, 39}, first}, {{30, 25}, second}, {{60, 25}, nullptr},
      {{40, 40}, nullptr}, {{9, 25}, nullptr}, {{26, 30}, first},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FMap->FindItem(c.Point), c.Found) << c.Point.x << "," << c.Point.y;
    // The list remembers the last result, and a miss resets it to null instead of keeping the
    // previous hit.
    EXPECT_EQ(FMap->FoundedItem, c.Found);
  }
}

TEST_F(LinkMapTest, ItemRectangleUrlsAndHint) {
  TGClass_LinkMapItem* item = Add("/GetPortalPage?", "A=1&B=x|y", {3, 4, 5, 6});
  item->SetRectangle(7, 8, 9, 10);
  // A rectangle is stored as two corner points. Setting it a second time replaces them; appending
  // would give four.
  EXPECT_EQ(item->PolyPoints()->Count(), 2);
  EXPECT_EQ(item->GetRectangle(), (TRect32{7, 8, 9, 10}));
  EXPECT_EQ(item->FullURL(), "/GetPortalPage?A=1&B=x|y");
  // The hint breaks the line before each further parameter and shows the bar as a space, while
  // FullURL leaves the text alone. Neither adds the service address.
  EXPECT_EQ(item->HintURL(), "/GetPortalPage?A=1\r&B=x y");
  auto empty = TG_Varnik::CreateRoot<TGClass_LinkMapItem>();
  EXPECT_EQ(empty->GetRectangle(), TRect32{});
}

TEST_F(LinkMapTest, PageNumberOutsideThePagesBecomesOne) {
  struct TCase {
    std::int32_t PageNumber, Expected;
  };
  // With three pages, 4 goes back to 1 and is not clamped to 3; zero and negative numbers do the
  // same.
  for (const TCase& c : std::vector<TCase>{{0, 1}, {4, 1}, {3, 3}, {1, 1}, {-2, 1}}) {
    FMap->PageNumber = c.PageNumber;
    FMap->CheckPageNumber(3);
    EXPECT_EQ(FMap->PageNumber, c.Expected) << c.PageNumber;
  }
}

TEST_F(LinkMapTest, NewListRunTimeDefaults) {
  // A list of its own is needed, because the fixture has already changed Service and EncodeURL on
  // FMap.
  auto map = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
  EXPECT_EQ(map->PageNumber, 1);
  EXPECT_EQ(map->Resolution, 800);
  EXPECT_EQ(map->Portal, 0);
  EXPECT_EQ(map->ImageType, 0);
  EXPECT_TRUE(map->EncodeURL);
  EXPECT_FALSE(map->CreateImageOnly);
  EXPECT_EQ(map->FoundedItem, nullptr);
}

TEST_F(LinkMapTest, EachClassKeepsItsStoredBytesAndNamesItsItems) {
  TGClass_LinkMapItem* item = Add("/GetPortalPage?", "LAYOUT=Plan");
  // The properties get values of their own so that the storage checks below run over a filled item
  // rather than an empty one.
  item->SetHintText("Plan");
  item->SetHREFMacro("HREF=\"$VARNIKHREF$\"");
  item->SetClientJumpPageNumber(2);
  item->SetStaticCall(lmisc_report);
  item->SetStaticREF("Plan");
  item->SetStaticREFProduced(true);
  FMap->GetHTML(nullptr, false);
  ExpectStoredBytesKept(*item);
  ExpectStoredBytesKept(*FMap);
  ExpectClassFormsRoundTrip(*FMap);
  ExpectRealClassesNameTheirItems({"TGClass_LinkMapItem", "TGClass_LinkMapItems"}, {{"TGClass_GrfExpElements", 0}});
}

}  // namespace
}  // namespace varnik
