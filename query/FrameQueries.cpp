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


}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GQFrameQueries, TG_Varnik, "TGClass_GQFrameQueries")

void TGClass_GQFrameQueries::InitProperties() {
  // By class ID: the collection's class is whatever is registered for it, so stored queries
  // keep every item while it is still the placeholder.
  InitVarnikClass(RegisteredClassOf(kGQSingleQueriesClassID), QueriesIdent);
}

std::string TGClass_GQFrameQueries::GetUserClassName() const {
  return GetResourceText(kMsgQueries);
}

TG_Varnik* TGClass_GQFrameQueries::Queries() const {
  return dynamic_cast<TG_Varnik*>(GetObject(QueriesIdent));
}

void ProvideFrameQueriesClasses() {
  ProvideVarnikClass(kGQFrameQueriesClassID, TGClass_GQFrameQueries::StaticVarnikClass(),
                     {.ImageIndex = 260, .HelpClassID = 7830});
  RegisterVarnikAttributes(TGClass_GQFrameQueries::StaticVarnikClass(),
                           {{1, "Queries", "TGClass_GQSingleQueries"}});
}

}  // namespace varnik
