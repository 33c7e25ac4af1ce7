// Table relations of a query over an object type and their collection.
#include "model/tables/TableRelations.h"

#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"

namespace varnik {

// ---- TGClass_TableRelation ----

VARNIK_CLASS_DEFINE(TGClass_TableRelation, TG_Varnik, "TGClass_TableRelation")

void TGClass_TableRelation::InitProperties() {
  // Each ident is set up with the property class its accessors rely on: strings for the name and
  // keys, a byte for the join level, whose ordinals 0 to 3 fit.
  InitProperty<TG_PropertyString>(TableNameIdent);
  InitProperty<TG_PropertyByte>(JoinLevelIdent);
  InitProperty<TG_PropertyString>(PK1Ident);
  InitProperty<TG_PropertyString>(PK2Ident);
  InitProperty<TG_PropertyString>(FK1Ident);
  InitProperty<TG_PropertyString>(FK2Ident);
}

TJoinLevel TGClass_TableRelation::GetJoinLevel() const {
  return static_cast<TJoinLevel>(GetPropertyValueEnum(JoinLevelIdent).AsInt32());
}

void TGClass_TableRelation::SetJoinLevel(TJoinLevel value) {
  SetPropertyValueEnum(JoinLevelIdent, TVarValue(static_cast<std::int32_t>(value)));
}

// ---- TGClass_TableRelations ----

VARNIK_CLASS_DEFINE(TGClass_TableRelations, TG_Varnik, "TGClass_TableRelations")

void TGClass_TableRelations::InitProperties() {
  LoadClassCollection(TGClass_TableRelation::StaticVarnikClass());
}

void TGClass_TableRelations::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // AddRelation casts the new item without a check, so the class named here, in InitProperties and
  // in AddRelation must stay the same.
  options.CollectionClass = &TGClass_TableRelation::StaticVarnikClass();
  options.MinItemCount = 0;
}

// Null also stands for an item that is not a relation, so a loop up to Count() must still test
// each result.
TGClass_TableRelation* TGClass_TableRelations::Relation(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_TableRelation*>(At(index));
}

TGClass_TableRelation* TGClass_TableRelations::AddRelation() {
  return static_cast<TGClass_TableRelation*>(
      AddClassToCollection(TGClass_TableRelation::StaticVarnikClass()));
}

// Prefix_LOC must be filled before the call: with "VARNIK_LOC_" the search is for
// "VARNIK_LOC_LOCREG", while an empty prefix matches only a table named just "LOCREG".
TGClass_TableRelation* TGClass_TableRelations::GetRelation_LOCREG() const {
  const std::string registryName = Prefix_LOC + "LOCREG";
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_TableRelation* relation = Relation(i);
    if (relation != nullptr && relation->TableName() == registryName) return relation;
  }
  return nullptr;
}

}  // namespace varnik
