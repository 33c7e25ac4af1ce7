// The report kinds that calculate a table of their own before the columns are filled: list
// comparisons, statistics and year statistics; and the plausibility calculator a report may
// run over its data table. As the other report classes, each keeps every stored item and
// child verbatim; items without a number of their own are ours, from 200 up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/measurements/Plausibilities.h"
#include "charts/reports/ReportClasses.h"
#include "objects/measurements/MeasurementStatistics.h"

namespace varnik {

class TGClass_FieldDefs;
class TGClass_MesdataInvidList;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TGClass_VarnikTree;
class TStringList;

// ---- List comparison ----

enum TLcmpViewOptList : std::int32_t { lcmpAll = 0, lcmpExceeding_only = 1 };
enum TLcmpViewOptNIL : std::int32_t { lcmpDisplayNILParam = 0, lcmpNoDisplayNILParam = 1 };

// Class 355: the comparison list a list comparison names.
class TGClass_ListComparisonBase : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataTypeIdent = 1, ListGroupIdent, ListnameIdent };

  std::string DataType() const { return ReadTextItem(*this, DataTypeIdent); }
  void SetDataType(std::string_view AValue) { WriteTextItem(*this, DataTypeIdent, AValue); }
  std::string ListGroup() const { return ReadTextItem(*this, ListGroupIdent); }
  void SetListGroup(std::string_view AValue) { WriteTextItem(*this, ListGroupIdent, AValue); }
  std::string Listname() const { return ReadTextItem(*this, ListnameIdent); }
  void SetListname(std::string_view AValue) { WriteTextItem(*this, ListnameIdent, AValue); }
};

// Class 354: one compared parameter.
class TGClass_ListComparisonParam : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParameterNameIdent = 1, SensitivityIdent, ViewOptListParamIdent = 200, ViewOptNILParamIdent };

  std::string ParameterName() const { return ReadTextItem(*this, ParameterNameIdent); }
  void SetParameterName(std::string_view AValue) { WriteTextItem(*this, ParameterNameIdent, AValue); }
  // Percent; 100 when absent.
  std::int32_t Sensitivity() const { return ReadIntegerItem(*this, SensitivityIdent, 100); }
  void SetSensitivity(std::uint8_t AValue) { WriteNumericItem(*this, SensitivityIdent, AValue, TPropertyKind::Byte); }
  TLcmpViewOptList ViewOptListParam() const;
  void SetViewOptListParam(TLcmpViewOptList AValue) { WriteIntegerItem(*this, ViewOptListParamIdent, AValue); }
  TLcmpViewOptNIL ViewOptNILParam() const;
  void SetViewOptNILParam(TLcmpViewOptNIL AValue) { WriteIntegerItem(*this, ViewOptNILParamIdent, AValue); }

  // Run-time: the limit assigned from the comparison list; -1 means none.
  double ListValue = -1;
  std::string ListValueUnit;
  std::int32_t ListDecimals = 0;
};

// Class 353: a list-comparison report.
class TGClass_ListComparison : public TGClass_Report {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ListComparisonBase* GetBase() const;
  TGClass_ListComparisonBase& NeedBase();
  // The parameters, the 354 children in order.
  std::vector<TGClass_ListComparisonParam*> GetParams() const;
  TGClass_ListComparisonParam* AddParam(std::string_view AParameterName);
};

// The result table of a list comparison from the summary table (or query result) T: the
// source's fields, the sample fields of the base's data type, then the eleven comparison
// fields; a row per shown value of each parameter.
void CalcLV(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject, std::uint8_t INVIDType,
            const TStringList& INVIDList, const TStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
            std::string_view TableSelectionString, TGClass_ListComparison& LV, TGClass_Table& ResultTable);
// Steps 3 to 5 of CalcLV over a source table already made.
void CalcLVFromTable(const TGClass_MesdataInvidList& AList, const TGClass_Table& T, TGClass_ListComparison& LV,
                     TGClass_Table& ResultTable);

// ---- Statistics ----

// Period of a statistic's result rows.
enum TReportStatPeriod : std::int32_t { rsp_All = 0, rsp_Year = 1, rsp_Month = 2 };

// One value of a statistic parameter with its date.
struct TReportStatValue {
  double Value = 0;
  double Date = 0;
  std::string Text;
};

// Class 359: one statistic parameter.
class TGClass_ReportStatParam : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FactorOptionIdent = 2, FactorIdent, ParameterNameIdent = 200 };

  std::string ParameterName() const { return ReadTextItem(*this, ParameterNameIdent); }
  void SetParameterName(std::string_view AValue) { WriteTextItem(*this, ParameterNameIdent, AValue); }
  bool FactorOption() const { return ReadBooleanItem(*this, FactorOptionIdent); }
  void SetFactorOption(bool AValue) { WriteBooleanItem(*this, FactorOptionIdent, AValue); }
  double Factor() const { return ReadRealItem(*this, FactorIdent); }
  void SetFactor(double AValue) { WriteRealItem(*this, FactorIdent, AValue); }

  // Run-time: the bound columns and what the values were.
  void ClearRunTimeValues();
  // An empty text is invalid; a negative value is invalid unless negatives are allowed; the
  // factor option turns invalid values other than 0 and the codes into factor × |value|.
  void AddMESVal(std::string_view AText, double ADate);
  std::int32_t ValueField = -1;
  std::int32_t DateField = -1;
  std::int32_t TimeField = -1;
  bool NegativeAllowed = false;
  std::int32_t Decimals = 2;
  std::string LongName;
  std::string Unit;
  std::vector<TReportStatValue> Valid;
  std::int32_t CountNN = 0;  // -99
  std::int32_t CountNB = 0;  // -88
  std::int32_t CountUN = 0;  // other invalid values
  std::int32_t CountAll = 0;
  double MinDate = 0;
  double MaxDate = 0;
};

// Class 358: the statistic parameters in order.
class TGClass_ReportStatParams : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_ReportStatParam*> Params() const;
  TGClass_ReportStatParam* AddParam(std::string_view AParameterName);
};

// The 24 calculated fields in their order.
extern const char* const kReportStatisticFields[24];

// Class 357: a statistic report.
class TGClass_ReportStat : public TGClass_Report, public IReportStatistic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MergeMethodIdent = 200, PeriodIdent };

  bool IsReportStatistic() const override { return true; }
  TGClass_ReportStatParams* GetParamsObject() const;
  TGClass_ReportStatParams& NeedParams();
  std::vector<TGClass_ReportStatParam*> GetParams() const;
  void SetMergeMethod(bool AValue) { WriteBooleanItem(*this, MergeMethodIdent, AValue); }
  TReportStatPeriod Period() const;
  void SetPeriod(TReportStatPeriod AValue) { WriteIntegerItem(*this, PeriodIdent, AValue); }

  // IReportStatistic
  std::int32_t GetParamCount() const override;
  bool MergeMethod() const override { return ReadBooleanItem(*this, MergeMethodIdent); }
  std::int32_t PrepareStatisticFields(TGClass_Table& AResultTable) override;
  void AppendCalculatedFields(TGClass_FieldDefs& AFieldDefs) override;
  void ClearParameterRunTimeValues() override;
  void PrepareStatParams(const TGClass_FieldDefs& AFieldDefs) override;
  void AppendValuesFromTable(const TGClass_Table& ATable) override;
  void WriteResults(TGClass_Table& AResultTable, const TGClass_Table& ASourceTable, const TGClass_Record* AStammDS,
                    std::int32_t AStatStart) override;

 private:
  // The data types the parameters name, in first use.
  std::vector<std::string> UsedDataTypes() const;
};

// Class 431: a year statistic of a formula's time series.
class TGClass_ReportYearStat : public TGClass_ReportStat, public IReportYearStatistic {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FormulaIdent = 1, StartMonthIdent = 5, YearCaptionJanIdent = 7 };

  std::string Formula() const override { return ReadTextItem(*this, FormulaIdent); }
  void SetFormula(std::string_view AValue) { WriteTextItem(*this, FormulaIdent, AValue); }
  // 1 when absent or outside 1-12.
  std::int32_t StartMonth() const override;
  void SetStartMonth(std::uint8_t AValue) { WriteNumericItem(*this, StartMonthIdent, AValue, TPropertyKind::Byte); }
  bool YearCaptionJan() const override { return ReadBooleanItem(*this, YearCaptionJanIdent); }
  void SetYearCaptionJan(bool AValue) { WriteBooleanItem(*this, YearCaptionJanIdent, AValue); }
};

// The year table's 21 columns (year, twelve months, two half-years, year, minimum and maximum
// with their dates, median); the first month column is named after StartMonth.
void PrepareYearStatisticTable(const TGClass_ReportYearStat& AYearStat, TGClass_Table& AResultTable);

// ---- Plausibility calculator ----

// A violated rule's message with its rule.
using TPlausiMessages = std::vector<std::pair<std::string, TGClass_Plausibility*>>;

// Class 664: the plausibilities a report checks its rows against, and which rows it keeps.
class TGClass_PlausiCalculator : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PlausibilitiesIdent = 1, PlausiPresentationIdent };

  // The rule collection under item 1; null when missing or foreign. NeedPlausibilities appends it.
  TGClass_Plausibilities* Plausibilities() const;
  TGClass_Plausibilities* NeedPlausibilities();
  TPlausiPresentation PlausiPresentation() const;
  void SetPlausiPresentation(TPlausiPresentation AValue) {
    WriteNumericItem(*this, PlausiPresentationIdent, AValue, TPropertyKind::Byte);
  }
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 286; }

  // Adds a result column per plausibility ("%P<k>_<name>") and the macro-variable columns,
  // checks every row, then keeps the rows the presentation asks for.
  void CalculatePlausis(TGClass_VarnikObject& VarnikObject, TGClass_Table& ADataTable);
  // The same checks on the one row ADS, no filtering; AList receives the violated rules'
  // messages, each with its plausibility as object. True when ADS is plausible.
  bool CalculatePlausisOnSingleDS(TGClass_VarnikObject& AVarnikObject, TGClass_Table& ADataTable,
                                  TGClass_Record& ADS, TPlausiMessages& AList);
  // A node for the result columns, a child per plausibility.
  void BuildPlausiCalculatorParameters(TGClass_VarnikTree& Tree);

  // Run-time: the row-offset variables of all rules, sorted, without duplicates.
  std::vector<std::string> AllMacroVariables;

 private:
  void PrepareColumns(TGClass_Table& ADataTable);
};

// Registers the classes above under their IDs (the charts' start-up).
void ProvideReportKindClasses();

}  // namespace varnik
