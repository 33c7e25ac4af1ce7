// The data-sequence column element: its class and names, the width and margins its calculation
// lays out with their error codes, the depth range and offsets of a page, the placeholders of a
// column that could not be calculated, and what it tells its frame.
#include "drawings/dataseq/DataSequenceElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "objects/location/LogPictures.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// With the scale of 0.01 m per unit at 1:100, a paper unit is 0.1 mm and the page is 210 by 297
// mm. The raster contexts use the same numbers, so one pixel stands for one paper unit.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The low byte holds red and the third byte blue, so 0x000000FF is red and 0x00FF0000 is blue.
constexpr TColorRef kWhite = 0x00FFFFFF, kRed = 0x000000FF, kMagenta = 0x00FF00FF, kBlue = 0x00FF0000;

// A frame whose objects stand at a reference elevation when a test sets one.
class TElevationFrame : public TTestElementFrame {
 public:
  // Empty means that the frame knows no reference elevation; the override then reports false.
  std::optional<double> ReferenceElevation;
  bool DATA_GetMFrameElevation(double& AMaxElevation) override {
    // The result is written on both paths, so a caller that ignores the return value reads 0 and
    // not a stale number.
    AMaxElevation = ReferenceElevation.value_or(0);
    return ReferenceElevation.has_value();
  }
};

// A column whose pages a test fixes: page 1 runs from PageBegin to PageEnd.
class TPagedDataSequence : public TGClass_DrawDataSequence {
 public:
  // While this is empty the three overrides fall through to the base class and the real paging
  // applies. Once set, the same range is returned whatever OnPage is; only Pages limits which page
  // numbers exist.
  std::optional<std::pair<double, double>> Page;
  std::int32_t Pages = 1;
  double GetPageBeg(std::int32_t OnPage) override {
    return Page ? Page->first : TGClass_DrawDataSequence::GetPageBeg(OnPage);
  }
  double GetPageEnd(std::int32_t OnPage) override {
    return Page ? Page->second : TGClass_DrawDataSequence::GetPageEnd(OnPage);
  }
  // Pages counts only together with a fixed Page; setting Pages alone changes nothing.
  std::int32_t CALC_GetPageCount() override { return Page ? Pages : TGClass_DrawDataSequence::CALC_GetPageCount(); }
};

// Builds a small document tree of graphic, frame and master column. It starts unbound and without
// pictures, so a test adds just the state it is about: SetPictures for values, Bind for an object,
// Page for fixed pages.
class DataSequenceElementTest : public TDrawingTest {
 protected:
  // The member initializers have run before this body, so FGraphic, FObject and FPages already
  // exist when the frame takes them over.
  DataSequenceElementTest() : TDrawingTest("dsqelement") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TElevationFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    // Automatic scaling is turned off so that the expected depths and paper lengths can be worked
    // out from a fixed scale.
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FFrame->FlexPages = &FPages;
    // Any object stands for the frame's database: the problems ask only whether there is one.
    FFrame->Database = FObject.get();
    FColumn = FFrame->AddChild<TPagedDataSequence>();
    FColumn->SetElementPosition(300, 100, 1200, 2500);
    // The master role is held in two places, the column's flag and the frame's pointer. A test
    // that moves the role to another column has to change both.
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
  }

  // These shortcuts dereference without a check. They look the object up on each call, so they
  // follow the column's present parameters.
  TGClass_DataSeq& Params() const { return *FColumn->SOParams(); }
  TGClass_DataSeqSeriesOptions& Options() const { return *Params().DrawSeries()->SeriesOptions(); }
  TGClass_ValueAxisParams& MasterAxis() const { return *Params().ParameterAchse()->Skala(); }
  TGClass_DataSeqGrid& Grid() const { return *Params().Layout()->Gitter(); }
  TTestScaleParams& Scale() const { return *FFrame->ScaleParams; }

  // Binding and values are independent: SetPictures works on an unbound column, and a bound column
  // may have no values. The problem texts and placeholders tell these states apart.
  void Bind() { FFrame->Objects = {FObject.get()}; }

  // Series I (from 0) with draw type AType; the first exists in a new column.
  TGClass_DataSeqSerie& Serie(std::int32_t I, TDataSeqDrawType AType = dsqdt_Curve) {
    while (Params().Serien()->Count() <= I)
      Params().Serien()->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
    TGClass_DataSeqSerie& serie = *Params().Serien()->Serie(I);
    // The draw type is set on each call, also for a series that exists. Calling Serie(0) without a
    // type turns a table back into a curve, so a test that needs a table has to name the type
    // again.
    serie.Graphic()->SetDrawType(AType);
    return serie;
  }

  // Pictures of one object, each (bottom, value, text) below the previous bottom from ATop.
  struct TPic {
    double Bottom;
    double Value;
    std::string Text;
  };
  // Pictures are stacked without gaps: {2, 1} and {4, 3} from a top of 0 give 0 to 2 with value 1
  // and 2 to 4 with value 3. Bottoms therefore have to be given in ascending order.
  void SetPictures(TGClass_DataSeqSerie& ASerie, const std::vector<TPic>& APictures, double ATop = 0,
                   double AElevation = 0) {
    auto data = std::make_shared<TDataSequenceSeriesData>();
    TDataSequenceObjectData& object = data->AddObjectData("OBJ0", AElevation);
    double top = ATop;
    for (const TPic& p : APictures) {
      object.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(top, p.Bottom, p.Value, true, p.Text, 0));
      // The object's value range is widened here picture by picture, next to the insertion,
      // because the series list below works out the common range of the column.
      object.MinValue = std::min(object.MinValue, p.Value);
      object.MaxValue = std::max(object.MaxValue, p.Value);
      top = p.Bottom;
    }
    // The series takes the data before the list is built, since the loop below collects what the
    // series hold at that moment.
    ASerie.SetSeriesData(std::move(data));
    TDataSequenceSeriesList list;
    // All series of FColumn are gathered, not just ASerie, so a second call widens the range to
    // cover both. This also holds when ASerie belongs to another column: the range written is
    // still FColumn's. The list only borrows the pointers.
    for (std::int32_t i = 0; i < Params().Serien()->Count(); ++i)
      if (TDataSequenceSeriesData* d = Params().Serien()->Serie(i)->SeriesData()) list.Series.push_back(d);
    list.CalcMinMaxValues(Params().Serien()->MinSonValue, Params().Serien()->MaxSonValue);
  }

  // A fresh info is filled on each call, so nothing from an earlier query can leak into the next
  // comparison.
  TGL_ProblemInfo Problem() const {
    TGL_ProblemInfo info;
    FColumn->GetProblemInfo(info);
    return info;
  }

  // How many pixels of each placeholder colour the column leaves on a page.
  struct TMarks {
    std::int32_t Red = 0, Magenta = 0, Blue = 0, Other = 0;
  };
  // Draws the column alone on a new raster and sorts the pixels by exact colour. The background
  // has to be plain white, and a blended edge pixel would land in Other, which the tests expect to
  // be 0.
  TMarks Placeholder() {
    TRasterContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    TMarks marks;
    // The whole page is scanned without skipping, so a stray mark of a single pixel is still
    // counted.
    for (std::int32_t y = 0; y < kPageHeight; y += 1)
      for (std::int32_t x = 0; x < kPageWidth; x += 1) {
        const TColorRef c = dc.Pixel(x, y);
        if (c == kWhite) continue;
        (c == kRed ? marks.Red : c == kMagenta ? marks.Magenta : c == kBlue ? marks.Blue : marks.Other) += 1;
      }
    return marks;
  }

  // Declared first, so the English texts are in place before the objects below are created and
  // stay until these are destroyed. The expected names depend on this language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Stands both for the frame's database and, after Bind, for its one bound object.
  std::unique_ptr<TGClass_VarnikObject> FObject = TG_Varnik::CreateRoot<TGClass_VarnikObject>();
  TFlexPages FPages;
  // FFrame and FColumn are plain pointers into the tree under FGraphic and must not be deleted
  // here.
  TElevationFrame* FFrame = nullptr;
  TPagedDataSequence* FColumn = nullptr;
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
};

// ---- Class, items and names ----

TEST_F(DataSequenceElementTest, ClassKeepsItsBytesItemsAndRunTimeDefaults) {
  const std::uint16_t ids[] = {138};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems({"TGClass_DrawDataSequence"}, {}, true);
  // Creation goes through the class ID, so this also checks that 138 is registered and leads to
  // the expected type.
  const std::unique_ptr<TG_Varnik> created = CreateRootByClassID(138);
  auto* element = dynamic_cast<TGClass_DrawDataSequence*>(created.get());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Ident(), GLOT_DrawDataSequence);
  // The number is checked besides the name, so renumbering the enumeration fails here even though
  // the line above would still pass.
  EXPECT_EQ(element->Ident(), 35);
  EXPECT_EQ(element->CaptionPlaceHigh, 20);
  EXPECT_NE(element->LEGEND_GetItems(), nullptr);
  EXPECT_EQ(element->FStatisticMasterSV, nullptr);
  EXPECT_NE(element->SOParams(), nullptr);
  EXPECT_EQ(element->Series(), element->SOParams()->Serien());
  EXPECT_EQ(element->GetImageIndex(), 57);
  EXPECT_EQ(element->GetCalculationLevel(), 1);
  EXPECT_EQ(element->GetDefaultBasePX(), 150);
  EXPECT_EQ(element->GetProtokoll(), "");
  EXPECT_EQ(element->GetEmptyParameterTVName(), "(Automatic)");
  // The sort IDs of the two items.
  EXPECT_EQ(element->GetBasic()->SortID, 1);
  EXPECT_EQ(element->SOParams()->SortID, 3);
}

// The element name replaces only the user class name; the object name keeps the type's text. The
// master mark is appended to both, whether a name is set or not.
TEST_F(DataSequenceElementTest, NamesCarryTheMasterMark) {
  struct TCase {
    const char* Name;
    bool Master;
    const char* UserClassName;
    const char* ObjName;
  };
  const TCase cases[] = {{"", false, "Data sequence", "Data sequence"},
                         {"", true, "Data sequence (Master)", "Data sequence (Master)"},
                         {"Porosity", false, "Porosity", "Data sequence"},
                         {"Porosity", true, "Porosity (Master)", "Data sequence (Master)"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.Master ? " master" : ""));
    FColumn->SetElementName(c.Name);
    FColumn->IsMaster = c.Master;
    EXPECT_EQ(FColumn->GetUserClassName(), c.UserClassName);
    EXPECT_EQ(FColumn->GetObjName(), c.ObjName);
  }
}

// ---- Pictures of the master series ----

TEST_F(DataSequenceElementTest, TheDeepestSeriesIsTheMaster) {
  EXPECT_FALSE(FColumn->HasPict());
  EXPECT_EQ(FColumn->PictCount(), 0);
  EXPECT_EQ(FColumn->GetMaxTiefe(), 0);
  // The pictures run from 0 to 2 and 2 to 4, so this series ends at 4.
  SetPictures(Serie(0), {{2, 1, ""}, {4, 3, ""}});
  // The top of 1 gives 1 to 3, 3 to 6 and 6 to 7. Its last bottom of 7 lies below the 4 of series
  // 0, which makes it the master although it comes second.
  SetPictures(Serie(1), {{3, 5, ""}, {6, 9, ""}, {7, -2, ""}}, 1);
  EXPECT_TRUE(FColumn->HasPict());
  EXPECT_EQ(FColumn->GetMasterSerie(), &Serie(1));
  EXPECT_EQ(FColumn->PictCount(), 3);
  EXPECT_EQ(FColumn->PictHG(0), 1);
  EXPECT_EQ(FColumn->PictLG(2), 7);
  // An index past either end gives 0 and is no error, so 0 alone does not tell whether a picture
  // exists.
  EXPECT_EQ(FColumn->PictLG(3), 0);
  EXPECT_EQ(FColumn->PictHG(-1), 0);
  EXPECT_EQ(FColumn->GetMaxTiefe(), 7);
  double from = 0, to = 0;
  FColumn->GetDataSeqValueRange(from, to);
  EXPECT_EQ(from, -2);
  EXPECT_EQ(to, 9);
  // Clearing also resets the value range: the next query writes 0 and 0 over the -2 and 9 still
  // held by the variables.
  FColumn->ClearElementPictures();
  EXPECT_FALSE(FColumn->HasPict());
  FColumn->GetDataSeqValueRange(from, to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
}

TEST_F(DataSequenceElementTest, SumAndLargestThicknessCountTheFirstFromTheRangeStart) {
  // Starting at -1 shows that the zeros are really written when there are no pictures.
  double sum = -1, largest = -1;
  FColumn->GetSumAndMae(sum, largest);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(largest, 0);
  // The bottoms are 2, 5 and 6 below a top of 0.5. From a start of 1 the parts are 1, 3 and 1,
  // which sum to 5; from 1.5 they are 0.5, 3 and 1, which sum to 4.5. From 0 the sum is 6, so the
  // gap above the first top counts as well.
  SetPictures(Serie(0), {{2, 1, ""}, {5, 1, ""}, {6, 1, ""}}, 0.5);
  struct TCase {
    bool StartOnDataSequence;
    std::optional<std::pair<double, double>> Page;
    double Sum, Largest;
  };
  // The first picture counts from RangeFrom (1), or from page 1's begin (0 or 1.5).
  const TCase cases[] = {{true, std::nullopt, 5, 3}, {false, std::pair{0.0, 10.0}, 6, 3},
                         {false, std::pair{1.5, 10.0}, 4.5, 3}};
  Scale().RangeFromValue = 1;
  for (const TCase& c : cases) {
    Scale().StartOnDataSequenceValue = c.StartOnDataSequence;
    // An empty Page sends the first case through the real GetPageBeg; the other two fix page 1's
    // begin.
    FColumn->Page = c.Page;
    FColumn->GetSumAndMae(sum, largest);
    EXPECT_EQ(sum, c.Sum);
    EXPECT_EQ(largest, c.Largest);
  }
  // Without scale parameters there is no range start to count from, and the sum falls back to 0
  // although the pictures are still there.
  FFrame->ScaleParams.reset();
  FColumn->GetSumAndMae(sum, largest);
  EXPECT_EQ(sum, 0);
}

TEST_F(DataSequenceElementTest, MinimumSizeOfANewColumn) {
  struct TCase {
    std::int32_t UserWide, Wide;
  };
  // A user width below 50 is raised to 50 and a larger one is kept, while -1 asks for the default
  // of 500. The result is false because there is no depth range to report yet.
  for (const TCase c : {TCase{30, 50}, TCase{-1, 500}, TCase{50, 50}, TCase{640, 640}}) {
    std::int32_t wide = 0, from = -1, to = -1;
    EXPECT_FALSE(FColumn->GetMinElWide(c.UserWide, wide, from, to));
    EXPECT_EQ(wide, c.Wide) << c.UserWide;
  }
  SetPictures(Serie(0), {{4.6, 1, ""}, {12.4, 1, ""}});
  std::int32_t wide = 0, from = -1, to = -1;
  EXPECT_TRUE(FColumn->GetMinElWide(-1, wide, from, to));
  // The pictures end at 12.4, and the range comes back in whole numbers, starting at the surface
  // and not at the first picture's bottom of 4.6.
  EXPECT_EQ(std::pair(from, to), std::pair(0, 12));
  // With the automatic range off, the limits of the scale replace those of the pictures.
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 2;
  Scale().RangeToValue = 8;
  EXPECT_TRUE(FColumn->GetMinElWide(-1, wide, from, to));
  EXPECT_EQ(std::pair(from, to), std::pair(2, 8));
  FFrame->ScaleParams.reset();
  wide = 0;
  EXPECT_FALSE(FColumn->GetMinElWide(-1, wide, from, to));
  EXPECT_EQ(wide, 0);
}

// ---- Layout of the calculation ----

TEST_F(DataSequenceElementTest, MarginsFollowTheFontsAndTicks) {
  // The main and help ticks get different lengths, and on the two axes a different one is longer,
  // so the test fails if the calculation takes a fixed kind and not the longer of both.
  TGClass_DepthAxis& depth = *Params().TiefenAchse();
  depth.Darstellung()->GetTopLeft()->GetMainTick()->SetTickLength(15);
  depth.Darstellung()->GetTopLeft()->GetHelpTick()->SetTickLength(25);
  TGClass_ValueAxis& value = *Params().ParameterAchse();
  value.Darstellung()->GetTopLeft()->GetMainTick()->SetTickLength(12);
  value.Darstellung()->GetTopLeft()->GetHelpTick()->SetTickLength(7);
  std::int32_t w = 0, h = 0;
  // The margin is measured on this sample text in the axis font, so the expected width follows the
  // font in use and needs no fixed number.
  depth.Beschriftung()->Schriftart()->GetTextExtend(FWorld, "888.00", w, h);
  SetPictures(Serie(0), {{2, 1, ""}});
  EXPECT_EQ(FColumn->CalculateBasePX(FWorld), w + 25 + 10);
  // Only tables: no depth axis.
  Serie(0, dsqdt_table);
  EXPECT_EQ(FColumn->CalculateBasePX(FWorld), 0);

  std::int32_t captionW = 0, captionH = 0, digitW = 0, digitH = 0;
  Params().Layout()->SeqCaption()->Schriftart()->GetTextExtend(FWorld, "Wq", captionW, captionH);
  value.Beschriftung()->Schriftart()->GetTextExtend(FWorld, "8", digitW, digitH);
  // Set to 0 so that the check further down shows CalculateBasePY storing the caption height
  // itself.
  FColumn->CaptionPlaceHigh = 0;
  // From top to bottom: caption height, 20, one digit of the axis labels, the longer tick of 12,
  // and 10.
  EXPECT_EQ(FColumn->CalculateBasePY(FWorld), captionH + 20 + digitH + 12 + 10);
  EXPECT_EQ(FColumn->CaptionPlaceHigh, captionH);

  // An angled caption takes the height of its turned text, for the series showing all objects too.
  TGClass_DataSeqCaption& caption = *Params().Layout()->SeqCaption();
  caption.SetDrawCaption(true);
  caption.Schriftart()->SetFontAngle(900);
  Serie(0, dsqdt_Curve).SetUserCaption("Porosity of the sandstone in percent");
  std::int32_t turnedW = 0, turnedH = 0;
  caption.Schriftart()->GetTextExtend(FWorld, "Wq", turnedW, turnedH);
  FColumn->CalculateBasePY(FWorld);
  EXPECT_EQ(FColumn->CaptionPlaceHigh, turnedH);  // no object bound: nothing to measure
  // Only with a bound object does the series caption itself get measured. Its 36 characters,
  // turned, need far more height than the two of the sample text.
  Bind();
  // Reset so that a positive value below can only come from the call that follows.
  FColumn->RealMLineTextXWide = 0;
  FColumn->CalculateBasePY(FWorld);
  EXPECT_GT(FColumn->CaptionPlaceHigh, 4 * turnedH);
  EXPECT_GT(FColumn->RealMLineTextXWide, 0);
}

TEST_F(DataSequenceElementTest, PrepareCalculationLaysOutWidthAndReportsItsCodes) {
  // Both sample widths are measured with the fonts of series 0 before the loop. The loop changes
  // only draw type and mini table, so the measured widths hold for all cases.
  const TGClass_Font& tableFont = *Serie(0).Graphic()->Tabelle()->Schriftart();
  const TGClass_Font& peakFont = *Serie(0).Graphic()->Ausreisser()->Schriftart();
  std::int32_t w4 = 0, h = 0, p4 = 0;
  tableFont.GetTextExtend(FWorld, "8888", w4, h);
  peakFont.GetTextExtend(FWorld, "8888", p4, h);
  // Of 8 and 4 the longer tick enters the right margin, hence the p4 + 50 + 8 of the curve cases.
  // A table has no depth axis and keeps just the 50.
  Params().TiefenAchse()->Darstellung()->GetBottomRight()->GetMainTick()->SetTickLength(8);
  Params().TiefenAchse()->Darstellung()->GetBottomRight()->GetHelpTick()->SetTickLength(4);
  struct TCase {
    const char* Name;
    TDataSeqDrawType Type;
    bool MiniTable;
    std::int16_t AbstCMM;  // paper distance per main division of the master axis
    std::int32_t XWide;
    std::uint8_t Code;
    std::int32_t WertWide, MinRightPlace;
  };
  // With the values 0 to 100 and a step of 1 the master axis has 100 divisions. A distance of 200
  // would need 20000 units and gives code 9, while 5 needs 500 and fits. Code 5 comes from an
  // element 40 wide, which cannot hold its margins.
  const TCase cases[] = {
      {"curve", dsqdt_Curve, false, 0, 1200, 0, 0, p4 + 50 + 8},
      {"curve with mini table", dsqdt_Curve, true, 0, 1200, 0, w4 + 20, p4 + 50 + 8},
      {"table", dsqdt_table, false, 0, 1200, 0, 0, 50},
      {"mini table wider than the area", dsqdt_Curve, true, 0, 40, 5, w4 + 20, p4 + 50 + 8},
      {"fixed division too wide", dsqdt_Curve, false, 200, 1200, 9, 0, p4 + 50 + 8},
      {"fixed division", dsqdt_Curve, false, 5, 1200, 0, 0, p4 + 50 + 8}};
  SetPictures(Serie(0), {{2, 0, "12.5"}, {4, 100, "1.25"}});
  MasterAxis().SetUseAnzahlHaupt(false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Serie(0, c.Type).Graphic()->Tabelle()->SetDrawValues(c.MiniTable);
    // Step, distance and width are set again for each case, since a successful calculation changes
    // the element's width and the next case would start from it.
    MasterAxis().SetStep(1);
    MasterAxis().SetUserAbstCMM(c.AbstCMM);
    FColumn->SetXWide(c.XWide);
    // The drawing origin keeps its place: the element grows left by the depth-axis margin.
    const std::int32_t basePXBefore = FColumn->BasePX();
    EXPECT_EQ(FColumn->PrepareCalculation(FWorld), c.Code);
    // BasePX carries over between the cases, so only its growth in this run is added to the
    // requested width. From the second case on it may well be zero.
    const std::int32_t widened = c.XWide + FColumn->BasePX() - basePXBefore;
    EXPECT_EQ(FColumn->WertWide, c.WertWide);
    EXPECT_EQ(FColumn->MinRightPlace, c.MinRightPlace);
    // The two margins are checked for failed cases too, because they are worked out before the
    // failure; the widths after it are not.
    if (c.Code != 0) continue;
    const std::int32_t basePX = FColumn->BasePX();
    if (c.AbstCMM == 0) {
      EXPECT_EQ(FColumn->XWide(), widened);
      // Without a fixed distance the axis takes what is left between the mini table and the right
      // margin.
      EXPECT_EQ(MasterAxis().ActGraphicWide, FColumn->InnerRight - basePX - c.WertWide);
    } else {
      // 0 … 100 at a step of 1: 100 divisions of 5.
      EXPECT_EQ(MasterAxis().ActGraphicWide, 500);
      // With a fixed distance the dependence turns round: the element's width follows from the
      // axis, and the width asked for is given up.
      EXPECT_EQ(FColumn->XWide(), basePX + c.WertWide + 500 + c.MinRightPlace);
    }
    // A table reaches to the element's right edge. The right margin is reported for it as well but
    // not taken off.
    EXPECT_EQ(FColumn->InnerRight, c.Type == dsqdt_table ? widened : FColumn->XWide() - c.MinRightPlace);
  }
}

TEST_F(DataSequenceElementTest, SideBySideSeriesCountOnlyTheDrawnOnes) {
  Options().SetArangeHorizontal(true);
  SetPictures(Serie(0), {{2, 1, ""}});
  Serie(1);
  Serie(2);
  // With the automatic width off, each series drawn gets the 300 set below, so the total width
  // shows how many were counted.
  Options().SetPVBoolean(TGClass_DataSeqSeriesOptions::AutoHorizontalWideIdent, false);
  Options().SetPVInt16(TGClass_DataSeqSeriesOptions::UserHorizontalWideIdent, 300);
  struct TCase {
    bool DrawEmpty;
    bool AllEmpty;
    std::int32_t Count;
    std::uint8_t Code;
  };
  // Only series 0 has values: skipping empty series gives 1 and 300, drawing them gives 3 and 900.
  // The last case takes these values away for good, so it has to stay last.
  for (const TCase c : {TCase{false, false, 1, 0}, TCase{true, false, 3, 0}, TCase{false, true, 0, 12}}) {
    SCOPED_TRACE(std::to_string(c.DrawEmpty) + std::to_string(c.AllEmpty));
    Options().SetPVBoolean(TGClass_DataSeqSeriesOptions::DrawEmptySeriesIdent, c.DrawEmpty);
    if (c.AllEmpty) Serie(0).SetSeriesData(nullptr);
    EXPECT_EQ(FColumn->PrepareCalculation(FWorld), c.Code);
    EXPECT_EQ(FColumn->UsedArangedSeriesCount, c.Count);
    if (c.Code == 0) {
      EXPECT_EQ(FColumn->XWide(), 300 * c.Count);
    }
  }
  // Without values the calculation does not run: the problem is 1306 and the code is not asked.
  Bind();
  // PrepareCalculation alone reports code 12 here, but CalcDraw stops earlier. The problem is
  // therefore derived from the missing values, not from a code.
  FColumn->CalcDraw(nullptr);
  EXPECT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(Problem().TheProblem, 1306);
  EXPECT_EQ(Problem().TheLoesung, 0);
}

// ---- Problems ----

TEST_F(DataSequenceElementTest, ProblemTextsByCode) {
  struct TCase {
    std::uint8_t Code;
    bool Values;
    std::uint16_t Problem, Solution;
  };
  // Codes of the base keep the base's texts (5: too narrow, 4: too many pages, 1 and 7: the master).
  const TCase cases[] = {{2, true, 1307, 1188},  {9, true, 1310, 1311},  {12, true, 1306, 0},
                         {5, true, 1192, 1190},  {4, true, 1191, 1188},  {1, true, 1194, 1195},
                         {7, true, 1235, 1236},  {2, false, 1306, 0},    {9, false, 1306, 0},
                         {0, false, 1306, 0}};
  // Needed for all cases: an unbound column reports 1180 whatever its code is, as the end of the
  // test shows.
  Bind();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Code) + (c.Values ? " with values" : " without"));
    if (c.Values)
      SetPictures(Serie(0), {{2, 1, ""}});
    else
      Serie(0).SetSeriesData(nullptr);
    // Result and code are set by hand without a calculation, so only the translation into texts is
    // tested. Missing values win over the code: 2 gives 1307 with values and 1306 without.
    FColumn->CalcOK = false;
    FColumn->CalcError = c.Code;
    EXPECT_EQ(Problem().TheProblem, c.Problem);
    EXPECT_EQ(Problem().TheLoesung, c.Solution);
  }
  // A calculated or an unbound column has no problem of its own.
  FColumn->CalcOK = true;
  EXPECT_EQ(Problem().TheProblem, 1180);
  FColumn->CalcOK = false;
  FFrame->Objects.clear();
  EXPECT_EQ(Problem().TheProblem, 1180);
}

// ---- The depth range of a page ----

TEST_F(DataSequenceElementTest, PageRangeClipsToTheValuesOrFillsTheElement) {
  SetPictures(Serie(0), {{10, 1, ""}});
  // Without a top margin the whole height is depth, so 2500 units at 0.01 give exactly the 25 used
  // below.
  FColumn->SetBasePY(0);
  FColumn->SetYWide(2500);  // 25 m at 1:100
  struct TCase {
    const char* Name;
    double Begin, End;
    bool ToEnd;
    bool Drawn;
    double DrawnBegin, DrawnEnd;
  };
  // Without the grid option the range is cut to 0 at the top and to the last value, 10, at the
  // bottom. With it the end is the nearer of the page end and the begin plus 25: 30 becomes 25,
  // while 20 stays. The values then no longer limit it, so 12 to 20 is drawn.
  const TCase cases[] = {
      {"negative begin", -2, 5, false, true, 0, 5},
      {"ends at the last value", 0, 20, false, true, 0, 10},
      {"below the last value", 12, 20, false, false, 12, 10},
      {"begin equals end", 4, 4, false, false, 4, 4},
      {"grid to the element's bottom", 0, 30, true, true, 0, 25},
      {"grid to a shorter page's end", 0, 20, true, true, 0, 20},
      {"values reach the page end", 0, 8, true, true, 0, 8},
      {"grid below the values", 12, 20, true, true, 12, 20}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FColumn->Page = std::pair(c.Begin, c.End);
    Grid().SetBisEndtiefe(c.ToEnd);
    double begin = -1, end = -1;
    // A range with nothing to draw still writes both limits, even crossed ones such as 12 and 10.
    // Callers have to test the result and not the numbers.
    EXPECT_EQ(FColumn->GetDrawPageRange(1, 0.01, begin, end), c.Drawn);
    EXPECT_DOUBLE_EQ(begin, c.DrawnBegin);
    EXPECT_DOUBLE_EQ(end, c.DrawnEnd);
  }
  // A page the element is not on.
  FColumn->Page = std::pair(0.0, 5.0);
  double begin = -1, end = -1;
  // Pages is still 1, so page 2 does not exist for the column although the fixed range would
  // answer for it.
  EXPECT_FALSE(FColumn->GetDrawPageRange(2, 0.01, begin, end));
  FFrame->ScaleParams.reset();
  EXPECT_FALSE(FColumn->GetDrawPageRange(1, 0.01, begin, end));
}

TEST_F(DataSequenceElementTest, AColumnWithoutValuesDrawsOverTheMastersPages) {
  auto* master = FFrame->AddChild<TPagedDataSequence>();
  master->IsMaster = true;
  master->Page = std::pair(3.0, 9.0);
  master->Pages = 2;
  // Both marks of the master role move to the new column; otherwise FColumn would still count as
  // master and could not draw without values.
  FFrame->Master = master;
  FColumn->IsMaster = false;
  SetPictures(*master->Series()->Serie(0), {{12, 1, ""}});
  Bind();
  Grid().SetDrawWithOutData(true);
  EXPECT_TRUE(FColumn->CheckDrawWithOutData());
  // It calculates without values of its own.
  FColumn->CalcDraw(nullptr);
  EXPECT_TRUE(FColumn->CalcOK);
  double begin = -1, end = -1;
  // FColumn has no fixed page of its own, so 3 and 9 can only come from the master.
  EXPECT_TRUE(FColumn->GetDrawPageRange(1, 0.01, begin, end));
  EXPECT_EQ(std::pair(begin, end), std::pair(3.0, 9.0));
  // User breaks give this column's own break range.
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 4;
  EXPECT_TRUE(FColumn->GetDrawPageRange(2, 0.01, begin, end));
  EXPECT_EQ(std::pair(begin, end), std::pair(FColumn->GetDrawVonUserBreak(2), FColumn->GetDrawBisUserBreak(2)));
  // Not for a master, an unbound column or one with values.
  for (const std::string step : {"master", "unbound", "values"}) {
    SCOPED_TRACE(step);
    Grid().SetDrawWithOutData(true);
    FColumn->IsMaster = step == "master";
    FFrame->Objects = step == "unbound" ? std::vector<TG_Varnik*>{} : std::vector<TG_Varnik*>{FObject.get()};
    if (step == "values") SetPictures(Serie(0), {{2, 1, ""}});
    EXPECT_FALSE(FColumn->CheckDrawWithOutData());
  }
  Grid().SetDrawWithOutData(false);
  FColumn->IsMaster = false;
  EXPECT_FALSE(FColumn->CheckDrawWithOutData());
}

TEST_F(DataSequenceElementTest, BaseAndElevationOffsets) {
  FFrame->MaxYBaseOffset = 40;
  struct TBaseCase {
    bool MoveNullBase;
    double Begin;
    std::int32_t Offset;
  };
  // The frame's offset of 40 applies only where the option is on and the page begins at 0; a begin
  // of 0.5 is already below the base line.
  for (const TBaseCase c : {TBaseCase{true, 0, 40}, TBaseCase{true, 0.5, 0}, TBaseCase{false, 0, 0}}) {
    Scale().MoveNullBaseValue = c.MoveNullBase;
    EXPECT_EQ(FColumn->GetBaseOffset(c.Begin), c.Offset) << c.MoveNullBase << " " << c.Begin;
  }
  // The elevation is off by 0.004 from a whole metre, so the paper offset becomes 499.6 and shows
  // whether it is rounded to 500 or cut to 499.
  SetPictures(Serie(0), {{2, 1, ""}}, 0, 100.004);
  struct TElevationCase {
    std::optional<double> Reference;
    std::int32_t Page;
    std::int32_t Paper;
    double Depth;
  };
  // (105 - 100.004) / 0.01 = 499.6, rounded; the depth difference on every page.
  const TElevationCase cases[] = {{105.0, 1, 500, 4.996}, {105.0, 2, 0, 4.996}, {std::nullopt, 1, 0, 0}};
  for (const TElevationCase& c : cases) {
    FFrame->ReferenceElevation = c.Reference;
    std::int32_t paper = -1;
    double depth = -1;
    FColumn->GetElevationOffset(c.Page, 0.01, paper, depth);
    EXPECT_EQ(paper, c.Paper) << c.Page;
    // The difference of 105 and 100.004 is not exact in binary, so the depth is compared with a
    // tolerance; the paper offset is a whole number and needs none.
    EXPECT_NEAR(depth, c.Depth, 1e-9) << c.Page;
  }
}

// ---- Frame and drawing ----

TEST_F(DataSequenceElementTest, CalculationReportsItsUpdateToTheFrame) {
  SetPictures(Serie(0), {{2, 1, ""}});
  Bind();
  // The frame records calls from the setup too. Clearing the list ties the entry found below to
  // this calculation.
  FFrame->Calls.clear();
  FColumn->CalcDraw(nullptr);
  EXPECT_EQ(FColumn->InnerBottom, FColumn->YWide());
  EXPECT_NE(std::find(FFrame->Calls.begin(), FFrame->Calls.end(), "CALC_ChildUpdated 3"), FFrame->Calls.end());
  // The number in the recorded call depends on the role: a master reports 3, another column 4. The
  // frame can tell from it what has changed.
  FColumn->IsMaster = false;
  FFrame->Calls.clear();
  FColumn->CalcDraw(nullptr);
  EXPECT_NE(std::find(FFrame->Calls.begin(), FFrame->Calls.end(), "CALC_ChildUpdated 4"), FFrame->Calls.end());
}

TEST_F(DataSequenceElementTest, PlaceholdersOnRenderedPixels) {
  // Not bound: blue.
  FColumn->CalcDraw(nullptr);
  TMarks marks = Placeholder();
  EXPECT_GT(marks.Blue, 0);
  EXPECT_EQ(marks.Red + marks.Magenta + marks.Other, 0);
  // Bound without values: magenta.
  Bind();
  FColumn->CalcDraw(nullptr);
  marks = Placeholder();
  EXPECT_GT(marks.Magenta, 0);
  EXPECT_EQ(marks.Red + marks.Blue + marks.Other, 0);
  // Bound with values whose axis is too wide to lay out: red, and the problem says why.
  SetPictures(Serie(0), {{2, 0, ""}, {4, 100, ""}});
  // The same setup as the case that is too wide in the layout test: 100 divisions of 200 units
  // give code 9.
  MasterAxis().SetUseAnzahlHaupt(false);
  MasterAxis().SetStep(1);
  MasterAxis().SetUserAbstCMM(200);
  FColumn->CalcDraw(nullptr);
  // The checks below need a failed layout, so the test stops here if the calculation succeeded.
  ASSERT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(FColumn->CalcError, 9);
  marks = Placeholder();
  EXPECT_GT(marks.Red, 0);
  EXPECT_EQ(marks.Magenta + marks.Blue + marks.Other, 0);
  EXPECT_EQ(Problem().TheProblem, 1310);
  // The placeholder lies on the element's rectangle: nothing left of it or above it.
  {
    TRasterContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    // Samples a line two units left of the element, in steps of 7 over the page height, to show
    // that the mark does not spill over.
    for (std::int32_t y = 0; y < kPageHeight; y += 7) EXPECT_EQ(dc.Pixel(FColumn->ExtR.left - 2, y), kWhite);
  }
  // Without marks asked for, nothing.
  TGL_DrawOptions quiet;
  quiet.NoDataScreen = false;
  TRasterContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, quiet);
  // The layout has still failed, so only the option keeps the corner white.
  EXPECT_EQ(dc.Pixel(FColumn->ExtR.left, FColumn->ExtR.top), kWhite);
  // A section-object layer shows no magenta mark.
  Serie(0).SetSeriesData(nullptr);
  // Bound and without values, this column would show magenta again, so the empty page below is due
  // to the layer.
  FColumn->CalcDraw(nullptr);
  TGClass_Layers& layers = *FGraphic->GraphicLayers()->Layers();
  TGClass_Layer* section = layers.AddNewLayer("Section");
  section->SetSectionObjectLayer(true);
  // Called once the layer is added and marked, so that the table covers its final state.
  layers.CreateVisTab();
  FColumn->SetLayer(static_cast<std::uint8_t>(section->Number()));
  marks = Placeholder();
  EXPECT_EQ(marks.Red + marks.Magenta + marks.Blue + marks.Other, 0);
}

TEST_F(DataSequenceElementTest, RefreshRectangleRisesByTheHighestSeparateAxis) {
  // Taken before the offsets are set, as the base for the comparisons below.
  const TRect32 plain = FColumn->CalculateScreenRefreshRectangle();
  Serie(0).ParamAxisSerie()->SetDrawAxis(true);
  Serie(0).ParamAxisSerie()->SetYDrawOffset(-30);
  // At -80 this is the highest offset of the three. It would show at once if tables were counted.
  Serie(1, dsqdt_table).ParamAxisSerie()->SetYDrawOffset(-80);  // a table draws no axis
  Serie(2).ParamAxisSerie()->SetDrawAxis(true);
  Serie(2).ParamAxisSerie()->SetYDrawOffset(15);
  // The offsets have no effect until each series has its own axis switched on below.
  EXPECT_EQ(FColumn->CalculateScreenRefreshRectangle().top, plain.top);
  Options().SetParameterAxisEachSerie(true);
  // Of the offsets -30 and 15 the smallest one counts, and it moves the top up by 30.
  EXPECT_EQ(FColumn->CalculateScreenRefreshRectangle().top, plain.top - 30);
  Serie(0).ParamAxisSerie()->SetYDrawOffset(10);
  // With 10 and 15 both axes lie below the normal place. The rectangle then keeps its top and does
  // not shrink.
  EXPECT_EQ(FColumn->CalculateScreenRefreshRectangle().top, plain.top);
}

TEST_F(DataSequenceElementTest, UsedObjectPositionsInAMultiObjectFrame) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  // A real multi-object frame is used here, because the column asks its frame for the positions
  // only in such a frame.
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* column = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawDataSequence>(members));
  TGClass_DataSeqSeries& series = *column->Series();
  struct TCase {
    std::vector<std::uint16_t> Positions;
    std::vector<std::string> Used;
  };
  // Repeated positions are listed once, in order of first use. A 0 is listed and ends the search,
  // so the 5 in {2, 0, 5} and the 1 in {0, 1} do not appear.
  const TCase cases[] = {{{2, 2, 3}, {"2", "3"}}, {{2, 0, 5}, {"2", "0"}}, {{0, 1}, {"0"}}, {{4}, {"4"}}};
  for (const TCase& c : cases) {
    // The series live on from case to case, so their number is adjusted both ways before the
    // positions are set. Leftover series would add their old positions.
    while (series.Count() < static_cast<std::int32_t>(c.Positions.size()))
      series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
    while (series.Count() > static_cast<std::int32_t>(c.Positions.size())) series.Serie(series.Count() - 1)->RemoveFromCollection();
    for (std::size_t i = 0; i < c.Positions.size(); ++i)
      series.Serie(static_cast<std::int32_t>(i))->ParamDef()->SetMFrameObjIndex(c.Positions[i]);
    // A new list for each case, since the column adds to the list it is given.
    TStringList used;
    column->MFrameGetUsedObjects(used);
    std::vector<std::string> got;
    for (std::int32_t i = 0; i < used.Count(); ++i) got.push_back(used[i]);
    EXPECT_EQ(got, c.Used);
  }
  // Outside a multi-object frame the list stays as it was.
  TStringList used;
  FColumn->MFrameGetUsedObjects(used);
  EXPECT_EQ(used.Count(), 0);
}

TEST_F(DataSequenceElementTest, PositionPointStandsOnTheDrawingOrigin) {
  // Two different margins are used so that mixing up the axes would show.
  FColumn->SetBasePX(60);
  FColumn->SetBasePY(45);
  std::int32_t x = 0, y = 0;
  FColumn->PosPoint2XY(300, 400, x, y);
  // Positions count from the drawing origin, so the margins are taken off: 300 - 60 = 240 and 400
  // - 45 = 355.
  EXPECT_EQ(std::pair(x, y), std::pair(240, 355));
  TGClass_GraphicPage* page = FColumn->GetGraphicPage();
  ASSERT_NE(page, nullptr);
  FColumn->SetPosPoint(0, 0, 0, 0);
  const TGL_ObjPKoord& point = page->ObjPosPoint;
  // In the other direction the margins are added to the element's corner, so the zero position
  // lands on the drawing origin. The page converts the same point for the second pair of
  // coordinates.
  EXPECT_EQ(point.ObjPointX1, FColumn->XPos() + 60);
  EXPECT_EQ(point.ObjPointY1, FColumn->YPos() + 45);
  EXPECT_EQ(point.ObjPointWX1, page->GetWX(point.ObjPointX1));
  EXPECT_EQ(point.ObjPointWY1, page->GetWY(point.ObjPointY1));
}

}  // namespace
}  // namespace varnik
