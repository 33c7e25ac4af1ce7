// The frames' assignment as the server registers it: the objects of a query result with their
// projects, and the condition test's answer for what is no database or result object.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "drawings/data/FrameAssignmentData.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "graphics/tests/FrameQueryResultFake.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

void ProvideFrameAssignmentTestClasses() {
  ProvideDatabaseClasses();
  ProvideQueryClasses();
}

class FrameAssignmentDataTest : public TCoreClassesTest {
 protected:
  FrameAssignmentDataTest() : TCoreClassesTest(&ProvideFrameAssignmentTestClasses) {}
};

TEST_F(FrameAssignmentDataTest, AResultGivesItsObjectsInOrderWithTheProjectsItHolds) {
  auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID("PRJ001");
  result->CheckAddProject(*project);
  result->Objects()->AddLocationObject("PRJ001", 7, "Well 7");
  result->Objects()->AddLocationObject("PRJ002", 8, "Well 8");
  const IFrameAssignmentData& data = DrawingFrameAssignment();
  const std::unique_ptr<IFrameQueryResult> view = FrameQueryResultView(*result);
  EXPECT_EQ(&view->Persistent(), result.get());
  ASSERT_EQ(data.ResultObjectCount(*view), 2);
  const TFrameResultObject first = data.ResultObject(*view, 0);
  EXPECT_EQ(first.Object, result->Objects()->ObjectAt(0));
  EXPECT_EQ(first.ModelObject, result->Objects()->ObjectAt(0));
  EXPECT_EQ(first.VisName, "Well 7");
  ASSERT_NE(first.ProjectParams, nullptr);
  EXPECT_EQ(first.ProjectParams->PrjID(), "PRJ001");
  // An object whose project the result lacks is skipped by the assignment.
  EXPECT_EQ(data.ResultObject(*view, 1).ProjectParams, nullptr);
  // What is no result has no objects; without a database the condition holds.
  EXPECT_EQ(data.ResultObjectCount(TFrameQueryResultFake(*project)), 0);
  EXPECT_TRUE(data.ObjectMeetsCondition(nullptr, first, "1 = 0"));
  const TFrameDatabaseFake notADatabase(*project);
  TFrameResultObject noResultObject;
  noResultObject.Object = project.get();
  EXPECT_TRUE(data.ObjectMeetsCondition(&notADatabase, noResultObject, "1 = 0"));
}

}  // namespace
}  // namespace varnik
