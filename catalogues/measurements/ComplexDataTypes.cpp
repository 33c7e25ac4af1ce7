// The complex data type: the operations of a data type that apply one step to each member
// (COMPLEX_Members order), the parameter tree and the relation rows of the database.
#include <algorithm>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/CommandSets.h"

namespace varnik {

namespace {

// Operations on a complex data type are spread over its members: COMPLEX_Members supplies them,
// and the same step is applied to each in that order. Most steps are carried out by the members'
// parameter groups, with totals, highest IDs and result lists gathered by the calling method. The
// parameter tree and the relation rows instead recurse from a data type into its child types,
// because each entry needs its parent's node or ID. Relation rows are only appended to the command
// passed in; running it is left to the caller. This constant is the lowest start for numbering a
// complex type's parameters.
constexpr std::uint32_t kFirstComplexParamID = 50000;
constexpr std::int32_t kDataTypeNodeImage = 111;

// These numbers are written to column 3 of the relation rows, so changing one alters how rows
// already stored are read.
enum TRelationType : std::int32_t { relRoot = 1, relGroup = 2, relDataType = 3 };

// Each member's parameter groups, members without groups passed over.
template <class F>
void ForEachMemberGroups(TGClass_MeasurementDataType& root, F&& apply) {
  // The members are collected once, before the first step runs. The callable gets a reference and
  // needs no null test of its own.
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members())
    if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member)) apply(*groups);
}

// Writes the tree depth first with one running ID, so a parent's ID is always lower than those
// below it. From start ID 100, a root with two groups, the first holding one simple type, gives
// root 100, first group 101, its type 102 and second group 103.
class TRelationWriter {
 public:
  TRelationWriter(sql::TVDO_DF_ExecuteCommand& command, std::int32_t startID, std::string rootDescriptor)
      : FCommand(command), FNextID(startID), FRootDescriptor(std::move(rootDescriptor)) {}

  // The data type's own row comes first because its ID is the parent ID of the group rows. A type
  // without groups is a leaf and ends the recursion.
  void DataType(const TGClass_MeasurementDataType& dataType, std::int32_t parentID, std::int32_t sortID,
                TRelationType type) {
    const std::int32_t id = Row(parentID, sortID, type, dataType.Descriptor(), dataType.GUID());
    const TGClass_MeasurementDataTypeGroups* groups = dataType.MeasurementDataTypeGroups();
    if (groups == nullptr) return;
    for (std::int32_t g = 0; g < groups->Count(); ++g) {
      const TGClass_MeasurementDataTypeGroup* group = groups->Group(g);
      if (group == nullptr) continue;
      // The sort number is the position in the collection plus one, so a skipped null group leaves
      // a gap: groups at positions 0 and 2 get 1 and 3.
      const std::int32_t groupID = Row(id, g + 1, relGroup, group->Name(), group->GUID());
      const TGClass_MeasurementDataTypes* types = group->MeasurementDataTypes();
      // The child writes its own row and everything below it before the next sibling is handled.
      // Only the outermost call passes relRoot.
      for (std::int32_t t = 0; types != nullptr && t < types->DataTypeCount(); ++t)
        if (const TGClass_MeasurementDataType* child = types->DataType(t)) DataType(*child, groupID, t + 1, relDataType);
    }
  }

 private:
  std::int32_t Row(std::int32_t parentID, std::int32_t sortID, TRelationType type, const std::string& name,
                   const std::string& guid) {
    // The ID is used up here and returned, so the caller can attach child rows to it. The column
    // numbers below have to match the field order of the command's record.
    const std::int32_t id = FNextID++;
    sql::TVDO_DF_DataRecord& record = FCommand.AppendRecord();
    record.SetIntValue(0, id);
    record.SetIntValue(1, parentID);
    record.SetIntValue(2, sortID);
    record.SetIntValue(3, type);
    record.SetStringValue(4, name);
    // Every row carries the root's descriptor, so the rows of one complex type can be told from
    // those of another.
    record.SetStringValue(5, FRootDescriptor);
    record.SetStringValue(6, guid);
    return id;
  }

  // A reference, not a copy: the command must outlive the writer.
  sql::TVDO_DF_ExecuteCommand& FCommand;
  std::int32_t FNextID;
  std::string FRootDescriptor;
};

}  // namespace

// Null means either that the data type has no parameter groups or that the object has another
// class, so callers must test the result.
TGClass_MeasurementParameterGroups* DataTypeParameterGroups(const TGClass_MeasurementDataType& dataType) {
  return dynamic_cast<TGClass_MeasurementParameterGroups*>(dataType.MeasurementParameterGroups());
}

using TDataType = TGClass_MeasurementDataType;

// ---- Member lists ----

void TDataType::COMPLEX_GetPointer(TGClass_VarnikCollection& ADataTypes) {
  // The collection receives the members themselves, not copies. It has to be given up through
  // COMPLEX_RemovePointer, since destroying it while filled would free objects that their data
  // types still own.
  for (TDataType* member : COMPLEX_Members()) ADataTypes.AddToCollector(member);
}

void TDataType::COMPLEX_RemovePointer(std::unique_ptr<TGClass_VarnikCollection>& ADataTypes) {
  if (ADataTypes) {
    // The members belong to their data types: hand them back without freeing them.
    for (std::unique_ptr<TG_Object>& member : ADataTypes->DeleteAll()) static_cast<void>(member.release());
  }
  // The container may go only now that it holds no members. A pointer that was null from the start
  // is accepted too.
  ADataTypes.reset();
}

void TDataType::COMPLEX_GetCopy(TG_Varnik& ADataTypes) {
  // In contrast to COMPLEX_GetPointer the target gets copies, so it can be destroyed in the normal
  // way and changes to it do not reach the members.
  for (TDataType* member : COMPLEX_Members()) ADataTypes.AddClassCopyToCollection(member);
}

// ---- Parameters ----

std::int32_t TDataType::MESPARAM_COMPLEX_Count() {
  std::int32_t count = 0;
  for (TDataType* member : COMPLEX_Members()) count += member->MESPARAM_DATATYPE_Count();
  return count;
}

void TDataType::MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_FieldDefs& AFieldDefs) {
  ForEachMemberGroups(*this, [&AFieldDefs](TGClass_MeasurementParameterGroups& groups) {
    groups.MESPARAM_GetParameters(AFieldDefs);
  });
}

// Only the first member without parameters is named, in member order; others may follow once that
// one has been filled.
std::string TDataType::MESPARAM_COMPLEX_WithoutParameters() {
  for (TDataType* member : COMPLEX_Members())
    if (member->MESPARAM_DATATYPE_Count() == 0) return member->DisplayNameCLDefault();
  return {};
}

void TDataType::DICT_COMPLEX_GetList(TStringList& Dictionaries) {
  ForEachMemberGroups(*this, [&Dictionaries](TGClass_MeasurementParameterGroups& groups) {
    groups.DICT_GetList(Dictionaries);
  });
}

std::uint32_t TDataType::MESPARAM_COMPLEX_PARAMID_GetHighest() {
  // Zero remains when no member reports an ID, so it serves as the sign for none.
  std::uint32_t highest = 0;
  ForEachMemberGroups(*this, [&highest](TGClass_MeasurementParameterGroups& groups) {
    highest = std::max(highest, groups.PARAMID_GetHighest());
  });
  return highest;
}

void TDataType::MESPARAM_COMPLEX_PARAMID_ClearAll() {
  ForEachMemberGroups(*this, [](TGClass_MeasurementParameterGroups& groups) { groups.PARAMID_ClearAll(); });
}

// The start for the next member is the previous member's highest ID, not the larger of it and
// the running start: a member whose own IDs lie below the start hands on its own highest. A
// member without parameters has no highest (0) and hands the start on unchanged: restarting at
// 1 would give later members IDs that other members of the complex hold already.
void TDataType::MESPARAM_COMPLEX_PARAMID_Actualize(std::uint32_t HighestParamID) {
  // A HighestParamID of 120 is lifted to 50000, while 60000 stays as it is. If the first member
  // then reports 50012 as its highest, the next one is numbered from 50012.
  std::uint32_t start = std::max(HighestParamID, kFirstComplexParamID);
  ForEachMemberGroups(*this, [&start](TGClass_MeasurementParameterGroups& groups) {
    groups.PARAMID_Actualize(start);
    // Read after PARAMID_Actualize, so that IDs assigned just now are included.
    if (const std::uint32_t highest = groups.PARAMID_GetHighest(); highest != 0) start = highest;
  });
}

void TDataType::MESPARAM_COMPLEX_ResetValueCount() {
  ForEachMemberGroups(*this, [](TGClass_MeasurementParameterGroups& groups) { groups.MESPARAM_ResetValueCount(); });
}

void TDataType::MESPARAM_COMPLEX_SetStateIndexes(std::int32_t Value) {
  ForEachMemberGroups(*this, [Value](TGClass_MeasurementParameterGroups& groups) { groups.MESPARAM_SetStateIndexes(Value); });
}

std::int32_t TDataType::MESPARAM_COMPLEX_CountStateIndexes(std::int32_t Value) {
  std::int32_t count = 0;
  ForEachMemberGroups(*this, [&count, Value](TGClass_MeasurementParameterGroups& groups) {
    count += groups.MESPARAM_CountStateIndexes(Value);
  });
  return count;
}

// This step belongs to the data type and not to its parameter groups, so it is called on every
// member, including those without groups.
void TDataType::MESPARAM_COMPLEX_RemoveUnselected() {
  for (TDataType* member : COMPLEX_Members()) member->MESPARAM_RemoveUnselected();
}

void TDataType::MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc) {
  ForEachMemberGroups(*this, [AOldDesc, ANewDesc](TGClass_MeasurementParameterGroups& groups) {
    groups.MESPARAM_ChangeDictionaryItemDescriptor(AOldDesc, ANewDesc);
  });
}

// ---- Unit systems ----

void TDataType::COMPLEX_CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  ForEachMemberGroups(*this, [&](TGClass_MeasurementParameterGroups& groups) {
    groups.CopyUnitSystem(ASourceGUID, ADestGUID);
  });
}

void TDataType::COMPLEX_RemoveUnitSystem(std::string_view AGUID) {
  ForEachMemberGroups(*this, [AGUID](TGClass_MeasurementParameterGroups& groups) { groups.RemoveUnitSystem(AGUID); });
}

bool TDataType::COMPLEX_HasUnitSystem(std::string_view ASourceGUID) {
  // A loop of its own instead of ForEachMemberGroups, so that the search can end at the first
  // member that has the system.
  for (TDataType* member : COMPLEX_Members()) {
    const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member);
    if (groups != nullptr && groups->HasUnitSystem(ASourceGUID)) return true;
  }
  return false;
}

void TDataType::COMPLEX_ConvertDynamicUnitToUCSSystem() {
  // Members without parameter groups must not be passed over here, because they can still have
  // formulas to clear; ForEachMemberGroups would skip them.
  for (TDataType* member : COMPLEX_Members()) {
    if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member))
      groups->ConvertDynamicUnitToUCSSystem();
    if (TGClass_CalcFormulas* formulas = member->CalcFormulas()) formulas->RemoveFPSFormulas();
  }
}

void TDataType::COMPLEX_DetectUnknownUnitSymbols(TStringList& AProtokoll) {
  for (TDataType* member : COMPLEX_Members()) {
    const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member);
    if (groups == nullptr) continue;
    // The position is noted before the member adds its lines, so the header can go above them.
    // With 4 lines present and 2 added, it is inserted at index 4; a member without findings gets
    // no header.
    const int headerAt = AProtokoll.Count();
    if (groups->DetectUnknownUnitSymbols(AProtokoll) > 0)
      InsertUnitProtocolHeader(AProtokoll, headerAt, kMsgDataType, member->Descriptor());
  }
}

// ---- Reserved names and checks ----

void TDataType::MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) {
  ForEachMemberGroups(*this, [&DestinationFields](TGClass_MeasurementParameterGroups& groups) {
    // A separate list per member takes all its parameters, and only those with a reserved name are
    // passed on to DestinationFields.
    auto parameters = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    groups.MESPARAM_GetParameters(*parameters);
    parameters->GetFieldsWithReservedName(DestinationFields);
  });
}

void TDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedName(TStringList& List) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  MESPARAM_COMPLEX_GetFieldsWithReservedName(*fields);
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    List.Add(fields->GetFieldLongName(i) + " :   " + fields->GetFieldName(i));
}

std::string TDataType::MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage() {
  TStringList lines;
  MESPARAM_COMPLEX_BuildFieldListWithReservedName(lines);
  // The early return matters: CheckClassWarning takes an empty text as nothing to report, and the
  // heading alone would already raise a warning.
  if (lines.Empty()) return {};
  std::string message = GetResourceText(kMsgReservedFieldNames) + ":\r\n\r\n";
  for (const std::string& line : lines) message += line + "\r\n";
  return message;
}

// True means there is nothing to warn about and leaves both texts untouched; false comes with
// caption and message filled.
bool TDataType::CheckClassWarning(std::string& WarningCaption, std::string& WarningMessage) {
  const std::string reserved = MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage();
  if (reserved.empty()) return true;
  WarningCaption = GetResourceText(kMsgWarning);
  WarningMessage = reserved + "\r\n" + GetResourceText(kMsgChangeRecommended) + "\r\n\r\n" +
                   GetResourceText(kMsgChangeNow);
  return false;
}

// Stops with an exception at the first repetition; a normal return means that none was found.
// Names are compared within one member only, so two members may share a group descriptor or a
// field name.
void TDataType::COMPLEX_CheckBasicDataTypeDefs() {
  for (TDataType* member : COMPLEX_Members()) {
    if (const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member)) {
      for (std::int32_t i = 0; i < groups->GroupCount(); ++i) {
        const TGClass_MeasurementParameterGroup* group = groups->Group(i);
        // A null group ends this inner loop at once, and j != i keeps a group from matching
        // itself. The error names the earlier group of a pair, since i reaches that one first.
        for (std::int32_t j = 0; group != nullptr && j < groups->GroupCount(); ++j) {
          if (j != i && groups->Group(j) != nullptr && SameTextAscii(groups->Group(j)->Descriptor(), group->Descriptor()))
            throw EVarnikError::CreateResFmt(kMsgGroupRepeated, {group->Descriptor(), group->GetDisplayNameCLDefault()});
        }
      }
    }
    // Built anew for each member, otherwise fields of different members would count as
    // repetitions. The list is requested with dtfltp_CompleteTable, so the check is not limited to
    // the fields the parameter groups return.
    auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    member->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
      const std::string name = fields->GetFieldName(i);
      for (std::int32_t j = 0; j < fields->FieldCount(); ++j)
        if (j != i && SameTextAscii(fields->GetFieldName(j), name))
          throw EVarnikError::CreateResFmt(kMsgParameterRepeated, {name});
    }
  }
}

// ---- Parameter tree ----

void TDataType::BuildParameters(TGClass_VarnikTree& Tree, TGClass_VarnikTreeNode* ParentNode, std::string_view Prefix,
                                TLTO_BuildFieldListOptions BuildFieldListOptions) {
  // This node becomes the parent of the groups and child data types added below, so it has to
  // exist before they do.
  TGClass_VarnikTreeNode* node =
      Tree.AddNameDescriptorNode(ParentNode, DisplayNameCLDefault(), Descriptor(), kDataTypeNodeImage, this);
  // The groups in the order of their PARAMS_GetNames lines sorted as a string list sorts.
  std::vector<std::pair<std::string, const TGClass_MeasurementParameterGroup*>> groups;
  // The sort text is built once per group and kept beside it, so the comparison need not build it
  // again. Items of another class are left out of the tree.
  for (const TG_Varnik* group : ParameterGroups())
    if (const auto* typed = dynamic_cast<const TGClass_MeasurementParameterGroup*>(group))
      groups.emplace_back(group->UserClassNameWithDesc(TGClass_MeasurementParameterGroup::DescriptorIdent), typed);
  // The stable sort keeps groups with equal texts in their collection order, so the tree looks the
  // same each time it is built.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return CompareTextLocale(a.first, b.first) < 0; });
  // Groups come before child data types under the same node. The groups receive this data type's
  // descriptor, while prefix and options go down the recursion unchanged.
  for (const auto& [name, group] : groups) group->BuildParameters(Tree, node, Descriptor(), Prefix, BuildFieldListOptions);
  for (TDataType* child : SubDataTypes()) child->BuildParameters(Tree, node, Prefix, BuildFieldListOptions);
}

bool TDataType::BuildParameterTree(TG_Varnik* /*PropVarnik*/, std::int32_t /*PropID*/, TGClass_VarnikTree& Tree,
                                   std::string& InfoHint) {
  // Cleared so that a hint left from an earlier call is not shown with this tree.
  InfoHint.clear();
  TLTO_BuildFieldListOptions options;
  // The property is asked of the starting data type only, and the resulting option then applies to
  // all data types below it.
  if (MESPARAM_DATTYPE_HasProperty("CAS")) options.Include(lbtvo_AddCASNumber);
  BuildParameters(Tree, nullptr, "", options);
  return true;
}

// ---- System update ----

void TDataType::SYSTEM_UpdateParameterViews(const TDataType& ASourceDT) {
  // Collected once and searched again for each source member, so the walk through the own members
  // is not repeated.
  const std::vector<TDataType*> ownMembers = COMPLEX_Members();
  // The walk hands out members for change; the source's are only read.
  for (const TDataType* source : const_cast<TDataType&>(ASourceDT).COMPLEX_Members()) {
    const std::string descriptor = source->Descriptor();
    for (TDataType* own : ownMembers) {
      // The search goes on after a match, so several own members with the same descriptor are all
      // updated.
      if (own->Descriptor() != descriptor) continue;
      // Parameters are paired by field name. One that exists on only one side is passed over, so
      // this step neither adds nor removes parameters.
      for (const TGClass_FieldDef* sourceDef : source->Parameters())
        if (TGClass_FieldDef* ownDef = own->MESPARAM_DATTYPE_FindFieldDef(sourceDef->Field_Name()))
          ownDef->SYSTEM_Update(*sourceDef);
    }
  }
}

// ---- Relation rows ----

void TDataType::COMPLEX_BuildRelations(sql::TVDO_DF_ExecuteCommand& AExecuteCommand, std::int32_t AStartID) {
  TRelationWriter writer(AExecuteCommand, AStartID, Descriptor());
  // The root row gets parent ID 0 and sort number 1. AStartID should be above 0 and beyond the IDs
  // in use, otherwise 0 could name a real row or new rows could clash with existing ones.
  writer.DataType(*this, 0, 1, relRoot);
}

}  // namespace varnik
