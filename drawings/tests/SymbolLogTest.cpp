// The symbol log column inside a test frame whose master answers fixed pages, over an object the
// tests build: its classes and defaults, the width rule, the language of the pictures, the depth
// conversions, the calculation errors, which pictures a page draws, legend items and problems.
#include "drawings/logs/SymbolLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr std::uint16_t kTableLanguage = kTestSignLanguage;

// A master column with fixed pages (depths in metres).
class TSymbolLogMaster : public TTestAreaElement {
 public:
  std::vector<double> PageBegs{0, 10, 20};
  std::vector<double> PageEnds{10, 20, 30};
  std::int32_t CALC_GetPageCount() override { return static_cast<std::int32_t>(PageBegs.size()); }
  double GetPageBeg(std::int32_t OnPage) override { return PageBegs.at(static_cast<std::size_t>(OnPage - 1)); }
  double GetPageEnd(std::int32_t OnPage) override { return PageEnds.at(static_cast<std::size_t>(OnPage - 1)); }
};

class TSymbolLogDataServices : public TTestObjectAnswers {
 public:
  double ObjectElevation(TG_Varnik&) const override { return 100; }
  std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view ADataSource) const override {
    return std::string(ADataSource);
  }
};

// A frame that draws its objects by elevation when a test asks it to.
class TSymbolLogFrame : public TTestElementFrame {
 public:
  std::optional<double> MaxElevation;
  bool DATA_GetMFrameElevation(double& AMaxElevation) override {
    AMaxElevation = MaxElevation.value_or(0);
    return MaxElevation.has_value();
  }
};

// The extent of what a page drew.
struct TDrawnBox {
  std::int32_t MinX = INT32_MAX, MaxX = INT32_MIN, MinY = INT32_MAX, MaxY = INT32_MIN;
  bool Empty() const { return MinX > MaxX; }
};

class SymbolLogTest : public TLogPicturesTest {
 protected:
  SymbolLogTest() : TLogPicturesTest("symbol-log-column") {
    // Group 1 (GroupCode 16): L a line (draw type 1), K a single symbol (42); X in no group.
    AddDictionary("SYMB", {{"L", "Linie", 1, 0, 1}, {"K", "Knolle", 42, 7, 1}, {"X", "Sand", 0, 0, 0}});
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "LAYERS"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    SetNumeric(*layers, {"DEPTH"});
    SetDictionary(*layers, "PETRO", "SYMB");
    layers->GetDescription()->SetTab_Language(kTableLanguage);
    FSavedServices = std::make_unique<TFrameDataFake>(std::make_unique<TSymbolLogDataServices>());

    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TSymbolLogFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->Database = FDatabase.get();
    FMaster = FFrame->AddChild<TSymbolLogMaster>();
    FMaster->SetElementPosition(100, 0, 1000, 1000);
    FMaster->CalcOK = true;
    FFrame->Master = FMaster;
    FColumn = FFrame->AddChild<TGClass_DrawSymbolLog>();
    FColumn->SetElementPosition(1300, 0, 40, 1000);
    Source().SetDataSource("LAYERS");
    FObject = NewObject("BOHRUNG");
    FFrame->Objects = {FObject.get()};
  }
  ~SymbolLogTest() override { FSavedServices.reset(); }

  TGClass_SymbolLogDataSource& Source() { return *FColumn->DataSourceParams(); }

  void Layers(const std::vector<std::pair<std::string, std::string>>& ALayers) {
    for (const auto& [depth, petro] : ALayers) Row(*FObject, "LAYERS", {{"DEPTH", depth}, {"PETRO", petro}});
  }
  void Calculate() {
    FColumn->CreateElementPictures();
    FColumn->CalcDraw(nullptr);
  }
  std::vector<std::string> Pictures() const {
    std::vector<std::string> result;
    if (!FColumn->FSymbolLogPictures) return result;
    for (const TGOG_SymbolLogPicture* p : *FColumn->FSymbolLogPictures)
      result.push_back(std::to_string(p->PictureTop) + ".." + std::to_string(p->PictureBottom));
    return result;
  }

  TDisplayListPtr Drawn(std::int32_t APage, TGL_DrawOptions AOptions = {}) {
    FColumn->GetGraphicPage()->PageInformation.CurrentPage = APage;
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, FWorld, AOptions);
    return dc.Finish();
  }
  // The box of every figure drawn from AMinX on.
  TDrawnBox DrawnFrom(std::int32_t APage, std::int32_t AMinX) {
    TDrawnBox box;
    const TDisplayListPtr list = Drawn(APage);
    for (const TPrimitive& p : list->Primitives()) {
      const auto* figure = std::get_if<TFigure>(&p.Body);
      if (figure == nullptr || figure->Points.empty()) continue;
      std::int32_t minX = INT32_MAX;
      for (const auto& point : figure->Points) minX = std::min<std::int32_t>(minX, point.x);
      if (minX < AMinX) continue;
      for (const auto& point : figure->Points) {
        box.MinX = std::min<std::int32_t>(box.MinX, point.x);
        box.MaxX = std::max<std::int32_t>(box.MaxX, point.x);
        box.MinY = std::min<std::int32_t>(box.MinY, point.y);
        box.MaxY = std::max<std::int32_t>(box.MaxY, point.y);
      }
    }
    return box;
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  std::unique_ptr<TFrameDataFake> FSavedServices;
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics = TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Stands for the frame's database: the problems ask only whether there is one.
  std::unique_ptr<TGClass_Graphic> FDatabase = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TSymbolLogFrame* FFrame = nullptr;
  TSymbolLogMaster* FMaster = nullptr;
  TGClass_DrawSymbolLog* FColumn = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(SymbolLogTest, ClassesDefaultsAndTheWidthRule) {
  EXPECT_EQ(RegisteredClassOf(199).Name(), "TGClass_DrawSymbolLog");
  EXPECT_EQ(RegisteredClassOf(198).Name(), "TGClass_SymbolLog");
  EXPECT_EQ(RegisteredClassOf(200).Name(), "TGClass_SymbolLogDataSource");
  EXPECT_EQ(FColumn->BasicRecord()->Ident(), GLOT_DrawSymbolLog);
  EXPECT_EQ(GLOT_DrawSymbolLog, 39);
  EXPECT_EQ(Source().GroupCode(), 16);
  EXPECT_EQ(Source().MFrameObjIndex(), 1);
  EXPECT_TRUE(Source().ShowInLegend());
  EXPECT_FALSE(Source().UseComponentData());
  EXPECT_EQ(Source().SymbolLogTRC(), 0);
  EXPECT_NE(FColumn->SymbolLogParams()->LineType(), nullptr);
  EXPECT_EQ(FColumn->GetUserClassName(), "Special symbol");
  FColumn->BasicRecord()->SetElementName("Fossilien");
  EXPECT_EQ(FColumn->GetUserClassName(), "Fossilien");
  EXPECT_EQ(FColumn->GetObjName(), "Special symbol");
  EXPECT_EQ(FColumn->TreeViewUI_DefaultClass(), &Source());

  const struct {
    std::int32_t UserWide, Width;
  } widths[] = {{-1, 20}, {12, 20}, {20, 20}, {35, 35}};
  for (const auto& c : widths) {
    std::int32_t width = 0, top = 5, bottom = 5;
    EXPECT_FALSE(FColumn->GetMinElWide(c.UserWide, width, top, bottom)) << c.UserWide;  // no pictures
    EXPECT_EQ(width, c.Width) << c.UserWide;
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
  }
  FColumn->SetStyle(0xFF);
  FColumn->CheckStyle();
  EXPECT_EQ(FColumn->Style(), 0xFF & ~(4 | 16));
}

TEST_F(SymbolLogTest, LanguageOfThePicturesAndDepthConversions) {
  Layers({{"3", "L"}, {"12", "X"}, {"20", "L"}});
  const struct {
    std::int32_t TRC;
    std::uint16_t Language;
    bool Pictures;
  } cases[] = {{0, kTableLanguage, true}, {3, 3, false}};  // the codes have no definition in 3
  for (const auto& c : cases) {
    Source().SetSymbolLogTRC(c.TRC);
    FColumn->CreateElementPictures();
    EXPECT_EQ(FColumn->FLanguageID, c.Language) << c.TRC;
    EXPECT_EQ(FColumn->HasPict(), c.Pictures) << c.TRC;
  }
  Source().SetSymbolLogTRC(0);
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"0.000000..3.000000", "12.000000..20.000000"}));
  // Inclination first, then the scale factor.
  FFrame->ScaleParams->UseAngleInGraphicValue = true;
  FFrame->ScaleParams->AngleFactorValue = 0.5;
  FFrame->ScaleParams->ScaleFactorValue = 3;
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"0.000000..4.500000", "18.000000..30.000000"}));
  // Then the shift by the frame's greatest elevation over the object's (100).
  FFrame->MaxElevation = 103;
  FColumn->CreateElementPictures();
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"3.000000..7.500000", "21.000000..33.000000"}));
}

TEST_F(SymbolLogTest, CalculationErrorsOnlyWithPictures) {
  const struct {
    bool Pictures;
    bool Master;
    bool MasterCalculated;
    bool CalcOK;
    std::uint8_t CalcError;
  } cases[] = {
      {true, true, true, true, 77},   {true, true, false, false, 1}, {true, false, false, false, 10},
      {false, true, true, false, 77}, {false, false, false, false, 77},
  };
  for (const auto& c : cases) {
    FObject->TABLES_DeleteTable("LAYERS");
    if (c.Pictures) Layers({{"3", "L"}});
    FFrame->Master = c.Master ? FMaster : nullptr;
    FMaster->CalcOK = c.MasterCalculated;
    FColumn->CreateElementPictures();
    FColumn->CalcError = 77;
    FColumn->CalcDraw(nullptr);
    EXPECT_EQ(FColumn->CalcOK, c.CalcOK) << c.Pictures << c.Master << c.MasterCalculated;
    EXPECT_EQ(FColumn->CalcError, c.CalcError) << c.Pictures << c.Master << c.MasterCalculated;
  }
}

TEST_F(SymbolLogTest, ASingleSymbolOnlyOnThePageHoldingItsBottom) {
  // 0..3 a line; 3..12 a single symbol whose second reference is a line, drawn XWide/2 to the
  // right; 12..25 a line. The column is 40 wide at 1300: the first references' lines keep left
  // of 1310, the second's right of it.
  Layers({{"3", "L"}, {"12", "K,L"}, {"25", "L"}});
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  const TDrawnBox page1 = DrawnFrom(1, 0);
  EXPECT_FALSE(page1.Empty());
  EXPECT_LE(page1.MaxY, 310);  // only the first layer (rows 0 to 300)
  EXPECT_TRUE(DrawnFrom(1, 1310).Empty());
  const TDrawnBox page2Second = DrawnFrom(2, 1310);
  ASSERT_FALSE(page2Second.Empty());
  EXPECT_LE(page2Second.MaxY, 220);  // 10 to 12 m of the symbol's layer
  EXPECT_FALSE(DrawnFrom(3, 0).Empty());  // the last line touches every page it meets
  EXPECT_TRUE(DrawnFrom(3, 1310).Empty());
}

TEST_F(SymbolLogTest, ErrorMarksLegendItemsAndProblems) {
  // Blue without an object, magenta with an object but no pictures, red with pictures that are
  // not calculated.
  const auto markColour = [&] {
    const TDisplayListPtr list = Drawn(1, TGL_DrawOptions{});
    if (list->Primitives().empty()) return std::int64_t{-1};
    return static_cast<std::int64_t>(list->StateOf(list->Primitives().front()).Pen->Color);
  };
  FFrame->Objects = {};
  Calculate();
  EXPECT_EQ(markColour(), 0xFF0000);
  TGL_ProblemInfo problem;
  FColumn->GetProblemInfo(problem);
  EXPECT_NE(problem.TheProblem, 1508);

  // An object without the configured table: no pictures, problem 1508.
  FFrame->Objects = {FObject.get()};
  Source().SetDataSource("NOTHERE");
  Calculate();
  EXPECT_FALSE(FColumn->HasPict());
  FColumn->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1508);
  EXPECT_EQ(GetResourceText(problem.TheProblem), "The object contains no extra information in the chosen layer table.");

  EXPECT_EQ(markColour(), 0xFF00FF);

  Source().SetDataSource("LAYERS");
  Layers({{"3", "L"}, {"12", "K,L"}});
  FMaster->CalcOK = false;
  Calculate();
  EXPECT_EQ(markColour(), 0x0000FF);
  TGL_DrawOptions printed;
  printed.OutDest = GLDT_Printer;
  EXPECT_TRUE(Drawn(1, printed)->Primitives().empty());  // no marks on paper unless asked
  TLegendItemTypes types;
  types.Include(legit_Consistency);
  const struct {
    bool ShowInLegend;
    TLegendItemTypes Types;
    std::int32_t Items;
  } cases[] = {{true, types, 2}, {false, types, 0}, {true, TLegendItemTypes{legit_Samples}, 0}};
  for (const auto& c : cases) {
    Source().SetShowInLegend(c.ShowInLegend);
    auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
    FColumn->LEGEND_AddItems(c.Types, *items);
    EXPECT_EQ(items->Count(), c.Items) << c.ShowInLegend;
  }
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

TEST_F(SymbolLogTest, OutlineOfTheQuickDrawing) {
  FColumn->SetElementPosition(1300, 0, 40, 900);
  FColumn->CalcWorldCoord();
  TRecordingContext dc(kPageWidth, kPageHeight);
  FColumn->DrawFaks(&dc, fm_draw, FWorld, 0, 10, 20);
  const std::vector<TFigure> figures = dc.Figures();
  ASSERT_EQ(figures.size(), 3u);
  const TRect32 r = FColumn->ExtR;
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{r.left + 10, r.top + 20}, {r.right + 10, r.top + 20}}));
  EXPECT_EQ(figures[1].Points, (std::vector<TPoint32>{{r.left + 10, r.bottom + 20}, {r.right + 10, r.bottom + 20}}));
  EXPECT_EQ(figures[2].Kind, TFigureKind::Ellipse);
  // The ellipse a third of the height below the top, a third high (the device's box ends one past).
  EXPECT_EQ(figures[2].Points, (std::vector<TPoint32>{{r.left + 10, r.top + 320}, {r.right + 11, r.top + 621}}));
}

}  // namespace
}  // namespace varnik
