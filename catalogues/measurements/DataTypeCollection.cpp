// The data-type collection, the groups of sub data types and the editor load options, and the
// registration of the measurement data-type classes.
#include "catalogues/measurements/DataTypeCollection.h"

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/NamedTree.h"
#include "core/model/Variant.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"

namespace varnik {

namespace {

// Shared by all four levels of the tree that COMPLISTS_BuildParameters creates.
constexpr std::int32_t kComparisonListImage = 131;

// Calls apply for each entry that really is a data type and skips other positions. The count is
// read again in each round and the index moves on regardless, so apply must not insert or remove
// entries: after a removal the next entry would be missed.
template <class F>
void ForEachDataType(const TGClass_MeasurementDataTypes& dataTypes, F&& apply) {
  for (std::int32_t i = 0; i < dataTypes.DataTypeCount(); ++i)
    if (TGClass_MeasurementDataType* dataType = dataTypes.DataType(i)) apply(*dataType);
}

void RegisterDataTypeAttributes() {
  // The numbers are the property idents and must agree with those the classes use when they set up
  // their properties; a changed ident has to be changed in both places. Idents 11 and 12 get no
  // JSON name here.
  RegisterVarnikAttributes(
      TGClass_MeasurementDataType::StaticVarnikClass(),
      {{1, "Descriptor", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
       {3, "Options", "TG_PropertyWord32"},
       {4, "MeasurementParameterGroups", "TGClass_MeasurementParameterGroups"},
       {5, "CalcFormulas", "TGClass_CalcFormulas"}, {6, "Plausibilities", "TGClass_Plausibilities"},
       {7, "MesPrograms", "TGClass_MesPrograms"}, {8, "ShortCut", "TGClass_ShortCut"},
       {9, "CompareLists", "TGClass_CompListGroups"}, {10, "GUID", "TG_PropertyString"},
       {13, "MeasurementDataTypeGroups", "TGClass_MeasurementDataTypeGroups"},
       {14, "SortField", "TG_PropertyString"}, {15, "SortFieldDown", "TG_PropertyBoolean"},
       {16, "CanChangeSystemDT", "TG_PropertyBoolean"},
       {17, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
       {18, "LoadOptions", "TGClass_MeasurementDataTypeLoadOptions"},
       {19, "CodeScanConfig", "TGClass_CodeScanConfig"}});
  // The names of idents 1, 2 and 4 recur as literals in GetJSONExportPropertyNames of the group,
  // so a renaming has to be made there too.
  RegisterVarnikAttributes(TGClass_MeasurementDataTypeGroup::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyString"}, {2, "Name", "TG_PropertyString"},
                            {3, "NotUsedDescriptor", "TG_PropertyString"},
                            {4, "MeasurementDataTypes", "TGClass_MeasurementDataTypes"}});
  // Idents 1 and 3 are Boolean in JSON, while InitProperties of the load options creates them as
  // Byte properties.
  RegisterVarnikAttributes(TGClass_MeasurementDataTypeLoadOptions::StaticVarnikClass(),
                           {{1, "UseTimeLineRuler", "TG_PropertyBoolean"},
                            {2, "InitiallyRecordCount", "TG_PropertyInt16"},
                            {3, "BuildMesFrequency", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_MeasurementDataTypeDiff::StaticVarnikClass(),
                           {{1, "DataTypeDiffType", "TG_PropertyByte"},
                            {2, "DataTypeName", "TG_PropertyString"},
                            {3, "SourceParameterName", "TG_PropertyString"},
                            {4, "DiffDescription", "TG_PropertyString"}});
}

}  // namespace

// Ties each class ID to its class object, with image and help ID where given, and then registers
// the JSON names. The two difference classes get neither image nor help ID.
void ProvideMeasurementDataTypeClasses() {
  ProvideVarnikClass(kMeasurementDataTypeClassID, TGClass_MeasurementDataType::StaticVarnikClass(),
                     {.ImageIndex = 111, .HelpClassID = 8083});
  ProvideVarnikClass(kMeasurementDataTypesClassID, TGClass_MeasurementDataTypes::StaticVarnikClass(),
                     {.ImageIndex = 122, .HelpClassID = 8084});
  ProvideVarnikClass(kMeasurementDataTypeDiffClassID, TGClass_MeasurementDataTypeDiff::StaticVarnikClass());
  ProvideVarnikClass(kMeasurementDataTypeDiffsClassID, TGClass_MeasurementDataTypeDiffs::StaticVarnikClass());
  ProvideVarnikClass(kMeasurementDataTypeGroupClassID, TGClass_MeasurementDataTypeGroup::StaticVarnikClass(),
                     {.ImageIndex = 404, .HelpClassID = 8892});
  ProvideVarnikClass(kMeasurementDataTypeGroupsClassID, TGClass_MeasurementDataTypeGroups::StaticVarnikClass(),
                     {.ImageIndex = 403, .HelpClassID = 8892});
  ProvideVarnikClass(kMeasurementDataTypeLoadOptionsClassID, TGClass_MeasurementDataTypeLoadOptions::StaticVarnikClass(),
                     {.ImageIndex = 107, .HelpClassID = 10826});
  RegisterDataTypeAttributes();
}

// ---- Load options ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataTypeLoadOptions, TG_Varnik,
                    "TGClass_MeasurementDataTypeLoadOptions")

void TGClass_MeasurementDataTypeLoadOptions::InitProperties() {
  // A default is set only where InitProperty answers true; where it answers false, the property
  // keeps the value it has. The defaults are ruler on, 5000 records and frequency on.
  if (InitProperty(TPropertyKind::Byte, 1)) SetUseTimeLineRuler(true);
  if (InitProperty(TPropertyKind::Int16, 2)) SetInitiallyRecordCount(5000);
  if (InitProperty(TPropertyKind::Byte, 3)) SetBuildMesFrequency(true);
}

std::string TGClass_MeasurementDataTypeLoadOptions::GetUserClassName() const {
  return GetResourceText(kMsgEditorOptions);
}

// ---- Collection ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_MeasurementDataTypes, TG_Varnik, "TGClass_MeasurementDataTypes",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik-MeasurementDataTypes", 1, 1, 0, 0}})

void TGClass_MeasurementDataTypes::InitProperties() {
  // Fixes the item class of the collection, on which the casts in DataType, FindByDescriptor and
  // AddDataType rely.
  LoadClassCollection(TGClass_MeasurementDataType::StaticVarnikClass());
}

// Null when there is no item object or it is of another class, so callers test the result before
// using it.
TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::DataType(std::int32_t index) const {
  return dynamic_cast<TGClass_MeasurementDataType*>(CollectionItemClass(index));
}

// Compares the descriptor property of the entries and gives null without a match.
// HasRootChildError and ExecutePasteFromClipboard use that null as the sign that a descriptor is
// absent.
TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::FindByDescriptor(std::string_view descriptor) const {
  return dynamic_cast<TGClass_MeasurementDataType*>(
      CollectionClassItemByValue(TGClass_MeasurementDataType::DescriptorIdent, TVarValue(descriptor)));
}

// Does not look for an entry with the same descriptor; a caller that must avoid duplicates asks
// FindByDescriptor first, as the paste method does.
TGClass_MeasurementDataType* TGClass_MeasurementDataTypes::AddDataType(std::string_view descriptor) {
  auto* dataType = dynamic_cast<TGClass_MeasurementDataType*>(
      AddClassToCollection(TGClass_MeasurementDataType::StaticVarnikClass()));
  if (dataType != nullptr) dataType->SetDescriptor(descriptor);
  return dataType;
}

// Decides the help page and the editing buttons: a list below a database object is shown without
// buttons for adding and deleting.
bool TGClass_MeasurementDataTypes::IsInDataBase() const { return HasAsParent(kDatabaseClassID); }

// Appends to AList without clearing it, in the order of the collection.
void TGClass_MeasurementDataTypes::ROOT_GetDataTypeNames(TStringList& AList) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_MeasurementDataType* dataType = DataType(i))
      AList.Add(dataType->UserClassNameWithDesc(TGClass_MeasurementDataType::DescriptorIdent));
}

void TGClass_MeasurementDataTypes::FIXInvalidFieldDefGroup() {
  ForEachDataType(*this, [](TGClass_MeasurementDataType& dataType) { dataType.FIXInvalidFieldDefGroup(); });
}

void TGClass_MeasurementDataTypes::COMPLEX_CheckBasicDataTypeDefs() {
  ForEachDataType(*this, [](TGClass_MeasurementDataType& dataType) { dataType.COMPLEX_CheckBasicDataTypeDefs(); });
}

void TGClass_MeasurementDataTypes::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  ForEachDataType(*this, [&](TGClass_MeasurementDataType& dataType) {
    dataType.COMPLEX_CopyUnitSystem(ASourceGUID, ADestGUID);
  });
}

void TGClass_MeasurementDataTypes::RemoveUnitSystem(std::string_view AGUID) {
  ForEachDataType(*this, [AGUID](TGClass_MeasurementDataType& dataType) { dataType.COMPLEX_RemoveUnitSystem(AGUID); });
}

// Has a loop of its own because ForEachDataType cannot stop early: the first data type with the
// unit system settles the answer. An empty collection gives false.
bool TGClass_MeasurementDataTypes::HasUnitSystem(std::string_view ASourceGUID) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_MeasurementDataType* dataType = DataType(i); dataType != nullptr && dataType->COMPLEX_HasUnitSystem(ASourceGUID))
      return true;
  return false;
}

void TGClass_MeasurementDataTypes::UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem) {
  ForEachDataType(*this, [AUnitSystem](TGClass_MeasurementDataType& dataType) {
    // The graphic structure is prepared data type by data type, so the members of each complex are
    // walked here.
    for (TGClass_MeasurementDataType* member : dataType.COMPLEX_Members())
      member->MESPARAM_DATTYPE_PrepareGraphicStructure(AUnitSystem);
  });
}

// A list's bracketed text is the macro by which a column of a laboratory report names it.
void TGClass_MeasurementDataTypes::COMPLISTS_BuildParameters(TGClass_VarnikTree& Tree) const {
  // The top node is created in any case, so a collection without comparison lists still gives a
  // tree with this one node.
  TGClass_VarnikTreeNode* top = Tree.AddNameNode(nullptr, GetResourceText(kMsgDataTypeComparisonLists), kComparisonListImage, nullptr);
  ForEachDataType(*this, [&Tree, top](TGClass_MeasurementDataType& dataType) {
    const auto* groups = dynamic_cast<const TGClass_CompListGroups*>(dataType.CompareLists());
    // Leaves out data types without comparison groups. A group without lists, in contrast, still
    // gets its node below.
    if (groups == nullptr || groups->Count() == 0) return;
    TGClass_VarnikTreeNode* typeNode =
        Tree.AddNameNode(top, dataType.DisplayNameCLDefault(), kComparisonListImage, &dataType);
    for (std::int32_t g = 0; g < groups->Count(); ++g) {
      TGClass_CompListGroup* group = groups->Group(g);
      if (group == nullptr) continue;
      // The last argument ties the node to the group itself, as the data type and list nodes are
      // tied to theirs; only the top node has no object.
      TGClass_VarnikTreeNode* groupNode = Tree.AddNameNode(typeNode, group->GroupName(), kComparisonListImage, group);
      const TGClass_CompLists* lists = group->GetCompLists();
      // The null test is part of the loop condition, so a group without a list collection adds no
      // child nodes.
      for (std::int32_t l = 0; lists != nullptr && l < lists->Count(); ++l) {
        TGClass_CompList* list = lists->List(l);
        if (list == nullptr) continue;
        // A list "Colour" in the group "Soil" gives the text "Colour   [%LCVALUE:Soil#Colour]":
        // the group name stands before the "#", the list name after it.
        Tree.AddNameNode(groupNode,
                         list->ListName() + "   [%LCVALUE:" + group->GroupName() + "#" + list->ListName() + "]",
                         kComparisonListImage, list);
      }
    }
  });
}

// Finds descriptors that would be root and sub data type at once if the listed data types were
// taken from ATargetDataTypes into this collection. The result names each conflict followed by a
// comma, the last one included; an empty text means there is none.
std::string TGClass_MeasurementDataTypes::HasRootChildError(
    const TStringList& ADataTypeList, const TGClass_MeasurementDataTypes& ATargetDataTypes) {
  TStringList roots;      // R: the roots present
  TStringList children;   // S: the sub data types present
  TStringList incoming;   // T: the sub data types of the roots taken over
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_MeasurementDataType* dataType = DataType(i);
    if (dataType == nullptr) continue;
    roots.Add(dataType->Descriptor());
    // With false the data type's own descriptor stays out of the list. Otherwise each root would
    // count as its own child, and taking over a root that is already present would be reported.
    dataType->INFO_COMPLEX_GetDescriptors(children, false);
  }
  // A descriptor unknown to the target adds no sub data types here, but it still takes part in the
  // first comparison below.
  for (const std::string& descriptor : ADataTypeList)
    if (TGClass_MeasurementDataType* target = ATargetDataTypes.FindByDescriptor(descriptor))
      target->INFO_COMPLEX_GetDescriptors(incoming, false);

  std::string result;
  // Say this collection has root A with sub data type B, and the target has a root B and a root C
  // with sub data type A. For the list B, C the first loop finds B among the children, the second
  // finds A among the roots, and the result is "B,A,". A descriptor that meets both conditions is
  // named twice.
  for (const std::string& descriptor : ADataTypeList)
    if (children.IndexOf(descriptor) >= 0) result += descriptor + ",";
  for (const std::string& descriptor : incoming)
    if (roots.IndexOf(descriptor) >= 0) result += descriptor + ",";
  return result;
}

std::string TGClass_MeasurementDataTypes::HasRootChildError(
    std::string_view ADataTypeDesc, const TGClass_MeasurementDataTypes& ATargetDataTypes) {
  TStringList list;
  list.Add(std::string(ADataTypeDesc));
  return HasRootChildError(list, ATargetDataTypes);
}

std::string TGClass_MeasurementDataTypes::GetUserClassName() const { return GetResourceText(kMsgDataTypes); }

// 8084 is also the help ID registered for the class in ProvideMeasurementDataTypeClasses; only
// lists inside a database differ.
std::int32_t TGClass_MeasurementDataTypes::GetHelpClassID() const { return IsInDataBase() ? 8619 : 8084; }

void TGClass_MeasurementDataTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_MeasurementDataType::StaticVarnikClass();
  // Inside a database the buttons are hidden, so data types are not added or deleted through this
  // frame, where tables and system rows belong to them.
  if (IsInDataBase()) {
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_hidebuttons, tcfb_HideNameInput};
  } else {
    options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete};
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SearchPanel};
  }
  options.OrderImportant = false;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  // Uniqueness is checked on the GUID, not on the descriptor; equal descriptors are kept out
  // separately when pasting.
  options.CheckUniqueProperty = TGClass_MeasurementDataType::GUIDIdent;
}

void TGClass_MeasurementDataTypes::ExecutePasteFromClipboard(TG_Varnik* clipClass,
                                                             TClipInsertOption insertOption) {
  // The cast gives null for an empty clipboard object or one of another class. These cases, and
  // any insert option other than adding items, leave the collection unchanged.
  const auto* dataType = dynamic_cast<const TGClass_MeasurementDataType*>(clipClass);
  if (insertOption != tclpo_AddItems || dataType == nullptr) return;
  // A data type whose descriptor is already present is passed over without a message.
  if (FindByDescriptor(dataType->Descriptor()) != nullptr) return;
  // A copy is added, so the clipboard object is not handed over to the collection.
  AddClassCopyToCollection(dataType);
}

// ---- Group ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataTypeGroup, TG_Varnik, "TGClass_MeasurementDataTypeGroup")

void TGClass_MeasurementDataTypeGroup::InitProperties() {
  // A new GUID is made only where InitProperty answers true, so a group that already has one keeps
  // its identity. The groups collection checks this property for uniqueness.
  if (InitProperty(TPropertyKind::String, 1)) SetGUID(NewGUIDString());
  InitProperty(TPropertyKind::String, 2);
  InitProperty(TPropertyKind::String, 3);
  // The group holds a full data-type collection of its own. This closes the circle of the model: a
  // data type has groups, and each group has data types again.
  InitVarnikClass<TGClass_MeasurementDataTypes>(4);
}

// Ident 4 has to match the one used in InitProperties; an object of another class gives null.
TGClass_MeasurementDataTypes* TGClass_MeasurementDataTypeGroup::MeasurementDataTypes() const {
  return dynamic_cast<TGClass_MeasurementDataTypes*>(GetObject(4));
}

std::string TGClass_MeasurementDataTypeGroup::GetUserClassName() const {
  return NameOrResourceText(Name(), kMsgDataTypeGroup);
}

void TGClass_MeasurementDataTypeGroup::GetJSONExportPropertyNames(TStringList& list) const {
  // Clearing first drops whatever names the list held, so just these three are exported and
  // NotUsedDescriptor stays out.
  list.Clear();
  list.Add("GUID");
  list.Add("Name");
  list.Add("MeasurementDataTypes");
}

TG_Varnik* TGClass_MeasurementDataTypeGroup::NamedCollectionItems() const { return MeasurementDataTypes(); }

// ---- Groups ----

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataTypeGroups, TG_Varnik, "TGClass_MeasurementDataTypeGroups")

void TGClass_MeasurementDataTypeGroups::InitProperties() {
  LoadClassCollection(TGClass_MeasurementDataTypeGroup::StaticVarnikClass());
}

TGClass_MeasurementDataTypeGroup* TGClass_MeasurementDataTypeGroups::Group(std::int32_t index) const {
  return dynamic_cast<TGClass_MeasurementDataTypeGroup*>(CollectionItemClass(index));
}

TGClass_MeasurementDataTypeGroup* TGClass_MeasurementDataTypeGroups::AddGroup(std::string_view name) {
  auto* group = dynamic_cast<TGClass_MeasurementDataTypeGroup*>(
      AddClassToCollection(TGClass_MeasurementDataTypeGroup::StaticVarnikClass()));
  // The name is set only when the collection really gave a group; otherwise the caller gets null.
  if (group != nullptr) group->SetName(name);
  return group;
}

std::string TGClass_MeasurementDataTypeGroups::GetUserClassName() const {
  return GetResourceText(kMsgDataTypeGroups);
}

void TGClass_MeasurementDataTypeGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_MeasurementDataTypeGroup::StaticVarnikClass();
  const auto* owner = GetParentClass<TGClass_MeasurementDataType>();
  const TGClass_VarnikConfig* config = VarnikConfig();
  // Editing counts as allowed when there is no configuration or no system section in it; only an
  // existing section with SystemEdit off forbids it.
  const bool systemEdit = config == nullptr || config->ConfigSystem() == nullptr || config->ConfigSystem()->SystemEdit;
  // Both conditions are needed: groups of a data type from a system description with SystemEdit
  // off are shown without buttons, and so are those of a data type from any other description.
  if (owner != nullptr && owner->DescriptionType() == mesdest_System && systemEdit) {
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_hideworkbutton};
  } else {
    options.CollectionFrameOption = TCollectionFrameOptions{tcfb_hidebuttons};
  }
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  // Ident 1 is the GUID of the group, so two groups may have the same name.
  options.CheckUniqueProperty = 1;
}

}  // namespace varnik
