// The graphic-export model: point-list operations, element kinds, appending to a group, and
// every class through its class stream, alone and inside a placeholder parent.
#include "graphics/styles/ExportModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Builds export elements through the model's own calls and checks what they hold, then streams
// them and checks that bytes and values survive. Points are kept as a flat list of numbers, x and
// y in turn, and much rests on that: corner order, the point count that decides between line and
// polyline, and the middle of two values. The fixture hands the model's class provider to the base
// test. Elements live in trees owned by a root, so the raw pointers used here last only as long as
// that root.
class ExportModelTest : public TCoreClassesTest {
 protected:
  ExportModelTest() : TCoreClassesTest(&ProvideExportModelClasses) {}
};

std::vector<std::int32_t> ValuesOf(const TGClass_GrfExpPoints& points) {
  std::vector<std::int32_t> values;
  for (std::int32_t i = 0; i < points.ValueCount(); ++i) values.push_back(points.GetPointValue(i));
  return values;
}

TEST_F(ExportModelTest, PointListOperationsAppendTheCornersInOrder) {
  // For the triangles, (100, 200) is the tip, 15 half the base and 30 the height. Direction 1 puts
  // the base at y = 200 - 30 = 170, from x = 85 to 115; direction 3 puts it at y = 230. Direction
  // 2 puts it at x = 70, and 4 at x = 130, as does the unlisted 0. The half triangle keeps the
  // tip, one base corner and the base's middle.
  const struct {
    const char* Name;
    std::function<void(TGClass_GrfExpPoints&)> Add;
    std::vector<std::int32_t> Expected;
  } cases[] = {
      {"point", [](auto& p) { p.AddPoint(-5); }, {-5}},
      {"rectangle", [](auto& p) { p.AddRectangle(1, 2, 3, 4); }, {1, 2, 3, 2, 3, 4, 1, 4}},
      {"triangle down", [](auto& p) { p.AddDreieck(100, 200, 15, 30, 1); }, {100, 200, 115, 170, 85, 170}},
      {"triangle right", [](auto& p) { p.AddDreieck(100, 200, 15, 30, 2); }, {100, 200, 70, 185, 70, 215}},
      {"triangle up", [](auto& p) { p.AddDreieck(100, 200, 15, 30, 3); }, {100, 200, 115, 230, 85, 230}},
      {"triangle left", [](auto& p) { p.AddDreieck(100, 200, 15, 30, 4); }, {100, 200, 130, 185, 130, 215}},
      {"triangle other", [](auto& p) { p.AddDreieck(100, 200, 15, 30, 0); }, {100, 200, 130, 185, 130, 215}},
      {"half triangle", [](auto& p) { p.AddHalfDreieck(100, 200, 15, 30); }, {100, 200, 115, 170, 100, 170}},
  };
  for (const auto& c : cases) {
    // A new list for each case, since the operations append to what is there.
    auto points = TG_Varnik::CreateRoot<TGClass_GrfExpPoints>();
    c.Add(*points);
    EXPECT_EQ(ValuesOf(*points), c.Expected) << c.Name;
    // Just outside either end, a read gives 0 instead of failing.
    EXPECT_EQ(points->GetPointValue(-1), 0) << c.Name;
    EXPECT_EQ(points->GetPointValue(points->ValueCount()), 0) << c.Name;
  }
}

TEST_F(ExportModelTest, MiddleValuesRoundHalvesToEven) {
  // Half the difference is rounded and added to the first value. 0 to 7 gives 3.5, so 4; 10 to 5
  // gives -2.5, so 10 - 2 = 8. The pair -3 and 0 tells this from rounding the mean: -3 +
  // round(1.5) is -1, while round(-1.5) would be -2.
  const struct {
    std::int32_t From, To, Expected;
  } cases[] = {
      {0, 10, 5}, {0, 5, 2}, {0, 7, 4}, {10, 3, 6}, {10, 5, 8}, {-3, 0, -1}, {4, 4, 4},
  };
  auto outLine = TG_Varnik::CreateRoot<TGClass_GrfExpOutLine>();
  TGClass_GrfExpPoints& points = *outLine->GrfExpBaseInfo()->Points();
  for (const auto& c : cases) {
    points.Clear();
    points.AddPoint(c.From);
    points.AddPoint(c.To);
    EXPECT_EQ(outLine->MiddlePointValue(0, 1), c.Expected) << c.From << " " << c.To;
  }
  // A missing value reads as 0: 4 + round(-2).
  EXPECT_EQ(outLine->MiddlePointValue(0, 9), 2);
}

TEST_F(ExportModelTest, OutLineKindsNameTheirEntities) {
  // Values, not points, are counted here: 5 values make 2 whole points and stay a LINE, 6 make 3
  // and become an LWPOLYLINE. The other kinds keep their names whatever the count. An ARC goes
  // with AcDbCircle because DXF puts an arc's centre and radius under that marker.
  const struct {
    TGrfExpOutLineType Kind;
    std::int32_t Values;
    const char* PropName;
    const char* EntityName;
  } cases[] = {
      {exolt_linepoly, 0, "LINE", "AcDbLine"},       {exolt_linepoly, 4, "LINE", "AcDbLine"},
      {exolt_linepoly, 5, "LINE", "AcDbLine"},       {exolt_linepoly, 6, "LWPOLYLINE", "AcDbPolyline"},
      {exolt_ellipse, 4, "ELLIPSE", "AcDbEllipse"},  {exolt_circle, 3, "CIRCLE", "AcDbCircle"},
      {exolt_arc, 8, "ARC", "AcDbCircle"},
  };
  for (const auto& c : cases) {
    auto outLine = TG_Varnik::CreateRoot<TGClass_GrfExpOutLine>();
    outLine->SetOutLineType(c.Kind);
    for (std::int32_t i = 0; i < c.Values; ++i) outLine->GrfExpBaseInfo()->Points()->AddPoint(i);
    EXPECT_EQ(outLine->GrfExpBaseInfo()->XYPointsCount(), c.Values / 2);
    EXPECT_EQ(outLine->DXF_PropName(), c.PropName) << c.Kind << " " << c.Values;
    EXPECT_EQ(outLine->DXF_EntityName(), c.EntityName) << c.Kind << " " << c.Values;
  }
  auto hatch = TG_Varnik::CreateRoot<TGClass_GrfExpHatch>();
  auto text = TG_Varnik::CreateRoot<TGClass_GrfExpText>();
  EXPECT_EQ(hatch->DXF_PropName() + " " + hatch->DXF_EntityName(), "HATCH AcDbHatch");
  EXPECT_EQ(text->DXF_PropName() + " " + text->DXF_EntityName(), "MTEXT AcDbMText");
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_GrfExpOutLine>()->Closed);
}

TEST_F(ExportModelTest, ProducersAppendOnlyToAnElementsChild) {
  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  root->SetBaseInfo(1, 2, 3, 4, 5, "Legende");
  EXPECT_EQ(ValuesOf(*root->GrfExpBaseInfo()->Points()), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(root->GrfExpBaseInfo()->Layer(), 5);
  EXPECT_EQ(root->GrfExpBaseInfo()->Name(), "Legende");

  TGClass_GrfExpElements* elements = FindGrfExpElements(root.get());
  ASSERT_EQ(elements, root->Elements());
  EXPECT_EQ(FindGrfExpElements(nullptr), nullptr);
  // An object of the model that has no element list gives null, just as a null argument does.
  EXPECT_EQ(FindGrfExpElements(root->GrfExpBaseInfo()), nullptr);

  TGClass_GrfExpOutLine* circle = elements->AddOutLine(3, exolt_circle);
  TGClass_GrfExpHatch* hatch = elements->AddHatch(4);
  TGClass_GrfExpText* text = elements->AddText(6);
  TGClass_GrfExpGroup* group = elements->AddGroup();
  ASSERT_EQ(elements->Count(), 4);
  EXPECT_EQ(elements->CollectionItemClass(0), circle);
  EXPECT_EQ(elements->CollectionItemClass(3), group);
  EXPECT_EQ(circle->OutLineType(), exolt_circle);
  EXPECT_EQ(circle->GrfExpBaseInfo()->Layer(), 3);
  EXPECT_EQ(hatch->GrfExpBaseInfo()->Layer(), 4);
  EXPECT_EQ(text->GrfExpBaseInfo()->Layer(), 6);
  // The style children are whatever their class IDs hold; here the placeholders.
  EXPECT_EQ(circle->Line()->GetVarnikClassRegGUID(), 104);
  EXPECT_EQ(hatch->GraphicSign()->GetVarnikClassRegGUID(), 103);
  EXPECT_EQ(text->Font()->GetVarnikClassRegGUID(), 107);
  // A nested group leads to its own list, so what is added through it doesn't land in the root's.
  EXPECT_EQ(FindGrfExpElements(group), group->Elements());
}

TEST_F(ExportModelTest, EveryClassKeepsItsStoredBytes) {
  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  root->SetBaseInfo(-10, 20, 30000, 40, 2, "Schnitt Ä");
  TGClass_GrfExpElements& elements = *root->Elements();
  TGClass_GrfExpOutLine* line = elements.AddOutLine(1, exolt_linepoly);
  line->GrfExpBaseInfo()->Points()->AddDreieck(100, 200, 15, 30, 3);
  line->GrfExpBaseInfo()->SetName("Dreieck");
  elements.AddHatch(2)->GrfExpBaseInfo()->Points()->AddRectangle(0, 0, 5, 5);
  TGClass_GrfExpText* text = elements.AddText(3);
  // The carriage return inside the text must come back unchanged, as must the umlaut in the root's
  // name.
  text->SetText("Grundwasser\rzwei");
  text->GrfExpBaseInfo()->Points()->AddPoint(7);
  elements.AddGroup()->SetBaseInfo(1, 1, 2, 2, 0, "");

  ExpectStoredBytesKept(*root);
  ExpectStoredBytesKept(elements);
  for (std::int32_t i = 0; i < elements.Count(); ++i) ExpectStoredBytesKept(*elements.CollectionItemClass(i));
  ExpectStoredBytesKept(*line->GrfExpBaseInfo());
  ExpectStoredBytesKept(*line->GrfExpBaseInfo()->Points());
  ExpectStoredBytesKept(*MemberAs<TGClass_GrfExpPoint>(*line->GrfExpBaseInfo()->Points(), 0));
  ExpectStoredBytesKept(*TG_Varnik::CreateRoot<TGClass_GrfExpElement>());

  auto loaded = StreamRoundTrip(*root);
  // Members come back in the order they were added: 0 is the outline, 2 the text.
  const auto* loadedText = MemberAs<TGClass_GrfExpText>(*loaded->Elements(), 2);
  ASSERT_NE(loadedText, nullptr);
  EXPECT_EQ(loadedText->Text(), "Grundwasser\rzwei");
  EXPECT_EQ(loaded->GrfExpBaseInfo()->Name(), "Schnitt Ä");
  const auto* loadedLine = MemberAs<TGClass_GrfExpOutLine>(*loaded->Elements(), 0);
  ASSERT_NE(loadedLine, nullptr);
  EXPECT_EQ(ValuesOf(*loadedLine->GrfExpBaseInfo()->Points()),
            (std::vector<std::int32_t>{100, 200, 115, 230, 85, 230}));
}

}  // namespace
}  // namespace varnik
