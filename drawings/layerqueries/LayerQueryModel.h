// The persistent classes of a layer query below its root object: the definitions (single
// conditions, layer classifications, packets, sequences) and the operations that select them.
// Class IDs, item numbers and the byte values of the enumerations are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/location/LayerQueryTypes.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_GraphicSign;
class TGClass_IDList;
class TGClass_SVQ_LayerQuery;
class TTG_ValidInfo;
class ILoadedDictionaries;
class TVarnikTreeSEP3;
class TGClass_Record;
class TGClass_TableStructure;

// The input parameters of a geothermic operation as a formula needs them. The analyses
// register the real lookup; until then the neutral one puts nothing in, so a formula naming
// such a parameter stays unresolved and fails.
class IGeothermicFormulaParams {
 public:
  virtual ~IGeothermicFormulaParams() = default;
  // Replaces the parameter references of the operation's input values in AFormel.
  virtual void ReplaceFormulaParams(const TG_Varnik& AOperationParams, std::string& AFormel) const = 0;
};
const IGeothermicFormulaParams& GeothermicFormulaParams();
// Null puts the neutral lookup back; the replaced one is handed back.
std::unique_ptr<IGeothermicFormulaParams> RegisterGeothermicFormulaParams(
    std::unique_ptr<IGeothermicFormulaParams> AParams);

// A member of a definition or operation collection whose item 1 is its ID, unique among its
// siblings.
class TSVQ_IDMember : public TG_Varnik {
 public:
  enum : std::int32_t { IDIdent = 1, NameIdent };

  std::uint16_t MemberID() const { return GetPVWord16(IDIdent); }
  void SetMemberID(std::uint16_t value) { SetPVWord16(IDIdent, value); }
  std::string MemberName() const { return GetPVString(NameIdent); }
  void SetMemberName(std::string_view value) { SetPVString(NameIdent, value); }

  // Item 1 := the first free ID among the siblings.
  void AfterAddCollectionItem() override;
  // The enclosing layer query, or null.
  TGClass_SVQ_LayerQuery* LayerQuery() const;

 protected:
  // A taken ID is replaced by the first free one.
  void MakeIDUnique();
};

// A definition member the user may add or duplicate: its ID is made unique again.
class TSVQ_UserIDMember : public TSVQ_IDMember {
 public:
  void AfterUserAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Varnik* source) override;
};

// A collection of the layer query; deletions ask the enclosing layer query.
class TSVQ_Collection : public TG_Varnik {
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  std::string GetUserClassName() const override;

 protected:
  TSVQ_Collection(const TVarnikClass* AMemberClass, std::uint16_t ANameMsg, bool AAsksQuery)
      : FMemberClass(AMemberClass), FNameMsg(ANameMsg), FAsksQuery(AAsksQuery) {}
  // The member class, resolved late for the placeholder of the geothermic operations.
  virtual const TVarnikClass& MemberClass() const { return *FMemberClass; }
  // Appends "name [ID]" for each member.
  void AppendOperationLines(TStringList& AList) const;

 private:
  const TVarnikClass* FMemberClass;
  std::uint16_t FNameMsg;
  bool FAsksQuery;
};

// ---- Single conditions (their matching lives in LayerQueryClauses.cpp) ----

// Class ID 747: a search definition.
class TGClass_SVQ_SearchDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SingleDefIdent = 1, SingleQuantIdent, SingleFZIdent };
  void InitProperties() override;

  std::string SingleDef() const { return GetPVString(SingleDefIdent); }
  void SetSingleDef(std::string_view value) { SetPVString(SingleDefIdent, value); }
  std::string SingleQuant() const { return GetPVString(SingleQuantIdent); }
  void SetSingleQuant(std::string_view value) { SetPVString(SingleQuantIdent, value); }
  std::string SingleFZ() const { return GetPVString(SingleFZIdent); }
  void SetSingleFZ(std::string_view value) { SetPVString(SingleFZIdent, value); }
  bool DefIsEmpty() const { return SingleDef().empty(); }
  // Fills the three lists (LayerQueryClauses.cpp).
  void Prepare();

  // Run-time: the prepared lists.
  TStringList ListDef;
  TStringList ListQuant;
  TStringList ListFZ;
};

// Class ID 753.
class TGClass_SVQ_ClauselTreePos : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ClauselTreePositionIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2040

  TSVQ_CodePosTree ClauselTreePosition() const {
    return static_cast<TSVQ_CodePosTree>(GetPVByte(ClauselTreePositionIdent));
  }
  void SetClauselTreePosition(TSVQ_CodePosTree value) { SetPVByte(ClauselTreePositionIdent, value); }
};

// Class ID 754.
class TGClass_SVQ_ClauselTransition : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ClauselTransitionIdent = 1, AllowTransitionIdent, AllowSequenceIdent, ClauselMainMustIdent, ClauselMainOEIdent,
    ClauselMainOEDefIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2813
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;  // LayerQueryClauses.cpp

  TSVQ_CodePosMain ClauselTransition() const {
    return static_cast<TSVQ_CodePosMain>(GetPVByte(ClauselTransitionIdent));
  }
  void SetClauselTransition(TSVQ_CodePosMain value) { SetPVByte(ClauselTransitionIdent, value); }
  bool AllowTransition() const { return GetPVBoolean(AllowTransitionIdent); }
  void SetAllowTransition(bool value) { SetPVBoolean(AllowTransitionIdent, value); }
  bool AllowSequence() const { return GetPVBoolean(AllowSequenceIdent); }
  void SetAllowSequence(bool value) { SetPVBoolean(AllowSequenceIdent, value); }
  TGClass_SVQ_SearchDef* ClauselMainMust() const;
  TSVQ_CodePosOnlyExcl ClauselMainOE() const { return static_cast<TSVQ_CodePosOnlyExcl>(GetPVByte(ClauselMainOEIdent)); }
  void SetClauselMainOE(TSVQ_CodePosOnlyExcl value) { SetPVByte(ClauselMainOEIdent, value); }
  TGClass_SVQ_SearchDef* ClauselMainOEDef() const;
};

// Class ID 755.
class TGClass_SVQ_ClauselAttributes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ClauselAttributesIdent = 1, ClauselAttrMustIdent, ClauselAttrOEIdent, ClauselAttrOEDefIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2814
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;  // LayerQueryClauses.cpp

  TSVQ_CodePosAttr ClauselAttributes() const { return static_cast<TSVQ_CodePosAttr>(GetPVByte(ClauselAttributesIdent)); }
  void SetClauselAttributes(TSVQ_CodePosAttr value) { SetPVByte(ClauselAttributesIdent, value); }
  TGClass_SVQ_SearchDef* ClauselAttrMust() const;
  TSVQ_CodePosOnlyExcl ClauselAttrOE() const { return static_cast<TSVQ_CodePosOnlyExcl>(GetPVByte(ClauselAttrOEIdent)); }
  void SetClauselAttrOE(TSVQ_CodePosOnlyExcl value) { SetPVByte(ClauselAttrOEIdent, value); }
  TGClass_SVQ_SearchDef* ClauselAttrOEDef() const;
};

// Class ID 748: a single condition.
class TGClass_SVQ_Clausel : public TSVQ_UserIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ClauselIDIdent = 1, ClauselNameIdent, ClauselFieldIdent, ClauselDefIdent, ClauselTreePosIdent,
    ClauselTransitionIdent, ClauselAttributesIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // the name, else 3469

  std::uint16_t ClauselID() const { return MemberID(); }
  void SetClauselID(std::uint16_t value) { SetMemberID(value); }
  std::string ClauselName() const { return MemberName(); }
  void SetClauselName(std::string_view value) { SetMemberName(value); }
  std::string ClauselField() const { return GetPVString(ClauselFieldIdent); }
  void SetClauselField(std::string_view value) { SetPVString(ClauselFieldIdent, value); }
  TGClass_SVQ_SearchDef* ClauselDef() const;
  TGClass_SVQ_ClauselTreePos* ClauselTreePos() const;
  TGClass_SVQ_ClauselTransition* ClauselTransition() const;
  TGClass_SVQ_ClauselAttributes* ClauselAttributes() const;
  bool DefIsEmpty() const;

  // ---- Matching (LayerQueryClauses.cpp) ----
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  // The definition and the four partner lists; before ClauselTrue.
  void Prepare();
  // Whether FieldInh, coded with FieldDict, fulfils the clause; without RebuildTree the tree of
  // an earlier call is walked again.
  bool ClauselTrue(TVarnikTreeSEP3& TheSEP3Tree, std::string_view FieldDict, std::string_view FieldInh,
                   bool RebuildTree);
  // The index of the first line of ClauselDefs the record's field fulfils, -1 for none; the tree
  // reads Dictionaries, the system registration when null.
  std::int32_t ExecuteSingleClausel(const TGClass_Record& ARecord, const TGClass_TableStructure& ATabStruct,
                                    std::string_view AClauselField, const TStringList& ClauselDefs,
                                    const ILoadedDictionaries* Dictionaries = nullptr);

  // Run-time, filled by the classification run.
  std::int32_t FieldNr = -1;
  std::string FieldDict;
  std::int32_t ParamIdx = -1;
};

// Class ID 756.
class TGClass_SVQ_Clausels : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Clausels();
  TGClass_SVQ_Clausel* Clausel(std::int32_t index) const;
  // Every clause in collection order.
  void Prepare();
};

// ---- Layer classifications ----

// Class ID 758.
class TGClass_SVQ_LayerSearch : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LayerSearchIdent = 1, LayerSubIdent, LayerSubMustIdent, LayerSubOEIdent, LayerSubOEDefIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2101
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  TSVQ_LayerSearch LayerSearch() const { return static_cast<TSVQ_LayerSearch>(GetPVByte(LayerSearchIdent)); }
  void SetLayerSearch(TSVQ_LayerSearch value) { SetPVByte(LayerSearchIdent, value); }
  TSVQ_LayerSub LayerSub() const { return static_cast<TSVQ_LayerSub>(GetPVByte(LayerSubIdent)); }
  void SetLayerSub(TSVQ_LayerSub value) { SetPVByte(LayerSubIdent, value); }
  TGClass_IDList* LayerSubMust() const;
  TSVQ_LayerSubOnlyExcl LayerSubOE() const { return static_cast<TSVQ_LayerSubOnlyExcl>(GetPVByte(LayerSubOEIdent)); }
  void SetLayerSubOE(TSVQ_LayerSubOnlyExcl value) { SetPVByte(LayerSubOEIdent, value); }
  TGClass_IDList* LayerSubOEDef() const;
};

// Class ID 759.
class TGClass_SVQ_GroundWater : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GroundWaterIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1068

  TSVQ_GrundWasser GroundWater() const { return static_cast<TSVQ_GrundWasser>(GetPVByte(GroundWaterIdent)); }
  void SetGroundWater(TSVQ_GrundWasser value) { SetPVByte(GroundWaterIdent, value); }
};

// Class ID 760.
class TGClass_SVQ_ResultParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ResultGUIDIdent = 1, ResultExpressionIdent, ResultParamsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4523

  std::uint32_t ResultGUID() const { return GetPVWord32(ResultGUIDIdent); }
  void SetResultGUID(std::uint32_t value) { SetPVWord32(ResultGUIDIdent, value); }
  std::string ResultExpression() const { return GetPVString(ResultExpressionIdent); }
  void SetResultExpression(std::string_view value) { SetPVString(ResultExpressionIdent, value); }
  std::string ResultParams() const { return GetPVString(ResultParamsIdent); }
  void SetResultParams(std::string_view value) { SetPVString(ResultParamsIdent, value); }
};

// Class ID 757: a layer classification.
class TGClass_SVQ_Layer : public TSVQ_UserIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    LayerIDIdent = 1, LayerNameIdent, LayerDefIdent, LayerSearchIdent, LayerGroundWaterIdent, LayerSignIdent,
    LayerResultIdent
  };
  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // the name, else 3469
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t LayerID() const { return MemberID(); }
  void SetLayerID(std::uint16_t value) { SetMemberID(value); }
  std::string LayerName() const { return MemberName(); }
  void SetLayerName(std::string_view value) { SetMemberName(value); }
  std::string LayerDef() const { return GetPVString(LayerDefIdent); }
  void SetLayerDef(std::string_view value) { SetPVString(LayerDefIdent, value); }
  TGClass_SVQ_LayerSearch* LayerSearch() const;
  TGClass_SVQ_GroundWater* LayerGroundWater() const;
  TGClass_GraphicSign* LayerSign() const;
  TGClass_SVQ_ResultParams* LayerResult() const;

  // True when AnID is in LayerSubMust or LayerSubOEDef.
  bool HasLinkToThisLayerID(std::uint16_t AnID) const;
  // The formula with the result parameters (and the operation's input values) put in and
  // evaluated; 0 with CalcError on failure.
  double CalculateFormel(std::string_view Formel, const TG_Varnik* OperationParams, bool& CalcError) const;
  // "ID: " + ID + " - " + name, as the consistency messages show a layer classification.
  std::string LayerText() const;

  // Run-time: the formulas use the depth from / to (set by the classification run).
  bool ExprHasDepthF = false;
  bool ExprHasDepthT = false;
};

// Class ID 761.
class TGClass_SVQ_Layers : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Layers();
  TGClass_SVQ_Layer* Layer(std::int32_t index) const;
  bool HasLinkToThisLayerID(std::uint16_t AnID) const;
};

// ---- Layer packets ----

// Class ID 763.
class TGClass_SVQ_PaketThickness : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LegeMaechtFestIdent = 1, MaechtIncZwIdent, MinMaechtIdent, MaxMaechtIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2792
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  bool LegeMaechtFest() const { return GetPVBoolean(LegeMaechtFestIdent); }
  void SetLegeMaechtFest(bool value) { SetPVBoolean(LegeMaechtFestIdent, value); }
  bool MaechtIncZw() const { return GetPVBoolean(MaechtIncZwIdent); }
  void SetMaechtIncZw(bool value) { SetPVBoolean(MaechtIncZwIdent, value); }
  double MinMaecht() const { return GetPVReal(MinMaechtIdent); }
  void SetMinMaecht(double value) { SetPVReal(MinMaechtIdent, value); }
  double MaxMaecht() const { return GetPVReal(MaxMaechtIdent); }
  void SetMaxMaecht(double value) { SetPVReal(MaxMaechtIdent, value); }
  bool IsPaketMinMaechtOK(double Maecht) const;
  bool IsPaketMaxMaechtOK(double Maecht) const;
};

// Class ID 764.
class TGClass_SVQ_PaketGeneral : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    UseMaechtEinzelIdent = 1, MaechtEinzelIdent, UseMaechtSummeIdent, MaechtSummeIdent, UseAnzahlEinzelIdent,
    AnzahlEinzelIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4524
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  bool UseMaechtEinzel() const { return GetPVBoolean(UseMaechtEinzelIdent); }
  void SetUseMaechtEinzel(bool value) { SetPVBoolean(UseMaechtEinzelIdent, value); }
  double MaechtEinzel() const { return GetPVReal(MaechtEinzelIdent); }
  void SetMaechtEinzel(double value) { SetPVReal(MaechtEinzelIdent, value); }
  bool UseMaechtSumme() const { return GetPVBoolean(UseMaechtSummeIdent); }
  void SetUseMaechtSumme(bool value) { SetPVBoolean(UseMaechtSummeIdent, value); }
  double MaechtSumme() const { return GetPVReal(MaechtSummeIdent); }
  void SetMaechtSumme(double value) { SetPVReal(MaechtSummeIdent, value); }
  bool UseAnzahlEinzel() const { return GetPVBoolean(UseAnzahlEinzelIdent); }
  void SetUseAnzahlEinzel(bool value) { SetPVBoolean(UseAnzahlEinzelIdent, value); }
  std::int16_t AnzahlEinzel() const { return GetPVInt16(AnzahlEinzelIdent); }
  void SetAnzahlEinzel(std::int16_t value) { SetPVInt16(AnzahlEinzelIdent, value); }
  bool AllowEinSchalt() const;
};

// Class ID 765.
class TGClass_SVQ_Stockwerk : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { StockwerkListIdent = 1 };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2103
  TGClass_IDList* StockwerkList() const;
};

// Class ID 762: a layer packet.
class TGClass_SVQ_Paket : public TSVQ_UserIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    PaketIDIdent = 1, PaketNameIdent, LayerListIdent, PaketThicknessIdent, PaketGeneralIdent, PaketStockwerkIdent,
    PaketSignIdent, PaketResultIdent
  };
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t PaketID() const { return MemberID(); }
  void SetPaketID(std::uint16_t value) { SetMemberID(value); }
  std::string PaketName() const { return MemberName(); }
  void SetPaketName(std::string_view value) { SetMemberName(value); }
  TGClass_IDList* LayerList() const;
  TGClass_SVQ_PaketThickness* PaketThickness() const;
  TGClass_SVQ_PaketGeneral* PaketGeneral() const;
  TGClass_SVQ_Stockwerk* PaketStockwerk() const;
  TGClass_GraphicSign* PaketSign() const;
  TGClass_SVQ_ResultParams* PaketResult() const;

  // ExprParams emptied, ActStockNr 0.
  void Prepare();

  // Run-time, used by the packet evaluation.
  TStringList ExprParams;
  std::int32_t ActStockNr = 0;
};

// Class ID 766.
class TGClass_SVQ_Pakete : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Pakete();
  TGClass_SVQ_Paket* Paket(std::int32_t index) const;
  // Some packet's LayerList holds AnID.
  bool HasLinkToThisLayerID(std::uint16_t AnID) const;
};

// ---- Packet sequences ----

// Class ID 767.
class TGClass_SVQ_FolgeDepth : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { TiefenCheckIdent = 1, TiefeMinIdent, TiefeMaxIdent, TiefenBereichIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2104
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  bool TiefenCheck() const { return GetPVBoolean(TiefenCheckIdent); }
  void SetTiefenCheck(bool value) { SetPVBoolean(TiefenCheckIdent, value); }
  double TiefeMin() const { return GetPVReal(TiefeMinIdent); }
  void SetTiefeMin(double value) { SetPVReal(TiefeMinIdent, value); }
  double TiefeMax() const { return GetPVReal(TiefeMaxIdent); }
  void SetTiefeMax(double value) { SetPVReal(TiefeMaxIdent, value); }
  TSVQ_FolgenTiefe TiefenBereich() const { return static_cast<TSVQ_FolgenTiefe>(GetPVByte(TiefenBereichIdent)); }
  void SetTiefenBereich(TSVQ_FolgenTiefe value) { SetPVByte(TiefenBereichIdent, value); }
};

// Class ID 768: a packet sequence.
class TGClass_SVQ_Folge : public TSVQ_UserIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    FolgeIDIdent = 1, FolgeNameIdent, PaketListIdent, FolgeDepthIdent, FolgeGroundWaterIdent, FolgeStockwerkIdent,
    FolgeSignIdent, FolgeResultIdent
  };
  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t FolgeID() const { return MemberID(); }
  void SetFolgeID(std::uint16_t value) { SetMemberID(value); }
  std::string FolgeName() const { return MemberName(); }
  void SetFolgeName(std::string_view value) { SetMemberName(value); }
  TGClass_IDList* PaketList() const;
  TGClass_SVQ_FolgeDepth* FolgeDepth() const;
  TGClass_SVQ_GroundWater* FolgeGroundWater() const;
  TGClass_SVQ_Stockwerk* FolgeStockwerk() const;
  TGClass_GraphicSign* FolgeSign() const;
  TGClass_SVQ_ResultParams* FolgeResult() const;

  std::int32_t ActStockNr = 0;
};

// Class ID 769.
class TGClass_SVQ_Folgen : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Folgen();
  TGClass_SVQ_Folge* Folge(std::int32_t index) const;
};

// ---- Operations ----

// Class ID 853: a classification, generalisation or profile type.
class TGClass_SVQ_Operation : public TSVQ_IDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { OperationIDIdent = 1, OperationNameIdent, IDsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // the name, else 3321
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t OperationID() const { return MemberID(); }
  void SetOperationID(std::uint16_t value) { SetMemberID(value); }
  std::string OperationName() const { return MemberName(); }
  void SetOperationName(std::string_view value) { SetMemberName(value); }
  TGClass_IDList* IDs() const;
  // By the collection it stands in.
  TSVQ_Operation OperationType() const;
  // The IDs are exactly the single entry 0: all of them.
  bool OperationID0() const;
};

// Class ID 851.
class TGClass_SVQ_Calculation : public TSVQ_IDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    CalculationIDIdent = 1, CalculationNameIdent, CalculationBasisIdent, BasisIDIdent, GeneralIDIdent, ExpressionIdent,
    MultiClassificationIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::uint16_t CalculationID() const { return MemberID(); }
  void SetCalculationID(std::uint16_t value) { SetMemberID(value); }
  std::string CalculationName() const { return MemberName(); }
  void SetCalculationName(std::string_view value) { SetMemberName(value); }
  TSVQ_CalcBasis CalculationBasis() const { return static_cast<TSVQ_CalcBasis>(GetPVByte(CalculationBasisIdent)); }
  void SetCalculationBasis(TSVQ_CalcBasis value) { SetPVByte(CalculationBasisIdent, value); }
  std::uint16_t BasisID() const { return GetPVWord16(BasisIDIdent); }
  void SetBasisID(std::uint16_t value) { SetPVWord16(BasisIDIdent, value); }
  std::uint16_t GeneralID() const { return GetPVWord16(GeneralIDIdent); }
  void SetGeneralID(std::uint16_t value) { SetPVWord16(GeneralIDIdent, value); }
  std::string Expression() const { return GetPVString(ExpressionIdent); }
  void SetExpression(std::string_view value) { SetPVString(ExpressionIdent, value); }
  TGClass_IDList* MultiClassification() const;
};

// Class ID 854.
class TGClass_SVQ_Classifications : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Classifications();
  TGClass_SVQ_Operation* Operation(std::int32_t index) const;
  void GetOperationList(TStringList& List) const { AppendOperationLines(List); }
};

// Class ID 858.
class TGClass_SVQ_Generalisations : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Generalisations();
  TGClass_SVQ_Operation* Operation(std::int32_t index) const;
  void GetOperationList(TStringList& List) const { AppendOperationLines(List); }
};

// Class ID 859.
class TGClass_SVQ_ProfileTypes : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_ProfileTypes();
  TGClass_SVQ_Operation* Operation(std::int32_t index) const;
  void GetOperationList(TStringList& List) const { AppendOperationLines(List); }
};

// Class ID 852.
class TGClass_SVQ_Calculations : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Calculations();
  TGClass_SVQ_Calculation* Calculation(std::int32_t index) const;
  // The calculations the selection shows: all, those on a layer, packet or geothermic basis,
  // or those combining classifications.
  void GetOperationList(TStringList& List, TSVQ_CalculationBasis CalculationBasis) const;
};

// Class ID 861: its members are the geothermic operations (class 860, LayerQueryGeothermic.h),
// found by class ID.
class TGClass_SVQ_Geothermics : public TSVQ_Collection {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SVQ_Geothermics();
  TG_Varnik* Geothermic(std::int32_t index) const;
  void GetOperationList(TStringList& List) const { AppendOperationLines(List); }

 protected:
  const TVarnikClass& MemberClass() const override;
};

// ---- The two trees ----

// Class ID 855.
class TGClass_SVQ_Definitions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ClauselsIdent = 1, LayersIdent, PaketeIdent, FolgenIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2100

  TGClass_SVQ_Clausels* Clausels() const;
  TGClass_SVQ_Layers* Layers() const;
  TGClass_SVQ_Pakete* Pakete() const;
  TGClass_SVQ_Folgen* Folgen() const;
};

// Class ID 856.
class TGClass_SVQ_Execute : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ClassificationsIdent = 1, GeneralisationsIdent, ProfileTypesIdent, CalculationsIdent,
                        GeothermicsIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4468

  TGClass_SVQ_Classifications* Classifications() const;
  TGClass_SVQ_Generalisations* Generalisations() const;
  TGClass_SVQ_ProfileTypes* ProfileTypes() const;
  TGClass_SVQ_Calculations* Calculations() const;
  TGClass_SVQ_Geothermics* Geothermics() const;
};

// Offers the definition and operation classes and names their items.
void ProvideLayerQueryModelClasses();

}  // namespace varnik
