// The stored frame-query collection and its registration.
#include "query/FrameQueries.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

constexpr std::int32_t kHelpFrameQueries = 7830;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GQFrameQueries, TG_Varnik, "TGClass_GQFrameQueries")

void TGClass_GQFrameQueries::InitProperties() {
  // By class ID: the collection's class is whatever is registered for it, so stored queries
  // keep every item while it is still the placeholder.
  InitVarnikClass(RegisteredClassOf(kGQSingleQueriesClassID), QueriesIdent);
}

void TGClass_GQFrameQueries::InitHelp() { FHelpClassID = kHelpFrameQueries; }

std::string TGClass_GQFrameQueries::GetUserClassName() const {
  return GetResourceText(kMsgQueries);
}

TG_Varnik* TGClass_GQFrameQueries::Queries() const {
  return dynamic_cast<TG_Varnik*>(GetObject(QueriesIdent));
}

void ProvideFrameQueriesClasses() {
  ProvideVarnikClass(kGQFrameQueriesClassID, TGClass_GQFrameQueries::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_GQFrameQueries::StaticVarnikClass(),
                           {{1, "Queries", "TGClass_GQSingleQueries"}});
}

}  // namespace varnik
