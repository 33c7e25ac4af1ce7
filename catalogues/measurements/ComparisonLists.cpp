// Comparison lists: values per parameter, lists and groups with their validity and look-ups,
// and the unit conversion that the record classification compares with.
#include "catalogues/measurements/ComparisonLists.h"

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/TableInterfaces.h"
#include "core/model/ValidInfo.h"
#include "core/model/VarnikSort.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Decimals shown in the database unit: a double field's Field_Dec, or the decimals its format
// names; none for other types.
std::int32_t DatabaseUnitDisplayDecimals(const TGClass_FieldDef& field) {
  if (!field.IsDouble()) return 0;
  const std::string format = field.Field_Fmt();
  // Only the digits straight after the first point count: "%.3f" gives 3 and "%8.12g" gives 12,
  // while "%.f" has none there and falls back to Field_Dec.
  const std::size_t point = format.find('.');
  if (point == std::string::npos) return field.Field_Dec();
  std::int32_t decimals = 0;
  bool digits = false;
  for (std::size_t i = point + 1; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
    decimals = decimals * 10 + (format[i] - '0');
    digits = true;
    // Stops a long run of digits from overflowing the integer; the result can still exceed 255,
    // but is at most 2559.
    if (decimals > 255) break;
  }
  return digits ? decimals : field.Field_Dec();
}

// An object without compare information counts as showing no differences.
bool ShowsChildDifferences(const TG_Varnik& object) {
  const TG_VarnikCompare* info = object.Compare_CompareInfo();
  return info != nullptr && info->CompareState() == ccmpst_SameClassChildsDifferent;
}

// Shared by the collections of lists and of groups, which differ only in their member class. Both
// call the base method first, so the settings here have the last word. The frame option follows
// SystemDefinitionsEditable at the time of the call.
void ListCollectionOptions(TCollectionOptions& options, const TVarnikClass& memberClass) {
  options.CollectionClass = &memberClass;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(SystemDefinitionsEditable() ? 8 : 4);
  options.MinItemCount = 1;
  options.OrderImportant = false;
}

// Returns null for an index out of range and also for an item of another class, which is why the
// loops over Field, List and Group test for null even though their index is in range.
template <class T>
T* Member(const TG_Varnik& collection, std::int32_t index) {
  if (index < 0 || index >= collection.Count()) return nullptr;
  return dynamic_cast<T*>(collection.At(index));
}

}  // namespace

// ---- Value ----

VARNIK_CLASS_DEFINE(TGClass_CompListField, TG_Varnik, "TGClass_CompListField")

void TGClass_CompListField::InitProperties() {
  InitVarnikClass<TGClass_FieldDef>(FieldUnusedIdent, 1);
  InitProperty<TG_PropertyReal>(ValueIdent);
  // Zero is a real number of decimals, so the default is -1 to keep a value without a setting
  // distinguishable.
  if (InitProperty<TG_PropertyInt32>(DecimalsIdent)) SetDecimals(-1);
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyString>(FieldUnitSymbolIdent);
}

// Older files carry only the embedded field definition: name, unit and decimals come from it.
// An empty definition (every new value has one) names nothing and leaves the defaults.
void TGClass_CompListField::AfterInitProperties() {
  // Either text is enough to mark the value as carrying its own data; one with only a unit is
  // therefore not overwritten from the embedded definition.
  if (!FieldName().empty() || !FieldUnitSymbol().empty()) return;
  const TGClass_FieldDef* field = GetField_Unused();
  if (field == nullptr || field->Field_Name().empty()) return;
  SetFieldName(field->Field_Name());
  SetFieldUnitSymbol(field->Field_Unit());
  SetDecimals(DatabaseUnitDisplayDecimals(*field));
}

TGClass_FieldDef* TGClass_CompListField::GetField_Unused() const {
  return ChildAs<TGClass_FieldDef>(*this, FieldUnusedIdent);
}

std::string TGClass_CompListField::GetFieldLong() const {
  // The long name is not stored with the value but looked up by FieldName on each call, so it
  // follows the data type's current naming.
  IVarnikMeasurementDataType* dataType = nullptr;
  return ParentSupports(dataType) ? dataType->MESPARAM_DATTYPE_GetFieldLongDisplay(FieldName()) : std::string();
}

// The column numbers must stay in step with CollectionItemFromRecord, which reads the same row
// back. Column 4 is left unwritten.
void TGClass_CompListField::CollectionItemToRecord(IVarnikRecord* record) const {
  if (record == nullptr) return;
  record->SetValue(0, GetFieldLong());
  record->SetValue(1, FieldName());
  record->SetValueReal(2, Value());
  record->SetValue(3, FieldUnitSymbol());
  record->SetValueInt(5, Decimals());
}

// A null record leaves the value as it is. Otherwise all four stored properties are replaced, so
// the row has to be complete: a column that was not filled overwrites what the value held before.
void TGClass_CompListField::CollectionItemFromRecord(const IVarnikRecord* record) {
  if (record == nullptr) return;
  SetFieldName(record->GetValue(1));
  SetValue(record->GetValueReal(2));
  SetFieldUnitSymbol(record->GetValue(3));
  SetDecimals(record->GetValueInt(5));
}

// ---- Values of a list ----

VARNIK_CLASS_DEFINE(TGClass_CompListFields, TG_Varnik, "TGClass_CompListFields")

void TGClass_CompListFields::InitProperties() { LoadClassCollection(TGClass_CompListField::StaticVarnikClass()); }

void TGClass_CompListFields::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_CompListField::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.MinItemCount = 1;
}

TGClass_CompListField* TGClass_CompListFields::Field(std::int32_t index) const {
  return Member<TGClass_CompListField>(*this, index);
}

// No check is made for a value of the same name. FIELD_Get returns the first match, so a second
// value added under one name is not found through it. Decimals are not a parameter here and keep
// their default until the caller sets them on the returned value.
TGClass_CompListField* TGClass_CompListFields::AddField(std::string_view fieldName, double value,
                                                        std::string_view unitSymbol) {
  auto* field = static_cast<TGClass_CompListField*>(AddClassToCollection(TGClass_CompListField::StaticVarnikClass()));
  field->SetFieldName(fieldName);
  field->SetValue(value);
  field->SetFieldUnitSymbol(unitSymbol);
  return field;
}

TGClass_CompListField* TGClass_CompListFields::FIELD_Get(std::string_view fieldName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (Field(i) != nullptr && Field(i)->FieldName() == fieldName) return Field(i);
  return nullptr;
}

// Neither container is cleared. Line i of list matches fields[i] only if both come in with the
// same length, for example both empty; otherwise the caller has to allow for the offset. A null
// item is skipped in both, which keeps the appended parts in step.
void TGClass_CompListFields::FIELD_GetNameList(TStringList& list, std::vector<TGClass_CompListField*>& fields) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (Field(i) == nullptr) continue;
    list.Add(Field(i)->FieldName());
    fields.push_back(Field(i));
  }
}

// ---- List ----

VARNIK_CLASS_DEFINE(TGClass_CompList, TG_Varnik, "TGClass_CompList")

void TGClass_CompList::InitProperties() {
  InitProperty<TG_PropertyString>(ListNameIdent);
  InitProperty<TG_PropertyString>(ShortIdent);
  InitProperty<TG_PropertyString>(StandIdent);
  InitVarnikClass<TGClass_CompListFields>(CompListFieldsIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
}

// FIELD_Get and GetDisplayCompareFrame use this result without a null test, so they depend on
// InitProperties having created the child.
TGClass_CompListFields* TGClass_CompList::GetCompListFields() const {
  return ChildAs<TGClass_CompListFields>(*this, CompListFieldsIdent);
}

std::string TGClass_CompList::GetUserClassName() const { return NameOrResourceText(ListName(), kMsgList); }

// The empty name is tested first, so two unnamed lists are each reported as unnamed rather than as
// duplicates. Names have to be unique among siblings because COMPLIST_Get stops at the first match
// and would hide a second list of that name.
bool TGClass_CompList::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (ListName().empty()) return MarkInvalid(validInfo, this, kMsgListNameEmpty);
  if (SiblingHasSameName(*this, [](const TGClass_CompList& list) { return list.ListName(); }))
    return MarkInvalid(validInfo, this, kMsgListNameExists);
  return true;
}

// The name serves as the list's identity in a comparison, so a renamed list has a different ID
// even when its values are unchanged.
bool TGClass_CompList::CollectionCompareItemID(std::string& id) const {
  id = ListName();
  return true;
}

// The state is read from the child that holds the values, not from the list itself, so the frame
// reflects differences among the values.
bool TGClass_CompList::GetDisplayCompareFrame() const { return ShowsChildDifferences(*GetCompListFields()); }

// ---- Lists of a group ----

VARNIK_CLASS_DEFINE(TGClass_CompLists, TG_Varnik, "TGClass_CompLists")

void TGClass_CompLists::InitProperties() { LoadClassCollection(TGClass_CompList::StaticVarnikClass()); }

std::string TGClass_CompLists::GetUserClassName() const { return GetResourceText(kMsgLists); }

void TGClass_CompLists::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  ListCollectionOptions(options, TGClass_CompList::StaticVarnikClass());
}

TGClass_CompList* TGClass_CompLists::List(std::int32_t index) const { return Member<TGClass_CompList>(*this, index); }

// Classification reads the lists in collection order as least to most severe, so the order in
// which lists are added decides the class a record gets. The name is not checked here;
// ClassIsValid reports an empty or repeated one later.
TGClass_CompList* TGClass_CompLists::AddList(std::string_view listName) {
  auto* list = static_cast<TGClass_CompList*>(AddClassToCollection(TGClass_CompList::StaticVarnikClass()));
  list->SetListName(listName);
  return list;
}

TGClass_CompList* TGClass_CompLists::COMPLIST_Get(std::string_view listName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (List(i) != nullptr && List(i)->ListName() == listName) return List(i);
  return nullptr;
}

// ---- Group ----

VARNIK_CLASS_DEFINE(TGClass_CompListGroup, TG_Varnik, "TGClass_CompListGroup")

void TGClass_CompListGroup::InitProperties() {
  InitProperty<TG_PropertyString>(GroupNameIdent);
  InitProperty<TG_PropertyString>(ShortIdent);
  InitVarnikClass<TGClass_CompLists>(CompListsIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
}

// Callers such as COMPLIST_GetListNames and the record classification dereference this at once, so
// the group must have been through InitProperties.
TGClass_CompLists* TGClass_CompListGroup::GetCompLists() const { return ChildAs<TGClass_CompLists>(*this, CompListsIdent); }

std::string TGClass_CompListGroup::GetUserClassName() const { return NameOrResourceText(GroupName(), kMsgListGroup); }

TG_Varnik* TGClass_CompListGroup::NamedCollectionItems() const { return GetCompLists(); }

// Names are appended without clearing the list first, so a caller that wants only this group's
// names has to pass an empty one.
void TGClass_CompListGroup::COMPLIST_GetListNames(TStringList& list) const {
  const TGClass_CompLists* lists = GetCompLists();
  for (std::int32_t i = 0; i < lists->Count(); ++i)
    if (lists->List(i) != nullptr) list.Add(lists->List(i)->ListName());
}

// As with lists, the empty name is reported before the duplicate. GROUP_Get returns the first
// match, so a repeated group name would make the later group unreachable by name.
bool TGClass_CompListGroup::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (GroupName().empty()) return MarkInvalid(validInfo, this, kMsgListGroupNameEmpty);
  if (SiblingHasSameName(*this, [](const TGClass_CompListGroup& group) { return group.GroupName(); }))
    return MarkInvalid(validInfo, this, kMsgGroupNameExists);
  return true;
}

bool TGClass_CompListGroup::CollectionCompareItemID(std::string& id) const {
  id = GroupName();
  return true;
}

bool TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(double recordValue,
                                                                 const TGClass_FieldDef& recordFieldDef,
                                                                 const TGClass_CompListField& compListField,
                                                                 double& recordCompareValue) {
  const std::string recordUnit = recordFieldDef.Field_Unit();
  const std::string listUnit = compListField.FieldUnitSymbol();
  IUnitCatalogue& units = UnitCatalogue();
  // Tested before convertibility, so units the catalogue regards as the same compare directly even
  // if it offers no conversion for them.
  if (units.SameUnit(recordUnit, listUnit)) {
    recordCompareValue = recordValue;
    return true;
  }
  // This exit leaves recordCompareValue unwritten. Classification turns the false into its error
  // text, and the field test into no exceedance.
  if (!units.IsConvertable(recordUnit, listUnit)) return false;
  TUnitConversion conversion;
  // The conversion is used only when NeedTransformation reports true; otherwise the number is
  // already right for the list's unit. If the catalogue converts mg/l to µg/l, a record value of
  // 0.5 mg/l is compared with a µg/l limit as 500.
  recordCompareValue = units.NeedTransformation(recordUnit, listUnit, conversion) ? conversion.Transform(recordValue)
                                                                                  : recordValue;
  return true;
}

// ---- Groups of a data type ----

VARNIK_CLASS_DEFINE(TGClass_CompListGroups, TG_Varnik, "TGClass_CompListGroups")

void TGClass_CompListGroups::InitProperties() { LoadClassCollection(TGClass_CompListGroup::StaticVarnikClass()); }

std::string TGClass_CompListGroups::GetUserClassName() const { return GetResourceText(kMsgComparisonLists); }

void TGClass_CompListGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  ListCollectionOptions(options, TGClass_CompListGroup::StaticVarnikClass());
}

TGClass_CompListGroup* TGClass_CompListGroups::Group(std::int32_t index) const {
  return Member<TGClass_CompListGroup>(*this, index);
}

// The name is taken unchecked, and a repeated one is left for the group's ClassIsValid to report.
// The new group already has its collection of lists from InitProperties, so lists can be added to
// it directly.
TGClass_CompListGroup* TGClass_CompListGroups::AddGroup(std::string_view groupName) {
  auto* group = static_cast<TGClass_CompListGroup*>(AddClassToCollection(TGClass_CompListGroup::StaticVarnikClass()));
  group->SetGroupName(groupName);
  return group;
}

TGClass_CompListGroup* TGClass_CompListGroups::GROUP_Get(std::string_view groupName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (Group(i) != nullptr && Group(i)->GroupName() == groupName) return Group(i);
  return nullptr;
}

// Both containers are cleared and null items are skipped in both, so groups[i] belongs to line i.
// The pointers refer to this collection's own groups, not to copies, so changes made through them
// act on the data type.
void TGClass_CompListGroups::GROUPS_GetList(TStringList& list, std::vector<TGClass_CompListGroup*>& groups) const {
  list.Clear();
  groups.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (Group(i) == nullptr) continue;
    list.Add(Group(i)->GroupName());
    groups.push_back(Group(i));
  }
}

void TGClass_CompListGroups::LISTS_GetAll(TStringList& list) const {
  list.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_CompListGroup* group = Group(i);
    if (group == nullptr) continue;
    // A new list for each group is needed because COMPLIST_GetListNames appends; a shared one
    // would repeat the earlier groups' names under this group's prefix.
    TStringList names;
    group->COMPLIST_GetListNames(names);
    // List names are checked for uniqueness only among siblings, so two groups may both have a
    // list "A". The prefix keeps them apart, as in "Soil: A" and "Water: A".
    for (const std::string& name : names) list.Add(group->GroupName() + ": " + name);
  }
}

}  // namespace varnik
