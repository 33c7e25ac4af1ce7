// Topology processes: named chains of geometric operations on the shapes of map layers, whose
// sources select shapes of a layer or take the results of another operation. Class IDs, item
// numbers and the ordinals of the enumerations are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisTopology.h"
#include "maps/gis/ObjectSearch.h"

namespace varnik {

class TGClass_EGIS_Map;
class TGClass_EGIS_TopoOperation;
class TGClass_EGIS_TopoOperations;
class TStringList;

enum TTopoOpType : std::uint8_t {
  tot_Union,
  tot_Intersect,
  tot_Difference,
  tot_SymDifference,
  tot_ConvexHull,
  tot_Buffer,
  tot_Compare
};
enum TLayerCompareType : std::uint8_t { lct_Match, lct_NoMatch, lct_MatchAOnly, lct_MatchBOnly };
enum TTSQSourceType : std::uint8_t { st_Layer, st_ResultLink };
enum TPreviewType : std::uint8_t { pt_Symbol, pt_RealData };

// The six names in list order; the type by a name (ASCII case ignored, tot_Intersect when
// unknown); the name of a type (that of tot_Intersect for one without a name).
void GetOperationNames(TStringList& AList);
TTopoOpType OpTypeByName(std::string_view AName);
std::string OpNameByType(TTopoOpType AType);
void GetSourceTypeNames(TStringList& AList);
TTSQSourceType GetSourceTypeByName(std::string_view AName);
std::string GetSourceTypeNameByType(TTSQSourceType AType);

// Class ID 1032.
class TGClass_EGIS_BufferOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DistanceIdent = 1 };
  void InitProperties() override;
  double Distance() const { return GetPVReal(DistanceIdent); }
  void SetDistance(double AValue) { SetPVReal(DistanceIdent, AValue); }
};

// Class ID 1033. Items 2 and 3 are stored; the comparison does not use them.
class TGClass_EGIS_CompareOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CompareTypeIdent = 1, UseToleranceDistanceIdent, ToleranceDistanceIdent };
  void InitProperties() override;
  TLayerCompareType CompareType() const { return static_cast<TLayerCompareType>(GetPVByte(CompareTypeIdent)); }
  void SetCompareType(TLayerCompareType AValue) { SetPVByte(CompareTypeIdent, AValue); }
  bool UseToleranceDistance() const { return GetPVBoolean(UseToleranceDistanceIdent); }
  void SetUseToleranceDistance(bool AValue) { SetPVBoolean(UseToleranceDistanceIdent, AValue); }
  double ToleranceDistance() const { return GetPVReal(ToleranceDistanceIdent); }
  void SetToleranceDistance(double AValue) { SetPVReal(ToleranceDistanceIdent, AValue); }
};

// Class ID 1030.
class TGClass_EGIS_TopoOperationParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BufferOptionsIdent = 1, CompareOptionsIdent };
  void InitProperties() override;
  TGClass_EGIS_BufferOptions* BufferOptions() const;
  TGClass_EGIS_CompareOptions* CompareOptions() const;
};

// Class ID 1013: the results of the operation named LinkName.
class TGClass_EGIS_TSQLinkSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LinkNameIdent = 1 };
  void InitProperties() override;
  std::string LinkName() const { return GetPVString(LinkNameIdent); }
  void SetLinkName(std::string_view AValue) { SetPVString(LinkNameIdent, AValue); }
  std::string GetUserClassName() const override { return LinkName(); }
  // The names of the other operations of the enclosing collection.
  void GetPossibleLinkSources(TStringList& AList) const;
};

// Class ID 1014: shapes of a vector layer of the target map.
class TGClass_EGIS_TSQLayerSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayerNameIdent = 1, SourceTypeIdent, ConditionIdent, MergeModeIdent };
  using TNotifyEvent = std::function<void(TGClass_EGIS_TSQLayerSource& Sender)>;

  TGClass_EGIS_TSQLayerSource();
  // A running search is told to stop and waited for, running main-thread calls meanwhile.
  ~TGClass_EGIS_TSQLayerSource() override;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* AObject, TTG_ValidInfo& AValidInfo) override;

  std::string LayerName() const { return GetPVString(LayerNameIdent); }
  void SetLayerName(std::string_view AValue) { SetPVString(LayerNameIdent, AValue); }
  TTSQLayerSourceType SourceType() const { return static_cast<TTSQLayerSourceType>(GetPVByte(SourceTypeIdent)); }
  void SetSourceType(TTSQLayerSourceType AValue) { SetPVByte(SourceTypeIdent, AValue); }
  std::string Condition() const { return GetPVString(ConditionIdent); }
  void SetCondition(std::string_view AValue) { SetPVString(ConditionIdent, AValue); }
  TMergeMode MergeMode() const { return static_cast<TMergeMode>(GetPVByte(MergeModeIdent)); }
  void SetMergeMode(TMergeMode AValue) { SetPVByte(MergeModeIdent, AValue); }

  // The display names of the target map's vector layers.
  void GetMapLayerNames(TStringList& AList) const;
  // The GIS layer of the target map's vector layer LayerName; kept once found.
  const TGisVectorLayer* SourceLayer();
  void StartGetSourceObjects(bool AWaitForFinish);
  // False when executed already; else searches, waiting for the work.
  bool ExecuteIfNeeded();
  std::int32_t ResultCount() const { return FResult.ResultCounter(); }
  bool HasMergedResult() const { return FResult.HasGeneratedResult; }
  // The shape of the result at AIndex (from the temporary layer for a merged result).
  std::optional<TGisShape> GetResultObject(std::int32_t AIndex) const;
  // The layer and UID of the result at AIndex.
  TGisShapeRef GetResultRef(std::int32_t AIndex) const;

  bool Executed = false;
  bool IsSearching = false;
  bool AllowMerge = true;
  TNotifyEvent OnSearchResultAvailable;

 private:
  void SearchEnded(TEGISObjectSearch& ASearch);
  void ForgetSearch();
  void SignalResult();

  bool FWaitForFinish = false;
  const TGisVectorLayer* FSourceLayer = nullptr;
  std::unique_ptr<TGisVectorLayer> FTemporaryLayer;
  TThreadResultObj FResult;
  std::unique_ptr<TEGISObjectSearch> FSearch;
  // Searches forgotten while their thread still ends; freed once they have.
  std::vector<std::unique_ptr<TEGISObjectSearch>> FEndedSearches;
};

// Class ID 1015.
class TGClass_EGIS_TSQSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SourceTypeIdent = 1, LayerSourceIdent, LinkSourceIdent };
  void InitProperties() override;
  // "A: " for the first item of its collection, "B: " for the others, then the layer name or
  // "Result reference".
  std::string GetUserClassName() const override;
  TTSQSourceType SourceType() const { return static_cast<TTSQSourceType>(GetPVByte(SourceTypeIdent)); }
  void SetSourceType(TTSQSourceType AValue) { SetPVByte(SourceTypeIdent, AValue); }
  TGClass_EGIS_TSQLayerSource* LayerSource() const;
  TGClass_EGIS_TSQLinkSource* LinkSource() const;
};

// Class ID 1016: source A and source B.
class TGClass_EGIS_TSQSources : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  TGClass_EGIS_TSQSource* Source(std::int32_t AIndex) const;
};

// Class ID 1017.
class TGClass_EGIS_TopoOperation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DisplayNameIdent = 1, OperationTypeIdent, SourcesIdent, ParamsIdent };
  using TProgressEvent = std::function<void(TGClass_EGIS_TopoOperation& Sender, std::int32_t AValue)>;

  TGClass_EGIS_TopoOperation();
  ~TGClass_EGIS_TopoOperation() override;
  void InitProperties() override;
  void InitRuntime() override;
  // Two empty sources for a new operation without sources.
  void AfterAddCollectionItem() override;
  std::string GetUserClassName() const override;
  void SetUserClassName(const std::string& AValue) override { SetDisplayName(AValue); }

  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view AValue) { SetPVString(DisplayNameIdent, AValue); }
  TTopoOpType OperationType() const { return static_cast<TTopoOpType>(GetPVByte(OperationTypeIdent)); }
  void SetOperationType(TTopoOpType AValue) { SetPVByte(OperationTypeIdent, AValue); }
  TGClass_EGIS_TSQSources* Sources() const;
  TGClass_EGIS_TopoOperationParams* Params() const;
  TGClass_EGIS_TSQSource* SourceA() const;
  TGClass_EGIS_TSQSource* SourceB() const;

  // Runs the operation; its results replace the previous ones. Links that lead back to an
  // operation being executed raise 22800.
  void Execute();
  // The schematic preview; none for no result.
  std::optional<TGisShape> CalculatePreview(const TGisShape& AInputShapeA, const TGisShape& AInputShapeB,
                                            const TGisShape& AInputShapeC) const;

  TGClass_EGIS_Map* TargetMap();
  void SetTargetMap(TGClass_EGIS_Map* AMap) { FTargetMap = AMap; }
  bool RealDataPreview() const;
  void SetRealDataPreview(bool AValue);

  std::int32_t ResultCount() const { return static_cast<std::int32_t>(FResultUIDs.size()); }
  std::optional<TGisShape> GetResult(std::int32_t AIndex) const;
  const TGisVectorLayer& ResultLayer() const { return *FResultLayer; }
  std::int32_t Progress() const { return FProgress; }
  TProgressEvent OnProgress;

  // Result field names.
  static constexpr const char* kSourceUIDField = "SourceUID";
  static constexpr const char* kLayerNameField = "LayerName";

 private:
  friend class TTopoExecution;
  void ClearResults();
  void AddResultShape(const TGisShape& AShape, std::int64_t ASourceUID, const std::string& ALayerName);
  TGClass_EGIS_TopoOperations* Operations() const;
  TGClass_EGIS_TopoOperation* OperationByName(const std::string& AName) const;
  void ExecuteTwoSources();
  void ExecuteOneSource();
  void ExecuteCompare();
  void ReportProgress(std::int64_t AFrom, std::int64_t ATo, std::int64_t ATotal);

  std::unique_ptr<TGisVectorLayer> FResultLayer;
  std::vector<std::int64_t> FResultUIDs;
  TGClass_EGIS_Map* FTargetMap = nullptr;
  std::int32_t FProgress = 0;
  bool FExecuting = false;
};

// Class ID 1026.
class TGClass_EGIS_TopoOperations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
  TGClass_EGIS_TopoOperation* Operation(std::int32_t AIndex) const;
  TGClass_EGIS_TopoOperation* AddOperation();
};

// Class ID 1027: a process file ("Varnik-VarnikEmbeddedGISProcess" 1.0).
class TGClass_EGIS_TopoProcess : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DisplayNameIdent = 1, OperationsIdent };
  void InitProperties() override;
  // A newer version raises 1627, another identifier 1633.
  void LoadVarnikClassFromStream(TVarnikStream& AStream) override;
  std::string GetUserClassName() const override;
  void SetUserClassName(const std::string& AValue) override { SetDisplayName(AValue); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view AValue) { SetPVString(DisplayNameIdent, AValue); }
  TGClass_EGIS_TopoOperations* Operations() const;
};

// Class ID 1028.
class TGClass_EGIS_TopoProcesses : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  std::string GetUserClassName() const override;
  void ConnectMap(TGClass_EGIS_Map* AMap) { Map = AMap; }

  TGClass_EGIS_Map* Map = nullptr;
  TPreviewType PreviewType = pt_Symbol;
};

// Class ID 1031: the buffered lines of a map's cross-section reference (its child item 3).
class TGClass_EGIS_BufferedSectionPoints : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
};

// Offers the generator and topology classes in place of their placeholders.
void RegisterGeneratorClasses();

}  // namespace varnik
