// The look-ups of one object kept while its macro texts are translated.
#include "objects/location/StructureLookupScope.h"

namespace varnik {
namespace {

// Per thread: each request translates its own objects.
thread_local TStructureLookupScope* tInnermostLookupScope = nullptr;

}  // namespace

// Scopes form a chain per thread. If the object already has a scope in it, the new one stays out,
// so Of keeps returning the outer scope with the results gathered so far.
TStructureLookupScope::TStructureLookupScope(const TGClass_VarnikObject& AObject)
    : FObject(&AObject), FOuter(tInnermostLookupScope), FOwnsEntry(Of(AObject) == nullptr) {
  if (FOwnsEntry) tInnermostLookupScope = this;
}

TStructureLookupScope::~TStructureLookupScope() {
  // Restoring the outer scope is right only if scopes end in the reverse order of their start.
  if (FOwnsEntry) tInnermostLookupScope = FOuter;
}

// Compares addresses, so an equal but different object has no scope here.
TStructureLookupScope* TStructureLookupScope::Of(const TGClass_VarnikObject& AObject) {
  for (TStructureLookupScope* scope = tInnermostLookupScope; scope != nullptr; scope = scope->FOuter)
    if (scope->FObject == &AObject) return scope;
  return nullptr;
}

// Empties every scope in the chain, then hides the chain: until this object ends, Of finds none of
// them.
TStructureLookupScope::TSuspended::TSuspended() : FInnermost(tInnermostLookupScope) {
  for (TStructureLookupScope* scope = FInnermost; scope != nullptr; scope = scope->FOuter) scope->Forget();
  tInnermostLookupScope = nullptr;
}

// The scopes come back emptied, so nothing looked up before the suspension is used after it.
TStructureLookupScope::TSuspended::~TSuspended() { tInnermostLookupScope = FInnermost; }

void TStructureLookupScope::Forget() {
  Definitions = nullptr;
  Descriptor.reset();
  ByKind.clear();
  ByDescriptor.clear();
  StructuresOfKind.clear();
}

// Kind and flag must both match; null means nothing is kept for this pair.
const TStructureLookupScope::TByKind* TStructureLookupScope::FindByKind(std::int32_t AKind,
                                                                       bool AIgnoreUnvisible) const {
  for (const TByKind& entry : ByKind)
    if (entry.Kind == AKind && entry.IgnoreUnvisible == AIgnoreUnvisible) return &entry;
  return nullptr;
}

const TStructureLookupScope::TByDescriptor* TStructureLookupScope::FindByDescriptor(std::string_view ADescriptor,
                                                                                   bool AExact) const {
  for (const TByDescriptor& entry : ByDescriptor)
    if (entry.Exact == AExact && entry.Descriptor == ADescriptor) return &entry;
  return nullptr;
}

const TStructureLookupScope::TStructuresOfKind* TStructureLookupScope::FindStructuresOfKind(
    std::int32_t AKind) const {
  for (const TStructuresOfKind& entry : StructuresOfKind)
    if (entry.Kind == AKind) return &entry;
  return nullptr;
}

}  // namespace varnik
