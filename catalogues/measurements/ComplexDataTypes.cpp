// Complex data types: the walks over all members of a root data type and the relation rows
// that describe its tree in the database.
#include "catalogues/measurements/ComplexDataTypes.h"

#include <algorithm>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "sql/CommandSets.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgReservedFieldNames = 5222;
constexpr std::uint16_t kMsgGroupRepeated = 6843;
constexpr std::uint16_t kMsgParameterRepeated = 8331;
constexpr std::uint32_t kFirstComplexParamID = 50000;

enum TRelationType : std::int32_t { relRoot = 1, relGroup = 2, relDataType = 3 };

// Each member's parameter groups, members without groups passed over.
template <class F>
void ForEachMemberGroups(TGClass_MeasurementDataType& root, F&& apply) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members())
    if (TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member)) apply(*groups);
}

class TRelationWriter {
 public:
  TRelationWriter(sql::TVDO_DF_ExecuteCommand& command, std::int32_t startID, std::string rootDescriptor)
      : FCommand(command), FNextID(startID), FRootDescriptor(std::move(rootDescriptor)) {}

  void DataType(const TGClass_MeasurementDataType& dataType, std::int32_t parentID, std::int32_t sortID,
                TRelationType type) {
    const std::int32_t id = Row(parentID, sortID, type, dataType.Descriptor(), dataType.GUID());
    const TGClass_MeasurementDataTypeGroups* groups = dataType.MeasurementDataTypeGroups();
    if (groups == nullptr) return;
    for (std::int32_t g = 0; g < groups->Count(); ++g) {
      const TGClass_MeasurementDataTypeGroup* group = groups->Group(g);
      if (group == nullptr) continue;
      const std::int32_t groupID = Row(id, g + 1, relGroup, group->Name(), group->GUID());
      const TGClass_MeasurementDataTypes* types = group->MeasurementDataTypes();
      for (std::int32_t t = 0; types != nullptr && t < types->DataTypeCount(); ++t)
        if (const TGClass_MeasurementDataType* child = types->DataType(t)) DataType(*child, groupID, t + 1, relDataType);
    }
  }

 private:
  std::int32_t Row(std::int32_t parentID, std::int32_t sortID, TRelationType type, const std::string& name,
                   const std::string& guid) {
    const std::int32_t id = FNextID++;
    sql::TVDO_DF_DataRecord& record = FCommand.AppendRecord();
    record.SetIntValue(0, id);
    record.SetIntValue(1, parentID);
    record.SetIntValue(2, sortID);
    record.SetIntValue(3, type);
    record.SetStringValue(4, name);
    record.SetStringValue(5, FRootDescriptor);
    record.SetStringValue(6, guid);
    return id;
  }

  sql::TVDO_DF_ExecuteCommand& FCommand;
  std::int32_t FNextID;
  std::string FRootDescriptor;
};

}  // namespace

TGClass_MeasurementParameterGroups* DataTypeParameterGroups(const TGClass_MeasurementDataType& dataType) {
  return dynamic_cast<TGClass_MeasurementParameterGroups*>(dataType.MeasurementParameterGroups());
}

// ---- Member lists ----

void COMPLEX_GetPointer(TGClass_MeasurementDataType& root, TGClass_VarnikCollection& dataTypes) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members()) dataTypes.AddToCollector(member);
}

void COMPLEX_RemovePointer(std::unique_ptr<TGClass_VarnikCollection>& dataTypes) {
  if (dataTypes) {
    // The members belong to their data types: hand them back without freeing them.
    for (std::unique_ptr<TG_Object>& member : dataTypes->DeleteAll()) static_cast<void>(member.release());
  }
  dataTypes.reset();
}

void COMPLEX_GetCopy(TGClass_MeasurementDataType& root, TG_Varnik& dataTypes) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members()) dataTypes.AddClassCopyToCollection(member);
}

// ---- Parameters ----

std::int32_t MESPARAM_COMPLEX_Count(TGClass_MeasurementDataType& root) {
  std::int32_t count = 0;
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members()) count += member->MESPARAM_DATATYPE_Count();
  return count;
}

void MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_MeasurementDataType& root, TGClass_FieldDefs& fieldDefs) {
  ForEachMemberGroups(root, [&fieldDefs](TGClass_MeasurementParameterGroups& groups) {
    groups.MESPARAM_GetParameters(fieldDefs);
  });
}

std::string MESPARAM_COMPLEX_WithoutParameters(TGClass_MeasurementDataType& root) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members())
    if (member->MESPARAM_DATATYPE_Count() == 0) return member->DisplayNameCLDefault();
  return {};
}

void DICT_COMPLEX_GetList(TGClass_MeasurementDataType& root, TStringList& dictionaries) {
  ForEachMemberGroups(root, [&dictionaries](TGClass_MeasurementParameterGroups& groups) {
    groups.DICT_GetList(dictionaries);
  });
}

std::uint32_t MESPARAM_COMPLEX_PARAMID_GetHighest(TGClass_MeasurementDataType& root) {
  std::uint32_t highest = 0;
  ForEachMemberGroups(root, [&highest](TGClass_MeasurementParameterGroups& groups) {
    highest = std::max(highest, groups.PARAMID_GetHighest());
  });
  return highest;
}

void MESPARAM_COMPLEX_PARAMID_ClearAll(TGClass_MeasurementDataType& root) {
  ForEachMemberGroups(root, [](TGClass_MeasurementParameterGroups& groups) { groups.PARAMID_ClearAll(); });
}

// The start for the next member is the previous member's highest ID, not the larger of it and
// the running start: a member whose own IDs lie below the start hands on its own highest.
void MESPARAM_COMPLEX_PARAMID_Actualize(TGClass_MeasurementDataType& root, std::uint32_t highestParamID) {
  std::uint32_t start = std::max(highestParamID, kFirstComplexParamID);
  ForEachMemberGroups(root, [&start](TGClass_MeasurementParameterGroups& groups) {
    groups.PARAMID_Actualize(start);
    start = groups.PARAMID_GetHighest();
  });
}

void MESPARAM_COMPLEX_ResetValueCount(TGClass_MeasurementDataType& root) {
  ForEachMemberGroups(root, [](TGClass_MeasurementParameterGroups& groups) { groups.MESPARAM_ResetValueCount(); });
}

void MESPARAM_COMPLEX_SetStateIndexes(TGClass_MeasurementDataType& root, std::int32_t value) {
  ForEachMemberGroups(root, [value](TGClass_MeasurementParameterGroups& groups) { groups.MESPARAM_SetStateIndexes(value); });
}

std::int32_t MESPARAM_COMPLEX_CountStateIndexes(TGClass_MeasurementDataType& root, std::int32_t value) {
  std::int32_t count = 0;
  ForEachMemberGroups(root, [&count, value](TGClass_MeasurementParameterGroups& groups) {
    count += groups.MESPARAM_CountStateIndexes(value);
  });
  return count;
}

void MESPARAM_COMPLEX_RemoveUnselected(TGClass_MeasurementDataType& root) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members()) member->MESPARAM_RemoveUnselected();
}

void MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(TGClass_MeasurementDataType& root, std::string_view oldDesc,
                                                     std::string_view newDesc) {
  ForEachMemberGroups(root, [oldDesc, newDesc](TGClass_MeasurementParameterGroups& groups) {
    groups.MESPARAM_ChangeDictionaryItemDescriptor(oldDesc, newDesc);
  });
}

// ---- Reserved names and checks ----

void MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_MeasurementDataType& root, TGClass_FieldDefs& destinationFields) {
  ForEachMemberGroups(root, [&destinationFields](TGClass_MeasurementParameterGroups& groups) {
    auto parameters = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    groups.MESPARAM_GetParameters(*parameters);
    parameters->GetFieldsWithReservedName(destinationFields);
  });
}

void MESPARAM_COMPLEX_BuildFieldListWithReservedName(TGClass_MeasurementDataType& root, TStringList& list) {
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  MESPARAM_COMPLEX_GetFieldsWithReservedName(root, *fields);
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    list.Add(fields->GetFieldLongName(i) + " :   " + fields->GetFieldName(i));
}

std::string MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage(TGClass_MeasurementDataType& root) {
  TStringList lines;
  MESPARAM_COMPLEX_BuildFieldListWithReservedName(root, lines);
  if (lines.Empty()) return {};
  std::string message = GetResourceText(kMsgReservedFieldNames) + ":\r\n\r\n";
  for (const std::string& line : lines) message += line + "\r\n";
  return message;
}

void COMPLEX_CheckBasicDataTypeDefs(TGClass_MeasurementDataType& root) {
  for (TGClass_MeasurementDataType* member : root.COMPLEX_Members()) {
    if (const TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*member)) {
      for (std::int32_t i = 0; i < groups->GroupCount(); ++i) {
        const TGClass_MeasurementParameterGroup* group = groups->Group(i);
        for (std::int32_t j = 0; group != nullptr && j < groups->GroupCount(); ++j) {
          if (j != i && groups->Group(j) != nullptr && SameTextAscii(groups->Group(j)->Descriptor(), group->Descriptor()))
            throw EVarnikError::CreateResFmt(kMsgGroupRepeated, {group->Descriptor(), group->GetDisplayNameCLDefault()});
        }
      }
    }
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

// ---- Relation rows ----

void COMPLEX_BuildRelations(TGClass_MeasurementDataType& root, sql::TVDO_DF_ExecuteCommand& executeCommand,
                            std::int32_t startID) {
  TRelationWriter writer(executeCommand, startID, root.Descriptor());
  writer.DataType(root, 0, 1, relRoot);
}

}  // namespace varnik
