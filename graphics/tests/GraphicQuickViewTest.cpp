// Quick-view preparation: which configuration instances a graphic keeps, who handles and prepares
// each, and how a changed parameter reaches the graphic (page set-up, coordinates, selectors,
// site-plan scale, the elements).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/TextCase.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// AddQV creates its elements through this ID, so it must be registered before the first call,
// which the fixture's constructor sees to.
constexpr std::uint16_t kQVTestElementID = 63230;
enum : std::uint16_t { kSelector = 339, kSelection = 500, kLayers = 1054, kSiteplanScale = 1076, kCoordinates = 1080, kTexts = 490 };
// No class is registered under this ID. Offering it to QView_CreateClasses shows that such an ID
// is passed over instead of producing an instance or an error.
constexpr std::uint16_t kUnregisteredID = 60999;

// An element that handles the configuration classes it is given and records what it is asked.
class TQVTestElement : public TTestElement {
  VARNIK_TEST_CLASS(TQVTestElement, TTestElement, "TGClass_QVTestElement")

 public:
  // Answering nullptr lets the search move on to the next element. An element with an empty
  // Handles list therefore never becomes a handler, but can still be asked for selectors or
  // references.
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override {
    return std::find(Handles.begin(), Handles.end(), Config.GetVarnikClassRegGUID()) != Handles.end() ? this : nullptr;
  }
  // The call is logged before the result is given, so an element that declines shows up too. That
  // is how the tests tell "asked and refused" from "never asked".
  bool QView_PrepareConfigClass(TG_Varnik&) override {
    Log->push_back("prepare " + ElementName());
    return Prepares;
  }
  void QView_DoPropChange(TG_Varnik&, std::int32_t TheAction) override {
    Log->push_back("change " + ElementName() + " " + std::to_string(TheAction));
  }
  // A null List only asks whether there are selectors. Otherwise the entries are appended after
  // those already in the list, so offers of several elements keep the order in which the elements
  // were asked.
  bool QView_HasQVSelectors(TQVSelectorList* List) override {
    if (List != nullptr) List->insert(List->end(), Selectors.begin(), Selectors.end());
    return !Selectors.empty();
  }
  // The answer decides what the graphic does next: after true it has the element rebuild its
  // pictures, after false it leaves them as they are.
  bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) override {
    Log->push_back("selector " + ElementName() + " " + std::string(SelectorName) + "=" + std::string(SelectorParam));
    return AcceptsSelector;
  }
  void CreateElementPictures() override { Log->push_back("pictures " + ElementName()); }
  bool INFO_ElementDrawAllMFrameSeries() override { return DrawsAllSeries; }
  // Only an element that draws a whole series logs its redraw. For the others the base class does
  // the work and the log stays empty, so a "redraw" line proves the graphic picked a series.
  void PropertyChangeRedraw(TG_Varnik* Sender) override {
    if (DrawsAllSeries) Log->push_back("redraw " + ElementName());
    else TTestElement::PropertyChangeRedraw(Sender);
  }
  // Adds one child on each call, so the count of References afterwards equals the number of
  // elements asked, provided the graphic emptied the collection first.
  void QView_AddElementReferences(TG_Varnik&, const TGL_OTypes&, TG_Varnik& References) override {
    References.AddClassToCollection(kQVTestElementID);
    Log->push_back("references " + ElementName());
  }

  std::vector<std::uint16_t> Handles;
  bool Prepares = false;
  bool AcceptsSelector = false;
  bool DrawsAllSeries = false;
  TQVSelectorList Selectors;
  // Not owned. AddQV points it at the fixture's Log, and the recording methods use it without a
  // null check, so create these elements through AddQV.
  std::vector<std::string>* Log = nullptr;
};

// Stands in for the settings of a graphic: its parameters, the class IDs it offers and the
// instances it keeps. The interface methods are const, so what they write is mutable here.
class TTestQuickViewConfig final : public IGraphicExtensionConfig {
 public:
  // Names are lowered before the lookup and an absent one gives an empty string. Tests that reach
  // into Parameters directly must therefore use lower-case keys such as "searchx".
  std::string GetExtParameter(const TGClass_Graphic&, std::string_view AName) const override {
    const auto found = Parameters.find(LowerCaseAscii(AName));
    return found != Parameters.end() ? found->second : std::string();
  }
  void SetExtParameter(TGClass_Graphic&, std::string_view AName, std::string_view AValue) const override {
    Parameters[LowerCaseAscii(AName)] = AValue;
  }
  std::vector<std::uint16_t> GraphicQVClassIDs(const TGClass_Graphic&) const override { return ClassIDs; }
  TG_Varnik* QVConfigs(const TGClass_Graphic&) const override { return Configs.get(); }
  // Counts each write, null ones included, so a test can tell a selector set once from one set
  // again for every element.
  void SetSelectorInstance(TG_Varnik&, TG_Varnik* ASelector) const override {
    ++SelectorInstanceWrites;
    SelectorInstance = ASelector;
  }

  mutable std::map<std::string, std::string> Parameters;
  std::vector<std::uint16_t> ClassIDs;
  // Root collection that holds the instances. QView_CreateClasses refills it, and tests add to it
  // directly when they need a configuration without going through that step.
  std::unique_ptr<TG_Varnik> Configs = TG_Varnik::CreateRoot<TG_Varnik>();
  mutable TG_Varnik* SelectorInstance = nullptr;
  mutable std::int32_t SelectorInstanceWrites = 0;
};

class TRefreshRecorder final : public IGraphicGroupData {
 public:
  // Records the name together with the clear flag, so "single1 true" means that frame was
  // refreshed with AClear set.
  void DATA_Refresh(TG_Varnik& AGroup, bool AClear) const override {
    Refreshed.push_back(ElementName(AGroup) + (AClear ? " true" : " false"));
  }
  void SetSelectedObjectID(TG_Varnik& AFrame, std::string_view AObjectID) const override {
    Refreshed.push_back(ElementName(AFrame) + " selects " + std::string(AObjectID));
  }
  mutable std::vector<std::string> Refreshed;
};

// A configuration instance of a class still held as stored, with the items written.
std::unique_ptr<TG_Varnik> Stored(std::uint16_t AClassID, const TRecordWriter& AItems) {
  // The object is first made empty from its class ID and then filled from the written items, so it
  // reaches the graphic in the form a loaded file would give.
  auto config = CreateRootByClassID(AClassID);
  TVarnikStream in(AItems.Result());
  config->LoadVarnikClassFromStream(in);
  return config;
}

// Items 1 and 2 carry the two coordinates as reals, the same positions the preparing test reads
// back with GetPVReal.
std::unique_ptr<TG_Varnik> StoredConfig(std::uint16_t AClassID, double AX, double AY) {
  return Stored(AClassID, TRecordWriter().Object(0, AClassID, 2).Real(1, AX).Real(2, AY));
}

// Item 1 names the selector and item 2 holds its value: "Depth" and "12.5" reach an element as
// Depth=12.5.
std::unique_ptr<TG_Varnik> StoredSelection(std::string_view AName, std::string_view AParam) {
  return Stored(kSelection, TRecordWriter().Object(0, kSelection, 2).Text(1, AName).Text(2, AParam));
}

class GraphicQuickViewTest : public TGraphicTest {
 protected:
  GraphicQuickViewTest() {
    // The fixture is built anew for each test, but a function-local static is initialised once per
    // process, so the class is registered a single time. The comma expression merely gives the
    // static a value.
    static const bool registered = (RegisterVarnikClass<TQVTestElement>(kQVTestElementID), true);
    (void)registered;
    auto config = std::make_unique<TTestQuickViewConfig>();
    // The raw pointers are taken before the owners are moved into FFakes. They stay valid as long
    // as FFakes lives, since moving a unique_ptr does not move the object.
    Config = config.get();
    auto recorder = std::make_unique<TRefreshRecorder>();
    Refreshes = recorder.get();
    FFakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.ExtensionConfig = std::move(config), .GroupData = std::move(recorder)});
  }

  // The static cast relies on kQVTestElementID being registered for TQVTestElement. The element is
  // returned so a test can set further answers, such as Prepares or Selectors, on the spot.
  TQVTestElement* AddQV(TGClass_GraphicObjects& AObjects, std::string_view AName, std::vector<std::uint16_t> AHandles,
                        std::uint8_t ALayer = 1) {
    auto* element = static_cast<TQVTestElement*>(AObjects.AddClassToCollection(kQVTestElementID));
    element->Set(GLOT_DrawRectangle, ALayer, 0, AName);
    element->Handles = std::move(AHandles);
    element->Log = &Log;
    return element;
  }
  // Lists the IDs in collection order, so comparing the result checks the order of the instances
  // as well as which ones exist.
  std::vector<std::uint16_t> InstanceIDs() const {
    std::vector<std::uint16_t> ids;
    for (std::int32_t i = 0; i < Config->Configs->Count(); ++i)
      ids.push_back(Config->Configs->CollectionItemClass(i)->GetVarnikClassRegGUID());
    return ids;
  }
  // With this parameter set AdHocSpecialFunctionDADOGeothermic answers true. It lasts until
  // Parameters is cleared, so tests call it after checking the ordinary behaviour.
  void Geothermal() { Config->Parameters["specialfunction"] = "RireVezeViriva"; }
  // A selector (class 339) as stored, kept by the fixture, offered under AName.
  TQVSelectorEntry Selector(std::string_view AName, std::string_view AMacro) {
    FSelectors.push_back(Stored(kSelector, TRecordWriter().Object(0, kSelector, 2).Text(1, AName).Text(3, AMacro)));
    // The entry holds a plain pointer. Growing FSelectors moves the unique_ptrs but not the
    // selectors, so entries handed out earlier remain usable.
    return {std::string(AName), FSelectors.back().get()};
  }
  std::vector<std::unique_ptr<TG_Varnik>> FSelectors;

  std::unique_ptr<TDrawingExtensionsFakes> FFakes;
  TTestQuickViewConfig* Config = nullptr;
  TRefreshRecorder* Refreshes = nullptr;
  std::vector<std::string> Log;
};

TEST_F(GraphicQuickViewTest, OnlyRegisteredAndHandledClassesKeepAnInstance) {
  TTestGroup* group = AddGroup(Objects());
  // This element sits inside a group, and it alone handles selections. The instance is kept only
  // if the handler search goes down into groups.
  AddQV(*group->GroupObjects(), "inner", {kSelection});
  AddQV(Objects(), "top", {kTexts});
  // The offered order is deliberately mixed. No element handles coordinates, layers or the
  // site-plan scale, so these survive only where the graphic or its layers step in.
  Config->ClassIDs = {kCoordinates, kUnregisteredID, kLayers, kSelection, kTexts, kSiteplanScale};
  const struct {
    const char* Setting;
    bool Geothermal;
    bool QuickSettingLayer;
    std::vector<std::uint16_t> Kept;
  } cases[] = {
      {"plain", false, false, {kSelection, kTexts}},
      {"geothermal graphic", true, false, {kCoordinates, kSelection, kTexts}},
      {"quick-setting layer", false, true, {kLayers, kSelection, kTexts}},
  };
  for (const auto& c : cases) {
    // All cases share one graphic, so the geothermal parameter of the second case has to go before
    // the third.
    Config->Parameters.clear();
    if (c.Geothermal) Geothermal();
    Layers().LayerAt(0)->SetQuickSetting(c.QuickSettingLayer);
    // If this leftover were not removed, the kept list would begin with an extra kTexts and no
    // case would match.
    Config->Configs->AddClassToCollection(kTexts);  // freed first
    FGraphic->QView_CreateClasses();
    // Kept instances follow ClassIDs. With the geothermal setting, for example, coordinates come
    // first because that ID is offered first.
    EXPECT_EQ(InstanceIDs(), c.Kept) << c.Setting;
  }
}

TEST_F(GraphicQuickViewTest, TheHandlerIsTheGraphicTheLayersOrTheFirstElement) {
  AddQV(Objects(), "first", {kTexts, kCoordinates});
  // Both elements handle texts, but only this one handles layers, so the answers show that order
  // matters among handlers and that a non-handler is skipped.
  TQVTestElement* second = AddQV(Objects(), "second", {kTexts, kLayers});
  auto texts = CreateRootByClassID(kTexts);
  auto layers = CreateRootByClassID(kLayers);
  auto coordinates = CreateRootByClassID(kCoordinates);
  auto scale = CreateRootByClassID(kSiteplanScale);
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*texts), Objects().ElementAt(0));
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*layers), second);
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*scale), nullptr);
  // One layer with the quick setting moves the layers class from the element to the layers object.
  // Coordinates are unaffected and still go to the first element.
  Layers().LayerAt(0)->SetQuickSetting(true);
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*layers), FGraphic->GraphicLayers()->Layers());
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*coordinates), Objects().ElementAt(0));
  Geothermal();
  EXPECT_TRUE(FGraphic->AdHocSpecialFunctionDADOGeothermic());
  // The graphic now comes before the first element, although that element still claims to handle
  // coordinates.
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*coordinates), FGraphic.get());
}

TEST_F(GraphicQuickViewTest, PreparingStopsAtTheFirstHandlerThatSucceeds) {
  // This one handles texts but declines to prepare them, so the search has to go on. The next
  // element does not handle the class and must not be asked.
  AddQV(Objects(), "a", {kTexts});
  AddQV(Objects(), "b", {});
  TTestGroup* group = AddGroup(Objects());
  AddQV(*group->GroupObjects(), "c", {kTexts})->Prepares = true;
  // Would succeed as well, but the element in the group has already done so. A "prepare d" line
  // would mean the search did not stop.
  AddQV(Objects(), "d", {kTexts})->Prepares = true;
  auto texts = CreateRootByClassID(kTexts);
  FGraphic->QView_PrepareClass(*texts);
  EXPECT_EQ(Log, (std::vector<std::string>{"prepare a", "prepare c"}));

  // A geothermal graphic's coordinates come from its search parameters.
  Geothermal();
  Config->Parameters["searchx"] = "3500123.25";
  Config->Parameters["searchy"] = "5600456.5";
  // Stored as 0 and 0, so the values read afterwards can only have come from the two search
  // parameters.
  auto coordinates = StoredConfig(kCoordinates, 0, 0);
  FGraphic->QView_PrepareClass(*coordinates);
  EXPECT_EQ(coordinates->GetPVReal(1), 3500123.25);
  EXPECT_EQ(coordinates->GetPVReal(2), 5600456.5);
}

TEST_F(GraphicQuickViewTest, RefreshingMakesTheInstancesAndPreparesEach) {
  AddQV(Objects(), "a", {kTexts, kSelection})->Prepares = true;
  Config->ClassIDs = {kTexts, kSelection};
  FGraphic->QView_PrepareGraphic();
  EXPECT_EQ(InstanceIDs(), (std::vector<std::uint16_t>{kTexts, kSelection}));
  // One element handles both classes, so it is asked once for each instance and its name appears
  // twice.
  EXPECT_EQ(Log, (std::vector<std::string>{"prepare a", "prepare a"}));
  EXPECT_TRUE(FGraphic->IsQuickLayout());
  Log.clear();
  // Prepares the instances that already exist: two of them, hence two more lines in the log.
  FGraphic->QView_PrepareInternalClasses();
  EXPECT_EQ(Log.size(), 2u);
  Log.clear();
  // The selection goes to the frames' children, of which there are none.
  FGraphic->QView_AllParamsToGraphic();
  EXPECT_EQ(Log, (std::vector<std::string>{"change a 0"}));
}

TEST_F(GraphicQuickViewTest, ThePageSetUpActionClearsTheChangedMark) {
  TTestElement* element = Add(GLOT_DrawRectangle);
  auto texts = CreateRootByClassID(kTexts);
  FGraphic->IsBadGraph = true;
  // No element here handles texts, yet the element receives one page change and the mark is
  // cleared. The action number 263 decides this, not the class of the configuration.
  FGraphic->QView_DoPropChange(*texts, 263);
  EXPECT_FALSE(FGraphic->IsBadGraph);
  EXPECT_EQ(element->PageChanges.size(), 1u);
}

TEST_F(GraphicQuickViewTest, CoordinatesBecomeTheSearchParametersAndRefreshTheFirstSingleObjectFrame) {
  // The multi-object frame stands first so the test notices if the graphic takes the first frame
  // of either kind. The second single-object frame must stay untouched.
  Add<TTestGroup>(Objects(), GLOT_MObjectFrame, 1, 0, "multi");
  Add<TTestGroup>(Objects(), GLOT_SObjectFrame, 1, 0, "single1");
  Add<TTestGroup>(Objects(), GLOT_SObjectFrame, 1, 0, "single2");
  const struct {
    double X, Y;
    const char* SearchX;
    const char* SearchY;
  } cases[] = {
      {2.5, -0.125, "2.5", "-0.125"},
      {3500123.456789, 5600000, "3500123.45679", "5600000"},
  };
  for (const auto& c : cases) {
    Refreshes->Refreshed.clear();
    auto coordinates = StoredConfig(kCoordinates, c.X, c.Y);
    FGraphic->QView_DoPropChange(*coordinates, 1);
    EXPECT_EQ(Config->Parameters["searchx"], c.SearchX);
    EXPECT_EQ(Config->Parameters["searchy"], c.SearchY);
    EXPECT_EQ(Refreshes->Refreshed, std::vector<std::string>{"single1 true"});
  }
}

TEST_F(GraphicQuickViewTest, ASelectorValueGoesToTheChildrenOfTheFrames) {
  TTestGroup* frame = Add<TTestGroup>(Objects(), GLOT_MObjectFrame, 1, 0, "frame");
  // Both children of the frame are asked. Acceptance by the first does not end the round; it only
  // adds the rebuilding of that child's pictures.
  AddQV(*frame->GroupObjects(), "accepts", {})->AcceptsSelector = true;
  AddQV(*frame->GroupObjects(), "refuses", {});
  TTestGroup* group = AddGroup(Objects());
  // Would accept, but a plain group is not a frame, so its children get no selector value and
  // nothing is logged for this one.
  AddQV(*group->GroupObjects(), "in group", {})->AcceptsSelector = true;
  auto selection = StoredSelection("Depth", "12.5");
  FGraphic->QView_DoPropChange(*selection, 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"selector accepts Depth=12.5", "pictures accepts",
                                           "selector refuses Depth=12.5"}));
}

TEST_F(GraphicQuickViewTest, OtherClassesGoToTheirHandlersAndTheSitePlanScaleKeepsTheMark) {
  AddQV(Objects(), "a", {kTexts});
  AddQV(Objects(), "b", {});
  TTestGroup* group = AddGroup(Objects());
  AddQV(*group->GroupObjects(), "c", {kTexts});
  auto texts = CreateRootByClassID(kTexts);
  FGraphic->QView_DoPropChange(*texts, 7);
  // Unlike preparing, a change does not stop at the first handler: both elements that handle texts
  // receive it, the one inside the group too.
  EXPECT_EQ(Log, (std::vector<std::string>{"change a 7", "change c 7"}));
  auto scale = CreateRootByClassID(kSiteplanScale);
  // Both starting values are tried, because a mark that ends up false could otherwise mean "kept"
  // or "cleared".
  for (const bool changed : {false, true}) {
    FGraphic->IsBadGraph = changed;
    FGraphic->QView_DoPropChange(*scale, 7);
    EXPECT_EQ(FGraphic->IsBadGraph, changed);
  }
}

TEST_F(GraphicQuickViewTest, ReferencesComeFromElementsOnVisibleLayers) {
  TGClass_Layer* hidden = Layers().AddNewLayer("Hidden");
  // The layer is hidden before CreateVisTab is called, so the visibility the graphic consults
  // takes this change into account.
  hidden->SetVisible(false);
  Layers().CreateVisTab();
  AddQV(Objects(), "shown", {});
  AddQV(Objects(), "hidden", {}, hidden->Number());
  auto references = TG_Varnik::CreateRoot<TG_Varnik>();
  // Two old entries are put in beforehand. The final count of 1 shows that they were dropped and
  // that only the visible element added its own.
  references->AddClassToCollection(kQVTestElementID);
  references->AddClassToCollection(kQVTestElementID);
  auto texts = CreateRootByClassID(kTexts);
  // Neither element has anything in Handles, yet the visible one is asked: references do not
  // depend on being a handler.
  FGraphic->QView_GetQVClassHandlerReferences(*texts, TGL_OTypes{}, *references);
  EXPECT_EQ(Log, std::vector<std::string>{"references shown"});
  EXPECT_EQ(references->Count(), 1);
}

TEST_F(GraphicQuickViewTest, SelectorNamesOfTheFrameChildrenSortedOnce) {
  TTestGroup* frame = Add<TTestGroup>(Objects(), GLOT_SObjectFrame, 1, 0, "frame");
  const TQVSelectorEntry depth = Selector("Depth", "$DEPTH$ > 2"), aquifer = Selector("Aquifer", "$AQ$ = 1");
  AddQV(*frame->GroupObjects(), "x", {})->Selectors = {depth, aquifer};
  // "DEPTH" differs from the first offer only in case and carries another macro. If it replaced
  // that offer, both the spelling in the names and the selector instance below would change.
  AddQV(*frame->GroupObjects(), "y", {})->Selectors = {Selector("DEPTH", "$DEPTH$ > 3"), Selector("Casing", "")};
  TTestGroup* group = AddGroup(Objects());
  AddQV(*group->GroupObjects(), "z", {})->Selectors = {Selector("Group only", "")};
  // The lower-case name must still find the "Depth" selector, which is then set as the instance of
  // this configuration.
  auto selection = StoredSelection("depth", "");
  TStringList names;
  // An earlier entry in the list shows that the names replace the content and are not added to it.
  names.Add("old");
  FGraphic->QView_GetQVSelectorNames(*selection, names);
  // Names compare ignoring case; the first offer of a name is the one kept.
  EXPECT_EQ(names, (TStringList{"Aquifer", "Casing", "Depth"}));
  EXPECT_EQ(Config->SelectorInstanceWrites, 1);
  EXPECT_EQ(Config->SelectorInstance, depth.Selector);
  // The graphic gives selector objects only with a selection configuration.
  EXPECT_EQ(FGraphic->QView_GetSelectorObject("Aquifer"), nullptr);
  // A configuration of another class is put in front, so the selection has to be looked for among
  // the instances and not just taken from the first place.
  Config->Configs->AddClassToCollection(kTexts);
  Config->Configs->AddClassToCollection(kSelection);
  EXPECT_EQ(FGraphic->QView_GetSelectorObject("Aquifer"), aquifer.Selector);
  EXPECT_EQ(FGraphic->QView_GetSelectorObject("Group only"), nullptr);
}

// The graphic's part of the expansion: only with a selection configuration, with the selectors
// of the frames' children (the macro forms are GraphicSelectorTextsTest's).
TEST_F(GraphicQuickViewTest, SelectorMacrosExpandOnlyWithASelectionConfiguration) {
  TTestGroup* frame = Add<TTestGroup>(Objects(), GLOT_MObjectFrame, 1, 0, "frame");
  AddQV(*frame->GroupObjects(), "x", {})->Selectors = {Selector("Depth", "$DEPTH$ > 2")};
  IVarnikGraphic& graphic = *FGraphic;
  const std::string source = "Selection: $%SELECTORCONTENT:depth$";
  // Starts as true so that the false below proves the call writes the flag even when it leaves the
  // text alone.
  bool changed = true;
  EXPECT_EQ(graphic.QView_ExpandSelectorContent(source, false, changed), source);
  EXPECT_FALSE(changed);
  Config->Configs->AddClassToCollection(kSelection);
  // The name after the colon is matched ignoring case, and the selector's stored macro takes the
  // place of the whole expression. Its own $DEPTH$ stays in the text at this stage.
  EXPECT_EQ(graphic.QView_ExpandSelectorContent(source, false, changed), "Selection: $DEPTH$ > 2");
  EXPECT_TRUE(changed);
}

// Only the top-level multi-object frames take the object and redraw their data sequences; a
// frame class not built yet (a placeholder of the type) takes the object through the slot alone.
TEST_F(GraphicQuickViewTest, MultiObjectFramesTakeTheObjectAndRedrawTheirSeries) {
  const auto addFrame = [this](TGClass_GraphicObjects& AObjects, TGL_OType AType, std::string_view AName) {
    // Creates the real group class, not TTestGroup, because the redraw depends on the frame being
    // a built one. Only the type and the name are then set.
    auto* frame = static_cast<TGClass_GraphicGroup*>(AObjects.AddClassToCollection(TGClass_GraphicGroup::StaticVarnikClass()));
    frame->BasicRecord()->SetIdent(AType);
    frame->SetElementName(AName);
    AddQV(*frame->GroupObjects(), std::string(AName) + " series", {})->DrawsAllSeries = true;
    // The second child does not draw a series. It logs nothing when redrawn, and a redraw request
    // must go past it.
    AddQV(*frame->GroupObjects(), std::string(AName) + " text", {});
    return frame;
  };
  addFrame(Objects(), GLOT_MObjectFrame, "first");
  addFrame(Objects(), GLOT_SObjectFrame, "single");
  TGClass_GraphicGroup* second = addFrame(Objects(), GLOT_MObjectFrame, "second");
  // A multi-object frame nested in another one is not at the top level, so it neither takes the
  // object nor redraws its series.
  addFrame(*second->GroupObjects(), GLOT_MObjectFrame, "inner");
  Add<TTestGroup>(Objects(), GLOT_MObjectFrame, 1, 0, "placeholder");
  FGraphic->QView_SetSelectedObjectIDsToMFrames("BOHRUNG-17");
  EXPECT_EQ(Refreshes->Refreshed, (std::vector<std::string>{"first selects BOHRUNG-17", "second selects BOHRUNG-17",
                                                            "placeholder selects BOHRUNG-17"}));
  // Puts something into the update rectangle first, so that the empty rectangle afterwards shows
  // the redraw consumed it.
  FGraphic->AddToUpdateRectangle({0, 0, 100, 100});
  FGraphic->QView_RedrawAllMFrameDataSequences();
  EXPECT_EQ(FGraphic->G4_UpdRectNew, TRect32{});
  EXPECT_EQ(Log, (std::vector<std::string>{"redraw first series", "redraw second series"}));
}

}  // namespace
}  // namespace varnik
