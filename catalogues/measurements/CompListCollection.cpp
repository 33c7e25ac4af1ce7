// The comparison-list collection of older descriptions: its class stream, and the conversion of
// the older object tree into the comparison-list classes.
#include "catalogues/measurements/CompListCollection.h"

#include <memory>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/LegacyComparisonLists.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"

namespace varnik {

namespace {

constexpr std::string_view kCompListStreamID = "Varnik20-CompListObj";
constexpr std::int16_t kCompListOldStreamClassID = 2109;

void AppendLegacyGroup(TGClass_CompListGroups& groups, const TLegacyCompListGroup& legacy) {
  TGClass_CompListGroup* group = groups.AddGroup(legacy.Name);
  group->SetShort(legacy.Short);
  group->SetOptions(legacy.Options);
  for (const TLegacyCompList& legacyList : legacy.Lists) {
    TGClass_CompList* list = group->GetCompLists()->AddList(legacyList.Name);
    list->SetShort(legacyList.Short);
    list->SetStand(legacyList.Stand);
    TGClass_CompListFields* fields = list->GetCompListFields();
    for (const TLegacyCompListEntry& entry : legacyList.Entries) {
      TGClass_CompListField* value = fields->AddField("", entry.Value, "");
      AssignLegacyFieldDef(*value->GetField_Unused(), entry.Field);
      // As for a value of an older file in the current form: name, unit and decimals from the
      // definition, so the converted lists answer look-ups by parameter name at once.
      value->AfterInitProperties();
    }
  }
}

}  // namespace

// ---- Data type ----

VARNIK_CLASS_DEFINE(TGClass_CompListDatTyp, TG_Varnik, "TGClass_CompListDatTyp")

void TGClass_CompListDatTyp::InitProperties() {
  InitProperty<TG_PropertyString>(DatTypIdent);
  InitVarnikClass<TGClass_CompListGroups>(GroupsIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
}

TGClass_CompListGroups* TGClass_CompListDatTyp::Groups() const { return ChildAs<TGClass_CompListGroups>(*this, GroupsIdent); }

// ---- Collection ----

// Versions 0 and 1 hold the older object, converted and appended.
VARNIK_CLASS_DEFINE_STREAM(TGClass_CompListCollection, TG_Varnik, "TGClass_CompListCollection",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{std::string(kCompListStreamID), 2, 2, 2, 2},
                               .OldStreamClassID = kCompListOldStreamClassID,
                               .LastLegacyMajor = 1})

void TGClass_CompListCollection::InitProperties() { LoadClassCollection(TGClass_CompListDatTyp::StaticVarnikClass()); }

void TGClass_CompListCollection::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_CompListDatTyp::StaticVarnikClass();
}

TGClass_CompListDatTyp* TGClass_CompListCollection::DataType(std::int32_t index) const {
  return index >= 0 && index < Count() ? MemberAs<TGClass_CompListDatTyp>(*this, index) : nullptr;
}

TGClass_CompListDatTyp* TGClass_CompListCollection::AddDataType(std::string_view descriptor) {
  auto* dataType =
      static_cast<TGClass_CompListDatTyp*>(AddClassToCollection(TGClass_CompListDatTyp::StaticVarnikClass()));
  dataType->SetDatTyp(descriptor);
  return dataType;
}

void TGClass_CompListCollection::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyComparisonLists*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  for (const TLegacyDataTypeCompLists& legacyDataType : older->LegacyDataTypeCompLists()) {
    TGClass_CompListDatTyp* dataType = AddDataType(legacyDataType.Descriptor);
    dataType->SetOptions(legacyDataType.Options);
    for (const TLegacyCompListGroup& group : legacyDataType.Groups) AppendLegacyGroup(*dataType->Groups(), group);
  }
}

}  // namespace varnik
