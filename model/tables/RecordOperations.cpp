// What a record does beyond holding values: matching an imported record, its identifying text and
// display name by table kind, joined edit fields, and the operations on measurement values.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "sql/CommandLog.h"
#include "model/tables/TableCompareDefaults.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Decides one item by its destination field type. Types without a case of their own fall to the
// default and match, so an item of such a type never rules a record out.
bool ValuesMatch(std::string_view own, std::string_view imported, const TRecordMatchItem& item) {
  switch (item.DestFieldType) {
    case varnft_Text:
    case varnft_Memo: return item.MatchCaseSensitive ? own == imported : SameTextLocale(own, imported);
    // Integers are compared as stored text, with no parsing: "7" matches "7" but not "07".
    case varnft_Int: return own == imported;
    case varnft_Double: {
      // An empty text becomes NaN instead of going through the parser, so "no value" stays
      // distinct from a stored 0. The tolerance passed to the comparison is 0.
      const double a = own.empty() ? std::nan("") : TextToFloatNaN(own);
      const double b = imported.empty() ? std::nan("") : TextToFloatNaN(imported);
      return CompareFloatNaN(a, b, 0) == 0;
    }
    case varnft_Date:
      // Both texts must pass the format check before either is converted. A malformed date on one
      // side is therefore a mismatch, even if both texts are identical.
      return IsDottedDateText(own) && IsDottedDateText(imported) && DottedTextToDate(own) == DottedTextToDate(imported);
    case varnft_TimeStamp:
      return IsDottedDateTimeText(own) && IsDottedDateTimeText(imported) &&
             DottedTextToDateTime(own) == DottedTextToDateTime(imported);
    default: return true;
  }
}

std::string FormatTexts(std::string_view format, const std::vector<std::string>& values, std::size_t first,
                        std::size_t count) {
  // Each "%s" takes the next value, beginning at first and using at most count of them; a
  // placeholder without a value leaves nothing behind. Other "%" signs are copied as they stand.
  // With " - %s (x:%s | y:%s)", first 1 and count 3, the values 1, 2 and 3 are filled in and value
  // 0 is left to the caller.
  std::string result;
  std::size_t next = first;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next < first + count && next < values.size()) result += values[next];
      ++next;
      // Steps over the "s", as the loop itself only moves past the "%".
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

}  // namespace

// ---- Matching ----

bool TGClass_Record::RecordMatch(const TGClass_Record& AImportRecord, const TRecordMatchItems& ARecordMatchItems) const {
  // The items are joined by "and": the first mismatch ends the search. An empty item list matches
  // every record, so a caller that needs at least one criterion has to check that itself.
  for (const TRecordMatchItem& item : ARecordMatchItems)
    if (!ValuesMatch(GetValueView(item.DestValueIndex), AImportRecord.GetValueView(item.SourceValueIndex), item))
      return false;
  return true;
}

// ---- Identity and display name ----

void TGClass_Record::GetValuesByCompareDefaults(const TGClass_TableStructure& AStruc, TCombineMethod AMeth,
                                                std::vector<std::string>& AList) const {
  // Appends to AList without clearing it, and leaves it untouched when the table kind has no
  // description, no default row or no field names for the chosen method.
  const TGClass_TableDescription* description = AStruc.GetDescription();
  if (description == nullptr) return;
  const std::int32_t kind = description->Tab_Type();
  const TTableCompareDefault* row = FindTableCompareDefault(kind);
  if (row == nullptr) return;
  const std::string_view names = AMeth == trec_comb_ID ? row->CompareFields : row->DisplayFields;
  if (names.empty()) return;
  TStringList fields;
  SplitAtChar(names, U',', fields, false, false);
  const TGClass_FieldDefs* defs = AStruc.GetFieldDefs();
  for (const std::string& name : fields) {
    std::int32_t index = -1;
    // A listed name without a field definition adds no entry, so the values after it move up one
    // place. GenerateDisplayName addresses the values by position and depends on the order of the
    // names in the default row.
    if (defs != nullptr && defs->FindFieldDef(name, index) != nullptr) AList.push_back(GetValue(index));
  }
}

std::string TGClass_Record::GenerateDisplayName(std::int32_t ATabType, const std::vector<std::string>& AFieldValues) {
  // The later cases read the first value without a check of their own, so the empty list has to be
  // dealt with here.
  if (AFieldValues.empty()) return {};
  const std::string& first = AFieldValues[0];
  switch (ATabType) {
    case 1:
      // Needs the name and three more values; with fewer, the name stands alone instead of a
      // pattern with gaps.
      return AFieldValues.size() >= 4 ? first + FormatTexts(" - %s (x:%s | y:%s)", AFieldValues, 1, 3) : first;
    case 2:
    case 19: return GetResourceText(kMsgDepthTo) + " " + first;
    case 4: case 5: case 6: case 7: case 8: case 9: case 15:
      // Fewer than two values give an empty name here, whereas case 11 fills its pattern with
      // whatever is there.
      return AFieldValues.size() >= 2 ? FormatTexts("%s - %s", AFieldValues, 0, 2) : std::string();
    case 11: return FormatTexts("%s : %s", AFieldValues, 0, 2);
    case 18: {
      std::int32_t log = 0;
      // The stored number counts from 0 and the shown one from 1: "0" is displayed as log 1. A
      // text that is no integer gets the general wording without a number.
      if (TryParseInt32(first, log)) return GetResourceTextFmt(kMsgNthBoreholeLog, {std::to_string(log + 1)});
      return GetResourceText(kMsgBoreholeLog);
    }
    default: return first;
  }
}

std::string TGClass_Record::GetUserClassName() const {
  const TGClass_TableStructure* structure = GetTableStructure();
  std::vector<std::string> values;
  if (structure != nullptr) GetValuesByCompareDefaults(*structure, trec_comb_Display, values);
  // Values can only have been collected through a structure that has a description, so neither
  // pointer needs another check on this path.
  if (!values.empty()) return GenerateDisplayName(structure->GetDescription()->Tab_Type(), values);
  const TG_Varnik* data = RecordClassData();
  if (data == nullptr) return {};
  // Without display values the name comes from the class data: a table gives the default name of
  // its description, other classes are told apart by their class ID.
  if (const auto* table = dynamic_cast<const TGClass_Table*>(data)) {
    const TGClass_TableStructure* tableStructure = table->GetTableStructure();
    return tableStructure != nullptr ? tableStructure->GetDescription()->DisplayNameCLDefault() : std::string();
  }
  switch (data->VarnikClass().ClassID()) {
    case 1270: case 804: case 810: case 811: case 897: return "KorvelObject";
    case 1011: return "Geometrie";
    default: return {};
  }
}

// The ID is the compare fields' values in row order, joined without a separator. The result is
// true even when no structure or field was found; id is then empty.
bool TGClass_Record::CollectionCompareItemID(std::string& id) const {
  id.clear();
  std::vector<std::string> values;
  if (const TGClass_TableStructure* structure = GetTableStructure())
    GetValuesByCompareDefaults(*structure, trec_comb_ID, values);
  for (const std::string& value : values) id += value;
  return true;
}

// ---- Joined fields ----

std::string TGClass_Record::GetValueJoinedByFieldNameToControl(std::string_view FieldName) const {
  if (FieldName.empty()) return {};
  // Only a name ending in "1" stands for a series; any other name is read as a single field.
  // "NOTE1" joins NOTE1 to NOTE9, while "NOTE2" reads just that one.
  if (!FieldName.ends_with('1')) return GetValue(FieldName);
  const std::string stem(FieldName.substr(0, FieldName.size() - 1));
  std::string joined;
  for (char digit = '1'; digit <= '9'; ++digit) joined += GetValue(stem + digit);
  return joined;
}

bool TGClass_Record::SetValueJoinedByFieldNameFromControl(std::string_view FieldName, std::string_view Value,
                                                          TGClass_IDList& UpdateFields) {
  bool changed = false;
  // Writes a field only if its text really changes, so that an unchanged edit neither marks the
  // record for update nor adds the field to UpdateFields.
  const auto treat = [&](std::int32_t index, const std::string& piece) {
    if (GetValueView(index) == piece) return;
    SetValue(index, piece);
    SetRecordState(trst_update);
    UpdateFields.AddNotExistingID(static_cast<std::uint32_t>(index));
    changed = true;
  };
  if (!FieldName.ends_with('1')) {
    const std::int32_t index = FindFieldIndex(FieldName);
    if (index >= 0) treat(index, std::string(Value));
    return changed;
  }
  const std::string stem(FieldName.substr(0, FieldName.size() - 1));
  std::string rest(Value);
  // Deals the text out over the series by field length, counted in characters. With two fields of
  // length 5, "ABCDEFG" is stored as "ABCDE" and "FG". Once the text is used up, the remaining
  // fields receive an empty piece, which clears what a longer earlier text left in them.
  for (char digit = '1'; digit <= '9'; ++digit) {
    const TGClass_FieldDef* def = FindFieldDef(stem + digit);
    // A gap in the numbering uses up no text; the next existing field goes on where the last one
    // stopped.
    if (def == nullptr) continue;
    const std::string piece = CharSubstr(rest, 0, def->Field_Len());
    rest = CharSubstr(rest, CharLength(piece));
    treat(FindFieldIndex(stem + digit), piece);
  }
  return changed;
}

// ---- Measurement values ----

std::string TGClass_Record::MES_GetMasterRecordKey() const {
  return FindFieldIndex("PARSMPID") >= 0 ? GetValue(std::string_view("PARSMPID")) : std::string();
}

// Takes three characters of value 0, those at the zero-based positions 10 to 12, and stores them
// as value 1.
void TGClass_Record::MES_SetINVTYPEFromID() { SetValue(1, CharSubstr(GetValue(0), 10, 3)); }

bool TGClass_Record::MES_IsFieldSymbol(std::string_view FieldContent) {
  double value = 0;
  // The text is compared as a number, so the spelling does not matter. The codes -77 and -66,
  // which MakeInterpretation also treats specially, are not symbols here.
  return TryTextToFloat(FieldContent, value) && (value == -88 || value == -99);
}

bool TGClass_Record::MES_IsFieldSymbol(std::int32_t FieldIndex) const {
  return MES_IsFieldSymbol(GetValueView(FieldIndex));
}

std::string TGClass_Record::MES_GetSymbolString(double Value) {
  // Rounds before choosing, so that a floating-point value slightly off its code still finds it:
  // -98.9999 is taken as -99. Numbers without a symbol give an empty text.
  switch (static_cast<std::int64_t>(RoundHalfEven(Value))) {
    case -99: return GetResourceText(kMsgNotDetected);
    case -88: return GetResourceText(kMsgNotTested);
    case 0: return GetResourceText(kMsgNotAnalysed);
    default: return {};
  }
}

std::string TGClass_Record::MES_GetSymbolString(std::int32_t FieldIndex) const {
  return MES_GetSymbolString(GetValueRealZero(FieldIndex));
}

std::int32_t TGClass_Record::MES_ValueCondition(std::int32_t FieldIndex) const {
  const TMEMClass_MesValueExtension* extension = GetValueExtRead(FieldIndex);
  // A value without an extension reports condition 0.
  return extension != nullptr ? extension->GetExtensionValueInt(mvext_MesCond) : 0;
}

std::int32_t TGClass_Record::MES_LowestValueCondition() const {
  // The 99 is a start value above the conditions looked for. If it is still there at the end, no
  // extension lowered it and 1 is returned. Conditions 3 and 2 give 2; values without an extension
  // are not counted as 0, unlike in MES_ValueCondition.
  std::int32_t lowest = 99;
  for (const TMEMClass_RecordValue& entry : MEMValues().Items())
    if (entry.MesValExt) lowest = std::min(lowest, entry.MesValExt->GetExtensionValueInt(mvext_MesCond));
  return lowest < 99 ? lowest : 1;
}

bool TGClass_Record::MES_IsLabCreated(std::int32_t FieldIndex) const {
  const TMEMClass_MesValueExtension* extension = GetValueExtRead(FieldIndex);
  return extension != nullptr && !extension->CreateUser().empty();
}

void TGClass_Record::MES_ValueSetEditInfo(std::int32_t FieldIndex) {
  TMEMClass_MesValueExtension* extension = GetValueExtWrite(FieldIndex);
  if (extension == nullptr) return;
  extension->SetEditDate(LocalNowDateTime());
  extension->SetEditUser(ActingUserName());
  // Editing also sets the condition to 2, together with date and user.
  extension->SetMesCond("2");
}

bool TGClass_Record::MES_SetValueCondition(const TGClass_IDList& Fields, std::int32_t ParameterStart,
                                           std::int32_t Condition) {
  const std::string conditionText = std::to_string(Condition);
  bool changed = false;
  for (std::int32_t i = 0; i < Fields.Count(); ++i) {
    const auto index = static_cast<std::int32_t>(Fields.GetID(i));
    // The IDs in the list are field indexes. Fields before the parameters and fields without a
    // value are passed over before the write access below asks for an extension.
    if (index < ParameterStart || MEMValues().GetRecordValue(index) == nullptr) continue;
    // A value marked "X" keeps its state once it is in progress, unless it is invoiced.
    if (FloatTextEquals(GetValueView(index), -77) && Condition >= 2 && Condition != 5) continue;
    TMEMClass_MesValueExtension* extension = GetValueExtWrite(index);
    // Equal conditions are not written again, so the result is true only if at least one value
    // really changed.
    if (SameTextLocale(extension->MesCond(), conditionText)) continue;
    extension->SetMesCond(conditionText);
    changed = true;
  }
  return changed;
}

bool TGClass_Record::MES_HasData(std::int32_t ParameterStart) const {
  const auto& items = MEMValues().Items();
  // Looks only for an entry at or after ParameterStart; an entry whose text is empty counts as
  // data too.
  return std::any_of(items.begin(), items.end(),
                     [ParameterStart](const TMEMClass_RecordValue& entry) { return entry.FieldIndex >= ParameterStart; });
}

TGClass_GMesImportRecordInfo* TGClass_Record::GMesImportRecordInfo() const {
  // Null when the record carries no class data or data of another class; the callers below rely on
  // that to recognise records that do not come from such an import.
  return dynamic_cast<TGClass_GMesImportRecordInfo*>(RecordClassData());
}

bool TGClass_Record::GMesImportStateImport() const {
  const TGClass_GMesImportRecordInfo* info = GMesImportRecordInfo();
  return info != nullptr && info->IsImportable();
}

void TGClass_Record::ClearInvalidValues() {
  const TGClass_GMesImportRecordInfo* info = GMesImportRecordInfo();
  const TGClass_GMesImportRecordValueInfos* infos = info != nullptr ? info->ValueInfos() : nullptr;
  if (infos == nullptr) return;
  // Walks the import's value infos, not the record's own values, so clearing a column does not
  // shift the list being read.
  for (std::int32_t i = 0; i < infos->Count(); ++i) {
    const TGClass_GMesImportRecordValueInfo* value = infos->ValueInfo(i);
    if (value != nullptr && value->ValidState() == gmivs_IsInValid) ClearColumn(value->FieldIndex());
  }
}

void TGClass_Record::MES_ChangeProtocol(const TGClass_Record* OriginalRecord, std::string_view UserName) {
  // Taken once before the loop, so that all lines written by one call carry the same time.
  const std::string stamp = DateTimeToLocalOrderText(LocalNowDateTime());
  // Only values present in this record are visited; one that exists only in the original gets no
  // line.
  for (TMEMClass_RecordValue& entry : MEMValues().Items()) {
    const TGClass_FieldDef* def = HasFieldDef(entry.FieldIndex);
    if (def == nullptr || def->WithoutChangeProtocol()) continue;
    const TMEMClass_RecordValue* original =
        OriginalRecord != nullptr ? OriginalRecord->MEMValues().GetRecordValue(entry.FieldIndex) : nullptr;
    if (original == nullptr) {
      // A value that is new against the original starts its protocol afresh: the text replaces any
      // comment already there. Without an original record this applies to every logged field.
      entry.MesValueExtensionNeed()->SetMesComment(
          GetResourceTextFmt(kMsgInserted, {entry.Value, std::string(UserName), stamp}));
      continue;
    }
    // ValuesMatch uses the same function for its comparison without case, so a change of case
    // alone is not logged.
    if (SameTextLocale(original->Value, entry.Value)) continue;
    TMEMClass_MesValueExtension* extension = entry.MesValueExtensionNeed();
    const std::string line =
        GetResourceTextFmt(kMsgReplaced, {original->Value, entry.Value, std::string(UserName), stamp});
    const std::string earlier = extension->MesComment();
    // Replacements are added below the earlier lines, which keeps the history in order of time.
    extension->SetMesComment(earlier.empty() ? line : earlier + "\r\n" + line);
  }
}

// ---- Interpretation of measured values ----

namespace {

bool IsMeasuredParameter(const TGClass_FieldDef* def) {
  if (def == nullptr || def->Field_Type() != "N") return false;
  // Converted first so that the position counts characters, not UTF-8 bytes. A numeric field named
  // "ABC:X" is a measured parameter, "AB:X" is not.
  const std::u32string name = Utf8ToU32(def->Field_Name());
  return name.size() >= 4 && name[3] == U':';
}

std::string SpecialValueText(std::int64_t code, bool asZero) {
  switch (code) {
    case -77: return asZero ? "0" : GetResourceText(kMsgValueX);
    case -88: return asZero ? "0" : GetResourceText(kMsgNotTested);
    case -99: return asZero ? "0" : GetResourceText(kMsgNotDetected);
    // This code has no wording of its own and shows as an empty text, unless zeros are asked for.
    case -66: return asZero ? "0" : std::string();
    default: return {};
  }
}

}  // namespace

// Overwrites the values with display text such as "<0.05", which no longer parses as the stored
// number. Callers that still need the numbers have to take them from elsewhere.
void TGClass_Record::MakeInterpretation(const TGClass_FieldDefs& FieldDefs, TSVO_InterpretationTypes WhatToDo) {
  if (!WhatToDo.Contains(tsvo_DoInterpret)) return;
  for (TMEMClass_RecordValue& entry : MEMValues().Items()) {
    const TGClass_FieldDef* def = FieldDefs.FieldDef(entry.FieldIndex);
    if (entry.Value.empty() || !IsMeasuredParameter(def)) continue;
    // The sign test below parses this untouched text, because the display text may already carry
    // another decimal separator.
    const std::string stored = entry.Value;
    std::string text = stored;
    if (WhatToDo.Contains(tsvo_ReformatDecimals))
      text = FormatNumberTextDecimals(text, def->GetLayoutUnitSystemDisplayDecimals());
    // Has to follow the formatting of decimals, which works on the text with its decimal point.
    if (WhatToDo.Contains(tsvo_ReplaceDecimalDelimiter)) text = DotToDecimalSeparator(text);
    double number = 0;
    if (!def->MesParamNegativeAllowed() && TryTextToFloat(stored, number) && number < 0) {
      const auto code = static_cast<std::int64_t>(RoundHalfEven(number));
      // The codes are tested first, since they are negative as well: otherwise -99 would be shown
      // as "<99".
      if (code == -77 || code == -88 || code == -99 || code == -66) {
        text = SpecialValueText(code, WhatToDo.Contains(tsvo_Make8899ToNull));
      } else if (WhatToDo.Contains(tsvo_NWGToNull)) {
        // Drops the sign and what precedes it: "-0.05" becomes "0.05". With neither this option
        // nor tsvo_KeepNWG it becomes "<0.05".
        text = text.substr(text.find('-') + 1);
      } else if (!WhatToDo.Contains(tsvo_KeepNWG)) {
        std::replace(text.begin(), text.end(), '-', '<');  // below the detection limit
      }
    }
    const std::string mark = entry.MesValExt ? entry.MesValExt->MesChar() : std::string();
    // Only marks beginning with ">" or "+" are shown, and they go in front as a whole; other marks
    // leave the text alone.
    entry.Value = mark.starts_with('>') || mark.starts_with('+') ? mark + text : text;
  }
}

void TGClass_Record::MakeMesLoadInterpretation(const TGClass_FieldDefs& AFieldDefs) {
  for (TMEMClass_RecordValue& entry : MEMValues().Items()) {
    const TGClass_FieldDef* def = AFieldDefs.FieldDef(entry.FieldIndex);
    if (entry.Value.empty() || def == nullptr || def->Field_Type() != "N") continue;
    double number = 0;
    // Comes before the sign is added, so that the test for a leading "-" sees the final spelling.
    // A text that is no number stays as it is.
    if (def->EditExponent() && TryTextToFloat(entry.Value, number)) entry.Value = FloatToStrExponentPoint(number);
    // A value below the detection limit is kept as a negative number.
    if (!def->MesParamNegativeAllowed() && entry.MesValExt && entry.MesValExt->HasBelowChar() &&
        !entry.Value.starts_with('-'))
      entry.Value.insert(0, "-");
  }
}

}  // namespace varnik
