// The frames' assignment through the query results, the configured databases and the objects.
#include "drawings/data/FrameAssignmentData.h"

#include <exception>
#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/data/FrameDatabaseView.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/elements/FrameDatabase.h"
#include "objects/records/OverviewCondition.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/VOMElementar.h"
#include "query/SingleQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// A query-model result handed to the assignment.
class TFrameQueryResultView final : public IFrameQueryResult {
 public:
  explicit TFrameQueryResultView(TGClass_GQResult& AResult) : FResult(AResult) {}

  TG_Varnik& Persistent() const override { return FResult; }
  const TGClass_GQResult* ModelResult() const override { return &FResult; }

 private:
  TGClass_GQResult& FResult;
};

class TFrameAssignmentServices final : public IFrameAssignmentData {
 public:
  std::int32_t ResultObjectCount(const IFrameQueryResult& AQueryResult) const override {
    const TGClass_GQResultObjects* objects = ObjectsOf(AQueryResult);
    return objects != nullptr ? objects->ObjectCount() : 0;
  }

  TFrameResultObject ResultObject(const IFrameQueryResult& AQueryResult, std::int32_t AIndex) const override {
    const TGClass_GQResultObjects* objects = ObjectsOf(AQueryResult);
    if (objects == nullptr) return {};
    TGClass_GQResultObject* object = objects->ObjectAt(AIndex);
    const TGClass_ProjectList* projects = AQueryResult.ModelResult()->Projects();
    return {object, projects != nullptr ? projects->FindProjectParams(object->PRJID()) : nullptr, object->VisName(),
            object};
  }

  TG_Varnik* ParentSingleQuery(TG_Varnik* AVOMNode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(AVOMNode);
    return node != nullptr ? node->GetParentSingleQuery() : nullptr;
  }

  TVOMNodeKind VOMNodeKind(TG_Varnik* AVOMNode) const override {
    if (dynamic_cast<TVOMDB_Database*>(AVOMNode) != nullptr) return TVOMNodeKind::Database;
    if (dynamic_cast<TVOMDB_Project*>(AVOMNode) != nullptr) return TVOMNodeKind::Project;
    return TVOMNodeKind::None;
  }
  std::string VOMNodeDatabaseName(TG_Varnik* AVOMNode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(AVOMNode);
    return node != nullptr ? node->GetDatabaseName() : std::string();
  }
  bool VOMNodeDatabaseOpen(TG_Varnik* AVOMNode) const override {
    auto* node = dynamic_cast<TVOM_Elementar*>(AVOMNode);
    TVOMDB_Database* database = node != nullptr ? node->GetDataBaseKnoten() : nullptr;
    return database != nullptr && database->NodeIsOpen();
  }
  TGClass_ProjectParams* VOMNodeProjectParams(TG_Varnik* AVOMNode) const override {
    auto* node = dynamic_cast<TVOMDB_Project*>(AVOMNode);
    return node != nullptr ? node->GetProjectParams() : nullptr;
  }

  IFrameDatabase* ProjectDatabaseNeeded(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr ? FrameDatabaseView(databases->ProjectDatabaseNeeded(AProjectParams, {})) : nullptr;
  }

  bool ObjectMeetsCondition(const IFrameDatabase* ADatabase, const TFrameResultObject& AResultObject,
                            std::string_view ACondition) const override {
    TGClass_Database* database = ADatabase != nullptr ? ADatabase->ModelDatabase() : nullptr;
    const TGClass_GQResultObject* object = AResultObject.ModelObject;
    if (database == nullptr || object == nullptr) return true;
    // A location number that is no number fails the test like any other error: the object is shown.
    try {
      return ObjectMeetsOverviewCondition(*database, object->PRJID(), static_cast<std::uint32_t>(object->LocationID()),
                                          ACondition);
    } catch (const std::exception&) {
      return true;
    }
  }

 private:
  static const TGClass_GQResultObjects* ObjectsOf(const IFrameQueryResult& AQueryResult) {
    const TGClass_GQResult* result = AQueryResult.ModelResult();
    return result != nullptr ? result->Objects() : nullptr;
  }
};

}  // namespace

std::unique_ptr<IFrameQueryResult> FrameQueryResultView(TGClass_GQResult& AResult) {
  return std::make_unique<TFrameQueryResultView>(AResult);
}

IFrameAssignmentData& DrawingFrameAssignment() {
  static TFrameAssignmentServices assignment;
  return assignment;
}

}  // namespace varnik
