// What a histogram or a box plot gathers in one run: the collected values with their time span
// and the protocol. Never stored.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace varnik {

class TGClass_GDChartAxis;
class TGClass_GDTimeAxisRange;
class TGClass_ValueAxisParams;
class TG_Varnik;
class TGClass_Table;
class TStringList;

class TStatisticChartRun {
 public:
  TStatisticChartRun();
  ~TStatisticChartRun();
  TStatisticChartRun(const TStatisticChartRun&) = delete;
  TStatisticChartRun& operator=(const TStatisticChartRun&) = delete;

  // Empties the values, the time span and the protocol; Calculate may run again.
  void Clear();
  // Copies of every record of ATable, unchecked against the result table's structure.
  void AppendValues(const TGClass_Table& ATable);
  // Widens the span (the first call after clearing sets it), then resolves the range's final
  // ends from it; false when the range cannot be resolved.
  bool UpdateTimeStamps(TGClass_GDTimeAxisRange* ARange, double AStart, double AEnd, double& AFinalRangeStart,
                        double& AFinalRangeEnd);
  // A collected value and the result-table record that holds it.
  struct TSortedValue {
    double Value;
    std::int32_t Record;
  };
  // The values of field 0 ascending, equal values in collection order. Each value is read once:
  // sorting the table itself would read both texts of every comparison.
  std::vector<TSortedValue> SortedValues() const;
  // Message 10478 with the number of values, no separator.
  void AddInsufficientValues(std::size_t ACount);

  TGClass_Table& ResultTable() const { return *FResultTable; }
  bool HasTimeSpan() const { return !std::isnan(MinTimeStamp); }

  std::string Protokoll;
  bool ElementPicturesCleared = true;
  double MinTimeStamp = std::nan("");
  double MaxTimeStamp = std::nan("");

 private:
  std::unique_ptr<TGClass_Table> FResultTable;
};

// The scale of a chart axis; null without the axis.
TGClass_ValueAxisParams* StatisticAxisParams(const TGClass_GDChartAxis* AAxis);
// The editor node of the axis's title texts under ANode.
void AddStatisticAxisTitleNode(TG_Varnik& ANode, const TGClass_GDChartAxis* AAxis);

// The data-type prefixes of AFormula's macros into List, which is cleared first.
void StatisticChartUsedDatTypes(const std::string& AFormula, TStringList& List);

}  // namespace varnik
