// Field statistics, percentiles, statistic macros and bound records of a table.
#include "model/tables/TableStatistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/model/ValueCollections.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/SharedRecords.h"
#include "core/util/Statistics.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The time stamp of a measurement row: date in field 4, time in field 5.
constexpr std::int32_t kDateField = 4;
constexpr std::int32_t kTimeField = 5;

std::string FormatStatisticNumber(const TGClass_FieldDef& AFieldDef, double AValue, std::string_view AFormat) {
  return FormatNumberTextIfSpec(AFieldDef.FormatFloatDatabaseUnitDisplay(AValue), AFormat, 0);
}

std::string FormatStatisticDate(double ADate, std::string_view AFormat) {
  const LocaleSettings& settings = CurrentLocaleSettings();
  return FormatDateTimePattern(AFormat.empty() ? std::string_view(settings.ShortDateFormat) : AFormat, ADate,
                               settings);
}

// AName must already be upper case, as CalculateStatisticMacro passes it. The maps lead from a
// macro name to a result member, so one lookup serves the numbers and one the dates. An unknown
// name gives empty text.
std::string NumericStatisticText(const TSummaryStatisticResults& R, const std::string& AName,
                                 const TGClass_FieldDef& AFieldDef, std::string_view AFormat) {
  static const std::unordered_map<std::string, double TSummaryStatisticResults::*> kNumbers = {
      {"FIRST", &TSummaryStatisticResults::FirstValue},     {"LAST", &TSummaryStatisticResults::LastValue},
      {"MIN", &TSummaryStatisticResults::Res_Min},          {"MAX", &TSummaryStatisticResults::Res_Max},
      {"MEAN", &TSummaryStatisticResults::Res_Mean},        {"SUM", &TSummaryStatisticResults::Res_Sum},
      {"STDDEV", &TSummaryStatisticResults::Res_StdDev},    {"VARIANCE", &TSummaryStatisticResults::Res_Variance},
      {"VARIANCECOEFF", &TSummaryStatisticResults::Res_VarianceCoefficient}};
  static const std::unordered_map<std::string, double TSummaryStatisticResults::*> kDates = {
      {"FIRSTDATE", &TSummaryStatisticResults::FirstValueDate},
      {"LASTDATE", &TSummaryStatisticResults::LastValueDate},
      {"MINDATE", &TSummaryStatisticResults::MinValueDate},
      {"MAXDATE", &TSummaryStatisticResults::MaxValueDate}};
  if (AName == "COUNT") return std::to_string(R.Res_Count);
  if (const auto number = kNumbers.find(AName); number != kNumbers.end())
    return FormatStatisticNumber(AFieldDef, R.*(number->second), AFormat);
  if (const auto date = kDates.find(AName); date != kDates.end())
    return FormatStatisticDate(R.*(date->second), AFormat);
  return {};
}

// "FIRST" and "LAST" of a date or text field: the first or last record's value.
std::string FirstLastText(const TGClass_Table& ATable, const TGClass_FieldDef& AFieldDef, std::int32_t AFieldIndex,
                          const std::string& AName, std::string_view AFormat) {
  if (AName != "FIRST" && AName != "LAST") return {};
  // Needs at least one record: with a count of 0, LAST would ask for index -1.
  // CalculateStatisticMacro returns before this call for an empty table.
  const TGClass_Record* record = ATable.GetRecord(AName == "FIRST" ? 0 : ATable.GetRecordCount() - 1);
  switch (AFieldDef.FieldTypeType()) {
    case varnft_Date:
      return FormatStatisticDate(record->GetValueDate(AFieldIndex), AFormat);
    case varnft_Text:
      return record->GetValue(AFieldIndex);
    default:
      return {};
  }
}

}  // namespace

// Collects the readable values for CalcSummaryStatistics and, along the way, finds the dates of
// the first, last, smallest and largest value. AStatisticResults should come in freshly
// constructed, because its FirstValueDate and LastValueDate are the starting points of the
// comparisons. AExcludeRecord is matched by address, so null leaves out nothing.
void CalculateFieldStatistic(const TGClass_Table& ATable, std::int32_t AFieldIndex, bool AAllowNegativeValue,
                             TSummaryStatisticResults& AStatisticResults, const TGClass_Record* AExcludeRecord) {
  TGD_ValueArray values;
  // Strict comparisons below: the first of equal values keeps its date.
  double runningMin = 1e27;
  double runningMax = -1e27;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const TGClass_Record* record = ATable.GetRecord(i);
    if (record == AExcludeRecord) continue;
    bool readable = false;
    double value = record->GetValueReal(AFieldIndex, readable);
    if (!readable || std::isnan(value)) continue;
    // When negatives are not allowed, a missing-value number is dropped and any other negative
    // counts with its absolute value: -0.5 enters as 0.5. The missing-value test has to come
    // first, since fabs would turn the marker into an ordinary value.
    if (!AAllowNegativeValue && value < 0) {
      if (IsMissingValueNumber(value)) continue;
      value = std::fabs(value);
    }
    const double stamp = record->GetValueTimeStamp(kDateField, kTimeField);
    // A row without a time stamp still counts in the values below, but cannot set any of the four
    // dates, nor the first or last value.
    if (stamp != 0) {
      if (stamp < AStatisticResults.FirstValueDate) {
        AStatisticResults.FirstValueDate = stamp;
        AStatisticResults.FirstValue = value;
      }
      if (stamp > AStatisticResults.LastValueDate) {
        AStatisticResults.LastValueDate = stamp;
        AStatisticResults.LastValue = value;
      }
      if (value < runningMin) {
        runningMin = value;
        AStatisticResults.MinValueDate = stamp;
      }
      if (value > runningMax) {
        runningMax = value;
        AStatisticResults.MaxValueDate = stamp;
      }
    }
    values.push_back(value);
  }
  CalcSummaryStatistics(values, AStatisticResults);
}

double CalculatePercentil(const TGClass_Table& ATable, std::int32_t AFieldIndex, double APercent) {
  TVarnikRealCollection values(true);
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    bool readable = false;
    const double value = ATable.GetRecord(i)->GetValueReal(AFieldIndex, readable);
    if (readable) values.Add(value);  // NaN is refused by the collection
  }
  // Fewer than two usable values give 0.0 rather than an error or a missing value.
  if (values.Count() < 2) return 0.0;
  return values.Percentile(APercent);
}

// There are three paths: names starting with PERCENTIL, numeric fields, and date or text fields,
// which know only FIRST and LAST. ASCII case in the name does not matter, and empty text means
// there is no result for the request.
std::string CalculateStatisticMacro(const TGClass_Table& ATable, const TGClass_FieldDef& AFieldDef,
                                    std::int32_t AFieldIndex, std::string_view AStatisticName,
                                    std::string_view AOptionalFormat, const TGClass_Record* AExcludeRecord) {
  const std::string name = UpperCaseAscii(AStatisticName);
  if (name.starts_with("PERCENTIL")) {
    if (ATable.GetRecordCount() == 0 || !IsIntegerText(AOptionalFormat)) return {};
    // For a percentile the optional format carries the percentage, and just whole numbers from 1
    // to 99 are accepted: "90" asks for the 90th percentile, "100" gives empty text.
    const std::int32_t percent = TextToIntOrZero(AOptionalFormat);
    if (percent <= 0 || percent >= 100) return {};
    return FormatStatisticNumber(AFieldDef, CalculatePercentil(ATable, AFieldIndex, percent), AOptionalFormat);
  }
  if (AFieldDef.FieldTypeNumeric()) {
    TSummaryStatisticResults results;
    CalculateFieldStatistic(ATable, AFieldIndex, AFieldDef.MesParamNegativeAllowed(), results, AExcludeRecord);
    // With no usable value a count is still a true answer, so COUNT gives "0"; other names give
    // empty text instead of a number that was never computed.
    if (results.Res_Count == 0) return name == "COUNT" ? "0" : "";
    return NumericStatisticText(results, name, AFieldDef, AOptionalFormat);
  }
  if (ATable.GetRecordCount() == 0) return {};
  return FirstLastText(ATable, AFieldDef, AFieldIndex, name, AOptionalFormat);
}

// Expects the rows of one INVID in ascending time order: the last earlier row becomes the before
// record and the first later one the after record. With stamps 10, 20 and 30, searching 20 finds
// all three, while searching 25 gives 20, no exact record, and 30. Among rows with exactly the
// searched stamp the last wins. All three stay null when the table is empty or has no INVID field.
void FindBoundRecords(const TGClass_Table& ATable, double ASearchDateTime, std::string_view AINVID,
                      TGClass_Record*& ABeforeRecord, TGClass_Record*& AExactRecord,
                      TGClass_Record*& AAfterRecord) {
  ABeforeRecord = AExactRecord = AAfterRecord = nullptr;
  if (ATable.GetRecordCount() == 0) return;
  const std::int32_t invidField = ATable.FindFieldIndex("INVID");
  if (invidField < 0) return;
  const std::int32_t dateField = ATable.FindFieldIndex("SMPDATE");
  const std::int32_t timeField = ATable.FindFieldIndex("SMPTIME");
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    TGClass_Record* record = ATable.GetRecord(i);
    if (record->GetValue(invidField) != AINVID) continue;
    const double stamp = record->GetValueTimeStamp(dateField, timeField);
    if (stamp < ASearchDateTime)
      ABeforeRecord = record;
    else if (stamp == ASearchDateTime)
      AExactRecord = record;
    else if (AAfterRecord == nullptr)
      AAfterRecord = record;
  }
}

// Groups samples with the same time stamp, and with AUseSmpName also the same name. Each entry of
// AList joins the SMPIDs of one group with '|', and ANameList holds its caption at the same index.
// Samples without a partner appear in neither list.
void FindMultipleMesRecords(const TGClass_Table& ATable, TStringList& AList, TStringList& ANameList,
                            bool AUseSmpName) {
  AList.Clear();
  ANameList.Clear();
  if (ATable.GetRecordCount() == 0) return;
  const std::int32_t idField = ATable.FindFieldIndex("SMPID");
  const std::int32_t dateField = ATable.FindFieldIndex("SMPDATE");
  const std::int32_t timeField = ATable.FindFieldIndex("SMPTIME");
  const std::int32_t nameField = ATable.FindFieldIndex("SMPNAME");
  const auto text = [](const TGClass_Record& ARecord, std::int32_t AField) {
    return AField >= 0 ? ARecord.GetValue(AField) : std::string();
  };
  std::vector<double> stamps;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    const TGClass_Record& record = *ATable.GetRecord(i);
    const double stamp = record.GetValueTimeStamp(dateField, timeField);
    stamps.push_back(stamp);
    const std::string name = text(record, nameField);
    const std::string key =
        (AUseSmpName ? name : std::string()) + " " + text(record, dateField) + " " + text(record, timeField);
    // The first match is the group's first record, whose ID starts the entry. IDs 7, 8 and 9 at
    // one time give "7|8" at the second row and "7|8|9" at the third. The break keeps the third
    // row from being added again through the second.
    for (std::int32_t j = 0; j < i; ++j) {
      if (stamps[static_cast<std::size_t>(j)] != stamp) continue;
      const TGClass_Record& earlier = *ATable.GetRecord(j);
      if (AUseSmpName && text(earlier, nameField) != name) continue;
      const std::string prefix = text(earlier, idField) + "|";
      const std::string current = text(record, idField);
      bool found = false;
      for (std::int32_t e = 0; e < AList.Count(); ++e)
        if (AList[e].starts_with(prefix)) {
          AList.Put(e, AList[e] + "|" + current);
          found = true;
        }
      if (!found) {
        AList.Add(prefix + current);
        ANameList.Add(key);
      }
      break;
    }
  }
  // Captions get their counts only now that the groups are complete: "7|8|9" has two separators
  // and so three members, giving "(3)" after a tab.
  for (std::int32_t e = 0; e < ANameList.Count() && e < AList.Count(); ++e) {
    const auto members = std::count(AList[e].begin(), AList[e].end(), '|') + 1;
    ANameList.Put(e, ANameList[e] + "\t(" + std::to_string(members) + ")");
  }
}

// Takes an AList entry of FindMultipleMesRecords, not a caption, and resolves each ID back to a
// record of ATable. Matches are appended, so ARecords keeps what it already held; an ID without a
// record is skipped.
void GetMultipleMesRecords(TGClass_Table& ATable, std::string_view AListEntry, std::vector<TGClass_Record*>& ARecords) {
  const std::int32_t idField = ATable.FindFieldIndex("SMPID");
  if (idField < 0) return;
  TStringList parts;
  SplitAtChar(AListEntry, U'|', parts, false, false);
  for (const std::string& part : parts)
    if (auto* record = dynamic_cast<TGClass_Record*>(ATable.FindRecordByFieldValue(idField, part)))
      ARecords.push_back(record);
}

}  // namespace varnik
