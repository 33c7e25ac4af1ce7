// TVarnikTreeSEP3: a layer text coded in the SEP3 key as a tree of codes, enumerations
// ("," lists), transitions ("-" chains) and attribute groups, built with the evaluator's
// splitter; and TSEP3_NodeCodeInfo, what one code node means in its dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/DictionaryTypes.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

class ILoadedDictionaries;
class TDictionaryQueryRestriction;
class TGClass_DictionaryCode;

// The restart walks that flatten the tree grow with the square of the nodes: a longer text
// builds the root alone (no codes, translates to itself).
inline constexpr std::size_t kMaxSEP3TextLength = 16384;  // characters

// Node texts of the markers (UTF-8).
inline constexpr std::string_view kSEP3Root = "\u00A5";
inline constexpr std::string_view kSEP3Enumeration = "\u00B6";
inline constexpr std::string_view kSEP3Transition = "-";
inline constexpr std::string_view kSEP3AttributeGroup = "\u009C";
inline constexpr std::string_view kSEP3Blank = "\u009F";
inline constexpr std::string_view kSEP3AttributeOperator = "\u00AE";
inline constexpr std::string_view kSEP3TransitionCheck = "\u00C3";
inline constexpr std::string_view kSEP3AttributeCheck = "\u00C4";

enum TSEP3_CodeType : std::uint8_t { sct_Unknown, sct_Code, sct_Zahl, sct_GradZahl, sct_ProzentZahl, sct_Munsell };
enum TSEP3_CheckOption : std::uint8_t { cop_NoTrennzeichen };
using TSEP3_CheckOptions = std::uint32_t;  // bits 1 << TSEP3_CheckOption
enum class VarnikFormulaType : std::uint8_t { Empty, SEP3Syntax };
enum TCurrentNumberUnit : std::uint8_t { NumberUnitMeter, NumberUnitGrad, NumberUnitEmpty };

class TSEP3_NodeCodeInfo {
 public:
  TSEP3_NodeCodeInfo();
  ~TSEP3_NodeCodeInfo();
  TSEP3_NodeCodeInfo(const TSEP3_NodeCodeInfo&) = delete;
  TSEP3_NodeCodeInfo& operator=(const TSEP3_NodeCodeInfo&) = delete;

  // The found code is read where the dictionary holds it; a node that makes its own types
  // (numbers, colours) changes a copy through OwnDictCode.
  void SetDictCode(const TGClass_DictionaryCode& Code);
  TGClass_DictionaryCode& OwnDictCode();
  bool NormTypeInCodeTypeList(std::uint8_t NormType) const;

  std::string TheCode;
  TSEP3_CodeType TheType = sct_Unknown;
  bool HasSZ = false;
  std::string DicDesc;
  std::unique_ptr<TDictionaryQueryRestriction> Restriction;
  std::int32_t Err = 0;
  char FZ = ' ';
  std::int32_t Zahl = 0;
  char GGZ = ' ';
  // Never null: an empty code until a code is found (not owned unless it is FOwnCode).
  const TGClass_DictionaryCode* DictCode;
  bool CodeFound = false;
  bool TypOK = false;
  TGClass_VarnikTreeNode* Node = nullptr;  // not owned
  std::string CodeLong;
  std::string Klar;
  std::string AlterDict;
  // Where DicDesc is looked up; set by GetNodeCodeInfo (not owned).
  const ILoadedDictionaries* Dictionaries = nullptr;

 private:
  std::unique_ptr<TGClass_DictionaryCode> FOwnCode;
};

using TSEP3_NodeCodeInfoList = std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>>;

class TVarnikTreeSEP3 : public TVarnik_FormelTree {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  void SetOpNames() override;

  // The dictionaries the tree reads; the system registration unless set (not owned).
  const ILoadedDictionaries* Dictionaries() const;
  void SetDictionaries(const ILoadedDictionaries* ADictionaries) { FDictionaries = ADictionaries; }

  void CreateTree(std::string_view DictionaryDesc, std::string_view Inhalt, double AOK, double AUK,
                  bool AIsSubLayer, std::int32_t TeilStringIndex);
  void CreateTreeSEP3(std::string_view ADefDict, std::string_view Inhalt, double AOK, double AUK,
                      bool AIsSubLayer);

  // The root "¥", or null before a tree was built.
  TGClass_VarnikTreeNode* RootNode() const;

  bool GetNodeCodeInfo(TGClass_VarnikTreeNode* ANode, std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat,
                       TSEP3_NodeCodeInfo& NodeCodeInfo);
  bool GetNodeCodeInfo(TGClass_VarnikTreeNode* ANode, TSEP3_NodeCodeInfo& NodeCodeInfo);
  std::string GetDicDesc(std::string_view TheCode, bool& HasSZ) const;

  static bool NodeIsAttributChar(const TGClass_VarnikTreeNode* ANode);
  static bool IsAttribut(const TGClass_VarnikTreeNode* ANode);
  static std::int32_t CountParentAtt(const TGClass_VarnikTreeNode* ANode);
  static bool HasDirectAttribut(const TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode*& AttNode);
  static bool HasAttribut(const TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode*& AttNode);
  static TGClass_VarnikTreeNode* DoNextSkipAtt(const TGClass_VarnikTreeNode* ANode);
  void GetSubCodeList(TGClass_VarnikTreeNode* ParentNode, const TGClass_VarnikTreeNode* ExcludeThisNode,
                      TSEP3_NodeCodeInfoList& CodeList);
  bool IsSubLayerNode(TGClass_VarnikTreeNode* ANode);
  bool CheckTyp(TGClass_VarnikTreeNode* ANode, std::string_view Nodetyp);
  void GenerateDelimiterInfo();

  bool IsDepthInLayerBounds(double ADepth) const { return OK <= ADepth && ADepth <= UK; }
  double GetDepthFromObThickness(double AThickness) const;
  double GetDepthFromUnThickness(double AThickness) const;
  void ChangeToSublayer(bool AIsSubLayer) { IsSubLayer = AIsSubLayer; }
  void ChangeInhalt(std::string_view AnInhalt) { OriExpression = std::string(AnInhalt); }

  VarnikFormulaType VarnikType = VarnikFormulaType::Empty;
  std::string OriExpression;
  std::string DefDict;
  double OK = 0.0;
  double UK = 0.0;
  bool IsSubLayer = false;
  TCurrentNumberUnit CurrentNumberUnit = NumberUnitMeter;

 private:
  const ILoadedDictionaries* FDictionaries = nullptr;
};

}  // namespace varnik
