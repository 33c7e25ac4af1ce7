// What the layers below the query model read of a query (class ID 416): the header the database
// model stores and the run-time descriptor the project definitions read. The query model's
// TGClass_GQQuery derives from TQueryBase; until it is provided, 416 is a pass-through stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/ClassIds.h"
#include "core/model/PassThrough.h"

namespace varnik {

// The stored header of a query: execute type (0 select, 1 group), result type (0 locations,
// 1 measuring points) and name.
struct TQueryHeader {
  std::int32_t ExecuteType = 0;
  std::int32_t ResultType = 0;
  std::string Name;
};

class TQueryBase {
 public:
  virtual ~TQueryBase() = default;

  virtual TQueryHeader GetQueryHeader() const = 0;

  // The descriptor of the object type (location-object queries) or investigation type
  // (measuring-point queries) the query selects; may be empty. Run-time only, never stored.
  std::string ObjectDescriptor;
};

// A new query of the class registered under 416: the query model's, or the stand-in.
std::unique_ptr<TG_Varnik> CreateQueryObject();
// The query face of an object; null for anything that is no query.
TQueryBase* AsQueryBase(TG_Varnik* object);
const TQueryBase* AsQueryBase(const TG_Varnik* object);

// The stand-in for 416 while the query model is not there (lower layers' tests and tools): a
// real class under the class ID that keeps every stored item and child verbatim, as the
// pass-through placeholder does, and writes the query file kind "Varnik30-LOCMESQUERY".
class TGClass_QueryPassThrough : public TG_PassThrough, public TQueryBase {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_QueryPassThrough();

  // The registered class ID, whatever the object was loaded or copied from.
  std::uint16_t GetVarnikClassRegGUID() const override;
  // Copies keep the descriptor: it is not stored.
  void AssignRuntime(const TG_Varnik& source) override;
  // Only the name is known: item 1 when it is a text; the types read as a selection of
  // locations.
  TQueryHeader GetQueryHeader() const override;
};

// Offers the stand-in for 416 unless the query model provides its class (core start-up).
void ProvideQueryStandIn();

}  // namespace varnik
