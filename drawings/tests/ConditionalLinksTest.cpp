// Conditional portal links: which link of a list holds for a record or a cell text, whether a
// page-change link leads anywhere, the links' names and field names, and a picture's portal
// link kept through its stream.
#include "core/model/ClassIds.h"
#include "drawings/layouts/ConditionalLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/PortalLinkTestElement.h"
#include "drawings/tests/support/ReportLinkLayout.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/pictures/PictureRecords.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {

// Builds lists of conditional links under a test element, asks a list which link holds for a cell
// text, a record and an object count, and compares the position found. The fixture keeps the
// shared state: an object with one record, the element whose Page and OnPage values steer the
// page-change checks, and the current list. NewList has to run before AddLink, AddPageChange or
// Found, since these use the list without checking that it exists. Further tests cover default
// values, the picture's stream, the model interface used by the elements, and the link map of a
// finished graphic.
VARNIK_CLASS_DEFINE(TPortalLinkTestElement, TG_Varnik, "TPortalLinkTestElement")

namespace {

// Lies below every valid index, so "no link" cannot be confused with the first link, which is 0.
constexpr std::int32_t kNone = -1;

// CurrentPage counts from 1, so page 3 of 3 is the last one.
TPageInformation PlainPage(std::int32_t current, std::int32_t count) {
  TPageInformation info;
  info.CurrentPage = current;
  info.PageCount = count;
  return info;
}

// The start index counts objects from 0. With 4 frames a page and 10 objects, start 4 leaves more
// to come (4 + 4 = 8 is below 10), while start 8 is the last page (8 + 4 = 12 reaches past 10).
TPageInformation TiledPage(std::int32_t start, std::int32_t single, std::int32_t objects) {
  TPageInformation info;
  info.IsTiledQuickLayout = true;
  info.Tiled_ObjectStartIndex = start;
  info.Tiled_SingleFrameCount = single;
  info.Tiled_VOMObjectCount = objects;
  // The plain counts would allow every jump: the tiled ones must decide.
  info.CurrentPage = 2;
  info.PageCount = 3;
  return info;
}

// The default format 2 is the link's own default and makes the cell text a number, so a case names
// a format just where it needs text (1) or a date (4).
struct TLinkSpec {
  Tcltype Type;
  std::string Condition;
  std::uint8_t CellTextFormat = 2;
};

class ConditionalLinksTest : public TDrawingTest {
 protected:
  // Make fills the definitions, the object and the table structure, so the record can be added
  // only after it.
  ConditionalLinksTest() : TDrawingTest("conditional-links") {
    RegisterFormelTreeEvaluator();
    TPortalLinkTestObject::Make(FDefinitions, FObject, FLayers);
    FSand = AddTestRecord(*FObject, "LAYERS", {{"NAME", "Sand"}, {"CODE", "S1"}});
  }

  // The element becomes the list's parent, which is how a link reaches the page information.
  // Assigning the new list destroys the previous one, and references returned earlier by AddLink
  // or AddPageChange become invalid with it.
  void NewList(const std::vector<TLinkSpec>& specs = {}) {
    FLinks = TG_Varnik::CreateRuntime<TGClass_GLConditionLinks>(FElement.get());
    for (const TLinkSpec& spec : specs) {
      TGClass_GLConditionLink& link = AddLink(spec.Type, spec.Condition);
      link.SetCellTextFormat(spec.CellTextFormat);
    }
  }

  // The list owns the new link. The cast relies on the collection creating exactly the class that
  // is passed in.
  TGClass_GLConditionLink& AddLink(Tcltype type, std::string_view condition = {}) {
    auto& link = static_cast<TGClass_GLConditionLink&>(
        *FLinks->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
    link.SetConditionLinkType(type);
    link.SetCondition(condition);
    return link;
  }

  // The link has no condition of its own, so whether it is found depends on the page check alone.
  // The parameters are fetched for the same link type that was just set, which the cast relies on.
  TGClass_GLConditionLink& AddPageChange(TGoToPageAction action) {
    TGClass_GLConditionLink& link = AddLink(tcl_withoutcondition);
    link.GetGLLink()->SetLinkType(glinkt_GoToPage);
    static_cast<TGClass_GLGoToPage*>(link.GetGLLink()->LinkParameters(glinkt_GoToPage))->SetGoToPageAction(action);
    return link;
  }

  // Translates the link found into its position, so that a failed comparison shows which link was
  // taken instead of a pointer.
  std::int32_t Found(std::string_view text, TGClass_Record* record, TGClass_TableStructure* structure,
                     std::int32_t count) const {
    const TGClass_GLConditionLink* link = FLinks->FindTrueCondition(text, record, structure, count);
    return link != nullptr ? FLinks->IndexOf(link) : kNone;
  }

  // Fixes the language, because several tests compare names such as "Portal links" as text.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  TGClass_TableStructure* FLayers = nullptr;
  TGClass_Record* FSand = nullptr;
  // Declared before FLinks, so it is destroyed after the list that has it as parent.
  std::unique_ptr<TPortalLinkTestElement> FElement = TG_Varnik::CreateRoot<TPortalLinkTestElement>();
  std::unique_ptr<TGClass_GLConditionLinks> FLinks;
};

TEST_F(ConditionalLinksTest, ClassesDefaultsAndStoredForm) {
  // Created through the class ID rather than the C++ type, so the cast also proves that the ID is
  // bound to this class.
  const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(572);
  auto* link = dynamic_cast<TGClass_GLConditionLink*>(object.get());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->ConditionLinkType(), tcl_withoutcondition);
  EXPECT_EQ(link->CellTextFormat(), 2);
  EXPECT_EQ(link->GetCellFieldType(), varnft_Double);
  EXPECT_EQ(link->FontColor(), 0);
  ASSERT_NE(link->GetGLLink(), nullptr);
  EXPECT_EQ(link->GetGLLink()->LinkType(), glinkt_None);
  EXPECT_EQ(link->GetImageIndex(), 177);
  EXPECT_EQ(link->GetClassChangeMsg(), 203);
  // 2, 4 and 8 select a number, a date and a time stamp; both 0 and 1 end as text.
  for (const auto& [format, type] : std::vector<std::pair<std::uint8_t, TVarnikFieldType>>{
           {2, varnft_Double}, {4, varnft_Date}, {8, varnft_TimeStamp}, {0, varnft_Text}, {1, varnft_Text}}) {
    link->SetCellTextFormat(format);
    EXPECT_EQ(link->GetCellFieldType(), type) << int(format);
  }

  const std::unique_ptr<TG_Varnik> list = CreateRootByClassID(573);
  ASSERT_NE(dynamic_cast<TGClass_GLConditionLinks*>(list.get()), nullptr);
  EXPECT_EQ(list->GetUserClassName(), "Portal links");
  EXPECT_EQ(list->GetImageIndex(), 253);
  const std::unique_ptr<TG_Varnik> portal = CreateRootByClassID(877);
  auto* pictureLink = dynamic_cast<TGClass_GLPortalLink*>(portal.get());
  ASSERT_NE(pictureLink, nullptr);
  EXPECT_EQ(pictureLink->GetUserClassName(), "Portal link");
  EXPECT_EQ(pictureLink->MFrameObjIndex(), 1);
  EXPECT_EQ(pictureLink->GLConditionLinks()->Count(), 0);

  // A picture's link, filled and kept through the picture's stream and read by the picture.
  const auto picture = TG_Varnik::CreateRoot<TGClass_Picture>();
  auto* held = dynamic_cast<TGClass_GLPortalLink*>(picture->GLPortalLink());
  ASSERT_NE(held, nullptr);
  // The values stored from here on differ from the defaults checked above (index 3 instead of 1,
  // format 1 instead of 2, a colour other than 0), so a value lost in the stream would show.
  held->SetMFrameObjIndex(3);
  auto& stored = static_cast<TGClass_GLConditionLink&>(
      *held->GLConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
  stored.SetConditionLinkName("Logs");
  stored.SetConditionLinkType(tcl_resultcondition);
  stored.SetCondition("$%CELLTEXT$ > 2");
  stored.SetCellTextFormat(1);
  stored.SetFontColor(0x0000FF);
  stored.GetGLLink()->SetLinkType(glinkt_GetPortalReport);
  static_cast<TGClass_GLGetPortalReport*>(stored.GetGLLink()->LinkParameters(glinkt_GetPortalReport))
      ->SetLayoutListName("ReportsTest");
  const auto loaded = StreamRoundTrip(*picture);
  EXPECT_EQ(loaded->PortalLinkObjectIndex(), 3);
  // Read through the picture's own accessors rather than the link object, so the way a picture
  // hands out its links is covered as well.
  auto* links = dynamic_cast<TGClass_GLConditionLinks*>(loaded->GLPortalConditionLinks());
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->Count(), 1);
  const TGClass_GLConditionLink* back = links->ConditionLink(0);
  EXPECT_EQ(back->ConditionLinkName(), "Logs");
  EXPECT_EQ(back->ConditionLinkType(), tcl_resultcondition);
  EXPECT_EQ(back->Condition(), "$%CELLTEXT$ > 2");
  EXPECT_EQ(back->CellTextFormat(), 1);
  EXPECT_EQ(back->FontColor(), 0x0000FF);
  EXPECT_EQ(back->GetGLLink()->LinkType(), glinkt_GetPortalReport);
  EXPECT_EQ(static_cast<TGClass_GLGetPortalReport*>(back->GetGLLink()->LinkParameters(glinkt_GetPortalReport))
                ->LayoutListName(),
            "ReportsTest");
}

TEST_F(ConditionalLinksTest, NamesByPositionNameOrCondition) {
  struct TCase {
    const char* Name;
    const char* Condition;
    const char* Expected;
  };
  // A name wins over the condition, and the number is the position counted from 1. A condition is
  // shown up to 15 characters: "$CODE$ = 'S1'xx" has exactly 15 and stays whole, while the longer
  // one is cut after 15 and gets "...". With neither, the number and a trailing blank remain.
  const std::vector<TCase> cases = {
      {"Main", "$NAME$ = 'Sand'", "1.) Main"},
      {"", "$NAME$ = 'Sand' AND $CODE$ = 'S1'", "2.) $NAME$ = 'Sand'..."},
      {"", "$CODE$ = 'S1'xx", "3.) $CODE$ = 'S1'xx"},
      {"", "", "4.) "},
  };
  NewList();
  for (const TCase& c : cases) AddLink(tcl_recordcondition, c.Condition).SetConditionLinkName(c.Name);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(FLinks->ConditionLink(static_cast<std::int32_t>(i))->GetUserClassName(), cases[i].Expected);
}

TEST_F(ConditionalLinksTest, FirstTrueConditionInListOrder) {
  struct TCase {
    const char* Name;
    // The position in the list decides, not the kind of link. A kind outside the known ones never
    // holds: the last case uses 3 with a condition that would be true for 12.
    std::vector<TLinkSpec> Links;
    // With the number format a decimal comma is accepted: "10,5" is above 10 and "9,5" is not,
    // although a comparison as text would put "9,5" above "10". Likewise "15.03.2021" must be read
    // as a date to lie after '20200101'.
    const char* Text;
    bool WithRecord;
    // A record condition needs both the record and its table structure; if either is absent the
    // link does not hold.
    bool WithStructure;
    // Reaches the condition as $%ObjectCount$, whose name is matched in any case.
    std::int32_t ObjectCount;
    std::int32_t Expected;
  };
  // A link that cannot be evaluated, for lack of a record or because of an unknown field, counts
  // as false and does not end the search: the unconditional link after it is found at 1. An empty
  // condition is false too, not a link without condition.
  const std::vector<TCase> cases = {
      {"empty list", {}, "12", true, true, 0, kNone},
      {"without condition", {{tcl_withoutcondition, ""}}, "", false, false, 0, 0},
      {"record, no structure", {{tcl_recordcondition, "$NAME$ = 'Sand'"}}, "", true, false, 0, kNone},
      {"record, empty condition", {{tcl_recordcondition, ""}}, "", true, true, 0, kNone},
      {"record holds", {{tcl_recordcondition, "$NAME$ = 'Sand'"}}, "", true, true, 0, 0},
      {"record fails", {{tcl_recordcondition, "$NAME$ = 'Clay'"}}, "", true, true, 0, kNone},
      {"record, % wildcard", {{tcl_recordcondition, "$NAME$ LIKE 'S%'"}}, "", true, true, 0, 0},
      {"record, _ wildcard", {{tcl_recordcondition, "$NAME$ LIKE 'S_nd'"}}, "", true, true, 0, 0},
      {"record, _ is one character", {{tcl_recordcondition, "$NAME$ LIKE 'S_d'"}}, "", true, true, 0, kNone},
      {"record without record skipped",
       {{tcl_recordcondition, "$NAME$ = 'Sand'"}, {tcl_withoutcondition, ""}}, "", false, true, 0, 1},
      {"record error is false",
       {{tcl_recordcondition, "$NOPE$ = 1"}, {tcl_withoutcondition, ""}}, "", true, true, 0, 1},
      {"result number", {{tcl_resultcondition, "$%CELLTEXT$ > 10"}}, "12", false, false, 0, 0},
      {"result comma number", {{tcl_resultcondition, "$%CELLTEXT$ > 10"}}, "10,5", false, false, 0, 0},
      {"result comma number below", {{tcl_resultcondition, "$%CELLTEXT$ > 10"}}, "9,5", false, false, 0, kNone},
      {"result empty text", {{tcl_resultcondition, "$%CELLTEXT$ > 10"}}, "", false, false, 0, kNone},
      {"result empty condition", {{tcl_resultcondition, ""}}, "12", false, false, 0, kNone},
      {"result error", {{tcl_resultcondition, "$%CELLTEXT$ >"}}, "12", false, false, 0, kNone},
      {"result text wildcard", {{tcl_resultcondition, "$%CELLTEXT$ LIKE 'S_n%'", 1}}, "Sand", false, false, 0, 0},
      {"result date", {{tcl_resultcondition, "$%CELLTEXT$ >= '20200101'", 4}}, "15.03.2021", false, false, 0, 0},
      {"object count", {{tcl_resultcondition, "$%CELLTEXT$ = $%ObjectCount$"}}, "3", false, false, 3, 0},
      {"object count lower case", {{tcl_resultcondition, "$%CELLTEXT$ = $%objectcount$"}}, "3", false, false, 3, 0},
      {"object count differs", {{tcl_resultcondition, "$%CELLTEXT$ = $%OBJECTCOUNT$"}}, "3", false, false, 4, kNone},
      {"first of several",
       {{tcl_resultcondition, "$%CELLTEXT$ > 100"}, {tcl_recordcondition, "$NAME$ = 'Sand'"}, {tcl_withoutcondition, ""}},
       "12", true, true, 0, 1},
      {"unknown kind", {{static_cast<Tcltype>(3), "$%CELLTEXT$ > 1"}}, "12", true, true, 0, kNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh list for each case keeps the expected positions counted from 0.
    NewList(c.Links);
    EXPECT_EQ(Found(c.Text, c.WithRecord ? FSand : nullptr, c.WithStructure ? FLayers : nullptr, c.ObjectCount),
              c.Expected);
  }
}

TEST_F(ConditionalLinksTest, PageChangeLeadsAnywhereOnlyAwayFromItsEnd) {
  struct TCase {
    const char* Name;
    TPageInformation Page;
    bool First, Prev, Next, Last;
  };
  const std::vector<TCase> cases = {
      {"page 1 of 3", PlainPage(1, 3), false, false, true, true},
      {"page 2 of 3", PlainPage(2, 3), true, true, true, true},
      {"page 3 of 3", PlainPage(3, 3), true, true, false, false},
      {"single page", PlainPage(1, 1), false, false, false, false},
      {"tiled, first objects", TiledPage(0, 4, 10), false, false, true, true},
      {"tiled, middle", TiledPage(4, 4, 10), true, true, true, true},
      {"tiled, last objects", TiledPage(8, 4, 10), true, true, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FElement->Page = c.Page;
    NewList();
    // Indexed by the action itself, so the order must follow the numeric values of first, prev,
    // next and last.
    const std::vector<bool> expected = {c.First, c.Prev, c.Next, c.Last};
    for (TGoToPageAction action : {gotopa_first, gotopa_prev, gotopa_next, gotopa_last})
      EXPECT_EQ(AddPageChange(action).CheckCanGoToPage(), expected[action]) << int(action);
  }

  // Of a jump back and a jump on, only the second passes on the first page; neither on a single page.
  FElement->Page = PlainPage(1, 4);
  NewList();
  AddPageChange(gotopa_prev);
  AddPageChange(gotopa_next);
  EXPECT_EQ(Found("", nullptr, nullptr, 0), 1);
  // The list stays as it is and only the page changes, yet the result does: the page is read at
  // each search and not kept in the link.
  FElement->Page = PlainPage(1, 1);
  EXPECT_EQ(Found("", nullptr, nullptr, 0), kNone);

  // Off any page, outside an element, or another link type: nothing to check.
  FElement->OnPage = false;
  // On the single page this jump back would be refused; without a page there is no end to compare
  // with, so it passes.
  EXPECT_TRUE(FLinks->ConditionLink(0)->CheckCanGoToPage());
  FElement->OnPage = true;
  // Created as a root, this link has no element above it that could supply a page.
  const auto loose = TG_Varnik::CreateRoot<TGClass_GLConditionLink>();
  loose->GetGLLink()->SetLinkType(glinkt_GoToPage);
  EXPECT_TRUE(loose->CheckCanGoToPage());
  TGClass_GLConditionLink& report = AddLink(tcl_withoutcondition);
  report.GetGLLink()->SetLinkType(glinkt_GetPortalReport);
  EXPECT_TRUE(report.CheckCanGoToPage());
}

TEST_F(ConditionalLinksTest, QueryFieldNamesOfRecordConditionsAndLinks) {
  NewList();
  // The colon between table and field becomes a dot in the result, and $code$ is recognised as the
  // "CODE" already in the list.
  AddLink(tcl_recordcondition, "$LAYERS:NAME$ = 'x' and $code$ = 1");
  // Contributes nothing: a result condition is evaluated on the cell text and not on a record, so
  // "OTHER" must be missing from the result.
  AddLink(tcl_resultcondition, "$OTHER$ = 1");
  TGClass_GLConditionLink& report = AddLink(tcl_withoutcondition);
  report.GetGLLink()->SetLinkType(glinkt_GetPortalReport);
  auto* params = static_cast<TGClass_GLGetPortalReport*>(report.GetGLLink()->LinkParameters(glinkt_GetPortalReport));
  // The link's own parameters may hold field names as well, whatever the kind of condition; here
  // they add LIST, while CODE is a duplicate again.
  params->SetLayoutListName("$LIST$");
  params->SetReportName("$CODE$");
  TStringList list;
  list.Add("CODE");
  FLinks->AddQueryFieldNames(list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"CODE", "LAYERS.NAME", "LIST"}));
}

TEST_F(ConditionalLinksTest, CellTextParametersForResultConditions) {
  const auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // The link is a temporary, gone before the tree is read, and it needs neither a list nor an
  // element.
  TG_Varnik::CreateRoot<TGClass_GLConditionLink>()->BuildCellTextParameters(*tree);
  // The names in brackets are those a condition uses between dollar signs, as in $%CELLTEXT$.
  EXPECT_EQ(TreeText(*tree),
            "Calculated parameters   [CALCPARS]\n"
            "  Cell contents   [%CELLTEXT]\n"
            "  Object count   [%ObjectCount]\n");
  const TGClass_VarnikTreeNode* top = tree->Items()->GetFirstNode();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetImageIndex(), 46);
  EXPECT_EQ(top->GetFirstChild()->GetImageIndex(), 110);
}

TEST_F(ConditionalLinksTest, ATimeLineAxisTakesOneLink) {
  NewList();
  TCollectionOptions options;
  FLinks->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_GLConditionLink::StaticVarnikClass());
  EXPECT_EQ(options.PropsMsg, 203);
  EXPECT_EQ(options.HintRes, 3256);
  // Outside an axis the value is 0, and other tests put several links into one list; inside an
  // axis it becomes 1.
  EXPECT_EQ(options.MaxItemCount, 0);
  const std::unique_ptr<TG_Varnik> axis = CreateRootByClassID(kGDTimeLineAxisClassID);
  // The limit is taken from the parent, so changing the parent is enough and the list itself stays
  // the same.
  FLinks->ParentVarnik = axis.get();
  TCollectionOptions inAxis;
  FLinks->GetCollectionClassInfo(inAxis);
  EXPECT_EQ(inAxis.MaxItemCount, 1);
  EXPECT_EQ(AddLink(tcl_withoutcondition).GetFrameClass().Name(), "TGFrame_GLConditionLink_NameOnly");
  // The axis is local and ends with this test, while the list lives on in the fixture; without
  // this line the list would keep a pointer to a destroyed parent.
  FLinks->ParentVarnik = FElement.get();
}

TEST_F(ConditionalLinksTest, TheElementsModelAnswersFromTheList) {
  const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
  // 12 meets the first condition. 5 does not and falls through to the unconditional link, so the
  // two colours tell which one was taken.
  NewList({{tcl_resultcondition, "$%CELLTEXT$ > 10"}, {tcl_withoutcondition, ""}});
  FLinks->ConditionLink(0)->SetFontColor(255);
  FLinks->ConditionLink(1)->SetFontColor(7);
  EXPECT_EQ(model.FindTrueCondition(*FLinks, "12", nullptr, nullptr, 0), FLinks->ConditionLink(0));
  TG_Varnik* second = model.FindTrueCondition(*FLinks, "5", nullptr, nullptr, 0);
  ASSERT_EQ(second, FLinks->ConditionLink(1));
  EXPECT_EQ(model.GetConditionFontColor(*second), 7);

  FElement->Page = PlainPage(1, 1);
  TGClass_GLConditionLink& jump = AddPageChange(gotopa_next);
  EXPECT_FALSE(model.CheckCanGoToPage(jump));
  FElement->Page = PlainPage(1, 2);
  EXPECT_TRUE(model.CheckCanGoToPage(jump));
}

// A top-level element takes its link when its parameters are set; in a layout a frame sets its
// children's parameters in the primary calculation, so a picture inside it has its link without
// anyone asking.
TEST_F(ConditionalLinksTest, APicturesUnconditionalLinkReachesTheGraphicsLinkMap) {
  for (const bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "in a frame" : "top-level");
    // Set by ReportLinkLayout to the picture it creates; the test neither owns nor deletes it.
    TGClass_DrawPicture* element = nullptr;
    const std::unique_ptr<TGClass_Graphic> graphic = ReportLinkLayout(inFrame, &element);
    if (inFrame) {
      graphic->CALC_Initialization();
    } else {
      // The link is taken over while the parameters are set, so this has to come before the
      // drawing is calculated.
      element->SetParams();
      graphic->CalcAllDraw();
    }
    ASSERT_NE(graphic->LinkMapItems, nullptr);
    ASSERT_EQ(graphic->LinkMapItems->Count(), 1);
    const TGClass_LinkMapItem* item = graphic->LinkMapItems->ItemAt(0);
    EXPECT_EQ(item->VarnikServiceAction(), "/getportalreport?");
    // The link's layout list name and report name end up as the two parameters of the address, in
    // this order.
    EXPECT_EQ(item->URLParams(), "LAYOUTLIST=ReportsTest&REPORTNAME=Logs");
  }
}

}  // namespace
}  // namespace varnik
