// INVIDs of a location object: the location INVID, the INVIDs of its filters and samples with
// their names and filters, the numbering of new ones, and the rewrites when the object moves.
#include <algorithm>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selection.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::string_view kINVIDField = "INVID";
// Three characters, like a real type, so that an INVID built with it keeps the running number in
// its place.
constexpr std::string_view kUnknownInvType = "???";
// These three numbers serve both as data source types and as table types: the same value is passed
// to TABLES_FindDataStructure and TABLES_FindTableByType.
constexpr std::int32_t kLocationSource = 1;
constexpr std::int32_t kFilterSource = 8;
constexpr std::int32_t kSampleSource = 9;
constexpr std::int32_t kLinkTableType = 12;

// INVID character positions counted from 0: location 6-9, type 10-12, running number 13-15.
constexpr int kLocationStart = 6;
// Six characters from here are type and running number together, the part that INVID_ChangeObject
// keeps.
constexpr int kTypeStart = 10;
constexpr int kNumberStart = 13;

// The location ID with leading zeros to 4 digits; an ID above 9999 keeps all its digits.
std::string LocationDigits(std::int64_t ALocationID) { return PadLeftChar(std::to_string(ALocationID), U'0', 4); }

std::string ValueOf(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::string_view AFieldName) {
  const std::int32_t index = ATable.FindFieldIndex(AFieldName);
  // A table without the field reads like one with an empty value, so callers need only test for
  // empty text.
  return index < 0 ? std::string() : ARecord.GetValue(index);
}

// "INVNAME (INVZBEG - INVZEND)" of a filter or sample record.
std::string PointName(const TGClass_Record& ARecord) {
  // For the name "P1" with the limits 2.5 and 4.5 this gives "P1 (2.5 - 4.5)".
  return ARecord.GetValue("INVNAME") + " (" + ARecord.GetValue("INVZBEG") + " - " + ARecord.GetValue("INVZEND") + ")";
}

// The filter of INVID_PrepareINVIDs: an empty list lets everything pass.
class TInvestigationKindFilter {
 public:
  TInvestigationKindFilter(std::string_view AKinds, bool AExclude) : FExclude(AExclude) {
    // Leaves the list empty, which makes the filter inactive; AExclude then has no effect either.
    if (AKinds.empty()) return;
    TStringList parts;
    SplitAtChar(AKinds, U',', parts, false, false);
    for (std::int32_t i = 0; i < parts.Count(); ++i) FKinds.push_back(parts[i]);
  }
  bool Active() const { return !FKinds.empty(); }
  bool Passes(std::string_view AValue) const {
    if (!Active()) return true;
    const bool found = std::find(FKinds.begin(), FKinds.end(), AValue) != FKinds.end();
    // With the list "A,B", "A" passes and "C" does not; with FExclude set it is the other way
    // round.
    return found != FExclude;
  }

 private:
  std::vector<std::string> FKinds;
  bool FExclude;
};

}  // namespace

// ---- Reading ----

std::string TGClass_VarnikObject::INVID_GetLocationInvType() const {
  const TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  // The fallback is a placeholder rather than empty text, because the type is a fixed part of the
  // location INVID.
  return structure != nullptr ? structure->GetDescription()->Tab_InvestigationType() : std::string(kUnknownInvType);
}

std::string TGClass_VarnikObject::INVID_GetTableInvType(std::int32_t ATableType) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(ATableType, false);
  // Unlike the location's type, a missing structure gives empty text here, so the caller can see
  // that there is none.
  return structure != nullptr ? structure->GetDescription()->Tab_InvestigationType() : std::string();
}

std::string TGClass_VarnikObject::INVID_GetLocationINVID() const {
  // Project, location, type and the running number 000, which stands for the location itself.
  // Project "123456", location 42 and type "XYZ" give "1234560042XYZ000".
  return ProjectID() + LocationDigits(ObjectID()) + INVID_GetLocationInvType() + "000";
}

// The position matters only for filters and samples; the location has a single INVID. Other source
// types, a missing table and a missing record all give empty text.
std::string TGClass_VarnikObject::INVID_GetINVIDByDataSourcePosition(std::int32_t ADataSourceType,
                                                                     std::int32_t APosition) const {
  if (ADataSourceType == kLocationSource) return INVID_GetLocationINVID();
  if (ADataSourceType != kFilterSource && ADataSourceType != kSampleSource) return {};
  const TGClass_Table* table = TABLES_FindTableByType(ADataSourceType);
  if (table == nullptr) return {};
  // Positions count from 1, records from 0: position 1 is record 0.
  const TGClass_Record* record = table->FindRecord(APosition - 1);
  return record != nullptr ? ValueOf(*table, *record, kINVIDField) : std::string();
}

std::string TGClass_VarnikObject::INVID_GetLongName(std::string_view AINVID) {
  // The object's long name is also the answer for an INVID that belongs to neither a filter nor a
  // sample.
  std::string name = GENDATA_GetLongName();
  if (AINVID == INVID_GetLocationINVID()) return name;
  TGClass_Record* record = nullptr;
  TGClass_TableStructure* structure = nullptr;
  if (WELL_FindFilterByInvID(AINVID, record, structure)) name = PointName(*record);
  // A sample of the same INVID names the point rather than the filter.
  if (SAMPLES_FindSampleByInvID(AINVID, record, structure)) name = PointName(*record);
  return name;
}

std::string TGClass_VarnikObject::INVID_GetLongNameByDataSourcePosition(std::int32_t ADataSourceType,
                                                                        std::int32_t APosition) {
  const std::string invid = INVID_GetINVIDByDataSourcePosition(ADataSourceType, APosition);
  // An empty INVID is stopped here, as INVID_GetLongName would answer it with the object's name,
  // as if the point existed.
  return invid.empty() ? std::string() : INVID_GetLongName(invid);
}

void TGClass_VarnikObject::INVID_GetInvIDList(std::uint8_t AWhatInvs, TStringList& AInvIDList) {
  // Name and INVID share one line, divided by a tab, with the INVID in square brackets.
  auto add = [&](const std::string& AINVID) { AInvIDList.Add(INVID_GetLongName(AINVID) + "\t[" + AINVID + "]"); };
  if (AWhatInvs == 1) {
    add(INVID_GetLocationINVID());
    return;
  }
  // 1 is the location, 2 the filters, 3 the samples; other values leave the list as it came.
  if (AWhatInvs != 2 && AWhatInvs != 3) return;
  const TGClass_Table* table = TABLES_FindTableByType(AWhatInvs == 2 ? kFilterSource : kSampleSource);
  if (table == nullptr) return;
  for (std::int32_t i = 0; i < table->RecordCount(); ++i) add(ValueOf(*table, *table->GetRecord(i), kINVIDField));
}

// Appends the INVIDs that pass the given limits, each limit being off when its argument is empty.
// Neither list is cleared, so several calls can collect into the same ones. If ARecords is given
// it grows in step with AINVIDList, so entries added here match by position when both start at
// equal length.
void TGClass_VarnikObject::INVID_PrepareINVIDs(std::int32_t AINVIDType, std::string_view AFrameINVID,
                                               std::string_view AINVArten, std::string_view AINVArtenField,
                                               bool AINVArtenExcl, std::string_view AOptionalSelection,
                                               TStringList& AINVIDList, std::vector<TGClass_Record*>* ARecords) {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(AINVIDType, false);
  if (structure == nullptr) return;
  const TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
  // This holds for the location as well: without a record in its table the object yields no INVID.
  if (table == nullptr || table->RecordCount() == 0) return;
  const TGClass_FieldDefs* fields = structure->GetFieldDefs();
  // Without a named field the kinds are compared with the first primary sign field of the table.
  const std::int32_t filterField =
      AINVArtenField.empty() ? fields->GetFirstPrimarySignField() : fields->FindFieldIndex(AINVArtenField);
  const TInvestigationKindFilter filter(AINVArten, AINVArtenExcl);
  auto append = [&](const std::string& AINVID, TGClass_Record* ARecord) {
    AINVIDList.Add(AINVID);
    if (ARecords != nullptr) ARecords->push_back(ARecord);
  };

  if (AINVIDType == kLocationSource) {
    const std::string location = INVID_GetLocationINVID();
    // A given frame INVID lets only that one INVID through.
    if (!AFrameINVID.empty() && AFrameINVID != location) return;
    // For the location the kinds count only together with a named field; the primary sign field is
    // not used as a substitute here. The value is read by name across the general-data tables.
    if (!AINVArten.empty() && !AINVArtenField.empty() && !filter.Passes(GENDATA_GetFieldContent(AINVArtenField)))
      return;
    // The location INVID is composed, not read from a record, so null keeps the two lists in step.
    append(location, nullptr);
    return;
  }
  if (AINVIDType != kFilterSource && AINVIDType != kSampleSource) return;
  const std::int32_t invidField = fields->FindFieldIndex(kINVIDField);
  for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
    TGClass_Record* record = table->GetRecord(i);
    const std::string invid = record->GetValue(invidField);
    // Records not yet numbered have no INVID to offer and are left out.
    if (invid.empty() || (!AFrameINVID.empty() && AFrameINVID != invid)) continue;
    // Testing Active() first avoids reading the filter field when no kinds were given.
    if (filter.Active() && !filter.Passes(record->GetValue(filterField))) continue;
    // The selection is tested last, so it is evaluated only for records that passed the simpler
    // tests.
    if (!AOptionalSelection.empty() && !RecordMatchesSelection(AOptionalSelection, record, fields)) continue;
    append(invid, record);
  }
}

void TGClass_VarnikObject::INVID_PrepareINVIDs(std::int32_t AINVIDType, TStringList& AINVIDList) {
  INVID_PrepareINVIDs(AINVIDType, {}, {}, {}, false, {}, AINVIDList);
}

// ---- Rewrites when the object moves ----

std::string TGClass_VarnikObject::INVID_ChangeObject(std::string_view AINVID, std::string_view ANewPRJID,
                                                     std::int32_t ANewLOCID) {
  // Only project and location are new; type and running number stay. "1234560042XYZ003" moved to
  // project "654321" and location 7 becomes "6543210007XYZ003".
  return std::string(ANewPRJID) + LocationDigits(ANewLOCID) + CharSubstr(AINVID, kTypeStart, 6);
}

std::string TGClass_VarnikObject::INVID_ChangeObject(std::string_view AINVID) const {
  // Uses the object's present IDs, so after a move it must be called once the new ones are set.
  return ProjectID() + LocationDigits(ObjectID()) + CharSubstr(AINVID, kTypeStart, 6);
}

void TGClass_VarnikObject::INVID_ListChangeObject(TStringList& AINVIDs, std::string_view ANewPRJID,
                                                  std::int32_t ANewLOCID) {
  for (std::int32_t i = 0; i < AINVIDs.Count(); ++i)
    AINVIDs.Put(i, INVID_ChangeObject(AINVIDs[i], ANewPRJID, ANewLOCID));
}

// Rebuilds the INVIDs in the tables of one type. Unlike INVID_ChangeObject it does not keep the
// type found in the old INVID but puts in ANewINVT or, if that is empty, the type from the table's
// own description.
void TGClass_VarnikObject::INVID_ChangeTableINVID(std::int32_t ASpezTab, std::string_view ANewPRJID,
                                                  std::string_view ANewINVT, std::int32_t ANewLOCID) {
  // -1 means that the location ID stays as it is.
  const std::int64_t location = ANewLOCID == -1 ? static_cast<std::int64_t>(ObjectID()) : ANewLOCID;
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(ASpezTab)) {
    TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (table == nullptr) continue;
    const std::int32_t invidField = table->FindFieldIndex(kINVIDField);
    // Tables of this type need not have an INVID field; those without one have nothing to rewrite.
    if (invidField < 0) continue;
    const std::string prefix =
        std::string(ANewPRJID) + LocationDigits(location) +
        (ANewINVT.empty() ? structure->GetDescription()->Tab_InvestigationType() : std::string(ANewINVT));
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      const std::string invid = record->GetValue(invidField);
      // An empty INVID stays empty; otherwise the record would get a prefix without a running
      // number.
      if (invid.empty()) continue;
      // The running number stays at its fixed place, also behind a longer location part.
      record->SetValue(invidField, prefix + CharSubstr(invid, kNumberStart, 3));
      // Set for each rewritten record, even if the new INVID equals the old one.
      record->SetRecordState(trst_update);
    }
  }
}

void TGClass_VarnikObject::INVID_ChangeASBINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID) {
  // Type 8 is the filter table. The empty type argument lets each table keep the investigation
  // type of its own description.
  for (const std::int32_t tableType : {6, 8, 29, 31}) INVID_ChangeTableINVID(tableType, ANewPRJID, {}, ANewLOCID);
}

void TGClass_VarnikObject::INVID_ChangePRBINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID) {
  INVID_ChangeTableINVID(kSampleSource, ANewPRJID, {}, ANewLOCID);
  // The class data of the ground description holds sample INVIDs of its own, so they have to
  // change along with the sample table or they would point to samples that no longer exist under
  // that INVID.
  if (TG_Varnik* groundDescription = TABLES_FindTableClassData(kUGL_ObjectGroundDescriptionClassID))
    groundDescription->GObjectClassData_ChangeSampleINVIDs(ANewPRJID, ANewLOCID);
}

// Moves the object to another project and, unless ANewLOCID is -1, to another location ID. Links
// are not rewritten here; INVID_ChangeLinks does that in a call of its own.
void TGClass_VarnikObject::INVID_ChangeINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID) {
  TGClass_VarnikObjectParams* params = Params();
  params->SetProjectID(ANewPRJID);
  if (ANewLOCID != -1) params->SetLocationID(static_cast<std::uint32_t>(ANewLOCID));
  // Comes after the two IDs, because the location INVID is composed from the object's current
  // project and location.
  params->SetINVID(INVID_GetLocationINVID());
  INVID_ChangeASBINVID(ANewPRJID, ANewLOCID);
  INVID_ChangePRBINVID(ANewPRJID, ANewLOCID);
}

void TGClass_VarnikObject::INVID_ChangeLinks(std::string_view ANewPrjID, std::int16_t ANewLocID) {
  // Position 2 is an INVID of this object, position 3 one of the linked object: only its
  // project part changes. States stay: the caller stores the object as a whole.
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kLinkTableType)) {
    TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (table == nullptr) continue;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* record = table->GetRecord(i);
      const std::string own = record->GetValue(2);
      // The object's own INVID gets both the new project and the new location; type and number
      // stay.
      if (!own.empty()) record->SetValue(2, INVID_ChangeObject(own, ANewPrjID, ANewLocID));
      const std::string linked = record->GetValue(3);
      // The ten characters from position 6 are location, type and running number of the linked
      // object. With the new project "654321", "1234560099XYZ001" becomes "6543210099XYZ001".
      if (!linked.empty()) record->SetValue(3, std::string(ANewPrjID) + CharSubstr(linked, kLocationStart, 10));
    }
  }
}

}  // namespace varnik
