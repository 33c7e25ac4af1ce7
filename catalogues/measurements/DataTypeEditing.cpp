// What the measurement editor and the import ask of a data type for one record: the frozen and
// identifying grid columns, the dictionary-bound INVID field, default values, the sample time
// stamp and the "[MESDEFAULTS]" text the editor options keep.
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/TableInterfaces.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Record field indexes of the head fields (stored layout).
constexpr std::int32_t kINVIDIndex = 0;
constexpr std::int32_t kSMPNAMEIndex = 3;
constexpr std::int32_t kSMPDATEIndex = 4;
constexpr std::int32_t kSMPTIMEIndex = 5;
// Parameter lines of the default-record text stop here, as the editor's text always did.
constexpr std::int32_t kLastDefaultTextIndex = 1000;

// Gives null for a null object as well as for one that is no record; the EDIT_ methods taking a
// record then return without doing anything.
IVarnikRecord* AsRecord(TG_Object* object) { return dynamic_cast<IVarnikRecord*>(object); }

// One part of a fixed-position time text; a part that is no number or out of its range counts 0.
int TimePart(std::string_view text, int start, int length, int limit) {
  // The limit itself is allowed: for hours, "23" gives 23 while "24" and "x1" give 0. One bad part
  // does not spoil the others.
  const std::string part = CharSubstr(text, start, length);
  if (!IsIntegerText(part)) return 0;
  const int value = TextToIntOrZero(part);
  return value >= 0 && value <= limit ? value : 0;
}

// "HH:NN:SS:ZZZ" at fixed positions; missing or invalid parts count 0.
double FixedTimeText(std::string_view text) {
  // "14:05:09:250" is read at offsets 0, 3, 6 and 9. The parts are already within range when they
  // are encoded, and time starts at 0, so empty text means midnight.
  double time = 0;
  TryEncodeTime(TimePart(text, 0, 2, 23), TimePart(text, 3, 2, 59), TimePart(text, 6, 2, 59),
                TimePart(text, 9, 3, 999), time);
  return time;
}

}  // namespace

// ---- Grid columns ----

std::int32_t TGClass_MeasurementDataType::EDIT_GetFixedCol() const {
  // The time test looks at bit 10 alone: a data type without date but with time answers 5.
  if (Option_UseTimpStamp()) return kSMPDATEIndex;
  // The tests run from the rightmost head column to the left, and the first hit wins: name, date
  // and time together answer 5, name and date 4, name alone 3. Changing the order would move the
  // frozen edge. EDIT_PrepareINVIDField reads -1 as no such column.
  if (Option_WithTime()) return kSMPTIMEIndex;
  if (Option_WithDateTime()) return kSMPDATEIndex;
  if (Option_WithName()) return kSMPNAMEIndex;
  return -1;
}

void TGClass_MeasurementDataType::EDIT_CheckAddIdentFields(TGClass_IDList& GridIDs, bool ShowINVID) const {
  // Each insert goes to the front, so the columns are added from right to left. With name, date,
  // time and INVID all shown the list grows 5; 4, 5; 3, 4, 5; 0, 3, 4, 5. With a combined time
  // stamp the date column stands for both and SMPTIME is left out.
  if (Option_WithDateTime()) {
    if (Option_WithTime() && !Option_UseTimpStamp()) GridIDs.AtInsertID(0, kSMPTIMEIndex);
    GridIDs.AtInsertID(0, kSMPDATEIndex);
  }
  if (Option_WithName() && !INFO_IsGeotechnical()) GridIDs.AtInsertID(0, kSMPNAMEIndex);
  if (ShowINVID) GridIDs.AtInsertID(0, kINVIDIndex);
}

// Chooses columns by field name instead of the fixed head indexes, and appends each one's position
// in the given structure. For INVID, SMPID, SMPNAME, SMPDATE, NO3 and a non-geotechnical data type
// with name but no date, it adds 2 and 4.
void TGClass_MeasurementDataType::EDIT_PrepareSubDataTypeFields(const TGClass_TableStructure& TableStructure,
                                                                TGClass_IDList& GridIDs) const {
  const TGClass_FieldDefs* defs = TableStructure.GetFieldDefs();
  if (defs == nullptr) return;
  const bool withName = Option_WithName() && !INFO_IsGeotechnical();
  auto shown = [&](std::string_view name) {
    // Key and link fields are hidden whatever the options say. The comparison ignores ASCII case,
    // and a name not listed in this helper counts as a parameter and is shown.
    for (const std::string_view key : {"INVID", "INVTYPE", "SMPID", "PARSMPID", "VARNIKGUID"})
      if (SameTextAscii(name, key)) return false;
    if (SameTextAscii(name, "SMPNAME")) return withName;
    if (SameTextAscii(name, "SMPDATE")) return Option_WithDateTime();
    if (SameTextAscii(name, "SMPTIME")) return Option_WithDateTime() && Option_WithTime();
    return true;
  };
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
    if (const TGClass_FieldDef* def = defs->FieldDef(i); def != nullptr && shown(def->Field_Name()))
      GridIDs.AddID(static_cast<std::uint32_t>(i));
}

void TGClass_MeasurementDataType::EDIT_PrepareINVIDField(TGClass_TableStructure& TableStructure,
                                                         std::string_view DictionaryDesc,
                                                         bool ReadOnlyINVID) const {
  TGClass_FieldDefs* defs = TableStructure.GetFieldDefs();
  TGClass_FieldDef* invid = defs != nullptr ? defs->FindFieldDef("INVID") : nullptr;
  if (invid == nullptr) return;
  // The descriptor is set even if no dictionary is found under it; the field then keeps its long
  // name and gets the drop-down settings below.
  invid->SetField_Dic(DictionaryDesc);
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor(DictionaryDesc) : nullptr;
  bool uniqueDinCodes = false;
  if (dictionary != nullptr) {
    // The field shows the dictionary's name; the shared dictionary itself is never changed.
    if (const TGClass_DictionaryDescription* description = dictionary->Description())
      invid->SetField_Long(description->DisplayName());
    // Three more than the longest long text, passed as text: a MaxLongLen of 40 gives "43". A
    // length of 0 leaves the existing format alone.
    if (dictionary->MaxLongLen > 0) invid->SetField_FmtText(std::to_string(dictionary->MaxLongLen + 3));
    bool dinCodesEmpty = true;
    // The call must stay on the left of the &&, as it fills dinCodesEmpty, which is tested next.
    // Codes that are unique but all empty do not count as unique.
    uniqueDinCodes = dictionary->SEARCH_UniqueDinCodes(dinCodesEmpty) && !dinCodesEmpty;
  }
  invid->SetIsRequired(true);
  invid->SetDictionaryCodeToDB(true);
  // Unique codes identify an entry by themselves, so the field takes one code without a drop-down;
  // otherwise the user picks from the list. Each branch sets only its own flags and leaves the
  // other branch's as they were.
  if (uniqueDinCodes) {
    invid->SetDictionaryDropDown(false);
    invid->SetDictionaryOneCodeOnly(true);
    invid->SetDictionaryRecodeDefaultText(true);
  } else {
    invid->SetDictionaryDropDown(true);
    invid->SetDictionaryEditLongText(false);
  }
  // A read-only INVID is itself the last fixed column. Returning here keeps a second column from
  // being marked below.
  if (ReadOnlyINVID) {
    invid->SetIsReadOnly(true);
    invid->SetIsLastFixedCol(true);
    return;
  }
  // The index is a head field position, so the structure must hold its head fields in the stored
  // order. If there is no field at that index, no column is marked.
  const std::int32_t fixedCol = EDIT_GetFixedCol();
  if (fixedCol == -1) {
    invid->SetIsLastFixedCol(true);
  } else if (TGClass_FieldDef* fixed = defs->FieldDef(fixedCol)) {
    fixed->SetIsLastFixedCol(true);
  }
}

// ---- Record values ----

void TGClass_MeasurementDataType::EDIT_SetRecordDefaults(TG_Object* ARecord) const {
  IVarnikRecord* record = AsRecord(ARecord);
  if (record == nullptr) return;
  const std::vector<TGClass_FieldDef*> parameters = Parameters();
  for (std::size_t n = 0; n < parameters.size(); ++n) {
    const TGClass_FieldDef* def = parameters[n];
    // Parameters that take over the last value are left untouched here. All others are written, so
    // an empty default replaces whatever the record held.
    if (def->MesParamLastValueDefault()) continue;
    record->SetValue(kParameterStart + static_cast<std::int32_t>(n), def->Field_Def());
  }
}

void TGClass_MeasurementDataType::EDIT_SetRecordTimeStamp(TG_Object* ARecord, double TimeStamp) const {
  IVarnikRecord* record = AsRecord(ARecord);
  if (record == nullptr) return;
  // A combined time stamp goes whole into the SMPDATE field; otherwise the value is split over
  // SMPDATE and SMPTIME.
  if (INFO_UseTimeStamp())
    record->SetValueTimeStamp(kSMPDATEIndex, TimeStamp);
  else
    record->SetValueTimeStamp(kSMPDATEIndex, kSMPTIMEIndex, TimeStamp);
}

// Writes the lines that EDIT_SetDefaultRecordText reads back, so the two must change together: two
// bracketed headers, the three SMP lines, then one line per filled parameter, such as
// "NO3=12.5=mg/l".
void TGClass_MeasurementDataType::EDIT_GetDefaultRecordText(TG_Object* ARecord, TStringList& List) const {
  const IVarnikRecord* record = AsRecord(ARecord);
  if (record == nullptr) return;
  const double timeStamp = record->GetValueTimeStamp(kSMPDATEIndex, kSMPTIMEIndex);
  TDateTimeParts parts;
  const bool valid = TryDecodeDateTime(timeStamp, parts);
  List.Add("[MESDEFAULTS]");
  List.Add("[" + Descriptor() + "]");
  List.Add("SMPNAME=" + record->GetValue(kSMPNAMEIndex));
  List.Add("SMPDATE=" + DateToDottedText(timeStamp));
  // A time stamp that cannot be decoded gives an empty time, which reads back as midnight. Seconds
  // are not written and return as 0.
  List.Add("SMPTIME=" + (valid ? TimeToTextHM(timeStamp) : std::string()));
  const std::vector<TGClass_FieldDef*> parameters = Parameters();
  for (std::size_t n = 0; n < parameters.size(); ++n) {
    const std::int32_t index = kParameterStart + static_cast<std::int32_t>(n);
    // Index 1000 is still written. Indexes only rise, so the loop can end at the first one beyond
    // it.
    if (index > kLastDefaultTextIndex) break;
    const std::string value = record->GetValue(index);
    if (value.empty()) continue;
    const TGClass_FieldDef* def = parameters[n];
    std::string line = def->Field_Name() + "=" + value;
    if (def->IsNumeric()) line += "=" + def->Field_Unit();
    List.Add(std::move(line));
  }
}

void TGClass_MeasurementDataType::EDIT_SetDefaultRecordText(TG_Object* ARecord, const TStringList& List) const {
  IVarnikRecord* record = AsRecord(ARecord);
  if (record == nullptr) return;
  record->SetValue(FIELDDEFS_DATTYPE_FindFieldIndex("SMPNAME"), List.Values("SMPNAME"));
  const double date = DottedTextToDate(List.Values("SMPDATE"));
  // Date and time are joined first because EDIT_SetRecordTimeStamp decides whether they are stored
  // in one field or two.
  EDIT_SetRecordTimeStamp(ARecord, CombineDateAndTime(date, FixedTimeText(List.Values("SMPTIME"))));
  for (const std::string& line : List) {
    const std::size_t equals = line.find('=');
    // Skips lines without "=", such as the "[MESDEFAULTS]" header.
    if (equals == std::string::npos) continue;
    const std::int32_t index = FIELDDEFS_DATTYPE_FindFieldIndex(std::string_view(line).substr(0, equals));
    // Only parameters are written here, which keeps the SMP lines handled above from being stored
    // again as raw text. Parameters without a line keep the value the record already has.
    if (index < kParameterStart) continue;
    const std::string_view rest = std::string_view(line).substr(equals + 1);
    // A numeric parameter's line ends in "=" and its unit, which is not part of the value.
    record->SetValue(index, rest.substr(0, rest.find('=')));
  }
}

}  // namespace varnik
