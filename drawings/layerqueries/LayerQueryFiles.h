// Layer-query files (".VLQ", ".VLS"): the plain content of an older query stream and its
// conversion into the current classes. The legacy stream classes implement ILegacyLayerQuery
// on the object they read, so the query converts it without knowing those classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/VarnikClass.h"
#include "objects/location/LayerQueryTypes.h"

namespace varnik {

class TGClass_SVQ_LayerQuery;

inline constexpr std::string_view kLayerQueryStreamIdentifier = "Varnik-VLQOBJECT";
inline constexpr std::string_view kLayerQueryFileExtension = ".VLQ";
inline constexpr std::string_view kSyntaxClassFileExtension = ".VLS";

// The query's class stream: "Varnik-VLQOBJECT" with the old class ID 3627; up to 7 a legacy
// object, 8 the current tree with 8-bit texts, from 9 the current stream.
TVarnikStreamMetadata LayerQueryStreamMetadata();

struct TLegacySearchDef {
  std::string SingleDef;
  std::string SingleQuant;
  std::string SingleFZ;
};

// Every legacy list item carries its ID and name.
struct TLegacyListItem {
  std::uint16_t ObjID = 0;
  std::string ObjName;
};

struct TLegacyClausel : TLegacyListItem {
  std::string ClauselField;
  TLegacySearchDef ClauselDef;
  TSVQ_CodePosTree ClauselTree = qcpt_egal;
  TSVQ_CodePosMain ClauselMain = qcpm_egal;
  bool ClauselMainUeb = false;
  bool ClauselMainAuf = false;
  TLegacySearchDef ClauselMainMust;
  TSVQ_CodePosOnlyExcl ClauselMainOE = qcp_only;
  TLegacySearchDef ClauselMainOEDef;
  TSVQ_CodePosAttr ClauselAttr = qcpa_egal;
  TLegacySearchDef ClauselAttrMust;
  TSVQ_CodePosOnlyExcl ClauselAttrOE = qcp_only;
  TLegacySearchDef ClauselAttrOEDef;
};

// The legacy sign of a member: an index into the query's sign table and two colours.
struct TLegacyMemberSign {
  std::int32_t SignIdx = 0;
  std::int32_t SignCol = 0;
  std::int32_t SignBCol = 0;
};

struct TLegacyLayer : TLegacyListItem {
  std::string LayerDef;
  TSVQ_LayerSearch LayerSearch = qls_egal;
  TSVQ_LayerSub LayerSub = qsu_egal;
  std::string LayerSubMust;  // IDs separated by ","
  TSVQ_LayerSubOnlyExcl LayerSubOE = qsu_only;
  std::string LayerSubOEDef;
  TSVQ_GrundWasser LayerWasser = qlw_egal;
  TLegacyMemberSign LayerSign;
  std::uint32_t LayerGUID = 0;
  std::string LayerExpr;
};

struct TLegacyPaket : TLegacyListItem {
  std::string LayerList;
  bool LegeMaechtFest = false;
  bool MaechtIncZw = false;
  double MinMaecht = 0.0;
  double MaxMaecht = 0.0;
  bool UseMaechtEinzel = false;
  double MaechtEinzel = 0.0;
  bool UseMaechtSumme = false;
  double MaechtSumme = 0.0;
  bool UseAnzahlEinzel = false;
  std::int16_t AnzahlEinzel = 0;
  std::string StockNrList;
  TLegacyMemberSign PaketSign;
  std::uint32_t PaketGUID = 0;
  std::string PaketExpr;
};

struct TLegacyFolge : TLegacyListItem {
  std::string FolgeDef;
  bool TiefenCheck = false;
  double TiefeMin = 0.0;
  double TiefeMax = 0.0;
  TSVQ_FolgenTiefe TiefenBereich = qlf_full;
  TSVQ_GrundWasser FolgeWasser = qlw_egal;
  std::string StockNrList;
  TLegacyMemberSign FolgeSign;
  std::uint32_t FolgeGUID = 0;
};

struct TLegacyOperation : TLegacyListItem {
  std::string IDList;
};

struct TLegacyCalculation : TLegacyListItem {
  TSVQ_CalcBasis CalcBasis{};
  std::uint16_t BasisID = 0;
  std::uint16_t GeneralID = 0;
  std::string Formel;
};

struct TLegacyLayerQuery {
  std::string Descriptor;
  std::string SignDesc;
  std::vector<TLegacyClausel> CLClausels;
  std::vector<TLegacyLayer> CLLayers;
  std::vector<TLegacyOperation> CLKlassen;
  std::string GUDicDesc;  // not taken over
  double ModiTimeStamp = 0.0;
  std::vector<TLegacyPaket> CLPakete;
  std::vector<TLegacyOperation> CLGenerals;
  std::vector<TLegacyFolge> CLFolgen;
  std::vector<TLegacyOperation> CLAbfolgen;
  std::vector<TLegacyCalculation> CLCalculations;
};

class ILegacyLayerQuery {
 public:
  virtual TLegacyLayerQuery LegacyLayerQuery() const = 0;

 protected:
  ~ILegacyLayerQuery() = default;
};

// Fills AQuery's items and appends the members in the legacy order; ID lists given as text are
// split at ",". A text that is no ID list raises EConvertError.
void ConvertLegacyLayerQuery(const TLegacyLayerQuery& ALegacy, TGClass_SVQ_LayerQuery& AQuery);

}  // namespace varnik
