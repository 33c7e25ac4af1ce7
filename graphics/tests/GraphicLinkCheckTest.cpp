// Links turned into requests (actions ignoring case, data sections by prefix with their case),
// the link check's findings, and the confinement of link targets to the graphic's folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/model/NamedTree.h"
#include "core/util/Messages.h"
#include "graphics/document/GraphicLinkCheck.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/PortalData.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

class TTestDatabase : public TG_Varnik {
  VARNIK_TEST_CLASS(TTestDatabase, TG_Varnik, "TGClass_TestLinkDatabase")

 public:
  void InitProperties() override {
    // The name is set only when InitProperty answers true for the property. It comes back as the
    // line "Name=Bohrdaten" in the requests.
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Bohrdaten");
  }
};

// The test database's view with the login of its connection.
class TTestDatabaseView final : public TFrameDatabaseFake {
 public:
  using TFrameDatabaseFake::TFrameDatabaseFake;
  // Fixed values that can be found again: they must appear in the database section of a request,
  // and the password must not appear in the protocol of a check.
  void Login(std::string& AUserName, std::string& APassword) const override {
    AUserName = "leser";
    APassword = "Geheim!";
  }
};

// A group bound to the test database.
class TDatabaseGroup : public TTestGroup {
  VARNIK_TEST_CLASS(TDatabaseGroup, TTestGroup, "TGClass_TestDatabaseGroup")

 public:
  TG_Varnik* GetDATA_Database() override { return Database; }
  IFrameDatabase* GetDATA_FrameDatabase() override { return View; }
  // Both pointers stay null until ConnectDatabase sets them. The group owns neither of them; they
  // belong to the fixture.
  TG_Varnik* Database = nullptr;
  IFrameDatabase* View = nullptr;
};

class TTestLayoutList : public TG_Varnik, public IVarnikLayoutList {
  VARNIK_TEST_CLASS(TTestLayoutList, TG_Varnik, "TGClass_TestLinkLayoutList")

 public:
  // Knows a single layout by name and looks at no file, so a test can tell the answer of the list
  // from a search in the folder.
  bool HasLayoutInLayoutList(std::string_view ADescription) const override { return ADescription == "Vorhanden"; }
  TG_Varnik* LayoutListPictureByName(std::string_view) const override { return nullptr; }
};

// The graphic gets a file name in a temporary folder, and link targets are resolved against that
// folder. Tests add links with Link or Prepare and bind the graphic to a database only where they
// need one.
class GraphicLinkCheckTest : public TGraphicTest {
 protected:
  GraphicLinkCheckTest() {
    // Only the name is set and Start.VLO is not written: the folder part is what the links need.
    FGraphic->SetClassFileName(FFolder.PathOf("Start.VLO"));
    FGraphic->LinkMapItems = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
  }
  // The item belongs to the graphic's list. The reference lets a test set further values, such as
  // the page to jump to.
  TGClass_LinkMapItem& Link(std::string_view AAction, std::string_view AParams) {
    TGClass_LinkMapItem* item = FGraphic->LinkMapItems->AddItem();
    item->SetVarnikServiceAction(AAction);
    item->SetURLParams(AParams);
    return *item;
  }
  // Each call leaves its link in the graphic, so the position of later links moves on by one.
  TGO_LinkJumpItem Prepare(std::string_view AAction, std::string_view AParams) {
    TGO_LinkJumpItem jump;
    FGraphic->PORTAL_ClientPrepareRequest(Link(AAction, AParams), jump);
    return jump;
  }
  void ConnectDatabase() {
    // The group goes into the top-level elements, where the graphic finds its database through the
    // two getters.
    auto* group = static_cast<TDatabaseGroup*>(Objects().InsertItem(TG_Varnik::CreateWithParent<TDatabaseGroup>(&Objects())));
    group->Database = FDatabase.get();
    group->View = &FDatabaseView;
  }
  // A layout without frames saved in the graphic's folder.
  void SaveLayout(std::string_view AName) {
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    layout->SetIsLayout(true);
    layout->SaveToFile(FFolder.PathOf(AName));
  }

  TTempFolder FFolder{"linkcheck"};
  std::unique_ptr<TTestDatabase> FDatabase = TG_Varnik::CreateRoot<TTestDatabase>();
  // Built from the dereferenced FDatabase, so it has to be declared after it.
  TTestDatabaseView FDatabaseView{*FDatabase};
};

TEST_F(GraphicLinkCheckTest, LinksBecomeRequestsByTheirActionIgnoringCase) {
  struct TCase {
    std::string Action, Params;
    TGLinkType Type;
    std::string URL;  // "$" stands for the graphic's folder
    std::vector<std::string> Lines;
  };
  // Ends in a slash because the targets are put directly behind it, as in the folder followed by
  // "Borehole.VLO".
  const std::string folder = FFolder.Path().string() + "/";
  // Layout names get the extension VLO and layout lists VLL, both with the folder in front, while
  // a document keeps its name as written. A page number that is no number, such as "zwei", becomes
  // 1. An action that is none of the known ones is a plain URL, made of action and parameters, and
  // has no request lines.
  const std::vector<TCase> cases = {
      {"/GETPORTALPAGE?", "LAYOUT=Borehole&PageNumber=2", glinkt_GetPortalPage, "$Borehole.VLO",
       {"[Params]", "ServiceQuery=LAYOUT=Borehole&PageNumber=2", "EXECUTE=ProducePortalPage", "LAYOUT=$Borehole.VLO",
        "PageNumber=2", "Resolution=1000", "Compression=70"}},
      {"/getportalpage?", "LAYOUT=B&PageNumber=zwei", glinkt_GetPortalPage, "$B.VLO",
       {"[Params]", "ServiceQuery=LAYOUT=B&PageNumber=zwei", "EXECUTE=ProducePortalPage", "LAYOUT=$B.VLO",
        "PageNumber=1", "Resolution=1000", "Compression=70"}},
      {"http://example.org/", "?a=1", glinkt_GoToURL, "http://example.org/?a=1", {}},
      {"/GetPortalReport?", "LAYOUTLIST=Berichte&REPORTNAME=Schichten", glinkt_GetPortalReport, "$Berichte.VLL",
       {"[Params]", "ServiceQuery=LAYOUTLIST=Berichte&REPORTNAME=Schichten", "EXECUTE=ProducePortalReport",
        "LAYOUTLIST=$Berichte.VLL", "REPORTNAME=Schichten", "RESULTTYPE=FileName"}},
      {"/ShowDocument?", "DOCUMENT=Plan.pdf", glinkt_ShowDocument, "Plan.pdf",
       {"[Params]", "ServiceQuery=DOCUMENT=Plan.pdf", "EXECUTE=ShowDocument", "DOCUMENT=Plan.pdf"}},
      {"/getportaldata?", "LAYOUT=B&Dataformat=csv", glinkt_GetPortalData, "$B.VLO",
       {"[Params]", "ServiceQuery=LAYOUT=B&Dataformat=csv", "EXECUTE=ProducePortalData", "LAYOUT=$B.VLO",
        "Dataformat=csv"}},
      // A target that is no plain name opens nothing.
      {"/getportalpage?", "LAYOUT=../../etc/passwd", glinkt_GetPortalPage, "",
       {"[Params]", "ServiceQuery=LAYOUT=../../etc/passwd", "EXECUTE=ProducePortalPage", "LAYOUT=", "PageNumber=1",
        "Resolution=1000", "Compression=70"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action + c.Params);
    const TGO_LinkJumpItem jump = Prepare(c.Action, c.Params);
    EXPECT_EQ(jump.LinkType, c.Type);
    const auto expand = [&](std::string text) {
      // Replaces the first "$" only, which is enough because no expected line holds more than one.
      if (const auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, folder);
      return text;
    };
    EXPECT_EQ(jump.URL, expand(c.URL));
    std::vector<std::string> expected;
    for (const std::string& line : c.Lines) expected.push_back(expand(line));
    // The full list is compared in its order, so an additional section would fail too; no database
    // is bound here, and hence no database section is expected.
    EXPECT_EQ(std::vector<std::string>(jump.RequestParams.begin(), jump.RequestParams.end()), expected);
  }
}

TEST_F(GraphicLinkCheckTest, TheDataSectionsTakeTheLoginAndTheParametersOfEachPrefixWithItsCase) {
  ConnectDatabase();
  // This link takes position 0 in the list and the one added by Prepare position 1, which is why
  // ItemAt(0) is read further down.
  Link("/x", "").SetClientJumpPageNumber(3);
  TGO_LinkJumpItem jump = Prepare("/getportalpage?",
                                  "LAYOUT=B&ObjectID1=7&objectid2=8&Query1=Tiefe~10&QLConfig=Maßstab&Other=1");
  const std::vector<std::string> lines(jump.RequestParams.begin(), jump.RequestParams.end());
  // Leaves out the 7 lines of the parameter section, from "[Params]" to "Compression=70", which
  // the previous test covers.
  const std::vector<std::string> tail(lines.begin() + 7, lines.end());
  // "objectid2" is missing because the prefixes are compared with their case, and "Other" because
  // it belongs to none of the sections. The keys of a section are copied with their values as they
  // stand, including the "~10".
  EXPECT_EQ(tail, (std::vector<std::string>{"[Database]", "Name=Bohrdaten", "Username=leser", "Password=Geheim!",
                                            "[Objects]", "ObjectID1=7", "[QueryParams]", "Query1=Tiefe~10",
                                            "[QLConfigs]", "QLConfig=Maßstab"}));
  TGO_LinkJumpItem jumpToPage;
  FGraphic->PORTAL_ClientPrepareRequest(*FGraphic->LinkMapItems->ItemAt(0), jumpToPage);
  EXPECT_EQ(jumpToPage.ClientJumpPageNumber, 3);
  // "/x" is no known action, so the link counts as a URL, but its page number is still passed on.
  EXPECT_EQ(jumpToPage.LinkType, glinkt_GoToURL);
}

TEST_F(GraphicLinkCheckTest, WithoutADatabaseTheCheckReportsOnly1582) {
  Link("/getportalpage?", "LAYOUT=Fehlt");
  TStringList protocol;
  FGraphic->PORTAL_CheckGraphic(protocol);
  // The missing layout is not mentioned: without a database the check ends with this one line,
  // which has no link line in front of it.
  EXPECT_EQ(protocol.Text(), "- " + GetResourceText(1582) + "\r\n");
}

// Five of the eight links give a finding, each as the link followed by its message, which makes 10
// entries. The existing layout without queries, the document and the URL add nothing, even though
// the document does not exist.
TEST_F(GraphicLinkCheckTest, FindingsAreTwoEntriesAndTargetsOutsideTheFolderCountAsMissing) {
  ConnectDatabase();
  SaveLayout("Ziel.VLO");
  // Exists under the right name but cannot be read as a layout, which separates the load error
  // from the missing file.
  std::ofstream(FFolder.PathOf("Kaputt.VLO"), std::ios::binary) << "no layout";
  Link("/getportalpage?", "LAYOUT=Fehlt");
  Link("/getportalpage?", "LAYOUT=Ziel");                     // exists, no queries: nothing found
  Link("/getportaldata?", "LAYOUT=Ziel&Query1=Tiefe~10");     // the query is not in the target
  Link("/getportalpage?", "LAYOUT=Kaputt&Query1=Tiefe");      // cannot be loaded: its error alone
  Link("/getportalpage?", "LAYOUT=../Ziel&Query1=Tiefe");     // no plain name: missing, never loaded
  Link("/getportalreport?", "LAYOUTLIST=Liste");
  Link("/showdocument?", "DOCUMENT=fehlt.pdf");
  Link("http://example.org/", "");

  TStringList protocol;
  FGraphic->PORTAL_CheckGraphic(protocol);

  const std::string folder = FFolder.Path().string() + "/";
  ASSERT_EQ(protocol.Count(), 10) << protocol.Text();
  EXPECT_EQ(protocol[0], "/getportalpage?LAYOUT=Fehlt");
  EXPECT_EQ(protocol[1], "- " + GetResourceTextFmt(3692, {folder + "Fehlt.VLO"}));
  EXPECT_EQ(protocol[2], "/getportaldata?LAYOUT=Ziel&Query1=Tiefe~10");
  // The message names the query without the part from "~" on: "Tiefe~10" is looked up as "Tiefe".
  EXPECT_EQ(protocol[3], "- " + GetResourceTextFmt(1581, {"Tiefe"}));
  EXPECT_EQ(protocol[4], "/getportalpage?LAYOUT=Kaputt&Query1=Tiefe");
  // A load error stands without the leading "- " of the other findings, and its text names the
  // file.
  EXPECT_FALSE(protocol[5].starts_with("- ")) << protocol[5];
  EXPECT_NE(protocol[5].find("Kaputt.VLO"), std::string::npos) << protocol[5];
  EXPECT_EQ(protocol[6], "/getportalpage?LAYOUT=../Ziel&Query1=Tiefe");
  // The target appears as it was written with the extension added, but without the folder, unlike
  // the missing layouts with a plain name. Ziel.VLO does exist in the folder, so the result does
  // not come from a file that was not found there.
  EXPECT_EQ(protocol[7], "- " + GetResourceTextFmt(3692, {"../Ziel.VLO"}));
  EXPECT_EQ(protocol[8], "/getportalreport?LAYOUTLIST=Liste");
  EXPECT_EQ(protocol[9], "- " + GetResourceTextFmt(3692, {folder + "Liste.VLL"}));
  // The login of the requests reaches no finding.
  EXPECT_EQ(protocol.Text().find("Geheim"), std::string::npos);
}

TEST_F(GraphicLinkCheckTest, InALayoutListAMissingLayoutIsReportedAsNotPartOfTheList) {
  ConnectDatabase();
  const auto list = TG_Varnik::CreateRoot<TTestLayoutList>();
  // With a list set, the list decides whether a layout exists. Neither target has a file in the
  // folder, and yet only the one unknown to the list is reported, by its name and not by a path.
  FGraphic->QVLayoutList = list.get();
  Link("/getportalpage?", "LAYOUT=Fehlt");
  Link("/getportalpage?", "LAYOUT=Vorhanden");
  TStringList protocol;
  FGraphic->PORTAL_CheckGraphic(protocol);
  EXPECT_EQ(protocol.Text(), "/getportalpage?LAYOUT=Fehlt\r\n- " + GetResourceTextFmt(3304, {"Fehlt"}) + "\r\n");
  // The list is local to the test and is destroyed before the graphic, so the pointer must not
  // stay behind.
  FGraphic->QVLayoutList = nullptr;
}

TEST_F(GraphicLinkCheckTest, TheEditorsQueryTreeLoadsOnlyAPlainLayoutOfTheFolder) {
  SaveLayout("Ziel.VLO");
  const auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  FGraphic->PORTAL_LayoutQueryTree("Ziel", *tree);
  ASSERT_NE(tree->Items()->GetFirstNode(), nullptr);
  // The root node shows the folder with its closing slash. It is there even when the layout has no
  // queries, and then has no children.
  EXPECT_EQ(tree->Items()->GetFirstNode()->Text(), GetResourceText(2991) + "   [" + FFolder.Path().string() + "/]");
  EXPECT_FALSE(tree->Items()->GetFirstNode()->HasChildren());

  // A step up, an absolute path, a subfolder and an empty name: each is refused with 3692, by the
  // query tree as well as by the settings list.
  for (std::string_view name : {"../Ziel", "/etc/passwd", "a/b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ExpectVarnikError([&] { FGraphic->PORTAL_LayoutQueryTree(name, *tree); }).ID, 3692);
    TStringList settings;
    EXPECT_EQ(ExpectVarnikError([&] { FGraphic->PORTAL_LayoutQVSettingsList(name, settings); }).ID, 3692);
  }
  // A graphic without a file name leaves the tree as it is.
  auto unnamed = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const auto empty = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // Without a file name there is no folder to look in. The call returns without an error, unlike
  // the refused names above.
  unnamed->PORTAL_LayoutQueryTree("Ziel", *empty);
  EXPECT_EQ(empty->Items()->GetFirstNode(), nullptr);
}

}  // namespace
}  // namespace varnik
