// The link editor's trees of an element: the layouts and layout lists beside the graphic's file,
// and the fields and macros of each kind of link part, by a test link model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/StringResources.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/tests/support/TestSupport.h"
#include "core/tests/support/TreeLines.h"
#include "core/text/StringList.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// Answers the editor questions with a node naming what was asked.
class TTreeLinkModel final : public IPortalLinkModel {
 public:
  bool RecordCondition = false;
  bool IsRecordCondition(const TG_Varnik&) const override { return RecordCondition; }
  void BuildCellTextParameters(const TG_Varnik&, TGClass_VarnikTree& Tree) const override {
    Tree.AddNameNode(nullptr, "cell texts", 0, nullptr);
  }
  void AddReportNames(const TG_Varnik&, TGClass_VarnikTree& Tree) const override {
    Tree.AddNameNode(nullptr, "report names", 0, nullptr);
  }
};

class ElementPortalTreesTest : public TElementClassesRegistered, public TTempFolderTest {
 protected:
  ElementPortalTreesTest() : TTempFolderTest("portaltrees") {
    LoadMessageTableResources();
    Model = new TTreeLinkModel;
    FModelFakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.PortalLinkModel = std::unique_ptr<IPortalLinkModel>(Model)});
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    Element = objects->InsertItem(TG_Varnik::CreateWithParent<TTestAreaElement>(objects));
    for (const char* name : {"B.VLO", "A.VLO", "notes.txt", "Reports.VLL", "Collection.VLC"}) WriteBytes(name, "x");
  }
  ~ElementPortalTreesTest() override { FModelFakes.reset(); }

  std::vector<std::string> Information(std::int32_t What) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    Element->PORTAL_AddPortalInformation(*tree, What);
    return TreeLines(*tree);
  }
  std::vector<std::string> LinkTree(std::uint16_t AClassID, std::int32_t PropID = 0) {
    auto part = CreateRootByClassID(AClassID);
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    Element->PORTAL_BuildLinkParameters(nullptr, "Samples", part.get(), PropID, *tree);
    return TreeLines(*tree);
  }

  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestAreaElement* Element = nullptr;
  TTreeLinkModel* Model = nullptr;  // owned by FModelFakes

 private:
  std::unique_ptr<TDrawingExtensionsFakes> FModelFakes;
};

// A layout outside a collection offers the layout files of its folder, by name, and the layout
// lists and collections there; a graphic without a file offers nothing.
TEST_F(ElementPortalTreesTest, LayoutsAndLayoutListsOfTheGraphicsFolder) {
  EXPECT_TRUE(Information(1).empty());
  Graphic->SetClassFileName(PathOf("Page.VLO"));
  const std::string folder = PathOf("Page.VLO").substr(0, PathOf("Page.VLO").size() - 8);
  EXPECT_EQ(Information(1), (std::vector<std::string>{"Available layouts   [" + folder + "] #145", "  A   [A] #145",
                                                       "  B   [B] #145"}));
  EXPECT_EQ(Information(2), (std::vector<std::string>{"Available layout lists   [" + folder + "] #144",
                                                       "  Collection   [Collection] #144",
                                                       "  Reports   [Reports] #144"}));
  EXPECT_TRUE(Information(3).empty());
}

// Each link part by its class: the data-source parameters come from the frame (none here), the
// rest from the link model and the folder.
TEST_F(ElementPortalTreesTest, EachLinkPartOffersItsOwnParameters) {
  Graphic->SetClassFileName(PathOf("Page.VLO"));
  EXPECT_EQ(LinkTree(kGLConditionLinkClassID), (std::vector<std::string>{"cell texts #0"}));
  Model->RecordCondition = true;
  EXPECT_TRUE(LinkTree(kGLConditionLinkClassID).empty());  // the data source's fields only
  EXPECT_EQ(LinkTree(kGLGetPortalPageClassID).size(), 3u);
  EXPECT_EQ(LinkTree(kGLGetPortalDataClassID), LinkTree(kGLGetPortalPageClassID));
  EXPECT_EQ(LinkTree(kGLGetPortalReportClassID, 1).size(), 3u);
  EXPECT_EQ(LinkTree(kGLGetPortalReportClassID, 2), (std::vector<std::string>{"report names #0"}));
  // Without a destination layout a query part offers nothing.
  EXPECT_TRUE(LinkTree(kGLQueryClassID).empty());
}

// The picture element's editor tree is the link editor's.
TEST_F(ElementPortalTreesTest, APictureOffersTheLinkParameters) {
  TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
  auto* picture = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPicture>(objects));
  auto part = CreateRootByClassID(kGLConditionLinkClassID);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  std::string hint = "kept";
  EXPECT_TRUE(picture->BuildParameterTree(part.get(), 0, *tree, hint));
  EXPECT_EQ(TreeLines(*tree), (std::vector<std::string>{"cell texts #0"}));
  EXPECT_EQ(hint, "kept");
}

}  // namespace
}  // namespace varnik
