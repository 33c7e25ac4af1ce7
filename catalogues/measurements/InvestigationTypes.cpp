// Investigation types and their collection, and the dynamic measurement data with its ">DYM:"
// field names.
#include "catalogues/measurements/InvestigationTypes.h"

#include <memory>

#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"

namespace varnik {

namespace {

// Field names take the form prefix, structure descriptor, dot, field name. PrepareDynFieldNames
// builds them and FindGraphicMacroTable takes them apart again, so both depend on this exact text.
constexpr std::string_view kDynamicPrefix = ">DYM:";

// Gives null when the object has no enclosing measurement description; callers then leave their
// data as it is.
TGClass_MeasurementDescription* OwningDescription(const TG_Varnik& object) {
  return dynamic_cast<TGClass_MeasurementDescription*>(object.GetParentClass(kMeasurementDescriptionClassID));
}

// The type names here repeat the kinds that the InitProperties methods create, so a new or changed
// item has to be entered in both places.
void RegisterInvestigationTypeAttributes() {
  RegisterVarnikAttributes(TGClass_MeasurementInvType::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"}, {4, "DataTypes", "TGClass_StringList"},
                            {5, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_DynamicMeasurementData::StaticVarnikClass(), {{1, "DynTables", "TGClass_Tables"}});
}

}  // namespace

// Every type other than the three registrations, mprt_Unknown included, gives 0.
std::int32_t RegistrationTableType(TMesPointRegType ARegType) {
  switch (ARegType) {
    case mprt_LocReg:
      return 1;
    case mprt_FilReg:
      return 8;
    case mprt_PrbReg:
      return 9;
    default:
      return 0;
  }
}

void ProvideInvestigationTypeClasses() {
  ProvideVarnikClass(kMeasurementInvTypeClassID, TGClass_MeasurementInvType::StaticVarnikClass());
  ProvideVarnikClass(kMeasurementInvTypesClassID, TGClass_MeasurementInvTypes::StaticVarnikClass(),
                     {.ImageIndex = 226});
  ProvideVarnikClass(kDynamicMeasurementDataClassID, TGClass_DynamicMeasurementData::StaticVarnikClass(),
                     {.ImageIndex = 71});
  RegisterInvestigationTypeAttributes();
}

// ---- One investigation type ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementInvType, TG_Varnik, "TGClass_MeasurementInvType")

void TGClass_MeasurementInvType::InitProperties() {
  InitProperty(TPropertyKind::String, DescriptorIdent);
  InitProperty(TPropertyKind::String, PlainDisplayNameIdent);
  InitProperty(TPropertyKind::Word32, OptionsIdent);
  // The collection's methods use the result of GetDataTypes() directly, so every investigation
  // type has to own this list, even if it is empty.
  InitVarnikClass<TGClass_StringList>(DataTypesIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayName_LocalizeStringsIdent);
}

// Older definitions hold only the plain name: it becomes the automatic-language entry.
void TGClass_MeasurementInvType::AfterInitProperties() {
  TGClass_LocalizeStrings* names = GetDisplayName_LocalizeStrings();
  // While the localized list is empty, this call returns the plain item, which is the only case
  // the test below lets through. Existing entries are therefore never overwritten, and an empty
  // plain name adds no entry.
  const std::string plain = GetDisplayNameCLDefault();
  if (names != nullptr && names->Count() == 0 && !plain.empty()) names->SetString(gstr_automatic, plain);
}

TGClass_StringList* TGClass_MeasurementInvType::GetDataTypes() const {
  return ChildAs<TGClass_StringList>(*this, DataTypesIdent);
}

TGClass_LocalizeStrings* TGClass_MeasurementInvType::GetDisplayName_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayName_LocalizeStringsIdent);
}

// The localized list takes precedence. As soon as it has one entry, the plain item is no longer
// read, so changing only the plain item then has no effect on the name shown.
std::string TGClass_MeasurementInvType::GetDisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = GetDisplayName_LocalizeStrings();
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return GetPVString(PlainDisplayNameIdent);
}

std::string TGClass_MeasurementInvType::GetDisplayNameIPLocalized() const {
  return GetDisplayName_LocalizeStrings()->BuildIPString(static_cast<TResourceLanguage>(ResourceLanguage()),
                                                        GetDisplayNameCLDefault());
}

bool TGClass_MeasurementInvType::HasDataType(std::string_view DataTypeDescriptor) const {
  // An empty descriptor counts as not contained, whatever the list holds.
  if (DataTypeDescriptor.empty()) return false;
  const TGClass_StringList* list = GetDataTypes();
  return list != nullptr && list->HasString(DataTypeDescriptor, false);
}

// The options are read as one plain number, not as single bits. A stored value outside the range
// from mprt_LocReg to mprt_PrbReg becomes mprt_Unknown instead of being cast to an enumerator that
// does not exist.
TMesPointRegType TGClass_MeasurementInvType::GetRegTyp() const {
  const std::uint32_t options = Options();
  return options >= mprt_LocReg && options <= mprt_PrbReg ? static_cast<TMesPointRegType>(options) : mprt_Unknown;
}

// Drops the data types that the enclosing description cannot find. Without such a description
// there is nothing to compare with and the list stays unchanged, so a fresh copy needs its parent
// set before this call.
void TGClass_MeasurementInvType::RemoveUselessDataTypes() {
  const TGClass_MeasurementDescription* description = OwningDescription(*this);
  TGClass_StringList* list = GetDataTypes();
  if (description == nullptr || list == nullptr) return;
  // Runs from the end because removing an entry moves up those behind it. With A, B, C and both B
  // and C unknown, C goes at index 2, then B at index 1, and A stays. Counting upwards would skip
  // C after B was removed.
  for (std::int32_t i = list->Count() - 1; i >= 0; --i)
    if (description->DATATYPE_COMPLEX_FindDataType(list->GetString(i)) == nullptr) list->AtFree(i);
}

// Passes the old descriptor together with the current one, so the new descriptor must already be
// set when this is called.
void TGClass_MeasurementInvType::ChangesToTableStructure(std::string_view AOldInvDesc) {
  if (TGClass_MeasurementDescription* description = OwningDescription(*this))
    description->INVTYPES_ChangesToTableStructures(AOldInvDesc, Descriptor());
}

std::string TGClass_MeasurementInvType::GetUserClassName() const {
  const std::string name = GetDisplayNameCLDefault();
  // A type without any name still needs a caption, so the general term for an investigation type
  // is used.
  return name.empty() ? GetResourceText(kMsgInvType) : name;
}

std::int32_t TGClass_MeasurementInvType::GetImageIndex() const {
  switch (GetRegTyp()) {
    case mprt_LocReg:
      return 97;
    case mprt_FilReg:
      return 41;
    case mprt_PrbReg:
      return 77;
    default:
      return 420;
  }
}

std::int32_t TGClass_MeasurementInvType::GetLanguageID() const {
  const TG_Varnik* description = GetParentClass(kMeasurementDescriptionClassID);
  // The language ID comes from the enclosing description, which is asked about this child; -1
  // stands for a type outside any description.
  return description != nullptr ? description->GetChildClassLanguageID(this) : -1;
}

// ---- The collection ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementInvTypes, TG_Varnik, "TGClass_MeasurementInvTypes")

void TGClass_MeasurementInvTypes::InitProperties() {
  LoadClassCollection(TGClass_MeasurementInvType::StaticVarnikClass());
}

std::string TGClass_MeasurementInvTypes::GetUserClassName() const { return GetResourceText(kMsgInvTypes); }

void TGClass_MeasurementInvTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_MeasurementInvType::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SearchPanel};
}

// The loops in this class test the result for null before using it; new loops should do the same.
TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::InvType(std::int32_t index) const {
  return MemberAs<TGClass_MeasurementInvType>(*this, index);
}

// Does not check whether the descriptor is already in use. FindInvType stops at the first match,
// so a second type with the same descriptor would not be found by the lookups.
TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::AddInvType(std::string_view descriptor) {
  auto* invType = dynamic_cast<TGClass_MeasurementInvType*>(
      AddClassToCollection(TGClass_MeasurementInvType::StaticVarnikClass()));
  if (invType != nullptr) invType->SetDescriptor(descriptor);
  return invType;
}

TGClass_MeasurementInvType* TGClass_MeasurementInvTypes::FindInvType(std::string_view InvTypeDescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MeasurementInvType* invType = InvType(i);
    // Descriptors match regardless of ASCII case, so "abc" finds "ABC". The other lookups by
    // investigation type go through this method and inherit the rule.
    if (invType != nullptr && SameTextAscii(invType->Descriptor(), InvTypeDescriptor)) return invType;
  }
  return nullptr;
}

// An empty result means either that the descriptor is unknown or that the type has no name.
std::string TGClass_MeasurementInvTypes::GetInvTypeName(std::string_view InvTypeDescriptor) const {
  const TGClass_MeasurementInvType* invType = FindInvType(InvTypeDescriptor);
  return invType != nullptr ? invType->GetDisplayNameCLDefault() : std::string();
}

bool TGClass_MeasurementInvTypes::InvTypeHasDataType(std::string_view InvTypeDescriptor,
                                                     std::string_view DataTypeDescriptor) const {
  const TGClass_MeasurementInvType* invType = FindInvType(InvTypeDescriptor);
  return invType != nullptr && invType->HasDataType(DataTypeDescriptor);
}

TMesPointRegType TGClass_MeasurementInvTypes::GetRegType(std::string_view InvTypeDescriptor) const {
  const TGClass_MeasurementInvType* invType = FindInvType(InvTypeDescriptor);
  return invType != nullptr ? invType->GetRegTyp() : mprt_Unknown;
}

std::int32_t TGClass_MeasurementInvTypes::GetRegTabType(std::string_view InvTypeDescriptor) const {
  // A type registered as mprt_FilReg gives 8. An unknown descriptor first becomes mprt_Unknown and
  // then 0, so callers need no separate check for existence.
  return RegistrationTableType(GetRegType(InvTypeDescriptor));
}

bool TGClass_MeasurementInvTypes::HasDataType(std::string_view DataTypeDescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_MeasurementInvType* invType = InvType(i); invType != nullptr && invType->HasDataType(DataTypeDescriptor))
      return true;
  return false;
}

// Appends to the list without clearing it, so results for several data types can be gathered in
// one list.
void TGClass_MeasurementInvTypes::INVTYPES_GetDescListForDatTyp(std::string_view ADatTyp,
                                                                TStringList& AInvTypList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_MeasurementInvType* invType = InvType(i); invType != nullptr && invType->HasDataType(ADatTyp))
      AInvTypList.Add(invType->Descriptor());
}

// Forms the union of the data types in order of first appearance. Two types with A, B and B, C
// give A, B, C. Unknown descriptors are skipped, and entries already in the target list are kept
// and not repeated.
void TGClass_MeasurementInvTypes::INVTYPES_GetDatTypesForInvTypes(const TStringList& AInvTypList,
                                                                  TStringList& ADatTypList) const {
  for (const std::string& descriptor : AInvTypList) {
    const TGClass_MeasurementInvType* invType = FindInvType(descriptor);
    if (invType == nullptr) continue;
    const TGClass_StringList* list = invType->GetDataTypes();
    for (std::int32_t j = 0; j < list->Count(); ++j) {
      std::string dataType = list->GetString(j);
      if (ADatTypList.IndexOf(dataType) < 0) ADatTypList.Add(std::move(dataType));
    }
  }
}

void TGClass_MeasurementInvTypes::API_GetDataTypesForInvType(std::string_view AInvTyp, TStringList& ADatTypList,
                                                             TMesPointRegType ARegTyp) const {
  // Cleared before any test, so an unknown type or a registration type that does not match leaves
  // an empty list and not the caller's earlier content.
  ADatTypList.Clear();
  const TGClass_MeasurementInvType* invType = FindInvType(AInvTyp);
  // mprt_Unknown as the argument means no restriction; any other value must equal the type's own
  // registration type.
  if (invType == nullptr || (ARegTyp != mprt_Unknown && ARegTyp != invType->GetRegTyp())) return;
  invType->GetDataTypes()->GetItems(ADatTypList, false);
}

// Every type that contains the given data type also receives the complex descriptors it lacks. A
// type with A and the descriptors A, B ends up with A, B; a type without the given data type stays
// unchanged.
void TGClass_MeasurementInvTypes::CheckComplexDataTypes(std::string_view DataTypeDescriptor,
                                                        const TStringList& ComplexDescriptors) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MeasurementInvType* invType = InvType(i);
    if (invType == nullptr || !invType->HasDataType(DataTypeDescriptor)) continue;
    for (const std::string& descriptor : ComplexDescriptors)
      if (!invType->HasDataType(descriptor)) invType->GetDataTypes()->AddString(descriptor);
  }
}

// Takes over the source types that contain the data type. A type missing here is copied whole,
// while one already present keeps its name and options and only gains the data type.
void TGClass_MeasurementInvTypes::UpdateInvTypes(std::string_view DataTypeDescriptor,
                                                 const TGClass_MeasurementInvTypes& SourceInvTypes,
                                                 const TStringList* /*AValidInvTypes*/) {
  for (std::int32_t i = 0; i < SourceInvTypes.Count(); ++i) {
    const TGClass_MeasurementInvType* source = SourceInvTypes.InvType(i);
    if (source == nullptr || !source->HasDataType(DataTypeDescriptor)) continue;
    TGClass_MeasurementInvType* target = FindInvType(source->Descriptor());
    if (target == nullptr) {
      // The copy arrives as a pointer to the base class, so it is released and wrapped again under
      // its real type. InsertItem then takes ownership, and the returned pointer is only borrowed.
      target = InsertItem(std::unique_ptr<TGClass_MeasurementInvType>(
          static_cast<TGClass_MeasurementInvType*>(source->CreateRootClassCopy().release())));
      // RemoveUselessDataTypes finds the description through the parent, so this link must be set
      // before the call below. Otherwise the copy would keep data types that this description does
      // not know.
      target->ParentVarnik = this;
    }
    if (!target->HasDataType(DataTypeDescriptor)) target->GetDataTypes()->AddString(DataTypeDescriptor);
    // The description must already know the new data type, or this step removes it again. A copied
    // type with A, B, X ends up with A, B if X is unknown here.
    target->RemoveUselessDataTypes();
  }
}

// Only the lists shrink. A type whose last data type is removed stays in the collection until
// RemoveUselessInvTypes runs.
void TGClass_MeasurementInvTypes::DataTypeDeleted(const TStringList& ComplexDescriptors) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MeasurementInvType* invType = InvType(i);
    if (invType == nullptr) continue;
    TGClass_StringList* list = invType->GetDataTypes();
    for (const std::string& descriptor : ComplexDescriptors) {
      const std::int32_t index = list->IndexOfString(descriptor, true);
      if (index >= 0) list->AtFree(index);
    }
  }
}

// Copies the named types from the system description. The result is true only if at least one
// newly added type still has a data type after the clean-up; types that were already present do
// not count.
bool TGClass_MeasurementInvTypes::AddPossibleInvTypes(const TStringList& InvTypes) {
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  if (system == nullptr) return false;
  bool keptDataTypes = false;
  for (const std::string& descriptor : InvTypes) {
    const TGClass_MeasurementInvType* source = system->GetInvTypes()->FindInvType(descriptor);
    // This also catches a descriptor that appears twice in InvTypes, because the first copy is
    // found on the second pass.
    if (source == nullptr || FindInvType(source->Descriptor()) != nullptr) continue;
    auto* copy = InsertItem(std::unique_ptr<TGClass_MeasurementInvType>(
        static_cast<TGClass_MeasurementInvType*>(source->CreateRootClassCopy().release())));
    copy->ParentVarnik = this;
    // Needs the parent set just above. The copy stays in the collection even if its list becomes
    // empty here; removing it is left to RemoveUselessInvTypes.
    copy->RemoveUselessDataTypes();
    if (copy->GetDataTypes()->Count() > 0) keptDataTypes = true;
  }
  return keptDataTypes;
}

void TGClass_MeasurementInvTypes::RemoveUselessInvTypes() {
  // Runs backwards so that removing a type does not shift those still to be checked.
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (const TGClass_MeasurementInvType* invType = InvType(i); invType != nullptr && invType->GetDataTypes()->Count() == 0)
      AtFree(i);
}

void TGClass_MeasurementInvTypes::RemoveUselessDataTypes() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_MeasurementInvType* invType = InvType(i)) invType->RemoveUselessDataTypes();
}

// The order matters: removing unknown data types can empty a list, and only then does the second
// step see that the type is useless. A type holding just an unknown X disappears in one call; in
// reverse order it would remain with an empty list.
void TGClass_MeasurementInvTypes::CheckRelations() {
  RemoveUselessDataTypes();
  RemoveUselessInvTypes();
}

// ---- Dynamic measurement data ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_DynamicMeasurementData, TG_Varnik, "TGClass_DynamicMeasurementData",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik-DynamicMeasurementData", 1, 1, 0, 0}})

void TGClass_DynamicMeasurementData::InitProperties() { InitVarnikClass<TGClass_Tables>(DynTablesIdent); }

TGClass_Tables* TGClass_DynamicMeasurementData::GetDynTables() const {
  return ChildAs<TGClass_Tables>(*this, DynTablesIdent);
}

std::string TGClass_DynamicMeasurementData::GetUserClassName() const { return GetResourceText(kMsgResultTables); }

void TGClass_DynamicMeasurementData::TreeViewUI_CreateChildNodes() {
  const TGClass_Tables* tables = GetDynTables();
  // The null test sits in the loop condition and is evaluated before Count(), so a missing
  // collection gives no nodes. The tables hang directly below this node, without a level for their
  // collection.
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i)
    if (TGClass_Table* table = tables->Table(i)) TreeViewUI_AddChildClass(table);
}

// Renames the fields in the table's own structure. With the descriptor "WQ", the field "PH"
// becomes ">DYM:WQ.PH". Existing prefixes are not detected, so a second call without
// ResetDynFieldNames in between would put another one in front.
void TGClass_DynamicMeasurementData::PrepareDynFieldNames(TGClass_Table& DataTable) {
  TGClass_TableStructure* structure = DataTable.GetTableStructure();
  if (structure == nullptr) return;
  const std::string prefix = std::string(kDynamicPrefix) + structure->StructureDescriptor() + ".";
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    if (TGClass_FieldDef* field = fields->FieldDef(i)) field->SetField_Name(prefix + field->Field_Name());
}

// Undoes PrepareDynFieldNames by keeping what follows the dot, so ">DYM:WQ.PH" becomes "PH" again.
// It does not look for the prefix and therefore belongs only after that method.
void TGClass_DynamicMeasurementData::ResetDynFieldNames(TGClass_Table& DataTable) {
  TGClass_TableStructure* structure = DataTable.GetTableStructure();
  if (structure == nullptr) return;
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    if (TGClass_FieldDef* field = fields->FieldDef(i)) field->SetField_Name(CopyAfterChar(field->Field_Name(), U'.', false));
}

// Every macro name must lead to an existing table; the first that does not ends the search with
// null. If all are found, the table of the last name is returned, and a text without macros gives
// null.
TGClass_Table* TGClass_DynamicMeasurementData::FindGraphicMacroTable(std::string_view GraphicMacro) const {
  TStringList names;
  ExtractMacros(GraphicMacro, names, nullptr, false, false, true);
  const TGClass_Tables* tables = GetDynTables();
  TGClass_Table* found = nullptr;
  for (const std::string& name : names) {
    // From ">DYM:WQ.PH" the inner call leaves "WQ.PH" and the outer one "WQ", the structure
    // descriptor by which the table is looked up.
    const std::string tableDescriptor = CopyBeforeChar(CopyAfterText(name, kDynamicPrefix, false), U'.', false);
    found = tables != nullptr ? tables->FindTableByDescriptor(tableDescriptor) : nullptr;
    if (found == nullptr) return nullptr;
  }
  return found;
}

}  // namespace varnik
