// Objects and query results into the frames of a layout: what the assignment asks of the query
// model, the databases and the objects, which lie above graphics (a concern of the frame data
// source), and where it reads the layout overview's condition.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/GraphicTypes.h"

namespace varnik {

class IFrameDatabase;
class TG_Varnik;
class TGClass_Graphic;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_ProjectParams;

// The top-level elements of one frame type, in drawing order (frames inside groups are not sought).
std::vector<TG_Varnik*> TopLevelFrames(const TGClass_Graphic& AGraphic, TGL_OType AType);

// A query result as the caller hands it to the assignment: the persistent object the frames and
// site plans are connected to, and the query model's own result, which only the data source
// reads (null for a result a test makes).
class IFrameQueryResult {
 public:
  virtual ~IFrameQueryResult() = default;
  virtual TG_Varnik& Persistent() const = 0;
  virtual const TGClass_GQResult* ModelResult() const { return nullptr; }
};

// One object of a query result as the assignment reads it.
struct TFrameResultObject {
  TG_Varnik* Object = nullptr;  // the result's own object, which a frame is connected to
  // The object's project in the result's project list; null: the object is skipped.
  TGClass_ProjectParams* ProjectParams = nullptr;
  std::string VisName;
  // The query model's object behind Object, for the data source's condition test; graphics
  // never looks inside.
  const TGClass_GQResultObject* ModelObject = nullptr;
};

// Neutral: a result without objects, no single query, no database, every condition met.
class IFrameAssignmentData {
 public:
  virtual ~IFrameAssignmentData() = default;
  virtual std::int32_t ResultObjectCount(const IFrameQueryResult& /*AQueryResult*/) const { return 0; }
  // 0 <= AIndex < ResultObjectCount.
  virtual TFrameResultObject ResultObject(const IFrameQueryResult& /*AQueryResult*/, std::int32_t /*AIndex*/) const {
    return {};
  }
  // The parent single query of an object-manager node; null for anything else.
  virtual TG_Varnik* ParentSingleQuery(TG_Varnik* /*AVOMNode*/) const { return nullptr; }
  // What a frame binds to an object-manager node by: its kind, its database's name and whether
  // that database is open, and a project node's project parameters (null for anything else).
  enum class TVOMNodeKind : std::uint8_t { None, Database, Project };
  virtual TVOMNodeKind VOMNodeKind(TG_Varnik* /*AVOMNode*/) const { return TVOMNodeKind::None; }
  virtual std::string VOMNodeDatabaseName(TG_Varnik* /*AVOMNode*/) const { return {}; }
  virtual bool VOMNodeDatabaseOpen(TG_Varnik* /*AVOMNode*/) const { return false; }
  virtual TGClass_ProjectParams* VOMNodeProjectParams(TG_Varnik* /*AVOMNode*/) const { return nullptr; }
  // The project's database, opened on demand.
  virtual IFrameDatabase* ProjectDatabaseNeeded(TGClass_ProjectParams& /*AProjectParams*/) const { return nullptr; }
  // The layout overview's condition for the result object, read from its general data; any
  // error makes it true.
  virtual bool ObjectMeetsCondition(const IFrameDatabase* /*ADatabase*/, const TFrameResultObject& /*AResultObject*/,
                                    std::string_view /*ACondition*/) const {
    return true;
  }
};

// The condition the assignment tests each object by: the layout overview's (none: every object
// is valid). Tests replace where it comes from (an empty function puts the overview back).
std::optional<std::string> FrameAssignmentCondition(const TGClass_Graphic& AGraphic);
using TFrameConditionHook = std::function<std::optional<std::string>(const TGClass_Graphic&)>;
TFrameConditionHook ReplaceFrameConditionHook(TFrameConditionHook AHook);

}  // namespace varnik
