// Quick-view selectors: how a request's "QLConfig" lines reach the live selectors, the element
// references, the live-selector collection and the class information the portal links ask for.
#include "drawings/quickview/QuickViewSelectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicVariables.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "model/definitions/ObjectTypeVars.h"

namespace varnik {
namespace {

enum : std::uint16_t {
  kRangeID = 63280,      // a two-value selector addressed as "TimeLineAxisRange"
  kScaleID = 63281,      // a one-value selector, derived from the range selector's base
  kNoValuesID = 63282,   // a selector that takes no request values
  kElementID = 63283,    // the recording test element
  kNotSelectorID = 63284,
  kRangeChildID = 63285  // derived from the range selector
};
constexpr std::uint16_t kUnregisteredID = 63299;
constexpr std::uint16_t kTimeLineAxisRangeID = 476;

// A selector that keeps the values it was given, in order, and tells them back.
class TRecordingSelector : public TGClass_QVC_Elementar {
  VARNIK_TEST_CLASS(TRecordingSelector, TGClass_QVC_Elementar, "TGClass_QVCTest_Range")

 public:
  std::int32_t GetPortalParameterInfo(TStringList* AList) override {
    if (AList != nullptr) {
      AList->Add("From");
      AList->Add("To");
    }
    return 2;
  }
  std::string GetPortalName() const override { return "TimeLineAxisRange"; }
  void AssignPortalParams(const TStringList& AList) override { Values.push_back(AList.Lines()); }
  void GetPortalParams(TStringList& AList) override {
    WritePortalParams(AList, Values.empty() ? std::vector<std::string>{} : Values.back());
  }
  std::string GetUserClassName() const override { return "Test range"; }
  std::int32_t GetImageIndex() const override { return 17; }

  std::vector<std::vector<std::string>> Values;
};

class TRangeChildSelector : public TRecordingSelector {
  VARNIK_TEST_CLASS(TRangeChildSelector, TRecordingSelector, "TGClass_QVCTest_RangeChild")

 public:
  std::string GetPortalName() const override { return "RangeChild"; }
};

class TScaleSelector : public TRecordingSelector {
  VARNIK_TEST_CLASS(TScaleSelector, TRecordingSelector, "TGClass_QVCTest_Scale")

 public:
  std::int32_t GetPortalParameterInfo(TStringList*) override { return 1; }
  std::string GetPortalName() const override { return "Scale"; }
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& Vars) override { Vars.SetValue(80, "scale"); }
};

// The base's answers throughout: no values, no name.
class TNoValuesSelector : public TGClass_QVC_Elementar {
  VARNIK_TEST_CLASS(TNoValuesSelector, TGClass_QVC_Elementar, "TGClass_QVCTest_NoValues")
};

class TNotSelector : public TG_Varnik {
  VARNIK_TEST_CLASS(TNotSelector, TG_Varnik, "TGClass_QVCTest_NotSelector")

 public:
  std::string GetUserClassName() const override { return "Not a selector"; }
};

// Handles the selector classes it is given; records what it is asked to prepare and apply.
class TRecordingElement : public TTestElement {
  VARNIK_TEST_CLASS(TRecordingElement, TTestElement, "TGClass_QVCTest_Element")

 public:
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override {
    return std::count(Handles.begin(), Handles.end(), Config.GetVarnikClassRegGUID()) > 0 ? this : nullptr;
  }
  bool QView_PrepareConfigClass(TG_Varnik& Config) override {
    Log.push_back("prepare " + std::to_string(Config.GetVarnikClassRegGUID()));
    return true;
  }
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t) override {
    TStringList params;
    if (auto* selector = dynamic_cast<TGClass_QVC_Elementar*>(&Config)) selector->GetPortalParams(params);
    std::string line = "apply " + std::to_string(Config.GetVarnikClassRegGUID());
    for (const std::string& param : params) line += " " + param;
    Log.push_back(line);
  }

  std::vector<std::uint16_t> Handles;
  std::vector<std::string> Log;
};

void RegisterSelectorTestClasses() {
  static const bool registered = [] {
    RegisterVarnikClass<TRecordingSelector>(kRangeID);
    RegisterVarnikClass<TScaleSelector>(kScaleID);
    RegisterVarnikClass<TNoValuesSelector>(kNoValuesID);
    RegisterVarnikClass<TRecordingElement>(kElementID);
    RegisterVarnikClass<TNotSelector>(kNotSelectorID);
    RegisterVarnikClass<TRangeChildSelector>(kRangeChildID);
    return true;
  }();
  (void)registered;
}

// The graphic's live selectors as the quick-view configuration holds them.
class TSelectorTestConfig final : public IGraphicExtensionConfig {
 public:
  std::vector<std::uint16_t> GraphicQVClassIDs(const TGClass_Graphic&) const override { return ClassIDs; }
  TG_Varnik* QVConfigs(const TGClass_Graphic&) const override { return Configs.get(); }
  void SetPortalParams(TGClass_Graphic&, const TStringList& AQLConfigs) const override {
    Configs->SetPortalParams(AQLConfigs);
  }

  std::vector<std::uint16_t> ClassIDs;
  std::unique_ptr<TGClass_QVConfigs> Configs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
};

class QuickViewSelectorsTest : public TDrawingTest {
 protected:
  QuickViewSelectorsTest() : TDrawingTest("QuickViewSelectorsTest") { RegisterSelectorTestClasses(); }

  template <class T = TRecordingSelector>
  T* Live(std::uint16_t AClassID) {
    return static_cast<T*>(FConfigs->AddClassToCollection(AClassID));
  }
  static std::vector<std::vector<std::string>> Values(const TRecordingSelector& ASelector) { return ASelector.Values; }
  void Apply(std::initializer_list<std::string> ALines) { FConfigs->SetPortalParams(TStringList(ALines)); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_QVConfigs> FConfigs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
};

using TValues = std::vector<std::vector<std::string>>;

TEST_F(QuickViewSelectorsTest, LinesAreSplitTrimmedAndReducedToTheirValues) {
  const struct {
    const char* Line;
    TValues Range;  // what the range selector received
  } cases[] = {
      {"63280~Param1=a~Param2=b", {{"a", "b"}}},
      {"TimeLineAxisRange+From=a+To=b", {{"a", "b"}}},
      {"timelineaxisrange+x=a+y=b", {{"a", "b"}}},
      {" 63280 ~ P1 = a ~ P2=b ", {{" a", "b"}}},          // parts trimmed, not their values
      {"63280~a~b", {{"", ""}}},                            // without "=": empty values
      {"63280~P1=a=b~~P2=", {{"a=b", ""}}},                 // after the first "="; empty parts dropped
      // The only "~" inside a value still splits there: the head becomes "TimeLineAxisRange+P1=a".
      {"TimeLineAxisRange+P1=a~b+P2=c", {}},
      {"63280+P1=1~2", {}},
      {"63280", {}},                                        // fewer than two parts
      {"63280~~", {}},
      {"TimeLineAxisRange", {}},
      {"Unknown~P1=a", {}},                                 // no selector of that name
      {"63299~P1=a", {}},                                   // unregistered ID
      {"476~P1=a", {}},                                     // registered, not offered
      {"128816~P1=a~P2=b", {{"a", "b"}}},                   // 63280 + 65536: taken as 16-bit
  };
  for (const auto& c : cases) {
    FConfigs->FreeAll();
    auto* range = Live(kRangeID);
    Apply({c.Line});
    EXPECT_EQ(Values(*range), c.Range) << c.Line;
  }
}

TEST_F(QuickViewSelectorsTest, AClassIDTakesTheFirstLiveSelectorOfThatClassOrADerivedOne) {
  Live<TNoValuesSelector>(kNoValuesID);
  auto* scale = Live<TScaleSelector>(kScaleID);
  auto* range = Live(kRangeID);
  auto* child = Live<TRangeChildSelector>(kRangeChildID);
  const struct {
    const char* Line;
    TRecordingSelector* Target;
  } cases[] = {
      {"481~P1=x", nullptr},              // the first of any: the one taking no values
      {"63280~P1=x", scale},              // the scale selector derives from the range selector
      {"63285~P1=x", child},
      {"RangeChild+P1=x", child},
      {"Scale+P1=x", scale},
      {"63282~P1=x", nullptr},            // takes no values: nothing changes
      {"1~P1=x", nullptr},                // TG_Varnik: the first selector again
  };
  const std::vector<TRecordingSelector*> selectors{scale, range, child};
  for (const auto& c : cases) {
    for (TRecordingSelector* s : selectors) s->Values.clear();
    Apply({c.Line});
    for (TRecordingSelector* s : selectors)
      EXPECT_EQ(Values(*s), s == c.Target ? TValues{{"x"}} : TValues{}) << c.Line << " " << s->GetPortalName();
  }
  // Without the selector taking no values in front, 481 addresses the scale selector.
  FConfigs->FreeCollectionItem(FConfigs->CollectionItemClass(0));
  scale->Values.clear();
  Apply({"481~P1=y"});
  EXPECT_EQ(Values(*scale), (TValues{{"y"}}));
}

TEST_F(QuickViewSelectorsTest, TwoLinesForOneSelectorApplyInOrder) {
  auto* range = Live(kRangeID);
  Apply({"63280~P1=a~P2=b", "QLConfig=nothing", "TimeLineAxisRange+P1=c"});
  EXPECT_EQ(Values(*range), (TValues{{"a", "b"}, {"c"}}));
  TStringList params;
  range->GetPortalParams(params);
  EXPECT_EQ(params.Lines(), (std::vector<std::string>{"Param1=c"}));
}

TEST_F(QuickViewSelectorsTest, FindConfigByPortalNameIgnoresTheCaseOfAsciiLettersOnly) {
  Live<TNoValuesSelector>(kNoValuesID);  // empty portal name: never matched
  auto* range = Live(kRangeID);
  Live(kRangeID);
  EXPECT_EQ(FConfigs->FindConfigByPortalName("TIMELINEAXISRANGE"), range);
  EXPECT_EQ(FConfigs->FindConfigByPortalName(""), nullptr);
  EXPECT_EQ(FConfigs->FindConfigByPortalName("TimeLineAxisRange "), nullptr);
  // "ı" (dotless i) and "İ" are no case forms of "i" under the ASCII rule.
  EXPECT_EQ(FConfigs->FindConfigByPortalName("TımeLineAxisRange"), nullptr);
  EXPECT_EQ(FConfigs->FindConfigByPortalName("TİmeLineAxisRange"), nullptr);
}

TEST_F(QuickViewSelectorsTest, GetQVClassInfoDescribesRegisteredSelectorsOnly) {
  const struct {
    std::uint16_t ClassID;
    std::string Name;
    std::int32_t ImageIndex;
    std::int32_t Result;
    std::vector<std::string> Descriptions;
  } cases[] = {
      {kRangeID, "Test range", 17, 2, {"From", "To"}},
      {kNoValuesID, "", -1, -1, {}},
      {kNotSelectorID, "unknown", -1, -1, {}},
      {kUnregisteredID, "unknown", -1, -1, {}},
  };
  for (const auto& c : cases) {
    std::string name = "before";
    std::int32_t imageIndex = 5;
    TStringList descriptions;
    EXPECT_EQ(GetQVClassInfo(c.ClassID, name, imageIndex, &descriptions), c.Result) << c.ClassID;
    EXPECT_EQ(name, c.Name) << c.ClassID;
    EXPECT_EQ(imageIndex, c.ImageIndex) << c.ClassID;
    EXPECT_EQ(descriptions.Lines(), c.Descriptions) << c.ClassID;
  }
  std::string name;
  std::int32_t imageIndex = 0;
  EXPECT_EQ(GetQVClassInfo(kRangeID, name, imageIndex, nullptr), 2);
}

// A portal link's quick-view setting names its selector with the count and descriptions of its
// request values; a class that is no selector keeps its name alone.
TEST_F(QuickViewSelectorsTest, PortalLinkSettingsDescribeTheirSelector) {
  auto setting = TG_Varnik::CreateRoot<TGClass_GLQLSetting>();
  setting->SetQVClassID(kRangeID);
  EXPECT_EQ(setting->GetUserClassName(), "Test range (2 Parameters required)");
  EXPECT_EQ(setting->QVParamDescription(1), "To");
  EXPECT_EQ(setting->QVParamDescription(2), "Not used");
  setting->SetQVClassID(kNotSelectorID);
  EXPECT_EQ(setting->GetUserClassName(), "Not a selector");
  EXPECT_EQ(setting->QVParamDescription(0), "Not used");
}

TEST_F(QuickViewSelectorsTest, BaseAnswersAndRuntimeState) {
  auto selector = TG_Varnik::CreateRoot<TNoValuesSelector>();
  EXPECT_EQ(selector->StateIndex, 0);
  TStringList list{"kept"};
  EXPECT_EQ(selector->GetPortalParameterInfo(&list), -1);
  selector->GetPortalParams(list);
  selector->SetPortalFrameHTML("<b>x</b>");
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"kept"});
  EXPECT_EQ(selector->GetPortalName(), "");
  EXPECT_EQ(selector->GetPortalFrameHTML(), "");
  EXPECT_EQ(selector->GetFrameInfoHandler(), nullptr);

  TTG_ClipboardInfo info;
  info.ClassChangeMsg = 7;
  FConfigs->GetClipboardInfo(TGClass_QVConfigs::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Empty());
  EXPECT_EQ(info.ClassChangeMsg, 0);
  EXPECT_EQ(FConfigs->CollectionClassType(), &TG_Varnik::StaticVarnikClass());
}

// Records the names and objects BuildList hands over and whether the update bracket closed.
class TRecordingReferenceList final : public IQVReferenceList {
 public:
  void BeginUpdate() override { ++Depth; }
  void EndUpdate() override { --Depth; }
  void Clear() override { Names.clear(); }
  void AddObject(std::string_view AName, TG_Varnik* AObject) override {
    if (FailAt == static_cast<std::int32_t>(Names.size())) throw std::runtime_error("list full");
    Names.emplace_back(AName);
    Objects.push_back(AObject);
  }
  std::vector<std::string> Names{"old"};
  std::vector<TG_Varnik*> Objects;
  std::int32_t Depth = 0;
  std::int32_t FailAt = -1;
};

TEST_F(QuickViewSelectorsTest, ElementReferencesBuildTheirListInsideOneUpdateBracket) {
  auto references = TG_Varnik::CreateRoot<TGClass_QVC_ElementReferences>();
  auto element = TG_Varnik::CreateRoot<TRecordingElement>();
  TGClass_QVC_ElementReference* first = references->AddReference("Text 1", element.get(), nullptr);
  TGClass_QVC_ElementReference* second = references->AddReference("Text 2", nullptr, element.get());
  EXPECT_EQ(references->CollectionClassType(), &TGClass_QVC_ElementReference::StaticVarnikClass());

  TRecordingReferenceList list;
  references->BuildList(list);
  EXPECT_EQ(list.Names, (std::vector<std::string>{"Text 1", "Text 2"}));
  EXPECT_EQ(list.Objects, (std::vector<TG_Varnik*>{first, second}));
  EXPECT_EQ(list.Depth, 0);

  TRecordingReferenceList failing;
  failing.FailAt = 1;
  EXPECT_THROW(references->BuildList(failing), std::runtime_error);
  EXPECT_EQ(failing.Depth, 0);

  // The run-time references travel with a copy of the run-time state, the name with the items.
  std::unique_ptr<TG_Varnik> copy = first->CreateRootClassCopy();
  auto* copied = dynamic_cast<TGClass_QVC_ElementReference*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ReferenceName(), "Text 1");
  copied->AssignRuntime(*second);
  EXPECT_EQ(copied->ElementarReference, nullptr);
  EXPECT_EQ(copied->DetailReference, element.get());
}

// The graphic's road: live selectors made and prepared from their handlers, a request's lines
// applied, then every live selector applied to its handler in order.
class QuickViewSelectorsGraphicTest : public QuickViewSelectorsTest {
 protected:
  QuickViewSelectorsGraphicTest() {
    auto config = std::make_unique<TSelectorTestConfig>();
    FConfig = config.get();
    FFakes = std::make_unique<TDrawingExtensionsFakes>(TDrawingExtensionFakes{.ExtensionConfig = std::move(config)});
    FElement = static_cast<TRecordingElement*>(FGraphic->GraphicObjects()->AddClassToCollection(kElementID));
    FElement->Set(GLOT_DrawRectangle, 1, 0, "handler");
  }
  ~QuickViewSelectorsGraphicTest() override { FFakes.reset(); }

  // The element's log after the lines have been applied to a freshly prepared graphic.
  std::vector<std::string> Run(const std::vector<std::string>& ALines) {
    FGraphic->QView_RefreshClasses();
    TStringList lines;
    for (const std::string& line : ALines) lines.Add(line);
    DrawingExtensions().ExtensionConfig().SetPortalParams(*FGraphic, lines);
    FGraphic->QView_AllParamsToGraphic();
    return std::exchange(FElement->Log, {});
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TSelectorTestConfig* FConfig = nullptr;
  TRecordingElement* FElement = nullptr;
  std::unique_ptr<TDrawingExtensionsFakes> FFakes;
};

TEST_F(QuickViewSelectorsGraphicTest, RequestLinesChangeTheHandledSelectorsOnly) {
  FConfig->ClassIDs = {kScaleID, kUnregisteredID, kRangeID, kNoValuesID};
  FElement->Handles = {kRangeID, kScaleID};  // the selector taking no values has no handler
  const struct {
    const char* Setting;
    std::vector<std::string> Lines;
    std::vector<std::string> Log;
  } cases[] = {
      {"no lines",
       {},
       {"prepare 63281", "prepare 63280", "apply 63281", "apply 63280"}},
      {"by class ID and by name",
       {"TimeLineAxisRange+P1=a+P2=b", "63281~P1=2"},
       {"prepare 63281", "prepare 63280", "apply 63281 Param1=2", "apply 63280 Param1=a Param2=b"}},
      {"no handler, no instance",
       {"63282~P1=a"},
       {"prepare 63281", "prepare 63280", "apply 63281", "apply 63280"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.Lines), c.Log) << c.Setting;

  // Not offered: the lines change nothing.
  FConfig->ClassIDs.clear();
  EXPECT_EQ(Run({"63280~P1=a~P2=b"}), std::vector<std::string>{});
}

TEST_F(QuickViewSelectorsGraphicTest, TheSelectorsAddTheirVariablesInOrder) {
  FConfig->ClassIDs = {kRangeID, kScaleID};
  FElement->Handles = {kRangeID, kScaleID};
  FGraphic->QView_RefreshClasses();
  const TCalculatedVariables variables = FGraphic->CalculatedVariables();
  const auto count = std::count_if(variables.begin(), variables.end(),
                                   [](const auto& v) { return v.first == 80 && v.second == "scale"; });
  EXPECT_EQ(count, 1);
}

// The same values through the time-line range's class ID with "~" and its portal name with "+"
// give the same selector state, whichever class is registered for it.
TEST_F(QuickViewSelectorsGraphicTest, TimeLineAxisRangeByIDAndByNameAgree) {
  auto selector = CreateRootByClassID(kTimeLineAxisRangeID);
  auto* range = dynamic_cast<TGClass_QVC_Elementar*>(selector.get());
  if (range == nullptr) GTEST_SKIP() << "476 is still a placeholder";
  auto byID = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  auto byName = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  for (TGClass_QVConfigs* configs : {byID.get(), byName.get()}) configs->AddClassToCollection(kTimeLineAxisRangeID);
  byID->SetPortalParams(TStringList{"476~Param1=01.02.2020~Param2=03.04.2021"});
  byName->SetPortalParams(TStringList{"TimeLineAxisRange+From=01.02.2020+To=03.04.2021"});
  TStringList fromID, fromName;
  static_cast<TGClass_QVC_Elementar*>(byID->CollectionItemClass(0))->GetPortalParams(fromID);
  static_cast<TGClass_QVC_Elementar*>(byName->CollectionItemClass(0))->GetPortalParams(fromName);
  EXPECT_EQ(fromID, fromName);
  EXPECT_FALSE(fromID.Empty());
}

}  // namespace
}  // namespace varnik
