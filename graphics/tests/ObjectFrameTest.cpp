// The object frame's base on a test frame: the frame master, the scale and angle from the object
// data, the macro variables, the page range, the data sources and the frame-query check.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ProjectDefinitions.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"

namespace varnik {
namespace {

// Checks the object frame's base class through a test frame whose scale parameters, objects,
// queries and connection state are plain fields. A test adds columns with AddColumn(), sets their
// depths, pages and flags, calls one of the frame's methods and then reads positions or the
// counters that the columns keep of their calculations, legends and picture builds. The views the
// frame hands out refer to its own fields, so the frame has to outlive them. The fixture registers
// the classes, installs the frame data fake and only then creates the frame.
constexpr std::uint16_t kTestFrameColumnClassID = 64120;
constexpr std::uint16_t kTestObjectFrameClassID = 64121;

// A column child: its type, depths, pages and the frame-query names it uses are set by a test.
class TTestFrameColumn : public TTestAreaElement {
  VARNIK_CLASS_DECLARE()

 public:
  double MaxDepth = 0;
  double MinDepth = 0;
  double PageBegin = 0;
  double PageEnd = 0;
  std::int32_t Pages = 1;
  bool Pictures = true;
  std::vector<std::string> UsedFrameQueries;
  std::int32_t Calculations = 0;
  std::int32_t PictureBuilds = 0;
  bool FailCalculation = false;
  bool ReportToFrame = false;  // a calculation tells the frame, as a column's property change does

  // Writes the type into the basic record, which lets this one class play every kind of column.
  void SetType(std::uint16_t AIdent) { BasicRecord()->SetIdent(AIdent); }
  double GetMaxTiefe() override { return MaxDepth; }
  double GetMinTiefe() override { return MinDepth; }
  // The page number is ignored: a column reports the same begin and end for each page, and the
  // tests change the fields between calls instead.
  double GetPageBeg(std::int32_t) override { return PageBegin; }
  double GetPageEnd(std::int32_t) override { return PageEnd; }
  std::int32_t CALC_GetPageCount() override { return Pages; }
  bool HasPict() override { return Pictures; }
  void CalcDraw(TDeviceContext*) override {
    // Counted before anything can throw, so a failed calculation is in the total too.
    ++Calculations;
    // Sent from inside the calculation, which may itself have been started by the frame's update.
    // That is the nested call the frame has to ignore.
    if (ReportToFrame) FrameCALC_ChildUpdated(this, GLPU_Master);
    if (FailCalculation) throw EVarnikError(1567, "calculation failed");
    SetExtention();
  }
  void CreateElementPictures() override { ++PictureBuilds; }
  std::int32_t LegendCalculations = 0;
  void LEGEND_FinalCalculation() override { ++LegendCalculations; }
  void DATA_HandleFrameQueryNames(std::string_view, std::string_view, TStringList& List) override {
    for (const std::string& name : UsedFrameQueries) List.Add(name);
  }
};

// A first object whose macro texts translate through a table.
class TTestFirstObjectView final : public IFrameObjectView {
 public:
  // Keeps references to the object and to the frame's table, no copies. Both must live longer than
  // the view.
  TTestFirstObjectView(TG_Varnik& AEntry, const std::map<std::string, std::string>& ATranslations)
      : FEntry(AEntry), FTranslations(ATranslations) {}
  TG_Varnik& Persistent() const override { return FEntry; }
  std::string TranslateText(std::string_view AText) const override {
    const auto found = FTranslations.find(std::string(AText));
    // A text missing from the table becomes empty and is not passed through, so an unknown macro
    // reads like an empty field.
    return found != FTranslations.end() ? found->second : std::string();
  }

 private:
  TG_Varnik& FEntry;
  const std::map<std::string, std::string>& FTranslations;
};

// A frame answering the frame slots: scale parameters, an object count and a frame-query holder.
class TTestObjectFrame : public TGClass_ObjectFrameBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::optional<TTestScaleParams> ScaleParams;
  std::int32_t ObjectCount = 0;
  TG_Varnik* FrameQueries = nullptr;  // not owned
  std::vector<std::string> DataSources;  // the frame queries' data-source names
  TG_Varnik* FirstObject = nullptr;   // not owned
  std::map<std::string, std::string> FirstObjectTexts;

  // Points into the optional, so the pointer must not be used after ScaleParams.reset(). Null is
  // how a test gets a frame without scale parameters.
  IElementScaleParams* INFO_GetScaleParams() override { return ScaleParams ? &*ScaleParams : nullptr; }
  std::int32_t GetDATA_ObjectCount() override { return ObjectCount; }
  TG_Varnik* GetDATA_FrameQueries() override { return FrameQueries; }
  std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView() override;
  TG_Varnik* GetDATA_FirstObject() override { return FirstObject; }
  std::unique_ptr<IFrameObjectView> GetDATA_FirstObjectView() override {
    return FirstObject != nullptr ? std::make_unique<TTestFirstObjectView>(*FirstObject, FirstObjectTexts) : nullptr;
  }
  std::vector<std::uint32_t> Connections;  // the options of each connection
  TG_Varnik* ProjectParams = nullptr;      // not owned
  bool ProjectConnected = false;
  TG_Varnik* GetDATA_ProjectParams() override { return ProjectParams; }
  bool GetDATA_ProjectConnected() override { return ProjectConnected; }
  // Connects nothing: it notes the options and reports success, so a test can compare the sequence
  // of option values.
  bool DATA_ConnectDataClass(TG_Varnik*, TG_Varnik*, std::uint32_t AConnectOptions) override {
    Connections.push_back(AConnectOptions);
    return true;
  }

  // The new column is handed to the frame's child list, and the caller gets a plain pointer to
  // configure and inspect it. The default depth of 0 keeps a column from becoming master until a
  // test gives it a depth.
  TTestFrameColumn* AddColumn(std::uint16_t AIdent, double AMaxDepth = 0) {
    TGClass_GraphicObjects* children = GroupObjects();
    auto* column = children->InsertItem(TG_Varnik::CreateWithParent<TTestFrameColumn>(children));
    column->SetType(AIdent);
    column->MaxDepth = AMaxDepth;
    return column;
  }
};

const TVarnikClass& TTestFrameColumn::StaticVarnikClass() {
  return ElementTestClassRecord<TTestFrameColumn>("TTestFrameColumn");
}
const TVarnikClass& TTestFrameColumn::VarnikClass() const { return StaticVarnikClass(); }
const TVarnikClass& TTestObjectFrame::StaticVarnikClass() {
  // Built once, on the first call, with the frame base's record as parent and a factory that makes
  // the test frame.
  static const TVarnikClass info("TTestObjectFrame", &TGClass_ObjectFrameBase::StaticVarnikClass(),
                                 [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                   return std::make_unique<TTestObjectFrame>();
                                 });
  return info;
}
const TVarnikClass& TTestObjectFrame::VarnikClass() const { return StaticVarnikClass(); }

void RegisterObjectFrameTestClasses() {
  RegisterElementTestClasses();
  RegisterVarnikClass<TTestFrameColumn>(kTestFrameColumnClassID);
  RegisterVarnikClass<TTestObjectFrame>(kTestObjectFrameClassID);
}

// The test frame's frame queries: their data-source names are fixed, nothing else is asked.
class TTestFrameQueries final : public IFrameQueries {
 public:
  // Refers to the frame's DataSources vector, so the view must not outlive the frame.
  explicit TTestFrameQueries(const std::vector<std::string>& ADataSources) : FDataSources(ADataSources) {}

  void SetParams(const IFrameDatabase*, const std::vector<TGO_PortalQuery>*) override {}
  TG_Varnik* FindSourceQuery(std::string_view) const override { return nullptr; }
  void AddDataSourceNames(TStringList& AList) const override {
    for (const std::string& name : FDataSources) AList.Add(name);
  }
  bool FirstQueryDefinesDestination() const override { return false; }
  std::unique_ptr<IFrameScratchQuery> ExecuteFirst(const IFrameDatabase&,
                                                   const std::vector<TGO_PortalQuery>*) const override {
    return nullptr;
  }

 private:
  const std::vector<std::string>& FDataSources;
};

std::unique_ptr<IFrameQueries> TTestObjectFrame::GetDATA_FrameQueriesView() {
  // The names in DataSources are seen only when FrameQueries is set; otherwise there is no view at
  // all.
  return FrameQueries != nullptr ? std::make_unique<TTestFrameQueries>(DataSources) : nullptr;
}

struct TObjectFrameClassesRegistered {
  // This is a base of the fixture because bases are constructed before members: the initialiser of
  // Anchor already creates an element, and by then the classes must be registered.
  TObjectFrameClassesRegistered() { RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterObjectFrameTestClasses); }
};

class ObjectFrameTest : private TObjectFrameClassesRegistered, public ::testing::Test {
 protected:
  ObjectFrameTest() {
    FFrameData = std::make_unique<TFrameDataFake>(std::make_unique<IObjectFrameData>());
    Frame = TG_Varnik::CreateRoot<TTestObjectFrame>();
    Frame->BasicRecord()->SetIdent(GLOT_MObjectFrame);
    Frame->ScaleParams.emplace();
  }
  // The body runs before the members are destroyed, so the fake goes first, while Frame and Anchor
  // still exist. Left to member order it would go last, being declared first.
  ~ObjectFrameTest() override { FFrameData.reset(); }

  std::unique_ptr<TFrameDataFake> FFrameData;
  std::unique_ptr<TTestObjectFrame> Frame;
  std::unique_ptr<TTestAreaElement> Anchor = TG_Varnik::CreateRoot<TTestAreaElement>();  // a first object
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ObjectFrameTest, TheDeepestMasterColumnIsMasterAndTheFirstWinsOnEqualDepths) {
  struct TCase {
    std::vector<double> Depths;
    std::int32_t Master;  // -1: none
    double MaxFrameDepth;
  };
  // Only a depth above 0 can make a master, so {0, 0} and {-2, 0} have none and a frame depth of
  // 0. In {2, 9, 9} the column at index 1 reaches 9 first and the equal one after it does not
  // replace it.
  const std::vector<TCase> cases = {
      {{5, 5}, 0, 5}, {{3, 7}, 1, 7}, {{0, 0}, -1, 0}, {{-2, 0}, -1, 0}, {{2, 9, 9}, 1, 9},
  };
  for (const TCase& c : cases) {
    Frame = TG_Varnik::CreateRoot<TTestObjectFrame>();
    Frame->ScaleParams.emplace();
    // The columns belong to the frame created for this row, so the pointers are collected afresh
    // and none from the previous frame is kept.
    std::vector<TTestFrameColumn*> columns;
    for (double depth : c.Depths) columns.push_back(Frame->AddColumn(GLOT_DrawLog, depth));
    // A text is no master column, however deep.
    Frame->AddColumn(GLOT_DrawText, 100);
    TGClass_GraphicElementar* master = Frame->CALC_SetFrameMaster();
    EXPECT_EQ(master, c.Master < 0 ? nullptr : columns[c.Master]) << c.Depths.size();
    EXPECT_EQ(Frame->CALC_GetFrameMaster(), master);
    EXPECT_EQ(Frame->ScaleParams->MaxFrameDepth(), c.MaxFrameDepth);
  }
  // Without scale parameters there is no master.
  Frame->ScaleParams.reset();
  EXPECT_EQ(Frame->CALC_SetFrameMaster(), nullptr);
}

TEST_F(ObjectFrameTest, AChangeOfMasterClearsTheCalculationOfEveryMasterColumn) {
  TTestFrameColumn* first = Frame->AddColumn(GLOT_DrawLog, 4);
  TTestFrameColumn* second = Frame->AddColumn(GLOT_DrawSamples, 2);
  ASSERT_EQ(Frame->CALC_SetFrameMaster(), first);
  // Set by hand only after the first choice of a master, so that this choice cannot touch the
  // flags.
  first->CalcOK = second->CalcOK = true;
  EXPECT_EQ(Frame->CALC_SetFrameMaster(), first);
  EXPECT_TRUE(first->CalcOK && second->CalcOK);
  // With 8 against 4 the second column overtakes the first, which is the change of master that
  // clears both flags.
  second->MaxDepth = 8;
  EXPECT_EQ(Frame->CALC_SetFrameMaster(), second);
  EXPECT_FALSE(first->CalcOK || second->CalcOK);
  EXPECT_FALSE(first->IsMaster);
}

TEST_F(ObjectFrameTest, TheScaleAndAngleComeFromTheFirstObjectsFields) {
  struct TCase {
    std::string Scale;
    std::string Angle;
    bool NullHorizontal;
    std::uint32_t ExpectedScale;
    bool AutoScale;
    double AngleFactor;
  };
  const double cos30 = std::cos(30 * M_PI / 180);
  // For an angle counted from the horizontal, the frame uses the rest to 90 degrees: 30 becomes 60
  // and the factor cos 60, which is 0.5.
  const double cos60 = std::cos(60 * M_PI / 180);
  // A scale may have a decimal comma and an exponent, and its fraction is dropped: 2500.5 gives
  // 2500. Texts such as 0.5, 40000, x or an empty one leave the default of 100 and switch to
  // automatic scaling. The angle factor is 1 for an empty angle, for 91, and where the angle used
  // comes to 90, as with 90 itself or 0 counted from the horizontal.
  const std::vector<TCase> cases = {
      {"2,5e3", "", false, 2500, false, 1},  {"0.5", "", false, 100, true, 1},
      {"40000", "", false, 100, true, 1},    {"", "", false, 100, true, 1},
      {"2500.5", "", false, 2500, false, 1}, {"1", "30", false, 1, false, cos30},
      {"x", "30", true, 100, true, cos60},   {"", "90", false, 100, true, 1},
      {"", "0", true, 100, true, 1},         {"", "91", false, 100, true, 1},
  };
  Frame->FirstObject = Anchor.get();
  for (const TCase& c : cases) {
    // Fresh parameters for every row, so a scale found in one row cannot pass for the default in
    // the next.
    Frame->ScaleParams.emplace();
    Frame->ScaleParams->ScaleFieldValue = "%SCALE";
    Frame->ScaleParams->AngleFieldValue = "%ANGLE";
    Frame->ScaleParams->AngleNullHorizontalValue = c.NullHorizontal;
    // No row expects 0.25, so even an expected factor of 1 shows that the value was written.
    Frame->ScaleParams->AngleFactorValue = 0.25;
    Frame->ScaleParams->FitToPageValue = true;
    Frame->FirstObjectTexts = {{"%SCALE", c.Scale}, {"%ANGLE", c.Angle}};
    Frame->CALC_CheckScaleField();
    EXPECT_EQ(Frame->ScaleParams->Scale(), c.ExpectedScale) << c.Scale;
    EXPECT_EQ(Frame->ScaleParams->AutoScale(), c.AutoScale) << c.Scale;
    EXPECT_EQ(Frame->ScaleParams->FitToPage(), c.AutoScale) << c.Scale;
    EXPECT_NEAR(Frame->ScaleParams->AngleFactor(), c.AngleFactor, 1e-12) << c.Angle;
  }
  // Without a first object the factor is reset and nothing else changes.
  Frame->FirstObject = nullptr;
  Frame->ScaleParams.emplace();
  Frame->ScaleParams->ScaleFieldValue = "%SCALE";
  Frame->ScaleParams->AngleFactorValue = 0.25;
  Frame->CALC_CheckScaleField();
  EXPECT_EQ(Frame->ScaleParams->Scale(), 100u);
  EXPECT_EQ(Frame->ScaleParams->AngleFactor(), 1);
}

TEST_F(ObjectFrameTest, MacroVariablesOfAFrameWithTwoObjects) {
  TTestScaleParams scale;
  scale.ScaleValue = 2500;
  scale.AutoRangeValue = false;
  scale.RangeFromValue = 0;
  scale.RangeToValue = 12.5;
  using TVariables = std::vector<std::pair<std::uint32_t, std::string>>;
  // The pairs come in a fixed order: object count, scale, start and end of the range, with depths
  // printed to two decimals.
  EXPECT_EQ(FrameMacroVariables(2, &scale), (TVariables{{69, "2"}, {3, "1:2500"}, {9, "0.00"}, {10, "12.50"}}));
  // Under AutoRange the end is the frame's depth; without scale parameters only the count.
  scale.AutoRangeValue = true;
  scale.MaxFrameDepthValue = 31.456;
  // Index 3 is the end of the range. RangeToValue still holds 12.5 but is passed over, and 31.456
  // is rounded to 31.46.
  EXPECT_EQ(FrameMacroVariables(2, &scale)[3].second, "31.46");
  EXPECT_EQ(FrameMacroVariables(0, nullptr), (TVariables{{69, "0"}}));
}

TEST_F(ObjectFrameTest, PageRangeOfTheCalculatedMasterColumns) {
  Frame->SetYPos(1000);
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog, 10);
  log->SetYPos(1200);
  log->SetBasePY(30);
  log->PageBegin = 2;
  log->PageEnd = 8;
  log->CalcOK = true;
  TTestFrameColumn* sequence = Frame->AddColumn(GLOT_DrawDataSequence, 10);
  sequence->SetYPos(1100);
  sequence->SetBasePY(20);
  sequence->PageBegin = 5;
  sequence->PageEnd = 12;
  sequence->CalcOK = true;
  // Its CalcOK is not set, so it must be left out; otherwise its begin of -100 would win.
  TTestFrameColumn* uncalculated = Frame->AddColumn(GLOT_DrawWell, 10);
  uncalculated->PageBegin = -100;
  Frame->ScaleParams->AutoRangeValue = false;
  double begin = 0, end = 0;
  std::int32_t offset = 0;
  Frame->CALC_GetPageRange(1, begin, end, offset);
  // The smallest begin, 2 of 2 and 5, and the largest end, 12 of 8 and 12, may come from different
  // columns. The offset follows the column that gave the begin.
  EXPECT_EQ(begin, 2);
  EXPECT_EQ(end, 12);
  // The log's 1200 + 30 less the frame's 1000. The sequence would have given 1100 + 20 - 1000 =
  // 120.
  EXPECT_EQ(offset, 230);  // the log's BeginPY less the frame's YPos
  // A negative begin of a column that is no data sequence takes its YPos.
  log->PageBegin = -1;
  Frame->CALC_GetPageRange(1, begin, end, offset);
  EXPECT_EQ(begin, -1);
  // Here 1200 - 1000, without the log's base of 30.
  EXPECT_EQ(offset, 200);
  // Pages beyond a column's count leave the range open.
  Frame->CALC_GetPageRange(2, begin, end, offset);
  // Both columns have one page, so none takes part for page 2. A begin above the end is how the
  // caller can tell that no range was found.
  EXPECT_EQ(begin, 1e10);
  EXPECT_EQ(end, -1e10);
  EXPECT_EQ(offset, 2147483647);
  // An automatic range starts at the columns' top depth on page 1 only; a later page starts at
  // its own begin (a depth scale labelled every page from the top before).
  log->PageBegin = 23;
  log->MinDepth = 0;
  log->Pages = 2;
  sequence->Pages = 2;
  sequence->PageBegin = 24;
  sequence->MinDepth = 1;
  Frame->ScaleParams->AutoRangeValue = true;
  // Page 1 takes the smaller MinDepth, 0 of 0 and 1. Page 2 takes the smaller page begin, 23 of 23
  // and 24.
  const struct {
    std::int32_t Page;
    double Begin;
  } autoRange[] = {{1, 0}, {2, 23}};
  for (const auto& c : autoRange) {
    Frame->CALC_GetPageRange(c.Page, begin, end, offset);
    EXPECT_EQ(begin, c.Begin) << c.Page;
  }
  // Without scale parameters the outputs stay.
  Frame->ScaleParams.reset();
  begin = end = 7;
  offset = 7;
  Frame->CALC_GetPageRange(1, begin, end, offset);
  EXPECT_EQ(begin, 7);
  EXPECT_EQ(offset, 7);
}

TEST_F(ObjectFrameTest, DataSourceNamesReduceToTheirLastBracketPair) {
  // The name is what stands between the last closing bracket and the opening one that belongs to
  // it. Nested pairs are matched, so a[b[c]d] gives b[c]d and not c. Without a complete pair the
  // result is empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x[a]", "a"}, {"[b]", "b"}, {"-> Q", ""}, {"a[b][c]", "c"}, {"a[b[c]d]", "b[c]d"}, {"a]", ""}, {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(FrameQueryNameOfDataSource(name), expected) << name;
}

TEST_F(ObjectFrameTest, TheFrameQueryCheckListsUnusedQueriesAndMissingSources) {
  auto holder = TG_Varnik::CreateRoot<TTestAreaElement>();
  // The frame only needs some object here so that it hands out a queries view; the names
  // themselves come from DataSources.
  Frame->FrameQueries = holder.get();
  Frame->DataSources = {"x[a]", "[b]"};
  // Names compare without regard to case: A uses the source x[a], which leaves b unused. The next
  // column's c and C have no source and count as one name, hence two entries in all, the unused
  // query first.
  Frame->AddColumn(GLOT_DrawText)->UsedFrameQueries = {"A"};
  Frame->AddColumn(GLOT_DrawText)->UsedFrameQueries = {"c", "C"};
  TStringList protocol;
  Frame->PORTAL_CheckGraphic(protocol);
  ASSERT_EQ(protocol.Count(), 2);
  EXPECT_EQ(protocol[0], "- " + GetResourceTextFmt(1567, {std::string("b")}) + "\n");
  EXPECT_EQ(protocol[1], "- " + GetResourceTextFmt(1575, {std::string("c")}) + "\n");
  // A frame with one frame query never reports it as unused.
  Frame->DataSources = {"[b]"};
  TStringList single;
  Frame->PORTAL_CheckGraphic(single);
  // Looks for the wording instead of an empty list, because the names without a source may still
  // be reported. The phrase depends on the English message table set by the fixture.
  for (std::int32_t i = 0; i < single.Count(); ++i) EXPECT_EQ(single[i].find("is not used"), std::string::npos);
}

TEST_F(ObjectFrameTest, TheObjectManagerQueryAnswersItsSourceNameInAnyCase) {
  Frame->FVOMQuery = TG_Varnik::CreateRoot<TTestAreaElement>();
  EXPECT_EQ(Frame->DATA_GetSourceQuery("->utqrep"), Frame->FVOMQuery.get());
  // The leading arrow alone is not enough; the name after it has to match as well.
  EXPECT_EQ(Frame->DATA_GetSourceQuery("-> Q"), nullptr);
}

TEST_F(ObjectFrameTest, StartOnDataSequenceResetsTheRangeToAutomatic) {
  Frame->ScaleParams->AutoRangeValue = false;
  Frame->ScaleParams->RangeFromValue = 3;
  Frame->ScaleParams->RangeToValue = 9;
  // StartOnDataSequence is not set yet, so this first call must leave the manual range alone.
  Frame->ResetStartOnDataSequence();
  EXPECT_FALSE(Frame->ScaleParams->AutoRange());
  Frame->ScaleParams->StartOnDataSequenceValue = true;
  Frame->ResetStartOnDataSequence();
  EXPECT_TRUE(Frame->ScaleParams->AutoRange());
  EXPECT_EQ(Frame->ScaleParams->RangeFrom(), 0);
  EXPECT_EQ(Frame->ScaleParams->RangeTo(), 0);
  Frame->SetScale(750);
  EXPECT_EQ(Frame->ScaleParams->Scale(), 750u);
}

TEST_F(ObjectFrameTest, AMovedMasterColumnLinesUpTheOthersByTheirDrawingOrigins) {
  Frame->SetElementPosition(0, 0, 1000, 1000);
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog, 5);
  TTestFrameColumn* samples = Frame->AddColumn(GLOT_DrawSamples, 3);
  TTestFrameColumn* text = Frame->AddColumn(GLOT_DrawVarText);
  TTestFrameColumn* scale = Frame->AddColumn(GLOT_DrawDepthScale);
  TTestFrameColumn* picture = Frame->AddColumn(GLOT_DrawPicture);
  for (TTestFrameColumn* column : {log, samples, text, scale, picture}) column->SetElementPosition(10, 10, 100, 100);
  log->SetYPos(200);
  log->SetBasePY(40);
  samples->SetBasePY(15);
  Frame->CALC_ChildUpdated(log, GLPU_Move);
  // The moved log has its drawing origin at 200 + 40 = 240. The samples column has a base of 15,
  // so it must start at 225 for its origin to lie at 240 too.
  EXPECT_EQ(samples->YPos(), 225);
  // Only columns moved along by the frame get this mark, not the one that caused the update.
  EXPECT_TRUE(samples->WasVertMoved);
  EXPECT_FALSE(log->WasVertMoved);
  EXPECT_EQ(text->YPos(), 10);  // no master column
  // A depth scale is not aligned by its origin: it takes over the frame's top and height.
  EXPECT_EQ(scale->YPos(), Frame->YPos());
  EXPECT_EQ(scale->YWide(), Frame->YWide());
  // Update type 2 recalculates nothing; type 3 the dependents but the child.
  EXPECT_EQ(samples->Calculations + text->Calculations, 0);
  // The child is taken to be calculated already, so it is left out here.
  Frame->CALC_ChildUpdated(log, GLPU_Master);
  EXPECT_EQ(log->Calculations, 0);
  EXPECT_EQ(samples->Calculations, 1);
  EXPECT_EQ(text->Calculations, 1);
  EXPECT_EQ(scale->Calculations, 1);
  EXPECT_EQ(picture->Calculations, 0);  // no dependent type
}

TEST_F(ObjectFrameTest, WithoutAChildTheMasterIsChosenAgainAndOnlyAChangeRecalculates) {
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog, 5);
  TTestFrameColumn* text = Frame->AddColumn(GLOT_DrawVarText);
  ASSERT_EQ(Frame->CALC_SetFrameMaster(), log);
  // The same master: nothing is calculated.
  Frame->CALC_ChildUpdated(nullptr, GLPU_Master);
  EXPECT_EQ(log->Calculations + text->Calculations, 0);
  // A new master is calculated, then the dependents but the master.
  TTestFrameColumn* well = Frame->AddColumn(GLOT_DrawWell, 9);
  // Adding the deeper column chose nothing yet. This update finds well with 9 ahead of log with 5
  // and makes it master.
  Frame->CALC_ChildUpdated(log, GLPU_Delete);
  EXPECT_TRUE(well->IsMaster);
  EXPECT_EQ(well->Calculations, 1);
  // The log is calculated here although it is the child passed in: after a change of master only
  // the new master is spared a second run.
  EXPECT_EQ(log->Calculations, 1);
  EXPECT_EQ(text->Calculations, 1);
  // From a master to none: the dependents are recalculated, no master is.
  log->MaxDepth = well->MaxDepth = 0;
  Frame->CALC_ChildUpdated(nullptr, GLPU_Move);
  EXPECT_EQ(Frame->CALC_GetFrameMaster(), nullptr);
  EXPECT_EQ(well->Calculations, 2);
  EXPECT_EQ(log->Calculations, 2);
  EXPECT_EQ(text->Calculations, 2);
  Frame->CALC_ChildUpdated(nullptr, GLPU_Move);
  EXPECT_EQ(text->Calculations, 3);  // still no master: every dependent again
}

TEST_F(ObjectFrameTest, AChildUpdateDuringTheUpdateIsIgnoredAndTheGuardEndsWithAFailure) {
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog, 5);
  TTestFrameColumn* text = Frame->AddColumn(GLOT_DrawVarText);
  // The text column now calls back into the frame in the middle of the update the frame is
  // running.
  text->ReportToFrame = true;
  Frame->CALC_ChildUpdated(log, GLPU_Master);
  EXPECT_EQ(text->Calculations, 1);  // its own report during the update did not recurse
  EXPECT_FALSE(Frame->FInParentUpdate);
  text->FailCalculation = true;
  EXPECT_THROW(Frame->CALC_ChildUpdated(log, GLPU_Master), EVarnikError);
  // The flag has to be cleared on the way out of an exception too. If it stayed set, the frame
  // would take every later update for a nested one and ignore it.
  EXPECT_FALSE(Frame->FInParentUpdate);
  text->FailCalculation = false;
  Frame->CALC_ChildUpdated(log, GLPU_Master);
  // One run from the first update, one that failed and one after it, which shows that updates work
  // again.
  EXPECT_EQ(text->Calculations, 3);
}

TEST_F(ObjectFrameTest, StretchedColumnsEndWithTheFramesHeightAfterItsCalculation) {
  Frame->SetElementPosition(50, 300, 800, 1200);
  Frame->AddColumn(GLOT_DrawLog, 5)->SetElementPosition(60, 400, 100, 200);
  std::vector<TTestFrameColumn*> stretched;
  for (std::uint16_t type : {GLOT_DrawDepthScale, GLOT_DrawGWater, GLOT_DrawSymbolLog}) {
    // These columns start at 500 with a height of 40, well off the frame's own position and
    // height, so a match afterwards comes from the frame's calculation.
    stretched.push_back(Frame->AddColumn(type));
    stretched.back()->SetElementPosition(70, 500, 50, 40);
  }
  TMeasuringContext display;
  Frame->CalcDraw(&display);
  for (TTestFrameColumn* column : stretched) {
    // Compared with the frame's values as they stand after the calculation, not with the 300 and
    // 1200 set above.
    EXPECT_EQ(column->YPos(), Frame->YPos()) << column->Ident();
    EXPECT_EQ(column->YWide(), Frame->YWide()) << column->Ident();
  }
}

TEST_F(ObjectFrameTest, PicturesAreRebuiltForThePictureHoldingColumnsOnly) {
  // Every test column says it has pictures, so a 0 in this table is decided by the column's type
  // alone.
  std::vector<std::pair<std::uint16_t, std::int32_t>> cases = {
      {GLOT_DrawLog, 1},    {GLOT_DrawWell, 1},        {GLOT_DrawSamples, 1}, {GLOT_DrawDataSequence, 1},
      {GLOT_DrawGWater, 1}, {GLOT_DrawSymbolLog, 1},   {GLOT_DrawReport, 1},  {GLOT_DrawDepthScale, 0},
      {GLOT_DrawText, 0},   {GLOT_DrawVarPicture, 0},
  };
  std::vector<TTestFrameColumn*> columns;
  for (const auto& [type, builds] : cases) columns.push_back(Frame->AddColumn(type));
  Frame->CALC_CreateAllPictures();
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(columns[i]->PictureBuilds, cases[i].second) << cases[i].first;
}

TEST_F(ObjectFrameTest, SavingWithEmbeddedLayoutsKeepsChildrenAndFrameQueriesAside) {
  // A real object list with one entry, because saving has to empty the frame queries as well as
  // the children.
  auto queries = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  queries->InsertItem(TG_Varnik::CreateWithParent<TTestAreaElement>(queries.get()));
  Frame->FrameQueries = queries.get();
  TTestFrameColumn* first = Frame->AddColumn(GLOT_DrawLog);
  TTestFrameColumn* second = Frame->AddColumn(GLOT_DrawText);
  Frame->EMDLAYOUTS_SaveToBuffer();
  EXPECT_EQ(Frame->GroupObjects()->Count(), 0);
  EXPECT_EQ(queries->Count(), 0);
  Frame->EMDLAYOUTS_RestoreFromBuffer();
  ASSERT_EQ(Frame->GroupObjects()->Count(), 2);
  // The same pointers in the same order: the children were moved aside and back, not copied, so
  // pointers held elsewhere remain good.
  EXPECT_EQ(Frame->GroupObjects()->At(0), first);
  EXPECT_EQ(Frame->GroupObjects()->At(1), second);
  EXPECT_EQ(queries->Count(), 1);
  // Restoring also gives up both buffers, so nothing is left over for the next save.
  EXPECT_EQ(Frame->FObjectsBuffer, nullptr);
  EXPECT_EQ(Frame->FQueriesBuffer, nullptr);
}

TEST_F(ObjectFrameTest, AConnectionWithCalculationPassesItsOptionsAndCalculatesTheChildren) {
  TTestFrameColumn* text = Frame->AddColumn(GLOT_DrawText);
  Frame->DATA_ConnectDataClassCalc(Anchor.get(), nullptr, {frclco_KeepFrameQueryParams});
  Frame->DATA_ConnectDataClassCalc(Anchor.get(), nullptr, {frclco_AppendData, frclco_KeepFrameQueryParams});
  // The option set arrives as a bit mask: keeping the query parameters is 2, and appending data
  // adds 1 to make 3.
  EXPECT_EQ(Frame->Connections, (std::vector<std::uint32_t>{2, 3}));
  // Each of the two connections calculated the children once.
  EXPECT_EQ(text->Calculations, 2);
  // Neither database- nor project-connected: no master frame query runs.
  Frame->DATA_CheckExecuteMasterFrameQuery();
  EXPECT_EQ(Frame->Connections.size(), 2u);
}

TEST_F(ObjectFrameTest, AfterADeletionTheLogsLegendsAndThenTheLegendElementsAreCalculated) {
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog);
  TTestFrameColumn* samples = Frame->AddColumn(GLOT_DrawSamples);
  TTestFrameColumn* legend = Frame->AddColumn(GLOT_DrawGraphicLegend);
  Frame->LEGEND_CalcAfterElementDelete();
  EXPECT_EQ(log->LegendCalculations, 1);
  // Of these two master columns only the log has its legend finished.
  EXPECT_EQ(samples->LegendCalculations, 0);
  EXPECT_EQ(legend->Calculations, 1);
  // The deletion must not set off a drawing calculation of the columns themselves.
  EXPECT_EQ(log->Calculations + samples->Calculations, 0);
}

TEST_F(ObjectFrameTest, DuringTheGraphicsFirstCalculationAChildsUpdateChangesNothing) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  // The state tested here belongs to the graphic, so the frame has to sit inside one; the
  // fixture's own frame is a root and has none.
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestObjectFrame>(objects));
  // The fixture equips only its own frame with scale parameters. Without them this frame could not
  // choose a master.
  frame->ScaleParams.emplace();
  TTestFrameColumn* log = frame->AddColumn(GLOT_DrawLog, 5);
  TTestFrameColumn* text = frame->AddColumn(GLOT_DrawVarText);
  log->SetBasePY(60);
  graphic->GraphicStates.Include(gsta_InFirstCalculation);
  frame->CALC_ChildUpdated(log, GLPU_Master);
  EXPECT_EQ(text->Calculations, 0);
  EXPECT_EQ(frame->FMaxYBaseOffset, 60);  // the base offset is still taken
  graphic->GraphicStates.Exclude(gsta_InFirstCalculation);
  // The same call with the state cleared now reaches the text, so it was the state that held it
  // back before.
  frame->CALC_ChildUpdated(log, GLPU_Master);
  EXPECT_EQ(text->Calculations, 1);
}

TEST_F(ObjectFrameTest, TheProjectIDIsTheConnectedProjectsElseNone) {
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID("P00007");
  Frame->ProjectParams = project.get();
  // The project is already set at this point; its ID does not count until the frame says it is
  // connected.
  EXPECT_EQ(Frame->GetDATA_ProjectID(), "");  // not project-connected and no cached object
  Frame->ProjectConnected = true;
  EXPECT_EQ(Frame->GetDATA_ProjectID(), "P00007");
}

}  // namespace
}  // namespace varnik

namespace varnik {

namespace {

// A quick-view selector standing in for a registered class: item 1 a scale.
class TTestScaleSelector : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Can be changed by a test, so that one class can appear under different registered IDs.
  std::uint16_t RegisteredID = 447;
  // Item 1 is the property through which the frame and the selector exchange the scale.
  void InitProperties() override { InitProperty<TG_PropertyWord32>(1); }
  std::uint16_t GetVarnikClassRegGUID() const override { return RegisteredID; }
};
VARNIK_CLASS_DEFINE(TTestScaleSelector, TG_Varnik, "TTestScaleSelector")

}  // namespace

TEST_F(ObjectFrameTest, TheVerticalScaleQuickSettingNeedsAMasterColumn) {
  auto selector = TG_Varnik::CreateRoot<TTestScaleSelector>();
  // A depth scale cannot be master, so the frame must still decline the selector.
  Frame->AddColumn(GLOT_DrawDepthScale);
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(*selector), nullptr);
  EXPECT_FALSE(Frame->QView_PrepareConfigClass(*selector));
  TTestFrameColumn* log = Frame->AddColumn(GLOT_DrawLog, 5);
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(*selector), Frame.get());

  Frame->ScaleParams->ScaleValue = 250;
  EXPECT_TRUE(Frame->QView_PrepareConfigClass(*selector));
  EXPECT_EQ(selector->GetPVWord32(1), 250u);

  struct TCase {
    bool UserBreak;
    double BreakBy;
    std::uint32_t NewScale;
    double ExpectedBreakBy;
  };
  // The break distance grows with the scale: from 250 to 500 a 4 becomes 4 * 500 / 250 = 8, and
  // down to 125 it becomes 2. It stays as it is when the user break is off or the distance is 0 or
  // negative, so -3 does not turn into -6.
  const TCase cases[] = {{true, 4, 500, 8}, {true, 4, 125, 2}, {false, 4, 500, 4}, {true, 0, 500, 0}, {true, -3, 500, -3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.NewScale);
    // The row before has changed the scale, and the new distance depends on the old scale, so each
    // row starts again from 250.
    Frame->ScaleParams->ScaleValue = 250;
    Frame->ScaleParams->UserBreakValue = c.UserBreak;
    Frame->ScaleParams->UserBreakByValue = c.BreakBy;
    selector->SetPVWord32(1, c.NewScale);
    // The counter runs on through all rows, so only a rise from this reading shows that this
    // change rebuilt the pictures.
    const std::int32_t builds = log->PictureBuilds;
    Frame->QView_DoPropChange(*selector, 0);
    EXPECT_EQ(Frame->ScaleParams->ScaleValue, c.NewScale);
    EXPECT_DOUBLE_EQ(Frame->ScaleParams->UserBreakByValue, c.ExpectedBreakBy);
    EXPECT_GT(log->PictureBuilds, builds);  // recalculated
  }

  // Other selectors are the children's; a frame without scale parameters handles none.
  selector->RegisteredID = 467;
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(*selector), nullptr);
  // Back to the ID the frame accepts, so that the refusal below can only come from the missing
  // scale parameters.
  selector->RegisteredID = 447;
  Frame->ScaleParams.reset();
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(*selector), nullptr);
}

}  // namespace varnik
