// Field dependency chains: the chain entries, the chains and their collection, with the
// restriction and invalidation look-ups the object editing applies.
#include "model/tables/FieldDependencies.h"

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Keeps chains of dependent fields in which the position of an entry carries the meaning. A
// TGClass_FieldDependencyDefs collection holds the chains, and a chain keeps its entries in a
// child collection that is reached through GetFieldDependencies. Look-ups flatten a chain into a
// list of names, find the field there, and read the neighbour before it as restricting and the
// ones behind it as invalidated. The collection level asks its chains one after another and merges
// their answers into the caller's list without repeating a name.
void SetListCollectionInfo(TCollectionOptions& options, const TVarnikClass& memberClass) {
  // The options keep the address of the class object, not a copy, so memberClass has to outlive
  // them.
  options.CollectionClass = &memberClass;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  options.OrderImportant = false;
}

// Adds name unless the list holds it already (ignoring ASCII case).
void AddOnce(TStringList& list, const std::string& name) {
  // The first spelling wins: with "Ort" in the list, a later "ORT" is dropped and "Ort" stays as
  // it is.
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (SameTextAscii(list[i], name)) return;
  list.Add(name);
}

}  // namespace

// ---- TGClass_FieldDependency ----

VARNIK_CLASS_DEFINE(TGClass_FieldDependency, TG_Varnik, "TGClass_FieldDependency")

void TGClass_FieldDependency::InitProperties() { InitProperty<TG_PropertyString>(FieldNameIdent); }

std::string TGClass_FieldDependency::GetUserClassName() const {
  return NameOrResourceText(FieldName(), kMsgDataField);
}

// ---- TGClass_FieldDependencies ----

VARNIK_CLASS_DEFINE(TGClass_FieldDependencies, TG_Varnik, "TGClass_FieldDependencies")

void TGClass_FieldDependencies::InitProperties() {
  LoadClassCollection(TGClass_FieldDependency::StaticVarnikClass());
}

void TGClass_FieldDependencies::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The inherited settings go in first, so that the four list settings written afterwards have the
  // last word.
  TG_Varnik::GetCollectionClassInfo(options);
  SetListCollectionInfo(options, TGClass_FieldDependency::StaticVarnikClass());
}

std::string TGClass_FieldDependencies::GetUserClassName() const {
  return GetResourceText(kMsgDataFields);
}

TGClass_FieldDependency* TGClass_FieldDependencies::FieldDependency(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // A member of another class also gives null, so a caller that walks the collection has to test
  // the result even for an index in range.
  return dynamic_cast<TGClass_FieldDependency*>(At(index));
}

// There is no look for duplicates. If a name is added twice, FieldPosition reports the occurrence
// with the lower index.
TGClass_FieldDependency* TGClass_FieldDependencies::AddFieldName(std::string_view fieldName) {
  // The cast is unchecked and relies on the class passed to AddClassToCollection. Both class names
  // have to be changed together.
  auto* entry = static_cast<TGClass_FieldDependency*>(
      AddClassToCollection(TGClass_FieldDependency::StaticVarnikClass()));
  entry->SetFieldName(fieldName);
  return entry;
}

// ---- TGClass_FieldDependencyDef ----

VARNIK_CLASS_DEFINE(TGClass_FieldDependencyDef, TG_Varnik, "TGClass_FieldDependencyDef")

void TGClass_FieldDependencyDef::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_FieldDependencies>(FieldDependenciesIdent, 1);
}

std::string TGClass_FieldDependencyDef::GetUserClassName() const {
  return NameOrResourceText(Name(), kMsgDependency);
}

TGClass_FieldDependencies* TGClass_FieldDependencyDef::GetFieldDependencies() const {
  // Null when the child is absent or of another class; GetFieldNames then treats the chain as
  // empty.
  return dynamic_cast<TGClass_FieldDependencies*>(GetObject(FieldDependenciesIdent));
}

void TGClass_FieldDependencyDef::GetFieldNames(TStringList& AList) const {
  const TGClass_FieldDependencies* entries = GetFieldDependencies();
  if (entries == nullptr) return;
  // Members that are not field entries are skipped, so an index in AList can be lower than the
  // index of the same entry in the collection.
  for (std::int32_t i = 0; i < entries->Count(); ++i)
    if (const TGClass_FieldDependency* entry = entries->FieldDependency(i))
      AList.Add(entry->FieldName());
}

// The result counts within the list that GetFieldNames builds, not within the collection.
// RestrictingField and AddInvalidatedFields build the same list again before they use it as an
// index.
std::int32_t TGClass_FieldDependencyDef::FieldPosition(std::string_view fieldName) const {
  TStringList names;
  GetFieldNames(names);
  for (std::int32_t i = 0; i < names.Count(); ++i)
    if (SameTextAscii(names[i], fieldName)) return i;
  return -1;
}

std::string TGClass_FieldDependencyDef::RestrictingField(std::string_view fieldName) const {
  const std::int32_t position = FieldPosition(fieldName);
  // Covers both -1 (not in the chain) and 0 (first field). In the chain Land, Ort, Strasse the
  // name "ort" has position 1 and gives "Land", while "LAND" has position 0 and gives an empty
  // string.
  if (position < 1) return {};
  TStringList names;
  GetFieldNames(names);
  return names[position - 1];
}

void TGClass_FieldDependencyDef::AddInvalidatedFields(std::string_view fieldName,
                                                      TStringList& AList) const {
  const std::int32_t position = FieldPosition(fieldName);
  if (position < 0) return;
  TStringList names;
  GetFieldNames(names);
  // Starts behind the field itself. In a chain of three, position 0 appends the names at 1 and 2,
  // and the last position appends nothing.
  for (std::int32_t i = position + 1; i < names.Count(); ++i) AList.Add(names[i]);
}

// ---- TGClass_FieldDependencyDefs ----

VARNIK_CLASS_DEFINE(TGClass_FieldDependencyDefs, TG_Varnik, "TGClass_FieldDependencyDefs")

void TGClass_FieldDependencyDefs::InitProperties() {
  LoadClassCollection(TGClass_FieldDependencyDef::StaticVarnikClass());
}

void TGClass_FieldDependencyDefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetListCollectionInfo(options, TGClass_FieldDependencyDef::StaticVarnikClass());
}

std::string TGClass_FieldDependencyDefs::GetUserClassName() const {
  return GetResourceText(kMsgDependencies);
}

TGClass_FieldDependencyDef* TGClass_FieldDependencyDefs::FieldDependencyDef(
    std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_FieldDependencyDef*>(At(index));
}

TGClass_FieldDependencyDef* TGClass_FieldDependencyDefs::AddFieldDependencyDef(
    std::string_view name) {
  auto* chain = static_cast<TGClass_FieldDependencyDef*>(
      AddClassToCollection(TGClass_FieldDependencyDef::StaticVarnikClass()));
  chain->SetName(name);
  return chain;
}

void TGClass_FieldDependencyDefs::GetRestrictingFields(std::string_view fieldName,
                                                       TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDependencyDef* chain = FieldDependencyDef(i);
    if (chain == nullptr) continue;
    const std::string restricting = chain->RestrictingField(fieldName);
    // Empty means that this chain sets no restriction for the field; without the test an empty
    // name would get into the list.
    if (!restricting.empty()) AddOnce(AList, restricting);
  }
}

void TGClass_FieldDependencyDefs::GetInvalidatedFields(std::string_view fieldName,
                                                       TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDependencyDef* chain = FieldDependencyDef(i);
    if (chain == nullptr) continue;
    // A fresh list per chain is needed because AddInvalidatedFields appends without looking for
    // duplicates. With the chains A, B, C and A, C, D a change of A yields B, C, D: the second C
    // is filtered by AddOnce.
    TStringList invalidated;
    chain->AddInvalidatedFields(fieldName, invalidated);
    for (std::int32_t j = 0; j < invalidated.Count(); ++j) AddOnce(AList, invalidated[j]);
  }
}

std::string FieldDependencyRestriction(std::string_view value) {
  // An empty value still yields the two characters of the prefix, so the result is not empty in
  // that case.
  return "U\t" + std::string(value);
}

}  // namespace varnik
