// Parameter groups of a measurement data type: items, validity, parameter-ID numbering and the
// operations that the data type applies to all its parameters group by group.
#include "catalogues/measurements/ParameterGroups.h"

#include <algorithm>

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"

namespace varnik {

namespace {

// Manages the parameters of a measurement data type in named groups, each of which owns a list of
// field definitions. Most operations on the whole set pass through two helpers that walk the
// groups in order, one handing over each list and the other each single parameter; results are
// gathered in variables captured by the callbacks. Operations that thin out the lists finish by
// removing groups left empty. Options, clipboard, help and frame depend on whether the groups lie
// below a database object.
constexpr std::int32_t kParameterNodeImage = 110;
constexpr std::int32_t kGroupNodeImage = 71;

// The text between the last "[" and its matching "]"; empty when there is none.
std::string LastBracketPart(const std::string& text) {
  // The search starts from the last "[", so "A[1][2]" gives "2". In "Iron [Fe]" the brackets stand
  // at 5 and 8, and the two characters from position 6 are returned.
  const std::size_t open = text.rfind('[');
  if (open == std::string::npos) return {};
  // Looking only behind the opening bracket keeps a "]" further left from being matched, so the
  // length below cannot become negative.
  const std::size_t close = text.find(']', open + 1);
  if (close == std::string::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

// Skips items that are not groups and hands over each list by reference. The lists can be changed
// even though the groups are const, so const methods must take care to read only. The callback
// must not remove groups, since the index would then pass over one.
template <class F>
void ForEachParameterList(const TGClass_MeasurementParameterGroups& groups, F&& apply) {
  for (std::int32_t i = 0; i < groups.GroupCount(); ++i)
    if (TGClass_MeasurementParameterGroup* group = groups.Group(i)) apply(*group->GetParamDefs());
}

// Visits the parameters group by group and has no way to stop early, so searches keep a flag or a
// pointer of their own. The callback must not add or remove entries in the list being walked.
template <class F>
void ForEachParameter(const TGClass_MeasurementParameterGroups& groups, F&& apply) {
  ForEachParameterList(groups, [&apply](TGClass_FieldDefs& defs) {
    for (std::int32_t j = 0; j < defs.FieldCount(); ++j)
      if (TGClass_FieldDef* def = defs.FieldDef(j)) apply(*def);
  });
}

}  // namespace

// ---- Group ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementParameterGroup, TG_Varnik, "TGClass_MeasurementParameterGroup")

void TGClass_MeasurementParameterGroup::InitProperties() {
  // The plain display name stays a property next to the localised names, because older definitions
  // fill only this one.
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitVarnikClass<TGClass_FieldDefs>(ParamDefsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayNameLocalizeIdent);
}

// Older definitions hold only the plain name: it becomes the automatic-language entry.
void TGClass_MeasurementParameterGroup::AfterInitProperties() {
  TGClass_LocalizeStrings* names = GetDisplayName_LocalizeStrings();
  const std::string plain = GetPVString(DisplayNameIdent);
  // Both conditions matter: localised names already present are not overwritten, and an empty
  // plain name creates no entry. A definition with just the plain name "Metals" ends up with one
  // automatic entry "Metals".
  if (names->Count() == 0 && !plain.empty()) names->SetString(gstr_automatic, plain);
}

TGClass_FieldDefs* TGClass_MeasurementParameterGroup::GetParamDefs() const {
  return ChildAs<TGClass_FieldDefs>(*this, ParamDefsIdent);
}

TGClass_LocalizeStrings* TGClass_MeasurementParameterGroup::GetDisplayName_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayNameLocalizeIdent);
}

// The localised names take precedence as soon as there is one entry; the plain property is read
// only while the list is empty.
std::string TGClass_MeasurementParameterGroup::GetDisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = GetDisplayName_LocalizeStrings();
  if (names->Count() > 0) return names->GetUIString(gstr_automatic);
  return GetPVString(DisplayNameIdent);
}

std::string TGClass_MeasurementParameterGroup::GetDisplayNameIPLocalized() const {
  return GetDisplayName_LocalizeStrings()->BuildIPString(static_cast<TResourceLanguage>(ResourceLanguage()),
                                                        GetDisplayNameCLDefault());
}

std::string TGClass_MeasurementParameterGroup::GetUserClassName() const {
  return NameOrResourceText(GetDisplayNameCLDefault(), kMsgGroup);
}

// The class argument is ignored, so the answer is the same for whatever class is asked about.
// Resetting the structure first drops values left by the caller.
void TGClass_MeasurementParameterGroup::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
  clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(112);
}

// The checks run from the name to its siblings, and the first failure decides the message. A
// display name such as "Metals [ME]" is refused because its last brackets hold text.
bool TGClass_MeasurementParameterGroup::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  const std::string name = GetDisplayNameCLDefault();
  if (name.empty()) return MarkInvalid(validInfo, this, kMsgGroupNameEmpty);
  if (!LastBracketPart(name).empty()) return MarkInvalid(validInfo, this, kMsgShortNameReference);
  // The comparison uses the descriptors, not the display names, so two groups may be displayed
  // under the same name.
  if (SiblingHasSameName(*this, [](const TGClass_MeasurementParameterGroup& group) { return group.Descriptor(); }))
    return MarkInvalid(validInfo, this, kMsgGroupShortNameExists);
  return true;
}

// The descriptor is put in upper case for the comparison, so "Metal" and "METAL" count as the same
// item. Only ASCII letters are converted.
bool TGClass_MeasurementParameterGroup::CollectionCompareItemID(std::string& id) const {
  id = UpperCaseAscii(Descriptor());
  return true;
}

// Step 1 of the tree (the system description's data type for CAS numbers) waits for the
// measurement description: until then a CAS number comes from the group's own field.
void TGClass_MeasurementParameterGroup::BuildParameters(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parentNode,
                                                        std::string_view dataTypeDesc, std::string_view prefix,
                                                        TLTO_BuildFieldListOptions options) const {
  // The group node is added before any parameter is filtered, so a group whose parameters are all
  // left out still appears in the tree. The const cast is needed because the node takes a
  // non-const object.
  TGClass_VarnikTreeNode* groupNode =
      tree.AddNameDescriptorNode(parentNode, GetDisplayNameCLDefault(), Descriptor(), kGroupNodeImage,
                                 const_cast<TGClass_MeasurementParameterGroup*>(this));
  const TGClass_FieldDefs* defs = GetParamDefs();
  // Sorting works on a vector of pointers, which leaves the stored order of the group unchanged.
  // Null entries are dropped here so that the comparison can dereference its arguments.
  std::vector<const TGClass_FieldDef*> entries;
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
    if (const TGClass_FieldDef* def = defs->FieldDef(i)) entries.push_back(def);
  // The stable sort keeps parameters with equal long names in their stored order, so the tree
  // looks the same each time.
  std::stable_sort(entries.begin(), entries.end(), [](const TGClass_FieldDef* a, const TGClass_FieldDef* b) {
    return CompareTextAscii(a->Field_Long(), b->Field_Long()) < 0;
  });
  for (const TGClass_FieldDef* def : entries) {
    // The filters are independent: with both options set, a parameter must be of type "N" and must
    // not be read-only.
    if (options.Contains(lbtvo_NumberFieldsOnly) && def->Field_Type() != "N") continue;
    if (options.Contains(lbtvo_WithoutReadOnlyField) && def->IsReadOnly()) continue;
    // The descriptor is put together from prefix, data type and field name. With prefix "P.", data
    // type "WATER" and field "FE" it is "P.WATER:FE", or "P.FE" without the data type option.
    std::string descriptor(prefix);
    if (options.Contains(lbtvo_AppendDatTypeDesc)) descriptor += std::string(dataTypeDesc) + ":";
    descriptor += def->Field_Name();
    tree.AddNameDescriptorNode(groupNode, def->Field_Long(), descriptor, kParameterNodeImage,
                               const_cast<TGClass_FieldDef*>(def));
  }
}

// ---- Groups ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementParameterGroups, TG_Varnik, "TGClass_MeasurementParameterGroups")

void TGClass_MeasurementParameterGroups::InitProperties() {
  LoadClassCollection(TGClass_MeasurementParameterGroup::StaticVarnikClass());
}

// The choice depends on the parents, so the groups must already be placed in their tree when this
// runs.
void TGClass_MeasurementParameterGroups::InitHelp() { FHelpClassID = IsInDataBase() ? 8630 : 8505; }

std::string TGClass_MeasurementParameterGroups::GetUserClassName() const { return GetResourceText(kMsgParameter); }

void TGClass_MeasurementParameterGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base options come first and are then overridden. Of the three cases below, the database is
  // tested first, so its settings apply there even when system definitions can be edited.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MeasurementParameterGroup::StaticVarnikClass();
  options.MinItemCount = 0;
  options.OrderImportant = false;
  if (IsInDataBase()) {
    options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(64);
    options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(48);
  } else if (SystemDefinitionsEditable()) {
    options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(64);
    options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(57);
  } else {
    options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(4);
  }
}

void TGClass_MeasurementParameterGroups::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                          TTG_ClipboardInfo& clipboardInfo) const {
  // Inside a database the clipboard information is emptied and the base class is not asked, so
  // none of its settings get through.
  if (IsInDataBase()) {
    clipboardInfo = {};
    return;
  }
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
}

// In a database the groups use a frame class of their own, which is defined at the end of these
// sources; elsewhere the base class decides.
const TVarnikClass& TGClass_MeasurementParameterGroups::GetFrameClass() const {
  return IsInDataBase() ? TGFrame_MeasurementParameterGroupsDB::StaticVarnikClass() : TG_Varnik::GetFrameClass();
}

// An index outside the range and an item of another class both give null, so callers can loop
// without a separate range check but must test the result.
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::Group(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_MeasurementParameterGroup*>(At(index));
}

// The display name goes straight into the localised names, where GetDisplayNameCLDefault looks
// first. An empty one adds no entry, and such a group fails validation until it is named. The
// collection owns the returned group.
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::AddGroup(std::string_view descriptor,
                                                                                std::string_view displayName) {
  auto* group = static_cast<TGClass_MeasurementParameterGroup*>(
      AddClassToCollection(TGClass_MeasurementParameterGroup::StaticVarnikClass()));
  group->SetDescriptor(descriptor);
  if (!displayName.empty()) group->GetDisplayName_LocalizeStrings()->SetString(gstr_automatic, displayName);
  return group;
}

bool TGClass_MeasurementParameterGroups::IsInDataBase() const { return HasAsParent(kDatabaseClassID); }

// The highest ID is taken across all groups, so numbering can continue without a clash between
// them. Without parameter lists the result is 0.
std::uint32_t TGClass_MeasurementParameterGroups::PARAMID_GetHighest() const {
  std::uint32_t highest = 0;
  ForEachParameterList(*this, [&highest](TGClass_FieldDefs& defs) { highest = std::max(highest, defs.PARAMID_GetHighest()); });
  return highest;
}

// The counter is captured by reference, so all lists are given the same variable and one list can
// continue where the one before it stopped. It is a local copy; the caller does not see its final
// value.
void TGClass_MeasurementParameterGroups::PARAMID_Actualize(std::uint32_t lastParamID) {
  ForEachParameterList(*this, [&lastParamID](TGClass_FieldDefs& defs) { defs.PARAMID_Actualize(lastParamID); });
}

void TGClass_MeasurementParameterGroups::PARAMID_ClearAll() {
  ForEachParameterList(*this, [](TGClass_FieldDefs& defs) { defs.PARAMID_ClearAll(); });
}

// The first match in group order is kept, and later parameters with the same ID do not replace it.
// The pointer refers to the parameter inside its group, not to a copy.
TGClass_FieldDef* TGClass_MeasurementParameterGroups::MESPARAM_FindFieldDefByParamID(std::uint32_t paramId) const {
  TGClass_FieldDef* found = nullptr;
  ForEachParameter(*this, [&found, paramId](TGClass_FieldDef& def) {
    if (found == nullptr && def.Param_ID() == paramId) found = &def;
  });
  return found;
}

// Copies are inserted at the current end of the target, so entries already there stay in front and
// the copies follow in group order. The groups themselves are not changed.
void TGClass_MeasurementParameterGroups::MESPARAM_GetParameters(TGClass_FieldDefs& fieldDefs) const {
  ForEachParameter(*this, [&fieldDefs](TGClass_FieldDef& def) {
    fieldDefs.InsertFieldDefCopy(fieldDefs.FieldCount(), def);
  });
}

void TGClass_MeasurementParameterGroups::MESPARAM_ResetValueCount() {
  ForEachParameterList(*this, [](TGClass_FieldDefs& defs) { defs.MES_ResetValueCount(); });
}

// After the first list that reports true, the short-circuit keeps the remaining lists from being
// asked.
bool TGClass_MeasurementParameterGroups::MESPARAM_WithoutValueCount(const TStringList* optionalParameters) const {
  bool without = false;
  ForEachParameterList(*this, [&without, optionalParameters](TGClass_FieldDefs& defs) {
    without = without || defs.MES_WithoutValueCount(optionalParameters);
  });
  return without;
}

// Overwrites the state index of every parameter; MESPARAM_CountStateIndexes can then tell how many
// still hold a given value.
void TGClass_MeasurementParameterGroups::MESPARAM_SetStateIndexes(std::int32_t value) {
  ForEachParameter(*this, [value](TGClass_FieldDef& def) { def.StateIndex = value; });
}

std::int32_t TGClass_MeasurementParameterGroups::MESPARAM_CountStateIndexes(std::int32_t value) const {
  std::int32_t count = 0;
  ForEachParameter(*this, [&count, value](TGClass_FieldDef& def) { count += def.StateIndex == value ? 1 : 0; });
  return count;
}

// Names are added to what the list already contains; a caller that wants only the matches has to
// clear it first.
void TGClass_MeasurementParameterGroups::MESPARAM_GetByProperty(TStringList& fieldList, std::string_view property) const {
  ForEachParameter(*this, [&fieldList, property](TGClass_FieldDef& def) {
    if (def.HasProperty(property)) fieldList.Add(def.Field_Name());
  });
}

// The lists are thinned out first and empty groups removed afterwards, because freeing a group
// during the walk would shift the indexes. Groups that were empty before the call are removed as
// well.
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldList(const TStringList& fieldList) {
  ForEachParameterList(*this, [&fieldList](TGClass_FieldDefs& defs) { defs.DeleteByNotInFieldList(fieldList); });
  GROUPS_RemoveEmptyGroups();
}

// Keeps the parameters that have the property; as above, groups without parameters go in a second
// pass.
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnProperty(std::string_view property) {
  ForEachParameterList(*this, [property](TGClass_FieldDefs& defs) { defs.DeleteByMissingProperty(property); });
  GROUPS_RemoveEmptyGroups();
}

// Here the given definitions decide what stays; the empty groups again go last.
void TGClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldDefs(const TGClass_FieldDefs& fieldDefs) {
  ForEachParameterList(*this, [&fieldDefs](TGClass_FieldDefs& defs) { defs.DeleteByNotInFieldDefs(fieldDefs); });
  GROUPS_RemoveEmptyGroups();
}

bool TGClass_MeasurementParameterGroups::MESPARAM_HasTimeStampParameter() const {
  bool found = false;
  ForEachParameter(*this, [&found](TGClass_FieldDef& def) { found = found || def.Field_Type() == "S"; });
  return found;
}

void TGClass_MeasurementParameterGroups::MESPARAM_ChangeDictionaryItemDescriptor(std::string_view oldDesc,
                                                                                 std::string_view newDesc) {
  ForEachParameterList(*this, [oldDesc, newDesc](TGClass_FieldDefs& defs) {
    defs.ChangeDictionaryItemDescriptor(oldDesc, newDesc);
  });
}

// Removes only the first parameter with exactly this name. It returns right after the removal, so
// the shifted indexes are not used any more; a second parameter of that name in a later group
// would remain.
void TGClass_MeasurementParameterGroups::MESPARAM_DeleteParamByFieldName(std::string_view fieldName) {
  for (std::int32_t i = 0; i < GroupCount(); ++i) {
    TGClass_FieldDefs* defs = Group(i) != nullptr ? Group(i)->GetParamDefs() : nullptr;
    if (defs == nullptr) continue;
    for (std::int32_t j = 0; j < defs->FieldCount(); ++j) {
      if (defs->FieldDef(j) != nullptr && defs->FieldDef(j)->Field_Name() == fieldName) {
        defs->RemoveFieldAt(j);
        return;
      }
    }
  }
}

// All groups write into the same list, so it holds the dictionaries of the whole data type at the
// end.
void TGClass_MeasurementParameterGroups::DICT_GetList(TStringList& dictionaries) const {
  ForEachParameterList(*this, [&dictionaries](TGClass_FieldDefs& defs) { defs.GetDictionaryList(&dictionaries); });
}

void TGClass_MeasurementParameterGroups::GROUPS_RemoveEmptyGroups() {
  // The loop runs downwards so that a removal moves only items already visited. With groups 1 and
  // 2 of three empty, it frees 2 and then 1; counting upwards would pass over the second one.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TGClass_MeasurementParameterGroup* group = Group(i);
    if (group != nullptr && group->GetParamDefs()->FieldCount() == 0) AtFree(i);
  }
}

// The descriptor has to match exactly, including upper and lower case, unlike the comparison ID of
// a group, which is in upper case.
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::GROUPS_FindGroup(std::string_view descriptor) const {
  for (std::int32_t i = 0; i < GroupCount(); ++i)
    if (Group(i) != nullptr && Group(i)->Descriptor() == descriptor) return Group(i);
  return nullptr;
}

// Gives the first group that contains the field, or null when none does.
TGClass_MeasurementParameterGroup* TGClass_MeasurementParameterGroups::GROUPS_FindGroupByFieldName(
    std::string_view fieldName) const {
  for (std::int32_t i = 0; i < GroupCount(); ++i)
    if (Group(i) != nullptr && Group(i)->GetParamDefs()->FindFieldDef(fieldName) != nullptr) return Group(i);
  return nullptr;
}

// The pointer is read only if a parent supports the interface. Groups without such a parent
// therefore count as not editable.
bool TGClass_MeasurementParameterGroups::FRAME_CanEdit() const {
  IVarnikMeasurementDataType* dataType = nullptr;
  return ParentSupports(dataType) && dataType->INFO_FrameCanEdit();
}

// ---- Unit systems ----

void TGClass_MeasurementParameterGroups::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  // Each list copies the unit system for its own parameters, so the new one exists wherever the
  // source did.
  ForEachParameterList(*this, [&](TGClass_FieldDefs& defs) { defs.CopyUnitSystem(ASourceGUID, ADestGUID); });
}

// One list with the unit system is enough; later lists are then no longer asked.
bool TGClass_MeasurementParameterGroups::HasUnitSystem(std::string_view ASourceGUID) const {
  bool found = false;
  ForEachParameterList(*this, [&](TGClass_FieldDefs& defs) { found = found || defs.HasUnitSystem(ASourceGUID); });
  return found;
}

void TGClass_MeasurementParameterGroups::RemoveUnitSystem(std::string_view ASourceGUID) {
  ForEachParameterList(*this, [&](TGClass_FieldDefs& defs) { defs.RemoveUnitSystem(ASourceGUID); });
}

void TGClass_MeasurementParameterGroups::ConvertDynamicUnitToUCSSystem() {
  ForEachParameterList(*this, [](TGClass_FieldDefs& defs) { defs.ConvertDynamicUnitToUCSSystem(); });
}

// The counts of all groups are added up, while the findings go into one shared protocol list.
std::int32_t TGClass_MeasurementParameterGroups::DetectUnknownUnitSymbols(TStringList& AProtokoll) const {
  std::int32_t count = 0;
  ForEachParameterList(*this, [&](TGClass_FieldDefs& defs) { count += defs.DetectUnknownUnitSymbols(AProtokoll); });
  return count;
}

// Defines the frame class that GetFrameClass returns for groups inside a database.
VARNIK_CLASS_DEFINE(TGFrame_MeasurementParameterGroupsDB, TG_Varnik, "TGFrame_MeasurementParameterGroupsDB")

}  // namespace varnik
