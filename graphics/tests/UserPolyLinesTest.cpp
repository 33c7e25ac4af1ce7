// User polylines and their list: items and names, the regions of their points scaled by 1000,
// and the area a diagram position lies in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

struct TUserPolyLineClasses {
  TUserPolyLineClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

struct TRealPoint {
  double X, Y;
};

class UserPolyLinesTest : public ::testing::Test, private TUserPolyLineClasses {
 protected:
  TGClass_UserPolyLine* Add(const std::string& Name, const std::vector<TRealPoint>& Points) {
    TGClass_UserPolyLine* area = FAreas->AddUserPolyLine();
    area->SetName(Name);
    for (const TRealPoint& p : Points) area->PolyPoints()->AddPoint(0, 0, p.X, p.Y, false);
    return area;
  }
  static std::vector<TRealPoint> Square(double X, double Y, double Size) {
    return {{X, Y}, {X + Size, Y}, {X + Size, Y + Size}, {X, Y + Size}};
  }

  std::unique_ptr<TGClass_UserPolyLines> FAreas = TG_Varnik::CreateRoot<TGClass_UserPolyLines>();
};

TEST_F(UserPolyLinesTest, ItemsDefaultsAndNames) {
  TGClass_UserPolyLine* area = FAreas->AddUserPolyLine();
  EXPECT_EQ(area->GetUserClassName(), "Surfaces");
  area->SetName("Calcium type");
  EXPECT_EQ(area->GetUserClassName(), "Calcium type");
  EXPECT_EQ(area->Decimals(), 2);
  EXPECT_EQ(area->Formula(), "");
  EXPECT_FALSE(area->AbsoluteCoords());
  EXPECT_FALSE(area->ClipPoly());
  ASSERT_NE(area->PolyCurve(), nullptr);
  EXPECT_EQ(area->PolyCurve()->PolyCurveType(), tgpdt_linear);
  EXPECT_EQ(area->PolyCurve()->SplineQuality(), 10);
  ASSERT_NE(area->SignOutLine(), nullptr);
  EXPECT_EQ(area->PolyPoints()->SortID, 1);
  EXPECT_EQ(area->SignOutLine()->SortID, 2);
  EXPECT_EQ(area->PolyCurve()->SortID, 3);
  EXPECT_EQ(area->GetClassChangeMsg(), 208);

  EXPECT_EQ(FAreas->GetUserClassName(), "Areas");
  TCollectionOptions options;
  FAreas->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_UserPolyLine::StaticVarnikClass());
  EXPECT_EQ(options.PropsMsg, 201);
  EXPECT_EQ(options.HintRes, kMsgDoubleClickToEdit);
  EXPECT_EQ(options.MinItemCount, 0);
}

TEST_F(UserPolyLinesTest, RegionsAreMadeForMoreThanTwoPointsAndNullPolyIsTheFirstWithoutPoints) {
  TGClass_UserPolyLine* line = Add("line", {{0, 0}, {1, 1}});
  TGClass_UserPolyLine* empty = Add("empty", {});
  TGClass_UserPolyLine* square = Add("square", Square(0, 0, 1));
  Add("empty too", {});
  FAreas->PrepareRegions1000();
  EXPECT_FALSE(line->PolyPoints()->PolyRegion1000.has_value());
  EXPECT_FALSE(empty->PolyPoints()->PolyRegion1000.has_value());
  ASSERT_TRUE(square->PolyPoints()->PolyRegion1000.has_value());
  EXPECT_TRUE(square->PolyPoints()->PolyRegion1000->Contains({999, 999}));
  EXPECT_FALSE(square->PolyPoints()->PolyRegion1000->Contains({1000, 500}));
  EXPECT_EQ(FAreas->NullPoly, empty);
  FAreas->DeleteRegions1000();
  EXPECT_FALSE(square->PolyPoints()->PolyRegion1000.has_value());
}

TEST_F(UserPolyLinesTest, APositionBelongsToTheFirstAreaInListOrderWhoseRegionHoldsIt) {
  Add("two points", {{0, 0}, {5, 5}});
  Add("A", Square(0, 0, 1));
  Add("B", Square(1, 0, 1));
  Add("overlapping A", Square(0.5, 0, 1));
  Add("", Square(3, 3, 1));
  const struct {
    double X, Y;
    const char* Area;
  } cases[] = {
      {0.25, 0.25, "A"},
      {0.75, 0.5, "A"},        // also in the later overlapping area: the earlier wins
      {1.25, 0.5, "B"},        // in B and the overlapping area
      {1.0, 0.5, "B"},         // the shared edge: left edges belong to the region, right ones do not
      {0.0, 0.0, "A"},         // left and top edges in
      {2.0, 0.5, ""},          // the right edge of B is outside
      {1.0, 1.0, ""},          // the bottom edge is outside
      {2.5, 2.5, ""},          // in no area
      {3.5, 3.5, ""},          // in an area without a name: still its empty name
      {0.0004, 0.0004, "A"},   // rounded to (0, 0)
      {-0.0004, 0.5, "A"},     // rounded to 0: the left edge
      {-0.0006, 0.5, ""},      // rounded to -1
  };
  for (const auto& c : cases) EXPECT_EQ(FAreas->ClassifyPoint(c.X, c.Y), c.Area) << c.X << "," << c.Y;
  for (std::int32_t i = 0; i < FAreas->UserPolyLineCount(); ++i)
    EXPECT_FALSE(FAreas->UserPolyLine(i)->PolyPoints()->PolyRegion1000.has_value()) << "freed after the test " << i;
}

}  // namespace
}  // namespace varnik
