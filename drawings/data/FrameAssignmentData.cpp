// The frames' assignment through the query results, the configured databases and the objects.
#include "drawings/data/FrameAssignmentData.h"

#include <exception>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/data/FrameDatabaseView.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/elements/FrameDatabase.h"
#include "objects/records/OverviewCondition.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

class TFrameAssignmentServices final : public IFrameAssignmentData {
 public:
  std::int32_t ResultObjectCount(const TG_Varnik& AQueryResult) const override {
    const TGClass_GQResultObjects* objects = ObjectsOf(AQueryResult);
    return objects != nullptr ? objects->ObjectCount() : 0;
  }

  TFrameResultObject ResultObject(const TG_Varnik& AQueryResult, std::int32_t AIndex) const override {
    const TGClass_GQResultObjects* objects = ObjectsOf(AQueryResult);
    if (objects == nullptr) return {};
    TGClass_GQResultObject* object = objects->ObjectAt(AIndex);
    const TGClass_ProjectList* projects = static_cast<const TGClass_GQResult&>(AQueryResult).Projects();
    return {object, projects != nullptr ? projects->FindProjectParams(object->PRJID()) : nullptr, object->VisName()};
  }

  // Object-manager nodes come with the object-manager tree; until then no node has a query.

  IFrameDatabase* ProjectDatabaseNeeded(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr ? FrameDatabaseView(databases->ProjectDatabaseNeeded(AProjectParams, {})) : nullptr;
  }

  bool ObjectMeetsCondition(const IFrameDatabase* ADatabase, const TG_Varnik& AResultObject,
                            std::string_view ACondition) const override {
    TGClass_Database* database = ADatabase != nullptr ? ADatabase->ModelDatabase() : nullptr;
    const auto* object = dynamic_cast<const TGClass_GQResultObject*>(&AResultObject);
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
  static const TGClass_GQResultObjects* ObjectsOf(const TG_Varnik& AQueryResult) {
    const auto* result = dynamic_cast<const TGClass_GQResult*>(&AQueryResult);
    return result != nullptr ? result->Objects() : nullptr;
  }
};

}  // namespace

IFrameAssignmentData& DrawingFrameAssignment() {
  static TFrameAssignmentServices assignment;
  return assignment;
}

}  // namespace varnik
