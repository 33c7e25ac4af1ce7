// The result layers of a layer-query run: one per main layer or sub-layer at first, later packet
// occurrences, sequences or depth intervals; their summaries (execute results), the detail values
// packets and calculations aggregate over, and the layer signs and parameter records of logs.
// Run-time only: nothing here is stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "objects/location/LayerQueryResults.h"
#include "core/util/SignRecords.h"

namespace varnik {

class TGClass_GraphicSign;
class TGClass_IDList;
class TGClass_RangeLegendItems;
class TGClass_Record;
class TGClass_SVQ_Layer;
class TGClass_SVQ_LayerQuery;
class TGClass_SVQ_Paket;
class TGClass_TableStructure;

// The summary of one result layer, copied by value.
struct TSVO_VLQExecuteResult {
  TGClass_Record* PLayerRecord = nullptr;  // classification results only (not owned)
  double SHG = 0;
  double SLG = 0;
  std::uint16_t MainID = 0;  // first true layer classification, packet or sequence; 0 none
  bool Unique = true;
  double ExprValue = 0;
  bool ExprError = true;
};

class TSVO_VLQExeResult {
 public:
  TSVO_VLQExecuteResult VLQExecuteResult;
};

// One result layer, main or sub-layer. The layer record is not owned.
class TSVO_QSSchicht {
 public:
  double Thickness() const { return LG - HG; }
  bool IsOneTrueLayerIDInList(const TGClass_IDList& LayerIDs) const;
  bool AllTrueLayerIDsInList(const TGClass_IDList& LayerIDs) const;
  // Null when no calculated layer is true.
  TGClass_SVQ_Layer* FirstTrueLayer(const TGClass_SVQ_LayerQuery& AClass) const;

  void GetExecuteResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void GetGeneralResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void GetFolgeResult(TSVO_VLQExecuteResult& ExecuteResult) const;
  void AddExecuteResultToGenDetails(const TSVO_QSSchicht& Source);
  void AddGeneralResultToGenDetails(const TSVO_QSSchicht& Source);
  // Source keeps none of its entries; nothing is copied.
  void MoveGenDetails(TSVO_QSSchicht& Source);

  // ValueType: 2 thickness, 15 top, 16 bottom, 17 and 18 top and bottom below AbsAnsatz, 38 the
  // result value; with FldNr != -1 the entry's record field instead.
  void GetGenDetailValues(const TGClass_SVQ_Paket& APaket, std::int32_t ValueType, std::int32_t FldNr,
                          double AbsAnsatz, std::vector<double>& DetailValues) const;
  // "MEAN", "MIN", "MAX", "SUM" ignoring case; any other format the first value; 0 when empty.
  static double CalcGenDetailValue(const std::vector<double>& DetailValues, std::string_view AFormat);

  // A fifth and later style is dropped: a layer sign holds four main signs.
  static void AddOneStyle(std::int32_t RSchraff, std::uint32_t RSignC, std::uint32_t RBackC, TLayerSign& ResultSign);
  static void AddOneStyle(const TGClass_GraphicSign& ASign, TLayerSign& ResultSign);
  // The pattern density by the count: 2 signs 3, 3; 3 signs 3, 4, 4; 4 signs all 4.
  static void MakeResultSign(TLayerSign& ResultSign);

  // The record's values at positions N to N + 2 (N its structure's field count) receive the
  // true classifications' IDs, names and the first one's value; a layer description as the
  // record's tag receives them as well.
  void GetClassSign(const TGClass_SVQ_LayerQuery& AClass, const TGClass_TableStructure& TabStructure,
                    TLayerSign& ResultSign) const;
  void GetGeneralSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                      TGClass_Record& VLQParams) const;
  void GetFolgeSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                    TGClass_Record& VLQParams) const;
  // UsedGeothermicLegend: the range legend of the geothermic operation, or null.
  void GetGeothermicSign(const TGClass_RangeLegendItems* UsedGeothermicLegend, TLayerSign& ResultSign,
                         double AbsAnsatz, TGClass_Record& VLQParams) const;

  TGClass_Record* PLayerRecord = nullptr;
  std::int32_t RECID = 0;
  double HG = 0;
  double LG = 0;
  double RangeHG = 0;
  double RangeLG = 0;
  bool IsSub = false;
  bool HGTCalc = false;
  bool LGTCalc = false;
  TSVQ_CalculatedLayers CalcLay;
  std::uint16_t PaketID = 0;
  std::vector<std::unique_ptr<TSVO_VLQExeResult>> GenDetails;
  std::int32_t StockNr = 0;
  double PaketExprValue = 0;
  bool PaketExprError = true;
  std::uint16_t FolgeID = 0;
  double GeothermicValue = 0;
  double GeothermicValueText = 0;
  bool GeothermicValueError = true;

 private:
  // Cleared, then the depths at positions 3 to 7.
  void PrepareParamRecord(double AbsAnsatz, TGClass_Record& VLQParams) const;
};

class TSVO_QMSchicht {
 public:
  TSVO_QMSchicht() : MSchicht(std::make_unique<TSVO_QSSchicht>()) {}

  double RangeMaecht() const { return MSchicht->RangeLG - MSchicht->RangeHG; }
  void SetHGLG(double AHG, double ALG);

  std::unique_ptr<TSVO_QSSchicht> MSchicht;
  std::vector<std::unique_ptr<TSVO_QSSchicht>> SubSchichten;
};

class TSVO_QSchichten {
 public:
  // Appends NewSchichten's layers in order and leaves it empty.
  void AddFrom(TSVO_QSchichten& NewSchichten);

  std::vector<std::unique_ptr<TSVO_QMSchicht>> Schichten;  // in depth order
};

}  // namespace varnik
