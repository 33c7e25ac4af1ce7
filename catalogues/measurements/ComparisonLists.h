// Comparison lists of a measurement data type: limit or reference values per parameter, lists
// of them in ordered groups, and the conversion of a record value into a list value's unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class IVarnikRecord;
class TCollectionOptions;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_Record;
class TGClass_Table;
class TStringList;

// Class ID 833: one parameter's value in one list. Items 1 Field_Unused (the field definition
// of older files), 2 Value, 6 Decimals, 7 FieldName, 8 FieldUnitSymbol.
class TGClass_CompListField : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldUnusedIdent = 1, ValueIdent = 2, DecimalsIdent = 6, FieldNameIdent = 7, FieldUnitSymbolIdent = 8 };

  TGClass_FieldDef* GetField_Unused() const;
  double Value() const { return GetPVReal(ValueIdent); }
  void SetValue(double value) { SetPVReal(ValueIdent, value); }
  std::int32_t Decimals() const { return GetPVInt32(DecimalsIdent); }
  void SetDecimals(std::int32_t value) { SetPVInt32(DecimalsIdent, value); }
  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
  std::string FieldUnitSymbol() const { return GetPVString(FieldUnitSymbolIdent); }
  void SetFieldUnitSymbol(std::string_view value) { SetPVString(FieldUnitSymbolIdent, value); }
  // The parameter's long name, asked of the owning data type; empty without one.
  std::string GetFieldLong() const;

  // A grid row: 0 FieldLong, 1 FieldName, 2 Value, 3 FieldUnitSymbol, 5 Decimals.
  void CollectionItemToRecord(IVarnikRecord* record) const override;
  // Column 0 is display only and is not read back.
  void CollectionItemFromRecord(const IVarnikRecord* record) override;

  void InitProperties() override;
  void AfterInitProperties() override;
};

// Class ID 834: the values of one list.
class TGClass_CompListFields : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_CompListField* Field(std::int32_t index) const;
  TGClass_CompListField* AddField(std::string_view fieldName, double value, std::string_view unitSymbol);
  // The first value of that field name (exact comparison), or null.
  TGClass_CompListField* FIELD_Get(std::string_view fieldName) const;
  // Appends every field name; fields[i] belongs to the appended line i.
  void FIELD_GetNameList(TStringList& list, std::vector<TGClass_CompListField*>& fields) const;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 835: one list. Items 1 ListName, 2 Short, 3 Stand, 4 CompListFields, 6 Options.
class TGClass_CompList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ListNameIdent = 1, ShortIdent, StandIdent, CompListFieldsIdent, OptionsIdent = 6 };

  std::string ListName() const { return GetPVString(ListNameIdent); }
  void SetListName(std::string_view value) { SetPVString(ListNameIdent, value); }
  std::string Short() const { return GetPVString(ShortIdent); }
  void SetShort(std::string_view value) { SetPVString(ShortIdent, value); }
  std::string Stand() const { return GetPVString(StandIdent); }
  void SetStand(std::string_view value) { SetPVString(StandIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  TGClass_CompListFields* GetCompListFields() const;
  TGClass_CompListField* FIELD_Get(std::string_view fieldName) const { return GetCompListFields()->FIELD_Get(fieldName); }
  bool HasField(std::string_view fieldName) const { return FIELD_Get(fieldName) != nullptr; }

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 6954 when unnamed
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  bool CollectionCompareItemID(std::string& id) const override;
  bool GetDisplayCompareFrame() const override;
};

// Class ID 836: the lists of one group, in order.
class TGClass_CompLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_CompList* List(std::int32_t index) const;
  TGClass_CompList* AddList(std::string_view listName);
  // The first list of that name (exact comparison), or null.
  TGClass_CompList* COMPLIST_Get(std::string_view listName) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 6302
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 837: one group of lists. Items 1 GroupName, 2 Short, 3 CompLists, 5 Options.
class TGClass_CompListGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GroupNameIdent = 1, ShortIdent, CompListsIdent, OptionsIdent = 5 };

  std::string GroupName() const { return GetPVString(GroupNameIdent); }
  void SetGroupName(std::string_view value) { SetPVString(GroupNameIdent, value); }
  std::string Short() const { return GetPVString(ShortIdent); }
  void SetShort(std::string_view value) { SetPVString(ShortIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  TGClass_CompLists* GetCompLists() const;
  TGClass_CompList* COMPLIST_Get(std::string_view listName) const { return GetCompLists()->COMPLIST_Get(listName); }
  // Appends every list name.
  void COMPLIST_GetListNames(TStringList& list) const;
  // The record value in the unit of the list value: true when the units are the same or
  // convert; false leaves recordCompareValue unchanged.
  static bool LISTCOMPARE_TryGetRecordCompareValue(double recordValue, const TGClass_FieldDef& recordFieldDef,
                                                   const TGClass_CompListField& compListField,
                                                   double& recordCompareValue);

  void InitProperties() override;
  std::string GetDescriptor() const override { return GroupName(); }
  std::string GetUserClassName() const override;  // message 6955 when unnamed
  void SetUserClassName(const std::string& value) override { SetGroupName(value); }
  TG_Varnik* NamedCollectionItems() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  bool CollectionCompareItemID(std::string& id) const override;
};

// The class of a record against a group's lists (least to most severe): the Short (else the
// ListName) of the first list whose limits every positive value keeps, ">" and the last list's
// name when even that one is exceeded, "" when no value meets a list, "Unit Error" when a unit
// does not convert. AFieldDefs are the record's field definitions.
std::string LISTCOMPARE_ClassificateRecord(const TGClass_FieldDefs& AFieldDefs,
                                           const TGClass_CompListGroup& ACompListGroup,
                                           const TGClass_Record& ARecord);

// The field test: false for an empty value, a unit that does not convert, a limit not above 0
// or a value not above the limit. Otherwise CompareResult gets the field's name and long name,
// the limit, its unit, the converted value, value / limit (4 decimals) and the exceedance in
// percent (2 decimals), halves to even, and RecordID AFieldIndex.
bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup& ACompListGroup, const TGClass_Record& ARecord,
                                const TGClass_FieldDef& AField, std::int32_t AFieldIndex,
                                const TGClass_CompListField& CompListField, TGClass_Record& CompareResult);
bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup& ACompListGroup, const TGClass_Record& ARecord,
                                const TGClass_FieldDef& AField, std::int32_t AFieldIndex,
                                const TGClass_CompListField& CompListField);

// For each name of ACalculateFields with a comparison field in ACompList and a field in
// ARecordFieldDefs, an exceedance found by the field test is appended to ATable's records.
void LISTCOMPARE_CalculateRecord(TGClass_Table& ATable, const TGClass_CompListGroup& ACompListGroup,
                                 const TGClass_CompList& ACompList, const TGClass_Record& ARecord,
                                 const TGClass_FieldDefs& ARecordFieldDefs, const TStringList& ACalculateFields);

// Class ID 838: the comparison-list groups of a data type (its CompareLists).
class TGClass_CompListGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_CompListGroup* Group(std::int32_t index) const;
  TGClass_CompListGroup* AddGroup(std::string_view groupName);
  // The first group of that name (exact comparison), or null.
  TGClass_CompListGroup* GROUP_Get(std::string_view groupName) const;
  // list and groups are cleared, then hold every group name with its group.
  void GROUPS_GetList(TStringList& list, std::vector<TGClass_CompListGroup*>& groups) const;
  // list is cleared, then holds "group: list" for every list in group and list order.
  void LISTS_GetAll(TStringList& list) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5663
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

}  // namespace varnik
