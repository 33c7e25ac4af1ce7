// Portal link parameters: the classes with their names and images, a link's parameters kept
// through the stream and the XML form, the quick-view settings' names, the object-ID list a
// time-line axis fills and the editor's child nodes.
#include "core/model/ClassIds.h"
#include "drawings/layouts/PortalLinkParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/Messages.h"
#include "drawings/layouts/PortalLinks.h"
#include "drawings/layouts/QuickViewSelectorInfo.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/EditorTreeCaptions.h"
#include "drawings/tests/support/LayoutCollectionFiles.h"
#include "graphics/document/Graphic.h"

namespace varnik {
namespace {

// The tests expect no class under this number, so a setting that holds it reads "not defined" and
// has image -1. It still fits the 16 bits of a class ID, whose top is 65535.
constexpr std::uint16_t kUnregisteredClassID = 65432;

// Takes the object IDs' list class for a selector with two request values.
class TTestSelectorInfo final : public IQuickViewSelectorInfo {
 public:
  // ACount is set even when AList is null, so a caller can ask for the number of parameters alone.
  // With a list, the two captions are appended in parameter order, and a parameter's index picks
  // its caption. The list is not cleared first.
  bool PortalParameterInfo(TG_Varnik& AInstance, TStringList* AList, std::int32_t& ACount) const override {
    // Any other class gets the interface's own answer, so settings for those classes keep the
    // names they have without this object.
    if (dynamic_cast<TGClass_GLObjectIDs*>(&AInstance) == nullptr) return IQuickViewSelectorInfo::PortalParameterInfo(AInstance, AList, ACount);
    ACount = 2;
    if (AList != nullptr) {
      AList->Add("Start date");
      AList->Add("End date");
    }
    return true;
  }
};

// Holds the helpers for building settings and guards the one piece of state the tests share beyond
// their own objects: the registered selector info. A test that needs another one goes through
// ReplaceSelectorInfo, never through the registration directly, or the destructor would not know
// that there is something to put back.
class PortalLinkParamsTest : public TDrawingTest {
 protected:
  PortalLinkParamsTest() : TDrawingTest("portal-link-params") {}
  // The selectors' own answer goes back in place, for the tests after this one.
  ~PortalLinkParamsTest() override {
    // The flag decides, not the pointer: the saved info may itself be null, and then null has to
    // be registered again.
    if (FReplacedInfo) RegisterQuickViewSelectorInfo(std::move(FSavedInfo));
  }
  // Registering hands back the former object. Only the first call keeps it; on a second call the
  // former one is this test's own earlier replacement, which is dropped here so that it cannot
  // overwrite the saved original.
  void ReplaceSelectorInfo(std::unique_ptr<IQuickViewSelectorInfo> AInfo) {
    std::unique_ptr<IQuickViewSelectorInfo> former = RegisterQuickViewSelectorInfo(std::move(AInfo));
    if (!FReplacedInfo) FSavedInfo = std::move(former);
    FReplacedInfo = true;
  }
  std::unique_ptr<IQuickViewSelectorInfo> FSavedInfo;
  bool FReplacedInfo = false;

  // Adds a setting for the given class with paramCount parameters that are left without values.
  // The parameters' names then depend only on their position and on what the selector info says
  // about classID.
  static TGClass_GLQLSetting& AddSetting(TGClass_GLQLSettings& settings, std::uint16_t classID, int paramCount) {
    // The cast is unchecked and holds because the member is created from the same class that it is
    // cast to.
    auto& setting = static_cast<TGClass_GLQLSetting&>(
        *settings.AddClassToCollection(TGClass_GLQLSetting::StaticVarnikClass()));
    setting.SetQVClassID(classID);
    for (int i = 0; i < paramCount; ++i)
      setting.QVCParams()->AddClassToCollection(TGClass_GLQLSettingParam::StaticVarnikClass());
    return setting;
  }

  // Reads the names through each parameter's own GetUserClassName, so a parameter has to find its
  // setting and its index there by itself. The order is that of the collection.
  static std::vector<std::string> ParamNames(const TGClass_GLQLSetting& setting) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < setting.QVCParams()->Count(); ++i)
      names.push_back(setting.QVCParams()->CollectionItemClass(i)->GetUserClassName());
    return names;
  }

  // The expected names below are the English texts, so the table has to stay in force for the
  // whole test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Creates each class from its number alone, which also proves that it is registered. The objects
// are new and empty, so these are the names before any value is set: a query reads "Query" here
// but "Q1" once it is named, as the stream test shows.
TEST_F(PortalLinkParamsTest, ClassesNamesAndImages) {
  struct TCase {
    std::uint16_t ClassID;
    const char* Name;
    std::int32_t Image;
    const TVarnikClass* Members;  // the collection's member class, null for none
  };
  const std::vector<TCase> cases = {
      {497, "Go to portal page", 145, nullptr},
      {507, "Change page", 58, nullptr},
      {584, "Go to website", 190, nullptr},
      {521, "Get portal report", 266, nullptr},
      {862, "Show document", 157, nullptr},
      {998, "Download data", 398, nullptr},
      {611, "Object ID's", 158, &TGClass_GLObjectID::StaticVarnikClass()},
      {610, "Object ID", 250, nullptr},
      {612, "Queries", 260, &TGClass_GLQuery::StaticVarnikClass()},
      {496, "Query", 90, nullptr},
      {495, "Query parameter", 132, &TGClass_GLQueryParam::StaticVarnikClass()},
      {494, "not defined", 110, nullptr},
      {525, "Layout interfaces", 189, &TGClass_GLQLSetting::StaticVarnikClass()},
      {524, "not defined", -1, nullptr},
      {523, "Parameter preferences", 132, &TGClass_GLQLSettingParam::StaticVarnikClass()},
      {522, "Not used", 110, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    // This also catches a number that creates nothing, since casting a null pointer gives null. A
    // failure ends the test, and the cases after it do not run.
    ASSERT_NE(dynamic_cast<TGClass_GLLinkPart*>(object.get()), nullptr);
    EXPECT_EQ(object->GetUserClassName(), c.Name);
    EXPECT_EQ(object->GetImageIndex(), c.Image);
    EXPECT_EQ(object->GetClassChangeMsg(), 203);
    TCollectionOptions options;
    object->GetCollectionClassInfo(options);
    // Compares addresses: the options have to point to the member's one class object, and to
    // nothing for a class that is no collection.
    EXPECT_EQ(options.CollectionClass, c.Members);
    if (c.Members == nullptr) continue;
    EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions::FromUInt(1));
    EXPECT_EQ(options.PropsMsg, 203);
    EXPECT_EQ(options.HintRes, 3256);
    EXPECT_EQ(options.MinItemCount, 0);
    // A maximum of 0 does not keep members out: other tests put two or three object IDs into such
    // a collection.
    EXPECT_EQ(options.MaxItemCount, 0);
  }

  // The options of new objects, which the stream test then changes to other values so that a lost
  // value cannot pass as a default.
  const auto page = TG_Varnik::CreateRoot<TGClass_GLGetPortalPage>();
  EXPECT_EQ(page->PortalPageOption(), ppo_CreateHTMLPage);
  const auto goToPage = TG_Varnik::CreateRoot<TGClass_GLGoToPage>();
  EXPECT_EQ(goToPage->GoToPageAction(), gotopa_first);
  EXPECT_FALSE(goToPage->CreateImageOnly());
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GLGetPortalData>()->PortalDataFormat(), gpdftm_csv);
}

// Fills the parameters of three link types although the link is set to only one of them. All three
// have to come back, so switching a link's type and saving it does not lose what was entered for
// the others.
TEST_F(PortalLinkParamsTest, LinkParametersSurviveStreamAndXml) {
  const auto link = TG_Varnik::CreateRoot<TGClass_GLLink>();
  link->SetLinkType(glinkt_GetPortalPage);
  // The parameters belong to the link: what is set through this pointer is what the link saves
  // later.
  auto* page = dynamic_cast<TGClass_GLGetPortalPage*>(link->LinkParameters(glinkt_GetPortalPage));
  ASSERT_NE(page, nullptr);
  page->SetLayoutName("$LOCID$ Log");
  page->SetPortalPageOption(ppo_CreatePDF);
  page->SetObjectIDsFromList(TestLines({"17", "$OBJECTID$"}));
  auto& query = static_cast<TGClass_GLQuery&>(*page->Queries()->AddClassToCollection(TGClass_GLQuery::StaticVarnikClass()));
  query.SetQueryName("Q1");
  query.SetExtendedParams("Depth>2");
  // The empty parameter has to survive as a member of its own. Dropping it would leave a count of
  // 1 and shift the parameters after it; it only reads as not defined.
  for (const char* param : {"5", ""})
    static_cast<TGClass_GLQueryParam*>(query.QueryParams()->AddClassToCollection(TGClass_GLQueryParam::StaticVarnikClass()))
        ->SetParam(param);
  AddSetting(*page->QLSettings(), 1150, 2);
  auto* goToPage = dynamic_cast<TGClass_GLGoToPage*>(link->LinkParameters(glinkt_GoToPage));
  ASSERT_NE(goToPage, nullptr);
  goToPage->SetGoToPageAction(gotopa_last);
  goToPage->SetCreateImageOnly(true);
  // A cast to a reference throws on the wrong class, so no null check is needed here, unlike for
  // the two pointers above.
  dynamic_cast<TGClass_GLGetPortalReport&>(*link->LinkParameters(glinkt_GetPortalReport)).SetReportName("Daily");

  // An ASSERT in here leaves only the lambda, so a failure in the stream form does not keep the
  // XML form from being checked. The trace at each call tells which form failed.
  const auto check = [](const TGClass_GLLink& loaded) {
    const auto* P = dynamic_cast<TGClass_GLGetPortalPage*>(loaded.LinkParameters(glinkt_GetPortalPage));
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->LayoutName(), "$LOCID$ Log");
    EXPECT_EQ(P->PortalPageOption(), ppo_CreatePDF);
    ASSERT_EQ(P->ObjectIDs()->Count(), 2);
    // The placeholder has to come back as plain text, not replaced by a value.
    EXPECT_EQ(MemberAs<TGClass_GLObjectID>(*P->ObjectIDs(), 1)->ObjectID(), "$OBJECTID$");
    const auto* q = MemberAs<TGClass_GLQuery>(*P->Queries(), 0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetUserClassName(), "Q1");
    EXPECT_EQ(q->ExtendedParams(), "Depth>2");
    ASSERT_EQ(q->QueryParams()->Count(), 2);
    EXPECT_TRUE(MemberAs<TGClass_GLQueryParam>(*q->QueryParams(), 0)->IsDefined());
    EXPECT_FALSE(MemberAs<TGClass_GLQueryParam>(*q->QueryParams(), 1)->IsDefined());
    const auto* setting = MemberAs<TGClass_GLQLSetting>(*P->QLSettings(), 0);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->QVClassID(), 1150);
    EXPECT_EQ(setting->QVCParams()->Count(), 2);
    const auto* G = dynamic_cast<TGClass_GLGoToPage*>(loaded.LinkParameters(glinkt_GoToPage));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->GoToPageAction(), gotopa_last);
    EXPECT_TRUE(G->CreateImageOnly());
    EXPECT_EQ(dynamic_cast<TGClass_GLGetPortalReport&>(*loaded.LinkParameters(glinkt_GetPortalReport)).ReportName(),
              "Daily");
  };
  {
    SCOPED_TRACE("class stream");
    // Both forms are written from the same link, so saving to the stream must leave it unchanged
    // for the XML run that follows.
    check(*StreamRoundTrip(*link));
  }
  {
    SCOPED_TRACE("class XML");
    const auto loaded = TG_Varnik::CreateRoot<TGClass_GLLink>();
    loaded->LoadFromClassXMLString(link->SaveToClassXMLString());
    check(*loaded);
  }
}

// The order matters: the first half needs the registration untouched, and the second replaces it.
// The setting objects stay the same throughout, so their names have to be worked out on each
// request and not kept from the first one.
TEST_F(PortalLinkParamsTest, QuickViewSettingNamesFromTheSelectorClass) {
  const auto settings = TG_Varnik::CreateRoot<TGClass_GLQLSettings>();
  TGClass_GLQLSetting& unknown = AddSetting(*settings, kUnregisteredClassID, 1);
  // Class 611 is the object IDs' list, the one class that TTestSelectorInfo describes. Its three
  // parameters are one more than the two described, which gives a case past the end.
  TGClass_GLQLSetting& selector = AddSetting(*settings, 611, 3);
  TGClass_GLQLSetting& plain = AddSetting(*settings, 497, 1);

  // Without the selectors: the class name alone, every parameter unused.
  EXPECT_EQ(unknown.GetUserClassName(), "not defined");
  EXPECT_EQ(unknown.GetImageIndex(), -1);
  EXPECT_EQ(ParamNames(unknown), (std::vector<std::string>{"Not used"}));
  EXPECT_EQ(selector.GetUserClassName(), "Object ID's");
  EXPECT_EQ(selector.GetImageIndex(), 158);
  EXPECT_EQ(ParamNames(selector), (std::vector<std::string>{"Not used", "Not used", "Not used"}));

  ReplaceSelectorInfo(std::make_unique<TTestSelectorInfo>());
  // The 2 is the count the selector info reports, not the three parameters the setting holds.
  EXPECT_EQ(selector.GetUserClassName(), "Object ID's (2 Parameters required)");
  // The third parameter lies beyond the two the selector describes.
  EXPECT_EQ(ParamNames(selector), (std::vector<std::string>{"Start date", "End date", "Not used"}));
  struct TCase {
    std::int32_t Index;
    const char* Description;
  };
  // Only 0 and 1 are described. An index on either side, -1 or 2, has to give the text for an
  // unused parameter and not reach outside the caption list.
  for (const TCase& c : std::vector<TCase>{{-1, "Not used"}, {0, "Start date"}, {1, "End date"}, {2, "Not used"}})
    EXPECT_EQ(selector.QVParamDescription(c.Index), c.Description) << c.Index;
  // A registered class that the selector info does not describe gets neither a count in its name
  // nor captions for its parameters.
  EXPECT_EQ(plain.GetUserClassName(), "Go to portal page");
  EXPECT_EQ(ParamNames(plain), (std::vector<std::string>{"Not used"}));
  EXPECT_EQ(unknown.GetUserClassName(), "not defined");

  // A setting parameter outside any setting.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GLQLSettingParam>()->GetUserClassName(), "Not used");
}

// Runs the same lists through the page and the data parameters, which both have to replace their
// IDs and not add to them: with "1", "2" before and "9" after, appending would give three IDs
// instead of one.
TEST_F(PortalLinkParamsTest, ObjectIDsFromAListReplaceTheOldOnes) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Before;
    std::vector<std::string> List;
  };
  // The first list holds "7" twice and out of order, so the IDs must be neither sorted nor merged.
  // The last one shows that an empty list clears the old IDs instead of leaving them.
  const std::vector<TCase> cases = {
      {"into none", {}, {"7", "3", "7"}},
      {"replacing", {"1", "2"}, {"9"}},
      {"emptied", {"1", "2"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList before, list;
    for (const std::string& id : c.Before) before.Add(id);
    for (const std::string& id : c.List) list.Add(id);
    const auto page = TG_Varnik::CreateRoot<TGClass_GLGetPortalPage>();
    const auto data = TG_Varnik::CreateRoot<TGClass_GLGetPortalData>();
    // The first fill sets up the old IDs and the second is the one under test. In the "into none"
    // case the first passes an empty list to a new object, which has to be harmless.
    page->SetObjectIDsFromList(before);
    data->SetObjectIDsFromList(before);
    page->SetObjectIDsFromList(list);
    data->SetObjectIDsFromList(list);
    for (const TGClass_GLObjectIDs* ids : {page->ObjectIDs(), data->ObjectIDs()}) {
      std::vector<std::string> got;
      for (std::int32_t i = 0; i < ids->Count(); ++i) got.push_back(MemberAs<TGClass_GLObjectID>(*ids, i)->ObjectID());
      EXPECT_EQ(got, c.List);
    }
  }
}

// The same two objects are asked before and after they get an axis as parent, so the child nodes
// have to follow the parent of the moment. Only the object IDs go; the other nodes keep their
// order.
TEST_F(PortalLinkParamsTest, ATimeLineAxisHidesTheObjectIDs) {
  const auto page = TG_Varnik::CreateRoot<TGClass_GLGetPortalPage>();
  const auto report = TG_Varnik::CreateRoot<TGClass_GLGetPortalReport>();
  EXPECT_EQ(ChildCaptions(*page), (std::vector<std::string>{"Object ID's", "Queries", "Layout interfaces"}));
  EXPECT_EQ(ChildCaptions(*report), (std::vector<std::string>{"Object ID's", "Queries"}));

  const std::unique_ptr<TG_Varnik> axis = CreateRootByClassID(kGDTimeLineAxisClassID);
  page->ParentVarnik = axis.get();
  report->ParentVarnik = axis.get();
  EXPECT_EQ(ChildCaptions(*page), (std::vector<std::string>{"Queries", "Layout interfaces"}));
  EXPECT_EQ(ChildCaptions(*report), (std::vector<std::string>{"Queries"}));
  // The parent is a plain pointer. The axis was declared last and is destroyed first, so without
  // this both objects would go with a pointer to a deleted parent.
  page->ParentVarnik = nullptr;
  report->ParentVarnik = nullptr;
}

// First the names that must add nothing, then one that finds both kinds of file. The order
// matters: "Reports" is among the first cases because its files do not exist yet.
TEST_F(PortalLinkParamsTest, ReportNamesOpenOnlyAPlainNameBesideTheGraphic) {
  TTempFolder folder{"report-names"};
  // Lies one folder above the graphic's, exactly where "../Outside" leads from "site".
  PutFileText(folder.PathOf("Outside.VLL"), "no list");
  std::filesystem::create_directories(folder.Path() / "site");
  const auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Only the path counts: no such file is written, but its folder is where report lists are looked
  // for.
  graphic->SetClassFileName((folder.Path() / "site" / "Start.VLO").string());
  struct TCase {
    const char* ListName;
    bool InGraphic;
  };
  // Every case adds nothing: no name, no graphic, no file, and a name leading out of the folder
  // (the file there would not load: opening it would raise).
  for (const TCase& c : std::vector<TCase>{{"", true}, {"Reports", false}, {"Reports", true}, {"../Outside", true},
                                           {"/etc/Outside", true}}) {
    SCOPED_TRACE(c.ListName);
    const auto report = TG_Varnik::CreateRoot<TGClass_GLGetPortalReport>();
    report->SetLayoutListName(c.ListName);
    // Without a parent the report has no graphic, and so no folder to look in.
    if (c.InGraphic) report->ParentVarnik = graphic.get();
    const auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    report->AddReportNames(*tree);
    EXPECT_EQ(TreeText(*tree), "");
    // The graphic outlives each report and serves the next case; the link is undone before the
    // report goes.
    report->ParentVarnik = nullptr;
  }

  // A list and a collection of the same name beside the graphic: one node each, names sorted.
  const auto list = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  // Added in reverse order, so that "Beta" before "zeta" in the result shows the sorting.
  list->GetReports()->AddReport("zeta", {});
  list->GetReports()->AddReport("Beta", {});
  list->SaveVarnikClassToFile((folder.Path() / "site" / "Reports.VLL").string());
  // "alpha" would come before "Beta" in a merged list. It stays under a node of its own after the
  // list's, so names are sorted within each file only.
  SaveLayoutCollectionFile((folder.Path() / "site" / "Reports.VLC").string(), {}, {{"alpha", {}}});
  const auto report = TG_Varnik::CreateRoot<TGClass_GLGetPortalReport>();
  report->SetLayoutListName("Reports");
  report->ParentVarnik = graphic.get();
  const auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  report->AddReportNames(*tree);
  // The list name carries no extension, and the one name "Reports" finds both the .VLL and the
  // .VLC file. Each gives a top node with the list name in brackets and its reports indented
  // below.
  EXPECT_EQ(TreeText(*tree),
            "Available reports   [Reports]\n  Beta   [Beta]\n  zeta   [zeta]\n"
            "Available reports   [Reports]\n  alpha   [alpha]\n");
  report->ParentVarnik = nullptr;
}

}  // namespace
}  // namespace varnik
