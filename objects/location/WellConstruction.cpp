// The well construction of an object: its investigation points kept in step with the elements,
// copying a construction from another object, and copying and deleting well-design versions.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kVersionRegisterType = 26;
constexpr std::array<std::int32_t, 6> kVersionedTableTypes = {27, 28, 29, 30, 31, 32};
constexpr std::array<std::int32_t, 7> kCurrentConstructionTypes = {3, 4, 5, 6, 7, 8, 15};
constexpr std::string_view kSep3ObjectType = "ABDBSEP3";

constexpr std::array<std::string_view, 11> kWellObjectTypes = {
    "SSGKRZV1", "SSGSTDV1", "SSGBENV1", "SSGD4022", "SSGALTLA", "SSGALTLB",
    "SSGROHST", "SSGHYDRB", "WWKBRUNN", "NUED4022", kSep3ObjectType};

bool IsWellObjectType(std::string_view AType) {
  return std::any_of(kWellObjectTypes.begin(), kWellObjectTypes.end(),
                     [&](std::string_view listed) { return SameTextAscii(listed, AType); });
}

struct TRecodedField {
  std::int32_t TableType;
  std::string_view Field;
  std::string_view Dictionary;
};
constexpr std::array<TRecodedField, 3> kSep3RecodedFields = {
    {{4, "BLVERF", "S3ASBBV"}, {4, "BLWERK", "S3ASBBW"}, {6, "ELMAT", "S3ASBRM"}}};

// The investigation points of the elements table, with the field positions both passes use.
struct TPointTables {
  TGClass_Table* Elements;
  TGClass_Table* Points;
  std::int32_t ElementCode, ElementInvid, ElementBegin, ElementEnd, ElementVersion;
  std::int32_t PointInvid, PointBegin, PointEnd, PointVersion;
  bool Versioned;

  // A versioned table holds the points of every saved version under the same INVIDs; a point
  // belongs to the element of its own version.
  std::int32_t FindPoint(const TGClass_Record& AElement) const {
    const std::string_view invid = AElement.GetValueView(ElementInvid);
    for (std::int32_t i = 0; i < Points->RecordCount(); ++i) {
      const TGClass_Record* point = Points->FindRecord(i);
      if (point->GetValueView(PointInvid) != invid) continue;
      if (Versioned && point->GetValueView(PointVersion) != AElement.GetValueView(ElementVersion)) continue;
      return i;
    }
    return -1;
  }

  bool PointHasElement(const TGClass_Record& APoint) const {
    const std::string_view invid = APoint.GetValueView(PointInvid);
    for (std::int32_t i = 0; i < Elements->RecordCount(); ++i) {
      const TGClass_Record* element = Elements->FindRecord(i);
      if (element->GetValueView(ElementInvid) != invid) continue;
      if (Versioned && element->GetValueView(ElementVersion) != APoint.GetValueView(PointVersion)) continue;
      return true;
    }
    return false;
  }
};

bool TakeDepth(TGClass_Record& APoint, std::int32_t APointField, const TGClass_Record& AElement,
               std::int32_t AElementField) {
  if (APointField < 0 || AElementField < 0) return false;
  const std::string depth = AElement.GetValue(AElementField);
  if (APoint.GetValueView(APointField) == depth) return false;
  APoint.SetValue(APointField, depth);
  APoint.SetRecordState(trst_update);
  return true;
}

// The version register with its "INTV" and "INTCNT" positions; "INTV" stands at the same
// place in every versioned table as well. Null table when either field is missing.
struct TVersionRegister {
  TGClass_Table* Table = nullptr;
  std::int32_t Version = -1;
  std::int32_t Position = -1;
};

TVersionRegister FindVersionRegister(const TGClass_VarnikObject& AObject) {
  TVersionRegister found;
  TGClass_Table* table = AObject.TABLES_FindTableByType(kVersionRegisterType);
  if (table == nullptr) return found;
  found.Version = table->FindFieldIndex("INTV");
  found.Position = table->FindFieldIndex("INTCNT");
  if (found.Version >= 0 && found.Position >= 0) found.Table = table;
  return found;
}

// Record by record: from a SEP3 source the code's long text, into a SEP3 object the code of
// that long text.
void RecodeSep3Fields(const TGClass_Table& ASource, TGClass_Table& ADestination, bool AFromSep3) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return;
  for (const TRecodedField& recoded : kSep3RecodedFields) {
    if (recoded.TableType != ADestination.GetTableStructure()->GetDescription()->Tab_Type()) continue;
    const std::int32_t sourceField = ASource.FindFieldIndex(recoded.Field);
    const std::int32_t destinationField = ADestination.FindFieldIndex(recoded.Field);
    const TGClass_Dictionary* dictionary = registration->GetDictionaryByDescriptor(recoded.Dictionary);
    if (sourceField < 0 || destinationField < 0 || dictionary == nullptr) continue;
    for (std::int32_t i = 0; i < ADestination.RecordCount(); ++i) {
      const std::string value = ASource.FindRecord(i)->GetValue(sourceField);
      if (value.empty()) continue;
      const std::string recodedValue = AFromSep3 ? dictionary->SEARCH_DefaultLong(value, false)
                                                 : dictionary->SEARCH_CodeStringByDefaultLong(value, false);
      // A value its dictionary does not know stays as it is rather than being lost.
      if (!recodedValue.empty()) ADestination.FindRecord(i)->SetValue(destinationField, recodedValue);
    }
  }
}

}  // namespace

bool TGClass_VarnikObject::WELL_HasDesignTables(bool AIgnoreUnvisible) const {
  for (const std::int32_t type : {3, 26, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30})
    if (TABLES_HasDataStructure(type, AIgnoreUnvisible)) return true;
  return false;
}

bool TGClass_VarnikObject::WELL_HasData(bool& HasLockedINV) const {
  HasLockedINV = false;
  bool hasData = false;
  for (const std::int32_t type : {4, 15, 5, 6, 7, 3}) {
    const TGClass_Table* table = TABLES_FindTableByType(type);
    if (table != nullptr && table->RecordCount() > 0) hasData = true;
  }
  if (!hasData) return false;
  if (const TGClass_Table* elements = TABLES_FindTableByType(6))
    for (std::int32_t i = 0; i < elements->RecordCount(); ++i)
      if (elements->FindRecord(i)->RecordLockType == rlockt_HasMeasurements) HasLockedINV = true;
  return true;
}

bool TGClass_VarnikObject::WELL_CheckINVIDs(std::string_view ARTDesc, std::string_view /*AThePrjID*/) {
  TGClass_Table* elements = TABLES_FindTable(ARTDesc);
  if (elements == nullptr) return false;
  const std::int32_t elementType = elements->GetTableStructure()->GetDescription()->Tab_Type();
  if (elementType != 6 && elementType != 29) return false;
  const std::int32_t pointType = elementType == 6 ? 8 : 31;

  TGClass_Table* points = TABLES_FindTableByType(pointType);
  if (points == nullptr) {
    TABLES_CreateSpezialTables(pointType);
    points = TABLES_FindTableByType(pointType);
    if (points == nullptr) return false;
  }
  const TPointTables t{elements,
                       points,
                       elements->FindFieldIndex("ELCODE"),
                       elements->FindFieldIndex("INVID"),
                       elements->FindFieldIndex("ELBEG"),
                       elements->FindFieldIndex("ELEND"),
                       elements->FindFieldIndex("INTV"),
                       points->FindFieldIndex("INVID"),
                       points->FindFieldIndex("INVZBEG"),
                       points->FindFieldIndex("INVZEND"),
                       points->FindFieldIndex("INTV"),
                       pointType == 31};
  if (t.ElementInvid < 0 || t.PointInvid < 0) return false;
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const std::string dictionary =
      t.ElementCode >= 0 ? elements->GetFieldDefs()->FieldDef(t.ElementCode)->Field_Dic() : std::string();
  auto isMeasuringPoint = [&](const TGClass_Record& AElement) {
    return t.ElementCode >= 0 && registration != nullptr &&
           registration->CODEIsMeasurementPointCode(AElement.GetValue(t.ElementCode), dictionary);
  };

  bool changed = false;
  for (std::int32_t i = 0; i < elements->RecordCount(); ++i) {
    TGClass_Record* element = elements->FindRecord(i);
    if (isMeasuringPoint(*element) || element->GetValueEmpty(t.ElementInvid)) continue;
    const std::int32_t point = t.FindPoint(*element);
    if (point >= 0) points->GetTableData()->DeleteRecord(point);
    element->SetValue(t.ElementInvid, "");
    element->SetRecordState(trst_update);
    changed = true;
  }

  for (std::int32_t i = 0; i < elements->RecordCount(); ++i) {
    TGClass_Record* element = elements->FindRecord(i);
    if (!isMeasuringPoint(*element)) continue;
    if (element->GetValueEmpty(t.ElementInvid)) {
      element->SetValue(t.ElementInvid, TABLES_GetNewInvID(*elements, t.ElementInvid));
      element->SetRecordState(trst_update);
      changed = true;
    }
    std::int32_t pointIndex = t.FindPoint(*element);
    if (pointIndex < 0) {
      TGClass_TableData* data = points->GetTableData();
      TGClass_Record* point = data->AppendRecord(data->RecordIDs_GetFreeRecordID(), true);
      point->SetRecordState(trst_update);
      point->SetValue(t.PointInvid, element->GetValue(t.ElementInvid));
      if (t.Versioned && t.PointVersion >= 0 && t.ElementVersion >= 0)
        point->SetValue(t.PointVersion, element->GetValue(t.ElementVersion));
      pointIndex = points->RecordCount() - 1;
      changed = true;
    }
    TGClass_Record* point = points->FindRecord(pointIndex);
    if (TakeDepth(*point, t.PointBegin, *element, t.ElementBegin)) changed = true;
    if (TakeDepth(*point, t.PointEnd, *element, t.ElementEnd)) changed = true;
  }

  for (std::int32_t i = points->RecordCount() - 1; i >= 0; --i) {
    if (t.PointHasElement(*points->FindRecord(i))) continue;
    points->GetTableData()->DeleteRecord(i);
    changed = true;
  }
  return changed;
}

bool TGClass_VarnikObject::WELL_CanAssignData(std::string_view ASourceObjectType) const {
  const std::string own = ObjectDescriptor();
  return SameTextAscii(own, ASourceObjectType) || (IsWellObjectType(own) && IsWellObjectType(ASourceObjectType));
}

void TGClass_VarnikObject::WELL_AssignData(const TGClass_VarnikObject& SourceObject) {
  const bool sourceIsSep3 = SameTextAscii(SourceObject.ObjectDescriptor(), kSep3ObjectType);
  const bool recode = sourceIsSep3 != SameTextAscii(ObjectDescriptor(), kSep3ObjectType);
  for (const std::int32_t type : kCurrentConstructionTypes) {
    if (TGClass_Table* own = TABLES_FindTableByType(type)) own->ClearRecords();
    const TGClass_Table* source = SourceObject.TABLES_FindTableByType(type);
    const std::string destinationDesc = TABLES_FindDataStructureDesc(type, false);
    if (source == nullptr || destinationDesc.empty()) continue;
    TABLES_AssignDataByFieldName(SourceObject, source->TableDescriptor(), destinationDesc, nullptr);
    TGClass_Table* destination = TABLES_FindTable(destinationDesc);
    if (destination == nullptr) continue;
    for (std::int32_t i = 0; i < destination->RecordCount(); ++i)
      destination->Edit_AfterRecordDuplicate(*destination->FindRecord(i));
    if (recode && destination->RecordCount() == source->RecordCount())
      RecodeSep3Fields(*source, *destination, sourceIsSep3);
  }
  INVID_ChangeASBINVID(ProjectID(), static_cast<std::int32_t>(ObjectID()));
  TTABS_CreateTempTableSet(CatT_Piezometer);
}

bool TGClass_VarnikObject::WELL_CheckFilters(const TGClass_VarnikObject& ImportObject) const {
  const TGClass_Table* own = TABLES_FindTableByType(8);
  if (own == nullptr || own->RecordCount() == 0) return true;
  TStringList imported;
  if (const TGClass_Table* points = ImportObject.TABLES_FindTableByType(8)) {
    const std::int32_t field = points->FindFieldIndex("INVID");
    for (std::int32_t i = 0; i < points->RecordCount(); ++i) imported.Add(points->FindRecord(i)->GetValue(field));
  }
  INVID_ListChangeObject(imported, ProjectID(), static_cast<std::int32_t>(ObjectID()));
  const std::int32_t field = own->FindFieldIndex("INVID");
  for (std::int32_t i = 0; i < own->RecordCount(); ++i)
    if (imported.IndexOf(own->FindRecord(i)->GetValueView(field)) < 0) return false;
  return true;
}

std::int32_t TGClass_VarnikObject::WELL_CopyVersion(std::int32_t ACurrentVersion) {
  const TVersionRegister found = FindVersionRegister(*this);
  if (found.Table == nullptr) return -1;
  TGClass_Table* versions = found.Table;
  const std::int32_t versionField = found.Version;
  const std::int32_t positionField = found.Position;
  const TGClass_Record* source = nullptr;
  for (std::int32_t i = 0; i < versions->RecordCount() && source == nullptr; ++i)
    if (versions->FindRecord(i)->GetValueInt(versionField) == ACurrentVersion) source = versions->FindRecord(i);
  if (source == nullptr) return -1;

  const std::int32_t newVersion = CATTABS_GetNewVersionNumber(CatT_SaveWellDesign);
  const std::string newVersionText = std::to_string(newVersion);
  auto appendCopy = [&](TGClass_Table& ATable, const TGClass_Record& ARecord) {
    const std::int32_t freeID = ATable.GetTableData()->RecordIDs_GetFreeRecordID();
    TGClass_Record* copy = ATable.AddRecord(&ARecord);
    copy->RecordID = freeID;
    copy->SetRecordState(trst_update);
    copy->SetValue(versionField, newVersionText);
    return copy;
  };
  TGClass_Record* registered = appendCopy(*versions, *source);
  registered->SetValue(positionField, std::to_string(versions->RecordCount() - 1));
  versions->Edit_AfterRecordDuplicate(*registered);
  versions->GetTableData()->WasUpdateC = true;

  for (const std::int32_t type : kVersionedTableTypes) {
    TGClass_Table* table = TABLES_FindTableByType(type);
    if (table == nullptr) continue;
    const std::int32_t existing = table->RecordCount();
    for (std::int32_t i = 0; i < existing; ++i) {
      const TGClass_Record* record = table->FindRecord(i);
      if (record->GetValueInt(versionField) != ACurrentVersion) continue;
      table->Edit_AfterRecordDuplicate(*appendCopy(*table, *record));
    }
    table->GetTableData()->WasUpdateC = true;
  }
  return newVersion;
}

std::int32_t TGClass_VarnikObject::WELL_DeleteVersion(std::int32_t AIntV) {
  const TVersionRegister found = FindVersionRegister(*this);
  if (found.Table == nullptr) return -1;
  TGClass_Table* versions = found.Table;
  const std::int32_t versionField = found.Version;
  const std::int32_t positionField = found.Position;
  // Positions are numbers whatever the field's type says: "10" follows "9".
  versions->SortBySingleField(positionField, 'N');
  std::int32_t position = -1;
  for (std::int32_t i = 0; i < versions->RecordCount() && position < 0; ++i)
    if (versions->FindRecord(i)->GetValueInt(versionField) == AIntV) position = i;
  if (position <= 0) return 0;

  const std::int32_t previous = versions->FindRecord(position - 1)->GetValueInt(versionField);
  versions->GetTableData()->DeleteRecord(position);
  for (const std::int32_t type : kVersionedTableTypes) {
    TGClass_Table* table = TABLES_FindTableByType(type);
    if (table == nullptr) continue;
    TGClass_TableData* data = table->GetTableData();
    for (std::int32_t i = data->RecordCount() - 1; i >= 0; --i)
      if (data->Record(i)->GetValueInt(versionField) == AIntV) data->DeleteRecord(i);
    data->WasUpdateC = true;
  }
  for (std::int32_t i = position; i < versions->RecordCount(); ++i) {
    TGClass_Record* record = versions->FindRecord(i);
    record->SetValue(positionField, std::to_string(i));
    record->SetRecordState(trst_update);
  }
  versions->GetTableData()->WasUpdateC = true;
  return previous;
}

}  // namespace varnik
