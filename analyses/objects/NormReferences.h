// What the ground model, the foundation and the execution share when they gather the property
// references their selected norms offer.
#pragma once

#include <memory>

#include "analyses/config/InputProperty.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "core/model/ValueLists.h"

namespace varnik {

// Copies of the references of the source, once by ident 1 into Unique and in full into All.
inline void AddNormReferences(const TG_Varnik* ASource, TGClass_InputPropertyRefs& Unique,
                              TGClass_InputPropertyRefs& All) {
  if (ASource == nullptr) return;
  Unique.AddCollectionClassItemsNoDuplicateByProperty(ASource, TGClass_InputPropertyRef::GUIDIdent);
  All.AddCollectionClassItems(ASource);
}

// The configured norms of every analysis's selection, analysis by analysis.
inline std::unique_ptr<TGClass_VarnikCollection> NormConfigsOf(const TGClass_KorvelO_Analyses* AAnalyses) {
  auto norms = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  if (AAnalyses != nullptr) AAnalyses->GetNormConfigs(*norms);
  return norms;
}

}  // namespace varnik
