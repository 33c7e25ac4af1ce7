// Measuring points of an object: display names of its filters and samples, and the locks of
// records whose INVID already has measurements or documents.
#include <string>
#include <string_view>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

constexpr std::int32_t kWellElementTableType = 6;
constexpr std::int32_t kSampleTableType = 9;
constexpr std::int32_t kSampleINVIDField = 2;

// A missing description, one of another class and one without data types all count as no
// measurements. OBJECT_MarkLockedINV then skips the query and works with an empty list.
bool HasMeasurementDataTypes(const TGClass_Database& ADatabase) {
  const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(ADatabase.MeasurementDescription.get());
  return description != nullptr && description->GetDataTypes() != nullptr && description->GetDataTypes()->Count() > 0;
}

void MarkTable(TGClass_Table* ATable, std::int32_t AFieldIndex, const TStringList& AMeasurements,
               const TStringList& ADocuments) {
  // The callers pass on what their lookups return, so a table that was not found or a negative
  // field index means there is nothing to mark.
  if (ATable == nullptr || AFieldIndex < 0) return;
  for (std::int32_t index = 0; index < ATable->RecordCount(); ++index) {
    TGClass_Record* record = ATable->GetRecord(index);
    // The lock is set on each record, also to rlockt_None, so marking again clears a lock whose
    // measurements or documents are gone.
    record->RecordLockType =
        TGClass_DBData_Object::MPN_LockOf(record->GetValue(AFieldIndex), AMeasurements, ADocuments);
  }
}

}  // namespace

std::string TGClass_DBData_Object::MPN_PointName(std::string_view AINVNAME) {
  // Only the first character decides: "7" becomes "007" and "12" becomes "012", while "B3", an
  // empty name and names of three or more characters stay as they are.
  const bool digitFirst = !AINVNAME.empty() && AINVNAME.front() >= '0' && AINVNAME.front() <= '9';
  return digitFirst ? PadLeftChar(AINVNAME, U'0', 3) : std::string(AINVNAME);
}

std::string TGClass_DBData_Object::MPN_DepthText(std::string_view ABasicValue, const TGClass_FieldDef* ADepthField,
                                                 std::string_view AUnitSystem, std::int32_t ADecimals) {
  double value = TextToFloatNaN(ABasicValue);
  // NaN is the one value that differs from itself. Text that is not a number, such as an empty
  // depth, is shown trimmed instead of being converted.
  if (value != value) return Trim(ABasicValue);
  // Without a depth field the number stays in the basic unit, and only the decimals are applied.
  if (ADepthField != nullptr)
    value = ADepthField->UnitConvertFromBasic(value, TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem);
  // The text is formatted with the local decimal separator, so the same separator has to be given
  // when the zeros are trimmed. With two decimals 3.5 is first "3.50" and then "3.5".
  const std::string shown = FloatToStrFixedLocal(value, ADecimals);
  return Trim(TrimFractionZeros(shown, CurrentLocaleSettings().DecimalSeparator));
}

std::string TGClass_DBData_Object::MPN_NameLine(std::string_view AShortName, std::string_view AINVNAME,
                                                std::string_view ADepthFrom, std::string_view ADepthTo,
                                                std::string_view AUnitSymbol) {
  // Short name "N1", name "7", depths "1.5" and "3" and symbol "m" give "N1 : 007 (1.5 - 3m)". The
  // symbol stands once, directly after the lower depth, and may be empty.
  std::string line(AShortName);
  line.append(" : ").append(MPN_PointName(AINVNAME)).append(" (").append(ADepthFrom).append(" - ");
  return line.append(ADepthTo).append(AUnitSymbol).append(")");
}

TRecordLockType TGClass_DBData_Object::MPN_LockOf(std::string_view AValue, const TStringList& AMeasurementINVIDs,
                                                  const TStringList& ADocumentINVIDs) {
  // An empty INVID is never looked up, so records without one stay unlocked. Measurements are
  // tested before documents, and an INVID with both is reported as having measurements.
  if (AValue.empty()) return rlockt_None;
  if (AMeasurementINVIDs.IndexOf(AValue) >= 0) return rlockt_HasMeasurements;
  if (ADocumentINVIDs.IndexOf(AValue) >= 0) return rlockt_HasDocuments;
  return rlockt_None;
}

void TGClass_DBData_Object::OBJECT_MarkLockedINV(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                                 TPJO_LockInvMode ALockInvMode) {
  const std::string projectID = AVarnikObject.Params()->ProjectID();
  const auto objectID = static_cast<std::int32_t>(AVarnikObject.Params()->LocationID());
  TStringList measurements;
  TStringList documents;
  // Each list is filled only if the database has the matching data. A list left empty matches
  // nothing, so the marking below needs no case of its own for it.
  if (HasMeasurementDataTypes(ADatabase)) ADatabase.INFO_ObjectDetailsINVIDs(projectID, objectID, measurements);
  if (ADatabase.HasDocumentTables) ADatabase.INFO_ObjectDetailsADCIDs(projectID, objectID, documents);

  TGClass_Table* elements = AVarnikObject.TABLES_FindTableByType(kWellElementTableType);
  // The null test is needed here because the field index is asked of the table itself. The sample
  // table has a fixed INVID field and can go to MarkTable unchecked.
  if (elements != nullptr) MarkTable(elements, elements->FindFieldIndex("INVID"), measurements, documents);
  MarkTable(AVarnikObject.TABLES_FindTableByType(kSampleTableType), kSampleINVIDField, measurements, documents);
  // The piezometer tables are marked in the runtime mode only; in other modes their records keep
  // the lock state they have.
  if (ALockInvMode != lim_OnRuntime) return;
  for (TGClass_Table* table : AVarnikObject.CATTABS_CategorieTables(CatT_Piezometer))
    MarkTable(table, table->FindFieldIndex("INVID"), measurements, documents);
}

}  // namespace varnik
