// An element's portal links: the link of one frame object (its record, its object, the condition
// that holds), the page-jump links as one link-map item, and the page information they read,
// driven by a test portal-link model whose conditions a test describes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDatabaseFake.h"

namespace varnik {
namespace {

// What a test says of one condition link.
struct TTestCondition {
  // The default is no page jump, so PORTAL_BasicLinkMap passes over such a link and only
  // PORTAL_CalculateLink can choose it.
  TGLinkType Type = glinkt_GetPortalPage;
  bool Holds = true;      // its condition holds
  bool Reachable = true;  // a page jump leads to another page
  // When false, GetLinkParams still logs the attempt but stores nothing and returns false.
  bool Fills = true;      // its link can be built
  // Read through GetConditionFontColor, apart from the building of the link, so a link that cannot
  // be built still has a colour to give.
  std::int32_t FontColor = 0;
  std::string URL{};
  std::int32_t JumpPage = 0;
};

// The model's questions are answered from the conditions a test keys by the list's members;
// the built links are kept beside the parameter objects the model hands out.
class TTestPortalLinkModel final : public IPortalLinkModel {
 public:
  // Keyed by the address of the list member. A test that makes several lists with one model must
  // clear this first, because a new member may get the address of a freed one.
  std::map<const TG_Varnik*, TTestCondition> Conditions;
  // Keyed by the address of the parameter object. It is mutable, like Calls, because the
  // interface's methods are const.
  mutable std::map<const TG_Varnik*, TPortalLinkParams> Built;
  mutable std::vector<std::string> Calls;

  // Logs the question first, then returns the first member in list order that holds. A page jump
  // must be reachable as well, otherwise the search goes on to the next member.
  TG_Varnik* FindTrueCondition(TG_Varnik& ConditionLinks, std::string_view AConditionText, TG_Varnik* DS,
                               TG_Varnik* TableStructure, std::int32_t CurrentObjectCount) const override {
    Calls.push_back("Find " + std::string(AConditionText) + " " + Name(DS) + " " + Name(TableStructure) + " " +
                    std::to_string(CurrentObjectCount));
    for (std::int32_t i = 0; i < ConditionLinks.Count(); ++i) {
      TG_Varnik* link = ConditionLinks.CollectionItemClass(i);
      const TTestCondition& condition = Of(*link);
      if (condition.Holds && (condition.Type != glinkt_GoToPage || condition.Reachable)) return link;
    }
    return nullptr;
  }
  TGLinkType GetLinkType(const TG_Varnik& ConditionLink) const override { return Of(ConditionLink).Type; }
  std::int32_t GetConditionFontColor(const TG_Varnik& ConditionLink) const override {
    return Of(ConditionLink).FontColor;
  }
  bool CheckCanGoToPage(TG_Varnik& ConditionLink) const override {
    // Reachable matters for page jumps only; a link of another type always passes.
    return Of(ConditionLink).Type != glinkt_GoToPage || Of(ConditionLink).Reachable;
  }
  bool GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams, std::string_view ActFrameObjectID,
                     TG_Varnik* VarnikObject, TG_Varnik* DS, TG_Varnik* TableStructure) const override {
    const TTestCondition& condition = Of(ConditionLink);
    // Logged before Fills is looked at, so a build that fails shows in Calls too. Empty texts
    // leave two blanks in a row, as in "Build url  - - -".
    Calls.push_back("Build " + condition.URL + " " + std::string(ActFrameObjectID) + " " + Name(VarnikObject) + " " +
                    Name(DS) + " " + Name(TableStructure));
    if (!condition.Fills) return false;
    // The action and the macro are the same for each link; the text and the page come from the
    // condition, so an item can be traced back to the link it was made from.
    Built[&GLLinkParams] = {"/getportalpage?", condition.URL, "HREF=\"$VARNIKHREF$\"", condition.JumpPage};
    return true;
  }
  // An object that was never filled gives empty parameters and no error.
  TPortalLinkParams ReadLinkParams(const TG_Varnik& GLLinkParams) const override { return Built[&GLLinkParams]; }

  // The names tests give their stand-in objects.
  std::map<const TG_Varnik*, std::string> Names;

 private:
  // Throws for a link the test did not describe, so a question about a wrong object cannot pass
  // with default answers.
  const TTestCondition& Of(const TG_Varnik& link) const { return Conditions.at(&link); }
  std::string Name(const TG_Varnik* object) const {
    // "-" stands for null and "?" for an object without a name, so the log tells an absent object
    // from an unexpected one.
    if (object == nullptr) return "-";
    const auto found = Names.find(object);
    return found != Names.end() ? found->second : "?";
  }
};

// The record a test hands out for the frame query, or the error it raises.
class TTestRecordSource final : public IPortalLinkRecordSource {
 public:
  TG_Varnik* Structure = nullptr;
  // Null stands for an empty query result: the call then returns false without an error.
  TG_Varnik* Record = nullptr;
  bool Fails = false;
  mutable std::vector<std::string> Calls;

  bool FirstFrameQueryRecord(const IFrameDatabase&, const IFrameQueries&, const TG_Varnik&,
                             TGQResultObjectType AObjectType, std::string_view AObjectID, std::string_view AUnitSystem,
                             TG_Varnik*& ATableStructure, TG_Varnik*& ARecord) const override {
    // Logged before the error is raised, so a failing query still counts as asked.
    Calls.push_back(std::to_string(AObjectType) + " " + std::string(AObjectID) + " " + std::string(AUnitSystem));
    if (Fails) throw EVarnikError::CreateResFmt(kMsgClassNotFound, {"query"});
    ATableStructure = Structure;
    ARecord = Record;
    return Record != nullptr;
  }
};

// The frame data source with the test's records.
class TTestDataSource final : public IFrameDataSource {
 public:
  // Keeps a reference only, so the records must live as long as this source is registered.
  explicit TTestDataSource(TTestRecordSource& ARecords) : FRecords(ARecords) {}
  IPortalLinkRecordSource& PortalLinkRecords() const override { return FRecords; }

 private:
  TTestRecordSource& FRecords;
};

// A frame whose data source "Samples" is a frame query.
class TPortalTestFrame final : public TTestElementFrame {
 public:
  TG_Varnik* SourceQuery = nullptr;  // not owned
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override {
    // Another name, such as "Layers", has no query, and the element then asks for no record at
    // all.
    return SourceName == "Samples" ? SourceQuery : nullptr;
  }
};

// The registering base is constructed before the members, so the element classes are known when
// the member initialisers create their objects.
class ElementPortalLinksTest : public TElementClassesRegistered, public ::testing::Test {
 protected:
  ElementPortalLinksTest() {
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TPortalTestFrame>(objects));
    Element = Frame->AddChild<TGClass_DrawText>();
    // A colour unlike those of the conditions, so a test can tell whether the element's own colour
    // was restored.
    Element->GetFont()->SetFontColor(kElementFontColor);
    // The plain pointer stays for the tests to set conditions and read the log, while ownership
    // passes to FModelFakes just below.
    Model = new TTestPortalLinkModel;
    Records = &FRecords;
    FModelFakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.PortalLinkModel = std::unique_ptr<IPortalLinkModel>(Model)});
    // Registering hands back the source that was in place, which the destructor needs to restore
    // it.
    FOldDataSource = RegisterFrameDataSource(std::make_unique<TTestDataSource>(FRecords));
    SetPortalEnabled(true);
    // The objects named here are members and thus already exist. Their names are what the expected
    // log lines show.
    Model->Names = {{Object0.get(), "object0"},   {Object1.get(), "object1"}, {DBObject.get(), "dbobject"},
                    {Structure.get(), "structure"}, {Record.get(), "record"}};
  }
  // The graphics library's own answers are the neutral ones.
  ~ElementPortalLinksTest() override {
    // Both fakes are registered outside the fixture, so they are withdrawn here while the members
    // they refer to still exist. The data source in particular refers to FRecords.
    FModelFakes.reset();
    RegisterFrameDataSource(std::move(FOldDataSource));
  }

  void SetPortalEnabled(bool enabled) {
    auto config = CreateRootByClassID(kGraphicExtConfigClassID);
    // The switch is loaded from a record whose field 1 is 1 or 0. A fresh configuration object is
    // set each time, so a test can call this again after the constructor has switched the portal
    // on.
    TVarnikStream in(TRecordWriter().Object(0, kGraphicExtConfigClassID, 1).Byte(1, enabled ? 1 : 0).Result());
    config->LoadVarnikClassFromStream(in);
    Graphic->SetObject(TGClass_Graphic::GraphicExtConfigIdent, std::move(config));
  }

  // A frame with a database, a frame query with the data source "Samples" and two objects.
  void ConnectFrame() {
    // The frame gets plain pointers to members of the fixture. A test that leaves this call out
    // works with a frame that has no database.
    Frame->Database = Database.get();
    Frame->FrameDatabase = &DatabaseView;
    Frame->QueryHelper = FrameQuery.get();
    Frame->SourceQuery = SourceQuery.get();
    // Positions 0 and 1 here are the frame object indexes 1 and 2 passed to PORTAL_CalculateLink.
    Frame->Objects = {Object0.get(), Object1.get()};
    Frame->DBVarnikObject = DBObject.get();
  }

  // A condition-link list: each member stands for one condition link the model answers for.
  TG_Varnik& Links(const std::vector<TTestCondition>& conditions) {
    // Members are added to the one list of the fixture, so a second call in a test would extend
    // the first list, not replace it.
    for (const TTestCondition& condition : conditions) Model->Conditions[FLinks->AddItem()] = condition;
    return *FLinks;
  }

  // The link of frame object 1, then the page jumps mapped, as an element publishing itself does.
  std::unique_ptr<TGClass_LinkMapItems> CalculateAndMap(TG_Varnik& links, std::unique_ptr<TG_Varnik>& params,
                                                        std::int32_t& fontColor) {
    auto items = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
    // Both calls share params and fontColor: what the first leaves in them is what the second
    // maps, replaces or drops.
    Element->PORTAL_CalculateLink("Samples", 1, &links, "", params, fontColor);
    Element->PORTAL_BasicLinkMap(&links, "hint", TWO_System::CreatePage(2100, 2970), *items, params, fontColor);
    return items;
  }

  static constexpr std::int32_t kElementFontColor = 0x0000FF;

  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TPortalTestFrame* Frame = nullptr;
  TGClass_DrawText* Element = nullptr;
  TTestPortalLinkModel* Model = nullptr;    // owned by FModelFakes
  std::unique_ptr<TDrawingExtensionsFakes> FModelFakes;
  TTestRecordSource FRecords;
  TTestRecordSource* Records = nullptr;     // the fixture's, handed out by the frame data source
  std::unique_ptr<IFrameDataSource> FOldDataSource;
  // Stand-ins for the classes of the data road.
  std::unique_ptr<TG_Varnik> Database = TG_Varnik::CreateRoot<TTestAreaElement>();
  // Built from *Database and therefore declared after it, since members are initialised in the
  // order of their declaration.
  TFrameDatabaseFake DatabaseView{*Database};
  std::unique_ptr<TG_Varnik> FrameQuery = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> SourceQuery = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> Object0 = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> Object1 = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> DBObject = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> Structure = TG_Varnik::CreateRoot<TTestAreaElement>();
  std::unique_ptr<TG_Varnik> Record = TG_Varnik::CreateRoot<TTestAreaElement>();

 private:
  std::unique_ptr<TGClass_LinkMapItems> FLinks = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
};

TEST_F(ElementPortalLinksTest, TheLinkOfAFrameObjectReadsItsRecordAndObject) {
  ConnectFrame();
  Records->Structure = Structure.get();
  Records->Record = Record.get();
  // Gives the graphic a unit system with a name of its own, which must turn up as the last part of
  // each record question.
  Graphic->SetObject(TGClass_Graphic::GraphicUnitSystemsIdent, [] {
    auto systems = CreateRootByClassID(1280);
    TVarnikStream in(TRecordWriter().Object(0, 1280, 1).Text(3, "Metrisch").Result());
    systems->LoadVarnikClassFromStream(in);
    return systems;
  }());
  // The first link does not hold, so the search has to reach the second, whose text and colour are
  // then expected.
  TG_Varnik& links = Links({{.Holds = false, .URL = "first"}, {.FontColor = 42, .URL = "second"}});

  // Frame object 1 is the frame's object 0; a record of the data source is what the conditions see.
  struct TCase {
    std::int32_t MFrameObjIndex;
    std::string RecordAsked;
    std::string Built;
  };
  const TCase cases[] = {
      {1, "1 OBJ0 Metrisch", "Build second OBJ0 object0 record structure"},
      {2, "1 OBJ1 Metrisch", "Build second OBJ1 object1 record structure"},
      // No object at that index: the frame's database object.
      {3, "1 OBJ2 Metrisch", "Build second OBJ2 dbobject record structure"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.MFrameObjIndex);
    Model->Calls.clear();
    Records->Calls.clear();
    std::unique_ptr<TG_Varnik> params;
    // -1 is no colour of any condition here, so the 42 below can only come from the chosen link.
    std::int32_t fontColor = -1;
    Element->PORTAL_CalculateLink("Samples", c.MFrameObjIndex, &links, "text", params, fontColor);
    EXPECT_EQ(Records->Calls, std::vector<std::string>{c.RecordAsked});
    // The 2 is the number of objects in the frame and stays the same for index 3, which lies past
    // the last of them. The condition sees the record and the structure, and the build gets the
    // object as well.
    EXPECT_EQ(Model->Calls, (std::vector<std::string>{"Find text record structure 2", c.Built}));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(Model->ReadLinkParams(*params).URLParams, "second");
    EXPECT_EQ(fontColor, 42);
  }
}

TEST_F(ElementPortalLinksTest, ALinkWithoutRecordOrDataStillComes) {
  struct TCase {
    const char* Name;
    bool Connected;
    bool QueryFails;
    std::string DataSource;
    std::vector<std::string> RecordsAsked;
    std::vector<std::string> ModelCalls;
    std::size_t ErrorLines;
  };
  // The name is taken from the graphic, since this test sets no unit system of its own.
  const std::string asked = "1 OBJ0 " + Graphic->UnitSystemName();
  const TCase cases[] = {
      // The error is the graphic's to show; the link is computed without record.
      {"query error", true, true, "Samples", {asked}, {"Find  - - 2", "Build url OBJ0 object0 - -"}, 1},
      {"other data source", true, false, "Layers", {}, {"Find  - - 2", "Build url OBJ0 object0 - -"}, 0},
      {"empty result", true, false, "Samples", {asked}, {"Find  - - 2", "Build url OBJ0 object0 - -"}, 0},
      // Without a database no identifiers and no object: a location of no ID.
      {"no database", false, false, "Samples", {}, {"Find  - - 0", "Build url  - - -"}, 0},
  };
  TG_Varnik& links = Links({{.FontColor = 7, .URL = "url"}});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Undoes the connection of the case before. The query and the database object stay set on the
    // frame, so the last case shows that without a database neither of them is used.
    Frame->Database = nullptr;
    Frame->FrameDatabase = nullptr;
    Frame->Objects.clear();
    if (c.Connected) ConnectFrame();
    Records->Fails = c.QueryFails;
    Records->Calls.clear();
    Model->Calls.clear();
    // Cleared for each case, so that the count below is that of this case alone.
    Graphic->ExceptionStack.Clear();
    std::unique_ptr<TG_Varnik> params;
    std::int32_t fontColor = 0;
    Element->PORTAL_CalculateLink(c.DataSource, 1, &links, "", params, fontColor);
    EXPECT_EQ(Records->Calls, c.RecordsAsked);
    EXPECT_EQ(Model->Calls, c.ModelCalls);
    // The query error does not leave PORTAL_CalculateLink: it ends as one line on the graphic's
    // stack, and the link is still built, with "-" for record and structure.
    EXPECT_EQ(static_cast<std::size_t>(Graphic->ExceptionStack.Count()), c.ErrorLines);
    EXPECT_NE(params, nullptr);
    EXPECT_EQ(fontColor, 7);
  }
}

TEST_F(ElementPortalLinksTest, ThePreviousParametersAreFreedAndNoneComeWithoutALink) {
  ConnectFrame();
  struct TCase {
    const char* Name;
    std::vector<TTestCondition> Conditions;
    bool NullList;
    std::int32_t FontColor;  // the colour afterwards, from -1
  };
  const std::vector<TCase> cases = {
      {"no condition holds", {{.Holds = false}}, false, -1},
      {"empty list", {}, false, -1},
      {"no list", {}, true, -1},
      // The condition held: its colour stays although its link could not be built.
      {"unfillable link", {{.Fills = false, .FontColor = 9}}, false, 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list below is new in each case and its members may reuse old addresses, so entries of
    // the case before must not remain.
    Model->Conditions.clear();
    TGClass_LinkMapItems list;
    for (const TTestCondition& condition : c.Conditions) Model->Conditions[list.AddItem()] = condition;
    // Starts with an object, so the null expected afterwards shows that the old parameters are
    // dropped even when no new ones come.
    std::unique_ptr<TG_Varnik> params = Model->CreateLinkParams();
    std::int32_t fontColor = -1;
    Element->PORTAL_CalculateLink("Samples", 1, c.NullList ? nullptr : &list, "", params, fontColor);
    EXPECT_EQ(params, nullptr);
    EXPECT_EQ(fontColor, c.FontColor);
  }
}

TEST_F(ElementPortalLinksTest, WithoutPortalOutputTheParametersStayAsTheyAre) {
  // Replaces the configuration the constructor set. The two links would otherwise give a link and
  // a page jump, so only this switch can hold them back.
  SetPortalEnabled(false);
  ConnectFrame();
  TG_Varnik& links = Links({{.FontColor = 3, .URL = "url"}, {.Type = glinkt_GoToPage, .FontColor = 4}});
  std::unique_ptr<TG_Varnik> params = Model->CreateLinkParams();
  TG_Varnik* previous = params.get();
  // Entered directly under the object's address, so that a rebuilt or exchanged object would show
  // another text than "before".
  Model->Built[previous] = {"/getimage?", "before", "", 5};
  std::int32_t fontColor = 11;
  // No item is made although filled parameters are at hand: the mapping checks the switch as well
  // as the calculation.
  EXPECT_EQ(CalculateAndMap(links, params, fontColor)->Count(), 0);
  EXPECT_EQ(params.get(), previous);
  EXPECT_EQ(Model->ReadLinkParams(*params).URLParams, "before");
  EXPECT_EQ(fontColor, 11);
  // Neither the model nor the record source is even asked.
  EXPECT_TRUE(Model->Calls.empty());
  EXPECT_TRUE(Records->Calls.empty());
}

TEST_F(ElementPortalLinksTest, PageJumpsDecideInListOrderAndAnUnreachableOneDropsTheLink) {
  // Each condition has its own colour and each buildable one its own text, so the result tells
  // which link decided.
  const TTestCondition reachable1{.Type = glinkt_GoToPage, .FontColor = 1, .URL = "page1", .JumpPage = 1};
  const TTestCondition reachable2{.Type = glinkt_GoToPage, .FontColor = 2, .URL = "page3", .JumpPage = 3};
  const TTestCondition unreachable{.Type = glinkt_GoToPage, .Reachable = false, .FontColor = 5};
  const TTestCondition unfillable{.Type = glinkt_GoToPage, .Fills = false, .FontColor = 6};
  const TTestCondition otherLink{.Type = glinkt_GetPortalPage, .FontColor = 8, .URL = "layout"};
  struct TCase {
    const char* Name;
    std::vector<TTestCondition> Conditions;
    std::string ItemURL;  // empty: no item
    std::int32_t FontColor;
  };
  const std::vector<TCase> cases = {
      {"first reachable, second not", {reachable1, unreachable}, "", kElementFontColor},
      {"first not, second reachable", {unreachable, reachable2}, "page3", 2},
      {"the later of two decides", {reachable1, reachable2}, "page3", 2},
      {"other link types do not count", {otherLink, reachable1, otherLink}, "page1", 1},
      {"only other link types", {otherLink}, "", -1},
      {"a link that can not be built", {reachable1, unfillable}, "", 1},
  };
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model->Conditions.clear();
    TGClass_LinkMapItems list;
    for (const TTestCondition& condition : c.Conditions) Model->Conditions[list.AddItem()] = condition;
    std::unique_ptr<TG_Varnik> params;
    std::int32_t fontColor = -1;
    TGClass_LinkMapItems items;
    // The whole list is gone through. With a reachable jump and then an unreachable one, the first
    // sets its link and colour 1; the second drops the link and puts the element's font colour
    // back. In the opposite order the link of the reachable one remains.
    Element->PORTAL_BasicLinkMap(&list, "hint", world, items, params, fontColor);
    // A jump that cannot be built drops the link but does not bring its colour: 1 stays and 6
    // never shows. With only other link types the colour stays at -1.
    EXPECT_EQ(fontColor, c.FontColor);
    if (c.ItemURL.empty()) {
      EXPECT_EQ(params, nullptr);
      EXPECT_EQ(items.Count(), 0);
      continue;
    }
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.ItemAt(0)->URLParams(), c.ItemURL);
  }
}

TEST_F(ElementPortalLinksTest, ThePageJumpBecomesOneItemOverTheElementsDeviceRectangle) {
  Element->ExtR = {100, 200, 700, 500};
  TG_Varnik& links = Links({{.Type = glinkt_GoToPage, .FontColor = 1, .URL = "PageNumber=2", .JumpPage = 2}});
  // A tenth of the paper units, y upwards: the sides are converted one by one, never swapped.
  const TWO_System world(0, 0, 2100, 2970, 0, 297, 210, 0, false, UnFit);
  std::unique_ptr<TG_Varnik> params;
  std::int32_t fontColor = 0;
  TGClass_LinkMapItems items;
  Element->PORTAL_BasicLinkMap(&links, "Next page", world, items, params, fontColor);

  ASSERT_EQ(items.Count(), 1);
  const TGClass_LinkMapItem& item = *items.ItemAt(0);
  // The y axis is turned round, so 200 becomes 297 - 20 = 277 and 500 becomes 297 - 50 = 247. The
  // top stays the larger number, and a rectangle put in order would fail here.
  const TRect32 expected{world.ConWX(100), world.ConWY(200), world.ConWX(700), world.ConWY(500)};
  EXPECT_EQ(item.GetRectangle(), expected);
  EXPECT_EQ(expected, (TRect32{10, 277, 70, 247}));
  EXPECT_EQ(item.VarnikServiceAction(), "/getportalpage?");
  EXPECT_EQ(item.URLParams(), "PageNumber=2");
  EXPECT_EQ(item.HREFMacro(), "HREF=\"$VARNIKHREF$\"");
  EXPECT_EQ(item.HintText(), "Next page");
  EXPECT_EQ(item.ClientJumpPageNumber(), 2);
  // The element keeps the parameters; a page jump is built without object, record or structure.
  EXPECT_NE(params, nullptr);
  // No "Find" entry appears, because page jumps are picked by their type and by CheckCanGoToPage
  // and not by a search for a condition.
  EXPECT_EQ(Model->Calls, std::vector<std::string>{"Build PageNumber=2  - - -"});
}

TEST_F(ElementPortalLinksTest, ALinkComputedBeforeIsMappedWhenNoPageJumpChangesIt) {
  TG_Varnik& links = Links({{.Type = glinkt_ShowDocument, .URL = "doc"}});
  std::unique_ptr<TG_Varnik> params;
  std::int32_t fontColor = 0;
  // PORTAL_CalculateLink builds the parameters for the document link; the mapping then finds no
  // page jump and makes the item from them unchanged.
  const auto items = CalculateAndMap(links, params, fontColor);
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->ItemAt(0)->URLParams(), "doc");
}

TEST_F(ElementPortalLinksTest, ThePageInformationIsTheGraphicPagesOwn) {
  TGClass_GraphicPage* page = Graphic->GraphicPage();
  ASSERT_NE(page, nullptr);
  page->PageInformation.PageCount = 4;
  page->PageInformation.CurrentPage = 3;
  page->PageInformation.Tiled_VOMObjectCount = 9;
  TPageInformation info;
  ASSERT_TRUE(Element->PORTAL_GetGraphicPageInfo(info));
  EXPECT_EQ(info.PageCount, 4);
  EXPECT_EQ(info.CurrentPage, 3);
  EXPECT_EQ(info.Tiled_VOMObjectCount, 9);
  // The same question through the interface must give the same page information as the direct
  // call.
  IVarnikGraphicElementar& asElement = *Element;
  TPageInformation viaInterface;
  EXPECT_TRUE(asElement.PORTAL_GetGraphicPageInfo(viaInterface));
  EXPECT_EQ(viaInterface.PageCount, 4);
}

TEST_F(ElementPortalLinksTest, UntilTheLayoutsRegisterAnElementHasNoLinkAndNoItem) {
  ConnectFrame();
  TG_Varnik& links = Links({{.FontColor = 3, .URL = "url"}, {.Type = glinkt_GoToPage, .FontColor = 4}});
  // The links were described before this, since Links writes into the model. The reset takes the
  // model away, so the plain pointer is cleared with it.
  FModelFakes.reset();
  Model = nullptr;
  std::unique_ptr<TG_Varnik> params;
  std::int32_t fontColor = 11;
  // The portal is switched on and the frame connected, so the result is due to the neutral model
  // alone: no item, no parameters and an untouched colour.
  EXPECT_EQ(CalculateAndMap(links, params, fontColor)->Count(), 0);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(fontColor, 11);
}

// Does without the fixture, whose constructor would put its own model in place of the neutral one.
// The classes are therefore registered by a local object.
TEST(ElementPortalLinksNeutralTest, UntilTheLayoutsRegisterNoConditionHolds) {
  TElementClassesRegistered registered;
  const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
  TGClass_LinkMapItems list;
  TG_Varnik* link = list.AddItem();
  EXPECT_EQ(model.FindTrueCondition(list, "x", nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(model.GetLinkType(*link), glinkt_None);
  EXPECT_TRUE(model.CheckCanGoToPage(*link));
  std::unique_ptr<TG_Varnik> params = model.CreateLinkParams();
  // Parameters of the right class can be created even though no link can be filled in.
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->VarnikClass().ClassID(), kGLLinkParamsClassID);
  EXPECT_FALSE(model.GetLinkParams(*link, *params, "1", nullptr, nullptr, nullptr));

  // Both start as non-null pointers, so the nulls expected below show that the neutral source
  // clears them and does more than return false.
  TG_Varnik* structure = link;
  TG_Varnik* record = link;
  const TFrameDatabaseFake database(list);
  const TTestElementFrameQueries queries;
  // The plain base class is itself the neutral source. The temporary lives until the end of the
  // full expression, long enough for the reference it hands out.
  EXPECT_FALSE(IFrameDataSource().PortalLinkRecords().FirstFrameQueryRecord(database, queries, list, tmofot_location,
                                                                            "1", "", structure, record));
  EXPECT_EQ(structure, nullptr);
  EXPECT_EQ(record, nullptr);
}

}  // namespace
}  // namespace varnik
