// The rules of the transform items: the macro rule and the texts of the simple, macro, layer
// query, coordinate, WKT and tree-match items (XmlTransformRules.cpp), and the SEP3 and Saxony
// layer-description items (XmlLayerDescriptionItems.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/xml/XmlDocument.h"

namespace varnik {

class ILoadedDictionaries;
class TGClass_Dictionary;
class TSEP3_NodeCodeInfo;

class TXmlTransformRules : public IXmlTransformRules {
 public:
  // ADictionaries: where the items look dictionaries up; the system registration when null.
  explicit TXmlTransformRules(const ILoadedDictionaries* ADictionaries = nullptr) : FDictionaries(ADictionaries) {}

  std::string DoTransform_Simple(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) override;
  std::string DoTransform_SingleLayerQuery(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) override;
  std::string DoTransform_Macro(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) override;
  std::string DoTransform_WKTCoords(TGClass_XML_TransformItem& AItem, const TCallParam& ACallParam) override;
  std::string DoTransform_Coord(TGClass_XML_TransformItem_Coord& AItem, const TCallParam& ACallParam) override;
  std::string DoTreeMatch(TGClass_XML_TransformItem_TreeMatch& AItem, const TCallParam& ACallParam) override;
  void DoTransform_LithoSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) override;
  void DoTransform_LithoSachsen(TGClass_XML_Node& ANode, const TCallParam& ACallParam) override;
  void DoTransform_ColorSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) override;
  void DoTransform_GeneseSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) override;
  std::string TranslateMacro(TGClass_XML_TransformItem& AItem, std::string_view AText,
                             const TCallParam& ACallParam) override;
  void InitRuntimeTransformNodes(TGClass_XML_CodeListSubItem& AItem, bool DoRaiseExceptions) override;
  void PrepareTreeMatch(TGClass_XML_TransformItem_TreeMatch& AItem, bool DoRaiseExceptions) override;

  // The dictionary DicDescriptor names, loaded from its stream when needed; 8506 without one,
  // 8507 when it has no tree.
  TGClass_Dictionary& GetTreeDictionary(const TGClass_XML_TransformItem_TreeMatch& AItem) const;

 private:
  const ILoadedDictionaries* FDictionaries;

  const ILoadedDictionaries* Dictionaries() const;
  // The loaded dictionary of an SEP3 item's node with its record, or null when the item does
  // nothing (not an SEP3 object, no record, outside a document, dictionary not loaded).
  TGClass_Dictionary* SEP3ItemDictionary(const TGClass_XML_Node& ANode, const TCallParam& ACallParam,
                                         std::string_view ADescriptor) const;
  // Walks the found codes of AText in tree order until AOnCode answers true; an unknown code
  // adds an export error of AErrorType to the node's document.
  void WalkSEP3Codes(TGClass_XML_Node& ANode, TExportErrorType AErrorType, std::string_view ADescriptor,
                     std::string_view AText, const std::function<bool(const TSEP3_NodeCodeInfo&)>& AOnCode) const;
  void TranslateFirstCode(TGClass_XML_Node& ANode, TGClass_XML_CodeListSubItem& AItem, TExportErrorType AErrorType,
                          std::string_view ADescriptor, std::string_view AText, std::uint32_t AType) const;
};

// The macro rule: record macros with Rec, then object macros (language 0, the current unit
// system, CalcVars, the run's number format). Outside a document the text stays.
std::string TranslateMacroText(const TGClass_XML_TransformItem& AItem, std::string_view AText,
                               const TCallParam& ACallParam);
// The condition's translation evaluated first: an empty text unless it holds.
std::string InternalTransform_Macro(const TGClass_XML_TransformItem& AItem, std::string_view AMacroText,
                                    std::string_view ACondition, const TCallParam& ACallParam);
// The nearest common ancestor's name of the first two keys' codes in the dictionary's tree.
std::string GetSameParent(const TGClass_Dictionary& ADictionary, const std::vector<std::string>& AInputKeyList);
// The SEP3 lithology shares: minor components by their weights, the main components sharing
// the rest; every share rounded to two decimals, ties to even.
void CalculateLithoPercentages(std::int32_t AMainCount, const std::vector<std::int32_t>& AMinorWeights,
                               double& AMainPercentage, std::vector<double>& AMinorPercentages);

// Fills the transform rules' slot with these rules (start-up).
void RegisterXmlTransformItemRules();

}  // namespace varnik
