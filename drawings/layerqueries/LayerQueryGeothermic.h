// Geothermic layer queries: the operation (class 860) that turns a classification's layer
// formulas into thermal values, the log column's display options with their depth intervals
// (class 869) and the parameters of the state survey's geothermal scheme (class 1079).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_IDList;
class TGClass_RangeLegendItems;
class TStringList;

enum TLayerQueryGeothermicDisplay : std::uint8_t { lqgtd_Layers, lqgtd_Intervalls, lqgtd_SingleLog };
enum TLayerQueryGeothermicText : std::uint8_t { lqgtv_specific, lqgtv_sum };

// Class ID 860: a geothermic operation.
class TGClass_SVQ_Geothermic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    GeothermicIDIdent = 1, GeothermicNameIdent, GeothermicBasisIdent, BasisIDIdent, ExpressionWithoutWaterIdent,
    ExpressionWithWaterIdent, InputPropertiesIdent, LegendIdent, ExpressionUnknownWaterIdent
  };
  void InitProperties() override;
  void AfterAddCollectionItem() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // the name and ID, else 3469
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t GeothermicID() const { return GetPVWord16(GeothermicIDIdent); }
  void SetGeothermicID(std::uint16_t value) { SetPVWord16(GeothermicIDIdent, value); }
  std::string GeothermicName() const { return GetPVString(GeothermicNameIdent); }
  void SetGeothermicName(std::string_view value) { SetPVString(GeothermicNameIdent, value); }
  std::uint8_t GeothermicBasis() const { return GetPVByte(GeothermicBasisIdent); }
  std::uint16_t BasisID() const { return GetPVWord16(BasisIDIdent); }
  void SetBasisID(std::uint16_t value) { SetPVWord16(BasisIDIdent, value); }
  std::string ExpressionWithoutWater() const { return GetPVString(ExpressionWithoutWaterIdent); }
  void SetExpressionWithoutWater(std::string_view value) { SetPVString(ExpressionWithoutWaterIdent, value); }
  std::string ExpressionWithWater() const { return GetPVString(ExpressionWithWaterIdent); }
  void SetExpressionWithWater(std::string_view value) { SetPVString(ExpressionWithWaterIdent, value); }
  std::string ExpressionUnknownWater() const { return GetPVString(ExpressionUnknownWaterIdent); }
  void SetExpressionUnknownWater(std::string_view value) { SetPVString(ExpressionUnknownWaterIdent, value); }
  TG_Varnik* InputProperties() const;
  TGClass_RangeLegendItems* Legend() const;
};

// One depth interval of a geothermic log column.
class TGeothermicIntervall {
 public:
  TGeothermicIntervall(double AHG, double ALG) : HG(AHG), LG(ALG), MinDepth(ALG), MaxDepth(AHG) {}
  // The layers taken so far reach from the top to the bottom.
  bool Complete() const { return MinDepth <= HG && MaxDepth >= LG; }

  double HG;
  double LG;
  double SummeEntzug = 0;
  double SummeMaecht = 0;
  bool HasErrors = false;
  double MinDepth;
  double MaxDepth;
  std::int32_t ObjectCount = 0;
  std::int32_t MaxDistance = 0;
};

// Class ID 869: the geothermic display options of a log column.
class TGClass_LogLayerQueryGeothermic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    GeothermicDisplayIdent = 1, IntervallsIdent, EndDepthIdent, GeothermicTextIdent, IgnoreUnknownLayersIdent
  };
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // 3167

  TLayerQueryGeothermicDisplay GeothermicDisplay() const {
    return static_cast<TLayerQueryGeothermicDisplay>(GetPVByte(GeothermicDisplayIdent));
  }
  void SetGeothermicDisplay(TLayerQueryGeothermicDisplay value) { SetPVByte(GeothermicDisplayIdent, value); }
  std::string Intervalls() const { return GetPVString(IntervallsIdent); }
  void SetIntervalls(std::string_view value) { SetPVString(IntervallsIdent, value); }
  double EndDepth() const { return GetPVReal(EndDepthIdent); }
  void SetEndDepth(double value) { SetPVReal(EndDepthIdent, value); }
  TLayerQueryGeothermicText GeothermicText() const {
    return static_cast<TLayerQueryGeothermicText>(GetPVByte(GeothermicTextIdent));
  }
  void SetGeothermicText(TLayerQueryGeothermicText value) { SetPVByte(GeothermicTextIdent, value); }
  bool IgnoreUnknownLayers() const { return GetPVBoolean(IgnoreUnknownLayersIdent); }
  void SetIgnoreUnknownLayers(bool value) { SetPVBoolean(IgnoreUnknownLayersIdent, value); }

  // Builds CalcIntervalls from the display kind; true when there is at least one interval.
  bool PrepareIntervalls();
  // Some interval's uncovered top or bottom gap overlaps AbdBereichVon..AbdBereichBis: an
  // object whose layers cover that range still helps to complete the interval.
  bool IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const;

  const std::vector<std::unique_ptr<TGeothermicIntervall>>& CalcIntervalls() const { return FCalcIntervalls; }

 private:
  std::vector<std::unique_ptr<TGeothermicIntervall>> FCalcIntervalls;
};

// Class ID 1079: the search and calculation parameters of the state survey's geothermal scheme.
class TGClass_DADOGeothermic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    SearchTableIdent = 1, SearchXFieldIdent, SearchYFieldIdent, SearchXIdent, SearchYIdent, SearchConditionIdent,
    CalculationDistancesIdent, DepthIntervalsIdent, LegendFileIdent, WLFLegendIDIdent, DISLegendIDIdent,
    CreateSitePlanIdent, GeolPosShapeIdent, GeolPosFieldIdent, DGMFileIdent, SourceEPSGIdent, DestEPSGIdent,
    ObjectTypeDescriptorIdent, DepthFieldIdent
  };
  void InitProperties() override;

  std::string SearchTable() const { return GetPVString(SearchTableIdent); }
  std::string SearchXField() const { return GetPVString(SearchXFieldIdent); }
  std::string SearchYField() const { return GetPVString(SearchYFieldIdent); }
  double SearchX() const { return GetPVReal(SearchXIdent); }
  double SearchY() const { return GetPVReal(SearchYIdent); }
  // Stored text: whoever splices it into SQL binds it.
  std::string SearchCondition() const { return GetPVString(SearchConditionIdent); }
  TGClass_IDList* CalculationDistances() const;
  std::string DepthIntervals() const { return GetPVString(DepthIntervalsIdent); }
  // Stored paths: whoever opens them confines them.
  std::string LegendFile() const { return GetPVString(LegendFileIdent); }
  std::int32_t WLFLegendID() const { return GetPVInt32(WLFLegendIDIdent); }
  std::int32_t DISLegendID() const { return GetPVInt32(DISLegendIDIdent); }
  bool CreateSitePlan() const { return GetPVBoolean(CreateSitePlanIdent); }
  std::string GeolPosShape() const { return GetPVString(GeolPosShapeIdent); }
  std::string GeolPosField() const { return GetPVString(GeolPosFieldIdent); }
  std::string DGMFile() const { return GetPVString(DGMFileIdent); }
  std::int32_t SourceEPSG() const { return GetPVInt32(SourceEPSGIdent); }
  std::int32_t DestEPSG() const { return GetPVInt32(DestEPSGIdent); }
  std::string ObjectTypeDescriptor() const { return GetPVString(ObjectTypeDescriptorIdent); }
  std::string DepthField() const { return GetPVString(DepthFieldIdent); }
  // The last calculation distance; 0 without one.
  std::int32_t MaxDistance() const;

  // Parameters: "key=value" lines; each key present sets its item.
  void InitParameters(const TStringList& Parameters);
};

// Offers the geothermic classes and names their items; registers the "%VLQ" macro value.
void ProvideLayerQueryGeothermicClasses();

}  // namespace varnik
