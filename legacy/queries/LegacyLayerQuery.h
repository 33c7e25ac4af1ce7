// The older layer-query classifications ("Varnik-VLQOBJECT", top-level TSVQ_Classification):
// clauses, layers, packets, sequences and the operations over them, each list a TSVQ_ObjColl.
// The classification hands its content to the layer query's converter as ILegacyLayerQuery.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "drawings/layerqueries/LayerQueryFiles.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// The ID and name every member of a classification carries.
class TSVO_IDNameObj : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegacyListItem ListItem() const { return {ObjID, ObjName}; }
  std::uint16_t ObjID = 0;
  std::string ObjName;
};

// A member that names other members by a list of IDs (classes, generals, successions).
class TSVQ_IDSammlung : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyOperation Plain() const { return {ListItem(), IDList}; }
  std::string IDList;
};

class TSVQ_Klass : public TSVQ_IDSammlung {};
class TSVQ_General : public TSVQ_IDSammlung {};
class TSVQ_Abfolge : public TSVQ_IDSammlung {};

// The base of the typed lists: one stored field, the plain collection of the members.
class TSVQ_ObjColl : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // The members of class T in order (an absent collection has none).
  template <typename T>
  std::vector<T*> Members() const {
    return Objekte ? Objekte->ItemsOf<T>() : std::vector<T*>{};
  }
  // Created in code it holds an empty collection; a stored absent one (code 0) stays null.
  std::unique_ptr<TColl> Objekte = std::make_unique<TColl>();
};

class TSVQ_Clausels : public TSVQ_ObjColl {};
class TSVQ_Layers : public TSVQ_ObjColl {};
class TSVQ_Klassen : public TSVQ_ObjColl {};
class TSVQ_Pakete : public TSVQ_ObjColl {};
class TSVQ_Generals : public TSVQ_ObjColl {};
class TSVQ_Folgen : public TSVQ_ObjColl {};
class TSVQ_Abfolgen : public TSVQ_ObjColl {};
class TSVQ_Calculations : public TSVQ_ObjColl {};

class TSVQ_SearchDef : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string SingleDef;
  std::string SingleQuant;
  std::string SingleFZ;
};

class TSVQ_Clausel : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyClausel Plain() const;
  std::int32_t ClauselOpt = 0;
  std::string ClauselField;
  std::unique_ptr<TSVQ_SearchDef> ClauselDef;
  TSVQ_CodePosTree ClauselTree = qcpt_egal;
  TSVQ_CodePosMain ClauselMain = qcpm_egal;
  bool ClauselMainUeb = false;
  bool ClauselMainAuf = false;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainMust;
  TSVQ_CodePosOnlyExcl ClauselMainOE = qcp_only;
  std::unique_ptr<TSVQ_SearchDef> ClauselMainOEDef;
  TSVQ_CodePosAttr ClauselAttr = qcpa_egal;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrMust;
  TSVQ_CodePosOnlyExcl ClauselAttrOE = qcp_only;
  std::unique_ptr<TSVQ_SearchDef> ClauselAttrOEDef;
};

class TSVQ_Layer : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyLayer Plain() const;
  std::int32_t LayerOpt = 0;
  std::string LayerDef;
  TSVQ_LayerSearch LayerSearch = qls_egal;
  TSVQ_LayerSub LayerSub = qsu_egal;
  std::string LayerSubMust;
  TSVQ_LayerSubOnlyExcl LayerSubOE = qsu_only;
  std::string LayerSubOEDef;
  TSVQ_GrundWasser LayerWasser = qlw_egal;
  std::int16_t LayerSignIdx = 0;
  std::uint32_t LayerSignCol = 0;
  std::uint32_t LayerSignBCol = 0;
  std::uint32_t LayerGUID = 0;
  std::string LayerExpr;
};

class TSVQ_Paket : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyPaket Plain() const;
  std::string LayerList;
  bool Dummy1 = false;
  bool UseMaechtEinzel = false;
  double MaechtEinzel = 0.0;
  bool UseMaechtSumme = false;
  double MaechtSumme = 0.0;
  bool UseAnzahlEinzel = false;
  std::int16_t AnzahlEinzel = 0;
  bool LegeMaechtFest = false;
  bool MaechtIncZw = false;
  double MinMaecht = 0.0;
  double MaxMaecht = 0.0;
  bool MinGEDummy = false;
  bool MaxGEDummy = false;
  std::int16_t PaketSignIdx = 0;
  std::uint32_t PaketSignCol = 0;
  std::uint32_t PaketSignBCol = 0;
  std::string StockNrList;
  std::string PaketExpr;
  std::uint32_t PaketGUID = 0;
};

class TSVQ_Folge : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyFolge Plain() const;
  std::string FolgeDef;
  std::int16_t FolgeSignIdx = 0;
  std::uint32_t FolgeSignCol = 0;
  std::uint32_t FolgeSignBCol = 0;
  std::uint32_t FolgeGUID = 0;
  bool TiefenCheck = false;
  double TiefeMin = 0.0;
  double TiefeMax = 0.0;
  TSVQ_FolgenTiefe TiefenBereich = qlf_begin;
  TSVQ_GrundWasser FolgeWasser = qlw_egal;
  std::string StockNrList;
};

class TSVQ_Calculation : public TSVO_IDNameObj {
 public:
  void Load(TSReader& reader) override;
  TLegacyCalculation Plain() const;
  TSVQ_CalcBasis CalcBasis = qlc_layer;
  std::uint16_t BasisID = 0;
  std::string Formel;
  std::uint16_t GeneralID = 0;
};

// A whole classification; its stream version (the embedded header's major) decides which
// lists are stored and how (older ones as plain collections, moved into the typed lists).
class TSVQ_Classification : public TSObject, public ILegacyLayerQuery {
 public:
  void Load(TSReader& reader) override;
  TLegacyLayerQuery LegacyLayerQuery() const override;
  std::string Descriptor;
  std::string SignDesc;
  std::unique_ptr<TSVQ_Clausels> CLClausels;
  std::unique_ptr<TSVQ_Layers> CLLayers;
  std::unique_ptr<TSVQ_Klassen> CLKlassen;
  std::string GUDicDesc;
  double ModiTimeStamp = 0.0;
  std::unique_ptr<TSVQ_Pakete> CLPakete;
  std::unique_ptr<TSVQ_Generals> CLGenerals;
  std::unique_ptr<TSVQ_Folgen> CLFolgen;
  std::unique_ptr<TSVQ_Abfolgen> CLAbfolgen;
  std::unique_ptr<TSVQ_Calculations> CLCalculations;
};

}  // namespace varnik
