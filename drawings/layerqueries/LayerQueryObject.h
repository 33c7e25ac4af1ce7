// The root object of a layer query (class 857): its items, the look-ups by ID the evaluation
// uses, and the consistency and deletion rules the editor enforces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/location/LayerQueryResults.h"
#include "core/model/ValueCollections.h"
#include "drawings/layerqueries/LayerQueryModel.h"

namespace varnik {

class TGClass_LogLayerQueryGeothermic;
class TGClass_Table;
class TLayerTableIndex;
class TSVO_QSSchicht;
class TSVO_QSchichten;
class TSVO_LayerPics;

class TGClass_SVQ_LayerQuery : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ObjectTypeDescIdent = 1, SignDescIdent, ModifyTimeStampIdent, DefinitionsIdent, ExecuteIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 2099
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  using TG_Varnik::TreeViewUI_CanAddChildClass;
  // Clause position children only outside the UIS, ROVU and DADO types, the layer search
  // outside UIS and DADO; every other child is shown.
  bool TreeViewUI_CanAddChildClass(const TVarnikClass& ChildClass) const;

  std::string ObjectTypeDesc() const { return GetPVString(ObjectTypeDescIdent); }
  void SetObjectTypeDesc(std::string_view value) { SetPVString(ObjectTypeDescIdent, value); }
  std::string SignDesc() const { return GetPVString(SignDescIdent); }
  void SetSignDesc(std::string_view value) { SetPVString(SignDescIdent, value); }
  double ModifyTimeStamp() const { return GetPVTDateTime(ModifyTimeStampIdent); }
  void SetModifyTimeStamp(double value) { SetPVTDateTime(ModifyTimeStampIdent, value); }
  TGClass_SVQ_Definitions* Definitions() const;
  TGClass_SVQ_Execute* Execute() const;

  // The layer-query table of the object type; empty without object-type definitions.
  std::string LayerTabDesc() const;
  bool QueryObjectGroundDescription() const;
  bool QueryUIS() const;
  bool QueryDADO() const;
  bool QueryROVU() const;

  TGClass_SVQ_Clausel* FindClausel(std::uint16_t AnID) const;
  TGClass_SVQ_Layer* FindLayer(std::uint16_t AnID) const;
  TGClass_SVQ_Paket* FindPaket(std::uint16_t AnID) const;
  TGClass_SVQ_Folge* FindFolge(std::uint16_t AnID) const;
  TGClass_SVQ_Operation* FindClassification(std::uint16_t AnID) const;
  TGClass_SVQ_Operation* FindGeneralisation(std::uint16_t AnID) const;
  TGClass_SVQ_Operation* FindProfileType(std::uint16_t AnID) const;
  TGClass_SVQ_Calculation* FindCalculation(std::uint16_t AnID) const;
  TG_Varnik* FindGeothermic(std::uint16_t AnID) const;

  // The deletion rules by kind of member (false with the message when it is still used).
  bool CanDeleteFolge(const TGClass_SVQ_Folge& AFolge, std::string& MessageText) const;
  bool CanDeleteClausel(const TGClass_SVQ_Clausel& AClausel, std::string& MessageText) const;
  bool CanDeletePaket(const TGClass_SVQ_Paket& APaket, std::string& MessageText) const;
  bool CanDeleteGeneralisation(const TGClass_SVQ_Operation& AOperation, std::string& MessageText) const;
  bool CanDeleteLayer(const TGClass_SVQ_Layer& ALayer, std::string& MessageText) const;
  // The clause reference occurs in a layer classification's definition or result formula.
  bool IsClauselUsed(std::uint16_t AClauselID) const;
  // No layer classification ID occurs in two of the generalisation's packets; the name of the
  // packet with the repetition otherwise.
  bool CheckPaketLayersUnique(const TGClass_SVQ_Operation& AGeneralisation, std::string& APaketName) const;

  // The tokens of a formula: from "$" to the first ":" after it (a clause reference), else to
  // the next "$"; each once, ignoring case; with IDsOnly clause references only.
  static void AddLayerParamsToList(std::string_view Inhalt, TStringList& ParamList, bool IDsOnly);
  static bool IsClauselID(std::string_view S);
  // The integer between the first and the last character; -1 when it is none.
  static std::int32_t GetClauselID(std::string_view S);

  // ---- Files (LayerQueryFiles.cpp) ----
  void ConvertLegacyObject(TSObject& legacy) override;

  // ---- Operations, calculations and result tables (LayerQueryOperations.cpp) ----
  // One operation over a depth range into layer pictures (none when AResDINPic is null); the
  // pictures only for vlqce_OK.
  TSVQ_ClassError SVQMain_CalcClassificationSign(TSVQ_Operation OpType, const TGClass_Table& LayerTable, double Von,
                                                 double Bis, bool Auto, std::uint16_t AOperationID,
                                                 const TG_Varnik* OperationParams, TG_Varnik* GeothermicOptions,
                                                 TSVO_LayerPics* AResDINPic);
  // One operation over the whole table, a row of ResTab per result layer; true for vlqce_OK,
  // false (rows written) for vlqce_calc, false without rows for any other result.
  bool SVQMain_CalcOperationLayer(TSVQ_Operation OpType, const TGClass_Table& LayerTable, std::uint16_t AOperationID,
                                  std::string_view PrjID, std::int32_t VLQ_ID, TGClass_Table& ResTab,
                                  TSVQ_CalculationOptions Options, bool& HasNotUniqueIDS);
  void GetResultDescriptions(TSVQ_Operation VLQOp, std::uint16_t AOperationID, std::int32_t AVLQID,
                             TGClass_Table& DescriptionTable) const;
  // "name [ID]" per operation of the kind; a kind above 3 lists the geothermic operations.
  void GetOperations(TSVQ_Operation VLQOp, TStringList& List, TSVQ_CalculationBasis CalculationBasis) const;
  // -1 when no operation of the kind bears the name (ignoring case).
  std::int32_t GetOperationID(TSVQ_Operation VLQOp, std::string_view OperationName) const;
  std::string GetOperationName(TSVQ_Operation VLQOp, std::uint16_t AOperationID) const;
  // Fills this empty query as a single condition on AFld: clause, layer classification and
  // classification, each with ID 1.
  void MakeSingleClausel(std::string_view ADescriptor, std::string_view ASignDesc, std::string_view AFld,
                         std::string_view AName, std::string_view ADef, std::int32_t ALayerSignIdx,
                         std::int32_t ALayerSignCol, std::int32_t ALayerSignBCol);
  TSVQ_ClassError ExecuteCalculation(std::uint16_t CalculationID, const TGClass_Table& Table,
                                     TSVO_QSchichten& Schichten);
  // A classification of the single layer classification LayerID with the next free ID.
  TGClass_SVQ_Operation* AddLayerClassification(std::uint16_t LayerID);

  // Run-time, kept by the registry: the file the query was loaded from and whether it was
  // loaded as a syntax class.
  std::string SourceFile;
  bool IsSyntax = false;

  // ---- Classification run (LayerQueryClassify.cpp) ----
  // Every run for an object begins with it.
  void SVQMain_InitLayerQueryExecute(const TVarnikObjectLayerQueryInfo& Info) { VarnikObjectInfo = Info; }
  void PrepareClassification(std::uint16_t ClassificationID);
  // The classification's layer classification IDs (all for "0") with the IDs their sub-layer
  // rules name, ascending; an error keeps what was added.
  void PrepareClassLayers(std::uint16_t ClassificationID);
  void BuildLayerParamList(std::uint16_t ClassificationID, TStringList& ParamList, bool IDsOnly);
  // Each entry becomes name, tab, value for the layer; Failed when a clause reference names no
  // clause or a field the structure lacks.
  void TranslateLayerParams(std::uint16_t ClassificationID, const TGClass_TableStructure& TableStructure,
                            TStringList& ParamList, TSVO_QSSchicht& Schicht, bool& Failed);
  bool EvaluateLayerDefinitions(std::uint16_t ClassificationID, const TGClass_TableStructure& TableStructure,
                                TSVO_QSSchicht& Schicht);
  void AddLayerRecord(const TGClass_Table& Table, TGClass_Record* Record, double RangeTop, double RangeBottom,
                      bool UseRange, TSVO_QSchichten& Schichten);
  // False when some evaluation failed.
  bool ClassifyLayers(std::uint16_t ClassificationID, const TGClass_TableStructure& TableStructure,
                      TSVO_QSchichten& Schichten);
  TSVQ_ClassError ExecuteClassification(std::uint16_t ClassificationID, const TGClass_Table& Table,
                                        TGClass_Record* Record, bool RangeMode, double RangeTop, double RangeBottom,
                                        bool Auto, TSVO_QSchichten& Schichten);

  // ---- Packets and sequences (LayerQueryPackets.cpp) ----
  // The temporary classification over every layer classification of the generalisation's
  // packets, appended to the classifications; null when the generalisation does not exist.
  TGClass_SVQ_Operation* AddGeneralisationClassification(std::uint16_t GeneralisationID);
  void PrepareGeneralPakete(std::uint16_t GeneralisationID);
  // The result layers become packet occurrences; raises "IGECLPAKID" for an unknown packet.
  TSVQ_ClassError ExecuteGeneralisation(std::uint16_t GeneralisationID, const TGClass_Table& Table, bool RangeMode,
                                        double RangeTop, double RangeBottom, bool Auto, TSVO_QSchichten& Schichten);
  void CalcPaketExpression(TSVO_QSSchicht& Schicht, const TGClass_TableStructure& TableStructure,
                           const TGClass_SVQ_Paket* Paket) const;
  // The temporary generalisation over every packet of the profile type's sequences, appended to
  // the generalisations; null when the profile type does not exist.
  TGClass_SVQ_Operation* AddProfileTypeGeneralisation(std::uint16_t ProfileTypeID, TVarnikIntegerCollection& FolgeIDs);
  // The packet occurrences become sequences; raises "IGECLFLGID" for an unknown sequence.
  TSVQ_ClassError ExecuteProfileType(std::uint16_t ProfileTypeID, const TGClass_Table& Table, bool RangeMode,
                                     double RangeTop, double RangeBottom, bool Auto, TSVO_QSchichten& Schichten);
  // ---- Geothermic run (LayerQueryGeothermic.cpp) ----
  // OperationParams: the input values, may be null.
  TSVQ_ClassError ExecuteGeothermic(std::uint16_t GeothermicID, const TG_Varnik* OperationParams,
                                    TGClass_LogLayerQueryGeothermic& Settings, const TGClass_Table& Table, TGClass_Record* Record,
                                    bool RangeMode, double RangeTop, double RangeBottom, bool Auto,
                                    TSVO_QSchichten& Schichten);

  // Run state.
  TVarnikObjectLayerQueryInfo VarnikObjectInfo;
  TVarnikIntegerCollection ClassLayers{false};
  TVarnikIntegerCollection GeneralPakete{false};
  // Code trees built by the translation, one per field and layer.
  std::int64_t CodeTreesBuilt = 0;
  // The dictionaries the code trees read; the system registration when null.
  const ILoadedDictionaries* TreeDictionaries = nullptr;

 private:
  void AddLayerRecord(const TLayerTableIndex& AIndex, TGClass_Record* Record, double RangeTop, double RangeBottom,
                      bool UseRange, TSVO_QSchichten& Schichten) const;
  // The translated entries whose value was refused (a numeric value that is no number).
  std::vector<std::int32_t> FRefusedParams;

  // The consistency rules 1-6 for a child object; false with the message of the first violation.
  bool ConsistencyHolds(TG_Varnik* object, std::string& message) const;
};

// Offers the layer query class and names its items.
void ProvideLayerQueryObjectClass();

}  // namespace varnik
