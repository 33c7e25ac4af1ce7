// TSEP3TreeConverter: turns one SEP1-coded layer field into a SEP3 text of the field's dictionary
// on the shared code tree, with the main layer's result, the sub-layers found and the message
// lists of the run. The steps of the runs live beside it (text preparation, tree text and code
// clean-up, attribute placement); this file holds the state, the entries and the messages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/sep3/LayerDescriptionSplitter.h"
#include "catalogues/sep3/SEP1DaboLines.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_ObjectConvertOptions;
class IVarnikRecord;
class TGClass_SvzCodeTransformer;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TVarnikTreeSEP3;
struct TSEP1TreeContext;

enum TDirections : std::uint8_t { Direction_Forward, Direction_Backward, Direction_ChildUp, Direction_ChildDown };
enum TLayerType : std::uint8_t { ltMainLayer, ltSubLayer };

// The eleven description columns of one layer as read from its record.
struct TOriginalLayer {
  std::string Petro, Genes, Strat, Farb, Zusatz, Bemerk, Ergbem, BeschBg, BeschBv, Gruppe, Kalk;
  bool KeepPetro = false;
  bool KeepGenes = false;
  bool KeepStrat = false;
};

// One layer's result.
class TSchicht {
 public:
  explicit TSchicht(TLayerType ALayerType = ltMainLayer) : LayerType(ALayerType) {}
  virtual ~TSchicht() = default;

  void Clear();
  // The first line of Errata that begins with AWBLink (case-sensitive); else AWBLink appended.
  std::int32_t GetWBLinkIndex(std::string_view AWBLink);
  void AddErratum(std::string_view AWBLink, std::string_view ALinker, std::string_view AText);

  std::string Schicht;
  TStringList Errata;
  TLayerType LayerType;
  std::int32_t Fehler = 0;
  std::string Original;
};

class TSubSchicht : public TSchicht {
 public:
  TSubSchicht();
  ~TSubSchicht() override;

  std::string GetSubLayerString() const;
  // Keeps a copy of ANode with its subtree; the previous copy is freed.
  void SetTreeAndNode(const TGClass_VarnikTreeNode* ANode);
  // With a copy held: the tree becomes root "¥" > empty node > the copy, ANode that node, and
  // the copy belongs to the tree from then on. Without one nothing changes.
  void GetTreeAndNode(TVarnikTreeSEP3& ATreeView, TGClass_VarnikTreeNode*& ANode);
  // As GetTreeAndNode, but the sub-layer goes on holding its copy.
  void CopyTreeTo(TVarnikTreeSEP3& ATreeView, TGClass_VarnikTreeNode*& ANode) const;
  bool HasTree() const { return FTreeNode != nullptr; }
  std::string GetMessageText() const;

  TDirections FoundBy = Direction_Forward;
  std::string SARTKey;
  std::string FehlerText;
  std::string FehlerTyp;
  std::string SrcFieldDictionary;
  std::string ActText;
  std::string KlarText;

 private:
  std::unique_ptr<TGClass_VarnikTree> FTreeHolder;  // owns FTreeNode
  TGClass_VarnikTreeNode* FTreeNode = nullptr;
};

class TSchichtList {
 public:
  TSubSchicht* AddSchicht(std::string_view ASartKey, std::string_view ASubschicht, TDirections ADirection,
                          std::string_view ADictionary);
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TSubSchicht* Items(std::int32_t index) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TSubSchicht>> FItems;
};

// A field prefix ("P:", "G:" ...): its dictionary, field title and message prefix.
struct TSEP1FieldPrefix {
  std::string_view Prefix;
  std::string_view Dictionary;  // empty for "E:" and "I:"
  std::string_view Title;
  std::string_view MessagePrefix;
};
// Case-sensitive; null for a prefix not in the table.
const TSEP1FieldPrefix* FindFieldPrefix(std::string_view APrefix);
// The message prefix of a dictionary descriptor; empty for one without.
std::string_view MessagePrefixOfDictionary(std::string_view ADictionary);

class TSEP3TreeConverter {
 public:
  // Tree, statistic, options and transformer stay with the caller; without a statistic the
  // converter keeps one of its own.
  TSEP3TreeConverter(TVarnikTreeSEP3& ATree, TLayerStatistic* ALayerStatistic,
                     const TGClass_ObjectConvertOptions* AObjectConvertOptions,
                     const TGClass_SvzCodeTransformer* ASvzTransformer, bool AWithInterpretation);
  ~TSEP3TreeConverter();
  TSEP3TreeConverter(const TSEP3TreeConverter&) = delete;
  TSEP3TreeConverter& operator=(const TSEP3TreeConverter&) = delete;

  void CreateTreeSEP1SEP3Prepare(std::string_view ADefDict, std::string_view Inhalt, double AOK, double AUK);
  void CreateTreeSEP1SEP3Modify(std::string_view ADefDict, std::string_view Inhalt, double AOK, double AUK);
  void CreateTreeSEP1SEP3(std::string_view ADefDict, std::string_view Inhalt, double AOK, double AUK);
  // Converts the sub-layers found, once the fields of the layer are converted.
  void MakeSublayers(double AOK, double AUK);
  std::string CreateTreeSEPModify(std::string_view ADefDict, std::string_view AInhalt);
  bool ExtractPetroFromGenese(std::string& APetro, std::string& AGenese);

  std::string GetMessageText(std::string_view AErrorMessage);
  void SetOriginal(const IVarnikRecord& ADS, std::int32_t ALayerOffset);
  void GetOriginal(IVarnikRecord& ADS, std::int32_t ALayerOffset) const;
  std::string OrgSchichtText() const;
  // The DABO lines of the tree as the last conversion left it; the named lists are the caller's.
  void GetDABOText(TStringList& ASVList, TDABONamedLists& ASubSVList, const TStringList& AConvertList,
                   std::uint8_t AModus) const;

  TSubSchicht* GetSubLayer(std::int32_t AIndex) const { return FSubschichtList.Items(AIndex); }
  std::int32_t SubLayerCount() const { return FSubschichtList.Count(); }
  void ClearSubLayers() { FSubschichtList.Clear(); }

  // One line from message ID and Arg into List, with the current message prefix; never raises.
  void AddConversionMessage(std::uint16_t ID, std::string_view Arg, TStringList& List) const;
  // Message prefix + the message formatted with the arguments, into ActList; never raises.
  void AddAction(std::uint16_t ID, std::initializer_list<std::string_view> Args);
  // The message prefix of the current dictionary.
  std::string_view MessagePrefix() const;

  // Switches FDictionary to the registered dictionary ADefDict (null when it is not registered).
  TGClass_Dictionary* SetDictionary(std::string_view ADefDict);
  TGClass_Dictionary* Dictionary() const { return FDictionary; }
  std::string DictionaryDescriptor() const { return FDictionaryDesc; }
  // The current dictionary has ACode, with TypeName in type list 0 (or ATypeListNr).
  bool CodeIsOfType(std::string_view ACode, std::string_view TypeName, std::int32_t ATypeListNr = 0) const;

  TVarnikTreeSEP3& VarnikTree() const { return FTree; }
  TSchicht& Hauptschicht() { return FHauptschicht; }
  TLayerStatistic& StatisticObj() const { return *FLayerStatistic; }
  TLayerDescriptionSplitter& Splitter() { return FSplitter; }
  const TGClass_SvzCodeTransformer* SvzCodeTransformer() const { return FSvzCodeTransformer; }
  const TGClass_ObjectConvertOptions* ConvertOptions() const { return FObjectConvertOptions; }
  TStringList& ErrList() { return FErrList; }
  TStringList& ActList() { return FActList; }
  TStringList& KlarList() { return FKlarList; }
  TOriginalLayer& Original() { return FOriginal; }
  bool WithInterpretation() const { return FWithInterpretation; }
  TSchichtList& SubschichtList() { return FSubschichtList; }
  std::string& InpString() { return FInpString; }
  // What the tree steps read and write of the converter, for the current dictionary.
  TSEP1TreeContext TreeContext();

 private:
  // False for an unregistered dictionary (then line 1861 is in ErrList and HSErrCode is 1861).
  bool CommonStart(std::string_view ADefDict, std::string_view Inhalt);
  void PrepareText(std::string_view ADefDict, bool AMainRockCorrection);
  void ResetConversion(double AOK, double AUK);
  // The error lines of the sub-layer search go to ErrList and the statistic.
  void ExtractSubLayersIntoErrors();
  void PreparedRun();
  void ModifyRun();
  void FullRun();
  void CollectPetCodes();
  void UnmaskNodes();

  TGClass_Dictionary* FDictionary = nullptr;
  std::string FDictionaryDesc;
  TSchicht FHauptschicht{ltMainLayer};
  std::string FInpString;
  const TGClass_SvzCodeTransformer* FSvzCodeTransformer;
  const TGClass_ObjectConvertOptions* FObjectConvertOptions;
  TStringList FKlarList;
  TStringList FErrList;
  TStringList FActList;
  TOriginalLayer FOriginal;
  bool FWithInterpretation;
  TSchichtList FSubschichtList;
  TLayerStatistic FOwnStatistic;
  TLayerStatistic* FLayerStatistic;
  TLayerDescriptionSplitter FSplitter;
  TVarnikTreeSEP3& FTree;
};

}  // namespace varnik
