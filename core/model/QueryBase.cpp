// The query face the lower layers read, and the pass-through stand-in for class ID 416.
#include "core/model/QueryBase.h"


#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"

namespace varnik {

namespace {

constexpr std::string_view kQueryClassName = "TGClass_GQQuery";

// The pass-through base takes its file kind from a placeholder record; this one is never
// registered and never the object's class (VarnikClass answers the real record).
const TPlaceholderClass& QueryFileKind() {
  static const TPlaceholderClass record = PlaceholderFileKind(kQueryClassName);
  return record;
}

}  // namespace

std::unique_ptr<TG_Varnik> CreateQueryObject() { return CreateRootByClassID(kGQQueryClassID); }

TQueryBase* AsQueryBase(TG_Varnik* object) { return dynamic_cast<TQueryBase*>(object); }

const TQueryBase* AsQueryBase(const TG_Varnik* object) { return dynamic_cast<const TQueryBase*>(object); }

// The stored class name is the query's: the stand-in is registered under 416 in its place.
VARNIK_CLASS_DEFINE(TGClass_QueryPassThrough, TG_PassThrough, "TGClass_GQQuery")

TGClass_QueryPassThrough::TGClass_QueryPassThrough() : TG_PassThrough(QueryFileKind()) {}

std::uint16_t TGClass_QueryPassThrough::GetVarnikClassRegGUID() const {
  return TG_Varnik::GetVarnikClassRegGUID();
}

void TGClass_QueryPassThrough::AssignRuntime(const TG_Varnik& source) {
  TG_PassThrough::AssignRuntime(source);
  if (const TQueryBase* query = AsQueryBase(&source)) ObjectDescriptor = query->ObjectDescriptor;
}

TQueryHeader TGClass_QueryPassThrough::GetQueryHeader() const {
  TQueryHeader header;
  if (dynamic_cast<const TG_PropertyString*>(FindProperty(1)) != nullptr) header.Name = GetPVString(1);
  return header;
}

void ProvideQueryStandIn() { ProvideStandInVarnikClass(kGQQueryClassID, TGClass_QueryPassThrough::StaticVarnikClass()); }

}  // namespace varnik
