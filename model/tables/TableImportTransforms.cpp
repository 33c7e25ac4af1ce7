// The measurement import's table transforms: a column as a list of texts, the pivot of a long
// table (one value per row) into one record per sample, and the tagged Octoware export.
#include <map>
#include <memory>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableText.h"

namespace varnik {

namespace {

// A copy of ASource's field AIndex appended to ADestination.
void AppendFieldDefCopy(TGClass_FieldDefs& ADestination, const TGClass_FieldDefs& ASource, std::int32_t AIndex) {
  // AIndex must be a valid field of ASource, as its definition is dereferenced unchecked; callers
  // pass indexes they have just found or counted.
  ADestination.InsertFieldDefCopy(ADestination.Count(), *ASource.FieldDef(AIndex));
}

bool NamesGroupField(const TStringList& AGroupFields, std::string_view AName) {
  for (const std::string& group : AGroupFields)
    if (UpperCaseLocale(group) == UpperCaseLocale(AName)) return true;
  return false;
}

// Taking the last field each time means no removal shifts a field that is still to go.
void RemoveAllFields(TGClass_FieldDefs& AFields) {
  while (AFields.Count() > 0) AFields.RemoveFieldAt(AFields.Count() - 1);
}

// The text after the first ">" of a tagged part.
std::string AfterTag(std::string_view APart) {
  // "PPA>Lead" gives "Lead"; a part without the mark gives an empty text.
  const std::size_t mark = APart.find('>');
  return mark == std::string_view::npos ? std::string() : std::string(APart.substr(mark + 1));
}

// The Octoware columns in front of the parameters; the values below address them by position.
enum : std::int32_t { kOctID, kOctMeasurementPoint, kOctSampleName, kOctSampleDate, kOctSampleTime, kOctParameters };

}  // namespace

// Appends to AList without clearing it, and the list's own sorting and duplicate settings decide
// what is kept. Trimming comes before the empty test, so with both options a value of blanks is
// left out.
void TGClass_Table::FieldValuesToStrings(std::int32_t AFieldIndex, TStringList& AList,
                                         TFieldContentListOptions AListOptions) const {
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = FindRecord(i);
    if (record == nullptr) continue;
    std::string value = record->GetValue(AFieldIndex);
    if (AListOptions.Contains(fclop_Trim)) value = Trim(value);
    if (AListOptions.Contains(fclop_IgnoreEmpty) && value.empty()) continue;
    AList.Add(std::move(value));
  }
}

// Turns rows into columns: the rows (S1, Lead, 5) and (S1, Zinc, 2), grouped by sample, become one
// record S1 with Lead 5 and Zinc 2. Group fields come first, then one column per parameter; the
// remaining source columns go into the comment of each value. This table is emptied before
// anything is checked, so the source must be a different table, and a false result does not bring
// the old content back.
bool TGClass_Table::TransformLDMTable(const TGClass_Table& ASourceTable, const TStringList& AGroupFields,
                                      std::string_view AParameterField, std::string_view AValueField) {
  TGClass_FieldDefs& fields = *GetFieldDefs();
  RemoveAllFields(fields);
  ClearRecords();
  if (AGroupFields.Empty()) return false;
  const TGClass_FieldDefs& sourceFields = *ASourceTable.GetFieldDefs();
  const std::int32_t parameterIndex = sourceFields.FindFieldIndex(AParameterField);
  const std::int32_t valueIndex = sourceFields.FindFieldIndex(AValueField);
  if (parameterIndex < 0 || valueIndex < 0) return false;
  std::vector<std::int32_t> groupIndexes;
  for (const std::string& group : AGroupFields) {
    const std::int32_t index = sourceFields.FindFieldIndex(group);
    if (index < 0) return false;
    AppendFieldDefCopy(fields, sourceFields, index);
    groupIndexes.push_back(index);
  }
  const std::int32_t groupCount = static_cast<std::int32_t>(groupIndexes.size());

  // Sorted before filling, so that the first spelling of a name in record order is kept.
  TStringList parameters;
  parameters.SetCaseSensitive(false);
  parameters.SetDuplicates(dupIgnore);
  parameters.SetSorted(true);
  ASourceTable.FieldValuesToStrings(parameterIndex, parameters, {fclop_Trim, fclop_IgnoreEmpty});
  // Columns are added in the list's sorted order, so a parameter's field number is groupCount plus
  // its place in the list. The list must not change from here on.
  for (const std::string& name : parameters) fields.AddField(name, "C", 255, 0);

  auto extensions = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  std::vector<std::int32_t> extensionIndexes;
  for (std::int32_t i = 0; i < sourceFields.Count(); ++i) {
    const std::string name = sourceFields.GetFieldName(i);
    const std::string upper = UpperCaseLocale(name);
    if (NamesGroupField(AGroupFields, name) || upper == UpperCaseLocale(AParameterField) ||
        upper == UpperCaseLocale(AValueField))
      continue;
    AppendFieldDefCopy(*extensions, sourceFields, i);
    extensionIndexes.push_back(i);
  }
  // The reference is taken before the move gives the pointer away; the field names for the
  // comments are read through it later.
  const TGClass_FieldDefs& extensionFields = *extensions;
  SetTableClassData(std::move(extensions));

  // Keys are the group values compared one by one ignoring case: joined texts would let
  // "A", "BC" and "AB", "C" meet in one record.
  std::map<std::vector<std::string>, TGClass_Record*> targets;
  for (std::int32_t r = 0; r < ASourceTable.RecordCount(); ++r) {
    const TGClass_Record* source = ASourceTable.FindRecord(r);
    if (source == nullptr) continue;
    const std::int32_t position = parameters.IndexOf(Trim(source->GetValueView(parameterIndex)));
    // Rows without a parameter name end here, because empty names were kept out of the list.
    if (position < 0) continue;
    const std::string value = Trim(source->GetValueView(valueIndex));
    // Tested before a record is made, so a group whose values are all empty gets no record.
    if (value.empty()) continue;
    std::vector<std::string> key;
    key.reserve(groupIndexes.size());
    for (std::int32_t index : groupIndexes) key.push_back(UpperCaseLocale(source->GetValueView(index)));
    // The look-up creates a null entry for a new key. As target refers to that entry, assigning
    // the appended record below also stores it for later rows of the group.
    TGClass_Record*& target = targets[key];
    if (target == nullptr) {
      target = AppendRecord();
      // The key is upper-cased, but the record keeps the spelling of the group's first row that
      // has a value.
      for (std::int32_t g = 0; g < groupCount; ++g) target->SetValue(g, source->GetValueView(groupIndexes[g]));
    }
    const std::int32_t destination = groupCount + position;
    // A later row for the same group and parameter replaces the value; with extension columns its
    // comment is replaced too.
    target->SetValue(destination, value);
    if (extensionIndexes.empty()) continue;
    std::string comment;
    // Builds one "name:value" line per remaining source column; empty values keep their line.
    // Field e of the extension definitions belongs to extensionIndexes[e], as both were filled in
    // the same loop.
    for (std::size_t e = 0; e < extensionIndexes.size(); ++e) {
      if (e > 0) comment += "\r\n";
      comment += extensionFields.GetFieldName(static_cast<std::int32_t>(e)) + ":" +
                 source->GetValue(extensionIndexes[e]);
    }
    target->GetValueExtWrite(destination)->SetMesComment(comment);
  }
  return RecordCount() > 0;
}

// Reads the file into a temporary table and passes over it twice: first to collect the parameter
// columns, then to fill the records. "OCT>" starts a sample, and the "EST>" and "PPA>" lines after
// it belong to that sample until the next "OCT>".
bool TGClass_Table::TransformOctowareTable(const std::string& AFileName) {
  TGClass_FieldDefs& fields = *GetFieldDefs();
  RemoveAllFields(fields);
  ClearRecords();
  // These five fields must keep the order of the kOct positions, since the values are set by
  // number.
  fields.AddField("ID", "C", 0, 0);
  fields.AddField(GetResourceText(kMsgTaggedMeasurementPoint), "C", 100, 0);
  fields.AddField("SMPNAME", "C", 50, 0);
  fields.AddField("SMPDATE", "D", 10, 0);
  fields.AddField("SMPTIME", "C", 5, 0);

  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  ReadFromASCII(*source, AFileName, U'\\', false);

  // A parameter is a column even when its only values come before the first sample.
  TStringList parameters;
  parameters.SetCaseSensitive(false);
  parameters.SetDuplicates(dupIgnore);
  parameters.SetSorted(true);
  for (std::int32_t r = 0; r < source->RecordCount(); ++r) {
    const std::string_view tag = source->FindRecord(r)->GetValueView(0);
    if (tag.starts_with("PPA>")) parameters.Add(Trim(AfterTag(tag)));
  }
  for (const std::string& name : parameters) fields.AddField(name, "C", 255, 0);

  TGClass_Record* current = nullptr;
  for (std::int32_t r = 0; r < source->RecordCount(); ++r) {
    const TGClass_Record& line = *source->FindRecord(r);
    const std::string_view tag = line.GetValueView(0);
    if (tag.starts_with("OCT>")) {
      current = AppendRecord();
      current->SetValue(kOctID, AfterTag(tag));
      const std::string dateTime = line.GetValue(1);
      const std::size_t blank = dateTime.find(' ');
      // Without a blank, find gives npos and the whole text becomes the date, while the time stays
      // empty.
      current->SetValue(kOctSampleDate, dateTime.substr(0, blank));
      current->SetValue(kOctSampleTime, blank == std::string::npos ? std::string() : dateTime.substr(blank + 1));
      current->SetValue(kOctSampleName, line.GetValueView(6));
    } else if (current != nullptr && tag.starts_with("EST>")) {
      current->SetValue(kOctMeasurementPoint, AfterTag(tag));
    } else if (current != nullptr && tag.starts_with("PPA>")) {
      // Columns 2 and 3 are joined without a blank: "<" and "0.5" are stored as "<0.5". A repeated
      // parameter within a sample overwrites the earlier value.
      const std::int32_t position = parameters.IndexOf(Trim(AfterTag(tag)));
      if (position >= 0)
        current->SetValue(kOctParameters + position, Trim(line.GetValueView(2)) + Trim(line.GetValueView(3)));
    }
  }
  // A file without any "OCT>" line gives false, though the columns have been set up by then.
  return RecordCount() > 0;
}

}  // namespace varnik
